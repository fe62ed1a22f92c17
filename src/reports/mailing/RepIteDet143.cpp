#include "reports/mailing/RepIteDet143.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include "app/LookupForm.h"
#include "app/WindowRegistry.h"
#include "platform/excel/NovaPlanilha.h"
#include "platform/report/Report.h"
#include "platform/ui/Fields.h"
#include "platform/ui/Make.h"
#include "platform/ui/Widgets.h"

using namespace reports;

namespace {

const QString kDias = QStringLiteral("Edit2");
const QString kClientes = QStringLiteral("Clientes");

// The chosen customers with their buttons, and the addresses shown after a
// run; the window finds them by name.
QWidget* painelClientes() {
  auto* painel = new QWidget;
  painel->setObjectName(QStringLiteral("PainelClientes"));
  auto* v = new QVBoxLayout(painel);
  v->setContentsMargins(0, 0, 0, 0);
  v->addWidget(ui::label(painel, nullptr, QStringLiteral("Clientes selecionados (fazer análise somente neste(s)   )")));
  QTableView* grade = ui::tableView(painel, "DBGridCliSel", nullptr);
  grade->setFixedHeight(130);
  v->addWidget(grade);
  auto* botoes = new QHBoxLayout;
  v->addLayout(botoes);
  botoes->addWidget(ui::pushButton(painel, "SelCli", QStringLiteral("Seleciona cliente")));
  botoes->addWidget(ui::pushButton(painel, "LimSel", QStringLiteral("Limpa seleção")));
  botoes->addWidget(ui::pushButton(painel, "DelPos", QStringLiteral("Deleta poscionado")));
  botoes->addStretch(1);

  auto* telCon = new ui::Panel(painel, QStringLiteral("TelCon"));
  auto* contato = new QVBoxLayout(telCon);
  contato->addWidget(ui::label(telCon, nullptr, QStringLiteral("Copiar para o email")));
  auto* memo = new QPlainTextEdit(telCon);
  memo->setObjectName(QStringLiteral("MemoContato"));
  memo->setFixedHeight(120);
  contato->addWidget(memo);
  contato->addWidget(ui::pushButton(telCon, "Retorna", QStringLiteral("Retorna")), 0, Qt::AlignRight);
  telCon->hide();
  v->addWidget(telCon);
  return painel;
}

int dias(const Filtros& f) {
  bool ok = false;
  const int n = f.opcao(kDias).toString().trimmed().toInt(&ok);
  return ok && n > 0 ? n : 0;
}

}  // namespace

Declaracao TRepForDet143::declara() {
  Declaracao d;
  d.numero = 143;
  d.titulo = QStringLiteral("Prepara email para enviar para os clientes - 143");
  d.tituloRelatorio = QStringLiteral("Relação de clientes que pré e-mail");
  d.periodo.rotuloInicio = QStringLiteral("Data inicial (data do pedido)");
  d.periodo.rotuloFim = QStringLiteral("Data final (data do pedido)");
  d.periodo.nomeBotaoInicio = QStringLiteral("BotIni");
  d.periodo.nomeBotaoFim = QStringLiteral("BotFin");
  d.periodo.aoEntrar = Periodo::AoEntrar::Nada;
  d.periodo.fimHojeAoEntrar = false;
  FiltroDecl rep(Filtro::Representada, QStringLiteral("FILTRAR POR REPRESENTADA"));
  rep.nomeDesfazer = QStringLiteral("Desfazer");
  d.filtros = {rep};
  Opcao o;
  o.nome = kDias;
  o.legenda = QStringLiteral("Ignorar os clientes que não fazem pedidos há mais de (dias)");
  o.largura = 6;
  o.padrao = QStringLiteral("0");
  o.nota = QStringLiteral(" Zero pega todos");
  d.opcoes = {o};
  d.colunas = mailing::colunas();
  d.coleta = [](const Filtros& f, Contexto& c) {
    mailing::Filtro m;
    m.inicio = f.inicio;
    m.fim = f.fim;
    m.codRep = f.codRep;
    m.diasSemPedido = dias(f);
    for (const QVariant& v : f.opcao(kClientes).toList()) m.clientes << v.toInt();
    QVector<Linha> linhas;
    for (const mailing::Cliente& cli : mailing::clientesComPedidos(c.main, c.trans, m)) linhas << mailing::linha(cli);
    return linhas;
  };
  d.impresso = [](const Tabela& t, const Cabecalho& c) {
    const QString rep = c.filtros.value(0);
    return mailing::relatorio(mailing::clientes(t), c.firma, rep == app::kSemFiltro ? QStringLiteral(" ") : rep,
                              c.periodo);
  };
  d.planilha = [](excel::NovaPlanilha& p, const Tabela& t, const Cabecalho& c) {
    mailing::planilha(p, mailing::clientes(t), c.filtros.value(0), c.periodo);
  };
  d.nomeArquivo = QStringLiteral("ClientesEmail");
  d.saidas = 0;
  d.botoes = {{QStringLiteral("Processa"), QStringLiteral("PROCESSA"), Imprimir | Excel}};
  d.painel = painelClientes;
  return d;
}

TRepForDet143::TRepForDet143(QWidget* parent) : JanelaRelatorio(declara(), parent) {
  Desfazer = DesRep;
  Edit2 = qobject_cast<QLineEdit*>(Opcoes.value(kDias));
  Processa = Botoes.value(QStringLiteral("Processa"));
  SelCli = findChild<QPushButton*>(QStringLiteral("SelCli"));
  LimSel = findChild<QPushButton*>(QStringLiteral("LimSel"));
  DelPos = findChild<QPushButton*>(QStringLiteral("DelPos"));
  DBGridCliSel = findChild<QTableView*>(QStringLiteral("DBGridCliSel"));
  TelCon = findChild<ui::Panel*>(QStringLiteral("TelCon"));
  MemoContato = findChild<QPlainTextEdit*>(QStringLiteral("MemoContato"));
  Retorna = findChild<QPushButton*>(QStringLiteral("Retorna"));

  m_escolhidos = new QStandardItemModel(0, 4, this);
  m_escolhidos->setHorizontalHeaderLabels(
      {QStringLiteral("CodCli"), QStringLiteral("Nome"), QStringLiteral("NomeFantasia"), QStringLiteral("Cidade")});
  DBGridCliSel->setModel(m_escolhidos);
  DBGridCliSel->horizontalHeader()->setStretchLastSection(true);
  for (QPushButton* b : {SelCli, LimSel, DelPos, Retorna}) b->setAutoDefault(false);

  // a number of days that is not one counts as none, as the field then says
  setExitCheck(Edit2, [this] {
    bool ok = false;
    if (Edit2->text().trimmed().toInt(&ok) < 0 || !ok) Edit2->setText(QStringLiteral("0"));
    return true;
  });
  connect(SelCli, &QPushButton::clicked, this, &TRepForDet143::SelCliClick);
  connect(LimSel, &QPushButton::clicked, this, &TRepForDet143::LimSelClick);
  connect(DelPos, &QPushButton::clicked, this, &TRepForDet143::DelPosClick);
  connect(Retorna, &QPushButton::clicked, this, [this] {
    TelCon->hide();
    DatPedIni->setFocus(Qt::OtherFocusReason);
  });
  connect(Processa, &QPushButton::clicked, this, [this] {
    MemoContato->clear();
    TelCon->hide();
  });
}

void TRepForDet143::completa(Filtros& f) const {
  QVariantList clientes;
  for (const int c : clientesEscolhidos()) clientes << c;
  f.opcoes.insert(kClientes, clientes);
}

void TRepForDet143::concluido() {
  QStringList enderecos;
  for (const auto& c : resultado()) enderecos << c.email;
  MemoContato->setPlainText(enderecos.join(QLatin1Char('\n')));
  TelCon->show();
  MemoContato->setFocus(Qt::OtherFocusReason);
}

QList<int> TRepForDet143::clientesEscolhidos() const {
  QList<int> out;
  for (int r = 0; r < m_escolhidos->rowCount(); ++r) out << m_escolhidos->item(r, 0)->text().toInt();
  return out;
}

void TRepForDet143::SelCliClick() {
  const auto escolha = app::abreConsulta(31);
  const int codigo = app::codigoEscolhido(escolha);
  if (codigo == 0) return;
  if (clientesEscolhidos().contains(codigo)) {
    Mensagem(QStringLiteral("CLIENTE JÁ SELECIONADO"));
    return;
  }
  QList<QStandardItem*> linha;
  for (const QString& v : {QString::number(codigo), escolha->value(QStringLiteral("NOME")).toString(),
                           escolha->value(QStringLiteral("NOMEFAN")).toString(),
                           escolha->value(QStringLiteral("CIDADE")).toString()})
    linha << new QStandardItem(v);
  m_escolhidos->appendRow(linha);
}

void TRepForDet143::LimSelClick() { m_escolhidos->removeRows(0, m_escolhidos->rowCount()); }

void TRepForDet143::DelPosClick() {
  const QModelIndex i = DBGridCliSel->currentIndex();
  if (!i.isValid()) {
    Mensagem(QStringLiteral("NÃO HÁ REGISTRO POSICIONADO PARA DELETAR"));
    return;
  }
  m_escolhidos->removeRow(i.row());
}

REPPELM_REGISTER_WINDOW(143, TRepForDet143)
