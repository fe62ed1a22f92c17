#pragma once
#include <QSqlRecord>

#include "data/Records.h"
#include "platform/db/Db.h"
#include "reports/Relatorio.h"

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

// Runs the bound query and hands each row to cada, answering the cancel
// between batches of rows.
template <class F>
void percorre(const Contexto& ctx, db::Query& q, F&& cada) {
  q.exec();
  const Leitor leitor(q);
  int lidas = 0;
  while (q.next()) {
    if (++lidas % 256 == 0) ctx.passo();
    cada(leitor.linha(q));
  }
}

}  // namespace reports::vendas
