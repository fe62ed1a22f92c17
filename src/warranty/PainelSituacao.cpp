/*
 * Edits the situation of one claim in a panel laid over its window. abre reads the stored row
 * through carrega, which also keeps in m_lida what was read and shown; grava hands that copy to
 * gravaSituacao so that another workstation's save is noticed. After a save or a removal the panel
 * calls aoMudar, then closes through sai, which calls aoSair. Where a save or removal is refused,
 * it stays open for another try.
 */
#include "warranty/PainelSituacao.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/Form.h"
#include "app/FormBuilder.h"
#include "data/DataModule.h"
#include "documents/DocumentTables.h"
#include "platform/ui/Fields.h"
#include "platform/ui/Make.h"
#include "platform/ui/RadioGroup.h"
#include "platform/ui/Style.h"
#include "warranty/Situacao.h"

namespace warranty {

PainelSituacao::PainelSituacao(app::Form* janela, double escala) : ui::Panel(janela, QStringLiteral("TelSitGar")) {
  app::FormBuilder b(janela, this);
  b.note("LTelSitGar", QStringLiteral("Situacção da garantia"));
  SIT = b.radio("SIT", QStringLiteral("Situação"), {QStringLiteral("Atendida"), QStringLiteral("Não atendida")});
  DATAEFETIVACAO = b.date("DATAEFETIVACAO", QStringLiteral("Data da efetivação"));
  Descricao = b.text("Descricao", QStringLiteral("Descrição"), nullptr, 80);
  auto* botoes = b.buttonRow();
  SpeedButton53 = b.button(botoes, "SpeedButton53", QStringLiteral("GRAVA"));
  SpeedButton54 = b.button(botoes, "SpeedButton54", QStringLiteral("Desfazer"));
  SpeedButton56 = b.button(botoes, "SpeedButton56", QStringLiteral("SAIR"));
  b.finish();
  ui::FormataTela(this, escala);
  ui::applyCharWidths(this);
  setFrameShape(QFrame::Box);
  setAutoFillBackground(true);
  // A child that is not hidden would appear together with its window; abre shows it on request.
  hide();
  connect(SpeedButton53, &QPushButton::clicked, this, &PainelSituacao::grava);
  connect(SpeedButton54, &QPushButton::clicked, this, &PainelSituacao::desfaz);
  connect(SpeedButton56, &QPushButton::clicked, this, &PainelSituacao::sai);
  // Runs after the fields are built, so that Esc is caught on each of them and on the inner
  // widgets of composite ones.
  for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
}

bool PainelSituacao::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
    auto* w = qobject_cast<QWidget*>(o);
    // The focus may sit on a widget inside the field, hence the ancestor test.
    if (w && (w == Descricao || Descricao->isAncestorOf(w))) DATAEFETIVACAO->setFocus(Qt::OtherFocusReason);
    else sai();
    return true;
  }
  return ui::Panel::eventFilter(o, e);
}

bool PainelSituacao::carrega(int pedido) {
  std::optional<Situacao> s;
  data::Row linha;
  try {
    s = leSituacao(*data::DataModule::instance(), pedido, &linha);
  } catch (const db::Error& e) {
    app::Form::Mensagem(e.text());
    return false;
  }
  // Members and fields change after the read has succeeded, so a failure leaves the previous
  // claim's state whole.
  m_pedido = pedido;
  m_lida.reset();
  SIT->setItemIndex(s ? s->situacao : Atendida);
  DATAEFETIVACAO->setDate(s && s->data.isValid() ? s->data : QDate::currentDate());
  // a new claim's row starts with a blank description: nothing to type after
  Descricao->setText(s ? s->descricao.trimmed() : QString());
  if (s) {
    // what a save writes is what the user changed since (a date shown
    // for a row without one is the user's)
    Situacao naTela = *s;
    // The text as shown, not as stored: a stored "abc  " appears as "abc", and the trimming must
    // not pass for a change by the user.
    naTela.descricao = Descricao->text();
    m_lida = SituacaoLida{linha, naTela};
  }
  return true;
}

bool PainelSituacao::abre(int pedido, QWidget* sobre, const QPoint& desvio) {
  if (!carrega(pedido)) return false;
  adjustSize();
  // mapTo needs sobre to lie somewhere inside the panel's parent.
  move(sobre->mapTo(parentWidget(), desvio));
  raise();
  show();
  Descricao->setFocus();
  return true;
}

void PainelSituacao::grava() {
  Situacao s;
  // With no option chosen the index is negative and the claim is saved as met.
  s.situacao = SIT->itemIndex() < 0 ? Atendida : SIT->itemIndex();
  s.descricao = Descricao->text();
  s.data = DATAEFETIVACAO->date();
  data::SaveOutcome o;
  try {
    o = gravaSituacao(*data::DataModule::instance(), m_pedido, s, m_lida);
  } catch (const documents::Error& e) {
    app::Form::Mensagem(e.text());
    DATAEFETIVACAO->setFocus();
    return;
  }
  if (o == data::SaveOutcome::ChangedMeanwhile) {
    // the situation as stored is in the fields while the message says so
    carrega(m_pedido);
    app::Form::Mensagem(kSituacaoAlterada);
    Descricao->setFocus();
    return;
  }
  if (o == data::SaveOutcome::Gone) {
    // a save now makes the row again
    m_lida.reset();
    app::Form::Mensagem(kSituacaoExcluida);
    Descricao->setFocus();
    return;
  }
  // the list beneath shows the situation as stored: another workstation's
  // where this user left it as it was
  int agora = s.situacao;
  // The save is already done, so a failed read here is not reported and the value from the screen
  // is passed on.
  try {
    if (const auto g = leSituacao(*data::DataModule::instance(), m_pedido)) agora = g->situacao;
  } catch (const db::Error&) {
  }
  if (aoMudar) aoMudar(m_pedido, agora);
  sai();
}

void PainelSituacao::desfaz() {
  bool havia = false;
  try {
    // Removes the row as it is stored now, without comparing it with m_lida.
    havia = desfazSituacao(*data::DataModule::instance(), m_pedido);
  } catch (const db::Error& e) {
    app::Form::Mensagem(e.text());
    return;
  }
  if (!havia) {
    app::Form::Mensagem(QStringLiteral("NÃO HÁ REGISTRO GRAVADO!"));
    return;
  }
  app::Form::Mensagem(QStringLiteral("Registro Excluído!"));
  if (aoMudar) aoMudar(m_pedido, -1);
  sai();
}

void PainelSituacao::sai() {
  // Hiding makes Qt move the focus by itself, so aoSair comes afterwards and has the last word.
  hide();
  if (aoSair) aoSair();
}

}  // namespace warranty
