/*
 * Builds the REGIAO registration window from a table description, two fields and the grid columns,
 * all added before finishCreation.
 */
#include "registry/regions/RepIteDet014.h"

#include "app/WindowRegistry.h"

namespace {

app::RegistryForm::Table regiao() {
  app::RegistryForm::Table t;
  t.name = QStringLiteral("REGIAO");
  t.lookup = 11;
  // The key must match the property name declared in TRepForDet011 (window 11); being a string, a
  // mismatch still compiles.
  t.lookupPreset = {{QStringLiteral("QuemChamou"), 14}};
  return t;
}

}  // namespace

TRepForDet014::TRepForDet014(QWidget* parent)
    : RegistryForm(14, QStringLiteral("Cadastro de região - 014"), regiao(), parent) {
  Descricao = addText("DESCRICAO", "Nome da Região", "Descricao", 40);
  exige(Descricao);
  Observacao = addMemo("OBSERVACAO", "Observações referente a região", "Observacao");
  setGridFields({{"CODIGO", "CODIGO", 70}, {"DESCRICAO", "DESCRICAO", 280}});
  finishCreation();
}

REPPELM_REGISTER_WINDOW(14, TRepForDet014)
