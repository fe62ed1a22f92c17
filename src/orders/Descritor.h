#pragma once
#include <QString>

#include "documents/DocumentKind.h"

// What one document entry window is, beyond its kind's tables and
// calculation (documents::DocumentKind): its number and captions, the texts
// that name the document in its messages, and the parts only some kinds
// have. Orders, quotes, warranty claims and bonus shipments are typed in one
// window (orders::DocumentoForm) given one of these.
namespace orders {

// The messages that name the document ("PEDIDO NÃO FOI CALCULADO"...).
struct Textos {
  QString naoCalculado;      // close, header, preview... refused
  QString gravarCapa;        // items or finalisation page without a header
  QString capaNaoGravada;    // a tab chosen before any header
  QString naoExiste;         // a typed number the header table lacks
  QString usarNumero;        // ... offered for a new document
  QString emUso;             // marked in use by another window
  QString abandona;          // ... abandon it?
  QString cancelado;         // a cancelled document: abort?
  QString erroLeitura;       // the load failed
  QString nadaParaVisualizar;
  QString naoPreparado;      // e-mail refused
  QString primeiro;          // the customer's first document of the manufacturer
  QString calculado;         // "Cálculo" done
};

struct Descritor {
  const documents::DocumentKind* kind = nullptr;
  int janela = 0;
  QString titulo;            // "Inclusão de pedidos - 037"
  QString paginaCapa, paginaItens, paginaFinal;
  QString rotuloCliente;     // "Pedido: "
  QString nomeAcoes;         // the document as the unfinished actions name it ("do pedido")
  Textos textos;

  // The parts only some kinds have.
  bool divisaoNota = false;        // invoice discounts PD/PF (CAPPED.PERNFPF and its share lists)
  bool rateioComissao = false;     // commission split among salespeople
  bool envioFabrica = false;       // "Enviar para a fábrica"
  bool garantiasAbertas = false;   // the manufacturer field warns of the customer's open claims
  bool situacaoEnvio = false;      // the sent-status row (SITPED) made before the first calculation
  bool politicaVendas = false;     // the class discount bands applied by "Cálculo"
  bool politicaCondicao = false;   // the payment condition kept to the value bands
  bool programaPelaPrevisao = false;  // PAREMP 19: scheduled for the forecast date at "Cálculo"
  // Windows the buttons open, by number.
  int janelaItens = 0;       // "ITENS PED."
  int janelaConsulta = 0;    // "Cons.Pedidos"
  int janelaUltimos = 0;     // "Ult. pedidos - F3"
  int janelaEnvio = 0;       // "Enviar para a fábrica"
  int janelaComparativo = 0; // "Comparativo"
  int janelaGarantias = 0;   // the open-claims query
};

const Descritor& descritorPedido();

}  // namespace orders
