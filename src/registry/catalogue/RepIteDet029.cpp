/*
 * Configures the lookup over the LINHA table, sorted and searched by description. CodRep and
 * SoAtivo narrow the list until aposAbrir sets m_aberta; after that filtroLista returns no
 * condition.
 */
#include "registry/catalogue/RepIteDet029.h"

#include "app/WindowRegistry.h"

namespace {

app::LookupForm::Config consultaColecoes() {
  using Column = app::LookupForm::Column;
  using ui::SearchMatch;
  app::LookupForm::Config s;
  s.table = QStringLiteral("LINHA");
  s.order = {QStringLiteral("DESCRICAO")};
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
    : LookupForm(29, QStringLiteral("Consulta coleção - 029"), consultaColecoes(), parent) {
  finishCreation();
}

data::Where TRepForDet029::filtroLista() const {
  // an emptied search lists every collection
  data::Where w;
  if (m_aberta) return w;
  // With CodRep 7 the list holds the collections of manufacturers 7 and 0.
  if (CodRep != 0) w.in("REPRESENTADA", {CodRep, 0});
  // ATIVADO 1 marks a deactivated collection, so the rows kept are those with another value or
  // with none. SoAtivo 9 skips the test.
  if (SoAtivo != 9) w.add("ATIVADO", data::Where::Op::NeOrNull, 1);
  return w;
}

void TRepForDet029::aposAbrir() {
  m_aberta = true;
  grid()->setTitle(0, QStringLiteral("COD."));
  grid()->setTitle(2, QStringLiteral("DESCRIÇÃO"));
}

REPPELM_REGISTER_WINDOW(29, TRepForDet029)
