/*
 * Lists the commission expected on the orders of a period, on paper or in a workbook. declara
 * describes the whole window as data, and the constructor hands that description to the base
 * class. coleta turns each entry of comissoes::previsao into one row, and both impresso and
 * planilha draw from the Tabela built on those rows. Cells are found by position, so the columns,
 * the row built in coleta and the indexes in planilha have to change together.
 */
#include "reports/comissoes/RepIteDet063.h"

#include "app/WindowRegistry.h"
#include "platform/excel/NovaPlanilha.h"
#include "platform/report/Report.h"
#include "reports/Saidas.h"
#include "reports/comissoes/Comissoes.h"
#include "reports/comissoes/Comum.h"

using namespace reports;
using core::Money;

namespace {

// Title, the three filters and the period in rows 2 to 6, headings in row
// 7, the orders from row 9 and the two sums two rows below the last.
void planilha(excel::NovaPlanilha& p, const Tabela& t, const Cabecalho& c) {
  // One title, three filter captions and one period make five texts, which fill rows 2 to 6.
  // Another filter would push the period into row 7, where the headings go.
  comissoes::titulos(p, 2, QStringList{c.titulo} + c.filtros + QStringList{c.periodo});
  comissoes::cabecalhos(p, 7, {QStringLiteral("PEDIDO"), QStringLiteral("DATA"), QStringLiteral("CLIENTE"),
                               QStringLiteral("REPRESETNADA"), QStringLiteral("Val. Pedido"), QStringLiteral("Comissão")});
  int l = 9;
  for (const Linha& v : t.linhas) {
    // std::get throws when a cell holds another type, so each index must match the type coleta
    // stored there.
    p.numero(l, 1, double(std::get<qint64>(v[0])));
    p.data(l, 2, std::get<QDate>(v[1]));
    p.texto(l, 3, std::get<QString>(v[2]));
    p.texto(l, 4, std::get<QString>(v[3]));
    p.numero(l, 5, std::get<Money>(v[4]).toDouble(), excel::Formato::Dinheiro);
    p.numero(l, 6, std::get<Money>(v[5]).toDouble(), excel::Formato::Dinheiro);
    ++l;
  }
  const Linha tot = t.totais();
  // The loop leaves l one past the last order, so l + 1 keeps a blank row: with orders in rows 9
  // to 11, the sums land in row 13.
  p.numero(l + 1, 5, std::get<Money>(tot[4]).toDouble(), excel::Formato::Dinheiro, true);
  p.numero(l + 1, 6, std::get<Money>(tot[5]).toDouble(), excel::Formato::Dinheiro, true);
  for (int i = 1; i <= 6; ++i) p.largura(i, i == 3 || i == 4 ? 40 : 14);
}

}  // namespace

Declaracao TRepForDet063::declara() {
  Declaracao d;
  d.numero = 63;
  d.titulo = QStringLiteral("Relatório de previsão de comissão - 063");
  d.tituloRelatorio = QStringLiteral("PREVISÃO DE COMISSÃO");
  d.periodo.padraoDias = 30;
  d.periodo.aoEntrar = Periodo::AoEntrar::DiasAtras;
  d.periodo.aoEntrarN = 30;
  d.filtros = {{Filtro::Representada}, {Filtro::Cliente}, {Filtro::Vendedor}};
  d.colunas = {{QStringLiteral("PEDIDO"), QStringLiteral("PEDIDO"), Tipo::Inteiro, 16},
               {QStringLiteral("DataPedido"), QStringLiteral("DT.Ped."), Tipo::Data, 20},
               {QStringLiteral("CLIENTE"), QStringLiteral("NOME CLIENTE"), Tipo::Texto, 55},
               {QStringLiteral("REPRESENTADA"), QStringLiteral("REPRESENTADA"), Tipo::Texto, 45},
               {QStringLiteral("ValorPedido"), QStringLiteral("Val.Pedido"), Tipo::Dinheiro, 27, true},
               {QStringLiteral("ValorComissao"), QStringLiteral("COMIS.VEN."), Tipo::Dinheiro, 27, true}};
  d.coleta = [](const Filtros& f, Contexto& c) {
    QVector<Linha> out;
    for (const comissoes::Previsao& p : comissoes::previsao(c, f))
      out << Linha{qint64(p.pedido), p.data, p.cliente, p.representada, p.valorPedido, p.comissao};
    return out;
  };
  // The standard layout is kept, with only the caption of the totals' line replaced.
  d.impresso = [](const Tabela& t, const Cabecalho& c) {
    auto r = relatorioPadrao(t, c);
    comissoes::rotuloTotal(*r, QStringLiteral("Totais:"));
    return r;
  };
  d.planilha = planilha;
  d.saidaSemLinhas = true;
  d.saidas = Imprimir | Excel;
  d.nomeArquivo = QStringLiteral("PrevisaoComissao");
  return d;
}

TRepForDet063::TRepForDet063(QWidget* parent) : JanelaRelatorio(declara(), parent) {}

REPPELM_REGISTER_WINDOW(63, TRepForDet063)
