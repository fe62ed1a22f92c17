#include "quotes/consulta/RepIteDet006.h"

#include <QApplication>

#include "app/RepFor001.h"
#include "app/WindowRegistry.h"
#include "quotes/consulta/Consulta.h"

TRepForDet006::TRepForDet006(QWidget* parent) : JanelaConsulta(quotes::consulta::descritor(), parent) {}

void TRepForDet006::SElParPedClick() {
  // the quote window that asked waits for the choice: it is no window to restore
  if (QDialog* w = app::WindowRegistry::instance().openInstance(4); w && !w->isMaximized() && RetornaCapa != 1) {
    Mensagem(QStringLiteral("Está minimizado - vou restaruar"));
    w->showMaximized();
    return;
  }
  SelecionaDocumento();
}

void TRepForDet006::escolhido() {
  // opened from the main window (modeless): it opens the quote window on
  // the quote; a modal opener reads PedTra itself
  if (testAttribute(Qt::WA_DeleteOnClose))
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* principal = qobject_cast<TRepFor001*>(w)) {
        principal->OrcTra = PedTra;
        principal->Volta004 = 1;
      }
}

REPPELM_REGISTER_WINDOW(6, TRepForDet006)
