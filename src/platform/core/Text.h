#pragma once
#include <QByteArray>
#include <QString>

// Text conventions shared by every layer: Windows-1252 bytes for blobs and
// exchanged files, ".." for empty stored texts, SQL string literals.
namespace core {

// Encodes to Windows-1252; characters the code page lacks become their
// unaccented base letter when there is one, else '?'.
QByteArray toWin1252(const QString& text);
QString fromWin1252(const QByteArray& bytes);

// The same mapping, kept as a QString, for values bound to WIN1252 columns
// (the database refuses characters it cannot transliterate).
QString win1252Safe(const QString& text);

// A typed text written into SQL as a quoted literal with its quotes doubled.
QString sqlLiteral(const QString& text);

// Memo texts keep Windows line ends (CR LF) in their blobs; on screen a
// line ends with LF.
QString toCrLf(const QString& text);
QString fromCrLf(const QString& text);

// SQL's LIKE on a text held in memory: % any run of characters (none
// too), _ exactly one; no escape character. Case-sensitive as the
// database compares unless told otherwise.
bool likeMatch(QStringView text, QStringView pattern, Qt::CaseSensitivity cs = Qt::CaseSensitive);

// Stored texts: empty is stored as "..", and ".." reads back as empty.
QString toStored(const QString& text);
QString fromStored(const QString& text);

// Lines of a text file in Windows-1252 (CR LF or LF).
QStringList readWin1252Lines(const QString& path, bool* ok = nullptr);
bool writeWin1252Lines(const QString& path, const QStringList& lines, QString* error = nullptr);

}  // namespace core
