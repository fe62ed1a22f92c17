/*
 * Covers the import of order headers from a sheet, from the registry number in a cell to the rows
 * stored in CAPPED. Each run builds a RegraCapa for one manufacturer and passes it with the sheet
 * and a map of six fields to importacao::executa; the tests then read the headers back by
 * customer. The customers must be registered beforehand, since a row whose number matches none is
 * refused. The deletion of a period and the manufacturer that window 169 opens on are checked as
 * well.
 */
#include <QLabel>
#include <QLineEdit>

#include "Planilhas.h"
#include "patterns/Helpers.h"
#include "platform/shell/Shell.h"
#include "tools/pedidos/ImportaCapas.h"
#include "tools/pedidos/RepIteDet169.h"

namespace {

using namespace tools;
using importa_teste::Base;
using namespace Qt::StringLiterals;

class ImportaCapas : public Base {
 protected:
  void SetUp() override {
    // One customer is found by a CNPJ and has seller 7, the other by a CPF and has no seller
    // given.
    data::Records m(dm.main());
    m.insert("CLIENTE", {{"CODIGO", 1}, {"NOME", "LOJA"}, {"CGC", "04.599.741/0001-91"}, {"CODVEN", 7}, {"CONTATO", "ANA"}});
    m.insert("CLIENTE", {{"CODIGO", 2}, {"NOME", "PESSOA"}, {"CGC", "529.982.247-25"}});
  }
  QVector<data::Row> capas(int cliente) {
    // Ordered by order number, so that index 0 is the header stored first; the checks on the first
    // sheet row depend on it.
    return data::Records(dm.main()).list("CAPPED", data::Where::eq("CODIGOCLIENTE", cliente), {u"PEDIDO"_s});
  }
};

}  // namespace

TEST(RegrasDaCapa, NumeroDeRegistro) {
  // No value means the cell is refused. An empty cell is not: it gives the zero number, and the
  // row then fails later because no customer has it. Thirteen digits are padded to fourteen, so
  // 4599741000191 becomes 04.599.741/0001-91.
  const std::pair<const char*, std::optional<QString>> casos[] = {
      {"4599741000191", u"04.599.741/0001-91"_s},  // the spreadsheet dropped the leading zero
      {"04.599.741/0001-91", u"04.599.741/0001-91"_s},
      {"52998224725", u"529.982.247-25"_s},  // a CPF is tested before any padding
      {"", u"00.000.000/0000-00"_s},
      {"52998224726", std::nullopt},
      {"ABC", std::nullopt}};
  for (const auto& [celula, esperado] : casos) EXPECT_EQ(pedidos::registroDaCapa(QString::fromUtf8(celula)), esperado) << celula;
}

// One header per good row, to send, without items; bad rows refused with
// their reason; the period's deletion keeps orders that have items.
TEST_F(ImportaCapas, UmaCapaPorLinhaEEliminacaoNoPeriodo) {
  pedidos::RegraCapa regra(10);
  // Three good rows, then three with one fault each: no registry number, a value that is not a
  // number, and a day that June does not have. Rows may be shorter than the six mapped fields.
  const auto r = importacao::executa(
      dm,
      folha({{u"4599741000191"_s, u"30/60"_s, u"15/06/2026 10:30:00"_s, u"1.234,56"_s, u"NF 77"_s, u"4510"_s},
             {u"04.599.741/0001-91"_s, u"A VISTA"_s, u"16/06/2026"_s, u"10"_s, u"NF 78"_s, {}},
             {u"52998224725"_s, u"."_s, u"17/06/2026"_s, u"5,5"_s},
             {{}, {}, u"17/06/2026"_s, u"1"_s},
             {u"04.599.741/0001-91"_s, {}, u"17/06/2026"_s, u"abc"_s},
             {u"04.599.741/0001-91"_s, {}, u"31/06/2026"_s, u"1"_s}}),
      diretas(6), 6, 1, regra);
  ASSERT_EQ(r.estado, importacao::Resultado::Estado::Pronto) << r.erro.toStdString();
  EXPECT_EQ(r.gravadas, 3);
  ASSERT_EQ(r.recusas.size(), 3);
  EXPECT_EQ(r.recusas[0].motivo, u"CLIENTE NÃO CADASTRADO: 00.000.000/0000-00"_s);
  EXPECT_EQ(r.recusas[1].motivo, u"VALOR DO PEDIDO INVÁLIDO: abc"_s);
  EXPECT_EQ(r.recusas[2].motivo, u"DATA INVÁLIDA: 31/06/2026"_s);

  const auto loja = capas(1);
  ASSERT_EQ(loja.size(), 2);
  // Two rows of the same customer never share an order number.
  EXPECT_NE(loja[0].toInt("PEDIDO"), loja[1].toInt("PEDIDO"));
  // The cell also carried 10:30:00; the time does not get in the way of the date.
  EXPECT_EQ(loja[0].toDate("DATAPEDIDO"), QDate(2026, 6, 15));
  // The dot separates thousands and the comma decimals: "1.234,56" is 1234.56.
  EXPECT_DOUBLE_EQ(loja[0].toDouble("VALORPEDIDO"), 1234.56);
  EXPECT_EQ(loja[0].toInt("PEDIDOVENDEDOR"), 4510);
  EXPECT_EQ(loja[0].toText("ORDCOM"), u"NF 77"_s);
  EXPECT_EQ(loja[0].toText("CONDICAOPAGAMENTO"), u"30/60"_s);
  EXPECT_EQ(loja[0].toInt("BORDERO"), 0);
  // Not a field of the sheet: the seller is copied from the customer's CODVEN.
  EXPECT_EQ(loja[0].toInt("CODIGOVENDEDOR"), 7);
  EXPECT_EQ(loja[0].toText("COLECAO"), u".."_s);
  EXPECT_EQ(capas(2).size(), 1);
  ASSERT_EQ(regra.importadas().size(), 3);
  // The lambda writes the workbook before returning its path, so the file exists when lePlanilha
  // opens it.
  const auto lista = lePlanilha([&] {
    const QString arq = inst.file(u"capas.xlsx"_s);
    pedidos::planilhaCapas(regra.importadas()).grava(arq);
    return arq;
  }());
  EXPECT_EQ(lista[0][0], u"PEDIDOS IMPORTADOS"_s);
  // The "n:" text shows that the value was written as a number with its format, not as text.
  EXPECT_EQ(lista[2].mid(0, 2), (QStringList{u"04.599.741/0001-91"_s, u"n:1234.56|#,##0.00"_s}));

  // an order typed with items in the period stays whole
  data::Records(dm.main()).insert("IMPPED", {{"PEDIDO", loja[1].toInt("PEDIDO")}, {"FORNECEDOR", 10}, {"CLASSE", 0},
                                            {"SEQUSUARIO", 1}, {"COR", "."}, {"SEQ", 1}, {"ITEM", 1}});
  // Both ends count: the header of the 16th, now with an item, falls on the last day, the one of
  // the 15th has none, and the one of the 17th is outside.
  const auto p = pedidos::contaPeriodo(dm.main(), 10, QDate(2026, 6, 1), QDate(2026, 6, 16));
  EXPECT_EQ(p.semItens, 1);
  EXPECT_EQ(p.comItens, 1);
  // Returns how many headers were deleted, here just the one without items.
  EXPECT_EQ(pedidos::eliminaPeriodo(dm, 10, QDate(2026, 6, 1), QDate(2026, 6, 16)), 1);
  EXPECT_EQ(capas(1).size(), 1);
  EXPECT_EQ(capas(2).size(), 1) << "outside the period";
  EXPECT_EQ(pedidos::eliminaPeriodo(dm, 11, QDate(2026, 6, 1), QDate(2026, 6, 30)), 0) << "another manufacturer's";
}

// A header already there is not imported again: the same manufacturer,
// order number there and invoice; without either, the same customer, date
// and value. Another invoice of the order, or another manufacturer's
// header, is a header of its own.
TEST_F(ImportaCapas, UmaCapaJaImportadaNaoEntraDeNovo) {
  // The first two rows differ only in the order number, 4510 and 4511, and are two headers. The
  // third has neither number nor invoice, so customer, date and value must identify it.
  const QVector<QStringList> primeira = {
      {u"04.599.741/0001-91"_s, u"30/60"_s, u"15/06/2026"_s, u"10"_s, u"NF 77"_s, u"4510"_s},
      {u"04.599.741/0001-91"_s, u"30/60"_s, u"15/06/2026"_s, u"10"_s, u"NF 77"_s, u"4511"_s},
      {u"52998224725"_s, u"."_s, u"17/06/2026"_s, u"5,5"_s}};
  // Each call makes its own rule, so a repeated row can be recognised only from what is stored.
  const auto importa = [&](int rep, const QVector<QStringList>& linhas) {
    pedidos::RegraCapa regra(rep);
    const auto r = importacao::executa(dm, folha(linhas), diretas(6), 6, 1, regra);
    EXPECT_EQ(r.estado, importacao::Resultado::Estado::Pronto) << r.erro.toStdString();
    return r;
  };
  EXPECT_EQ(importa(10, primeira).gravadas, 3);
  auto segunda = primeira;
  // Both added rows are near repeats: the same customer and value one day later, and order 4510
  // again under another invoice.
  segunda << QStringList{u"52998224725"_s, u"."_s, u"18/06/2026"_s, u"5,5"_s}
          << QStringList{u"04.599.741/0001-91"_s, u"30/60"_s, u"20/06/2026"_s, u"4"_s, u"NF 79"_s, u"4510"_s};
  const auto r = importa(10, segunda);
  EXPECT_EQ(r.gravadas, 2);
  EXPECT_EQ(r.existentes, 3);
  EXPECT_EQ(importacao::mensagemFinal(r), u"IMPORTAÇÃO EFETUADA COM SUCESSO - 3 LINHA(S) JÁ IMPORTADA(S)"_s);
  EXPECT_EQ(importa(11, primeira).gravadas, 3);
  // 3 from the first run, 2 new from the second and 3 for manufacturer 11.
  EXPECT_EQ(capas(1).size() + capas(2).size(), 8u);
}

// The firm whose registry number is the installation's setting opens 169 on
// manufacturer 6 (a manufacturer 6 that is gone is said so); another firm
// opens with none.
TEST_F(ImportaCapas, FirmaDaImportacaoAbreNaRepresentada) {
  // The setting and the session's firm must both be in place before the window is created, as the
  // choice is made while it opens.
  shell::Settings::setValue(u"Clientes/CnpjVarzeli"_s, u"11.222.333/0001-81"_s);
  inst.session().firma = data::Row::fromMap({{u"CGC"_s, u"11.222.333/0001-81"_s}});
  const auto abre = [&] {
    auto w = std::make_unique<TRepForDet169>();
    // The unique_ptr owns the window; deletion on close would free it a second time.
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    patterns::abre(w.get());
    patterns::processa();
    return w;
  };
  {
    const auto w = abre();
    EXPECT_EQ(w->CodigoFornecedor->text(), u"6"_s);
    EXPECT_EQ(dlg.texts(), QStringList{u"Registro Inexiste"_s}) << "manufacturer 6 is not there";
    // The number stays in the field, but without a record behind it no manufacturer is selected.
    EXPECT_EQ(w->CodRep, 0);
  }
  data::Records(dm.trans()).insert("REPRES", {{"CODIGO", 6}, {"NOME", "VARZELI"}});
  // Drops the message of the first opening, so that the empty list below speaks of the second one
  // alone.
  dlg.clear();
  {
    const auto w = abre();
    EXPECT_EQ(w->CodigoFornecedor->text(), u"6"_s);
    EXPECT_EQ(w->LR->text(), u"VARZELI"_s);
    EXPECT_EQ(w->CodRep, 6);
    EXPECT_TRUE(dlg.texts().isEmpty());
  }
  // Only the firm changes; the setting and manufacturer 6 stay, so the comparison of the two
  // numbers alone decides.
  inst.session().firma = data::Row::fromMap({{u"CGC"_s, u"04.599.741/0001-91"_s}});
  {
    const auto w = abre();
    EXPECT_TRUE(w->CodigoFornecedor->text().isEmpty() || w->CodigoFornecedor->text() == u"0"_s);
    EXPECT_EQ(w->CodRep, 0);
  }
  shell::Settings::setValue(u"Clientes/CnpjVarzeli"_s, QString());
}
