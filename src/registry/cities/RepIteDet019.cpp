/*
 * Sets up the city lookup window purely as configuration: cidades describes the table, order,
 * columns and search behaviour, and LookupForm does the work. The window registers under number
 * 19, the number the city registry gives as its lookup.
 */
#include "registry/cities/RepIteDet019.h"

#include "app/WindowRegistry.h"

namespace {

app::LookupForm::Config cidades() {
  using Column = app::LookupForm::Column;
  using ui::SearchMatch;
  app::LookupForm::Config s;
  s.table = QStringLiteral("CIDADE");
  s.order = {QStringLiteral("NOME")};
  s.gridName = QStringLiteral("DBGridCid");
  // The code is matched as a whole number; the other columns use the default match of searches.
  s.columns = {
      Column::of("CODIGO", 70, "Código *", "CÓDIGO").searches("Codigo", SearchMatch::WholeNumber),
      Column::of("NOME", 300, "Nome *", "NOME").searches("Nome"),
      Column::of("ESTADO", 70, "Estado *", "ESTADO").searches("ESTADO"),
      Column::of("CODREG", 80, "CodReg *", "CODREG").searches("CodReg"),
  };
  // Counted from zero, so this is NOME, which also orders the rows.
  s.searchColumn = 1;
  s.style = app::LookupForm::Style::SearchLabel;
  s.keys = ui::SearchKeys::Cidades;
  s.titleClickChoosesColumn = true;
  s.markSearchColumnAtStart = true;
  return s;
}

}  // namespace

TRepForDet019::TRepForDet019(QWidget* parent)
    : LookupForm(19, QStringLiteral("Consulta cidades por nome - 019"), cidades(), parent) {
  finishCreation();
}

REPPELM_REGISTER_WINDOW(19, TRepForDet019)
