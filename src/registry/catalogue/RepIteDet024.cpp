/*
 * Builds the class editing window over the CLASSE table and ties its grid to the manufacturer
 * typed. RegistryForm supplies the record handling; the constructor adds the fields and the hooks
 * fill in what is special to a class. Leaving the manufacturer field, or choosing one, goes
 * through MostraRepresentadaClasse, which checks the code, shows the name and filters the grid.
 * Condicao mirrors the DESATIVADA column in both directions, so loading, completing and saving a
 * record must agree on its item order.
 */
#include "registry/catalogue/RepIteDet024.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

#include "app/LookupForm.h"
#include "app/RegistroPorRepresentadaForm.h"
#include "app/WindowRegistry.h"
#include "platform/ui/RadioGroup.h"
#include "registry/catalogue/Janelas.h"

using namespace registry::catalogo;

namespace {

app::RegistryForm::Table classe() {
  app::RegistryForm::Table t;
  t.name = QStringLiteral("CLASSE");
  t.lookup = 25;
  t.deletedMessage = QStringLiteral("REGISTRO EXCLUÍDO");
  return t;
}

}  // namespace

TRepForDet024::TRepForDet024(QWidget* parent)
    : RegistryForm(24, QStringLiteral("Cadastro de classe - 024"), classe(), parent) {
  app::CodeField::Config rep;
  rep.lookup = 23;
  rep.table = QStringLiteral("REPRES");
  rep.name = QStringLiteral("NOME");
  rep.notFound = QStringLiteral("Código Inexiste");
  Representada = addCodeField("REPRESENTADA", "Codigo da representada", "Representada", rep, "SpeedButton3", "LR");
  LR = Representada->nameLabel();
  Colecao = addText("COLECAO", "Coleção", "Colecao", 25);
  SpeedButton4 = new QToolButton;
  SpeedButton4->setObjectName(QStringLiteral("SpeedButton4"));
  SpeedButton4->setText(QStringLiteral("F2"));
  campos().beside();
  addExtra(nullptr, SpeedButton4, false);
  Legenda = addText("LEGENDA", "Legenda", "Legenda", 3);
  Descricao = addText("DESCRICAO", "Descrição", "Descricao", 60);
  exige(Descricao);
  Obs = addMemo("OBS", "Observação ", "Obs");
  Condicao = new ui::RadioGroup(QStringLiteral("Situaçao Classe"),
                                {QStringLiteral("ATIVADO"), QStringLiteral("DESATIVADO")}, nullptr,
                                QStringLiteral("Condicao"));
  // The item index is what valoresExtra stores in DESATIVADA, so ATIVADO has to stay at 0 and
  // DESATIVADO at 1.
  Condicao->setItemIndex(0);
  addExtra(nullptr, Condicao, false);
  setGridFields({{"CODIGO", "CODIGO", 70},
                 {"DESCRICAO", "DESCRICAO", 260},
                 {"LEGENDA", "LEGENDA", 70},
                 {"DESATIVADA", "DESATIVADA = 1", 110},
                 {"REPRESENTADA", "REPRESENTADA", 110}});
  finishCreation();

  QLineEdit* rEdit = Representada->edit();
  // While Codigo reads INC, entering the manufacturer field lifts the filter and lists the classes
  // of every manufacturer; leaving it filters again.
  setFocusInAction(rEdit, [this] {
    if (Codigo->text() == QLatin1String("INC")) listaClasses(std::nullopt);
  });
  setExitCheck(rEdit, [this] { return MostraRepresentadaClasse(); });
  // A chosen 0 goes back to Codigo without relisting. Another code passes the same check as
  // leaving the field, and the focus moves on to the collection if the manufacturer exists.
  connect(Representada, &app::CodeField::chosen, this, [this] {
    if (Representada->code() == 0) {
      Codigo->setFocus(Qt::OtherFocusReason);
      return;
    }
    if (MostraRepresentadaClasse()) Colecao->setFocus(Qt::OtherFocusReason);
  });
  connect(SpeedButton4, &QToolButton::clicked, this, &TRepForDet024::SpeedButton4Click);
  setEnterAction(Obs, [this] { focusNextChild(); });
}

// No value and 0 differ here: nullopt sets no condition, while 0 lists the rows whose REPRESENTADA
// is 0.
void TRepForDet024::listaClasses(std::optional<int> rep) {
  listaGrade(rep ? data::Where::eq("REPRESENTADA", *rep) : data::Where());
}

void TRepForDet024::novoRegistro() {
  RegistryForm::novoRegistro();
  // No option is marked on a new record; completaCampos turns the -1 into 0 if the user leaves it
  // so.
  Condicao->setItemIndex(-1);
  listaClasses(std::nullopt);
}

// Returns false for an unknown code, with LR and the grid left as they were. An empty field is
// rewritten as 0, which is accepted without looking up a name.
bool TRepForDet024::MostraRepresentadaClasse() {
  QLineEdit* e = Representada->edit();
  if (e->text().trimmed().isEmpty()) e->setText(QStringLiteral("0"));
  const int rep = Representada->code();
  if (rep == 0) {
    LR->setText(QStringLiteral("Sem Representada"));
    listaClasses(0);
    return true;
  }
  const auto nome = app::nomeRepresentada(rep);
  if (!nome) {
    Mensagem(QStringLiteral("Código Inexiste"));
    return false;
  }
  LR->setText(*nome);
  listaClasses(rep);
  return true;
}

void TRepForDet024::SpeedButton4Click() {
  // A 0 passes this test and reaches window 029 as CodRep 0, which sets no manufacturer condition
  // there.
  const auto rep = inteiro(Representada->edit()->text());
  if (!rep) {
    Mensagem(QStringLiteral("DEVE SER SELECIONADA UMA REPRESENTADA"));
    Representada->edit()->setFocus(Qt::OtherFocusReason);
    return;
  }
  // SoAtivo 9 makes the lookup offer deactivated collections too.
  const auto row = app::abreConsulta(29, {{QStringLiteral("CodRep"), *rep}, {QStringLiteral("SoAtivo"), 9}});
  if (!row) {
    Mensagem(QStringLiteral("COLEÇÃO NÃO SELECIONADA!!!"));
    Colecao->setFocus(Qt::OtherFocusReason);
    return;
  }
  // The class keeps the collection's name, not its code, cut to the length the field takes.
  Colecao->setText(row->value(QStringLiteral("DESCRICAO")).toString().left(Colecao->maxLength()));
  Legenda->setFocus(Qt::OtherFocusReason);
}

bool TRepForDet024::eventFilter(QObject* o, QEvent* e) {
  if (o == Colecao && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F2) {
    SpeedButton4Click();
    return true;
  }
  return RegistryForm::eventFilter(o, e);
}

void TRepForDet024::aposCarregar(const data::Row& row) {
  const int d = row.toInt(QStringLiteral("DESATIVADA"), 0);
  // Anything but 1, a missing value included, is shown as ATIVADO.
  Condicao->setItemIndex(d == 1 ? 1 : 0);
  const int rep = row.toInt(QStringLiteral("REPRESENTADA"));
  LR->setText(rep != 0 ? app::nomeRepresentada(rep).value_or(QString()) : QString());
  // collection and legend are shown empty when they cannot be read
  if (!row.raw(QStringLiteral("COLECAO"))) Colecao->clear();
  if (!row.raw(QStringLiteral("LEGENDA"))) Legenda->clear();
}

bool TRepForDet024::completaCampos() {
  if (!RegistryForm::completaCampos()) return false;
  if (Condicao->itemIndex() < 0) Condicao->setItemIndex(0);  // a new class is active
  return true;
}

// Writes the index as it stands, so it relies on completaCampos having replaced -1 beforehand.
void TRepForDet024::valoresExtra(data::Values& v, bool) { v.set("DESATIVADA", Condicao->itemIndex()); }

REPPELM_REGISTER_WINDOW(24, TRepForDet024)
