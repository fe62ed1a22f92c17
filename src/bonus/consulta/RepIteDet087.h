#pragma once
#include "reports/consulta/JanelaConsulta.h"

// Window 087: the bonus query, the document query on bonus shipments.
// Choosing a bonus ("Capa da bonificação ") from the main window hands it
// to the main window, which opens the bonus window on it; the bonus window
// that opened it modally reads PedTra itself.
class TRepForDet087 : public reports::consulta::JanelaConsulta {
  Q_OBJECT
  Q_PROPERTY(int CodCli MEMBER CodCli)
  Q_PROPERTY(int RetornaCapa MEMBER RetornaCapa)

 public:
  explicit TRepForDet087(QWidget* parent = nullptr);

  int CodCli = 0;       // set by the bonus window; not read
  int RetornaCapa = 0;  // 1: opened by the bonus window, which reads PedTra

 protected:
  void escolhido() override;
};
