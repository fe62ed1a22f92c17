#pragma once
#include <QString>

// Brazilian party numbers: CPF (a person, 11 digits) and CNPJ (a company,
// 14 digits), each ending in two check digits, kept as text either masked
// or as bare digits. One rule for every window that checks them.
namespace core {

// The masked forms, and the texts an untouched masked field holds.
inline const QString kMascaraCpf = QStringLiteral("999.999.999-99");
inline const QString kMascaraCnpj = QStringLiteral("99.999.999/9999-99");
inline const QString kMascaraCep = QStringLiteral("99999-999");
inline const QString kCpfZerado = QStringLiteral("000.000.000-00");  // the blank CPF, valid
inline const QString kCnpjVazio = QStringLiteral("  .   .   /    -  ");
inline const QString kCepVazio = QStringLiteral("     -   ");

// True when texto is a valid CPF, masked "000.000.000-00" or 11 bare
// digits. The masked zero CPF is valid; any other CPF whose digits are all
// equal is not. Never throws: anything malformed is simply invalid.
bool ValidaCpf(const QString& texto);

// True when texto is a valid CNPJ, masked "00.000.000/0000-00" (separators
// exactly at positions 3, 7, 11 and 16) or 14 bare digits. The all-zero
// CNPJ is valid; the untouched mask is not.
bool ValidaCnpj(const QString& texto);

// The digits of a text, in order.
QString soDigitos(const QString& texto);

// Puts digits into a mask of '9' places and literal characters
// ("99999-999"); a text whose digit count does not fill the mask exactly is
// returned unchanged.
QString aplicaMascara(const QString& mascara, const QString& texto);
inline QString mascaraCpf(const QString& texto) { return aplicaMascara(kMascaraCpf, texto); }
inline QString mascaraCnpj(const QString& texto) { return aplicaMascara(kMascaraCnpj, texto); }
inline QString mascaraCep(const QString& texto) { return aplicaMascara(kMascaraCep, texto); }

}  // namespace core
