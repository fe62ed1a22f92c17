#pragma once
#include "app/RegistryForm.h"

class QLabel;
class QToolButton;

// City registry: cities (CIDADE) with their state and region.
class TRepForDet018 : public app::RegistryForm {
  Q_OBJECT
 public:
  explicit TRepForDet018(QWidget* parent = nullptr);

  QLineEdit* Nome;
  QLineEdit* Estado;
  QLineEdit* CodReg;
  QLabel* LR;                   // the region's name
  QToolButton* SpeedButton7;    // "F2": region lookup
  QToolButton* MontaCep;        // "Monta cidade pela UF"
  app::CodeField* regiao;
  int CodRegInt = 0;            // region of the city loaded

  // The region lookup into CodReg ("0" without a choice).
  void ConsultaRegiao() { regiao->Consulta(); }

 protected:
  void novoRegistro() override;
  void aposCarregar(const data::Row& row) override;

 private:
  void filtraPeloNome(const QString& nome);
};
