#pragma once
// Quotas, orders and the names they point at, written straight into the
// fixture's databases.
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "data/Records.h"
#include "mail/Fixture.h"

namespace testcotas {

class Base : public email::Base {
 protected:
  data::Records rm() { return data::Records(main()); }
  void cota(int id, int rep, const QString& colecao, const QDate& de, double qtd = 0, double valor = 0) {
    rm().insert("COTREA", {{"ID", id}, {"REPRES", rep}, {"COLECAO", colecao}, {"DATAINICIAL", de},
                           {"DATAFINAL", de.addMonths(1).addDays(-1)}, {"COTAQTD", qtd}, {"COTAVALOR", valor}});
  }
  // REPRES, COLECAO and the first day of each row, in ID order
  QStringList cotas(const char* tabela = "COTREA") {
    QStringList out;
    for (const data::Row& r : rm().list(tabela, {}, {QStringLiteral("ID")}))
      out << QStringLiteral("%1|%2|%3").arg(r.toInt("REPRES")).arg(r.toText("COLECAO"), r.toDate("DATAINICIAL").toString(Qt::ISODate));
    return out;
  }
};

}  // namespace testcotas
