#pragma once
#include <QColor>
#include <QString>
#include <QStringList>
#include <QVector>
#include <memory>

#include "reports/Relatorio.h"

// The registry lists print a block of labelled fields per row instead of a
// table: "Nome: 12 ALFA MODAS", "Cidade: ... Uf.: SP". One layout routine
// for all of them, given the block's lines.
namespace reports::analises {

// A label and the fields printed after it, one space apart, in a box of the
// given width (millimetres) on its line.
struct Item {
  QString rotulo;
  QStringList campos;
  double largura = 60;
  bool estica = false;  // a long text: the box grows down to hold it
};
using LinhaFicha = QVector<Item>;

// A break on a column's text: a header block printed when the text changes
// (a city, a district; or a customer whose rows are its contacts).
struct Quebra {
  QString campo;
  QVector<LinhaFicha> linhas;
  QColor cor = Qt::black;
  bool negrito = true;
  double recuo = 0;
  bool regua = false;  // a rule under the header, in its colour
};

// A text of the title band: a filter, the situation chosen.
struct MemoTitulo {
  QString nome;
  QString texto;
  bool direita = false;
};

struct Ficha {
  QVector<MemoTitulo> titulo;  // below the report's title, one line each
  QVector<Quebra> quebras;     // outer first
  QVector<LinhaFicha> linhas;  // the block of each row
  bool regua = true;           // a thin rule closes each block
  bool rodape = true;          // "Impresso em:" and "Pagina n de m"
  double alturaLinha = 5;
};

// A4 portrait: the firm and the title, the title texts, the blocks, the
// page footer. The rows print in the table's order, so a break's rows must
// be together.
std::unique_ptr<report::Report> relatorioFichas(const Tabela& t, const Cabecalho& c, const Ficha& f);

}  // namespace reports::analises
