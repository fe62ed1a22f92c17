/*
 * Turns report text with bracketed expressions into a list of parts, then evaluates those parts
 * against a Scope. compileText cuts the source at its brackets and passes each content to
 * compileExpression, where the Lexer makes tokens and the recursive-descent Parser builds a Node
 * tree. A bracket that does not compile stays in the text as written. Later evaluateText walks the
 * parts, evaluate reduces each tree to a QVariant, asking the Scope for fields, names and
 * aggregates, and display renders the value. The aggregates list points into the trees held by the
 * same Compiled, so it is valid only while that object keeps them.
 */
#include "platform/report/Expression.h"

#include <QDate>
#include <QDateTime>

#include "platform/core/Format.h"
#include "platform/core/Text.h"

namespace report::detail {

namespace {

struct Token {
  enum class Type { End, Number, String, Ident, Quoted, Op, LParen, RParen, Comma, Dot };
  Type type = Type::End;
  QString text;
};

// Keeps a reference to the text, so the string must outlive the lexer; compileExpression uses it
// as a temporary within one statement.
class Lexer {
 public:
  explicit Lexer(const QString& s) : m_s(s) {}

  bool tokenize(std::vector<Token>& out, QString* error) {
    int i = 0;
    const int n = m_s.size();
    while (i < n) {
      const QChar c = m_s.at(i);
      if (c.isSpace()) { ++i; continue; }
      if (c.isDigit()) {
        int j = i;
        while (j < n && (m_s.at(j).isDigit() || m_s.at(j) == QLatin1Char('.'))) ++j;
        out.push_back({Token::Type::Number, m_s.mid(i, j - i)});
        i = j;
      } else if (c == QLatin1Char('\'')) {
        QString text;
        int j = i + 1;
        for (;;) {
          if (j >= n) { if (error) *error = QStringLiteral("texto sem fim"); return false; }
          if (m_s.at(j) == QLatin1Char('\'')) {
            // A doubled quote stands for one quote inside the text: 'D''Oeste' yields D'Oeste. The
            // check needs the following character, so it must come before the quote is taken as
            // the end.
            if (j + 1 < n && m_s.at(j + 1) == QLatin1Char('\'')) { text += QLatin1Char('\''); j += 2; continue; }
            break;
          }
          text += m_s.at(j++);
        }
        out.push_back({Token::Type::String, text});
        i = j + 1;
      } else if (c == QLatin1Char('"')) {
        // Quoted names have no escape: the next double quote ends the name, whatever comes
        // between.
        const int end = m_s.indexOf(QLatin1Char('"'), i + 1);
        if (end < 0) { if (error) *error = QStringLiteral("nome sem fim"); return false; }
        out.push_back({Token::Type::Quoted, m_s.mid(i + 1, end - i - 1)});
        i = end + 1;
      } else if (c.isLetter() || c == QLatin1Char('_')) {
        // '#' is accepted after the first character so that TotalPages# stays one identifier, the
        // form collect looks for.
        int j = i;
        while (j < n && (m_s.at(j).isLetterOrNumber() || m_s.at(j) == QLatin1Char('_') || m_s.at(j) == QLatin1Char('#'))) ++j;
        out.push_back({Token::Type::Ident, m_s.mid(i, j - i)});
        i = j;
      } else if (c == QLatin1Char('(')) { out.push_back({Token::Type::LParen, c}); ++i; }
      else if (c == QLatin1Char(')')) { out.push_back({Token::Type::RParen, c}); ++i; }
      else if (c == QLatin1Char(',')) { out.push_back({Token::Type::Comma, c}); ++i; }
      else if (c == QLatin1Char('.')) { out.push_back({Token::Type::Dot, c}); ++i; }
      else if (c == QLatin1Char('<') || c == QLatin1Char('>')) {
        // "<>" only when it does not open a <set."field"> reference
        if (i + 1 < n && (m_s.at(i + 1) == QLatin1Char('=') || (c == QLatin1Char('<') && m_s.at(i + 1) == QLatin1Char('>')))) {
          out.push_back({Token::Type::Op, m_s.mid(i, 2)});
          i += 2;
        } else {
          out.push_back({Token::Type::Op, c});
          ++i;
        }
      } else if (QStringLiteral("+-*/=").contains(c)) {
        out.push_back({Token::Type::Op, c});
        ++i;
      } else {
        if (error) *error = QStringLiteral("caractere inesperado: ") + c;
        return false;
      }
    }
    // The closing End token is required by Parser: peek and take use the last token as a stop and
    // would underflow on an empty list.
    out.push_back({Token::Type::End, {}});
    return true;
  }

 private:
  const QString& m_s;
};

// Recursive descent with one method per precedence level, loosest first: OR, AND, NOT, comparison,
// additive, multiplicative, unary, primary. Each level calls the next tighter one for its
// operands, so 1+2*3 becomes 1+(2*3).
class Parser {
 public:
  explicit Parser(std::vector<Token> t) : m_t(std::move(t)) {}

  std::unique_ptr<Node> parse(QString* error) {
    try {
      auto n = orExpr();
      // Tokens left after a complete expression make the whole parse fail, so "a b" is an error
      // rather than just a.
      if (peek().type != Token::Type::End) fail(QStringLiteral("sobra: ") + peek().text);
      return n;
    } catch (const QString& e) {
      if (error) *error = e;
      return nullptr;
    }
  }

 private:
  // Looking beyond the end gives the End token again, so lookahead needs no bounds check by the
  // caller.
  const Token& peek(int k = 0) const { return m_t[std::min<std::size_t>(m_pos + k, m_t.size() - 1)]; }
  Token take() { Token t = peek(); if (m_pos < m_t.size() - 1) ++m_pos; return t; }
  // Errors travel as a thrown QString and are caught in parse, which turns them into a null
  // result. Being noreturn lets primary end on a call to it.
  [[noreturn]] void fail(const QString& e) const { throw e; }
  bool isKeyword(const char* k) const {
    return peek().type == Token::Type::Ident && peek().text.compare(QLatin1String(k), Qt::CaseInsensitive) == 0;
  }
  bool isOp(const char* op) const { return peek().type == Token::Type::Op && peek().text == QLatin1String(op); }

  static std::unique_ptr<Node> binary(const QString& op, std::unique_ptr<Node> a, std::unique_ptr<Node> b) {
    auto n = std::make_unique<Node>();
    n->kind = Node::Kind::Binary;
    n->op = op;
    n->args.push_back(std::move(a));
    n->args.push_back(std::move(b));
    return n;
  }

  std::unique_ptr<Node> orExpr() {
    auto a = andExpr();
    // The loop makes the operator left-associative: a or b or c becomes (a or b) or c.
    while (isKeyword("or")) { take(); a = binary(QStringLiteral("OR"), std::move(a), andExpr()); }
    return a;
  }
  std::unique_ptr<Node> andExpr() {
    auto a = notExpr();
    while (isKeyword("and")) { take(); a = binary(QStringLiteral("AND"), std::move(a), notExpr()); }
    return a;
  }
  std::unique_ptr<Node> notExpr() {
    if (isKeyword("not")) {
      take();
      auto n = std::make_unique<Node>();
      n->kind = Node::Kind::Unary;
      n->op = QStringLiteral("NOT");
      // Recursing here allows "not not a". As the operand falls through to compare, "not a = b"
      // means not (a = b).
      n->args.push_back(notExpr());
      return n;
    }
    return compare();
  }
  std::unique_ptr<Node> compare() {
    auto a = additive();
    // Takes at most one comparison, so in "a < b < c" the second operator is left over and parse
    // reports it. isOp matches the whole token text, so "<" does not match "<=".
    for (const char* op : {"=", "<>", "<=", ">=", "<", ">"})
      if (isOp(op)) { take(); return binary(QLatin1String(op), std::move(a), additive()); }
    return a;
  }
  std::unique_ptr<Node> additive() {
    auto a = multiplicative();
    while (isOp("+") || isOp("-")) { const QString op = take().text; a = binary(op, std::move(a), multiplicative()); }
    return a;
  }
  std::unique_ptr<Node> multiplicative() {
    auto a = unary();
    while (isOp("*") || isOp("/")) { const QString op = take().text; a = binary(op, std::move(a), unary()); }
    return a;
  }
  std::unique_ptr<Node> unary() {
    if (isOp("-")) {
      take();
      auto n = std::make_unique<Node>();
      n->kind = Node::Kind::Unary;
      n->op = QStringLiteral("-");
      n->args.push_back(unary());
      return n;
    }
    if (isOp("+")) { take(); return unary(); }
    return primary();
  }
  std::unique_ptr<Node> reference() {
    // set."field" | set.field | name
    const Token id = take();
    if (id.type != Token::Type::Ident) fail(QStringLiteral("nome esperado"));
    auto n = std::make_unique<Node>();
    // The token after the dot is checked before anything is consumed; a dot followed by something
    // else is left in place and ends up as a parse error.
    if (peek().type == Token::Type::Dot && (peek(1).type == Token::Type::Quoted || peek(1).type == Token::Type::Ident)) {
      take();
      n->kind = Node::Kind::Field;
      n->set = id.text;
      n->field = take().text;
    } else {
      n->kind = Node::Kind::Ident;
      n->name = id.text;
    }
    return n;
  }
  std::unique_ptr<Node> primary() {
    // This reference stays valid across take(), which only moves the position; the token vector is
    // not resized during parsing.
    const Token& t = peek();
    if (t.type == Token::Type::Number) {
      auto n = std::make_unique<Node>();
      bool ok = false;
      const double v = take().text.toDouble(&ok);
      if (!ok) fail(QStringLiteral("número inválido"));
      // Only value is set, so kind keeps the default of a new Node. The same holds for string
      // constants, and evaluate returns value only under Kind::Const.
      n->value = v;
      return n;
    }
    if (t.type == Token::Type::String) {
      auto n = std::make_unique<Node>();
      n->value = take().text;
      return n;
    }
    if (t.type == Token::Type::LParen) {
      take();
      auto n = orExpr();
      if (take().type != Token::Type::RParen) fail(QStringLiteral(") esperado"));
      return n;
    }
    // A "<" in operand position opens a reference. The less-than operator does not get here,
    // because compare consumes it after its left operand: in x < y, x is already parsed.
    if (isOp("<") && peek(1).type == Token::Type::Ident) {
      take();
      auto n = reference();
      if (isOp(">")) take();
      else if (isOp(">=")) { m_t[m_pos].text = QStringLiteral("="); }  // <a."b">=1
      else fail(QStringLiteral("> esperado"));
      return n;
    }
    if (t.type == Token::Type::Ident && peek(1).type == Token::Type::LParen) {
      auto n = std::make_unique<Node>();
      n->kind = Node::Kind::Call;
      // Upper-casing makes function names case-insensitive; isAggregate and evaluate compare
      // against upper-case names only.
      n->name = take().text.toUpper();
      take();
      if (peek().type != Token::Type::RParen) {
        for (;;) {
          // After a comma another argument is mandatory: F(a,) fails in primary at the closing
          // parenthesis.
          n->args.push_back(orExpr());
          if (peek().type == Token::Type::Comma) { take(); continue; }
          break;
        }
      }
      if (take().type != Token::Type::RParen) fail(QStringLiteral(") esperado"));
      return n;
    }
    if (t.type == Token::Type::Ident) return reference();
    fail(QStringLiteral("expressão incompleta"));
  }

  std::vector<Token> m_t;
  std::size_t m_pos = 0;
};

// Walks the tree parent first and records raw pointers to aggregate nodes. They survive moving the
// owning unique_ptr, which leaves the Node at its address, but not destroying the tree.
void collect(const Node& n, Compiled& c) {
  if (n.kind == Node::Kind::Ident && n.name.compare(QLatin1String("TotalPages#"), Qt::CaseInsensitive) == 0)
    c.usesTotalPages = true;
  if (n.isAggregate()) c.aggregates.push_back(&n);
  for (const auto& a : n.args) collect(*a, c);
}

// The end of a bracket opened at start: nested brackets and quoted texts skipped.
int closingBracket(const QString& s, int start) {
  int depth = 0;
  QChar quote;
  for (int i = start; i < s.size(); ++i) {
    const QChar c = s.at(i);
    if (!quote.isNull()) {
      // A doubled quote needs no special case: it closes the quoted text and the next character
      // reopens it, so a bracket after it is still skipped.
      if (c == quote) quote = QChar();
      continue;
    }
    if (c == QLatin1Char('\'') || c == QLatin1Char('"')) quote = c;
    else if (c == QLatin1Char('[')) ++depth;
    else if (c == QLatin1Char(']') && --depth == 0) return i;
  }
  return -1;
}

// Null, zero, empty text and "false" in any case count as false. Other text is true, including
// "0", because text is not converted to a number here.
bool truthy(const QVariant& v) {
  if (!v.isValid() || v.isNull()) return false;
  if (isNumber(v)) return toNumber(v) != 0;
  if (v.typeId() == QMetaType::Bool) return v.toBool();
  const QString s = v.toString();
  return !s.isEmpty() && s.compare(QLatin1String("false"), Qt::CaseInsensitive) != 0;
}

QString text(const QVariant& v) {
  if (!v.isValid() || v.isNull()) return {};
  // Raw bytes are decoded as Windows-1252; QVariant's own toString would read them as UTF-8.
  if (v.typeId() == QMetaType::QByteArray) return core::fromWin1252(v.toByteArray());
  return v.toString();
}

QString qtDateMask(const QString& delphi) {
  QString m = delphi;
  // The order matters. "dd/mm/yyyy hh:nn" first becomes "dd/MM/yyyy hh:nn", then n turns into m,
  // giving "dd/MM/yyyy hh:mm". Replacing n first would turn the minutes into months. The middle
  // step restores minutes written as "hh:mm".
  m.replace(QLatin1Char('m'), QLatin1Char('M'));
  m.replace(QLatin1String("hh:MM"), QLatin1String("hh:mm"));
  m.replace(QLatin1Char('n'), QLatin1Char('m'));
  return m;
}

}  // namespace

bool Node::isAggregate() const {
  if (kind != Kind::Call) return false;
  return name == QLatin1String("SUM") || name == QLatin1String("COUNT") || name == QLatin1String("AVG") ||
         name == QLatin1String("MIN") || name == QLatin1String("MAX");
}

std::unique_ptr<Node> compileExpression(const QString& text, QString* error) {
  std::vector<Token> tokens;
  if (!Lexer(text).tokenize(tokens, error)) return nullptr;
  return Parser(std::move(tokens)).parse(error);
}

std::unique_ptr<Compiled> compileText(const QString& source, bool literal) {
  auto c = std::make_unique<Compiled>();
  c->source = source;
  // Text without a bracket skips the scan and becomes a single literal part.
  if (literal || !source.contains(QLatin1Char('['))) {
    c->parts.push_back({source, nullptr});
    return c;
  }
  QString pending;
  int i = 0;
  while (i < source.size()) {
    const int open = source.indexOf(QLatin1Char('['), i);
    if (open < 0) { pending += source.mid(i); break; }
    const int close = closingBracket(source, open);
    // With no closing bracket, everything from i onward is literal, including any later brackets.
    if (close < 0) { pending += source.mid(i); break; }
    pending += source.mid(i, open - i);
    auto expr = compileExpression(source.mid(open + 1, close - open - 1));
    if (!expr) {
      // A failed expression joins the pending text with its brackets: "Ref [?]" ends as one
      // literal part. So when nothing compiles there is exactly one part, which evaluateText
      // relies on for constant text.
      pending += source.mid(open, close - open + 1);
    } else {
      if (!pending.isEmpty()) c->parts.push_back({pending, nullptr});
      pending.clear();
      collect(*expr, *c);
      c->parts.push_back({QString(), std::move(expr)});
      c->constant = false;
    }
    i = close + 1;
  }
  // An empty pending text is still stored when there are no parts, so the list is never empty.
  if (!pending.isEmpty() || c->parts.empty()) c->parts.push_back({pending, nullptr});
  return c;
}

// Looks at the stored type, not the content: the text "12" is not a number here, and neither is a
// bool.
bool isNumber(const QVariant& v) {
  switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Short: case QMetaType::UShort:
    case QMetaType::Long: case QMetaType::ULong:
      return true;
    default:
      return false;
  }
}

double toNumber(const QVariant& v) {
  if (!v.isValid() || v.isNull()) return 0;
  if (isNumber(v)) return v.toDouble();
  if (v.typeId() == QMetaType::Bool) return v.toBool() ? 1 : 0;
  const QString s = text(v).trimmed();
  bool ok = false;
  const double d = s.toDouble(&ok);
  if (ok) return d;
  return core::parseBrDouble(s).value_or(0);
}

// Depth-first, left to right: returns the set of the first field with a non-empty set name, or an
// empty string if there is none.
QString firstDataSet(const Node& n) {
  if (n.kind == Node::Kind::Field) return n.set;
  for (const auto& a : n.args) {
    const QString s = firstDataSet(*a);
    if (!s.isEmpty()) return s;
  }
  return {};
}

QVariant evaluate(const Node& n, Scope& scope) {
  switch (n.kind) {
    case Node::Kind::Const:
      return n.value;
    case Node::Kind::Field:
      return scope.field(n.set, n.field);
    case Node::Kind::Ident:
      return scope.ident(n.name);
    case Node::Kind::Unary: {
      const QVariant a = evaluate(*n.args[0], scope);
      if (n.op == QLatin1String("NOT")) return !truthy(a);
      return -toNumber(a);
    }
    case Node::Kind::Binary: {
      // C++ short-circuiting applies: the right operand is not evaluated, and the Scope not asked,
      // when the left one decides.
      if (n.op == QLatin1String("AND")) return truthy(evaluate(*n.args[0], scope)) && truthy(evaluate(*n.args[1], scope));
      if (n.op == QLatin1String("OR")) return truthy(evaluate(*n.args[0], scope)) || truthy(evaluate(*n.args[1], scope));
      const QVariant a = evaluate(*n.args[0], scope);
      const QVariant b = evaluate(*n.args[1], scope);
      // Null counts as numeric, so null + 5 is 5 and null = 0 holds. Against text, null acts as
      // empty text instead. One text operand is enough to leave numeric mode: '2' + 3 gives "23",
      // while '2' * 3 still gives 6.
      const bool numeric = (isNumber(a) || a.isNull() || !a.isValid()) && (isNumber(b) || b.isNull() || !b.isValid());
      if (n.op == QLatin1String("+")) {
        if (numeric) return toNumber(a) + toNumber(b);
        return QVariant(text(a) + text(b));
      }
      if (n.op == QLatin1String("-")) return toNumber(a) - toNumber(b);
      if (n.op == QLatin1String("*")) return toNumber(a) * toNumber(b);
      if (n.op == QLatin1String("/")) {
        const double d = toNumber(b);
        // Dividing by zero, null or unreadable text yields 0 instead of infinity.
        return d == 0 ? 0.0 : toNumber(a) / d;
      }
      int cmp;
      if (numeric || (isNumber(a) && isNumber(b))) {
        const double x = toNumber(a), y = toNumber(b);
        cmp = x < y ? -1 : (x > y ? 1 : 0);
      } else if (a.typeId() == QMetaType::QDate && b.typeId() == QMetaType::QDate) {
        cmp = a.toDate() < b.toDate() ? -1 : (a.toDate() > b.toDate() ? 1 : 0);
      } else {
        // Remaining mixes compare as text, case-sensitively; this includes a date against a value
        // that is not a QDate.
        cmp = QString::compare(text(a), text(b));
      }
      if (n.op == QLatin1String("=")) return cmp == 0;
      if (n.op == QLatin1String("<>")) return cmp != 0;
      if (n.op == QLatin1String("<")) return cmp < 0;
      if (n.op == QLatin1String(">")) return cmp > 0;
      if (n.op == QLatin1String("<=")) return cmp <= 0;
      // Only ">=" is left here, since compare creates no other operators.
      return cmp >= 0;
    }
    case Node::Kind::Call: {
      // The node itself is passed with its arguments unevaluated, leaving the Scope to evaluate
      // them.
      if (n.isAggregate()) return scope.aggregate(n);
      // Arguments are evaluated on demand, so IIF touches only the chosen branch. A missing
      // argument is an invalid QVariant, which reads as null.
      auto arg = [&](std::size_t i) { return i < n.args.size() ? evaluate(*n.args[i], scope) : QVariant(); };
      if (n.name == QLatin1String("IIF")) return truthy(arg(0)) ? arg(1) : arg(2);
      if (n.name == QLatin1String("FORMATFLOAT")) return core::formatFloat(text(arg(0)), toNumber(arg(1)));
      if (n.name == QLatin1String("UPPERCASE")) return text(arg(0)).toUpper();
      if (n.name == QLatin1String("TRIM")) return text(arg(0)).trimmed();
      // Unknown functions are looked up as a name with "()" appended; their arguments are not
      // evaluated or passed on.
      return scope.ident(n.name + QStringLiteral("()"));
    }
  }
  return {};
}

QString display(const QVariant& v, const QString& mask) {
  if (!v.isValid() || v.isNull()) return {};
  if (isNumber(v)) {
    if (!mask.isEmpty()) return core::formatFloat(mask, v.toDouble());
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) return core::floatToStr(v.toDouble());
    return v.toString();
  }
  switch (v.typeId()) {
    case QMetaType::QDate:
      // One mask may serve mixed values, so a date uses it only if it contains a lower-case d or
      // y. A numeric mask such as "0.00" falls back to formatDate.
      if (!mask.isEmpty() && (mask.contains(QLatin1Char('d')) || mask.contains(QLatin1Char('y'))))
        return v.toDate().toString(qtDateMask(mask));
      return core::formatDate(v.toDate());
    case QMetaType::QDateTime: {
      const QDateTime dt = v.toDateTime();
      if (!mask.isEmpty() && (mask.contains(QLatin1Char('d')) || mask.contains(QLatin1Char('y'))))
        return dt.toString(qtDateMask(mask));
      // Midnight is treated as a date without a time, so the time is left off.
      if (dt.time() == QTime(0, 0)) return core::formatDate(dt.date());
      return core::formatDate(dt.date()) + QLatin1Char(' ') + dt.time().toString(QStringLiteral("hh:mm:ss"));
    }
    case QMetaType::QTime:
      return v.toTime().toString(QStringLiteral("hh:mm:ss"));
    default:
      return text(v);
  }
}

QString evaluateText(const Compiled& c, Scope& scope, const QString& mask) {
  if (c.constant) return c.parts.empty() ? QString() : c.parts.front().text;
  QString out;
  for (const auto& p : c.parts) {
    // The same mask is applied to every expression in the text; literal parts are copied
    // unchanged.
    if (p.expr) out += display(evaluate(*p.expr, scope), mask);
    else out += p.text;
  }
  return out;
}

}  // namespace report::detail
