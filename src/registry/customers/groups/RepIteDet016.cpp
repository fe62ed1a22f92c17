/*
 * Keeps the records of GRUCLI, each with a code, a description and a minimum value, and can lay a
 * panel over the form body that lists the customers of the current group. The constructor builds
 * the fields and the panel, rewires the buttons and then calls finishCreation(). Field values are
 * completed in completaCampos(), and a delete starts in SpeedButton12Click(). The panel opens in
 * SpeedButton3Click() and closes in SGGruCliClick(), reached by its button or by Escape in its
 * grid.
 */
#include "registry/customers/groups/RepIteDet016.h"

#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/WindowRegistry.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fields.h"
#include "platform/ui/Make.h"
#include "platform/ui/Widgets.h"
#include "registry/customers/groups/Grupos.h"

namespace {

app::RegistryForm::Table grupos() {
  app::RegistryForm::Table t;
  t.name = QStringLiteral("GRUCLI");
  // 17 is the number under which the group lookup, TRepForDet017, is registered; the two have to
  // change together.
  t.lookup = 17;
  return t;
}

}  // namespace

TRepForDet016::TRepForDet016(QWidget* parent)
    : RegistryForm(16, QStringLiteral("Cadastro de grupo de clientes - 016"), grupos(), parent) {
  Descricao = addText("DESCRICAO", "Descrição", "Descricao", 40);
  exige(Descricao);
  ValMin = addMoney("VALMINPED", "Valor mínimo do pedido", "ValMin");
  setGridFields({{"CODIGO", "CODIGO", 60}, {"DESCRICAO", "DESCRICAO", 260}});
  SpeedButton3 = addFooterButton("SpeedButton3", QStringLiteral("Quais os clientes que pertencem a este grupo"));

  // the group's customers, over the data panel until "Retorna"
  TelaGru = new ui::Panel(body(), QStringLiteral("TelaGru"));
  TelaGru->setAutoFillBackground(true);
  auto* l = new QVBoxLayout(TelaGru);
  LabelGru = ui::label(TelaGru, "LabelGru", QString());
  DBGrid2 = ui::dataGrid(TelaGru, "DBGrid2",
                         {{QStringLiteral("CODIGO"), QStringLiteral("Codigo"), 60},
                          {QStringLiteral("NOME"), QStringLiteral("Nome"), 280},
                          {QStringLiteral("CGC"), QStringLiteral("CNPJ"), 130},
                          {QStringLiteral("TELEFONE"), QStringLiteral("TELEFONE"), 110},
                          {QStringLiteral("CIDADE"), QStringLiteral("CIDADE"), 150},
                          {QStringLiteral("EMAIL"), QStringLiteral("EMAIL"), 200}});
  SGGruCli = ui::toolButton(TelaGru, "SGGruCli", QStringLiteral("Retorna"));
  l->addWidget(LabelGru);
  l->addWidget(DBGrid2, 1);
  l->addWidget(SGGruCli, 0, Qt::AlignLeft);
  TelaGru->hide();

  // the delete asks first
  disconnect(SpeedButton1, nullptr, this, nullptr);
  // Connected after the line above has dropped what the button had connected to this form;
  // otherwise a click would run those slots as well.
  connect(SpeedButton1, &QToolButton::clicked, this, &TRepForDet016::SpeedButton12Click);
  connect(SpeedButton3, &QToolButton::clicked, this, &TRepForDet016::SpeedButton3Click);
  connect(SGGruCli, &QToolButton::clicked, this, &TRepForDet016::SGGruCliClick);
  finishCreation();
  setEscTarget(DBGrid1, Codigo);
}

bool TRepForDet016::eventFilter(QObject* o, QEvent* e) {
  // The type test stands before the cast, which is valid for key events alone. Returning true
  // consumes the key, so Escape closes the panel and goes no further.
  if (o == DBGrid2 && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
    SGGruCliClick();
    return true;
  }
  return RegistryForm::eventFilter(o, e);
}

bool TRepForDet016::completaCampos() {
  // an empty minimum is no minimum
  if (ValMin->text().trimmed().isEmpty()) ValMin->setText(QStringLiteral("0"));
  // Blank text, spaces included, has become "0" by now, so normalise() is not handed an empty
  // field.
  ValMin->normalise();
  return RegistryForm::completaCampos();
}

// The code tested for use comes from the current grid row, not from the field Codigo. With no
// current row that test is skipped and the question still appears.
void TRepForDet016::SpeedButton12Click() {
  // a group in use is refused before the question
  if (DBGrid1->hasCurrent() && emUso(DBGrid1->currentValue(QStringLiteral("CODIGO")).toInt())) return;
  if (ui::Dialogs::question(QStringLiteral("Elimina Registro?"), ui::Buttons::YesNoCancel) != ui::Answer::Yes) return;
  EliminaClick();
}

void TRepForDet016::SpeedButton3Click() {
  // Text and number are tested separately: the query below uses Cod, while the user sees Codigo. A
  // blank field refuses even when Cod still holds a code.
  if (Codigo->text().trimmed().isEmpty() || Cod == 0) {
    Mensagem(QStringLiteral("VC.DEVE SELECIONAR UM GRUPO"));
    Codigo->setFocus(Qt::OtherFocusReason);
    return;
  }
  // customers of every situation
  try {
    DBGrid2->open(registry::grupos::clientesDoGrupo(connection(), Cod));
  } catch (const db::Error&) {
    // A failed read gives an empty list without a message, and the panel still opens.
    DBGrid2->clearRows();
  }
  LabelGru->setText(QStringLiteral("Grupo: ") + Descricao->text());
  // The panel gets its size by hand on each opening; resizeEvent() repeats this only while it is
  // visible.
  TelaGru->setGeometry(body()->rect());
  TelaGru->show();
  TelaGru->raise();
  DBGrid2->setFocus();
}

void TRepForDet016::SGGruCliClick() {
  TelaGru->hide();
  Descricao->setFocus(Qt::OtherFocusReason);
}

void TRepForDet016::resizeEvent(QResizeEvent* e) {
  RegistryForm::resizeEvent(e);
  if (TelaGru->isVisible()) TelaGru->setGeometry(body()->rect());
}

REPPELM_REGISTER_WINDOW(16, TRepForDet016)
