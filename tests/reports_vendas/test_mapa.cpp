// The sales map by collection: pieces per class in 28 columns, ordered and
// invoiced figures per customer, its refusals and its printed map.
#include <QLabel>
#include <QPushButton>

#include "Fixture.h"
#include "app/WindowRegistry.h"
#include "platform/report/Report.h"
#include "reports/Saidas.h"
#include "reports/vendas/Mapa.h"
#include "reports/vendas/RepIteDet147.h"

using namespace reports;
using namespace reports::vendas;

namespace {

// SetUp builds orders whose items fall inside, past and outside the class columns, and mapa
// condenses the resulting lines into text. The tests follow the same data through the calculation,
// the printed map and the window.
class MapaVendas : public testvendas::Base {
 protected:
  void SetUp() override {
    Base::SetUp();
    representada(1, QStringLiteral("ALFA REP"), QStringLiteral("A"));
    representada(2, QStringLiteral("BETA REP"), QStringLiteral("B"));
    // Manufacturer 1 gets classes 101 to 130, two more than the 28 columns, so 129 and 130 count
    // in the totals without a column of their own.
    for (int i = 1; i <= 30; ++i)
      linha("CLASSE", {{"CODIGO", 100 + i}, {"REPRESENTADA", 1}, {"LEGENDA", QStringLiteral("L%1").arg(i, 2, 10, QLatin1Char('0'))},
                       {"DESCRICAO", QStringLiteral("CLASSE %1").arg(100 + i)}});
    linha("CLASSE", {{"CODIGO", 201}, {"REPRESENTADA", 2}, {"LEGENDA", "B1"}, {"DESCRICAO", "BOTAS"}});
    linha("LINHA", {{"CODIGO", 1}, {"DESCRICAO", "VERÃO"}, {"REPRESENTADA", 1}});
    // Names run against the codes: ALFA CALÇADOS has code 11 but must come before BRUNA MODAS with
    // 10, which shows the sorting by name.
    cliente(10, QStringLiteral("BRUNA MODAS"), QStringLiteral("b@x.com"));
    cliente(11, QStringLiteral("ALFA CALÇADOS"), QStringLiteral("a@x.com"));
    cliente(12, QStringLiteral("ZECA"), QStringLiteral("z@x.com"));
    const QString verao = QStringLiteral("VERÃO"), inverno = QStringLiteral("INVERNO");
    // The order itself has value and pieces 0; the map's figures come from its items. Of these, 3
    // + 2 pieces count and the 5 of class 999 do not.
    pedido({1, 10, 1, 1, QDate(2024, 3, 5), 0, 0, verao});
    item(1, 1, 1, 101, QStringLiteral("P1"), 3, 30);
    item(1, 2, 1, 129, QStringLiteral("P29"), 2, 20);  // the 29th class: no column
    item(1, 3, 1, 999, QStringLiteral("PX"), 5, 50);   // no class of the manufacturer
    pedido({2, 10, 1, 1, QDate(2024, 4, 5), 0, 0, inverno});
    item(2, 1, 1, 102, QStringLiteral("P2"), 4, 40);
    pedido({3, 11, 1, 1, QDate(2019, 1, 2), 0, 0, verao});  // every date counts
    item(3, 1, 1, 130, QStringLiteral("P30"), 1, 10);
    pedido({4, 12, 1, 1, QDate(2024, 3, 5), 0, 0, verao});  // no item of a class: no line
    item(4, 1, 1, 999, QStringLiteral("PX"), 8, 80);
    pedido({5, 10, 1, 1, QDate(2024, 3, 5), 0, 0, verao, 3});  // cancelled
    item(5, 1, 1, 101, QStringLiteral("P1"), 100, 1000);
    pedido({6, 10, 2, 1, QDate(2024, 3, 5), 0, 0, verao});  // another manufacturer
    // Class 201 is this manufacturer's first, so its 9 pieces land in column 1, just as class 101
    // does for manufacturer 1.
    item(6, 1, 2, 201, QStringLiteral("B"), 9, 90);
    // The last two numbers are value and pieces. With the next invoice, customer 10 has 25 + 40 =
    // 65 invoiced and 3 + 4 = 7 pieces.
    nota(QStringLiteral("1"), 1, QDate(2024, 4, 1), 25, 3);
    nota(QStringLiteral("2"), 2, QDate(2024, 5, 1), 40, 4);  // after the customer's last counted item
    // Its order has no counted item, so customer 12 gets no line, not even for the invoice.
    nota(QStringLiteral("3"), 4, QDate(2024, 5, 1), 80, 8);
    nota(QStringLiteral("4"), 5, QDate(2024, 5, 1), 1000, 100);
  }
  // One string per customer: the filled class columns, then ordered pieces and value, then
  // invoiced pieces and value.
  QStringList mapa(const Filtros& f) {
    Contexto c = contexto();
    QStringList out;
    for (const LinhaMapa& l : mapaVendas(c, f).linhas) {
      QStringList colunas;
      // Empty columns are skipped and numbering starts at 1, so "C1" is index 0.
      for (int i = 0; i < kColunasClasse; ++i)
        if (l.c[i]) colunas << QStringLiteral("C%1=%2").arg(i + 1).arg(l.c[i]);
      out << QStringLiteral("%1 [%2] %3/%4 fat %5/%6")
                 .arg(l.nomCli, colunas.join(QLatin1Char(' ')))
                 .arg(l.qtdPed)
                 .arg(dinheiro(l.valPed))
                 .arg(l.qtdFat)
                 .arg(dinheiro(l.valFat));
    }
    return out;
  }
};

// One filter object is changed step by step; each filter goes back to 0, meaning off, before the
// next is tried. BRUNA MODAS has 3 + 2 + 4 = 9 pieces, and collection 1 removes order 2 together
// with its 4 pieces and its invoice.
TEST_F(MapaVendas, CustomersClassesAndInvoices) {
  Filtros f;
  f.codRep = 1;
  EXPECT_EQ(mapa(f), (QStringList{QStringLiteral("ALFA CALÇADOS [] 1/10,00 fat 0/0,00"),
                                  QStringLiteral("BRUNA MODAS [C1=3 C2=4] 9/90,00 fat 7/65,00")}));
  f.codCol = 1;
  EXPECT_EQ(mapa(f), (QStringList{QStringLiteral("ALFA CALÇADOS [] 1/10,00 fat 0/0,00"),
                                  QStringLiteral("BRUNA MODAS [C1=3] 5/50,00 fat 3/25,00")}));
  f.codCol = 0;
  f.codCli = 11;
  // Customer 11 alone, so a single line is left.
  EXPECT_EQ(mapa(f).size(), 1);
  f.codCli = 0;
  f.codVen = 2;  // every order is salesperson 1's
  EXPECT_TRUE(mapa(f).isEmpty());
  f.codVen = 0;
  f.codRep = 2;
  EXPECT_EQ(mapa(f), QStringList{QStringLiteral("BRUNA MODAS [C1=9] 9/90,00 fat 0/0,00")});
}

// The printed map: the class legends ("Ndf" past the manufacturer's
// classes), the column totals short of the orders' total when classes fall
// past the 28th column.
TEST_F(MapaVendas, PrintedMap) {
  // Handed to the declaration, whose collecting and printing are then used as a pair. The print
  // call gets only table and header, and no legends are put in either here, so collect for the
  // right manufacturer just before printing.
  auto mapa = std::make_shared<Mapa>();
  const Declaracao d = declara147(mapa);
  Filtros f;
  f.codRep = 1;
  Contexto c = contexto();
  Tabela t{d.colunas, d.coleta(f, c)};
  Cabecalho cab;
  cab.titulo = d.tituloRelatorio;
  cab.filtros = {QStringLiteral("ALFA REP"), app::kSemFiltro, app::kSemFiltro, app::kSemFiltro};
  const QString arquivo = inst.file(QStringLiteral("mapa.pdf"));
  QString erro;
  ASSERT_TRUE(gravaPdf(*d.impresso(t, cab), arquivo, &erro)) << erro.toStdString();
  const QString texto = reporttest::pdfText(arquivo);
  // The ordered total is 90 + 10 = 100,00 and the invoiced one 65,00.
  for (const char* s : {"Mapa de vendas por classe", "ALFA REP", "L01 - CLASSE 101", "L28 - CLASSE 128", "Cliente",
                        "Qtd.Pcs", "Vl. Pedidos", "Totais nas classes:", "Total nos pedidos:", "Total nos faturados:",
                        "100,00", "65,00", "BRUNA MODAS"})
    EXPECT_TRUE(texto.contains(QString::fromUtf8(s))) << s << "\n" << texto.toStdString();
  EXPECT_FALSE(texto.contains(QStringLiteral("L29")));
  // Thirty classes fill all 28 columns, so no title is left over.
  EXPECT_FALSE(texto.contains(QStringLiteral("Ndf")));
  EXPECT_LT(texto.indexOf(QStringLiteral("ALFA CALÇADOS")), texto.indexOf(QStringLiteral("BRUNA MODAS")));
  // column totals 3 + 4; the orders' 10 pieces include the 29th and 30th classes
  const Linha somas = t.totais();
  core::Money colunas;
  // Cell 0 is not a class column, so the class columns are cells 1 to 28. A cell of another type
  // would make std::get throw.
  for (int i = 1; i <= kColunasClasse; ++i) colunas += std::get<core::Money>(somas[i]);
  EXPECT_EQ(colunas, core::Money::fromInt(7));
  // 3 + 2 + 4 + 1 = 10, found by column name and not by position.
  EXPECT_EQ(std::get<core::Money>(somas[t.indice(QStringLiteral("QTDPED"))]), core::Money::fromInt(10));

  f.codRep = 2;  // one class: the other 27 titles "Ndf"
  // The same declaration collects again, and the legends must now be those of manufacturer 2.
  Tabela t2{d.colunas, d.coleta(f, c)};
  ASSERT_TRUE(gravaPdf(*d.impresso(t2, cab), arquivo, &erro));
  const QString t2texto = reporttest::pdfText(arquivo);
  EXPECT_TRUE(t2texto.contains(QStringLiteral("B1 - BOTAS")));
  // At least three prints for each unused column, 27 * 3 = 81.
  EXPECT_GE(t2texto.count(QStringLiteral("Ndf")), 27 * 3);
}

// The two refusals come in order: first a collection choice must be made, where "all" is enough,
// then a manufacturer is required. Only with both does the button lead to a preview.
TEST_F(MapaVendas, WindowAsksForCollectionAndManufacturer) {
  TRepForDet147 w;
  // The window is a local object and must not delete itself when closed.
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  w.show();
  for (const char* nome : {"FilRep", "FRep", "FilCol", "FCol1", "FilCli", "FilVen", "SpeedButton2", "CancelaProcesso"})
    EXPECT_NE(w.findChild<QWidget*>(QString::fromLatin1(nome)), nullptr) << nome;
  QPushButton* processa = w.Botoes.value(QStringLiteral("SpeedButton2"));
  processa->click();
  EXPECT_EQ(dlg.texts().last(), QStringLiteral("NÃO FOI SEELECIONADA NENHUMA COLEÇÃO"));
  w.linha(Filtro::Colecao)->undo->click();  // all collections
  processa->click();
  EXPECT_EQ(dlg.texts().last(), QStringLiteral("DEVE SER SELECIONADA UMA REPRESENTADA E COLEÇÃO!!!!"));
  w.CodRep = 1;
  const QString previa = previaDe(w, processa);
  EXPECT_TRUE(previa.contains(QStringLiteral("BRUNA MODAS"))) << previa.toStdString();
  // ALFA CALÇADOS and BRUNA MODAS; ZECA has an order but no line.
  EXPECT_EQ(w.tabela().linhas.size(), 2);
}

}  // namespace

// Needs no fixture, as only the registry is asked.
TEST(MenuMapaVendas, WindowRegistered) { EXPECT_TRUE(app::WindowRegistry::instance().has(147)); }
