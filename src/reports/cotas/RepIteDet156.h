#pragma once
#include "reports/JanelaRelatorio.h"

// Window 156: a salesperson's quotas of a year recomputed from his orders
// and printed per manufacturer and month, or mailed to him as PDF.
class TRepForDet156 : public reports::JanelaRelatorio {
  Q_OBJECT
 public:
  explicit TRepForDet156(QWidget* parent = nullptr);

  static reports::Declaracao declara();
  // "CotasVen_" and the name with its first six spaces as "_", then "_".
  static QString prefixo(const QString& vendedor);

 protected:
  std::optional<QVariantMap> camposEmail() override;
};
