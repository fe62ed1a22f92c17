/*
 * Imports postal codes and can first replace one state's codes or, by its own button, delete them
 * all. antesDoProcesso looks up the first row's code and keeps the state to replace in
 * m_ufSubstituida, which criaRegra then hands to RegraCep. It therefore has to run before
 * criaRegra; the deletion itself waits for the rule's inicia.
 */
#include "tools/cadastros/RepIteDet179.h"

#include <QPushButton>
#include <QVBoxLayout>

#include "app/WindowRegistry.h"
#include "data/DataModule.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Make.h"
#include "tools/cadastros/ImportaCadastros.h"

TRepForDet179::TRepForDet179(QWidget* parent)
    : ImportaPlanilhaForm(179, QStringLiteral("Importa cep do excel  - 179"),
                          [] {
                            // Built in a lambda so that one setting can be changed before the base
                            // constructor receives the whole.
                            Importacao i{tools::cadastros::mapaCep(), tools::cadastros::camposCep(),
                                         QStringLiteral("Campos do Contatos"), QStringLiteral("CONTATOS")};
                            i.descricaoEditavel = false;
                            return i;
                          }(),
                          parent) {
  SpeedButton3 = ui::pushButton(body(), "SpeedButton3", QStringLiteral("Elimina todos os ceps"));
  SpeedButton3->setStyleSheet(QStringLiteral("color: red;"));
  // Keeps Enter in a dialog from pressing this destructive button by default.
  SpeedButton3->setAutoDefault(false);
  areaPropria()->addWidget(SpeedButton3);
  connect(SpeedButton3, &QPushButton::clicked, this, &TRepForDet179::SpeedButton3Click);
  finishCreation();
}

void TRepForDet179::SpeedButton3Click() {
  try {
    db::Connection& trans = data::DMTab().trans();
    const int n = tools::cadastros::contaCeps(trans);
    if (ui::Dialogs::question(QStringLiteral("Elimina todos os %1 ceps da tabela?").arg(n)) != ui::Answer::Yes) return;
    tools::cadastros::eliminaTodosCeps(trans);
    Mensagem(QStringLiteral("TODOS OS CEPS FORAM ELIMINADOS!!!"));
  } catch (const db::Error& e) {
    Mensagem(e.text());
  }
}

bool TRepForDet179::antesDoProcesso(const tools::importacao::LinhaPlanilha& primeira) {
  // Without this, a state accepted for an earlier sheet would be deleted again by the next run.
  m_ufSubstituida.clear();
  try {
    db::Connection& trans = data::DMTab().trans();
    const auto uf = tools::cadastros::ufDoCep(trans, tools::cadastros::codigoCep(primeira.campo(1)));
    // An unknown first code means nothing to replace, so the run may go ahead without a question.
    // Later rows are not looked at here.
    if (!uf) return true;
    const int n = tools::cadastros::contaCeps(trans, *uf);
    const QString pergunta = QStringLiteral("Há CEP na tabela para esta UF: ") + *uf +
                             QStringLiteral(" -  Elimina? (%1 cep(s) serão substituídos pelos da planilha)").arg(n);
    // Any answer but Yes returns false with no state remembered; it does not mean importing
    // without the replacement.
    if (ui::Dialogs::question(pergunta) != ui::Answer::Yes) return false;
    m_ufSubstituida = *uf;
  } catch (const db::Error& e) {
    Mensagem(e.text());
    return false;
  }
  return true;
}

std::unique_ptr<tools::importacao::Regra> TRepForDet179::criaRegra() {
  return std::make_unique<tools::cadastros::RegraCep>(m_ufSubstituida);
}

REPPELM_REGISTER_WINDOW(179, TRepForDet179)
