/*
 * Builds the list of orders or quotes of a period and, when asked, the items behind it.
 * condicoesDe() writes one WHERE text with its values, and both the item statement and the order
 * statement use it, so they choose by the same conditions. The streaming efetivados() reads names
 * and items into memory first, then walks the orders once, drops those that do not belong and
 * hands each remaining one to poe with its sort key. The other efetivados() collects these and
 * sorts them by that key, as the SQL itself gives the orders no order. The remaining functions
 * check the options, mark customers, copy quote percentages and set up the window's outputs.
 */
#include "reports/pedidos/Efetivados.h"

#include <QHash>
#include <algorithm>
#include <cmath>
#include <numeric>

#include "data/Records.h"
#include "platform/db/Db.h"
#include "reports/pedidos/Comum.h"

namespace reports::pedidos {

namespace {

// " and (C.CIDADE in (:C0, ...) or C.CIDADE in (...))", at most kLote
// names in one list
QString condicaoCidades(const QStringList& cidades) {
  QStringList partes;
  // The parameter numbers run on from one list to the next: 1,500 cities give :C0 to :C999 in the
  // first and :C1000 to :C1499 in the second. ligaCidades() can therefore bind by plain index
  // without knowing of the split.
  for (qsizetype de = 0; de < cidades.size(); de += kLote) {
    QStringList m;
    for (qsizetype i = de; i < std::min(cidades.size(), de + kLote); ++i) m << QStringLiteral(":C%1").arg(i);
    partes << QStringLiteral("C.CIDADE in (") + m.join(QStringLiteral(", ")) + QLatin1Char(')');
  }
  // The parentheses hold the "or" parts together; without them a second list would escape the
  // conditions before it. The caller must have at least one city, or they would be empty.
  return QStringLiteral(" and C.SITUACAO = 0 and (") + partes.join(QStringLiteral(" or ")) + QLatin1Char(')');
}

void ligaCidades(db::Query& q, const QStringList& cidades) {
  for (qsizetype i = 0; i < cidades.size(); ++i) q.bind(QStringLiteral("C%1").arg(i), cidades[i]);
}

// The orders' conditions every statement of a run shares (orders P,
// customers C), and their values.
struct Condicoes {
  // The text of the conditions, from " where" on; it needs the aliases P for orders or quotes and
  // C for customers.
  QString sql;
  QString colecao;
  // The bounds for DATAPEDIDO, which in forecast mode are not the filter's period.
  QDate de, ate;

  // Must bind exactly what condicoesDe() wrote into sql, so a condition with a parameter added
  // there needs its twin here, under the same test. f and o have to be the ones the text was made
  // from.
  void liga(db::Query& q, const Filtros& f, const OpcoesEfetivados& o) const {
    q.bind(QStringLiteral("INI"), de).bind(QStringLiteral("FIM"), ate);
    // Qualified because this member has the same name and would hide the free function.
    pedidos::liga(q, f);
    if (f.codCol) q.bind(QStringLiteral("COL"), colecao);
    if (!o.orcamentos && o.status != StatusPedido::Todos) q.bind(QStringLiteral("BOR"), int(o.status));
    if (!f.uf.isEmpty()) q.bind(QStringLiteral("UF"), f.uf);
    if (f.codGru) q.bind(QStringLiteral("GRU"), f.codGru);
    ligaCidades(q, f.cidades);
  }
};

Condicoes condicoesDe(const Contexto& ctx, const Filtros& f, const OpcoesEfetivados& o, const QDate& hoje) {
  Condicoes c;
  // the forecast list looks at what was ordered in the last five months
  c.de = o.previsao ? hoje.addMonths(-5) : f.inicio;
  // In forecast mode these dates only narrow what is read; the filter's own period is tested
  // against the delivery date on each row in efetivados().
  c.ate = o.previsao ? hoje : f.fim;
  c.sql = QStringLiteral(" where P.DATAPEDIDO between :INI and :FIM") + condicoes(f);
  if (f.codCol) {
    // orders keep the collection's name, the filter its code
    c.colecao = nomes(ctx, "LINHA", "DESCRICAO").value(f.codCol);
    c.sql += QStringLiteral(" and P.COLECAO = :COL");
  }
  if (o.orcamentos) {
    // a quote's BORDERO is the order it became, not an order status
    if (o.situacaoOrcamento == SituacaoOrcamento::Transformados) c.sql += QStringLiteral(" and P.BORDERO > 3");
    if (o.situacaoOrcamento == SituacaoOrcamento::NaoTransformados) c.sql += QStringLiteral(" and P.BORDERO is null");
  } else {
    if (o.previsao) c.sql += QStringLiteral(" and coalesce(P.BORDERO, 0) <= 2");
    if (o.status != StatusPedido::Todos) c.sql += QStringLiteral(" and coalesce(P.BORDERO, 0) = :BOR");
    else c.sql += QStringLiteral(" and coalesce(P.BORDERO, 0) <> 3");
  }
  // a filter on the customer drops the orders whose customer is gone
  if (!f.uf.isEmpty()) c.sql += QStringLiteral(" and C.UF = :UF");
  if (f.codGru) c.sql += QStringLiteral(" and C.CODGRU = :GRU");
  if (!f.cidades.isEmpty()) c.sql += condicaoCidades(f.cidades);
  return c;
}

// The items of the chosen orders that pass the product and class filters,
// by order.
QHash<int, QVector<ItemEfetivado>> itens(Contexto& ctx, const Filtros& f, const OpcoesEfetivados& o,
                                          const Condicoes& c) {
  // Joins the orders and customers under the aliases P and C only so that the shared conditions
  // can be appended as they stand.
  QString sql = QStringLiteral(
      "select I.PEDIDO, I.PRODUTO, I.DESCRICAO, I.PRECOUNITARIO, I.QTDTOTAL, I.CLASSE from IMPPED I "
      "join CAPPED P on P.PEDIDO = I.PEDIDO left join CLIENTE C on C.CODIGO = P.CODIGOCLIENTE");
  sql += c.sql;
  if (!o.produto.isEmpty()) sql += QStringLiteral(" and I.PRODUTO = :PRO");
  if (!f.classes.isEmpty()) {
    QStringList m;
    for (qsizetype i = 0; i < f.classes.size(); ++i) m << QStringLiteral(":K%1").arg(i);
    sql += QStringLiteral(" and I.CLASSE in (") + m.join(QStringLiteral(", ")) + QLatin1Char(')');
  }
  // The order by ITEM is what puts each order's vector in item order; nothing sorts the items
  // within an order later.
  sql += QStringLiteral(" order by I.PEDIDO, I.ITEM");
  db::Query q(ctx.main);
  q.prepare(sql);
  c.liga(q, f, o);
  if (!o.produto.isEmpty()) q.bind(QStringLiteral("PRO"), o.produto);
  for (qsizetype i = 0; i < f.classes.size(); ++i) q.bind(QStringLiteral("K%1").arg(i), f.classes[i]);
  q.exec();
  QHash<int, QVector<ItemEfetivado>> out;
  int lidas = 0;
  while (q.next()) {
    if (++lidas % 4096 == 0) ctx.passo();
    const data::Row r = data::Row::of(q);
    // Only the item's own columns are filled here. The order date, customer, manufacturer and city
    // are added in efetivados(), once the order's row is known.
    ItemEfetivado i;
    i.pedido = r.toInt("PEDIDO");
    i.produto = r.toText("PRODUTO");
    i.descricao = r.toText("DESCRICAO");
    i.preco = r.toMoney("PRECOUNITARIO");
    i.qtd = r.toDouble("QTDTOTAL");
    out[i.pedido].push_back(i);
  }
  return out;
}

}  // namespace

// The first refusal that applies is the one returned, so the order of the tests decides which
// message the user sees when several apply.
QString confereOpcoes(const OpcoesEfetivados& o, bool quebraData, int codRep) {
  if (o.previsao && quebraData) return QStringLiteral("Combinação Quebra Data x Por faturamento inválido!!!");
  if (o.previsao && o.comItens) return QStringLiteral("POR DATA DE PREVISÃO DE ENTREGA NÃO PODE SER COM ITEM");
  if (o.previsao && codRep == 0) return QStringLiteral("VOCÊ DEVE SELECIONAR UMA REPRESENTADA");
  return QString();
}

void marcaClientes(db::Connection& main, const QStringList& cidades) {
  if (cidades.isEmpty()) return;
  // Clearing the old marks and setting the new ones share a transaction, so the marks are not
  // committed between the two updates.
  db::Transaction t(main);
  db::Query limpa(main);
  limpa.prepare(QStringLiteral("update CLIENTE set SELECIONADO = 0 where SELECIONADO = 1"));
  limpa.exec();
  // condicaoCidades() starts with " and", so the statement needs a condition in front of it; the
  // alias C is the one its columns use.
  QString sql = QStringLiteral("update CLIENTE C set SELECIONADO = 1 where 1 = 1") + condicaoCidades(cidades);
  db::Query marca(main);
  marca.prepare(sql);
  ligaCidades(marca, cidades);
  marca.exec();
  t.commit();
}

// The period goes into the body only; the subject is fixed text.
QVariantMap emailEfetivados(const Cabecalho& c) {
  const QString corpo = QStringLiteral("Pedido efetivado no período: ") + c.periodo + QStringLiteral(" - ") + c.firma;
  return QVariantMap{{QStringLiteral("Memo1"), corpo},
                     {QStringLiteral("edtTo"), c.emailFirma},
                     {QStringLiteral("edtSubject"), QStringLiteral("Pedido efetivado no período ")}};
}

// The buttons are assigned, not added to, so a window with more buttons has to append its own
// after this call.
void saidasEfetivados(Declaracao& d) {
  d.email = emailEfetivados;
  d.saidas = 0;
  d.botoes = {{QStringLiteral("Executa2"), QStringLiteral("IMPRIMIR RELATÓRIO"), Imprimir},
              {QStringLiteral("SpeedButton2"), QStringLiteral("PARA O EXCEL"), Excel}};
  d.textoCancela = QStringLiteral("Cancela impressão");
  d.prefixoPdf = QStringLiteral("PedEfePer_");
}

int percentuaisDosOrcamentos(db::Connection& main) {
  // several quotes may name one order: the latest quote's percentages
  const QString deOrcamento = QStringLiteral(
      "(select first 1 O.%1 from ORCCAP O where O.BORDERO = P.PEDIDO order by O.PEDIDO desc)");
  // Used by both the count and the update, so the number returned is of the orders the update
  // writes. Without it the update would also reach orders no quote names, and their subselect,
  // finding no row, would set both percentages to null.
  const QString existe = QStringLiteral(" where exists (select 1 from ORCCAP O where O.BORDERO = P.PEDIDO and O.BORDERO > 3)");
  db::Transaction t(main);
  db::Query conta(main);
  conta.prepare(QStringLiteral("select count(*) from CAPPED P") + existe);
  conta.exec();
  const int n = conta.next() ? conta.qt().value(0).toInt() : 0;
  db::Query grava(main);
  grava.prepare(QStringLiteral("update CAPPED P set PERCOMREP = ") + deOrcamento.arg(QStringLiteral("PERCOMREP")) +
                QStringLiteral(", PERCOMVEN = ") + deOrcamento.arg(QStringLiteral("PERCOMVEN")) + existe);
  grava.exec();
  t.commit();
  return n;
}

std::optional<QString> descricaoProduto(db::Connection& trans, int codRep, const QString& codigoFabrica) {
  db::Query q(trans);
  q.prepare(QStringLiteral("select first 1 DESCRICAO from PRODUTO where COD_LINHA = :REP and COD_DA_FABRICA = :COD"));
  q.bind(QStringLiteral("REP"), codRep).bind(QStringLiteral("COD"), codigoFabrica).exec();
  // No such product gives nullopt, while a product whose description is blank still gives a value,
  // so the caller can tell the two apart.
  if (!q.next()) return std::nullopt;
  return data::Row::of(q).toText("DESCRICAO");
}

// Each order passes the customer, manufacturer, item and date tests before its fields are filled,
// and one that fails is skipped without reaching poe. Orders reach poe in the order the database
// returns them; the caller sorts by Lugar if it needs the list's order.
void efetivados(Contexto& ctx, const Filtros& f, const OpcoesEfetivados& o, const QDate& hoje,
                const std::function<void(const PedidoEfetivado&, const Lugar&)>& poe, QVector<ItemEfetivado>* itensLidos) {
  // The marks are written for others to read: the statements here choose the cities through their
  // own conditions, not through SELECIONADO.
  marcaClientes(ctx.main, f.cidades);
  const Condicoes cond = condicoesDe(ctx, f, o, hoje);
  const QHash<int, QString> reps = nomes(ctx, "REPRES", o.fantasiaRepresentada ? "NOMEFANTASIA" : "NOME");
  const QHash<int, QString> vendedores = o.comVendedor ? nomes(ctx, "VENDEDOR", "NOME") : QHash<int, QString>();
  // each manufacturer's place in the list: by its name, then its code
  QHash<int, int> posicaoRep;
  {
    // Ranking the manufacturers once lets Lugar compare integers instead of names for each pair of
    // orders. Codes 7 "Beta", 9 "Alfa" and 3 "Alfa" get places 3 -> 0, 9 -> 1 and 7 -> 2; the code
    // settles equal names, so the sort is the same in each run.
    QList<int> codigos = reps.keys();
    std::sort(codigos.begin(), codigos.end(), [&reps](int a, int b) {
      const QString& na = reps[a];
      const QString& nb = reps[b];
      return na != nb ? na < nb : a < b;
    });
    for (int i = 0; i < codigos.size(); ++i) posicaoRep.insert(codigos[i], i);
  }
  // "NOME - 12" once per manufacturer
  QHash<int, QString> rotuloRep;
  for (auto it = reps.constBegin(); it != reps.constEnd(); ++it)
    rotuloRep.insert(it.key(), *it + QStringLiteral(" - ") + QString::number(it.key()));
  // the items count when they are listed (a product then filters the
  // orders) and make the forecast's quantity
  const bool leItens = o.comItens || o.previsao;
  // Read whole before the orders, so each order row needs only a lookup by its number and not a
  // statement of its own.
  const QHash<int, QVector<ItemEfetivado>> porPedido = leItens ? itens(ctx, f, o, cond) : decltype(porPedido)();

  // TEMCLI is the code from the customer's side of the left join: null there means the customer
  // row is gone, while CODIGOCLIENTE still holds the code the order names.
  QString sql = QStringLiteral(
      "select P.PEDIDO, P.PEDIDOVENDEDOR, P.DATAPEDIDO, P.CONDICAOPAGAMENTO, P.DATAENTREGA, P.DESMUL, P.COLECAO, "
      "P.REFERENCIA, P.ORDCOM, P.VALORPEDIDO, P.TOTIPI, P.TOTSUBTRI, P.QTDTOTAL, P.LANCADO, P.CODIGOFORNECEDOR, "
      "P.CODIGOVENDEDOR, P.CODIGOCLIENTE, C.CODIGO as TEMCLI, C.NOME, C.NOMEFAN, C.CGC, C.CIDADE, C.UF");
  if (o.paraPlanilha) sql += QStringLiteral(", P.OBSERVACAO");
  // Quotes take the alias P too, which lets the same columns and conditions serve either table.
  sql += (o.orcamentos ? QStringLiteral(" from ORCCAP P") : QStringLiteral(" from CAPPED P")) +
         QStringLiteral(" left join CLIENTE C on C.CODIGO = P.CODIGOCLIENTE") + cond.sql;
  db::Query q(ctx.main);
  q.prepare(sql);
  cond.liga(q, f, o);
  q.exec();

  // Positions are looked up once here, not in each row. OBSERVACAO is selected only for the
  // workbook; otherwise its position is -1 and the loop does not read it.
  const Campos r(q);
  const int cPedido = r["PEDIDO"], cPedVen = r["PEDIDOVENDEDOR"], cData = r["DATAPEDIDO"],
            cCondicao = r["CONDICAOPAGAMENTO"], cEntrega = r["DATAENTREGA"], cDesMul = r["DESMUL"],
            cColecao = r["COLECAO"], cReferencia = r["REFERENCIA"], cOrdCom = r["ORDCOM"], cValor = r["VALORPEDIDO"],
            cIpi = r["TOTIPI"], cSt = r["TOTSUBTRI"], cQtd = r["QTDTOTAL"], cLancado = r["LANCADO"],
            cRep = r["CODIGOFORNECEDOR"], cVendedor = r["CODIGOVENDEDOR"], cCliente = r["CODIGOCLIENTE"],
            cTemCli = r["TEMCLI"], cNome = r["NOME"], cFantasia = r["NOMEFAN"], cCgc = r["CGC"], cCidade = r["CIDADE"],
            cUf = r["UF"], cObs = r["OBSERVACAO"];
  const QString kFechado = QStringLiteral("FECHADO"), kAberto = QStringLiteral("ABERTO"), kPontos = QStringLiteral("..");
  // QString shares its data between copies, so returning the first equal text lets later rows hold
  // a reference instead of a copy of their own.
  TextosUnicos unico;
  const core::Money fator = fatorFrete(o.percentualFrete);
  QList<int> semRepresentada;
  QVector<ItemEfetivado> itensDoPeriodo;
  int lidas = 0;
  PedidoEfetivado p;
  while (q.next()) {
    if (++lidas % 1024 == 0) ctx.passo();
    // The object is reused from row to row, so it is reset; otherwise fields set in one mode only,
    // such as observacao, could keep the previous order's text.
    p = PedidoEfetivado();
    p.pedido = r.inteiro(cPedido);
    const bool temCliente = !r.nulo(cTemCli);
    const QString nomeCliente = temCliente ? r.texto(o.fantasiaCliente ? cFantasia : cNome) : QString();
    // The forecast list leaves out an order without a customer name, whereas the order-date list
    // keeps it under a placeholder.
    if (o.previsao && nomeCliente.isEmpty()) continue;
    const int codRep = r.inteiro(cRep);
    const auto rep = reps.constFind(codRep);
    // An order without its manufacturer has no name or place in the list; its number is kept for
    // the notice at the end.
    if (rep == reps.constEnd()) {
      semRepresentada << p.pedido;
      continue;
    }
    // When items were not read this is the end iterator, and semItens is then true. Each later use
    // of doPedido depends on semItens being false, as the end must not be dereferenced.
    const auto doPedido = leItens ? porPedido.constFind(p.pedido) : porPedido.constEnd();
    const bool semItens = doPedido == porPedido.constEnd() || doPedido->isEmpty();
    // A product filter leaves out orders without a matching item. A class filter alone does not do
    // so here; in the order-date list it only thins the items.
    if (leItens && !o.produto.isEmpty() && semItens) continue;
    Lugar lugar;
    if (o.previsao) {
      // The delivery date is stored as text. Anything that is not a full dd/MM/yyyy date cannot be
      // placed in the period, so the order is left out.
      const QDate previsto = QDate::fromString(r.texto(cEntrega).trimmed(), QStringLiteral("dd/MM/yyyy"));
      if (!previsto.isValid() || previsto < f.inicio || previsto > f.fim) continue;
      // Two items of 1.5 go 0 -> 2 -> 4 (3.5 rounds to the even 4), where rounding only their sum
      // would give 3.
      double qtd = 0;
      // whole units after each addition, as the count was always made
      if (!semItens)
        for (const ItemEfetivado& i : *doPedido) qtd = std::nearbyint(qtd + i.qtd);
      // Covers an order with no items that pass the filters as well as one whose count rounds to
      // nothing.
      if (qtd == 0) continue;
      p.data = previsto;
      p.qtd = qtd;
      // By forecast date, then number; the third part is not needed.
      lugar = {previsto.toJulianDay(), p.pedido, 0};
    } else {
      p.data = r.data(cData);
      p.qtd = r.numero(cQtd);
      p.situacao = r.inteiro(cLancado) == 2 ? kFechado : kAberto;
      p.cnpj = unico(r.texto(cCgc));
      // By manufacturer's place, then number, then date; an order without a valid date takes 0 for
      // the last part.
      lugar = {posicaoRep.value(codRep), p.pedido, p.data.isValid() ? p.data.toJulianDay() : 0};
    }
    p.pedidoVendedor = r.inteiro(cPedVen);
    p.codRep = codRep;
    p.nomeRepresentada = *rep;
    p.representada = rotuloRep.value(codRep);
    // A missing customer row and a blank name both show the code instead: code 57 reads "CDO.: 57
    // Inexiste".
    p.cliente = temCliente && !nomeCliente.isEmpty()
                    ? unico(nomeCliente)
                    : QStringLiteral("CDO.: ") + QString::number(r.inteiro(cCliente)) + QStringLiteral(" Inexiste");
    p.condicao = unico(r.texto(cCondicao));
    p.dataEntrega = unico(r.texto(cEntrega));
    p.desMul = unico(r.texto(cDesMul));
    p.ordCom = r.texto(cOrdCom);
    p.cidade = unico(r.texto(cCidade));
    p.uf = unico(r.texto(cUf));
    p.referencia = unico(r.texto(cReferencia));
    if (o.paraPlanilha) p.observacao = r.texto(cObs);
    // The third column has one source: the salesperson wins over the price table when both options
    // are set, and the collection is used when neither is.
    if (o.comVendedor) {
      const int v = r.inteiro(cVendedor);
      const auto nome = vendedores.constFind(v);
      p.colecao = nome != vendedores.constEnd()
                      ? *nome
                      : unico(QStringLiteral("VENDEDOR NÃO ENCONTRAOD - CÓDIGO : ") + QString::number(v));
    } else if (o.comTabela) {
      p.colecao = p.referencia.isEmpty() ? kPontos : p.referencia;
    } else {
      p.colecao = unico(r.texto(cColecao));
    }
    // an empty IPI or ST total is no tax, not an order worth nothing
    p.valor = valorLiquido(r.dinheiro(cValor), r.dinheiro(cIpi), r.dinheiro(cSt), o.semIpiSt, fator);
    if (o.comItens && itensLidos && !semItens) {
      // The items carry the customer's NOME even when the list shows the trade name.
      const QString cliente = temCliente ? unico(r.texto(cNome)) : p.cliente;
      // Taken by value, because the map is const and the order's details are written into the
      // copy.
      for (ItemEfetivado i : *doPedido) {
        i.dataPedido = p.data;
        i.cliente = cliente;
        i.representada = *rep;
        i.cidade = p.cidade;
        i.uf = p.uf;
        itensDoPeriodo.push_back(i);
      }
    }
    // p is overwritten by the next row, so poe must copy whatever it wants to keep.
    poe(p, lugar);
  }

  // The caller's vector is replaced, not added to, and becomes empty when no items were asked for.
  if (itensLidos) {
    // the item report goes by order number, each order's items as typed
    std::stable_sort(itensDoPeriodo.begin(), itensDoPeriodo.end(),
                     [](const ItemEfetivado& a, const ItemEfetivado& b) { return a.pedido < b.pedido; });
    *itensLidos = std::move(itensDoPeriodo);
  }
  // One notice names all the orders left out for want of a manufacturer, in the order they were
  // read.
  if (!semRepresentada.isEmpty())
    ctx.avisos << avisoDeNumeros(QStringLiteral("Pedidos sem representada cadastrada (fora do relatório): "),
                                 semRepresentada);
}

Efetivados efetivados(Contexto& ctx, const Filtros& f, const OpcoesEfetivados& o, const QDate& hoje) {
  Efetivados out;
  QVector<Lugar> lugares;
  efetivados(ctx, f, o, hoje, [&](const PedidoEfetivado& p, const Lugar& l) {
    out.pedidos.push_back(p);
    lugares.push_back(l);
  }, &out.itens);
  // Sorts indexes rather than the orders themselves, so each large record is moved once. Keys with
  // first parts 2, 0, 1 give the indexes 1, 2, 0.
  QVector<int> ordem(out.pedidos.size());
  std::iota(ordem.begin(), ordem.end(), 0);
  std::sort(ordem.begin(), ordem.end(), [&lugares](int a, int b) { return lugares[a] < lugares[b]; });
  QVector<PedidoEfetivado> pedidos;
  pedidos.reserve(ordem.size());
  // Each index occurs once in ordem, so no order is read again after it has been moved from.
  for (const int i : ordem) pedidos.push_back(std::move(out.pedidos[i]));
  out.pedidos = std::move(pedidos);
  return out;
}

}  // namespace reports::pedidos
