// The installation's identity, which the documents it makes carry: made
// once, the same at every call and start, another installation's another;
// a file that cannot be read stops the save rather than give a new one.
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "data/Origem.h"
#include "platform/paths/Paths.h"
#include "support/TestEnv.h"

TEST(Origem, UmaIdentidadePorInstalacaoFeitaUmaVez) {
  QString primeira;
  {
    testsupport::TestInstallation inst(false);
    primeira = data::origem::identidade();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(primeira).hasMatch()) << primeira.toStdString();
    EXPECT_EQ(data::origem::identidade(), primeira);
    EXPECT_TRUE(QFile::exists(inst.file(QStringLiteral("IdentidadeDaInstalacao.txt"))));
    testsupport::TestInstallation outra(false);
    EXPECT_NE(data::origem::identidade(), primeira);
  }
}

TEST(Origem, ArquivoDanificadoNaoDaOutraIdentidade) {
  testsupport::TestInstallation inst(false);
  QFile f(inst.file(QStringLiteral("IdentidadeDaInstalacao.txt")));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("IDENTIDADE DA INSTALACAO REPPELM 1\nabc\n");
  f.close();
  try {
    data::origem::identidade();
    FAIL() << "a damaged identity was taken";
  } catch (const db::Error& e) {
    EXPECT_TRUE(e.text().contains(QStringLiteral("IdentidadeDaInstalacao.txt"))) << e.text().toStdString();
    EXPECT_TRUE(e.text().contains(QStringLiteral("NADA FOI GRAVADO"))) << e.text().toStdString();
  }
  EXPECT_EQ(f.size(), qint64(QByteArray("IDENTIDADE DA INSTALACAO REPPELM 1\nabc\n").size()));  // left as it was
}
