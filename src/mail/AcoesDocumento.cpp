// The entry windows' "Envia e-mail": the document printed to PDF in the
// layout chosen, then mailed to its customer through the e-mail window.
#include <QDir>
#include <QFile>

#include "app/WindowRegistry.h"
#include "data/DataModule.h"
#include "data/Session.h"
#include "documents/DocumentTables.h"
#include "mail/GarantiaEmail.h"
#include "mail/OrcamentoEmail.h"
#include "mail/PedidoEmail.h"
#include "docwindow/Acoes.h"
#include "docwindow/Descritor.h"
#include "platform/ui/Dialogs.h"
#include "printing/Impressao.h"

namespace mail {
namespace {

// The PDF in the e-mail folder; empty when it could not be written (said).
QString pdf(const documents::DocumentKind& kind, int pedido, int layout) {
  printing::Opcoes o;
  o.layout = layout;
  const printing::Resultado r = printing::imprimeDocumento(kind.kind, pedido, printing::Destino::Pdf, o);
  if (!r.ok) {
    if (!r.erro.isEmpty()) ui::Dialogs::mensagem(r.erro);
    return {};
  }
  return r.pdf;
}

// The quote to its customer, then, when the firm asks for it, to its
// manufacturer: each mail with a PDF of its own; the hand-off file goes.
void enviaOrcamento(const documents::DocumentKind& kind, int orcamento, int layout) {
  const data::Session* s = data::Session::installed() ? &data::Session::current() : nullptr;
  const int codUsu = s ? s->CodUsu : 0;
  auto umEmail = [&](orcamento::Email (*compoe)(data::DataModule&, int)) {
    const QString arquivo = pdf(kind, orcamento, layout);
    QFile::remove(QDir(printing::pastaEmail()).filePath(printing::arquivoPassagem(codUsu)));
    if (arquivo.isEmpty()) return;
    try {
      orcamento::envia(compoe(data::DMTab(), orcamento), arquivo, codUsu);
    } catch (const db::Error& e) {
      ui::Dialogs::mensagem(e.text());
    }
  };
  umEmail(orcamento::paraCliente);
  if (s && documents::settingAt(s->Par, 40) == QLatin1Char('S')) umEmail(orcamento::paraRepresentada);
}

void envia(const documents::DocumentKind& kind, int pedido, int layout) {
  switch (docwindow::descritorDe(kind).correio.email) {
    case docwindow::EnvioEmail::Orcamento:
      enviaOrcamento(kind, pedido, layout);
      return;
    case docwindow::EnvioEmail::Garantia:
      garantia::enviaGarantia(pedido, layout);
      return;
    case docwindow::EnvioEmail::Nenhuma:
      app::avisaIndisponivel(QStringLiteral("envio por e-mail de ") + kind.title);
      return;
    case docwindow::EnvioEmail::Pedido:
      break;
  }
  const QString arquivo = pdf(kind, pedido, layout);
  if (arquivo.isEmpty()) return;
  // the PDF stays in the e-mail folder: the sent-mail log resends it from there
  pedido::enviaPedidoEmail(pedido, arquivo);
}

const bool instalado = [] {
  docwindow::acoes().enviaEmail = envia;
  return true;
}();

}  // namespace
}  // namespace mail
