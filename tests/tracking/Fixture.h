/*
 * Builds a fresh installation for each test, with fixed customers, manufacturers, salespeople and
 * one carrier, and gives helpers that add orders and invoices to it. SetUp inserts the fixed rows
 * first, so the default codes in Pedido and nota point at rows that exist. Orders go to the main
 * database and invoices to the trans one, and neither helper updates what the other wrote. Tests
 * read results back with valor and see the dialogs through dlg.
 */
#pragma once
// The tracking tests' installation: a few customers, manufacturers and
// salespeople, and orders with invoices, titles and commissions written as
// billing writes them.
#include <QDate>
#include <gtest/gtest.h>

#include "data/DataModule.h"
#include "data/Records.h"
#include "platform/db/Db.h"
#include "support/TestEnv.h"

namespace rastreio {

// The defaults make a plain order of customer 1, manufacturer 10 and salesperson 3. A test sets
// the number and just the fields it is about.
struct Pedido {
  int numero = 0;
  int cliente = 1;
  int rep = 10;
  int vendedor = 3;
  QDate data = QDate(2026, 3, 10);
  double valor = 100;
  int cancelado = 0;
  int bordero = 0;
  QString ordCom = QStringLiteral("..");
  int bloco = 0;
  double qtdTotal = 0;
  double perComRep = 0;
  int lancado = 1;
};

class Base : public ::testing::Test {
 protected:
  void SetUp() override {
    inst.dm();
    data::Records main(dm().main()), trans(dm().trans());
    main.insert("CLIENTE", {{"CODIGO", 1}, {"NOME", "LOJA AZUL"}, {"CIDADE", "CAMPINAS"}, {"UF", "SP"},
                            {"EMAIL", "azul@loja.com.br"}, {"SITUACAO", 0}});
    main.insert("CLIENTE", {{"CODIGO", 2}, {"NOME", "LOJA VERDE"}, {"CIDADE", "SANTOS"}, {"UF", "SP"},
                            {"EMAIL", "verde@loja.com.br"}, {"SITUACAO", 0}});
    // This customer has no e-mail, unlike the other two.
    main.insert("CLIENTE", {{"CODIGO", 3}, {"NOME", "BAZAR CENTRAL"}, {"CIDADE", "ITU"}, {"UF", "SP"},
                            {"SITUACAO", 0}});
    trans.insert("REPRES", {{"CODIGO", 10}, {"NOME", "CALCADOS SUL"}, {"CASADECIMAL", 0}});
    trans.insert("REPRES", {{"CODIGO", 20}, {"NOME", "BOLSAS NORTE"}, {"CASADECIMAL", 1}});
    trans.insert("VENDEDOR", {{"CODIGO", 3}, {"NOME", "CARLOS"}});
    trans.insert("VENDEDOR", {{"CODIGO", 4}, {"NOME", "MARTA"}});
    trans.insert("TRANSP", {{"CODIGO", 4}, {"DESCRICAO", "RAPIDAO"}});
  }
  data::DataModule& dm() { return inst.dm(); }

  // Writes the order as not yet delivered: nothing delivered, and the balance equal to the full
  // value. The salesperson's own number is the order's plus 5000, so 12 gives 5012 and the two
  // cannot be mixed up unnoticed.
  void pedido(const Pedido& p) {
    data::Records main(dm().main());
    main.insert("CAPPED", {{"PEDIDO", p.numero},
                           {"PEDIDOVENDEDOR", p.numero + 5000},
                           {"CODIGOCLIENTE", p.cliente},
                           {"CODIGOFORNECEDOR", p.rep},
                           {"CODIGOVENDEDOR", p.vendedor},
                           {"CODIGOTRANSPORTADORA", 4},
                           {"DATAPEDIDO", p.data},
                           {"DATAENTREGA", "IMEDIATA"},
                           {"CONDICAOPAGAMENTO", "30/60"},
                           {"VALORPEDIDO", p.valor},
                           {"VALORENTREGUE", 0.0},
                           {"SALDOPEDIDO", p.valor},
                           {"CANCELADO", p.cancelado},
                           {"BORDERO", p.bordero},
                           {"ORDCOM", p.ordCom},
                           {"PEDSEQREP", p.bloco},
                           {"QTDTOTAL", p.qtdTotal},
                           {"PERCOMREP", p.perComRep},
                           {"LANCADO", p.lancado},
                           {"MOTIVO", "SEM ESTOQUE"}});
  }

  // Writes the invoice row alone: the order's delivered value and balance stay as they were.
  // Customer 1 and the order date 10/03/2026 are fixed, matching the defaults of Pedido, so an
  // order with another customer or date will differ from its invoice.
  void nota(int rep, const QString& nf, int pedido, double valor, const QDate& fat, double qtd = 0,
            double comissao = 0, int codTra = 0) {
    data::Records trans(dm().trans());
    trans.insert("NFPED", {{"REP", rep},
                           {"NF", nf},
                           {"PEDIDO", pedido},
                           {"VALOR", valor},
                           {"DATAPEDIDO", QDate(2026, 3, 10)},
                           {"COMISSAODIGITADA", comissao},
                           {"DATAFATURAMENTO", fat},
                           {"CODCLI", 1},
                           {"QTDFAT", qtd},
                           {"CODTRA", codTra}});
  }

  // A query that yields no value gives an invalid QVariant, which converts to 0 or an empty text.
  QVariant valor(db::Connection& c, const QString& sql) { return db::scalar(c, sql).value_or(QVariant()); }
  QVariant valor(db::Connection& c, const char* sql) { return valor(c, QString::fromUtf8(sql)); }

  testsupport::TestInstallation inst;
  testsupport::ScriptedDialogs dlg;
};

}  // namespace rastreio
