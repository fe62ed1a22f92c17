#pragma once
#include <functional>
#include <optional>

#include "data/DataModule.h"
#include "documents/DocumentKind.h"
#include "documents/DocumentTables.h"

// Document numbers: the next free number is reserved at once in the kind's
// reservation table, whose primary key is the only arbiter between
// workstations, and given back when its document is never saved. The
// in-use mark SEL of a header tells other windows that a document is open.
namespace documents {

struct ReservationOptions {
  // Insert attempts that found the number taken by someone else before the
  // allocation gives up.
  int maxAttempts = 1000;
  // Called with each candidate just before its reservation insert.
  std::function<void(int candidate)> beforeInsert;
};

// AlocaNumeroPedido: the last reserved number (or, for quotes, the highest
// header) plus one, moved past every number the header table holds, then
// reserved. A reservation insert that fails because the number was taken
// meanwhile moves on to the next number; any other failure, or too many
// taken numbers, throws Error. The reservation connection must not be in
// an explicit transaction: the insert has to be committed at once.
int reserveNumber(db::Connection& reservations, db::Connection& headers, const DocumentKind& kind,
                  const ReservationOptions& options = {});
int reserveNumber(data::DataModule& dm, const DocumentKind& kind, const ReservationOptions& options = {});

// The manufacturer's next sequence (REPRES.PEDSEQ plus one, or typed when
// not 0) written in trans's transaction, moved only from the value read: a
// save of another workstation in between makes it read again, so two
// documents never take one sequence. The manufacturer's row as read, or
// nullopt when it is not registered (nothing written). A sequence that
// keeps moving is thrown as a conflict.
struct ManufacturerSequence {
  int sequence = 0;
  data::Row manufacturer;
};
std::optional<ManufacturerSequence> advanceSequence(data::Records& trans, int manufacturer, int typed = 0);

// Gives a reserved number back (its document was never saved).
void releaseNumber(db::Connection& reservations, const DocumentKind& kind, int number);

// MarcaPedidoEmUso: SEL 'U' unless it is 'U' already. True when it wrote.
// Failures are swallowed (the mark is advisory).
bool markInUse(db::Connection& documents, const DocumentKind& kind, int number);
// LiberaPedido: SEL ' '. Failures are swallowed; 0 touches nothing.
void releaseInUse(db::Connection& documents, const DocumentKind& kind, int number);
// The mark as stored; empty when the document does not exist.
QString inUseMark(db::Connection& documents, const DocumentKind& kind, int number);

// The reservation an entry window holds (PedSeq and NaoGravou): reserved,
// then either saved or given back.
class NumberReservation {
 public:
  NumberReservation(data::DataModule& dm, const DocumentKind& kind) : m_dm(dm), m_kind(kind) {}
  int reserve(const ReservationOptions& options = {});
  int number() const { return m_number; }
  bool pending() const { return m_pending; }
  // The header was inserted under the number.
  void saved() { m_saved = true; }
  // Gives the number back unless its header was saved and the kind keeps
  // the reservations of saved documents. Does nothing without a reservation.
  void release();

 private:
  data::DataModule& m_dm;
  const DocumentKind& m_kind;
  int m_number = 0;
  bool m_pending = false;
  bool m_saved = false;
};

}  // namespace documents
