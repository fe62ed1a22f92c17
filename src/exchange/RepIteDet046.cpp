/*
 * Window whose clicks read the fields on the main thread and hand the long work to noFundo, which
 * runs it on a worker with a DataModule of its own under a busy bar. ExecutaClick sends an update
 * through the cloud folder; the package buttons fill the mobile package file, and sbDadosVenClick
 * then uploads it by FTP. Those jobs get plain values, never widgets, and write to labels only
 * through queued calls. m_rodando, raised and lowered by noFundo, makes a second such click return
 * false. Errors come back as text, which avisa shows and turns into the click's result.
 */
#include "exchange/RepIteDet046.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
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
#include "exchange/celular/BancoMobile.h"
#include "exchange/celular/Carga.h"
#include "exchange/celular/Celular.h"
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
  // Ticked from the start, so montaDadosComuns is asked for the trade name unless the operator
  // unticks it.
  NomFan->setChecked(true);
  const app::PeriodRow periodo = b.period("DatPedIni", QStringLiteral("Data inicial (data do pedido)"), "DatPedFin",
                                          QStringLiteral("Data final (data do pedido)"), "SpeedButton23",
                                          "SpeedButton8");
  DatPedIni = periodo.start;
  DatPedFin = periodo.end;
  // an empty date entered becomes today's; the start fills an empty end too
  setFocusInAction(DatPedIni, [this] {
    // Only a blank field is filled, so a date already typed survives coming back to the start
    // field.
    for (ui::DateEdit* d : {DatPedIni, DatPedFin})
      if (d->isBlank()) d->setDate(QDate::currentDate());
  });
  // Works on the end alone: entering it directly leaves a blank start as it is.
  setFocusInAction(DatPedFin, [this] {
    if (DatPedFin->isBlank()) DatPedFin->setDate(QDate::currentDate());
  });
  // the window opens in the salesperson: Esc there closes it, as in any
  // first field; from the dates it walks back to him
  setEscTarget(NomFan, Vendedor);
  setEscTarget(DatPedIni, Vendedor);
  // SoPed counts for the cloud update only; SoCli goes into both the cloud update and the
  // salesperson's phone package.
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
  sbDadosComun = b.button(direita, "sbDadosComun", QStringLiteral("Atualizar dados comuns aos vededores (EMPR. PROD. ETC.)"));
  sbMonCep = b.button(direita, "sbMonCep", QStringLiteral("Monta CEPS"));
  sbDadosVen = b.button(direita, "sbDadosVen", QStringLiteral("Atualizar dados do vendedor"));
  SBOtimiza = b.button(direita, "SBOtimiza", QStringLiteral("Otimiza SQLite"));
  b.finish();
  SBOtimiza->hide();
  connect(sbDadosComun, &QPushButton::clicked, this, [this] { sbDadosComunClick(); });
  connect(sbMonCep, &QPushButton::clicked, this, [this] { sbMonCepClick(); });
  connect(sbDadosVen, &QPushButton::clicked, this, [this] { sbDadosVenClick(); });
  connect(SBOtimiza, &QPushButton::clicked, this, [this] { SBOtimizaClick(); });
  connect(SoPed, &QCheckBox::toggled, this, [this](bool marcado) {
    // The empty style sheet gives the check box its normal colour back.
    SoPed->setStyleSheet(marcado ? QStringLiteral("color: red") : QString());
  });
  connect(Executa, &QPushButton::clicked, this, [this] { ExecutaClick(); });
  Timer2 = new QTimer(this);
  Timer2->setInterval(1000);
  connect(Timer2, &QTimer::timeout, this, &TRepForDet046::mostraRelogio);
  Timer2->start();
  // Drawn once by hand, since the first timeout comes a second after the start.
  mostraRelogio();
  finishCreation();
}

// The locale is fixed, so the day and month names stay Portuguese on a system in another language.
// The quoted 'de' is literal text: bare, its d would be read as the day number.
void TRepForDet046::mostraRelogio() {
  const QLocale br(QLocale::Portuguese, QLocale::Brazil);
  const QDate hoje = QDate::currentDate();
  Comprimentando->setText(br.toString(hoje, QStringLiteral("dddd")) + QStringLiteral(", ") +
                          br.toString(hoje, QStringLiteral("dd 'de' MMMM 'de'  yyyy")));
  Relogio->setText(QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
}

void TRepForDet046::carregaVendedores() {
  Vendedor->clear();
  // The blank entry stands for no salesperson. It goes in before the query, so it is there even
  // when the read fails, and a refill puts the choice back on it.
  Vendedor->addItem(QString());
  try {
    Vendedor->addItems(atualizacao::itensVendedores(data::DMTab().trans()));
  } catch (const db::Error& e) {
    Mensagem(e.text());
  }
}

// Each step catches its own errors: a salesperson list that cannot be read does not keep the
// mobile database from being created, nor the window from opening.
void TRepForDet046::FormActivate() {
  if (const auto a = data::readArqDir(QDir::currentPath()))
    Label7->setText(QStringLiteral("Caminho das nuvens: ") + atualizacao::pastasDe(*a).nuvem);
  carregaVendedores();
  try {
    exchange::celular::pacote::criaBancoMobile();
  } catch (const db::Error& e) {
    Mensagem(e.text());
  }
}

// Reads the connection data on the calling thread, runs trabalho under the busy bar and returns
// only when it has ended. That is why callers may pass lambdas that capture their locals by
// reference.
QString TRepForDet046::noFundo(const std::function<void(data::DataModule&)>& trabalho) {
  const auto arq = data::readArqDir(QDir::currentPath());
  if (!arq) return QStringLiteral("ArqDir.txt não encontrado");
  // Taken here so the worker does not have to touch the shared DMTab module.
  const QString senha = data::DMTab().password();
  QString erro;
  // Must be up before runBusy: a click handled while the bar is showing finds it set and leaves at
  // the first line of its handler.
  m_rodando = true;
  ui::runBusy(L2, [&] {
    try {
      // Built, connected and destroyed inside the work, so its connections stay on the thread that
      // uses them.
      data::DataModule proprio;
      proprio.connect(*arq, senha);
      trabalho(proprio);
    } catch (const Falha& f) {
      // Carried out as text, since an exception thrown on the worker does not reach the try blocks
      // of the calling thread.
      erro = f.text();
    } catch (const db::Error& e) {
      erro = e.text();
    }
  });
  m_rodando = false;
  // L3 and L4 belong to the run just ended; L1 and L2 are left alone, as ExecutaClick writes its
  // closing text there.
  L3->clear();
  L4->clear();
  return erro;
}

// An empty erro means the work ended normally. Without a success text nothing is shown, which
// suits callers that still have another result to look at.
bool TRepForDet046::avisa(const QString& erro, const QString& sucesso) {
  if (!erro.isEmpty()) {
    Mensagem(erro);
    return false;
  }
  if (!sucesso.isEmpty()) Mensagem(sucesso);
  return true;
}

std::function<void(const QString&, const QString&)> TRepForDet046::progresso() {
  // Shared, because std::function copies its target and all copies have to measure from the same
  // clock.
  auto relogio = std::make_shared<QElapsedTimer>();
  relogio->start();
  return [this, relogio](const QString& l3, const QString& l4) {
    // Calls less than 100 ms after the last one shown are dropped, not kept for later. With calls
    // at 40, 90 and 130 ms only the third is shown, and the next can come from 230 ms on.
    if (relogio->elapsed() < 100) return;
    relogio->restart();
    // The strings are captured by value: the inner call runs later on the window's thread, when
    // the caller's references may be gone.
    QMetaObject::invokeMethod(this, [this, l3, l4] {
      L3->setText(l3);
      L4->setText(l4);
    });
  };
}

// Checks the period and the folders before any work starts, then tells apart a job that broke off
// (erro) and one that ran to its end with failures to report (falhas).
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
  // One snapshot of the fields serves both the job and the e-mail afterwards, so the two concern
  // the same salesperson.
  const remoto::Envio envio{.vendedor = atualizacao::codigoDoItem(Vendedor->currentText()),
                            .inicio = DatPedIni->date(),
                            .fim = DatPedFin->date(),
                            .soPedidos = SoPed->isChecked(),
                            .todosClientes = SoCli->isChecked()};
  const QString senha = data::DMTab().password();
  QStringList falhas;
  // the worker's progress reaches the labels queued
  const QString erro = noFundo([&](data::DataModule& dm) {
    falhas = atualizacao::enviaAtualizacao(dm, pastas, envio, QDateTime::currentDateTime(), senha,
                                           [this](const QString& l1, const QString& l2) {
                                             QMetaObject::invokeMethod(this, [this, l1, l2] {
                                               L1->setText(l1);
                                               L2->setText(l2);
                                             });
                                           });
  });
  if (!avisa(erro)) return false;
  // A single entry is enough for the whole update to count as not sent.
  if (!falhas.isEmpty()) {
    // nothing of it is offered: no notice to the salesperson either
    ui::Dialogs::messageBox(falhas.join(QLatin1Char('\n')) +
                                QStringLiteral("\nA ATUALIZAÇÃO NÃO FOI ENVIADA: OS VENDEDORES CONTINUAM COM A "
                                               "ANTERIOR. TENTE DE NOVO"),
                            ui::Icon::Warning);
    L1->setText(QStringLiteral("ATUALIZAÇÃO NÃO ENVIADA"));
    // The closing time is the clock label's text, so it is as of the last tick.
    L2->setText(Relogio->text());
    return false;
  }
  Mensagem(QStringLiteral("DADOS ENVIADOS PARA ATUALIZAÇÃO!!!"));
  AvisaVendedorEmail(envio.vendedor);
  L1->setText(QStringLiteral("FIM DE PROCESSO"));
  L2->setText(Relogio->text());
  return true;
}

// Code 0 means nobody was chosen, and lookup 9 then asks for one. If the code is still 0 after it,
// the address search is skipped and the message opens with no recipient.
void TRepForDet046::AvisaVendedorEmail(int vendedor) {
  if (vendedor == 0) {
    Mensagem(QStringLiteral("ESCOLHA PARA QUAL VENDEDOR VC VAI ENVIAR O E-MAIL"));
    vendedor = app::codigoEscolhido(app::abreConsulta(9));
  }
  QString email, firma;
  // The notice does not depend on these reads: an error leaves the text blank and the message
  // window still opens. The address comes first, so an error there leaves the company name blank
  // too.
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

// Refusals are shown one by one before the outcome and do not change it: a run with refusals but
// no exception still returns true.
bool TRepForDet046::sbDadosComunClick() {
  if (m_rodando) return false;
  const auto arq = data::readArqDir(QDir::currentPath());
  if (!arq) return false;
  const atualizacao::Pastas pastas = atualizacao::pastasDe(*arq);
  const bool nomeFantasia = NomFan->isChecked();
  const QString senha = data::DMTab().password();
  QStringList recusados;
  const QString erro = noFundo([&](data::DataModule& dm) {
    // The package comes before the cloud copy, so an exception while building it also leaves the
    // copy undone.
    recusados = celular::pacote::montaDadosComuns(dm, nomeFantasia, celular::pacote::arquivo(), progresso());
    // the salespeople's computers take their products from this copy; a
    // copy that fails is not said
    if (QDir().mkpath(pastas.nuvem)) atualizacao::copiaParaNuvem(pastas, {data::DbKind::Trans}, senha);
  });
  for (const QString& r : recusados) ui::Dialogs::messageBox(r);
  return avisa(erro, QStringLiteral("DADOS COMUM MONTADO  COM SUCESSO!"));
}

// Needs neither salesperson nor period; a missing ArqDir.txt is reported by noFundo itself.
bool TRepForDet046::sbMonCepClick() {
  if (m_rodando) return false;
  const QString erro = noFundo([&](data::DataModule& dm) {
    celular::pacote::montaCeps(dm, celular::pacote::arquivo(), progresso());
  });
  return avisa(erro, QStringLiteral("CEPS GRAVADOS COM SUCESSO!!! "));
}

// Everything that can be refused is checked before the worker starts: folder, salesperson, period,
// then the FTP account. Only then is the package built and uploaded.
bool TRepForDet046::sbDadosVenClick() {
  if (m_rodando) return false;
  // without the folder's name the package would land at the server's root,
  // where no phone looks for it
  QString pasta;
  try {
    // Trimmed, so a name of blanks counts as missing; a database error leaves it empty too and
    // ends in the same refusal.
    pasta = celular::pasta(data::DMTab().main()).trimmed();
  } catch (const db::Error&) {
  }
  if (pasta.isEmpty()) {
    Mensagem(QStringLiteral("DEVE SER CADASTRADO O NOME DA PASTA PARA ENVIAR O FTP!!!"));
    return false;
  }
  // The blank entry is refused here, while ExecutaClick lets it through.
  if (Vendedor->currentText().trimmed().isEmpty()) {
    Mensagem(QStringLiteral("Vc. deve selecionar um vendedor!"));
    Vendedor->setFocus();
    return false;
  }
  for (ui::DateEdit* d : {DatPedIni, DatPedFin})
    if (!d->date().isValid()) {
      Mensagem(QStringLiteral("Deve ser colocado uma data válida no período!"));
      d->setFocus();
      return false;
    }
  const celular::pacote::Vendedor v{.codigo = atualizacao::codigoDoItem(Vendedor->currentText()),
                                    .inicio = DatPedIni->date(),
                                    .fim = DatPedFin->date(),
                                    .todosClientes = SoCli->isChecked()};
  const QString arquivo = celular::pacote::arquivo();
  const celular::Conta conta = celular::conta();
  // without a server the library would only say its address is malformed
  if (const QString porque = celular::contaIncompleta(conta); !porque.isEmpty()) {
    Mensagem(porque);
    return false;
  }
  const exchange::ftp::Servidor servidor = celular::ftpDe(conta);
  celular::pacote::Envio envio;
  const QString erro = noFundo([&](data::DataModule& dm) {
    // Build first, upload second: if the build throws, nothing is uploaded and avisa returns
    // before envio is looked at.
    celular::pacote::montaDadosVendedor(dm, v, arquivo, progresso());
    envio = celular::pacote::enviaPacoteFtp(servidor, arquivo, pasta, v.codigo);
  });
  if (!avisa(erro)) return false;
  // The upload reports these outcomes as a value, not as an exception, so an empty erro does not
  // yet mean the package arrived.
  switch (envio.resultado) {
    case celular::pacote::Envio::Resultado::Enviado:
      Mensagem(QStringLiteral("DADOS DO VENDEDOR MONTADO E ENVIADO COM SUCESSO!"));
      return true;
    case celular::pacote::Envio::Resultado::SemConexao:
      Mensagem(envio.erro);
      return false;
    case celular::pacote::Envio::Resultado::Falhou:
      ui::Dialogs::messageBox(QStringLiteral("Erro no envio FTP: ") + envio.erro);
      ui::Dialogs::messageBox(QStringLiteral("Falha no envio FTP. Arquivo mantido no dispositivo."));
      return false;
  }
  return false;
}

// Runs directly on the window's thread, without noFundo or the busy bar.
void TRepForDet046::SBOtimizaClick() { celular::pacote::otimizaSQLite(celular::carga::arquivoStaging()); }

REPPELM_REGISTER_WINDOW(46, TRepForDet046)
