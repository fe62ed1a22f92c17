#pragma once
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

class QLockFile;

// Services of the desktop in place of the Windows shell: single instance,
// the settings store, opening files with their program, notifications.
namespace shell {

// Holds the lock "QuimbetaPelm" for the life of the process. The lock lives
// in the user's runtime folder (or $REPPELM_LOCKDIR), so one user runs one
// copy; a lock left by a process that died is taken over.
class SingleInstance {
 public:
  explicit SingleInstance(const QString& name = QStringLiteral("QuimbetaPelm"));
  ~SingleInstance();
  // False when another running process holds the lock.
  bool acquire();
  QString lockPath() const { return m_path; }

 private:
  QString m_path;
  std::unique_ptr<QLockFile> m_lock;
};

// The settings store of the installation (in place of registry reads and of
// values built into the program): reppelm.ini in the program folder. The
// file is readable by its owner only, since it can hold passwords.
class Settings {
 public:
  static QVariant value(const QString& key, const QVariant& def = QVariant());
  static void setValue(const QString& key, const QVariant& value);
  static void remove(const QString& key);
  static QString filePath();

  // A whole-number setting from minimo to maximo. A value that is not one
  // (text, out of range, too large to be a number) keeps padrao, and is
  // said once per value the program meets: in the log, and to the listener
  // (the user-interface layer, which tells the user).
  static qint64 wholeNumber(const QString& key, qint64 padrao, qint64 minimo, qint64 maximo);
  static void setWarningListener(std::function<void(const QString&)> listener);

  // Well-known keys.
  // Firebird/Senha, default masterkey; the file made owner-only when it
  // holds one (a file written by hand is often readable by all).
  static QString databasePassword();
};

// Opens a file or folder with the desktop's program for its type; false,
// opening nothing, when the desktop has none for it or could not start it.
bool openWithDesktop(const QString& path);
// The two steps of openWithDesktop, for a caller that asks off the window's
// thread (asking the desktop runs its scripts, a tenth of a second): whether
// it has a program for the file's type (true with a test opener set, or
// when it cannot be asked), and the file opened on that answer.
bool desktopHasProgramFor(const QString& path);
bool openWithDesktop(const QString& path, bool hasProgram);
// Test seam: the files to open go to opener (its answer returned) instead
// of the desktop; an empty one puts the desktop back.
void setDesktopOpener(std::function<bool(const QString&)> opener);

// Shows a desktop notification; false when the desktop has no service.
bool notify(const QString& title, const QString& text);

}  // namespace shell
