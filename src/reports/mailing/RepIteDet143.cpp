/*
 * Sets up the window that lists customers with orders in a period and offers their e-mail
 * addresses for copying. One button asks for both the print and the workbook; coleta turns the
 * window's filters into a mailing::Filtro and the customers found into table rows. completa() adds
 * the customers chosen on screen to the filters, and concluido() fills the address panel from the
 * resulting table. The constructor only looks up the widgets that declara() had built and connects
 * them.
 */
#include "reports/mailing/RepIteDet143.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>

#include "app/FormBuilder.h"
#include "reports/ClientesEscolhidos.h"
#include "app/WindowRegistry.h"
#include "platform/excel/NovaPlanilha.h"
#include "platform/report/Report.h"
#include "platform/ui/Fields.h"
#include "platform/ui/Make.h"
#include "platform/ui/Widgets.h"

using namespace reports;

namespace {

// Also the object name of the field: the constructor finds the widget in Opcoes by this key and
// dias() reads its value by it.
const QString kDias = QStringLiteral("Edit2");
// Not a declared option: completa() inserts the chosen customers under this key and coleta reads
// them back.
const QString kClientes = QStringLiteral("Clientes");

// The addresses of the run, one a line, to copy into an e-mail.
void painelContato(app::FormBuilder& b) {
  // Starts hidden and is shown by concluido(). The object names given here are what the
  // constructor searches for, so they must match.
  auto* telCon = new ui::Panel(nullptr, QStringLiteral("TelCon"));
  b.wide(telCon);
  app::FormBuilder c(b.form(), telCon);
  c.note("", QStringLiteral("Copiar para o email"));
  auto* memo = new QPlainTextEdit;
  memo->setObjectName(QStringLiteral("MemoContato"));
  memo->setFixedHeight(120);
  c.wide(memo);
  c.button(c.buttonRow(), "Retorna", QStringLiteral("Retorna"));
  c.finish();
  telCon->hide();
}

// Zero means no limit in mailing::Filtro, so whatever is not a positive number turns the limit
// off: " 30 " gives 30, while "abc", "-5" and an empty text give 0.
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
    // No customer chosen leaves the list empty, which the query takes as every customer.
    for (const QVariant& v : f.opcao(kClientes).toList()) m.clientes << v.toInt();
    QVector<Linha> linhas;
    for (const mailing::Cliente& cli : mailing::clientesComPedidos(c.main, c.trans, m)) linhas << mailing::linha(cli);
    return linhas;
  };
  // The report is made from the table and not from a new query, so it prints the same customers as
  // the grid. An unset manufacturer filter prints as a blank.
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
  // Runs while the base builds the form, so these widgets exist by the time the constructor's body
  // looks them up.
  d.campos = [](app::FormBuilder& b) {
    ClientesEscolhidos::declara(b, {"DBGridCliSel", "LimSel"});
    painelContato(b);
  };
  return d;
}

TRepForDet143::TRepForDet143(QWidget* parent) : JanelaRelatorio(declara(), parent) {
  Desfazer = DesRep;
  Edit2 = qobject_cast<QLineEdit*>(Opcoes.value(kDias));
  Processa = Botoes.value(QStringLiteral("Processa"));
  m_escolhidos = ClientesEscolhidos::de(this);
  SelCli = m_escolhidos->SelCli;
  LimSel = m_escolhidos->Limpa;
  DelPos = m_escolhidos->DelPos;
  DBGridCliSel = m_escolhidos->grade();
  TelCon = findChild<ui::Panel*>(QStringLiteral("TelCon"));
  MemoContato = findChild<QPlainTextEdit*>(QStringLiteral("MemoContato"));
  Retorna = findChild<QPushButton*>(QStringLiteral("Retorna"));

  Retorna->setAutoDefault(false);

  // a number of days that is not one counts as none, as the field then says
  setExitCheck(Edit2, [this] {
    bool ok = false;
    if (Edit2->text().trimmed().toInt(&ok) < 0 || !ok) Edit2->setText(QStringLiteral("0"));
    return true;
  });
  connect(Retorna, &QPushButton::clicked, this, [this] {
    TelCon->hide();
    DatPedIni->setFocus(Qt::OtherFocusReason);
  });
  connect(Processa, &QPushButton::clicked, this, [this] {
    MemoContato->clear();
    TelCon->hide();
  });
}

void TRepForDet143::completa(Filtros& f) const { f.opcoes.insert(kClientes, m_escolhidos->lista()); }

// One line per customer in the table's order, left empty for a customer without an address. The
// focus goes to the text so that it can be copied at once.
void TRepForDet143::concluido() {
  QStringList enderecos;
  for (const auto& c : resultado()) enderecos << c.email;
  MemoContato->setPlainText(enderecos.join(QLatin1Char('\n')));
  TelCon->show();
  MemoContato->setFocus(Qt::OtherFocusReason);
}

QList<int> TRepForDet143::clientesEscolhidos() const { return m_escolhidos->codigos(); }

REPPELM_REGISTER_WINDOW(143, TRepForDet143)
