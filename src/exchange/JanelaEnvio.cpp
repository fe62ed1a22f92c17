/*
 * Lists the orders of a period in a grid, lets the user mark them, and sends the marked ones by
 * FTP or through a cloud folder, depending on m_via. The list model holds the rows and their
 * marks; the window hides unmarked rows in the view without touching the model, so what is sent is
 * read from the marks and not from what is visible. The cloud route sends straight from the
 * CadGruCli button. The FTP route first opens a server panel, where a connection test must pass
 * before each send. After a send the rows are read again from the database with their marks kept.
 */
#include "exchange/JanelaEnvio.h"

#include <QFileInfo>
#include <QHash>
#include <QKeyEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/Minimiza.h"
#include "app/WindowRegistry.h"
#include "data/Consultas.h"
#include "data/DataModule.h"
#include "data/Session.h"
#include "exchange/Intercambio.h"
#include "exchange/Servidor.h"
#include "mail/SenhaEmail.h"
#include "platform/core/Format.h"
#include "platform/ui/BusyBar.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fields.h"
#include "platform/ui/Swipe.h"
#include "printing/Impressao.h"

namespace exchange {

namespace {

// Shown by both routes when the send button is pressed with no row marked.
const QString kNadaMarcado = QStringLiteral(
    "NÃO HÁ PEDIDO PARA ENVIAR - CLIQUE DUAS VEZES NO(S) PEDIDO(S) PARA SELECIONAR SEL =  X) ");

// A column's position in kColunas is its index in the model, so the order here must match the
// cases in ListaEnvio::data(). largura is a minimum: the constructor widens a column whose title
// needs more room.
struct Coluna {
  const char* titulo;
  int largura;
};
const Coluna kColunas[] = {{"SEL", 30},          {"PEDIDO", 60},          {"DATA PEDIDO", 80},
                           {"REPRESENTADA", 200}, {"CLIENTE", 220},        {"CONDIÇÃO DE PAGAMENTO", 150},
                           {"DATA ENTREGA", 90},  {"DESCONTO MULT.", 100}, {"Qtd", 60},
                           {"ValorPedido", 90}};

}  // namespace

// The reset makes the view forget its current row and selection, so a caller that wants the same
// row back has to find it again by order number, as releLista does.
void ListaEnvio::carrega(QVector<envio::Linha> linhas) {
  beginResetModel();
  m_linhas = std::move(linhas);
  endResetModel();
}

// Walks the present list, not relidas, so the rows keep their order and nothing new comes in. With
// 10 (marked), 11 and 12 listed and only 10 and 12 reread, the result is 10 (still marked) and 12.
void ListaEnvio::atualiza(const QVector<envio::Linha>& relidas) {
  // The pointers lead into relidas, which must stay unchanged until the loop below has copied the
  // rows.
  QHash<int, const envio::Linha*> porNumero;
  for (const envio::Linha& l : relidas) porNumero.insert(l.pedido, &l);
  QVector<envio::Linha> linhas;
  for (const envio::Linha& l : m_linhas)
    if (const envio::Linha* agora = porNumero.value(l.pedido)) {
      linhas << *agora;
      // The mark lives only in the list on screen, so it is put back over whatever the reread row
      // carries.
      linhas.last().sel = l.sel;
    }
  carrega(std::move(linhas));
}

// A row outside the list is ignored, which covers the -1 that DBGrid1DblClick passes when the grid
// has no current row.
void ListaEnvio::alternaMarca(int linha) {
  if (linha < 0 || linha >= m_linhas.size()) return;
  QString& sel = m_linhas[linha].sel;
  sel = sel == QLatin1String("X") ? QString() : QStringLiteral("X");
  // The whole row is announced as changed, from the first column to the last, so the view repaints
  // it.
  Q_EMIT dataChanged(index(linha, 0), index(linha, columnCount() - 1));
}

void ListaEnvio::marcaTodos(bool marca) {
  for (envio::Linha& l : m_linhas) l.sel = marca ? QStringLiteral("X") : QString();
  // With no rows the last index would be built for row -1, so an empty list announces nothing.
  if (!m_linhas.isEmpty()) Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

// Exactly "X" counts as marked, the same test that alternaMarca and soMarcados use. The numbers
// come out in list order; geraPacotePedidos sorts them and removes duplicates itself.
QList<int> ListaEnvio::marcados() const {
  QList<int> out;
  for (const envio::Linha& l : m_linhas)
    if (l.sel == QLatin1String("X")) out << l.pedido;
  return out;
}

int ListaEnvio::columnCount(const QModelIndex&) const { return int(std::size(kColunas)); }

// The colour is decided per row, before the column is looked at, so an order already sent is green
// in all its cells. Roles not handled here return an empty value, which leaves the view's defaults
// in force.
QVariant ListaEnvio::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= m_linhas.size()) return {};
  const envio::Linha& l = m_linhas[index.row()];
  if (role == Qt::ForegroundRole && l.enviado) return QColor(Qt::darkGreen);
  if (role == Qt::TextAlignmentRole && index.column() == 0) return int(Qt::AlignCenter);
  if (role != Qt::DisplayRole) return {};
  switch (index.column()) {
    case 0: return l.sel;
    case 1: return l.pedido;
    case 2: return l.dataPedido.toString(QStringLiteral("dd/MM/yyyy"));
    case 3: return l.representada;
    case 4: return l.cliente;
    case 5: return l.condicaoPagamento;
    case 6: return l.dataEntrega;
    case 7: return l.desMul;
    case 8: return core::formatFloat(QStringLiteral("##,##0.##"), l.qtd);
    case 9: return core::formatFloat(QStringLiteral("#,###,###,##0.00"), l.valorPedido.toDouble());
  }
  return {};
}

// The section is checked against the column count because it indexes kColunas directly. Vertical
// headers get no text.
QVariant ListaEnvio::headerData(int section, Qt::Orientation o, int role) const {
  if (o == Qt::Horizontal && role == Qt::DisplayRole && section < columnCount())
    return QString::fromUtf8(kColunas[section].titulo);
  return {};
}

// Both windows share the filters, the period, the grid and the button row. The server panel and
// the touch keyboard are built for Via::Ftp only and stay null otherwise, so code that both
// windows can reach must test TelaFtp or Teclado before using them.
JanelaEnvio::JanelaEnvio(int numero, const QString& titulo, Via via, QWidget* parent)
    : app::Form(numero, titulo, parent), m_via(via) {
  const bool ftp = via == Via::Ftp;
  app::FormBuilder b(this, body(), 2);
  filtroRep = b.filter("SpeedButton22", QStringLiteral("FILTRAR POR REPRESENTADA"), "FRep", "SpeedButton5");
  filtroCli = b.filter("SpeedButton6", QStringLiteral("FILTRAR POR CLIENTE"), "FCli", "SpeedButton7");
  SpeedButton22 = filtroRep.button;
  SpeedButton5 = filtroRep.undo;
  FRep = filtroRep.label;
  SpeedButton6 = filtroCli.button;
  SpeedButton7 = filtroCli.undo;
  FCli = filtroCli.label;
  b.newRow();
  periodo = b.period("DatPedIni", QStringLiteral("Data inicial"), "DatPedFin", QStringLiteral("Data final"),
                     "SpeedButton23", "SpeedButton8");
  DatPedIni = periodo.start;
  DatPedFin = periodo.end;
  b.beside();
  Executa = ui::pushButton(body(), "Executa", ftp ? QStringLiteral("Mostrar para enviar") : QStringLiteral("Executa pesquisa"));
  b.field(QString(), Executa, false);
  b.note("Label1", QStringLiteral("PARA ENVIAR VOCÊ DEVE SELECIONAR  O(S) PEDIDO(S)   (DOIS CLIQUES)"));

  DBGrid1 = new QTableView(body());
  DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
  TCapPed = new ListaEnvio(this);
  TCapPed->setObjectName(QStringLiteral("TCapPed"));
  DBGrid1->setModel(TCapPed);
  DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
  DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
  DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  DBGrid1->verticalHeader()->hide();
  b.stretch(DBGrid1);

  auto* linha = b.buttonRow();
  SpeedButton12 = b.button(linha, "SpeedButton12", QStringLiteral("▲"));
  SpeedButton13 = b.button(linha, "SpeedButton13", QStringLiteral("▼"));
  SpeedButton4 = b.button(linha, "SpeedButton4", QStringLiteral("Seleciona todos"));
  SpeedButton9 = b.button(linha, "SpeedButton9", QStringLiteral("Tira Seleção"));
  VerPed = b.button(linha, "VerPed", QStringLiteral("Ver pedidos"));
  CadGruCli = b.button(linha, "CadGruCli", ftp ? QStringLiteral("Enviar por ftp") : QStringLiteral("Enviar para apli.das nuvens"));

  if (ftp) {
    auto* minimiza = b.button(linha, "Image2", QStringLiteral("Minimiza"));
    connect(minimiza, &QPushButton::clicked, this, [] { app::Minimiza(); });
    TelaFtp = new QWidget(body());
    TelaFtp->setObjectName(QStringLiteral("TelaFtp"));
    b.wide(TelaFtp);
    // A second builder lays out the inside of TelaFtp. The panel is finished and then hidden, and
    // it stays so until CadGruCliClick shows it.
    app::FormBuilder f(this, TelaFtp, 2);
    auto* botoes = campos.cria(f);
    SpeedButton1 = f.button(botoes, "SpeedButton1", QStringLiteral("Enviar"));
    SpeedButton15 = f.button(botoes, "SpeedButton15", QStringLiteral("CANCELA"));
    PainelEspera = faixaDeEspera(f, TelaFtp);
    StatusBar1 = f.note("StatusBar1", QStringLiteral("Desconectado"));
    f.finish();
    TelaFtp->hide();
    Teclado = new TecladoToque(body());
    b.wide(Teclado);
    connect(campos.BitBtn2, &QPushButton::clicked, this, &JanelaEnvio::BitBtn2Click);
    connect(campos.ConnectButton, &QPushButton::clicked, this, &JanelaEnvio::ConnectButtonClick);
    connect(SpeedButton1, &QPushButton::clicked, this, &JanelaEnvio::SpeedButton1Click);
    connect(SpeedButton15, &QPushButton::clicked, this, &JanelaEnvio::SpeedButton15Click);
    // These two carry on the chain of Esc steps that campos.cria set up, which ends at
    // ConnectButton: CANCELA goes back to Enviar, and Enviar to Conectar.
    setEscTarget(SpeedButton1, campos.ConnectButton);
    setEscTarget(SpeedButton15, SpeedButton1);
  }
  b.finish();

  connect(SpeedButton22, &QPushButton::clicked, this, [this] {
    // The code is replaced by whatever choose returns, so a 0 drops an earlier choice; focus moves
    // on to the dates only when there is a code.
    CodRep = filtroRep.choose(23);
    if (CodRep) DatPedIni->setFocus();
  });
  connect(SpeedButton5, &QPushButton::clicked, this, [this] {
    CodRep = 0;
    filtroRep.clear();
  });
  connect(SpeedButton6, &QPushButton::clicked, this, [this] {
    CodCliFil = filtroCli.choose(31);
    DatPedIni->setFocus();
  });
  connect(SpeedButton7, &QPushButton::clicked, this, [this] {
    CodCliFil = 0;
    filtroCli.clear();
  });
  connect(Executa, &QPushButton::clicked, this, &JanelaEnvio::ExecutaClick);
  connect(DBGrid1, &QTableView::doubleClicked, this, &JanelaEnvio::DBGrid1DblClick);
  connect(SpeedButton4, &QPushButton::clicked, this, [this] { SelecionaTodos(true); });
  connect(SpeedButton9, &QPushButton::clicked, this, [this] { SelecionaTodos(false); });
  connect(SpeedButton12, &QPushButton::clicked, this, [this] { ui::andaLinhas(DBGrid1, false, 1); });
  connect(SpeedButton13, &QPushButton::clicked, this, [this] { ui::andaLinhas(DBGrid1, true, 1); });
  connect(VerPed, &QPushButton::clicked, this, &JanelaEnvio::VerPedClick);
  connect(CadGruCli, &QPushButton::clicked, this, &JanelaEnvio::CadGruCliClick);
  // A swipe up moves the list the way the ▼ button does, and a swipe down the way ▲ does, as
  // content dragged under a finger would move.
  ui::ligaSwipe(DBGrid1, [this](const QString& gesto) {
    if (gesto == QLatin1String("sgiUp")) ui::andaLinhas(DBGrid1, true, 12, [](int) { return 10; }, true);
    else if (gesto == QLatin1String("sgiDown")) ui::andaLinhas(DBGrid1, false, 23, [](int) { return 10; }, true);
  });
  // Teclado exists only in the FTP window, so the cloud window gets no keyboard handler.
  if (Teclado)
    teclado = new TecladoDaJanela(this, Teclado,
                                  {FRep, FCli, DatPedIni, DatPedFin, campos.HostTxt, campos.PortTxt, campos.UserTxt,
                                   campos.PassTxt},
                                  {body(), FRep, FCli, TelaFtp, DBGrid1->viewport()});
  finishCreation();
  // never narrower than its title in the window's scaled font
  for (int c = 0; c < int(std::size(kColunas)); ++c)
    DBGrid1->setColumnWidth(c, std::max(kColunas[c].largura, DBGrid1->horizontalHeader()->sectionSizeHint(c)));
}

// The FTP window offers the last 20 days, for example the 5th to the 25th when today is the 25th,
// and waits for the user to search. The cloud window offers today alone and searches at once. Both
// dates are set again each time this runs.
void JanelaEnvio::FormActivate() {
  const QDate hoje = QDate::currentDate();
  periodo.start->setDate(m_via == Via::Ftp ? hoje.addDays(-20) : hoje);
  periodo.end->setDate(hoje);
  if (m_via == Via::Ftp) m_aberta.registra(objectName());
  else ExecutaClick();
}

// Rows are hidden by position in the view, so this has to run again after the rows or their marks
// change. Hidden rows stay in the model and marcados() still sees them.
void JanelaEnvio::soMarcados(bool so) {
  m_soMarcados = so;
  for (int r = 0; r < TCapPed->rowCount(); ++r)
    DBGrid1->setRowHidden(r, so && TCapPed->linhas()[r].sel != QLatin1String("X"));
}

void JanelaEnvio::releLista() {
  const int r = DBGrid1->currentIndex().row();
  // 0 stands for no current row. The order number is kept rather than the row position, because
  // rows may leave the list during the reread.
  const int atual = r >= 0 && r < TCapPed->rowCount() ? TCapPed->linhas()[r].pedido : 0;
  QList<int> pedidos;
  for (const envio::Linha& l : TCapPed->linhas()) pedidos << l.pedido;
  try {
    // If the read fails, atualiza is never reached: the old rows stay and the steps below still
    // work on them.
    TCapPed->atualiza(envio::relidos(data::DMTab(), pedidos));
  } catch (const db::Error& e) {
    Mensagem(e.text());
  }
  // Applied after the reload, since the hidden rows have to match the new positions.
  soMarcados(m_soMarcados);
  for (int i = 0; i < TCapPed->rowCount(); ++i)
    if (TCapPed->linhas()[i].pedido == atual) DBGrid1->selectRow(i);
}

// The new rows replace the old ones and their marks. On a database error the previous list stays,
// and the button is enabled again either way.
void JanelaEnvio::ExecutaClick() {
  // The restriction to marked rows is lifted first, or m_soMarcados would go on applying to a list
  // that was just searched anew.
  soMarcados(false);
  Executa->setEnabled(false);
  envio::Filtro f;
  f.inicio = periodo.start->date();
  f.fim = periodo.end->date();
  f.cliente = CodCliFil;
  f.representada = CodRep;
  f.aceitaVazioSemFiltro = m_via == Via::Ftp;
  try {
    TCapPed->carrega(envio::pedidosParaEnviar(data::DMTab(), f));
  } catch (const db::Error& e) {
    Mensagem(e.text());
  }
  Executa->setText(QStringLiteral("Executa Pesquisa"));
  Executa->setEnabled(true);
  // The search ends on the last row, and so does SelecionaTodos.
  if (TCapPed->rowCount() > 0) DBGrid1->selectRow(TCapPed->rowCount() - 1);
  DBGrid1->setFocus();
}

void JanelaEnvio::DBGrid1DblClick() {
  const int r = DBGrid1->currentIndex().row();
  TCapPed->alternaMarca(r);
  // While only marked rows are shown, a row that loses its mark disappears at once.
  if (m_soMarcados) soMarcados(true);
}

// All rows are brought back before marking, so the user sees everything the marks now cover.
void JanelaEnvio::SelecionaTodos(bool marca) {
  soMarcados(false);
  TCapPed->marcaTodos(marca);
  if (TCapPed->rowCount() > 0) DBGrid1->selectRow(TCapPed->rowCount() - 1);
}

void JanelaEnvio::VerPedClick() {
  const int r = DBGrid1->currentIndex().row();
  if (r < 0 || r >= TCapPed->rowCount()) return;
  const int pedido = TCapPed->linhas()[r].pedido;
  // 042 previews with its own order document, in the manufacturer's layout
  const auto res = m_via == Via::Ftp ? printing::verTipRel042(pedido, verPedido, this)
                                     : printing::imprimeDocumento(documents::Kind::Order, pedido,
                                                                  printing::Destino::Visualizacao);
  // A failure that carries no text is passed over in silence.
  if (!res.ok && !res.erro.isEmpty()) Mensagem(res.erro);
}

// For the cloud this sends at once; for FTP it only opens the server panel. The server settings
// are loaded before the marks are checked, and a failure there leaves the panel as it was.
void JanelaEnvio::CadGruCliClick() {
  if (m_via == Via::Nuvem) {
    enviaPelaNuvem();
    return;
  }
  try {
    // Passing true stores the default settings first when there is no server row yet.
    campos.carrega(true);
  } catch (const db::Error& e) {
    Mensagem(e.text());
    return;
  } catch (const mail::senha::SemChave& e) {
    Mensagem(e.texto());
    return;
  }
  if (TCapPed->marcados().isEmpty()) {
    Mensagem(kNadaMarcado);
    soMarcados(false);
    return;
  }
  soMarcados(true);
  // The panel is shown before pedeSenhaPerdida runs, because that call puts the focus in the
  // password field.
  TelaFtp->show();
  servidor::confereConfiguracao();
  campos.pedeSenhaPerdida();
}

void JanelaEnvio::BitBtn2Click() { campos.grava(); }

// TelaFtp is null in the cloud window, so the Esc rule for the server field applies to the FTP
// window alone. Returning true consumes the key, so neither the field nor the base form handles it
// again.
bool JanelaEnvio::eventFilter(QObject* o, QEvent* e) {
  if (TelaFtp && o == campos.HostTxt && e->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
    Key2 = Qt::Key_Escape;  // leaving by Esc checks nothing
    SpeedButton15Click();
    // Focus moves after the panel is hidden, back to the button that opened it.
    CadGruCli->setFocus(Qt::OtherFocusReason);
    return true;
  }
  return Form::eventFilter(o, e);
}

// Works as a toggle. No session is kept here: m_conectado only records that the last ftp::testa
// passed, and disconnecting just clears the flag and the texts.
void JanelaEnvio::ConnectButtonClick() {
  if (m_conectado) {
    m_conectado = false;
    campos.ConnectButton->setText(QStringLiteral("Conectar"));
    StatusBar1->setText(QStringLiteral("Desconectado"));
    return;
  }
  const auto s = campos.servidorFtp();
  if (!s) return;
  QString falha;
  // Falha is caught inside the function given to runBusy and carried out as text, so the result is
  // handled after the busy bar is done.
  ui::runBusy(PainelEspera, [&] {
    try {
      ftp::testa(*s);
    } catch (const Falha& f) {
      falha = f.text();
    }
  });
  m_conectado = falha.isEmpty();
  campos.ConnectButton->setText(m_conectado ? QStringLiteral("Desconectar") : QStringLiteral("Conectar"));
  StatusBar1->setText(m_conectado ? QStringLiteral("Conectado")
                                  : QStringLiteral("FALHOU - NÃO FOI POSSÍVEL CONECTAR!!! ") + falha);
}

// Needs a passed connection test. When servidorFtp gives nothing the method returns before the
// flag is cleared, so the user can correct the field and press again without a new test.
void JanelaEnvio::SpeedButton1Click() {
  if (!m_conectado) {
    Mensagem(QStringLiteral("VOCÊ NÃO ESTÁ CONECTADO!!!!"));
    campos.ConnectButton->setFocus();
    return;
  }
  const auto servidor = campos.servidorFtp();
  if (!servidor) return;
  const ftp::Servidor& s = *servidor;
  // the send ends the connection, whatever comes of it
  m_conectado = false;
  campos.ConnectButton->setText(QStringLiteral("Conectar"));
  StatusBar1->setText(QStringLiteral("Desconectado"));
  QString fim;
  try {
    // The marks are read now, not when the panel opened, so changes made in between count. The
    // function passed along lets enviaPorFtp run its slow steps under the busy bar.
    const pacote::Pacote p =
        intercambio::enviaPorFtp(data::DMTab(), s, TCapPed->marcados(), [this](const std::function<void()>& f) {
          ui::runBusy(PainelEspera, f);
        });
    // A send can end without an error and still carry no order, for example when each customer's
    // number was refused.
    fim = p.pedidos.isEmpty() ? QStringLiteral("NENHUM PEDIDO FOI ENVIADO") : QStringLiteral("PEDIDO(S) ENVIADO(S)!!");
  } catch (const Falha& f) {
    fim = f.text();
  } catch (const db::Error& e) {
    fim = e.text();
  }
  // the message over a list that shows what was sent
  releLista();
  Mensagem(fim);
}

// Hides the panel but leaves the marks and the restricted view as they are; a new search, or
// marking or clearing all, brings the other rows back.
void JanelaEnvio::SpeedButton15Click() {
  m_conectado = false;
  campos.ConnectButton->setText(QStringLiteral("Conectar"));
  StatusBar1->setText(QStringLiteral("Desconectado"));
  TelaFtp->hide();
}

void JanelaEnvio::enviaPelaNuvem() {
  const QList<int> marcados = TCapPed->marcados();
  soMarcados(true);
  if (marcados.isEmpty()) {
    Mensagem(kNadaMarcado);
    soMarcados(false);
    return;
  }
  const QString pasta = intercambio::pastaNuvem();
  try {
    const pacote::Pacote p = intercambio::enviaPelaNuvem(data::DMTab(), pasta, marcados);
    // The list is refreshed before any message, so the user reads the outcome over the current
    // state.
    releLista();
    if (p.pedidos.isEmpty()) {
      Mensagem(QStringLiteral("NENHUM PEDIDO FOI ENVIADO"));
      return;
    }
    // Stays empty when no firma row is found, and the notice window then opens without a
    // recipient.
    QString email;
    if (const auto firma = data::consulta::firma(data::DMTab().trans(), data::Session::current().CodUS))
      email = firma->toText("EMAIL");
    QVariantMap aviso;
    aviso.insert(QStringLiteral("edtTo"), email);
    aviso.insert(QStringLiteral("edtSubject"), QString(QStringLiteral("Remessa de Pedidos de ") + p.vendedor));
    // The report lines follow an empty first line: two lines A and B give "\r\nA\r\nB".
    aviso.insert(QStringLiteral("Memo1"), QString(QStringLiteral("\r\n") + p.relatorio.join(QStringLiteral("\r\n"))));
    app::WindowRegistry::instance().showModal(2, aviso);
    Mensagem(QStringLiteral("PEDIDO(S) ENVIADO(S) PARA A NUVEM: ") + QFileInfo(pasta).absolutePath());
  } catch (const Falha& f) {
    Mensagem(f.text());
  } catch (const db::Error& e) {
    Mensagem(e.text());
  }
}

}  // namespace exchange
