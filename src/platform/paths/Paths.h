#pragma once
#include <QString>

// The system's texts speak of Windows paths; they are kept literally in the
// code and turned into local paths here, at the file-system boundary.
namespace paths {

// The program folder: $REPPELM_HOME, else ~/RepPelm. Stands for C:\RepPelm.
QString programFolder();
// The user's profile folder ($HOME). Stands for C:\Users\<user>.
QString homeFolder();
// The login name of the user (stands for the Windows user name).
QString loginName();

// C:\RepPelm\... -> program folder; C:\Users\<anyone>\... -> home folder;
// any other drive path keeps its folders; backslashes become slashes.
// Relative paths and "host:path" database names are left as they are but
// for the slashes.
QString toLocal(const QString& windowsPath);

// The local folder a stored setting names (a manufacturer's PDF or
// picture folder, a user's database folder, a folder file's line): empty
// when it names none: blank, or only dots and separators ("..", the blank
// the registries store, would be the folder above the working one).
QString storedFolder(const QString& stored);

// A file name inside folder, matched case-insensitively (product pictures
// are named in any case). Refuses names with separators or "..": returns
// an empty string when the name is unsafe, no file matches, or the match
// is a link leading out of the folder.
QString findFileNoCase(const QString& folder, const QString& fileName);

// True when file is a regular file directly inside folder once links are
// resolved (a link that leads out of the folder is not inside it).
bool isInsideFolder(const QString& folder, const QString& file);

// True when name can be used as one path component (no separators, no "..").
bool isSafeFileName(const QString& name);

// Folder part of a path up to and including its last backslash or slash;
// empty when it holds none.
QString folderOf(const QString& path);

}  // namespace paths
