#include "tools/RepIteDet171.h"

#include <QCheckBox>
#include <QLabel>
#include <QLayout>
#include <QPushButton>

#include "app/FormBuilder.h"
#include "app/WindowRegistry.h"
#include "data/Session.h"
#include "platform/ui/Make.h"
#include "platform/ui/Style.h"
#include "tools/JanelaCopia.h"

namespace {

const QString kFazCop = QStringLiteral("Faz cópia de segurança");

}  // namespace

TRepForDet171::TRepForDet171(QWidget* parent) : Form(171, QStringLiteral("Cópia de segurança - 171"), parent) {
  // a single border and no buttons of its own in the title bar: only the
  // window's buttons and Esc end it
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  QPalette p = palette();
  p.setColor(QPalette::Window, ui::tcolor(0xF0CAA6));  // sky blue
  setPalette(p);
  setAutoFillBackground(true);

  app::FormBuilder b(this, body());
  LblSobreCopia = ui::label(nullptr, "LblSobreCopia", QStringLiteral("COPIA DE DADOS"), Qt::white);
  LblSobreCopia->setAlignment(Qt::AlignCenter);
  // white on a darker band: legible over the sky blue
  QPalette faixa = LblSobreCopia->palette();
  faixa.setColor(QPalette::Window, QColor(0, 102, 170));
  LblSobreCopia->setPalette(faixa);
  LblSobreCopia->setAutoFillBackground(true);
  LblSobreCopia->setMinimumHeight(32);
  QFont negrito = LblSobreCopia->font();
  negrito.setBold(true);
  LblSobreCopia->setFont(negrito);
  b.wide(LblSobreCopia);

  // the three choices one under the other, across the window
  FazCop = ui::pushButton(nullptr, "FazCop", kFazCop);
  NaoSair = ui::pushButton(nullptr, "NaoSair", QStringLiteral("Não quero sair do sistema"));
  Can = ui::pushButton(nullptr, "Can", QStringLiteral("Cancela cópia"));
  QPalette vermelho = Can->palette();
  vermelho.setColor(QPalette::ButtonText, Qt::red);
  Can->setPalette(vermelho);
  for (QPushButton* p : {FazCop, NaoSair, Can}) b.wide(p, true);
  setTabOrder(FazCop, NaoSair);
  setTabOrder(NaoSair, Can);

  Progresso = new QWidget;
  Progresso->setObjectName(QStringLiteral("Progresso"));
  Progresso->setFixedSize(208, 27);
  b.centred(Progresso);

  Risco = b.check("Risco", QStringLiteral("Assumo o risco por não fazer cópia de segurança"));
  b.finish();
  // room around the band and the buttons, as the window always had
  body()->layout()->setContentsMargins(24, 12, 24, 16);

  connect(FazCop, &QPushButton::clicked, this, &TRepForDet171::FazCopClick);
  connect(NaoSair, &QPushButton::clicked, this, &TRepForDet171::NaoSairClick);
  connect(Can, &QPushButton::clicked, this, &TRepForDet171::CanClick);

  // styled, but not scaled or maximised: a small window in the middle
  ui::FormataTela(this);
  resize(QSize(703, 396).expandedTo(minimumSizeHint()));
  move(ui::availableScreen().center() - rect().center());
}

QString TRepForDet171::sobreCopia() const { return LblSobreCopia->text(); }

void TRepForDet171::setSobreCopia(const QString& texto) { LblSobreCopia->setText(texto); }

void TRepForDet171::FormActivate() { NaoSair->setFocus(Qt::OtherFocusReason); }

void TRepForDet171::FazCopClick() {
  FazCop->setText(QStringLiteral("AGUARDE"));
  FazCop->setEnabled(false);
  Can->setEnabled(false);
  const auto fim = tools::executaCopia(
      Progresso, [] { Mensagem(QStringLiteral("Aguarde até aparecer a mensagem: FIM DE PROCESSO")); });
  Progresso->show();
  switch (fim) {
    case tools::FimDaCopia::Feita:
      Mensagem(QStringLiteral("FIM DE PROCESSO"));
      QDialog::accept();
      return;
    case tools::FimDaCopia::PastaNaoCriada:
      // stays waiting: "Não quero sair do sistema" and Esc still end it
      return;
    case tools::FimDaCopia::Desistiu:
    case tools::FimDaCopia::Falhou:
      // nothing copied: the user may try again, stay or leave
      FazCop->setText(kFazCop);
      FazCop->setEnabled(true);
      Can->setEnabled(true);
      return;
  }
}

void TRepForDet171::NaoSairClick() {
  if (data::Session::installed()) data::Session::current().NaoSair = 1;
  QDialog::accept();
}

void TRepForDet171::CanClick() {
  if (NrDias > 10 && !Risco->isChecked()) {
    Mensagem(QStringLiteral("TEM que ser feito a copia de dados!!!!"));
    return;
  }
  QDialog::reject();
}

void TRepForDet171::reject() { CanClick(); }

REPPELM_REGISTER_WINDOW(171, TRepForDet171)
