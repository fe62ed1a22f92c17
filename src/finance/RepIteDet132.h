#pragma once
#include <array>
#include <optional>

#include "app/RegistryForm.h"
#include "finance/Plano.h"

namespace ui {
class MaskedEdit;
class RadioGroup;
}  // namespace ui

// The financial chart of accounts (PLACONFIN) and its level counts
// (GRAUPLACON): a reduced code CodRed, the expanded code checked against
// the levels (typed in the mask the levels give), the description, the
// default supplier and the counterpart; the level panel TelaGrau. The
// checks of a new account run again at "GRAVA" (a speed button runs no
// exit check).
class TRepForDet132 : public app::RegistryForm {
  Q_OBJECT
 public:
  explicit TRepForDet132(QWidget* parent = nullptr);

  QLineEdit* CodRed;  // the registry's code field
  ui::MaskedEdit* CodExp;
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
  QLabel* LDicaConta;  // what the first digit and a top account are
  QPushButton* GavaNivel;
  QPushButton* SaiNivel;
  std::optional<finance::plano::Graus> m_grausLidos;  // as the panel read them, for their save

  void AbrePainelGraus();
  void GavaNivelClick();
  void MostraComoFica();
  // The entry mask of the expanded code from the saved counts (a digit
  // place per digit, the dots fixed); without counts the field is free.
  void MontaMascaraConta();
  // The expanded code as typed, blanks (places left empty) removed.
  QString codigoDigitado() const;

 protected:
  void FormActivate() override;
  bool completaCampos() override;
  void aposCarregar(const data::Row& r) override;
  void valoresExtra(data::Values& v, bool novo) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  bool CodExpExit();
};
