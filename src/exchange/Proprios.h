#pragma once
#include <QMap>
#include <QString>
#include <QVector>
#include <array>

#include "data/Records.h"
#include "data/Usos.h"
#include "documents/DocumentKind.h"

// A salesperson's installation's own documents and customers across an
// update that replaces its databases by the office's copies: the documents
// made here (data::origem) are carried into the new databases whole, under
// their numbers where those are free there and under new ones (said) where
// the office took them, with the customers they name; a document the new
// databases hold already (the office received it) is not carried twice.
// The customers registered here go along too, with the rows that are
// theirs (contacts, notes, banks, references, segments...), under their
// codes where free and under new ones (said) where the office gave the code
// to another customer; one the office has (the same company or personal
// number) is the office's row from then on. A document or customer stored
// before the origin was kept cannot be told from the office's: one the new
// databases hold as it is here goes, and any other is counted, for the
// update to ask before it goes on.
namespace exchange::proprios {

// A company or personal number that identifies a customer: valid, not the
// zero numbers, not a blank mask.
bool identificaCliente(const QString& cgc);

// How many documents of each kind, and customers.
struct Contagem {
  QMap<documents::Kind, int> documentos;
  int clientes = 0;
  Contagem() = default;
  Contagem(std::initializer_list<std::pair<documents::Kind, int>> d, int c = 0) : documentos(d), clientes(c) {}
  bool isEmpty() const { return documentos.isEmpty() && clientes == 0; }
  int& operator[](documents::Kind k) { return documentos[k]; }
  int value(documents::Kind k) const { return documentos.value(k); }
  void junta(const Contagem& outra);
};
// "2 PEDIDO(S), 1 ORÇAMENTO(S) E 3 CLIENTE(S)"
QString descreve(const Contagem& c);

// What the update kept of this installation's, for the user to be told.
struct Levados {
  Contagem mantidos;  // the customers: those registered here that the office's copy has not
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

// The question before an update that would lose documents or customers
// stored before the origin was kept.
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

// Carries this installation's own documents and customers into the
// prepared copies, each in a transaction of its own (all or nothing is
// taken, since the copies are only prepared), and counts those stored
// before the origin was kept that the copies do not hold as they are.
// Marks as the office's the documents and customers of the copies stored
// at the office without an origin. With the main database staying, the
// rows of this installation's customers in a database replaced go along
// under their codes, over the office's rows of those codes there. The
// copies must have the origin's columns. Any thread. Throws db::Error.
Resultado levaParaOsNovos(const Bancos& b, const QString& identidade);

// The rows that are a customer's own (data::Usos), the documents aside.
QVector<data::Usos::Satelite> satelitesDoCliente();

}  // namespace exchange::proprios
