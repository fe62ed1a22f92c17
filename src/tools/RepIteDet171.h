#pragma once
#include "app/Form.h"

class QCheckBox;
class QLabel;
class QPushButton;

// The backup reminder the main window shows while it closes: copy now and
// leave, leave without a copy (after more than 10 days only with the risk
// acknowledged), or stay in the program (the session's NaoSair).
class TRepForDet171 : public app::Form {
  Q_OBJECT
  Q_PROPERTY(int NrDias MEMBER NrDias)
  // the date of the last copy as the opener writes it into the label
  Q_PROPERTY(QString LblSobreCopia READ sobreCopia WRITE setSobreCopia)
 public:
  explicit TRepForDet171(QWidget* parent = nullptr);

  // Days since the last copy (set by the opener).
  int NrDias = 0;

  QLabel* LblSobreCopia;
  QPushButton* FazCop;   // "Faz cópia de segurança"
  QPushButton* NaoSair;  // "Não quero sair do sistema"
  QPushButton* Can;      // "Cancela cópia"
  QWidget* Progresso;
  QCheckBox* Risco;

  QString sobreCopia() const;
  void setSobreCopia(const QString& texto);

  void FazCopClick();
  void NaoSairClick();
  void CanClick();

 protected:
  void FormActivate() override;
  // Esc, wherever the focus is, leaves without a copy by CanClick's rule.
  void reject() override;
};
