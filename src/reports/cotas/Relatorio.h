#pragma once
#include <QVector>

#include "data/Records.h"
#include "reports/Relatorio.h"
#include "quotas/Desempenho.h"

// What the quota performance windows (129, 156) share on the report frame:
// their options, their columns and a quota row as a line.
namespace reports::cotas {

using quotas::Calculo;

// "Ano", "Status" (Todos / Sómente os enviados) and "Ipi" (Sem Ipi e ST).
QVector<Opcao> opcoesDesempenho();
// Data Inicial, Data Final, Cota Valor, Realizado, Perc., Cota Quantidade, Realizado, Perc.
QVector<Coluna> colunasDesempenho();
Linha linhaDesempenho(const data::Row& r);
// The manufacturer, salesperson and options of a run (no collection, every year).
Calculo calculoDe(const Filtros& f);

}  // namespace reports::cotas
