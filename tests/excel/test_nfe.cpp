/*
 * Feeds documents from the testnfe builders to nfe::leXml and checks either the note it returns or
 * the text of the nfe::Erro it throws. Figures are compared as exact decimals built by M. Several
 * of the refused documents are the good one with a few bytes changed, and they go through erroDe.
 */
#include <gtest/gtest.h>

#include "platform/nfe/Nfe.h"
#include "excel/Nfes.h"

using core::Money;

namespace {

Money M(const char* s) { return *Money::parse(QString::fromLatin1(s), QLatin1Char('.')); }

// Gives an empty text when leXml accepts the document, which no expected fragment matches, so a
// wrongly accepted case fails.
QString erroDe(const QByteArray& xml) {
  try {
    nfe::leXml(xml);
  } catch (const nfe::Erro& e) {
    return e.texto();
  }
  return {};
}

}  // namespace

TEST(Nfe, LeOsItensDaPrimeiraNota) {
  const nfe::Nota n = nfe::leXml(testnfe::tresItens());
  EXPECT_EQ(n.nNF, QStringLiteral("1234"));
  EXPECT_EQ(n.dEmi, QDate(2024, 5, 10));  // the issuer's own date, not UTC's
  EXPECT_EQ(n.cnpjEmitente, QStringLiteral("12345678000199"));
  EXPECT_EQ(n.cnpjDestinatario, QStringLiteral("11222333000181"));
  EXPECT_EQ(n.cnpjTransportadora, QStringLiteral("99888777000166"));
  EXPECT_EQ(n.vLiq, M("300"));
  ASSERT_EQ(n.itens.size(), 3);  // the signature's det is not an item
  const nfe::Item& a = n.itens[0];
  EXPECT_EQ(a.nItem, 1);
  EXPECT_EQ(a.cProd, QStringLiteral("SAP-10"));
  EXPECT_EQ(a.xProd, QStringLiteral("Sapato couro preto"));
  EXPECT_EQ(a.qCom, M("12"));
  EXPECT_EQ(a.vUnCom, M("89.9"));
  // Ten percent of the line: 12 x 89.9 is 1078.80, and a tenth of it is 107.88.
  EXPECT_EQ(a.vDesc, M("107.88"));
  EXPECT_EQ(a.pIPI, M("10"));
  EXPECT_EQ(a.vICMS, M("18"));
  EXPECT_TRUE(a.faltando.isEmpty());
  EXPECT_EQ(n.itens[1].vUnCom, M("10.1235"));
  EXPECT_EQ(n.itens[1].xProd, QStringLiteral("Bota cano médio"));
  EXPECT_EQ(n.itens[2].pIPI, Money());
  EXPECT_EQ(n.itens[2].qCom, M("2.5"));
}

TEST(Nfe, ElementoQueFaltaEListado) {
  // The second det gets a null quantity, so the element is absent. The reader still keeps the
  // item, names qCom in faltando and leaves a default Money there.
  const nfe::Nota n = nfe::leXml(testnfe::nota(testnfe::det(1, "A", "Um", "1.0000", "5.00", "5.00") +
                                               testnfe::det(2, "B", "Dois", nullptr, "5.00", "5.00")));
  ASSERT_EQ(n.itens.size(), 2);
  EXPECT_TRUE(n.itens[0].faltando.isEmpty());
  EXPECT_EQ(n.itens[1].faltando, QStringList{QStringLiteral("qCom")});
  EXPECT_EQ(n.itens[1].qCom, Money());
}

TEST(Nfe, OQueNaoEUmaNfeERecusado) {
  struct Caso {
    QByteArray xml;
    const char* diz;
  };
  QByteArray semNs = testnfe::tresItens();
  semNs.replace("xmlns=\"http://www.portalfiscal.inf.br/nfe\"", "");
  QByteArray cte = testnfe::tresItens();
  // replace() changes each occurrence, opening and closing tags alike, so the document stays well
  // formed and is refused for its kind.
  cte.replace("nfeProc", "cteProc").replace("portalfiscal.inf.br/nfe", "portalfiscal.inf.br/cte");
  QByteArray dtd = testnfe::tresItens();
  // The entity is declared but not used: the DTD alone is reason to refuse.
  dtd.replace("<nfeProc", "<!DOCTYPE nfeProc [<!ENTITY x \"y\">]><nfeProc");
  QByteArray valorRuim = testnfe::nota(testnfe::det(1, "A", "Um", "1,5", "5.00", "5.00"));
  for (const Caso& c : std::initializer_list<Caso>{
           {semNs, "não é uma NF-e"},
           {cte, "não é uma NF-e"},
           {QByteArray("<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\"><protNFe/></nfeProc>"), "não é uma NF-e"},
           {dtd, "DTD"},
           {QByteArray("CODIGO;QTD\nA;1"), "não é um XML válido"},
           {testnfe::tresItens().left(900), "não é um XML válido"},
           {valorRuim, "valor inválido em qCom do item 1"},
           {QByteArray("  "), "vazio"},
       }) {
    const QString e = erroDe(c.xml);
    EXPECT_TRUE(e.contains(QString::fromUtf8(c.diz))) << c.diz << " -> " << e.toStdString();
  }
}
