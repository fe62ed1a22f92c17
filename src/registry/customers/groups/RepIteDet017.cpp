/*
 * A lookup over GRUCLI ordered by description, made of a configuration that the constructor hands
 * to LookupForm.
 */
#include "registry/customers/groups/RepIteDet017.h"

#include "app/WindowRegistry.h"

namespace {

app::LookupForm::Config consultaGrupos() {
  using Column = app::LookupForm::Column;
  app::LookupForm::Config s;
  s.table = QStringLiteral("GRUCLI");
  s.order = {QStringLiteral("DESCRICAO")};
  s.gridName = QStringLiteral("DBGrid1");
  s.columns = {Column::of("CODIGO", 70), Column::of("DESCRICAO", 330).searches("Descricao")};
  // Columns count from 0, so 1 is DESCRICAO, the one column declared with searches().
  s.searchColumn = 1;
  return s;
}

}  // namespace

TRepForDet017::TRepForDet017(QWidget* parent)
    : LookupForm(17, QStringLiteral("Consulta grupos clientes por descrição. - 017"), consultaGrupos(), parent) {
  finishCreation();
}

REPPELM_REGISTER_WINDOW(17, TRepForDet017)
