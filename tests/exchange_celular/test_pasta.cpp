// The folder on the mobile-order server (window 180) and the server's account.
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include "data/DataModule.h"
#include "data/Records.h"
#include "exchange/celular/Celular.h"
#include "exchange/celular/RepIteDet180.h"
#include "platform/shell/Shell.h"
#include "support/TestEnv.h"

namespace {

using namespace exchange::celular;

// Two saves through the window must leave one row: the second GravaClick replaces the name under
// ID 1. The window is handed no database, so the shared DataModule has to be set before it is
// built, and it is put back to null while inst still exists.
TEST(PastaCelular, JanelaGravaUmaLinhaEmMaiusculasELeDeNovo) {
  testsupport::TestInstallation inst;
  data::DataModule::setInstance(&inst.dm());
  testsupport::ScriptedDialogs dlg;
  EXPECT_EQ(pasta(inst.dm().main()), QString());

  auto* w = new TRepForDet180;
  w->show();
  w->CodigoExit();
  EXPECT_EQ(w->NomePasta->text(), QString());  // no row yet
  w->NomePasta->setText(QStringLiteral("loja centro"));
  w->GravaClick();
  w->NomePasta->setText(QStringLiteral("Loja Norte"));
  w->GravaClick();
  const auto linhas = data::Records(inst.dm().main()).list("NOMPASCEL");
  ASSERT_EQ(linhas.size(), 1);
  EXPECT_EQ(linhas[0].toInt("ID"), 1);
  EXPECT_EQ(linhas[0].toText("NOMPASCEL"), QStringLiteral("LOJA NORTE"));

  // With the field emptied first, only a read by CodigoExit can bring the name back.
  w->NomePasta->clear();
  w->CodigoExit();
  EXPECT_EQ(w->NomePasta->text(), QStringLiteral("LOJA NORTE"));
  EXPECT_EQ(w->Codigo->text(), QStringLiteral("1"));
  EXPECT_EQ(pastaPedidos(pasta(inst.dm().main())), QStringLiteral("LOJA NORTE/PEDIDOS"));
  w->close();
  data::DataModule::setInstance(nullptr);
}

TEST(PastaCelular, ContaDoServidorComSenhaProtegidaNoIni) {
  testsupport::TestInstallation inst;
  const Conta padrao = conta();
  EXPECT_EQ(padrao.usuario, QStringLiteral("r551903"));
  EXPECT_EQ(padrao.senha, QStringLiteral("Kx7q@Zulmar"));

  gravaConta({QStringLiteral("ftp.exemplo.com.br"), 21, QStringLiteral("loja"), QStringLiteral("s3gr3d0!")});
  const Conta lida = conta();
  EXPECT_EQ(lida.servidor, QStringLiteral("ftp.exemplo.com.br"));
  EXPECT_EQ(lida.usuario, QStringLiteral("loja"));
  EXPECT_EQ(lida.senha, QStringLiteral("s3gr3d0!"));
  QFile ini(shell::Settings::filePath());
  ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
  // The password comes back whole through conta(), yet its plain text must not appear among the
  // bytes of the settings file.
  EXPECT_FALSE(ini.readAll().contains("s3gr3d0!"));

  // gravaConta was given only four values, so passive mode and the 5000 ms limit are supplied by
  // ftpDe.
  const auto s = ftpDe(lida);
  EXPECT_TRUE(s.passivo);
  EXPECT_EQ(s.tempoConexaoMs, 5000);
}

}  // namespace
