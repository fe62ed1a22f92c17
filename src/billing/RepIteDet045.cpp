/*
 * Bills orders one by one, from an electronic invoice or from a sheet of many. The order list lies
 * underneath, and overlay panels for billing, searches, titles and the sheet take turns over it.
 * AbreBaixa opens an order as m_pedido; leaving a field can write its column at once through
 * m_campos, and BuscaComParClick posts what the panel shows. Leaving without a posting must go
 * through devolveCampos, which gives those columns back. PorNf and NotaLida carry a read invoice
 * into the panel's proposals until encerraNota drops them, and PorExc marks a sheet run.
 */
#include "billing/RepIteDet045.h"
#include "billing/CorridaPlanilha.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QRegularExpressionValidator>
#include <QStandardItemModel>
#include <QTableView>
#include <QStyle>
#include <QTimer>

#include <QDir>

#include "app/FormBuilder.h"
#include "app/JanelaCalc.h"
#include "app/LookupForm.h"
#include "app/WindowRegistry.h"
#include "billing/Cobranca.h"
#include "billing/NotaFiscal.h"
#include "billing/Painel.h"
#include "billing/PlanilhaBaixa.h"
#include "platform/excel/ModeloFolha.h"
#include "platform/ui/BusyBar.h"
#include "data/DataModule.h"
#include "documents/ValoresItem.h"
#include "data/Session.h"
#include "platform/core/Format.h"
#include "platform/db/Db.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fields.h"
#include "platform/ui/Make.h"
#include "mail/Arquivos.h"
#include "platform/ui/RadioGroup.h"
#include "platform/report/Report.h"
#include "platform/ui/ReportPreview.h"
#include "platform/ui/Widgets.h"
#include "tracking/Ciclo.h"
#include "tracking/GradePedidos.h"

REPPELM_REGISTER_WINDOW(45, TRepForDet045)

namespace pn = billing::painel;
using core::Money;

namespace {

const QString kDinheiro = QStringLiteral("###,###,##0.00");
// a grid with the focus: RGB(255, 255, 225)
const QColor kGradeComFoco(255, 255, 225);
const QString kListaVazia = QStringLiteral("NENHUM PEDIDO ENCONTRADO PARA O CLIENTE NO PERÍODO");
// the titles grid's due date ("DT.Venc."), after CODCLI and TITULO
constexpr int kColunaVencimento = 2;

// Digits and the decimal comma, as the billing panel's numbers take them.
void numerico(QLineEdit* e) {
  // The pattern limits the characters, not the form: "1,,2" can still be typed, so whoever reads
  // the field must cope with text that is no number.
  e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.,]*")), e));
}

// Text that does not parse counts as zero. That suits formatting and proposals; the posting reads
// with billing::baixa::leNumero instead, which tells a number too long from an ordinary one.
Money le(const QLineEdit* e) { return core::parseBrMoney(e->text()).value_or(Money()); }

QString texto(Money v, const QString& mascara) { return core::formatFloat(mascara, v); }

}  // namespace

// Builds the panels first, wires them in ligaCampos and only then finishes the creation, because
// the handlers use widgets of several panels. The overlays belong to Tela2, TelDebCli or the list
// area, which must therefore exist before them.
TRepForDet045::TRepForDet045(QWidget* parent)
    : app::Form(45, QStringLiteral("Lançamento do fatur. do pedido/Baixa-045"), parent) {
  using B = app::FormBuilder;
  B corpo(this, body(), 1);
  body()->layout()->setContentsMargins(6, 6, 6, 6);
  // ---- order access: the list, and the panels that take turns over it
  Tela2 = new ui::Panel(nullptr, QStringLiteral("Tela2"));
  corpo.stretch(Tela2);
  {
    B b(this, B::layered(Tela2, "Tela2Campos"), 1);
    NumPed = b.digits("NumPed", QStringLiteral("ACESSE O PEDIDO DIRETO:"), 12);
    b.labelOf(NumPed)->setObjectName(QStringLiteral("Label1"));
    b.beside();
    TipFil = b.radio("TipFil", QStringLiteral("Opção para pesquisa"),
                     {QStringLiteral("Pedido"), QStringLiteral("Ord.comp."), QStringLiteral("Ped.Rep (num.bloco)")});
    TipFil->setItemIndex(0);
    b.beside();
    BotCli = ui::pushButton(nullptr, "BotCli", QStringLiteral("F2 - Pesquisa clientes"));
    b.field(QString(), BotCli, false);
    LC = b.note("LC", QString());
    LR = b.note("LR", QString());
    for (QLabel* l : {LC, LR}) {
      QPalette vermelho = l->palette();
      vermelho.setColor(QPalette::WindowText, Qt::red);
      l->setPalette(vermelho);
    }
    m_modelo = new QStandardItemModel(this);
    DBGrid1 = ui::tableView(nullptr, "DBGrid1", m_modelo);
    // the list in layers of its own: the invoice read from a file shows in
    // its corner, under the search fields whatever the window's width
    m_areaLista = B::area(nullptr, "AreaLista");
    auto* baseLista = new QVBoxLayout(B::layered(m_areaLista, "BaseLista"));
    baseLista->setContentsMargins(0, 0, 0, 0);
    baseLista->addWidget(DBGrid1);
    b.stretch(m_areaLista);
    b.finish();
  }

  // ---- billing panel
  TelaBai = B::overlay(Tela2, "TelaBai");
  {
    app::FormBuilder b(this, TelaBai, 2);
    NomRep = b.note("NomRep", QString());
    NomCli = b.note("NomCli", QString());
    NomVen = b.note("NomVen", QString());
    ColBai = b.note("ColBai", QString());
    ValEnt = b.text("ValEnt", QStringLiteral("Valor Entregue"), nullptr, 50);
    b.beside();
    BotCalc = ui::pushButton(TelaBai, "BotCalc", QStringLiteral("F2"));
    b.field(QString(), BotCalc, false);
    ComPed = b.text("ComPed", QStringLiteral("Comissão do pedido"), nullptr, 20);
    ComVen = b.text("ComVen", QStringLiteral("Comissão do vendedor"), nullptr, 50);
    QuantidadeFaturada = b.text("QuantidadeFaturada", QStringLiteral("Quantidade faturada"), nullptr, 20);
    QtdPcs = b.text("QtdPcs", QStringLiteral("Qtd.no ped."), nullptr, 12);
    QtdPcs->setReadOnly(true);
    // The ordered quantity is only for reading, so Enter must not stop on it.
    b.removeFromChain(QtdPcs);
    CodTra = b.text("CodTra", QStringLiteral("Transportadora "), nullptr, 6);
    b.beside();
    BotTra = ui::pushButton(TelaBai, "BotTra", QStringLiteral("F2"));
    b.field(QString(), BotTra, false);
    b.beside();
    LTra = ui::elidedLabel(TelaBai, "LTra");
    b.field(QString(), LTra, false);
    ConPag = b.text("ConPag", QStringLiteral("Condições de pagamentos"), nullptr, 50);
    ValCom = b.text("ValCom", QStringLiteral("Valor da comissão"), nullptr, 50);
    NotFis = b.text("NotFis", QStringLiteral("Nota Fiscal (ou ENTER)"), nullptr, billing::baixa::kTamanhoNota);
    DatFat = b.date("DatFat", QStringLiteral("Data Faturamento"));
    DataPagCom = b.date("DataPagCom", QStringLiteral("Dt. do pagamento da comisão"));
    OrdCom = b.text("OrdCom", QStringLiteral("Ord..Comp."), nullptr, 15);
    TitGra = b.note("TitGra", QString());
    auto* botoes = b.buttonRow();
    Efetiva = b.button(botoes, "Efetiva", QStringLiteral("Efetiva"));
    Cancela = b.button(botoes, "Cancela", QStringLiteral("Cancela"));
    Calculadora = b.button(botoes, "Calculadora", QStringLiteral("Calculadora"));
    b.finish();
    for (QLineEdit* e : {ComPed, ComVen, QuantidadeFaturada, CodTra}) numerico(e);
    // the money fields on money's one rule: a key beyond the limit is
    // refused naming the field, as in every money field
    ui::limitaNumero(ValEnt, {QStringLiteral("Valor entregue")});
    ui::limitaNumero(ValCom, {QStringLiteral("Valor da comissão")});
    // Only the characters of usual payment terms pass: "28/56 DIAS" and "A VISTA" can be typed,
    // "BOLETO" stops at its first letter.
    ConPag->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9 /%()AaDdIiSsTtVv]*")), ConPag));
    // OrdCom stands after "Efetiva", so Enter along the chain reaches the posting button without
    // passing through it.
    encadeia({ValEnt, ComPed, ComVen, QuantidadeFaturada, CodTra, ConPag, ValCom, NotFis, DatFat, DataPagCom,
              Efetiva, OrdCom});
  }

  // ---- orders of a customer
  TelaRep = B::overlay(Tela2, "TelaRep");
  {
    app::FormBuilder b(this, TelaRep, 1);
    CodigoRep = b.digits("CodigoRep", QStringLiteral("Codigo da representada"), 6);
    b.beside();
    LRDebCli = ui::elidedLabel(TelaRep, "LRDebCli");
    b.field(QString(), LRDebCli, false);
    DatIni = b.date("DatIni", QStringLiteral("Dt.inicial da pesquisa"));
    DatFin = b.date("DatFin", QStringLiteral("Dt. final da pesquisa"));
    auto* r = b.buttonRow();
    Busca = b.button(r, "Busca", QStringLiteral("Busca"));
    b.finish();
    encadeia({CodigoRep, DatIni, DatFin, Busca});
  }

  // ---- search by invoice number
  Tela1 = B::overlay(Tela2, "Tela1");
  {
    app::FormBuilder b(this, Tela1, 1);
    RepC = b.digits("RepC", QStringLiteral("Codigo da representada "), 6);
    RepC->setToolTip(QStringLiteral("Esccolha a representada ou zero para todas."));
    b.beside();
    LRC = ui::elidedLabel(Tela1, "LRC");
    b.field(QString(), LRC, false);
    NF2 = b.text("NF2", QStringLiteral("Nota fiscal"), nullptr, 60);
    auto* r = b.buttonRow();
    Pesquisa = b.button(r, "Pesquisa", QStringLiteral("Pesquisa"));
    m_notas = new QStandardItemModel(this);
    DBGrid3 = ui::tableView(Tela1, "DBGrid3", m_notas);
    b.stretch(DBGrid3);
    b.finish();
    encadeia({RepC, NF2, Pesquisa});
  }

  // ---- customer titles, and the collection panel over them
  TelDebCli = B::overlay(Tela2, "TelDebCli");
  {
    B b(this, B::layered(TelDebCli, "TelDebCliCampos"), 1);
    m_titulos = new QStandardItemModel(this);
    // edited in place
    DBGridDebCli = new QTableView;
    DBGridDebCli->setObjectName(QStringLiteral("DBGridDebCli"));
    DBGridDebCli->setModel(m_titulos);
    ui::limitaCelulas(DBGridDebCli);
    // the due date typed as in every date field (15032027), an impossible one refused
    DBGridDebCli->setItemDelegateForColumn(kColunaVencimento, new ui::DateDelegate(DBGridDebCli));
    b.stretch(DBGridDebCli);
    auto* r = b.buttonRow();
    Deleta = b.button(r, "Deleta", QStringLiteral("Deleta"));
    AbreTitulo = b.button(r, "AbreTitulo", QStringLiteral("Abre mais um titulo"));
    TitulosCobranca = b.button(r, "TitulosCobranca", QStringLiteral("Títulos para cobranças"));
    SpeedButton35 = b.button(r, "SpeedButton35", QStringLiteral("Sair"));
    SpeedButton35->setToolTip(QStringLiteral("Retorna à tela final"));
    b.finish();
  }
  TelCob = B::overlay(TelDebCli, "TelCob");
  {
    B b(this, TelCob, 1);
    LBTotPreEnv = b.note("LBTotPreEnv", QStringLiteral("Observação"));
    ObsPed = new QPlainTextEdit;
    ObsPed->setObjectName(QStringLiteral("ObsPed"));
    b.stretch(ObsPed);
    PorEmail = b.check("PorEmail", QStringLiteral("Enviar por e-mail"));
    auto* r = b.buttonRow();
    ImprimeEmail = b.button(r, "ImprimeEmail", QStringLiteral("Imprime/e-mail"));
    Retorna = b.button(r, "Retorna", QStringLiteral("Retorna"));
    b.finish();
  }

  // ---- invoice read from a file, in the corner over the list
  DetalheNF = B::overlay(m_areaLista, "DetalheNF", B::Over::TopRight);
  {
    B b(this, DetalheNF, 1);
    NumNfDet = ui::label(nullptr, "NumNfDet", QString());
    b.field(QStringLiteral("Nota Fiscal Nr.:"), NumNfDet, false);
    ValNfDet = ui::label(nullptr, "ValNfDet", QString());
    b.field(QStringLiteral("Valor Faturado:"), ValNfDet, false);
    DatFatDet = ui::label(nullptr, "DatFatDet", QString());
    b.field(QStringLiteral("Data Faturamento:"), DatFatDet, false);
    b.finish();
  }

  // ---- billing from a sheet
  {
    // The sheet panel makes its own widgets; the members set below are only shortcuts to them, so
    // replacing one here would not change the panel.
    TelaExcel = billing::corrida::painel(this, Tela2, billing::planilha::mapa(), billing::planilha::campos(), "DBGrid2",
                                         "Fecha");
    DBGrid2 = TelaExcel->Grade;
    MostraPlanilha = TelaExcel->MostraPlanilha;
    StringGrid1 = TelaExcel->StringGrid1;
    Fecha = TelaExcel->Fecha;
    Inicio = TelaExcel->Inicio;
    TelaExcel->campos().beside();
    ExtornarPedidos = TelaExcel->campos().check("ExtornarPedidos", QStringLiteral("Extornar os pedidos da planilha"));
    QHBoxLayout* r = TelaExcel->botoes();
    SpeedButtonCancela = TelaExcel->botao(r, "SpeedButtonCancela", QStringLiteral("PROCESSA"));
    MostraPlan = TelaExcel->botao(r, "MostraPlan", QStringLiteral("MOSTRA PLANILHA"));
    CancelaExc = TelaExcel->botao(r, "CancelaExc", QStringLiteral("CANCELA"));
    LimpaDados = TelaExcel->botao(r, "LimpaDados", QStringLiteral("Limpa dados"));
    ActivityIndicator1 = billing::corrida::ocupado(TelaExcel, r);
  }
  m_erros = std::make_unique<billing::planilha::Erros>();

  // ---- footer
  auto* rodape = new ui::Panel(nullptr, QStringLiteral("TelaRodaPe"));
  corpo.wide(rodape);
  corpo.finish();
  {
    B b(this, rodape, 1);
    auto* r = b.buttonRow();
    VerPedido = b.button(r, "VerPedido", QStringLiteral("Ver o pedido"));
    ExecutaBaixa = b.button(r, "ExecutaBaixa", QStringLiteral("Executa baixa"));
    CicloPedido = b.button(r, "CicloPedido", QStringLiteral("Ciclo Pedido"));
    PesquisaPedidos = b.button(r, "PesquisaPedidos", QStringLiteral("Pesquisa pedidos"));
    BuscaPedClientes = b.button(r, "BuscaPedClientes", QStringLiteral("Busca ped.por clientes"));
    BuscaXml = b.button(r, "BuscaXml", QStringLiteral("Busca dados xml"));
    ConNF = b.button(r, "ConNF", QStringLiteral("Con.NF"));
    BaixaExcel = b.button(r, "BaiExc", QStringLiteral("Baixa pelo excel"));
    b.finish();
  }
  // An auto-default button in a Qt dialog takes Enter for itself, while here Enter moves along the
  // fields. The loop comes after the footer because findChildren sees only the buttons that
  // already exist.
  for (QPushButton* b : findChildren<QPushButton*>()) b->setAutoDefault(false);
  // These are the widgets whose keys eventFilter tests; a new branch there needs its widget in
  // this list as well.
  for (QWidget* w : {static_cast<QWidget*>(NumPed), static_cast<QWidget*>(ValEnt), static_cast<QWidget*>(CodTra),
                     static_cast<QWidget*>(CodigoRep), static_cast<QWidget*>(RepC), static_cast<QWidget*>(DBGridDebCli),
                     static_cast<QWidget*>(ObsPed), static_cast<QWidget*>(DBGrid1)})
    w->installEventFilter(this);

  ligaCampos();
  finishCreation();
  // after the styling, whose style sheet paints over a palette
  DBGridDebCli->setStyleSheet(DBGridDebCli->styleSheet() +
                              QStringLiteral("\n.QTableView { background-color: white; }"
                                             "\n.QTableView[focoGrade=\"true\"] { background-color: %1; }")
                                  .arg(kGradeComFoco.name()));
}

// Wires the fields with three kinds of hook: a focus-in action proposes or refreshes a value, an
// exit check formats or stores it and returns false when it is refused, and an Enter action
// decides where the key leads. Because focus-in writes into fields, moving the focus from code is
// not neutral: it can replace what the user typed.
void TRepForDet045::ligaCampos() {
  // ---- order access
  setEnterAction(NumPed, [this] { BuscaPed(NumPed->text()); });
  setFocusInAction(NumPed, [this] {
    // The order number lies under the open billing panel, so a focus that lands on it is sent back
    // to the panel's first field.
    if (TelaBai->isVisible()) {
      ValEnt->setFocus(Qt::OtherFocusReason);
      return;
    }
    // This can only hide the invoice corner, never bring it up: it stays visible when it already
    // was and an invoice is in use.
    DetalheNF->setVisible(PorNf == 1 && DetalheNF->isVisible());
  });
  connect(TipFil, &ui::RadioGroup::clicked, this, [this] { NumPed->setFocus(Qt::OtherFocusReason); });
  connect(BotCli, &QPushButton::clicked, this, [this] {
    // Until "Busca" sets it to 1 again, voltaNumPed returns to the order number instead of
    // repeating a customer's search.
    FezPelaBusca = 0;
    BuscaClientes();
  });
  connect(BuscaPedClientes, &QPushButton::clicked, this, &TRepForDet045::BuscaClientes);
  connect(DBGrid1, &QTableView::doubleClicked, this, &TRepForDet045::AbreBaixa);
  setEnterAction(DBGrid1, [this] { AbreBaixa(); });
  setEscTarget(DBGrid1, NumPed);
  connect(ExecutaBaixa, &QPushButton::clicked, this, &TRepForDet045::AbreBaixa);

  // ---- billing panel fields
  setFocusInAction(ValEnt, [this] { PreenchePainel(); });
  setFocusInAction(ComPed, [this] { ComPedEnter(); });
  setExitCheck(ComPed, [this] {
    // "5" becomes "5,00", and text that is no number becomes "0,00". The column is written to the
    // order at once, before any posting; leaving the panel without one gives it back through
    // devolveCampos.
    ComPed->setText(texto(le(ComPed), QStringLiteral("##0.00")));
    gravaCampo(QStringLiteral("PERCOMREP"), le(ComPed).toDouble());
    return true;
  });
  // Without "Todos os campos da baixa" Enter goes from the percentage
  // straight to the commission value: the fields between are not entered
  // (entering one proposes its value again over what the screen showed),
  // and a click elsewhere goes where it was aimed
  setEnterAction(ComPed, [this] {
    if (CpoBai == 0) ValCom->setFocus(Qt::TabFocusReason);
    else focusNextChild();
  });
  setFocusInAction(ComVen, [this] { ComVenEnter(); });
  setExitCheck(ComVen, [this] {
    ComVen->setText(texto(le(ComVen), QStringLiteral("##0.00")));
    gravaCampo(QStringLiteral("PERCOMVEN"), le(ComVen).toDouble());
    return true;
  });
  setFocusInAction(QuantidadeFaturada, [this] { QuantidadeEnter(); });
  setExitCheck(QuantidadeFaturada, [this] {
    // Unlike the percentages, the quantity is only formatted here. The posting takes it from the
    // field, so nothing of it has to be given back on a cancel.
    QuantidadeFaturada->setText(texto(le(QuantidadeFaturada), QStringLiteral("##0.00")));
    return true;
  });
  setFocusInAction(CodTra, [this] { CodTraEnter(); });
  setExitCheck(CodTra, [this] { return CodTraExit(); });
  connect(BotTra, &QPushButton::clicked, this, [this] {
    const auto row = app::abreConsulta(10);
    // -1 stands for no choice, which keeps code 0 apart from a closed lookup. The use of row below
    // relies on this test having returned already.
    const int c = app::codigoEscolhido(row, -1);
    if (c < 0) {
      LTra->clear();
      Mensagem(QStringLiteral("TRANSPORDADORA INVÁLIDA"));
      CodTra->setFocus(Qt::OtherFocusReason);
      return;
    }
    CodTra->setText(QString::number(c));
    LTra->setText(row->value(QStringLiteral("DESCRICAO")).toString());
  });
  setFocusInAction(ConPag, [this] {
    // Entering the field shows the order's terms as stored, so text typed earlier survives only
    // because the exit check has written it.
    if (const auto p = pn::padroes(data::DMTab(), m_pedido)) ConPag->setText(p->conPag);
    ConPag->selectAll();
  });
  setExitCheck(ConPag, [this] {
    gravaCampo(QStringLiteral("CONDICAOPAGAMENTO"), ConPag->text().toUpper());
    return true;
  });
  setFocusInAction(ValCom, [this] { ValComEnter(); });
  setExitCheck(ValCom, [this] {
    // a number too long to be kept stays as typed: "Efetiva" says its limit
    if (billing::baixa::leNumero(ValCom->text()) != Money::max()) ValCom->setText(texto(le(ValCom), kDinheiro));
    return true;
  });
  // the commission proposed follows the value and the percentage until the
  // user types one of their own
  for (QLineEdit* e : {ValEnt, ComPed}) connect(e, &QLineEdit::textChanged, this, &TRepForDet045::propoeComissao);
  // textEdited comes only from the user's typing, while textChanged also follows setText. With
  // textChanged the proposal itself would raise the flag and then never be renewed.
  connect(ValCom, &QLineEdit::textEdited, this, [this] { m_comissaoDigitada = true; });
  setFocusInAction(NotFis, [this] { NotFisEnter(); });
  setExitCheck(NotFis, [this] { return NotFisExit(); });
  setFocusInAction(DatFat, [this] { DatFatEnter(); });
  setFocusInAction(DataPagCom, [this] {
    Key2 = 0;
    propoeDatas();
  });
  // Both dates must be complete here: a blank one is refused, unlike the search dates further
  // down, where blank is allowed.
  for (ui::DateEdit* d : {DatFat, DataPagCom})
    setExitCheck(d, [this, d] {
      if (d->date().isValid()) return true;
      Mensagem(QStringLiteral("Data Inválida"));
      return false;
    });
  setExitCheck(OrdCom, [this] {
    gravaCampo(QStringLiteral("ORDCOM"), OrdCom->text());
    return true;
  });
  connect(Efetiva, &QPushButton::clicked, this, &TRepForDet045::BuscaComParClick);
  // Enter along the fields ends on "Efetiva", and Enter there posts
  setEnterAction(Efetiva, [this] { Efetiva->click(); });
  connect(Cancela, &QPushButton::clicked, this, &TRepForDet045::CancelaBaixa);
  connect(Calculadora, &QPushButton::clicked, this, &TRepForDet045::Calculadora_);
  connect(BotCalc, &QPushButton::clicked, this, &TRepForDet045::Calculadora_);

  // ---- customer's orders
  setExitCheck(CodigoRep, [this] {
    // Leaving the code blank opens the lookup and then checks what it returned like a typed code.
    // Code 0 is accepted without looking for a name.
    if (CodigoRep->text().trimmed().isEmpty()) {
      CodigoRep->setText(QString::number(app::codigoEscolhido(app::abreConsulta(23))));
    }
    const int c = CodigoRep->text().toInt();
    if (c == 0) return true;
    const auto nome = pn::representada(data::DMTab(), c);
    if (!nome) {
      Mensagem(QStringLiteral("Registro Inexiste!"));
      return false;
    }
    LRDebCli->setText(*nome);
    return true;
  });
  for (ui::DateEdit* d : {DatIni, DatFin})
    setExitCheck(d, [this, d] {
      if (d->isValidOrBlank()) return true;
      Mensagem(QStringLiteral("Data inválida!!"));
      return false;
    });
  connect(Busca, &QPushButton::clicked, this, [this] {
    CodRep = CodigoRep->text().toInt();
    // The panel goes away before the search because MontaListaPed puts the focus in the list
    // beneath it.
    TelaRep->hide();
    FezPelaBusca = 1;
    // Only an empty result is announced here: a database error gives -1 and has already shown its
    // own message.
    if (MontaListaPed() == 0) Mensagem(kListaVazia);
  });

  // ---- invoice search
  connect(ConNF, &QPushButton::clicked, this, [this] {
    abrePainel(Tela1);
    RepC->setFocus(Qt::OtherFocusReason);
  });
  setExitCheck(RepC, [this] {
    const int c = RepC->text().toInt();
    if (c == 0) return true;
    const auto nome = pn::representada(data::DMTab(), c);
    if (!nome) {
      Mensagem(QStringLiteral("Código não encontrado"));
      return false;
    }
    LRC->setText(*nome);
    return true;
  });
  connect(Pesquisa, &QPushButton::clicked, this, &TRepForDet045::BuscaPorNota);
  // The grid row is used as an index into m_notasLista, which BuscaPorNota shows in the same
  // order. Choosing only fills in the order number; the order is looked up when Enter is pressed
  // there.
  auto escolheNota = [this] {
    const int r = DBGrid3->currentIndex().row();
    if (r < 0 || r >= m_notasLista.size()) {
      Mensagem(QStringLiteral("NÃO HÁ PEDIDO SELCIONADO"));
      return;
    }
    NumPed->setText(QString::number(m_notasLista[r].toInt("PEDIDO")));
    Tela1->hide();
    NumPed->setFocus(Qt::OtherFocusReason);
  };
  connect(DBGrid3, &QTableView::doubleClicked, this, escolheNota);
  setEnterAction(DBGrid3, escolheNota);

  // ---- titles panel
  connect(SpeedButton35, &QPushButton::clicked, this, &TRepForDet045::SpeedButton35Click);
  connect(Deleta, &QPushButton::clicked, this, &TRepForDet045::DeletaTitulo);
  connect(AbreTitulo, &QPushButton::clicked, this, &TRepForDet045::IncluiTitulo);
  connect(TitulosCobranca, &QPushButton::clicked, this, [this] {
    app::FormBuilder::showOverlay(TelCob);
    ObsPed->setFocus(Qt::OtherFocusReason);
    bool semValor = false;
    LBTotPreEnv->setText(billing::cobranca::textoEnviado(data::DMTab(), m_pedido, &semValor));
    if (semValor) Mensagem(billing::cobranca::kNaoEnviado);
  });
  connect(Retorna, &QPushButton::clicked, this, [this] {
    TelCob->hide();
    DBGridDebCli->setFocus(Qt::OtherFocusReason);
  });
  connect(ImprimeEmail, &QPushButton::clicked, this, &TRepForDet045::ImprimeTitulos);
  connect(m_titulos, &QStandardItemModel::itemChanged, this, [this](QStandardItem* item) {
    // Cells filled by mostraTitulos must not be taken for typed ones and stored again.
    if (m_preenchendo) return;
    const int r = item->row();
    if (r < 0 || r >= m_tit.size()) return;
    // Each cell carries its DEBCLI column name in this role, so the handler does not depend on the
    // grid's column order. A value that cannot be converted or stored gives a message, and the
    // reading that follows puts the stored one back on screen.
    const QString coluna = item->data(Qt::UserRole + 1).toString();
    const auto valor = billing::cobranca::valorTitulo(coluna, item->text());
    if (!valor || !tracking::ciclo::gravaCampo(data::DMTab(), QStringLiteral("DEBCLI"),
                                               data::Where::eq("REPRESENTADA", m_tit[r].toInt("REPRESENTADA"))
                                                   .andEq("SEQ", m_tit[r].toInt("SEQ")),
                                               coluna, *valor))
      Mensagem(coluna == QLatin1String("DATAVENCIMENTO") ? ui::kInvalidCellDate : QStringLiteral("Valor inválido"));
    // read again once the editor has closed, on the cell the user was in
    m_releTitulos = true;
    // mostraTitulos clears the model, which would destroy the item and the editor still in use by
    // this signal; the zero timer waits until the event loop is back. If the Enter handler has
    // read the titles first, the flag is already down and the cursor stays where Enter put it.
    QTimer::singleShot(0, this, [this, r, c = item->column()] {
      if (!m_releTitulos) return;
      mostraTitulos();
      posicionaTitulo(r, c);
    });
  });
  // Enter stores what was typed, reads the titles again and goes on to the
  // next column
  setEnterAction(DBGridDebCli, [this] {
    const QModelIndex i = DBGridDebCli->currentIndex();
    if (!i.isValid()) return;
    // Row and column are taken now, since the rebuild loses the current cell. The next column
    // stops at the last one: with six columns, Enter on column 5 stays on 5.
    QTimer::singleShot(0, this, [this, r = i.row(), c = i.column()] {
      mostraTitulos();
      posicionaTitulo(r, std::min(c + 1, m_titulos->columnCount() - 1));
    });
  });
  // Typing over a cell opens its editor directly, with no need for a double click or the edit key
  // first.
  DBGridDebCli->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                QAbstractItemView::AnyKeyPressed);
  // the grid, its editor included, light yellow while it has the focus
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* agora) {
    // The cell editor is a child of the grid, so moving into it still counts as focus in the grid;
    // testing the grid alone would drop the colour at every edit.
    const bool foco = agora && (agora == DBGridDebCli || DBGridDebCli->isAncestorOf(agora));
    if (DBGridDebCli->property("focoGrade").toBool() == foco) return;
    DBGridDebCli->setProperty("focoGrade", foco);
    // Qt does not evaluate a style sheet's property selector again when the property changes, so
    // the grid has to be unpolished and polished for the new colour to apply.
    DBGridDebCli->style()->unpolish(DBGridDebCli);
    DBGridDebCli->style()->polish(DBGridDebCli);
    DBGridDebCli->viewport()->update();
  });

  // ---- footer
  connect(VerPedido, &QPushButton::clicked, this, [this] {
    if (const int p = pedidoAtual()) tracking::visualizaPedido(p, this);
  });
  connect(CicloPedido, &QPushButton::clicked, this, [this] {
    const int p = pedidoAtual();
    if (p == 0) {
      Mensagem(QStringLiteral("PEDIDO NÃO SELECIONADO!!!"));
      return;
    }
    tracking::abreCicloPedido(p);
    // what the cycle corrected (a reversal, a deletion) shows in the list
    releLinha(p);
  });
  connect(PesquisaPedidos, &QPushButton::clicked, this, [this] {
    const auto r = app::WindowRegistry::instance().showModal(3, {{QStringLiteral("RetornaCapa"), 1}},
                                                             {QStringLiteral("PedTra")});
    // A search closed without a choice gives 0, which empties the field instead of showing "0".
    const int p = r ? r->value(QStringLiteral("PedTra")).toInt() : 0;
    NumPed->setText(p ? QString::number(p) : QString());
    NumPed->setFocus(Qt::OtherFocusReason);
  });
  connect(BuscaXml, &QPushButton::clicked, this, &TRepForDet045::LeNotaXml);
  connect(BaixaExcel, &QPushButton::clicked, this, &TRepForDet045::BaiExcClick);
  connect(SpeedButtonCancela, &QPushButton::clicked, this, &TRepForDet045::ProcessaPlanilha);
  connect(MostraPlan, &QPushButton::clicked, this, [this] {
    // The sheet is loaded again at each showing, so changes made to the workbook meanwhile are
    // seen.
    CarregaPlanilha();
    TelaExcel->mostraFolha();
    DBGrid2->setFocus(Qt::OtherFocusReason);
  });
  connect(Fecha, &QPushButton::clicked, this, [this] {
    TelaExcel->fechaFolha();
    Inicio->setFocus(Qt::OtherFocusReason);
  });
  connect(CancelaExc, &QPushButton::clicked, this, &TRepForDet045::CancelaPlanilha);
  connect(LimpaDados, &QPushButton::clicked, this, &TRepForDet045::LimpaDadosClick);
}

TRepForDet045::~TRepForDet045() {
  // the focus moves while the children go, and the grid's colour handler
  // would read a grid already destroyed
  disconnect(qApp, &QApplication::focusChanged, this, nullptr);
}

// Gives the special keys of each field their action before the field itself sees them. feito
// records the key in Key2, runs the action and returns true, which ends the key there; returning
// false lets it reach the widget too. Keys without a branch go to app::Form.
bool TRepForDet045::eventFilter(QObject* o, QEvent* e) {
  if (e->type() != QEvent::KeyPress) return app::Form::eventFilter(o, e);
  const auto* k = static_cast<QKeyEvent*>(e);
  const bool esc = k->key() == Qt::Key_Escape, f2 = k->key() == Qt::Key_F2;
  auto feito = [&](const std::function<void()>& f) {
    Key2 = k->key();
    f();
    return true;
  };
  if (o == NumPed && f2) return feito([this] { BuscaClientes(); });
  if (o == NumPed && k->key() == Qt::Key_Down) return feito([this] { DBGrid1->setFocus(Qt::OtherFocusReason); });
  if (o == ValEnt && esc) return feito([this] { CancelaBaixa(); });
  if (o == ValEnt && f2) return feito([this] { Calculadora_(); });
  // Pasting replaces the whole value instead of inserting at the cursor, and drops the blanks
  // around the copied text.
  if (o == ValEnt && k->matches(QKeySequence::Paste))
    return feito([this] { ValEnt->setText(QApplication::clipboard()->text().trimmed()); });
  if (o == CodTra && f2) return feito([this] { BotTra->click(); });
  // Esc on this field runs the search with what is on the panel, while on RepC below it only
  // closes the panel.
  if (o == CodigoRep && esc) return feito([this] { Busca->click(); });
  if (o == CodigoRep && f2)
    return feito([this] { CodigoRep->setText(QString::number(app::codigoEscolhido(app::abreConsulta(23)))); });
  if (o == RepC && esc)
    return feito([this] {
      Tela1->hide();
      NumPed->setFocus(Qt::OtherFocusReason);
    });
  if (o == RepC && f2)
    return feito([this] {
      const auto row = app::abreConsulta(23);
      RepC->setText(QString::number(app::codigoEscolhido(row)));
      LRC->setText(row ? row->value(QStringLiteral("NOME")).toString() : QString());
    });
  if (o == DBGridDebCli && esc) return feito([this] { SpeedButton35Click(); });
  if (o == DBGridDebCli && k->key() == Qt::Key_Delete && (k->modifiers() & Qt::ControlModifier))
    // the deletion's own question names the title (and that it is paid)
    return feito([this] { DeletaTitulo(); });
  if (o == DBGrid1 && k->key() == Qt::Key_Backspace) {
    // The key removes the last character of the order number although the focus is in the list,
    // and still goes on to the grid.
    NumPed->backspace();
    return false;
  }
  if (o == DBGrid1 && !k->text().isEmpty() && !esc) {
    // what is typed in the list goes to the order number
    const QChar c = k->text().at(0);
    if (c.isLetterOrNumber() || QStringLiteral(" %&-./_").contains(c)) {
      NumPed->setText(NumPed->text() + k->text().toUpper());
      // A digit is added to the order number and also passed on to the grid; a letter or one of
      // the signs is added in capitals and ends here. Keys such as Enter carry a control character
      // as text, fail the test above and are handled further on.
      return !c.isDigit();
    }
  }
  if (o == ObsPed && esc) return feito([this] { Retorna->click(); });
  return app::Form::eventFilter(o, e);
}

void TRepForDet045::FormActivate() {
  // Position 81 counts from 0, so this is the 82nd parameter, and a shorter string counts as off.
  // With CpoBai 0, Enter on ComPed jumps straight to ValCom.
  CpoBai = Par.size() >= 82 && Par.at(81) == QLatin1Char('S') ? 1 : 0;
  if (data::Session::installed() && data::Session::current().NegaAcesso == 2) {
    // restricted access: the salesperson's commission fields stay hidden
    ComVen->hide();
    ValCom->hide();
  }
  NumPed->setFocus(Qt::OtherFocusReason);
}

void TRepForDet045::abrePainel(QWidget* p) { app::FormBuilder::showOverlay(p); }

// ---------------------------------------------------------------- the list

void TRepForDet045::mostraLista() {
  // Rebuilds the grid from m_lista in the same order, so a grid row is also an index into m_lista;
  // pedidoAtual relies on this. Clearing drops the current cell, so a caller that needs one must
  // set it again afterwards.
  m_modelo->clear();
  const QStringList titulos = {QStringLiteral("Pedido"),        QStringLiteral("Ord.com/bloco"),
                               QStringLiteral("Data pedido"),   QStringLiteral("Val.pedido"),
                               QStringLiteral("Val. entregue"), QStringLiteral("Saldo pedido"),
                               QStringLiteral("Cond. pagamento"), QStringLiteral("Data entrega"),
                               QStringLiteral("Representada"),  QStringLiteral("Cliente")};
  m_modelo->setHorizontalHeaderLabels(titulos);
  for (const data::Row& r : m_lista) {
    // With the third search option the second column shows PEDSEQREP in place of the purchase
    // order, matching what the user searches by.
    const bool bloco = TipFil->itemIndex() == 2;
    QList<QStandardItem*> linha;
    for (const QString& t :
         {QString::number(r.toInt("PEDIDO")), bloco ? QString::number(r.toInt("PEDSEQREP")) : r.toText("ORDCOM"),
          core::formatDate(r.toDate("DATAPEDIDO")), texto(r.toMoney("VALORPEDIDO"), kDinheiro),
          texto(r.toMoney("VALORENTREGUE"), kDinheiro), texto(r.toMoney("SALDOPEDIDO"), kDinheiro),
          r.toText("CONDICAOPAGAMENTO"), r.toText("DATAENTREGA"), r.toText("REPRESENTADA"), r.toText("CLIENTE")})
      linha << new QStandardItem(t);
    m_modelo->appendRow(linha);
  }
}

// The order the user points at: from the invoice search while that panel is open, otherwise from
// the main list. 0 means none and must be tested before use, as the callers do.
int TRepForDet045::pedidoAtual() const {
  if (Tela1->isVisible()) {
    const int r = DBGrid3->currentIndex().row();
    return r >= 0 && r < m_notasLista.size() ? m_notasLista[r].toInt("PEDIDO") : 0;
  }
  const int r = DBGrid1->currentIndex().row();
  return r >= 0 && r < m_lista.size() ? m_lista[r].toInt("PEDIDO") : 0;
}

// Finds an order by the chosen kind of number, puts its fresh row in the list and makes it
// current. It also sets Rep, which NotFisExit needs to number and check invoices. With daTela
// false the closed-order message and the focus are left to the caller.
bool TRepForDet045::BuscaPed(const QString& numero, bool daTela) {
  auto& dm = data::DMTab();
  const int pedido = pn::achaPedido(dm, numero, static_cast<pn::Busca>(TipFil->itemIndex()));
  const auto linha = pedido ? pn::linhaPedido(dm, pedido) : std::nullopt;
  if (!linha) {
    Mensagem(billing::baixa::kPedidoInexistente);
    NumPed->setFocus(Qt::OtherFocusReason);
    return false;
  }
  if (PorExc == 1) m_lista.clear();
  int pos = -1;
  // An order already listed is refreshed where it stands, so looking for it twice does not show it
  // twice.
  for (int i = 0; i < m_lista.size(); ++i)
    if (m_lista[i].toInt("PEDIDO") == pedido) pos = i;
  if (pos < 0) {
    m_lista << *linha;
    pos = int(m_lista.size()) - 1;
  } else {
    m_lista[pos] = *linha;
  }
  mostraLista();
  DBGrid1->setCurrentIndex(m_modelo->index(pos, 0));
  Rep = linha->toInt("CODIGOFORNECEDOR");
  Ven = linha->toInt("CODIGOVENDEDOR");
  LR->setText(linha->toText("REPRESENTADA"));
  LC->setText(linha->toText("CLIENTE"));
  if (daTela) {
    if (linha->toInt("LANCADO") == 2) Mensagem(billing::baixa::kPedidoFechado);
    DBGrid1->setFocus(Qt::OtherFocusReason);
  }
  return true;
}

// Fills the list for customer CodCliFil, manufacturer CodRep and the panel's dates. It returns the
// number of orders, 0 for none and -1 after a database error, in which case the list stays as it
// was.
int TRepForDet045::MontaListaPed() {
  // The search object is made at the first search and kept for the next ones.
  if (!m_busca) m_busca = std::make_unique<pn::ListaCliente>(data::DMTab());
  try {
    m_lista = m_busca->pedidos(CodCliFil, CodRep, DatIni->date(), DatFin->date());
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
    return -1;
  }
  mostraLista();
  // The last order becomes current, so Enter in the list opens that one straight away.
  if (!m_lista.isEmpty()) DBGrid1->setCurrentIndex(m_modelo->index(int(m_lista.size()) - 1, 0));
  DBGrid1->setFocus(Qt::OtherFocusReason);
  return int(m_lista.size());
}

void TRepForDet045::BuscaClientes() {
  // The customer chosen before is passed along, so the lookup is told where to start; without one
  // only the search option goes.
  const auto row = app::abreConsulta(31, CodCli ? QVariantMap{{QStringLiteral("FazPes"), 1}, {QStringLiteral("CliPos"), CodCli}}
                                                : QVariantMap{{QStringLiteral("FazPes"), 1}});
  CodCli = CodCliFil = app::codigoEscolhido(row);
  // the twelve months up to today are on the panel when it opens (and the
  // dates typed before stay): "Busca" searches what the screen shows
  if (DatIni->isBlank()) DatIni->setDate(QDate::currentDate().addMonths(-12));
  if (DatFin->isBlank()) DatFin->setDate(QDate::currentDate());
  LRDebCli->clear();
  abrePainel(TelaRep);
  CodigoRep->setFocus(Qt::OtherFocusReason);
}

void TRepForDet045::BuscaPorNota() {
  // The rows are kept beside the grid because a choice reads the order number from them, not from
  // the cell text.
  m_notasLista = pn::notasPorNumero(data::DMTab(), NF2->text());
  m_notas->clear();
  m_notas->setHorizontalHeaderLabels({QStringLiteral("NF"), QStringLiteral("PEDIDO"), QStringLiteral("Dt.Pedido"),
                                      QStringLiteral("DT.Fatur."), QStringLiteral("VALOR"), QStringLiteral("QTD.FAT."),
                                      QStringLiteral("COD.TRA.")});
  for (const data::Row& n : m_notasLista) {
    QList<QStandardItem*> l;
    for (const QString& t : {n.toText("NF"), QString::number(n.toInt("PEDIDO")), core::formatDate(n.toDate("DATAPEDIDO")),
                             core::formatDate(n.toDate("DATAFATURAMENTO")),
                             texto(n.toMoney("VALOR"), QStringLiteral("##,###,##0.00")),
                             texto(n.toMoney("QTDFAT"), QStringLiteral("##,##0.00")), QString::number(n.toInt("CODTRA"))})
      l << new QStandardItem(t);
    m_notas->appendRow(l);
  }
  if (!m_notasLista.isEmpty()) DBGrid3->setCurrentIndex(m_notas->index(0, 0));
  DBGrid3->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------- the billing panel

void TRepForDet045::AbreBaixa() {
  // Opens the billing panel for the order pointed at. BuscaPed comes first, since it refreshes the
  // row and sets Rep; then a closed order is turned away, the previous panel's columns are given
  // back and this order's are read. Only after all that do m_pedido and the screen change.
  const int pedido = pedidoAtual();
  if (pedido == 0) return;
  if (!BuscaPed(QString::number(pedido), false)) return;
  NumPed->setText(QString::number(pedido));
  const auto linha = pn::linhaPedido(data::DMTab(), pedido);
  if (!linha) return;
  if (linha->toInt("LANCADO") == 2) {
    ui::Dialogs::messageBox(QStringLiteral("Pedido fechado - nao pode mais ser faturado - "));
    return;
  }
  // what another order's panel left open wrote goes back before this one's
  // columns are read as the panel finds them
  devolveCampos();
  try {
    // Takes the order's columns as they are before the panel writes any; devolve returns to them
    // and the posting receives them as abertura. It must therefore come before the first focus-in
    // or exit check of the panel.
    m_campos = std::make_unique<pn::CamposDoPainel>(data::DMTab(), pedido);
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
    return;
  }
  m_pedido = pedido;
  // The number typed for the previous order must not stay, or it would be posted for this one.
  NotFis->clear();
  if (PorNf == 1 && NotaLida) {
    // the invoice read gives its number and date
    NotFis->setText(NotaLida->nota.nNF);
    DatFat->setDate(NotaLida->nota.dEmi);
  }
  Efetiva->setEnabled(true);
  abrePainel(TelaBai);
  ValEnt->setFocus(Qt::OtherFocusReason);
  // Gaining the focus already fills the panel; the direct call makes the filling independent of
  // whether a focus event came.
  PreenchePainel();
}

// Fills the panel with the order's stored values or, with an invoice read, with the invoice's
// value and quantity. It runs on opening and each time ValEnt gets the focus, so going back to
// that field starts the panel over.
void TRepForDet045::PreenchePainel() {
  if (m_pedido == 0) return;
  const auto p = pn::padroes(data::DMTab(), m_pedido);
  if (!p) return;
  // the panel filled anew proposes its commission once, at the end
  m_comissaoDigitada = false;
  // ValEnt and ComPed are set one after the other, and each change would propose a commission.
  // Without the flag the first would combine the new value with the old percentage.
  m_enchendo = true;
  Efetiva->setEnabled(true);
  CodCli = CodCliFil;
  OrdCom->setText(p->ordCom);
  ValEnt->setText(texto(PorNf == 1 && NotaLida ? billing::notafiscal::valorFaturado(NotaLida->nota) : p->valorEntregue,
                        kDinheiro));
  QtdPcs->setText(texto(p->qtdPedido, QStringLiteral("###,##0")));
  CodTra->setText(QString::number(p->codTra));
  LTra->setText(p->codTra ? p->nomeTransportadora : QStringLiteral(" "));
  ConPag->setText(p->conPag);
  ComVen->setText(p->comVen.toPlainText());
  ComPed->setText(p->comPed.toPlainText());
  quantidadePadrao();
  m_enchendo = false;
  // This has to come after the flag is lowered, otherwise propoeComissao returns at once and the
  // field keeps the last order's commission.
  propoeComissao();
  NomRep->setText(p->nomeRepresentada.isEmpty() ? QStringLiteral("Sem Representada") : p->nomeRepresentada);
  NomCli->setText(p->nomeCliente.isEmpty() ? QStringLiteral("Sem Cliente") : p->nomeCliente);
  NomVen->setText(p->nomeVendedor.isEmpty() ? QStringLiteral("Sem Vendedor") : p->nomeVendedor);
  NomVen->setStyleSheet(p->nomeVendedor.isEmpty() ? QStringLiteral("color: red") : QStringLiteral("color: navy"));
  ColBai->setText(p->colecao);
  propoeDatas();
  ValEnt->selectAll();
}

// Entering the order's percentage reads the order again and renews the salesperson's percentage
// and the quantity as well. Setting ComPed also renews the proposed commission through its
// textChanged.
void TRepForDet045::ComPedEnter() {
  const auto p = pn::padroes(data::DMTab(), m_pedido);
  if (!p) return;
  ComVen->setText(p->comVen.toPlainText());
  QuantidadeEnter();
  ComPed->setText(p->comPed.toPlainText());
  ComPed->selectAll();
}

void TRepForDet045::ComVenEnter() {
  // On entry the percentage comes from the rules, not from the value PreenchePainel showed, so the
  // two can differ until the cursor has passed here.
  ComVen->setText(pn::percentualVendedorRegras(data::DMTab(), m_pedido).toPlainText());
  ComVen->selectAll();
}

void TRepForDet045::QuantidadeEnter() {
  quantidadePadrao();
  QuantidadeFaturada->selectAll();
}

// The invoice's quantity goes before the order's. QtdPcs is renewed only in the second case; with
// an invoice it keeps what PreenchePainel set.
void TRepForDet045::quantidadePadrao() {
  if (PorNf == 1 && NotaLida) {
    QuantidadeFaturada->setText(texto(NotaLida->quantidade, QStringLiteral("##,##0.00")));
  } else if (const auto p = pn::padroes(data::DMTab(), m_pedido)) {
    QuantidadeFaturada->setText(texto(p->quantidade, QStringLiteral("##,##0.00")));
    QtdPcs->setText(texto(p->qtdPedido, QStringLiteral("###,##0")));
  }
}

void TRepForDet045::ValComEnter() {
  // the invoice number typed stays: coming back to the commission must not
  // lose it (nor have an empty one numbered after the order instead)
  Key2 = 0;
  propoeComissao();
  ValCom->selectAll();
}

void TRepForDet045::propoeComissao() {
  // Nothing is proposed while the panel is being filled, after the user typed a commission of
  // their own, or with no order open. PreenchePainel lowers m_comissaoDigitada, so a fresh filling
  // proposes again.
  if (m_enchendo || m_comissaoDigitada || m_pedido == 0) return;
  ValCom->setText(texto(comissaoDaTela(le(ValEnt), le(ComPed)), kDinheiro));
}

// The commission for a value and percentage as the panel stands. It serves both the proposal and
// valComOri at the posting, so the two cannot be computed by different rules. The names passed to
// the checks are empty because only the fact of a refusal counts here, not its text.
Money TRepForDet045::comissaoDaTela(Money valor, Money percentual) const {
  // a value or percentage the posting refuses makes no commission (nor a
  // figure beyond what money keeps)
  if (billing::baixa::validaValor(valor, QString()) ||
      documents::validaPercentual(percentual, QString()))
    return Money();
  return pn::comissaoProposta(data::DMTab(), m_pedido, valor, percentual);
}

void TRepForDet045::NotFisEnter() {
  Key2 = 0;
  // NotFisExit sets it again, so between entry and exit no earlier number stands for this invoice.
  Nf.clear();
  if (PorNf == 1 && NotaLida && NotFis->text().trimmed().isEmpty()) NotFis->setText(NotaLida->nota.nNF);
}

// Settles the invoice number in Nf. A blank field gets the next number for the order. A typed one
// already posted for this manufacturer is refused with the order that has it, except in a sheet
// run, where the message is shown and the number passes.
bool TRepForDet045::NotFisExit() {
  auto& dm = data::DMTab();
  if (NotFis->text().trimmed().isEmpty()) {
    Nf = billing::baixa::proximaNota(dm, Rep, m_pedido);
    NotFis->setText(Nf);
    return true;
  }
  Nf = NotFis->text().trimmed();
  if (const int outro = billing::baixa::pedidoDaNota(dm, Rep, Nf)) {
    const QString t = billing::baixa::kNotaLancada + QString::number(outro);
    if (PorExc == 1) {
      ui::Dialogs::messageBox(t);
      return true;
    }
    Mensagem(t);
    return false;
  }
  return true;
}

void TRepForDet045::DatFatEnter() {
  Key2 = 0;
  propoeDatas();
}

void TRepForDet045::propoeDatas() {
  // proposed as the panel opens, so that the dates the posting checks are
  // the ones on the screen whether or not the cursor went through them
  if (DatFat->isBlank()) DatFat->setDate(PorNf == 1 && NotaLida ? NotaLida->nota.dEmi : QDate::currentDate());
  if (DataPagCom->isBlank()) DataPagCom->setDate(QDate::currentDate());
}

void TRepForDet045::CodTraEnter() {
  if (PorNf == 1) carregaTransportadoraDaNota();
}

// Brings the read invoice's carrier into the panel. Code 0 means there is none to propose and
// leaves the fields as they were; a name that had to be shortened is announced and kept whole in
// the tooltip.
void TRepForDet045::carregaTransportadoraDaNota() {
  if (!NotaLida) return;
  QString nome;
  int c = 0;
  bool cortado = false;
  try {
    c = billing::notafiscal::transportadora(data::DMTab(), *NotaLida, &nome, &cortado);
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
    return;
  }
  if (c == 0) return;
  CodTra->setText(QString::number(c));
  LTra->setText(nome);
  // the invoice's whole name stays at hand beside the shorter one registered
  LTra->setToolTip(cortado ? NotaLida->nota.nomeTransportadora : QString());
  if (cortado) Mensagem(billing::notafiscal::kNomeCortado + nome);
}

bool TRepForDet045::CodTraExit() {
  auto& dm = data::DMTab();
  if (CodTra->text().trimmed().isEmpty()) {
    const auto row = app::abreConsulta(10);
    CodTra->setText(QString::number(app::codigoEscolhido(row)));
    // False even after a choice: the chosen code is put in the field, and the next exit checks its
    // name and stores it.
    return false;
  }
  const int c = CodTra->text().toInt();
  // Code 0 stands for no carrier and is stored without a lookup; any other code must exist.
  if (c != 0) {
    const auto nome = pn::transportadora(dm, c);
    if (!nome) {
      Mensagem(QStringLiteral("CÓDIGO INVÁLIDO!"));
      return false;
    }
    LTra->setText(*nome);
  }
  gravaCampo(QStringLiteral("CODIGOTRANSPORTADORA"), c);
  return true;
}

void TRepForDet045::Calculadora_() {
  TfrmCalc calc(this);
  // The calculator gets numbers without thousands points: "1.234,50" goes in as "1234,50", and an
  // empty text as "0".
  auto semPontos = [](QString t) { return t.remove(QLatin1Char('.')).isEmpty() ? QStringLiteral("0") : t; };
  calc.setTextoVisor(semPontos(ValEnt->text()));
  calc.setTextoMem1(semPontos(M1));
  calc.setTextoMem2(semPontos(M2));
  calc.setTextoMostra(m_mostra);
  ui::Dialogs::exec(calc);
  // The two memories and the tape are kept in the window, so the next opening goes on from them.
  m_mostra = calc.textoMostra();
  M1 = calc.textoMem1();
  M2 = calc.textoMem2();
  ValEnt->setFocus(Qt::OtherFocusReason);
}

// Writes one column of the open order at once. Going through m_campos lets devolveCampos undo it;
// the direct write is the way when no such record belongs to this order. A failure is shown and
// the typed text stays in its field.
void TRepForDet045::gravaCampo(const QString& coluna, const QVariant& valor) {
  if (m_pedido == 0) return;
  try {
    if (m_campos && m_campos->pedido() == m_pedido) m_campos->grava(coluna, valor);
    else pn::gravaCampo(data::DMTab(), m_pedido, coluna, valor);
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
  }
}

// Gives back the columns the panel wrote, for a panel left without a posting. Calling it with none
// open does nothing, so each way out can call it freely; after a posting m_campos is already empty
// and nothing is undone.
void TRepForDet045::devolveCampos() {
  if (!m_campos) return;
  try {
    m_campos->devolve();
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
  }
  // Dropped even when giving back failed, so the next order does not meet this one's columns
  // again.
  m_campos.reset();
}

void TRepForDet045::closeEvent(QCloseEvent* e) {
  // the panel left open is left without a posting
  devolveCampos();
  app::Form::closeEvent(e);
}

void TRepForDet045::CancelaBaixa() {
  // The columns go back before the invoice and the panels are let go. Cancelling also ends the use
  // of a read invoice: to bill another order with it, it has to be read again.
  devolveCampos();
  TelaBai->hide();
  DetalheNF->hide();
  encerraNota();
  DBGrid1->setFocus(Qt::OtherFocusReason);
}

// PorNf, the invoice and its file path are one state and must be cleared together: the panel tests
// PorNf along with NotaLida, and the posting uses the path to file the invoice.
void TRepForDet045::encerraNota() {
  PorNf = 0;
  NotaLida.reset();
  ArquivoNota.clear();
}

// Refreshes one order in the list after something changed it. An order no longer found leaves the
// list untouched and gives nullopt, as a database error does after its message.
std::optional<data::Row> TRepForDet045::releLinha(int pedido) {
  std::optional<data::Row> linha;
  try {
    linha = pn::linhaPedido(data::DMTab(), pedido);
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
    return linha;
  }
  if (!linha) return linha;
  // The current row is remembered because mostraLista rebuilds the grid and loses it.
  const int atual = DBGrid1->currentIndex().row();
  for (data::Row& r : m_lista)
    if (r.toInt("PEDIDO") == pedido) r = *linha;
  mostraLista();
  if (atual >= 0 && atual < m_modelo->rowCount()) DBGrid1->setCurrentIndex(m_modelo->index(atual, 0));
  return linha;
}

void TRepForDet045::voltaNumPed() {
  if (const auto linha = releLinha(m_pedido)) {
    // The field gets the kind of number the search option expects, so that Enter finds the same
    // order: the purchase order for option 1, PEDSEQREP for option 2, otherwise the order number.
    switch (TipFil->itemIndex()) {
      case 1: NumPed->setText(linha->toText("ORDCOM")); break;
      case 2: NumPed->setText(QString::number(linha->toInt("PEDSEQREP"))); break;
      default: NumPed->setText(QString::number(m_pedido));
    }
  }
  if (FezPelaBusca == 1) {
    // The billing changed the order's amounts, so the customer's search is run again;
    // MontaListaPed puts the focus in the list, hence the return.
    MontaListaPed();
    return;
  }
  NumPed->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------- posting

void TRepForDet045::BuscaComParClick() {
  // Gathers the panel into a Baixa and posts it. The values are read from the fields and not from
  // the order, so what is on screen is what is posted. A refusal leaves the panel open with
  // everything typed; a success closes it and goes on to the titles or back to the order number.
  if (m_pedido == 0) return;
  const db::SaveScope gravando;  // its checks' reads are the posting's
  billing::baixa::Baixa b;
  b.pedido = m_pedido;
  b.nf = NotFis->text().trimmed();
  b.faturamento = DatFat->date();
  b.pagamentoComissao = DataPagCom->date();
  // a number too long to be kept is refused with its limit, not posted as 0
  auto numero = [](const QLineEdit* e) { return billing::baixa::leNumero(e->text()).value_or(Money()); };
  b.valorEntregue = numero(ValEnt);
  b.quantidade = numero(QuantidadeFaturada);
  b.comPed = numero(ComPed);
  b.comVen = numero(ComVen);
  b.valCom = numero(ValCom);
  // the computed commission of what the panel shows, whatever fields the
  // cursor passed through
  b.valComOri = comissaoDaTela(b.valorEntregue, b.comPed);
  b.codTra = CodTra->text().toInt();
  b.conPag = ConPag->text().toUpper();
  b.porExcel = PorExc == 1;
  // The opening values go along only when they belong to this very order. The purchase order is
  // sent under the same condition.
  if (m_campos && m_campos->pedido() == m_pedido) {
    b.abertura = m_campos->abertura();
    b.ordCom = OrdCom->text();
  }
  if (PorNf == 1 && NotaLida) b.nota = NotaLida->nota;
  billing::baixa::Resultado r;
  try {
    r = billing::baixa::lanca(data::DMTab(), b, [](const QString& t) {
      return ui::Dialogs::question(t, ui::Buttons::YesNoCancel);
    });
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
    return;
  }
  if (!r.gravado) {
    if (!r.mensagem.isEmpty()) {
      // An invoice number that already has an order is shown in a message box that must be
      // answered; other refusals use Mensagem.
      if (r.pedidoDaNota && !b.porExcel) ui::Dialogs::messageBox(r.mensagem);
      else Mensagem(r.mensagem);
    }
    switch (r.foco) {
      // entering the value, percentage or quantity fields proposes them
      // anew over what was typed: the message names the field instead
      case billing::baixa::Campo::ValCom:
        // The field is hidden under restricted access, and a hidden field cannot take the focus.
        if (ValCom->isVisible()) ValCom->setFocus(Qt::OtherFocusReason);
        break;
      case billing::baixa::Campo::NotFis: NotFis->setFocus(Qt::OtherFocusReason); break;
      case billing::baixa::Campo::DatFat: DatFat->setFocus(Qt::OtherFocusReason); break;
      case billing::baixa::Campo::DataPagCom: DataPagCom->setFocus(Qt::OtherFocusReason); break;
      case billing::baixa::Campo::ConPag: ConPag->setFocus(Qt::OtherFocusReason); break;
      default: break;
    }
    return;
  }
  // The number actually posted, which may have been typed without leaving the field; the titles
  // panel lists by it.
  Nf = b.nf;
  // posted: what the panel wrote is the posting's, its reversal's to give back
  m_campos.reset();
  Efetiva->setEnabled(false);
  // The file is put away before encerraNota, which clears its path.
  if (PorNf == 1 && !ArquivoNota.isEmpty()) billing::baixa::arquivaNota(ArquivoNota);
  encerraNota();
  TelaBai->hide();
  DetalheNF->hide();
  TitGra->clear();
  if (r.fazTitulos && !b.porExcel) {
    // Right after a posting only this invoice's titles are listed; adding one later widens the
    // list to the whole order.
    m_listaTitulosTodos = false;
    mostraTitulos();
    abrePainel(TelDebCli);
    DBGridDebCli->setFocus(Qt::OtherFocusReason);
    // Column 0 holds the customer code, which cannot be edited, so the cursor starts on TITULO.
    DBGridDebCli->setCurrentIndex(m_titulos->index(0, 1));
    return;
  }
  voltaNumPed();
}

void TRepForDet045::posicionaTitulo(int linha, int coluna) {
  // With no rows the upper bound would be -1, below the lower one, and std::clamp has no defined
  // result for that. Otherwise a row that is gone falls on the last: row 3 of a list now three
  // long becomes row 2.
  if (m_titulos->rowCount() == 0) return;
  DBGridDebCli->setCurrentIndex(m_titulos->index(std::clamp(linha, 0, m_titulos->rowCount() - 1), coluna));
}

void TRepForDet045::mostraTitulos() {
  // Lowering the flag first tells a reading still waiting from itemChanged that it is no longer
  // needed.
  m_releTitulos = false;
  m_preenchendo = true;
  // Lists the order's titles, or only those of invoice Nf. m_tit keeps the order of the grid, so a
  // row number finds its title when a cell is stored or a title deleted.
  m_tit = billing::cobranca::titulos(data::DMTab(), m_pedido, m_listaTitulosTodos ? std::nullopt : std::optional(Nf));
  m_titulos->clear();
  const QVector<std::pair<const char*, QString>> colunas = {
      {"CODCLI", QStringLiteral("CODCLI")},  {"TITULO", QStringLiteral("TITULO")},
      {"DATAVENCIMENTO", QStringLiteral("DT.Venc.")}, {"VALOR", QStringLiteral("VALOR")},
      {"NF", QStringLiteral("NF")},          {"DOCUMENTO", QStringLiteral("DOCUMENTO")}};
  QStringList t;
  for (const auto& c : colunas) t << c.second;
  m_titulos->setHorizontalHeaderLabels(t);
  for (const data::Row& r : m_tit) {
    QList<QStandardItem*> l;
    for (const auto& c : colunas) {
      const QString campo = QString::fromLatin1(c.first);
      QString v = campo == QLatin1String("VALOR")            ? texto(r.toMoney("VALOR"), QStringLiteral("##,###,##0.00"))
                  : campo == QLatin1String("DATAVENCIMENTO") ? core::formatDate(r.toDate("DATAVENCIMENTO"))
                  : campo == QLatin1String("CODCLI")         ? QString::number(r.toInt("CODCLI"))
                                                             : r.toText(campo);
      auto* item = new QStandardItem(v);
      // The database column travels with the cell, where the itemChanged handler looks for it. It
      // is set before the item joins the model, so it raises no change of its own.
      item->setData(campo, Qt::UserRole + 1);
      if (campo == QLatin1String("VALOR")) item->setData(QVariant::fromValue(ui::Limite{c.second}), ui::kLimiteRole);
      item->setEditable(campo != QLatin1String("CODCLI"));
      l << item;
    }
    m_titulos->appendRow(l);
  }
  // a title's value whole, one at the limit too
  for (int c = 0; c < colunas.size(); ++c)
    if (qstrcmp(colunas[c].first, "VALOR") == 0) {
      // The column is widened to hold the largest amount money allows, plus the style's margins on
      // both sides and a little room. A column already wider is left alone.
      const int preciso = DBGridDebCli->fontMetrics().horizontalAdvance(texto(core::kValorMaximo, kDinheiro)) +
                          2 * DBGridDebCli->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, DBGridDebCli) + 8;
      if (DBGridDebCli->columnWidth(c) < preciso) DBGridDebCli->setColumnWidth(c, preciso);
    }
  m_preenchendo = false;
}

void TRepForDet045::SpeedButton35Click() {
  // Hidden on its own account, so that the titles panel does not open next time with the
  // collection panel still over it.
  TelCob->hide();
  TelDebCli->hide();
  TelaBai->hide();
  TitGra->clear();
  Efetiva->setEnabled(true);
  voltaNumPed();
}

void TRepForDet045::DeletaTitulo() {
  const int r = DBGridDebCli->currentIndex().row();
  // The row must exist both in the grid and in m_tit; with nothing selected the row is -1 and
  // nothing is asked.
  if (r < 0 || r >= m_tit.size()) return;
  tracking::ciclo::Correcao c;
  try {
    c = tracking::ciclo::apagaTitulo(data::DMTab(), m_tit[r].toInt("REPRESENTADA"), m_tit[r].toInt("SEQ"),
                                     [](const QString& t) { return ui::Dialogs::question(t, ui::Buttons::YesNo); });
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
    return;
  }
  // Not done and without a message means the user gave up at the question, so nothing more is
  // said.
  if (!c.feito) {
    if (!c.mensagem.isEmpty()) Mensagem(c.mensagem);
    DBGridDebCli->setFocus(Qt::OtherFocusReason);
    return;
  }
  m_listaTitulosTodos = false;
  mostraTitulos();
  Mensagem(QStringLiteral("REGISTRO EXCLUÍDO"));
  DBGridDebCli->setFocus(Qt::OtherFocusReason);
}

void TRepForDet045::IncluiTitulo() {
  try {
    tracking::ciclo::incluiTitulo(data::DMTab(), m_pedido, Nf);
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
    return;
  }
  // The list widens to all titles of the order, and the cursor goes to its last row, on TITULO.
  m_listaTitulosTodos = true;
  mostraTitulos();
  DBGridDebCli->setCurrentIndex(m_titulos->index(m_titulos->rowCount() - 1, 1));
  DBGridDebCli->setFocus(Qt::OtherFocusReason);
}

void TRepForDet045::ImprimeTitulos() {
  namespace cb = billing::cobranca;
  cb::Impressao imp;
  imp.pedido = m_pedido;
  // The print takes the titles as last read. The date and terms come from the billing panel, which
  // is only hidden after the posting and still holds them.
  imp.titulos = m_tit;
  imp.faturado = DatFat->text();
  imp.prazo = ConPag->text();
  imp.observacao = ObsPed->toPlainText();
  auto& dm = data::DMTab();
  QString erro;
  try {
    auto rel = cb::relatorio(dm, imp);
    // Without the e-mail option the report only goes to the preview, and no folder or file is
    // needed.
    if (!PorEmail->isChecked()) {
      if (!ui::showPreview(*rel, this, &erro)) ui::Dialogs::messageBox(erro, ui::Icon::Error);
      return;
    }
    const auto cli = cb::clienteDosTitulos(dm, imp);
    if (!mail::garantePastaEmail(&erro)) {
      ui::Dialogs::messageBox(erro, ui::Icon::Error);
      return;
    }
    const QString pdf = QDir(mail::pastaEmail())
                            .filePath(cb::nomePdf(cli ? cli->toText("NOME") : QString(), QDateTime::currentDateTime()));
    const int codUsu = data::Session::installed() ? data::Session::current().CodUsu : 0;
    // The attachment list is written only once the PDF exists, since the second call is skipped
    // when the first fails. Both must succeed before the mail window opens.
    if (!rel->exportPdf(pdf, &erro) || !mail::escreveListaAnexos(codUsu, {pdf}, &erro)) {
      ui::Dialogs::messageBox(erro, ui::Icon::Error);
      return;
    }
    // A customer not found leaves the address empty for the user to fill in; the mail window opens
    // all the same.
    app::WindowRegistry::instance().showModal(2, {{QStringLiteral("edtTo"), cli ? cli->toText("EMAIL") : QString()},
                                                  {QStringLiteral("edtSubject"), cb::kAssunto},
                                                  {QStringLiteral("Memo1"), cb::kCorpo}});
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
  }
}

// ---------------------------------------------------------------- NF-e

void TRepForDet045::LeNotaXml() {
  // Reads an electronic invoice and lists the orders it may bill. The window's state changes only
  // after the file was read and accepted, so a cancelled or refused one leaves an invoice already
  // in use as it was.
  const QString caminho = ui::Dialogs::openFileName(QStringLiteral("Nota fiscal eletrônica"));
  if (caminho.isEmpty()) {
    Mensagem(billing::notafiscal::kNaoSelecionada);
    NumPed->setFocus(Qt::OtherFocusReason);
    return;
  }
  billing::notafiscal::Leitura l;
  try {
    l = billing::notafiscal::le(data::DMTab(), caminho);
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
    return;
  }
  if (!l.ok()) {
    Mensagem(l.mensagem);
    NumPed->setFocus(Qt::OtherFocusReason);
    return;
  }
  // the invoice's list takes the place of a search left open over it
  TelaRep->hide();
  Tela1->hide();
  NotaLida = l;
  ArquivoNota = caminho;
  // From here on the billing panel proposes the invoice's number, date, value, quantity and
  // carrier, until a posting or a cancel calls encerraNota.
  PorNf = 1;
  CodRep = l.codRep;
  CodCli = CodCliFil = l.codCli;
  NumNfDet->setText(l.nota.nNF);
  ValNfDet->setText(texto(billing::notafiscal::valorFaturado(l.nota), QStringLiteral("R$ ###,##0.00")));
  // the names and the number of the order looked at before are not this
  // invoice's
  LR->setText(l.nomeRepresentada);
  LC->setText(l.nomeCliente);
  NumPed->clear();
  DatFatDet->setText(core::formatDate(l.nota.dEmi));
  abrePainel(DetalheNF);
  // The dates are replaced even if typed before, unlike in BuscaClientes: a narrow period from an
  // earlier search could hide the invoice's order.
  DatIni->setDate(QDate::currentDate().addMonths(-12));
  DatFin->setDate(QDate::currentDate());
  if (MontaListaPed() == 0) Mensagem(kListaVazia);
}

// ---------------------------------------------------------------- sheet

void TRepForDet045::BaiExcClick() {
  // The panel opens only when its column map could be made ready.
  if (!TelaExcel->montaParametros()) return;
  abrePainel(TelaExcel);
  DBGrid2->setFocus(Qt::OtherFocusReason);
}

void TRepForDet045::LimpaDadosClick() { TelaExcel->limpaMapa(true); }

bool TRepForDet045::CarregaPlanilha(const QString& arquivo) {
  if (!TelaExcel->carregaPlanilha(arquivo)) return false;
  // Remembers that a sheet is loaded, which ProcessaPlanilha hands on to prepara. It is set only
  // on success, so a failed load does not pass for a sheet.
  AbrExe = 1;
  return true;
}

void TRepForDet045::CancelaPlanilha() {
  // This can run in the middle of ProcessaPlanilha, through its processEvents. The flag stops that
  // loop before its next row; the row just done is not undone.
  m_cancelaLote = true;
  TelaExcel->hide();
  SpeedButtonCancela->setEnabled(true);
  MostraPlan->setEnabled(true);
  ActivityIndicator1->stop();
  NumPed->clear();
  NumPed->setFocus(Qt::OtherFocusReason);
}

void TRepForDet045::ProcessaPlanilha() {
  namespace pl = billing::planilha;
  // Gives the column map and the first row to process, or nothing when the run cannot start. The
  // sheet is passed as a function because it may be loaded only during this call.
  const auto corrida = billing::corrida::prepara(
      Inicio, pl::mapa(), pl::CodRep, AbrExe != 0, [this] { return TelaExcel->carregaPlanilha(); },
      [this]() -> const excel::Folha& { return TelaExcel->folha(); });
  if (!corrida) return;
  auto& dm = data::DMTab();
  const QHash<int, int>& colunas = corrida->colunas;
  const excel::Folha& folha = TelaExcel->folha();
  const int primeira = corrida->primeira;
  PorExc = 1;
  // A cancel from an earlier run would otherwise stop this one before its first row.
  m_cancelaLote = false;
  // processEvents below lets clicks through during the run, and a second click on this button
  // would start a run inside the run.
  SpeedButtonCancela->setEnabled(false);
  ActivityIndicator1->start();
  // the run's own workbook: the rows an earlier run refused are not this
  // one's (its "2 LINHA(S) NÃO FORAM FEITAS" stood over them all)
  m_erros = std::make_unique<billing::planilha::Erros>();
  const int antes = 0;
  const bool estorna = ExtornarPedidos->isChecked();
  auto pergunta = [](const QString& t) { return ui::Dialogs::question(t, ui::Buttons::YesNoCancel); };
  // One batch for the whole run, so that its reading statements serve every row; made inside the
  // loop it would lose them each time.
  pl::Lote lote(dm);
  // Rows count from 0 here, as leLinha takes them. The flag is tested before each row, so a
  // cancelled run ends between two rows and never within one.
  for (int r = primeira; r < folha.linhas() && !m_cancelaLote; ++r) {
    try {
      lote.processa(pl::leLinha(folha, colunas, r), estorna, *m_erros, pergunta);
    } catch (const db::Error& e) {
      // the row's writes were dropped whole; the run goes on
      ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
    }
    // The button doubles as the progress counter and gets its caption back after the loop.
    SpeedButtonCancela->setText(QString::number(r));
    // Without this the window would not repaint, and a click on "CANCELA" would wait until the run
    // was over.
    QCoreApplication::processEvents();
  }
  // Restored before the cancelled run returns below, so a cancel too leaves the window out of
  // sheet mode and the button usable.
  PorExc = 0;
  ActivityIndicator1->stop();
  SpeedButtonCancela->setText(QStringLiteral("PROCESSA"));
  SpeedButtonCancela->setEnabled(true);
  // A cancelled run ends without the closing message or the error workbook, and CancelaPlanilha
  // has already put the screen in order. Rows already posted stay posted.
  if (m_cancelaLote) return;
  Mensagem(billing::corrida::fimDaCorrida(m_erros->linhas() - antes, pl::kTitulo));
  TelaExcel->hide();
  // The workbook is opened only when this run refused a row; otherwise it would show nothing but
  // its heading.
  if (m_erros->linhas() > antes) {
    if (const auto m = excel::mostraNaJanela(m_erros->planilha(), pl::kTitulo)) m_arquivoErros = m->arquivo;
  }
  // the list, the names and the number of the order before the run are
  // not what the run did
  m_lista.clear();
  mostraLista();
  NumPed->clear();
  LC->clear();
  LR->clear();
  NumPed->setFocus(Qt::OtherFocusReason);
}
