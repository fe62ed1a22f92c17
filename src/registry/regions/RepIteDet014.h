#pragma once
#include "app/RegistryForm.h"

class QPlainTextEdit;

// Region registry: sales regions (REGIAO), which group cities and customers.
class TRepForDet014 : public app::RegistryForm {
  Q_OBJECT
 public:
  explicit TRepForDet014(QWidget* parent = nullptr);

  QLineEdit* Descricao;
  QPlainTextEdit* Observacao;
};
