/*
 * Searches the postal-code table by code or street and turns a row into address fields ready to
 * show. Both searches return nullptr for empty input without querying, so callers must check for
 * it before reading rows.
 */
#include "registry/cities/Ceps.h"

#include "platform/core/CpfCnpj.h"

namespace registry::ceps {

const QStringList& ufs() {
  static const QStringList e = QStringLiteral(
                                   "AC AL AP AM BA CE DF ES GO MA MT MS MG PA PB PR PE PI RJ RN RS RO RR SC SP SE TO")
                                   .split(QLatin1Char(' '));
  return e;
}

db::Rows porCep(db::Connection& trans, const QString& uf, const QString& digitos) {
  const QString d = core::soDigitos(digitos);
  if (d.isEmpty()) return nullptr;
  data::Where w;
  // "01234-567" has eight digits and is matched exactly, ignoring the state; "01234" finds codes
  // of the given state with those digits anywhere. Digits past the eighth are dropped.
  if (d.size() >= 8) w.andEq("CEP", d.left(8));
  else w.andEq("UF", uf).add("CEP", data::Where::Op::Containing, d);
  return data::Records(trans).open("CEPPELM", w, {QStringLiteral("CEP")});
}

db::Rows porLogradouro(db::Connection& trans, const QString& uf, const QString& texto) {
  if (texto.trimmed().isEmpty()) return nullptr;
  return data::Records(trans).open(
      "CEPPELM", data::Where::eq("UF", uf).add("LOGRADOURO", data::Where::Op::Like, QVariant(QLatin1Char('%') + texto + QLatin1Char('%'))),
      {QStringLiteral("LOGRADOURO"), QStringLiteral("CEP")});
}

Endereco endereco(const data::Row& row) {
  const auto v = [&](const char* f) { return row.toText(f).trimmed(); };
  Endereco e;
  const QString tipo = v("TIPOLOGRADOURO");
  e.rua = tipo.isEmpty() ? v("LOGRADOURO") : tipo + QLatin1Char(' ') + v("LOGRADOURO");
  e.bairro = v("BAIRRO");
  e.cidade = v("CIDADE");
  e.uf = v("UF");
  const QString digitos = core::soDigitos(v("CEP"));
  // Padded to eight digits before masking: 1234567 becomes "01234567", then "01234-567".
  e.cep = core::mascaraCep(QStringLiteral("%1").arg(digitos.toLongLong(), 8, 10, QLatin1Char('0')));
  return e;
}

}  // namespace registry::ceps
