#pragma once
#include <QString>
#include <QStringList>
#include <QVector>

#include "data/DataModule.h"
#include "documents/DocumentKind.h"
#include "docwindow/Itens.h"

// Products entered by colour (PRODUTO.LANPORREF 2: one item listing every
// colour with its quantity) or by reference (3: one item per colour row),
// from a panel with a quantity per colour of the product.
namespace docwindow::porcor {

struct LinhaCor {
  int item = 0;        // 1, 2, 3... in listing order
  QString referencia;  // the colour's description
  int qtd = 0;
};
// MontaLancamentoPorCor: the product's colours, alphabetically when the
// manufacturer's setting asks for it.
QVector<LinhaCor> linhas(const QStringList& cores, bool alfabetica);

// GravaLancamentoPorCor: the description with each colour and its
// quantity ("CAMISA AZUL->3 PRETO->2 ") and the total; total 0 when no row
// has a quantity.
struct PorCor {
  QString descricao;
  int total = 0;
};
PorCor lancamentoPorCor(const QString& descricao, const QVector<LinhaCor>& linhas);

// GravaItensPorReferencia: one item per row with a quantity, coloured by
// the row's number and described with its reference and the colour typed;
// all of them or none. Returns the items saved.
int gravaItensPorReferencia(data::DataModule& dm, const documents::DocumentKind& kind, int pedido,
                            const ItemDigitado& base, const QString& corDigitada, const QVector<LinhaCor>& linhas,
                            const Caixas& caixas);

}  // namespace docwindow::porcor
