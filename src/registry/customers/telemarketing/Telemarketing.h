#pragma once
#include <QDate>
#include <QString>
#include <memory>
#include <optional>

#include "data/Records.h"

namespace report {
class Report;
}

// The telemarketing sheets (TELMAR, main database): per customer a running
// log of the negotiation, notes on the family and other preferences, and
// the date on which to call the customer back.
namespace registry::telemarketing {

// The call-back date stored for "none".
inline QDate semRetorno() { return QDate(1900, 1, 1); }

struct Ficha {
  int id = 0;  // 0: the customer has no sheet yet
  QString negociacao, familia, preferencia;
  QDate datRet;     // invalid: no call-back date
  QDate datUltGra;  // the last save
};

// The customer's sheet (the first by number), id 0 when it has none;
// linha: its row as read, when given (left empty without a sheet).
Ficha ficha(db::Connection& main, int codCli, data::Row* linha = nullptr);

// The customer the sheet is about (CLIENTE), nullopt when no customer has the code.
std::optional<data::Row> cliente(db::Connection& main, int codCli);
// "Telefone: ...", "Email: ...", "Celular: ..." with blank lines between.
QString dados(const data::Row& cliente);

// The line that starts a day's notes.
QString separador(const QDate& hoje);
// The log as the sheet opens: a new sheet starts with today's separator; a
// sheet last saved before today gets one more at its end.
QString abreNegociacao(const Ficha& f, const QDate& hoje);

// Saves the customer's sheet: the texts and the call-back date (an invalid
// one stores "none"), stamped with today; a customer without a sheet gets a
// new one under the next number, with its name. One transaction. Returns
// the sheet's number. With lida (fichaComoLida), the sheet as the screen
// loaded it: only what its user changed since is written
// (data::Records::saveChanges), and kAlteradaEmOutraEstacao, nothing
// written, when another workstation changed one of those texts meanwhile
// (or gave the customer a sheet the screen had not shown with it).
inline constexpr int kAlteradaEmOutraEstacao = -1;
int grava(data::DataModule& dm, int codCli, const QString& nomCli, const Ficha& textos, const QDate& hoje,
          const data::AsLoaded* lida = nullptr);
// The sheet as a screen loaded it: its row (linha empty: none then), with
// what the screen's fields gave right after (naTela).
data::AsLoaded fichaComoLida(const data::Row& linha, const Ficha& naTela);

// The sheets to call back within the period (both days included), by date.
std::unique_ptr<db::Query> retornos(db::Connection& main, const QDate& inicio, const QDate& fim);
// The call-back list: the firm's name, then one line per sheet.
std::unique_ptr<report::Report> relatorioRetornos(db::Query& sheets, const QString& firma, const QDate& inicio,
                                                  const QDate& fim);

}  // namespace registry::telemarketing
