#include "registry/catalogue/RepIteDet030.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/WindowRegistry.h"
#include "data/DataModule.h"
#include "registry/catalogue/Catalogo.h"
#include "registry/catalogue/Janelas.h"

using namespace registry::catalogo;

namespace {

const QString kLimite = QStringLiteral("Não pode ser usado mais de CINCO sequencia de tamanhos por representada");

QVector<ui::QueryModel::Column> colunasGrade() {
  QVector<ui::QueryModel::Column> cols{{QStringLiteral("SEQ"), QStringLiteral("SEQ"), 50, Qt::AlignCenter}};
  for (int i = 1; i <= kColunasGrade; ++i)
    cols.push_back({QStringLiteral("T%1").arg(i), QStringLiteral("Tam%1").arg(i), 50, Qt::AlignCenter});
  return cols;
}

}  // namespace

TRepForDet030::TRepForDet030(QWidget* parent) : app::Form(30, QStringLiteral("Cadastro de tamanhos - 030"), parent) {
  QWidget* b = body();
  auto* layout = new QVBoxLayout(b);
  auto* topo = new QGridLayout;
  topo->addWidget(rotulo(b, "LabelRep", QStringLiteral("Codigo da representada")), 0, 0);
  CodigoRep = campoDigitos(b, "CodigoRep", 6);
  topo->addWidget(CodigoRep, 1, 0);
  SpeedButton3 = botao(b, "SpeedButton3", QStringLiteral("F2"));
  topo->addWidget(SpeedButton3, 1, 1);
  LR = rotulo(b, "LR", QString(), true);
  topo->addWidget(LR, 1, 2);
  Lp = rotulo(b, "Lp", QString(), true);
  Lp->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  topo->addWidget(Lp, 1, 3);
  layout->addLayout(topo);

  auto* rotulos = new QGridLayout;
  for (int i = 1; i <= 20; ++i) {
    const QByteArray name = QByteArray(QByteArray("T") + QByteArray::number(i));
    QLineEdit* e = campo(b, name.constData(), 4, true);
    T.push_back(e);
    if (i > kColunasGrade) {
      e->hide();
      continue;
    }
    rotulos->addWidget(rotulo(b, QByteArray(QByteArray("LabelT") + QByteArray::number(i)).constData(), QString::fromLatin1(name)),
                       0, i - 1);
    rotulos->addWidget(e, 1, i - 1);
  }
  layout->addLayout(rotulos);
  Grava = botao(b, "Grava", QStringLiteral("GRAVA"));
  layout->addWidget(Grava, 0, Qt::AlignLeft);

  auto* baixo = new QHBoxLayout;
  DBGrid1 = grade(b, "DBGrid1", colunasGrade());
  baixo->addWidget(DBGrid1, 1);
  auto* botoes = new QVBoxLayout;
  SpeedButton1 = botao(b, "SpeedButton1", QStringLiteral("SELECIONA"));
  SpeedButton12 = botao(b, "SpeedButton12", QStringLiteral("ELIMINA REGISTRO"));
  botoes->addWidget(SpeedButton1);
  botoes->addWidget(SpeedButton12);
  botoes->addStretch();
  baixo->addLayout(botoes);
  layout->addLayout(baixo, 1);
  resize(1100, 600);

  setTabOrder(CodigoRep, T[0]);
  for (int i = 1; i < kColunasGrade; ++i) setTabOrder(T[i - 1], T[i]);
  setTabOrder(T[kColunasGrade - 1], Grava);
  setEscTarget(T[0], CodigoRep);
  for (int i = 1; i < kColunasGrade; ++i) setEscTarget(T[i], T[i - 1]);
  setEscTarget(Grava, T[kColunasGrade - 1]);
  setEscTarget(DBGrid1, CodigoRep);

  entradaSaida(this, CodigoRep, [this] { CodigoRepEnter(); }, [this] { return ListaGradesRepresentada(); });
  connect(SpeedButton3, &QPushButton::clicked, this, &TRepForDet030::SpeedButton3Click);
  connect(Grava, &QPushButton::clicked, this, &TRepForDet030::GravaClick);
  connect(SpeedButton1, &QPushButton::clicked, this, &TRepForDet030::SpeedButton1Click);
  connect(SpeedButton12, &QPushButton::clicked, this, &TRepForDet030::SpeedButton12Click);
  finishCreation();
}

void TRepForDet030::FormActivate() {
  JaFez = 1;
  CodigoRep->setFocus(Qt::OtherFocusReason);
}

bool TRepForDet030::eventFilter(QObject* o, QEvent* e) {
  if (o == CodigoRep && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F2) {
    SpeedButton3Click();
    return true;
  }
  return app::Form::eventFilter(o, e);
}

void TRepForDet030::CodigoRepEnter() {
  LR->clear();
  Lp->clear();
  for (QLineEdit* e : T) e->clear();
  DBGrid1->clearRows();
}

void TRepForDet030::focaCodigoRep() {
  if (CodigoRep->hasFocus()) CodigoRepEnter();
  else CodigoRep->setFocus(Qt::OtherFocusReason);
}

void TRepForDet030::SpeedButton3Click() {
  const auto r = escolheRepresentada();
  if (!r) {
    CodigoRep->setText(QStringLiteral("0"));
    CodigoRep->setFocus(Qt::OtherFocusReason);
    return;
  }
  CodigoRep->setText(QString::number(r->codigo));
  // leaving the field lists the grids; from elsewhere they are listed here
  if (!CodigoRep->hasFocus()) ListaGradesRepresentada();
  T[0]->setFocus(Qt::OtherFocusReason);
}

void TRepForDet030::listaGrades(int rep) {
  try {
    auto q = std::make_unique<db::Query>(data::DMTab().trans(),
                                         QStringLiteral("select * from REPTAM where CODIGOREP = :R "
                                                        "ORDER BY CODIGOREP, Seq"));
    q->bind(QStringLiteral("R"), rep);
    DBGrid1->open(std::move(q));
    DBGrid1->last();
  } catch (const db::Error& e) {
    avisaErro(e.text());
  }
}

bool TRepForDet030::ListaGradesRepresentada() {
  const QString texto = CodigoRep->text().trimmed();
  if (texto.isEmpty()) {
    Mensagem(QStringLiteral("Código inválido"));
    return false;
  }
  const int rep = inteiro(texto).value_or(0);
  const bool ok = mostraRepresentada(rep, LR);
  listaGrades(rep);
  const int proximo = DBGrid1->hasCurrent() ? DBGrid1->currentValue(QStringLiteral("SEQ")).toInt() + 1 : 1;
  Cond = 0;
  if (proximo <= kLimiteGrades) {
    Seq = proximo;
    Lp->setText(QStringLiteral("Próxim Sequencia: ") + QString::number(proximo));
    return ok;
  }
  Seq = 0;
  Lp->clear();
  Mensagem(kLimite);
  return false;
}

void TRepForDet030::GravaClick() {
  const QString texto = CodigoRep->text().trimmed();
  if (texto.isEmpty()) {
    CodigoRep->setFocus(Qt::OtherFocusReason);
    return;
  }
  const int rep = inteiro(texto).value_or(0);
  // no grid for a manufacturer that is not registered
  if (!representadaValida(rep, CodigoRep)) return;
  if (Cond == 0 && Seq == 0) {
    Mensagem(kLimite);
    CodigoRep->setFocus(Qt::OtherFocusReason);
    return;
  }
  QStringList rotulos;
  for (QLineEdit* e : T) {
    if (e->text().isEmpty()) e->setText(QStringLiteral("."));
    rotulos << e->text();
  }
  // the hidden columns are never used
  for (int i = kColunasGrade; i < rotulos.size(); ++i) rotulos[i] = QStringLiteral(".");
  try {
    if (Cond == 0) incluiGrade(data::DMTab().trans(), rep, Seq, rotulos);
    else alteraGrade(data::DMTab().trans(), rep, Seq, rotulos);
  } catch (const db::Error& e) {
    avisaErro(e.text());
    return;
  }
  focaCodigoRep();
}

void TRepForDet030::SpeedButton1Click() {
  if (!DBGrid1->hasCurrent()) return;
  const int rep = DBGrid1->currentValue(QStringLiteral("CODIGOREP")).toInt();
  CodigoRep->setText(QString::number(rep));
  Lp->setText(QStringLiteral("Alterando"));
  Cond = 1;
  LR->setText(rep != 0 ? nomeRepresentada(rep).value_or(QString()) : QString());
  Seq = DBGrid1->currentValue(QStringLiteral("SEQ")).toInt();
  for (int i = 0; i < kColunasGrade; ++i)
    T[i]->setText(DBGrid1->currentValue(QStringLiteral("T%1").arg(i + 1)).toString());
  T[0]->setFocus(Qt::OtherFocusReason);
}

void TRepForDet030::SpeedButton12Click() {
  if (!DBGrid1->hasCurrent()) return;
  const int rep = DBGrid1->currentValue(QStringLiteral("CODIGOREP")).toInt();
  const int seq = DBGrid1->currentValue(QStringLiteral("SEQ")).toInt();
  try {
    eliminaGrade(data::DMTab().trans(), rep, seq);
  } catch (const db::Error& e) {
    avisaErro(e.text());
    return;
  }
  Mensagem(QStringLiteral("Registro Excluído"));
  listaGrades(inteiro(CodigoRep->text()).value_or(0));
  DBGrid1->setFocus(Qt::OtherFocusReason);
}

REPPELM_REGISTER_WINDOW(30, TRepForDet030)
