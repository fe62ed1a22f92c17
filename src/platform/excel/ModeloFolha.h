#pragma once
#include <QAbstractTableModel>

#include "platform/excel/Planilha.h"

namespace excel {

// A sheet shown in a grid as the spreadsheet shows it: columns A, B, C...,
// rows numbered from 1, each cell the text an import reads. Rows are only
// formatted as the grid scrolls to them, so a sheet of a million rows opens
// at once.
class ModeloFolha : public QAbstractTableModel {
 public:
  explicit ModeloFolha(QObject* parent = nullptr) : QAbstractTableModel(parent) {}
  void mostra(const Folha& folha);
  const Folha& folha() const { return m_folha; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation o, int role) const override;

 private:
  Folha m_folha;
};

// "A" for column 0, "AB" for 27.
QString nomeColuna(int coluna);

}  // namespace excel
