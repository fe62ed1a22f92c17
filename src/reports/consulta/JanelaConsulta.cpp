/*
 * Shows the documents of the kind a Descritor describes and lets the user search, mark, view or
 * mail them, or hand one over to the opener. Both searches replace m_lista, and the grid model
 * reads its rows and texts from there through callbacks, so a change to m_lista must be followed
 * by recarrega or mudouLinha to be seen. Marks live in those rows and go with them at the next
 * search. Buttons, double click and keys lead to the same few methods. Choosing a document sets
 * the customer and PedTra first, then calls escolhido and closes the window.
 */
#include "reports/consulta/JanelaConsulta.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/FormBuilder.h"
#include "app/LookupForm.h"
#include "app/WindowRegistry.h"
#include "documents/DocumentKind.h"
#include "data/DataModule.h"
#include "data/Session.h"
#include "mail/Arquivos.h"
#include "platform/core/Format.h"
#include "platform/ui/Calendar.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fields.h"
#include "platform/ui/Make.h"
#include "printing/Impressao.h"
#include "reports/Tabela.h"

namespace reports::consulta {

namespace {

// SEL in red.
class SelVermelho : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

 protected:
  // The base call fills the palette, so the colours must be set after it. Both roles are needed
  // for the text to stay red on a selected row.
  void initStyleOption(QStyleOptionViewItem* o, const QModelIndex& i) const override {
    QStyledItemDelegate::initStyleOption(o, i);
    o->palette.setColor(QPalette::Text, Qt::red);
    o->palette.setColor(QPalette::HighlightedText, Qt::red);
  }
};

// Without a session this is 0, the same fallback preparaEmails uses for its hand-off file.
int codUsu() { return data::Session::installed() ? data::Session::current().CodUsu : 0; }

}  // namespace

JanelaConsulta::JanelaConsulta(const Descritor& d, QWidget* parent)
    : app::Form(d.numero, d.titulo, parent), m_descritor(d) {
  PodeMinimizar = 0;
  app::FormBuilder b(this, body(), 2);
  reports::Periodo periodo;
  periodo.rotuloInicio = QStringLiteral("Data inicial (data do pedido)");
  periodo.rotuloFim = QStringLiteral("Data final (data do pedido)");
  periodo.aoEntrar = reports::Periodo::AoEntrar::Hoje;
  reports::FiltroDecl rep{reports::Filtro::Representada, QStringLiteral("Filtrar por representada")};
  rep.nomeBotao = QStringLiteral("SpeedButton22");
  rep.nomeDesfazer = QStringLiteral("SpeedButton5");
  reports::FiltroDecl cli{reports::Filtro::Cliente, QStringLiteral("Filtrar por cliente")};
  cli.nomeBotao = QStringLiteral("SpeedButton6");
  cli.nomeDesfazer = QStringLiteral("SpeedButton7");
  montaFiltros(this, b, periodo, {rep, cli});
  // Second names for the filter buttons, copied only after montaFiltros has run.
  SpeedButton22 = FilRep;
  SpeedButton5 = DesRep;
  SpeedButton6 = FilCli;
  SpeedButton7 = DesCli;
  // Looked up by object name; the pointer is null when there is no such button.
  SpeedButton23 = findChild<QToolButton*>(QStringLiteral("SpeedButton23"));
  SpeedButton8 = findChild<QToolButton*>(QStringLiteral("SpeedButton8"));
  for (QLabel* l : {FRep, FCli}) {
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
  }
  NumPed = b.digits("NumPed", m_descritor.acessoDireto, 9);
  // a kind without access by number has no such field
  if (m_descritor.acessoDireto.isEmpty()) {
    // Hidden rather than left out, because the connections, Esc targets and focus colours below
    // use NumPed for every kind. Its label is found through the buddy link.
    NumPed->hide();
    for (QLabel* l : findChildren<QLabel*>())
      if (l->buddy() == NumPed) l->hide();
  }
  auto* pesquisa = b.buttonRow();
  Executa = b.button(pesquisa, "Executa", QStringLiteral("Executa pesquisa"));

  TOrcCap = new reports::ModeloGrade(
      this, [this] { return int(m_lista.size()); }, [this](int row, int coluna) { return celula(row, coluna); });
  QStringList titulos;
  for (const Coluna& c : m_descritor.colunas) titulos << c.titulo;
  TOrcCap->setTitulos(titulos);
  const int sel = colunaDe(Campo::Sel);
  TOrcCap->setAlinhamento(sel, Qt::AlignCenter);
  // sel is -1 when the descriptor has no Sel column, so it must be tested before it indexes
  // editaveis.
  if (m_descritor.selDigitavel && sel >= 0) {
    QVector<bool> editaveis(m_descritor.colunas.size(), false);
    editaveis[sel] = true;
    TOrcCap->setEditaveis(editaveis, [this](int row, int, const QString& texto) {
      // Only an exact capital "X" counts as a mark; other text is stored without its outer blanks
      // and leaves the row unmarked.
      if (row >= 0 && row < m_lista.size()) marca(row, texto.trimmed());
    });
  }
  // a quote that became an order (the quote query's), a claim not met
  TOrcCap->setCor([this](int row) {
    const Linha& l = m_lista[row];
    // Green is tested first, so it wins over red when a row meets both conditions. An invalid
    // QColor stands for no colour of the row's own.
    if (m_descritor.verdeVirouPedido && l.virouPedido()) return QColor(0, 128, 0);
    return l.naoAtendida() ? QColor(Qt::red) : QColor();
  });
  DBGrid1 = ui::tableView(body(), "DBGrid1", TOrcCap);
  DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
  DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
  // Double click is not among the triggers, which leaves it free to toggle the mark.
  DBGrid1->setEditTriggers(m_descritor.selDigitavel ? QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed
                                                    : QAbstractItemView::NoEditTriggers);
  DBGrid1->setToolTip(m_descritor.dicaGrade);
  DBGrid1->installEventFilter(this);
  for (int c = 0; c < m_descritor.colunas.size(); ++c) DBGrid1->setColumnWidth(c, m_descritor.colunas[c].largura);
  // The view does not take ownership of a delegate, so the grid is made its parent and deletes it.
  if (m_descritor.selVermelho && sel >= 0) DBGrid1->setItemDelegateForColumn(sel, new SelVermelho(DBGrid1));
  b.stretch(DBGrid1);

  auto* botoes = b.buttonRow();
  linhaBotoes = botoes;
  SpeedButton4 = b.button(botoes, "SpeedButton4", QStringLiteral("Seleciona todos"));
  SpeedButton9 = b.button(botoes, "SpeedButton9", QStringLiteral("Tira Seleção"));
  VerPed = b.button(botoes, "VerPed", m_descritor.verDocumento);
  CadGruCli = b.button(botoes, "CadGruCli", m_descritor.enviarEmail);
  SElParPed = b.button(botoes, "SElParPed", m_descritor.capa);
  b.finish();
  // Keeps Enter from pressing a button in a dialog; here it belongs to the fields and to the list.
  for (QPushButton* p : findChildren<QPushButton*>()) p->setAutoDefault(false);

  connect(Executa, &QPushButton::clicked, this, &JanelaConsulta::ExecutaClick);
  connect(NumPed, &QLineEdit::textChanged, this, &JanelaConsulta::NumPedChange);
  connect(DBGrid1, &QTableView::doubleClicked, this, &JanelaConsulta::DBGrid1DblClick);
  connect(SpeedButton4, &QPushButton::clicked, this, &JanelaConsulta::SpeedButton4Click);
  connect(SpeedButton9, &QPushButton::clicked, this, &JanelaConsulta::SpeedButton9Click);
  connect(VerPed, &QPushButton::clicked, this, &JanelaConsulta::VerPedClick);
  connect(CadGruCli, &QPushButton::clicked, this, &JanelaConsulta::CadGruCliClick);
  connect(SElParPed, &QPushButton::clicked, this, &JanelaConsulta::SElParPedClick);

  // Esc walks back from the list to the number, the final date and the initial date.
  setEscTarget(DatPedFin, DatPedIni);
  setEscTarget(Executa, DatPedFin);
  setEscTarget(NumPed, DatPedFin);
  setEscTarget(DBGrid1, NumPed);  // a kind without the number goes on to DatPedFin
  setEnterAction(NumPed, [this] { DBGrid1->setFocus(Qt::OtherFocusReason); });
  for (ui::DateEdit* d : {DatPedIni, DatPedFin}) {
    setFocusColours(d);
    setExitCheck(d, [d] {
      if (d->date().isValid()) return true;
      Mensagem(QStringLiteral("Data Inválida"));
      return false;
    });
  }
  setFocusColours(NumPed);
  finishCreation();
}

QString JanelaConsulta::fCli() const { return FCli->text(); }
void JanelaConsulta::setFCli(const QString& s) { FCli->setText(s); }
QString JanelaConsulta::fRep() const { return FRep->text(); }
void JanelaConsulta::setFRep(const QString& s) { FRep->setText(s); }

void JanelaConsulta::FormActivate() {
  const QDate hoje = QDate::currentDate();
  // Set before anything else, since the search reads its range back from these two fields. With 30
  // days, an activation on 31 March starts at 1 March.
  DatPedIni->setDate(hoje.addDays(-m_descritor.diasIniciais));
  DatPedFin->setDate(hoje);
  if (m_descritor.esperaComFiltro && (CodRep != 0 || CodCliFil != 0)) {
    Executa->setFocus(Qt::OtherFocusReason);
    return;
  }
  Executa->setEnabled(false);
  PesquisaDocumentos();
  Executa->setText(QStringLiteral("Executa Pesquisa"));
  Executa->setEnabled(true);
  // opened where one Esc closes it; the list is a click or the Enters away
  DatPedIni->setFocus(Qt::OtherFocusReason);
}

// Gives -1 when no row is current, as in an empty list; callers test for it before indexing
// m_lista.
int JanelaConsulta::linhaAtual() const {
  const QModelIndex i = DBGrid1->currentIndex();
  return i.isValid() ? i.row() : -1;
}

void JanelaConsulta::setLinhaAtual(int row) {
  // A row outside the list is ignored, so callers may pass 0 or rowCount() - 1 without checking
  // for an empty list.
  if (row < 0 || row >= TOrcCap->rowCount()) return;
  // The number's column becomes current, or the first one when the descriptor does not show the
  // number.
  DBGrid1->setCurrentIndex(TOrcCap->index(row, std::max(0, colunaDe(Campo::Numero))));
}

int JanelaConsulta::colunaDe(Campo campo) const {
  for (int c = 0; c < m_descritor.colunas.size(); ++c)
    if (m_descritor.colunas[c].campo == campo) return c;
  return -1;
}

void JanelaConsulta::mostra(const QVector<Linha>& linhas) {
  // The list must be replaced before recarrega, because the model's callbacks read it; the current
  // row is chosen last, on the new rows.
  m_lista = linhas;
  TOrcCap->recarrega();
  setLinhaAtual(0);
}

QString JanelaConsulta::celula(int row, int coluna) const {
  // The row is not checked here and must lie within m_lista; only the column is.
  const Linha& l = m_lista[row];
  if (coluna < 0 || coluna >= m_descritor.colunas.size()) return {};
  switch (m_descritor.colunas[coluna].campo) {
    case Campo::Sel: return l.sel;
    case Campo::Numero: return QString::number(l.pedido);
    // A null shows as a blank cell, where toInt alone would show 0.
    case Campo::PedidoVendedor: return l.pedidoVendedor.isNull() ? QString() : QString::number(l.pedidoVendedor.toInt());
    case Campo::Data: return l.dataPedido.toString(QStringLiteral("dd/MM/yyyy"));
    case Campo::Representada: return l.representada;
    case Campo::Cliente: return l.cliente;
    case Campo::Condicao: return l.condicaoPagamento;
    case Campo::Entrega: return l.dataEntrega;
    case Campo::DesMul: return l.desMul;
  }
  return {};
}

void JanelaConsulta::defineSituacao(int row, int situacao) {
  if (row < 0 || row >= m_lista.size()) return;
  // Changes the row in memory and redraws it; nothing is written to the database here.
  m_lista[row].situacao = situacao;
  TOrcCap->mudouLinha(row);
}

void JanelaConsulta::PesquisaDocumentos() {
  Filtro f;
  f.codCli = CodCliFil;
  f.codRep = CodRep;
  f.inicio = DatPedIni->date();
  f.fim = DatPedFin->date();
  if (!f.inicio.isValid() || !f.fim.isValid()) {
    Mensagem(QStringLiteral("Data Inválida"));
    return;
  }
  try {
    // If pesquisa throws, mostra is never reached, so the former list stays with its marks.
    mostra(pesquisa(data::DMTab(), *m_descritor.kind, f, m_descritor.tabelaSituacao));
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
  }
}

void JanelaConsulta::ExecutaClick() {
  Executa->setEnabled(false);
  PesquisaDocumentos();
  DBGrid1->setFocus(Qt::OtherFocusReason);
  Executa->setText(QStringLiteral("Executa Pesquisa"));
  Executa->setEnabled(true);
  // mostra made the first row current; a search by click ends on the last one, the highest number,
  // as the rows come ordered by PEDIDO.
  setLinhaAtual(TOrcCap->rowCount() - 1);
}

void JanelaConsulta::NumPedChange() {
  try {
    // Runs at each change of the text: typing 123 searches for 1, 12 and 123, and clearing the
    // field empties the list.
    mostra(porNumero(data::DMTab(), *m_descritor.kind, NumPed->text(), m_descritor.tabelaSituacao));
  } catch (const db::Error&) {
    // a number that finds nothing leaves the list empty, without a message
    mostra({});
  }
}

void JanelaConsulta::marca(int row, const QString& sel) {
  // The row must be valid; both callers check it first.
  m_lista[row].sel = sel;
  TOrcCap->mudouLinha(row);
}

void JanelaConsulta::DBGrid1DblClick() {
  const int row = linhaAtual();
  if (row < 0) return;
  // Unmarking stores an empty string where a new row starts with a blank; both count as unmarked,
  // since marcada compares with "X".
  marca(row, m_lista[row].marcada() ? QString() : QStringLiteral("X"));
}

void JanelaConsulta::SpeedButton4Click() {
  // The rows are changed directly and the model reloaded once, instead of a redraw for each row
  // through marca.
  for (Linha& l : m_lista) l.sel = QStringLiteral("X");
  TOrcCap->recarrega();
  setLinhaAtual(TOrcCap->rowCount() - 1);
}

void JanelaConsulta::SpeedButton9Click() {
  for (Linha& l : m_lista) l.sel = QString();
  TOrcCap->recarrega();
  setLinhaAtual(TOrcCap->rowCount() - 1);
}

void JanelaConsulta::VerPedClick() {
  // Shows the current row's document, whatever rows are marked.
  const int row = linhaAtual();
  if (row < 0) return;
  printing::Opcoes o;   // the manufacturer's layout
  o.janela = this;
  const auto r =
      printing::imprimeDocumento(m_descritor.kind->kind, m_lista[row].pedido, printing::Destino::Visualizacao, o);
  // An error text takes the place of the warnings; a failure without text still lets them show.
  if (!r.ok && !r.erro.isEmpty()) Mensagem(r.erro);
  else if (!r.avisos.isEmpty()) Mensagem(r.avisos.join(QLatin1Char('\n')));
}

void JanelaConsulta::CadGruCliClick() {
  const bool algum = std::any_of(m_lista.begin(), m_lista.end(), [](const Linha& l) { return l.marcada(); });
  if (!algum) {
    Mensagem(semMarcados());
    setLinhaAtual(0);
    return;
  }
  const int usuario = codUsu();
  // The attachment list is cleared before the first message and again after each one, so that no
  // message picks up another's PDFs.
  if (!mail::apagaListaAnexos(usuario)) {
    Mensagem(QStringLiteral("HOUVE UM PROBLEMA COM O ARQUIVO A ANEXAR..  VOU TERMINAR APLICAÇÃO PARA CORRIGIR ESTE "
                            "PROBELAM DO WINDOWS"));
    return;
  }
  QString erro;
  if (!mail::garantePastaEmail(&erro)) {
    Mensagem(erro);
    return;
  }
  QVector<Email> emails;
  try {
    // The firm comes from CodUS, while the attachment list goes by CodUsu; without a session the
    // firm is 1.
    emails = preparaEmails(data::DMTab(), m_descritor, m_lista,
                           data::Session::installed() ? data::Session::current().CodUS : 1);
  } catch (const db::Error& x) {
    ui::Dialogs::messageBox(x.text(), ui::Icon::Error);
    return;
  }
  QStringList erros;
  // Errors are gathered before the removal below, because a message without any PDF would take its
  // errors with it.
  for (const Email& e : emails) erros += e.erros;
  if (!erros.isEmpty()) Mensagem(erros.join(QLatin1Char('\n')));
  // Done before the size is tested: if three customers were marked and two gave no PDF, one
  // message is left and opens modeless.
  emails.removeIf([](const Email& e) { return e.anexos.isEmpty(); });
  for (const Email& e : emails) {
    // Written just before its window opens, as each message has its own PDFs. A failure here ends
    // the loop, and the remaining messages are not opened.
    if (!mail::escreveListaAnexos(usuario, e.anexos, &erro)) {
      Mensagem(erro);
      return;
    }
    QVariantMap mensagem{{QStringLiteral("edtTo"), e.para},
                         {QStringLiteral("edtSubject"), e.assunto},
                         {QStringLiteral("Memo1"), e.corpo}};
    if (!e.copia.isEmpty()) mensagem.insert(QStringLiteral("ComCopia"), e.copia);
    // the e-mail window reads the list as it is shown; one message stays
    // open beside the list, several are written one after the other
    if (emails.size() == 1) {
      app::WindowRegistry::instance().showModeless(2, mensagem);
      // showModeless returns at once, so pending events are run here to let the window show and
      // read the list before it is deleted below.
      QApplication::processEvents();
    } else {
      app::WindowRegistry::instance().showModal(2, mensagem);
    }
    mail::apagaListaAnexos(usuario);
  }
  setLinhaAtual(TOrcCap->rowCount() - 1);
}

void JanelaConsulta::SElParPedClick() { SelecionaDocumento(); }

void JanelaConsulta::SelecionaDocumento() {
  const int row = linhaAtual();
  // A row whose customer is gone is refused like no row at all, since the customer's code is
  // needed just below.
  if (row < 0 || m_lista[row].codCli.isNull()) {
    Mensagem(QStringLiteral("PEDIDO NÃO SELECIONADO!!"));
    DBGrid1->setFocus(Qt::OtherFocusReason);
    return;
  }
  // Customer and PedTra must be in place before escolhido is called, and close comes last.
  data::DMTab().setQCliCustomer(m_lista[row].codCli.toInt());
  PedTra = m_lista[row].pedido;
  escolhido();
  close();
}

void JanelaConsulta::LerDbGrid(const QString& gesto) {
  const int n = TOrcCap->rowCount();
  if (n == 0) return;
  // With no current row the move starts from the first.
  const int atual = std::max(0, linhaAtual());
  // Both moves stop at the ends of the list: with 40 rows, the default steps and row 20 current,
  // sgiUp goes to 32 and sgiDown, at 20 - 23 = -3, to 0.
  if (gesto == QLatin1String("sgiUp")) setLinhaAtual(std::min(n - 1, atual + m_descritor.gestoAcima));
  else if (gesto == QLatin1String("sgiDown")) setLinhaAtual(std::max(0, atual - m_descritor.gestoAbaixo));
}

bool JanelaConsulta::eventFilter(QObject* o, QEvent* e) {
  if (o == DBGrid1 && e->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(e)->key();
    // Tab chooses the document and Enter views it; returning true keeps the grid from also moving
    // its cell. Shift+Tab arrives as Key_Backtab and so passes on to the form.
    if (key == Qt::Key_Tab) {
      SElParPedClick();
      return true;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      VerPedClick();
      return true;
    }
  }
  return app::Form::eventFilter(o, e);
}

}  // namespace reports::consulta
