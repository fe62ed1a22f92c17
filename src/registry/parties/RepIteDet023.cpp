/*
 * Sets up the shared lookup window over REPRES, sorted by name and searchable by three columns;
 * the one rule added here is the fixed filter.
 */
#include "registry/parties/RepIteDet023.h"

#include "app/WindowRegistry.h"
#include "registry/parties/Representada.h"

namespace {

app::LookupForm::Config consultaRepresentadas() {
  using Column = app::LookupForm::Column;
  app::LookupForm::Config s;
  s.table = QStringLiteral("REPRES");
  s.order = {QStringLiteral("NOME")};
  s.gridName = QStringLiteral("DBGridRep");
  s.columns = {
      Column::of("CODIGO", 70, "Código *", "CÓDIGO").searches("CODIGO", ui::SearchMatch::WholeNumber),
      Column::of("NOME", 300, "Nome *", "NOME").searches("NOME"),
      Column::of("NOMEFANTASIA", 240, "Nome Fantasia *", "NOME FANTASIA").searches("NOMEFANTASIA"),
  };
  // Counts from zero, so 1 is NOME, the column the list is also ordered by.
  s.searchColumn = 1;
  s.titleClickChoosesColumn = true;
  s.markSearchColumnAtStart = true;
  return s;
}

}  // namespace

TRepForDet023::TRepForDet023(QWidget* parent)
    : LookupForm(23, QStringLiteral("Consulta representada por nome - 023"), consultaRepresentadas(), parent) {
  finishCreation();
}

// Todas is read at each call, so the opener has to set it before the list is queried.
data::Where TRepForDet023::filtroFixo() const {
  return Todas == 1 ? data::Where() : registry::representada::ativas();
}

REPPELM_REGISTER_WINDOW(23, TRepForDet023)
