#pragma once
#include <QDate>
#include <QString>
#include <QVector>
#include <functional>

#include "data/Records.h"
#include "platform/core/Money.h"

// The achievement of the quotas (COTREA): what the orders of each quota's
// period reached against its targets, written back into the quota rows,
// and the bars the main window's page "Desemp.  cotas" charts.
namespace app::cotas {

struct Opcoes {
  QString colecao;      // typed collection; empty: every collection
  bool semIpi = false;  // values without the items' IPI
  bool semSt = false;   // and without their ST
};

// Which items of an order count when a collection is typed.
enum class Contagem {
  ColecaoDoPedido,  // all of an order whose collection is the one typed
  LinhaDoProduto,   // each item whose product has no collection or the one typed
};

struct Realizado {
  double qtd = 0;
  core::Money valor;
  double perQtd = 0;    // per cent of COTAQTD; 0 without a target
  double perValor = 0;  // per cent of COTAVALOR
};
// Recalculates one quota row from the orders of its manufacturer and
// period (cancelled ones never count) and writes it at once.
Realizado recalculaCota(db::Connection& main, db::Connection& trans, const data::Row& cota, Contagem contagem,
                        const Opcoes& opcoes);

// One bar of a chart.
struct Barra {
  int posicao = 0;  // the month (1 to 12), or the manufacturer's place
  QString nome;     // "JAN." ... or the manufacturer's first three letters
  core::Money cotaValor;
  double percValor = 0;
  double percQtd = 0;
  core::Money valFal;  // still missing, never below 0 (current month only)
  double qtdFal = 0;
};
struct Resultado {
  QVector<Barra> barras;  // in the order of their positions
  core::Money valFalMesAtual;
  double qtdFalMesAtual = 0;
};
using EntreLinhas = std::function<void()>;

// "Por representada individual": the manufacturer's quotas starting in the
// year of hoje, each recalculated (in ID order), and one bar per month from
// its first quota row.
Resultado recalculaRepresentada(db::Connection& main, db::Connection& trans, int codRep, const QDate& hoje,
                                const Opcoes& opcoes, const EntreLinhas& entreLinhas = {});
// "Todas as rep. no mes corrente": every manufacturer's quotas starting in
// the month of hoje, each recalculated, and one bar per manufacturer from
// its first quota row, in the order of the manufacturers' codes.
Resultado recalculaMes(db::Connection& main, db::Connection& trans, const QDate& hoje, const Opcoes& opcoes,
                       const EntreLinhas& entreLinhas = {});

// The orders of every manufacturer in the month of hoje, cancelled ones
// included: their pieces (the running total kept whole) and their value.
struct TotalMes {
  double qtd = 0;
  core::Money valor;
};
TotalMes totalMes(db::Connection& main, const QDate& hoje, bool semIpi, bool semSt);

}  // namespace app::cotas
