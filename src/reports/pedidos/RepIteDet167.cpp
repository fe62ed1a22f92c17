/*
 * Declares window 167, which lists the quotes of a period, prints or e-mails them and fills a
 * spreadsheet with a layout of its own. opcoes() turns the user's choices into the query's
 * options, and the rows it yields feed grid, print and sheet alike. The print drops the last three
 * columns, while the sheet reorders them all through the Col positions. Apart from the report, an
 * extra button copies the quotes' percentages to orders and tells how many were changed.
 */
#include "reports/pedidos/RepIteDet167.h"

#include <QLocale>
#include <QPushButton>

#include "app/FormBuilder.h"
#include "app/WindowRegistry.h"
#include "data/DataModule.h"
#include "platform/db/Db.h"
#include "platform/excel/NovaPlanilha.h"
#include "platform/report/Report.h"
#include "platform/ui/Make.h"
#include "reports/Saidas.h"
#include "reports/pedidos/Comum.h"
#include "reports/Opcoes.h"

using namespace reports;
using pedidos::PedidoEfetivado;

namespace {

const QString kTipoSitOrc = QStringLiteral("TipoSitOrc");
const QString kPorEmail = QStringLiteral("PorEmail");

// Indexed by the same number as the labels of the kTipoSitOrc option, so both lists must keep one
// order.
const QStringList kSituacoes = {QStringLiteral("TODOS OS ORÇAMENTOS"),
                                QStringLiteral("OS ORÇAMENTOS TRNSNFORMADOS EM PEDIDOS"),
                                QStringLiteral("OS ORÇAMENTOS NÃO TRNSNFORMADOS EM PEDIDOS")};

// Positions in d.colunas, and so also in each row. The sheet picks titles and values by them; a
// column moved there must move here too.
enum Col { cRepresentada, cPedido, cData, cOrdCom, cCliente, cQtd, cValor, cEntrega, cCondicao, cCidade };

}  // namespace

pedidos::OpcoesEfetivados TRepForDet167::opcoes(const QVariantMap& o) {
  pedidos::OpcoesEfetivados r;
  r.orcamentos = true;
  // The clamp keeps the cast within the three situations: a missing option reads as 0, and a stray
  // 5 would become 2.
  r.situacaoOrcamento = pedidos::SituacaoOrcamento(std::clamp(o.value(kTipoSitOrc).toInt(), 0, 2));
  r.semIpiSt = o.value(kSemIpiSt).toBool();
  r.fantasiaCliente = o.value(kPorFanCli).toBool();
  r.fantasiaRepresentada = o.value(kPorFanRep).toBool();
  return r;
}

Declaracao TRepForDet167::declara() {
  Declaracao d;
  d.numero = 167;
  d.titulo = QStringLiteral("Relatório de orçamentos efetivados no período - 167");
  d.tituloRelatorio = QStringLiteral("ORÇAMENTOS EFETIVADOS NO PERÍODO");
  d.filtros = {{Filtro::Representada},
               {Filtro::Cliente},
               {Filtro::Vendedor},
               pedidos::filtroNomeado(Filtro::Colecao, QStringLiteral("FILTRAR COLEÇÃO"), "SpeedButton9", "FCol",
                                      "SpeedButton12"),
               {Filtro::Estado, QStringLiteral("Selecione a U.F.")},
               {Filtro::Cidade, QStringLiteral("Sel.a cidade com duplo clique ")}};
  d.opcoes = {{kTipoSitOrc, QStringLiteral("Situação dos orçamentos"),
               {QStringLiteral("Todos"), QStringLiteral("Os transformados em pedidos"),
                QStringLiteral("Os não transformandos em pedidos")},
               0},
              {kSemIpiSt, QStringLiteral("Sem Ipi e ST")},
              {kPorFanCli, QStringLiteral("Com nome fantasia do cliente")},
              {kPorFanRep, QStringLiteral("Com nome fantasia da representada")},
              {kPorEmail, QStringLiteral("Enviar por e-mail")}};
  d.colunas = {{QStringLiteral("REPRESENTADA"), QStringLiteral("REPRESETNADA"), Tipo::Texto, 45},
               {QStringLiteral("PEDIDO"), QStringLiteral("ORÇAM."), Tipo::Inteiro, 16},
               {QStringLiteral("DataPedido"), QStringLiteral("DT.ORÇ. "), Tipo::Data, 20},
               {QStringLiteral("OrdCom"), QStringLiteral("ORD.COM."), Tipo::Texto, 22, false, 2, true},
               {QStringLiteral("CLIENTE"), QStringLiteral("CLIENTE"), Tipo::Texto, 82},
               {QStringLiteral("QTD"), QStringLiteral("QTD."), Tipo::Numero, 20, true, 0},
               {QStringLiteral("ValorPedido"), QStringLiteral("TOTAL"), Tipo::Dinheiro, 30, true},
               {QStringLiteral("DataEntrega"), QStringLiteral("PREVISÃO DE FATURAMENTO"), Tipo::Texto, 30},
               {QStringLiteral("CondicaoPagamento"), QStringLiteral("CONDIÇÃO DE PAGAMENTO"), Tipo::Texto, 40},
               {QStringLiteral("Cidade"), QStringLiteral("CIDADE"), Tipo::Texto, 40}};
  d.coleta = [](const Filtros& f, Contexto& c) {
    QVector<Linha> linhas;
    // Today's date is read at each collection, so a window left open overnight uses the new day.
    for (const PedidoEfetivado& p : pedidos::efetivados(c, f, opcoes(f.opcoes), QDate::currentDate()).pedidos)
      linhas << Linha{p.representada, qint64(p.pedido), p.data,     p.ordCom,   p.cliente,
                      p.qtd,          p.valor,          p.dataEntrega, p.condicao, p.cidade};
    return linhas;
  };
  d.antes = [](const Filtros& f, int& saidas) {
    // A print request becomes either an e-mail or a print, never both, and the assignment drops
    // whatever else was asked along with it. Requests without the Imprimir bit pass unchanged.
    if (saidas & Imprimir) saidas = f.opcao(kPorEmail).toBool() ? Email : Imprimir;
    return QString();
  };
  d.impresso = [](const Tabela& t, const Cabecalho& c) {
    Cabecalho cab = c;
    // The situation is printed as one more filter text. An index outside the list gives an empty
    // text.
    cab.filtros << kSituacoes.value(c.opcoes.value(kTipoSitOrc).toInt());
    // Added together with the text above, so that the two lists grow by the same count.
    cab.tipos << Filtro::Estado;
    // Delivery, payment terms and city stay off the paper. The manufacturer remains the first
    // column, which is the 0 grouped by.
    auto r = relatorioPadrao(t.so({QStringLiteral("REPRESENTADA"), QStringLiteral("PEDIDO"),
                                   QStringLiteral("DataPedido"), QStringLiteral("OrdCom"), QStringLiteral("CLIENTE"),
                                   QStringLiteral("QTD"), QStringLiteral("ValorPedido")}),
                             cab, {0});
    // Each quote is one row, so the row count is the number of quotes; 1500 of them print as
    // 1.500.
    report::Memo& m = r->summary(13).addMemo(
        QStringLiteral("TotPedR"), {0, 7, 80, 5},
        QStringLiteral("Tot. orç.: ") + QLocale(QLocale::Portuguese, QLocale::Brazil).toString(t.linhas.size()));
    m.font = report::Font::pt(QStringLiteral("Arial"), 8, true);
    m.literal = true;
    return r;
  };
  d.planilha = [](excel::NovaPlanilha& planilha, const Tabela& t, const Cabecalho& c) {
    Tabela p;
    // The sheet's own order, eleven columns from 0 to 10. The two class columns have no
    // counterpart in the grid.
    p.colunas = {t.colunas[cPedido], t.colunas[cData], t.colunas[cCliente], t.colunas[cRepresentada],
                 t.colunas[cQtd], t.colunas[cValor],
                 {QStringLiteral("CodCla"), QStringLiteral("COD.CLA"), Tipo::Inteiro, 12},
                 {QStringLiteral("Classe"), QStringLiteral("CLASSE"), Tipo::Texto, 20},
                 t.colunas[cEntrega], t.colunas[cCondicao], t.colunas[cCidade]};
    // These are copies of the grid's columns, so the new titles leave the grid as it was.
    p.colunas[0].titulo = QStringLiteral("PEDIDO");
    p.colunas[1].titulo = QStringLiteral("DATA");
    p.colunas[10].titulo = QString();  // the sheet's city column has no title
    // Same order as p.colunas. The class code is 0 and the class name empty in every row, because
    // the collected rows hold no class; the two cells must stay, or the last three values would
    // slide under the wrong titles.
    for (const Linha& l : t.linhas)
      p.linhas << Linha{l[cPedido], l[cData], l[cCliente], l[cRepresentada], l[cQtd],     l[cValor],
                        qint64(0),  Valor(),  l[cEntrega], l[cCondicao],      l[cCidade]};
    // Paired by position with the first three entries of d.filtros. Filters after those three are
    // not written to the sheet.
    const QStringList rotulos = {QStringLiteral("REPRESENTADA: "), QStringLiteral("CLIENTE: "),
                                 QStringLiteral("VENDEDOR: ")};
    QStringList filtros;
    // value(i) gives an empty text when the header has fewer filters, so the label then stands
    // alone.
    for (int i = 0; i < rotulos.size(); ++i) filtros << rotulos[i] + c.filtros.value(i);
    planilhaPedidos(planilha, p, QStringLiteral("PEDIDOS EFETIVADOS NO PERÍODO"), c.periodo, filtros);
  };
  pedidos::saidasEfetivados(d);
  // Set after the call above, so this name holds whatever that call put into the declaration.
  d.nomeArquivo = QStringLiteral("OrcamentosEfetivados");
  // The constructor looks this button up by its object name; the two names must stay equal.
  d.campos = [](app::FormBuilder& b) { b.button(b.buttonRow(), "SpeedButton3", QStringLiteral(".")); };
  return d;
}

TRepForDet167::TRepForDet167(QWidget* parent) : JanelaRelatorio(declara(), parent) {
  // Works only because the base constructor has already built the fields declared in d.campos.
  SpeedButton3 = findChild<QPushButton*>(QStringLiteral("SpeedButton3"));
  connect(SpeedButton3, &QPushButton::clicked, this, &TRepForDet167::gravaPercentuais);
}

// Runs on the main database connection and reports the count it gets back. A database error ends
// in a message here instead of leaving the slot as an exception, which Qt's event loop does not
// support.
void TRepForDet167::gravaPercentuais() {
  try {
    const int n = pedidos::percentuaisDosOrcamentos(data::DMTab().main());
    Mensagem(QStringLiteral("FIM - %1 pedido(s) com os percentuais do orçamento").arg(n));
  } catch (const db::Error& e) {
    Mensagem(QString::fromUtf8(e.what()));
  }
}

REPPELM_REGISTER_WINDOW(167, TRepForDet167)
