// Windows 045, 079 and 101 walked as users walk them: keys and clicks on the
// real widgets, fields visited out of order, "PROCESSA" pressed twice, a
// posting reversed by a sheet and posted again, and what is then stored and
// shown checked.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QHeaderView>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

#include "Fixture.h"
#include "app/MapaPlanilha.h"
#include "billing/CorridaPlanilha.h"
#include "billing/PlanilhaBaixa.h"
#include "billing/PlanilhaTitulos.h"
#include "billing/RepIteDet045.h"
#include "billing/RepIteDet079.h"
#include "billing/RepIteDet101.h"
#include "catalogue/Fixture.h"
#include "excel/Python.h"
#include "platform/ui/BusyBar.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Fields.h"
#include "platform/ui/ReportPreview.h"
#include "registry/maintenance/GradeEditavel.h"
#include "reports/JanelaRelatorio.h"
#include "reports/comissoes/RepIteDet078.h"
#include "tracking/RepIteDet083.h"

using catalogo_teste::mensagens;
using faturamento::Pedido;

namespace test_percursos {

void processa() {
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}
QWidget* foco() { return QApplication::focusWidget(); }
// A click on a control, as the mouse gives it (the focus moves with it).
void clica(QWidget* w) {
  QTest::mouseClick(w, Qt::LeftButton);
  processa();
}
void tecla(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
  QTest::keyClick(foco(), k, m);
  processa();
}
// Each key to the widget with the focus then (a key that opens a cell's
// editor hands the next ones to it).
void digita(const QString& texto) {
  for (const QChar c : texto) {
    QTest::keyClicks(foco(), QString(c));
    processa();
  }
}
// What a date field shows replaced by what is typed.
void digitaData(const QString& digitos) {
  tecla(Qt::Key_A, Qt::ControlModifier);
  digita(digitos);
}
void duploClique(QTableView* v, int linha, int coluna) {
  const QPoint p = v->visualRect(v->model()->index(linha, coluna)).center();
  QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, p);
  QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, p);
  processa();
}

// The colour a grid paints below its last row.
QColor fundo(QTableView* g) {
  const QImage i = g->viewport()->grab().toImage();
  return i.pixelColor(i.width() - 3, i.height() - 3);
}

const QDate kHoje = QDate::currentDate();
const QString kHojeTexto = core::formatDate(kHoje);

class Percursos : public faturamento::Base {
 protected:
  template <class W>
  std::unique_ptr<W> abre() {
    auto w = std::make_unique<W>();
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    catalogo_teste::abre(w.get());
    QApplication::setActiveWindow(w.get());
    processa();
    return w;
  }
  // 045: the order typed in NumPed, Enter, Enter in the list: the billing panel.
  void abrePainel(TRepForDet045& w, int numero) {
    clica(w.NumPed);
    tecla(Qt::Key_A, Qt::ControlModifier);
    digita(QString::number(numero));
    tecla(Qt::Key_Return);
    ASSERT_EQ(foco(), w.DBGrid1);
    tecla(Qt::Key_Return);
    ASSERT_TRUE(w.TelaBai->isVisible());
    ASSERT_EQ(foco(), w.ValEnt);
  }
  // A workbook of rows after a heading row, written by openpyxl.
  QString planilha(const QString& nome, const QString& linhas) {
    const QString arq = inst.file(nome);
    testexcel::python(QStringLiteral(R"(import sys, openpyxl
wb = openpyxl.Workbook()
ws = wb.active
ws.append(['CABECALHO'])
for r in %1: ws.append(r)
wb.save(sys.argv[1])
)").arg(linhas),
                      {arq});
    return arq;
  }
  int arquivosPedidos() const {
    int n = 0;
    for (const auto& r : dlg.records()) n += r.kind == ui::Dialogs::Kind::OpenFile;
    return n;
  }
  QString texto(db::Connection& c, const char* sql) { return valor(c, QString::fromUtf8(sql)).toString(); }
  // The order's commission figures as the posting leaves them.
  QString comissoes(int pedido) {
    const auto r = data::Records(dm().main()).read("CAPPED", data::Where::eq("PEDIDO", pedido));
    QStringList out;
    for (const char* c : {"COMISSAOPAGAVENDEDOR", "COMISSAOVENDEDOR", "SALDOCOMISSAO", "VALORCOMISSAO", "VALORENTREGUE",
                          "SALDOPEDIDO", "PERCOMREP", "PERCOMVEN", "LANCADO"})
      out << QStringLiteral("%1=%2").arg(QLatin1String(c)).arg(r->toDouble(c));
    return out.join(QLatin1Char(' '));
  }
};

// ---------------------------------------------------------------- 045

class Percursos045 : public Percursos {
 protected:
  void SetUp() override {
    Percursos::SetUp();
    w = abre<TRepForDet045>();
  }
  void TearDown() override { w.reset(); }
  // An order of 100,00 of the manufacturer whose billing makes titles,
  // posted as invoice nf: the titles panel.
  void postaComTitulos(int numero, const QString& nf) {
    Pedido p;
    p.numero = numero;
    p.rep = faturamento::kRepTitulos;
    p.valor = 100;
    pedido(p);
    abrePainel(*w, numero);
    clica(w->NotFis);
    digita(nf);
    clica(w->Efetiva);
    ASSERT_TRUE(w->TelDebCli->isVisible());
  }
  // "Baixa pelo excel" with fields 1 to 11 in columns A to K, data from row 2.
  void painelPlanilha() {
    clica(w->BaixaExcel);
    ASSERT_TRUE(w->TelaExcel->isVisible());
    auto* m = w->DBGrid2->model();
    for (int k = 0; k < 11; ++k) m->setData(m->index(k, 1), QString::number(k + 1));
    clica(w->Inicio);
    tecla(Qt::Key_A, Qt::ControlModifier);
    digita(QStringLiteral("2"));
  }
  // The posting by keys: the value typed, Enter along the fields, the
  // invoice number and billing date typed, Enter on "Efetiva".
  void lancaPorTeclas(int pedido, const QString& valorEntregue, const QString& nf, const QString& faturamento) {
    abrePainel(*w, pedido);
    digita(valorEntregue);
    tecla(Qt::Key_Return);  // to the representative's percentage
    ASSERT_EQ(foco(), w->ComPed);
    tecla(Qt::Key_Return);  // settings position 82 off: on to the commission value
    ASSERT_EQ(foco(), w->ValCom);
    tecla(Qt::Key_Return);
    ASSERT_EQ(foco(), w->NotFis);
    digita(nf);
    tecla(Qt::Key_Return);
    ASSERT_EQ(foco(), w->DatFat);
    digitaData(faturamento);
    tecla(Qt::Key_Return);
    ASSERT_EQ(foco(), w->DataPagCom);
    tecla(Qt::Key_Return);
    ASSERT_EQ(foco(), w->Efetiva);
    tecla(Qt::Key_Return);
  }
  // The error workbook of the window's runs, from its first row.
  QJsonArray erros() { return testexcel::linhasLidas(w->ultimaPlanilhaErros()); }
  std::unique_ptr<TRepForDet045> w;
};

// "PROCESSA" twice without "MOSTRA PLANILHA": each run asks for its
// workbook; the first sheet is not run again behind the user's back (its
// invoice 777 would be posted again as 901-2 and close the order). A file
// not chosen runs nothing. After a run the order and names of the order
// found before it are gone from the window.
TEST_F(Percursos045, EachProcessaWithoutAShownSheetAsksForItsFile) {
  Pedido p;
  p.numero = 901;
  p.valor = 1700;
  pedido(p);
  p.numero = 902;
  p.valor = 500;
  pedido(p);
  const QString a = planilha(QStringLiteral("a.xlsx"),
                             QStringLiteral("[[10, 'LOJA', '', 901, '..', '850', '0', '777', '10/12/2026', '19/12/2026', 0]]"));
  const QString b = planilha(QStringLiteral("b.xlsx"),
                             QStringLiteral("[[10, 'LOJA', '', 902, '..', '500', '0', '888', '11/12/2026', '19/12/2026', 0]]"));
  // an order looked at before the run
  clica(w->NumPed);
  digita(QStringLiteral("902"));
  tecla(Qt::Key_Return);
  EXPECT_EQ(w->LC->text(), QStringLiteral("LOJA AZUL"));

  painelPlanilha();
  dlg.queue(a);
  clica(w->SpeedButtonCancela);
  EXPECT_EQ(arquivosPedidos(), 1);
  EXPECT_TRUE(mensagens(dlg).contains(QStringLiteral("Processao Efetivado")));
  EXPECT_FALSE(w->TelaExcel->isVisible());
  EXPECT_TRUE(w->NumPed->text().isEmpty());
  EXPECT_TRUE(w->LC->text().isEmpty());
  EXPECT_TRUE(w->LR->text().isEmpty());

  clica(w->BaixaExcel);
  dlg.queue(b);
  clica(w->SpeedButtonCancela);
  EXPECT_EQ(arquivosPedidos(), 2);
  auto& t = dm().trans();
  EXPECT_EQ(inteiro(t, "select count(*) from NFPED"), 2);
  EXPECT_EQ(inteiro(t, "select count(*) from NFPED where PEDIDO = 901"), 1);
  EXPECT_EQ(inteiro(t, "select PEDIDO from NFPED where NF = '888'"), 902);
  EXPECT_EQ(inteiro(dm().main(), "select LANCADO from CAPPED where PEDIDO = 901"), 1);

  // the dialog cancelled: nothing runs, the run says why
  clica(w->BaixaExcel);
  dlg.clear();
  clica(w->SpeedButtonCancela);
  EXPECT_EQ(arquivosPedidos(), 1);
  EXPECT_EQ(mensagens(dlg), QStringList{app::planilha::mensagemTabela()});
  EXPECT_EQ(inteiro(t, "select count(*) from NFPED"), 2);

  // a sheet shown first: the runs after it work on it without asking
  dlg.queue(a);
  clica(w->MostraPlan);
  dlg.clear();
  clica(w->ExtornarPedidos);
  clica(w->SpeedButtonCancela);
  EXPECT_EQ(arquivosPedidos(), 0);
  EXPECT_EQ(inteiro(t, "select count(*) from NFPED where PEDIDO = 901"), 0);
}

// An invoice posted, reversed from a sheet and posted again leaves the order
// and the salesperson's movements as one posting does: the reversal takes
// back what the reversed movement paid the salesperson.
TEST_F(Percursos045, APostingReversedAndPostedAgainCountsOnce) {
  Pedido p;
  p.numero = 901;
  p.valor = 1700;
  p.perComVen = 2.5;
  pedido(p);
  auto& m = dm().main();
  // 850,00 of 1.700,00: the balance question kept it open (Yes)
  lancaPorTeclas(901, QStringLiteral("850"), QStringLiteral("777"), QStringLiteral("10122026"));
  EXPECT_TRUE(dlg.texts().contains(billing::baixa::kHaSaldo));
  ASSERT_EQ(inteiro(dm().trans(), "select count(*) from NFPED where NF = '777'"), 1);
  const QString umaVez = comissoes(901);
  EXPECT_DOUBLE_EQ(real(m, "select COMISSAOPAGAVENDEDOR from CAPPED where PEDIDO = 901"), 2.125);
  EXPECT_DOUBLE_EQ(real(m, "select COMISSAOVENDEDOR from COMVEN where PEDIDO = 901"), 2.125);

  painelPlanilha();
  clica(w->ExtornarPedidos);
  ASSERT_TRUE(w->ExtornarPedidos->isChecked());
  dlg.queue(planilha(QStringLiteral("estorno.xlsx"),
                     QStringLiteral("[[10, 'LOJA', '', 901, '..', '850', '0', '777', '10/12/2026', '', 0]]")));
  clica(w->SpeedButtonCancela);
  EXPECT_EQ(inteiro(m, "select count(*) from COMVEN"), 0);
  EXPECT_DOUBLE_EQ(real(m, "select COMISSAOPAGAVENDEDOR from CAPPED where PEDIDO = 901"), 0);
  EXPECT_DOUBLE_EQ(real(m, "select COMISSAOVENDEDOR from CAPPED where PEDIDO = 901"), 0);

  lancaPorTeclas(901, QStringLiteral("850"), QStringLiteral("777"), QStringLiteral("10122026"));
  EXPECT_EQ(comissoes(901), umaVez);
  EXPECT_EQ(inteiro(m, "select count(*) from COMVEN"), 1);
  EXPECT_DOUBLE_EQ(real(m, "select COMISSAOVENDEDOR from COMVEN where PEDIDO = 901"), 2.125);
}

// "Ciclo Pedido" from the list, the invoice reversed in 083: back in 045
// the order's row shows what the reversal left (nothing delivered), and
// the same invoice posted again gives the figures of its first posting.
TEST_F(Percursos045, TheCycleOpenedFromTheListReversesAndTheListShowsIt) {
  Pedido p;
  p.numero = 902;
  p.valor = 1000;
  pedido(p);
  lancaPorTeclas(902, QStringLiteral("300"), QStringLiteral("7901"), QStringLiteral("10122026"));
  const QString umaVez = comissoes(902);
  ASSERT_EQ(w->DBGrid1->model()->index(0, 4).data().toString(), QStringLiteral("300,00"));
  dlg.onModal = [](QDialog* d) {
    auto* c = qobject_cast<TRepForDet083*>(d);
    if (!c) return 0;
    c->AtualizaCiclo();
    c->DBGrid3->setCurrentIndex(c->DBGrid3->model()->index(0, 0));
    c->Estorna->click();
    return 0;
  };
  w->DBGrid1->setCurrentIndex(w->DBGrid1->model()->index(0, 0));
  clica(w->CicloPedido);
  dlg.onModal = {};
  EXPECT_EQ(inteiro(dm().trans(), "select count(*) from NFPED where PEDIDO = 902"), 0);
  EXPECT_EQ(w->DBGrid1->model()->index(0, 4).data().toString(), QStringLiteral("0,00"));
  lancaPorTeclas(902, QStringLiteral("300"), QStringLiteral("7901"), QStringLiteral("10122026"));
  EXPECT_EQ(comissoes(902), umaVez);
}

// Order 945 in "30/60/90", carrier 4, no commission of its own, of the
// manufacturer whose billing makes titles. The panel's commission, terms
// and carrier changed (each written as its field is left), posted as one
// title, reversed in 083: the order is exactly as before the panel opened,
// and posted again with the same changes the figures are the first
// posting's; posted with the panel untouched, three titles. A panel left by
// "Cancela" or Esc gives back what its fields wrote.
TEST_F(Percursos045, WhatThePanelWroteGoesBackWithTheReversal) {
  Pedido p;
  p.numero = 945;
  p.rep = faturamento::kRepTitulos;
  p.valor = 300;
  pedido(p);
  // its commission figures at 0, as a saved order holds them (a reversal
  // gives back figures, not an empty column)
  data::Records(dm().main()).update("CAPPED", data::Where::eq("PEDIDO", 945),
                                    {{"VALORCOMISSAO", 0.0}, {"SALDOCOMISSAO", 0.0}, {"COMISSAOVENDEDOR", 0.0},
                                     {"COMISSAOPAGAVENDEDOR", 0.0}});
  data::Records(dm().trans()).insert("TRANSP", {{"CODIGO", 5}, {"DESCRICAO", "VELOZ"}});
  auto& m = dm().main();
  auto& t = dm().trans();
  const auto capa = [&] {
    const auto r = data::Records(m).read("CAPPED", data::Where::eq("PEDIDO", 945));
    QStringList out;
    for (const data::ColumnDef& c : data::tableDef(QStringLiteral("CAPPED")).columns)
      out << c.name + QLatin1Char('=') + r->value(c.name).toString();
    return out.join(QLatin1Char(' ')).toStdString();
  };
  const auto figuras = [&] {
    QStringList out{QString::fromStdString(capa())};
    for (const auto& d : data::Records(t).list("DEBCLI", data::Where::eq("NRPEDIDO", 945), {QStringLiteral("SEQ")}))
      out << QStringLiteral("DEBCLI %1 %2 %3").arg(d.toText("TITULO"), d.toMoney("VALOR").toFixedText(2),
                                                   core::formatDate(d.toDate("DATAVENCIMENTO")));
    for (const auto& n : data::Records(t).list("NFPED", data::Where::eq("PEDIDO", 945)))
      out << QStringLiteral("NFPED %1 %2 %3").arg(n.toText("NF"), n.toMoney("VALOR").toFixedText(2)).arg(n.toInt("CODTRA"));
    for (const auto& c : data::Records(m).list("COMVEN", data::Where::eq("PEDIDO", 945), {QStringLiteral("SEQ")}))
      out << QStringLiteral("COMVEN %1 %2").arg(c.toText("NF"), c.toMoney("COMISSAOVENDEDOR").toFixedText(4));
    return out.join(QLatin1Char('\n')).toStdString();
  };
  const std::string antes = capa();
  // the panel's fields changed with the mouse, each left for the next
  const auto muda = [&](QLineEdit* campo, const QString& texto) {
    clica(campo);
    tecla(Qt::Key_A, Qt::ControlModifier);
    digita(texto);
  };
  const auto posta = [&](bool comMudancas) {
    abrePainel(*w, 945);
    if (comMudancas) {
      muda(w->ComPed, QStringLiteral("7"));
      muda(w->CodTra, QStringLiteral("5"));
      muda(w->ConPag, QStringLiteral("30"));
    }
    muda(w->NotFis, QStringLiteral("CP945"));
    dlg.clear();
    clica(w->Efetiva);
    ASSERT_TRUE(w->TelDebCli->isVisible()) << mensagens(dlg).join(QLatin1Char('|')).toStdString();
    // the titles' values whole, one at the limit too
    EXPECT_GE(w->DBGridDebCli->columnWidth(3),
              w->DBGridDebCli->fontMetrics().horizontalAdvance(QStringLiteral("999.999.999,99")) + 4);
    clica(w->SpeedButton35);
  };
  const auto estorna = [&] {
    dlg.onModal = [](QDialog* d) {
      auto* c = qobject_cast<TRepForDet083*>(d);
      if (!c) return 0;
      c->AtualizaCiclo();
      c->DBGrid3->setCurrentIndex(c->DBGrid3->model()->index(0, 0));
      c->Estorna->click();
      return 0;
    };
    w->DBGrid1->setCurrentIndex(w->DBGrid1->model()->index(0, 0));
    clica(w->CicloPedido);
    dlg.onModal = {};
    ASSERT_EQ(inteiro(t, "select count(*) from NFPED where PEDIDO = 945"), 0);
  };

  // each way of leaving the panel without a posting
  for (const char* como : {"Cancela", "Esc"}) {
    SCOPED_TRACE(como);
    abrePainel(*w, 945);
    muda(w->ComPed, QStringLiteral("7"));
    muda(w->CodTra, QStringLiteral("5"));
    muda(w->ConPag, QStringLiteral("30"));
    muda(w->OrdCom, QStringLiteral("OC-9"));
    clica(w->NotFis);
    ASSERT_NE(capa(), antes);  // written as the fields were left
    if (QLatin1String(como) == QLatin1String("Cancela")) {
      clica(w->Cancela);
    } else {
      clica(w->ValEnt);
      tecla(Qt::Key_Escape);
    }
    EXPECT_FALSE(w->TelaBai->isVisible());
    EXPECT_EQ(capa(), antes);
  }

  posta(true);
  EXPECT_EQ(inteiro(t, "select count(*) from DEBCLI where NRPEDIDO = 945"), 1);
  EXPECT_EQ(inteiro(t, "select CODTRA from NFPED where NF = 'CP945'"), 5);
  const std::string primeira = figuras();
  for (int volta = 0; volta < 2; ++volta) {
    SCOPED_TRACE(volta);
    estorna();
    EXPECT_EQ(capa(), antes);
    posta(true);
    EXPECT_EQ(figuras(), primeira);
  }
  estorna();
  EXPECT_EQ(capa(), antes);
  // the order's own terms make their three titles again
  posta(false);
  EXPECT_EQ(inteiro(t, "select count(*) from DEBCLI where NRPEDIDO = 945"), 3);
  EXPECT_EQ(inteiro(t, "select CODTRA from NFPED where NF = 'CP945'"), 4);
}

// Straight from the value into "Nota Fiscal" with the mouse, past the
// commission value and both dates, then "Efetiva": the commission the
// screen shows (77,00) is the order's computed commission in the movement
// and in statement 078's "Com.Rep.", and the dates proposed when the panel
// opened are the ones stored, with no refusal on the way.
TEST_F(Percursos045, FieldsVisitedOutOfOrderStoreWhatTheScreenShows) {
  Pedido p;
  p.numero = 1;
  p.valor = 770;
  pedido(p);
  abrePainel(*w, 1);
  EXPECT_EQ(w->ValCom->text(), QStringLiteral("77,00"));
  EXPECT_EQ(w->DatFat->text(), kHojeTexto);
  EXPECT_EQ(w->DataPagCom->text(), kHojeTexto);
  clica(w->NotFis);
  digita(QStringLiteral("5001"));
  dlg.clear();
  clica(w->Efetiva);
  EXPECT_TRUE(mensagens(dlg).isEmpty()) << mensagens(dlg).join(QLatin1Char('|')).toStdString();
  EXPECT_FALSE(w->TelaBai->isVisible());
  auto& m = dm().main();
  EXPECT_DOUBLE_EQ(real(m, "select COMISSAOPEDIDO from COMVEN where PEDIDO = 1"), 77);
  EXPECT_EQ(valor(m, QStringLiteral("select DATAMOVIMENTO from COMVEN where PEDIDO = 1")).toDate(), kHoje);
  EXPECT_EQ(valor(dm().trans(), QStringLiteral("select DATAFATURAMENTO from NFPED where NF = '5001'")).toDate(), kHoje);

  // the statement of the day with the representative's commission shown
  auto e = abre<TRepForDet078>();
  qobject_cast<QCheckBox*>(e->Opcoes.value(QStringLiteral("ValComRep")))->setChecked(false);
  e->DatPedIni->setDate(kHoje);
  e->DatPedFin->setDate(kHoje);
  QString previa;
  dlg.onModal = [&](QDialog* d) {
    if (auto* r = qobject_cast<ui::ReportPreview*>(d))
      for (int i = 0; i < r->document().pageCount(); ++i) previa += r->document().pageText(i);
    return 0;
  };
  QSignalSpy fim(e.get(), &reports::JanelaRelatorio::terminou);
  clica(e->Executa);
  ASSERT_TRUE(fim.wait(60000));
  EXPECT_TRUE(previa.contains(QStringLiteral("Com.Rep."))) << previa.toStdString();
  EXPECT_TRUE(previa.contains(QStringLiteral("77,00"))) << previa.toStdString();
}

// The dates typed in one field and not in the other: "Efetiva" clicked
// from the billing date posts at once, with the commission date the panel
// showed, and no refusal flashes first.
TEST_F(Percursos045, TheDatesTheScreenShowsArePostedWithoutARefusal) {
  Pedido p;
  p.numero = 1;
  pedido(p);
  abrePainel(*w, 1);
  clica(w->NotFis);
  digita(QStringLiteral("6001"));
  clica(w->DatFat);
  digitaData(QStringLiteral("10122026"));
  dlg.clear();
  clica(w->Efetiva);
  EXPECT_FALSE(mensagens(dlg).contains(billing::baixa::kDataPagamento));
  EXPECT_TRUE(mensagens(dlg).isEmpty()) << mensagens(dlg).join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(valor(dm().trans(), QStringLiteral("select DATAFATURAMENTO from NFPED where NF = '6001'")).toDate(),
            QDate(2026, 12, 10));
  EXPECT_EQ(valor(dm().main(), QStringLiteral("select DATAMOVIMENTO from COMVEN where PEDIDO = 1")).toDate(), kHoje);
}

// "Busca ped.por clientes": the twelve months up to today are on the panel
// as it opens, "Busca" lists the customer's orders with the manufacturer
// named (its name when it has no trade name), and a customer without
// orders in the period is told so.
TEST_F(Percursos045, TheCustomerSearchProposesItsPeriodAndSaysWhenNothingIsFound) {
  Pedido p;
  p.numero = 31;
  pedido(p);
  p.numero = 32;
  p.rep = faturamento::kRepTitulos;
  pedido(p);
  data::Records(dm().trans()).update("REPRES", data::Where::eq("CODIGO", faturamento::kRepTitulos),
                                     {{"NOMEFANTASIA", ""}});
  int cliente = 1;
  dlg.onModal = [&](QDialog* d) {
    d->show();
    d->findChild<ui::DataGrid*>()->locate(QStringLiteral("CODIGO"), cliente);
    d->close();
    return 0;
  };
  clica(w->BuscaPedClientes);
  ASSERT_TRUE(w->TelaRep->isVisible());
  EXPECT_EQ(w->DatIni->date(), kHoje.addMonths(-12));
  EXPECT_EQ(w->DatFin->date(), kHoje);
  clica(w->Busca);
  EXPECT_FALSE(w->TelaRep->isVisible());
  ASSERT_EQ(w->DBGrid1->model()->rowCount(), 2);
  EXPECT_EQ(w->DBGrid1->model()->index(0, 8).data().toString(), QStringLiteral("SUL"));
  EXPECT_EQ(w->DBGrid1->model()->index(1, 8).data().toString(), QStringLiteral("BOLSAS NORTE"));

  cliente = 2;
  dlg.clear();
  clica(w->BuscaPedClientes);
  clica(w->Busca);
  EXPECT_EQ(w->DBGrid1->model()->rowCount(), 0);
  EXPECT_TRUE(mensagens(dlg).contains(QStringLiteral("NENHUM PEDIDO ENCONTRADO PARA O CLIENTE NO PERÍODO")));
}

// The titles grid after a posting with titles: light yellow while it has
// the focus, its editor included, white when it is left; a value typed and
// Enter stores it and moves to the next column, and Enter again on to the
// next.
TEST_F(Percursos045, TheTitlesGridMovesAlongItsColumnsWithEnter) {
  postaComTitulos(43, QStringLiteral("4512"));
  QTableView* g = w->DBGridDebCli;
  ASSERT_EQ(foco(), g);
  EXPECT_EQ(fundo(g), QColor(255, 255, 225));
  EXPECT_EQ(g->currentIndex().column(), 1);
  tecla(Qt::Key_Return);
  EXPECT_EQ(g->currentIndex().column(), 2);
  tecla(Qt::Key_Return);
  ASSERT_EQ(g->currentIndex().column(), 3);
  digita(QStringLiteral("40,00"));  // typing opens the cell's editor
  EXPECT_NE(foco(), g);
  EXPECT_EQ(fundo(g), QColor(255, 255, 225));
  tecla(Qt::Key_Return);
  EXPECT_DOUBLE_EQ(real(dm().trans(), "select VALOR from DEBCLI where TITULO = '4512/1'"), 40);
  EXPECT_EQ(g->currentIndex(), g->model()->index(0, 4));
  EXPECT_EQ(g->model()->index(0, 3).data().toString(), QStringLiteral("40,00"));
  tecla(Qt::Key_Return);
  EXPECT_EQ(g->currentIndex().column(), 5);
  tecla(Qt::Key_Return);  // the last column stays
  EXPECT_EQ(g->currentIndex().column(), 5);
  // a value below nothing is refused at its first digit, naming the
  // limit, and the title keeps its own
  g->setCurrentIndex(g->model()->index(0, 3));
  dlg.clear();
  digita(QStringLiteral("-1"));
  EXPECT_EQ(mensagens(dlg), QStringList{QStringLiteral("VALOR fora do limite (0 a 999.999.999,99)")});
  EXPECT_DOUBLE_EQ(real(dm().trans(), "select VALOR from DEBCLI where TITULO = '4512/1'"), 40);
  EXPECT_EQ(g->model()->index(0, 3).data().toString(), QStringLiteral("40,00"));
  // Ctrl+Delete asks before deleting, once, naming the title
  dlg.clear();
  dlg.queue(int(ui::Answer::No));
  tecla(Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_EQ(g->model()->rowCount(), 3);
  ASSERT_EQ(dlg.texts().size(), 1);
  EXPECT_TRUE(dlg.texts().first().startsWith(QStringLiteral("Exclui o título 4512/1 (40,00, vencimento ")))
      << dlg.texts().first().toStdString();
  clica(w->TitulosCobranca);
  EXPECT_EQ(fundo(g), QColor(Qt::white));
}

// A title's due date in 045's titles grid typed as digits, as in every date
// field, and Enter: stored and shown; a date that does not exist is said
// ("Data inválida") and the cell keeps the date it had.
TEST_F(Percursos045, ATitlesDueDateIsTypedAsInEveryDateField) {
  postaComTitulos(44, QStringLiteral("4513"));
  QTableView* g = w->DBGridDebCli;
  const int vencimento = 2;  // DT.Venc.
  ASSERT_EQ(g->model()->headerData(vencimento, Qt::Horizontal).toString(), QStringLiteral("DT.Venc."));
  dlg.clear();
  duploClique(g, 0, vencimento);
  ASSERT_TRUE(qobject_cast<QLineEdit*>(foco()));
  digita(QStringLiteral("15032027"));
  tecla(Qt::Key_Return);
  EXPECT_TRUE(mensagens(dlg).isEmpty()) << mensagens(dlg).join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(valor(dm().trans(), QStringLiteral("select DATAVENCIMENTO from DEBCLI where TITULO = '4513/1'")).toDate(),
            QDate(2027, 3, 15));
  EXPECT_EQ(g->model()->index(0, vencimento).data().toString(), QStringLiteral("15/03/2027"));

  duploClique(g, 0, vencimento);
  tecla(Qt::Key_A, Qt::ControlModifier);
  digita(QStringLiteral("31022027"));
  tecla(Qt::Key_Return);
  ASSERT_EQ(mensagens(dlg).size(), 1);
  EXPECT_TRUE(mensagens(dlg).first().startsWith(QStringLiteral("Data inválida")));
  EXPECT_EQ(g->model()->index(0, vencimento).data().toString(), QStringLiteral("15/03/2027"));
  EXPECT_EQ(valor(dm().trans(), QStringLiteral("select DATAVENCIMENTO from DEBCLI where TITULO = '4513/1'")).toDate(),
            QDate(2027, 3, 15));
  EXPECT_TRUE(w->TelDebCli->isVisible());
}

// Order 901 with 800,00 left at 8,5 %: the panel proposes 800,00 and 68,00;
// 100,00 typed over the value makes it 8,50 at once, and Nota Fiscal
// clicked straight after stores 8,50 (the salesperson's 5 % of it). A
// percentage typed next is followed too, until a commission of the user's
// own is typed: that one stays whatever changes after it.
TEST_F(Percursos045, TheCommissionProposedFollowsTheValueUntilOneIsTyped) {
  Pedido p;
  p.numero = 901;
  p.valor = 800;
  p.perComRep = 8.5;
  p.perComVen = 5;
  p.qtdTotal = 32;
  pedido(p);
  abrePainel(*w, 901);
  EXPECT_EQ(w->ValEnt->text(), QStringLiteral("800,00"));
  EXPECT_EQ(w->ValCom->text(), QStringLiteral("68,00"));
  EXPECT_EQ(w->QuantidadeFaturada->text(), QStringLiteral("32,00"));
  digita(QStringLiteral("100,00"));
  EXPECT_EQ(w->ValCom->text(), QStringLiteral("8,50"));
  clica(w->NotFis);
  digita(QStringLiteral("X9"));
  clica(w->Efetiva);
  auto& m = dm().main();
  auto& t = dm().trans();
  EXPECT_DOUBLE_EQ(real(t, "select COMISSAODIGITADA from NFPED where NF = 'X9'"), 8.5);
  EXPECT_DOUBLE_EQ(real(m, "select COMISSAOVENDEDOR from COMVEN where NF = 'X9'"), 0.425);
  EXPECT_DOUBLE_EQ(real(m, "select COMISSAODIGITADA from COMVEN where NF = 'X9'"), 8.5);
  EXPECT_DOUBLE_EQ(real(m, "select COMISSAOPAGAVENDEDOR from CAPPED where PEDIDO = 901"), 0.425);

  // 200,00 at 10 % typed: 20,00; then 15,00 of the user's own stays when
  // the percentage changes again
  abrePainel(*w, 901);
  digita(QStringLiteral("200"));
  clica(w->ComPed);
  tecla(Qt::Key_A, Qt::ControlModifier);
  digita(QStringLiteral("10"));
  EXPECT_EQ(w->ValCom->text(), QStringLiteral("20,00"));
  clica(w->ValCom);
  tecla(Qt::Key_A, Qt::ControlModifier);
  digita(QStringLiteral("15"));
  clica(w->ComPed);
  tecla(Qt::Key_A, Qt::ControlModifier);
  digita(QStringLiteral("12"));
  EXPECT_EQ(w->ValCom->text(), QStringLiteral("15,00"));
  clica(w->NotFis);
  digita(QStringLiteral("X10"));
  clica(w->Efetiva);
  EXPECT_DOUBLE_EQ(real(t, "select COMISSAODIGITADA from NFPED where NF = 'X10'"), 15);
  EXPECT_DOUBLE_EQ(real(t, "select VALOR from NFPED where NF = 'X10'"), 200);
}

// "Há Saldo no Pedido - Deseja Manter em Aberto?" answered Cancel (as Esc
// answers it): nothing is posted and the panel stays as the user left it;
// Yes then keeps the order open, No closes it.
TEST_F(Percursos045, CancelOnTheBalanceQuestionPostsNothing) {
  Pedido p;
  p.numero = 901;
  p.valor = 800;
  pedido(p);
  const QString antes = comissoes(901);
  abrePainel(*w, 901);
  digita(QStringLiteral("100"));
  clica(w->NotFis);
  digita(QStringLiteral("555"));
  dlg.queue(int(ui::Answer::Cancel));
  clica(w->Efetiva);
  EXPECT_TRUE(dlg.texts().contains(billing::baixa::kHaSaldo));
  auto& t = dm().trans();
  EXPECT_EQ(inteiro(t, "select count(*) from NFPED"), 0);
  EXPECT_EQ(inteiro(dm().main(), "select count(*) from COMVEN"), 0);
  EXPECT_EQ(comissoes(901), antes);
  EXPECT_TRUE(w->TelaBai->isVisible());
  EXPECT_TRUE(w->Efetiva->isEnabled());
  EXPECT_EQ(w->ValEnt->text(), QStringLiteral("100"));
  EXPECT_EQ(w->NotFis->text(), QStringLiteral("555"));

  dlg.queue(int(ui::Answer::Yes));
  clica(w->Efetiva);
  EXPECT_EQ(inteiro(t, "select count(*) from NFPED where NF = '555'"), 1);
  EXPECT_EQ(inteiro(dm().main(), "select LANCADO from CAPPED where PEDIDO = 901"), 1);
  abrePainel(*w, 901);
  digita(QStringLiteral("100"));
  clica(w->NotFis);
  digita(QStringLiteral("556"));
  dlg.queue(int(ui::Answer::No));
  clica(w->Efetiva);
  EXPECT_EQ(inteiro(dm().main(), "select LANCADO from CAPPED where PEDIDO = 901"), 2);
  EXPECT_DOUBLE_EQ(real(dm().main(), "select VALORENTREGUE from CAPPED where PEDIDO = 901"), 200);
}

// The same sheet run twice: its invoice is posted once, and the second run
// lists the row as a duplicate; a row with "0" for the invoice is numbered
// after the order, once: run again, it is the posting of that day and value
// made before.
TEST_F(Percursos045, TheSameSheetRunTwicePostsItsInvoiceOnce) {
  Pedido p;
  p.numero = 901;
  p.valor = 1000;
  pedido(p);
  const QString a = planilha(QStringLiteral("a.xlsx"),
                             QStringLiteral("[[10, 'LOJA', '', 901, '..', '100', '0', '555', '10/12/2026', '19/12/2026', 0],"
                                            " [10, 'LOJA', '', 901, '..', '50', '0', '0', '10/12/2026', '19/12/2026', 0]]"));
  for (int vez = 0; vez < 2; ++vez) {
    painelPlanilha();
    dlg.queue(a);
    clica(w->SpeedButtonCancela);
  }
  auto& t = dm().trans();
  EXPECT_EQ(inteiro(t, "select count(*) from NFPED where NF = '555'"), 1);
  EXPECT_EQ(inteiro(t, "select count(*) from NFPED where NF like '901-%'"), 1);
  EXPECT_EQ(inteiro(t, "select count(*) from NFPED where NF = '901-1'"), 1);
  EXPECT_DOUBLE_EQ(real(dm().main(), "select VALORENTREGUE from CAPPED where PEDIDO = 901"), 150);
  const QJsonArray e = erros();
  ASSERT_EQ(e.size(), 4);
  EXPECT_EQ(e[2].toArray()[1].toString(), billing::baixa::kNotaLancada + QStringLiteral("901 ord.comp.: .."));
  EXPECT_EQ(e[3].toArray()[1].toString(), billing::baixa::kNotaLancada + QStringLiteral("901 (como 901-1) ord.comp.: .."));
}

// Values at their limits, by hand and from a sheet: the typed value beyond
// what money keeps is refused naming the field and its limit (not posted
// as 0); the sheet's rows beyond it, of 0,00 or dated 31/02 go to the error
// workbook with their line and column, and the run goes on to the end with
// the panel free again.
TEST_F(Percursos045, ValuesAtTheirLimitsAreRefusedWithTheirFieldAndLimit) {
  Pedido p;
  p.numero = 901;
  p.valor = 1000;
  pedido(p);
  abrePainel(*w, 901);
  // the key that passes the limit is refused as in every money field: the
  // field keeps what it held before that run of typing
  dlg.clear();
  digita(QStringLiteral("9999999999"));
  EXPECT_EQ(mensagens(dlg), QStringList{QStringLiteral("Valor entregue fora do limite (0 a 999.999.999,99)")});
  EXPECT_EQ(w->ValEnt->text(), QStringLiteral("1.000,00"));
  EXPECT_EQ(foco(), w->ValEnt);
  // pasted beyond it, the posting refuses it with the same words
  QApplication::clipboard()->setText(QStringLiteral("99999999999999999,00"));
  {
    // the key as the desktop delivers it (QTest's shortcut pass keeps it)
    QKeyEvent cola(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
    QApplication::sendEvent(foco(), &cola);
    processa();
  }
  clica(w->NotFis);
  digita(QStringLiteral("777"));
  dlg.clear();
  clica(w->Efetiva);
  EXPECT_EQ(mensagens(dlg), QStringList{QStringLiteral("Valor entregue fora do limite (0 a 999.999.999,99)")});
  EXPECT_TRUE(w->TelaBai->isVisible());
  EXPECT_EQ(w->ValCom->text(), QStringLiteral("0,00"));
  clica(w->Cancela);
  // the commission typed beyond it: refused at the key, the field as it was
  abrePainel(*w, 901);
  digita(QStringLiteral("100"));
  clica(w->ValCom);
  tecla(Qt::Key_A, Qt::ControlModifier);
  const QString antes = w->ValCom->text();
  dlg.clear();
  digita(QStringLiteral("1000000000"));
  EXPECT_EQ(mensagens(dlg), QStringList{QStringLiteral("Valor da comissão fora do limite (0 a 999.999.999,99)")});
  EXPECT_EQ(w->ValCom->text(), antes);
  EXPECT_EQ(inteiro(dm().trans(), "select count(*) from NFPED"), 0);
  clica(w->Cancela);

  const QString a = planilha(
      QStringLiteral("limites.xlsx"),
      QStringLiteral("[[10, 'LOJA', '', 901, '..', '99999999999999', '0', '1', '10/12/2026', '19/12/2026', 0],"
                     " [10, 'LOJA', '', 901, '..', '99999999999999999', '0', '2', '10/12/2026', '19/12/2026', 0],"
                     " [10, 'LOJA', '', 901, '..', '0', '0', '3', '10/12/2026', '19/12/2026', 0],"
                     " [10, 'LOJA', '', 901, '..', '10', '0', '4', '31/02/2025', '19/12/2026', 0],"
                     " [10, 'LOJA', '', 901, '..', '10', '0', '5', '10/12/2026', '31/02/2025', 0],"
                     " [10, 'LOJA', '', 901, '..', '10', '0', '6', '10/12/2026', '19/12/2026', 0]]"));
  painelPlanilha();
  dlg.clear();
  dlg.queue(a);
  clica(w->SpeedButtonCancela);
  EXPECT_TRUE(mensagens(dlg).contains(billing::corrida::fimDaCorrida(5, billing::planilha::kTitulo)));
  EXPECT_FALSE(w->TelaExcel->isVisible());
  EXPECT_TRUE(w->SpeedButtonCancela->isEnabled());
  EXPECT_EQ(w->SpeedButtonCancela->text(), QStringLiteral("PROCESSA"));
  EXPECT_FALSE(w->ActivityIndicator1->isVisible());
  EXPECT_EQ(inteiro(dm().trans(), "select count(*) from NFPED"), 1);
  EXPECT_DOUBLE_EQ(real(dm().trans(), "select VALOR from NFPED where NF = '6'"), 10);
  const QJsonArray e = erros();
  QStringList textos;
  for (int i = 2; i < e.size(); ++i) textos << e[i].toArray()[1].toString();
  const QString limite = QStringLiteral("Valor faturado fora do limite (0 a 999.999.999,99) ord.comp.: ..");
  EXPECT_EQ(textos, (QStringList{QStringLiteral("linha 2, VAL.FAT.: ") + limite, QStringLiteral("linha 3, VAL.FAT.: ") + limite,
                                 QStringLiteral("linha 4, VAL.FAT.: ") + billing::baixa::kValorZerado +
                                     QStringLiteral(" ord.comp.: .."),
                                 QStringLiteral("linha 5, DT.FAT.: Data inválida: 31/02/2025 ord.comp.: .."),
                                 QStringLiteral("linha 6, DT.PGT.COMIS.: Data inválida: 31/02/2025 ord.comp.: ..")}));
}

// ---------------------------------------------------------------- 079

class Percursos079 : public Percursos {
 protected:
  void SetUp() override {
    Percursos::SetUp();
    notaComDoisTitulos();
    data::Records(dm().trans()).insert("VENDEDOR", {{"CODIGO", 5}, {"NOME", "JOANA"}, {"COMISSAO", 3.0}, {"CONCOM", 0}});
    w = abre<TRepForDet079>();
  }
  void TearDown() override { w.reset(); }
  // The titles of invoice 7001 of manufacturer 10, typed and searched.
  void pesquisa7001() {
    clica(w->Rep);
    digita(QStringLiteral("10"));
    clica(w->NF);
    digita(QStringLiteral("7001"));
    clica(w->Pesquisa);
  }
  void painelPlanilha() {
    clica(w->BaiExc);
    ASSERT_TRUE(w->TelaExcel->isVisible());
    auto* m = w->DBGrid3->model();
    for (int k = 0; k < 6; ++k) m->setData(m->index(k, 1), QString::number(k + 1));
    clica(w->Inicio);
    tecla(Qt::Key_A, Qt::ControlModifier);
    digita(QStringLiteral("2"));
  }
  std::unique_ptr<TRepForDet079> w;
};

// Two sheets settled one after the other, each asked for; the first one's
// instalment is not settled again (its row would go to the error workbook
// as already settled). The sheet reversal then opens the title again as
// billing made it: no payment date, document or days overdue.
TEST_F(Percursos079, EachProcessaAsksItsSheetAndTheReversalOpensTheTitleClean) {
  const QString a = planilha(QStringLiteral("a.xlsx"), QStringLiteral("[[10, '7001', 1, 500, '20/05/2026', '']]"));
  const QString b = planilha(QStringLiteral("b.xlsx"), QStringLiteral("[[10, '7001', 2, 500, '21/05/2026', '']]"));
  painelPlanilha();
  dlg.queue(a);
  clica(w->SpeedButton1);
  clica(w->BaiExc);
  dlg.queue(b);
  clica(w->SpeedButton1);
  EXPECT_EQ(arquivosPedidos(), 2);
  EXPECT_TRUE(w->ultimaPlanilhaErros().isEmpty());
  auto& t = dm().trans();
  EXPECT_EQ(inteiro(t, "select count(*) from DEBCLI where SITUACAO = 1"), 2);
  EXPECT_EQ(inteiro(t, "select NRDIASATRASO from DEBCLI where SEQ = 1"), 10);
  EXPECT_EQ(inteiro(dm().main(), "select count(*) from COMVEN"), 2);

  clica(w->BaiExc);
  dlg.queue(a);
  clica(w->SpeedButton2);
  EXPECT_EQ(inteiro(t, "select SITUACAO from DEBCLI where SEQ = 1"), 0);
  EXPECT_TRUE(valor(t, QStringLiteral("select DATAPAGAMENTO from DEBCLI where SEQ = 1")).isNull());
  EXPECT_EQ(texto(t, "select DOCUMENTO from DEBCLI where SEQ = 1").trimmed(), QString());
  EXPECT_EQ(inteiro(t, "select NRDIASATRASO from DEBCLI where SEQ = 1"), 0);
  EXPECT_EQ(inteiro(dm().main(), "select count(*) from COMVEN"), 1);
}

// The settlement panel: the salesperson changed in its field and "Efetiva"
// clicked straight from there; the movement is the salesperson's the
// screen shows, at the percentages it shows.
TEST_F(Percursos079, TheSettlementGoesToTheSalespersonOnTheScreen) {
  pesquisa7001();
  ASSERT_GT(w->DBGrid1->rows()->rowCount(), 0);
  w->DBGrid1->first();
  ASSERT_TRUE(w->AbreBaixaTitulo());
  clica(w->CodVen);
  tecla(Qt::Key_A, Qt::ControlModifier);
  digita(QStringLiteral("5"));
  clica(w->Efetiva);
  EXPECT_FALSE(w->Tela3->isVisible());
  auto& m = dm().main();
  EXPECT_EQ(inteiro(m, "select CODIGOVENDEDOR from CAPPED where PEDIDO = 61"), 5);
  EXPECT_EQ(inteiro(m, "select CODIGOVENDEDOR from COMVEN where PEDIDO = 61"), 5);
  // 500,00 at 10 % is 50,00; the 2 % the panel shows of it
  EXPECT_DOUBLE_EQ(real(m, "select COMISSAOVENDEDOR from COMVEN where PEDIDO = 61"), 1);
}

// The titles of invoice 7001 listed, the first settled by hand, then the
// settlement reversed from a sheet: the lists are read again as the run
// ends, the reopened title among the open ones and the undone movement
// gone, without a new "Pesquisa".
TEST_F(Percursos079, TheListsAreReadAgainAfterASheetRun) {
  pesquisa7001();
  ASSERT_EQ(w->DBGrid1->rows()->rowCount(), 2);
  w->DBGrid1->first();
  ASSERT_TRUE(w->AbreBaixaTitulo());
  clica(w->Efetiva);
  ASSERT_EQ(w->DBGrid1->rows()->rowCount(), 1);
  ASSERT_EQ(w->DBGrid2->rows()->rowCount(), 1);
  ASSERT_EQ(inteiro(dm().main(), "select count(*) from COMVEN"), 1);

  const QDate pago = valor(dm().trans(), QStringLiteral("select DATAPAGAMENTO from DEBCLI where SEQ = 1")).toDate();
  painelPlanilha();
  dlg.queue(planilha(QStringLiteral("estorno.xlsx"),
                     QStringLiteral("[[10, '7001', 1, 500, '%1', '']]").arg(core::formatDate(pago))));
  clica(w->SpeedButton2);
  EXPECT_EQ(inteiro(dm().trans(), "select count(*) from DEBCLI where SITUACAO = 0"), 2);
  EXPECT_EQ(inteiro(dm().main(), "select count(*) from COMVEN"), 0);
  EXPECT_EQ(w->DBGrid1->rows()->rowCount(), 2);
  EXPECT_EQ(w->DBGrid2->rows()->rowCount(), 0);
}

// Esc in the payment date closes the settlement panel and goes back to the
// titles; the window stays, and nothing is settled.
TEST_F(Percursos079, EscInThePaymentDateClosesOnlyTheSettlementPanel) {
  pesquisa7001();
  ASSERT_EQ(w->DBGrid1->rows()->rowCount(), 2);
  w->DBGrid1->first();
  ASSERT_TRUE(w->AbreBaixaTitulo());
  ASSERT_TRUE(w->Tela3->isVisible());
  ASSERT_EQ(foco(), w->DatPag);
  tecla(Qt::Key_Escape);
  EXPECT_TRUE(w->isVisible());
  EXPECT_FALSE(w->Tela3->isVisible());
  EXPECT_EQ(foco(), w->DBGrid1);
  EXPECT_EQ(inteiro(dm().trans(), "select count(*) from DEBCLI where SITUACAO = 1"), 0);
}

// A sheet run that leaves a row undone ends saying so, with the number of
// rows and the workbook that lists them.
TEST_F(Percursos079, ARunWithErrorsNeverEndsWithTheSuccessMessageAlone) {
  painelPlanilha();
  dlg.clear();
  dlg.queue(planilha(QStringLiteral("a.xlsx"),
                     QStringLiteral("[[10, '7001', 1, 500, '20/05/2026', ''], [10, '7001', 9, 500, '20/05/2026', '']]")));
  clica(w->SpeedButton1);
  EXPECT_EQ(inteiro(dm().trans(), "select count(*) from DEBCLI where SITUACAO = 1"), 1);
  EXPECT_TRUE(mensagens(dlg).contains(billing::corrida::fimDaCorrida(1, billing::planilhatitulos::kTitulo)))
      << mensagens(dlg).join(QLatin1Char('|')).toStdString();
  EXPECT_FALSE(mensagens(dlg).contains(QStringLiteral("Processao Efetivado")));
}

// ---------------------------------------------------------------- 101

class Percursos101 : public Percursos {
 protected:
  void SetUp() override {
    Percursos::SetUp();
    data::Records(dm().main())
        .insert("DEBCRE", {{"ID", 1}, {"DATLAN", QDate(2026, 5, 1)}, {"DATVEN", QDate(2026, 5, 10)},
                           {"VALORCREDITO", 10.0}, {"VALORDEBITO", 0.0}, {"SIT", "N"}, {"CODVEN", 3},
                           {"DESCRICAO", "ADIANTAMENTO"}, {"PEDIDO", 0}});
    w = abre<TRepForDet101>();
  }
  void TearDown() override { w.reset(); }
  std::unique_ptr<TRepForDet101> w;
};

// An entry edited and F2 pressed on the same row before the cursor left it:
// the edit and the salesperson chosen are both stored. An edit whose row
// was never left is stored as the window closes.
TEST_F(Percursos101, EditsOfARowNotLeftAreNotLost) {
  auto& m = dm().main();
  w->grade()->setData(w->grade()->index(0, 3), QStringLiteral("adiantamento de maio"), Qt::EditRole);
  dlg.onModal = [](QDialog* d) {
    d->show();
    d->findChild<ui::DataGrid*>()->locate(QStringLiteral("CODIGO"), 4);
    d->close();
    return 0;
  };
  w->DBGrid1->setFocus();
  processa();
  tecla(Qt::Key_F2);
  QApplication::setActiveWindow(w.get());
  processa();
  EXPECT_EQ(inteiro(m, "select CODVEN from DEBCRE where ID = 1"), 4);
  EXPECT_EQ(texto(m, "select DESCRICAO from DEBCRE where ID = 1"), QStringLiteral("ADIANTAMENTO DE MAIO"));

  // the value typed into its cell, the editor still open, and the window closed
  duploClique(w->DBGrid1, 0, 1);
  tecla(Qt::Key_A, Qt::ControlModifier);
  digita(QStringLiteral("25"));
  EXPECT_NE(foco(), w->DBGrid1);
  w->close();
  processa();
  EXPECT_DOUBLE_EQ(real(m, "select VALORCREDITO from DEBCRE where ID = 1"), 25);
}

// A value cell takes no amount below 0: the "-" of "-10,00" is refused with
// the cell's limit, and the entry keeps its credit.
TEST_F(Percursos101, AValueCellRefusesANegativeAmountWithItsLimit) {
  auto& m = dm().main();
  dlg.clear();
  duploClique(w->DBGrid1, 0, 1);
  tecla(Qt::Key_A, Qt::ControlModifier);
  digita(QStringLiteral("-1"));
  processa();
  EXPECT_EQ(mensagens(dlg), QStringList{QStringLiteral("VALORCREDITO fora do limite (0 a 999.999.999,99)")});
  EXPECT_EQ(w->grade()->index(0, 1).data().toString(), QStringLiteral("10,00"));
  clica(w->Aplica);
  EXPECT_DOUBLE_EQ(real(m, "select VALORCREDITO from DEBCRE where ID = 1"), 10);
  // up to the limit a value is taken whole, stored to the cent and shown whole
  for (const auto& [coluna, texto, gravado] : {std::tuple{1, "999.999.999,99", 999999999.99},
                                               std::tuple{2, "12.345.678,99", 12345678.99}}) {
    dlg.clear();
    duploClique(w->DBGrid1, 0, coluna);
    tecla(Qt::Key_A, Qt::ControlModifier);
    digita(QString::fromLatin1(texto));
    tecla(Qt::Key_Return);
    clica(w->Aplica);
    EXPECT_TRUE(mensagens(dlg).isEmpty()) << mensagens(dlg).join(u'|').toStdString();
    const char* sql = coluna == 1 ? "select VALORCREDITO from DEBCRE where ID = 1" : "select VALORDEBITO from DEBCRE where ID = 1";
    EXPECT_NEAR(real(m, sql), gravado, 0.0001);
    const QString mostrado = w->grade()->index(0, coluna).data().toString();
    EXPECT_EQ(mostrado, QString::fromLatin1(texto));
    EXPECT_GE(w->DBGrid1->columnWidth(coluna), w->DBGrid1->fontMetrics().horizontalAdvance(mostrado) + 4);
  }
}

// The deletion's question of a settled entry says it is settled; an open
// one is asked as before. No and Cancel keep either.
TEST_F(Percursos101, ASettledEntryIsNamedSettledBeforeItGoes) {
  auto& m = dm().main();
  data::Records(m).insert("DEBCRE", {{"ID", 2}, {"DATLAN", QDate(2026, 5, 2)}, {"DATVEN", QDate(2026, 5, 20)},
                                     {"VALORCREDITO", 0.0}, {"VALORDEBITO", 250.0}, {"SIT", "S"}, {"CODVEN", 3},
                                     {"DESCRICAO", "VALE"}, {"PEDIDO", 0}});
  clica(w->Aplica);
  const auto elimina = [&](int linha, ui::Answer a) {
    w->DBGrid1->setCurrentIndex(w->grade()->index(linha, 3));
    dlg.clear();
    dlg.queue(int(a));
    clica(w->SpeedButton12);
    return dlg.texts().value(0);
  };
  const QString quitado = QStringLiteral(
      "ESTE LANÇAMENTO JÁ ESTÁ QUITADO (VALE, DÉBITO 250,00, VENCIMENTO 20/05/2026).\nElimina O ITEM?");
  EXPECT_EQ(elimina(0, ui::Answer::No), QStringLiteral("Elimina O ITEM?"));
  for (ui::Answer a : {ui::Answer::No, ui::Answer::Cancel}) EXPECT_EQ(elimina(1, a), quitado);
  EXPECT_EQ(inteiro(m, "select count(*) from DEBCRE"), 2);
  EXPECT_EQ(elimina(1, ui::Answer::Yes), quitado);
  EXPECT_EQ(inteiro(m, "select count(*) from DEBCRE"), 1);
  EXPECT_EQ(inteiro(m, "select ID from DEBCRE"), 1);
  EXPECT_EQ(dlg.texts().last(), QStringLiteral("Registro Excluído"));
}

// A new entry's due date typed as digits into its cell, as into every date
// field, and "Aplica": stored and shown; a date that does not exist is said
// and the cell keeps the date it had.
TEST_F(Percursos101, ADueDateIsTypedAsInEveryDateField) {
  auto& m = dm().main();
  clica(w->DBGrid1);
  w->DBGrid1->setCurrentIndex(w->grade()->index(0, 0));
  tecla(Qt::Key_Down);
  ASSERT_EQ(w->grade()->rowCount(), 2);
  duploClique(w->DBGrid1, 1, 4);
  auto* editor = qobject_cast<QLineEdit*>(foco());
  ASSERT_TRUE(editor);
  editor->setCursorPosition(4);  // where a click in the middle of the cell leaves it
  digita(QStringLiteral("15012027"));
  tecla(Qt::Key_Return);
  clica(w->Aplica);
  EXPECT_EQ(valor(m, QStringLiteral("select DATVEN from DEBCRE where ID = 2")).toDate(), QDate(2027, 1, 15));
  EXPECT_EQ(w->grade()->index(1, 4).data().toString(), QStringLiteral("15/01/2027"));

  dlg.clear();
  duploClique(w->DBGrid1, 1, 4);
  tecla(Qt::Key_A, Qt::ControlModifier);
  digita(QStringLiteral("31022027"));
  tecla(Qt::Key_Return);
  EXPECT_EQ(mensagens(dlg), QStringList{ui::kInvalidCellDate});
  EXPECT_EQ(w->grade()->index(1, 4).data().toString(), QStringLiteral("15/01/2027"));
  clica(w->Aplica);
  EXPECT_EQ(valor(m, QStringLiteral("select DATVEN from DEBCRE where ID = 2")).toDate(), QDate(2027, 1, 15));
}

}  // namespace test_percursos
