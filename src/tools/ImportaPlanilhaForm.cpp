#include "tools/ImportaPlanilhaForm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "data/DataModule.h"
#include "platform/excel/LeituraAoFundo.h"
#include "platform/excel/ModeloFolha.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Make.h"

namespace tools {

ImportaPlanilhaForm::ImportaPlanilhaForm(int number, const QString& title, Importacao importacao, QWidget* parent)
    : Form(number, title, parent), m_importacao(std::move(importacao)) {
  titleBand()->setObjectName(QStringLiteral("im"));
  auto* layout = new QHBoxLayout(body());

  auto* esquerda = new QVBoxLayout;
  Titulo = ui::label(body(), "Titulo", QStringLiteral("Parâmetro do excel"));
  Titulo->setAlignment(Qt::AlignCenter);
  esquerda->addWidget(Titulo);
  m_mapa = new app::planilha::ModeloMapa(m_importacao.mapa, m_importacao.tituloCampos, m_importacao.descricaoEditavel,
                                         this);
  DBGrid1 = ui::tableView(body(), "DBGrid1", m_mapa);
  DBGrid1->setSelectionBehavior(QAbstractItemView::SelectItems);
  DBGrid1->setEditTriggers(QAbstractItemView::AllEditTriggers);
  DBGrid1->horizontalHeader()->setStretchLastSection(true);
  DBGrid1->setColumnWidth(0, 260);
  esquerda->addWidget(DBGrid1, 1);
  auto* linha = new QHBoxLayout;
  Label2 = ui::label(body(), "Label2", QStringLiteral("Digite a partir de qual linha"));
  Inicio = ui::lineEdit(body(), "Inicio", 6, ui::TextCase::Upper);
  Inicio->setAlignment(Qt::AlignCenter);
  ui::setWidthInChars(Inicio, 7);
  linha->addWidget(Label2);
  linha->addWidget(Inicio);
  linha->addStretch();
  esquerda->addLayout(linha);
  m_areaPropria = new QVBoxLayout;
  esquerda->addLayout(m_areaPropria);
  auto* botoes = new QHBoxLayout;
  SpeedButtonCancela = ui::pushButton(body(), "SpeedButtonCancela", QStringLiteral("PROCESSA"));
  SpeedButton2 = ui::pushButton(body(), "SpeedButton2", QStringLiteral("MOSTRA PLANILHA"));
  Cancela = ui::pushButton(body(), "Cancela", QStringLiteral("CANCELA"));
  Cancela->setEnabled(false);
  for (QPushButton* b : {SpeedButtonCancela, Cancela, SpeedButton2}) {
    b->setAutoDefault(false);
    botoes->addWidget(b);
  }
  esquerda->addLayout(botoes);
  layout->addLayout(esquerda, 1);

  MostraPlanilha = new QWidget(body());
  MostraPlanilha->setObjectName(QStringLiteral("MostraPlanilha"));
  auto* lp = new QVBoxLayout(MostraPlanilha);
  lp->setContentsMargins(0, 0, 0, 0);
  m_modeloFolha = new excel::ModeloFolha(this);
  StringGrid1 = ui::tableView(MostraPlanilha, "StringGrid1", m_modeloFolha);
  StringGrid1->setSelectionBehavior(QAbstractItemView::SelectItems);
  lp->addWidget(StringGrid1, 1);
  auto* pe = new QHBoxLayout;
  Label5 = ui::label(MostraPlanilha, "Label5", QStringLiteral("USE O <TAB> PARA TROCAR DE PARAMETRO"));
  SpeedButton1 = ui::pushButton(MostraPlanilha, "SpeedButton1", QStringLiteral("FECHA"));
  SpeedButton1->setAutoDefault(false);
  pe->addWidget(Label5, 1);
  pe->addWidget(SpeedButton1);
  lp->addLayout(pe);
  MostraPlanilha->hide();
  layout->addWidget(MostraPlanilha, 2);

  connect(SpeedButtonCancela, &QPushButton::clicked, this, &ImportaPlanilhaForm::SpeedButtonCancelaClick);
  connect(SpeedButton2, &QPushButton::clicked, this, &ImportaPlanilhaForm::SpeedButton2Click);
  connect(SpeedButton1, &QPushButton::clicked, this, &ImportaPlanilhaForm::SpeedButton1Click);
  connect(Cancela, &QPushButton::clicked, this, &ImportaPlanilhaForm::CancelaClick);
  m_relogio = new QTimer(this);
  m_relogio->setInterval(100);
  connect(m_relogio, &QTimer::timeout, this, [this] {
    SpeedButtonCancela->setText(
        QStringLiteral("LINHA %1 DE %2").arg(m_andamento.feitas.load()).arg(m_andamento.total.load()));
  });
  connect(&m_watcher, &QFutureWatcher<importacao::Resultado>::finished, this, [this] {
    if (m_rodando && m_regra) terminaProcesso(m_watcher.result());
  });
  setFocusColours(Inicio);
  setEscTarget(DBGrid1, Inicio);
  // Tab leaves the map for the sheet, as the cells are typed one by one
  DBGrid1->setTabKeyNavigation(false);
  setTabOrder(DBGrid1, StringGrid1);
}

ImportaPlanilhaForm::~ImportaPlanilhaForm() {
  m_cancelado = true;
  m_watcher.waitForFinished();
}

void ImportaPlanilhaForm::FormActivate() {
  if (m_importacao.montaAoAtivar) MontaParametros();
  Inicio->setFocus();
}

void ImportaPlanilhaForm::changeEvent(QEvent* e) {
  Form::changeEvent(e);
  // the map is prepared at every activation, as another window may have
  // changed it; not while a run reads it
  if (e->type() == QEvent::ActivationChange && isActiveWindow() && isVisible() && !m_rodando &&
      m_importacao.montaAoAtivar)
    MontaParametros();
}

void ImportaPlanilhaForm::trocaMapa(const app::planilha::Mapa& mapa) {
  m_importacao.mapa = mapa;
  m_mapa->trocaMapa(mapa);
  MontaParametros();
}

void ImportaPlanilhaForm::limpaMapa(bool remonta) {
  try {
    db::Connection& c = app::planilha::conexao(data::DMTab(), m_importacao.mapa);
    app::planilha::eliminaMapa(c, m_importacao.mapa);
    m_mapa->carrega(c);
  } catch (const db::Error& e) {
    Mensagem(e.text());
    return;
  }
  if (remonta) MontaParametros();
}

void ImportaPlanilhaForm::MontaParametros() {
  try {
    db::Connection& c = app::planilha::conexao(data::DMTab(), m_importacao.mapa);
    app::planilha::montaParametros(c, m_importacao.mapa, m_importacao.campos);
    m_mapa->carrega(c);
    if (m_mapa->rowCount() > 0) DBGrid1->setCurrentIndex(m_mapa->index(0, 1));
  } catch (const db::Error& e) {
    Mensagem(e.text());
  }
}

bool ImportaPlanilhaForm::CarregaPlanilha(const QString& arquivo) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  std::optional<QString> erro;
  try {
    m_folha = excel::leFolhaAoFundo(this, arquivo);
  } catch (const excel::Erro& e) {
    erro = e.texto();
  }
  QApplication::restoreOverrideCursor();
  if (erro) {
    Mensagem(*erro);
    return false;
  }
  m_modeloFolha->mostra(m_folha);
  if (m_folha.vazia()) Mensagem(QStringLiteral("A primeira folha da planilha está vazia."));
  return true;
}

void ImportaPlanilhaForm::LeCelulaExcel(int campo, int linha) {
  RDes = QStringLiteral(".");
  const auto coluna = app::planilha::coluna(m_colunas, campo);
  if (!coluna) return;
  RColuna = *coluna - 1;
  RDes = m_folha.campo(linha, coluna);
}

void ImportaPlanilhaForm::SpeedButton2Click() {
  const QString arquivo = ui::Dialogs::openFileName(QStringLiteral("Planilha a importar"), QString(),
                                                    QStringLiteral("Planilhas do Excel (*.xls *.xlsx);;Todos os arquivos (*)"));
  if (!arquivo.isEmpty()) CarregaPlanilha(arquivo);
  AbrExe = 1;
  MostraPlanilha->show();
  StringGrid1->setFocus();
}

void ImportaPlanilhaForm::SpeedButton1Click() {
  MostraPlanilha->hide();
  DBGrid1->setFocus();
}

void ImportaPlanilhaForm::SpeedButtonCancelaClick() {
  const auto primeira = app::planilha::linhaInicial(Inicio->text());
  if (!primeira) {
    Mensagem(app::planilha::mensagemLinhaInicial(m_importacao.item));
    Inicio->setFocus();
    return;
  }
  if (AbrExe == 0) {
    const QString arquivo = ui::Dialogs::openFileName(
        QStringLiteral("Planilha a importar"), QString(), QStringLiteral("Planilhas do Excel (*.xls *.xlsx);;Todos os arquivos (*)"));
    if (!arquivo.isEmpty()) CarregaPlanilha(arquivo);
  }
  try {
    m_colunas = app::planilha::colunas(app::planilha::conexao(data::DMTab(), m_importacao.mapa), m_importacao.mapa);
  } catch (const db::Error& e) {
    Mensagem(e.text());
    return;
  }
  if (const auto erro = importacao::confereInicio(m_folha, m_colunas, *primeira, m_importacao.item)) {
    Mensagem(*erro);
    Inicio->setFocus();
    return;
  }

  processaNaLinha(*primeira);
}

void ImportaPlanilhaForm::processaNaLinha(int primeira) {
  const int n = int(m_importacao.campos.size());
  if (!antesDoProcesso(importacao::leLinha(m_folha, m_colunas, n, primeira - 1))) {
    Inicio->setFocus();
    return;
  }
  m_regra = criaRegra();
  if (m_regra) {
    // the rows are walked on a worker with connections of its own; the
    // sheet is shared read-only, the rule belongs to the run until it ends
    m_rodando = true;
    m_cancelado = false;
    m_andamento.feitas = 0;
    m_andamento.total = 0;
    SpeedButtonCancela->setEnabled(false);
    SpeedButton2->setEnabled(false);
    Cancela->setEnabled(true);
    m_relogio->start();
    data::DataModule* dm = &data::DMTab();
    const excel::Folha folha = m_folha;
    const QHash<int, int> colunas = m_colunas;
    importacao::Regra* regra = m_regra.get();
    m_watcher.setFuture(QtConcurrent::run([this, dm, folha, colunas, n, primeira, regra] {
      return importacao::executaAParte(*dm, folha, colunas, n, primeira, *regra, &m_cancelado, &m_andamento);
    }));
    return;
  }

  m_rodando = true;
  SpeedButtonCancela->setEnabled(false);
  SpeedButton2->setEnabled(false);
  QElapsedTimer pintura;
  pintura.start();
  auto termina = [this] {
    SpeedButtonCancela->setText(QStringLiteral("PROCESSA"));
    SpeedButtonCancela->setEnabled(true);
    SpeedButton2->setEnabled(true);
    m_rodando = false;
  };
  for (int linha = primeira - 1; linha < m_folha.linhas(); ++linha) {
    const importacao::LinhaPlanilha l = importacao::leLinha(m_folha, m_colunas, n, linha);
    // the row's key in the caption, repainted a few times a second
    if (pintura.elapsed() >= 100) {
      pintura.restart();
      SpeedButtonCancela->setText(chaveDaLinha(l));
      QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    try {
      regraDaLinha(l);
    } catch (const db::Error& e) {
      termina();
      Mensagem(QStringLiteral("Erro na linha %1 da planilha - a importação parou aqui: %2").arg(linha + 1).arg(e.text()));
      return;
    }
  }
  termina();
  Mensagem(QStringLiteral("IMPORTAÇÃO EFETUADA COM SUCESSO"));
}

void ImportaPlanilhaForm::terminaProcesso(importacao::Resultado r) {
  m_relogio->stop();
  m_rodando = false;
  m_resultado = std::move(r);
  m_regra.reset();
  SpeedButtonCancela->setText(QStringLiteral("PROCESSA"));
  SpeedButtonCancela->setEnabled(true);
  SpeedButton2->setEnabled(true);
  Cancela->setEnabled(false);
  if (m_resultado.gravou() && !m_resultado.recusas.isEmpty()) {
    const auto p = importacao::planilhaRecusas(
        QStringLiteral("LINHAS RECUSADAS - ") + titleBand()->text(), m_resultado.recusas);
    try {
      const excel::Mostrada m = excel::mostra(p, QStringLiteral("Recusas_%1").arg(number()));
      if (!m.aberta)
        Mensagem(QStringLiteral("A planilha das recusas foi gravada em %1, mas não há programa de planilhas para abri-la.")
                     .arg(m.arquivo));
    } catch (const excel::Erro& e) {
      ui::Dialogs::messageBox(e.texto(), ui::Icon::Warning, QStringLiteral("Erro"));
    }
  }
  depoisDoProcesso(m_resultado);
  const QString texto = mensagemFinal(m_resultado);
  if (!texto.isEmpty()) Mensagem(texto);
}

QString ImportaPlanilhaForm::mensagemFinal(const importacao::Resultado& r) const { return importacao::mensagemFinal(r); }

void ImportaPlanilhaForm::CancelaClick() {
  if (m_rodando) m_cancelado = true;
}

void ImportaPlanilhaForm::esperaProcesso() {
  if (!m_rodando || !m_regra) return;
  m_watcher.waitForFinished();
  terminaProcesso(m_watcher.result());
}

void ImportaPlanilhaForm::closeEvent(QCloseEvent* e) {
  // the run uses the window's rule and sheet until it ends: a close cancels
  // it (nothing is kept) and waits
  if (m_rodando && m_regra) {
    m_cancelado = true;
    m_watcher.waitForFinished();
    m_rodando = false;
    m_relogio->stop();
    m_regra.reset();
  }
  Form::closeEvent(e);
}

}  // namespace tools
