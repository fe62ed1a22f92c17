#pragma once
#include <array>

#include "app/RegistryForm.h"

namespace ui {
class RadioGroup;
}

// The financial chart of accounts (PLACONFIN) and its level counts
// (GRAUPLACON): a reduced code CodRed, the expanded code checked against
// the levels, the description, the default supplier and the counterpart;
// the level panel TelaGrau. The checks of a new account run again at
// "GRAVA" (a speed button runs no exit check).
class TRepForDet132 : public app::RegistryForm {
  Q_OBJECT
 public:
  explicit TRepForDet132(QWidget* parent = nullptr);

  QLineEdit* CodRed;  // the registry's code field
  QLineEdit* CodExp;
  QLineEdit* Descricao;
  QLineEdit* CodFor;
  QLineEdit* ContaPartida;
  QToolButton* SpeedButton6;  // "Define grau do plano de conta"

  // The pick list TelaCon: an account to change (TipCon 0) or the
  // counterpart (TipCon 1).
  QWidget* TelaCon;
  ui::DataGrid* DBGrid2;
  ui::RadioGroup* TipoConsulta;
  QToolButton* Consulta;  // "Consulta"
  int TipCon = 0;
  void AbreTelaCon(int tipCon);
  void EscolheConta();

  // The level panel.
  QWidget* TelaGrau;
  std::array<QLineEdit*, 6> G{};
  QLabel* ComoFica;
  QPushButton* GavaNivel;
  QPushButton* SaiNivel;

  void AbrePainelGraus();
  void GavaNivelClick();
  void MostraComoFica();
  // The layout of the saved counts as the expanded code's hint.
  void MontaMascaraConta();

 protected:
  void FormActivate() override;
  bool completaCampos() override;
  void valoresExtra(data::Values& v, bool novo) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  bool CodExpExit();
};
