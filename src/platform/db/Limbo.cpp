#include "platform/db/Limbo.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QPair>
#include <algorithm>
#include <QSet>
#include <QtGlobal>
#include <memory>
#include <optional>
#include <vector>

#include "platform/db/Firebird.h"
#include "platform/db/Statement.h"

namespace db {

namespace {

using State = LimboTransaction::State;

// The description the first phase records in every database of the
// transaction: a version (1), then tag, length and value for the host, and
// for each database its name and its transaction's id, in the order the
// databases prepare.
constexpr char kVersao = 1;
constexpr char kCaminho = 2;
constexpr char kIdentificador = 3;

QVector<LimboTransaction::Part> partesDe(const QByteArray& d, bool* legivel) {
  QVector<LimboTransaction::Part> out;
  *legivel = d.isEmpty() || d.at(0) == kVersao;
  if (d.isEmpty() || !*legivel) return out;
  for (qsizetype i = 1; i + 2 <= d.size();) {
    const char tag = d.at(i);
    const int n = static_cast<unsigned char>(d.at(i + 1));
    const QByteArray v = d.mid(i + 2, n);
    i += 2 + n;
    if (v.size() != n) {
      *legivel = false;
      break;
    }
    if (tag == kCaminho) {
      out.push_back({QString::fromUtf8(v), 0, State::NoRecord});
    } else if (tag == kIdentificador && !out.isEmpty()) {
      quint64 id = 0;
      for (int b = n - 1; b >= 0; --b) id = (id << 8) | static_cast<unsigned char>(v.at(b));
      out.last().id = id;
    }
  }
  return out;
}

bool mesmoBanco(const QString& parte, const QString& local) {
  if (parte == local) return true;
  if (onServer(parte) || onServer(local)) return false;
  const QString a = QFileInfo(parte).canonicalFilePath();
  return !a.isEmpty() && a == QFileInfo(local).canonicalFilePath();
}

// A server's database named host[/port]:path: its server as named, and its
// path there.
QString servidorDaParte(const QString& banco) { return banco.trimmed().section(QLatin1Char(':'), 0, 0).toLower(); }
QString caminhoDaParte(const QString& banco) {
  const QString b = banco.trimmed();
  return b.mid(b.indexOf(QLatin1Char(':')) + 1).trimmed();
}

QString nomeDoArquivo(const QString& banco) {
  const QString caminho = onServer(banco) ? banco.mid(banco.indexOf(QLatin1Char(':')) + 1) : banco;
  return caminho.section(QLatin1Char('/'), -1);
}

const char* nomeDoEstado(State s) {
  switch (s) {
    case State::Limbo: return "preparada";
    case State::Committed: return "confirmada";
    case State::RolledBack: return "desfeita";
    case State::Unknown: return "inacessível";
    case State::NoRecord: return "sem registro";
    case State::LimboNoRecord: return "preparada, no meio do seu commit";
  }
  return "";
}

QString descreve(const LimboTransaction& t) {
  QStringList partes;
  for (const auto& p : t.parts)
    partes << QStringLiteral("%1 #%2 %3").arg(p.path).arg(p.id).arg(QString::fromUtf8(nomeDoEstado(p.state)));
  return QStringLiteral("gravação interrompida (%1)").arg(partes.join(QStringLiteral(", ")));
}

// Whether a part's database, as the committing process named it, is the
// connection's: the same name or file, or else the file of the same name
// (the databases of an installation are told apart by their file names).
// Only the installation's own databases are looked at: a part is never
// opened where the committing process named it, which for a copy of an
// installation is the original's file, whose state is not the copy's.
bool daMesmaFuncao(const QString& parte, const QString& local) {
  return mesmoBanco(parte, local) || nomeDoArquivo(parte).compare(nomeDoArquivo(local), Qt::CaseInsensitive) == 0;
}

// What one database keeps of its part of a transaction: the record its
// first phase wrote, changed as a recovery ends it (and gone with a commit
// of its own process).
struct Registro {
  int estado = 0;  // 1 prepared, 2 committed, 3 rolled back
  QByteArray descricao;
};

// The database itself, as its server knows it: the file's name there and
// when it was made (a copy restored from it is another). Empty when it
// cannot be told.
const QString kIdentidade = QStringLiteral("select MON$DATABASE_NAME, MON$CREATION_DATE from MON$DATABASE");

QString identidadeDe(const QVector<QVariantList>& linhas) {
  if (linhas.isEmpty() || linhas.first().size() < 2) return {};
  return linhas.first().at(0).toString().trimmed() + QLatin1Char('|') +
         linhas.first().at(1).toDateTime().toString(Qt::ISODateWithMs);
}

QString identidade(Connection& c) {
  try {
    return identidadeDe(c.read(kIdentidade, {}));
  } catch (const Error&) {
    return {};
  }
}

// The same for a server's database as another workstation named it (its
// own spelling of the host, port or path), asked there; empty where it
// does not answer within a few seconds.
QString identidadeEm(const QString& banco, const QString& senha) {
  QByteArray dpb = parametrosSysdba(senha);
  const QByteArray utf8("UTF8");
  dpb.append(char(isc_dpb_lc_ctype)).append(char(utf8.size())).append(utf8);
  const qint32 segundos = qBound(1, (serverWait() + 999) / 1000, 10);
  dpb.append(char(isc_dpb_connect_timeout)).append(char(4));
  for (int i = 0; i < 4; ++i) dpb.append(char((segundos >> (8 * i)) & 0xFF));
  const QByteArray nome = banco.toUtf8();
  ISC_STATUS_ARRAY st{};
  isc_db_handle h = 0;
  if (isc_attach_database(st, 0, nome.constData(), &h, short(dpb.size()), dpb.constData())) return {};
  QString out;
  {
    const AttachmentWait espera(h);
    const char tpb[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed, isc_tpb_rec_version, isc_tpb_nowait};
    isc_tr_handle tr = 0;
    if (!isc_start_transaction(st, &tr, 1, &h, short(sizeof tpb), tpb)) {
      try {
        auto comando = fb::prepare(h, tr, kIdentidade);
        out = identidadeDe(fb::select(h, tr, *comando, {}, fb::Nulls::AsQtDriver));
      } catch (const Error&) {
        out.clear();
      }
      ISC_STATUS_ARRAY ignora{};
      isc_rollback_transaction(ignora, &tr);
    }
  }
  ISC_STATUS_ARRAY ignora{};
  isc_detach_database(ignora, &h);
  return out;
}

// What one database tells of the transactions in limbo in it.
struct Visao {
  Connection* c = nullptr;
  QString banco;
  std::optional<QString> identidade;  // asked when first needed
  bool lida = false;
  QString erro;
  QVector<quint64> limbo;  // in limbo, held by no live connection
  QSet<quint64> emCurso;   // recorded, and held by a live connection
  QHash<quint64, Registro> registros;
};

const QString kRegistros = QStringLiteral(
    "select RDB$TRANSACTION_ID, RDB$TRANSACTION_STATE, RDB$TRANSACTION_DESCRIPTION from RDB$TRANSACTIONS");

QSet<quint64> vivas(Connection& c);

// A record erased while it was being read (the commit of another
// workstation's write takes its record away, description and all): that
// transaction is no longer in limbo, and the records are read again.
bool registroSumiu(const Error& e) {
  return e.detail().contains(QLatin1String("BLOB not found"), Qt::CaseInsensitive) ||
         e.detail().contains(QLatin1String("invalid BLOB ID"), Qt::CaseInsensitive);
}

void le(Visao& v) {
  for (int vez = 1;; ++vez) {
    try {
      v.registros.clear();
      for (const QVariantList& l : v.c->read(kRegistros, {}))
        v.registros.insert(l.value(0).toULongLong(), {l.value(1).toInt(), l.value(2).toByteArray()});
      break;
    } catch (const Error& e) {
      if (!registroSumiu(e) || vez >= 20) throw;
    }
  }
  // The engine's inventory of limbo waits behind a transaction still
  // between its phases, to see whether it lives: looked at only when none
  // is, and otherwise the recorded ones that no connection holds are taken
  // (one whose record is gone waits for the next look). The records first,
  // then the live ones: a transaction recorded that no connection holds
  // now can never be ended by its own process.
  QVector<quint64> registradas;
  for (auto i = v.registros.cbegin(); i != v.registros.cend(); ++i)
    if (i.value().estado == 1) registradas << i.key();
  std::sort(registradas.begin(), registradas.end());
  QSet<quint64> vivasAgora;
  if (!registradas.isEmpty()) vivasAgora = vivas(*v.c);
  for (quint64 id : registradas)
    if (vivasAgora.contains(id)) v.emCurso.insert(id);
  v.limbo = v.emCurso.isEmpty() ? limboIds(*v.c) : registradas;
  v.limbo.erase(std::remove_if(v.limbo.begin(), v.limbo.end(), [&](quint64 id) { return v.emCurso.contains(id); }),
                v.limbo.end());
  v.lida = true;
}

// A transaction as every database sees it: its parts in the order they
// prepared, each with the view of its database (-1 when none of the
// installation's is).
struct Gravacao {
  LimboTransaction t;
  QVector<int> visoes;
  bool ilegivel = false;
  bool emCurso = false;
  // whether its parts stored their rows (nullopt: could not be told)
  std::optional<bool> marcada = false;
};

QByteArray numeroDaTransacao(quint64 id) {
  QByteArray n;
  const int bytes = id > 0xFFFFFFFFull ? 8 : 4;
  for (int i = 0; i < bytes; ++i) n.append(char((id >> (8 * i)) & 0xFF));
  return n;
}

// The state the engine's inventory of transactions keeps of one not in
// limbo: committed or rolled back (a transaction of a process that died
// counts as rolled back), or viva when a live connection still runs it.
// Asked by taking it up, which the engine refuses naming its state.
State estadoNoInventario(Connection& c, quint64 id, bool* viva) {
  const ServerWait espera(c);
  isc_db_handle db = attachmentOf(c);
  const QByteArray n = numeroDaTransacao(id);
  ISC_STATUS_ARRAY st{};
  isc_tr_handle tr = 0;
  if (!isc_reconnect_transaction(st, &db, &tr, short(n.size()), n.constData())) {
    // in limbo after all (ended by no one since it was listed): left as it is
    ISC_STATUS_ARRAY ignora{};
    fb_disconnect_transaction(ignora, &tr);
    return State::Limbo;
  }
  for (int i = 0; i + 5 < ISC_STATUS_LENGTH && st[i] != isc_arg_end; i += 2) {
    if (st[i] != isc_arg_gds || st[i + 1] != isc_tra_state) continue;
    if (st[i + 2] != isc_arg_string || st[i + 4] != isc_arg_string) break;
    const QString estado = QString::fromLatin1(reinterpret_cast<const char*>(st[i + 5])).toLower();
    if (estado.contains(QLatin1String("commit"))) return State::Committed;
    if (estado.contains(QLatin1String("rolled back")) || estado.contains(QLatin1String("dead")))
      return State::RolledBack;
    if (estado.contains(QLatin1String("active"))) *viva = true;
    break;
  }
  return State::Unknown;
}

// Takes up the transaction in the connection's database and ends it there
// alone (the service's own commit and rollback act on every part, and with
// no advice it commits whatever was asked). A failed end leaves it in limbo
// as it was, never the other way.
std::optional<QString> encerra(Connection& c, quint64 id, bool confirma) {
  const ServerWait espera(c);
  isc_db_handle db = attachmentOf(c);
  const QByteArray n = numeroDaTransacao(id);
  ISC_STATUS_ARRAY st{};
  isc_tr_handle tr = 0;
  if (isc_reconnect_transaction(st, &db, &tr, short(n.size()), n.constData())) return firebirdErrorText(st);
  if (confirma ? isc_commit_transaction(st, &tr) : isc_rollback_transaction(st, &tr)) {
    const QString erro = firebirdErrorText(st);
    ISC_STATUS_ARRAY ignora{};
    fb_disconnect_transaction(ignora, &tr);
    return erro;
  }
  return std::nullopt;
}

QSet<quint64> vivas(Connection& c) {
  QSet<quint64> out;
  for (const QVariantList& r : c.read(QStringLiteral("select MON$TRANSACTION_ID from MON$TRANSACTIONS"), {}))
    out.insert(r.value(0).toULongLong());
  return out;
}

QString leMarca() {
  return QStringLiteral("select first 1 1 from %1 where TRANSACAO = :T").arg(writeMarkTable());
}

// Whether a part in limbo stored its row: the row is there, in limbo with
// it, and the engine refuses the read naming the part's transaction. A
// database without the table, or a part without its row, is a write of an
// earlier version: decided as it always was.
std::optional<bool> marcadaEmLimbo(Connection& c, quint64 id) {
  try {
    if (!hasWriteMarks(c)) return false;
    return !c.read(leMarca(), {{QStringLiteral("T"), qint64(id)}}).isEmpty();
  } catch (const Error& e) {
    if (e.kind() == Error::Kind::Limbo && e.detail().contains(QStringLiteral("transaction %1 ").arg(id)))
      return true;
    return std::nullopt;
  }
}

// Whether a part not in limbo committed: its row is there to be read.
std::optional<bool> marcaVisivel(Connection& c, quint64 id) {
  try {
    return !c.read(leMarca(), {{QStringLiteral("T"), qint64(id)}}).isEmpty();
  } catch (const Error&) {
    return std::nullopt;
  }
}

}  // namespace

static QVector<quint64> idsEmLimbo(Connection& c);
static LimboRecovery recupera(const QVector<Connection*>& connections, const std::function<void(const QString&)>& log,
                              const QVector<QPair<QString, quint64>>& decididas);

LimboOutcome limboOutcome(const LimboTransaction& t) {
  // a commit cut short anywhere is finished everywhere, and so is one whose
  // record is gone in the middle of its own commit: the second phase had
  // begun, so every part had prepared
  for (const auto& p : t.parts)
    if (p.state == State::Committed || p.state == State::LimboNoRecord) return LimboOutcome::Commit;
  for (const auto& p : t.parts)
    if (p.state == State::RolledBack) return LimboOutcome::Rollback;
  bool inacessivel = false, semRegistro = false;
  for (int i = 0; i < t.parts.size(); ++i) {
    switch (t.parts.at(i).state) {
      case State::Unknown: inacessivel = true; break;
      case State::NoRecord: {
        // prepared, since a database after it prepared: its record went
        // with its commit
        for (int j = i + 1; j < t.parts.size(); ++j) {
          const State depois = t.parts.at(j).state;
          if (depois == State::Limbo || depois == State::LimboNoRecord) return LimboOutcome::Commit;
        }
        semRegistro = true;  // never prepared: the first phase stopped there
        break;
      }
      default: break;
    }
  }
  if (semRegistro || !inacessivel) return LimboOutcome::Rollback;
  return LimboOutcome::Leave;
}

QVector<quint64> limboIds(Connection& c) {
  QVector<quint64> out;
  runWaitingForServer(c.onServer(), [&] { out = idsEmLimbo(c); });
  return out;
}

QVector<quint64> idsEmLimbo(Connection& c) {
  const ServerWait espera(c);
  isc_db_handle db = attachmentOf(c);
  char item = char(isc_info_limbo);
  QByteArray resposta(32767, '\0');
  ISC_STATUS_ARRAY st{};
  if (isc_database_info(st, &db, 1, &item, short(resposta.size()), resposta.data())) throw Error(firebirdErrorText(st));
  QVector<quint64> out;
  const char* fim = resposta.constData() + resposta.size() - 3;
  for (const char* p = resposta.constData(); p < fim && *p == isc_info_limbo;) {
    ++p;
    const int n = int(isc_vax_integer(p, 2));
    p += 2;
    out << quint64(isc_portable_integer(reinterpret_cast<const ISC_UCHAR*>(p), short(n)));
    p += n;
  }
  return out;
}

namespace {
std::function<void(const QString&)>& registro() {
  static std::function<void(const QString&)> r;
  return r;
}
}  // namespace

void setRecoveryLog(std::function<void(const QString&)> log) { registro() = std::move(log); }
const std::function<void(const QString&)>& recoveryLog() { return registro(); }

QString writeMarkTable() { return QStringLiteral("PARTEGRAVACAO"); }

QStringList writeMarkCreation() {
  return {QStringLiteral("create table PARTEGRAVACAO (TRANSACAO BIGINT not null)"),
          QStringLiteral("create index PARTEGRAVACAO_TRANSACAO on PARTEGRAVACAO (TRANSACAO)")};
}

LimboRecovery recoverLimbo(const QVector<Connection*>& connections, const std::function<void(const QString&)>& log,
                           const QVector<QPair<QString, quint64>>& decided) {
  LimboRecovery r;
  runWaitingForServer(anyOnServer(connections), [&] { r = recupera(connections, log, decided); });
  return r;
}

LimboRecovery recupera(const QVector<Connection*>& connections, const std::function<void(const QString&)>& log,
                       const QVector<QPair<QString, quint64>>& decididas) {
  // the reads below meet rows in limbo on purpose
  const NoLimboResolution semResolver;
  LimboRecovery r;
  auto anota = [&](const QString& linha) {
    r.details << linha;
    qInfo("%s", qPrintable(linha));
    if (log) log(linha);
  };
  // what is left to its owner is no decision: not written down
  auto nota = [&](const QString& linha) { r.details << linha; };

  // every database's view first: a transaction over two is decided once,
  // from what each of them keeps of it
  QVector<Visao> visoes;
  for (Connection* c : connections) {
    if (!c || !c->isOpen()) continue;
    if (std::any_of(visoes.begin(), visoes.end(), [&](const Visao& v) { return v.banco == c->database(); })) continue;
    Visao v;
    v.c = c;
    v.banco = c->database();
    try {
      le(v);
    } catch (const Error& e) {
      v.erro = e.text();
      v.lida = false;
      v.limbo.clear();
    }
    visoes.push_back(std::move(v));
  }
  // porNome: a file of the same name stands for the part's (a copy of an
  // installation). Never for a write that also went to a server: its file
  // on a machine is that workstation's own local database, which another
  // workstation's file of the same name is not
  // A server's database named otherwise (localhost for 127.0.0.1, a
  // machine's name for its address) is matched by the database itself.
  QHash<QString, QString> sondadas;
  auto visaoDe = [&](const QString& caminho, bool porNome) -> int {
    for (int i = 0; i < visoes.size(); ++i)
      if (mesmoBanco(caminho, visoes.at(i).banco)) return i;
    if (onServer(caminho)) {
      QString senha;
      for (const Visao& v : visoes)
        if (v.c->onServer() && senha.isEmpty()) senha = v.c->password();
      if (senha.isNull()) return -1;
      auto sondada = sondadas.constFind(caminho);
      if (sondada == sondadas.cend()) sondada = sondadas.insert(caminho, identidadeEm(caminho, senha));
      if (sondada->isEmpty()) return -1;
      for (int i = 0; i < visoes.size(); ++i) {
        Visao& v = visoes[i];
        if (!v.c->onServer()) continue;
        if (!v.identidade) v.identidade = identidade(*v.c);
        if (*v.identidade == *sondada) return i;
      }
      return -1;
    }
    if (porNome)
      for (int i = 0; i < visoes.size(); ++i)
        if (daMesmaFuncao(caminho, visoes.at(i).banco)) return i;
    return -1;
  };

  // the transactions, each gathered from the first database that tells its
  // parts (a database in the middle of its own commit no longer does)
  QVector<Gravacao> gravacoes;
  QSet<QPair<int, quint64>> vistas;
  // The server's own name of a view's file, asked when first needed.
  auto arquivoDe = [&](int i) {
    Visao& v = visoes[i];
    if (!v.identidade) v.identidade = identidade(*v.c);
    return v.identidade->section(QLatin1Char('|'), 0, 0);
  };
  // A part named on a server by another workstation, however it spelled
  // the server, is matched by the database itself through this one's own
  // attachments, never by asking under that workstation's name (a route of
  // its own may be gone): the part of the database the record was read in
  // (ancora, its transaction) tells how that workstation named this
  // server, and a part it named the same way, of a file this workstation
  // has open on the same server, is that file.
  auto ancora = [&](Gravacao& g, int vi, quint64 id) {
    if (vi < 0 || !visoes.at(vi).c->onServer()) return;
    int k0 = -1;
    for (int k = 0; k < g.t.parts.size() && k0 < 0; ++k)
      if (g.visoes.at(k) == vi && g.t.parts.at(k).id == id) k0 = k;
    for (int k = 0; k < g.t.parts.size() && k0 < 0; ++k) {
      const auto& p = g.t.parts.at(k);
      if (g.visoes.at(k) < 0 && p.id == id && onServer(p.path) &&
          (caminhoDaParte(p.path) == caminhoDaParte(visoes.at(vi).banco) || caminhoDaParte(p.path) == arquivoDe(vi))) {
        g.visoes[k] = vi;
        k0 = k;
      }
    }
    if (k0 < 0 || !onServer(g.t.parts.at(k0).path)) return;
    const QString deles = servidorDaParte(g.t.parts.at(k0).path);
    const QString nosso = servidorDaParte(visoes.at(vi).banco);
    for (int k = 0; k < g.t.parts.size(); ++k) {
      const auto& p = g.t.parts.at(k);
      if (g.visoes.at(k) >= 0 || !onServer(p.path) || servidorDaParte(p.path) != deles) continue;
      for (int j = 0; j < visoes.size(); ++j) {
        if (!visoes.at(j).c->onServer() || servidorDaParte(visoes.at(j).banco) != nosso) continue;
        if (caminhoDaParte(p.path) == caminhoDaParte(visoes.at(j).banco) || caminhoDaParte(p.path) == arquivoDe(j)) {
          g.visoes[k] = j;
          break;
        }
      }
    }
  };
  auto partesPeloRegistro = [&](const Registro& reg, Gravacao& g, int vi, quint64 id) {
    bool legivel = true;
    g.t.parts = partesDe(reg.descricao, &legivel);
    g.ilegivel = !legivel;
    const bool noServidor =
        std::any_of(g.t.parts.cbegin(), g.t.parts.cend(), [](const auto& p) { return onServer(p.path); });
    for (const auto& p : g.t.parts) {
      int achada = -1;
      for (int i = 0; i < visoes.size() && achada < 0; ++i)
        if (mesmoBanco(p.path, visoes.at(i).banco)) achada = i;
      g.visoes << achada;
    }
    ancora(g, vi, id);
    for (int k = 0; k < g.t.parts.size(); ++k)
      if (g.visoes.at(k) < 0) g.visoes[k] = visaoDe(g.t.parts.at(k).path, !noServidor);
  };
  for (int vi = 0; vi < visoes.size(); ++vi) {
    const Visao& v = visoes.at(vi);
    for (quint64 id : v.limbo) {
      if (vistas.contains({vi, id})) continue;
      Gravacao g;
      g.t.id = id;
      if (const auto reg = v.registros.constFind(id); reg != v.registros.cend()) {
        partesPeloRegistro(*reg, g, vi, id);
      } else {
        // its record gone: another database's record of the same
        // transaction tells its parts
        for (int wi = 0; wi < visoes.size() && g.t.parts.isEmpty(); ++wi) {
          if (wi == vi) continue;
          for (auto i = visoes.at(wi).registros.cbegin(); i != visoes.at(wi).registros.cend(); ++i) {
            Gravacao outra;
            partesPeloRegistro(i.value(), outra, wi, i.key());
            bool nomeia = false;
            for (int k = 0; k < outra.t.parts.size(); ++k)
              nomeia |= outra.visoes.at(k) == vi && outra.t.parts.at(k).id == id;
            if (nomeia && !outra.ilegivel) {
              g.t.parts = outra.t.parts;
              g.visoes = outra.visoes;
              break;
            }
          }
        }
        if (g.t.parts.isEmpty()) {
          g.t.parts.push_back({v.banco, id, State::LimboNoRecord});
          g.visoes << vi;
        }
      }
      // the part of this database is this transaction, whatever its
      // description names
      bool propria = false;
      for (int k = 0; k < g.t.parts.size(); ++k) propria |= g.visoes.at(k) == vi && g.t.parts.at(k).id == id;
      if (!propria && !g.ilegivel) {
        g.t.parts.push_back({v.banco, id, State::Limbo});
        g.visoes << vi;
      }
      for (int k = 0; k < g.t.parts.size(); ++k)
        if (g.visoes.at(k) >= 0) vistas.insert({g.visoes.at(k), g.t.parts.at(k).id});
      vistas.insert({vi, id});
      gravacoes.push_back(std::move(g));
    }
  }

  for (Gravacao& g : gravacoes) {
    QVector<int> terminadas;
    for (int k = 0; k < g.t.parts.size(); ++k) {
      auto& p = g.t.parts[k];
      const int vi = g.visoes.at(k);
      if (vi < 0 || !visoes.at(vi).lida) {
        p.state = State::Unknown;
        continue;
      }
      const Visao& v = visoes.at(vi);
      const auto reg = v.registros.constFind(p.id);
      if (v.limbo.contains(p.id)) {
        p.state = reg != v.registros.cend() ? State::Limbo : State::LimboNoRecord;
        // the first one prepared with its record tells whether the write stored its rows
        if (p.state == State::Limbo && std::none_of(g.t.parts.cbegin(), g.t.parts.cbegin() + k, [](const auto& o) {
              return o.state == State::Limbo;
            }))
          g.marcada = marcadaEmLimbo(*v.c, p.id);
      } else if (v.emCurso.contains(p.id)) {
        p.state = State::Limbo;
        g.emCurso = true;
      } else {
        terminadas << k;
      }
    }
    for (int k : terminadas) {
      auto& p = g.t.parts[k];
      const Visao& v = visoes.at(g.visoes.at(k));
      // ended, or never prepared. The engine's own inventory tells a part
      // still running (its process alive) and one rolled back, but not
      // whether one it calls committed kept its work: a server that undoes
      // the whole of a dead workstation's transaction records it as
      // committed. A write that stored its rows is told by them: a part
      // committed only where its row is there. (The record cannot tell
      // either: a commit of its own process erases it, and an end cut short
      // can leave it saying "prepared".)
      bool viva = false;
      p.state = estadoNoInventario(*v.c, p.id, &viva);
      g.emCurso |= viva;
      if (viva || p.state == State::Limbo || p.state == State::RolledBack) continue;
      if (g.marcada == true) {
        const std::optional<bool> visivel = marcaVisivel(*v.c, p.id);
        p.state = !visivel ? State::Unknown : *visivel ? State::Committed : State::RolledBack;
      } else if (!g.marcada.has_value() && p.state == State::Committed) {
        p.state = State::Unknown;
      } else if (p.state == State::Committed && v.c->onServer()) {
        // A write that stored no rows, on a server, whose inventory calls
        // "committed" what it undid too: told by where the part stands.
        // The parts prepare, and then commit, in one order: one ended
        // before a part still prepared had prepared too, and so committed;
        // one after every part still prepared never got to prepare.
        bool depois = false;
        for (int j = k + 1; j < g.t.parts.size(); ++j)
          depois |= g.t.parts.at(j).state == State::Limbo || g.t.parts.at(j).state == State::LimboNoRecord;
        if (!depois) p.state = State::RolledBack;
      }
    }
  }

  auto decidida = [&](const Gravacao& g) {
    for (int k = 0; k < g.t.parts.size(); ++k)
      if (g.visoes.at(k) >= 0 && decididas.contains({visoes.at(g.visoes.at(k)).banco, g.t.parts.at(k).id})) return true;
    return false;
  };

  QStringList bancosIlegiveis;
  for (const Visao& v : visoes) {
    QList<quint64> vivasAqui = v.emCurso.values();
    std::sort(vivasAqui.begin(), vivasAqui.end());
    for (quint64 id : vivasAqui)
      nota(QStringLiteral("%1: transação %2 entre as fases do seu commit, deixada à conexão que a grava")
                .arg(v.banco)
                .arg(id));
    if (v.lida) continue;
    anota(QStringLiteral("%1: as transações em limbo não puderam ser lidas (%2)").arg(v.banco, v.erro));
    r.problems << QStringLiteral("AS GRAVAÇÕES INTERROMPIDAS DE %1 NÃO PUDERAM SER LIDAS (%2)").arg(v.banco, v.erro);
    bancosIlegiveis << v.banco;
  }
  // a database that could not be read may hold what another waits for:
  // counted once, as one write whose end is not known
  int deixadas = bancosIlegiveis.size();

  for (const Gravacao& g : gravacoes) {
    const Visao& primeira = visoes.at(g.visoes.value(0, -1) >= 0 ? g.visoes.first() : 0);
    if (g.ilegivel) {
      ++deixadas;
      anota(QStringLiteral("%1: transação %2 em limbo com uma descrição ilegível: deixada").arg(primeira.banco).arg(g.t.id));
      r.problems << QStringLiteral("A GRAVAÇÃO %1 DE %2 NÃO DIZ EM QUE BANCOS FOI FEITA").arg(g.t.id).arg(primeira.banco);
      continue;
    }
    const QString linha = descreve(g.t);
    if (g.emCurso) continue;  // said above
    LimboOutcome o = limboOutcome(g.t);
    // a write whose own process had sent its second phase, every part of
    // it prepared: that process decided to commit it
    if (o == LimboOutcome::Rollback && decidida(g) &&
        std::all_of(g.t.parts.cbegin(), g.t.parts.cend(), [](const auto& p) {
          return p.state == State::Limbo || p.state == State::LimboNoRecord || p.state == State::Committed;
        }))
      o = LimboOutcome::Commit;
    if (o == LimboOutcome::Leave) {
      ++deixadas;
      anota(linha + QStringLiteral(": deixada, não se sabe se foi confirmada no banco inacessível"));
      QStringList inacessiveis;
      for (const auto& p : g.t.parts)
        if (p.state == State::Unknown) inacessiveis << p.path;
      r.problems << QStringLiteral("NÃO FOI POSSÍVEL CHEGAR AO BANCO DE DADOS %1, QUE TAMBÉM FAZIA PARTE DE UMA "
                                   "GRAVAÇÃO INTERROMPIDA")
                        .arg(inacessiveis.join(QStringLiteral(", ")));
      continue;
    }
    const bool confirma = o == LimboOutcome::Commit;
    const QString acao = confirma ? QStringLiteral("confirmada") : QStringLiteral("desfeita");
    anota(linha + QStringLiteral(": a ser %1 em cada banco").arg(acao));
    bool falhou = false;
    for (int k = 0; k < g.t.parts.size(); ++k) {
      const auto& p = g.t.parts.at(k);
      if (p.state != State::Limbo && p.state != State::LimboNoRecord) continue;
      Visao& v = visoes[g.visoes.at(k)];
      if (const auto erro = encerra(*v.c, p.id, confirma)) {
        falhou = true;
        anota(QStringLiteral("%1: transação %2 não pôde ser %3 (%4)").arg(v.banco).arg(p.id).arg(acao, *erro));
        r.problems << QStringLiteral("A GRAVAÇÃO %1 DE %2 NÃO PÔDE SER %3 (%4)")
                          .arg(p.id)
                          .arg(v.banco, confirma ? QStringLiteral("CONCLUÍDA") : QStringLiteral("DESFEITA"), *erro);
        // the parts are ended in the order they prepared, and no further
        // than one that could not be: another workstation ending the same
        // write at the same instant ended that one first, maybe the other
        // way, and the rest is left for the next look to end as it did
        break;
      } else {
        anota(QStringLiteral("%1: transação %2 %3").arg(v.banco).arg(p.id).arg(acao));
      }
    }
    if (falhou) {
      ++deixadas;
      continue;
    }
    ++(confirma ? r.committed : r.rolledBack);
    {
      LimboRecovery::Ended fim;
      fim.committed = confirma;
      for (int k = 0; k < g.t.parts.size(); ++k)
        if (g.visoes.at(k) >= 0) fim.parts.push_back({visoes.at(g.visoes.at(k)).banco, g.t.parts.at(k).id});
      r.ended.push_back(std::move(fim));
    }
    // every part committed (none out of reach): no part of it can be in
    // limbo any more, and its rows are of no further use (one left is
    // only a row)
    const bool todas = std::all_of(g.t.parts.cbegin(), g.t.parts.cend(), [](const auto& p) {
      return p.state == State::Committed || p.state == State::Limbo || p.state == State::LimboNoRecord;
    });
    if (confirma && g.marcada == true && todas)
      for (int k = 0; k < g.t.parts.size(); ++k) {
        try {
          visoes[g.visoes.at(k)].c->write(QStringLiteral("delete from %1 where TRANSACAO = :T").arg(writeMarkTable()),
                                          {{QStringLiteral("T"), qint64(g.t.parts.at(k).id)}});
        } catch (const Error&) {
        }
      }
  }
  r.left = deixadas;
  return r;
}

}  // namespace db
