// The customer registry's overlay panels: notes per manufacturer, the
// customer's titles, and the customer's segments.
#include <QCheckBox>
#include <QVBoxLayout>

#include "app/CodeField.h"
#include "app/LookupForm.h"
#include "app/WindowRegistry.h"
#include "data/DataModule.h"
#include "platform/core/Text.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/RadioGroup.h"
#include "platform/ui/Widgets.h"
#include "registry/customers/Gravacao.h"
#include "registry/customers/window/Montagem.h"
#include "registry/customers/window/RepIteDet008.h"

using namespace registry::cliente::montagem;

namespace {

db::Connection& principal() { return data::DMTab().main(); }
db::Connection& transferencia() { return data::DMTab().trans(); }

const QString kSemCliente = QStringLiteral("Cliente não existe!! - Voce deve cadastrar pelo menos um cliente");

app::CodeField::Config representada(const QString& naoAchou) {
  app::CodeField::Config s;
  s.lookup = 23;
  s.table = QStringLiteral("REPRES");
  s.name = QStringLiteral("NOME");
  s.notFound = naoAchou;
  return s;
}

// A text of the customer row for a heading; nothing for a missing one.
QString campoCliente(int codigo, const char* coluna) {
  try {
    db::Query q(principal(), QStringLiteral("select * from CLIENTE where CODIGO = :C"));
    q.bind(QStringLiteral("C"), codigo).exec();
    if (!q.next()) return {};
    return core::fromStored(q.toText(QString::fromLatin1(coluna)));
  } catch (const db::Error&) {
    return {};
  }
}

}  // namespace

// ---------------------------------------------------------------- notes

void TRepForDet008::montaObservacoes(QGridLayout* area) {
  TelaCliObs = new ui::Panel(body(), QStringLiteral("TelaCliObs"));
  area->addWidget(TelaCliObs, 0, 0);
  auto* l = new QVBoxLayout(TelaCliObs);
  Label11 = new QLabel(QStringLiteral("OBSERVAÇÃO REFERENTE AO CLIENTE"), TelaCliObs);
  Label11->setObjectName(QStringLiteral("Label11"));
  l->addWidget(Label11);
  auto* linha = new QHBoxLayout;
  Rep = new QLineEdit(TelaCliObs);
  Rep->setObjectName(QStringLiteral("Rep"));
  SpeedButton35 = botao(TelaCliObs, "SpeedButton35", QStringLiteral("F2"));
  Label47 = new QLabel(TelaCliObs);
  Label47->setObjectName(QStringLiteral("Label47"));
  linha->addWidget(new QLabel(QStringLiteral("Codigo da representada"), TelaCliObs));
  linha->addWidget(Rep);
  linha->addWidget(SpeedButton35);
  linha->addWidget(Label47, 1);
  l->addLayout(linha);
  CliObs = new QPlainTextEdit(TelaCliObs);
  CliObs->setObjectName(QStringLiteral("CliObs"));
  CliObs->setProperty("coresDeFoco", true);
  l->addWidget(CliObs, 1);
  Trans = new QCheckBox(QStringLiteral("Deseja que esta observação seja transferida para a observação do pedido"),
                        TelaCliObs);
  Trans->setObjectName(QStringLiteral("Trans"));
  Apresenta = new QCheckBox(
      QStringLiteral("Apresenta esta observação toda vez que se faz um pedido para este cliente"), TelaCliObs);
  Apresenta->setObjectName(QStringLiteral("Apresenta"));
  l->addWidget(Trans);
  l->addWidget(Apresenta);
  auto* b = new QHBoxLayout;
  Button1 = grava(TelaCliObs, "Button1", QStringLiteral("Grava"));
  DelCliObs = botao(TelaCliObs, "DelCliObs", QStringLiteral("Deletar"));
  CanCliObs = botao(TelaCliObs, "CanCliObs", QStringLiteral("Sair"));
  b->addWidget(Button1);
  b->addWidget(DelCliObs);
  b->addWidget(CanCliObs);
  b->addStretch();
  l->addLayout(b);
  TelaCliObs->hide();

  CampoRep = new app::CodeField(this, Rep, representada(QStringLiteral("Registro Inexiste")), Label47, SpeedButton35);
  // a chosen or typed manufacturer shows its note
  connect(CampoRep, &app::CodeField::chosen, this, [this] {
    CodRep = CampoRep->code();
    LeObservacao();
  });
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

void TRepForDet008::TelCliObsClick() {
  Label47->clear();
  CodCli = clienteMostrado();
  if (CodCli == 0) {
    Mensagem(kSemCliente);
    return;
  }
  Rep->setText(QStringLiteral("0"));
  CodRep = 0;
  LeObservacao();
  Label11->setText(QStringLiteral("OBSERVAÇÃO - ") + campoCliente(CodCli, "NOME") + QStringLiteral(" / ") +
                   campoCliente(CodCli, "CGC") + QStringLiteral(" / ") + campoCliente(CodCli, "CIDADE") +
                   QStringLiteral(" - ") + campoCliente(CodCli, "UF"));
  mostra(TelaCliObs);
  CliObs->setFocus(Qt::OtherFocusReason);
}

void TRepForDet008::LeObservacao() {
  CliObs->clear();
  Apresenta->setChecked(false);
  Trans->setChecked(false);
  try {
    db::Query q(principal(), QStringLiteral("SELECT *  FROM CliObs where CodRep = :R and Codigo = :C"));
    q.bind(QStringLiteral("R"), CodRep).bind(QStringLiteral("C"), CodCli).exec();
    if (!q.next()) return;
    CliObs->setPlainText(doBlob(q.toBlobText(QStringLiteral("OBSERVACAO"))));
    Apresenta->setChecked(q.toText(QStringLiteral("APRESENTA")) == QLatin1String("S"));
    Trans->setChecked(q.toText(QStringLiteral("TRANS")) == QLatin1String("S"));
  } catch (const db::Error&) {
    // an unreadable note leaves the panel as it is
  }
}

void TRepForDet008::Button1Click() {
  if (CodCli == 0) return;
  // the note goes under a manufacturer that exists (or 0, the general note)
  if (!CampoRep->check()) {
    foca(Rep);
    return;
  }
  CodRep = CampoRep->code();
  db::Connection& main = principal();
  bool alterado = false;
  try {
    db::Transaction t(main);
    db::Query existe(main, QStringLiteral("SELECT CODIGO FROM CliObs where CodRep = :CodRep and Codigo = :CODIGO"));
    existe.bind(QStringLiteral("CodRep"), CodRep).bind(QStringLiteral("CODIGO"), CodCli).exec();
    alterado = existe.next();
    db::Query q(main, alterado ? QStringLiteral("update  CLIOBS set OBSERVACAO=:OBSERVACAO, APRESENTA=:APRESENTA, "
                                                "TRANS=:TRANS Where CodRep =:CodRep and CODIGO=:CODIGO")
                               : QStringLiteral("insert into CLIOBS values (:CODIGO, :CODREP, :OBSERVACAO, "
                                                ":APRESENTA, :TRANS)"));
    q.bind(QStringLiteral("CODIGO"), CodCli)
        .bind(QStringLiteral("CODREP"), CodRep)
        .bindBlobText(QStringLiteral("OBSERVACAO"), paraBlob(CliObs->toPlainText()))
        .bind(QStringLiteral("APRESENTA"), Apresenta->isChecked() ? QStringLiteral("S") : QStringLiteral("N"))
        .bind(QStringLiteral("TRANS"), Trans->isChecked() ? QStringLiteral("S") : QStringLiteral("N"))
        .exec();
    t.commit();
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
    return;
  }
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
  const int rep = Rep->text().trimmed().toInt(&ok);
  if (!ok) {
    Mensagem(QStringLiteral("COLOQUE UM CÓDIGO VÁLIDO PARA A REPRESENTADA OU ZERO"));
    Rep->setFocus(Qt::OtherFocusReason);
    return;
  }
  CodRep = rep;
  try {
    db::Query q(principal(), QStringLiteral("delete from CLIOBS where CODREP =:CODREP AND CODIGO =:CODIGO"));
    q.bind(QStringLiteral("CODREP"), CodRep).bind(QStringLiteral("CODIGO"), CodCli).exec();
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
  auto* l = new QVBoxLayout(TelaDebCli);
  Label39 = new QLabel(TelaDebCli);
  Label39->setObjectName(QStringLiteral("Label39"));
  Label41 = new QLabel(QStringLiteral("VENDEDOR"), TelaDebCli);
  Label41->setObjectName(QStringLiteral("Label41"));
  l->addWidget(Label39);
  l->addWidget(Label41);
  auto* linha = new QHBoxLayout;
  RepDebCli = new QLineEdit(TelaDebCli);
  RepDebCli->setObjectName(QStringLiteral("RepDebCli"));
  SpeedButton31 = botao(TelaDebCli, "SpeedButton31", QStringLiteral("F2"));
  LRDebCli = new QLabel(TelaDebCli);
  LRDebCli->setObjectName(QStringLiteral("LRDebCli"));
  TipoDebCli = new ui::RadioGroup(QStringLiteral("Tipo de consulta débito do cliente"),
                                  {QStringLiteral("Todos"), QStringLiteral("Os quitados"), QStringLiteral("Os abertos")},
                                  TelaDebCli, QStringLiteral("TipoDebCli"), true);
  TipoDebCli->setItemIndex(0);
  linha->addWidget(new QLabel(QStringLiteral("Codigo da representada"), TelaDebCli));
  linha->addWidget(RepDebCli);
  linha->addWidget(SpeedButton31);
  linha->addWidget(LRDebCli, 1);
  linha->addWidget(TipoDebCli);
  l->addLayout(linha);
  DBGridDebCli = new ui::DataGrid(TelaDebCli, QStringLiteral("DBGridDebCli"));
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
  cols[5].format = QStringLiteral("##,###,##0.00");
  DBGridDebCli->setColumns(cols);
  l->addWidget(DBGridDebCli, 1);
  auto* b = new QHBoxLayout;
  CicloPed = botao(TelaDebCli, "CicloPed", QStringLiteral("Ciclo Pedido"));
  SpeedButton32 = botao(TelaDebCli, "SpeedButton32", QStringLiteral("SAIR"));
  b->addWidget(CicloPed);
  b->addWidget(SpeedButton32);
  b->addStretch();
  l->addLayout(b);
  TelaDebCli->hide();

  CampoRepDebCli =
      new app::CodeField(this, RepDebCli, representada(QStringLiteral("Registro Inexiste")), LRDebCli, SpeedButton31);
  // a new type lists again, for all manufacturers, from the manufacturer field
  connect(TipoDebCli, &ui::RadioGroup::clicked, this, [this] {
    if (RepDebCli->hasFocus()) RepDebCliEnter();
    else RepDebCli->setFocus(Qt::OtherFocusReason);
  });
  connect(CicloPed, &QToolButton::clicked, this, &TRepForDet008::CicloPedClick);
  connect(SpeedButton32, &QToolButton::clicked, this, &TRepForDet008::SpeedButton32Click);
}

void TRepForDet008::SpeedButton33Click() {
  CodCli = clienteMostrado();
  if (CodCli == 0) {
    Mensagem(kSemCliente);
    return;
  }
  Label41->clear();
  try {
    db::Query q(transferencia(), QStringLiteral("SELECT NOME FROM VENDEDOR where CODIGO = :C"));
    q.bind(QStringLiteral("C"), CampoVen->code()).exec();
    if (CampoVen->code() != 0 && q.next())
      Label41->setText(QStringLiteral("Vendedor: ") + q.toText(QStringLiteral("NOME")));
  } catch (const db::Error&) {
  }
  Label39->setText(QStringLiteral("DEBITO DO CLIENTE - ") + campoCliente(CodCli, "NOME") + QStringLiteral(" / ") +
                   campoCliente(CodCli, "CGC"));
  mostra(TelaDebCli);
  RepDebCli->setFocus(Qt::OtherFocusReason);
}

void TRepForDet008::MontaTitulos(int codRep) {
  QString sql = QStringLiteral("SELECT *  FROM DebCli Where CodCli = ") + QString::number(CodCli);
  if (codRep != 0) sql += QStringLiteral(" and Representada = ") + QString::number(codRep);
  if (TipoDebCli->itemIndex() == 1) sql += QStringLiteral(" and   SITUACAO = 1");
  else if (TipoDebCli->itemIndex() == 2) sql += QStringLiteral(" and   SITUACAO = 0");
  sql += QStringLiteral(" ORDER BY DATAVENCIMENTO");
  if (!DBGridDebCli->open(transferencia(), sql)) DBGridDebCli->clearRows();
}

void TRepForDet008::RepDebCliEnter() {
  CicloOk = 0;
  LRDebCli->clear();
  CodCli = clienteMostrado();
  MontaTitulos(0);
}

bool TRepForDet008::RepDebCliExit() {
  CodCli = clienteMostrado();
  if (RepDebCli->text().trimmed().isEmpty()) RepDebCli->setText(QStringLiteral("0"));
  if (!CampoRepDebCli->check()) return false;
  if (CampoRepDebCli->code() != 0) MontaTitulos(CampoRepDebCli->code());
  return true;
}

void TRepForDet008::CicloPedClick() {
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
  DBGrid1 = new ui::DataGrid(TelaSegmento, QStringLiteral("DBGrid1"));
  DBGrid1->setColumns({{QStringLiteral("DESCRICAO"), QStringLiteral("DESCRICAO"), 300}});
  DBGrid2 = new ui::DataGrid(TelaSegmento, QStringLiteral("DBGrid2"));
  DBGrid2->setColumns({{QStringLiteral("DESCRICAO"), QStringLiteral("DESCRICAO"), 300}});
  SpeedButton21 = botao(TelaSegmento, "SpeedButton21", QStringLiteral("ASSOCIA"));
  SpeedButton20 = botao(TelaSegmento, "SpeedButton20", QStringLiteral("DESFAZ ASSOCIAÇÃO"));
  SpeedButton30 = botao(TelaSegmento, "SpeedButton30", QStringLiteral("CADASTRA SEGMENTOS"));
  SpeedButton22 = botao(TelaSegmento, "SpeedButton22", QStringLiteral("SAIR"));
  l->addWidget(new QLabel(QStringLiteral("Segmentos"), TelaSegmento), 0, 0);
  l->addWidget(new QLabel(QStringLiteral("Associado(s) ao cliente"), TelaSegmento), 0, 1);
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

void TRepForDet008::CarregaSegmentos() {
  DBGrid1->open(transferencia(), QStringLiteral("select * from  Segmento"));
}

void TRepForDet008::SegmentoClick() {
  if (clienteMostrado() == 0) {
    Mensagem(kSemCliente);
    return;
  }
  DBGrid2->open(transferencia(), QStringLiteral("select * from SegCli Where CodCli = ") + QString::number(Cod));
  mostra(TelaSegmento);
  DBGrid1->setFocus();
}

void TRepForDet008::SpeedButton21Click() {
  const int codigo = clienteMostrado();
  if (codigo == 0 || !DBGrid1->hasCurrent()) return;
  const int linha = DBGrid1->currentRow();
  try {
    if (!registry::cliente::associaSegmento(transferencia(), codigo,
                                            DBGrid1->currentValue(QStringLiteral("CODIGO")).toInt(),
                                            DBGrid1->currentValue(QStringLiteral("DESCRICAO")).toString())) {
      Mensagem(QStringLiteral("JÁ LANÇADO !!"));
      DBGrid1->setFocus();
    }
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
    return;
  }
  DBGrid2->open(transferencia(), QStringLiteral("select * from SegCli Where CodCli = ") + QString::number(codigo));
  DBGrid2->last();
  // on to the next segment, from the last back to the first
  DBGrid1->setCurrentRow(linha + 1 < DBGrid1->rows()->rowCount() ? linha + 1 : 0);
}

void TRepForDet008::SpeedButton20Click() {
  const int codigo = clienteMostrado();
  if (codigo != 0 && DBGrid2->hasCurrent()) {
    try {
      registry::cliente::desfazSegmento(transferencia(), codigo,
                                        DBGrid2->currentValue(QStringLiteral("CODSEG")).toInt());
    } catch (const db::Error&) {
      // nothing to undo
    }
  }
  DBGrid2->open(transferencia(), QStringLiteral("select * from SegCli Where CodCli = ") + QString::number(codigo));
  DBGrid1->setFocus();
}

void TRepForDet008::SpeedButton22Click() { VoltaPrincipal(); }
