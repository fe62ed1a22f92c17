/*
 * Edits payment conditions per manufacturer: the grid lists them, the fields hold one, and a save
 * inserts or changes depending on Cod, where 0 means a new condition. Loading goes through
 * poeCondicao, which fills the fields and then records in m_comoLida what they would store;
 * GravaClick compares against that, so another workstation's change is noticed. Entering or
 * leaving the manufacturer and description fields filters the grid again and may load or drop the
 * current condition. Cod must therefore be set before the focus moves, since the handlers of the
 * description field depend on it.
 */
#include "registry/catalogue/RepIteDet038.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "app/Registros.h"
#include "app/WindowRegistry.h"
#include "data/DataModule.h"
#include "platform/ui/QueryModel.h"
#include "platform/ui/Widgets.h"
#include "registry/catalogue/Catalogo.h"
#include "registry/catalogue/Janelas.h"

using namespace registry::catalogo;

namespace {

app::RegistroPorRepresentadaForm::Config condicoes() {
  app::RegistroPorRepresentadaForm::Config c;
  c.table = QStringLiteral("CONPGT");
  // With this order, last() on one manufacturer's list lands on its highest code.
  c.order = {QStringLiteral("REP"), QStringLiteral("CODIGO")};
  c.campo = "Rep";
  c.grade = "DBGrid1";
  c.colunas = {{QStringLiteral("REP"), QStringLiteral("REP"), 60},
               {QStringLiteral("DESCRICAO"), QStringLiteral("DESCRICAO"), 260},
               {QStringLiteral("PRAZOMEDIO"), QStringLiteral("PRAZOMEDIO"), 200},
               {QStringLiteral("TIPO"), QStringLiteral("TIPO"), 60}};
  c.seleciona = "SpeedButton1";
  c.elimina = "SpeedButton12";
  return c;
}

}  // namespace

TRepForDet038::TRepForDet038(QWidget* parent)
    : RegistroPorRepresentadaForm(38, QStringLiteral("Cadastro de condição de pagamento - 038"), condicoes(), parent) {
  Rep = campoRepresentada();
  DBGrid1 = grade();
  SpeedButton1 = botaoSeleciona();
  SpeedButton12 = botaoElimina();
  Descricao = campos().text("Descricao", QStringLiteral("Descrição"), "DESCRICAO");
  nomeiaRotulo(Descricao, "LabelDescricao");
  PrazoMedio = campos().text("PrazoMedio", QStringLiteral("Prazo Médio"), "PRAZOMEDIO");
  nomeiaRotulo(PrazoMedio, "LabelPrazo");
  // the price table with its "F2" list beside it
  ReferenciaItem = ui::lineEdit(nullptr, "ReferenciaItem", 40);
  ui::setWidthInChars(ReferenciaItem, 40);
  SpeedButton2 = campoComF2(ReferenciaItem, QStringLiteral("Associa a cond.pgto. a uma tabela"), "LabelReferencia",
                            "SpeedButton2");
  PerApl = new CampoNumerico(nullptr, "PerApl", QStringLiteral("##0.00"));
  PerApl->setMaxLength(90);
  ui::setWidthInChars(PerApl, 10);
  campos().field(QStringLiteral("Percentual a aplicar"), PerApl);
  nomeiaRotulo(PerApl, "LabelPerApl");
  Tipo = campos().combo("Tipo", QStringLiteral("Forma (+/-)"), {QStringLiteral("(+)"), QStringLiteral("(-)")});
  nomeiaRotulo(Tipo, "LabelTipo");
  ui::setWidthInChars(Tipo, 5);
  Grava = campos().button(campos().buttonRow(), "Grava", QStringLiteral("GRAVA"));

  TelaCon = new registry::catalogo::PainelReferencias(body(), QString());
  GridCon = TelaCon->GridCon;
  SpeedButton16 = TelaCon->SpeedButton16;
  SpeedButton17 = TelaCon->SpeedButton17;
  resize(900, 680);

  encadeia({Rep, Descricao, PrazoMedio, ReferenciaItem, PerApl, Tipo, Grava});
  setEscTarget(DBGrid1, Rep);
  setEnterAction(Tipo, [this] { focusNextChild(); });
  app::entradaSaida(this, Descricao, [this] { DescricaoEnter(); }, [this] { return DescricaoExit(); });
  // the grid takes the focus before the deletion
  disconnect(SpeedButton12, nullptr, this, nullptr);
  // Any earlier connection of this button to the window is removed first, or one click would run
  // two handlers.
  connect(SpeedButton12, &QPushButton::clicked, this, &TRepForDet038::SpeedButton12Click);
  connect(SpeedButton2, &QPushButton::clicked, this, &TRepForDet038::MontaListaTabelas);
  connect(Grava, &QPushButton::clicked, this, &TRepForDet038::GravaClick);
  connect(DBGrid1, &QAbstractItemView::doubleClicked, this, &TRepForDet038::CarregaCondicao);
  connect(TelaCon, &registry::catalogo::PainelReferencias::escolhida, this, &TRepForDet038::SpeedButton16Click);
  connect(TelaCon, &registry::catalogo::PainelReferencias::cancelada, this, &TRepForDet038::SpeedButton17Click);
  finishCreation();
}

void TRepForDet038::FormActivate() {
  JaFez = 1;
  representadaEntra();
  Rep->setFocus(Qt::OtherFocusReason);
}

// Returning true consumes the key, so the table or field does not act on it as well; everything
// else goes on to the base class. Both Return and the keypad's Enter load the grid's row.
bool TRepForDet038::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    if (o == ReferenciaItem && k == Qt::Key_F2) {
      MontaListaTabelas();
      return true;
    }
    if (o == DBGrid1 && (k == Qt::Key_Return || k == Qt::Key_Enter)) {
      CarregaCondicao();
      return true;
    }
  }
  return RegistroPorRepresentadaForm::eventFilter(o, e);
}

void TRepForDet038::teclaF2() {
  // the key: "0" without a choice
  const auto r = app::escolheRepresentada();
  Rep->setText(QString::number(r ? r->codigo : 0));
}

// Unlike F2, giving up the choice empties the field instead of writing 0.
void TRepForDet038::SpeedButton3Click() {
  const auto r = app::escolheRepresentada();
  if (!r) {
    Rep->clear();
    Rep->setFocus(Qt::OtherFocusReason);
    return;
  }
  Rep->setText(QString::number(r->codigo));
  // Without the focus the field will not be left, so its exit handling is run by hand; with the
  // focus, that happens when the user moves on.
  if (!Rep->hasFocus()) representadaSai();
}

// A manufacturer's conditions (0 is a manufacturer here); every one without.
void TRepForDet038::lista(std::optional<int> rep) {
  listaGrade(rep ? data::Where::eq("REP", *rep) : data::Where());
}

// Leaves Rep, ReferenciaItem and Cod alone: the manufacturer and price table stay for the next
// condition, and callers reset Cod themselves.
void TRepForDet038::LimpaCamposCondicao() {
  Descricao->clear();
  PrazoMedio->clear();
  PerApl->clear();
  Tipo->setCurrentIndex(0);
}

void TRepForDet038::representadaEntra() {
  // every manufacturer's conditions; what was typed stays (a condition is
  // left for another when another manufacturer is given, after a save or a
  // deletion)
  lista(std::nullopt);
}

bool TRepForDet038::representadaSai() {
  // a click elsewhere leaves an empty manufacturer empty: conditions are
  // not saved for every manufacturer ("0") without it being typed
  if (Rep->text().trimmed().isEmpty() && !saidaPeloMouse()) Rep->setText(QStringLiteral("0"));
  const int rep = representadaDoCampo();
  // With a condition of manufacturer 12 loaded, typing 30 drops it and empties the fields, the
  // price table included, so a save cannot change the old condition under the new manufacturer.
  // With Cod at 0 the typed text is kept.
  if (Cod != 0 && rep != CodRep) {
    // a condition loaded belongs to its manufacturer: another one starts anew
    Cod = 0;
    ReferenciaItem->clear();
    LimpaCamposCondicao();
  }
  // 0 lists the conditions of all manufacturers and returns before CodRep is set, which keeps its
  // earlier value.
  if (rep == 0) {
    lista(std::nullopt);
    return true;
  }
  CodRep = rep;
  const bool ok = mostraRepresentada(rep, true);
  lista(rep);
  return ok;
}

// Only a new condition refilters the list; with one loaded, the grid stays on its row. A 0 here
// filters on REP 0, unlike in representadaSai, where it lists everything.
void TRepForDet038::DescricaoEnter() {
  if (Cod != 0) return;
  lista(representadaDoCampo());
  DBGrid1->last();
}

// Decides whether the description names an existing condition. Cod drops to 0 first, and an exact
// match, capitals included, for the same manufacturer loads that condition, so a save changes it
// instead of adding a second one. If "30 dias" was loaded and the text becomes "60 dias" with no
// match, Cod stays 0 and the save inserts.
bool TRepForDet038::DescricaoExit() {
  Cod = 0;
  const int rep = representadaDoCampo();
  auto* rows = DBGrid1->rows();
  // Rows are read on demand, so without this rowCount would cover only those fetched so far and a
  // match further down would be missed.
  rows->fetchAll();
  for (int i = 0; i < rows->rowCount(); ++i) {
    if (rows->value(i, QStringLiteral("REP")).toInt() == rep &&
        rows->value(i, QStringLiteral("DESCRICAO")).toString() == Descricao->text()) {
      DBGrid1->setCurrentRow(i);
      CarregaCondicao();
      break;
    }
  }
  return true;
}

// An empty map means no row: the condition counts as new, but the fields keep their text.
void TRepForDet038::poeCondicao(const QVariantMap& r) {
  if (r.isEmpty()) {
    Cod = 0;
    return;
  }
  Cod = r.value(QStringLiteral("CODIGO")).toInt();
  CodRep = r.value(QStringLiteral("REP")).toInt();
  Rep->setText(QString::number(CodRep));
  Descricao->setText(r.value(QStringLiteral("DESCRICAO")).toString());
  PrazoMedio->setText(r.value(QStringLiteral("PRAZOMEDIO")).toString());
  PerApl->setNumero(r.value(QStringLiteral("PERAPL")).toDouble());
  // findText gives -1 for a type that is not in the list; the first entry, "(+)", is shown then.
  const int tipo = Tipo->findText(r.value(QStringLiteral("TIPO")).toString());
  Tipo->setCurrentIndex(tipo < 0 ? 0 : tipo);
  const QVariant tab = r.value(QStringLiteral("TABPRE"));
  ReferenciaItem->setText(tab.isNull() ? QStringLiteral("..") : tab.toString());
  // what a save would write of it untouched
  m_comoLida = {data::Row::fromMap(r), valoresCondicao(condicaoNaTela())};
}

// Empty texts become ".." and an unreadable percentage becomes 0. The 0 is silent, so GravaClick
// checks the number itself before calling this.
Condicao TRepForDet038::condicaoNaTela() const {
  const auto texto = [](const QLineEdit* e) { return e->text().isEmpty() ? QStringLiteral("..") : e->text(); };
  Condicao cond;
  cond.rep = representadaDoCampo();
  cond.codigo = Cod;
  cond.descricao = texto(Descricao);
  cond.prazoMedio = texto(PrazoMedio);
  cond.perApl = PerApl->numero().value_or(0);
  cond.tipo = Tipo->currentText().isEmpty() ? QStringLiteral("(+)") : Tipo->currentText();
  cond.tabPre = texto(ReferenciaItem);
  return cond;
}

void TRepForDet038::CarregaCondicao() {
  poeCondicao(DBGrid1->hasCurrent() ? DBGrid1->currentRecord() : QVariantMap());
}

void TRepForDet038::carregaRegistro(const QVariantMap& row) {
  poeCondicao(row);
  // Cod is already set when the focus arrives, so DescricaoEnter returns at once and the grid is
  // not filtered again. Without a row the focus stays where it is.
  if (Cod != 0) Descricao->setFocus(Qt::OtherFocusReason);
}

// setFocus on a field that already has the focus sends no event, so the entry handling, which
// refreshes the list for a new condition, is called directly.
void TRepForDet038::focaDescricao() {
  if (Descricao->hasFocus()) DescricaoEnter();
  else Descricao->setFocus(Qt::OtherFocusReason);
}

// The references offered are those of CodRep, the manufacturer last read, not of whatever text is
// in the field.
void TRepForDet038::MontaListaTabelas() {
  QString erro;
  switch (TelaCon->abre(CodRep, QPoint(0, 0), &erro)) {
    case registry::catalogo::PainelReferencias::Falha::LeituraDasReferencias:
      Mensagem(QStringLiteral("Índice PrePro.DB não encontrado"));
      break;
    case registry::catalogo::PainelReferencias::Falha::Lista:
      avisaErro(erro);
      break;
    case registry::catalogo::PainelReferencias::Falha::Nenhuma:
      break;
  }
}

void TRepForDet038::SpeedButton16Click() {
  TabRef = TelaCon->atual();
  ReferenciaItem->setText(TabRef);
  // the focus leaves the panel before it hides, or it would fall on another field
  ReferenciaItem->setFocus(Qt::OtherFocusReason);
  TelaCon->hide();
}

// Cancelling empties TabRef, but the reference already in the field stays.
void TRepForDet038::SpeedButton17Click() {
  TabRef.clear();
  // the focus leaves the panel before it hides, or it would fall on another field
  ReferenciaItem->setFocus(Qt::OtherFocusReason);
  TelaCon->hide();
}

// Validates first, stopping at the first field refused, then inserts or changes according to Cod.
// After success the form is ready for another condition of the same manufacturer; after a conflict
// it shows the stored condition, or an empty one if that is gone.
void TRepForDet038::GravaClick() {
  ErroGra = 0;
  // conditions of a manufacturer that is not registered are never offered
  const auto rep = representadaParaGravar(false);
  if (!rep) {
    ErroGra = 1;
    return;
  }
  // no manufacturer has the code 0: terms saved under it were offered in no
  // order
  if (*rep == 0) {
    ErroGra = 1;
    Mensagem(QStringLiteral("Representada 0 não existe - informe a representada da condição de pagamento"));
    Rep->setFocus(Qt::OtherFocusReason);
    return;
  }
  if (!exigePreenchido(Descricao, QStringLiteral("Descrição"))) {
    ErroGra = 1;
    return;
  }
  // The placeholders are written to the fields too, so the user sees what gets stored. The
  // description has already been required, so in practice this serves the other two.
  for (QLineEdit* e : {Descricao, PrazoMedio, ReferenciaItem})
    if (e->text().isEmpty()) e->setText(QStringLiteral(".."));
  if (PerApl->text().isEmpty()) PerApl->setText(QStringLiteral("0"));
  const auto perApl = PerApl->numero();
  if (!perApl) {
    ErroGra = 1;
    avisaNumeroInvalido(PerApl->text());
    PerApl->setFocus(Qt::OtherFocusReason);
    return;
  }
  Condicao cond = condicaoNaTela();
  // The manufacturer that passed the checks above replaces the one read again from the field.
  cond.rep = *rep;
  db::Connection& c = data::DMTab().trans();
  data::SaveOutcome o = data::SaveOutcome::Saved;
  try {
    // m_comoLida matters only for a change; an insert has nothing earlier to be compared with.
    if (Cod != 0) o = alteraCondicao(c, cond, m_comoLida);
    else incluiCondicao(c, cond);
  } catch (const db::Error& e) {
    avisaErro(e.text());
    return;
  }
  if (o != data::SaveOutcome::Saved) {
    // nothing stored: the condition as the other workstation left it
    ErroGra = 1;
    lista(*rep);
    std::optional<data::Row> guardada;
    try {
      // Only a condition changed elsewhere still has a row to fetch; for one deleted, guardada
      // stays empty and the fields are cleared below.
      if (o == data::SaveOutcome::ChangedMeanwhile) guardada = linhaCondicao(c, cond.rep, Cod);
    } catch (const db::Error&) {
    }
    if (!guardada) {
      Cod = 0;
      LimpaCamposCondicao();
      focaDescricao();
      Mensagem(app::registros::excluidoPorOutro());
      return;
    }
    // This renews Cod and m_comoLida, so a second save is compared with the row just read. The
    // focus comes after it: with Cod set, DescricaoEnter leaves the located row current.
    poeCondicao(guardada->toMap());
    DBGrid1->locate(QStringLiteral("CODIGO"), Cod);
    Descricao->setFocus(Qt::OtherFocusReason);
    Mensagem(app::registros::alteradoPorOutro());
    return;
  }
  // Reset before focaDescricao, whose entry handling does nothing while Cod is not 0.
  Cod = 0;
  lista(*rep);
  DBGrid1->last();
  LimpaCamposCondicao();
  focaDescricao();
}

void TRepForDet038::SpeedButton12Click() {
  DBGrid1->setFocus(Qt::OtherFocusReason);
  EliminaClick();
}

// Both parts of the key come from the grid's row, not from the fields, which may show another
// manufacturer or condition.
void TRepForDet038::eliminaRegistro(const QVariantMap& row) {
  eliminaCondicao(data::DMTab().trans(), row.value(QStringLiteral("REP")).toInt(),
                  row.value(QStringLiteral("CODIGO")).toInt());
}

// The deleted condition may be the one in the fields, so Cod is reset; a later save then inserts
// instead of changing a row that no longer exists.
void TRepForDet038::aposEliminar() {
  lista(representadaDoCampo());
  DBGrid1->last();
  Cod = 0;
  LimpaCamposCondicao();
}

REPPELM_REGISTER_WINDOW(38, TRepForDet038)
