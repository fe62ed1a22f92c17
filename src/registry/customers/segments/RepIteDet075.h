#pragma once
#include "app/RegistryForm.h"

// Segment registry: the product segments (SEGMENTO) customers are
// associated with. A new segment's description must be new; renaming a
// segment renames it in every customer's association.
class TRepForDet075 : public app::RegistryForm {
  Q_OBJECT
 public:
  explicit TRepForDet075(QWidget* parent = nullptr);

  QLineEdit* Descricao;

 protected:
  bool completaCampos() override;
  void aposGravar() override;

 private:
  bool m_alterando = false;
};
