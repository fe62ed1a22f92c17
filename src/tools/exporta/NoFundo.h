#pragma once
#include <QString>
#include <functional>

#include "platform/excel/NovaPlanilha.h"

class QWidget;
namespace data {
class DataModule;
}

namespace tools {

// Builds a workbook off the window's thread, on connections of its own (the
// window busy meanwhile), then shows it under the name given. False, after
// saying why, when it could not be built or written.
bool mostraDoFundo(QWidget* janela, const QString& nome,
                   const std::function<excel::NovaPlanilha(data::DataModule&)>& monta);

}  // namespace tools
