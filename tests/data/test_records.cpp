#include <gtest/gtest.h>

#include <QDateTime>
#include <chrono>
#include <functional>
#include <future>
#include <thread>

#include "data/Records.h"
#include "data/StartupSchema.h"
#include "data/Tables.h"
#include "platform/core/Text.h"
#include "support/TestEnv.h"

using data::DbKind;
using data::Records;
using data::Values;
using data::Where;

namespace {

const QString kRegiao = QStringLiteral("REGIAO");

QStringList sl(std::initializer_list<const char*> items) {
  QStringList out;
  for (const char* i : items) out << QString::fromUtf8(i);
  return out;
}

}  // namespace

TEST(TableCatalogue, KnowsEveryTableWithItsDatabaseTypesAndKey) {
  const data::TableDef& r = data::tableDef(QStringLiteral("regiao"));
  EXPECT_EQ(r.db, DbKind::Trans);
  EXPECT_EQ(r.columnNames(), sl({"CODIGO", "DESCRICAO", "OBSERVACAO"}));
  EXPECT_EQ(r.key, sl({"CODIGO"}));
  EXPECT_EQ(r.column(QStringLiteral("descricao"))->length, 40);
  EXPECT_EQ(r.column(QStringLiteral("OBSERVACAO"))->type, data::ColumnType::Blob);
  EXPECT_TRUE(r.column(QStringLiteral("CODIGO"))->notNull);

  // a table the start-up creates, and a document table laid out like another
  const data::TableDef& h = data::tableDef(QStringLiteral("HISCLI"));
  EXPECT_EQ(h.db, DbKind::Main);
  EXPECT_EQ(h.column(QStringLiteral("VALORDIGITADO"))->type, data::ColumnType::Double);
  EXPECT_EQ(data::tableDef(QStringLiteral("ORCCAP")).columnNames(),
            data::tableDef(QStringLiteral("CAPPED")).columnNames());
  EXPECT_EQ(data::tableDef(QStringLiteral("PERMUL")).key.size(), 5);

  EXPECT_EQ(data::findTableDef(QStringLiteral("NAOEXISTE")), nullptr);
  EXPECT_THROW(data::tableDef(QStringLiteral("NAOEXISTE")), std::logic_error);

  // each table looked up by its name (read when first asked for) is the
  // catalogue's, from the first statement of that name
  for (const data::TableDef& t : data::allTables()) {
    const data::TableDef* porNome = data::findTableDef(t.name.toLower());
    ASSERT_NE(porNome, nullptr) << t.name.toStdString();
    EXPECT_EQ(porNome, data::findTableDef(t.name));
    EXPECT_EQ(porNome->db, t.db) << t.name.toStdString();
    EXPECT_EQ(porNome->source, t.source) << t.name.toStdString();
    EXPECT_EQ(porNome->columnNames(), t.columnNames()) << t.name.toStdString();
    EXPECT_EQ(porNome->key, t.key) << t.name.toStdString();
  }
}

TEST(TableCatalogue, MatchesTheColumnsOfAnInstalledDatabase) {
  testsupport::TestInstallation inst;
  for (const data::TableDef& t : data::allTables()) {
    auto& c = inst.dm().connection(t.db);
    if (!c.hasTable(t.name)) continue;  // shipped with older databases only
    EXPECT_EQ(c.columns(t.name), t.columnNames()) << t.name.toStdString();
  }
}

TEST(Records, ColumnsGoByNameWhateverTheTablesOrder) {
  testsupport::TestInstallation inst;
  auto& trans = inst.dm().trans();
  // an older database whose table has its columns in another order
  db::execute(trans, QStringLiteral("drop table REGIAO"));
  db::execute(trans, QStringLiteral("create table REGIAO (OBSERVACAO BLOB SUB_TYPE 0, DESCRICAO VARCHAR(40), "
                                    "CODIGO INTEGER NOT NULL, primary key (CODIGO))"));
  Records r(trans);
  r.insert(kRegiao, {{"DESCRICAO", "SÃO PAULO"}, {"CODIGO", 3}, {"OBSERVACAO", "linha 1\r\nção"}});
  const auto row = r.read(kRegiao, Where::eq(QStringLiteral("CODIGO"), 3));
  ASSERT_TRUE(row);
  EXPECT_EQ(row->toText(QStringLiteral("DESCRICAO")), QStringLiteral("SÃO PAULO"));
  EXPECT_EQ(row->toText(QStringLiteral("OBSERVACAO")), QStringLiteral("linha 1\r\nção"));
  // memos are Windows-1252 bytes in their blobs
  EXPECT_EQ(row->toBlob(QStringLiteral("OBSERVACAO")), core::toWin1252(QStringLiteral("linha 1\r\nção")));

  EXPECT_EQ(r.update(kRegiao, Where::eq(QStringLiteral("CODIGO"), 3), {{"DESCRICAO", "NORTE"}}), 1);
  EXPECT_EQ(r.read(kRegiao, Where::eq(QStringLiteral("CODIGO"), 3))->toText(QStringLiteral("DESCRICAO")),
            QStringLiteral("NORTE"));
  EXPECT_EQ(r.update(kRegiao, Where::eq(QStringLiteral("CODIGO"), 99), {{"DESCRICAO", "X"}}), 0);
  EXPECT_EQ(r.remove(kRegiao, Where::eq(QStringLiteral("CODIGO"), 3)), 1);
  EXPECT_FALSE(r.exists(kRegiao, {}));
}

TEST(Records, ConditionsOrderAndTypedValues) {
  testsupport::TestInstallation inst;
  Records r(inst.dm().trans());
  for (auto [cod, nome] : {std::pair{1, "SUL"}, {2, "SUDESTE"}, {3, "NORTE"}, {4, "NORDESTE"}})
    r.insert(kRegiao, {{"CODIGO", cod}, {"DESCRICAO", nome}});
  r.insert(kRegiao, {{"CODIGO", 5}});  // no name: NULL

  const auto names = [&](const Where& w, const QStringList& order = {}) {
    QStringList out;
    for (const auto& row : r.list(kRegiao, w, order)) out << row.toText(QStringLiteral("DESCRICAO"), QStringLiteral("-"));
    return out;
  };
  EXPECT_EQ(names({}), sl({"SUL", "SUDESTE", "NORTE", "NORDESTE", "-"}));
  EXPECT_EQ(names({}, {QStringLiteral("CODIGO DESC")}).first(), QStringLiteral("-"));
  EXPECT_EQ(names(Where().add(QStringLiteral("DESCRICAO"), Where::Op::StartsWith, QStringLiteral("NOR"))),
            sl({"NORTE", "NORDESTE"}));
  EXPECT_EQ(names(Where().add(QStringLiteral("DESCRICAO"), Where::Op::Like, QStringLiteral("%DE%"))),
            sl({"SUDESTE", "NORDESTE"}));
  EXPECT_EQ(names(Where().add(QStringLiteral("DESCRICAO"), Where::Op::Containing, QStringLiteral("este"))),
            sl({"SUDESTE", "NORDESTE"}));
  EXPECT_EQ(names(Where().in(QStringLiteral("CODIGO"), {1, 3})), sl({"SUL", "NORTE"}));
  EXPECT_EQ(names(Where().in(QStringLiteral("CODIGO"), {})), QStringList());
  EXPECT_EQ(names(Where().add(QStringLiteral("DESCRICAO"), Where::Op::IsNull)), sl({"-"}));
  EXPECT_EQ(names(Where().add(QStringLiteral("CODIGO"), Where::Op::Gt, 2).add(QStringLiteral("CODIGO"), Where::Op::Le, 4)),
            sl({"NORTE", "NORDESTE"}));
  // a quote in a value is a value, never part of the statement
  EXPECT_EQ(names(Where::eq(QStringLiteral("DESCRICAO"), QStringLiteral("X' or '1'='1"))), QStringList());
  EXPECT_EQ(r.count(kRegiao), 5);
  EXPECT_EQ(r.max(kRegiao, QStringLiteral("CODIGO"))->toInt(), 5);
  // the first in key order, with the columns asked for only
  const auto primeira = r.read(kRegiao, Where().add(QStringLiteral("CODIGO"), Where::Op::Gt, 1), {QStringLiteral("DESCRICAO")});
  ASSERT_TRUE(primeira);
  EXPECT_EQ(primeira->toText(QStringLiteral("DESCRICAO")), QStringLiteral("SUDESTE"));
  EXPECT_FALSE(primeira->has(QStringLiteral("CODIGO")));
  EXPECT_FALSE(r.read(kRegiao, Where::eq(QStringLiteral("CODIGO"), 9), {QStringLiteral("DESCRICAO")}));

  // a misspelled column is a fault of the program, found at once
  EXPECT_THROW(r.insert(kRegiao, {{"DESCRICA", "X"}}), std::logic_error);
  EXPECT_THROW(r.list(kRegiao, Where::eq(QStringLiteral("NOME"), 1)), std::logic_error);
}

namespace {

// The pages the connection's engine fetched so far (its attachment's
// figure, read in a transaction of its own: a fresh snapshot).
qint64 paginasLidas(db::Connection& c) {
  db::Transaction t(c);
  const auto n = db::scalar(c, QStringLiteral("select i.MON$PAGE_FETCHES from MON$IO_STATS i join MON$ATTACHMENTS a "
                                              "on a.MON$STAT_ID = i.MON$STAT_ID where a.MON$ATTACHMENT_ID = "
                                              "current_connection"));
  t.commit();
  return n->toLongLong();
}

}  // namespace

// A lookup by a column another index begins with (a customer by CNPJ, the
// orders a salesperson's number names), or by a list of keys, still gives
// its rows in key order; the engine finds them by that index and sorts the
// few found, instead of walking the key over the whole table and checking
// each (a receive into 200,000 orders spent a second in two such lookups).
// A lookup bounded by the key itself is not changed.
TEST(Records, ALookupByAnotherIndexReadsTheRowsItFindsNotTheWholeKey) {
  testsupport::TestInstallation inst;
  db::Connection& main = inst.dm().main();
  constexpr int kLinhas = 60000;
  testsupport::executaComoEsta(
      main, QStringLiteral("execute block as declare i integer = 1; begin while (i <= %1) do begin "
                           "insert into CLIENTE (CODIGO, NOME, CGC) values (:i, 'LOJA ' || :i, 'CNPJ ' || :i); "
                           "insert into CAPPED (PEDIDO, PEDIDOVENDEDOR, CODIGOVENDEDOR, CODIGOCLIENTE) values "
                           "(:i, mod(:i, 7000), mod(:i, 3), 1); i = i + 1; end end")
                .arg(kLinhas));
  // one CNPJ given twice, far down the key
  db::execute(main, QStringLiteral("update CLIENTE set CGC = '11.222.333/0001-81' where CODIGO in (59000, 58000)"));
  Records r(main);
  const auto codigos = [](const QVector<data::Row>& rows, const char* coluna) {
    QList<int> out;
    for (const auto& row : rows) out << row.toInt(QString::fromLatin1(coluna));
    return out;
  };
  const struct {
    const char* nome;
    std::function<QList<int>()> busca;
    QList<int> esperado;
  } casos[] = {
      {"the first customer of a CNPJ given twice",
       [&] { return QList<int>{r.read("CLIENTE", Where::eq("CGC", "11.222.333/0001-81"))->toInt("CODIGO")}; }, {58000}},
      {"the orders a salesperson's number names",
       [&] {
         return codigos(r.list("CAPPED", Where::eq("PEDIDOVENDEDOR", 77).andEq("CODIGOVENDEDOR", 2),
                               {}, {QStringLiteral("PEDIDO")}),
                        "PEDIDO");
       },
       {77, 21077, 42077}},
      {"customers by a list of codes",
       [&] { return codigos(r.list("CLIENTE", Where().in("CODIGO", {59000, 5, 17000}), {}, {QStringLiteral("CODIGO")}), "CODIGO"); },
       {5, 17000, 59000}},
      {"an order by its key", [&] { return codigos(r.list("CAPPED", Where::eq("PEDIDO", 15000)), "PEDIDO"); }, {15000}},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(c.busca(), c.esperado) << c.nome;  // prepared, and its pages in the cache
    const qint64 antes = paginasLidas(main);
    EXPECT_EQ(c.busca(), c.esperado) << c.nome;
    // the two reads of the figure take a few; the whole key, some sixty
    const qint64 lidas = paginasLidas(main) - antes;
    EXPECT_LT(lidas, 30) << c.nome;
  }
}

// One Records over many rows re-runs its statements: each call must still
// get its own values, conditions and text widths.
TEST(Records, OneObjectOverManyRowsAndShapes) {
  testsupport::TestInstallation inst;
  Records r(inst.dm().trans());
  for (int cod = 1; cod <= 6; ++cod) r.insert(kRegiao, {{"CODIGO", cod}, {"DESCRICAO", QStringLiteral("R%1").arg(cod)}});
  for (int cod = 1; cod <= 6; ++cod)
    EXPECT_EQ(r.update(kRegiao, Where::eq("DESCRICAO", QStringLiteral("R%1").arg(cod)),
                       {{"DESCRICAO", QStringLiteral("N%1").arg(cod * 10)}}),
              1);
  // a name longer than the column matches nothing, and the next short one
  // still matches
  const QString tooLong(60, QLatin1Char('X'));
  EXPECT_EQ(r.update(kRegiao, Where::eq("DESCRICAO", tooLong), {{"DESCRICAO", "Y"}}), 0);
  EXPECT_EQ(r.update(kRegiao, Where::eq("DESCRICAO", "N30"), {{"DESCRICAO", "TRES"}}), 1);
  // the same columns in another order, a null, and a wider set of conditions
  EXPECT_EQ(r.update(kRegiao, Where::eq("CODIGO", 4).andEq("DESCRICAO", "N40"),
                     Values{{"OBSERVACAO", "obs"}}.setNull(QStringLiteral("DESCRICAO"))),
            1);
  // lists of different lengths
  EXPECT_EQ(r.remove(kRegiao, Where().in("CODIGO", {5})), 1);
  EXPECT_EQ(r.remove(kRegiao, Where().in("CODIGO", {1, 2, 99})), 2);
  EXPECT_THROW(r.update(kRegiao, Where::eq("CODIGO", 3), {{"DESCRICA", "X"}}), std::logic_error);
  EXPECT_THROW(r.update(kRegiao, Where::eq("CODIGO", 3), {{"DESCRICA", "X"}}), std::logic_error);

  QStringList rows;
  for (const auto& row : r.list(kRegiao))
    rows << QStringLiteral("%1 %2 %3").arg(row.toInt("CODIGO")).arg(row.toText("DESCRICAO", QStringLiteral("-")),
                                            row.toText("OBSERVACAO", QStringLiteral("-")));
  EXPECT_EQ(rows, sl({"3 TRES -", "4 - obs", "6 N60 -"}));
}

// Rows changed by their own keys, a few per statement when there are many:
// each row gets its own values (none shifted to a neighbour of its block),
// rows of other keys are untouched, keys that match nothing (one longer
// than its text column) change nothing, and a value the column cannot
// hold is refused with none of the rows changed.
TEST(Records, UpdateEachChangesEveryRowByItsOwnKey) {
  testsupport::TestInstallation inst;
  db::Connection& c = inst.dm().main();
  const QString t = QStringLiteral("IMPPED");
  const QStringList keys = sl({"PEDIDO", "FORNECEDOR", "CLASSE", "SEQUSUARIO", "COR", "SEQ"});
  const QStringList cols = sl({"QTDTOTAL", "DES"});
  for (const int count : {5, 37}) {
    Records r(c);
    r.remove(t, {});
    for (int i = 1; i <= count + 1; ++i)
      r.insert(t, {{"PEDIDO", 7}, {"FORNECEDOR", 1}, {"CLASSE", 1}, {"SEQUSUARIO", i},
                   {"COR", QStringLiteral("Cor %1").arg(i)}, {"SEQ", 1}, {"QTDTOTAL", -1.0}, {"DES", "antes"}});
    std::vector<QVector<QVariant>> rows;
    for (int i = 1; i <= count; ++i)  // the last row inserted stays as it is
      rows.push_back({i * 1.5, i % 3 ? QVariant(QStringLiteral("%1% ").arg(i)) : QVariant(), 7, 1, 1, i,
                      QStringLiteral("Cor %1").arg(i), 1});
    rows.push_back({99.0, QStringLiteral("nenhuma"), 7, 1, 1, 1, QStringLiteral("Cor 2"), 1});   // no such row
    rows.push_back({99.0, QStringLiteral("nenhuma"), 7, 1, 1, 1, QString(31, QLatin1Char('C')), 1});  // too long
    r.updateEach(t, keys, cols, rows);

    auto stored = [&] {
      QStringList got;
      for (const auto& row : r.list(t, {}, sl({"SEQUSUARIO"})))
        got << QStringLiteral("%1 %2 %3")
                   .arg(row.toInt("SEQUSUARIO"))
                   .arg(row.toDouble("QTDTOTAL"))
                   .arg(row.toText("DES", QStringLiteral("-")));
      return got;
    };
    QStringList want;
    for (int i = 1; i <= count; ++i)
      want << QStringLiteral("%1 %2 %3").arg(i).arg(i * 1.5).arg(i % 3 ? QStringLiteral("%1% ").arg(i) : QStringLiteral("-"));
    want << QStringLiteral("%1 -1 antes").arg(count + 1);
    EXPECT_EQ(stored(), want) << count << " rows";

    // the same object again, in a transaction of the caller's
    for (auto& row : rows) row[0] = row[0].toDouble() + 100;
    {
      db::Transaction tx(c);
      r.updateEach(t, keys, cols, rows);
      tx.commit();
    }
    for (auto& row : rows) row[0] = row[0].toDouble() - 100;
    r.updateEach(t, keys, cols, rows);
    EXPECT_EQ(stored(), want) << count << " rows";
    {
      db::Transaction tx(c);
      for (auto& row : rows) row[0] = row[0].toDouble() + 100;
      r.updateEach(t, keys, cols, rows);
      tx.commit();
    }
    EXPECT_NE(stored(), want) << count << " rows";
    for (auto& row : rows) row[0] = row[0].toDouble() - 100;
    r.updateEach(t, keys, cols, rows);
    EXPECT_EQ(stored(), want) << count << " rows";

    // the last row's value is refused: none of the others is kept
    for (auto& row : rows) row[0] = 0.0;
    rows[size_t(count - 1)][1] = QString(91, QLatin1Char('X'));
    EXPECT_THROW(r.updateEach(t, keys, cols, rows), db::Error) << count << " rows";
    EXPECT_EQ(stored(), want) << count << " rows";
  }
}

TEST(Records, DatesMoneyAndNullsKeepTheirTypes) {
  testsupport::TestInstallation inst;
  Records r(inst.dm().main());
  const QDate d(2026, 12, 17);
  r.insert(QStringLiteral("HISCLI"), Values{{"ID", 1}, {"CODCLI", 9}, {"DATAPEDIDO", d}}
                                         .set(QStringLiteral("VALORDIGITADO"), core::Money::fromDouble(1234.56)));
  r.insert(QStringLiteral("HISCLI"), {{"ID", 2}, {"DATAPEDIDO", QDate()}});
  const auto a = r.read(QStringLiteral("HISCLI"), Where::eq(QStringLiteral("ID"), 1));
  EXPECT_EQ(a->toDate(QStringLiteral("DATAPEDIDO")), d);
  EXPECT_EQ(a->toMoney(QStringLiteral("VALORDIGITADO")), core::Money::fromDouble(1234.56));
  const auto b = r.read(QStringLiteral("HISCLI"), Where::eq(QStringLiteral("ID"), 2));
  EXPECT_TRUE(b->isNull(QStringLiteral("DATAPEDIDO")));
  EXPECT_TRUE(b->isNull(QStringLiteral("CODCLI")));
  EXPECT_EQ(b->toInt(QStringLiteral("CODCLI"), -1), -1);
}

TEST(Records, ANewKeyTakenMeanwhileByAnotherWorkstationIsSkipped) {
  testsupport::TestInstallation inst;
  Records mine(inst.dm().trans());
  mine.insert(kRegiao, {{"CODIGO", 1}, {"DESCRICAO", "SUL"}});

  // this workstation's transaction began before the other one's save, so
  // its highest code is still 1: the key refuses 2 and 3 is taken
  db::Transaction tx(inst.dm().trans());
  EXPECT_EQ(mine.nextKey(kRegiao, QStringLiteral("CODIGO")), 2);
  {
    db::Connection other(QStringLiteral("outra"));
    other.open(inst.dm().trans().database(), inst.dm().password());
    Records(other).insert(kRegiao, {{"CODIGO", 2}, {"DESCRICAO", "OUTRA"}});
  }
  EXPECT_EQ(mine.insertNextKey(kRegiao, QStringLiteral("CODIGO"), {{"DESCRICAO", "MINHA"}}), 3);
  tx.commit();
  Records after(inst.dm().trans());
  EXPECT_EQ(after.read(kRegiao, Where::eq(QStringLiteral("CODIGO"), 2))->toText(QStringLiteral("DESCRICAO")),
            QStringLiteral("OUTRA"));
  EXPECT_EQ(after.read(kRegiao, Where::eq(QStringLiteral("CODIGO"), 3))->toText(QStringLiteral("DESCRICAO")),
            QStringLiteral("MINHA"));

  // other failures are not retried
  EXPECT_THROW(after.insertNextKey(kRegiao, QStringLiteral("CODIGO"), {{"DESCRICAO", QString(41, QLatin1Char('X'))}}),
               db::Error);
  EXPECT_EQ(after.count(kRegiao), 3);
  // keys numbered within a scope
  EXPECT_EQ(after.nextKey(kRegiao, QStringLiteral("CODIGO"), Where().add(QStringLiteral("CODIGO"), Where::Op::Lt, 3)), 3);
}

TEST(Records, ARegistrysCodeIsGivenOnce) {
  testsupport::TestInstallation inst;
  auto& dm = inst.dm();
  Records main(dm.main());
  const QString cliente = QStringLiteral("CLIENTE"), codigo = QStringLiteral("CODIGO");
  auto novo = [&](Records& r) { return r.insertNextKey(cliente, codigo, {{"NOME", "X"}}); };
  for (int esperado : {1, 2, 3}) EXPECT_EQ(novo(main), esperado);
  // the highest deleted: its code stays taken
  main.remove(cliente, Where::eq(codigo, 3));
  EXPECT_EQ(main.nextKey(cliente, codigo), 4);
  EXPECT_EQ(novo(main), 4);
  // a code typed by hand: the next is past it
  main.insert(cliente, {{"CODIGO", 10}, {"NOME", "DIGITADO"}});
  EXPECT_EQ(novo(main), 11);
  // a code drawn by a save that was undone is not given either
  {
    data::Work w(dm, {DbKind::Main});
    EXPECT_EQ(novo(w.on(DbKind::Main)), 12);
    w.rollback();
  }
  EXPECT_EQ(novo(main), 13);
  // keys that are no registry's code stay the highest plus one
  const QString hiscli = QStringLiteral("HISCLI"), id = QStringLiteral("ID");
  EXPECT_EQ(main.insertNextKey(hiscli, id, {}), 1);
  main.remove(hiscli, Where::eq(id, 1));
  EXPECT_EQ(main.insertNextKey(hiscli, id, {}), 1);
  // a code written by any statement moves the sequence too
  db::execute(dm.main(), QStringLiteral("insert into CLIENTE (CODIGO, NOME) values (20, 'SQL')"));
  main.remove(cliente, Where::eq(codigo, 20));
  EXPECT_EQ(novo(main), 21);
  main.remove(cliente, Where().add(codigo, Where::Op::Gt, 13));
  // an installation of an earlier version: the highest plus one until its
  // start makes the sequence, which then starts past every code held
  db::execute(dm.main(), QStringLiteral("drop trigger CODIGO_CLIENTE_AI"));
  db::execute(dm.main(), QStringLiteral("drop sequence CODIGO_CLIENTE"));
  main.remove(cliente, Where::eq(codigo, 13));
  EXPECT_EQ(novo(main), 12);
  data::verificaTabelas(dm);
  EXPECT_EQ(novo(main), 13);
  main.remove(cliente, Where::eq(codigo, 13));
  EXPECT_EQ(novo(main), 14);
}

// Two workstations that loaded the same customer save it: each writes what
// its own user changed, never its whole copy over the other's save.
TEST(Records, ASaveOfALoadedRowWritesWhatItsUserChangedAndRefusesAColleaguesChange) {
  testsupport::TestInstallation inst;
  db::Connection& main = inst.dm().main();
  db::Connection other(QStringLiteral("outra"));
  other.open(main.database(), inst.dm().password());
  const QString cli = QStringLiteral("CLIENTE");
  const Where k = Where::eq(QStringLiteral("CODIGO"), 32);
  const auto texto = [&](const char* col) { return Records(main).read(cli, k)->toText(QString::fromLatin1(col)); };
  // the row as stored now, and what a screen showing it would save untouched
  // (a null text shown as "..", as the registries store a blank)
  const auto carrega = [&](db::Connection& c) {
    data::AsLoaded l;
    l.row = *Records(c).read(cli, k);
    for (const char* col : {"NOME", "NOMEFAN", "CONTATO", "SITE", "OBSERVACAO"})
      l.shown.set(col, l.row.toText(QString::fromLatin1(col), QStringLiteral("..")));
    l.shown.set("CODVEN", l.row.toInt(QStringLiteral("CODVEN")));
    return l;
  };
  const auto comMudanca = [](data::AsLoaded l, const char* col, const QVariant& v) {
    Values now = l.shown;
    return now.set(col, v);
  };
  Records(main).insert(cli, {{"CODIGO", 32}, {"NOME", "LOJA"}, {"NOMEFAN", "AZUL"}, {"CONTATO", "JOSE"},
                             {"CODVEN", 3}, {"OBSERVACAO", "PAGA EM DIA"}});

  // both desks load it; desk 1 changes the contact, desk 2 the trade name
  const data::AsLoaded d1 = carrega(main), d2 = carrega(other);
  EXPECT_EQ(Records(main).saveChanges(cli, k, d1, comMudanca(d1, "CONTATO", QStringLiteral("MARIA E1"))),
            data::SaveOutcome::Saved);
  EXPECT_EQ(Records(other).saveChanges(cli, k, d2, comMudanca(d2, "NOMEFAN", QStringLiteral("AZUL E2"))),
            data::SaveOutcome::Saved);
  EXPECT_EQ(texto("CONTATO"), QStringLiteral("MARIA E1"));
  EXPECT_EQ(texto("NOMEFAN"), QStringLiteral("AZUL E2"));
  // the blank site, shown as "..", was left so: nobody wrote it
  EXPECT_TRUE(Records(main).read(cli, k)->isNull(QStringLiteral("SITE")));

  // the same field at both desks: the later one is refused and writes nothing
  struct Caso {
    const char* coluna;
    QVariant primeiro, segundo;
    data::SaveOutcome resultado;
    const char* fica;  // the stored text afterwards
  };
  const Caso casos[] = {
      {"CONTATO", QStringLiteral("ANA"), QStringLiteral("RUI"), data::SaveOutcome::ChangedMeanwhile, "ANA"},
      {"CONTATO", QStringLiteral("IVO"), QStringLiteral("IVO"), data::SaveOutcome::Saved, "IVO"},  // typed alike
      {"OBSERVACAO", QStringLiteral("ATRASA"), QStringLiteral("NUNCA"), data::SaveOutcome::ChangedMeanwhile, "ATRASA"},
      {"CODVEN", 4, 5, data::SaveOutcome::ChangedMeanwhile, nullptr},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.coluna);
    const data::AsLoaded a = carrega(main), b = carrega(other);
    ASSERT_EQ(Records(main).saveChanges(cli, k, a, comMudanca(a, c.coluna, c.primeiro)), data::SaveOutcome::Saved);
    Values deB = comMudanca(b, c.coluna, c.segundo);
    deB.set("NOME", QStringLiteral("LOJA B"));  // a change of its own goes only with the rest
    EXPECT_EQ(Records(other).saveChanges(cli, k, b, deB), c.resultado);
    if (c.fica) {
      EXPECT_EQ(texto(c.coluna), QString::fromLatin1(c.fica));
    }
    EXPECT_EQ(texto("NOME"), c.resultado == data::SaveOutcome::Saved ? QStringLiteral("LOJA B") : QStringLiteral("LOJA"));
    Records(main).update(cli, k, {{"NOME", "LOJA"}});
  }
  EXPECT_EQ(Records(main).read(cli, k)->toInt(QStringLiteral("CODVEN")), 4);

  // empty columns (NULL) shown as ".." or as nothing and left so are no
  // change at either desk: each desk's one field goes, whichever saves
  // first, and the rest stays NULL
  for (const bool fichaPrimeiro : {true, false}) {
    SCOPED_TRACE(fichaPrimeiro);
    Records(main).update(cli, k, {{"FAX", QVariant()}, {"NUMERO", QVariant()}, {"CODVEN", QVariant()}, {"SITE", QVariant()}});
    const auto vazios = [&](db::Connection& c) {
      data::AsLoaded l = carrega(c);
      l.shown.set("FAX", "..").set("NUMERO", "").set("CODVEN", 0);
      return l;
    };
    const data::AsLoaded a = vazios(main), b = vazios(other);
    const auto salvaA = [&] {
      return Records(main).saveChanges(cli, k, a, comMudanca(a, "CONTATO", QStringLiteral("ZECA")));
    };
    const auto salvaB = [&] {
      return Records(other).saveChanges(cli, k, b, comMudanca(b, "NUMERO", QStringLiteral("120")));
    };
    EXPECT_EQ(fichaPrimeiro ? salvaA() : salvaB(), data::SaveOutcome::Saved);
    EXPECT_EQ(fichaPrimeiro ? salvaB() : salvaA(), data::SaveOutcome::Saved);
    const data::Row r = *Records(main).read(cli, k);
    EXPECT_EQ(r.toText(QStringLiteral("CONTATO")), QStringLiteral("ZECA"));
    EXPECT_EQ(r.toText(QStringLiteral("NUMERO")), QStringLiteral("120"));
    for (const char* col : {"FAX", "CODVEN", "SITE"}) {
      EXPECT_TRUE(r.isNull(QString::fromLatin1(col))) << col;
    }
  }
  // a colleague's blank over a blank is no change of theirs, either
  Records(main).update(cli, k, {{"NUMERO", QVariant()}});
  const data::AsLoaded semNumero = carrega(main);
  Records(other).update(cli, k, {{"NUMERO", ".."}});
  EXPECT_EQ(Records(main).saveChanges(cli, k, semNumero, comMudanca(semNumero, "NUMERO", QStringLiteral("7"))),
            data::SaveOutcome::Saved);
  EXPECT_EQ(texto("NUMERO"), QStringLiteral("7"));
  // a column the screen shows as stored and leaves out of shown: told
  // changed from the row read
  {
    data::AsLoaded l;
    l.row = *Records(main).read(cli, k);
    Records(other).update(cli, k, {{"BAIRRO", "CENTRO"}});
    Values v;
    v.set("NUMERO", QStringLiteral("7"));  // as read
    v.set("BAIRRO", l.row.value(QStringLiteral("BAIRRO")));
    Values escritos;
    EXPECT_EQ(Records(main).saveChanges(cli, k, l, v, &escritos), data::SaveOutcome::Saved);
    EXPECT_TRUE(escritos.isEmpty());
    EXPECT_EQ(texto("BAIRRO"), QStringLiteral("CENTRO"));
    v.set("NUMERO", QStringLiteral("8"));
    EXPECT_EQ(Records(main).saveChanges(cli, k, l, v, &escritos), data::SaveOutcome::Saved);
    EXPECT_EQ(escritos.items().size(), 1);
    EXPECT_EQ(texto("NUMERO"), QStringLiteral("8"));
    v.set("BAIRRO", QStringLiteral("SUL"));
    EXPECT_EQ(Records(main).saveChanges(cli, k, l, v), data::SaveOutcome::ChangedMeanwhile);
    EXPECT_EQ(texto("BAIRRO"), QStringLiteral("CENTRO"));
  }

  // a proposal never covers what another desk stored meanwhile
  Records(main).update(cli, k, {{"SITE", QVariant()}});
  const data::AsLoaded semSite = carrega(main);
  Records(other).update(cli, k, {{"SITE", "www.loja.com"}});
  EXPECT_EQ(Records(main).saveChanges(cli, k, semSite, comMudanca(semSite, "CONTATO", QStringLiteral("LIA"))),
            data::SaveOutcome::Saved);
  EXPECT_EQ(texto("SITE"), QStringLiteral("www.loja.com"));
  EXPECT_EQ(texto("CONTATO"), QStringLiteral("LIA"));

  // the other desk holds the row, saving the same field: this save waits,
  // then sees that save and refuses rather than write its stale copy; and
  // one of another field goes through with both kept
  for (const char* coluna : {"CONTATO", "NOMEFAN"}) {
    SCOPED_TRACE(coluna);
    const data::AsLoaded velho = carrega(main);
    std::promise<void> segurando;
    std::thread outraEstacao([&] {
      db::Connection c(QStringLiteral("OutraEstacaoEspera"));
      c.open(main.database(), inst.dm().password());
      c.begin();
      Records(c).update(cli, k, {{"CONTATO", "DA OUTRA"}});
      segurando.set_value();
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      c.commit();
    });
    segurando.get_future().wait();
    const auto resultado = Records(main).saveChanges(cli, k, velho, comMudanca(velho, coluna, QStringLiteral("DESTA")));
    outraEstacao.join();
    if (QLatin1String(coluna) == QLatin1String("CONTATO")) {
      EXPECT_EQ(resultado, data::SaveOutcome::ChangedMeanwhile);
    } else {
      EXPECT_EQ(resultado, data::SaveOutcome::Saved);
      EXPECT_EQ(texto("NOMEFAN"), QStringLiteral("DESTA"));
    }
    EXPECT_EQ(texto("CONTATO"), QStringLiteral("DA OUTRA"));
  }

  // a row deleted meanwhile is not written again
  const data::AsLoaded ultimo = carrega(main);
  Records(other).remove(cli, k);
  EXPECT_EQ(Records(main).saveChanges(cli, k, ultimo, comMudanca(ultimo, "CONTATO", QStringLiteral("X"))),
            data::SaveOutcome::Gone);
  EXPECT_EQ(Records(main).count(cli), 0);
}

TEST(Records, StoredValuesCompareAsTheColumnKeepsThem) {
  const auto col = [](data::ColumnType t) {
    data::ColumnDef c;
    c.name = QStringLiteral("C");
    c.type = t;
    c.length = 10;
    return c;
  };
  using T = data::ColumnType;
  struct Caso {
    T tipo;
    QVariant a, b;
    bool igual;
    bool comoMostrado = igual;  // sameShown
  };
  const Caso casos[] = {
      {T::Char, QStringLiteral("AB   "), QStringLiteral("AB"), true},  // a CHAR's padding
      {T::Varchar, QStringLiteral(""), QVariant(), false, true},       // empty is not NULL, but shows as it
      {T::Varchar, QStringLiteral(".."), QVariant(), false, true},     // the blank's placeholder
      {T::Char, QStringLiteral(".  "), QStringLiteral("  "), false, true},
      {T::Varchar, QStringLiteral("..."), QVariant(), false},          // a text of its own
      {T::BlobText, QByteArray(".."), QVariant(), false, true},
      {T::Blob, QByteArray(), QVariant(), false, true},          // a text's bytes, none
      {T::Blob, QStringLiteral(" "), QVariant(), false, true},
      {T::Integer, 0, QVariant(), false, true},
      {T::Numeric, 0.0, QVariant(), false, true},
      {T::Numeric, 0.01, QVariant(), false},
      {T::Date, QDate(1900, 1, 1), QVariant(), false},
      {T::Varchar, QVariant(QMetaType(QMetaType::QString)), QVariant(), true},
      {T::Float, double(float(1234.56)), 1234.56, true},               // read back from single precision
      {T::Double, 1234.56, 1234.57, false},
      {T::Numeric, 0.1 + 0.2, 0.3, true},
      {T::Integer, 3, QStringLiteral("3"), true},
      {T::Date, QDate(2026, 3, 10), QDateTime(QDate(2026, 3, 10), QTime(0, 0)), true},
      {T::Blob, QStringLiteral("PAGA EM DIA"), core::toWin1252(QStringLiteral("PAGA EM DIA")), true},
      {T::Blob, QStringLiteral("Ação"), QStringLiteral("Acao"), false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.a.toString().toStdString() + " / " + c.b.toString().toStdString());
    EXPECT_EQ(data::sameStored(col(c.tipo), c.a, c.b), c.igual);
    EXPECT_EQ(data::sameStored(col(c.tipo), c.b, c.a), c.igual);
    EXPECT_EQ(data::sameShown(col(c.tipo), c.a, c.b), c.comoMostrado);
    EXPECT_EQ(data::sameShown(col(c.tipo), c.b, c.a), c.comoMostrado);
  }
}

TEST(Work, TwoDatabasesKeepBothOrNeither) {
  testsupport::TestInstallation inst;
  auto& dm = inst.dm();
  const auto hisCli = [&](int id) { return Records(dm.main()).exists(QStringLiteral("HISCLI"), Where::eq(QStringLiteral("ID"), id)); };
  const auto regiao = [&](int cod) { return Records(dm.trans()).exists(kRegiao, Where::eq(QStringLiteral("CODIGO"), cod)); };
  Records(dm.trans()).insert(kRegiao, {{"CODIGO", 50}, {"DESCRICAO", "EXISTE"}});
  Records(dm.main()).insert(QStringLiteral("HISCLI"), {{"ID", 50}});

  // the failure on either side, after the other side has written
  for (const bool failOnTrans : {true, false}) {
    try {
      data::Work w(dm, {DbKind::Main, DbKind::Trans});
      if (failOnTrans) {
        w.insert(QStringLiteral("HISCLI"), {{"ID", 1}, {"CODCLI", 1}});
        w.insert(kRegiao, {{"CODIGO", 50}, {"DESCRICAO", "REPETIDA"}});
      } else {
        w.insert(kRegiao, {{"CODIGO", 1}, {"DESCRICAO", "NOVA"}});
        w.insert(QStringLiteral("HISCLI"), {{"ID", 50}});
      }
      w.commit();
      FAIL() << "the duplicate key was accepted";
    } catch (const db::Error& e) {
      EXPECT_TRUE(e.isKeyViolation()) << e.text().toStdString();
    }
    EXPECT_FALSE(hisCli(1));
    EXPECT_FALSE(regiao(1));
  }

  // committed: both, with every type read back inside and after the work
  {
    data::Work w(dm, {DbKind::Main, DbKind::Trans});
    w.insert(kRegiao, {{"CODIGO", 1}, {"DESCRICAO", "AÇÚCAR"}, {"OBSERVACAO", "memo ç"}});
    w.insert(QStringLiteral("HISCLI"), {{"ID", 1}, {"DATAPEDIDO", QDate(2026, 1, 31)}, {"VALORDIGITADO", 1234.56}});
    const int id = w.insertNextKey(QStringLiteral("HISCLI"), QStringLiteral("ID"), {{"CODPRO", "REF'1"}});
    EXPECT_EQ(id, 51);
    const auto inside = w.read(kRegiao, Where::eq(QStringLiteral("CODIGO"), 1));
    ASSERT_TRUE(inside);
    EXPECT_EQ(inside->toText(QStringLiteral("DESCRICAO")), QStringLiteral("AÇÚCAR"));
    EXPECT_EQ(inside->toText(QStringLiteral("OBSERVACAO")), QStringLiteral("memo ç"));
    EXPECT_EQ(w.update(QStringLiteral("HISCLI"), Where::eq(QStringLiteral("ID"), 1), {{"QUANTIDADE", 2.5}}), 1);
    w.commit();
  }
  EXPECT_TRUE(regiao(1));
  const auto h = Records(dm.main()).read(QStringLiteral("HISCLI"), Where::eq(QStringLiteral("ID"), 1));
  EXPECT_EQ(h->toDate(QStringLiteral("DATAPEDIDO")), QDate(2026, 1, 31));
  EXPECT_EQ(h->toDouble(QStringLiteral("VALORDIGITADO")), 1234.56);
  EXPECT_EQ(h->toDouble(QStringLiteral("QUANTIDADE")), 2.5);
  EXPECT_EQ(Records(dm.main()).read(QStringLiteral("HISCLI"), Where::eq(QStringLiteral("ID"), 51))->toText(QStringLiteral("CODPRO")),
            QStringLiteral("REF'1"));

  // a table of a database outside the work is refused before anything runs
  data::Work only(dm, {DbKind::Main});
  EXPECT_THROW(only.insert(kRegiao, {{"CODIGO", 9}}), std::logic_error);
}

// One statement of a Work run for many rows, its values changing kind from
// row to row: a memo short and long (past what one parameter carries), a
// null, texts of other lengths; each row reads back as it was written.
TEST(Work, ARepeatedInsertKeepsEveryRowsValues) {
  testsupport::TestInstallation inst;
  auto& dm = inst.dm();
  const QString longo = QString(40'000, QLatin1Char('x')) + QStringLiteral("ç fim");
  struct Linha {
    int codigo;
    QVariant descricao, observacao;
  };
  const Linha linhas[] = {{1, QStringLiteral("UM"), QStringLiteral("memo ç")},
                          {2, QStringLiteral("DOIS LONGO"), longo},
                          {3, QVariant(), QVariant()},
                          {4, QStringLiteral("Q"), QStringLiteral("")},
                          {5, QStringLiteral("CINCO"), QStringLiteral("curto")}};
  {
    data::Work w(dm, {DbKind::Main, DbKind::Trans});
    for (const Linha& l : linhas)
      w.insert(kRegiao, {{"CODIGO", l.codigo}, {"DESCRICAO", l.descricao}, {"OBSERVACAO", l.observacao}});
    w.commit();
  }
  for (const Linha& l : linhas) {
    const auto row = Records(dm.trans()).read(kRegiao, Where::eq(QStringLiteral("CODIGO"), l.codigo));
    ASSERT_TRUE(row) << l.codigo;
    EXPECT_EQ(row->isNull(QStringLiteral("DESCRICAO")), l.descricao.isNull()) << l.codigo;
    EXPECT_EQ(row->toText(QStringLiteral("DESCRICAO")), l.descricao.toString()) << l.codigo;
    EXPECT_EQ(row->toText(QStringLiteral("OBSERVACAO")), l.observacao.toString()) << l.codigo;
    EXPECT_EQ(row->toBlob(QStringLiteral("OBSERVACAO")), core::toWin1252(l.observacao.toString())) << l.codigo;
  }
  EXPECT_TRUE(Records(dm.trans())
                  .read(kRegiao, Where::eq(QStringLiteral("CODIGO"), 3))
                  ->isNull(QStringLiteral("OBSERVACAO")));
}

// Blobs of bytes sent as text, several of one row near their bound
// together, and one going long after a run sent it short.
TEST(Work, ByteBlobsShortLongAndManyInOneRowKeepTheirValues) {
  testsupport::TestInstallation inst;
  auto& dm = inst.dm();
  const QString trinta = QString(30'000, QLatin1Char('a'));
  const QString longo = QString(40'000, QLatin1Char('b'));
  struct Linha {
    int codigo;
    QString obs, figura, orc;
  };
  const Linha linhas[] = {{1, QStringLiteral("curto"), QStringLiteral("f"), QStringLiteral("o")},
                          {2, trinta, trinta, trinta},
                          {3, longo, QStringLiteral("f"), trinta}};
  {
    data::Work w(dm, {DbKind::Main, DbKind::Trans});
    for (const Linha& l : linhas)
      w.insert("REPRES", {{"CODIGO", l.codigo}, {"OBSERVACAO", l.obs}, {"FIGURA", l.figura}, {"OBSERVACAOORC", l.orc}});
    w.commit();
  }
  for (const Linha& l : linhas) {
    const auto row = Records(dm.trans()).read("REPRES", Where::eq(QStringLiteral("CODIGO"), l.codigo));
    ASSERT_TRUE(row) << l.codigo;
    EXPECT_EQ(row->toText(QStringLiteral("OBSERVACAO")), l.obs) << l.codigo;
    EXPECT_EQ(row->toText(QStringLiteral("FIGURA")), l.figura) << l.codigo;
    EXPECT_EQ(row->toText(QStringLiteral("OBSERVACAOORC")), l.orc) << l.codigo;
  }
}
