/*
 * Makes bulk changes to customers, orders and order items: moves them to another salesperson, sets
 * customer status by the age of the last order, and corrects item classes from the products.
 * Functions that only count or plan are kept apart from those that write. The plan for the
 * last-order change is handed to aplica, which writes just what it holds. For item classes, one
 * walk over the orders serves both the check and the run, and a flag decides whether anything is
 * written.
 */
#include "tools/vendedores/MudancasEmMassa.h"

#include <QHash>
#include <QSet>

#include "data/DataModule.h"
#include "data/Records.h"
#include "platform/core/Format.h"

namespace tools::massa {

namespace {

data::Records registros(data::DataModule& dm, const QString& tabela) {
  return data::Records(dm.connection(data::tableDef(tabela).db));
}

bool nosClientes(Onde o) { return o != Onde::Pedidos; }
bool nosPedidos(Onde o) { return o != Onde::Clientes; }

}  // namespace

Transferencia contaTransferencia(db::Connection& main, int de, Onde onde) {
  data::Records r(main);
  Transferencia t;
  if (nosClientes(onde)) t.clientes = r.count("CLIENTE", data::Where::eq("CODVEN", de));
  if (nosPedidos(onde)) t.pedidos = r.count("CAPPED", data::Where::eq("CODIGOVENDEDOR", de));
  return t;
}

Transferencia transfere(data::DataModule& dm, int de, int para, Onde onde) {
  data::Work w(dm, {data::DbKind::Main});
  Transferencia t;
  // customers before orders, as ever
  if (nosClientes(onde)) t.clientes = w.update("CLIENTE", data::Where::eq("CODVEN", de), {{"CODVEN", para}});
  if (nosPedidos(onde))
    t.pedidos = w.update("CAPPED", data::Where::eq("CODIGOVENDEDOR", de), {{"CODIGOVENDEDOR", para}});
  w.commit();
  return t;
}

int anosDecorridos(const QDate& de, const QDate& ate) {
  int anos = ate.year() - de.year();
  // Takes a year off while the anniversary has not come: 29/02/2020 to 28/02/2021 gives 1 by the
  // years, then 0 because 29 is after 28; on 01/03/2021 it is 1.
  if (de.month() > ate.month() || (de.month() == ate.month() && de.day() > ate.day())) --anos;
  return anos;
}

PlanoUltimoPedido planoUltimoPedido(data::DataModule& dm, int fallback, int anos, const QDate& hoje) {
  QSet<int> vendedores;
  for (const data::Row& v : registros(dm, QStringLiteral("VENDEDOR")).list("VENDEDOR")) vendedores.insert(v.toInt("CODIGO"));
  // the last order of each customer: the latest date, the highest number
  // among orders of the same day
  struct Ultimo {
    QDate data;
    int vendedor = 0;
  };
  QHash<int, Ultimo> ultimos;
  // The sort order matters: insert replaces the value under the same key, so the last row read for
  // a customer wins. With orders on 10/03 and 05/04 of one year, the one of 05/04 stays. The date
  // is read by position, so DATAPEDIDO must remain the second column.
  db::Query q(dm.main(), QStringLiteral("select CODIGOCLIENTE, DATAPEDIDO, CODIGOVENDEDOR from CAPPED "
                                        "order by CODIGOCLIENTE, DATAPEDIDO, PEDIDO"));
  q.exec();
  while (q.next())
    ultimos.insert(q.toInt(QStringLiteral("CODIGOCLIENTE")),
                   {q.qt().value(1).toDate(), q.toInt(QStringLiteral("CODIGOVENDEDOR"))});

  PlanoUltimoPedido p;
  for (const data::Row& c : registros(dm, QStringLiteral("CLIENTE")).list("CLIENTE")) {
    const int codigo = c.toInt("CODIGO");
    const auto u = ultimos.constFind(codigo);
    // With 0 the customer gets the fallback and status 0. Below, s != 0 is tested before u->data
    // because u may be the end iterator.
    const int s = u != ultimos.constEnd() ? u->vendedor : 0;
    const int vendedor = s != 0 && vendedores.contains(s) ? s : fallback;
    const bool antigo = s != 0 && u->data.isValid() && anosDecorridos(u->data, hoje) >= anos;
    const int situacao = antigo ? 1 : 0;
    const int antes = c.toInt("SITUACAO");
    // A null counts as a change whatever the new value, so that the column gets a real one.
    const bool mudaVendedor = c.isNull("CODVEN") || c.toInt("CODVEN") != vendedor;
    const bool mudaSituacao = c.isNull("SITUACAO") || antes != situacao;
    if (!mudaVendedor && !mudaSituacao) continue;
    p.mudancas.push_back({codigo, vendedor, situacao});
    if (mudaVendedor) ++p.mudamVendedor;
    if (mudaSituacao) {
      // The old status decides first: a customer going from 2 to 1 counts here and not among the
      // deactivated. The same customer may also count in mudamVendedor.
      if (antes == 2 || antes == 3) ++p.bloqueadosOuPotenciais;
      else if (situacao == 1) ++p.desativados;
      else ++p.reativados;
    }
  }
  return p;
}

void aplica(data::DataModule& dm, const PlanoUltimoPedido& plano) {
  std::vector<QVector<QVariant>> linhas;
  linhas.reserve(size_t(plano.mudancas.size()));
  // Each row holds the new values first and the key last, although the call below names the key
  // column first; the order here must match CODVEN, SITUACAO, CODIGO.
  for (const MudancaCliente& m : plano.mudancas) linhas.push_back({m.codVen, m.situacao, m.codigo});
  // all rows or none
  registros(dm, QStringLiteral("CLIENTE"))
      .updateEach("CLIENTE", {QStringLiteral("CODIGO")}, {QStringLiteral("CODVEN"), QStringLiteral("SITUACAO")}, linhas);
}

namespace {

data::Where daRegiao(int regiao) { return data::Where::eq("CODIGOREGIAO", regiao); }
data::Where daUf(const QString& uf) { return data::Where::eq("UF", uf); }

}  // namespace

int contaRegiaoOuUf(db::Connection& main, int regiao, const QString& uf, int vendedor) {
  data::Records r(main);
  // A set of codes, so a customer found by both region and state counts once.
  QSet<int> clientes;
  const auto junta = [&](const data::Where& onde) {
    for (const data::Row& c : r.list("CLIENTE", onde))
      if (c.isNull("CODVEN") || c.toInt("CODVEN") != vendedor) clientes.insert(c.toInt("CODIGO"));
  };
  if (regiao != 0) junta(daRegiao(regiao));
  if (!uf.isEmpty()) junta(daUf(uf));
  return int(clientes.size());
}

int associaRegiaoOuUf(data::DataModule& dm, int regiao, const QString& uf, int vendedor) {
  data::Work w(dm, {data::DbKind::Main});
  // The sum of two updates: a customer in both the region and the state can count twice, and those
  // who already have this salesperson are not left out, unlike in contaRegiaoOuUf.
  int n = 0;
  if (regiao != 0) n += w.update("CLIENTE", daRegiao(regiao), {{"CODVEN", vendedor}});
  // the state is a bound value: a quote in it is just a character
  if (!uf.isEmpty()) n += w.update("CLIENTE", daUf(uf), {{"CODVEN", vendedor}});
  w.commit();
  return n;
}

namespace {

struct Catalogo {
  // product by manufacturer and code (and collection): its class and description
  struct Produto {
    int classe = 0;
    QString descricao;
  };
  QHash<QString, Produto> porCodigo, porColecao;
  // The bar keeps the parts apart: manufacturer 1 with code 23 gives "1|23", manufacturer 12 with
  // code 3 gives "12|3".
  static QString chave(int rep, const QString& codigo) { return QString::number(rep) + QLatin1Char('|') + codigo; }
  // A null colecao searches by code alone. The pointer returned leads into the hash and holds only
  // while the catalogue is unchanged.
  const Produto* acha(int rep, const QString& codigo, const QString* colecao) const {
    const auto& h = colecao ? porColecao : porCodigo;
    const QString k = chave(rep, codigo) + (colecao ? QLatin1Char('|') + *colecao : QString());
    const auto it = h.constFind(k);
    return it == h.constEnd() ? nullptr : &*it;
  }
};

Catalogo leCatalogo(data::DataModule& dm, int codRep) {
  Catalogo c;
  // In this table COD_LINHA holds the manufacturer and LINHA the collection. Only codRep's
  // products are read, so an item with another FORNECEDOR counts as without product.
  for (const data::Row& p : registros(dm, QStringLiteral("PRODUTO")).list("PRODUTO", data::Where::eq("COD_LINHA", codRep))) {
    const QString k = Catalogo::chave(p.toInt("COD_LINHA"), p.toText("COD_DA_FABRICA"));
    const Catalogo::Produto v{p.toInt("COD_CLASSE"), p.toText("DESCRICAO")};
    // the first of several with the same code, in key order
    if (!c.porCodigo.contains(k)) c.porCodigo.insert(k, v);
    const QString kc = k + QLatin1Char('|') + p.toText("LINHA");
    if (!c.porColecao.contains(kc)) c.porColecao.insert(kc, v);
  }
  return c;
}

QVector<data::Row> pedidos(data::DataModule& dm, const SelecaoPedidos& s) {
  data::Where onde = data::Where::eq("CODIGOFORNECEDOR", s.codRep);
  if (!s.colecao.isEmpty()) {
    onde.andEq("COLECAO", s.colecao);
  } else {
    onde.add("DATAPEDIDO", data::Where::Op::Ge, s.inicio);
    onde.add("DATAPEDIDO", data::Where::Op::Le, s.fim);
  }
  return data::Records(dm.main()).list("CAPPED", onde, {QStringLiteral("PEDIDO")});
}

Reassociacao percorre(data::DataModule& dm, const SelecaoPedidos& s, bool grava) {
  const Catalogo cat = leCatalogo(dm, s.codRep);
  Reassociacao r;
  data::Records itens(dm.main());
  for (const data::Row& ped : pedidos(dm, s)) {
    const int pedido = ped.toInt("PEDIDO");
    const QString colecao = ped.toText("COLECAO");
    ++r.pedidos;
    struct Mudanca {
      data::Where chave;
      data::Values valores;
    };
    // Changes are gathered for the whole order before anything is written, so one missing product
    // keeps all its items as they were; the loop still goes on, to list each missing one.
    QVector<Mudanca> mudancas;
    bool faltaProduto = false;
    for (const data::Row& it : itens.list("IMPPED", data::Where::eq("PEDIDO", pedido), {QStringLiteral("ITEM")})) {
      const auto* p = cat.acha(it.toInt("FORNECEDOR"), it.toText("PRODUTO"), s.colecao.isEmpty() ? nullptr : &colecao);
      if (!p) {
        faltaProduto = true;
        r.semProduto.push_back({pedido, it.toInt("ITEM"), it.toText("PRODUTO"), it.toText("DESCRICAO"),
                                it.toDouble("VALORDIGITADO")});
        continue;
      }
      data::Values v;
      // With class 5 in the item and 7 in the product, CLASSE becomes 7 in the row found under
      // class 5. A description already filled in is kept.
      if (p->classe != it.toInt("CLASSE")) v.set("CLASSE", p->classe);
      if (it.toText("DESCRICAO").trimmed().isEmpty()) v.set("DESCRICAO", p->descricao);
      if (v.isEmpty()) continue;
      // the class is part of the item's key: the row is changed under its
      // present key
      mudancas.push_back({data::Where::eq("PEDIDO", pedido)
                              .andEq("FORNECEDOR", it.toInt("FORNECEDOR"))
                              .andEq("CLASSE", it.toInt("CLASSE"))
                              .andEq("SEQUSUARIO", it.toInt("SEQUSUARIO"))
                              .andEq("COR", it.toText("COR"))
                              .andEq("SEQ", it.toInt("SEQ")),
                          v});
    }
    if (faltaProduto) {
      r.naoGravados.push_back({pedido, QStringLiteral("ITEM SEM PRODUTO NO CADASTRO")});
      continue;
    }
    if (mudancas.isEmpty()) continue;
    // The check stops here. Clashing keys show up only on writing, so verificaClasses does not
    // list them.
    if (!grava) {
      ++r.pedidosMudados;
      r.itensMudados += int(mudancas.size());
      continue;
    }
    // Each order has its own Work, so a failure is noted and the walk goes on to the next; the
    // counters come after commit, so a failed order adds nothing to them.
    try {
      data::Work w(dm, {data::DbKind::Main});
      for (const Mudanca& m : mudancas) w.update("IMPPED", m.chave, m.valores);
      w.commit();
      ++r.pedidosMudados;
      r.itensMudados += int(mudancas.size());
    } catch (const db::Error& e) {
      // two items that would end with the same key, or a row another
      // workstation holds: the order stays as it was
      r.naoGravados.push_back({pedido, e.text()});
    }
  }
  return r;
}

}  // namespace

Reassociacao verificaClasses(data::DataModule& dm, const SelecaoPedidos& s) { return percorre(dm, s, false); }

Reassociacao reassociaClasses(data::DataModule& dm, const SelecaoPedidos& s) { return percorre(dm, s, true); }

excel::NovaPlanilha planilhaSemProduto(const QVector<ItemSemProduto>& itens) {
  excel::NovaPlanilha p;
  p.texto(1, 1, QStringLiteral("PEDIDOS COM ERRO AO IMPORTAR"));
  // Row 2 stays blank, and an empty list gives a sheet with the title alone.
  int l = 3;
  for (const ItemSemProduto& i : itens) {
    p.texto(l, 1, QStringLiteral("PED.%1 ITEM: %2").arg(i.pedido).arg(i.item));
    p.texto(l, 2, QStringLiteral("PRODUTO NÃO ENCONTRADO: "));
    p.texto(l, 3, i.produto);
    p.texto(l, 4, i.descricao);
    p.numeroMascarado(l, 5, i.valorDigitado, QStringLiteral("R$ #,##0.00"));
    ++l;
  }
  return p;
}

}  // namespace tools::massa
