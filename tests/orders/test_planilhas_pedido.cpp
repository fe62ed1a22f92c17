/*
 * Checks the ways an order's items travel between the database and files: written out as a sheet,
 * read in from a workbook whose columns the user maps, and read in from an invoice's XML. The
 * tests seed orders in a temporary setup, call the window-level routines and then look at the item
 * rows, the dialog texts and the files handed to the desktop. Answers to dialogs are queued before
 * the call and used up in order, so a queue has to match the prompts the routine raises. Python
 * with openpyxl makes the input workbook and rereads the exported one, so the Excel code is not
 * checked only against itself.
 */
#include <QAbstractItemModel>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <gtest/gtest.h>

#include "excel/Nfes.h"
#include "excel/Abridor.h"
#include "excel/Python.h"
#include "orders/Catalogo.h"
#include "docwindow/ExportaPedidoExcel.h"
#include "docwindow/ImportaItensForm.h"
#include "orders/Descritor.h"
#include "platform/paths/Paths.h"
#include "support/TestEnv.h"

using docfixture::M;
using namespace testpedido;

namespace {

// Members are built in the order they are declared: dm is bound to inst's data module, so inst has
// to stay above it.
class PlanilhasPedido : public ::testing::Test {
 protected:
  testsupport::TestInstallation inst;
  data::DataModule& dm = inst.dm();
  testsupport::ScriptedDialogs dialogs;
  testexcel::Abridor abridor;
};

}  // namespace

// The sheet of an order: customer, titles, one row per item, the totals in
// column 12 right below the items and the note's lines below them.
TEST_F(PlanilhasPedido, PlanilhaDoPedido) {
  produto(dm, {1, 1, "P1", 15, 10, 0, "CX 12", std::nullopt, "0789123"});
  // The blank line between the two sentences is there to be dropped: they are expected on rows 15
  // and 16 with no gap.
  pedido(dm, 900, QStringLiteral("Entregar pela manhã\r\n\r\nLigar antes"));
  // The totals are put straight into the header, so the sheet has to show the stored figures:
  // 98765.432 comes out as 98.765,43, and a total from the items would not match.
  db::execute(dm.main(), QStringLiteral("update CAPPED set TOTIPI = 1234.5, VALORPEDIDO = 98765.432, DESMUL = '10 5 ' "
                                        "where PEDIDO = 900"));
  docfixture::addItem(dm, documents::orderKind(), 900,
                      {.item = 1, .produto = QStringLiteral("P1"), .valor = 15, .qtd = 12, .percDes = 5, .ipi = 10, .fornecedor = kRep});
  docfixture::addItem(dm, documents::orderKind(), 900, {.item = 2, .produto = QStringLiteral("SUMIU"), .fornecedor = kRep});
  // The code's leading zeros must survive, so the sheet has to treat it as text and not as the
  // number 42.
  docfixture::addItem(dm, documents::orderKind(), 900, {.item = 3, .produto = QStringLiteral("00042"), .fornecedor = 999});

  const excel::NovaPlanilha p = docwindow::exportacao::planilhaDoPedido(dm, documents::orderKind(), 900);
  // Rows and columns count from 1 here, while excel::leFolha further down counts from 0: cell (8,
  // 1) here is texto(7, 0) there.
  auto t = [&](int l, int c) { return p.celula(l, c).comoTexto(); };
  EXPECT_EQ(t(1, 1), QStringLiteral("Pedido: 900 - Cliente 1 Ação"));
  EXPECT_EQ(t(2, 1), QStringLiteral("Cnpj: 11.222.333/0001-81"));
  EXPECT_EQ(t(7, 1), QStringLiteral("CÓDIGO"));
  EXPECT_TRUE(p.negrito(7, 12));
  EXPECT_EQ(t(7, 12), QStringLiteral("Preço Total"));
  EXPECT_EQ(t(8, 1), QStringLiteral("P1"));
  EXPECT_EQ(t(8, 2), QStringLiteral("0789123"));
  EXPECT_EQ(t(8, 4), QStringLiteral("CX 12"));
  EXPECT_EQ(p.celula(8, 5).numero, 12);
  EXPECT_EQ(p.celula(8, 6).numero, 15);
  EXPECT_EQ(p.formato(8, 6), excel::Formato::Dinheiro);
  // In memory a percentage is kept as typed, 5 with the format Percentual; the division by 100
  // shows only in the written file, where the cell holds 0.05.
  EXPECT_EQ(p.celula(8, 7).numero, 5);
  EXPECT_EQ(p.formato(8, 7), excel::Formato::Percentual);
  EXPECT_EQ(p.celula(8, 10).numero, 10);
  // a product that is gone: barcode "0", packaging ".."; the row is written
  EXPECT_EQ(t(9, 2), QStringLiteral("0"));
  EXPECT_EQ(t(9, 4), QStringLiteral(".."));
  // With no product to look up, the description has to come from the order's item; the accent and
  // the curly quotes must come through unchanged.
  EXPECT_EQ(t(9, 3), QStringLiteral("Sandália couro “premium”"));
  EXPECT_EQ(t(10, 1), QStringLiteral("00042"));
  // Items start on row 8, so three of them end on row 10 and the four totals take rows 11 to 14.
  // With another number of items every row from here on shifts.
  EXPECT_EQ(t(11, 12), QStringLiteral("DesMul. sob Tot.: 10 5 "));
  EXPECT_EQ(t(12, 12), QStringLiteral("Total IPI: 1.234,50"));
  EXPECT_EQ(t(13, 12), QStringLiteral("Total Sub.Tri.: 0,00"));
  EXPECT_EQ(t(14, 12), QStringLiteral("Valor Pedido: 98.765,43"));
  EXPECT_EQ(t(15, 1), QStringLiteral("Entregar pela manhã"));
  EXPECT_EQ(t(16, 1), QStringLiteral("Ligar antes"));
  EXPECT_EQ(p.ultimaLinha(), 16);

  // "Para Excel": written into the sheets folder and handed to the desktop
  docwindow::exportaPedidoExcel(orders::descritorPedido(), 900);
  // An assertion that stops the test, because the lines below read abertos[0].
  ASSERT_EQ(abridor.abertos.size(), 1);
  EXPECT_TRUE(abridor.abertos[0].startsWith(paths::toLocal(QStringLiteral("C:\\RepPelm\\Planilhas\\Pedido_900_"))));
  EXPECT_EQ(excel::leFolha(abridor.abertos[0]).texto(7, 0), QStringLiteral("P1"));
  // and another program opens it: the numbers are numbers with their formats
  const QJsonObject o = testexcel::pythonJson(QStringLiteral(R"(
import json, sys, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]
print(json.dumps({'folha': ws.title, 'a1': ws['A1'].value, 'a8': ws['A8'].value, 'f8': ws['F8'].value,
  'f8fmt': ws['F8'].number_format, 'g8': ws['G8'].value, 'g8fmt': ws['G8'].number_format, 'j10': ws['J10'].value,
  'l14': ws['L14'].value, 'a15': ws['A15'].value, 'ultima': ws.max_row}))
)"),
                                                    {abridor.abertos[0]})
                            .object();
  EXPECT_EQ(o[QStringLiteral("folha")].toString(), QStringLiteral("Pedido 900"));
  EXPECT_EQ(o[QStringLiteral("a1")].toString(), t(1, 1));
  EXPECT_EQ(o[QStringLiteral("a8")].toString(), QStringLiteral("P1"));
  EXPECT_DOUBLE_EQ(o[QStringLiteral("f8")].toDouble(), 15);
  EXPECT_EQ(o[QStringLiteral("f8fmt")].toString(), QStringLiteral("#,##0.00"));
  // Excel's percent format multiplies by 100 for display, so the 5 of the item must be stored as
  // 0.05 to be shown as 5.00%.
  EXPECT_DOUBLE_EQ(o[QStringLiteral("g8")].toDouble(), 0.05) << "5 per cent";
  EXPECT_EQ(o[QStringLiteral("g8fmt")].toString(), QStringLiteral("0.00%"));
  // J10 is the IPI of the third item, which was added without one: the cell must still hold a
  // number, not text or nothing.
  EXPECT_TRUE(o[QStringLiteral("j10")].isDouble());
  EXPECT_EQ(o[QStringLiteral("l14")].toString(), QStringLiteral("Valor Pedido: 98.765,43"));
  EXPECT_EQ(o[QStringLiteral("a15")].toString(), QStringLiteral("Entregar pela manhã"));
  EXPECT_EQ(o[QStringLiteral("ultima")].toInt(), 16);
  EXPECT_TRUE(dialogs.texts().last().startsWith(QStringLiteral("PROCESSO EFETIVADO")));

  // a sheet that cannot be written is said so, never reported as done
  const QString pasta = QFileInfo(abridor.abertos[0]).absolutePath();
  ASSERT_TRUE(QDir(pasta).removeRecursively());
  // An empty file takes the name of the removed folder, so the export can neither find the folder
  // nor create it.
  QFile tampa(pasta);
  ASSERT_TRUE(tampa.open(QIODevice::WriteOnly));
  tampa.close();
  docwindow::exportaPedidoExcel(orders::descritorPedido(), 900);
  // Still the one sheet from the first export: after a failure nothing may be handed to the
  // desktop.
  EXPECT_EQ(abridor.abertos.size(), 1);
  EXPECT_TRUE(dialogs.texts().last().startsWith(QStringLiteral("Não foi possível criar a pasta")))
      << dialogs.texts().last().toStdString();
}

// The panel "Parâmetro do excel" driven as the user does: map the columns,
// type the first row, PROCESSA, pick the workbook.
TEST_F(PlanilhasPedido, PainelDoExcel) {
  produto(dm, {1, 1, "P1", 15});
  produto(dm, {1, 2, "P2", 30});
  pedido(dm, 910);
  const QString arq = inst.file(QStringLiteral("itens.xlsx"));
  testexcel::python(QStringLiteral(R"(
import sys, openpyxl
wb = openpyxl.Workbook()
ws = wb.active
ws.append(['ITENS DO CLIENTE'])
ws.append(['CODIGO', 'QUANTIDADE'])
ws.append(['P1', 6])
ws.append(['NAO-HA', 2])
ws.append(['P2', 1])
wb.save(sys.argv[1])
)"),
                    {arq});
  // The same object serves the first two runs below, which is what lets the second one show that a
  // sheet already read is not used again.
  docwindow::ImportacaoExcel excel;
  dialogs.queue(0);    // the panel
  dialogs.queue(arq);  // the workbook asked for by PROCESSA
  dialogs.onModal = [&](QDialog* d) {
    auto* tela = qobject_cast<docwindow::TelaExcel*>(d);
    EXPECT_NE(tela, nullptr);
    // The lambda returns a value, so gtest's ASSERT macros cannot be used in it; this return keeps
    // a wrong dialog from being dereferenced.
    if (!tela) return 0;
    QAbstractItemModel* mapa = tela->DBGrid3->model();
    EXPECT_EQ(mapa->rowCount(), 7);
    EXPECT_EQ(mapa->data(mapa->index(6, 0)).toString(), QStringLiteral("DESC.MULT."));
    EXPECT_FALSE(mapa->setData(mapa->index(0, 1), QStringLiteral("A"), Qt::EditRole)) << "a column is a number";
    // Column 1 of the grid takes the number of the sheet's column: the product code is read from
    // column 1 and the quantity from column 2.
    EXPECT_TRUE(mapa->setData(mapa->index(0, 1), QStringLiteral("1"), Qt::EditRole));
    EXPECT_TRUE(mapa->setData(mapa->index(1, 1), QStringLiteral("2"), Qt::EditRole));
    tela->Inicio->setText(QStringLiteral("x"));
    // Despite its name, this button is PROCESSA. With "x" as the first row it has to stop at the
    // message, leaving the queued workbook for the second click.
    tela->SpeedButtonCancela->click();
    // Rows 1 and 2 of the workbook are headings, so the data starts at 3: P1 and P2 go in, NAO-HA
    // is refused.
    tela->Inicio->setText(QStringLiteral("3"));
    tela->SpeedButtonCancela->click();
    return tela->result();
  };
  EXPECT_EQ(excel.abre(nullptr, aberto(910)), 2);
  EXPECT_FALSE(excel.abriuPlanilha());
  const QStringList textos = dialogs.texts();
  EXPECT_TRUE(textos.contains(app::planilha::mensagemLinhaInicial()));
  EXPECT_TRUE(textos.contains(QStringLiteral("IMPORTAÇÃO EFETUADA COM SUCESSO\n1 LINHA(S) RECUSADA(S) - VEJA A PLANILHA DAS RECUSAS")))
      << textos.join(QLatin1Char('|')).toStdString();
  ASSERT_EQ(itens(dm, 910).size(), 2);
  EXPECT_EQ(itens(dm, 910)[0].toMoney("QTDTOTAL"), M("6"));
  // the map stays for the next time, in the user's local database
  EXPECT_EQ(app::planilha::colunas(dm.local(), docwindow::importacao::mapaExcel()).value(2), 2);
  // the refusals sheet, opened for the user
  ASSERT_EQ(abridor.abertos.size(), 1);
  const excel::Folha recusas = excel::leFolha(abridor.abertos[0]);
  EXPECT_EQ(recusas.texto(0, 0), QStringLiteral("PRODUTO(S) QUE NÃO EXISTE(M) - OU CONTROLADO POR DATA - OU EM DUPLICIDADE"));
  // Row 2, counted from 0, is the first refused line: code, quantity as read, and the reason in
  // column 3.
  EXPECT_EQ(recusas.texto(2, 0), QStringLiteral("NAO-HA"));
  EXPECT_EQ(recusas.texto(2, 1), QStringLiteral("2"));
  EXPECT_EQ(recusas.texto(2, 3), QStringLiteral("NÃO EXISTE"));

  // the panel again in the same order window, its PROCESSA's dialog
  // cancelled: the sheet read before is not imported again
  dialogs.clear();
  dialogs.queue(0);  // the panel
  dialogs.queue(int(ui::Answer::No));  // "ABORTA?"
  // An empty path stands for the file dialog being cancelled.
  dialogs.queue(QString());
  // The first handler is kept because the last run needs its two clicks again; the one set below
  // clicks once and leaves the stored map as it is.
  const auto painelDoExcel = dialogs.onModal;
  dialogs.onModal = [&](QDialog* d) {
    auto* tela = qobject_cast<docwindow::TelaExcel*>(d);
    if (!tela) return 0;
    tela->Inicio->setText(QStringLiteral("3"));
    tela->SpeedButtonCancela->click();
    return tela->result();
  };
  excel.abre(nullptr, aberto(910));
  EXPECT_TRUE(dialogs.texts().contains(app::planilha::kNenhumaPlanilha)) << dialogs.texts().join(QLatin1Char('|')).toStdString();
  // Both result messages contain LINHA, so its absence shows that no import was reported.
  EXPECT_FALSE(dialogs.texts().join(QLatin1Char('|')).contains(QStringLiteral("LINHA")));
  EXPECT_EQ(abridor.abertos.size(), 1) << "no refusals of a run";
  ASSERT_EQ(itens(dm, 910).size(), 2);
  EXPECT_EQ(itens(dm, 910)[0].toMoney("QTDTOTAL"), M("6"));
  dialogs.onModal = painelDoExcel;

  // the same workbook again, the items there not to be summed: nothing
  // added, and said so
  dialogs.clear();
  dialogs.queue(0);  // the panel
  // The handler clicks PROCESSA twice and the question comes before the first row is checked, so
  // even the click with "x" uses up an answer. With only one queued, the second question would
  // meet the workbook's path.
  for (int i = 0; i < 2; ++i) dialogs.queue(int(ui::Answer::No));  // "ABORTA?" at each PROCESSA
  dialogs.queue(arq);
  docwindow::ImportacaoExcel outra;
  outra.abre(nullptr, aberto(910));
  // All three rows are refused this time: P1 and P2 are already in the order and NAO-HA still does
  // not exist.
  EXPECT_TRUE(dialogs.texts().contains(QStringLiteral("NENHUMA LINHA FOI IMPORTADA\n3 LINHA(S) RECUSADA(S) - VEJA A PLANILHA DAS RECUSAS")))
      << dialogs.texts().join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(itens(dm, 910).size(), 2);
}

TEST_F(PlanilhasPedido, NotaFiscalPelaJanela) {
  pedido(dm, 920);
  // cancelled, then not an invoice, then the invoice
  const QString outra = inst.file(QStringLiteral("outra.xml"));
  QFile f(outra);
  f.open(QIODevice::WriteOnly);
  // Well-formed XML with another root element, so it has to be refused for what it is and not for
  // a parsing error.
  f.write("<cteProc xmlns=\"http://www.portalfiscal.inf.br/cte\"/>");
  f.close();
  const QString nota = inst.file(QStringLiteral("nota.xml"));
  QFile n(nota);
  n.open(QIODevice::WriteOnly);
  n.write(testnfe::tresItens());
  n.close();
  // One answer for each of the three calls below, in the same order.
  dialogs.queue(QString());
  dialogs.queue(outra);
  dialogs.queue(nota);
  EXPECT_FALSE(docwindow::importaNotaXml(nullptr, aberto(920)));
  EXPECT_FALSE(docwindow::importaNotaXml(nullptr, aberto(920)));
  EXPECT_TRUE(docwindow::importaNotaXml(nullptr, aberto(920)));
  const QStringList textos = dialogs.texts();
  // QStringList::contains compares whole entries, so this matches only the cancelled call; the
  // refused file has the same first line followed by its reason.
  EXPECT_TRUE(textos.contains(QStringLiteral("NOTA NÃO SELECIONADA")));
  EXPECT_TRUE(textos.contains(QStringLiteral("NOTA NÃO SELECIONADA\nO arquivo não é uma NF-e (nota fiscal eletrônica).")));
  EXPECT_EQ(textos.last(), QStringLiteral("IMPORTAÇÃO EFETUADA COM SUCESSO"));
  // Three items, all from the last call: the two that returned false must have added none.
  EXPECT_EQ(itens(dm, 920).size(), 3);
}

