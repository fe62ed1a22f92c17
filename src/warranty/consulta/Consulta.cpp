/*
 * Describes the warranty claim query, window 69, for the shared query code: its columns, captions,
 * messages and e-mail behaviour. The description is plain data, built once and handed out by
 * reference.
 */
#include "warranty/consulta/Consulta.h"

#include "documents/DocumentKind.h"
#include "warranty/Descritor.h"

namespace warranty::consulta {

const reports::consulta::Descritor& descritor() {
  // Built by the lambda on the first call and kept until the program ends, so callers may hold the
  // reference.
  static const reports::consulta::Descritor d = [] {
    reports::consulta::Descritor x;
    x.kind = &documents::warrantyKind();
    x.numero = 69;
    x.titulo = QStringLiteral("Cons.garantia/ envia por email - 069");
    using reports::consulta::Campo;
    x.colunas = {{Campo::Sel, QStringLiteral("SEL"), 34},
                 {Campo::Numero, QStringLiteral("PEDIDO"), 80},
                 {Campo::PedidoVendedor, QStringLiteral("Ped.Vend."), 80},
                 {Campo::Data, QStringLiteral("DATA PEDIDO"), 95},
                 {Campo::Cliente, QStringLiteral("CLIENTE"), 240},
                 {Campo::Representada, QStringLiteral("REPRESENTADA"), 200},
                 {Campo::Entrega, QStringLiteral("DATA ENTREGA"), 100},
                 {Campo::DesMul, QStringLiteral("DESCONTO MULT."), 120},
                 {Campo::Condicao, QStringLiteral("CONDIÇÃO DE PAGAMENTO"), 170}};
    x.selVermelho = true;
    x.verDocumento = QStringLiteral("Ver garantia");
    x.capa = QStringLiteral("Capa da garantia ");
    x.acessoDireto = QStringLiteral("Acessa a garantia direto");
    x.dicaGrade = QStringLiteral("PARA ENVIAR O EMAIL VOCÊ DEVE SELECIONAR  O(S) PEDIDO(S)   (DOIS CLIQUES)");
    // Translations or rewordings have to keep the %1 and %2 placeholders.
    x.naoExiste = QStringLiteral("Garantia %1 não existe mais.");
    x.semPdf = QStringLiteral("Garantia %1: %2");
    // each customer gets its own claims, never another customer's
    x.emailPorCliente = true;
    x.assunto = QStringLiteral("Remessa de Pedidos");
    x.diasIniciais = 20;
    x.esperaComFiltro = true;
    // Taken from the entry window's descriptor, so that both windows name the same situation
    // table. descritorGarantia builds its descriptor on demand, so this works whichever is asked
    // for first.
    x.tabelaSituacao = descritorGarantia().numeracao.tabelaSituacao;
    return x;
  }();
  return d;
}

}  // namespace warranty::consulta
