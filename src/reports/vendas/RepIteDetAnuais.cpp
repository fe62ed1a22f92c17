/*
 * Builds the annual report windows, one class for each registered number over a common
 * JanelaAnual. The base window is built from a declaration that gains a hidden memo, and the
 * constructor then finds the year field and the memo among the widgets made. The orders list is
 * one shared object: the declaration receives it, and concluido copies it into the memo.
 */
#include "reports/vendas/RepIteDetAnuais.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include "app/WindowRegistry.h"
#include "reports/vendas/Anuais.h"

namespace reports::vendas {

namespace {

Declaracao comPainel(Declaracao d) {
  d.painel = [] {
    auto* m = new QPlainTextEdit;
    m->setObjectName(QStringLiteral("Memo1"));
    m->setReadOnly(true);
    m->hide();
    return m;
  };
  return d;
}

}  // namespace

JanelaAnual::JanelaAnual(int numero, QWidget* parent)
    : JanelaAnual(numero, std::make_shared<QStringList>(), parent) {}

// The list must exist before the base is built, as the declaration takes it; hence the public
// constructor creates it and delegates here.
JanelaAnual::JanelaAnual(int numero, std::shared_ptr<QStringList> documentos, QWidget* parent)
    : JanelaRelatorio(comPainel(declaraAnual(descritor(numero), documentos)), parent), m_documentos(documentos) {
  Edit1 = qobject_cast<QLineEdit*>(Opcoes.value(kAno));
  Memo1 = findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
  Edit1->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,6}")), Edit1));
  if (numero == 97) {
    // a collection takes its orders of every year: the year is not asked
    if (const app::FilterRow* col = linha(Filtro::Colecao)) {
      connect(col->button, &QPushButton::clicked, this, [this] {
        if (CodColFil == 0) return;
        Edit1->setText(QStringLiteral("0"));
        Edit1->setEnabled(false);
      });
      connect(col->undo, &QPushButton::clicked, this, [this] {
        Edit1->clear();
        Edit1->setEnabled(true);
      });
    }
  }
}

void JanelaAnual::concluido() {
  const auto* ver = qobject_cast<QAbstractButton*>(Opcoes.value(kVer));
  // A window without the kVer option finds no button here and keeps the memo hidden.
  if (!ver || !ver->isChecked() || !Memo1) return;
  Memo1->setPlainText(m_documentos->join(QLatin1Char('\n')));
  Memo1->show();
}

}  // namespace reports::vendas

REPPELM_REGISTER_WINDOW(124, TRepForDet124)
REPPELM_REGISTER_WINDOW(130, TRepForDet130)
REPPELM_REGISTER_WINDOW(157, TRepForDet157)
REPPELM_REGISTER_WINDOW(158, TRepForDet158)
REPPELM_REGISTER_WINDOW(160, TRepForDet160)
REPPELM_REGISTER_WINDOW(97, TRepForDet097)
