#pragma once
#include <QDate>
#include <array>

#include "reports/Relatorio.h"

// The products' quantities and values in three periods side by side.
namespace reports::analises {

struct PerguntaAbc {
  std::array<QDate, 3> inicio, fim;  // periods A, B and C, bounds included
  int representada = 0, cliente = 0, vendedor = 0;
  QString produto;                   // only this product code
  // The workbook's columns of the active manufacturers, headed with their
  // contacts (in c.colunas after the product columns).
  bool comRepresentadas = false;
};

// Every order item (every status) of a product the catalogue knows counts
// in each period its order's date lies in. Shares are of the three periods
// together (0 when the total is 0). Rows by product code.
QVector<Coluna> colunasAbc();
QVector<Linha> curvaAbc(Contexto& c, const PerguntaAbc& p);

}  // namespace reports::analises
