#pragma once
#include "data/Records.h"
#include "platform/db/Db.h"
#include "reports/Relatorio.h"

namespace reports::vendas {

// Runs the bound query and hands each row to cada, answering the cancel
// between batches of rows.
template <class F>
void percorre(const Contexto& ctx, db::Query& q, F&& cada) {
  q.exec();
  int lidas = 0;
  while (q.next()) {
    if (++lidas % 256 == 0) ctx.passo();
    cada(data::Row::of(q));
  }
}

}  // namespace reports::vendas
