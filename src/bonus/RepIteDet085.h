#pragma once
#include "docwindow/DocumentoForm.h"

// Bonus shipment entry: the document entry window given the bonus
// descriptor; its copy, deletion and change of customer are the shared
// window's, as the descriptor sets them.
class TRepForDet085 : public docwindow::DocumentoForm {
  Q_OBJECT
 public:
  explicit TRepForDet085(QWidget* parent = nullptr);
};
