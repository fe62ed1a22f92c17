/*
 * Holds the products of a scope in memory, so that sorting, filtering and searching need no
 * further query. carrega must come first: it fills m_rows, which then stays fixed, and everything
 * else refers to products by their row number there. m_sequencia holds all row numbers in the
 * current order and m_visiveis the ones shown, in that same order. ordena rearranges both, and
 * filtra rebuilds the second from the first. The text blocks for searching are built per field on
 * first use and last until the next load.
 */
#include "registry/productlookup/Catalogo.h"

#include <QStringMatcher>
#include <algorithm>

#include "data/Records.h"
#include "platform/core/Text.h"

namespace registry::productlookup {

QVariantMap Produto::registro() const {
  return {
      {QStringLiteral("COD_LINHA"), codLinha},
      {QStringLiteral("COD_CLASSE"), codClasse},
      {QStringLiteral("SEQ_USUARIO"), seqUsuario},
      {QStringLiteral("COD_DA_FABRICA"), codDaFabrica},
      {QStringLiteral("DESCRICAO"), descricao},
      {QStringLiteral("PRECO_VENDA"), precoVenda},
      {QStringLiteral("PERCIPI"), percIpi},
      {QStringLiteral("SUBTRI"), subTri},
      {QStringLiteral("LINHA"), linha},
      {QStringLiteral("COD_BARRA"), codBarra},
      {QStringLiteral("ATIVADO"), ativado},
      {QStringLiteral("SEQTAM"), seqTam},
  };
}

// Gives the same values as registro for one column without building the map. The name may be in
// any case; an unknown one gives an invalid QVariant. A column added to one must be added to the
// other.
QVariant Produto::valor(QStringView campo) const {
  auto is = [campo](const char* n) { return campo.compare(QLatin1String(n), Qt::CaseInsensitive) == 0; };
  if (is("COD_LINHA")) return codLinha;
  if (is("COD_CLASSE")) return codClasse;
  if (is("SEQ_USUARIO")) return seqUsuario;
  if (is("COD_DA_FABRICA")) return codDaFabrica;
  if (is("DESCRICAO")) return descricao;
  if (is("PRECO_VENDA")) return precoVenda;
  if (is("PERCIPI")) return percIpi;
  if (is("SUBTRI")) return subTri;
  if (is("LINHA")) return linha;
  if (is("COD_BARRA")) return codBarra;
  if (is("ATIVADO")) return ativado;
  if (is("SEQTAM")) return seqTam;
  return {};
}

QString nomeCampo(Campo c) {
  switch (c) {
    case Campo::CodLinha: return QStringLiteral("COD_LINHA");
    case Campo::CodDaFabrica: return QStringLiteral("COD_DA_FABRICA");
    case Campo::Descricao: return QStringLiteral("DESCRICAO");
    case Campo::Linha: return QStringLiteral("LINHA");
    case Campo::CodBarra: return QStringLiteral("COD_BARRA");
  }
  return {};
}

namespace {

// Keeps NULL apart from 0, so that a product without a price is not taken for one that costs
// nothing.
QVariant numberOrNull(const QVariant& v) { return v.isNull() ? QVariant() : QVariant(v.toDouble()); }

// Returns a reference to avoid copying a string per product. CodLinha is a number and has no text
// here, so callers convert it themselves; the static empty string keeps the reference valid after
// the return.
const QString& valorTexto(const Produto& p, Campo c) {
  switch (c) {
    case Campo::CodDaFabrica: return p.codDaFabrica;
    case Campo::Descricao: return p.descricao;
    case Campo::Linha: return p.linha;
    case Campo::CodBarra: return p.codBarra;
    case Campo::CodLinha: break;
  }
  static const QString vazio;
  return vazio;
}

bool hasWildcard(const QString& s) { return s.contains(QLatin1Char('%')) || s.contains(QLatin1Char('_')); }

}  // namespace

void Catalogo::carrega(db::Connection& trans, const Escopo& escopo) {
  // A 0 or an empty text in the scope means no restriction on that column.
  data::Where onde;
  if (escopo.rep != 0) onde.andEq("COD_LINHA", escopo.rep);
  if (escopo.cla != 0) onde.andEq("COD_CLASSE", escopo.cla);
  if (!escopo.col.isEmpty()) onde.andEq("LINHA", escopo.col);
  // the columns in the order read below
  const db::Rows q = data::Records(trans).open(
      "PRODUTO", onde, {QStringLiteral("COD_LINHA"), QStringLiteral("COD_CLASSE"), QStringLiteral("SEQ_USUARIO")},
      {QStringLiteral("COD_LINHA"), QStringLiteral("COD_CLASSE"), QStringLiteral("SEQ_USUARIO"),
       QStringLiteral("COD_DA_FABRICA"), QStringLiteral("DESCRICAO"), QStringLiteral("PRECO_VENDA"),
       QStringLiteral("PERCIPI"), QStringLiteral("SUBTRI"), QStringLiteral("LINHA"), QStringLiteral("COD_BARRA"),
       QStringLiteral("ATIVADO"), QStringLiteral("SEQTAM")});
  q->exec();
  // The rows are gathered apart and moved in only at the end, so an exception while reading leaves
  // the previous catalogue whole.
  std::vector<Produto> rows;
  QSqlQuery& r = q->qt();
  while (r.next()) {
    Produto p;
    p.codLinha = r.value(0).toInt();
    p.codClasse = r.value(1).toInt();
    p.seqUsuario = r.value(2).toInt();
    p.codDaFabrica = r.value(3).toString();
    p.descricao = r.value(4).toString();
    p.precoVenda = numberOrNull(r.value(5));
    p.percIpi = numberOrNull(r.value(6));
    p.subTri = numberOrNull(r.value(7));
    p.linha = r.value(8).toString();
    p.codBarra = r.value(9).toString();
    p.ativado = r.value(10).toInt();
    p.seqTam = r.value(11).isNull() ? QVariant() : QVariant(r.value(11).toInt());
    rows.push_back(std::move(p));
  }
  m_rows = std::move(rows);
  m_colecoes.clear();
  m_colecao.resize(m_rows.size());
  m_rep.resize(m_rows.size());
  m_cla.resize(m_rows.size());
  for (size_t i = 0; i < m_rows.size(); ++i) {
    // Numbers the collections in order of first appearance: value gives the known number, or the
    // current count for a new name. Lines A, B, A get 0, 1, 0. filtra can then compare integers
    // instead of texts.
    m_colecao[i] = *m_colecoes.insert(m_rows[i].linha, m_colecoes.value(m_rows[i].linha, int(m_colecoes.size())));
    m_rep[i] = m_rows[i].codLinha;
    m_cla[i] = m_rows[i].codClasse;
  }
  // The blocks hold offsets into the old rows and would mark wrong products.
  m_indices.clear();
  m_escopo = escopo;
  m_carregado = true;
  // The query came sorted by the three key columns, so the row numbers 0, 1, 2 and so on already
  // are the key order.
  m_ordem = Ordem::Chave;
  m_sequencia.resize(m_rows.size());
  for (int i = 0; i < int(m_rows.size()); ++i) m_sequencia[i] = i;
  m_visiveis = m_sequencia;
}

// Tells whether the load holds all the products of rep. One narrowed to a class or collection
// never does; one for every manufacturer covers any, and one for manufacturer 7 covers only 7.
bool Catalogo::cobre(int rep) const {
  if (!m_carregado || m_escopo.cla != 0 || !m_escopo.col.isEmpty()) return false;
  return m_escopo.rep == 0 || m_escopo.rep == rep;
}

void Catalogo::ordena(Ordem ordem) {
  if (ordem == m_ordem) return;
  m_ordem = ordem;
  // Back to key order before sorting: the sort is stable, so products with equal texts stay in key
  // order whatever order was shown before.
  for (int i = 0; i < int(m_rows.size()); ++i) m_sequencia[i] = i;
  if (ordem != Ordem::Chave) {
    // the database compares Windows-1252 bytes
    std::vector<QByteArray> keys(m_rows.size());
    // The keys are converted once per row and not at each comparison. By bytes É (C9) comes after
    // Z (5A), unlike in a dictionary.
    for (size_t i = 0; i < m_rows.size(); ++i)
      keys[i] = core::toWin1252(ordem == Ordem::Descricao ? m_rows[i].descricao : m_rows[i].codDaFabrica);
    std::stable_sort(m_sequencia.begin(), m_sequencia.end(), [&keys](int a, int b) { return keys[a] < keys[b]; });
  }
  // the rows shown keep their choice, in the new order
  std::vector<char> shown(m_rows.size(), 0);
  // Marks the shown rows by row number, so that one walk through the new sequence puts them in
  // order.
  for (int v : m_visiveis) shown[v] = 1;
  m_visiveis.clear();
  for (int i : m_sequencia)
    if (shown[i]) m_visiveis.push_back(i);
}

// Joins a field's values into one block, each followed by a null character, with the start of each
// row in inicio. Values AB and C give a text of 5 characters and the starts 0, 3, 5.
const Catalogo::Indice& Catalogo::indice(Campo campo) {
  auto it = m_indices.find(int(campo));
  if (it != m_indices.end()) return *it;
  Indice ind;
  qsizetype tamanho = 0;
  // Measures the block first so that it is allocated once; 11 is the length of the longest int,
  // -2147483648.
  for (const Produto& p : m_rows) tamanho += (campo == Campo::CodLinha ? 11 : valorTexto(p, campo).size()) + 1;
  ind.texto.reserve(tamanho);
  ind.inicio.reserve(m_rows.size() + 1);
  for (const Produto& p : m_rows) {
    ind.inicio.push_back(int(ind.texto.size()));
    ind.texto += campo == Campo::CodLinha ? QString::number(p.codLinha) : valorTexto(p, campo);
    // The separator keeps a search text from matching across the end of one product and the start
    // of the next.
    ind.texto += QChar(0);
  }
  // One start more than there are rows, so that the end of the last row is found like the others.
  ind.inicio.push_back(int(ind.texto.size()));
  return *m_indices.insert(int(campo), std::move(ind));
}

// marcadas must come with one zero per row: the plain search at the end only sets the marks of its
// hits and clears none.
void Catalogo::marca(const Indice& ind, const Pesquisa& s, std::vector<char>& marcadas) const {
  const int n = int(m_rows.size());
  auto trecho = [&ind](int row) {
    // The last 1 taken off is the separator: starts 0 and 3 give a length of 2.
    return QStringView(ind.texto).mid(ind.inicio[row], ind.inicio[row + 1] - ind.inicio[row] - 1);
  };
  if (s.comparacao == Comparacao::Igual) {
    for (int r = 0; r < n; ++r) marcadas[r] = trecho(r) == s.texto;
    return;
  }
  if (hasWildcard(s.texto)) {
    // Wildcards in the text still search anywhere in the value: A_C becomes %A_C%.
    const QString padrao = QLatin1Char('%') + s.texto + QLatin1Char('%');
    for (int r = 0; r < n; ++r) marcadas[r] = core::likeMatch(trecho(r), padrao);
    return;
  }
  // one pass over the block: each hit marks its row and the scan goes on
  // from the next row
  const QStringMatcher matcher(s.texto, Qt::CaseSensitive);
  int row = 0;
  qsizetype pos = 0;
  // row only moves forward, so the block is read once. With the starts 0, 3, 5 a hit at 3 moves
  // row from 0 to 1, marks it and continues at 5, where the rows end.
  while (row < n) {
    pos = matcher.indexIn(ind.texto, pos);
    if (pos < 0) break;
    while (row + 1 <= n && ind.inicio[row + 1] <= pos) ++row;
    if (row >= n) break;
    marcadas[row] = 1;
    pos = ind.inicio[++row];
  }
}

// Starts again from all rows, so a new filter replaces the previous one and does not narrow it.
// The search and the filters must all hold, and the current order is kept.
void Catalogo::filtra(const Filtros& f, const std::optional<Pesquisa>& s) {
  m_visiveis.clear();
  m_visiveis.reserve(m_sequencia.size());
  std::vector<char> marcadas;
  if (s) {
    bool numero = false;
    // A text that is not a number matches no code, while 007 finds 7.
    const int n = s->texto.toInt(&numero);
    marcadas.assign(m_rows.size(), 0);
    if (s->comparacao == Comparacao::Igual && s->campo == Campo::CodLinha) {
      // a code matches as a number
      for (size_t r = 0; r < m_rows.size(); ++r) marcadas[r] = numero && m_rows[r].codLinha == n;
    } else {
      marca(indice(s->campo), *s, marcadas);
    }
  }
  const auto colecao = f.col.isEmpty() ? m_colecoes.constEnd() : m_colecoes.constFind(f.col);
  if (!f.col.isEmpty() && colecao == m_colecoes.constEnd()) return;  // no product has that collection
  // Collection numbers start at 0, so -1 can stand for no filter.
  const int col = f.col.isEmpty() ? -1 : *colecao;
  for (int i : m_sequencia) {
    if (s && !marcadas[i]) continue;
    if (col >= 0 && m_colecao[i] != col) continue;
    if (f.rep != 0 && m_rep[i] != f.rep) continue;
    if (f.cla != 0 && m_cla[i] != f.cla) continue;
    m_visiveis.push_back(i);
  }
}

void Catalogo::semFiltro() { m_visiveis = m_sequencia; }

// Returns the position among the rows shown, not the row number in m_rows, so it is valid only
// until the next sort or filter. A product that is filtered out gives -1.
int Catalogo::localiza(int codLinha, int codClasse, int seqUsuario) const {
  for (int r = 0; r < int(m_visiveis.size()); ++r) {
    const Produto& p = m_rows[m_visiveis[r]];
    if (p.codLinha == codLinha && p.codClasse == codClasse && p.seqUsuario == seqUsuario) return r;
  }
  return -1;
}

}  // namespace registry::productlookup
