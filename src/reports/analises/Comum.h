#pragma once
#include <QString>

#include "reports/Relatorio.h"

// What the analysis windows' declarations share.
namespace db {
class Connection;
}

namespace reports::analises {

// The salesperson's e-mail address; empty when there is none.
QString emailVendedor(db::Connection& trans, int codigo);

// The caption a filter showed for the run ("SEM FILTRO" when it was not
// declared or not chosen).
QString legenda(const Cabecalho& c, Filtro f);

// Each part's share of their sum in per cent (10 is ten per cent); all 0
// when the sum is 0.
QVector<double> percentuais(const QVector<double>& partes);

// "'" + code + "'", quotes inside doubled: a code the sheet keeps as text.
QString entreAspas(const QString& codigo);

// The rows in the order of these columns' texts (a layout that breaks on
// them); ties keep their order.
Tabela ordenada(const Tabela& t, const QStringList& campos);

}  // namespace reports::analises
