/*
 * Composes the e-mail of an order and opens the e-mail window for it. emailDoPedido builds the
 * texts from the order, its customer and its manufacturer, while enviaPedidoEmail passes the
 * window only the order number and the PDF path.
 */
#include "mail/PedidoEmail.h"

#include <QFileInfo>

#include "app/WindowRegistry.h"
#include "data/DataModule.h"
#include "data/Records.h"
#include "platform/ui/Dialogs.h"

namespace mail::pedido {

Email emailDoPedido(data::DataModule& dm, int pedido) {
  const auto capa = data::Records(dm.main()).read("CAPPED", data::Where::eq("PEDIDO", pedido));
  // Without its header the order has no codes to look up, so this throws; a missing customer or
  // manufacturer only leaves gaps in the texts.
  if (!capa) throw db::Error(QStringLiteral("Pedido %1 não encontrado").arg(pedido));
  const auto cliente = data::Records(dm.main()).read("CLIENTE", data::Where::eq("CODIGO", capa->toInt("CODIGOCLIENTE")));
  const auto repres = data::Records(dm.trans()).read("REPRES", data::Where::eq("CODIGO", capa->toInt("CODIGOFORNECEDOR")));
  const QString numero = QString::number(pedido);
  Email e;
  e.para = cliente ? cliente->toText("EMAIL").trimmed().toLower() : QString();
  e.assunto = QStringLiteral("EMPR.: ") + (repres ? repres->toText("NOMEFANTASIA") : QString()) +
              QStringLiteral(" Pedido nr: ") + numero + QStringLiteral(" de:  ") +
              (cliente ? cliente->toText("NOME") : QString());
  e.corpo = QStringLiteral("\n Pedido nr: ") + numero + QStringLiteral(" de:  ") +
            (repres ? repres->toText("NOME") : QString());
  return e;
}

QString semPdf(const QString& caminhoPdf) {
  return QStringLiteral("O PDF DO PEDIDO NÃO FOI GERADO - EMAIL NÃO ENVIADO\n") + caminhoPdf;
}

bool enviaPedidoEmail(int pedido, const QString& caminhoPdf) {
  // Checked before the window opens; isFile also refuses a folder or an empty path.
  if (!QFileInfo(caminhoPdf).isFile()) {
    ui::Dialogs::mensagem(semPdf(caminhoPdf));
    return false;
  }
  const auto lido = app::WindowRegistry::instance().showModal(
      2, {{QStringLiteral("EmailDoPedido"), pedido}, {QStringLiteral("Anexo"), caminhoPdf}},
      {QStringLiteral("Enviado")});
  // True needs both a result from the window and an Enviado above 0; a window that gave no result
  // counts as not sent.
  return lido && lido->value(QStringLiteral("Enviado")).toInt() > 0;
}

}  // namespace mail::pedido
