/*
 * Describes a lookup over REGIAO, sorted and searched by DESCRICAO, and leaves the rest to
 * LookupForm.
 */
#include "registry/regions/RepIteDet011.h"

#include "app/WindowRegistry.h"

namespace {

app::LookupForm::Config regioes() {
  using Column = app::LookupForm::Column;
  app::LookupForm::Config s;
  s.table = QStringLiteral("REGIAO");
  s.order = {QStringLiteral("DESCRICAO")};
  s.gridName = QStringLiteral("DBGridReg");
  s.columns = {Column::of("CODIGO", 70), Column::of("DESCRICAO", 330).searches("DESCRICAO")};
  // Counts from 0, so 1 is DESCRICAO; it must follow that column if the list above is reordered.
  s.searchColumn = 1;
  return s;
}

}  // namespace

TRepForDet011::TRepForDet011(QWidget* parent)
    : LookupForm(11, QStringLiteral("Consulta região por descrição - 011"), regioes(), parent) {
  finishCreation();
}

REPPELM_REGISTER_WINDOW(11, TRepForDet011)
