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

// How the server holds the account: locked into its own folder (what it
// shows as "/" is the account's folder), or not (the session starts in the
// account's folder, below the server's "/"), as many servers are set up.
enum class Conta { Presa, Solta };

class ServidorFtp {
 public:
  // mlsd false: an older server, without the listing that tells files from
  // folders. With a certificate and its key (PEM): explicit TLS required.
  // senhaDaConta: the account's password in place of senha().
  explicit ServidorFtp(bool mlsd = true, const QString& certificado = QString(), const QString& chave = QString(),
                       const QString& senhaDaConta = senha(), Conta conta = Conta::Presa)
      : m_conta(conta == Conta::Presa ? QString() : QStringLiteral("home/pelm")) {
    QDir(m_raiz.path()).mkpath(QDir(m_conta).filePath(QStringLiteral("PEDIDOS")));
    m_processo.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QStringList args{QCoreApplication::applicationDirPath() + QStringLiteral("/servidor_ftp.py"), m_raiz.path(),
                     usuario(), senhaDaConta};
    if (!mlsd) args << QStringLiteral("sem-mlsd");
    if (!m_conta.isEmpty()) args << QStringLiteral("login") << m_conta;
    if (!certificado.isEmpty()) args << QStringLiteral("tls") << certificado << chave;
    m_processo.start(QStringLiteral("/usr/bin/python3"), args);
    if (m_processo.waitForStarted(10000))
      while (!m_processo.canReadLine() && m_processo.waitForReadyRead(10000)) {
      }
    m_porta = m_processo.readLine().trimmed().toInt();
    EXPECT_GT(m_porta, 0) << "servidor FTP de teste não iniciou";
  }
  explicit ServidorFtp(Conta conta) : ServidorFtp(true, QString(), QString(), senha(), conta) {}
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
  // The server's PEDIDOS folder on disk (the account's).
  QString pedidos() const { return QDir(QDir(m_raiz.path()).filePath(m_conta)).filePath(QStringLiteral("PEDIDOS")); }
  QStringList arquivos() const { return QDir(pedidos()).entryList(QDir::Files, QDir::Name); }
  // What the server's "/" holds beside the account's folder (a packet
  // stored by an absolute name would land there).
  QStringList naRaiz() const {
    return QDir(m_raiz.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
  }

 private:
  QTemporaryDir m_raiz;
  QString m_conta;  // the account's folder under the root; empty: the root
  QProcess m_processo;
  int m_porta = 0;
};

// The server typed into a window's FTP fields, as a user does.
template <class Servidor>
void digitaServidor(exchange::CamposFtp& campos, const Servidor& servidor) {
  for (const auto& [campo, texto] : {std::pair{campos.HostTxt, QStringLiteral("127.0.0.1")},
                                     {campos.PortTxt, QString::number(servidor.porta())},
                                     {campos.UserTxt, Servidor::usuario()},
                                     {campos.PassTxt, Servidor::senha()}}) {
    campo->setFocus(Qt::MouseFocusReason);
    campo->selectAll();
    patterns::digita(campo, texto);
  }
}

}  // namespace troca
