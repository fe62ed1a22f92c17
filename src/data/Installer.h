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

}  // namespace data
