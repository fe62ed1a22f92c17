/*
 * Edits the signature of the user given by CodUsu071 and NomUsu071. Activation loads the text into
 * the memo and keeps the stored form in m_lida; a save passes that copy along with the memo, which
 * lets a change or removal by someone else be told from a plain save. After a successful save the
 * signature is read again, while a removal empties both memo and copy.
 */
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
  carrega();
  MemoAss->setFocus(Qt::OtherFocusReason);
}

void TRepForDet071::carrega() {
  // Memo and copy are emptied before the read, so an error or a user without a signature leaves
  // neither holding an earlier text.
  MemoAss->clear();
  m_lida.reset();
  try {
    QString guardada;
    // Two texts come back: the returned one is for the memo, while guardada holds the stored form
    // that the next save has to compare with.
    if (const auto a = mail::leAssinatura(data::DMTab().main(), CodUsu071, &guardada)) {
      MemoAss->setPlainText(*a);
      m_lida = guardada;
    }
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(QStringLiteral("Não foi possível ler a assinatura: ") + e.text(), ui::Icon::Error);
  }
}

bool TRepForDet071::GravaClick() {
  try {
    switch (mail::gravaAssinatura(data::DMTab().main(), CodUsu071, NomUsu071, MemoAss->toPlainText(), m_lida)) {
      case mail::GravacaoAssinatura::AlteradaPorOutro:
        // the signature as stored is on screen while the message says so
        carrega();
        Mensagem(mail::kAssinaturaAlterada);
        return false;
      case mail::GravacaoAssinatura::ExcluidaPorOutro:
        // The memo keeps the user's text, so it can be saved again; only the copy of the removed
        // signature is dropped.
        m_lida.reset();
        Mensagem(mail::kAssinaturaExcluida);
        return false;
      // Both successes leave the switch for the reload below, whereas the two conflicts have
      // returned before it.
      case mail::GravacaoAssinatura::Alterada: Mensagem(QStringLiteral("ASSINATURA ALTERADA")); break;
      case mail::GravacaoAssinatura::Incluida: Mensagem(QStringLiteral("ASSINATURA INCLUIDA")); break;
    }
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
    return false;
  }
  // the signature as stored now (another workstation's, when this save
  // had nothing to write) is on screen and what the next save compares with
  carrega();
  return true;
}

void TRepForDet071::DeletaClick() {
  try {
    mail::eliminaAssinatura(data::DMTab().main(), CodUsu071);
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
    return;
  }
  // Reached only when the removal did not throw. The copy goes with the memo, or the next save
  // would compare with a signature that is gone.
  m_lida.reset();
  MemoAss->clear();
  Mensagem(QStringLiteral("Registro Excluído"));
  MemoAss->setFocus(Qt::OtherFocusReason);
}

REPPELM_REGISTER_WINDOW(71, TRepForDet071)
