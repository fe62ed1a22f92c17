#include "platform/db/MultiTransaction.h"

#include <ibase.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <thread>

#include "platform/db/Firebird.h"
#include "platform/db/Limbo.h"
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

// A commit whose second phase failed: every part had prepared, some may
// have committed, and the commit of the first had been sent. Once one has
// committed the write is decided, and so it is by this process, which sent
// the commit: what stands is finished at once where the server answers (on
// new attachments: the write's own may be gone), as any workstation's
// recovery would end it. The write's own attachments, cut on this side,
// may still live on the server (a network that holds what was sent, the
// commit among it): while they do, a part's row cannot be seen, committed
// or not, and no one can end it. So they are ended there first (this
// workstation's own, by the numbers the server gave them), and waited for
// until the server has let them go.
// Returns when the write is whole; otherwise throws what the user is told:
// the failure itself where every part was found undone, that it was kept
// in part (and is finished by the next start), or that this could not be
// told.
void concluiCortada(const QVector<Connection*>& conexoes, const QVector<quint64>& marcas, const Error& falha) {
  const NoLimboResolution semResolver;
  std::vector<std::unique_ptr<Connection>> novas;
  QVector<Connection*> alcancadas;
  for (Connection* c : conexoes) {
    auto n = std::make_unique<Connection>(c->name() + QStringLiteral("Conclusao"));
    try {
      n->open(c->database(), c->password());
      alcancadas << n.get();
    } catch (const Error&) {
      n.reset();
    }
    novas.push_back(std::move(n));
  }
  const int partes = int(conexoes.size());
  // the write's own attachments ended on the server, and awaited
  const QString daLigacao = QStringLiteral("select count(*) from MON$ATTACHMENTS where MON$ATTACHMENT_ID = :A");
  bool soltas = true;
  for (int i = 0; i < partes; ++i) {
    Connection* n = novas.at(size_t(i)).get();
    const quint64 id = conexoes.at(i)->attachmentId();
    if (!conexoes.at(i)->onServer()) continue;
    if (!n || id == 0) {
      soltas = false;
      continue;
    }
    try {
      n->write(QStringLiteral("delete from MON$ATTACHMENTS where MON$ATTACHMENT_ID = :A"), {{QStringLiteral("A"), qint64(id)}});
    } catch (const Error& e) {
      qWarning("A ligação %llu, cortada no meio de uma gravação, não pôde ser encerrada no servidor: %s",
               static_cast<unsigned long long>(id), qPrintable(e.text()));
    }
  }
  const auto prazo =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(std::clamp(serverWait(), 1000, 30000));
  for (int i = 0; i < partes && soltas; ++i) {
    Connection* n = novas.at(size_t(i)).get();
    const quint64 id = conexoes.at(i)->attachmentId();
    if (!conexoes.at(i)->onServer()) continue;
    for (;;) {
      bool viva = true;
      try {
        viva = n->read(daLigacao, {{QStringLiteral("A"), qint64(id)}}).value(0).value(0).toInt() > 0;
      } catch (const Error&) {
      }
      if (!viva) break;
      if (std::chrono::steady_clock::now() > prazo) {
        soltas = false;
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }
  // where each part stands, by the row it stored
  enum class Parte { Confirmada, Preparada, Ausente, Desconhecida };
  int confirmadas = 0, ausentes = 0;
  const QString leMarca = QStringLiteral("select first 1 1 from %1 where TRANSACAO = :T").arg(writeMarkTable());
  for (int i = 0; i < partes; ++i) {
    Parte p = Parte::Desconhecida;
    if (Connection* n = novas.at(size_t(i)).get()) {
      try {
        p = n->read(leMarca, {{QStringLiteral("T"), qint64(marcas.at(i))}}).isEmpty() ? Parte::Ausente
                                                                                          : Parte::Confirmada;
      } catch (const Error& e) {
        if (e.kind() == Error::Kind::Limbo) p = Parte::Preparada;
      }
    }
    // a row not seen while the part's own attachment may live tells nothing
    if (p == Parte::Ausente && !soltas) p = Parte::Desconhecida;
    confirmadas += p == Parte::Confirmada;
    ausentes += p == Parte::Ausente;
  }
  if (confirmadas == partes) return;
  // undone in every database, the write's attachments gone: nothing stands
  if (ausentes == partes) throw falha;
  if (alcancadas.size() == partes && soltas) {
    // ended as any workstation's recovery ends it, the commit this process
    // sent standing for its decision
    std::optional<bool> confirmada;
    QVector<QPair<QString, quint64>> decidida;
    for (int i = 0; i < partes; ++i) decidida.push_back({alcancadas.at(i)->database(), marcas.at(i)});
    try {
      const LimboRecovery r = recoverLimbo(alcancadas, recoveryLog(), decidida);
      for (const LimboRecovery::Ended& fim : r.ended) {
        bool esta = false;
        for (int i = 0; i < partes && !esta; ++i) esta = fim.parts.contains({alcancadas.at(i)->database(), marcas.at(i)});
        if (esta) confirmada = fim.committed;
      }
    } catch (const Error&) {
    }
    if (confirmada == false) throw falha;
    if (confirmada == true) {
      qInfo("Gravação em %d bancos concluída depois que a ligação caiu na sua confirmação", partes);
      return;
    }
  }
  // every part prepared, and the commit sent: whoever ends it finishes it
  // where a part committed; where none could be told, it may go either way
  throw Error(confirmadas > 0 ? partlyCommittedText() : commitUnknownText(), Error::Kind::ConnectionLost,
              falha.detail());
}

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
  // the connections are held (never opened again under it) while it runs
  bool segura = false;
  void solta() {
    if (!segura) return;
    for (Connection* c : connections) --c->m_inMulti;
    segura = false;
  }
  ~Impl() { solta(); }
};

MultiTransaction::MultiTransaction(const QVector<Connection*>& connections, MultiTransactionOptions options)
    : d(std::make_unique<Impl>()) {
  runWaitingForServer(anyOnServer(connections), [&] { inicia(connections, options); });
}

void MultiTransaction::inicia(const QVector<Connection*>& connections, MultiTransactionOptions options) {
  for (Connection* c : connections) {
    // standing in for the connection's own transaction while that one is
    // open, it would wait on that one's rows: refused, as a nested one is
    if (options.wait && c->inTransaction()) throw Error(QStringLiteral("Transação já iniciada em ") + c->name());
    // one that fell (or whose server another one found gone) opened again first
    if (!c->inTransaction()) c->reopenIfLost();
    d->connections << c;
  }
  if (options.nullsAsQtDriver) d->nulls = fb::Nulls::AsQtDriver;
  const char* tpb = options.wait ? kTpbWait : kTpb;
  const int tpbLength = options.wait ? int(sizeof kTpbWait) : int(sizeof kTpb);
  // false: it did not start, in falha; cortada: the call outlived its wait
  std::optional<Error> falha;
  bool cortada = false;
  const auto inicia = [&] {
    d->attachments.clear();
    for (Connection* c : d->connections) d->attachments << attachmentOf(*c);
    QVector<Teb> tebs;
    for (isc_db_handle& h : d->attachments) tebs.push_back({&h, tpbLength, tpb});
    ISC_STATUS_ARRAY status{};
    const ServerWait espera(d->connections);
    if (!isc_start_multiple(status, &d->tr, short(tebs.size()), tebs.data())) return true;
    d->tr = 0;
    falha = fb::statusError(status);
    cortada = espera.cut();
    return false;
  };
  if (!inicia()) {
    // a connection lost while idle (its server went away meanwhile):
    // nothing was done yet, so it starts once more on new attachments
    if (falha->kind() != Error::Kind::ConnectionLost || cortada) throw *falha;
    for (Connection* c : d->connections)
      if (!c->inTransaction()) c->reopenIfLost();
    if (!inicia()) throw *falha;
  }
  for (Connection* c : d->connections) ++c->m_inMulti;
  d->segura = true;
}

MultiTransaction::~MultiTransaction() {
  if (d->tr) {
    try {
      runWaitingForServer(anyOnServer(d->connections), [&] {
        ISC_STATUS_ARRAY status{};
        const ServerWait espera(d->connections);
        isc_rollback_transaction(status, &d->tr);
      });
    } catch (...) {
    }
  }
}

bool MultiTransaction::covers(const Connection& c) const { return d->indexOf(c) >= 0; }

bool MultiTransaction::active() const { return d->tr != 0; }

int MultiTransaction::execute(Connection& c, const QString& sql, const Params& params) {
  int n = 0;
  runWaitingForServer(anyOnServer(d->connections), [&] { n = executa(c, sql, params); });
  return n;
}

int MultiTransaction::executa(Connection& c, const QString& sql, const Params& params) {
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
  int n = 0;
  runWaitingForServer(anyOnServer(d->connections), [&] { n = executa(c, sql, values); });
  return n;
}

int MultiTransaction::executa(Connection& c, const QString& sql, const std::vector<QVariant>& values) {
  const ServerWait espera(d->connections);
  const int db = d->indexOf(c);
  if (db < 0 || !d->tr) throw Error(QStringLiteral("Transação sem a conexão ") + c.name());
  return retryAfterLimbo(c, [&] {
    return fb::execute(d->attachments.at(db), d->tr, keptStatement(c, sql, d->tr), values, d->nulls);
  });
}

QVector<QVariantList> MultiTransaction::select(Connection& c, const QString& sql, const Params& params,
                                               QStringList* columns) {
  QVector<QVariantList> rows;
  runWaitingForServer(anyOnServer(d->connections), [&] { rows = seleciona(c, sql, params, columns); });
  return rows;
}

QVector<QVariantList> MultiTransaction::seleciona(Connection& c, const QString& sql, const Params& params,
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
  runWaitingForServer(anyOnServer(d->connections), [&] { confirma(); });
}

void MultiTransaction::confirma() {
  // ended, whichever way it ends
  const struct Solta {
    Impl& d;
    ~Solta() { d.solta(); }
  } solta{*d};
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
      if (nosPassos()) nosPassos()(Step::CommitFailed, *this);
      if (!marcas.isEmpty()) {
        concluiCortada(d->connections, marcas, e);
        return;
      }
    }
    throw e;
  }
  d->tr = 0;
  terminou(true);
}

void MultiTransaction::rollback() {
  if (!d->tr) return;
  runWaitingForServer(anyOnServer(d->connections), [&] { desfaz(); });
}

void MultiTransaction::desfaz() {
  const ServerWait espera(d->connections);
  ISC_STATUS_ARRAY status{};
  const bool falhou = isc_rollback_transaction(status, &d->tr);
  d->solta();
  if (falhou) throw fb::statusError(status);
  d->tr = 0;
}

}  // namespace db
