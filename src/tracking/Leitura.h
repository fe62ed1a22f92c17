#pragma once
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace db {
class Query;
}

// Rows read by position: a list's columns are known when its statement is
// written, or found once when it is read, so no row looks a column up by
// its name. The order lists and the order cycle read this way.
namespace tracking {

// The rows of a statement, each with its values in the statement's column
// order.
struct Lista {
  QSharedPointer<const QStringList> colunas;  // upper case
  QVector<QVector<QVariant>> linhas;

  // Runs the statement (prepared and bound) and keeps every row.
  static Lista le(db::Query& q);
  int size() const { return int(linhas.size()); }
  bool isEmpty() const { return linhas.isEmpty(); }
  // A column's position, -1 when the statement has none of that name.
  int coluna(const QString& nome) const;
  // The value at a position; invalid outside the list.
  QVariant valor(int linha, int coluna) const;
};

}  // namespace tracking
