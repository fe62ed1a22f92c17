/*
 * Sets up the shared lookup form as window 139, listing FORCPR rows ordered by DESCRICAO;
 * constructor and registration must carry the same number.
 */
#include "finance/RepIteDet139.h"

#include "app/WindowRegistry.h"

namespace {

app::LookupForm::Config fornecedores() {
  using Column = app::LookupForm::Column;
  app::LookupForm::Config s;
  s.table = QStringLiteral("FORCPR");
  s.order = {QStringLiteral("DESCRICAO")};
  s.gridName = QStringLiteral("DBGridTra");
  s.columns = {Column::of("CODIGO", 60), Column::of("DESCRICAO", 360).searches("DESCRICAO"), Column::of("FONE", 300),
               Column::of("CNPJ", 200)};
  // Counted from zero, 1 is DESCRICAO, the one column marked searchable; reordering the columns
  // means changing this index.
  s.searchColumn = 1;
  return s;
}

}  // namespace

TRepForDet139::TRepForDet139(QWidget* parent)
    : LookupForm(139, QStringLiteral("CONSULTA FORNECEDOR CTAS.A PAGAR  POR NOME - 139"), fornecedores(), parent) {
  finishCreation();
}

REPPELM_REGISTER_WINDOW(139, TRepForDet139)
