#include "registry/catalogue/RepIteDet181.h"

#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/WindowRegistry.h"
#include "data/DataModule.h"
#include "platform/ui/BusyBar.h"
#include "platform/ui/Dialogs.h"
#include "registry/catalogue/Catalogo.h"
#include "registry/catalogue/Janelas.h"

using namespace registry::catalogo;

TRepForDet181::TRepForDet181(QWidget* parent)
    : app::Form(181, QStringLiteral("Muda uma coleção para uma outra  - 181"), parent) {
  QWidget* b = body();
  auto* layout = new QVBoxLayout(b);
  auto* campos = new QGridLayout;
  campos->addWidget(rotulo(b, "LabelRep", QStringLiteral("Codigo da representada (zero = todas)")), 0, 0, 1, 3);
  Representada = campoDigitos(b, "Representada", 6);
  campos->addWidget(Representada, 1, 0);
  SpeedButton3 = botao(b, "SpeedButton3", QStringLiteral("F2"));
  campos->addWidget(SpeedButton3, 1, 1);
  LR = rotulo(b, "LR", QString(), true);
  campos->addWidget(LR, 1, 2);
  campos->addWidget(rotulo(b, "LabelColecao", QStringLiteral("Coleçao a renomear")), 2, 0, 1, 3);
  Colecao = new QComboBox(b);
  Colecao->setObjectName(QStringLiteral("Colecao"));
  Colecao->setEditable(true);
  campos->addWidget(Colecao, 3, 0, 1, 3);
  campos->addWidget(rotulo(b, "LabelDestino", QStringLiteral("Para a coleção ")), 4, 0, 1, 3);
  ColecaoDestino = new QComboBox(b);
  ColecaoDestino->setObjectName(QStringLiteral("ColecaoDestino"));
  ColecaoDestino->setEditable(true);
  campos->addWidget(ColecaoDestino, 5, 0, 1, 3);
  campos->setColumnStretch(2, 1);
  layout->addLayout(campos);
  layout->addStretch();
  ActivityIndicator1 = new ui::BusyBar(b);
  ActivityIndicator1->setObjectName(QStringLiteral("ActivityIndicator1"));
  ActivityIndicator1->setFixedHeight(12);
  ActivityIndicator1->hide();
  layout->addWidget(ActivityIndicator1);
  Executa2 = botao(b, "Executa2", QStringLiteral("Processa"));
  layout->addWidget(Executa2, 0, Qt::AlignRight);
  resize(640, 380);

  setTabOrder(Representada, Colecao);
  setTabOrder(Colecao, ColecaoDestino);
  setEscTarget(Colecao, nullptr);
  setEscTarget(ColecaoDestino, Colecao);
  for (QComboBox* c : {Colecao, ColecaoDestino}) {
    setEnterAction(c, [this] { focusNextChild(); });
    setFocusInAction(c, [this, c] { preencheLista(c); });
  }
  entradaSaida(this, Representada, [this] { RepresentadaEnter(); }, [this] { return RepresentadaExit(); });
  connect(SpeedButton3, &QPushButton::clicked, this, &TRepForDet181::SpeedButton3Click);
  connect(Executa2, &QPushButton::clicked, this, &TRepForDet181::Executa2Click);
  finishCreation();
}

void TRepForDet181::FormActivate() { Representada->setFocus(Qt::OtherFocusReason); }

bool TRepForDet181::eventFilter(QObject* o, QEvent* e) {
  if (o == Representada && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F2) {
    SpeedButton3Click();
    return true;
  }
  return app::Form::eventFilter(o, e);
}

void TRepForDet181::RepresentadaEnter() {
  LR->clear();
  Colecao->clearEditText();
  ColecaoDestino->clearEditText();
}

void TRepForDet181::SpeedButton3Click() {
  const auto r = escolheRepresentada();
  if (!r) {
    Representada->setText(QStringLiteral("0"));
    Representada->setFocus(Qt::OtherFocusReason);
    return;
  }
  Representada->setText(QString::number(r->codigo));
  Rep = r->codigo;
  LR->setText(r->nome);
  Colecao->setFocus(Qt::OtherFocusReason);
}

bool TRepForDet181::RepresentadaExit() {
  if (Representada->text().trimmed().isEmpty()) Representada->setText(QStringLiteral("0"));
  Rep = inteiro(Representada->text()).value_or(0);
  if (Rep == 0) return true;
  if (const auto nome = nomeRepresentada(Rep)) {
    LR->setText(*nome);
    return true;
  }
  Mensagem(QStringLiteral("Registro Inexiste"));
  return false;
}

void TRepForDet181::preencheLista(QComboBox* combo) {
  const QString texto = combo->currentText();
  QStringList nomes;
  try {
    db::Query q(data::DMTab().trans(), QStringLiteral("SELECT Descricao  FROM LINHA where (Representada = :R or "
                                                      "Representada = 0) and Ativado = 0"));
    q.bind(QStringLiteral("R"), inteiro(Representada->text()).value_or(0)).exec();
    while (q.next()) nomes << q.toText(QStringLiteral("DESCRICAO"));
  } catch (const db::Error& e) {
    avisaErro(e.text());
  }
  combo->clear();
  combo->addItems(nomes);
  combo->setEditText(texto);
}

void TRepForDet181::Executa2Click() {
  const QString de = Colecao->currentText();
  const QString para = ColecaoDestino->currentText();
  if (de.isEmpty() || para.isEmpty()) {
    ui::Dialogs::messageBox(QStringLiteral("Por favor, informe a Coleção de Origem e de Destino."));
    return;
  }
  ActivityIndicator1->show();
  ActivityIndicator1->start();
  MudaColecao(inteiro(Representada->text()).value_or(0), de, para);
  ActivityIndicator1->stop();
  ActivityIndicator1->hide();
}

REPPELM_REGISTER_WINDOW(181, TRepForDet181)
