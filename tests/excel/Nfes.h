/*
 * Builds NF-e XML as byte strings for tests that read invoices. det makes one item, nota wraps any
 * number of joined items in a fixed envelope, and tresItens joins three into a ready example. The
 * envelope's totals are constants and do not follow the items given.
 */
#pragma once
// NF-e files for the tests, in the published layout: an authorised invoice
// (nfeProc, signed) and its variations.
#include <QByteArray>
#include <QString>

namespace testnfe {

// One det element; ipi empty: the item has no IPI group.
inline QByteArray det(int n, const char* cProd, const char* xProd, const char* qCom, const char* vUnCom,
                      const char* vProd, const char* vDesc = nullptr, const char* pIPI = nullptr) {
  QByteArray d = "<det nItem=\"" + QByteArray::number(n) + "\"><prod>";
  // A null argument leaves the whole element out, which is how a test gets an item with a field
  // missing. vProd is not tested and is always written.
  if (cProd) d += QByteArray("<cProd>") + cProd + "</cProd>";
  d += "<cEAN>SEM GTIN</cEAN>";
  if (xProd) d += QByteArray("<xProd>") + xProd + "</xProd>";
  d += "<NCM>64039990</NCM><CFOP>5102</CFOP><uCom>PR</uCom>";
  if (qCom) d += QByteArray("<qCom>") + qCom + "</qCom>";
  if (vUnCom) d += QByteArray("<vUnCom>") + vUnCom + "</vUnCom>";
  d += QByteArray("<vProd>") + vProd + "</vProd>";
  if (vDesc) d += QByteArray("<vDesc>") + vDesc + "</vDesc>";
  d += "<indTot>1</indTot></prod><imposto><ICMS><ICMS00><orig>0</orig><CST>00</CST><vBC>100.00</vBC>"
       "<pICMS>18.00</pICMS><vICMS>18.00</vICMS></ICMS00></ICMS>";
  // It is the pointer that decides: null omits the group, while "" would still write it with an
  // empty pIPI.
  if (pIPI)
    d += QByteArray("<IPI><cEnq>999</cEnq><IPITrib><CST>50</CST><vBC>") + vProd + "</vBC><pIPI>" + pIPI +
         "</pIPI><vIPI>1.00</vIPI></IPITrib></IPI>";
  d += "</imposto></det>";
  return d;
}

inline QByteArray nota(const QByteArray& dets) {
  // The signature holds a det outside infNFe that is not an item. A reader collecting every det by
  // name would find four in tresItens instead of three.
  return QByteArray(
             "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
             "<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">"
             "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\">"
             "<infNFe Id=\"NFe35240512345678000199550010000012341000012345\" versao=\"4.00\">"
             "<ide><cUF>35</cUF><nNF>1234</nNF><dhEmi>2024-05-10T23:30:00-03:00</dhEmi></ide>"
             "<emit><CNPJ>12345678000199</CNPJ><xNome>Fábrica de Calçados</xNome></emit>"
             "<dest><CNPJ>11222333000181</CNPJ><xNome>Loja</xNome></dest>") +
         dets +
         "<total><ICMSTot><vNF>100.00</vNF></ICMSTot></total>"
         "<transp><modFrete>0</modFrete><transporta><CNPJ>99888777000166</CNPJ></transporta></transp>"
         "<cobr><fat><nFat>1234</nFat><vOrig>310.00</vOrig><vLiq>300.00</vLiq></fat></cobr>"
         "</infNFe>"
         "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo><det>não é item</det></SignedInfo>"
         "</Signature>"
         "</NFe><protNFe versao=\"4.00\"><infProt><nProt>135240000000001</nProt></infProt></protNFe></nfeProc>";
}

// Three items: one with a discount and IPI, one with a unit value of six
// decimals, one without IPI.
inline QByteArray tresItens() {
  // The values agree: 12 x 89.90 = 1078.80 with 107.88 (10%) off, 3 x 10.123456 = 30.370368
  // written as 30.37, and 2.5 x 20 = 50.
  return nota(det(1, "SAP-10", "Sapato couro preto", "12.0000", "89.9000000000", "1078.80", "107.88", "10.00") +
              det(2, "BOT-7", "Bota cano médio", "3.0000", "10.123456", "30.37", nullptr, "5.00") +
              det(3, "CIN-1", "Cinto", "2.5000", "20.00", "50.00"));
}

}  // namespace testnfe
