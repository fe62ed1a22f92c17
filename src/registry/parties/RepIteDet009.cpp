#include "registry/parties/RepIteDet009.h"

#include "app/WindowRegistry.h"

namespace {

app::LookupForm::Config vendedores() {
  using Column = app::LookupForm::Column;
  app::LookupForm::Config s;
  s.table = QStringLiteral("VENDEDOR");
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
QString TRepForDet009::condicaoFixa() const {
  return Ativado == 0 ? QStringLiteral("coalesce(ATIVADO, 0) = 0") : QString();
}

QString TRepForDet009::comandoLista() const {
  const QString fixa = condicaoFixa();
  return QStringLiteral("select * from VENDEDOR") +
         (fixa.isEmpty() ? QString() : QStringLiteral(" where (") + fixa + QLatin1Char(')')) +
         QStringLiteral(" ORDER BY NOME");
}

REPPELM_REGISTER_WINDOW(9, TRepForDet009)
