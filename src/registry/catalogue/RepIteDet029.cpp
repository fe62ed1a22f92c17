#include "registry/catalogue/RepIteDet029.h"

#include "app/WindowRegistry.h"

namespace {

app::LookupForm::Config colecoes() {
  using Column = app::LookupForm::Column;
  using ui::SearchMatch;
  app::LookupForm::Config s;
  s.table = QStringLiteral("LINHA");
  s.listStatement = QStringLiteral("select * from LINHA ORDER BY DESCRICAO");
  s.gridName = QStringLiteral("DBGridCol");
  s.columns = {
      Column::of("CODIGO", 70, "Código *", "CÓDIGO").searches("Codigo", SearchMatch::WholeNumber),
      Column::of("REPRESENTADA", 110, "Representada *", "REPRESENTADA").searches("REPRESENTADA", SearchMatch::WholeNumber),
      Column::of("DESCRICAO", 330, "Descrição *", "DESRCRIÇÃO").searches("DESCRICAO"),
  };
  s.searchColumn = 2;
  s.titleClickChoosesColumn = true;
  s.markSearchColumnAtStart = true;
  return s;
}

}  // namespace

TRepForDet029::TRepForDet029(QWidget* parent)
    : LookupForm(29, QStringLiteral("Consulta coleção - 029"), colecoes(), parent) {
  finishCreation();
}

QString TRepForDet029::comandoLista() const {
  // an emptied search lists every collection
  if (m_aberta) return config().listStatement;
  QStringList cond;
  if (CodRep != 0)
    cond << QStringLiteral("(Representada = %1 or Representada = 0)").arg(CodRep);
  if (SoAtivo != 9) cond << QStringLiteral("(Ativado <> 1 or Ativado is null)");
  QString sql = QStringLiteral("select * from LINHA");
  if (!cond.isEmpty()) sql += QStringLiteral(" where ") + cond.join(QStringLiteral(" and "));
  return sql + QStringLiteral(" ORDER BY DESCRICAO");
}

void TRepForDet029::aposAbrir() {
  m_aberta = true;
  grid()->setTitle(0, QStringLiteral("COD."));
  grid()->setTitle(2, QStringLiteral("DESCRIÇÃO"));
}

REPPELM_REGISTER_WINDOW(29, TRepForDet029)
