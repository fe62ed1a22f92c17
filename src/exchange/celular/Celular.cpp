/*
 * Keeps the two things needed to reach the mobile orders: the folder name in the main database and
 * the server account in the ini settings. conta and gravaConta read and store the account, with
 * the password passing through mail::senha both ways. A caller asks contaIncompleta first, then
 * turns the account into connection settings with ftpDe.
 */
#include "exchange/celular/Celular.h"

#include <QDir>

#include "app/Principal.h"
#include "data/Records.h"
#include "exchange/Servidor.h"
#include "mail/SenhaEmail.h"
#include "platform/shell/Shell.h"

namespace exchange::celular {

using data::Where;

QString pasta(db::Connection& main) { return app::principal::pastaCelular(main).value_or(QString()); }

// An update that touches no row means row 1 does not exist yet, so the same values are inserted
// with ID 1.
void gravaPasta(db::Connection& main, const QString& nome) {
  data::Records r(main);
  const data::Values v{{"NOMPASCEL", nome.toUpper()}};
  if (r.update("NOMPASCEL", Where::eq("ID", 1), v) == 0) {
    data::Values novo = v;
    novo.set("ID", 1);
    r.insert("NOMPASCEL", novo);
  }
}

QString pastaPedidos(const QString& nome) { return nome + QStringLiteral("/PEDIDOS"); }

Conta conta() {
  Conta c;
  c.servidor = shell::Settings::value(QStringLiteral("Celular/Servidor"), QString()).toString();
  c.porta = shell::Settings::value(QStringLiteral("Celular/Porta"), 21).toInt();
  c.usuario = shell::Settings::value(QStringLiteral("Celular/Usuario"), QStringLiteral("r551903")).toString();
  const QVariant guardada = shell::Settings::value(QStringLiteral("Celular/Senha"));
  // a password the ini holds in clear (typed there by hand) is taken as it stands
  const std::optional<QString> senha =
      guardada.isValid() ? mail::senha::revela(guardada.toString())
                          : std::optional<QString>(QStringLiteral("Kx7q@Zulmar"));
  // A stored password that cannot be read becomes an empty one with senhaPerdida set; an absent
  // entry takes the default and does not count as lost.
  c.senha = senha.value_or(QString());
  c.senhaPerdida = !senha;
  return c;
}

QString avisoSenhaPerdida() {
  return QStringLiteral("A SENHA DO SERVIDOR DE PEDIDOS DO CELULAR (Celular/Senha no reppelm.ini) NÃO PÔDE SER LIDA ") +
         mail::senha::ondeNaoFoiLida() + QStringLiteral(": ESCREVA A SENHA DE NOVO EM Celular/Senha");
}

// The missing server is reported before the lost password, so the user gets one message at a time.
QString contaIncompleta(const Conta& c) {
  if (c.servidor.trimmed().isEmpty())
    return QStringLiteral("NENHUM SERVIDOR DE PEDIDOS DO CELULAR ESTÁ CONFIGURADO NESTE COMPUTADOR: INFORME-O EM "
                          "Celular/Servidor (COM Celular/Usuario E Celular/Senha) NO ARQUIVO %1")
        .arg(QDir::toNativeSeparators(shell::Settings::filePath()));
  if (c.senhaPerdida) return avisoSenhaPerdida();
  return {};
}

void gravaConta(const Conta& c) {
  shell::Settings::setValue(QStringLiteral("Celular/Servidor"), c.servidor);
  shell::Settings::setValue(QStringLiteral("Celular/Porta"), c.porta);
  shell::Settings::setValue(QStringLiteral("Celular/Usuario"), c.usuario);
  shell::Settings::setValue(QStringLiteral("Celular/Senha"), mail::senha::protege(c.senha));
}

ftp::Servidor ftpDe(const Conta& c) {
  ftp::Servidor s;
  s.host = c.servidor.trimmed();
  // A port of zero or below, as toInt gives for text that is no number, falls back to 21.
  s.porta = c.porta > 0 ? c.porta : 21;
  s.usuario = c.usuario;
  s.senha = c.senha;
  s.passivo = true;
  s.tempoConexaoMs = 5000;
  s.tempoParadoS = 5;
  s.tamanhoMaximo = servidor::tamanhoMaximo();
  return s;
}

}  // namespace exchange::celular
