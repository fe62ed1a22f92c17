/*
 * Runs a script as a child process and talks to it in lines of text: a command goes out on its
 * standard input, one answer line comes back on its output. The constructor starts the child and
 * takes the port from its first line; each command method goes through comando, which writes the
 * line and has linha wait for the answer. Answers carry no mark of their command, so one is read
 * before the next command is sent. Failures leave their text in m_erro.
 */
#include "support/ServidorFirebird.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QRandomGenerator>

namespace testsupport {

QString pastaTemporariaRapida() {
  const QFileInfo shm(QStringLiteral("/dev/shm"));
  const QString base = shm.isDir() && shm.isWritable() ? shm.filePath() : QDir::tempPath();
  return base + QStringLiteral("/reppelm-XXXXXX");
}

ServidorFirebird::ServidorFirebird() {
  // a password of its own per server: nothing fixed to guess
  m_senha = QString::number(QRandomGenerator::global()->generate64(), 36).left(12);
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("REPPELM_TESTE_SENHA_FB"), m_senha);
  m_processo.setProcessEnvironment(env);
  // Only standard output is read for answers; the child's errors go straight to the test's own
  // stderr and cannot be mistaken for one.
  m_processo.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  m_processo.start(QStringLiteral("/usr/bin/python3"),
                   {QCoreApplication::applicationDirPath() + QStringLiteral("/servidor_firebird.py"), m_dir.path()});
  if (!m_processo.waitForStarted(10000)) {
    m_erro = QStringLiteral("o script do servidor Firebird não iniciou: ") + m_processo.errorString();
    return;
  }
  const QString l = linha(60000);
  // "PORTA 3051" gives 3051. Any other line becomes the error and m_porta stays 0, which is what
  // ok() tests.
  if (l.startsWith(QLatin1String("PORTA "))) m_porta = l.mid(6).toInt();
  else m_erro = l.isEmpty() ? QStringLiteral("o servidor Firebird de teste não respondeu") : l;
}

ServidorFirebird::~ServidorFirebird() {
  if (m_processo.state() == QProcess::NotRunning) return;
  // End of input is the request to finish; kill comes only after 30 seconds, and the last wait
  // collects the child before m_dir is removed.
  m_processo.closeWriteChannel();
  if (!m_processo.waitForFinished(30000)) m_processo.kill();
  m_processo.waitForFinished(5000);
}

QString ServidorFirebird::linha(int ms) {
  const QDeadlineTimer prazo(ms);
  // waitForReadyRead can return on half a line, so the wait repeats until a whole one is there,
  // time is up or the child has ended.
  while (!m_processo.canReadLine() && !prazo.hasExpired() && m_processo.state() != QProcess::NotRunning)
    m_processo.waitForReadyRead(int(qMax<qint64>(1, prazo.remainingTime())));
  if (!m_processo.canReadLine()) return QString::fromUtf8(m_processo.readAll()).trimmed();
  return QString::fromUtf8(m_processo.readLine()).trimmed();
}

bool ServidorFirebird::comando(const QString& c, QString* resto) {
  m_processo.write((c + QLatin1Char('\n')).toUtf8());
  m_processo.waitForBytesWritten(5000);
  const QString l = linha(60000);
  if (l == QLatin1String("ok") || l.startsWith(QLatin1String("ok "))) {
    // "ok 4050" leaves "4050", a bare "ok" an empty text.
    if (resto) *resto = l.mid(3);
    return true;
  }
  m_erro = l.isEmpty() ? QStringLiteral("o servidor Firebird de teste não respondeu a ") + c : l;
  return false;
}

bool ServidorFirebird::para() { return comando(QStringLiteral("para")); }
bool ServidorFirebird::inicia() { return comando(QStringLiteral("inicia")); }
namespace {
QString comTempo(const char* c, int ms) {
  return ms > 0 ? QStringLiteral("%1 %2").arg(QLatin1String(c)).arg(ms) : QString::fromLatin1(c);
}
}  // namespace

bool ServidorFirebird::congela(int ms) { return comando(comTempo("congela", ms)); }
bool ServidorFirebird::descongela() { return comando(QStringLiteral("descongela")); }
bool ServidorFirebird::vivo() { return comando(QStringLiteral("vivo")); }
bool ServidorFirebird::corta(int ms) { return comando(comTempo("corta", ms)); }
bool ServidorFirebird::prende(int ms) { return comando(comTempo("prende", ms)); }
bool ServidorFirebird::religa() { return comando(QStringLiteral("religa")); }
bool ServidorFirebird::desliga() { return comando(QStringLiteral("desliga")); }

int ServidorFirebird::rele() {
  QString porta;
  return comando(QStringLiteral("rele"), &porta) ? porta.toInt() : 0;
}

QString ServidorFirebird::pastaDados() const { return QDir(m_dir.path()).filePath(QStringLiteral("dados")); }

QString ServidorFirebird::pastaNoServidor() const {
  return QStringLiteral("127.0.0.1/%1:%2/").arg(m_porta).arg(pastaDados());
}

}  // namespace testsupport
