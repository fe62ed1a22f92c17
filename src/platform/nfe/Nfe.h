#pragma once
#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>
#include <stdexcept>

#include "platform/core/Money.h"

// NF-e invoice files (the published layout of the Brazilian electronic
// invoice), read by element names in the NF-e namespace: a file whose root
// is NFe or nfeProc, and of it the first invoice (infNFe). Values are read
// exactly from their decimal text; a value the file does not have is 0 and
// its element is listed as missing, so the caller decides what it needs.
//
//   const nfe::Nota n = nfe::leArquivo(path);
//   for (const nfe::Item& i : n.itens) importa(i.cProd, i.qCom, ...);
namespace nfe {

inline const QString kNamespace = QStringLiteral("http://www.portalfiscal.inf.br/nfe");

class Erro : public std::runtime_error {
 public:
  explicit Erro(const QString& texto) : std::runtime_error(texto.toStdString()), m_texto(texto) {}
  const QString& texto() const { return m_texto; }

 private:
  QString m_texto;
};

struct Item {
  int nItem = 0;
  QString cProd;
  QString xProd;
  core::Money qCom;
  core::Money vUnCom;  // rounded to four decimals (the file may carry ten)
  core::Money vProd;
  core::Money vDesc;
  core::Money pIPI, vIPI;
  core::Money pICMS, vICMS, vICMSST;
  core::Money pPIS, vAliqProd;  // of the PIS-ST group (PISST)
  // Elements of prod and of the taxes that the file lacks (cProd, qCom...).
  QStringList faltando;
};

struct Nota {
  QString nNF;
  QDate dEmi;  // dhEmi, or dEmi of the older layout
  QString cnpjEmitente, cnpjDestinatario;  // CNPJ, or CPF
  QString cnpjTransportadora;
  QString nomeTransportadora, enderecoTransportadora, municipioTransportadora, ieTransportadora;
  std::optional<core::Money> vLiq;  // cobr/fat; none in a sale without a bill
  core::Money vNF;                  // total/ICMSTot
  QVector<Item> itens;  // det, in document order
};

// The file at path. Throws Erro: a file that cannot be read, is not XML,
// is not an NF-e (another root or namespace, no infNFe), carries a DTD, or
// is larger than any invoice.
Nota leArquivo(const QString& path);
Nota leXml(const QByteArray& xml);

}  // namespace nfe
