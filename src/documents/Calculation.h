#pragma once
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "data/DataModule.h"
#include "data/Records.h"
#include "documents/DocumentKind.h"
#include "documents/DocumentTables.h"
#include "documents/XmlCopy.h"
#include "platform/core/Money.h"

// The calculation of a document: for every item the typed unit value less
// its own discount, its cascade of discounts and the cascade over the total,
// plus IPI and ST; the items' prices and the header's totals written back.
// One pipeline for the four kinds; CalcRules (the kind's) says where they
// differ and CalcOptions (the window's boxes and mode) what was asked.
//
// Arithmetic: every value is a four-decimal fixed-point amount; a formula
// is evaluated exactly on its operands and rounded once, halves to even,
// when it becomes such an amount. The value, IPI, ST and pieces totals are
// kept exact until they are stored.
namespace documents {

struct CalcOptions {
  // The final-discount box as the window shows it ("não incida sobre os
  // itens (des.mult/tot)"; for warranty claims "incida sobre os itens").
  bool finalBoxTicked = false;
  bool semIpi = false;  // "sem ipi"
  bool semSt = false;   // "sem sub.tributária"
  // RetItem 0 writes items and header; RetItem 9 computes only.
  bool writeItems = true;
  bool writeHeader = true;
  // REPRES.IPIINCIDE is consulted (where the kind has the switch).
  bool consultManufacturerIpi = true;
  // The price columns disregard PAREMP position 15 '1'.
  bool ignoreSemIpiSt = false;
  // The manufacturer's settings string as the window holds it; read from
  // PAREMP when absent.
  std::optional<QString> parEmp;
  // REPRES.IPIINCIDE is 'S', as a caller that read the manufacturer
  // already knows (the manufacturer then taken to exist); read when absent.
  std::optional<bool> manufacturerNoIpi;
  // The XML copy after a full calculation, with the observation as shown
  // on screen (the stored one when absent).
  bool writeCopy = false;
  std::optional<QString> observacao;

  // The window's state as it stands: the boxes, RetItem (0 full, 9 compute
  // only) and SemMen (0 with messages and copy, 1 silent).
  static CalcOptions fromWindow(const DocumentKind& kind, bool finalBoxTicked, bool semIpi, bool semSt,
                                int retItem, int semMen);
};

// ---------------------------------------------------------------- pure part

struct ItemInput {
  int pedido = 0, fornecedor = 0, classe = 0, seqUsuario = 0;
  QString cor;
  int seq = 0;
  int item = 0;
  QString produto;
  core::Money valorDigitado;
  core::Money qtdTotal;
  std::array<core::Money, 15> sizes{};
  core::Money percDes, ipiPer, subTri;
  bool outlet = false;
  std::vector<core::Money> discounts;  // the item's own cascade, in order
  // The row as stored, to write back the sizes as read and to leave rows
  // the calculation does not change untouched.
  struct Stored {
    std::array<double, 15> sizes{};
    bool sizeNull = false;
    std::optional<double> qtdTotal, precoUnitario, precoTotal;
    std::optional<QString> des;
  } stored;
};

struct DocumentInput {
  core::Money perNfPf;
  bool customerNoTax = false;      // CLIENTE.SITIPI 1
  bool manufacturerNoIpi = false;  // REPRES.IPIINCIDE 'S'
  QString parEmp;
  std::vector<core::Money> finalDiscounts;  // in SEQ order
  std::vector<core::Money> shareDiscounts1, shareDiscounts2;
  std::vector<ItemInput> items;  // in ITEM order
  // Every column of the items and discounts, read once when a copy follows
  // the calculation (CalcOptions::writeCopy).
  std::optional<CopyRows> copy;
};

struct ItemResult {
  core::Money qtdTotal;  // QTDTOTAL written back
  core::Money precoUnitario;
  double precoTotal = 0;  // the exact product, not rounded
  core::Money precoTotalRounded;
  QString des;
};

// A discount refused on an outlet product.
struct Refusal {
  int item = 0;
  QString produto;
  QString message() const;  // " Item: 3 COM DESCONTO INDEVIDO ABC"
};

struct CalcResult {
  core::Money valor;           // VALORPEDIDO
  core::Money valorItens;      // TotPed: before the discounts over the total
  core::Money totalIpi, totalSt, totalDesconto, pecas;
  QString desMul;
  std::vector<ItemResult> items;
  std::vector<Refusal> refusals;
  int refusedCount = 0;
  // "Encontrado(s) N Produtos que não podem ser aplicdo desconto", or empty.
  QString refusalSummary() const;
  // TOTDES over the sum of VALORDIGITADO x QTDTOTAL, in per cent; 0 when
  // there is nothing to divide by.
  core::Money descontoMedio;
  bool itemsWritten = false;
  bool headerWritten = false;
  QStringList copyFiles;
  QString copyError;  // the copy failed after the calculation was stored
};

// The pure calculation. Throws std::overflow_error for a figure beyond
// money, and for a total beyond the limit of money's fields.
CalcResult computeDocument(const CalcRules& rules, const CalcOptions& options, const DocumentInput& in);

// ---------------------------------------------------------------- database

// Reads what the calculation needs of a document. Throws Error for a
// document, manufacturer or customer that does not exist and for an item
// without typed value or quantity.
DocumentInput loadDocument(data::DataModule& dm, const DocumentKind& kind, int pedido, const CalcOptions& options,
                           int manufacturer = 0);

// CalculaTotaisPedido: reads, computes and writes the document in one
// transaction of its database (joining the caller's when one is open): a
// failure leaves the document as it was. Then, when asked, the XML copy.
CalcResult calculaTotaisPedido(data::DataModule& dm, const DocumentKind& kind, int pedido,
                               const CalcOptions& options);

// CalculaTotal: recalculates one stored order without a window. The mode
// is an argument and is not written into the manufacturer's settings:
// incideItens 0 takes the discounts over the total from the order's value
// and rewrites the items; any other value takes them from each item's
// price and leaves the items as stored. The header totals are always
// written; IPIINCIDE and the "sem ipi"/"sem sub.tributária" boxes play no
// part; no copy is written.
CalcResult calculaTotal(data::DataModule& dm, int pedido, int incideItens, int representada);

// The header's columns a calculation writes, as it writes them.
data::Values calculatedHeader(const DocumentKind& kind, const CalcResult& res);

// The calculation's guard: a figure beyond what money holds refuses the
// whole change, naming the figure and the limit where the overflow knows
// them ("Erro no cálculo do pedido 12: total 1.234.567.890,00 fora do limite
// (0 a 999.999.999,99)").
Error valorForaDoLimite(const DocumentKind& kind, int pedido, const std::overflow_error& porque);

// A line about to be stored in a document (in place of its stored row of
// the same ITEM, or added) is refused at the line when the document with
// it could not be calculated within the limit of money: the refusal names
// the figure ("Total do pedido 1.000.000.549,00 fora do limite (0 a
// 999.999.999,99)"); nullopt within the limit. Reads the document as
// stored; writes nothing. Throws Error as loadDocument does.
//
// Most documents are far from the limit: a bound of the total is made
// first from the stored items' summary (the columns of colunasDoLimite(),
// read by the caller with its own summary of the items, or here when
// none is given) and the line's figures, and the document is read and
// calculated only when that bound reaches the limit. leitura: the
// caller's records of the document's database, for the bound's reads
// (within its transaction, its statements kept prepared); lidos: what the
// caller read already in that transaction, not read again.
struct LidosDoLimite {
  std::optional<std::vector<core::Money>> descontosFinais;  // every row of the final discounts' table
  std::optional<double> parteNf;                            // the header's PERNFPF
};
std::optional<QString> recusaPeloLimite(data::DataModule& dm, const DocumentKind& kind, int pedido,
                                        const CalcOptions& options, ItemInput linha,
                                        const data::Records::Summary* itensGuardados = nullptr,
                                        const data::Records* leitura = nullptr,
                                        const LidosDoLimite& lidos = {});
// The same for any change to the document as read (muda makes it). novas,
// when given, holds every figure the change brings (the others zero): the
// bound is tried with them beside the stored ones.
std::optional<QString> recusaPeloLimite(data::DataModule& dm, const DocumentKind& kind, int pedido,
                                        const CalcOptions& options, const std::function<void(DocumentInput&)>& muda,
                                        const ItemInput* novas = nullptr);

// The items' columns the bound needs in a summary of the document's items
// (Records::summary's lists).
struct ColunasDoLimite {
  QStringList somadas, maiores, menores, contadas;
};
const ColunasDoLimite& colunasDoLimite();

// EliminaHistoricoPedido: the order's purchase-history lines (HISCLI).
void eliminaHistoricoPedido(db::Connection& main, int pedido);

}  // namespace documents
