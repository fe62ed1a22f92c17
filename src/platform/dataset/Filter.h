#pragma once
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

#include "platform/dataset/Dataset.h"

// Filter texts over datasets and query results alike: parentheses, "and",
// "or", "not", =, <>, <, <=, >, >=, case-sensitive "like" with % (any run)
// and _ (one character), "is null", "is not null", quoted strings with
// doubled quotes, numbers with a decimal point, field names (bare or in
// brackets). A dd/mm/yyyy text compared with a date field is read as a date.
// A comparison with a null value is false.
namespace dataset {

class Filter {
 public:
  // Throws DatasetError on a malformed text.
  static std::shared_ptr<Filter> parse(const QString& text);

  // Gives a field's value and type by name (case-insensitive); false when
  // the field does not exist (the filter then fails with DatasetError).
  using Lookup = std::function<bool(QStringView name, QVariant& value, FieldType& type)>;
  bool matches(const Lookup& lookup, bool caseInsensitive = false) const;
  // Over a row of a query result.
  bool matches(const QSqlRecord& record, bool caseInsensitive = false) const;

  struct Node;
  ~Filter();

 private:
  Filter() = default;
  std::unique_ptr<Node> m_root;
};

}  // namespace dataset
