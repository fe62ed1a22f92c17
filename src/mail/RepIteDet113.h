#pragma once
#include "app/Form.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
namespace ui {
class DataGrid;
class DateEdit;
}  // namespace ui

// Window 113: the sent-mail log, searched by period, subject or body, with
// each mail's attachments and body; a mail deleted from the log, an
// attachment opened, or the mail sent again through the e-mail window.
class TRepForDet113 : public app::Form {
  Q_OBJECT
 public:
  explicit TRepForDet113(QWidget* parent = nullptr);

  QComboBox* Pesquissa;  // "Só por data", "Assunto", "Corpro do email"
  ui::DateEdit* DatIni;
  ui::DateEdit* DatFin;
  QLineEdit* Pes;
  QPushButton* BitBtn3;  // "Pesquisa"
  QPushButton* BitBtn1;  // "Tira filtro"
  ui::DataGrid* DBGrid1;
  ui::DataGrid* DBGrid2;
  QLineEdit* DBEdit1;    // the subject
  QPlainTextEdit* Memo1; // the body
  QPushButton* SpeedButton12;  // "ELIMINA"
  QPushButton* Envia;          // "Reenviar"
  QPushButton* SpeedButton1;   // "Abrir anexo"

  void BitBtn3Click();
  void BitBtn1Click();
  void SpeedButton12Click();
  void EnviaClick();
  void SpeedButton1Click();
  // Shows the current mail's attachments, subject and body.
  void MostraEmailEnviado();

 protected:
  void FormActivate() override;

 private:
  void abre(bool filtrado);
};
