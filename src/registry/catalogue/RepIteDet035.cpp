#include "registry/catalogue/RepIteDet035.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/WindowRegistry.h"
#include "data/DataModule.h"
#include "platform/ui/Widgets.h"
#include "registry/catalogue/Janelas.h"

using namespace registry::catalogo;

TRepForDet035::TRepForDet035(QWidget* parent)
    : app::Form(35, QStringLiteral("Associa côres  ao produto - 035"), parent) {
  QWidget* b = body();
  auto* layout = new QVBoxLayout(b);
  Lp = rotulo(b, "Lp", QString());
  layout->addWidget(Lp);
  auto* campos = new QGridLayout;
  campos->addWidget(rotulo(b, "LabelCodigo", QStringLiteral("Sequência")), 0, 0);
  Codigo = campo(b, "Codigo", 20, true);
  campos->addWidget(Codigo, 1, 0);
  campos->addWidget(rotulo(b, "LabelDescricao", QStringLiteral("Descrição da côr")), 0, 1);
  Descricao = campo(b, "Descricao", 60, true);
  campos->addWidget(Descricao, 1, 1);
  SpeedButton3 = botao(b, "SpeedButton3", QStringLiteral("F2"));
  campos->addWidget(SpeedButton3, 1, 2);
  Grava = botao(b, "Grava", QStringLiteral("GRAVA"));
  campos->addWidget(Grava, 1, 3);
  campos->setColumnStretch(1, 1);
  layout->addLayout(campos);
  auto* baixo = new QHBoxLayout;
  DBGrid100 = grade(b, "DBGrid100",
                    {{QStringLiteral("SEQUENCIACOR"), QStringLiteral("SEQUENCIACOR"), 110},
                     {QStringLiteral("DESCRICAO"), QStringLiteral("DESCRICAO"), 320}});
  baixo->addWidget(DBGrid100, 1);
  auto* botoes = new QVBoxLayout;
  SpeedButton1 = botao(b, "SpeedButton1", QStringLiteral("SELECIONA"));
  SpeedButton12 = botao(b, "SpeedButton12", QStringLiteral("ELIMINA REGISTRO"));
  botoes->addWidget(SpeedButton1);
  botoes->addWidget(SpeedButton12);
  botoes->addStretch();
  baixo->addLayout(botoes);
  layout->addLayout(baixo, 1);

  {
    const PainelEscolha p = criaPainelEscolha(b);
    TelaCon = p.painel;
    LBCON = p.lista;
    SpeedButton16 = p.seleciona;
    SpeedButton17 = p.cancela;
  }
  resize(760, 560);

  setTabOrder(Codigo, Descricao);
  setTabOrder(Descricao, Grava);
  setEscTarget(Descricao, Codigo);
  setEscTarget(Grava, Descricao);
  setEscTarget(DBGrid100, Codigo);
  entradaSaida(this, Codigo, [this] { CodigoEnter(); }, [this] { return CodigoExit(); });
  connect(Grava, &QPushButton::clicked, this, &TRepForDet035::GravaClick);
  connect(SpeedButton1, &QPushButton::clicked, this, &TRepForDet035::SpeedButton1Click);
  connect(SpeedButton12, &QPushButton::clicked, this, &TRepForDet035::SpeedButton12Click);
  connect(SpeedButton3, &QPushButton::clicked, this, &TRepForDet035::SpeedButton3Click);
  connect(SpeedButton16, &QPushButton::clicked, this, &TRepForDet035::SpeedButton16Click);
  connect(LBCON, &QListWidget::itemDoubleClicked, this, &TRepForDet035::SpeedButton16Click);
  connect(SpeedButton17, &QPushButton::clicked, this, &TRepForDet035::SpeedButton17Click);
  finishCreation();
}

QString TRepForDet035::textoLp() const { return Lp->text(); }
void TRepForDet035::setTextoLp(const QString& t) { Lp->setText(t); }

void TRepForDet035::FormActivate() {
  JaFez = 1;
  CodigoEnter();
  Codigo->setFocus(Qt::OtherFocusReason);
}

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
  return app::Form::eventFilter(o, e);
}

void TRepForDet035::listaCores() {
  try {
    auto q = std::make_unique<db::Query>(data::DMTab().trans(),
                                         QStringLiteral("Select * from CORPRO where CODIGOFORNECEDOR = :L AND "
                                                        "CODIGOCLASSE = :C AND SEQUENCIA = :S ORDER BY "
                                                        "CODIGOFORNECEDOR, CODIGOCLASSE, SEQUENCIA, SEQUENCIACOR"));
    q->bind(QStringLiteral("L"), CodLinPro).bind(QStringLiteral("C"), CodClaPro).bind(QStringLiteral("S"), SeqPro);
    DBGrid100->open(std::move(q));
    DBGrid100->last();
  } catch (const db::Error& e) {
    avisaErro(e.text());
  }
}

void TRepForDet035::CodigoEnter() {
  Codigo->clear();
  Descricao->clear();
  listaCores();
}

void TRepForDet035::focaCodigo() {
  if (Codigo->hasFocus()) CodigoEnter();
  else Codigo->setFocus(Qt::OtherFocusReason);
}

bool TRepForDet035::CodigoExit() {
  const QString t = Codigo->text().trimmed();
  if (t.isEmpty() || t == QLatin1String("INC")) {
    Codigo->setText(QStringLiteral("INC"));
    Cod = 0;
    return true;
  }
  const auto n = inteiro(t);
  if (!n) {
    avisaNumeroInvalido(t);
    return false;
  }
  Cod = *n;
  if (Cod == 0) return true;
  if (!DBGrid100->locate(QStringLiteral("SEQUENCIACOR"), Cod)) {
    Mensagem(QStringLiteral("Código Inexiste"));
    return false;
  }
  const QString d = DBGrid100->currentValue(QStringLiteral("DESCRICAO")).toString();
  Descricao->setText(d.isEmpty() ? QStringLiteral("..") : d);
  return true;
}

void TRepForDet035::SpeedButton3Click() {
  LBCON->clear();
  VCon.clear();
  try {
    db::Query q(data::DMTab().trans(), QStringLiteral("SELECT *  FROM Cor Where REP  = :R or REP  = 0"));
    q.bind(QStringLiteral("R"), CodLinPro).exec();
    while (q.next()) {
      LBCON->addItem(q.toText(QStringLiteral("DESCRICAO")));
      VCon.push_back(q.toInt(QStringLiteral("CODIGO")));
    }
  } catch (const db::Error&) {
    Mensagem(QStringLiteral("Não há COLEÇÃO"));
    return;
  }
  TelaCon->move(Descricao->mapTo(body(), QPoint(0, Descricao->height())));
  TelaCon->raise();
  TelaCon->show();
  if (LBCON->count() > 0) LBCON->setCurrentRow(0);
  LBCON->setFocus(Qt::OtherFocusReason);
}

void TRepForDet035::SpeedButton16Click() {
  const int i = LBCON->currentRow();
  if (i >= 0 && i < VCon.size()) {
    try {
      db::Query q(data::DMTab().trans(), QStringLiteral("SELECT *  FROM Cor Where CODIGO  = :C"));
      q.bind(QStringLiteral("C"), VCon[i]).exec();
      if (q.next()) Descricao->setText(q.toText(QStringLiteral("DESCRICAO")));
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

void TRepForDet035::GravaClick() {
  if (Codigo->text().trimmed().isEmpty()) {
    Codigo->setFocus(Qt::OtherFocusReason);
    return;
  }
  if (Descricao->text().isEmpty()) Descricao->setText(QStringLiteral(".."));
  try {
    if (Cod != 0) alteraCorProduto(data::DMTab().trans(), chave(), Cod, Descricao->text());
    else incluiCorProduto(data::DMTab().trans(), chave(), Descricao->text());
  } catch (const db::Error& e) {
    avisaErro(e.text());
    return;
  }
  Cod = 0;
  focaCodigo();
}

void TRepForDet035::SpeedButton1Click() {
  if (!DBGrid100->hasCurrent()) {
    Descricao->clear();
    return;
  }
  Cod = DBGrid100->currentValue(QStringLiteral("SEQUENCIACOR")).toInt();
  Codigo->setText(QString::number(Cod));
  const QString d = DBGrid100->currentValue(QStringLiteral("DESCRICAO")).toString();
  Descricao->setText(d.isEmpty() ? QStringLiteral("..") : d);
  Descricao->setFocus(Qt::OtherFocusReason);
}

void TRepForDet035::SpeedButton12Click() {
  if (!DBGrid100->hasCurrent()) return;
  try {
    eliminaCorProduto(data::DMTab().trans(), chave(),
                      DBGrid100->currentValue(QStringLiteral("SEQUENCIACOR")).toInt());
  } catch (const db::Error& e) {
    avisaErro(e.text());
    return;
  }
  listaCores();
  Mensagem(QStringLiteral("Registro Excluído"));
  DBGrid100->setFocus(Qt::OtherFocusReason);
}

REPPELM_REGISTER_WINDOW(35, TRepForDet035)
