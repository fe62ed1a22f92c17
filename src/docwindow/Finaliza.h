#pragma once
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "data/DataModule.h"
#include "data/Records.h"
#include "documents/Calculation.h"
#include "docwindow/Descritor.h"
#include "platform/core/Money.h"

// The finalisation page of a document and its calculation ("Cálculo"):
// the fields that write their header column as they are left, the payment
// conditions the sales policy allows, the class discount bands, and the
// calculation with its checks. Widget-free.
namespace docwindow {

// The finalisation page's fields and the header column each one writes.
enum class CampoFinal {
  Observacao,        // OBSERVACAO
  Transportadora,    // CODIGOTRANSPORTADORA
  Frete,             // FRETE
  Redespacho,        // REDESPACHE
  Previsao,          // DATAENTREGA
  ComissaoPedido,    // PERCOMREP
  ComissaoVendedor,  // PERCOMVEN
  FormaPagamento,    // FORMAPAGAMENTO
  Condicao,          // CONDICAOPAGAMENTO
  PercentualNota,    // PERNFPF
};
// Writes one field into the document's header (committed at once), as a
// save of the header whose row as read is carregada's
// (data::Records::saveChanges): a value left as read is not written, one
// another workstation changed meanwhile is refused (ChangedMeanwhile,
// nothing written); once written it is the column's value as read. Without
// carregada the value is written as it stands. escrito: whether it was.
// Throws documents::Error.
data::SaveOutcome gravaCampoFinal(data::DataModule& dm, const documents::DocumentKind& kind, int pedido,
                                  CampoFinal campo, const QVariant& valor, data::AsLoaded* carregada = nullptr,
                                  bool* escrito = nullptr);
// The carrier the header holds.
int transportadoraGravada(data::DataModule& dm, const documents::DocumentKind& kind, int pedido);

// The payment conditions of the final page's list: with the manufacturer's
// value bands (POLVENCONPAG), those whose band holds the document's value
// as last calculated, and the condition typed must be one of them;
// without bands, every condition of the manufacturer, and any text passes.
struct CondicoesPermitidas {
  bool temPolitica = false;
  QStringList condicoes;
  bool aceita(const QString& condicao) const;
};
CondicoesPermitidas condicoesPermitidas(data::DataModule& dm, const documents::DocumentKind& kind, int pedido,
                                        int fornecedor);

// SomaValorBrutoPedido: the sum of VALORDIGITADO x QTDTOTAL of the items.
core::Money valorBruto(db::Connection& doc, const documents::DocumentKind& kind, int pedido);
// AplicaPoliticaVendas: every class of the document's items but class 0
// loses its items' own discount (PERCDES) and takes the PER of its first
// band (by ID) of the manufacturer's discount policy (POLVEN) that holds
// the gross value of the whole document. Runs in the caller's transaction
// on doc when one is open. Returns the classes that got a discount.
int aplicaPoliticaVendas(db::Connection& doc, db::Connection& trans, const documents::DocumentKind& kind, int pedido,
                         int fornecedor);

// What "Cálculo" is given of the window.
struct PedidoCalculo {
  int pedido = 0;
  int fornecedor = 0;
  QString condicaoCapa;    // the header's payment condition
  QString condicaoFinal;   // the final page's
  QString transportadora;  // the final page's carrier code as typed
  bool politicaDesligada = false;  // "Não incide a política de vendas em valores"
  documents::CalcOptions opcoes;   // the adjust boxes; the copy is written here
  QString previsaoData;            // the date forecast (scheduling with PAREMP 19)
};

enum class RecusaCalculo {
  Nenhuma,
  CondicaoForaDaPolitica,  // "CONDIÇÃO DE PAGAMENTO NÃO ESTÁ DE ACORDO COM A POLITICA DE VENDAS"
  CondicaoVazia,           // PAREMP 3: "CONDIÇÃO DE PAGAMENTO NÃO FOI PREENCHIDA "
  TransportadoraVazia,     // PAREMP 4: "CÓDIGO TRANSPORTADORA NÃO FOI PREENCHIDA  "
};
QString mensagemRecusa(RecusaCalculo r);

struct Calculo {
  RecusaCalculo recusa = RecusaCalculo::Nenhuma;
  bool temItens = false;
  int classesComPolitica = 0;
  bool programado = false;
  documents::CalcResult resultado;
  QString erroCopia;       // the XML copy failed after the calculation was stored
};
// "Cálculo": the checks of the manufacturer's settings and the payment
// condition policy; then, in one transaction, the purchase history of the
// document dropped, the class discount bands applied (over a first silent
// calculation) and the document calculated; then the XML copy and, with
// PAREMP 19, the scheduling for the forecast date. A refusal writes
// nothing. Throws documents::Error (nothing written).
Calculo calculaDocumento(data::DataModule& dm, const Descritor& d, const PedidoCalculo& p);

}  // namespace docwindow
