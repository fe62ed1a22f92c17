#pragma once
#include <QHash>
#include <QStringList>
#include <optional>

#include "platform/excel/Planilha.h"

// What the sheet-import windows share without their widgets: the fields of
// one sheet row read through the import's column map, and the check of the
// first data row before a run.
namespace tools::importacao {

struct LinhaPlanilha {
  int linha = 0;       // grid row, from 0 (sheet row linha + 1)
  QStringList campos;  // field k at k - 1: its cell's text, "." when the field has no column
  QString campo(int k) const { return k >= 1 && k <= campos.size() ? campos.at(k - 1) : QStringLiteral("."); }
};

// The fields 1 to n of a grid row.
LinhaPlanilha leLinha(const excel::Folha& folha, const QHash<int, int>& mapa, int n, int linha);

// "PROCESSA"'s check of the first data row (from 1): its field 1 must not
// be empty (a field 1 without a column reads "." and passes). Returns the
// message to show, or nullopt. item: what the messages call a row.
std::optional<QString> confereInicio(const excel::Folha& folha, const QHash<int, int>& mapa, int primeiraLinha,
                                     const QString& item);

}  // namespace tools::importacao
