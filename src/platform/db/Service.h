#pragma once
#include <QByteArray>
#include <QString>

#include <ibase.h>

// The engine's services manager (validation, two-phase recovery), for a
// database named as the driver opens it: a file through the embedded
// engine's own manager ("service_mgr"), a database on a server through that
// server's ("host[/port]:service_mgr").
namespace db {

// Appends a clumplet: tag, length (one or two bytes, low first), value.
void appendClumplet(QByteArray& b, char tag, const QByteArray& value, int lengthBytes);
// Appends a tag and a four-byte number, low byte first.
void appendNumber(QByteArray& b, char tag, quint32 value);

class Service {
 public:
  // Attaches to the manager that serves location, as SYSDBA. Throws Error.
  Service(const QString& location, const QString& password);
  ~Service();
  Service(const Service&) = delete;
  Service& operator=(const Service&) = delete;

  // The database's name as its manager knows it (the path on the server).
  const QString& database() const { return m_database; }

  // Starts an action (its parameter block, the action's tag first). Throws
  // Error.
  void start(const QByteArray& request);
  // What the started service writes under item (isc_info_svc_to_eof,
  // isc_info_svc_limbo_trans), read to its end. Throws Error (the engine's
  // failure of the service, or a service silent for five minutes).
  QByteArray read(char item);

 private:
  isc_svc_handle m_handle = 0;
  QString m_database;
};

}  // namespace db
