/*
 * Attaches segments to the current customer and detaches them. The main list supplies the
 * customer, DBGrid1 the segments to choose from and DBGrid2 those the customer has. aposAbrir()
 * loads DBGrid1, and a change of customer or order goes through MostraSegmentos(), which refills
 * DBGrid2 and sends DBGrid1 back to its first row. Both buttons write through registry::segmentos
 * and then read DBGrid2 again.
 */
#include "registry/customers/segments/RepIteDet076.h"

#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/WindowRegistry.h"
#include "data/DataModule.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Make.h"
#include "registry/customers/Cliente.h"
#include "registry/customers/JanelaListaClientes.h"
#include "registry/customers/segments/Segmentos.h"

namespace {

using Column = app::LookupForm::Column;
using ui::SearchMatch;

// Same order as the columns in clientesDoSegmento(), since ordem() uses the index of the clicked
// column: 2 sorts by CIDADE.
const char* const kOrdemSegmento[] = {"CODIGO", "NOME", "CIDADE", "NOMEFAN"};

app::LookupForm::Config clientesDoSegmento() {
  app::LookupForm::Config s;
  s.table = QStringLiteral("CLIENTE");
  s.order = {QStringLiteral("CODIGO")};
  s.gridName = QStringLiteral("DBGridCli");
  s.columns = {
      Column::of("CODIGO", 65, "Código *", "CÓDIGO").searches("Codigo", SearchMatch::AsTyped, Column::Case::AsTyped),
      Column::of("NOME", 319, "Nome *", "NOME").searches("Nome"),
      Column::of("CIDADE", 157, "Cidade *", "CIDADE").searches("Cidade"),
      Column::of("NOMEFAN", 198, "NomeFan *", "NOMEFAN").searches("NOMEFAN"),
  };
  s.searchColumn = 1;
  s.style = app::LookupForm::Style::SearchLabel;
  s.titleClickChoosesColumn = true;
  s.markSearchColumnAtStart = true;
  return s;
}

}  // namespace

TRepForDet076::TRepForDet076(QWidget* parent)
    : LookupForm(76, QStringLiteral("Associa ao cliente segemento(s) do produto - 076"), clientesDoSegmento(), parent) {
  PodeMinimizar = 1;
  SpeedButton1->hide();
  QVBoxLayout* lado = registry::cliente::painelLateral(this, QStringLiteral("PainelSegmentos"));
  QWidget* painel = lado->parentWidget();
  DBGrid1 = ui::dataGrid(painel, "DBGrid1", {{QStringLiteral("DESCRICAO"), QStringLiteral("Seqgmentos"), 260}});
  DBGrid2 =
      ui::dataGrid(painel, "DBGrid2", {{QStringLiteral("DESCRICAO"), QStringLiteral("Associado(s) ao cliente"), 260}});
  SpeedButton8 = ui::toolButton(painel, "SpeedButton8", QStringLiteral("ASSOCCIA"));
  SpeedButton12 = ui::toolButton(painel, "SpeedButton12", QStringLiteral("DESFAZ ASSOCIAÇÃO"));
  lado->addWidget(new QLabel(QStringLiteral("Seqgmentos"), painel));
  lado->addWidget(DBGrid1, 1);
  lado->addWidget(SpeedButton8);
  lado->addWidget(new QLabel(QStringLiteral("Associado(s) ao cliente"), painel));
  lado->addWidget(DBGrid2, 1);
  lado->addWidget(SpeedButton12);
  connect(SpeedButton8, &QToolButton::clicked, this, &TRepForDet076::SpeedButton8Click);
  connect(SpeedButton12, &QToolButton::clicked, this, &TRepForDet076::SpeedButton12Click);
  resize(1200, 640);
  finishCreation();
}

data::Where TRepForDet076::filtroFixo() const { return registry::cliente::listasDiarias(); }

// The starting value of -1 is mapped to entry 0, so the list is in CODIGO order until a title is
// clicked, and the result is never empty.
QStringList TRepForDet076::ordem() const { return {QString::fromLatin1(kOrdemSegmento[m_ordem < 0 ? 0 : m_ordem])}; }

void TRepForDet076::aposAbrir() {
  try {
    DBGrid1->open(registry::segmentos::todos(data::DMTab().trans()));
  } catch (const db::Error&) {
    // An empty DBGrid1 has no current row, so SpeedButton8Click() then does nothing.
    DBGrid1->clearRows();
  }
  MostraSegmentos();
}

// SpeedButton8Click() calls this directly and not MostraSegmentos(), which would send DBGrid1 back
// to its first row and lose the place among the segments.
void TRepForDet076::segmentosDoCliente(int codCli) {
  try {
    DBGrid2->open(registry::segmentos::doCliente(data::DMTab().trans(), codCli));
  } catch (const db::Error&) {
    DBGrid2->clearRows();
  }
  DBGrid2->last();
}

void TRepForDet076::linhaAtualMudou() { MostraSegmentos(); }

void TRepForDet076::aposEscolherColuna() {
  // Set before listaTudo(), because ordem() reads it.
  m_ordem = Tipo;
  listaTudo();
  MostraSegmentos();
}

void TRepForDet076::MostraSegmentos() {
  // Without a current customer the query runs with code 0, so the rows of the previous customer do
  // not stay on show.
  const int codCli = grid()->hasCurrent() ? grid()->currentValue(QStringLiteral("CODIGO")).toInt() : 0;
  segmentosDoCliente(codCli);
  DBGrid1->first();
}

void TRepForDet076::SpeedButton8Click() {
  if (!grid()->hasCurrent() || !DBGrid1->hasCurrent()) return;
  const int codCli = grid()->currentValue(QStringLiteral("CODIGO")).toInt();
  // Kept for the step at the end: with 4 segments, row 2 moves on to row 3, while row 3 gives 4 <
  // 4, which fails, and goes back to row 0.
  const int linha = DBGrid1->currentRow();
  const int codSeg = DBGrid1->currentValue(QStringLiteral("CODIGO")).toInt();
  try {
    // A result of false means that the customer has this segment already. There is no return in
    // that case: DBGrid2 is read again and DBGrid1 still moves to the next segment. Only a
    // database error stops here and leaves the row where it is.
    if (!registry::segmentos::associa(data::DMTab().trans(), codCli, codSeg,
                                      DBGrid1->currentValue(QStringLiteral("DESCRICAO")).toString())) {
      Mensagem(QStringLiteral("JÁ LANÇADO !!"));
      grid()->setFocus();
    }
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
    return;
  }
  segmentosDoCliente(codCli);
  // ready to attach the next segment, from the first after the last
  DBGrid1->setCurrentRow(linha + 1 < DBGrid1->rows()->rowCount() ? linha + 1 : 0);
}

void TRepForDet076::SpeedButton12Click() {
  if (grid()->hasCurrent() && DBGrid2->hasCurrent()) {
    try {
      // The segment's code is called CODSEG in the association rows of DBGrid2, but CODIGO in
      // DBGrid1. Neither is a displayed column, so the queries behind the grids must keep
      // supplying them.
      registry::segmentos::desfaz(data::DMTab().trans(), grid()->currentValue(QStringLiteral("CODIGO")).toInt(),
                                  DBGrid2->currentValue(QStringLiteral("CODSEG")).toInt());
    } catch (const db::Error&) {
      // nothing to undo
    }
  }
  // Runs in every case, also when no row was selected or the removal failed, so DBGrid2 is read
  // again from the table.
  MostraSegmentos();
  grid()->setFocus();
}

REPPELM_REGISTER_WINDOW(76, TRepForDet076)
