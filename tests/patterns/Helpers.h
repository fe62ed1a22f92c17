#pragma once
#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <QWidget>

namespace patterns {

// Shows a window and makes it the active one, so that focus moves between
// its fields as when a user works in it.
inline void abre(QWidget* w) {
  w->show();
  QApplication::setActiveWindow(w);
  QCoreApplication::processEvents();
}

// Types text into a widget, character by character (accented ones too).
inline void digita(QWidget* w, const QString& text) {
  for (QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(w, &press);
  }
}

inline void tecla(QWidget* w, Qt::Key k) { QTest::keyClick(w, k); }

// Lets posted work (refocus after a refused exit) run.
inline void processa() {
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

}  // namespace patterns
