#pragma once
#include <QString>
#include <optional>

// The mail password at rest: CONFEMAIL.SENHA holds it encrypted with a key of
// the installation (libsodium's secretbox, a random 256-bit key kept in
// reppelm.ini, which only the installation's owner can read), so that the
// database, a copy of it or another workstation sharing it gives nothing
// that can be sent to the server.
namespace mail::senha {

// The stored form of a password ("" for an empty one). The key is made at
// the first call of the installation.
QString protege(const QString& senha);

// The password of a stored form. A value kept in plain text by an earlier
// version comes back as it stands; nullopt when the value was protected
// with another installation's key (or is damaged): the user types it again.
std::optional<QString> revela(const QString& guardada);

// Whether a stored value is in the protected form.
bool protegida(const QString& guardada);

}  // namespace mail::senha
