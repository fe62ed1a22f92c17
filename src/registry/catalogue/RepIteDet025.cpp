#include "registry/catalogue/RepIteDet025.h"

#include "app/WindowRegistry.h"
#include "platform/core/Text.h"

namespace {

constexpr int kDesativada = 5;

app::LookupForm::Config classes() {
  using Column = app::LookupForm::Column;
  using ui::SearchMatch;
  app::LookupForm::Config s;
  s.table = QStringLiteral("CLASSE");
  s.listStatement = QStringLiteral("select * from CLASSE ORDER BY DESCRICAO");
  s.gridName = QStringLiteral("DBGridCla");
  s.columns = {
      Column::of("CODIGO", 70, "Código *", "CÓDIGO").searches("Codigo", SearchMatch::WholeNumber),
      Column::of("DESCRICAO", 280, "Descrição *", "DESRCRIÇÃO").searches("DESCRICAO"),
      Column::of("LEGENDA", 70, "Legenda *", "LEGENDA").searches("LEGENDA"),
      Column::of("COLECAO", 160, "Coleção *", "COLEÇÃO").searches("COLECAO"),
      Column::of("REPRESENTADA", 110, "Representada *", "REPRESENTADA").searches("REPRESENTADA", SearchMatch::WholeNumber),
      Column::of("DESATIVADA", 110, "1 = Desativada", "1 = Desativada"),
  };
  s.searchColumn = 1;
  s.titleClickChoosesColumn = true;
  s.markSearchColumnAtStart = true;
  return s;
}

}  // namespace

TRepForDet025::TRepForDet025(QWidget* parent)
    : LookupForm(25, QStringLiteral("Consulta classe por descrição - 025"), classes(), parent) {
  finishCreation();
}

QString TRepForDet025::comandoLista() const {
  // an emptied search lists every class by name
  if (m_aberta) return config().listStatement;
  QStringList cond;
  if (CodRep != 0) cond << QStringLiteral("(REPRESENTADA = %1 or REPRESENTADA = 0)").arg(CodRep);
  if (!ColSel.isEmpty()) cond << QStringLiteral("COLECAO = ") + core::sqlLiteral(ColSel);
  QString sql = QStringLiteral("select * from CLASSE");
  if (!cond.isEmpty()) sql += QStringLiteral(" where ") + cond.join(QStringLiteral(" and "));
  return sql + QStringLiteral(" ORDER BY DESCRICAO");
}

void TRepForDet025::aposAbrir() {
  m_aberta = true;
  grid()->setTitle(1, QStringLiteral("DESCRIÇÃO"));
}

bool TRepForDet025::tituloProprio(int column) {
  if (column != kDesativada) return false;
  // the state column is not searched: its title only resets the others
  const int tipo = Tipo;
  Edit1->clear();
  escolheColuna(tipo);
  return true;
}

REPPELM_REGISTER_WINDOW(25, TRepForDet025)
