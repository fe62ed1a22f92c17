/*
 * Builds the window that keeps payment conditions by value band, on top of PoliticaForm. The only
 * field of its own is the condition's text; the band fields, the current ID and the loaded row
 * come from the base. politicaDaTela gathers the fields for both the save and the comparison with
 * the loaded row, and carregaCampos fills the text from the grid.
 */
#include "registry/policies/RepIteDet176.h"

#include <QLineEdit>

#include "app/WindowRegistry.h"
#include "data/DataModule.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Fields.h"
#include "platform/ui/Make.h"
#include "registry/policies/Politicas.h"

TRepForDet176::TRepForDet176(QWidget* parent)
    : PoliticaForm(176, QStringLiteral("Política de vendas - aplica condição pagamento - 176"),
                   registry::policies::TipoPolitica::Condicao, parent) {
  adicionaFaixa();
  // as long as the column, so that nothing typed is cut when stored
  ConPag = ui::lineEdit(nullptr, "ConPag", 50, ui::TextCase::Upper);
  ui::setWidthInChars(ConPag, 40);
  adicionaCampo(QStringLiteral("Condição de pagamento"), ConPag);
  // carregaCampos reads CONPAG from the grid by this name.
  terminaCriacao({{"ID", 50, nullptr},
                  {"CODREP", 60, nullptr},
                  {"VALINI", 90, "###,##0.00"},
                  {"VALFIN", 90, "###,##0.00"},
                  {"CONPAG", 220, nullptr}});
}

void TRepForDet176::limpaCampos() { ConPag->clear(); }

void TRepForDet176::ListaPoliticasCondicao() {
  abreLista(
      [this] {
        // codigoRep() is read when the callback runs, not when it is handed over.
        return registry::policies::abrePoliticas(data::DMTab().trans(), registry::policies::TipoPolitica::Condicao,
                                                 codigoRep());
      },
      true);
}

registry::policies::PoliticaCondicao TRepForDet176::politicaDaTela() const {
  registry::policies::PoliticaCondicao p;
  p.id = ID;
  p.codRep = codigoRep();
  p.valIni = valorDe(ValMin);
  p.valFin = valorDe(ValMax);
  // Taken as it stands, without trimming; the policy check compares whole texts, so a space at the
  // end would count.
  p.conPag = ConPag->text();
  return p;
}

data::Values TRepForDet176::valoresDaTela() const { return registry::policies::valoresPolitica(politicaDaTela()); }

// ID 0 inserts and reports Saved. Otherwise only what differs from m_lida is written, and the
// result tells whether another workstation got in the way.
data::SaveOutcome TRepForDet176::gravaPolitica() {
  const registry::policies::PoliticaCondicao p = politicaDaTela();
  if (p.id == 0) {
    registry::policies::inserePoliticaCondicao(data::DMTab().trans(), p);
    return data::SaveOutcome::Saved;
  }
  return registry::policies::alteraPolitica(data::DMTab().trans(), p, m_lida);
}

QWidget* TRepForDet176::focoAposGravar() const { return ConPag; }

void TRepForDet176::carregaCampos() { ConPag->setText(DBGrid1->currentValue(QStringLiteral("CONPAG")).toString()); }

QWidget* TRepForDet176::focoAposSelecionar() const { return ValMin; }

QWidget* TRepForDet176::focoAposEliminar() const { return ValMin; }

REPPELM_REGISTER_WINDOW(176, TRepForDet176)
