#pragma once
#include <QMap>
#include <QString>
#include <QVector>
#include <array>

#include "data/Records.h"
#include "documents/DocumentKind.h"

// A salesperson's installation's own documents across an update that
// replaces its databases by the office's copies: the documents made here
// (data::origem) are carried into the new databases whole, under their
// numbers where those are free there and under new ones (said) where the
// office took them, with the customers they name; a document the new
// databases hold already (the office received it) is not carried twice.
// A document stored before the origin was kept cannot be told from the
// office's: one the new databases hold as it is here goes, and any other is
// counted, for the update to ask before it goes on.
namespace exchange::proprios {

// A company or personal number that identifies a customer: valid, not the
// zero numbers, not a blank mask.
bool identificaCliente(const QString& cgc);

// How many documents of each kind.
using Contagem = QMap<documents::Kind, int>;
// "2 PEDIDO(S) E 1 ORÇAMENTO(S)"
QString descreve(const Contagem& c);

// What the update kept of this installation's, for the user to be told.
struct Levados {
  Contagem mantidos;
  struct Renumerado {
    documents::Kind kind;
    int de = 0, para = 0;
  };
  QVector<Renumerado> renumerados;
  struct Cliente {
    int de = 0, para = 0;
    QString nome;
  };
  QVector<Cliente> clientes;  // put under another code: the office's copy has another customer under theirs
  bool vazio() const { return mantidos.isEmpty() && renumerados.isEmpty() && clientes.isEmpty(); }
  void junta(const Levados& outro);
  // The message: what stayed, each number given and why.
  QString texto() const;
};

// The question before an update that would lose documents stored before
// the origin was kept.
QString perguntaSemOrigem(const Contagem& c);

// The databases of the replacement, by data::DbKind: the live ones (each
// through a connection of its own) and, for those replaced, the prepared
// copies that will take their places.
struct Bancos {
  std::array<db::Connection*, 3> vivo{};
  std::array<db::Connection*, 3> novo{};  // null: that database stays
};

struct Resultado {
  Levados levados;
  Contagem semOrigem;  // not held as they are: lost unless the user says no
};

// Carries this installation's own documents into the prepared copies,
// each in a transaction of its own (all or nothing is taken, since the
// copies are only prepared), and counts those stored before the origin was
// kept that the copies do not hold as they are. Marks as the office's the
// documents of the copies stored at the office without an origin. The
// copies must have the origin's columns. Any thread. Throws db::Error.
Resultado levaParaOsNovos(const Bancos& b, const QString& identidade);

}  // namespace exchange::proprios
