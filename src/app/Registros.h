#pragma once
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <memory>
#include <optional>

#include "data/Records.h"
#include "platform/ui/IncrementalSearch.h"

// What the registry, lookup and code-field bases ask of the databases, on
// the data module's connections: a registry's record by its code, its save
// and deletion, the lists of its grid, the searches of a lookup and the
// name a code field shows. Widget-free, through the record layer.
namespace app::registros {

// A table's rows for a grid, read on demand: those that meet the
// condition, in the order given (the key when none is), with the columns
// named (all when none are).
db::Rows lista(const QString& table, const data::Where& where = {},
                                 const QStringList& order = {}, const QStringList& columns = {});

// The condition of an incremental search on column: like '%text%'
// (Contains), like 'text' (AsTyped) or = n (WholeNumber, nullopt when the
// text is not a whole number). "%" and "_" typed stay wildcards.
std::optional<data::Where> pesquisa(const QString& column, const QString& text, ui::SearchMatch match);

// The record of a code (key column key), or nullopt.
std::optional<data::Row> le(const QString& table, const QString& key, int codigo);
// Inserts the values under the next code (the highest plus one, retried
// when another workstation took it first); returns the code.
int inclui(const QString& table, const QString& key, const data::Values& values);
// Inserts the values under a code chosen by the window.
void incluiComCodigo(const QString& table, const QString& key, int codigo, const data::Values& values);
// Saves into a code's record what the window changed since it loaded it
// (carregado), never its whole copy over another workstation's save
// (data::Records::saveChanges).
data::SaveOutcome altera(const QString& table, const QString& key, int codigo, const data::AsLoaded& carregado,
                         const data::Values& values);
// The key of a table's row (its key columns' equalities), from a row that
// holds them (a grid's, one read).
data::Where chaveDe(const QString& table, const data::Row& row);
// A row read again as stored, by its key as row holds it; nullopt when it
// is gone.
std::optional<data::Row> releia(const QString& table, const data::Row& row);
// Saves into the row loaded on screen (carregado.row, found by its key)
// what the window changed since (data::Records::saveChanges).
data::SaveOutcome salva(const QString& table, const data::AsLoaded& carregado, const data::Values& values);
// What a registry's save says when another workstation stored meanwhile
// another value in a field its user changed (nothing was saved, and the
// record is shown as stored), and when it deleted the record.
inline QString alteradoPorOutro() {
  return QStringLiteral("OUTRO USUÁRIO ALTEROU ESTE CADASTRO - ELE FOI RECARREGADO");
}
inline QString excluidoPorOutro() {
  return QStringLiteral("OUTRO USUÁRIO EXCLUIU ESTE CADASTRO - NADA FOI GRAVADO");
}
// Deletes a code's record; the rows deleted.
int elimina(const QString& table, const QString& key, int codigo);
// The refusal of a record's deletion while other records hold it
// (data::Usos): what holds it and how many; nullopt when nothing does.
// The record is the one that meets chave, or the one whose key columns a
// grid's row gives. Throws db::Error.
std::optional<QString> emUso(const QString& table, const data::Where& chave);
std::optional<QString> emUso(const QString& table, const QVariantMap& row);

// The text of column name of the record of a code, or nullopt when there
// is no such record (or it cannot be read).
std::optional<QString> nome(const QString& table, const QString& key, const QString& name, int codigo);

// The firm for which the order-header import is its own: its registry
// number is the installation's setting Clientes/CnpjVarzeli (empty: no
// firm). The main window captions the import "Varzeli" and the import opens
// preset to that firm's manufacturer.
bool firmaImportaCapa(const data::Row& firma);
inline constexpr int kRepresentadaImportaCapa = 6;

}  // namespace app::registros
