/*
 * Fills the databases with the registry rows and documents that a calculation needs before it can
 * run. Customers go to the main connection, manufacturers, their settings and products to the
 * trans connection, and documents to whichever connection their kind names. A test stores the
 * registry rows first, then a header, then its items, and calculates. The prices and texts stored
 * with an item are placeholders that a calculation overwrites, so a test can tell from them
 * whether anything was written. The readers at the end fetch single values back for comparison.
 */
#pragma once
// Small builders of registry rows and documents for the document tests.
#include <QDate>
#include <initializer_list>

#include "data/DataModule.h"
#include "documents/DocumentTables.h"
#include "platform/core/Money.h"

namespace docfixture {

// A sitIpi of 1 makes the calculation leave out both IPI and ST for this customer; the default 0
// charges them.
inline void addCustomer(data::DataModule& dm, int code, int sitIpi = 0) {
  db::Query q(dm.main(), QStringLiteral("insert into CLIENTE (CODIGO, NOME, CGC, SITIPI) values (:C, :N, :G, :S)"));
  q.bind(QStringLiteral("C"), code)
      .bind(QStringLiteral("N"), QStringLiteral("Cliente %1 Ação").arg(code))
      .bind(QStringLiteral("G"), QStringLiteral("11.222.333/0001-81"))
      .bind(QStringLiteral("S"), sitIpi)
      .exec();
}

// With ipiIncide "S" the order calculation drops IPI but still charges ST; "N" charges both.
inline void addManufacturer(data::DataModule& dm, int code, const QString& ipiIncide = QStringLiteral("N")) {
  db::Query q(dm.trans(), QStringLiteral("insert into REPRES (CODIGO, NOME, IPIINCIDE) values (:C, :N, :I)"));
  q.bind(QStringLiteral("C"), code)
      .bind(QStringLiteral("N"), QStringLiteral("Fábrica %1").arg(code))
      .bind(QStringLiteral("I"), ipiIncide)
      .exec();
}

// The settings are one string read by position, so par has to carry its '0' and '1' characters at
// the right places.
inline void setParEmp(data::DataModule& dm, int code, const QString& par) {
  db::Query q(dm.trans(), QStringLiteral("insert into PAREMP (CODIGO, PARAMETRO) values (:C, :P)"));
  q.bind(QStringLiteral("C"), code).bind(QStringLiteral("P"), par).exec();
}

// An ativado of 3 gives a product that takes no discount on orders, while 0 gives an ordinary one.
// The code is stored as the description too.
inline void addProduct(data::DataModule& dm, int linha, int classe, int seq, const QString& code, int ativado) {
  db::Query q(dm.trans(), QStringLiteral("insert into PRODUTO (COD_LINHA, COD_CLASSE, SEQ_USUARIO, COD_DA_FABRICA, "
                                         "DESCRICAO, ATIVADO) values (:L, :C, :S, :F, :D, :A)"));
  q.bind(QStringLiteral("L"), linha)
      .bind(QStringLiteral("C"), classe)
      .bind(QStringLiteral("S"), seq)
      .bind(QStringLiteral("F"), code)
      .bind(QStringLiteral("D"), code)
      .bind(QStringLiteral("A"), ativado)
      .exec();
}

// VALORPEDIDO starts at 0, so a zero read back later means that no calculation has written the
// header.
inline void addHeader(data::DataModule& dm, const documents::DocumentKind& kind, int pedido, int customer,
                      int manufacturer, double perNf = 0, const QString& observacao = QStringLiteral("Obs")) {
  documents::Row r;
  r.insert(QStringLiteral("PEDIDO"), pedido);
  r.insert(QStringLiteral("PEDIDOREP"), QStringLiteral("0"));
  r.insert(QStringLiteral("CODIGOCLIENTE"), customer);
  r.insert(QStringLiteral("CODIGOFORNECEDOR"), manufacturer);
  r.insert(QStringLiteral("DATAPEDIDO"), QDate(2026, 12, 16));
  r.insert(QStringLiteral("COMPRADOR"), QStringLiteral("João"));
  r.insert(QStringLiteral("OBSERVACAO"), observacao);
  r.insert(QStringLiteral("PERNFPF"), perNf);
  r.insert(QStringLiteral("VALORPEDIDO"), 0.0);
  documents::insertHeader(documents::documentConnection(dm, kind), kind, r);
}

// Callers use designated initializers, which must follow the order of declaration, so a new field
// belongs where existing calls still compile. The sizes do not own their numbers and are read
// within the call that lists them.
struct ItemValues {
  int item = 1;
  QString produto = QStringLiteral("P1");
  double valor = 100;
  double qtd = 1;
  std::initializer_list<double> sizes = {};
  double percDes = 0;
  double ipi = 0;
  double st = 0;
  QString cor = QStringLiteral(".");
  int fornecedor = 10;
  int classe = 1;
};

// PRECOUNITARIO 1 and DES "antes" are the marks of an item not yet calculated; tests compare
// against them after a look or a failure.
inline void addItem(data::DataModule& dm, const documents::DocumentKind& kind, int pedido, const ItemValues& s) {
  documents::Row r;
  r.insert(QStringLiteral("PEDIDO"), pedido);
  r.insert(QStringLiteral("FORNECEDOR"), s.fornecedor);
  r.insert(QStringLiteral("CLASSE"), s.classe);
  r.insert(QStringLiteral("SEQUSUARIO"), s.item);
  r.insert(QStringLiteral("COR"), s.cor);
  r.insert(QStringLiteral("SEQ"), 1);
  r.insert(QStringLiteral("ITEM"), s.item);
  r.insert(QStringLiteral("PRODUTO"), s.produto);
  r.insert(QStringLiteral("QTDTOTAL"), s.qtd);
  r.insert(QStringLiteral("PRECOUNITARIO"), 1.0);
  r.insert(QStringLiteral("PRECOTOTAL"), 1.0);
  r.insert(QStringLiteral("DESCRICAO"), QStringLiteral("Sandália couro “premium”"));
  r.insert(QStringLiteral("TIPO"), QStringLiteral("A"));
  // Sizes fill T1, T2 and so on in the order given, and columns without a size are left out of the
  // row.
  int k = 1;
  for (double z : s.sizes) r.insert(QStringLiteral("T%1").arg(k++), z);
  r.insert(QStringLiteral("PERCDES"), s.percDes);
  r.insert(QStringLiteral("IPIPER"), s.ipi);
  r.insert(QStringLiteral("VALORDIGITADO"), s.valor);
  r.insert(QStringLiteral("DES"), QStringLiteral("antes"));
  r.insert(QStringLiteral("COMPLEMENTO"), s.cor);
  r.insert(QStringLiteral("UNIDADE"), QStringLiteral("PR"));
  r.insert(QStringLiteral("SUBTRI"), s.st);
  r.insert(QStringLiteral("COMDES"), QStringLiteral("Comentário\r\nsegunda linha"));
  documents::insertItem(documents::documentConnection(dm, kind), kind, r);
}

// One value of a row, read as money (FLOAT columns round back to four decimals).
inline core::Money money(db::Connection& c, const QString& sql) {
  // An empty result reads as zero money, the same as a stored zero.
  const auto v = db::scalar(c, sql);
  return v ? core::Money::fromDouble(v->toDouble()) : core::Money();
}

inline QString text(db::Connection& c, const QString& sql) {
  const auto v = db::scalar(c, sql);
  return v ? v->toString() : QString();
}

// The literal must parse with a point as decimal separator, because the result is dereferenced
// directly.
inline core::Money M(const char* s) { return *core::Money::parse(QString::fromLatin1(s), QLatin1Char('.')); }

}  // namespace docfixture
