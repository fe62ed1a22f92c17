#include "mail/OrcamentoEmail.h"

#include <QFileInfo>

#include "app/WindowRegistry.h"
#include "data/DataModule.h"
#include "data/Records.h"
#include "documents/DocumentKind.h"
#include "mail/Arquivos.h"
#include "platform/ui/Dialogs.h"

namespace mail::orcamento {

namespace {

struct Partes {
  QString numero;
  std::optional<data::Row> cliente, repres;
};

Partes le(data::DataModule& dm, int orcamento) {
  const auto capa =
      data::Records(dm.main()).read(documents::quoteKind().headerTable, data::Where::eq("PEDIDO", orcamento));
  if (!capa) throw db::Error(QStringLiteral("Orçamento %1 não encontrado").arg(orcamento));
  Partes p;
  p.numero = QString::number(orcamento);
  p.cliente = data::Records(dm.main()).read("CLIENTE", data::Where::eq("CODIGO", capa->toInt("CODIGOCLIENTE")));
  p.repres = data::Records(dm.trans()).read("REPRES", data::Where::eq("CODIGO", capa->toInt("CODIGOFORNECEDOR")));
  return p;
}

QString texto(const std::optional<data::Row>& r, const char* coluna) { return r ? r->toText(coluna) : QString(); }

}  // namespace

Email paraCliente(data::DataModule& dm, int orcamento) {
  const Partes p = le(dm, orcamento);
  Email e;
  e.para = texto(p.cliente, "EMAIL").trimmed().toLower();
  // a subject carries no line break: it would end the mail's header
  e.assunto = QStringLiteral(" Orçamento nr: ") + p.numero + QStringLiteral(" de:  ") + texto(p.cliente, "NOME");
  e.corpo = QStringLiteral("\n Orçamento nr: ") + p.numero + QStringLiteral(" de:  ") + texto(p.repres, "NOME");
  return e;
}

Email paraRepresentada(data::DataModule& dm, int orcamento) {
  const Partes p = le(dm, orcamento);
  Email e;
  e.para = texto(p.repres, "EMAIL").trimmed().toLower();
  e.assunto = QStringLiteral("Orçamento");
  e.corpo = QStringLiteral("\n Orçamento nr: ") + p.numero + QStringLiteral(" de:  ") + texto(p.cliente, "NOME");
  return e;
}

bool envia(const Email& e, const QString& caminhoPdf, int codUsu) {
  if (!QFileInfo(caminhoPdf).isFile()) {
    ui::Dialogs::mensagem(QStringLiteral("O PDF DO ORÇAMENTO NÃO FOI GERADO - EMAIL NÃO ENVIADO\n") + caminhoPdf);
    return false;
  }
  QString erro;
  if (!escreveListaAnexos(codUsu, {caminhoPdf}, &erro)) {
    ui::Dialogs::mensagem(erro);
    return false;
  }
  const auto lido = app::WindowRegistry::instance().showModal(
      2,
      {{QStringLiteral("edtTo"), e.para},
       {QStringLiteral("edtSubject"), e.assunto},
       {QStringLiteral("Memo1"), e.corpo},
       {QStringLiteral("RetornaImediato"), 9}},
      {QStringLiteral("Enviado")});
  apagaListaAnexos(codUsu);
  return lido && lido->value(QStringLiteral("Enviado")).toInt() > 0;
}

}  // namespace mail::orcamento
