#include "data/Copia.h"

#include <QCryptographicHash>
#include <QRegularExpression>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QSysInfo>
#include <QProcess>
#include <QThread>
#include <QStandardPaths>

#include <cstdio>
#include <map>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

#include "data/Records.h"
#include "platform/paths/Inteiros.h"
#include "platform/paths/Paths.h"
#include "data/StartupSchema.h"
#include "platform/db/Firebird.h"
#include "platform/db/Limbo.h"

namespace data::copia {

using data::DbKind;

namespace {

QString descricao(DbKind k) {
  switch (k) {
    case DbKind::Main: return QStringLiteral("principal");
    case DbKind::Trans: return QStringLiteral("de transferência");
    case DbKind::Local: return QStringLiteral("local");
  }
  return {};
}

// Where the engine keeps a locked database's changes.
QString delta(const QString& arquivo) { return arquivo + QStringLiteral(".delta"); }

bool renomeia(const QString& de, const QString& para) {
  // replaces para in one step (same file system)
  return std::rename(QFile::encodeName(de).constData(), QFile::encodeName(para).constData()) == 0;
}

// The restore's swap of the files, written whole before its first rename:
// a program killed in the middle of the swap (some files replaced, one
// aside and not yet replaced) has it finished by the next start, from the
// prepared files every one of which was checked before the swap began. A
// journal that is not whole never took its name, so nothing was renamed
// yet. A swap that failed is put back under a journal of its own.
QString diarioDaTroca() { return QDir(paths::programFolder()).filePath(QStringLiteral("RestauracaoEmCurso.txt")); }

const QByteArray kTroca = QByteArrayLiteral("RESTAURACAO 2");
const QByteArray kVolta = QByteArrayLiteral("DESFAZ 2");
// an earlier version's, written line by line and never sealed
const QByteArray kTrocaAntiga = QByteArrayLiteral("RESTAURACAO");
constexpr qint64 kLimiteDoDiario = 64 * 1024;

bool existeONome(const QString& arquivo) {
  struct stat st {};
  return ::lstat(QFile::encodeName(arquivo).constData(), &st) == 0;
}

// Something under the name that is not a plain file of its own (a link
// first of all): never renamed into a database's place.
bool outraCoisaNoNome(const QString& arquivo) {
  struct stat st {};
  return ::lstat(QFile::encodeName(arquivo).constData(), &st) == 0 && !S_ISREG(st.st_mode);
}

void apagaDiario() {
  QFile::remove(diarioDaTroca());
  paths::sincronizaPasta(paths::programFolder());
}

void moveDelta(const QString& de, const QString& para) {
  if (QFileInfo::exists(delta(de))) renomeia(delta(de), delta(para));
}

// A copy counts once it is on the disk: the folder may be on a drive that
// is taken away right after.
bool copiaArquivo(const QString& de, const QString& para, QString* erro) {
  QFile::remove(para);
  QFile origem(de);
  if (!origem.copy(para)) {
    *erro = origem.errorString();
    QFile::remove(para);
    return false;
  }
  QFile copia(para);
  if (!copia.open(QIODevice::ReadWrite) || ::fsync(copia.handle()) != 0) {
    *erro = QStringLiteral("não foi possível gravar %1 no disco").arg(para);
    copia.close();
    QFile::remove(para);
    return false;
  }
  return true;
}

// A backup folder's mark, written last: the files of one moment that the
// folder holds, by name, each with its size and digest (a mark of an
// earlier version names them alone), so a file of the name put there from
// another backup is told apart. It is replaced by one
// saying that a copy is in progress before the first file of a new set
// takes its place, so that a cut between the files leaves a folder no
// restore takes for one moment.
const QByteArray kMarca = QByteArrayLiteral("COPIA DE SEGURANCA REPPELM 1");
const QByteArray kEmAndamento = QByteArrayLiteral("EM ANDAMENTO");
constexpr qint64 kLimiteDaMarca = 16 * 1024;

QString arquivoDaMarca(const QString& pasta) { return QDir(pasta).filePath(nomeDaMarca()); }

struct Marca {
  enum class Estado { Ausente, Completa, EmAndamento, Danificada };
  Estado estado = Estado::Ausente;
  QString motivo;        // Danificada
  QStringList arquivos;  // the names of the set's files in the folder
  QDateTime momento;     // Completa: when the set was copied
  // by name: the size and SHA-256 (hex) each file had as the copy put it
  // there; none for a mark of an earlier version
  struct Conteudo {
    qint64 tamanho = -1;
    QByteArray resumo;
  };
  QHash<QString, Conteudo> conteudo;
};

// The SHA-256 of a file's bytes, in hex; empty when it cannot be read.
QByteArray resumoDoArquivo(const QString& arquivo) {
  QFile f(arquivo);
  if (!f.open(QIODevice::ReadOnly)) return {};
  QCryptographicHash h(QCryptographicHash::Sha256);
  if (!h.addData(&f)) return {};
  return h.result().toHex();
}

Marca leMarca(const QString& pasta) {
  Marca m;
  const paths::Lido l = paths::leInteiro(arquivoDaMarca(pasta), kLimiteDaMarca);
  if (l.estado == paths::Lido::Estado::Ausente) return m;
  m.estado = Marca::Estado::Danificada;
  if (l.estado == paths::Lido::Estado::Recusado) {
    m.motivo = l.motivo;
    return m;
  }
  const auto texto = paths::abreSelado(l.conteudo);
  const QList<QByteArray> linhas = texto ? texto->split('\n') : QList<QByteArray>();
  if (!texto || linhas.value(0) != kMarca) {
    m.motivo = QStringLiteral("está incompleto ou foi alterado");
    return m;
  }
  if (linhas.value(1) == kEmAndamento) {
    m.estado = Marca::Estado::EmAndamento;
    return m;
  }
  for (const QByteArray& linha : linhas.mid(1)) {
    const QList<QByteArray> c = linha.split('\t');
    if (c.size() >= 2 && c.at(0) == "ARQUIVO") m.arquivos << QString::fromUtf8(c.at(1));
    if (c.size() == 4 && c.at(0) == "ARQUIVO") {
      bool ok = false;
      const qint64 t = c.at(2).toLongLong(&ok);
      if (!ok || t < 0 || c.at(3).size() != 64) {
        m.estado = Marca::Estado::Danificada;
        m.motivo = QStringLiteral("está incompleto ou foi alterado");
        return m;
      }
      m.conteudo.insert(QString::fromUtf8(c.at(1)), {t, c.at(3)});
    }
    if (c.size() == 2 && c.at(0) == "MOMENTO") m.momento = QDateTime::fromString(QString::fromUtf8(c.at(1)), Qt::ISODate);
  }
  m.estado = Marca::Estado::Completa;
  return m;
}

bool gravaMarca(const QString& pasta, const QByteArray& corpo, QString* erro) {
  QString motivo;
  if (paths::gravaInteiro(arquivoDaMarca(pasta), paths::sela(kMarca + '\n' + corpo), &motivo, false)) return true;
  *erro = QStringLiteral("não foi possível gravar %1 (%2)").arg(arquivoDaMarca(pasta), motivo);
  return false;
}

// The copies a backup cut short left in a folder, removed (paradasDesde:
// only files not written since then, which no copy is still making); when
// the folder holds no mark (an earlier version's copy, whose files were put
// in place one by one), those copies were the only sign that it is not one
// moment, and a mark saying so is written first.
void removeSobras(const QString& pasta, const std::optional<QDateTime>& paradasDesde = std::nullopt) {
  QStringList sobras;
  for (DbKind k : {DbKind::Main, DbKind::Trans, DbKind::Local}) {
    const QString s = QDir(pasta).filePath(nomeNaCopia(k) + QStringLiteral(".parcial"));
    struct stat st {};
    if (::lstat(QFile::encodeName(s).constData(), &st) != 0) continue;
    if (paradasDesde && (!S_ISREG(st.st_mode) || st.st_mtime > paradasDesde->toSecsSinceEpoch())) continue;
    sobras << s;
  }
  if (sobras.isEmpty()) return;
  QString erro;
  if (leMarca(pasta).estado == Marca::Estado::Ausente && !gravaMarca(pasta, kEmAndamento + '\n', &erro)) return;
  for (const QString& s : sobras) QFile::remove(s);
}

// The engine's backup lock on one database, through a connection of its
// own: while it holds, the database file does not change.
class Trava {
 public:
  Trava(const QString& location, const QString& senha) : m_c(QStringLiteral("CopiaTrava")) {
    m_c.open(location, senha);
    // on a server a lock is another workstation's copy; without one only
    // this program opens the file, and a lock (or half of one) is what a
    // copy cut short left behind
    if (noServidor(location)) {
      if (db::scalar(m_c, QStringLiteral("select MON$BACKUP_STATE from MON$DATABASE")).value_or(QVariant(0)).toInt() != 0)
        throw Falha(QStringLiteral("o banco já está sendo copiado por outra estação; tente mais tarde"));
    } else {
      db::endLeftoverBackupLock(m_c);
    }
    try {
      db::execute(m_c, QStringLiteral("alter database begin backup"));
    } catch (const db::Error& e) {
      throw Falha(QStringLiteral("o banco não pôde ser travado para a cópia; feche o programa nas outras estações e "
                                 "tente de novo (%1)")
                      .arg(e.text()));
    }
    m_travado = true;
  }
  ~Trava() {
    try {
      solta();
    } catch (...) {
    }
  }
  void solta() {
    if (!m_travado) return;
    m_travado = false;
    db::execute(m_c, QStringLiteral("alter database end backup"));
    m_c.close();
  }

 private:
  db::Connection m_c;
  bool m_travado = false;
};

// Writes a program's end left between the two phases of their commit,
// ended before the files are copied or replaced: a copy would carry their
// rows unreadable, and a restore would set aside a file whose other half it
// replaces. Each decision is logged; a database that does not open is left
// to the steps after, which say so.
db::LimboRecovery encerraGravacoesInterrompidas(const QStringList& locais, const QString& senha) {
  std::vector<std::unique_ptr<db::Connection>> conexoes;
  QVector<db::Connection*> abertas;
  for (const QString& l : locais) {
    auto c = std::make_unique<db::Connection>(QStringLiteral("CopiaLimbo"));
    try {
      c->open(l, senha);
    } catch (const db::Error&) {
      continue;
    }
    abertas << c.get();
    conexoes.push_back(std::move(c));
  }
  return db::recoverLimbo(abertas, registroDeRecuperacao());
}

// A file copied under the lock still says it is locked: nbackup's fixup
// makes it a database of its own.
void tornaIndependente(const QString& arquivo) {
  const QString nbackup = QStandardPaths::findExecutable(QStringLiteral("nbackup"));
  if (nbackup.isEmpty())
    throw Falha(QStringLiteral("o programa nbackup do Firebird não está instalado (pacote firebird3.0-utils)"));
  QProcess p;
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(nbackup, {QStringLiteral("-F"), arquivo});
  const bool terminou = p.waitForFinished(120000);
  if (!terminou || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
    throw Falha(QStringLiteral("nbackup: ") + QString::fromLocal8Bit(p.readAll()).simplified());
}

void acrescenta(QByteArray& b, char tag, const QByteArray& valor, int bytesDoTamanho) {
  b.append(tag);
  b.append(char(valor.size() & 0xFF));
  if (bytesDoTamanho == 2) b.append(char((valor.size() >> 8) & 0xFF));
  b.append(valor);
}

// The engine's full validation of a file nobody has open, read-only: what
// it reports, or nullopt when it reports nothing.
std::optional<QString> validacaoUmaVez(const QString& arquivo, const QString& senha) {
  ISC_STATUS_ARRAY st{};
  isc_svc_handle svc = 0;
  QByteArray spb;
  spb.append(char(isc_spb_version));
  spb.append(char(isc_spb_current_version));
  acrescenta(spb, char(isc_spb_user_name), QByteArrayLiteral("SYSDBA"), 1);
  acrescenta(spb, char(isc_spb_password), senha.toUtf8(), 1);
  char servico[] = "service_mgr";
  if (isc_service_attach(st, 0, servico, &svc, static_cast<unsigned short>(spb.size()), spb.data()))
    return db::firebirdErrorText(st);
  QByteArray pedido;
  pedido.append(char(isc_action_svc_repair));
  acrescenta(pedido, char(isc_spb_dbname), QFile::encodeName(arquivo), 2);
  pedido.append(char(isc_spb_options));
  const quint32 opcoes = isc_spb_rpr_validate_db | isc_spb_rpr_full | isc_spb_rpr_check_db;
  for (int i = 0; i < 4; ++i) pedido.append(char((opcoes >> (8 * i)) & 0xFF));
  QString relato;
  if (isc_service_start(st, &svc, nullptr, static_cast<unsigned short>(pedido.size()), pedido.data())) {
    relato = db::firebirdErrorText(st);
  } else {
    // to the end of the output, and only once the engine says the service
    // has finished: on a loaded machine a query came back empty while the
    // report was still being written, which ended the read after "Summary of
    // validation errors" and before the counts that tell warnings from damage
    // "running" asked before the output: once it says finished, everything
    // the service will write is already there to read (asked after, the
    // service could finish between the two and its last lines be missed)
    char itens[] = {char(isc_info_svc_running), char(isc_info_svc_to_eof)};
    char resposta[16384];
    QByteArray saida;
    for (int esperas = 0;;) {
      if (isc_service_query(st, &svc, nullptr, 0, nullptr, sizeof itens, itens, sizeof resposta, resposta)) {
        relato += db::firebirdErrorText(st);
        break;
      }
      int lidos = 0;
      bool rodando = false;
      for (const char* p = resposta; p < resposta + sizeof resposta && *p != isc_info_end;) {
        const char tag = *p++;
        if (tag == isc_info_svc_to_eof) {
          const int n = int(isc_vax_integer(p, 2));
          p += 2;
          saida.append(p, n);
          p += n;
          lidos += n;
        } else if (tag == isc_info_svc_running) {
          rodando = isc_vax_integer(p, 4) != 0;
          p += 4;
        } else if (tag == isc_info_truncated || tag == isc_info_data_not_ready) {
          rodando = true;
        } else {
          break;
        }
      }
      if (lidos == 0 && !rodando) break;
      if (lidos > 0) {
        esperas = 0;
      } else if (++esperas > 15000) {  // five minutes without a word
        relato += QStringLiteral(" (a verificação do engine não terminou)");
        break;
      } else {
        QThread::msleep(20);
      }
    }
    relato = QString::fromLocal8Bit(saida) + relato;
  }
  ISC_STATUS_ARRAY st2{};
  isc_service_detach(st2, &svc);
  relato = relato.simplified();
  if (!relatoDeDano(relato)) return std::nullopt;
  return relato;
}

// The engine's report sometimes stops at "Summary of validation errors"
// without the counts that say whether they are only warnings (one run in
// five or six on an idle machine, more on a loaded one, read to the end of
// the output or line by line alike, the same file whole the next time):
// such a report is asked for again before it counts as damage. It comes
// only with errors or warnings, so a sound file is validated once.
std::optional<QString> validacao(const QString& arquivo, const QString& senha) {
  std::optional<QString> relato;
  for (int vez = 0; vez < 8; ++vez) {
    relato = validacaoUmaVez(arquivo, senha);
    if (!relato || relato->contains(QLatin1String("Number of"))) break;
  }
  return relato;
}

// Attachments to a database other than the one asking (the engine's own
// workers left out); 0 when it cannot be opened to ask.
int outrasConexoes(const QString& arquivo, const QString& senha) {
  db::Connection c(QStringLiteral("CopiaUso"));
  try {
    c.open(arquivo, senha);
    const int n = db::scalar(c, QStringLiteral("select count(*) from MON$ATTACHMENTS where MON$ATTACHMENT_ID <> "
                                               "CURRENT_CONNECTION and MON$SYSTEM_FLAG = 0"))
                      .value_or(QVariant(0))
                      .toInt();
    c.close();
    return n;
  } catch (const db::Error&) {
    // a live database that does not open is what a restore mends
    return 0;
  }
}

}  // namespace

bool relatoDeDano(const QString& relato) {
  if (relato.trimmed().isEmpty()) return false;
  // "Number of record level warnings : 1": the engine's warnings (a version
  // left by a transaction that was running when the copy was locked, say)
  // are no damage; any error count, or any text without a summary, is
  static const QRegularExpression contagem(QStringLiteral(R"(Number of ([A-Za-z ]+?)\s*:\s*(\d+))"));
  bool resumo = false;
  for (auto it = contagem.globalMatch(relato); it.hasNext();) {
    const auto m = it.next();
    resumo = true;
    if (!m.captured(1).contains(QLatin1String("warning"), Qt::CaseInsensitive) && m.captured(2).toInt() > 0)
      return true;
  }
  return !resumo;
}

namespace {

const QString kNenhumAlterado = QStringLiteral(" - NENHUM BANCO DE DADOS FOI ALTERADO");

// A file shorter than the mark recorded: still being copied or brought by
// the cloud, or cut.
QString arquivoIncompleto(const QString& nome) {
  return QStringLiteral("O ARQUIVO %1 DA CÓPIA NÃO SERVE PARA RESTAURAR: o arquivo está incompleto (a cópia foi cortada "
                        "ou ainda não terminou de ser copiada ou sincronizada)")
      .arg(nome);
}

// A file of the set's name that is not the one the backup wrote: its size
// or its bytes are not what the mark recorded.
QString arquivoTrocado(const QString& nomes) {
  return QStringLiteral("O ARQUIVO %1 DA PASTA NÃO É O QUE A CÓPIA DE SEGURANÇA GRAVOU (É DE OUTRA CÓPIA, OU FOI "
                        "ALTERADO DEPOIS DELA): OS TRÊS BANCOS DE DADOS SÃO RESTAURADOS JUNTOS, DE UM MESMO MOMENTO, E "
                        "ESTA PASTA NÃO SERVE PARA RESTAURAR")
      .arg(nomes);
}

}  // namespace

QString nomeNaCopia(DbKind k) {
  switch (k) {
    case DbKind::Main: return QStringLiteral("QUIMBPELM_FB.FDB");
    case DbKind::Trans: return QStringLiteral("QUIMBPELMTRANS_FB.FDB");
    case DbKind::Local: return QStringLiteral("QUIMBPELMLOCAL_FB.FDB");
  }
  return {};
}

QString carimbo(const QDateTime& quando) { return quando.toString(QStringLiteral("yyyyMMddHHmm")); }

namespace {
std::function<QDateTime()>& relogio() {
  static std::function<QDateTime()> r;
  return r;
}
}  // namespace

QDateTime agora() { return relogio() ? relogio()() : QDateTime::currentDateTime(); }

void fixaRelogio(std::function<QDateTime()> r) { relogio() = std::move(r); }

const QString& Bancos::de(DbKind k) const {
  switch (k) {
    case DbKind::Trans: return transferencia;
    case DbKind::Local: return local;
    case DbKind::Main: break;
  }
  return principal;
}

Bancos bancosDe(const data::ArqDir& a) {
  return {data::databaseLocation(a.mainDb), data::databaseLocation(a.transDb), data::databaseLocation(a.localDb)};
}

bool noServidor(const QString& location) {
  const QString l = location.trimmed();
  const int doisPontos = l.indexOf(QLatin1Char(':'));
  if (doisPontos <= 0) return false;
  const int barra = l.indexOf(QLatin1Char('/'));
  // host:/path or host/port:/path; a plain path has its first slash first
  return barra < 0 || barra > doisPontos || l.left(doisPontos).contains(QLatin1Char('/'));
}

QString arquivoLocal(const QString& location) {
  const QString l = location.trimmed();
  if (!noServidor(l)) return QFileInfo(l).absoluteFilePath();
  const int doisPontos = l.indexOf(QLatin1Char(':'));
  const QString host = l.left(doisPontos).section(QLatin1Char('/'), 0, 0);
  const QString caminho = l.mid(doisPontos + 1);
  const bool estaMaquina = host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 ||
                           host == QLatin1String("127.0.0.1") ||
                           host.compare(QSysInfo::machineHostName(), Qt::CaseInsensitive) == 0;
  return estaMaquina && caminho.startsWith(QLatin1Char('/')) ? caminho : QString();
}

std::optional<QString> problemaDoBanco(const QString& arquivo, DbKind k, const QString& senha, bool completa) {
  if (!QFileInfo(arquivo).isFile()) return QStringLiteral("arquivo não encontrado");
  QStringList faltam;
  {
    db::Connection c(QStringLiteral("CopiaVerifica"));
    try {
      c.open(arquivo, senha);
      for (const QString& t : data::tabelasExigidas(k))
        if (!c.hasTable(t)) faltam << t;
    } catch (const db::Error& e) {
      // the engine's English and the machine's paths go to the log only
      qWarning("%s", qPrintable(e.text()));
      const QString engine = e.text() + e.detail();
      if (engine.contains(QLatin1String("less than expected")) || engine.contains(QLatin1String("I/O error")))
        return QStringLiteral("o arquivo está incompleto (a cópia foi cortada ou ainda não terminou de ser copiada "
                              "ou sincronizada)");
      return QStringLiteral("o arquivo não abre como banco de dados (está danificado ou não é um banco de dados)");
    }
  }
  if (!faltam.isEmpty())
    return QStringLiteral("não é o banco de dados %1 deste sistema (faltam as tabelas %2)")
        .arg(descricao(k), faltam.join(QStringLiteral(", ")));
  if (completa) {
    if (auto dano = validacao(arquivo, senha)) return QStringLiteral("o banco de dados está danificado (%1)").arg(*dano);
  }
  return std::nullopt;
}

namespace {

// The checked copies of one folder take their places as one set: the mark
// that a copy is in progress first, then each file, then the mark of the
// set. False when a step failed (erro says it): the folder then holds no
// set a restore takes.
bool poeNoLugar(const QString& pasta, const QVector<Item>& itens, const QDateTime& momento, QString* erro) {
  if (!gravaMarca(pasta, kEmAndamento + '\n', erro)) return false;
  QByteArray corpo = "MOMENTO\t" + momento.toString(Qt::ISODate).toUtf8() + '\n';
  for (const Item& i : itens) {
    // what the copy is, read from the checked file before it takes its name
    const QString parcial = i.destino + QStringLiteral(".parcial");
    const qint64 tamanho = QFileInfo(parcial).size();
    const QByteArray resumo = resumoDoArquivo(parcial);
    if (resumo.isEmpty()) {
      *erro = QStringLiteral("não foi possível ler ") + parcial;
      return false;
    }
    if (!renomeia(parcial, i.destino)) {
      *erro = QStringLiteral("não foi possível gravar ") + i.destino;
      return false;
    }
    corpo += "ARQUIVO\t" + QFileInfo(i.destino).fileName().toUtf8() + '\t' + QByteArray::number(tamanho) + '\t' +
             resumo + '\n';
  }
  paths::sincronizaPasta(pasta);
  return gravaMarca(pasta, corpo, erro);
}

}  // namespace

QString nomeDaMarca() { return QStringLiteral("CopiaDeSeguranca.txt"); }

void removeCopiasCortadas(const QString& raiz) {
  // a backup of another workstation into another folder of the root may
  // still be writing its copies: those written within the hour stay
  const std::optional<QDateTime> paradas = QDateTime::currentDateTime().addSecs(-kCopiaParadaSegundos);
  static const QRegularExpression kPasta(QStringLiteral("^\\d{12}$"));
  for (const QFileInfo& f : QDir(raiz).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks)) {
    if (f.isSymLink() || !kPasta.match(f.fileName()).hasMatch() ||
        !QDateTime::fromString(f.fileName(), QStringLiteral("yyyyMMddHHmm")).isValid())
      continue;
    removeSobras(f.filePath(), paradas);
  }
}

QVector<Resultado> copiaBancos(const Bancos& b, const QVector<Item>& itens, const QString& senha,
                               const std::function<void()>& travados, db::LimboRecovery* encerradas) {
  struct Copia {
    Item item;
    QString origem, arquivo, parcial, erro;
    Trava* trava = nullptr;
  };
  std::vector<Copia> copias;
  QStringList pastas;
  for (const Item& i : itens) {
    Copia c{i, b.de(i.banco), arquivoLocal(b.de(i.banco)), i.destino + QStringLiteral(".parcial"), {}};
    if (c.arquivo.isEmpty())
      c.erro = QStringLiteral("o banco está no servidor de outro computador; a cópia deve ser feita no servidor");
    else if (!QFileInfo(c.arquivo).isFile())
      c.erro = QStringLiteral("arquivo não encontrado: ") + c.arquivo;
    copias.push_back(c);
    const QString pasta = QFileInfo(i.destino).absolutePath();
    if (!pastas.contains(pasta)) pastas << pasta;
  }
  for (const QString& p : pastas) removeSobras(p);
  QStringList origens;
  for (const Copia& c : copias)
    if (c.erro.isEmpty()) origens << c.origem;
  const db::LimboRecovery r = encerraGravacoesInterrompidas(origens, senha);
  if (encerradas) *encerradas = r;
  // every database locked before the first is copied, so that the copies
  // are of one moment; a file named twice is locked once
  std::map<QString, std::unique_ptr<Trava>> travas;
  for (Copia& c : copias) {
    if (!c.erro.isEmpty()) continue;
    const QString chave = QFileInfo(c.arquivo).canonicalFilePath();
    auto& t = travas[chave];
    try {
      if (!t) t = std::make_unique<Trava>(c.origem, senha);
      c.trava = t.get();
    } catch (const db::Error& e) {
      c.erro = e.text();
    } catch (const Falha& f) {
      c.erro = f.texto();
    }
  }
  const QDateTime momento = QDateTime::currentDateTime();
  if (travados) travados();
  for (Copia& c : copias)
    if (c.erro.isEmpty()) copiaArquivo(c.arquivo, c.parcial, &c.erro);
  for (auto& [chave, t] : travas) {
    if (!t) continue;
    try {
      t->solta();
    } catch (const db::Error& e) {
      for (Copia& c : copias)
        if (c.trava == t.get() && c.erro.isEmpty())
          c.erro = QStringLiteral("o banco não saiu do modo de cópia; feche o programa e abra-o de novo, que ele sai "
                                  "(%1)")
                       .arg(e.text());
    }
  }
  travas.clear();

  bool todas = true;
  for (Copia& c : copias) {
    if (c.erro.isEmpty()) {
      try {
        tornaIndependente(c.parcial);
        if (auto p = problemaDoBanco(c.parcial, c.item.banco, senha, false))
          c.erro = QStringLiteral("a cópia não abre: ") + *p;
      } catch (const Falha& f) {
        c.erro = f.texto();
      }
    }
    todas = todas && c.erro.isEmpty();
  }
  // one moment or none: a set missing one of its databases does not take
  // the place of the one before
  if (!todas) {
    for (Copia& c : copias) {
      QFile::remove(c.parcial);
      if (c.erro.isEmpty())
        c.erro = QStringLiteral("não foi gravado, porque outro banco de dados não pôde ser copiado (uma cópia guarda "
                                "os bancos de dados de um mesmo momento, ou nenhum)");
    }
  }
  for (const QString& pasta : pastas) {
    if (!todas) break;
    QVector<Item> daPasta;
    for (const Copia& c : copias)
      if (QFileInfo(c.item.destino).absolutePath() == pasta) daPasta << c.item;
    QString erro;
    if (poeNoLugar(pasta, daPasta, momento, &erro)) continue;
    for (Copia& c : copias)
      if (QFileInfo(c.item.destino).absolutePath() == pasta) {
        QFile::remove(c.parcial);
        c.erro = erro;
      }
  }
  QVector<Resultado> out;
  for (const Copia& c : copias) out.push_back({c.item.banco, c.erro});
  return out;
}

void registraDataCopia(db::Connection& main, const QDate& dia) {
  data::Records r(main);
  const auto linha = data::Where::eq("CODIGO", 1);
  if (r.exists("CONCOP", linha))
    r.update("CONCOP", linha, {{"DATACOPIA", dia}});
  else
    r.insert("CONCOP", {{"CODIGO", 1}, {"DATACOPIA", dia}});
}

namespace {

std::optional<Interrupcao> interrompido(const QString& pasta, const Marca& marca) {
  switch (marca.estado) {
    case Marca::Estado::EmAndamento: return Interrupcao{};
    case Marca::Estado::Danificada: return Interrupcao{true, marca.motivo};
    case Marca::Estado::Ausente:
      // an earlier version's copy: one moment unless it was cut while its
      // files took their places, which left copies under these names
      for (DbKind k : {DbKind::Main, DbKind::Trans, DbKind::Local})
        if (existeONome(QDir(pasta).filePath(nomeNaCopia(k) + QStringLiteral(".parcial")))) return Interrupcao{};
      break;
    case Marca::Estado::Completa: break;
  }
  return std::nullopt;
}

}  // namespace

std::optional<Interrupcao> conjuntoInterrompido(const QString& pasta) { return interrompido(pasta, leMarca(pasta)); }

std::optional<QStringList> arquivosDoConjunto(const QString& pasta) {
  const Marca m = leMarca(pasta);
  if (m.estado != Marca::Estado::Completa) return std::nullopt;
  return m.arquivos;
}

Restauracao planejaRestauracao(const QString& pasta, const Bancos& b) {
  const Marca marca = leMarca(pasta);
  if (const auto i = interrompido(pasta, marca)) {
    if (i->marcaIlegivel)
      throw Falha(QStringLiteral("O ARQUIVO %1 DESTA PASTA, QUE DIZ QUE A CÓPIA DE SEGURANÇA FOI CONCLUÍDA, NÃO PÔDE "
                                 "SER LIDO (%2): A CÓPIA NÃO SERVE PARA RESTAURAR")
                      .arg(nomeDaMarca(), i->motivo) +
                  kNenhumAlterado);
    throw Falha(QStringLiteral("A CÓPIA DE SEGURANÇA DESTA PASTA FOI INTERROMPIDA ANTES DE TERMINAR: SEUS ARQUIVOS NÃO "
                               "SÃO DE UM MESMO MOMENTO E ELA NÃO SERVE PARA RESTAURAR. ESCOLHA A PASTA DE OUTRA CÓPIA") +
                kNenhumAlterado);
  }
  Restauracao r;
  r.bancos = b;
  QStringList ausentes, deOutroMomento, trocados;
  for (DbKind k : {DbKind::Main, DbKind::Local, DbKind::Trans}) {
    const QString origem = QDir(pasta).filePath(nomeNaCopia(k));
    const QFileInfo info(origem);
    if (info.isSymLink())
      throw Falha(QStringLiteral("O ARQUIVO %1 DA CÓPIA É UM ATALHO (LINK) PARA OUTRO LUGAR, QUE NÃO É SEGUIDO")
                      .arg(nomeNaCopia(k)) +
                  kNenhumAlterado);
    if (!info.isFile()) {
      ausentes << nomeNaCopia(k);
      continue;
    }
    if (marca.estado == Marca::Estado::Completa && !marca.arquivos.contains(nomeNaCopia(k))) {
      deOutroMomento << nomeNaCopia(k);
      continue;
    }
    if (noServidor(b.de(k)))
      throw Falha(QStringLiteral("O BANCO DE DADOS %1 ESTÁ NUM SERVIDOR: A RESTAURAÇÃO DEVE SER FEITA NO SERVIDOR")
                      .arg(descricao(k).toUpper()) +
                  kNenhumAlterado);
    const QString vivo = QFileInfo(b.de(k)).absoluteFilePath();
    if (info.canonicalFilePath() == QFileInfo(vivo).canonicalFilePath())
      throw Falha(QStringLiteral("A PASTA ESCOLHIDA É A DOS BANCOS DE DADOS EM USO, NÃO A DE UMA CÓPIA") +
                  kNenhumAlterado);
    QFile leitura(origem);
    if (!leitura.open(QIODevice::ReadOnly) || leitura.read(1).size() != 1)
      throw Falha(QStringLiteral("O ARQUIVO %1 DA CÓPIA NÃO PODE SER LIDO (%2)")
                      .arg(nomeNaCopia(k), leitura.isOpen() && leitura.error() == QFileDevice::NoError
                                                ? QStringLiteral("está vazio")
                                                : leitura.errorString()) +
                  kNenhumAlterado);
    if (marca.estado == Marca::Estado::Completa && marca.conteudo.contains(nomeNaCopia(k)) &&
        marca.conteudo.value(nomeNaCopia(k)).tamanho != info.size()) {
      if (info.size() < marca.conteudo.value(nomeNaCopia(k)).tamanho)
        throw Falha(arquivoIncompleto(nomeNaCopia(k)) + kNenhumAlterado);
      trocados << nomeNaCopia(k);
      continue;
    }
    r.arquivos.push_back(
        {k, origem, vivo, vivo + QStringLiteral(".restaurando"), vivo + QStringLiteral(".anterior")});
  }
  if (ausentes.size() == 3)
    throw Falha(QStringLiteral("NESTA PASTA NÃO HÁ CÓPIA DOS BANCOS DE DADOS (%1, %2, %3)")
                    .arg(nomeNaCopia(DbKind::Main), nomeNaCopia(DbKind::Local), nomeNaCopia(DbKind::Trans)) +
                kNenhumAlterado);
  // the three databases go together: one restored beside another of
  // another moment splits what was written over both
  const QString umaVez = QStringLiteral(": OS TRÊS BANCOS DE DADOS SÃO RESTAURADOS JUNTOS, DE UM MESMO MOMENTO, E ESTA "
                                        "PASTA NÃO SERVE PARA RESTAURAR");
  if (!ausentes.isEmpty())
    throw Falha(QStringLiteral("FALTA NA PASTA DA CÓPIA O ARQUIVO %1").arg(ausentes.join(QStringLiteral(", "))) + umaVez +
                kNenhumAlterado);
  if (!deOutroMomento.isEmpty())
    throw Falha(QStringLiteral("O ARQUIVO %1 DA PASTA É DE UMA CÓPIA ANTERIOR, DE OUTRO MOMENTO (A ÚLTIMA CÓPIA FEITA "
                               "NESTA PASTA NÃO O SUBSTITUIU)")
                    .arg(deOutroMomento.join(QStringLiteral(", "))) +
                umaVez + kNenhumAlterado);
  if (!trocados.isEmpty()) throw Falha(arquivoTrocado(trocados.join(QStringLiteral(", "))) + kNenhumAlterado);
  r.momento = marca.momento;
  // an earlier version's folder: named by its moment, or as old as its
  // newest file
  if (!r.momento.isValid()) r.momento = QDateTime::fromString(QFileInfo(pasta).fileName(), QStringLiteral("yyyyMMddHHmm"));
  if (!r.momento.isValid())
    for (const auto& a : r.arquivos) {
      const QDateTime m = QFileInfo(a.origem).lastModified();
      if (!r.momento.isValid() || m > r.momento) r.momento = m;
    }
  return r;
}

void descartaPreparados(const Restauracao& r) {
  for (const auto& a : r.arquivos) QFile::remove(a.preparado);
}

void preparaRestauracao(const Restauracao& r, const QString& senha) {
  QHash<QString, Marca> marcas;  // by folder
  for (const auto& a : r.arquivos) {
    QString erro;
    if (!copiaArquivo(a.origem, a.preparado, &erro)) {
      descartaPreparados(r);
      throw Falha(QStringLiteral("O ARQUIVO %1 DA CÓPIA NÃO PÔDE SER COPIADO (%2)").arg(nomeNaCopia(a.banco), erro) +
                  kNenhumAlterado);
    }
    // the copy taken is the file the backup's mark names, byte for byte
    // (read before the check opens it: opening a database writes to it)
    const QFileInfo origem(a.origem);
    const QString pasta = origem.absolutePath();
    if (!marcas.contains(pasta)) marcas.insert(pasta, leMarca(pasta));
    const Marca& marca = marcas[pasta];
    if (const auto c = marca.conteudo.constFind(origem.fileName()); c != marca.conteudo.cend()) {
      const qint64 tamanho = QFileInfo(a.preparado).size();
      if (tamanho != c->tamanho || resumoDoArquivo(a.preparado) != c->resumo) {
        descartaPreparados(r);
        throw Falha((tamanho < c->tamanho ? arquivoIncompleto(origem.fileName()) : arquivoTrocado(origem.fileName())) +
                    kNenhumAlterado);
      }
    }
    if (auto p = problemaDoBanco(a.preparado, a.banco, senha, true)) {
      descartaPreparados(r);
      throw Falha(QStringLiteral("O ARQUIVO %1 DA CÓPIA NÃO SERVE PARA RESTAURAR: %2").arg(nomeNaCopia(a.banco), *p) +
                  kNenhumAlterado);
    }
  }
}

QByteArray diarioDe(const Restauracao& r) {
  QByteArray t = kTroca + '\n';
  for (const auto& a : r.arquivos)
    t += QStringList{a.vivo, a.preparado, a.anterior}.join(QLatin1Char('\t')).toUtf8() + '\n';
  return paths::sela(t);
}

QString arquivoDoDiario() { return diarioDaTroca(); }

db::LimboRecovery substituiBancos(const Restauracao& r, const QString& senha) {
  QStringList vivos;
  for (DbKind k : {DbKind::Main, DbKind::Trans, DbKind::Local})
    if (!r.bancos.de(k).isEmpty()) vivos << r.bancos.de(k);
  for (const auto& a : r.arquivos)
    if (QFileInfo::exists(a.vivo)) vivos << a.vivo;
  // each database once, however its path was spelt; a location on a
  // server is kept as written (it is what the engine opens)
  QStringList unicos;
  QSet<QString> vistos;
  for (const QString& v : vivos) {
    const QString local = arquivoLocal(v);
    const QString chave = local.isEmpty() ? v.trimmed() : local;
    if (vistos.contains(chave)) continue;
    vistos.insert(chave);
    unicos << v;
  }
  const db::LimboRecovery encerradas = encerraGravacoesInterrompidas(unicos, senha);
  // a live file still locked by a copy cut short holds its latest changes
  // in the delta beside it: merged before the file is moved
  for (const auto& a : r.arquivos) {
    try {
      if (QFileInfo::exists(a.vivo)) db::endLeftoverBackupLock(a.vivo, senha);
    } catch (const db::Error& e) {
      descartaPreparados(r);
      throw Falha(e.text() + kNenhumAlterado);
    }
  }
  for (const auto& a : r.arquivos) {
    if (const int n = outrasConexoes(a.vivo, senha); n > 0) {
      descartaPreparados(r);
      throw Falha(QStringLiteral("O BANCO DE DADOS %1 AINDA ESTÁ EM USO (%2 CONEXÃO(ÕES)): FECHE AS OUTRAS JANELAS E "
                                 "ESTAÇÕES E TENTE DE NOVO")
                      .arg(descricao(a.banco).toUpper())
                      .arg(n) +
                  kNenhumAlterado);
    }
  }
  struct Troca {
    const Restauracao::Arquivo* a;
    bool guardado = false;  // the live file is aside
    bool posto = false;     // the restored file is in its place
    bool deltaGuardado = false;
  };
  QVector<Troca> trocas;
  if (QString motivo; !paths::gravaInteiro(diarioDaTroca(), diarioDe(r), &motivo)) {
    descartaPreparados(r);
    throw Falha(QStringLiteral("O ARQUIVO %1 NÃO PÔDE SER GRAVADO (%2)").arg(diarioDaTroca(), motivo) + kNenhumAlterado);
  }
  auto falha = [&](const QString& motivo) {
    // put back here and now, the way back journaled first: a program
    // killed in the middle of it has it ended by the next start
    QByteArray volta = kVolta + '\n';
    for (const Troca& t : trocas)
      volta += QStringList{t.a->vivo, t.a->anterior, QString::number(t.posto), QString::number(t.guardado),
                           QString::number(t.deltaGuardado)}
                   .join(QLatin1Char('\t'))
                   .toUtf8() +
               '\n';
    QString naoAnotado;
    paths::gravaInteiro(diarioDaTroca(), paths::sela(volta), &naoAnotado);
    QStringList perdidos;
    for (auto it = trocas.rbegin(); it != trocas.rend(); ++it) {
      if (it->posto) QFile::remove(it->a->vivo);  // a copy of the backup: nothing lost
      if (it->guardado && !renomeia(it->a->anterior, it->a->vivo)) perdidos << it->a->anterior;
      if (it->deltaGuardado) renomeia(delta(it->a->anterior), delta(it->a->vivo));
    }
    descartaPreparados(r);
    apagaDiario();
    if (!perdidos.isEmpty())
      throw Falha(motivo + QStringLiteral(" - ATENÇÃO: OS BANCOS ORIGINAIS NÃO PUDERAM SER RECOLOCADOS; ESTÃO EM ") +
                  perdidos.join(QStringLiteral(", ")));
    throw Falha(motivo + QStringLiteral(" - OS BANCOS DE DADOS ORIGINAIS FORAM RECOLOCADOS"));
  };
  for (const auto& a : r.arquivos) {
    trocas.push_back({&a});
    Troca& t = trocas.last();
    QFile::remove(a.anterior);  // the originals of the restore before
    if (QFileInfo::exists(a.vivo)) {
      if (!renomeia(a.vivo, a.anterior))
        falha(QStringLiteral("NÃO FOI POSSÍVEL PÔR DE LADO O ARQUIVO ") + a.vivo);
      t.guardado = true;
    }
    // a delta the merge left (none should be) goes aside with its file:
    // never deleted, and never taken by the restored file as its own
    if (QFileInfo::exists(delta(a.vivo))) {
      if (!renomeia(delta(a.vivo), delta(a.anterior)))
        falha(QStringLiteral("NÃO FOI POSSÍVEL PÔR DE LADO O ARQUIVO ") + delta(a.vivo));
      t.deltaGuardado = true;
    }
    if (!renomeia(a.preparado, a.vivo)) falha(QStringLiteral("NÃO FOI POSSÍVEL RESTAURAR O ARQUIVO ") + a.vivo);
    t.posto = true;
  }
  // on the disk before the journal goes
  for (const auto& a : r.arquivos) paths::sincronizaPasta(QFileInfo(a.vivo).absolutePath());
  for (const auto& a : r.arquivos)
    if (auto p = problemaDoBanco(a.vivo, a.banco, senha, false))
      falha(QStringLiteral("O ARQUIVO RESTAURADO %1 NÃO ABRIU (%2)").arg(nomeNaCopia(a.banco), *p));
  apagaDiario();
  return encerradas;
}

namespace {

QString normaliza(const QString& arquivo) { return QDir::cleanPath(QFileInfo(arquivo).absoluteFilePath()); }

// One line of a journal, each of its names one of the installation's
// databases or a name of its own beside it.
struct Entrada {
  QString vivo, preparado, anterior;
  bool posto = false, guardado = false, deltaGuardado = false;  // the way back's
};

// The swap a journal describes, finished: every live file the prepared
// one, the one before aside. The names of what could not be done.
QStringList terminaTroca(const QVector<Entrada>& entradas) {
  QStringList falhas;
  for (const Entrada& e : entradas) {
    if (!QFileInfo::exists(e.preparado)) continue;  // already in its place
    if (QFileInfo::exists(e.vivo)) {
      QFile::remove(e.anterior);
      if (!renomeia(e.vivo, e.anterior)) {
        falhas << e.vivo;
        continue;
      }
    }
    moveDelta(e.vivo, e.anterior);
    if (!renomeia(e.preparado, e.vivo)) falhas << e.vivo;
  }
  return falhas;
}

// A failed swap's way back, finished: each live file set aside by it put
// back in its place.
QStringList desfazTroca(const QVector<Entrada>& entradas) {
  QStringList falhas;
  for (auto e = entradas.rbegin(); e != entradas.rend(); ++e) {
    if (e->guardado) {
      if (!QFileInfo::exists(e->anterior)) continue;  // already back
      QFile::remove(e->vivo);
      if (!renomeia(e->anterior, e->vivo)) falhas << e->anterior;
    } else if (e->posto) {
      QFile::remove(e->vivo);
    }
    if (e->deltaGuardado) moveDelta(e->anterior, e->vivo);
  }
  return falhas;
}

// Whether a line is the start of one a journal writes for one of the
// databases.
bool linhaCortada(const QString& linha, const QSet<QString>& proprios) {
  for (const QString& v : proprios)
    for (const char* fim : {".restaurando", ".nuvem"})
      if (QStringList{v, v + QString::fromLatin1(fim), v + QStringLiteral(".anterior")}
              .join(QLatin1Char('\t'))
              .startsWith(linha))
        return true;
  return false;
}

}  // namespace

QString retomaRestauracao(const QStringList& vivos) {
  const QString diario = diarioDaTroca();
  const QString naoFeita = QStringLiteral(
      "A RESTAURAÇÃO DA CÓPIA DE SEGURANÇA FOI INTERROMPIDA QUANDO O PROGRAMA FOI FECHADO, ANTES DE TROCAR OS ARQUIVOS, "
      "E NÃO FOI FEITA: OS BANCOS DE DADOS SÃO OS QUE ESTAVAM EM USO, COMO ANTES DELA. SE AINDA QUISER RESTAURAR A "
      "CÓPIA, FAÇA A RESTAURAÇÃO DE NOVO.");
  QSet<QString> proprios;
  for (const QString& v : vivos) proprios.insert(normaliza(v));
  QString aviso;
  bool cortada = false;  // a restore cut before its swap began
  bool limpa = true;     // what such a restore left beside the live files goes
  // a journal cut while it was written never took its name
  if (existeONome(paths::nomeProvisorio(diario))) {
    QFile::remove(paths::nomeProvisorio(diario));
    cortada = true;
  }
  const paths::Lido lido = paths::leInteiro(diario, kLimiteDoDiario);
  if (lido.estado == paths::Lido::Estado::Recusado) {
    // never one this program wrote: nothing it names is followed
    const QString guardado = diario + QStringLiteral(".recusado");
    aviso = QStringLiteral("O ARQUIVO %1 NÃO FOI LIDO (%2) E NENHUM ARQUIVO FOI MOVIDO POR ELE.").arg(diario, lido.motivo);
    if (renomeia(diario, guardado))
      aviso += QStringLiteral(" ELE FOI GUARDADO COMO %1.").arg(guardado);
    else
      aviso += QStringLiteral(" APAGUE-O.");
    limpa = false;
  } else if (lido.estado == paths::Lido::Estado::Lido) {
    const auto selado = paths::abreSelado(lido.conteudo);
    const QList<QByteArray> linhas = (selado ? *selado : lido.conteudo).split('\n');
    const QByteArray cabecalho = linhas.value(0);
    const bool troca = selado && cabecalho == kTroca;
    const bool volta = selado && cabecalho == kVolta;
    const bool antiga = !selado && cabecalho == kTrocaAntiga;
    QVector<Entrada> entradas;
    QStringList estranhos;
    QStringList atalhos;  // what it would put in a database's place, and is a link
    bool trocados = false;  // an earlier version's journal that files were swapped under
    QSet<QString> vistos;
    qsizetype ultima = linhas.size() - 1;
    while (ultima > 0 && linhas.at(ultima).isEmpty()) --ultima;
    for (qsizetype i = 1; (troca || volta || antiga) && i <= ultima; ++i) {
      const QStringList c = QString::fromUtf8(linhas.at(i)).split(QLatin1Char('\t'));
      if (linhas.at(i).isEmpty()) continue;
      if (antiga && c.size() == 2 && c.at(0) == QLatin1String("TROCADO")) {
        trocados = true;
        continue;
      }
      Entrada e;
      bool certa = c.size() == (volta ? 5 : 3);
      if (certa) {
        e.vivo = normaliza(c.at(0));
        e.anterior = normaliza(c.at(volta ? 1 : 2));
        if (!volta) e.preparado = normaliza(c.at(1));
        e.posto = volta && c.at(2) == QLatin1String("1");
        e.guardado = volta && c.at(3) == QLatin1String("1");
        e.deltaGuardado = volta && c.at(4) == QLatin1String("1");
        certa = proprios.contains(e.vivo) && !vistos.contains(e.vivo) &&
                e.anterior == e.vivo + QStringLiteral(".anterior") &&
                (volta || e.preparado == e.vivo + QStringLiteral(".restaurando") ||
                 e.preparado == e.vivo + QStringLiteral(".nuvem"));
      }
      // an earlier version's journal may end in a line cut in the middle
      if (!certa && antiga && i == ultima && linhaCortada(QString::fromUtf8(linhas.at(i)), proprios)) break;
      if (!certa) {
        estranhos << QString::fromUtf8(linhas.at(i)).replace(QLatin1Char('\t'), QLatin1Char(' '));
        continue;
      }
      vistos.insert(e.vivo);
      // what the swap (or its way back) puts in the database's place
      const QString posto = volta ? (e.guardado ? e.anterior : QString()) : e.preparado;
      if (!posto.isEmpty() && outraCoisaNoNome(posto)) atalhos << posto;
      entradas << e;
    }
    if (antiga)
      for (const Entrada& e : std::as_const(entradas))
        trocados = trocados || !QFileInfo::exists(e.vivo) || !QFileInfo::exists(e.preparado);
    if (!estranhos.isEmpty() || !atalhos.isEmpty()) {
      const QString guardado = diario + QStringLiteral(".recusado");
      aviso = !estranhos.isEmpty()
                  ? QStringLiteral("O ARQUIVO %1, DE UMA RESTAURAÇÃO INTERROMPIDA, NOMEIA ARQUIVOS QUE NÃO SÃO OS "
                                   "BANCOS DE DADOS DESTA INSTALAÇÃO (%2): ")
                        .arg(diario, estranhos.join(QStringLiteral("; ")))
                  : QStringLiteral("O ARQUIVO %1, DE UMA RESTAURAÇÃO INTERROMPIDA, PORIA NO LUGAR DOS BANCOS DE DADOS "
                                   "O QUE NÃO É UM ARQUIVO DELES, MAS UM ATALHO (LINK) PARA OUTRO LUGAR (%2): ")
                        .arg(diario, atalhos.join(QStringLiteral("; ")));
      aviso += QStringLiteral("NADA DO QUE ELE DIZ FOI FEITO, NENHUM ARQUIVO FOI MOVIDO OU APAGADO.");
      aviso += renomeia(diario, guardado) ? QStringLiteral(" ELE FOI GUARDADO COMO %1.").arg(guardado)
                                          : QStringLiteral(" APAGUE-O.");
      aviso += QStringLiteral(" CONFIRA OS BANCOS DE DADOS ANTES DE CONTINUAR.");
      limpa = false;
    } else if (entradas.isEmpty()) {
      apagaDiario();  // names nothing to do: nothing was begun under it
      cortada = true;
    } else if (troca || volta || trocados) {
      // the swap finished, or its way back: the journal goes once it is done
      const QStringList falhas = volta ? desfazTroca(entradas) : terminaTroca(entradas);
      if (falhas.isEmpty()) apagaDiario();
      if (falhas.isEmpty() && !volta)
        aviso = QStringLiteral("A RESTAURAÇÃO DA CÓPIA DE SEGURANÇA FOI INTERROMPIDA QUANDO O PROGRAMA FOI FECHADO E "
                               "FOI CONCLUÍDA AGORA: OS BANCOS DE DADOS SÃO OS DA CÓPIA RESTAURADA (OS QUE ESTAVAM EM "
                               "USO ANTES FICARAM COM O FIM \".anterior\").");
      else if (falhas.isEmpty())
        aviso = QStringLiteral("A RESTAURAÇÃO DA CÓPIA DE SEGURANÇA FALHOU E O PROGRAMA FOI FECHADO ENQUANTO OS BANCOS "
                               "DE DADOS ORIGINAIS ERAM RECOLOCADOS: ISSO FOI CONCLUÍDO AGORA, E OS BANCOS DE DADOS SÃO "
                               "OS QUE ESTAVAM EM USO ANTES DA RESTAURAÇÃO.");
      else
        aviso = (volta ? QStringLiteral("A RESTAURAÇÃO DA CÓPIA DE SEGURANÇA FALHOU E OS BANCOS DE DADOS ORIGINAIS NÃO "
                                        "PUDERAM SER TODOS RECOLOCADOS; ESTÃO EM ")
                       : QStringLiteral("A RESTAURAÇÃO DA CÓPIA DE SEGURANÇA FOI INTERROMPIDA E NÃO PÔDE SER "
                                        "CONCLUÍDA: ")) +
                falhas.join(QStringLiteral(", ")) +
                QStringLiteral(". VERIFIQUE SE A PASTA DOS BANCOS PODE SER GRAVADA E ABRA O PROGRAMA DE NOVO.");
    } else {
      // not whole: it never took its name before the first rename, so
      // nothing was swapped yet
      apagaDiario();
      cortada = true;
    }
  }
  // what a restore or an update killed before its swap left: copies of
  // the backup, nothing of the live files
  bool restaurando = false, nuvem = false;
  if (limpa && !existeONome(diario))
    for (const QString& v : vivos)
      if (QFileInfo::exists(v)) {
        restaurando = QFile::remove(v + QStringLiteral(".restaurando")) || restaurando;
        nuvem = QFile::remove(v + QStringLiteral(".nuvem")) || nuvem;
      }
  if (aviso.isEmpty() && (cortada || restaurando)) aviso = naoFeita;
  else if (aviso.isEmpty() && nuvem)
    aviso = QStringLiteral("A ATUALIZAÇÃO DOS BANCOS DE DADOS PELA PASTA DAS NUVENS FOI INTERROMPIDA QUANDO O PROGRAMA "
                           "FOI FECHADO, ANTES DE TROCAR OS ARQUIVOS, E NÃO FOI FEITA: OS BANCOS DE DADOS SÃO OS QUE "
                           "ESTAVAM EM USO, COMO ANTES DELA.");
  return aviso;
}

}  // namespace data::copia
