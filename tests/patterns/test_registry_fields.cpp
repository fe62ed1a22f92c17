// The further kinds of field a registry window can have: dates, codes of
// other registries, masked texts, money, and fields on pages.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include "Helpers.h"
#include "app/RegistryForm.h"
#include "platform/core/CpfCnpj.h"
#include "platform/ui/Fields.h"
#include "support/TestEnv.h"

using namespace patterns;

namespace {

// A customer window reduced to a few fields of each kind.
class Clientes : public app::RegistryForm {
 public:
  // Return walks the fields in the order the tests expect: DataCadastro goes on to Cgc, and regiao
  // to Grava, so moving an add call here can break them.
  Clientes()
      : RegistryForm(900, QStringLiteral("Clientes de teste - 900"), [] {
          // The lambda is called on the spot, since the base class needs a filled Table before the
          // constructor body runs.
          Table t;
          t.name = QStringLiteral("CLIENTE");
          return t;
        }()) {
    Nome = addText("NOME", "Nome", "Nome", 80);
    addPage(QStringLiteral("Dados"));
    DataCadastro = addDate("DATACADASTRO", "Dt. de cadastro", "DataCadastro");
    Cgc = addMasked("CGC", "CNPJ", "Cgc", core::kMascaraCnpj);
    app::CodeField::Config regioes;
    regioes.lookup = 11;
    regioes.table = QStringLiteral("REGIAO");
    regiao = addCodeField("CODIGOREGIAO", "Região", "CodigoRegiao", regioes, "BotRegiao", "NomeRegiao");
    setGridFields({{"CODIGO", "CODIGO", 60}, {"NOME", "NOME", 200}});
    finishCreation();
  }
  QLineEdit* Nome;
  ui::DateEdit* DataCadastro;
  ui::MaskedEdit* Cgc;
  app::CodeField* regiao;
};

class Grupos : public app::RegistryForm {
 public:
  Grupos()
      : RegistryForm(901, QStringLiteral("Grupos de teste - 901"), [] {
          Table t;
          t.name = QStringLiteral("GRUCLI");
          return t;
        }()) {
    Descricao = addText("DESCRICAO", "Descrição", "Descricao", 40);
    ValMinPed = addMoney("VALMINPED", "Valor mínimo do pedido", "ValMinPed");
    finishCreation();
  }
  QLineEdit* Descricao;
  ui::MoneyEdit* ValMinPed;
};

// Each test keeps its window as a local variable, so the window is destroyed before dlg and inst,
// which it works with.
class RegistryFields : public ::testing::Test {
 protected:
  void SetUp() override {
    // Code 3 is the one row the tests add to REGIAO; they count on it being found and on 9 being
    // unknown.
    db::execute(inst.dm().trans(), QStringLiteral("insert into REGIAO (CODIGO, DESCRICAO) values (3, 'SUL')"));
  }
  template <class W>
  void novo(W& w) {
    // The window lives on the test's stack, so Qt must not delete it when it closes.
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    abre(&w);
    w.Codigo->setFocus();
    tecla(w.Codigo, Qt::Key_Return);
    processa();
  }
  void sai(QWidget* field) {
    tecla(field, Qt::Key_Return);
    processa();
  }
  testsupport::TestInstallation inst;
  testsupport::ScriptedDialogs dlg;
};

}  // namespace

TEST_F(RegistryFields, AnInvalidDateIsRefusedWhereItWasTyped) {
  Clientes w;
  novo(w);
  w.DataCadastro->setFocus();
  // 2024 is a leap year, so February ends on the 29th: 31/02 is refused and the 29/02 set below
  // passes.
  w.DataCadastro->setStoredText(QStringLiteral("31/02/2024"));
  sai(w.DataCadastro);
  EXPECT_EQ(dlg.texts(), QStringList{QStringLiteral("Data Inválida")});
  EXPECT_TRUE(w.DataCadastro->hasFocus());
  w.DataCadastro->setStoredText(QStringLiteral("29/02/2024"));
  sai(w.DataCadastro);
  EXPECT_TRUE(w.Cgc->hasFocus());
  w.GravaClick();
  db::Query q(inst.dm().main(), QStringLiteral("select * from CLIENTE"));
  q.exec();
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.toDate(QStringLiteral("DATACADASTRO")), QDate(2024, 2, 29));
  // Nome was never filled, and an empty text is stored as two dots.
  EXPECT_EQ(q.toText(QStringLiteral("NOME")), QStringLiteral(".."));
  EXPECT_EQ(q.toText(QStringLiteral("CGC")), core::kCnpjVazio);  // untouched mask, with its literals
  // The default of -1 would come back for a null column, so 0 proves that a zero was stored for
  // the empty region.
  EXPECT_EQ(q.toInt(QStringLiteral("CODIGOREGIAO"), -1), 0);
}

TEST_F(RegistryFields, ACodeOfAnotherRegistryMustExist) {
  Clientes w;
  novo(w);
  auto* reg = w.regiao->edit();
  reg->setFocus();
  // The field drops the letter as it is typed, leaving 9, a well-formed code that REGIAO lacks.
  QTest::keyClicks(reg, QStringLiteral("x9"));
  EXPECT_EQ(reg->text(), QStringLiteral("9"));
  sai(reg);
  EXPECT_EQ(dlg.texts(), QStringList{QStringLiteral("Registro Inexiste!")});
  EXPECT_TRUE(reg->hasFocus());
  reg->clear();
  sai(reg);  // empty means none
  EXPECT_EQ(reg->text(), QStringLiteral("0"));
  EXPECT_TRUE(w.Grava->hasFocus());

  reg->setFocus();
  // Set before F2 is pressed, this stands in for the user in the lookup window: it moves the grid
  // to code 3 and closes. The field is expected to take the row the grid stood on, even though the
  // result returned is 0.
  dlg.onModal = [](QDialog* d) {
    d->show();
    d->findChild<ui::DataGrid*>(QStringLiteral("DBGridReg"))->locate(QStringLiteral("CODIGO"), 3);
    d->close();
    return 0;
  };
  tecla(reg, Qt::Key_F2);
  EXPECT_EQ(reg->text(), QStringLiteral("3"));
  EXPECT_EQ(w.regiao->nameLabel()->text(), QStringLiteral("SUL"));
  EXPECT_EQ(w.regiao->code(), 3);
}

TEST_F(RegistryFields, MoneyShowsItsDisplayFormAndKeepsItsValue) {
  Grupos w;
  novo(w);
  w.Descricao->setText(QStringLiteral("LOJAS"));
  w.ValMinPed->setFocus();
  // The letter is ignored, and leaving the field completes 1.234,5 to two decimals.
  QTest::keyClicks(w.ValMinPed, QStringLiteral("1.234,5a"));
  sai(w.ValMinPed);
  EXPECT_EQ(w.ValMinPed->text(), QStringLiteral("1.234,50"));
  w.GravaClick();
  EXPECT_DOUBLE_EQ(db::scalar(inst.dm().main(), QStringLiteral("select VALMINPED from GRUCLI"))->toDouble(), 1234.5);
  // Typing code 1 and leaving the field loads the saved group again, so the last check covers the
  // display of a value read from the database, not just the text left from typing.
  w.Codigo->setFocus();
  digita(w.Codigo, QStringLiteral("1"));
  sai(w.Codigo);
  EXPECT_EQ(w.ValMinPed->text(), QStringLiteral("1.234,50"));
}
