#pragma once
#include "reports/consulta/JanelaConsulta.h"

// Window 006: the quote query, the document query on quotes. Choosing a
// quote ("Capa do orçamento - TAB") hands it to the main window, which opens
// the quote window on it, unless the quote window is open (minimised: it is
// restored instead). Opened by the quote window's "Últimos orçam. - F3"
// (RetornaCapa), the choice is read back by that window (PedTra).
class TRepForDet006 : public reports::consulta::JanelaConsulta {
  Q_OBJECT
  Q_PROPERTY(int CodCli MEMBER CodCli)
  Q_PROPERTY(int RetornaCapa MEMBER RetornaCapa)

 public:
  explicit TRepForDet006(QWidget* parent = nullptr);

  int CodCli = 0;  // set by the quote window; not read
  int RetornaCapa = 0;  // 1: opened by the quote window, which reads PedTra

  void SElParPedClick() override;
  void LerDbGrid006(const QString& gesto) { LerDbGrid(gesto); }

 protected:
  void escolhido() override;
};
