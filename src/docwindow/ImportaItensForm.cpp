/*
 * Puts items into an open document from an Excel sheet, through a dialog, or from an NF-e XML
 * file, in a single call, and also writes an order out to a sheet. The dialog shows the column
 * map, loads a sheet and hands sheet, map and first row to importaExcel, then reports the counts
 * and the refusals. The sheet, the refusals and the m_abriu flag belong to ImportacaoExcel rather
 * than to the dialog, so they outlive one TelaExcel. Database work and sheet reading run inside
 * semFalha, which turns the failures it knows into a message and false.
 */
#include "docwindow/ImportaItensForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <new>

#include "app/MapaPlanilha.h"
#include "data/DataModule.h"
#include "docwindow/ExportaPedidoExcel.h"
#include "docwindow/ImportaItensNfe.h"
#include "platform/excel/LeituraAoFundo.h"
#include "platform/excel/ModeloFolha.h"
#include "platform/paths/Paths.h"
#include "platform/ui/BusyBar.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Make.h"
#include "platform/ui/Style.h"

namespace docwindow {

using namespace importacao;

namespace {

const QString kSucesso = QStringLiteral("IMPORTAÇÃO EFETUADA COM SUCESSO");
const QString kFiltroPlanilhas = QStringLiteral("Planilhas do Excel (*.xls *.xlsx);;Todos os arquivos (*)");

// A failure of the databases or of the document, as the user reads it.
template <typename F>
bool semFalha(F&& f) {
  // An exception of any type not caught here passes on to the caller. After a false, variables
  // assigned inside f may still hold their earlier values, so callers test the result before using
  // them.
  try {
    f();
    return true;
  } catch (const documents::Error& e) {
    ui::Dialogs::mensagem(e.text());
  } catch (const db::Error& e) {
    ui::Dialogs::mensagem(QStringLiteral("Erro no banco de dados - nada foi importado: ") + e.text());
  } catch (const excel::Erro& e) {
    ui::Dialogs::mensagem(e.texto());
  } catch (const nfe::Erro& e) {
    ui::Dialogs::mensagem(e.texto());
  } catch (const std::bad_alloc&) {
    ui::Dialogs::mensagem(QStringLiteral("Falta memória para esta operação - nada foi importado."));
  }
  return false;
}

}  // namespace

// The count comes from the dialog itself, not from how it was closed: a run that stopped midway
// has already written rows, and CANCELA after it must still report them.
int ImportacaoExcel::abre(QWidget* janela, const DocumentoAberto& doc) {
  TelaExcel tela(*this, doc, janela);
  ui::Dialogs::exec(tela);
  return tela.alterados();
}

TelaExcel::TelaExcel(ImportacaoExcel& estado, const DocumentoAberto& doc, QWidget* parent)
    : QDialog(parent), m_estado(estado), m_doc(doc) {
  setObjectName(QStringLiteral("TelaExcel"));
  setWindowTitle(QStringLiteral("Parâmetro do excel"));
  auto* layout = new QHBoxLayout(this);

  auto* painel = new QVBoxLayout;
  auto* titulo = ui::label(this, "Titulo", QStringLiteral("Parâmetro do excel"));
  titulo->setAlignment(Qt::AlignCenter);
  painel->addWidget(titulo);
  m_mapa = new app::planilha::ModeloMapa(mapaExcel(), QStringLiteral("Campos do pedido"), false, this);
  DBGrid3 = ui::tableView(this, "DBGrid3", m_mapa);
  DBGrid3->setSelectionBehavior(QAbstractItemView::SelectItems);
  DBGrid3->setEditTriggers(QAbstractItemView::AllEditTriggers);
  DBGrid3->horizontalHeader()->setStretchLastSection(true);
  painel->addWidget(DBGrid3, 1);

  auto* linha = new QHBoxLayout;
  linha->addWidget(ui::label(this, "Label2", QStringLiteral("Digite a partir de qual linha")));
  Inicio = ui::digitsEdit(this, "Inicio", 6);
  Inicio->setAlignment(Qt::AlignCenter);
  ui::setWidthInChars(Inicio, 7);
  linha->addWidget(Inicio);
  linha->addStretch();
  painel->addLayout(linha);
  EmDup = ui::checkBox(this, "EmDup", QStringLiteral("Quero que adcione os em duplicidades"));
  painel->addWidget(EmDup);
  // Hidden for kinds that do not sum duplicates. The run tests the same flag again beside the box,
  // so a hidden box cannot switch summing on.
  EmDup->setVisible(m_doc.descritor->preco.somaDuplicidades);

  auto* botoes = new QHBoxLayout;
  SpeedButtonCancela = ui::pushButton(this, "SpeedButtonCancela", QStringLiteral("PROCESSA"));
  SpeedButton39 = ui::pushButton(this, "SpeedButton39", QStringLiteral("MOSTRA PLANILHA"));
  SpeedButton44 = ui::pushButton(this, "SpeedButton44", QStringLiteral("CANCELA"));
  for (QPushButton* b : {SpeedButtonCancela, SpeedButton39, SpeedButton44}) {
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter typed in the row
    // field would then press one of them, perhaps starting the import.
    b->setAutoDefault(false);
    botoes->addWidget(b);
  }
  painel->addLayout(botoes);
  ActivityIndicator1 = new ui::BusyBar(this);
  ActivityIndicator1->setObjectName(QStringLiteral("ActivityIndicator1"));
  ActivityIndicator1->setFixedHeight(12);
  painel->addWidget(ActivityIndicator1);
  layout->addLayout(painel);

  // the sheet, at the right of the panel
  MostraPlanilha = new QWidget(this);
  MostraPlanilha->setObjectName(QStringLiteral("MostraPlanilha"));
  auto* lp = new QVBoxLayout(MostraPlanilha);
  lp->setContentsMargins(0, 0, 0, 0);
  m_folha = new excel::ModeloFolha(this);
  // The sheet comes from m_estado, so one read before this dialog was built is already in the grid
  // when the panel is shown.
  m_folha->mostra(m_estado.m_folha);
  StringGrid1 = ui::tableView(MostraPlanilha, "StringGrid1", m_folha);
  StringGrid1->setSelectionBehavior(QAbstractItemView::SelectItems);
  lp->addWidget(StringGrid1, 1);
  SpeedButton40 = ui::pushButton(MostraPlanilha, "SpeedButton40", QStringLiteral("FECHA"));
  SpeedButton40->setAutoDefault(false);
  lp->addWidget(SpeedButton40, 0, Qt::AlignRight);
  MostraPlanilha->hide();
  layout->addWidget(MostraPlanilha, 2);

  connect(SpeedButtonCancela, &QPushButton::clicked, this, &TelaExcel::SpeedButtonCancelaClick);
  connect(SpeedButton39, &QPushButton::clicked, this, &TelaExcel::SpeedButton39Click);
  connect(SpeedButton40, &QPushButton::clicked, this, &TelaExcel::SpeedButton40Click);
  connect(SpeedButton44, &QPushButton::clicked, this, &TelaExcel::SpeedButton44Click);
  connect(EmDup, &QCheckBox::clicked, this, [this] { Inicio->setFocus(); });

  // the map: its seven rows where missing, then shown
  semFalha([&] {
    // The missing rows of the map must exist before carrega reads them. A failure here is told to
    // the user and the dialog still opens.
    db::Connection& c = app::planilha::conexao(data::DMTab(), mapaExcel());
    app::planilha::montaParametros(c, mapaExcel(), camposExcel(*m_doc.descritor));
    m_mapa->carrega(c);
  });
  ui::FormataTela(this);
  ui::applyCharWidths(this);
  DBGrid3->setColumnWidth(0, 220);
  Inicio->setFocus();
}

// Returns true when a file was read, even if its first sheet is empty, which only brings a
// message. The optional escolhida tells the two false cases apart: false when the file dialog was
// cancelled, true when a chosen file could not be read and semFalha has already said why.
bool TelaExcel::carregaPlanilha(bool* escolhida) {
  const QString arquivo = ui::Dialogs::openFileName(QStringLiteral("Planilha com os itens"), QString(), kFiltroPlanilhas);
  if (escolhida) *escolhida = !arquivo.isEmpty();
  if (arquivo.isEmpty()) return false;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // The assignment happens only after the read succeeds, so a file that fails leaves the previous
  // sheet in m_estado, and the grid below shows that one again.
  const bool ok = semFalha([&] { m_estado.m_folha = excel::leFolhaAoFundo(this, arquivo); });
  QApplication::restoreOverrideCursor();
  m_folha->mostra(m_estado.m_folha);
  if (ok && m_estado.m_folha.vazia())
    ui::Dialogs::mensagem(QStringLiteral("A primeira folha da planilha está vazia."));
  return ok;
}

void TelaExcel::SpeedButton39Click() {
  carregaPlanilha();
  // Set whether or not a file was read. From here on PROCESSA asks for no file and works on the
  // sheet held in m_estado.
  m_estado.m_abriu = true;
  MostraPlanilha->show();
  adjustSize();
}

void TelaExcel::SpeedButton40Click() {
  // Only the panel goes; the sheet and m_abriu stay, so PROCESSA still uses what was shown.
  MostraPlanilha->hide();
  Inicio->setFocus();
}

void TelaExcel::SpeedButton44Click() { reject(); }

// The checks run first and each returns before anything is written; the buttons are disabled only
// once importaExcel is about to start.
void TelaExcel::SpeedButtonCancelaClick() {
  data::DataModule& dm = data::DMTab();
  bool comItens = false;
  if (!semFalha([&] { comItens = temItens(dm, m_doc); })) return;
  // Asked only where duplicates could be summed and the box is unchecked, since a product already
  // in the document would then be refused.
  if (comItens && m_doc.descritor->preco.somaDuplicidades && !EmDup->isChecked() &&
      ui::Dialogs::question(QStringLiteral("Há itens no pedido - Vc. Não clicou na opção da duplicidade - ABORTA? "),
                            ui::Buttons::YesNoCancel) == ui::Answer::Yes) {
    Inicio->setFocus();
    return;
  }
  const auto primeira = app::planilha::linhaInicial(Inicio->text());
  if (!primeira) {
    ui::Dialogs::mensagem(app::planilha::mensagemLinhaInicial());
    Inicio->setFocus();
    return;
  }
  // a run without a shown sheet works on the file it asks for: none chosen,
  // or one that cannot be read, imports nothing (the sheet an earlier run
  // read is never imported again unseen)
  if (!m_estado.m_abriu) {
    bool escolhida = false;
    if (!carregaPlanilha(&escolhida)) {
      if (!escolhida) ui::Dialogs::mensagem(app::planilha::kNenhumaPlanilha);
      Inicio->setFocus();
      return;
    }
  }
  QHash<int, int> mapa;
  // The columns are read from the local database, not from the grid's model, so what counts is the
  // map as stored there.
  if (!semFalha([&] { mapa = app::planilha::colunas(app::planilha::conexao(dm, mapaExcel()), mapaExcel()); })) return;
  if (const auto erro = confereInicio(m_estado.m_folha, mapa, *primeira)) {
    ui::Dialogs::mensagem(*erro);
    Inicio->setFocus();
    return;
  }

  for (QWidget* w : {static_cast<QWidget*>(SpeedButtonCancela), static_cast<QWidget*>(SpeedButton39),
                     static_cast<QWidget*>(SpeedButton44)})
    w->setEnabled(false);
  ActivityIndicator1->start();
  QElapsedTimer pintura;
  pintura.start();
  // the caption shows the code being read, repainted a few times a second
  auto progresso = [&](int, const QString& codigo) {
    // With rows read at 40, 90 and 130 ms, only the third changes the caption; the timer then
    // restarts from it. This keeps repainting from slowing a long sheet.
    if (pintura.elapsed() < 100) return;
    pintura.restart();
    SpeedButtonCancela->setText(codigo);
    // The import holds this thread, so the window repaints only when events are processed here.
    // Leaving out user input keeps a click or key from entering another handler while rows are
    // being read.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  };
  ResultadoExcel res;
  const bool ok = semFalha([&] {
    res = importaExcel(dm, m_doc, m_estado.m_folha, mapa, *primeira,
                       m_doc.descritor->preco.somaDuplicidades && EmDup->isChecked(), progresso);
  });
  ActivityIndicator1->stop();
  // Undoes the product code left by progresso. This and the enabling below come before the test of
  // ok, so a failed run leaves the panel usable.
  SpeedButtonCancela->setText(QStringLiteral("PROCESSA"));
  for (QWidget* w : {static_cast<QWidget*>(SpeedButtonCancela), static_cast<QWidget*>(SpeedButton39),
                     static_cast<QWidget*>(SpeedButton44)})
    w->setEnabled(true);
  if (!ok) return;

  const int feitos = res.importados + res.somados;
  // If a first run writes 5 new items and sums 2 before stopping, and the next writes 3,
  // m_alterados ends at 10, which is what abre returns.
  m_alterados += feitos;  // a run stopped and run again adds to the first
  // Added to the sheet kept in m_estado, so refusals of later runs go below the earlier ones.
  for (const Recusa& r : res.recusas) m_estado.m_recusas.registra(r);
  if (res.comDataLimite()) ui::Dialogs::mensagem(QStringLiteral("Abra o excel - Repare que há produtos com data de desativação!!!"));
  // Starting at row 2 with a bad quantity in row 9, rows 2 to 8 have been handled; if one of them
  // was refused, the message tells of 6 imported. Typing 9 as the first row carries on without
  // repeating them.
  if (res.paradaNaLinha != 0) {
    // the rows before it are in; the panel stays to run again from there
    ui::Dialogs::mensagem(QStringLiteral("A IMPORTAÇÃO PAROU NA LINHA %1 - A QUANTIDADE NÃO É UM NÚMERO INTEIRO\n%2\n"
                                         "%3 LINHA(S) ANTES DELA IMPORTADA(S)")
                              .arg(res.paradaNaLinha)
                              .arg(res.motivoParada)
                              .arg(feitos));
    if (!res.recusas.isEmpty())
      excel::mostraNaJanela(m_estado.m_recusas.planilha(),
                     QStringLiteral("Recusas_%1_%2").arg(m_doc.kind->title).arg(m_doc.pedido));
    Inicio->setFocus();
    return;
  }
  // a sheet run again that adds nothing is not told as a success
  QString texto = feitos == 0 && res.recusadas() > 0 ? QStringLiteral("NENHUMA LINHA FOI IMPORTADA") : kSucesso;
  // Counts only rows left out. Of 10 rows with 2 refused and 1 imported with a limit date ahead,
  // recusas holds 3 and this says 2, while feitos is 8.
  if (res.recusadas() > 0)
    texto += QStringLiteral("\n%1 LINHA(S) RECUSADA(S) - VEJA A PLANILHA DAS RECUSAS").arg(res.recusadas());
  if (!res.calculo.refusalSummary().isEmpty()) texto += QLatin1Char('\n') + res.calculo.refusalSummary();
  ui::Dialogs::mensagem(texto);
  // Tests recusas rather than recusadas(), so rows imported but listed for their limit date also
  // open the sheet.
  if (!res.recusas.isEmpty())
    excel::mostraNaJanela(m_estado.m_recusas.planilha(),
                   QStringLiteral("Recusas_%1_%2").arg(m_doc.kind->title).arg(m_doc.pedido));
  accept();
}

// Returns true only when the note was read and its import raised no failure; a false has already
// been explained to the user.
bool importaNotaXml(QWidget* janela, const DocumentoAberto& doc) {
  const QString arquivo = ui::Dialogs::openFileName(QStringLiteral("Nota fiscal eletrônica (XML)"), QString(),
                                                    QStringLiteral("NF-e (*.xml *.XML);;Todos os arquivos (*)"));
  if (arquivo.isEmpty()) {
    ui::Dialogs::mensagem(QStringLiteral("NOTA NÃO SELECIONADA"));
    return false;
  }
  nfe::Nota nota;
  // Caught here rather than by semFalha so that the message opens by saying no note was selected.
  // The document is not touched until the whole file has been read.
  try {
    nota = nfe::leArquivo(arquivo);
  } catch (const nfe::Erro& e) {
    ui::Dialogs::mensagem(QStringLiteral("NOTA NÃO SELECIONADA\n") + e.texto());
    return false;
  }
  if (!semFalha([&] { importaNota(data::DMTab(), doc, nota); })) return false;
  ui::Dialogs::mensagem(kSucesso);
  return true;
}

void exportaPedidoExcel(const Descritor& d, int pedido) {
  const documents::DocumentKind& kind = *d.kind;
  // a file an earlier export left under this number goes first
  QFile::remove(paths::toLocal(QStringLiteral("C:\\RepPelm\\Email\\P_") + QString::number(pedido)));
  QStringList avisos;
  excel::NovaPlanilha p;
  if (!semFalha([&] { p = exportacao::planilhaDoPedido(data::DMTab(), kind, pedido, d.correio.planilha, &avisos); })) return;
  // Warnings gathered while the sheet was built are shown before it opens, and do not stop it.
  for (const QString& a : avisos) ui::Dialogs::messageBox(a);
  const auto m = excel::mostraNaJanela(p, QStringLiteral("%1_%2").arg(kind.title).arg(pedido));
  // The result may be empty, so it is tested before aberta is read.
  if (m && m->aberta) ui::Dialogs::mensagem(excel::avisoAberta(*m));
}

}  // namespace docwindow
