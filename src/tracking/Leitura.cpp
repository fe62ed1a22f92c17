/*
 * Copies a whole result set into memory, after which cells are reached by row and column position
 * without the query.
 */
#include "tracking/Leitura.h"

#include "platform/db/Db.h"

namespace tracking {

Lista Lista::le(db::Query& q) {
  Lista l;
  q.exec();
  l.colunas = q.columnNames();
  const int n = int(l.colunas->size());
  while (q.next()) {
    QVector<QVariant> linha;
    linha.reserve(n);
    for (int i = 0; i < n; ++i) linha << q.valueAt(i);
    l.linhas << std::move(linha);
  }
  return l;
}

int Lista::coluna(const QString& nome) const {
  // A list that le never filled has no column names, so any name is unknown.
  if (!colunas) return -1;
  for (int i = 0; i < colunas->size(); ++i)
    if (colunas->at(i).compare(nome, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

QVariant Lista::valor(int linha, int coluna) const {
  if (linha < 0 || linha >= linhas.size() || coluna < 0 || coluna >= linhas[linha].size()) return {};
  return linhas[linha][coluna];
}

}  // namespace tracking
