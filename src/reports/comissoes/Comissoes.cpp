/*
 * Gathers the figures behind the commission reports and returns them as plain vectors and totals,
 * with no window involved. Each gathering function reads the registries it needs into hashes,
 * builds one main statement from the filters chosen, and matches its rows to those hashes in
 * memory, since the data is spread over more than one database. A filter of 0 means not chosen:
 * its condition is not added, so its value must not be bound either. The statement sorts its lines
 * before totalling them, as one tax figure depends on the first line. The forecast first settles
 * each order's rates, then loads what those orders need, and only then computes.
 */
#include "reports/comissoes/Comissoes.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <map>

#include "data/Parametro.h"
#include "data/Records.h"
#include "platform/db/Db.h"
#include "reports/pedidos/Comum.h"

namespace reports::comissoes {

namespace {

// Percentages are held as 5 for 5%, so the Money formulas below divide by kCem; totaliza goes
// through core::Exact::percent instead.
const Money kCem = Money::fromInt(100);
const Money kDoze = Money::fromInt(12);
// The reader and the writer of the debit and credit option must name the same settings row, hence
// one constant.
constexpr int kLinhaParametro = 1;

QString codigoNome(int codigo, const QString& nome) { return QString::number(codigo) + QStringLiteral(" - ") + nome; }

// A salesperson as these reports read him: name, standard percentage, address.
struct VendedorLido {
  QString nome;
  Money comissao;
  QString email;
};
// One reading of the registry keyed by CODIGO, so that the row loops look salespeople up without a
// query each; a repeated code would keep the last row read.
QHash<int, VendedorLido> vendedores(const Contexto& c) {
  QHash<int, VendedorLido> out;
  for (const data::Row& r : data::Records(c.trans).list(QStringLiteral("VENDEDOR")))
    out.insert(r.toInt("CODIGO"), {r.toText("NOME"), r.toMoney("COMISSAO"), r.toText("EMAIL")});
  return out;
}

// The tax rate of each pair (manufacturer, salesperson): the last row's.
QHash<QPair<int, int>, Money> impostos(const Contexto& c) {
  QHash<QPair<int, int>, Money> out;
  // The order by ID is what settles duplicates: insert replaces the value of a pair already there,
  // so the row with the highest ID wins.
  db::Query q(c.main, QStringLiteral("select CODREP, CODVEN, PERCENTUAL from IMPREPVEN order by ID"));
  q.exec();
  while (q.next()) out.insert({q.toInt(QStringLiteral("CODREP")), q.toInt(QStringLiteral("CODVEN"))},
                              q.toMoney(QStringLiteral("PERCENTUAL")));
  return out;
}

// The movement's columns ValoresMovimento reads, the order's value and rate.
const QString kCamposMovimento = QStringLiteral(
    "select V.PEDIDO, V.DATAMOVIMENTO, V.NF, V.VALORENTREGUE, V.PERVEN, V.COMISSAOVENDEDOR, V.COMISSAOPEDIDO, "
    "V.CODIGOREPRESENTADA, V.CODIGOVENDEDOR, P.VALORPEDIDO, P.PERCOMREP, ");

// Both dates belong to the period, as between includes its ends. The statement must contain :INI
// and :FIM and be prepared before this is called.
void ligaPeriodo(db::Query& q, const Filtros& f) {
  q.bind(QStringLiteral("INI"), f.inicio).bind(QStringLiteral("FIM"), f.fim);
}

}  // namespace

// ------------------------------------------------------------- statement

void ValoresMovimento::le(const data::Row& r) {
  // The row must come from a select that begins with kCamposMovimento, as the columns are found by
  // name. The codes taken here are the movement's own, which may differ from those of its order.
  pedido = r.toInt("PEDIDO");
  quando = r.toDate("DATAMOVIMENTO");
  nf = r.toText("NF");
  valorPedido = r.toMoney("VALORPEDIDO");
  valorEntregue = r.toMoney("VALORENTREGUE");
  comissaoPedido = r.toMoney("COMISSAOPEDIDO");
  comissaoVendedor = r.toMoney("COMISSAOVENDEDOR");
  perRep = r.toDouble("PERCOMREP");
  perVen = r.toDouble("PERVEN");
  codRep = r.toInt("CODIGOREPRESENTADA");
  codVen = r.toInt("CODIGOVENDEDOR");
}

// Example with agrega: one line of 1200 taxed at 10%, credit 50, debit 30. The twelfth is 100,
// aPagar is 1200 + 100 + 50 - 30 = 1320 and the tax is 10% of 1300 = 130, leaving 1190 net. With
// debCreNosImpostos the tax gains 10% of 20 = 2, leaving 1188.
Totais totaliza(const QVector<Movimento>& linhas, Money credito, Money debito, const OpcoesExtrato& o) {
  Totais t;
  t.credito = credito;
  t.debito = debito;
  std::map<Money, Money> porTaxa;  // the taxed commission of each rate
  for (const Movimento& m : linhas) {
    t.comissao += m.comissaoVendedor;
    t.comissaoPedido += m.comissaoPedido;
    // An exempt line, or one without a rate, still counts in the commission to pay; it only stays
    // out of the tax base.
    if (!m.isento() && m.taxa != Money()) porTaxa[m.taxa] += m.comissaoVendedor;
  }
  // The twelfth is worked out even without agrega, so that it can be shown; it enters aPagar and
  // the tax base only with the option on.
  t.dozeAvos = t.comissao / kDoze;
  t.aPagar = t.comissao + (o.agrega ? t.dozeAvos : Money()) + credito - debito;
  // The products are added up as core::Exact and turned into Money only after the last one, so
  // that no rounding takes place between the rates.
  core::Exact imposto;
  for (const auto& [taxa, base] : porTaxa)
    imposto += core::Exact::percent(taxa) * core::Exact(base + (o.agrega ? base / kDoze : Money()));
  // Without lines there is no rate to borrow, and first() on an empty vector is not allowed.
  // Debits above the credits make this term negative and lower the tax.
  if (o.debCreNosImpostos && !linhas.isEmpty())
    imposto += core::Exact::percent(linhas.first().taxa) * core::Exact(credito - debito);
  t.impostos = imposto.toMoney();
  t.liquido = t.aPagar - t.impostos;
  return t;
}

// Sums in memory the entries still marked 'N'; a salesperson without any gets two zeros, which
// leave the statement's totals as they are.
DebitosCreditos debitosCreditosAbertos(db::Connection& main, int vendedor, const QDate& inicio, const QDate& fim) {
  DebitosCreditos d;
  db::Query q(main, QStringLiteral("select VALORDEBITO, VALORCREDITO from DEBCRE where DATVEN between :INI and :FIM "
                                   "and CODVEN = :VEN and SIT = 'N'"));
  q.bind(QStringLiteral("INI"), inicio).bind(QStringLiteral("FIM"), fim).bind(QStringLiteral("VEN"), vendedor).exec();
  while (q.next()) {
    d.debito += q.toMoney(QStringLiteral("VALORDEBITO"));
    d.credito += q.toMoney(QStringLiteral("VALORCREDITO"));
  }
  return d;
}

// Reads the registries, then the movements, sorts the lines and totals them last. Movements that
// cannot be completed go to fora with their reason and reach the user through ctx.avisos, so that
// a total lower than expected can be explained.
Extrato extrato(Contexto& ctx, const Filtros& f, const OpcoesExtrato& o) {
  const QHash<int, pedidos::RepresentadaLida> reps = pedidos::representadas(ctx, o.fantasiaRepresentada);
  const QHash<QPair<int, int>, Money> taxas = impostos(ctx);
  // The left joins keep a movement whose order or customer is gone, so that it can be reported
  // instead of vanishing. ACHOU and CLIENTE are the keys of the joined tables and are null when no
  // row matched.
  QString sql = kCamposMovimento + QStringLiteral(
      "P.PEDIDO as ACHOU, P.ORDCOM, P.CODIGOFORNECEDOR, P.CODIGOCLIENTE, C.CODIGO as CLIENTE, C.NOME, C.NOMEFAN, "
      "C.CIDADE from COMVEN V left join CAPPED P on P.PEDIDO = V.PEDIDO left join CLIENTE C on C.CODIGO = P.CODIGOCLIENTE "
      "where V.DATAMOVIMENTO between :INI and :FIM");
  if (f.codRep) sql += QStringLiteral(" and V.CODIGOREPRESENTADA = :REP");
  if (f.codVen) sql += QStringLiteral(" and V.CODIGOVENDEDOR = :VEN");
  db::Query q(ctx.main);
  q.prepare(sql);
  ligaPeriodo(q, f);
  if (f.codRep) q.bind(QStringLiteral("REP"), f.codRep);
  if (f.codVen) q.bind(QStringLiteral("VEN"), f.codVen);
  q.exec();
  Extrato e;
  QStringList fora;
  while (q.next()) {
    // Tested before the line is added, so it also runs on the first row. The size counts lines
    // kept, not rows read.
    if (e.linhas.size() % 1024 == 0) ctx.passo();
    const data::Row r = data::Row::of(q);
    const int pedido = r.toInt("PEDIDO");
    const QString nf = r.toText("NF");
    const QString onde = QStringLiteral("Pedido %1, NF %2: ").arg(pedido).arg(nf);
    // The order is tested first because the customer and manufacturer codes tested next come from
    // it. Each continue ends the row, so a movement is listed with one reason at most.
    if (r.isNull("ACHOU")) {
      fora << onde + QStringLiteral("pedido inexistente");
      continue;
    }
    if (r.isNull("CLIENTE")) {
      fora << onde + QStringLiteral("cliente %1 inexistente").arg(r.toInt("CODIGOCLIENTE"));
      continue;
    }
    // The manufacturer shown is the order's, whereas the tax rate below is looked up by the
    // movement's own codes.
    const int codRep = r.toInt("CODIGOFORNECEDOR");
    const auto rep = reps.constFind(codRep);
    if (rep == reps.constEnd()) {
      fora << onde + QStringLiteral("representada %1 inexistente").arg(codRep);
      continue;
    }
    Movimento m;
    m.le(r);
    m.representada = codigoNome(codRep, rep->nome);
    m.cliente = r.toText(o.fantasiaCliente ? "NOMEFAN" : "NOME");
    m.cidade = r.toText("CIDADE");
    m.pedRep = r.toText("ORDCOM");
    // Needs the codes that le has just filled in. A pair without a rate gets 0, which totaliza
    // treats as untaxed.
    m.taxa = taxas.value({m.codRep, m.codVen});
    // The key is compared as text and starts with the unpadded code, so manufacturer 10 comes
    // before manufacturer 9.
    m.ordem = m.representada + m.cliente + m.nf;
    e.linhas << m;
  }
  // Must come before totaliza, which takes the rate for debits and credits from the first line.
  // Lines with equal keys keep the order they were read in.
  std::stable_sort(e.linhas.begin(), e.linhas.end(), [](const Movimento& a, const Movimento& b) { return a.ordem < b.ordem; });
  if (!fora.isEmpty()) {
    // Sorted as text so that the movements of one order stand together; the heading is put in
    // front afterwards and so stays first.
    fora.sort();
    ctx.avisos << QStringLiteral("Movimentos deixados de fora, o total não os inclui:") << fora;
  }
  // the debits and credits are a salesperson's: none on everyone's statement
  DebitosCreditos dc;
  if (f.codVen) dc = debitosCreditosAbertos(ctx.main, f.codVen, f.inicio, f.fim);
  e.totais = totaliza(e.linhas, dc.credito, dc.debito, o);
  return e;
}

// A settings row that does not exist reads as option off; reading never creates it.
bool debCreNosImpostos(db::Connection& local) {
  const auto par = data::parametro::load(local, kLinhaParametro);
  return par && data::parametro::isS(*par, kPosicaoDebCre);
}

// The row holds other settings too, so the whole text is fetched, one position is changed and the
// text is stored again. The length of 70 given for a new row covers position 67.
void gravaDebCreNosImpostos(db::Connection& local, bool marcado) {
  QString par = data::parametro::ensureRow(local, kLinhaParametro, 70);
  data::parametro::set(par, kPosicaoDebCre, marcado ? QLatin1Char('S') : QLatin1Char('N'));
  data::parametro::store(local, kLinhaParametro, par);
}

// ------------------------------------------------------------ comparison

QVector<Comparacao> comparacao(Contexto& ctx, const Filtros& f, Agrupamento a) {
  const QHash<int, QString> reps = pedidos::nomes(ctx, "REPRES", "NOME");
  const QHash<int, VendedorLido> vens = vendedores(ctx);
  // The inner joins drop a movement without its order or customer silently, unlike the statement,
  // which reports it. The customer here is the movement's, not the order's.
  QString sql = kCamposMovimento + QStringLiteral(
      "V.CODIGOCLIENTE, C.NOME from COMVEN V join CAPPED P on P.PEDIDO = V.PEDIDO join CLIENTE C on C.CODIGO = V.CODIGOCLIENTE "
      "where V.DATAMOVIMENTO between :INI and :FIM");
  if (f.codCli) sql += QStringLiteral(" and V.CODIGOCLIENTE = :CLI");
  if (f.codVen) sql += QStringLiteral(" and V.CODIGOVENDEDOR = :VEN");
  // the order's manufacturer, not the movement's
  if (f.codRep) sql += QStringLiteral(" and P.CODIGOFORNECEDOR = :REP");
  db::Query q(ctx.main);
  q.prepare(sql);
  ligaPeriodo(q, f);
  // Binds the :CLI, :VEN and :REP added above, so those names must stay the ones pedidos::liga
  // uses.
  pedidos::liga(q, f);
  q.exec();
  QVector<Comparacao> out;
  while (q.next()) {
    if (out.size() % 1024 == 0) ctx.passo();
    const data::Row r = data::Row::of(q);
    const int codVen = r.toInt("CODIGOVENDEDOR");
    const auto ven = vens.constFind(codVen);
    // A movement without its salesperson is dropped, while one without its manufacturer is kept
    // and gets a fixed text as name.
    if (ven == vens.constEnd()) continue;
    Comparacao c;
    c.le(r);
    c.representada = reps.contains(c.codRep) ? reps.value(c.codRep) : QStringLiteral("Empresa não encontrada");
    c.cliente = codigoNome(r.toInt("CODIGOCLIENTE"), r.toText("NOME"));
    c.vendedor = codigoNome(codVen, ven->nome);
    // Kept apart because an empty order value has already been read as 0 and could no longer be
    // told from a real 0.
    c.semValorPedido = r.isNull("VALORPEDIDO");
    // The zeros make text order agree with number order within a group: 0000000900 comes before
    // 0000001000, while 900 as plain text would follow 1000.
    c.ordem = (a == Agrupamento::Cliente ? c.cliente : c.vendedor) + QStringLiteral(" - ") +
              QStringLiteral("%1").arg(c.pedido, 10, 10, QLatin1Char('0'));
    out << c;
  }
  std::stable_sort(out.begin(), out.end(), [](const Comparacao& x, const Comparacao& y) { return x.ordem < y.ordem; });
  return out;
}

// ---------------------------------------------------------- customer debts

namespace {

// What the titles need of their order and its customer, read once per order and shared by all
// titles naming it.
struct PedidoTitulo {
  int codCli = 0, codRep = 0, codVen = 0;
  double perComRep = 0, quantidade = 0;
  Money valorPedido, impostos;
  bool temCliente = false;
  QString nome, cnpj, cidade, uf, grupo;
  int regiao = 0, codGru = 0;
};

}  // namespace

// Works in two passes: the titles are read and their order numbers collected, then the orders are
// fetched by number and matched in memory. Rows are held in between, so memory grows with the
// number of titles in the period.
QVector<TituloCliente> titulosClientes(Contexto& ctx, const Filtros& f, TipoTitulo t) {
  QString sql = QStringLiteral(
      "select REPRESENTADA, SEQ, DATAVENCIMENTO, VALOR, NRPEDIDO, TITULO, NF, DATAPAGAMENTO, DOCUMENTO from DEBCLI "
      "where DATAVENCIMENTO between :INI and :FIM");
  if (f.codRep) sql += QStringLiteral(" and REPRESENTADA = :REP");
  if (f.codCli) sql += QStringLiteral(" and CODCLI = :CLI");
  if (f.codVen) sql += QStringLiteral(" and CODVEN = :VEN");
  if (t != TipoTitulo::Todos) sql += QStringLiteral(" and SITUACAO = :SIT");
  // This order fixes the seq numbers given below and the order of the result.
  sql += QStringLiteral(" order by REPRESENTADA, SEQ");
  db::Query q(ctx.trans);
  q.prepare(sql);
  ligaPeriodo(q, f);
  pedidos::liga(q, f);
  if (t != TipoTitulo::Todos) q.bind(QStringLiteral("SIT"), int(t) - 1);
  q.exec();
  QVector<data::Row> titulos;
  QList<int> numeros;
  QSet<int> vistos;
  while (q.next()) {
    if (titulos.size() % 1024 == 0) ctx.passo();
    titulos << data::Row::of(q);
    const int p = titulos.last().toInt("NRPEDIDO");
    // Several titles may belong to one order; the set keeps each number from being asked for
    // twice, and the list keeps the order of first appearance.
    if (!vistos.contains(p)) {
      vistos.insert(p);
      numeros << p;
    }
  }

  QHash<int, PedidoTitulo> pedidosLidos;
  pedidos::pedidosPorNumeros(
      ctx,
      QStringLiteral("select P.PEDIDO, P.CODIGOCLIENTE, P.CODIGOFORNECEDOR, P.CODIGOVENDEDOR, P.PERCOMREP, P.TOTIPI, "
                     "P.TOTSUBTRI, P.VALORPEDIDO, P.QTDTOTAL, C.CODIGO as CLIENTE, C.NOME, C.CGC, C.CIDADE, C.UF, "
                     "C.CODIGOREGIAO, C.CODGRU, G.DESCRICAO from CAPPED P left join CLIENTE C on C.CODIGO = "
                     "P.CODIGOCLIENTE left join GRUCLI G on G.CODIGO = C.CODGRU"),
      QString(), numeros, [](db::Query&) {},
      [&](const db::Query& l) {
        const data::Row r = data::Row::of(l);
        PedidoTitulo p;
        p.codCli = r.toInt("CODIGOCLIENTE");
        p.codRep = r.toInt("CODIGOFORNECEDOR");
        p.codVen = r.toInt("CODIGOVENDEDOR");
        p.perComRep = r.toDouble("PERCOMREP");
        p.quantidade = r.toDouble("QTDTOTAL");
        p.valorPedido = r.toMoney("VALORPEDIDO");
        p.impostos = r.toMoney("TOTIPI") + r.toMoney("TOTSUBTRI");
        p.temCliente = !r.isNull("CLIENTE");
        p.nome = r.toText("NOME");
        p.cnpj = r.toText("CGC");
        p.cidade = r.toText("CIDADE");
        p.uf = r.toText("UF");
        p.regiao = r.toInt("CODIGOREGIAO");
        p.codGru = r.toInt("CODGRU");
        // The description is null when the customer has no group, when the group is gone and when
        // the customer itself is gone; all three print alike.
        p.grupo = r.isNull("DESCRICAO") ? QStringLiteral("SEM GRUPO") : r.toText("DESCRICAO");
        pedidosLidos.insert(r.toInt("PEDIDO"), p);
      });

  const QHash<int, pedidos::RepresentadaLida> reps = pedidos::representadas(ctx, false);
  const QHash<int, VendedorLido> vens = vendedores(ctx);
  QVector<TituloCliente> out;
  int seq = 0;
  for (const data::Row& r : titulos) {
    ++seq;  // every title counts, reported or not
    const auto p = pedidosLidos.constFind(r.toInt("NRPEDIDO"));
    if (p == pedidosLidos.constEnd()) continue;
    // Region and group belong to the customer, known only through the order, so they are filtered
    // here and not in the titles' statement. Titles skipped here have already used up their seq.
    if (f.codReg && p->regiao != f.codReg) continue;
    if (f.codGru && p->codGru != f.codGru) continue;
    // A manufacturer missing from the registry does not drop the title: value() hands back a
    // default record, and the code is still printed.
    const pedidos::RepresentadaLida rep = reps.value(p->codRep);
    TituloCliente c;
    c.seq = seq;
    c.representada = codigoNome(p->codRep, rep.nome);
    c.cliente = p->nome;
    c.titulo = r.toText("TITULO");
    c.pedido = r.toInt("NRPEDIDO");
    c.vencimento = r.toDate("DATAVENCIMENTO");
    c.pagamento = r.toDate("DATAPAGAMENTO");
    c.nf = r.toText("NF");
    c.documento = r.toText("DOCUMENTO");
    c.perCom = p->perComRep;
    c.quantidade = p->quantidade;
    c.valor = r.toMoney("VALOR");
    // A title may cover only part of an order, so the order's taxes and total go in with the
    // title's value to find the share that falls on it.
    c.comissao = core::comissao(c.valor, Money::fromDouble(p->perComRep), p->impostos, p->valorPedido, rep.semImpostos);
    if (const auto v = vens.constFind(p->codVen); v != vens.constEnd()) {
      c.vendedor = codigoNome(p->codVen, v->nome);
      c.nomeVendedor = v->nome;
    }
    // Only a key for whoever wants to sort; the vector returned here stays in reading order. Six
    // digits let the codes compare as numbers, 12 becoming 000012.
    c.ordem = QStringLiteral("%1").arg(p->codRep, 6, 10, QLatin1Char('0')) + c.cliente + c.nf +
              QStringLiteral("%1").arg(p->codCli, 6, 10, QLatin1Char('0'));
    c.uf = p->uf;
    c.cidade = p->cidade;
    c.cnpj = p->cnpj;
    c.grupo = p->grupo;
    c.codCliente = p->codCli;
    out << c;
  }
  return out;
}

// --------------------------------------------------- salesperson debits

QVector<LancamentoDebCre> lancamentos(Contexto& ctx, const Filtros& f, SituacaoDebCre s) {
  QString sql = QStringLiteral("select DATVEN, DATLAN, DESCRICAO, VALORCREDITO, VALORDEBITO from DEBCRE "
                               "where DATVEN between :INI and :FIM");
  if (f.codVen) sql += QStringLiteral(" and CODVEN = :VEN");
  if (s != SituacaoDebCre::Todos) sql += QStringLiteral(" and SIT = :SIT");
  // ID decides between entries due on the same day, so that repeated runs list them alike.
  sql += QStringLiteral(" order by DATVEN, ID");
  db::Query q(ctx.main);
  q.prepare(sql);
  ligaPeriodo(q, f);
  if (f.codVen) q.bind(QStringLiteral("VEN"), f.codVen);
  // Must be the same test as the one that added :SIT above. Open entries are stored as N, settled
  // ones as S.
  if (s != SituacaoDebCre::Todos)
    q.bind(QStringLiteral("SIT"), s == SituacaoDebCre::Abertos ? QStringLiteral("N") : QStringLiteral("S"));
  q.exec();
  QVector<LancamentoDebCre> out;
  while (q.next()) {
    if (out.size() % 1024 == 0) ctx.passo();
    // Filled by position: due date, entry date, description, credit, debit. The two dates and the
    // two amounts share their types, so a swap would still compile.
    out.push_back({q.toDate(QStringLiteral("DATVEN")), q.toDate(QStringLiteral("DATLAN")),
                   q.toText(QStringLiteral("DESCRICAO")), q.toMoney(QStringLiteral("VALORCREDITO")),
                   q.toMoney(QStringLiteral("VALORDEBITO"))});
  }
  return out;
}

// ---------------------------------------------------------------- forecast

namespace {

// Filled by position in previsao, and five neighbouring fields are Money, so reordering them needs
// the same change there.
struct Item {
  QString produto;
  int fornecedor = 0;
  Money ipiPer, subTri, valorDigitado, quantidade, precoTotal;
};

// The items' forecast of an order whose manufacturer has no percentage:
// each product's own percentage of its price, without its IPI and ST when
// the manufacturer pays no commission on them.
Money comissaoItens(const QVector<Item>& itens, const QHash<QPair<QString, int>, Money>& perComProduto, Money fracao,
                    bool semImpostos) {
  Money soma;
  for (const Item& i : itens) {
    // A product is identified by its code together with its supplier. Those without a percentage
    // are missing from the hash, read as 0 and add nothing.
    const Money perCom = perComProduto.value({i.produto, i.fornecedor});
    if (perCom == Money()) continue;
    const Money ipiUnit = i.ipiPer / kCem * i.valorDigitado;
    // ST is charged on the price with IPI. For a price of 100, quantity 10, IPI 10 and ST 5, the
    // unit taxes are 10 and 5.50. A total of 1155 then leaves a base of 1155 - 100 - 55 = 1000,
    // and a fraction of 0.40 at 5% gives 20.
    const Money stUnit = i.subTri / kCem * (i.valorDigitado + ipiUnit);
    const Money base = semImpostos ? i.precoTotal - ipiUnit * i.quantidade - stUnit * i.quantidade : i.precoTotal;
    soma += base * fracao * perCom / kCem;
  }
  return soma;
}

}  // namespace

// Orders are read first and given their rates, then invoices, movements, items and product
// percentages are loaded in bulk, and a last loop picks one of the ways of forecasting for each
// order. Keeping the stages apart avoids a query per order.
QVector<Previsao> previsao(Contexto& ctx, const Filtros& f) {
  const QHash<int, pedidos::RepresentadaLida> reps = pedidos::representadas(ctx, false);
  const QHash<int, VendedorLido> vens = vendedores(ctx);
  QHash<QPair<int, int>, Money> regras;  // (salesperson, manufacturer)
  for (const data::Row& r : data::Records(ctx.main).list(QStringLiteral("VENREPCOM")))
    regras.insert({r.toInt("CODVEN"), r.toInt("CODREP")}, r.toMoney("PERCOM"));

  db::Query q(ctx.main);
  q.prepare(QStringLiteral("select P.PEDIDO, P.DATAPEDIDO, P.CODIGOFORNECEDOR, P.CODIGOVENDEDOR, P.VALORPEDIDO, "
                           "P.TOTIPI, P.TOTSUBTRI, P.SALDOPEDIDO, P.LANCADO, P.PERCOMREP, P.PERCOMVEN, C.NOME "
                           "from CAPPED P left join CLIENTE C on C.CODIGO = P.CODIGOCLIENTE "
                           "where P.DATAPEDIDO between :INI and :FIM") +
            pedidos::condicoes(f) + QStringLiteral(" order by P.PEDIDO"));
  ligaPeriodo(q, f);
  pedidos::liga(q, f);
  q.exec();
  // The order's row with the rates settled for it, held until the invoices and items have been
  // loaded.
  struct Lido {
    data::Row r;
    Money perRep, fracao;
  };
  QVector<Lido> lidos;
  QList<int> porItens;
  while (q.next()) {
    if (lidos.size() % 1024 == 0) ctx.passo();
    Lido l{data::Row::of(q), {}, {}};
    const int rep = l.r.toInt("CODIGOFORNECEDOR"), ven = l.r.toInt("CODIGOVENDEDOR");
    // Three sources, the later one winning: the salesperson's standard, the rule for the pair, the
    // order's own percentage. A rule of 0 does count, whereas 0 on the order means none given.
    // With standard 30, rule 25 and 0 on the order, the fraction is 0.25.
    Money perVen = vens.value(ven).comissao;
    if (const auto regra = regras.constFind({ven, rep}); regra != regras.constEnd()) perVen = *regra;
    if (l.r.toMoney("PERCOMVEN") != Money()) perVen = l.r.toMoney("PERCOMVEN");
    l.fracao = perVen / kCem;
    // The order's percentage comes before the manufacturer's. When both are 0 the order is
    // forecast from its items, so its number is noted for loading them.
    l.perRep = l.r.toMoney("PERCOMREP") != Money() ? l.r.toMoney("PERCOMREP") : reps.value(rep).percentual;
    if (l.perRep == Money()) porItens << l.r.toInt("PEDIDO");
    lidos << l;
  }
  if (lidos.isEmpty()) return {};
  // Valid because the statement sorts by PEDIDO and the empty list has already returned. The range
  // can also bring in orders outside the filters; their rows are loaded but not looked up.
  const int menor = lidos.first().r.toInt("PEDIDO"), maior = lidos.last().r.toInt("PEDIDO");

  // the invoices of these orders and which of them already made movements
  QHash<int, QVector<QPair<QString, Money>>> notas;
  {
    db::Query n(ctx.trans, QStringLiteral("select PEDIDO, NF, COMISSAODIGITADA from NFPED "
                                          "where PEDIDO between :A and :B"));
    n.bind(QStringLiteral("A"), menor).bind(QStringLiteral("B"), maior).exec();
    while (n.next())
      notas[n.toInt(QStringLiteral("PEDIDO"))].push_back(
          {n.toText(QStringLiteral("NF")), n.toMoney(QStringLiteral("COMISSAODIGITADA"))});
  }
  QSet<QPair<int, QString>> comMovimento;
  {
    db::Query m(ctx.main, QStringLiteral("select distinct PEDIDO, NF from COMVEN where PEDIDO between :A and :B"));
    m.bind(QStringLiteral("A"), menor).bind(QStringLiteral("B"), maior).exec();
    while (m.next()) comMovimento.insert({m.toInt(QStringLiteral("PEDIDO")), m.toText(QStringLiteral("NF"))});
  }
  QHash<int, QVector<Item>> itens;
  QHash<QPair<QString, int>, Money> perComProduto;
  if (!porItens.isEmpty()) {
    // The numbers go into the statement as parameters, kLote at a time. The last batch may be
    // shorter, so the markers are counted from the batch itself and must match what ligaLote
    // binds.
    for (qsizetype i = 0; i < porItens.size(); i += pedidos::kLote) {
      ctx.passo();
      const QList<int> parte = porItens.mid(i, pedidos::kLote);
      db::Query it(ctx.main);
      it.prepare(QStringLiteral("select PEDIDO, ITEM, PRODUTO, FORNECEDOR, IPIPER, SUBTRI, VALORDIGITADO, QTDTOTAL, "
                                "PRECOTOTAL from IMPPED where PEDIDO in (") +
                 pedidos::marcadores(parte.size()) + QStringLiteral(") order by PEDIDO, ITEM"));
      pedidos::ligaLote(it, parte);
      it.exec();
      while (it.next()) {
        const data::Row r = data::Row::of(it);
        itens[r.toInt("PEDIDO")].push_back({r.toText("PRODUTO"), r.toInt("FORNECEDOR"), r.toMoney("IPIPER"),
                                            r.toMoney("SUBTRI"), r.toMoney("VALORDIGITADO"), r.toMoney("QTDTOTAL"),
                                            r.toMoney("PRECOTOTAL")});
      }
    }
    // Only products with a percentage are loaded, as a missing one already counts as 0. This is
    // read only when some order needs its items.
    db::Query p(ctx.trans, QStringLiteral("select COD_DA_FABRICA, COD_LINHA, PERCOM from PRODUTO where PERCOM <> 0"));
    p.exec();
    while (p.next())
      perComProduto.insert({p.toText(QStringLiteral("COD_DA_FABRICA")), p.toInt(QStringLiteral("COD_LINHA"))},
                           p.toMoney(QStringLiteral("PERCOM")));
  }

  QVector<Previsao> out;
  for (const Lido& l : std::as_const(lidos)) {
    const data::Row& r = l.r;
    const int pedido = r.toInt("PEDIDO");
    const int rep = r.toInt("CODIGOFORNECEDOR");
    const Money valor = r.toMoney("VALORPEDIDO"), ipi = r.toMoney("TOTIPI"), st = r.toMoney("TOTSUBTRI");
    Money previsto;
    if (l.perRep == Money()) {
      previsto = comissaoItens(itens.value(pedido), perComProduto, l.fracao, reps.value(rep).semImpostos);
    } else {
      // Invoices that already made a movement are settled business. With invoices of 100 and 60
      // where the first has its movement, a fraction of 0.25 forecasts 60 * 0.25 = 15.
      const auto& nfs = notas.value(pedido);
      Money nasNotas;
      for (const auto& [nf, digitada] : nfs)
        if (!comMovimento.contains({pedido, nf})) nasNotas += digitada;
      if (nasNotas != Money()) {
        previsto = nasNotas * l.fracao;
      } else if (nfs.isEmpty()) {
        // Nothing billed yet, so the whole order counts: 1100 with IPI 60 and ST 40 at 5% and a
        // fraction of 0.25 gives 1000 * 0.05 * 0.25 = 12.50.
        previsto = (valor - ipi - st) * l.perRep / kCem * l.fracao;
      } else if (r.toInt("LANCADO") != 2 && valor != Money()) {
        // the taxes in proportion to what is still to be billed
        const Money saldo = r.toMoney("SALDOPEDIDO");
        // The share still to bill as a percentage; the test of valor above keeps this from
        // dividing by 0. With 550 left of 1100 it is 50, so IPI 60 and ST 40 count as 30 and 20,
        // and 500 at 5% and 0.25 gives 6.25.
        const Money parte = saldo * kCem / valor;
        previsto = (saldo - ipi * parte / kCem - st * parte / kCem) * l.perRep / kCem * l.fracao;
      }
    }
    // Also drops the orders for which no branch above applied, as previsto then still has its
    // initial 0.
    if (previsto == Money()) continue;
    out.push_back({pedido, reps.value(rep).nome, r.toText("NOME"),
                   r.isNull("DATAPEDIDO") ? QDate(1900, 1, 1) : r.toDate("DATAPEDIDO"), valor - ipi - st, previsto});
  }
  return out;
}

// --------------------------------------------------------------- helpers

QString emailVendedor(db::Connection& trans, int codigo) {
  // Reads the one row directly instead of loading the registry. A database error is passed on, and
  // the caller decides whether the address can be done without.
  const auto v = data::Records(trans).read(QStringLiteral("VENDEDOR"), data::Where::eq("CODIGO", codigo));
  return v ? v->toText("EMAIL") : QString();
}

}  // namespace reports::comissoes
