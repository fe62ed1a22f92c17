#pragma once
// The FTP server of the tests: servidor_ftp.py (pyftpdlib) on a free port of
// 127.0.0.1, serving a temporary folder with its PEDIDOS folder.
#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QLineEdit>
#include <gtest/gtest.h>

#include "../patterns/Helpers.h"
#include "exchange/JanelaFtp.h"

namespace troca {

class ServidorFtp {
 public:
  // mlsd false: an older server, without the listing that tells files from
  // folders. With a certificate and its key (PEM): explicit TLS required.
  // senhaDaConta: the account's password in place of senha().
  explicit ServidorFtp(bool mlsd = true, const QString& certificado = QString(), const QString& chave = QString(),
                       const QString& senhaDaConta = senha()) {
    QDir(m_raiz.path()).mkdir(QStringLiteral("PEDIDOS"));
    m_processo.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QStringList args{QCoreApplication::applicationDirPath() + QStringLiteral("/servidor_ftp.py"), m_raiz.path(),
                     usuario(), senhaDaConta};
    if (!mlsd) args << QStringLiteral("sem-mlsd");
    if (!certificado.isEmpty()) args << QStringLiteral("tls") << certificado << chave;
    m_processo.start(QStringLiteral("/usr/bin/python3"), args);
    if (m_processo.waitForStarted(10000))
      while (!m_processo.canReadLine() && m_processo.waitForReadyRead(10000)) {
      }
    m_porta = m_processo.readLine().trimmed().toInt();
    EXPECT_GT(m_porta, 0) << "servidor FTP de teste não iniciou";
  }
  ~ServidorFtp() { para(); }
  void para() {
    if (m_processo.state() == QProcess::NotRunning) return;
    m_processo.closeWriteChannel();
    if (!m_processo.waitForFinished(5000)) m_processo.kill();
    m_processo.waitForFinished(3000);
  }
  int porta() const { return m_porta; }
  static QString usuario() { return QStringLiteral("pelm"); }
  static QString senha() { return QStringLiteral("segredo"); }
  // The server's PEDIDOS folder on disk.
  QString pedidos() const { return QDir(m_raiz.path()).filePath(QStringLiteral("PEDIDOS")); }
  QStringList arquivos() const { return QDir(pedidos()).entryList(QDir::Files, QDir::Name); }

 private:
  QTemporaryDir m_raiz;
  QProcess m_processo;
  int m_porta = 0;
};

// The server typed into a window's FTP fields, as a user does.
inline void digitaServidor(exchange::CamposFtp& campos, const ServidorFtp& servidor) {
  for (const auto& [campo, texto] : {std::pair{campos.HostTxt, QStringLiteral("127.0.0.1")},
                                     {campos.PortTxt, QString::number(servidor.porta())},
                                     {campos.PassTxt, ServidorFtp::senha()}}) {
    campo->setFocus(Qt::MouseFocusReason);
    campo->selectAll();
    patterns::digita(campo, texto);
  }
}

}  // namespace troca
