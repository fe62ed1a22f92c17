/*
 * Builds a pop-up month calendar inside a window and lets date fields borrow it one at a time.
 * liga ties a field's signals to abre, which remembers the field in m_alvo, shows its date and
 * takes the focus. While the panel is open, the calendar widget's own selection is the only record
 * of the day being picked; the label and the step buttons work from it. The panel closes through
 * escolhe, which writes to the field, or through fecha and focoMudou, which do not.
 */
#include "platform/ui/Calendar.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QTextCharFormat>
#include <QToolButton>

#include "platform/core/Format.h"
#include "platform/ui/Fields.h"

namespace ui {

QDate passoMes(const QDate& d, int meses) {
  if (!d.isValid()) return d;
  return d.addMonths(meses);  // a missing day becomes the month's last
}

QDate passoAno(const QDate& d, int anos) {
  if (!d.isValid()) return d;
  // Built by hand because addYears would turn 29/02 into 28/02: 29/02/2024 plus 1 year is invalid
  // and returns d, plus 4 gives 29/02/2028.
  const QDate n(d.year() + anos, d.month(), d.day());
  return n.isValid() ? n : d;
}

CalendarPanel::CalendarPanel(QWidget* window, const QString& name, const QString& calendarName,
                             const QString& labelName)
    : QFrame(window) {
  setObjectName(name);
  setFrameShape(QFrame::Box);
  setAutoFillBackground(true);
  auto* g = new QGridLayout(this);
  m_label = new QLabel(this);
  m_label->setObjectName(labelName);
  m_label->setAlignment(Qt::AlignCenter);
  QFont f = m_label->font();
  f.setBold(true);
  m_label->setFont(f);
  m_cal = new QCalendarWidget(this);
  m_cal->setObjectName(calendarName);
  m_cal->setFirstDayOfWeek(Qt::Sunday);
  m_cal->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
  m_cal->setNavigationBarVisible(false);
  m_cal->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
  // weekends are not set apart: every day is picked the same way
  QTextCharFormat plain;
  m_cal->setWeekdayTextFormat(Qt::Saturday, plain);
  m_cal->setWeekdayTextFormat(Qt::Sunday, plain);

  auto botao = [this](const char* caption) {
    auto* b = new QToolButton(this);
    b->setText(QString::fromUtf8(caption));
    b->setFocusPolicy(Qt::NoFocus);  // the calendar keeps the focus
    return b;
  };
  MesAnterior = botao("- MES");
  ProximoMes = botao("+ Meses");
  AnoAnterior = botao("- ANOS");
  ProximoAno = botao("+ ANOS");
  g->addWidget(MesAnterior, 0, 0);
  g->addWidget(m_label, 0, 1);
  g->addWidget(ProximoMes, 0, 2);
  g->addWidget(m_cal, 1, 0, 1, 3);
  g->addWidget(AnoAnterior, 2, 0);
  g->addWidget(ProximoAno, 2, 2);
  // Hidden explicitly, or a panel created before its window is shown would appear together with
  // it.
  hide();

  // The steps move only the selection, which emits selectionChanged but not clicked, so the field
  // is not written.
  connect(MesAnterior, &QToolButton::clicked, this, [this] { mostraData(passoMes(data(), -1)); });
  connect(ProximoMes, &QToolButton::clicked, this, [this] { mostraData(passoMes(data(), 1)); });
  connect(AnoAnterior, &QToolButton::clicked, this, [this] { mostraData(passoAno(data(), -1)); });
  connect(ProximoAno, &QToolButton::clicked, this, [this] { mostraData(passoAno(data(), 1)); });
  connect(m_cal, &QCalendarWidget::selectionChanged, this,
          [this] { m_label->setText(core::formatDate(m_cal->selectedDate())); });
  connect(m_cal, &QCalendarWidget::clicked, this, [this] { escolhe(); });
  connect(m_cal, &QCalendarWidget::activated, this, [this] { escolhe(); });
  // The inner view holds the focus while the panel is open, so Esc reaches it before the calendar
  // widget.
  if (auto* view = m_cal->findChild<QAbstractItemView*>()) view->installEventFilter(this);
  m_cal->installEventFilter(this);
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { focoMudou(now); });
}

// One panel can serve several fields: each call adds connections that carry their own field.
void CalendarPanel::liga(DateEdit* field, QAbstractButton* button) {
  connect(field, &DateEdit::calendarRequested, this, [this, field] { abre(field); });
  if (button) connect(button, &QAbstractButton::clicked, this, [this, field] { abre(field); });
}

QDate CalendarPanel::data() const { return m_cal->selectedDate(); }

void CalendarPanel::mostraData(const QDate& d) {
  const QDate v = d.isValid() ? d : QDate::currentDate();
  m_cal->setSelectedDate(v);
  m_cal->setCurrentPage(v.year(), v.month());
  // Written here too, since selecting the day already selected emits no selectionChanged: a first
  // opening on today would leave the label blank.
  m_label->setText(core::formatDate(v));
}

void CalendarPanel::abre(DateEdit* field) {
  QWidget* w = parentWidget();
  // mapTo needs the panel's parent to be an ancestor of the field.
  const QPoint below = field->mapTo(w, QPoint(0, field->height()));
  abre(field, below);
}

void CalendarPanel::abre(DateEdit* field, const QPoint& pos) {
  m_alvo = field;
  mostraData(field->date());
  // Sized before the position is limited, which depends on the panel's final width and height.
  adjustSize();
  QWidget* w = parentWidget();
  QPoint p = pos;
  // kept inside its window
  p.setX(qMax(0, qMin(p.x(), w->width() - width())));
  // With a window 600 high and a panel 250 high, y 450 becomes 350; a panel taller than its window
  // sits at 0.
  p.setY(qMax(0, qMin(p.y(), w->height() - height())));
  move(p);
  show();
  raise();
  m_cal->setFocus(Qt::OtherFocusReason);
  if (auto* view = m_cal->findChild<QAbstractItemView*>()) view->setFocus(Qt::OtherFocusReason);
}

void CalendarPanel::escolhe() {
  // A day can be reported by both clicked and activated; once the first has hidden the panel, the
  // second does nothing.
  if (!isVisible()) return;
  const QDate d = data();
  DateEdit* field = m_alvo;
  hide();
  if (field) {
    field->setDate(d);
    field->setFocus(Qt::OtherFocusReason);
  }
  // Emitted last, so listeners find the field already updated; it is emitted even if the field has
  // since been destroyed.
  Q_EMIT escolhida(d);
}

void CalendarPanel::fecha() {
  if (!isVisible()) return;
  hide();
  if (m_alvo) m_alvo->setFocus(Qt::OtherFocusReason);
}

void CalendarPanel::focoMudou(QWidget* now) {
  // A null widget means no widget of the program has the focus, as when the user switches to
  // another program; the panel then stays open.
  if (!isVisible() || !now) return;
  if (now == this || isAncestorOf(now)) return;
  hide();  // left without picking: the field keeps its date
}

bool CalendarPanel::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Escape) {
      fecha();
      // Consumed here, so that Esc does not go on to close a surrounding dialog as well.
      return true;
    }
  }
  return QFrame::eventFilter(o, e);
}

}  // namespace ui
