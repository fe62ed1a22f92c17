/*
 * Lists the packets in the server's folder and lets the user receive them, delete the selected one
 * or process a saved copy again. Being connected is only the m_conectado flag: listing, receiving
 * and deleting each read the server from the fields again and pass it to the call. Connecting
 * means that a listing succeeded; receiving and deleting refuse to run without the flag. Receiving
 * ends disconnected, after a caught failure too, while deleting stays connected and lists the
 * folder again.
 */
#include "exchange/RepIteDet043.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include "app/FormBuilder.h"
#include "app/Minimiza.h"
#include "app/WindowRegistry.h"
#include "data/DataModule.h"
#include "exchange/Arquivo.h"
#include "exchange/Intercambio.h"
#include "exchange/Servidor.h"
#include "platform/paths/Paths.h"
#include "platform/ui/BusyBar.h"
#include "platform/ui/Dialogs.h"

using namespace exchange;


TRepForDet043::TRepForDet043(QWidget* parent) : app::Form(43, QStringLiteral("RECEBE PEDIDOS  FTP - 043"), parent) {
  app::FormBuilder b(this, body(), 2);
  // Must come before the keyboard and the connects below, which use the widgets held in campos.
  campos.cria(b);
  DirectoryListBox = new QListWidget(body());
  DirectoryListBox->setObjectName(QStringLiteral("DirectoryListBox"));
  b.stretch(DirectoryListBox);
  auto* acoes = b.buttonRow();
  SpeedButton1 = b.button(acoes, "SpeedButton1", QStringLiteral("RECEBE PEDIDOS"));
  SpeedButton2 = b.button(acoes, "SpeedButton2", QStringLiteral("ELIMINA POSICIONADO"));
  SpeedButton3 = b.button(acoes, "SpeedButton3", QStringLiteral("REPROCESSA "));
  auto* minimiza = b.button(acoes, "Image2", QStringLiteral("Minimiza"));
  connect(minimiza, &QPushButton::clicked, this, [] { app::Minimiza(); });
  PainelEspera = faixaDeEspera(b, body());
  StatusBar1 = b.note("StatusBar1", QStringLiteral("Desconectado"));
  Teclado = new TecladoToque(body());
  b.wide(Teclado);
  b.finish();
  // The list's viewport is passed, not the list, because Qt delivers an item view's mouse events
  // to its viewport.
  teclado = new TecladoDaJanela(this, Teclado, {campos.HostTxt, campos.PortTxt, campos.UserTxt, campos.PassTxt},
                                {body(), DirectoryListBox->viewport()});
  campos.ConnectButton->setDefault(true);
  connect(campos.BitBtn2, &QPushButton::clicked, this, &TRepForDet043::BitBtn2Click);
  connect(campos.ConnectButton, &QPushButton::clicked, this, &TRepForDet043::ConnectButtonClick);
  connect(SpeedButton1, &QPushButton::clicked, this, &TRepForDet043::SpeedButton1Click);
  connect(SpeedButton2, &QPushButton::clicked, this, &TRepForDet043::SpeedButton2Click);
  connect(SpeedButton3, &QPushButton::clicked, this, &TRepForDet043::SpeedButton3Click);
  finishCreation();
}

void TRepForDet043::FormActivate() {
  m_aberta.registra(objectName());
  try {
    // without a row the defaults are shown, never stored
    campos.carrega(false);
  } catch (const db::Error& e) {
    // The handler does not return here, so the checks below are still queued after a failed read.
    Mensagem(e.text());
  }
  // said over the window, once it is on the screen
  QTimer::singleShot(0, this, [this] {
    // Runs from the event loop after FormActivate has returned; with the window as context, Qt
    // drops the call if the window is destroyed first.
    servidor::confereConfiguracao();
    campos.pedeSenhaPerdida();
  });
}

void TRepForDet043::BitBtn2Click() { campos.grava(); }

// Touches only the flag and the widgets, with no call to the server, so it can run after a failure
// as well.
void TRepForDet043::desconecta() {
  m_conectado = false;
  DirectoryListBox->clear();
  campos.ConnectButton->setText(QStringLiteral("Conectar"));
  campos.ConnectButton->setDefault(true);
  StatusBar1->setText(QStringLiteral("Desconectado"));
}

// True only when the list was refilled. On false the old names and m_conectado stay as they were,
// so the caller decides what the failure means.
bool TRepForDet043::lista() {
  const auto servidor = campos.servidorFtp();
  if (!servidor) return false;
  const ftp::Servidor& s = *servidor;
  QStringList nomes;
  QString falha;
  ui::runBusy(PainelEspera, [&] {
    try {
      nomes = ftp::lista(s, pacote::kPastaServidor);
    } catch (const Falha& f) {
      // Kept as text so that the status bar is changed only after runBusy has returned.
      falha = f.text();
    }
  });
  if (!falha.isEmpty()) {
    StatusBar1->setText(falha);
    return false;
  }
  DirectoryListBox->clear();
  DirectoryListBox->addItems(nomes);
  return true;
}

void TRepForDet043::ConnectButtonClick() {
  if (m_conectado) {
    desconecta();
    return;
  }
  // On failure the flag stays false and the button still offers to connect; the status bar keeps
  // the text lista put there.
  if (!lista()) return;
  m_conectado = true;
  campos.ConnectButton->setText(QStringLiteral("Desconectar"));
  StatusBar1->setText(QStringLiteral("Conectado"));
}

void TRepForDet043::SpeedButton1Click() {
  if (!m_conectado) {
    Mensagem(QStringLiteral("VOCÊ NÃO ESTÁ CONECTADO"));
    return;
  }
  const auto servidor = campos.servidorFtp();
  if (!servidor) return;
  const ftp::Servidor& s = *servidor;
  try {
    // The lambda lets recebeDoFtp run its work under this window's waiting strip without knowing
    // the window.
    const intercambio::Recebimento r =
        intercambio::recebeDoFtp(data::DMTab(), s, [this](const std::function<void()>& f) { ui::runBusy(PainelEspera, f); });
    // Done before any message, so the names listed before the receipt are gone when the result is
    // told.
    desconecta();
    // "all downloaded" only when it is so; a packet refused for what it
    // held is named at the end too, as the other receive windows do
    if (r.naoProcessados.isEmpty() && r.recusados.isEmpty()) {
      Mensagem(QStringLiteral("TODOS OS ARQUIVOS BAIXADOS!!!!"));
    } else if (r.recusados.isEmpty()) {
      ui::Dialogs::messageBox(QStringLiteral("NEM TODOS OS ARQUIVOS FORAM RECEBIDOS - ficaram no servidor para serem "
                                             "recebidos de novo:\n") +
                                  r.naoProcessados.join(QLatin1Char('\n')),
                              ui::Icon::Warning);
    } else {
      // With 3 imported, 2 refused and 1 not received, partes holds the counts 2 and 1,
      // recebimentoIncompleto gets 3 with them, and texto names the 2 refused files and then the 1
      // left on the server.
      QStringList partes{QStringLiteral("%1 ARQUIVO(S) RECUSADO(S)").arg(r.recusados.size())};
      QString texto = QStringLiteral("\nRecusado(s), guardado(s) em ") + arquivo::pastaRecusados() +
                      QStringLiteral(":\n") + r.recusados.join(QLatin1Char('\n'));
      if (!r.naoProcessados.isEmpty()) {
        partes << QStringLiteral("%1 ARQUIVO(S) NÃO RECEBIDO(S)").arg(r.naoProcessados.size());
        texto += QStringLiteral("\nFicaram no servidor para serem recebidos de novo:\n") +
                 r.naoProcessados.join(QLatin1Char('\n'));
      }
      ui::Dialogs::messageBox(intercambio::recebimentoIncompleto(int(r.importados.size()), partes) + texto,
                              ui::Icon::Warning);
    }
  } catch (const Falha& f) {
    desconecta();
    Mensagem(f.text());
  } catch (const db::Error& e) {
    desconecta();
    Mensagem(e.text());
  }
}

void TRepForDet043::SpeedButton2Click() {
  const QListWidgetItem* item = DirectoryListBox->currentItem();
  const QString aviso = QStringLiteral("CLIQUE NO ITEM QUE DESEJA DELETAR!!! - NÃO HÁ ITEM PARA ELIMINAR");
  // The current item is null when nothing is selected, so one notice serves both cases.
  if (!m_conectado || !item) {
    Mensagem(aviso);
    return;
  }
  const auto servidor = campos.servidorFtp();
  if (!servidor) return;
  const ftp::Servidor& s = *servidor;
  // Copied before the work starts, so the lambda and the failure message need not touch the list
  // item.
  const QString nome = item->text();
  QString falha;
  ui::runBusy(PainelEspera, [&] {
    try {
      ftp::apaga(s, pacote::kPastaServidor, nome);
    } catch (const Falha& f) {
      falha = f.text();
    }
  });
  // the server's refusal is told, never taken for no item chosen
  if (!falha.isEmpty()) {
    Mensagem(QStringLiteral("O ARQUIVO ") + nome + QStringLiteral(" NÃO FOI ELIMINADO DO SERVIDOR - ") + falha);
    return;
  }
  // Reads the folder again instead of removing the row, so the list shows what the server now
  // holds.
  lista();
}

// Needs no connection, since it works from a chosen copy; an empty path ends it without a message.
void TRepForDet043::SpeedButton3Click() {
  try {
    const QString arquivo = escolheCopia(QStringLiteral("REPROCESSA "));
    if (!arquivo.isEmpty()) intercambio::reprocessa(data::DMTab(), arquivo, importa::Variante::Ftp);
  } catch (const Falha& f) {
    Mensagem(f.text());
  } catch (const db::Error& e) {
    Mensagem(e.text());
  }
}

REPPELM_REGISTER_WINDOW(43, TRepForDet043)
