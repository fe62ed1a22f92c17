#pragma once
// Reading produced files back with the tools a reader would use.
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace reporttest {

inline QString run(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  p.waitForFinished(60000);
  return QString::fromUtf8(p.readAllStandardOutput());
}

// The PDF's text as pdftotext -layout gives it.
inline QString pdfText(const QString& path) {
  return run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
}

inline QString pdfInfo(const QString& path) { return run(QStringLiteral("pdfinfo"), {path}); }
inline QString pdfFonts(const QString& path) { return run(QStringLiteral("pdffonts"), {path}); }

// The barcodes zbarimg finds in a picture, as "TYPE:data" lines.
inline QStringList barcodes(const QString& imagePath) {
  QStringList out = run(QStringLiteral("zbarimg"), {QStringLiteral("-q"), QStringLiteral("--raw"), imagePath})
                        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  for (QString& s : out) s = s.trimmed();
  return out;
}

// The words of a text read back that are a figure cut short (the start of
// one of inteiras, but not a whole one) or figures run together.
inline QStringList cortadas(const QString& texto, const QStringList& inteiras) {
  QStringList out;
  for (const QString& palavra : texto.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
    if (inteiras.contains(palavra) || palavra.size() < 5) continue;
    for (const QString& f : inteiras)
      if (f.startsWith(palavra) || palavra.contains(f)) {
        out << palavra;
        break;
      }
  }
  out.removeDuplicates();
  return out;
}

// Pages of pdftotext output (form feed between pages).
inline QStringList pdfPages(const QString& path) {
  QStringList pages = pdfText(path).split(QLatin1Char('\f'));
  if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
  return pages;
}

}  // namespace reporttest
