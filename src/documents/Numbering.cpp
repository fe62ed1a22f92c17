#include "documents/Numbering.h"

namespace documents {

namespace {

int highest(db::Connection& c, const QString& table) {
  const auto v = db::scalar(c, QStringLiteral("select max(PEDIDO) from ") + table);
  return v ? v->toInt() : 0;
}

// The first number from candidate on that no header holds.
int pastHeaders(db::Connection& headers, const QString& table, int candidate) {
  db::Query q(headers, QStringLiteral("select PEDIDO from ") + table +
                           QStringLiteral(" where PEDIDO >= :PEDIDO order by PEDIDO"));
  q.bind(QStringLiteral("PEDIDO"), candidate).exec();
  while (q.next()) {
    const int used = q.toInt(QStringLiteral("PEDIDO"));
    if (used != candidate) break;
    ++candidate;
  }
  q.qt().finish();
  return candidate;
}

bool reserved(db::Connection& reservations, const QString& table, int number) {
  db::Query q(reservations, QStringLiteral("select PEDIDO from ") + table + QStringLiteral(" where PEDIDO = :PEDIDO"));
  q.bind(QStringLiteral("PEDIDO"), number).exec();
  const bool found = q.next();
  q.qt().finish();
  return found;
}

}  // namespace

int reserveNumber(db::Connection& reservations, db::Connection& headers, const DocumentKind& kind,
                  const ReservationOptions& options) {
  if (reservations.inTransaction())
    throw Error(QStringLiteral("A reserva de número precisa ser gravada de imediato: há uma transação aberta em ") +
                reservations.name());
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
      db::Query ins(reservations, QStringLiteral("insert into ") + kind.reservationTable +
                                      QStringLiteral(" values (:PEDIDO)"));
      ins.bind(QStringLiteral("PEDIDO"), candidate).exec();
      return candidate;
    } catch (const db::Error& e) {
      // only a number someone else holds is worth another try
      if (!reserved(reservations, kind.reservationTable, candidate))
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
  db::Query q(reservations, QStringLiteral("delete from ") + kind.reservationTable +
                                QStringLiteral(" where PEDIDO = :PEDIDO"));
  q.bind(QStringLiteral("PEDIDO"), number).exec();
}

QString inUseMark(db::Connection& documents, const DocumentKind& kind, int number) {
  db::Query q(documents, QStringLiteral("select SEL from ") + kind.headerTable + QStringLiteral(" where PEDIDO = :PEDIDO"));
  q.bind(QStringLiteral("PEDIDO"), number).exec();
  if (!q.next()) return {};
  return q.toText(QStringLiteral("SEL"));
}

bool markInUse(db::Connection& documents, const DocumentKind& kind, int number) {
  try {
    db::Query q(documents, QStringLiteral("select SEL from ") + kind.headerTable +
                               QStringLiteral(" where PEDIDO = :PEDIDO"));
    q.bind(QStringLiteral("PEDIDO"), number).exec();
    if (!q.next()) return false;
    if (q.toText(QStringLiteral("SEL")) == QLatin1String("U")) return false;
    q.qt().finish();
    db::Query u(documents, QStringLiteral("update ") + kind.headerTable +
                               QStringLiteral(" set SEL=:SEL where PEDIDO=:PEDIDO"));
    u.bind(QStringLiteral("SEL"), QStringLiteral("U")).bind(QStringLiteral("PEDIDO"), number).exec();
    return u.rowsAffected() > 0;
  } catch (const db::Error&) {
    return false;
  }
}

void releaseInUse(db::Connection& documents, const DocumentKind& kind, int number) {
  if (number <= 0) return;
  try {
    db::Query u(documents, QStringLiteral("update ") + kind.headerTable +
                               QStringLiteral(" set SEL=:SEL where PEDIDO=:PEDIDO"));
    u.bind(QStringLiteral("SEL"), QStringLiteral(" ")).bind(QStringLiteral("PEDIDO"), number).exec();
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
