/*
 * Builds the city registry window on top of RegistryForm, which receives the table description,
 * the fields and the grid columns. Typing in the name reopens the grid with the matching cities,
 * while the region is a code field with its own lookup. Window numbers tie it to others: 19 looks
 * up cities, 11 looks up regions, and 168 opens modally from the footer button. The constructor
 * adds its fields and connections first and calls finishCreation last.
 */
#include "registry/cities/RepIteDet018.h"

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "app/Registros.h"
#include "app/WindowRegistry.h"

namespace {

app::RegistryForm::Table cidade() {
  app::RegistryForm::Table t;
  t.name = QStringLiteral("CIDADE");
  t.lookup = 19;
  return t;
}

}  // namespace

TRepForDet018::TRepForDet018(QWidget* parent)
    : RegistryForm(18, QStringLiteral("Cadastro de cidades - 018"), cidade(), parent) {
  Nome = addText("NOME", "Nome", "Nome", 40);
  exige(Nome);
  Estado = addText("ESTADO", "U.F.", "Estado", 2);
  app::CodeField::Config regioes;
  regioes.lookup = 11;
  regioes.table = QStringLiteral("REGIAO");
  regioes.notFound = QStringLiteral("Registro Inexiste");
  regioes.emptyOpensLookup = true;
  regiao = addCodeField("CODREG", "Codigo da região (zero = nenhuma)", "CodReg", regioes, "SpeedButton7", "LR");
  CodReg = regiao->edit();
  LR = regiao->nameLabel();
  // Found by the object name passed to addCodeField above; the two names must stay the same.
  SpeedButton7 = findChild<QToolButton*>(QStringLiteral("SpeedButton7"));
  setGridFields({{"CODIGO", "CODIGO", 70}, {"CODREG", "CODREG", 70}, {"ESTADO", "U.F.", 50}, {"NOME", "NOME", 260}});
  MontaCep = addFooterButton("MontaCep", QStringLiteral("Monta cidade pela UF"));
  connect(MontaCep, &QToolButton::clicked, this, [] { app::WindowRegistry::instance().showModal(168); });
  // the grid narrows to the cities whose name holds what is typed
  connect(Nome, &QLineEdit::textChanged, this, &TRepForDet018::filtraPeloNome);
  finishCreation();
}

void TRepForDet018::filtraPeloNome(const QString& nome) {
  DBGrid1->open(app::registros::lista(QStringLiteral("CIDADE"),
                                      *app::registros::pesquisa(QStringLiteral("NOME"), nome, ui::SearchMatch::Contains)));
}

// Typing a name may have narrowed the grid, so it is listed again before the cursor goes to the
// last row.
void TRepForDet018::novoRegistro() {
  RegistryForm::novoRegistro();
  LR->clear();
  listaGrade();
  DBGrid1->last();
}

void TRepForDet018::aposCarregar(const data::Row& row) { CodRegInt = row.toInt(QStringLiteral("CODREG")); }

REPPELM_REGISTER_WINDOW(18, TRepForDet018)
