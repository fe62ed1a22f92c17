/*
 * Exercises two spreadsheet exports, a supplier's price list and the customer registry, against
 * rows inserted into the fixture's databases. Each workbook is saved, read back as rows of text
 * cells and compared by position, so the expected strings pin layout, number masks and blanks
 * together. The same exports are then driven through their windows, where an Abridor object
 * records the files handed over for opening and dlg holds the messages shown. The last test
 * interrupts a long customer export from inside the running click and then lets one finish.
 */
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "excel/Abridor.h"
#include "Planilhas.h"
#include "tools/exporta/Exportacoes.h"
#include "tools/exporta/NoFundo.h"
#include "tools/exporta/RepIteDet044.h"
#include "tools/exporta/RepIteDet170.h"
#include "platform/ui/RadioGroup.h"

namespace {

using namespace tools;
using importa_teste::Base;
using namespace Qt::StringLiterals;

class Exportacoes : public Base {
 protected:
  // Goes through a real file, so what is compared is what was saved and not the in-memory sheet.
  // Every call writes to the same name, so the rows must be taken before the next call.
  QVector<QStringList> le(const excel::NovaPlanilha& p) {
    const QString arq = inst.file(u"exportada.xlsx"_s);
    p.grava(arq);
    return lePlanilha(arq);
  }
};

}  // namespace

// Rows 1, 2 and 4, products from row 6 in code order, 18 columns then the
// colours. The price columns are the tables of the listed products in
// reference order, each price under its own table's name whatever its
// place among the product's prices, an empty cell where the product has
// none; eight at most.
TEST_F(Exportacoes, ListaDePrecos) {
  data::Records t(dm.trans());
  t.insert("CLASSE", {{"CODIGO", 4}, {"REPRESENTADA", 3}, {"DESCRICAO", "BOLSAS"}});
  const auto produto = [&](int rep, int seq, const char* codigo, double preco, const QString& descricao, const char* barra) {
    data::Values v = {{"COD_LINHA", rep}, {"COD_CLASSE", 4}, {"SEQ_USUARIO", seq}, {"COD_DA_FABRICA", codigo},
                      {"DESCRICAO", descricao}, {"UNIDADE", "PC"}, {"PRECO_VENDA", preco}, {"PERCIPI", 5.5},
                      {"SUBTRI", 0.0}, {"EMBALAGEM1", "CX 12"}};
    // A null barcode leaves the column out of the insert. The export then shows " -" where a
    // product with a barcode shows "789 -".
    if (barra) v.set("COD_BARRA", barra);
    t.insert("PRODUTO", v);
  };
  const auto preco = [&](int rep, int seq, const QString& referencia, double valor) {
    t.insert("PREPRO", {{"LINHA", rep}, {"CLASSE", 4}, {"SEQ", seq}, {"REFERENCIA", referencia}, {"PRECO", valor}});
  };
  // Inserted as B2, A1, C3 so that insertion order differs from code order: A1 must come out at
  // index 5, B2 at 6 and C3 at 7.
  produto(3, 1, "B2", 1234.5, u"CINTO"_s, "789");
  // 120 characters, to show the description being cut to 90.
  produto(3, 2, "A1", 10, QString(120, QLatin1Char('D')), nullptr);
  produto(3, 3, "C3", 20, u"CARTEIRA"_s, nullptr);
  preco(3, 2, u"ATACADO"_s, 1100);
  preco(3, 2, u"PROMO"_s, 999.9);
  preco(3, 2, u"VAREJO"_s, 1300);
  // C3 gets VAREJO before ESPECIAL, the reverse of reference order, so placing prices by their
  // position would put 500 under the wrong heading.
  preco(3, 3, u"VAREJO"_s, 500);
  preco(3, 3, u"ESPECIAL"_s, 450);
  // No product has sequence 9, so this reference must not earn a column.
  preco(3, 9, u"DE PRODUTO NENHUM"_s, 1);
  t.insert("CORPRO", {{"CODIGOFORNECEDOR", 3}, {"CODIGOCLASSE", 4}, {"SEQUENCIA", 2}, {"SEQUENCIACOR", 1}, {"DESCRICAO", "AZUL"}});
  t.insert("CORPRO", {{"CODIGOFORNECEDOR", 3}, {"CODIGOCLASSE", 4}, {"SEQUENCIA", 2}, {"SEQUENCIACOR", 2}, {"DESCRICAO", "PRETO"}});

  const auto s = le(exporta::listaPrecos(dm, 3, u"FÁBRICA"_s));
  // Five rows come before the products (three with content at indexes 0, 1 and 3), then the three
  // products.
  ASSERT_EQ(s.size(), 8);
  EXPECT_EQ(s[0][0], u"LISTA DE PREÇO"_s);
  EXPECT_EQ(s[1][0], u"REPRESENTADA: FÁBRICA"_s);
  EXPECT_EQ(s[3].mid(0, 10), (QStringList{u"PRODUTO"_s, u"CODIGO BARRA"_s, u"DESCRIÇÃO"_s, u"UNIDADE"_s, u"EMBALAGEM"_s,
                                          u"PRECO"_s, u"IPI"_s, u"ST"_s, u"CODIGO CLASSE"_s, u"DESC. CLASSE"_s}));
  // The union of the references of A1 and C3, sorted; the four unused places stay empty so that
  // the colours still start at index 18.
  EXPECT_EQ(s[3].mid(10, 8), (QStringList{u"ATACADO"_s, u"ESPECIAL"_s, u"PROMO"_s, u"VAREJO"_s, {}, {}, {}, {}}));
  // A numeric cell reads back as "n:", the value, a bar and its mask, so a price stored as text
  // would fail the comparison.
  const auto real = [](const char* v) { return u"n:%1|\"R$ \"###,##0.00"_s.arg(QString::fromLatin1(v)); };
  const QStringList a1 = s[5];
  EXPECT_EQ(a1[0], u"A1"_s);
  EXPECT_EQ(a1[1], u" -"_s);
  EXPECT_EQ(a1[2], QString(90, QLatin1Char('D')));
  // the figures numbers shown in the list's masks ("R$ 10,00", "5,50")
  EXPECT_EQ(a1[5], real("10"));
  EXPECT_EQ(a1[6], u"n:5.5|##0.00"_s);
  EXPECT_EQ(a1[8], u"4"_s);
  EXPECT_EQ(a1[9], u"BOLSAS"_s);
  EXPECT_EQ(a1.mid(10, 8), (QStringList{real("1100"), {}, real("999.9"), real("1300"), {}, {}, {}, {}}));
  EXPECT_EQ(a1.mid(18, 2), (QStringList{u"AZUL"_s, u"PRETO"_s}));
  const QStringList b2 = s[6];
  EXPECT_EQ(b2[1], u"789 -"_s);
  EXPECT_EQ(b2[5], real("1234.5"));
  EXPECT_EQ(b2.mid(10).join(QString()), QString()) << "no price and no colours: nothing after column 10";
  EXPECT_EQ(s[7].mid(10, 8), (QStringList{{}, real("450"), {}, real("500"), {}, {}, {}, {}}));

  // the same through the window's "PARA O EXCEL"
  testexcel::Abridor abridor;
  TRepForDet170 w;
  w.show();
  w.CodRepFil = 3;
  w.ParaExcel->click();
  ASSERT_EQ(abridor.abertos.size(), 1) << dlg.texts().join(u'|').toStdString();
  const auto pela170 = lePlanilha(abridor.abertos.first());
  ASSERT_EQ(pela170.size(), 8);
  EXPECT_EQ(pela170[3].mid(10, 4), s[3].mid(10, 4));
  for (int l = 5; l < 8; ++l) EXPECT_EQ(pela170[l].mid(10, 8), s[l].mid(10, 8)) << l;
  w.close();

  // ten tables: the first eight in reference order
  produto(5, 1, "X1", 1, u"UM"_s, nullptr);
  // Inserted from R10 down to R01 with prices 110 down to 101. The two-digit padding makes text
  // order agree with numeric order; R09 and R10 are the ones dropped.
  for (int i = 10; i >= 1; --i) preco(5, 1, u"R%1"_s.arg(i, 2, 10, QLatin1Char('0')), 100.0 + i);
  const auto dez = le(exporta::listaPrecos(dm, 5, u"CINCO"_s));
  ASSERT_EQ(dez.size(), 6);
  EXPECT_EQ(dez[3].mid(10, 8), (QStringList{u"R01"_s, u"R02"_s, u"R03"_s, u"R04"_s, u"R05"_s, u"R06"_s, u"R07"_s, u"R08"_s}));
  EXPECT_EQ(dez[5][10], real("101"));
  EXPECT_EQ(dez[5][17], real("108"));

  // No product matches supplier 0, yet the title and heading rows are still written: four rows,
  // ending at the column headings.
  const auto vazia = le(exporta::listaPrecos(dm, 0, u"SEM FILTRO"_s));
  EXPECT_EQ(vazia.size(), 4);
  EXPECT_EQ(vazia[1][0], u"REPRESENTADA: SEM FILTRO"_s);
}

// The window: status and region filters, the workbook written off the
// window's thread, every column as the registry holds it.
TEST_F(Exportacoes, ClientesPorSituacaoERegiao) {
  data::Records m(dm.main()), t(dm.trans());
  t.insert("REGIAO", {{"CODIGO", 5}, {"DESCRICAO", "SUL"}});
  m.insert("GRUCLI", {{"CODIGO", 2}, {"DESCRICAO", "LOJAS"}});
  const auto cliente = [&](int codigo, int situacao, int regiao, int grupo) {
    m.insert("CLIENTE", {{"CODIGO", codigo}, {"NOME", u"CLIENTE %1"_s.arg(codigo)}, {"SITUACAO", situacao},
                         {"CODIGOREGIAO", regiao}, {"CODGRU", grupo}, {"CGC", "11.222.333/0001-81"},
                         {"RUAENT", "RUA B"}, {"DATACADASTRO", QDate(2026, 3, 4)}, {"FAXCONFINANCEIRO", "FAX"}});
  };
  cliente(1, 0, 5, 2);
  // Group 9 is never inserted in GRUCLI, so this customer has a group code with no record behind
  // it.
  cliente(2, 3, 5, 9);
  cliente(3, 3, 0, 2);
  cliente(4, 4, 0, 2);
  // The connection is looked up from the table's own definition instead of assuming the main or
  // the trans database.
  data::Records(dm.connection(data::tableDef(u"CLINOTFISELE"_s).db))
      .insert("CLINOTFISELE", {{"CODCLI", 1}, {"EMAIL", "nf@loja.com"}});

  auto s = lePlanilha([&] {
    const QString arq = inst.file(u"c.xlsx"_s);
    // With -1 and 0 neither status nor region filters: two heading rows and all four customers
    // make six.
    exporta::clientes(dm, -1, 0).grava(arq);
    return arq;
  }());
  ASSERT_EQ(s.size(), 6);
  EXPECT_EQ(s[0][0], u"RELATORIO DE CLIENTES   "_s);
  EXPECT_EQ(s[1].size(), 54);
  EXPECT_EQ(s[1][34], u"Telefone Entrega"_s);
  const QStringList c1 = s[2];
  EXPECT_EQ(c1[0], u"1"_s);
  EXPECT_EQ(c1[4], u"11.222.333/0001-81"_s);
  EXPECT_EQ(c1[27], u"RUA B"_s);
  EXPECT_EQ(c1[34], QString()) << "the registry keeps no delivery telephone";
  EXPECT_EQ(c1[42], u"FAX"_s);
  // Code, name and date columns in one run. Values missing here read back as a single space,
  // unlike the empty delivery telephone above.
  EXPECT_EQ(c1.mid(43, 11), (QStringList{u"2"_s, u"LOJAS"_s, u"d:2026-03-04|dd/mm/yyyy"_s, u"5"_s, u"SUL"_s, u"0"_s, u" "_s,
                                          u"nf@loja.com"_s, u" "_s, u" "_s, u"ATIVADO"_s}));
  EXPECT_EQ(s[3].mid(43, 2), (QStringList{u" "_s, u" "_s})) << "a group not registered";
  EXPECT_EQ(s[3][53], u"EM POTENCIAL"_s);
  EXPECT_EQ(s[5][53], u"ATIVADO"_s) << "an unknown status";

  testexcel::Abridor abridor;  // a spreadsheet program takes it: the window steps aside for it
  TRepForDet044 w;
  w.show();
  // The item index is one above the stored status: item 4 selects customers with SITUACAO 3.
  w.Sit->setItemIndex(4);  // EM POTENCIAL
  // Customers 2 and 3 share that status; the region leaves only customer 2, hence three rows with
  // the two headings.
  w.CodRegFil = 5;
  w.Executa->click();
  ASSERT_EQ(abridor.abertos.size(), 1);
  // where the workbook is, and how to come back to the window
  EXPECT_TRUE(dlg.texts().last().startsWith(u"A PLANILHA DOS CLIENTES FOI GRAVADA EM %1 E ABERTA NO PROGRAMA DE "
                                            u"PLANILHAS. VOU MINIMIZAR ESTA JANELA"_s.arg(abridor.abertos.first())))
      << dlg.texts().last().toStdString();
  EXPECT_TRUE(w.isMinimized());
  s = ultimaPlanilhaMostrada();
  ASSERT_EQ(s.size(), 3);
  EXPECT_EQ(s[2][0], u"2"_s);
}

// A long export stops on "Cancela" or Esc, the one control that works
// while it runs: no workbook is left, the user is told, and the window is
// ready for another run.
TEST_F(Exportacoes, AExportacaoDosClientesCancelaSemDeixarPlanilha) {
  {
    // One transaction covers the 5000 inserts, and the block closes it before the window reads the
    // table. The volume keeps the export running long enough to be interrupted.
    db::Transaction t(dm.main());
    data::Records m(dm.main());
    for (int c = 1; c <= 5000; ++c)
      m.insert("CLIENTE", {{"CODIGO", c}, {"NOME", u"CLIENTE %1"_s.arg(c)}, {"CGC", "11.222.333/0001-81"},
                           {"RUA", "RUA DAS FLORES"}, {"CIDADE", "CAMPINAS"}, {"UF", "SP"}});
    t.commit();
  }
  const QDir planilhas(inst.file(u"Planilhas"_s));
  testexcel::Abridor abridor;
  TRepForDet044 w;
  w.show();
  EXPECT_FALSE(w.Cancela->isEnabled());
  // Both passes use the same window, so the second also proves that it recovered from the first
  // cancellation.
  for (const bool esc : {false, true}) {
    SCOPED_TRACE(esc ? "Esc" : "Cancela");
    dlg.clear();
    bool rodando = false;
    // Queued before the click, it can fire only when events are processed, which happens inside
    // click() while the export runs. The button states are read before cancelling, because
    // afterwards they change back.
    QTimer::singleShot(0, &w, [&] {
      rodando = w.Cancela->isEnabled() && !w.Executa->isEnabled();
      if (esc) QTest::keyClick(&w, Qt::Key_Escape);
      else QTest::mouseClick(w.Cancela, Qt::LeftButton);
    });
    w.Executa->click();
    EXPECT_TRUE(rodando) << "the click came after the export";
    // Comparing the whole list means the cancellation notice is the only message of this pass,
    // which is why dlg is cleared at its start.
    EXPECT_EQ(dlg.texts(), QStringList{tools::kExportacaoCancelada});
    EXPECT_TRUE(planilhas.entryList(QDir::Files).isEmpty()) << planilhas.entryList(QDir::Files).join(u", "_s).toStdString();
    EXPECT_TRUE(abridor.abertos.isEmpty());
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.Executa->isEnabled());
    EXPECT_FALSE(w.Cancela->isEnabled());
  }
  dlg.clear();
  // A third run, left alone, must deliver everything: two heading rows plus 5000 customers.
  w.Executa->click();
  ASSERT_EQ(abridor.abertos.size(), 1);
  EXPECT_EQ(ultimaPlanilhaMostrada().size(), 5002);
}
