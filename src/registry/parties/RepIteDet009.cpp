#include "registry/parties/RepIteDet009.h"

#include "app/WindowRegistry.h"

namespace {

app::LookupForm::Config vendedores() {
  using Column = app::LookupForm::Column;
  app::LookupForm::Config s;
  s.table = QStringLiteral("VENDEDOR");
  s.order = {QStringLiteral("NOME")};
  s.gridName = QStringLiteral("DBGridVen");
  s.columns = {Column::of("CODIGO", 70, "Código *"), Column::of("NOME", 320, "Nome *").searches("NOME"),
               Column::of("TELEFONE", 160, "Telfone")};
  s.searchColumn = 1;
  return s;
}

}  // namespace

TRepForDet009::TRepForDet009(QWidget* parent)
    : LookupForm(9, QStringLiteral("CONSULTA VENDEDORES POR NOME - 009"), vendedores(), parent) {
  finishCreation();
}

// A deactivated salesperson stays out of the documents' lookups however the
// user searches; a salesperson whose flag was never set counts as active.
data::Where TRepForDet009::filtroFixo() const {
  return Ativado == 0 ? data::Where().add("ATIVADO", data::Where::Op::EqOrNull, 0) : data::Where();
}

REPPELM_REGISTER_WINDOW(9, TRepForDet009)
