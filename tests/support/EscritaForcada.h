#pragma once
// Whether a database file's writes wait for the disk (Firebird's forced
// writes), set by an attachment of its own: the test fixture's are off
// (a test run spent about half its time in those waits), an
// installation's are on, as benchmarks that time a commit need them.
#include <QString>
#include <ibase.h>

#include <string>

namespace testsupport {

// False, with the engine's text in erro, when the file cannot be attached.
inline bool escritaForcada(const QString& arquivo, bool ligada, QString* erro = nullptr) {
  std::string dpb(1, char(isc_dpb_version1));
  auto item = [&](char tag, const std::string& v) {
    dpb += tag;
    dpb += char(v.size());
    dpb += v;
  };
  item(isc_dpb_user_name, "SYSDBA");
  item(isc_dpb_password, "masterkey");
  item(isc_dpb_force_write, std::string(1, ligada ? '\1' : '\0'));
  ISC_STATUS_ARRAY st{};
  isc_db_handle db = 0;
  const QByteArray caminho = arquivo.toLocal8Bit();
  if (isc_attach_database(st, 0, caminho.constData(), &db, short(dpb.size()), dpb.data())) {
    if (erro) {
      char texto[512];
      const ISC_STATUS* p = st;
      fb_interpret(texto, sizeof texto, &p);
      *erro = QString::fromLocal8Bit(texto);
    }
    return false;
  }
  isc_detach_database(st, &db);
  return true;
}

}  // namespace testsupport
