#pragma once
// Shared set-up of the e-mail tests: the customer tests' installation with
// its databases and scripted dialogs, rows written straight into the
// tables, and the user's mail settings pointed at a test server.
#include <QDir>
#include <QFile>

#include "customers/Fixture.h"
#include "mail/Arquivos.h"
#include "mail/Configuracao.h"
#include "mail/ServidorSmtp.h"
#include "platform/shell/Shell.h"

namespace email {

using clientes::processa;

class Base : public clientes::Base {
 protected:
  // A customer with this address.
  void cliente(int codigo, const QString& nome, const QString& email, int situacao = 0) {
    clientes::Base::cliente(codigo, nome, QStringLiteral("00.000.000/0000-00"), situacao);
    db::Query q(main(), QStringLiteral("update CLIENTE set EMAIL = :E where CODIGO = :C"));
    q.bind(QStringLiteral("E"), email).bind(QStringLiteral("C"), codigo).exec();
  }
  void representada(int codigo, const QString& nome, const QString& fantasia, int estado = 0) {
    db::Query q(trans(), QStringLiteral("insert into REPRES (CODIGO, NOME, NOMEFANTASIA, ESTADO) values (:C, :N, :F, :E)"));
    q.bind(QStringLiteral("C"), codigo)
        .bind(QStringLiteral("N"), nome)
        .bind(QStringLiteral("F"), fantasia)
        .bind(QStringLiteral("E"), estado)
        .exec();
  }
  void pedido(int numero, int codCli, int codRep, const QDate& data = QDate(2024, 3, 5), int cancelado = 0) {
    db::Query q(main(), QStringLiteral("insert into CAPPED (PEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR, DATAPEDIDO, "
                                       "CANCELADO) values (:P, :C, :R, :D, :X)"));
    q.bind(QStringLiteral("P"), numero)
        .bind(QStringLiteral("C"), codCli)
        .bind(QStringLiteral("R"), codRep)
        .bind(QStringLiteral("D"), data)
        .bind(QStringLiteral("X"), cancelado)
        .exec();
  }
  // A file in the e-mail folder with these bytes.
  QString arquivo(const QString& nome, const QByteArray& bytes) {
    mail::garantePastaEmail();
    const QString caminho = QDir(mail::pastaEmail()).filePath(nome);
    QFile f(caminho);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return caminho;
  }
  // The logged-out user's settings, pointed at the test server.
  void configura(const testmail::ServidorSmtp& s, const QString& senha = QStringLiteral("s3nh@"),
                 int servidor = mail::Hotmail, const QString& email = QStringLiteral("vendas@avila.com.br")) {
    exec(main(), QStringLiteral("delete from CONFEMAIL"));
    mail::ConfEmail c;
    c.usuario = QStringLiteral("SEM USUARIO");
    c.porta = s.porta();
    c.nomeRemetente = QStringLiteral("Representações Ávila");
    c.email = email;
    c.smtp = QStringLiteral("127.0.0.1");
    c.servidor = servidor;
    c.conexaoSegura = 1;
    c.senha = senha;
    mail::gravaConfiguracao(main(), c, std::nullopt);
    shell::Settings::setValue(QStringLiteral("Email/Certificados"), s.certificado());
    shell::Settings::setValue(QStringLiteral("Email/TempoLimite"), 3);
  }
};

}  // namespace email
