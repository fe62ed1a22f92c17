// The mailing list of customers with orders in a period, and window 143
// that shows it on the report frame.
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>

#include "mail/Fixture.h"
#include "reports/mailing/Mailing.h"
#include "excel/Abridor.h"
#include "excel/Python.h"
#include "platform/report/Report.h"
#include "platform/ui/Fields.h"
#include "platform/ui/ReportPreview.h"
#include "platform/ui/Widgets.h"
#include "reports/mailing/RepIteDet143.h"

using email::Base;

namespace {

// Each customer stands for one rule of the list: 10 has orders of two manufacturers and one past
// the period, 11 orders on both the first and the last day, 12 only orders that do not count, and
// 13 only orders of manufacturer 3. Changing a date or code here changes the expected lines of the
// tests below.
class Mailing : public Base {
 protected:
  void SetUp() override {
    // This override hides the base's SetUp, so it has to be called explicitly, before the records
    // are added.
    Base::SetUp();
    representada(1, QStringLiteral("CALÇADOS SÃO JOÃO LTDA"), QStringLiteral("SÃO JOÃO"));
    representada(2, QStringLiteral("MALHAS NORTE LTDA"), QStringLiteral("NORTE"));
    // Customer 13 ordered only from this manufacturer and is never listed, not even when the
    // filter asks for manufacturer 3 itself.
    representada(3, QStringLiteral("DESATIVADA LTDA"), QStringLiteral("DESATIVADA"), 1);
    cliente(10, QStringLiteral("BRUNA MODAS"), QStringLiteral("bruna@exemplo.com.br"));
    cliente(11, QStringLiteral("ALFA CALÇADOS"), QStringLiteral(".."));
    cliente(12, QStringLiteral("CANCELADA"), QStringLiteral("c@exemplo.com.br"));
    cliente(13, QStringLiteral("SÓ DA DESATIVADA"), QStringLiteral("d@exemplo.com.br"));
    pedido(1, 10, 1, QDate(2024, 3, 1));
    pedido(2, 10, 2, QDate(2024, 3, 20));   // the latest, of another manufacturer
    pedido(3, 10, 1, QDate(2024, 4, 2));    // after the period
    pedido(4, 11, 2, QDate(2024, 3, 31));   // on the end date
    // Orders 5 and 6 lie inside the period, yet their last argument keeps customer 12 off the
    // list. Order 8 carries 3 and does count: it is what lists customer 11 under manufacturer 1.
    pedido(5, 12, 1, QDate(2024, 3, 10), 5);
    pedido(6, 12, 1, QDate(2024, 3, 11), 6);
    pedido(7, 13, 3, QDate(2024, 3, 15));
    pedido(8, 11, 1, QDate(2024, 3, 1), 3);  // 3 still counts
  }
  QStringList linhas(const reports::mailing::Filtro& f) {
    QStringList out;
    for (const auto& c : reports::mailing::clientesComPedidos(inst.dm(), f))
      out << QStringLiteral("%1 %2 %3 %4").arg(c.codigo).arg(c.ultimaCompra.toString(Qt::ISODate), c.email, c.nomEmp);
    return out;
  }
};

}  // namespace

TEST_F(Mailing, CustomersWithQualifyingOrdersAreListedOnceByName) {
  reports::mailing::Filtro f;
  f.inicio = QDate(2024, 3, 1);
  f.fim = QDate(2024, 3, 31);
  // Today is fixed so that the cut-off does not move: 5 April less 10 days is 26 March, which
  // drops customer 10, last seen on 20 March, and keeps customer 11, who ordered on the 31st.
  f.hoje = QDate(2024, 4, 5);
  // Ordered by name, not code: ALFA (11) precedes BRUNA (10). The date and manufacturer are those
  // of the latest order within the period, so customer 10 shows order 2 rather than order 1 or the
  // April one.
  EXPECT_EQ(linhas(f), (QStringList{QStringLiteral("11 2024-03-31 .. NORTE"),
                                    QStringLiteral("10 2024-03-20 bruna@exemplo.com.br NORTE")}));
  // The latest order is now sought among this manufacturer's orders only, so both customers fall
  // back to 1 March.
  f.codRep = 1;
  EXPECT_EQ(linhas(f), (QStringList{QStringLiteral("11 2024-03-01 .. SÃO JOÃO"),
                                    QStringLiteral("10 2024-03-01 bruna@exemplo.com.br SÃO JOÃO")}));
  f.codRep = 3;
  EXPECT_TRUE(linhas(f).isEmpty());
  f.codRep = 0;
  f.diasSemPedido = 10;  // from 26/03 on
  EXPECT_EQ(linhas(f), (QStringList{QStringLiteral("11 2024-03-31 .. NORTE")}));
  f.diasSemPedido = 0;
  f.clientes = {10};
  EXPECT_EQ(linhas(f), (QStringList{QStringLiteral("10 2024-03-20 bruna@exemplo.com.br NORTE")}));
}

TEST_F(Mailing, TheWorkbookAndTheReportAreWritten) {
  reports::mailing::Filtro f;
  f.inicio = QDate(2024, 3, 1);
  f.fim = QDate(2024, 3, 31);
  const auto clientes = reports::mailing::clientesComPedidos(inst.dm(), f);
  const QString caminho = inst.file(QStringLiteral("lista.xlsx"));
  QString erro;
  ASSERT_TRUE(reports::mailing::gravaPlanilha(caminho, clientes, QStringLiteral("SEM FILTRO"),
                                           QStringLiteral("01/03/2024 A 31/03/2024"), &erro))
      << erro.toStdString();
  QFile f2(caminho);
  ASSERT_TRUE(f2.open(QIODevice::ReadOnly));
  // An xlsx workbook is a ZIP archive, and those begin with the letters PK.
  EXPECT_TRUE(f2.read(2) == "PK");
  EXPECT_EQ(reports::mailing::dataTexto(QDate(2024, 3, 5)), QStringLiteral("05 . 03 . 2024"));
  // The folder does not exist, so the write must return false and give a reason in erro.
  EXPECT_FALSE(reports::mailing::gravaPlanilha(inst.file(QStringLiteral("nao/existe/lista.xlsx")), clientes, {}, {}, &erro));
  EXPECT_FALSE(erro.isEmpty());

  auto r = reports::mailing::relatorio(clientes, QStringLiteral("AVILA"), QStringLiteral(" "), QStringLiteral("p"));
  EXPECT_TRUE(r->exportPdf(inst.file(QStringLiteral("lista.pdf")), &erro)) << erro.toStdString();
}

// PROCESSA on the frame: one run, the report's preview, the workbook shown
// through the frame (written in the workbooks' folder and opened), and the
// addresses to copy; an inverted period is refused before any of it.
TEST_F(Mailing, WindowRunsOnTheFrame) {
  // Collects the paths of the workbooks the window opens; the file is read back from there at the
  // end.
  testexcel::Abridor abridor;
  TRepForDet143 w;
  // The window is a local variable, so Qt must not delete it on close.
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  w.show();
  EXPECT_LE(w.minimumSizeHint().height(), 768);
  for (const char* nome : {"FilRep", "Desfazer", "FRep", "DatPedIni", "DatPedFin", "BotIni", "BotFin", "Edit2",
                           "DBGridCliSel", "SelCli", "LimSel", "DelPos", "Processa", "TelCon", "MemoContato", "Retorna"})
    EXPECT_NE(w.findChild<QWidget*>(QString::fromLatin1(nome)), nullptr) << nome;
  EXPECT_EQ(w.Edit2->text(), QStringLiteral("0"));

  w.DatPedIni->setDate(QDate(2024, 3, 31));
  w.DatPedFin->setDate(QDate(2024, 3, 1));
  w.Processa->click();
  // The inverted period is refused within the click itself, so no run is under way to wait for.
  EXPECT_FALSE(w.rodando());
  EXPECT_TRUE(dlg.texts().contains(QStringLiteral("Data Inválida")));

  QString previa;
  // The preview can be read only while it is open, so its page texts are gathered here. Set before
  // the second click, as the run opens the preview on its own.
  dlg.onModal = [&](QDialog* d) {
    if (auto* p = qobject_cast<ui::ReportPreview*>(d))
      for (int i = 0; i < p->document().pageCount(); ++i) previa += p->document().pageText(i);
    return 0;
  };
  w.DatPedIni->setDate(QDate(2024, 3, 1));
  w.DatPedFin->setDate(QDate(2024, 3, 31));
  // Created before the click, or an early end signal would be missed and the wait would time out.
  QSignalSpy fim(&w, &reports::JanelaRelatorio::terminou);
  w.Processa->click();
  ASSERT_TRUE(fim.wait(60000));
  EXPECT_TRUE(previa.contains(QStringLiteral("BRUNA MODAS"))) << previa.toStdString();
  EXPECT_TRUE(previa.contains(QStringLiteral("01/03/2024 A 31/03/2024")));
  // One address per line in the order of the list, with the placeholder address of ALFA kept as it
  // is stored.
  EXPECT_EQ(w.MemoContato->toPlainText(), QStringLiteral("..\nbruna@exemplo.com.br"));
  EXPECT_TRUE(w.TelCon->isVisible());
  ASSERT_EQ(abridor.abertos.size(), 1);
  EXPECT_TRUE(QFileInfo(abridor.abertos.first()).fileName().startsWith(QStringLiteral("ClientesEmail_")));
  // Column A is read from row 1 but the JSON array counts from zero: a[1] is row 2 with the
  // manufacturer filter, a[5] is row 6 with the first customer. C7 is therefore BRUNA's latest
  // order, in the spaced form dataTexto gives.
  const QJsonObject o = testexcel::pythonJson(QStringLiteral(R"(
import json, sys, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).active
print(json.dumps({"a": [ws.cell(row=r, column=1).value for r in range(1, 8)], "b6": ws["B6"].value, "c7": ws["C7"].value}))
)"), {abridor.abertos.first()}).object();
  const QJsonArray a = o[QStringLiteral("a")].toArray();
  EXPECT_EQ(a[1].toString(), QStringLiteral("Repr.: SEM FILTRO"));
  EXPECT_EQ(a[2].toString(), QStringLiteral("01/03/2024 A 31/03/2024"));
  EXPECT_EQ(a[5].toString(), QStringLiteral("ALFA CALÇADOS"));
  EXPECT_EQ(a[6].toString(), QStringLiteral("BRUNA MODAS"));
  EXPECT_EQ(o[QStringLiteral("c7")].toString(), QStringLiteral("20 . 03 . 2024"));
}
