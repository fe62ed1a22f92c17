#pragma once
#include <QString>

#include "platform/db/Db.h"

// VENSEN (transfer database): one row per salesperson (CODVEN, NOME,
// SENHA) with the password that a salesperson's installation asks before it
// imports its data; row 999 holds the firm's general-update password.
// SENHA keeps the password as typed, because the table travels unchanged to
// the salespeople's installations and into the mobile application's data
// package, which compare it as typed; so it is never shown, never logged,
// and only compared (in constant time) with what the user types.
namespace registry::senharemota {

inline constexpr int kCodigoFirma = 999;

// True when the row of codVen holds a password (not empty). Throws db::Error.
bool temSenha(db::Connection& trans, int codVen);

// True when typed is the stored password of codVen (false when none is
// stored or typed is empty). Throws db::Error.
bool confere(db::Connection& trans, int codVen, const QString& typed);

// How a password change is asked for: a new password (empty: keep the
// stored one) and the old one typed to allow the change.
struct Troca {
  QString nova;
  QString antiga;
};

// What the save did.
enum class Resultado { SemMudanca, Gravada, NomeAtualizado, AntigaNaoConfere };

// The salesperson registry's save: only when no password is stored or the
// old one typed matches, the row is written: its NOME refreshed and, when a
// new password was typed, SENHA set (a missing row is appended). Throws
// db::Error.
Resultado gravaVendedor(db::Connection& trans, int codVen, const QString& nome, const Troca& t);

// The firm registry's save of row 999: nothing without a new password;
// otherwise, when no password is stored or the old one typed matches, the
// row gets the new password and the firm's name. Throws db::Error.
Resultado gravaFirma(db::Connection& trans, const QString& nomeFirma, const Troca& t);

}  // namespace registry::senharemota
