#pragma once
#include <QDate>
#include <QHash>
#include <QVector>
#include <QString>
#include <functional>

#include "platform/core/Money.h"
#include "reports/Relatorio.h"

namespace db {
class Query;
}
class QVariant;

// What the order reports share in their gathering: the frame's filters as
// bound conditions on the orders, and the small name tables read once.
namespace reports::pedidos {

// " and P.CODIGOFORNECEDOR = :REP" ... for each of the frame's manufacturer,
// customer and salesperson filters that is set; the orders are aliased P.
QString condicoes(const Filtros& f);
// Binds the values condicoes() asked for.
void liga(db::Query& q, const Filtros& f);

// A filter whose button, caption label and undo button carry the names the
// window gave them ("SpeedButton14", "FCla", "SpeedButton15").
FiltroDecl filtroNomeado(Filtro tipo, const QString& legenda, const char* botao, const char* rotulo,
                         const char* desfazer);

// CODIGO -> the text of campo, the whole table in one statement (the name
// tables of manufacturers, salespeople, regions, classes and lines are
// small; the rows are many).
// The table is read on c's database's connection of the context.
QHash<int, QString> nomes(const Contexto& c, const char* tabela, const char* campo);

// A manufacturer as the order reports read it: its name (or trade name),
// its commission rate and whether it pays commission on IPI and ST.
struct RepresentadaLida {
  QString nome;
  bool temNome = false;  // the name shown is not null
  core::Money percentual;
  bool semImpostos = false;  // COMIPI: no commission on IPI and ST
};
// Every manufacturer, read once (the table is small).
QHash<int, RepresentadaLida> representadas(const Contexto& c, bool fantasia);

// The order numbers in bound lists of at most 1,000 (Firebird takes no more
// than 1,500 values in one IN list): ":P0, :P1, ..." for a part, and its
// values bound.
constexpr int kLote = 1000;
QString marcadores(qsizetype n);
void ligaLote(db::Query& q, const QList<int>& numeros);

// The orders (aliased P) of these numbers, in as few statements as their
// spread allows: numbers close together (a period's invoices point at the
// orders of a few months) in one range statement whose other orders are
// passed over, scattered ones in bound lists of kLote. consulta is the
// statement up to its WHERE, which this routine writes, resto what follows
// the condition on the number (" and ..."), liga binds resto's values and
// linha gets each asked-for row.
void pedidosPorNumeros(const Contexto& ctx, const QString& consulta, const QString& resto, const QList<int>& numeros,
                       const std::function<void(db::Query&)>& liga, const std::function<void(const db::Query&)>& linha);
// The same over any table on con: coluna ("NFPED.PEDIDO") holds the number,
// which is also the statement's first column.
void linhasPorNumeros(const Contexto& ctx, db::Connection& con, const QString& consulta, const QString& coluna,
                      const QString& resto, const QList<int>& numeros, const std::function<void(db::Query&)>& liga,
                      const std::function<void(const db::Query&)>& linha);

// An invoice posted against an order.
struct Nota {
  QString nf;
  int pedido = 0;
  QDate data;
  core::Money valor;
};
// The invoices of a period of billing dates (NFPED, one statement), by
// date, order and number.
QVector<Nota> notasDoPeriodo(Contexto& ctx, const QDate& inicio, const QDate& fim);
// Their orders' numbers, each once, in the invoices' order.
QList<int> pedidosDasNotas(const QVector<Nota>& notas);

// The current row of a statement read by position, each column's position
// found once after the statement ran: a list of 200,000 orders read twenty
// columns by name upper-cased and looked up each name in every row. The
// reads give what data::Row's typed reads give (the default for a null or
// a missing column).
class Campos {
 public:
  explicit Campos(const db::Query& q);  // after exec
  // The same columns of another statement (the next part of a list read in
  // parts): its current row read from now on.
  void de(const db::Query& q) { m_q = &q; }
  int operator[](const char* nome) const;  // -1 when absent
  bool nulo(int i) const;
  int inteiro(int i, int def = 0) const;
  double numero(int i) const;
  core::Money dinheiro(int i) const;
  QString texto(int i) const;
  QDate data(int i) const;

 private:
  QVariant valor(int i) const;
  const db::Query* m_q;
  QStringList m_nomes;
};

// One text for every row that shows the same (a customer's name, a city, a
// payment term): a list of 200,000 orders held a copy of each in each row.
class TextosUnicos {
 public:
  QString operator()(const QString& texto) {
    if (texto.isEmpty()) return texto;
    const auto it = m_vistos.constFind(texto);
    if (it != m_vistos.constEnd()) return *it;
    m_vistos.insert(texto, texto);
    return texto;
  }

 private:
  QHash<QString, QString> m_vistos;
};

// The freight divisor of a freight percentage typed as "10,00": 1,1000;
// 0 (no freight taken out) when the text is not a number.
core::Money fatorFrete(const QString& percentual);
// An order's value without IPI and ST when asked, then without the freight
// when a divisor is given; four decimals, ties to even.
core::Money valorLiquido(core::Money valor, core::Money ipi, core::Money st, bool semIpiSt, core::Money fator);

}  // namespace reports::pedidos
