#pragma once
#include <QDate>
#include <QString>

#include "reports/Relatorio.h"

// The customers who ordered one product of a manufacturer in a period.
namespace reports::analises {

struct PerguntaCompradores {
  QDate inicio, fim;
  int representada = 0;
  int classe = 0;      // 0: any class
  QString produto;     // the manufacturer's product code (COD_DA_FABRICA)
  // The code is shared by several products: only the items of the one
  // product of this class count (its class and sequence).
  bool mesmaSequencia = false;
};

// One row per customer with its highest order number of the product in the
// period (orders of every status, a product in two colours once) and that
// order's date; by city, then name. "PRODUTO INEXISTE!!" when the catalogue
// has no such product.
QVector<Coluna> colunasCompradores();
QVector<Linha> compradoresDoProduto(Contexto& c, const PerguntaCompradores& p);

}  // namespace reports::analises
