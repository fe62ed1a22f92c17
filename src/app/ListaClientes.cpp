#include "app/ListaClientes.h"

#include <QSqlQuery>
#include <algorithm>
#include <cstring>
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
// customers in code order, as the list's searches read them.
void executaLeitura(QSqlQuery& q) {
  q.setForwardOnly(true);
  QStringList cols;
  for (const char* c : kLidas) cols << QString::fromLatin1(c);
  if (!q.exec(QStringLiteral("select %1 from CLIENTE where SITUACAO <> 1 order by CODIGO")
                  .arg(cols.join(QLatin1Char(',')))))
    throw db::Error(q.lastError().text());
}

}  // namespace

bool Indice::confere(db::Connection& main) const {
  const db::ServerWait espera(main);
  QSqlQuery q(main.qt());
  executaLeitura(q);
  const size_t n = m_codigo.size();
  size_t i = 0;
  for (; q.next(); ++i) {
    if (i >= n || q.value(Codigo).toInt() != m_codigo[i]) return false;
    const QVariant cv = q.value(CodVen);
    if ((cv.isNull() ? kNulo : cv.toInt()) != m_codven[i]) return false;
    for (int c = 0; c < kColunas; ++c) {
      if (!texto(c)) continue;
      const Textos& t = m_textos[c];
      const QVariant v = q.value(c);
      if (v.isNull() != bool(t.nulo[i])) return false;
      if (!v.isNull() && paraWin1252(v.toString()) != t.at(i)) return false;
    }
  }
  return i == n;
}

std::shared_ptr<Indice> Indice::le(db::Connection& main, qint64 contador) {
  auto ix = std::make_shared<Indice>();
  ix->m_contador = contador;
  const db::ServerWait espera(main);
  QSqlQuery q(main.qt());
  executaLeitura(q);
  for (int c = 0; c < kColunas; ++c)
    if (texto(c)) ix->m_textos[c].inicio.push_back(0);
  while (q.next()) {
    ix->m_codigo.push_back(q.value(Codigo).toInt());
    const QVariant cv = q.value(CodVen);
    ix->m_codven.push_back(cv.isNull() ? kNulo : cv.toInt());
    for (int c = 0; c < kColunas; ++c) {
      if (!texto(c)) continue;
      Textos& t = ix->m_textos[c];
      const QVariant v = q.value(c);
      t.nulo.push_back(v.isNull());
      if (!v.isNull()) t.dados += paraWin1252(v.toString());
      t.inicio.push_back(uint32_t(t.dados.size()));
    }
  }
  for (int c = 0; c < kColunas; ++c) {
    ix->m_textos[c].dados.shrink_to_fit();
    ix->m_textos[c].inicio.shrink_to_fit();
  }
  ix->m_codigo.shrink_to_fit();
  ix->m_codven.shrink_to_fit();
  return ix;
}

int Indice::entrada(int codigo) const {
  const auto it = std::lower_bound(m_codigo.begin(), m_codigo.end(), codigo);
  if (it == m_codigo.end() || *it != codigo) return -1;
  return int(it - m_codigo.begin());
}

std::vector<int> Indice::busca(int coluna, const QString& textoBuscado, bool inteiro) const {
  std::vector<int> out;
  if (coluna < 0 || coluna >= kColunas) return out;
  const std::string p = paraWin1252(textoBuscado);
  const int n = size();
  if (!texto(coluna)) {
    // the number as the engine writes it, against the pattern
    const std::vector<int32_t>& v = coluna == Codigo ? m_codigo : m_codven;
    const std::string padrao = inteiro ? p : "%" + p + "%";
    char buf[16];
    for (int i = 0; i < n; ++i) {
      if (v[size_t(i)] == kNulo) continue;
      const int len = std::snprintf(buf, sizeof buf, "%d", v[size_t(i)]);
      if (casaLike(std::string_view(buf, size_t(len)), padrao)) out.push_back(i);
    }
    return out;
  }
  const Textos& t = m_textos[coluna];
  if (inteiro || temCuringa(p) || p.empty()) {
    const std::string padrao = inteiro ? p : "%" + p + "%";
    for (int i = 0; i < n; ++i)
      if (!t.nulo[size_t(i)] && casaLike(t.at(size_t(i)), padrao)) out.push_back(i);
    return out;
  }
  // a plain text: one pass over all the values, each hit taken to its entry
  const char* base = t.dados.data();
  const size_t total = t.dados.size();
  size_t from = 0;
  int row = 0;
  while (from < total) {
    const void* hit = memmem(base + from, total - from, p.data(), p.size());
    if (!hit) break;
    const size_t at = size_t(static_cast<const char*>(hit) - base);
    while (row < n && t.inicio[size_t(row) + 1] <= at) ++row;
    if (row >= n) break;
    if (at + p.size() <= t.inicio[size_t(row) + 1]) {
      out.push_back(row);
      from = t.inicio[size_t(row) + 1];
      ++row;
    } else {
      from = at + 1;  // across two values
    }
  }
  return out;
}

std::shared_ptr<const std::vector<int>> Indice::ordem(int coluna) const {
  if (coluna < 0 || coluna >= kColunas) coluna = Nome;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_ordens[coluna]) return m_ordens[coluna];
  }
  // sorted outside the lock: an order already made is never kept waiting
  // behind one being made on another thread
  auto v = std::make_shared<std::vector<int>>(size_t(size()));
  for (int i = 0; i < size(); ++i) (*v)[size_t(i)] = i;
  if (!texto(coluna)) {
    const std::vector<int32_t>& k = coluna == Codigo ? m_codigo : m_codven;
    std::stable_sort(v->begin(), v->end(), [&](int a, int b) { return k[size_t(a)] < k[size_t(b)]; });
  } else {
    const Textos& t = m_textos[coluna];
    std::stable_sort(v->begin(), v->end(), [&](int a, int b) {
      const bool na = t.nulo[size_t(a)], nb = t.nulo[size_t(b)];
      if (na || nb) return na && !nb;
      return comparaTexto(t.at(size_t(a)), t.at(size_t(b))) < 0;
    });
  }
  std::lock_guard<std::mutex> lock(m_mutex);
  if (!m_ordens[coluna]) m_ordens[coluna] = v;
  return m_ordens[coluna];
}

void preparaContador(db::Connection& main) {
  // made once per database; the commit trigger moves the counter only for
  // transactions that changed what the list holds (an update of other
  // columns, or one that changes nothing, leaves the index as it is), and
  // never fails a commit
  auto existe = [&](const QString& sql, const QString& nome) {
    db::Query q(main, sql);
    q.bind(QStringLiteral("N"), nome).exec();
    return q.next();
  };
  if (!existe(QStringLiteral("select 1 from RDB$GENERATORS where RDB$GENERATOR_NAME = :N"), kContador))
    db::execute(main, QStringLiteral("CREATE SEQUENCE CLIENTE_MUDANCAS"));
  if (!existe(QStringLiteral("select 1 from RDB$TRIGGERS where RDB$TRIGGER_NAME = :N"),
              QStringLiteral("CLIENTE_MARCA_MUDANCA")))
    db::execute(main, QStringLiteral("CREATE TRIGGER CLIENTE_MARCA_MUDANCA FOR CLIENTE ACTIVE "
                                     "AFTER INSERT OR UPDATE OR DELETE POSITION 32000 AS\n"
                                     "DECLARE X INTEGER;\n"
                                     "BEGIN\n"
                                     "  IF (INSERTING OR DELETING OR NEW.CODIGO IS DISTINCT FROM OLD.CODIGO OR\n"
                                     "      NEW.SITUACAO IS DISTINCT FROM OLD.SITUACAO OR NEW.NOME IS DISTINCT FROM OLD.NOME OR\n"
                                     "      NEW.NOMEFAN IS DISTINCT FROM OLD.NOMEFAN OR NEW.CODVEN IS DISTINCT FROM OLD.CODVEN OR\n"
                                     "      NEW.CIDADE IS DISTINCT FROM OLD.CIDADE OR NEW.TELEFONE IS DISTINCT FROM OLD.TELEFONE OR\n"
                                     "      NEW.FAX IS DISTINCT FROM OLD.FAX OR NEW.CONTATO IS DISTINCT FROM OLD.CONTATO OR\n"
                                     "      NEW.CGC IS DISTINCT FROM OLD.CGC OR NEW.EMAIL IS DISTINCT FROM OLD.EMAIL) THEN\n"
                                     "    X = RDB$SET_CONTEXT('USER_TRANSACTION', 'CLIENTE_MUDOU', '1');\n"
                                     "END"));
  if (!existe(QStringLiteral("select 1 from RDB$TRIGGERS where RDB$TRIGGER_NAME = :N"),
              QStringLiteral("CLIENTE_CONTA_MUDANCA")))
    db::execute(main, QStringLiteral("CREATE TRIGGER CLIENTE_CONTA_MUDANCA ACTIVE ON TRANSACTION COMMIT "
                                     "POSITION 32000 AS\n"
                                     "DECLARE X BIGINT;\n"
                                     "BEGIN\n"
                                     "  IF (RDB$GET_CONTEXT('USER_TRANSACTION', 'CLIENTE_MUDOU') = '1') THEN\n"
                                     "    X = GEN_ID(CLIENTE_MUDANCAS, 1);\n"
                                     "  WHEN ANY DO X = 0;\n"
                                     "END"));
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
  // a few codes at a time: each is one key lookup
  constexpr size_t kLote = 100;
  for (size_t from = 0; from < codigos.size(); from += kLote) {
    QVariantList lote;
    for (size_t i = from; i < std::min(codigos.size(), from + kLote); ++i) lote << codigos[i];
    const db::Rows q = data::Records(main).open("CLIENTE", data::Where().in("CODIGO", lote), {}, cols);
    q->exec();
    while (q->next()) {
      QVector<QVariant> row(cols.size());
      for (int i = 0; i < cols.size(); ++i) row[i] = q->valueAt(i);
      lidas.emplace(row[0].toInt(), std::move(row));
    }
  }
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

QVector<QVector<QVariant>> Linhas::read(int first, int n) const {
  std::vector<int> codigos;
  for (int i = first; i < first + n && i < count(); ++i) codigos.push_back(m_indice->codigo((*m_entradas)[size_t(i)]));
  try {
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
