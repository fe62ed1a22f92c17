#pragma once
#include <QHash>
#include <QString>
#include <QVector>

#include "data/DataModule.h"
#include "data/Records.h"
#include "tracking/Leitura.h"

// The cycle of one order after it was placed (window 083): its figures and
// status, its customer titles (DEBCLI), the invoices posted against it
// (NFPED) and its salesperson commission movements (COMVEN), and the
// corrections the window makes to them.
namespace tracking::ciclo {

// Each list read by position (its columns found once by the reader): the
// order's row of CAPPED (every column), and of its titles, invoices and
// commission movements the columns window 083 shows and their keys.
struct Ciclo {
  int pedido = 0;
  bool existe = false;
  Lista capa;                  // CAPPED, one row when the order exists
  QString nomeRepresentada, nomeCliente, nomeVendedor, nomeTransportadora;
  bool casaDecimal = false;    // REPRES.CASADECIMAL 1: whole quantities
  int lancado = 0;             // CAPPED.LANCADO
  Lista titulos;               // DEBCLI, ordered by NF, DATAVENCIMENTO, TITULO
  Lista notas;                 // NFPED of the order
  Lista comissoes;             // COMVEN of the order, by SEQ
  QHash<int, QString> transportadoras;  // the names of the invoices' carriers
  double qtdFaturada = 0;      // sum of the invoices' QTDFAT
  double saldoQtd = 0;         // CAPPED.QTDTOTAL minus it
  bool fechado() const { return lancado == 2; }
};
// Throws db::Error; an order that does not exist gives an empty capa.
Ciclo le(data::DataModule& dm, int pedido);

// "Tot.qtd.fat.: " and "Saldo  qtd.: " with their numbers.
QString textoQtdFaturada(const Ciclo& c);
QString textoSaldoQtd(const Ciclo& c);
// A carrier's name ("" when none or 0).
QString nomeTransportadora(data::DataModule& dm, int codigo);

// The open/closed switch: LANCADO 1 becomes 2, anything else 1. Returns
// the value stored.
int alternaSituacao(data::DataModule& dm, int pedido);

// "Abre mais um titulo": an empty title of the order's manufacturer, its
// SEQ after the manufacturer's last one and that one's due date (1 and
// 01/01/1900 without any), under the invoice number given (billing's
// titles panel gives the invoice being posted). Returns the SEQ.
int incluiTitulo(data::DataModule& dm, int pedido, const QString& nf = QStringLiteral(" "));
// "Del. debito cliente" and "Deleta comissão": false when there was no row.
bool apagaTitulo(data::DataModule& dm, int representada, int seq);
bool apagaComissao(data::DataModule& dm, int pedido, int seq);

// "E S T O R N A   N O T  A", also billing's reversal: the invoice's
// titles, its commission movements (one per salesperson of a split order),
// the invoice and its electronic-invoice header and items go; the
// order's delivered value and commission balance go down by the invoice's
// value and typed commission, what it paid the salesperson by the deleted
// movements' commission and the salesperson's commission by the invoice's
// share of it (none below 0); its balance is its value minus
// what is still delivered, its commission value 0 and it is open again.
// All of it or nothing, over both databases. Throws db::Error; false when
// the invoice does not exist.
bool estornaNota(data::DataModule& dm, int pedido, int rep, const QString& nf);

// A value typed in one of the grids, written to its row. The columns the
// grids let the user change, per table; any other is refused (false).
bool gravaCampo(data::DataModule& dm, const QString& tabela, const data::Where& chave, const QString& coluna,
                const QVariant& valor);

// "Visualiza nota fiscal do xml": whether the invoice was read from its XML
// file (it has an NFBAICAB header).
bool temNotaXml(data::DataModule& dm, const QString& nf);
inline const QString kNotaNaoSelecionada = QStringLiteral("NOTA NÃO SELECIONADA!!!");
inline const QString kNaoBaixada = QStringLiteral("NÃO FOI BAIXADO PELO NOTA FISCAL XML");

}  // namespace tracking::ciclo
