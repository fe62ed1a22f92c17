/*
 * Runs database work and workbook building behind a busy window and brings the outcome back to the
 * window's code. The work gets connections of its own, and errors are caught inside it and carried
 * out as text, to be shown once runBusy has returned. The cancellable form also writes the file
 * during the work, and just the opening of the file is left for afterwards.
 */
#include "tools/exporta/NoFundo.h"

#include <QFile>
#include <QWidget>
#include <new>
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
      // Made inside the try, so a failure to connect is reported like a failure of the work.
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
  // With no error text the work ran to its end, so planilha holds a value below.
  if (const auto erro = aoFundo(janela, [&](data::DataModule& dm) { planilha = monta(dm); })) {
    ui::Dialogs::mensagem(*erro);
    return std::nullopt;
  }
  return excel::mostraNaJanela(*planilha, nome);
}

std::optional<excel::Mostrada> mostraDoFundo(
    QWidget* janela, const QString& nome,
    const std::function<excel::NovaPlanilha(data::DataModule&, const std::atomic<bool>& cancelada)>& monta,
    QAbstractButton* cancela) {
  data::DataModule& dm = data::DMTab();
  const QString arquivo = excel::destinoMostrado(nome);
  std::atomic<bool> cancelada{false};
  bool fechar = false;
  std::optional<QString> erro;
  ui::runBusy(
      janela,
      [&] {
        try {
          auto proprio = importacao::conexoesProprias(dm);
          const excel::NovaPlanilha p = monta(*proprio, cancelada);
          // The connections are given up before the file is written, which needs no database.
          proprio.reset();
          if (!cancelada) p.grava(arquivo, &cancelada);
        } catch (const excel::Cancelada&) {
        } catch (const excel::Erro& e) {
          erro = e.texto();
        } catch (const db::Error& e) {
          erro = e.text();
        } catch (const std::bad_alloc&) {
          // std::bad_alloc derives from std::exception, so its handler has to stand before the
          // general one.
          erro = QStringLiteral("Falta memória para gravar a planilha: feche outros programas ou filtre menos linhas.");
        } catch (const std::exception& e) {
          erro = QString::fromUtf8(e.what());
        }
      },
      cancela, cancelada, &fechar);
  std::optional<excel::Mostrada> m;
  // a cancel seen only once the file was whole still leaves none
  if (cancelada) {
    // The cancel is tested before the error, so a run that was cancelled and also failed is
    // reported as cancelled.
    QFile::remove(arquivo);
    ui::Dialogs::mensagem(kExportacaoCancelada);
  } else if (erro) {
    ui::Dialogs::messageBox(*erro, ui::Icon::Warning, QStringLiteral("Erro"));
  } else {
    m = excel::abreNaJanela(arquivo);
  }
  // Closing waits until the message or the opening of the workbook is done.
  if (fechar && janela) janela->close();
  return m;
}

}  // namespace tools
