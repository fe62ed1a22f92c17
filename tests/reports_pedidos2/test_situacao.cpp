// Where the orders stand (window 098): the situations on the three date
// bases, the commission on each order and what is still due, the printed
// report read back and the workbook cell by cell.
#include <QTableView>
#include <QAbstractButton>
#include <QJsonObject>
#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>

#include "excel/Abridor.h"
#include "excel/Python.h"
#include "platform/ui/RadioGroup.h"
#include "reports/Pedidos.h"
#include "reports/pedidos/RepIteDet098.h"

using namespace reports;
using pedidos::BaseSituacao;
using pedidos::SituacaoPedido;

namespace {

class Situacao : public testpedidos::Pedidos {
 protected:
  struct Estado {
    int pedido;
    double entregue, saldo;
    int lancado;
    QString entrega;  // DATAENTREGA; "-" leaves it null
    double perComRep = 0, saldoComissao = 0;
  };
  void SetUp() override {
    Pedidos::SetUp();
    representada(1, QStringLiteral("ACME LTDA"), QStringLiteral("ACME"));
    representada(2, QStringLiteral("BETA LTDA"), QStringLiteral("BETA"));
    // ACME: 5 % without taxes; BETA: no rate of its own, on the whole value
    exec(trans(), QStringLiteral("update REPRES set PERCENTUALCOMISSAO = case CODIGO when 1 then 5 else 0 end, "
                                 "COMIPI = case CODIGO when 1 then 1 else 0 end"));
    cliente(10, QStringLiteral("BRUNA MODAS"), QStringLiteral("b@x.com"));
    cliente(11, QStringLiteral("ALFA CALÇADOS"), QStringLiteral("a@x.com"));
    exec(main(), QStringLiteral("update CLIENTE set CODGRU = case CODIGO when 10 then 7 else null end"));
    const QDate m(2024, 3, 1);
    pedido({1, 10, 1, m.addDays(1), 0, 1000, 10, {}, {}, 0, 50, 50});
    pedido({2, 11, 2, m.addDays(2), 0, 500, 5, {}, {}, 0, 50});
    pedido({3, 10, 1, m.addDays(3), 0, 0, 1, {}, {}, 0, 10});
    pedido({4, 11, 1, m.addDays(4), 0, 400, 4});
    pedido({5, 10, 1, m.addDays(5), 0, 400, 4});
    pedido({6, 10, 1, m.addDays(6), 4, 600, 6});  // cancelled
    pedido({7, 11, 1, m.addDays(7), 0, 700, 7});
    pedido({8, 11, 1, m.addDays(8), 0, 800, 8});
    pedido({9, 10, 1, QDate(2024, 2, 1), 0, 900, 9});  // placed before
    for (const Estado& e : {Estado{1, 1000, 200, 1, QStringLiteral("20/04/2024")},
                            Estado{2, 500, 100, 0, QStringLiteral("05/04/2024"), 4, 7},
                            Estado{3, 100, 0, 0, QStringLiteral("LOGO"), 3},
                            Estado{4, 0, -50, 0, QStringLiteral("-")},
                            Estado{5, 300, 100, 2, QString()},
                            Estado{6, 0, 600, 0, QString()},
                            Estado{7, 0, 0, 2, QStringLiteral("01/04/2024")},
                            Estado{8, 0, 800, 0, QStringLiteral("20/04/2024")},
                            Estado{9, 900, 0, 0, QString()}}) {
      db::Query q(main(), QStringLiteral("update CAPPED set VALORENTREGUE = :E, SALDOPEDIDO = :S, LANCADO = :L, "
                                         "DATAENTREGA = :D, PERCOMREP = :P, SALDOCOMISSAO = :C where PEDIDO = :N"));
      q.bind(QStringLiteral("E"), e.entregue).bind(QStringLiteral("S"), e.saldo).bind(QStringLiteral("L"), e.lancado);
      q.bind(QStringLiteral("D"), e.entrega == QStringLiteral("-") ? QVariant() : QVariant(e.entrega));
      q.bind(QStringLiteral("P"), e.perComRep).bind(QStringLiteral("C"), e.saldoComissao);
      q.bind(QStringLiteral("N"), e.pedido).exec();
    }
    exec(main(), QStringLiteral("insert into COMVEN (PEDIDO, SEQ, DATAMOVIMENTO, CODIGOCLIENTE, CODIGOVENDEDOR, PERREP, "
                                "PERVEN, CODIGOREPRESENTADA, SALDOPEDIDO, VALORENTREGUE, COMISSAOARECEBER, "
                                "COMISSAOPEDIDO, COMISSAOVENDEDOR, COMISSAODIGITADA, NF, PEDREP) "
                                "select 1, S, '2024-03-20', 10, 1, 0, 0, 1, 0, 0, 0, 0, V, 0, '', '' from "
                                "(select 1 as S, 3.0 as V from RDB$DATABASE union all "
                                "select 2, 4.5 from RDB$DATABASE)"));
    // order 1 billed twice in the period, 5 once; an invoice of a gone order
    nota(QStringLiteral("NF1"), 1, QDate(2024, 3, 20), 600);
    nota(QStringLiteral("NF2"), 5, QDate(2024, 3, 15), 300);
    nota(QStringLiteral("NF3"), 1, QDate(2024, 3, 10), 400);
    nota(QStringLiteral("NF4"), 99, QDate(2024, 3, 12), 10);
    nota(QStringLiteral("NF5"), 2, QDate(2024, 4, 2), 500);
  }
  QVector<pedidos::LinhaSituacao> gera(const Filtros& f, const pedidos::OpcoesSituacao& o) {
    Contexto c = contexto();
    return pedidos::situacao(c, f, o);
  }
  QList<int> numeros(const Filtros& f, const pedidos::OpcoesSituacao& o) {
    QList<int> out;
    for (const auto& l : gera(f, o)) out << l.pedido;
    return out;
  }
};

// Five situations on three bases: the order-date basis leaves closed
// orders out while reading, every basis filters the rows gathered, the
// forecast basis sorts by forecast date then purchase order, and the
// billing basis gives a row per invoice.
TEST_F(Situacao, FiveSituationsOnThreeBases) {
  struct Caso {
    BaseSituacao base;
    SituacaoPedido sit;
    QList<int> esperado;
  };
  using B = BaseSituacao;
  using S = SituacaoPedido;
  const Caso casos[] = {
      {B::DataPedido, S::Todos, {1, 2, 3, 4, 5, 7, 8}},
      {B::DataPedido, S::AbertoComSaldo, {1, 2, 8}},
      {B::DataPedido, S::Faturados, {1, 2, 3, 5}},
      {B::DataPedido, S::NaoFaturados, {4, 8}},
      {B::DataPedido, S::FechadoComSaldo, {1, 2, 5}},
      {B::Previsao, S::Todos, {3, 4, 5, 7, 2, 1, 8}},
      {B::Previsao, S::AbertoComSaldo, {3, 4, 5, 7, 2, 1, 8}},
      {B::Previsao, S::Faturados, {3, 5, 2, 1}},
      {B::Previsao, S::NaoFaturados, {4, 7, 8}},
      {B::Previsao, S::FechadoComSaldo, {5, 2, 1}},
      {B::Faturamento, S::Todos, {1, 5, 1}},
      {B::Faturamento, S::AbertoComSaldo, {1, 5, 1}},
      {B::Faturamento, S::NaoFaturados, {}},
      {B::Faturamento, S::FechadoComSaldo, {1, 5, 1}},
  };
  for (const Caso& c : casos) {
    pedidos::OpcoesSituacao o;
    o.base = c.base;
    o.situacao = c.sit;
    EXPECT_EQ(numeros(marco(), o), c.esperado) << int(c.base) << " " << int(c.sit);
  }

  pedidos::OpcoesSituacao o;
  o.base = B::Previsao;
  const auto previsao = gera(marco(), o);
  // no forecast date: the order date, 01/01/1800 (or none when null), first
  EXPECT_EQ(previsao[0].data, QDate(2024, 3, 4));
  EXPECT_EQ(previsao[0].previsao, QDate(1800, 1, 1));
  EXPECT_FALSE(previsao[1].previsao.isValid());
  EXPECT_EQ(previsao[5].data, QDate(2024, 4, 20));
  EXPECT_EQ(previsao[5].ordCom, QStringLiteral("OC1"));
  o.base = B::Faturamento;
  const auto fat = gera(marco(), o);
  ASSERT_EQ(fat.size(), 3);
  EXPECT_EQ(fat[0].data, QDate(2024, 3, 10));
  EXPECT_EQ(fat[2].data, QDate(2024, 3, 20));
  EXPECT_EQ(fat[0].valor, fat[2].valor);  // each row carries the order's own values

  // a period without orders or invoices
  Filtros vazio = marco();
  vazio.inicio = vazio.fim = QDate(2023, 1, 1);
  for (const B b : {B::DataPedido, B::Previsao, B::Faturamento}) {
    o.base = b;
    EXPECT_TRUE(gera(vazio, o).isEmpty());
  }
}

// The commission on each order and what is still due, as a table: the
// order's rate or else the manufacturer's, taxes taken out only for a
// manufacturer that pays none on them, an order worth nothing, a negative
// balance, a closed order under "zerar o saldo", the paid sum.
TEST_F(Situacao, CommissionCases) {
  struct Caso {
    const char* nome;
    BaseSituacao base;
    SituacaoPedido sit;
    bool zera;
    int pedido;
    double comissao, paga, devida;
  };
  using B = BaseSituacao;
  using S = SituacaoPedido;
  const Caso casos[] = {
      // 5 % of 1000 less the 10 % of taxes; 5 % of the 200 still to bill
      {"taxa da representada, sem impostos", B::DataPedido, S::Todos, false, 1, 45, 7.5, 10},
      // the order's 4 % on the whole 500; the stored balance 7
      {"taxa do pedido, COMIPI 0", B::DataPedido, S::Todos, false, 2, 20, 0, 7},
      {"valor do pedido zero", B::DataPedido, S::Todos, false, 3, 3, 0, 0},
      {"saldo negativo", B::DataPedido, S::Todos, false, 4, 0, 0, 0},
      {"fechado", B::DataPedido, S::Todos, false, 5, 15, 0, 5},
      {"fechado, zerar saldo", B::DataPedido, S::Todos, true, 5, 15, 0, 0},
      {"fechado, zerar saldo, previsão", B::Previsao, S::Todos, true, 5, 15, 0, 0},
      {"fechado, zerar saldo, faturamento", B::Faturamento, S::Todos, true, 5, 15, 0, 5},
      // not billed: the commission the whole order brings
      {"não faturado", B::DataPedido, S::NaoFaturados, false, 8, 40, 0, 40},
      {"não faturado, outra base", B::Previsao, S::Todos, false, 8, 0, 0, 40},
  };
  for (const Caso& c : casos) {
    pedidos::OpcoesSituacao o;
    o.base = c.base;
    o.situacao = c.sit;
    o.zeraFechados = c.zera;
    bool achou = false;
    for (const auto& l : gera(marco(), o)) {
      if (l.pedido != c.pedido) continue;
      achou = true;
      EXPECT_EQ(l.comissao, core::Money::fromDouble(c.comissao)) << c.nome;
      EXPECT_EQ(l.paga, core::Money::fromDouble(c.paga)) << c.nome;
      EXPECT_EQ(l.saldoComissao, core::Money::fromDouble(c.devida)) << c.nome;
    }
    EXPECT_TRUE(achou) << c.nome;
  }
  // the commission rounds once, ties to the even neighbour
  EXPECT_EQ(core::comissao(core::Money::fromDouble(0.15), core::Money::fromInt(5), {}, {}, false),
            core::Money::fromDouble(0.0075));
  EXPECT_EQ(core::comissao(core::Money::fromDouble(0.001), core::Money::fromInt(5), {}, {}, false),
            core::Money::fromDouble(0.0000));
  EXPECT_EQ(core::comissao(core::Money::fromDouble(0.003), core::Money::fromInt(5), {}, {}, false),
            core::Money::fromDouble(0.0002));
}

// The group filter drops customers without a group; the class filter the
// orders without an item of the class; the quantity replaces the value.
TEST_F(Situacao, GroupClassAndQuantity) {
  Filtros f = marco();
  f.codGru = 7;
  EXPECT_EQ(numeros(f, {}), (QList<int>{1, 3, 5}));
  f = marco();
  db::Query q(main(), QStringLiteral("insert into IMPPED (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, "
                                     "QTDTOTAL) values (:P, 1, :K, 1, '', 1, 1, 2)"));
  q.bind(QStringLiteral("P"), 2).bind(QStringLiteral("K"), 3).exec();
  q.bind(QStringLiteral("P"), 4).bind(QStringLiteral("K"), 8).exec();
  f.classes = {3};
  EXPECT_EQ(numeros(f, {}), (QList<int>{2}));
  pedidos::OpcoesSituacao o;
  o.porQuantidade = true;
  o.fantasiaRepresentada = o.fantasiaCliente = true;
  const auto l = gera(f, o);
  ASSERT_EQ(l.size(), 1);
  EXPECT_EQ(l[0].valor, core::Money::fromInt(5));
  EXPECT_EQ(l[0].representada, QStringLiteral("BETA"));
}

class SituacaoJanela : public Situacao {
 protected:
  void SetUp() override {
    Situacao::SetUp();
    w = std::make_unique<TRepForDet098>();
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->show();
  }
  void TearDown() override {
    w.reset();
    Situacao::TearDown();
  }
  void escolhe(const char* grupo, int i) {
    auto* g = qobject_cast<ui::RadioGroup*>(w->Opcoes.value(QString::fromLatin1(grupo)));
    ASSERT_NE(g, nullptr) << grupo;
    g->setItemIndex(i);
  }
  std::unique_ptr<TRepForDet098> w;
};

// The print: the title and date heading by the basis, the sums, and the
// billing basis listing an order per invoice.
TEST_F(SituacaoJanela, PrintsByTheBasisWithSums) {
  for (const char* nome : {"SitPed", "DatPedFat", "ValQtd", "PorFanRep", "PorFanCli", "PedAbe", "Executa1", "Executa2",
                           "SpeedButton18", "FGruCli", "SpeedButton19", "SpeedButton14", "FCla", "SpeedButton15",
                           "SpeedButton9", "FCol", "SpeedButton12"})
    EXPECT_NE(w->findChild<QWidget*>(QString::fromLatin1(nome)), nullptr) << nome;
  EXPECT_TRUE(app::WindowRegistry::instance().has(98));
  QString texto = previaDe(*w, w->Botoes.value(QStringLiteral("Executa2")));
  EXPECT_TRUE(texto.contains(QStringLiteral("Situação dos pedidos por dat. ped."))) << texto.toStdString();
  EXPECT_TRUE(texto.contains(QStringLiteral("Dt.ped.")));
  EXPECT_TRUE(texto.contains(QStringLiteral("3.800,00"))) << texto.toStdString();  // the orders' values
  EXPECT_TRUE(texto.contains(QStringLiteral("83,00")));  // their commissions: 45 + 20 + 3 + 15
  // the collection's filter line reads SEM FILTRO; the others left blank
  EXPECT_EQ(texto.count(QStringLiteral("SEM FILTRO")), 1) << texto.toStdString();
  escolhe("DatPedFat", 2);
  escolhe("ValQtd", 1);
  texto = previaDe(*w, w->Botoes.value(QStringLiteral("Executa2")));
  EXPECT_TRUE(texto.contains(QStringLiteral("Situação dos pedidos por dat.fat."))) << texto.toStdString();
  EXPECT_TRUE(texto.contains(QStringLiteral("Dt.fat.")));
  EXPECT_TRUE(texto.contains(QStringLiteral("Qtd.")));
  EXPECT_EQ(w->DBGrid1->model()->headerData(5, Qt::Horizontal).toString(), QStringLiteral("Qtd."))
      << "the grid heads the quantity as the print does";
  EXPECT_TRUE(texto.contains(QStringLiteral("10/03/2024")));
  EXPECT_TRUE(texto.contains(QStringLiteral("20/03/2024")));
  EXPECT_TRUE(texto.contains(QStringLiteral("24,00"))) << texto.toStdString();  // 10 + 4 + 10
}

// A long customer's name is cut before the manufacturer's column, keeping
// a blank of 2 mm between the two (a cut name touched the next one).
TEST_F(SituacaoJanela, ALongNameKeepsAGapFromTheNextColumn) {
  exec(main(), QStringLiteral("update CLIENTE set NOME = 'DISTRIBUIDORA DE CALCADOS E CONFECCOES DO NORTE E NORDESTE "
                              "BRASILEIRO LTDA.' where CODIGO = 10"));
  const report::Document doc = documentoDe(*w, w->Botoes.value(QStringLiteral("Executa2")));
  const report::PreparedPage pagina = doc.page(0);
  int vistos = 0;
  for (const report::Item& nome : pagina.items) {
    if (!nome.lines.value(0).startsWith(QStringLiteral("DISTRIBUIDORA"))) continue;
    // the next text to its right on its row: the manufacturer's
    const report::Item* seguinte = nullptr;
    for (const report::Item& o : pagina.items)
      if (o.type == report::Item::Type::Text && !o.lines.isEmpty() && std::abs(o.rect.top() - nome.rect.top()) < 0.01 &&
          o.rect.left() > nome.rect.left() && (!seguinte || o.rect.left() < seguinte->rect.left()))
        seguinte = &o;
    ASSERT_NE(seguinte, nullptr);
    EXPECT_TRUE(seguinte->lines[0].startsWith(QStringLiteral("ACME"))) << seguinte->lines[0].toStdString();
    // the name is cut to its box less the inner margin: what is left
    // before the next text starts is blank
    EXPECT_GE(seguinte->rect.left() + seguinte->gapX - (nome.rect.right() - nome.gapX), 2.0) << nome.lines[0].toStdString();
    ++vistos;
  }
  EXPECT_GT(vistos, 0) << doc.pageText(0).toStdString();
}

// The workbook: title, filter and period rows, headings on row 7, rows
// from row 9, no totals; in quantity mode the column is a quantity.
TEST_F(SituacaoJanela, WorkbookCellByCell) {
  testexcel::Abridor abridor;
  escolhe("SitPed", 3);
  escolhe("ValQtd", 1);
  previaDe(*w, w->Botoes.value(QStringLiteral("Executa1")));
  ASSERT_EQ(abridor.abertos.size(), 1);
  const QJsonObject o = testexcel::pythonJson(QStringLiteral(R"(
import json, sys, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).active
cel = lambda c: ws[c].value if not hasattr(ws[c].value, "isoformat") else ws[c].value.isoformat()[:10]
out = {c: cel(c) for c in ["A2", "A3", "A4", "A5", "A6", "A7", "C7", "E7", "F7", "K7", "A8", "A9", "C9", "F9",
                           "H9", "K9", "A10", "H10", "A11", "A12", "A13"]}
out["F9fmt"] = ws["F9"].number_format
out["H9fmt"] = ws["H9"].number_format
print(json.dumps(out))
)"), {abridor.abertos.first()}).object();
  auto t = [&](const char* c) { return o[QString::fromLatin1(c)].toString(); };
  auto n = [&](const char* c) { return o[QString::fromLatin1(c)].toDouble(); };
  EXPECT_EQ(t("A2"), QStringLiteral("Sit. dos pedidos por data dos pedidos"));
  EXPECT_EQ(t("A3"), QStringLiteral("SEM FILTRO REPRESENTADA"));
  EXPECT_EQ(t("A4"), QStringLiteral("SEM FILTRO CLIENTE"));
  EXPECT_EQ(t("A5"), QStringLiteral("SEM FILTRO VENDEDOR"));
  EXPECT_EQ(t("A6"), QStringLiteral("01/03/2024 A 31/03/2024"));
  EXPECT_EQ(t("A7"), QStringLiteral("PEDIDO"));
  EXPECT_EQ(t("C7"), QStringLiteral("DATA PED."));
  EXPECT_EQ(t("E7"), QStringLiteral("REPRESETNADA"));
  EXPECT_EQ(t("F7"), QStringLiteral("QTD."));
  EXPECT_EQ(t("K7"), QStringLiteral("SALDO COMISSSÃO DEVIDA"));
  EXPECT_TRUE(o[QStringLiteral("A8")].isNull());
  EXPECT_EQ(n("A9"), 4);
  EXPECT_EQ(t("C9"), QStringLiteral("2024-03-05"));
  EXPECT_EQ(n("F9"), 4);
  EXPECT_EQ(t("F9fmt"), QStringLiteral("#,##0")) << "a quantity is a count, not money";
  EXPECT_TRUE(t("H9fmt").contains(QStringLiteral("R$")) || t("H9fmt").contains(QStringLiteral("0.00")));
  EXPECT_EQ(n("A10"), 8);
  EXPECT_DOUBLE_EQ(n("H10"), 40);
  // no totals row
  EXPECT_TRUE(o[QStringLiteral("A11")].isNull());
  EXPECT_TRUE(o[QStringLiteral("A12")].isNull());
  EXPECT_TRUE(o[QStringLiteral("A13")].isNull());
}

// "PARA O EXCEL" cancelled while its workbook is written: no file is left,
// nothing is opened, the grid keeps no rows of the run and the user is told;
// the next run writes its workbook whole.
TEST_F(SituacaoJanela, WorkbookCancelledLeavesNoFile) {
  testexcel::Abridor abridor;
  w->DatPedIni->setDate(QDate(2024, 3, 1));
  w->DatPedFin->setDate(QDate(2024, 3, 31));
  // Cancela clicked the moment it is offered for the write
  struct NaEscrita : QObject {
    JanelaRelatorio* janela;
    bool clicou = false;
    bool eventFilter(QObject* o, QEvent* e) override {
      if (e->type() == QEvent::EnabledChange && !clicou && janela->escrevendo() && janela->Cancela->isEnabled()) {
        clicou = true;
        QTest::mouseClick(janela->Cancela, Qt::LeftButton);
      }
      return QObject::eventFilter(o, e);
    }
  } naEscrita;
  naEscrita.janela = w.get();
  w->Cancela->installEventFilter(&naEscrita);
  const QDir planilhas(inst.file(QStringLiteral("Planilhas")));
  QSignalSpy fim(w.get(), &JanelaRelatorio::terminou);
  QTest::mouseClick(w->Botoes.value(QStringLiteral("Executa1")), Qt::LeftButton);
  ASSERT_TRUE(fim.wait(60000));
  EXPECT_TRUE(naEscrita.clicou);
  EXPECT_EQ(dlg.texts(), QStringList{QStringLiteral("Processo cancelado!!!")});
  EXPECT_TRUE(planilhas.entryList(QDir::Files | QDir::Hidden).isEmpty()) << planilhas.entryList().join(u' ').toStdString();
  EXPECT_TRUE(abridor.abertos.isEmpty());
  EXPECT_EQ(w->DBGrid1->model()->rowCount(), 0);
  EXPECT_FALSE(w->rodando());

  w->Cancela->removeEventFilter(&naEscrita);
  dlg.clear();
  QTest::mouseClick(w->Botoes.value(QStringLiteral("Executa1")), Qt::LeftButton);
  ASSERT_TRUE(fim.wait(60000));
  ASSERT_EQ(abridor.abertos.size(), 1);
  EXPECT_TRUE(QFileInfo(abridor.abertos.first()).isFile());
  EXPECT_EQ(planilhas.entryList(QDir::Files | QDir::Hidden).size(), 1);
  EXPECT_GT(w->DBGrid1->model()->rowCount(), 0);
}

}  // namespace
