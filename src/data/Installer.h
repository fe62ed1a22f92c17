#pragma once
#include <QString>
#include <QStringList>

namespace data {

// Creates an installation in folder: DadosFB/ with the three database files
// and their installed tables, then ArqDir.txt naming them. An existing
// installation (ArqDir.txt present) is left untouched; existing database
// files are never overwritten. On failure nothing is left half-made.
struct InstallResult {
  bool ok = false;
  bool created = false;  // false when an installation was already there
  QString message;
};
InstallResult install(const QString& folder, const QString& password);

// An installation in folder whose main and transfer databases live on a
// Firebird server, shared by every workstation of the office: serverFolder
// is host:/folder or host/port:/folder, the folder as the server sees it.
// Databases the server already has (made by another workstation's
// installation) are used as they are; the missing ones are created there
// with their tables. The local database is created in folder's DadosFB/,
// and ArqDir.txt names the three. password is the server's SYSDBA one. An
// existing installation is left untouched; on failure nothing this run
// created is left.
InstallResult installOnServer(const QString& folder, const QString& password, const QString& serverFolder);

}  // namespace data
