#pragma once
#include "reports/consulta/JanelaConsulta.h"

// Window 006: the quote query, the document query on quotes. Choosing a
// quote ("Capa do orçamento - TAB") hands it to the main window, which opens
// the quote window on it, unless the quote window is open (minimised: it is
// restored instead).
class TRepForDet006 : public reports::consulta::JanelaConsulta {
  Q_OBJECT
  Q_PROPERTY(int CodCli MEMBER CodCli)

 public:
  explicit TRepForDet006(QWidget* parent = nullptr);

  int CodCli = 0;  // set by the quote window; not read

  void SElParPedClick() override;
  void LerDbGrid006(const QString& gesto) { LerDbGrid(gesto); }

 protected:
  void escolhido() override;
};
