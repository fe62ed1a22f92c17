#include "documents/XmlCopy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "data/Records.h"
#include "documents/ClientDatasets.h"
#include "documents/DocumentTables.h"
#include "platform/dataset/DataPacket.h"
#include "platform/paths/Paths.h"

namespace documents {

namespace {

const QString kHeader = QStringLiteral("P");
const QString kItems = QStringLiteral("ITEM");
const QString kFinal = QStringLiteral("CPMF");
const QString kItemDisc = QStringLiteral("IPM");

// Copies the same-named columns of a row.
void copyRow(dataset::Dataset& ds, const data::Row& row, const QStringList& skip = {}) {
  for (const QString& name : row.names()) {
    if (skip.contains(name, Qt::CaseInsensitive) || !ds.hasField(name)) continue;
    if (const auto v = row.raw(name)) ds.setValue(name, *v);
  }
}

QString fileName(const DocumentKind& kind, const QString& prefix, int pedido, const QString& suffix) {
  return kind.copyPrefix + prefix + QString::number(pedido) + suffix + QStringLiteral(".xml");
}

}  // namespace

QString copySuffix(core::Money valor) {
  return QLatin1Char('_') + valor.toFixedText(2, QLatin1Char(','));
}

CopyFiles copyFiles(const DocumentKind& kind, int pedido, core::Money valor) {
  CopyFiles f;
  f.folder = paths::toLocal(kind.copyFolder);
  const QString suffix = copySuffix(valor);
  const QDir dir(f.folder);
  f.header = dir.filePath(fileName(kind, kHeader, pedido, suffix));
  f.items = dir.filePath(fileName(kind, kItems, pedido, suffix));
  f.finalDiscounts = dir.filePath(fileName(kind, kFinal, pedido, suffix));
  f.itemDiscounts = dir.filePath(fileName(kind, kItemDisc, pedido, suffix));
  return f;
}

QStringList gravaCopiaXml(data::DataModule& dm, const DocumentKind& kind, int pedido,
                          const std::optional<QString>& observacao) {
  const QString folder = paths::toLocal(kind.copyFolder);
  if (!QDir().mkpath(folder))
    throw Error(QStringLiteral("Não Pude Criar o diretório ") + kind.copyFolder + QLatin1Char(' '));
  data::Records r(documentConnection(dm, kind));
  const data::Where ofDocument = data::Where::eq("PEDIDO", pedido);

  const auto h = r.read(kind.headerTable, ofDocument);
  if (!h) throw Error(kind.title + QLatin1Char(' ') + QString::number(pedido) + QStringLiteral(" não existe"));
  const CopyFiles files = copyFiles(kind, pedido, h->toMoney("VALORPEDIDO"));
  for (const QString& f : {files.header, files.items, files.itemDiscounts, files.finalDiscounts})
    if (QFile::exists(f)) QFile::remove(f);

  // header: the observation as shown, never the in-use mark, and nothing of
  // what only the exchange fills
  dataset::Dataset cap = cdsPedido();
  cap.createDataSet();
  cap.append();
  copyRow(cap, *h, {QStringLiteral("OBSERVACAO"), QStringLiteral("SEL"), QStringLiteral("TABIND")});
  cap.setValue(QStringLiteral("OBSERVACAO"), observacao ? *observacao : h->toText("OBSERVACAO"));
  cap.setValue(QStringLiteral("SEL"), QStringLiteral(" "));
  cap.post();
  dataset::saveToFile(cap, files.header);
  QStringList written{files.header};

  dataset::Dataset items = cdsItem();
  items.createDataSet();
  for (const data::Row& row : r.list(kind.itemTable, ofDocument, {QStringLiteral("ITEM"), QStringLiteral("SEQ")})) {
    try {
      items.append();
      copyRow(items, row, {QStringLiteral("ValDes")});
      if (!row.has("COMDES")) items.setValue(QStringLiteral("COMDES"), QStringLiteral(" "));
      items.post();
    } catch (const dataset::DatasetError&) {
      items.cancel();  // a row that cannot be copied is left out
    }
  }
  dataset::saveToFile(items, files.items);
  written << files.items;

  dataset::Dataset fin = cdsPerMulFin();
  fin.createDataSet();
  for (const data::Row& row : r.list(kind.finalDiscountTable, ofDocument, {QStringLiteral("SEQ")})) {
    fin.append();
    copyRow(fin, row);
    fin.post();
  }
  dataset::saveToFile(fin, files.finalDiscounts);
  written << files.finalDiscounts;

  dataset::Dataset mul = cdsPerMul();
  mul.createDataSet();
  for (const data::Row& row :
       r.list(kind.itemDiscountTable, ofDocument, {QStringLiteral("SEQ"), QStringLiteral("ITEM")})) {
    try {
      mul.append();
      copyRow(mul, row);
      mul.post();
    } catch (const dataset::DatasetError&) {
      mul.cancel();
    }
  }
  dataset::saveToFile(mul, files.itemDiscounts);
  written << files.itemDiscounts;
  return written;
}

std::optional<CopyName> parseCopyHeaderName(const DocumentKind& kind, const QString& fileName) {
  const QString lead = kind.copyPrefix + kHeader;
  if (!fileName.startsWith(lead, Qt::CaseInsensitive)) return std::nullopt;
  const QString rest = fileName.mid(lead.size());
  const qsizetype us = rest.indexOf(QLatin1Char('_'));
  if (us <= 0) return std::nullopt;
  const QString digits = rest.left(us);
  for (QChar c : digits)
    if (!c.isDigit()) return std::nullopt;  // also "ORCP..." under the order's "P"
  bool ok = false;
  const int n = digits.toInt(&ok);
  if (!ok) return std::nullopt;
  if (!rest.endsWith(QLatin1String(".xml"), Qt::CaseInsensitive)) return std::nullopt;
  return CopyName{n, rest.mid(us)};
}

CopySet lerCopiaXml(const DocumentKind& kind, const QString& headerPath) {
  const QFileInfo info(headerPath);
  const auto name = parseCopyHeaderName(kind, info.fileName());
  if (!name)
    throw Error(QStringLiteral("O arquivo não é uma cópia de ") + kind.name + QStringLiteral(": ") + info.fileName());
  const QDir dir = info.dir();
  auto path = [&](const QString& prefix) {
    return dir.filePath(kind.copyPrefix + prefix + QString::number(name->pedido) + name->tail);
  };
  CopySet set{cdsPedido(), cdsItem(), cdsPerMulFin(), cdsPerMul()};
  dataset::loadFromFile(set.header, headerPath);
  dataset::loadFromFile(set.items, path(kItems));
  dataset::loadFromFile(set.finalDiscounts, path(kFinal));
  dataset::loadFromFile(set.itemDiscounts, path(kItemDisc));
  return set;
}

}  // namespace documents
