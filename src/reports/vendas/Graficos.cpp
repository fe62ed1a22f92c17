/*
 * Builds the declarations of four chart windows and gathers the sums they draw. In each
 * declaration coleta turns the filters into table rows and graficos reads those rows back by
 * column position, so the row builders, the column lists and the offsets in the chart code have to
 * change together. The two gatherers each run one statement over CAPPED and split its rows in
 * memory: one into the months of three years, the other into shares by period and code. The two
 * salespeople's windows share one builder and differ in how many periods they ask for.
 */
#include "reports/vendas/Graficos.h"

#include <QMap>
#include <algorithm>

#include "app/FormBuilder.h"
#include "data/Records.h"
#include "platform/core/Format.h"
#include "platform/db/Db.h"
#include "reports/pedidos/Comum.h"
#include "reports/vendas/Percorre.h"
#include "reports/vendas/Anual.h"

namespace reports::vendas {

// A const at namespace scope is private to its source by default; the extern declaration in the
// included header is what makes this one visible elsewhere.
const QString kImprimeGrafico = QStringLiteral("Imprime gráfico (poderá selecionar impressora em pdf)");

namespace {

const QString kSemVendedor = QStringLiteral("SEM VENDEDOR NO PEDIDO");
const QStringList kMesesGrafico = {QStringLiteral("JAN"), QStringLiteral("FEV"), QStringLiteral("MAR"), QStringLiteral("ABR"),
                            QStringLiteral("MAI"), QStringLiteral("JUN"), QStringLiteral("JUL"), QStringLiteral("AGO"),
                            QStringLiteral("SET"), QStringLiteral("OUT"), QStringLiteral("NOV"), QStringLiteral("DEZ")};
// The keys of the three year options. The same array declares them, checks them, reads them and
// names the series, so a key changes in one place.
const QString kAnos[3] = {QStringLiteral("A1"), QStringLiteral("A2"), QStringLiteral("A3")};

QString total(core::Money m) { return core::formatFloat(QStringLiteral("##,###,###,##0.00"), m); }
QString data(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }


// A cell holding anything but Money reads as zero, so the blank row of an empty period can be
// summed without a special case.
core::Money dinheiroDe(const Valor& v) {
  const auto* m = std::get_if<core::Money>(&v);
  return m ? *m : core::Money();
}


// What every chart window shares: "Executar Pesquisa" draws, the print
// button in the window's own row.
Declaracao grafico(int numero, const QString& titulo) {
  Declaracao d;
  d.numero = numero;
  d.titulo = titulo;
  d.saidas = 0;
  d.botoes = {{QStringLiteral("Executa"), QStringLiteral("Executar Pesquisa"), Graficos}};
  d.saidaSemLinhas = true;
  d.textoCancela = QStringLiteral("Cancela");
  return d;
}

Periodo periodoDoPedido() {
  Periodo p;
  p.padraoDias = 20;
  p.rotuloInicio = QStringLiteral("Data inicial (data do pedido)");
  p.rotuloFim = QStringLiteral("Data final (data do pedido)");
  return p;
}

// The order has to match linhaDe: code, name, share, value. The period column, when asked for,
// goes in front and moves the others by one. The field called TotalVenda holds the percentage; the
// money is in TotVal.
QVector<Coluna> colunasParticipacao(bool comPeriodo) {
  QVector<Coluna> c;
  if (comPeriodo) c << Coluna{QStringLiteral("Periodo"), QStringLiteral("Período"), Tipo::Texto, 40};
  c << Coluna{QStringLiteral("CodRep"), QStringLiteral("Codigo"), Tipo::Inteiro, 15}
    << Coluna{QStringLiteral("Nome"), QStringLiteral("Nome"), Tipo::Texto, 60}
    << Coluna{QStringLiteral("TotalVenda"), QStringLiteral("Percentual"), Tipo::Numero, 20}
    << Coluna{QStringLiteral("TotVal"), QStringLiteral("Total pedidos"), Tipo::Dinheiro, 25, true};
  return c;
}

// The code is stored as qint64 on purpose: vendedores tells a real bar from a blank row by finding
// a qint64 in that cell.
Linha linhaDe(const Participacao& p) { return {qint64(p.codigo), p.nome, p.percentual, p.valor}; }

// A share chart of rows de .. ate - 1 of t, whose columns start at col.
Grafico percentual(const Tabela& t, int de, int ate, int col, const QString& titulo) {
  Grafico g;
  g.titulo = titulo;
  g.percentual = true;
  g.legenda = true;
  SerieGrafico s;
  s.nome = QStringLiteral("TotalVenda");
  // The range is half open, so de equal to ate gives a chart with a title and an empty series.
  for (int i = de; i < ate; ++i) {
    // col is the column of the code, with the name one to its right and the share two. A share
    // that is not a double still adds 0, which keeps categories and values the same length.
    g.categorias << t.texto(i, col + 1);
    const auto* v = std::get_if<double>(&t.linhas[i][col + 2]);
    s.valores << (v ? *v : 0.0);
  }
  g.series << s;
  return g;
}

// Here col is the column of the money itself, not the first column of the share block as in
// percentual.
core::Money soma(const Tabela& t, int de, int ate, int col) {
  core::Money s;
  for (int i = de; i < ate; ++i) s += dinheiroDe(t.linhas[i][col]);
  return s;
}

}  // namespace

TresAnos tresAnos(Contexto& ctx, const std::array<int, 3>& anos, const Filtros& f) {
  QString sql = QStringLiteral("select P.DATAPEDIDO, P.VALORPEDIDO from CAPPED P where (P.DATAPEDIDO between :I0 and "
                               ":F0 or P.DATAPEDIDO between :I1 and :F1 or P.DATAPEDIDO between :I2 and :F2)");
  // condicoes adds the filters' text and liga binds their values, so both must be given the same
  // f.
  sql += pedidos::condicoes(f);
  db::Query q(ctx.main);
  q.prepare(sql);
  for (int k = 0; k < 3; ++k)
    q.bind(QStringLiteral("I%1").arg(k), QDate(anos[k], 1, 1)).bind(QStringLiteral("F%1").arg(k), QDate(anos[k], 12, 31));
  pedidos::liga(q, f);
  TresAnos t;
  percorre(ctx, q, [&](const data::Row& r) {
    const QDate d = r.toDate("DATAPEDIDO");
    const core::Money v = r.toMoney("VALORPEDIDO");
    // the same year typed twice charts the same orders twice
    for (int k = 0; k < 3; ++k)
      if (d.year() == anos[k]) t.meses[k][d.month() - 1] += v;
  });
  return t;
}

// The steps are days, not calendar months. 01/03/2024 to 31/03/2024 moved back 30 days is
// 31/01/2024 to 01/03/2024, so 1 March belongs to both periods. The typed period comes first.
QVector<Intervalo> periodosRecuados(const QDate& inicio, const QDate& fim) {
  QVector<Intervalo> p;
  for (const int dias : {0, 30, 60, 90}) p << Intervalo{inicio.addDays(-dias), fim.addDays(-dias)};
  return p;
}

QVector<QVector<Participacao>> participacoes(Contexto& ctx, const QVector<Intervalo>& periodos, Por por,
                                             const Filtros& f) {
  // One map of sums per period, at the same index as the period. With no periods the query is
  // skipped and the result is empty.
  QVector<QMap<int, core::Money>> somas(periodos.size());
  if (!periodos.isEmpty()) {
    // The query spans the earliest start to the latest end. Rows in a gap between periods are read
    // too and dropped by the test on each period below.
    QDate ini = periodos.first().inicio, fim = periodos.first().fim;
    for (const Intervalo& p : periodos) {
      ini = std::min(ini, p.inicio);
      fim = std::max(fim, p.fim);
    }
    db::Query q(ctx.main);
    q.prepare(QStringLiteral("select P.DATAPEDIDO, P.CODIGOFORNECEDOR, P.CODIGOVENDEDOR, P.VALORPEDIDO from CAPPED P "
                             "where P.DATAPEDIDO between :INI and :FIM") +
              pedidos::condicoes(f));
    q.bind(QStringLiteral("INI"), ini).bind(QStringLiteral("FIM"), fim);
    pedidos::liga(q, f);
    percorre(ctx, q, [&](const data::Row& r) {
      const QDate d = r.toDate("DATAPEDIDO");
      const int codigo = r.toInt(por == Por::Representada ? "CODIGOFORNECEDOR" : "CODIGOVENDEDOR");
      const core::Money v = r.toMoney("VALORPEDIDO");
      // Both ends are inclusive and the loop does not stop at the first match: an order lying in
      // two overlapping periods counts in each of them.
      for (int k = 0; k < periodos.size(); ++k)
        if (d >= periodos[k].inicio && d <= periodos[k].fim) somas[k][codigo] += v;
    });
  }
  const QHash<int, QString> nomes =
      por == Por::Representada ? pedidos::nomes(ctx, "REPRES", "NOME") : pedidos::nomes(ctx, "VENDEDOR", "NOME");
  QVector<QVector<Participacao>> out;
  for (const QMap<int, core::Money>& s : somas) {
    // The total comes from this period's own sums, so the shares of one period do not depend on
    // the others.
    core::Money todo;
    for (const core::Money& v : s) todo += v;
    QVector<Participacao> barras;
    // QMap iterates by key, which gives the bars in ascending order of code.
    for (auto it = s.begin(); it != s.end(); ++it) {
      Participacao p;
      p.codigo = it.key();
      // Code 0 has the fixed text only among salespeople. Any other code missing from the table
      // gets an empty name but keeps its bar and its value.
      p.nome = por == Por::Vendedor && it.key() == 0 ? kSemVendedor : nomes.value(it.key());
      p.valor = it.value();
      p.percentual = percentual(it.value(), todo);
      barras << p;
    }
    out << barras;
  }
  return out;
}

Declaracao declara061() {
  Declaracao d = grafico(61, QStringLiteral("Desempenho gráfico anual - 061"));
  d.periodo.presente = false;
  d.filtros = {{Filtro::Representada}};
  for (int k = 0; k < 3; ++k) {
    Opcao o(kAnos[k], QStringLiteral("%1 º ANO").arg(k + 1));
    o.largura = 6;
    d.opcoes << o;
  }
  // The month's number and name take columns 0 and 1, so year k is in column 2 + k, the offset
  // used by graficos below.
  d.colunas = {{QStringLiteral("Mes"), QStringLiteral("Mês"), Tipo::Inteiro, 12},
               {QStringLiteral("Nome"), QStringLiteral("Nome"), Tipo::Texto, 12}};
  for (int k = 0; k < 3; ++k)
    d.colunas << Coluna{QStringLiteral("PercentualVenda%1").arg(k + 1), QStringLiteral("%1 º ano").arg(k + 1),
                        Tipo::Dinheiro, 30, true};
  d.antes = [](const Filtros& f, int&) {
    for (const QString& a : kAnos)
      if (!inicioDoAno(f.opcao(a).toString()).isValid()) return QStringLiteral("ANO INVÁLIDO!!!");
    return QString();
  };
  d.coleta = [](const Filtros& f, Contexto& c) {
    std::array<int, 3> anos{};
    // toInt gives 0 for text that is not a number; antes checks these same three options and
    // returns a message for an invalid one.
    for (int k = 0; k < 3; ++k) anos[k] = f.opcao(kAnos[k]).toString().toInt();
    const TresAnos t = tresAnos(c, anos, f);
    QVector<Linha> linhas;
    // Twelve rows come out even when no order was found, so the values of each series line up with
    // the twelve month names.
    for (int m = 0; m < 12; ++m) linhas << Linha{qint64(m + 1), kMesesGrafico[m], t.meses[0][m], t.meses[1][m], t.meses[2][m]};
    return linhas;
  };
  d.graficos = [](const Tabela& t, const Cabecalho& c) {
    Grafico g;
    g.categorias = kMesesGrafico;
    const Linha totais = t.totais();
    g.titulo = QStringLiteral("Comparativo 3 ANOS ");
    for (int k = 0; k < 3; ++k) {
      SerieGrafico s;
      s.nome = c.opcoes.value(kAnos[k]).toString();
      // the middle year carries the values over its bars
      s.rotulos = k == 1;
      for (int m = 0; m < t.linhas.size(); ++m) s.valores << dinheiroDe(t.linhas[m][2 + k]).toDouble();
      g.series << s;
      g.titulo += QStringLiteral(" TOT.%1 : ").arg(k + 1) + total(dinheiroDe(totais[2 + k]));
    }
    g.titulo += QStringLiteral(" (") + legenda(c, Filtro::Representada) + QLatin1Char(')');
    return QVector<Grafico>{g};
  };
  return d;
}

Declaracao declara106() {
  Declaracao d = grafico(106, QStringLiteral("Desempenho  gráfico das representadas-106"));
  d.periodo = periodoDoPedido();
  d.filtros = {{Filtro::Vendedor}, {Filtro::Cliente}};
  d.colunas = colunasParticipacao(false);
  d.coleta = [](const Filtros& f, Contexto& c) {
    QVector<Linha> linhas;
    // value(0) returns a copy of the single period's bars, which lives for the whole loop. A
    // reference into the temporary outer vector could dangle.
    for (const Participacao& p : participacoes(c, {{f.inicio, f.fim}}, Por::Representada, f).value(0))
      linhas << linhaDe(p);
    return linhas;
  };
  d.graficos = [](const Tabela& t, const Cabecalho& c) {
    // The heading's period is cut at " A " and joined again with a small letter: "01/03/2024 A
    // 31/03/2024" becomes "01/03/2024 a 31/03/2024".
    const QString titulo = QStringLiteral("Desempenho das representadas  - ") + c.periodo.section(QStringLiteral(" A "), 0, 0) +
                           QStringLiteral(" a ") + c.periodo.section(QStringLiteral(" A "), 1, 1) +
                           QStringLiteral(" TOT.: ") + total(soma(t, 0, int(t.linhas.size()), 3)) + QStringLiteral(" (") +
                           legenda(c, Filtro::Cliente) + QStringLiteral(" / ") + legenda(c, Filtro::Vendedor) +
                           QLatin1Char(')');
    return QVector<Grafico>{percentual(t, 0, int(t.linhas.size()), 0, titulo)};
  };
  return d;
}

namespace {

// 060 and 117: the salespeople's shares of each period, a chart each.
Declaracao vendedores(int numero, const QString& titulo, bool recuados) {
  Declaracao d = grafico(numero, titulo);
  d.periodo = periodoDoPedido();
  FiltroDecl rep{Filtro::Representada, recuados ? QStringLiteral("FILTRAR REPRESENTADA") : QString()};
  d.filtros = {rep};
  d.colunas = colunasParticipacao(true);
  d.coleta = [recuados](const Filtros& f, Contexto& c) {
    const QVector<Intervalo> periodos = recuados ? periodosRecuados(f.inicio, f.fim) : QVector<Intervalo>{{f.inicio, f.fim}};
    const QVector<QVector<Participacao>> todas = participacoes(c, periodos, Por::Vendedor, f);
    QVector<Linha> linhas;
    for (int k = 0; k < periodos.size(); ++k) {
      // This text is more than a label: graficos groups the rows by it, so every row of a period
      // must carry exactly the same text.
      const QString periodo = data(periodos[k].inicio) + QStringLiteral(" a ") + data(periodos[k].fim);
      for (const Participacao& p : todas[k]) linhas << (Linha{periodo} + linhaDe(p));
      // a period without orders still has its chart: a row without a bar
      if (todas[k].isEmpty()) linhas << Linha{periodo, {}, {}, {}, {}};
    }
    return linhas;
  };
  d.graficos = [recuados](const Tabela& t, const Cabecalho& c) {
    const QString prefixo = recuados ? QStringLiteral("De ") : QStringLiteral("Desempenho de vendas por vendedor - ");
    QVector<Grafico> gs;
    // Periods are kept in order of first appearance, which is the order of gathering. Sorting
    // these texts would order them by day of the month.
    QStringList ordem;
    for (int i = 0; i < t.linhas.size(); ++i)
      if (!ordem.contains(t.texto(i, 0))) ordem << t.texto(i, 0);
    for (const QString& periodo : ordem) {
      QVector<int> idx;
      // Blank rows have no qint64 code and are left out. A period with just such a row ends with
      // de and ate both 0: an empty chart and a total of zero.
      for (int i = 0; i < t.linhas.size(); ++i)
        if (t.texto(i, 0) == periodo && std::holds_alternative<qint64>(t.linhas[i][1])) idx << i;
      // the rows of one period are consecutive
      const int de = idx.isEmpty() ? 0 : idx.first();
      const int ate = idx.isEmpty() ? 0 : idx.last() + 1;
      // The period column shifts the block by one: the code is in column 1 and the value in column
      // 4, against 0 and 3 in declara106.
      const QString titulo = prefixo + periodo + QStringLiteral(" TOT.: ") + total(soma(t, de, ate, 4)) +
                             QStringLiteral(" (") + legenda(c, Filtro::Representada) + QLatin1Char(')');
      gs << percentual(t, de, ate, 1, titulo);
    }
    return gs;
  };
  return d;
}

}  // namespace

Declaracao declara060() { return vendedores(60, QStringLiteral("Desempenho  gráfico dos vendedores-060"), false); }
Declaracao declara117() { return vendedores(117, QStringLiteral("Desempenho  gráfico dos vendedores-117"), true); }

}  // namespace reports::vendas
