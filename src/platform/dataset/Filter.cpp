/*
 * Turns a filter expression into a tree once and then tests records against it. Lexer cuts the
 * text into tokens, Parser builds Filter::Node objects by recursive descent, and evaluate walks
 * the tree, fetching field values through a lookup callback. Syntax errors surface as DatasetError
 * while parsing, but field names are checked only when a record is evaluated. Both matches
 * overloads end in the same evaluation; the QSqlRecord one merely supplies a lookup over the
 * record. Logic is two-valued: a comparison that involves a null is false, not unknown.
 */
#include "platform/dataset/Filter.h"

#include <QSqlField>
#include <cmath>

#include "platform/core/Text.h"

namespace dataset {

namespace {

enum class Tok { End, LParen, RParen, Ident, String, Number, Op, And, Or, Not, Like, Is, Null };

struct Token {
  Tok kind = Tok::End;
  QString text;
};

// Hands out one token per next() call and keeps its place in m_i, so tokens cannot be read twice.
// At the end of the text it goes on returning End, which lets the parser look at the current token
// without a bounds check.
class Lexer {
 public:
  explicit Lexer(const QString& s) : m_s(s) {}

  Token next() {
    while (m_i < m_s.size() && m_s.at(m_i).isSpace()) ++m_i;
    if (m_i >= m_s.size()) return {Tok::End, {}};
    const QChar c = m_s.at(m_i);
    if (c == QLatin1Char('(')) { ++m_i; return {Tok::LParen, QStringLiteral("(")}; }
    if (c == QLatin1Char(')')) { ++m_i; return {Tok::RParen, QStringLiteral(")")}; }
    if (c == QLatin1Char('\'') || c == QLatin1Char('"')) return quoted(c);
    // Bracketed names skip the keyword test below, so [Like] or [Valor Total] can name a field.
    // The name runs to the first ']' and cannot contain one.
    if (c == QLatin1Char('[')) {
      const qsizetype end = m_s.indexOf(QLatin1Char(']'), m_i + 1);
      if (end < 0) throw DatasetError(QStringLiteral("Filtro inválido: falta ']'"));
      Token t{Tok::Ident, m_s.mid(m_i + 1, end - m_i - 1).trimmed()};
      m_i = end + 1;
      return t;
    }
    if (c == QLatin1Char('<') || c == QLatin1Char('>') || c == QLatin1Char('=')) {
      QString op(c);
      ++m_i;
      // Two-character operators are joined only when adjacent: "<=" is one token, while "< ="
      // gives two and fails when the parser expects an operand.
      if (m_i < m_s.size()) {
        const QChar d = m_s.at(m_i);
        if ((c == QLatin1Char('<') && (d == QLatin1Char('>') || d == QLatin1Char('='))) ||
            (c == QLatin1Char('>') && d == QLatin1Char('='))) {
          op += d;
          ++m_i;
        }
      }
      return {Tok::Op, op};
    }
    // A minus sign is accepted only as part of a number, since the grammar has no arithmetic.
    // "-5", ".5" and "-.5" each lex as one token.
    if (c.isDigit() || ((c == QLatin1Char('-') || c == QLatin1Char('.')) && m_i + 1 < m_s.size() &&
                        (m_s.at(m_i + 1).isDigit() || m_s.at(m_i + 1) == QLatin1Char('.')))) {
      qsizetype j = m_i + 1;
      while (j < m_s.size() && (m_s.at(j).isDigit() || m_s.at(j) == QLatin1Char('.'))) ++j;
      Token t{Tok::Number, m_s.mid(m_i, j - m_i)};
      m_i = j;
      return t;
    }
    if (c.isLetter() || c == QLatin1Char('_')) {
      qsizetype j = m_i + 1;
      // Dots belong to the word, so a qualified name such as T.Nome stays one identifier and needs
      // no brackets.
      while (j < m_s.size() && (m_s.at(j).isLetterOrNumber() || m_s.at(j) == QLatin1Char('_') ||
                                m_s.at(j) == QLatin1Char('.')))
        ++j;
      const QString word = m_s.mid(m_i, j - m_i);
      m_i = j;
      const QString lw = word.toLower();
      if (lw == QLatin1String("and")) return {Tok::And, word};
      if (lw == QLatin1String("or")) return {Tok::Or, word};
      if (lw == QLatin1String("not")) return {Tok::Not, word};
      if (lw == QLatin1String("like")) return {Tok::Like, word};
      if (lw == QLatin1String("is")) return {Tok::Is, word};
      if (lw == QLatin1String("null")) return {Tok::Null, word};
      return {Tok::Ident, word};
    }
    throw DatasetError(QStringLiteral("Filtro inválido perto de: ") + m_s.mid(m_i));
  }

 private:
  // Entered with m_i on the opening quote, left with it just past the closing one. A doubled quote
  // stands for one: 'D''Ouro' yields D'Ouro. The other kind of quote is ordinary text inside the
  // string, and both kinds produce a text literal, never a field name.
  Token quoted(QChar q) {
    QString out;
    qsizetype j = m_i + 1;
    while (true) {
      if (j >= m_s.size()) throw DatasetError(QStringLiteral("Filtro inválido: texto sem aspas finais"));
      if (m_s.at(j) == q) {
        if (j + 1 < m_s.size() && m_s.at(j + 1) == q) {
          out += q;
          j += 2;
          continue;
        }
        break;
      }
      out += m_s.at(j++);
    }
    m_i = j + 1;
    return {Tok::String, out};
  }

  // Held by reference, so the filter text must outlive the lexer and the parser that owns it.
  // Nodes keep their own copies of names and literals.
  const QString& m_s;
  qsizetype m_i = 0;
};

struct Operand {
  bool isField = false;
  QString name;     // field
  QVariant literal; // QString or double
  bool literalIsNumber = false;
};

// Day comes before month: 05/03/2024 is 5 March. The second format admits single digits such as
// 5/3/2024, and ISO text such as 2024-03-05 is tried last. When it returns false, out holds an
// invalid date.
bool parseDateText(const QString& s, QDate& out) {
  out = QDate::fromString(s.trimmed(), QStringLiteral("dd/MM/yyyy"));
  if (!out.isValid()) out = QDate::fromString(s.trimmed(), QStringLiteral("d/M/yyyy"));
  if (!out.isValid()) out = QDate::fromString(s.trimmed(), Qt::ISODate);
  return out.isValid();
}

// Boolean counts as a number, so a true field equals the literal 1.
bool isNumeric(FieldType t) {
  switch (t) {
    case FieldType::Integer:
    case FieldType::SmallInt:
    case FieldType::LargeInt:
    case FieldType::Single:
    case FieldType::Double:
    case FieldType::Currency:
    case FieldType::Boolean: return true;
    default: return false;
  }
}

}  // namespace

// One tree node. Or and And use both a and b, Not uses only a, and the remaining kinds are leaves
// that use the operands. The negate flag serves "is not null" and "not like"; a prefix NOT gets a
// node of its own.
struct Filter::Node {
  enum class Kind { Or, And, Not, Compare, Like, IsNull } kind = Kind::Compare;
  std::unique_ptr<Node> a, b;
  Operand left, right;
  QString op;
  bool negate = false;
};

namespace {

class Parser {
 public:
  // Loads the first token, because every parse method expects m_tok to be the next unread one. A
  // bad first token therefore throws from the constructor.
  explicit Parser(const QString& s) : m_lex(s) { advance(); }

  std::unique_ptr<Filter::Node> parseAll() {
    auto n = parseOr();
    // Leftover tokens are an error; without this check "A = 1 B = 2" would quietly be read as "A =
    // 1".
    if (m_tok.kind != Tok::End) throw DatasetError(QStringLiteral("Filtro inválido perto de: ") + m_tok.text);
    return n;
  }

 private:
  using Node = Filter::Node;
  void advance() { m_tok = m_lex.next(); }

  // Lowest precedence: each side is a whole AND chain, so "A = 1 or B = 2 and C = 3" groups as A =
  // 1 or (B = 2 and C = 3). Repeated operators nest to the left.
  std::unique_ptr<Node> parseOr() {
    auto left = parseAnd();
    while (m_tok.kind == Tok::Or) {
      advance();
      auto n = std::make_unique<Node>();
      n->kind = Node::Kind::Or;
      n->a = std::move(left);
      n->b = parseAnd();
      left = std::move(n);
    }
    return left;
  }

  std::unique_ptr<Node> parseAnd() {
    auto left = parseNot();
    while (m_tok.kind == Tok::And) {
      advance();
      auto n = std::make_unique<Node>();
      n->kind = Node::Kind::And;
      n->a = std::move(left);
      n->b = parseNot();
      left = std::move(n);
    }
    return left;
  }

  // NOT binds tighter than AND: "not A = 1 and B = 2" negates only the first comparison.
  // Parentheses restart at parseOr, which is how they override precedence.
  std::unique_ptr<Node> parseNot() {
    if (m_tok.kind == Tok::Not) {
      advance();
      auto n = std::make_unique<Node>();
      n->kind = Node::Kind::Not;
      n->a = parseNot();
      return n;
    }
    if (m_tok.kind == Tok::LParen) {
      advance();
      auto n = parseOr();
      if (m_tok.kind != Tok::RParen) throw DatasetError(QStringLiteral("Filtro inválido: falta ')'"));
      advance();
      return n;
    }
    return parseComparison();
  }

  Operand parseOperand() {
    Operand o;
    switch (m_tok.kind) {
      case Tok::Ident:
        o.isField = true;
        o.name = m_tok.text;
        break;
      case Tok::String: o.literal = m_tok.text; break;
      case Tok::Number: {
        bool ok = false;
        const double d = m_tok.text.toDouble(&ok);
        if (!ok) throw DatasetError(QStringLiteral("Filtro inválido: número ") + m_tok.text);
        o.literal = d;
        o.literalIsNumber = true;
        break;
      }
      default: throw DatasetError(QStringLiteral("Filtro inválido perto de: ") + m_tok.text);
    }
    advance();
    return o;
  }

  // Reads one leaf: an operand followed by "is [not] null", "[not] like" or a comparison operator.
  // A bare field is not a condition, so a Boolean field has to be written as "Ativo = 1".
  std::unique_ptr<Node> parseComparison() {
    auto n = std::make_unique<Node>();
    n->left = parseOperand();
    if (m_tok.kind == Tok::Is) {
      advance();
      n->kind = Node::Kind::IsNull;
      if (m_tok.kind == Tok::Not) {
        n->negate = true;
        advance();
      }
      if (m_tok.kind != Tok::Null) throw DatasetError(QStringLiteral("Filtro inválido: esperado null"));
      advance();
      return n;
    }
    if (m_tok.kind == Tok::Not) {  // a not like b
      advance();
      if (m_tok.kind != Tok::Like) throw DatasetError(QStringLiteral("Filtro inválido: esperado like"));
      n->negate = true;
    }
    if (m_tok.kind == Tok::Like) {
      advance();
      n->kind = Node::Kind::Like;
      n->right = parseOperand();
      return n;
    }
    if (m_tok.kind != Tok::Op) throw DatasetError(QStringLiteral("Filtro inválido perto de: ") + m_tok.text);
    n->op = m_tok.text;
    advance();
    n->right = parseOperand();
    return n;
  }

  Lexer m_lex;
  Token m_tok;
};

// An operand reduced to a value and its type for one record, so that comparison need not care
// whether it came from a field or a literal.
struct Resolved {
  QVariant value;  // null when null
  FieldType type = FieldType::String;
  bool field = false;
  bool number = false;
};

Resolved resolve(const Operand& o, const Filter::Lookup& lookup) {
  Resolved r;
  if (o.isField) {
    r.field = true;
    // The lookup must fill in both value and type and return false for an unknown name. A null
    // field still counts as found, with a null value.
    if (!lookup(o.name, r.value, r.type))
      throw DatasetError(QStringLiteral("Campo não encontrado no filtro: ") + o.name);
    return r;
  }
  r.value = o.literal;
  r.number = o.literalIsNumber;
  r.type = o.literalIsNumber ? FieldType::Double : FieldType::String;
  return r;
}

// -2 when the two values cannot be compared
int compareResolved(const Resolved& l, const Resolved& r, bool ci) {
  const bool lDate = l.type == FieldType::Date || l.type == FieldType::DateTime;
  const bool rDate = r.type == FieldType::Date || r.type == FieldType::DateTime;
  // One date side is enough to make it a date comparison, with the other side's text parsed as a
  // date. Dates without a time count as midnight, so a field holding 01/02/2024 10:30 is greater
  // than '01/02/2024', not equal to it.
  if (lDate || rDate) {
    auto toDate = [](const Resolved& x, QDateTime& out) {
      if (x.value.typeId() == QMetaType::QDate) { out = QDateTime(x.value.toDate(), QTime(0, 0)); return true; }
      if (x.value.typeId() == QMetaType::QDateTime) { out = x.value.toDateTime(); return true; }
      QDate d;
      if (parseDateText(x.value.toString(), d)) { out = QDateTime(d, QTime(0, 0)); return true; }
      return false;
    };
    QDateTime a, b;
    if (!toDate(l, a) || !toDate(r, b)) return -2;
    return a < b ? -1 : (a > b ? 1 : 0);
  }
  if ((isNumeric(l.type) || l.number) && (isNumeric(r.type) || r.number)) {
    bool ok1 = false, ok2 = false;
    const double a = l.value.toDouble(&ok1);
    const double b = r.value.toDouble(&ok2);
    if (!ok1 || !ok2) return -2;
    // currency and single values compare at their four-decimal precision
    const double eps = 5e-9 * std::max(1.0, std::max(std::fabs(a), std::fabs(b)));
    // The tolerance scales with the larger magnitude: 5e-9 for values up to 1, 5e-6 around 1000.
    // Differences within it count as equal, so "<" is false and "<=" true for them.
    if (std::fabs(a - b) <= eps) return 0;
    return a < b ? -1 : 1;
  }
  // A text field holding 10 is thus greater than the literal 9, although as text "10" sorts before
  // "9". If either side is not a number, control falls through to the text comparison.
  if (isNumeric(l.type) || isNumeric(r.type)) {
    // a number against a text: compare as numbers when the text is one
    bool ok1 = false, ok2 = false;
    const double a = l.value.toString().toDouble(&ok1);
    const double b = r.value.toString().toDouble(&ok2);
    if (ok1 && ok2) return a < b ? -1 : (a > b ? 1 : 0);
  }
  const QString a = l.value.toString();
  const QString b = r.value.toString();
  if (ci) {
    const int c = a.compare(b, Qt::CaseInsensitive);
    // Reduced to -1, 0 or 1 because compare promises only a sign, and a raw -2 would be taken for
    // "cannot be compared". The byte-wise branch below does the same.
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
  }
  const QByteArray ab = core::toWin1252(a), bb = core::toWin1252(b);
  const int c = ab.compare(bb);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

bool evaluate(const Filter::Node& n, const Filter::Lookup& lookup, bool ci) {
  using K = Filter::Node::Kind;
  switch (n.kind) {
    // Evaluation stops as soon as the result is known, so an unknown field on the right side
    // throws only for records that reach it.
    case K::Or: return evaluate(*n.a, lookup, ci) || evaluate(*n.b, lookup, ci);
    case K::And: return evaluate(*n.a, lookup, ci) && evaluate(*n.b, lookup, ci);
    // Since comparisons with null are false, negating one gives true: "not (A = 1)" accepts
    // records where A is null, whereas "A <> 1" does not.
    case K::Not: return !evaluate(*n.a, lookup, ci);
    case K::IsNull: {
      const Resolved l = resolve(n.left, lookup);
      return l.value.isNull() != n.negate;
    }
    case K::Like: {
      const Resolved l = resolve(n.left, lookup);
      const Resolved r = resolve(n.right, lookup);
      // Tested before negate is applied, so a null fails both "like" and "not like".
      if (l.value.isNull() || r.value.isNull()) return false;
      // Both sides are matched as text. A date value is matched in its ISO form, 2024-02-01, not
      // in the dd/MM/yyyy form that comparisons accept.
      const bool m = core::likeMatch(l.value.toString(), r.value.toString(), ci ? Qt::CaseInsensitive : Qt::CaseSensitive);
      return m != n.negate;
    }
    case K::Compare: {
      const Resolved l = resolve(n.left, lookup);
      const Resolved r = resolve(n.right, lookup);
      if (l.value.isNull() || r.value.isNull()) return false;
      const int c = compareResolved(l, r, ci);
      // Values that cannot be compared fail every operator, "<>" included; a date field against
      // 'abc' never matches.
      if (c == -2) return false;
      if (n.op == QLatin1String("=")) return c == 0;
      if (n.op == QLatin1String("<>")) return c != 0;
      if (n.op == QLatin1String("<")) return c < 0;
      if (n.op == QLatin1String("<=")) return c <= 0;
      if (n.op == QLatin1String(">")) return c > 0;
      if (n.op == QLatin1String(">=")) return c >= 0;
      return false;
    }
  }
  return false;
}

FieldType typeOfVariant(const QVariant& v) {
  switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort: return FieldType::Integer;
    case QMetaType::LongLong:
    case QMetaType::ULongLong: return FieldType::LargeInt;
    case QMetaType::Double: return FieldType::Double;
    case QMetaType::Float: return FieldType::Single;
    case QMetaType::Bool: return FieldType::Boolean;
    case QMetaType::QDate: return FieldType::Date;
    case QMetaType::QDateTime: return FieldType::DateTime;
    case QMetaType::QTime: return FieldType::Time;
    case QMetaType::QByteArray: return FieldType::Blob;
    default: return FieldType::String;
  }
}

}  // namespace

// Defined after Node is complete, because destroying a unique_ptr to Node needs its full
// definition.
Filter::~Filter() = default;

// Throws DatasetError on malformed text. Empty text is malformed too, since the parser expects an
// operand, so callers must handle "no filter" themselves.
std::shared_ptr<Filter> Filter::parse(const QString& text) {
  std::shared_ptr<Filter> f(new Filter());
  Parser p(text);
  f->m_root = p.parseAll();
  return f;
}

bool Filter::matches(const Lookup& lookup, bool caseInsensitive) const {
  return m_root ? evaluate(*m_root, lookup, caseInsensitive) : true;
}

// Scans the record for each field reference, ignoring case; if names repeat, the first column
// wins.
bool Filter::matches(const QSqlRecord& record, bool caseInsensitive) const {
  return matches(
      [&record](QStringView name, QVariant& value, FieldType& type) {
        for (int i = 0; i < record.count(); ++i) {
          if (record.fieldName(i).compare(name, Qt::CaseInsensitive) == 0) {
            const QSqlField f = record.field(i);
            value = f.value();
            // The declared column type is only a fallback for nulls. A real value sets the type
            // itself, keeping it in step with the value that compareResolved converts.
            type = typeOfVariant(QVariant(f.metaType()));
            if (!value.isNull()) type = typeOfVariant(value);
            if (value.isNull()) value = QVariant();
            return true;
          }
        }
        return false;
      },
      caseInsensitive);
}

}  // namespace dataset
