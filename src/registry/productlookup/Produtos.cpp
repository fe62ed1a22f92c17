/*
 * Reads a product and its detail rows from tables that name the same three-part key differently.
 * The table of column names in tabela() feeds the other detail functions, so a new kind of detail
 * needs its names there and its case in the switch.
 */
#include "registry/productlookup/Produtos.h"

namespace registry::productlookup {

namespace {

struct Tabela {
  const char* nome;
  const char* linha;   // the product's three columns
  const char* classe;
  const char* seq;
  const char* propria;  // the detail row's own
};

const Tabela& tabela(Detalhe d) {
  static const Tabela tamanhos{"TAMPRO", "CODIGOFORNECEDOR", "CODIGOCLASSE", "SEQUENCIA", "SEQUENCIATAM"};
  static const Tabela cores{"CORPRO", "CODIGOFORNECEDOR", "CODIGOCLASSE", "SEQUENCIA", "SEQUENCIACOR"};
  static const Tabela precos{"PREPRO", "LINHA", "CLASSE", "SEQ", "REFERENCIA"};
  switch (d) {
    case Detalhe::Tamanhos: return tamanhos;
    case Detalhe::Cores: return cores;
    case Detalhe::Precos: break;
  }
  return precos;
}

}  // namespace

QString tabelaDetalhe(Detalhe d) { return QString::fromLatin1(tabela(d).nome); }

QString colunaDaLinha(Detalhe d) { return QString::fromLatin1(tabela(d).propria); }

// For key 5/2/17 the colours are selected by CODIGOFORNECEDOR = 5, CODIGOCLASSE = 2 and SEQUENCIA
// = 17, and the prices by LINHA, CLASSE and SEQ with the same numbers.
data::Where doProduto(Detalhe d, const ChaveProduto& p) {
  const Tabela& t = tabela(d);
  return data::Where::eq(t.linha, p.rep).andEq(t.classe, p.cla).andEq(t.seq, p.seq);
}

ChaveProduto chaveDaLinha(Detalhe d, const QVariantMap& linha) {
  const Tabela& t = tabela(d);
  // A column absent from the row counts as 0 in the key.
  return {linha.value(QString::fromLatin1(t.linha)).toInt(), linha.value(QString::fromLatin1(t.classe)).toInt(),
          linha.value(QString::fromLatin1(t.seq)).toInt()};
}

QVector<data::Row> leDetalhe(db::Connection& trans, Detalhe d, const ChaveProduto& p) {
  return data::Records(trans).list(tabelaDetalhe(d), doProduto(d, p), {colunaDaLinha(d)});
}

void abreDetalhes(db::Connection& trans, const ChaveProduto& p, const QVector<Detalhe>& quais,
                  const std::function<void(int, db::Rows)>& mostra) {
  std::optional<db::Transaction> leitura;
  try {
    // A transaction the caller already has open is used as it is and left for the caller to end;
    // only one begun here is committed below.
    if (!trans.inTransaction()) leitura.emplace(trans);
  } catch (const db::Error&) {
    // each list then reads by itself
  }
  const data::Records r(trans);
  for (int i = 0; i < quais.size(); ++i) {
    db::Rows rows;
    try {
      rows = r.open(tabelaDetalhe(quais[i]), doProduto(quais[i], p), {colunaDaLinha(quais[i])});
    } catch (const db::Error&) {
      // One list that fails does not stop the others: its index still reaches mostra, with null
      // rows, so the caller can empty that grid.
      rows.reset();
    }
    mostra(i, std::move(rows));
  }
  // Nothing was written, so a failing commit loses nothing and the lists already handed over
  // stand.
  try {
    if (leitura) leitura->commit();
  } catch (const db::Error&) {
  }
}

std::optional<data::Row> leProduto(db::Connection& trans, const ChaveProduto& p) {
  return data::Records(trans).read("PRODUTO", data::Where::eq("COD_LINHA", p.rep)
                                                  .andEq("COD_CLASSE", p.cla)
                                                  .andEq("SEQ_USUARIO", p.seq));
}

std::optional<data::Row> produtoPeloCodigo(db::Connection& trans, int rep, const QString& codDaFabrica) {
  return data::Records(trans).read("PRODUTO",
                                   data::Where::eq("COD_DA_FABRICA", codDaFabrica).andEq("COD_LINHA", rep));
}

}  // namespace registry::productlookup
