#include "registry/customers/contacts/RepIteDet094.h"

#include "app/Registros.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "app/WindowRegistry.h"
#include "platform/ui/Make.h"
#include "registry/customers/contacts/Contatos.h"

namespace {

app::LookupForm::Config consultaContatos() {
  using Column = app::LookupForm::Column;
  app::LookupForm::Config s;
  s.table = QStringLiteral("CONTATOS");
  s.order = {QStringLiteral("NOME")};
  s.gridName = QStringLiteral("DBGridCid");
  s.columns = {Column::of("CODIGO", 160), Column::of("NOME", 367).searches("Nome")};
  // Counted from zero, so 1 is NOME, the column set up for searching.
  s.searchColumn = 1;
  s.style = app::LookupForm::Style::SearchLabel;
  s.keys = ui::SearchKeys::Cidades;
  s.markSearchColumnAtStart = true;
  return s;
}

}  // namespace

TRepForDet094::TRepForDet094(QWidget* parent)
    : LookupForm(94, QStringLiteral("Consulta contatos por nome - 094"), consultaContatos(), parent) {
  // The base constructor must already have made Tela1 with a box layout, as the cast below relies
  // on it; position 0 puts the new row on top.
  auto* painel = findChild<QWidget*>(QStringLiteral("Tela1"));
  auto* linha = new QHBoxLayout;
  AQuem = ui::comboBox(painel, "AQuem", registry::contatos::donos());
  AQuem->setCurrentIndex(-1);
  Aplica = ui::toolButton(painel, "Aplica", QStringLiteral("Aplica"));
  Todos = ui::toolButton(painel, "Todos", QStringLiteral("Todos"));
  linha->addWidget(ui::label(painel, nullptr, QStringLiteral("A quem pesquisar")));
  linha->addWidget(AQuem, 1);
  linha->addWidget(Aplica);
  linha->addWidget(Todos);
  static_cast<QBoxLayout*>(painel->layout())->insertLayout(0, linha);
  connect(Aplica, &QToolButton::clicked, this, &TRepForDet094::AplicaClick);
  connect(Todos, &QToolButton::clicked, this, &TRepForDet094::TodosClick);
  finishCreation();
}

// The search text is emptied first, so it does not stand beside a list it did not produce. The
// index serves as the ASSOCIA value, 1 for customers, and -1 gives an empty condition, which lists
// all contacts. If the query fails, the rows are cleared so that an earlier list does not pass for
// the result.
void TRepForDet094::AplicaClick() {
  Edit1->clear();
  const int kind = AQuem->currentIndex();
  // the kind narrows this list only: a later search looks at every contact
  try {
    grid()->open(app::registros::lista(QStringLiteral("CONTATOS"),
                                       kind < 0 ? data::Where() : data::Where::eq("ASSOCIA", kind),
                                       {QStringLiteral("NOME")}));
  } catch (const db::Error&) {
    grid()->clearRows();
  }
  grid()->setFocus();
}

void TRepForDet094::TodosClick() {
  AQuem->setCurrentIndex(-1);
  AplicaClick();
}

REPPELM_REGISTER_WINDOW(94, TRepForDet094)
