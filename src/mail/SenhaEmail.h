#pragma once
#include <QString>
#include <optional>
#include <stdexcept>

// The passwords at rest (the mail ones in CONFEMAIL.SENHA, the exchange
// server's in CONREM, the mobile server's in reppelm.ini): encrypted with
// the office's key (libsodium's secretbox, a random 256-bit key), so that
// the database, a copy of it or a stolen settings file gives nothing that
// can be sent to a server. The key is never kept beside the secrets: it
// lives in the installation's shared folder, where every workstation of the
// office finds it (the folder Email/PastaChave of reppelm.ini names; else
// the folder of the main database when that is a file on this machine), in
// a file only its owner can read. An installation without such a folder
// keeps its key in its own reppelm.ini (Email/Chave), as earlier versions
// did; a key found there is moved to the shared folder once there is one,
// and kept there among the former keys when the folder has a key already,
// so that what any workstation saved before stays readable everywhere.
namespace mail::senha {

// The key cannot be made or read where it lives: nothing is saved.
class SemChave : public std::runtime_error {
 public:
  explicit SemChave(const QString& texto) : std::runtime_error(texto.toStdString()), m_texto(texto) {}
  const QString& texto() const { return m_texto; }

 private:
  QString m_texto;
};

// The stored form of a password ("" for an empty one). The key is made at
// the first call of the installation. Throws SemChave.
QString protege(const QString& senha);

// The password of a stored form. A value kept in plain text by an earlier
// version comes back as it stands; nullopt when no key this workstation
// reaches opens it (another office's key, the shared folder out of reach,
// a damaged value): the user types it again.
std::optional<QString> revela(const QString& guardada);

// Whether a stored value is in the protected form.
bool protegida(const QString& guardada);

// The file the office's key lives in (local path); empty when the
// installation has no shared folder and keeps it in reppelm.ini.
QString arquivoDaChave();

// Where a stored password that cannot be read here failed, in the words of
// the message that asks for it again: a salesperson's installation keeps a
// key of its own and never had the office's, so the password was protected
// on another computer; a workstation of the office does not reach the
// office's key. "NESTE COMPUTADOR (...)", "NESTA ESTAÇÃO (...)". A key
// file that is no regular file (a link, a FIFO, a folder) or cannot be read
// is named, with what it is and that it is not used. minusculas: in lower
// case, the file's name as it stands.
QString ondeNaoFoiLida(bool minusculas = false);

}  // namespace mail::senha
