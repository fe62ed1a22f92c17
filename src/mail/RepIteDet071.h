#pragma once
#include <optional>
#include "app/Form.h"

class QPlainTextEdit;
class QPushButton;

// Window 071: a program user's e-mail signature, one memo saved by "GRAVA"
// and removed by "Deleta".
class TRepForDet071 : public app::Form {
  Q_OBJECT
  Q_PROPERTY(int CodUsu071 MEMBER CodUsu071)
  Q_PROPERTY(QString NomUsu071 MEMBER NomUsu071)
 public:
  explicit TRepForDet071(QWidget* parent = nullptr);

  int CodUsu071 = 0;
  QString NomUsu071;

  QPlainTextEdit* MemoAss;
  QPushButton* Grava;
  QPushButton* Deleta;

  bool GravaClick();
  void DeletaClick();

 private:
  // The signature read into the memo (m_lida: as stored, none without one).
  void carrega();
  std::optional<QString> m_lida;

 protected:
  void FormActivate() override;
};
