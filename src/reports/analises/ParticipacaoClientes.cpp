/*
 * Ranks active customers, or their groups, by the value of their orders in a period. A first
 * statement over CLIENTE decides which rows exist, and a second over the orders adds value and
 * pieces to them; an order whose key was not placed by the first is skipped. Both passes get their
 * key from chaveDe, so a group placed by one member collects the orders of its other members too.
 * The totals are then sorted, turned into shares and numbered, and only after that optionally
 * listed by name.
 */
#include "reports/analises/ParticipacaoClientes.h"

#include <QHash>
#include <QSet>
#include <algorithm>

#include "data/Records.h"
#include "platform/core/Money.h"
#include "platform/db/Db.h"
#include "reports/analises/Comum.h"
#include "reports/pedidos/Comum.h"

namespace reports::analises {

namespace {

// a group's key stays apart from the customers' codes
constexpr qint64 kBaseGrupo = 9999999;

}  // namespace

QVector<Coluna> colunasParticipacaoClientes() {
  return {{QStringLiteral("SEQ"), QStringLiteral("Seq"), Tipo::Inteiro, 12},
          {QStringLiteral("NOMCLI"), QStringLiteral("CLIENTE"), Tipo::Texto, 70},
          {QStringLiteral("CIDADE"), QStringLiteral("Cidade"), Tipo::Texto, 35},
          {QStringLiteral("TOTPEC"), QStringLiteral("TOT.PC"), Tipo::Numero, 20, true, 0},
          {QStringLiteral("PERCENTUAL"), QStringLiteral("PERC."), Tipo::Numero, 20, false, 4},
          {QStringLiteral("TOTAL"), QStringLiteral("TOTAL"), Tipo::Dinheiro, 28, true},
          {QStringLiteral("NOMVEN"), QStringLiteral("Vendedor"), Tipo::Texto, 45},
          {QStringLiteral("NOMREG"), QStringLiteral("Região"), Tipo::Texto, 45},
          {QStringLiteral("NOMGRU"), QStringLiteral("Nome Grupo"), Tipo::Texto, 40},
          {QStringLiteral("CODIGOCLIENTE"), QStringLiteral("Código"), Tipo::Inteiro, 15}};
}

QVector<Linha> participacaoClientes(Contexto& c, const PerguntaParticipacaoClientes& p) {
  const QHash<int, QString> grupos = pedidos::nomes(c, "GRUCLI", "DESCRICAO");
  const QHash<int, QString> vendedores = pedidos::nomes(c, "VENDEDOR", "NOME");
  const QHash<int, QString> regioes = pedidos::nomes(c, "REGIAO", "DESCRICAO");
  // Filled only when a segment is chosen and consulted only then, so a segment without customers
  // gives an empty list rather than everyone.
  QSet<int> doSegmento;
  if (p.segmento)
    for (const data::Row& r : data::Records(c.trans).list(QStringLiteral("SEGCLI"), data::Where::eq("CODSEG", p.segmento)))
      doSegmento.insert(r.toInt("CODCLI"));

  struct Soma {
    qint64 chave = 0;
    QString nome, cidade, vendedor, regiao, grupo;
    core::Money total;
    double pecas = 0;
  };
  QHash<qint64, Soma> somas;
  // Grouping needs a non-zero group that exists in GRUCLI; otherwise the customer's own code is
  // the key. Customer 40 in group 7 gets 10000006 when grouping and 40 when not.
  auto chaveDe = [&](int cliente, int grupo) -> qint64 {
    return p.porGrupo && grupo && grupos.contains(grupo) ? grupo + kBaseGrupo : cliente;
  };
  {
    QString sql = QStringLiteral("select CODIGO, NOME, CIDADE, CODGRU, CODVEN, CODIGOREGIAO from CLIENTE where SITUACAO = 0");
    if (p.regiao) sql += QStringLiteral(" and CODIGOREGIAO = :REG");
    // The salesperson filters twice: here by the customer's record, below by the one on the order.
    if (p.vendedor) sql += QStringLiteral(" and CODVEN = :VEN");
    // The order matters when grouping: the member with the lowest code that passes the filters
    // gives the group its city.
    sql += QStringLiteral(" order by CODIGO");
    db::Query q(c.main);
    q.prepare(sql);
    if (p.regiao) q.bind(QStringLiteral("REG"), p.regiao);
    if (p.vendedor) q.bind(QStringLiteral("VEN"), p.vendedor);
    q.exec();
    while (q.next()) {
      const int cli = q.toInt(QStringLiteral("CODIGO"));
      if (p.segmento && !doSegmento.contains(cli)) continue;
      const int gru = q.toInt(QStringLiteral("CODGRU"));
      const qint64 chave = chaveDe(cli, gru);
      if (somas.contains(chave)) continue;  // the group's first member placed it
      Soma s;
      s.chave = chave;
      s.cidade = q.toText(QStringLiteral("CIDADE"));
      // The key differs from the customer's code only for a group, since chaveDe returns the code
      // unchanged otherwise.
      if (chave != cli) {
        s.nome = s.grupo = grupos.value(gru);
        s.vendedor = QStringLiteral("Sem Nome vendedor - Vc selecionou por grupo");
        s.regiao = QStringLiteral("Sem Descricao região  - Vc selecionou por grupo");
      } else {
        s.nome = q.toText(QStringLiteral("NOME"));
        s.grupo = grupos.value(gru, QStringLiteral("SEM GRUPO"));
        const int ven = q.toInt(QStringLiteral("CODVEN")), reg = q.toInt(QStringLiteral("CODIGOREGIAO"));
        // Code 0 and a code without a row in the names table both end in the fixed text.
        s.vendedor = ven && vendedores.contains(ven) ? QString::number(ven) + QStringLiteral(" - ") + vendedores.value(ven)
                                                     : QStringLiteral("VENDEDOR NÃO ESTABELECIDO NO CADASTRO DE CLIENTE");
        s.regiao = reg && regioes.contains(reg) ? QString::number(reg) + QStringLiteral(" - ") + regioes.value(reg)
                                                : QStringLiteral("REGIÃO NÃO ESTABELECIDA NO CADASTRO DE CLIENTE");
      }
      somas.insert(chave, s);
    }
  }
  c.passo();

  // orders (or, with classes, their items of those classes) of the period
  QString sql;
  // Both statements return the same six columns in the same order, so one reading loop serves
  // either; the constant 0 holds the place of SUBTRI where orders are read whole. With classes, an
  // order gives one row per matching item, and its items in other classes are left out.
  if (p.classes.isEmpty())
    sql = QStringLiteral("select P.CODIGOCLIENTE, C.CODGRU, P.VALORPEDIDO as VALOR, P.TOTIPI as IPI, 0 as SUBTRI, "
                         "P.QTDTOTAL as PECAS from CAPPED P");
  else
    sql = QStringLiteral("select P.CODIGOCLIENTE, C.CODGRU, I.PRECOTOTAL as VALOR, I.IPI, I.SUBTRI, I.QTDTOTAL as PECAS "
                         "from CAPPED P join IMPPED I on I.PEDIDO = P.PEDIDO and I.CLASSE in (") +
          pedidos::marcadores(p.classes.size()) + QLatin1Char(')');
  // A null BORDERO counts as status 0, so such orders are included.
  sql += QStringLiteral(" left join CLIENTE C on C.CODIGO = P.CODIGOCLIENTE "
                        "where P.DATAPEDIDO between :INI and :FIM and coalesce(P.BORDERO, 0) < 3");
  if (p.vendedor) sql += QStringLiteral(" and P.CODIGOVENDEDOR = :VEN");
  if (p.representada) sql += QStringLiteral(" and P.CODIGOFORNECEDOR = :REP");
  db::Query q(c.main);
  q.prepare(sql);
  q.bind(QStringLiteral("INI"), p.inicio).bind(QStringLiteral("FIM"), p.fim);
  if (p.vendedor) q.bind(QStringLiteral("VEN"), p.vendedor);
  if (p.representada) q.bind(QStringLiteral("REP"), p.representada);
  // Binds the class codes to the markers that pedidos::marcadores wrote for the same list, so the
  // two calls must agree on it.
  pedidos::ligaLote(q, p.classes);
  q.exec();
  const Leitor l(q);
  // These are positions in the select list: reordering its columns without changing this enum
  // would read the wrong values.
  enum { Cliente, Grupo, Valor, Ipi, Subtri, Pecas };  // the statement's columns
  int n = 0;
  while (q.next()) {
    if (++n % 1024 == 0) c.passo();
    auto s = somas.find(chaveDe(l.inteiro(Cliente), l.inteiro(Grupo)));
    // The customer filters take effect on the orders here, as the order statement does not repeat
    // region, segment or active state.
    if (s == somas.end()) continue;
    core::Money v = l.dinheiro(Valor);
    // A value of 115 with 10 of IPI and 5 of SUBTRI counts as 100.
    if (p.semIpi) v = v - l.dinheiro(Ipi) - l.dinheiro(Subtri);
    s->total += v;
    s->pecas += l.numero(Pecas);
  }

  QVector<Soma> lista;
  // The test is on value alone: a row with pieces but a total of zero is dropped too when
  // semZerados is set.
  for (const Soma& s : std::as_const(somas))
    if (!p.semZerados || s.total != core::Money()) lista << s;
  std::sort(lista.begin(), lista.end(), [](const Soma& a, const Soma& b) {
    // Largest total first, then name, then key, so that equal rows do not fall in the hash's
    // arbitrary order.
    if (a.total != b.total) return b.total < a.total;
    return a.nome != b.nome ? a.nome < b.nome : a.chave < b.chave;
  });
  QVector<double> valores;
  // Doubles serve only for the shares; the totals printed stay exact Money. Totals of 150 and 50
  // give 75 and 25 per cent.
  for (const Soma& s : lista) valores << s.total.toDouble();
  const QVector<double> per = percentuais(valores);
  QVector<Linha> out;
  for (int i = 0; i < lista.size(); ++i) {
    const Soma& s = lista[i];
    // The cells follow colunasParticipacaoClientes. The last one is the key, so a group shows its
    // code plus 9,999,999.
    out << Linha{qint64(i + 1), s.nome, s.cidade, s.pecas, per[i], s.total, s.vendedor, s.regiao, s.grupo, s.chave};
  }
  // The rank is already in the first cell, so listing by name keeps each row's number: the largest
  // total still shows 1 wherever it lands. The stable sort leaves equal names in rank order, and
  // cell 1 must remain the name as text.
  if (p.porNome)
    std::stable_sort(out.begin(), out.end(), [](const Linha& a, const Linha& b) {
      return std::get<QString>(a[1]) < std::get<QString>(b[1]);
    });
  return out;
}

}  // namespace reports::analises
