#include "reports/pedidos/Situacao.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <numeric>
#include <optional>
#include <vector>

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

// Where a row goes on the forecast and billing bases: by its date (none
// first), then its purchase order, as the text "yyyymmdd" + purchase order
// was sorted (the dates of four-digit years sort as their numbers).
struct Ordem {
  qint64 dia = 0;
  QString ordCom;
  bool operator<(const Ordem& o) const { return dia != o.dia ? dia < o.dia : ordCom < o.ordCom; }
};
Ordem ordem(const QDate& d, const QString& ordCom) {
  return {d.isValid() ? d.year() * 10000 + d.month() * 100 + d.day() : 0, ordCom};
}

// The orders' statement read by position, each column found once (the
// rows of 150,000 orders were read name by name).
struct Colunas {
  explicit Colunas(const db::Query& q)
      : c(q),
        pedido(c["PEDIDO"]), data(c["DATAPEDIDO"]), entrega(c["DATAENTREGA"]), valor(c["VALORPEDIDO"]),
        qtd(c["QTDTOTAL"]), ordCom(c["ORDCOM"]), rep(c["CODIGOFORNECEDOR"]), entregue(c["VALORENTREGUE"]),
        saldo(c["SALDOPEDIDO"]), saldoComissao(c["SALDOCOMISSAO"]), lancado(c["LANCADO"]), perComRep(c["PERCOMREP"]),
        ipi(c["TOTIPI"]), st(c["TOTSUBTRI"]), nome(c["NOME"]), fantasia(c["NOMEFAN"]), paga(c["PAGA"]) {}
  Campos c;
  int pedido, data, entrega, valor, qtd, ordCom, rep, entregue, saldo, saldoComissao, lancado, perComRep, ipi, st,
      nome, fantasia, paga;
};

bool deixaDeFora(SituacaoPedido s, const Colunas& r) {
  const bool fechado = r.c.inteiro(r.lancado) == 2;
  const Money saldo = r.c.dinheiro(r.saldo);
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
using NomesUnicos = TextosUnicos;

LinhaSituacao linha(const Colunas& r, const QHash<int, RepresentadaLida>& reps, const OpcoesSituacao& o,
                    NomesUnicos& unicos) {
  const Campos& c = r.c;
  const RepresentadaLida rep = reps.value(c.inteiro(r.rep));
  LinhaSituacao l;
  l.pedido = c.inteiro(r.pedido);
  l.representada = rep.nome;
  l.cliente = unicos(c.texto(o.fantasiaCliente ? r.fantasia : r.nome));
  l.data = c.data(r.data);
  l.ordCom = c.texto(r.ordCom);
  const Money valorPedido = c.dinheiro(r.valor);
  l.valor = o.porQuantidade ? Money::fromDouble(c.numero(r.qtd)) : valorPedido;
  l.entregue = c.dinheiro(r.entregue);
  l.saldo = c.dinheiro(r.saldo);
  l.paga = c.dinheiro(r.paga);

  Money taxa = c.dinheiro(r.perComRep);
  if (taxa == Money()) taxa = rep.percentual;
  // not billed yet: the commission the whole order will bring
  const Money base = o.base == BaseSituacao::DataPedido && o.situacao == SituacaoPedido::NaoFaturados
                         ? valorPedido
                         : l.entregue;
  l.comissao = core::comissao(base, taxa, c.dinheiro(r.ipi) + c.dinheiro(r.st), valorPedido, rep.semImpostos);

  Money devida = rep.percentual != Money() ? (core::Exact(l.saldo) * core::Exact::percent(rep.percentual)).toMoney()
                                           : c.dinheiro(r.saldoComissao);
  if (devida < Money()) devida = Money();
  if (o.zeraFechados && o.base != BaseSituacao::Faturamento && c.inteiro(r.lancado) == 2) devida = Money();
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
  std::vector<Ordem> ordens;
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
    pedidos.reserve(numeros.size());
    const Consulta c = consulta(ctx, f, QString());
    std::optional<Colunas> colunas;
    pedidosPorNumeros(ctx, c.selecao, c.resto, numeros, [&](db::Query& q) { liga(q, f, c); },
                      [&](const db::Query& q) {
                        if (!colunas) colunas.emplace(q);
                        else colunas->c.de(q);
                        LinhaSituacao l = linha(*colunas, reps, o, unicos);
                        const int pedido = l.pedido;
                        pedidos.insert(pedido, std::move(l));
                      });
    // one row per invoice, each with its order's own values
    out.reserve(notas.size());
    ordens.reserve(size_t(notas.size()));
    for (const auto& [pedido, faturamento] : notas) {
      const auto p = pedidos.constFind(pedido);
      if (p == pedidos.constEnd()) continue;
      LinhaSituacao l = *p;
      l.data = faturamento;
      ordens.push_back(ordem(faturamento, l.ordCom));
      out.push_back(std::move(l));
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
    const Colunas r(q);
    while (q.next()) {
      if (++lidas % 1024 == 0) ctx.passo();
      if (doPedido && deixaDeFora(o.situacao, r)) continue;
      LinhaSituacao l = linha(r, reps, o, unicos);
      if (doPedido) {
        if (passaNaSaida(o.situacao, l)) poe(l);
        continue;
      }
      if (!r.c.nulo(r.entrega)) {
        const QDate d = QDate::fromString(r.c.texto(r.entrega).trimmed(), QStringLiteral("dd/MM/yyyy"));
        l.previsao = d.isValid() ? d : QDate(1800, 1, 1);
        if (d.isValid()) l.data = d;
        ordens.push_back(ordem(d, l.ordCom));
      } else {
        ordens.push_back(ordem(QDate(), l.ordCom));
      }
      out.push_back(std::move(l));
    }
  }

  if (doPedido) return;
  std::vector<int> ordem(out.size());
  std::iota(ordem.begin(), ordem.end(), 0);
  std::stable_sort(ordem.begin(), ordem.end(), [&ordens](int a, int b) { return ordens[size_t(a)] < ordens[size_t(b)]; });
  for (const int i : ordem)
    if (passaNaSaida(o.situacao, out[i])) poe(out[i]);
}

QVector<LinhaSituacao> situacao(Contexto& ctx, const Filtros& f, const OpcoesSituacao& o) {
  QVector<LinhaSituacao> out;
  situacao(ctx, f, o, [&out](const LinhaSituacao& l) { out.push_back(l); });
  return out;
}

}  // namespace reports::pedidos
