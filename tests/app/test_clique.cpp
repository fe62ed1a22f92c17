// A click into a field and what is typed after it: every kind of the shared
// fields, clicked at its middle as a user aims at it, stores what was typed
// when it showed a placeholder, a proposal, a zero or a mask's blanks, and
// keeps a text of the record's own for the user to edit where they clicked.
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>

#include "../patterns/Helpers.h"
#include "app/Form.h"
#include "app/FormBuilder.h"
#include "platform/core/CpfCnpj.h"
#include "platform/ui/Fields.h"
#include "support/TestEnv.h"

namespace {

// A window of two fields: the one the focus starts in and the one clicked.
struct Janela {
  app::Form form{999, QStringLiteral("Campos")};
  QLineEdit* antes = nullptr;
  QWidget* campo = nullptr;
  app::FormBuilder b{&form, app::FormBuilder::area(form.body())};
  Janela() {
    form.setAttribute(Qt::WA_DeleteOnClose, false);
    form.body()->setLayout(new QVBoxLayout);
    form.body()->layout()->addWidget(b.container());
    antes = b.text("Antes", QStringLiteral("Antes"), nullptr, 30);
  }
  void abre() {
    b.finish();
    form.encadeia(b.chain());
    form.finishCreation();
    patterns::abre(&form);
    antes->setFocus(Qt::OtherFocusReason);
    patterns::processa();
  }
};

QLineEdit* editDe(QWidget* w) {
  if (auto* c = qobject_cast<QComboBox*>(w)) return c->lineEdit();
  return qobject_cast<QLineEdit*>(w);
}

struct Caso {
  const char* nome;
  // makes the field clicked and puts its value
  std::function<QWidget*(Janela&)> faz;
  QString digitado;
  QString esperado;  // the field's text once left by Enter
};

QVector<Caso> casos() {
  using J = Janela;
  return {
      {"texto com '..'",
       [](J& j) {
         auto* e = j.b.text("Email", QStringLiteral("Email"), nullptr, 50, ui::TextCase::Lower);
         e->setText(QStringLiteral(".."));
         return e;
       },
       QStringLiteral("sol@rep.test"), QStringLiteral("sol@rep.test")},
      {"texto que a entrada propõe",
       [](J& j) {
         auto* e = j.b.text("Comprador", QStringLiteral("Comprador"), nullptr, 30);
         j.form.setFocusInAction(e, [e] {
           if (e->text().isEmpty()) e->setText(QStringLiteral("ANA"));
         });
         return e;
       },
       QStringLiteral("ZE"), QStringLiteral("ZE")},
      {"texto que a entrada propôs num clique anterior",
       [](J& j) {
         auto* e = j.b.text("Comprador", QStringLiteral("Comprador"), nullptr, 30);
         j.form.setFocusInAction(e, [e] {
           if (e->text().isEmpty()) e->setText(QStringLiteral("ANA"));
         });
         // a click that brought the proposal, and the focus taken elsewhere
         QTimer::singleShot(0, e, [e, &j] {
           QTest::mouseClick(e, Qt::LeftButton, {}, e->rect().center());
           j.antes->setFocus(Qt::OtherFocusReason);
         });
         return e;
       },
       QStringLiteral("ZE"), QStringLiteral("ZE")},
      {"texto posto pelo campo deixado (um registro carregado)",
       [](J& j) {
         auto* e = j.b.text("Contato", QStringLiteral("Contato"), nullptr, 30);
         j.form.setExitCheck(j.antes, [e] {
           e->setText(QStringLiteral("MARIA"));
           return true;
         });
         return e;
       },
       QStringLiteral("PEDRO"), QStringLiteral("PEDRO")},
      {"texto que a entrada escolhe (o código de um registro)",
       [](J& j) {
         auto* e = j.b.digits("Codigo", QStringLiteral("Código"), 6);
         e->setText(QStringLiteral("32"));
         j.form.setFocusInAction(e, [e] { e->selectAll(); });
         return e;
       },
       QStringLiteral("7"), QStringLiteral("7")},
      {"texto do próprio registro: o cursor onde o clique caiu (depois do fim)",
       [](J& j) {
         auto* e = j.b.text("Nome", QStringLiteral("Nome"), nullptr, 30);
         e->setText(QStringLiteral("MARIA"));
         return e;
       },
       QStringLiteral(" JOSE"), QStringLiteral("MARIA JOSE")},
      {"data proposta",
       [](J& j) {
         auto* d = j.b.date("DataPedido", QStringLiteral("Data"));
         d->setDate(QDate(2026, 12, 28));
         return d;
       },
       QStringLiteral("15012027"), QStringLiteral("15/01/2027")},
      {"data que a entrada propõe",
       [](J& j) {
         auto* d = j.b.date("DatIni", QStringLiteral("Data inicial"));
         j.form.setFocusInAction(d, [d] {
           if (d->isBlank()) d->setDate(QDate(2026, 12, 28));
         });
         return d;
       },
       QStringLiteral("01122026"), QStringLiteral("01/12/2026")},
      {"data em branco",
       [](J& j) { return j.b.date("DatFin", QStringLiteral("Data final")); },
       QStringLiteral("31012027"), QStringLiteral("31/01/2027")},
      {"dinheiro zero",
       [](J& j) {
         auto* m = j.b.money("ValPed", QStringLiteral("Valor"));
         m->setValue(core::Money());
         return m;
       },
       QStringLiteral("10"), QStringLiteral("10,00")},
      {"dinheiro mostrado",
       [](J& j) {
         auto* m = j.b.money("Preco", QStringLiteral("Preço"));
         m->setValue(core::Money::fromRaw(12345000));
         return m;
       },
       QStringLiteral("99"), QStringLiteral("99,00")},
      {"número zero",
       [](J& j) {
         auto* e = ui::lineEdit(nullptr, "PerIpi");
         ui::limitaNumero(e, ui::limiteQuantidade(QStringLiteral("Ipi")));
         j.b.field(QStringLiteral("Ipi"), e);
         e->setText(QStringLiteral("0"));
         return e;
       },
       QStringLiteral("10"), QStringLiteral("10")},
      {"máscara em branco",
       [](J& j) { return j.b.masked("CGC", QStringLiteral("CNPJ"), core::kMascaraCnpj); },
       QStringLiteral("11444777000161"), QStringLiteral("11.444.777/0001-61")},
      {"máscara de zeros",
       [](J& j) {
         auto* m = j.b.masked("CGC", QStringLiteral("CNPJ"), core::kMascaraCnpj);
         m->setStoredText(QStringLiteral("00.000.000/0000-00"));
         return m;
       },
       QStringLiteral("11444777000161"), QStringLiteral("11.444.777/0001-61")},
      {"máscara começada: do primeiro branco",
       [](J& j) {
         auto* m = j.b.masked("Cep", QStringLiteral("CEP"), core::kMascaraCep);
         m->setStoredText(QStringLiteral("013  -   "));
         return m;
       },
       QStringLiteral("10100"), QStringLiteral("01310-100")},
      {"lista editável com '..'",
       [](J& j) {
         auto* c = j.b.combo("ConPag", QStringLiteral("Condição"), {}, true);
         c->setEditText(QStringLiteral(".."));
         return c;
       },
       QStringLiteral("30/60"), QStringLiteral("30/60")},
  };
}

}  // namespace

TEST(CliqueNoCampo, OQueSeDigitaDepoisDoCliqueNoMeioEOQueFica) {
  testsupport::TestInstallation inst(false);
  testsupport::ScriptedDialogs dlg;
  for (const Caso& c : casos()) {
    Janela j;
    j.campo = c.faz(j);
    j.abre();
    QLineEdit* e = editDe(j.campo);
    ASSERT_TRUE(e) << c.nome;
    QTest::mouseClick(e, Qt::LeftButton, {}, e->rect().center());
    patterns::processa();
    ASSERT_TRUE(j.campo->hasFocus()) << c.nome;
    patterns::digita(e, c.digitado);
    QTest::keyClick(e, Qt::Key_Return);
    patterns::processa();
    EXPECT_EQ(e->text().toStdString(), c.esperado.toStdString()) << c.nome;
  }
}

// A second click into a field that has the focus puts the cursor where it
// falls, as any click: what the first one chose can still be edited in
// place.
TEST(CliqueNoCampo, OSegundoCliquePoeOCursorOndeCai) {
  testsupport::TestInstallation inst(false);
  testsupport::ScriptedDialogs dlg;
  Janela j;
  auto* d = j.b.date("DataPedido", QStringLiteral("Data"));
  d->setDate(QDate(2026, 12, 28));
  j.abre();
  QTest::mouseClick(d, Qt::LeftButton, {}, d->rect().center());
  EXPECT_EQ(d->selectedText(), QStringLiteral("28/12/2026"));
  QTest::mouseClick(d, Qt::LeftButton, {}, QPoint(2, d->height() / 2));
  EXPECT_FALSE(d->hasSelectedText());
  EXPECT_EQ(d->cursorPosition(), 0);
}

// A field entered by Enter and then clicked into: the placeholder is typed
// over, a text of the record's own takes the cursor where the click fell
// (Enter had chosen it all; the click is the user's aim inside it).
TEST(CliqueNoCampo, UmCampoEntradoPelaTeclaEClicado) {
  testsupport::TestInstallation inst(false);
  testsupport::ScriptedDialogs dlg;
  for (const auto& [texto, digitado, esperado] :
       {std::tuple{".." , "SOL", "SOL"}, std::tuple{"MARIA", " JOSE", "MARIA JOSE"}}) {
    Janela j;
    auto* e = j.b.text("Contato", QStringLiteral("Contato"), nullptr, 30);
    e->setText(QString::fromLatin1(texto));
    j.abre();
    QTest::keyClick(j.antes, Qt::Key_Return);
    patterns::processa();
    ASSERT_TRUE(e->hasFocus());
    QTest::mouseClick(e, Qt::LeftButton, {}, e->rect().center());
    patterns::digita(e, QString::fromLatin1(digitado));
    EXPECT_EQ(e->text().toStdString(), esperado);
  }
}

// A window fitted to the screen again after it opened (a text shown that
// widened it past the screen, its body then scrolling) keeps the focus in
// the field it was in, and that field's exit does not run: a manufacturer
// field left so on opening said "Código inválido", or took "0" with the
// focus on the next field (038 and 030 opened by a click at 1024x768).
TEST(JanelaAjustada, OCampoComOFocoFicaComEle) {
  testsupport::TestInstallation inst(false);
  testsupport::ScriptedDialogs dlg;
  Janela j;
  j.b.text("Depois", QStringLiteral("Depois"), nullptr, 30);
  auto* nota = j.b.note("Nota", QString());
  int saidas = 0, entradas = 0;
  j.form.setExitCheck(j.antes, [&] {
    ++saidas;
    return true;
  });
  j.form.setFocusInAction(j.antes, [&] { ++entradas; });
  j.abre();
  ASSERT_TRUE(j.antes->hasFocus());
  entradas = 0;
  nota->setWordWrap(false);
  nota->setText(QString(400, QLatin1Char('X')));
  for (int i = 0; i < 5; ++i) {
    QTest::qWait(20);
    patterns::processa();
  }
  ASSERT_TRUE(j.form.findChild<QWidget*>(QStringLiteral("Rolagem")));
  EXPECT_TRUE(j.antes->hasFocus());
  EXPECT_EQ(saidas, 0);
  EXPECT_EQ(entradas, 0);
}
