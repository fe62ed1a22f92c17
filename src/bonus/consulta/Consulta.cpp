/*
 * Supplies the settings that make the shared document query a bonus query: document kind, window
 * number, columns and captions. They are filled in on the first call, and later calls return the
 * same object.
 */
#include "bonus/consulta/Consulta.h"

#include "documents/DocumentKind.h"

namespace bonus::consulta {

const reports::consulta::Descritor& descritor() {
  static const reports::consulta::Descritor d = [] {
    reports::consulta::Descritor x;
    // Only the address is kept, so bonusKind() must return an object that lives as long as this
    // static descriptor.
    x.kind = &documents::bonusKind();
    x.numero = 87;
    x.titulo = QStringLiteral("Cons.bonif./ envia por email - 087");
    using reports::consulta::Campo;
    x.colunas = {{Campo::Sel, QStringLiteral("SEL"), 34},
                 {Campo::Numero, QStringLiteral("BONIFIC."), 74},
                 {Campo::Data, QStringLiteral("DATA PEDIDO"), 105},
                 {Campo::Representada, QStringLiteral("REPRESENTADA"), 335},
                 {Campo::Cliente, QStringLiteral("CLIENTE"), 519}};
    x.selDigitavel = true;
    x.verDocumento = QStringLiteral("Ver bonificação");
    x.capa = QStringLiteral("Capa da bonificação ");
    x.naoExiste = QStringLiteral("Bonificação %1 não existe mais.");
    x.semPdf = QStringLiteral("Bonificação %1: %2");
    x.diasIniciais = 20;
    x.enviarEmail = QStringLiteral("Enviar por email para a representada e cliente");
    x.assuntoRepresentada = QStringLiteral("Remessa de Bonificação");
    x.gestoAcima = 16;
    x.gestoAbaixo = 21;
    return x;
  }();
  return d;
}

}  // namespace bonus::consulta
