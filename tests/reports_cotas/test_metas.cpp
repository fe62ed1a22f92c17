// Class goals measured against orders worked out by hand.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTableView>
#include <QToolButton>

#include "Fixture.h"
#include "platform/ui/Fields.h"
#include "report/ReportTestUtil.h"
#include "reports/cotas/Metas.h"
#include "reports/cotas/RepIteDet152.h"
#include "reports/cotas/RepIteDet154.h"

using namespace reports::cotas;
using namespace Qt::StringLiterals;
using V = std::vector<double>;

namespace {

// Manufacturer 5's products: A1 class 1, A2 class 2 and also class 1 under
// another sequence (the class-1 goal counts it), B2 class 2, Z0 class 0.
// Customers 7 and 8 of group 3, 9 of group 4. Orders of March 2024:
//   200 cust 7, 01/03, BORDERO 0:    A1 10/100, B2 1/10, Z0 2/20, A2 4/40
//   201 cust 8, 31/03, BORDERO 2:    A1 5/50
//   202 cust 9, 15/03, BORDERO 1:    A1 3/30, XX 1/5 (not in the catalogue)
//   203 cust 7, 20/03, cancelled 3:  A1 100/1000
//   204 cust 7, 01/04 (after):       A1 50/500
//   205 cust 7, 10/03, manufacturer 6: A1 7/70
class Metas : public testcotas::Base {
 protected:
  void SetUp() override {
    Base::SetUp();
    representada(5, u"FABRICA A"_s, u"A"_s);
    for (auto [c, g] : {std::pair{7, 3}, {8, 3}, {9, 4}}) {
      cliente(c, u"CLIENTE %1"_s.arg(c), u"c@x.com"_s);
      exec(main(), u"update CLIENTE set CODGRU = %1 where CODIGO = %2"_s.arg(g).arg(c));
    }
    produtoClasse(5, 1, 1, "A1");
    produtoClasse(5, 2, 2, "A2");
    produtoClasse(5, 1, 3, "A2");
    produtoClasse(5, 2, 4, "B2");
    produtoClasse(5, 0, 5, "Z0");
    ped(200, 5, 7, QDate(2024, 3, 1), 0, {{"A1", 10, 100}, {"B2", 1, 10}, {"Z0", 2, 20}, {"A2", 4, 40}});
    ped(201, 5, 8, QDate(2024, 3, 31), 2, {{"A1", 5, 50}});
    ped(202, 5, 9, QDate(2024, 3, 15), 1, {{"A1", 3, 30}, {"XX", 1, 5}});
    ped(203, 5, 7, QDate(2024, 3, 20), 3, {{"A1", 100, 1000}});
    ped(204, 5, 7, QDate(2024, 4, 1), 0, {{"A1", 50, 500}});
    ped(205, 6, 7, QDate(2024, 3, 10), 0, {{"A1", 7, 70}});
  }
  void produtoClasse(int rep, int cla, int seq, const char* codigo) {
    data::Records(trans()).insert("PRODUTO", {{"COD_LINHA", rep}, {"COD_CLASSE", cla}, {"SEQ_USUARIO", seq},
                                              {"COD_DA_FABRICA", codigo}});
  }
  struct It {
    const char* produto;
    double qtd, total;
  };
  void ped(int numero, int rep, int cli, QDate d, int bordero, std::initializer_list<It> itens) {
    rm().insert("CAPPED", {{"PEDIDO", numero}, {"CODIGOFORNECEDOR", rep}, {"CODIGOCLIENTE", cli}, {"CODIGOVENDEDOR", 1},
                           {"DATAPEDIDO", d}, {"BORDERO", bordero}});
    int n = 0;
    for (const It& i : itens) item(numero, ++n, rep, i.produto, i.qtd, i.total);
  }
  void meta(int id, int cla, int cli, int gru, double qtd = 100, double valor = 1000,
            QDate de = QDate(2024, 3, 1), QDate ate = QDate(2024, 3, 31)) {
    data::Records(trans()).insert(
        "COTACLASSE", {{"ID", id}, {"CODREP", 5}, {"CODCLA", cla}, {"CODCLI", cli}, {"CODGRU", gru},
                       {"DATAINICIAL", de}, {"DATAFINAL", ate}, {"QTDMET", qtd},
                       {"VALMET", valor}, {"QTDMETREAL", 99}, {"VALMETREAL", 99}, {"PERQTDMET", 99},
                       {"PERVALMET", 99}, {"SEL", " "}});
  }
  QString sel(int id) {
    return data::Records(trans()).read("COTACLASSE", data::Where::eq("ID", id))->toText("SEL");
  }
  bool roda(TRepForDet154& w, QPushButton* b) {
    QSignalSpy fim(&w, &reports::JanelaRelatorio::terminou);
    b->click();
    return fim.wait(60000);
  }
  V gravado(int id) {
    const auto r = data::Records(trans()).read("COTACLASSE", data::Where::eq("ID", id));
    return {r->toDouble("QTDMETREAL"), r->toDouble("VALMETREAL"), r->toDouble("PERQTDMET"), r->toDouble("PERVALMET")};
  }
};

TEST_F(Metas, CustomerGroupAndClassNarrowTheCountedItems) {
  struct Caso {
    const char* nome;
    int cla, cli, gru;
    double qtdMeta, valMeta;
    V esperado;  // realised qtd, value, % qtd, % value
  };
  const Caso casos[] = {
      {"todos os clientes", 1, 0, 0, 100, 1000, {22, 220, 22, 22}},
      {"um cliente", 1, 7, 0, 100, 1000, {14, 140, 14, 14}},
      {"um grupo", 1, 0, 3, 100, 1000, {19, 190, 19, 19}},
      {"cliente no grupo", 1, 7, 3, 100, 1000, {14, 140, 14, 14}},
      {"cliente fora do grupo", 1, 7, 4, 100, 1000, {0, 0, 0, 0}},
      {"classe 0: todas as classes, e os sem classe", 0, 0, 0, 100, 1000, {26, 255, 26, 25.5}},
      {"classe 0 de um cliente", 0, 9, 0, 100, 1000, {4, 35, 4, 3.5}},
      {"classe 2", 2, 0, 0, 100, 1000, {5, 50, 5, 5}},
      {"sem meta de quantidade", 1, 0, 0, 0, 800, {0, 220, 0, 27.5}},
      {"sem meta de valor", 1, 0, 0, 40, 0, {22, 0, 55, 0}},
  };
  QList<int> ids;
  int id = 0;
  for (const Caso& c : casos) {
    meta(++id, c.cla, c.cli, c.gru, c.qtdMeta, c.valMeta);
    ids << id;
  }
  const QList<RealizadoMeta> r = recalculaMetas(main(), trans(), ids);
  ASSERT_EQ(r.size(), ids.size());
  for (int i = 0; i < ids.size(); ++i) {
    SCOPED_TRACE(casos[i].nome);
    EXPECT_EQ(gravado(ids[i]), casos[i].esperado);
    EXPECT_EQ(V({r[i].qtd, r[i].valor, r[i].perQtd, r[i].perValor}), casos[i].esperado);
  }
  EXPECT_FALSE(r[4].tocada);
  EXPECT_TRUE(r[8].tocada);  // counted even where the target is 0
}

TEST_F(Metas, AStoppedRunKeepsThePreviousFigures) {
  meta(1, 1, 0, 0);
  meta(2, 1, 7, 0);
  int vistas = 0;
  EXPECT_ANY_THROW(recalculaMetas(main(), trans(), {1, 2}, [&vistas] {
    if (++vistas == 2) throw std::runtime_error("parado");
  }));
  EXPECT_EQ(gravado(1), V({99, 99, 99, 99}));
}

TEST_F(Metas, Window152InsertsMeasuresChangesAndDeletesAGoal) {
  meta(7, 1, 7, 0);
  TRepForDet152 w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  clientes::abre(&w);
  w.CodigoRep->setText(u"5"_s);
  ASSERT_TRUE(w.VerificaRepresentada());
  w.CodCla->setText(u"1"_s);
  w.CodCli->setText(u"0"_s);
  w.CodGru->setText(u"3"_s);
  w.DatIni->setText(u"01/03/2024"_s);
  w.DatFin->setText(u"31/03/2024"_s);
  w.CotaVal->setText(u"1.000,00"_s);
  w.CotaQtd->setText(u"100"_s);
  w.Obs->setPlainText(u"ligar em março"_s);
  w.GraCapItemClick();
  EXPECT_EQ(dlg.texts().last(), u"INCLUSÃO EFETIVADA!!"_s);
  const auto nova = data::Records(trans()).read("COTACLASSE", data::Where::eq("ID", 8));  // the next key
  ASSERT_TRUE(nova.has_value());
  EXPECT_DOUBLE_EQ(nova->toDouble("VALMET"), 1000);
  EXPECT_EQ(nova->toText("OBS"), u"ligar em março"_s);
  EXPECT_EQ(sel(8), u" "_s);

  w.BuscaClick();
  EXPECT_EQ(dlg.texts().last(), u"COLOQUE EM MODO DE ALTGERAÇÃO PARA ATUALIZAR OS DADOS"_s);
  EXPECT_EQ(gravado(8), V({0, 0, 0, 0}));

  ASSERT_EQ(w.lista().size(), 2);
  ASSERT_EQ(w.lista()[w.linhaAtual()].toInt("ID"), 8);  // on the last goal
  w.DBGrid1DblClick();
  EXPECT_EQ(w.Altera, 8);
  EXPECT_EQ(w.CotaVal->text(), u"1.000,00"_s);
  w.BuscaClick();
  EXPECT_EQ(gravado(8), V({19, 190, 19, 19}));
  // the grid shows the goal's figures as they were recomputed, each in its column
  const QAbstractItemModel* grade = w.DBGrid1->model();
  int l = 0;
  while (l < w.lista().size() && w.lista()[l].toInt("ID") != 8) ++l;
  ASSERT_LT(l, w.lista().size());
  QStringList celulas, titulos;
  for (int c = 0; c < grade->columnCount(); ++c) {
    celulas << grade->index(l, c).data().toString();
    titulos << grade->headerData(c, Qt::Horizontal).toString();
  }
  EXPECT_EQ(titulos.first(), u"ID"_s);
  EXPECT_EQ(titulos.last(), u"PERVALMET"_s);
  EXPECT_EQ(celulas, (QStringList{u"8"_s, u"5"_s, u"1"_s, u"0"_s, u"3"_s, u"01/03/2024"_s, u"31/03/2024"_s, u"100"_s,
                                  u"19"_s, u"19,00"_s, u"1.000,00"_s, u"190,00"_s, u"19,00"_s}));

  // a change takes the realised figures back to 0
  w.DBGrid1DblClick();
  w.CotaQtd->setText(u"50"_s);
  w.GraCapItemClick();
  EXPECT_EQ(dlg.texts().last(), u"ALTERAÇÃO EFETIADA!!"_s);
  EXPECT_EQ(gravado(8), V({0, 0, 0, 0}));
  EXPECT_DOUBLE_EQ(data::Records(trans()).read("COTACLASSE", data::Where::eq("ID", 8))->toDouble("QTDMET"), 50);
  EXPECT_EQ(w.Altera, 0);

  w.SpeedButton1Click();  // the cursor on goal 8
  EXPECT_EQ(dlg.texts().last(), u"Registro Excluído"_s);
  EXPECT_FALSE(data::Records(trans()).read("COTACLASSE", data::Where::eq("ID", 8)).has_value());
  EXPECT_EQ(w.lista().size(), 1);
}

// Window 152's header typed as the user does: each code shows its name or
// is refused, the class only among the manufacturer's and the common ones,
// F2 opens each lookup, an impossible date sends the focus to the first
// one, and the goals take digits and show as money.
TEST_F(Metas, Window152HeaderNamesWhatIsTypedAndRefusesWhatIsNone) {
  exec(trans(), u"insert into CLASSE (CODIGO, REPRESENTADA, DESCRICAO) values (1, 5, 'CAMISAS')"_s);
  exec(trans(), u"insert into CLASSE (CODIGO, REPRESENTADA, DESCRICAO) values (2, 6, 'DE OUTRA')"_s);
  exec(trans(), u"insert into CLASSE (CODIGO, REPRESENTADA, DESCRICAO) values (4, 0, 'COMUM')"_s);
  exec(main(), u"insert into GRUCLI (CODIGO, DESCRICAO) values (3, 'GRUPO TRES')"_s);
  meta(7, 1, 7, 0);
  QList<int> consultas;
  dlg.onModal = [&consultas](QDialog* d) {
    if (auto* f = qobject_cast<app::Form*>(d)) consultas << f->number();
    return 0;
  };
  TRepForDet152 w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  clientes::abre(&w);
  w.CodigoRep->setFocus();
  clientes::processa();

  w.SpeedButton8->click();  // no manufacturer yet
  EXPECT_TRUE(dlg.texts().contains(u"Erro - sem a empresa"_s));
  EXPECT_TRUE(consultas.isEmpty());

  // leaving a field by Enter: what it shows and where the focus goes
  auto sai = [](QLineEdit* campo, const QString& texto) {
    campo->setFocus();
    clientes::processa();
    campo->setText(texto);
    clientes::tecla(campo, Qt::Key_Return);
    clientes::processa();
  };
  sai(w.CodigoRep, u"5"_s);
  EXPECT_EQ(w.LR->text(), u"FABRICA A"_s);
  EXPECT_EQ(w.lista().size(), 1);
  EXPECT_TRUE(w.CodCla->hasFocus());

  struct Caso {
    QLineEdit* campo;
    const char* texto;
    QLabel* nome;
    const char* mostra;     // the name shown, or the message when refused
    bool recusa;
  };
  const Caso casos[] = {
      {w.CodCla, "2", w.LC, "Registro Inexiste!", true},  // another manufacturer's class
      {w.CodCla, "4", w.LC, "COMUM", false},
      {w.CodCla, "1", w.LC, "CAMISAS", false},
      {w.CodCli, "99", w.LCl, "Registro Inexiste!!!", true},
      {w.CodCli, "7", w.LCl, "CLIENTE 7", false},
      {w.CodGru, "8", w.LG, "Registro Inexiste!!!", true},
      {w.CodGru, "3", w.LG, "GRUPO TRES", false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.texto);
    dlg.clear();
    sai(c.campo, QString::fromUtf8(c.texto));
    EXPECT_EQ(c.campo->hasFocus(), c.recusa);
    if (c.recusa) EXPECT_EQ(dlg.texts(), QStringList{QString::fromUtf8(c.mostra)});
    else EXPECT_EQ(c.nome->text(), QString::fromUtf8(c.mostra));
  }
  EXPECT_EQ(w.lista().size(), 1);  // the goals of manufacturer and class

  for (QToolButton* f2 : {w.SpeedButton7, w.SpeedButton8, w.SpeedButton4, w.SpeedButton3}) f2->click();
  EXPECT_EQ(consultas, (QList<int>{23, 25, 31, 17}));

  dlg.clear();
  w.DatIni->setText(u"01/03/2024"_s);
  sai(w.DatFin, u"31/02/2024"_s);
  EXPECT_EQ(dlg.texts(), QStringList{u"Data inválida!!"_s});
  EXPECT_TRUE(w.DatIni->hasFocus());

  w.CotaVal->setFocus();
  clientes::processa();
  w.CotaVal->selectAll();
  clientes::digita(w.CotaVal, u"12a34"_s);
  EXPECT_EQ(w.CotaVal->text(), u"1234"_s);
  clientes::tecla(w.CotaVal, Qt::Key_Return);
  EXPECT_EQ(w.CotaVal->text(), u"1.234,00"_s);
}

// Goals of manufacturer 5: 1 class 1 for group 3, 2 class 1 for customer 7,
// 3 of class 2 (the class filter leaves it out), 4 of class 1 for customer
// 9 running into April (its period is not inside the one typed).
TEST_F(Metas, Window154SelectsRecomputesAndPrintsTheMarkedGoals) {
  exec(main(), u"insert into GRUCLI (CODIGO, DESCRICAO) values (3, 'GRUPO TRES')"_s);
  exec(trans(), u"insert into CLASSE (CODIGO, REPRESENTADA, DESCRICAO) values (1, 5, 'CAMISAS')"_s);
  exec(trans(), u"insert into CLASSE (CODIGO, REPRESENTADA, DESCRICAO) values (2, 5, 'CALCAS')"_s);
  meta(1, 1, 0, 3);
  meta(2, 1, 7, 0);
  meta(3, 2, 0, 0);
  meta(4, 1, 9, 0, 100, 1000, QDate(2024, 3, 1), QDate(2024, 4, 30));
  exec(trans(), u"update COTACLASSE set SEL = 'X' where ID = 3"_s);

  TRepForDet154 w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  clientes::abre(&w);
  w.DatPedIni->setDate(QDate(2024, 3, 1));
  w.DatPedFin->setDate(QDate(2024, 3, 31));
  QPushButton* aplica = w.Botoes.value(u"Aplica"_s);
  ASSERT_NE(aplica, nullptr);
  aplica->click();
  EXPECT_TRUE(dlg.texts().contains(u"Deve ser selecionado uma representada "_s));

  w.CodRep = 5;
  w.Classes = {1};
  // printing with no goal of the question marked says to mark one
  dlg.clear();
  w.Botoes.value(u"Executa2"_s)->click();
  EXPECT_EQ(dlg.texts(), QStringList{u"Nenhuma meta marcada para imprimir: marque as metas com um duplo clique na grade "
                                     "ou com \"Aplica Filtro\""_s});
  EXPECT_FALSE(w.rodando());
  ASSERT_TRUE(roda(w, aplica));
  EXPECT_EQ(QStringList({sel(1), sel(2), sel(3), sel(4)}), QStringList({u"X"_s, u"X"_s, u" "_s, u" "_s}));
  ASSERT_EQ(w.tabela().linhas.size(), 2);

  // a double click unmarks the goal and lists them all; a second marks it again
  QSignalSpy fim(&w, &reports::JanelaRelatorio::terminou);
  w.alterna(1);  // goal 2
  ASSERT_TRUE(fim.wait(60000));
  EXPECT_EQ(sel(2), u" "_s);
  EXPECT_EQ(w.tabela().linhas.size(), 4);
  w.alterna(1);
  ASSERT_TRUE(fim.wait(60000));
  EXPECT_EQ(sel(2), u"X"_s);

  const QString pdf = inst.file(u"prog.pdf"_s);
  dlg.queue(pdf);
  ASSERT_TRUE(roda(w, w.GeraPdf));
  EXPECT_EQ(gravado(1), V({19, 190, 19, 19}));
  EXPECT_EQ(gravado(2), V({14, 140, 14, 14}));
  EXPECT_EQ(gravado(3), V({99, 99, 99, 99}));  // another class: left alone
  const QString texto = reporttest::pdfText(pdf);
  EXPECT_TRUE(texto.contains(u"Programação por classe"_s)) << texto.toStdString();
  EXPECT_TRUE(texto.contains(u"CAMISAS"_s));
  // every heading whole, in two lines where one does not fit its column
  for (const QString& palavra : {u"Percentual"_s, u"realizado"_s, u"Valor"_s})
    EXPECT_TRUE(texto.contains(palavra)) << palavra.toStdString() << "\n" << texto.toStdString();
  EXPECT_FALSE(texto.contains(u"CALCAS"_s));
  EXPECT_TRUE(texto.contains(u"GRUPO TRES"_s));
  EXPECT_TRUE(texto.contains(u"CLIENTE 7"_s));
  EXPECT_TRUE(texto.contains(u"190,00"_s));
  EXPECT_TRUE(texto.contains(u"140,00"_s));
  EXPECT_FALSE(texto.contains(u"CLIENTE 9"_s));
}

// Goals typed in 152 as the window says: class 0 ("0 = todas as classes")
// for every customer, and class 2 for customer 9, whom no order of that
// class reaches; a period typed backwards is refused in words, nothing
// stored. 154 marks both, recomputes and prints them: the class-0 goal with
// every item of the manufacturer's March orders (26 pieces, 255,00), the
// other with its zeros rather than left out.
TEST_F(Metas, AClassZeroGoalCountsEveryClassAndAGoalNothingReachedPrintsItsZeros) {
  exec(trans(), u"insert into CLASSE (CODIGO, REPRESENTADA, DESCRICAO) values (2, 5, 'CALCAS')"_s);
  TRepForDet152 w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  clientes::abre(&w);
  auto sai = [](QLineEdit* campo, const QString& texto) {
    campo->setFocus();
    clientes::processa();
    campo->setText(texto);
    clientes::tecla(campo, Qt::Key_Return);
    clientes::processa();
  };
  auto grava = [&](const QString& cla, const QString& cli, const QString& de, const QString& ate) {
    sai(w.CodigoRep, u"5"_s);
    sai(w.CodCla, cla);
    sai(w.CodCli, cli);
    sai(w.CodGru, u"0"_s);
    sai(w.DatIni, de);
    sai(w.DatFin, ate);
    sai(w.CotaVal, u"1.000,00"_s);
    sai(w.CotaQtd, u"100"_s);
    dlg.clear();
    w.GraCapItem->click();
    clientes::processa();
  };
  const auto metas = [&] { return data::Records(trans()).list("COTACLASSE", {}, {u"ID"_s}).size(); };

  grava(u"0"_s, u"0"_s, u"31/03/2024"_s, u"01/03/2024"_s);
  EXPECT_EQ(dlg.texts(), QStringList{periodoInvertido()});
  EXPECT_EQ(metas(), 0);
  EXPECT_TRUE(w.DatFin->hasFocus());

  grava(u"0"_s, u"0"_s, u"01/03/2024"_s, u"31/03/2024"_s);
  EXPECT_EQ(dlg.texts(), QStringList{u"INCLUSÃO EFETIVADA!!"_s});
  grava(u"2"_s, u"9"_s, u"01/03/2024"_s, u"31/03/2024"_s);
  EXPECT_EQ(dlg.texts(), QStringList{u"INCLUSÃO EFETIVADA!!"_s});
  ASSERT_EQ(metas(), 2);
  w.close();

  TRepForDet154 p;
  p.setAttribute(Qt::WA_DeleteOnClose, false);
  clientes::abre(&p);
  p.CodRep = 5;
  p.DatPedIni->setDate(QDate(2024, 3, 1));
  p.DatPedFin->setDate(QDate(2024, 3, 31));
  ASSERT_TRUE(roda(p, p.Botoes.value(u"Aplica"_s)));
  ASSERT_EQ(p.tabela().linhas.size(), 2);
  const QString pdf = inst.file(u"classes.pdf"_s);
  dlg.queue(pdf);
  ASSERT_TRUE(roda(p, p.GeraPdf));
  EXPECT_EQ(gravado(1), V({26, 255, 26, 25.5}));
  EXPECT_EQ(gravado(2), V({0, 0, 0, 0}));
  const QString texto = reporttest::pdfText(pdf);
  for (const QString& s : {u"TODAS AS CLASSES"_s, u"TODOS OS CLIENTES"_s, u"255,00"_s, u"CALCAS"_s, u"CLIENTE 9"_s})
    EXPECT_TRUE(texto.contains(s)) << s.toStdString() << "\n" << texto.toStdString();
  // the goal nothing reached, on its line: its targets, then zeros
  QString linha9;
  for (const QString& l : texto.split(u'\n'))
    if (l.contains(u"CLIENTE 9"_s)) linha9 = l.simplified();
  EXPECT_TRUE(linha9.contains(u"100 0 0,00 1.000,00 0,00 0,00"_s)) << linha9.toStdString();
}

}  // namespace

// The goal's value typed one digit past the limit, the message on the
// screen: the field is as it was before the run, the keys pressed under the
// message reach nothing, and GRAVA stores what the field holds.
TEST_F(Metas, Window152AValueTypedPastTheLimitLeavesTheFieldAsItWas) {
  TRepForDet152 w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  clientes::abre(&w);
  w.CodigoRep->setText(u"5"_s);
  ASSERT_TRUE(w.VerificaRepresentada());
  // the manufacturer left starts its goal: then the rest of it
  w.CotaVal->setFocus();
  clientes::processa();
  w.CodCla->setText(u"1"_s);
  w.CodCli->setText(u"0"_s);
  w.CodGru->setText(u"0"_s);
  w.DatIni->setText(u"01/03/2024"_s);
  w.DatFin->setText(u"31/03/2024"_s);
  dlg.showMessages = true;
  testsupport::EnquantoMensagem sobAMensagem([&](QDialog& m) {
    for (const char c : {'0', '5', '5'}) QTest::keyClick(w.windowHandle(), c);
    QTest::keyClicks(w.CotaVal, u"77"_s);
    testsupport::clicaNoX(m);
  });
  w.CotaVal->setFocus();
  clientes::processa();
  // a value there, all of it selected and typed over
  w.CotaVal->setText(u"500,00"_s);
  w.CotaVal->selectAll();
  dlg.clear();
  for (const QChar c : u"1000000000"_s) QTest::keyClick(w.windowHandle(), c.toLatin1());
  ASSERT_TRUE(QTest::qWaitFor([&] { return sobAMensagem.vezes() == 1 && !QApplication::activeModalWidget(); }, 5000));
  clientes::processa();
  EXPECT_EQ(dlg.texts(), QStringList{u"Cota em valor fora do limite (0 a 999.999.999,99)"_s});
  EXPECT_EQ(w.CotaVal->text().toStdString(), "500,00");
  EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == w.CotaVal; }, 1000));
  dlg.showMessages = false;
  w.GraCapItemClick();
  EXPECT_EQ(dlg.texts().last(), u"INCLUSÃO EFETIVADA!!"_s);
  const auto nova = data::Records(trans()).read("COTACLASSE", data::Where::eq("ID", 1));
  ASSERT_TRUE(nova.has_value());
  EXPECT_DOUBLE_EQ(nova->toDouble("VALMET"), 500);
}
