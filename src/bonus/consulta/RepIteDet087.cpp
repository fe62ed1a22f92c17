#include "bonus/consulta/RepIteDet087.h"

#include "app/WindowRegistry.h"
#include "bonus/consulta/Consulta.h"
#include "data/Session.h"

TRepForDet087::TRepForDet087(QWidget* parent) : JanelaConsulta(bonus::consulta::descritor(), parent) {}

void TRepForDet087::escolhido() {
  // opened from the main window: it opens the bonus window on the bonus
  // when it is active again
  if (RetornaCapa != 1 && data::Session::installed()) data::Session::current().BonTra = PedTra;
}

REPPELM_REGISTER_WINDOW(87, TRepForDet087)
