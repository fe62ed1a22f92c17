// The detailed situation with quantities (116): what was ordered, by the
// items that pass the collection and class filters, beside every invoice
// of the order; the totals over the listed orders; the print read back.
#include <QHeaderView>
#include <QTableView>

#include "reports/Pedidos.h"
#include "reports/pedidos/RepIteDet116.h"
#include "reports/pedidos/SituacaoDetalhada.h"

using namespace reports;

namespace {

class Detalhada : public testpedidos::Pedidos {
 protected:
  void SetUp() override {
    Pedidos::SetUp();
    representada(1, QStringLiteral("ACME LTDA"), QStringLiteral("ACME"));
    cliente(10, QStringLiteral("BRUNA MODAS"), QStringLiteral("b@x.com"));
    cliente(11, QStringLiteral("ALFA CALÇADOS"), QStringLiteral("a@x.com"));
    exec(main(), QStringLiteral("update CLIENTE set CODGRU = case CODIGO when 10 then 7 else null end, "
                                "CODIGOREGIAO = case CODIGO when 11 then 2 else null end"));
    const QDate m(2024, 3, 1);
    pedido({1, 10, 1, m.addDays(1), 0, 55, 6});
    pedido({2, 11, 1, m.addDays(2), 0, 40, 4});
    pedido({3, 10, 1, m.addDays(3), 0, 10, 1, {}, {}, 3});  // status 3
    pedido({4, 10, 1, m.addDays(4), 0, 10, 1});
    pedido({5, 10, 1, m.addDays(5), 0, 4, 0});
    exec(main(), QStringLiteral("update CAPPED set CANCELADO = null where PEDIDO = 4"));
    item(1, 1, QStringLiteral("P1"), 2, 20);
    item(1, 2, QStringLiteral("P2"), 3, 30);
    item(1, 3, QStringLiteral("PX"), 1, 5);  // not in the catalogue
    item(2, 1, QStringLiteral("P2"), 4, 40);
    item(3, 1, QStringLiteral("P1"), 1, 10);
    item(4, 1, QStringLiteral("P1"), 1, 10);
    item(5, 1, QStringLiteral("P1"), 0.4, 4);
    produto(3, QStringLiteral("P1"), QStringLiteral("VERAO"));
    produto(4, QStringLiteral("P2"), QStringLiteral("INVERNO"));
    exec(trans(), QStringLiteral("insert into LINHA (CODIGO, REPRESENTADA, DESCRICAO) values (9, 1, 'VERAO')"));
    nota(QStringLiteral("NF1"), 1, QDate(2024, 3, 10), 25);
    nota(QStringLiteral("NF2"), 1, QDate(2024, 3, 11), 10);
    nota(QStringLiteral("NF3"), 1, QDate(2024, 3, 12), 20);
    exec(trans(), QStringLiteral("update NFPED set QTDFAT = case NF when 'NF1' then 2 when 'NF2' then 1 else 3 end"));
  }
  void item(int pedido, int n, const QString& produto, double qtd, double total) {
    db::Query q(main(), QStringLiteral("insert into IMPPED (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, "
                                       "PRODUTO, QTDTOTAL, PRECOTOTAL) values (:P, 1, 0, 1, '', :N, :N, :PR, :Q, :T)"));
    q.bind(QStringLiteral("P"), pedido).bind(QStringLiteral("N"), n).bind(QStringLiteral("PR"), produto);
    q.bind(QStringLiteral("Q"), qtd).bind(QStringLiteral("T"), total).exec();
  }
  void produto(int classe, const QString& codigo, const QString& colecao) {
    db::Query q(trans(), QStringLiteral("insert into PRODUTO (COD_LINHA, COD_CLASSE, SEQ_USUARIO, COD_DA_FABRICA, LINHA) "
                                        "values (1, :K, :S, :C, :L)"));
    q.bind(QStringLiteral("K"), classe).bind(QStringLiteral("S"), classe).bind(QStringLiteral("C"), codigo);
    q.bind(QStringLiteral("L"), colecao).exec();
  }
  QString resumo(const Filtros& f) {
    Contexto c = contexto();
    const auto s = pedidos::situacaoDetalhada(c, f, false);
    QStringList out;
    for (const auto& p : s.pedidos) out << QStringLiteral("%1:%2/%3/%4").arg(p.pedido).arg(p.qtd).arg(dinheiro(p.valor)).arg(p.notas.size());
    return out.join(QLatin1Char(' ')) + QStringLiteral(" | %1 %2 %3 %4").arg(s.qtdPedida).arg(dinheiro(s.valorPedido))
                                            .arg(s.qtdFaturada).arg(dinheiro(s.valorFaturado));
  }
};

// The filters as a table: none; a class or a collection keeps some items
// in the ordered figures, never the invoices, and drops orders left at 0; a
// product missing from the catalogue passes neither; group and region.
TEST_F(Detalhada, FiltersAndTotals) {
  struct Caso {
    const char* nome;
    std::function<void(Filtros&)> muda;
    QString esperado;
  };
  const Caso casos[] = {
      {"sem filtro", [](Filtros&) {}, QStringLiteral("1:6/55,00/3 2:4/40,00/0 | 10 95,00 6 55,00")},
      {"classe", [](Filtros& f) { f.classes = {3}; }, QStringLiteral("1:2/20,00/3 | 2 20,00 6 55,00")},
      {"classe sem pedido", [](Filtros& f) { f.classes = {8}; }, QStringLiteral(" | 0 0,00 0 0,00")},
      {"coleção", [](Filtros& f) { f.codCol = 9; f.codRep = 1; }, QStringLiteral("1:2/20,00/3 | 2 20,00 6 55,00")},
      {"grupo", [](Filtros& f) { f.codGru = 7; }, QStringLiteral("1:6/55,00/3 | 6 55,00 6 55,00")},
      {"região", [](Filtros& f) { f.codReg = 2; }, QStringLiteral("2:4/40,00/0 | 4 40,00 0 0,00")},
  };
  for (const Caso& c : casos) {
    Filtros f = marco();
    c.muda(f);
    EXPECT_EQ(resumo(f), c.esperado) << c.nome;
  }
}

// The print: the order once in its group header, its three invoices under
// it with their sums, an order without invoice with a 0 line, the totals.
TEST_F(Detalhada, PrintGroupsTheInvoicesUnderTheOrder) {
  TRepForDet116 w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  w.show();
  for (const char* nome : {"PorFanCli", "Executa2", "SpeedButton9", "FCol", "SpeedButton12", "SpeedButton14", "FCla",
                           "SpeedButton15", "SpeedButton18", "FGruCli", "SpeedButton19", "SpeedButton20", "FReg",
                           "SpeedButton21"})
    EXPECT_NE(w.findChild<QWidget*>(QString::fromLatin1(nome)), nullptr) << nome;
  const QString texto = previaDe(w, w.Botoes.value(QStringLiteral("Executa2")));
  EXPECT_TRUE(texto.contains(QStringLiteral("Situação detalhada dos pedidos com qtd. de peças"))) << texto.toStdString();
  EXPECT_EQ(texto.count(QStringLiteral("BRUNA MODAS")), 1) << texto.toStdString();
  const qsizetype nf1 = texto.indexOf(QStringLiteral("NF1"));
  EXPECT_LT(texto.indexOf(QStringLiteral("BRUNA MODAS")), nf1);
  EXPECT_LT(nf1, texto.indexOf(QStringLiteral("NF3")));
  EXPECT_LT(texto.indexOf(QStringLiteral("NF3")), texto.indexOf(QStringLiteral("ALFA CALÇADOS")));
  EXPECT_TRUE(texto.contains(QStringLiteral("Tot.Pedido: 95,00   10"))) << texto.toStdString();
  EXPECT_TRUE(texto.contains(QStringLiteral("Tot.Faturado: 55,00   6")));
}

// An order of a customer whose name has 75 characters, at the limits of
// value and quantity: the name gives way on paper, the order's value and
// quantity print whole at the end of its line, within the page.
TEST_F(Detalhada, ALongNameIsCutBeforeTheOrdersValueAndQuantity) {
  const QString nome = QStringLiteral("DISTRIBUIDORA DE CALÇADOS E CONFECÇÕES DO NORTE E NORDESTE BRASILEIRO LTDA.");
  ASSERT_EQ(nome.size(), 75);
  cliente(12, nome, QStringLiteral("n@x.com"));
  pedido({6, 12, 1, QDate(2024, 3, 20), 0, 999999999.99, 99999});
  item(6, 1, QStringLiteral("P1"), 99999, 999999999.99);
  TRepForDet116 w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  w.show();
  QString linha;
  double direita = 0, largura = 0;
  dlg.onModal = [&](QDialog* dl) {
    auto* p = qobject_cast<ui::ReportPreview*>(dl);
    if (!p) return 0;
    largura = p->document().page(0).size.width();
    for (int i = 0; i < p->document().pageCount(); ++i)
      for (const QString& l : p->document().pageText(i).split(QLatin1Char('\n')))
        if (l.contains(QStringLiteral("DISTRIBUIDORA"))) linha = l;
    for (const report::Item& it : p->document().page(0).items)
      if (it.type == report::Item::Type::Text) direita = std::max(direita, it.rect.right());
    return 0;
  };
  w.DatPedIni->setDate(QDate(2024, 3, 1));
  w.DatPedFin->setDate(QDate(2024, 3, 31));
  QSignalSpy fim(&w, &JanelaRelatorio::terminou);
  w.Botoes.value(QStringLiteral("Executa2"))->click();
  ASSERT_TRUE(fim.wait(60000));
  EXPECT_TRUE(linha.startsWith(QStringLiteral("20/03/2024   6   DISTRIBUIDORA DE CALÇADOS"))) << linha.toStdString();
  EXPECT_TRUE(linha.endsWith(QStringLiteral("ACME LTDA   Val.Pedido 999.999.999,99   QTD. 99.999"))) << linha.toStdString();
  EXPECT_FALSE(linha.contains(nome));
  EXPECT_LE(direita, largura - 10) << "mm";
}


// The same order on the screen: the grid's order line holds its
// 74-character name, the manufacturer, the value and the quantity whole
// (the cell's text not elided) with every figure of the invoice columns
// whole beside it; in the grid of a window 1024 wide, too narrow for all
// of it, the names in the line's middle give way, and the date, the
// number, the value, the quantity and the invoice columns stay on the
// screen.
TEST_F(Detalhada, TheGridShowsALongNamedOrdersLineWhole) {
  const QString nome = QStringLiteral("CALCADOS E ACESSORIOS DE COURO DO NORTE E NORDESTE BRASILEIRO LTDA FILIAL2");
  ASSERT_EQ(nome.size(), 74);
  cliente(12, nome, QStringLiteral("n@x.com"));
  pedido({501, 12, 1, QDate(2024, 3, 12), 0, 999999999.99, 99999});
  item(501, 1, QStringLiteral("P1"), 99999, 999999999.99);
  nota(QStringLiteral("NF501"), 501, QDate(2024, 3, 13), 999999999.99);
  TRepForDet116 w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  w.show();
  QTableView* g = w.DBGrid1;
  const QFontMetricsF fm(g->font());
  const QString inicio = QStringLiteral("12/03/2024   501   ") + nome;
  const QString fim = QStringLiteral("ACME LTDA   Val.Pedido 999.999.999,99   QTD. 99.999");
  for (const bool estreita : {false, true}) {
    SCOPED_TRACE(estreita ? "estreita" : "larga");
    if (estreita) g->setFixedWidth(1000);  // the grid of a window 1024 wide
    documentoDe(w, w.Botoes.value(QStringLiteral("Executa2")));
    int linha = -1;
    for (int l = 0; l < g->model()->rowCount(); ++l)
      if (g->model()->index(l, 0).data().toString().contains(nome)) linha = l;
    ASSERT_GE(linha, 0);
    const QString texto = g->model()->index(linha, 0).data().toString();
    ASSERT_TRUE(texto.startsWith(inicio)) << texto.toStdString();
    ASSERT_TRUE(texto.endsWith(fim)) << texto.toStdString();
    // the cells draw their texts within their margins, 3 pixels each side
    int soma = 0;
    for (int c = 0; c < g->model()->columnCount(); ++c) {
      const int largura = g->horizontalHeader()->sectionSize(c);
      soma += largura;
      if (c == 0 && estreita) continue;
      EXPECT_GE(largura - 6, fm.horizontalAdvance(g->model()->index(linha, c).data().toString())) << c;
    }
    EXPECT_LE(soma, g->viewport()->width()) << "every column on the screen";
    if (estreita) {
      // what the cell shows: the line cut in its middle, its ends whole
      ASSERT_NE(g->itemDelegateForColumn(0), nullptr);
      const QString mostrado = fm.elidedText(texto, Qt::ElideMiddle, g->horizontalHeader()->sectionSize(0) - 6);
      EXPECT_NE(mostrado, texto);
      EXPECT_TRUE(mostrado.startsWith(QStringLiteral("12/03/2024   501"))) << mostrado.toStdString();
      EXPECT_TRUE(mostrado.endsWith(QStringLiteral("Val.Pedido 999.999.999,99   QTD. 99.999"))) << mostrado.toStdString();
    }
  }
}

}  // namespace
