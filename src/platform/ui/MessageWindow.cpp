#include "platform/ui/MessageWindow.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <QtMath>

#include <algorithm>

#include "platform/ui/Style.h"

namespace ui {

int messageCloseTime(int lines) { return lines > 1 ? lines * 2500 + 3800 : 2500; }

namespace {
// The design's window, its text area and what surrounds the text.
constexpr int kWidth = 760;
constexpr int kHeight = 275;
constexpr int kTextWidth = 653;
constexpr int kMargin = 58;

bool fechaMensagem(const QKeyEvent* k) {
  return k->key() == Qt::Key_Escape || k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
}

// A key pressed to close a message that has just closed by itself was meant
// for the message: for a moment after such a close, Esc and Enter are kept
// from the window beneath (which Esc would close), unless another message
// is there to take them.
class TeclasDaMensagem : public QObject {
 public:
  static TeclasDaMensagem& instancia() {
    static TeclasDaMensagem* t = [] {
      auto* n = new TeclasDaMensagem;
      qApp->installEventFilter(n);
      return n;
    }();
    return *t;
  }
  void fechouSozinha() { m_desde.start(); }

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (!m_desde.isValid() || (e->type() != QEvent::KeyPress && e->type() != QEvent::ShortcutOverride)) return false;
    if (m_desde.elapsed() > kMomento) {
      m_desde.invalidate();
      return false;
    }
    if (!fechaMensagem(static_cast<QKeyEvent*>(e)) ||
        qobject_cast<MessageWindowBase*>(QApplication::activeModalWidget()))
      return false;
    e->accept();  // a shortcut override taken: no shortcut runs either
    return true;
  }

 private:
  static constexpr int kMomento = 1000;
  QElapsedTimer m_desde;
};

}  // namespace

MessageWindowBase::MessageWindowBase(const QString& text, int tipo, int alpha, QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog) {
  setWindowTitle(QStringLiteral("MENSAGEM"));
  setModal(true);
  setFixedSize(kWidth, kHeight);
  setWindowOpacity(alpha / 255.0);
  const QColor bg = tcolor(0xC18300);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, bg);
  pal.setColor(QPalette::Base, bg);
  pal.setColor(QPalette::Text, Qt::white);
  pal.setColor(QPalette::WindowText, Qt::white);
  setPalette(pal);
  setAutoFillBackground(true);
  QFont f(QStringLiteral("Segoe UI Semibold"));
  f.setPixelSize(27);
  setFont(f);

  m_corpo = new QTextEdit(this);
  m_corpo->setObjectName(QStringLiteral("CorpoMensagem"));
  m_corpo->setReadOnly(true);
  m_corpo->setFrameStyle(QFrame::NoFrame);
  m_corpo->setFixedSize(kTextWidth, kHeight - kMargin);
  m_corpo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  m_corpo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  m_corpo->setPalette(pal);
  m_corpo->document()->setDocumentMargin(5);
  QFont mf(QStringLiteral("Segoe UI Light"));
  mf.setPixelSize(27);
  if (tipo == 1) {
    mf.setPointSize(30);
    QPalette red = pal;
    red.setColor(QPalette::Text, Qt::red);
    m_corpo->setPalette(red);
  }
  m_corpo->setFont(mf);
  m_corpo->setPlainText(text);
  // a word wider than the window (a file's path) breaks where it must
  // instead of running out of sight
  QTextOption opcao(Qt::AlignHCenter);
  opcao.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  m_corpo->document()->setDefaultTextOption(opcao);
  for (QTextBlock b = m_corpo->document()->begin(); b.isValid(); b = b.next()) {
    QTextCursor c(b);
    QTextBlockFormat fmt = b.blockFormat();
    fmt.setAlignment(Qt::AlignHCenter);
    c.setBlockFormat(fmt);
  }
  m_corpo->viewport()->installEventFilter(this);
  m_corpo->installEventFilter(this);
  fitToText();

  m_image = new QLabel(this);
  m_image->setObjectName(QStringLiteral("Image2"));
  m_image->setFixedSize(53, 42);
  m_image->move(width() - 53 - 8, 8);
  m_image->setText(QStringLiteral("✕"));
  m_image->setAlignment(Qt::AlignCenter);
  m_image->installEventFilter(this);

  m_timer.setObjectName(QStringLiteral("Timer1"));
  m_timer.setSingleShot(true);
  m_timer.setInterval(2500);
  // centred on the screen, also where the window manager places it first
  keepOnScreen(this, true);
  connect(&m_timer, &QTimer::timeout, this, [this] {
    TeclasDaMensagem::instancia().fechouSozinha();
    accept();
  });
}

void MessageWindowBase::centraSobre(QWidget* janela) {
  m_sobre = janela;
  // where a window manager puts it elsewhere first, it goes back over it
  keepOver(this, janela);
}

void MessageWindowBase::fitToText() {
  QTextDocument* doc = m_corpo->document();
  doc->setTextWidth(kTextWidth);
  const int text = qCeil(doc->size().height()) + 2;
  // a long text makes the window taller, never beyond the screen: there
  // the text scrolls
  const int room = availableScreen().height() - 40;
  const int height = std::clamp(text + kMargin, kHeight, std::max(kHeight, room));
  if (text + kMargin > height) m_corpo->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setFixedSize(kWidth, height);
  m_corpo->setFixedSize(kTextWidth, height - kMargin);
}

int MessageWindowBase::lineCount() const {
  QTextDocument* doc = m_corpo->document();
  doc->setTextWidth(m_corpo->viewport()->width() > 0 ? m_corpo->viewport()->width()
                                                     : m_corpo->width() - 10);
  doc->documentLayout();  // forces the layout
  int lines = 0;
  for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
    lines += b.layout() ? std::max(1, b.layout()->lineCount()) : 1;
  return lines;
}

void MessageWindowBase::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  m_corpo->move((width() - m_corpo->width()) / 2, (height() - m_corpo->height()) / 2);
  QScreen* tela = m_sobre && m_sobre->isVisible() && m_sobre->screen() ? m_sobre->screen()
                                                                        : QGuiApplication::primaryScreen();
  if (tela) {
    const QRect g = tela->availableGeometry();
    const QPoint centro = m_sobre && m_sobre->isVisible() ? m_sobre->frameGeometry().center() : g.center();
    QRect r(QPoint(0, 0), size());
    r.moveCenter(centro);
    // within the screen whatever the window's place
    r.moveLeft(std::clamp(r.left(), g.left(), std::max(g.left(), g.right() - r.width() + 1)));
    r.moveTop(std::clamp(r.top(), g.top(), std::max(g.top(), g.bottom() - r.height() + 1)));
    move(r.topLeft());
  }
  QPainterPath path;
  path.addRoundedRect(rect(), 10, 10);
  setMask(QRegion(path.toFillPolygon().toPolygon()));
  const int lines = lineCount();
  m_timer.setInterval(messageCloseTime(lines));
  m_timer.start();
}

void MessageWindowBase::mousePressEvent(QMouseEvent* e) {
  QDialog::mousePressEvent(e);
  accept();
}

void MessageWindowBase::keyPressEvent(QKeyEvent* e) {
  if (fechaMensagem(e)) {
    accept();
    return;
  }
  QDialog::keyPressEvent(e);
}

bool MessageWindowBase::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::MouseButtonPress) {
    accept();
    return true;
  }
  if (e->type() == QEvent::KeyPress) {
    if (fechaMensagem(static_cast<QKeyEvent*>(e))) {
      accept();
      return true;
    }
  }
  return QDialog::eventFilter(o, e);
}

TRepMenFor::TRepMenFor(const QString& text, int tipo, QWidget* parent)
    : MessageWindowBase(text, tipo, 220, parent) {
  setObjectName(QStringLiteral("RepMenFor"));
}

TRepMenAvisoPedidoFor::TRepMenAvisoPedidoFor(const QString& text, QWidget* parent)
    : MessageWindowBase(text, 0, 230, parent) {
  setObjectName(QStringLiteral("RepMenAvisoPedidoFor"));
}

}  // namespace ui
