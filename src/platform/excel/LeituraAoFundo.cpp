#include "platform/excel/LeituraAoFundo.h"

#include <QWidget>
#include <memory>
#include <new>

#include "platform/ui/BusyBar.h"

namespace excel {

Folha leFolhaAoFundo(QWidget* janela, const QString& arquivo, int indice) {
  std::unique_ptr<QWidget> faixa;
  if (janela) {
    faixa = std::make_unique<QWidget>(janela);
    faixa->setObjectName(QStringLiteral("LendoPlanilha"));
    faixa->setGeometry(0, janela->height() - 12, janela->width(), 12);
    faixa->raise();
  }
  Folha folha;
  try {
    ui::runBusy(faixa.get(), [&] { folha = leFolha(arquivo, indice); });
  } catch (const std::bad_alloc&) {
    throw Erro(QStringLiteral("Falta memória para ler a planilha: feche outros programas ou divida-a em planilhas "
                              "menores."));
  }
  return folha;
}

}  // namespace excel
