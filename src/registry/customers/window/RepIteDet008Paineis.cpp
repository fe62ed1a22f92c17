// The customer registry's overlay panels: notes per manufacturer, the
// customer's titles, and the customer's segments.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/CodeField.h"
#include "app/FormBuilder.h"
#include "app/LookupForm.h"
#include "app/Registros.h"
#include "app/WindowRegistry.h"
#include "platform/core/Text.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Make.h"
#include "platform/ui/RadioGroup.h"
#include "platform/ui/Widgets.h"
#include "registry/customers/Cliente.h"
#include "registry/customers/Gravacao.h"
#include "registry/customers/segments/Segmentos.h"
#include "registry/customers/window/RepIteDet008.h"
#include "registry/customers/window/RepIteDet008Montagem.h"

using namespace registry::cliente::janela;

namespace {

// The notes panel and the titles panel both build their manufacturer field from this
// configuration, so a change of lookup, table or name column here reaches both. Only the text for
// an unknown code is left to the caller.
app::CodeField::Config representada(const QString& naoAchou) {
  app::CodeField::Config s;
  s.lookup = 23;
  s.table = QStringLiteral("REPRES");
  s.name = QStringLiteral("NOME");
  s.notFound = naoAchou;
  return s;
}

// The customer's texts for a heading, as shown ("" for none); all empty
// for a missing customer.
struct Cabecalho {
  QString nome, cgc, cidade, uf;
};
// A db::Error is swallowed on purpose: the heading is decoration, and the panel still opens with
// whatever fields were read before the failure, the rest being empty.
Cabecalho cabecalho(int codigo) {
  Cabecalho c;
  try {
    if (const auto row = registry::cliente::le(principal(), codigo)) {
      c.nome = core::fromStored(row->toText("NOME"));
      c.cgc = core::fromStored(row->toText("CGC"));
      c.cidade = core::fromStored(row->toText("CIDADE"));
      c.uf = core::fromStored(row->toText("UF"));
    }
  } catch (const db::Error&) {
  }
  return c;
}

}  // namespace

// ---------------------------------------------------------------- notes

void TRepForDet008::montaObservacoes(QGridLayout* area) {
  // The panel takes cell 0,0 of the grid it is given, as the titles and segments panels do, and
  // starts hidden until mostra() brings it up.
  TelaCliObs = new ui::Panel(body(), QStringLiteral("TelaCliObs"));
  area->addWidget(TelaCliObs, 0, 0);
  app::FormBuilder b(this, TelaCliObs, 1);
  Label11 = b.note("Label11", QStringLiteral("OBSERVAÇÃO REFERENTE AO CLIENTE"));
  // The button's name given here is the key for the findChild call below. If the two texts differ,
  // SpeedButton35 becomes null.
  CampoRep = b.code("Rep", QStringLiteral("Codigo da representada"), representada(QStringLiteral("Registro Inexiste")),
                    "SpeedButton35", "Label47");
  Rep = CampoRep->edit();
  Label47 = CampoRep->nameLabel();
  SpeedButton35 = TelaCliObs->findChild<QToolButton*>(QStringLiteral("SpeedButton35"));
  CliObs = b.memo("CliObs", QString(), 12);
  Trans = b.check("Trans", QStringLiteral("Deseja que esta observação seja transferida para a observação do pedido"));
  Apresenta =
      b.check("Apresenta", QStringLiteral("Apresenta esta observação toda vez que se faz um pedido para este cliente"));
  QHBoxLayout* botoes = b.buttonRow();
  Button1 = b.button(botoes, "Button1", QStringLiteral("Grava"));
  DelCliObs = b.toolButton(botoes, "DelCliObs", QStringLiteral("Deletar"));
  CanCliObs = b.toolButton(botoes, "CanCliObs", QStringLiteral("Sair"));
  b.finish();
  TelaCliObs->hide();

  // a chosen or typed manufacturer shows its note
  connect(CampoRep, &app::CodeField::chosen, this, [this] {
    // CodRep has to be set before the read, because LeObservacao takes its key from CodCli and
    // CodRep and not from the field.
    CodRep = CampoRep->code();
    LeObservacao();
  });
  // A code that fails the check leaves CodRep and the note on screen untouched. A good one rereads
  // the note, so the memo follows the code in the field.
  setExitCheck(Rep, [this] {
    if (!CampoRep->check()) return false;
    CodRep = CampoRep->code();
    LeObservacao();
    return true;
  });
  connect(Button1, &QPushButton::clicked, this, &TRepForDet008::Button1Click);
  connect(DelCliObs, &QToolButton::clicked, this, &TRepForDet008::DelCliObsClick);
  connect(CanCliObs, &QToolButton::clicked, this, &TRepForDet008::CanCliObsClick);
}

// Opens the notes panel, starting from the general note (code 0). The CodCli stored here remains
// the key for reading, storing and deleting while the panel is in use, and with no customer on
// screen the method stops before anything is shown.
void TRepForDet008::TelCliObsClick() {
  Label47->clear();
  CodCli = clienteMostrado();
  if (CodCli == 0) {
    Mensagem(kSemCliente);
    return;
  }
  // Field and CodRep go back to 0 together. If manufacturer 12 were left in CodRep from an earlier
  // visit, the panel would show 0 in the field beside the note for 12.
  Rep->setText(QStringLiteral("0"));
  CodRep = 0;
  LeObservacao();
  const Cabecalho c = cabecalho(CodCli);
  Label11->setText(QStringLiteral("OBSERVAÇÃO - ") + c.nome + QStringLiteral(" / ") + c.cgc + QStringLiteral(" / ") +
                   c.cidade + QStringLiteral(" - ") + c.uf);
  mostra(TelaCliObs);
  CliObs->setFocus(Qt::OtherFocusReason);
}

// Besides filling the panel, this records what a later save is compared with: m_notaDe is the
// manufacturer whose note was read, and m_notaLida is the note as found. The panel is blanked
// first, so a missing note or a failed read shows empty fields.
void TRepForDet008::LeObservacao() {
  CliObs->clear();
  Apresenta->setChecked(false);
  Trans->setChecked(false);
  // -1 stands for "no note read" and stays in place if the read below throws.
  m_notaDe = -1;
  m_notaLida.reset();
  try {
    const auto o = registry::cliente::leObservacao(principal(), CodCli, CodRep);
    // Set only once the read has returned. A missing note still counts as read: m_notaDe then
    // names the manufacturer while m_notaLida is empty.
    m_notaDe = CodRep;
    m_notaLida = o;
    if (!o) return;
    CliObs->setPlainText(o->texto);
    Apresenta->setChecked(o->apresenta);
    Trans->setChecked(o->transfere);
  } catch (const db::Error&) {
    // an unreadable note leaves the panel as it is
  }
}

// Stores the note under the manufacturer in the field, by one of two ways depending on whether the
// note for that manufacturer was the last one read. CodCli is 0 when no customer was taken, and
// then nothing happens.
void TRepForDet008::Button1Click() {
  if (CodCli == 0) return;
  // the note goes under a manufacturer that exists (or 0, the general note)
  if (!CampoRep->check()) {
    foca(Rep);
    return;
  }
  CodRep = CampoRep->code();
  bool alterado = false;
  const registry::cliente::Observacao nota{CliObs->toPlainText(), Apresenta->isChecked(), Trans->isChecked()};
  try {
    // With the note for 0 read and 12 now in the field, there is no earlier state of note 12 to
    // compare with, so it is stored directly. When both are 12, m_notaLida goes along, and a
    // result other than Saved is treated as a change made by another workstation.
    if (m_notaDe != CodRep) {
      alterado = registry::cliente::gravaObservacao(principal(), CodCli, CodRep, nota);
    } else if (data::consulta::gravaObservacaoCliente(principal(), CodCli, CodRep, nota, m_notaLida, &alterado) !=
               data::SaveOutcome::Saved) {
      // nothing stored: the note as the other workstation left it is shown
      LeObservacao();
      CliObs->setFocus(Qt::OtherFocusReason);
      Mensagem(app::registros::alteradoPorOutro());
      return;
    }
    // The stored note becomes the new basis for comparison. Without this a second press of the
    // button would be compared with the note as it was before the first, and would look like
    // somebody else's change.
    m_notaDe = CodRep;
    m_notaLida = registry::cliente::leObservacao(principal(), CodCli, CodRep);
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
    return;
  }
  // The flag comes from whichever save ran: true reports a changed note, false a new one.
  Mensagem(alterado ? QStringLiteral("Registro ALTERADO") : QStringLiteral("Registro Incluido"));
  Rep->setFocus(Qt::OtherFocusReason);
}

void TRepForDet008::DelCliObsClick() {
  if (ui::Dialogs::question(QStringLiteral("Elimina Registro?"), ui::Buttons::YesNoCancel) != ui::Answer::Yes) {
    CliObs->clear();
    Rep->setFocus(Qt::OtherFocusReason);
    return;
  }
  bool ok = false;
  // The number is taken straight from the text, without CampoRep->check(), so a note can be
  // deleted even if its manufacturer is not in the table. Empty or non-numeric text fails the
  // conversion and is refused, while 0 addresses the general note.
  const int rep = Rep->text().trimmed().toInt(&ok);
  if (!ok) {
    Mensagem(QStringLiteral("COLOQUE UM CÓDIGO VÁLIDO PARA A REPRESENTADA OU ZERO"));
    Rep->setFocus(Qt::OtherFocusReason);
    return;
  }
  CodRep = rep;
  try {
    registry::cliente::eliminaObservacao(principal(), CodCli, CodRep);
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
    return;
  }
  Mensagem(QStringLiteral("Registro Excluído"));
  CliObs->clear();
  Rep->setFocus(Qt::OtherFocusReason);
}

void TRepForDet008::CanCliObsClick() { VoltaPrincipal(); }

// ---------------------------------------------------------------- titles

void TRepForDet008::montaTitulos(QGridLayout* area) {
  TelaDebCli = new ui::Panel(body(), QStringLiteral("TelaDebCli"));
  area->addWidget(TelaDebCli, 0, 0);
  app::FormBuilder b(this, TelaDebCli, 2);
  Label39 = b.note("Label39", QString());
  Label41 = b.note("Label41", QStringLiteral("VENDEDOR"));
  CampoRepDebCli = b.code("RepDebCli", QStringLiteral("Codigo da representada"),
                          representada(QStringLiteral("Registro Inexiste")), "SpeedButton31", "LRDebCli");
  RepDebCli = CampoRepDebCli->edit();
  LRDebCli = CampoRepDebCli->nameLabel();
  SpeedButton31 = TelaDebCli->findChild<QToolButton*>(QStringLiteral("SpeedButton31"));
  TipoDebCli = b.radio("TipoDebCli", QStringLiteral("Tipo de consulta débito do cliente"),
                       {QStringLiteral("Todos"), QStringLiteral("Os quitados"), QStringLiteral("Os abertos")});
  // The clicked handler is connected further down, so choosing the default here cannot start a
  // listing while the panel is being built.
  TipoDebCli->setItemIndex(0);
  QVector<ui::QueryModel::Column> cols = {
      {QStringLiteral("TITULO"), QStringLiteral("TITULO"), 110},
      {QStringLiteral("NRPEDIDO"), QStringLiteral("NrPed."), 80},
      {QStringLiteral("DATAVENCIMENTO"), QStringLiteral("Dt.Vct."), 90},
      {QStringLiteral("DATAPAGAMENTO"), QStringLiteral("Dt.Pgto."), 90},
      {QStringLiteral("NRDIASATRASO"), QStringLiteral("Nr.Atraso"), 70},
      {QStringLiteral("VALOR"), QStringLiteral("VALOR"), 100, Qt::AlignRight | Qt::AlignVCenter},
      {QStringLiteral("NF"), QStringLiteral("NF"), 90},
      {QStringLiteral("DOCUMENTO"), QStringLiteral("DOCUMENTO"), 110},
      {QStringLiteral("SITUACAO"), QStringLiteral("1=quitado"), 70, Qt::AlignCenter},
      {QStringLiteral("REPRESENTADA"), QStringLiteral("Cod.Rep"), 70, Qt::AlignCenter},
  };
  // Index 5 is the VALOR column, counted from 0. A column inserted before it would move the format
  // to the wrong one, and the format has to be set before the grid is built from cols.
  cols[5].format = QStringLiteral("##,###,##0.00");
  DBGridDebCli = ui::dataGrid(nullptr, "DBGridDebCli", cols);
  b.wide(DBGridDebCli);
  QHBoxLayout* botoes = b.buttonRow();
  CicloPed = b.toolButton(botoes, "CicloPed", QStringLiteral("Ciclo Pedido"));
  SpeedButton32 = b.toolButton(botoes, "SpeedButton32", QStringLiteral("SAIR"));
  b.finish();
  TelaDebCli->hide();

  // a new type lists again, for all manufacturers, from the manufacturer field
  connect(TipoDebCli, &ui::RadioGroup::clicked, this, [this] {
    // Qt sends no focus event to a widget that already has the focus, so in that case the listing
    // is started by a direct call.
    if (RepDebCli->hasFocus()) RepDebCliEnter();
    else RepDebCli->setFocus(Qt::OtherFocusReason);
  });
  connect(CicloPed, &QToolButton::clicked, this, &TRepForDet008::CicloPedClick);
  connect(SpeedButton32, &QToolButton::clicked, this, &TRepForDet008::SpeedButton32Click);
}

// Prepares the headings and shows the titles panel. It does not query the titles itself but ends
// by putting the focus on RepDebCli, where a listing begins.
void TRepForDet008::SpeedButton33Click() {
  CodCli = clienteMostrado();
  if (CodCli == 0) {
    Mensagem(kSemCliente);
    return;
  }
  Label41->clear();
  // The label was cleared just before, so a customer with salesman code 0, or a code without a
  // name, does not keep the salesman of the previous customer.
  if (CampoVen->code() != 0)
    if (const auto nome = app::registros::nome(QStringLiteral("VENDEDOR"), QStringLiteral("CODIGO"),
                                               QStringLiteral("NOME"), CampoVen->code()))
      Label41->setText(QStringLiteral("Vendedor: ") + *nome);
  const Cabecalho c = cabecalho(CodCli);
  Label39->setText(QStringLiteral("DEBITO DO CLIENTE - ") + c.nome + QStringLiteral(" / ") + c.cgc);
  mostra(TelaDebCli);
  RepDebCli->setFocus(Qt::OtherFocusReason);
}

void TRepForDet008::MontaTitulos(int codRep) {
  // Both values are copied into locals because the lambda would otherwise capture this and read
  // the members when it runs. The query thus keeps the customer and the type (0 all, 1 settled, 2
  // open) of the moment of the call.
  const int codCli = CodCli;
  const int tipo = TipoDebCli->itemIndex();
  abreGrade(DBGridDebCli, [=] { return registry::cliente::titulos(transferencia(), codCli, codRep, tipo); });
}

// Entering the field lists the titles of all manufacturers, code 0. Resetting CicloOk makes
// CicloPedClick ask for a title until the flag is set again.
void TRepForDet008::RepDebCliEnter() {
  CicloOk = 0;
  LRDebCli->clear();
  CodCli = clienteMostrado();
  MontaTitulos(0);
}

// Empty text is turned into 0 before the check. Code 0 starts no query, since RepDebCliEnter has
// already listed everything; a code such as 12 lists again for that manufacturer alone.
bool TRepForDet008::RepDebCliExit() {
  CodCli = clienteMostrado();
  if (RepDebCli->text().trimmed().isEmpty()) RepDebCli->setText(QStringLiteral("0"));
  if (!CampoRepDebCli->check()) return false;
  if (CampoRepDebCli->code() != 0) MontaTitulos(CampoRepDebCli->code());
  return true;
}

void TRepForDet008::CicloPedClick() {
  // Both conditions are needed: the grid may have a current row while CicloOk is still 0 from
  // entering the manufacturer field.
  if (CicloOk == 0 || !DBGridDebCli->hasCurrent()) {
    Mensagem(QStringLiteral("DEVE SELECIONAR O TITULO"));
    RepDebCli->setFocus(Qt::OtherFocusReason);
    return;
  }
  if (clienteMostrado() == 0) {
    Mensagem(kSemCliente);
    return;
  }
  const int pedido = DBGridDebCli->currentValue(QStringLiteral("NRPEDIDO")).toInt();
  app::WindowRegistry::instance().showModal(83, {{QStringLiteral("Pedido"), pedido}});
}

void TRepForDet008::SpeedButton32Click() { VoltaPrincipal(); }

// ---------------------------------------------------------------- segments

void TRepForDet008::montaSegmentos(QGridLayout* area) {
  TelaSegmento = new ui::Panel(body(), QStringLiteral("TelaSegmento"));
  area->addWidget(TelaSegmento, 0, 0);
  auto* l = new QGridLayout(TelaSegmento);
  // The grids show only DESCRICAO, but the buttons also read CODIGO from the rows of DBGrid1 and
  // CODSEG from those of DBGrid2. The queries behind them must go on supplying these columns.
  DBGrid1 = ui::dataGrid(TelaSegmento, "DBGrid1", {{QStringLiteral("DESCRICAO"), QStringLiteral("DESCRICAO"), 300}});
  DBGrid2 = ui::dataGrid(TelaSegmento, "DBGrid2", {{QStringLiteral("DESCRICAO"), QStringLiteral("DESCRICAO"), 300}});
  SpeedButton21 = ui::toolButton(TelaSegmento, "SpeedButton21", QStringLiteral("ASSOCIA"));
  SpeedButton20 = ui::toolButton(TelaSegmento, "SpeedButton20", QStringLiteral("DESFAZ ASSOCIAÇÃO"));
  SpeedButton30 = ui::toolButton(TelaSegmento, "SpeedButton30", QStringLiteral("CADASTRA SEGMENTOS"));
  SpeedButton22 = ui::toolButton(TelaSegmento, "SpeedButton22", QStringLiteral("SAIR"));
  l->addWidget(ui::label(TelaSegmento, nullptr, QStringLiteral("Segmentos")), 0, 0);
  l->addWidget(ui::label(TelaSegmento, nullptr, QStringLiteral("Associado(s) ao cliente")), 0, 1);
  l->addWidget(DBGrid1, 1, 0);
  l->addWidget(DBGrid2, 1, 1);
  l->addWidget(SpeedButton21, 2, 0);
  l->addWidget(SpeedButton20, 2, 1);
  l->addWidget(SpeedButton30, 3, 0);
  l->addWidget(SpeedButton22, 3, 1);
  TelaSegmento->hide();
  connect(SpeedButton21, &QToolButton::clicked, this, &TRepForDet008::SpeedButton21Click);
  connect(SpeedButton20, &QToolButton::clicked, this, &TRepForDet008::SpeedButton20Click);
  connect(SpeedButton30, &QToolButton::clicked, this,
          [] { app::WindowRegistry::instance().showModal(75); });
  connect(SpeedButton22, &QToolButton::clicked, this, &TRepForDet008::SpeedButton22Click);
}

// The list of all segments does not depend on the customer. SegmentoClick refreshes only DBGrid2,
// so this has to be called separately to fill DBGrid1.
void TRepForDet008::CarregaSegmentos() {
  abreGrade(DBGrid1, [] { return registry::segmentos::todos(transferencia()); });
}

void TRepForDet008::mostraSegmentosDoCliente(int codigo) {
  abreGrade(DBGrid2, [codigo] { return registry::segmentos::doCliente(transferencia(), codigo); });
}

void TRepForDet008::SegmentoClick() {
  if (clienteMostrado() == 0) {
    Mensagem(kSemCliente);
    return;
  }
  mostraSegmentosDoCliente(Cod);
  mostra(TelaSegmento);
  DBGrid1->setFocus();
}

// Links the current segment to the customer and moves on, so that repeated presses walk down the
// list. A segment already linked only brings a message; the refresh and the move still follow.
void TRepForDet008::SpeedButton21Click() {
  const int codigo = clienteMostrado();
  if (codigo == 0 || !DBGrid1->hasCurrent()) return;
  const int linha = DBGrid1->currentRow();
  try {
    if (!registry::segmentos::associa(transferencia(), codigo, DBGrid1->currentValue(QStringLiteral("CODIGO")).toInt(),
                                      DBGrid1->currentValue(QStringLiteral("DESCRICAO")).toString())) {
      Mensagem(QStringLiteral("JÁ LANÇADO !!"));
      DBGrid1->setFocus();
    }
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
    // Leaving here keeps the current row, so the same segment can be tried again.
    return;
  }
  mostraSegmentosDoCliente(codigo);
  DBGrid2->last();
  // on to the next segment, from the last back to the first
  DBGrid1->setCurrentRow(linha + 1 < DBGrid1->rows()->rowCount() ? linha + 1 : 0);
}

void TRepForDet008::SpeedButton20Click() {
  const int codigo = clienteMostrado();
  if (codigo != 0 && DBGrid2->hasCurrent()) {
    try {
      registry::segmentos::desfaz(transferencia(), codigo, DBGrid2->currentValue(QStringLiteral("CODSEG")).toInt());
    } catch (const db::Error&) {
      // nothing to undo
    }
  }
  // The refresh also runs after an error or with no row selected, so the grid shows what is stored
  // whatever happened above.
  mostraSegmentosDoCliente(codigo);
  DBGrid1->setFocus();
}

void TRepForDet008::SpeedButton22Click() { VoltaPrincipal(); }
