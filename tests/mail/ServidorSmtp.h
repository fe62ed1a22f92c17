#pragma once
// A mail server for the tests: tests/mail/servidor_smtp.py (aiosmtpd) run
// on a free port of 127.0.0.1, with what it received read back as Python's
// own e-mail parser saw it.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QVector>
#include <gtest/gtest.h>

#include "net/ServidorTeste.h"

namespace testmail {

struct Config {
  QString modo;         // simples, starttls, tls, mudo
  QString usuario, senha;  // AUTH required when given
  QStringList recusa;   // recipients refused
  Config(const QString& modo = QStringLiteral("simples"), const QString& usuario = QString(),
         const QString& senha = QString(), const QStringList& recusa = {})
      : modo(modo), usuario(usuario), senha(senha), recusa(recusa) {}
};

class ServidorSmtp {
 public:
  explicit ServidorSmtp(const Config& c = {}) {
    QJsonObject cfg{{QStringLiteral("modo"), c.modo}, {QStringLiteral("saida"), m_dir.path()}};
    if (c.modo == QStringLiteral("starttls") || c.modo == QStringLiteral("tls")) {
      m_cert = std::make_unique<testnet::Certificado>(QStringLiteral("127.0.0.1"));
      cfg.insert(QStringLiteral("cert"), m_cert->cert);
      cfg.insert(QStringLiteral("chave"), m_cert->chave);
    }
    if (!c.usuario.isEmpty()) {
      cfg.insert(QStringLiteral("usuario"), c.usuario);
      cfg.insert(QStringLiteral("senha"), c.senha);
    }
    cfg.insert(QStringLiteral("recusa"), QJsonArray::fromStringList(c.recusa));
    const QString arquivo = m_cfgDir.filePath(QStringLiteral("config.json"));
    QFile f(arquivo);
    f.open(QIODevice::WriteOnly);
    f.write(QJsonDocument(cfg).toJson());
    f.close();
    m_processo.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_processo.start(QStringLiteral("/usr/bin/python3"),
                     {QCoreApplication::applicationDirPath() + QStringLiteral("/servidor_smtp.py"), arquivo});
    if (m_processo.waitForStarted(10000))
      while (!m_processo.canReadLine() && m_processo.waitForReadyRead(10000)) {
      }
    m_porta = m_processo.readLine().trimmed().toInt();
    EXPECT_GT(m_porta, 0) << "servidor de email de teste não iniciou";
  }
  ~ServidorSmtp() {
    m_processo.closeWriteChannel();
    if (!m_processo.waitForFinished(3000)) m_processo.kill();
    m_processo.waitForFinished(3000);
  }

  int porta() const { return m_porta; }
  // The certificate the server shows (trusted by the test's client).
  QString certificado() const { return m_cert ? m_cert->cert : QString(); }

  // The messages received so far, in order.
  QVector<QJsonObject> recebidas() const {
    QVector<QJsonObject> out;
    const QDir d(m_dir.path());
    for (const QString& n : d.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
      QFile f(d.filePath(n));
      f.open(QIODevice::ReadOnly);
      out << QJsonDocument::fromJson(f.readAll()).object();
    }
    return out;
  }
  // The raw bytes of message n (from 1).
  QByteArray bruta(int n) const {
    QFile f(QDir(m_dir.path()).filePath(QStringLiteral("%1.eml").arg(n, 3, 10, QLatin1Char('0'))));
    f.open(QIODevice::ReadOnly);
    return f.readAll();
  }

 private:
  QTemporaryDir m_dir;
  QTemporaryDir m_cfgDir;
  std::unique_ptr<testnet::Certificado> m_cert;
  QProcess m_processo;
  int m_porta = 0;
};

}  // namespace testmail
