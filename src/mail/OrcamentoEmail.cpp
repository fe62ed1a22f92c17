/*
 * Composes the e-mails that carry a document's PDF and passes them to the e-mail window. le
 * gathers the number, the customer and the manufacturer, and the paraCliente and paraRepresentada
 * functions arrange them into address, subject and body. Composing only reads the databases; envia
 * is the separate step that opens the window, so a caller can look at the message first.
 */
#include "mail/OrcamentoEmail.h"

#include "data/DataModule.h"
#include "data/Records.h"
#include "documents/DocumentKind.h"
#include "documents/DocumentTables.h"
#include "mail/Arquivos.h"

namespace mail::orcamento {

namespace {

struct Partes {
  QString numero;
  std::optional<data::Row> cliente, repres;
};

// The kind decides both the connection and the header table. Only a missing header throws: a
// customer or manufacturer not found stays nullopt and leaves its texts empty.
Partes le(data::DataModule& dm, const documents::DocumentKind& kind, int orcamento) {
  const auto capa =
      data::Records(documents::documentConnection(dm, kind)).read(kind.headerTable, data::Where::eq("PEDIDO", orcamento));
  if (!capa)
    throw db::Error(QStringLiteral("%1 %2 não encontrad%3")
                        .arg(kind.title)
                        .arg(orcamento)
                        .arg(documents::feminino(kind) ? QLatin1Char('a') : QLatin1Char('o')));
  Partes p;
  p.numero = QString::number(orcamento);
  p.cliente = data::Records(dm.main()).read("CLIENTE", data::Where::eq("CODIGO", capa->toInt("CODIGOCLIENTE")));
  p.repres = data::Records(dm.trans()).read("REPRES", data::Where::eq("CODIGO", capa->toInt("CODIGOFORNECEDOR")));
  return p;
}

QString texto(const std::optional<data::Row>& r, const char* coluna) { return r ? r->toText(coluna) : QString(); }

}  // namespace

Email paraCliente(data::DataModule& dm, const documents::DocumentKind& kind, int numero, const QString& rotulo) {
  const Partes p = le(dm, kind, numero);
  Email e;
  // An empty address is possible here, when the customer is gone or has none; it is not refused at
  // this point.
  e.para = texto(p.cliente, "EMAIL").trimmed().toLower();
  // a subject carries no line break: it would end the mail's header
  e.assunto = rotulo + p.numero + QStringLiteral(" de:  ") + texto(p.cliente, "NOME");
  // The body names the other party: the customer stands in the subject and the manufacturer here.
  e.corpo = QLatin1Char('\n') + rotulo + p.numero + QStringLiteral(" de:  ") + texto(p.repres, "NOME");
  return e;
}

Email paraCliente(data::DataModule& dm, int orcamento) {
  return paraCliente(dm, documents::quoteKind(), orcamento, QStringLiteral(" Orçamento nr: "));
}

Email paraRepresentada(data::DataModule& dm, int orcamento) {
  const Partes p = le(dm, documents::quoteKind(), orcamento);
  Email e;
  e.para = texto(p.repres, "EMAIL").trimmed().toLower();
  e.assunto = QStringLiteral("Orçamento");
  e.corpo = QStringLiteral("\n Orçamento nr: ") + p.numero + QStringLiteral(" de:  ") + texto(p.cliente, "NOME");
  return e;
}

// The names in the list are the window's own fields and must match them. The last text is the
// message for a PDF that is not there.
bool envia(const Email& e, const QString& caminhoPdf, int codUsu) {
  return emailComPdf({{QStringLiteral("edtTo"), e.para},
                      {QStringLiteral("edtSubject"), e.assunto},
                      {QStringLiteral("Memo1"), e.corpo},
                      {QStringLiteral("RetornaImediato"), 9}},
                     caminhoPdf, codUsu, QStringLiteral("O PDF DO ORÇAMENTO NÃO FOI GERADO - EMAIL NÃO ENVIADO"));
}

}  // namespace mail::orcamento
