/*
 * Reads, saves, copies and interprets the CONFEMAIL rows. leConfiguracao turns a user's last row
 * into a ConfEmail with the password revealed, gravaConfiguracao writes back the differences from
 * what was loaded, and servidorDe derives the connection an SMTP send uses. The password travels
 * apart from the other fields, because its stored form cannot be compared between saves.
 * predefinicao only suggests field values from a typed address and touches no database.
 */
#include "mail/Configuracao.h"

#include "app/Registros.h"
#include "data/Records.h"
#include "mail/SenhaEmail.h"
#include "platform/shell/Shell.h"
#include "platform/ui/Configuracao.h"

namespace mail {

namespace {

const char kTabelaConfEmail[] = "CONFEMAIL";

// The public providers' hosts: settings, with the providers' own values.
QString hostDe(const char* chave, const char* padrao) {
  // The settings key is "Email/" plus chave, so "SmtpGmail" is looked up as Email/SmtpGmail, and
  // padrao applies when that key is not set.
  return shell::Settings::value(QStringLiteral("Email/") + QLatin1String(chave), QString::fromLatin1(padrao)).toString();
}

}  // namespace

// Trimming serves only the emptiness test: a name with outer blanks is returned as it came, and
// the rows are looked up with those blanks.
QString usuarioDoEmail(const QString& nomUsu) {
  return nomUsu.trimmed().isEmpty() ? QStringLiteral("SEM USUARIO") : nomUsu;
}

std::optional<ConfEmail> leConfiguracao(db::Connection& main, const QString& usuario, data::Row* linha) {
  const QVector<data::Row> rows = data::Records(main).list(kTabelaConfEmail, data::Where::eq("USUARIO", usuario));
  if (rows.isEmpty()) return std::nullopt;
  const data::Row& r = rows.back();
  if (linha) *linha = r;
  ConfEmail c;
  c.usuario = r.toText("USUARIO");
  c.porta = r.toInt("PORTA");
  c.nomeRemetente = r.toText("NOMEREMETENTE");
  c.email = r.toText("EMAIL");
  c.requerAutenticacao = r.toInt("REQUERAUTENTICACAO");
  c.conexaoSegura = r.toInt("CONEXAOSEGURA");
  c.smtp = r.toText("SMTP");
  // The fallback is -1 and not 0, because 0 is Gmail and would choose a provider nobody picked.
  c.servidor = r.toInt("SERVIDOR", -1);
  // A password that cannot be revealed becomes an empty text with senhaIlegivel set, which keeps
  // it apart from a stored password that is really empty.
  const std::optional<QString> senha = senha::revela(r.toText("SENHA"));
  c.senha = senha.value_or(QString());
  c.senhaIlegivel = !senha.has_value();
  return c;
}

namespace {

// The columns compared and written as they stand. SENHA is left out because it needs the
// comparison in the clear, and USUARIO because it is the key of the row.
data::Values valores(const ConfEmail& c) {
  return {{"PORTA", c.porta},
          {"NOMEREMETENTE", c.nomeRemetente},
          {"EMAIL", c.email},
          {"REQUERAUTENTICACAO", c.requerAutenticacao},
          {"CONEXAOSEGURA", c.conexaoSegura},
          {"SMTP", c.smtp},
          {"SERVIDOR", c.servidor}};
}

}  // namespace

data::SaveOutcome gravaConfiguracao(db::Connection& main, const ConfEmail& c, const std::optional<ConfCarregada>& lida) {
  data::Values v = valores(c);
  // the protected form differs at each save: the password is compared in
  // the clear with the one loaded
  const bool mesmaSenha = lida && !lida->naTela.senhaIlegivel && c.senha == lida->naTela.senha;
  // An unreadable password with nothing typed leaves SENHA out, so the row keeps its own. One
  // typed over it is written, and so is a readable one changed to empty.
  if ((!c.senhaIlegivel || !c.senha.isEmpty()) && !mesmaSenha) v.set("SENHA", senha::protege(c.senha));
  const data::Where doUsuario = data::Where::eq("USUARIO", c.usuario);
  data::AsLoaded carregada;
  if (lida) carregada = {lida->linha, valores(lida->naTela)};
  // The body can run again after a conflict, so the transaction is opened and the rows are read
  // inside it, while v and carregada are worked out once outside.
  return data::againOnConflict([&] {
    db::Transaction t(main);
    data::Records r(main);
    const QVector<data::Row> rows = r.list(kTabelaConfEmail, doUsuario);
    if (rows.size() > 1) {
      // the one readers take stands for them all
      data::Values ultima;
      for (const QString& coluna : rows.back().names())
        if (coluna != QLatin1String("USUARIO")) ultima.set(coluna, rows.back().value(coluna));
      // The Where matches every row of the user, so they all end with the last row's values and
      // the save below finds the same content in each.
      r.update(kTabelaConfEmail, doUsuario, ultima);
    }
    const data::SaveOutcome o =
        app::registros::salvaOuInclui(main, QString::fromLatin1(kTabelaConfEmail), doUsuario, carregada, v);
    // Any other outcome leaves without a commit, so the levelling of the duplicate rows is kept
    // only together with a successful save.
    if (o == data::SaveOutcome::Saved) t.commit();
    return o;
  });
}

QVector<data::Row> configuracoesGuardadas(db::Connection& main) {
  return data::Records(main).list(kTabelaConfEmail, data::Where());
}

void poeConfiguracoesGuardadas(db::Connection& main, const QVector<data::Row>& linhas) {
  data::Records r(main);
  QStringList usuarios;
  for (const data::Row& l : linhas)
    if (const QString u = l.value(QStringLiteral("USUARIO")).toString(); !usuarios.contains(u)) usuarios << u;
  // All removals come before the first insert: a user with two rows in linhas would otherwise lose
  // the first one again when the second arrived.
  for (const QString& u : usuarios) r.remove(kTabelaConfEmail, data::Where::eq("USUARIO", u));
  // in their order: a reader takes a user's last row
  for (const data::Row& l : linhas) {
    data::Values v;
    for (const QString& coluna : l.names()) v.set(coluna, l.value(coluna));
    r.insert(kTabelaConfEmail, v);
  }
}

// The tests run in order and the last match wins: an address holding both GMAIL and HOTMAIL ends
// as 3. The tipEma numbers are not the TipoServidor ones: Hotmail is 3 here and 1 there.
Predefinicao predefinicao(const QString& email) {
  const QString e = email.toUpper();
  Predefinicao p;
  if (e.contains(QStringLiteral("GMAIL"))) p.tipEma = 1;
  if (e.contains(QStringLiteral("YAHOO"))) p.tipEma = 2;
  if (e.contains(QStringLiteral("HOTMAIL"))) p.tipEma = 3;
  switch (p.tipEma) {
    case 1:
      p = {1, QStringLiteral("465"), hostDe("SmtpGmail", "smtp.gmail.com"), true, true, Gmail};
      break;
    case 2:
      p = {2, QStringLiteral("465"), hostDe("SmtpYahoo", "smtp.mail.yahoo.com"), true, true, Yahoo};
      break;
    case 3:
      p = {3, QStringLiteral("587"), hostDe("SmtpHotmail", "smtp-mail.outlook.com"), false, false, Hotmail};
      break;
    default:
      p = {0, QStringLiteral("587"), QString(), false, false, Proprio};
  }
  return p;
}

Servidor servidorDe(const ConfEmail& c) {
  Servidor s;
  s.host = c.smtp.trimmed();
  s.porta = c.porta;
  s.usuario = c.email.trimmed();
  s.senha = c.senha;
  switch (c.servidor) {
    case Gmail:
    case Yahoo:
      s.seguranca = Seguranca::TlsImplicito;
      break;
    case Hotmail:
      s.seguranca = Seguranca::StartTls;
      break;
    default:
      // Only the value 1 asks for a secure connection. With it, port 465 gives TLS from the first
      // byte and port 587 gives STARTTLS.
      if (c.conexaoSegura != 1) s.seguranca = Seguranca::Nenhuma;
      else s.seguranca = c.porta == 465 ? Seguranca::TlsImplicito : Seguranca::StartTls;
  }
  // without a password there is nothing to authenticate with
  if (s.senha.isEmpty()) s.usuario.clear();
  // an office's own certificate authority, and a slower or faster network
  s.arquivoCa = shell::Settings::value(QStringLiteral("Email/Certificados")).toString();
  // The setting is in seconds and the field in milliseconds: the default 50 becomes 50000.
  s.tempoLimiteMs = int(ui::numeroConfigurado(QStringLiteral("Email/TempoLimite"), 50, 1, 600) * 1000);
  return s;
}

}  // namespace mail
