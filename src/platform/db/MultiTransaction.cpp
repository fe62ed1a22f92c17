#include "platform/db/MultiTransaction.h"

#include <ibase.h>

#include <algorithm>

#include "platform/db/Firebird.h"
#include "platform/db/Statement.h"

namespace db {

namespace {

// Read committed, no waiting: a row another workstation holds fails the
// statement at once instead of freezing the window.
const char kTpb[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed, isc_tpb_rec_version,
                     isc_tpb_nowait};
const char kTpbWait[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed, isc_tpb_rec_version,
                         isc_tpb_wait};

std::function<void()>& entreAsFases() {
  static std::function<void()> f;
  return f;
}

std::function<void(MultiTransaction::Step, MultiTransaction&)>& nosPassos() {
  static std::function<void(MultiTransaction::Step, MultiTransaction&)> f;
  return f;
}

struct Teb {
  isc_db_handle* db;
  int length;
  const char* tpb;
};

}  // namespace

struct MultiTransaction::Impl {
  isc_tr_handle tr = 0;
  QVector<Connection*> connections;
  QVector<isc_db_handle> attachments;
  fb::Nulls nulls = fb::Nulls::Variant;

  int indexOf(const Connection& c) const {
    for (int i = 0; i < connections.size(); ++i)
      if (connections.at(i) == &c) return i;
    return -1;
  }
};

MultiTransaction::MultiTransaction(const QVector<Connection*>& connections, MultiTransactionOptions options)
    : d(std::make_unique<Impl>()) {
  for (Connection* c : connections) {
    // standing in for the connection's own transaction while that one is
    // open, it would wait on that one's rows: refused, as a nested one is
    if (options.wait && c->inTransaction()) throw Error(QStringLiteral("Transação já iniciada em ") + c->name());
    d->connections << c;
    d->attachments << attachmentOf(*c);
  }
  if (options.nullsAsQtDriver) d->nulls = fb::Nulls::AsQtDriver;
  const char* tpb = options.wait ? kTpbWait : kTpb;
  const int tpbLength = options.wait ? int(sizeof kTpbWait) : int(sizeof kTpb);
  QVector<Teb> tebs;
  for (isc_db_handle& h : d->attachments) tebs.push_back({&h, tpbLength, tpb});
  ISC_STATUS_ARRAY status{};
  const ServerWait espera(d->connections);
  if (isc_start_multiple(status, &d->tr, short(tebs.size()), tebs.data())) {
    d->tr = 0;
    throw fb::statusError(status);
  }
}

MultiTransaction::~MultiTransaction() {
  if (d->tr) {
    ISC_STATUS_ARRAY status{};
    const ServerWait espera(d->connections);
    isc_rollback_transaction(status, &d->tr);
  }
}

bool MultiTransaction::covers(const Connection& c) const { return d->indexOf(c) >= 0; }

bool MultiTransaction::active() const { return d->tr != 0; }

int MultiTransaction::execute(Connection& c, const QString& sql, const Params& params) {
  // a statement that outlives the wait cuts every connection of the
  // transaction: the server that froze holds the others too, and the
  // rollback that follows would wait on each of them in turn
  const ServerWait espera(d->connections);
  const int db = d->indexOf(c);
  if (db < 0 || !d->tr) throw Error(QStringLiteral("Transação sem a conexão ") + c.name());
  // the connection's statements outlive this transaction: a Work that
  // runs a statement again, or the next Work, prepares nothing
  return retryAfterLimbo(c, [&] {
    return fb::execute(d->attachments.at(db), d->tr, keptStatement(c, sql, d->tr), params, d->nulls);
  });
}

int MultiTransaction::execute(Connection& c, const QString& sql, const std::vector<QVariant>& values) {
  const ServerWait espera(d->connections);
  const int db = d->indexOf(c);
  if (db < 0 || !d->tr) throw Error(QStringLiteral("Transação sem a conexão ") + c.name());
  return retryAfterLimbo(c, [&] {
    return fb::execute(d->attachments.at(db), d->tr, keptStatement(c, sql, d->tr), values, d->nulls);
  });
}

QVector<QVariantList> MultiTransaction::select(Connection& c, const QString& sql, const Params& params,
                                               QStringList* columns) {
  const ServerWait espera(d->connections);
  const int db = d->indexOf(c);
  if (db < 0 || !d->tr) throw Error(QStringLiteral("Transação sem a conexão ") + c.name());
  fb::Statement& st = keptStatement(c, sql, d->tr);
  QVector<QVariantList> rows =
      retryAfterLimbo(c, [&] { return fb::select(d->attachments.at(db), d->tr, st, params, d->nulls); });
  if (columns) *columns = *st.columns;
  return rows;
}

void MultiTransaction::setBetweenPhases(std::function<void()> f) { entreAsFases() = std::move(f); }

void MultiTransaction::setAtStep(std::function<void(Step, MultiTransaction&)> f) { nosPassos() = std::move(f); }

void MultiTransaction::commit() {
  const ServerWait espera(d->connections);
  ISC_STATUS_ARRAY status{};
  const bool duasFases = d->connections.size() > 1;
  // each part's row naming it, where every database has their table: how
  // a commit cut short is decided (db::recoverLimbo); all or none
  QVector<quint64> marcas;
  if (duasFases && std::all_of(d->connections.begin(), d->connections.end(),
                               [](Connection* c) { return hasWriteMarks(*c); })) {
    for (Connection* c : d->connections) marcas << storeWriteMark(*c, d->tr);
  }
  const auto terminou = [&](bool inteira) {
    for (int i = 0; i < marcas.size(); ++i) writeMarkEnded(*d->connections.at(i), marcas.at(i), inteira);
  };
  if (duasFases) {
    if (nosPassos()) nosPassos()(Step::BeforePrepare, *this);
    // the first of the two phases (the commit would prepare as well): each
    // database records the others, so that a commit cut short between the
    // phases is ended the same way everywhere (db::recoverLimbo)
    if (isc_prepare_transaction(status, &d->tr)) {
      const Error e = fb::statusError(status);
      if (nosPassos()) nosPassos()(Step::PrepareFailed, *this);
      throw e;
    }
    if (entreAsFases()) entreAsFases()();
  }
  if (isc_commit_transaction(status, &d->tr)) {
    const Error e = fb::statusError(status);
    if (duasFases) {
      // past the first phase nothing is rolled back: a database may have
      // committed already, and the others stay prepared for the recovery
      // to end the same way
      ISC_STATUS_ARRAY ignora{};
      fb_disconnect_transaction(ignora, &d->tr);
      d->tr = 0;
      terminou(false);
    }
    throw e;
  }
  d->tr = 0;
  terminou(true);
}

void MultiTransaction::rollback() {
  if (!d->tr) return;
  const ServerWait espera(d->connections);
  ISC_STATUS_ARRAY status{};
  if (isc_rollback_transaction(status, &d->tr)) throw fb::statusError(status);
  d->tr = 0;
}

}  // namespace db
