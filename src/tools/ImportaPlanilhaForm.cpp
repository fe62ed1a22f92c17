#include "tools/ImportaPlanilhaForm.h"

#include <QApplication>
#include <QElapsedTimer>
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
  for (QPushButton* b : {SpeedButtonCancela, SpeedButton2}) {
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
  setFocusColours(Inicio);
  setEscTarget(DBGrid1, Inicio);
  // Tab leaves the map for the sheet, as the cells are typed one by one
  DBGrid1->setTabKeyNavigation(false);
  setTabOrder(DBGrid1, StringGrid1);
}

void ImportaPlanilhaForm::FormActivate() {
  MontaParametros();
  Inicio->setFocus();
}

void ImportaPlanilhaForm::changeEvent(QEvent* e) {
  Form::changeEvent(e);
  // the map is prepared at every activation, as another window may have
  // changed it; not while a run reads it
  if (e->type() == QEvent::ActivationChange && isActiveWindow() && isVisible() && !m_rodando) MontaParametros();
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
  const int n = int(m_importacao.campos.size());
  for (int linha = *primeira - 1; linha < m_folha.linhas(); ++linha) {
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

}  // namespace tools
