/*
 * Keeps the exchange server's address and login in one CONREM row, CODIGO 1, and turns them into
 * the ftp::Servidor that transfers use. The password goes through protege on its way in and revela
 * on its way out; senhaPerdida marks one that did not open, so that a save can leave it alone. One
 * grava stores outright, the other compares with what a window loaded. TLS, time-outs and the size
 * bound come from the settings, not from the row.
 */
#include "exchange/Servidor.h"

#include "app/Registros.h"
#include "data/Records.h"
#include "mail/SenhaEmail.h"
#include "platform/shell/Shell.h"
#include "platform/ui/Configuracao.h"

namespace exchange::servidor {

using data::Where;

// The port is the one default here without a setting of its own.
Config padrao() {
  Config c;
  c.servidor = shell::Settings::value(QStringLiteral("Intercambio/Servidor"), QString()).toString();
  c.porta = 21;
  c.usuario = shell::Settings::value(QStringLiteral("Intercambio/Usuario"), QStringLiteral("pelm")).toString();
  c.senha = shell::Settings::value(QStringLiteral("Intercambio/Senha"), QStringLiteral("614372")).toString();
  return c;
}

std::optional<Config> le(data::DataModule& dm, data::Row* linha) {
  const auto r = data::Records(dm.trans()).read("CONREM", Where::eq("CODIGO", 1));
  if (!r) return std::nullopt;
  // Written only when the row exists; on nullopt the caller's row is left untouched.
  if (linha) *linha = *r;
  Config c;
  c.servidor = r->toText("SERVIDOR");
  c.porta = r->toInt("PORTA", 21);
  c.usuario = r->toText("USUARIO");
  // a row an earlier version kept in clear is read as it stands
  const std::optional<QString> senha = mail::senha::revela(r->toText("SENHA"));
  c.senha = senha.value_or(QString());
  // Keeps a password that would not open apart from one that is really empty; senha is empty in
  // both cases.
  c.senhaPerdida = !senha;
  return c;
}

Config leOuCria(data::DataModule& dm) {
  if (auto c = le(dm)) return *c;
  const Config c = padrao();
  grava(dm, c);
  return c;
}

void grava(data::DataModule& dm, const Config& c) {
  data::Records r(dm.trans());
  data::Values v{{"SERVIDOR", c.servidor}, {"PORTA", c.porta}, {"USUARIO", c.usuario}};
  // Lost and still empty: SENHA stays out of the values, so the update does not touch that column.
  // Lost but typed again, or never lost: it is written.
  if (!c.senhaPerdida || !c.senha.isEmpty()) v.set("SENHA", mail::senha::protege(c.senha));
  // Zero rows updated means row 1 does not exist; only the insert needs CODIGO.
  if (r.update("CONREM", Where::eq("CODIGO", 1), v) == 0) {
    data::Values novo = v;
    novo.set("CODIGO", 1);
    r.insert("CONREM", novo);
  }
}

data::SaveOutcome grava(data::DataModule& dm, const Config& c, const std::optional<Carregada>& lida) {
  const auto valores = [](const Config& k) {
    return data::Values{{"SERVIDOR", k.servidor}, {"PORTA", k.porta}, {"USUARIO", k.usuario}};
  };
  data::Values v = valores(c);
  // the protected form differs at each save: the password is compared in
  // the clear with the one loaded
  const bool mesmaSenha = lida && !lida->naTela.senhaPerdida && c.senha == lida->naTela.senha;
  if ((!c.senhaPerdida || !c.senha.isEmpty()) && !mesmaSenha) v.set("SENHA", mail::senha::protege(c.senha));
  data::AsLoaded carregada;
  // Both sides go through valores, so they compare in the same form and without the password.
  if (lida) carregada = {lida->linha, valores(lida->naTela)};
  return app::registros::salvaOuInclui(dm.trans(), QStringLiteral("CONREM"), Where::eq("CODIGO", 1), carregada, v);
}

std::optional<data::Row> linhaGuardada(db::Connection& transferencia) {
  return data::Records(transferencia).read("CONREM", Where::eq("CODIGO", 1));
}

// Copies the columns as they stand, the password still protected. Removing first makes it work
// whether or not the transfer database has a row 1.
void poeLinhaGuardada(db::Connection& transferencia, const data::Row& linha) {
  data::Values v;
  for (const QString& coluna : linha.names()) v.set(coluna, linha.value(coluna));
  data::Records r(transferencia);
  r.remove("CONREM", Where::eq("CODIGO", 1));
  r.insert("CONREM", v);
}

ftp::Servidor ftpDe(const Config& c) {
  ftp::Servidor s;
  s.host = c.servidor.trimmed();
  // A port of zero or less falls back to 21.
  s.porta = c.porta > 0 ? c.porta : 21;
  s.usuario = c.usuario;
  s.senha = c.senha;
  s.tls = shell::Settings::value(QStringLiteral("Intercambio/Tls"), false).toBool();
  s.arquivoCa = shell::Settings::value(QStringLiteral("Intercambio/Certificados")).toString();
  s.passivo = shell::Settings::value(QStringLiteral("Intercambio/Passivo"), false).toBool();
  s.tempoConexaoMs = int(1000 * ui::numeroConfigurado(QStringLiteral("Intercambio/TempoConexao"), 15, 1, 600));
  s.tempoParadoS = int(ui::numeroConfigurado(QStringLiteral("Intercambio/TempoParado"), 60, 1, 3600));
  s.tamanhoMaximo = tamanhoMaximo();
  return s;
}

// The result is dropped: reading the settings is the purpose, and an empty Config will do because
// they do not come from it.
void confereConfiguracao() { ftpDe(Config{}); }

qint64 tamanhoMaximo() {
  // 50 gives 52,428,800 bytes; the top value, 1048576, gives 2^40, too large for a 32-bit int.
  return ui::numeroConfigurado(QStringLiteral("Intercambio/TamanhoMaximo"), 50, 0, 1024 * 1024) * 1024 * 1024;
}

int registraAberta(data::DataModule& dm, const QString& nomePrograma) {
  return data::Records(dm.local()).insertNextKey("PROGRAMASABERTOS", "CODIGO", {{"NOMEPROGRAMA", nomePrograma}});
}

void removeAberta(data::DataModule& dm, int codigo) {
  if (codigo > 0) data::Records(dm.local()).remove("PROGRAMASABERTOS", Where::eq("CODIGO", codigo));
}

}  // namespace exchange::servidor
