// The products sold in chosen orders (095): the order list with its marks,
// the products summed per manufacturer and code over the marked orders,
// and the window's order print read back from its PDF.
#include <QDialog>
#include <QTableView>

#include "printing/PrintFixture.h"
#include "printing/Catalogo.h"
#include "reports/Pedidos.h"
#include "reports/pedidos/ProdutosVendidos.h"
#include "reports/pedidos/RepIteDet095.h"

using namespace reports;

namespace {

class Vendidos : public testpedidos::Pedidos {
 protected:
  void SetUp() override {
    Pedidos::SetUp();
    representada(1, QStringLiteral("ACME LTDA"), QStringLiteral("ACME"));
    representada(2, QStringLiteral("BETA LTDA"), QStringLiteral("BETA"));
    cliente(10, QStringLiteral("BRUNA MODAS"), QStringLiteral("b@x.com"));
    cliente(11, QStringLiteral("ALFA CALÇADOS"), QStringLiteral("a@x.com"));
    const QDate m(2024, 3, 1);
    pedido({1, 10, 1, m.addDays(1), 0, 150});
    pedido({2, 11, 1, m.addDays(2), 3, 50});  // cancelled in the database's sense only above 3
    pedido({3, 10, 2, m.addDays(3), 0, 70});
    pedido({4, 11, 1, m.addDays(4), 4});
    pedido({5, 10, 1, m.addDays(5), 5});
    pedido({6, 10, 1, m.addDays(6), 6});
    pedido({7, 10, 1, QDate(2024, 4, 2)});  // after the period
    pedido({900, 10, 1, m.addDays(7), 0, 9});  // far from the others' numbers
    // product A of manufacturer 1 on orders 1 and 2 (the description of
    // order 1's item), of manufacturer 2 on order 3; fractional quantities
    item(2, 1, QStringLiteral("A"), QStringLiteral("ALPARGATA SEGUNDA"), 5, 50);
    item(1, 2, QStringLiteral("A"), QStringLiteral("ALPARGATA PRIMEIRA"), 10, 100);
    item(1, 1, QStringLiteral("B"), QStringLiteral("BOTA"), 0.4, 4);
    item(2, 2, QStringLiteral("B"), QStringLiteral("BOTA"), 0.4, 4);
    item(3, 1, QStringLiteral("A"), QStringLiteral("AREIA DA BETA"), 7, 70);
    item(900, 1, QStringLiteral("C"), QStringLiteral("CINTO"), 1, 9);
  }
  // An item of the order's manufacturer.
  void item(int pedido, int n, const QString& produto, const QString& descricao, double qtd, double total) {
    db::Query q(main(), QStringLiteral("insert into IMPPED (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, "
                                       "PRODUTO, DESCRICAO, COMPLEMENTO, QTDTOTAL, PRECOTOTAL) select :P, "
                                       "CODIGOFORNECEDOR, 0, :N, '', :N, :N, :PR, :D, 'PRETO', :Q, :T "
                                       "from CAPPED where PEDIDO = :P"));
    q.bind(QStringLiteral("P"), pedido).bind(QStringLiteral("N"), n).bind(QStringLiteral("PR"), produto);
    q.bind(QStringLiteral("D"), descricao).bind(QStringLiteral("Q"), qtd).bind(QStringLiteral("T"), total).exec();
  }
  QStringList vendidos(const QList<int>& pedidos) {
    Contexto c = contexto();
    QStringList out;
    for (const auto& p : pedidos::produtosVendidos(c, pedidos))
      out << QStringLiteral("%1/%2 %3 %4 %5").arg(p.produto, p.nomeRepresentada, p.descricao).arg(p.qtd).arg(dinheiro(p.valor));
    return out;
  }
  // The window shown, its first run over, then the list of March 2024.
  void lista(TRepForDet095& w) {
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    QSignalSpy fim(&w, &JanelaRelatorio::terminou);
    w.show();
    ASSERT_TRUE(fim.wait(60000));
    w.DatPedIni->setDate(QDate(2024, 3, 1));
    w.DatPedFin->setDate(QDate(2024, 3, 31));
    w.Botoes.value(QStringLiteral("Executa"))->click();
    ASSERT_TRUE(fim.wait(60000));
  }
  static QString marcas(const TRepForDet095& w) {
    QString s;
    for (const Linha& l : w.tabela().linhas) s += std::get<QString>(l[0]).isEmpty() ? QStringLiteral("_") : std::get<QString>(l[0]);
    return s;
  }
};

// Summed per manufacturer and code over the chosen orders only, the first
// item's description (by order, then item), whole quantities; the numbers
// close together (one range) or far apart (bound lists) read alike.
TEST_F(Vendidos, ProductsSummedPerManufacturerAndCode) {
  const struct {
    QList<int> pedidos;
    QStringList esperado;
  } casos[] = {
      {{1, 2, 3},
       {QStringLiteral("A/ACME LTDA ALPARGATA PRIMEIRA 15 150,00"), QStringLiteral("A/BETA LTDA AREIA DA BETA 7 70,00"),
        QStringLiteral("B/ACME LTDA BOTA 1 8,00")}},
      {{2}, {QStringLiteral("A/ACME LTDA ALPARGATA SEGUNDA 5 50,00"), QStringLiteral("B/ACME LTDA BOTA 0 4,00")}},
      {{900, 3}, {QStringLiteral("A/BETA LTDA AREIA DA BETA 7 70,00"), QStringLiteral("C/ACME LTDA CINTO 1 9,00")}},
      {{4, 5}, {}},
  };
  for (const auto& k : casos) EXPECT_EQ(vendidos(k.pedidos), k.esperado) << k.esperado.join(QLatin1Char('|')).toStdString();
}

// The period's orders by number, "C" for CANCELADO 4 to 6; the filters.
TEST_F(Vendidos, OrderListOfThePeriod) {
  auto lista = [&](const Filtros& f) {
    Contexto c = contexto();
    QStringList out;
    for (const Linha& l : pedidos::listaPedidos(c, f))
      out << QStringLiteral("%1%2 %3").arg(std::get<QString>(l[0])).arg(std::get<qint64>(l[1])).arg(std::get<QString>(l[6]));
    return out;
  };
  Filtros f = marco();
  EXPECT_EQ(lista(f), (QStringList{QStringLiteral(" 1 ACME LTDA"), QStringLiteral(" 2 ACME LTDA"), QStringLiteral(" 3 BETA LTDA"),
                                   QStringLiteral("C4 ACME LTDA"), QStringLiteral("C5 ACME LTDA"), QStringLiteral("C6 ACME LTDA"),
                                   QStringLiteral(" 900 ACME LTDA")}));
  f.codCli = 11;
  EXPECT_EQ(lista(f), (QStringList{QStringLiteral(" 2 ACME LTDA"), QStringLiteral("C4 ACME LTDA")}));
  f.codCli = 0;
  f.codRep = 2;
  EXPECT_EQ(lista(f), QStringList{QStringLiteral(" 3 BETA LTDA")});
  f.inicio = f.fim = QDate(2023, 1, 1);
  EXPECT_TRUE(lista(f).isEmpty());
}

// Marks by double click and the two buttons (cancelled orders refused and
// left alone); the report of the marked orders with the period in the
// fields, the list kept in the grid; without marks, the message.
TEST_F(Vendidos, WindowMarksAndProductsReport) {
  TRepForDet095 w;
  lista(w);
  for (const char* nome : {"SpeedButton22", "FRep", "SpeedButton5", "XIT", "FVen", "SpeedButton3", "SpeedButton6",
                           "Executa", "SpeedButton4", "SpeedButton9", "CadGruCli", "CicloPed", "SElParPed", "VerPed"})
    EXPECT_NE(w.findChild<QWidget*>(QString::fromLatin1(nome)), nullptr) << nome;
  ASSERT_EQ(marcas(w), QStringLiteral("   CCC "));

  dlg.clear();
  w.Botoes.value(QStringLiteral("CadGruCli"))->click();
  EXPECT_EQ(dlg.texts(), QStringList{QStringLiteral(
                             "NÃO HÁ PEDIDO PARA ENVIAR - CLIQUE DUAS VEZES NO(S) PEDIDO(S) PARA SELECIONAR SEL =  X) ")});

  dlg.clear();
  w.alternaMarca(3);  // order 4, cancelled
  EXPECT_EQ(dlg.texts(), QStringList{QStringLiteral("NÃO PODE SER SELECIONADO - PEDIDO CANCELADO!!")});
  w.Botoes.value(QStringLiteral("SpeedButton4"))->click();
  EXPECT_EQ(marcas(w), QStringLiteral("XXXCCCX"));
  EXPECT_EQ(w.DBGrid1->currentIndex().row(), 6);
  EXPECT_EQ(w.DBGrid1->model()->data(w.DBGrid1->model()->index(3, 1), Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
  w.Botoes.value(QStringLiteral("SpeedButton9"))->click();
  EXPECT_EQ(marcas(w), QStringLiteral("___CCC_"));
  const QModelIndex segunda = w.DBGrid1->model()->index(1, 1);
  for (int i = 0; i < 2; ++i) Q_EMIT w.DBGrid1->doubleClicked(segunda);  // on and off again
  Q_EMIT w.DBGrid1->doubleClicked(w.DBGrid1->model()->index(0, 1));
  Q_EMIT w.DBGrid1->doubleClicked(w.DBGrid1->model()->index(2, 1));
  EXPECT_EQ(marcas(w), QStringLiteral("X_XCCC_"));

  // the period printed is the fields', though the list was built for March
  w.DatPedFin->setDate(QDate(2024, 3, 20));
  QString previa;
  dlg.onModal = [&](QDialog* d) {
    if (auto* p = qobject_cast<ui::ReportPreview*>(d))
      for (int i = 0; i < p->document().pageCount(); ++i) previa += p->document().pageText(i);
    return 0;
  };
  QSignalSpy fim(&w, &JanelaRelatorio::terminou);
  w.Botoes.value(QStringLiteral("CadGruCli"))->click();
  ASSERT_TRUE(fim.wait(60000));
  const QString t = previa.simplified();
  EXPECT_TRUE(printfixture::emOrdem(t, {QStringLiteral("PRODUTOS VENDIDOS NO PERÍODO"), QStringLiteral("01/03/2024 A 20/03/2024"),
                          QStringLiteral("PRODUTO"), QStringLiteral("DESCRIÇÃO"), QStringLiteral("QTD."),
                          QStringLiteral("ALPARGATA PRIMEIRA"), QStringLiteral("10"), QStringLiteral("AREIA DA BETA"),
                          QStringLiteral("7"), QStringLiteral("BOTA")}))
      << t.toStdString();
  EXPECT_FALSE(t.contains(QStringLiteral("100,00")));  // the value is not printed
  EXPECT_EQ(w.tabela().linhas.size(), 7);             // the grid keeps the list and its marks
  EXPECT_EQ(marcas(w), QStringLiteral("X_XCCC_"));
}

// The products report of marked orders of a manufacturer whose name has 74
// characters, quantities of thousands and a 20-character product code, read
// back from its PDF: the quantities and their total with their thousands,
// the code whole, and the name whole, wrapped in its column.
TEST_F(Vendidos, TheProductsReportPrintsThousandsAndTheLongNameWhole) {
  const QString nome = QStringLiteral("INDUSTRIA E COMERCIO DE CALCADOS E ACESSORIOS DE COURO DO VALE DOS SINOS S");
  ASSERT_EQ(nome.size(), 74);
  representada(3, nome, QStringLiteral("VALE"));
  const QString codigo = QStringLiteral("WMW-1234567890-WMWMW");
  ASSERT_EQ(codigo.size(), 20);
  pedido({950, 10, 3, QDate(2024, 3, 9), 0, 900});
  item(950, 1, codigo, QStringLiteral("SAPATO SOCIAL"), 100011, 500);
  item(950, 2, QStringLiteral("Z"), QStringLiteral("ZAPATILHA"), 1000, 400);
  TRepForDet095 w;
  lista(w);
  int linha = -1;
  for (int l = 0; l < w.tabela().linhas.size(); ++l)
    if (std::get<qint64>(w.tabela().linhas[l][1]) == 950) linha = l;
  ASSERT_GE(linha, 0);
  w.alternaMarca(linha);
  const report::Document doc = documentoDe(w, w.Botoes.value(QStringLiteral("CadGruCli")));
  const QString arquivo = inst.file(QStringLiteral("vendidos.pdf"));
  QString erro;
  ASSERT_TRUE(doc.writePdf(arquivo, &erro)) << erro.toStdString();
  const QString texto = reporttest::pdfText(arquivo);
  EXPECT_TRUE(texto.contains(QStringLiteral("100.011"))) << texto.toStdString();
  EXPECT_TRUE(texto.contains(QStringLiteral("101.011"))) << "the total";
  EXPECT_FALSE(texto.contains(QStringLiteral("100011")));
  EXPECT_TRUE(texto.contains(codigo)) << texto.toStdString();
  // each product's quantity on its first line, at its end; the name's
  // words all there, in order, the two products' names apart
  for (const QString& l : texto.split(QLatin1Char('\n'))) {
    if (l.contains(QStringLiteral("SAPATO"))) {
      EXPECT_TRUE(l.trimmed().endsWith(QStringLiteral("100.011"))) << l.toStdString();
    }
    if (l.contains(QStringLiteral("ZAPATILHA"))) {
      EXPECT_TRUE(l.trimmed().endsWith(QStringLiteral("1.000"))) << l.toStdString();
    }
  }
  const QString corrido = texto.simplified();
  QString palavras;
  for (const QString& p : corrido.split(QLatin1Char(' ')))
    if (nome.split(QLatin1Char(' ')).contains(p)) palavras += p + QLatin1Char(' ');
  EXPECT_EQ(palavras.count(nome), 2) << palavras.toStdString();
}

// "Ver pedidos" on the list's current row: the order in its
// manufacturer's layout (the preview); "Capa do pedido " closes the window.
TEST_F(Vendidos, WindowPreviewsTheCurrentOrder) {
  TRepForDet095 w;
  lista(w);
  w.DBGrid1->setCurrentIndex(w.DBGrid1->model()->index(0, 1));
  EXPECT_EQ(w.pedidoAtual(), 1);
  QString previa;
  dlg.onModal = [&](QDialog* d) {
    if (auto* p = qobject_cast<ui::ReportPreview*>(d)) previa = p->document().pageText(0);
    return 0;
  };
  w.Botoes.value(QStringLiteral("VerPed"))->click();
  EXPECT_TRUE(previa.contains(QStringLiteral("ALPARGATA PRIMEIRA"))) << previa.toStdString();
  EXPECT_TRUE(previa.contains(QStringLiteral("BRUNA MODAS")));
  dlg.onModal = {};
  w.Botoes.value(QStringLiteral("SElParPed"))->click();
  EXPECT_FALSE(w.isVisible());
}

// The window's order print of the printing fixture's order, read back from
// its PDF: the customer line, items by number whatever the manufacturer
// asks, layout 9's two variants, the layouts this print shares with the
// order print and the catalogue's refusal of a variant without a model.
class VerPedido095 : public ::testing::Test {
 protected:
  void SetUp() override {
    c.cadastros();
    c.pedido();
    c.parEmp({{10, '1'}});  // items by description, asked by the manufacturer
  }
  void layout(int l, int tipEnd = 1) { c.representada({{"TIPORELATORIO", l}, {"TIPEND", tipEnd}}); }
  printing::Resultado imprime() {
    printing::Opcoes o = TRepForDet095::opcoesVerPedido();
    o.arquivoPdf = dir.filePath(QStringLiteral("pedido.pdf"));
    return printing::imprimeDocumento(c.dm, documents::Kind::Order, printfixture::kPedido, printing::Destino::Pdf, o);
  }
  QString texto() {
    const printing::Resultado r = imprime();
    EXPECT_TRUE(r.ok) << r.erro.toStdString();
    return r.ok ? reporttest::pdfText(r.pdf) : QString();
  }
  testsupport::TestInstallation inst;
  printfixture::Cenario c{inst};
  QTemporaryDir dir;
};

TEST_F(VerPedido095, CustomerLineShowsTheOwnCodeOnlyWhenItDiffers) {
  layout(2);
  const struct {
    QVariant numero;
    bool posicao6;
    const char* linha;
  } casos[] = {
      {QStringLiteral("A-77"), true, "A-77 / 42 - LOJA DA ESQUINA LTDA"},  // no number: different
      {QStringLiteral("A-77"), false, "A-77 - LOJA DA ESQUINA LTDA"},
      {QStringLiteral("815"), true, "815 / 42 - LOJA DA ESQUINA LTDA"},
      {QStringLiteral("42"), true, "42 - LOJA DA ESQUINA LTDA"},
      {QStringLiteral("042"), true, "042 - LOJA DA ESQUINA LTDA"},  // the same number
      {QVariant(), true, "42 - LOJA DA ESQUINA LTDA"},
  };
  for (const auto& k : casos) {
    db::execute(c.dm.main(), QStringLiteral("delete from NUMCLI"));
    if (!k.numero.isNull())
      data::Records(c.dm.main())
          .insert("NUMCLI", {{"CODIGOREPRES", printfixture::kRep}, {"CODIGOCLIENTE", printfixture::kCliente}, {"CLIENTE", k.numero}});
    c.parEmp({{6, k.posicao6 ? '1' : '0'}, {10, '1'}});
    const QString t = texto();
    EXPECT_TRUE(t.contains(QString::fromUtf8(k.linha))) << k.linha << "\n" << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral(" / 42 / 42")));
  }
}

TEST_F(VerPedido095, LayoutsPrintTheOrderByItem) {
  c.representada({{"PEDREP", 0}});
  db::execute(c.dm.main(), QStringLiteral("update CAPPED set PEDIDOREP = 'R-900'"));
  const struct {
    int layout, tipEnd;
    const char* marca;  // a text only that layout's report prints
  } casos[] = {{0, 1, "Cor/Tamanho"}, {0, 0, "Maringá"}, {3, 0, "Cor/Tamanho"}, {8, 1, "Código"},
               {9, 1, "Cor/Tamanho"}, {9, 0, "R-900"},   {14, 1, "SAN-100"},    {16, 0, "Cor/Tam"}};
  for (const auto& k : casos) {
    layout(k.layout, k.tipEnd);
    const QString t = texto();
    SCOPED_TRACE(QStringLiteral("layout %1/%2").arg(k.layout).arg(k.tipEnd).toStdString());
    EXPECT_TRUE(t.contains(QString::fromUtf8(k.marca))) << t.toStdString();
    EXPECT_TRUE(printfixture::emOrdem(t.simplified(), {QStringLiteral("SAN-100"), QStringLiteral("BOT-200"),
                                                        QStringLiteral("CAM-300")}));
    EXPECT_TRUE(t.contains(QStringLiteral("4711 - LOJA DA ESQUINA LTDA")));
  }
  // layout 9 in separate addresses: the plain list, the manufacturer's
  // number over the order's as PEDREP keeps them; no size grid
  layout(9, 0);
  for (const auto& [pedRep, numero, outro] :
       {std::tuple{0, "R-900", ""}, std::tuple{1, "1234", "R-900"}, std::tuple{2, "R-900", "1234"}}) {
    c.representada({{"PEDREP", pedRep}});
    const QString t = texto();
    EXPECT_TRUE(t.contains(QLatin1String(numero))) << t.toStdString();
    if (*outro) {
      EXPECT_FALSE(t.contains(QLatin1String(outro))) << pedRep << t.toStdString();
    }
    EXPECT_FALSE(t.contains(QStringLiteral("Cor/Tamanho")));
  }
  // report 8 keeps its item column as the order print does
  layout(8, 1);
  EXPECT_TRUE(texto().contains(QStringLiteral("It.")));
}

TEST_F(VerPedido095, VariantWithoutModelSaysSo) {
  layout(9, 2);  // separate streets, TIPEND 2: layout 9 has a report per variant
  const printing::Resultado r = imprime();
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.erro, QStringLiteral("Layout de relatório 9/2 não existe."));
  layout(3, 2);  // one report for every variant
  EXPECT_TRUE(imprime().ok);
  EXPECT_EQ(printing::catalogoLista9(documents::Kind::Order)->modelo(9, 0)->relatorio, QStringLiteral("frxReport19"));
}

}  // namespace
