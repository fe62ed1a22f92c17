/*
 * Keeps a list of orders in memory and lets a table model ask for each cell's text as it is drawn,
 * so cursor, marks and drawing all work on the same rows. A column's field name is turned into a
 * number once, in setColunas, and valor turns that number into what the cell shows. Changes to the
 * rows are followed by atualiza, which reloads the model and keeps the cursor. The free functions
 * at the end open other windows by number with preset values; the two that mail hand their
 * attachments over in a list written under the user's code, which has to exist before the e-mail
 * window opens and is removed afterwards.
 */
#include "tracking/GradePedidos.h"

#include <QDialog>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

#include "app/Form.h"
#include "app/LookupForm.h"
#include "app/WindowRegistry.h"
#include "data/Session.h"
#include "mail/Arquivos.h"
#include "platform/core/Format.h"
#include "platform/ui/Calendar.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fields.h"
#include "platform/ui/Make.h"
#include "platform/ui/RadioGroup.h"
#include "platform/ui/Widgets.h"
#include "printing/Impressao.h"
#include "reports/Tabela.h"

namespace tracking {

namespace {

// LinhaPedido's fields by the names the columns give, in the order of valor()'s cases.
const char* const kCampos[] = {"SEL",        "PEDIDO", "PEDIDOVENDEDOR", "REPRESENTADA", "CLIENTE",
                               "CONDICAOPAGAMENTO", "DATAPEDIDO", "DATAENTREGA", "DESMUL", "VALORPEDIDO",
                               "DATAPROG", "ORDCOM", "PEDREP", "NF", "NOMVEN", "STATUS", "QTDTOT",
                               "CODIGOCLIENTE", "DATPED"};

// The index returned is the case number in valor, so a name inserted in the middle of kCampos
// shifts the cases after it. Case is ignored: "DataPedido" finds DATAPEDIDO at 6.
int campoDe(const QString& nome) {
  for (int i = 0; i < int(std::size(kCampos)); ++i)
    if (nome.compare(QLatin1String(kCampos[i]), Qt::CaseInsensitive) == 0) return i;
  // An unknown name gives -1, which reaches valor's default and shows as an empty cell.
  return -1;
}

// Dates and amounts come back as display text, an invalid date as an empty one, so sorting on
// these values does not follow the calendar. Field 18 (DATPED) gives the year-first key that does.
QVariant valor(const LinhaPedido& l, int campo) {
  auto data = [](const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); };
  switch (campo) {
    case 0: return l.sel;
    case 1: return l.pedido;
    // -1 marks an order typed at the office: no salesperson's number to show
    case 2: return l.pedidoVendedor < 0 ? QVariant(QString()) : QVariant(l.pedidoVendedor);
    case 3: return l.representada;
    case 4: return l.cliente;
    case 5: return l.condicaoPagamento;
    case 6: return data(l.dataPedido);
    // Already text in LinhaPedido, unlike the other two dates: it holds the order's DATAENTREGA
    // or, in the invoice searches, a billing date formatted there.
    case 7: return l.dataEntrega;
    case 8: return l.desMul;
    case 9: return core::formatFloat(QStringLiteral("##,###,##0.00"), l.valorPedido);
    case 10: return data(l.dataProg);
    case 11: return l.ordCom;
    case 12: return l.pedRep;
    case 13: return l.nf;
    case 14: return l.nomVen;
    case 15: return l.status;
    case 16: return core::formatFloat(QStringLiteral("##,##0.00"), l.qtdTot);
    case 17: return l.codigoCliente;
    case 18: return l.datPed();
    default: return {};
  }
}

}  // namespace

GradePedidos::GradePedidos(QWidget* parent, const char* nome, const QVector<Coluna>& colunas)
    : QObject(parent), m_colunas(colunas) {
  // Both callbacks read m_linhas and m_campos at the moment a cell is drawn, so the model holds no
  // copy of the rows. The model comes before the view, which is built on it.
  m_modelo = new reports::ModeloGrade(
      this, [this] { return int(m_linhas.size()); },
      [this](int linha, int coluna) { return valor(m_linhas.at(linha), m_campos.at(coluna)).toString(); });
  // m_vermelha is looked up at each call, so setVermelha may come after construction; while it is
  // empty only cancelled rows are red.
  m_modelo->setVermelha([this](int linha) {
    const LinhaPedido& l = m_linhas.at(linha);
    return l.cancelado() || (m_vermelha && m_vermelha(l));
  });
  m_grade = ui::tableView(parent, nome, m_modelo);
  m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // The single current row is the order the buttons act on; choosing several orders goes through
  // the "X" in sel, not through the view's selection.
  m_grade->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_grade->setSelectionMode(QAbstractItemView::SingleSelection);
  setColunas(colunas);
  // The selection model belongs to the model now set on the view. Setting another model would
  // replace it and leave this connection silent.
  connect(m_grade->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &GradePedidos::linhaMudou);
}

// Titles and field numbers are rebuilt together, so model column c is m_campos[c]. The campo
// pointers are kept in m_colunas, so they have to outlive the grid, as string literals do.
void GradePedidos::setColunas(const QVector<Coluna>& colunas) {
  m_colunas = colunas;
  m_campos.clear();
  QStringList titulos;
  for (const Coluna& c : colunas) {
    titulos << c.titulo;
    m_campos << campoDe(QString::fromLatin1(c.campo));
  }
  m_modelo->setTitulos(titulos);
  for (int c = 0; c < m_campos.size(); ++c)
    if (m_campos[c] == 0) m_modelo->setAlinhamento(c, Qt::AlignCenter);  // SEL
}

void GradePedidos::setTitulo(int coluna, const QString& titulo, bool destaque) {
  m_modelo->setTitulo(coluna, titulo, destaque);
}

// Searches the name on each call, unlike the drawn cells, and gives an invalid value for an
// unknown name.
QVariant GradePedidos::campo(const LinhaPedido& l, const QString& nome) { return valor(l, campoDe(nome)); }

void GradePedidos::alternaAtual() {
  const int r = atual();
  if (r < 0) return;
  if (!alternaSelecao(m_linhas[r])) {
    app::Form::Mensagem(kNaoSelecionavel);
    return;
  }
  atualiza();
}

// Cleared rows get an empty string where freshly read ones have a blank; both count as unmarked,
// since selecionados accepts only "X".
void GradePedidos::marcaTodos(bool marca) {
  for (auto& l : m_linhas)
    if (!l.cancelado()) l.sel = marca ? QStringLiteral("X") : QString();
  atualiza();
  // On an empty list this asks for row -1, which setAtual ignores.
  setAtual(int(m_linhas.size()) - 1);
}

// Meant to be called once per grid: a second call would connect the double click again, and two
// toggles would leave the mark as it was.
void GradePedidos::ligaMarcas(QPushButton* todos, QPushButton* nenhum) {
  connect(m_grade, &QTableView::doubleClicked, this, &GradePedidos::alternaAtual);
  if (todos) connect(todos, &QPushButton::clicked, this, [this] { marcaTodos(true); });
  if (nenhum) connect(nenhum, &QPushButton::clicked, this, [this] { marcaTodos(false); });
}

void GradePedidos::mostra(const QVector<LinhaPedido>& linhas, bool naUltima) {
  m_linhas = linhas;
  atualiza();
  if (!m_linhas.isEmpty()) setAtual(naUltima ? int(m_linhas.size()) - 1 : 0);
  // Sent even when the cursor stays on the same row number, since the order under it may now be
  // another, and when the list became empty. If the row moved too, listeners can hear it twice.
  Q_EMIT linhaMudou();
}

void GradePedidos::atualiza() {
  // Taken before the reload; afterwards only its row and column numbers are used. With the cursor
  // on row 7, a new list of 5 rows fails the test below and mostra chooses the row instead.
  const QModelIndex antes = m_grade->currentIndex();
  m_modelo->recarrega();
  // a list of another size was announced anew, which forgets the cursor
  if (antes.isValid() && !m_grade->currentIndex().isValid() && antes.row() < m_linhas.size())
    m_grade->setCurrentIndex(m_modelo->index(antes.row(), antes.column()));
}

// The row is checked against m_linhas as well, because linhas() lets a caller shorten the list
// before the view hears of it through atualiza.
int GradePedidos::atual() const {
  const QModelIndex i = m_grade->currentIndex();
  return i.isValid() && i.row() < m_linhas.size() ? i.row() : -1;
}

// The pointer leads into m_linhas and holds only until the list is replaced or resized.
const LinhaPedido* GradePedidos::linhaAtual() const {
  const int r = atual();
  return r < 0 ? nullptr : &m_linhas.at(r);
}

// janela is the context of the connections, so they end with the window. When sitCancelado is
// given, cancelamento must be too, as the click uses it. Without a current row a click does
// nothing.
void GradePedidos::ligaBotoes(QWidget* janela, QPushButton* verPed, QPushButton* sitCancelado,
                              PainelCancelamento* cancelamento, QPushButton* cicloPed) {
  if (verPed)
    connect(verPed, &QPushButton::clicked, janela, [this, janela] {
      if (const auto* l = linhaAtual()) visualizaPedido(l->pedido, janela);
    });
  if (sitCancelado)
    connect(sitCancelado, &QPushButton::clicked, janela, [this, cancelamento] {
      if (const auto* l = linhaAtual()) cancelamento->mostra(l->pedido);
    });
  if (cicloPed)
    connect(cicloPed, &QPushButton::clicked, janela, [this] {
      if (const auto* l = linhaAtual()) abreCicloPedido(l->pedido);
    });
}

void GradePedidos::ligaCapa(QPushButton* botao, const std::function<void()>& depois) {
  connect(botao, &QPushButton::clicked, this, [this, depois] {
    const auto* l = linhaAtual();
    if (!l) {
      app::Form::Mensagem(QStringLiteral("PEDIDO NÃO SELECIONADO!!"));
      return;
    }
    // The row is used before depois runs, because depois may reload the list that l points into.
    // depois is called without a test, so it must not be empty.
    abrePedidoNaCapa(*l);
    depois();
  });
}

void GradePedidos::setAtual(int row) {
  if (row < 0 || row >= m_linhas.size()) return;
  // Moving to another row keeps the column. Without a current cell the column is -1, which becomes
  // 0.
  const int col = std::max(0, m_grade->currentIndex().column());
  m_grade->setCurrentIndex(m_modelo->index(row, col));
}

// Returns copies, so the result stays usable while the grid is reloaded.
QVector<LinhaPedido> GradePedidos::selecionados() const {
  QVector<LinhaPedido> out;
  for (const LinhaPedido& l : m_linhas)
    if (l.sel == QLatin1String("X")) out << l;
  return out;
}

// ---------------------------------------------------------------- cancellation panel

PainelCancelamento::PainelCancelamento(QWidget* parent) : QObject(parent) {
  m_painel = new ui::Panel(parent, QStringLiteral("TelCan"));
  m_painel->setFrameShape(QFrame::Box);
  // Filled with its own background because mostra raises it over the window's other widgets.
  m_painel->setAutoFillBackground(true);
  auto* g = new QGridLayout(m_painel);
  Quem = new ui::RadioGroup(QStringLiteral("Quem cancelou"),
                            {QStringLiteral("O Cliente"), QStringLiteral("O Representante"), QStringLiteral("A Representada")},
                            m_painel);
  Quem->setObjectName(QStringLiteral("QUEM"));
  Quem->setEnabled(false);
  CanObs = ui::lineEdit(m_painel, "CanObs", 90);
  CanObs->setReadOnly(true);
  DataCanPed = ui::lineEdit(m_painel, "DataCanPed", 10);
  DataCanPed->setReadOnly(true);
  Sair = ui::pushButton(m_painel, "Sair", QStringLiteral("SAIR"));
  // Keeps Enter in a dialog from pressing SAIR by way of Qt's automatic default button.
  Sair->setAutoDefault(false);
  g->addWidget(Quem, 0, 0, 1, 2);
  g->addWidget(ui::label(m_painel, nullptr, QStringLiteral("Motivo do cancelamento")), 1, 0, 1, 2);
  g->addWidget(CanObs, 2, 0, 1, 2);
  g->addWidget(ui::label(m_painel, nullptr, QStringLiteral("Data do cancelamento")), 3, 0);
  g->addWidget(DataCanPed, 4, 0);
  g->addWidget(Sair, 4, 1, Qt::AlignRight);
  m_painel->hide();
  connect(Sair, &QPushButton::clicked, this, [this] {
    m_painel->hide();
    Q_EMIT fechado();
  });
}

void PainelCancelamento::mostra(int pedido) {
  // Cleared before reading, so a failed read cannot leave the previous order's data on the panel.
  Quem->setItemIndex(-1);
  CanObs->clear();
  DataCanPed->clear();
  try {
    const Cancelamento c = cancelamento(data::DMTab(), pedido);
    Quem->setItemIndex(c.quem);
    CanObs->setText(c.motivo);
    if (c.data.isValid()) DataCanPed->setText(c.data.toString(QStringLiteral("dd/MM/yyyy")));
  } catch (const db::Error&) {
    // the panel shows what it could fill
  }
  m_painel->show();
  m_painel->raise();
  DataCanPed->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------- actions

bool visualizaPedido(int pedido, QWidget* janela) {
  printing::Opcoes o;
  o.janela = janela;
  const printing::Resultado r =
      printing::imprimeDocumento(documents::Kind::Order, pedido, printing::Destino::Visualizacao, o);
  // A failure without a text is not announced; the caller learns of it from the return value
  // alone.
  if (!r.ok && !r.erro.isEmpty()) ui::Dialogs::mensagem(r.erro);
  return r.ok;
}

void abreCicloPedido(int pedido) {
  app::WindowRegistry::instance().showModal(83, {{QStringLiteral("Pedido"), pedido}});
}

void abrePedidoNaCapa(const LinhaPedido& l) {
  // The name in the list is the fallback; when the customer's row can be read, the label becomes
  // "Pedido: name / city - state".
  QString rotulo = QStringLiteral("Pedido: ") + l.cliente;
  try {
    const QString linha = linhaDoCliente(data::DMTab(), l.codigoCliente);
    if (!linha.isEmpty()) rotulo = QStringLiteral("Pedido: ") + linha;
  } catch (const db::Error&) {
  }
  app::WindowRegistry::instance().showModal(37, {{QStringLiteral("PedTra"), l.pedido},
                                                 {QStringLiteral("Cond"), 1},
                                                 {QStringLiteral("PodeMinimizar"), 1},
                                                 {QStringLiteral("Label12"), rotulo},
                                                 {QStringLiteral("CodCli"), l.codigoCliente}});
}

bool enviaPedidosPorEmail(const QVector<LinhaPedido>& pedidos, bool modal, QWidget* janela) {
  if (pedidos.isEmpty()) {
    app::Form::Mensagem(kSemSelecao);
    return false;
  }
  QString erro;
  // Checked before printing, so a failure here ends the call with no document made.
  if (!mail::garantePastaEmail(&erro)) {
    ui::Dialogs::messageBox(erro, ui::Icon::Error);
    return false;
  }
  QStringList anexos;
  for (const LinhaPedido& l : pedidos) {
    printing::Opcoes o;
    o.janela = janela;
    const printing::Resultado r = printing::imprimeDocumento(documents::Kind::Order, l.pedido, printing::Destino::Pdf, o);
    // One order that cannot be printed gives up the whole mail, so the customer never gets part of
    // the selection.
    if (!r.ok) {
      ui::Dialogs::messageBox(QStringLiteral("O pedido %1 não pôde ser gerado em PDF: %2 - nenhum e-mail foi aberto.")
                                  .arg(l.pedido)
                                  .arg(r.erro),
                              ui::Icon::Error);
      return false;
    }
    anexos << r.pdf;
  }
  const int codUsu = data::Session::current().CodUsu;
  if (!mail::escreveListaAnexos(codUsu, anexos, &erro)) {
    ui::Dialogs::messageBox(erro, ui::Icon::Error);
    return false;
  }
  QString para;
  try {
    // Only the last order's customer is addressed, even when the rows belong to several. If the
    // read fails, the window opens with no recipient.
    para = emailDoCliente(data::DMTab(), pedidos.last().codigoCliente);
  } catch (const db::Error&) {
  }
  const QVariantMap preset{{QStringLiteral("edtTo"), para},
                           {QStringLiteral("edtSubject"), QStringLiteral("Remessa de Pedidos")},
                           {QStringLiteral("CliRep"), 1}};
  auto& reg = app::WindowRegistry::instance();
  if (modal) {
    // showModal returns after the window has closed, so the list can go at once; the modeless path
    // below has to wait for the window.
    reg.showModal(2, preset);
    mail::apagaListaAnexos(codUsu);
    return true;
  }
  QDialog* w = reg.showModeless(2, preset);
  if (!w) {
    mail::apagaListaAnexos(codUsu);
    return false;
  }
  // the e-mail window reads the list when it is first activated
  auto apaga = [codUsu] { mail::apagaListaAnexos(codUsu); };
  // destroyed covers a window closed before it was ever activated. A window that was activated
  // triggers both signals, so the removal runs twice. It captures only the user code and needs
  // nothing of the window.
  if (auto* f = qobject_cast<app::Form*>(w)) {
    QObject::connect(f, &app::Form::firstActivated, f, apaga);
    QObject::connect(f, &QObject::destroyed, apaga);
  } else {
    apaga();
  }
  return true;
}

bool enviaAnexosPorEmail(const QString& para, const QString& assunto, const QString& corpo,
                         const QStringList& anexos) {
  const int codUsu = data::Session::current().CodUsu;
  QString erro;
  if (!mail::escreveListaAnexos(codUsu, anexos, &erro)) {
    ui::Dialogs::messageBox(erro, ui::Icon::Error);
    return false;
  }
  const auto lido = app::WindowRegistry::instance().showModal(2,
                                                               {{QStringLiteral("edtTo"), para},
                                                                {QStringLiteral("edtSubject"), assunto},
                                                                {QStringLiteral("Memo1"), corpo},
                                                                {QStringLiteral("RetornaImediato"), 9}},
                                                               {QStringLiteral("Enviado")});
  // Removed before the result is looked at, so the list goes whether or not the mail was sent. A
  // missing result or an Enviado of 0 counts as not sent.
  mail::apagaListaAnexos(codUsu);
  return lido && lido->value(QStringLiteral("Enviado")).toInt() > 0;
}

}  // namespace tracking
