/*
 * Turns the items of chosen orders into the rows of a load order, prints them, lists them by
 * period and deletes them. Numbers come from two tables, ORDCAR with the rows and ORDCARNUM with
 * the reservations, and both are looked at for the next one. Generation reserves a number and
 * writes the rows in one transaction. The order text built for each row is also what the printed
 * report sorts and groups by, so a change to its form changes the report. Deletion removes rows
 * and reservation together.
 */
#include "dispatch/OrdemCarga.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "data/Records.h"
#include "platform/core/Format.h"

namespace dispatch {

namespace {

// The item's product: by line, class and sequence, then by factory code
// and line; either only when its factory code is the item's.
std::optional<data::Row> produtoDoItem(data::Records& t, const data::Row& item) {
  // A row found by line, class and sequence with another factory code does not end the search; the
  // second read is still tried. The code is compared after both reads, so either way accepts a
  // product on the same test.
  const QString codigo = item.toText("PRODUTO");
  if (auto p = t.read("PRODUTO", data::Where::eq("COD_LINHA", item.toInt("FORNECEDOR"))
                                     .andEq("COD_CLASSE", item.toInt("CLASSE"))
                                     .andEq("SEQ_USUARIO", item.toInt("SEQUSUARIO")));
      p && p->toText("COD_DA_FABRICA") == codigo)
    return p;
  if (auto p = t.read("PRODUTO",
                      data::Where::eq("COD_DA_FABRICA", codigo).andEq("COD_LINHA", item.toInt("FORNECEDOR")));
      p && p->toText("COD_DA_FABRICA") == codigo)
    return p;
  return std::nullopt;
}

// Rounds to four decimals: 0.33337 becomes 3333.7, then 3334, then 0.3334.
double quatroCasas(double v) { return std::round(v * 10000.0) / 10000.0; }

}  // namespace

// Order 1234 of customer 57, numbered A9 at the manufacturer, gives "1234 - A9 / 57 - " and the
// customer's name. Without a NUMCLI row, or with a blank number there, it is "1234 - 57 - " and
// the name; without a customer row the name is empty. An order with no header gives an empty text.
QString pedidoNomeCliente(data::DataModule& dm, int pedido) {
  data::Records m(dm.main());
  const auto capa = m.read("CAPPED", data::Where::eq("PEDIDO", pedido));
  if (!capa) return QString();
  const int cli = capa->toInt("CODIGOCLIENTE");
  QString parte = QString::number(cli);
  if (const auto n = m.read("NUMCLI", data::Where::eq("CODIGOREPRES", capa->toInt("CODIGOFORNECEDOR"))
                                          .andEq("CODIGOCLIENTE", cli));
      n && !n->toText("CLIENTE").trimmed().isEmpty())
    parte = n->toText("CLIENTE").trimmed() + QStringLiteral(" / ") + parte;
  const auto c = m.read("CLIENTE", data::Where::eq("CODIGO", cli));
  const QString texto = QString::number(pedido) + QStringLiteral(" - ") + parte + QStringLiteral(" - ") +
                        (c ? c->toText("NOME") : QString());
  // The cut at 120 characters falls on the customer's name first. The order number leads the text,
  // so two orders of one customer still give different texts and stay separate groups in the
  // report.
  return texto.left(120);
}

namespace {

// The next number neither written nor reserved.
int proximoLivre(const data::Records& m) {
  // The larger of the two, so a number present in only one of the tables is passed over as well.
  return std::max(m.nextKey("ORDCAR", "ORDCAR"), m.nextKey("ORDCARNUM", "ORDCAR"));
}

}  // namespace

// Only looks: nothing is reserved, so another workstation may take this number before it is used.
int proximaOrdemCarga(data::DataModule& dm) { return proximoLivre(data::Records(dm.main())); }

int reservaOrdemCarga(data::Records& m) {
  int numero = proximoLivre(m);
  // At most twenty tries. The error of the twentieth goes to the caller, and so does, at once, one
  // that is neither a key violation nor a conflict.
  for (int tentativa = 1;; ++tentativa) {
    try {
      m.insert("ORDCARNUM", {{"ORDCAR", numero}});
      return numero;
    } catch (const db::Error& e) {
      // taken by a workstation that committed (key) or is still writing
      // (conflict): never the same number twice, whatever it does next
      if ((!e.isKeyViolation() && e.kind() != db::Error::Kind::Conflict) || tentativa >= 20) throw;
      // Goes up by at least one, because a row another transaction has not committed may not show
      // in the tables. If 41 is refused and proximoLivre still says 41, the next try is 42; if it
      // says 45 by now, the try is 45.
      numero = std::max(numero + 1, proximoLivre(m));
    }
  }
}

int geraOrdemCarga(data::DataModule& dm, const QVector<int>& pedidos, const DadosCarga& dados, const QDate& hoje) {
  if (!dados.entrega.isValid() || !dados.carregamento.isValid()) throw ErroCarga{reports::kDataInvalida};
  // Products are read through dm.trans(), outside the unit of work below, which covers the main
  // database alone.
  data::Records produtos(dm.trans());
  data::Work w(dm, {data::DbKind::Main});
  auto& m = w.on(data::DbKind::Main);
  // the number is reserved before any row goes: rows of different orders
  // under one number never clash by themselves
  int numero = 0;
  // Set once a row is written; it decides at the end between committing and only looking up a
  // number.
  bool algum = false;
  for (int pedido : pedidos) {
    const auto capa = m.read("CAPPED", data::Where::eq("PEDIDO", pedido));
    if (!capa) continue;
    // Made once per order, so all its rows carry the same text and fall into one group of the
    // report.
    const QString pedNomCli = pedidoNomeCliente(dm, pedido);
    for (const auto& item : m.list("IMPPED", data::Where::eq("PEDIDO", pedido), {QStringLiteral("ITEM")})) {
      const auto p = produtoDoItem(produtos, item);
      if (!p) continue;
      const double qtd = item.value("QTDTOTAL").toDouble();
      const double pesUni = quatroCasas(p->value("PESO").toDouble());
      // Taken from the rounded unit weight, so the stored figures agree with each other: 3 pieces
      // of 0.33337 weigh 3 x 0.3334 = 1.0002, not the 1.0001 the unrounded weight would give.
      const double pesTot = quatroCasas(qtd * pesUni);
      data::Values v{{"PEDNOMCLI", pedNomCli},
                     {"ITEM", item.toInt("ITEM")},
                     {"ORDCOM", capa->toText("ORDCOM")},
                     {"DATAENTREGA", dados.entrega},
                     {"DATACARREGAMENTO", dados.carregamento},
                     {"OBS", dados.obs},
                     {"CODPRO", item.toText("PRODUTO")},
                     {"DESPRO", item.toText("DESCRICAO")},
                     {"EMBALAGEM", p->toText("EMBALAGEM1")},
                     {"QTD", qtd},
                     {"VALUNI", item.value("PRECOUNITARIO").toDouble()},
                     {"VALTOT", item.value("PRECOTOTAL").toDouble()},
                     {"PESUNI", pesUni},
                     {"PESTOT", pesTot},
                     {"DATFAT", hoje}};
      // Reserved at the first item that has a product, not at the start, so a run that finds none
      // uses up no number. Zero means not reserved yet; later items, of other orders too, reuse
      // the number.
      if (numero == 0) numero = reservaOrdemCarga(m);
      v.set("ORDCAR", numero);
      m.insert("ORDCAR", v);
      algum = true;
    }
  }
  // Nothing was inserted on this path, not even a reservation. The number returned looks like that
  // of a generated load order, so the result alone does not tell a caller whether rows were
  // written.
  if (!algum) return proximaOrdemCarga(dm);
  // Reservation and rows become final together; an error thrown before this point leaves the
  // commit undone.
  w.commit();
  return numero;
}

QString tituloOrdemCarga(int numero) {
  return QStringLiteral("ORDEM DE CARGA NR.:") + core::formatFloat(QStringLiteral("##,000"), double(numero));
}

std::unique_ptr<report::Report> relatorioOrdemCarga(data::DataModule& dm, int numero, const QString& firma,
                                                    bool comNumero) {
  // the preview's caption is the document's title
  const QString nome = comNumero ? tituloOrdemCarga(numero) : QStringLiteral("ORDEM DE CARGA");
  auto r = std::make_unique<report::Report>(nome);
  r->page().margins = {10, 10, 10, 10};
  auto& ds = r->addDataSet(QStringLiteral("QOrdCar"));
  const QStringList campos{QStringLiteral("PEDNOMCLI"), QStringLiteral("ORDCOM"), QStringLiteral("DATAENTREGA"),
                           QStringLiteral("DATACARREGAMENTO"), QStringLiteral("OBS"), QStringLiteral("CODPRO"),
                           QStringLiteral("DESPRO"), QStringLiteral("EMBALAGEM"), QStringLiteral("QTD"),
                           QStringLiteral("VALUNI"), QStringLiteral("VALTOT"), QStringLiteral("PESUNI"),
                           QStringLiteral("PESTOT")};
  ds.setFields(campos);
  QString obs;
  // The group header is printed when PEDNOMCLI changes, so the rows of an order must come
  // together. The order is that of text, not of numbers: "1000 - " comes before "999 - ".
  for (const auto& l : data::Records(dm.main()).list("ORDCAR", data::Where::eq("ORDCAR", numero),
                                                      {QStringLiteral("PEDNOMCLI"), QStringLiteral("ITEM")})) {
    QVariantList v;
    for (const auto& c : campos) v << (c == QLatin1String("OBS") ? QVariant(l.toText(c)) : l.value(c));
    ds.addRow(v);
    // The last row read wins, which is enough because geraOrdemCarga writes the same observation
    // on every row of a number.
    obs = l.toText("OBS");
  }

  const report::Font titulo = report::Font::pt(QStringLiteral("Arial"), 12, true);
  const report::Font normal = report::Font::pt(QStringLiteral("Arial"), 8);
  const QString dinheiro = QStringLiteral("##,###,##0.00");
  auto memo = [&](report::Band& b, const QString& nome, QRectF ret, const QString& texto, report::Font f,
                  report::HAlign a = report::HAlign::Left, const QString& formato = QString()) -> report::Memo& {
    auto& m = b.addMemo(nome, ret, texto);
    m.font = f;
    m.align = a;
    m.displayFormat = formato;
    return m;
  };
  auto& t = r->title(16);
  // The firm's name, the title and the observation are plain text; literal keeps square brackets
  // in them from being taken as field expressions like those used below.
  memo(t, QStringLiteral("Firma"), {0, 0, 190, 6}, firma, titulo).literal = true;
  memo(t, QStringLiteral("OrdCarRel"), {0, 8, 190, 6}, nome, titulo).literal = true;

  // columns: code, description, packing, then the five figures
  const double x[] = {0, 22, 82, 102, 118, 136, 154, 172};
  // Each width is one less than the step to the next column, which leaves a gap of 1; the last
  // column ends at 172 + 18 = 190, the width of the title.
  const double wd[] = {21, 59, 19, 15, 17, 17, 17, 18};
  const QStringList titulos{QStringLiteral("Produto"),   QStringLiteral("Desc.Produto"), QStringLiteral("Embalagem"),
                            QStringLiteral("Qtd."),      QStringLiteral("Val.Unit."),    QStringLiteral("Val. Tot."),
                            QStringLiteral("Peso Unit."), QStringLiteral("Peso Tot.")};
  auto& cab = r->pageHeader(6);
  for (int i = 0; i < 8; ++i)
    memo(cab, QStringLiteral("Cab%1").arg(i), {x[i], 0, wd[i], 5}, titulos[i], normal,
         i >= 3 ? report::HAlign::Right : report::HAlign::Left);

  auto& d = r->addData(QStringLiteral("MasterData1"), QStringLiteral("QOrdCar"), 5);
  auto& g = d.addGroup(QStringLiteral("[QOrdCar.\"PEDNOMCLI\"]"), 11, 6);
  memo(*g.header, QStringLiteral("PedNomCli"), {0, 0, 190, 5}, QStringLiteral("[QOrdCar.\"PEDNOMCLI\"]"), normal);
  memo(*g.header, QStringLiteral("OrdCom"), {0, 5, 60, 5}, QStringLiteral("ORD.COMP.: [QOrdCar.\"ORDCOM\"]"), normal);
  memo(*g.header, QStringLiteral("Entrega"), {62, 5, 60, 5},
       QStringLiteral("DATA ENTREGA: [QOrdCar.\"DATAENTREGA\"]"), normal);
  memo(*g.header, QStringLiteral("Carregamento"), {124, 5, 66, 5},
       QStringLiteral("DATA CARREGAMENTO.:[QOrdCar.\"DATACARREGAMENTO\"]"), normal);
  // Runs in step with x, wd and titulos: one index picks position, width, heading and field, so a
  // column added or moved has to change in all four, and in the limits 3 and 4 that choose
  // alignment and format.
  const QStringList linha{QStringLiteral("CODPRO"), QStringLiteral("DESPRO"), QStringLiteral("EMBALAGEM"),
                          QStringLiteral("QTD"),    QStringLiteral("VALUNI"), QStringLiteral("VALTOT"),
                          QStringLiteral("PESUNI"), QStringLiteral("PESTOT")};
  for (int i = 0; i < 8; ++i)
    memo(d, QStringLiteral("L%1").arg(linha[i]), {x[i], 0, wd[i], 5}, QStringLiteral("[QOrdCar.\"%1\"]").arg(linha[i]),
         normal, i >= 3 ? report::HAlign::Right : report::HAlign::Left, i >= 4 ? dinheiro : QString())
        .wordWrap = false;

  // the sums of unit prices and weights print beside those of the totals
  auto somas = [&](report::Band& b, const QString& prefixo, double y) {
    // Index 3 is QTD, summed without decimals and only when the number is in the title; the
    // others, from 4 on, take two decimals. The prefix keeps the memo names of group and summary
    // apart, as in GQTD and SQTD.
    for (int i = comNumero ? 3 : 4; i < 8; ++i)
      memo(b, prefixo + linha[i], {x[i], y, wd[i], 5}, QStringLiteral("[SUM(QOrdCar.\"%1\")]").arg(linha[i]), normal,
           report::HAlign::Right, i == 3 ? QStringLiteral("#,###,##0") : QStringLiteral("#,###,##0.00"));
  };
  somas(*g.footer, QStringLiteral("G"), 0);
  auto& s = r->summary(16);
  memo(s, QStringLiteral("Totais"), {0, 1, 40, 5}, QStringLiteral("Totais:"), normal);
  somas(s, QStringLiteral("S"), 1);
  memo(s, QStringLiteral("Obs"), {0, 7, 190, 8}, obs, normal).literal = true;

  auto& rod = r->pageFooter(6);
  memo(rod, QStringLiteral("Impresso"), {0, 0, 80, 5}, QStringLiteral("Impresso em: [Date]"), normal);
  memo(rod, QStringLiteral("Pagina"), {130, 0, 60, 5}, QStringLiteral("Pagina [Page] de [TotalPages#]"), normal,
       report::HAlign::Right);
  return r;
}

QVector<LinhaOrdemCarga> ordensCarga(data::DataModule& dm, const QDate& inicio, const QDate& fim) {
  data::Where w;
  // Both ends count. DATFAT is the day the load order was generated, not its delivery or loading
  // date.
  w.add("DATFAT", data::Where::Op::Ge, inicio).add("DATFAT", data::Where::Op::Le, fim);
  QVector<LinhaOrdemCarga> out;
  for (const auto& l : data::Records(dm.main()).list("ORDCAR", w)) {
    const int n = l.toInt("ORDCAR");
    // Each item has its own row, so a number already in the list is skipped. The read asks for no
    // order, hence the sort afterwards.
    if (std::any_of(out.cbegin(), out.cend(), [n](const auto& o) { return o.ordemCarga == n; })) continue;
    out.push_back({n, l.toDate("DATFAT"), l.toText("PEDNOMCLI")});
  }
  std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.ordemCarga < b.ordemCarga; });
  return out;
}

void eliminaOrdemCarga(data::DataModule& dm, int numero) {
  // the reservation goes with the rows, so the highest number is taken again
  data::Work w(dm, {data::DbKind::Main});
  // A number left in either table would still push proximoLivre past it, so both removals share
  // one commit.
  w.remove("ORDCAR", data::Where::eq("ORDCAR", numero));
  w.remove("ORDCARNUM", data::Where::eq("ORDCAR", numero));
  w.commit();
}

}  // namespace dispatch
