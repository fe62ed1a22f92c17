#pragma once
#include <QHash>
#include <functional>
#include <optional>

#include "app/MapaPlanilha.h"
#include "platform/excel/Planilha.h"

class QLineEdit;
namespace excel {
class ModeloFolha;
}

// The checks before a sheet run of the billing windows: the start row typed
// in Inicio, the sheet loaded when it was never shown, the column map read
// and a manufacturer in the first data row. nullopt when the run must not
// start: the user was told why (and Inicio has the focus when it is the row).
namespace billing::corrida {

struct Corrida {
  int primeira = 0;  // the first data row, from 0
  QHash<int, int> colunas;
};
std::optional<Corrida> prepara(QLineEdit* inicio, const app::planilha::Mapa& mapa, int campoRepresentada,
                               bool carregada, const std::function<void()>& carrega,
                               const std::function<const excel::Folha&()>& folha);

// Loads a workbook's first sheet into the sheet grid, the file asked for
// when none is given; false without a file or when it cannot be read (said).
bool carregaFolha(excel::ModeloFolha* grade, const QString& arquivo);

}  // namespace billing::corrida
