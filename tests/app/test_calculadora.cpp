/*
 * Checks the calculator in two layers: the arithmetic of Calculadora, driven by strings of
 * one-letter keys, and the TfrmCalc window, driven by Qt key and mouse events. tecla turns one
 * letter into one call, and erros plays a whole string and gathers the failures. The tests then
 * compare the display (visor), the tape (fita) and the pending operand, which sits in a
 * Registrador passed in from outside. Where one is passed, it is declared first so that it
 * outlives its user.
 */
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "app/Calculadora.h"
#include "app/JanelaCalc.h"
#include "platform/ui/Style.h"
#include "support/TestEnv.h"

namespace {

// Keys as the window takes them: digits, "+-*/", ',' and '=' (the button),
// 'E' Enter, 'B' backspace, 'C' clear, 'S' +/-, 'R' root, 'I' 1/x, 'P' %.
app::Calculadora::Erro tecla(app::Calculadora& c, QChar k) {
  // The comma operator makes the call and then returns an empty error, so keys written this way
  // never add to the list that erros builds.
  if (k.isDigit()) return c.digito(k.digitValue()), std::nullopt;
  switch (k.unicode()) {
    case u'+': case u'-': case u'*': case u'/': return c.operador(k);
    case u',': return c.virgula(), std::nullopt;
    case u'=': return c.igual();
    case u'E': return c.enter();
    case u'B': return c.backspace(), std::nullopt;
    case u'C': return c.limpa(), std::nullopt;
    case u'S': return c.sinal();
    case u'R': return c.raiz();
    case u'I': return c.inverso();
    case u'P': return c.porcento();
  }
  // Marks the test failed but lets the rest of the sequence play.
  ADD_FAILURE() << "tecla " << k.toLatin1();
  return std::nullopt;
}

QStringList erros(app::Calculadora& c, const char* teclas) {
  QStringList out;
  // A failed key does not end the sequence: the later keys act on whatever state the failure left.
  for (QChar k : QString::fromLatin1(teclas))
    if (auto e = tecla(c, k)) out << *e;
  return out;
}

}  // namespace

TEST(Calculadora, KeySequences) {
  // Some expected values worked out: 0,125 % is 0,00125, halfway between 0,0012 and 0,0013, and
  // goes to the even 2; 0,135 % is 0,00135 and goes up to 0,0014. 99999999 squared is
  // 9999999800000001, sixteen digits, of which the display keeps fifteen significant ones:
  // 9,9999998E15.
  struct Case {
    const char* teclas;
    const char* visor;
  } cases[] = {
      {"2+3=", "5"},
      {"2+3*4=", "20"},       // the second operator completes 2 + 3 first
      {"2+3=7", "57"},        // after "=" a digit extends the result
      {"2+3E7", "57"},        // Enter too
      {"10-4=", "6"},         // first operand minus the display
      {"10/4=", "2,5"},
      {"1,5*2=", "3"},
      {"1,,5", "1,5"},        // one comma only
      {"12B", "1"},
      {"1BB", "0"},
      {"0007", "7"},
      {"9S", "-9"},
      {"9R", "3"},
      {"4I", "0,25"},
      {"50P", "0,5"},
      {"0,125P", "0,0012"},   // four decimals, ties to the even digit
      {"0,135P", "0,0014"},
      {"2+3C", "0"},
      {"1/3=", "0,333333333333333"},
      {"99999999*99999999=", "9,9999998E15"},
      {"0,0001*0,1=", "0,00001"},
      {"0,00001*0,1=", "1E-6"},
  };
  // A new Registrador for each case, since an operand left pending in it would reach the next
  // case.
  for (const auto& c : cases) {
    app::Calculadora::Registrador r;
    app::Calculadora calc(r);
    EXPECT_TRUE(erros(calc, c.teclas).isEmpty()) << c.teclas;
    EXPECT_EQ(calc.visor, QString::fromLatin1(c.visor)) << c.teclas;
  }
}

TEST(Calculadora, TheTapeRecordsOperandsOperatorsAndResults) {
  app::Calculadora::Registrador r;
  app::Calculadora calc(r);
  erros(calc, "2+3=");
  EXPECT_EQ(calc.fita, (QStringList{QStringLiteral("2"), QStringLiteral("+"), QStringLiteral("3"),
                                    QStringLiteral("________________"), QStringLiteral("5"), QStringLiteral("  "),
                                    QStringLiteral("  ")}));
  // "=" with nothing pending only writes the display down
  calc.limpaFita();
  // The C comes first because a digit after "=" extends the result: the 5 still shown would become
  // 54.
  erros(calc, "C4=");
  EXPECT_EQ(calc.fita, QStringList{QStringLiteral("4")});
  calc.limpaFita();
  erros(calc, "9S");  // one-operand functions leave the tape alone
  EXPECT_TRUE(calc.fita.isEmpty());
}

TEST(Calculadora, FailedComputationsChangeNothing) {
  // The display keeps the operand the failure met: 8/0= leaves the 0 and 4SR the -4. In 8/0+ it is
  // the plus that fails, as it first completes the pending division.
  struct Case {
    const char* teclas;
    const char* visor;
    int erros;
  } cases[] = {
      {"8/0=", "0", 1}, {"0I", "0", 1}, {"4SR", "-4", 1}, {"8/0+", "0", 1},
  };
  for (const auto& c : cases) {
    app::Calculadora::Registrador r;
    app::Calculadora calc(r);
    EXPECT_EQ(erros(calc, c.teclas).size(), c.erros) << c.teclas;
    EXPECT_EQ(calc.visor, QString::fromLatin1(c.visor)) << c.teclas;
  }
  app::Calculadora::Registrador r;
  app::Calculadora calc(r);
  erros(calc, "8/0");
  // Copied before "=", so the comparison below isolates the lines that the failing key adds.
  const QStringList fita = calc.fita;
  ASSERT_EQ(erros(calc, "=").size(), 1);
  // the operator and operand lines are written before the division fails
  EXPECT_EQ(calc.fita, (fita + QStringList{QStringLiteral("/"), QStringLiteral("0")}));
  EXPECT_EQ(r.Numero, 8);
  EXPECT_EQ(r.Operador, QStringLiteral("/"));
  EXPECT_FALSE(calc.PrimeiroOperando);
  // a display that is no number
  calc.visor = QStringLiteral("1.234,5");
  EXPECT_EQ(erros(calc, "+").size(), 1);
  EXPECT_EQ(r.Numero, 8);
}

TEST(Calculadora, TheDisplayHoldsThirtyCharactersAtMost) {
  app::Calculadora::Registrador r;
  app::Calculadora calc(r);
  // The last five of the 35 digits are dropped without a change to the display.
  for (int i = 0; i < 35; ++i) calc.digito(1);
  EXPECT_EQ(calc.visor, QString(30, QLatin1Char('1')));
}

TEST(Calculadora, TheOperandOutlivesTheWindow) {
  app::Calculadora::Registrador r;
  {
    app::Calculadora first(r);
    erros(first, "7+");
  }
  app::Calculadora second(r);
  // Only the 3 is typed here; the 7 and the plus come from r, so "=" gives 7 + 3 = 10.
  erros(second, "3");
  second.PrimeiroOperando = false;  // a new window starts afresh, the operand stays
  erros(second, "=");
  EXPECT_EQ(second.visor, QStringLiteral("10"));
}

TEST(CalculadoraJanela, KeysMemoriesAndTheClipboard) {
  testsupport::ScriptedDialogs dlg;
  app::Calculadora::Registrador r;
  TfrmCalc w(nullptr, r);
  // Given before show(), the 12 becomes the first display, so +8 and Return make 20. The 3 in the
  // first memory is there to be overwritten by M.
  w.setProperty("TextoTxtCalc", QStringLiteral("12"));
  w.setProperty("TextoMem1", QStringLiteral("3"));
  w.setProperty("TextoMostra", QStringLiteral("antes"));
  w.show();
  QTest::keyClicks(w.txtCalc, QStringLiteral("+8"));
  QTest::keyClick(w.txtCalc, Qt::Key_Return);
  EXPECT_EQ(w.txtCalc->text(), QStringLiteral("20"));
  QTest::keyClick(w.txtCalc, Qt::Key_M);  // M1
  EXPECT_EQ(w.Mem1->text(), QStringLiteral("20"));
  QTest::keyClicks(w.txtCalc, QStringLiteral("x%q"));  // ignored
  EXPECT_EQ(w.txtCalc->text(), QStringLiteral("20"));
  // Stores the 20 in the second memory; C then zeroes the display, and the click on Mem2 brings
  // the 20 back.
  w.findChild<QPushButton*>(QStringLiteral("M2"))->click();
  QTest::keyClick(w.txtCalc, Qt::Key_C);
  EXPECT_EQ(w.txtCalc->text(), QStringLiteral("0"));
  QTest::mouseClick(w.Mem2, Qt::LeftButton);
  EXPECT_EQ(w.txtCalc->text(), QStringLiteral("20"));
  w.findChild<QPushButton*>(QStringLiteral("btn_div"))->click();
  w.findChild<QPushButton*>(QStringLiteral("btn_0"))->click();
  w.findChild<QPushButton*>(QStringLiteral("btn_igual"))->click();
  // One record for the whole run also shows that the ignored keys raised no dialog.
  EXPECT_EQ(dlg.records().size(), 1);  // division by zero said
  // The tape is appended to the text handed in, one entry to a line; only its beginning is
  // compared.
  EXPECT_TRUE(w.property("TextoMostra").toString().startsWith(QStringLiteral("antes\n12\n+\n8\n")));
  QTest::keyClick(w.txtCalc, Qt::Key_Escape);
  EXPECT_FALSE(w.isVisible());
  // Closing copies the display, which is the 0 left by the failed 20/0.
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("0"));
  EXPECT_EQ(w.property("TextoMem1").toString(), QStringLiteral("20"));
}

TEST(ScreenCalculadora, TheCalculatorFitsTheScreen) {
  testsupport::ScriptedDialogs dlg;
  TfrmCalc w;
  w.show();
  QApplication::processEvents();
  EXPECT_TRUE(ui::availableScreen().contains(w.frameGeometry()));
  for (QWidget* c : w.findChildren<QWidget*>()) {
    if (!c->isVisible()) continue;
    EXPECT_TRUE(w.rect().contains(c->geometry())) << c->objectName().toStdString();
    const QSize min = c->minimumSizeHint();
    // Two pixels of shortfall are tolerated. A widget with no minimum hint reports -1 by -1 and
    // passes.
    EXPECT_FALSE(c->width() + 2 < min.width() || c->height() + 2 < min.height()) << c->objectName().toStdString();
  }
}
