// The finalisation page of the document entry window: the fields that write
// their header column as they are left, the discounts over the total and of
// the invoice shares, the manufacturer's adjustments and "Cálculo".
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/FormBuilder.h"
#include "app/LookupForm.h"
#include "app/WindowRegistry.h"
#include "data/Consultas.h"
#include "data/Session.h"
#include "documents/DocumentTables.h"
#include "docwindow/Acoes.h"
#include "docwindow/Ajuste.h"
#include "docwindow/Descontos.h"
#include "docwindow/DocumentoForm.h"
#include "docwindow/DocumentoFormPartes.h"
#include "docwindow/Finaliza.h"
#include "platform/core/Format.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fields.h"
#include "platform/ui/Make.h"
#include "platform/ui/Widgets.h"
#include "registry/parties/Representada.h"

namespace docwindow {

using core::Money;

using namespace partes;

namespace {




// Allows digits with at most one comma, so "12,5" and an empty field pass while a minus sign or a
// point cannot be typed. There is no upper bound here: the 100% limit is tested where the values
// are stored. The validator is a child of the field and goes away with it.
void percentual(QLineEdit* e) {
  e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*,?[0-9]*")), e));
}

// Shared by the two discount lists. The tests before it use a strict greater-than, so exactly 100
// is still accepted.
const QString kDescontoAlto = QStringLiteral("Desconto acima de 100% não é permitido");

}  // namespace

// ---------------------------------------------------------------- building

void DocumentoForm::montaFinal() {
  // Two parts: the form area, whose builder collects the key chain as fields are added, and below
  // it the row of page buttons. The connections come last because they need the widgets to exist.
  // What happens on entering and leaving the fields is attached separately, in ligaTeclasFinal.
  auto* v = new QVBoxLayout(TabSheet3);
  v->setContentsMargins(6, 4, 6, 4);
  auto* area = app::FormBuilder::area(TabSheet3, "PainelFinal");
  v->addWidget(area);
  app::FormBuilder b(this, area, 2);
  b.setTable(kind().headerTable);
  ObsPed = b.memo("ObsPed", QStringLiteral("Observação  (ESC - Retorna Itens / TAB - Sai da observação)"), 3);
  CodTra = ui::digitsEdit(nullptr, "CodTra", 6);
  ui::setWidthInChars(CodTra, 6);
  b.field(QStringLiteral("Transportadora "), CodTra);
  SpeedButton25 = ui::toolButton(nullptr, "SpeedButton25", QStringLiteral("F2"));
  b.beside();
  b.field(QString(), SpeedButton25, false);
  LTra = ui::elidedLabel(nullptr, "LTra");
  LTra->setMinimumWidth(LTra->fontMetrics().averageCharWidth() * 20);
  b.beside();
  b.field(QString(), LTra, false);
  Frete = b.combo("Frete", QStringLiteral("Frete"),
                  {QStringLiteral("CIF"), QStringLiteral("FOB"), QStringLiteral("FOB EM NF")}, true);
  SpeedButton26 = ui::toolButton(nullptr, "SpeedButton26", QStringLiteral("F2"));
  b.beside();
  b.field(QString(), SpeedButton26, false);
  CodTraRed = ui::digitsEdit(nullptr, "CodTraRed", 6);
  ui::setWidthInChars(CodTraRed, 6);
  b.field(QStringLiteral("Transp.redespacho"), CodTraRed);
  SpeedButton27 = ui::toolButton(nullptr, "SpeedButton27", QStringLiteral("F2"));
  b.beside();
  b.field(QString(), SpeedButton27, false);
  LTraRed = ui::elidedLabel(nullptr, "LTraRed");
  LTraRed->setMinimumWidth(LTraRed->fontMetrics().averageCharWidth() * 20);
  b.beside();
  b.field(QString(), LTraRed, false);
  PrazoEntrega = b.text("PrazoEntrega", QStringLiteral("Previsão de faturamento"), "DATAENTREGA");
  PerComRep = b.text("PerComRep", QStringLiteral("Comissão do pedido"), nullptr, 8);
  PerComVen = b.text("PerComVen", QStringLiteral("Comissão do vendedor"), nullptr, 8);
  percentual(PerComRep);
  percentual(PerComVen);
  ForPag = b.combo("ForPag", QStringLiteral("Forma de pagamento"),
                   {QStringLiteral("COBRANÇA BANCÁRIA"), QStringLiteral("CHEQUE"), QStringLiteral("DEPÓSITO"),
                    QStringLiteral("DESCONTO EM COMISSÃO"), QStringLiteral("VL PARCIAL 50/50"),
                    QStringLiteral("VL PARCIAL 75/25"), QStringLiteral("VL PARCIAL"), QStringLiteral("VL TOTAL"),
                    QStringLiteral("VL TOTAL ROM"), QStringLiteral("PIX"), QStringLiteral("CARTEIRA"),
                    QStringLiteral("FATURADO")},
                   true, "FORMAPAGAMENTO");
  SpeedButton28 = ui::toolButton(nullptr, "SpeedButton28", QStringLiteral("F2"));
  b.beside();
  b.field(QString(), SpeedButton28, false);
  CondicaoPagamentoFinal =
      b.combo("CondicaoPagamentoFinal", QStringLiteral("Condição de pagamento"), {}, true, "CONDICAOPAGAMENTO");
  ui::setWidthInChars(CondicaoPagamentoFinal, 24);
  SpeedButton38 = ui::toolButton(nullptr, "SpeedButton38", QStringLiteral("F2"));
  b.beside();
  b.field(QString(), SpeedButton38, false);
  // Qt makes the first item added to a combo the current one. Without this reset an untouched
  // Frete would read "CIF", and its exit check, which stores the current text, would write it to
  // the order.
  for (QComboBox* c : {Frete, ForPag}) {
    c->setEditText(QString());
    if (c->lineEdit()) ui::setUpperCase(c->lineEdit());
  }
  b.newRow();
  LTotPed = ui::label(nullptr, "LTotPed", QStringLiteral("000.000,00"));
  b.field(QStringLiteral("Tot.Ped.:"), LTotPed, false);
  LTodDes = ui::label(nullptr, "LTodDes", QStringLiteral("000.000,00"));
  b.field(QStringLiteral("Tot.Desc."), LTodDes, false);
  LTotPcs = ui::label(nullptr, "LTotPcs", QStringLiteral("000.000,00"));
  b.field(QStringLiteral("Tot.Pcs.: "), LTotPcs, false);
  MedPon = ui::label(nullptr, "MedPon", QString());
  b.field(QString(), MedPon, false);
  PolVen = b.check("PolVen", QStringLiteral("Não incide a política de vendas em valores"));
  // Taken out of the chain so that walking through the fields does not stop at this box; it stays
  // reachable by mouse.
  b.removeFromChain(PolVen);
  auto* botoes = b.buttonRow();
  PerMulFinL = b.button(botoes, "PerMulFinL", QStringLiteral("Des.mul.sob.total"));
  DesPerMulNf = b.button(botoes, "DesPerMulNf", QStringLiteral("Desc PD PF"));
  SpeedButton34 = b.button(botoes, "SpeedButton34", QStringLiteral("Rateio de comissão"));
  SpeedButton51 = b.button(botoes, "SpeedButton51", QStringLiteral("Enviar para a fábrica"));
  SpeedButton80 = b.button(botoes, "SpeedButton80", QStringLiteral("Observação   cliente"));
  HisCli = b.button(botoes, "HisCli", QStringLiteral("Histórico do cliente"));
  CalPedido = b.button(botoes, "CalPedido", QStringLiteral("Cálculo"));
  b.finish();
  // The order of the chain is the order in which the fields were added above, so moving a field
  // there also moves its stop. CalPedido is appended by hand to close the walk on the calculation
  // button.
  QList<QWidget*> ordem = b.chain();
  ordem << CalPedido;
  encadeia(ordem);
  // Esc steps back along the page, here from the carrier to the observation. Esc in the
  // observation itself goes back to the items and is handled in teclaFinal.
  setEscTarget(CodTra, ObsPed);
  setEscTarget(Frete, CodTra);
  setEscTarget(CodTraRed, Frete);
  setEscTarget(PrazoEntrega, CodTraRed);
  setEscTarget(CondicaoPagamentoFinal, ForPag);
  setEscTarget(CalPedido, CondicaoPagamentoFinal);
  // The buttons are created for every kind and merely hidden where the kind lacks the feature, so
  // the members are valid pointers and the connections below need no test.
  DesPerMulNf->setVisible(m_d.finalizacao.divisaoNota);
  SpeedButton34->setVisible(m_d.finalizacao.rateioComissao);
  SpeedButton51->setVisible(m_d.correio.envioFabrica);
  v->addStretch();

  LinhaBotoes linha(TabSheet3, QStringLiteral("Panel10"));
  auto botao = [&](const char* nome, const QString& texto) { return linha.botao(nome, texto); };
  SpeedButton73 = botao("SpeedButton73", QStringLiteral("RETORNA CAPA"));
  SpeedButton71 = botao("SpeedButton71", QStringLiteral("RETORNA ITENS"));
  SpeedButton20 = botao("SpeedButton20", QStringLiteral("AJUSTAR"));
  SpeedButton59 = botao("SpeedButton59", QStringLiteral("PROGRAMAÇÃO DO PEDIDO"));
  SpeedButton45 = botao("SpeedButton45", QStringLiteral("ITENS DO PEDIDO"));
  v->addWidget(linha.painel());

  connect(CalPedido, &QPushButton::clicked, this, &DocumentoForm::CalPedidoClick);
  connect(SpeedButton25, &QToolButton::clicked, this, [this] { ConsultaTransportadora(false); });
  // SitPed is set before the lookup opens, so the order counts as altered even when the user
  // closes the list without choosing. A successful CalPedidoClick sets it back to EmDia.
  connect(SpeedButton27, &QToolButton::clicked, this, [this] {
    SitPed = sitped::Alterado;
    ConsultaTransportadora(true);
  });
  connect(SpeedButton26, &QToolButton::clicked, this, [this] {
    SitPed = sitped::Alterado;
    mostraLista(tipcon::Frete, {QStringLiteral("CIF"), QStringLiteral("FOB")});
  });
  connect(SpeedButton28, &QToolButton::clicked, this, [this] {
    SitPed = sitped::Alterado;
    mostraLista(tipcon::FormaPagamento, m_d.finalizacao.formasPagamento);
  });
  connect(SpeedButton38, &QToolButton::clicked, this, [this] {
    SitPed = sitped::Alterado;
    ConPgt = 1;
    // An error while reading the conditions of the representada is told to the user as there being
    // no condition; the database's own text is not shown.
    try {
      mostraLista(tipcon::Condicao, condicoesRepresentada(dm().trans(), CodRep));
    } catch (const db::Error&) {
      Mensagem(QStringLiteral("Não há condição de pagamento"));
    }
  });
  connect(PerMulFinL, &QPushButton::clicked, this, &DocumentoForm::PerMulFinLClick);
  connect(DesPerMulNf, &QPushButton::clicked, this, &DocumentoForm::DesPerMulNfClick);
  connect(SpeedButton34, &QPushButton::clicked, this, &DocumentoForm::AbreRateioComissao);
  connect(HisCli, &QPushButton::clicked, this, &DocumentoForm::AbreHistorico);
  connect(SpeedButton59, &QToolButton::clicked, this, &DocumentoForm::AbreProgramacao);
  connect(SpeedButton51, &QPushButton::clicked, this, [this] {
    try {
      if (acessoRestrito(dm().main(), data::Session::current().CodUsu)) {
        Mensagem(QStringLiteral("ACESSO RESTRITO!!"));
        return;
      }
    } catch (const db::Error&) {
    }
    QVariantMap filtros;
    // Kinds with this option open the sending window already narrowed to this representada, this
    // customer and one day: the order date serves as both start and end of the period. For the
    // others the map stays empty.
    if (m_d.correio.envioFabricaFiltra) {
      const auto cli = leCliente(dm().main(), CodCli);
      const QString data = DataPedido->storedText();
      filtros = {{QStringLiteral("CodRep"), CodRep},
                 {QStringLiteral("FRep"), LR->text()},
                 {QStringLiteral("CodCliFil"), CodCli},
                 {QStringLiteral("FCli"), cli ? cli->nome : QString()},
                 {QStringLiteral("DatPedIni"), data},
                 {QStringLiteral("DatPedFin"), data}};
    }
    app::WindowRegistry::instance().showModal(m_d.janelaEnvio, filtros);
  });
  connect(SpeedButton80, &QPushButton::clicked, this, &DocumentoForm::AbreObservacaoCliente);
  connect(SpeedButton73, &QToolButton::clicked, this, &DocumentoForm::SpeedButton73Click);
  connect(SpeedButton71, &QToolButton::clicked, this, [this] {
    // The same two steps as Esc in the observation (teclaFinal); keep the two places alike.
    AplicaEscolhaConsulta(QString());
    VaiParaItens();
  });
  connect(SpeedButton20, &QToolButton::clicked, this, [this] {
    // Has to be set before the panel opens: SaiPajusteClick reads TipAju to decide that focus
    // returns to the observation and not to another field.
    TipAju = tipaju::DaFinal;
    CarregaAjustesRepresentada(true);
  });
  connect(SpeedButton45, &QToolButton::clicked, this, &DocumentoForm::SpeedButton22Click);
  connect(ObsPed, &QPlainTextEdit::textChanged, this, [this] {
    // textChanged also fires when the program fills the field. Without the m_carregando test,
    // merely loading an order would mark it as altered in kinds where the observation counts for
    // the calculation.
    if (!m_carregando && m_d.capa.observacaoMarcaCalculo) SitPed = sitped::Alterado;
  });
  // clicked comes from the user's action and not from setChecked, so filling the box by program
  // does not get here.
  connect(PolVen, &QCheckBox::clicked, this, [this] {
    if (!m_carregando) caixaAjusteClick();
  });
}

// The four panels are children of the window and stand in no layout of it: they start hidden, and
// the methods that open them size them, move them over the page and raise them. Whoever adds a
// panel has to do the same, or it appears at the window's corner or behind the pages.
void DocumentoForm::montaPaineisFinal() {
  // the cascade over the total
  TelaPerMulFin = new ui::Panel(this, QStringLiteral("TelaPerMulFin"));
  TelaPerMulFin->setFrameShape(QFrame::Box);
  auto* f = new QVBoxLayout(TelaPerMulFin);
  // The model belongs to the window, not to the view. listaPerMulFin empties and refills it, and
  // column 0 holds the sequence number that the deletion reads back.
  m_perMulFin = new QStandardItemModel(this);
  GridPerMulFin = ui::tableView(TelaPerMulFin, "GridPerMulFin", m_perMulFin);
  GridPerMulFin->setMinimumSize(260, 160);
  f->addWidget(GridPerMulFin);
  auto* fl = new QHBoxLayout;
  fl->addWidget(ui::label(TelaPerMulFin, nullptr, QStringLiteral("Desconto(%)")));
  PerMulFinCampo = ui::lineEdit(TelaPerMulFin, "PerMulFin", 9);
  percentual(PerMulFinCampo);
  fl->addWidget(PerMulFinCampo);
  f->addLayout(fl);
  auto* fb = new QHBoxLayout;
  GravaPerMulFin = ui::pushButton(TelaPerMulFin, "GravaPerMulFin", QStringLiteral("Grava"));
  DeletaPerMulFin = ui::pushButton(TelaPerMulFin, "DeletaPerMulFin", QStringLiteral("Deleta"));
  SaiTelaPerMulFin = ui::pushButton(TelaPerMulFin, "SaiTelaPerMulFin", QStringLiteral("Retorna ( ESC )"));
  SaiTelaPerMulFin->setToolTip(QStringLiteral("Retorna à tela final"));
  for (QPushButton* x : {GravaPerMulFin, DeletaPerMulFin, SaiTelaPerMulFin}) fb->addWidget(x);
  f->addLayout(fb);
  TelaPerMulFin->hide();
  connect(GravaPerMulFin, &QPushButton::clicked, this, &DocumentoForm::GravaPerMulFinClick);
  connect(DeletaPerMulFin, &QPushButton::clicked, this, &DocumentoForm::DeletaPerMulFinClick);
  connect(SaiTelaPerMulFin, &QPushButton::clicked, this, [this] {
    TelaPerMulFin->hide();
    ObsPed->setFocus();
  });
  // Enter does the same as "Grava". As that method clears the field and returns the focus to it, a
  // cascade such as 10, 5 and 2 can be typed with Enter after each number.
  setEnterAction(PerMulFinCampo, [this] { GravaPerMulFinClick(); });

  // the invoice shares
  PanPerPDPF = new ui::Panel(this, QStringLiteral("PanPerPDPF"));
  PanPerPDPF->setFrameShape(QFrame::Box);
  auto* p = new QHBoxLayout(PanPerPDPF);
  auto* esquerda = new QVBoxLayout;
  p->addLayout(esquerda);
  esquerda->addWidget(ui::label(PanPerPDPF, nullptr, QStringLiteral("PERC.AJUSTES")));
  esquerda->addWidget(ui::label(PanPerPDPF, nullptr, QStringLiteral("Percendutal PD  para DM")));
  PerNf = ui::lineEdit(PanPerPDPF, "PerNf", 9);
  percentual(PerNf);
  esquerda->addWidget(PerNf);
  BitBtn1 = ui::pushButton(PanPerPDPF, "BitBtn1", QStringLiteral("DM   PD"));
  BitBtn2 = ui::pushButton(PanPerPDPF, "BitBtn2", QStringLiteral("DM   PF"));
  SaiPerPDPF = ui::pushButton(PanPerPDPF, "SaiPerPDPF", QStringLiteral("Sair"));
  for (QPushButton* x : {BitBtn1, BitBtn2, SaiPerPDPF}) esquerda->addWidget(x);
  // Nested in PanPerPDPF and shared by both shares: one table and one field, with TipoPDPF telling
  // which list they are showing. It stays hidden until BitBtn1 or BitBtn2 picks the share.
  PanDesNF = new ui::Panel(PanPerPDPF, QStringLiteral("PanDesNF"));
  p->addWidget(PanDesNF);
  auto* d = new QVBoxLayout(PanDesNF);
  m_perNf = new QStandardItemModel(this);
  DBGrid8 = ui::tableView(PanDesNF, "DBGrid8", m_perNf);
  DBGrid8->setMinimumSize(220, 140);
  d->addWidget(DBGrid8);
  auto* dl = new QHBoxLayout;
  dl->addWidget(ui::label(PanDesNF, nullptr, QStringLiteral("Desconto(%)")));
  PerNfLan = ui::lineEdit(PanDesNF, "PerNfLan", 9);
  percentual(PerNfLan);
  dl->addWidget(PerNfLan);
  d->addLayout(dl);
  auto* db = new QHBoxLayout;
  Button1 = ui::pushButton(PanDesNF, "Button1", QStringLiteral("Grava"));
  SpeedButton75 = ui::pushButton(PanDesNF, "SpeedButton75", QStringLiteral("Deleta"));
  SpeedButton74 = ui::pushButton(PanDesNF, "SpeedButton74", QStringLiteral("Sair"));
  for (QPushButton* x : {Button1, SpeedButton75, SpeedButton74}) db->addWidget(x);
  d->addLayout(db);
  PanDesNF->hide();
  PanPerPDPF->hide();
  // 1 selects the share captioned "pd" and 2 the one captioned "pf". The number travels through
  // TipoPDPF to the reading and writing of the discounts.
  connect(BitBtn1, &QPushButton::clicked, this, [this] { abreDescontosNota(1); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { abreDescontosNota(2); });
  connect(SaiPerPDPF, &QPushButton::clicked, this, [this] {
    PanDesNF->hide();
    PanPerPDPF->hide();
    ObsPed->setFocus();
  });
  connect(Button1, &QPushButton::clicked, this, &DocumentoForm::Button1Click);
  connect(SpeedButton75, &QPushButton::clicked, this, &DocumentoForm::SpeedButton75Click);
  connect(SpeedButton74, &QPushButton::clicked, this, [this] {
    PanDesNF->hide();
    PerNf->setFocus();
  });
  setEnterAction(PerNfLan, [this] { Button1Click(); });

  // the manufacturer's adjustments
  Pajuste = new ui::Panel(this, QStringLiteral("Pajuste"));
  Pajuste->setFrameShape(QFrame::Box);
  auto* j = new QVBoxLayout(Pajuste);
  j->addWidget(ui::label(Pajuste, nullptr, QStringLiteral("A J U S T E S")));
  j->addWidget(ui::label(Pajuste, nullptr, QStringLiteral("Tipo de relatório")));
  // The position in this list, not its text, is what copiaPdf receives as the layout, so the order
  // of the entries carries meaning.
  TipRel = ui::comboBox(Pajuste, "TipRel", registry::representada::layouts());
  j->addWidget(TipRel);
  // the box says what a tick does to the kind's calculation
  IncItens = ui::checkBox(Pajuste, "IncItens",
                          kind().calc.boxTickedMeansOnItems ? QStringLiteral("incida sobre os itens (des.mult/tot)")
                                                            : QStringLiteral("não incida sobre os itens (des.mult/tot)"));
  SI = ui::checkBox(Pajuste, "SI", QStringLiteral("sem ipi"));
  SB = ui::checkBox(Pajuste, "SB", QStringLiteral("sem sub.tributária"));
  for (QCheckBox* c : {IncItens, SI, SB}) j->addWidget(c);
  // One slot for the three boxes: a click on one of them stores the state of all three together.
  for (QCheckBox* c : {IncItens, SI, SB}) connect(c, &QCheckBox::clicked, this, &DocumentoForm::caixaAjusteClick);
  QLabel* lDirEmail = ui::label(Pajuste, "LDirEmail", QStringLiteral("Pasta para a cópia dos pedidos em  PDF"));
  j->addWidget(lDirEmail);
  auto* jl = new QHBoxLayout;
  // a folder of this system's paths is longer than 30 characters; the
  // field shows 30 and keeps the whole path
  DirEmail = ui::lineEdit(Pajuste, "DirEmail", 255);
  ui::setWidthInChars(DirEmail, 30);
  BotDirEmail = ui::toolButton(Pajuste, "BotDirEmail", QStringLiteral("F2"));
  jl->addWidget(DirEmail);
  jl->addWidget(BotDirEmail);
  j->addLayout(jl);
  SaiPajuste = ui::pushButton(Pajuste, "SaiPajuste", QStringLiteral("Sair"));
  j->addWidget(SaiPajuste);
  // a kind without PDF copies has no folder for them
  for (QWidget* w : {static_cast<QWidget*>(lDirEmail), static_cast<QWidget*>(DirEmail), static_cast<QWidget*>(BotDirEmail)})
    w->setVisible(!m_d.correio.arquivoPastaPdf.isEmpty());
  Pajuste->hide();
  connect(BotDirEmail, &QToolButton::clicked, this, [this] {
    // An empty result means the dialog was cancelled, and the folder already in the field is kept.
    // A chosen folder is at this point on screen only; SaiPajusteClick writes it.
    const QString pasta = ui::Dialogs::directory(QStringLiteral("Selecione a pasta que deseja salvar a copia."));
    if (!pasta.isEmpty()) DirEmail->setText(pasta);
  });
  connect(SaiPajuste, &QPushButton::clicked, this, &DocumentoForm::SaiPajusteClick);

  // the customer's note
  TelaCliObs2 = new ui::Panel(this, QStringLiteral("TelaCliObs2"));
  TelaCliObs2->setFrameShape(QFrame::Box);
  auto* n = new QVBoxLayout(TelaCliObs2);
  n->addWidget(ui::label(TelaCliObs2, nullptr, QStringLiteral("OBSERVAÇÃO REFERENTE AO CLIENTE")));
  auto* nl = new QHBoxLayout;
  nl->addWidget(ui::label(TelaCliObs2, nullptr, QStringLiteral("Codigo representada")));
  Rep2 = ui::lineEdit(TelaCliObs2, "Rep2", 6);
  Rep2->setReadOnly(true);
  nl->addWidget(Rep2);
  LRObs2 = ui::label(TelaCliObs2, "LRObs2", QString());
  nl->addWidget(LRObs2, 1);
  n->addLayout(nl);
  CliObs2 = new QPlainTextEdit(TelaCliObs2);
  CliObs2->setObjectName(QStringLiteral("CliObs2"));
  CliObs2->setReadOnly(true);
  CliObs2->setMinimumSize(420, 140);
  n->addWidget(CliObs2);
  ApresCliObs2 = ui::checkBox(TelaCliObs2, "ApresCliObs2",
                              QStringLiteral("Apresenta esta observação toda vez que se faz um pedido para este cliente"));
  Trans2 = ui::checkBox(TelaCliObs2, "Trans2", QStringLiteral("Deseja que esta observação seja transferida para a do pedido"));
  // The boxes mirror what is stored with the customer's note. They are disabled, as the text above
  // is read-only, because this panel shows the note and has no way of saving it.
  for (QCheckBox* c : {ApresCliObs2, Trans2}) {
    c->setEnabled(false);
    n->addWidget(c);
  }
  SaiCliObs2 = ui::pushButton(TelaCliObs2, "SaiCliObs2", QStringLiteral("SAIR"));
  n->addWidget(SaiCliObs2);
  TelaCliObs2->hide();
  connect(SaiCliObs2, &QPushButton::clicked, this, [this] {
    TelaCliObs2->hide();
    ObsPed->setFocus();
  });
}

// Attaches the entry actions and exit checks. A check that returns true lets the focus go on;
// false keeps the user in the field, as CodTraExit does for an unknown code. Most fields here
// store their own column as they are left, so the page has no general "save" step.
void DocumentoForm::ligaTeclasFinal() {
  setFocusInAction(ObsPed, [this] { ObsPedEnter(); });
  setExitCheck(ObsPed, [this] { return ObsPedExit(); });
  // The name is wiped on entry so that the name of the former carrier cannot stand beside a code
  // being typed. CodTraExit fills it in again once the code is found.
  setFocusInAction(CodTra, [this] { LTra->clear(); });
  setExitCheck(CodTra, [this] { return CodTraExit(); });
  setFocusInAction(CodTraRed, [this] { LTraRed->clear(); });
  setExitCheck(CodTraRed, [this] { return CodTraRedExit(); });
  // The result of gravaFinal is ignored on purpose of the flow: a header that could not be stored
  // does not hold the user in the field, and the message comes afterwards through capaNaoGravada.
  setExitCheck(Frete, [this] {
    gravaFinal(int(CampoFinal::Frete), Frete->currentText());
    return true;
  });
  setExitCheck(PrazoEntrega, [this] {
    // The header page is updated just when the column was really written. Setting 22 of the
    // representada decides which of its two fields receives the forecast: '1' means the date field
    // DataEntregaD, any other value the plain text field DataEntrega.
    if (gravaFinal(int(CampoFinal::Previsao), PrazoEntrega->text())) {
      // the header page's field shows the forecast as stored
      if (documents::settingAt(ParEmp, 22) == QLatin1Char('1')) DataEntregaD->setStoredText(PrazoEntrega->text());
      else DataEntrega->setText(PrazoEntrega->text());
    }
    return true;
  });
  // Builds the same check for both commissions. Text that does not parse becomes "0" on screen and
  // zero in the column, and the user is let go. The inner lambda copies e and campo because it
  // outlives this call.
  auto comissao = [this](QLineEdit* e, CampoFinal campo) {
    setExitCheck(e, [this, e, campo] {
      const auto v = core::parseBrMoney(e->text(), false);
      if (!v) e->setText(QStringLiteral("0"));
      gravaFinal(int(campo), v.value_or(Money()).toDouble());
      return true;
    });
  };
  comissao(PerComRep, CampoFinal::ComissaoPedido);
  comissao(PerComVen, CampoFinal::ComissaoVendedor);
  setExitCheck(ForPag, [this] {
    gravaFinal(int(CampoFinal::FormaPagamento), ForPag->currentText());
    return true;
  });
  setFocusInAction(CondicaoPagamentoFinal, [this] { CondicaoPagamentoFinalEnter(); });
  setExitCheck(CondicaoPagamentoFinal, [this] { return CondicaoPagamentoFinalExit(); });
  setExitCheck(PerNf, [this] { return PerNfExit(); });
  // Entering the percentage field reads the list again, so the table is refreshed on the way back
  // to it as well as when the panel opens.
  setFocusInAction(PerMulFinCampo, [this] { listaPerMulFin(); });
  setFocusInAction(PerNfLan, [this] { listaPerNf(); });
}

// Returns true when the key was used up here and false to let it follow its normal course. The
// keys are tied to the widget that holds the focus, so Esc in a panel's field closes that panel
// and does not leave the page.
bool DocumentoForm::teclaFinal(QObject* o, int key) {
  if (o == ObsPed && key == Qt::Key_Escape) {
    Key2 = key;
    AplicaEscolhaConsulta(QString());
    VaiParaItens();
    return true;
  }
  if (key == Qt::Key_F2) {
    // The comma operator runs the click and then yields true. Going through the button keeps the
    // key and the mouse on the same steps.
    if (o == CodTra) return SpeedButton25->click(), true;
    if (o == CodTraRed) return SpeedButton27->click(), true;
    if (o == Frete) return mostraLista(tipcon::Frete, {QStringLiteral("CIF"), QStringLiteral("FOB")}), true;
    if (o == ForPag) return SpeedButton28->click(), true;
    if (o == CondicaoPagamentoFinal) {
      ConPgt = 1;
      try {
        mostraLista(tipcon::Condicao, condicoesRepresentada(dm().trans(), CodRep));
      } catch (const db::Error&) {
        Mensagem(QStringLiteral("Não há condição de pagamento"));
      }
      return true;
    }
  }
  if (o == PerMulFinCampo && key == Qt::Key_Escape) {
    Key2 = key;
    TelaPerMulFin->hide();
    ObsPed->setFocus();
    return true;
  }
  if (o == PerNf && key == Qt::Key_Escape) {
    // Key2 keeps the last key for the exit checks to consult. It is set before the panel is
    // closed, because closing moves the focus and that can run a check.
    Key2 = key;
    SaiPerPDPF->click();
    return true;
  }
  if (o == PerNfLan && key == Qt::Key_Escape) {
    Key2 = key;
    SpeedButton74->click();
    return true;
  }
  // Leaving by Esc stores the commissions through FechaPainelAjustes but does not write the folder
  // typed in DirEmail; that happens in SaiPajusteClick.
  if (o == TipRel && key == Qt::Key_Escape) {
    // back to the page the panel was opened over
    FechaPainelAjustes();
    focaPaginaAtual();
    return true;
  }
  return false;
}

// ---------------------------------------------------------------- fields

bool DocumentoForm::gravaFinal(int campo, const QVariant& valor) {
  // Writes one header column, given as the number of a CampoFinal. It returns true when the column
  // was written; false covers an unsaved order, a page being loaded, a pending reload, an error,
  // and a save that had nothing to write. Callers that copy the value elsewhere depend on that
  // difference.
  if (Cond == cond::Nova || numero() == 0 || m_carregando || m_recarregaFinal) return false;
  try {
    bool escrito = false;
    const data::SaveOutcome o =
        gravaCampoFinal(dm(), kind(), numero(), CampoFinal(campo), valor, &m_capaComoLida, &escrito);
    // The header as it was read goes along in m_capaComoLida, which is how a change made at
    // another workstation is noticed. The two outcomes other than Saved are handled below.
    if (o == data::SaveOutcome::Saved) return escrito;
    // said once the field is left: the fields are filled again meanwhile
    m_recarregaFinal = true;
    // Runs after the focus change in progress has ended. Until then m_recarregaFinal makes
    // gravaFinal refuse, so another field left in between cannot store over a header known to be
    // out of date. The flag is cleared first, because the reload and the message may move the
    // focus again. With this as context, the call is dropped if the window is destroyed before it.
    QTimer::singleShot(0, this, [this, o] {
      m_recarregaFinal = false;
      capaNaoGravada(o);
    });
  } catch (const documents::Error& e) {
    Mensagem(e.text());
  }
  return false;
}

void DocumentoForm::capaNaoGravada(data::SaveOutcome o) {
  if (o == data::SaveOutcome::ChangedMeanwhile) {
    // nothing stored: the header as the other workstation left it is on
    // screen while the message says so
    QWidget* campo = QApplication::focusWidget();
    // The focused field is noted before the reload, since filling the page can move the focus, and
    // it gets the focus back before the message. If the order cannot be loaded, the method ends
    // here without its own message.
    if (!CarregaPedido()) return;
    // The focus may have been in another window, or on a widget the reload has hidden; in both
    // cases it is left where it is.
    if (campo && isAncestorOf(campo) && campo->isVisible()) campo->setFocus();
    Mensagem(QStringLiteral("OUTRO USUÁRIO ALTEROU A CAPA %1 - ELA FOI RECARREGADA")
                 .arg(documents::comDe(kind()).toUpper()));
    return;
  }
  // With the document gone there is nothing to load again: the fields keep what they show and the
  // user is told that the header was not stored.
  if (o == data::SaveOutcome::Gone)
    Mensagem(QStringLiteral("%1 %2 não existe mais (foi %3 em outra estação): a capa não foi gravada")
                 .arg(documents::comArtigoNoInicio(kind()))
                 .arg(numero())
                 .arg(documents::concorda(kind(), QStringLiteral("excluído"))));
}

void DocumentoForm::ObsPedEnter() {
  // The observation is the first field of the page, so entering it also prepares the rest: the
  // commissions are locked or released, and empty ones become "0".
  PerComRep->setEnabled(!m_naoMudaVendedor);
  PerComVen->setEnabled(!m_naoMudaVendedor);
  for (QLineEdit* e : {PerComRep, PerComVen})
    if (e->text().trimmed().isEmpty()) e->setText(QStringLiteral("0"));
  // An order whose header is not yet stored cannot be finalised, as the columns of this page are
  // written into that header. Such an order falls through to the message and goes back to the
  // header page.
  if (Cond != cond::Nova) {
    Sai = sai::Dispensada;
    Pag3->setChecked(true);
    return;
  }
  Mensagem(m_d.textos.gravarCapa);
  Sai = sai::MudaPagina;
  VaiParaCapa();
  DataPedido->setFocus();
}

bool DocumentoForm::ObsPedExit() {
  if (Cond == cond::Nova || numero() == 0) return true;
  try {
    // The carrier stored in the header replaces the one on screen, except when it is 0. With 15
    // stored the field shows "15"; with 0 stored a code already typed stays.
    const int t = transportadoraGravada(dm(), kind(), numero());
    CodTra->setText(t != 0 ? QString::number(t) : CodTra->text());
    gravaFinal(int(CampoFinal::Observacao), ObsPed->toPlainText());
  } catch (const documents::Error&) {
    // a failed store of the observation is not reported
  } catch (const db::Error&) {
  }
  return true;
}

bool DocumentoForm::CodTraExit() {
  // If the last key noted was Backspace, the field can be left without lookup, test or store.
  if (Key2 == Qt::Key_Backspace) return true;
  const QString texto = CodTra->text().trimmed();
  if (texto.isEmpty()) {
    // An empty carrier opens the lookup. It is put off to the event loop so that the modal window
    // does not open in the middle of the focus change that called this check.
    QTimer::singleShot(0, this, [this] { ConsultaTransportadora(false); });
    return true;
  }
  const int codigo = texto.toInt();
  // 0 is accepted as "no carrier": it skips the search for a name and is stored like any other
  // code. LTra stays empty, as it was cleared on entry.
  if (codigo != 0) {
    const auto nome = nomeTransportadora(dm().trans(), codigo);
    // An unknown code keeps the user in the field, and nothing has been stored at this point.
    if (!nome) {
      Mensagem(QStringLiteral("CÓDIGO INVÁLIDO!"));
      return false;
    }
    LTra->setText(*nome);
  }
  gravaFinal(int(CampoFinal::Transportadora), codigo);
  return true;
}

bool DocumentoForm::CodTraRedExit() {
  if (Key2 == Qt::Key_Backspace) return true;
  // Unlike the carrier, an empty redispatch opens no lookup: it counts as 0, which is stored and
  // shown as an empty field.
  if (CodTraRed->text().trimmed().isEmpty()) CodTraRed->setText(QStringLiteral("0"));
  const int codigo = CodTraRed->text().trimmed().toInt();
  if (codigo != 0) {
    const auto nome = nomeTransportadora(dm().trans(), codigo);
    if (!nome) {
      Mensagem(QStringLiteral("CÓDIGO INVÁLIDO!"));
      return false;
    }
    LTraRed->setText(*nome);
  } else {
    CodTraRed->clear();
    LTraRed->clear();
  }
  gravaFinal(int(CampoFinal::Redespacho), codigo);
  // CIF without a carrier: no redispatch, straight to the payment condition
  const QString frete = Frete->currentText().trimmed();
  const QString tra = CodTra->text().trimmed();
  if ((frete == QLatin1String("CIF") || frete == QLatin1String("CIF PAGO")) && (tra.isEmpty() || tra == QLatin1String("0"))) {
    CodTraRed->setText(QStringLiteral("0"));
    // Put off until the current focus move is over; set inside the exit check, the focus would be
    // taken away again by the move to the next field.
    QTimer::singleShot(0, this, [this] { CondicaoPagamentoFinal->setFocus(); });
  }
  return true;
}

void DocumentoForm::ConsultaTransportadora(bool redespacho) {
  QLineEdit* campo = redespacho ? CodTraRed : CodTra;
  QLabel* nome = redespacho ? LTraRed : LTra;
  // Field and name are reset before the lookup opens, so a cancelled choice leaves 0 on screen.
  // This method itself then writes nothing.
  campo->setText(QStringLiteral("0"));
  nome->clear();
  const auto escolha = app::abreConsulta(10);
  const int codigo = app::codigoEscolhido(escolha);
  // Code 0 stands for no choice. The return must come before escolha is dereferenced below.
  if (codigo == 0) return;
  campo->setText(QString::number(codigo));
  nome->setText(escolha->value(QStringLiteral("DESCRICAO")).toString());
  gravaFinal(int(redespacho ? CampoFinal::Redespacho : CampoFinal::Transportadora), codigo);
}

void DocumentoForm::CondicaoPagamentoFinalEnter() {
  // Reset first, so that when the conditions cannot be read the policy counts as absent and the
  // exit check accepts the text as typed.
  PolVenConPag = 0;
  // Kept aside because clear empties the edit line and addItems makes the first condition current.
  // Without restoring it at the end, entering the field would already change the order's
  // condition.
  const QString texto = CondicaoPagamentoFinal->currentText();
  CondicaoPagamentoFinal->clear();
  try {
    const CondicoesPermitidas c = condicoesPermitidas(dm(), kind(), numero(), CodRep);
    // Both are needed: the kind has to apply the policy and the order has to have one. A kind that
    // ignores the policy gets 0 even when temPolitica is true, and the list is then a mere
    // suggestion.
    PolVenConPag = m_d.capa.politicaCondicao && c.temPolitica ? 1 : 0;
    CondicaoPagamentoFinal->addItems(c.condicoes);
  } catch (const db::Error&) {
  }
  CondicaoPagamentoFinal->setEditText(texto);
}

bool DocumentoForm::CondicaoPagamentoFinalExit() {
  // While TipCon stands at Condicao the check neither tests nor stores, so moving the focus to the
  // list of conditions brings up no refusal over a half-typed text.
  if (TipCon == tipcon::Condicao) return true;
  const QString texto = CondicaoPagamentoFinal->currentText();
  // With the policy in force the text has to equal one of the items loaded on entry. A partial
  // text, or an empty one when the list has no empty item, is refused and the focus stays.
  if (PolVenConPag == 1 && CondicaoPagamentoFinal->findText(texto, Qt::MatchExactly) < 0) {
    Mensagem(mensagemRecusa(RecusaCalculo::CondicaoForaDaPolitica));
    return false;
  }
  gravaFinal(int(CampoFinal::Condicao), texto);
  // The header page has its own field for the same condition, and CalPedidoClick hands both to the
  // calculation, so they are kept equal.
  CondicaoPagamento->setEditText(texto);
  return true;
}

// ---------------------------------------------------------------- discounts over the total

void DocumentoForm::PerMulFinLClick() {
  TelaPerMulFin->adjustSize();
  // The panel is a child of the window, so the observation's position is converted to window
  // coordinates; it opens 6 pixels below the field's top edge.
  TelaPerMulFin->move(ObsPed->mapTo(this, QPoint(0, 6)));
  TelaPerMulFin->raise();
  TelaPerMulFin->show();
  PerMulFinCampo->setFocus();
  listaPerMulFin();
}

void DocumentoForm::listaPerMulFin() {
  // clear removes the column titles along with the rows, which is why they are set again. If the
  // reading fails, the table stays with titles and no rows.
  m_perMulFin->clear();
  m_perMulFin->setHorizontalHeaderLabels({QStringLiteral("SEQ"), QStringLiteral("PERCENTUAL")});
  try {
    for (const DescontoLinha& d : descontosFinais(documents::documentConnection(dm(), kind()), kind(), numero()))
      m_perMulFin->appendRow({celula(QString::number(d.seq)), celula(fmt("##0.000", d.percentual))});
  } catch (const db::Error&) {
  }
  // The last row is selected, so after a series of entries "Deleta" acts on the latest one without
  // the user choosing it.
  if (m_perMulFin->rowCount() > 0) GridPerMulFin->setCurrentIndex(m_perMulFin->index(m_perMulFin->rowCount() - 1, 0));
}

void DocumentoForm::GravaPerMulFinClick() {
  const auto per = core::parseBrMoney(PerMulFinCampo->text(), false);
  // Text that is no number sends the user back to the field without a message.
  if (!per) {
    PerMulFinCampo->setFocus();
    return;
  }
  // 100 passes and 100,01 is refused. There is no test for negative values because the field's
  // validator does not let a minus sign be typed.
  if (*per > Money::fromInt(100)) {
    Mensagem(kDescontoAlto);
    PerMulFinCampo->setFocus();
    return;
  }
  try {
    // On an error the method returns with the typed percentage still in the field, ready for
    // another try. The field is cleared after a successful store.
    gravaDescontoFinal(documents::documentConnection(dm(), kind()), kind(), numero(), *per);
  } catch (const db::Error& e) {
    Mensagem(e.text());
    return;
  }
  PerMulFinCampo->clear();
  listaPerMulFin();
  PerMulFinCampo->setFocus();
}

void DocumentoForm::DeletaPerMulFinClick() {
  const QModelIndex i = GridPerMulFin->currentIndex();
  // With an empty list there is no current row and nothing to delete.
  if (!i.isValid()) return;
  try {
    // The row is identified by the number in column 0, not by its position: the sequence need not
    // match the position in the table. A failed deletion gives no message, and the list read again
    // below still shows the row.
    eliminaDescontoFinal(documents::documentConnection(dm(), kind()), kind(), numero(),
                         m_perMulFin->item(i.row(), 0)->text().toInt());
  } catch (const db::Error&) {
  }
  listaPerMulFin();
}

// ---------------------------------------------------------------- the invoice shares

void DocumentoForm::DesPerMulNfClick() {
  // Stays at zero when the header is not found or cannot be read, so the panel opens in those
  // cases too.
  Money pd;
  try {
    if (const auto c = leCapa(documents::documentConnection(dm(), kind()), kind(), numero())) pd = c->perNfPf;
  } catch (const db::Error&) {
  }
  // A stored share above 100 is treated as 0, as the other share, 100 minus this one, would come
  // out negative.
  if (pd > Money::fromInt(100)) pd = Money();
  if (pd.raw() != 0) {
    // The two captions are complements: with 40 stored the buttons show 40% pd and 60% pf. With 0
    // the captions are left as they are until PerNf is left.
    BitBtn1->setText(QStringLiteral("D.M.") + fmt("00.000", pd) + QStringLiteral("%  pd"));
    BitBtn2->setText(QStringLiteral("D.M.") + fmt("00.000", Money::fromInt(100) - pd) + QStringLiteral("%  pf"));
  }
  // Written with a comma because that is the decimal mark the field's validator accepts and
  // parseBrMoney reads.
  PerNf->setText(pd.toPlainText(QLatin1Char(',')));
  PanDesNF->hide();
  PanPerPDPF->adjustSize();
  PanPerPDPF->move(ObsPed->mapTo(this, QPoint(0, 0)));
  PanPerPDPF->raise();
  PanPerPDPF->show();
  PerNf->setFocus();
}

bool DocumentoForm::PerNfExit() {
  const Money pd = core::parseBrMoney(PerNf->text(), false).value_or(Money());
  // Emptied before the test, so that after a refused percentage the buttons do not go on showing
  // the former shares.
  BitBtn1->setText(QString());
  BitBtn2->setText(QString());
  if (pd > Money::fromInt(100)) {
    ui::Dialogs::messageBox(QStringLiteral("Percentual Inváligo"));
    return false;
  }
  // Text that does not parse counted as 0 above, giving 0% pd and 100% pf. The captions are
  // formatted without decimals; what is stored below comes from pd itself, not from them.
  BitBtn1->setText(QStringLiteral("D.M.") + fmt("00", pd) + QStringLiteral("%  pd"));
  BitBtn2->setText(QStringLiteral("D.M.") + fmt("00", Money::fromInt(100) - pd) + QStringLiteral("%  pf"));
  try {
    gravaFinal(int(CampoFinal::PercentualNota), pd.toDouble());
  } catch (const db::Error& e) {
    Mensagem(e.text());
  }
  return true;
}

void DocumentoForm::abreDescontosNota(int tipo) {
  // Set before the focus moves: entering PerNfLan runs listaPerNf, which reads the share from
  // here. In the other order it would briefly list the discounts of the share opened before.
  TipoPDPF = tipo;
  PanDesNF->show();
  // A hidden child takes no room in a layout, so the outer panel has to be measured again after
  // PanDesNF is shown.
  PanPerPDPF->adjustSize();
  PerNfLan->setFocus();
  listaPerNf();
}

void DocumentoForm::listaPerNf() {
  // Works like listaPerMulFin, but lists the discounts of the share in TipoPDPF and keeps their ID
  // in column 0 for the deletion.
  m_perNf->clear();
  m_perNf->setHorizontalHeaderLabels({QStringLiteral("ID"), QStringLiteral("PERCENTUAL")});
  try {
    for (const DescontoLinha& d : descontosNota(documents::documentConnection(dm(), kind()), kind(), numero(), TipoPDPF))
      m_perNf->appendRow({celula(QString::number(d.seq)), celula(fmt("##0.000", d.percentual))});
  } catch (const db::Error&) {
  }
  if (m_perNf->rowCount() > 0) DBGrid8->setCurrentIndex(m_perNf->index(m_perNf->rowCount() - 1, 0));
}

void DocumentoForm::Button1Click() {
  const auto per = core::parseBrMoney(PerNfLan->text(), false);
  if (!per) {
    PerNfLan->setFocus();
    return;
  }
  // The limit applies to one discount at a time; the entries already in the list are not added to
  // it.
  if (*per > Money::fromInt(100)) {
    Mensagem(kDescontoAlto);
    PerNfLan->setFocus();
    return;
  }
  try {
    // The discount goes to the share chosen when the panel was opened. The storing and clearing
    // follow the same order as in GravaPerMulFinClick, so a failed store keeps the typed value.
    gravaDescontoNota(documents::documentConnection(dm(), kind()), kind(), numero(), TipoPDPF, *per);
  } catch (const db::Error& e) {
    Mensagem(e.text());
    return;
  }
  PerNfLan->clear();
  listaPerNf();
  PerNfLan->setFocus();
}

void DocumentoForm::SpeedButton75Click() {
  const QModelIndex i = DBGrid8->currentIndex();
  if (!i.isValid()) return;
  try {
    // The share is not passed, unlike in the listing and the storing: the ID from column 0 has to
    // identify the discount within the document by itself.
    eliminaDescontoNota(documents::documentConnection(dm(), kind()), kind(), numero(),
                        m_perNf->item(i.row(), 0)->text().toInt());
  } catch (const db::Error&) {
  }
  listaPerNf();
}

// ---------------------------------------------------------------- the manufacturer's adjustments

void DocumentoForm::CarregaAjustesRepresentada(bool mostra) {
  // With true the panel is opened and its settings are read; with false just the settings are read
  // again, as CalPedidoClick does around the calculation.
  if (mostra) {
    if (!m_d.correio.arquivoPastaPdf.isEmpty()) DirEmail->setText(pastaArquivoCopiaPdf(m_d.correio.arquivoPastaPdf));
    if (m_d.correio.ajusteRepoeLayout) {
      // Falls back to layout 0 when the representada is not found or the reading fails.
      int layout = 0;
      try {
        if (const auto rep = data::consulta::representada(dm().trans(), CodRep)) layout = rep->toInt("TIPORELATORIO");
      } catch (const db::Error&) {
      }
      mostraLayout(TipRel, layout);
    }
    Pajuste->adjustSize();
    Pajuste->move(Tela1->mapTo(this, QPoint(0, 0)));
    Pajuste->raise();
    Pajuste->show();
    TipRel->setFocus();
  }
  // The former value is kept and put back instead of false, because the caller may itself be
  // loading and still need the flag. While it is on, caixaAjusteClick and gravaFinal store
  // nothing.
  const bool antes = m_carregando;
  m_carregando = true;
  try {
    ParEmp = documents::loadParEmp(dm().trans(), CodRep, true);
  } catch (const db::Error&) {
  }
  // In a try of its own, so that a failure in reading ParEmp does not keep the boxes from being
  // loaded. If this reading fails, the boxes keep the state they had.
  try {
    const Caixas c = leCaixasAjuste(dm().trans(), CodRep);
    IncItens->setChecked(c.incItens);
    SI->setChecked(c.semIpi);
    SB->setChecked(c.semSt);
  } catch (const db::Error&) {
  }
  m_carregando = antes;
}

void DocumentoForm::caixaAjusteClick() {
  // Without a representada there is no record to keep the boxes in.
  if (m_carregando || CodRep == 0) return;
  try {
    // Stored under the representada's code and not under the order's number, so a tick made here
    // also holds for other orders of the same representada.
    gravaCaixasAjuste(dm().trans(), CodRep, {IncItens->isChecked(), SI->isChecked(), SB->isChecked()});
  } catch (const db::Error& e) {
    Mensagem(e.text());
  }
}

void DocumentoForm::FechaPainelAjustes() {
  // Hides the panel first, so it closes even when there is no stored order to write the
  // commissions to.
  Pajuste->hide();
  if (Cond == cond::Nova || numero() == 0) return;
  if (!m_d.finalizacao.comissoes) {
    // a kind without commissions holds none, whatever was stored: no
    // user's change, the kind's rule
    try {
      for (const CampoFinal c : {CampoFinal::ComissaoVendedor, CampoFinal::ComissaoPedido})
        gravaCampoFinal(dm(), kind(), numero(), c, 0.0);
    } catch (const documents::Error& e) {
      Mensagem(e.text());
    }
    return;
  }
  // Like the exit checks, takes text that does not parse as zero, but leaves the text in the field
  // as it is.
  const auto comissao = [](QLineEdit* e) { return core::parseBrMoney(e->text(), false).value_or(Money()).toDouble(); };
  gravaFinal(int(CampoFinal::ComissaoVendedor), comissao(PerComVen));
  gravaFinal(int(CampoFinal::ComissaoPedido), comissao(PerComRep));
}

void DocumentoForm::SaiPajusteClick() {
  // The test for the kind comes first, so kinds without PDF copies do not try to write a folder.
  // When the writing fails the panel closes all the same, after the message.
  if (!m_d.correio.arquivoPastaPdf.isEmpty() &&
      !gravaPastaCopiaPdf(DirEmail->text().trimmed(), m_d.correio.arquivoPastaPdf)) {
    Mensagem(QStringLiteral("NÃO FOI POSSÍVEL CRIAR PASTA COPIA PDF"));
    FechaPainelAjustes();
    if (TipAju == tipaju::DaFinal) ObsPed->setFocus();
    return;
  }
  FechaPainelAjustes();
  if (TipAju == tipaju::DaFinal) ObsPed->setFocus();
  else if (m_d.correio.ajusteSaiParaNumero) Pedido->setFocus();
  else focaPaginaAtual();
}

void DocumentoForm::focaPaginaAtual() {
  // The page index decides the field: 1 is the items page, 2 the finalisation page, and any other
  // index falls to the header page's date.
  switch (Tela1->currentIndex()) {
    case 1: COD_DA_FABRICA->setFocus(); break;
    case 2: ObsPed->setFocus(); break;
    default: DataPedido->setFocus(); break;
  }
}

// ---------------------------------------------------------------- the customer's note

void DocumentoForm::AbreObservacaoCliente() {
  std::optional<NotaCliente> nota;
  try {
    nota = notaCliente(dm().main(), CodCli, CodRep);
    // A note for this customer and this representada has precedence; the one kept under
    // representada 0 is tried when there is none.
    if (!nota) nota = notaCliente(dm().main(), CodCli, 0);
  } catch (const db::Error&) {
  }
  CliObs2->setPlainText(nota ? nota->texto : QString());
  LRObs2->setText(LR->text());
  Rep2->setText(CodigoFornecedor->text());
  ApresCliObs2->setChecked(nota && nota->apresenta);
  // The kind has to allow the transfer and the note has to ask for it. A tick therefore also
  // proves that nota holds a value, which the next line relies on.
  Trans2->setChecked(m_d.finalizacao.notaFinalTransfere && nota && nota->transfere);
  // Replaces the whole observation on screen, including what had been typed. It reaches the header
  // when the observation field is left.
  if (Trans2->isChecked()) ObsPed->setPlainText(nota->texto);
  TelaCliObs2->adjustSize();
  TelaCliObs2->move(Tela1->mapTo(this, QPoint(0, 0)));
  TelaCliObs2->raise();
  TelaCliObs2->show();
  SaiCliObs2->setFocus();
}

void DocumentoForm::SpeedButton73Click() {
  // An order held by the calculation does not go back to the header page: the message is shown and
  // the user is sent to VaiParaFinaliza. Kinds without a text of their own for this case use the
  // general one.
  if (retidoPeloCalculo()) {
    Mensagem(m_d.textos.naoCalculadoRetorna.isEmpty() ? m_d.textos.naoCalculado : m_d.textos.naoCalculadoRetorna);
    VaiParaFinaliza();
    return;
  }
  VaiParaCapa();
  Pedido->setFocus();
}

// ---------------------------------------------------------------- "Cálculo"

void DocumentoForm::CalculaTotaisPedido(bool silencioso) {
  // Recalculates the totals alone: no test of condition or carrier, and SitPed is left untouched,
  // so this does not stand in for "Cálculo".
  if (numero() == 0 || Cond == cond::Nova) return;
  documents::CalcOptions o = documents::CalcOptions::fromWindow(kind(), IncItens->isChecked(), SI->isChecked(),
                                                                SB->isChecked(), 0, silencioso ? 1 : 0);
  // Taken from the screen, so text that has not yet been stored already counts in the calculation.
  o.observacao = ObsPed->toPlainText();
  try {
    documents::calculaTotaisPedido(dm(), kind(), numero(), o);
  } catch (const documents::Error& e) {
    Mensagem(e.text());
  }
  mostraTotais();
}

void DocumentoForm::CalPedidoClick() {
  if (Cond == cond::Nova || numero() == 0) {
    Mensagem(m_d.textos.gravarCapa);
    return;
  }
  // Read again from the field before the settings are loaded, because CarregaAjustesRepresentada
  // looks everything up by CodRep.
  CodRep = CodigoFornecedor->text().trimmed().toInt();
  CarregaAjustesRepresentada(false);
  PedidoCalculo p;
  p.pedido = numero();
  p.fornecedor = CodRep;
  p.condicaoCapa = CondicaoPagamento->currentText();
  p.condicaoFinal = CondicaoPagamentoFinal->currentText();
  p.transportadora = CodTra->text();
  p.politicaDesligada = PolVen->isChecked();
  // Has to come after the reload above: the boxes now hold what is stored for the representada,
  // including a change made at another workstation.
  p.opcoes = documents::CalcOptions::fromWindow(kind(), IncItens->isChecked(), SI->isChecked(), SB->isChecked(), 0, 0);
  p.opcoes.observacao = ObsPed->toPlainText();
  p.previsaoData = DataEntregaD->storedText();
  Calculo c;
  try {
    c = calculaDocumento(dm(), m_d, p);
  } catch (const documents::Error& e) {
    // This flag marks a calculation that broke off with an error. The refusals below are another
    // case: they clear it but return before SitPed becomes EmDia, so the order does not count as
    // calculated there either.
    m_calculoRecusado = true;
    Mensagem(e.text());
    return;
  }
  m_calculoRecusado = false;
  switch (c.recusa) {
    case RecusaCalculo::Nenhuma: break;
    case RecusaCalculo::CondicaoForaDaPolitica:
      Mensagem(mensagemRecusa(c.recusa));
      CondicaoPagamentoFinal->setFocus();
      return;
    case RecusaCalculo::CondicaoVazia:
      Mensagem(1, mensagemRecusa(c.recusa));
      CondicaoPagamentoFinal->setFocus();
      return;
    case RecusaCalculo::TransportadoraVazia:
      Mensagem(1, mensagemRecusa(c.recusa));
      (m_d.finalizacao.calculo.focoNaTransportadora ? static_cast<QWidget*>(CodTra) : ObsPed)->setFocus();
      return;
  }
  // Reached when nothing was refused. Moving it above the switch would mark refused orders as up
  // to date.
  SitPed = sitped::EmDia;
  // the totals show before the messages over them
  CarregaAjustesRepresentada(false);
  mostraTotais();
  try {
    // The calculation has changed the stored header, so value and quantity are read back from it
    // instead of being worked out here. If the reading fails, the former figures stay on screen.
    if (const auto capa = leCapa(documents::documentConnection(dm(), kind()), kind(), numero())) {
      ValTotPed->setValue(capa->valor);
      QtdTotPed->setValue(capa->qtdTotal);
    }
  } catch (const db::Error&) {
  }
  MostraItensPedido();
  // The messages go from the particular to the general: the refusals joined in one box, their
  // summary, a copy error, and last the notice that the calculation is done. An order without
  // items gets none of them.
  if (c.temItens) {
    QStringList indevidos;
    for (const auto& r : c.resultado.refusals) indevidos << r.message();
    if (!indevidos.isEmpty()) Mensagem(indevidos.join(QLatin1Char('\n')));
    if (!c.resultado.refusalSummary().isEmpty()) Mensagem(c.resultado.refusalSummary());
    if (!c.erroCopia.isEmpty()) Mensagem(c.erroCopia);
    Mensagem(m_d.textos.calculado);
  }
  // The setting turns the preview off with 'N'; another character, a blank included, leaves it on.
  // A kind that always previews overrides the setting.
  if (m_d.correio.visualizaSempreAoCalcular || documents::settingAt(Par, 80) != QLatin1Char('N')) VerPedClick();
  // The copy needs the kind's option, a setting other than 'N' and the permission to print, all
  // three. It comes last, so the calculation is stored and on screen before the file is made.
  if (m_d.correio.copiaPdfAoCalcular && documents::settingAt(Par, 81) != QLatin1Char('N') && podeImprimir())
    copiaPdf(kind(), numero(), TipRel->currentIndex(), m_d.nomeAcoes, true);
}

}  // namespace docwindow
