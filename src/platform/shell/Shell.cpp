/*
 * Desktop services for the program: a one-copy lock, an ini settings store, opening files and
 * showing notifications. The settings functions keep no open store: they build a QSettings on the
 * same ini path at each call, and both writers narrow the file to its owner afterwards.
 * Whole-number reads go through the plain read, then a range check whose warnings share a
 * mutex-guarded listener and a set of those already given. Opening a file first asks whether a
 * program exists for its type, then launches it, unless a replacement opener is set, which takes
 * over both steps.
 */
#include "platform/shell/Shell.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QMimeDatabase>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QSet>
#include <QUrl>

#include <mutex>

#include "platform/paths/Paths.h"

namespace shell {

SingleInstance::SingleInstance(const QString& name) {
  QString dir = qEnvironmentVariable("REPPELM_LOCKDIR");
  if (dir.isEmpty()) dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (dir.isEmpty()) dir = QDir::tempPath();
  QDir().mkpath(dir);
  m_path = QDir(dir).filePath(name + QStringLiteral(".lock"));
}

// Defined here because the unique_ptr needs the complete QLockFile, which the header only
// declares.
SingleInstance::~SingleInstance() = default;

bool SingleInstance::acquire() {
  // Calling this again drops a lock already held before trying anew.
  m_lock = std::make_unique<QLockFile>(m_path);
  m_lock->setStaleLockTime(0);  // stale only when its process is gone
  // A timeout of 0 tries without waiting for the holder.
  if (m_lock->tryLock(0)) return true;
  if (m_lock->error() == QLockFile::LockFailedError) {
    // a lock whose owner died is removed and taken
    if (m_lock->removeStaleLockFile() && m_lock->tryLock(0)) return true;
  }
  // Other errors, such as a folder that cannot be written, also end here as false.
  m_lock.reset();
  return false;
}

QString Settings::filePath() { return QDir(paths::programFolder()).filePath(QStringLiteral("reppelm.ini")); }

QVariant Settings::value(const QString& key, const QVariant& def) {
  QSettings s(filePath(), QSettings::IniFormat);
  return s.value(key, def);
}

void Settings::setValue(const QString& key, const QVariant& value) {
  // a new file is owner-only before the first value goes in, not after
  if (!QFile::exists(filePath())) {
    QFile f(filePath());
    if (f.open(QIODevice::WriteOnly)) f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  }
  {
    // The scope closes the store before the permissions are set, so they land on the finished
    // file.
    QSettings s(filePath(), QSettings::IniFormat);
    s.setValue(key, value);
    s.sync();
  }
  QFile::setPermissions(filePath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

void Settings::remove(const QString& key) {
  // Leaves early so that removing a key never creates the file.
  if (!QFile::exists(filePath())) return;
  {
    QSettings s(filePath(), QSettings::IniFormat);
    s.remove(key);
    s.sync();
  }
  QFile::setPermissions(filePath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

QString Settings::databasePassword() {
  // Read without a default, so an invalid QVariant means the key is missing; an empty stored value
  // is returned as it is.
  const QVariant senha = value(QStringLiteral("Firebird/Senha"));
  if (!senha.isValid()) return QStringLiteral("masterkey");
  const QFileDevice::Permissions alheias = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                           QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
  // A file at 0644 has the group and other read bits, so it is cut to 0600; one already at 0600 is
  // left alone. If that fails, it is only logged and the value is still returned.
  if (QFile::permissions(filePath()) & alheias &&
      !QFile::setPermissions(filePath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner))
    qWarning("%s guarda a senha do banco de dados e pode ser lido por outros usuários, e não foi possível restringi-lo",
             qPrintable(filePath()));
  return senha.toString();
}

namespace {

std::mutex g_avisosTrava;
QSet<QString> g_avisados;
std::function<void(const QString&)> g_ouvinte;

}  // namespace

void Settings::setWarningListener(std::function<void(const QString&)> listener) {
  const std::lock_guard<std::mutex> l(g_avisosTrava);
  g_ouvinte = std::move(listener);
}

qint64 Settings::wholeNumber(const QString& chave, qint64 padrao, qint64 minimo, qint64 maximo) {
  const QVariant guardado = value(chave);
  if (!guardado.isValid()) return padrao;
  const QString texto = guardado.toString().trimmed();
  bool ok = false;
  const qint64 n = texto.toLongLong(&ok);
  // ok must be tested too: "abc" converts to 0, which a range of 0 to 10 would accept.
  if (ok && n >= minimo && n <= maximo) return n;
  const QString aviso = QStringLiteral("O valor \"%1\" de %2 no reppelm.ini não é um número inteiro de %3 a %4: "
                                       "vale o padrão, %5. Corrija-o no reppelm.ini.")
                            .arg(texto, chave)
                            .arg(minimo)
                            .arg(maximo)
                            .arg(padrao);
  std::function<void(const QString&)> ouvinte;
  {
    // read at every connection and every poll: said once, not at each
    const std::lock_guard<std::mutex> l(g_avisosTrava);
    // The key is name plus text, so a different bad value warns again, while a repeated one
    // silently gives the default.
    if (g_avisados.contains(chave + QLatin1Char('=') + texto)) return padrao;
    g_avisados.insert(chave + QLatin1Char('=') + texto);
    ouvinte = g_ouvinte;
  }
  qWarning("%s", qPrintable(aviso));
  // Called on a copy, after the mutex is released, so a listener may itself read settings without
  // deadlocking.
  if (ouvinte) ouvinte(aviso);
  return padrao;
}

namespace {

std::function<bool(const QString&)>& abridor() {
  static std::function<bool(const QString&)> a;
  return a;
}

// Whether the desktop's mime database names a program for the file's type
// (the one its opener would start); true when it cannot be asked. Handing a
// file nobody takes to the opener succeeds all the same.
bool haProgramaPara(const QString& path) {
  const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
  if (xdgMime.isEmpty()) return true;
  QProcess p;
  p.start(xdgMime, {QStringLiteral("query"), QStringLiteral("default"), QMimeDatabase().mimeTypeForFile(path).name()});
  // Blocks the caller for up to ten seconds; a timeout, crash or error code counts as "cannot be
  // asked".
  if (!p.waitForFinished(10000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return true;
  return !p.readAllStandardOutput().trimmed().isEmpty();
}

}  // namespace

// The query runs on the calling thread here.
bool openWithDesktop(const QString& path) { return openWithDesktop(path, desktopHasProgramFor(path)); }

bool desktopHasProgramFor(const QString& path) { return abridor() || haProgramaPara(path); }

bool openWithDesktop(const QString& path, bool hasProgram) {
  if (abridor()) return abridor()(path);
  if (!hasProgram) return false;
  return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void setDesktopOpener(std::function<bool(const QString&)> opener) { abridor() = std::move(opener); }

bool notify(const QString& title, const QString& text) {
  // notify-send is the desktop's notification client where one exists
  const QString prog = QStandardPaths::findExecutable(QStringLiteral("notify-send"));
  if (prog.isEmpty()) return false;
  // True means only that the client was started, not that the notification appeared.
  return QProcess::startDetached(prog, {title, text});
}

}  // namespace shell
