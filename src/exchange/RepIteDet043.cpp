#include "exchange/RepIteDet043.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "app/FormBuilder.h"
#include "app/WindowRegistry.h"
#include "data/DataModule.h"
#include "exchange/Intercambio.h"
#include "exchange/Servidor.h"
#include "platform/paths/Paths.h"
#include "platform/ui/BusyBar.h"
#include "platform/ui/Dialogs.h"

using namespace exchange;

namespace {

ftp::Servidor servidorDos(const QLineEdit* host, const QLineEdit* porta, const QLineEdit* usuario,
                          const QLineEdit* senha) {
  return servidor::ftpDe({host->text().trimmed(), porta->text().trimmed().toInt(), usuario->text().trimmed(),
                          senha->text()});
}

}  // namespace

TRepForDet043::TRepForDet043(QWidget* parent) : app::Form(43, QStringLiteral("RECEBE PEDIDOS  FTP - 043"), parent) {
  app::FormBuilder b(this, body(), 2);
  HostTxt = b.text("HostTxt", QStringLiteral("Página do servidor"), nullptr, 100, ui::TextCase::Lower);
  PortTxt = b.digits("PortTxt", QStringLiteral("PORTA"), 5);
  UserTxt = b.text("UserTxt", QStringLiteral("USUÁRIO"), nullptr, 50, ui::TextCase::Lower);
  // the password as typed: the server tells the cases apart
  PassTxt = ui::passwordEdit(nullptr, "PassTxt", 100, ui::TextCase::AsTyped);
  b.field(QStringLiteral("SENHA"), PassTxt);
  auto* botoes = b.buttonRow();
  BitBtn2 = b.button(botoes, "BitBtn2", QStringLiteral("GRAVA"));
  ConnectButton = b.button(botoes, "ConnectButton", QStringLiteral("Conectar"));
  DirectoryListBox = new QListWidget(body());
  DirectoryListBox->setObjectName(QStringLiteral("DirectoryListBox"));
  b.stretch(DirectoryListBox);
  auto* acoes = b.buttonRow();
  SpeedButton1 = b.button(acoes, "SpeedButton1", QStringLiteral("RECEBE PEDIDOS"));
  SpeedButton2 = b.button(acoes, "SpeedButton2", QStringLiteral("ELIMINA POSICIONADO"));
  SpeedButton3 = b.button(acoes, "SpeedButton3", QStringLiteral("REPROCESSA "));
  StatusBar1 = b.note("StatusBar1", QStringLiteral("Desconectado"));
  b.finish();
  ConnectButton->setDefault(true);
  connect(BitBtn2, &QPushButton::clicked, this, &TRepForDet043::BitBtn2Click);
  connect(ConnectButton, &QPushButton::clicked, this, &TRepForDet043::ConnectButtonClick);
  connect(SpeedButton1, &QPushButton::clicked, this, &TRepForDet043::SpeedButton1Click);
  connect(SpeedButton2, &QPushButton::clicked, this, &TRepForDet043::SpeedButton2Click);
  connect(SpeedButton3, &QPushButton::clicked, this, &TRepForDet043::SpeedButton3Click);
  finishCreation();
}

TRepForDet043::~TRepForDet043() {
  try {
    servidor::removeAberta(data::DMTab(), m_codAbe);
  } catch (const db::Error&) {
  }
}

void TRepForDet043::FormActivate() {
  try {
    // without a row the defaults are shown, never stored
    const servidor::Config c = servidor::le(data::DMTab()).value_or(servidor::padrao());
    HostTxt->setText(c.servidor);
    PortTxt->setText(QString::number(c.porta));
    UserTxt->setText(c.usuario);
    PassTxt->setText(c.senha);
    m_codAbe = servidor::registraAberta(data::DMTab(), objectName());
  } catch (const db::Error& e) {
    Mensagem(e.text());
  }
}

void TRepForDet043::BitBtn2Click() {
  bool ok = false;
  const int porta = PortTxt->text().trimmed().toInt(&ok);
  if (!ok) {
    Mensagem(QStringLiteral("A PORTA DEVE SER UM NÚMERO"));
    return;
  }
  try {
    servidor::grava(data::DMTab(), {HostTxt->text().trimmed(), porta, UserTxt->text().trimmed(), PassTxt->text()});
  } catch (const db::Error& e) {
    Mensagem(e.text());
  }
}

void TRepForDet043::desconecta() {
  m_conectado = false;
  DirectoryListBox->clear();
  ConnectButton->setText(QStringLiteral("Conectar"));
  ConnectButton->setDefault(true);
  StatusBar1->setText(QStringLiteral("Desconectado"));
}

bool TRepForDet043::lista() {
  const ftp::Servidor s = servidorDos(HostTxt, PortTxt, UserTxt, PassTxt);
  QStringList nomes;
  QString falha;
  ui::runBusy(body(), [&] {
    try {
      nomes = ftp::lista(s, pacote::kPastaServidor);
    } catch (const Falha& f) {
      falha = f.texto();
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
  if (!lista()) return;
  m_conectado = true;
  ConnectButton->setText(QStringLiteral("Desconectar"));
  StatusBar1->setText(QStringLiteral("Conectado"));
}

void TRepForDet043::SpeedButton1Click() {
  if (!m_conectado) {
    Mensagem(QStringLiteral("VOCÊ NÃO ESTÁ CONECTADO"));
    return;
  }
  const ftp::Servidor s = servidorDos(HostTxt, PortTxt, UserTxt, PassTxt);
  try {
    const intercambio::Recebimento r =
        intercambio::recebeDoFtp(data::DMTab(), s, [this](const std::function<void()>& f) { ui::runBusy(body(), f); });
    desconecta();
    Mensagem(QStringLiteral("TODOS OS ARQUIVOS BAIXADOS!!!!"));
    if (!r.naoProcessados.isEmpty())
      ui::Dialogs::messageBox(QStringLiteral("Ficaram no servidor para serem recebidos de novo:\n") +
                                  r.naoProcessados.join(QLatin1Char('\n')),
                              ui::Icon::Warning);
  } catch (const Falha& f) {
    desconecta();
    Mensagem(f.texto());
  } catch (const db::Error& e) {
    desconecta();
    Mensagem(e.text());
  }
}

void TRepForDet043::SpeedButton2Click() {
  const QListWidgetItem* item = DirectoryListBox->currentItem();
  const QString aviso = QStringLiteral("CLIQUE NO ITEM QUE DESEJA DELETAR!!! - NÃO HÁ ITEM PARA ELIMINAR");
  if (!m_conectado || !item) {
    Mensagem(aviso);
    return;
  }
  const ftp::Servidor s = servidorDos(HostTxt, PortTxt, UserTxt, PassTxt);
  const QString nome = item->text();
  QString falha;
  ui::runBusy(body(), [&] {
    try {
      ftp::apaga(s, pacote::kPastaServidor, nome);
    } catch (const Falha& f) {
      falha = f.texto();
    }
  });
  if (!falha.isEmpty()) {
    Mensagem(aviso);
    return;
  }
  lista();
}

void TRepForDet043::SpeedButton3Click() {
  try {
    pacote::esvaziaPasta(pacote::criaPasta(pacote::kPastaTrabalho));
    const QString arquivo = ui::Dialogs::openFileName(QStringLiteral("REPROCESSA "),
                                                      paths::toLocal(pacote::kPastaCopias), QStringLiteral("*.rar"));
    if (arquivo.isEmpty()) return;
    intercambio::reprocessa(data::DMTab(), arquivo, importa::Variante::Ftp);
  } catch (const Falha& f) {
    Mensagem(f.texto());
  } catch (const db::Error& e) {
    Mensagem(e.text());
  }
}

REPPELM_REGISTER_WINDOW(43, TRepForDet043)
