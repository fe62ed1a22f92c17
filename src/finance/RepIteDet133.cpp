/*
 * Enters, changes, pays and deletes titles payable or receivable, with their instalments and
 * cheques. The title fields stay on Tela1 while one panel at a time opens beside them: accounts,
 * cheques, payment, two searches, client note. Altera says what is under way: 0 a new title, 1 a
 * change begun from a search, 2 one begun from the main list. IdLanFinSalva and ItemSalva carry
 * the current title and instalment between panels. A save goes from tituloDaTela to gravaTitulo,
 * then to the cheque panel, whose closing adjusts the title's value and empties the fields.
 */
#include "finance/RepIteDet133.h"

#include <QItemSelectionModel>
#include <QMap>

#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>

#include "app/FormBuilder.h"
#include "app/JanelaCalc.h"
#include "app/LookupForm.h"
#include "app/WindowRegistry.h"
#include "app/Registros.h"
#include "data/Consultas.h"
#include "data/DataModule.h"
#include "data/Records.h"
#include "finance/Listas.h"
#include "finance/Plano.h"
#include "platform/core/Format.h"
#include "platform/ui/Calendar.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fields.h"
#include "platform/ui/Make.h"
#include "platform/ui/RadioGroup.h"
#include "platform/ui/Style.h"
#include "platform/ui/Widgets.h"

using namespace finance;
using core::Money;

namespace {

// More than a format: grade recognises a money column by comparing against this text, so columns
// made by moeda must keep using it.
const QString kMoeda = QStringLiteral("##,###,##0.00");
constexpr int kLarguraPainel = 600;
const QColor kPago = ui::tcolor(0xC0DCC0);  // clMoneyGreen: a title paid off

QString emReais(Money v) { return core::formatFloat(kMoeda, v); }

// A row of titles paid off: settled, as its instalments are.
QColor corDoTitulo(const ui::QueryModel& m, int linha) {
  // The default QColor is invalid, which leaves the row with no colour of its own.
  return m.value(linha, QStringLiteral("SITUACAO")).toInt() == Quitado ? kPago : QColor();
}

db::Connection& principal() { return data::DMTab().main(); }

// The due list as the grid reads it.
class Vencimentos : public ui::QueryModel::Source {
 public:
  // Takes over the list already read, so the grid pages through memory and the rows stay as they
  // were when the search ran.
  explicit Vencimentos(QVector<Vencimento> v) : m_v(std::move(v)) {}
  QStringList fields() const override {
    // The order must match the values built in read, thirteen in each. IDLANFIN has no column in
    // the grid, yet tituloDaPesquisa needs it to get from an instalment to its title.
    return {QStringLiteral("ID"), QStringLiteral("IDLANFIN"), QStringLiteral("TITULO"), QStringLiteral("NOME"),
            QStringLiteral("CODEXP"), QStringLiteral("DATAVENCIMENTO"), QStringLiteral("VALOR"),
            QStringLiteral("DATAPAGAMENTO"), QStringLiteral("VALORPAGO"), QStringLiteral("BANCO"),
            QStringLiteral("AGENCIA"), QStringLiteral("CONTA"), QStringLiteral("CHEQUE")};
  }
  int count() const override { return int(m_v.size()); }
  QVector<QVector<QVariant>> read(int first, int n) const override {
    QVector<QVector<QVariant>> out;
    // The second bound cuts the last page short: with 25 rows, a request for 10 from row 20 gives
    // rows 20 to 24. A start past the end gives an empty page.
    for (int i = first; i < first + n && i < m_v.size(); ++i) {
      const Vencimento& v = m_v[i];
      // A missing payment date or amount goes out as a null QVariant, so an unpaid instalment is
      // not given a payment of zero.
      out << QVector<QVariant>{v.id, v.idLanFin, v.titulo, v.nome, v.codExp, v.vencimento, v.valor.toDouble(),
                               v.pagamento.isValid() ? QVariant(v.pagamento) : QVariant(),
                               v.valorPago ? QVariant(v.valorPago->toDouble()) : QVariant(), v.banco, v.agencia,
                               v.conta, v.cheque};
    }
    return out;
  }

 private:
  QVector<Vencimento> m_v;
};

// Creates a grid and widens its money columns to hold the largest amount allowed, whatever width
// was asked for, so a large value is not cut off.
ui::DataGrid* grade(QWidget* pai, const char* nome, const QVector<ui::QueryModel::Column>& colunas) {
  auto* g = new ui::DataGrid(pai, QString::fromLatin1(nome));
  g->setColumns(colunas);
  // a value at the limit shows whole
  for (int i = 0; i < colunas.size(); ++i)
    if (colunas[i].format == kMoeda) g->fitColumnTo(i, emReais(core::kValorMaximo));
  return g;
}

ui::QueryModel::Column moeda(const char* campo, const char* titulo, int largura = 90) {
  return {QString::fromLatin1(campo), QString::fromUtf8(titulo), largura, Qt::AlignRight | Qt::AlignVCenter, kMoeda};
}
ui::QueryModel::Column coluna(const char* campo, const char* titulo, int largura = 80) {
  return {QString::fromLatin1(campo), QString::fromUtf8(titulo), largura};
}

// A panel laid out by the form builder, one of those the side pane shows
// one at a time.
QWidget* painel(QStackedWidget* pai, const char* nome) {
  // Created without a parent; addWidget makes the stack its owner.
  auto* p = new ui::Panel(nullptr, QString::fromLatin1(nome));
  pai->addWidget(p);
  return p;
}

// The parties' lookups.
int consultaDe(Parte p) {
  // Gives the lookup window of each kind of party. Nenhuma has none and gives 0.
  switch (p) {
    case Parte::Representada: return 23;
    case Parte::Cliente: return 31;
    case Parte::Vendedor: return 9;
    case Parte::Fornecedor: return 139;
    case Parte::Nenhuma: break;
  }
  return 0;
}

// The one table of party keys, used for key presses and for the buttons of Tela1. Nenhuma tells
// the caller that the key is not one of them.
Parte parteDaTecla(int tecla) {
  switch (tecla) {
    case Qt::Key_F2: return Parte::Representada;
    case Qt::Key_F3: return Parte::Cliente;
    case Qt::Key_F4: return Parte::Vendedor;
    case Qt::Key_F5: return Parte::Fornecedor;
    default: return Parte::Nenhuma;
  }
}

}  // namespace

TRepForDet133::TRepForDet133(QWidget* parent)
    : Form(133, QStringLiteral("Lança contas a pagar/receber - 133"), parent) {
  Tela1 = app::FormBuilder::area(body(), "Tela1");
  {
    app::FormBuilder b(this, body());
    b.stretch(Tela1);
    b.finish();
  }
  // the panels are called over the fields at the left, one at a time: beside
  // them the window would not fit the office screen
  m_paineis = new QStackedWidget;
  m_paineis->setObjectName(QStringLiteral("Paineis"));
  // at least this wide; wider when a panel's fields ask for it
  m_paineis->resize(kLarguraPainel, m_paineis->height());
  app::FormBuilder::overLeft(body(), m_paineis);
  Cal = new ui::CalendarPanel(this, QStringLiteral("Cal"), QStringLiteral("Calendar1"), QStringLiteral("DatLabel"));

  montaTela1();
  montaTelaCon();
  montaTelDeb();
  montaTelPag();
  montaTelPes();
  montaTelPesVcto();
  montaTelaCliObls();
  // The list takes in fields from several panels, so the montaTel functions must have run before
  // it. Each date is linked to the one shared calendar.
  for (ui::DateEdit* d : {DataLancamento, DatVenChe, D1, D2, DatPag, D3, D4, ParVenc}) {
    Cal->liga(d);
    // a blank date field proposes today
    setFocusInAction(d, [d] {
      if (d->isBlank()) d->setDate(QDate::currentDate());
    });
  }
  // These dates may not be left while invalid; a blank one was already given today's date on
  // entry. DatPag is in neither of the two lists, so it has no check on leaving.
  for (ui::DateEdit* d : {DataLancamento, DatVenChe, D2, D4, ParVenc})
    setExitCheck(d, [d] {
      if (d->date().isValid()) return true;
      Mensagem(QStringLiteral("Data Inválida"));
      return false;
    });
  for (ui::DateEdit* d : {D1, D3})
    setExitCheck(d, [d] {
      if (d->date().isValid()) return true;
      Mensagem(QStringLiteral("Data Inválida ... "));
      return false;
    });
  finishCreation();
}

// Builds the title entry and wires its field rules. The order of the builder calls is the order on
// screen, while the order in which the fields are passed is set separately by encadeia.
void TRepForDet133::montaTela1() {
  app::FormBuilder b(this, Tela1, 2);
  b.setTable(QStringLiteral("LANFIN"));
  Titulo = b.text("Titulo", QStringLiteral("Titulo"), "TITULO", 20);
  TipoDebCli = b.radio("TipoDebCli", QStringLiteral("Tipo lançamento"), {QStringLiteral("A Receber"), QStringLiteral("A Pagar")});
  TipoDebCli->setItemIndex(0);
  CodRed = b.text("CodRed", QStringLiteral("Cod.red.pla.conta"), nullptr, 6);
  b.beside();
  auto* conPla = ui::toolButton(nullptr, "ConPla", QStringLiteral("F2"));
  b.field(QString(), conPla, false);
  b.beside();
  LP = ui::label(nullptr, "LP", QString(), Qt::darkBlue);
  b.field(QString(), LP, false);
  Codigo = b.digits("Codigo", QStringLiteral("Cod."), 6);
  const std::pair<const char*, const char*> partes[] = {
      {"ConFor2", "Fornecedor"}, {"ConCli", "Clientes"}, {"ConVen", "Vendedores"}, {"ConForCR", "For.Ctas.P/R"}};
  // The buttons are paired with keys by counting up from F2: ConFor2 gets F2, ConCli F3, ConVen F4
  // and ConForCR F5. This relies on the array order and on Qt numbering its function keys
  // consecutively; a button inserted in the middle would shift the parties after it.
  int tecla = Qt::Key_F2;
  for (const auto& [nome, legenda] : partes) {
    auto* bt = ui::toolButton(nullptr, nome, QString::fromUtf8(legenda));
    const Parte p = parteDaTecla(tecla++);
    connect(bt, &QToolButton::clicked, this, [this, p] { escolheParte(p, Codigo, LC); });
    b.beside();
    b.field(QString(), bt, false);
  }
  LC = b.note("LC", QString());
  b.newRow();
  DataLancamento = b.date("DataLancamento", QStringLiteral("Data do lançamento"));
  ValTit = b.money("ValTit", QStringLiteral("Valor"));
  ConPag = b.text("ConPag", QStringLiteral("CondIção de pagamento"), "CONDICAOPAGAMENTO", 40);
  ValEnt = b.money("ValEnt", QStringLiteral("Valor entrada"));
  NumVez = b.digits("NumVez", QStringLiteral("Nr.Vezes"), 3);
  HistoLinFin = b.text("HistoLinFin", QStringLiteral("Histórico "), "HISTORICO", 90);
  auto* row = b.buttonRow();
  GravaReg = b.button(row, "GravaReg", QStringLiteral("GRAVA"));
  AlteraReg = b.button(row, "AlteraReg", QStringLiteral("Altera registro"));
  CanAlt = b.button(row, "CanAlt", QStringLiteral("CACELA ALTERAÇÃO"));
  BaixaTit = b.button(row, "BaixaTit", QStringLiteral("Pagamento"));
  EliminaReg = b.button(row, "EliminaReg", QStringLiteral("Elimina registro"));
  DatLan = b.button(row, "DatLan", QStringLiteral("Data de lanç."));
  DatVen = b.button(row, "DatVen", QStringLiteral("Data de venc."));
  ChamaCalculadora = b.button(row, "ChamaCalculadora", QStringLiteral("Calculadora"));
  Alterando = b.note("Alterando", QStringLiteral("A L T E R A N D O"));
  Alterando->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
  Alterando->hide();
  Label5 = b.note("Label5", QStringLiteral("Clique no título para entrar no modo de A L T E R A Ç Ã O"));
  DBGLINFIN = grade(nullptr, "DBGLINFIN",
                    {coluna("TITULO", "Título", 160), coluna("DATA_LANCAMENTO", "Data lan.", 90),
                     moeda("VALORTOTAL", "Valor total"), coluna("CODIGO_EXPANDIDO", "Cod. Expandido", 110),
                     moeda("VALORPAGO", "Valor pago")});
  b.stretch(DBGLINFIN);
  DBGrid4 = grade(nullptr, "DBGrid4",
                  {coluna("DATA_VENCIMENTO", "Dt.Vcto.", 90), moeda("VALOR", "Valor"), moeda("VALORPAGO", "Vl.Pgto."),
                   coluna("DATA_PAGAMENTO", "Dt.Pgto", 90)});
  DBGrid4->setMaximumHeight(160);
  DBGLINFIN->setRowBackground(corDoTitulo);
  // The row is ignored on purpose: the instalments shown all belong to one title, so a single
  // flag, set by mostraParcelasDoTitulo, colours them all.
  DBGrid4->setRowBackground([this](const ui::QueryModel&, int) { return m_parcelasDeTituloPago ? kPago : QColor(); });
  b.wide(DBGrid4);
  auto* rodape = b.buttonRow();
  auto* obs = b.button(rodape, "SpeedButton22", QStringLiteral("Obs.cliente - F3"));
  const std::pair<const char*, std::pair<const char*, int>> cadastros[] = {
      {"SpeedButton20", {"Cad.fornc.ctas pagar/receber", 138}},
      {"SpeedButton24", {"Cad. vended.", 12}},
      {"SpeedButton25", {"Cad. fornec.", 22}},
      {"SpeedButton26", {"Cad. clientes ", 8}}};
  for (const auto& [nome, c] : cadastros) {
    // Copied to a plain variable because a structured binding cannot be captured by a lambda in
    // C++17.
    const int janela = c.second;
    connect(b.button(rodape, nome, QString::fromUtf8(c.first)), &QPushButton::clicked, this,
            [janela] { app::WindowRegistry::instance().showModal(janela); });
  }
  b.finish();
  // The path of entry through the fields, ending at GRAVA. The Esc targets below give the way
  // back, which may skip fields: from the history to the down payment, for instance.
  encadeia({Titulo, CodRed, Codigo, DataLancamento, ValTit, ConPag, ValEnt, NumVez, HistoLinFin, GravaReg});
  setEscTarget(DBGLINFIN, Titulo);
  setEscTarget(DBGrid4, Titulo);
  setEscTarget(NumVez, ConPag);
  setEscTarget(HistoLinFin, ValEnt);
  setEscTarget(GravaReg, ValEnt);
  // These three need keys that the ordinary exit checks do not see: Esc during a change, F2 for
  // the accounts, F2 to F5 for the parties.
  for (QWidget* w : {static_cast<QWidget*>(Titulo), static_cast<QWidget*>(CodRed), static_cast<QWidget*>(Codigo)})
    w->installEventFilter(this);

  // coming back to the title (to mend it, from another field) keeps what
  // was typed: the fields are emptied when another title is asked for
  // (after a save, a deletion, the end of a change)
  setFocusInAction(Titulo, [this] {
    TipLan = TipoDebCli->itemIndex() + 1;
    listaTitulos();
  });
  // the condition takes digits and separators; an 'A' stands for cash
  connect(ConPag, &QLineEdit::textEdited, this, [this](const QString& t) {
    // An A anywhere in the text replaces all of it. setText does not emit textEdited, so this
    // handler is not started again by its own change.
    if (t.contains(QLatin1Char('A'))) ConPag->setText(QStringLiteral("A VISTA"));
  });
  // The list follows the title at each keystroke. Text set by the program does not trigger it, so
  // loading a title leaves the list alone.
  connect(Titulo, &QLineEdit::textEdited, this, [this](const QString& t) {
    DBGLINFIN->open(gradeTitulos(principal(), t));
    DBGLINFIN->last();
  });
  // The account name is blanked on entry and written again only once validaConta accepts the code,
  // so a name on screen belongs to a code that passed.
  setFocusInAction(CodRed, [this] {
    TipLan = TipoDebCli->itemIndex() + 1;
    LP->clear();
  });
  setExitCheck(CodRed, [this] { return CodRedExit(); });
  connect(conPla, &QToolButton::clicked, this, [this] { mostraPainel(TelaCon); });
  // Gives the party code a meaning before one is chosen: without F2 to F5, a number typed here is
  // taken as a supplier of accounts payable and receivable.
  setFocusInAction(Codigo, [this] {
    if (LanCod == 0) LanCod = int(Parte::Fornecedor);
  });
  // Decides whether the party field may be left. It passes freely in a change begun from a search
  // or while the account list is up; an empty code opens the lookup, and a typed one must exist.
  setExitCheck(Codigo, [this] {
    // while the account is picked from the list the party comes later
    if (Altera == 1 || TelaCon->isVisible()) return true;
    if (Codigo->text().trimmed().isEmpty()) {
      // a click elsewhere (the supplier registry the message names, a
      // button) goes there: the lookup opens for Enter in the field only
      if (saidaPeloMouse()) return true;
      // Called with false, so the lookup does not put the focus back itself; the result of this
      // check decides where it goes. The field is then read again, because the lookup may have
      // filled it.
      escolheParte(Parte(LanCod == 0 ? int(Parte::Fornecedor) : LanCod), Codigo, LC, false);
      if (!Codigo->text().trimmed().isEmpty()) return true;
      // nothing chosen: the field keeps the focus (the lookup is not opened
      // again by the focus coming back)
      Mensagem(QStringLiteral("NENHUM CÓDIGO ESCOLHIDO - DIGITE O CÓDIGO OU ESCOLHA COM F2 A F5 (UM FORNECEDOR "
                              "NOVO SE CADASTRA EM \"Cad.fornc.ctas pagar/receber\")"));
      return false;
    }
    return resolveParte(Codigo, LC);
  });
  // TipLan is set first because the comparison below uses it. The account code stays in its field
  // and only its name and expanded code are dropped, so the user can see what has to be replaced.
  connect(TipoDebCli, &ui::RadioGroup::clicked, this, [this](int i) {
    TipLan = i + 1;
    // an account of the other type shown is no longer the title's: it is
    // checked again when the field is passed (or refused at GRAVA)
    if (const auto c = plano::conta(principal(), CodRed->text().trimmed().toInt()); !c || c->tipo != TipLan) {
      LP->clear();
      CodExp.clear();
    }
    Titulo->setFocus(Qt::OtherFocusReason);
  });
  connect(GravaReg, &QPushButton::clicked, this, &TRepForDet133::GravaRegClick);
  connect(AlteraReg, &QPushButton::clicked, this, &TRepForDet133::AlteraRegClick);
  connect(DBGLINFIN, &QTableView::doubleClicked, this, &TRepForDet133::AlteraRegClick);
  connect(CanAlt, &QPushButton::clicked, this, &TRepForDet133::CanAltClick);
  connect(EliminaReg, &QPushButton::clicked, this, &TRepForDet133::EliminaRegClick);
  connect(BaixaTit, &QPushButton::clicked, this, &TRepForDet133::BaixaTitClick);
  connect(DBGLINFIN, &ui::DataGrid::currentRowChanged, this, [this] {
    // during a change, the title being changed wherever the list stands
    mostraParcelasDoTitulo(Altera != 0 ? IdLanFinSalva : DBGLINFIN->currentValue(QStringLiteral("ID")).toInt());
  });
  connect(DatLan, &QPushButton::clicked, this, [this] {
    mostraPainel(TelPes);
    LPes->clear();
    CodPes->setFocus(Qt::OtherFocusReason);
  });
  connect(DatVen, &QPushButton::clicked, this, [this] {
    mostraPainel(TelPesVcto);
    CodPesV->setFocus(Qt::OtherFocusReason);
  });
  connect(ChamaCalculadora, &QPushButton::clicked, this, [this] {
    // the program's own calculator, where the mouse is
    auto* calc = new TfrmCalc(this);
    // The calculator frees itself when closed, so no pointer to it is kept. It is opened with
    // show, which does not hold up the entry.
    calc->setAttribute(Qt::WA_DeleteOnClose);
    calc->move(QCursor::pos());
    calc->show();
  });
  connect(obs, &QPushButton::clicked, this, &TRepForDet133::mostraCliObs);
}

// Builds the list of accounts for the title. Its rows are not read here: mostraPainel reads them
// at each opening, for the type of entry chosen at that moment.
void TRepForDet133::montaTelaCon() {
  TelaCon = painel(m_paineis, "TelaCon");
  app::FormBuilder b(this, TelaCon);
  b.note("LabelCon", QStringLiteral("Plano de contas financeiro"));
  TipoConsulta = b.radio("TipoConsulta", QStringLiteral("Por código"), {QStringLiteral("Reduzido"), QStringLiteral("Expandido")});
  TipoConsulta->setItemIndex(0);
  DBGrid2 = grade(nullptr, "DBGrid2",
                  {coluna("CODRED", "CODRED", 70), coluna("CODIGOEXPANDIDO", "CODIGOEXPANDIDO", 140),
                   coluna("DESCRICAO", "DESCRICAO", 200)});
  b.stretch(DBGrid2);
  auto* row = b.buttonRow();
  auto* seleciona = b.button(row, "SpeedButton8", QStringLiteral("Seleciona"));
  auto* retorna = b.button(row, "SpeedButton9", QStringLiteral("Retorna"));
  b.finish();
  connect(TipoConsulta, &ui::RadioGroup::clicked, this, [this](int i) {
    DBGrid2->open(gradeContas(principal(), 0, i == 1));
    DBGrid2->last();
  });
  // Shared by the button, the double click and Enter. The panel closes before the account is
  // checked, so a message or a change of focus from the check meets the entry fields uncovered.
  // The focus goes on to the party only if the account is accepted.
  auto escolhe = [this] {
    const int cod = DBGrid2->currentValue(QStringLiteral("CODRED")).toInt();
    if (cod == 0) return;
    CodRed->setText(QString::number(cod));
    mostraPainel(nullptr);
    if (validaConta(cod)) Codigo->setFocus(Qt::OtherFocusReason);
  };
  connect(seleciona, &QPushButton::clicked, this, escolhe);
  connect(DBGrid2, &QTableView::doubleClicked, this, escolhe);
  setEnterAction(DBGrid2, escolhe);
  connect(retorna, &QPushButton::clicked, this, [this] {
    mostraPainel(nullptr);
    CodRed->setFocus(Qt::OtherFocusReason);
  });
}

// Builds the panel shown after a save: instalments at the top, the fields and list of cheques of
// the current instalment below. The actions here work on IdLanFinSalva and ItemSalva, so both must
// be set before the panel is used.
void TRepForDet133::montaTelDeb() {
  TelDeb = painel(m_paineis, "TelDeb");
  app::FormBuilder b(this, TelDeb, 2);
  b.setTable(QStringLiteral("CHEITEMLANFIN"));
  ValTotL = b.note("ValTotL", QStringLiteral("Valor Total "));
  DBGridItem = grade(nullptr, "DBGridItem",
                     {coluna("ID", "It.", 50), coluna("DATA_VENCIMENTO", "Dt.Vcto.", 85), moeda("VALOR", "VALOR"),
                      moeda("VALORPAGO", "Val.Pag."), coluna("SITUACAO", "Sit", 35), coluna("DATA_PAGAMENTO", "Dt.Pgto.", 85),
                      coluna("SEQDEBCLI", "SEQDEBCLI", 60)});
  DBGridItem->setMaximumHeight(170);
  b.wide(DBGridItem);
  ParVenc = b.date("ParVenc", QStringLiteral("Vencimento da parcela"));
  ParValor = b.money("ParValor", QStringLiteral("Valor da parcela"));
  auto* parcelas = b.buttonRow();
  AlteraParcela = b.button(parcelas, "AlteraParcela", QStringLiteral("ALTERA PARCELA"));
  IncluiParcela = b.button(parcelas, "IncluiParcela", QStringLiteral("INCLUI PARCELA"));
  EliRegItem = b.button(parcelas, "EliRegItem", QStringLiteral("ELIMINA REG."));
  auto* associa = b.button(parcelas, "SpeedButton21", QStringLiteral("Associa cheque(s)"));
  Banco = b.digits("Banco", QStringLiteral("Banco"), 6);
  Agencia = b.text("Agencia", QStringLiteral("Agência"), "AGENCIA", 30);
  Conta = b.text("Conta", QStringLiteral("Nr.Conta"), "CONTA", 30);
  Cheque = b.text("Cheque", QStringLiteral("Cheque"), "CHEQUE", 40);
  ValChe = b.money("ValChe", QStringLiteral("Valor do cheque"));
  DatVenChe = b.date("DatVenChe", QStringLiteral("Data do vencimento"));
  ObsChe = b.text("ObsChe", QStringLiteral("Observação"), "OBS", 90);
  auto* cheques = b.buttonRow();
  GravaCheque = b.button(cheques, "GravaCheque", QStringLiteral("GRAVA"));
  EliRegChe = b.button(cheques, "EliRegChe", QStringLiteral("Elimina reg."));
  Image3 = b.button(cheques, "Image3", QStringLiteral("FECHA"));
  DBGrid1 = grade(nullptr, "DBGrid1",
                  {coluna("BANCO", "BANCO", 50), coluna("AGENCIA", "AGENCIA", 70), coluna("CONTA", "CONTA", 80),
                   coluna("CHEQUE", "CHEQUE", 80), moeda("VALOR", "VALOR"), coluna("SITUACAO", "SIT", 35)});
  b.stretch(DBGrid1);
  b.finish();
  encadeia({Banco, Agencia, Conta, Cheque, ValChe, DatVenChe, ObsChe, GravaCheque});
  setEscTarget(Banco, DBGridItem);
  setEscTarget(DBGrid1, DBGridItem);

  // Moving in the list changes the current instalment. Its date and value go into the edit fields
  // and its cheques into the lower list, so the three always speak of the same row. With no row,
  // the id is 0 and the actions that test it do nothing.
  connect(DBGridItem, &ui::DataGrid::currentRowChanged, this, [this] {
    ItemSalva = DBGridItem->currentValue(QStringLiteral("ID")).toInt();
    ParVenc->setDate(DBGridItem->currentValue(QStringLiteral("DATA_VENCIMENTO")).toDate());
    ParValor->setValue(Money::fromDouble(DBGridItem->currentValue(QStringLiteral("VALOR")).toDouble()));
    carregaCheques();
  });
  connect(AlteraParcela, &QPushButton::clicked, this, [this] {
    if (ItemSalva == 0) return;
    // no lower than what was paid of it: the title's own floor
    if (!gravou([&] { return alteraParcela(data::DMTab(), ItemSalva, ParVenc->date(), ParValor->value()); })) {
      ParValor->setFocus(Qt::OtherFocusReason);
      return;
    }
    carregaParcelas();
  });
  // Adds an empty instalment to the saved title, with the sequence number remembered by
  // GravaRegClick. The list is read again even after an error, to show what is stored, and the
  // cursor goes to the last row.
  connect(IncluiParcela, &QPushButton::clicked, this, [this] {
    try {
      incluiParcelaVazia(data::DMTab(), IdLanFinSalva, SeqDebCliAnt);
    } catch (const db::Error& e) {
      erro(e);
    }
    carregaParcelas();
    DBGridItem->last();
  });
  connect(EliRegItem, &QPushButton::clicked, this, [this] {
    if (ItemSalva == 0) return;
    try {
      eliminaParcela(data::DMTab(), ItemSalva);
    } catch (const db::Error& e) {
      erro(e);
    }
    carregaParcelas();
    DBGridItem->last();
  });
  // A settled instalment takes no more cheques. The bank field repeats the test in its entry step,
  // because it can also be reached without this button.
  connect(associa, &QPushButton::clicked, this, [this] {
    const auto p = parcela(principal(), ItemSalva);
    if (p && p->situacao == Quitado) {
      Mensagem(QStringLiteral("ESTE ITEM JÁ ESTÁ QUITADO"));
      DBGridItem->setFocus(Qt::OtherFocusReason);
      return;
    }
    Banco->setFocus(Qt::OtherFocusReason);
  });
  // Prepares a cheque for the current instalment: due date and reference are filled in from it.
  // The steps are skipped when the instalment no longer exists.
  setFocusInAction(Banco, [this] {
    const auto p = parcela(principal(), ItemSalva);
    if (!p) return;
    if (p->situacao == Quitado) {
      Mensagem(QStringLiteral("ESTE ITEM JÁ ESTÁ QUITADO"));
      DBGridItem->setFocus(Qt::OtherFocusReason);
      return;
    }
    // the instalment's value proposed, and taken back at the next entry
    if (ValChe->text().isEmpty()) ValChe->setValue(p->valor);
    else ValChe->clear();
    if (DatVenChe->isBlank()) DatVenChe->setDate(p->vencimento);
    // Cut to 90 characters, the length given to the field, since a long name plus the prefix could
    // exceed it.
    ObsChe->setText(QString(QStringLiteral("REF.") + LC->text()).left(90));
  });
  connect(GravaCheque, &QPushButton::clicked, this, &TRepForDet133::GravaChequeClick);
  connect(EliRegChe, &QPushButton::clicked, this, [this] {
    const int id = DBGrid1->currentValue(QStringLiteral("ID")).toInt();
    if (id == 0) return;
    try {
      eliminaCheque(data::DMTab(), id);
    } catch (const db::Error& e) {
      erro(e);
    }
    carregaCheques();
  });
  connect(Image3, &QPushButton::clicked, this, &TRepForDet133::FechaCheques);
}

// Builds the payment panel. A payment is aimed either at an instalment or at one of its cheques;
// Baixa holds which (1 or 2), and 0 means that nothing has been chosen yet.
void TRepForDet133::montaTelPag() {
  TelPag = painel(m_paineis, "TelPag");
  app::FormBuilder b(this, TelPag);
  b.setTable(QStringLiteral("PAGFIN"));
  b.note("LabelPag", QStringLiteral("Baixa de títulos"));
  DBGridItemPag = grade(nullptr, "DBGridItemPag",
                        {coluna("ID", "It.", 50), coluna("DATA_VENCIMENTO", "Dt.Vcto.", 85), moeda("VALOR", "VALOR"),
                         coluna("SITUACAO", "Sit", 35), moeda("VALORPAGO", "Val.Pago")});
  b.wide(DBGridItemPag);
  DBGridChePag = grade(nullptr, "DBGridChePag",
                       {coluna("BANCO", "BANCO", 50), coluna("AGENCIA", "AGENCIA", 70), coluna("CONTA", "CONTA", 80),
                        coluna("CHEQUE", "CHEQUE", 80), moeda("VALOR", "VALOR")});
  DBGridChePag->setMaximumHeight(140);
  b.wide(DBGridChePag);
  DatPag = b.date("DatPag", QStringLiteral("Data do pagamento"));
  ValPag = b.money("ValPag", QStringLiteral("Valor Pago"));
  Historico = b.text("Historico", QStringLiteral("Histórico"), "HISTORICO", 90);
  b.note("LabelEfetiva", QStringLiteral("Clique para efetivar o pagamento"));
  auto* row = b.buttonRow();
  BitBtn1 = b.button(row, "BitBtn1", QStringLiteral("Efetiva"));
  Image4 = b.button(row, "Image4", QStringLiteral("FECHA"));
  b.finish();
  encadeia({DatPag, ValPag, Historico, BitBtn1});
  setEscTarget(DatPag, DBGridItemPag);
  connect(DBGridItemPag, &QTableView::clicked, this, &TRepForDet133::EscolheParcelaPagamento);
  connect(DBGridItemPag, &QTableView::doubleClicked, this, &TRepForDet133::EscolheParcelaPagamento);
  setEnterAction(DBGridItemPag, [this] { EscolheParcelaPagamento(); });
  // Moving to another instalment shows its cheques and withdraws the earlier choice, so a payment
  // prepared for one row is not carried out after the cursor has left it.
  connect(DBGridItemPag, &ui::DataGrid::currentRowChanged, this, [this] {
    ItemSalva = DBGridItemPag->currentValue(QStringLiteral("ID")).toInt();
    DBGridChePag->open(gradeCheques(principal(), ItemSalva, true));
    Baixa = 0;
  });
  connect(DBGridChePag, &QTableView::clicked, this, &TRepForDet133::EscolheChequePagamento);
  connect(BitBtn1, &QPushButton::clicked, this, &TRepForDet133::EfetivaClick);
  connect(Image4, &QPushButton::clicked, this, [this] {
    // what the payments left (instalments of 0,00 of earlier plans) settled
    try {
      recalculaTitulo(data::DMTab(), IdLanFinSalva);
    } catch (const db::Error& e) {
      erro(e);
    }
    // Where to go back to: the search, if the payment was called from it or a change begun there
    // is under way, otherwise the entry. It is read before mostraPainel, which rewrites the
    // property.
    const bool daPesquisa = Altera == 1 || TelPes->property("aberto").toBool();
    mostraPainel(daPesquisa ? TelPes : nullptr);
    listaTitulos();
    DBGLINFIN->locate(QStringLiteral("ID"), IdLanFinSalva);
    if (!daPesquisa) Titulo->setFocus(Qt::OtherFocusReason);
  });
}

// Builds the criteria common to both search panels. The widgets go back through references to
// pointers, so each panel fills its own members from one body of code, and the names in n keep
// them apart.
void TRepForDet133::montaPesquisa(app::FormBuilder& b, const NomesPesquisa& n, QLineEdit*& codigo, QLabel*& nome,
                                  ui::DateEdit*& de, ui::DateEdit*& ate, ui::RadioGroup*& tipo,
                                  ui::RadioGroup*& opcao, QPushButton*& pesquisa) {
  b.note(n.titulo, QString::fromUtf8(n.legenda));
  b.newRow();
  codigo = b.digits(n.codigo, QStringLiteral("Cod.(= 0 todos)"), 6);
  nome = b.note(n.nome, QString());
  de = b.date(n.de, QString::fromUtf8(n.rotuloData));
  b.beside();  // the period's two dates side by side
  ate = b.date(n.ate, QStringLiteral("a"));
  tipo = b.radio(n.tipo, QStringLiteral("Tipo lan."), {QStringLiteral("A Receber"), QStringLiteral("A Pagar")});
  opcao = b.radio(n.opcao, QStringLiteral("Opc."), {QStringLiteral("Todos"), QStringLiteral("Aberto"), QStringLiteral("Quitados")});
  tipo->setItemIndex(0);
  opcao->setItemIndex(0);
  pesquisa = b.button(b.buttonRow(), n.pesquisa, QStringLiteral("Pesquisar"));
  codigo->installEventFilter(this);
  // 0 or nothing: every party
  setExitCheck(codigo, [this, codigo, nome] {
    if (codigo->text().trimmed() == QLatin1String("0") || codigo->text().trimmed().isEmpty()) {
      nome->setText(QStringLiteral("TODOS"));
      return true;
    }
    // LanCod is shared with the entry fields. Here the kind assumed is Representada, while the
    // entry assumes Fornecedor.
    if (LanCod == 0) LanCod = int(Parte::Representada);
    return resolveParte(codigo, nome);
  });
}

// The same handlers serve both panels. They find the title through tituloDaPesquisa, which looks
// at the panel that is visible.
QPushButton* TRepForDet133::montaAcoesPesquisa(app::FormBuilder& b, const NomesPesquisa& n) {
  auto* acoes = b.buttonRow();
  connect(b.button(acoes, n.alterar, QStringLiteral("Alterar ")), &QPushButton::clicked, this,
          &TRepForDet133::AlterarPesquisa);
  connect(b.button(acoes, n.efetiva, QStringLiteral("Efetiva o pagamento")), &QPushButton::clicked, this,
          &TRepForDet133::EfetivaPesquisa);
  connect(b.button(acoes, n.elimina, QStringLiteral("Elimina")), &QPushButton::clicked, this,
          &TRepForDet133::EliminaPesquisa);
  auto* fecha = b.button(acoes, n.fecha, QStringLiteral("FECHA"));
  connect(fecha, &QPushButton::clicked, this, [this] {
    mostraPainel(nullptr);
    // a change begun from the list and not saved is left as CACELA
    // ALTERAÇÃO leaves it
    if (Altera != 0) CanAltClick();
    Titulo->setFocus(Qt::OtherFocusReason);
  });
  return fecha;
}

// The first search, by entry date, with one row per title. The strings in n are read by position,
// so their order must follow the members of NomesPesquisa.
void TRepForDet133::montaTelPes() {
  TelPes = painel(m_paineis, "TelPes");
  app::FormBuilder b(this, TelPes, 2);
  const NomesPesquisa n{"LabelPes", "Pesquisa de lançamentos", "CodPes", "LCPes", "D1", "D2", "Data do lançamento",
                        "TipLanCon", "Op", "Pesq", "SpeedButton6", "SpeedButton5", "EliLanFin", "Image2"};
  montaPesquisa(b, n, CodPes, LCPes, D1, D2, TipLanCon, Op, Pesq);
  DBGridLanFin = grade(nullptr, "DBGridLanFin",
                       {coluna("TITULO", "Título", 120), coluna("DATA_LANCAMENTO", "Data lan.", 85),
                        moeda("VALORTOTAL", "Valor total"), coluna("CODIGO_EXPANDIDO", "Cod. Expandido", 90),
                        moeda("VALORPAGO", "Val. pago"), coluna("HISTORICO", "Hist.", 150)});
  DBGridLanFin->setRowBackground(corDoTitulo);
  b.stretch(DBGridLanFin);
  LPes = b.note("LPes", QString());
  DBGridItemPes = grade(nullptr, "DBGridItemPes",
                        {coluna("DATA_VENCIMENTO", "Dt.Vcto.", 85), moeda("VALOR", "VALOR"), coluna("SITUACAO", "Sit.", 40)});
  DBGridItemPes->setMaximumHeight(120);
  b.wide(DBGridItemPes);
  DBGrid5 = grade(nullptr, "DBGrid5",
                  {coluna("BANCO", "BANCO", 50), coluna("AGENCIA", "AGENCIA", 70), coluna("CONTA", "CONTA", 80),
                   coluna("CHEQUE", "CHEQUE", 80), moeda("VALOR", "VALOR")});
  DBGrid5->setMaximumHeight(100);
  b.wide(DBGrid5);
  Image2 = montaAcoesPesquisa(b, n);
  b.finish();
  encadeia({CodPes, D1, D2, Pesq});
  setEscTarget(DBGridLanFin, CodPes);
  connect(Pesq, &QPushButton::clicked, this, &TRepForDet133::PesqClick);
  // The first link of a chain: the title chosen fills its instalments, and the instalment chosen
  // fills its cheques in the handler below. The party's name is blanked first, so it does not stay
  // when the title is no longer found.
  connect(DBGridLanFin, &ui::DataGrid::currentRowChanged, this, [this] {
    const int id = DBGridLanFin->currentValue(QStringLiteral("ID")).toInt();
    DBGridItemPes->open(gradeParcelas(principal(), id));
    LPes->clear();
    if (const auto titulo = finance::titulo(principal(), id))
      LPes->setText(nomeDaParte(data::DMTab(), titulo->parte, titulo->codigoParte).value_or(QString()));
  });
  connect(DBGridItemPes, &ui::DataGrid::currentRowChanged, this, [this] {
    DBGrid5->open(gradeCheques(principal(), DBGridItemPes->currentValue(QStringLiteral("ID")).toInt()));
  });
}

// The second search, by due date, with one row per instalment. A title in three instalments can
// therefore appear three times, and ID here is not the title's id.
void TRepForDet133::montaTelPesVcto() {
  TelPesVcto = painel(m_paineis, "TelPesVcto");
  app::FormBuilder b(this, TelPesVcto, 2);
  const NomesPesquisa n{"LabelVcto", "Pesquisa por data de vencimento", "CodPesV", "LCPesV", "D3", "D4",
                        "Data do vencimento", "TipLanConVcto", "Op2", "PesVcto", "SpeedButton12", "SpeedButton19",
                        "SpeedButton18", "Image5"};
  montaPesquisa(b, n, CodPesV, LCPesV, D3, D4, TipLanConVcto, Op2, PesVcto);
  DBGrid7 = grade(nullptr, "DBGrid7",
                  {coluna("ID", "It.", 40), coluna("TITULO", "Título", 100), coluna("NOME", "Nome", 150),
                   coluna("CODEXP", "CodExp", 80), coluna("DATAVENCIMENTO", "Dt.Vencimento", 85),
                   moeda("VALOR", "Val.Tit"), coluna("DATAPAGAMENTO", "Dt. Pgto.", 85), moeda("VALORPAGO", "ValorPago"),
                   coluna("BANCO", "Banco", 50), coluna("AGENCIA", "Agencia", 60), coluna("CONTA", "Conta", 70),
                   coluna("CHEQUE", "Cheque", 70)});
  b.stretch(DBGrid7);
  Image5 = montaAcoesPesquisa(b, n);
  b.finish();
  encadeia({CodPesV, D3, D4, PesVcto});
  setEscTarget(DBGrid7, CodPesV);
  connect(PesVcto, &QPushButton::clicked, this, &TRepForDet133::PesVctoClick);
}

// Builds the client note panel. Its exit button is kept in m_saiCliObs so that Esc in the note can
// press it.
void TRepForDet133::montaTelaCliObls() {
  TelaCliObls = painel(m_paineis, "TelaCliObls");
  app::FormBuilder b(this, TelaCliObls);
  Label12 = b.note("Label12", QStringLiteral("OBSERVAÇÃO REFERENTE AO CLIENTE"));
  CliObs = b.memo("CliObs", QString(), 10);
  Trans = b.check("Trans", QStringLiteral("Deseja que esta observação seja transferida para a observação do pedido"));
  Apresenta = b.check("Apresenta",
                      QStringLiteral("Apresenta esta observação toda vez que se faz um pedido para este cliente"));
  auto* row = b.buttonRow();
  auto* grava = b.button(row, "GraCliObs", QStringLiteral("GRAVA"));
  auto* apaga = b.button(row, "DelCliObs", QStringLiteral("Deletar"));
  auto* sai = b.button(row, "CanCliObs", QStringLiteral("SAIR"));
  b.finish();
  connect(grava, &QPushButton::clicked, this, &TRepForDet133::gravaCliObs);
  connect(apaga, &QPushButton::clicked, this, &TRepForDet133::eliminaCliObs);
  m_saiCliObs = sai;
  connect(sai, &QPushButton::clicked, this, [this] {
    mostraPainel(nullptr);
    Codigo->setFocus(Qt::OtherFocusReason);
  });
}

// Each activation starts as a new entry: the change state is dropped before the list is read and
// the focus set, because the steps those start look at Altera.
void TRepForDet133::FormActivate() {
  Altera = 0;
  listaTitulos();
  Titulo->setFocus(Qt::OtherFocusReason);
}

// Handles keys before the field does and returns true for those it used, so they go no further.
// The tests go from the particular to the general: Esc in the title under a change, F2 in the
// account, Esc in a panel, then the party keys. F2 in CodRed must come before the last, where the
// same key means Representada.
bool TRepForDet133::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    const int tecla = static_cast<QKeyEvent*>(e)->key();
    // Esc in the title cancels a change under way (else it closes the window)
    if (o == Titulo && tecla == Qt::Key_Escape && Altera != 0) {
      CanAltClick();
      return true;
    }
    if (o == CodRed && tecla == Qt::Key_F2) {
      mostraPainel(TelaCon);
      return true;
    }
    // Esc in a panel's first control closes the panel, not the window
    if (tecla == Qt::Key_Escape) {
      // The panel's own close button is pressed instead of hiding the panel, so that its closing
      // steps run too, such as the settling done by FECHA in the payment panel.
      QAbstractButton* fecha = o == DBGridItem      ? static_cast<QAbstractButton*>(Image3)
                               : o == DBGridItemPag ? Image4
                               : o == CodPes        ? Image2
                               : o == CodPesV       ? Image5
                               : o == CliObs        ? m_saiCliObs
                                                    : nullptr;
      if (fecha) {
        Key2 = Qt::Key_Escape;  // leaving the field runs none of its exit steps
        fecha->click();
        return true;
      }
      // The account list has no exit step to run: Esc closes it, empties the account code and goes
      // back to that field.
      if (o == DBGrid2) {
        mostraPainel(nullptr);
        CodRed->clear();
        CodRed->setFocus(Qt::OtherFocusReason);
        return true;
      }
    }
    const Parte p = parteDaTecla(tecla);
    if (p != Parte::Nenhuma) {
      // The comma makes the lookup run first and then reports the key as used, even if the user
      // chose nothing. The three fields differ only in where the code and the name are written.
      if (o == Codigo) return escolheParte(p, Codigo, LC), true;
      if (o == CodPes) return escolheParte(p, CodPes, LCPes), true;
      if (o == CodPesV) return escolheParte(p, CodPesV, LCPesV), true;
    }
  }
  return Form::eventFilter(o, e);
}

// Shows the panel given, or hides the pane for null. The one visible before is replaced, so
// callers need not close it. The property "aberto" records whether the search by entry date is the
// one shown; abrePagamento saves and restores it around this call.
void TRepForDet133::mostraPainel(QWidget* p) {
  TelPes->setProperty("aberto", p == TelPes);
  // the focus leaves a panel that goes before it goes, quietly: handed on
  // by Qt to the next field, that field's entry step would run (the
  // title's empties what was typed)
  if (QWidget* f = QApplication::focusWidget(); f && m_paineis->isAncestorOf(f) && m_paineis->currentWidget() != p)
    Tela1->setFocus(Qt::ActiveWindowFocusReason);
  if (!p) {
    m_paineis->hide();
    return;
  }
  m_paineis->setCurrentWidget(p);
  m_paineis->show();
  if (p == TelaCon) {
    // the type chosen now, whatever it was when the account field was entered
    TipLan = TipoDebCli->itemIndex() + 1;
    // Read again at each opening, with the type just taken from the radio, so the list offers
    // accounts that validaConta will not refuse for their type.
    DBGrid2->open(gradeContas(principal(), TipLan));
    DBGrid2->setFocus(Qt::OtherFocusReason);
    // said once the list is up (it may open as a field is left)
    if (DBGrid2->rows()->rowCount() == 0)
      QTimer::singleShot(0, this, [t = TipLan] { Mensagem(plano::semContasDoTipo(t)); });
  }
}

// Reads the whole list, without the filter typed in the title. With ultimo false the cursor is not
// sent to the end, as after a cancelled change.
void TRepForDet133::listaTitulos(bool ultimo) {
  DBGLINFIN->open(gradeTitulos(principal()));
  if (ultimo) DBGLINFIN->last();
}

// Empties what belongs to one title. The entry date and the type stay, which spares typing when
// several titles of a day are entered. LanCod goes back to 0, so the next party is again assumed
// to be a supplier.
void TRepForDet133::novoTitulo() {
  for (QLineEdit* e : {Titulo, CodRed, Codigo, static_cast<QLineEdit*>(ValTit), ConPag,
                       static_cast<QLineEdit*>(ValEnt), NumVez, HistoLinFin})
    e->clear();
  LP->clear();
  LC->clear();
  CodExp.clear();
  LanCod = 0;
}

// Leaves the account field in one of three ways: a mouse click elsewhere with nothing typed goes
// through, an empty field opens the list, and a typed code must be accepted by validaConta. The
// click on the type is tested first, so that it goes through even with a code typed.
bool TRepForDet133::CodRedExit() {
  const QString t = CodRed->text().trimmed();
  // a click on the entry's type is that type being chosen: the account is
  // looked up under it when the field is passed again (GRAVA refuses one
  // of the other type)
  if (saidaPeloMouse() && TipoDebCli->isAncestorOf(QApplication::focusWidget())) return true;
  if (t.isEmpty()) {
    // a click elsewhere goes there: the list opens for Enter in the field
    if (saidaPeloMouse()) return true;
    mostraPainel(TelaCon);
    // the list takes the focus once the move to the next field is over
    QTimer::singleShot(0, DBGrid2, [this] {
      if (TelaCon->isVisible()) DBGrid2->setFocus(Qt::OtherFocusReason);
    });
    return true;
  }
  return validaConta(t.toInt());
}

// Accepts an account only if it exists, is of the type chosen and sits at a level that takes
// entries. On success it shows the name and may also fill in the party. CodExp is set before the
// level test, so after a refusal for level it holds the refused account's code.
bool TRepForDet133::validaConta(int codRed) {
  TipLan = TipoDebCli->itemIndex() + 1;
  const auto c = plano::conta(principal(), codRed);
  // Two refusals with their own texts: an account that exists under the other type is named as
  // such, so the user knows the code itself was right.
  if (!c || c->tipo != TipLan) {
    Mensagem(c ? plano::contaDeOutroTipo(*c, TipLan) : plano::kContaNaoEncontrada);
    return false;
  }
  CodExp = c->codigoExpandido;
  switch (plano::lancavel(c->codigoExpandido)) {
    case plano::Lancavel::NivelZero:
      Mensagem(QStringLiteral("NÃO SE DEVE LANÇAR NESTE NÍVEL DE CONTA"));
      CodRed->setFocus(Qt::OtherFocusReason);
      return false;
    case plano::Lancavel::Invalido:
      Mensagem(QStringLiteral("CÓDIGO NÃO ENCONTRADO"));
      CodRed->setFocus(Qt::OtherFocusReason);
      return false;
    case plano::Lancavel::Sim: break;
  }
  LP->setText(c->descricao);
  // In a change begun from the main list the party of the title is kept, as the account's supplier
  // would overwrite it. A result of 0 means that no supplier was found, and the party field is
  // left alone.
  if (Altera != 2) {
    // the account's own supplier, or the one of an account above it
    if (const int emp = plano::buscaCodEmp(principal(), c->codigoExpandido)) {
      LanCod = int(Parte::Fornecedor);
      Codigo->setText(QString::number(emp));
      resolveParte(Codigo, LC);
    }
  }
  return true;
}

// The kind is set before the lookup opens and stays even if nothing is chosen, so a code typed
// afterwards is looked for among parties of that kind.
void TRepForDet133::escolheParte(Parte p, QLineEdit* codigo, QLabel* nome, bool foca) {
  LanCod = int(p);
  const auto escolha = app::abreConsulta(consultaDe(p));
  const int cod = app::codigoEscolhido(escolha);
  if (cod == 0) {
    if (foca) codigo->setFocus(Qt::OtherFocusReason);
    return;
  }
  codigo->setText(QString::number(cod));
  resolveParte(codigo, nome);
}

// Turns a code into a name in the registry that LanCod points to. The same number can be a client
// or a seller, so LanCod must be right before the call. False keeps the user in the field when
// this serves as an exit check.
bool TRepForDet133::resolveParte(QLineEdit* codigo, QLabel* nome) {
  const auto n = nomeDaParte(data::DMTab(), Parte(LanCod), codigo->text().trimmed().toInt());
  if (!n) {
    // the code typed stays, to be corrected, and the user is told why
    nome->clear();
    // Names the registry searched, which tells a wrong code from a wrong kind. A kind outside the
    // map is called "REGISTRO".
    static const QMap<Parte, QString> kinds{{Parte::Representada, QStringLiteral("REPRESENTADA")},
                                            {Parte::Cliente, QStringLiteral("CLIENTE")},
                                            {Parte::Vendedor, QStringLiteral("VENDEDOR")},
                                            {Parte::Fornecedor, QStringLiteral("FORNECEDOR CTAS. PAGAR/RECEBER")}};
    Mensagem(QStringLiteral("NÃO HÁ %1 DE CÓDIGO %2 - DIGITE OUTRO CÓDIGO OU ESCOLHA COM F2 A F5")
                 .arg(kinds.value(Parte(LanCod), QStringLiteral("REGISTRO")), codigo->text().trimmed()));
    codigo->selectAll();
    return false;
  }
  nome->setText(*n);
  return true;
}

// The one place where the fields become a title, for the save and also for the comparison basis
// made on loading. The id is 0 for a new title and the loaded one during a change.
finance::Titulo TRepForDet133::tituloDaTela() const {
  finance::Titulo t;
  t.id = Altera != 0 ? IdLanFinSalva : 0;
  t.titulo = Titulo->text();
  t.lancamento = DataLancamento->date();
  t.tipo = TipoDebCli->itemIndex();
  // a loaded value the field shows rounded stays as it was unless retyped
  auto valor = [](ui::MoneyEdit* campo, Money carregado) {
    return campo->value() == carregado.rounded(2) ? carregado : campo->value();
  };
  t.valorTotal = Altera != 0 ? valor(ValTit, m_valTit) : ValTit->value();
  t.valorEntrada = Altera != 0 ? valor(ValEnt, m_valEnt) : ValEnt->value();
  // A code of 0 or an empty field means no party at all, whatever kind LanCod still holds.
  t.parte = Codigo->text().trimmed().toInt() != 0 ? Parte(LanCod) : Parte::Nenhuma;
  t.codigoParte = Codigo->text().trimmed().toInt();
  t.condicao = ConPag->text();
  t.codRed = CodRed->text().trimmed().toInt();
  t.historico = HistoLinFin->text();
  t.numeroDeVezes = NumVez->text().trimmed().toInt();
  return t;
}

// Reads the title back after a save, so the next save on the same screen is compared with what is
// stored now and not with the state before the first save. The basis is emptied first: if the read
// fails, no outdated one remains.
void TRepForDet133::lembraTitulo() {
  m_tituloLido = {};
  data::Row linha;
  try {
    if (titulo(principal(), IdLanFinSalva, &linha)) m_tituloLido = tituloComoCarregado(linha, tituloDaTela());
  } catch (const db::Error&) {
    // the next save writes what differs from what is stored
  }
}

// Saves the title and, if that works, opens the cheque panel on it. There are several ways out
// before that: the user cancels, an error, a change or deletion at another workstation, or a
// refusal. In each of them the cheque panel is not opened.
void TRepForDet133::GravaRegClick() {
  const finance::Titulo t = tituloDaTela();
  // a changed value no longer matching the instalments: closing the cheque
  // panel would take it back to their sum, so the user says which stays
  bool refaz = false;
  // Asked only in a change, and only when the new value is positive and differs from the loaded
  // one. Raised from 300,00 to 450,00 with instalments adding up to 300,00, it asks; if they
  // already add up to 450,00, there is nothing to decide.
  if (Altera != 0 && t.valorTotal != m_valTit && t.valorTotal > Money()) {
    const Money soma = somaDasParcelas(principal(), IdLanFinSalva);
    if (t.valorTotal != soma) {
      const ui::Answer r = ui::Dialogs::question(
          QStringLiteral("O VALOR DO TÍTULO MUDOU DE %1 PARA %2 E AS PARCELAS SOMAM %3.\n\n"
                         "Sim: as parcelas em aberto são refeitas para somar %2.\n"
                         "Não: as parcelas ficam como estão e, ao fechar o painel de cheques, o título passa a valer "
                         "a soma delas.")
              .arg(emReais(m_valTit), emReais(t.valorTotal), emReais(soma)),
          ui::Buttons::YesNoCancel);
      if (r == ui::Answer::Cancel) {
        ValTit->setFocus(Qt::OtherFocusReason);
        return;
      }
      refaz = r == ui::Answer::Yes;
    }
  }
  Gravacao g;
  try {
    // The loaded state goes along only for a change. A new title has nothing stored to be compared
    // with, so null is passed.
    g = gravaTitulo(data::DMTab(), t, refaz, Altera != 0 ? &m_tituloLido : nullptr);
  } catch (const db::Error& e) {
    erro(e);
    return;
  }
  if (g.desfecho == data::SaveOutcome::ChangedMeanwhile) {
    // nothing stored: the title as the other workstation left it is on
    // screen while the message says so
    CarregaTitulo(t.id);
    Mensagem(g.recusa);
    return;
  }
  if (g.desfecho == data::SaveOutcome::Gone) {
    // what was typed stays on screen; nothing is left to change, its
    // instalments are gone too
    mostraParcelasDoTitulo(t.id);
    Mensagem(g.recusa);
    return;
  }
  if (!g.ok()) {
    Mensagem(g.recusa);
    // Starts at the payment condition, which is also where a refusal tied to no other field leads.
    // A field that is not visible cannot take the focus, so the value field stands in for it.
    QWidget* campo = ConPag;
    switch (g.campo) {
      case CampoRecusado::Conta: campo = CodRed; break;
      case CampoRecusado::Valor: campo = ValTit; break;
      case CampoRecusado::Entrada: campo = ValEnt; break;
      case CampoRecusado::Condicao: break;
    }
    if (!campo->isVisible()) campo = ValTit;
    campo->setFocus(Qt::OtherFocusReason);
    return;
  }
  // A new title gets its id only from the save. It must be noted before the instalments are
  // loaded, since they and the cheque panel work from this member.
  IdLanFinSalva = g.id;
  Money valor = t.valorTotal;
  if (Altera != 0) {
    lembraTitulo();
    // the value the title holds: another desk's, when this one left it as it was
    if (!m_tituloLido.isEmpty()) valor = m_tituloLido.row.toMoney("VALORTOTAL");
    m_valTit = valor;
  }
  ValTotL->setText(QStringLiteral("Val_tit: ") + valor.toFixedText(2, QLatin1Char(','), QLatin1Char('.')));
  carregaParcelas();
  // Taken after the instalments are loaded, from the row then current; IncluiParcela uses it for
  // instalments added later.
  SeqDebCliAnt = DBGridItem->currentValue(QStringLiteral("SEQDEBCLI")).toInt();
  listaTitulos();
  DBGLINFIN->show();
  Label5->show();
  EliminaReg->show();
  mostraPainel(TelDeb);
  DBGridItem->setFocus(Qt::OtherFocusReason);
}

// Reads the instalments again and then takes the current one from the grid. ItemSalva may name a
// row just deleted, so it must be renewed before the cheques are read by it.
void TRepForDet133::carregaParcelas() {
  DBGridItem->open(gradeParcelas(principal(), IdLanFinSalva));
  ItemSalva = DBGridItem->currentValue(QStringLiteral("ID")).toInt();
  carregaCheques();
}

void TRepForDet133::carregaCheques() { DBGrid1->open(gradeCheques(principal(), ItemSalva)); }

// Stores a cheque for the current instalment. If refused, the fields stay for correction. After a
// save only the value is emptied; bank, branch and account remain for the next cheque, and the
// return to Banco proposes the instalment's value again, because the field is empty.
void TRepForDet133::GravaChequeClick() {
  finance::Cheque c;
  c.idItem = ItemSalva;
  c.valor = ValChe->value();
  c.vencimento = DatVenChe->date();
  c.banco = Banco->text().trimmed().toInt();
  c.agencia = Agencia->text();
  c.conta = Conta->text();
  c.cheque = Cheque->text();
  c.obs = ObsChe->text();
  if (!gravou([&] { return gravaCheque(data::DMTab(), c); })) return;
  ValChe->clear();
  carregaCheques();
  Banco->setFocus(Qt::OtherFocusReason);
}

// The end of an entry: adjusts the title's value to its instalments and cheques, leaves the change
// state and empties the fields. An error in the adjustment is shown but does not keep the panel
// open.
void TRepForDet133::FechaCheques() {
  try {
    // the value follows the instalments and cheques; a change of what
    // the user sees is said
    const auto m = ajustaValoresTitulo(data::DMTab(), IdLanFinSalva);
    // Compared at two decimals, as the user sees them: a step from 100,004 to 100,00 is stored
    // without a message.
    if (m && m->antes.rounded(2) != m->depois.rounded(2))
      Mensagem(QStringLiteral("O VALOR DO TÍTULO PASSOU DE %1 PARA %2 (A SOMA DAS PARCELAS E DOS CHEQUES)")
                   .arg(emReais(m->antes), emReais(m->depois)));
  } catch (const db::Error& e) {
    erro(e);
  }
  // Read now because Altera is set to 0 two steps later, and it decides whether the search comes
  // back or the pane closes.
  const bool daPesquisa = Altera == 1;
  if (Altera == 2) CanAltClick();
  Altera = 0;
  // saved: the next title starts empty
  novoTitulo();
  mostraPainel(daPesquisa ? TelPes : nullptr);
  listaTitulos();
  // The reloaded list stands on its last row, so the cursor is brought back to the title just
  // handled.
  DBGLINFIN->locate(QStringLiteral("ID"), IdLanFinSalva);
  Titulo->setFocus(Qt::OtherFocusReason);
}

// Altera is set before loading, because CarregaTitulo reads it to decide whether the side pane
// closes.
void TRepForDet133::AlteraRegClick() {
  const int id = DBGLINFIN->currentValue(QStringLiteral("ID")).toInt();
  if (id == 0) return;
  Altera = 2;
  CarregaTitulo(id);
}

// Fills the fields with a stored title and puts the window in change mode, hiding the list and the
// buttons that would act on another title. The caller must have set Altera to 1 or 2. A save that
// met another workstation's change calls it too, to show the newer state.
void TRepForDet133::CarregaTitulo(int id) {
  data::Row linha;
  const auto t = titulo(principal(), id, &linha);
  if (!t) {
    // listed here, deleted at another workstation since: nothing to change
    // (a change already on screen keeps what was typed)
    if (!Alterando->isVisible()) {
      Altera = 0;
      listaTitulos(false);
    }
    Mensagem(kTituloEliminado);
    return;
  }
  Alterando->show();
  IdLanFinSalva = t->id;
  Titulo->setText(t->titulo);
  HistoLinFin->setText(t->historico);
  TipoDebCli->setItemIndex(t->tipo);
  TipLan = t->tipo + 1;
  CodRed->setText(QString::number(t->codRed));
  if (const auto c = plano::conta(principal(), t->codRed)) LP->setText(c->descricao);
  // A title without a party still needs a kind for a code typed later, so the supplier is assumed,
  // as in a new entry.
  LanCod = int(t->parte == Parte::Nenhuma ? Parte::Fornecedor : t->parte);
  Codigo->setText(QString::number(t->codigoParte));
  LC->setText(nomeDaParte(data::DMTab(), t->parte, t->codigoParte).value_or(QString()));
  DataLancamento->setDate(t->lancamento);
  ValTit->setValue(t->valorTotal);
  ValEnt->setValue(t->valorEntrada);
  // The values as stored, with any decimals the fields do not show. tituloDaTela and the question
  // about the instalments compare against these.
  m_valTit = t->valorTotal;
  m_valEnt = t->valorEntrada;
  ConPag->setText(t->condicao);
  // the plan's instalments as stored: a save of the change reads the field
  NumVez->setText(QString::number(t->numeroDeVezes));
  DBGLINFIN->hide();
  Label5->hide();
  EliminaReg->hide();
  BaixaTit->hide();
  AlteraReg->hide();
  if (Altera == 2) mostraPainel(nullptr);
  Titulo->setFocus(Qt::OtherFocusReason);
  mostraParcelasDoTitulo(IdLanFinSalva);
  // Must come last: it reads the title back from the fields, so a field filled afterwards would
  // look like a change made by the user.
  m_tituloLido = tituloComoCarregado(linha, tituloDaTela());
}

// The flag is set before the grid opens, because the row colour is taken from it when the rows are
// drawn. A title that is not found counts as not paid.
void TRepForDet133::mostraParcelasDoTitulo(int id) {
  const auto t = titulo(principal(), id);
  m_parcelasDeTituloPago = t && baixado(*t);
  DBGrid4->open(gradeParcelas(principal(), id));
}

// Undoes what CarregaTitulo hid and leaves the change without saving. Altera goes to 0 before the
// list is read and the title gets the focus, as the steps those start depend on it.
void TRepForDet133::CanAltClick() {
  DBGLINFIN->show();
  Label5->show();
  EliminaReg->show();
  BaixaTit->show();
  AlteraReg->show();
  Alterando->hide();
  Altera = 0;
  // the title that was being changed leaves the fields
  novoTitulo();
  listaTitulos(false);
  Titulo->setFocus(Qt::OtherFocusReason);
}

// Deletes a title and returns true only if it is gone, so callers refresh their lists just then. A
// title with nothing paid is deleted without a question; one with payments needs a Yes, and the
// answer offered first is No.
bool TRepForDet133::eliminou(int id, const QString& mensagem) {
  if (id == 0) return false;
  try {
    // what was paid goes with the title: said and asked before
    if (const PagoDoTitulo pago = pagoDoTitulo(principal(), id); !pago.vazio()) {
      const auto t = titulo(principal(), id);
      // The count is added only when payments are recorded; an amount can be paid without any, and
      // then the text gives the amount alone.
      const QString registrados =
          pago.pagamentos > 0 ? QStringLiteral(" (%1 PAGAMENTO(S) REGISTRADO(S))").arg(pago.pagamentos) : QString();
      const ui::Answer r = ui::Dialogs::question(
          QStringLiteral("O TÍTULO %1 TEM %2 PAGOS%3.\n\n"
                         "EXCLUINDO-O, EXCLUEM-SE TAMBÉM SUAS PARCELAS, CHEQUES E TODOS OS PAGAMENTOS.\n\n"
                         "CONFIRMA A EXCLUSÃO?")
              .arg(t ? t->titulo : QString::number(id), emReais(pago.pago), registrados),
          ui::Buttons::YesNo, QString(), ui::Icon::Question, ui::Answer::No);
      if (r != ui::Answer::Yes) return false;
    }
    eliminaTitulo(data::DMTab(), id);
  } catch (const db::Error& e) {
    erro(e);
    return false;
  }
  Mensagem(mensagem);
  return true;
}

// The title to delete is the row current in the main list, not the text in the title field.
void TRepForDet133::EliminaRegClick() {
  if (!eliminou(DBGLINFIN->currentValue(QStringLiteral("ID")).toInt(), QStringLiteral("REGISTROS EXCLUÍDOS"))) return;
  // the name of a title that is gone is no filter to keep
  Titulo->clear();
  listaTitulos();
  Titulo->setFocus(Qt::OtherFocusReason);
}

void TRepForDet133::BaixaTitClick() {
  const int id = DBGLINFIN->currentValue(QStringLiteral("ID")).toInt();
  if (id == 0) return;
  abrePagamento(id);
}

// Opens the payment panel for a title that still exists and is not paid off. The callers are the
// main list and both searches.
void TRepForDet133::abrePagamento(int idLanFin) {
  const auto t = titulo(principal(), idLanFin);
  if (!t) return;
  if (baixado(*t)) {
    Mensagem(QStringLiteral("ESTA TÍTULO JÁ FOI BAIXADO"));
    return;
  }
  IdLanFinSalva = idLanFin;
  // Showing the payment panel sets the property to false, so its value is saved before and put
  // back after. Without that, FECHA would not know to return to the search.
  const bool daPesquisa = TelPes->property("aberto").toBool();
  mostraPainel(TelPag);
  TelPes->setProperty("aberto", daPesquisa);
  // nothing of another title's payment stays in the fields
  DatPag->setDate(QDate());
  ValPag->clear();
  Historico->clear();
  carregaPagamento(idLanFin);
  DBGridItemPag->setFocus(Qt::OtherFocusReason);
}

// Starts the choice again: Baixa 0 means that neither an instalment nor a cheque is chosen. It
// runs at opening and after each payment, when the amounts still open have changed.
void TRepForDet133::carregaPagamento(int idLanFin) {
  Baixa = 0;
  DBGridItemPag->open(gradeParcelas(principal(), idLanFin, true));
  ItemSalva = DBGridItemPag->currentValue(QStringLiteral("ID")).toInt();
  DBGridChePag->open(gradeCheques(principal(), ItemSalva, true));
  // the cursor stands on the first instalment, shown chosen only once the
  // user chooses it (Enter, a click)
  DBGridItemPag->selectionModel()->clearSelection();
}

// Cheques go first: an instalment with cheques still to be paid is settled through them, so the
// focus goes to their list and nothing is proposed for the instalment itself. Only without cheques
// is the instalment paid directly.
void TRepForDet133::EscolheParcelaPagamento() {
  ItemSalva = DBGridItemPag->currentValue(QStringLiteral("ID")).toInt();
  if (ItemSalva == 0) return;
  DBGridItemPag->selectionModel()->select(DBGridItemPag->currentIndex(),
                                          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  DBGridChePag->open(gradeCheques(principal(), ItemSalva, true));
  if (DBGridChePag->hasCurrent()) {
    Baixa = 0;
    Mensagem(QStringLiteral("HÁ CHEQUES(S) PARA BAIXAR - SELICONE"));
    DBGridChePag->setFocus(Qt::OtherFocusReason);
    return;
  }
  propoePagamento(1, DBGridItemPag);
}

// For an instalment of 500,00 with 200,00 paid it proposes 300,00. If more than its value was
// paid, the difference would be negative and 0 is proposed. The grid passed must be the one the
// choice was made in, since the amount is read from its current row.
void TRepForDet133::propoePagamento(int baixa, ui::DataGrid* grade) {
  Baixa = baixa;
  // what is left of the instalment (a cheque is paid whole)
  Money proposto = Money::fromDouble(grade->currentValue(QStringLiteral("VALOR")).toDouble());
  if (baixa == 1) proposto -= Money::fromDouble(grade->currentValue(QStringLiteral("VALORPAGO")).toDouble());
  ValPag->setValue(std::max(Money(), proposto));
  DatPag->setFocus(Qt::OtherFocusReason);
}

// The id is kept in IdBaiChe for EfetivaClick. With no cheque current, the focus goes back to the
// instalments and no choice is recorded.
void TRepForDet133::EscolheChequePagamento() {
  IdBaiChe = DBGridChePag->currentValue(QStringLiteral("ID")).toInt();
  if (IdBaiChe == 0) {
    Mensagem(QStringLiteral("NÃO HÁ CHEQUES(S) PARA BAIXAR"));
    DBGridItemPag->setFocus(Qt::OtherFocusReason);
    return;
  }
  propoePagamento(2, DBGridChePag);
}

// Baixa decides which id is filled and the other stays 0, so a payment never names both. With
// nothing chosen both are 0, and the outcome is left to efetivaPagamento. Date, amount and history
// go as typed.
void TRepForDet133::EfetivaClick() {
  Pagamento p;
  p.idParcela = Baixa == 1 ? ItemSalva : 0;
  p.idCheque = Baixa == 2 ? IdBaiChe : 0;
  p.data = DatPag->date();
  p.valor = ValPag->value();
  p.historico = Historico->text();
  if (!gravou([&] { return efetivaPagamento(data::DMTab(), p); })) return;
  Mensagem(QStringLiteral("PAGAMENTO EFETIVADO"));
  // the next payment starts from its own instalment (the date stays: several
  // are often paid on one day)
  ValPag->clear();
  Historico->clear();
  carregaPagamento(IdLanFinSalva);
  DBGridItemPag->setFocus(Qt::OtherFocusReason);
}

// Gathers the criteria for either search, or nothing if a date is invalid, after telling the user.
// An empty code becomes 0, which asks for every party; LanCod says which registry the code belongs
// to.
std::optional<PesquisaLancamentos> TRepForDet133::pesquisa(ui::DateEdit* de, ui::DateEdit* ate, QLineEdit* codigo,
                                                          ui::RadioGroup* tipo, ui::RadioGroup* opcao) {
  PesquisaLancamentos p;
  p.de = de->date();
  p.ate = ate->date();
  if (!p.de.isValid() || !p.ate.isValid()) {
    Mensagem(QStringLiteral("Data Inválida"));
    return std::nullopt;
  }
  p.parte = Parte(LanCod);
  p.codigo = codigo->text().trimmed().toInt();
  p.tipo = tipo->itemIndex();
  p.opcao = opcao->itemIndex();
  return p;
}

void TRepForDet133::PesqClick() {
  const auto p = pesquisa(D1, D2, CodPes, TipLanCon, Op);
  if (!p) return;
  DBGridLanFin->open(pesquisaLancamentos(principal(), *p));
  DBGridLanFin->last();
  if (!DBGridLanFin->hasCurrent()) {
    // The lists below would otherwise keep the instalments and cheques of the former result under
    // an empty list of titles.
    DBGridItemPes->clearRows();
    DBGrid5->clearRows();
    Mensagem(QStringLiteral("NÃO FOI ENCONTRADO LANÇAMENTOS"));
    CodPes->setFocus(Qt::OtherFocusReason);
    return;
  }
  DBGridLanFin->setFocus(Qt::OtherFocusReason);
}

// The rows are read whole into memory and given to the grid as its source. If the query fails, the
// grid is not touched and keeps the earlier result.
void TRepForDet133::PesVctoClick() {
  const auto p = pesquisa(D3, D4, CodPesV, TipLanConVcto, Op2);
  if (!p) return;
  try {
    DBGrid7->open(std::make_shared<Vencimentos>(vencimentos(principal(), data::DMTab().trans(), *p)));
  } catch (const db::Error& e) {
    erro(e);
  }
}

// The due-date grid has one row per instalment, so the title's id is in IDLANFIN; in the other
// grid the row is the title itself. Taking ID in both cases would act on the wrong title.
int TRepForDet133::tituloDaPesquisa() const {
  if (TelPesVcto->isVisible()) return DBGrid7->currentValue(QStringLiteral("IDLANFIN")).toInt();
  return DBGridLanFin->currentValue(QStringLiteral("ID")).toInt();
}

// The value 1 marks the change as begun from a search: the pane stays open on loading, and the
// search comes back when the cheque panel closes.
void TRepForDet133::AlterarPesquisa() {
  const int id = tituloDaPesquisa();
  if (id == 0) return;
  Altera = 1;
  CarregaTitulo(id);
}

void TRepForDet133::EfetivaPesquisa() {
  const int id = tituloDaPesquisa();
  if (id != 0) abrePagamento(id);
}

// Runs the visible search again with the same criteria, so the deleted title, or each of its
// instalments, leaves the list.
void TRepForDet133::EliminaPesquisa() {
  if (!eliminou(tituloDaPesquisa(), QStringLiteral("REGISTROS EXCLUÍDOS"))) return;
  if (TelPesVcto->isVisible()) PesVctoClick();
  else PesqClick();
}

// The code in the entry field counts only when the party is a client; a supplier with the same
// number would otherwise open some client's note. The client must also exist.
void TRepForDet133::mostraCliObs() {
  const int cliente = LanCod == int(Parte::Cliente) ? Codigo->text().trimmed().toInt() : 0;
  const auto nome = nomeDaParte(data::DMTab(), Parte::Cliente, cliente);
  if (cliente == 0 || !nome) {
    Mensagem(QStringLiteral("DEVE SELECIONAR O CLIENTE"));
    return;
  }
  Label12->setText(QStringLiteral("OBSERVAÇÃO REFERENTE AO CLIENTE - ") + *nome);
  const auto o = data::consulta::observacaoCliente(principal(), cliente, 1);
  // Kept as read, to be compared at the save. When the client has no note it is empty, and the
  // fields below are cleared.
  m_notaLida = o;
  CliObs->setPlainText(o ? o->texto : QString());
  Apresenta->setChecked(o && o->apresenta);
  Trans->setChecked(o && o->transfere);
  // The panel remembers its own client, so saving and deleting act on the note that is shown even
  // if the party code is changed meanwhile.
  TelaCliObls->setProperty("cliente", cliente);
  mostraPainel(TelaCliObls);
  CliObs->setFocus(Qt::OtherFocusReason);
}

// Saves the note against the one read before. If another workstation changed it, nothing is stored
// and the newer text replaces what was typed, with a message to say so.
void TRepForDet133::gravaCliObs() {
  data::consulta::ObservacaoCliente o;
  o.texto = CliObs->toPlainText();
  o.apresenta = Apresenta->isChecked();
  o.transfere = Trans->isChecked();
  try {
    const int cliente = TelaCliObls->property("cliente").toInt();
    bool existia = false;
    if (data::consulta::gravaObservacaoCliente(principal(), cliente, 1, o, m_notaLida, &existia) !=
        data::SaveOutcome::Saved) {
      // nothing stored: the note as the other workstation left it is shown
      mostraCliObs();
      Mensagem(app::registros::alteradoPorOutro());
      return;
    }
    // Read back so that a second save from the same panel is compared with the note just stored,
    // not with the one before it.
    m_notaLida = data::consulta::observacaoCliente(principal(), cliente, 1);
    Mensagem(existia ? QStringLiteral("Registro ALTERADO") : QStringLiteral("Registro Incluido"));
  } catch (const db::Error& e) {
    erro(e);
  }
  CliObs->setFocus(Qt::OtherFocusReason);
}

// Deletes the note of the client the panel was opened for. The text is emptied only after the
// deletion succeeded; an error leaves it on screen.
void TRepForDet133::eliminaCliObs() {
  try {
    data::consulta::eliminaObservacaoCliente(principal(), TelaCliObls->property("cliente").toInt(), 1);
  } catch (const db::Error& e) {
    erro(e);
    return;
  }
  Mensagem(QStringLiteral("Registro Excluído"));
  CliObs->clear();
}

// Runs a save and gives one answer for its two kinds of failure: a refusal shows its reason, a
// database error its text, and both return false. Callers need only decide what to do with the
// fields.
bool TRepForDet133::gravou(const std::function<Gravacao()>& grava) {
  try {
    const Gravacao g = grava();
    if (!g.ok()) Mensagem(g.recusa);
    return g.ok();
  } catch (const db::Error& e) {
    erro(e);
    return false;
  }
}

// Takes the general exception type and looks for db::Error inside it, whose text() is preferred.
// Any other exception is shown by what(), read as UTF-8.
void TRepForDet133::erro(const std::exception& e) {
  const auto* d = dynamic_cast<const db::Error*>(&e);
  ui::Dialogs::messageBox(d ? d->text() : QString::fromUtf8(e.what()), ui::Icon::Error);
}

REPPELM_REGISTER_WINDOW(133, TRepForDet133)
