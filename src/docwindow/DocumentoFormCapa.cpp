// The header page of the document entry window: its fields and their
// checks, the loading of a document, the header saves and the quick header.
#include <QTimer>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/FormBuilder.h"
#include "app/LookupForm.h"
#include "app/WindowRegistry.h"
#include "data/Consultas.h"
#include "data/Session.h"
#include "documents/DocumentTables.h"
#include "docwindow/DocumentoForm.h"
#include "docwindow/DocumentoFormPartes.h"
#include "docwindow/Finaliza.h"
#include "platform/core/Format.h"
#include "platform/ui/Flow.h"
#include "platform/ui/Calendar.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fields.h"
#include "platform/ui/Make.h"
#include "platform/ui/RadioGroup.h"
#include "platform/ui/Widgets.h"
#include "registry/catalogue/Catalogo.h"

namespace docwindow {

using namespace partes;

namespace {


// Made without a parent; montaCapa hands each of these buttons to the form builder straight after
// creating it, beside the field it serves.
QToolButton* f2(const char* nome, const QString& texto = QStringLiteral("F2")) {
  return ui::toolButton(nullptr, nome, texto);
}

// The manufacturer's settings as a save of this kind heeds them: a kind
// without a forecast is never asked for one, and one whose "GRAVA >>
// ITENS" checks only the codes leaves the collection and price table to
// "GRAVA".
QString exigenciasDaCapa(QString parEmp, const ChecagensCapa& c, bool paraItens) {
  // parEmp came in by value, so switching a requirement off here touches the copy checked by this
  // save and leaves the window's ParEmp as loaded. Positions count from 1: desliga(23) writes
  // index 22. A string shorter than the position is left alone, since writing past its end would
  // be out of bounds.
  const auto desliga = [&parEmp](int pos) {
    if (parEmp.size() >= pos) parEmp[pos - 1] = QLatin1Char('0');
  };
  if (!c.previsao) desliga(4);
  // Example: with exigenciasNosDoisBotoes false and positions 20 and 23 both '1', "GRAVA >> ITENS"
  // sees '0' in both and lets an empty collection and reference pass, while "GRAVA" on the same
  // screen still sees '1' and can refuse them.
  if (paraItens && !c.exigenciasNosDoisBotoes) {
    desliga(23);
    desliga(20);
  }
  return parEmp;
}

}  // namespace

// ---------------------------------------------------------------- building

void DocumentoForm::montaCapa() {
  auto* v = new QVBoxLayout(TabSheet1);
  v->setContentsMargins(6, 4, 6, 4);
  Label12 = ui::label(TabSheet1, "Label12", m_d.rotuloCliente);
  QFont f = Label12->font();
  f.setBold(true);
  Label12->setFont(f);
  Label12->setWordWrap(true);
  v->addWidget(Label12);
  auto* area = app::FormBuilder::area(TabSheet1, "PainelCapa");
  v->addWidget(area);
  app::FormBuilder b(this, area, 2);
  b.setTable(kind().headerTable);
  Pedido = b.digits("Pedido", QStringLiteral("Pedido"), 8);
  DataPedido = b.date("DataPedido", QStringLiteral("Dt.do pedido"));
  BotDataPedido = f2("BotDataPedido");
  // beside() comes before the field it affects: the next b.field call lands on the row of the
  // previous one. Swapping the two calls would shift the button to a row of its own.
  b.beside();
  b.field(QString(), BotDataPedido, false);
  CodigoFornecedor = ui::digitsEdit(nullptr, "CodigoFornecedor", 6);
  ui::setWidthInChars(CodigoFornecedor, 6);
  b.field(QStringLiteral("Representada"), CodigoFornecedor);
  BotRepresentada = f2("BotRepresentada");
  b.beside();
  b.field(QString(), BotRepresentada, false);
  LR = ui::elidedLabel(nullptr, "LR");
  LR->setMinimumWidth(LR->fontMetrics().averageCharWidth() * 24);
  b.beside();
  b.field(QString(), LR, false);
  CodigoVendedor = ui::digitsEdit(nullptr, "CodigoVendedor", 6);
  ui::setWidthInChars(CodigoVendedor, 6);
  b.field(QStringLiteral("Vendedor"), CodigoVendedor);
  BotVendedor = f2("BotVendedor");
  b.beside();
  b.field(QString(), BotVendedor, false);
  LV = ui::elidedLabel(nullptr, "LV");
  LV->setMinimumWidth(LV->fontMetrics().averageCharWidth() * 24);
  b.beside();
  b.field(QString(), LV, false);
  DataEntrega = b.text("DataEntrega", QStringLiteral("Previsão de faturamento"), "DATAENTREGA", 0, ui::TextCase::Upper);
  // The forecast has two editors side by side, free text in DataEntrega and a real date here. This
  // one starts hidden, and mostraPrevisao decides which of the two shows once the manufacturer's
  // settings are known.
  DataEntregaD = new ui::DateEdit;
  DataEntregaD->setObjectName(QStringLiteral("DataEntregaD"));
  ui::setWidthInChars(DataEntregaD, 10);
  b.beside();
  b.field(QString(), DataEntregaD);
  DataEntregaD->hide();
  Colecao = b.combo("Colecao", QStringLiteral("Coleção- tabela"), {}, true);
  ui::setWidthInChars(Colecao, 24);
  BotColecao = f2("BotColecao");
  b.beside();
  b.field(QString(), BotColecao, false);
  Comprador = b.text("Comprador", QStringLiteral("Comprador"), "COMPRADOR");
  OrdCom = b.text("OrdCom", QStringLiteral("Num.Ordem Compra"), nullptr, 30);
  PedidoRep = b.text("PedidoRep", QStringLiteral("Nr Bloco (sequencia representada)"), nullptr, 20);
  CondicaoPagamento = b.combo("CondicaoPagamento", QStringLiteral("Condição de pagamento"), {}, true);
  ui::setWidthInChars(CondicaoPagamento, 24);
  BotCondicao = f2("BotCondicao");
  b.beside();
  b.field(QString(), BotCondicao, false);
  Referencia = b.text("Referencia", QStringLiteral("Tabela referência"), nullptr, 30);
  BotReferencia = f2("BotReferencia", QStringLiteral("F2 ->"));
  b.beside();
  b.field(QString(), BotReferencia, false);
  ValTotPed = b.money("ValTotPed", QStringLiteral("Valor total"));
  QtdTotPed = b.money("QtdTotPed", QStringLiteral("Qtd Total"));
  QtdTotPed->setLimite({QStringLiteral("Qtd Total"), core::kQuantidadeMaxima, 0});
  b.newRow();
  auto* botoes = b.buttonRow();
  GraCapItem = b.button(botoes, "GraCapItem", QStringLiteral("GRAVA >> ITENS"));
  StatusPed = new ui::RadioGroup(QStringLiteral("Status"),
                                 {QStringLiteral("Enviar"), QStringLiteral("Não enviar"), QStringLiteral("Enviado"),
                                  QStringLiteral("Cancelado")},
                                 b.container(), QStringLiteral("StatusPed"), true);
  botoes->addWidget(StatusPed);
  StatusPed->setVisible(m_d.operacoes.statusEnvio);
  LStatus = ui::label(b.container(), "LStatus", QString());
  botoes->addWidget(LStatus);
  LStatus->hide();
  GraCap = b.button(botoes, "GraCap", QStringLiteral("GRAVA"));
  b.finish();
  // The builder's order is used for the keyboard chain except for the two save buttons, which are
  // taken out and put back at the very end. The last data field is therefore followed by
  // GraCapItem and then GraCap, wherever the button row was built.
  QList<QWidget*> ordem = b.chain();
  for (QWidget* w : {static_cast<QWidget*>(GraCapItem), static_cast<QWidget*>(GraCap)}) ordem.removeAll(w);
  ordem << GraCapItem << GraCap;
  encadeia(ordem);
  // Esc from either save button goes back to the total value, and from either forecast editor to
  // the salesperson. Both forecast editors need the same target because one of them is hidden, and
  // Pedido has no target as nothing comes before it.
  setEscTarget(GraCap, ValTotPed);
  setEscTarget(GraCapItem, ValTotPed);
  setEscTarget(DataEntregaD, CodigoVendedor);
  setEscTarget(DataEntrega, CodigoVendedor);
  setEscTarget(Pedido, nullptr);
  v->addStretch();

  // the header page's footer
  auto* rodape = new ui::Panel(TabSheet1, QStringLiteral("RodaPeTela1"));
  auto* h = new ui::WrapRow(rodape);
  h->setContentsMargins(4, 2, 4, 2);
  AjustarCapa = ui::toolButton(rodape, "AjustarCapa", QStringLiteral("AJUSTAR"));
  h->addWidget(AjustarCapa);
  h->addStretch();
  m_rodapeCapa = h;
  v->addWidget(rodape);
  connect(AjustarCapa, &QToolButton::clicked, this, [this] {
    // The adjustments belong to a stored document of a known manufacturer, so a new document, an
    // empty number or an unset CodRep gets the message instead.
    if (Cond == cond::Nova || numero() == 0 || CodRep == 0) {
      Mensagem(m_d.textos.nadaParaVisualizar);
      return;
    }
    // TipAju records that the adjustments were asked for from the header page; it is set before
    // the call so that it already holds while they are loaded.
    TipAju = tipaju::DaCapa;
    CarregaAjustesRepresentada(true);
  });

  // the customer's note shown as a document is made
  TelaCliObs = new ui::Panel(this, QStringLiteral("TelaCliObs"));
  TelaCliObs->setFrameShape(QFrame::Box);
  auto* n = new QVBoxLayout(TelaCliObs);
  n->addWidget(ui::label(TelaCliObs, "LabelCliObs", QStringLiteral("OBSERVAÇÃO REFERENTE AO CLIENTE..")));
  LRObs = ui::label(TelaCliObs, "LRObs", QString());
  n->addWidget(LRObs);
  CliObs = new QPlainTextEdit(TelaCliObs);
  CliObs->setObjectName(QStringLiteral("CliObs"));
  CliObs->setReadOnly(true);
  CliObs->setMinimumSize(420, 140);
  n->addWidget(CliObs);
  ApresCliObs = ui::checkBox(TelaCliObs, "ApresCliObs",
                             QStringLiteral("Apresenta esta observação toda vez que se faz um pedido para este cliente"));
  Trans = ui::checkBox(TelaCliObs, "Trans", QStringLiteral("Deseja que esta observação seja transferida para a do pedido"));
  // The two boxes only display what the stored note says: they are disabled, and their ticks are
  // set from code when a note is shown.
  for (QCheckBox* c : {ApresCliObs, Trans}) {
    c->setEnabled(false);
    n->addWidget(c);
  }
  SaiCliObs = ui::pushButton(TelaCliObs, "SaiCliObs", QStringLiteral("SAIR"));
  n->addWidget(SaiCliObs);
  TelaCliObs->hide();
  connect(SaiCliObs, &QPushButton::clicked, this, [this] {
    TelaCliObs->hide();
    // The panel can be closed while another page is in front; the focus then stays off the
    // salesperson field, which is on the header page, index 0.
    if (Tela1->currentIndex() == 0) CodigoVendedor->setFocus();
  });

  connect(BotRepresentada, &QToolButton::clicked, this, [this] {
    LR->clear();
    try {
      QStringList nomes;
      QList<int> codigos;
      // Names and codes are filled in the same loop and must stay parallel: the row picked in the
      // list of names is matched to its code by position.
      for (const auto& r : representadas(dm().trans())) {
        nomes << r.nome;
        codigos << r.codigo;
      }
      mostraLista(tipcon::Representada, nomes, codigos);
    } catch (const db::Error&) {
      Mensagem(QStringLiteral("Não há Representadas"));
    }
  });
  connect(BotVendedor, &QToolButton::clicked, this, &DocumentoForm::ConsultaVendedor);
  connect(BotColecao, &QToolButton::clicked, this, [this] {
    try {
      mostraLista(tipcon::Colecao, colecoesRepresentada(dm().trans(), CodigoFornecedor->text().toInt()));
    } catch (const db::Error&) {
      Mensagem(QStringLiteral("Não há coleção"));
    }
  });
  connect(BotCondicao, &QToolButton::clicked, this, [this] {
    ConPgt = 0;
    try {
      mostraLista(tipcon::Condicao, condicoesRepresentada(dm().trans(), CodigoFornecedor->text().toInt()));
    } catch (const db::Error&) {
      Mensagem(QStringLiteral("Não há condição de pagamento"));
    }
  });
  connect(BotReferencia, &QToolButton::clicked, this, [this] {
    try {
      // The price tables depend on both the manufacturer and the collection typed at this moment,
      // so the list is read again at each click and not kept.
      mostraLista(tipcon::TabelaPreco, referencias(dm(), CodigoFornecedor->text().toInt(), Colecao->currentText()));
    } catch (const db::Error&) {
      Mensagem(QStringLiteral("Índice PrePro.DB não encontrado"));
    }
  });
  connect(GraCap, &QPushButton::clicked, this, &DocumentoForm::GraCapClick);
  connect(GraCapItem, &QPushButton::clicked, this, &DocumentoForm::GraCapItemClick);
}

void DocumentoForm::ligaTeclasCapa() {
  setFocusInAction(DataPedido, [this] { DataPedidoEnter(); });
  setExitCheck(DataPedido, [this] { return DataPedidoExit(); });
  setFocusInAction(CodigoFornecedor, [this] { CodigoFornecedorEnter(); });
  setExitCheck(CodigoFornecedor, [this] { return CodigoFornecedorExit(); });
  // Enter on an empty field opens the lookup and writes the code chosen, staying in the field; a
  // second Enter then moves on, which runs CodigoFornecedorExit on the code. Moving on at once
  // would leave no chance to see the code that was picked.
  setEnterAction(CodigoFornecedor, [this] {
    if (CodigoFornecedor->text().trimmed().isEmpty()) {
      CodigoFornecedor->setText(QString::number(app::codigoEscolhido(app::abreConsulta(23))));
      return;
    }
    focusNextChild();
  });
  setFocusInAction(CodigoVendedor, [this] { CodigoVendedorEnter(); });
  setExitCheck(CodigoVendedor, [this] { return CodigoVendedorExit(); });
  setFocusInAction(DataEntrega, [this] { DataEntregaEnter(); });
  setExitCheck(DataEntrega, [this] { return previsaoExit(); });
  setExitCheck(DataEntregaD, [this] { return previsaoExit(); });
  setFocusInAction(Colecao, [this] { ColecaoEnter(); });
  // In a quick header, leaving the collection jumps to the first required field still empty, the
  // payment condition before the reference. The check returns true in every case, so it steers the
  // cursor but does not hold it in the field.
  setExitCheck(Colecao, [this] {
    if (CapRap == caprap::Sim) {
      if (documents::settingAt(ParEmp, 3) == QLatin1Char('1') && !preenchido(CondicaoPagamento->currentText()))
        CondicaoPagamento->setFocus();
      else if (documents::settingAt(ParEmp, 20) == QLatin1Char('1') && !preenchido(Referencia->text()))
        Referencia->setFocus();
    }
    return true;
  });
  setFocusInAction(Comprador, [this] { CompradorEnter(); });
  setFocusInAction(PedidoRep, [this] { PedidoRepEnter(); });
  setExitCheck(PedidoRep, [this] { return PedidoRepExit(); });
  setFocusInAction(CondicaoPagamento, [this] { CondicaoPagamentoEnter(); });
  // The final page has its own copy of the payment condition; it is brought into step here each
  // time the header's one is left.
  setExitCheck(CondicaoPagamento, [this] {
    CondicaoPagamentoFinal->setEditText(CondicaoPagamento->currentText());
    return true;
  });
  setFocusInAction(Referencia, [this] { ReferenciaEnter(); });
  // what the user types is theirs: the window proposes no value over it
  for (QLineEdit* e : {CodigoVendedor, DataEntrega, Comprador, PedidoRep, Referencia})
    connect(e, &QLineEdit::textEdited, this, [this, e] { m_digitados.insert(e); });
}

// ---------------------------------------------------------------- fields

void DocumentoForm::DataPedidoEnter() {
  if (Cond == cond::Nova && DataPedido->isBlank()) DataPedido->setDate(QDate::currentDate());
  // Applies to existing documents as well: a date that cannot be read is replaced by today on
  // entry, so DataPedidoExit refuses only what is made invalid while the cursor is in the field.
  if (!DataPedido->date().isValid()) DataPedido->setDate(QDate::currentDate());
}

bool DocumentoForm::DataPedidoExit() {
  if (DataPedido->date().isValid()) return true;
  Mensagem(QStringLiteral("Data Inválida"));
  return false;
}

void DocumentoForm::carregaParEmp(int fornecedor) {
  try {
    ParEmp = documents::loadParEmp(dm().trans(), fornecedor, true);
  } catch (const db::Error&) {
    // When the settings cannot be read, 70 zeros stand in for them. The tests in this window
    // compare with '1', so each optional requirement counts as off and the header can still be
    // filled in and saved.
    ParEmp = QString(70, QLatin1Char('0'));
  }
  MulEmb = documents::settingAt(ParEmp, 35) == QLatin1Char('1') ? 1 : 0;
}

void DocumentoForm::mostraPrevisao() {
  // Setting 22 chooses the date editor over the text one, and a kind without a forecast shows
  // neither. ParEmp has to be loaded first, and this must run again whenever the manufacturer
  // changes, because previsaoExit, focaRecusaCapa and CriaCapaRapida decide by which editor is
  // visible.
  const bool emData = documents::settingAt(ParEmp, 22) == QLatin1Char('1');
  DataEntregaD->setVisible(m_d.capa.previsao && emData);
  DataEntrega->setVisible(m_d.capa.previsao && !emData);
}

void DocumentoForm::CodigoFornecedorEnter() {
  // the manufacturer shown stays until another is typed and left (Esc
  // back through the field keeps it)
  m_conCliObs = 0;
}

bool DocumentoForm::CodigoFornecedorExit() {
  // While the manufacturer list is the current lookup, the field is being left to pick from it, so
  // its content is not judged yet.
  if (TipCon == tipcon::Representada) return true;
  const QString texto = CodigoFornecedor->text().trimmed();
  // Every refusal goes through here so that no name or CodRep of an earlier manufacturer survives
  // beside a rejected code. The false it returns is passed on as the exit check's answer and keeps
  // the cursor in the field.
  const auto nenhuma = [this] {
    LR->clear();
    CodRep = 0;
    return false;
  };
  if (texto.isEmpty()) return nenhuma();
  std::optional<data::Row> rep;
  try {
    rep = data::consulta::representada(dm().trans(), texto.toInt());
  } catch (const db::Error& e) {
    Mensagem(e.text());
    return nenhuma();
  }
  if (!rep) {
    Mensagem(QStringLiteral("Registro Inexiste"));
    return nenhuma();
  }
  LR->setText(rep->toText("NOME"));
  CodRep = texto.toInt();
  // The order matters: the settings are loaded for the CodRep just accepted, and mostraPrevisao
  // then reads them to choose the forecast editor.
  carregaParEmp(CodRep);
  mostraPrevisao();
  try {
    // Asked only for a new document and a manufacturer whose CONCLI is 1. The code is already
    // accepted at this point, so a failure in any of these warnings does not refuse the field.
    if (Cond == cond::Nova && rep->toInt("CONCLI") == 1 &&
        primeiroDocumento(documents::documentConnection(dm(), kind()), kind(), CodRep, CodCli))
      Mensagem(1, m_d.textos.primeiro);
    m_conCliObs = 0;
    ApresentaObservacaoCliente(CodRep);
    if (m_d.capa.garantiasAbertas && temGarantiaAberta(dm(), CodRep, CodCli)) {
      ui::Dialogs::messageBox(QStringLiteral("HÁ GARANTIA(S) PARA ESTE CLIENTE EM ABERTO!!!"));
      // The customer is read just to give the warranties window a name to show beside its filter;
      // if it is not found, the window opens with the same CodCli and the text for no filter.
      const auto cli = leCliente(dm().main(), CodCli);
      app::WindowRegistry::instance().showModal(
          m_d.janelaGarantias, {{QStringLiteral("CodRep"), CodRep},
                                {QStringLiteral("FRep"), LR->text()},
                                {QStringLiteral("CodCliFil"), CodCli},
                                {QStringLiteral("FCli"), cli ? cli->nome : QStringLiteral("SEM FILTRO")}});
    }
    // the quantity column stays in sight: an item without sizes shows its
    // quantity nowhere else
  } catch (const db::Error&) {
    // the warnings are skipped when they cannot be read
  }
  return true;
}

void DocumentoForm::CodigoVendedorEnter() {
  // The proposal stops once the user has typed here. digitado relies on textEdited, which Qt sends
  // for the user's typing and not for setText, so values put in by the window itself do not count
  // as typed.
  if (Cond == cond::Nova && !m_carregando && !digitado(CodigoVendedor)) {
    try {
      if (const auto cli = leCliente(dm().main(), CodCli))
        CodigoVendedor->setText(QString::number(vendedorPadrao(dm().main(), *cli, data::Session::current().CodUsu)));
    } catch (const db::Error&) {
    }
  }
  AvisaObservacaoCliente();
}

bool DocumentoForm::CodigoVendedorExit() {
  // An empty field becomes 0, which is accepted below as a document without a salesperson. A code
  // other than 0 must exist.
  if (CodigoVendedor->text().trimmed().isEmpty()) CodigoVendedor->setText(QStringLiteral("0"));
  try {
    // For a user who may not change the salesperson, whatever was typed is replaced by the
    // customer's. A customer with salesperson 0 has nothing to impose, so the typed code stays and
    // is checked like any other.
    if (m_naoMudaVendedor)
      if (const auto cli = leCliente(dm().main(), CodCli); cli && cli->vendedor != 0)
        CodigoVendedor->setText(QString::number(cli->vendedor));
    const int codigo = CodigoVendedor->text().trimmed().toInt();
    // Code 0 gives an optional that holds an empty name, which is different from an empty
    // optional: the first clears the label and passes, the second means the code was looked up and
    // not found, and refuses the exit.
    const auto nome = codigo != 0 ? nomeVendedor(dm().trans(), codigo) : std::optional<QString>(QString());
    LV->setText(nome.value_or(QString()));
    if (!nome) {
      Mensagem(QStringLiteral("Registro Inexiste"));
      return false;
    }
  } catch (const db::Error& e) {
    Mensagem(e.text());
    return false;
  }
  return true;
}

void DocumentoForm::ConsultaVendedor() {
  const int codigo = app::codigoEscolhido(app::abreConsulta(9, {{QStringLiteral("Ativado"), 0}}));
  CodigoVendedor->setText(QString::number(codigo));
  // The code was put in by setText, which does not mark the field as typed, so it is marked by
  // hand. Without this, the setFocus below would run CodigoVendedorEnter and a new document would
  // get the default salesperson over the one just chosen.
  m_digitados.insert(CodigoVendedor);
  if (codigo == 0) return;
  try {
    if (const auto nome = nomeVendedor(dm().trans(), codigo)) LV->setText(*nome);
    else Mensagem(QStringLiteral("Registro Inexiste"));
  } catch (const db::Error& e) {
    Mensagem(e.text());
  }
  CodigoVendedor->setFocus();
}

void DocumentoForm::DataEntregaEnter() {
  // Only with setting 19 does a new document get a forecast proposed, counted from today. It is
  // worked out again at each entry until the user types one.
  if (Cond == cond::Nova && !digitado(DataEntrega) && documents::settingAt(ParEmp, 19) == QLatin1Char('1'))
    DataEntrega->setText(core::formatDate(previsaoPadrao(QDate::currentDate())));
}

bool DocumentoForm::previsaoExit() {
  // Serves as exit check of both forecast editors. The date is checked only when its editor is the
  // visible one, so a leftover in the hidden one cannot hold the cursor; a blank date passes here
  // and is left to the checks of the save.
  if (DataEntregaD->isVisible() && !DataEntregaD->isValidOrBlank()) {
    Mensagem(QStringLiteral("Data Inválida"));
    return false;
  }
  // A quick header skips the fields already filled: the cursor goes to the first required one
  // still empty, in the order collection, payment condition, reference. If none is missing, the
  // move the user made goes on as it was.
  if (CapRap == caprap::Sim) {
    if (documents::settingAt(ParEmp, 23) == QLatin1Char('1') && !preenchido(Colecao->currentText()))
      Colecao->setFocus();
    else if (documents::settingAt(ParEmp, 3) == QLatin1Char('1') && !preenchido(CondicaoPagamento->currentText()))
      CondicaoPagamento->setFocus();
    else if (documents::settingAt(ParEmp, 20) == QLatin1Char('1') && !preenchido(Referencia->text()))
      Referencia->setFocus();
  }
  return true;
}

void DocumentoForm::ColecaoEnter() {
  TipCon = tipcon::Nenhuma;
  TelaCon->hide();
  // The text is kept aside because clear() empties it, and adding items to an empty combo box
  // selects the first of them. Put back after the reload, it survives even when the list cannot be
  // read or does not contain it.
  const QString texto = Colecao->currentText();
  Colecao->clear();
  try {
    Colecao->addItems(colecoesRepresentada(dm().trans(), CodigoFornecedor->text().toInt()));
  } catch (const db::Error&) {
  }
  Colecao->setEditText(texto);
}

void DocumentoForm::CompradorEnter() {
  // The customer's contact is a proposal for new documents. It is left out while a document is
  // being loaded, which sets the field itself, and after the user has typed a name of their own.
  if (Cond != cond::Nova || m_carregando || digitado(Comprador)) return;
  try {
    if (const auto cli = leCliente(dm().main(), CodCli)) Comprador->setText(cli->contato);
  } catch (const db::Error&) {
    Mensagem(QStringLiteral("ERRO NAO CONSIGO PEGAR O CONTATO DO CLIENTE"));
    Comprador->clear();
  }
}

void DocumentoForm::PedidoRepEnter() {
  // the manufacturer's next number is proposed again when left empty
  if (Cond == cond::Nova && !digitado(PedidoRep)) PedidoRep->clear();
}

bool DocumentoForm::PedidoRepExit() {
  if (Cond != cond::Nova) return true;
  const QString texto = PedidoRep->text().trimmed();
  if (texto.isEmpty()) {
    // setText does not mark the field as typed, so this number is a preview: capaDosCampos sends
    // an empty sequence for it, and gravaCapa later shows the one really stored.
    PedidoRep->setText(QString::number(proximaSequencia(dm().trans(), CodigoFornecedor->text().toInt())));
    return true;
  }
  try {
    // Only a number typed for a new document gets this far; one already used for this manufacturer
    // keeps the cursor in the field. If the check cannot be read, the number is let through.
    if (pedidoRepExiste(documents::documentConnection(dm(), kind()), kind(), CodigoFornecedor->text().toInt(), texto)) {
      Mensagem(QStringLiteral("Nr.Pedido da Representada ja existente"));
      return false;
    }
  } catch (const db::Error&) {
  }
  return true;
}

void DocumentoForm::CondicaoPagamentoEnter() {
  TipCon = tipcon::Nenhuma;
  TelaCon->hide();
  // Same handling as in ColecaoEnter: the typed condition is saved before the list is rebuilt and
  // put back last, so reloading never changes the document's condition.
  const QString texto = CondicaoPagamento->currentText();
  CondicaoPagamento->clear();
  try {
    CondicaoPagamento->addItems(condicoesRepresentada(dm().trans(), CodigoFornecedor->text().toInt()));
  } catch (const db::Error&) {
  }
  CondicaoPagamento->setEditText(texto);
}

void DocumentoForm::ReferenciaEnter() {
  // Besides the usual limits on proposals, nothing is proposed while the price table list is the
  // current lookup, since coming back from it would overwrite the table being chosen.
  if (TipCon == tipcon::TabelaPreco || Cond != cond::Nova || m_carregando || digitado(Referencia)) return;
  try {
    Referencia->setText(registry::catalogo::tabelaDaCondicao(
        dm().trans(), CodigoFornecedor->text().toInt(), CondicaoPagamento->currentText(),
        documents::settingAt(ParEmp, 25) == QLatin1Char('1'), Referencia->text()));
  } catch (const db::Error&) {
  }
}

// ---------------------------------------------------------------- the customer's notes

void DocumentoForm::ApresentaObservacaoCliente(int fornecedor) {
  std::optional<NotaCliente> nota;
  try {
    nota = notaCliente(dm().main(), CodCli, fornecedor);
  } catch (const db::Error&) {
  }
  if (!nota) return;
  // A note can be transferred without being shown: its text then goes straight into the remarks of
  // a new document and no panel opens. Existing documents keep the remarks they have.
  if (!nota->apresenta) {
    if (nota->transfere && Cond == cond::Nova) ObsPed->setPlainText(nota->texto);
    return;
  }
  CliObs->setPlainText(nota->texto);
  LRObs->setText(LR->text());
  ApresCliObs->setChecked(true);
  Trans->setChecked(nota->transfere);
  if (nota->transfere && Cond == cond::Nova) ObsPed->setPlainText(nota->texto);
  TelaCliObs->adjustSize();
  // The panel is a child of the window and not of the page control, so the corner of Tela1 has to
  // be translated into window coordinates. raise() then puts it above the pages it covers.
  TelaCliObs->move(Tela1->mapTo(this, QPoint(0, 0)));
  TelaCliObs->raise();
  TelaCliObs->show();
  SaiCliObs->setFocus();
}

void DocumentoForm::AvisaObservacaoCliente() {
  // The general note is shown once per visit to the manufacturer field, where the flag is reset.
  // SAIR gives the focus back to the salesperson, whose entry calls this method again; without the
  // flag the panel would reopen each time it was closed.
  if (m_conCliObs == 1) return;
  std::optional<NotaCliente> nota;
  try {
    nota = notaCliente(dm().main(), CodCli, 0);
  } catch (const db::Error&) {
  }
  if (!nota || !nota->apresenta) return;
  CliObs->setPlainText(nota->texto);
  LRObs->setText(QStringLiteral(" "));
  ApresCliObs->setChecked(true);
  Trans->setChecked(nota->transfere);
  if (nota->transfere) ObsPed->setPlainText(nota->texto);
  TelaCliObs->adjustSize();
  TelaCliObs->move(Tela1->mapTo(this, QPoint(0, Label12->height())));
  TelaCliObs->raise();
  TelaCliObs->show();
  SaiCliObs->setFocus();
  m_conCliObs = 1;
}

// ---------------------------------------------------------------- loading

bool DocumentoForm::CarregaPedido() {
  // A reference to the member, so what is read here remains available after the call. It is
  // emptied first, so a failed read leaves no header of the previous document behind.
  std::optional<CapaLida>& c = m_capaLida;
  c.reset();
  try {
    c = leCapa(documents::documentConnection(dm(), kind()), kind(), numero());
  } catch (const db::Error&) {
    Mensagem(m_d.textos.erroLeitura);
    Pedido->setFocus();
    return false;
  }
  if (!c) {
    Mensagem(m_d.textos.naoExiste);
    // Kinds without the question text go straight to the refusal. Answering yes turns the number
    // typed into a new document, yet the method still returns false, because nothing was loaded.
    if (!m_d.textos.usarNumero.isEmpty() &&
        ui::Dialogs::question(m_d.textos.usarNumero, ui::Buttons::YesNoCancel) == ui::Answer::Yes) {
      Cond = cond::Nova;
      DataPedido->setFocus();
    } else {
      Cond = cond::Recusada;
      // after the move out of the number field is over: taken back in the
      // middle of it, the next field's check would run on an empty page
      QTimer::singleShot(0, Pedido, [this] { Pedido->setFocus(); });
    }
    return false;
  }
  m_carregando = true;
  // Lowers m_carregando on every way out of the method, the early returns and exceptions included.
  // Were it left up, CodigoVendedorEnter, CompradorEnter and ReferenciaEnter would stop proposing
  // values for good.
  struct Fim {
    bool& flag;
    ~Fim() { flag = false; }
  } fim{m_carregando};
  try {
    // The customer is read before any field is touched, so that a document whose customer is
    // missing leaves the screen as it was.
    const auto cli = leCliente(dm().main(), c->cliente);
    if (!cli) {
      // the document is left with its customer (it is not moved to another),
      // and the window with the one it shows: nothing of the document is
      // taken; back in the number once the move out of it is over (taken
      // back in the middle of it, the next field's check would run)
      Mensagem(QStringLiteral("CLIENTE NÃO ENCONTRADO - Código: %1").arg(c->cliente));
      QTimer::singleShot(0, Pedido, [this] { Pedido->setFocus(); });
      return false;
    }
    // The radio group covers statuses 0 to 3; any other selects no button. Example: status 5 gives
    // index -1, and the label beside it shows the kind's text followed by 5, provided the kind has
    // such a text.
    StatusPed->setItemIndex(c->status >= 0 && c->status <= 3 ? c->status : -1);
    LStatus->setText(m_d.operacoes.rotuloConvertido + QString::number(c->status));
    LStatus->setVisible(!m_d.operacoes.rotuloConvertido.isEmpty() && c->status > 3);
    PerComRep->setText(core::formatFloat(QStringLiteral("##0.00"), c->perComRep));
    PerComVen->setText(core::formatFloat(QStringLiteral("##0.00"), c->perComVen));
    CodCli = c->cliente;
    if (cli->situacao == 1 || cli->situacao == 3) Mensagem(QStringLiteral("ESTE CLIENTE NÃO ESTÁ ATIVO!!!!"));
    Label12->setText(
        rotuloCliente(m_d.rotuloClienteLido.isEmpty() ? m_d.rotuloCliente : m_d.rotuloClienteLido, *cli));
    PedidoRep->setText(c->pedSeqRep);
    CodigoVendedor->setText(QString::number(c->vendedor));
    LV->setText(nomeVendedor(dm().trans(), c->vendedor).value_or(QString()));
    CodigoFornecedor->setText(QString::number(c->fornecedor));
    const auto rep = data::consulta::representada(dm().trans(), c->fornecedor);
    if (!rep) {
      Mensagem(QStringLiteral("Registro Inexiste"));
      CodigoFornecedor->setFocus();
      return false;
    }
    LR->setText(rep->toText("NOME"));
    CodRep = c->fornecedor;
    // Loaded before the forecast is filled in: setting 22, tested a few lines below, decides
    // whether the stored text goes to the date editor or to the text one.
    carregaParEmp(CodRep);
    mostraLayout(TipRel, rep->toInt("TIPORELATORIO"));
    CarregaAjustesRepresentada(false);
    // A document stored without a valid date shows 01/01/1900, since capaDaTela refuses to save a
    // header whose date is invalid.
    DataPedido->setDate(c->dataPedido.isValid() ? c->dataPedido : QDate(1900, 1, 1));
    mostraPrevisao();
    if (documents::settingAt(ParEmp, 22) == QLatin1Char('1')) DataEntregaD->setStoredText(c->previsao);
    else DataEntrega->setText(c->previsao);
    PrazoEntrega->setText(c->previsao);
    Colecao->setEditText(c->colecao);
    Comprador->setText(c->comprador);
    CondicaoPagamento->setEditText(c->condicao);
    CondicaoPagamentoFinal->setEditText(c->condicao);
    Referencia->setText(c->referencia);
    OrdCom->setText(c->ordCom);
    // Code and name stand or fall together: code 0, or a code with no carrier behind it, leaves
    // both the field and its label empty.
    auto transportadora = [](int codigo, QLineEdit* campo, QLabel* nome) {
      const auto n = codigo != 0 ? nomeTransportadora(dm().trans(), codigo) : std::nullopt;
      campo->setText(n ? QString::number(codigo) : QString());
      nome->setText(n.value_or(QString()));
    };
    transportadora(c->transportadora, CodTra, LTra);
    transportadora(c->redespacho, CodTraRed, LTraRed);
    Frete->setEditText(c->frete);
    ForPag->setEditText(c->formaPagamento);
    ObsPed->setPlainText(c->observacao);
    ValTotPed->setValue(c->valor);
    QtdTotPed->setValue(c->qtdTotal);
    mostraTotais(&*c);
  } catch (const db::Error&) {
    Mensagem(m_d.textos.erroLeitura);
    Pedido->setFocus();
    return false;
  }
  // Must come after all fields are filled, as it takes the values from the screen to remember them
  // next to the stored row.
  lembraCapa(&c->linha);
  return true;
}

void DocumentoForm::mostraTotais(const CapaLida* lida) {
  try {
    // Declared outside the if because c may point into it until the end of the method. A caller
    // that already has the header passes it and saves this second read.
    std::optional<CapaLida> lido;
    if (!lida) lido = leCapa(documents::documentConnection(dm(), kind()), kind(), numero());
    const CapaLida* c = lida ? lida : lido ? &*lido : nullptr;
    if (!c) return;
    LTotPed->setText(core::formatFloat(QStringLiteral("R$ ###,##0.00"), c->valor));
    LTodDes->setText(core::formatFloat(QStringLiteral("R$ ###,##0.00"), c->totDes));
    LTotPcs->setText(core::formatFloat(QStringLiteral("###,##0"), c->qtdTotal));
    // a header not calculated since its items changed holds 0: the items
    // page shows what the items saved add up to
    TotaisItens t{c->valor, c->qtdTotal};
    // Both figures must be 0 before the items are added up: a header with value 0 and quantity 12
    // is shown as it is. Items already in memory are preferred, and the database is read only
    // without them.
    if (t.valor.raw() == 0 && t.qtd.raw() == 0)
      t = m_itensDoGravado ? m_itensDoGravado->totais(m_d.preco.comImpostosPorUnidade)
                           : totaisDosItens(documents::documentConnection(dm(), kind()), kind(), numero(),
                                            m_d.preco.comImpostosPorUnidade);
    TotPedItem2->setText(core::formatFloat(QStringLiteral("###,##0.00"), t.valor));
    LMosQtd2->setText(core::formatFloat(QStringLiteral("###,##0.00"), t.qtd));
    // MostraDescontoMedio: the total discount over the typed value
    // the average is on the finalisation page: the items are read for it
    // only while that page shows, and only when there is some discount
    if (Tela1->currentIndex() != 2) return;
    // The gross value is fetched only when there is a discount to divide by it; otherwise it stays
    // 0 and the average below comes out as 0.
    const core::Money bruto = c->totDes.raw() != 0
                                  ? valorBruto(documents::documentConnection(dm(), kind()), kind(), numero())
                                  : core::Money();
    // Example: a total discount of 50 over a gross value of 1000 gives 50 / 1000 * 100 = 5, shown
    // as 5.00 %. A gross value of 0 gives 0 and avoids the division.
    const double medio = bruto.raw() != 0 ? c->totDes.toDouble() / bruto.toDouble() * 100.0 : 0.0;
    MedPon->setText(QStringLiteral("(Dsc.m.p.:") + core::formatFloat(QStringLiteral(" #0.00"), medio) +
                    QStringLiteral(" %)"));
  } catch (const db::Error&) {
  }
}

void DocumentoForm::LimpaCamposPedido() {
  // The number field is not in this list, so clearing the page keeps the number typed;
  // CriaCapaRapida clears it by itself.
  for (QLineEdit* e : {PerComRep, PerComVen, CodigoFornecedor, PedidoRep, CodigoVendedor, DataEntrega, Comprador,
                       OrdCom, Referencia, CodTra, CodTraRed, PrazoEntrega})
    e->clear();
  ValTotPed->clear();
  DataPedido->setStoredText(QString());
  DataEntregaD->setStoredText(QString());
  for (QComboBox* c : {Colecao, CondicaoPagamento, Frete, ForPag}) c->setEditText(QString());
  for (QLabel* l : {LR, LV, LTra, LTraRed, UltPedN[0], UltPedN[1], UltPedN[2], UltPedN[3]}) l->clear();
  for (QLabel* l : {LTotPed, LTodDes, LTotPcs}) l->setText(QStringLiteral("000.000,00"));
  // A QPlainTextEdit reports changes made from code just as it does typing, so the flag marks this
  // one as the window's own. It is put up in the same way around the remarks in gravaCapa.
  m_carregando = true;
  ObsPed->clear();
  m_carregando = false;
  DBGridItem->clearRows();
  if (AplDes == apldes::Datado) Desconto->clear();
  // The values remembered belong to the document just cleared; kept, they would be the base of
  // comparison for saving a different one.
  m_capaComoLida = {};
}

// ---------------------------------------------------------------- saving

std::optional<Capa> DocumentoForm::capaDaTela() {
  if (!DataPedido->date().isValid()) {
    Mensagem(QStringLiteral("Data Inválida"));
    DataPedido->setFocus();
    return std::nullopt;
  }
  // Both amounts are normalised before they are read, since a save button can take the click while
  // the text of an amount is still as typed.
  ValTotPed->normalise();
  QtdTotPed->normalise();
  return capaDosCampos();
}

Capa DocumentoForm::capaDosCampos() {
  // Collects without checking or complaining, because lembraCapa uses it as well, right after a
  // load or a save. Checks and messages belong to capaDaTela and validaCapa.
  Capa c;
  c.pedido = numero();
  c.cliente = CodCli;
  c.dataPedido = DataPedido->date();
  c.fornecedor = CodigoFornecedor->text();
  c.vendedor = CodigoVendedor->text();
  c.previsao = DataEntrega->text();
  c.previsaoData = DataEntregaD->storedText();
  c.colecao = Colecao->currentText();
  c.comprador = Comprador->text();
  c.ordCom = OrdCom->text();
  // a new document's sequence as proposed is taken afresh at the save (a
  // colleague may have taken the one shown); one typed is kept
  c.pedidoRep = Cond == cond::Nova && !digitado(PedidoRep) ? QString() : PedidoRep->text();
  c.condicao = CondicaoPagamento->currentText();
  c.referencia = Referencia->text();
  c.valorTotal = ValTotPed->value();
  c.qtdTotal = QtdTotPed->value();
  // With no button selected the index is -1 and becomes 0. lembraCapa goes through this same line,
  // so a document with status 5 yields 0 both when remembered and when saved, and the two sides
  // compare as equal.
  c.status = qMax(0, StatusPed->itemIndex());
  c.observacao = ObsPed->toPlainText();
  return c;
}

void DocumentoForm::lembraCapa(const data::Row* linha) {
  // Emptied first, so that if the header cannot be read back no older values are mistaken for
  // those of this document.
  m_capaComoLida = {};
  std::optional<CapaLida> lida;
  if (!linha) {
    try {
      lida = leCapa(documents::documentConnection(dm(), kind()), kind(), numero());
    } catch (const db::Error&) {
      return;  // the next save writes what differs from what is stored
    }
    if (!lida) return;
    // Points into lida, which is declared at the top of the method so that the row is still alive
    // when it is copied below.
    linha = &lida->linha;
  }
  const bool emData = m_d.capa.previsao && documents::settingAt(ParEmp, 22) == QLatin1Char('1');
  // Pairs the stored row with the values the screen makes of it before the user touches anything.
  // The next save can then tell a field the user changed from one that merely reads differently on
  // screen, such as a missing date shown as 01/01/1900.
  m_capaComoLida = {*linha, valoresCapa(m_d, capaDosCampos(), emData)};
}

void DocumentoForm::focaRecusaCapa(CampoCapa campo) {
  switch (campo) {
    // The cursor goes to whichever forecast editor is on screen; focusing the hidden one would
    // have no visible effect.
    case CampoCapa::Previsao: (DataEntrega->isVisible() ? static_cast<QWidget*>(DataEntrega) : DataEntregaD)->setFocus(); break;
    case CampoCapa::Colecao: Colecao->setFocus(); break;
    case CampoCapa::Referencia: Referencia->setFocus(); break;
    case CampoCapa::Fornecedor: CodigoFornecedor->setFocus(); break;
    case CampoCapa::Vendedor: CodigoVendedor->setFocus(); break;
  }
}

bool DocumentoForm::gravaCapa(bool paraItens) {
  if (numero() == 0) {
    Pedido->setFocus();
    return false;
  }
  // a user who may not change the salesperson gets the customer's
  if (m_naoMudaVendedor)
    if (const auto cli = leCliente(dm().main(), CodCli); cli && cli->vendedor != 0)
      CodigoVendedor->setText(QString::number(cli->vendedor));
  if (paraItens) SenCapa = 1;
  const auto capa = capaDaTela();
  if (!capa) return false;
  // The requirements depend on the button pressed, so the same header may be refused by "GRAVA"
  // and accepted by "GRAVA >> ITENS". Nothing has been written yet when a refusal returns, and the
  // cursor is left in the field it concerns.
  if (const auto recusa = validaCapa(exigenciasDaCapa(ParEmp, m_d.capa, paraItens), *capa)) {
    Mensagem(1, recusa->mensagem);
    focaRecusaCapa(recusa->campo);
    return false;
  }
  const bool emData = m_d.capa.previsao && documents::settingAt(ParEmp, 22) == QLatin1Char('1');
  try {
    if (const auto rep = data::consulta::representada(dm().trans(), capa->fornecedor.toInt()))
      mostraLayout(TipRel, rep->toInt("TIPORELATORIO"));
    // a quick header reserves the number of a new document and leaves it
    // to the number field's exit to take it for new: saved without the
    // cursor passing there (its button clicked from another field, a
    // lookup in between), it is the new document all the same
    if (Cond == cond::Recusada && m_reserva && m_reserva->pending() && m_reserva->number() == numero())
      Cond = cond::Nova;
    // Cond alone decides between changing and inserting: anything other than a new document is an
    // update, compared against what lembraCapa remembered. All three outcomes return, so the
    // insert below is reached by new documents only.
    if (Cond != cond::Nova) {
      switch (atualizaCapa(dm(), m_d, *capa, emData, &m_capaComoLida)) {
        case data::SaveOutcome::Saved:
          // the final page's copies of the header's fields show what is stored
          PrazoEntrega->setText(emData ? DataEntregaD->storedText() : DataEntrega->text());
          CondicaoPagamentoFinal->setEditText(CondicaoPagamento->currentText());
          lembraCapa();
          return true;
        case data::SaveOutcome::ChangedMeanwhile:
          // nothing stored: the header as the other workstation left it is
          // on screen while the message says so
          Tela1->setCurrentIndex(0);
          // The reload replaces what the user had typed with the stored header. The false that
          // follows stops GraCapItemClick from moving on to the items on a save that did not
          // happen.
          if (!CarregaPedido()) return false;
          DataPedido->setFocus();
          Mensagem(QStringLiteral("OUTRO USUÁRIO ALTEROU A CAPA %1 - ELA FOI RECARREGADA")
                       .arg(documents::comDe(kind()).toUpper()));
          return false;
        case data::SaveOutcome::Gone:
          Mensagem(QStringLiteral("%1 %2 não existe mais (foi %3 em outra estação): a capa não foi gravada")
                       .arg(documents::comArtigoNoInicio(kind()))
                       .arg(numero())
                       .arg(documents::concorda(kind(), QStringLiteral("excluído"))));
          return false;
      }
    }
    const CapaInserida nova = insereCapa(dm(), m_d, *capa, Par, emData, paraItens);
    // stored: whatever the user does next, a save of it changes it (it
    // was taken for new until the number field was left, and a second
    // GRAVA inserted it again, refused as another document's number)
    Cond = cond::CapaGravada;
    // The sequence shown until now may have been just a preview; from here on the field holds the
    // one stored with the document.
    PedidoRep->setText(QString::number(nova.pedSeqRep));
    m_carregando = true;
    ObsPed->setPlainText(nova.observacao);
    m_carregando = false;
    CondicaoPagamentoFinal->setEditText(CondicaoPagamento->currentText());
    // The reservation is closed only if the document was inserted under the reserved number. If
    // the user typed another one, the reserved number was not used and must not be marked as
    // saved.
    if (m_reserva && m_reserva->pending() && m_reserva->number() == capa->pedido) {
      m_reserva->saved();
      m_reserva->release();
    }
    // When going on to the items, the final page gets the forecast and the carrier the insert
    // settled on; carrier 0 leaves its field empty.
    if (paraItens) {
      PrazoEntrega->setText(emData ? DataEntregaD->storedText() : DataEntrega->text());
      CodTra->setText(nova.transportadora != 0 ? QString::number(nova.transportadora) : QString());
      LTra->setText(nomeTransportadora(dm().trans(), nova.transportadora).value_or(QString()));
    }
    // Last step of the insert, after sequence and remarks have been set to what was stored, so the
    // remembered values match the new row.
    lembraCapa();
  } catch (const ValorDosItens& e) {
    // the refused figure does not stay on the screen as if it held
    ValTotPed->setValue(e.calculado);
    Mensagem(e.text());
    return false;
  } catch (const documents::Error& e) {
    Mensagem(e.text());
    return false;
  } catch (const db::Error& e) {
    Mensagem(e.text());
    return false;
  }
  return true;
}

void DocumentoForm::GraCapClick() {
  if (!gravaCapa(false)) return;
  // after a save the number's next exit reads the document as stored
  m_naTela = 0;
  Pedido->setFocus();
}

void DocumentoForm::GraCapItemClick() {
  // Taken before the save, because gravaCapa changes Cond to CapaGravada on a successful insert
  // and the difference would be lost.
  const bool nova = Cond == cond::Nova;
  if (!gravaCapa(true)) return;
  // Example: a new document with 1500,00 typed as its value ends here and returns to the number
  // field, while one with 0 goes on to the items page. An existing document goes to the items
  // whatever its value.
  if (nova && ValTotPed->value().raw() != 0) {
    // a header-only document: its value is the one typed
    SitPed = sitped::EmDia;
    m_naTela = 0;
    Pedido->setFocus();
    return;
  }
  Cond = cond::CapaGravada;
  SenCapa = 1;
  VaiParaItens();
}

// ---------------------------------------------------------------- the quick header

void DocumentoForm::CriaCapaRapida() {
  // Items changed and not yet calculated would be lost from view by starting another document, so
  // the quick header is refused until they are dealt with.
  if (SitPed == sitped::Alterado) {
    Mensagem(m_d.textos.naoCalculado);
    return;
  }
  novoDocumento();
  Pedido->clear();
  int rep = 0;
  try {
    const auto firma = data::consulta::firma(dm().trans(), data::Session::current().CodUS);
    // A firm whose TIPO is not 0 works with manufacturer 1 and skips the lookup. If the firm
    // cannot be read, the user is asked to choose.
    if (firma && firma->toInt("TIPO") != 0) rep = 1;
  } catch (const db::Error&) {
  }
  if (rep == 0) rep = app::codigoEscolhido(app::abreConsulta(23));
  CodigoFornecedor->setText(QString::number(rep));
  if (rep == 0) {
    CodigoFornecedor->setFocus();
    return;
  }
  std::optional<data::Row> representada;
  std::optional<ClienteDoc> cliente;
  // Both records are read before the page is filled, so that a missing manufacturer or customer
  // stops here with no number reserved.
  try {
    representada = data::consulta::representada(dm().trans(), rep);
    cliente = leCliente(dm().main(), CodCli);
  } catch (const db::Error& e) {
    Mensagem(e.text());
    return;
  }
  if (!representada) {
    Mensagem(QStringLiteral("Registro Inexiste"));
    CodigoFornecedor->setFocus();
    return;
  }
  if (!cliente) {
    Mensagem(QStringLiteral("CLIENTE NÃO ENCONTRADO - Código: %1").arg(CodCli));
    return;
  }
  LR->setText(representada->toText("NOME"));
  CodRep = rep;
  carregaParEmp(rep);
  // Turns on the jumps in previsaoExit and in the collection's exit check, which lead the user
  // through the required fields this method leaves empty.
  CapRap = caprap::Sim;
  PedidoRep->setText(QString::number(proximaSequencia(dm().trans(), rep)));
  DataPedido->setDate(QDate::currentDate());
  ValTotPed->setValue(core::Money());
  CodigoVendedor->setText(QString::number(cliente->vendedor));
  LV->setText(cliente->vendedor != 0 ? nomeVendedor(dm().trans(), cliente->vendedor).value_or(QString()) : QString());
  // A salesperson code without a name behind it is replaced by 0, which CodigoVendedorExit
  // accepts; the unknown code would trap the cursor in that field.
  if (LV->text().isEmpty()) CodigoVendedor->setText(QStringLiteral("0"));
  mostraPrevisao();
  // The date editor gets today plus 30 days. The text editor gets the calculated forecast with
  // setting 19, otherwise a single dot.
  if (DataEntregaD->isVisible()) DataEntregaD->setDate(QDate::currentDate().addDays(30));
  else DataEntrega->setText(documents::settingAt(ParEmp, 19) == QLatin1Char('1')
                                ? core::formatDate(previsaoPadrao(QDate::currentDate()))
                                : QStringLiteral("."));
  Colecao->setEditText(QString());
  Comprador->setText(cliente->contato.isEmpty() ? QStringLiteral(".") : cliente->contato);
  OrdCom->setText(QStringLiteral("."));
  CondicaoPagamento->setEditText(QStringLiteral("."));
  Referencia->clear();
  try {
    // The reservation object is created on first use and kept by the window, so later quick
    // headers reserve through the same one. The number is reserved after all the lookups, when
    // little is left that could abandon it.
    if (!m_reserva) m_reserva = std::make_unique<documents::NumberReservation>(dm(), kind());
    Pedido->setText(QString::number(m_reserva->reserve()));
    m_naTela = numero();
  } catch (const documents::Error& e) {
    Mensagem(e.text());
    return;
  }
  // Set before the focus starts to move: the entry actions propose values only for Nova, so with
  // this state they do not replace what was just filled in. gravaCapa turns it into Nova when it
  // finds the reservation still pending.
  Cond = cond::Recusada;
  SenCapa = 0;
  GraCapItem->setFocus();
  if (representada->toInt("CONCLI") == 1 &&
      primeiroDocumento(documents::documentConnection(dm(), kind()), kind(), rep, CodCli))
    Mensagem(1, m_d.textos.primeiro);
  // The first call asks for the note not tied to a manufacturer, the second for this
  // manufacturer's. Both use the same panel, so when both are to be shown the second one is what
  // stays on screen.
  ApresentaObservacaoCliente(0);
  ApresentaObservacaoCliente(rep);
  // The last setFocus wins, so this is a fallback for the tests below. Example: with settings 4
  // and 23 both on and no collection filled in, the cursor goes to the forecast and then ends in
  // the collection.
  if (documents::settingAt(ParEmp, 4) == QLatin1Char('1'))
    (DataEntregaD->isVisible() ? static_cast<QWidget*>(DataEntregaD) : DataEntrega)->setFocus();
  if (documents::settingAt(ParEmp, 23) == QLatin1Char('1') && !preenchido(Colecao->currentText()))
    Colecao->setFocus();
  else if ((documents::settingAt(ParEmp, 3) == QLatin1Char('1') || documents::settingAt(ParEmp, 20) == QLatin1Char('1')) &&
           !preenchido(CondicaoPagamento->currentText()))
    CondicaoPagamento->setFocus();
  else if (documents::settingAt(ParEmp, 20) == QLatin1Char('1') && !preenchido(Referencia->text()))
    (documents::settingAt(ParEmp, 25) == QLatin1Char('1') ? static_cast<QWidget*>(Referencia) : CondicaoPagamento)
        ->setFocus();
}

}  // namespace docwindow
