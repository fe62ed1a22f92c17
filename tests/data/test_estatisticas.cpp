#include <QDate>
#include <gtest/gtest.h>

#include "data/Estatisticas.h"
#include "data/Records.h"
#include "data/StartupSchema.h"
#include "support/TestEnv.h"

namespace test_estatisticas {

double seletividade(db::Connection& c, const char* indice) {
  return db::scalar(c, QStringLiteral("select RDB$STATISTICS from RDB$INDICES where RDB$INDEX_NAME = '%1'")
                           .arg(QString::fromLatin1(indice)))
      .value_or(QVariant(-1))
      .toDouble();
}

bool existe(db::Connection& c, const char* indice) {
  return db::scalar(c, QStringLiteral("select 1 from RDB$INDICES where RDB$INDEX_NAME = '%1'")
                           .arg(QString::fromLatin1(indice)))
      .has_value();
}

// Customers with CNPJs of their own, in one transaction.
void clientes(db::Connection& c, int de, int ate) {
  db::Transaction t(c);
  db::Query q(c, QStringLiteral("insert into CLIENTE (CODIGO, NOME, CGC) values (:C, :N, :G)"));
  for (int i = de; i <= ate; ++i)
    q.bind(QStringLiteral("C"), i)
        .bind(QStringLiteral("N"), QStringLiteral("LOJA %1").arg(i))
        .bind(QStringLiteral("G"), QStringLiteral("11.222.%1/0001-81").arg(i, 3, 10, QLatin1Char('0')))
        .exec();
  t.commit();
}

// The day of the last whole refresh as the start reads it.
void ultimaMedidaHa(db::Connection& c, int dias) {
  data::estatisticas::mede(c);
  db::Transaction t(c);
  db::execute(c, QStringLiteral("alter sequence ESTATISTICAS_DIA restart with %1")
                     .arg(QDate::currentDate().toJulianDay() - dias));
  t.commit();
}

}  // namespace test_estatisticas

using namespace test_estatisticas;

TEST(Estatisticas, TheReceivesLookupsAreIndexedInNewAndInOlderInstallations) {
  testsupport::TestInstallation inst;
  auto& dm = inst.dm();
  const std::pair<db::Connection*, const char*> indices[] = {{&dm.main(), "CLIENTE_CGC"},
                                                            {&dm.main(), "CAPPED_PEDIDOVENDEDOR"},
                                                            {&dm.main(), "CLIENTE_CODIGO_DESC"},
                                                            {&dm.trans(), "CONTPED_DESC"}};
  for (const auto& [c, nome] : indices) EXPECT_TRUE(existe(*c, nome)) << nome;
  // an installation of an earlier version gets them at its start
  for (const auto& [c, nome] : indices) db::execute(*c, QStringLiteral("drop index ") + QLatin1String(nome));
  data::verificaTabelas(dm);
  for (const auto& [c, nome] : indices) EXPECT_TRUE(existe(*c, nome)) << nome;
  // the highest key read from the descending index: the same answer
  db::execute(dm.main(), QStringLiteral("insert into CLIENTE (CODIGO, NOME) values (41, 'A')"));
  db::execute(dm.main(), QStringLiteral("insert into CLIENTE (CODIGO, NOME) values (7, 'B')"));
  EXPECT_EQ(data::Records(dm.main()).nextKey("CLIENTE", "CODIGO"), 42);
}

TEST(Estatisticas, TheStartMeasuresWhatWasNeverMeasuredOrEverythingWhenOld) {
  testsupport::TestInstallation inst;
  auto& c = inst.dm().main();
  bool todas = false;
  // never measured as a whole: everything
  EXPECT_TRUE(data::estatisticas::vencidas(c, todas).isEmpty());
  EXPECT_TRUE(todas);

  ultimaMedidaHa(c, 1);
  EXPECT_TRUE(data::estatisticas::vencidas(c, todas).isEmpty()) << "empty tables have nothing to measure";
  EXPECT_FALSE(todas);

  // indexes made on empty tables read 0 once rows come
  clientes(c, 1, 200);
  EXPECT_EQ(seletividade(c, "CLIENTE_CGC"), 0);
  EXPECT_EQ(data::estatisticas::vencidas(c, todas), QStringList{QStringLiteral("CLIENTE")});
  EXPECT_GT(data::estatisticas::mede(c, {QStringLiteral("CLIENTE")}), 0);
  EXPECT_NEAR(seletividade(c, "CLIENTE_CGC"), 1.0 / 200, 1e-6);
  EXPECT_TRUE(data::estatisticas::vencidas(c, todas).isEmpty());
  EXPECT_FALSE(todas);

  ultimaMedidaHa(c, data::estatisticas::kDiasValidade + 1);
  data::estatisticas::vencidas(c, todas);
  EXPECT_TRUE(todas);

  // a closing program stops a whole measuring between two indexes: nothing
  // measured, and no day recorded, so the next start measures again
  const std::atomic<bool> parando{true};
  EXPECT_EQ(data::estatisticas::mede(c, {}, &parando), 0);
  data::estatisticas::vencidas(c, todas);
  EXPECT_TRUE(todas);
}

TEST(Estatisticas, AfterAWriteOnlyTablesThatGrewATenthAreMeasured) {
  testsupport::TestInstallation inst;
  auto& c = inst.dm().main();
  clientes(c, 1, 100);
  const QVector<data::estatisticas::Gravadas> poucas{{QStringLiteral("CLIENTE"), 5}};
  const QVector<data::estatisticas::Gravadas> muitas{{QStringLiteral("CLIENTE"), 10}};
  EXPECT_EQ(data::estatisticas::cresceram(c, poucas), QStringList{QStringLiteral("CLIENTE")}) << "never measured";
  data::estatisticas::mede(c, {QStringLiteral("CLIENTE")});
  EXPECT_TRUE(data::estatisticas::cresceram(c, poucas).isEmpty());
  EXPECT_EQ(data::estatisticas::cresceram(c, muitas), QStringList{QStringLiteral("CLIENTE")});
}

TEST(Estatisticas, TheBackgroundRefreshRunsBesideAnOpenTransaction) {
  testsupport::TestInstallation inst;
  auto& dm = inst.dm();
  clientes(dm.main(), 1, 300);
  // the windows' connection reads on while the worker measures
  db::Transaction aberta(dm.main());
  EXPECT_TRUE(db::scalar(dm.main(), QStringLiteral("select count(*) from CLIENTE where CGC = '11.222.007/0001-81'")));
  data::estatisticas::depoisDeGravar(dm, {{QStringLiteral("CLIENTE"), 300}, {QStringLiteral("CAPPED"), 0}});
  dm.esperaSegundoPlano();
  aberta.commit();
  EXPECT_NEAR(seletividade(dm.main(), "CLIENTE_CGC"), 1.0 / 300, 1e-6);
  EXPECT_EQ(seletividade(dm.main(), "CAPPED_PEDIDOVENDEDOR"), 0) << "nothing written there";

  // and at start: the transfer database's too, through the same worker
  data::estatisticas::aoIniciar(dm);
  dm.esperaSegundoPlano();
  bool todas = true;
  EXPECT_TRUE(data::estatisticas::vencidas(dm.trans(), todas).isEmpty());
  EXPECT_FALSE(todas);
}

TEST(Estatisticas, AWriteOnARunsOwnConnectionsIsMeasuredAfterTheyEnd) {
  testsupport::TestInstallation inst;
  auto& dm = inst.dm();
  data::DataModule* antes = data::DataModule::instance();
  data::DataModule::setInstance(&dm);
  clientes(dm.main(), 1, 200);
  {
    // as a receive on connections of its own: they close right after it
    data::DataModule proprio;
    proprio.main().open(dm.main().database(), dm.password());
    data::estatisticas::depoisDeGravar(proprio, {{QStringLiteral("CLIENTE"), 200}});
  }
  dm.esperaSegundoPlano();
  data::DataModule::setInstance(antes);
  EXPECT_NEAR(seletividade(dm.main(), "CLIENTE_CGC"), 1.0 / 200, 1e-6);
}
