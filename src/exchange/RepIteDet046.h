#pragma once
#include <functional>

#include "app/Form.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QToolButton;
class QTimer;

namespace data {
class DataModule;
}
namespace ui {
class DateEdit;
}

// Window 046: the central office sends an update to a salesperson's
// installation (or to every one) through the cloud update folder; the
// right column builds the mobile application's data package and uploads
// it to the salesperson's folder on the mobile-order server.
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
  // The package's buttons; false when nothing was built (or sent).
  bool sbDadosComunClick();
  bool sbMonCepClick();
  bool sbDadosVenClick();
  void SBOtimizaClick();

 protected:
  void FormActivate() override;

 private:
  void carregaVendedores();
  void mostraRelogio();
  // Runs work on a worker with connections of its own under the busy bar;
  // the error that ended it, empty when none did.
  QString noFundo(const std::function<void(data::DataModule&)>& trabalho);
  // The error said (false), else the success message when there is one.
  bool avisa(const QString& erro, const QString& sucesso = QString());
  // L3 and L4 from the worker, a few times a second.
  std::function<void(const QString&, const QString&)> progresso();
  QTimer* Timer2;
  bool m_rodando = false;
};
