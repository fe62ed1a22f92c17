#pragma once
#include <QHash>
#include <QString>
#include <QVector>
#include <functional>

#include "data/DataModule.h"
#include "data/Records.h"
#include "platform/ui/Dialogs.h"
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
// A correction asked for and what came of it.
struct Correcao {
  bool feito = false;
  QString mensagem;  // why nothing was done; empty when the user said no
};
// Asked Yes / No; tests answer it. Anything but Yes changes nothing.
using Pergunta = std::function<ui::Answer(const QString&)>;

// The corrections that undo billing's own writes, which billing alone knows
// whole (every row a posting or a settlement changed, and what it took from
// the order): billing installs them as the program starts. Without billing
// (a program or test without it) the call says so and changes nothing.
struct Desfazimentos {
  // the reversal of an invoice posting, asking before it undoes payments
  std::function<Correcao(data::DataModule&, int pedido, int rep, const QString& nf, const Pergunta&)> estornaNota;
  // a paid title's settlement undone (its movements and the commission it
  // released) and the title deleted
  std::function<Correcao(data::DataModule&, int representada, int seq)> apagaTituloPago;
};
Desfazimentos& desfazimentos();
inline const QString kSemFaturamento =
    QStringLiteral("O FATURAMENTO NÃO FAZ PARTE DESTE PROGRAMA: NADA FOI ALTERADO.");

// "Del. debito cliente" (083, and "Deleta" of billing's titles panel): asks
// first, naming the title (and that it was paid: its settlement is undone
// with it); No and Esc change nothing. feito false without a question when
// the title no longer exists.
Correcao apagaTitulo(data::DataModule& dm, int representada, int seq, const Pergunta& pergunta);
// "Deleta comissão": asks first, naming the movement and that its commission
// was released to the salesperson; Yes deletes it and takes its commission
// out of what the order paid the salesperson.
Correcao apagaComissao(data::DataModule& dm, int pedido, int seq, const Pergunta& pergunta);

// "E S T O R N A   N O T  A": billing's reversal of the invoice posting
// (Desfazimentos::estornaNota).
Correcao estornaNota(data::DataModule& dm, int pedido, int rep, const QString& nf, const Pergunta& pergunta);

// A value typed in one of the grids, written to its row. The columns the
// grids let the user change, per table; any other is refused (nullopt).
// lido is the column's value as the grid read it: the value is written
// only where it differs from that, never over another workstation's save
// of it since (ChangedMeanwhile, nothing written; Gone when the row was
// deleted: data::Records::saveChanges). Throws db::Error.
std::optional<data::SaveOutcome> gravaCampo(data::DataModule& dm, const QString& tabela, const data::Where& chave,
                                            const QString& coluna, const QVariant& valor, const QVariant& lido);
// What a grid's cell says when its save was refused so: the row named as
// the table holds it (the order, a title, an invoice, a commission).
QString alteradoPorOutro(const QString& tabela);
QString excluidoPorOutro(const QString& tabela);

// "Visualiza nota fiscal do xml": whether the invoice was read from its XML
// file (it has an NFBAICAB header).
bool temNotaXml(data::DataModule& dm, const QString& nf);
inline const QString kNotaNaoSelecionada = QStringLiteral("NOTA NÃO SELECIONADA!!!");
inline const QString kNaoBaixada = QStringLiteral("NÃO FOI BAIXADO PELO NOTA FISCAL XML");

}  // namespace tracking::ciclo
