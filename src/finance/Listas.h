#pragma once
#include <QDate>
#include <QString>
#include <QVector>
#include <atomic>
#include <optional>

#include "finance/Titulos.h"
#include "platform/core/Money.h"
#include "platform/db/Db.h"

// What the finance windows list, widget-free: the titles launched in a
// period (the entry window's search), what falls due in a period (its due
// list), the instalments of the query (134) and of the report (136), and
// the balance (137). Each reads its rows with one statement and the
// parties' names with one statement per table.
namespace data {
class DataModule;
}

namespace finance {

// Which rows: every one, the open ones, the settled ones.
enum Opcao { Todos = 0, Abertos = 1, Quitados = 2 };

struct PesquisaLancamentos {
  QDate de, ate;
  Parte parte = Parte::Nenhuma;
  int codigo = 0;  // 0: every party
  int tipo = AReceber;
  int opcao = Todos;
};
// The titles launched in the period, by ID.
db::Rows pesquisaLancamentos(db::Connection& main, const PesquisaLancamentos& p);

// The rows of the entry window's grids, read on demand.
// Every title by ID, or those whose name contains the text.
db::Rows gradeTitulos(db::Connection& main, const QString& contendo = QString());
db::Rows gradeTitulo(db::Connection& main, int id);
// A title's instalments by ID (only the open ones with abertas).
db::Rows gradeParcelas(db::Connection& main, int idLanFin, bool abertas = false);
// An instalment's cheques by ID (only the unpaid ones with abertos).
db::Rows gradeCheques(db::Connection& main, int idItem, bool abertos = false);
// The accounts of one type (0: every type), by reduced or expanded code.
db::Rows gradeContas(db::Connection& main, int tipo, bool porExpandido = false);

// What the due list and the query show of an instalment and its title.
struct LinhaParcela {
  int id = 0;  // row number
  int idLanFin = 0;
  QString titulo, codExp, nome;
  core::Money valor;
  QDate vencimento;
  QString banco, agencia, conta, cheque;  // a single blank without a cheque
  std::optional<core::Money> valorPago;
  QDate pagamento;
};

// One row of the due list: an instalment, or one of its cheques.
struct Vencimento : LinhaParcela {
  int idParcela = 0;
  int idCheque = 0;  // 0 on an instalment row
};
// What falls due between the dates: an instalment without cheques gives one
// row with its own due date; one with cheques a row per cheque that the
// option keeps (by the cheque's own situation) with the cheque's due date.
// The option also leaves out titles and instalments of the other
// situation; a party given restricts the list to its titles. By due date.
QVector<Vencimento> vencimentos(db::Connection& main, db::Connection& trans, const PesquisaLancamentos& p);

// The instalments of the query (134) and the report (136).
struct FiltroContas {
  QDate de, ate;
  bool porPagamento = false;  // the period on the payment date
  int tipo = AReceber;
  int opcao = Todos;
  int codRep = 0, codCli = 0, codVen = 0, codForCP = 0, codRed = 0;
};
// The bank columns: the instalment's first cheque's.
struct LinhaConta : LinhaParcela {
  QString historico;
};
// In due-date order (payment-date order with porPagamento and
// ordemPagamento), numbered from 1. Throws db::Error.
QVector<LinhaConta> contas(db::Connection& main, db::Connection& trans, const FiltroContas& f,
                           bool ordemPagamento = false, const std::atomic<bool>* cancelado = nullptr);

// The balance: instalments due in the period summed per account and up the
// levels of its code (1.01.001 also to 1.01.000 and 1.00.000), in code
// order. An instalment with cheques counts with its cheques' value. A
// receivable account's sum is net of the payables of the period booked on
// accounts whose counterpart it is (once per account). Perc: the share of
// the nearest top-level line before it, 100 on a top-level line, 0 where
// there is no reference.
enum TipoMovimento { MovTodos = 0, Previsto = 1, Realizado = 2 };
struct LinhaBalancete {
  QString conta, nome;
  core::Money valor;
  core::Money perc;
  int tipo = 0;  // 1 entry-level account, 0 group account
};
QVector<LinhaBalancete> balancete(db::Connection& main, const QDate& de, const QDate& ate, int movimento);

}  // namespace finance
