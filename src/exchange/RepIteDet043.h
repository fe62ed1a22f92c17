#pragma once
#include "app/Form.h"
#include "exchange/JanelaFtp.h"
#include "exchange/TecladoToque.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// Window 043: the central office takes in the order packets waiting on the
// exchange FTP server, or a kept one again.
class TRepForDet043 : public app::Form {
  Q_OBJECT
 public:
  explicit TRepForDet043(QWidget* parent = nullptr);

  exchange::CamposFtp campos;
  QPushButton *SpeedButton1, *SpeedButton2, *SpeedButton3;
  QListWidget* DirectoryListBox;
  QWidget* PainelEspera;  // the busy bar's strip, above the status
  QLabel* StatusBar1;
  // the touch keyboard: a double click on one of the four FTP fields
  exchange::TecladoToque* Teclado;
  exchange::TecladoDaJanela* teclado;
  bool conectado() const { return m_conectado; }

  void BitBtn2Click();
  void ConnectButtonClick();
  void SpeedButton1Click();
  void SpeedButton2Click();
  void SpeedButton3Click();

 protected:
  void FormActivate() override;

 private:
  void desconecta();
  bool lista();
  bool m_conectado = false;
  exchange::RegistroAberta m_aberta;
};
