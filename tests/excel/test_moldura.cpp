/*
 * Tests the spreadsheet import window through a small subclass that records the rows it is given
 * instead of storing them. Each test opens the window, sets the column of a field in the map grid,
 * and presses the buttons while ScriptedDialogs answers the file dialogs and keeps the messages
 * shown. The tests then look at the recorded rows, the last message and the number of file
 * dialogs.
 */
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <gtest/gtest.h>

#include "excel/Python.h"
#include "platform/excel/NovaPlanilha.h"
#include "support/TestEnv.h"
#include "tools/ImportaPlanilhaForm.h"

using tools::importacao::LinhaPlanilha;

namespace {

app::planilha::Mapa mapa() {
  app::planilha::Mapa m;
  m.tabela = QStringLiteral("IMPLAQ");
  return m;
}

// An import of three fields whose rule keeps what it is given.
class Importacao : public tools::ImportaPlanilhaForm {
 public:
  // The three fields become the map's rows in this order, and LinhaPlanilha::campos follows it
  // too: 0 is NOME, 1 CIDADE, 2 UF.
  Importacao()
      : ImportaPlanilhaForm(990, QStringLiteral("Importação de teste - 990"),
                            {mapa(),
                             {QStringLiteral("NOME"), QStringLiteral("CIDADE"), QStringLiteral("UF")},
                             QStringLiteral("Campos do Contatos"),
                             QStringLiteral("CONTATOS")}) {
    // Called in this constructor's body, after the base is built, so virtual calls made from it
    // already reach this class.
    finishCreation();
  }
  QVector<QStringList> lidas;
  // Row at which the rule throws, counted from 0 as LinhaPlanilha::linha is; -1 matches none.
  int falhaNa = -1;

 protected:
  void regraDaLinha(const LinhaPlanilha& l) override {
    // Thrown before the row is recorded, so lidas holds only the rows that came before the
    // failure.
    if (l.linha == falhaNa) throw db::Error(QStringLiteral("disco cheio"));
    lidas << l.campos;
  }
};

class Moldura : public ::testing::Test {
 protected:
  // Must stay above dm, which is bound to this installation's data module while the members are
  // initialised in order.
  testsupport::TestInstallation inst;
  data::DataModule& dm = inst.dm();
  testsupport::ScriptedDialogs dialogs;

  // Row 3 is left blank on purpose and row 4 is the last, with only two columns in use. The tests
  // count on these limits.
  QString planilha() {
    const QString arq = inst.file(QStringLiteral("contatos.xlsx"));
    excel::NovaPlanilha p;
    p.texto(1, 1, QStringLiteral("NOME"));
    p.texto(2, 1, QStringLiteral("Ana"));
    p.texto(2, 2, QStringLiteral("Recife"));
    p.texto(4, 1, QStringLiteral("Bia"));
    p.numero(4, 2, 42);
    p.grava(arq);
    return arq;
  }
  // Adds 1 for each record of kind OpenFile; messages are kept among the same records and must not
  // count.
  int dialogosDeArquivo() const {
    int n = 0;
    for (const auto& r : dialogs.records()) n += r.kind == ui::Dialogs::Kind::OpenFile;
    return n;
  }
};

}  // namespace

TEST_F(Moldura, MapaPreparadoAoAbrir) {
  // Stored before the window exists, since the map is read as it opens. Only code 2 is there, so
  // the window has to supply rows 1 and 3 itself.
  data::Records(dm.main()).insert("IMPLAQ", {{"CODIGO", 2}, {"DESCRICAO", "CIDADE DO CLIENTE"}, {"COLUNANOEXCEL", 2}});
  Importacao w;
  w.show();
  QAbstractItemModel* m = w.DBGrid1->model();
  ASSERT_EQ(m->rowCount(), 3);
  EXPECT_EQ(m->data(m->index(0, 0)).toString(), QStringLiteral("NOME"));
  EXPECT_EQ(m->data(m->index(1, 0)).toString(), QStringLiteral("CIDADE DO CLIENTE")) << "a row kept keeps its label";
  EXPECT_EQ(m->data(m->index(1, 1)).toString(), QStringLiteral("2"));
  EXPECT_EQ(m->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Campos do Contatos"));
}

// PROCESSA: the first row checked, the workbook asked for, every row from the
// first to the last handed over (blank ones too), fields without a column
// read ".", columns beyond the sheet "".
TEST_F(Moldura, ProcessaDaLinhaInformadaAteAUltima) {
  Importacao w;
  w.show();
  QAbstractItemModel* m = w.DBGrid1->model();
  m->setData(m->index(0, 1), QStringLiteral("1"), Qt::EditRole);
  // UF is sent to column 9 of a sheet with two, and CIDADE gets no column at all, so one run shows
  // both the "" and the "." results.
  m->setData(m->index(2, 1), QStringLiteral("9"), Qt::EditRole);

  // No first row has been entered yet, so the run must stop at its message before asking for a
  // file.
  w.SpeedButtonCancela->click();
  EXPECT_EQ(dialogs.texts().last(), app::planilha::mensagemLinhaInicial(QStringLiteral("CONTATOS")));
  EXPECT_EQ(dialogosDeArquivo(), 0);

  const QString arq = planilha();
  dialogs.queue(arq);
  w.Inicio->setText(QStringLiteral("2"));
  w.SpeedButtonCancela->click();
  EXPECT_EQ(dialogs.texts().last(), QStringLiteral("IMPORTAÇÃO EFETUADA COM SUCESSO"));
  // Rows 2, 3 and 4 of the sheet: Ana, the blank row and Bia.
  ASSERT_EQ(w.lidas.size(), 3);
  EXPECT_EQ(w.lidas[0], (QStringList{QStringLiteral("Ana"), QStringLiteral("."), QString()}));
  EXPECT_EQ(w.lidas[1], (QStringList{QString(), QStringLiteral("."), QString()}));
  EXPECT_EQ(w.lidas[2][0], QStringLiteral("Bia"));
  EXPECT_EQ(w.SpeedButtonCancela->text(), QStringLiteral("PROCESSA"));

  // a first row beyond the sheet: nothing handed over
  w.lidas.clear();
  // Each run asks for the workbook again, so each needs its own answer queued.
  dialogs.queue(arq);
  w.Inicio->setText(QStringLiteral("10"));
  w.SpeedButtonCancela->click();
  EXPECT_EQ(dialogs.texts().last(), app::planilha::mensagemTabela(QStringLiteral("CONTATOS")));
  EXPECT_TRUE(w.lidas.isEmpty());

  // a database error stops the run at its row
  dialogs.queue(arq);
  // Counted from 0, so 3 is sheet row 4, the number the message shows. Rows 2 and 3 go through
  // first, which leaves two in lidas.
  w.falhaNa = 3;
  w.Inicio->setText(QStringLiteral("2"));
  w.SpeedButtonCancela->click();
  EXPECT_EQ(w.lidas.size(), 2);
  EXPECT_TRUE(dialogs.texts().last().startsWith(QStringLiteral("Erro na linha 4 da planilha")));
  // After an error the button must be usable again for another run.
  EXPECT_TRUE(w.SpeedButtonCancela->isEnabled());
}

// Once "MOSTRA PLANILHA" was used, runs take the grid as it is, asking for
// no file, even an empty one.
TEST_F(Moldura, MostraPlanilhaCanceladaDeixaAGradeVazia) {
  Importacao w;
  w.show();
  w.DBGrid1->model()->setData(w.DBGrid1->model()->index(0, 1), QStringLiteral("1"), Qt::EditRole);
  w.SpeedButton2->click();  // the dialog answers nothing
  EXPECT_EQ(w.AbrExe, 1);
  EXPECT_TRUE(w.MostraPlanilha->isVisible());
  w.Inicio->setText(QStringLiteral("1"));
  w.SpeedButtonCancela->click();
  // The one dialog is the one "MOSTRA PLANILHA" opened; the run that followed added none.
  EXPECT_EQ(dialogosDeArquivo(), 1);
  EXPECT_EQ(dialogs.texts().last(), app::planilha::mensagemTabela(QStringLiteral("CONTATOS")));
  w.SpeedButton1->click();
  EXPECT_FALSE(w.MostraPlanilha->isVisible());
}

// A workbook beyond what a sheet can be is read off the window's thread and
// refused with the reason; the grid stays empty and the window goes on.
TEST_F(Moldura, MostraPlanilhaRecusaUmaPlanilhaHostil) {
  const QString arq = inst.file(QStringLiteral("hostil.xlsx"));
  // The workbook is written by hand as a zip because its single cell holds 100000 characters, far
  // over the 32767 a cell may have.
  testexcel::python(QStringLiteral(R"(
import sys, zipfile
NS = 'xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"'
R = 'http://schemas.openxmlformats.org/officeDocument/2006/relationships/'
z = zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED)
z.writestr('xl/workbook.xml', '<workbook ' + NS + ' xmlns:r="' + R[:-1] + '"><sheets><sheet name="A" sheetId="1" r:id="rId1"/></sheets></workbook>')
z.writestr('xl/_rels/workbook.xml.rels', '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="' + R + 'worksheet" Target="worksheets/sheet1.xml"/></Relationships>')
z.writestr('xl/worksheets/sheet1.xml', '<worksheet ' + NS + '><sheetData><row r="1"><c r="A1" t="inlineStr"><is><t>' + 'X' * 100000 + '</t></is></c></row></sheetData></worksheet>')
z.close()
)"),
                     {arq});
  Importacao w;
  w.show();
  dialogs.queue(arq);
  w.SpeedButton2->click();
  EXPECT_TRUE(dialogs.texts().last().contains(QStringLiteral("mais de 32767 caracteres"))) << dialogs.texts().last().toStdString();
  EXPECT_EQ(w.StringGrid1->model()->rowCount(), 0);
  // A widget released with deleteLater can still be found until its event is delivered. Delivering
  // these events now makes the search for BarraOcupado reliable.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(w.findChild<QWidget*>(QStringLiteral("BarraOcupado")), nullptr);
  EXPECT_TRUE(w.isVisible());
}
