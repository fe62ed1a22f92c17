#include <QApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <gtest/gtest.h>

#include <functional>

#include "platform/ui/Dialogs.h"
#include "platform/ui/MessageModality.h"
#include "platform/ui/MessageWindow.h"

namespace test_message_modality {

// A window under the messages, clicked through its window as the window
// system delivers a user's click (a click sent to the widget itself would
// pass any modal window by).
struct JanelaDeBaixo {
  QWidget janela;
  QPushButton* botao;
  QListWidget* lista;
  int cliques = 0;
  QStringList duplos;

  JanelaDeBaixo() {
    janela.resize(400, 300);
    auto* v = new QVBoxLayout(&janela);
    botao = new QPushButton(QStringLiteral("AJUSTAR"), &janela);
    lista = new QListWidget(&janela);
    lista->addItems({QStringLiteral("um"), QStringLiteral("dois")});
    v->addWidget(botao);
    v->addWidget(lista);
    QObject::connect(botao, &QPushButton::clicked, [this] { ++cliques; });
    QObject::connect(lista, &QListWidget::itemDoubleClicked, [this](QListWidgetItem* i) { duplos << i->text(); });
    janela.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&janela));
  }
  QPoint no(QWidget* w, QPoint p) const { return w->mapTo(&janela, p); }
  void clica() { QTest::mouseClick(janela.windowHandle(), Qt::LeftButton, {}, no(botao, botao->rect().center())); }
  void duploNaSegunda() {
    const QRect r = lista->visualItemRect(lista->item(1));
    QTest::mouseDClick(janela.windowHandle(), Qt::LeftButton, {}, no(lista->viewport(), r.center()));
  }
};

QWidget* janelaModal() { return QApplication::activeModalWidget(); }

// Runs `mostra` (which shows a real message and returns when it closes),
// doing `durante` once the message is up.
void comMensagem(const std::function<void()>& mostra, const std::function<void()>& durante) {
  QTimer::singleShot(150, durante);
  mostra();
}

}  // namespace test_message_modality

using namespace test_message_modality;

// The message windows that only tell something close on a click aimed at the
// window beneath, and the click then reaches the button it was aimed at —
// after the code that showed the message has gone on.
TEST(MessageModality, AClickBeneathAMessageThatOnlyTellsClosesItAndReachesItsButton) {
  const struct {
    const char* nome;
    std::function<void()> mostra;
  } casos[] = {
      {"mensagem de duas linhas",
       [] { ui::Dialogs::mensagem(QStringLiteral("COPIA NÃO REALIZADA - VERIFIQUE CONFIGURAÇÃO EM AJUSTAR!!!")); }},
      {"aviso de pedidos", [] { ui::Dialogs::avisoPedido(QStringLiteral("PEDIDOS A RECEBER")); }},
      {"caixa de mensagem", [] { ui::Dialogs::messageBox(QStringLiteral("Gravado."), ui::Icon::Information); }},
      {"pergunta só com OK", [] {
         EXPECT_EQ(ui::Dialogs::question(QStringLiteral("Feito."), ui::Buttons::Ok), ui::Answer::Ok);
       }},
  };
  for (const auto& c : casos) {
    JanelaDeBaixo b;
    bool mostrada = false;
    int cliquesAoVoltar = -1;
    QElapsedTimer t;
    t.start();
    comMensagem(
        [&] {
          c.mostra();
          cliquesAoVoltar = b.cliques;
        },
        [&] {
          mostrada = janelaModal() != nullptr && janelaModal()->isVisible();
          b.clica();
        });
    EXPECT_TRUE(mostrada) << c.nome;
    EXPECT_LT(t.elapsed(), 2000) << c.nome << ": the click closed the message";
    EXPECT_EQ(cliquesAoVoltar, 0) << c.nome << ": not delivered inside the message's caller";
    QTest::qWait(20);
    EXPECT_EQ(b.cliques, 1) << c.nome;
    EXPECT_EQ(janelaModal(), nullptr) << c.nome;
  }
}

// A double click on a list row while a message shows closes the message and
// is the double click on that row, once.
TEST(MessageModality, ADoubleClickBeneathAMessageIsTheRowsDoubleClick) {
  JanelaDeBaixo b;
  comMensagem([] { ui::Dialogs::mensagem(QStringLiteral("PROCESSO EFETIVADO!!")); }, [&] { b.duploNaSegunda(); });
  QTest::qWait(20);
  EXPECT_EQ(b.duplos, QStringList{QStringLiteral("dois")});
  EXPECT_EQ(b.cliques, 0);
}

// A question needs its answer: a click beneath it is dropped, and the
// question comes forward and flashes; nothing beneath is pressed, not even
// after the answer.
TEST(MessageModality, AClickBeneathAQuestionIsDroppedAndTheQuestionSignals) {
  JanelaDeBaixo b;
  int sinais = -1;
  bool continuaAberta = false;
  comMensagem([&] { EXPECT_EQ(ui::Dialogs::question(QStringLiteral("Confirma?")), ui::Answer::Yes); },
              [&] {
                b.clica();
                b.duploNaSegunda();
                QTest::qWait(20);
                auto* box = qobject_cast<QMessageBox*>(janelaModal());
                continuaAberta = box && box->isVisible();
                if (box) sinais = ui::sinaisDeClique(*box);
                if (QWidget* m = janelaModal()) QTest::keyClick(m, Qt::Key_Return);
              });
  QTest::qWait(20);
  EXPECT_TRUE(continuaAberta);
  EXPECT_EQ(sinais, 3);  // once for each press
  EXPECT_EQ(b.cliques, 0);
  EXPECT_TRUE(b.duplos.isEmpty());
}

// A click closes one message; a second message shown by the code that goes
// on is not closed by that click, and the click does not reach the window
// while the second one shows.
TEST(MessageModality, AClickSpentOnOneMessageDoesNotPassTheNextOne) {
  JanelaDeBaixo b;
  bool segundaViva = false;
  comMensagem(
      [&] {
        ui::Dialogs::mensagem(QStringLiteral("primeira"));
        QTimer::singleShot(100, [&] {
          auto* m = qobject_cast<ui::MessageWindowBase*>(janelaModal());
          segundaViva = m && m->isVisible() && m->corpo()->toPlainText() == QStringLiteral("segunda");
          if (m) m->accept();
        });
        ui::Dialogs::mensagem(QStringLiteral("segunda"));
      },
      [&] { b.clica(); });
  QTest::qWait(20);
  EXPECT_TRUE(segundaViva);
  EXPECT_EQ(b.cliques, 0);
}
