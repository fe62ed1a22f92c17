#pragma once
#include "orders/DocumentoForm.h"

// Order entry: the document entry window given the order's descriptor.
class TRepForDet037 : public orders::DocumentoForm {
  Q_OBJECT
 public:
  explicit TRepForDet037(QWidget* parent = nullptr);
};
