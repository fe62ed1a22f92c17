/*
 * Configures the lookup over CLASSE, sorted by description, and narrows its opening list.
 * filtroLista applies CodRep and ColSel until aposAbrir sets m_aberta; from then on it returns no
 * condition, so later lists cover every class.
 */
#include "registry/catalogue/RepIteDet025.h"

#include "app/WindowRegistry.h"
#include "platform/core/Text.h"

namespace {

// Position of DESATIVADA in the column list below, counted from 0; it must follow any reordering
// there.
constexpr int kDesativada = 5;

app::LookupForm::Config classes() {
  using Column = app::LookupForm::Column;
  using ui::SearchMatch;
  app::LookupForm::Config s;
  s.table = QStringLiteral("CLASSE");
  s.order = {QStringLiteral("DESCRICAO")};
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

data::Where TRepForDet025::filtroLista() const {
  // an emptied search lists every class by name
  data::Where w;
  if (m_aberta) return w;
  // With CodRep 7 the list holds the classes of manufacturers 7 and 0, since 0 marks a class that
  // serves them all.
  if (CodRep != 0) w.in("REPRESENTADA", {CodRep, 0});
  if (!ColSel.isEmpty()) w.andEq("COLECAO", ColSel);
  return w;
}

void TRepForDet025::aposAbrir() {
  m_aberta = true;
  grid()->setTitle(1, QStringLiteral("DESCRIÇÃO"));
}

// Returning true keeps the click from the usual column choice: the search text is emptied and the
// column already in force is chosen again.
bool TRepForDet025::tituloProprio(int column) {
  if (column != kDesativada) return false;
  // the state column is not searched: its title only resets the others
  const int tipo = Tipo;
  Edit1->clear();
  escolheColuna(tipo);
  return true;
}

REPPELM_REGISTER_WINDOW(25, TRepForDet025)
