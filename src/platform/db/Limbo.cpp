#include "platform/db/Limbo.h"

#include <QFileInfo>
#include <algorithm>
#include <QSet>
#include <QtGlobal>
#include <memory>
#include <optional>
#include <vector>

#include "platform/db/Firebird.h"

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
  }
  return "";
}

QString descreve(const QString& banco, const LimboTransaction& t) {
  QStringList partes;
  for (const auto& p : t.parts)
    partes << QStringLiteral("%1 #%2 %3").arg(p.path).arg(p.id).arg(QString::fromUtf8(nomeDoEstado(p.state)));
  return QStringLiteral("%1: transação %2 em limbo (%3)")
      .arg(banco)
      .arg(t.id)
      .arg(partes.isEmpty() ? QStringLiteral("só neste banco") : partes.join(QStringLiteral(", ")));
}

const QString kRegistro =
    QStringLiteral("select RDB$TRANSACTION_STATE, RDB$TRANSACTION_DESCRIPTION from RDB$TRANSACTIONS where "
                   "RDB$TRANSACTION_ID = :I");

const QString kPendentes =
    QStringLiteral("select RDB$TRANSACTION_ID from RDB$TRANSACTIONS where RDB$TRANSACTION_STATE = 1");

// The databases of one recovery: the connections given, and the others a
// transaction names, opened once as it names them. A name that no longer
// opens is the given database of the same file name, if any: the
// installation's folder moved since (the parts of its own transactions
// are its own databases).
class Bancos {
 public:
  Bancos(const QVector<Connection*>& dadas, const QString& senha) : m_dadas(dadas), m_senha(senha) {}

  Connection* de(const QString& caminho) {
    for (Connection* c : m_dadas)
      if (c && c->isOpen() && mesmoBanco(caminho, c->database())) return c;
    for (const auto& c : m_proprias)
      if (c->database() == caminho) return c.get();
    if (!m_inacessiveis.contains(caminho)) {
      auto c = std::make_unique<Connection>(QStringLiteral("Limbo"));
      try {
        c->open(caminho, m_senha);
        m_proprias.push_back(std::move(c));
        return m_proprias.back().get();
      } catch (const Error&) {
        m_inacessiveis.insert(caminho);
      }
    }
    const QString arquivo = nomeDoArquivo(caminho);
    for (Connection* c : m_dadas)
      if (c && c->isOpen() && nomeDoArquivo(c->database()).compare(arquivo, Qt::CaseInsensitive) == 0) return c;
    return nullptr;
  }

  // What the database keeps of its part of a transaction: the record its
  // first phase wrote, changed as it ends (and gone with a commit of its
  // own process).
  static State estado(Connection& c, quint64 id) {
    const QVector<QVariantList> r = c.read(kRegistro, {{QStringLiteral("I"), qint64(id)}});
    if (r.isEmpty()) return State::NoRecord;
    switch (r.first().value(0).toInt()) {
      case 1: return State::Limbo;
      case 2: return State::Committed;
      case 3: return State::RolledBack;
      default: return State::Unknown;
    }
  }

 private:
  QVector<Connection*> m_dadas;
  QString m_senha;
  std::vector<std::unique_ptr<Connection>> m_proprias;
  QSet<QString> m_inacessiveis;
};

// The transaction in limbo in c's database, with the state of each part.
// nullopt when its description cannot be read.
std::optional<LimboTransaction> leTransacao(Connection& c, quint64 id, Bancos& bancos) {
  LimboTransaction t;
  t.id = id;
  const QVector<QVariantList> r = c.read(kRegistro, {{QStringLiteral("I"), qint64(id)}});
  bool legivel = true;
  if (!r.isEmpty()) t.parts = partesDe(r.first().value(1).toByteArray(), &legivel);
  if (!legivel) return std::nullopt;
  for (auto& p : t.parts) {
    Connection* d = bancos.de(p.path);
    if (d == &c && p.id == id) {
      p.state = State::Limbo;
      continue;
    }
    try {
      p.state = d ? Bancos::estado(*d, p.id) : State::Unknown;
    } catch (const Error&) {
      p.state = State::Unknown;
    }
  }
  return t;
}

// Takes up the transaction in the connection's database and ends it there
// alone (the service's own commit and rollback act on every part, and with
// no advice it commits whatever was asked). A failed end leaves it in limbo
// as it was, never the other way.
std::optional<QString> encerra(Connection& c, quint64 id, bool confirma) {
  const ServerWait espera(c);
  isc_db_handle db = attachmentOf(c);
  QByteArray n;
  const int bytes = id > 0xFFFFFFFFull ? 8 : 4;
  for (int i = 0; i < bytes; ++i) n.append(char((id >> (8 * i)) & 0xFF));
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

}  // namespace

LimboOutcome limboOutcome(const LimboTransaction& t) {
  bool inacessivel = false, semRegistro = false;
  for (int i = 0; i < t.parts.size(); ++i) {
    switch (t.parts.at(i).state) {
      case State::Committed: return LimboOutcome::Commit;
      case State::RolledBack: return LimboOutcome::Rollback;
      case State::Unknown: inacessivel = true; break;
      case State::Limbo: break;
      case State::NoRecord: {
        // prepared, since a database after it prepared: its record went
        // with its commit
        for (int j = i + 1; j < t.parts.size(); ++j) {
          const State depois = t.parts.at(j).state;
          if (depois != State::NoRecord && depois != State::Unknown) return LimboOutcome::Commit;
        }
        semRegistro = true;  // never prepared: the first phase stopped there
        break;
      }
    }
  }
  if (semRegistro || !inacessivel) return LimboOutcome::Rollback;
  return LimboOutcome::Leave;
}

QVector<quint64> limboIds(Connection& c) {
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

LimboRecovery recoverLimbo(const QVector<Connection*>& connections, const QString& password) {
  LimboRecovery r;
  // a transaction over two databases is met in each: counted once, by its
  // parts (each database's path and id)
  QSet<QString> confirmadas, desfeitas, deixadas;
  auto chave = [](const QString& banco, const LimboTransaction& t) -> QString {
    if (t.parts.isEmpty()) return banco + QLatin1Char('#') + QString::number(t.id);
    QStringList partes;
    for (const auto& p : t.parts) partes << p.path + QLatin1Char('#') + QString::number(p.id);
    partes.sort();
    return partes.join(QLatin1Char('|'));
  };
  Bancos bancos(connections, password);
  QSet<QString> vistos;
  for (Connection* c : connections) {
    if (!c || !c->isOpen() || vistos.contains(c->database())) continue;
    vistos.insert(c->database());
    const QString banco = c->database();
    QVector<quint64> ids;
    qsizetype emAndamento = 0;  // the ids before it are ended or set aside
    try {
      // The engine's inventory of limbo waits behind a transaction still
      // between its phases, to see whether it lives: looked at only when none
      // is, and otherwise the recorded ones that no connection holds are
      // taken (ones of this database alone wait for the next look). The
      // records first, then the live ones: a transaction recorded that no
      // connection holds now can never be ended by its own process.
      QVector<quint64> registradas;
      for (const QVariantList& l : c->read(kPendentes, {})) registradas << l.value(0).toULongLong();
      QSet<quint64> emCurso;
      bool semEspera = registradas.isEmpty();
      if (!semEspera) {
        emCurso = vivas(*c);
        semEspera = std::none_of(registradas.begin(), registradas.end(),
                                 [&](quint64 id) { return emCurso.contains(id); });
      }
      ids = semEspera ? limboIds(*c) : registradas;
      for (emAndamento = 0; emAndamento < ids.size(); ++emAndamento) {
        const quint64 id = ids[emAndamento];
        if (emCurso.contains(id)) {
          r.details << QStringLiteral("%1: transação %2 entre as fases do seu commit, deixada à conexão que a grava")
                           .arg(banco)
                           .arg(id);
          continue;
        }
        const std::optional<LimboTransaction> t = leTransacao(*c, id, bancos);
        if (!t) {
          deixadas.insert(banco + QLatin1Char('#') + QString::number(id));
          r.details << QStringLiteral("%1: transação %2 em limbo com uma descrição ilegível: deixada").arg(banco).arg(id);
          r.problems << QStringLiteral("A GRAVAÇÃO %1 DE %2 NÃO DIZ EM QUE BANCOS FOI FEITA").arg(id).arg(banco);
          continue;
        }
        const QString linha = descreve(banco, *t);
        const LimboOutcome o = limboOutcome(*t);
        if (o == LimboOutcome::Leave) {
          deixadas.insert(chave(banco, *t));
          r.details << linha + QStringLiteral(": deixada, não se sabe se foi confirmada no banco inacessível");
          QStringList inacessiveis;
          for (const auto& p : t->parts)
            if (p.state == State::Unknown) inacessiveis << p.path;
          r.problems << QStringLiteral("NÃO FOI POSSÍVEL CHEGAR AO BANCO DE DADOS %1, QUE TAMBÉM FAZIA PARTE DA "
                                       "GRAVAÇÃO %2 DE %3")
                            .arg(inacessiveis.join(QStringLiteral(", ")))
                            .arg(id)
                            .arg(banco);
          continue;
        }
        const bool confirma = o == LimboOutcome::Commit;
        if (const auto erro = encerra(*c, id, confirma)) {
          deixadas.insert(chave(banco, *t));
          r.details << linha + QStringLiteral(": não foi possível %1 (%2)")
                                   .arg(confirma ? QStringLiteral("confirmar") : QStringLiteral("desfazer"), *erro);
          r.problems << QStringLiteral("A GRAVAÇÃO %1 DE %2 NÃO PÔDE SER %3 (%4)")
                            .arg(id)
                            .arg(banco, confirma ? QStringLiteral("CONCLUÍDA") : QStringLiteral("DESFEITA"), *erro);
          continue;
        }
        (confirma ? confirmadas : desfeitas).insert(chave(banco, *t));
        r.details << linha + (confirma ? QStringLiteral(": confirmada") : QStringLiteral(": desfeita"));
      }
    } catch (const Error& e) {
      // only what the failure kept from being looked at is left
      if (ids.isEmpty()) deixadas.insert(banco + QStringLiteral("#?"));
      for (qsizetype i = emAndamento; i < ids.size(); ++i)
        deixadas.insert(banco + QLatin1Char('#') + QString::number(ids[i]));
      r.details << QStringLiteral("%1: as transações em limbo não puderam ser lidas (%2)").arg(banco, e.text());
      r.problems << QStringLiteral("AS GRAVAÇÕES INTERROMPIDAS DE %1 NÃO PUDERAM SER LIDAS (%2)").arg(banco, e.text());
    }
  }
  r.committed = int(confirmadas.size());
  r.rolledBack = int(desfeitas.size());
  r.left = int(deixadas.size());
  for (const QString& l : r.details) qInfo("%s", qPrintable(l));
  return r;
}

}  // namespace db
