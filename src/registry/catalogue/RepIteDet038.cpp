#include "registry/catalogue/RepIteDet038.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "app/WindowRegistry.h"
#include "data/DataModule.h"
#include "platform/core/Format.h"
#include "platform/ui/QueryModel.h"
#include "platform/ui/Widgets.h"
#include "registry/catalogue/Catalogo.h"
#include "registry/catalogue/Janelas.h"

using namespace registry::catalogo;

TRepForDet038::TRepForDet038(QWidget* parent)
    : app::Form(38, QStringLiteral("Cadastro de condição de pagamento - 038"), parent) {
  QWidget* b = body();
  auto* layout = new QVBoxLayout(b);
  auto* campos = new QGridLayout;
  int row = 0;
  campos->addWidget(rotulo(b, "LabelRep", QStringLiteral("Codigo da representada")), row++, 0, 1, 3);
  Rep = campoDigitos(b, "Rep", 6);
  campos->addWidget(Rep, row, 0);
  SpeedButton3 = botao(b, "SpeedButton3", QStringLiteral("F2"));
  campos->addWidget(SpeedButton3, row, 1);
  LR = rotulo(b, "LR", QString(), true);
  campos->addWidget(LR, row++, 2);
  campos->addWidget(rotulo(b, "LabelDescricao", QStringLiteral("Descrição")), row++, 0, 1, 3);
  Descricao = campo(b, "Descricao", 60, true);
  campos->addWidget(Descricao, row++, 0, 1, 3);
  campos->addWidget(rotulo(b, "LabelPrazo", QStringLiteral("Prazo Médio")), row++, 0, 1, 3);
  PrazoMedio = campo(b, "PrazoMedio", 90, true);
  campos->addWidget(PrazoMedio, row++, 0, 1, 3);
  campos->addWidget(rotulo(b, "LabelReferencia", QStringLiteral("Associa a cond.pgto. a uma tabela")), row++, 0, 1, 3);
  ReferenciaItem = campo(b, "ReferenciaItem", 40);
  campos->addWidget(ReferenciaItem, row, 0);
  SpeedButton2 = botao(b, "SpeedButton2", QStringLiteral("F2"));
  campos->addWidget(SpeedButton2, row++, 1);
  campos->addWidget(rotulo(b, "LabelPerApl", QStringLiteral("Percentual a aplicar")), row, 0);
  campos->addWidget(rotulo(b, "LabelTipo", QStringLiteral("Forma (+/-)")), row++, 2);
  PerApl = new CampoNumerico(b, "PerApl", QStringLiteral("##0.00"));
  PerApl->setMaxLength(90);
  campos->addWidget(PerApl, row, 0);
  Tipo = new QComboBox(b);
  Tipo->setObjectName(QStringLiteral("Tipo"));
  Tipo->addItems({QStringLiteral("(+)"), QStringLiteral("(-)")});
  campos->addWidget(Tipo, row++, 2);
  Grava = botao(b, "Grava", QStringLiteral("GRAVA"));
  campos->addWidget(Grava, row++, 0);
  campos->setColumnStretch(2, 1);
  layout->addLayout(campos);
  DBGrid1 = grade(b, "DBGrid1",
                  {{QStringLiteral("REP"), QStringLiteral("REP"), 60},
                   {QStringLiteral("DESCRICAO"), QStringLiteral("DESCRICAO"), 260},
                   {QStringLiteral("PRAZOMEDIO"), QStringLiteral("PRAZOMEDIO"), 200},
                   {QStringLiteral("TIPO"), QStringLiteral("TIPO"), 60}});
  layout->addWidget(DBGrid1, 1);
  auto* botoes = new QHBoxLayout;
  SpeedButton1 = botao(b, "SpeedButton1", QStringLiteral("SELECIONA"));
  SpeedButton12 = botao(b, "SpeedButton12", QStringLiteral("ELIMINA REGISTRO"));
  botoes->addWidget(SpeedButton1);
  botoes->addWidget(SpeedButton12);
  botoes->addStretch();
  layout->addLayout(botoes);

  m_conRef = new ui::QueryModel(this);
  m_conRef->setObjectName(QStringLiteral("QConRef"));
  m_conRef->setColumns({{QStringLiteral("REFERENCIA"), QString(), 240}});
  TelaCon = new ui::Panel(b, QStringLiteral("TelaCon"));
  auto* tl = new QVBoxLayout(TelaCon);
  GridCon = new QTableView(TelaCon);
  GridCon->setObjectName(QStringLiteral("GridCon"));
  GridCon->setModel(m_conRef);
  GridCon->setSelectionBehavior(QAbstractItemView::SelectRows);
  GridCon->setSelectionMode(QAbstractItemView::SingleSelection);
  GridCon->setEditTriggers(QAbstractItemView::NoEditTriggers);
  GridCon->horizontalHeader()->hide();
  GridCon->verticalHeader()->hide();
  GridCon->horizontalHeader()->setStretchLastSection(true);
  tl->addWidget(GridCon);
  auto* tb = new QHBoxLayout;
  SpeedButton16 = botao(TelaCon, "SpeedButton16", QStringLiteral("SELECIONAR"));
  SpeedButton17 = botao(TelaCon, "SpeedButton17", QStringLiteral("CANCELAR"));
  tb->addWidget(SpeedButton16);
  tb->addWidget(SpeedButton17);
  tl->addLayout(tb);
  TelaCon->resize(320, 260);
  TelaCon->hide();
  resize(900, 680);

  setTabOrder(Rep, Descricao);
  setTabOrder(Descricao, PrazoMedio);
  setTabOrder(PrazoMedio, ReferenciaItem);
  setTabOrder(ReferenciaItem, PerApl);
  setTabOrder(PerApl, Tipo);
  setTabOrder(Tipo, Grava);
  setEscTarget(Descricao, Rep);
  setEscTarget(PrazoMedio, Descricao);
  setEscTarget(ReferenciaItem, PrazoMedio);
  setEscTarget(PerApl, ReferenciaItem);
  setEscTarget(Tipo, PerApl);
  setEscTarget(Grava, Tipo);
  setEscTarget(DBGrid1, Rep);
  setEnterAction(Tipo, [this] { focusNextChild(); });
  entradaSaida(this, Rep, [this] { RepEnter(); }, [this] { return RepExit(); });
  entradaSaida(this, Descricao, [this] { DescricaoEnter(); }, [this] { return DescricaoExit(); });
  connect(SpeedButton3, &QPushButton::clicked, this, &TRepForDet038::SpeedButton3Click);
  connect(SpeedButton2, &QPushButton::clicked, this, &TRepForDet038::MontaListaTabelas);
  connect(Grava, &QPushButton::clicked, this, &TRepForDet038::GravaClick);
  connect(SpeedButton1, &QPushButton::clicked, this, &TRepForDet038::SpeedButton1Click);
  connect(DBGrid1, &QAbstractItemView::doubleClicked, this, &TRepForDet038::CarregaCondicao);
  connect(SpeedButton12, &QPushButton::clicked, this, &TRepForDet038::SpeedButton12Click);
  connect(SpeedButton16, &QPushButton::clicked, this, &TRepForDet038::SpeedButton16Click);
  connect(GridCon, &QTableView::doubleClicked, this, &TRepForDet038::SpeedButton16Click);
  connect(SpeedButton17, &QPushButton::clicked, this, &TRepForDet038::SpeedButton17Click);
  finishCreation();
}

void TRepForDet038::FormActivate() {
  JaFez = 1;
  RepEnter();
  Rep->setFocus(Qt::OtherFocusReason);
}

bool TRepForDet038::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    if (o == Rep && k == Qt::Key_F2) {
      // the key: "0" without a choice
      const auto r = escolheRepresentada();
      Rep->setText(QString::number(r ? r->codigo : 0));
      return true;
    }
    if (o == ReferenciaItem && k == Qt::Key_F2) {
      MontaListaTabelas();
      return true;
    }
    if (o == DBGrid1 && (k == Qt::Key_Return || k == Qt::Key_Enter)) {
      CarregaCondicao();
      return true;
    }
    if (o == GridCon && (k == Qt::Key_Return || k == Qt::Key_Enter)) {
      SpeedButton16Click();
      return true;
    }
    if (o == GridCon && k == Qt::Key_Escape) {
      SpeedButton17Click();
      return true;
    }
  }
  return app::Form::eventFilter(o, e);
}

void TRepForDet038::SpeedButton3Click() {
  const auto r = escolheRepresentada();
  if (!r) {
    Rep->clear();
    Rep->setFocus(Qt::OtherFocusReason);
    return;
  }
  Rep->setText(QString::number(r->codigo));
  if (!Rep->hasFocus()) RepExit();
}

void TRepForDet038::lista(std::optional<int> rep) {
  db::Connection& c = data::DMTab().trans();
  if (!rep) {
    DBGrid1->open(c, QStringLiteral("SELECT *  FROM CONPGT ORDER BY REP, CODIGO"));
    return;
  }
  auto q = std::make_unique<db::Query>(c, QStringLiteral("SELECT *  FROM CONPGT Where REP  = :R ORDER BY CODIGO"));
  q->bind(QStringLiteral("R"), *rep);
  DBGrid1->open(std::move(q));
}

void TRepForDet038::LimpaCamposCondicao() {
  Descricao->clear();
  PrazoMedio->clear();
  PerApl->clear();
  Tipo->setCurrentIndex(0);
}

void TRepForDet038::RepEnter() {
  lista(std::nullopt);
  Cod = 0;
  Rep->clear();
  LR->clear();
  ReferenciaItem->clear();
  LimpaCamposCondicao();
}

bool TRepForDet038::RepExit() {
  if (Rep->text().trimmed().isEmpty()) Rep->setText(QStringLiteral("0"));
  const int rep = inteiro(Rep->text()).value_or(0);
  if (rep == 0) {
    lista(std::nullopt);
    return true;
  }
  CodRep = rep;
  const bool ok = mostraRepresentada(rep, LR, true);
  lista(rep);
  return ok;
}

void TRepForDet038::DescricaoEnter() {
  if (Cod != 0) return;
  lista(inteiro(Rep->text()).value_or(0));
  DBGrid1->last();
}

bool TRepForDet038::DescricaoExit() {
  Cod = 0;
  const int rep = inteiro(Rep->text()).value_or(0);
  auto* rows = DBGrid1->rows();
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

void TRepForDet038::CarregaCondicao() {
  if (!DBGrid1->hasCurrent()) {
    Cod = 0;
    return;
  }
  const QVariantMap r = DBGrid1->currentRecord();
  Cod = r.value(QStringLiteral("CODIGO")).toInt();
  Rep->setText(QString::number(r.value(QStringLiteral("REP")).toInt()));
  Descricao->setText(r.value(QStringLiteral("DESCRICAO")).toString());
  PrazoMedio->setText(r.value(QStringLiteral("PRAZOMEDIO")).toString());
  PerApl->setNumero(r.value(QStringLiteral("PERAPL")).toDouble());
  const int tipo = Tipo->findText(r.value(QStringLiteral("TIPO")).toString());
  Tipo->setCurrentIndex(tipo < 0 ? 0 : tipo);
  const QVariant tab = r.value(QStringLiteral("TABPRE"));
  ReferenciaItem->setText(tab.isNull() ? QStringLiteral("..") : tab.toString());
}

void TRepForDet038::focaDescricao() {
  if (Descricao->hasFocus()) DescricaoEnter();
  else Descricao->setFocus(Qt::OtherFocusReason);
}

void TRepForDet038::SpeedButton1Click() {
  CarregaCondicao();
  if (Cod != 0) Descricao->setFocus(Qt::OtherFocusReason);
}

void TRepForDet038::MontaListaTabelas() {
  auto& dm = data::DMTab();
  QStringList refs;
  try {
    refs = referenciasRepresentada(dm.trans(), CodRep);
  } catch (const db::Error&) {
    Mensagem(QStringLiteral("Índice PrePro.DB não encontrado"));
    return;
  }
  try {
    preencheConRef(dm.local(), refs);
    db::Query all(dm.local(), QStringLiteral("SELECT *  FROM CONREF"));
    m_conRef->load(all);
  } catch (const db::Error& e) {
    avisaErro(e.text());
    return;
  }
  TelaCon->move(0, 0);
  TelaCon->raise();
  TelaCon->show();
  if (m_conRef->rowCount() > 0) GridCon->setCurrentIndex(m_conRef->index(0, 0));
  GridCon->setFocus(Qt::OtherFocusReason);
}

void TRepForDet038::SpeedButton16Click() {
  const QModelIndex i = GridCon->currentIndex();
  TabRef = i.isValid() ? m_conRef->value(i.row(), QStringLiteral("REFERENCIA")).toString() : QString();
  ReferenciaItem->setText(TabRef);
  // the focus leaves the panel before it hides, or it would fall on another field
  ReferenciaItem->setFocus(Qt::OtherFocusReason);
  TelaCon->hide();
}

void TRepForDet038::SpeedButton17Click() {
  TabRef.clear();
  // the focus leaves the panel before it hides, or it would fall on another field
  ReferenciaItem->setFocus(Qt::OtherFocusReason);
  TelaCon->hide();
}

void TRepForDet038::GravaClick() {
  ErroGra = 0;
  if (Rep->text().trimmed().isEmpty()) {
    ErroGra = 1;
    Rep->setFocus(Qt::OtherFocusReason);
    return;
  }
  const int rep = inteiro(Rep->text()).value_or(0);
  // conditions of a manufacturer that is not registered are never offered
  if (!representadaValida(rep, Rep)) {
    ErroGra = 1;
    return;
  }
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
  Condicao cond;
  cond.rep = rep;
  cond.codigo = Cod;
  cond.descricao = Descricao->text();
  cond.prazoMedio = PrazoMedio->text();
  cond.perApl = *perApl;
  cond.tipo = Tipo->currentText().isEmpty() ? QStringLiteral("(+)") : Tipo->currentText();
  cond.tabPre = ReferenciaItem->text();
  db::Connection& c = data::DMTab().trans();
  try {
    if (Cod != 0) alteraCondicao(c, cond);
    else incluiCondicao(c, cond);
  } catch (const db::Error& e) {
    avisaErro(e.text());
    return;
  }
  Cod = 0;
  lista(rep);
  DBGrid1->last();
  LimpaCamposCondicao();
  focaDescricao();
}

void TRepForDet038::SpeedButton12Click() {
  DBGrid1->setFocus(Qt::OtherFocusReason);
  if (!DBGrid1->hasCurrent()) return;
  try {
    eliminaCondicao(data::DMTab().trans(), DBGrid1->currentValue(QStringLiteral("REP")).toInt(),
                    DBGrid1->currentValue(QStringLiteral("CODIGO")).toInt());
  } catch (const db::Error& e) {
    avisaErro(e.text());
    return;
  }
  Mensagem(QStringLiteral("Registro Excluído"));
  lista(inteiro(Rep->text()).value_or(0));
  DBGrid1->last();
  Cod = 0;
  LimpaCamposCondicao();
}

REPPELM_REGISTER_WINDOW(38, TRepForDet038)
