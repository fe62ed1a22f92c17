#pragma once
#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <vector>

#include "data/Records.h"

// The salesperson data file's records: one table of layouts that both the
// office's writer and the salesperson's reader follow. A line is
// Windows-1252 text ended by CR LF: the record code, then every field after
// its own separator byte 0xA6 (none after the last). Values are written as
// they stand, so a value holding the separator (or a line break) would
// shift every later field: those characters are written as '|' and a blank.
namespace exchange::registro {

inline constexpr char kSeparador = '\xA6';

enum class Tipo {
  Inteiro,  // whole number
  Decimal,  // four decimals at most, decimal comma, no thousands, no trailing zeros
  Data,     // dd/MM/yyyy
  Texto,    // as stored
};

// What the reader stores for a field it cannot read. Texts are always
// readable; Sempre0 is a field read over and stored as 0 whatever it holds.
enum class Leitura { Descarta, Zero, Nulo, Hoje, Ano2000, Sempre0 };

struct Campo {
  QString coluna;                // upper case; the table's column
  Tipo tipo;
  std::optional<QString> falta;  // the writer's text for a null value; none: the record is left out
  Leitura leitura;
};

struct Leiaute {
  QString codigo;           // "001"
  QString tabela;           // "CLIENTE"
  std::vector<Campo> campos;
};

// The layouts by code: "001", "006", "007", "008", "088".
const Leiaute& leiaute(const QString& codigo);

// Memo codes: after a customer LCO, LRE, LOB (and LRS, LRB, reserved and
// dropped); after an order header OBS.
QString colunaDoMemo(const QString& codigo);  // empty for LRS/LRB

// A value as the writer renders it; nullopt when it cannot be rendered
// (a null value) and the field's fallback applies.
std::optional<QString> rende(Tipo tipo, const QVariant& valor);

// The line of a row (without the line end), in Windows-1252; nullopt when a
// key cannot be rendered (the record is left out).
std::optional<QByteArray> linha(const Leiaute& l, const data::Row& row);
// A memo's lines: split at its breaks, long lines wrapped at blanks, the
// first 34 taken, the empty ones left out.
QList<QByteArray> linhasMemo(const QString& codigo, const QString& texto);
// The period record: "006DATA" and the two dates as dd/MM/yyyy.
QByteArray linhaPeriodo(const QDate& inicio, const QDate& fim);

// The fields of a line, in order: field k is the text between the k-th
// separator and the next, the first beginning at the fifth byte; a field
// beyond the end of the line is empty.
QList<QByteArray> campos(const QByteArray& linha, int quantos);
// The record's code: the first three bytes.
QByteArray codigo(const QByteArray& linha);

// The values of a record, read as its layout says; nullopt when the record
// is dropped. Today's date for a field whose fallback is today.
std::optional<data::Values> le(const Leiaute& l, const QByteArray& linha, const QDate& hoje);

}  // namespace exchange::registro
