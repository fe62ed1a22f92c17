#include "documents/Numbering.h"

#include "data/Records.h"

namespace documents {

namespace {

const QString kPedido = QStringLiteral("PEDIDO");

int highest(db::Connection& c, const QString& table) {
  const auto v = data::Records(c).max(table, kPedido);
  return v ? v->toInt() : 0;
}

// The first number from candidate on that no header holds, looked for a
// window of numbers at a time: outside a transaction each look is a read
// through the connection's kept statement, no transaction of its own.
int pastHeaders(db::Connection& headers, const QString& table, int candidate) {
  constexpr int kWindow = 64;
  const data::Records r(headers);
  while (true) {
    const int from = candidate;
    const auto held = r.list(table,
                             data::Where()
                                 .add(kPedido, data::Where::Op::Ge, from)
                                 .add(kPedido, data::Where::Op::Lt, from + kWindow),
                             {kPedido}, {kPedido});
    for (const data::Row& h : held) {
      if (h.toInt(kPedido) != candidate) return candidate;
      ++candidate;
    }
    if (candidate < from + kWindow) return candidate;
  }
}

}  // namespace

std::optional<ManufacturerSequence> advanceSequence(data::Records& trans, int manufacturer, int typed) {
  using data::Where;
  for (int attempt = 0; attempt < 20; ++attempt) {
    auto r = trans.read("REPRES", Where::eq("CODIGO", manufacturer));
    if (!r) return std::nullopt;
    const int stored = r->toInt("PEDSEQ");
    const int sequence = typed != 0 ? typed : stored + 1;
    if (trans.update("REPRES", Where::eq("CODIGO", manufacturer).add("PEDSEQ", Where::Op::EqOrNull, stored),
                     {{"PEDSEQ", std::max(sequence, stored)}}) > 0)
      return ManufacturerSequence{sequence, std::move(*r)};
  }
  throw db::Error(QStringLiteral("A SEQUÊNCIA DA REPRESENTADA %1 NÃO PAROU DE MUDAR (OUTRAS ESTAÇÕES GRAVANDO): NADA "
                                 "FOI GRAVADO, TENTE DE NOVO EM INSTANTES.")
                      .arg(manufacturer),
                  db::Error::Kind::Conflict);
}

int reserveNumber(db::Connection& reservations, db::Connection& headers, const DocumentKind& kind,
                  const ReservationOptions& options) {
  if (reservations.inTransaction())
    throw Error(QStringLiteral("A reserva de número precisa ser gravada de imediato: há uma transação aberta em ") +
                reservations.name());
  // the highest plus one, but moved past the headers and retried on any
  // number taken meanwhile, each candidate shown to beforeInsert: more than
  // the record layer's next key does
  data::Records r(reservations);
  int candidate =
      (kind.numbering.fromLastReservation ? highest(reservations, kind.reservationTable)
                                          : highest(headers, kind.headerTable)) +
      1;
  int taken = 0;
  while (true) {
    // also on retries: a number typed by hand elsewhere must not be handed out
    candidate = pastHeaders(headers, kind.headerTable, candidate);
    if (options.beforeInsert) options.beforeInsert(candidate);
    try {
      r.insert(kind.reservationTable, {{kPedido, candidate}});
      return candidate;
    } catch (const db::Error& e) {
      // only a number someone else holds is worth another try: one another
      // workstation is reserving this very moment is held too
      if (e.kind() != db::Error::Kind::Conflict && !r.exists(kind.reservationTable, data::Where::eq(kPedido, candidate)))
        throw Error(QStringLiteral("Não foi possível reservar o número %1 para %2: %3")
                        .arg(candidate)
                        .arg(kind.name, e.text()));
      if (++taken >= options.maxAttempts)
        throw Error(QStringLiteral("Não foi possível reservar um número para %1: %2 números seguidos já reservados")
                        .arg(kind.name)
                        .arg(taken));
      ++candidate;
    }
  }
}

int reserveNumber(data::DataModule& dm, const DocumentKind& kind, const ReservationOptions& options) {
  return reserveNumber(reservationConnection(dm, kind), documentConnection(dm, kind), kind, options);
}

void releaseNumber(db::Connection& reservations, const DocumentKind& kind, int number) {
  data::Records(reservations).remove(kind.reservationTable, data::Where::eq(kPedido, number));
}

QString inUseMark(db::Connection& documents, const DocumentKind& kind, int number) {
  const auto row = data::Records(documents).read(kind.headerTable, data::Where::eq(kPedido, number));
  return row ? row->toText("SEL") : QString();
}

bool markInUse(db::Connection& documents, const DocumentKind& kind, int number) {
  try {
    // one statement: no read before, and no other workstation's mark
    // between the look and the write
    return data::Records(documents).update(
               kind.headerTable,
               data::Where::eq(kPedido, number).add(QStringLiteral("SEL"), data::Where::Op::NeOrNull, QStringLiteral("U")),
               {{"SEL", "U"}}) > 0;
  } catch (const db::Error&) {
    return false;
  }
}

void releaseInUse(db::Connection& documents, const DocumentKind& kind, int number) {
  if (number <= 0) return;
  try {
    data::Records(documents).update(kind.headerTable, data::Where::eq(kPedido, number), {{"SEL", " "}});
  } catch (const db::Error&) {
  }
}

int NumberReservation::reserve(const ReservationOptions& options) {
  release();
  m_number = reserveNumber(m_dm, m_kind, options);
  m_pending = true;
  m_saved = false;
  return m_number;
}

void NumberReservation::release() {
  if (!m_pending) return;
  if (!(m_saved && m_kind.numbering.keepReservationWhenSaved))
    releaseNumber(reservationConnection(m_dm, m_kind), m_kind, m_number);
  m_pending = false;
}

}  // namespace documents
