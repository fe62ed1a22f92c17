/*
 * Reads and writes a manufacturer's catalogue: products with their sizes, colours and prices, size
 * grids, collections, payment conditions, dated discounts and picture paths. The functions keep no
 * state of their own; they work on the connection passed in, and ChaveProduto ties a product to
 * its rows in the other tables. Saving a product with its colours, or deleting it with its
 * satellite rows, runs in one transaction. Where the caller passes the row as it was loaded, the
 * save compares it with the stored one and answers a SaveOutcome instead of overwriting another
 * workstation's change.
 */
#include "registry/catalogue/Catalogo.h"

#include "data/Usos.h"

#include <QDir>
#include <QFileInfo>

#include "data/Consultas.h"
#include "platform/paths/Paths.h"

namespace registry::catalogo {

using data::Records;
using data::Row;
using data::Values;
using data::Where;
using Op = data::Where::Op;

namespace {

// Tries a little longer than a plain next key: a product's sequence may
// have to climb past several taken at once.
constexpr int kTentativas = 8;

// The product key under the column names TAMPRO and CORPRO use. It serves both as the filter
// (doProduto) and as the first values of a new row, so the two cannot drift apart.
Values chaveSatelite(const ChaveProduto& k) {
  return {{"CODIGOFORNECEDOR", k.rep}, {"CODIGOCLASSE", k.cla}, {"SEQUENCIA", k.seq}};
}

// PREPRO has its own names for the three parts. Its LINHA is the manufacturer's code, whereas
// LINHA in PRODUTO is the collection's name.
Values chavePreco(const ChaveProduto& k) { return {{"LINHA", k.rep}, {"CLASSE", k.cla}, {"SEQ", k.seq}}; }

Where ondeProduto(const ChaveProduto& k) {
  return Where::eq("COD_LINHA", k.rep).andEq("COD_CLASSE", k.cla).andEq("SEQ_USUARIO", k.seq);
}

ChaveProduto chaveDaLinha(const Row& r) {
  return {r.toInt("COD_LINHA"), r.toInt("COD_CLASSE"), r.toInt("SEQ_USUARIO")};
}

}  // namespace

// The key columns and SEQTAM are left out on purpose of an update: saving a product neither moves
// it to another key nor touches its size grid. incluiProduto adds them for a new row. The factory
// code goes to two columns, and produtoDaLinha reads it back from COD_DA_FABRICA.
Values valoresProduto(const Produto& p) {
  return {{"COD_DO_FORNECEDOR", p.codFabrica},
          {"COD_DA_FABRICA", p.codFabrica},
          {"COD_BARRA", p.codBarra},
          {"UNIDADE", p.unidade},
          {"PRECO_VENDA", p.preco},
          {"DESCRICAO", p.descricao},
          {"LINHA", p.linha},
          {"PERCIPI", p.percIpi},
          {"EMBALAGEM1", p.embalagem},
          {"ATIVADO", p.ativado},
          {"PERCOM", p.perCom},
          {"LANPORREF", p.lanPorRef},
          {"SUBTRI", p.subTri},
          {"ALTURA", p.altura},
          {"LARGURA", p.largura},
          {"PROFUNDIDADE", p.profundidade},
          {"PESO", p.peso}};
}

namespace {

// The manufacturer's last sequence in key order plus one (at least desde),
// climbing past the sequences the class already has.
int proximaSequenciaDesde(const Records& r, int rep, int cla, int desde) {
  // Stays 1 when the manufacturer has no product yet.
  int seq = 1;
  // the last row in key order: the highest class's highest sequence
  if (const auto classe = r.max("PRODUTO", "COD_CLASSE", Where::eq("COD_LINHA", rep)))
    if (const auto ultima =
            r.max("PRODUTO", "SEQ_USUARIO", Where::eq("COD_LINHA", rep).andEq("COD_CLASSE", *classe)))
      seq = ultima->toInt() + 1;
  // A caller whose number was refused passes the next one as desde, so the search cannot fall back
  // to the refused number.
  seq = qMax(seq, desde);
  // The start came from the highest class, which need not be cla, so cla may already hold that
  // number or later ones.
  const auto usadas = r.list(
      "PRODUTO", Where::eq("COD_LINHA", rep).andEq("COD_CLASSE", cla).add("SEQ_USUARIO", Op::Ge, seq),
      {QStringLiteral("SEQ_USUARIO")});
  // Needs the rows in ascending sequence. With seq 8 and 8, 9 and 11 taken, it climbs to 9, then
  // 10, stops at 11 and answers 10, the first gap.
  for (const Row& u : usadas) {
    const int s = u.toInt("SEQ_USUARIO");
    if (s > seq) break;
    if (s == seq) ++seq;
  }
  return seq;
}

// The colours of a list up to its first empty row, numbered 1, 2, 3 ...
// in place of the product's rows.
void gravaCoresProduto(Records& r, const ChaveProduto& k, const QStringList& cores) {
  // The old rows go first because the numbering starts again at 1 and would meet their keys.
  // Callers run this inside their transaction, so a failed insert does not lose the old colours.
  // From Azul, an empty row and Verde, only Azul is stored, as number 1.
  r.remove("CORPRO", doProduto(k));
  int n = 0;
  for (const QString& cor : cores) {
    if (cor.isEmpty()) break;
    r.insert("CORPRO", chaveSatelite(k).set("SEQUENCIACOR", ++n).set("DESCRICAO", cor));
  }
}

// Removes sizes, colours and prices but leaves the PRODUTO row. It opens no transaction:
// eliminaComGrade relies on its caller's.
void eliminaGradeProduto(Records& r, const ChaveProduto& k) {
  r.remove("TAMPRO", doProduto(k));
  r.remove("CORPRO", doProduto(k));
  r.remove("PREPRO", precosDoProduto(k));
}

// The doProduto filter makes SEQUENCIATAM count within the product, not over the whole table.
// QTDVEN starts as null, which tamanhosProduto reads as no quantity, not as zero.
int incluiTamanho(Records& r, const ChaveProduto& k, const QString& rotulo) {
  return r.insertNextKey("TAMPRO", "SEQUENCIATAM",
                         chaveSatelite(k).set("TAMANHO", rotulo).setNull("QTDVEN"), doProduto(k));
}

QString pontoSeVazio(const QString& t) { return t.isEmpty() ? QStringLiteral(".") : t; }

// T1..T20 of a grid; empty labels are stored as ".".
Values rotulos(const QStringList& t) {
  Values v;
  // Labels count from 1 and the list from 0. With three labels, T1 to T3 take them and T4 to T20
  // become ".", so a shorter list also overwrites labels stored before.
  for (int i = 1; i <= 20; ++i) v.set(QStringLiteral("T%1").arg(i), pontoSeVazio(i <= t.size() ? t[i - 1] : QString()));
  return v;
}

QVector<Opcao> opcoes(const QVector<Row>& linhas) {
  QVector<Opcao> out;
  out.reserve(linhas.size());
  for (const Row& l : linhas) out.push_back({l.toInt("CODIGO"), l.toText("DESCRICAO")});
  return out;
}

// No value means that the code does not exist; an existing row with no description still gives a
// text.
std::optional<QString> descricao(db::Connection& c, const char* tabela, int codigo) {
  const auto r = Records(c).read(tabela, Where::eq("CODIGO", codigo));
  if (!r) return std::nullopt;
  return r->toText("DESCRICAO");
}

}  // namespace

data::Where doProduto(const ChaveProduto& k) { return Where::all(chaveSatelite(k)); }

data::Where precosDoProduto(const ChaveProduto& k) { return Where::all(chavePreco(k)); }

// ---- products

Produto produtoDaLinha(const Row& r) {
  Produto p;
  p.chave = chaveDaLinha(r);
  p.codFabrica = r.toText("COD_DA_FABRICA");
  p.codBarra = r.toText("COD_BARRA");
  p.unidade = r.toText("UNIDADE");
  p.preco = r.toMoney("PRECO_VENDA");
  p.descricao = r.toText("DESCRICAO");
  p.linha = r.toText("LINHA");
  p.percIpi = r.toDouble("PERCIPI");
  p.embalagem = r.toText("EMBALAGEM1");
  p.ativado = r.toInt("ATIVADO");
  p.perCom = r.toDouble("PERCOM");
  p.lanPorRef = r.toInt("LANPORREF");
  p.subTri = r.toDouble("SUBTRI");
  p.altura = r.toDouble("ALTURA");
  p.largura = r.toDouble("LARGURA");
  p.profundidade = r.toDouble("PROFUNDIDADE");
  p.peso = r.toDouble("PESO");
  // Read here but not written back by valoresProduto; transfereGrade is what changes it.
  p.seqTam = r.toInt("SEQTAM");
  return p;
}

// lida receives the whole row beside the converted product, and is left untouched when the product
// does not exist.
std::optional<Produto> leProduto(db::Connection& c, const ChaveProduto& k, data::Row* lida) {
  const auto r = Records(c).read("PRODUTO", ondeProduto(k));
  if (!r) return std::nullopt;
  if (lida) *lida = *r;
  return produtoDaLinha(*r);
}

std::optional<ChaveProduto> procuraProduto(db::Connection& c, int rep, const QString& codFabrica,
                                           std::optional<int> cla, std::optional<QString> linha) {
  // The optional parts narrow the search only when given. An empty text in linha is still a
  // condition, unlike nullopt.
  Where w = Where::eq("COD_LINHA", rep).andEq("COD_DA_FABRICA", codFabrica);
  if (cla) w.andEq("COD_CLASSE", *cla);
  if (linha) w.andEq("LINHA", *linha);
  const auto r = Records(c).read("PRODUTO", w);
  if (!r) return std::nullopt;
  return chaveDaLinha(*r);
}

// Reserves nothing: another workstation may take the number first. incluiProduto therefore works
// out its own instead of trusting one shown earlier.
int proximaSequencia(db::Connection& c, int rep, int cla) { return proximaSequenciaDesde(Records(c), rep, cla, 1); }

// The sequence in p.chave is ignored; the key returned is the one really stored, and the caller
// must use that from here on.
ChaveProduto incluiProduto(db::Connection& c, const Produto& p, const QStringList& cores) {
  db::Transaction t(c);
  Records r(c);
  ChaveProduto k{p.chave.rep, p.chave.cla, proximaSequenciaDesde(r, p.chave.rep, p.chave.cla, 1)};
  Values v = valoresProduto(p);
  // A new product has no grid yet, so SEQTAM starts at 0 until transfereGrade sets it.
  v.set("COD_LINHA", k.rep).set("COD_CLASSE", k.cla).set("SEQTAM", QVariant(0));
  // the sequence is not a plain highest plus one: another workstation taking
  // the same one first makes the key refuse the insert, which then climbs on
  for (int tentativa = 1;; ++tentativa) {
    v.set("SEQ_USUARIO", k.seq);
    try {
      r.insert("PRODUTO", v);
      break;
    } catch (const db::Error& e) {
      // An error other than a key violation, and the eighth refusal, go on to the caller, and the
      // uncommitted transaction is undone. Otherwise, after a refusal at 8 the next search starts
      // at 9, even if the highest sequence visible here is still 7.
      if (!e.isKeyViolation() || tentativa >= kTentativas) throw;
      // inside the transaction the other row stays unseen: never the same one twice
      k.seq = proximaSequenciaDesde(r, k.rep, k.cla, k.seq + 1);
    }
  }
  // Only now is k.seq final; colours written earlier could carry a refused sequence.
  gravaCoresProduto(r, k, cores);
  t.commit();
  return k;
}

bool alteraProduto(db::Connection& c, const Produto& p, const QStringList& cores) {
  db::Transaction t(c);
  Records r(c);
  // This form compares nothing and overwrites what is stored. The row count is its only check:
  // without it, colours would be written for a product that no longer exists.
  if (r.update("PRODUTO", ondeProduto(p.chave), valoresProduto(p)) < 1)
    return false;  // rolled back: nothing for another product
  gravaCoresProduto(r, p.chave, cores);
  t.commit();
  return true;
}

data::SaveOutcome alteraProduto(db::Connection& c, const Produto& p, const QStringList& cores,
                                const ProdutoCarregado& carregado) {
  // The body may run more than once, so it opens its own transaction and reads the stored colours
  // afresh each time.
  return data::againOnConflict([&] {
    db::Transaction t(c);
    Records r(c);
    const data::SaveOutcome o = r.saveChanges("PRODUTO", ondeProduto(p.chave), carregado.produto, valoresProduto(p));
    // Leaving without a commit undoes the transaction, and the caller learns whether the row had
    // changed or was gone.
    if (o != data::SaveOutcome::Saved) return o;
    // Colours the user did not touch are neither compared nor rewritten, so another workstation's
    // change to them survives this save.
    if (cores != carregado.cores) {
      QStringList guardadas;
      for (const Row& cor : r.list("CORPRO", doProduto(p.chave), {QStringLiteral("SEQUENCIACOR")}))
        guardadas << cor.toText("DESCRICAO");
      // Loaded Azul, stored Azul and Verde, wanted Preto: someone else changed the list, so the
      // save is refused and the product's update above is undone with it. When the stored list
      // already equals the wanted one there is nothing to lose and the save goes on.
      if (guardadas != carregado.cores && guardadas != cores) return data::SaveOutcome::ChangedMeanwhile;
      gravaCoresProduto(r, p.chave, cores);
    }
    t.commit();
    return data::SaveOutcome::Saved;
  });
}

// The order by SEQUENCIACOR matters: alteraProduto compares whole lists, so the same colours in
// another order would count as a change.
QStringList coresProduto(db::Connection& c, const ChaveProduto& k) {
  QStringList out;
  for (const Row& r : Records(c).list("CORPRO", doProduto(k), {QStringLiteral("SEQUENCIACOR")}))
    out << r.toText("DESCRICAO");
  return out;
}

void eliminaGradeProduto(db::Connection& c, const ChaveProduto& k) {
  Records r(c);
  eliminaGradeProduto(r, k);
}

// Takes Records rather than a connection so that it joins the caller's transaction; run outside
// one, a failure halfway would leave a product stripped of its satellite rows.
void eliminaComGrade(Records& r, const ChaveProduto& k) {
  eliminaGradeProduto(r, k);
  r.remove("PRODUTO", ondeProduto(k));
}

void eliminaProduto(db::Connection& c, const ChaveProduto& k) {
  db::Transaction t(c);
  Records r(c);
  eliminaComGrade(r, k);
  t.commit();
}

namespace {
// One filter for both listaProdutos and eliminaProdutos, so that the deletion covers the same
// products as the list.
Where produtosDaLista(int rep, std::optional<int> cla, std::optional<QString> linha) {
  Where w = Where::eq("COD_LINHA", rep);
  if (cla) w.andEq("COD_CLASSE", *cla);
  if (linha) w.andEq("LINHA", *linha);
  return w;
}
}  // namespace

db::Rows listaProdutos(db::Connection& c, int rep, std::optional<int> cla, std::optional<QString> linha) {
  return Records(c).open("PRODUTO", produtosDaLista(rep, cla, linha));
}

// All the deletions share one transaction: an error on the last product brings back the first. The
// result counts the products deleted, not those kept.
int eliminaProdutos(db::Connection& c, int rep, std::optional<int> cla, std::optional<QString> linha,
                    const QSet<QString>& manter, int* mantidos) {
  db::Transaction t(c);
  Records r(c);
  const auto produtos = r.list("PRODUTO", produtosDaLista(rep, cla, linha));
  int feitos = 0, ficam = 0;
  for (const Row& p : produtos) {
    // manter must hold keys in the form data::Usos::chave gives them; a key written any other way
    // would not match and its product would be deleted.
    if (manter.contains(data::Usos::chave("PRODUTO", p))) {
      ++ficam;
      continue;
    }
    eliminaComGrade(r, chaveDaLinha(p));
    ++feitos;
  }
  t.commit();
  // Written after the commit, so a failed run leaves the caller's variable as it was. The pointer
  // may be null.
  if (mantidos) *mantidos = ficam;
  return feitos;
}

std::optional<QString> produtoEmUso(data::DataModule& dm, const ChaveProduto& k) {
  return data::Usos(dm).recusa("PRODUTO", Where::eq("COD_LINHA", k.rep).andEq("COD_CLASSE", k.cla).andEq("SEQ_USUARIO", k.seq));
}

// Answers for all of the manufacturer's products in one call, in place of one produtoEmUso for
// each.
QSet<QString> produtosEmUso(data::DataModule& dm, int rep) {
  return data::Usos(dm).chavesEmUso("PRODUTO", {{"COD_LINHA", rep}});
}

// ---- size grids and product sizes

std::optional<QStringList> rotulosGrade(db::Connection& c, int rep, int seq) {
  // The "." placeholders that rotulos stores come back as they are; a caller that wants real sizes
  // must skip them, as transfereGrade does.
  const auto r = Records(c).read("REPTAM", Where::eq("CODIGOREP", rep).andEq("SEQ", seq));
  if (!r) return std::nullopt;
  QStringList out;
  for (int i = 1; i <= kColunasGrade; ++i) out << r->toText(QStringLiteral("T%1").arg(i));
  return out;
}

int colunaDoTamanho(const QStringList& rotulos, const QString& tamanho) {
  // The answer counts from 1 so that 0 can mean not found. With P, M, G, looking for M gives 2. Of
  // two equal labels the first wins.
  for (int i = 0; i < rotulos.size() && i < kColunasGrade; ++i)
    if (rotulos[i] == tamanho) return i + 1;
  return 0;
}

QString letraGrade(int seq) {
  // 1 gives A, 3 gives C. A number outside the range gives a blank instead of a character beyond
  // the permitted letters.
  if (seq >= 1 && seq <= kLimiteGrades) return QString(QChar(u'A' + seq - 1));
  return QStringLiteral(" ");
}

int proximaGrade(db::Connection& c, int rep) {
  return Records(c).nextKey("REPTAM", "SEQ", Where::eq("CODIGOREP", rep));
}

int incluiGrade(db::Connection& c, int rep, const QStringList& t) {
  // The number is known only after the insert, so the limit is tested then. LimiteGrades leaves
  // before the commit, which takes the new row back out.
  db::Transaction tr(c);
  Records r(c);
  const int seq = r.insertNextKey("REPTAM", "SEQ", rotulos(t).set("CODIGOREP", rep), Where::eq("CODIGOREP", rep));
  // order items name the grids by one letter each
  if (seq > kLimiteGrades) throw LimiteGrades();
  tr.commit();
  return seq;
}

namespace {

// The common save for rows that may or may not come with their loaded state. With a non-empty lida
// the stored row is compared first. With null or an empty one the values are written
// unconditionally, and Gone then means that no row had the key.
data::SaveOutcome altera(db::Connection& c, const char* tabela, const Where& chave, const data::AsLoaded* lida,
                         const Values& v) {
  Records r(c);
  if (lida && !lida->isEmpty()) return r.saveChanges(tabela, chave, *lida, v);
  return r.update(tabela, chave, v) > 0 ? data::SaveOutcome::Saved : data::SaveOutcome::Gone;
}

}  // namespace

// All twenty labels are written each time, so t must be the complete grid and not just the labels
// that changed.
data::SaveOutcome alteraGrade(db::Connection& c, int rep, int seq, const QStringList& t, const data::AsLoaded* lida) {
  return altera(c, "REPTAM", Where::eq("CODIGOREP", rep).andEq("SEQ", seq), lida, rotulos(t));
}

// Sizes that transfereGrade already copied into products are rows of their own and stay.
void eliminaGrade(db::Connection& c, int rep, int seq) {
  Records(c).remove("REPTAM", Where::eq("CODIGOREP", rep).andEq("SEQ", seq));
}

// When given, linhas is emptied and refilled in step with the result: the row at an index is the
// one the size at that index came from, ready to be passed back as the loaded state.
QVector<Tamanho> tamanhosProduto(db::Connection& c, const ChaveProduto& k, QVector<data::Row>* linhas) {
  QVector<Tamanho> out;
  if (linhas) linhas->clear();
  for (const Row& r : Records(c).list("TAMPRO", doProduto(k), {QStringLiteral("SEQUENCIATAM")})) {
    if (linhas) linhas->push_back(r);
    Tamanho t;
    t.seq = r.toInt("SEQUENCIATAM");
    t.tamanho = r.toText("TAMANHO");
    // raw keeps null apart from zero: a null QTDVEN leaves qtdVen without a value, a stored 0
    // gives 0.
    if (const auto v = r.raw("QTDVEN")) t.qtdVen = v->toDouble();
    out.push_back(t);
  }
  return out;
}

void eliminaTamanhos(db::Connection& c, const ChaveProduto& k) { Records(c).remove("TAMPRO", doProduto(k)); }

void eliminaTamanho(db::Connection& c, const ChaveProduto& k, int seqTam) {
  Records(c).remove("TAMPRO", Where(doProduto(k)).andEq("SEQUENCIATAM", seqTam));
}

int incluiTamanho(db::Connection& c, const ChaveProduto& k, const QString& rotulo) {
  Records r(c);
  return incluiTamanho(r, k, rotulo);
}

// A missing quantity is written as null, the counterpart of how tamanhosProduto reads it.
data::Values valoresTamanho(const QString& tamanho, std::optional<double> qtdVen) {
  return {{"TAMANHO", tamanho}, {"QTDVEN", qtdVen ? QVariant(*qtdVen) : QVariant()}};
}

data::SaveOutcome alteraTamanho(db::Connection& c, const ChaveProduto& k, int seqTam, const QString& tamanho,
                                std::optional<double> qtdVen, const data::AsLoaded* lida) {
  return altera(c, "TAMPRO", Where(doProduto(k)).andEq("SEQUENCIATAM", seqTam), lida, valoresTamanho(tamanho, qtdVen));
}

void transfereGrade(db::Connection& c, const ChaveProduto& k, int seqGrade) {
  // Read before anything is removed, so a grid that does not exist leaves the product's sizes
  // alone.
  const auto rotulos = rotulosGrade(c, k.rep, seqGrade);
  if (!rotulos) throw GradeInexistente();
  db::Transaction t(c);
  Records r(c);
  // The product's sizes are replaced, not merged: their QTDVEN values go with them and the new
  // rows start at null. A grid of P, M, "." and G gives three rows.
  r.remove("TAMPRO", doProduto(k));
  r.update("PRODUTO", ondeProduto(k), {{"SEQTAM", seqGrade}});
  for (const QString& rotulo : *rotulos)
    if (!rotulo.isEmpty() && rotulo != QLatin1String(".")) incluiTamanho(r, k, rotulo);
  t.commit();
}

// ---- reference prices

std::optional<core::Money> precoReferencia(db::Connection& c, const ChaveProduto& k, const QString& referencia,
                                           data::Row* linha) {
  // No value means no price under this reference, which is not the same as a stored price of zero.
  const auto r = Records(c).read("PREPRO", precosDoProduto(k).andEq("REFERENCIA", referencia));
  if (!r) return std::nullopt;
  if (linha) *linha = *r;
  return r->toMoney("PRECO");
}

// lida has three meanings: null writes without comparing, an empty one says that the screen showed
// no price, and a filled one is compared with the stored row.
data::SaveOutcome gravaPreco(db::Connection& c, const ChaveProduto& k, const QString& referencia, core::Money preco,
                             const data::AsLoaded* lida) {
  const Where doPreco = precosDoProduto(k).andEq("REFERENCIA", referencia);
  if (lida && !lida->isEmpty()) return Records(c).saveChanges("PREPRO", doPreco, *lida, {{"PRECO", preco}});
  return data::againOnConflict([&] {
    db::Transaction t(c);
    Records r(c);
    // Update first, insert only when no row was there. If the caller had seen no price but the
    // update found one, returning without a commit puts the other workstation's price back.
    if (r.update("PREPRO", doPreco, {{"PRECO", preco}}) > 0) {
      // a price given meanwhile at another workstation, which this one never showed
      if (lida) return data::SaveOutcome::ChangedMeanwhile;
    } else {
      r.insert("PREPRO", chavePreco(k).set("REFERENCIA", referencia).set("PRECO", preco));
    }
    t.commit();
    return data::SaveOutcome::Saved;
  });
}

void eliminaPreco(db::Connection& c, const ChaveProduto& k, const QString& referencia) {
  Records(c).remove("PREPRO", precosDoProduto(k).andEq("REFERENCIA", referencia));
}

QStringList referenciasRepresentada(db::Connection& c, int rep) {
  QStringList out;
  // One reference appears on many products, so repeats are dropped; the order is that of first
  // appearance.
  for (const Row& r : Records(c).list("PREPRO", Where::eq("LINHA", rep))) {
    const QString ref = r.toText("REFERENCIA");
    if (!out.contains(ref)) out << ref;
  }
  return out;
}

// Replaces the whole list in the local database. In one transaction, a failed insert leaves the
// previous list standing.
void preencheConRef(db::Connection& local, const QStringList& referencias) {
  db::Transaction t(local);
  Records r(local);
  r.remove("CONREF", {});
  for (const QString& ref : referencias) r.insert("CONREF", {{"REFERENCIA", ref}});
  t.commit();
}

db::Rows listaConRef(db::Connection& local) { return Records(local).open("CONREF"); }

// ---- product colours and colours

int incluiCorProduto(db::Connection& c, const ChaveProduto& k, const QString& descricao) {
  // Numbered within the product, unlike incluiCor, whose codes run over the whole COR table.
  return Records(c).insertNextKey("CORPRO", "SEQUENCIACOR", chaveSatelite(k).set("DESCRICAO", descricao),
                                  doProduto(k));
}

data::SaveOutcome alteraCorProduto(db::Connection& c, const ChaveProduto& k, int seqCor, const QString& descricao,
                                   const data::AsLoaded* lida) {
  return altera(c, "CORPRO", Where(doProduto(k)).andEq("SEQUENCIACOR", seqCor), lida, {{"DESCRICAO", descricao}});
}

void eliminaCorProduto(db::Connection& c, const ChaveProduto& k, int seqCor) {
  Records(c).remove("CORPRO", Where(doProduto(k)).andEq("SEQUENCIACOR", seqCor));
}

int incluiCor(db::Connection& c, int rep, const QString& descricao) {
  // With no filter given, CODIGO is unique across manufacturers, which is why alteraCor and
  // eliminaCor need only the code.
  return Records(c).insertNextKey("COR", "CODIGO", {{"REP", rep}, {"DESCRICAO", descricao}});
}

data::SaveOutcome alteraCor(db::Connection& c, int codigo, int rep, const QString& descricao,
                            const data::AsLoaded* lida) {
  return altera(c, "COR", Where::eq("CODIGO", codigo), lida, {{"DESCRICAO", descricao}, {"REP", rep}});
}

void eliminaCor(db::Connection& c, int codigo) { Records(c).remove("COR", Where::eq("CODIGO", codigo)); }

QVector<Opcao> coresOferecidas(db::Connection& c, int rep) {
  // Colours stored with REP 0 belong to no single manufacturer and are offered to each of them
  // beside its own.
  return opcoes(Records(c).list("COR", Where().in("REP", {rep, 0})));
}

std::optional<QString> descricaoCor(db::Connection& c, int codigo) { return descricao(c, "COR", codigo); }

// ---- collections

int incluiColecao(db::Connection& c, int rep, const QString& descricao) {
  // ATIVADO 0 is the active state, as the filter in nomesColecoesAtivas shows; a new collection is
  // therefore offered at once.
  return Records(c).insertNextKey("LINHA", "CODIGO", {{"REPRESENTADA", rep}, {"DESCRICAO", descricao}, {"ATIVADO", QVariant(0)}});
}

// Changes the collection's own row only. Products and orders hold the collection by name, so after
// a rename they keep the old one until mudaColecao moves them.
data::SaveOutcome alteraColecao(db::Connection& c, int codigo, int rep, const QString& descricao, int ativado,
                                const data::AsLoaded* lida) {
  return altera(c, "LINHA", Where::eq("CODIGO", codigo), lida,
                {{"DESCRICAO", descricao}, {"REPRESENTADA", rep}, {"ATIVADO", ativado}});
}

void eliminaColecao(db::Connection& c, int codigo) { Records(c).remove("LINHA", Where::eq("CODIGO", codigo)); }

QVector<Opcao> colecoesOferecidas(db::Connection& c, int rep) {
  return opcoes(Records(c).list("LINHA", Where().in("REPRESENTADA", {rep, 0})));
}

QStringList nomesColecoesAtivas(db::Connection& c, int rep) {
  QStringList out;
  // Takes the manufacturer's own collections and the shared ones (REPRESENTADA 0), leaving out
  // those whose ATIVADO is not 0.
  for (const Opcao& o : opcoes(Records(c).list("LINHA", Where().in("REPRESENTADA", {rep, 0}).andEq("ATIVADO", QVariant(0)))))
    out << o.descricao;
  return out;
}

std::optional<QString> descricaoColecao(db::Connection& c, int codigo) { return descricao(c, "LINHA", codigo); }

MudancaColecao mudaColecao(db::Connection& trans, db::Connection& main, int rep, const QString& de,
                           const QString& para) {
  // one transaction per database: the products' move stands when the
  // orders' fails, and the caller says so
  MudancaColecao m;
  // If the products cannot be moved the orders are not tried: both flags stay false and erro holds
  // the reason.
  try {
    db::Transaction t(trans);
    Records(trans).update("PRODUTO", Where::eq("COD_LINHA", rep).andEq("LINHA", de), {{"LINHA", para}});
    t.commit();
    m.produtos = true;
  } catch (const db::Error& e) {
    m.erro = e.text();
    return m;
  }
  // A failure here returns produtos true, pedidos false and the error's text. Calling again with
  // the same names then finds no products left to move and tries the orders again.
  try {
    db::Transaction t(main);
    Records r(main);
    // Orders and both quota tables share this transaction, so quotas cannot end up under another
    // name than the orders.
    r.update("CAPPED", Where::eq("CODIGOFORNECEDOR", rep).andEq("COLECAO", de), {{"COLECAO", para}});
    // the quotas are found by the collection's name: under the old one no
    // collection would have them any more
    for (const char* cotas : {"COTREA", "COTREAVEN"})
      r.update(cotas, Where::eq("REPRES", rep).andEq("COLECAO", de), {{"COLECAO", para}});
    t.commit();
    m.pedidos = true;
  } catch (const db::Error& e) {
    m.erro = e.text();
  }
  return m;
}

// nome asks about the uses under a name other than the stored one. It replaces DESCRICAO only in
// the row held in memory; nothing is saved. A collection that does not exist gives an empty list,
// the same answer as one without uses.
QVector<data::Uso> ficamNaColecao(data::DataModule& dm, int colecao, const QString& nome) {
  auto linha = Records(dm.connection(data::tableDef(QStringLiteral("LINHA")).db)).read("LINHA", Where::eq("CODIGO", colecao));
  if (!linha) return {};
  if (!nome.isEmpty()) linha->set("DESCRICAO", nome);
  return data::Usos(dm).de("LINHA", *linha);
}

// ---- payment conditions

Condicao condicaoDaLinha(const Row& r) {
  Condicao c;
  c.rep = r.toInt("REP");
  c.codigo = r.toInt("CODIGO");
  c.descricao = r.toText("DESCRICAO");
  c.prazoMedio = r.toText("PRAZOMEDIO");
  c.perApl = r.toDouble("PERAPL");
  c.tipo = r.toText("TIPO");
  // ".." means that the condition names no price table; tabelaDaCondicao treats it like an empty
  // text.
  c.tabPre = r.toText("TABPRE", QStringLiteral(".."));
  return c;
}

// REP and CODIGO are left out, so an update cannot move a condition to another manufacturer or
// code.
Values valoresCondicao(const Condicao& cond) {
  return {{"DESCRICAO", cond.descricao}, {"PRAZOMEDIO", cond.prazoMedio}, {"PERAPL", cond.perApl},
          {"TIPO", cond.tipo},           {"TABPRE", cond.tabPre}};
}

// Codes count within the manufacturer, so the same CODIGO may exist for several and every lookup
// by code must give REP too.
int incluiCondicao(db::Connection& c, const Condicao& cond) {
  return Records(c).insertNextKey("CONPGT", "CODIGO", valoresCondicao(cond).set("REP", cond.rep),
                                  Where::eq("REP", cond.rep));
}

bool alteraCondicao(db::Connection& c, const Condicao& cond) {
  return Records(c).update("CONPGT", Where::eq("REP", cond.rep).andEq("CODIGO", cond.codigo),
                           valoresCondicao(cond)) > 0;
}

data::SaveOutcome alteraCondicao(db::Connection& c, const Condicao& cond, const data::AsLoaded& carregada) {
  return Records(c).saveChanges("CONPGT", Where::eq("REP", cond.rep).andEq("CODIGO", cond.codigo), carregada,
                                valoresCondicao(cond));
}

std::optional<data::Row> linhaCondicao(db::Connection& c, int rep, int codigo) {
  return Records(c).read("CONPGT", Where::eq("REP", rep).andEq("CODIGO", codigo));
}

void eliminaCondicao(db::Connection& c, int rep, int codigo) {
  Records(c).remove("CONPGT", Where::eq("REP", rep).andEq("CODIGO", codigo));
}

std::optional<Condicao> condicaoPorDescricao(db::Connection& c, int rep, const QString& descricao) {
  const auto r = Records(c).read("CONPGT", Where::eq("REP", rep).andEq("DESCRICAO", descricao));
  if (!r) return std::nullopt;
  return condicaoDaLinha(*r);
}

QString tabelaDaCondicao(db::Connection& c, int rep, const QString& condicao, bool prazoTomadoComoTabela,
                         const QString& tabelaAtual) {
  const auto cond = condicaoPorDescricao(c, rep, condicao);
  if (!cond) return tabelaAtual;
  QString tabela = tabelaAtual;
  // The later rule wins. With current table A, TABPRE B and PRAZOMEDIO 30, the answer is B, or 30
  // when prazoTomadoComoTabela is set. With TABPRE ".." and the flag off, A stays.
  if (!cond->tabPre.isEmpty() && cond->tabPre != QLatin1String("..")) tabela = cond->tabPre;
  if (prazoTomadoComoTabela) tabela = cond->prazoMedio;
  return tabela;
}

// ---- dated controls

namespace {
// The table's own layout, for a database that lacks it (the record layer
// does not create tables).
const char* const kCriaControle =
    "create table ProDesDat(\n"
    "ID integer not null primary key, \n"
    "CodRep integer, \n"
    "Desconto Float, \n"
    "DatLim date, \n"
    "CodPro VarChar(20))";
}  // namespace

void garanteTabelaControle(db::Connection& c) {
  // Repeated calls do nothing once the table exists, so its contents are kept.
  if (c.hasTable(QStringLiteral("PRODESDAT"))) return;
  db::execute(c, QString::fromLatin1(kCriaControle));
}

void recriaTabelaControle(db::Connection& c) {
  // Every stored control goes with the table. The test is there because dropping a table that does
  // not exist is an error.
  if (c.hasTable(QStringLiteral("PRODESDAT"))) db::execute(c, QStringLiteral("DROP table prodesdat"));
  db::execute(c, QString::fromLatin1(kCriaControle));
}

std::optional<ControleDatado> controleDatado(db::Connection& c, int rep, const QString& codPro) {
  // Should a product have several controls, the one with the highest ID, the latest numbered, is
  // the one that counts.
  const auto linhas = Records(c).list("PRODESDAT", Where::eq("CODREP", rep).andEq("CODPRO", codPro),
                                      {QStringLiteral("ID DESC")});
  if (linhas.isEmpty()) return std::nullopt;
  const Row& r = linhas.first();
  ControleDatado d;
  d.id = r.toInt("ID");
  // A null discount stays without a value here; descontoDatado is what turns it into 0.
  if (const auto v = r.raw("DESCONTO")) d.desconto = v->toDouble();
  d.datLim = r.toDate("DATLIM");
  return d;
}

// lido tells how careful to be: a null pointer writes over whatever is there, a pointer to an
// empty optional says that no control was shown, and a pointer to a filled one gives the values
// shown. The checked form answers 0 when the stored control no longer matches, otherwise the ID
// written.
int gravaControleDatado(db::Connection& c, int rep, const QString& codPro, const QDate& datLim,
                        std::optional<double> desconto, const std::optional<ControleDatado>* lido) {
  const auto valores = [](const QDate& data, std::optional<double> d) {
    return Values{{"DATLIM", data}, {"DESCONTO", d ? QVariant(*d) : QVariant()}};
  };
  const Values v = valores(datLim, desconto);
  if (!lido) {
    Records r(c);
    if (const auto atual = controleDatado(c, rep, codPro)) {
      r.update("PRODESDAT", Where::eq("ID", atual->id), v);
      return atual->id;
    }
    return r.insertNextKey("PRODESDAT", "ID", Values(v).set("CODREP", rep).set("CODPRO", codPro));
  }
  return data::againOnConflict([&] {
    db::Transaction t(c);
    Records r(c);
    int id = 0;
    if (const auto atual = controleDatado(c, rep, codPro)) {
      // as shown: no control shown is one of nothing
      const Values mostrado = *lido ? valores((**lido).datLim, (**lido).desconto) : valores(QDate(), std::nullopt);
      // saveChanges compares against a loaded row, while the caller only has the values it showed,
      // so they are put back into a row under their column names.
      QVariantMap como;
      for (const auto& [coluna, valor] : mostrado.items()) como.insert(coluna, valor);
      if (r.saveChanges("PRODESDAT", Where::eq("ID", atual->id), {Row::fromMap(como), {}}, v) !=
          data::SaveOutcome::Saved)
        return 0;
      id = atual->id;
    } else {
      // Also reached when a control was shown but has been deleted since: it is stored again under
      // a new ID.
      id = r.insertNextKey("PRODESDAT", "ID", Values(v).set("CODREP", rep).set("CODPRO", codPro));
    }
    t.commit();
    return id;
  });
}

bool eliminaControleDatado(db::Connection& c, int rep, const QString& codPro) {
  // Goes through the same lookup as the reading, so the row deleted is the one that was in force;
  // false means that there was none.
  const auto atual = controleDatado(c, rep, codPro);
  if (!atual) return false;
  Records(c).remove("PRODESDAT", Where::eq("ID", atual->id));
  return true;
}

std::optional<DescontoDatado> descontoDatado(db::Connection& c, int rep, const QString& codPro, const QDate& hoje) {
  std::optional<ControleDatado> ctl;
  try {
    ctl = controleDatado(c, rep, codPro);
  } catch (const db::Error&) {
    return std::nullopt;  // a control that cannot be read counts as none
  }
  if (!ctl) return std::nullopt;
  DescontoDatado d;
  // A control without a discount still gives a result, with 0, so the caller can tell it from a
  // product with no control.
  d.desconto = ctl->desconto.value_or(0);
  d.datLim = ctl->datLim;
  // The warning needs a limit later than today: a limit of today gives false, one of tomorrow
  // true. A missing date or one up to the first day of 1900 counts as no limit. The discount is
  // returned either way.
  d.avisaData = d.datLim.isValid() && d.datLim > QDate(1900, 1, 1) && d.datLim > hoje;
  return d;
}

// ---- product pictures

QString pastaFiguras(db::Connection& c, int rep) {
  const auto r = data::consulta::representada(c, rep);
  // An unknown manufacturer gives an empty text, not an error.
  return r ? r->toText("DIRFIG") : QString();
}

QString figuraProduto(const QString& dirFig, const QString& codFabrica) {
  // the code names a file of the folder, never a path
  const QString pasta = paths::storedFolder(dirFig);
  if (!paths::isSafeFileName(codFabrica) || pasta.isEmpty()) return {};
  // Code 123 looks for 123.jpg. The full name is checked again because the extension makes it a
  // different name from the one tested above.
  const QString arquivo = codFabrica + QStringLiteral(".jpg");
  if (!paths::isSafeFileName(arquivo)) return {};
  return paths::findFileNoCase(pasta, arquivo);
}

QString figuraProdutoOuPadrao(const QString& dirFig, const QString& codFabrica) {
  const QString f = figuraProduto(dirFig, codFabrica);
  if (!f.isEmpty()) return f;
  // Only the product's own picture is looked up; this default is a stored Windows path converted
  // for the local system.
  return paths::toLocal(QStringLiteral("C:\\RepPelm\\IMAIND.JPG"));
}

}  // namespace registry::catalogo
