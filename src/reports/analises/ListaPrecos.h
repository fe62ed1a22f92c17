#pragma once
#include <QString>

#include "reports/Relatorio.h"

// A manufacturer's products with their catalogue price, up to eight prices
// of their references and their colours.
namespace reports::analises {

// The price tables of a list as its columns: one per reference the listed
// products have a price in, in reference order, as many as the layout
// holds; each price goes under its own table's name (a product's first
// price is not its manufacturer's first table).
class ColunasDePreco {
 public:
  static constexpr int kColunas = 8;
  // referencias: those of every price of the listed products (repeats and
  // any order)
  explicit ColunasDePreco(const QStringList& referencias, int colunas = kColunas);
  // The headings, in order.
  const QStringList& titulos() const { return m_titulos; }
  // The column of a reference's prices; -1 for one beyond the columns.
  int coluna(const QString& referencia) const { return int(m_titulos.indexOf(referencia)); }

 private:
  QStringList m_titulos;
};

// Columns P1 to P8 hold a product's prices of the list's tables
// (ColunasDePreco), empty where it has none; their headings (in c.colunas)
// are the tables' names, "Preço" beyond them. Rows by product code.
QVector<Coluna> colunasListaPrecos();
QVector<Linha> listaPrecos(Contexto& c, int representada, const QString& colecao);

// How many price tables the list prints: up to the last column holding a
// price.
int precosNaLista(const Tabela& t);

}  // namespace reports::analises
