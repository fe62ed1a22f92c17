#pragma once
#include "reports/JanelaRelatorio.h"

// Window 056: every salesperson, one block each.
class TRepForDet056 : public reports::JanelaRelatorio {
  Q_OBJECT
 public:
  explicit TRepForDet056(QWidget* parent = nullptr);
};
