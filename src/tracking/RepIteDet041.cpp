/*
 * Restores orders in two steps: rec::prepara turns a copy into a plan without touching the stored
 * order, and rec::recupera writes that plan. The user's answer comes between the two.
 * RecuperaPedido takes one file through both steps, while RecuperaPasta prepares a whole folder,
 * asks once and then writes the plans one after another. The button handlers only choose the file
 * or folder and report success; refusals and database errors are shown by the methods they call.
 */
#include "tracking/RepIteDet041.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/WindowRegistry.h"
#include "data/DataModule.h"
#include "platform/paths/Paths.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Make.h"
#include "tracking/Recuperacao.h"

namespace rec = tracking::recuperacao;

TRepForDet041::TRepForDet041(QWidget* parent) : app::Form(41, QStringLiteral("RECUPERA PEDIDOS - 041"), parent) {
  auto* layout = new QVBoxLayout(body());
  Memo1 = new QPlainTextEdit(body());
  Memo1->setObjectName(QStringLiteral("Memo1"));
  Memo1->setReadOnly(true);
  Memo1->setFrameShape(QFrame::NoFrame);
  QPalette vermelho = Memo1->palette();
  vermelho.setColor(QPalette::Text, Qt::red);
  Memo1->setPalette(vermelho);
  // The memo takes one text, so the list is joined with line breaks; an empty QString in it gives
  // a blank line.
  Memo1->setPlainText(QStringList{QStringLiteral("TODO O PEDIDO QUE FOI CALCULADO TEM UMA CÓPIA DELE, QUE FICA"),
                                  // the folder as it is on this machine
                                  QStringLiteral("NA PASTA ") + paths::toLocal(rec::kPastaCopias), QString(),
                                  QStringLiteral("O PEDIDO POR TER VÁRIAS CÓPIAS CONFORME FORAM FEITAS MODIFI-"),
                                  QStringLiteral("CAÇÕES QUE ALTEREM SEU VALOR."), QString(),
                                  QStringLiteral("PARA RECUPERAR BASTA PROCURAR  PELO NUMERO DO PEDIDO E VALOR"),
                                  QStringLiteral("QUE VOCE DESEJA. O PRÓPRIO NOME DO ARQUIVO INDICA O PEDIDO E"),
                                  QStringLiteral("O VALOR.")}
                          .join(QLatin1Char('\n')));
  layout->addWidget(Memo1, 1);
  Moslab = ui::label(body(), "Moslab", QString());
  layout->addWidget(Moslab);
  auto* botoes = new QHBoxLayout;
  layout->addLayout(botoes);
  SpeedButton1 = ui::pushButton(body(), "SpeedButton1", QStringLiteral("Recupera um pedido"));
  SpeedButton2 = ui::pushButton(body(), "SpeedButton2", QStringLiteral("Todos os pedidos de uma pasta"));
  for (QPushButton* b : {SpeedButton1, SpeedButton2}) {
    b->setAutoDefault(false);
    botoes->addWidget(b);
  }
  botoes->addStretch(1);
  connect(SpeedButton1, &QPushButton::clicked, this, &TRepForDet041::SpeedButton1Click);
  connect(SpeedButton2, &QPushButton::clicked, this, &TRepForDet041::SpeedButton2Click);
  finishCreation();
}

// With pergunta false the plan is written without a question. A false result covers a refusal, a
// database error and a "no" alike; the first two have already been shown here, so a caller need
// not add a message of its own.
bool TRepForDet041::RecuperaPedido(const QString& arquivoCabecalho, bool pergunta) {
  try {
    const rec::Plano plano = rec::prepara(data::DMTab(), arquivoCabecalho);
    if (pergunta && ui::Dialogs::question(plano.resumo() + QStringLiteral("\n\nRecupera este pedido?")) != ui::Answer::Yes)
      return false;
    // Stays inside the same try because the order can change while the question is open, and this
    // call may then refuse a plan that prepara accepted.
    rec::recupera(data::DMTab(), plano);
    return true;
  } catch (const rec::Recusa& e) {
    Mensagem(e.text());
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(QStringLiteral("O pedido não foi recuperado, nada foi alterado: ") + e.text(),
                            ui::Icon::Error);
  }
  return false;
}

void TRepForDet041::SpeedButton1Click() {
  const QString pasta = paths::toLocal(rec::kPastaCopias);
  const QString arquivo = ui::Dialogs::openFileName(QStringLiteral("Recupera um pedido"), pasta,
                                                    QStringLiteral("P*.XML (P*.xml P*.XML)"));
  // An empty name means the dialog was cancelled.
  if (arquivo.isEmpty()) return;
  if (RecuperaPedido(arquivo)) Mensagem(rec::kRecuperado);
}

// Counts copies and not orders: two copies of one order that are both written add 2. With five
// copies, one refused on reading and one failing on writing, the question lists four and the
// result is 3.
int TRepForDet041::RecuperaPasta(const QString& pasta) {
  const QStringList copias = rec::copiasDaPasta(pasta);
  if (copias.isEmpty()) {
    Mensagem(QStringLiteral("Não há cópias de pedidos na pasta %1.").arg(QDir::toNativeSeparators(pasta)));
    return 0;
  }
  // every copy is checked before anything changes, and the user sees them all
  QStringList resumo, recusas;
  QVector<rec::Plano> planos;
  for (const QString& c : copias) {
    try {
      // When prepara throws, nothing is appended, so a copy ends up either among the plans or
      // among the refusals.
      planos << rec::prepara(data::DMTab(), c);
      // This reference is good only until the next append, which may move the vector's elements.
      const rec::Plano& p = planos.last();
      resumo << QStringLiteral("%1: pedido %2, %3 item(ns)%4")
                    .arg(QFileInfo(c).fileName())
                    .arg(p.pedido)
                    .arg(p.itens.size())
                    .arg(p.substitui ? QStringLiteral(" (substitui o gravado)") : QString());
    } catch (const rec::Recusa& e) {
      recusas << e.text();
    } catch (const db::Error& e) {
      recusas << e.text();
    }
  }
  QString texto = QStringLiteral("Cópias a recuperar:\n") + resumo.join(QLatin1Char('\n'));
  if (!recusas.isEmpty()) texto += QStringLiteral("\n\nNão serão recuperadas:\n") + recusas.join(QLatin1Char('\n'));
  // With nothing to restore, the reasons are shown as a plain message and no question is asked.
  if (planos.isEmpty()) {
    Mensagem(texto);
    return 0;
  }
  if (ui::Dialogs::question(texto + QStringLiteral("\n\nRecupera estes pedidos?")) != ui::Answer::Yes) return 0;
  int feitos = 0;
  QStringList falhas;
  // The plans keep the order of copiasDaPasta, so of several copies of one order the newest is
  // written last.
  for (const rec::Plano& p : planos) {
    Moslab->setText(QFileInfo(p.arquivo).fileName());
    // The loop holds the window's thread; without this call the file name just set would not be
    // painted until the loop ends.
    QCoreApplication::processEvents();
    // The try is inside the loop because each order has a transaction of its own: a failure is
    // noted, the orders already restored stay, and the next copy is still tried.
    try {
      rec::recupera(data::DMTab(), p);
      ++feitos;
    } catch (const rec::Recusa& e) {
      falhas << e.text();
    } catch (const db::Error& e) {
      falhas << QFileInfo(p.arquivo).fileName() + QStringLiteral(": ") + e.text();
    }
  }
  Moslab->setText(QStringLiteral(" "));
  if (!falhas.isEmpty())
    ui::Dialogs::messageBox(QStringLiteral("Não foram recuperados:\n") + falhas.join(QLatin1Char('\n')),
                            ui::Icon::Warning);
  return feitos;
}

void TRepForDet041::SpeedButton2Click() {
  const QString pasta = ui::Dialogs::directory(QStringLiteral("Selecione a pasta de Instalação."));
  if (pasta.isEmpty()) return;
  // One restored copy is enough for this message; any failures were listed before it.
  if (RecuperaPasta(pasta) > 0) Mensagem(rec::kRecuperado);
}

REPPELM_REGISTER_WINDOW(41, TRepForDet041)
