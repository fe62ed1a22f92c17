/*
 * Produces one manufacturer's price list as a printed report or a sheet. The collection refuses to
 * run without a manufacturer, then fetches the list, narrowed by collection if one was chosen.
 * Both outputs depend on the numbered fields P1 to P8: the printout shows as many of them as the
 * list needs, while the sheet reserves eight columns for them and puts the colours after those.
 */
#include "reports/analises/RepIteDet091.h"

#include "app/WindowRegistry.h"
#include "platform/db/Db.h"
#include "platform/excel/NovaPlanilha.h"
#include "platform/report/Report.h"
#include "reports/Saidas.h"
#include "reports/analises/Comum.h"
#include "reports/analises/ListaPrecos.h"
#include "reports/pedidos/Comum.h"

using namespace reports;
using namespace reports::analises;

// Heading in rows 1 to 3, titles in row 5, products from row 7. The titles are listed in the same
// order as the cells written below, and the two must be kept in step.
void TRepForDet091::planilha(excel::NovaPlanilha& p, const Tabela& t, const Cabecalho& c) {
  p.texto(1, 1, QStringLiteral("LISTA DE PREÇO"));
  p.texto(2, 1, QStringLiteral("REPRESENTADA: ") + legenda(c, Filtro::Representada));
  p.texto(3, 1, QStringLiteral("Coleção: ") + legenda(c, Filtro::Colecao));
  QStringList titulos{QStringLiteral("PRODUTO"), QStringLiteral("CODIGO BARRA"), QStringLiteral("DESCRIÇÃO"),
                      QStringLiteral("UNIDADE"), QStringLiteral("EMBALAGEM"), QStringLiteral("PRECO"),
                      QStringLiteral("IPI"), QStringLiteral("ST"), QStringLiteral("CODIGO CLASSE"),
                      QStringLiteral("DESC. CLASSE")};
  // The ten fixed titles put P1 in column 11 and P8 in column 18. A reference price still headed
  // with the plain "Preço" gets an empty title, which holds its place so that the later ones do
  // not shift left.
  for (int i = 1; i <= 8; ++i) {
    const QString h = t.colunas[t.indice(QStringLiteral("P%1").arg(i))].titulo;
    titulos << (h == QStringLiteral("Preço") ? QString() : h);
  }
  for (int i = 0; i < titulos.size(); ++i)
    if (!titulos[i].isEmpty()) p.texto(5, i + 1, titulos[i]);
  auto col = [&](const QString& campo) { return t.indice(campo); };
  // an unset catalogue price is a zero in the money format; a table the
  // product has no price in leaves its cell empty
  auto dinheiroDe = [&](int l, int coluna, int r, const QString& campo, bool vazioSemPreco = false) {
    // get_if yields null when the cell holds something other than money, which is how a missing
    // price is told from a price of zero.
    const auto* m = std::get_if<core::Money>(&t.linhas[r][col(campo)]);
    if (!m && vazioSemPreco) return;
    p.numeroMascarado(l, coluna, (m ? *m : core::Money()).toDouble(), QStringLiteral("R$ ###,##0.00"));
  };
  // For the two percentage-like figures: the mask gives two decimals, so 5 appears as 5.00 with
  // the sheet's own decimal sign.
  auto figura = [&](int l, int coluna, int r, const QString& campo) {
    celulaPlanilha(p, l, coluna, t.linhas[r][col(campo)], t.colunas[col(campo)], {{}, QStringLiteral("##0.00"), false, {}});
  };
  for (int r = 0; r < t.linhas.size(); ++r) {
    // The first product goes to row 7, leaving row 6 blank under the titles.
    const int l = 7 + r;
    p.texto(l, 1, t.texto(r, col(QStringLiteral("PRODUTO"))));
    // The suffix is added to each code, so the cell is never a bare run of digits.
    p.texto(l, 2, t.texto(r, col(QStringLiteral("CODIGOBARRA"))) + QStringLiteral(" -"));
    p.texto(l, 3, t.texto(r, col(QStringLiteral("DESCRICAO"))));
    p.texto(l, 4, t.texto(r, col(QStringLiteral("UND"))));
    p.texto(l, 5, t.texto(r, col(QStringLiteral("EMBALAGEM"))));
    dinheiroDe(l, 6, r, QStringLiteral("PRECO"));
    figura(l, 7, r, QStringLiteral("PERIPI"));
    figura(l, 8, r, QStringLiteral("ST"));
    p.texto(l, 9, t.texto(r, col(QStringLiteral("CLASSE"))));
    p.texto(l, 10, t.texto(r, col(QStringLiteral("DESCLA"))));
    // Column 10 + i matches the title positions above: P3 goes to column 13, and its cell stays
    // empty if the product has no such price.
    for (int i = 1; i <= 8; ++i) dinheiroDe(l, 10 + i, r, QStringLiteral("P%1").arg(i), true);
    // The colours arrive as one text with a line for each. Blank lines are dropped, and the rest
    // spread to the right from column 19, the first one after P8, so rows can differ in length.
    const QStringList cores = t.texto(r, col(QStringLiteral("CORES"))).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (int i = 0; i < cores.size(); ++i) p.texto(l, 19 + i, cores[i]);
  }
}

Declaracao TRepForDet091::declara() {
  Declaracao d;
  d.numero = 91;
  d.titulo = QStringLiteral("Lista de preço  - 091");
  d.tituloRelatorio = QStringLiteral("LISTA DE PREÇOS");
  d.periodo.presente = false;
  d.filtros = {{Filtro::Representada}, daRepresentada(Filtro::Colecao, QStringLiteral("FILTRAR POR COLEÇÃO"), QStringLiteral("VOCÊ DEVE SELECINAR UMA EMPRESA"))};
  d.colunas = colunasListaPrecos();
  d.coleta = [](const Filtros& f, Contexto& c) {
    // The whole list hangs on this code, so the run stops here with a message before any query is
    // made.
    if (!f.codRep) throw db::Error(QStringLiteral("VOCÊ DEVE SELECINAR UMA EMPRESA"));
    const QString colecao = f.codCol ? pedidos::nomes(c, "LINHA", "DESCRICAO").value(f.codCol) : QString();
    return listaPrecos(c, f.codRep, colecao);
  };
  // The count is rounded up to an even number: three prices give (3 + 1) / 2 * 2 = 4, so P1 to P4
  // are printed; none gives 1 / 2 * 2 = 0, leaving just the fixed fields.
  d.impresso = [](const Tabela& t, const Cabecalho& c) {
    // the layout with room for every reference price: 0, 2, 4, 6 or 8 of them
    const int n = (precosNaLista(t) + 1) / 2 * 2;
    QStringList campos{QStringLiteral("PRODUTO"), QStringLiteral("CODIGOBARRA"), QStringLiteral("DESCRICAO"),
                       QStringLiteral("EMBALAGEM"), QStringLiteral("UND"), QStringLiteral("PRECO")};
    for (int i = 1; i <= n; ++i) campos << QStringLiteral("P%1").arg(i);
    return relatorioPadrao(t.so(campos), c);
  };
  d.planilha = planilha;
  d.saidas = Grade;
  d.botoes = {{QStringLiteral("Executa2"), QStringLiteral("IMPRIMIR RELATÓRIO"), Imprimir},
              {QStringLiteral("ParaExcel"), QStringLiteral("PARA O EXCEL"), Excel}};
  d.nomeArquivo = QStringLiteral("ListaPrecos");
  return d;
}

TRepForDet091::TRepForDet091(QWidget* parent) : JanelaRelatorio(declara(), parent) {}

REPPELM_REGISTER_WINDOW(91, TRepForDet091)
