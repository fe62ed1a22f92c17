#pragma once
#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

#include "platform/core/Money.h"

// Numbers and dates as the system shows and reads them: Brazilian separators
// (decimal comma, thousands dot) and dd/mm/yyyy dates. One formatter serves
// the windows and the report engine, so a value looks the same everywhere.
namespace core {

// The display masks of the system, in the FormatFloat style:
//   0  a digit always printed        #  a digit printed when significant
//   .  the decimal comma             ,  thousands dots in the integer part
//   "…" or '…' literal text; any other character is printed as it stands;
//   up to three sections "positive;negative;zero".
// Rounding is half away from zero at the mask's last decimal. A mask made
// only of '#' prints nothing for zero ("####", "##,###.##"); "##,000" pads
// to three digits (1 -> "001"); "R$ ###,##0.00" keeps its prefix. An empty
// mask gives floatToStr.
QString formatFloat(const QString& mask, double value);
// Money is formatted from its exact four decimals.
QString formatFloat(const QString& mask, Money value);

// General form: up to 15 significant digits, decimal comma, no thousands
// (1234.5 -> "1234,5", 3 -> "3").
QString floatToStr(double value);

// Brazilian number text: an optional sign, digits, thousands dots (dropped
// when dropThousandDots, otherwise a dot makes the text invalid), one
// decimal comma. Blanks around are ignored. nullopt when not a number.
std::optional<double> parseBrDouble(const QString& text, bool dropThousandDots = true);
// The same, exact to four decimals (further decimals rounded, ties to even).
std::optional<Money> parseBrMoney(const QString& text, bool dropThousandDots = true);

// dd/mm/yyyy; empty for an invalid date.
QString formatDate(const QDate& date);
// Reads d/m/yyyy or d/m/yy (two-digit years fall in 1950..2049); an invalid
// date when the text is not a real date ("31/02/2024", "  /  /    ").
QDate parseDate(const QString& text);
// The fixed stamp used in file names: ddMMyyyyHHmmss.
QString stamp(const QDateTime& when);

}  // namespace core
