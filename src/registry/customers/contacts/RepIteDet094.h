#pragma once
#include "app/LookupForm.h"

class QComboBox;
class QToolButton;

// Contact lookup: contacts by name, optionally only those of one kind of
// owner.
class TRepForDet094 : public app::LookupForm {
  Q_OBJECT
 public:
  explicit TRepForDet094(QWidget* parent = nullptr);

  QComboBox* AQuem;        // "A quem pesquisar"
  QToolButton* Aplica;
  QToolButton* Todos;

  void AplicaClick();
  void TodosClick();
};
