/*
 * Runs a real vsftpd process for FTP tests for as long as the object lives. The constructor picks
 * a port, writes a configuration into one temporary folder, starts the daemon on it and returns
 * once the FTP greeting arrives or the wait gives up. porta(), usuario() and senha() then supply
 * what a client logs in with, while pedidos() and arquivos() look at the account's folder on disk,
 * without going through FTP. They match the members of ServidorFtp that digitaServidor uses, so
 * that template accepts this class too.
 */
#pragma once
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace troca {

// vsftpd as a distribution sets it up (no chroot_local_user): the account
// is not locked into its folder, and the server's "/" is the machine's.
// Run by the test's own user on a free port of 127.0.0.1, the account is
// the anonymous one, with write rights, starting in a temporary folder.
class ServidorVsftpd {
 public:
  ServidorVsftpd() {
    const QString programa = QStringLiteral("/usr/sbin/vsftpd");
    if (!QFileInfo(programa).isExecutable()) {
      ADD_FAILURE() << "vsftpd não está instalado (scripts/install-deps o instala)";
      // Returning here leaves m_porta at 0 and the process unstarted, which the destructor
      // recognises by the NotRunning state.
      return;
    }
    QDir(m_conta.path()).mkdir(QStringLiteral("PEDIDOS"));
    QDir(m_config.path()).mkdir(QStringLiteral("vazia"));
    {
      // Listening without naming a port lets the system choose a free one. The block ends the
      // listener's life, so the port is released before vsftpd has to bind it.
      QTcpServer livre;
      livre.listen(QHostAddress::LocalHost);
      m_porta = livre.serverPort();
    }
    const QString config = QDir(m_config.path()).filePath(QStringLiteral("vsftpd.conf"));
    QFile f(config);
    f.open(QIODevice::WriteOnly);
    const QStringList linhas{
        QStringLiteral("listen=YES"), QStringLiteral("listen_address=127.0.0.1"),
        QStringLiteral("listen_port=%1").arg(m_porta), QStringLiteral("background=NO"),
        QStringLiteral("run_as_launching_user=YES"), QStringLiteral("seccomp_sandbox=NO"),
        QStringLiteral("local_enable=NO"), QStringLiteral("anonymous_enable=YES"),
        QStringLiteral("no_anon_password=YES"), QStringLiteral("anon_root=") + m_conta.path(),
        QStringLiteral("write_enable=YES"), QStringLiteral("anon_upload_enable=YES"),
        QStringLiteral("anon_mkdir_write_enable=YES"), QStringLiteral("anon_other_write_enable=YES"),
        QStringLiteral("anon_world_readable_only=NO"), QStringLiteral("anon_umask=022"),
        QStringLiteral("connect_from_port_20=NO"), QStringLiteral("xferlog_enable=NO"),
        QStringLiteral("secure_chroot_dir=") + QDir(m_config.path()).filePath(QStringLiteral("vazia"))};
    f.write((linhas.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    // Closed before the start, so that vsftpd reads a complete file and not one still partly in
    // the buffer.
    f.close();
    m_processo.setProcessChannelMode(QProcess::ForwardedChannels);
    m_processo.start(programa, {config});
    // ready once it takes a connection
    QElapsedTimer relogio;
    relogio.start();
    bool pronto = false;
    while (!pronto && relogio.elapsed() < 10000 && m_processo.state() != QProcess::NotRunning) {
      QTcpSocket s;
      s.connectToHost(QHostAddress::LocalHost, quint16(m_porta));
      // A connection alone is not enough: 220 is the FTP reply for a service ready to take a
      // login.
      pronto = s.waitForConnected(500) && s.waitForReadyRead(2000) && s.readAll().startsWith("220");
      if (!pronto) QThread::msleep(50);
    }
    EXPECT_TRUE(pronto) << "vsftpd de teste não iniciou";
  }
  ~ServidorVsftpd() {
    if (m_processo.state() == QProcess::NotRunning) return;
    m_processo.terminate();
    if (!m_processo.waitForFinished(5000)) m_processo.kill();
    m_processo.waitForFinished(3000);
  }
  int porta() const { return m_porta; }
  static QString usuario() { return QStringLiteral("anonymous"); }
  static QString senha() { return QStringLiteral("pelm@"); }
  QString pedidos() const { return QDir(m_conta.path()).filePath(QStringLiteral("PEDIDOS")); }
  QStringList arquivos() const { return QDir(pedidos()).entryList(QDir::Files, QDir::Name); }

 private:
  // The folders are declared before the process and so are removed after it is destroyed.
  QTemporaryDir m_conta, m_config;
  QProcess m_processo;
  int m_porta = 0;
};

}  // namespace troca
