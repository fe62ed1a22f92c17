#include "reports/pedidos/Situacao.h"

#include <QHash>
#include <QSet>
#include <algorithm>

#include "data/Records.h"
#include "platform/db/Db.h"
#include "reports/pedidos/Comum.h"

namespace reports::pedidos {

namespace {

using core::Money;

// The orders' statement: the orders with their customer and what was paid
// on them, under the frame's filters and the group, class and collection.
// selecao up to its WHERE, resto the conditions after the first one.
struct Consulta {
  QString selecao;
  QString resto;
  QString colecao;
};

Consulta consulta(const Contexto& ctx, const Filtros& f, const QString& onde) {
  Consulta c;
  c.selecao = QStringLiteral(
      "select P.PEDIDO, P.DATAPEDIDO, P.DATAENTREGA, P.VALORPEDIDO, P.QTDTOTAL, P.ORDCOM, P.CODIGOFORNECEDOR, P.VALORENTREGUE, P.SALDOPEDIDO, P.SALDOCOMISSAO, "
      "P.LANCADO, P.PERCOMREP, P.TOTIPI, P.TOTSUBTRI, C.NOME, C.NOMEFAN, "
      "(select sum(V.COMISSAOVENDEDOR) from COMVEN V where V.PEDIDO = P.PEDIDO) as PAGA "
      "from CAPPED P left join CLIENTE C on C.CODIGO = P.CODIGOCLIENTE");
  c.resto = QStringLiteral(" and coalesce(P.CANCELADO, 0) <= 3") + onde + condicoes(f);
  if (f.codCol) {
    // orders keep the collection's name, the filter its code
    c.colecao = nomes(ctx, "LINHA", "DESCRICAO").value(f.codCol);
    c.resto += QStringLiteral(" and P.COLECAO = :COL");
  }
  if (f.codGru) c.resto += QStringLiteral(" and C.CODGRU = :GRU");
  if (!f.classes.isEmpty()) {
    QStringList m;
    for (qsizetype i = 0; i < f.classes.size(); ++i) m << QStringLiteral(":K%1").arg(i);
    c.resto += QStringLiteral(" and exists (select 1 from IMPPED I where I.PEDIDO = P.PEDIDO and I.CLASSE in (") +
             m.join(QStringLiteral(", ")) + QStringLiteral("))");
  }
  return c;
}

void liga(db::Query& q, const Filtros& f, const Consulta& c) {
  pedidos::liga(q, f);
  if (f.codCol) q.bind(QStringLiteral("COL"), c.colecao);
  if (f.codGru) q.bind(QStringLiteral("GRU"), f.codGru);
  for (qsizetype i = 0; i < f.classes.size(); ++i) q.bind(QStringLiteral("K%1").arg(i), f.classes[i]);
}

// yyyymmdd, formatted to at least seven digits, then the purchase order.
QString ordem(const QDate& d, const QString& ordCom) {
  const int k = d.isValid() ? d.year() * 10000 + d.month() * 100 + d.day() : 0;
  return QStringLiteral("%1").arg(k, 7, 10, QLatin1Char('0')) + ordCom;
}

bool deixaDeFora(SituacaoPedido s, const data::Row& r) {
  const bool fechado = r.toInt("LANCADO") == 2;
  const Money saldo = r.toMoney("SALDOPEDIDO");
  switch (s) {
    case SituacaoPedido::NaoFaturados: return fechado;
    case SituacaoPedido::FechadoComSaldo: return fechado && saldo == Money();
    case SituacaoPedido::AbertoComSaldo: return fechado && saldo != Money();
    default: return false;
  }
}

bool passaNaSaida(SituacaoPedido s, const LinhaSituacao& l) {
  switch (s) {
    case SituacaoPedido::Faturados: return l.entregue != Money();
    case SituacaoPedido::NaoFaturados: return l.entregue == Money();
    case SituacaoPedido::FechadoComSaldo: return l.saldo != Money() && l.entregue != Money();
    default: return true;
  }
}

// One text for every row of the same customer: a customer's orders share
// the name (a list of 196,000 orders held a copy of it in each).
class NomesUnicos {
 public:
  QString operator()(const QString& nome) {
    const auto it = m_vistos.constFind(nome);
    if (it != m_vistos.constEnd()) return *it;
    m_vistos.insert(nome, nome);
    return nome;
  }

 private:
  QHash<QString, QString> m_vistos;
};

LinhaSituacao linha(const data::Row& r, const QHash<int, RepresentadaLida>& reps, const OpcoesSituacao& o,
                    NomesUnicos& unicos) {
  const RepresentadaLida rep = reps.value(r.toInt("CODIGOFORNECEDOR"));
  LinhaSituacao l;
  l.pedido = r.toInt("PEDIDO");
  l.representada = rep.nome;
  l.cliente = unicos(r.toText(o.fantasiaCliente ? "NOMEFAN" : "NOME"));
  l.data = r.toDate("DATAPEDIDO");
  l.ordCom = r.toText("ORDCOM");
  l.valor = o.porQuantidade ? Money::fromDouble(r.toDouble("QTDTOTAL")) : r.toMoney("VALORPEDIDO");
  l.entregue = r.toMoney("VALORENTREGUE");
  l.saldo = r.toMoney("SALDOPEDIDO");
  l.paga = r.toMoney("PAGA");

  Money taxa = r.toMoney("PERCOMREP");
  if (taxa == Money()) taxa = rep.percentual;
  // not billed yet: the commission the whole order will bring
  const Money base = o.base == BaseSituacao::DataPedido && o.situacao == SituacaoPedido::NaoFaturados
                         ? r.toMoney("VALORPEDIDO")
                         : l.entregue;
  l.comissao = core::comissao(base, taxa, r.toMoney("TOTIPI") + r.toMoney("TOTSUBTRI"), r.toMoney("VALORPEDIDO"),
                              rep.semImpostos);

  Money devida = rep.percentual != Money() ? (core::Exact(l.saldo) * core::Exact::percent(rep.percentual)).toMoney()
                                           : r.toMoney("SALDOCOMISSAO");
  if (devida < Money()) devida = Money();
  if (o.zeraFechados && o.base != BaseSituacao::Faturamento && r.toInt("LANCADO") == 2) devida = Money();
  l.saldoComissao = devida;
  return l;
}

}  // namespace

void situacao(Contexto& ctx, const Filtros& f, const OpcoesSituacao& o,
              const std::function<void(const LinhaSituacao&)>& poe) {
  const QHash<int, RepresentadaLida> reps = representadas(ctx, o.fantasiaRepresentada);
  // by order date the rows come in their order and go out as read; the
  // other bases are sorted first
  const bool doPedido = o.base == BaseSituacao::DataPedido;
  QVector<LinhaSituacao> out;
  NomesUnicos unicos;
  int lidas = 0;

  if (o.base == BaseSituacao::Faturamento) {
    // the invoices of the period, then their orders, read together
    db::Query nf(ctx.trans);
    nf.prepare(QStringLiteral("select PEDIDO, DATAFATURAMENTO from NFPED where DATAFATURAMENTO between :INI and :FIM "
                              "order by DATAFATURAMENTO, PEDIDO"));
    nf.bind(QStringLiteral("INI"), f.inicio).bind(QStringLiteral("FIM"), f.fim).exec();
    QVector<std::pair<int, QDate>> notas;
    QList<int> numeros;
    QSet<int> vistos;
    while (nf.next()) {
      if (notas.size() % 1024 == 0) ctx.passo();
      const int pedido = nf.valueAt(0).toInt();
      notas.push_back({pedido, nf.valueAt(1).toDate()});
      if (!vistos.contains(pedido)) {
        vistos.insert(pedido);
        numeros << pedido;
      }
    }
    QHash<int, LinhaSituacao> pedidos;
    const Consulta c = consulta(ctx, f, QString());
    pedidosPorNumeros(ctx, c.selecao, c.resto, numeros, [&](db::Query& q) { liga(q, f, c); },
                      [&](const db::Query& q) {
                        const data::Row r = data::Row::of(q);
                        pedidos.insert(r.toInt("PEDIDO"), linha(r, reps, o, unicos));
                      });
    // one row per invoice, each with its order's own values
    for (const auto& [pedido, faturamento] : notas) {
      const auto p = pedidos.constFind(pedido);
      if (p == pedidos.constEnd()) continue;
      LinhaSituacao l = *p;
      l.data = faturamento;
      l.ordem = ordem(faturamento, l.ordCom);
      out.push_back(l);
    }
  } else {
    QString onde;
    if (doPedido && (o.situacao == SituacaoPedido::AbertoComSaldo || o.situacao == SituacaoPedido::FechadoComSaldo))
      onde += QStringLiteral(" and P.SALDOPEDIDO > 0");
    const Consulta c = consulta(ctx, f, onde);
    db::Query q(ctx.main);
    q.prepare(c.selecao + QStringLiteral(" where P.DATAPEDIDO between :INI and :FIM") + c.resto +
              QStringLiteral(" order by P.PEDIDO"));
    liga(q, f, c);
    q.bind(QStringLiteral("INI"), f.inicio).bind(QStringLiteral("FIM"), f.fim);
    q.exec();
    while (q.next()) {
      if (++lidas % 1024 == 0) ctx.passo();
      const data::Row r = data::Row::of(q);
      if (doPedido && deixaDeFora(o.situacao, r)) continue;
      LinhaSituacao l = linha(r, reps, o, unicos);
      if (!doPedido) {
        if (!r.isNull("DATAENTREGA")) {
          const QDate d = QDate::fromString(r.toText("DATAENTREGA").trimmed(), QStringLiteral("dd/MM/yyyy"));
          l.previsao = d.isValid() ? d : QDate(1800, 1, 1);
          if (d.isValid()) l.data = d;
          l.ordem = ordem(d, l.ordCom);
        } else {
          l.ordem = ordem(QDate(), l.ordCom);
        }
      }
      if (!doPedido) out.push_back(l);
      else if (passaNaSaida(o.situacao, l)) poe(l);
    }
  }

  if (doPedido) return;
  std::stable_sort(out.begin(), out.end(),
                   [](const LinhaSituacao& a, const LinhaSituacao& b) { return a.ordem < b.ordem; });
  for (const LinhaSituacao& l : std::as_const(out))
    if (passaNaSaida(o.situacao, l)) poe(l);
}

QVector<LinhaSituacao> situacao(Contexto& ctx, const Filtros& f, const OpcoesSituacao& o) {
  QVector<LinhaSituacao> out;
  situacao(ctx, f, o, [&out](const LinhaSituacao& l) { out.push_back(l); });
  return out;
}

}  // namespace reports::pedidos
