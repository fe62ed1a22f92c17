// Esc in the windows users met closing only by the window manager's
// button: from any field the window walks back (where its fields give Esc
// a way back) and Esc in its first field closes it.
#include <QApplication>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

#include "../patterns/Helpers.h"
#include "app/WindowRegistry.h"
#include "support/TestEnv.h"

namespace {

// The named fields of a window that take the cursor, in its focus chain.
QStringList campos(QDialog* d) {
  QStringList out;
  for (QWidget* f = d->nextInFocusChain(); f && f != d; f = f->nextInFocusChain())
    if (f->isVisible() && f->isEnabled() && (f->focusPolicy() & Qt::TabFocus) && !f->objectName().isEmpty() &&
        !out.contains(f->objectName()))
      out << f->objectName();
  return out;
}

// Esc pressed where the cursor is until the window closes; the fields it
// went through, or empty when it never closed.
QStringList escAteFechar(QDialog* d) {
  QPointer<QDialog> janela = d;
  QStringList caminho;
  for (int i = 0; i < 12 && janela && janela->isVisible(); ++i) {
    QWidget* f = QApplication::focusWidget();
    if (!f) break;
    caminho << f->objectName();
    QTest::keyClick(f, Qt::Key_Escape);
    patterns::processa();
  }
  if (janela && janela->isVisible()) {
    janela->close();
    patterns::processa();
    return {};
  }
  return caminho;
}

}  // namespace

TEST(TeclaEsc, DeQualquerCampoAJanelaVoltaEFechaNoPrimeiro) {
  testsupport::TestInstallation inst;
  inst.dm();
  testsupport::ScriptedDialogs dlg;
  auto& reg = app::WindowRegistry::instance();
  for (int n : {3, 6, 33, 69, 87, 95, 101, 50, 51, 151, 169, 178, 179, 162}) {
    QDialog* d = reg.showModeless(n);
    ASSERT_NE(d, nullptr) << n;
    patterns::abre(d);
    patterns::processa();
    const QStringList nomes = campos(d);
    d->close();
    patterns::processa();
    EXPECT_GE(nomes.size(), 3) << n;
    for (const QString& nome : nomes) {
      d = reg.showModeless(n);
      patterns::abre(d);
      patterns::processa();
      d->findChild<QWidget*>(nome)->setFocus(Qt::OtherFocusReason);
      patterns::processa();
      EXPECT_FALSE(escAteFechar(d).isEmpty()) << n << " " << nome.toStdString();
      dlg.clear();
    }
  }
}

// Where the window's fields give Esc a way back (the order queries, the
// product lookup), the first Esc in the list takes the cursor back to a
// field instead of closing; the way ends in the first field, which closes.
TEST(TeclaEsc, AsConsultasVoltamPelosCamposAntesDeFechar) {
  testsupport::TestInstallation inst;
  inst.dm();
  testsupport::ScriptedDialogs dlg;
  auto& reg = app::WindowRegistry::instance();
  const struct {
    int janela;
    const char* lista;
    const char* volta;
  } casos[] = {
      {3, "DBGrid1", "DBGrid1 NumPed DatPedFin DatPedIni"},
      {6, "DBGrid1", "DBGrid1 NumPed DatPedFin DatPedIni"},
      {33, "DBGridPro", "DBGridPro CamPes"},
      // the bonus query has no number field: the way skips it
      {87, "DBGrid1", "DBGrid1 DatPedFin DatPedIni"},
  };
  for (const auto& c : casos) {
    QDialog* d = reg.showModeless(c.janela);
    patterns::abre(d);
    d->findChild<QWidget*>(QString::fromLatin1(c.lista))->setFocus(Qt::OtherFocusReason);
    patterns::processa();
    EXPECT_EQ(escAteFechar(d).join(QLatin1Char(' ')), QString::fromLatin1(c.volta)) << c.janela;
  }
}
