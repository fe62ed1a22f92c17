/*
 * Compares the prices and quantities of the current document with those of an earlier order.
 * pedidosParaComparar offers the candidates, comparaPrecos pairs the items of the chosen one with
 * the current items, and relatorioComparativo lays the pairs out for printing under the text from
 * tituloComparativo. The pairs travel as plain ParPreco values, so the report needs no database.
 */
#include "dispatch/Comparativo.h"

#include "data/Records.h"

namespace dispatch {

QVector<tracking::LinhaPedido> pedidosParaComparar(data::DataModule& dm, int codCli, int codRep, int pedido,
                                                   const QDate& hoje) {
  tracking::Filtro f;
  // Both dates are set from hoje: for 18/12/2026 the period starts on 18/12/2023. Where the day
  // does not exist in the target month, addMonths takes that month's last day, so 29/02/2024 gives
  // 28/02/2021.
  f.inicio = hoje.addMonths(-36);
  f.fim = hoje;
  f.codCli = codCli;
  f.codRep = codRep;
  QVector<tracking::LinhaPedido> r = tracking::pedidosDoCliente(dm, f);
  // The current order would otherwise be offered for comparison with itself.
  r.removeIf([pedido](const tracking::LinhaPedido& l) { return l.pedido == pedido; });
  return r;
}

QVector<ParPreco> comparaPrecos(data::DataModule& dm, int atual, bool orcamento, int comparado) {
  data::Records m(dm.main());
  const QStringList ordem{QStringLiteral("ITEM")};
  // Only the current side can be a quote; the compared document is read from IMPPED in either
  // case. Both tables are read through the same column names below.
  const QVector<data::Row> meus = m.list(orcamento ? "ORCCOR" : "IMPPED", data::Where::eq("PEDIDO", atual), ordem);
  const QVector<data::Row> outros = m.list("IMPPED", data::Where::eq("PEDIDO", comparado), ordem);
  QVector<ParPreco> out;
  for (const data::Row& a : meus)
    for (const data::Row& b : outros) {
      // Each current item meets each compared item, so a product on two lines here and three there
      // gives six pairs. A product found in only one of the documents gives none.
      if (b.toText("PRODUTO") != a.toText("PRODUTO")) continue;
      ParPreco p;
      // Numbered from 1 in the order the pairs are found: with out still empty the first id is 0 +
      // 1.
      p.id = int(out.size()) + 1;
      p.codPro = a.toText("PRODUTO");
      p.desPro = a.toText("DESCRICAO").left(90);
      p.preBruOri = a.toDouble("VALORDIGITADO");
      p.preLiqOri = a.toDouble("PRECOUNITARIO");
      p.qtdOri = a.toDouble("QTDTOTAL");
      p.preBruCom = b.toDouble("VALORDIGITADO");
      p.preLiqCom = b.toDouble("PRECOUNITARIO");
      p.qtdCom = b.toDouble("QTDTOTAL");
      out << p;
    }
  return out;
}

QString tituloComparativo(int atual, bool orcamento, int comparado) {
  return (orcamento ? QStringLiteral("Orçmento atual: ") : QStringLiteral("Pedido atual: ")) + QString::number(atual) +
         QStringLiteral("    Pedido a comparar: ") + QString::number(comparado);
}

std::unique_ptr<report::Report> relatorioComparativo(const QVector<ParPreco>& pares, const QString& firma,
                                                     const QString& titulo) {
  auto r = std::make_unique<report::Report>(titulo);
  r->page().margins = {10, 10, 10, 10};
  auto& ds = r->addDataSet(QStringLiteral("TPedCom"));
  ds.setFields({QStringLiteral("Id"), QStringLiteral("CodPro"), QStringLiteral("DespRO"), QStringLiteral("QtdProOri"),
                QStringLiteral("QtdProCom"), QStringLiteral("PreBruPedOri"), QStringLiteral("PreBruPedCom"),
                QStringLiteral("PreLiqPedOri"), QStringLiteral("PreLiqPedCom")});
  // The dataset puts the current and compared figures side by side, unlike the member order of
  // ParPreco, so these values must be kept in step with setFields rather than with the struct.
  for (const auto& p : pares)
    ds.addRow(QVariantList{p.id, p.codPro, p.desPro, p.qtdOri, p.qtdCom, p.preBruOri, p.preBruCom, p.preLiqOri,
                           p.preLiqCom});
  const report::Font f = report::Font::pt(QStringLiteral("Arial"), 8);
  const report::Font negrito = report::Font::pt(QStringLiteral("Arial"), 11, true);
  auto& t = r->title(15);
  auto& nome = t.addMemo(QStringLiteral("Firma"), {0, 0, 190, 6}, firma);
  nome.font = negrito;
  nome.literal = true;
  auto& tit = t.addMemo(QStringLiteral("Comparativo"), {0, 7, 190, 6}, titulo);
  tit.font = f;
  tit.literal = true;
  // columns: product, description, the two quantities and the four prices
  const double x[] = {0, 24, 84, 100, 116, 134, 152, 170};
  // Each left edge in x is the previous edge plus its width, for example 24 + 60 = 84, and the
  // last column ends at 170 + 20 = 190, the width of the title memos. Widening one column means
  // shifting those after it.
  const double w[] = {24, 60, 16, 16, 18, 18, 18, 20};
  const QStringList titulos{QStringLiteral("Produto"),        QStringLiteral("Descrição produto"),
                            QStringLiteral("Qtd. Atual"),     QStringLiteral("Qtd. Comp."),
                            QStringLiteral("Pr.bruto atual"), QStringLiteral("Pr.bruto comp."),
                            QStringLiteral("Pr.liquido atual"), QStringLiteral("Pr.liquido comp.")};
  const QStringList campos{QStringLiteral("CodPro"),       QStringLiteral("DespRO"),       QStringLiteral("QtdProOri"),
                           QStringLiteral("QtdProCom"),    QStringLiteral("PreBruPedOri"), QStringLiteral("PreBruPedCom"),
                           QStringLiteral("PreLiqPedOri"), QStringLiteral("PreLiqPedCom")};
  auto& cab = r->pageHeader(9);
  auto& d = r->addData(QStringLiteral("MasterData1"), QStringLiteral("TPedCom"), 5);
  // x, w, titulos and campos are read by the same index, so a new column needs an entry in all
  // four and a new loop limit. campos must also match the dataset's field names, as it forms the
  // bracketed expression.
  for (int i = 0; i < 8; ++i) {
    auto& c = cab.addMemo(QStringLiteral("T%1").arg(i), {x[i], 0, w[i], 8}, titulos[i]);
    c.font = f;
    c.literal = true;
    auto& v = d.addMemo(campos[i], {x[i], 0, w[i], 5}, QStringLiteral("[TPedCom.\"%1\"]").arg(campos[i]));
    v.font = f;
    // Only the description, column 1, may wrap.
    v.wordWrap = i == 1;
    // Columns 2 and 3 are quantities without decimals; 4 to 7 are prices with two. The first two
    // are text and keep the default alignment.
    if (i >= 2) {
      v.align = report::HAlign::Right;
      v.displayFormat = i < 4 ? QStringLiteral("##,###,##0") : QStringLiteral("##,###,##0.00");
    }
  }
  auto& rod = r->pageFooter(6);
  rod.addMemo(QStringLiteral("Impresso"), {0, 0, 80, 5}, QStringLiteral("Impresso em: [Date]")).font = f;
  auto& pag = rod.addMemo(QStringLiteral("Pagina"), {130, 0, 60, 5}, QStringLiteral("Pagina [Page] de [TotalPages#]"));
  pag.font = f;
  pag.align = report::HAlign::Right;
  return r;
}

}  // namespace dispatch
