/*
 * Writes sample quota, order and product rows with raw inserts and reads the results back for the
 * tests to compare. Quotas, orders and items go to the main() database, products to trans(). The
 * inserts compute no totals and check nothing against each other, so a test may store an order
 * whose items don't add up to it.
 */
#pragma once
// Quotas, orders and the names they point at, written straight into the
// fixture's databases.
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <vector>

#include "data/Records.h"
#include "mail/Fixture.h"
#include "platform/ui/ReportPreview.h"

namespace testcotas {

class Base : public email::Base {
 protected:
  data::Records rm() { return data::Records(main()); }
  // The end date is the last day of the month when de is its first: 01/02/2024 gives 29/02/2024.
  void cota(int id, int rep, const QString& colecao, const QDate& de, double qtd = 0, double valor = 0) {
    rm().insert("COTREA", {{"ID", id}, {"REPRES", rep}, {"COLECAO", colecao}, {"DATAINICIAL", de},
                           {"DATAFINAL", de.addMonths(1).addDays(-1)}, {"COTAQTD", qtd}, {"COTAVALOR", valor}});
  }
  // Tests fill this by position, so reordering the fields would silently shift their numbers.
  struct Ped {
    int numero, rep, ven;
    QDate data;
    QVariant bordero;
    double qtd, valor, ipi = 0, st = 0;
  };
  void pedido(const Ped& p) {
    rm().insert("CAPPED", {{"PEDIDO", p.numero}, {"CODIGOFORNECEDOR", p.rep}, {"CODIGOVENDEDOR", p.ven},
                           {"DATAPEDIDO", p.data}, {"BORDERO", p.bordero}, {"QTDTOTAL", p.qtd},
                           {"VALORPEDIDO", p.valor}, {"TOTIPI", p.ipi}, {"TOTSUBTRI", p.st}});
  }
  // n fills three columns at once; the product's collection isn't stored here but in the row
  // produto() writes.
  void item(int pedido, int n, int rep, const char* produto, double qtd, double total, double ipi = 0, double st = 0) {
    rm().insert("IMPPED", {{"PEDIDO", pedido}, {"FORNECEDOR", rep}, {"CLASSE", 1}, {"SEQUSUARIO", n}, {"COR", "AZUL"},
                           {"SEQ", n}, {"ITEM", n}, {"PRODUTO", produto}, {"QTDTOTAL", qtd}, {"PRECOTOTAL", total},
                           {"IPI", ipi}, {"SUBTRI", st}});
  }
  void produto(int rep, int seq, const char* codigo, const char* linha) {
    data::Records(trans()).insert("PRODUTO", {{"COD_LINHA", rep}, {"COD_CLASSE", 1}, {"SEQ_USUARIO", seq},
                                              {"COD_DA_FABRICA", codigo}, {"LINHA", linha}});
  }
  // realised quantity, value and the two percentages of a row
  std::vector<double> realizado(int id, const char* tabela = "COTREA") {
    // The row must exist, as r is dereferenced unchecked.
    const auto r = rm().read(tabela, data::Where::eq("ID", id));
    return {r->toDouble("COTAQTDREALIZADO"), r->toDouble("COTAVALORREALIZADO"), r->toDouble("PERQTD"),
            r->toDouble("PERVALOR")};
  }
  // The text of every preview shown goes into previa.
  void capturaPrevia(QString& previa) {
    // previa is held by reference and appended to, so it must outlive the handler and keeps the
    // text of earlier previews.
    dlg.onModal = [&previa](QDialog* d) {
      if (auto* p = qobject_cast<ui::ReportPreview*>(d))
        for (int i = 0; i < p->document().pageCount(); ++i) previa += p->document().pageText(i);
      return 0;
    };
  }
  // REPRES, COLECAO and the first day of each row, in ID order
  QStringList cotas(const char* tabela = "COTREA") {
    QStringList out;
    // Collection and date enter in one arg call, so a "%3" inside a collection's name is not
    // replaced.
    for (const data::Row& r : rm().list(tabela, {}, {QStringLiteral("ID")}))
      out << QStringLiteral("%1|%2|%3").arg(r.toInt("REPRES")).arg(r.toText("COLECAO"), r.toDate("DATAINICIAL").toString(Qt::ISODate));
    return out;
  }
};

}  // namespace testcotas
