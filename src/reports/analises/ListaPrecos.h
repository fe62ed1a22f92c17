#pragma once
#include <QString>

#include "reports/Relatorio.h"

// A manufacturer's products with their catalogue price, up to eight prices
// of their references and their colours.
namespace reports::analises {

// Columns P1 to P8 hold a product's first to eighth reference price; their
// headings (in c.colunas) are the references of the last product with that
// many, "Preço" when none has. Rows by product code.
QVector<Coluna> colunasListaPrecos();
QVector<Linha> listaPrecos(Contexto& c, int representada, const QString& colecao);

// How many reference prices the list prints: the most any product has, up
// to eight (none is lost to the layout).
int precosNaLista(const Tabela& t);

}  // namespace reports::analises
