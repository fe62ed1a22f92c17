#pragma once
#include <QSqlRecord>

#include "data/Records.h"
#include "platform/db/Db.h"

namespace reports::vendas {

// The rows of one query as the record layer's rows, the column names read
// once: a year of orders is read without naming its columns row by row.
class Leitor {
 public:
  explicit Leitor(const db::Query& q) {
    const QSqlRecord rec = q.record();
    QStringList nomes;
    for (int i = 0; i < rec.count(); ++i) nomes << rec.fieldName(i).toUpper();
    m_nomes = QSharedPointer<const QStringList>::create(std::move(nomes));
  }
  data::Row linha(const db::Query& q) const {
    QVariantList v;
    v.reserve(m_nomes->size());
    for (int i = 0; i < m_nomes->size(); ++i) v << q.valueAt(i);
    return data::Row(m_nomes, std::move(v));
  }

 private:
  QSharedPointer<const QStringList> m_nomes;
};

}  // namespace reports::vendas
