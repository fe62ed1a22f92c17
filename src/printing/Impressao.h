#pragma once
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "data/DataModule.h"
#include "documents/DocumentKind.h"
#include "platform/report/Report.h"
#include "printing/DadosDocumento.h"
#include "printing/Perfil.h"
#include "printing/Preparo.h"

class QWidget;

// The print procedure of the documents: one document (kind and number) in
// one layout, shown in the preview, written as PDF or sent to a printer.
// The windows call imprimeDocumento and copiaPdf; everything else here is
// what those two are made of.
//
//   // window 037, "Visualiza ped.": the layout of its TipRel list
//   const auto r = printing::imprimeDocumento(documents::Kind::Order, pedido,
//                                             printing::Destino::Visualizacao, {TipRel->currentIndex()});
//   if (!r.ok && !r.erro.isEmpty()) ui::Dialogs::mensagem(r.erro);
namespace printing {

enum class Destino {
  Visualizacao,  // the modal preview (print, PDF and CSV from there)
  Pdf,           // a PDF: in the e-mail folder, named by the hand-off file, unless a file is given
  Impressora,    // the print dialog, then the printer
};

struct Opcoes {
  int layout = -1;            // -1: the manufacturer's REPRES.TIPORELATORIO
  QString notaFiscal;         // layout 200: the invoice (NFBAICAB.NF)
  QString arquivoPdf;         // Pdf: this file instead of the e-mail folder's
  QWidget* janela = nullptr;  // parent of the preview and the print dialog
  // How a window's own print of the order differs (the products-sold
  // window, 095): the items by ITEM whatever the manufacturer's order
  // settings; the own code after the number at the manufacturer only when
  // the two differ; layout 9 with separate addresses as the plain item list
  // under the manufacturer's order number (report 19).
  bool itensPorItem = false;
  bool codigoSeDiferente = false;
  bool lista9 = false;
};

struct Resultado {
  bool ok = false;
  bool cancelado = false;     // the print dialog was closed without printing
  QString erro;               // what went wrong, to show as it stands
  QString pdf;                // the PDF written
  QString nomeCliente;        // the document's customer (CLIENTE.NOME)
  QStringList avisos;         // printed, but lacking something (a logo, pictures)
};

Resultado imprimeDocumento(data::DataModule& dm, documents::Kind kind, int numero, Destino destino,
                           const Opcoes& opcoes = {});
// The same on the program's data module and session.
Resultado imprimeDocumento(documents::Kind kind, int numero, Destino destino, const Opcoes& opcoes = {});

// A document's report, prepared or ready to be: its data, the layout's
// report with the preparation installed, and what the preparation found.
struct Documento {
  DadosDocumento dados;
  std::unique_ptr<report::Report> relatorio;
  std::shared_ptr<Estado> estado;
  int layout = 0, variante = 1;
  // The data's warnings and the pictures missing after the report ran.
  QStringList avisos() const;
};
// Throws documents::Error (a document or invoice that does not exist, a
// layout without a model, a kind without documents).
Documento montaDocumento(data::DataModule& dm, documents::Kind kind, int numero, int layout, const Origem& origem);

// ---- the e-mail folder and its hand-off file

// C:\RepPelm\Email.
QString pastaEmail();
// ArqTra.TXT, or ArqTra + the user code in at least three digits + .TXT.
QString arquivoPassagem(int codUsu);
// The kind's: the plain ArqTra.TXT for a kind that never names the user.
QString arquivoPassagem(const Perfil& perfil, int codUsu);
// "P1234_16122026093015": the PDF's base name.
QString nomeBasePdf(const Perfil& perfil, int numero, const QDateTime& quando);

// ---- the PDF copy of window 037's "Copia pdf"

struct Copia {
  enum class Situacao { Copiada, Substituida, Mantida, SemPasta, Falhou };
  Situacao situacao = Situacao::Falhou;
  QString mensagem;           // the window shows it
  QString arquivo;            // the copy
};
// The folder: the first line of the kind's folder file, else the
// manufacturer's DIREMAIL; with a final backslash. Empty when neither names one.
QString pastaCopia(const Perfil& perfil, const QString& dirEmail);
// The copy's file name: "PED_" + number + "_" + customer + ".pdf", the
// customer's name kept to what a file name may hold.
QString nomeCopia(const Perfil& perfil, int numero, const QString& nomeCliente);
// Writes the document's PDF (as Destino::Pdf does) and copies it into the
// folder; substituir is asked only when the copy's file exists. The PDF of
// the e-mail folder is deleted afterwards. A failed print comes back as
// Falhou with the print's error.
Copia copiaPdf(data::DataModule& dm, documents::Kind kind, int numero, int layout,
               const std::function<bool()>& substituir);

}  // namespace printing
