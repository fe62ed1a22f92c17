#pragma once
#include <QDate>
#include <QString>
#include <QVariantMap>
#include <QVector>
#include <optional>

#include "data/Records.h"

namespace data {
class DataModule;
}

// The yearly quotas: twelve monthly rows per manufacturer (COTREA), and a
// salesperson's share of them (COTREAVEN). Every launch is one transaction,
// its IDs taken by the record layer's next key so that two workstations
// launching at once never share one.
namespace quotas {

// The quotas a launch or a view covers.
struct Selecao {
  int rep = 0;
  int ven = -1;     // a salesperson (COTREAVEN); -1: the manufacturer's own (COTREA)
  QString colecao;  // empty: see each routine
  int ano = 0;
};

// The month's last day, from the calendar.
QDate ultimoDia(int ano, int mes);

// The year typed: four digits, or 0.
int anoValido(const QString& texto);

// The share typed as a percentage with a decimal comma, as a fraction kept
// to four decimals; 0 when it is not a number.
double participacao(const QString& percentual);

// The rows shown: the manufacturer's (and salesperson's) rows, of the year
// when one is given (ano 0: every year), of the collection when one is
// typed, in ID order.
QVector<data::Row> linhas(db::Connection& main, const Selecao& s);

// The rows a launch replaces: those of the year and the collection typed;
// without a collection only the rows of the whole manufacturer.
int existentes(db::Connection& main, const Selecao& s);

// Twelve months of zero quotas for the selection, replacing those
// existentes() counts. Returns the rows written.
int lancaAno(db::Connection& main, const Selecao& s);

// The manufacturer's rows of the year (of the collection when one is
// typed, otherwise every row of the year) copied to the salesperson
// scaled by the share, replacing those existentes() counts; COLECAO is
// null when no collection was typed. Returns the rows written.
int lancaVendedor(db::Connection& main, const Selecao& s, double share);

// Deletes one row by its ID.
void elimina(db::Connection& main, bool vendedor, int id);

// Every row of a manufacturer (COTREA), or of a salesperson's year for the
// manufacturer (COTREAVEN): how many and over how many years, and their
// deletion in one transaction.
struct Contagem {
  int linhas = 0;
  int anos = 0;
};
Contagem contaTodas(db::Connection& main, const Selecao& s);
int eliminaTodas(db::Connection& main, const Selecao& s);

// A grid row written back by its ID: the periods typed as dd/mm/yyyy, the
// quotas as numbers; only what was changed since the row was read (antes),
// never the grid's copy over another workstation's save. An unreadable
// date throws "Data inválida!!"; a value another workstation changed too,
// kCotaAlterada, and a row it deleted, kCotaExcluida (nothing written).
void gravaLinha(db::Connection& main, bool vendedor, const QVariantMap& antes, const QVariantMap& depois);
inline const QString kCotaAlterada = QStringLiteral("OUTRO USUÁRIO ALTEROU ESTA COTA - ELA FOI RECARREGADA");
inline const QString kCotaExcluida = QStringLiteral("OUTRO USUÁRIO EXCLUIU ESTA COTA - NADA FOI GRAVADO");

// The names the header fields show; nullopt when the code does not exist.
std::optional<QString> nomeVendedor(data::DataModule& dm, int codigo);
// A salesperson's row (NOME, EMAIL) on the given connections.
std::optional<data::Row> vendedor(db::Connection& main, db::Connection& trans, int codigo);
// The collections offered for a manufacturer (its own and those of every
// manufacturer), with their codes, in the table's order.
struct OpcaoColecao {
  int codigo = 0;
  QString descricao;
};
QVector<OpcaoColecao> colecoes(data::DataModule& dm, int rep);
// A collection's description by its code (the quotas keep the text).
QString descricaoColecao(db::Connection& main, db::Connection& trans, int codigo);

}  // namespace quotas
