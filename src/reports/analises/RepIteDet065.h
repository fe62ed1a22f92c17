#pragma once
#include "reports/JanelaRelatorio.h"

// Window 065: the active customers by city, each with its last order from
// every manufacturer since a date; printed, or mailed as a PDF to the
// salesperson chosen at that moment.
class TRepForDet065 : public reports::JanelaRelatorio {
  Q_OBJECT
 public:
  explicit TRepForDet065(QWidget* parent = nullptr);
  static reports::Declaracao declara();

 protected:
  std::optional<QVariantMap> camposEmail() override;
};
