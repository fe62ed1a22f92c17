#include "registry/catalogue/RepIteDet034.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/WindowRegistry.h"
#include "data/DataModule.h"
#include "platform/core/Format.h"
#include "registry/catalogue/Janelas.h"

using namespace registry::catalogo;

TRepForDet034::TRepForDet034(QWidget* parent)
    : app::Form(34, QStringLiteral("Associa preços ao produto - 034"), parent) {
  QWidget* b = body();
  auto* layout = new QVBoxLayout(b);
  Lp = rotulo(b, "Lp", QString());
  layout->addWidget(Lp);
  auto* campos = new QGridLayout;
  campos->addWidget(rotulo(b, "LabelReferencia", QStringLiteral("Referência")), 0, 0);
  Referencia = campo(b, "Referencia", 20, true);
  campos->addWidget(Referencia, 1, 0);
  campos->addWidget(rotulo(b, "LabelPreco", QStringLiteral("Preço")), 0, 1);
  Preco = new CampoNumerico(b, "Preco", QStringLiteral("##,###,##0.00"));
  Preco->setMaxLength(12);
  Preco->setZeraInvalido(false);
  campos->addWidget(Preco, 1, 1);
  Grava = botao(b, "Grava", QStringLiteral("GRAVA"));
  campos->addWidget(Grava, 1, 2);
  layout->addLayout(campos);
  auto* baixo = new QHBoxLayout;
  DBGrid1 = grade(b, "DBGrid1",
                  {{QStringLiteral("REFERENCIA"), QStringLiteral("REFERENCIA"), 200},
                   {QStringLiteral("PRECO"), QStringLiteral("PRECO"), 120, Qt::AlignCenter}});
  DBGrid1->setColumnFormat(1, QStringLiteral("#,###,##0.00"));
  baixo->addWidget(DBGrid1, 1);
  auto* botoes = new QVBoxLayout;
  SpeedButton1 = botao(b, "SpeedButton1", QStringLiteral("SELECIONA"));
  SpeedButton12 = botao(b, "SpeedButton12", QStringLiteral("ELIMINA REGISTRO"));
  botoes->addWidget(SpeedButton1);
  botoes->addWidget(SpeedButton12);
  botoes->addStretch();
  baixo->addLayout(botoes);
  layout->addLayout(baixo, 1);
  resize(760, 560);

  setTabOrder(Referencia, Preco);
  setTabOrder(Preco, Grava);
  setEscTarget(Preco, Referencia);
  setEscTarget(Grava, Preco);
  setFocusInAction(Referencia, [this] { Preco->clear(); });
  setExitCheck(Referencia, [this] {
    MostraPrecoReferencia();
    return true;
  });
  setExitCheck(Preco, [this] { return PrecoExit(); });
  connect(Grava, &QPushButton::clicked, this, &TRepForDet034::GravaClick);
  connect(SpeedButton1, &QPushButton::clicked, this, &TRepForDet034::SpeedButton1Click);
  connect(DBGrid1, &QAbstractItemView::doubleClicked, this, &TRepForDet034::SpeedButton1Click);
  connect(SpeedButton12, &QPushButton::clicked, this, &TRepForDet034::SpeedButton12Click);
  finishCreation();
}

QString TRepForDet034::textoLp() const { return Lp->text(); }
void TRepForDet034::setTextoLp(const QString& t) { Lp->setText(t); }

void TRepForDet034::FormActivate() {
  JaFez = 1;
  listaPrecos();
  DBGrid1->first();
  Referencia->setFocus(Qt::OtherFocusReason);
}

void TRepForDet034::listaPrecos() {
  try {
    auto q = std::make_unique<db::Query>(data::DMTab().trans(),
                                         QStringLiteral("select * from PrePro where LINHA = :L AND CLASSE = :C "
                                                        "AND SEQ = :S ORDER BY REFERENCIA"));
    q->bind(QStringLiteral("L"), CodLinPro).bind(QStringLiteral("C"), CodClaPro).bind(QStringLiteral("S"), SeqPro);
    DBGrid1->open(std::move(q));
  } catch (const db::Error& e) {
    avisaErro(e.text());
  }
}

void TRepForDet034::MostraPrecoReferencia() {
  listaPrecos();
  try {
    if (const auto p = precoReferencia(data::DMTab().trans(), chave(), Referencia->text())) {
      Preco->setText(core::formatFloat(QStringLiteral("###,###,##0.00"), *p));
      DBGrid1->locate(QStringLiteral("REFERENCIA"), Referencia->text());
    }
  } catch (const db::Error& e) {
    avisaErro(e.text());
  }
}

bool TRepForDet034::PrecoExit() {
  if (Preco->text().isEmpty()) Preco->setText(QStringLiteral("0"));
  if (!Preco->dinheiro()) {
    avisaNumeroInvalido(Preco->text());
    return false;
  }
  Preco->normaliza();
  return true;
}

void TRepForDet034::GravaClick() {
  if (Referencia->text().isEmpty()) {
    Preco->setFocus(Qt::OtherFocusReason);
    return;
  }
  if (Preco->text().isEmpty()) Preco->setText(QStringLiteral("0"));
  const auto preco = Preco->dinheiro();
  if (!preco) {
    avisaNumeroInvalido(Preco->text());
    Preco->setFocus(Qt::OtherFocusReason);
    return;
  }
  const QString referencia = Referencia->text();
  try {
    gravaPreco(data::DMTab().trans(), chave(), referencia, *preco);
  } catch (const db::Error& e) {
    avisaErro(e.text());
    return;
  }
  listaPrecos();
  DBGrid1->locate(QStringLiteral("REFERENCIA"), referencia);
  Preco->clear();
  Referencia->clear();
  Referencia->setFocus(Qt::OtherFocusReason);
}

void TRepForDet034::SpeedButton1Click() {
  if (!DBGrid1->hasCurrent()) {
    Referencia->clear();
    return;
  }
  Referencia->setText(DBGrid1->currentValue(QStringLiteral("REFERENCIA")).toString());
  MostraPrecoReferencia();
  Preco->setFocus(Qt::OtherFocusReason);
}

void TRepForDet034::SpeedButton12Click() {
  if (!DBGrid1->hasCurrent()) return;
  try {
    eliminaPreco(data::DMTab().trans(), chave(), DBGrid1->currentValue(QStringLiteral("REFERENCIA")).toString());
  } catch (const db::Error& e) {
    avisaErro(e.text());
    return;
  }
  listaPrecos();
  DBGrid1->last();
  Mensagem(QStringLiteral("Registro Excluído"));
  DBGrid1->setFocus(Qt::OtherFocusReason);
}

REPPELM_REGISTER_WINDOW(34, TRepForDet034)
