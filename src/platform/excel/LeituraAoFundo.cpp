/*
 * Runs leFolha through ui::runBusy and turns a shortage of memory into an Erro the window can
 * show.
 */
#include "platform/excel/LeituraAoFundo.h"

#include <QWidget>
#include <atomic>
#include <new>

#include "platform/ui/BusyBar.h"

namespace excel {

Folha leFolhaAoFundo(QWidget* janela, const QString& arquivo, int indice, QAbstractButton* cancela, bool* fechar) {
  Folha folha;
  std::atomic<bool> cancelada{false};
  Limites limites;
  limites.cancelada = &cancelada;
  // The lambda works on this function's locals by reference, so runBusy must not return before the
  // read has ended.
  const auto le = [&] { folha = leFolha(arquivo, indice, limites); };
  try {
    if (cancela)
      ui::runBusy(janela, le, cancela, cancelada, fechar);
    else
      ui::runBusy(janela, le);
  } catch (const std::bad_alloc&) {
    throw Erro(QStringLiteral("Falta memória para ler a planilha: feche outros programas ou divida-a em planilhas "
                              "menores."));
  }
  return folha;
}

}  // namespace excel
