#pragma once
#include "app/RegistryForm.h"

class QToolButton;

namespace ui {
class RadioGroup;
}

// Window 024: the class registry (CLASSE). A class belongs to a
// manufacturer (0 = all), may name a collection, and can be deactivated.
class TRepForDet024 : public app::RegistryForm {
  Q_OBJECT
 public:
  explicit TRepForDet024(QWidget* parent = nullptr);

  app::CodeField* Representada = nullptr;
  QLabel* LR = nullptr;
  QLineEdit* Colecao = nullptr;
  QToolButton* SpeedButton4 = nullptr;  // F2 of the collection
  QLineEdit* Legenda = nullptr;
  QLineEdit* Descricao = nullptr;
  QPlainTextEdit* Obs = nullptr;
  ui::RadioGroup* Condicao = nullptr;

  // The manufacturer's name and classes (leaving the field, or a choice).
  bool MostraRepresentadaClasse();
  // The collection lookup for the manufacturer typed.
  void SpeedButton4Click();

 protected:
  void novoRegistro() override;
  void aposCarregar(const data::Row& row) override;
  bool completaCampos() override;
  void valoresExtra(data::Values& v, bool novo) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void listaClasses(std::optional<int> rep);
};
