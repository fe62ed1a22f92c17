#pragma once
#include <QString>
#include <functional>

namespace db {
class Connection;
}

// The realised figures of the quotas: what the orders of each row's period
// reached against its targets, written back into the rows.
namespace reports::cotas {

struct Calculo {
  int rep = 0;           // 0: every manufacturer (the salesperson's rows only)
  int ven = -1;          // >= 0: the salesperson's rows (COTREAVEN), counting his orders
  QString colecao;       // typed: that collection's rows; empty: every row
  int ano = 0;           // 0: every year
  bool soEnviados = false;  // whole orders: only the sent ones (BORDERO 2)
  bool semImpostos = false;  // values without IPI and ST
};

// Recomputes every row of the selection. A row with a collection counts
// the items whose product is of that collection or of none; a row without
// one counts whole orders, their pieces only when it has a quantity quota.
// Cancelled orders (BORDERO 3) never count. The orders of the period are
// read once, and every row is written in one transaction: a run that fails
// or is stopped (entreLinhas throws) leaves the previous figures. Returns
// the rows recomputed; throws db::Error.
int recalcula(db::Connection& main, db::Connection& trans, const Calculo& c,
              const std::function<void()>& entreLinhas = {});

}  // namespace reports::cotas
