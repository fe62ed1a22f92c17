/*
 * Builds the printable list of marked orders and, for mailing, turns it into a PDF plus the parts
 * of a message. borderoParaEmail drives the rest: it looks up the manufacturer, creates the folder
 * if needed, has bordero build the report, exports it under the name from nomeBordero and returns
 * recipient, subject, body and attachment. Sending is left to the caller. bordero itself works
 * only on the rows it is given and reads no database.
 */
#include "dispatch/Bordero.h"

#include <QDir>
#include <algorithm>

#include "data/Records.h"
#include "printing/Impressao.h"

namespace dispatch {

// The stamp stops at seconds, so two calls within the same second give the same name. The day
// comes first, so the names do not sort by date.
QString nomeBordero(const QDateTime& quando) {
  return QStringLiteral("BOREDERO_") + quando.toString(QStringLiteral("ddMMyyyyHHmmss"));
}

std::unique_ptr<report::Report> bordero(QVector<tracking::LinhaPedido> linhas, const QString& representada) {
  // linhas is a copy, so the caller's rows keep their order. The sort is stable: orders of the
  // same date stay in the order they were passed in.
  std::stable_sort(linhas.begin(), linhas.end(),
                   [](const auto& a, const auto& b) { return a.dataPedido < b.dataPedido; });
  auto r = std::make_unique<report::Report>(QStringLiteral("FRBordero"));
  r->page().margins = {10, 10, 10, 10};
  auto& ds = r->addDataSet(QStringLiteral("TCapPed"));
  ds.setFields({QStringLiteral("PEDIDO"), QStringLiteral("DataPedido"), QStringLiteral("CLIENTE"), QStringLiteral("Qtd"),
                QStringLiteral("ValorPedido")});
  // The values must follow the order given to setFields, since the memos below find them by those
  // field names.
  for (const auto& l : linhas) ds.addRow(QVariantList{l.pedido, l.dataPedido, l.cliente, l.qtdTot, l.valorPedido.toDouble()});

  const report::Font titulo = report::Font::pt(QStringLiteral("Arial"), 12, true);
  const report::Font normal = report::Font::pt(QStringLiteral("Arial"), 9);
  auto memo = [&](report::Band& b, const char* nome, QRectF ret, const QString& texto, report::Font f,
                  report::HAlign a = report::HAlign::Left, const QString& formato = QString()) -> report::Memo& {
    auto& m = b.addMemo(QLatin1String(nome), ret, texto);
    m.font = f;
    m.align = a;
    m.displayFormat = formato;
    return m;
  };
  auto& t = r->title(16);
  memo(t, "Titulo", {0, 0, 140, 7}, QStringLiteral("RELAÇÃO DE PEDIDOS ENVIADOS"), titulo).literal = true;
  memo(t, "Representada", {0, 8, 140, 6}, representada, normal).literal = true;
  memo(t, "Data", {140, 0, 50, 6}, QStringLiteral("Data: [Date]"), normal, report::HAlign::Right);

  auto& cab = r->pageHeader(7);
  // Header, data and summary bands repeat the same left edges and widths so that titles, values
  // and sums line up: the value column starts at 158 and is 32 wide, ending at 190 like both
  // lines. A column has to be moved in all of them.
  memo(cab, "CPedido", {0, 0, 20, 5}, QStringLiteral("Pedido"), normal);
  memo(cab, "CData", {22, 0, 22, 5}, QStringLiteral("Data"), normal);
  memo(cab, "CCliente", {46, 0, 90, 5}, QStringLiteral("Cliente"), normal);
  memo(cab, "CQtd", {136, 0, 20, 5}, QStringLiteral("QTD."), normal, report::HAlign::Right);
  memo(cab, "CValor", {158, 0, 32, 5}, QStringLiteral("Valor"), normal, report::HAlign::Right);
  cab.addLine(QStringLiteral("Linha1"), {0, 6, 190, 0});

  auto& d = r->addData(QStringLiteral("MasterData1"), QStringLiteral("TCapPed"), 5);
  memo(d, "Pedido", {0, 0, 20, 5}, QStringLiteral("[TCapPed.\"PEDIDO\"]"), normal);
  memo(d, "DataPedido", {22, 0, 22, 5}, QStringLiteral("[TCapPed.\"DataPedido\"]"), normal);
  memo(d, "Cliente", {46, 0, 90, 5}, QStringLiteral("[TCapPed.\"CLIENTE\"]"), normal).wordWrap = false;
  memo(d, "Qtd", {136, 0, 20, 5}, QStringLiteral("[TCapPed.\"Qtd\"]"), normal, report::HAlign::Right,
       QStringLiteral("##,###,##0"));
  memo(d, "Valor", {158, 0, 32, 5}, QStringLiteral("[TCapPed.\"ValorPedido\"]"), normal, report::HAlign::Right,
       QStringLiteral("##,###,##0.00"));

  auto& s = r->summary(8);
  s.addLine(QStringLiteral("Linha2"), {0, 1, 190, 0});
  memo(s, "SomaQtd", {136, 2, 20, 5}, QStringLiteral("[SUM(TCapPed.\"Qtd\")]"), normal, report::HAlign::Right,
       QStringLiteral("##,###,##0"));
  memo(s, "SomaValor", {158, 2, 32, 5}, QStringLiteral("[SUM(TCapPed.\"ValorPedido\")]"), normal,
       report::HAlign::Right, QStringLiteral("##,###,##0.00"));

  auto& rod = r->pageFooter(6);
  memo(rod, "Impresso", {0, 0, 80, 5}, QStringLiteral("Impresso em: [Date]"), normal);
  memo(rod, "Pagina", {130, 0, 60, 5}, QStringLiteral("Pagina [Page] de [TotalPages#]"), normal, report::HAlign::Right);
  return r;
}

QString nomeDaFirma(data::DataModule& dm, const data::Session& s) {
  const auto firma = data::Records(dm.trans()).read("USUARIO", data::Where::eq("CODIGO", s.CodUS));
  return firma ? firma->toText("NOME") : QString();
}

EmailBordero borderoParaEmail(data::DataModule& dm, const data::Session& s, const QVector<tracking::LinhaPedido>& linhas,
                              int representada, const QDateTime& quando) {
  data::Records t(dm.trans());
  const auto rep = t.read("REPRES", data::Where::eq("CODIGO", representada));
  const QString pasta = printing::pastaEmail();
  // mkpath also succeeds when the folder is already there, so this throws only when it could not
  // be made.
  if (!QDir().mkpath(pasta)) throw ErroBordero{QStringLiteral("Não Pude Criar o diretório ") + pasta};
  const QString arquivo = QDir(pasta).filePath(nomeBordero(quando) + QStringLiteral(".pdf"));
  auto r = bordero(linhas, rep ? rep->toText("NOME") : QString());
  QString erro;
  if (!r->exportPdf(arquivo, &erro)) throw ErroBordero{erro};
  // A manufacturer that is not found does not stop the export: the report carries an empty name
  // and the recipient comes back empty, as it does for a blank EMAIL.
  return {rep ? rep->toText("EMAIL").trimmed() : QString(),
          QStringLiteral("BORDERÔ de ") + nomeDaFirma(dm, s),
          QStringLiteral("RELAÇÃO DE PEDIDOS"),
          {arquivo}};
}

}  // namespace dispatch
