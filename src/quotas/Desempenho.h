#pragma once
#include <QDate>
#include <QString>
#include <functional>

namespace db {
class Connection;
}

// The realised figures of the quotas: what the orders of each row's period
// reached against its targets, written back into the rows. One routine for
// every caller (the main window's page, the performance reports); each
// names how it counts.
namespace quotas {

struct Calculo {
  // --- the rows
  int rep = 0;       // 0: every manufacturer (REPRES above 0)
  int ven = -1;      // >= 0: the salesperson's rows (COTREAVEN), counting his orders
  QString colecao{};  // typed: that collection's rows; empty: every row
  int ano = 0;       // 0: every year
  QDate de{}, ate{};  // both valid: the rows starting within these days (ano is then left out)

  // --- what counts
  bool soEnviados = false;  // only the sent orders (BORDERO 2), whole or by their items
  bool semIpi = false;      // values without IPI
  bool semSt = false;       // and without ST
  // A row without a collection counts pieces only when it has a quantity
  // quota (the reports); the page counts them always.
  bool qtdSoComCota = true;
  // Whole orders by the sum of their items rather than by their totals.
  bool somaItens = false;
  // A collection's row counts the whole orders filed under that collection
  // (CAPPED.COLECAO) rather than the items of that collection's products.
  bool colecaoDoPedido = false;
};

// Recomputes every row of the selection. A row with a collection counts
// the items whose product is of that collection or of none (or, with
// colecaoDoPedido, the orders of that collection); a row without one
// counts whole orders. Cancelled orders (BORDERO 3) never count. The
// orders of the period are read once, and every row is written in one
// transaction: a run that fails or is stopped (entreLinhas throws) leaves
// the previous figures. Returns the rows recomputed; throws db::Error.
int recalcula(db::Connection& main, db::Connection& trans, const Calculo& c,
              const std::function<void()>& entreLinhas = {});

}  // namespace quotas
