#pragma once
#include <QString>
#include <array>
#include <functional>
#include <memory>

#include "platform/report/Report.h"
#include "reports/Relatorio.h"

// The outputs every report window shares, widget-free: the printed report
// built from the columns, the workbook, the CSV, and the files written
// beside their place and moved in.
namespace reports {

// Title band (firm, title, period, the chosen filters in PeriodoRel,
// FilRepR, FilCliR, FilVenR...), column headings on every page, the rows,
// the totals and the page footer "Impresso em:" / "Pagina n de m". A4,
// landscape when the columns do not fit portrait. Given columns, outer
// first, the rows (sorted so) are grouped by their texts: a header with the
// text, the column left out of the rows, and a footer with the group's
// exact totals.
// A data set of the report named nome holding the table as the grid shows
// it: a field per column (its campo), each row's texts.
report::DataSet& dadosComoTexto(report::Report& r, const QString& nome, const Tabela& t);
std::unique_ptr<report::Report> relatorioPadrao(const Tabela& t, const Cabecalho& c, const QVector<int>& grupos = {});

// The widths of the letters of relatorioPadrao's rows (Latin-1, and the
// widest of them for any other), measured once, on the window's thread: a
// worker reckons from them, without fonts, which texts of a column may be
// the widest, and only those are measured whole.
using LargurasDasLetras = std::array<double, 257>;
const LargurasDasLetras& largurasDasLetras();
double larguraReckonada(const LargurasDasLetras& letras, const QString& texto);

// The font of relatorioPadrao's group headings, and the width a heading of
// level nivel has on a page of that width (the page's printable width).
report::Font fonteDoGrupo();
double larguraDoGrupo(int nivel, double larguraUtil);

// A line made of parts, one after the other, that fits largura
// millimetres in the font: the free parts (names) cut from their end as far
// as needed, the longest first, so the others (numbers, dates, figures,
// separators) print whole and none is pushed off the page.
struct Trecho {
  QString texto;
  bool livre = false;
};
QString juntaTrechos(const QVector<Trecho>& partes);
QString linhaQueCabe(const QVector<Trecho>& partes, const report::Font& fonte, double largura);
// relatorioPadrao with group headings made of parts: a heading text for
// which partes gives its parts is fitted to the heading's width.
std::unique_ptr<report::Report> relatorioPadrao(const Tabela& t, const Cabecalho& c, const QVector<int>& grupos,
                                                const std::function<QVector<Trecho>(const QString&)>& partes);

// A column heading as it fits largura millimetres in bold: on one line at
// pontos, else in two lines broken at a blank, else smaller (down to 5.5
// points), so no heading is cut.
struct Cabeca {
  QStringList linhas;
  double pontos = 8;
};
Cabeca cabecaQueCabe(const QString& titulo, double largura, double pontos = 8);

// The printed title naming the filters that are off ("Sem Filtro
// Representada", "Sem Filtro Cliente", "Sem Filtro Vendedor", "Sem Filtro
// GRUPO", "Sem Filtro REGIÃO") instead of leaving their lines blank.
Cabecalho nomeiaSemFiltro(Cabecalho c);

// A workbook cell of a run's value as its column shows it: figures as
// number cells through the column's mask (with prefixo before it, "R$ "),
// dates as date cells (through mascaraData when given), texts as they are;
// an empty value leaves the cell empty (or semTexto, for a text column).
// Every workbook of the report windows writes its values through here.
struct ComoCelula {
  QString prefixo;      // before a figure: "R$ "
  QString mascara;      // a figure's or a date's own mask instead of the column's
  bool negrito = false;
  QString semTexto;     // a text column's empty value
};
void celulaPlanilha(excel::NovaPlanilha& p, int linha, int coluna, const Valor& v, const Coluna& c,
            const ComoCelula& como = {});

// The frame's workbook: row 1 the title, one row per filter caption, the
// period, an empty row, the headings, the rows (money as numbers with the
// money format, dates as dates), and a totals row.
void planilhaPadrao(excel::NovaPlanilha& p, const Tabela& t, const Cabecalho& c);

// The order reports' workbook: the title in row 2, the period in row 3 (no
// row when it is empty: a layout that puts it among the filters), one row
// per filter line, the headings, the rows two rows below them and the
// totals two rows below the last row. Money and quantities are numbers with
// their format, dates dates; a text the row lacks is written "..".
void planilhaPedidos(excel::NovaPlanilha& p, const Tabela& t, const QString& titulo, const QString& periodo,
                     const QStringList& filtros);

// The rows as CSV (";" between fields, the heading first, the totals last),
// written beside the file and moved in. False with a message naming the file.
// windows1252: the bytes in that code page (spreadsheet programs that read
// CSV as ANSI), else UTF-8.
bool gravaCsv(const Tabela& t, const QString& arquivo, QString* erro, bool windows1252 = false);

// The report as PDF, written beside the file and moved in. False with a
// message naming the file; nothing is left half-written.
bool gravaPdf(report::Report& r, const QString& arquivo, QString* erro);

// prefix + date and time without "/" and ":" + ".pdf"
QString nomePdf(const QString& prefixo, const QDateTime& quando);

}  // namespace reports
