#pragma once
#include <QList>
#include <QDate>
#include <QString>
#include <QVector>
#include <functional>
#include <optional>

#include "data/Records.h"

namespace db {
class Connection;
}

// The class goals (COTACLASSE): what the orders of a goal's period reached
// in its manufacturer's class, for one customer, one group or all.
namespace reports::cotas {

struct RealizadoMeta {
  double qtd = 0, valor = 0;       // 0 where the goal's target is 0
  double perQtd = 0, perValor = 0;  // of the target, 10 = ten per cent
  bool tocada = false;              // some item counted
};

// The figures of one goal row. Orders of BORDERO above 2 never count; with
// a customer and a group both must match; a class-0 goal counts the items
// of every class. Throws db::Error.
RealizadoMeta realizadoMeta(db::Connection& main, db::Connection& trans, const data::Row& meta);

// Recomputes the goals of these ids and stores their figures, all in one
// transaction so a failed or stopped run (entreMetas throws) leaves the
// previous ones. Returns each goal's figures in the order given.
QList<RealizadoMeta> recalculaMetas(db::Connection& main, db::Connection& trans, const QList<int>& ids,
                                    const std::function<void()>& entreMetas = {});

// Which goals of a manufacturer a question takes: 0 leaves a code out; with
// both dates the goal's whole period must lie inside them.
struct FiltroMetas {
  int rep = 0, cla = 0, gru = 0, cli = 0;
  QDate de, ate;
  bool soSelecionadas = false;  // SEL "X" only
  bool porInicio = false;       // the dates bound DATAINICIAL only (the class not asked)
};
// The goals, by DATAINICIAL then ID.
QVector<data::Row> metas(db::Connection& trans, const FiltroMetas& f);
// Every goal of the manufacturer unmarked (SEL " "), then those of the
// question marked "X"; returns how many were marked. One transaction.
int selecionaMetas(db::Connection& trans, const FiltroMetas& f);
void limpaSelecao(db::Connection& trans, int rep);
// What the goal form records.
struct DadosMeta {
  int rep = 0, cla = 0, cli = 0, gru = 0;
  QDate de, ate;
  double qtd = 0, valor = 0;
  QString obs;
};
// A new goal (id 0, under the next key) or the goal rewritten; either way
// its realised figures back to 0 and unmarked. Returns the id. A period
// that ends before it starts is refused (std::invalid_argument, in words)
// and nothing is written.
int gravaMeta(db::Connection& trans, int id, const DadosMeta& d);
// What a period that ends before it starts is refused with.
QString periodoInvertido();
void eliminaMeta(db::Connection& trans, int id);

// A class a goal of the manufacturer may name (its own or one common to
// every manufacturer): its description; nullopt when there is none.
std::optional<QString> classeDaRepresentada(db::Connection& trans, int rep, int cla);

// "X" becomes unmarked, anything else "X".
void alternaSelecao(db::Connection& trans, int id);

}  // namespace reports::cotas
