// The order reports on the report frame: their gathering over real
// databases, their printed reports read back from PDF, their workbooks
// read back cell by cell.
#include <QCheckBox>
#include <QPushButton>
#include <QSignalSpy>

#include <QJsonArray>
#include <QJsonObject>

#include "excel/Abridor.h"
#include "excel/Python.h"
#include "mail/Fixture.h"
#include "reports/Pedidos.h"
#include "platform/report/Report.h"
#include "platform/ui/Fields.h"
#include "platform/ui/ReportPreview.h"
#include "platform/ui/Widgets.h"
#include "report/ReportTestUtil.h"
#include "reports/Saidas.h"
#include "reports/pedidos/Cancelados.h"
#include "reports/pedidos/Comum.h"
#include "reports/pedidos/RepIteDet070.h"
#include "reports/pedidos/RepIteDet099.h"
#include "reports/pedidos/RepIteDet105.h"
#include "reports/pedidos/PorRegiao.h"
#include "reports/pedidos/Programados.h"
#include "reports/pedidos/RepIteDet100.h"
#include "reports/pedidos/RepIteDet053.h"
#include "reports/pedidos/Efetivados.h"
#include "mail/RepIteDet002.h"
#include <QCryptographicHash>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include "platform/ui/RadioGroup.h"
#include "data/Records.h"
#include "data/Tables.h"
#include "app/WindowRegistry.h"
#include "data/Session.h"

using namespace reports;
using testpedidos::Pedidos;

namespace {

// Cancelled orders -------------------------------------------------------

class Cancelados : public Pedidos {
 protected:
  // Seven orders around March 2024, each testing one condition: the fifth value is 4, 5 or 6 in
  // the orders the lists below may return and 3 or 0 in the two that must stay out. Changing a
  // date or value here moves the expected lists and the sums of the printed report.
  void SetUp() override {
    Pedidos::SetUp();
    representada(2, QStringLiteral("DOIS LTDA"), QStringLiteral("DOIS"));
    representada(12, QStringLiteral("DOZE LTDA"), QStringLiteral("DOZE"));
    cliente(10, QStringLiteral("BRUNA MODAS"), QStringLiteral("b@x.com"));
    cliente(11, QStringLiteral("ALFA CALÇADOS"), QStringLiteral("a@x.com"));
    // Dates are offsets from the first of the month, so addDays(9) is 10 March. Order 6 sits on
    // the first day itself and proves that the start of the period is included.
    const QDate m(2024, 3, 1);
    pedido({1, 10, 12, m.addDays(4), 4, 100.10, 10, QDate(2024, 4, 2), QStringLiteral("PREÇO")});
    pedido({2, 11, 2, m.addDays(9), 5, 50, 5});                                  // no complement row
    pedido({3, 10, 2, QDate(2024, 2, 1), 6, 30, 3, m.addDays(14)});             // placed before
    pedido({4, 10, 2, m.addDays(1), 3, 999, 9, m.addDays(2), {}, 3});           // not cancelled, status 3
    pedido({5, 99, 3, m.addDays(2), 4, 20.05, 2, m.addDays(19)});               // customer and manufacturer gone
    pedido({6, 10, 2, m, 6, 0.25, 1, QDate(2024, 5, 1)});                       // cancelled after
    pedido({7, 11, 2, m.addDays(9), 0, 70, 7, m.addDays(9)});                   // a complement but live
  }
  // Flattens each record to "order manufacturer customer date", so that one comparison checks
  // membership, sequence and joined names together. A missing name or date leaves its place empty
  // but keeps its space: order 5, with both names gone, reads as its number, three spaces and the
  // date.
  QStringList lista(const Filtros& f, pedidos::DataCancelados tipo) {
    QStringList out;
    for (const auto& c : pedidos::cancelados(contexto(), f, tipo))
      out << QStringLiteral("%1 %2 %3 %4").arg(c.pedido).arg(c.representada, c.cliente,
                                                             c.dataCancelamento.toString(Qt::ISODate));
    return out;
  }
};

// The same orders are asked for by placing date and by cancelling date, then narrowed by customer,
// manufacturer and salesperson. A customer or manufacturer that no longer exists must not drop the
// order; its name comes out blank.
TEST_F(Cancelados, BothDateKindsFiltersAndTypedManufacturerOrder) {
  using pedidos::DataCancelados;
  // manufacturers by code as numbers: 2, 3, 12; within one by the chosen date
  EXPECT_EQ(lista(marco(), DataCancelados::Pedido),
            (QStringList{QStringLiteral("6 DOIS LTDA BRUNA MODAS 2024-05-01"),
                         QStringLiteral("2 DOIS LTDA ALFA CALÇADOS "),
                         QStringLiteral("5   2024-03-20"),
                         QStringLiteral("1 DOZE LTDA BRUNA MODAS 2024-04-02")}));
  // By cancelling date order 3 comes in, although placed in February, and orders 1 and 6 go out,
  // cancelled in April and May. Order 2 has no cancelling date to compare. Order 7 has one inside
  // March but is live, so the date alone must not bring it in.
  EXPECT_EQ(lista(marco(), DataCancelados::Cancelamento),
            (QStringList{QStringLiteral("3 DOIS LTDA BRUNA MODAS 2024-03-15"), QStringLiteral("5   2024-03-20")}));
  // The filters start again from marco() because the object is changed in place and reused.
  Filtros f = marco();
  f.codCli = 10;
  EXPECT_EQ(lista(f, DataCancelados::Pedido),
            (QStringList{QStringLiteral("6 DOIS LTDA BRUNA MODAS 2024-05-01"),
                         QStringLiteral("1 DOZE LTDA BRUNA MODAS 2024-04-02")}));
  f = marco();
  // Manufacturer 12 has just order 1, cancelled on 2 April, so its March list by cancelling date
  // is empty.
  f.codRep = 12;
  EXPECT_TRUE(lista(f, DataCancelados::Cancelamento).isEmpty());
  f.codVen = 2;  // every order is salesperson 1's
  // Zero means no filter. The manufacturer is released so that the salesperson alone is what
  // empties the list.
  f.codRep = 0;
  EXPECT_TRUE(lista(f, DataCancelados::Pedido).isEmpty());
}

// The printed report: grouped by manufacturer with each group's exact sums
// and the grand total, the period with its date kind.
TEST_F(Cancelados, ReportByManufacturerWithGroupTotals) {
  // The report is put together by hand from the same declaration, row builder and gathering,
  // without a window, so a failure here points at the layout or the sums and not at the form.
  const Declaracao d = TRepForDet100::declara();
  Tabela t{d.colunas, {}};
  Filtros f = marco();
  for (const auto& c : pedidos::cancelados(contexto(), f, pedidos::DataCancelados::Pedido))
    t.linhas << TRepForDet100::linha(c);
  Cabecalho c;
  c.titulo = d.tituloRelatorio;
  c.periodo = f.periodoTexto();
  // The heading reads the date kind from this option: 1 prints DT.PED. and 0, set further down,
  // prints DT.CAN. It does not choose the rows; those were already gathered by placing date above.
  c.opcoes.insert(QStringLiteral("TipDat"), 1);
  const QString texto = pdf(d, t, c, QStringLiteral("cancelados.pdf"));
  EXPECT_TRUE(texto.contains(QStringLiteral("PEDIDOS CANCELADOS")));
  EXPECT_TRUE(texto.contains(QStringLiteral("01/03/2024 A 31/03/2024 - DT.PED."))) << texto.toStdString();
  EXPECT_TRUE(texto.contains(QStringLiteral("5 Reprsentante"))) << texto.toStdString();
  const qsizetype dois = texto.indexOf(QStringLiteral("DOIS LTDA"));
  const qsizetype doze = texto.indexOf(QStringLiteral("DOZE LTDA"));
  // indexOf gives -1 for a text that is not found, which would satisfy the comparison below, so
  // the first name has to be present before the two positions mean anything.
  ASSERT_GE(dois, 0);
  EXPECT_LT(dois, doze);
  EXPECT_TRUE(texto.contains(QStringLiteral("50,25"))) << texto.toStdString();    // DOIS: 0,25 + 50,00
  // 50,25 for manufacturer 2, 20,05 for the manufacturer that is gone and 100,10 for manufacturer
  // 12 make 170,40; the order without a manufacturer record still counts in the grand total.
  EXPECT_TRUE(texto.contains(QStringLiteral("170,40")));                          // all
  EXPECT_TRUE(texto.contains(QStringLiteral("PREÇO")));

  // an empty period still prints its title and headings
  t.linhas.clear();
  c.opcoes.insert(QStringLiteral("TipDat"), 0);
  const QString vazio = pdf(d, t, c, QStringLiteral("vazio.pdf"));
  EXPECT_TRUE(vazio.contains(QStringLiteral("- DT.CAN.")));
  EXPECT_TRUE(vazio.contains(QStringLiteral("Motivo")));
}

// From the window: the date kind chosen, the frame's run, the preview.
TEST_F(Cancelados, WindowPreviewsTheChosenDateKind) {
  TRepForDet100 w;
  // The window lives on the stack. With WA_DeleteOnClose left on, closing it would make Qt delete
  // an object that was never allocated with new.
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  w.show();
  for (const char* nome : {"FilRep", "FRep", "FilCli", "FilVen", "DatPedIni", "DatPedFin", "TipDat", "Executa2"})
    EXPECT_NE(w.findChild<QWidget*>(QString::fromLatin1(nome)), nullptr) << nome;
  // The test does not touch TipDat, so this run shows the kind the form has by itself: by
  // cancelling date, whose two rows are orders 3 and 5.
  const QString previa = previaDe(w, w.Botoes.value(QStringLiteral("Executa2")));
  EXPECT_TRUE(previa.contains(QStringLiteral("- DT.CAN."))) << previa.toStdString();
  EXPECT_EQ(w.tabela().linhas.size(), 2);
  // The button must be usable again once the run is over, so that a second report can be started
  // from the same window.
  EXPECT_TRUE(w.Botoes.value(QStringLiteral("Executa2"))->isEnabled());
}

// Billed orders -----------------------------------------------------------

class Faturados : public Pedidos {
 protected:
  // Short names run against the full names (ZETA for ALFA REP, AAA for BETA REP), so that sorting
  // by one gives the reverse of sorting by the other. Eight invoices cover both edges of the
  // period, the day after it, and the three ways an invoice can lose a record it depends on.
  void SetUp() override {
    Pedidos::SetUp();
    representada(1, QStringLiteral("ALFA REP"), QStringLiteral("ZETA"));
    representada(2, QStringLiteral("BETA REP"), QStringLiteral("AAA"));
    regiao(1, QStringLiteral("SUL"));
    cliente(10, QStringLiteral("BRUNA MODAS"), QStringLiteral("b@x.com"));
    cliente(11, QStringLiteral("ALFA CALÇADOS"), QStringLiteral("a@x.com"));
    // Customer 10 gets region 1, which exists, and customer 11 gets region 2, which has no record.
    exec(main(), QStringLiteral("update CLIENTE set CODIGOREGIAO = CODIGO - 9, UF = 'SC'"));  // 11: region 2, gone
    const QDate m(2024, 3, 1);
    pedido({1, 10, 1, m});
    pedido({2, 11, 2, m});
    pedido({3, 99, 1, m});  // customer gone
    pedido({4, 10, 5, m});  // manufacturer gone
    // Numbers 1000 and 999 fall on the same order and day, so their sequence depends on comparing
    // them as numbers; compared as text, 1000 would come first.
    nota(QStringLiteral("1000"), 1, m.addDays(9), 100);
    nota(QStringLiteral("999"), 1, m.addDays(9), 50.5);
    nota(QStringLiteral("5"), 2, m, 20);              // on the start date
    nota(QStringLiteral("6"), 2, m.addDays(30), 10);  // on the end date
    // 1 April, one day past the end. Its value of 1000 would stand out in the totals if the end of
    // the period were read too widely.
    nota(QStringLiteral("7"), 2, m.addMonths(1), 1000);
    nota(QStringLiteral("8"), 77, m.addDays(4), 1);   // order gone
    nota(QStringLiteral("9"), 3, m.addDays(4), 2);
    nota(QStringLiteral("10"), 4, m.addDays(4), 3);
  }
  // The context is a local variable because the gathering writes its notices into it; they can be
  // read only after the call. The region is put in the text just when the option groups by it, so
  // the plain lists begin with an empty first part.
  QStringList lista(const Filtros& f, pedidos::OpcoesFaturados o, QStringList* avisos = nullptr) {
    Contexto c = contexto();
    QStringList out;
    for (const auto& l : pedidos::faturados(c, f, o))
      out << QStringLiteral("%1/%2/%3/%4").arg(o.porRegiao ? l.regiao : QString(), l.representada, l.nf,
                                               l.cliente);
    if (avisos) *avisos = c.avisos;
    return out;
  }
};

// Invoices whose order, customer or manufacturer is missing leave the list, but each is named in
// the notices with the missing code, so that the reader knows the total is short by them.
TEST_F(Faturados, ByManufacturerOrRegionWithTheDroppedInvoicesSaid) {
  QStringList avisos;
  EXPECT_EQ(lista(marco(), {}, &avisos),
            (QStringList{QStringLiteral("/ALFA REP/999/BRUNA MODAS"), QStringLiteral("/ALFA REP/1000/BRUNA MODAS"),
                         QStringLiteral("/BETA REP/5/ALFA CALÇADOS"), QStringLiteral("/BETA REP/6/ALFA CALÇADOS")}));
  // The first notice is a heading, followed by one line for each dropped invoice. Here 10 comes
  // before 8 and 9, unlike the list above, where 999 precedes 1000.
  EXPECT_EQ(avisos, (QStringList{QStringLiteral("Notas deixadas de fora, o total não as inclui:"),
                                 QStringLiteral("NF 10, pedido 4: representada 5 inexistente"),
                                 QStringLiteral("NF 8, pedido 77: pedido inexistente"),
                                 QStringLiteral("NF 9, pedido 3: cliente 99 inexistente")}));
  pedidos::OpcoesFaturados o;
  o.porRegiao = true;
  // A region that does not exist is no reason to drop an invoice: customer 11's go under the
  // spaced-out heading. It sorts before SUL because its second character is a space, which comes
  // before U.
  EXPECT_EQ(lista(marco(), o),
            (QStringList{QStringLiteral("S E M   R E G I Ã O/BETA REP/5/ALFA CALÇADOS"),
                         QStringLiteral("S E M   R E G I Ã O/BETA REP/6/ALFA CALÇADOS"),
                         QStringLiteral("SUL/ALFA REP/999/BRUNA MODAS"), QStringLiteral("SUL/ALFA REP/1000/BRUNA MODAS")}));
  // The options are reset first, or the region grouping from the case above would still decide the
  // sequence.
  o = {};
  o.fantasiaRepresentada = true;  // AAA (BETA) now first
  EXPECT_EQ(lista(marco(), o).first(), QStringLiteral("/AAA/5/ALFA CALÇADOS"));
  Filtros f = marco();
  f.codRep = 2;
  EXPECT_EQ(lista(f, {}).size(), 2);
  // Manufacturer 2's invoices belong to customer 11, so adding customer 10 leaves nothing; joining
  // the filters with "or" would have given four rows.
  f.codCli = 10;  // every filter must match
  EXPECT_TRUE(lista(f, {}).isEmpty());
}

// The window: the region report previewed with its group totals and the
// dropped invoices said once after it.
TEST_F(Faturados, WindowPrintsByRegionAndSaysTheDroppedInvoices) {
  TRepForDet099 w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  w.show();
  for (const char* nome : {"PorFanRep", "PorFanCli", "PorReg", "Executa", "FilRep", "FilCli", "FilVen"})
    EXPECT_NE(w.findChild<QWidget*>(QString::fromLatin1(nome)), nullptr) << nome;
  // the grid shows each invoice's region also when the print is not by region
  previaDe(w, w.Executa);
  // The run before this had PorReg unticked. The region is looked up by column name in the
  // gathered table, and the two SUL rows are invoices 999 and 1000.
  QStringList regioes;
  for (int l = 0; l < w.tabela().linhas.size(); ++l) regioes << w.tabela().texto(l, w.tabela().indice(QStringLiteral("NomReg")));
  EXPECT_EQ(regioes.count(QStringLiteral("SUL")), 2) << regioes.join(QLatin1Char('|')).toStdString();
  qobject_cast<QCheckBox*>(w.Opcoes.value(QStringLiteral("PorReg")))->setChecked(true);
  // The first run has already reported the dropped invoices. Without clearing the recorded
  // messages, the check at the end could be met by that earlier run.
  dlg.clear();
  const QString previa = previaDe(w, w.Executa);
  EXPECT_TRUE(previa.contains(QStringLiteral("Sem Filtro Cliente"))) << previa.toStdString();
  EXPECT_TRUE(previa.contains(QStringLiteral("SUL")));
  // 100,00 + 50,50 for SUL, 20,00 + 10,00 for the customer without a region, 180,50 together. The
  // three dropped invoices, worth 1, 2 and 3, are in none of these sums.
  EXPECT_TRUE(previa.contains(QStringLiteral("150,50")));  // SUL, ALFA REP
  EXPECT_TRUE(previa.contains(QStringLiteral("30,00")));   // no region, BETA REP
  EXPECT_TRUE(previa.contains(QStringLiteral("180,50")));
  EXPECT_LT(previa.indexOf(QStringLiteral("R E G I")), previa.indexOf(QStringLiteral("SUL")));
  EXPECT_TRUE(dlg.texts().join(QLatin1Char('\n')).contains(QStringLiteral("NF 8, pedido 77: pedido inexistente")))
      << dlg.texts().join(QLatin1Char('\n')).toStdString();
}

// An invoice number of 16 digits tells the invoices apart: the column is as
// wide as it, and it prints at the report's type, whole.
TEST_F(Faturados, ASixteenDigitInvoiceNumberGetsItsColumnsWidth) {
  // Added to order 1, so it prints beside the fixture's short numbers in the same column.
  nota(QStringLiteral("1234567890123456"), 1, QDate(2024, 3, 9), 100);
  TRepForDet099 w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  w.show();
  const report::Document doc = documentoDe(w, w.Executa);
  const report::Item nf = itemDe(doc, QStringLiteral("1234567890123456"));
  // Finding the whole number as one item shows that it was not cut. The font comparison that
  // follows rules out the other way of making it fit, printing it smaller than the customer's
  // name.
  ASSERT_FALSE(nf.lines.isEmpty()) << doc.pageText(0).toStdString();
  EXPECT_GE(nf.font.pointSizeF(), itemDe(doc, QStringLiteral("BRUNA MODAS")).font.pointSizeF());
}

// Scheduled orders ----------------------------------------------------------

class Programados : public Pedidos {
 protected:
  // The last value of each order is its scheduling date, and that date decides here, not the
  // placing date: order 1 was placed in January 2023 and still belongs to March 2024. Both edges
  // of the period are used, order 2 on 1 March and orders 1 and 5 on the 31st.
  void SetUp() override {
    Pedidos::SetUp();
    representada(1, QStringLiteral("ALFA REP"), QStringLiteral("ALFA"));
    cliente(10, QStringLiteral("BRUNA MODAS"), QStringLiteral("b@x.com"));
    const QDate m(2024, 3, 1);
    pedido({1, 10, 1, QDate(2023, 1, 5), 0, 100.10, 10, {}, {}, 0, 0, 0, m.addDays(30)});  // on the end date
    pedido({2, 10, 1, m, 0, 50, 5, {}, {}, 0, 0, 0, m});                              // on the start date
    pedido({3, 10, 1, m, 0, 70, 7});                                                  // not scheduled
    pedido({4, 10, 1, m, 0, 80, 8, {}, {}, 0, 0, 0, m.addMonths(1)});                 // scheduled after
    pedido({5, 11, 1, m, 0, 0.25, 1, {}, {}, 0, 0, 0, m.addDays(30)});                // customer gone
  }
};

// The report by scheduling date, the workbook by order number read back
// cell by cell: title row 2, period row 3, filters, headings, rows two
// below them, totals two below the last row.
TEST_F(Programados, ReportByDateAndWorkbookByNumber) {
  // By scheduling date order 2 leads, then 1 and 5, which share 31 March. Order 5 keeps its row
  // with an empty name although its customer is gone.
  QStringList ordem;
  for (const auto& p : pedidos::programados(contexto(), marco())) ordem << QString::number(p.pedido) + p.cliente;
  EXPECT_EQ(ordem, (QStringList{QStringLiteral("2BRUNA MODAS"), QStringLiteral("1BRUNA MODAS"), QStringLiteral("5")}));

  // Created before any button is clicked, because it collects the paths of the workbooks the
  // window opens; the path is then handed to the Python script.
  testexcel::Abridor abridor;
  TRepForDet070 w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  w.show();
  const QString previa = previaDe(w, w.Botoes.value(QStringLiteral("Executa2")));
  EXPECT_TRUE(previa.contains(QStringLiteral("PEDIDOS PROGRAMADOS")));
  // 100,10 + 50,00 + 0,25. Order 3, not scheduled, and order 4, scheduled for 1 April, stay out.
  EXPECT_TRUE(previa.contains(QStringLiteral("150,35"))) << previa.toStdString();

  previaDe(w, w.Botoes.value(QStringLiteral("SpeedButton2")));
  ASSERT_EQ(abridor.abertos.size(), 1);
  // The file is read by openpyxl, a reader independent of the code that wrote it. Dates cannot go
  // into JSON, so the script cuts them to their first ten ISO characters; an empty cell arrives as
  // null, which is how the blank rows are checked.
  const QJsonObject o = testexcel::pythonJson(QStringLiteral(R"(
import json, sys, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).active
cel = lambda c: ws[c].value if not hasattr(ws[c].value, "isoformat") else ws[c].value.isoformat()[:10]
print(json.dumps({c: cel(c) for c in ["A2", "A3", "A4", "A5", "A6", "A7", "D7", "F7", "A8", "A9", "B9", "C9", "E9", "F9",
                                      "A10", "A11", "C11", "A12", "E13", "F13", "F14"]} | {"fmt": ws["F9"].number_format}))
)"), {abridor.abertos.first()}).object();
  EXPECT_EQ(o[QStringLiteral("A2")].toString(), QStringLiteral("PEDIDOS PROGRAMADOS"));
  EXPECT_EQ(o[QStringLiteral("A3")].toString(), QStringLiteral("01/03/2024 A 31/03/2024"));
  EXPECT_EQ(o[QStringLiteral("A4")].toString(), QStringLiteral("REPRESENTADA: SEM FILTRO"));
  EXPECT_EQ(o[QStringLiteral("A6")].toString(), QStringLiteral("VENDEDOR: SEM FILTRO"));
  EXPECT_EQ(o[QStringLiteral("A7")].toString(), QStringLiteral("PEDIDO"));
  EXPECT_EQ(o[QStringLiteral("D7")].toString(), QStringLiteral("REPRESETNADA"));
  EXPECT_EQ(o[QStringLiteral("F7")].toString(), QStringLiteral("TOTAL"));
  EXPECT_TRUE(o[QStringLiteral("A8")].isNull());
  // The workbook does not follow the report's sequence: orders 1, 2 and 5 take rows 9, 10 and 11,
  // while the preview starts with order 2.
  EXPECT_EQ(o[QStringLiteral("A9")].toDouble(), 1);  // by number
  EXPECT_EQ(o[QStringLiteral("B9")].toString(), QStringLiteral("2024-03-31"));
  EXPECT_EQ(o[QStringLiteral("C9")].toString(), QStringLiteral("BRUNA MODAS"));
  EXPECT_EQ(o[QStringLiteral("E9")].toDouble(), 10);
  EXPECT_DOUBLE_EQ(o[QStringLiteral("F9")].toDouble(), 100.10);
  EXPECT_EQ(o[QStringLiteral("A11")].toDouble(), 5);
  // The workbook writes two dots for the missing name where the gathered record has an empty text.
  EXPECT_EQ(o[QStringLiteral("C11")].toString(), QStringLiteral(".."));  // the customer is gone
  EXPECT_TRUE(o[QStringLiteral("A12")].isNull());
  // Quantities 10 + 5 + 1. The last order is on row 11, so row 12 stays blank and the totals are
  // on row 13.
  EXPECT_EQ(o[QStringLiteral("E13")].toDouble(), 16);
  EXPECT_DOUBLE_EQ(o[QStringLiteral("F13")].toDouble(), 150.35);
  // The cell must hold a number with a two-decimal format, not text already formatted; the sum
  // above is read as a number for the same reason.
  EXPECT_TRUE(o[QStringLiteral("fmt")].toString().contains(QStringLiteral("0.00")));
}

// Orders by region -----------------------------------------------------------

class PorRegiao : public Pedidos {
 protected:
  // Four customers cover the region cases: two with a region, one with code 0 and one with code 9,
  // which has no record. The two kinds are treated differently: code 0 is left out without a word,
  // while a code pointing at nothing is a problem to be told.
  void SetUp() override {
    Pedidos::SetUp();
    representada(1, QStringLiteral("ALFA"), QStringLiteral("ZZ"));
    representada(2, QStringLiteral("BETA"), QStringLiteral("AA"));
    regiao(1, QStringLiteral("NORTE"));
    regiao(2, QStringLiteral("SUL"));
    for (int c : {10, 11, 12, 13}) cliente(c, QStringLiteral("CLIENTE %1").arg(c), QStringLiteral("c@x.com"));
    // 10 SUL, 11 NORTE, 12 without region, 13 a region gone
    exec(main(), QStringLiteral("update CLIENTE set CODIGOREGIAO = case CODIGO when 10 then 2 when 11 then 1 "
                                "when 12 then 0 else 9 end"));
    const QDate m(2024, 3, 1);
    // The two values at the end are the amounts that the option without IPI and ST takes off:
    // 1.200,00 becomes 1.000,00. No other order here has them, so the others keep their value
    // under that option.
    pedido({1000, 10, 1, m, 0, 1200, 12, {}, {}, 0, 100, 100});
    pedido({999, 10, 1, m, 0, 10, 1, {}, {}, 2});
    pedido({3, 11, 2, m, 0, 20, 2, {}, {}, 3});  // status 3
    pedido({4, 12, 1, m, 0, 40, 4});             // no region: left out silently
    pedido({5, 13, 1, m, 0, 50, 5});
    // Orders 5, 6 and 7 each miss a different record: the region, the customer and the
    // manufacturer. All three end up in the same notice.
    pedido({6, 99, 1, m, 0, 60, 6});
    pedido({7, 11, 8, m, 0, 70, 7});
    pedido({8, 11, 2, m, 0, 30, 3, {}, {}, 1});
  }
  // Gives "region/manufacturer/order value" with the money formatted as it prints, so the freight
  // cases below can compare the end of the text with the expected amount.
  QStringList lista(const Filtros& f, const pedidos::OpcoesPorRegiao& o, QStringList* avisos = nullptr) {
    Contexto c = contexto();
    QStringList out;
    for (const auto& p : pedidos::porRegiao(c, f, o))
      out << QStringLiteral("%1/%2/%3 %4").arg(p.regiao, p.representada).arg(p.pedido).arg(reports::dinheiro(p.valor));
    if (avisos) *avisos = c.avisos;
    return out;
  }
};

// The sequence is region, manufacturer, then order number compared as a number: 999 before 1000.
// Order 3 is absent through its status and order 4 through its region code, and neither is
// mentioned in the notice.
TEST_F(PorRegiao, RegionsManufacturersTypedOrderAndProblemsSaidOnce) {
  QStringList avisos;
  EXPECT_EQ(lista(marco(), {}, &avisos),
            (QStringList{QStringLiteral("NORTE/BETA - 2/8 30,00"), QStringLiteral("SUL/ALFA - 1/999 10,00"),
                         QStringLiteral("SUL/ALFA - 1/1000 1.200,00")}));
  // One line gathers the order numbers, instead of a line for each order as the billed report
  // does.
  EXPECT_EQ(avisos, QStringList{QStringLiteral("Pedido com problema: 5, 6, 7")});
  Filtros f = marco();
  f.codReg = 1;
  EXPECT_EQ(lista(f, {}), QStringList{QStringLiteral("NORTE/BETA - 2/8 30,00")});
  // With short names order 8 still comes first, since the region sorts ahead of the manufacturer;
  // what changes is the name printed, AA for BETA.
  pedidos::OpcoesPorRegiao o;
  o.fantasiaRepresentada = true;
  EXPECT_EQ(lista(marco(), o).first(), QStringLiteral("NORTE/AA - 2/8 30,00"));
}

// The order's value without IPI and ST, and without the freight, in exact
// money: 1.200,00 - 100,00 - 100,00; 1.200,00 / 1,2; 30,00 / 1,1.
TEST_F(PorRegiao, ValueWithoutTaxesAndFreight) {
  // One row for each combination of options, with the amounts expected for orders 1000 and 8.
  // Order 8 has no taxes, so it shows the effect of the freight alone.
  struct Caso {
    bool semIpiSt;
    const char* frete;
    const char* v1000;
    const char* v8;
  };
  // The freight is divided out, not subtracted as a percentage: 20 on 1.200,00 gives 1.200,00 /
  // 1,2 = 1.000,00, where taking off 20% would give 960,00. With the taxes removed first, 10 gives
  // 1.000,00 / 1,1 = 909,09. Text that is not a number, and 0, leave the value alone.
  for (const Caso& c : {Caso{false, "", "1.200,00", "30,00"}, Caso{true, "", "1.000,00", "30,00"},
                        Caso{false, "20,00", "1.000,00", "25,00"}, Caso{true, "10", "909,09", "27,27"},
                        Caso{false, "abc", "1.200,00", "30,00"}, Caso{false, "0", "1.200,00", "30,00"}}) {
    pedidos::OpcoesPorRegiao o;
    o.semIpiSt = c.semIpiSt;
    o.percentualFrete = QString::fromLatin1(c.frete);
    const QStringList l = lista(marco(), o);
    // The positions are used as indexes below: the region order puts order 8 first and order 1000
    // last, and the options must not change how many rows there are.
    ASSERT_EQ(l.size(), 3);
    EXPECT_TRUE(l[2].endsWith(QLatin1String(c.v1000))) << l[2].toStdString() << " " << c.frete;
    EXPECT_TRUE(l[0].endsWith(QLatin1String(c.v8))) << l[0].toStdString() << " " << c.frete;
  }
  // The result keeps four decimals, two more than are printed: 1000 / 1,1 is 909,0909, held as the
  // whole number 9090909. Rounding to cents at this point would give 9090900 and let small
  // differences build up in sums.
  EXPECT_EQ(pedidos::valorLiquido(core::Money::fromInt(1000), {}, {}, false, pedidos::fatorFrete(QStringLiteral("10"))),
            core::Money::fromRaw(9090909));
}

// The window: the report by region and manufacturer with both levels'
// sums, the problem orders said in one message after the preview.
TEST_F(PorRegiao, WindowPrintsBothGroupLevels) {
  TRepForDet105 w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  w.show();
  for (const char* nome : {"FilReg", "FReg", "FilCol", "FCol", "PorFanRep", "PorFanCli", "SemIpiSt", "PercFrete",
                           "Executa2"})
    EXPECT_NE(w.findChild<QWidget*>(QString::fromLatin1(nome)), nullptr) << nome;
  const QString previa = previaDe(w, w.Botoes.value(QStringLiteral("Executa2")));
  EXPECT_TRUE(previa.contains(QStringLiteral("RELAÇÃO DE PEDIDOS POR REGIÃO")));
  // Order 1000 with 1.200,00 and order 999 with 10,00. Order 8 adds its 30,00 for the grand total,
  // and the three problem orders add nothing.
  EXPECT_TRUE(previa.contains(QStringLiteral("1.210,00"))) << previa.toStdString();  // SUL, ALFA
  EXPECT_TRUE(previa.contains(QStringLiteral("1.240,00")));                           // all
  EXPECT_LT(previa.indexOf(QStringLiteral("NORTE")), previa.indexOf(QStringLiteral("SUL")));
  EXPECT_EQ(dlg.texts().count(QStringLiteral("Pedido com problema: 5, 6, 7")), 1);
}

// Orders placed in a period ---------------------------------------------------

class Efetivados : public Pedidos {
 protected:
  // Manufacturers 2 and 12 share the name BETA, so the name alone cannot tell them apart and the
  // code has to. Order 6 has a customer without a record, order 8 a manufacturer without one, and
  // order 9 was placed before the period but is due for delivery in April.
  void SetUp() override {
    Pedidos::SetUp();
    representada(1, QStringLiteral("ACME"), QStringLiteral("AC"));
    representada(2, QStringLiteral("BETA"), QStringLiteral("BT"));
    representada(12, QStringLiteral("BETA"), QStringLiteral("BT2"));
    cliente(10, QStringLiteral("BRUNA MODAS"), QStringLiteral("b@x.com"));
    cliente(11, QStringLiteral("ALFA CALÇADOS"), QStringLiteral("a@x.com"));
    // The last argument makes this customer inactive. It lives in ITU like customer 10, which is
    // what lets the city tests tell the two apart.
    cliente(12, QStringLiteral("INATIVA"), QStringLiteral("i@x.com"), 1);
    cliente(13, QStringLiteral("MINEIRA"), QStringLiteral("m@x.com"));
    // One statement sets up every customer: customer 10 alone has group 5, customer 13 alone is in
    // MG, and customer 11 starts out marked, so that the test of the marks has an old one to see
    // cleared.
    exec(main(), QStringLiteral("update CLIENTE set CIDADE = case CODIGO when 11 then 'SALTO' when 13 then 'UBA' "
                                "else 'ITU' end, UF = case CODIGO when 13 then 'MG' else 'SP' end, "
                                "CODGRU = case CODIGO when 10 then 5 else 0 end, "
                                "SELECIONADO = case CODIGO when 11 then 1 else 0 end, NOMEFAN = 'FAN' || CODIGO"));
    const QDate m(2024, 3, 1);
    pedido({1234, 10, 1, m.addDays(14), 0, 1000, 10, {}, {}, 0, 50, 30});
    pedido({999, 11, 1, m.addDays(4), 0, 110, 2, {}, {}, 2});
    pedido({5, 12, 12, m, 0, 20, 1, {}, {}, 1});
    pedido({6, 123, 2, m, 0, 40, 4});
    pedido({7, 10, 2, m, 0, 70, 7, {}, {}, 3});  // cancelled
    pedido({8, 13, 9, m, 0, 80, 8});             // manufacturer gone
    pedido({9, 10, 1, QDate(2024, 2, 1), 0, 90, 9});
    // The delivery date is free text in this table. Orders 1234 and 9 hold real April dates and
    // order 999 holds a word, so the forecast has to cope with values that are not dates.
    exec(main(), QStringLiteral("update CAPPED set DATAENTREGA = case PEDIDO when 1234 then '20/04/2024' "
                                "when 999 then 'LOGO' when 9 then '25/04/2024' else '' end, "
                                "CONDICAOPAGAMENTO = '30/60', COLECAO = 'VERAO', REFERENCIA = 'TAB' || PEDIDO, LANCADO = "
                                "case PEDIDO when 999 then 2 else 0 end"));
    item(1234, 1, QStringLiteral("P1"), 3, 2, 10);
    // The fractional quantity is deliberate for the lists: 3,4 alone shows as 3, and together with
    // the 2 of the other item as 5, while the item report multiplies the exact 3,4 by its price.
    item(1234, 2, QStringLiteral("P2"), 7, 3.4, 20);
    item(999, 1, QStringLiteral("P2"), 7, 2, 50);
    item(9, 1, QStringLiteral("P1"), 3, 4, 10);
  }
  // Inserts one item straight into the table. The name :N stands twice in the statement, so a
  // single bound value fills both SEQ and ITEM.
  void item(int pedido, int n, const QString& produto, int classe, double qtd, double preco) {
    db::Query q(main(), QStringLiteral("insert into IMPPED (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, "
                                       "PRODUTO, QTDTOTAL, PRECOUNITARIO, DESCRICAO) "
                                       "values (:P, 1, :K, 1, '', :N, :N, :PR, :Q, :V, :D)"));
    q.bind(QStringLiteral("P"), pedido).bind(QStringLiteral("K"), classe).bind(QStringLiteral("N"), n);
    q.bind(QStringLiteral("PR"), produto).bind(QStringLiteral("Q"), qtd).bind(QStringLiteral("V"), preco);
    q.bind(QStringLiteral("D"), QString(QStringLiteral("PRODUTO ") + produto)).exec();
  }
  // Runs the gathering with 10 April 2024 as its reference date, not the clock's, because the
  // forecast looks a number of months back from it and the results would otherwise change with
  // time. The return type is qualified since the bare name means this fixture here.
  pedidos::Efetivados gera(const Filtros& f, const pedidos::OpcoesEfetivados& o, QStringList* avisos = nullptr) {
    Contexto c = contexto();
    auto r = pedidos::efetivados(c, f, o, QDate(2024, 4, 10));
    if (avisos) *avisos = c.avisos;
    return r;
  }
  QStringList lista(const Filtros& f, const pedidos::OpcoesEfetivados& o) {
    QStringList out;
    for (const auto& p : gera(f, o).pedidos)
      out << QStringLiteral("%1 %2 %3 %4").arg(p.pedido).arg(p.cliente, reports::dinheiro(p.valor)).arg(p.qtd);
    return out;
  }
  // Reads the marks back from the database, since the gathering changes them as a side effect that
  // its result does not show.
  QList<int> marcados() {
    QList<int> out;
    db::Query q(main(), QStringLiteral("select CODIGO from CLIENTE where SELECIONADO = 1 order by CODIGO"));
    q.exec();
    while (q.next()) out << q.qt().value(0).toInt();
    return out;
  }
};

// The options and filters as a table over one fixture: status, values
// without taxes and freight, state, group, cities, items by product and
// class, and the forecast list.
TEST_F(Efetivados, OptionsAndFilters) {
  using pedidos::OpcoesEfetivados;
  using pedidos::StatusPedido;
  // Each case is a function that changes a fresh pair of filters and options, so it states just
  // what differs from a plain March run.
  struct Caso {
    const char* nome;
    std::function<void(Filtros&, OpcoesEfetivados&)> ajusta;
    QStringList esperado;
  };
  // The plain result, reused by the cases that must change nothing. The missing customer of order
  // 6 is replaced by a text with its code, and manufacturer 2 comes before 12. Order 7, cancelled,
  // and order 8, whose manufacturer is gone, are absent.
  const QStringList todos{QStringLiteral("999 ALFA CALÇADOS 110,00 2"), QStringLiteral("1234 BRUNA MODAS 1.000,00 10"),
                          QStringLiteral("6 CDO.: 123 Inexiste 40,00 4"), QStringLiteral("5 INATIVA 20,00 1")};
  const std::vector<Caso> casos = {
      {"todos", [](Filtros&, OpcoesEfetivados&) {}, todos},
      {"cancelado", [](Filtros&, OpcoesEfetivados& o) { o.status = StatusPedido::Cancelado; },
       {QStringLiteral("7 BRUNA MODAS 70,00 7")}},
      {"enviado", [](Filtros&, OpcoesEfetivados& o) { o.status = StatusPedido::Enviado; },
       {QStringLiteral("999 ALFA CALÇADOS 110,00 2")}},
      {"sem ipi e st com frete",
       [](Filtros& f, OpcoesEfetivados& o) {
         // The taxes come off before the freight is divided out: 1000 - 50 - 30 = 920, and 920 /
         // 1,15 = 800. In the other order the result would be about 789,57.
         f.codCli = 10;
         o.semIpiSt = true;
         o.percentualFrete = QStringLiteral("15,00");
       },
       {QStringLiteral("1234 BRUNA MODAS 800,00 10")}},
      {"frete", [](Filtros& f, OpcoesEfetivados& o) { f.codCli = 11; o.percentualFrete = QStringLiteral("10,00"); },
       {QStringLiteral("999 ALFA CALÇADOS 100,00 2")}},
      {"frete não numérico", [](Filtros& f, OpcoesEfetivados& o) { f.codCli = 11; o.percentualFrete = QStringLiteral("x"); },
       {QStringLiteral("999 ALFA CALÇADOS 110,00 2")}},
      {"estado", [](Filtros& f, OpcoesEfetivados&) { f.uf = QStringLiteral("SP"); },
       {todos[0], todos[1], todos[3]}},
      {"grupo", [](Filtros& f, OpcoesEfetivados&) { f.codGru = 5; }, {todos[1]}},
      {"cidade: só clientes ativos", [](Filtros& f, OpcoesEfetivados&) { f.cidades = {QStringLiteral("ITU")}; },
       {todos[1]}},
      {"nome fantasia", [](Filtros& f, OpcoesEfetivados& o) { f.codCli = 10; o.fantasiaCliente = true; },
       {QStringLiteral("1234 FAN10 1.000,00 10")}},
      {"produto sem itens não filtra", [](Filtros&, OpcoesEfetivados& o) { o.produto = QStringLiteral("P1"); }, todos},
      {"com itens de um produto", [](Filtros&, OpcoesEfetivados& o) { o.comItens = true; o.produto = QStringLiteral("P1"); },
       {todos[1]}},
      {"com itens de uma classe", [](Filtros& f, OpcoesEfetivados& o) { o.comItens = true; f.classes = {7}; }, todos},
      {"previsão, classe 7",
       [](Filtros& f, OpcoesEfetivados& o) {
         // In a forecast the period is compared with the delivery date, so order 1234, placed in
         // March, is found in April. The class narrows the quantity to the matching items, 3,4
         // shown as 3, while the value stays that of the whole order. Order 9 has just a class 3
         // item and falls out.
         f.inicio = QDate(2024, 4, 1);
         f.fim = QDate(2024, 4, 30);
         f.codRep = 1;
         f.classes = {7};
         o.previsao = true;
       },
       {QStringLiteral("1234 BRUNA MODAS 1.000,00 3")}},
  };
  for (const Caso& c : casos) {
    // Made anew on each turn, so that no case inherits the settings of the one before.
    Filtros f = marco();
    OpcoesEfetivados o;
    c.ajusta(f, o);
    EXPECT_EQ(lista(f, o), c.esperado) << c.nome;
  }

  // the items: only the product asked for, or every item of the class
  pedidos::OpcoesEfetivados o;
  o.comItens = true;
  o.produto = QStringLiteral("P1");
  auto r = gera(marco(), o);
  // Order 9 also has product P1, but it was placed in February, so just the item of order 1234 is
  // left.
  ASSERT_EQ(r.itens.size(), 1);
  EXPECT_EQ(r.itens[0].produto, QStringLiteral("P1"));
  EXPECT_EQ(r.itens[0].cidade, QStringLiteral("ITU"));
  Filtros f = marco();
  f.classes = {7};
  // The product is cleared so that the class is the only condition on the items. Customer 10's P1,
  // of class 3, goes; the P2 items of both orders stay.
  o.produto.clear();
  r = gera(f, o);
  QStringList itens;
  for (const auto& i : r.itens) itens << QString::number(i.pedido) + i.produto;
  EXPECT_EQ(itens, (QStringList{QStringLiteral("999P2"), QStringLiteral("1234P2")}));

  // the manufacturer gone is said, the forecast takes five months back
  QStringList avisos;
  gera(marco(), {}, &avisos);
  EXPECT_EQ(avisos, QStringList{QStringLiteral("Pedidos sem representada cadastrada (fora do relatório): 8")});
  pedidos::OpcoesEfetivados prev;
  prev.previsao = true;
  // No manufacturer is chosen here and the gathering runs all the same. Requiring one for a
  // forecast is the task of confereOpcoes, checked below, which the caller has to ask beforehand.
  Filtros abril = marco();
  abril.inicio = QDate(2024, 4, 1);
  abril.fim = QDate(2024, 4, 30);
  // Without a class the quantities are those of all the items: 2 and 3,4 show as 5 for order 1234,
  // and order 9 has 4. These come from the items and not from the orders' own quantities of 10 and
  // 9.
  EXPECT_EQ(lista(abril, prev), (QStringList{QStringLiteral("1234 BRUNA MODAS 1.000,00 5"),
                                            QStringLiteral("9 BRUNA MODAS 90,00 4")}));
  Contexto depois = contexto();
  // Called directly because gera fixes the reference date. Five months before 10 July is 10
  // February: order 9, of 1 February, is too old, and order 1234, of 15 March, is still in. From
  // 10 April the limit was 10 November, which let both through.
  const auto antigo = pedidos::efetivados(depois, abril, prev, QDate(2024, 7, 10));
  ASSERT_EQ(antigo.pedidos.size(), 1);  // order 9 was placed more than five months before
  EXPECT_EQ(antigo.pedidos[0].pedido, 1234);

  // Combinations of forecast, items, date break and manufacturer code, with the message each one
  // gives. The first row has a manufacturer and no items, so the date break is the one thing left
  // to object to.
  struct Recusa {
    bool previsao, comItens, quebra;
    int rep;
    const char* mensagem;
  };
  for (const Recusa& c : {Recusa{true, false, true, 1, "Combinação Quebra Data x Por faturamento inválido!!!"},
                          Recusa{true, true, false, 1, "POR DATA DE PREVISÃO DE ENTREGA NÃO PODE SER COM ITEM"},
                          Recusa{true, false, false, 0, "VOCÊ DEVE SELECIONAR UMA REPRESENTADA"},
                          Recusa{false, true, true, 0, ""}}) {
    pedidos::OpcoesEfetivados x;
    x.previsao = c.previsao;
    x.comItens = c.comItens;
    // The messages carry accents in narrow literals, so they are decoded as UTF-8; reading them as
    // Latin-1 would garble them and fail the comparison.
    EXPECT_EQ(pedidos::confereOpcoes(x, c.quebra, c.rep), QString::fromUtf8(c.mensagem));
  }
}

// Ticked cities become the customers' marks, active customers only, the
// old marks cleared; a run without cities leaves them as they are.
TEST_F(Efetivados, CityMarksAreReplacedSetBased) {
  // The fixture's own mark, on customer 11 in SALTO, a city the run below does not ask for.
  EXPECT_EQ(marcados(), QList<int>{11});
  Filtros f = marco();
  f.cidades = {QStringLiteral("ITU"), QStringLiteral("UBA")};
  gera(f, {});
  // ITU has customers 10 and 12 and UBA has 13. Customer 12 is inactive and gets no mark, and the
  // old mark of 11 is gone.
  EXPECT_EQ(marcados(), (QList<int>{10, 13}));
  // The same run again must give the same marks: replacing them may neither add to them nor switch
  // them off.
  gera(f, {});
  EXPECT_EQ(marcados(), (QList<int>{10, 13}));
  gera(marco(), {});
  EXPECT_EQ(marcados(), (QList<int>{10, 13}));
}

// Adds the form to the same orders, so the figures seen in print, in the workbook and in the mail
// can be worked out from the base fixture.
class EfetivadosJanela : public Efetivados {
 protected:
  void SetUp() override {
    Efetivados::SetUp();
    w = std::make_unique<TRepForDet053>();
    // The unique_ptr owns the window. If closing it also deleted it, the pointer would free it a
    // second time.
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->show();
  }
  // The window goes first, while the databases and session of the base fixture it may still refer
  // to exist; the base is taken down after it.
  void TearDown() override {
    w.reset();
    Efetivados::TearDown();
  }
  // Looks an option up by name and sets it. A failed assertion leaves just this helper and the
  // test goes on, so one wrong name can bring further failures after it. The options stay as set
  // for the rest of the test, and several steps below rely on that.
  void marca(const char* opcao, bool on = true) {
    auto* c = qobject_cast<QAbstractButton*>(w->Opcoes.value(QString::fromLatin1(opcao)));
    ASSERT_NE(c, nullptr) << opcao;
    c->setChecked(on);
  }
  std::unique_ptr<TRepForDet053> w;
};

// The four printed layouts, chosen by the options, and a refusal that
// starts nothing.
TEST_F(EfetivadosJanela, PrintsTheLayoutTheOptionsChoose) {
  for (const char* nome : {"StatusPed", "PreFat", "ComItem", "SemIpiSt", "PorFanRep", "PorFanCli", "ComVend", "ComTab",
                           "SenRep", "QuebraDat", "PorEmail", "PercFrete", "COD_DA_FABRICA", "LP", "SpeedButton15",
                           "Executa2", "SpeedButton2", "FilGru", "FilCol", "FilCla", "Uf", "Cidades"})
    EXPECT_NE(w->findChild<QWidget*>(QString::fromLatin1(nome)), nullptr) << nome;
  QPushButton* imprime = w->Botoes.value(QStringLiteral("Executa2"));
  QString p = previaDe(*w, imprime);
  EXPECT_TRUE(p.contains(QStringLiteral("PEDIDO EFETIVADO NO PERÍODO"))) << p.toStdString();
  EXPECT_TRUE(p.contains(QStringLiteral("ACME - 1")));
  EXPECT_TRUE(p.contains(QStringLiteral("SIT.PEDIDO: Todos")));
  EXPECT_TRUE(p.contains(QStringLiteral("COLEÇÃO")));
  // 110,00 + 1.000,00 + 40,00 + 20,00. The cancelled order and the one without a manufacturer are
  // not among them.
  EXPECT_TRUE(p.contains(QStringLiteral("1.170,00")));  // the four orders' total
  EXPECT_TRUE(p.contains(QStringLiteral("Tot. ped.: 4")));
  EXPECT_LT(p.indexOf(QStringLiteral("ACME - 1")), p.indexOf(QStringLiteral("BETA - 2")));
  {
    // the filters left at SEM FILTRO take no lines: the headings follow
    // the period and the situation line
    auto r = w->declaracao().impresso(w->tabela(), w->cabecalho(w->pergunta()));
    // The report is built again from the table and heading of the run just made, this time to
    // measure positions that the preview's text cannot give. It has to be prepared before its
    // document has pages.
    ASSERT_TRUE(r->prepare());
    const auto& itens = r->document().page(0).items;
    // Starting values that no printed item has: -1 tells that the period line was not found, and
    // the very large number gives way to the first item met in the search for a minimum.
    double periodo = -1, abaixo = 1e9;
    for (const auto& i : itens)
      if (i.lines.join(QLatin1Char(' ')).contains(QStringLiteral("/2024 A "))) periodo = i.rect.bottom();
    ASSERT_GE(periodo, 0);
    // Looks for the highest item that starts at or below the bottom of the period line. The small
    // tolerance admits one that touches it exactly, and items without text are skipped because
    // they would hide an empty band.
    for (const auto& i : itens)
      if (i.rect.top() >= periodo - 0.01 && !i.lines.isEmpty()) abaixo = std::min(abaixo, i.rect.top());
    EXPECT_LT(abaixo - periodo, 1.0) << "a blank band under the period";
    double cabecalho = 1e9;
    // The heading of the order column is accepted in its long or short form. The distance allowed
    // leaves room for the situation line but not for rows of unused filters.
    for (const auto& i : itens)
      if (i.lines.value(0) == QStringLiteral("PEDIDO") || i.lines.value(0) == QStringLiteral("PED."))
        cabecalho = std::min(cabecalho, i.rect.top());
    EXPECT_LT(cabecalho - periodo, 12.0) << "only the situation line between the period and the headings";
  }

  marca("ComVend");
  marca("ComTab");  // ticking one unticks the other
  EXPECT_FALSE(qobject_cast<QAbstractButton*>(w->Opcoes.value(QStringLiteral("ComVend")))->isChecked());
  // Without manufacturers there is no group heading and the orders form one sequence. Order 5,
  // last in the grouped layout, now comes ahead of 999.
  marca("SenRep");
  p = previaDe(*w, imprime);
  EXPECT_FALSE(p.contains(QStringLiteral("ACME - 1"))) << p.toStdString();
  EXPECT_LT(p.indexOf(QStringLiteral("INATIVA")), p.indexOf(QStringLiteral("ALFA CALÇADOS")));  // 5 before 999

  // SenRep is still ticked, so this is the date break without manufacturer groups: order 5 of 1
  // March comes before order 1234 of the 15th.
  marca("QuebraDat");
  p = previaDe(*w, imprime);
  EXPECT_LT(p.indexOf(QStringLiteral("INATIVA")), p.indexOf(QStringLiteral("BRUNA MODAS"))) << p.toStdString();
  EXPECT_TRUE(p.contains(QStringLiteral("01/03/2024")));

  marca("PreFat");
  // QuebraDat is still ticked, which completes the refused combination. The button is clicked
  // directly because no preview is to come, and the run must not have begun by the time the click
  // returns.
  imprime->click();
  EXPECT_FALSE(w->rodando());
  EXPECT_TRUE(dlg.texts().contains(QStringLiteral("Combinação Quebra Data x Por faturamento inválido!!!")));

  // The forecast has to be off before items are asked for, since the two together are refused as
  // well.
  marca("PreFat", false);
  marca("QuebraDat", false);
  marca("ComItem");
  marca("PorEmail");  // the item report is never mailed
  p = previaDe(*w, imprime);
  EXPECT_TRUE(p.contains(QStringLiteral("PRODUTO P1"))) << p.toStdString();
  EXPECT_TRUE(p.contains(QStringLiteral("PEDIDO 1234 - 15/03/2024 - BRUNA MODAS - ITU/SP")));
  // The 3,4 is used whole here: 20 + 68 + 100 = 188,00. With the quantity cut to 3, as the order
  // list shows it, the sum would be 180,00.
  EXPECT_TRUE(p.contains(QStringLiteral("188,00")));  // 2 x 10 + 3,4 x 20 + 2 x 50
}

// The item report's heading of an order whose customer and city have long
// names: the names give way, the number, the date and the state print
// whole on the page.
TEST_F(EfetivadosJanela, TheItemHeadingOfALongNameKeepsItsState) {
  // Just customer 10 is changed, the one of order 1234. The state is left as SP, so the heading
  // has a known ending to look for.
  exec(main(), QStringLiteral("update CLIENTE set NOME = 'DISTRIBUIDORA DE CALCADOS E CONFECCOES DO NORTE E NORDESTE "
                              "BRASILEIRO LTDA.', CIDADE = 'SAO JOSE DOS CAMPOS DA SERRA M' "
                              "where CODIGO = 10"));
  marca("ComItem");
  const report::Document doc = documentoDe(*w, w->Botoes.value(QStringLiteral("Executa2")));
  // Keeps the text and the right edge of the heading, found by its beginning, so that both what it
  // says and where it ends can be checked.
  QString cabeca;
  double direita = 0;
  for (const report::Item& it : doc.page(0).items)
    if (it.lines.value(0).startsWith(QStringLiteral("PEDIDO 1234"))) cabeca = it.lines.value(0), direita = it.rect.right();
  EXPECT_TRUE(cabeca.startsWith(QStringLiteral("PEDIDO 1234 - 15/03/2024 - DISTRIBUIDORA DE CALCADOS"))) << cabeca.toStdString();
  EXPECT_TRUE(cabeca.contains(QStringLiteral(" - SAO JOSE DOS CAMPOS"))) << cabeca.toStdString();
  EXPECT_TRUE(cabeca.endsWith(QStringLiteral("/SP"))) << cabeca.toStdString();
  // Having the whole state in the text is not enough if it runs off the paper, so the item must
  // also end 10 units before the page's edge, give or take rounding.
  EXPECT_LE(direita, doc.pageSize(0).width() - 10 + 0.01);
}

// The workbook cell by cell: title and filter rows, the headings on row 8,
// the salesperson column only when asked, rows from row 10, the totals two
// rows below the last, always the list by order date.
TEST_F(EfetivadosJanela, WorkbookCellByCell) {
  testexcel::Abridor abridor;
  // Printing with this option and no manufacturer would be refused. The workbook must neither
  // refuse nor turn into a forecast, so the rows expected below are the plain March list.
  marca("PreFat");  // not the workbook's
  marca("ComVend");
  exec(main(), QStringLiteral("update CAPPED set CODIGOVENDEDOR = 4"));
  // The salespeople's table may be in another database than the orders, so its connection is found
  // through the table's definition instead of being taken as main().
  exec(inst.dm().connection(data::tableDef(QStringLiteral("VENDEDOR")).db),
       QStringLiteral("insert into VENDEDOR (CODIGO, NOME) values (4, 'JOAO VENDEDOR')"));
  previaDe(*w, w->Botoes.value(QStringLiteral("SpeedButton2")));
  ASSERT_EQ(abridor.abertos.size(), 1);
  const QJsonObject o = testexcel::pythonJson(QStringLiteral(R"(
import json, sys, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).active
cel = lambda c: ws[c].value if not hasattr(ws[c].value, "isoformat") else ws[c].value.isoformat()[:10]
print(json.dumps({c: cel(c) for c in ["A2", "A3", "A4", "A7", "A8", "E8", "H8", "I8", "J8", "K8", "Q8", "R8", "A9",
                                      "A10", "B10", "D10", "E10", "F10", "G10", "H10", "I10", "J10", "O10", "P10",
                                      "Q10", "A11", "A13", "F15", "G15"]}))
)"), {abridor.abertos.first()}).object();
  // Short readers for the many cells below, one for text and one for numbers. Qt gives an empty
  // text or 0 when the value is of the other type, so the reader used also states the type
  // expected in the cell.
  auto t = [&](const char* c) { return o[QString::fromLatin1(c)].toString(); };
  auto n = [&](const char* c) { return o[QString::fromLatin1(c)].toDouble(); };
  EXPECT_EQ(t("A2"), QStringLiteral("PEDIDOS EFETIVADOS NO PERÍODO"));
  EXPECT_EQ(t("A3"), QStringLiteral("01/03/2024 A 31/03/2024"));
  EXPECT_EQ(t("A4"), QStringLiteral("REPRESENTADA: SEM FILTRO"));
  EXPECT_EQ(t("A7"), QStringLiteral("SIT.PEDIDO: Todos"));
  EXPECT_EQ(t("A8"), QStringLiteral("PEDIDO"));
  EXPECT_EQ(t("E8"), QStringLiteral("REPRESETNADA"));
  EXPECT_EQ(t("H8"), QStringLiteral("COD.CLA"));
  EXPECT_EQ(t("I8"), QStringLiteral("CLASSE"));
  EXPECT_EQ(t("J8"), QStringLiteral("VENDEDOR"));
  EXPECT_EQ(t("K8"), QStringLiteral("DATA ENTREGA"));
  EXPECT_EQ(t("Q8"), QStringLiteral("OBS.DO PEDIDO"));
  EXPECT_TRUE(o[QStringLiteral("A9")].isNull());
  // Rows 10 to 13 hold orders 999, 1234, 6 and 5, the sequence of the plain list in the options
  // test.
  EXPECT_EQ(n("A10"), 999);
  EXPECT_EQ(t("B10"), QStringLiteral("2024-03-05"));
  EXPECT_EQ(t("D10"), QStringLiteral("00.000.000/0000-00"));
  EXPECT_EQ(t("E10"), QStringLiteral("ACME - 1"));
  EXPECT_EQ(n("F10"), 2);
  EXPECT_DOUBLE_EQ(n("G10"), 110);
  EXPECT_EQ(n("H10"), 0);
  EXPECT_EQ(t("I10"), QStringLiteral(".."));
  EXPECT_EQ(t("J10"), QStringLiteral("JOAO VENDEDOR"));
  // Order 999 was given the value 2 in LANCADO by the fixture, and the workbook turns it into this
  // word.
  EXPECT_EQ(t("O10"), QStringLiteral("FECHADO"));
  EXPECT_EQ(t("P10"), QStringLiteral("TAB999"));
  EXPECT_EQ(t("Q10"), QStringLiteral(".."));
  EXPECT_EQ(n("A11"), 1234);
  EXPECT_EQ(n("A13"), 5);
  // 2 + 10 + 4 + 1 pieces and the same 1.170,00 as the printed report. Row 14 stays between the
  // last order and the totals.
  EXPECT_EQ(n("F15"), 17);
  EXPECT_DOUBLE_EQ(n("G15"), 1170);
}

// Mailed: the PDF in the e-mail folder under its stamped name, window 002
// with the firm's address and the period in the body, and the message at
// the local server carrying the very bytes of the file.
TEST_F(EfetivadosJanela, MailsThePdfThroughWindow002) {
  testmail::ServidorSmtp s(testmail::Config(QStringLiteral("starttls"), QStringLiteral("vendas@avila.com.br"),
                                            QStringLiteral("s3nh@")));
  // The settings are pointed at the local test server before the window sends anything.
  configura(s);
  // The user of the current session supplies both the name that closes the body's first line and
  // the address the message goes to. Firebird's "update or insert" works whether or not the user
  // already has a row.
  db::Query u(trans(), QStringLiteral("update or insert into USUARIO (CODIGO, NOME, EMAIL) values (:C, 'PELM REPRESENTAÇÕES', "
                                      "'escritorio@pelm.com.br') matching (CODIGO)"));
  u.bind(QStringLiteral("C"), data::Session::current().CodUS).exec();
  marca("PorEmail");
  Enviado e;
  // Arranged before the click: it answers window 002 when the run brings it up and fills e with
  // what the window showed, so e has to last until the run has ended.
  enviaPela002(s, e);
  w->DatPedIni->setDate(QDate(2024, 3, 1));
  w->DatPedFin->setDate(QDate(2024, 3, 31));
  // The spy has to be listening before the click. The wait keeps the event loop turning, which the
  // window, the sending and the local server need to make progress, and gives up after a minute.
  QSignalSpy fim(w.get(), &JanelaRelatorio::terminou);
  w->Botoes.value(QStringLiteral("Executa2"))->click();
  ASSERT_TRUE(fim.wait(60000));
  // the window's signature follows the text
  EXPECT_TRUE(e.corpo.startsWith(QStringLiteral("Pedido efetivado no período: 01/03/2024 A 31/03/2024 - PELM REPRESENTAÇÕES")))
      << e.corpo.toStdString();
  EXPECT_EQ(e.para, QStringLiteral("escritorio@pelm.com.br"));
  const QString arquivo = w->ultimoArquivo();
  // The stamp is fourteen digits, checked by shape alone because its value depends on when the
  // test runs.
  EXPECT_TRUE(QRegularExpression(QStringLiteral("/PedEfePer_\\d{14}\\.pdf$")).match(arquivo).hasMatch()) << arquivo.toStdString();
  anexoRecebido(s, arquivo);
  // The subject ends in a space, and the comparison is exact.
  EXPECT_EQ(s.recebidas().value(0)[QStringLiteral("assunto")].toString(), QStringLiteral("Pedido efetivado no período "));
}

}  // namespace

// The menu's entries of the order reports open what is registered.
TEST(MenuRelatoriosPedidos, WindowsRegistered) {
  // Asks the registry by number without opening a window. The check does not stop at the first
  // number missing, so one run names all that are not registered.
  for (const int n : {53, 70, 99, 100, 105}) EXPECT_TRUE(app::WindowRegistry::instance().has(n)) << n;
}
