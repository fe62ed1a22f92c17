#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <QVector>
#include <memory>

#include "reports/Relatorio.h"

namespace data {
class DataModule;
}

// The mailing list of customers with orders in a period: who bought, when
// last, and the address to write to; printed, written as a workbook, and
// shown one address a line for the e-mail.
namespace reports::mailing {

struct Filtro {
  QDate inicio, fim;      // order dates, both included
  int codRep = 0;         // one manufacturer, 0 any
  int diasSemPedido = 0;  // only orders at most this many days old; 0 any
  QList<int> clientes;    // only these customers; empty any
  QDate hoje = QDate::currentDate();
};

struct Cliente {
  int codigo = 0;
  QString nome, telefone, cidade, email;
  QString nomEmp;      // trade name of the manufacturer of the latest order
  QDate ultimaCompra;  // the latest qualifying order
};

// The customers with at least one order in the period that is not
// cancelled (CANCELADO 4 to 6), of an active manufacturer, within the
// filters; by name. Throws db::Error.
QVector<Cliente> clientesComPedidos(db::Connection& main, db::Connection& trans, const Filtro& f);
QVector<Cliente> clientesComPedidos(data::DataModule& dm, const Filtro& f);

// The customers as the rows of window 143 (the columns of colunas()), and
// back.
const QVector<Coluna>& colunas();
Linha linha(const Cliente& c);
QVector<Cliente> clientes(const Tabela& t);

// The printed list: title, the firm, the manufacturer filter and the period.
std::unique_ptr<report::Report> relatorio(const QVector<Cliente>& clientes, const QString& firma,
                                          const QString& filtroRep, const QString& periodo);

// "05 . 03 . 2024": kept as text by a spreadsheet.
QString dataTexto(const QDate& d);

// The list as a workbook: heading rows, then name, address and date of
// the latest order.
void planilha(excel::NovaPlanilha& p, const QVector<Cliente>& clientes, const QString& repr, const QString& periodo);
// The same written to a file in a folder that exists (beside it and moved
// in). False with the reason when it cannot be written.
bool gravaPlanilha(const QString& caminho, const QVector<Cliente>& clientes, const QString& repr,
                   const QString& periodo, QString* erro = nullptr);

}  // namespace reports::mailing
