// Billing and reversing from a sheet through window 045: real .xlsx and
// .xls workbooks written by other programs' libraries, rows posted as a
// user would post them, refused rows in the error workbook read back.
#include <QCheckBox>
#include <QCoreApplication>
#include <QJsonArray>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "Fixture.h"
#include "billing/CorridaPlanilha.h"
#include "billing/PlanilhaBaixa.h"
#include "billing/RepIteDet045.h"
#include "excel/Python.h"

using faturamento::Pedido;

namespace {

class Planilhas : public faturamento::Base {
 protected:
  void SetUp() override {
    Base::SetUp();
    auto ped = [&](int n, auto&& ajusta) {
      Pedido p;
      p.numero = n;
      ajusta(p);
      pedido(p);
    };
    ped(77, [](Pedido& p) { p.ordCom = QStringLiteral("OC-77"); });
    ped(78, [](Pedido& p) { p.valor = 500; });
    ped(79, [](Pedido& p) { p.lancado = 2; });
    ped(81, [](Pedido& p) { p.vendedor = 0; });
    ped(82, [](Pedido& p) {
      p.ordCom = QStringLiteral("OC-82");
      p.valor = 150;
    });
    w = std::make_unique<TRepForDet045>();
    w->show();
    QCoreApplication::processEvents();
    w->BaiExcClick();
    // fields 1 to 11 in columns A to K
    for (int k = 0; k < 11; ++k) w->DBGrid2->model()->setData(w->DBGrid2->model()->index(k, 1), QString::number(k + 1));
  }
  void TearDown() override { w.reset(); }
  // Runs the batch on the workbook from its second row.
  void processa(const QString& arquivo) {
    ASSERT_TRUE(w->CarregaPlanilha(arquivo));
    w->Inicio->setText(QStringLiteral("2"));
    w->ProcessaPlanilha();
  }
  // The error workbook's rows from the third, read back with openpyxl.
  QJsonArray erros() { return testexcel::linhasLidas(w->ultimaPlanilhaErros()); }
  int conta(db::Connection& c, const char* sql) { return valor(c, QString::fromUtf8(sql)).toInt(); }
  std::unique_ptr<TRepForDet045> w;
};

const char* kCabecalho = "['REP','NOME','CNPJ','PEDIDO','ORDCOM','VALOR','PERC','NF','DTFAT','DTPAG','QTD']";

}  // namespace

TEST_F(Planilhas, XlsxRowsPostedAndRefusedRowsListed) {
  const QString arq = inst.file(QStringLiteral("baixa.xlsx"));
  testexcel::python(QStringLiteral(R"(import sys, openpyxl
wb = openpyxl.Workbook()
ws = wb.active
ws.append(%1)
ws.append([10, 'LOJA', '', 77, 'OC-77', '400', '5,5', '0', '10/04/2026', '30/04/2026', 0])
ws.append([10, 'LOJA', '', 0, 'OC-82', 150, '0', '5001', '10/04/2026', '30/04/2026', 15])
ws.append([10, 'LOJA', '', 'ABC', 'OC-X', '1.234,5', '0', '0', '10/04/2026', '30/04/2026', 0])
ws.append([10, 'LOJA', '', 0, 'OC-NADA', '10', '0', '0', '10/04/2026', '30/04/2026', 0])
ws.append([20, 'LOJA', '', 78, '..', '10', '0', '0', '10/04/2026', '30/04/2026', 0])
ws.append([10, 'LOJA', '', 79, '..', '10', '0', '0', '10/04/2026', '30/04/2026', 0])
ws.append([10, 'LOJA', '', 81, '..', '10', '0', '0', '10/04/2026', '30/04/2026', 0])
ws.append([10, 'LOJA', '', 78, '..', 'abc', '0', '0', '10/04/2026', '30/04/2026', 0])
ws.append([10, 'LOJA', '', 78, '..', '500', '0', '5001', '10/04/2026', '30/04/2026', 0])
ws.append([10, 'LOJA', '', 77, '..', '-1500', '0', '0', '10/04/2026', '30/04/2026', 0])
ws.append([10, 'LOJA', '', 77, '..', '10', '150', '0', '10/04/2026', '30/04/2026', 0])
ws.append([10, 'LOJA', '', 77, '..', '10', '0', '0', '10/04/2026', '30/04/2026', -4])
wb.save(sys.argv[1])
)").arg(QLatin1String(kCabecalho)),
                    {arq});
  processa(arq);
  auto& t = dm().trans();
  auto& m = dm().main();
  // 77: its next invoice number, the sheet's percentage, the whole quantity; kept open
  EXPECT_DOUBLE_EQ(real(t, "select VALOR from NFPED where NF = '77-1'"), 400);
  EXPECT_DOUBLE_EQ(real(t, "select QTDFAT from NFPED where NF = '77-1'"), 100);
  EXPECT_DOUBLE_EQ(real(t, "select COMISSAODIGITADA from NFPED where NF = '77-1'"), 22);
  EXPECT_DOUBLE_EQ(real(m, "select PERCOMREP from CAPPED where PEDIDO = 77"), 5.5);
  EXPECT_EQ(conta(m, "select LANCADO from CAPPED where PEDIDO = 77"), 1);
  // 82 by its purchase order, closed
  EXPECT_EQ(conta(t, "select PEDIDO from NFPED where NF = '5001'"), 82);
  EXPECT_EQ(conta(m, "select LANCADO from CAPPED where PEDIDO = 82"), 2);
  // 78: the sheet's number was taken, so the order's next from 2
  EXPECT_EQ(conta(t, "select PEDIDO from NFPED where NF = '78-2'"), 78);
  EXPECT_EQ(conta(t, "select count(*) from NFPED"), 3);
  EXPECT_EQ(conta(m, "select count(*) from COMVEN"), 3);

  const QJsonArray e = erros();
  ASSERT_GE(e.size(), 8);
  EXPECT_EQ(e[0].toArray()[0].toString(), billing::planilha::kTitulo);
  QStringList textos;
  for (int i = 2; i < e.size(); ++i) textos << e[i].toArray()[1].toString();
  EXPECT_EQ(textos, (QStringList{QStringLiteral("Não consigo achar este pedido na base - ABC ord.comp.: OC-X"),
                                 QStringLiteral("Não consigo achar este pedido na base - 0 / OC-NADA"),
                                 QStringLiteral("Pedido não pertence a representada da baixa : 78 ord.comp.: .."),
                                 QStringLiteral("Pedido fechado - nao pode mais ser faturado : 79 ord.comp.: .."),
                                 QStringLiteral("Pedido sem vendedor : 81 ord.comp.: .."),
                                 QStringLiteral("Valor faturado inválido : abc ord.comp.: .."),
                                 // the checks the panel's fields have, with the row and field
                                 QStringLiteral("linha 11, VAL.FAT.: Valor faturado negativo não é permitido ord.comp.: .."),
                                 QStringLiteral("linha 12, PERC.COM.: Percentual de comissão acima de 100% não é "
                                                "permitido ord.comp.: .."),
                                 QStringLiteral("linha 13, QTD.BAIX.: Quantidade baixada fora do limite (0 a "
                                                "1.000.000.000) ord.comp.: ..")}));
  // the run says it left rows undone, and where they are
  EXPECT_TRUE(dlg.texts().contains(billing::corrida::fimDaCorrida(int(textos.size()), billing::planilha::kTitulo)))
      << dlg.texts().join(QLatin1Char('|')).toStdString();
  EXPECT_FALSE(dlg.texts().contains(QStringLiteral("Processao Efetivado")));
  EXPECT_EQ(e[2].toArray()[0].toString(), QStringLiteral("ABC"));
  EXPECT_EQ(e[2].toArray()[2].toString(), QStringLiteral("00001234,50"));
  EXPECT_EQ(e[3].toArray()[2].toString(), QStringLiteral("00000010,00"));

  // a later run of the same window has a workbook of its own: the rows it
  // refused (those posted by the first now among them), as many as its end
  // says, and none listed for the run before
  dlg.clear();
  processa(arq);
  const QJsonArray outra = erros();
  ASSERT_GE(outra.size(), 3);
  EXPECT_TRUE(dlg.texts().contains(billing::corrida::fimDaCorrida(int(outra.size()) - 2, billing::planilha::kTitulo)))
      << dlg.texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(Planilhas, XlsReversalByBillingDate) {
  // 77 billed twice on different days, 78 once
  for (const auto& [pedido, nf, dia] : {std::tuple{77, "A1", 10}, std::tuple{77, "A2", 11}, std::tuple{78, "B1", 10}}) {
    auto b = baixa(pedido, QString::fromLatin1(nf), 100, 10);
    b.faturamento = QDate(2026, 4, dia);
    b.porExcel = true;
    ASSERT_TRUE(billing::baixa::lanca(dm(), b, respostas()).gravado);
  }
  const QString arq = inst.file(QStringLiteral("estorno.xls"));
  testexcel::python(QStringLiteral(R"(import sys, xlwt
wb = xlwt.Workbook()
ws = wb.add_sheet('Plan1')
linhas = [%1,
  [10, 'LOJA', '', 77, '..', '100', '0', '0', '11/04/2026', '30/04/2026', '0'],
  [10, 'LOJA', '', 78, '..', '100', '0', '0', '12/04/2026', '30/04/2026', '0'],
  [10, 'LOJA', '', 79, '..', '100', '0', '0', '10/04/2026', '30/04/2026', '0']]
for i, l in enumerate(linhas):
    for j, v in enumerate(l):
        ws.write(i, j, v)
wb.save(sys.argv[1])
)").arg(QLatin1String(kCabecalho)),
                    {arq});
  w->ExtornarPedidos->setChecked(true);
  processa(arq);
  auto& t = dm().trans();
  EXPECT_EQ(conta(t, "select count(*) from NFPED where NF = 'A2'"), 0);
  EXPECT_EQ(conta(t, "select count(*) from NFPED where NF = 'A1'"), 1);
  EXPECT_EQ(conta(t, "select count(*) from NFPED where NF = 'B1'"), 1);
  EXPECT_DOUBLE_EQ(real(dm().main(), "select VALORENTREGUE from CAPPED where PEDIDO = 77"), 100);
  const QJsonArray e = erros();
  ASSERT_EQ(e.size(), 4);
  EXPECT_EQ(e[2].toArray()[1].toString(),
            QStringLiteral("Não há nota faturada nesta data para o pedido: 78 ord.comp.: .."));
  // closed, but nothing billed that day: a reversal is no billing
  EXPECT_EQ(e[3].toArray()[1].toString(),
            QStringLiteral("Não há nota faturada nesta data para o pedido: 79 ord.comp.: .."));
}

TEST_F(Planilhas, StartRowAndMapChecks) {
  w->Inicio->setText(QStringLiteral("x"));
  w->ProcessaPlanilha();
  EXPECT_TRUE(dlg.texts().contains(app::planilha::mensagemLinhaInicial()));
  // no sheet chosen: the first row's manufacturer cell is empty
  w->Inicio->setText(QStringLiteral("2"));
  w->ProcessaPlanilha();
  EXPECT_TRUE(dlg.texts().contains(app::planilha::mensagemTabela()));
  // "Limpa dados" brings the eleven fields back without columns
  w->LimpaDadosClick();
  ASSERT_EQ(w->DBGrid2->model()->rowCount(), 11);
  EXPECT_EQ(w->DBGrid2->model()->index(3, 0).data().toString(), QStringLiteral("PEDIDO"));
  EXPECT_TRUE(w->DBGrid2->model()->index(3, 1).data().toString().isEmpty());
}

// An invoice that bills two orders: the first keeps its number, the second
// is posted under the order's own ("914-2"). The same workbook again, in a
// window opened anew and after "MOSTRA PLANILHA", posts neither a second
// time: both rows go to the error workbook.
TEST_F(Planilhas, NotaDeDoisPedidosNaoEntraDuasVezes) {
  for (const auto& [numero, valor] : {std::pair{913, 700.0}, std::pair{914, 800.0}}) {
    Pedido p;
    p.numero = numero;
    p.valor = valor;
    pedido(p);
  }
  const QString arq = inst.file(QStringLiteral("duas.xlsx"));
  testexcel::python(QStringLiteral(R"(import sys, openpyxl
wb = openpyxl.Workbook()
ws = wb.active
ws.append(%1)
ws.append([10, 'LOJA', '', 913, '', '100,00', '10', '600', '12/03/2025', '12/03/2025', '1'])
ws.append([10, 'LOJA', '', 914, '', '200,00', '10', '600', '12/03/2025', '12/03/2025', '2'])
wb.save(sys.argv[1])
)").arg(QLatin1String(kCabecalho)),
                    {arq});
  auto& t = dm().trans();
  auto& m = dm().main();
  auto roda = [&](bool pedeArquivo) {
    QTest::mouseClick(w->BaixaExcel, Qt::LeftButton);
    if (pedeArquivo) dlg.queue(arq);
    w->Inicio->clear();
    QTest::keyClicks(w->Inicio, QStringLiteral("2"));
    QTest::mouseClick(w->SpeedButtonCancela, Qt::LeftButton);
  };
  roda(true);
  EXPECT_EQ(conta(t, "select PEDIDO from NFPED where NF = '600'"), 913);
  EXPECT_EQ(conta(t, "select PEDIDO from NFPED where NF = '914-2'"), 914);
  EXPECT_DOUBLE_EQ(real(m, "select VALORENTREGUE from CAPPED where PEDIDO = 914"), 200);
  const int movimentos = conta(m, "select count(*) from COMVEN");

  const QStringList esperadas = {QStringLiteral("Esta Nota já foi lançada para o pedido: 913 ord.comp.: "),
                                 QStringLiteral("Esta Nota já foi lançada para o pedido: 914 (como 914-2) ord.comp.: ")};
  auto confere = [&](int primeira) {
    EXPECT_EQ(conta(t, "select count(*) from NFPED"), 2);
    EXPECT_DOUBLE_EQ(real(m, "select VALORENTREGUE from CAPPED where PEDIDO = 914"), 200);
    EXPECT_DOUBLE_EQ(real(m, "select SALDOPEDIDO from CAPPED where PEDIDO = 914"), 600);
    EXPECT_EQ(conta(m, "select count(*) from COMVEN"), movimentos);
    const QJsonArray e = erros();
    QStringList textos;
    for (int i = primeira; i < e.size(); ++i) textos << e[i].toArray()[1].toString();
    EXPECT_EQ(textos, esperadas);
  };
  // 045 closed and opened again
  w = std::make_unique<TRepForDet045>();
  w->show();
  QCoreApplication::processEvents();
  roda(true);
  EXPECT_TRUE(dlg.texts().contains(QStringLiteral("Processao Efetivado")));
  confere(2);
  // the sheet shown with "MOSTRA PLANILHA": the next run asks for no file
  QTest::mouseClick(w->BaixaExcel, Qt::LeftButton);
  dlg.queue(arq);
  QTest::mouseClick(w->MostraPlan, Qt::LeftButton);
  roda(false);
  // the run's own workbook: its two rows, not the run's before too
  confere(2);
  EXPECT_EQ(erros().size(), 4);
}
