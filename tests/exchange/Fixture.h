/*
 * Builds the two sets of databases between which orders travel and offers helpers to fill and
 * query them. Base::SetUp creates both installations, puts the same registries in each through
 * cadastros, and gives clients to the sender alone. A test can then add orders with pedido, mark
 * where they were made with feitoEm, and compare the sides with valor and conta. Fixed codes tie
 * the rows together across the helpers, so a code changed in one has to change in the others.
 */
#pragma once
// The exchange tests' installations: a salesperson's that sends orders and
// the central office's that receives them, each its own databases. Both
// live at once; the program folder of the one made last (the central
// office's) is where packets are made and unpacked.
#include <QDate>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "data/DataModule.h"
#include "data/Records.h"
#include "platform/db/Db.h"
#include "platform/paths/Paths.h"
#include "support/TestEnv.h"

namespace troca {

// Client 1 gets this company number and client 2 the personal one below, so both lengths are
// present: 18 and 14 characters, punctuation included.
inline const QString kCnpjLoja = QStringLiteral("11.222.333/0001-81");
inline const QString kCpfPessoa = QStringLiteral("529.982.247-25");
inline const QString kCorLonga = QStringLiteral("AZUL MARINHO COM LISTRAS");  // longer than a discount colour

// The registries both installations share: manufacturers, a salesperson, a carrier.
inline void cadastros(data::DataModule& dm) {
  // These rows go to the trans database, not to main. Codes 10, 3 and 4 are what an order points
  // at by default for its rep, salesperson and carrier; 20 comes into play when a test sets
  // Pedido::rep.
  data::Records trans(dm.trans());
  trans.insert("REPRES", {{"CODIGO", 10}, {"NOME", "CALCADOS SUL"}, {"CNPJ", "22.333.444/0001-05"}, {"PEDSEQ", 41}});
  trans.insert("REPRES", {{"CODIGO", 20}, {"NOME", "BOLSAS NORTE"}, {"CNPJ", "33.444.555/0001-10"}});
  trans.insert("VENDEDOR", {{"CODIGO", 3}, {"NOME", "CARLOS"}});
  trans.insert("TRANSP", {{"CODIGO", 4}, {"DESCRICAO", "RAPIDAO"}});
}

inline data::Values cliente(int codigo, const QString& nome, const QString& cgc) {
  // Builds the row and leaves the insert to the caller. NOMEFAN takes at most ten characters of
  // the name: LOJA AZUL has nine and stays whole, a longer name is cut. Carrier 4 and CODVEN 3
  // match the rows of cadastros.
  return {{"CODIGO", codigo},          {"NOME", nome},           {"NOMEFAN", nome.left(10)},
          {"DATACADASTRO", QDate(2025, 5, 2)}, {"CGC", cgc},     {"IE", "ISENTO"},
          {"RUA", "RUA DAS FLORES"},   {"CIDADE", "CAMPINAS"},   {"UF", "SP"},
          {"CODIGOTRANSPORTADORA", 4}, {"CODIGOREGIAO", 1},       {"CODVEN", 3},
          {"OBSERVACAO", "cliente antigo, pagador pontual"},      {"SITUACAO", 2},
          {"SELECIONADO", 1},          {"TIPPED", 1},             {"COMPLEMENTO", "SALA 2"},
          {"COMPLEMENTOCOB", "FUNDOS"}, {"EMAIL", "compras@loja.com.br"}};
}

// An order with its items and discounts, every column a sender fills.
struct Pedido {
  // Ties the order to its items and discounts in the other tables, so each order in one database
  // needs its own number, or their rows would mix.
  int numero = 1;
  int cliente = 1;
  int rep = 10;
  int vendedor = 3;
  int pedidoVendedor = 0;
  int bordero = 0;
  // Written as given to VALORPEDIDO and SALDOPEDIDO and not summed from the items, which come to
  // 249.75 + 200.00 = 449.75. VALPEDCOM stays at 1234.56 whatever is set here.
  double valor = 1234.56;
  QDate data = QDate(2026, 12, 10);
};

inline void pedido(data::DataModule& dm, const Pedido& p) {
  // The rows of all four tables go through this one Work, and the single commit at the end keeps
  // them; an exception on the way leaves before it is reached.
  data::Work w(dm, {data::DbKind::Main});
  w.insert("CAPPED", {{"PEDIDO", p.numero},           {"PEDIDOREP", "7"},
                      {"PEDIDOVENDEDOR", p.pedidoVendedor}, {"CODIGOVENDEDOR", p.vendedor},
                      {"CODIGOCLIENTE", p.cliente},   {"CODIGOFORNECEDOR", p.rep},
                      {"CODIGOTRANSPORTADORA", 4},    {"DATAPEDIDO", p.data},
                      {"DATAENTREGA", "15/01/2027"},  {"COMPRADOR", "JOÃO"},
                      {"FORMAPAGAMENTO", "BOLETO"},   {"OBSERVACAO", "Entregar após às 14h; ç"},
                      {"OBSERVACAONOTA", "NF com pedido"}, {"CONDICAOPAGAMENTO", "30/60/90"},
                      {"VALORPEDIDO", p.valor},       {"VALORENTREGUE", 0.0},
                      {"VALORCOMISSAO", 61.73},       {"SALDOPEDIDO", p.valor},
                      {"SALDOCOMISSAO", 61.73},       {"LANCADO", 0},
                      {"COLECAO", "VERAO 2027"},      {"TOTIPI", 12.5},
                      {"REAJUSTE", 0},                {"REAJUSTECONDICIONAL", "NAO"},
                      {"TOTDES", 10.25},              {"DESMUL", "5+3"},
                      {"COMISSAOVENDEDOR", 2.5},      {"COMISSAOPAGAVENDEDOR", 0.0},
                      {"PERCAPL", 0.0},               {"FORMAAPL", "."},
                      {"QTDTOTAL", 7.5},              {"ESTADO", 0},
                      {"TABELA", "TAB1"},             {"PEDSEQREP", 7},
                      {"BORDERO", p.bordero},         {"FRETE", "CIF"},
                      {"CANCELADO", 0},               {"MOTIVO", " "},
                      {"COTA", 0},                    {"PERAJU", 0.0},
                      {"DIF", 0.0},                   {"TOTSUBTRI", 3.2},
                      {"DIFIPI", 0.0},                {"PERFAT", 0.0},
                      {"PERCOMREP", 5.0},             {"REFERENCIA", "REF"},
                      {"PERNFPF", 0.0},               {"VALORPF", 0.0},
                      {"VALORPD", 0.0},               {"SEL", " "},
                      {"VALDESDIG", 0.0},             {"ORDCOM", "OC-99"},
                      {"PERCOMVEN", 2.5},             {"PROGRAMADO", 0},
                      {"ENTFAT", 0},                  {"VALPEDCOM", 1234.56},
                      {"REDESPACHE", 0}});
  // Adds one item whose figures follow from quantity and price. The total is rounded to cents: 2.5
  // x 99.9 gives 249.75. T1 and T2 split the quantity, 1 and 1.5 here, so their sum stays equal to
  // QTDTOTAL. The two items add up to 7.5, which the order row carries as a fixed number; changing
  // a quantity means changing it there too.
  auto item = [&](int n, const QString& produto, const QString& cor, double qtd, double preco) {
    w.insert("IMPPED", {{"PEDIDO", p.numero}, {"FORNECEDOR", p.rep}, {"CLASSE", 2}, {"SEQUSUARIO", n},
                        {"COR", cor}, {"SEQ", n}, {"ITEM", n}, {"PRODUTO", produto}, {"QTDTOTAL", qtd},
                        {"PRECOUNITARIO", preco}, {"PRECOTOTAL", std::round(qtd * preco * 100) / 100}, {"DESCRICAO", QStringLiteral("SAPATO ") + produto},
                        {"TIPO", "A"}, {"T1", 1.0}, {"T2", qtd - 1}, {"PERCDES", 5.0}, {"IPI", 1.25},
                        {"IPIPER", 10.0}, {"VALORDIGITADO", preco}, {"DES", "5+3"}, {"COMPLEMENTO", "C"},
                        {"UNIDADE", "PR"}, {"SUBTRI", 0.5}, {"VALLIQCOMIMP", std::round(qtd * preco * 100) / 100}, {"CODESC", 0},
                        {"COMDES", "5+3"}});
  };
  item(1, QStringLiteral("S100"), kCorLonga, 2.5, 99.9);
  item(2, QStringLiteral("S200"), QStringLiteral("."), 5.0, 40.0);
  // Two discount rows for each item, 5 and then 3, the same figures that the order and item rows
  // carry as the text 5+3. SEQ keeps their order.
  for (const auto& [seq, pc] : {std::pair{1, 5.0}, {2, 3.0}}) {
    w.insert("PERMUL", {{"PEDIDO", p.numero}, {"ITEM", 1}, {"PRODUTO", "S100"}, {"COR", kCorLonga}, {"SEQ", seq}, {"PERCENTUAL", pc}});
    // The colour differs from that of the item row: item 2 is stored with a dot and its discounts
    // with an asterisk, so matching the two by colour text finds nothing.
    w.insert("PERMUL", {{"PEDIDO", p.numero}, {"ITEM", 2}, {"PRODUTO", "S200"}, {"COR", "*"}, {"SEQ", seq}, {"PERCENTUAL", pc}});
  }
  // These discounts belong to the order as a whole and therefore carry no item.
  w.insert("PERMULFIN", {{"PEDIDO", p.numero}, {"SEQ", 1}, {"PERCENTUAL", 2.0}});
  w.insert("PERMULFIN", {{"PEDIDO", p.numero}, {"SEQ", 2}, {"PERCENTUAL", 1.5}});
  w.commit();
}

// A document as made at the installation origem, as its number numero there.
inline void feitoEm(data::DataModule& dm, const char* tabela, int pedido, const QString& origem, int numero) {
  // The table's definition tells which database holds it, so the caller gives just the name. The
  // row must exist already, since this updates and does not insert.
  const data::TableDef& t = data::tableDef(QString::fromLatin1(tabela));
  data::Records(dm.connection(t.db)).update(t.name, data::Where::eq("PEDIDO", pedido), {{"ORIGEM", origem}, {"ORIGEMNUMERO", numero}});
}

class Base : public ::testing::Test {
 protected:
  void SetUp() override {
    // each connects while its own folder is the working one
    vendedor = std::make_unique<testsupport::TestInstallation>();
    vendedor->dm();
    // Has to come second: the installation made last decides the program folder, so swapping the
    // two would move the packet folder to the sender's side.
    central = std::make_unique<testsupport::TestInstallation>();
    central->dm();
    cadastros(vendedor->dm());
    cadastros(central->dm());
    // The clients are inserted at the sender alone; the central office starts with the registries
    // but without clients.
    data::Records(vendedor->dm().main()).insert("CLIENTE", cliente(1, QStringLiteral("LOJA AZUL"), kCnpjLoja));
    data::Records(vendedor->dm().main()).insert("CLIENTE", cliente(2, QStringLiteral("MARIA DA SILVA"), kCpfPessoa));
  }
  data::DataModule& origem() { return vendedor->dm(); }
  data::DataModule& destino() { return central->dm(); }
  QString pastaTrabalho() const { return paths::toLocal(QStringLiteral("C:\\RepPelm\\Ftp")); }

  // A query that gives no value yields an invalid QVariant instead of an error.
  QVariant valor(db::Connection& c, const QString& sql) { return db::scalar(c, sql).value_or(QVariant()); }
  // An invalid value turns into 0, so an expected 0 is also met by a query that returns nothing.
  int conta(db::Connection& c, const char* sql) { return valor(c, QString::fromUtf8(sql)).toInt(); }

  // Members are destroyed in reverse order of declaration, so central goes before vendedor.
  std::unique_ptr<testsupport::TestInstallation> vendedor, central;
  testsupport::ScriptedDialogs dlg;
};

}  // namespace troca
