/*
 * Runs the collection registry over the LINHA table and carries a renamed collection through to
 * the data that holds its name. Cod decides a save: 0 inserts, another value changes that row.
 * carregaRegistro sets Cod and keeps the name as read in ColAnt; GravaClick updates the row first
 * and then passes the old and new names to MudaColecao. Entering the manufacturer field resets
 * this state, so a collection has to be selected after the manufacturer.
 */
#include "registry/catalogue/RepIteDet028.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include "app/LookupForm.h"
#include "app/WindowRegistry.h"
#include "data/DataModule.h"
#include "registry/catalogue/Catalogo.h"
#include "registry/catalogue/Janelas.h"

using namespace registry::catalogo;

namespace {

app::RegistroPorRepresentadaForm::Config colecoes() {
  app::RegistroPorRepresentadaForm::Config c;
  c.table = QStringLiteral("LINHA");
  c.order = {QStringLiteral("CODIGO")};
  c.campo = "Representada";
  c.rotulo = QStringLiteral("Codigo da representada (zero = todas)");
  c.grade = "DBGrid1";
  c.colunas = {{QStringLiteral("CODIGO"), QStringLiteral("CODIGO"), 70},
               {QStringLiteral("REPRESENTADA"), QStringLiteral("REPRESENTADA"), 110},
               {QStringLiteral("DESCRICAO"), QStringLiteral("DESCRICAO"), 320}};
  c.seleciona = "SpeedButton5";
  c.elimina = "SpeedButton12";
  c.consulta = 29;
  return c;
}

}  // namespace

TRepForDet028::TRepForDet028(QWidget* parent)
    : RegistroPorRepresentadaForm(28, QStringLiteral("Cadastro de coleção - 028"), colecoes(), parent) {
  Representada = campoRepresentada();
  DBGrid1 = grade();
  SpeedButton5 = botaoSeleciona();
  SpeedButton12 = botaoElimina();
  SpeedButton2 = botaoConsulta();
  Descricao = campos().text("Descricao", QStringLiteral("Descrição da coleção"), "DESCRICAO");
  nomeiaRotulo(Descricao, "LabelDescricao");
  auto* botoes = campos().buttonRow();
  Grava = campos().button(botoes, "Grava", QStringLiteral("GRAVA"));
  // The caption tells the meaning, not the name: a tick saves 1 in ATIVADO, and 1 marks a
  // deactivated collection, which lookup 029 leaves out unless SoAtivo is 9.
  Ativado = ui::checkBox(nullptr, "Ativado", QStringLiteral("Desativado"));
  botoes->addWidget(Ativado);
  resize(820, 600);

  encadeia({Representada, Descricao, Grava});
  setTabOrder(Grava, Ativado);
  setTabOrder(Ativado, DBGrid1);
  setPrimeiroCampo(Descricao);
  setExitCheck(Descricao, [this] { return DescricaoExit(); });
  // a changed code leaves the list closed until the field is left
  connect(Representada, &QLineEdit::textEdited, this, [this] { DBGrid1->clearRows(); });
  connect(Grava, &QPushButton::clicked, this, &TRepForDet028::GravaClick);
  finishCreation();
}

void TRepForDet028::FormActivate() {
  JaFez = 1;
  representadaEntra();
  Representada->setFocus(Qt::OtherFocusReason);
}

// Enter, Return and Esc in the grid all select the current row; returning true keeps the key from
// the base window.
bool TRepForDet028::eventFilter(QObject* o, QEvent* e) {
  if (o == DBGrid1 && e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Escape) {
      SpeedButton5Click();
      return true;
    }
  }
  return RegistroPorRepresentadaForm::eventFilter(o, e);
}

// ColAnt and Cod are cleared together, as the old name has a meaning only for the selected row.
void TRepForDet028::representadaEntra() {
  ColAnt.clear();
  Ativado->setChecked(false);
  listaGrade();
  LR->clear();
  Descricao->clear();
  Cod = 0;
}

void TRepForDet028::representadaLida(int rep) {
  Rep = rep;
  listaGrade(porRepresentada("REPRESENTADA", rep));
}

bool TRepForDet028::DescricaoExit() {
  if (voltando()) return true;  // the save itself leaves the name field
  // With a collection selected there is no duplicate check; the box is set from the grid's current
  // row instead.
  if (Cod != 0) {
    Ativado->setChecked(DBGrid1->currentValue(QStringLiteral("ATIVADO")).toInt() == 1);
    return true;
  }
  // The code is read from the field itself here, and the search covers just the rows the grid
  // holds.
  const int rep = representadaDoCampo();
  if (DBGrid1->rows()->findRow({{QStringLiteral("REPRESENTADA"), rep}, {QStringLiteral("DESCRICAO"), Descricao->text()}}) < 0)
    return true;
  Mensagem(QStringLiteral("Coleção ja cadastrada"));
  return false;
}

void TRepForDet028::GravaClick() {
  if (!exigePreenchido(Descricao, QStringLiteral("Descrição da coleção"))) return;
  // No value means the manufacturer was not accepted, and nothing is saved.
  const auto rep = representadaParaGravar(true);
  if (!rep) return;
  db::Connection& c = data::DMTab().trans();
  try {
    if (Cod == 0) {
      // The insert takes manufacturer and name only, so the box has no effect on a new collection.
      incluiColecao(c, *rep, Descricao->text());
    } else {
      // the row first: a name another workstation changed meanwhile moves
      // nothing of the products and orders
      if (naoGravou(alteraColecao(c, Cod, *rep, Descricao->text(), Ativado->isChecked() ? 1 : 0, &lida())))
        return;
      // ColAnt still holds the name from before the edit, and Cod tells which collection is being
      // renamed. The result is not used: the window is reset in either case, and MudaColecao
      // itself reports to the user.
      MudaColecao(*rep, ColAnt, Descricao->text(), Cod);
    }
  } catch (const db::Error& e) {
    avisaErro(e.text());
    return;
  }
  Cod = 0;
  focaRepresentada();
}

void TRepForDet028::carregaRegistro(const QVariantMap& row) {
  lembraLida(row);
  // An empty row ends any change in progress but leaves the typed name in its field.
  if (row.isEmpty()) {
    Cod = 0;
    return;
  }
  Cod = row.value(QStringLiteral("CODIGO")).toInt();
  Descricao->setText(row.value(QStringLiteral("DESCRICAO")).toString());
  Rep = poeRepresentada(row.value(QStringLiteral("REPRESENTADA")));
  // The list is narrowed first and the cursor placed afterwards, because the reload replaces the
  // rows; DescricaoExit later reads the state from this current row.
  listaGrade(porRepresentada("REPRESENTADA", Rep));
  DBGrid1->locate(QStringLiteral("CODIGO"), Cod);
  Ativado->setChecked(row.value(QStringLiteral("ATIVADO")).toInt() == 1);
  // Taken from the row rather than from the field, so that it is the stored name that MudaColecao
  // looks for.
  ColAnt = row.value(QStringLiteral("DESCRICAO")).toString();
  Descricao->setFocus(Qt::OtherFocusReason);
}

void TRepForDet028::ConsultaClick() {
  // SoAtivo 9 includes deactivated collections, which could not be picked here for reactivation
  // otherwise. Closing the lookup without a choice changes nothing.
  const auto row = app::abreConsulta(29, {{QStringLiteral("SoAtivo"), 9}});
  if (row) carregaRegistro(*row);
}

void TRepForDet028::eliminaRegistro(const QVariantMap& row) {
  eliminaColecao(data::DMTab().trans(), row.value(QStringLiteral("CODIGO")).toInt());
}

// Lists the manufacturer's remaining collections before the focus goes back to its field.
void TRepForDet028::aposEliminar() {
  ListaColecoesRepresentada();
  focaRepresentada();
}

REPPELM_REGISTER_WINDOW(28, TRepForDet028)
