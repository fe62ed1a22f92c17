#pragma once
#include <QDate>
#include <QString>
#include <QVector>
#include <functional>

#include "data/Records.h"
#include "platform/core/Money.h"

// The main window's page "Desemp.  cotas": the quotas (COTREA) recomputed
// by the shared routine, the page's way (orders summed by their items,
// pieces always counted), and the bars it charts.
namespace quotas {

struct Opcoes {
  QString colecao;      // typed collection; empty: every collection
  bool semIpi = false;  // values without the items' IPI
  bool semSt = false;   // and without their ST
};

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
// year of hoje recomputed, a collection's row by the orders filed under it,
// and one bar per month from its first quota row (in ID order).
Resultado recalculaRepresentada(db::Connection& main, db::Connection& trans, int codRep, const QDate& hoje,
                                const Opcoes& opcoes, const EntreLinhas& entreLinhas = {});
// "Todas as rep. no mes corrente": every manufacturer's quotas starting in
// the month of hoje recomputed, a collection's row by the items of its
// products, and one bar per manufacturer from its first quota row, in the
// order of the manufacturers' codes.
Resultado recalculaMes(db::Connection& main, db::Connection& trans, const QDate& hoje, const Opcoes& opcoes,
                       const EntreLinhas& entreLinhas = {});

// The orders of every manufacturer in the month of hoje, cancelled ones
// included: their pieces (the running total kept whole) and their value.
struct TotalMes {
  double qtd = 0;
  core::Money valor;
};
TotalMes totalMes(db::Connection& main, const QDate& hoje, bool semIpi, bool semSt);

}  // namespace quotas
