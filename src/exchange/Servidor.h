#pragma once
#include <QString>
#include <optional>

#include "data/DataModule.h"
#include "data/Records.h"
#include "exchange/Ftp.h"

// The central office's exchange FTP server as CONREM row 1 keeps it (the
// password protected with the installation's key, never in clear), the
// installation's defaults for a row not made yet, and the register of open
// windows that Minimiza reads.
namespace exchange::servidor {

struct Config {
  QString servidor;
  int porta = 21;
  QString usuario;
  QString senha;
  // The stored password could not be read here (no key this workstation
  // reaches opens it): it has to be typed again. Stored with an empty
  // password, the row keeps the one it had.
  bool senhaPerdida = false;
};

// The defaults of the installation (reppelm.ini, section Intercambio:
// Servidor, Usuario "pelm", Senha "614372"; port 21).
Config padrao();
// Row 1; nullopt when it is missing. linha, when given, gets the row as
// read.
std::optional<Config> le(data::DataModule& dm, data::Row* linha = nullptr);
// Row 1, made from the defaults when missing (the send window does this).
// Throws db::Error, mail::senha::SemChave.
Config leOuCria(data::DataModule& dm);
// Stores row 1 outright (made, or set whole where nobody has it on
// screen), the password protected. Throws db::Error, mail::senha::SemChave.
void grava(data::DataModule& dm, const Config& c);
// Row 1 as a window loaded it: the row as read, and the settings its
// fields gave then.
struct Carregada {
  data::Row linha;
  Config naTela;
};
// A window's save of row 1: into the row it loaded (lida) what its user
// changed since, never its copy over another workstation's save
// (ChangedMeanwhile, Gone: nothing written); with none loaded, the row is
// made (or, made meanwhile elsewhere, compared with nothing). The password
// is written when it is not the one loaded. Throws db::Error,
// mail::senha::SemChave.
data::SaveOutcome grava(data::DataModule& dm, const Config& c, const std::optional<Carregada>& lida);
inline const QString kServidorAlterado = QStringLiteral("OUTRO USUÁRIO ALTEROU ESTA CONFIGURAÇÃO - ELA FOI RECARREGADA");
inline const QString kServidorExcluido = QStringLiteral("OUTRO USUÁRIO EXCLUIU ESTA CONFIGURAÇÃO - NADA FOI GRAVADO");

// Row 1 as stored, its password left protected; nullopt when missing.
// Throws db::Error.
std::optional<data::Row> linhaGuardada(db::Connection& transferencia);
// That row written as row 1 of a transfer database, in place of the one
// there. Throws db::Error.
void poeLinhaGuardada(db::Connection& transferencia, const data::Row& linha);

// The client's settings: Intercambio/Tls (explicit TLS, required),
// Intercambio/Certificados (a PEM file to trust in place of the system's
// certificates: a server with the office's own certificate),
// Intercambio/Passivo, the time-outs Intercambio/TempoConexao (seconds, 1
// to 600) and Intercambio/TempoParado (seconds a transfer may stand still,
// 1 to 3600), and the download bound (tamanhoMaximo).
ftp::Servidor ftpDe(const Config& c);
// Those settings read now, so that one that is not a whole number in its
// range is said when a window with the server's fields comes up, not in the
// middle of the click that connects (where a click closing the notice went
// on to "Conectar" again and undid the connection).
void confereConfiguracao();

// Intercambio/TamanhoMaximo: the largest file a receive downloads, in
// megabytes (50 unless set; 0 for no bound; at most 1048576), in bytes.
qint64 tamanhoMaximo();

// PROGRAMASABERTOS: the window registered under the highest code + 1;
// returns its code. Unregistering a code 0 does nothing.
int registraAberta(data::DataModule& dm, const QString& nomePrograma);
void removeAberta(data::DataModule& dm, int codigo);

}  // namespace exchange::servidor
