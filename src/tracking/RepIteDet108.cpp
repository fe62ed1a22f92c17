/*
 * Lists one customer's orders, narrowed by manufacturer and period, and lets the user mark rows to
 * preview or e-mail. Pelo001 and CodCliFil have to be set before activation, because FormActivate
 * reads them to choose between waiting for a search and running one at once. Searches go through
 * PesquisaPedidosCliente, which builds its filter from the fields and from the D1_Ok and D2_Ok
 * flags kept by the date checks. The rows live in Lista, on which the selection buttons, the
 * double click and the e-mail button work. Focus has side effects here: entering the code field
 * empties the list.
 */
#include "tracking/RepIteDet108.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QVBoxLayout>

#include "app/FormBuilder.h"
#include "app/LookupForm.h"
#include "app/WindowRegistry.h"
#include "data/DataModule.h"
#include "platform/ui/Dialogs.h"
#include "tracking/ColunasPedidos.h"
#include "platform/ui/Fields.h"
#include "platform/ui/Make.h"

// Pelo001 and CodCliFil still hold their defaults while this runs, so whatever depends on them
// waits for FormActivate.
TRepForDet108::TRepForDet108(QWidget* parent)
    : app::Form(108, QStringLiteral("Cons.pedido / envia por email - 108"), parent) {
  app::FormBuilder b(this, body(), 1);
  NomCli = b.note("NomCli", QString());
  CodigoRepEdit = b.digits("CodigoRep", QStringLiteral("Codigo representada (zero para todas as representadas)"), 6);
  CodigoRepEdit->setToolTip(QStringLiteral("Digite a representada para a qual vc quer cdastrar os produtos"));
  CodigoRepEdit->setText(QStringLiteral("0"));
  b.beside();
  LR = ui::label(nullptr, "LR", QStringLiteral(" "));
  b.field(QString(), LR, false);
  const app::PeriodRow periodo = b.period("DatIni", QStringLiteral("Dt.inicial da pesquisa"), "DatFin",
                                          QStringLiteral("Dt. final da pesquisa"), nullptr, nullptr,
                                          QStringLiteral("Data inválida!!"));
  DatIni = periodo.start;
  DatFin = periodo.end;
  b.beside();
  Pesquisa = ui::pushButton(nullptr, "Pesquisa", QStringLiteral("Pesquisa"));
  b.field(QString(), Pesquisa, false);
  Lista = new tracking::GradePedidos(body(), "DBGrid1", tracking::colunasPedidosDoCliente());
  Lista->grade()->setToolTip(
      QStringLiteral("PARA ENVIAR O EMAIL VOCÊ DEVE SELECIONAR  O(S) PEDIDO(S)   (DOIS CLIQUES)"));
  Lista->grade()->installEventFilter(this);
  b.stretch(Lista->grade());
  auto* botoes = b.buttonRow();
  SelTodos = b.button(botoes, "SelTodos", QStringLiteral("Seleciona todos"));
  TiraSel = b.button(botoes, "TiraSel", QStringLiteral("Tira Seleção"));
  VerPed = b.button(botoes, "VerPed", QStringLiteral("Ver pedidos"));
  EnviaEmail = b.button(botoes, "EnviaEmail", QStringLiteral("Enviar por email"));
  SElParPed = b.button(botoes, "SElParPed", QStringLiteral("Capa do pedido  - TAB"));
  SitCancelado = b.button(botoes, "SitCancelado", QStringLiteral("Sit.Cancelado"));
  CicloPed = b.button(botoes, "CicloPed", QStringLiteral("Ciclo Pedido"));
  // Qt lets Enter press an auto-default button in a dialog, which would compete with the Enter
  // handling of the fields and the grid. The loop reaches the buttons that exist at this point,
  // not those built after it.
  for (QPushButton* p : findChildren<QPushButton*>()) p->setAutoDefault(false);
  Cancelamento = new tracking::PainelCancelamento(body());
  b.wide(Cancelamento->painel());
  b.finish();

  // Coming back to the code drops the listed orders and the name, so no result stays on screen
  // under a code that is about to change.
  setFocusInAction(CodigoRepEdit, [this] {
    Lista->limpa();
    LR->clear();
    CodigoRepEdit->selectAll();
  });
  setEnterAction(CodigoRepEdit, [this] {
    if (CodigoRepEdit->text().trimmed().isEmpty()) {
      const auto escolha = app::abreConsulta(23);
      CodigoRepEdit->setText(QString::number(app::codigoEscolhido(escolha)));
    }
    if (ValidaRepresentada()) DatIni->setFocus(Qt::OtherFocusReason);
  });
  setEscTarget(DatIni, CodigoRepEdit);
  setEscTarget(DatFin, DatIni);
  // Esc in the grid also empties it, through the focus action of the code field.
  setEscTarget(Lista->grade(), CodigoRepEdit);
  for (auto [d, ok] : {std::pair{DatIni, &D1_Ok}, std::pair{DatFin, &D2_Ok}}) {
    // Structured bindings cannot be captured by a lambda in C++17, hence the plain copies. The
    // flag points into this form, which the check must not outlive.
    ui::DateEdit* campo = d;
    int* flag = ok;
    setExitCheck(campo, [campo, flag] {
      if (campo->isBlank()) return true;
      if (!campo->date().isValid()) {
        *flag = 0;
        app::Form::Mensagem(QStringLiteral("Data inválida!!"));
        return false;
      }
      *flag = 1;
      return true;
    });
  }
  connect(Pesquisa, &QPushButton::clicked, this, [this] {
    // Disabling the focused button makes Qt move the focus elsewhere, so the grid is given it
    // explicitly at the end. PesquisaPedidosCliente handles db::Error itself, so a failed query
    // still gets the button enabled again.
    Pesquisa->setEnabled(false);
    PesquisaPedidosCliente();
    Pesquisa->setEnabled(true);
    Lista->grade()->setFocus(Qt::OtherFocusReason);
  });
  connect(Lista->grade(), &QTableView::doubleClicked, this, [this] {
    const int r = Lista->atual();
    if (r < 0) return;
    if (!tracking::alternaSelecao(Lista->linhas()[r])) Mensagem(tracking::kNaoSelecionavel);
    Lista->atualiza();
  });
  auto marca = [this](bool x) {
    for (auto& l : Lista->linhas())
      if (!l.cancelado()) l.sel = x ? QStringLiteral("X") : QString();
    Lista->atualiza();
    // The size is made an int before the subtraction, so an empty list gives -1 instead of
    // wrapping around; 5 rows give 4, the last one.
    Lista->setAtual(int(Lista->linhas().size()) - 1);
  };
  connect(SelTodos, &QPushButton::clicked, this, [marca] { marca(true); });
  connect(TiraSel, &QPushButton::clicked, this, [marca] { marca(false); });
  Lista->ligaBotoes(this, VerPed, SitCancelado, Cancelamento, CicloPed);
  connect(EnviaEmail, &QPushButton::clicked, this, [this] {
    const auto sel = Lista->selecionados();
    if (sel.isEmpty()) {
      Mensagem(tracking::kSemSelecao);
      return;
    }
    tracking::enviaPedidosPorEmail(sel, true, this);
    Lista->setAtual(int(Lista->linhas().size()) - 1);
  });
  Lista->ligaCapa(SElParPed, [this] { PesquisaPedidosCliente(); });
  finishCreation();
}

QString TRepForDet108::codigoRep() const { return CodigoRepEdit->text(); }
// Sets the text without looking the code up, so LR gets no name. A code preset here still narrows
// the opening search, which reads the field itself.
void TRepForDet108::setCodigoRep(const QString& s) { CodigoRepEdit->setText(s.trimmed()); }

void TRepForDet108::FormActivate() {
  // Index check and customer line share one try: when either fails the window opens all the same,
  // without the customer's line.
  try {
    tracking::garanteIndices(data::DMTab());
    NomCli->setText(tracking::linhaDoCliente(data::DMTab(), CodCliFil));
  } catch (const db::Error&) {
  }
  LR->setText(QStringLiteral(" "));
  if (Pelo001 != 1) SElParPed->hide();
  // Has to come before the search below: focus entering this field clears the list, and would wipe
  // rows already loaded.
  CodigoRepEdit->setFocus(Qt::OtherFocusReason);
  if (Pelo001 != 1) {
    const QDate hoje = QDate::currentDate();
    DatIni->setDate(hoje.addMonths(-6));
    DatFin->setDate(hoje);
    PesquisaPedidosCliente();
    Lista->grade()->setFocus(Qt::OtherFocusReason);
  }
}

bool TRepForDet108::ValidaRepresentada() {
  // Reset first, so that each failing path leaves 0 and a code is kept just when its name was
  // found. Blank and "0" pass without a lookup.
  CodRepF = 0;
  const QString t = CodigoRepEdit->text().trimmed();
  if (t.isEmpty() || t == QLatin1String("0")) return true;
  try {
    const auto nome = tracking::nomeRepresentada(data::DMTab(), t.toInt());
    if (!nome) {
      Mensagem(QStringLiteral("Registro Inexiste!"));
      CodigoRepEdit->setFocus(Qt::OtherFocusReason);
      return false;
    }
    LR->setText(*nome);
    CodRepF = t.toInt();
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
    return false;
  }
  return true;
}

void TRepForDet108::PesquisaPedidosCliente() {
  tracking::Filtro f;
  f.codCli = CodCliFil;
  // The period counts as a pair: with D1_Ok 1 and D2_Ok 0 neither date enters the filter.
  if (D1_Ok == 1 && D2_Ok == 1) {
    f.inicio = DatIni->date();
    f.fim = DatFin->date();
  }
  // toInt gives 0 for a blank field, the same value as a typed zero, which stands for all
  // manufacturers.
  f.codRep = CodigoRepEdit->text().trimmed().toInt();
  try {
    Lista->mostra(tracking::pedidosDoCliente(data::DMTab(), f));
  } catch (const db::Error& e) {
    // Orders of an earlier search must not stay listed as if they answered this one.
    Lista->limpa();
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
  }
}

bool TRepForDet108::eventFilter(QObject* o, QEvent* e) {
  if (o == Lista->grade() && e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    // Key_Return is the main key and Key_Enter the keypad's. Returning true keeps the table view
    // from acting on the key as well.
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      VerPed->click();
      return true;
    }
    // Hiding SElParPed is not enough to switch it off, since click() works on a hidden button;
    // without the Pelo001 test Tab would still open it.
    if (k->key() == Qt::Key_Tab && Pelo001 == 1) {
      SElParPed->click();
      return true;
    }
  }
  return app::Form::eventFilter(o, e);
}

REPPELM_REGISTER_WINDOW(108, TRepForDet108)
