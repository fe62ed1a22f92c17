/*
 * Gives each billing test a seeded installation, the means to drive a posting, and ways to read
 * back what it wrote. SetUp fills the master rows: customers go to the main database,
 * manufacturers, salespeople and the carrier to trans. A test then adjusts a Pedido, stores it
 * with pedido(), builds a posting with baixa() and passes it on with the callback from
 * respostas(). That callback takes its answers from fila and logs the questions in perguntas, two
 * members a test may also change directly. valor, real and inteiro read single values from either
 * connection.
 */
#pragma once
// The billing tests' installation: customers, two manufacturers (one paid
// at billing, one that pays as the customer pays), salespeople and orders
// as order entry leaves them.
#include <QDate>
#include <QLocale>
#include <gtest/gtest.h>

#include "billing/Baixa.h"
#include "platform/core/Format.h"
#include "data/DataModule.h"
#include "data/Records.h"
#include "platform/db/Db.h"
#include "support/TestEnv.h"

namespace faturamento {

constexpr int kRep = 10;         // commission at billing
constexpr int kRepTitulos = 20;  // commission as the customer pays (PAGCOM 1)

// The defaults describe an unbilled order of 1.000,00 from kRep, so a test sets the number and
// whatever else it is about.
struct Pedido {
  int numero = 0;
  int cliente = 1;
  int rep = kRep;
  int vendedor = 3;
  double valor = 1000;
  double ipi = 0, st = 0;
  double perComRep = 0, perComVen = 0;
  QString condicao = QStringLiteral("30/60/90");
  QString ordCom = QStringLiteral("..");
  double qtdTotal = 100;
  int lancado = 0;
};

class Base : public ::testing::Test {
 protected:
  // A derived fixture that overrides this has to call Base::SetUp first, or the rows below are
  // absent. QLocale::setDefault acts on the whole process, not just on this fixture.
  void SetUp() override {
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    data::Records main(dm().main()), trans(dm().trans());
    main.insert("CLIENTE", {{"CODIGO", 1}, {"NOME", "LOJA AZUL"}, {"CGC", "11.222.333/0001-81"},
                            {"EMAIL", "azul@loja.com.br"}, {"SITUACAO", 0}});
    main.insert("CLIENTE", {{"CODIGO", 2}, {"NOME", "ANA DA SILVA"}, {"CGC", "529.982.247-25"}, {"SITUACAO", 0}});
    trans.insert("REPRES", {{"CODIGO", kRep}, {"NOME", "CALCADOS SUL"}, {"NOMEFANTASIA", "SUL"},
                            {"CNPJ", "12.345.678/0001-95"}, {"PERCENTUALCOMISSAO", 10.0}, {"COMIPI", 0},
                            {"PAGCOM", 0}});
    trans.insert("REPRES", {{"CODIGO", kRepTitulos}, {"NOME", "BOLSAS NORTE"}, {"NOMEFANTASIA", "NORTE"},
                            {"PERCENTUALCOMISSAO", 5.0}, {"COMIPI", 0}, {"PAGCOM", 1}, {"PERCOMFAT", 0.0}});
    // With CONCOM 0 and a PAGCOM 1 manufacturer, the commission waits for the customer's payment.
    // Tests that want it released at billing set CONCOM to 1.
    trans.insert("VENDEDOR", {{"CODIGO", 3}, {"NOME", "CARLOS"}, {"COMISSAO", 2.0}, {"CONCOM", 0}});
    trans.insert("VENDEDOR", {{"CODIGO", 4}, {"NOME", "MARTA"}, {"COMISSAO", 1.0}, {"CONCOM", 0}});
    trans.insert("TRANSP", {{"CODIGO", 4}, {"DESCRICAO", "RAPIDAO"}});
  }
  data::DataModule& dm() { return inst.dm(); }

  void pedido(const Pedido& p) {
    data::Records main(dm().main());
    // The row starts consistent: nothing is delivered, so SALDOPEDIDO equals VALORPEDIDO.
    // VALORCOMISSAO and SALDOCOMISSAO are not set here; a test that needs them beforehand updates
    // the row afterwards.
    main.insert("CAPPED", {{"PEDIDO", p.numero},
                           {"PEDIDOVENDEDOR", p.numero + 5000},
                           {"CODIGOCLIENTE", p.cliente},
                           {"CODIGOFORNECEDOR", p.rep},
                           {"CODIGOVENDEDOR", p.vendedor},
                           {"CODIGOTRANSPORTADORA", 4},
                           {"DATAPEDIDO", QDate(2026, 3, 10)},
                           {"CONDICAOPAGAMENTO", p.condicao},
                           {"VALORPEDIDO", p.valor},
                           {"VALORENTREGUE", 0.0},
                           {"SALDOPEDIDO", p.valor},
                           {"TOTIPI", p.ipi},
                           {"TOTSUBTRI", p.st},
                           {"PERCOMREP", p.perComRep},
                           {"PERCOMVEN", p.perComVen},
                           {"ORDCOM", p.ordCom},
                           {"QTDTOTAL", p.qtdTotal},
                           {"CANCELADO", 0},
                           {"BORDERO", 2},
                           {"LANCADO", p.lancado}});
  }

  // Order 61 billed by invoice 7001 of 1.000,00 (its commission 100,00 still
  // to settle) in two open titles of 500,00 due on 10 and 11/05/2026.
  void notaComDoisTitulos() {
    Pedido p;
    p.numero = 61;
    p.perComRep = 10;
    p.perComVen = 2;
    pedido(p);
    // These rows are written directly, without baixa::lanca, so LANCADO and VALORENTREGUE stay 0
    // and no COMVEN movement exists.
    data::Records(dm().main()).update("CAPPED", data::Where::eq("PEDIDO", 61),
                                      {{"VALORCOMISSAO", 100.0}, {"SALDOCOMISSAO", 100.0}});
    data::Records t(dm().trans());
    for (int i = 1; i <= 2; ++i)
      t.insert("DEBCLI", {{"REPRESENTADA", kRep}, {"SEQ", i}, {"DATAVENCIMENTO", QDate(2026, 5, 9 + i)},
                          {"VALOR", 500.0}, {"NRPEDIDO", 61}, {"SITUACAO", 0}, {"SALDOPEDIDO", 0.0},
                          {"TITULO", QStringLiteral("7001/%1").arg(i)}, {"CODCLI", 1}, {"CODVEN", 3},
                          {"NF", QStringLiteral("7001")}, {"TIPO", 0}});
    t.insert("NFPED", {{"REP", kRep}, {"NF", QStringLiteral("7001")}, {"PEDIDO", 61}, {"VALOR", 1000.0},
                       {"DATAPEDIDO", QDate(2026, 3, 10)}, {"COMISSAODIGITADA", 0.0},
                       {"DATAFATURAMENTO", QDate(2026, 4, 10)}, {"CODCLI", 1}});
  }

  // A posting as the window fills it: the whole value, 10 per cent typed.
  billing::baixa::Baixa baixa(int pedido, const QString& nf, double valor, double comissao = 0) {
    // comVen is not assigned, which is different from a typed 0: the salesperson's registered
    // percentage then applies.
    billing::baixa::Baixa b;
    b.pedido = pedido;
    b.nf = nf;
    b.faturamento = QDate(2026, 4, 10);
    // Differs from the billing date so that a test can tell which of the two reached a column.
    b.pagamentoComissao = QDate(2026, 4, 30);
    b.valorEntregue = core::Money::fromDouble(valor);
    b.quantidade = core::Money::fromInt(10);
    b.comPed = core::Money::fromInt(10);
    b.valCom = b.valComOri = core::Money::fromDouble(comissao);
    return b;
  }

  // Answers the posting's questions in order (Yes when none is left) and
  // keeps what was asked.
  billing::baixa::Pergunta respostas(std::initializer_list<ui::Answer> r = {}) {
    fila = r;
    // The lambda captures this, not a copy of r. It must not outlive the fixture, and a later
    // respostas() or an assignment to fila changes the answers of a callback already handed out.
    // perguntas is not cleared here, so a test that counts questions clears it first.
    return [this](const QString& texto) {
      perguntas << texto;
      if (fila.isEmpty()) return ui::Answer::Yes;
      return fila.takeFirst();
    };
  }

  // When db::scalar yields no value a null QVariant takes its place, so the numeric readers give
  // 0. An expected 0 therefore does not prove that a row exists.
  QVariant valor(db::Connection& c, const QString& sql) { return db::scalar(c, sql).value_or(QVariant()); }
  double real(db::Connection& c, const char* sql) { return valor(c, QString::fromUtf8(sql)).toDouble(); }
  int inteiro(db::Connection& c, const char* sql) { return valor(c, QString::fromUtf8(sql)).toInt(); }

  // Declared first, so it is built before the other members and destroyed after them.
  testsupport::TestInstallation inst;
  testsupport::ScriptedDialogs dlg;
  QList<ui::Answer> fila;
  QStringList perguntas;
};

}  // namespace faturamento
