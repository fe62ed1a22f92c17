#pragma once
// A database's forced writes set on or off (whether each commit waits for
// the disk), on a file no one has open.
#include <QString>
#include <ibase.h>

#include <string>

namespace testsupport {

// False with the engine's message in erro when the file cannot be opened.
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
    char texto[512];
    const ISC_STATUS* p = st;
    fb_interpret(texto, sizeof texto, &p);
    if (erro) *erro = arquivo + QStringLiteral(": ") + QString::fromLocal8Bit(texto);
    return false;
  }
  isc_detach_database(st, &db);
  return true;
}

}  // namespace testsupport
