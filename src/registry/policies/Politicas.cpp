/*
 * Reads and writes the two policy tables and answers which discount or payment conditions an order
 * value gets. The two kinds share the templates insere, atualiza and le; tabela picks the table
 * and the overloaded valores picks the columns. The functions that answer for an order value come
 * in pairs: one works on rows already read, the other reads the rows through the connection and
 * hands them to the first. No state is kept between calls, so a caller with many values to test
 * can read the rows once and use the first kind.
 */
#include "registry/policies/Politicas.h"

#include "data/Records.h"

namespace registry::policies {

namespace {

const char* tabela(TipoPolitica t) { return t == TipoPolitica::Desconto ? "POLVEN" : "POLVENCONPAG"; }

// The columns a save writes; the manufacturer only on an insert.
data::Values valores(const PoliticaDesconto& p) {
  // Neither ID nor CODREP is among these, so a save of an existing row can change neither its key
  // nor its manufacturer. insere adds CODREP itself.
  return {{"CODPRO", p.codPro}, {"VALINI", p.valIni}, {"VALFIN", p.valFin}, {"PER", p.per}, {"CODCLA", p.codCla}};
}

data::Values valores(const PoliticaCondicao& p) {
  return {{"VALINI", p.valIni}, {"VALFIN", p.valFin}, {"CONPAG", p.conPag}};
}

// p.id is not used here: the key comes from insertNextKey, and since p is const the returned
// number is the only way the caller learns it.
template <typename Politica>
int insere(db::Connection& trans, TipoPolitica t, const Politica& p) {
  data::Values v = valores(p);
  v.set("CODREP", p.codRep);
  return data::Records(trans).insertNextKey(tabela(t), "ID", v);
}

// Writes every column of valores over the row without comparing it with what was loaded;
// alteraPolitica is the save that makes that comparison.
template <typename Politica>
void atualiza(db::Connection& trans, TipoPolitica t, const Politica& p) {
  data::Records(trans).update(tabela(t), data::Where::eq("ID", p.id), valores(p));
}

// A manufacturer's rows in ID order: the band read here, the rest by resto.
template <typename Politica, typename Resto>
std::vector<Politica> le(db::Connection& trans, TipoPolitica t, int codRep, Resto resto) {
  // The ID order matters beyond display: descontoPorValor takes the first row that fits, so the
  // oldest key wins where bands overlap.
  std::vector<Politica> out;
  for (const data::Row& r : data::Records(trans).list(tabela(t), data::Where::eq("CODREP", codRep), {QStringLiteral("ID")})) {
    Politica p;
    p.id = r.toInt("ID");
    p.codRep = r.toInt("CODREP");
    p.valIni = r.toMoney("VALINI");
    p.valFin = r.toMoney("VALFIN");
    // resto fills the fields that only one of the two kinds has, from the same row.
    resto(r, p);
    out.push_back(p);
  }
  return out;
}

}  // namespace

// With bands 0 to 100 and 100 to 200, a value of 100 is in both, and the order of the rows
// decides.
bool faixaContem(const PoliticaDesconto& p, core::Money valor) { return p.valIni <= valor && valor <= p.valFin; }

// With bands 0 to 100 and 100 to 200, a value of 100 is only in the first, so touching bands never
// share a value. A band that starts at 0 does not hold the value 0.
bool faixaContem(const PoliticaCondicao& p, core::Money valor) { return p.valIni < valor && valor <= p.valFin; }

std::vector<PoliticaDesconto> lePoliticasDesconto(db::Connection& trans, int codRep) {
  return le<PoliticaDesconto>(trans, TipoPolitica::Desconto, codRep, [](const data::Row& r, PoliticaDesconto& p) {
    p.codPro = r.toText("CODPRO", QStringLiteral(".."));
    p.per = r.toMoney("PER");
    p.codCla = r.toInt("CODCLA");
  });
}

std::vector<PoliticaCondicao> lePoliticasCondicao(db::Connection& trans, int codRep) {
  return le<PoliticaCondicao>(trans, TipoPolitica::Condicao, codRep,
            [](const data::Row& r, PoliticaCondicao& p) { p.conPag = r.toText("CONPAG", QStringLiteral("..")); });
}

// The class must be equal: a row of class 0 answers only for codCla 0 and is no default for the
// others. An empty result differs from a discount of 0, which means that a row was found. Example
// for one class: ID 3 holds 0 to 100 at 5 and ID 7 holds 100 to 200 at 8; a value of 100 gives 5,
// 100,01 gives 8 and 250 gives nullopt.
std::optional<core::Money> descontoPorValor(const std::vector<PoliticaDesconto>& politicas, int codCla,
                                            core::Money valor) {
  for (const PoliticaDesconto& p : politicas)
    if (p.codCla == codCla && faixaContem(p, valor)) return p.per;
  return std::nullopt;
}

std::optional<core::Money> descontoPorValor(db::Connection& trans, int codRep, int codCla, core::Money valor) {
  return descontoPorValor(lePoliticasDesconto(trans, codRep), codCla, valor);
}

// The text must be equal to a listed one, capitals and spaces included. Without rows for the
// manufacturer any condition passes.
bool CondicoesPorValor::aceita(const QString& condicao) const {
  return !temPolitica || condicoes.contains(condicao);
}

CondicoesPorValor condicoesPorValor(const std::vector<PoliticaCondicao>& politicas, core::Money valor) {
  CondicoesPorValor c;
  // Set from all the rows, not from those that fit. With the single band 0 to 100 and a value of
  // 150 the list stays empty while temPolitica is true, and aceita then refuses everything.
  c.temPolitica = !politicas.empty();
  for (const PoliticaCondicao& p : politicas)
    if (faixaContem(p, valor)) c.condicoes << p.conPag;
  return c;
}

CondicoesPorValor condicoesPorValor(db::Connection& trans, int codRep, core::Money valor) {
  return condicoesPorValor(lePoliticasCondicao(trans, codRep), valor);
}

int inserePoliticaDesconto(db::Connection& trans, const PoliticaDesconto& p) {
  return insere(trans, TipoPolitica::Desconto, p);
}

void atualizaPoliticaDesconto(db::Connection& trans, const PoliticaDesconto& p) {
  atualiza(trans, TipoPolitica::Desconto, p);
}

int inserePoliticaCondicao(db::Connection& trans, const PoliticaCondicao& p) {
  return insere(trans, TipoPolitica::Condicao, p);
}

void atualizaPoliticaCondicao(db::Connection& trans, const PoliticaCondicao& p) {
  atualiza(trans, TipoPolitica::Condicao, p);
}

int gravaPolitica(db::Connection& trans, const PoliticaDesconto& p) {
  if (p.id == 0) return inserePoliticaDesconto(trans, p);
  atualizaPoliticaDesconto(trans, p);
  return p.id;
}

int gravaPolitica(db::Connection& trans, const PoliticaCondicao& p) {
  if (p.id == 0) return inserePoliticaCondicao(trans, p);
  atualizaPoliticaCondicao(trans, p);
  return p.id;
}

// lida is the old state and valores(p) the new one; saveChanges needs both to tell the user's
// changes from those of others.
data::SaveOutcome alteraPolitica(db::Connection& trans, const PoliticaDesconto& p, const data::AsLoaded& lida) {
  return data::Records(trans).saveChanges(tabela(TipoPolitica::Desconto), data::Where::eq("ID", p.id), lida,
                                          valores(p));
}

data::SaveOutcome alteraPolitica(db::Connection& trans, const PoliticaCondicao& p, const data::AsLoaded& lida) {
  return data::Records(trans).saveChanges(tabela(TipoPolitica::Condicao), data::Where::eq("ID", p.id), lida,
                                          valores(p));
}

data::Values valoresPolitica(const PoliticaDesconto& p) { return valores(p); }

data::Values valoresPolitica(const PoliticaCondicao& p) { return valores(p); }

// An empty codRep puts no condition on the query, while a codRep of 0 still filters for CODREP 0.
db::Rows abrePoliticas(db::Connection& trans, TipoPolitica tipo, std::optional<int> codRep) {
  return data::Records(trans).open(tabela(tipo), codRep ? data::Where::eq("CODREP", *codRep) : data::Where(),
                                   {QStringLiteral("ID")});
}

// Todas adds no condition on CODPRO.
db::Rows abrePoliticasDesconto(db::Connection& trans, int codRep, ComProduto filtro) {
  data::Where w = data::Where::eq("CODREP", codRep);
  // ".." is no product, as stored
  if (filtro == ComProduto::Com) w.add("CODPRO", data::Where::Op::Ne, "..");
  else if (filtro == ComProduto::Sem) w.andEq("CODPRO", "..");
  return data::Records(trans).open("POLVEN", w, {QStringLiteral("ID")});
}

db::Rows abrePoliticasDoProduto(db::Connection& trans, int codRep, const QString& codPro) {
  return data::Records(trans).open("POLVEN", data::Where::eq("CODREP", codRep).andEq("CODPRO", codPro),
                                   {QStringLiteral("ID")});
}

// Each table numbers its own rows, so the same ID can exist in both; tipo must be the kind the id
// was read from, or another policy is deleted.
void eliminaPolitica(db::Connection& trans, TipoPolitica tipo, int id) {
  data::Records(trans).remove(tabela(tipo), data::Where::eq("ID", id));
}

}  // namespace registry::policies
