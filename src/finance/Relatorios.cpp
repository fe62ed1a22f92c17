/*
 * Describes three finance report windows as data. Each builder fills a Declaracao with filters,
 * options, columns, a row collector and output settings, and the window class passes it to
 * JanelaRelatorio. The collectors turn the chosen Filtros into a finance query and its typed rows
 * into Linha values, which must stand in the order of the columns. The 136 window also keeps two
 * filters of its own, which reach the collector through completa under shared option keys. The
 * account list is offered as a plain table by tabelaPlano.
 */
#include "finance/Relatorios.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

#include "app/FormBuilder.h"
#include "app/LookupForm.h"
#include "app/WindowRegistry.h"
#include "data/DataModule.h"
#include "finance/Listas.h"
#include "finance/Plano.h"
#include "platform/report/Report.h"
#include "platform/ui/Make.h"
#include "platform/ui/RadioGroup.h"
#include "reports/Saidas.h"

using namespace reports;

namespace finance::relatorios {

namespace {

// These keys tie several places together: the options declared in contas, the collector that reads
// them, and the window 136, which spells the same texts out as literals. A key changed here must
// be changed there too, or the value is looked up under a name nobody filled.
const QString kTipo = QStringLiteral("TipLanConVcto");
const QString kOpcao = QStringLiteral("Op2");
const QString kPorPagamento = QStringLiteral("PorDatPag");
const QString kFornecedor = QStringLiteral("CodRepCR");
const QString kConta = QStringLiteral("CodPla");

// An amount that was not paid becomes an empty cell instead of a zero, so an open instalment can
// be told from one paid with 0,00. Dates follow the same rule below.
Valor dinheiroOuVazio(const std::optional<core::Money>& m) { return m ? Valor(*m) : Valor(); }
Valor dataOuVazia(const QDate& d) { return d.isValid() ? Valor(d) : Valor(); }

// The settings common to the three windows. The callers change the copy they receive, so one
// window's settings do not reach another's.
Declaracao base(int numero, const QString& titulo) {
  Declaracao d;
  d.numero = numero;
  d.titulo = titulo;
  d.periodo.padraoDias = 20;
  d.periodo.aoEntrar = Periodo::AoEntrar::Hoje;
  d.periodo.nomeInicio = QStringLiteral("D3");
  d.periodo.nomeFim = QStringLiteral("D4");
  d.periodo.nomeBotaoInicio = QStringLiteral("SpeedButton23");
  d.periodo.nomeBotaoFim = QStringLiteral("SpeedButton8");
  return d;
}

// The part shared by 134 and 136. The flag relatorio goes to the finance query and also picks the
// layout of each row, so a caller must declare colunas in the order that belongs to the flag it
// passes.
Declaracao contas(int numero, const QString& titulo, bool relatorio) {
  Declaracao d = base(numero, titulo);
  d.filtros = {{Filtro::Representada, QStringLiteral("FILTRAR POR FORNECEDOR")},
               {Filtro::Cliente, QStringLiteral("FILTRAR POR CLIENTE")},
               {Filtro::Vendedor, QStringLiteral("FILTRAR POR VENDEDOR")}};
  // The last value is the starting choice. The two lists are read back as item indexes, so with "A
  // Pagar" chosen kTipo gives 1; the third has no items and is read as a yes or no. Reordering the
  // texts would change what the query is asked for.
  d.opcoes = {{kTipo, QStringLiteral("Tipo lan."), {QStringLiteral("A Receber"), QStringLiteral("A Pagar")}, 0},
              {kOpcao, QStringLiteral("Opc."), {QStringLiteral("Todos"), QStringLiteral("Aberto"), QStringLiteral("Quitados")}, 0},
              {kPorPagamento, QStringLiteral("Por data de pagamento"), {}, false}};
  // The flag is captured by value because the lambda is kept in the declaration and runs after
  // this function has returned.
  d.coleta = [relatorio](const Filtros& f, Contexto& c) {
    FiltroContas q;
    q.de = f.inicio;
    q.ate = f.fim;
    q.porPagamento = f.opcao(kPorPagamento).toBool();
    q.tipo = f.opcao(kTipo).toInt();
    q.opcao = f.opcao(kOpcao).toInt();
    q.codRep = f.codRep;
    q.codCli = f.codCli;
    q.codVen = f.codVen;
    // These two have no entry in d.opcoes. Window 136 inserts them in completa, while 134 offers
    // no control for them.
    q.codForCP = f.opcao(kFornecedor).toInt();
    q.codRed = f.opcao(kConta).toInt();
    const QVector<LinhaConta> linhas = finance::contas(c.main, c.trans, q, relatorio, c.cancelado);
    c.passo();
    QVector<Linha> out;
    out.reserve(linhas.size());
    // Values are matched to columns by position alone: eleven for the report, twelve for the
    // query. The orders differ, as the report puts the amount before the due date and the query
    // puts it after. A column added or moved needs the same change in its branch here.
    for (const LinhaConta& l : linhas) {
      if (relatorio)
        out << Linha{l.titulo, l.nome, l.valor, l.vencimento, dinheiroOuVazio(l.valorPago), dataOuVazia(l.pagamento),
                     l.banco, l.agencia, l.conta, l.cheque, l.historico};
      else
        out << Linha{qint64(l.id), l.titulo, l.nome, l.codExp, l.vencimento, l.valor, dataOuVazia(l.pagamento),
                     dinheiroOuVazio(l.valorPago), l.banco, l.agencia, l.conta, l.cheque};
    }
    return out;
  };
  d.mensagemVazio = QStringLiteral("NÃO FOI ENCONTRADO LANÇAMENTOS");
  return d;
}

}  // namespace

// Uses the twelve-value row layout, hence the false passed to contas. With no output flags set,
// the single button fills the grid.
Declaracao consulta() {
  Declaracao d = contas(134, QStringLiteral("Consulta contas a pagar / receber - 134"), false);
  d.colunas = {{QStringLiteral("ID"), QStringLiteral("It."), reports::Tipo::Inteiro, 8},
               {QStringLiteral("Titulo"), QStringLiteral("Título"), reports::Tipo::Texto, 25},
               {QStringLiteral("Nome"), QStringLiteral("Nome"), reports::Tipo::Texto, 45},
               {QStringLiteral("CodExp"), QStringLiteral("CodExp"), reports::Tipo::Texto, 20},
               {QStringLiteral("DataVencimento"), QStringLiteral("Dt.Vcto."), reports::Tipo::Data, 18},
               {QStringLiteral("Valor"), QStringLiteral("Val.Tit"), reports::Tipo::Dinheiro, 22, true},
               {QStringLiteral("DataPagamento"), QStringLiteral("Dt. Pgto."), reports::Tipo::Data, 18},
               {QStringLiteral("ValorPago"), QStringLiteral("ValorPago"), reports::Tipo::Dinheiro, 22, true},
               {QStringLiteral("Banco"), QStringLiteral("Banco"), reports::Tipo::Texto, 10},
               {QStringLiteral("Agencia"), QStringLiteral("Agencia"), reports::Tipo::Texto, 14},
               {QStringLiteral("Conta"), QStringLiteral("Conta"), reports::Tipo::Texto, 16},
               {QStringLiteral("Cheque"), QStringLiteral("Cheque"), reports::Tipo::Texto, 16}};
  d.saidas = 0;
  d.botoes = {{QStringLiteral("Executa2"), QStringLiteral("Consulta"), Grade}};
  return d;
}

// Uses the eleven-value layout, which ends in the history text that the query lacks.
Declaracao relatorio() {
  Declaracao d = contas(136, QStringLiteral("Contas a pagar/receber - 136"), true);
  d.tituloRelatorio = QStringLiteral("CONTAS A RECEBER");
  d.colunas = {{QStringLiteral("Titulo"), QStringLiteral("TITULO"), reports::Tipo::Texto, 22, false, 2, true},
               {QStringLiteral("Nome"), QStringLiteral("NOME / HISTÓRICO"), reports::Tipo::Texto, 45},
               {QStringLiteral("Valor"), QStringLiteral("VALOR"), reports::Tipo::Dinheiro, 22, true},
               {QStringLiteral("DataVencimento"), QStringLiteral("DT.VENC. "), reports::Tipo::Data, 18},
               {QStringLiteral("ValorPago"), QStringLiteral("VL.PAGO"), reports::Tipo::Dinheiro, 22, true},
               {QStringLiteral("DataPagamento"), QStringLiteral("DT.PAG."), reports::Tipo::Data, 18},
               {QStringLiteral("Banco"), QStringLiteral("BCO."), reports::Tipo::Texto, 10},
               {QStringLiteral("Agencia"), QStringLiteral("AGENC."), reports::Tipo::Texto, 14},
               {QStringLiteral("Conta"), QStringLiteral("CTA."), reports::Tipo::Texto, 16},
               {QStringLiteral("Cheque"), QStringLiteral("CHEQUE"), reports::Tipo::Texto, 16},
               {QStringLiteral("HISTORICO"), QStringLiteral("HISTÓRICO"), reports::Tipo::Texto, 45}};
  // the kind of account and the date basis head the report
  d.impresso = [](const Tabela& t, const Cabecalho& c) {
    // The heading received is const, so a copy carries the new title. With payables chosen and the
    // payment box ticked it reads "CONTAS A PAGAR - POR DATA DE PGTO.", in place of the fixed
    // tituloRelatorio.
    Cabecalho h = c;
    h.titulo = (c.opcoes.value(kTipo).toInt() == APagar ? QStringLiteral("CONTAS A PAGAR") : QStringLiteral("CONTAS A RECEBER")) +
               QStringLiteral(" - ") +
               (c.opcoes.value(kPorPagamento).toBool() ? QStringLiteral("POR DATA DE PGTO.") : QStringLiteral("POR DATA DE VCTO."));
    return relatorioPadrao(t, h);
  };
  d.saidas = Pdf | Csv;
  d.csvWindows1252 = true;
  d.botoes = {{QStringLiteral("Executa2"), QStringLiteral("IMPRIMIR RELATÓRIO"), Imprimir}};
  d.prefixoPdf = QStringLiteral("ConPagRec_");
  d.nomeArquivo = QStringLiteral("ContasPagarReceber");
  // The constructor of window 136 finds these controls again by the names given here, so both must
  // agree. The combo starts without items because its accounts depend on the kind chosen;
  // listaContas fills it.
  d.campos = [](app::FormBuilder& b) {
    b.filter("SpeedButton2", QStringLiteral("FILTRAR POR FORNECEDOR CTAS PAGAR/RECEB."), "FRepCR", "SpeedButton3");
    b.combo("FPla", QStringLiteral("FILTRAR PELO PLANO DE CONTAS"), {});
  };
  return d;
}

// Starts from base and not from contas, so it has no party filters. Its one option is an item
// index passed as it is to the finance query.
Declaracao balancete() {
  Declaracao d = base(137, QStringLiteral("Balancete financeiro - 137"));
  d.tituloRelatorio = QStringLiteral("Balancete financeiro");
  d.opcoes = {{QStringLiteral("TipFin"), QStringLiteral("Tipo de movmento financeiro"),
               {QStringLiteral("Todos"), QStringLiteral("Previsto"), QStringLiteral("Realizado")}, 0}};
  d.colunas = {{QStringLiteral("Conta"), QStringLiteral("Conta"), reports::Tipo::Texto, 30},
               {QStringLiteral("Nome"), QStringLiteral("Descrição"), reports::Tipo::Texto, 70},
               {QStringLiteral("Valor"), QStringLiteral("Valor"), reports::Tipo::Dinheiro, 30},
               {QStringLiteral("Perc"), QStringLiteral("Perc."), reports::Tipo::Dinheiro, 25}};
  d.coleta = [](const Filtros& f, Contexto& c) {
    QVector<Linha> out;
    for (const LinhaBalancete& b : finance::balancete(c.main, f.inicio, f.fim, f.opcao(QStringLiteral("TipFin")).toInt()))
      out << Linha{b.conta, b.nome, b.valor, b.perc};
    return out;
  };
  d.impresso = [](const Tabela& t, const Cabecalho& c) {
    // The order follows the items of the option above: index 2 adds " - REALIZADOS" to the title.
    // QStringList::value gives an empty text for an index outside the list.
    static const QStringList tipos = {QStringLiteral("TODOS"), QStringLiteral("PREVISTOS"), QStringLiteral("REALIZADOS")};
    Cabecalho h = c;
    h.titulo += QStringLiteral(" - ") + tipos.value(c.opcoes.value(QStringLiteral("TipFin")).toInt());
    auto r = relatorioPadrao(t, h);
    // group accounts print their code and name in red
    r->onBeforePrint([](report::Object& o, const report::PrintContext& ctx) {
      // The hook is called for other objects of the report as well. Both coloured ones are judged
      // by C0, the first column, which holds the account code; so the name takes its colour from
      // the code beside it, not from its own text.
      if (o.name != QLatin1String("Conta") && o.name != QLatin1String("Nome")) return;
      const QString conta = ctx.value(QStringLiteral("QRel"), QStringLiteral("C0")).toString();
      // Black is set explicitly so that a red left by a group account does not stay for a later
      // entry account. Anything other than Lancavel::Sim, an invalid code included, prints red.
      o.font.color = plano::lancavel(conta) == plano::Lancavel::Sim ? QColor(Qt::black) : QColor(Qt::red);
    });
    return r;
  };
  d.saidas = Pdf;
  d.botoes = {{QStringLiteral("Executa"), QStringLiteral("IMPRIMIR"), Imprimir}};
  d.prefixoPdf = QStringLiteral("Balancete_");
  d.nomeArquivo = QStringLiteral("Balancete");
  return d;
}

// Passes 0 where the filter list of window 136 passes 1 or 2 for the kind of account, so the table
// is not tied to receivables or payables.
Tabela tabelaPlano(db::Connection& main) {
  Tabela t;
  t.colunas = {{QStringLiteral("CODRED"), QStringLiteral("Codigo red."), reports::Tipo::Inteiro, 25},
               {QStringLiteral("CODIGOEXPANDIDO"), QStringLiteral("Codigo expandido"), reports::Tipo::Texto, 45},
               {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), reports::Tipo::Texto, 80}};
  for (const plano::Conta& c : plano::contas(main, 0, true))
    t.linhas << Linha{qint64(c.codRed), c.codigoExpandido, c.descricao};
  return t;
}

}  // namespace finance::relatorios

TRepForDet134::TRepForDet134(QWidget* parent) : JanelaRelatorio(finance::relatorios::consulta(), parent) {}

// The base constructor receives the declaration first; the controls declared in campos are then
// looked up by object name and wired here.
TRepForDet136::TRepForDet136(QWidget* parent) : JanelaRelatorio(finance::relatorios::relatorio(), parent) {
  SpeedButton2 = findChild<QPushButton*>(QStringLiteral("SpeedButton2"));
  SpeedButton3 = findChild<QPushButton*>(QStringLiteral("SpeedButton3"));
  FRepCR = findChild<QLabel*>(QStringLiteral("FRepCR"));
  FPla = findChild<QComboBox*>(QStringLiteral("FPla"));
  connect(SpeedButton2, &QPushButton::clicked, this, [this] {
    // A code of 0 means that nothing was chosen, and it clears the filter. The chosen row is read
    // only when the code is not 0, since otherwise there may be no row to read.
    const auto escolha = app::abreConsulta(139);
    CodRepCRFil = app::codigoEscolhido(escolha);
    FRepCR->setText(CodRepCRFil == 0 ? app::kSemFiltro : escolha->value(QStringLiteral("DESCRICAO")).toString());
  });
  connect(SpeedButton3, &QPushButton::clicked, this, [this] {
    CodRepCRFil = 0;
    FRepCR->setText(app::kSemFiltro);
  });
  // only accounts that take entries, of the kind chosen, can filter
  auto listaContas = [this] {
    // The radio index counts from 0 and account kinds from 1: "A Receber" is 0 and asks for kind
    // 1, "A Pagar" is 1 and asks for kind 2.
    const auto* tipo = qobject_cast<ui::RadioGroup*>(Opcoes.value(QStringLiteral("TipLanConVcto")));
    const int tipoConta = (tipo ? tipo->itemIndex() : 0) + 1;
    // Clearing and filling the combo would emit currentIndexChanged and write CodPlaFil along the
    // way. With the signals held back, the filter is set to 0 by hand to match the first item.
    const QSignalBlocker quieto(FPla);
    FPla->clear();
    FPla->addItem(app::kSemFiltro, 0);
    CodPlaFil = 0;
    try {
      for (const finance::plano::Conta& c : finance::plano::contas(data::DMTab().main(), tipoConta, true))
        if (finance::plano::lancavel(c.codigoExpandido) == finance::plano::Lancavel::Sim)
          FPla->addItem(c.codigoExpandido + QStringLiteral(" ") + c.descricao, c.codRed);
    } catch (const db::Error&) {
      // the list stays without accounts
    }
  };
  // Run once now, so the combo is filled before the user touches the kind, and again whenever the
  // kind is clicked. A change of kind drops the account chosen before.
  listaContas();
  if (auto* tipo = qobject_cast<ui::RadioGroup*>(Opcoes.value(QStringLiteral("TipLanConVcto"))))
    connect(tipo, &ui::RadioGroup::clicked, this, listaContas);
  connect(FPla, &QComboBox::currentIndexChanged, this, [this] { CodPlaFil = FPla->currentData().toInt(); });
}

// Hands the two private filters to the collector under the keys it reads; 0 stands for no filter
// in both.
void TRepForDet136::completa(reports::Filtros& f) const {
  f.opcoes.insert(QStringLiteral("CodRepCR"), CodRepCRFil);
  f.opcoes.insert(QStringLiteral("CodPla"), CodPlaFil);
}

TRepForDet137::TRepForDet137(QWidget* parent) : JanelaRelatorio(finance::relatorios::balancete(), parent) {}

REPPELM_REGISTER_WINDOW(134, TRepForDet134)
REPPELM_REGISTER_WINDOW(136, TRepForDet136)
REPPELM_REGISTER_WINDOW(137, TRepForDet137)
