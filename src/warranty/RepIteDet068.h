#pragma once
#include "docwindow/ItensDocumentoForm.h"

// The claim's items window: the document's items window given the claim's
// descriptor, opened modally from the claim entry window.
class TRepForDet068 : public docwindow::ItensDocumentoForm {
  Q_OBJECT
 public:
  explicit TRepForDet068(QWidget* parent = nullptr);
};
