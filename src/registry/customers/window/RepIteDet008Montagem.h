#pragma once
// What the files of the customer registry window share.
#include <QString>
#include <functional>

#include "data/DataModule.h"
#include "platform/ui/DataGrid.h"

namespace registry::cliente::janela {

inline db::Connection& principal() { return data::DMTab().main(); }
inline db::Connection& transferencia() { return data::DMTab().trans(); }

inline const QString kSemCliente = QStringLiteral("Cliente não existe!! - Voce deve cadastrar pelo menos um cliente");

// Opens a grid on the rows a routine reads; a read that fails leaves it
// empty.
inline void abreGrade(ui::DataGrid* g, const std::function<db::Rows()>& linhas) {
  try {
    if (g->open(linhas())) return;
  } catch (const db::Error&) {
  }
  g->clearRows();
}

}  // namespace registry::cliente::janela
