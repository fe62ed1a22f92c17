#include "documents/XmlCopy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlRecord>
#include <cstdio>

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

// Where each column of a table's rows goes in a dataset: the field of the
// same name, or -1 (no such field, or one left out). Worked out once for
// all the rows: a field looked up by name for every value costs more than
// the copy itself.
std::vector<int> fieldsOf(const dataset::Dataset& ds, const QStringList& names, const QStringList& skip = {}) {
  std::vector<int> out;
  out.reserve(size_t(names.size()));
  for (const QString& n : names) out.push_back(skip.contains(n, Qt::CaseInsensitive) ? -1 : ds.fieldIndex(n));
  return out;
}

// Appends a row's non-null values to their fields (the others null); the
// dataset's own checks decide whether it can be copied (DatasetError).
void appendRow(dataset::Dataset& ds, const std::vector<int>& fields, const QVector<QVariant>& row,
               const std::vector<std::pair<int, QVariant>>& extra = {}) {
  std::vector<QVariant> values(size_t(ds.fieldCount()));
  for (size_t i = 0; i < fields.size() && i < size_t(row.size()); ++i) {
    const QVariant& v = row[qsizetype(i)];
    if (fields[i] >= 0 && v.isValid() && !v.isNull()) values[size_t(fields[i])] = v;
  }
  for (const auto& [f, v] : extra)
    if (f >= 0) values[size_t(f)] = v;
  ds.appendStored(values);
}

CopyTable readTable(const data::Records& r, const QString& table, const data::Where& where,
                    const QStringList& orderBy) {
  const db::Rows q = r.open(table, where, orderBy);
  q->exec();
  return CopyTable::of(*q);
}

// Throws Error naming the first number of the dataset beyond what money
// holds; leaves it on its first row.
void foraDoLimite(dataset::Dataset& ds, const QString& file) {
  std::vector<int> numbers;
  for (int f = 0; f < ds.fieldCount(); ++f) {
    const dataset::FieldType t = ds.fieldDef(f).type;
    if (t == dataset::FieldType::Single || t == dataset::FieldType::Double || t == dataset::FieldType::Currency)
      numbers.push_back(f);
  }
  for (ds.first(); !ds.eof(); ds.next())
    for (const int f : numbers) {
      const QString& name = ds.fieldDef(f).name;
      if (ds.isNull(name)) continue;
      const double v = ds.asDouble(name);
      if (!core::Money::checked(v))
        throw Error(
            QStringLiteral("O arquivo %1 da cópia tem o valor %2 fora do limite no campo %3: nada foi alterado.")
                .arg(file, QString::number(v, 'g', 6), name));
    }
  ds.first();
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

CopyTable CopyTable::of(db::Query& q) {
  CopyTable t(q.record());
  while (q.next()) t.keep(q);
  return t;
}

CopyTable::CopyTable(const QSqlRecord& rec) {
  for (int i = 0; i < rec.count(); ++i) names << rec.fieldName(i).toUpper();
}

void CopyTable::keep(const db::Query& q) {
  QVector<QVariant> row(names.size());
  for (int i = 0; i < row.size(); ++i) row[i] = q.valueAt(i);
  rows.push_back(std::move(row));
}

QStringList gravaCopiaXml(data::DataModule& dm, const DocumentKind& kind, int pedido,
                          const std::optional<QString>& observacao) {
  data::Records r(documentConnection(dm, kind));
  const data::Where ofDocument = data::Where::eq("PEDIDO", pedido);
  CopyRows rows;
  rows.items = readTable(r, kind.itemTable, ofDocument, {QStringLiteral("ITEM"), QStringLiteral("SEQ")});
  rows.finalDiscounts = readTable(r, kind.finalDiscountTable, ofDocument, {QStringLiteral("SEQ")});
  rows.itemDiscounts =
      readTable(r, kind.itemDiscountTable, ofDocument, {QStringLiteral("SEQ"), QStringLiteral("ITEM")});
  rows.header = readTable(r, kind.headerTable, ofDocument, {});
  return gravaCopiaXml(kind, montaCopiaXml(kind, pedido, observacao, rows));
}

CopyPackets montaCopiaXml(const DocumentKind& kind, int pedido, const std::optional<QString>& observacao,
                          const CopyRows& rows) {
  const CopyTable& header = rows.header;
  if (header.rows.empty())
    throw Error(kind.title + QLatin1Char(' ') + QString::number(pedido) + QStringLiteral(" não existe"));
  const QVector<QVariant>& h = header.rows.front();
  const data::Row hr(QSharedPointer<const QStringList>::create(header.names), h);
  CopyPackets out;
  out.pedido = pedido;
  out.valor = hr.toMoney("VALORPEDIDO");

  // header: the observation as shown, never the in-use mark, and nothing of
  // what only the exchange fills
  dataset::Dataset cap = cdsPedido();
  cap.createDataSet();
  appendRow(cap,
            fieldsOf(cap, header.names,
                     {QStringLiteral("OBSERVACAO"), QStringLiteral("SEL"), QStringLiteral("TABIND")}),
            h,
            {{cap.fieldIndex(u"OBSERVACAO"), observacao ? *observacao : hr.toText("OBSERVACAO")},
             {cap.fieldIndex(u"SEL"), QStringLiteral(" ")}});
  out.header = dataset::toDataPacket(cap);

  dataset::Dataset items = cdsItem();
  items.createDataSet();
  {
    const std::vector<int> fields = fieldsOf(items, rows.items.names, {QStringLiteral("ValDes")});
    std::vector<std::pair<int, QVariant>> extra;
    if (!rows.items.names.contains(QStringLiteral("COMDES"))) extra.push_back({items.fieldIndex(u"COMDES"), QStringLiteral(" ")});
    for (const QVector<QVariant>& row : rows.items.rows) {
      try {
        appendRow(items, fields, row, extra);
      } catch (const dataset::DatasetError&) {
        // a row that cannot be copied is left out
      }
    }
  }
  out.items = dataset::toDataPacket(items);

  dataset::Dataset fin = cdsPerMulFin();
  fin.createDataSet();
  {
    const std::vector<int> fields = fieldsOf(fin, rows.finalDiscounts.names);
    for (const QVector<QVariant>& row : rows.finalDiscounts.rows) appendRow(fin, fields, row);
  }
  out.finalDiscounts = dataset::toDataPacket(fin);

  dataset::Dataset mul = cdsPerMul();
  mul.createDataSet();
  {
    const std::vector<int> fields = fieldsOf(mul, rows.itemDiscounts.names);
    for (const QVector<QVariant>& row : rows.itemDiscounts.rows) {
      try {
        appendRow(mul, fields, row);
      } catch (const dataset::DatasetError&) {
      }
    }
  }
  out.itemDiscounts = dataset::toDataPacket(mul);
  return out;
}

QStringList gravaCopiaXml(const DocumentKind& kind, const CopyPackets& packets) {
  const CopyFiles files = copyFiles(kind, packets.pedido, packets.valor);
  if (!QDir().mkpath(files.folder))
    throw Error(QStringLiteral("Não Pude Criar o diretório ") + kind.copyFolder + QLatin1Char(' '));
  // The new set is written whole beside the old one, then put in its place
  // with the header last. Recovery starts from a header, so a write cut
  // short leaves the old set or the new one, never a header without its
  // items; the old header goes first, so its set is never seen half
  // replaced.
  const std::pair<QString, const QByteArray*> set[] = {{files.items, &packets.items},
                                                       {files.finalDiscounts, &packets.finalDiscounts},
                                                       {files.itemDiscounts, &packets.itemDiscounts},
                                                       {files.header, &packets.header}};
  const QString novo = QStringLiteral(".novo");
  try {
    for (const auto& [path, bytes] : set) dataset::writePacketFile(path + novo, *bytes);
  } catch (...) {
    for (const auto& [path, bytes] : set) QFile::remove(path + novo);
    throw;
  }
  QFile::remove(files.header);
  for (const auto& [path, bytes] : set)
    if (std::rename(QFile::encodeName(path + novo).constData(), QFile::encodeName(path).constData()) != 0)
      throw dataset::DatasetError(QStringLiteral("Não foi possível gravar o arquivo ") + path);
  return {files.header, files.items, files.finalDiscounts, files.itemDiscounts};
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
  // a number no figure of a document can be would be cast into a wrong one
  for (const auto& [ds, file] : {std::pair{&set.header, headerPath}, {&set.items, path(kItems)},
                                 {&set.finalDiscounts, path(kFinal)}, {&set.itemDiscounts, path(kItemDisc)}})
    foraDoLimite(*ds, QFileInfo(file).fileName());
  return set;
}

}  // namespace documents
