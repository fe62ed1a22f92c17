#pragma once
#include <QString>
#include <QVector>

#include <ibase.h>

// What the layers over the Firebird client library share.
namespace db {

// The text of a status vector, its messages joined by blanks.
QString firebirdErrorText(const ISC_STATUS* status);

class Connection;

// The client library's handle of an open Firebird connection; throws Error.
isc_db_handle attachmentOf(Connection& c);

// Held around a call that waits for the server of any of the connections
// (those on a server; files are left alone): when the call outlives
// serverWait(), the connections are cut on this side (fb_cancel_abort), so
// the call returns failing, as a lost connection does.
class ServerWait {
 public:
  explicit ServerWait(const QVector<Connection*>& connections);
  explicit ServerWait(Connection& c) : ServerWait(QVector<Connection*>{&c}) {}
  ~ServerWait();
  ServerWait(const ServerWait&) = delete;
  ServerWait& operator=(const ServerWait&) = delete;
  // The bound ran out and the connections were cut.
  bool cut() const;

 private:
  quint64 m_id = 0;
};

}  // namespace db
