/*
 * Keeps the colours of one product: a grid lists them, a code field chooses between a new colour
 * and an existing one, and the description is typed or picked from an F2 list. Three pieces of
 * state move together: Cod (0 for a new colour, else its SEQUENCIACOR), m_naTela (the code text
 * whose colour is on screen) and the record last read, which an update is checked against. Leaving
 * the code or loading a grid row sets them, the save reads Cod to insert or update, and novaCor
 * resets them.
 */
#include "registry/catalogue/RepIteDet035.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "app/WindowRegistry.h"
#include "data/DataModule.h"
#include "platform/ui/Widgets.h"
#include "registry/catalogue/Janelas.h"

using namespace registry::catalogo;

namespace {

app::RegistroPorRepresentadaForm::Config coresDoProduto() {
  app::RegistroPorRepresentadaForm::Config c;
  c.table = QStringLiteral("CORPRO");
  c.columns = 2;
  c.grade = "DBGrid100";
  c.colunas = {{QStringLiteral("SEQUENCIACOR"), QStringLiteral("SEQUENCIACOR"), 110},
               {QStringLiteral("DESCRICAO"), QStringLiteral("DESCRICAO"), 320}};
  c.seleciona = "SpeedButton1";
  c.elimina = "SpeedButton12";
  return c;
}

}  // namespace

TRepForDet035::TRepForDet035(QWidget* parent)
    : JanelaProduto(35, QStringLiteral("Associa côres  ao produto - 035"), coresDoProduto(), parent) {
  DBGrid100 = grade();
  SpeedButton1 = botaoSeleciona();
  SpeedButton12 = botaoElimina();
  Codigo = campos().text("Codigo", QStringLiteral("Sequência"), nullptr, 20);
  nomeiaRotulo(Codigo, "LabelCodigo");
  // the colour's name with its "F2" pick list beside it
  Descricao = ui::lineEdit(nullptr, "Descricao", 60, ui::TextCase::Upper);
  ui::setWidthInChars(Descricao, 40);
  SpeedButton3 = campoComF2(Descricao, QStringLiteral("Descrição da côr"), "LabelDescricao", "SpeedButton3");
  Grava = campos().button(campos().buttonRow(), "Grava", QStringLiteral("GRAVA"));

  {
    const PainelEscolha p = criaPainelEscolha(body());
    TelaCon = p.painel;
    LBCON = p.lista;
    SpeedButton16 = p.seleciona;
    SpeedButton17 = p.cancela;
  }
  resize(760, 560);

  encadeia({Codigo, Descricao, Grava});
  setEscTarget(DBGrid100, Codigo);
  entradaSaida(this, Codigo, [this] { CodigoEnter(); }, [this] { return CodigoExit(); });
  connect(Grava, &QPushButton::clicked, this, &TRepForDet035::GravaClick);
  connect(SpeedButton3, &QPushButton::clicked, this, &TRepForDet035::SpeedButton3Click);
  connect(SpeedButton16, &QPushButton::clicked, this, &TRepForDet035::SpeedButton16Click);
  connect(LBCON, &QListWidget::itemDoubleClicked, this, &TRepForDet035::SpeedButton16Click);
  connect(SpeedButton17, &QPushButton::clicked, this, &TRepForDet035::SpeedButton17Click);
  finishCreation();
}

// novaCor comes before the focus, so that the code field is entered with no colour of an earlier
// activation on screen.
void TRepForDet035::FormActivate() {
  JaFez = 1;
  novaCor();
  listaCores();
  Codigo->setFocus(Qt::OtherFocusReason);
}

// Returning true consumes the key, so Enter and Escape in the pick list act on the list and do not
// reach the base window's own handling.
bool TRepForDet035::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (o == Descricao && k->key() == Qt::Key_F2) {
      SpeedButton3Click();
      return true;
    }
    if (o == LBCON && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
      SpeedButton16Click();
      return true;
    }
    if (o == LBCON && k->key() == Qt::Key_Escape) {
      SpeedButton17Click();
      return true;
    }
  }
  return JanelaProduto::eventFilter(o, e);
}

void TRepForDet035::listaCores() {
  listaGrade(doProduto(chave()));
  DBGrid100->last();
}

void TRepForDet035::CodigoEnter() {
  // typing replaces the code; the colour on screen stays until another is
  // asked for
  Codigo->selectAll();
  listaCores();
}

// Emptying m_naTela matters as much as Cod: otherwise CodigoExit could take the same code typed
// again as still on screen and skip loading it.
void TRepForDet035::novaCor() {
  Codigo->clear();
  Descricao->clear();
  Cod = 0;
  lembraLida({});
  m_naTela.clear();
}

// Qt sends no focus-in event to a field that already has the focus, so CodigoEnter is then called
// directly; otherwise the list would not be reread.
void TRepForDet035::focaCodigo() {
  novaCor();
  if (Codigo->hasFocus()) CodigoEnter();
  else Codigo->setFocus(Qt::OtherFocusReason);
}

// Decides what the code means. Blank becomes "INC" with Cod 0, a new colour; "3" looks for
// SEQUENCIACOR 3 in the grid, sets Cod to 3 and shows its description. Returning to the field and
// leaving it with the same text ends at the first test, so a description being typed is not
// overwritten. False refuses the exit.
bool TRepForDet035::CodigoExit() {
  const QString t = Codigo->text().trimmed();
  // the colour on screen (a new one being typed too) goes on
  if (!m_naTela.isEmpty() && t == m_naTela) return true;
  if (t.isEmpty() || t == QLatin1String("INC")) {
    novaCor();
    Codigo->setText(QStringLiteral("INC"));
    m_naTela = Codigo->text();
    return true;
  }
  const auto n = inteiro(t);
  if (!n) {
    avisaNumeroInvalido(t);
    return false;
  }
  Cod = *n;
  // Code 0 needs no lookup: with Cod 0 GravaClick inserts.
  if (Cod == 0) return true;
  // The search runs over the rows listed in the grid and also positions it; the description and
  // the record below are read from that position.
  if (!DBGrid100->locate(QStringLiteral("SEQUENCIACOR"), Cod)) {
    Mensagem(QStringLiteral("Código Inexiste"));
    return false;
  }
  const QString d = DBGrid100->currentValue(QStringLiteral("DESCRICAO")).toString();
  Descricao->setText(d.isEmpty() ? QStringLiteral("..") : d);
  lembraLida(DBGrid100->currentRecord());
  // Set after the lookup succeeded, so a code that was not found does not pass as the one on
  // screen.
  m_naTela = t;
  return true;
}

// LBCON and VCon are filled in step: row i of the list has its code in VCon[i], which
// SpeedButton16Click relies on. If the read fails, the panel is not opened.
void TRepForDet035::SpeedButton3Click() {
  LBCON->clear();
  VCon.clear();
  try {
    for (const Opcao& o : coresOferecidas(data::DMTab().trans(), CodLinPro)) {
      LBCON->addItem(o.descricao);
      VCon.push_back(o.codigo);
    }
  } catch (const db::Error&) {
    Mensagem(QStringLiteral("Não há COLEÇÃO"));
    return;
  }
  // The panel's position is the lower left corner of the description field, converted to the
  // coordinates of body(), on which the panel was created.
  TelaCon->move(Descricao->mapTo(body(), QPoint(0, Descricao->height())));
  TelaCon->raise();
  TelaCon->show();
  // With the first row current, Enter picks at once.
  if (LBCON->count() > 0) LBCON->setCurrentRow(0);
  LBCON->setFocus(Qt::OtherFocusReason);
}

// currentRow is -1 when nothing is selected; the panel then closes and the description stays. The
// name is read again by its code, not copied from the list.
void TRepForDet035::SpeedButton16Click() {
  const int i = LBCON->currentRow();
  if (i >= 0 && i < VCon.size()) {
    try {
      if (const auto d = descricaoCor(data::DMTab().trans(), VCon[i])) Descricao->setText(*d);
    } catch (const db::Error& e) {
      avisaErro(e.text());
    }
  }
  // the focus leaves the panel before it hides, or it would fall on another field
  Descricao->setFocus(Qt::OtherFocusReason);
  TelaCon->hide();
}

void TRepForDet035::SpeedButton17Click() {
  // the focus leaves the panel before it hides, or it would fall on another field
  Descricao->setFocus(Qt::OtherFocusReason);
  TelaCon->hide();
}

// Cod chooses the operation: 0 inserts a colour, 3 updates colour 3 against the record last read.
// An empty description is stored as "..", the same text shown for a colour without one. When the
// update is refused or fails, the fields and Cod stay as they are.
void TRepForDet035::GravaClick() {
  if (Codigo->text().trimmed().isEmpty()) {
    Codigo->setFocus(Qt::OtherFocusReason);
    return;
  }
  if (Descricao->text().isEmpty()) Descricao->setText(QStringLiteral(".."));
  try {
    if (Cod == 0) incluiCorProduto(data::DMTab().trans(), chave(), Descricao->text());
    else if (naoGravou(alteraCorProduto(data::DMTab().trans(), chave(), Cod, Descricao->text(), &lida()))) return;
  } catch (const db::Error& e) {
    avisaErro(e.text());
    return;
  }
  Cod = 0;
  // Empties the fields and, through CodigoEnter, rereads the list, where the saved colour then
  // appears.
  focaCodigo();
}

void TRepForDet035::carregaRegistro(const QVariantMap& row) {
  lembraLida(row);
  if (row.isEmpty()) {
    Descricao->clear();
    return;
  }
  Cod = row.value(QStringLiteral("SEQUENCIACOR")).toInt();
  Codigo->setText(QString::number(Cod));
  // Must precede the focus change below: leaving the code field runs CodigoExit, which finds the
  // same text here and does not look the colour up again.
  m_naTela = Codigo->text();
  const QString d = row.value(QStringLiteral("DESCRICAO")).toString();
  Descricao->setText(d.isEmpty() ? QStringLiteral("..") : d);
  Descricao->setFocus(Qt::OtherFocusReason);
}

void TRepForDet035::eliminaRegistro(const QVariantMap& row) {
  eliminaCorProduto(data::DMTab().trans(), chave(), row.value(QStringLiteral("SEQUENCIACOR")).toInt());
}

// The focus stays in the grid, now on its last row, so that another colour can be eliminated.
void TRepForDet035::aposEliminar() {
  listaCores();
  DBGrid100->setFocus(Qt::OtherFocusReason);
}

REPPELM_REGISTER_WINDOW(35, TRepForDet035)
