#pragma once
#include "app/Form.h"

class QPushButton;

// Window 112: every e-mail function without a document: a free mail, the
// sent-mail log, the settings, the signature and the e-mail contacts.
class TRepForDet112 : public app::Form {
  Q_OBJECT
 public:
  explicit TRepForDet112(QWidget* parent = nullptr);

  QPushButton* SpeedButton2;  // "Envia email"
  QPushButton* SpeedButton3;  // "Consultas emails enviados"
  QPushButton* MudCon;        // "Configuração email"
  QPushButton* SpeedButton1;  // "Configuração assinatura"
  QPushButton* SpeedButton4;  // "Cadastra contatos"
};
