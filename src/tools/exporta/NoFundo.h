#pragma once
#include <QString>
#include <atomic>
#include <functional>
#include <optional>

#include "platform/excel/NovaPlanilha.h"

class QAbstractButton;
class QWidget;
namespace data {
class DataModule;
}

namespace tools {

// Runs work off the window's thread on connections of its own, the window
// busy meanwhile. The error's text when it failed, nullopt when it ran.
std::optional<QString> aoFundo(QWidget* janela, const std::function<void(data::DataModule&)>& trabalho);

// Builds a workbook off the window's thread, on connections of its own (the
// window busy meanwhile), then shows it under the name given
// (excel::mostraNaJanela). nullopt, after saying why, when it could not be
// built or written.
std::optional<excel::Mostrada> mostraDoFundo(QWidget* janela, const QString& nome,
                                             const std::function<excel::NovaPlanilha(data::DataModule&)>& monta);

// The same with a way out: cancela, enabled while the work runs (the
// window's one control that takes clicks then), or Esc stops it; monta
// reads cancelada as it goes (excel::Cancelada ends it). The workbook is
// built and written off the window's thread; a cancelled one leaves no file
// and is said so. A close of the window meanwhile cancels too, and closes
// it once the user was told.
std::optional<excel::Mostrada> mostraDoFundo(
    QWidget* janela, const QString& nome,
    const std::function<excel::NovaPlanilha(data::DataModule&, const std::atomic<bool>& cancelada)>& monta,
    QAbstractButton* cancela);

inline const QString kExportacaoCancelada = QStringLiteral("EXPORTAÇÃO CANCELADA - NENHUMA PLANILHA FOI GRAVADA");

}  // namespace tools
