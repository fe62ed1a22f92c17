/*
 * Turns Windows paths into local ones and picks files out of a folder without stepping outside it.
 * storedFolder drops blank settings and hands the rest to toLocal, which builds on programFolder
 * and homeFolder. findFileNoCase first vets the bare name with isSafeFileName, then checks what it
 * found with isInsideFolder, which resolves links. No state is kept between calls but the compiled
 * patterns; the environment is read again at each call.
 */
#include "platform/paths/Paths.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include <pwd.h>
#include <unistd.h>

namespace paths {

QString programFolder() {
  const QString env = qEnvironmentVariable("REPPELM_HOME");
  if (!env.isEmpty()) return QDir::cleanPath(QDir(env).absolutePath());
  return QDir::cleanPath(homeFolder() + QStringLiteral("/RepPelm"));
}

QString homeFolder() {
  const QString env = qEnvironmentVariable("HOME");
  if (!env.isEmpty()) return QDir::cleanPath(env);
  return QDir::homePath();
}

QString loginName() {
  QString name = qEnvironmentVariable("USER");
  if (name.isEmpty()) {
    if (const passwd* pw = getpwuid(getuid())) name = QString::fromLocal8Bit(pw->pw_name);
  }
  return name.left(50);
}

QString toLocal(const QString& windowsPath) {
  QString p = windowsPath;
  p.replace(QLatin1Char('\\'), QLatin1Char('/'));
  static const QRegularExpression program(QStringLiteral("^[A-Za-z]:/RepPelm(?=/|$)"),
                                          QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression profile(QStringLiteral("^[A-Za-z]:/Users/[^/]+(?=/|$)"),
                                          QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:(?=/)"));
  // The narrower prefixes go first, since the drive pattern would match them too. The lookahead
  // leaves the slash unconsumed, so C:\RepPelm\a gives the program folder plus /a, while
  // C:\RepPelm2\a falls through to the drive rule and becomes /RepPelm2/a.
  if (auto m = program.match(p); m.hasMatch()) return programFolder() + p.mid(m.capturedLength());
  if (auto m = profile.match(p); m.hasMatch()) return homeFolder() + p.mid(m.capturedLength());
  if (auto m = drive.match(p); m.hasMatch()) return p.mid(m.capturedLength());
  return p;
}

QString storedFolder(const QString& stored) {
  const QString t = stored.trimmed();
  static const QRegularExpression nothing(QStringLiteral("^[.\\\\/\\s]*$"));
  if (nothing.match(t).hasMatch()) return {};
  return toLocal(t);
}

bool isSafeFileName(const QString& name) {
  if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) return false;
  if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))) return false;
  if (name.contains(QChar(0))) return false;
  return true;
}

bool isInsideFolder(const QString& folder, const QString& file) {
  const QString root = QFileInfo(folder).canonicalFilePath();
  const QFileInfo f(file);
  const QString real = f.canonicalFilePath();
  if (root.isEmpty() || real.isEmpty() || !f.isFile()) return false;
  // The parent must equal the root exactly, so a file in a subfolder is refused too.
  return QFileInfo(real).absolutePath() == root;
}

QString findFileNoCase(const QString& folder, const QString& fileName) {
  if (!isSafeFileName(fileName)) return {};
  QDir dir(folder);
  if (!dir.exists()) return {};
  const QString exact = dir.filePath(fileName);
  // An exact match settles the answer: when it leads outside, no other spelling is tried.
  if (QFileInfo(exact).isFile()) return isInsideFolder(folder, exact) ? exact : QString();
  const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden);
  for (const QString& e : entries)
    if (e.compare(fileName, Qt::CaseInsensitive) == 0) {
      const QString match = dir.filePath(e);
      return isInsideFolder(folder, match) ? match : QString();
    }
  return {};
}

QString folderOf(const QString& path) {
  const qsizetype a = path.lastIndexOf(QLatin1Char('\\'));
  const qsizetype b = path.lastIndexOf(QLatin1Char('/'));
  // Whichever separator comes last wins; -1 from both means neither occurs.
  const qsizetype i = std::max(a, b);
  return i < 0 ? QString() : path.left(i + 1);
}

}  // namespace paths
