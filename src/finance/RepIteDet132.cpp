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

plano::Conta contaDaTela(const TRepForDet132& w) {
  plano::Conta c;
  c.codRed = w.Cod;
  c.codigoExpandido = w.CodExp->text();
  c.descricao = w.Descricao->text();
  return plano::normalizada(c);
}

}  // namespace

TRepForDet132::TRepForDet132(QWidget* parent)
    : RegistryForm(132, QStringLiteral("Cadastro de plano de contas financeiro - 132"), tabela(), parent) {
  CodRed = Codigo;
  CodRed->setObjectName(QStringLiteral("CodRed"));
  CodExp = addText("CODIGOEXPANDIDO", "Código expandido", "CodExp", 20);
  Descricao = addText("DESCRICAO", "Descricção da conta", "Descricao", 20);
  app::CodeField::Config fornecedor;
  fornecedor.lookup = 139;
  fornecedor.table = QStringLiteral("FORCPR");
  CodFor = addCodeField("CODEMP", "Código do fornecodor (será lançado automaricamente no  contas a pagar/receber)",
                        "CodFor", fornecedor, "ConFor", "LE")->edit();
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
  setExitCheck(Descricao, [this] {
    const QStringList m = plano::confereConta(data::DMTab().main(), contaDaTela(*this));
    if (Cod == 0 && m.value(0) == QLatin1String("DESCRIÇÃO JÁ EXISTENTE")) {
      Mensagem(m.first());
      return false;
    }
    return true;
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
    connect(retorna, &QPushButton::clicked, TelaCon, &QWidget::hide);
    connect(TipoConsulta, &ui::RadioGroup::clicked, this, [this](int i) {
      DBGrid2->open(gradeContas(data::DMTab().main(), 0, i == 1));
      DBGrid2->last();
    });
  }
  TelaCon->hide();
  Consulta = addFooterButton("SpeedButton2", QStringLiteral("Consulta"));
  connect(Consulta, &QToolButton::clicked, this, [this] { AbreTelaCon(0); });
  if (auto* conPla = findChild<QAbstractButton*>(QStringLiteral("ConPla")))
    connect(conPla, &QAbstractButton::clicked, this, [this] { AbreTelaCon(1); });

  // the level panel, over the fields when shown
  TelaGrau = new ui::Panel(body(), QStringLiteral("TelaGrau"));
  app::FormBuilder b(this, TelaGrau, 3);
  b.note("TituloGrau", QStringLiteral("Cadastro de grau do plano de contas"));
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
  ui::makeOverlay(TelaGrau, ui::OverlayPlace::Centre);
  body()->installEventFilter(this);  // the list covers the fields whatever the window's size
  connect(GavaNivel, &QPushButton::clicked, this, &TRepForDet132::GavaNivelClick);
  connect(SaiNivel, &QPushButton::clicked, this, [this] {
    TelaGrau->hide();
    CodRed->setFocus(Qt::OtherFocusReason);
  });
  finishCreation();
}

void TRepForDet132::FormActivate() {
  RegistryForm::FormActivate();
  if (plano::leGraus(data::DMTab().main())) MontaMascaraConta();
  else AbrePainelGraus();
}

void TRepForDet132::AbrePainelGraus() {
  TelaGrau->show();
  const auto g = plano::leGraus(data::DMTab().main());
  for (int k = 0; k < 6; ++k) G[k]->setText(g ? QString::number((*g)[k]) : QString());
  if (!g) Mensagem(plano::kSemGraus);
  MostraComoFica();
  G[0]->setFocus(Qt::OtherFocusReason);
}

void TRepForDet132::MostraComoFica() {
  plano::Graus g{};
  for (int k = 0; k < 6; ++k) g[k] = G[k]->text().toInt();
  ComoFica->setText(QStringLiteral("Como fica a conta: ") + plano::comoFica(g));
}

void TRepForDet132::GavaNivelClick() {
  plano::Graus g{};
  for (int k = 0; k < 6; ++k) g[k] = G[k]->text().toInt();
  try {
    const QString recusa = plano::recusaGraus(data::DMTab().main(), g);
    if (!recusa.isEmpty()) {
      Mensagem(recusa);
      G[0]->setFocus(Qt::OtherFocusReason);
      return;
    }
    plano::gravaGraus(data::DMTab().main(), g);
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
    return;
  }
  TelaGrau->hide();
  MontaMascaraConta();
  CodRed->setFocus(Qt::OtherFocusReason);
}

void TRepForDet132::MontaMascaraConta() {
  const auto g = plano::leGraus(data::DMTab().main());
  if (!g) return;
  CodExp->setPlaceholderText(plano::comoFica(*g));
  CodExp->setMaxLength(plano::comprimento(*g));
}

bool TRepForDet132::CodExpExit() {
  CodExp->setText(CodExp->text().remove(QLatin1Char(' ')));
  if (Cod != 0) return true;  // a loaded account's code is changed unchecked
  const QStringList m = plano::confereConta(data::DMTab().main(), contaDaTela(*this));
  // only what the code itself is refused for; the description is left next
  const QString primeira = m.value(0);
  if (m.isEmpty() || primeira == QLatin1String("DESCRIÇÃO INVÁLIDA") || primeira == QLatin1String("DESCRIÇÃO JÁ EXISTENTE"))
    return true;
  for (const QString& t : m) Mensagem(t);
  if (primeira == plano::kSemGraus) AbrePainelGraus();
  return false;
}

bool TRepForDet132::completaCampos() {
  const QStringList m = plano::confereConta(data::DMTab().main(), contaDaTela(*this));
  if (!m.isEmpty()) {
    for (const QString& t : m) Mensagem(t);
    (m.first().startsWith(QLatin1String("DESCRI")) ? Descricao : CodExp)->setFocus(Qt::OtherFocusReason);
    return false;
  }
  const plano::Conta c = contaDaTela(*this);
  CodExp->setText(c.codigoExpandido);
  Descricao->setText(c.descricao);
  return RegistryForm::completaCampos();
}

void TRepForDet132::valoresExtra(data::Values& v, bool) {
  v.set("TIPO", plano::tipoDaConta(CodExp->text()));
}

void TRepForDet132::AbreTelaCon(int tipCon) {
  TipCon = tipCon;
  TelaCon->setGeometry(body()->rect());
  TelaCon->show();
  TelaCon->raise();
  DBGrid2->open(gradeContas(data::DMTab().main(), 0, TipoConsulta->itemIndex() == 1));
  DBGrid2->last();
  DBGrid2->setFocus(Qt::OtherFocusReason);
}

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

bool TRepForDet132::eventFilter(QObject* o, QEvent* e) {
  if (o == body() && e->type() == QEvent::Resize) TelaCon->setGeometry(body()->rect());
  return RegistryForm::eventFilter(o, e);
}

REPPELM_REGISTER_WINDOW(132, TRepForDet132)
