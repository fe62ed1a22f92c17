#pragma once
// What the files of the document window (DocumentoForm*.cpp) share.
#include <QComboBox>
#include <QStandardItem>

#include "data/DataModule.h"
#include "platform/core/Format.h"

namespace docwindow::partes {

inline data::DataModule& dm() { return *data::DataModule::instance(); }

inline QString fmt(const char* mask, core::Money m) { return core::formatFloat(QString::fromLatin1(mask), m); }

// A grid cell the user reads but does not edit.
inline QStandardItem* celula(const QString& t) {
  auto* i = new QStandardItem(t);
  i->setEditable(false);
  return i;
}

// The manufacturer's layout in the layout list; one the list has not leaves
// it blank, so the print says that layout does not exist instead of
// printing another.
inline void mostraLayout(QComboBox* tipRel, int layout) {
  tipRel->setCurrentIndex(layout >= 0 && layout < tipRel->count() ? layout : -1);
}

}  // namespace docwindow::partes
