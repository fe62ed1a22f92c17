// The calendar panel of date fields.
#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "platform/ui/Calendar.h"
#include "platform/ui/Fields.h"

namespace {

// Checks the month and year stepping functions against a table of dates, then drives a calendar
// panel through key, click and focus events. The fixture puts a date field, a plain line edit and
// a tool button in one dialog and ties the panel to the field and the button. A panel test opens
// it by F2 or the button, moves the day, then checks whether the panel closed and what the field
// holds.
QDate d(int y, int m, int day) { return QDate(y, m, day); }

TEST(CalendarSteps, MonthAndYearStepsKeepTheDayTheTargetHas) {
  struct Caso {
    QDate de;
    int meses, anos;
    QDate para;
  };
  const Caso casos[] = {
      {d(2023, 3, 31), 1, 0, d(2023, 4, 30)},    // + month on 31 March
      {d(2023, 12, 31), -1, 0, d(2023, 11, 30)}, // - month on 31 December
      {d(2024, 3, 31), -1, 0, d(2024, 2, 29)},   // leap year
      {d(2023, 3, 31), -1, 0, d(2023, 2, 28)},   // a day short by three
      {d(2023, 1, 31), 1, 0, d(2023, 2, 28)},
      {d(2023, 1, 15), -1, 0, d(2022, 12, 15)},  // January back to December
      {d(2023, 12, 15), 1, 0, d(2024, 1, 15)},   // December on to January
      {d(2023, 6, 10), 0, 1, d(2024, 6, 10)},
      {d(2023, 6, 10), 0, -1, d(2022, 6, 10)},
      {d(2024, 2, 29), 0, 1, d(2024, 2, 29)},    // 29 February has no next year: unchanged
      {d(2024, 2, 29), 0, -1, d(2024, 2, 29)},
  };
  for (const Caso& c : casos) {
    // A nonzero meses picks the month step and anos is then ignored, so a row that sets both would
    // test the month only.
    const QDate r = c.meses ? ui::passoMes(c.de, c.meses) : ui::passoAno(c.de, c.anos);
    EXPECT_EQ(r, c.para) << c.de.toString(Qt::ISODate).toStdString() << " " << c.meses << " " << c.anos;
  }
}

class Calendar : public ::testing::Test {
 protected:
  void SetUp() override {
    // The layout makes the field, the line edit and the button children of w, which deletes them;
    // the raw pointers need no cleanup.
    auto* l = new QVBoxLayout(&w);
    campo = new ui::DateEdit(&w);
    outro = new QLineEdit(&w);
    botao = new QToolButton(&w);
    l->addWidget(campo);
    l->addWidget(outro);
    l->addWidget(botao);
    cal = new ui::CalendarPanel(&w, QStringLiteral("Cal"), QStringLiteral("Calendar1"), QStringLiteral("DatLabel"));
    cal->liga(campo, botao);
    w.resize(600, 500);
    w.show();
    // Keyboard focus needs an active window; without this the setFocus and hasFocus steps of the
    // tests could not work.
    QApplication::setActiveWindow(&w);
    QCoreApplication::processEvents();
  }
  // QCalendarWidget has no accessor for its inner view, so it is found by type. Day navigation
  // keys are sent to it.
  QAbstractItemView* vista() { return cal->calendar()->findChild<QAbstractItemView*>(); }

  QDialog w;
  ui::DateEdit* campo;
  QLineEdit* outro;
  QToolButton* botao;
  ui::CalendarPanel* cal;
};

TEST_F(Calendar, F2OpensOnTheFieldsDateWithWeeksFromSundayAndEnterWritesTheDayBack) {
  campo->setFocus();
  campo->setDate(d(2024, 3, 31));
  QTest::keyClick(campo, Qt::Key_F2);
  ASSERT_TRUE(cal->isVisible());
  EXPECT_EQ(cal->calendar()->firstDayOfWeek(), Qt::Sunday);
  EXPECT_EQ(cal->data(), d(2024, 3, 31));
  EXPECT_EQ(cal->label()->text(), QStringLiteral("31/03/2024"));
  // "- MES" from 31 March of a leap year
  cal->MesAnterior->click();
  EXPECT_EQ(cal->label()->text(), QStringLiteral("29/02/2024"));
  cal->ProximoAno->click();  // no 29 February in 2025: stays
  EXPECT_EQ(cal->data(), d(2024, 2, 29));
  // Right from 29 February 2024 gives 1 March, and Return commits that day in place of the
  // 31/03/2024 the field held.
  QTest::keyClick(vista(), Qt::Key_Right);
  QTest::keyClick(vista(), Qt::Key_Return);
  EXPECT_FALSE(cal->isVisible());
  EXPECT_EQ(campo->storedText(), QStringLiteral("01/03/2024"));
  EXPECT_TRUE(campo->hasFocus());
}

TEST_F(Calendar, AnEmptyFieldOpensOnTodayAndArrowsThenLeavingWriteNothing) {
  botao->click();
  ASSERT_TRUE(cal->isVisible());
  EXPECT_EQ(cal->data(), QDate::currentDate());
  QTest::keyClick(vista(), Qt::Key_Down);
  outro->setFocus();
  QCoreApplication::processEvents();
  EXPECT_FALSE(cal->isVisible());
  EXPECT_TRUE(campo->isBlank());
  // Esc closes without writing too
  botao->click();
  QTest::keyClick(vista(), Qt::Key_Left);
  QTest::keyClick(vista(), Qt::Key_Escape);
  EXPECT_FALSE(cal->isVisible());
  EXPECT_TRUE(campo->isBlank());
}

TEST_F(Calendar, AMouseClickOnADayWritesIt) {
  campo->setDate(d(2023, 7, 10));
  botao->click();
  cal->calendar()->setSelectedDate(d(2023, 7, 20));
  // setSelectedDate does not emit clicked, so the signal is emitted by hand to act as the mouse
  // click.
  Q_EMIT cal->calendar()->clicked(d(2023, 7, 20));
  EXPECT_FALSE(cal->isVisible());
  EXPECT_EQ(campo->date(), d(2023, 7, 20));
}

}  // namespace
