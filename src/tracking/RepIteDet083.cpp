/*
 * Reads the whole cycle of one order into m_ciclo and shows it on four grids, a status button and
 * labels. The grids hold no data of their own: each looks through a pointer into m_ciclo, so a new
 * reading followed by mostraCiclo is what refreshes them. A correction, typed into a cell or
 * started from a button, goes to the database through the ciclo functions, and a change made there
 * is followed by a new reading rather than patched in memory. Pedido must be set before the window
 * is activated, as the activation reads by it. The window object is kept between orders: reinicia
 * empties it and the next show activates it again.
 */
#include "tracking/RepIteDet083.h"

#include <QStyle>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QTableView>
#include <utility>

#include "app/FormBuilder.h"
#include "app/WindowRegistry.h"
#include "data/Session.h"
#include "data/DataModule.h"
#include "platform/core/Format.h"
#include "platform/core/Money.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Make.h"
#include "printing/Impressao.h"
#include "reports/Tabela.h"
#include "tracking/Pesquisa.h"

namespace ciclo = tracking::ciclo;

namespace {
// Besides formatting amounts, this pattern marks the money columns: mostra compares a column's
// format with it to decide which ones must be wide enough for the largest amount.
const QString kDinheiro = QStringLiteral("##,###,##0.00");
}  // namespace

// The order of the steps matters: the grids must exist before their signals are connected, and the
// palettes are saved before any status has coloured the button and its label.
TRepForDet083::TRepForDet083(QWidget* parent) : app::Form(83, QStringLiteral("Ciclo do pedido - 083"), parent) {
  const QVector<Coluna> capa = {{"VALORPEDIDO", QStringLiteral("Valor pedido"), kDinheiro},
                                {"VALORENTREGUE", QStringLiteral("Valor entregue"), kDinheiro},
                                {"VALORCOMISSAO", QStringLiteral("Valor comissão"), kDinheiro},
                                {"SALDOPEDIDO", QStringLiteral("Saldo pedido"), kDinheiro},
                                {"PERCOMREP", QStringLiteral("Perc. com. rep."), QString()},
                                {"PERCOMVEN", QStringLiteral("Per. com. ven."), QString()},
                                {"CONDICAOPAGAMENTO", QStringLiteral("Cond. pgto."), QString()},
                                {"QTDTOTAL", QStringLiteral("Qtd. tot."), QString()}};
  const QVector<Coluna> titulos = {{"TITULO", QStringLiteral("Título"), QString()},
                                   {"DATAVENCIMENTO", QStringLiteral("Dt. vcto."), QString()},
                                   {"VALOR", QStringLiteral("Valor"), kDinheiro},
                                   {"NF", QStringLiteral("N.f."), QString()},
                                   {"DATAPAGAMENTO", QStringLiteral("Data pgto."), QString()},
                                   {"DOCUMENTO", QStringLiteral("Documento"), QString()},
                                   {"SITUACAO", QStringLiteral("0 = aberto"), QString()}};
  // NF is half of the key that editado finds the row by, so it is closed to typing, as PEDIDO is.
  // QTDFAT has to stay at index 5, because mostraCiclo changes the format of that position
  // according to the order.
  const QVector<Coluna> notas = {{"NF", QStringLiteral("N.f."), QString(), false},
                                 {"PEDIDO", QStringLiteral("Pedido"), QString(), false},
                                 {"DATAPEDIDO", QStringLiteral("Dt. pedido"), QString()},
                                 {"DATAFATURAMENTO", QStringLiteral("Dt. faturamento"), QString()},
                                 {"VALOR", QStringLiteral("Valor"), kDinheiro},
                                 {"QTDFAT", QStringLiteral("Qtd. fatur."), QStringLiteral("##,##0.00")},
                                 {"CODTRA", QStringLiteral("Cod. transp."), QString()}};
  // SEQ is part of this grid's key but has no column here. Key values are taken from the list and
  // not from the cells, so it is enough that the list carries them.
  const QVector<Coluna> comissoes = {{"PEDIDO", QStringLiteral("Pedido"), QString(), false},
                                     {"NF", QStringLiteral("Titulo"), QString()},
                                     {"DATAMOVIMENTO", QStringLiteral("Data movim."), QString()},
                                     {"COMISSAOVENDEDOR", QStringLiteral("Comis. vend."), kDinheiro},
                                     {"CODIGOVENDEDOR", QStringLiteral("Cod. vend."), QString()}};
  auto chave = [](const char* a, const char* b = nullptr) {
    QStringList k{QString::fromLatin1(a)};
    if (b) k << QString::fromLatin1(b);
    return k;
  };

  app::FormBuilder b(this, body());
  PedNom = ui::label(nullptr, "PedNom", QStringLiteral("Ped.: "));
  NomRep = ui::label(nullptr, "NomRep", QString());
  NomCli = ui::label(nullptr, "NomCli", QString());
  NomVen = ui::label(nullptr, "NomVen", QString());
  NomTra = ui::label(nullptr, "NomTra", QString());
  Label5 = ui::label(nullptr, "Label5", QStringLiteral("Sit. ped.(clique para mudar)"));
  BitBtnStatus = ui::pushButton(nullptr, "BitBtnStatus", QStringLiteral("ABERTO"));
  b.sideBySide({PedNom, NomRep, Label5, BitBtnStatus}, {0, 1, 0, 0});
  b.wide(NomCli);
  b.sideBySide({NomVen, NomTra}, {1, 1});

  // The list is passed by reference and its address is kept. That holds across readings because
  // m_ciclo is assigned as a whole and its members stay where they are.
  DBGrid1 = grade(m_capa, "DBGrid1", QStringLiteral("CAPPED"), m_ciclo.capa, capa, chave("PEDIDO"));
  DBGrid1->setMaximumHeight(70);
  b.wide(DBGrid1);
  b.note("LabelDebCli", QStringLiteral("Débito do cliente - (ordem: Nf/Data vcto./Título)"));
  DBGridDebCli = grade(m_titulos, "DBGridDebCli", QStringLiteral("DEBCLI"), m_ciclo.titulos, titulos,
                       chave("REPRESENTADA", "SEQ"));
  b.stretch(DBGridDebCli);

  // the invoices with their quantities beside the commission movements
  QWidget* esquerda = app::FormBuilder::area(nullptr, "PainelNotas");
  app::FormBuilder e(this, esquerda);
  e.note("LabelNotas", QStringLiteral("Notas lançadas "));
  DBGrid3 = grade(m_notas, "DBGrid3", QStringLiteral("NFPED"), m_ciclo.notas, notas, chave("REP", "NF"));
  e.stretch(DBGrid3);
  TotQtd = ui::label(nullptr, "TotQtd", QString());
  SaldoQtd = ui::label(nullptr, "SaldoQtd", QString());
  e.sideBySide({TotQtd, SaldoQtd}, {1, 1});
  e.finish();
  QWidget* direita = app::FormBuilder::area(nullptr, "PainelComissoes");
  app::FormBuilder d(this, direita);
  d.note("LabelComissoes", QStringLiteral("Comissão do vendedor"));
  DBGrid2 = grade(m_comissoes, "DBGrid2", QStringLiteral("COMVEN"), m_ciclo.comissoes, comissoes,
                  chave("PEDIDO", "SEQ"));
  d.stretch(DBGrid2);
  d.finish();
  b.stretchSideBySide({esquerda, direita}, {3, 2});

  QHBoxLayout* botoes = b.buttonRow();
  AbreTitulo = b.button(botoes, "AbreTitulo", QStringLiteral("Abre mais um titulo"));
  Ordena = b.button(botoes, "Ordena", QStringLiteral("Ordena"));
  DelDebito = b.button(botoes, "DelDebito", QStringLiteral("Del. debito cliente"));
  Estorna = b.button(botoes, "BitBtn2", QStringLiteral("E S T O R N A   N O T  A"));
  DelComissao = b.button(botoes, "DelComissao", QStringLiteral("Deleta comissão"));
  VisualizaNota = b.button(botoes, "BitBtn4", QStringLiteral("Visualiza nota fiscal do xml"));
  b.finish();
  // In a dialog, Enter presses an auto-default button, so an Enter meant for a grid could start a
  // deletion or a reversal. The loop comes after the buttons are placed, since findChildren sees
  // just those already under this window.
  for (QPushButton* p : findChildren<QPushButton*>()) p->setAutoDefault(false);

  connect(BitBtnStatus, &QPushButton::clicked, this, &TRepForDet083::AlternaStatus);
  connect(AbreTitulo, &QPushButton::clicked, this, &TRepForDet083::IncluiTitulo);
  // Ordena does no sorting here: it reads the cycle again, and the rows come in the order the
  // reading gives them.
  connect(Ordena, &QPushButton::clicked, this, &TRepForDet083::AtualizaCiclo);
  connect(DelDebito, &QPushButton::clicked, this, &TRepForDet083::ApagaTitulo);
  connect(DelComissao, &QPushButton::clicked, this, &TRepForDet083::ApagaComissao);
  connect(Estorna, &QPushButton::clicked, this, &TRepForDet083::EstornaNota);
  connect(VisualizaNota, &QPushButton::clicked, this, &TRepForDet083::VisualizaNotaXml);
  // The selection model belongs to the view and was made when grade gave the view its model.
  // Setting another model on DBGrid3 later would bring a new selection model and leave this
  // connection behind.
  connect(DBGrid3->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          &TRepForDet083::mostraTransportadora);
  finishCreation();
  // mostraStatus overwrites text colours in both palettes, so reinicia needs these copies to bring
  // back the look the window was built with.
  m_paletaStatus = BitBtnStatus->palette();
  m_paletaRotulo = Label5->palette();
}

// Fills g and builds its model and view. The lambdas keep a reference to g, so g must be a member
// of the window and not a local or a copy. No cell can be read properly until mostra has filled
// g.posicoes.
QTableView* TRepForDet083::grade(Grade& g, const char* nome, const QString& tabela, const tracking::Lista& lista,
                                 const QVector<Coluna>& colunas, const QStringList& chave) {
  g.tabela = tabela;
  g.colunas = colunas;
  g.lista = &lista;
  g.chave = chave;
  g.modelo = new reports::ModeloGrade(
      this, [&g] { return g.lista->size(); },
      [&g](int linha, int coluna) {
        const Coluna& c = g.colunas.at(coluna);
        // Before the first mostra posicoes is empty, and value() then gives -1 where at() would
        // run past the end.
        const QVariant v = g.lista->valor(linha, g.posicoes.value(coluna, -1));
        if (v.isNull()) return QString();
        // The same day/month/year pattern is used by editado to parse a typed date, so a date left
        // as it was drawn is read back unchanged. Change both together.
        if (v.typeId() == QMetaType::QDate) return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
        if (!c.formato.isEmpty()) return core::formatFloat(c.formato, v.toDouble());
        return data::textOf(v);
      });
  QStringList titulos;
  QVector<bool> editaveis;
  for (const Coluna& c : colunas) {
    titulos << c.titulo;
    editaveis << c.editavel;
  }
  g.modelo->setTitulos(titulos);
  g.modelo->setEditaveis(editaveis, [this, &g](int linha, int coluna, const QString& texto) {
    editado(g, linha, coluna, texto);
  });
  g.vista = ui::tableView(nullptr, nome, g.modelo);
  g.vista->setSelectionBehavior(QAbstractItemView::SelectItems);
  return g.vista;
}

// Finds each column's position by its field name again, as a new reading brings a new list, and
// does so before the model reloads and starts asking for cells.
void TRepForDet083::mostra(Grade& g) {
  g.posicoes.clear();
  for (const Coluna& c : g.colunas) g.posicoes << g.lista->coluna(QString::fromLatin1(c.campo));
  g.modelo->recarrega();
  // a figure whole, one at the limit too
  const int preciso = g.vista->fontMetrics().horizontalAdvance(core::formatFloat(kDinheiro, core::kValorMaximo)) +
                      2 * g.vista->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g.vista) + 8;
  // Columns are widened and not narrowed: with 95 pixels needed, one of 80 grows to 95, while one
  // the user dragged to 120 stays at 120.
  for (int c = 0; c < g.colunas.size(); ++c)
    if (g.colunas.at(c).formato == kDinheiro && g.vista->columnWidth(c) < preciso) g.vista->setColumnWidth(c, preciso);
}

int TRepForDet083::inteiroDe(const tracking::Lista& l, int linha, const char* coluna) {
  return data::intOf(l.valor(linha, l.coluna(QString::fromLatin1(coluna))));
}

void TRepForDet083::FormActivate() {
  try {
    // A database error from this call is swallowed, so that the cycle is still read; if the
    // database is really failing, AtualizaCiclo tells the user.
    tracking::garanteIndices(data::DMTab());
  } catch (const db::Error&) {
  }
  AtualizaCiclo();
  DBGridDebCli->setFocus(Qt::OtherFocusReason);
}

void TRepForDet083::AtualizaCiclo() {
  try {
    // When the reading throws, the assignment does not happen: m_ciclo keeps the previous cycle,
    // and the return below leaves the labels and grids showing it.
    m_ciclo = ciclo::le(data::DMTab(), Pedido);
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
    return;
  }
  mostraCiclo();
}

// Draws m_ciclo without touching the database, which lets reinicia use it to draw an empty cycle
// too.
void TRepForDet083::mostraCiclo() {
  PedNom->setText(QStringLiteral("Ped.: %1").arg(Pedido));
  NomRep->setText(m_ciclo.nomeRepresentada);
  NomCli->setText(m_ciclo.nomeCliente);
  NomVen->setText(m_ciclo.nomeVendedor);
  // This is the carrier of the order as a whole. Moving the cursor to the last invoice further
  // down can replace it through mostraTransportadora, so the label has to be set before that.
  NomTra->setText(m_ciclo.nomeTransportadora);
  // Column 5 is QTDFAT. Its format is chosen before the loop below reloads the grids, or the
  // quantities would be drawn with the pattern of the order shown before.
  m_notas.colunas[5].formato = m_ciclo.casaDecimal ? QStringLiteral("###,##0") : QStringLiteral("##,##0.00");
  for (Grade* g : {&m_capa, &m_titulos, &m_notas, &m_comissoes}) mostra(*g);
  // The cursor goes to the last title, row 2 of three for example. An empty list is skipped, as
  // its last row would be -1.
  if (!m_ciclo.titulos.isEmpty())
    DBGridDebCli->setCurrentIndex(m_titulos.modelo->index(m_ciclo.titulos.size() - 1, 0));
  if (!m_ciclo.notas.isEmpty()) DBGrid3->setCurrentIndex(m_notas.modelo->index(m_ciclo.notas.size() - 1, 0));
  TotQtd->setText(ciclo::textoQtdFaturada(m_ciclo));
  SaldoQtd->setText(ciclo::textoSaldoQtd(m_ciclo));
  mostraStatus();
}

// Empties the data first, draws the empty cycle, and then removes what that drawing itself leaves
// on the labels, the status colours and the grids.
void TRepForDet083::reinicia() {
  Pedido = 0;
  Key2 = 0;
  m_ciclo = {};
  mostraCiclo();
  for (QTableView* g : {DBGrid1, DBGridDebCli, DBGrid3, DBGrid2}) {
    g->setCurrentIndex({});
    g->clearSelection();
    g->scrollToTop();
  }
  // mostraCiclo has just written the number 0 after this caption, so the bare caption must be put
  // back after it and not before.
  PedNom->setText(QStringLiteral("Ped.: "));
  for (QLabel* l : {TotQtd, SaldoQtd}) l->clear();
  BitBtnStatus->setPalette(m_paletaStatus);
  Label5->setPalette(m_paletaRotulo);
  // Tells the next showEvent to activate the window itself.
  m_reaberta = true;
}

// The flag is taken down as it is read, so one reinicia leads to one activation here. A show
// without a reinicia before it ends after the base class has handled it.
void TRepForDet083::showEvent(QShowEvent* e) {
  // the first show activates the window once; a kept one is activated at
  // each opening
  const bool reaberta = std::exchange(m_reaberta, false);
  app::Form::showEvent(e);
  if (!reaberta) return;
  // The kept window still holds the Par it had at its previous opening, so it is taken again from
  // the current session before the order is read.
  Par = data::Session::current().Par;
  FormActivate();
}

void TRepForDet083::mostraStatus() {
  const bool fechado = m_ciclo.fechado();
  BitBtnStatus->setText(fechado ? QStringLiteral("FECHADO") : QStringLiteral("ABERTO"));
  QPalette botao = BitBtnStatus->palette();
  botao.setColor(QPalette::ButtonText, fechado ? QColor(Qt::red) : QColor(0, 0, 128));
  BitBtnStatus->setPalette(botao);
  QPalette rotulo = Label5->palette();
  // The label's own palette may still be red from a closed order, so the open state takes its
  // colour from the window instead of leaving the label as it is.
  rotulo.setColor(QPalette::WindowText, fechado ? QColor(Qt::red) : palette().color(QPalette::WindowText));
  Label5->setPalette(rotulo);
}

// Runs whenever the current invoice row changes, by the user or by mostraCiclo. When reinicia
// clears the current index the row is -1, and the check below stops it there.
void TRepForDet083::mostraTransportadora() {
  const int r = DBGrid3->currentIndex().row();
  if (r < 0 || r >= m_ciclo.notas.size()) return;
  // the carrier of the invoice under the cursor, read with the cycle
  const int codigo = inteiroDe(m_ciclo.notas, r, "CODTRA");
  // An invoice with carrier code 0 leaves the name already on the label.
  if (codigo != 0) NomTra->setText(m_ciclo.transportadoras.value(codigo));
}

// Turns the typed text into a value of the column's type and writes that single field. Every path
// past the row check ends in a new reading, so the cell shows what is stored and not what was
// typed.
void TRepForDet083::editado(Grade& g, int linha, int coluna, const QString& digitado) {
  const tracking::Lista& l = *g.lista;
  if (linha >= l.size()) return;
  data::Where chave;
  // The key is built from the row as it was last read, so the record is found by its stored values
  // even when the edited column is itself part of the key.
  for (const QString& k : std::as_const(g.chave)) chave.andEq(k, l.valor(linha, l.coluna(k)));
  const QString campo = QString::fromLatin1(g.colunas.at(coluna).campo);
  const QString texto = digitado.trimmed();
  const data::ColumnDef* col = data::tableDef(g.tabela).column(campo);
  // A field without a column definition, or one that is neither a date nor a number, is written as
  // the trimmed text.
  QVariant valor = texto;
  if (col) {
    if (col->type == data::ColumnType::Date) {
      const QDate d = QDate::fromString(texto, QStringLiteral("dd/MM/yyyy"));
      // An impossible date such as the 31st of February is refused. An empty text is let through,
      // and the invalid QDate it gives is passed on as the value.
      if (!d.isValid() && !texto.isEmpty()) {
        Mensagem(QStringLiteral("Data Inválida"));
        AtualizaCiclo();
        return;
      }
      valor = d;
    } else if (col->isWhole() || col->isDecimal()) {
      // Comma is the decimal mark and dot the grouping one: "1.234,56" gives 1234.56 for a decimal
      // column, while "12,4" is rounded to 12 for a whole one.
      const auto n = core::Money::parse(texto, QLatin1Char(','), QLatin1Char('.'));
      if (!n) {
        Mensagem(QStringLiteral("Valor inválido: %1").arg(texto));
        AtualizaCiclo();
        return;
      }
      valor = col->isWhole() ? QVariant(qint64(n->roundToInt())) : QVariant(n->toDouble());
    }
  }
  try {
    ciclo::gravaCampo(data::DMTab(), g.tabela, chave, campo, valor);
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
  }
  AtualizaCiclo();
}

void TRepForDet083::AlternaStatus() {
  try {
    // Just the order number is passed, not the state on the button. The reading that follows, done
    // after a failure too, makes the button show the stored state.
    ciclo::alternaSituacao(data::DMTab(), Pedido);
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
  }
  AtualizaCiclo();
}

// Keeps the sequence number of the new title, because the refresh puts the cursor on the last row
// and the new title need not be there.
void TRepForDet083::IncluiTitulo() {
  int seq = 0;
  try {
    seq = ciclo::incluiTitulo(data::DMTab(), Pedido);
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
    return;
  }
  AtualizaCiclo();
  // The position of SEQ is looked up after the refresh, in the list just read. If no row carries
  // the number, the cursor stays on the last title.
  const int colSeq = m_ciclo.titulos.coluna(QStringLiteral("SEQ"));
  for (int r = 0; r < m_ciclo.titulos.size(); ++r)
    if (data::intOf(m_ciclo.titulos.valor(r, colSeq)) == seq)
      DBGridDebCli->setCurrentIndex(m_titulos.modelo->index(r, 0));
  DBGridDebCli->setFocus(Qt::OtherFocusReason);
}

namespace {
// Handed to the title, commission and invoice corrections as their way of asking, so that those
// functions need no dialog code of their own.
ui::Answer simOuNao(const QString& texto) { return ui::Dialogs::question(texto, ui::Buttons::YesNo); }
}  // namespace

bool TRepForDet083::corrigiu(const std::function<ciclo::Correcao()>& correcao) {
  ciclo::Correcao c;
  try {
    c = correcao();
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
    AtualizaCiclo();
    return false;
  }
  // Success is not followed by a reading here: the callers do it themselves, since they differ in
  // whether the message or the refresh comes first.
  if (c.feito) return true;
  // refused: what another desk changed meanwhile is shown with the reason
  if (!c.mensagem.isEmpty()) {
    Mensagem(c.mensagem);
    AtualizaCiclo();
  }
  // A correction neither done nor explained ends here silently, with no new reading, so the grid
  // cursors stay where they were.
  return false;
}

// Works on the title under the cursor and does nothing when there is none. The focus returns to
// the titles whether or not the deletion was done.
void TRepForDet083::ApagaTitulo() {
  const int r = DBGridDebCli->currentIndex().row();
  if (r < 0 || r >= m_ciclo.titulos.size()) return;
  const int rep = inteiroDe(m_ciclo.titulos, r, "REPRESENTADA"), seq = inteiroDe(m_ciclo.titulos, r, "SEQ");
  if (!corrigiu([&] { return ciclo::apagaTitulo(data::DMTab(), rep, seq, simOuNao); })) {
    DBGridDebCli->setFocus(Qt::OtherFocusReason);
    return;
  }
  Mensagem(QStringLiteral("REGISTRO EXCLUÍDO"));
  AtualizaCiclo();
  DBGridDebCli->setFocus(Qt::OtherFocusReason);
}

void TRepForDet083::ApagaComissao() {
  const int r = DBGrid2->currentIndex().row();
  if (r < 0 || r >= m_ciclo.comissoes.size()) return;
  // The movement's own PEDIDO is used with SEQ, the same pair the grid has as its key, rather than
  // the order number of the window.
  const int pedido = inteiroDe(m_ciclo.comissoes, r, "PEDIDO"), seq = inteiroDe(m_ciclo.comissoes, r, "SEQ");
  if (!corrigiu([&] { return ciclo::apagaComissao(data::DMTab(), pedido, seq, simOuNao); })) {
    DBGrid2->setFocus(Qt::OtherFocusReason);
    return;
  }
  AtualizaCiclo();
  Mensagem(QStringLiteral("REGISTRO EXCLUÍDO"));
  DBGrid2->setFocus(Qt::OtherFocusReason);
}

void TRepForDet083::EstornaNota() {
  const int r = DBGrid3->currentIndex().row();
  if (r < 0 || r >= m_ciclo.notas.size()) return;
  // This reference looks into m_ciclo, which a new reading replaces, so rep and nf are copied out
  // as values before the correction runs.
  const tracking::Lista& notas = m_ciclo.notas;
  const int rep = inteiroDe(notas, r, "REP");
  const QString nf = data::textOf(notas.valor(r, notas.coluna(QStringLiteral("NF"))));
  // a No leaves the invoice chosen under the cursor: the refresh would put
  // it on the last one, which the next click reverses unasked
  if (corrigiu([&] { return ciclo::estornaNota(data::DMTab(), Pedido, rep, nf, simOuNao); })) AtualizaCiclo();
}

// Checks that the invoice's XML is there before asking for the preview, and unlike the other
// invoice actions tells the user when no row is chosen.
void TRepForDet083::VisualizaNotaXml() {
  const int r = DBGrid3->currentIndex().row();
  if (r < 0 || r >= m_ciclo.notas.size()) {
    Mensagem(ciclo::kNotaNaoSelecionada);
    return;
  }
  const QString nf = data::textOf(m_ciclo.notas.valor(r, m_ciclo.notas.coluna(QStringLiteral("NF"))));
  try {
    if (!ciclo::temNotaXml(data::DMTab(), nf)) {
      Mensagem(ciclo::kNaoBaixada);
      return;
    }
  } catch (const db::Error&) {
    Mensagem(ciclo::kNotaNaoSelecionada);
    return;
  }
  // The document is requested by the order's number, and the invoice travels in the options along
  // with this window.
  printing::Opcoes o;
  o.layout = 200;
  o.notaFiscal = nf;
  o.janela = this;
  const printing::Resultado res =
      printing::imprimeDocumento(documents::Kind::Order, Pedido, printing::Destino::Visualizacao, o);
  // A failure that brings no text is passed over without a message.
  if (!res.ok && !res.erro.isEmpty()) Mensagem(res.erro);
}

namespace {
// The cycle is opened from every order list, one order after another:
// the window is kept and made clean again for the next one.
const bool registrada = [] {
  // Registration happens while the program's static objects are set up, through the initializer of
  // this constant. The cast is sound because the first lambda, which builds window 83, makes no
  // other type.
  app::WindowRegistry::instance().addKept(
      83, [] { return new TRepForDet083; }, [](QDialog* w) { static_cast<TRepForDet083*>(w)->reinicia(); });
  return true;
}();
}  // namespace
