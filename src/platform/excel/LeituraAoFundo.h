#pragma once
#include <QString>

#include "platform/excel/Planilha.h"

class QWidget;

namespace excel {

// leFolha for a window: the read runs off the user-interface thread while a
// busy bar sweeps along the bottom of janela (which takes no input
// meanwhile); any failure, running out of memory too, comes back as an Erro.
Folha leFolhaAoFundo(QWidget* janela, const QString& arquivo, int indice = 0);

}  // namespace excel
