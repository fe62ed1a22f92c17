#pragma once
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/core/Scaling.h"

// The two small text files that adapt an installation: ArqDir.txt (where the
// databases and folders are) and ArqVideo.txt (how windows are scaled).
namespace data {

struct ArqDir {
  // Lines 1-3 as written (Windows form); converted when opened.
  QString mainDb, transDb, localDb;
  // Folders of lines 1-3, up to and including the last backslash.
  QString guardaCaminho, guardaCaminhoTrans, guardaCaminhoLocal;
  QString nomeUsuarioWindows;  // line 4, or the login name
  QString pastaDasNuvens;      // line 5, or "\Dropbox\"
  QString nar;                 // line 6 without its last 22 characters
  QString extra;               // line 7, not used

  // The cloud update folder: C:\Users\<user><cloud><NAR>.
  QString cloudUpdateFolder() const;
};

// Decodes the lines of ArqDir.txt; nullopt when the three database lines are
// not all there. error gets the reason.
std::optional<ArqDir> parseArqDir(const QStringList& lines, QString* error = nullptr);
// Reads ArqDir.txt of a folder.
std::optional<ArqDir> readArqDir(const QString& folder, QString* error = nullptr);

// The three database names an installation is given.
QString installedMainDb();
QString installedTransDb();
QString installedLocalDb();
QStringList defaultArqDirLines();

// Decodes the last line of ArqVideo.txt.
core::Scaling parseArqVideoLine(const QString& line);

// Finds the screen file the way the program does (the last existing desktop
// ConfPelm folder wins, else ArqVideo.txt in the working folder, created with
// "30/S/000" when missing); returns its path and fills scaling.
QString locateArqVideo(const QString& workingFolder, core::Scaling* scaling);

}  // namespace data
