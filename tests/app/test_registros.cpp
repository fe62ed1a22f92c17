// Every registry window built on the registry pattern keeps what is typed
// while the focus only passes through its code field: a new record's first
// field typed, Esc back to the code and Enter on, or the code field
// focused and left (as a page change does). Only the code emptied asks for
// a new record and empties the fields.
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

#include "../patterns/Helpers.h"
#include "app/RegistryForm.h"
#include "app/WindowRegistry.h"
#include "support/TestEnv.h"

namespace {

QString texto(QWidget* w) {
  if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
  if (auto* m = qobject_cast<QPlainTextEdit*>(w)) return m->toPlainText();
  return {};
}

}  // namespace

TEST(Registros, OQueFoiDigitadoFicaQuandoOFocoSoPassaPeloCodigo) {
  testsupport::TestInstallation inst;
  inst.dm();
  testsupport::ScriptedDialogs dlg;
  auto& reg = app::WindowRegistry::instance();
  QStringList vistas;
  for (int n : reg.numbers()) {
    QDialog* d = reg.showModeless(n);
    auto* r = qobject_cast<app::RegistryForm*>(d);
    if (!r) {
      if (d) d->close();
      patterns::processa();
      continue;
    }
    vistas << QString::number(n);
    patterns::abre(r);
    patterns::processa();
    r->Codigo->setFocus(Qt::OtherFocusReason);
    patterns::tecla(r->Codigo, Qt::Key_Return);
    patterns::processa();
    QWidget* primeiro = QApplication::focusWidget();
    ASSERT_EQ(r->Codigo->text(), QStringLiteral("INC")) << n;
    ASSERT_TRUE(qobject_cast<QLineEdit*>(primeiro) || qobject_cast<QPlainTextEdit*>(primeiro)) << n;
    patterns::digita(primeiro, QStringLiteral("7"));
    const QString digitado = texto(primeiro);
    ASSERT_FALSE(digitado.isEmpty()) << n;
    // Esc back to the code, Enter on
    QTest::keyClick(primeiro, Qt::Key_Escape);
    patterns::processa();
    ASSERT_EQ(QApplication::focusWidget(), r->Codigo) << n;
    patterns::tecla(r->Codigo, Qt::Key_Return);
    patterns::processa();
    EXPECT_EQ(texto(primeiro), digitado) << n;
    // the focus moved through the code by the program (a page change)
    r->Codigo->setFocus(Qt::OtherFocusReason);
    primeiro->setFocus(Qt::OtherFocusReason);
    patterns::processa();
    EXPECT_EQ(texto(primeiro), digitado) << n;
    EXPECT_EQ(r->Codigo->text(), QStringLiteral("INC")) << n;
    // Esc back to the code, emptied: a new record, the fields emptied
    primeiro->setFocus(Qt::OtherFocusReason);
    patterns::processa();
    QTest::keyClick(primeiro, Qt::Key_Escape);
    patterns::processa();
    ASSERT_EQ(QApplication::focusWidget(), r->Codigo) << n;
    QTest::keyClick(r->Codigo, Qt::Key_Backspace);
    patterns::tecla(r->Codigo, Qt::Key_Return);
    patterns::processa();
    EXPECT_NE(texto(primeiro), digitado) << n;  // empty, or the window's default
    r->close();
    patterns::processa();
    dlg.clear();
  }
  EXPECT_GE(vistas.size(), 14) << vistas.join(QLatin1Char(' ')).toStdString();
}
