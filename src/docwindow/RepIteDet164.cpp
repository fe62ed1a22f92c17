#include "docwindow/RepIteDet164.h"

#include <QKeyEvent>
#include <QPainterPath>
#include <QRegion>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/WindowRegistry.h"
#include "platform/ui/Make.h"
#include "platform/ui/Style.h"

TRepForDet164::TRepForDet164(QWidget* parent) : Form(164, QStringLiteral("Cópias do pedido - 164"), parent) {
  setWindowFlag(Qt::FramelessWindowHint);
  // a prompt of one field: its own size in the middle of the screen, never
  // the whole screen the other windows take
  setProperty(ui::kOwnSize, true);
  setWindowOpacity(230.0 / 255.0);
  auto* v = new QVBoxLayout(body());
  auto* fecha = ui::toolButton(body(), "Image1", QStringLiteral("X"));
  v->addWidget(fecha, 0, Qt::AlignRight);
  v->addWidget(ui::label(body(), "Label1", QStringLiteral("Digite o nr. de cópia que deseja")));
  NumeroCopia = ui::digitsEdit(body(), "NumeroCopia", 4);
  NumeroCopia->setText(QStringLiteral("1"));
  ui::setWidthInChars(NumeroCopia, 6);
  v->addWidget(NumeroCopia);
  fecha->setFocusPolicy(Qt::NoFocus);
  // the close image and Esc make no copy, as any cancel; Enter hands the number over
  connect(fecha, &QToolButton::clicked, this, [this] {
    m_cancelado = true;
    close();
  });
  finishCreation();
  // after the window's own key rules: Enter here closes instead of moving on
  NumeroCopia->installEventFilter(this);
}

bool TRepForDet164::eventFilter(QObject* o, QEvent* e) {
  if (o == NumeroCopia && e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Escape) {
      m_cancelado = k == Qt::Key_Escape;
      close();
      return true;
    }
  }
  return Form::eventFilter(o, e);
}

void TRepForDet164::keyPressEvent(QKeyEvent* e) {
  // Esc anywhere in the prompt is its cancel
  if (e->key() == Qt::Key_Escape) {
    m_cancelado = true;
    close();
    return;
  }
  Form::keyPressEvent(e);
}

void TRepForDet164::arredonda() {
  QPainterPath p;
  p.addRoundedRect(QRectF(rect()), 10, 10);
  setMask(QRegion(p.toFillPolygon().toPolygon()));
}

void TRepForDet164::resizeEvent(QResizeEvent* e) {
  Form::resizeEvent(e);
  arredonda();
}

void TRepForDet164::FormActivate() {
  arredonda();
  NumeroCopia->setFocus(Qt::OtherFocusReason);
  NumeroCopia->selectAll();
}

void TRepForDet164::done(int r) {
  bool ok = false;
  const int n = NumeroCopia->text().trimmed().toInt(&ok);
  NumCopia = ok && !m_cancelado ? n : 0;
  Form::done(r);
}

REPPELM_REGISTER_WINDOW(164, TRepForDet164)
