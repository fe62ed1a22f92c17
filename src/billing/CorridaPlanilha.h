#pragma once
#include <QHash>
#include <functional>
#include <optional>

#include "app/MapaPlanilha.h"
#include "platform/excel/Planilha.h"

class QHBoxLayout;
class QLineEdit;
namespace app {
class Form;
}
namespace ui {
class BusyBar;
}

// The checks before a sheet run of the billing windows: the start row typed
// in Inicio, the sheet asked for when none was shown ("MOSTRA PLANILHA"),
// the column map read and a manufacturer in the first data row. nullopt
// when the run must not start: the user was told why (and Inicio has the
// focus). A run without a shown sheet always works on the file it asked
// for: a file not chosen (or unreadable) ends it, so the sheet an earlier
// run loaded is never run again unseen.
namespace billing::corrida {

struct Corrida {
  int primeira = 0;  // the first data row, from 0
  QHash<int, int> colunas;
};
std::optional<Corrida> prepara(QLineEdit* inicio, const app::planilha::Mapa& mapa, int campoRepresentada,
                               bool mostrada, const std::function<bool()>& carrega,
                               const std::function<const excel::Folha&()>& folha);

// The message a run ends with: "Processao Efetivado", and when rows were
// left undone, how many and the error workbook that lists them (a run with
// errors never ends with the success message alone).
QString fimDaCorrida(int linhasComErro, const QString& tituloDosErros);

// The sheet panel of the billing windows, laid over host: the map grid and
// the sheet's "FECHA" under the window's names; the window adds its own
// controls and buttons, then ocupado() puts the busy bar after them.
app::planilha::PainelPlanilha* painel(app::Form* form, QWidget* host, const app::planilha::Mapa& mapa,
                                      const QStringList& campos, const char* nomeMapa, const char* nomeFecha);
ui::BusyBar* ocupado(app::planilha::PainelPlanilha* painel, QHBoxLayout* botoes);

}  // namespace billing::corrida
