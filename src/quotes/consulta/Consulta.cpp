/*
 * Gives the kind-neutral document query what it needs to work on quotes. The searches pass the
 * quote kind straight through, while the descriptor holds the columns, titles and messages and is
 * also what the e-mail builder reads. Nothing is kept between calls except that descriptor.
 */
#include "quotes/consulta/Consulta.h"

#include "documents/DocumentKind.h"

namespace quotes::consulta {

// Built on the first call and kept until the program ends, so callers may hold the reference. It
// is shared by every caller, hence const.
const reports::consulta::Descritor& descritor() {
  static const reports::consulta::Descritor d = [] {
    reports::consulta::Descritor x;
    x.kind = &documents::quoteKind();
    x.numero = 6;
    x.titulo = QStringLiteral("Cons.orçamento/envia por email-006");
    using reports::consulta::Campo;
    x.colunas = {{Campo::Sel, QStringLiteral("SEL"), 34},
                 {Campo::Numero, QStringLiteral("ORÇAMENTO"), 90},
                 {Campo::Data, QStringLiteral("Data"), 85},
                 {Campo::Representada, QStringLiteral("REPRESENTADA"), 200},
                 {Campo::Cliente, QStringLiteral("CLIENTE"), 220},
                 {Campo::Condicao, QStringLiteral("CondicaoPagamento"), 130},
                 {Campo::Entrega, QStringLiteral("DataEntrega"), 90},
                 {Campo::DesMul, QStringLiteral("DesMul"), 120}};
    x.verDocumento = QStringLiteral("Ver orçamento");
    x.verdeVirouPedido = true;  // a quote turned into an order
    x.capa = QStringLiteral("Capa do orçamento - TAB");
    x.acessoDireto = QStringLiteral("Acessao o orçamento direto");
    x.dicaGrade = QStringLiteral("PARA ENVIAR O EMAIL VOCÊ DEVE SELECIONAR  O(S) ORÇAMETNOS (S)   (DOIS CLIQUES)");
    x.prefixoAssunto = QStringLiteral("ORC. DE: ");
    x.prefixoCorpo = QStringLiteral("ORÇAMENTO DE:");
    x.naoExiste = QStringLiteral("Orçamento %1 não existe mais.");
    x.semPdf = QStringLiteral("Orçamento %1: %2");
    return x;
  }();
  return d;
}

QVector<Linha> pesquisa(data::DataModule& dm, const Filtro& f) {
  return reports::consulta::pesquisa(dm, documents::quoteKind(), f);
}

QVector<Linha> porNumero(data::DataModule& dm, const QString& texto) {
  return reports::consulta::porNumero(dm, documents::quoteKind(), texto);
}

// The shared builder returns a list of messages and the quote query sends just one, so the first
// is taken; value(0) gives a default Email when the list is empty.
Email preparaEmail(data::DataModule& dm, const QVector<Linha>& lista, int firma) {
  return reports::consulta::preparaEmails(dm, descritor(), lista, firma).value(0);
}

}  // namespace quotes::consulta
