// A quote's copy, deletion and change of customer through the document
// window's shared routines with the quote's choices, on real databases.
#include <gtest/gtest.h>

#include "data/Parametro.h"
#include "documents/DocumentTables.h"
#include "orders/Catalogo.h"
#include "docwindow/Operacoes.h"
#include "quotes/Operacoes.h"
#include "registry/customers/Cliente.h"
#include "support/TestEnv.h"

using docfixture::M;
using namespace testpedido;
namespace op = docwindow::operacoes;

namespace {

class OperacoesOrcamento : public ::testing::Test {
 protected:
  testsupport::TestInstallation inst;
  data::DataModule& dm = inst.dm();
  const documents::DocumentKind& k = documents::quoteKind();

  int conta(const QString& sql) { return docfixture::text(dm.main(), sql).toInt(); }
  QString texto(const QString& sql) { return docfixture::text(dm.main(), sql); }
};

}  // namespace

TEST_F(OperacoesOrcamento, CopiaEliminacaoETrocaDeCliente) {
  pedido(dm, 1);
  docfixture::addCustomer(dm, 2);
  db::execute(dm.main(), QStringLiteral("update CLIENTE set CONTATO = 'BIA' where CODIGO = 2"));
  docfixture::addHeader(dm, k, 400, kCliente, kRep);
  docfixture::addItem(dm, k, 400, {.item = 1, .produto = QStringLiteral("P1"), .qtd = 12.5, .fornecedor = kRep});
  docfixture::addItem(dm, k, 400, {.item = 2, .produto = QStringLiteral("P1"), .qtd = 12.6, .fornecedor = kRep});
  documents::insertItemDiscount(dm.main(), k, 400, 1, QStringLiteral("P1"), QStringLiteral("*"), 1, 10);
  documents::insertItemDiscount(dm.main(), k, 400, documents::kPendingItem, QStringLiteral("P1"), QStringLiteral("*"), 2, 3);

  // a copy for customer 2: the source's buyer stays, whole quantities, the
  // shared discount row once and the pending one left behind
  const auto c = op::copiaPedido(dm, k, 400, quotes::opcoesCopia(2, QStringLiteral("NOVA")));
  const QString h = QStringLiteral("select %1 from ORCCAP where PEDIDO = ") + QString::number(c.pedido);
  EXPECT_EQ(conta(h.arg(QStringLiteral("CODIGOCLIENTE"))), 2);
  EXPECT_EQ(texto(h.arg(QStringLiteral("COMPRADOR"))), QStringLiteral("João"));
  EXPECT_EQ(docfixture::money(dm.main(), QStringLiteral("select sum(QTDTOTAL) from ORCCOR where PEDIDO = %1").arg(c.pedido)),
            M("25"));
  EXPECT_EQ(conta(QStringLiteral("select count(*) from ORCPERMUL where PEDIDO = %1").arg(c.pedido)), 1);
  EXPECT_EQ(conta(QStringLiteral("select count(*) from ORCPERMUL where PEDIDO = %1 and ITEM = %2")
                      .arg(c.pedido)
                      .arg(documents::kPendingItem)),
            0);

  // the change of customer leaves the buyer
  op::trocaCliente(dm, k, 400, 2, quotes::kTrocaComprador);
  EXPECT_EQ(conta(QStringLiteral("select CODIGOCLIENTE from ORCCAP where PEDIDO = 400")), 2);
  EXPECT_EQ(texto(QStringLiteral("select COMPRADOR from ORCCAP where PEDIDO = 400")), QStringLiteral("João"));

  // a cancelled quote deleted: its cancellation date and every discount row
  // of the number go with it; the copy stays
  op::cancelaPedido(dm, k, 400, 0, QStringLiteral("PRECO"), QDate(2026, 3, 4));
  ASSERT_EQ(conta(QStringLiteral("select count(*) from ORCCAN where PEDIDO = 400")), 1);
  documents::insertItemDiscount(dm.main(), k, 400, 9, QStringLiteral("OUTRO"), QStringLiteral("*"), 1, 4);
  op::eliminaPedido(dm, k, 400, quotes::kEliminaTodosOsDescontos);
  for (const char* t : {"ORCCAP", "ORCCOR", "ORCPERMUL", "ORCPERMULFIN", "ORCCAN"})
    EXPECT_EQ(conta(QStringLiteral("select count(*) from %1 where PEDIDO = 400").arg(QLatin1String(t))), 0) << t;
  EXPECT_EQ(conta(QStringLiteral("select count(*) from ORCCOR where PEDIDO = %1").arg(c.pedido)), 2);
}

// "Enviar para a representada": position 40 of the firm's settings, stored
// at once, the rest of the string as stored.
TEST_F(OperacoesOrcamento, EnvioParaARepresentadaNaPosicao40) {
  QString guardado(80, QLatin1Char('0'));
  guardado[3] = QLatin1Char('X');
  data::parametro::ensureRow(dm.local(), 1, 80);
  registry::cliente::gravaParametros(dm.local(), 1, guardado);
  for (const bool enviar : {true, false}) {
    const QString par = quotes::gravaEnvioRepresentada(dm.local(), 1, QString(80, QLatin1Char('Z')), enviar);
    const QString lido = registry::cliente::parametros(dm.local(), 1, QString());
    EXPECT_EQ(lido, par);
    EXPECT_EQ(lido.at(39), enviar ? QLatin1Char('S') : QLatin1Char('N'));
    EXPECT_EQ(lido.at(3), QLatin1Char('X')) << "the stored string, not the window's copy";
  }
}
