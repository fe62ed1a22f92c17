/*
 * Checks the product import by calling its text rules directly, by running sheets given as rows of
 * text through the import, and by driving the window with focus, clicks and queued dialog answers.
 * A run goes from a start row to the last row or to a "FIM" cell, and the next run takes up below
 * it. Inside each database test the steps depend on their order, because later runs meet the
 * products, sequence numbers and maps stored by earlier ones.
 */
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "Planilhas.h"
#include "tools/produtos/ImportaProdutos.h"
#include "tools/produtos/RepIteDet051.h"

namespace {

using namespace tools;
using importa_teste::Base;
using namespace Qt::StringLiterals;
using Estado = importacao::Resultado::Estado;

// Sheet columns: code, description, price, class, limit date, discount, two
// sizes, two colours, two reference prices (titled on row 1).
QHash<int, int> mapaDoTeste() {
  // Keys are field numbers and values are sheet columns counted from 1, so {8, 3} takes the price
  // from the third column. Entry 12 differs: its value is the row that holds the price titles,
  // while 13 and 14 give the first and last columns of the price block, here 11 and 12.
  return {{1, 1}, {3, 2}, {8, 3}, {26, 4}, {28, 5}, {29, 6}, {16, 7}, {17, 8},
          {20, 9}, {21, 10}, {12, 1}, {13, 11}, {14, 12}};
}

// Seven empty cells put VAREJO and ATACADO in columns 11 and 12, where the map's price block lies;
// these titles end up as REFERENCIA in PREPRO.
QStringList titulos() { return {u"COD"_s, u"DESC"_s, u"PRECO"_s, {}, {}, {}, {}, {}, {}, {}, u"VAREJO"_s, u"ATACADO"_s}; }

class ImportaProdutos : public Base {
 protected:
  // The start row counts from 1. Each call builds its own rule, so one run affects the next only
  // through the rows left in the databases.
  importacao::Resultado importa(const QVector<QStringList>& linhas, int inicio, int codCla = 0, bool iguais = false,
                                QHash<int, int> mapa = mapaDoTeste()) {
    produtos::Parametros p;
    p.codRep = 3;
    p.codCla = codCla;
    p.iguais = iguais;
    p.folha = folha(linhas);
    p.mapa = mapa;
    produtos::Regra regra(p);
    return importacao::executa(dm, p.folha, mapa, 29, inicio, regra);
  }
  data::Records trans{dm.trans()};
  std::optional<data::Row> produto(const QString& codigo) {
    return trans.read("PRODUTO", data::Where::eq("COD_DA_FABRICA", codigo));
  }
  // A product is identified by manufacturer, class and sequence together; the size and colour
  // tables hold the same three values under other column names.
  data::Where grade(const data::Row& p) {
    return data::Where::eq("CODIGOFORNECEDOR", p.toInt("COD_LINHA"))
        .andEq("CODIGOCLASSE", p.toInt("COD_CLASSE"))
        .andEq("SEQUENCIA", p.toInt("SEQ_USUARIO"));
  }
};

}  // namespace

TEST(RegrasDoProduto, TamanhoEDescricao) {
  const struct {
    const char* celula;
    const char* rotulo;
    std::optional<int> quantidade;
  } casos[] = {{"P;2", "P", 2}, {"P; 1 0", "P", 10}, {"P;x", "P", std::nullopt}, {"38", "38", std::nullopt}};
  for (const auto& c : casos) {
    // The text before the semicolon is the label and the rest the quantity, read with its spaces
    // dropped, so "P; 1 0" gives 10. A quantity that is no number leaves the label in place and
    // the quantity unset.
    const auto t = produtos::tamanho(QString::fromUtf8(c.celula));
    EXPECT_EQ(t.rotulo, QString::fromUtf8(c.rotulo)) << c.celula;
    EXPECT_EQ(t.quantidade, c.quantidade) << c.celula;
  }
  // Brackets turn into spaces and the four parts are joined by one space each even when empty,
  // hence the three trailing spaces here and the double space before G below.
  EXPECT_EQ(produtos::descricao(u"[NOVO] BOLSA"_s, {}, {}, {}), u" NOVO  BOLSA   "_s);
  EXPECT_EQ(produtos::descricao(u"bolsa"_s, u"couro"_s, {}, u"g"_s), u"BOLSA COURO  G"_s);
  EXPECT_EQ(produtos::confereMapa({{13, 11}, {14, 12}}), u"NÃO FOI DETERMINADA A LINHA DE TÍTULO"_s);
  EXPECT_FALSE(produtos::confereMapa({{13, 12}, {14, 11}})) << "a block whose last column comes first is no block";
}

// Two blocks ended by "FIM": the first run stops there keeping its rows,
// the second takes the next class; numbers read the Brazilian way,
// non-numbers refuse their row.
TEST_F(ImportaProdutos, BlocosPrecosTamanhosCoresEDesconto) {
  // Counting from 1, A1 is row 2, "FIM" row 6 and D4 row 7, which are the numbers the runs below
  // start and stop at.
  const QVector<QStringList> folha = {
      titulos(),
      {u"A1"_s, u"[novo] bolsa"_s, u"1.234,56"_s, {}, u"31/12/2026"_s, u"5"_s, u"P;2"_s, u"M; 1 0"_s, u"AZUL"_s, {},
       u"1.234,56"_s, {}},
      {u"B2"_s, u"CINTO"_s, u"1.234.567,89"_s, {}, {}, u"0,00"_s, u"38"_s},
      {u"C3"_s, u"MALA"_s, u"abc"_s},
      {u"E5"_s, u"CARTEIRA"_s, u"1"_s, {}, u"01/13/2026"_s},
      {u"FIM"_s},
      {u"D4"_s, u"BONE"_s, u"10"_s, {}, u"15/06/2027"_s, u"0"_s},
      {u"F6"_s, u"LUVA"_s, u"10"_s, {}, {}, u"0"_s}};
  auto r = importa(folha, 2);
  ASSERT_EQ(r.estado, Estado::Fim) << r.erro.toStdString();
  EXPECT_EQ(r.linha, 6);
  EXPECT_EQ(r.gravadas, 2);
  ASSERT_EQ(r.recusas.size(), 2);
  EXPECT_EQ(r.recusas[0].motivo, u"PRECO DE VENDAS NÃO É UM NÚMERO: abc"_s);
  EXPECT_EQ(r.recusas[1].motivo, u"DATA DESATIVA PRODUTO INVÁLIDA: 01/13/2026"_s);

  const auto a = produto(u"A1"_s);
  ASSERT_TRUE(a);
  EXPECT_DOUBLE_EQ(a->toDouble("PRECO_VENDA"), 1234.56);
  EXPECT_EQ(a->toText("DESCRICAO"), u" NOVO  BOLSA   "_s);
  EXPECT_EQ(a->toText("LINHA"), u".."_s);
  EXPECT_EQ(a->toText("COD_BARRA"), u"."_s);
  EXPECT_EQ(a->toInt("COD_LINHA"), 3);
  // Sorted by title, ATACADO comes before VAREJO. Its cell is empty in A1's row, yet the price row
  // is written, with 0.
  const auto precos = trans.list("PREPRO", data::Where::eq("SEQ", a->toInt("SEQ_USUARIO")), {u"REFERENCIA"_s});
  ASSERT_EQ(precos.size(), 2);
  EXPECT_EQ(precos[0].toText("REFERENCIA"), u"ATACADO"_s);
  EXPECT_DOUBLE_EQ(precos[0].toDouble("PRECO"), 0);
  EXPECT_DOUBLE_EQ(precos[1].toDouble("PRECO"), 1234.56);
  const auto tam = trans.list("TAMPRO", grade(*a), {u"SEQUENCIATAM"_s});
  ASSERT_EQ(tam.size(), 2);
  EXPECT_EQ(tam[0].toText("TAMANHO"), u"P"_s);
  EXPECT_DOUBLE_EQ(tam[0].toDouble("QTDVEN"), 2);
  EXPECT_DOUBLE_EQ(tam[1].toDouble("QTDVEN"), 10);
  EXPECT_EQ(trans.count("CORPRO", grade(*a)), 1);
  const auto desA = trans.read("PRODESDAT", data::Where::eq("CODPRO", u"A1"_s));
  ASSERT_TRUE(desA);
  EXPECT_DOUBLE_EQ(desA->toDouble("DESCONTO"), 5);
  EXPECT_EQ(desA->toDate("DATLIM"), QDate(2026, 12, 31));

  const auto b = produto(u"B2"_s);
  ASSERT_TRUE(b);
  EXPECT_DOUBLE_EQ(b->toDouble("PRECO_VENDA"), 1234567.89);
  // The cell "38" has no semicolon, so the size is stored with a null quantity, not with 0.
  EXPECT_TRUE(trans.read("TAMPRO", grade(*b))->isNull("QTDVEN"));
  const auto desB = trans.read("PRODESDAT", data::Where::eq("CODPRO", u"B2"_s));
  ASSERT_TRUE(desB) << "a discount written 0,00 is a discount of 0";
  EXPECT_TRUE(desB->isNull("DATLIM"));
  EXPECT_FALSE(produto(u"C3"_s));

  // the next block, of class 7: D4 with a date and no discount, F6 with neither
  r = importa(folha, 7, 7);
  // No "FIM" follows row 7, so the run ends by reaching the last row and reports Pronto instead of
  // Fim.
  ASSERT_EQ(r.estado, Estado::Pronto);
  const auto d = produto(u"D4"_s);
  ASSERT_TRUE(d);
  EXPECT_EQ(d->toInt("COD_CLASSE"), 7);
  EXPECT_EQ(d->toInt("SEQ_USUARIO"), 3) << "after the manufacturer's last product, of class 0";
  // D4's discount cell is "0", which counts as no discount and leaves the column null; B2's "0,00"
  // was stored as 0. F6 has the same "0" and no date, so it gets no row at all.
  const auto desD = trans.read("PRODESDAT", data::Where::eq("CODPRO", u"D4"_s));
  ASSERT_TRUE(desD);
  EXPECT_TRUE(desD->isNull("DESCONTO"));
  EXPECT_FALSE(trans.exists("PRODESDAT", data::Where::eq("CODPRO", u"F6"_s)));

  // the first block again: the same products, their grids rebuilt; with
  // "codes alike" new products
  const int antes = trans.count("PRODUTO");
  // Price and limit date stay mapped so that C3 and E5 are refused again; without field 28, E5
  // would be stored and the count of new products below would be 3, not 2.
  const QHash<int, int> semBlocos = {{1, 1}, {3, 2}, {8, 3}, {28, 5}};
  r = importa(folha, 2, 0, false, semBlocos);
  EXPECT_EQ(trans.count("PRODUTO"), antes);
  EXPECT_EQ(trans.count("TAMPRO", grade(*a)), 0) << "updated from a sheet without sizes";
  // The class is needed in this filter because sequence numbers can repeat between classes: the
  // new class 0 product made below gets 3, the number D4 already has in class 7.
  EXPECT_EQ(trans.count("PREPRO", data::Where::eq("SEQ", a->toInt("SEQ_USUARIO")).andEq("CLASSE", 0)), 0);
  r = importa(folha, 2, 0, true, semBlocos);
  EXPECT_EQ(trans.count("PRODUTO"), antes + 2);
  // Two products now share the code A1, and this read still finds the older one, whose sequence
  // has not changed.
  EXPECT_EQ(produto(u"A1"_s)->toInt("SEQ_USUARIO"), a->toInt("SEQ_USUARIO"));
  // a new class-0 product follows the last of class 0
  EXPECT_EQ(trans.list("PRODUTO", data::Where::eq("COD_DA_FABRICA", u"A1"_s)).last().toInt("SEQ_USUARIO"),
            b->toInt("SEQ_USUARIO") + 1);
}

// The window: the map made per manufacturer when its field is left, "Limpa
// dados", and a run that stops at "FIM" with the first row moved past it.
TEST_F(ImportaProdutos, JanelaMapaPorRepresentadaEFim) {
  const QString arq = grava({{u"A1"_s, u"BOLSA"_s}, {u"FIM"_s}, {u"B2"_s, u"CINTO"_s}});
  TRepForDet051 w;
  w.show();
  // Leaving the manufacturer field is what builds the map, and Qt delivers focus changes only
  // within the active window, so the window is activated and its events processed first.
  QApplication::setActiveWindow(&w);
  QCoreApplication::processEvents();
  EXPECT_EQ(w.DBGrid1->model()->rowCount(), 0);
  w.CodigoRep->setFocus();
  w.CodigoRep->setText(u"3"_s);
  w.CodCla->setFocus();
  QAbstractItemModel* m = w.DBGrid1->model();
  ASSERT_EQ(m->rowCount(), 29);
  EXPECT_EQ(dlg.texts().last(), u"Registro Inexiste!"_s) << "no manufacturer 3, the map is made all the same";
  EXPECT_TRUE(w.LimpaDados->isVisibleTo(&w));
  // Grid row 0 is field 1 and row 2 is field 3, so these edits map code to column 1 and
  // description to column 2.
  m->setData(m->index(0, 1), u"1"_s, Qt::EditRole);
  m->setData(m->index(2, 1), u"2"_s, Qt::EditRole);
  EXPECT_EQ(data::Records(dm.main()).count("IMPPROEXC", data::Where::eq("REPRESENTADA", 3)), 29);

  // The answer must be queued before the click, since the run asks for the workbook.
  dlg.queue(arq);
  w.Inicio->setText(u"1"_s);
  w.Processa->click();
  w.esperaProcesso();
  EXPECT_EQ(dlg.texts().last(), u"VEJA O PROXIMO PROCESSO (COLEÇÃO OU CLASSE)"_s);
  // "FIM" is on row 2, so the start row moves to 3 and the second click imports only B2.
  EXPECT_EQ(w.Inicio->text(), u"3"_s);
  EXPECT_TRUE(produto(u"A1"_s));
  EXPECT_FALSE(produto(u"B2"_s));
  // the next block: the workbook is asked for again (no sheet was shown)
  dlg.queue(arq);
  w.Processa->click();
  w.esperaProcesso();
  EXPECT_EQ(dlg.texts().last(), u"IMPORTAÇÃO EFETUADA COM SUCESSO"_s);
  EXPECT_EQ(produto(u"B2"_s)->toText("DESCRICAO"), u"CINTO   "_s);

  w.LimpaDados->click();
  EXPECT_EQ(w.DBGrid1->model()->rowCount(), 0);
  EXPECT_EQ(data::Records(dm.main()).count("IMPPROEXC", data::Where::eq("REPRESENTADA", 3)), 0);
}
