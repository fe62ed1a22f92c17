#include "registry/catalogue/RepIteDet028.h"

#include <QCheckBox>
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

TRepForDet028::TRepForDet028(QWidget* parent) : app::Form(28, QStringLiteral("Cadastro de coleção - 028"), parent) {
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
  campos->addWidget(rotulo(b, "LabelDescricao", QStringLiteral("Descrição da coleção")), 2, 0, 1, 3);
  Descricao = campo(b, "Descricao", 60, true);
  campos->addWidget(Descricao, 3, 0, 1, 3);
  Grava = botao(b, "Grava", QStringLiteral("GRAVA"));
  campos->addWidget(Grava, 4, 0);
  Ativado = new QCheckBox(QStringLiteral("Desativado"), b);
  Ativado->setObjectName(QStringLiteral("Ativado"));
  campos->addWidget(Ativado, 4, 2);
  campos->setColumnStretch(2, 1);
  layout->addLayout(campos);
  auto* baixo = new QHBoxLayout;
  DBGrid1 = grade(b, "DBGrid1",
                  {{QStringLiteral("CODIGO"), QStringLiteral("CODIGO"), 70},
                   {QStringLiteral("REPRESENTADA"), QStringLiteral("REPRESENTADA"), 110},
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

  setTabOrder(Representada, Descricao);
  setTabOrder(Descricao, Grava);
  setTabOrder(Grava, Ativado);
  setTabOrder(Ativado, DBGrid1);
  setEscTarget(Descricao, Representada);
  setEscTarget(Grava, Descricao);
  entradaSaida(this, Representada, [this] { RepresentadaEnter(); }, [this] { return RepresentadaExit(); });
  setExitCheck(Descricao, [this] { return DescricaoExit(); });
  // a changed code leaves the list closed until the field is left
  connect(Representada, &QLineEdit::textEdited, this, [this] { DBGrid1->clearRows(); });
  connect(SpeedButton3, &QPushButton::clicked, this, &TRepForDet028::SpeedButton3Click);
  connect(Grava, &QPushButton::clicked, this, &TRepForDet028::GravaClick);
  connect(SpeedButton5, &QPushButton::clicked, this, &TRepForDet028::SpeedButton5Click);
  connect(SpeedButton12, &QPushButton::clicked, this, &TRepForDet028::SpeedButton12Click);
  connect(SpeedButton2, &QPushButton::clicked, this, &TRepForDet028::SpeedButton2Click);
  finishCreation();
}

void TRepForDet028::FormActivate() {
  JaFez = 1;
  RepresentadaEnter();
  Representada->setFocus(Qt::OtherFocusReason);
}

bool TRepForDet028::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    if (o == Representada && k == Qt::Key_F2) {
      SpeedButton3Click();
      return true;
    }
    if (o == DBGrid1 && (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Escape)) {
      SpeedButton5Click();
      return true;
    }
  }
  return app::Form::eventFilter(o, e);
}

void TRepForDet028::SpeedButton3Click() {
  const auto r = escolheRepresentada();
  if (!r) {
    Representada->setText(QStringLiteral("0"));
    Representada->setFocus(Qt::OtherFocusReason);
    return;
  }
  Representada->setText(QString::number(r->codigo));
  if (!Representada->hasFocus()) RepresentadaExit();
  Descricao->setFocus(Qt::OtherFocusReason);
}

void TRepForDet028::lista(int rep) {
  db::Connection& c = data::DMTab().trans();
  if (rep == 0) {
    DBGrid1->open(c, QStringLiteral("SELECT *  FROM LINHA ORDER BY CODIGO"));
    return;
  }
  auto q = std::make_unique<db::Query>(c, QStringLiteral("SELECT *  FROM LINHA where REPRESENTADA = :R "
                                                         "ORDER BY CODIGO"));
  q->bind(QStringLiteral("R"), rep);
  DBGrid1->open(std::move(q));
}

void TRepForDet028::RepresentadaEnter() {
  ColAnt.clear();
  Ativado->setChecked(false);
  lista(0);
  LR->clear();
  Descricao->clear();
  Cod = 0;
}

void TRepForDet028::focaRepresentada() {
  if (Representada->hasFocus()) RepresentadaEnter();
  else Representada->setFocus(Qt::OtherFocusReason);
}

bool TRepForDet028::RepresentadaExit() {
  Rep = inteiro(Representada->text()).value_or(0);
  return ListaColecoesRepresentada();
}

bool TRepForDet028::ListaColecoesRepresentada() {
  if (Representada->text().trimmed().isEmpty()) Representada->setText(QStringLiteral("0"));
  const int rep = inteiro(Representada->text()).value_or(0);
  const bool ok = mostraRepresentada(rep, LR);
  lista(Rep);
  return ok;
}

bool TRepForDet028::DescricaoExit() {
  if (m_gravando) return true;
  if (Cod != 0) {
    Ativado->setChecked(DBGrid1->currentValue(QStringLiteral("ATIVADO")).toInt() == 1);
    return true;
  }
  const int rep = inteiro(Representada->text()).value_or(0);
  if (DBGrid1->rows()->findRow({{QStringLiteral("REPRESENTADA"), rep}, {QStringLiteral("DESCRICAO"), Descricao->text()}}) < 0)
    return true;
  Mensagem(QStringLiteral("Coleção ja cadastrada"));
  return false;
}

void TRepForDet028::GravaClick() {
  if (Descricao->text().isEmpty()) Descricao->setText(QStringLiteral(".."));
  if (Representada->text().trimmed().isEmpty()) Representada->setText(QStringLiteral("0"));
  const int rep = inteiro(Representada->text()).value_or(0);
  // a collection of a manufacturer that is not registered would never be offered
  if (!representadaValida(rep, Representada)) return;
  db::Connection& c = data::DMTab().trans();
  try {
    if (Cod == 0) {
      incluiColecao(c, rep, Descricao->text());
    } else {
      // the registry row follows whatever the move reported
      MudaColecao(rep, ColAnt, Descricao->text());
      alteraColecao(c, Cod, rep, Descricao->text(), Ativado->isChecked() ? 1 : 0);
    }
  } catch (const db::Error& e) {
    avisaErro(e.text());
    return;
  }
  Cod = 0;
  m_gravando = true;
  focaRepresentada();
  m_gravando = false;
}

void TRepForDet028::SelecionaColecao(const QVariantMap& row) {
  if (row.isEmpty()) {
    Cod = 0;
    return;
  }
  Cod = row.value(QStringLiteral("CODIGO")).toInt();
  Descricao->setText(row.value(QStringLiteral("DESCRICAO")).toString());
  bool ok = false;
  const int rep = row.value(QStringLiteral("REPRESENTADA")).toInt(&ok);
  Representada->setText(QString::number(ok ? rep : 0));
  Rep = ok ? rep : 0;
  LR->clear();
  if (Rep != 0) LR->setText(nomeRepresentada(Rep).value_or(QString()));
  lista(Rep);
  DBGrid1->locate(QStringLiteral("CODIGO"), Cod);
  Ativado->setChecked(row.value(QStringLiteral("ATIVADO")).toInt() == 1);
  ColAnt = row.value(QStringLiteral("DESCRICAO")).toString();
  Descricao->setFocus(Qt::OtherFocusReason);
}

void TRepForDet028::SpeedButton5Click() { SelecionaColecao(DBGrid1->currentRecord()); }

void TRepForDet028::SpeedButton2Click() {
  const auto row = app::abreConsulta(29, {{QStringLiteral("SoAtivo"), 9}});
  if (row) SelecionaColecao(*row);
}

void TRepForDet028::SpeedButton12Click() {
  if (!DBGrid1->hasCurrent()) return;
  try {
    eliminaColecao(data::DMTab().trans(), DBGrid1->currentValue(QStringLiteral("CODIGO")).toInt());
  } catch (const db::Error& e) {
    avisaErro(e.text());
    return;
  }
  Mensagem(QStringLiteral("Registro Excluído"));
  ListaColecoesRepresentada();
  focaRepresentada();
}

REPPELM_REGISTER_WINDOW(28, TRepForDet028)
