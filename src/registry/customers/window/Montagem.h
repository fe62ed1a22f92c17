#pragma once
// Building blocks of the customer registry window's panels.
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include "platform/ui/Fields.h"

namespace registry::cliente::montagem {

inline QLineEdit* texto(QWidget* parent, const char* name, int maxLength, bool maiusculas = true) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(QString::fromLatin1(name));
  e->setMaxLength(maxLength);
  if (maiusculas) ui::setUpperCase(e);
  return e;
}

inline QLineEdit* minusculas(QWidget* parent, const char* name, int maxLength) {
  auto* e = texto(parent, name, maxLength, false);
  ui::setLowerCase(e);
  return e;
}

inline ui::MaskedEdit* mascara(QWidget* parent, const char* name, const QString& mask) {
  auto* e = new ui::MaskedEdit(mask, parent);
  e->setObjectName(QString::fromLatin1(name));
  return e;
}

inline QPlainTextEdit* memo(QWidget* parent, const char* name) {
  auto* m = new QPlainTextEdit(parent);
  m->setObjectName(QString::fromLatin1(name));
  m->setTabChangesFocus(true);
  m->setProperty("coresDeFoco", true);
  return m;
}

// A button that does not take the focus from the fields (as the speed
// buttons of the system).
inline QToolButton* botao(QWidget* parent, const char* name, const QString& caption) {
  auto* b = new QToolButton(parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setText(caption);
  b->setFocusPolicy(Qt::NoFocus);
  return b;
}

inline QPushButton* grava(QWidget* parent, const char* name, const QString& caption) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setAutoDefault(true);  // Enter on the focused button presses it
  return b;
}

// A field with its caption above it, at (row, col) of a grid of
// caption/field pairs.
inline void campo(QGridLayout* g, int row, int col, const QString& caption, QWidget* w, int colSpan = 1) {
  auto* l = new QLabel(caption, w->parentWidget());
  l->setBuddy(w);
  g->addWidget(l, row * 2, col, 1, colSpan);
  g->addWidget(w, row * 2 + 1, col, 1, colSpan);
}

// Windows line ends in the blobs of long texts.
inline QString paraBlob(const QString& text) {
  QString t = text;
  t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  t.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
  return t;
}

inline QString doBlob(const QString& text) {
  QString t = text;
  t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  return t;
}

}  // namespace registry::cliente::montagem
