#include "orders/Descritor.h"

namespace orders {

using docwindow::Descritor;
using docwindow::Textos;

namespace {

Descritor fazPedido() {
  Descritor d;
  d.kind = &documents::orderKind();
  d.janela = 37;
  d.titulo = QStringLiteral("Inclusão de pedidos - 037");
  d.paginaCapa = QStringLiteral("Capa do pedido ");
  d.paginaItens = QStringLiteral("Itens do pedido");
  d.paginaFinal = QStringLiteral("Finaliza pedido");
  d.rotuloCliente = QStringLiteral("Pedido: ");
  d.nomeAcoes = QStringLiteral("do pedido");
  Textos& t = d.textos;
  t.naoCalculado = QStringLiteral("PEDIDO NÃO FOI CALCULADO");
  t.gravarCapa = QStringLiteral("DEVE SER GRAVADO A CAPA DO PEDIDO");
  t.capaNaoGravada = QStringLiteral("CAPA NÃO FOI GRAVADA!!! ");
  t.naoExiste = QStringLiteral("Pedido não existe");
  t.usarNumero = QStringLiteral("Deseja Usar este número para um pedido novo?");
  t.emUso = QStringLiteral("Pedido sendo usado por outro usuáiro    ou    foi abortado indevidamente");
  t.abandona = QStringLiteral("ABANDONA O PEDIDO?");
  t.cancelado = QStringLiteral("Pedido cancelado  - ABORTA?");
  t.erroLeitura = QStringLiteral("Erro ao ler os dados do pedido ");
  t.nadaParaVisualizar = QStringLiteral("NÃO HÁ PEDIDO PARA VISUALIZAR!!!!");
  t.naoPreparado = QStringLiteral("PEDIDO NÃO ESTÁ PREPARADO/FINALIZADO PARA O ENVIO");
  t.primeiro = QStringLiteral("ESTE É O PRIMEIRO PEDIDO DESTE CLIENTE!!!!!");
  t.calculado = QStringLiteral("Cálculo efetuado!!");
  d.janelaItens = 40;
  d.janelaConsulta = 108;
  d.janelaUltimos = 3;
  d.janelaEnvio = 7;
  d.janelaComparativo = 172;
  d.janelaGarantias = 69;
  d.finalizacao.formasPagamento = {QStringLiteral("BOLETO"), QStringLiteral("CHEQUE"), QStringLiteral("DEPÓSITO"),
                       QStringLiteral("DESCONTO EM COMISSÃO"), QStringLiteral("BONIFICADO")};
  return d;
}

}  // namespace

const Descritor& descritorPedido() {
  static const Descritor d = fazPedido();
  return d;
}

namespace {
const bool registrado = docwindow::registraDescritor(descritorPedido());
}

}  // namespace orders
