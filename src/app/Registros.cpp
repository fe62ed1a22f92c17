/*
 * Finds the connection that a table's definition names and hands each request to a record layer
 * object made for that one call, so no state is kept here between calls. Callers give table and
 * key column names; these functions turn them into conditions and pass the work on. Database
 * errors travel up to the caller, except in nome, which answers them with nullopt.
 */
#include "app/Registros.h"

#include "data/DataModule.h"
#include "data/Usos.h"
#include "platform/shell/Shell.h"

namespace app::registros {

namespace {

db::Connection& conexao(const QString& table) { return data::DMTab().connection(data::tableDef(table).db); }

}  // namespace

db::Rows lista(const QString& table, const data::Where& where, const QStringList& order,
                                 const QStringList& columns) {
  return data::Records(conexao(table)).open(table, where, order, columns);
}

// For WholeNumber, " 12 " gives column = 12, while "12a", an empty text or a number too large for
// an int gives nullopt, which is no condition at all and not one that matches nothing.
std::optional<data::Where> pesquisa(const QString& column, const QString& text, ui::SearchMatch match) {
  using Op = data::Where::Op;
  switch (match) {
    case ui::SearchMatch::Contains:
      return data::Where().add(column, Op::Like, QVariant(QLatin1Char('%') + text + QLatin1Char('%')));
    case ui::SearchMatch::AsTyped:
      return data::Where().add(column, Op::Like, QVariant(text));
    case ui::SearchMatch::WholeNumber: {
      bool ok = false;
      const int n = text.trimmed().toInt(&ok);
      if (!ok) return std::nullopt;
      return data::Where::eq(column, n);
    }
  }
  return std::nullopt;
}

std::optional<data::Row> le(const QString& table, const QString& key, int codigo) {
  return data::Records(conexao(table)).read(table, data::Where::eq(key, codigo));
}

int inclui(const QString& table, const QString& key, const data::Values& values) {
  return data::Records(conexao(table)).insertNextKey(table, key, values);
}

// Makes a single insert under the given code and, unlike inclui, tries no other code.
void incluiComCodigo(const QString& table, const QString& key, int codigo, const data::Values& values) {
  data::Values v = values;
  v.set(key, codigo);
  data::Records(conexao(table)).insert(table, v);
}

data::SaveOutcome altera(const QString& table, const QString& key, int codigo, const data::AsLoaded& carregado,
                         const data::Values& values) {
  return data::Records(conexao(table)).saveChanges(table, data::Where::eq(key, codigo), carregado, values);
}

// Covers keys of several columns: each key column in the table's definition adds one equality, so
// row must hold them all.
data::Where chaveDe(const QString& table, const data::Row& row) {
  data::Where w;
  for (const QString& k : data::tableDef(table).key) w.andEq(k, row.value(k));
  return w;
}

std::optional<data::Row> releia(const QString& table, const data::Row& row) {
  return data::Records(conexao(table)).read(table, chaveDe(table, row));
}

// The row is found by the key as loaded, not by the one in values.
data::SaveOutcome salva(const QString& table, const data::AsLoaded& carregado, const data::Values& values) {
  return data::Records(conexao(table)).saveChanges(table, chaveDe(table, carregado.row), carregado, values);
}

// Does not ask whether the record is in use; the caller asks emUso first, as
// RegistryForm::eliminaRegistro does.
int elimina(const QString& table, const QString& key, int codigo) {
  return data::Records(conexao(table)).remove(table, data::Where::eq(key, codigo));
}

std::optional<QString> emUso(const QString& table, const data::Where& chave) {
  if (!data::Usos::registrado(table)) return std::nullopt;
  return data::Usos(data::DMTab()).recusa(table, chave);
}

// QVariantMap tells upper from lower case, so the row's names must be spelled as in the table's
// definition.
std::optional<QString> emUso(const QString& table, const QVariantMap& row) {
  if (!data::Usos::registrado(table)) return std::nullopt;
  data::Where chave;
  for (const QString& k : data::tableDef(table).key) chave.andEq(k, row.value(k));
  return emUso(table, chave);
}

std::optional<QString> nome(const QString& table, const QString& key, const QString& name, int codigo) {
  try {
    const auto row = le(table, key, codigo);
    if (!row) return std::nullopt;
    return row->toText(name);
  } catch (const db::Error&) {
    return std::nullopt;
  }
}

bool firmaImportaCapa(const data::Row& firma) {
  const QString cnpj = shell::Settings::value(QStringLiteral("Clientes/CnpjVarzeli")).toString().trimmed();
  // The setting must be filled in, or a firm with a blank number would match it. The comparison is
  // of text, so punctuation counts: "12.3" is not "123".
  return !cnpj.isEmpty() && firma.toText("CGC").trimmed() == cnpj;
}

}  // namespace app::registros
