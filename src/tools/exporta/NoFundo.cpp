#include "tools/exporta/NoFundo.h"

#include <QWidget>
#include <optional>

#include "data/DataModule.h"
#include "platform/ui/BusyBar.h"
#include "platform/ui/Dialogs.h"
#include "tools/ImportaPlanilha.h"

namespace tools {

std::optional<QString> aoFundo(QWidget* janela, const std::function<void(data::DataModule&)>& trabalho) {
  data::DataModule& dm = data::DMTab();
  std::optional<QString> erro;
  ui::runBusy(janela, [&] {
    try {
      auto proprio = importacao::conexoesProprias(dm);
      trabalho(*proprio);
    } catch (const db::Error& e) {
      erro = e.text();
    } catch (const std::exception& e) {
      erro = QString::fromUtf8(e.what());
    }
  });
  return erro;
}

std::optional<excel::Mostrada> mostraDoFundo(QWidget* janela, const QString& nome,
                                             const std::function<excel::NovaPlanilha(data::DataModule&)>& monta) {
  std::optional<excel::NovaPlanilha> planilha;
  if (const auto erro = aoFundo(janela, [&](data::DataModule& dm) { planilha = monta(dm); })) {
    ui::Dialogs::mensagem(*erro);
    return std::nullopt;
  }
  return excel::mostraNaJanela(*planilha, nome);
}

}  // namespace tools
