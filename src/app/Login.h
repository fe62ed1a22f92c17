#pragma once
#include <QString>
#include <optional>

namespace db {
class Connection;
}

// The login of a program user (USUSEN) and the user's own local database.
namespace app::login {

// The local database's file name, in the installation's folder and in the
// folder of each user who has one of his own.
inline const QString kArquivoLocal = QStringLiteral("QUIMBPELMLOCAL_FB.FDB");

struct Usuario {
  int codUsu = 0;
  QString nome;
  QString pasta;  // folder of the user's local database (Windows form), or empty
  int naoMudVen = 0;
};

// The user codUsu when typed is his password; nullopt otherwise (an empty
// text, a prefix or an extension of the password never matches). A
// password that an earlier installation kept as typed is compared with its
// letters in upper case, as the login field types them, and replaced by its
// verifier once it has matched.
std::optional<Usuario> confere(db::Connection& main, int codUsu, const QString& typed);

// The same folder, however it is written (case of a Windows drive path,
// slashes, a final separator); a blank a (no folder of its own) is b.
bool mesmaPasta(const QString& a, const QString& b);

// Gives a user's folder a copy of the installation's local database when it
// has none: creates the folder, then copies origemPasta + kArquivoLocal into
// it, never over an existing file. Both are Windows paths (C:\RepPelm\...).
// The caller keeps the source closed while it runs.
enum class Preparo { JaExistia, Copiado, PastaNaoCriada, FalhaNaCopia };
Preparo preparaPasta(const QString& pasta, const QString& origemPasta);

}  // namespace app::login
