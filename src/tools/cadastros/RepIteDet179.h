#pragma once
#include "tools/ImportaPlanilhaForm.h"

// 179: the postal-code directory from a sheet; a sheet whose first code is
// already there replaces that code's state, when the user says so.
class TRepForDet179 : public tools::ImportaPlanilhaForm {
  Q_OBJECT
 public:
  explicit TRepForDet179(QWidget* parent = nullptr);

  QPushButton* SpeedButton3;  // "Elimina todos os ceps"

  void SpeedButton3Click();

 protected:
  bool antesDoProcesso(const tools::importacao::LinhaPlanilha& primeira) override;
  std::unique_ptr<tools::importacao::Regra> criaRegra() override;

 private:
  QString m_ufSubstituida;
};
