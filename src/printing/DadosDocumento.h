#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>

#include "data/DataModule.h"
#include "platform/report/Report.h"
#include "printing/Perfil.h"

// The report data module of the printed documents: the rows one document's
// layouts print, gathered once per print into data sets of their own (the
// layouts read these, never the database), with the values the
// preparation steps share: the manufacturer's settings string, the customer
// number texts and the address variant.
namespace printing {

// The data sets, by the names the layouts' expressions use.
namespace conjunto {
inline const QString capa = QStringLiteral("Capa");                 // the header row (CAPPED and its likes)
inline const QString itens = QStringLiteral("Itens");               // the items, in print order
inline const QString firma = QStringLiteral("Firma");               // USUARIO of the firm worked for
inline const QString representada = QStringLiteral("Representada");  // REPRES
inline const QString cliente = QStringLiteral("Cliente");           // CLIENTE
inline const QString transportadora = QStringLiteral("Transportadora");
inline const QString redespacho = QStringLiteral("Redespacho");
inline const QString vendedor = QStringLiteral("Vendedor");
inline const QString nfeCliente = QStringLiteral("NfeCliente");      // CLINOTFISELE
inline const QString grades = QStringLiteral("Grades");              // REPTAM of the manufacturer
inline const QString classes = QStringLiteral("Classes");            // CODIGO, DESCRICAO of the items' classes
inline const QString notaCab = QStringLiteral("NotaCab");            // NFBAICAB (layout 200)
inline const QString notaItens = QStringLiteral("NotaItens");        // NFBAICOR (layout 200)
}  // namespace conjunto

// What the caller knows that the document does not say.
struct Origem {
  int firma = 1;          // the firm worked for (CodUS)
  QString par;            // the firm's settings string
  QString notaFiscal;     // layout 200: the invoice's number (NFBAICAB.NF)
  bool itensPorItem = false;  // the items by ITEM whatever the manufacturer's order settings
  bool codigoSeDiferente = false;  // the own code after the manufacturer's number only when they differ
  bool lista9 = false;        // layout 9, separate addresses: the plain item list (Catalogo's catalogoLista9)
};

struct DadosDocumento {
  int numero = 0;
  int layout = 0;         // the layout printed
  int representadaCodigo = 0;
  QVector<report::DataSet> conjuntos;   // every data set above
  QString parEmp;         // PAREMP.PARAMETRO of the manufacturer (70 characters)
  QString par;
  QString codCliImp;      // the customer code to print
  QString numCliImp;      // the number before the customer's name
  QVariant numCli;        // NUMCLI.CLIENTE of the pair (null without a row)
  QString nomeCliente;    // CLIENTE.NOME
  int variante = 1;       // 1 one address, 0 separate addresses
  int layoutRepresentada = 0;   // REPRES.TIPORELATORIO
  QStringList avisos;     // what the document will lack (an unreadable logo)

  const report::DataSet* conjunto(const QString& name) const;
  // Gives the report its own copy of every data set.
  void liga(report::Report& r) const;
};

// Reads one document for a layout (-1: the manufacturer's TIPORELATORIO):
// throws documents::Error when the document (or, for layout 200, the
// invoice) does not exist. Creates the manufacturer's PAREMP row when it
// has none.
DadosDocumento carregaDados(data::DataModule& dm, const Perfil& perfil, int numero, int layout, const Origem& origem);

// The address variant: REPRES.TIPEND, or 1 when the billing and delivery
// streets are the main one (an empty or ".." street counts as the main
// one); kSemVariante for separate streets and no TIPEND, which only a
// layout of one report for every variant prints.
constexpr int kSemVariante = -1;
int varianteEndereco(const QVariant& tipEnd, const QVariant& rua, const QVariant& ruaCob, const QVariant& ruaEnt);

}  // namespace printing
