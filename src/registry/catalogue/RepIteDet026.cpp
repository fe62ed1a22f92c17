/*
 * Runs the colour registry over the COR table on top of RegistroPorRepresentadaForm. Cod is the
 * state that decides a save: 0 inserts a colour, another value changes the colour with that code.
 * Selecting a row or using the lookup passes through carregaRegistro, which sets Cod and remembers
 * the row as read; BitBtn2Click then saves and sets Cod back to 0. RepT holds the manufacturer
 * whose colours the grid lists and serves the duplicate check.
 */
#include "registry/catalogue/RepIteDet026.h"

#include <QLineEdit>
#include <QPushButton>

#include "app/LookupForm.h"
#include "app/WindowRegistry.h"
#include "data/DataModule.h"
#include "registry/catalogue/Catalogo.h"
#include "registry/catalogue/Janelas.h"

using namespace registry::catalogo;

namespace {

app::RegistroPorRepresentadaForm::Config cores() {
  app::RegistroPorRepresentadaForm::Config c;
  c.table = QStringLiteral("COR");
  c.order = {QStringLiteral("CODIGO")};
  c.campo = "Rep";
  c.rotulo = QStringLiteral("Codigo da representada (zero = todas)");
  c.grade = "DBGrid1";
  c.colunas = {{QStringLiteral("CODIGO"), QStringLiteral("CODIGO"), 70},
               {QStringLiteral("REP"), QStringLiteral("REP"), 60},
               {QStringLiteral("DESCRICAO"), QStringLiteral("DESCRICAO"), 320}};
  c.seleciona = "SpeedButton5";
  c.elimina = "SpeedButton12";
  c.consulta = 27;
  return c;
}

}  // namespace

TRepForDet026::TRepForDet026(QWidget* parent)
    : RegistroPorRepresentadaForm(26, QStringLiteral("Cadastro de cores - 026"), cores(), parent) {
  Rep = campoRepresentada();
  DBGrid1 = grade();
  SpeedButton5 = botaoSeleciona();
  SpeedButton12 = botaoElimina();
  SpeedButton2 = botaoConsulta();
  Descricao = campos().text("Descricao", QStringLiteral("Descrição da cor"), "DESCRICAO");
  nomeiaRotulo(Descricao, "LabelDescricao");
  BitBtn2 = campos().button(campos().buttonRow(), "BitBtn2", QStringLiteral("GRAVA"));
  resize(820, 600);

  encadeia({Rep, Descricao, BitBtn2});
  setPrimeiroCampo(Descricao);
  setExitCheck(Descricao, [this] { return DescricaoExit(); });
  connect(BitBtn2, &QPushButton::clicked, this, &TRepForDet026::BitBtn2Click);
  finishCreation();
}

void TRepForDet026::FormActivate() {
  JaFez = 1;
  representadaEntra();
  Rep->setFocus(Qt::OtherFocusReason);
}

void TRepForDet026::SpeedButton3Click() {
  const auto r = app::escolheRepresentada();
  // A cancelled choice counts as 0, the code that stands for all manufacturers.
  Rep->setText(QString::number(r ? r->codigo : 0));
  if (ListaCoresRepresentada()) Descricao->setFocus(Qt::OtherFocusReason);
  else Rep->setFocus(Qt::OtherFocusReason);
}

// Forgets the selected colour and lists without a manufacturer condition, so a save from here on
// inserts unless a row is selected again.
void TRepForDet026::representadaEntra() {
  listaGrade();
  Descricao->clear();
  LR->clear();
  Cod = 0;
}

void TRepForDet026::representadaLida(int rep) {
  RepT = rep;
  listaGrade(porRepresentada("REP", rep));
}

// Checks for duplicates only when inserting, by searching the grid's rows for the same
// manufacturer and name. It therefore depends on representadaLida having listed that
// manufacturer's colours first; returning false refuses the exit.
bool TRepForDet026::DescricaoExit() {
  if (voltando()) return true;  // the save itself leaves the name field
  if (Cod != 0) return true;
  if (DBGrid1->rows()->findRow({{QStringLiteral("REP"), RepT}, {QStringLiteral("DESCRICAO"), Descricao->text()}}) < 0)
    return true;
  Mensagem(QStringLiteral("Cor ja cadastrada"));
  return false;
}

void TRepForDet026::BitBtn2Click() {
  if (!exigePreenchido(Descricao, QStringLiteral("Descrição da cor"))) return;
  const auto rep = representadaParaGravar(true);
  if (!rep) return;
  db::Connection& c = data::DMTab().trans();
  try {
    // The insert hands back the new code, which the locate below needs. The change also passes the
    // row as it was read, and when naoGravou reports that nothing was saved the typed text stays
    // in place.
    if (Cod == 0) Cod = incluiCor(c, *rep, Descricao->text());
    else if (naoGravou(alteraCor(c, Cod, *rep, Descricao->text(), &lida()))) return;
  } catch (const db::Error& e) {
    avisaErro(e.text());
    return;
  }
  // The list is reloaded before the search so that a new colour is in it, and Cod is cleared only
  // once the row has been found by it.
  listaGrade(porRepresentada("REP", *rep));
  DBGrid1->locate(QStringLiteral("CODIGO"), Cod);
  Cod = 0;
  focaRepresentada();
}

void TRepForDet026::carregaRegistro(const QVariantMap& row) {
  // Comes before everything else, because a later save passes this row to alteraCor through
  // lida().
  lembraLida(row);
  if (row.isEmpty()) {
    Cod = 0;
    return;
  }
  Cod = row.value(QStringLiteral("CODIGO")).toInt();
  Descricao->setText(row.value(QStringLiteral("DESCRICAO")).toString());
  RepT = poeRepresentada(row.value(QStringLiteral("REP")));
  // Narrows the grid to the colour's own manufacturer, then puts the cursor back on the row by its
  // code.
  listaGrade(porRepresentada("REP", RepT));
  DBGrid1->locate(QStringLiteral("CODIGO"), Cod);
  Descricao->setFocus(Qt::OtherFocusReason);
}

void TRepForDet026::ConsultaClick() {
  const auto row = app::abreConsulta(27);
  // A lookup closed without a choice arrives as an empty map, which sets Cod to 0: a name still in
  // the field would then be saved as a new colour.
  carregaRegistro(row.value_or(QVariantMap()));
}

void TRepForDet026::eliminaRegistro(const QVariantMap& row) {
  eliminaCor(data::DMTab().trans(), row.value(QStringLiteral("CODIGO")).toInt());
}

REPPELM_REGISTER_WINDOW(26, TRepForDet026)
