/*
 * Lists the items that customers ordered in a period, for the grid, the printer or a sheet. The
 * query's table reaches the print cut to nine columns, and the sheet as a copy sorted anew.
 * Columns are looked up by name, so the order of the query's columns does not matter to either
 * output. The window adds no behaviour of its own beyond the declaration.
 */
#include "reports/analises/RepIteDet126.h"

#include "app/FormBuilder.h"
#include "app/WindowRegistry.h"
#include "platform/excel/NovaPlanilha.h"
#include "platform/report/Report.h"
#include "reports/Saidas.h"
#include "reports/analises/Comum.h"
#include "reports/analises/Produtos.h"

using namespace reports;
using namespace reports::analises;

namespace {

const QString kCodigoProduto = QStringLiteral("COD_DA_FABRICA");

}  // namespace

void TRepForDet126::planilha(excel::NovaPlanilha& p, const Tabela& t, const Cabecalho& c) {
  // Gives the filter's caption, or the text passed in when the filter is open, so the heading rows
  // name the filter that was not used.
  auto ou = [&](Filtro f, const QString& sem) {
    const QString l = legenda(c, f);
    return l == app::kSemFiltro ? sem : l;
  };
  p.texto(2, 1, QStringLiteral("Produtos por clientes"));
  p.texto(3, 1, ou(Filtro::Representada, QStringLiteral("SEM FILTRO REPRESENTADA")));
  p.texto(4, 1, ou(Filtro::Cliente, QStringLiteral("SEM FILTRO CLIENTE")));
  p.texto(5, 1, c.periodo);
  const QStringList titulos{QStringLiteral("Cliente"), QStringLiteral("Representada"), QStringLiteral("Produto"),
                            QStringLiteral("DESCRICAO"), QStringLiteral("Pedido"), QStringLiteral("DATA"),
                            QStringLiteral("QTD")};
  for (int i = 0; i < titulos.size(); ++i) p.texto(6, i + 1, titulos[i]);
  // the sheet's order puts the description before the code
  const Tabela o = ordenada(t, {QStringLiteral("NOMCLI"), QStringLiteral("NOMREP"), QStringLiteral("DESPRO"),
                                QStringLiteral("CODPRO")});
  // The index is looked up in the sorted copy, the table the loop reads, and not in the one
  // received.
  auto col = [&](const char* campo) { return o.indice(QLatin1String(campo)); };
  for (int r = 0; r < o.linhas.size(); ++r) {
    // Titles are in row 6 and row 7 stays blank, so the first item, r = 0, lands in row 8.
    const int l = 8 + r;
    // Code and name share one cell, so customer 15 named ABC reads "15 - ABC".
    p.texto(l, 1, o.texto(r, col("CODCLI")) + QStringLiteral(" - ") + o.texto(r, col("NOMCLI")));
    p.texto(l, 2, o.texto(r, col("NOMREP")));
    p.texto(l, 3, o.texto(r, col("CODPRO")));
    p.texto(l, 4, o.texto(r, col("DESPRO")));
    p.texto(l, 5, o.texto(r, col("PED")));
    // The date and the quantity are passed as raw values with their column's description, and the
    // mask sets how they show; the cells before them are plain text.
    celulaPlanilha(p, l, 6, o.linhas[r][col("DATA")], o.colunas[col("DATA")], {{}, QStringLiteral("dd MM yyyy"), false, {}});
    celulaPlanilha(p, l, 7, o.linhas[r][col("QTD")], o.colunas[col("QTD")], {{}, QStringLiteral("#######0"), false, {}});
  }
}

Declaracao TRepForDet126::declara() {
  Declaracao d;
  d.numero = 126;
  d.titulo = QStringLiteral("Produtos por cliente - 126");
  d.tituloRelatorio = QStringLiteral("Produtos por clientes");
  d.filtros = {{Filtro::Representada}, {Filtro::Cliente}};
  Opcao produto{kCodigoProduto, QStringLiteral("Produto para pesquisa (Selecione a repres.)")};
  produto.largura = 20;
  d.opcoes = {produto};
  d.colunas = colunasProdutosCliente();
  d.coleta = [](const Filtros& f, Contexto& c) {
    PerguntaProdutosCliente p;
    p.inicio = f.inicio;
    p.fim = f.fim;
    p.representada = f.codRep;
    p.cliente = f.codCli;
    // There is no check before this query, unlike a search that demands a product: manufacturer,
    // customer and product may all be left open, and a code of blanks arrives as an empty text.
    p.produto = f.opcao(kCodigoProduto).toString().trimmed();
    return produtosPorCliente(c, p);
  };
  d.impresso = [](const Tabela& t, const Cabecalho& c) {
    // DES and VALORUNITARIO appear on paper only, as the sheet has no column for them.
    const Tabela o = t.so({QStringLiteral("NOMCLI"), QStringLiteral("NOMREP"), QStringLiteral("CODPRO"), QStringLiteral("DESPRO"),
                           QStringLiteral("DATA"), QStringLiteral("PED"), QStringLiteral("QTD"), QStringLiteral("DES"),
                           QStringLiteral("VALORUNITARIO")});
    // 0 and 1 are positions in the reduced table, NOMCLI and NOMREP; they must follow any change
    // to the list above.
    return relatorioPadrao(o, c, {0, 1});
  };
  d.planilha = planilha;
  // Only the grid is named here, since printing and Excel have their own buttons in the next
  // lines.
  d.saidas = Grade;
  d.botoes = {{QStringLiteral("Executa2"), QStringLiteral("IMPRIMIR RELATÓRIO"), Imprimir},
              {QStringLiteral("Executa1"), QStringLiteral("PARA O EXCEL"), Excel}};
  d.textoCancela = QStringLiteral("Cancela relatório");
  d.mensagemCancelado = QStringLiteral("RELATÓRIO CANCELADO");
  d.nomeArquivo = QStringLiteral("ProdutosPorCliente");
  return d;
}

TRepForDet126::TRepForDet126(QWidget* parent) : JanelaRelatorio(declara(), parent) {}

REPPELM_REGISTER_WINDOW(126, TRepForDet126)
