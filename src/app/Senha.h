#pragma once
#include <QString>

// Passwords of the program users: USUSEN.Senha keeps a salted, slow one-way
// verifier (Argon2id through libsodium), never the password itself.
// Passwords that other installations read as typed (VENSEN) are compared
// here too, in constant time.
namespace app::senha {

// A new verifier of a password (a fresh salt every time, so two verifiers of
// one password differ). Empty when it could not be made (out of memory).
QString verificador(const QString& senha);

// True when stored holds a verifier (and not a password as typed).
bool ehVerificador(const QString& stored);

// True when typed is the password of stored: a verifier is checked by the
// library; a password kept as typed by an earlier installation is compared
// in constant time. An empty typed text or an empty stored value never
// matches.
bool confere(const QString& typed, const QString& stored);

// Equality of two texts in time that does not depend on where they differ
// (nor on their lengths).
bool iguais(const QString& a, const QString& b);

}  // namespace app::senha
