#pragma once
// Internal: the expressions inside a report text's brackets.
#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

namespace report::detail {

struct Node {
  enum class Kind { Const, Field, Ident, Unary, Binary, Call };
  Kind kind = Kind::Const;
  QVariant value;            // Const
  QString set, field;        // Field
  QString name;              // Ident, Call (upper case for calls)
  QString op;                // Unary ("-", "NOT"), Binary ("+", "=", "AND", ...)
  std::vector<std::unique_ptr<Node>> args;

  bool isAggregate() const;
};

// A text split into literal pieces and bracketed expressions.
struct Compiled {
  QString source;
  struct Part {
    QString text;                 // literal piece (when expr is null)
    std::unique_ptr<Node> expr;
  };
  std::vector<Part> parts;
  std::vector<const Node*> aggregates;   // aggregate calls, in order
  bool usesTotalPages = false;
  bool constant = true;                  // no expressions at all
};

// literal: the text is taken as it stands. A bracket whose expression does
// not parse stays as literal text.
std::unique_ptr<Compiled> compileText(const QString& text, bool literal);
// One expression (a group condition); nullptr and the error when it does not parse.
std::unique_ptr<Node> compileExpression(const QString& text, QString* error = nullptr);

// What an expression reads from the running report.
class Scope {
 public:
  virtual ~Scope() = default;
  virtual QVariant field(const QString& set, const QString& field) = 0;
  virtual QVariant ident(const QString& name) = 0;
  virtual QVariant aggregate(const Node& call) = 0;
};

QVariant evaluate(const Node& n, Scope& scope);
// A value as a memo prints it (mask: the memo's display format).
QString display(const QVariant& v, const QString& mask);
QString evaluateText(const Compiled& c, Scope& scope, const QString& mask);

bool isNumber(const QVariant& v);
double toNumber(const QVariant& v);
// The first data set a node reads, or empty.
QString firstDataSet(const Node& n);

}  // namespace report::detail
