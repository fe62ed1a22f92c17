/*
 * Edits the item lines of an order-like document and their discount rows, in the tables that
 * Descritor names, and keeps their prices in step. A figure typed in a cell is checked against the
 * stored row and then against the limit of the whole document before it is written. Changes that
 * touch several rows go through numaTransacao, so they are committed together or not at all.
 * Prices are derived by recalcula from what is already stored, so it has to run after values,
 * taxes or discounts are written. Some operations do that themselves; gravaCampoItem (except for a
 * product), aplicaColuna, somaTamanhosItem and eliminaDescontosPedido leave the old prices until
 * recalculaItens is called.
 */
#include "docwindow/ItensJanela.h"

#include <QHash>
#include <algorithm>

#include "documents/Calculation.h"
#include "documents/DocumentTables.h"
#include "documents/ValoresItem.h"
#include "docwindow/Capa.h"
#include "docwindow/Itens.h"
#include "docwindow/Operacoes.h"
#include "registry/catalogue/Catalogo.h"
#include "platform/db/Db.h"

namespace docwindow::itensjanela {

using core::Exact;
using core::Money;
using data::Records;
using data::Row;
using data::Where;
using documents::Error;

namespace {

db::Connection& doc(data::DataModule& dm, const Descritor& d) { return documents::documentConnection(dm, *d.kind); }

// The text promises that nothing was written, so use it only where the failure comes before a
// commit or from a single statement that failed.
Error falha(const QString& oque, const db::Error& e) {
  return Error(oque + QStringLiteral(" - nada foi gravado: ") + QString::fromStdString(e.what()));
}

// Refused as the entry page refuses the same values.
void confere(const documents::ValoresItem& v) {
  // A filled result is a refusal and carries the message for the user; an empty one lets the
  // values through.
  if (const auto r = documents::validaValoresItem(v)) throw Error(r->mensagem);
}

// An item's values as its row stores them.
documents::ValoresItem valoresDoItem(const Row& it) {
  documents::ValoresItem v;
  v.valor = it.toMoney("VALORDIGITADO");
  v.quantidade = it.toMoney("QTDTOTAL");
  v.desconto = it.toMoney("PERCDES");
  v.ipi = it.toMoney("IPIPER");
  v.st = it.toMoney("SUBTRI");
  return v;
}

// The item's values with one column typed anew: a size changes the total
// its sizes make.
documents::ValoresItem valoresComColuna(const Row& it, const QString& coluna, Money valor) {
  // Starts from the stored row, so the rules are applied to the new figure together with the
  // values it will sit beside. A column that matches no branch leaves the stored values as they
  // are. The comparisons are case-sensitive: pass the name in upper case.
  documents::ValoresItem v = valoresDoItem(it);
  if (coluna == QLatin1String("VALORDIGITADO")) v.valor = valor;
  else if (coluna == QLatin1String("QTDTOTAL")) v.quantidade = valor;
  else if (coluna == QLatin1String("PERCDES")) v.desconto = valor;
  else if (coluna == QLatin1String("IPIPER")) v.ipi = valor;
  else if (coluna == QLatin1String("SUBTRI")) v.st = valor;
  else if (coluna.size() <= 3 && coluna.startsWith(QLatin1Char('T'))) {
    // The typed size stands in for its stored value and the other fourteen are added from the row.
    // With T1 = 3 and T2 = 4 stored, typing 5 in T2 gives 5 + 3 = 8, not 12.
    Money soma = valor;
    for (int n = 1; n <= 15; ++n)
      if (const QString t = QStringLiteral("T%1").arg(n); t != coluna) soma += it.toMoney(t);
    // a size's own value is a quantity too, whatever the others hold
    if (const auto r = documents::validaQuantidade(valor)) throw Error(*r);
    // The total replaces QTDTOTAL only in the values being checked; the stored quantity is not
    // touched here.
    v.quantidade = soma;
  }
  return v;
}

Money c4(const Exact& e) { return e.toMoney(); }
// The result is brought back to Money at each step, so in a cascade every discount works on an
// amount already reduced to money precision: 100 less 10% gives 90, and a further 5% is taken from
// the 90, giving 85.5.
Money reduz(Money p, Money d) { return c4(Exact(p) - Exact(p) * Exact::percent(d)); }

Where doPedido(int pedido) { return Where::eq("PEDIDO", pedido); }

bool semColecao(const QString& c) {
  // A lone "." or ".." stands for an unfilled field, so it must not be used as a collection
  // filter: it would be searched for as if it were a real name.
  const QString t = c.trimmed();
  return t.isEmpty() || t == QLatin1String(".") || t == QLatin1String("..");
}

// The items of the document (one item when item is not 0), by number.
QVector<Row> itens(Records& r, const Descritor& d, int pedido, int item = 0) {
  // Item 0 means the whole document, a convention recalcula and recalculaItens pass on. The order
  // by ITEM fixes the order of the warnings and the starting order for the renumbering in
  // arrumaItens.
  Where w = doPedido(pedido);
  if (item != 0) w.andEq("ITEM", item);
  return r.list(d.kind->itemTable, w, {QStringLiteral("ITEM")});
}

// The key in a discount row is the product as discountProduct gives it, not the item's raw text.
// Lookups and inserts both have to go through this and chaveCor, or the rows would not be found
// again.
QString chaveProduto(const Row& item) { return documents::discountProduct(item.toText("PRODUTO")); }
QString chaveCor(const Descritor& d, const Row& item) {
  // The column that supplies the colour depends on the kind of document, so it is read from the
  // descriptor and not fixed to COR.
  return documents::discountColour(item.toText(d.itens.corDoDesconto));
}

// The discount rows that price an item: those of its product and colour
// whatever their item (pending ones too), or those of its number.
Where descontosQuePrecificam(const Descritor& d, int pedido, const Row& item) {
  // In this mode a discount typed for item 1 also prices item 4 when both have the same product
  // and colour. That is why callers that add such rows price the whole document again.
  if (d.itens.descontosPorProdutoCor)
    return doPedido(pedido).andEq("PRODUTO", chaveProduto(item)).andEq("COR", chaveCor(d, item));
  return doPedido(pedido).andEq("ITEM", item.toInt("ITEM"));
}

// The rows typed for the item itself.
Where descontosProprios(const Descritor& d, int pedido, const Row& item) {
  // Narrower than descontosQuePrecificam: the item number is always required, so listing, deleting
  // or moving an item's rows does not touch those typed for another item of the same product and
  // colour.
  Where w = doPedido(pedido).andEq("ITEM", item.toInt("ITEM"));
  if (d.itens.descontosPorProdutoCor) w.andEq("PRODUTO", chaveProduto(item)).andEq("COR", chaveCor(d, item));
  return w;
}

// Prices one item, or all of them when item is 0, purely from stored rows, and returns the
// warnings to show. It runs inside the caller's transaction and must come after the caller's own
// writes, since it reads them back through the same Records.
QStringList recalcula(Records& r, const Descritor& d, int pedido, int item) {
  const documents::DocumentKind& kind = *d.kind;
  QStringList avisos;
  for (const Row& it : itens(r, d, pedido, item)) {
    const int n = it.toInt("ITEM");
    const Money q = it.toMoney("QTDTOTAL");
    // A zero quantity only adds a warning; the item is still priced and its total becomes 0.
    if (q.raw() == 0)
      avisos << QStringLiteral("A QUANTIDADE DO ITEM %1 ESTÁ ZERADA - POR FAVOR CORRIJA ISTO!!!!").arg(n);
    QVector<Money> cascata;
    // SEQ order decides the order in which the cascade is applied, and also the order of the
    // percentages in the DES text.
    for (const Row& x : r.list(kind.itemDiscountTable, descontosQuePrecificam(d, pedido, it), {QStringLiteral("SEQ")}))
      cascata << x.toMoney("PERCENTUAL");
    const auto p = precoRecalculado(it.toMoney("VALORDIGITADO"), it.toMoney("PERCDES"), cascata,
                                    it.toMoney("IPIPER"), it.toMoney("SUBTRI"));
    // DES, unit price and total are written together, so the three agree. A unit price typed by
    // hand is replaced here by the calculated one.
    r.update(kind.itemTable, doPedido(pedido).andEq("ITEM", n),
             {{"DES", p.des},
              {"PRECOUNITARIO", p.unitario.toDouble()},
              {"PRECOTOTAL", q.toDouble() * p.unitario.toDouble()}});
  }
  return avisos;
}

// The last SEQ of the rows of a product and colour (0 without any).
int ultimaSeq(Records& r, const Descritor& d, int pedido, const QString& produto, const QString& cor) {
  const auto m = r.max(d.kind->itemDiscountTable, "SEQ", doPedido(pedido).andEq("PRODUTO", produto).andEq("COR", cor));
  // No rows gives 0, so the first discount inserted gets SEQ 1.
  return m ? m->toInt() : 0;
}

void insereDesconto(Records& r, const Descritor& d, int pedido, const Row& item, Money p) {
  const QString produto = chaveProduto(item);
  const QString cor = chaveCor(d, item);
  // The number continues across all items of the same product and colour, not per item. If item 1
  // already holds SEQ 1 and 2 for them, the next row gets 3 even when it is for item 4, so the
  // rows that price together keep one clear order.
  const int seq = ultimaSeq(r, d, pedido, produto, cor) + 1;
  r.insert(d.kind->itemDiscountTable, {{"PEDIDO", pedido},
                                    {"ITEM", item.toInt("ITEM")},
                                    {"PRODUTO", produto},
                                    {"COR", cor},
                                    {"SEQ", seq},
                                    {"PERCENTUAL", p.toDouble()}});
}

// Runs f on the document's database and commits only after it returns. An exception thrown by f
// leaves before the commit, which is how the callers refuse a change halfway through. A db::Error
// is turned into an Error that names the operation in oque; exceptions of other types pass on
// unchanged.
template <typename F>
auto numaTransacao(data::DataModule& dm, const Descritor& d, const QString& oque, F&& f) {
  try {
    data::Work w(dm, {d.kind->database});
    Records& r = w.on(d.kind->database);
    // A void result cannot be kept in a variable across the commit, so that case needs a branch of
    // its own, chosen at compile time.
    if constexpr (std::is_void_v<decltype(f(r))>) {
      f(r);
      w.commit();
    } else {
      // The result is held until the commit has succeeded, so a caller never gets a value for work
      // that failed to be stored.
      auto out = f(r);
      w.commit();
      return out;
    }
  } catch (const db::Error& e) {
    throw falha(oque, e);
  }
}

}  // namespace

// ---------------------------------------------------------------- the grid

QVector<Row> listaItens(data::DataModule& dm, const Descritor& d, int pedido,
                        const QString& produtoContem) {
  const documents::DocumentKind& kind = *d.kind;
  Where w = doPedido(pedido);
  // An empty filter adds no condition and lists every item.
  if (!produtoContem.isEmpty()) w.add("PRODUTO", Where::Op::Containing, produtoContem);
  return Records(doc(dm, d)).list(kind.itemTable, w, {QStringLiteral("ITEM")});
}

bool temItemSemQuantidade(data::DataModule& dm, const Descritor& d, int pedido) {
  // A null quantity counts as zero here, so an item whose quantity was never filled is found too.
  return Records(doc(dm, d)).exists(d.kind->itemTable, doPedido(pedido).add("QTDTOTAL", Where::Op::EqOrNull, 0));
}

// Two conditions must hold: the document kind has the column, and the column is in the fixed list.
// PRECOUNITARIO is the exception, open only for kinds whose descriptor allows it. The name is
// compared in upper case.
bool colunaEditavel(const Descritor& d, const QString& coluna) {
  if (!d.itens.temColuna(coluna)) return false;
  if (d.itens.precoUnitarioEditavel && coluna.toUpper() == QLatin1String("PRECOUNITARIO")) return true;
  // Built once, on the first call, and shared by later ones; nothing in it may depend on the
  // descriptor d.
  static const QStringList editaveis = [] {
    QStringList l{QStringLiteral("CODESC"),      QStringLiteral("PRODUTO"),       QStringLiteral("DESCRICAO"),
                  QStringLiteral("COMPLEMENTO"), QStringLiteral("VALORDIGITADO"), QStringLiteral("QTDTOTAL"),
                  QStringLiteral("SUBTRI"),      QStringLiteral("IPIPER"),        QStringLiteral("PERCDES"),
                  QStringLiteral("COR")};
    for (int n = 1; n <= 15; ++n) l << QStringLiteral("T%1").arg(n);
    return l;
  }();
  return editaveis.contains(coluna.toUpper());
}

void confereDescontos(const QVector<Money>& percentuais) {
  // Only the discount list is filled, so the same validation used for a whole item can judge
  // percentages that do not belong to an item yet.
  documents::ValoresItem v;
  v.descontos.assign(percentuais.begin(), percentuais.end());
  confere(v);
}

void confereColuna(data::DataModule& dm, const Descritor& d, int pedido, int item, const QString& coluna,
                   Money valor) {
  // The unit price is a calculated figure with no place in ValoresItem, so it is checked alone and
  // needs no read of the item.
  if (coluna == QLatin1String("PRECOUNITARIO")) {
    if (const auto r = documents::validaValor(valor, QStringLiteral("Valor unitário"))) throw Error(*r);
    return;
  }
  std::optional<Row> it;
  try {
    it = Records(doc(dm, d)).read(d.kind->itemTable, doPedido(pedido).andEq("ITEM", item));
  } catch (const db::Error& e) {
    throw falha(QStringLiteral("Erro ao ler o item"), e);
  }
  // An item that no longer exists is not an error at this point: there is nothing to check the
  // figure against, and the check passes.
  if (it) confere(valoresComColuna(*it, coluna, valor));
}

namespace {

// A figure of a line changed in place is refused when the document with it
// could not be calculated within the limit of money.
void confereLimiteDoDocumento(data::DataModule& dm, const Descritor& d, int pedido, int item, const QString& coluna,
                              Money valor) {
  // the cell's column set to the new figure in a line
  const auto poe = [&](documents::ItemInput& i) {
    // A column outside this chain leaves the line unchanged, and the document is then judged as it
    // stands.
    if (coluna == QLatin1String("VALORDIGITADO")) {
      i.valorDigitado = valor;
    } else if (coluna == QLatin1String("QTDTOTAL")) {
      i.qtdTotal = valor;
    } else if (coluna == QLatin1String("PERCDES")) {
      i.percDes = valor;
    } else if (coluna == QLatin1String("IPIPER")) {
      i.ipiPer = valor;
    } else if (coluna == QLatin1String("SUBTRI")) {
      i.subTri = valor;
    } else if (coluna.startsWith(QLatin1Char('T'))) {
      // The number after the T picks the size: "T3" gives 3 and sets sizes[2]. Text that is not a
      // number gives 0 and fails the range test, which also keeps the index inside the fifteen
      // sizes.
      if (const int n = coluna.mid(1).toInt(); n >= 1 && n <= 15) i.sizes[n - 1] = valor;
    }
  };
  // Works on the document input in memory, so the limit is tried with the new figure before any
  // row is written.
  const auto muda = [&](documents::DocumentInput& in) {
    for (documents::ItemInput& i : in.items)
      if (i.item == item) poe(i);
  };
  // the new figure alone, for the bound tried before the whole document
  documents::ItemInput novas;
  // The same lambda fills this otherwise empty line, so the quick bound and the full calculation
  // use the same column mapping.
  poe(novas);
  std::optional<QString> recusa;
  try {
    recusa = documents::recusaPeloLimite(dm, *d.kind, pedido, documents::CalcOptions{}, muda, &novas);
  } catch (const db::Error& e) {
    throw falha(QStringLiteral("Erro ao ler o documento"), e);
  }
  if (recusa) throw Error(*recusa + QStringLiteral(": o item não foi alterado"));
}

// The product a code typed over an item's names, among its manufacturer's
// (and the header's collection's, when it has one), as the items page
// finds it; several with the code: the one of the item's class. Refused
// with a message when there is none to take.
registry::catalogo::Produto produtoDoCodigo(data::DataModule& dm, const Row& item, const QString& colecao,
                                            const QString& codigo) {
  QVector<registry::catalogo::Produto> achados;
  try {
    // An empty code is not searched for; the list stays empty and the refusal below answers it.
    if (!codigo.isEmpty()) achados = produtosDoCodigo(dm.trans(), item.toInt("FORNECEDOR"), colecao, codigo);
  } catch (const db::Error& e) {
    throw falha(QStringLiteral("Erro ao ler o produto"), e);
  }
  if (achados.isEmpty()) throw Error(QStringLiteral("Produto não encontrado nesta representada: ") + codigo);
  if (achados.size() == 1) return achados.first();
  // With one code in classes 2 and 5, an item already in class 5 gets the product of class 5. An
  // item of class 7 matches neither and is refused, so no class is picked by chance.
  for (const auto& p : achados)
    if (p.chave.cla == item.toInt("CLASSE")) return p;
  throw Error(QStringLiteral("Há %1 produtos com o código %2 em classes diferentes: lance-o pela tela de itens do pedido")
                  .arg(achados.size())
                  .arg(codigo));
}

// The item's quantities fit the product typed over it: by size where the
// product has a grid (the sizes the item holds among those it comes in),
// as a plain quantity where it has none. Otherwise the change is refused
// with the reason: the sizes are typed on the items page.
void confereGrade(data::DataModule& dm, const Row& item, const registry::catalogo::Produto& p) {
  std::optional<TamanhosItem> novo, antigo;
  try {
    // Both products are read under the item's own FORNECEDOR, as the product typed is one of the
    // same manufacturer.
    novo = tamanhosItem(dm, item.toInt("FORNECEDOR"), p.chave.cla, p.chave.seq);
    antigo = tamanhosItem(dm, item.toInt("FORNECEDOR"), item.toInt("CLASSE"), item.toInt("SEQUSUARIO"));
  } catch (const db::Error& e) {
    throw falha(QStringLiteral("Erro ao ler o produto"), e);
  }
  // A product that cannot be found is treated like one with no grid. Past the next block novo is
  // therefore sure to hold a value.
  const bool comGrade = novo && novo->temGrade;
  QVector<int> posicoes;  // the sizes the item holds a quantity of
  for (int n = 1; n <= 15; ++n)
    if (item.toMoney(QStringLiteral("T%1").arg(n)).raw() != 0) posicoes << n;
  const QString numero = QString::number(item.toInt("ITEM"));
  const QString naPagina = QStringLiteral(" - lance-o pela tela de itens, com a quantidade de cada tamanho (nada foi alterado)");
  // Without a grid, only an item with no size quantities can take the product; its plain QTDTOTAL
  // stays valid as it is.
  if (!comGrade) {
    if (posicoes.isEmpty()) return;
    throw Error(QStringLiteral("O produto %1 não tem grade de tamanhos e o item %2 tem quantidades por tamanho%3")
                    .arg(p.codFabrica, numero, naPagina));
  }
  QStringList tamanhos;
  for (int k = 0; k < 15; ++k)
    if (novo->existe[k]) tamanhos << novo->rotulos[k];
  const QString grade = tamanhos.join(QLatin1Char('/'));
  if (posicoes.isEmpty()) {
    // A quantity of zero has nothing to spread over sizes, so the product is accepted and the
    // sizes can be typed later.
    if (item.toMoney("QTDTOTAL").raw() == 0) return;
    throw Error(QStringLiteral("O produto %1 tem grade de tamanhos (%2) e o item %3 não tem quantidade por tamanho%4")
                    .arg(p.codFabrica, grade, numero, naPagina));
  }
  // the sizes stay where they are: the same grid, every one of them there
  const bool mesmaGrade = !antigo || !antigo->temGrade || antigo->rotulos == novo->rotulos;
  // Quantities are stored by position, so each used position must mean the same size in both
  // products. With the same captions, an item holding T2 and T4 is refused if the new product does
  // not come in its fourth size. When the old product is missing or has no grid there are no
  // captions to compare, and only that existence test applies.
  for (int n : posicoes)
    if (!mesmaGrade || !novo->existe[n - 1])
      throw Error(QStringLiteral("O produto %1 tem outra grade de tamanhos (%2) que a do item %3%4")
                      .arg(p.codFabrica, grade, numero, naPagina));
}

// A product typed over an item's: the item takes that product's key,
// description, unit, price (of the header's price table, else the
// catalogue's) and taxes (none for a customer exempt of IPI, the
// customer's own ST), as the items page gives them; its own discounts
// follow it, and it is priced again. One transaction.
void trocaProduto(data::DataModule& dm, const Descritor& d, int pedido, int item, const QString& codigo) {
  const documents::DocumentKind& kind = *d.kind;
  numaTransacao(dm, d, QStringLiteral("Erro ao gravar o item"), [&](Records& r) {
    const auto it = r.read(kind.itemTable, doPedido(pedido).andEq("ITEM", item));
    if (!it) throw Error(QStringLiteral("Item %1 não encontrado").arg(item));
    const auto capa = r.read(kind.headerTable, doPedido(pedido));
    // The collection narrows the search only when the header really has one; an empty text
    // searches the manufacturer's whole catalogue.
    const QString colecao = capa && !semColecao(capa->toText("COLECAO")) ? capa->toText("COLECAO") : QString();
    const registry::catalogo::Produto p = produtoDoCodigo(dm, *it, colecao, codigo);
    confereGrade(dm, *it, p);
    Money preco = p.preco;
    Money ipi = Money::fromDouble(p.percIpi), st = Money::fromDouble(p.subTri);
    try {
      const QString referencia = capa ? capa->toText("REFERENCIA").trimmed() : QString();
      // The price table of the header wins over the catalogue price only when it holds a price
      // other than zero; a missing or zero entry keeps the catalogue's.
      if (!referencia.isEmpty())
        if (const auto r = registry::catalogo::precoReferencia(dm.trans(), p.chave, referencia); r && r->raw() != 0)
          preco = *r;
      const int cliente = capa ? capa->toInt("CODIGOCLIENTE") : 0;
      // The order of these two steps matters: the exemption clears both IPI and ST, and then the
      // customer's own ST, when there is one, replaces whatever was there, even the cleared value.
      if (const auto cli = leCliente(dm.main(), cliente); cli && cli->sitIpi == 1) ipi = st = Money();
      if (const auto doCliente = stDoCliente(dm.trans(), it->toInt("FORNECEDOR"), cliente)) st = *doCliente;
    } catch (const db::Error& e) {
      throw falha(QStringLiteral("Erro ao ler o produto"), e);
    }
    // Quantity and discount stay those of the item; price and taxes are the new product's. The
    // combination is checked before the first write.
    documents::ValoresItem v = valoresDoItem(*it);
    v.valor = preco;
    v.ipi = ipi;
    v.st = st;
    confere(v);
    // Built from the row as it was read, so it still carries the old product and finds the
    // discount rows stored under it after the item itself has changed.
    const Where proprios = descontosProprios(d, pedido, *it);
    r.update(kind.itemTable, doPedido(pedido).andEq("ITEM", item),
             {{"PRODUTO", p.codFabrica},
              {"CLASSE", p.chave.cla},
              {"SEQUSUARIO", p.chave.seq},
              {"DESCRICAO", p.descricao},
              {"UNIDADE", p.unidade},
              {"VALORDIGITADO", preco.toDouble()},
              {"IPIPER", ipi.toDouble()},
              {"SUBTRI", st.toDouble()}});
    // The rows must take the new product before the prices are calculated: in the shared mode they
    // are looked up by product and would otherwise not be found for this item.
    r.update(kind.itemDiscountTable, proprios, {{"PRODUTO", documents::discountProduct(p.codFabrica)}});
    // With shared rows, moving them changes the price of other items of the old and the new
    // product too, so all are priced again.
    recalcula(r, d, pedido, d.itens.descontosPorProdutoCor ? 0 : item);
  });
}

}  // namespace

// Stores one grid cell. Numbers are parsed and checked, text goes in as typed, and a product code
// is handed to trocaProduto because it changes much more than its own column.
void gravaCampoItem(data::DataModule& dm, const Descritor& d, int pedido, int item,
                    const QString& coluna, const QString& texto) {
  const documents::DocumentKind& kind = *d.kind;
  const QString c = coluna.toUpper();
  if (!colunaEditavel(d, c)) throw Error(QStringLiteral("A coluna %1 não pode ser alterada").arg(c));
  const auto def = std::find_if(documents::itemColumns().begin(), documents::itemColumns().end(),
                                [&](const data::ColumnDef& x) { return x.name == c; });
  QVariant valor;
  if (def != documents::itemColumns().end() && !def->isText() && !def->isBlob()) {
    const QString t = texto.trimmed();
    // An empty cell or a lone "." means zero.
    if (t.isEmpty() || t == QLatin1String(".")) {
      valor = 0;
    } else {
      const auto m = Money::parse(t, QLatin1Char(','), QLatin1Char('.'));
      if (!m) throw Error(QStringLiteral("Valor inválido: ") + texto);
      confereColuna(dm, d, pedido, item, c, *m);
      confereLimiteDoDocumento(dm, d, pedido, item, c, *m);
      if (def->isWhole()) {
        // raw counts ten-thousandths, so a whole number leaves no remainder: 3 is 30000 and is
        // stored as 3, while 2.5 is 25000, leaves 5000 and is refused.
        if (m->raw() % 10000 != 0) throw Error(QStringLiteral("Valor inválido: ") + texto);
        valor = qint64(m->raw() / 10000);
      } else {
        valor = m->toDouble();
      }
    }
  } else {
    valor = texto;
  }
  if (c == QLatin1String("PRODUTO")) {
    const QString codigo = texto.trimmed();
    const auto it = Records(doc(dm, d)).read(kind.itemTable, doPedido(pedido).andEq("ITEM", item),
                                             {QStringLiteral("PRODUTO")});
    // The same code typed again writes nothing, so prices and taxes adjusted on the item are kept.
    // A missing item also goes to trocaProduto, which refuses it with a message.
    if (!it || it->toText("PRODUTO").trimmed() != codigo) trocaProduto(dm, d, pedido, item, codigo);
    return;
  }
  try {
    Records(doc(dm, d)).update(kind.itemTable, doPedido(pedido).andEq("ITEM", item), data::Values().set(c, valor));
  } catch (const db::Error& e) {
    throw falha(QStringLiteral("Erro ao gravar o item"), e);
  }
}

bool temRotulosTamanho(data::DataModule& dm, int fornecedor) {
  return Records(dm.trans()).exists("REPTAM", Where::eq("CODIGOREP", fornecedor));
}

// There are three answers: nullopt when the product is not found or has no factory code, a result
// with temGrade false when it has no sizes or no captions, and a full grid otherwise. Callers must
// tell the first two apart only if it matters to them.
std::optional<TamanhosItem> tamanhosItem(data::DataModule& dm, int fornecedor, int classe, int seqUsuario) {
  Records t(dm.trans());
  // of the product, only what tells its grid (read at every move of the
  // items grid's row)
  const auto p = t.read("PRODUTO",
                        Where::eq("COD_LINHA", fornecedor).andEq("COD_CLASSE", classe).andEq("SEQ_USUARIO", seqUsuario),
                        {QStringLiteral("COD_DA_FABRICA"), QStringLiteral("SEQTAM")});
  if (!p || p->toText("COD_DA_FABRICA").trimmed().isEmpty()) return std::nullopt;
  TamanhosItem out;
  // Both lists get fifteen entries at once, so callers can index any position even when there is
  // no grid.
  out.existe.fill(false, 15);
  for (int n = 0; n < 15; ++n) out.rotulos << QString();
  const auto tamanhos = t.list("TAMPRO",
                               Where::eq("CODIGOFORNECEDOR", fornecedor)
                                   .andEq("CODIGOCLASSE", classe)
                                   .andEq("SEQUENCIA", seqUsuario),
                               {QStringLiteral("SEQUENCIATAM")});
  // the captions only for a product with sizes
  if (tamanhos.isEmpty() || tamanhos.first().toText("TAMANHO").trimmed().isEmpty()) return out;
  const auto rotulos = t.read("REPTAM", Where::eq("CODIGOREP", fornecedor).andEq("SEQ", p->toInt("SEQTAM")));
  out.temGrade = rotulos.has_value();
  if (!out.temGrade) return out;
  for (int n = 1; n <= 15; ++n) out.rotulos[n - 1] = rotulos->toText(QStringLiteral("T%1").arg(n)).trimmed();
  for (const Row& x : tamanhos) {
    // Database positions start at 1 and the list at 0: SEQUENCIATAM 3 marks existe[2]. Numbers
    // outside 1 to 15 are skipped, as they would fall outside the list.
    const int k = x.toInt("SEQUENCIATAM");
    if (k >= 1 && k <= 15) out.existe[k - 1] = true;
  }
  return out;
}

// ---------------------------------------------------------------- recomputation

PrecoRecalculado precoRecalculado(Money valor, Money desconto, const QVector<Money>& cascata, Money ipi, Money st) {
  PrecoRecalculado out;
  Money n = desconto.raw() != 0 ? reduz(valor, desconto) : valor;
  for (const Money& p : cascata) {
    // Zero percentages change nothing and are kept out of the DES text as well.
    if (p.raw() == 0) continue;
    n = reduz(n, p);
    out.des += p.toPlainText() + QLatin1Char(' ');
  }
  const Money comIpi = n + c4(Exact(n) * Exact::percent(ipi));
  out.unitario = comIpi + c4(Exact(comIpi) * Exact::percent(st));
  return out;
}

QStringList recalculaItens(data::DataModule& dm, const Descritor& d, int pedido, int item) {
  return numaTransacao(dm, d, QStringLiteral("Erro ao recalcular os itens"),
                       [&](Records& r) { return recalcula(r, d, pedido, item); });
}

std::optional<int> somaTamanhosItem(data::DataModule& dm, const Descritor& d, int pedido, int item) {
  const documents::DocumentKind& kind = *d.kind;
  Records r(doc(dm, d));
  const auto it = r.read(kind.itemTable, doPedido(pedido).andEq("ITEM", item));
  if (!it) return std::nullopt;
  int soma = 0;
  for (int n = 1; n <= 15; ++n) soma += it->toInt(QStringLiteral("T%1").arg(n));
  // All sizes at zero usually means the quantity was typed directly, so QTDTOTAL is left alone and
  // nullopt tells the caller that nothing was summed.
  if (soma == 0) return std::nullopt;
  // only while the sizes are still the ones summed
  Where w = doPedido(pedido).andEq("ITEM", item);
  // Each size read is repeated in the condition. If another user changed one in between, no row
  // matches and the old sum does not overwrite a total it no longer fits.
  for (int n = 1; n <= 15; ++n) w.andEq(QStringLiteral("T%1").arg(n), it->toInt(QStringLiteral("T%1").arg(n)));
  try {
    r.update(kind.itemTable, w, {{"QTDTOTAL", soma}});
  } catch (const db::Error& e) {
    throw falha(QStringLiteral("Erro ao gravar a quantidade"), e);
  }
  return soma;
}

// ---------------------------------------------------------------- discount lists

QVector<Row> descontosItem(data::DataModule& dm, const Descritor& d, int pedido, int item) {
  const documents::DocumentKind& kind = *d.kind;
  Records r(doc(dm, d));
  const auto it = r.read(kind.itemTable, doPedido(pedido).andEq("ITEM", item));
  // An item that does not exist gives an empty list, the same as an item without discounts.
  if (!it) return {};
  return r.list(kind.itemDiscountTable, descontosProprios(d, pedido, *it), {QStringLiteral("SEQ")});
}

QStringList gravaDescontoItem(data::DataModule& dm, const Descritor& d, int pedido, int item,
                       Money percentual) {
  const documents::DocumentKind& kind = *d.kind;
  // Checked before the transaction opens, so a refused percentage costs no database work.
  confereDescontos({percentual});
  return numaTransacao(dm, d, QStringLiteral("Erro ao gravar o desconto"), [&](Records& r) {
    const auto it = r.read(kind.itemTable, doPedido(pedido).andEq("ITEM", item));
    if (!it) throw Error(QStringLiteral("Item %1 não encontrado").arg(item));
    insereDesconto(r, d, pedido, *it, percentual);
    // rows shared by product and colour price the other items too
    return recalcula(r, d, pedido, d.itens.descontosPorProdutoCor ? 0 : item);
  });
}

void eliminaDescontoItem(data::DataModule& dm, const Descritor& d, int pedido, int item, int seq) {
  const documents::DocumentKind& kind = *d.kind;
  numaTransacao(dm, d, QStringLiteral("Erro ao eliminar o desconto"), [&](Records& r) {
    const auto it = r.read(kind.itemTable, doPedido(pedido).andEq("ITEM", item));
    // Without the item its product and colour are unknown, and the filter for its own rows cannot
    // be built; nothing is removed.
    if (!it) return;
    r.remove(kind.itemDiscountTable, descontosProprios(d, pedido, *it).andEq("SEQ", seq));
    // Some document kinds keep the old price after a deletion, until a recalculation is asked for.
    if (d.itens.recalculaAoEliminarDesconto) recalcula(r, d, pedido, item);
  });
}

void atualizaCorDescontosItem(data::DataModule& dm, const Descritor& d, int pedido, int item) {
  const documents::DocumentKind& kind = *d.kind;
  numaTransacao(dm, d, QStringLiteral("Erro ao gravar a cor do item"), [&](Records& r) {
    const auto it = r.read(kind.itemTable, doPedido(pedido).andEq("ITEM", item));
    if (!it) return;
    const QString complemento = it->toText("COMPLEMENTO");
    // Taken before the item's COR changes, since the colour may be part of the filter: the
    // discount rows still carry the old one.
    const Where proprios = descontosProprios(d, pedido, *it);
    r.update(kind.itemTable, doPedido(pedido).andEq("ITEM", item), {{"COR", complemento}});
    // The rows store the colour as discountColour gives it, while the item keeps the raw text.
    // Later lookups apply the same conversion to the item, so the two meet.
    r.update(kind.itemDiscountTable, proprios, {{"COR", documents::discountColour(complemento)}});
  });
}

void eliminaDescontosPedido(data::DataModule& dm, const Descritor& d, int pedido) {
  const documents::DocumentKind& kind = *d.kind;
  // Goes by document alone, so rows whose item number has no matching item are removed too. Prices
  // are not recalculated here.
  numaTransacao(dm, d, QStringLiteral("Erro ao eliminar os descontos"),
                [&](Records& r) { r.remove(kind.itemDiscountTable, doPedido(pedido)); });
}

QStringList aplicaLista(data::DataModule& dm, const Descritor& d, int pedido,
                        const QVector<Money>& lista, bool todos, const QVector<int>& listados) {
  const documents::DocumentKind& kind = *d.kind;
  confereDescontos(lista);
  return numaTransacao(dm, d, QStringLiteral("Erro ao aplicar os descontos"), [&](Records& r) {
    // The clearing covers the whole document, including items not in listados.
    if (todos) r.remove(kind.itemDiscountTable, doPedido(pedido));
    for (const Row& it : itens(r, d, pedido)) {
      const int n = it.toInt("ITEM");
      if (!listados.isEmpty() && !listados.contains(n)) continue;
      if (!todos && r.exists(kind.itemDiscountTable, descontosProprios(d, pedido, it))) continue;
      // Inserted in list order, so the rising SEQ numbers make the cascade follow the order in
      // which the list was given.
      for (const Money& p : lista) insereDesconto(r, d, pedido, it, p);
    }
    // Run once after the last insert and over every item, because rows added late in the loop can
    // also price items handled earlier.
    return recalcula(r, d, pedido, 0);
  });
}

// ---------------------------------------------------------------- changes to every item

int aplicaColuna(data::DataModule& dm, const Descritor& d, int pedido, Coluna coluna, Money valor,
                 int classe) {
  const documents::DocumentKind& kind = *d.kind;
  const char* col = coluna == Coluna::St ? "SUBTRI" : coluna == Coluna::Ipi ? "IPIPER" : "PERCDES";
  return numaTransacao(dm, d, QStringLiteral("Erro ao alterar os itens"), [&](Records& r) {
    int n = 0;
    for (const Row& it : itens(r, d, pedido)) {
      // A value other than zero only fills items whose column is still zero; zero goes to all.
      // With 0 and 10 stored, applying 5 changes the first item only, and applying 0 clears both.
      bool fora = valor.raw() != 0 && it.toMoney(col).raw() != 0;
      // A discount given for one class drops the rule above: every item of that class takes the
      // value, even over an existing discount, and other classes are left out.
      if (coluna == Coluna::Desconto && classe != 0) fora = it.toInt("CLASSE") != classe;
      if (fora) continue;
      confere(valoresComColuna(it, QString::fromLatin1(col), valor));  // throws: nothing is written
      r.update(kind.itemTable, doPedido(pedido).andEq("ITEM", it.toInt("ITEM")), {{col, valor.toDouble()}});
      ++n;
    }
    // The count is of items written, so 0 tells the caller that no item qualified.
    return n;
  });
}

QString arrumaDescricao(const QString& descricao) {
  QString d = descricao;
  // Replaces the first occurrences of t by a space, at most vezes of them, and stops as soon as
  // none is left. "A[B]-C" becomes "A B  C": one space for each sign, with no merging of spaces.
  const auto troca = [&](const QString& t, int vezes) {
    for (int i = 0; i < vezes; ++i) {
      const int p = d.indexOf(t);
      if (p < 0) return;
      d.replace(p, t.size(), QStringLiteral(" "));
    }
  };
  troca(QStringLiteral("["), 4);
  troca(QStringLiteral("]"), 4);
  // Nine passes of four replace up to 36 colons and 36 semicolons; any beyond that stay in the
  // text.
  for (int i = 0; i < 9; ++i) {
    troca(QStringLiteral(":"), 4);
    troca(QStringLiteral(";"), 4);
  }
  troca(QStringLiteral("[."), 4);
  troca(QStringLiteral(": ;"), 4);
  troca(QStringLiteral("-"), 4);
  return d;
}

void colocaComplementoNaDescricao(data::DataModule& dm, const Descritor& d, int pedido) {
  const documents::DocumentKind& kind = *d.kind;
  numaTransacao(dm, d, QStringLiteral("Erro ao alterar as descrições"), [&](Records& r) {
    for (const Row& it : itens(r, d, pedido))
      r.update(kind.itemTable, doPedido(pedido).andEq("ITEM", it.toInt("ITEM")),
               {{"DESCRICAO", arrumaDescricao(it.toText("DESCRICAO")) + QLatin1Char(' ') + it.toText("COMPLEMENTO")},
                {"COMPLEMENTO", QStringLiteral(".")}});
  });
}

QString arrumaColchetes(const QString& descricao) {
  QString out = descricao;
  for (const QChar c : {QLatin1Char('['), QLatin1Char(']')})
    for (int i = 0; i < 4; ++i) {
      // Each bracket is overwritten in place, so the text keeps its length. Only the first four of
      // each kind are replaced.
      const int p = out.indexOf(c);
      if (p < 0) break;
      out[p] = QLatin1Char(' ');
    }
  return out;
}

void arrumaItens(data::DataModule& dm, const Descritor& d, int pedido) {
  const documents::DocumentKind& kind = *d.kind;
  // The descriptor chooses between two ways of tidying. This one updates the rows where they are,
  // changing only description and complement; item numbers and discounts stay as they were.
  if (!d.itens.arrumaRenumera) {
    numaTransacao(dm, d, QStringLiteral("Erro ao arrumar os itens"), [&](Records& r) {
      for (const Row& it : itens(r, d, pedido)) {
        const QString complemento = it.toText("COMPLEMENTO");
        r.update(kind.itemTable, doPedido(pedido).andEq("ITEM", it.toInt("ITEM")),
                 {{"DESCRICAO", arrumaColchetes(it.toText("DESCRICAO"))},
                  {"COMPLEMENTO", complemento.size() < 2 ? QStringLiteral("..") : complemento}});
      }
    });
    return;
  }
  numaTransacao(dm, d, QStringLiteral("Erro ao arrumar os itens"), [&](Records& r) {
    QVector<Row> lista = itens(r, d, pedido);
    // Stable, so items with the same product keep their order by number. Items 1 = B, 2 = A and 3
    // = B come out as A = 1, the old 1 = 2 and the old 3 = 3.
    std::stable_sort(lista.begin(), lista.end(),
                     [](const Row& a, const Row& b) { return a.toText("PRODUTO") < b.toText("PRODUTO"); });
    // every item gets a number of its own and keeps its own discounts:
    // items and their rows are written again under the new numbers
    QHash<int, QVector<Row>> descontos;
    // All discounts are read into memory under the old numbers before anything is inserted.
    // Writing new numbers while old rows were still there could mix the discounts of two items.
    for (const Row& it : lista) {
      const int n = it.toInt("ITEM");
      descontos.insert(n, r.list(kind.itemDiscountTable, doPedido(pedido).andEq("ITEM", n), {QStringLiteral("SEQ")}));
      r.remove(kind.itemDiscountTable, doPedido(pedido).andEq("ITEM", n));
    }
    r.remove(kind.itemTable, doPedido(pedido));
    int numero = 0;
    for (const Row& it : lista) {
      ++numero;
      documents::Row novo;
      for (const auto& col : documents::itemColumns())
        if (const auto v = it.raw(col.name)) novo.insert(col.name, *v);
      novo.insert(QStringLiteral("ITEM"), numero);
      novo.insert(QStringLiteral("SEQ"), numero);
      novo.insert(QStringLiteral("DESCRICAO"), arrumaDescricao(it.toText("DESCRICAO")));
      documents::insertItem(r, *d.kind, novo);
      // Looked up by the old item number and written under the new one. Product, colour and SEQ
      // are carried over as they were, so the cascade keeps its order.
      for (const Row& d : descontos.value(it.toInt("ITEM")))
        r.insert(kind.itemDiscountTable, {{"PEDIDO", pedido},
                                          {"ITEM", numero},
                                          {"PRODUTO", d.toText("PRODUTO")},
                                          {"COR", d.toText("COR")},
                                          {"SEQ", d.toInt("SEQ")},
                                          {"PERCENTUAL", d.toDouble("PERCENTUAL")}});
    }
  });
}

std::optional<QString> descricaoClasse(data::DataModule& dm, int classe) {
  const auto r = Records(dm.trans()).read("CLASSE", Where::eq("CODIGO", classe));
  if (!r) return std::nullopt;
  return r->toText("DESCRICAO");
}

void alternaMarca(data::DataModule& dm, const Descritor& d, int pedido, int item) {
  const documents::DocumentKind& kind = *d.kind;
  numaTransacao(dm, d, QStringLiteral("Erro ao marcar o item"), [&](Records& r) {
    const auto it = r.read(kind.itemTable, doPedido(pedido).andEq("ITEM", item));
    if (!it) return;
    // CODESC is the mark: 0 becomes 1, and any other value becomes 0. eliminaMarcados picks the
    // rows by exactly 1.
    r.update(kind.itemTable, doPedido(pedido).andEq("ITEM", item), {{"CODESC", it->toInt("CODESC") == 0 ? 1 : 0}});
  });
}

bool eliminaMarcados(data::DataModule& dm, const Descritor& d, int pedido) {
  const documents::DocumentKind& kind = *d.kind;
  return numaTransacao(dm, d, QStringLiteral("Erro ao eliminar os itens"), [&](Records& r) {
    const auto lista = r.list(kind.itemTable, doPedido(pedido).andEq("CODESC", 1), {QStringLiteral("ITEM")});
    // Deletion goes through the shared routine for a single item and not a plain remove on the
    // item table, using the same transaction, so a failure on one item keeps them all.
    for (const Row& it : lista) operacoes::eliminaItem(r, *d.kind, pedido, it);
    return !lista.isEmpty();
  });
}

void eliminaTodosItens(data::DataModule& dm, const Descritor& d, int pedido) {
  numaTransacao(dm, d, QStringLiteral("Erro ao eliminar os itens"), [&](Records& r) {
    for (const Row& it : itens(r, d, pedido)) operacoes::eliminaItem(r, *d.kind, pedido, it);
  });
}

// ---------------------------------------------------------------- price by reference

QStringList referencias(data::DataModule& dm, int fornecedor) {
  QStringList out;
  for (const Row& p : Records(dm.trans()).list("PREPRO", Where::eq("LINHA", fornecedor)))
    if (!out.contains(p.toText("REFERENCIA"))) out << p.toText("REFERENCIA");
  std::sort(out.begin(), out.end());
  return out;
}

bool referenciaTemPrecos(data::DataModule& dm, int fornecedor, const QString& referencia) {
  return Records(dm.trans()).exists("PREPRO", Where::eq("LINHA", fornecedor).andEq("REFERENCIA", referencia));
}

// Prices every item again from one price table, or from the catalogue itself when referencia is
// ".". Items are updated first, then calculated, and the header takes the reference last, all in
// one transaction.
QStringList alteraPrecoPorReferencia(data::DataModule& dm, const Descritor& d, int pedido,
                                     const QString& referencia) {
  const documents::DocumentKind& kind = *d.kind;
  Records trans(dm.trans());
  return numaTransacao(dm, d, QStringLiteral("Erro ao alterar os preços"), [&](Records& r) {
    const auto capa = r.read(kind.headerTable, doPedido(pedido));
    if (!capa) throw Error(QStringLiteral("Pedido %1 não encontrado").arg(pedido));
    const QString colecao = capa->toText("COLECAO");
    const bool porProduto = referencia == QLatin1String(".");
    for (const Row& it : itens(r, d, pedido)) {
      const int n = it.toInt("ITEM");
      const int rep = it.toInt("FORNECEDOR");
      Where wp = Where::eq("COD_LINHA", rep).andEq("COD_DA_FABRICA", it.toText("PRODUTO"));
      // The same factory code can exist in several collections; the header's one narrows the match
      // when it is filled.
      if (!semColecao(colecao)) wp.andEq("LINHA", colecao);
      const auto produto = trans.read("PRODUTO", wp);
      const auto preco = porProduto ? std::nullopt
                                    : trans.read("PREPRO", Where::eq("LINHA", rep)
                                                               .andEq("CLASSE", it.toInt("CLASSE"))
                                                               .andEq("SEQ", it.toInt("SEQUSUARIO"))
                                                               .andEq("REFERENCIA", referencia));
      const Where wi = doPedido(pedido).andEq("ITEM", n);
      if (preco) {
        // a price with no product to take IPI and ST from: the whole change is refused
        if (!produto)
          throw Error(QStringLiteral("Produto %1 do item %2 não encontrado no cadastro%3 - nenhum preço foi alterado")
                          .arg(it.toText("PRODUTO"))
                          .arg(n)
                          .arg(semColecao(colecao) ? QString() : QStringLiteral(" da coleção ") + colecao));
        r.update(kind.itemTable, wi,
                 {{"IPIPER", produto->toDouble("PERCIPI")},
                  {"SUBTRI", produto->toDouble("SUBTRI")},
                  {"VALORDIGITADO", preco->toDouble("PRECO")},
                  {"PRECOUNITARIO", preco->toDouble("PRECO")}});
      } else if (produto && produto->toMoney("PRECO_VENDA").raw() != 0) {
        r.update(kind.itemTable, wi,
                 {{"IPIPER", produto->toDouble("PERCIPI")},
                  {"SUBTRI", produto->toDouble("SUBTRI")},
                  {"VALORDIGITADO", produto->toDouble("PRECO_VENDA")},
                  {"PRECOUNITARIO", produto->toDouble("PRECO_VENDA")}});
      }
      // Only the "." mode also rewrites the item's product key from the catalogue; with a
      // reference, the stored key is what found the price and must stay.
      if (porProduto && produto && produto->toInt("COD_LINHA") != 0)
        r.update(kind.itemTable, wi,
                 {{"FORNECEDOR", produto->toInt("COD_LINHA")},
                  {"CLASSE", produto->toInt("COD_CLASSE")},
                  {"SEQUSUARIO", produto->toInt("SEQ_USUARIO")},
                  {"IPIPER", produto->toDouble("PERCIPI")},
                  {"SUBTRI", produto->toDouble("SUBTRI")}});
    }
    // Replaces the plain price just put in PRECOUNITARIO by the one with discounts and taxes, and
    // brings PRECOTOTAL up to date.
    const QStringList avisos = recalcula(r, d, pedido, 0);
    // trocaProduto reads this field to price a product typed later, so it has to follow the table
    // used here.
    r.update(kind.headerTable, doPedido(pedido), {{"REFERENCIA", referencia}});
    return avisos;
  });
}

}  // namespace docwindow::itensjanela
