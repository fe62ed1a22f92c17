#pragma once
#include "app/Form.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QToolButton;
class QTimer;

namespace ui {
class DateEdit;
}

// Window 046: the central office sends an update to a salesperson's
// installation (or to every one) through the cloud update folder. The
// right column, the mobile application's package, is not there yet.
class TRepForDet046 : public app::Form {
  Q_OBJECT
 public:
  explicit TRepForDet046(QWidget* parent = nullptr);

  QComboBox* Vendedor;
  ui::DateEdit *DatPedIni, *DatPedFin;
  QCheckBox *SoPed, *SoCli, *NomFan;
  QLabel *Label7, *Comprimentando, *Relogio;
  QLabel *L1, *L2, *L3, *L4;
  QPushButton* Executa;
  QPushButton *sbDadosComun, *sbMonCep, *sbDadosVen, *SBOtimiza;

  // "Atualizar": sends the update; false when nothing was sent.
  bool ExecutaClick();
  void AvisaVendedorEmail(int vendedor);

 protected:
  void FormActivate() override;

 private:
  void carregaVendedores();
  void mostraRelogio();
  QTimer* Timer2;
  bool m_rodando = false;
};
