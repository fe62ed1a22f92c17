// The entry windows' "Envia e-mail": the document printed to PDF in the
// layout chosen, then mailed to its customer through the e-mail window.
#include "app/WindowRegistry.h"
#include "mail/PedidoEmail.h"
#include "orders/Acoes.h"
#include "platform/ui/Dialogs.h"
#include "printing/Impressao.h"

namespace mail {
namespace {

void envia(const documents::DocumentKind& kind, int pedido, int layout) {
  if (kind.kind != documents::Kind::Order) {
    app::avisaIndisponivel(QStringLiteral("envio por e-mail de ") + kind.title);
    return;
  }
  printing::Opcoes o;
  o.layout = layout;
  const printing::Resultado r = printing::imprimeDocumento(kind.kind, pedido, printing::Destino::Pdf, o);
  if (!r.ok) {
    if (!r.erro.isEmpty()) ui::Dialogs::mensagem(r.erro);
    return;
  }
  // the PDF stays in the e-mail folder: the sent-mail log resends it from there
  pedido::enviaPedidoEmail(pedido, r.pdf);
}

const bool instalado = [] {
  orders::acoes().enviaEmail = envia;
  return true;
}();

}  // namespace
}  // namespace mail
