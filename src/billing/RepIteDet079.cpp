/*
 * Runs the window that settles customers' titles, one by one or from a sheet. The manufacturer
 * code is kept in RepT and, with the invoice number, selects the titles in DBGrid1; without a
 * manufacturer, lists of invoices let the user pick one, which fills the code. Clicking a title
 * opens the panel Tela3, whose salesperson and percentages are written to the order as each field
 * is left, while Efetiva posts the settlement itself. The queries and the posting are done in
 * billing::titulo, and the lists are read again after a posting. PorExc set to 1 switches the
 * shared handlers to sheet mode, in which ProcessaPlanilha feeds the rows to
 * billing::planilhatitulos one at a time.
 */
#include "billing/RepIteDet079.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QCoreApplication>
#include <QTableView>
#include <QHBoxLayout>
#include <QKeyEvent>

#include "app/MapaPlanilha.h"
#include "billing/PlanilhaTitulos.h"
#include "platform/excel/ModeloFolha.h"
#include "platform/excel/NovaPlanilha.h"

#include "app/RegistryForm.h"
#include "app/WindowRegistry.h"
#include "billing/BaixaTitulo.h"
#include "billing/CorridaPlanilha.h"
#include "billing/RegrasComissao.h"
#include "data/DataModule.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fields.h"
#include "platform/ui/BusyBar.h"
#include "platform/ui/RadioGroup.h"
#include "platform/ui/Widgets.h"
#include "tracking/GradePedidos.h"

namespace bt = billing::titulo;
using data::Where;

namespace {

const QString kNotaNaoEncontrada = QStringLiteral("NOTA NÃO ENCONTRADA");

// A free function because its result goes to the base class constructor, which runs before this
// window has members of its own.
app::RegistroPorRepresentadaForm::Config titulos() {
  app::RegistroPorRepresentadaForm::Config c;
  c.table = QStringLiteral("DEBCLI");
  // Titles falling due on the same day are put in order by their number.
  c.order = {QStringLiteral("DATAVENCIMENTO"), QStringLiteral("TITULO")};
  c.campo = "Rep";
  c.rotulo = QStringLiteral("Representada");
  c.grade = "DBGrid1";
  // The position in this list is the index that setColumnFormat takes, counted from 0: TITULO is 0
  // and VALOR is 4. A column put in before VALOR shifts the index used in the constructor.
  c.colunas = {{QStringLiteral("TITULO"), QStringLiteral("Titulo"), 90},
               {QStringLiteral("NRPEDIDO"), QStringLiteral("Pedido"), 70},
               {QStringLiteral("NF"), QStringLiteral("Nf."), 80},
               {QStringLiteral("DATAVENCIMENTO"), QStringLiteral("Dt.Vcto."), 80},
               {QStringLiteral("VALOR"), QStringLiteral("Valor"), 100},
               {QStringLiteral("DATAPAGAMENTO"), QStringLiteral("Dt.Pgto."), 80},
               {QStringLiteral("DOCUMENTO"), QStringLiteral("Documento"), 120}};
  return c;
}

}  // namespace

// The manufacturer field and the titles grid already exist when the body starts, made by the base
// from titulos(), so they are fetched and not created. The widgets come first, then the signals
// and focus rules that refer to them.
TRepForDet079::TRepForDet079(QWidget* parent)
    : RegistroPorRepresentadaForm(79, QStringLiteral("Baixa Débitos dos clientes - 079"), titulos(), parent) {
  Rep = campoRepresentada();
  Rep->setToolTip(QStringLiteral("Esccolha a representada ou zero para todas."));
  DBGrid1 = grade();
  DBGrid1->setColumnFormat(4, QStringLiteral("##,###,##0.00"));
  NF = campos().text("NF", QStringLiteral("Nota fiscal"), nullptr, 60);
  campos().beside();
  Pesquisa = ui::pushButton(nullptr, "Pesquisa", QStringLiteral("Pesquisa"));
  campos().field(QString(), Pesquisa);
  Sit = campos().radio("Sit", QStringLiteral("Tipo de título"),
                       {QStringLiteral("Todos"), QStringLiteral("Somente os em abertos"), QStringLiteral("Somente os pagos")});
  // Starts on the open titles. The item's position is what listaTitulos tests: 0 adds no filter, 1
  // asks for SITUACAO 0 and 2 for SITUACAO 1, so the three captions must keep this order.
  Sit->setItemIndex(1);
  NomCli = campos().note("NomCli", QString());
  NomCli->setStyleSheet(QStringLiteral("color: red"));

  using B = app::FormBuilder;
  // the working panel under the titles: the commission movements, and the
  // panels that take turns over them
  TelaCad = new ui::Panel(body(), QStringLiteral("TelaCad"));
  {
    B b(this, B::layered(TelaCad, "TelaCadCampos"), 1);
    DBGrid2 = ui::dataGrid(nullptr, "DBGrid2",
                           {{QStringLiteral("PEDIDO"), QStringLiteral("Pedido"), 70},
                            {QStringLiteral("DATAMOVIMENTO"), QStringLiteral("Data Mov."), 80},
                            {QStringLiteral("NF"), QStringLiteral("Titulo"), 90},
                            {QStringLiteral("COMISSAOPEDIDO"), QStringLiteral("Comissão"), 100},
                            {QStringLiteral("PERREP"), QStringLiteral("Per.rep"), 70},
                            {QStringLiteral("PERVEN"), QStringLiteral("Per. ven"), 70}});
    // Index 3 is COMISSAOPEDIDO, counting from 0.
    DBGrid2->setColumnFormat(3, QStringLiteral("##,###,##0.00"));
    b.stretch(DBGrid2);
    b.finish();
  }

  // the settlement panel
  Tela3 = B::overlay(TelaCad, "Tela3");
  app::FormBuilder t3(this, Tela3, 2);
  DatPag = t3.date("DatPag", QStringLiteral("Data do pagamento"));
  ValEnt = t3.money("ValEnt", QStringLiteral("Valor Entregue"));
  Documento = t3.text("Documento", QStringLiteral("Documento"), nullptr, 20);
  app::CodeField::Config cv;
  cv.lookup = 9;
  cv.table = QStringLiteral("VENDEDOR");
  cv.name = QStringLiteral("NOME");
  cv.notFound = QStringLiteral("Registro Inexiste");
  cv.emptyOpensLookup = true;
  // CodVen and NomVen are the edit and the label that m_ven itself holds, so the focus rules, the
  // name shown and the code read at posting all refer to one field.
  m_ven = t3.code("CodVen", QStringLiteral("Vendedor"), cv, "SpeedButton5", "NomVen");
  CodVen = m_ven->edit();
  NomVen = m_ven->nameLabel();
  // The percentages are plain text fields; billing::regras::percentual turns them into amounts
  // wherever they are read, with 0 for text it cannot read.
  PerRepMud = t3.text("PerRepMud", QStringLiteral("Perc.Rep."), nullptr, 10, ui::TextCase::AsTyped);
  PerVenMud = t3.text("PerVenMud", QStringLiteral("Perc.vend"), nullptr, 10, ui::TextCase::AsTyped);
  DatDia = t3.check("DatDia", QStringLiteral("Que a data de pagamento seja a data do dia"));
  auto* linha = t3.buttonRow();
  Efetiva = t3.button(linha, "Efetiva", QStringLiteral("Efetiva"));
  CanT3 = t3.button(linha, "CanT3", QStringLiteral("Cancela"));
  t3.finish();

  // the invoices of the number typed, of every manufacturer
  TelNf = B::overlay(TelaCad, "TelNf");
  {
    B b(this, TelNf, 1);
    b.note("Label4", QStringLiteral("Notas lançadas"));
    DBGNfPed = ui::dataGrid(nullptr, "DBGNfPed",
                            {{QStringLiteral("NF"), QStringLiteral("NF"), 90},
                             {QStringLiteral("REP"), QStringLiteral("Repres."), 70},
                             {QStringLiteral("PEDIDO"), QStringLiteral("Pedido"), 70},
                             {QStringLiteral("DATAPEDIDO"), QStringLiteral("Data pedido"), 90},
                             {QStringLiteral("DATAFATURAMENTO"), QStringLiteral("Data Fatur."), 90},
                             {QStringLiteral("VALOR"), QStringLiteral("Valor"), 100}});
    DBGNfPed->setColumnFormat(5, QStringLiteral("##,###,##0.00"));
    b.stretch(DBGNfPed);
    auto* r = b.buttonRow();
    Sel = b.button(r, "Sel", QStringLiteral("Seleciiona"));
    SpeedButtonCancela = b.button(r, "SpeedButtonCancela", QStringLiteral("Cancela"));
    SpeedButtonCancela->setToolTip(QStringLiteral("Retorna ao itens"));
    b.finish();
  }

  // the invoices whose number holds the text typed
  TelNfPed = B::overlay(TelaCad, "TelNfPed");
  {
    B b(this, TelNfPed, 1);
    DBGrid4 = ui::dataGrid(nullptr, "DBGrid4",
                           {{QStringLiteral("NF"), QStringLiteral("N.f."), 90},
                            {QStringLiteral("REP"), QStringLiteral("Cod. Reprs."), 80},
                            {QStringLiteral("PEDIDO"), QStringLiteral("Pedido"), 70},
                            {QStringLiteral("DATAPEDIDO"), QStringLiteral("Dt. pedido"), 90}});
    b.stretch(DBGrid4);
    SpeedButton4 = b.button(b.buttonRow(), "SpeedButton4", QStringLiteral("FECHA"));
    b.finish();
  }

  // the settlement from a sheet
  {
    // The sheet panel creates its own grid, sheet view and start field. The members assigned below
    // point to those same widgets, so hiding TelaExcel hides them too.
    TelaExcel = billing::corrida::painel(this, TelaCad, billing::planilhatitulos::mapa(),
                                         billing::planilhatitulos::campos(), "DBGrid3", "SpeedButton40");
    DBGrid3 = TelaExcel->Grade;
    MostraPlanilha = TelaExcel->MostraPlanilha;
    StringGrid1 = TelaExcel->StringGrid1;
    SpeedButton40 = TelaExcel->Fecha;
    Inicio = TelaExcel->Inicio;
    QHBoxLayout* r = TelaExcel->botoes();
    SpeedButton1 = TelaExcel->botao(r, "SpeedButton1", QStringLiteral("PROCESSA"));
    SpeedButton39 = TelaExcel->botao(r, "SpeedButton39", QStringLiteral("MOSTRA PLANILHA"));
    SpeedButton44 = TelaExcel->botao(r, "SpeedButton44", QStringLiteral("CANCELA"));
    LimpaDados = TelaExcel->botao(r, "LimpaDados", QStringLiteral("Limpa dados"));
    SpeedButton2 = TelaExcel->botao(r, "SpeedButton2", QStringLiteral("Extorna a parcela da planilha"));
    ActivityIndicator1 = billing::corrida::ocupado(TelaExcel, r);
  }
  abaixo()->addWidget(TelaCad, 1);

  // the bottom bar
  QWidget* rodape = B::area(body(), "TelaRodape");
  {
    B b(this, rodape, 1);
    auto* r = b.buttonRow();
    SpeedButton11 = b.button(r, "SpeedButton11", QStringLiteral("Ciclo do pedido"));
    VerPed = b.button(r, "VerPed", QStringLiteral("Ver pedidos"));
    BaiExc = b.button(r, "BaiExc", QStringLiteral("Baixa pelo excel"));
    b.finish();
  }
  abaixo()->addWidget(rodape);
  // In a Qt dialog an auto-default button can be pressed by an Enter typed in another field; this
  // is turned off for the bottom bar.
  for (QPushButton* p : {SpeedButton11, VerPed, BaiExc}) p->setAutoDefault(false);

  connect(BaiExc, &QPushButton::clicked, this, &TRepForDet079::BaiExcClick);
  connect(LimpaDados, &QPushButton::clicked, this, &TRepForDet079::LimpaDadosClick);
  connect(SpeedButton1, &QPushButton::clicked, this, [this] { ProcessaPlanilha(false); });
  // Same run as PROCESSA with estorna true, so both buttons share the preparation, the row loop
  // and the error workbook.
  connect(SpeedButton2, &QPushButton::clicked, this, [this] { ProcessaPlanilha(true); });
  connect(SpeedButton44, &QPushButton::clicked, this, &TRepForDet079::SpeedButton44Click);
  connect(SpeedButton39, &QPushButton::clicked, this, [this] {
    CarregaPlanilha();
    // shown, even without a file chosen: the runs work on what it shows
    AbrExe = 1;
    TelaExcel->mostraFolha();
    DBGrid3->setFocus(Qt::OtherFocusReason);
  });
  connect(SpeedButton40, &QPushButton::clicked, this, [this] {
    TelaExcel->fechaFolha();
    Inicio->setFocus(Qt::OtherFocusReason);
  });
  connect(VerPed, &QPushButton::clicked, this, &TRepForDet079::VerPedClick);
  connect(Sel, &QPushButton::clicked, this, &TRepForDet079::SelClick);
  // Double click, Enter and the Sel button all end in SelClick, which reads the grid's current
  // row.
  connect(DBGNfPed, &QAbstractItemView::doubleClicked, this, &TRepForDet079::SelClick);
  setEnterAction(DBGNfPed, [this] { SelClick(); });
  // Esc on the grid goes back to the manufacturer, whose entry closes the panel
  setEscTarget(DBGNfPed, Rep);
  connect(SpeedButtonCancela, &QPushButton::clicked, this, [this] {
    TelNf->hide();
    Rep->setFocus(Qt::OtherFocusReason);
  });

  encadeia({Rep, NF, Pesquisa});
  encadeia({DatPag, ValEnt, Documento, CodVen, PerRepMud, PerVenMud, Efetiva});
  setEscTarget(NF, Rep);
  // DatPag gets no Esc target in this group, because eventFilter turns Esc there into closing the
  // panel.
  setEscTarget(ValEnt, DatPag);
  setEscTarget(Documento, ValEnt);
  setEscTarget(PerVenMud, PerRepMud);
  setEscTarget(Efetiva, Documento);
  setPrimeiroCampo(NF);
  // Entering the invoice number drops what belonged to the previous one: the panels are hidden and
  // the titles emptied. Leaving it lists the commission movements when RepT holds a manufacturer,
  // otherwise the invoices with that number. With RepT 0 and PorExc 1 neither list is opened. The
  // exit returns true on every path, so it does not hold the user in the field.
  app::entradaSaida(
      this, NF,
      [this] {
        Tela3->hide();
        TelNf->hide();
        DBGrid1->clearRows();
        DBGrid2->hide();
      },
      [this] {
        if (RepT != 0) listaComissoes(NF->text());
        // not on the way to the sheet panel
        else if (PorExc != 1) NotasLancadas(NF->text());
        return true;
      });
  // A code that fails its check is refused before anything is written. With m_pedido 0 no title
  // has been opened, so there is no order to receive the salesperson.
  setExitCheck(CodVen, [this] {
    if (!m_ven->check()) return false;
    if (m_pedido != 0) gravaCapa({{"CODIGOVENDEDOR", m_ven->code()}});
    return true;
  });
  setExitCheck(PerRepMud, [this] { return PercentualExit(PerRepMud); });
  setExitCheck(PerVenMud, [this] { return PercentualExit(PerVenMud); });
  connect(Pesquisa, &QPushButton::clicked, this, &TRepForDet079::PesquisaClick);
  connect(DBGrid1, &QAbstractItemView::clicked, this, [this] { AbreBaixaTitulo(); });
  connect(Efetiva, &QPushButton::clicked, this, &TRepForDet079::EfetivaClick);
  // Enter along the panel's fields ends on "Efetiva", and Enter there settles
  setEnterAction(Efetiva, [this] { Efetiva->click(); });
  connect(CanT3, &QPushButton::clicked, this, &TRepForDet079::CanT3Click);
  // the user's click only: a box ticked from code must not rewrite PAREMP 38
  connect(DatDia, &QCheckBox::clicked, this, &TRepForDet079::DatDiaClick);
  // Runs each time the date gains focus, not just when the panel opens: while the box is ticked, a
  // different date typed earlier is replaced by today's on coming back to the field.
  setFocusInAction(DatPag, [this] {
    if (DatDia->isChecked()) DatPag->setDate(QDate::currentDate());
  });
  connect(DBGrid4, &QAbstractItemView::clicked, this, &TRepForDet079::DBGrid4CellClick);
  connect(SpeedButton4, &QPushButton::clicked, this, [this] {
    TelNfPed->hide();
    NF->setFocus(Qt::OtherFocusReason);
  });
  connect(SpeedButton11, &QPushButton::clicked, this, &TRepForDet079::SpeedButton11Click);
  resize(900, 700);
  finishCreation();
}

// PorExc is reset on the first activation alone, which JaFez marks; coming back to the window
// later keeps the mode it was in. The focus goes to the manufacturer each time.
void TRepForDet079::FormActivate() {
  if (JaFez == 0) PorExc = 0;
  JaFez = 1;
  Rep->setFocus(Qt::OtherFocusReason);
}

// Choosing a manufacturer starts a new search, so the grids, panels and names of the previous one
// are emptied. Clearing m_titulosListados goes with emptying DBGrid1: a sheet run that ends after
// this does not read the old titles again.
void TRepForDet079::representadaEntra() {
  m_titulosListados = false;
  Tela3->hide();
  TelNf->hide();
  TelNfPed->hide();
  NomCli->clear();
  DBGrid2->clearRows();
  DBGrid1->clearRows();
  NF->clear();
  LR->clear();
}

// RepT is stored before the early return, so 0 and sheet mode also update it; the other methods
// rely on it. A manufacturer other than 0, outside sheet mode, gets its commission movements
// listed by date.
void TRepForDet079::representadaLida(int rep) {
  RepT = rep;
  if (rep == 0 || PorExc == 1) return;
  app::abreGrade(DBGrid2, QStringLiteral("COMVEN"), Where::eq("CODIGOREPRESENTADA", rep),
                 {QStringLiteral("DATAMOVIMENTO")});
  // The rows are in ascending date order, so the last one is the most recent movement.
  DBGrid2->last();
}

// Narrows DBGrid2 to one invoice of the manufacturer in RepT, so callers must have set RepT first.
// The show at the end is needed because entering the invoice field and opening the invoice list
// both hide this grid.
void TRepForDet079::listaComissoes(const QString& nf) {
  try {
    DBGrid2->open(bt::comissoesDaNota(data::DMTab(), RepT, nf));
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
  }
  DBGrid2->last();
  DBGrid2->show();
}

// On a database error it returns before touching the panels, so the movements grid stays as it was
// and no empty list is laid over it.
void TRepForDet079::NotasLancadas(const QString& nf) {
  try {
    DBGNfPed->open(bt::notasLancadas(data::DMTab(), nf));
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
    return;
  }
  DBGrid2->hide();
  app::FormBuilder::showOverlay(TelNf);
}

// Takes the manufacturer of the chosen invoice. The invoice number is left as typed, and the
// titles are not listed yet: the focus goes to Pesquisa, which does that.
void TRepForDet079::SelClick() {
  if (!DBGNfPed->hasCurrent()) return;
  poeRepresentada(DBGNfPed->currentValue(QStringLiteral("REP")));
  // Read back from the field just filled, so that RepT and the screen agree, and done before
  // listaComissoes, which filters by RepT.
  RepT = representadaDoCampo();
  TelNf->hide();
  listaComissoes(NF->text());
  Pesquisa->setFocus(Qt::OtherFocusReason);
}

void TRepForDet079::VerPedClick() {
  // No current row and a title without an order number both give 0, so the one test below covers
  // the two cases.
  const int pedido = DBGrid1->hasCurrent() ? DBGrid1->currentValue(QStringLiteral("NRPEDIDO")).toInt() : 0;
  if (pedido == 0) {
    Mensagem(QStringLiteral("PEDIDO NÃO SELECIONADO!!"));
    Rep->setFocus(Qt::OtherFocusReason);
    return;
  }
  // a document that cannot be printed says why
  if (!tracking::visualizaPedido(pedido, this)) Rep->setFocus(Qt::OtherFocusReason);
}

// RepT is taken from the field again, since the search branches on it. With 0 the user first picks
// an invoice from DBGrid4; otherwise the titles are listed and the customer's name is taken from
// the current one.
void TRepForDet079::PesquisaClick() {
  Tela3->hide();
  TelNf->hide();
  RepT = representadaDoCampo();
  if (RepT == 0) {
    // Finds the typed text anywhere in the number: 123 brings 51234 too. The search with a
    // manufacturer, in listaTitulos, asks for the exact number instead.
    app::abreGrade(DBGrid4, QStringLiteral("NFPED"), Where().add("NF", Where::Op::Containing, NF->text()),
                   {QStringLiteral("NF")});
    app::FormBuilder::showOverlay(TelNfPed);
    DBGrid4->setFocus(Qt::OtherFocusReason);
    return;
  }
  listaTitulos();
  // No current row means the list came back empty. The filter in Sit counts here: with the initial
  // choice, an invoice whose titles all have SITUACAO 1 ends in this message.
  if (!DBGrid1->hasCurrent()) {
    Mensagem(kNotaNaoEncontrada);
    NF->setFocus(Qt::OtherFocusReason);
    return;
  }
  NomCli->setText(bt::nomeCliente(data::DMTab(), DBGrid1->currentValue(QStringLiteral("CODCLI")).toInt()));
  DBGrid1->setFocus(Qt::OtherFocusReason);
}

// Lists by the current RepT, NF and Sit, and is used by the search, after a posting and after a
// sheet run. It gives no message for an empty result; PesquisaClick does that itself, because
// after a posting an empty list is normal.
void TRepForDet079::listaTitulos() {
  Where w = Where::eq("REPRESENTADA", RepT).andEq("NF", NF->text());
  if (Sit->itemIndex() == 1) w.andEq("SITUACAO", 0);
  if (Sit->itemIndex() == 2) w.andEq("SITUACAO", 1);
  listaGrade(w);
  // Set even when no title matched, so that a sheet run still repeats the query and shows what it
  // changed.
  m_titulosListados = true;
}

// Fills in both halves of the search from the invoice clicked. RepT is set before the focus
// returns to NF, because leaving that field chooses between its two lists by RepT.
void TRepForDet079::DBGrid4CellClick() {
  if (!DBGrid4->hasCurrent()) return;
  NF->setText(DBGrid4->currentValue(QStringLiteral("NF")).toString());
  poeRepresentada(DBGrid4->currentValue(QStringLiteral("REP")));
  RepT = representadaDoCampo();
  TelNfPed->hide();
  NF->setFocus(Qt::OtherFocusReason);
}

// Opens the settlement panel for the current title, identified by REPRESENTADA and SEQ. A refusal
// shows its message and returns false. The order is read before any field is filled, so a failure
// up to that point leaves the panel and m_pedido as they were.
bool TRepForDet079::AbreBaixaTitulo() {
  if (!DBGrid1->hasCurrent()) return false;
  const auto a = bt::abrePainel(data::DMTab(), DBGrid1->currentValue(QStringLiteral("REPRESENTADA")).toInt(),
                                DBGrid1->currentValue(QStringLiteral("SEQ")).toInt(), QDate::currentDate());
  if (!a.painel) {
    Mensagem(a.mensagem);
    DBGrid1->setFocus(Qt::OtherFocusReason);
    return false;
  }
  const bt::Painel& p = *a.painel;
  try {
    // If the constructor throws, the assignment does not happen and the earlier m_capa stays
    // paired with the earlier m_pedido, which gravaCapa compares.
    m_capa = std::make_unique<billing::painel::CapaLida>(data::DMTab(), p.pedido);
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
    return false;
  }
  m_pedido = p.pedido;
  m_representadaPedido = p.representada;
  // Sheet mode ticks the box whatever the stored choice is. setChecked does not emit clicked, so
  // this does not reach DatDiaClick.
  DatDia->setChecked(p.dataDoDia || PorExc == 1);
  DatPag->setDate(p.pagamento);
  ValEnt->setValue(p.valor);
  CodVen->setText(QString::number(p.vendedor));
  NomVen->setText(p.nomeVendedor);
  PerRepMud->setText(billing::regras::mostraPercentual(p.perRep));
  PerVenMud->setText(billing::regras::mostraPercentual(p.perVen));
  // The percentages are parsed back from the text just shown, not taken from p. PercentualExit
  // reads them the same way, so both sides work with the value as the field displays it.
  m_capa->mostrou({{"CODIGOVENDEDOR", p.vendedor},
                   {"PERCOMREP", billing::regras::percentual(PerRepMud->text()).value_or(core::Money())},
                   {"PERCOMVEN", billing::regras::percentual(PerVenMud->text()).value_or(core::Money())}});
  Documento->setText(PorExc == 1 ? QStringLiteral("Por Exc") : QString());
  app::FormBuilder::showOverlay(Tela3);
  // Giving DatPag the focus also runs its focus action, which puts in today's date when the box is
  // ticked. In sheet mode the focus is left where it is.
  if (PorExc != 1) DatPag->setFocus(Qt::OtherFocusReason);
  return true;
}

// Rewrites the field in the display format, so the user sees the value that will be used: text
// such as abc turns into the display of 0. Both percentages are sent whichever field was left, and
// the exit is never refused.
bool TRepForDet079::PercentualExit(QLineEdit* campo) {
  // text that is not a number counts as 0
  campo->setText(billing::regras::mostraPercentual(billing::regras::percentual(campo->text()).value_or(core::Money())));
  if (m_pedido != 0)
    gravaCapa({{"PERCOMREP", billing::regras::percentual(PerRepMud->text()).value_or(core::Money())},
               {"PERCOMVEN", billing::regras::percentual(PerVenMud->text()).value_or(core::Money())}});
  return true;
}

// Writes columns of the open title's order through m_capa, which knows what the screen showed. An
// order changed by someone else meanwhile is not overwritten: its current values replace those on
// the screen and the user is told.
void TRepForDet079::gravaCapa(const data::Values& v) {
  // The order read must be the one in m_pedido; otherwise the values of one title could go to
  // another title's order.
  if (!m_capa || m_capa->pedido() != m_pedido) return;
  try {
    switch (m_capa->grava(v)) {
      case data::SaveOutcome::Saved: return;
      case data::SaveOutcome::ChangedMeanwhile:
        // An empty result means the order disappeared between the attempt to write and this
        // reading, so control falls through to the message for a deleted order.
        if (const auto capa = m_capa->releia()) {
          mostraCapa(*capa);
          Mensagem(billing::painel::campoAlteradoPorOutro(m_pedido));
          return;
        }
        [[fallthrough]];
      case data::SaveOutcome::Gone:
        Mensagem(billing::painel::pedidoExcluidoPorOutro(m_pedido));
        return;
    }
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
  }
}

// Puts the values just read from the order on the screen, replacing what the user had typed in
// these three fields.
void TRepForDet079::mostraCapa(const data::Row& capa) {
  CodVen->setText(QString::number(capa.toInt("CODIGOVENDEDOR")));
  // The code was set from here and not typed and left, so the name is refreshed explicitly.
  m_ven->refreshName();
  // Must come after refreshName, which would otherwise have the last word on the label for code 0.
  if (capa.toInt("CODIGOVENDEDOR") == 0) NomVen->setText(QStringLiteral("SEM VENDEDOR"));
  PerRepMud->setText(billing::regras::mostraPercentual(capa.toMoney("PERCOMREP")));
  PerVenMud->setText(billing::regras::mostraPercentual(capa.toMoney("PERCOMVEN")));
  // Tells m_capa what the fields show now, as AbreBaixaTitulo does, so the next write starts from
  // the values just read and not from those shown when the panel opened.
  if (m_capa)
    m_capa->mostrou({{"CODIGOVENDEDOR", CodVen->text().toInt()},
                     {"PERCOMREP", billing::regras::percentual(PerRepMud->text()).value_or(core::Money())},
                     {"PERCOMVEN", billing::regras::percentual(PerVenMud->text()).value_or(core::Money())}});
}

// Keeps the choice for the manufacturer of the open title. Sheet mode is left out because there
// the tick is forced and is not the user's choice; 0 means no title has been opened yet.
void TRepForDet079::DatDiaClick() {
  if (PorExc == 1 || m_representadaPedido == 0) return;
  try {
    bt::gravaDataDoDia(data::DMTab(), m_representadaPedido, DatDia->isChecked());
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
  }
}

// Gathers the grid's current title and the panel's fields into one request and posts it. The title
// comes from the current row, so the panel must still belong to that row when this runs.
void TRepForDet079::EfetivaClick() {
  if (!DBGrid1->hasCurrent()) return;
  bt::BaixaTitulo b;
  b.representada = DBGrid1->currentValue(QStringLiteral("REPRESENTADA")).toInt();
  b.seq = DBGrid1->currentValue(QStringLiteral("SEQ")).toInt();
  b.pagamento = DatPag->date();
  b.recebido = ValEnt->value();
  b.documento = Documento->text();
  b.perRep = billing::regras::percentual(PerRepMud->text()).value_or(core::Money());
  b.perVen = billing::regras::percentual(PerVenMud->text()).value_or(core::Money());
  // the commission goes to the salesperson on the screen
  b.vendedor = m_ven->code();
  try {
    // The posting asks its questions through this function, so billing::titulo decides when to ask
    // and the window supplies the dialog.
    const auto r = bt::baixaTitulo(data::DMTab(), b, [](const QString& t) {
      return ui::Dialogs::question(t, ui::Buttons::YesNoCancel);
    });
    // not settled (a refusal, or the question answered to abort or
    // cancelled): the panel stays as it was
    if (!r.gravado) {
      if (!r.mensagem.isEmpty()) Mensagem(r.mensagem);
      return;
    }
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
    return;
  }
  // Reached after a successful posting alone; a refusal or a database error has returned above
  // with the panel still open and its values kept.
  Tela3->hide();
  // the list as the settlement left it, no search again: settled the last
  // open title, the invoice has none left to list, which is no error
  listaTitulos();
  // what the settlement wrote, among the invoice's movements
  listaComissoes(NF->text());
  DBGrid1->setFocus(Qt::OtherFocusReason);
}

// The tests run left to right, so the cast to QKeyEvent happens after the event is known to be a
// key press. Returning true consumes the key; with Tela3 hidden, Esc follows the base class's
// handling.
bool TRepForDet079::eventFilter(QObject* o, QEvent* e) {
  // Esc in the payment date closes the settlement panel, not the window
  if (o == DatPag && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape &&
      Tela3->isVisible()) {
    Key2 = Qt::Key_Escape;
    CanT3Click();
    return true;
  }
  return app::Form::eventFilter(o, e);
}

// Closes the panel without posting the settlement. The titles stay listed, so another one can be
// clicked straight away.
void TRepForDet079::CanT3Click() {
  Tela3->hide();
  DBGrid1->setFocus(Qt::OtherFocusReason);
}

void TRepForDet079::SpeedButton11Click() {
  const int pedido = DBGrid1->hasCurrent() ? DBGrid1->currentValue(QStringLiteral("NRPEDIDO")).toInt() : 0;
  if (pedido == 0) {
    Mensagem(QStringLiteral(" VC DEVE BUSACAR O PEDIDO PARA A CONSULTA"));
    NF->setFocus(Qt::OtherFocusReason);
    return;
  }
  app::WindowRegistry::instance().showModal(83, {{QStringLiteral("Pedido"), pedido}});
  // Repeats the search once the order window has returned, so the titles and the customer's name
  // are read anew.
  PesquisaClick();
}

// ---------------------------------------------------------------- from a sheet

void TRepForDet079::BaiExcClick() {
  // From here representadaLida no longer lists movements and AbreBaixaTitulo fills the panel for a
  // sheet; a finished run sets it back to 0.
  PorExc = 1;
  if (!TelaExcel->montaParametros()) return;
  app::FormBuilder::showOverlay(TelaExcel);
  DBGrid3->setFocus(Qt::OtherFocusReason);
}

void TRepForDet079::LimpaDadosClick() { TelaExcel->limpaMapa(true); }

// AbrExe records that a sheet is in place, and is set after a successful load alone: a failed one
// leaves the earlier value.
bool TRepForDet079::CarregaPlanilha(const QString& arquivo) {
  if (!TelaExcel->carregaPlanilha(arquivo)) return false;
  AbrExe = 1;
  return true;
}

void TRepForDet079::SpeedButton44Click() {
  TelaExcel->hide();
  Rep->setFocus(Qt::OtherFocusReason);
}

// Runs the sheet's rows, settling them or, with estorna, reversing them. Rows refused are
// collected in erros and do not stop the loop; at the end they go into a workbook that is shown to
// the user.
void TRepForDet079::ProcessaPlanilha(bool estorna) {
  namespace pt = billing::planilhatitulos;
  // The loader and the sheet are passed as functions, so prepara can call them when it needs them;
  // AbrExe tells it whether a sheet is already shown. An empty result ends the run before any
  // state is changed.
  const auto corrida = billing::corrida::prepara(
      Inicio, pt::mapa(), pt::CodRep, AbrExe != 0, [this] { return TelaExcel->carregaPlanilha(); },
      [this]() -> const excel::Folha& { return TelaExcel->folha(); });
  if (!corrida) return;
  auto& dm = data::DMTab();
  // Taken after prepara, which may have loaded the sheet through the function it was given.
  const excel::Folha& folha = TelaExcel->folha();
  PorExc = 1;
  pt::Erros erros;
  auto pergunta = [](const QString& t) { return ui::Dialogs::question(t, ui::Buttons::YesNoCancel); };
  // The end is exclusive: with primeira 2 and 5 rows, rows 2, 3 and 4 are processed. If primeira
  // is at or past the row count, nothing is processed and the closing message is still shown.
  for (int r = corrida->primeira; r < folha.linhas(); ++r) {
    SpeedButton1->setText(QStringLiteral("Linha: %1").arg(r));
    pt::processa(dm, pt::leLinha(folha, corrida->colunas, r), estorna, erros, pergunta);
    // Lets the row number on the button repaint during the loop, which would otherwise hold up the
    // event loop until the end. Other pending events, input included, are delivered here too.
    QCoreApplication::processEvents();
  }
  Mensagem(billing::corrida::fimDaCorrida(erros.linhas(), pt::kTitulo));
  // Back to normal mode before the focus moves; while it is 1, representadaLida would not list the
  // movements of a manufacturer entered next.
  PorExc = 0;
  TelaExcel->hide();
  // The caption served as the progress display during the loop and is put back here.
  SpeedButton1->setText(QStringLiteral("PROCESSA"));
  if (erros.linhas() > 0) {
    // The path is replaced when a workbook was actually shown; after a run without refusals the
    // earlier path remains.
    if (const auto m = excel::mostraNaJanela(erros.planilha(), pt::kTitulo)) m_arquivoErros = m->arquivo;
  }
  Tela3->hide();
  // the titles on the screen before the run are read again with what it
  // did (entering the manufacturer would empty them)
  if (m_titulosListados) {
    listaTitulos();
    listaComissoes(NF->text());
    DBGrid1->setFocus(Qt::OtherFocusReason);
    return;
  }
  Rep->setFocus(Qt::OtherFocusReason);
}

// Registers the class under 79, the same number the constructor gives its base. WindowRegistry
// opens windows by such numbers, as SpeedButton11Click does with 83.
REPPELM_REGISTER_WINDOW(79, TRepForDet079)
