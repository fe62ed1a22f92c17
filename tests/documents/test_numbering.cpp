/*
 * Exercises how document numbers are reserved, given back and kept apart between connections, and
 * how a document is marked as in use. A number is computed from the reservations and headers
 * already there and then inserted into the kind's reservation table; when another connection has
 * taken it meanwhile, a later one is tried. The beforeInsert hook runs between those two steps,
 * which lets one thread play both workstations in a fixed order. A separate test runs real threads
 * on the same files.
 */
#include <gtest/gtest.h>

#include <QThread>
#include <set>

#include "DocFixture.h"
#include "documents/Numbering.h"
#include "support/TestEnv.h"

using namespace documents;
using namespace docfixture;

namespace {

// Inserts the reservations directly, bypassing reserveNumber, so a test can set up gaps or occupy
// a candidate. The statement names no columns and gives one value, so it fits only a reservation
// table with a single column.
void reserveRows(data::DataModule& dm, const DocumentKind& kind, std::initializer_list<int> numbers) {
  for (int n : numbers) {
    db::Query q(reservationConnection(dm, kind),
                QStringLiteral("insert into ") + kind.reservationTable + QStringLiteral(" values (:P)"));
    q.bind(QStringLiteral("P"), n).exec();
  }
}

bool isReserved(data::DataModule& dm, const DocumentKind& kind, int n) {
  return db::scalar(reservationConnection(dm, kind),
                    QStringLiteral("select PEDIDO from ") + kind.reservationTable +
                        QStringLiteral(" where PEDIDO = ") + QString::number(n))
      .has_value();
}

const DocumentKind* const kAllKinds[] = {&orderKind(), &quoteKind(), &warrantyKind(), &bonusKind()};

}  // namespace

TEST(Numbering, NextNumberSkipsHeadersAndGaps) {
  testsupport::TestInstallation inst;
  auto& dm = inst.dm();
  for (const DocumentKind* k : kAllKinds) {
    SCOPED_TRACE(k->reservationTable.toStdString());
    EXPECT_EQ(reserveNumber(dm, *k), 1);  // empty tables
    EXPECT_TRUE(isReserved(dm, *k, 1));
  }
  // reservations up to 41, headers 42 and 43 entered without reservation
  QList<int> upTo41;
  for (int i = 2; i <= 41; ++i) upTo41 << i;
  for (int i : upTo41) reserveRows(dm, orderKind(), {i});
  addHeader(dm, orderKind(), 42, 1, 1);
  addHeader(dm, orderKind(), 43, 1, 1);
  // Reservations end at 41 and headers at 43, so 44 is the first number above both.
  EXPECT_EQ(reserveNumber(dm, orderKind()), 44);
  EXPECT_TRUE(isReserved(dm, orderKind(), 44));

  // reservations 1, 3, 7, header 2: orders (and the others) start after the
  // last reservation, quotes after the last header and fill the gap
  for (const DocumentKind* k : {&quoteKind(), &warrantyKind(), &bonusKind()}) {
    // The first loop left 1 reserved for each kind; it is removed so that inserting 1 again does
    // not collide.
    releaseNumber(reservationConnection(dm, *k), *k, 1);
    reserveRows(dm, *k, {1, 3, 7});
    addHeader(dm, *k, 2, 1, 1);
  }
  // Quotes start at 3, one past header 2; 3 is reserved, so 4 is taken although 7 is reserved too.
  EXPECT_EQ(reserveNumber(dm, quoteKind()), 4);
  EXPECT_EQ(reserveNumber(dm, warrantyKind()), 8);
  EXPECT_EQ(reserveNumber(dm, bonusKind()), 8);
}

TEST(Numbering, ANumberGivenBackIsReusedOnlyWhenHighest) {
  testsupport::TestInstallation inst;
  auto& dm = inst.dm();
  const DocumentKind& k = orderKind();
  EXPECT_EQ(reserveNumber(dm, k), 1);
  EXPECT_EQ(reserveNumber(dm, k), 2);
  EXPECT_EQ(reserveNumber(dm, k), 3);
  releaseNumber(dm.trans(), k, 2);
  // 3 is still reserved, so the next number follows it and the hole at 2 stays.
  EXPECT_EQ(reserveNumber(dm, k), 4);
  releaseNumber(dm.trans(), k, 4);
  EXPECT_EQ(reserveNumber(dm, k), 4);

  // the window's reservation: given back unless saved; bonuses drop it even then
  NumberReservation order(dm, orderKind());
  // 1, 3 and 4 are reserved at this point, so this gives 5, and after the release the second
  // reserve gives 5 again.
  const int n = order.reserve();
  order.release();
  EXPECT_FALSE(isReserved(dm, orderKind(), n));
  const int saved = order.reserve();
  order.saved();
  order.release();
  EXPECT_TRUE(isReserved(dm, orderKind(), saved));
  NumberReservation bonus(dm, bonusKind());
  const int b = bonus.reserve();
  bonus.saved();
  bonus.release();
  EXPECT_FALSE(isReserved(dm, bonusKind(), b));
}

TEST(Numbering, TwoConnectionsNeverGetTheSameNumber) {
  testsupport::TestInstallation inst;
  auto& a = inst.dm();
  data::DataModule b;  // another workstation on the same files
  b.connect(*data::readArqDir(inst.folder()), QStringLiteral("masterkey"));

  // b reserves the candidate a has just computed
  int bGot = 0;
  ReservationOptions racing;
  racing.beforeInsert = [&](int candidate) {
    // The hook runs again on the retry; the guard keeps b from taking 2 as well.
    if (bGot == 0) bGot = reserveNumber(b, orderKind());
    (void)candidate;
  };
  const int aGot = reserveNumber(a, orderKind(), racing);
  EXPECT_EQ(bGot, 1);
  EXPECT_EQ(aGot, 2);

  // b also saves a header under the next number by hand: a's retry skips it
  ReservationOptions typedByHand;
  bool once = false;
  typedByHand.beforeInsert = [&](int candidate) {
    if (once) return;
    once = true;
    reserveNumber(b, orderKind());  // takes candidate
    addHeader(b, orderKind(), candidate + 1, 1, 1);
  };
  EXPECT_EQ(reserveNumber(a, orderKind(), typedByHand), 5);  // 3 reserved by b, 4 a header
  EXPECT_FALSE(isReserved(a, orderKind(), 4));

  // give up after a bounded number of taken numbers
  ReservationOptions bounded;
  bounded.maxAttempts = 3;
  // b takes each candidate just before a can insert it, here 6, 7 and 8, so all three attempts
  // fail.
  bounded.beforeInsert = [&](int candidate) { reserveRows(b, orderKind(), {candidate}); };
  EXPECT_THROW(reserveNumber(a, orderKind(), bounded), Error);

  // a failure other than a taken number is not retried
  DocumentKind broken = orderKind();
  broken.reservationDatabase = data::DbKind::Main;
  broken.reservationTable = QStringLiteral("PERMULFIN");  // its insert needs three values
  int tries = 0;
  ReservationOptions counting;
  counting.beforeInsert = [&](int) { ++tries; };
  EXPECT_THROW(reserveNumber(a, broken, counting), Error);
  EXPECT_EQ(tries, 1);
  a.trans().begin();
  // With a transaction already open on the reservation connection the call is refused; the
  // rollback then ends the one this test began.
  EXPECT_THROW(reserveNumber(a, orderKind()), Error);
  a.trans().rollback();
}

TEST(Numbering, ThreadsRacingOnTheSameFilesGetDistinctNumbers) {
  testsupport::TestInstallation inst;
  const auto arq = *data::readArqDir(inst.folder());
  constexpr int kPerThread = 25;
  std::vector<int> got[3];
  QString errors[3];
  std::vector<std::unique_ptr<QThread>> threads;
  for (int t = 0; t < 3; ++t) {
    threads.emplace_back(QThread::create([&, t] {
      // An exception leaving the thread's function would end the whole program, so its text is
      // kept and checked in the main thread.
      try {
        // Each thread opens its own connection and writes only to its own slot of got and errors,
        // so no lock is needed; the main thread reads them after wait.
        data::DataModule dm;
        dm.connect(arq, QStringLiteral("masterkey"));
        for (int i = 0; i < kPerThread; ++i) got[t].push_back(reserveNumber(dm, orderKind()));
      } catch (const std::exception& e) {
        errors[t] = QString::fromUtf8(e.what());
      }
    }));
  }
  for (auto& th : threads) th->start();
  for (auto& th : threads) th->wait();
  std::set<int> all;
  for (int t = 0; t < 3; ++t) {
    EXPECT_TRUE(errors[t].isEmpty()) << errors[t].toStdString();
    all.insert(got[t].begin(), got[t].end());
  }
  // The set drops duplicates, so a number handed out twice would leave fewer than 75.
  EXPECT_EQ(all.size(), size_t(3 * kPerThread));
}

TEST(Numbering, InUseMark) {
  testsupport::TestInstallation inst;
  auto& dm = inst.dm();
  for (const DocumentKind* k : kAllKinds) {
    SCOPED_TRACE(k->headerTable.toStdString());
    db::Connection& c = documentConnection(dm, *k);
    addHeader(dm, *k, 5, 1, 1);
    EXPECT_EQ(inUseMark(c, *k, 5), QStringLiteral("."));  // as inserted
    EXPECT_TRUE(markInUse(c, *k, 5));
    EXPECT_EQ(inUseMark(c, *k, 5), QStringLiteral("U"));
    EXPECT_FALSE(markInUse(c, *k, 5));  // already marked: nothing written
    // False says only that nothing was written: a document already marked and a missing one give
    // the same answer.
    EXPECT_FALSE(markInUse(c, *k, 77));  // no such document
    releaseInUse(c, *k, 5);
    // Releasing leaves a blank, not the dot the header was inserted with.
    EXPECT_EQ(inUseMark(c, *k, 5), QStringLiteral(" "));
    releaseInUse(c, *k, 0);  // nothing to release
  }
}
