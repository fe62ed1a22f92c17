/*
 * Loads an order's titles and lays them out as a printable list. The report prints the rows handed
 * over in Impressao as they stand; the databases are read again only for the customer, the order,
 * the manufacturer and the logo. It is put together in two halves: data sets are filled first,
 * then bands are added whose memos name those sets and fields in bracketed expressions. A set or
 * field renamed in one half must therefore be renamed in the other.
 */
#include "billing/Cobranca.h"

#include "app/Paineis.h"
#include "data/Session.h"
#include "platform/core/Format.h"
#include "platform/report/Report.h"

namespace billing::cobranca {

using data::Where;

namespace {

// The reference returned is the band's own memo, so callers go on to set its alignment, number
// format or literal flag after the common Arial font is in place.
report::Memo& texto(report::Band& b, const QString& nome, const QRectF& r, const QString& t, double size = 9,
                    bool bold = false) {
  report::Memo& m = b.addMemo(nome, r, t);
  m.font = report::Font::pt(QStringLiteral("Arial"), size, bold);
  return m;
}

}  // namespace

// Only nullopt leaves the invoice out of the filter; a given nf is compared as it stands, even a
// blank one.
QVector<data::Row> titulos(data::DataModule& dm, int pedido, const std::optional<QString>& nf) {
  data::Records trans(dm.trans());
  Where w = Where::eq("NRPEDIDO", pedido);
  if (nf) w.andEq("NF", *nf);
  return trans.list("DEBCLI", w, {QStringLiteral("REPRESENTADA"), QStringLiteral("SEQ")});
}

std::optional<QVariant> valorTitulo(const QString& coluna, const QString& texto) {
  return app::paineis::valorTitulo(coluna, texto);
}

QString textoEnviado(data::DataModule& dm, int pedido, bool* semValor) {
  data::Records main(dm.main());
  const auto c = main.read("PEDCOM", Where::eq("PEDIDO", pedido));
  // True both without a PEDCOM row and with a null VALTOTPED. A stored 0 gives the same 0,00 in
  // the text but leaves semValor false, so the flag, not the text, tells the cases apart.
  if (semValor) *semValor = !c || c->isNull("VALTOTPED");
  return core::formatFloat(QStringLiteral("\"Enviado para a empr: \"###,##0.00"),
                           c ? c->toMoney("VALTOTPED") : core::Money());
}

std::optional<data::Row> clienteDosTitulos(data::DataModule& dm, const Impressao& imp) {
  data::Records main(dm.main());
  // With no titles, or a first title whose CODCLI is 0, the customer comes from the order's CAPPED
  // row instead.
  int codCli = imp.titulos.isEmpty() ? 0 : imp.titulos.first().toInt("CODCLI");
  if (codCli == 0) {
    if (const auto c = main.read("CAPPED", Where::eq("PEDIDO", imp.pedido))) codCli = c->toInt("CODIGOCLIENTE");
  }
  return main.read("CLIENTE", Where::eq("CODIGO", codCli));
}

QString nomePdf(const QString& cliente, const QDateTime& quando) {
  QString n = QStringLiteral("TitCob_") + cliente + QLatin1Char('_') + core::stamp(quando);
  // Runs on the joined name, so blanks inside the customer's name go too: "CASA SUL" starts the
  // file name as TitCob_CASA_SUL_.
  n.replace(QLatin1Char(' '), QLatin1Char('_'));
  return n + QStringLiteral(".pdf");
}

std::unique_ptr<report::Report> relatorio(data::DataModule& dm, const Impressao& imp) {
  data::Records main(dm.main()), trans(dm.trans());
  auto r = std::make_unique<report::Report>(QStringLiteral("Títulos para cobrança"));
  r->page().size = report::Page::a4();
  const auto cli = clienteDosTitulos(dm, imp);
  QString representada;
  // The manufacturer is the order's, not read from the titles; if either row is not found the
  // heading's name stays blank.
  if (const auto c = main.read("CAPPED", Where::eq("PEDIDO", imp.pedido)))
    if (const auto rep = trans.read("REPRES", Where::eq("CODIGO", c->toInt("CODIGOFORNECEDOR"))))
      representada = rep->toText("NOME");
  // The logo belongs to the USUARIO row of the session's CodUS, or to row 1 when no session is
  // installed.
  const int firma = data::Session::installed() ? data::Session::current().CodUS : 1;
  const auto usu = trans.read("USUARIO", Where::eq("CODIGO", firma));

  report::DataSet& qcli = r->addDataSet(QStringLiteral("QCli"));
  if (cli) {
    qcli.setFields(cli->names());
    qcli.addRow(cli->toMap());
  }
  report::DataSet& qusu = r->addDataSet(QStringLiteral("TUsu"));
  qusu.setFields({QStringLiteral("FIGURA")});
  // The row is added even without a USUARIO record, with a null FIGURA, so the picture's field
  // exists in either case.
  qusu.addRow(QVariantList{usu ? QVariant(usu->toBlob("FIGURA")) : QVariant()});
  report::DataSet& qdeb = r->addDataSet(QStringLiteral("QDebCli"));
  qdeb.setFields({QStringLiteral("TITULO"), QStringLiteral("DATAVENCIMENTO"), QStringLiteral("VALOR"),
                  QStringLiteral("NRPEDIDO"), QStringLiteral("NF")});
  // The values go in by position and must keep the order of setFields above. The due date is
  // already text, while VALOR stays a number because the column's display format and the SUM of
  // the summary work on it.
  for (const data::Row& t : imp.titulos)
    qdeb.addRow(QVariantList{t.toText("TITULO"), core::formatDate(t.toDate("DATAVENCIMENTO")),
                             t.toMoney("VALOR").toDouble(), t.toInt("NRPEDIDO"), t.toText("NF")});

  report::Band& c = r->title(48);
  report::Picture& logo = c.addPicture(QStringLiteral("Logo"), {0, 0, 60, 14});
  logo.source = report::Picture::Source::Field;
  logo.text = QStringLiteral("[TUsu.\"FIGURA\"]");
  texto(c, QStringLiteral("NomRep"), {70, 0, 120, 6}, representada, 11, true).align = report::HAlign::Right;
  // Gives the expression that the report resolves from QCli, not the customer's value itself.
  auto f = [](const char* campo) { return QStringLiteral("[QCli.\"%1\"]").arg(QLatin1String(campo)); };
  struct Campo {
    const char* rotulo;
    QString valor;
    double x, y;
  };
  // Each label is 20 wide and its value 75, so a field at x 0 ends at 95, where the right-hand
  // column starts, and that one ends at 190. The last line, at y 41 and 5 high, ends at 46 inside
  // the band's 48.
  const Campo campos[] = {{"Nome: ", f("NOME"), 0, 16},
                          {"Cnpj:", f("CGC"), 0, 21},
                          {"Telefone:", f("TELEFONE"), 95, 21},
                          {"Endereço:", f("RUA") + QStringLiteral(", ") + f("NUMERO"), 0, 26},
                          {"Cidade:", f("CIDADE"), 0, 31},
                          {"Bairro:", f("BAIRRO"), 95, 31},
                          {"Cep:", f("CEP"), 0, 36},
                          {"Faturado:", imp.faturado, 0, 41},
                          {"Prazo:", imp.prazo, 95, 41}};
  int n = 0;
  for (const Campo& k : campos) {
    texto(c, QStringLiteral("Rotulo%1").arg(++n), {k.x, k.y, 20, 5}, QString::fromUtf8(k.rotulo), 9, true);
    report::Memo& v = texto(c, QStringLiteral("Valor%1").arg(n), {k.x + 20, k.y, 75, 5}, k.valor);
    // what was typed prints as it stands
    v.literal = k.valor == imp.faturado || k.valor == imp.prazo;
  }
  report::Band& h = r->pageHeader(7);
  const char* cab[] = {"Título", "Vencimento", "Parcela(s)", "Pedido", "Nota fiscal"};
  // Headings and data columns share these positions; the total in the summary repeats the 75 of
  // the value column by hand, so the two must move together.
  const double xs[] = {0, 40, 75, 115, 145};
  for (int i = 0; i < 5; ++i)
    texto(h, QStringLiteral("Cab%1").arg(i), {xs[i], 1, 35, 5}, QString::fromUtf8(cab[i]), 9, true);
  report::DataBand& d = r->addData(QStringLiteral("MasterData1"), QStringLiteral("QDebCli"), 5.5);
  const char* cols[] = {"TITULO", "DATAVENCIMENTO", "VALOR", "NRPEDIDO", "NF"};
  for (int i = 0; i < 5; ++i) {
    report::Memo& m = texto(d, QStringLiteral("Col%1").arg(i), {xs[i], 0, 35, 5},
                            QStringLiteral("[QDebCli.\"%1\"]").arg(QLatin1String(cols[i])));
    if (i == 2) {
      m.displayFormat = QStringLiteral("##,###,##0.00");
      m.align = report::HAlign::Right;
    }
  }
  report::Band& s = r->summary(20);
  texto(s, QStringLiteral("TotalRotulo"), {40, 1, 35, 5}, QStringLiteral("Total geral:"), 9, true);
  report::Memo& tot = texto(s, QStringLiteral("Total"), {75, 1, 35, 5}, QStringLiteral("[SUM(QDebCli.\"VALOR\")]"), 9, true);
  tot.displayFormat = QStringLiteral("##,###,##0.00");
  tot.align = report::HAlign::Right;
  report::Memo& obs = texto(s, QStringLiteral("Obs"), {0, 8, 190, 10}, imp.observacao);
  // Brackets typed in the observation print as text instead of being taken for an expression, and
  // stretch lets a long one grow past the height of 10.
  obs.literal = true;
  obs.stretch = true;
  return r;
}

}  // namespace billing::cobranca
