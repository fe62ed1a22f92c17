#include "data/DataModule.h"

#include <QDir>

#include "platform/paths/Paths.h"
#include "platform/shell/Shell.h"

namespace data {

namespace {
DataModule* g_instance = nullptr;
}

DataModule::DataModule()
    : m_main(QStringLiteral("QuimbPelm")),
      m_trans(QStringLiteral("QuimbPelmTransFB")),
      m_local(QStringLiteral("QuimbLocalFB")) {}

DataModule::~DataModule() {
  if (g_instance == this) g_instance = nullptr;
}

db::Connection& DataModule::connection(DbKind k) {
  switch (k) {
    case DbKind::Main: return m_main;
    case DbKind::Trans: return m_trans;
    case DbKind::Local: return m_local;
  }
  return m_main;
}

QString databaseLocation(const QString& entry) { return paths::toLocal(entry.trimmed()); }

bool isServerLocation(const QString& location) {
  // host:path or host/port:path; a path of this machine starts at its root
  // or is relative, and C:\... has become /... by now
  const qsizetype colon = location.indexOf(QLatin1Char(':'));
  if (colon <= 0 || location.startsWith(QLatin1Char('/')) || location.startsWith(QLatin1Char('.'))) return false;
  return colon > 1;
}

void prepareFirebird() {
  db::prepareEmbedded(QDir(paths::programFolder()).filePath(QStringLiteral("DadosFB/lock")));
}

void DataModule::connect(const ArqDir& a, const QString& password) {
  prepareFirebird();
  // how long a call waits for a server that stopped answering
  db::setServerWait(shell::Settings::value(QStringLiteral("Firebird/TempoLimite"), 60).toInt() * 1000);
  m_password = password;
  if (isServerLocation(databaseLocation(a.localDb)))
    throw db::Error(QStringLiteral(
                        "O BANCO LOCAL (TERCEIRA LINHA DO ARQDIR.TXT) DEVE FICAR NESTA ESTAÇÃO, NÃO NO SERVIDOR: ") +
                    a.localDb +
                    QStringLiteral(" - ELE GUARDA AS LISTAS DE TRABALHO E OS PARÂMETROS DE CADA ESTAÇÃO"));
  m_main.open(databaseLocation(a.mainDb), password);
  m_trans.open(databaseLocation(a.transDb), password);
  m_local.open(databaseLocation(a.localDb), password);
  // a copy cut short leaves its lock: ended before anything is written
  for (db::Connection* c : {&m_main, &m_trans, &m_local})
    if (!isServerLocation(c->database())) db::endLeftoverBackupLock(*c);
}

void DataModule::switchLocal(const QString& windowsPath) {
  m_local.close();
  m_local.open(databaseLocation(windowsPath), m_password);
}

void SharedRow::load(db::Query& q) {
  q.exec();
  m_rec = QSqlRecord();
  if (q.next()) {
    m_rec = q.record();
    for (int i = 0; i < m_rec.count(); ++i) m_rec.setValue(i, q.qt().value(i));
  }
}

QVariant SharedRow::value(const QString& field) const {
  for (int i = 0; i < m_rec.count(); ++i)
    if (m_rec.fieldName(i).compare(field, Qt::CaseInsensitive) == 0) return m_rec.value(i);
  return {};
}

void DataModule::setQCliCustomer(int codigo) {
  db::Query q(m_main, QStringLiteral("SELECT * FROM CLIENTE where CODIGO = :C"));
  q.bind(QStringLiteral("C"), codigo);
  qcli.load(q);
}

DataModule* DataModule::instance() { return g_instance; }

void DataModule::setInstance(DataModule* dm) { g_instance = dm; }

}  // namespace data
