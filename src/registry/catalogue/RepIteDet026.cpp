#include "registry/catalogue/RepIteDet026.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/LookupForm.h"
#include "app/WindowRegistry.h"
#include "data/DataModule.h"
#include "registry/catalogue/Catalogo.h"
#include "registry/catalogue/Janelas.h"

using namespace registry::catalogo;

TRepForDet026::TRepForDet026(QWidget* parent) : app::Form(26, QStringLiteral("Cadastro de cores - 026"), parent) {
  QWidget* b = body();
  auto* layout = new QVBoxLayout(b);
  auto* campos = new QGridLayout;
  campos->addWidget(rotulo(b, "LabelRep", QStringLiteral("Codigo da representada (zero = todas)")), 0, 0, 1, 3);
  Rep = campoDigitos(b, "Rep", 6);
  campos->addWidget(Rep, 1, 0);
  SpeedButton3 = botao(b, "SpeedButton3", QStringLiteral("F2"));
  campos->addWidget(SpeedButton3, 1, 1);
  LR = rotulo(b, "LR", QString(), true);
  campos->addWidget(LR, 1, 2);
  campos->addWidget(rotulo(b, "LabelDescricao", QStringLiteral("Descrição da cor")), 2, 0, 1, 3);
  Descricao = campo(b, "Descricao", 60, true);
  campos->addWidget(Descricao, 3, 0, 1, 3);
  BitBtn2 = botao(b, "BitBtn2", QStringLiteral("GRAVA"));
  campos->addWidget(BitBtn2, 4, 0);
  campos->setColumnStretch(2, 1);
  layout->addLayout(campos);
  auto* baixo = new QHBoxLayout;
  DBGrid1 = grade(b, "DBGrid1",
                  {{QStringLiteral("CODIGO"), QStringLiteral("CODIGO"), 70},
                   {QStringLiteral("REP"), QStringLiteral("REP"), 60},
                   {QStringLiteral("DESCRICAO"), QStringLiteral("DESCRICAO"), 320}});
  baixo->addWidget(DBGrid1, 1);
  auto* botoes = new QVBoxLayout;
  SpeedButton5 = botao(b, "SpeedButton5", QStringLiteral("SELECIONA"));
  SpeedButton12 = botao(b, "SpeedButton12", QStringLiteral("ELIMINA REGISTRO"));
  botoes->addWidget(SpeedButton5);
  botoes->addWidget(SpeedButton12);
  botoes->addStretch();
  baixo->addLayout(botoes);
  layout->addLayout(baixo, 1);
  SpeedButton2 = botao(b, "SpeedButton2", QStringLiteral("Consulta"));
  layout->addWidget(SpeedButton2, 0, Qt::AlignLeft);
  resize(820, 600);

  setTabOrder(Rep, Descricao);
  setTabOrder(Descricao, BitBtn2);
  setEscTarget(Descricao, Rep);
  setEscTarget(BitBtn2, Descricao);
  entradaSaida(this, Rep, [this] { RepEnter(); }, [this] { return ListaCoresRepresentada(); });
  setExitCheck(Descricao, [this] { return DescricaoExit(); });
  connect(SpeedButton3, &QPushButton::clicked, this, &TRepForDet026::SpeedButton3Click);
  connect(BitBtn2, &QPushButton::clicked, this, &TRepForDet026::BitBtn2Click);
  connect(SpeedButton5, &QPushButton::clicked, this, &TRepForDet026::SpeedButton5Click);
  connect(SpeedButton12, &QPushButton::clicked, this, &TRepForDet026::SpeedButton12Click);
  connect(SpeedButton2, &QPushButton::clicked, this, &TRepForDet026::SpeedButton2Click);
  finishCreation();
}

void TRepForDet026::FormActivate() {
  JaFez = 1;
  RepEnter();
  Rep->setFocus(Qt::OtherFocusReason);
}

bool TRepForDet026::eventFilter(QObject* o, QEvent* e) {
  if (o == Rep && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F2) {
    // the key: without a choice "0" and nothing listed
    const auto r = escolheRepresentada();
    Rep->setText(QString::number(r ? r->codigo : 0));
    if (r) {
      if (!Rep->hasFocus()) ListaCoresRepresentada();
      Descricao->setFocus(Qt::OtherFocusReason);
    }
    return true;
  }
  return app::Form::eventFilter(o, e);
}

void TRepForDet026::SpeedButton3Click() {
  const auto r = escolheRepresentada();
  Rep->setText(QString::number(r ? r->codigo : 0));
  if (ListaCoresRepresentada()) Descricao->setFocus(Qt::OtherFocusReason);
  else Rep->setFocus(Qt::OtherFocusReason);
}

void TRepForDet026::lista(int rep) {
  db::Connection& c = data::DMTab().trans();
  if (rep == 0) {
    DBGrid1->open(c, QStringLiteral("SELECT *  FROM Cor order by CODIGO"));
    return;
  }
  auto q = std::make_unique<db::Query>(c, QStringLiteral("SELECT *  FROM Cor where REP = :R order by CODIGO"));
  q->bind(QStringLiteral("R"), rep);
  DBGrid1->open(std::move(q));
}

void TRepForDet026::focaRep() {
  if (Rep->hasFocus()) RepEnter();
  else Rep->setFocus(Qt::OtherFocusReason);
}

void TRepForDet026::RepEnter() {
  lista(0);
  Descricao->clear();
  LR->clear();
  Cod = 0;
}

bool TRepForDet026::ListaCoresRepresentada() {
  RepT = inteiro(Rep->text()).value_or(0);
  if (Rep->text().trimmed().isEmpty()) Rep->setText(QStringLiteral("0"));
  const bool ok = mostraRepresentada(RepT, LR);
  lista(RepT);
  return ok;
}

bool TRepForDet026::DescricaoExit() {
  if (m_gravando) return true;
  if (Cod != 0) return true;
  if (DBGrid1->rows()->findRow({{QStringLiteral("REP"), RepT}, {QStringLiteral("DESCRICAO"), Descricao->text()}}) < 0)
    return true;
  Mensagem(QStringLiteral("Cor ja cadastrada"));
  return false;
}

void TRepForDet026::BitBtn2Click() {
  if (Descricao->text().isEmpty()) Descricao->setText(QStringLiteral(".."));
  if (Rep->text().trimmed().isEmpty()) Rep->setText(QStringLiteral("0"));
  const int rep = inteiro(Rep->text()).value_or(0);
  // a colour of a manufacturer that is not registered would never be offered
  if (!representadaValida(rep, Rep)) return;
  db::Connection& c = data::DMTab().trans();
  try {
    if (Cod == 0) Cod = incluiCor(c, rep, Descricao->text());
    else alteraCor(c, Cod, rep, Descricao->text());
  } catch (const db::Error& e) {
    avisaErro(e.text());
    return;
  }
  lista(rep);
  DBGrid1->locate(QStringLiteral("CODIGO"), Cod);
  Cod = 0;
  m_gravando = true;
  focaRep();
  m_gravando = false;
}

void TRepForDet026::SelecionaCor(const QVariantMap& row) {
  if (row.isEmpty()) {
    Cod = 0;
    return;
  }
  Cod = row.value(QStringLiteral("CODIGO")).toInt();
  Descricao->setText(row.value(QStringLiteral("DESCRICAO")).toString());
  bool ok = false;
  const int rep = row.value(QStringLiteral("REP")).toInt(&ok);
  Rep->setText(QString::number(ok ? rep : 0));
  RepT = ok ? rep : 0;
  LR->clear();
  lista(RepT);
  if (RepT != 0) LR->setText(nomeRepresentada(RepT).value_or(QString()));
  DBGrid1->locate(QStringLiteral("CODIGO"), Cod);
  Descricao->setFocus(Qt::OtherFocusReason);
}

void TRepForDet026::SpeedButton5Click() { SelecionaCor(DBGrid1->currentRecord()); }

void TRepForDet026::SpeedButton2Click() {
  const auto row = app::abreConsulta(27);
  SelecionaCor(row.value_or(QVariantMap()));
}

void TRepForDet026::SpeedButton12Click() {
  if (!DBGrid1->hasCurrent()) return;
  try {
    eliminaCor(data::DMTab().trans(), DBGrid1->currentValue(QStringLiteral("CODIGO")).toInt());
  } catch (const db::Error& e) {
    avisaErro(e.text());
    return;
  }
  Mensagem(QStringLiteral("Registro Excluído"));
  ListaCoresRepresentada();
}

REPPELM_REGISTER_WINDOW(26, TRepForDet026)
