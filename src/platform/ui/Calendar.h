#pragma once
#include <QDate>
#include <QFrame>
#include <QPointer>

class QAbstractButton;
class QCalendarWidget;
class QLabel;
class QToolButton;

namespace ui {

class DateEdit;

// Month and year steps of the calendar panel. A month step from a day the
// target month lacks lands on that month's last day (31/03 + 1 month is
// 30/04, 31/03 - 1 month is 28/02 or 29/02); a year step that would land
// on a day the year lacks (29/02) leaves the date as it was.
QDate passoMes(const QDate& d, int meses);
QDate passoAno(const QDate& d, int anos);

// The calendar panel of date fields: a month of weeks starting on Sunday,
// the day being picked shown as dd/mm/yyyy above it, and the buttons
// "- MES", "+ Meses", "- ANOS", "+ ANOS". It floats over its window, is
// opened for one date field at a time (F2 in the field or the field's
// calendar button), and writes the picked day back as dd/mm/yyyy:
// - a mouse click on a day, or Enter, writes the day into the field, gives
//   it the focus and hides the panel;
// - the arrow keys move the day without writing anything;
// - Esc, or the focus going elsewhere, hides the panel and writes nothing.
//
//   auto* cal = new ui::CalendarPanel(this, "Cal", "Calendar1", "DatLabel");
//   cal->liga(DataCadastro, BotDataCadastro);   // F2 and the button open it
class CalendarPanel : public QFrame {
  Q_OBJECT
 public:
  explicit CalendarPanel(QWidget* window, const QString& name = QString(),
                         const QString& calendarName = QString(), const QString& labelName = QString());

  QCalendarWidget* calendar() const { return m_cal; }
  QLabel* label() const { return m_label; }
  QToolButton* MesAnterior = nullptr;   // "- MES"
  QToolButton* ProximoMes = nullptr;    // "+ Meses"
  QToolButton* AnoAnterior = nullptr;   // "- ANOS"
  QToolButton* ProximoAno = nullptr;    // "+ ANOS"

  // F2 in field, and a click on button (when given), open the panel for it.
  void liga(DateEdit* field, QAbstractButton* button = nullptr);
  // Opens the panel for a field on the field's date (today when the field
  // holds none), below the field or at pos (window coordinates), with the
  // focus on the calendar.
  void abre(DateEdit* field);
  void abre(DateEdit* field, const QPoint& pos);
  DateEdit* alvo() const { return m_alvo; }
  // The day being picked.
  QDate data() const;
  // Writes the day being picked into the field and hides the panel.
  void escolhe();
  void fecha();

 Q_SIGNALS:
  void escolhida(const QDate& d);

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void mostraData(const QDate& d);
  void focoMudou(QWidget* now);

  QCalendarWidget* m_cal;
  QLabel* m_label;
  QPointer<DateEdit> m_alvo;
};

}  // namespace ui
