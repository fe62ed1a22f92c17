/*
 * Marks customers by a click and moves the marked ones into a chosen group. A mark lives in the
 * table, not in the form, so DBGridCliCellClick() writes it and then reads the list again to show
 * it. SelecionaGrupo() sets CodGru, which AssociaGrupo() and MostraClientesGrupo() depend on. The
 * grid is filled in two ways: through listaTudo() of the base class, or through mostra() with a
 * filter of its own.
 */
#include "registry/customers/groups/RepIteDet111.h"

#include <QBoxLayout>
#include <QLabel>
#include <QToolButton>

#include "app/Registros.h"
#include "app/WindowRegistry.h"
#include "data/DataModule.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Make.h"
#include "registry/customers/Cliente.h"
#include "registry/customers/JanelaListaClientes.h"
#include "registry/customers/groups/Grupos.h"

namespace {

using Column = app::LookupForm::Column;
using ui::SearchMatch;

// Runs parallel to the columns in clientes111(), so the index of a clicked column finds its sort
// field: 2 gives NOME. Entry 0 belongs to the mark column and is null. A column added or moved
// there must be added or moved here too.
const char* const kOrdem[] = {nullptr, "CODIGO", "NOME", "NOMEFAN", "CIDADE", "TELEFONE", "CGC", "CODGRU"};

app::LookupForm::Config clientes111() {
  app::LookupForm::Config s;
  s.table = QStringLiteral("CLIENTE");
  s.gridName = QStringLiteral("DBGridCli");
  s.columns = {
      Column::of("SELECIONADO", 40, "SEL", "SEL"),
      Column::of("CODIGO", 60, "Código *", "CÓDIGO").searches("Codigo", SearchMatch::Contains, Column::Case::AsTyped),
      Column::of("NOME", 260, "Nome *", "NOME").searches("Nome"),
      Column::of("NOMEFAN", 180, "NomeFan *", "NOMEFAN").searches("NOMEFAN"),
      Column::of("CIDADE", 140, "Cidade *", "CIDADE").searches("Cidade"),
      Column::of("TELEFONE", 120, "Telefone *", "TELEFONE").searches("Telefone"),
      Column::of("CGC", 130, "Cnpj *", "CNPJ").searches("CGC"),
      Column::of("CODGRU", 70, "CODGRU *", "CODGRU").searches("CODGRU", SearchMatch::Contains, Column::Case::Lower),
  };
  // 2 is NOME, because the mark column takes index 0 and CODIGO index 1.
  s.searchColumn = 2;
  s.style = app::LookupForm::Style::SearchLabel;
  s.titleClickChoosesColumn = true;
  s.markSearchColumnAtStart = true;
  return s;
}

}  // namespace

TRepForDet111::TRepForDet111(QWidget* parent)
    : LookupForm(111, QStringLiteral("Associa clientes a um grupo - 111"), clientes111(), parent) {
  PodeMinimizar = 1;
  SpeedButton1->hide();  // nothing is chosen here
  QVBoxLayout* lado = registry::cliente::painelLateral(this, QStringLiteral("TelaPed"));
  QWidget* painel = lado->parentWidget();
  NomGru = ui::label(painel, "NomGru", QStringLiteral("SEM FILTRO"));
  NomGru->setWordWrap(true);
  SelGru = ui::toolButton(painel, "SelGru", QStringLiteral("Selecionar o grupo"));
  AssGru = ui::toolButton(painel, "AssGru", QStringLiteral("Associa ao grupo "));
  MosSel = ui::toolButton(painel, "MosSel", QStringLiteral("Mostra os selecionados"));
  MosGru = ui::toolButton(painel, "MosGru", QStringLiteral("Mostrar clientes do grupo"));
  LimSel = ui::toolButton(painel, "LimSel", QStringLiteral("Limpa seleção"));
  SpeedButton2 = ui::toolButton(painel, "SpeedButton2", QStringLiteral("▲"));
  SpeedButton3 = ui::toolButton(painel, "SpeedButton3", QStringLiteral("▼"));
  for (QToolButton* b : {SelGru, AssGru, MosSel, MosGru, LimSel, SpeedButton2, SpeedButton3}) {
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  }
  for (QToolButton* b : {SpeedButton2, SpeedButton3}) {
    // Holding an arrow down repeats its click every 40 ms, so the current row keeps moving.
    // NoFocus keeps a click on the arrows from taking the keyboard focus.
    b->setAutoRepeat(true);
    b->setAutoRepeatInterval(40);
    b->setFocusPolicy(Qt::NoFocus);
  }
  for (QWidget* w : {static_cast<QWidget*>(NomGru), static_cast<QWidget*>(SelGru), static_cast<QWidget*>(AssGru),
                     static_cast<QWidget*>(MosSel), static_cast<QWidget*>(MosGru), static_cast<QWidget*>(LimSel)})
    lado->addWidget(w);
  // The stretch takes up the free height, so the two arrows added after it sit at the bottom of
  // the side panel.
  lado->addStretch();
  lado->addWidget(SpeedButton2);
  lado->addWidget(SpeedButton3);

  // a click marks or unmarks; nothing closes on a click
  disconnect(grid(), &QAbstractItemView::doubleClicked, this, nullptr);
  connect(grid(), &QAbstractItemView::clicked, this, &TRepForDet111::DBGridCliCellClick);
  connect(SelGru, &QToolButton::clicked, this, &TRepForDet111::SelecionaGrupo);
  connect(AssGru, &QToolButton::clicked, this, &TRepForDet111::AssociaGrupo);
  connect(MosSel, &QToolButton::clicked, this, &TRepForDet111::MostraSelecionados);
  connect(MosGru, &QToolButton::clicked, this, &TRepForDet111::MostraClientesGrupo);
  connect(LimSel, &QToolButton::clicked, this, &TRepForDet111::LimpaSelecao);
  connect(SpeedButton2, &QToolButton::clicked, this, [this] {
    if (grid()->currentRow() > 0) grid()->setCurrentRow(grid()->currentRow() - 1);
  });
  connect(SpeedButton3, &QToolButton::clicked, this, [this] {
    // With 5 rows, row 3 gives 4 < 5 and moves on to row 4; row 4 gives 5 < 5, so the last row
    // stays current and nothing wraps.
    if (grid()->currentRow() + 1 < grid()->rows()->rowCount()) grid()->setCurrentRow(grid()->currentRow() + 1);
  });
  resize(1200, 640);
  finishCreation();
}

data::Where TRepForDet111::filtroFixo() const { return registry::cliente::listasDiarias(); }

QStringList TRepForDet111::ordem() const {
  // The test is > 0 and not >= 0 because entry 0 is null and names no field. At the start m_ordem
  // is -1, and an empty list goes back.
  if (m_ordem > 0) return {QString::fromLatin1(kOrdem[m_ordem])};
  return {};
}

void TRepForDet111::aposEscolherColuna() {
  if (Tipo == 0) return;  // the mark column is only marked
  // Stored before the reload, because ordem() answers from m_ordem.
  m_ordem = Tipo;
  listaTudo();
}

void TRepForDet111::DBGridCliCellClick() {
  if (!grid()->hasCurrent()) return;
  const int codigo = grid()->currentValue(QStringLiteral("CODIGO")).toInt();
  // The new mark is the opposite of the stored one: 1 becomes 0, any other value becomes 1.
  const int marca = grid()->currentValue(QStringLiteral("SELECIONADO")).toInt() == 1 ? 0 : 1;
  if (marca == 1 && grid()->currentValue(QStringLiteral("CODGRU")).toInt() != 0)
    Mensagem(QStringLiteral("este cliente ja está num grupo - VERIFIQUE!!!"));
  try {
    // The message above is only a warning: a customer that already has a group is marked all the
    // same. Taking a mark away gives no warning.
    registry::grupos::marca(connection(), codigo, marca == 1);
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
    return;
  }
  listaTudo();
  // The reload may leave another row current, so the customer is found again by the code read
  // before the write.
  grid()->locate(QStringLiteral("CODIGO"), codigo);
}

void TRepForDet111::SelecionaGrupo() {
  // The marks are cleared before the lookup opens, so they are gone even when the user leaves it
  // without a choice. In that case CodGru and its label stay as they were.
  LimpaSelecao();
  const auto row = app::abreConsulta(17);
  if (!row) return;
  CodGru = app::codigoEscolhido(row);
  NomGru->setText(QString::number(CodGru) + QStringLiteral(" - ") + row->value(QStringLiteral("DESCRICAO")).toString());
}

void TRepForDet111::AssociaGrupo() {
  if (CodGru == 0) {
    Mensagem(QStringLiteral("NÃO HÁ GRUPO SELECIONADO"));
    grid()->setFocus();
    return;
  }
  // Set outside the try block because the count is needed after it: a database error and a count
  // of 0 end in different messages.
  int associados = 0;
  try {
    associados = registry::grupos::associaMarcados(connection(), CodGru);
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
    return;
  }
  // nothing marked, nothing done: no success to report
  if (associados == 0) {
    Mensagem(QStringLiteral("NÃO HÁ CLIENTE SELECIONADO"));
    grid()->setFocus();
    return;
  }
  Mensagem(QStringLiteral("PROCESSO EFETIVADO!!"));
  MostraSelecionados();
}

// Only the given filter reaches the query. filtroFixo() is not added, so customers it leaves out
// of the normal list can appear here. The filter is not stored either, so a later listaTudo()
// knows nothing of it.
void TRepForDet111::mostra(const data::Where& filtro) {
  try {
    grid()->open(app::registros::lista(QStringLiteral("CLIENTE"), filtro));
  } catch (const db::Error&) {
    grid()->clearRows();
  }
}

void TRepForDet111::MostraSelecionados() { mostra(data::Where::eq("SELECIONADO", 1)); }

// CodGru is 0 until a group is chosen, and the filter then reads CODGRU = 0.
void TRepForDet111::MostraClientesGrupo() { mostra(data::Where::eq("CODGRU", CodGru)); }

void TRepForDet111::LimpaSelecao() {
  try {
    registry::grupos::limpaMarcas(connection());
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
  }
  // Runs after a failure as well, so the list is read again whether or not the marks could be
  // cleared.
  listaTudo();
}

// In a QDialog both accept() and reject() end in done(), so the marks are cleared whatever the
// result r is. It happens before the base method finishes the dialog.
void TRepForDet111::done(int r) {
  LimpaSelecao();
  LookupForm::done(r);
}

REPPELM_REGISTER_WINDOW(111, TRepForDet111)
