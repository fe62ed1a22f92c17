#pragma once
#include <QString>
#include <optional>

#include "data/Records.h"
#include "platform/mail/Smtp.h"

namespace db {
class Connection;
}

// Each program user's mail settings (CONFEMAIL, main database, one row per
// user name; readers take the last row of the name) and what the SMTP
// send makes of them.
namespace mail {

// The server kinds of "Servidor", by index.
enum TipoServidor { Gmail = 0, Hotmail = 1, Yahoo = 2, Proprio = 3 };

struct ConfEmail {
  QString usuario;
  int porta = 0;
  QString nomeRemetente;
  QString email;
  int requerAutenticacao = 0;
  int conexaoSegura = 0;
  QString smtp;
  int servidor = -1;  // TipoServidor; -1 none chosen
  QString senha;      // in the clear, in memory only
  // The stored password could not be read here (no key this workstation
  // reaches opens it): it must be typed again. Saved with an empty
  // password, the row keeps the one it had.
  bool senhaIlegivel = false;
};

// The name the settings are kept under: the logged user's, else "SEM USUARIO".
QString usuarioDoEmail(const QString& nomUsu);

// The user's settings; nullopt when there is no row. linha, when given,
// gets the row as read. Throws db::Error.
std::optional<ConfEmail> leConfiguracao(db::Connection& main, const QString& usuario, data::Row* linha = nullptr);

// The settings as a window loaded them: the row as read, and the settings
// its fields gave then.
struct ConfCarregada {
  data::Row linha;
  ConfEmail naTela;
};
// Saves the user's settings, the password protected: into the row the
// window loaded (lida) what its user changed since, never its copy over
// another workstation's save (app::registros::salvaOuInclui:
// ChangedMeanwhile, Gone, nothing written); with none loaded, the row is
// added (or, added meanwhile elsewhere, compared with nothing). The
// password is written when it is not the one loaded. Two rows of a user
// left by an older version are made one first, as readers take the last.
// Throws db::Error, senha::SemChave.
data::SaveOutcome gravaConfiguracao(db::Connection& main, const ConfEmail& c, const std::optional<ConfCarregada>& lida);
inline const QString kConfiguracaoAlterada =
    QStringLiteral("OUTRO USUÁRIO ALTEROU ESTA CONFIGURAÇÃO - ELA FOI RECARREGADA");
inline const QString kConfiguracaoExcluida =
    QStringLiteral("OUTRO USUÁRIO EXCLUIU ESTA CONFIGURAÇÃO - NADA FOI GRAVADO");

// Every user's rows as stored, their passwords protected with this
// installation's key; and the same rows put into another main database in
// place of those users' rows there (the others' stay). What an
// installation keeps of its own when its main database is replaced by the
// office's, whose passwords it could not read. Throws db::Error.
QVector<data::Row> configuracoesGuardadas(db::Connection& main);
void poeConfiguracoesGuardadas(db::Connection& main, const QVector<data::Row>& linhas);

// The fields the window fills in from an address typed with an empty port.
struct Predefinicao {
  int tipEma = 0;  // 1 GMAIL, 2 YAHOO, 3 HOTMAIL, 0 other
  QString porta;
  QString smtp;    // empty: the host is left as typed
  bool requerAutenticacao = false;
  bool conexaoSegura = false;
  int servidor = Proprio;
};
Predefinicao predefinicao(const QString& email);

// The SMTP server of the settings: kinds 0 and 2 TLS from the first byte,
// 1 STARTTLS, 3 (own server) as "Requer conexão segura" says, port 465 by
// TLS from the first byte and any other by STARTTLS. The account address
// is the user name. reppelm.ini may name the certificates to trust instead
// of the system's (Email/Certificados, a PEM file: an office's own server)
// and the time-out in seconds (Email/TempoLimite, 50 by default, 1 to 600).
Servidor servidorDe(const ConfEmail& c);

}  // namespace mail
