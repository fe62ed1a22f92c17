#pragma once
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "data/DataModule.h"
#include "documents/DocumentKind.h"
#include "platform/core/Money.h"
#include "platform/dataset/Dataset.h"

// The XML copies of a document: four client-dataset packets (header,
// items, discounts over the total, item discounts) written at a full
// calculation and read back by recovery. Each kind keeps its copies in a
// folder of its own and under a file prefix of its own, so that a quote's
// or a claim's copy is never taken for an order's: orders keep the names
// "P", "ITEM", "IPM", "CPMF" + number + "_" + value + ".xml" in
// C:\RepPelm\CopiaPedidoXml; a quote's are "ORCP...", "ORCITEM"... in
// C:\RepPelm\CopiaOrcamentoXml, and likewise for the other kinds.
namespace documents {

struct CopyFiles {
  QString folder;  // local path
  QString header, items, finalDiscounts, itemDiscounts;  // full local paths
};

// "_" + the value with two decimals and a decimal comma ("_1500,50").
QString copySuffix(core::Money valor);
CopyFiles copyFiles(const DocumentKind& kind, int pedido, core::Money valor);

// GravaCopiaXml: the four files of the document as stored, written in the
// order header, items, discounts over the total, item discounts; files of
// the same number and value are replaced, copies of other values are kept.
// observacao: the observation as shown on screen (the stored one when
// absent). Throws Error("Não Pude Criar o diretório <folder> ") when the
// folder cannot be made; returns the files written.
QStringList gravaCopiaXml(data::DataModule& dm, const DocumentKind& kind, int pedido,
                          const std::optional<QString>& observacao = std::nullopt);

// Rows of one of the document's tables as stored: the column names (upper
// case) once, then each row's values in that order.
struct CopyTable {
  QStringList names;
  std::vector<QVector<QVariant>> rows;
  CopyTable() = default;
  // No rows yet, the columns of a read.
  explicit CopyTable(const QSqlRecord& rec);
  // Every column of the rows a read gives (positioned before its first row).
  static CopyTable of(db::Query& q);
  // The read's current row, its values as a copy reads them.
  void keep(const db::Query& q);
};
// The document's header, items (ITEM, SEQ order), discounts over the
// total (SEQ) and item discounts (SEQ, ITEM), every column, as stored.
struct CopyRows {
  CopyTable header, items, finalDiscounts, itemDiscounts;
};

// GravaCopiaXml in two steps: the four packets built from rows in hand (no
// database: a calculation builds them from the rows it holds while it is
// still writing), then written to their files (once it has committed).
// montaCopiaXml throws Error when the header row is missing, DatasetError
// when it cannot be copied.
struct CopyPackets {
  int pedido = 0;
  core::Money valor;  // names the files
  QByteArray header, items, finalDiscounts, itemDiscounts;
};
CopyPackets montaCopiaXml(const DocumentKind& kind, int pedido, const std::optional<QString>& observacao,
                          const CopyRows& rows);
QStringList gravaCopiaXml(const DocumentKind& kind, const CopyPackets& packets);

// The number and tail ("_value.xml") of a header file name of this kind;
// nullopt for any other name, a copy of another kind included.
struct CopyName {
  int pedido = 0;
  QString tail;
};
std::optional<CopyName> parseCopyHeaderName(const DocumentKind& kind, const QString& fileName);

// The four datasets of a copy, from the path of its header file. Throws
// Error when the name is not a header file of this kind or a number is
// beyond what money holds ("1e30"), and dataset::DatasetError when a file
// cannot be read.
struct CopySet {
  dataset::Dataset header, items, finalDiscounts, itemDiscounts;
};
CopySet lerCopiaXml(const DocumentKind& kind, const QString& headerPath);

}  // namespace documents
