#include "exchange/RepIteDet046.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTimer>

#include "app/FormBuilder.h"
#include "app/LookupForm.h"
#include "app/WindowRegistry.h"
#include "data/Consultas.h"
#include "data/DataModule.h"
#include "data/Session.h"
#include "exchange/Atualizacao.h"
#include "exchange/Falha.h"
#include "platform/ui/BusyBar.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fields.h"

using namespace exchange;

TRepForDet046::TRepForDet046(QWidget* parent)
    : app::Form(46, QStringLiteral("Atualiza computador remoto pelo aplicativo das nuvens - 046"), parent) {
  app::FormBuilder b(this, body(), 2);
  b.note("Label1", QStringLiteral("________ Notes/descktop com windows ________"));
  b.note("Label2", QStringLiteral("________ Celular  android ________"));
  Vendedor = b.combo("Vendedor", QStringLiteral("Vendedor"), {}, false);
  NomFan = b.check("NomFan", QStringLiteral("No aplicativo apareça no nome fantasia da empresa"));
  NomFan->setChecked(true);
  const app::PeriodRow periodo = b.period("DatPedIni", QStringLiteral("Data inicial (data do pedido)"), "DatPedFin",
                                          QStringLiteral("Data final (data do pedido)"), "SpeedButton23",
                                          "SpeedButton8");
  DatPedIni = periodo.start;
  DatPedFin = periodo.end;
  SoPed = b.check("SoPed", QStringLiteral("Enviar somente os pedidos"));
  SoCli = b.check("SoCli", QStringLiteral("Quero enviar todos os clientes"));
  Label7 = b.note("Label7", QString());
  Comprimentando = b.note("Comprimentando", QString());
  Relogio = b.note("Relogio", QString());
  L1 = b.note("L1", QString());
  L3 = b.note("L3", QString());
  L2 = b.note("L2", QString());
  L4 = b.note("L4", QString());
  auto* esquerda = b.buttonRow();
  Executa = b.button(esquerda, "Executa", QStringLiteral("Atualizar"));
  auto* direita = b.buttonRow();
  sbDadosComun = b.button(direita, "sbDadosComun", QStringLiteral("Dados comuns"));
  sbMonCep = b.button(direita, "sbMonCep", QStringLiteral("Monta CEP"));
  sbDadosVen = b.button(direita, "sbDadosVen", QStringLiteral("Dados do vendedor"));
  SBOtimiza = b.button(direita, "SBOtimiza", QStringLiteral("Otimiza"));
  b.finish();
  // the mobile application's package comes with the mobile application
  for (QPushButton* p : {sbDadosComun, sbMonCep, sbDadosVen, SBOtimiza}) {
    p->setEnabled(false);
    p->setToolTip(QStringLiteral("Ainda não disponível"));
  }
  connect(SoPed, &QCheckBox::toggled, this, [this](bool marcado) {
    SoPed->setStyleSheet(marcado ? QStringLiteral("color: red") : QString());
  });
  connect(Executa, &QPushButton::clicked, this, [this] { ExecutaClick(); });
  Timer2 = new QTimer(this);
  Timer2->setInterval(1000);
  connect(Timer2, &QTimer::timeout, this, &TRepForDet046::mostraRelogio);
  Timer2->start();
  mostraRelogio();
  finishCreation();
}

void TRepForDet046::mostraRelogio() {
  const QLocale br(QLocale::Portuguese, QLocale::Brazil);
  const QDate hoje = QDate::currentDate();
  Comprimentando->setText(br.toString(hoje, QStringLiteral("dddd")) + QStringLiteral(", ") +
                          br.toString(hoje, QStringLiteral("dd 'de' MMMM 'de'  yyyy")));
  Relogio->setText(QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
}

void TRepForDet046::carregaVendedores() {
  Vendedor->clear();
  Vendedor->addItem(QString());
  try {
    Vendedor->addItems(atualizacao::itensVendedores(data::DMTab().trans()));
  } catch (const db::Error& e) {
    Mensagem(e.text());
  }
}

void TRepForDet046::FormActivate() {
  if (const auto a = data::readArqDir(QDir::currentPath()))
    Label7->setText(QStringLiteral("Caminho das nuvens: ") + atualizacao::pastasDe(*a).nuvem);
  carregaVendedores();
}

bool TRepForDet046::ExecutaClick() {
  if (m_rodando) return false;
  for (ui::DateEdit* d : {DatPedIni, DatPedFin})
    if (!d->date().isValid()) {
      Mensagem(QStringLiteral("Deve ser colocado uma data válida no período!"));
      d->setFocus();
      return false;
    }
  const auto arq = data::readArqDir(QDir::currentPath());
  if (!arq) return false;
  const atualizacao::Pastas pastas = atualizacao::pastasDe(*arq);
  const remoto::Envio envio{.vendedor = atualizacao::codigoDoItem(Vendedor->currentText()),
                            .inicio = DatPedIni->date(),
                            .fim = DatPedFin->date(),
                            .soPedidos = SoPed->isChecked(),
                            .todosClientes = SoCli->isChecked()};
  const QString senha = data::DMTab().password();
  QStringList falhas;
  QString erro;
  m_rodando = true;
  // the worker has connections of its own; its progress reaches the labels queued
  ui::runBusy(L2, [&] {
    try {
      data::DataModule proprio;
      proprio.connect(*arq, senha);
      falhas = atualizacao::enviaAtualizacao(proprio, pastas, envio, QDateTime::currentDateTime(), senha,
                                             [this](const QString& l1, const QString& l2) {
                                               QMetaObject::invokeMethod(this, [this, l1, l2] {
                                                 L1->setText(l1);
                                                 L2->setText(l2);
                                               });
                                             });
    } catch (const Falha& f) {
      erro = f.text();
    } catch (const db::Error& e) {
      erro = e.text();
    }
  });
  m_rodando = false;
  if (!erro.isEmpty()) {
    Mensagem(erro);
    return false;
  }
  if (!falhas.isEmpty()) ui::Dialogs::messageBox(falhas.join(QLatin1Char('\n')), ui::Icon::Warning);
  Mensagem(QStringLiteral("DADOS ENVIADOS PARA ATUALIZAÇÃO!!!"));
  AvisaVendedorEmail(envio.vendedor);
  L1->setText(QStringLiteral("FIM DE PROCESSO"));
  L2->setText(Relogio->text());
  return true;
}

void TRepForDet046::AvisaVendedorEmail(int vendedor) {
  if (vendedor == 0) {
    Mensagem(QStringLiteral("ESCOLHA PARA QUAL VENDEDOR VC VAI ENVIAR O E-MAIL"));
    vendedor = app::codigoEscolhido(app::abreConsulta(9));
  }
  QString email, firma;
  try {
    if (vendedor != 0) email = atualizacao::emailDoVendedor(data::DMTab().trans(), vendedor);
    if (const auto f = data::consulta::firma(data::DMTab().trans(), data::Session::current().CodUS))
      firma = f->toText("NOME");
  } catch (const db::Error&) {
  }
  const QString branco = QStringLiteral("\r\n  \r\n");
  QVariantMap aviso;
  aviso.insert(QStringLiteral("edtTo"), email);
  aviso.insert(QStringLiteral("edtSubject"), QStringLiteral("Atualização de dados"));
  aviso.insert(QStringLiteral("Memo1"), QString(QStringLiteral("\r\n FOI ENVIADO UMA ATUALIZAÇÃO DE DADOS DA ") + firma +
                                                QStringLiteral("\r\n") + branco + branco));
  app::WindowRegistry::instance().showModal(2, aviso);
}

REPPELM_REGISTER_WINDOW(46, TRepForDet046)
