#include "warranty/consulta/Consulta.h"

#include "documents/DocumentKind.h"
#include "warranty/Descritor.h"

namespace warranty::consulta {

const reports::consulta::Descritor& descritor() {
  static const reports::consulta::Descritor d = [] {
    reports::consulta::Descritor x;
    x.kind = &documents::warrantyKind();
    x.numero = 69;
    x.titulo = QStringLiteral("Cons.garantia/ envia por email - 069");
    x.colunaNumero = QStringLiteral("PEDIDO");
    x.verDocumento = QStringLiteral("Ver garantia");
    x.capa = QStringLiteral("Capa da garantia ");
    x.acessoDireto = QStringLiteral("Acessa a garantia direto");
    x.dicaGrade = QStringLiteral("PARA ENVIAR O EMAIL VOCÊ DEVE SELECIONAR  O(S) PEDIDO(S)   (DOIS CLIQUES)");
    x.naoExiste = QStringLiteral("Garantia %1 não existe mais.");
    x.semPdf = QStringLiteral("Garantia %1: %2");
    // each customer gets its own claims, never another customer's
    x.emailPorCliente = true;
    x.assunto = QStringLiteral("Remessa de Pedidos");
    x.diasIniciais = 20;
    x.esperaComFiltro = true;
    x.tabelaSituacao = descritorGarantia().numeracao.tabelaSituacao;
    return x;
  }();
  return d;
}

}  // namespace warranty::consulta
