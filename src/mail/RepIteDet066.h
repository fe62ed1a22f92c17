#pragma once
#include <optional>

#include "app/Form.h"
#include "mail/Configuracao.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

// Window 066: the logged user's mail settings, kept under the user's name
// (or "SEM USUARIO"). Host, port and security are filled in from the
// address for the public providers. The stored password is never shown:
// the field stays empty, and a save with it empty keeps the stored one;
// "Sem senha" ticked saves none (a relay that takes mail without one).
class TRepForDet066 : public app::Form {
  Q_OBJECT
 public:
  explicit TRepForDet066(QWidget* parent = nullptr);

  QString UsuEma;
  int Cond = 0;    // 1: the user's row was read, "GRAVA" updates it
  int TipEma = 0;  // provider of the address: 1 GMAIL, 2 YAHOO, 3 HOTMAIL, 0 other

  QLineEdit* Email;
  QLineEdit* Porta;
  QLineEdit* NomRem;
  QLineEdit* Smtp;
  QLineEdit* Senha;
  QCheckBox* SemSenha;
  QCheckBox* ReqAut;
  QCheckBox* ReqCon;
  QComboBox* TipoEmail;
  QPushButton* Grava;
  QPushButton* SpeedButton7;  // "RETORNA / ENVIA EMAIL"

  // The provider presets, when the address is left with an empty port.
  void EmailExit();
  // False when nothing was saved (a port that is not a number, a database error).
  bool GravaClick();

 protected:
  void FormActivate() override;

 private:
  // The password field's hint: saved, to be typed again, or none.
  void mostraSenha();
  // The user's settings read into the fields; false when there are none.
  bool carrega();
  // The settings as the fields give them.
  mail::ConfEmail daTela(int porta) const;
  std::optional<mail::ConfCarregada> m_lida;  // as loaded, for the save
  QString m_senhaGuardada;  // in the clear, in memory only; kept when the field is left empty
  bool m_senhaIlegivel = false;  // the stored one could not be read here: kept as stored until typed
};
