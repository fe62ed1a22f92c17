#pragma once
#include <QString>
#include <QStringList>
#include <QVector>
#include <stdexcept>

#include "data/DataModule.h"
#include "data/Records.h"

// Putting an order back from one of the XML copies the order calculation
// leaves in C:\RepPelm\CopiaPedidoXml (window 041): the copy is read whole
// and checked first, the user is shown what it holds and what it replaces,
// and the order's header, items and discounts are replaced in one
// transaction. A number that another order holds now is never overwritten.
namespace tracking::recuperacao {

// A copy that cannot be restored; the text says why, for the user.
class Recusa : public std::runtime_error {
 public:
  explicit Recusa(const QString& text) : std::runtime_error(text.toStdString()), m_text(text) {}
  const QString& text() const { return m_text; }

 private:
  QString m_text;
};

// What a copy would restore.
struct Plano {
  QString arquivo;               // the header file
  int pedido = 0;
  data::Values capa;             // the CAPPED row
  QVector<data::Values> itens;   // IMPPED
  QVector<data::Values> descontosItens;   // PERMUL
  QVector<data::Values> descontosFinais;  // PERMULFIN
  QStringList itensIgnorados;    // item rows the copy holds incomplete, and why
  // The order now stored under the number: none, or how many rows it has.
  QString nomeCliente, nomeRepresentada;
  bool substitui = false;
  int itensAtuais = 0;
  // The text shown before the restore.
  QString resumo() const;
};

// Reads and checks a copy from its header file ("P" + number + "_" + value
// + ".xml"). Throws Recusa: a file that is not an order's copy (another
// kind's included), a copy file missing, damaged or cut short, rows of
// another order, a header without a value it needs, or a number that a
// different order (another customer, manufacturer or date) holds now.
Plano prepara(data::DataModule& dm, const QString& arquivoCabecalho);

// Replaces the order by the copy, all in one transaction: its header,
// items, item discounts and final discounts. The check against a different
// order is made again inside the transaction. Throws Recusa or db::Error;
// nothing is changed then.
void recupera(data::DataModule& dm, const Plano& plano);

// The header files of order copies in a folder, oldest first (the copy
// written last is restored last and stays).
QStringList copiasDaPasta(const QString& pasta);

inline const QString kRecuperado = QStringLiteral("PEDIDO RECUPERADO !!!!");
inline const QString kPastaCopias = QStringLiteral("C:\\RepPelm\\CopiaPedidoXml");

}  // namespace tracking::recuperacao
