/*
 * Builds a small frameless menu whose buttons open windows 133, 134, 136 and 137 by number through
 * the window registry, and shows the chart of accounts in a report preview itself. Only 133 is
 * opened modeless with the menu as parent, and Qt destroys a parent's children with it. So both
 * closing the menu and destroying it run soltaJanelas, which detaches the open dialogs first and
 * brings the visible ones back to the front.
 */
#include "finance/RepIteDet135.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>
#include <QToolButton>

#include "app/FormBuilder.h"
#include "app/WindowRegistry.h"
#include "data/Consultas.h"
#include "data/DataModule.h"
#include "data/Session.h"
#include "finance/Relatorios.h"
#include "platform/report/Report.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Make.h"
#include "platform/ui/ReportPreview.h"
#include "platform/ui/Style.h"
#include "reports/Saidas.h"

TRepForDet135::TRepForDet135(QWidget* parent)
    : Form(135, QStringLiteral("Contas a pagar / receber - 135"), parent) {
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  QPalette cor = palette();
  cor.setColor(QPalette::Window, ui::tcolor(0xF0CAA6));  // clSkyBlue
  setPalette(cor);
  setAutoFillBackground(true);
  // no title bar: the close button at the top right
  Image1 = ui::toolButton(nullptr, "Image1", QStringLiteral("X"));
  Image1->setToolTip(QStringLiteral("Fechar"));
  Image1->setAutoRaise(true);
  Image1->setCursor(Qt::PointingHandCursor);
  auto* topo = new QHBoxLayout;
  topo->addStretch(1);
  topo->addWidget(Image1);
  // The cast is unchecked: the form's outer layout has to stay a QVBoxLayout. Index 0 puts the
  // close row above what the form has already laid out.
  static_cast<QVBoxLayout*>(layout())->insertLayout(0, topo);
  connect(Image1, &QToolButton::clicked, this, &QDialog::close);
  app::FormBuilder b(this, body());
  // a menu: links across the window, with the group captions between them
  auto botao = [&](const char* nome, const QString& texto) {
    auto* t = ui::toolButton(nullptr, nome, texto);
    t->setAutoRaise(true);
    t->setCursor(Qt::PointingHandCursor);
    t->setToolButtonStyle(Qt::ToolButtonTextOnly);
    t->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    b.wide(t, true);
    return t;
  };
  SpeedButton2 = botao("SpeedButton2", QStringLiteral("Lançamentos"));
  b.note("Label1", QStringLiteral("___________________consulta________________"))->setAlignment(Qt::AlignCenter);
  SpeedButton3 = botao("SpeedButton3", QStringLiteral("Por data  devencimento/lançamento"));
  b.note("Label2", QStringLiteral("_________________relatórios________________"))->setAlignment(Qt::AlignCenter);
  SpeedButton6 = botao("SpeedButton6", QStringLiteral("Contas a pagar / receber"));
  SpeedButton5 = botao("SpeedButton5", QStringLiteral("Plano de conta"));
  SpeedButton7 = botao("SpeedButton7", QStringLiteral("Balancete"));
  b.finish();

  // The slots run after the constructor has returned. janelas names the registry's instance, not a
  // local object, so the captured reference still refers to it then.
  auto& janelas = app::WindowRegistry::instance();
  connect(SpeedButton2, &QToolButton::clicked, this, [this, &janelas] {
    // Passing the menu as parent is what lets soltaJanelas find this window among its children
    // later.
    if (QDialog* w = janelas.showModeless(133, {}, this)) {
      w->raise();
      w->activateWindow();
    }
  });
  connect(SpeedButton3, &QToolButton::clicked, this, [&janelas] { janelas.showModal(134); });
  connect(SpeedButton6, &QToolButton::clicked, this, [&janelas] { janelas.showModal(136); });
  connect(SpeedButton7, &QToolButton::clicked, this, [&janelas] { janelas.showModal(137); });
  connect(SpeedButton5, &QToolButton::clicked, this, &TRepForDet135::SpeedButton5Click);
  PodeMinimizar = 0;
  finishCreation();
  // a menu at its own size, whatever the screen file says of scaling
  setWindowState(windowState() & ~Qt::WindowMaximized);
  const QRect tela = ui::availableScreen();
  // The later step wins: a minimum hint of 750x300 gives 750x354, and a screen 340 high then cuts
  // that to 750x340.
  const QSize tamanho = QSize(718, 354).expandedTo(minimumSizeHint()).boundedTo(tela.size());
  resize(tamanho);
  move(tela.center() - QPoint(tamanho.width() / 2, tamanho.height() / 2));
}

// Covers a menu destroyed without done(). This body runs before Qt deletes the children; after a
// normal close the windows are already detached and the loop finds none of them.
TRepForDet135::~TRepForDet135() { soltaJanelas(); }

void TRepForDet135::done(int r) {
  // gone first: the windows handed over then come up as the desktop's
  // newest, in front of the main window
  Form::done(r);
  soltaJanelas();
}

void TRepForDet135::soltaJanelas() {
  // findChildren returns its own list, so detaching a window inside the loop does not disturb the
  // iteration.
  for (QDialog* w : findChildren<QDialog*>(Qt::FindDirectChildrenOnly)) {
    if (!w->isWindow()) continue;
    // Visibility, place, state and focus are read before setParent, because changing the parent
    // hides the window.
    const bool aVista = w->isVisible();
    const QRect onde = w->geometry();
    const Qt::WindowStates estado = w->windowState();
    QPointer<QWidget> campo = w->focusWidget();
    // The flags are passed again since setParent without them would reset the window type. From
    // here the menu no longer owns the dialog.
    w->setParent(nullptr, w->windowFlags());
    // as it was: maximised (its title bar on the screen) or where it stood
    if (estado & (Qt::WindowMaximized | Qt::WindowFullScreen)) w->setWindowState(estado);
    else w->setGeometry(onde);
    // A hidden window is detached too, but stays hidden.
    if (!aVista) continue;
    w->show();
    // Guarded pointers, because the second call comes from the event loop, when the window or its
    // field may already be gone.
    QPointer<QDialog> janela = w;
    const auto traz = [janela, campo] {
      if (!janela || !janela->isVisible()) return;
      janela->raise();
      janela->activateWindow();
      // as a window brought back: the field runs no entry step
      if (campo) campo->setFocus(Qt::ActiveWindowFocusReason);
    };
    traz();
    // and again once the desktop has dealt with the menu's going
    QTimer::singleShot(0, w, traz);
  }
}

void TRepForDet135::SpeedButton5Click() {
  QString erro;
  try {
    reports::Cabecalho c;
    if (auto firma = data::consulta::firma(data::DMTab().trans(), data::Session::current().CodUS))
      c.firma = firma->toText("NOME");
    c.titulo = QStringLiteral("Plano de contas financeiro");
    auto r = reports::relatorioPadrao(finance::relatorios::tabelaPlano(data::DMTab().main()), c);
    // A preview failure comes back as false with its text in erro, while a database failure
    // arrives as an exception; both end in the same kind of message box.
    if (!ui::showPreview(*r, this, &erro)) ui::Dialogs::messageBox(erro, ui::Icon::Error);
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
  }
}

REPPELM_REGISTER_WINDOW(135, TRepForDet135)
