#pragma once
#include "orders/ItensDocumentoForm.h"

// The order items window: the items window given the order's kind.
class TRepForDet040 : public orders::ItensDocumentoForm {
  Q_OBJECT
 public:
  explicit TRepForDet040(QWidget* parent = nullptr);
};
