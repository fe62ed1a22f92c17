#pragma once
#include <QString>

#include "reports/Relatorio.h"

// What the analysis windows' declarations share.
#include <QDate>
#include <functional>

#include "platform/core/Money.h"

namespace db {
class Connection;
class Query;
}

namespace reports::analises {

// Reads the current row of a statement by column position, the positions
// found once: reading by name looks every field's name up again for every
// row, which over millions of items costs more than the reading itself.
class Leitor {
 public:
  explicit Leitor(const db::Query& q) : m_q(q) {}
  int coluna(const QString& nome) const;  // -1 when absent
  int inteiro(int i) const;
  double numero(int i) const;
  core::Money dinheiro(int i) const;
  QString texto(int i) const;
  QDate data(int i) const;

 private:
  const db::Query& m_q;
};

// Walks a run's rows that come by customer, the one that counts first
// (newest date, then highest number): toma is called with each row of a
// customer until it takes one (returns true), then the customer's other
// rows are passed over. The cancel is answered every 1,024 rows.
void primeiroDeCada(db::Query& q, Contexto& c, const QString& campoCliente, const std::function<bool(int)>& toma);

// The period of the windows without a default or a calendar: "Data
// inválida!!", the fields named as the window names them.
Periodo periodoSemPadrao(const QString& nomeInicio, const QString& nomeFim);

// The region filter; a lookup without a row says "REGIÃO NÃO SELECIONADA...".
FiltroDecl filtroRegiao();

// A class or collection filter whose lookup lists the chosen manufacturer's
// rows; semRepresentada is said instead while none is chosen.
FiltroDecl daRepresentada(Filtro tipo, const QString& legenda, const QString& semRepresentada);

// The salesperson's e-mail address; empty when there is none.
QString emailVendedor(db::Connection& trans, int codigo);

// Each part's share of their sum in per cent (10 is ten per cent); all 0
// when the sum is 0.
QVector<double> percentuais(const QVector<double>& partes);

// "'" + code + "'", quotes inside doubled: a code the sheet keeps as text.
QString entreAspas(const QString& codigo);

// The rows in the order of these columns' texts (a layout that breaks on
// them); ties keep their order.
Tabela ordenada(const Tabela& t, const QStringList& campos);

}  // namespace reports::analises
