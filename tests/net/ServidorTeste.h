#pragma once
// A web service for the tests: tests/net/servidor_teste.py run on a free
// port of 127.0.0.1, answering what the test writes for each path; and the
// throw-away certificates of the tests' TLS servers.
#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace testnet {

// A self-signed certificate for the name given (an IP address or a host).
struct Certificado {
  QTemporaryDir dir;
  QString cert = dir.filePath(QStringLiteral("cert.pem"));
  QString chave = dir.filePath(QStringLiteral("chave.pem"));
  explicit Certificado(const QString& nome) {
    const bool ip = nome.front().isDigit();
    QProcess p;
    p.start(QStringLiteral("openssl"),
            {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
             QStringLiteral("-nodes"), QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-keyout"), chave,
             QStringLiteral("-out"), cert, QStringLiteral("-subj"), QStringLiteral("/CN=") + nome,
             QStringLiteral("-addext"),
             QStringLiteral("subjectAltName=") + (ip ? QStringLiteral("IP:") : QStringLiteral("DNS:")) + nome});
    EXPECT_TRUE(p.waitForFinished(30000) && p.exitCode() == 0) << p.readAllStandardError().toStdString();
  }
};

class ServidorTeste {
 public:
  // https: served with that certificate and key (PEM files).
  explicit ServidorTeste(const QString& certificado = QString(), const QString& chave = QString()) {
    escreve();
    QStringList args{QCoreApplication::applicationDirPath() + QStringLiteral("/servidor_teste.py"), arquivo(),
                     m_dir.filePath(QStringLiteral("pedidos.log"))};
    if (!certificado.isEmpty()) args << certificado << chave;
    m_processo.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_processo.start(QStringLiteral("/usr/bin/python3"), args);
    if (m_processo.waitForStarted(10000))
      while (!m_processo.canReadLine() && m_processo.waitForReadyRead(10000)) {
      }
    m_porta = m_processo.readLine().trimmed().toInt();
    EXPECT_GT(m_porta, 0) << "servidor de teste não iniciou";
  }
  ~ServidorTeste() {
    m_processo.closeWriteChannel();
    if (!m_processo.waitForFinished(3000)) m_processo.kill();
    m_processo.waitForFinished(3000);
  }

  // "http://127.0.0.1:<port>" (or https).
  QString base(bool https = false) const {
    return QStringLiteral("%1://127.0.0.1:%2").arg(https ? QStringLiteral("https") : QStringLiteral("http")).arg(m_porta);
  }
  int porta() const { return m_porta; }

  // The answer to a path ("*": any other): a JSON value, or a text sent as
  // it stands; after atraso seconds.
  // cortada: the connection closes before the whole body is sent.
  void responde(const QString& caminho, int status, const QJsonValue& corpo, double atraso = 0,
                bool cortada = false) {
    m_tabela.insert(caminho, QJsonObject{{QStringLiteral("status"), status},
                                         {QStringLiteral("body"), corpo},
                                         {QStringLiteral("delay"), atraso},
                                         {QStringLiteral("cut"), cortada}});
    escreve();
  }
  // The paths asked so far, in order.
  QStringList pedidos() const {
    QFile f(m_dir.filePath(QStringLiteral("pedidos.log")));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  }

 private:
  QString arquivo() const { return m_dir.filePath(QStringLiteral("respostas.json")); }
  void escreve() {
    QFile f(arquivo());
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(QJsonDocument(m_tabela).toJson());
  }

  QTemporaryDir m_dir;
  QJsonObject m_tabela;
  QProcess m_processo;
  int m_porta = 0;
};

}  // namespace testnet
