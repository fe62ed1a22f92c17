#pragma once
// Keys and clicks on the finance windows as a user gives them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QRadioButton>
#include <QTest>

#include "platform/ui/RadioGroup.h"

namespace financetest::teclas {

inline void processa() {
  for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
}

inline QWidget* foco() { return QApplication::focusWidget(); }

// Types into the field that has the focus, then Enter.
inline void digita(const QString& texto) {
  ASSERT_NE(foco(), nullptr);
  if (!texto.isEmpty()) QTest::keyClicks(foco(), texto);
  QTest::keyClick(foco(), Qt::Key_Return);
  processa();
}

inline void clica(QWidget* w) {
  QTest::mouseClick(w, Qt::LeftButton);
  processa();
}

// The item of a radio group, clicked.
inline void escolhe(ui::RadioGroup* grupo, const QString& item) {
  for (QRadioButton* b : grupo->findChildren<QRadioButton*>())
    if (b->text() == item) return clica(b);
  ADD_FAILURE() << "no item " << item.toStdString();
}

}  // namespace financetest::teclas
