#pragma once
#include <QChar>
#include <QString>
#include <QVector>

#include "data/DataModule.h"
#include "printing/Impressao.h"

class QWidget;

// The send window's (042) own order document: the order under the cursor
// previewed in its manufacturer's layout 0 to 12. It draws the order
// catalogue's reports and runs the shared preparation steps, but each
// layout and address variant takes its own set of steps, given by the table
// below; the order's print procedure (imprimeDocumento) is not involved.
//
//   // window 042, "Ver pedidos"
//   const auto r = printing::verTipRel042(pedido, campos, this);
//   if (!r.ok && !r.erro.isEmpty()) Mensagem(r.erro);
namespace printing {

// What a member does with the item-number column.
enum class ColunaItem042 {
  Nenhuma,          // the column prints as the report draws it
  Oculta,           // hidden whatever the manufacturer says
  PorRepresentada,  // shown unless REPRES.ITEM is 'S', the heading with "It."
};

struct Membro042 {
  int layout = 0;
  int variante = -1;          // the address variant it serves; -1 every one
  QString relatorio;          // "frxReport4"
  unsigned passos = 0;        // Passo bits, in place of the model's own
  ColunaItem042 item = ColunaItem042::Nenhuma;
  QChar cabecalho;            // the item table's heading A to D; null: none
  int colunasGrade = 0;       // the size legend's columns; 0: no legend
};

const QVector<Membro042>& tabelaVerPedido042();
// The member that prints a layout in an address variant; nullptr when
// nothing prints (a layout above 12, a variant other than 0 and 1 on a
// layout with a report per variant).
const Membro042* membroVerPedido042(int layout, int variante);
// The item table's heading line: plain (six blanks before "Código") or
// with the item column ("It." and two blanks).
QString cabecalhoVerPedido042(QChar letra, bool comItem);

// The send window's fields that a print leaves behind.
struct Campos042 {
  QString ParEmp;   // the manufacturer's PAREMP string
  QString Par;      // firm 1's settings string (the window's keyboard option reads it)
  int CodCli = 0;   // the customer's own code
  QString CodCliS;  // the code printed before the customer's name
};

// The customer code printed before the name: the number at the manufacturer
// (else the own code), followed by " / " and the own code when the number
// differs from it and PAREMP position 6 asks for both.
QString codigoClienteImpresso(const QVariant& numCli, int codCli, const QString& parEmp);

// The document ready to be prepared, or one without a report when the
// layout and variant print nothing; fills the fields. Throws
// documents::Error for an order that does not exist, db::Error when the
// database fails.
Documento montaVerPedido042(data::DataModule& dm, int pedido, int firma, Campos042& campos);

// The e-mail folder the print makes sure of: "C:\RepPelm\Email", or the
// logged-in user's PASTA + "\Email" (Windows form). Empty with erro set when
// the user's folder is not recorded.
QString pastaEmail042(data::DataModule& dm, int codUsu, QString* erro);

// The procedure: the folder, the document and its preview.
Resultado verTipRel042(data::DataModule& dm, int pedido, Campos042& campos, QWidget* janela = nullptr);
// The same on the program's data module and session.
Resultado verTipRel042(int pedido, Campos042& campos, QWidget* janela = nullptr);

}  // namespace printing
