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
namespace documents {
struct DocumentKind;
}

// The query of a document kind (quotes' 006, and the same window for the
// warranty claims and bonus shipments): documents found by date range,
// manufacturer and customer or by number, listed with their customer's and
// manufacturer's names, and the marked ones mailed as PDFs.
namespace reports::consulta {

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
  int bordero = 0;                     // above 3: the order the document became
  QVariant codCli;                     // null when the customer row is gone
  int situacao = -1;                   // the kind's situation row: 1 "Não atendida"; -1 none
  bool virouPedido() const { return bordero > 3; }
  bool naoAtendida() const { return situacao == 1; }
  bool marcada() const { return sel == QLatin1String("X"); }
};

// A column of the list: what it shows, its title and width.
enum class Campo { Sel, Numero, PedidoVendedor, Data, Representada, Cliente, Condicao, Entrega, DesMul };
struct Coluna {
  Campo campo;
  QString titulo;
  int largura = 100;
};

// What a kind's query says and does in its own way.
struct Descritor {
  const documents::DocumentKind* kind = nullptr;
  int numero = 0;
  QString titulo;            // the window's title
  // The list's columns, in order; SEL drawn in red, and typed into (only
  // "X" marks).
  QVector<Coluna> colunas;
  bool selVermelho = false;
  bool selDigitavel = false;
  QString verDocumento;      // "Ver orçamento"
  QString capa;              // "Capa do orçamento - TAB"
  QString acessoDireto;      // "Acessao o orçamento direto"
  QString dicaGrade;         // the list's tooltip
  QString prefixoAssunto;    // "ORC. DE: " + firm + " - " + numbers
  QString prefixoCorpo;      // "ORÇAMENTO DE:" + customers
  QString naoExiste;         // "Orçamento %1 não existe mais."
  QString semPdf;            // "Orçamento %1: %2"
  // One message per customer of the marked documents, each addressed to
  // its customer; otherwise one message addressed to the customer of the
  // last marked document.
  bool emailPorCliente = false;
  // A fixed subject, the body left empty (instead of the prefixes').
  QString assunto;
  // The first activation lists the documents of this many days to today...
  int diasIniciais = 30;
  // ... unless the opener preset a manufacturer or customer: then the list
  // waits for "Executa Pesquisa".
  bool esperaComFiltro = false;
  // The kind's situation table (SITGAR, by PEDIDO): a SITUACAO of 1 paints
  // the row red.
  QString tabelaSituacao;
  // A document that became an order (BORDERO above 3) is drawn green.
  bool verdeVirouPedido = false;

  // ---- bonus shipments
  QString enviarEmail = QStringLiteral("Enviar por email");   // the mail button
  // Not empty: one message per manufacturer and customer of the marked
  // documents, to the manufacturer with a copy to the customer, under this
  // subject (over emailPorCliente and the prefixes).
  QString assuntoRepresentada;
  int gestoAcima = 12, gestoAbaixo = 23;   // the rows a swipe moves on and back
};

// The documents of the filter, by number: one statement (the customers
// joined, the manufacturers' names read once). Throws db::Error.
// tabelaSituacao: the kind's situation table, read with the rows.
QVector<Linha> pesquisa(data::DataModule& dm, const documents::DocumentKind& kind, const Filtro& f,
                        const QString& tabelaSituacao = {});
// The document typed in the number field: one row, or none when the text is
// not a whole number or no document has it.
QVector<Linha> porNumero(data::DataModule& dm, const documents::DocumentKind& kind, const QString& texto,
                         const QString& tabelaSituacao = {});

// ---- mailing the marked documents

struct Email {
  QString para;           // the customer's address (of the last marked document)
  QString copia;          // the copy's address (the customer's, when mailed to the manufacturer)
  QString assunto;        // prefixoAssunto + firm + " - " + numbers joined by " / "
  QString corpo;          // prefixoCorpo + customers joined by " / "
  QStringList anexos;     // the PDFs written, in list order
  QStringList erros;      // the documents that gave no PDF, and why
};
// Writes each marked document's PDF (in its manufacturer's layout) into the
// e-mail folder and gives the messages that carry them (one, or one per
// customer); the print's hand-off file is removed after each. The firm is
// the USUARIO row of firma. A manufacturer without settings gets its row
// of 70 "0".
QVector<Email> preparaEmails(data::DataModule& dm, const Descritor& d, const QVector<Linha>& lista, int firma);

// The message when nothing is marked.
QString semMarcados();

}  // namespace reports::consulta
