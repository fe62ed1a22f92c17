#pragma once
#include "docwindow/DocumentoForm.h"
#include "warranty/PainelSituacao.h"

class QLineEdit;

// Warranty claim entry: the document entry window given the claim's
// descriptor, with the change of customer, the deletion and the claim's
// situation (SITGAR) at the foot of its header page.
class TRepForDet067 : public docwindow::DocumentoForm {
  Q_OBJECT
 public:
  explicit TRepForDet067(QWidget* parent = nullptr);

  QToolButton *SpeedButton32, *SpeedButton29, *SpeedButton52;
  // the situation panel
  warranty::PainelSituacao* TelSitGar;
  ui::RadioGroup* SIT;
  ui::DateEdit* DATAEFETIVACAO;
  QLineEdit* Descricao;
  QPushButton *SpeedButton53, *SpeedButton54, *SpeedButton56;

  // "SITUAÇÃO DA GARANTIA", and the panel's "GRAVA", "Desfazer", "SAIR"
  void SpeedButton52Click();
  void SpeedButton53Click();
  void SpeedButton54Click();
  void SpeedButton56Click();

 private:
  void montaSituacao();
};
