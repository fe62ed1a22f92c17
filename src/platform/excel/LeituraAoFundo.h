#pragma once
#include <QString>

#include "platform/excel/Planilha.h"

class QAbstractButton;
class QWidget;

namespace excel {

// leFolha for a window: the read runs off the user-interface thread while a
// busy bar sweeps along the bottom of janela (which takes no input
// meanwhile); any failure, running out of memory too, comes back as an Erro.
// With a cancel button, that button alone takes the user's clicks meanwhile
// and its click stops the read with Cancelada; so does a close of its window,
// told in fechar (the caller closes the window once it has said so).
Folha leFolhaAoFundo(QWidget* janela, const QString& arquivo, int indice = 0, QAbstractButton* cancela = nullptr,
                     bool* fechar = nullptr);

}  // namespace excel
