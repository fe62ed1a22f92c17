#include "platform/excel/LeituraAoFundo.h"

#include <QWidget>
#include <new>

#include "platform/ui/BusyBar.h"

namespace excel {

Folha leFolhaAoFundo(QWidget* janela, const QString& arquivo, int indice) {
  Folha folha;
  try {
    ui::runBusy(janela, [&] { folha = leFolha(arquivo, indice); });
  } catch (const std::bad_alloc&) {
    throw Erro(QStringLiteral("Falta memória para ler a planilha: feche outros programas ou divida-a em planilhas "
                              "menores."));
  }
  return folha;
}

}  // namespace excel
