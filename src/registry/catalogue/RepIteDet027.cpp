/*
 * Configures the lookup over the COR table, sorted and searched by description at the start, with
 * code and manufacturer as the other search columns. No filter is added here, so the colours of
 * every manufacturer are offered.
 */
#include "registry/catalogue/RepIteDet027.h"

#include "app/WindowRegistry.h"

namespace {

app::LookupForm::Config consultaCores() {
  using Column = app::LookupForm::Column;
  using ui::SearchMatch;
  app::LookupForm::Config s;
  s.table = QStringLiteral("COR");
  s.order = {QStringLiteral("DESCRICAO")};
  s.gridName = QStringLiteral("DBGridCor");
  s.columns = {
      Column::of("CODIGO", 70, "Código *", "CÓDIGO").searches("Codigo", SearchMatch::WholeNumber),
      Column::of("REP", 70, "Rep *", "REP").searches("REP", SearchMatch::WholeNumber),
      Column::of("DESCRICAO", 330, "Descrição *", "DESRCRIÇÃO").searches("DESCRICAO"),
  };
  // Index into the columns above, counted from 0: 2 is DESCRICAO. aposAbrir retitles the same
  // position, so the two change together.
  s.searchColumn = 2;
  s.titleClickChoosesColumn = true;
  s.markSearchColumnAtStart = true;
  return s;
}

}  // namespace

TRepForDet027::TRepForDet027(QWidget* parent) : LookupForm(27, QStringLiteral("Consulta cor - 027"), consultaCores(), parent) {
  finishCreation();
}

void TRepForDet027::aposAbrir() {
  // at the start the name column is marked in full
  grid()->setTitle(2, QStringLiteral("DESCRIÇÃO"));
}

REPPELM_REGISTER_WINDOW(27, TRepForDet027)
