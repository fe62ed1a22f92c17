#pragma once
#include "docwindow/ItensDocumentoForm.h"

// The order items window: the items window given the order's kind.
class TRepForDet040 : public docwindow::ItensDocumentoForm {
  Q_OBJECT
 public:
  explicit TRepForDet040(QWidget* parent = nullptr);
};
