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

#include "app/LookupForm.h"
#include "app/WindowRegistry.h"
#include "data/DataModule.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fields.h"
#include "platform/ui/Make.h"

TRepForDet108::TRepForDet108(QWidget* parent)
    : app::Form(108, QStringLiteral("Cons.pedido / envia por email - 108"), parent) {
  auto* layout = new QVBoxLayout(body());
  NomCli = ui::label(body(), "NomCli", QString());
  layout->addWidget(NomCli);
  auto* campos = new QGridLayout;
  layout->addLayout(campos);
  CodigoRepEdit = ui::lineEdit(body(), "CodigoRep", 6);
  CodigoRepEdit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,6}")), this));
  CodigoRepEdit->setToolTip(QStringLiteral("Digite a representada para a qual vc quer cdastrar os produtos"));
  CodigoRepEdit->setText(QStringLiteral("0"));
  LR = ui::label(body(), "LR", QStringLiteral(" "));
  DatIni = new ui::DateEdit(body());
  DatIni->setObjectName(QStringLiteral("DatIni"));
  DatFin = new ui::DateEdit(body());
  DatFin->setObjectName(QStringLiteral("DatFin"));
  Pesquisa = ui::pushButton(body(), "Pesquisa", QStringLiteral("Pesquisa"));
  campos->addWidget(ui::label(body(), nullptr, QStringLiteral("Codigo representada (zero para todas as representadas)")), 0, 0);
  campos->addWidget(CodigoRepEdit, 0, 1);
  campos->addWidget(LR, 0, 2, 1, 2);
  campos->addWidget(ui::label(body(), nullptr, QStringLiteral("Dt.inicial da pesquisa")), 1, 0);
  campos->addWidget(DatIni, 1, 1);
  campos->addWidget(ui::label(body(), nullptr, QStringLiteral("Dt. final da pesquisa")), 2, 0);
  campos->addWidget(DatFin, 2, 1);
  campos->addWidget(Pesquisa, 2, 2);
  campos->setColumnStretch(3, 1);
  Lista = new tracking::GradePedidos(body(), "DBGrid1",
                                     {{"SEL", QStringLiteral("SEL")},
                                      {"PEDIDO", QStringLiteral("PEDIDO")},
                                      {"PEDIDOVENDEDOR", QStringLiteral("Ped.Vend.")},
                                      {"NomVen", QStringLiteral("NomVen")},
                                      {"DataPedido", QStringLiteral("DATA PEDIDO")},
                                      {"DataEntrega", QStringLiteral("DATA ENTREGA")},
                                      {"ValorPedido", QStringLiteral("VL.PEDIDO")},
                                      {"QtdTot", QStringLiteral("QTD.TOT.")},
                                      {"DesMul", QStringLiteral("DESCONTO MULT.")},
                                      {"CondicaoPagamento", QStringLiteral("COND.PGTO.")},
                                      {"REPRESENTADA", QStringLiteral("REPRESENTADA")}});
  Lista->grade()->setToolTip(
      QStringLiteral("PARA ENVIAR O EMAIL VOCÊ DEVE SELECIONAR  O(S) PEDIDO(S)   (DOIS CLIQUES)"));
  Lista->grade()->installEventFilter(this);
  layout->addWidget(Lista->grade(), 1);
  auto* botoes = new QHBoxLayout;
  layout->addLayout(botoes);
  SelTodos = ui::pushButton(body(), "SelTodos", QStringLiteral("Seleciona todos"));
  TiraSel = ui::pushButton(body(), "TiraSel", QStringLiteral("Tira Seleção"));
  VerPed = ui::pushButton(body(), "VerPed", QStringLiteral("Ver pedidos"));
  EnviaEmail = ui::pushButton(body(), "EnviaEmail", QStringLiteral("Enviar por email"));
  SElParPed = ui::pushButton(body(), "SElParPed", QStringLiteral("Capa do pedido  - TAB"));
  SitCancelado = ui::pushButton(body(), "SitCancelado", QStringLiteral("Sit.Cancelado"));
  CicloPed = ui::pushButton(body(), "CicloPed", QStringLiteral("Ciclo Pedido"));
  for (QPushButton* b : {SelTodos, TiraSel, VerPed, EnviaEmail, SElParPed, SitCancelado, CicloPed}) botoes->addWidget(b);
  botoes->addStretch(1);
  for (QPushButton* b : findChildren<QPushButton*>()) b->setAutoDefault(false);
  Cancelamento = new tracking::PainelCancelamento(body());
  layout->addWidget(Cancelamento->painel());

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
  setEscTarget(Lista->grade(), CodigoRepEdit);
  for (auto [d, ok] : {std::pair{DatIni, &D1_Ok}, std::pair{DatFin, &D2_Ok}}) {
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
void TRepForDet108::setCodigoRep(const QString& s) { CodigoRepEdit->setText(s.trimmed()); }

void TRepForDet108::FormActivate() {
  try {
    tracking::garanteIndices(data::DMTab());
    NomCli->setText(tracking::linhaDoCliente(data::DMTab(), CodCliFil));
  } catch (const db::Error&) {
  }
  LR->setText(QStringLiteral(" "));
  if (Pelo001 != 1) SElParPed->hide();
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
  if (D1_Ok == 1 && D2_Ok == 1) {
    f.inicio = DatIni->date();
    f.fim = DatFin->date();
  }
  f.codRep = CodigoRepEdit->text().trimmed().toInt();
  try {
    Lista->mostra(tracking::pedidosDoCliente(data::DMTab(), f));
  } catch (const db::Error& e) {
    Lista->limpa();
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
  }
}

bool TRepForDet108::eventFilter(QObject* o, QEvent* e) {
  if (o == Lista->grade() && e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      VerPed->click();
      return true;
    }
    if (k->key() == Qt::Key_Tab && Pelo001 == 1) {
      SElParPed->click();
      return true;
    }
  }
  return app::Form::eventFilter(o, e);
}

REPPELM_REGISTER_WINDOW(108, TRepForDet108)
