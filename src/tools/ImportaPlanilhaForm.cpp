/*
 * Builds the window around a sheet panel and drives an import run from the "PROCESSA" click to the
 * closing message. The click checks the first row, loads a sheet if needed, reads the column map
 * into m_colunas and hands over to processaNaLinha. From there a window with a rule runs on a
 * worker thread and ends in terminaProcesso, while one without walks its rows right there on the
 * window's thread. m_rodando and m_regra together mark a worker run, and the code that ends or
 * waits for one tests both. The worker shares only atomics, the rule and its own copies of sheet
 * and map with the window.
 */
#include "tools/ImportaPlanilhaForm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>
#include <QEvent>
#include <QHBoxLayout>
#include <optional>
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
  app::planilha::PainelPlanilha::Nomes nomes;
  nomes.dica = "Label5";
  // The parameter was moved into m_importacao by the initialiser list, so from here on only the
  // member holds the map and the fields.
  m_painel = new app::planilha::PainelPlanilha(this, nomes,
                                {m_importacao.mapa, m_importacao.campos, m_importacao.tituloCampos,
                                 m_importacao.descricaoEditavel});
  app::FormBuilder corpo(this, body(), 1);
  corpo.stretch(m_painel);
  corpo.finish();
  Titulo = m_painel->Titulo;
  Titulo->setAlignment(Qt::AlignCenter);
  DBGrid1 = m_painel->Grade;
  Label2 = m_painel->RotuloInicio;
  Inicio = m_painel->Inicio;
  MostraPlanilha = m_painel->MostraPlanilha;
  StringGrid1 = m_painel->StringGrid1;
  SpeedButton1 = m_painel->Fecha;
  Label5 = m_painel->Dica;

  // the window's own controls, under the first row field
  QWidget* proprios = app::FormBuilder::area(m_painel, "PainelProprio");
  // Kept as a member because derived windows go on adding controls through campos() after this
  // constructor has returned.
  m_campos = std::make_unique<app::FormBuilder>(this, proprios, 1);
  m_areaPropria = qobject_cast<QVBoxLayout*>(proprios->layout());
  m_painel->campos().wide(proprios);
  QHBoxLayout* botoes = m_painel->botoes();
  SpeedButtonCancela = m_painel->botao(botoes, "SpeedButtonCancela", QStringLiteral("PROCESSA"));
  Cancela = m_painel->botao(botoes, "Cancela", QStringLiteral("CANCELA"));
  // Enabled only while a worker run is going; the row walk on the window's thread never enables
  // it.
  Cancela->setEnabled(false);
  m_painel->setCancela(Cancela);
  SpeedButton2 = m_painel->botao(botoes, "SpeedButton2", QStringLiteral("MOSTRA PLANILHA"));
  m_painel->termina();

  connect(SpeedButtonCancela, &QPushButton::clicked, this, &ImportaPlanilhaForm::SpeedButtonCancelaClick);
  connect(SpeedButton2, &QPushButton::clicked, this, &ImportaPlanilhaForm::SpeedButton2Click);
  connect(SpeedButton1, &QPushButton::clicked, this, &ImportaPlanilhaForm::SpeedButton1Click);
  connect(Cancela, &QPushButton::clicked, this, &ImportaPlanilhaForm::CancelaClick);
  m_relogio = new QTimer(this);
  m_relogio->setInterval(100);
  // The worker never touches a widget: it counts in m_andamento's atomics, and this timer copies
  // them into the caption ten times a second.
  connect(m_relogio, &QTimer::timeout, this, [this] {
    SpeedButtonCancela->setText(
        QStringLiteral("LINHA %1 DE %2").arg(m_andamento.feitas.load()).arg(m_andamento.total.load()));
  });
  // When esperaProcesso or closeEvent has already ended the run, this signal can still arrive
  // afterwards; the test drops it, so a result is not finished twice.
  connect(&m_watcher, &QFutureWatcher<importacao::Resultado>::finished, this, [this] {
    if (m_rodando && m_regra) terminaProcesso(m_watcher.result());
  });
  setEscTarget(DBGrid1, Inicio);
}

// The worker holds this window's pointer, its rule and its flags, so it must have ended before the
// members are destroyed.
ImportaPlanilhaForm::~ImportaPlanilhaForm() {
  m_cancelado = true;
  m_watcher.waitForFinished();
}

void ImportaPlanilhaForm::FormActivate() {
  if (m_importacao.montaAoAtivar) MontaParametros();
  (m_primeiro ? m_primeiro : static_cast<QWidget*>(Inicio))->setFocus();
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
  // The run reads its columns through this copy and the grid through the panel's; both change
  // together, or "PROCESSA" would use another map than the one shown.
  m_importacao.mapa = mapa;
  m_painel->trocaMapa(mapa);
  MontaParametros();
}

void ImportaPlanilhaForm::limpaMapa(bool remonta) { m_painel->limpaMapa(remonta); }

void ImportaPlanilhaForm::MontaParametros() { m_painel->montaParametros(); }

bool ImportaPlanilhaForm::CarregaPlanilha(const QString& arquivo) {
  return !arquivo.isEmpty() && m_painel->carregaPlanilha(arquivo);
}

// m_colunas is filled by "PROCESSA", so the answer follows the map as that click read it. A field
// without a column leaves RColuna as it was.
void ImportaPlanilhaForm::LeCelulaExcel(int campo, int linha) {
  RDes = QStringLiteral(".");
  const auto coluna = app::planilha::coluna(m_colunas, campo);
  if (!coluna) return;
  // Sheet columns count from 1 and grid columns from 0: sheet column 3 gives RColuna 2.
  RColuna = *coluna - 1;
  RDes = planilha().campo(linha, coluna);
}

void ImportaPlanilhaForm::SpeedButton2Click() {
  // Only a cancelled reading stops here; after any other failed load the panel is still shown and
  // AbrExe still set.
  if (!m_painel->carregaPlanilha() && m_painel->leituraCancelada()) return;
  AbrExe = 1;
  m_painel->mostraFolha();
}

void ImportaPlanilhaForm::SpeedButton1Click() { m_painel->fechaFolha(); }

void ImportaPlanilhaForm::SpeedButtonCancelaClick() {
  const auto primeira = app::planilha::linhaInicial(Inicio->text());
  if (!primeira) {
    Mensagem(app::planilha::mensagemLinhaInicial(m_importacao.item));
    Inicio->setFocus();
    return;
  }
  // a run without a shown sheet works on the file it asks for: none chosen,
  // or one that cannot be read, runs nothing (the sheet an earlier run
  // loaded is never imported again unseen)
  if (AbrExe == 0 && !m_painel->carregaPlanilha()) {
    // Only the case of no file chosen is told here; a chosen file that did not load just returns
    // the focus.
    if (!m_painel->arquivoEscolhido()) Mensagem(app::planilha::kNenhumaPlanilha);
    Inicio->setFocus();
    return;
  }
  try {
    db::Connection& c = app::planilha::conexao(data::DMTab(), m_importacao.mapa);
    m_colunas = app::planilha::colunas(c, m_importacao.mapa);
    const QHash<int, int> mais = completaMapa(m_colunas);
    for (auto it = mais.constBegin(); it != mais.constEnd(); ++it) {
      app::planilha::gravaColuna(c, m_importacao.mapa, it.key(), it.value());
      // insert replaces an existing entry, so a column given by completaMapa wins over the one the
      // user mapped for the same field.
      m_colunas.insert(it.key(), it.value());
    }
    if (!mais.isEmpty()) MontaParametros();
  } catch (const db::Error& e) {
    Mensagem(e.text());
    return;
  }
  if (const auto erro = importacao::confereInicio(planilha(), m_colunas, *primeira, m_importacao.item)) {
    Mensagem(*erro);
    Inicio->setFocus();
    return;
  }

  processaNaLinha(*primeira);
}

// primeira counts from 1 as the user typed it, while leLinha counts from 0: first row 2 is read as
// index 1.
void ImportaPlanilhaForm::processaNaLinha(int primeira) {
  const int n = int(m_importacao.campos.size());
  if (!antesDoProcesso(importacao::leLinha(planilha(), m_colunas, n, primeira - 1))) {
    Inicio->setFocus();
    return;
  }
  m_regra = criaRegra();
  if (m_regra) {
    // the rows are walked on a worker with connections of its own; the
    // sheet is shared read-only, the rule belongs to the run until it ends
    m_rodando = true;
    // A cancel from an earlier run leaves the flag set; it must be cleared before the worker
    // starts, or the new run would begin already cancelled.
    m_cancelado = false;
    m_andamento.feitas = 0;
    m_andamento.total = 0;
    SpeedButtonCancela->setEnabled(false);
    SpeedButton2->setEnabled(false);
    Cancela->setEnabled(true);
    m_relogio->start();
    data::DataModule* dm = &data::DMTab();
    // Sheet and map are captured by value, but the rule goes as a bare pointer: m_regra must not
    // be reset until the future has finished.
    const excel::Folha folha = planilha();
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
  // Called before the message on both ways out, so the buttons are back and m_rodando is off by
  // the time the user reads it.
  auto termina = [this] {
    SpeedButtonCancela->setText(QStringLiteral("PROCESSA"));
    SpeedButtonCancela->setEnabled(true);
    SpeedButton2->setEnabled(true);
    m_rodando = false;
  };
  for (int linha = primeira - 1; linha < planilha().linhas(); ++linha) {
    const importacao::LinhaPlanilha l = importacao::leLinha(planilha(), m_colunas, n, linha);
    // the row's key in the caption, repainted a few times a second
    if (pintura.elapsed() >= 100) {
      pintura.restart();
      SpeedButtonCancela->setText(chaveDaLinha(l));
      // Lets the caption repaint but holds back clicks and keys, so the user cannot start
      // something else in the middle of the walk.
      QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    try {
      regraDaLinha(l);
    } catch (const db::Error& e) {
      termina();
      // linha is an index from 0; adding 1 names the row as the sheet does, so index 4 is told as
      // row 5.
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
  // Stored before the hooks run, so ultimoResultado() already answers for this run inside
  // depoisDoProcesso.
  m_resultado = std::move(r);
  SpeedButtonCancela->setText(QStringLiteral("PROCESSA"));
  SpeedButtonCancela->setEnabled(true);
  SpeedButton2->setEnabled(true);
  Cancela->setEnabled(false);
  // Refused rows get their workbook only when gravou() holds; failing to write or open it is told
  // but does not stop the ending below.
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
  // the window's own step may still read its rule (what it imported)
  m_regra.reset();
  const QString texto = mensagemFinal(m_resultado);
  if (!texto.isEmpty()) Mensagem(texto);
}

QString ImportaPlanilhaForm::mensagemFinal(const importacao::Resultado& r) const { return importacao::mensagemFinal(r); }

void ImportaPlanilhaForm::CancelaClick() {
  // Only raises the flag; the buttons come back when the worker has ended and terminaProcesso
  // runs.
  if (m_rodando) m_cancelado = true;
}

void ImportaPlanilhaForm::esperaProcesso() {
  if (!m_rodando || !m_regra) return;
  m_watcher.waitForFinished();
  // Finishes the run directly instead of waiting for the event loop, which is blocked meanwhile.
  terminaProcesso(m_watcher.result());
}

void ImportaPlanilhaForm::closeEvent(QCloseEvent* e) {
  // the run uses the window's rule and sheet until it ends: a close cancels
  // it (nothing is kept) and waits
  if (m_rodando && m_regra) {
    m_cancelado = true;
    m_watcher.waitForFinished();
    // The result is dropped without hook or message; with the flag off, a finished signal arriving
    // later does nothing.
    m_rodando = false;
    m_relogio->stop();
    m_regra.reset();
  }
  Form::closeEvent(e);
}

}  // namespace tools
