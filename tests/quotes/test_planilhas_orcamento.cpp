// The quote's sheets: items imported from a real workbook through the panel
// "Parâmetro do excel" (its refusals read back from the workbook the user is
// shown) and the quote exported in its own layout.
#include <QAbstractItemModel>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <gtest/gtest.h>

#include "excel/Abridor.h"
#include "excel/Python.h"
#include "orders/Catalogo.h"
#include "docwindow/ImportaItensExcel.h"
#include "docwindow/ImportaItensForm.h"
#include "platform/paths/Paths.h"
#include "quotes/Descritor.h"
#include "support/TestEnv.h"

using core::Money;
using docfixture::M;
using namespace testpedido;

namespace {

class PlanilhasOrcamento : public ::testing::Test {
 protected:
  testsupport::TestInstallation inst;
  data::DataModule& dm = inst.dm();
  testsupport::ScriptedDialogs dialogs;
  testexcel::Abridor abridor;

  // Manufacturer 10 and customer 1 (made by the order helper), and the quote.
  void orcamento(int numero, const QString& observacao = QStringLiteral("Obs")) {
    pedido(dm, 1);
    docfixture::addHeader(dm, documents::quoteKind(), numero, kCliente, kRep, 0, observacao);
  }
  docwindow::importacao::DocumentoAberto aberto(int numero) {
    auto d = testpedido::aberto(numero);
    d.kind = &documents::quoteKind();
    d.descritor = &quotes::descritorOrcamento();
    return d;
  }
  QVector<data::Row> itens(int numero) {
    return data::Records(dm.main()).list("ORCCOR", data::Where::eq("PEDIDO", numero), {QStringLiteral("ITEM")});
  }
  QString xlsx(const QString& nome, const QString& linhas) {
    const QString arq = inst.file(nome);
    testexcel::python(QStringLiteral("import sys, openpyxl\nwb = openpyxl.Workbook()\nws = wb.active\n") + linhas +
                          QStringLiteral("\nwb.save(sys.argv[1])\n"),
                      {arq});
    return arq;
  }
};

}  // namespace

// "DO EXCEL" of a quote: six map rows, no duplicates offered; a product
// already in the quote and an unknown one are refused; a dated discount
// counts until its limit date and a limit still ahead is listed with the
// row; the cascade column and the sales policy are the order's, not read.
TEST_F(PlanilhasOrcamento, ImportacaoPeloPainel) {
  produto(dm, {1, 1, "P1", 15, 10});
  produto(dm, {1, 2, "P2", 30, 12});
  produto(dm, {2, 3, "P3", 7});
  produto(dm, {2, 4, "P4", 9});
  data::Records t(dm.trans());
  const QDate amanha = QDate::currentDate().addDays(1);
  t.insert("PRODESDAT", {{"ID", 1}, {"CODREP", kRep}, {"DESCONTO", 10.0}, {"DATLIM", amanha}, {"CODPRO", "P3"}});
  t.insert("PRODESDAT",
           {{"ID", 2}, {"CODREP", kRep}, {"DESCONTO", 10.0}, {"DATLIM", QDate::currentDate().addDays(-1)}, {"CODPRO", "P4"}});
  politicaDeDesconto(dm, 1, 2);
  orcamento(300);
  docfixture::addItem(dm, documents::quoteKind(), 300, {.item = 1, .produto = QStringLiteral("P1"), .fornecedor = kRep});

  const QString arq = xlsx(QStringLiteral("orcamento.xlsx"), QStringLiteral(R"(
ws.append(['CODIGO', 'QTD', 'PRECO', 'IPI', 'ST', 'DESC', 'MULT'])
ws.append(['P1', 5])
ws.append(['NAO-HA', 2])
ws.append(['P3', 2, None, None, None, 3])
ws.append(['P4', 3, None, None, None, 3])
ws.append(['P2', 1, None, 0, 0, None, '10;5'])
)"));
  // an earlier order window's map keeps its seventh row; the quote shows it
  // and does not read it
  app::planilha::montaParametros(dm.local(), docwindow::importacao::mapaExcel(), docwindow::importacao::camposExcel());
  docwindow::ImportacaoExcel excel;
  dialogs.queue(0);    // the panel
  dialogs.queue(arq);  // the workbook asked for by PROCESSA
  dialogs.onModal = [&](QDialog* d) {
    auto* tela = qobject_cast<docwindow::TelaExcel*>(d);
    EXPECT_NE(tela, nullptr);
    if (!tela) return 0;
    EXPECT_FALSE(tela->EmDup->isVisibleTo(tela));
    QAbstractItemModel* mapa = tela->DBGrid3->model();
    EXPECT_EQ(mapa->rowCount(), 7);
    for (int r = 0; r < 7; ++r) EXPECT_TRUE(mapa->setData(mapa->index(r, 1), QString::number(r + 1), Qt::EditRole));
    tela->Inicio->setText(QStringLiteral("2"));
    tela->SpeedButtonCancela->click();
    return tela->result();
  };
  EXPECT_EQ(excel.abre(nullptr, aberto(300)), 3);
  const QStringList textos = dialogs.texts();
  EXPECT_FALSE(textos.contains(QStringLiteral("Há itens no pedido - Vc. Não clicou na opção da duplicidade - ABORTA? ")));
  EXPECT_TRUE(textos.contains(QStringLiteral("Abra o excel - Repare que há produtos com data de desativação!!!")));
  EXPECT_TRUE(textos.contains(QStringLiteral("IMPORTAÇÃO EFETUADA COM SUCESSO\n2 LINHA(S) RECUSADA(S) - VEJA A PLANILHA DAS RECUSAS")))
      << textos.join(QLatin1Char('|')).toStdString();

  const auto it = itens(300);
  ASSERT_EQ(it.size(), 4);
  struct Esperado {
    const char* produto;
    double percDes, ipi;
  };
  const Esperado esperados[] = {{"P3", 10, 0},   // the dated discount until tomorrow wins over the sheet's
                                {"P4", 3, 0},    // yesterday's limit: the sheet's
                                {"P2", 0, 12}};  // no band of the sales policy; the product's IPI for a 0
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(it[i + 1].toText("PRODUTO"), QString::fromLatin1(esperados[i].produto));
    EXPECT_EQ(it[i + 1].toMoney("PERCDES"), Money::fromDouble(esperados[i].percDes)) << esperados[i].produto;
    EXPECT_EQ(it[i + 1].toMoney("IPIPER"), Money::fromDouble(esperados[i].ipi)) << esperados[i].produto;
  }
  EXPECT_EQ(docfixture::text(dm.main(), QStringLiteral("select count(*) from ORCPERMUL where PEDIDO = 300")),
            QStringLiteral("0"))
      << "the cascade column is the order's";

  // the rows listed, in the workbook the user is shown
  ASSERT_EQ(abridor.abertos.size(), 1);
  EXPECT_TRUE(abridor.abertos[0].startsWith(paths::toLocal(QStringLiteral("C:\\RepPelm\\Planilhas\\Recusas_Orçamento_300"))));
  const excel::Folha recusas = excel::leFolha(abridor.abertos[0]);
  EXPECT_EQ(recusas.texto(0, 0), QStringLiteral("PRODUTO(S) QUE NÃO EXISTE(M) - OU CONTROLADO POR DATA - OU EM DUPLICIDADE"));
  const QStringList linhas[] = {{QStringLiteral("P1"), QStringLiteral("5"), QString(), QStringLiteral("EM DUPLICIDADE")},
                                {QStringLiteral("NAO-HA"), QStringLiteral("2"), QString(), QStringLiteral("NÃO EXISTE")},
                                {QStringLiteral("P3"), QStringLiteral("2"), amanha.toString(QStringLiteral("dd/MM/yyyy")),
                                 QStringLiteral("CONTROLADO POR DATA")}};
  for (int l = 0; l < 3; ++l)
    for (int c = 0; c < 4; ++c) EXPECT_EQ(recusas.texto(l + 2, c), linhas[l][c]) << "row " << l + 3 << " column " << c + 1;
  EXPECT_EQ(recusas.linhas(), 5);
}

// With "Não verificar a existência do produto" every row of a quote's sheet
// is a free item with the sheet's code, quantity and price; the order's
// import looks its products up all the same.
TEST_F(PlanilhasOrcamento, SemVerificarOProduto) {
  orcamento(310);
  excel::Folha::Montagem m(QStringLiteral("Itens"), {});
  const char* linhas[][6] = {{"ZZ1", "4", "", "", "", ""}, {"ZZ2", "2", "0", "", "", ""}, {"ZZ3", "1", "12,5", "5", "3", "7"}};
  for (int l = 0; l < 3; ++l)
    for (int c = 0; c < 6; ++c) m.texto(l, c, QString::fromLatin1(linhas[l][c]));
  const excel::Folha folha = m.termina();
  QHash<int, int> mapa;
  for (int k = 1; k <= 6; ++k) mapa.insert(k, k);

  auto doc = aberto(310);
  doc.naoVerificar = true;
  const auto res = docwindow::importacao::importaExcel(dm, doc, folha, mapa, 1, false);
  EXPECT_EQ(res.importados, 3);
  EXPECT_TRUE(res.recusas.isEmpty());
  const auto it = itens(310);
  ASSERT_EQ(it.size(), 3);
  const double precos[] = {1, 1, 12.5}, quantidades[] = {4, 2, 1};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(it[i].toText("PRODUTO"), QString::fromLatin1(linhas[i][0]));
    EXPECT_EQ(it[i].toText("DESCRICAO"), QStringLiteral("INEXISTE"));
    EXPECT_EQ(it[i].toInt("FORNECEDOR"), 999);
    EXPECT_EQ(it[i].toMoney("VALORDIGITADO"), Money::fromDouble(precos[i]));
    EXPECT_EQ(it[i].toMoney("QTDTOTAL"), Money::fromDouble(quantidades[i]));
    for (const char* c : {"PERCDES", "IPIPER", "SUBTRI"}) EXPECT_EQ(it[i].toMoney(c), Money()) << c;
  }

  pedido(dm, 311);
  auto ped = testpedido::aberto(311);
  ped.naoVerificar = true;
  const auto r = docwindow::importacao::importaExcel(dm, ped, folha, mapa, 1, false);
  EXPECT_EQ(r.importados, 0);
  EXPECT_EQ(r.recusadas(), 3);
}

// "Para Excel" of a quote: nine columns, the items' total under "Preço
// Total" and the cascade over the total under "Des.Mul.(%)" right below
// the items, the note two rows lower, of its first 51 lines the ones not
// empty; written, opened for the user and read back.
TEST_F(PlanilhasOrcamento, ExportacaoDoOrcamento) {
  produto(dm, {1, 1, "P1", 15, 10, 0, "CX 12", std::nullopt, "0789123"});
  QStringList nota;
  for (int n = 1; n <= 60; ++n) nota << (n % 10 == 0 ? QString() : QStringLiteral("linha %1").arg(n));
  orcamento(320, nota.join(QStringLiteral("\r\n")));
  db::execute(dm.main(), QStringLiteral("update ORCCAP set DESMUL = '2 ' where PEDIDO = 320"));
  const auto& k = documents::quoteKind();
  docfixture::addItem(dm, k, 320, {.item = 1, .produto = QStringLiteral("P1"), .valor = 15, .qtd = 12, .percDes = 5, .fornecedor = kRep});
  docfixture::addItem(dm, k, 320, {.item = 2, .produto = QStringLiteral("SUMIU"), .fornecedor = kRep});
  docfixture::addItem(dm, k, 320, {.item = 3, .produto = QStringLiteral("00042"), .fornecedor = 999});
  db::execute(dm.main(), QStringLiteral("update ORCCOR set PRECOTOTAL = 100.25 * ITEM, PRECOUNITARIO = 8.5 where PEDIDO = 320"));
  const QString antigo = paths::toLocal(QStringLiteral("C:\\RepPelm\\Email\\P_320"));
  QDir().mkpath(QFileInfo(antigo).absolutePath());
  QFile f(antigo);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();

  docwindow::exportaPedidoExcel(quotes::descritorOrcamento(), 320);
  EXPECT_FALSE(QFile::exists(antigo));
  ASSERT_EQ(abridor.abertos.size(), 1);
  EXPECT_TRUE(abridor.abertos[0].startsWith(paths::toLocal(QStringLiteral("C:\\RepPelm\\Planilhas\\Orçamento_320_"))));
  EXPECT_TRUE(dialogs.texts().last().startsWith(QStringLiteral("PROCESSO EFETIVADO")));
  const excel::Folha p = excel::leFolha(abridor.abertos[0]);
  auto t = [&](int l, int c) { return p.texto(l - 1, c - 1); };
  EXPECT_EQ(t(1, 1), QStringLiteral("Orçamento: 320 - Cliente 1 Ação"));
  const QStringList titulos{QStringLiteral("CÓDIGO"),      QStringLiteral("Código de barra"), QStringLiteral("DESCRIÇÃO"),
                            QStringLiteral("Preço Unit."), QStringLiteral("Preço Total"),     QStringLiteral("Qtd."),
                            QStringLiteral("Embalagem"),   QStringLiteral("Desconto(%)"),     QStringLiteral("Des.Mul.(%)")};
  for (int c = 0; c < titulos.size(); ++c) EXPECT_EQ(t(7, c + 1), titulos[c]);
  EXPECT_EQ(t(7, 10), QString());
  const QStringList item1{QStringLiteral("P1"),  QStringLiteral("0789123"), QStringLiteral("Sandália couro “premium”"),
                          QStringLiteral("8,5"), QStringLiteral("100,25"),  QStringLiteral("12"),
                          QStringLiteral("CX 12"), QStringLiteral("0,05"),  QStringLiteral("antes")};  // 5 %
  for (int c = 0; c < item1.size(); ++c) EXPECT_EQ(t(8, c + 1), item1[c]) << "column " << c + 1;
  // a product the catalogue has not: barcode "0", packaging ".."
  EXPECT_EQ(t(9, 2), QStringLiteral("0"));
  EXPECT_EQ(t(9, 7), QStringLiteral(".."));
  EXPECT_EQ(t(10, 1), QStringLiteral("00042"));
  EXPECT_EQ(t(11, 5), QStringLiteral("601,5"));
  EXPECT_EQ(t(11, 9), QStringLiteral("DesMul. sob Tot.: 2 "));
  EXPECT_EQ(t(12, 1), QString());
  EXPECT_EQ(t(13, 1), QStringLiteral("linha 1"));
  // lines 1 to 51 less the five empty ones
  EXPECT_EQ(t(13 + 45, 1), QStringLiteral("linha 51"));
  EXPECT_EQ(p.linhas(), 13 + 45);
}


// A quantity that is no whole number stops "PROCESSA" at its row: the rows
// before it are in the quote, none after it is read, and the panel stays
// to run again once the sheet is mended.
TEST_F(PlanilhasOrcamento, AQuantityThatIsNoWholeNumberStopsTheImportAtItsRow) {
  produto(dm, {1, 1, "P1", 15, 10});
  produto(dm, {1, 2, "P2", 30, 12});
  produto(dm, {2, 3, "P3", 7});
  orcamento(300);
  const QString arq = xlsx(QStringLiteral("meia.xlsx"), QStringLiteral(R"(
ws.append(['CODIGO', 'QTD'])
ws.append(['P1', 5])
ws.append(['P2', 2.5])
ws.append(['P3', 1])
)"));
  docwindow::ImportacaoExcel excel;
  dialogs.queue(0);
  dialogs.queue(arq);
  bool ficou = false;
  dialogs.onModal = [&](QDialog* d) {
    auto* tela = qobject_cast<docwindow::TelaExcel*>(d);
    if (!tela) return 0;
    QAbstractItemModel* mapa = tela->DBGrid3->model();
    for (int r = 0; r < 2; ++r) mapa->setData(mapa->index(r, 1), QString::number(r + 1), Qt::EditRole);
    tela->Inicio->setText(QStringLiteral("2"));
    tela->SpeedButtonCancela->click();
    ficou = tela->result() == 0 && tela->SpeedButtonCancela->isEnabled() &&
            tela->SpeedButtonCancela->text() == QStringLiteral("PROCESSA");
    return tela->result();
  };
  EXPECT_EQ(excel.abre(nullptr, aberto(300)), 1);
  EXPECT_TRUE(ficou);
  const QStringList textos = dialogs.texts();
  EXPECT_TRUE(textos.contains(QStringLiteral("A IMPORTAÇÃO PAROU NA LINHA 3 - A QUANTIDADE NÃO É UM NÚMERO INTEIRO\n"
                                             "QUANTIDADE INVÁLIDA - P2: 2,5\n1 LINHA(S) ANTES DELA IMPORTADA(S)")))
      << textos.join(QLatin1Char('|')).toStdString();
  const auto it = itens(300);
  ASSERT_EQ(it.size(), 1);
  EXPECT_EQ(it[0].toText("PRODUTO"), QStringLiteral("P1"));
}
