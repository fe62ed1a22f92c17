/*
 * Edits the financial chart of accounts, and the digit counts of its six levels, on top of the
 * generic RegistryForm. The saved counts drive the rest: they give the entry mask of the expanded
 * code and the check of new codes, so the level panel opens by itself when there are none. Fields
 * go through contaDaTela both for checking and for saving, which keeps the two in step. Two panels
 * lie over the fields: a pick list that serves two purposes according to TipCon, and the level
 * panel, whose save detects changes made elsewhere meanwhile.
 */
#include "finance/RepIteDet132.h"

#include <QEvent>
#include <QLabel>
#include <QAbstractButton>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "app/FormBuilder.h"
#include "app/WindowRegistry.h"
#include "data/DataModule.h"
#include "finance/Listas.h"
#include "finance/Plano.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Fields.h"
#include "platform/ui/Make.h"
#include "platform/ui/Overlay.h"
#include "platform/ui/RadioGroup.h"
#include "platform/ui/Widgets.h"

using namespace finance;

namespace {

app::RegistryForm::Table tabela() {
  app::RegistryForm::Table t;
  t.name = QStringLiteral("PLACONFIN");
  t.key = QStringLiteral("CODRED");
  t.order = {QStringLiteral("CODIGOEXPANDIDO")};
  return t;
}

// The single reading of the screen as an account, normalised by plano. completaCampos checks this
// value and valoresExtra stores it, so what is stored is what was checked. The kind is not set
// here; it is left to plano::normalizada.
plano::Conta contaDaTela(const TRepForDet132& w) {
  plano::Conta c;
  c.codRed = w.Cod;
  c.codigoExpandido = w.codigoDigitado();
  c.descricao = w.Descricao->text();
  return plano::normalizada(c);
}

}  // namespace

TRepForDet132::TRepForDet132(QWidget* parent)
    : RegistryForm(132, QStringLiteral("Cadastro de plano de contas financeiro - 132"), tabela(), parent) {
  // One widget under two names: the base class goes on using Codigo, this window uses CodRed.
  CodRed = Codigo;
  CodRed->setObjectName(QStringLiteral("CodRed"));
  // Created without a mask, because the level counts are not read yet; MontaMascaraConta gives it
  // one later.
  CodExp = addMasked("CODIGOEXPANDIDO", "Código expandido", "CodExp", QString());
  // what the code means, where it is typed
  LDicaConta = ui::label(nullptr, "LDicaConta", QString());
  LDicaConta->setWordWrap(true);
  addExtraWidget(LDicaConta);
  Descricao = addText("DESCRICAO", "Descricção da conta", "Descricao", 20);
  app::CodeField::Config fornecedor;
  fornecedor.lookup = 139;
  fornecedor.table = QStringLiteral("FORCPR");
  CodFor = addCodeField("CODEMP", "Código do fornecodor (será lançado automaricamente no  contas a pagar/receber)",
                        "CodFor", fornecedor, "ConFor", "LE")->edit();
  // Unlike the supplier, the counterpart gets no lookup number. Its button ConPla is connected
  // further down to this window's own pick list.
  app::CodeField::Config contrapartida;
  contrapartida.table = QStringLiteral("PLACONFIN");
  contrapartida.key = QStringLiteral("CODRED");
  contrapartida.notFound = QStringLiteral("CÓDIGO INEXISTE");
  ContaPartida = addCodeField("CONTRAPARTIDA", "Código da conta partida", "ContaPartida", contrapartida, "ConPla", "LP")
                     ->edit();
  setGridFields({{"CODRED", "CODRED", 70}, {"CODIGOEXPANDIDO", "CODIGOEXPANDIDO", 160}, {"DESCRICAO", "DESCRICAO", 220}});
  SpeedButton6 = addFooterButton("SpeedButton6", QStringLiteral("Define grau do plano de conta"));
  connect(SpeedButton6, &QToolButton::clicked, this, [this] {
    CodRed->setText(QStringLiteral("0"));
    AbrePainelGraus();
  });
  setExitCheck(CodExp, [this] { return CodExpExit(); });
  // Only a new account (Cod 0) is tested for a repeated description; an account already stored
  // would find its own description and be refused.
  setExitCheck(Descricao, [this] {
    if (Cod != 0 || !plano::descricaoExiste(data::DMTab().main(), Descricao->text())) return true;
    Mensagem(QStringLiteral("DESCRIÇÃO JÁ EXISTENTE"));
    return false;
  });

  // the pick list, over the fields when shown
  TelaCon = new ui::Panel(body(), QStringLiteral("TelaCon"));
  ui::makeOverlay(TelaCon, ui::OverlayPlace::Given);  // over the whole of the fields
  {
    app::FormBuilder c(this, TelaCon);
    c.note("LabelCon", QStringLiteral("Plano de contas financeiro"));
    TipoConsulta = c.radio("TipoConsulta", QStringLiteral("Por código"), {QStringLiteral("Reduzido"), QStringLiteral("Expandido")});
    TipoConsulta->setItemIndex(0);
    DBGrid2 = ui::dataGrid(nullptr, "DBGrid2",
                           {{QStringLiteral("CODRED"), QStringLiteral("CODRED"), 70},
                            {QStringLiteral("CODIGOEXPANDIDO"), QStringLiteral("CODIGOEXPANDIDO"), 160},
                            {QStringLiteral("DESCRICAO"), QStringLiteral("DESCRICAO"), 220}});
    c.stretch(DBGrid2);
    auto* row = c.buttonRow();
    auto* seleciona = c.button(row, "SelecionaCon", QStringLiteral("SELECIONA"));
    auto* retorna = c.button(row, "SpeedButton49", QStringLiteral("RETORNA"));
    c.finish();
    connect(seleciona, &QPushButton::clicked, this, &TRepForDet132::EscolheConta);
    connect(DBGrid2, &QTableView::doubleClicked, this, &TRepForDet132::EscolheConta);
    setEnterAction(DBGrid2, [this] { EscolheConta(); });
    connect(retorna, &QPushButton::clicked, TelaCon, &QWidget::hide);
    // Index 1 is "Expandido" and asks for expanded order. The list is opened again on each click
    // and the cursor goes to its last row, as in AbreTelaCon.
    connect(TipoConsulta, &ui::RadioGroup::clicked, this, [this](int i) {
      DBGrid2->open(gradeContas(data::DMTab().main(), 0, i == 1));
      DBGrid2->last();
    });
  }
  TelaCon->hide();
  setEnterAction(DBGrid1, [this] { SelecionaClick(); });
  Consulta = addFooterButton("SpeedButton2", QStringLiteral("Consulta"));
  connect(Consulta, &QToolButton::clicked, this, [this] { AbreTelaCon(0); });
  if (auto* conPla = findChild<QAbstractButton*>(QStringLiteral("ConPla")))
    connect(conPla, &QAbstractButton::clicked, this, [this] { AbreTelaCon(1); });

  // the level panel, over the fields when shown
  TelaGrau = new ui::Panel(body(), QStringLiteral("TelaGrau"));
  app::FormBuilder b(this, TelaGrau, 3);
  b.note("TituloGrau", QStringLiteral("Cadastro de grau do plano de contas"));
  // Six fields, G1 to G6, one per level. Leaving a field only refreshes the preview and is never
  // refused; the counts are judged together at GRAVA, because one alone says little.
  for (int k = 0; k < 6; ++k) {
    const QByteArray nome = "G" + QByteArray::number(k + 1);
    G[k] = b.digits(nome.constData(), QStringLiteral("Grau%1").arg(k + 1), 6);
    setExitCheck(G[k], [this] {
      MostraComoFica();
      return true;
    });
  }
  ComoFica = b.note("ComoFica", QString());
  auto* row = b.buttonRow();
  GavaNivel = b.button(row, "GavaNivel", QStringLiteral("GRAVA"));
  SaiNivel = b.button(row, "SaiNivel", QStringLiteral("Sair"));
  b.finish();
  TelaGrau->hide();
  // over the account fields, at their top left
  ui::makeOverlay(TelaGrau, ui::OverlayPlace::Kept);
  TelaGrau->move(0, 0);
  body()->installEventFilter(this);  // the list covers the fields whatever the window's size
  connect(GavaNivel, &QPushButton::clicked, this, &TRepForDet132::GavaNivelClick);
  connect(SaiNivel, &QPushButton::clicked, this, [this] {
    TelaGrau->hide();
    CodRed->setFocus(Qt::OtherFocusReason);
  });
  finishCreation();
}

// Without saved counts no mask can be built, so the user is sent to the level panel first.
void TRepForDet132::FormActivate() {
  RegistryForm::FormActivate();
  if (plano::leGraus(data::DMTab().main())) MontaMascaraConta();
  else AbrePainelGraus();
}

// Reads the counts afresh at each opening. If the read fails, the error is shown, g stays empty,
// and the fields are blank as if no counts existed.
void TRepForDet132::AbrePainelGraus() {
  TelaGrau->show();
  std::optional<plano::Graus> g;
  try {
    g = plano::leGraus(data::DMTab().main());
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
  }
  // Kept as the basis of comparison for the save: GavaNivelClick passes it on so that a change
  // made elsewhere since this moment can be noticed.
  m_grausLidos = g;
  for (int k = 0; k < 6; ++k) G[k]->setText(g ? QString::number((*g)[k]) : QString());
  if (!g) Mensagem(plano::kSemGraus);
  MostraComoFica();
  G[0]->setFocus(Qt::OtherFocusReason);
}

// Works on what is typed, not on what is saved. An empty field counts as 0.
void TRepForDet132::MostraComoFica() {
  plano::Graus g{};
  for (int k = 0; k < 6; ++k) g[k] = G[k]->text().toInt();
  ComoFica->setText(QStringLiteral("Como fica a conta: ") + plano::comoFica(g));
}

// First asks whether the counts may be changed, then saves them against the ones read at opening.
// The panel closes only on a plain save; a refusal, an error or a conflict leaves it open.
void TRepForDet132::GavaNivelClick() {
  plano::Graus g{};
  for (int k = 0; k < 6; ++k) g[k] = G[k]->text().toInt();
  data::SaveOutcome o = data::SaveOutcome::Saved;
  try {
    const QString recusa = plano::recusaGraus(data::DMTab().main(), g);
    if (!recusa.isEmpty()) {
      Mensagem(recusa);
      G[0]->setFocus(Qt::OtherFocusReason);
      return;
    }
    o = plano::gravaGraus(data::DMTab().main(), g, m_grausLidos);
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
    return;
  }
  if (o == data::SaveOutcome::ChangedMeanwhile) {
    // the counts as stored are in the panel while the message says so
    AbrePainelGraus();
    Mensagem(plano::kGrausAlterados);
    return;
  }
  if (o == data::SaveOutcome::Gone) {
    // a save now makes the row again
    m_grausLidos.reset();
    Mensagem(plano::kGrausExcluidos);
    G[0]->setFocus(Qt::OtherFocusReason);
    return;
  }
  // The mask is rebuilt at once, because the one in the field still follows the former counts.
  TelaGrau->hide();
  MontaMascaraConta();
  CodRed->setFocus(Qt::OtherFocusReason);
}

void TRepForDet132::MontaMascaraConta() {
  const auto g = plano::leGraus(data::DMTab().main());
  if (!g) return;
  // '9' is a digit place of the field's masks; the trailing blanks of the
  // layout are left out: nothing can be typed there anyway
  CodExp->setEditMask(plano::mascara(*g).trimmed().replace(QLatin1Char('#'), QLatin1Char('9')));
  CodExp->setToolTip(QStringLiteral("Como fica a conta: ") + plano::comoFica(*g));
  // the top account: its first digit, zeros after it
  QString topo = plano::mascara(*g).trimmed();
  bool primeiro = true;
  for (QChar& c : topo)
    if (c == QLatin1Char('#')) {
      c = primeiro ? QLatin1Char('1') : QLatin1Char('0');
      primeiro = false;
    }
  LDicaConta->setText(QStringLiteral("O primeiro dígito da conta diz o seu tipo: 1 = a receber, 2 = a pagar. "
                                     "Uma conta de topo é esse dígito seguido de zeros (ex.: %1); as contas de "
                                     "lançamento ficam abaixo dela.")
                          .arg(topo));
}

QString TRepForDet132::codigoDigitado() const {
  QString t = CodExp->inputMask().isEmpty() ? CodExp->text() : CodExp->storedText();
  return t.remove(QLatin1Char(' '));
}

// Shows each reason for a refusal. If the cause is that no counts exist, the level panel opens as
// well, since no code could pass until they are saved.
bool TRepForDet132::CodExpExit() {
  if (Cod != 0) return true;  // a loaded account's code is changed unchecked
  // only what the code itself is refused for: the description comes next
  const plano::Verificacao v = plano::confereCodigo(data::DMTab().main(), codigoDigitado());
  if (v.ok()) return true;
  for (const QString& t : v.mensagens) Mensagem(t);
  if (v.semGraus) AbrePainelGraus();
  return false;
}

// Repeats the checks on the whole account before saving. The focus goes to the field of the first
// message: texts starting with "DESCRI" belong to the description, the others to the code.
bool TRepForDet132::completaCampos() {
  const QStringList m = plano::confereConta(data::DMTab().main(), contaDaTela(*this));
  if (!m.isEmpty()) {
    for (const QString& t : m) Mensagem(t);
    (m.first().startsWith(QLatin1String("DESCRI")) ? Descricao : CodExp)->setFocus(Qt::OtherFocusReason);
    return false;
  }
  // Puts the normalised description back in the field before the base step goes on, so the screen
  // agrees with the value that was checked.
  Descricao->setText(contaDaTela(*this).descricao);
  return RegistryForm::completaCampos();
}

void TRepForDet132::aposCarregar(const data::Row& r) {
  // without a layout saved the field has no mask to place the code in
  if (CodExp->inputMask().isEmpty()) CodExp->setText(r.toText("CODIGOEXPANDIDO").trimmed());
}

// Supplies the code without blanks and the kind, which has no field on the screen, from the same
// normalised account that was checked.
void TRepForDet132::valoresExtra(data::Values& v, bool) {
  const plano::Conta c = contaDaTela(*this);
  v.set("CODIGOEXPANDIDO", c.codigoExpandido);
  v.set("TIPO", c.tipo);
}

// The purpose is noted first, since EscolheConta reads it when a row is picked. The rows are read
// again at each opening, so accounts added since the last one appear.
void TRepForDet132::AbreTelaCon(int tipCon) {
  TipCon = tipCon;
  TelaCon->setGeometry(body()->rect());
  TelaCon->show();
  TelaCon->raise();
  DBGrid2->open(gradeContas(data::DMTab().main(), 0, TipoConsulta->itemIndex() == 1));
  DBGrid2->last();
  DBGrid2->setFocus(Qt::OtherFocusReason);
}

// A code of 0 means that no row is current, and the list stays open. For the counterpart only the
// field is filled; otherwise the account is loaded for changing, and the focus moves only if the
// load succeeds.
void TRepForDet132::EscolheConta() {
  const int cod = DBGrid2->currentValue(QStringLiteral("CODRED")).toInt();
  if (cod == 0) return;
  TelaCon->hide();
  if (TipCon == 1) {
    ContaPartida->setText(QString::number(cod));
    ContaPartida->setFocus(Qt::OtherFocusReason);
    return;
  }
  CodRed->setText(QString::number(cod));
  if (carrega(cod)) CodExp->setFocus(Qt::OtherFocusReason);
}

// The resize is followed but not consumed: the event still goes to the base class.
bool TRepForDet132::eventFilter(QObject* o, QEvent* e) {
  if (o == body() && e->type() == QEvent::Resize) TelaCon->setGeometry(body()->rect());
  return RegistryForm::eventFilter(o, e);
}

REPPELM_REGISTER_WINDOW(132, TRepForDet132)
