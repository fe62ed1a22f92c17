#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QTextEdit>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <gtest/gtest.h>

#include <functional>

#include "platform/ui/BusyBar.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/MessageModality.h"
#include "platform/ui/MessageWindow.h"
#include "support/TestEnv.h"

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
    // a message that comes right after another takes no answer for a
    // moment: each case begins after it
    QTest::qWait(450);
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

// A window with a grid of two cells typed over as a user does: the first
// key opens the cell's editor, the rest go into it.
struct GradeDeBaixo {
  QWidget janela;
  QTableView* grade;
  QStandardItemModel modelo;
  GradeDeBaixo() {
    auto* v = new QVBoxLayout(&janela);
    grade = new QTableView(&janela);
    grade->setEditTriggers(QAbstractItemView::AnyKeyPressed);
    v->addWidget(grade);
    enche();
    grade->setModel(&modelo);
    janela.show();
    QApplication::setActiveWindow(&janela);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&janela));
    grade->setFocus();
    grade->setCurrentIndex(modelo.index(0, 0));
  }
  // read again, as a window reads its rows after a refusal
  void enche() {
    modelo.clear();
    modelo.appendRow(new QStandardItem(QStringLiteral("um")));
    modelo.appendRow(new QStandardItem(QStringLiteral("dois")));
  }
  void digita(const QString& texto, bool enter = true) {
    QTest::keyClicks(grade, texto.left(1));
    QTest::keyClicks(QApplication::focusWidget(), texto.mid(1));
    if (enter) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // the grid commits what was typed once the key is handled
    QCoreApplication::processEvents();
  }
  bool editorAberto() const {
    for (auto* e : grade->viewport()->findChildren<QLineEdit*>())
      if (e->isVisible()) return true;
    return false;
  }
};

}  // namespace test_message_modality

using namespace test_message_modality;

// A refusal raised by a cell's change (the grid committing what was typed)
// shows once the change and the edit have ended: the code that asked has
// read its rows again and the editor is closed when the user sees it; the
// grid is whole after it.
TEST(MessageModality, ARefusalFromACellBeingCommittedShowsOnceTheEditHasEnded) {
  // rows read again while the grid stores the cell take its editor away
  // (Qt then says it was handed one it no longer holds): the windows read
  // theirs once the editor has closed, the message must still come right
  testsupport::ExpectCritical releitura;
  GradeDeBaixo g;
  bool voltou = false;
  QObject::connect(&g.modelo, &QStandardItemModel::itemChanged, [&](QStandardItem* i) {
    if (i->text() != QStringLiteral("ruim")) return;
    ui::Dialogs::mensagem(QStringLiteral("Valor inválido"));
    voltou = true;
    g.enche();
  });
  bool voltouAoMostrar = false, editorAoMostrar = true;
  testsupport::EnquantoMensagem fecha([&](QDialog& m) {
    voltouAoMostrar = voltou;
    editorAoMostrar = g.editorAberto();
    testsupport::clicaNoX(m);
  });
  g.digita(QStringLiteral("ruim"));
  EXPECT_TRUE(QTest::qWaitFor([&] { return fecha.vezes() == 1; }, 3000));
  EXPECT_TRUE(QTest::qWaitFor([&] { return !QApplication::activeModalWidget(); }, 3000));
  EXPECT_TRUE(voltouAoMostrar);
  EXPECT_FALSE(editorAoMostrar);
  EXPECT_EQ(g.modelo.index(0, 0).data().toString(), QStringLiteral("um"));
  // the grid goes on as before, with the focus
  EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &g.janela; }, 1000));
  g.grade->setCurrentIndex(g.modelo.index(1, 0));
  g.digita(QStringLiteral("tres"));
  EXPECT_EQ(g.modelo.index(1, 0).data().toString(), QStringLiteral("tres"));
}

// A question asked while a cell is being edited finds the edit ended: what
// was typed is in the model and the editor closed, whether the question
// comes from the cell's own change or from elsewhere (a timer) meanwhile.
TEST(MessageModality, AQuestionFindsTheCellEditEnded) {
  for (const bool daCelula : {true, false}) {
    SCOPED_TRACE(daCelula ? "from the cell's change" : "from a timer");
    GradeDeBaixo g;
    QString noModelo;
    bool editor = true;
    const auto pergunta = [&] {
      QTimer::singleShot(50, [&] {
        noModelo = g.modelo.index(0, 0).data().toString();
        editor = g.editorAberto();
        if (QWidget* m = janelaModal()) QTest::keyClick(m, Qt::Key_Return);
      });
      EXPECT_EQ(ui::Dialogs::question(QStringLiteral("Confirma?")), ui::Answer::Yes);
    };
    QMetaObject::Connection c;
    if (daCelula) {
      c = QObject::connect(&g.modelo, &QStandardItemModel::itemChanged, [&](QStandardItem* i) {
        if (i->text() == QStringLiteral("novo")) pergunta();
      });
      g.digita(QStringLiteral("novo"));
    } else {
      g.digita(QStringLiteral("novo"), false);
      pergunta();
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return !QApplication::activeModalWidget(); }, 3000));
    EXPECT_EQ(noModelo, QStringLiteral("novo"));
    EXPECT_FALSE(editor);
    QObject::disconnect(c);
  }
}

// A message, and a modal window, give the focus back to the window that
// asked for them, to the field the user was in.
TEST(MessageModality, TheWindowThatAskedGetsTheFocusBack) {
  QWidget janela;
  auto* campo = new QLineEdit(&janela);
  auto* outro = new QLineEdit(&janela);
  auto* v = new QVBoxLayout(&janela);
  v->addWidget(outro);
  v->addWidget(campo);
  janela.show();
  QApplication::setActiveWindow(&janela);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
  campo->setFocus();
  testsupport::EnquantoMensagem fecha;
  ui::Dialogs::mensagem(QStringLiteral("Gravado"));
  EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &janela; }, 1000));
  EXPECT_EQ(QApplication::focusWidget(), campo);
  EXPECT_EQ(fecha.vezes(), 1);
  QDialog modal;
  QTimer::singleShot(50, &modal, &QDialog::accept);
  ui::Dialogs::exec(modal);
  EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &janela; }, 1000));
  EXPECT_EQ(QApplication::focusWidget(), campo);
}

// A lookup closed with nothing chosen and the message that says so: the
// window system has made no window active yet when the message is asked
// for (X11 gives the focus back only later, and to the window the first
// one was opened from), and the window that asked both is active again
// when the message closes, its field holding the focus.
TEST(MessageModality, AMessageRightAfterALookupGivesTheFocusBackToTheWindowThatAskedBoth) {
  QWidget menu, janela;
  auto* campo = new QLineEdit(&janela);
  (new QVBoxLayout(&janela))->addWidget(campo);
  menu.show();
  janela.show();
  QApplication::setActiveWindow(&janela);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
  campo->setFocus();
  QDialog consulta;
  QTimer::singleShot(50, &consulta, &QDialog::reject);
  ui::Dialogs::exec(consulta);
  // as the window system leaves it: none active, the activation of the
  // window that asked still to come
  QApplication::setActiveWindow(nullptr);
  testsupport::EnquantoMensagem fecha;
  ui::Dialogs::mensagem(QStringLiteral("NENHUM CÓDIGO ESCOLHIDO"));
  EXPECT_EQ(fecha.vezes(), 1);
  EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &janela; }, 1000));
  EXPECT_EQ(QApplication::focusWidget(), campo);
}

// A window that asks as soon as it shows, before the window system has
// activated it (a lookup run on opening, a question of its first
// activation): the message opens over it, not over the window it was
// opened from, and once the message closes it is the active one, with the
// focus in its field (901's lookup on opening left it behind the list).
TEST(MessageModality, AWindowThatAsksAsItShowsGetsTheMessageOverItAndTheFocus) {
  for (bool caixa : {false, true}) {
    QWidget principal;
    (new QVBoxLayout(&principal))->addWidget(new QLineEdit(&principal));
    principal.resize(900, 700);
    principal.show();
    QApplication::setActiveWindow(&principal);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&principal));
    QDialog nova;
    auto* campo = new QLineEdit(&nova);
    (new QVBoxLayout(&nova))->addWidget(campo);
    // high on the screen: a message centred on the screen lies far below it
    nova.setGeometry(250, 20, 300, 150);
    // what showed: over which window, centred where
    QWidget* pai = nullptr;
    QPoint centro;
    int vistas = 0;
    QTimer olha;
    olha.setInterval(20);
    QObject::connect(&olha, &QTimer::timeout, [&] {
      auto* m = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (!m || !m->isVisible()) return;
      ++vistas;
      pai = m->parentWidget();
      centro = m->frameGeometry().center();
      m->done(0);
    });
    olha.start();
    // shown, the message asked before any activation
    nova.show();
    campo->setFocus();
    ASSERT_NE(QApplication::activeWindow(), &nova);
    if (caixa) ui::Dialogs::messageBox(QStringLiteral("Não foi possível conectar ao serviço"));
    else ui::Dialogs::mensagem(QStringLiteral("Não foi possível conectar ao serviço"));
    olha.stop();
    EXPECT_EQ(vistas, 1) << caixa;
    const QRect tela = nova.screen()->availableGeometry();
    if (caixa) {
      EXPECT_EQ(pai, &nova);
      EXPECT_LE((centro - nova.frameGeometry().center()).manhattanLength(), 40);
    } else {
      // as near its centre as the screen lets a message that wide be
      EXPECT_LT(std::abs(centro.y() - nova.frameGeometry().center().y()), std::abs(centro.y() - tela.center().y()));
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &nova; }, 1000)) << caixa;
    EXPECT_EQ(QApplication::focusWidget(), campo) << caixa;
  }
}

// A modal window already on the screen when it is run (a preview built
// page by page while it shows) is not the window that asked: once it
// closes the window it was opened over is active again, its field with
// the focus.
TEST(MessageModality, AModalWindowShownBeforeItRunsGivesTheFocusBackToTheOneBeneath) {
  QWidget janela;
  auto* campo = new QLineEdit(&janela);
  (new QVBoxLayout(&janela))->addWidget(campo);
  janela.show();
  QApplication::setActiveWindow(&janela);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
  campo->setFocus();
  QDialog previa(&janela);
  previa.show();
  QApplication::setActiveWindow(&previa);
  QTimer::singleShot(50, &previa, [&] {
    previa.reject();
    // the window system makes no window active by itself
    QApplication::setActiveWindow(nullptr);
  });
  ui::Dialogs::exec(previa);
  EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &janela; }, 1000));
  EXPECT_EQ(QApplication::focusWidget(), campo);
}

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

// A click beneath a message reaches its button once the code that showed
// the message has gone on, never from inside the busy loop that code ran
// next (where the button's handler would have run inside it).
TEST(MessageModality, AClickBeneathWaitsUntilTheCodeThatAskedHasGoneOn) {
  JanelaDeBaixo b;
  bool trabalhando = false, duranteOTrabalho = false, feito = false;
  QObject::connect(b.botao, &QPushButton::clicked, [&] { duranteOTrabalho = duranteOTrabalho || trabalhando; });
  testsupport::EnquantoMensagem clica([&](QDialog&) { b.clica(); });
  // a handler, as a button's is
  QTimer::singleShot(0, [&] {
    ui::Dialogs::mensagem(QStringLiteral("GRAVADO"));
    trabalhando = true;
    ui::runBusy(nullptr, [] { QThread::msleep(200); });
    trabalhando = false;
    feito = true;
  });
  EXPECT_TRUE(QTest::qWaitFor([&] { return feito; }, 3000));
  QTest::qWait(60);
  EXPECT_EQ(clica.vezes(), 1);
  EXPECT_EQ(b.cliques, 1);
  EXPECT_FALSE(duranteOTrabalho);
}

// A double click on the message itself, over a row of the window beneath:
// its first click closes the message, and the double click is the row's.
TEST(MessageModality, ADoubleClickOnAMessageOverARowIsTheRowsDoubleClick) {
  JanelaDeBaixo b;
  bool fechouAoPrimeiro = false;
  testsupport::EnquantoMensagem duplo([&](QDialog& m) {
    // the second row under the middle of the message
    const QPoint meio = m.mapToGlobal(m.rect().center() + QPoint(0, 40));
    const QRect r = b.lista->visualItemRect(b.lista->item(1));
    b.janela.move(b.janela.pos() + meio - b.lista->viewport()->mapToGlobal(r.center()));
    QTest::mouseClick(m.windowHandle(), Qt::LeftButton, {}, m.mapFromGlobal(meio));
    fechouAoPrimeiro = !m.isVisible();
    // the second click within the double click's time, on what lies beneath
    QTest::lastMouseTimestamp -= QTest::mouseDoubleClickInterval;
    QTest::mouseClick(b.janela.windowHandle(), Qt::LeftButton, {}, b.janela.mapFromGlobal(meio));
  });
  ui::Dialogs::mensagem(QStringLiteral("PROCESSO EFETIVADO!!"));
  QTest::qWait(20);
  EXPECT_TRUE(fechouAoPrimeiro);
  EXPECT_EQ(b.duplos, QStringList{QStringLiteral("dois")});
  EXPECT_EQ(b.cliques, 0);
}

// A double click on a button that ends with a message: the button runs
// once, and the second click leaves the message on the screen.
TEST(MessageModality, TheSecondClickOfADoubleClickThatBroughtAMessageLeavesItShowing) {
  JanelaDeBaixo b;
  QObject::connect(b.botao, &QPushButton::clicked, [] { ui::Dialogs::mensagem(QStringLiteral("TODOS OS ARQUIVOS BAIXADOS!!!!")); });
  bool vistaDepois = false;
  testsupport::EnquantoMensagem segundo([&](QDialog& m) {
    // the first click's release is still being handled: this one comes
    // within the double click's time
    b.clica();
    QTest::qWait(100);
    vistaDepois = m.isVisible();
    testsupport::clicaNoX(m);
  });
  b.clica();
  QTest::qWait(20);
  EXPECT_EQ(segundo.vezes(), 1);
  EXPECT_TRUE(vistaDepois);
  EXPECT_EQ(b.cliques, 1);
  EXPECT_EQ(janelaModal(), nullptr);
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

// Two messages one after the other, as a routine tells two things: what
// closes the first (its "✕", its OK, Enter; a key or a click on its "✕"
// just as it closed by itself) leaves the second on the screen until the
// user acts on it.
TEST(MessageModality, WhatClosesOneMessageLeavesTheNextShowing) {
  enum class Fecha {
    XDaMensagem, OkDaCaixa, EnterNaCaixa, EnterNaMensagem, EnterAoFecharSozinha, EscAoFecharSozinha, XAoFecharSozinha
  };
  for (const Fecha modo : {Fecha::XDaMensagem, Fecha::OkDaCaixa, Fecha::EnterNaCaixa, Fecha::EnterNaMensagem,
                           Fecha::EnterAoFecharSozinha, Fecha::EscAoFecharSozinha, Fecha::XAoFecharSozinha}) {
    SCOPED_TRACE(int(modo));
    JanelaDeBaixo b;
    const bool caixa = modo == Fecha::OkDaCaixa || modo == Fecha::EnterNaCaixa;
    bool olhou = false, segundaVista = false;
    QTimer vigia;
    const auto olha = [&] {
      olhou = true;
      auto* m = qobject_cast<ui::MessageWindowBase*>(janelaModal());
      segundaVista = m && m->isVisible() && m->corpo()->toPlainText() == QStringLiteral("segunda");
    };
    const auto fechaAPrimeira = [&] {
      QWidget* primeira = janelaModal();
      if (!primeira) return;
      switch (modo) {
        case Fecha::XDaMensagem:
          testsupport::clicaNoX(*static_cast<QDialog*>(primeira));
          break;
        case Fecha::OkDaCaixa: {
          QAbstractButton* ok = static_cast<QMessageBox*>(primeira)->buttons().value(0);
          QTest::mouseClick(primeira->windowHandle(), Qt::LeftButton, {}, ok->mapTo(primeira, ok->rect().center()));
          break;
        }
        case Fecha::EnterNaCaixa:
        case Fecha::EnterNaMensagem:
          QTest::keyClick(primeira->windowHandle(), Qt::Key_Return);
          break;
        case Fecha::EnterAoFecharSozinha:
        case Fecha::EscAoFecharSozinha:
        case Fecha::XAoFecharSozinha:
          // the key pressed as its time runs out comes in as the next one shows
          vigia.callOnTimeout([&] {
            auto* m = qobject_cast<ui::MessageWindowBase*>(janelaModal());
            if (!m || m->corpo()->toPlainText() != QStringLiteral("segunda")) return;
            vigia.stop();
            // the next one comes where it was: the click lands on its "✕"
            if (modo == Fecha::XAoFecharSozinha) testsupport::clicaNoX(*m);
            else QTest::keyClick(m->windowHandle(), modo == Fecha::EnterAoFecharSozinha ? Qt::Key_Return : Qt::Key_Escape);
            QTimer::singleShot(300, [&] { olha(); });
          });
          vigia.start(5);
          return;
      }
      // looked at once the code that showed the first has gone on
      QTimer::singleShot(300, [&] { olha(); });
    };
    QTimer::singleShot(150, fechaAPrimeira);
    // whatever is still open once looked at closes, so that a failure ends
    QTimer limpa;
    QObject::connect(&limpa, &QTimer::timeout, [&] {
      if (auto* d = qobject_cast<QDialog*>(janelaModal()); d && olhou) d->done(0);
    });
    limpa.start(100);
    if (caixa) ui::Dialogs::messageBox(QStringLiteral("primeira"));
    else ui::Dialogs::mensagem(QStringLiteral("primeira"));
    ui::Dialogs::mensagem(QStringLiteral("segunda"));
    QTest::qWait(20);
    EXPECT_TRUE(olhou);
    EXPECT_TRUE(segundaVista);
    EXPECT_EQ(b.cliques, 0);
  }
}
