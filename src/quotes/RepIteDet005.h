#pragma once
#include "docwindow/ItensDocumentoForm.h"

// The quote items window: the document's items window given the quote's
// descriptor, shown beside the quote entry window.
class TRepForDet005 : public docwindow::ItensDocumentoForm {
  Q_OBJECT
 public:
  explicit TRepForDet005(QWidget* parent = nullptr);
};
