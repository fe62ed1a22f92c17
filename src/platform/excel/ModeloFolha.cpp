/*
 * Serves a Folha to a Qt table view, formatting cells only when the view asks for them.
 */
#include "platform/excel/ModeloFolha.h"

namespace excel {

QString nomeColuna(int coluna) {
  QString s;
  // Letters come out last first, in a base 26 that has no zero, hence the n - 1. Column 702 starts
  // at n = 703 and gives A, then n = 27 gives A, then n = 1 gives A: "AAA".
  for (int n = coluna + 1; n > 0; n = (n - 1) / 26) s.prepend(QChar(u'A' + (n - 1) % 26));
  return s;
}

void ModeloFolha::mostra(const Folha& folha) {
  beginResetModel();
  m_folha = folha;
  endResetModel();
}

// A table's cells have no children, so a valid parent gets 0.
int ModeloFolha::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_folha.linhas(); }

int ModeloFolha::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_folha.colunas(); }

QVariant ModeloFolha::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  if (role == Qt::DisplayRole) return m_folha.texto(index.row(), index.column());
  if (role == Qt::TextAlignmentRole) {
    const Tipo t = m_folha.celula(index.row(), index.column()).tipo;
    return int((t == Tipo::Numero || t == Tipo::Data ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
  }
  return {};
}

QVariant ModeloFolha::headerData(int section, Qt::Orientation o, int role) const {
  if (role != Qt::DisplayRole) return {};
  return o == Qt::Horizontal ? QVariant(nomeColuna(section)) : QVariant(section + 1);
}

}  // namespace excel
