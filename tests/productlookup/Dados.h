/*
 * Fills the product tables of a test database with a small catalogue and puts fake lookup windows
 * where the program would open real ones. The rows are tied together by manufacturer, class and
 * sequence, so the same three numbers have to be passed for a product and for its sizes, colours
 * and prices. A fake window registers itself for as long as its object lives, and the test's
 * dialog handler must pass each dialog to it to have the choice filled in.
 */
#pragma once
// A small catalogue for the product windows' tests.
#include <QDialog>
#include <QStringList>
#include <QVariantMap>
#include <vector>

#include "app/WindowRegistry.h"
#include "data/Records.h"
#include "platform/db/Db.h"

namespace dados {

inline void exec(db::Connection& c, const QString& sql) { db::execute(c, sql); }

inline void representada(db::Connection& t, int codigo, const QString& nome, const QString& dirFig = QString()) {
  db::Query q(t, QStringLiteral("insert into REPRES (CODIGO, NOME, DIRFIG, ESTADO) values (:C, :N, :D, 0)"));
  q.bind(QStringLiteral("C"), codigo).bind(QStringLiteral("N"), nome).bind(QStringLiteral("D"), dirFig).exec();
}

// The last fields may be left out, which gives a price of 10, ATIVADO 0, no bar code and no taxes.
// The texts are plain pointers read as UTF-8 when the row is inserted, so they must still be valid
// then.
struct Produto {
  int rep, cla, seq;
  const char* codigo;
  const char* descricao;
  const char* colecao;
  double preco = 10;
  int ativado = 0;
  const char* barra = "";
  double ipi = 0, st = 0;
};

inline void produto(db::Connection& t, const Produto& p) {
  db::Query q(t, QStringLiteral("insert into PRODUTO (COD_LINHA, COD_CLASSE, SEQ_USUARIO, COD_DA_FABRICA, DESCRICAO, "
                                "LINHA, PRECO_VENDA, ATIVADO, COD_BARRA, PERCIPI, SUBTRI, SEQTAM) values (:L, :C, "
                                ":S, :COD, :D, :LIN, :P, :A, :B, :I, :ST, 1)"));
  q.bind(QStringLiteral("L"), p.rep)
      .bind(QStringLiteral("C"), p.cla)
      .bind(QStringLiteral("S"), p.seq)
      .bind(QStringLiteral("COD"), QString::fromUtf8(p.codigo))
      .bind(QStringLiteral("D"), QString::fromUtf8(p.descricao))
      .bind(QStringLiteral("LIN"), QString::fromUtf8(p.colecao))
      .bind(QStringLiteral("P"), p.preco)
      .bind(QStringLiteral("A"), p.ativado)
      .bind(QStringLiteral("B"), QString::fromUtf8(p.barra))
      .bind(QStringLiteral("I"), p.ipi)
      .bind(QStringLiteral("ST"), p.st)
      .exec();
}

// Sizes, colours and prices of a product.
inline void detalhes(db::Connection& t, int rep, int cla, int seq, const QStringList& tamanhos,
                     const QStringList& cores, const std::vector<std::pair<QString, double>>& precos) {
  data::Records r(t);
  // Counts from 1 in list order and starts again for the colours: sizes P and M get SEQUENCIATAM 1
  // and 2, and the first colour gets 1 again.
  int n = 0;
  for (const QString& tam : tamanhos)
    r.insert("TAMPRO", {{"CODIGOFORNECEDOR", rep}, {"CODIGOCLASSE", cla}, {"SEQUENCIA", seq}, {"SEQUENCIATAM", ++n},
                        {"TAMANHO", tam}, {"QTDVEN", 6}});
  n = 0;
  for (const QString& cor : cores)
    r.insert("CORPRO", {{"CODIGOFORNECEDOR", rep}, {"CODIGOCLASSE", cla}, {"SEQUENCIA", seq}, {"SEQUENCIACOR", ++n},
                        {"DESCRICAO", cor}});
  for (const auto& [ref, preco] : precos)
    r.insert("PREPRO", {{"LINHA", rep}, {"CLASSE", cla}, {"SEQ", seq}, {"REFERENCIA", ref}, {"PRECO", preco}});
}

// No row, a Null and a real zero all come back as 0, so a test cannot tell them apart by this
// value.
inline int conta(db::Connection& c, const QString& sql) { return db::scalar(c, sql).value_or(0).toInt(); }

// A stand-in lookup window under a number: the choice is what the test
// puts in `escolha` (nothing: no choice); the presets it got are kept.
struct StandIn {
  int numero;
  QVariantMap escolha;
  QVariantMap recebido;
  explicit StandIn(int n) : numero(n) {
    // The factory keeps a pointer to this object, so it must stay where it was built, neither
    // copied nor moved, until the destructor takes the number out of the registry.
    app::WindowRegistry::instance().add(n, [this] {
      auto* d = new QDialog;
      // The number is padded to three digits, so 7 gives RepForDet007.
      d->setObjectName(QStringLiteral("RepForDet%1").arg(numero, 3, 10, QLatin1Char('0')));
      d->setProperty("stand", numero);
      return d;
    });
  }
  ~StandIn() { app::WindowRegistry::instance().remove(numero); }
  // For ScriptedDialogs::onModal: answers when the window is this one.
  bool responde(QDialog* d) {
    // A dialog without the property reads as 0 and is turned down, which holds as long as numero
    // is not 0 itself.
    if (d->property("stand").toInt() != numero) return false;
    recebido.clear();
    // Copied before Escolha is set, so the answer does not appear among the presets of a new
    // window; the "stand" mark does.
    for (const QByteArray& p : d->dynamicPropertyNames()) recebido.insert(QString::fromLatin1(p), d->property(p));
    d->setProperty("Escolha", escolha);
    return true;
  }
};

}  // namespace dados
