// Esc in the windows users met closing only by the window manager's
// button: from any field the window walks back (where its fields give Esc
// a way back) and Esc in its first field closes it. And the message window
// over them: centred, and an Esc meant for a message that has just closed
// by itself never closes the window beneath.
#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QTest>
#include <gtest/gtest.h>

#include "../patterns/Helpers.h"
#include "app/WindowRegistry.h"
#include "platform/ui/MessageWindow.h"
#include "platform/ui/Style.h"
#include "tools/vendedores/RepIteDet159.h"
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

// Each window opens where one Esc closes it (its first field, or a lookup's
// list with nothing searched): from there the rule of the fields leaves
// nothing to walk back.
TEST(TeclaEsc, AJanelaAbreOndeUmEscAFecha) {
  testsupport::TestInstallation inst;
  inst.dm();
  testsupport::ScriptedDialogs dlg;
  auto& reg = app::WindowRegistry::instance();
  for (int n : {3, 6, 33, 69, 87, 95, 101, 50, 51, 151, 169, 178, 179, 162, 120, 139, 42, 43}) {
    QPointer<QDialog> d = reg.showModeless(n);
    ASSERT_NE(d, nullptr) << n;
    patterns::abre(d);
    patterns::processa();
    QWidget* f = QApplication::focusWidget();
    ASSERT_NE(f, nullptr) << n;
    const std::string onde = f->objectName().toStdString();
    QTest::keyClick(f, Qt::Key_Escape);
    patterns::processa();
    EXPECT_TRUE(!d || !d->isVisible()) << n << " opened in " << onde;
    if (d) d->close();
    patterns::processa();
    dlg.clear();
  }
}

// The analyses' dates walk back field by field as each window's Enter goes
// forward, and the first field's Esc closes: 120's to the product, whose
// Esc closes (its search button and list go back there too); 096's three
// periods and product to the first start date; 123's state and end date to
// the start.
TEST(TeclaEsc, AsDatasDasAnalisesVoltamAoPrimeiroCampo) {
  testsupport::TestInstallation inst;
  inst.dm();
  testsupport::ScriptedDialogs dlg;
  const struct {
    int janela;
    const char* volta;  // the fields Esc goes through, the last one closing
  } casos[] = {
      {120, "DatFin DatIni COD_DA_FABRICA"},
      {120, "Pes COD_DA_FABRICA"},
      {120, "DBGrid1 COD_DA_FABRICA"},
      {96, "CodProFil DatPedFinC DatPedIniC DatPedFinB DatPedIniB DatPedFinA DatPedIniA"},
      {96, "DatPedIniB DatPedFinA DatPedIniA"},
      {123, "Uf DatFin DatIni"},
  };
  for (const auto& c : casos) {
    QPointer<QDialog> d = app::WindowRegistry::instance().showModeless(c.janela);
    patterns::abre(d);
    d->findChild<QWidget*>(QString::fromLatin1(c.volta).section(u' ', 0, 0))->setFocus(Qt::OtherFocusReason);
    patterns::processa();
    EXPECT_EQ(escAteFechar(d).join(u' ').toStdString(), c.volta) << c.janela;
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

// 159's run without a region or a state ends with a message that closes by
// itself; an Esc pressed a moment later, meant for the message, leaves 159
// open; a later Esc is the window's again and closes it from its field.
TEST(TeclaEsc, UmEscLogoDepoisDaMensagemQueFechouSozinhaNaoFechaAJanela) {
  testsupport::TestInstallation inst;
  inst.dm();
  QPointer<QDialog> d = app::WindowRegistry::instance().showModeless(159);
  ASSERT_NE(d, nullptr);
  patterns::abre(d);
  auto* processa = d->findChild<QPushButton*>(QStringLiteral("Executa2"));
  ASSERT_NE(processa, nullptr);
  QString mensagem;
  QTimer::singleShot(200, [&] {
    if (auto* m = qobject_cast<ui::MessageWindowBase*>(QApplication::activeModalWidget()))
      mensagem = m->corpo()->toPlainText();
  });
  processa->click();  // the real message, closed by its own timer
  EXPECT_EQ(mensagem, QStringLiteral("INFORME A REGIÃO E OU A U.F. DOS CLIENTES - NADA FOI MUDADO"));
  QWidget* campo = d->focusWidget();
  ASSERT_NE(campo, nullptr);
  QTest::keyClick(campo, Qt::Key_Escape);
  patterns::processa();
  ASSERT_TRUE(d && d->isVisible());
  QTest::qWait(1100);
  QTest::keyClick(campo, Qt::Key_Escape);
  patterns::processa();
  EXPECT_TRUE(!d || !d->isVisible());
}

// 066 says "VAMOS CONFIGURAR O EMAIL" as it opens: the message lies over
// the window that says it, and where a window manager first puts it in a
// corner it goes back over it.
TEST(Mensagem, AMensagemFicaSobreAJanelaQueAMostra) {
  testsupport::TestInstallation inst;
  inst.dm();
  QPoint meio, noInicio, depoisDoCanto;
  QTimer::singleShot(200, [&] {
    auto* m = qobject_cast<ui::MessageWindowBase*>(QApplication::activeModalWidget());
    if (!m) return;
    for (QWidget* t : QApplication::topLevelWidgets())
      if (t->objectName() == QLatin1String("RepForDet066") && t->isVisible()) meio = t->frameGeometry().center();
    noInicio = m->geometry().center();
    m->move(0, 0);
    QTest::qWait(50);
    depoisDoCanto = m->geometry().center();
    QTest::keyClick(m->corpo(), Qt::Key_Return);
  });
  QPointer<QDialog> d = app::WindowRegistry::instance().showModeless(66);
  ASSERT_NE(d, nullptr);
  ASSERT_FALSE(meio.isNull());
  EXPECT_LE((noInicio - meio).manhattanLength(), 2) << noInicio.x() << "," << noInicio.y();
  EXPECT_LE((depoisDoCanto - meio).manhattanLength(), 2) << depoisDoCanto.x() << "," << depoisDoCanto.y();
  if (d) d->close();
  patterns::processa();
}

// The windows that took two, three and four Esc to close from the field
// they open in (their list, the salesperson) and the company-registry
// lookup: one Esc there closes them.
TEST(TeclaEsc, UmEscNoCampoEmQueAJanelaAbreAFecha) {
  testsupport::TestInstallation inst;
  inst.dm();
  testsupport::ScriptedDialogs dlg;
  // an order of today: the lists open on it
  testsupport::insereLinha(inst.dm(), QStringLiteral("CAPPED"),
                           {{"PEDIDO", 1}, {"CODIGOCLIENTE", 1}, {"CODIGOFORNECEDOR", 10},
                            {"DATAPEDIDO", QDate::currentDate()}, {"VALORPEDIDO", 100.0}});
  auto& reg = app::WindowRegistry::instance();
  for (int n : {95, 46, 82, 901}) {
    QDialog* d = reg.showModeless(n);
    ASSERT_NE(d, nullptr) << n;
    patterns::abre(d);
    // the lists that run on opening have run, their focus given
    for (int i = 0; i < 25; ++i) {
      QTest::qWait(20);
      patterns::processa();
    }
    const QStringList caminho = escAteFechar(d);
    EXPECT_EQ(caminho.size(), 1) << n << " " << caminho.join(QStringLiteral(" > ")).toStdString();
  }
}
