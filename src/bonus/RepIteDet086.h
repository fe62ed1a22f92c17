#pragma once
#include "docwindow/ItensDocumentoForm.h"

// The bonus items window: the document's items window given the bonus
// descriptor, modal over the bonus entry window, which is then left not
// calculated.
class TRepForDet086 : public docwindow::ItensDocumentoForm {
  Q_OBJECT
 public:
  explicit TRepForDet086(QWidget* parent = nullptr);
};
