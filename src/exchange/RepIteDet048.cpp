/*
 * Window that takes in orders in three ways: what waits in the cloud folder, one kept file run
 * again, and the phones' orders fetched by FTP. Each click works directly on the window's thread
 * through the shared DMTab and turns Falha and db::Error into a message. The first two write their
 * report to MemRelPed, inside the TelPed panel, which starts hidden, opens after a cloud run that
 * found something and closes with Retorna.
 */
#include "exchange/RepIteDet048.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "app/FormBuilder.h"
#include "app/WindowRegistry.h"
#include "data/DataModule.h"
#include "exchange/Intercambio.h"
#include "exchange/JanelaFtp.h"
#include "exchange/celular/Celular.h"
#include "exchange/celular/Recebe.h"
#include "platform/paths/Paths.h"
#include "platform/ui/Dialogs.h"

using namespace exchange;

TRepForDet048::TRepForDet048(QWidget* parent)
    : app::Form(48, QStringLiteral("Recebe pedidos por  APP DA NUVEM - 048"), parent) {
  app::FormBuilder b(this, body(), 1);
  auto* botoes = b.buttonRow();
  SpeedButton1 = b.button(botoes, "SpeedButton1", QStringLiteral("RECEBE PEDIDOS DAS NUVENS  (dropbox, onedriver)"));
  SpeedButton3 = b.button(botoes, "SpeedButton3", QStringLiteral("REPROCESSA PEDIDO"));
  SpeedButton2 = b.button(botoes, "SpeedButton2", QStringLiteral("Recebe pedidos celular"));
  NomUsu = b.text("NomUsu", QStringLiteral("Nome Usuario"), nullptr, 18, ui::TextCase::AsTyped);
  NomUsu->setReadOnly(true);
  TelPed = app::FormBuilder::area(body(), "TelPed");
  {
    // the report of a run, shown until "Retorna"
    app::FormBuilder t(this, TelPed);
    MemRelPed = new QPlainTextEdit;
    MemRelPed->setObjectName(QStringLiteral("MemRelPed"));
    MemRelPed->setReadOnly(true);
    t.stretch(MemRelPed);
    Retorna = t.button(t.buttonRow(), "Retorna", QStringLiteral("Retorna"));
    t.finish();
  }
  b.stretch(TelPed);
  b.finish();
  TelPed->hide();
  connect(SpeedButton1, &QPushButton::clicked, this, &TRepForDet048::SpeedButton1Click);
  connect(SpeedButton3, &QPushButton::clicked, this, &TRepForDet048::SpeedButton3Click);
  connect(SpeedButton2, &QPushButton::clicked, this, &TRepForDet048::SpeedButton2Click);
  connect(Retorna, &QPushButton::clicked, TelPed, &QWidget::hide);
  finishCreation();
}

// Display only; a login name longer than 50 characters is cut.
void TRepForDet048::FormActivate() { NomUsu->setText(paths::loginName().left(50)); }

void TRepForDet048::SpeedButton1Click() {
  try {
    const intercambio::Recebimento r = intercambio::recebeDaNuvem(data::DMTab(), intercambio::pastaNuvem());
    // Replaces the previous report, unlike SpeedButton3Click, which adds to it.
    MemRelPed->setPlainText(r.relatorio.join(QStringLiteral("\r\n")));
    // Tested apart from achou, since one run can take in some packets and leave others; the
    // operator hears of those left before the result.
    if (!r.naoProcessados.isEmpty())
      ui::Dialogs::messageBox(QStringLiteral("Ficaram na nuvem para serem recebidos de novo:\n") +
                                  r.naoProcessados.join(QLatin1Char('\n')),
                              ui::Icon::Warning);
    if (r.achou) {
      Mensagem(QStringLiteral("PROCESSO EFETIVADO!!1"));
      TelPed->show();
    } else {
      Mensagem(QStringLiteral("O ARQUIVO NAO FOI PROCESSADO - TALVEZ O DROPBOX NAO TENHA LIBERADO O ARQUIVO - AGUARDE "
                              "ALGUNS INSTANTES E REFAÇA O PROCESSO"));
    }
  } catch (const Falha& f) {
    Mensagem(f.text());
  } catch (const db::Error& e) {
    Mensagem(e.text());
  }
}

void TRepForDet048::SpeedButton3Click() {
  try {
    const QString arquivo = escolheCopia(QStringLiteral("REPROCESSA PEDIDO"));
    // An empty name means no copy was chosen: nothing is run and nothing is said.
    if (arquivo.isEmpty()) return;
    const importa::Resultado r = intercambio::reprocessa(data::DMTab(), arquivo, importa::Variante::Nuvem);
    // Appended, so the report of an earlier run stays above this one.
    if (!r.relatorio.isEmpty()) MemRelPed->appendPlainText(r.relatorio.join(QStringLiteral("\r\n")));
    Mensagem(QStringLiteral("PROCESSO EFETIVAO!!"));
  } catch (const Falha& f) {
    Mensagem(f.text());
  } catch (const db::Error& e) {
    Mensagem(e.text());
  }
}

// The account is checked before the try, so an incomplete one ends here without a connection being
// attempted.
void TRepForDet048::SpeedButton2Click() {
  const celular::Conta conta = celular::conta();
  // without a server the library would only say its address is malformed
  if (const QString porque = celular::contaIncompleta(conta); !porque.isEmpty()) {
    Mensagem(porque);
    return;
  }
  try {
    celular::recebePedidosCelular(data::DMTab(), celular::ftpDe(conta));
  } catch (const Falha& f) {
    Mensagem(f.text());
  } catch (const db::Error& e) {
    Mensagem(e.text());
  }
}

REPPELM_REGISTER_WINDOW(48, TRepForDet048)
