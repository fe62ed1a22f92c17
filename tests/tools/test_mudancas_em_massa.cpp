/*
 * Checks the bulk changes of salesperson, customer status and item class, both by calling the
 * massa functions on a test database and by driving the windows 148, 159 and 173. The fixture
 * writes customers and orders straight into the tables, and the tests read the rows back after
 * each run. The function tests compare the counts returned with the rows changed, the counting or
 * checking step coming before the one that writes. The window tests fill the fields, press the
 * button and compare the dialogs shown word for word, so a changed message breaks them. Where a
 * run is refused or answered No, the rows must be as they were.
 */
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "Planilhas.h"
#include "patterns/Helpers.h"
#include <QPushButton>
#include <QTest>

#include "tools/vendedores/RepIteDet148.h"
#include "tools/vendedores/RepIteDet159.h"
#include "tools/vendedores/RepIteDet173.h"
#include "platform/ui/Fields.h"
#include "tools/vendedores/MudancasEmMassa.h"

namespace {

using namespace tools;
using importa_teste::Base;
using namespace Qt::StringLiterals;

// Opens one set of records on the main database, for customers, orders and items, and one on the
// trans database, for salespeople and products. A test adds the salespeople it needs, so a code it
// did not insert counts as unknown.
class MudancasEmMassa : public Base {
 protected:
  data::Records m{dm.main()}, t{dm.trans()};
  void cliente(int codigo, int codVen, int situacao, int regiao = 0, const char* uf = "SP") {
    m.insert("CLIENTE", {{"CODIGO", codigo}, {"NOME", u"C%1"_s.arg(codigo)}, {"CODVEN", codVen}, {"SITUACAO", situacao},
                         {"CODIGOREGIAO", regiao}, {"UF", uf}});
  }
  // The defaults, manufacturer 10 and collection VERAO, fit the class tests, which choose orders
  // by them. No customer or salesperson row is created along with the order.
  void pedido(int numero, int cliente, int vendedor, QDate data, int rep = 10, const char* colecao = "VERAO") {
    m.insert("CAPPED", {{"PEDIDO", numero}, {"CODIGOCLIENTE", cliente}, {"CODIGOVENDEDOR", vendedor},
                        {"DATAPEDIDO", data}, {"CODIGOFORNECEDOR", rep}, {"COLECAO", colecao}});
  }
  // The row is used without a check, so the customer must have been inserted first.
  int codVen(int cliente) { return m.read("CLIENTE", data::Where::eq("CODIGO", cliente))->toInt("CODVEN"); }
  int situacao(int cliente) { return m.read("CLIENTE", data::Where::eq("CODIGO", cliente))->toInt("SITUACAO"); }
};

}  // namespace

TEST(RegrasDeMassa, AnosDecorridos) {
  // A year counts once its day is reached: 15/06/2020 to 14/06/2023 is 2, one day later 3. From 29
  // February the year is complete on 1 March in a common year, and an end before the start gives a
  // negative number.
  const struct {
    QDate de, ate;
    int anos;
  } casos[] = {{{2020, 6, 15}, {2023, 6, 14}, 2}, {{2020, 6, 15}, {2023, 6, 15}, 3},
               {{2020, 2, 29}, {2023, 2, 28}, 2}, {{2020, 2, 29}, {2023, 3, 1}, 3},
               {{2027, 1, 1}, {2026, 12, 18}, -1}};
  for (const auto& c : casos) EXPECT_EQ(massa::anosDecorridos(c.de, c.ate), c.anos) << c.de.toString().toStdString();
}

TEST_F(MudancasEmMassa, TransferenciaDeVendedor) {
  cliente(1, 7, 0);
  cliente(2, 7, 2);
  cliente(3, 8, 0);
  pedido(100, 1, 7, {2026, 1, 1});
  pedido(101, 3, 8, {2026, 1, 1});
  // Customers 1 and 2 belong to salesperson 7. This call only counts, so the transfer below still
  // finds both.
  EXPECT_EQ(massa::contaTransferencia(dm.main(), 7, massa::Onde::ClientesEPedidos).clientes, 2);
  auto n = massa::transfere(dm, 7, 9, massa::Onde::Clientes);
  EXPECT_EQ(n.clientes, 2);
  EXPECT_EQ(codVen(2), 9) << "a blocked customer changes too";
  EXPECT_EQ(m.read("CAPPED", data::Where::eq("PEDIDO", 100))->toInt("CODIGOVENDEDOR"), 7) << "orders keep theirs";
  n = massa::transfere(dm, 7, 9, massa::Onde::Pedidos);
  EXPECT_EQ(n.pedidos, 1);
  EXPECT_EQ(m.read("CAPPED", data::Where::eq("PEDIDO", 100))->toInt("CODIGOVENDEDOR"), 9);
  // Customer 3 and order 101 are the two rows of salesperson 8. Moving to 0 is accepted at this
  // level and leaves them without one; it is window 148 that refuses it.
  n = massa::transfere(dm, 8, 0, massa::Onde::ClientesEPedidos);
  EXPECT_EQ(n.clientes + n.pedidos, 2);
  EXPECT_EQ(codVen(3), 0);
}

// Each customer takes his last order's salesperson (or the fallback) and
// his status by that order's age; the question's counts come from the plan.
TEST_F(MudancasEmMassa, VendedorESituacaoPeloUltimoPedido) {
  t.insert("VENDEDOR", {{"CODIGO", 5}, {"NOME", "ANA"}});
  // A fixed today keeps the three-year limit exact: an order of 15/06/2023 is three whole years
  // old, one of 16/06/2023 is not.
  const QDate hoje(2026, 6, 15);
  cliente(1, 5, 1);  // no order, deactivated: gets the fallback and is active again
  cliente(2, 0, 0);  // last order 15/06/2023 with 5: three whole years, deactivated
  pedido(1, 2, 9, {2020, 1, 1});
  // The later of the two orders decides. Had the one of 2020 been taken, the customer would not
  // end with salesperson 5.
  pedido(2, 2, 5, {2023, 6, 15});
  cliente(3, 0, 0);  // last order 16/06/2023: not yet three years
  pedido(3, 3, 5, {2023, 6, 16});
  cliente(4, 0, 3);  // a prospect whose salesperson is gone: the fallback, active
  // 77 has no VENDEDOR row, so the order's salesperson cannot be used although the order itself is
  // recent.
  pedido(4, 4, 77, {2026, 1, 1});
  cliente(5, 5, 0);  // nothing changes
  pedido(5, 5, 5, {2026, 1, 1});

  // 6 is the fallback salesperson and 3 the years without an order that deactivate. The fallback
  // is not looked up here: 6 has no VENDEDOR row and is still given out.
  const auto plano = massa::planoUltimoPedido(dm, 6, 3, hoje);
  // Customers 1 to 4 change and 5 does not. Customer 2 is the one deactivated, 1 the one active
  // again, 4 the prospect; 3 changes salesperson and keeps its status, so it is in none of the
  // three counts.
  ASSERT_EQ(plano.mudancas.size(), 4);
  EXPECT_EQ(plano.desativados, 1);
  EXPECT_EQ(plano.reativados, 1);
  EXPECT_EQ(plano.bloqueadosOuPotenciais, 1);
  massa::aplica(dm, plano);
  EXPECT_EQ(codVen(1), 6);
  EXPECT_EQ(situacao(1), 0);
  EXPECT_EQ(codVen(2), 5);
  EXPECT_EQ(situacao(2), 1);
  EXPECT_EQ(situacao(3), 0);
  EXPECT_EQ(codVen(4), 6);
  EXPECT_EQ(situacao(4), 0);
  EXPECT_EQ(codVen(5), 5);
}

TEST_F(MudancasEmMassa, VendedorDaRegiaoOuEstado) {
  cliente(1, 0, 0, 3, "SP");
  cliente(2, 0, 1, 3, "MG");
  cliente(3, 0, 2, 0, "MG");
  cliente(4, 0, 0, 0, "RJ");
  // Region 3 has customers 1 and 2, the state MG has 2 and 3. The count takes customer 2 once and
  // gives 3, while the change below reports 4.
  EXPECT_EQ(massa::contaRegiaoOuUf(dm.main(), 3, u"MG"_s, 8), 3);
  EXPECT_EQ(massa::associaRegiaoOuUf(dm, 3, u"MG"_s, 8), 4) << "a customer of both is changed twice";
  EXPECT_EQ(codVen(1), 8);
  EXPECT_EQ(codVen(3), 8);
  EXPECT_EQ(codVen(4), 0);
  EXPECT_EQ(massa::associaRegiaoOuUf(dm, 0, u"S'P"_s, 9), 0) << "a quote in the state is just a character";
  // Region 0 with an empty state selects nobody, even though customers 3 and 4 are stored with
  // region 0.
  EXPECT_EQ(massa::associaRegiaoOuUf(dm, 0, {}, 9), 0);
}

// The code fields of the bulk-change windows: label, field, F2 and the name
// on one row; leaving one empty makes it "0", an unknown code is refused
// and keeps the focus, a known one shows its name.
TEST_F(MudancasEmMassa, CamposDeCodigoDaJanela) {
  // The table definition says which database holds REGIAO, so the row lands where the window looks
  // it up.
  data::Records(dm.connection(data::tableDef(u"REGIAO"_s).db)).insert("REGIAO", {{"CODIGO", 5}, {"DESCRICAO", "SUL"}});
  TRepForDet159 w;
  // The window lives on the stack. Deleting itself on close would free memory it does not own, so
  // that attribute is turned off before it is opened.
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  patterns::abre(&w);
  // Enters the code field, sets the text and moves on to the state. The check hangs on leaving the
  // field, so the focus must really be there first.
  const auto sai = [&](const QString& texto) {
    w.CodigoRegiao->setFocus();
    patterns::processa();
    w.CodigoRegiao->setText(texto);
    w.Uf->setFocus();
    patterns::processa();
  };
  sai(QString());
  EXPECT_EQ(w.CodigoRegiao->text(), u"0"_s);
  EXPECT_TRUE(dlg.texts().isEmpty());
  sai(u"99"_s);
  EXPECT_EQ(dlg.texts().value(0), u"Registro Inexiste"_s);
  EXPECT_TRUE(w.CodigoRegiao->hasFocus());
  sai(u"5"_s);
  EXPECT_EQ(w.LV->text(), u"SUL"_s);
  // The texts are not cleared between the calls, so a size of 1 means the known code added no
  // message to the earlier refusal.
  EXPECT_EQ(dlg.texts().size(), 1);

  // Centres are taken in the window's own coordinates, since the widgets may have different
  // parents.
  const auto centro = [&](QWidget* c) { return c->mapTo(&w, c->rect().center()); };
  auto* f2 = w.findChild<QWidget*>(u"SpeedButton3"_s);
  ASSERT_NE(f2, nullptr);
  EXPECT_NEAR(centro(f2).y(), centro(w.CodigoRegiao).y(), 2);
  EXPECT_NEAR(centro(w.LV).y(), centro(w.CodigoRegiao).y(), 2);
  EXPECT_LT(centro(w.CodigoRegiao).x(), centro(f2).x());
  EXPECT_LT(centro(f2).x(), centro(w.LV).x());
}

// Items take their product's class now; an order with an item whose product
// is gone, or whose new classes clash, stays as it was and is listed.
TEST_F(MudancasEmMassa, ClassesDosItensPorPedido) {
  const auto produto = [&](int classe, int seq, const char* codigo, const char* linha = "VERAO") {
    t.insert("PRODUTO", {{"COD_LINHA", 10}, {"COD_CLASSE", classe}, {"SEQ_USUARIO", seq}, {"COD_DA_FABRICA", codigo},
                         {"DESCRICAO", u"DESC %1"_s.arg(QString::fromLatin1(codigo))}, {"LINHA", linha}});
  };
  // SEQUSUARIO is always 1, yet item B is matched to its product, whose SEQ_USUARIO is 2: the
  // product's code is what finds it.
  const auto item = [&](int pedido, int classe, int seq, const char* codigo, const char* descricao = "ITEM") {
    m.insert("IMPPED", {{"PEDIDO", pedido}, {"FORNECEDOR", 10}, {"CLASSE", classe}, {"SEQUSUARIO", 1}, {"COR", "."},
                        {"SEQ", seq}, {"ITEM", seq}, {"PRODUTO", codigo}, {"DESCRICAO", descricao},
                        {"QTDTOTAL", 2.5}, {"VALORDIGITADO", 12.0}});
  };
  produto(7, 1, "A");
  produto(8, 2, "B");
  pedido(1, 1, 0, {2026, 3, 1});
  item(1, 0, 1, "A", "");
  // Already in its product's class 8, so it is read but not counted as changed.
  item(1, 8, 2, "B");
  pedido(2, 1, 0, {2026, 3, 2});
  item(2, 0, 1, "A");
  item(2, 0, 2, "SUMIU");
  pedido(3, 1, 0, {2025, 1, 1});  // before the period
  item(3, 0, 1, "A");

  // Manufacturer 10, no collection, the whole of 2026. Order 3, of January 2025, falls outside.
  const massa::SelecaoPedidos s{10, {}, {2026, 1, 1}, {2026, 12, 31}};
  const auto v = massa::verificaClasses(dm, s);
  ASSERT_EQ(v.semProduto.size(), 1);
  EXPECT_EQ(v.semProduto[0].pedido, 2);
  EXPECT_EQ(m.count("IMPPED", data::Where::eq("CLASSE", 7)), 0) << "the check changes nothing";
  // The lambda runs at once: it writes the error sheet to a file and hands over the path, so the
  // sheet is checked as read back from disk.
  const auto erros = lePlanilha([&] {
    const QString arq = inst.file(u"erros.xlsx"_s);
    massa::planilhaSemProduto(v.semProduto).grava(arq);
    return arq;
  }());
  EXPECT_EQ(erros[0][0], u"PEDIDOS COM ERRO AO IMPORTAR"_s);
  EXPECT_EQ(erros[2].mid(0, 5), (QStringList{u"PED.2 ITEM: 2"_s, u"PRODUTO NÃO ENCONTRADO: "_s, u"SUMIU"_s, u"ITEM"_s,
                                             u"n:12|\"R$ \"#,##0.00"_s}));

  const auto r = massa::reassociaClasses(dm, s);
  // Both orders of the period count as read, including the one not saved. The single item changed
  // is A of order 1, from class 0 to 7.
  EXPECT_EQ(r.pedidos, 2);
  EXPECT_EQ(r.itensMudados, 1);
  ASSERT_EQ(r.naoGravados.size(), 1);
  EXPECT_EQ(r.naoGravados[0].pedido, 2);
  const auto a = m.read("IMPPED", data::Where::eq("PEDIDO", 1).andEq("SEQ", 1));
  EXPECT_EQ(a->toInt("CLASSE"), 7);
  EXPECT_EQ(a->toText("DESCRICAO"), u"DESC A"_s) << "an empty description takes the product's";
  EXPECT_DOUBLE_EQ(a->toDouble("QTDTOTAL"), 2.5);
  // Item A of order 2 has a product and could change, but the order is kept whole because its
  // other item has none.
  EXPECT_EQ(m.read("IMPPED", data::Where::eq("PEDIDO", 2).andEq("SEQ", 1))->toInt("CLASSE"), 0);
  EXPECT_EQ(m.read("IMPPED", data::Where::eq("PEDIDO", 3))->toInt("CLASSE"), 0);

  // by collection: any date, the product of that collection only
  const auto c = massa::reassociaClasses(dm, {10, u"INVERNO"_s, {}, {}});
  // The orders are all of VERAO, so asking for INVERNO with empty dates selects none.
  EXPECT_EQ(c.pedidos, 0);
}

// 159 asks first, naming how many customers change and that a salesperson
// 0 leaves them without one: No changes nothing, Yes changes them all.
TEST_F(MudancasEmMassa, RegiaoPerguntaAntesDeMudar) {
  t.insert("VENDEDOR", {{"CODIGO", 7}, {"NOME", "ANA"}});
  data::Records(dm.connection(data::tableDef(u"REGIAO"_s).db)).insert("REGIAO", {{"CODIGO", 3}, {"DESCRICAO", "SUL"}});
  cliente(1, 5, 0, 3);
  cliente(2, 7, 1, 3);
  cliente(3, 5, 0, 4);
  TRepForDet159 w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  patterns::abre(&w);
  // Moves through both fields and on to the state so each is checked on leaving. The texts are
  // cleared just before the click, so what remains comes from the run.
  const auto processa = [&](const QString& regiao, const QString& vendedor) {
    w.CodigoRegiao->setFocus();
    w.CodigoRegiao->setText(regiao);
    w.CodigoVendedorPara->setFocus();
    w.CodigoVendedorPara->setText(vendedor);
    w.Uf->setFocus();
    patterns::processa();
    dlg.clear();
    QTest::mouseClick(w.Executa2, Qt::LeftButton);
    patterns::processa();
  };

  // Queued for the first question alone. The later calls queue nothing, and their question goes
  // through as confirmed.
  dlg.queue(int(ui::Answer::No));
  // The salesperson left empty counts as 0, so the question warns that customers 1 and 2 would be
  // left without one.
  processa(u"3"_s, QString());
  EXPECT_EQ(dlg.texts(), QStringList{u"2 cliente(s) da região 3 ficam SEM VENDEDOR (vendedor 0). Confirma?"_s});
  EXPECT_EQ(codVen(1), 5);
  EXPECT_EQ(codVen(2), 7);

  processa(u"3"_s, u"7"_s);
  EXPECT_EQ(dlg.texts().value(0), u"1 cliente(s) da região 3 passam para o vendedor 7 - ANA. Confirma?"_s)
      << "the one who has 7 already does not change";
  EXPECT_EQ(dlg.texts().value(1), u"PROCESSO EFETIVADO!! 1 cliente(s) da região 3 passaram para o vendedor 7 - ANA."_s);
  EXPECT_EQ(codVen(1), 7);
  EXPECT_EQ(codVen(3), 5);

  // Both customers of region 3 now have 7, so no question is asked and the one text says that
  // nothing changed.
  processa(u"3"_s, u"7"_s);
  EXPECT_EQ(dlg.texts(), QStringList{u"NENHUM CLIENTE DA REGIÃO 3 MUDA DE VENDEDOR - NADA FOI MUDADO"_s});
  processa(u"0"_s, u"7"_s);
  EXPECT_EQ(dlg.texts(), QStringList{u"INFORME A REGIÃO E OU A U.F. DOS CLIENTES - NADA FOI MUDADO"_s});
}

// 173 counts what its run changes before it asks; No leaves every item as
// it was, Yes rewrites them and the counts show what was done.
TEST_F(MudancasEmMassa, ClassesPerguntamAntesDeMudar) {
  t.insert("PRODUTO", {{"COD_LINHA", 10}, {"COD_CLASSE", 7}, {"SEQ_USUARIO", 1}, {"COD_DA_FABRICA", "A"},
                       {"DESCRICAO", "DESC A"}, {"LINHA", "VERAO"}});
  const auto item = [&](int pedido, int seq, const char* codigo) {
    m.insert("IMPPED", {{"PEDIDO", pedido}, {"FORNECEDOR", 10}, {"CLASSE", 0}, {"SEQUSUARIO", 1}, {"COR", "."},
                        {"SEQ", seq}, {"ITEM", seq}, {"PRODUTO", codigo}, {"DESCRICAO", "ITEM"}});
  };
  pedido(1, 1, 0, QDate::currentDate());
  item(1, 1, "A");
  item(1, 2, "A");
  pedido(2, 1, 0, QDate::currentDate());
  item(2, 1, "SUMIU");
  TRepForDet173 w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  patterns::abre(&w);
  EXPECT_TRUE(w.LPed->text().isEmpty()) << "no counts before a run";
  EXPECT_TRUE(w.LCor->text().isEmpty());
  w.CodRepFil = 10;
  // The orders are dated today and the period starts yesterday, which brings both into the
  // selection. The end date stays as the window opened it.
  w.DatIni->setDate(QDate::currentDate().addDays(-1));
  const QString pergunta =
      u"2 item(ns) de 1 pedido(s) passam à classe que o produto tem no cadastro (1 pedido(s) com item sem produto no "
      "cadastro ficam como estão: veja \"VERIFICAR ERRO\"). Confirma?"_s;

  dlg.queue(int(ui::Answer::No));
  QTest::mouseClick(w.Executa, Qt::LeftButton);
  EXPECT_EQ(dlg.texts(), QStringList{pergunta});
  EXPECT_EQ(m.count("IMPPED", data::Where::eq("CLASSE", 7)), 0);

  dlg.clear();
  QTest::mouseClick(w.Executa, Qt::LeftButton);
  ASSERT_EQ(dlg.texts().size(), 2);
  EXPECT_EQ(dlg.texts()[0], pergunta);
  EXPECT_TRUE(dlg.texts()[1].startsWith(u"Processo efetivado!!!"_s)) << dlg.texts()[1].toStdString();
  EXPECT_EQ(m.count("IMPPED", data::Where::eq("CLASSE", 7)), 2);
  // The two orders read include the one left as it was for its missing product; the two items
  // changed are both of order 1.
  EXPECT_EQ(w.LPed->text(), u"2 pedido(s) lido(s)"_s);
  EXPECT_EQ(w.LCor->text(), u"2 item(ns) mudado(s)"_s);

  dlg.clear();
  QTest::mouseClick(w.Executa, Qt::LeftButton);
  // Both sides are cut at 62 characters, which ends on "NADA", so the rest of the message is not
  // compared.
  EXPECT_EQ(dlg.texts().value(0).left(62), u"NENHUM ITEM DOS 2 PEDIDO(S) ESCOLHIDO(S) MUDA DE CLASSE - NADA "_s.left(62));
}

// A salesperson typed that does not exist: "Registro Inexiste" as the field
// is left and the focus back in it; "Processa" pressed then runs nothing
// and says it again, in 159 as in 148. 148 with the same salesperson on
// both sides, or one who has nothing, changes nothing and says so.
TEST_F(MudancasEmMassa, UmVendedorQueNaoExisteNaoRecebeClientes) {
  t.insert("VENDEDOR", {{"CODIGO", 7}, {"NOME", "ANA"}});
  cliente(1, 7, 0, 3, "SP");
  cliente(2, 7, 0, 3, "SP");
  cliente(3, 0, 0, 3, "SP");
  // Types as a user would and leaves with Enter. The old text is selected first so that the typing
  // replaces it.
  const auto digitaEnter = [](QLineEdit* campo, const QString& texto) {
    campo->setFocus();
    patterns::processa();
    campo->selectAll();
    patterns::digita(campo, texto);
    QTest::keyClick(campo, Qt::Key_Return);
    patterns::processa();
  };
  {
    TRepForDet159 w;
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    patterns::abre(&w);
    w.Uf->setFocus();
    w.Uf->lineEdit()->selectAll();
    patterns::digita(w.Uf, u"SP"_s);
    dlg.clear();
    digitaEnter(w.CodigoVendedorPara, u"77"_s);
    EXPECT_EQ(dlg.texts(), QStringList{u"Registro Inexiste"_s});
    EXPECT_TRUE(w.CodigoVendedorPara->hasFocus());
    EXPECT_EQ(w.CodigoVendedorPara->text(), u"77"_s);
    dlg.clear();
    // The code is still the unknown 77. The press must check it again, otherwise customers 1 and
    // 2, both of state SP, would go to a salesperson who does not exist.
    w.Executa2->click();
    patterns::processa();
    EXPECT_EQ(dlg.texts(), QStringList{u"Registro Inexiste"_s});
    EXPECT_TRUE(w.CodigoVendedorPara->hasFocus());
    for (int c : {1, 2, 3}) EXPECT_EQ(codVen(c), c == 3 ? 0 : 7) << c;
  }
  TRepForDet148 w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  patterns::abre(&w);
  // Neither setText nor click() moves the focus, so here it is the press that must find the wrong
  // code.
  const auto processa = [&](const QString& de, const QString& para) {
    w.CodigoVendedor->setText(de);
    w.CodigoVendedorPara->setText(para);
    dlg.clear();
    w.Executa2->click();
    patterns::processa();
  };
  processa(u"7"_s, u"77"_s);
  EXPECT_EQ(dlg.texts(), QStringList{u"Registro Inexiste"_s});
  EXPECT_TRUE(w.CodigoVendedorPara->hasFocus());
  // no salesperson to move to: salesperson 0 does not exist, nothing is offered
  processa(u"7"_s, QString());
  EXPECT_EQ(dlg.texts(), QStringList{u"ESCOLHA O VENDEDOR (PARA): NÃO HÁ VENDEDOR 0 - NADA FOI MUDADO"_s});
  EXPECT_TRUE(w.CodigoVendedorPara->hasFocus());
  for (int c : {1, 2, 3}) EXPECT_EQ(codVen(c), c == 3 ? 0 : 7) << c;
  processa(u"7"_s, u"7"_s);
  EXPECT_EQ(dlg.texts(), QStringList{u"O VENDEDOR (DE) E O VENDEDOR (PARA) SÃO O MESMO - NADA FOI MUDADO"_s});
  // 8 now exists but has no customer or order, which separates this message from the one for an
  // unknown code.
  t.insert("VENDEDOR", {{"CODIGO", 8}, {"NOME", "BIA"}});
  processa(u"8"_s, u"7"_s);
  EXPECT_EQ(dlg.texts(), QStringList{u"NENHUM CLIENTE OU PEDIDO DO VENDEDOR 8 - NADA FOI MUDADO"_s});
  for (int c : {1, 2, 3}) EXPECT_EQ(codVen(c), c == 3 ? 0 : 7) << c;
  // a real one: asked, done, and the end says how many
  processa(u"7"_s, u"8"_s);
  // Customers 1 and 2 are the ones with 7. No order was inserted in this test, hence 0 in both
  // texts.
  EXPECT_EQ(dlg.texts(), (QStringList{u"Passa do vendedor 7 para o vendedor 8: 2 cliente(s) e 0 pedido(s). Confirma?"_s,
                                      u"PROCESSO EFETIVADO!! 2 cliente(s) e 0 pedido(s) passaram do vendedor 7 para o vendedor 8."_s}));
  EXPECT_EQ(codVen(1), 8);
}
