/*
 * Turns the text of CREATE TABLE statements into TableDef descriptions of columns, types and
 * primary key. Statements come from the installed schema and then the start-up one, and the first
 * statement of a name wins. There are two separate routes: allTables parses the whole list once,
 * in schema order, while findTableDef and tableDef parse one table at its first lookup. Each route
 * keeps its own objects until the program ends, so the same table has a different address in each.
 * Names are stored in upper case, which the lookups rely on.
 */
#include "data/Tables.h"

#include <QHash>
#include <QRegularExpression>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <unordered_map>

#include "data/StartupSchema.h"

namespace data {

namespace {

// The body of a CREATE TABLE split at its top-level commas.
QStringList definitions(const QString& sql) {
  // The first and last parentheses bound the body; a statement without them yields an empty list.
  // Depth keeps inner commas from splitting: "ID INTEGER, VALOR NUMERIC(15,2)" gives two parts,
  // since the comma in (15,2) is met at depth 1.
  const qsizetype open = sql.indexOf(QLatin1Char('('));
  const qsizetype close = sql.lastIndexOf(QLatin1Char(')'));
  if (open < 0 || close <= open) return {};
  QStringList parts;
  int depth = 0;
  QString cur;
  for (QChar c : sql.mid(open + 1, close - open - 1)) {
    if (c == QLatin1Char('(')) ++depth;
    if (c == QLatin1Char(')')) --depth;
    if (c == QLatin1Char(',') && depth == 0) {
      parts << cur.simplified();
      cur.clear();
    } else {
      cur += c;
    }
  }
  // No comma follows the last definition, so it is added here.
  if (!cur.trimmed().isEmpty()) parts << cur.simplified();
  return parts;
}

// Quotes are dropped and case raised so that key names compare equal to the column names
// parseColumn stores.
QStringList keyColumns(const QString& list) {
  QStringList out;
  for (const QString& c : list.split(QLatin1Char(','), Qt::SkipEmptyParts))
    out << c.trimmed().remove(QLatin1Char('"')).toUpper();
  return out;
}

ColumnDef parseColumn(const QString& def, const QString& table) {
  // Groups are name, type, length or precision, scale, and the remaining text. "VALOR
  // NUMERIC(15,2) NOT NULL" gives VALOR, NUMERIC, 15, 2 and " NOT NULL". PRECISION is the one
  // second word taken into the type, so a BLOB's SUB_TYPE stays in the remaining text.
  static const QRegularExpression re(
      QStringLiteral("^\"?([A-Za-z_][A-Za-z0-9_$]*)\"?\\s+([A-Za-z]+(?:\\s+PRECISION)?)\\s*(?:\\(\\s*(\\d+)\\s*(?:,\\s*(\\d+)\\s*)?\\))?(.*)$"),
      QRegularExpression::CaseInsensitiveOption);
  const auto m = re.match(def);
  if (!m.hasMatch())
    throw std::logic_error(QStringLiteral("%1: coluna ilegível: %2").arg(table, def).toStdString());
  ColumnDef c;
  c.name = m.captured(1).toUpper();
  const QString type = m.captured(2).toUpper().simplified();
  const QString rest = m.captured(5).toUpper();
  if (type == QLatin1String("SMALLINT")) c.type = ColumnType::SmallInt;
  else if (type == QLatin1String("INTEGER") || type == QLatin1String("INT")) c.type = ColumnType::Integer;
  else if (type == QLatin1String("BIGINT")) c.type = ColumnType::BigInt;
  else if (type == QLatin1String("FLOAT")) c.type = ColumnType::Float;
  else if (type == QLatin1String("DOUBLE PRECISION")) c.type = ColumnType::Double;
  else if (type == QLatin1String("NUMERIC") || type == QLatin1String("DECIMAL")) {
    c.type = ColumnType::Numeric;
    // An absent scale is captured as empty and converts to 0, so NUMERIC(15) has no decimals.
    c.scale = m.captured(4).toInt();
  } else if (type == QLatin1String("VARCHAR")) {
    c.type = ColumnType::Varchar;
    c.length = m.captured(3).toInt();
  } else if (type == QLatin1String("CHAR")) {
    c.type = ColumnType::Char;
    c.length = m.captured(3).isEmpty() ? 1 : m.captured(3).toInt();
  } else if (type == QLatin1String("DATE")) c.type = ColumnType::Date;
  else if (type == QLatin1String("TIME")) c.type = ColumnType::Time;
  else if (type == QLatin1String("TIMESTAMP")) c.type = ColumnType::Timestamp;
  else if (type == QLatin1String("BOOLEAN")) c.type = ColumnType::Boolean;
  else if (type == QLatin1String("BLOB")) {
    // The remaining text is already in upper case, so the pattern needs no case option. Other
    // subtypes, or none, count as binary.
    static const QRegularExpression text(QStringLiteral("SUB_TYPE\\s+(TEXT|1)\\b"));
    c.type = text.match(rest).hasMatch() ? ColumnType::BlobText : ColumnType::Blob;
  } else {
    throw std::logic_error(QStringLiteral("%1.%2: tipo desconhecido %3").arg(table, c.name, type).toStdString());
  }
  // The single space is enough because definitions() has already collapsed runs of whitespace.
  c.notNull = rest.contains(QLatin1String("NOT NULL"));
  return c;
}

const QRegularExpression& createHead() {
  static const QRegularExpression head(QStringLiteral("^\\s*CREATE\\s+TABLE\\s+\"?([A-Za-z_][A-Za-z0-9_$]*)\"?"),
                                       QRegularExpression::CaseInsensitiveOption);
  return head;
}

// A table's CREATE TABLE, where the schema has it.
struct Fonte {
  QString sql;
  DbKind db = DbKind::Main;
  QString source;
};

// Every CREATE TABLE in schema order (installed ones first, then the
// start-up's).
QVector<Fonte> fontes() {
  QVector<Fonte> out;
  // The order decides which definition survives: both build() and PorNome keep the first of a
  // name, so an installed table takes precedence over a start-up one.
  for (const SchemaStatement& s : installedSchema())
    if (!s.table.isEmpty()) out.push_back({s.sql, s.db, s.source});
  for (const StartupTableSource& s : startupTableSources())
    if (!s.create.isEmpty()) out.push_back({s.create, s.db, QStringLiteral("data")});
  return out;
}

QVector<TableDef> build() {
  QVector<TableDef> out;
  QHash<QString, int> seen;
  for (const Fonte& f : fontes()) {
    TableDef t = parseCreateTable(f.sql, f.db, f.source);
    if (seen.contains(t.name)) continue;  // the first one of a name holds, as the installer runs them
    seen.insert(t.name, int(out.size()));
    out.push_back(std::move(t));
  }
  return out;
}

// The tables looked up by name, each read from its statement when first
// asked for: a start reads a handful of the schema's tables, and reading
// them all took milliseconds of the window's.
class PorNome {
 public:
  PorNome() {
    // Just the statement's head is matched here, to get the key; the columns wait for find().
    for (Fonte& f : fontes()) {
      // the first one of a name holds
      const auto [t, nova] = m_tabelas.try_emplace(createHead().match(f.sql).captured(1).toUpper());
      if (nova) t->second.fonte = std::move(f);
    }
  }
  const TableDef* find(const QString& nome) {
    const auto it = m_tabelas.find(nome);
    if (it == m_tabelas.end()) return nullptr;
    Tabela& t = it->second;
    // Threads asking for the same table wait for one parse, while other tables are not held up. If
    // the parse throws, the flag stays unset and the next call tries again. The map itself needs
    // no lock because nothing is inserted after the constructor.
    std::call_once(t.lida, [&t] { t.def = std::make_unique<const TableDef>(parseCreateTable(t.fonte.sql, t.fonte.db, t.fonte.source)); });
    return t.def.get();
  }

 private:
  // The once_flag can be neither copied nor moved, so entries must be built in place, as
  // try_emplace does.
  struct Tabela {
    Fonte fonte;
    std::once_flag lida;
    std::unique_ptr<const TableDef> def;
  };
  std::unordered_map<QString, Tabela> m_tabelas;
};

PorNome& porNome() {
  static PorNome p;
  return p;
}

}  // namespace

const ColumnDef* TableDef::column(const QString& name) const {
  // The pointer refers into columns and is valid until that vector changes.
  const int i = indexOf(name);
  return i < 0 ? nullptr : &columns.at(i);
}

int TableDef::indexOf(const QString& name) const {
  // The hash is used when it covers every column. A definition whose columns were filled without
  // it, or that repeats a name, falls back to the scan, which returns the first match in any case.
  if (byName.size() == columns.size()) {
    // The name is tried as given first, which spares the upper-case copy when the caller already
    // uses the stored form.
    auto it = byName.constFind(name);
    if (it == byName.constEnd()) it = byName.constFind(name.toUpper());
    return it == byName.constEnd() ? -1 : *it;
  }
  for (int i = 0; i < columns.size(); ++i)
    if (columns.at(i).name.compare(name, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

QStringList TableDef::columnNames() const {
  QStringList out;
  for (const ColumnDef& c : columns) out << c.name;
  return out;
}

TableDef parseCreateTable(const QString& createSql, DbKind db, const QString& source) {
  static const QRegularExpression pk(QStringLiteral("^(?:CONSTRAINT\\s+\\S+\\s+)?PRIMARY\\s+KEY\\s*\\((.*)\\)$"),
                                     QRegularExpression::CaseInsensitiveOption);
  TableDef t;
  t.name = createHead().match(createSql).captured(1).toUpper();
  t.db = db;
  t.source = source;
  for (const QString& d : definitions(createSql)) {
    const QString upper = d.toUpper();
    // This must come before the CONSTRAINT test below: "CONSTRAINT PK_X PRIMARY KEY (A, B)" would
    // otherwise be skipped and its key lost.
    if (const auto m = pk.match(d); m.hasMatch()) {
      t.key = keyColumns(m.captured(1));
      continue;
    }
    if (upper.startsWith(QLatin1String("CONSTRAINT")) || upper.startsWith(QLatin1String("UNIQUE")) ||
        upper.startsWith(QLatin1String("FOREIGN KEY")) || upper.startsWith(QLatin1String("CHECK")))
      continue;
    ColumnDef c = parseColumn(d, t.name);
    // A key declared on the column itself makes it the sole key column and implies NOT NULL even
    // when that is not written.
    if (upper.contains(QLatin1String("PRIMARY KEY"))) {
      t.key = QStringList{c.name};
      c.notNull = true;
    }
    // The size before the push is the new column's position, so the insert has to come first.
    t.byName.insert(c.name.toUpper(), int(t.columns.size()));
    t.columns.push_back(c);
  }
  return t;
}

const QVector<TableDef>& allTables() {
  static const QVector<TableDef> all = build();
  return all;
}

// Null means the schema has no such table; tableDef turns that into an exception for callers that
// require one.
const TableDef* findTableDef(const QString& name) { return porNome().find(name.trimmed().toUpper()); }

const TableDef& tableDef(const QString& name) {
  const TableDef* t = findTableDef(name);
  if (!t) throw std::logic_error(QStringLiteral("Tabela desconhecida: %1").arg(name).toStdString());
  return *t;
}

}  // namespace data
