#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace data {
class DataModule;
}

// The quote query (window 006): quotes found by date range, manufacturer
// and customer or by number, listed with their customer's and
// manufacturer's names, and the marked quotes mailed as PDFs.
namespace quotes::consulta {

struct Filtro {
  int codCli = 0;        // 0: every customer
  int codRep = 0;        // 0: every manufacturer
  QDate inicio, fim;     // DATAPEDIDO, both days included
};

// One row of the list.
struct Linha {
  QString sel = QStringLiteral(" ");   // "X": marked for e-mail
  int pedido = 0;
  QVariant pedidoVendedor;
  QString representada, cliente;
  QString condicaoPagamento;
  QDate dataPedido;
  QString dataEntrega, desMul;
  int bordero = 0;                     // above 3: the order the quote became
  QVariant codCli;                     // null when the customer row is gone
  bool virouPedido() const { return bordero > 3; }
  bool marcada() const { return sel == QLatin1String("X"); }
};

// The quotes of the filter, by number. Throws db::Error.
QVector<Linha> pesquisa(data::DataModule& dm, const Filtro& f);
// The quote typed in the number field: one row, or none when the text is
// not a whole number or no quote has it.
QVector<Linha> porNumero(data::DataModule& dm, const QString& texto);

// ---- mailing the marked quotes

struct Email {
  QString para;           // the customer of the last (highest) marked quote
  QString assunto;        // "ORC. DE: " + firm + " - " + numbers joined by " / "
  QString corpo;          // "ORÇAMENTO DE:" + customers joined by " / "
  QStringList anexos;     // the PDFs written, in list order
  QStringList erros;      // the quotes that gave no PDF, and why
};
// Writes each marked quote's PDF (in its manufacturer's layout) into the
// e-mail folder and gives the message that carries them; the print's
// hand-off file is removed after each. The firm is the USUARIO row of
// firma. A manufacturer without settings gets its row of 70 "0".
Email preparaEmail(data::DataModule& dm, const QVector<Linha>& lista, int firma);

// The message when nothing is marked.
QString semMarcados();

}  // namespace quotes::consulta
