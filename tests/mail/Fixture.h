#pragma once
// Shared set-up of the e-mail tests: an installation with its databases,
// scripted dialogs, rows written straight into the tables, and the user's
// mail settings pointed at a test server.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include "data/DataModule.h"
#include "mail/Arquivos.h"
#include "mail/Configuracao.h"
#include "mail/ServidorSmtp.h"
#include "platform/db/Db.h"
#include "platform/shell/Shell.h"
#include "support/TestEnv.h"

namespace email {

inline void processa() {
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

class Base : public ::testing::Test {
 protected:
  void SetUp() override { inst.dm(); }
  db::Connection& main() { return inst.dm().main(); }
  db::Connection& trans() { return inst.dm().trans(); }
  void exec(db::Connection& c, const QString& sql) { db::execute(c, sql); }
  int conta(db::Connection& c, const QString& sql) {
    const auto v = db::scalar(c, sql);
    return v ? v->toInt() : 0;
  }
  QString texto(db::Connection& c, const QString& sql) {
    const auto v = db::scalar(c, sql);
    return v ? v->toString() : QString();
  }

  void cliente(int codigo, const QString& nome, const QString& email, int situacao = 0) {
    db::Query q(main(), QStringLiteral("insert into CLIENTE (CODIGO, NOME, CGC, SITUACAO, CIDADE, UF, EMAIL, NOMEFAN, "
                                       "TELEFONE, CODGRU, SELECIONADO) values (:C, :N, '00.000.000/0000-00', :S, "
                                       "'CIDADE', 'SP', :E, '..', '..', 0, 0)"));
    q.bind(QStringLiteral("C"), codigo)
        .bind(QStringLiteral("N"), nome)
        .bind(QStringLiteral("S"), situacao)
        .bind(QStringLiteral("E"), email)
        .exec();
  }
  void representada(int codigo, const QString& nome, const QString& fantasia, int estado = 0) {
    db::Query q(trans(), QStringLiteral("insert into REPRES (CODIGO, NOME, NOMEFANTASIA, ESTADO) values (:C, :N, :F, :E)"));
    q.bind(QStringLiteral("C"), codigo)
        .bind(QStringLiteral("N"), nome)
        .bind(QStringLiteral("F"), fantasia)
        .bind(QStringLiteral("E"), estado)
        .exec();
  }
  void pedido(int numero, int codCli, int codRep, const QDate& data = QDate(2024, 3, 5), int cancelado = 0) {
    db::Query q(main(), QStringLiteral("insert into CAPPED (PEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR, DATAPEDIDO, "
                                       "CANCELADO) values (:P, :C, :R, :D, :X)"));
    q.bind(QStringLiteral("P"), numero)
        .bind(QStringLiteral("C"), codCli)
        .bind(QStringLiteral("R"), codRep)
        .bind(QStringLiteral("D"), data)
        .bind(QStringLiteral("X"), cancelado)
        .exec();
  }
  // A file in the e-mail folder with these bytes.
  QString arquivo(const QString& nome, const QByteArray& bytes) {
    mail::garantePastaEmail();
    const QString caminho = QDir(mail::pastaEmail()).filePath(nome);
    QFile f(caminho);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return caminho;
  }
  // The logged-out user's settings, pointed at the test server.
  void configura(const testmail::ServidorSmtp& s, const QString& senha = QStringLiteral("s3nh@"),
                 int servidor = mail::Hotmail, const QString& email = QStringLiteral("vendas@avila.com.br")) {
    exec(main(), QStringLiteral("delete from CONFEMAIL"));
    mail::ConfEmail c;
    c.usuario = QStringLiteral("SEM USUARIO");
    c.porta = s.porta();
    c.nomeRemetente = QStringLiteral("Representações Ávila");
    c.email = email;
    c.smtp = QStringLiteral("127.0.0.1");
    c.servidor = servidor;
    c.conexaoSegura = 1;
    c.senha = senha;
    mail::gravaConfiguracao(main(), c, false);
    shell::Settings::setValue(QStringLiteral("Email/Certificados"), s.certificado());
    shell::Settings::setValue(QStringLiteral("Email/TempoLimite"), 3);
  }

  testsupport::TestInstallation inst;
  testsupport::ScriptedDialogs dlg;
};

}  // namespace email
