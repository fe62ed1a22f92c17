/*
 * Builds the parameter blocks of Firebird's services API and drives one service over a single
 * attachment. The constructor attaches, start() sends an action's request, and read() then polls
 * the same handle until that action has ended and its output is drained. A failed client call
 * throws Error, except in the destructor, which drops its status.
 */
#include "platform/db/Service.h"

#include <QThread>

#include "platform/db/Db.h"
#include "platform/db/Firebird.h"

namespace db {

// The size must fit lengthBytes, as higher bits are not written. With two bytes, a 300-byte value
// (0x012C) is announced as 2C 01.
void appendClumplet(QByteArray& b, char tag, const QByteArray& value, int lengthBytes) {
  b.append(tag);
  b.append(char(value.size() & 0xFF));
  if (lengthBytes == 2) b.append(char((value.size() >> 8) & 0xFF));
  b.append(value);
}

void appendNumber(QByteArray& b, char tag, quint32 value) {
  b.append(tag);
  for (int i = 0; i < 4; ++i) b.append(char((value >> (8 * i)) & 0xFF));
}

Service::Service(const QString& location, const QString& password) {
  QByteArray manager = QByteArrayLiteral("service_mgr");
  m_database = location.trimmed();
  if (onServer(m_database)) {
    // Split at the first colon, so a drive letter stays in the path: srv:C:\d.fdb gives
    // srv:service_mgr and C:\d.fdb.
    const qsizetype colon = m_database.indexOf(QLatin1Char(':'));
    manager = m_database.left(colon).toUtf8() + QByteArrayLiteral(":service_mgr");
    m_database = m_database.mid(colon + 1);
  }
  QByteArray spb;
  spb.append(char(isc_spb_version));
  spb.append(char(isc_spb_current_version));
  appendClumplet(spb, char(isc_spb_user_name), QByteArrayLiteral("SYSDBA"), 1);
  appendClumplet(spb, char(isc_spb_password), password.toUtf8(), 1);
  ISC_STATUS_ARRAY st{};
  if (isc_service_attach(st, 0, manager.data(), &m_handle, static_cast<unsigned short>(spb.size()), spb.data())) {
    m_handle = 0;
    throw Error(firebirdErrorText(st));
  }
}

Service::~Service() {
  if (!m_handle) return;
  ISC_STATUS_ARRAY st{};
  isc_service_detach(st, &m_handle);
}

void Service::start(const QByteArray& request) {
  ISC_STATUS_ARRAY st{};
  if (isc_service_start(st, &m_handle, nullptr, static_cast<unsigned short>(request.size()), request.data()))
    throw Error(firebirdErrorText(st));
}

QByteArray Service::read(char item) {
  // "running" asked before the output: once it says finished, everything
  // the service will write is already there to read (asked after, the
  // service could finish between the two and its last lines be missed); a
  // query can come back empty while the service is still writing
  char itens[] = {char(isc_info_svc_running), item};
  char resposta[16384];
  QByteArray saida;
  for (int esperas = 0;;) {
    ISC_STATUS_ARRAY st{};
    if (isc_service_query(st, &m_handle, nullptr, 0, nullptr, sizeof itens, itens, sizeof resposta, resposta))
      throw Error(firebirdErrorText(st));
    int lidos = 0;
    bool rodando = false;
    for (const char* p = resposta; p < resposta + sizeof resposta && *p != isc_info_end;) {
      const char tag = *p++;
      if (tag == item) {
        const int n = int(isc_vax_integer(p, 2));
        p += 2;
        saida.append(p, n);
        p += n;
        lidos += n;
      } else if (tag == isc_info_svc_running) {
        rodando = isc_vax_integer(p, 4) != 0;
        p += 4;
      } else if (tag == isc_info_truncated || tag == isc_info_data_not_ready) {
        // A reply cut short or not ready yet counts as still running, so the outer loop asks
        // again.
        rodando = true;
        break;
      } else {
        break;
      }
    }
    // Being finished is not enough to stop: output larger than one reply takes further rounds, and
    // the end is the first round that brings nothing.
    if (lidos == 0 && !rodando) return saida;
    if (lidos > 0) {
      // Only silence counts towards the limit (15000 waits of 20 ms), so a long action that keeps
      // writing is not cut off.
      esperas = 0;
    } else if (++esperas > 15000) {  // five minutes without a word
      throw Error(QString::fromLocal8Bit(saida) + QStringLiteral(" (o serviço do banco de dados não terminou)"));
    } else {
      QThread::msleep(20);
    }
  }
}

}  // namespace db
