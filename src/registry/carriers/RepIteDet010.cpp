/*
 * Sets up the shared lookup window on the TRANSP table, sorted and searched by DESCRICAO, and
 * registers it as window 10.
 */
#include "registry/carriers/RepIteDet010.h"

#include "app/WindowRegistry.h"

namespace {

app::LookupForm::Config transportadoras() {
  using Column = app::LookupForm::Column;
  app::LookupForm::Config s;
  s.table = QStringLiteral("TRANSP");
  s.order = {QStringLiteral("DESCRICAO")};
  s.gridName = QStringLiteral("DBGridTra");
  s.columns = {Column::of("CODIGO", 60), Column::of("DESCRICAO", 260).searches("DESCRICAO"),
               Column::of("FONE", 120), Column::of("CNPJ", 140), Column::of("CIDADE", 160)};
  // Counted from zero in the columns above: 1 is DESCRICAO, the one marked for searching.
  s.searchColumn = 1;
  return s;
}

}  // namespace

TRepForDet010::TRepForDet010(QWidget* parent)
    : LookupForm(10, QStringLiteral("CONSULTA TRASPORTADORA  POR NOME - 010"), transportadoras(), parent) {
  finishCreation();
}

REPPELM_REGISTER_WINDOW(10, TRepForDet010)
