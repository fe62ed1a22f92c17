#include "tools/exporta/NoFundo.h"

#include <QWidget>
#include <optional>

#include "data/DataModule.h"
#include "platform/ui/BusyBar.h"
#include "platform/ui/Dialogs.h"
#include "tools/ImportaPlanilha.h"

namespace tools {

bool mostraDoFundo(QWidget* janela, const QString& nome,
                   const std::function<excel::NovaPlanilha(data::DataModule&)>& monta) {
  data::DataModule& dm = data::DMTab();
  std::optional<excel::NovaPlanilha> planilha;
  QString erro;
  ui::runBusy(janela, [&] {
    try {
      auto proprio = importacao::conexoesProprias(dm);
      planilha = monta(*proprio);
    } catch (const db::Error& e) {
      erro = e.text();
    } catch (const std::exception& e) {
      erro = QString::fromUtf8(e.what());
    }
  });
  if (!planilha) {
    ui::Dialogs::mensagem(erro);
    return false;
  }
  try {
    const excel::Mostrada m = excel::mostra(*planilha, nome);
    if (!m.aberta)
      ui::Dialogs::mensagem(
          QStringLiteral("A planilha foi gravada em %1, mas não há programa de planilhas para abri-la.").arg(m.arquivo));
    return true;
  } catch (const excel::Erro& e) {
    ui::Dialogs::messageBox(e.texto(), ui::Icon::Warning, QStringLiteral("Erro"));
    return false;
  }
}

}  // namespace tools
