#pragma once
#include "reports/consulta/JanelaConsulta.h"

namespace warranty {
class PainelSituacao;
}

// Window 069: the warranty query, the document query on claims, with the
// claim's situation panel. Opened from the menu it lists the last 20 days
// at once; opened with a manufacturer or customer preset (the order
// window's open-claims warning) it waits for the search. "Capa da garantia "
// shows only for the claim window's "Últimas garantias" (RetornaCapa), which
// reads the claim chosen back (PedTra); otherwise the choice goes to the
// main window, which opens the claim window on it.
class TRepForDet069 : public reports::consulta::JanelaConsulta {
  Q_OBJECT
  Q_PROPERTY(int CodCli MEMBER CodCli)
  Q_PROPERTY(int RetornaCapa READ retornaCapa WRITE setRetornaCapa)

 public:
  explicit TRepForDet069(QWidget* parent = nullptr);

  int CodCli = 0;  // set by the claim window; not read
  QPushButton* SpeedButton1;   // "Situação da garantia"
  warranty::PainelSituacao* TelSitGar;

  int retornaCapa() const { return m_retornaCapa; }
  void setRetornaCapa(int v);

  void SpeedButton1Click();
  // "Capa da garantia ": the claim under the cursor handed back, the window closed.
  void SElParPedClick() override;

 private:
  int m_retornaCapa = 0;
};
