#pragma once
#include <QString>
#include <QStringList>
#include <QVector>
#include <array>

#include "platform/core/Money.h"
#include "reports/Relatorio.h"

// The annual follow-up: one year of orders month by month per group
// (manufacturer, customer, region, collection, salesperson, product), each
// month's share of the group's year and the group's share of the whole.
namespace reports::vendas {

enum class Grupo { Representada, Cliente, Regiao, Colecao, Vendedor, Produto };

struct OpcoesAnual {
  Grupo grupo = Grupo::Representada;
  QString ano;              // as typed
  bool semIpiSt = false;    // the order's value without IPI and ST
  bool porPedidos = false;  // Q counts orders (invoices by billing), not pieces
  bool faturamento = false; // manufacturers: the year's invoices by billing date
  bool grupos = false;      // customers: a group's customers in one row
  bool vendedoresAtivos = false;  // salespeople: the active ones only
  bool documentos = true;   // list the documents taken (in date order)
};

struct LinhaAnual {
  QString codigo;
  QString descricao;
  std::array<core::Money, 12> v{};
  std::array<double, 12> q{};
  std::array<double, 12> p{};  // month k's share of the row's year, per cent
  double pecTot = 0;            // the row's share of all rows' value, per cent
  core::Money valTot;
  double qtdTot = 0;
  int ordena = 0;
};

struct Anual {
  QVector<LinhaAnual> linhas;  // in print order: the largest share first
  QStringList documentos;      // the documents taken, one line each
};

// The year's first and last day; invalid dates when the text is not a
// year of four digits.
QDate inicioDoAno(const QString& ano);
QDate fimDoAno(const QString& ano);

// Builds the year of o.ano (products with a collection chosen: every date)
// under the frame's filters: manufacturer, customer, salesperson, region
// and state of the customer, collection (f.codCol, by its name), classes
// (products: the items of those classes; customers: the pieces of those
// classes). Cancelled orders (BORDERO 3) count for products only. Throws
// db::Error; Cancelado.
Anual acompanhamento(Contexto& ctx, const Filtros& f, const OpcoesAnual& o);

// The shares and the print order of accumulated rows: PecTot against the
// grand total (0 for every row when that is 0), the month shares (0 in a
// row whose year is 0), Ordena from 99,999,999 down for the smallest share
// up; rows sorted so, equal shares by description.
void calculaParticipacao(QVector<LinhaAnual>& linhas);

// part as a percentage of whole; 0 when whole is 0
inline double percentual(core::Money parte, core::Money todo) {
  if (todo == core::Money()) return 0;
  return double(parte.raw()) * 100.0 / double(todo.raw());
}

}  // namespace reports::vendas
