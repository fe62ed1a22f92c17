#pragma once
#include <QString>
#include <functional>
#include <optional>

#include "platform/excel/NovaPlanilha.h"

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

}  // namespace tools
