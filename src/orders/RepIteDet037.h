#pragma once
#include "docwindow/DocumentoForm.h"

// Order entry: the document entry window given the order's descriptor.
class TRepForDet037 : public docwindow::DocumentoForm {
  Q_OBJECT
 public:
  explicit TRepForDet037(QWidget* parent = nullptr);
};
