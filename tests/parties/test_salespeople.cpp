// The salesperson registry 012 and the salesperson lookup 009.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <gtest/gtest.h>

#include "app/LookupForm.h"
#include "patterns/Helpers.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Fields.h"
#include "registry/parties/RepIteDet009.h"
#include "registry/parties/RepIteDet012.h"
#include "support/TestEnv.h"

using namespace patterns;

namespace {

// Drives the salesperson window and the salesperson lookup against the database of a test
// installation. Rows are seeded with vendedor or plain SQL, janela opens the window, codigo enters
// a code in it, and campo, senha and conta read the outcome back from the tables rather than from
// the screen. The password is kept apart from the salesperson, in VENSEN, which is why it has a
// reader of its own. Messages and questions go through dlg, which records their texts and gives
// the answers a test has queued.
class Salespeople : public ::testing::Test {
 protected:
  // The returned reference is dropped; the call is there so that the data module is in place
  // before a window is built.
  void SetUp() override { inst.dm(); }
  db::Connection& trans() { return inst.dm().trans(); }
  void vendedor(int cod, const char* nome, int ativado, const char* cnpj = "..") {
    // The commission is the same 2.5 in each seeded row. The default number ".." is the text the
    // window itself stores for a field left unfilled, as the first test shows for TELEFONE.
    db::Query q(trans(), QStringLiteral("insert into VENDEDOR (CODIGO, NOME, ATIVADO, CNPJ, COMISSAO) "
                                        "values (:C, :N, :A, :J, 2.5)"));
    q.bind(QStringLiteral("C"), cod)
        .bind(QStringLiteral("N"), QString::fromUtf8(nome))
        .bind(QStringLiteral("A"), ativado)
        .bind(QStringLiteral("J"), QString::fromUtf8(cnpj))
        .exec();
  }
  QVariant campo(int cod, const char* coluna) {
    // The column name is put into the SQL text because a column cannot be a bound parameter. A
    // missing row gives an invalid QVariant, which is how the deletion test sees that the row is
    // gone.
    return db::scalar(trans(), QStringLiteral("select %1 from VENDEDOR where CODIGO = %2")
                                   .arg(QString::fromLatin1(coluna))
                                   .arg(cod))
        .value_or(QVariant());
  }
  QString senha(int cod) {
    return db::scalar(trans(), QStringLiteral("select SENHA from VENSEN where CODVEN = %1").arg(cod))
        .value_or(QVariant())
        .toString();
  }
  // A count returns a row even for an empty table, so the result is used without a check.
  int conta() { return db::scalar(trans(), QStringLiteral("select count(*) from VENDEDOR"))->toInt(); }
  TRepForDet012& janela() {
    w = std::make_unique<TRepForDet012>();
    // The fixture's unique_ptr owns the window. If closing also deleted it, it would be destroyed
    // twice.
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    abre(w.get());
    return *w;
  }
  void codigo(const QString& text) {
    w->Codigo->setFocus();
    // A code or INC may still stand in the field from an earlier call, and typing would add to it.
    w->Codigo->clear();
    digita(w->Codigo, text);
    // Enter leaves the field, and leaving it loads the record or, with an empty field, starts a
    // new one. The events are then run because a refused code gets its focus back through posted
    // work.
    tecla(w->Codigo, Qt::Key_Return);
    processa();
  }
  QStringList nomes(app::LookupForm& l) {
    // Reads the result to its end first, so that rowCount covers all rows and not just those read
    // so far.
    l.grid()->rows()->fetchAll();
    QStringList out;
    for (int r = 0; r < l.grid()->rows()->rowCount(); ++r)
      out << l.grid()->rows()->value(r, QStringLiteral("NOME")).toString();
    return out;
  }
  testsupport::TestInstallation inst;
  testsupport::ScriptedDialogs dlg;
  // Declared last and so destroyed first: the window goes before the dialogs and the installation
  // it works on.
  std::unique_ptr<TRepForDet012> w;
};

}  // namespace

TEST_F(Salespeople, TheFirstSalespersonGetsCodeOneWithHisPassword) {
  auto& v = janela();
  codigo(QString());
  EXPECT_EQ(v.Codigo->text(), QStringLiteral("INC"));
  v.Nome->setText(QStringLiteral("JOAO"));
  v.Comissao->setFocus();
  // Typed with a decimal comma. Leaving the field rewrites it with two decimals, so "3,5" shows as
  // "3,50" and is stored as the number 3.5.
  digita(v.Comissao, QStringLiteral("3,5"));
  tecla(v.Comissao, Qt::Key_Return);
  processa();
  EXPECT_EQ(v.Comissao->text(), QStringLiteral("3,50"));
  v.Cnpj->setStoredText(QStringLiteral("11.222.333/0001-81"));
  v.Senha->setText(QStringLiteral("ven1"));
  // Despite the field's name, a checked box stores ATIVADO = 1, and 1 is the value the lookup
  // treats as deactivated.
  v.AtivadoC->setChecked(true);
  v.GravaClick();
  ASSERT_EQ(conta(), 1) << dlg.texts().join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(campo(1, "NOME").toString(), QStringLiteral("JOAO"));
  EXPECT_DOUBLE_EQ(campo(1, "COMISSAO").toDouble(), 3.5);
  EXPECT_EQ(campo(1, "CNPJ").toString(), QStringLiteral("11.222.333/0001-81"));
  EXPECT_EQ(campo(1, "ATIVADO").toInt(), 1);
  // VENDEDOR has a SENHA column too, but it stays empty; the typed password goes to VENSEN.
  EXPECT_EQ(campo(1, "SENHA").toString(), QString());
  EXPECT_EQ(campo(1, "TELEFONE").toString(), QStringLiteral(".."));
  EXPECT_EQ(senha(1), QStringLiteral("ven1"));
  // right after the save the window is empty and "Exclue registro" deletes nothing
  EXPECT_TRUE(v.Codigo->text().isEmpty());
  v.SpeedButton12Click();
  EXPECT_EQ(conta(), 1);
}

TEST_F(Salespeople, ThePasswordChangesOnlyWithTheOldOne) {
  vendedor(1, "JOAO", 0);
  // The values are code, name and password, in the order of the table's columns.
  db::execute(trans(), QStringLiteral("insert into VENSEN values (1, 'JOAO', 'abc')"));
  auto& v = janela();
  codigo(QStringLiteral("1"));
  EXPECT_TRUE(v.Senha->text().isEmpty());
  v.Senha->setText(QStringLiteral("xyz"));
  // SenhaConfirma takes the old password here, not a repetition of the new one. "ab" is only the
  // start of the stored "abc" and must be refused.
  v.SenhaConfirma->setText(QStringLiteral("ab"));
  v.SenhaConfirma->setFocus();
  tecla(v.SenhaConfirma, Qt::Key_Return);
  processa();
  EXPECT_EQ(dlg.texts().last(), QStringLiteral("A senha anterior nao bate - a senha nao será alterada"));
  v.Nome->setText(QStringLiteral("JOAO SILVA"));
  v.GravaClick();
  EXPECT_EQ(campo(1, "NOME").toString(), QStringLiteral("JOAO SILVA"));  // the salesperson is saved
  // A wrong old password leaves the whole VENSEN row alone, its name included. VENDEDOR therefore
  // says JOAO SILVA while VENSEN still says JOAO.
  EXPECT_EQ(senha(1), QStringLiteral("abc"));
  EXPECT_EQ(db::scalar(trans(), QStringLiteral("select NOME from VENSEN where CODVEN = 1"))->toString(),
            QStringLiteral("JOAO"));
  // the right old password and no new one: kept, the name refreshed
  codigo(QStringLiteral("1"));
  v.SenhaConfirma->setText(QStringLiteral("abc"));
  v.GravaClick();
  EXPECT_EQ(senha(1), QStringLiteral("abc"));
  EXPECT_EQ(db::scalar(trans(), QStringLiteral("select NOME from VENSEN where CODVEN = 1"))->toString(),
            QStringLiteral("JOAO SILVA"));
  // The record has to be loaded again because a save empties the window.
  codigo(QStringLiteral("1"));
  v.Senha->setText(QStringLiteral("xyz"));
  v.SenhaConfirma->setText(QStringLiteral("abc"));
  v.GravaClick();
  EXPECT_EQ(senha(1), QStringLiteral("xyz"));
}

TEST_F(Salespeople, TheNumberFieldTakesItsMaskFromTheStoredNumber) {
  vendedor(1, "EMPRESA", 0, "11.222.333/0001-81");
  vendedor(2, "PESSOA", 0, "111.444.777-35");
  auto& v = janela();
  // Loading the person first and the company second makes the mask change from eleven digits to
  // fourteen in a window already in use.
  codigo(QStringLiteral("2"));
  EXPECT_EQ(v.Cnpj->mask(), QStringLiteral("999.999.999-99"));
  EXPECT_EQ(v.LabelCnpj->text(), QStringLiteral("CNPF F2 muda formato"));
  EXPECT_EQ(v.Cnpj->storedText(), QStringLiteral("111.444.777-35"));
  codigo(QStringLiteral("1"));
  EXPECT_EQ(v.Cnpj->mask(), QStringLiteral("99.999.999/9999-99"));
  EXPECT_EQ(v.LabelCnpj->text(), QStringLiteral("CNPJ F2 muda formato"));
  // F2 switches only an empty field
  tecla(v.Cnpj, Qt::Key_F2);
  EXPECT_EQ(v.Cnpj->mask(), QStringLiteral("99.999.999/9999-99"));
  // Emptying the field keeps its mask, so the change seen next comes from F2 alone.
  v.Cnpj->setStoredText(QString());
  tecla(v.Cnpj, Qt::Key_F2);
  EXPECT_EQ(v.Cnpj->mask(), QStringLiteral("999.999.999-99"));
}

TEST_F(Salespeople, BadInputIsRefusedAndNothingIsWritten) {
  vendedor(1, "JOAO", 0);
  auto& v = janela();
  codigo(QStringLiteral("9"));
  EXPECT_EQ(dlg.texts().last(), QStringLiteral("Código Inexiste"));
  EXPECT_TRUE(v.Codigo->hasFocus());
  // leaving the field says it once; the second exit is let through
  codigo(QString());
  // The valid number used in the other tests ends in 81, so only the last check digit is wrong
  // here.
  v.Cnpj->setStoredText(QStringLiteral("11.222.333/0001-80"));
  // Cleared so that the comparison below also proves the message came once and not twice.
  dlg.clear();
  v.Cnpj->setFocus();
  tecla(v.Cnpj, Qt::Key_Return);
  processa();
  EXPECT_EQ(dlg.texts(), QStringList{QStringLiteral("Cnpj/Cpf inválido")});
  EXPECT_TRUE(v.Cnpj->hasFocus());
  tecla(v.Cnpj, Qt::Key_Return);
  processa();
  EXPECT_FALSE(v.Cnpj->hasFocus());
  struct Case {
    const char* mask;
    const char* numero;
  } ruins[] = {{"99.999.999/9999-99", "11.222.333/0001-80"},
               {"999.999.999-99", "111.444.777-36"},
               {"999.999.999-99", "000.000.000-00"},  // the zero CPF is not a person here
               {"999.999.999-99", "222.222.222-22"}};
  // The last number has correct check digits and is still refused. For nine digits 2 the first sum
  // is 2 * 54 = 108, and 1080 mod 11 = 2; the second is 2 * 65 = 130, and 1300 mod 11 = 2.
  // Arithmetic alone would accept it, so equal digits need a rule of their own.
  for (const auto& c : ruins) {
    dlg.clear();
    codigo(QString());
    v.Nome->setText(QStringLiteral("MARIA"));
    v.Cnpj->setEditMask(QString::fromLatin1(c.mask));
    v.Cnpj->setStoredText(QString::fromLatin1(c.numero));
    v.GravaClick();
    // value(0) gives an empty text when there was no message, so a missing refusal fails the check
    // instead of reading past the list.
    EXPECT_EQ(dlg.texts().value(0), QStringLiteral("Cnpj/Cpf inválido")) << c.numero;
    EXPECT_EQ(conta(), 1) << c.numero;
  }
  // a blank number is stored
  v.Cnpj->setStoredText(QString());
  v.GravaClick();
  EXPECT_EQ(conta(), 2);
}

TEST_F(Salespeople, ExclueDeletesTheSalespersonOnScreenAndKeepsHisPasswordRow) {
  vendedor(1, "JOAO", 0);
  vendedor(2, "ANA", 0);
  db::execute(trans(), QStringLiteral("insert into VENSEN values (2, 'ANA', 'p')"));
  auto& v = janela();
  codigo(QStringLiteral("2"));
  // asked first: No keeps him on screen and stored
  dlg.queue(int(ui::Answer::No));
  v.SpeedButton12Click();
  EXPECT_EQ(dlg.texts().last(), QStringLiteral("Elimina o vendedor 2 - ANA?"));
  EXPECT_EQ(conta(), 2);
  EXPECT_EQ(v.Cod, 2);
  // No answer is queued this time, so the dialogs' default applies, and it lets the deletion go
  // on.
  v.SpeedButton12Click();
  EXPECT_EQ(dlg.texts().last(), QStringLiteral("Registro Excluído"));
  EXPECT_EQ(conta(), 1);
  EXPECT_FALSE(campo(2, "NOME").isValid());
  // VENSEN is not cleaned up with the salesperson: the row of code 2 outlives him.
  EXPECT_EQ(senha(2), QStringLiteral("p"));
}

TEST_F(Salespeople, ExclueKeepsASalespersonCustomersHaveOnScreen) {
  vendedor(1, "JOAO", 0);
  // Customers are reached through the main connection and salespeople through the other, so the
  // check has to look across both.
  db::execute(inst.dm().main(), QStringLiteral("insert into CLIENTE (CODIGO, CODVEN) values (7, 1)"));
  auto& v = janela();
  codigo(QStringLiteral("1"));
  dlg.clear();
  v.SpeedButton12Click();
  // refused before it is asked
  EXPECT_EQ(dlg.texts(), QStringList{QStringLiteral("Vendedor usado por 1 cliente")});
  EXPECT_EQ(conta(), 1);
  EXPECT_EQ(v.Cod, 1);
  EXPECT_EQ(v.Nome->text(), QStringLiteral("JOAO"));
}

TEST_F(Salespeople, TheLookupLeavesDeactivatedSalespeopleOutUnlessAllAreAsked) {
  vendedor(1, "ZECA", 0);
  vendedor(2, "ANTONIO", 1);  // deactivated
  vendedor(3, "BRUNA", 0);
  db::execute(trans(), QStringLiteral("insert into VENDEDOR (CODIGO, NOME) values (4, 'CARLA')"));  // never set
  {
    // The block ends the first lookup before the second one is opened.
    TRepForDet009 l;
    abre(&l);
    // CARLA's ATIVADO is null and she counts as active. A bare "ATIVADO <> 1" in SQL would lose
    // her, because a comparison with null is not true.
    EXPECT_EQ(nomes(l), (QStringList{QStringLiteral("BRUNA"), QStringLiteral("CARLA"), QStringLiteral("ZECA")}));
    digita(l.grid(), QStringLiteral("anto"));
    EXPECT_TRUE(nomes(l).isEmpty());  // not found by typing either
    // One Backspace for each letter of "anto" brings the whole list back.
    for (int i = 0; i < 4; ++i) tecla(l.grid(), Qt::Key_Backspace);
    EXPECT_EQ(nomes(l).size(), 3);
    // A typed text is found anywhere in the name: neither BRUNA nor CARLA starts with R. The names
    // are sorted before comparing, so the order of the matches is left open.
    digita(l.grid(), QStringLiteral("r"));
    QStringList achados = nomes(l);
    achados.sort();
    EXPECT_EQ(achados, (QStringList{QStringLiteral("BRUNA"), QStringLiteral("CARLA")}));
  }
  TRepForDet009 todos;
  // With 1 the deactivated are listed as well: four names instead of three.
  todos.Ativado = 1;
  abre(&todos);
  EXPECT_EQ(nomes(todos).size(), 4);
  EXPECT_EQ(nomes(todos).first(), QStringLiteral("ANTONIO"));
  digita(todos.grid(), QStringLiteral("anto"));
  EXPECT_EQ(nomes(todos), QStringList{QStringLiteral("ANTONIO")});
}

TEST_F(Salespeople, ConsultaOffersDeactivatedSalespeopleToo) {
  vendedor(1, "ZECA", 0);
  vendedor(2, "ANTONIO", 1);
  auto& v = janela();
  // Starts at a value the property would not have, so a lookup that never opens fails the test.
  int ativado = -1;
  // Plays the user who closes the lookup without moving in it. The property is read here because
  // the dialog is at hand only during the call.
  dlg.onModal = [&](QDialog* d) {
    ativado = d->property("Ativado").toInt();
    d->show();
    d->close();
    return 0;
  };
  v.ConsultaClick();
  EXPECT_EQ(ativado, 1);
  EXPECT_EQ(v.Nome->text(), QStringLiteral("ANTONIO"));  // first by name, deactivated or not
  EXPECT_TRUE(v.AtivadoC->isChecked());
}
