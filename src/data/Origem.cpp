/*
 * Gives the installation a lasting identity and uses it to tell which documents and customers were
 * made here. identidade reads the sealed identity file, or makes it once, and remembers the
 * answer. For databases without the origin columns, garanteColunas must run before marcaSemOrigem,
 * which fills those columns in; both take their header tables from tabelas. The last three
 * functions judge single rows by the same column.
 */
#include "data/Origem.h"

#include <QDir>
#include <QHash>
#include <QLockFile>
#include <QMutex>
#include <QRegularExpression>
#include <QUuid>

#include "platform/paths/Inteiros.h"
#include "platform/paths/Paths.h"

namespace data::origem {

namespace {

const QByteArray kCabecalho = QByteArrayLiteral("IDENTIDADE DA INSTALACAO REPPELM 1");
constexpr qint64 kLimite = 4096;

QString arquivo() { return QDir(paths::programFolder()).filePath(QStringLiteral("IdentidadeDaInstalacao.txt")); }

// nullopt when there is no file; throws when there is one that cannot be read
std::optional<QString> le(const QString& caminho) {
  // Only a file that is absent gives nullopt, which lets identidade make a new one. A refused or
  // altered file throws, so it is never replaced by a new identity.
  const paths::Lido l = paths::leInteiro(caminho, kLimite);
  if (l.estado == paths::Lido::Estado::Ausente) return std::nullopt;
  auto recusa = [&](const QString& porque) {
    return db::Error(QStringLiteral("O ARQUIVO %1, QUE IDENTIFICA ESTA INSTALAÇÃO NOS DOCUMENTOS QUE ELA FAZ, NÃO PÔDE "
                                    "SER LIDO (%2): NADA FOI GRAVADO - PONHA NO LUGAR DELE A CÓPIA DE SEGURANÇA DO "
                                    "ARQUIVO")
                         .arg(QDir::toNativeSeparators(caminho), porque));
  };
  if (l.estado == paths::Lido::Estado::Recusado) throw recusa(l.motivo);
  const auto texto = paths::abreSelado(l.conteudo);
  const QList<QByteArray> linhas = texto ? texto->split('\n') : QList<QByteArray>();
  static const QRegularExpression kId(QStringLiteral("^[0-9a-f]{32}$"));
  // linhas.value gives an empty text past the end, so a file cut short fails these tests instead
  // of reading out of range. Both lines must match exactly what identidade writes: the header,
  // then 32 lowercase hexadecimal digits.
  if (!texto || linhas.value(0) != kCabecalho || !kId.match(QString::fromLatin1(linhas.value(1))).hasMatch())
    throw recusa(QStringLiteral("está incompleto ou foi alterado"));
  return QString::fromLatin1(linhas.value(1));
}

}  // namespace

QString identidade() {
  static QMutex m;
  static QHash<QString, QString> lidas;  // by file: a test's installations are folders of their own
  const QString caminho = arquivo();
  // Held until the return, so that threads of this program take turns: the first one reads or
  // makes the file and the others find the answer in lidas.
  QMutexLocker travada(&m);
  if (const auto it = lidas.constFind(caminho); it != lidas.cend()) return *it;
  std::optional<QString> id = le(caminho);
  if (!id) {
    // two programs starting together make one identity, not two
    QLockFile trava(caminho + QStringLiteral(".trava"));
    trava.setStaleLockTime(30000);
    trava.tryLock(10000);
    // Read again under the lock file: another program may have written its identity after the
    // first read, and that one must be used.
    id = le(caminho);
    if (!id) {
      // Id128 leaves out braces and hyphens, which gives the 32 digits that le accepts.
      const QString nova = QUuid::createUuid().toString(QUuid::Id128);
      QString motivo;
      if (!paths::gravaInteiro(caminho, paths::sela(kCabecalho + '\n' + nova.toLatin1() + '\n'), &motivo, false))
        throw db::Error(QStringLiteral("NÃO FOI POSSÍVEL GRAVAR O ARQUIVO %1, QUE IDENTIFICA ESTA INSTALAÇÃO NOS "
                                       "DOCUMENTOS QUE ELA FAZ (%2): NADA FOI GRAVADO")
                            .arg(QDir::toNativeSeparators(caminho), motivo));
      id = nova;
    }
  }
  // Reached only with a valid identity. A failure throws before this, so nothing wrong is
  // remembered and the next call tries again.
  lidas.insert(caminho, *id);
  return *id;
}

// Taken from the installed schema, so a table added there with CAPPED's layout is covered by the
// functions below without a change here.
QVector<std::pair<DbKind, QString>> tabelas() {
  QVector<std::pair<DbKind, QString>> out;
  for (const SchemaStatement& s : installedSchema())
    if (!s.table.isEmpty() && (s.table == QLatin1String("CAPPED") || s.likeOf == QLatin1String("CAPPED")))
      out.push_back({s.db, s.table});
  return out;
}

// Can be run again at will: columns already there are skipped. Each one is committed on its own,
// so after a failure the earlier ones remain and the next call adds the rest.
QStringList garanteColunas(db::Connection& c, DbKind k) {
  QStringList feitas;
  for (const auto& [banco, tabela] : tabelas()) {
    if (banco != k || !c.hasTable(tabela)) continue;
    for (const auto& [coluna, tipo] : {std::pair{kColuna, QStringLiteral("VARCHAR(40)")}, {kNumero, QStringLiteral("INTEGER")}}) {
      if (c.hasColumn(tabela, coluna)) continue;
      db::Transaction t(c);
      db::execute(c, QStringLiteral("alter table %1 add %2 %3").arg(tabela, coluna, tipo));
      t.commit();
      feitas << tabela + QLatin1Char('.') + coluna;
    }
  }
  // Customers get ORIGEM alone, with no ORIGEMNUMERO, so their table is handled apart from the
  // header tables.
  if (tableDef(kClientes).db == k && c.hasTable(kClientes) && !c.hasColumn(kClientes, kColuna)) {
    db::Transaction t(c);
    db::execute(c, QStringLiteral("alter table %1 add %2 VARCHAR(40)").arg(kClientes, kColuna));
    t.commit();
    feitas << kClientes + QLatin1Char('.') + kColuna;
  }
  return feitas;
}

// Both columns must already exist in the header tables. Rows that have an origin are not touched,
// so a second run with a real origem changes nothing.
int marcaSemOrigem(db::Connection& c, DbKind k, const QString& origem) {
  int n = 0;
  for (const auto& [banco, tabela] : tabelas()) {
    if (banco != k || !c.hasTable(tabela)) continue;
    // ORIGEMNUMERO is copied from the row's own PEDIDO: an order 57 without an origin gets origem
    // and 57.
    db::Query q(c, QStringLiteral("update %1 set %2 = :O, %3 = PEDIDO where %2 is null or %2 = '.'")
                       .arg(tabela, kColuna, kNumero));
    q.bind(QStringLiteral("O"), origem).exec();
    n += q.rowsAffected();
  }
  if (tableDef(kClientes).db == k && c.hasTable(kClientes)) {
    // a customer's empty texts are stored as ".." by the registry
    db::Query q(c, QStringLiteral("update %1 set %2 = :O where %2 is null or %2 in ('', '.', '..')").arg(kClientes, kColuna));
    q.bind(QStringLiteral("O"), origem).exec();
    n += q.rowsAffected();
  }
  return n;
}

// The matching origin is not enough: a row with this id and PEDIDOVENDEDOR 12 is not counted as
// own, while the same row with 0 is.
bool proprio(const Row& capa, const QString& id) {
  return capa.toText(kColuna) == id && capa.toInt(QStringLiteral("PEDIDOVENDEDOR")) <= 0;
}

// Compared exactly, so a row still without an origin belongs to nobody until marcaSemOrigem has
// run.
bool clienteProprio(const Row& cliente, const QString& id) { return cliente.toText(kColuna) == id; }

bool semOrigem(const Row& linha) {
  // a new row's text columns default to "."; the registry stores an empty
  // text as ".."
  const QString o = linha.toText(kColuna).trimmed();
  // The text is trimmed first, so blanks alone count as no origin. CENTRAL is an origin like any
  // other and gives false.
  return o.isEmpty() || o == QLatin1String(".") || o == QLatin1String("..");
}

}  // namespace data::origem
