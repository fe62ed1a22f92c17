#pragma once
#include "app/RegistryForm.h"

class QCheckBox;
class QLabel;

// User registry: the program users (USUSEN) with their password, the
// folder of their own local database, the salesperson they work as, their
// access level and their restriction on orders.
class TRepForDet049 : public app::RegistryForm {
  Q_OBJECT
 public:
  explicit TRepForDet049(QWidget* parent = nullptr);

  QLineEdit* Nome;
  QLineEdit* Senha;
  QLineEdit* Confirma;
  QLineEdit* Pasta;
  QLineEdit* CodVen;
  QLabel* LV;
  QToolButton* SpeedButton3;  // "F2"
  QCheckBox* ResAce;          // "Restringir acesso"
  QCheckBox* ResAcePa;        // "Restringir acesso parcial"
  QCheckBox* NaoMudVen;       // "Nao pode mudar ven.e comisão nos pedidos"

  // Folder of the installation's local database (line 3 of ArqDir.txt).
  QString GuardaCaminhoLocal;

  // The level the boxes give: 2 wins when both are ticked.
  int nivelEscolhido() const;

 protected:
  void FormActivate() override;
  void novoRegistro() override;
  void aposCarregar(const data::Row& row) override;
  bool completaCampos() override;
  void valoresExtra(data::Values& v, bool novo) override;
  void aposGravar() override;
  bool podeEliminar(int codigo) override;
  void aposEliminar() override;

 private:
  void filtraNome(const QString& texto);
  bool preparaPasta();
  QString m_verificador;
};
