/*
 * Checks a program user's password against the stored one and prepares the folder holding that
 * user's local database. A password still kept as typed is exchanged for its verifier on the first
 * match. Folder comparison and preparation share one normalised local form of the path, so both
 * judge a folder alike.
 */
#include "app/Login.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "app/Senha.h"
#include "data/Records.h"
#include "platform/paths/Paths.h"

namespace app::login {

// A missing user, a failed read and a wrong password all give the same nullopt, so the caller
// cannot tell them apart.
std::optional<Usuario> confere(db::Connection& main, int codUsu, const QString& typed) {
  if (typed.isEmpty()) return std::nullopt;
  Usuario u;
  QString stored;
  try {
    const auto row = data::Records(main).read("USUSEN", data::Where::eq("CODUSU", codUsu));
    if (!row) return std::nullopt;
    stored = row->toText("SENHA");
    u.codUsu = row->toInt("CODUSU");
    u.nome = row->toText("NOME");
    u.pasta = row->toText("PASTA").trimmed();
    u.naoMudVen = row->toInt("NAOMUDVEN");
  } catch (const db::Error&) {
    return std::nullopt;
  }
  const bool verificador = senha::ehVerificador(stored);
  // Only the stored text is raised to upper case; typed is compared as it came, so "abc" stored
  // matches "ABC" typed.
  if (!senha::confere(typed, verificador ? stored : stored.toUpper())) return std::nullopt;
  if (!verificador) {
    // the first login after an earlier installation replaces the password
    // kept as typed by its verifier
    const QString v = senha::verificador(typed);
    if (!v.isEmpty()) {
      try {
        // A failed update is swallowed: the password has already matched, and the row left as it
        // was is tried again at the next login.
        data::Records(main).update("USUSEN", data::Where::eq("CODUSU", codUsu), {{"SENHA", v}});
      } catch (const db::Error&) {
      }
    }
  }
  return u;
}

namespace {

QString localFolder(const QString& windowsPath) {
  QString p = QDir::cleanPath(paths::storedFolder(windowsPath));
  while (p.size() > 1 && p.endsWith(QLatin1Char('/'))) p.chop(1);
  return p;
}

}  // namespace

bool mesmaPasta(const QString& a, const QString& b) {
  // a user without a folder of their own ("..", the blank stored) keeps the
  // installation's
  return localFolder(a).isEmpty() || localFolder(a) == localFolder(b);
}

Preparo preparaPasta(const QString& pasta, const QString& origemPasta) {
  const QString destino = localFolder(pasta);
  if (!QDir().mkpath(destino)) return Preparo::PastaNaoCriada;
  // The existence test comes before the copy so that a user's own data is kept and reported as
  // JaExistia, not as a failed copy.
  const QString arquivo = QDir(destino).filePath(kArquivoLocal);
  if (QFileInfo::exists(arquivo)) return Preparo::JaExistia;
  const QString origem = QDir(localFolder(origemPasta)).filePath(kArquivoLocal);
  if (!QFile::copy(origem, arquivo)) return Preparo::FalhaNaCopia;
  QFile::setPermissions(arquivo, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  return Preparo::Copiado;
}

}  // namespace app::login
