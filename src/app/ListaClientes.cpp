#include "app/ListaClientes.h"

#include <QSqlQuery>
#include <algorithm>
#include <cstring>
#include <functional>
#include <set>
#include <unordered_map>

#include "data/Records.h"

namespace app::lista {

namespace {

// The searchable columns as the index reads them, by Coluna.
const char* const kLidas[kColunas] = {"CODIGO", "NOME", "NOMEFAN", "CODVEN", "CIDADE",
                                      "TELEFONE", "FAX", "CONTATO", "CGC", "EMAIL"};

const QString kContador = QStringLiteral("CLIENTE_MUDANCAS");

// Windows-1252 0x80..0x9F.
const char16_t kAltos[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                             0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                             0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                             0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// ORDER BY of two texts: the shorter padded with blanks.
int comparaTexto(std::string_view a, std::string_view b) {
  const size_t n = std::min(a.size(), b.size());
  if (n > 0) {
    const int c = std::memcmp(a.data(), b.data(), n);
    if (c != 0) return c;
  }
  const std::string_view resto = a.size() > n ? a.substr(n) : b.substr(n);
  const int sinal = a.size() > n ? 1 : -1;
  for (char ch : resto) {
    const auto u = static_cast<unsigned char>(ch);
    if (u != ' ') return u < ' ' ? -sinal : sinal;
  }
  return 0;
}

bool temCuringa(std::string_view s) { return s.find_first_of("%_") != std::string_view::npos; }

}  // namespace

const QStringList& colunasLista() {
  static const QStringList c = [] {
    QStringList out;
    for (const char* n : {"CODIGO", "NOME", "CIDADE", "BAIRRO", "RUA", "NUMERO", "CEP", "UF", "TELEFONE", "FAX",
                          "CGC", "EMAIL", "NOMEFAN", "SITUACAO", "CODVEN", "CONTATO", "CODIGOTRANSPORTADORA",
                          "CODGRU", "SITEMAIL"})
      out << QString::fromLatin1(n);
    return out;
  }();
  return c;
}

std::string paraWin1252(const QString& s) {
  std::string out;
  out.reserve(size_t(s.size()));
  for (QChar c : s) {
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
      out.push_back(char(u));
      continue;
    }
    char b = '?';
    for (int i = 0; i < 32; ++i)
      if (kAltos[i] == u && u != 0) b = char(0x80 + i);
    out.push_back(b);
  }
  return out;
}

bool casaLike(std::string_view v, std::string_view p) {
  size_t i = 0, j = 0, estrela = std::string_view::npos, volta = 0;
  while (i < v.size()) {
    if (j < p.size() && (p[j] == '_' || p[j] == v[i])) {
      ++i;
      ++j;
    } else if (j < p.size() && p[j] == '%') {
      estrela = j++;
      volta = i;
    } else if (estrela != std::string_view::npos) {
      j = estrela + 1;
      i = ++volta;
    } else {
      return false;
    }
  }
  while (j < p.size() && p[j] == '%') ++j;
  return j == p.size();
}

namespace {

// The index's statement, run: the searchable columns of the active
// customers, as the list's searches read them; in code order, or as the
// table keeps them (a plain scan, a third of the engine's work of walking
// the key's order).
enum class Ordem { PorCodigo, DaTabela };
void executaLeitura(QSqlQuery& q, Ordem ordem) {
  q.setForwardOnly(true);
  QStringList cols;
  for (const char* c : kLidas) cols << QString::fromLatin1(c);
  if (!q.exec(QStringLiteral("select %1 from CLIENTE where SITUACAO <> 1%2")
                  .arg(cols.join(QLatin1Char(',')),
                       ordem == Ordem::PorCodigo ? QStringLiteral(" order by CODIGO") : QString())))
    throw db::Error(q.lastError().text());
}

std::optional<std::string> win1252(const QVariant& v) {
  if (v.isNull()) return std::nullopt;
  return paraWin1252(v.toString());
}

int32_t codvenDe(const QVariant& v) { return v.isNull() ? INT32_MIN : v.toInt(); }

// The customers of these codes, their columns cols (CODIGO first), each
// row given to f; a few codes at a time, each one key lookup, in no order
// (the callers place the rows by code).
void porCodigos(db::Connection& main, const std::vector<int>& codigos, const QStringList& cols,
                const std::function<void(db::Query&)>& f) {
  constexpr size_t kLote = 100;
  for (size_t from = 0; from < codigos.size(); from += kLote) {
    QVariantList lote;
    for (size_t i = from; i < std::min(codigos.size(), from + kLote); ++i) lote << codigos[i];
    const db::Rows q =
        data::Records(main).open("CLIENTE", data::Where().in("CODIGO", lote), data::Records::asStored(), cols);
    q->exec();
    while (q->next()) f(*q);
  }
}

// More changed codes than this, or counter moves, are cheaper read whole.
constexpr size_t kMaxCodigos = 2000;
constexpr qint64 kMaxMovimentos = 5000;
// How long a counter value may lack its log before it is taken as lost.
constexpr auto kEspera = std::chrono::seconds(3);
// How far below the counter a new index looks for commits under way.
constexpr qint64 kEmCurso = 100;

}  // namespace

void Indice::poeEmOrdemDeCodigo() {
  std::vector<uint32_t> p(m_codigo.size());
  for (size_t i = 0; i < p.size(); ++i) p[i] = uint32_t(i);
  std::sort(p.begin(), p.end(), [&](uint32_t a, uint32_t b) { return m_codigo[a] < m_codigo[b]; });
  auto permuta = [&](std::vector<int32_t>& v) {
    std::vector<int32_t> n(v.size());
    for (size_t i = 0; i < p.size(); ++i) n[i] = v[p[i]];
    v.swap(n);
  };
  permuta(m_codigo);
  permuta(m_codven);
  for (int c = 0; c < kColunas; ++c) {
    if (!texto(c)) continue;
    const Textos& t = m_textos[c];
    Textos n;
    n.dados.reserve(t.dados.size());
    n.inicio.reserve(t.inicio.size());
    n.nulo.reserve(t.nulo.size());
    n.inicio.push_back(0);
    for (uint32_t i : p) {
      n.nulo.push_back(t.nulo[i]);
      n.dados += t.at(i);
      n.inicio.push_back(uint32_t(n.dados.size()));
    }
    m_textos[c] = std::move(n);
  }
}

std::optional<std::string_view> Indice::valor(size_t i, int coluna) const {
  if (m_estado[i] == kLido) {
    const Textos& t = m_textos[coluna];
    if (t.nulo[i]) return std::nullopt;
    return t.at(i);
  }
  const auto it = m_trocados.find(int(i));
  if (it == m_trocados.end() || !it->second.t[coluna]) return std::nullopt;
  return std::string_view(*it->second.t[coluna]);
}

int Indice::slot(int codigo) const {
  const auto fim = m_codigo.begin() + std::ptrdiff_t(m_base);
  const auto it = std::lower_bound(m_codigo.begin(), fim, codigo);
  if (it != fim && *it == codigo) return int(it - m_codigo.begin());
  const auto n = m_novos.find(codigo);
  return n == m_novos.end() ? -1 : n->second;
}

bool Indice::antes(int coluna, int a, int b) const {
  const size_t x = size_t(a), y = size_t(b);
  if (!texto(coluna)) {
    const std::vector<int32_t>& k = coluna == Codigo ? m_codigo : m_codven;
    if (k[x] != k[y]) return k[x] < k[y];
  } else {
    const auto va = valor(x, coluna), vb = valor(y, coluna);
    if (!va || !vb) {
      if (bool(va) != bool(vb)) return !va;
    } else if (const int c = comparaTexto(*va, *vb); c != 0) {
      return c < 0;
    }
  }
  return m_codigo[x] < m_codigo[y];
}

void Indice::ordena(int coluna, std::vector<int>& entradas) const {
  if (!texto(coluna)) {
    std::sort(entradas.begin(), entradas.end(), [&](int a, int b) { return antes(coluna, a, b); });
    return;
  }
  // nulls first, in code order (the entries come in code order)
  const auto valores = std::stable_partition(entradas.begin(), entradas.end(),
                                             [&](int e) { return !valor(size_t(e), coluna); });
  std::vector<Chave> chaves;
  chaves.reserve(size_t(entradas.end() - valores));
  for (auto it = valores; it != entradas.end(); ++it) chaves.push_back({0, *it});
  ordenaPorBytes(coluna, chaves.data(), chaves.data() + chaves.size(), 0);
  for (size_t i = 0; i < chaves.size(); ++i) *(valores + std::ptrdiff_t(i)) = chaves[i].entrada;
}

void Indice::ordenaPorBytes(int coluna, Chave* de, Chave* ate, size_t desde) const {
  // eight bytes from desde, padded with blanks, as one number compare as
  // ORDER BY compares them; values equal so far are sorted on the next
  // eight, and values equal to their end by code
  bool alem = false;
  for (Chave* c = de; c != ate; ++c) {
    const std::string_view v = *valor(size_t(c->entrada), coluna);
    uint64_t k = 0;
    for (size_t b = desde; b < desde + 8; ++b) k = (k << 8) | (b < v.size() ? static_cast<unsigned char>(v[b]) : ' ');
    c->k = k;
    alem = alem || v.size() > desde + 8;
  }
  if (!alem) {
    std::sort(de, ate, [&](const Chave& a, const Chave& b) {
      return a.k != b.k ? a.k < b.k : m_codigo[size_t(a.entrada)] < m_codigo[size_t(b.entrada)];
    });
    return;
  }
  std::sort(de, ate, [](const Chave& a, const Chave& b) { return a.k < b.k; });
  for (Chave* run = de; run != ate;) {
    Chave* fim = run + 1;
    while (fim != ate && fim->k == run->k) ++fim;
    if (fim - run > 1) ordenaPorBytes(coluna, run, fim, desde + 8);
    run = fim;
  }
}

std::vector<int> Indice::juntaPorCodigo(std::vector<int> lidas, std::vector<int> outras) const {
  if (outras.empty()) return lidas;
  const auto porCodigo = [&](int a, int b) { return m_codigo[size_t(a)] < m_codigo[size_t(b)]; };
  std::sort(outras.begin(), outras.end(), porCodigo);
  std::vector<int> out(lidas.size() + outras.size());
  std::merge(lidas.begin(), lidas.end(), outras.begin(), outras.end(), out.begin(), porCodigo);
  return out;
}

std::vector<int> Indice::vivosPorCodigo() const {
  std::vector<int> lidas, outras;
  lidas.reserve(m_base);
  for (size_t i = 0; i < m_codigo.size(); ++i)
    if (vivo(i)) (i < m_base ? lidas : outras).push_back(int(i));
  return juntaPorCodigo(std::move(lidas), std::move(outras));
}

bool Indice::confere(db::Connection& main) const {
  const db::ServerWait espera(main);
  std::shared_lock<std::shared_mutex> leitura(m_leitura);
  QSqlQuery q(main.qt());
  executaLeitura(q, Ordem::PorCodigo);
  const std::vector<int> vivos = vivosPorCodigo();
  const size_t n = vivos.size();
  size_t i = 0;
  for (; q.next(); ++i) {
    if (i >= n) return false;
    const size_t e = size_t(vivos[i]);
    if (q.value(Codigo).toInt() != m_codigo[e]) return false;
    if (codvenDe(q.value(CodVen)) != m_codven[e]) return false;
    for (int c = 0; c < kColunas; ++c) {
      if (!texto(c)) continue;
      const auto v = valor(e, c);
      const QVariant lido = q.value(c);
      if (lido.isNull() != !v) return false;
      if (v && paraWin1252(lido.toString()) != *v) return false;
    }
  }
  return i == n;
}

std::shared_ptr<Indice> Indice::le(db::Connection& main, qint64 contador) {
  auto ix = std::make_shared<Indice>();
  ix->m_contador = contador;
  const db::ServerWait espera(main);
  // the log and the rows seen from one snapshot: a change whose counter
  // value was taken (its commit under way) but whose log this snapshot
  // does not show is not in the rows either, and is looked for in the log
  // afterwards like any later change; nothing has to be read twice
  const bool propria = !main.inTransaction();
  if (propria) main.begin();
  try {
    if (contador > 0) {
      std::set<qint64> vistos;
      db::Query q(main, QStringLiteral("select N from CLIENTE_MUDANCA where N > :DE and N <= :ATE"));
      q.bind(QStringLiteral("DE"), std::max<qint64>(0, contador - kEmCurso)).bind(QStringLiteral("ATE"), contador).exec();
      while (q.next()) vistos.insert(q.valueAt(0).toLongLong());
      const auto agora = std::chrono::steady_clock::now();
      for (qint64 n = std::max<qint64>(1, contador - kEmCurso + 1); n <= contador; ++n)
        if (!vistos.count(n)) {
          ix->m_faltam.emplace(n, agora);
          ix->m_aoLer.insert(n);
        }
    }
    QSqlQuery q(main.qt());
    executaLeitura(q, Ordem::DaTabela);
    ix->carrega(q);
  } catch (...) {
    if (propria) main.rollback();
    throw;
  }
  if (propria) main.commit();
  return ix;
}

void Indice::carrega(QSqlQuery& q) {
  for (int c = 0; c < kColunas; ++c)
    if (texto(c)) m_textos[c].inicio.push_back(0);
  while (q.next()) {
    m_codigo.push_back(q.value(Codigo).toInt());
    m_codven.push_back(codvenDe(q.value(CodVen)));
    for (int c = 0; c < kColunas; ++c) {
      if (!texto(c)) continue;
      Textos& t = m_textos[c];
      const auto v = win1252(q.value(c));
      t.nulo.push_back(!v);
      if (v) t.dados += *v;
      t.inicio.push_back(uint32_t(t.dados.size()));
    }
  }
  // the table's order is nearly always that of the codes; when not, the
  // entries are put in code order once
  if (!std::is_sorted(m_codigo.begin(), m_codigo.end())) poeEmOrdemDeCodigo();
  for (int c = 0; c < kColunas; ++c) {
    m_textos[c].dados.shrink_to_fit();
    m_textos[c].inicio.shrink_to_fit();
  }
  m_codigo.shrink_to_fit();
  m_codven.shrink_to_fit();
  m_base = m_codigo.size();
  m_estado.assign(m_base, kLido);
}

int Indice::entrada(int codigo) const {
  const int s = slot(codigo);
  return s >= 0 && vivo(size_t(s)) ? s : -1;
}

std::vector<int> Indice::busca(int coluna, const QString& textoBuscado, bool inteiro) const {
  std::vector<int> out, outras;
  if (coluna < 0 || coluna >= kColunas) return out;
  const std::string p = paraWin1252(textoBuscado);
  const size_t n = m_codigo.size();
  if (!texto(coluna)) {
    // the number as the engine writes it, against the pattern
    const std::vector<int32_t>& v = coluna == Codigo ? m_codigo : m_codven;
    const std::string padrao = inteiro ? p : "%" + p + "%";
    char buf[16];
    for (size_t i = 0; i < n; ++i) {
      if (v[i] == kNulo || !vivo(i)) continue;
      const int len = std::snprintf(buf, sizeof buf, "%d", v[i]);
      if (casaLike(std::string_view(buf, size_t(len)), padrao)) (i < m_base ? out : outras).push_back(int(i));
    }
    return juntaPorCodigo(std::move(out), std::move(outras));
  }
  const Textos& t = m_textos[coluna];
  if (inteiro || temCuringa(p) || p.empty()) {
    const std::string padrao = inteiro ? p : "%" + p + "%";
    for (size_t i = 0; i < n; ++i) {
      if (!vivo(i)) continue;
      const auto v = valor(i, coluna);
      if (v && casaLike(*v, padrao)) (i < m_base ? out : outras).push_back(int(i));
    }
    return juntaPorCodigo(std::move(out), std::move(outras));
  }
  // a plain text: one pass over the values as read, each hit taken to its
  // entry; values changed since are looked at one by one
  const char* base = t.dados.data();
  const size_t total = t.dados.size();
  const size_t nb = m_base;
  size_t from = 0, row = 0;
  while (from < total) {
    const void* hit = memmem(base + from, total - from, p.data(), p.size());
    if (!hit) break;
    const size_t at = size_t(static_cast<const char*>(hit) - base);
    while (row < nb && t.inicio[row + 1] <= at) ++row;
    if (row >= nb) break;
    if (at + p.size() <= t.inicio[row + 1]) {
      if (m_estado[row] == kLido) out.push_back(int(row));
      from = t.inicio[row + 1];
      ++row;
    } else {
      from = at + 1;  // across two values
    }
  }
  for (const auto& [i, valores] : m_trocados) {
    if (!vivo(size_t(i)) || !valores.t[coluna]) continue;
    if (valores.t[coluna]->find(p) != std::string::npos) outras.push_back(i);
  }
  return juntaPorCodigo(std::move(out), std::move(outras));
}

std::shared_ptr<const std::vector<int>> Indice::ordem(int coluna) const {
  if (coluna < 0 || coluna >= kColunas) coluna = Nome;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_ordens[coluna]) return m_ordens[coluna];
  }
  // sorted outside the lock: an order already made is never kept waiting
  // behind one being made on another thread
  std::shared_lock<std::shared_mutex> leitura(m_leitura);
  auto v = std::make_shared<std::vector<int>>(vivosPorCodigo());
  if (coluna != Codigo) ordena(coluna, *v);
  std::lock_guard<std::mutex> lock(m_mutex);
  if (!m_ordens[coluna]) m_ordens[coluna] = v;
  return m_ordens[coluna];
}

void Indice::aplica(int codigo, const std::optional<std::pair<int32_t, Valores>>& linha,
                    std::vector<int>* ordens[kColunas]) {
  int s = slot(codigo);
  const auto tira = [&] {
    for (int c = 0; c < kColunas; ++c) {
      if (!ordens[c]) continue;
      std::vector<int>& o = *ordens[c];
      auto it = std::lower_bound(o.begin(), o.end(), s, [&](int a, int b) { return antes(c, a, b); });
      if (it == o.end() || *it != s) it = std::find(o.begin(), o.end(), s);
      if (it != o.end()) o.erase(it);
    }
  };
  if (s >= 0 && vivo(size_t(s))) tira();
  if (!linha) {
    if (s < 0) return;
    m_estado[size_t(s)] = kRemovido;
    m_trocados.erase(s);
    return;
  }
  if (s < 0) {
    s = int(m_codigo.size());
    m_codigo.push_back(codigo);
    m_codven.push_back(kNulo);
    m_estado.push_back(kTrocado);
    m_novos.emplace(codigo, s);
  }
  m_codven[size_t(s)] = linha->first;
  m_estado[size_t(s)] = kTrocado;
  m_trocados[s] = linha->second;
  for (int c = 0; c < kColunas; ++c) {
    if (!ordens[c]) continue;
    std::vector<int>& o = *ordens[c];
    o.insert(std::lower_bound(o.begin(), o.end(), s, [&](int a, int b) { return antes(c, a, b); }), s);
  }
}

Indice::Estado Indice::acompanha(db::Connection& main, qint64 agora) {
  if (agora == m_contador && m_faltam.empty()) return Estado::Atual;
  if (agora < m_contador || agora - m_contador > kMaxMovimentos || m_faltam.size() > kMaxCodigos) return Estado::Incompleto;
  std::unique_lock<std::shared_mutex> escrita(m_leitura, std::try_to_lock);
  if (!escrita.owns_lock()) return Estado::Ocupado;
  // what the log holds for the counter values not yet applied
  const qint64 de = m_faltam.empty() ? m_contador : std::min(m_contador, m_faltam.begin()->first - 1);
  std::vector<int> codigos;
  std::vector<qint64> achados;
  {
    db::Query q(main, QStringLiteral("select N, CODIGO from CLIENTE_MUDANCA where N > :DE and N <= :ATE"));
    q.bind(QStringLiteral("DE"), de).bind(QStringLiteral("ATE"), agora).exec();
    while (q.next()) {
      const qint64 n = q.valueAt(0).toLongLong();
      if (n <= m_contador && !m_faltam.count(n)) continue;
      achados.push_back(n);
      codigos.push_back(q.valueAt(1).toInt());
      if (codigos.size() > kMaxCodigos) return Estado::Incompleto;
    }
  }
  const auto instante = std::chrono::steady_clock::now();
  for (qint64 n = m_contador + 1; n <= agora; ++n) m_faltam.emplace(n, instante);
  for (qint64 n : achados) {
    m_faltam.erase(n);
    m_aoLer.erase(n);
  }
  m_contador = agora;
  std::sort(codigos.begin(), codigos.end());
  codigos.erase(std::unique(codigos.begin(), codigos.end()), codigos.end());
  if (!codigos.empty()) {
    // the rows as they are now
    QStringList cols;
    for (const char* c : kLidas) cols << QString::fromLatin1(c);
    cols << QStringLiteral("SITUACAO");
    std::unordered_map<int, std::pair<int32_t, Valores>> lidas;
    porCodigos(main, codigos, cols, [&](db::Query& q) {
      const QVariant situacao = q.valueAt(kColunas);
      if (situacao.isNull() || situacao.toInt() == 1) return;  // not in the list
      Valores v;
      for (int c = 0; c < kColunas; ++c)
        if (texto(c)) v.t[c] = win1252(q.valueAt(c));
      lidas.emplace(q.valueAt(Codigo).toInt(), std::make_pair(codvenDe(q.valueAt(CodVen)), std::move(v)));
    });
    // the orders already made are changed as copies where a list shown
    // holds them (it keeps its own), in place where only the index does:
    // copying ten orders of 1,000,000 entries was most of a change's cost.
    // An order asked for meanwhile waits for these few entries.
    std::vector<int> copias[kColunas];
    std::vector<int>* ordens[kColunas] = {};
    bool copiada[kColunas] = {};
    std::lock_guard<std::mutex> lock(m_mutex);
    for (int c = 0; c < kColunas; ++c) {
      if (!m_ordens[c]) continue;
      if (m_ordens[c].use_count() == 1) {
        // no one else holds it, and no one gets it while the lock is held
        ordens[c] = const_cast<std::vector<int>*>(m_ordens[c].get());
      } else {
        copias[c] = *m_ordens[c];
        ordens[c] = &copias[c];
        copiada[c] = true;
      }
    }
    for (int codigo : codigos) {
      const auto it = lidas.find(codigo);
      aplica(codigo, it == lidas.end() ? std::optional<std::pair<int32_t, Valores>>() : it->second, ordens);
    }
    for (int c = 0; c < kColunas; ++c)
      if (copiada[c]) m_ordens[c] = std::make_shared<std::vector<int>>(std::move(copias[c]));
    ++m_versao;
    m_mudados = std::move(codigos);
  }
  for (auto it = m_faltam.begin(); it != m_faltam.end();) {
    if (instante - it->second <= kEspera) {
      ++it;
    } else if (m_aoLer.erase(it->first)) {
      // missing when the index was read and never seen since: a commit
      // that failed after taking its value, with nothing to apply (reading
      // again would find it missing again)
      it = m_faltam.erase(it);
    } else {
      return Estado::Incompleto;
    }
  }
  return Estado::Atual;
}

namespace {

// A statement whose text names PSQL variables (":X"), run as it stands.
void semParametros(db::Connection& main, const QString& sql) {
  QSqlQuery q(main.qt());
  if (!q.exec(sql)) throw db::Error(q.lastError().text());
}

}  // namespace

void preparaContador(db::Connection& main) {
  // made once per database; the commit trigger moves the counter only for
  // transactions that changed what the list holds (an update of other
  // columns, or one that changes nothing, leaves the index as it is), gives
  // the codes they logged that value, and never fails a commit
  auto existe = [&](const QString& sql, const QString& nome) {
    // through the connection's kept read: no transaction of its own
    if (main.canReadAlone(sql)) return !main.read(sql, {{QStringLiteral("N"), nome}}).isEmpty();
    db::Query q(main, sql);
    q.bind(QStringLiteral("N"), nome).exec();
    return q.next();
  };
  if (!existe(QStringLiteral("select 1 from RDB$GENERATORS where RDB$GENERATOR_NAME = :N"), kContador))
    db::execute(main, QStringLiteral("CREATE SEQUENCE CLIENTE_MUDANCAS"));
  const bool temLog = main.hasTable(QStringLiteral("CLIENTE_MUDANCA"));
  if (!temLog) {
    db::execute(main, QStringLiteral("CREATE TABLE CLIENTE_MUDANCA (N BIGINT, TRANSACAO BIGINT, CODIGO INTEGER)"));
    db::execute(main, QStringLiteral("CREATE INDEX CLIENTE_MUDANCA_N ON CLIENTE_MUDANCA (N)"));
    db::execute(main, QStringLiteral("CREATE INDEX CLIENTE_MUDANCA_TRANSACAO ON CLIENTE_MUDANCA (TRANSACAO)"));
  }
  // databases made before the log have the triggers without it
  const auto triggerFalta = [&](const char* nome) {
    return !temLog || !existe(QStringLiteral("select 1 from RDB$TRIGGERS where RDB$TRIGGER_NAME = :N"),
                              QString::fromLatin1(nome));
  };
  if (triggerFalta("CLIENTE_MARCA_MUDANCA"))
    db::execute(main, QStringLiteral("CREATE OR ALTER TRIGGER CLIENTE_MARCA_MUDANCA FOR CLIENTE ACTIVE "
                                     "AFTER INSERT OR UPDATE OR DELETE POSITION 32000 AS\n"
                                     "DECLARE X INTEGER;\n"
                                     "BEGIN\n"
                                     "  IF (INSERTING OR DELETING OR NEW.CODIGO IS DISTINCT FROM OLD.CODIGO OR\n"
                                     "      NEW.SITUACAO IS DISTINCT FROM OLD.SITUACAO OR NEW.NOME IS DISTINCT FROM OLD.NOME OR\n"
                                     "      NEW.NOMEFAN IS DISTINCT FROM OLD.NOMEFAN OR NEW.CODVEN IS DISTINCT FROM OLD.CODVEN OR\n"
                                     "      NEW.CIDADE IS DISTINCT FROM OLD.CIDADE OR NEW.TELEFONE IS DISTINCT FROM OLD.TELEFONE OR\n"
                                     "      NEW.FAX IS DISTINCT FROM OLD.FAX OR NEW.CONTATO IS DISTINCT FROM OLD.CONTATO OR\n"
                                     "      NEW.CGC IS DISTINCT FROM OLD.CGC OR NEW.EMAIL IS DISTINCT FROM OLD.EMAIL) THEN\n"
                                     "  BEGIN\n"
                                     "    X = RDB$SET_CONTEXT('USER_TRANSACTION', 'CLIENTE_MUDOU', '1');\n"
                                     "    IF (NOT DELETING) THEN\n"
                                     "      INSERT INTO CLIENTE_MUDANCA (TRANSACAO, CODIGO) VALUES (CURRENT_TRANSACTION, NEW.CODIGO);\n"
                                     "    IF (DELETING OR (UPDATING AND NEW.CODIGO IS DISTINCT FROM OLD.CODIGO)) THEN\n"
                                     "      INSERT INTO CLIENTE_MUDANCA (TRANSACAO, CODIGO) VALUES (CURRENT_TRANSACTION, OLD.CODIGO);\n"
                                     "  END\n"
                                     "END"));
  if (triggerFalta("CLIENTE_CONTA_MUDANCA"))
    semParametros(main, QStringLiteral("CREATE OR ALTER TRIGGER CLIENTE_CONTA_MUDANCA ACTIVE ON TRANSACTION COMMIT "
                                     "POSITION 32000 AS\n"
                                     "DECLARE X BIGINT;\n"
                                     "BEGIN\n"
                                     "  IF (RDB$GET_CONTEXT('USER_TRANSACTION', 'CLIENTE_MUDOU') = '1') THEN\n"
                                     "  BEGIN\n"
                                     "    X = GEN_ID(CLIENTE_MUDANCAS, 1);\n"
                                     "    UPDATE CLIENTE_MUDANCA SET N = :X WHERE TRANSACAO = CURRENT_TRANSACTION;\n"
                                     "  END\n"
                                     "  WHEN ANY DO X = 0;\n"
                                     "END"));
  // the log is read only a little behind the counter: old entries go (a
  // delete only when there are some: each commit runs the counter's trigger
  // and waits for the disk, and the bound as a value lets the index find them)
  try {
    const auto n = contador(main);
    const auto menor = db::scalar(main, QStringLiteral("select min(N) from CLIENTE_MUDANCA"));
    if (n && menor && menor->toLongLong() < *n - 50000) {
      db::Query q(main, QStringLiteral("delete from CLIENTE_MUDANCA where N < :L"));
      q.bind(QStringLiteral("L"), *n - 50000).exec();
    }
  } catch (const db::Error&) {
    // another workstation is pruning it: left to the next start
  }
}

std::optional<qint64> contador(db::Connection& main) {
  try {
    const auto v = db::scalar(main, QStringLiteral("select gen_id(CLIENTE_MUDANCAS, 0) from RDB$DATABASE"));
    if (!v) return std::nullopt;
    return v->toLongLong();
  } catch (const db::Error&) {
    return std::nullopt;
  }
}

bool listado(db::Connection& main, int codigo) {
  const db::Rows q = data::Records(main).open(
      "CLIENTE", data::Where::eq("CODIGO", codigo).add("SITUACAO", data::Where::Op::Ne, 1), {},
      {QStringLiteral("CODIGO")});
  q->exec();
  return q->next();
}

QVector<QVector<QVariant>> linhas(db::Connection& main, const std::vector<int>& codigos) {
  QVector<QVector<QVariant>> out;
  if (codigos.empty()) return out;
  const QStringList& cols = colunasLista();
  std::unordered_map<int, QVector<QVariant>> lidas;
  porCodigos(main, codigos, cols, [&](db::Query& q) {
    QVector<QVariant> row(cols.size());
    for (int i = 0; i < cols.size(); ++i) row[i] = q.valueAt(i);
    lidas.emplace(row[0].toInt(), std::move(row));
  });
  out.reserve(qsizetype(codigos.size()));
  for (int c : codigos) {
    auto it = lidas.find(c);
    if (it != lidas.end()) {
      out.push_back(it->second);
    } else {
      QVector<QVariant> row(cols.size());
      row[0] = c;
      out.push_back(std::move(row));
    }
  }
  return out;
}

QVector<QVector<QVariant>> LinhasLidas::linhas(db::Connection& main, const std::vector<int>& codigos) {
  // a few screenfuls of a list are plenty
  constexpr size_t kGuardadas = 4096;
  if (m_linhas.size() + codigos.size() > kGuardadas) m_linhas.clear();
  std::vector<int> faltam;
  for (int c : codigos)
    if (!m_linhas.count(c)) faltam.push_back(c);
  if (!faltam.empty()) {
    for (auto& l : lista::linhas(main, faltam)) {
      const int c = l[0].toInt();
      m_linhas.insert_or_assign(c, std::move(l));
    }
  }
  QVector<QVector<QVariant>> out;
  out.reserve(qsizetype(codigos.size()));
  for (int c : codigos) out.push_back(m_linhas[c]);
  return out;
}

void LinhasLidas::esquece(const std::vector<int>& codigos) {
  for (int c : codigos) m_linhas.erase(c);
}

QVector<QVector<QVariant>> Linhas::read(int first, int n) const {
  std::vector<int> codigos;
  for (int i = first; i < first + n && i < count(); ++i) codigos.push_back(m_indice->codigo((*m_entradas)[size_t(i)]));
  try {
    if (m_lidas) return m_lidas->linhas(m_main, codigos);
    return linhas(m_main, codigos);
  } catch (const db::Error&) {
    // the codes alone: the list still shows where it stands
    QVector<QVector<QVariant>> out;
    for (int c : codigos) {
      QVector<QVariant> row(colunasLista().size());
      row[0] = c;
      out.push_back(row);
    }
    return out;
  }
}

int Linhas::find(const QString& field, const QVariant& value) const {
  if (field.compare(QLatin1String("CODIGO"), Qt::CaseInsensitive) != 0) return -2;
  bool ok = false;
  const int codigo = value.toInt(&ok);
  if (!ok) return -1;
  const int e = m_indice->entrada(codigo);
  if (e < 0) return -1;
  const auto it = std::find(m_entradas->begin(), m_entradas->end(), e);
  return it == m_entradas->end() ? -1 : int(it - m_entradas->begin());
}

}  // namespace app::lista
