#include "mail/RepIteDet071.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/WindowRegistry.h"
#include "data/DataModule.h"
#include "mail/Assinaturas.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Make.h"

TRepForDet071::TRepForDet071(QWidget* parent) : app::Form(71, QStringLiteral("Inclusão de assinatura - 071"), parent) {
  auto* layout = new QVBoxLayout(body());
  MemoAss = new QPlainTextEdit(body());
  MemoAss->setObjectName(QStringLiteral("MemoAss"));
  MemoAss->setMinimumSize(520, 220);
  layout->addWidget(MemoAss, 1);
  auto* botoes = new QHBoxLayout;
  layout->addLayout(botoes);
  botoes->addStretch(1);
  Grava = ui::pushButton(body(), "Grava", QStringLiteral("GRAVA"));
  Deleta = ui::pushButton(body(), "Deleta", QStringLiteral("Deleta"));
  for (QPushButton* b : {Grava, Deleta}) {
    b->setAutoDefault(false);
    botoes->addWidget(b);
  }
  connect(Grava, &QPushButton::clicked, this, &TRepForDet071::GravaClick);
  connect(Deleta, &QPushButton::clicked, this, &TRepForDet071::DeletaClick);
  setFocusColours(MemoAss);
  setEscTarget(MemoAss, nullptr);
  finishCreation();
}

void TRepForDet071::FormActivate() {
  MemoAss->clear();
  try {
    if (const auto a = mail::leAssinatura(data::DMTab().main(), CodUsu071)) MemoAss->setPlainText(*a);
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(QStringLiteral("Não foi possível ler a assinatura: ") + e.text(), ui::Icon::Error);
  }
  MemoAss->setFocus(Qt::OtherFocusReason);
}

bool TRepForDet071::GravaClick() {
  try {
    const auto r = mail::gravaAssinatura(data::DMTab().main(), CodUsu071, NomUsu071, MemoAss->toPlainText());
    Mensagem(r == mail::GravacaoAssinatura::Alterada ? QStringLiteral("ASSINATURA ALTERADA")
                                                     : QStringLiteral("ASSINATURA INCLUIDA"));
    return true;
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
    return false;
  }
}

void TRepForDet071::DeletaClick() {
  try {
    mail::eliminaAssinatura(data::DMTab().main(), CodUsu071);
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
    return;
  }
  MemoAss->clear();
  Mensagem(QStringLiteral("Registro Excluído"));
  MemoAss->setFocus(Qt::OtherFocusReason);
}

REPPELM_REGISTER_WINDOW(71, TRepForDet071)
