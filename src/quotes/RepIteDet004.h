#pragma once
#include "docwindow/DocumentoForm.h"

// Quote entry: the document entry window given the quote's descriptor, with
// the buttons only a quote has at the foot of its header page.
class TRepForDet004 : public docwindow::DocumentoForm {
  Q_OBJECT
 public:
  explicit TRepForDet004(QWidget* parent = nullptr);

  QToolButton *CicloPed, *SpeedButton33, *EliminaOrc, *TrocaCli, *CancelaOrc;
  QCheckBox* Enviar;  // "Enviar para a representada", in the footer
  // The order the last conversion made (handed to the main window too).
  int PedidoGerado = 0;

  // "TRANSFORMA EM PEDIDO"
  void CicloPedClick();
  // "COPIAR O ORÇAMENTO"
  void SpeedButton33Click();
  // "ELIMINA ORÇAM."
  void EliminaClick();
  // "CANCELAR ORÇAMENTO" opens the window's cancellation panel.
  // Enviar: the firm's choice of mailing the manufacturer too, stored at once.
  void EnviarClick();

 protected:
  void FormActivate() override;

 private:
  bool orcamentoAberto() const;
};
