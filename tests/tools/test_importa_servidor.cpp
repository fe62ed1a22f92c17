// An import into an office's databases on a Firebird server of the test's
// own, the server stopped in the middle of the run.
#include <QDir>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "data/DataModule.h"
#include "data/InstallFiles.h"
#include "platform/db/Db.h"
#include "platform/excel/NovaPlanilha.h"
#include "Cnpjs.h"
#include "support/ServidorFirebird.h"
#include "support/TestEnv.h"
#include "tools/ImportaPlanilha.h"
#include "tools/clientes/ImportaClientes.h"

namespace {

// The customer rule, stopping the server when it reaches a sheet row.
class ParaOServidor : public tools::clientes::Regra {
 public:
  // Keeps a reference to the server, which must therefore outlive the rule; the row to stop at
  // counts from 1.
  ParaOServidor(testsupport::ServidorFirebird& srv, int linha) : Regra(true), m_srv(srv), m_linha(linha) {}
  tools::importacao::Desfecho linha(data::Work& w, const tools::importacao::LinhaPlanilha& l) override {
    // The sheet row counts from 0, hence the + 1. The server stops before the row is handled, so
    // with 150 the rule has already been through 149 rows when the connection goes.
    if (l.linha + 1 == m_linha) parou = m_srv.para();
    return Regra::linha(w, l);
  }
  // Tells the test that the stop was reached and succeeded; without it, an error from another
  // cause could pass for the lost connection.
  bool parou = false;

 private:
  testsupport::ServidorFirebird& m_srv;
  int m_linha;
};

}  // namespace

TEST(ImportacaoNoServidor, OServidorParadoNoMeioNaoDeixaNadaGravado) {
  testsupport::ServidorFirebird srv;
  ASSERT_TRUE(srv.ok()) << srv.erro().toStdString();
  QTemporaryDir pasta(testsupport::pastaTemporariaRapida()), home;
  {
    // The inner scope matters: QSettings writes its file at the latest when destroyed, and the
    // installer started below needs the password in it.
    QSettings ini(QDir(pasta.path()).filePath(QStringLiteral("reppelm.ini")), QSettings::IniFormat);
    ini.setValue(QStringLiteral("Firebird/Senha"), srv.senha());
  }
  QProcess install;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // These variables reach only the installer's process, with a temporary HOME in place of the
  // user's; the test sets REPPELM_HOME for itself further down.
  env.insert(QStringLiteral("REPPELM_HOME"), pasta.path());
  env.insert(QStringLiteral("HOME"), home.path());
  install.setProcessEnvironment(env);
  install.setWorkingDirectory(pasta.path());
  install.setProcessChannelMode(QProcess::MergedChannels);
  install.start(testsupport::binDir() + QStringLiteral("/reppelm-install"),
                {QStringLiteral("--servidor"), srv.pastaNoServidor()});
  ASSERT_TRUE(install.waitForFinished(300000));
  ASSERT_EQ(install.exitCode(), 0) << install.readAll().toStdString();
  qputenv("REPPELM_HOME", pasta.path().toLocal8Bit());
  // Builds a new data module on each call, because the one in use when the server stops cannot
  // serve after the restart.
  const auto conecta = [&] {
    auto dm = std::make_unique<data::DataModule>();
    dm->connect(*data::readArqDir(pasta.path()), srv.senha());
    return dm;
  };

  excel::NovaPlanilha p;
  for (int l = 1; l <= 300; ++l) {
    p.texto(l, 1, QStringLiteral("CLIENTE %1").arg(l));
    p.texto(l, 4, importa_teste::cnpjValido(l));
  }
  const QString arq = QDir(pasta.path()).filePath(QStringLiteral("clientes.xlsx"));
  p.grava(arq);
  const excel::Folha folha = excel::leFolha(arq);
  QHash<int, int> mapa{{1, 1}, {4, 4}};

  auto dm = conecta();
  ParaOServidor regra(srv, 150);
  const auto r = tools::importacao::executaAParte(*dm, folha, mapa, 37, 1, regra);
  ASSERT_TRUE(regra.parou) << srv.erro().toStdString();
  EXPECT_EQ(r.estado, tools::importacao::Resultado::Estado::Erro);
  EXPECT_TRUE(r.erro.contains(db::connectionLostText())) << r.erro.toStdString();
  // Lets go of the broken connection before the server starts again.
  dm.reset();

  ASSERT_TRUE(srv.inicia()) << srv.erro().toStdString();
  dm = conecta();
  // The rows handled before the stop must not show up either: the import is kept whole or not at
  // all.
  EXPECT_EQ(db::scalar(dm->main(), QStringLiteral("select count(*) from CLIENTE"))->toInt(), 0);
  // and the office goes on: the same sheet again is whole
  tools::clientes::Regra outra(true);
  // Uses the plain rule, since the first one would stop the server again at row 150.
  const auto de_novo = tools::importacao::executaAParte(*dm, folha, mapa, 37, 1, outra);
  EXPECT_EQ(de_novo.estado, tools::importacao::Resultado::Estado::Pronto) << de_novo.erro.toStdString();
  EXPECT_EQ(db::scalar(dm->main(), QStringLiteral("select count(*) from CLIENTE"))->toInt(), 300);
}
