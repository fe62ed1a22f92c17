/*
 * Sets the representative's commission against the salesperson's, movement by movement, in print
 * or in a workbook. coleta passes the chosen grouping to comissoes::comparacao and stores both
 * customer and salesperson in each row, whichever was chosen. impresso then keeps the one grouped
 * by as its first column and adds the difference of the two totals under the summary. planilha
 * ignores the grouping and orders the movements by manufacturer. Cells are read by the positions
 * in Col, which have to follow d.colunas.
 */
#include "reports/comissoes/RepIteDet131.h"

#include <algorithm>
#include <numeric>

#include "app/WindowRegistry.h"
#include "platform/excel/NovaPlanilha.h"
#include "platform/report/Report.h"
#include "reports/Saidas.h"
#include "reports/comissoes/Comissoes.h"
#include "reports/comissoes/Comum.h"

using namespace reports;
using core::Money;

namespace {

const QString kOp = QStringLiteral("Op");

enum Col { cCliente, cVendedor, cPedido, cData, cNf, cRep, cValPed, cPerRep, cPerVen, cEntregue, cComRep, cComVen, cSemValor };

comissoes::Agrupamento agrupamento(const QVariantMap& o) {
  // Only choice 1 groups by salesperson; 0, an unset option and any other number group by
  // customer.
  return o.value(kOp).toInt() == 1 ? comissoes::Agrupamento::Vendedor : comissoes::Agrupamento::Cliente;
}

std::unique_ptr<report::Report> impresso(const Tabela& t, const Cabecalho& c) {
  const bool porVendedor = agrupamento(c.opcoes) == comissoes::Agrupamento::Vendedor;
  // Title and captions are changed in a copy, since c is constant; tipos and filtros run in
  // parallel, so one index finds a filter's kind and its caption.
  Cabecalho cab = nomeiaSemFiltro(c);
  cab.titulo = porVendedor ? QStringLiteral("COMISSÕES EFETIVADAS POR CLIENTE(S)") : QStringLiteral("Comissão comparativa  ");
  // the customer filter is not printed
  for (int i = 0; i < cab.tipos.size(); ++i)
    if (cab.tipos[i] == Filtro::Cliente) cab.filtros[i].clear();
  // The grouping column comes first, then the ten from cPedido to cComVen, so {0} groups by it.
  // The other name and cSemValor are not printed.
  const QString grupo = t.colunas[porVendedor ? cVendedor : cCliente].campo;
  QStringList campos{grupo};
  for (int i = cPedido; i <= cComVen; ++i) campos << t.colunas[i].campo;
  auto r = relatorioPadrao(t.so(campos), cab, {0});
  comissoes::rotuloTotal(*r, QStringLiteral("Totais:"));
  for (const char* n : {"TotalValorPedido", "TotalValorEntregue"})
    if (report::Object* o = r->findObject(QLatin1String(n))) o->visible = false;
  const Linha tot = t.totais();
  // The representative's total less the salesperson's: 500.00 and 320.00 give 180.00, and the
  // result is negative when the salesperson's is the larger. A table without rows gives zero
  // before tot is indexed.
  const Money diferenca = t.vazia() ? Money() : std::get<Money>(tot[cComRep]) - std::get<Money>(tot[cComVen]);
  comissoes::linhasResumo(*r, {{QStringLiteral("Diferença:"), dinheiro(diferenca)}}, QStringLiteral("TotalComissaoPedido"));
  return r;
}

// Title rows 2 to 6, headings in row 7, one row per movement from row 9 in
// manufacturer order; "*" beside an order whose value is empty. No totals.
void planilha(excel::NovaPlanilha& p, const Tabela& t, const Cabecalho& c) {
  // Five texts take rows 2 to 6; row 7 holds the headings and row 8 stays blank.
  comissoes::titulos(p, 2, {QStringLiteral("COMISSÃO COMPARATIVA"), c.periodo,
                            QStringLiteral("REPRESENTADA: ") + c.filtros.value(0),
                            QStringLiteral("CLIENTE: ") + c.filtros.value(1), QStringLiteral("VENDEDOR: ") + c.filtros.value(2)});
  comissoes::cabecalhos(p, 7, {QStringLiteral("PEDIDO"), QStringLiteral("DATA PAGAMENTO"), QStringLiteral("TÍTULO"),
                               QStringLiteral("REPRESENTADA"), QStringLiteral("VENDEDOR"), QStringLiteral("CLIENTE"),
                               QStringLiteral("VALOR DO PEDIDO"), QStringLiteral("PERC. REPRESENTADA"),
                               QStringLiteral("PERC. VENDEDOR"), QStringLiteral("COMISSÃO DO REPRESENTANTE "),
                               QStringLiteral("COMISSÃO DO VENDEDOR")});
  // Row numbers are sorted instead of rows, because t is constant and t.texto needs the original
  // number. For manufacturers B, A, B the order is 1, 0, 2, equal names keeping their sequence.
  QVector<int> ordem(t.linhas.size());
  std::iota(ordem.begin(), ordem.end(), 0);
  std::stable_sort(ordem.begin(), ordem.end(), [&t](int a, int b) { return t.texto(a, cRep) < t.texto(b, cRep); });
  int l = 9;
  for (int i : ordem) {
    const Linha& v = t.linhas[i];
    p.numero(l, 1, double(std::get<qint64>(v[cPedido])));
    p.data(l, 2, std::get<QDate>(v[cData]));
    p.texto(l, 3, t.texto(i, cNf));
    p.texto(l, 4, t.texto(i, cRep));
    p.texto(l, 5, t.texto(i, cVendedor));
    p.texto(l, 6, t.texto(i, cCliente));
    p.numero(l, 7, std::get<Money>(v[cValPed]).toDouble(), excel::Formato::Dinheiro);
    p.numero(l, 8, std::get<double>(v[cPerRep]), excel::Formato::Dinheiro);
    p.numero(l, 9, std::get<double>(v[cPerVen]), excel::Formato::Dinheiro);
    p.numero(l, 10, std::get<Money>(v[cComRep]).toDouble(), excel::Formato::Dinheiro);
    p.numero(l, 11, std::get<Money>(v[cComVen]).toDouble(), excel::Formato::Dinheiro);
    // The mark goes in column 12, past the last heading; coleta stores the flag as 1 or 0.
    if (std::get<qint64>(v[cSemValor])) p.texto(l, 12, QStringLiteral("*"));
    ++l;
  }
  for (int i = 1; i <= 11; ++i) p.largura(i, i >= 4 && i <= 6 ? 30 : 14);
}

}  // namespace

Declaracao TRepForDet131::declara() {
  Declaracao d;
  d.numero = 131;
  d.titulo = QStringLiteral("Comis. comparativa (recebeu x pagou) - Pedidos baixados - 131");
  d.tituloRelatorio = QStringLiteral("Comissão comparativa  ");
  d.periodo.padraoDias = -1;
  d.periodo.aoEntrar = Periodo::AoEntrar::Hoje;
  d.filtros = {{Filtro::Representada}, {Filtro::Cliente}, {Filtro::Vendedor}};
  d.opcoes = {{kOp, QStringLiteral("Opção do relatório"), {QStringLiteral("Por cliente"), QStringLiteral("Por vendedor")}, 0}};
  // Two name columns, three from colunasMovimento, the one given to it, its six figures and the
  // flag: 2 + 3 + 1 + 6 + 1 gives the thirteen positions of Col.
  d.colunas = QVector<Coluna>{{QStringLiteral("Cliente"), QStringLiteral("Cliente"), Tipo::Texto, 60},
                              {QStringLiteral("Vendedor"), QStringLiteral("Vendedor"), Tipo::Texto, 60}} +
              comissoes::colunasMovimento(
                  {{QStringLiteral("Representada"), QStringLiteral("Nome da representada"), Tipo::Texto, 42}}) +
              QVector<Coluna>{{QStringLiteral("SemValor"), QStringLiteral("*"), Tipo::Inteiro, 4}};
  d.coleta = [](const Filtros& f, Contexto& c) {
    QVector<Linha> out;
    for (const comissoes::Comparacao& m : comissoes::comparacao(c, f, agrupamento(f.opcoes)))
      out << Linha{m.cliente, m.vendedor, qint64(m.pedido), m.quando, m.nf, m.representada} +
                 comissoes::figurasMovimento(m) + Linha{qint64(m.semValorPedido ? 1 : 0)};
    return out;
  };
  d.impresso = impresso;
  d.planilha = planilha;
  d.saidaSemLinhas = true;
  d.saidas = Imprimir;
  d.botoes = {{QStringLiteral("SpeedButton3"), QStringLiteral("PARA O EXCEL"), Excel}};
  d.mensagemExcel = QStringLiteral("PROCESSO EFETIVADO..");
  d.nomeArquivo = QStringLiteral("ComissaoComparativa");
  return d;
}

TRepForDet131::TRepForDet131(QWidget* parent) : JanelaRelatorio(declara(), parent) {}

REPPELM_REGISTER_WINDOW(131, TRepForDet131)
