#include "data/DataModule.h"

#include <QDir>

#include "platform/paths/Paths.h"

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

void prepareFirebird() {
  db::prepareEmbedded(QDir(paths::programFolder()).filePath(QStringLiteral("DadosFB/lock")));
}

void DataModule::connect(const ArqDir& a, const QString& password) {
  prepareFirebird();
  m_password = password;
  m_main.open(databaseLocation(a.mainDb), password);
  m_trans.open(databaseLocation(a.transDb), password);
  m_local.open(databaseLocation(a.localDb), password);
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
