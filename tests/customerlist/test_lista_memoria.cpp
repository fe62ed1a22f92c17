// The customer list answered from memory: the same rows in the same order
// as the statements it stands for, and a change counter that tells when
// customers changed, here or at another workstation.
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QThread>
#include <gtest/gtest.h>

#include "app/JanelaPrincipal.h"
#include "app/ListaClientes.h"
#include "app/Principal.h"
#include "platform/ui/DataGrid.h"
#include "registry/customers/Gravacao.h"
#include "support/TestEnv.h"

namespace {

const char* const kCampos[10] = {"CODIGO", "NOME", "NOMEFAN", "CODVEN", "CIDADE",
                                 "TELEFONE", "FAX", "CONTATO", "CGC", "EMAIL"};
const char* const kBusca[10] = {"Codigo", "Nome", "NOMEFAN", "CodVen", "Cidade",
                                "Telefone", "FAX", "CONTATO", "CGC", "EMAIL"};

QList<int> codigos(const db::Rows& q) {
  q->exec();
  QList<int> out;
  while (q->next()) out << q->toInt(QStringLiteral("CODIGO"));
  return out;
}

QList<int> codigos(const app::lista::Indice& ix, const std::vector<int>& entradas) {
  QList<int> out;
  for (int e : entradas) out << ix.codigo(e);
  return out;
}

// Customers with what makes searching and sorting hard: accents, blanks at
// the end, equal names, nulls, LIKE's own characters in the data, other
// situations; stored out of code order, some removed and others added
// after, so that the table's order is not the codes'.
void preenche(db::Connection& main) {
  struct C {
    const char* nome;
    const char* fan;
    int codven;  // -1 null
    const char* cidade;
    const char* email;
    int situacao;  // -1 null
  } base[] = {
      {"JOÃO DA SILVA", "LOJA DO JOÃO", 12, "FRANCA", "joao@x.com.br", 0},
      {"ANA MARIA", "ANA MODAS", 3, "CAMPINAS", "ana@loja.com", 2},
      {"ANA MARIA", nullptr, 3, "CAMPINAS  ", "ana2@loja.com", 0},
      {"CONCEIÇÃO CALÇADOS", "50% OFF", -1, nullptr, "c@c.com", 3},
      {"BETO_A", "A_B", 120, "SÃO PAULO", nullptr, 0},
      {"ANA", "ANA", 1, "FRANCA", "ana3@x.com", 1},
      {"ZÉLIA", "ZZ", 12, "ÁGUAS", "zelia@x.com", -1},
      {nullptr, "SEM NOME", 7, "FRANCA", "sn@x.com", 0},
      {"ANA MARIA ", "ANA", 4, "RECIFE", "ANA@MAIUSC.COM", 0},
      {"ÉRICA", "É", 44, "ÉVORA", "erica@x.com", 0},
  };
  db::Transaction t(main);
  db::Query q(main, QStringLiteral("insert into CLIENTE (CODIGO, NOME, NOMEFAN, CODVEN, CIDADE, TELEFONE, FAX, "
                                   "CONTATO, CGC, EMAIL, SITUACAO) values (:C, :N, :F, :V, :CI, :T, :FX, :CO, :G, "
                                   ":E, :S)"));
  auto nulo = [](const char* s) { return s ? QVariant(QString::fromUtf8(s)) : QVariant(QMetaType(QMetaType::QString)); };
  for (int i = 0; i < 60; ++i) {
    const C& c = base[i % 10];
    const int codigo = 1000 - i * 7;
    q.bind(QStringLiteral("C"), codigo)
        .bind(QStringLiteral("N"), nulo(c.nome))
        .bind(QStringLiteral("F"), nulo(c.fan))
        .bind(QStringLiteral("V"), c.codven < 0 ? QVariant(QMetaType(QMetaType::Int)) : QVariant(c.codven))
        .bind(QStringLiteral("CI"), nulo(c.cidade))
        .bind(QStringLiteral("T"), QStringLiteral("(16) 3722-%1").arg(i % 13, 4, 10, QLatin1Char('0')))
        .bind(QStringLiteral("FX"), i % 4 ? QVariant(QStringLiteral("(16) 9%1").arg(i)) : QVariant(QMetaType(QMetaType::QString)))
        .bind(QStringLiteral("CO"), i % 3 ? QVariant(QStringLiteral("CONTATO %1").arg(i % 5)) : QVariant(QMetaType(QMetaType::QString)))
        .bind(QStringLiteral("G"), QStringLiteral("%1.345.678/0001-%2").arg(i % 17).arg(i % 9))
        .bind(QStringLiteral("E"), nulo(c.email))
        .bind(QStringLiteral("S"), c.situacao < 0 ? QVariant(QMetaType(QMetaType::Int)) : QVariant(c.situacao))
        .exec();
  }
  t.commit();
  db::execute(main, QStringLiteral("delete from CLIENTE where CODIGO between 800 and 900"));
  db::execute(main, QStringLiteral("insert into CLIENTE (CODIGO, NOME, SITUACAO, CIDADE) values (5, 'ANA MARIA', 0, 'FRANCA')"));
  db::execute(main, QStringLiteral("insert into CLIENTE (CODIGO, NOME, SITUACAO, CIDADE) values (6, 'AAA', 0, 'FRANCA')"));
}

// The same customers with the change counter and its log in place first.
void preencheComLog(db::Connection& main) {
  app::lista::preparaContador(main);
  preenche(main);
}

}  // namespace

TEST(ListaMemoria, SearchesFindTheRowsOfTheStatementInItsOrder) {
  testsupport::TestInstallation inst;
  auto& main = inst.dm().main();
  preenche(main);
  const auto ix = app::lista::Indice::le(main, 0);
  struct Case {
    int coluna;
    const char* texto;
  } cases[] = {
      {1, "ANA"},  {1, "ANA MARIA"}, {1, "JOÃO"}, {1, "ÇÃO"},   {1, "A_"},    {1, "%S"},   {1, "_"},
      {1, "Z"},    {1, "MARIA "},    {2, "%"},    {2, "50%"},   {2, "A_B"},   {0, "5"},    {0, "1%"},
      {0, "993"},  {0, "0993"},      {3, "12"},   {3, "1_"},    {3, "%"},     {4, "FRANCA"}, {4, "S "},
      {5, "3722-0001"}, {6, "9"},    {7, "CONTATO 3"}, {8, "/0001-2"}, {9, "@x.com"}, {9, "ana"}, {9, "ANA"},
  };
  for (const Case& c : cases) {
    const QString texto = QString::fromUtf8(c.texto);
    const bool inteiro = c.coluna == 0 || c.coluna == 3;
    SCOPED_TRACE(QStringLiteral("%1 '%2'").arg(c.coluna).arg(texto).toStdString());
    const QList<int> sql =
        codigos(app::principal::pesquisaClientes(main, QString::fromLatin1(kBusca[c.coluna]), texto, inteiro));
    EXPECT_EQ(codigos(*ix, ix->busca(c.coluna, texto, inteiro)), sql);
  }
}

TEST(ListaMemoria, SortsGiveTheRowsOfTheStatementInItsOrder) {
  testsupport::TestInstallation inst;
  auto& main = inst.dm().main();
  preenche(main);
  const auto ix = app::lista::Indice::le(main, 0);
  for (int c = 0; c < 10; ++c) {
    SCOPED_TRACE(kCampos[c]);
    const QString campo = QString::fromLatin1(kCampos[c]);
    const QList<int> sql = codigos(app::principal::listaClientes(main, campo));
    const QList<int> ours = codigos(*ix, *ix->ordem(c));
    // the order of equal values is the engine's choice: the column's
    // values must follow the same sequence, over the same customers
    auto valores = [&](const QList<int>& cods) {
      QStringList out;
      for (int codigo : cods) {
        db::Query q(main, QStringLiteral("select %1 from CLIENTE where CODIGO = :C").arg(campo));
        q.bind(QStringLiteral("C"), codigo).exec();
        q.next();
        const QVariant v = q.valueAt(0);
        out << (v.isNull() ? QStringLiteral("<null>") : v.toString().trimmed());
      }
      return out;
    };
    EXPECT_EQ(valores(ours), valores(sql));
    QList<int> a = ours, b = sql;
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    EXPECT_EQ(a, b);
  }
}

TEST(ListaMemoria, TheCounterMovesOnlyWhenACustomerChangeIsCommitted) {
  testsupport::TestInstallation inst;
  auto& main = inst.dm().main();
  app::lista::preparaContador(main);
  app::lista::preparaContador(main);  // once made, left as it is
  const auto agora = [&] { return app::lista::contador(main).value_or(-1); };
  qint64 antes = agora();
  ASSERT_GE(antes, 0);
  // another workstation: a connection of its own
  db::Connection outra(QStringLiteral("Outra"));
  outra.open(main.database(), QStringLiteral("masterkey"));
  struct Step {
    const char* what;
    db::Connection* c;
    const char* sql;
    bool commit;
    bool moves;
  } steps[] = {
      {"insert rolled back", &main, "insert into CLIENTE (CODIGO, NOME, SITUACAO) values (1, 'A', 0)", false, false},
      {"insert", &main, "insert into CLIENTE (CODIGO, NOME, SITUACAO) values (1, 'A', 0)", true, true},
      {"other table", &main, "insert into GRUCLI (CODIGO, DESCRICAO) values (1, 'G')", true, false},
      {"update elsewhere", &outra, "update CLIENTE set NOME = 'B' where CODIGO = 1", true, true},
      {"update changing nothing", &main, "update CLIENTE set NOME = 'B' where CODIGO = 1", true, false},
      {"update of a column the list ignores", &main, "update CLIENTE set BAIRRO = 'X' where CODIGO = 1", true, false},
      {"deactivated", &main, "update CLIENTE set SITUACAO = 1 where CODIGO = 1", true, true},
      {"delete", &main, "delete from CLIENTE where CODIGO = 1", true, true},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.c->begin();
    db::execute(*s.c, QString::fromLatin1(s.sql));
    if (s.commit) s.c->commit();
    else s.c->rollback();
    const qint64 depois = agora();
    EXPECT_EQ(depois != antes, s.moves);
    antes = depois;
  }
}

TEST(ListaMemoria, AConfirmingReadTellsWhetherTheTableStillGivesTheSameList) {
  testsupport::TestInstallation inst;
  auto& main = inst.dm().main();
  preenche(main);
  struct Case {
    const char* what;
    const char* sql;  // changed and then undone before the next case
    const char* undo;
    bool same;
  } cases[] = {
      {"nothing changed", nullptr, nullptr, true},
      {"a column the list ignores", "update CLIENTE set BAIRRO = 'X' where CODIGO = 1000",
       "update CLIENTE set BAIRRO = null where CODIGO = 1000", true},
      {"a name", "update CLIENTE set NOME = 'JOAO DA SILVA' where CODIGO = 1000",
       "update CLIENTE set NOME = 'JOÃO DA SILVA' where CODIGO = 1000", false},
      {"trailing blanks", "update CLIENTE set NOME = 'JOÃO DA SILVA ' where CODIGO = 1000",
       "update CLIENTE set NOME = 'JOÃO DA SILVA' where CODIGO = 1000", false},
      {"a null", "update CLIENTE set EMAIL = null where CODIGO = 1000",
       "update CLIENTE set EMAIL = 'joao@x.com.br' where CODIGO = 1000", false},
      {"a salesperson", "update CLIENTE set CODVEN = 13 where CODIGO = 1000",
       "update CLIENTE set CODVEN = 12 where CODIGO = 1000", false},
      {"deactivated", "update CLIENTE set SITUACAO = 1 where CODIGO = 1000",
       "update CLIENTE set SITUACAO = 0 where CODIGO = 1000", false},
      {"a new last customer", "insert into CLIENTE (CODIGO, NOME, SITUACAO) values (5000, 'Z', 0)",
       "delete from CLIENTE where CODIGO = 5000", false},
      {"the first customer gone", "delete from CLIENTE where CODIGO = 5",
       "insert into CLIENTE (CODIGO, NOME, SITUACAO, CIDADE) values (5, 'ANA MARIA', 0, 'FRANCA')", false},
  };
  const auto ix = app::lista::Indice::le(main, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.sql) db::execute(main, QString::fromUtf8(c.sql));
    EXPECT_EQ(ix->confere(main), c.same);
    if (c.undo) db::execute(main, QString::fromUtf8(c.undo));
    EXPECT_TRUE(ix->confere(main));
  }
}

TEST(ListaMemoria, ChangesFromTheLogLeaveTheIndexAsAFreshRead) {
  testsupport::TestInstallation inst;
  auto& main = inst.dm().main();
  preencheComLog(main);
  using Estado = app::lista::Indice::Estado;
  const auto ix = app::lista::Indice::le(main, app::lista::contador(main).value());
  for (int c = 0; c < 10; ++c) ix->ordem(c);  // made orders are kept in step
  // changed in place, but for the one a list shown holds: it keeps its own
  const auto mostrada = ix->ordem(1);
  const std::vector<int> comoEra = *mostrada;
  db::Connection outra(QStringLiteral("Outra"));
  outra.open(main.database(), QStringLiteral("masterkey"));
  struct Case {
    const char* what;
    db::Connection* c;
    const char* sql;
  } cases[] = {
      {"a name", &main, "update CLIENTE set NOME = 'AAAA ANA' where CODIGO = 1000"},
      {"the same customer again", &main, "update CLIENTE set NOME = 'ZZ ANA', CIDADE = null where CODIGO = 1000"},
      {"several columns to null", &main, "update CLIENTE set NOMEFAN = null, CODVEN = null, EMAIL = null where CODIGO = 993"},
      {"a salesperson", &outra, "update CLIENTE set CODVEN = 99 where CODIGO = 986"},
      {"deactivated", &main, "update CLIENTE set SITUACAO = 1 where CODIGO = 979"},
      {"active again", &main, "update CLIENTE set SITUACAO = 0 where CODIGO = 979"},
      {"null situation leaves the list", &main, "update CLIENTE set SITUACAO = null where CODIGO = 972"},
      {"inserted between others", &main, "insert into CLIENTE (CODIGO, NOME, SITUACAO, CIDADE) values (850, 'ANA NOVA', 0, 'FRANCA')"},
      {"inserted last, elsewhere", &outra, "insert into CLIENTE (CODIGO, NOME, SITUACAO, EMAIL) values (7000, 'BIA', 0, 'ana@b.com')"},
      {"inserted first", &main, "insert into CLIENTE (CODIGO, NOME, SITUACAO) values (1, 'ANA MARIA', 0)"},
      {"deleted", &main, "delete from CLIENTE where CODIGO = 958"},
      {"an added one deleted", &main, "delete from CLIENTE where CODIGO = 850"},
      {"deleted and inserted again", &main, "insert into CLIENTE (CODIGO, NOME, SITUACAO) values (958, 'ANA OUTRA', 0)"},
      {"a code changed", &main, "update CLIENTE set CODIGO = 8000 where CODIGO = 944"},
      {"many at once", &main, "update CLIENTE set NOME = NOME || ' X' where CODIGO < 500"},
  };
  const char* const busca[] = {"ANA", "ANA MARIA", "A_", "%S", "Z", "X", ""};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int versao = ix->versao();
    db::execute(*c.c, QString::fromUtf8(c.sql));
    ASSERT_EQ(ix->acompanha(main, app::lista::contador(main).value()), Estado::Atual);
    EXPECT_NE(ix->versao(), versao);
    const auto novo = app::lista::Indice::le(main, 0);
    for (int col = 0; col < 10; ++col) {
      SCOPED_TRACE(kCampos[col]);
      EXPECT_EQ(codigos(*ix, *ix->ordem(col)), codigos(*novo, *novo->ordem(col)));
      const bool inteiro = col == 0 || col == 3;
      for (const char* b : busca)
        EXPECT_EQ(codigos(*ix, ix->busca(col, QString::fromUtf8(b), inteiro)),
                  codigos(*novo, novo->busca(col, QString::fromUtf8(b), inteiro)))
            << b;
    }
    EXPECT_TRUE(ix->confere(main));
  }
  EXPECT_EQ(*mostrada, comoEra);
  // a change whose log is not seen yet (its commit under way) is looked
  // for again; one never seen makes a new index be read
  db::scalar(main, QStringLiteral("select gen_id(CLIENTE_MUDANCAS, 1) from RDB$DATABASE"));
  const qint64 agora = app::lista::contador(main).value();
  EXPECT_EQ(ix->acompanha(main, agora), Estado::Atual);
  db::execute(main, QStringLiteral("update CLIENTE set NOME = 'TARDE' where CODIGO = 1000"));
  db::Query log(main, QStringLiteral("update CLIENTE_MUDANCA set N = :N where N = :M"));
  log.bind(QStringLiteral("N"), agora).bind(QStringLiteral("M"), agora + 1).exec();
  EXPECT_EQ(ix->acompanha(main, app::lista::contador(main).value()), Estado::Atual);
  EXPECT_EQ(codigos(*ix, ix->busca(1, QStringLiteral("TARDE"), false)), QList<int>{1000});
  db::scalar(main, QStringLiteral("select gen_id(CLIENTE_MUDANCAS, 1) from RDB$DATABASE"));
  EXPECT_EQ(ix->acompanha(main, app::lista::contador(main).value()), Estado::Atual);
  QThread::msleep(3200);
  EXPECT_EQ(ix->acompanha(main, app::lista::contador(main).value()), Estado::Incompleto);
}

// A change whose counter value was taken before the index was read but
// whose commit the read did not see is not in the index: it is taken from
// the log once seen, with no second read of the table; a value that never
// shows its log (a commit that failed) is given up without a new read.
TEST(ListaMemoria, ACommitUnderWayWhileTheIndexIsReadIsTakenFromTheLogAfterwards) {
  testsupport::TestInstallation inst;
  auto& main = inst.dm().main();
  preencheComLog(main);
  using Estado = app::lista::Indice::Estado;
  // two commits under way: their values taken, their logs not yet seen
  const qint64 emCurso = db::scalar(main, QStringLiteral("select gen_id(CLIENTE_MUDANCAS, 1) from RDB$DATABASE"))->toLongLong();
  const qint64 falhou = db::scalar(main, QStringLiteral("select gen_id(CLIENTE_MUDANCAS, 1) from RDB$DATABASE"))->toLongLong();
  const auto ix = app::lista::Indice::le(main, falhou);
  // the first one's commit seen now, under its value
  db::execute(main, QStringLiteral("update CLIENTE set NOME = 'TARDE' where CODIGO = 1000"));
  db::Query log(main, QStringLiteral("update CLIENTE_MUDANCA set N = :N where N = :M"));
  log.bind(QStringLiteral("N"), emCurso).bind(QStringLiteral("M"), falhou + 1).exec();
  db::execute(main, QStringLiteral("alter sequence CLIENTE_MUDANCAS restart with %1").arg(falhou));
  ASSERT_EQ(app::lista::contador(main).value(), falhou);
  EXPECT_EQ(ix->acompanha(main, falhou), Estado::Atual);
  EXPECT_EQ(codigos(*ix, ix->busca(1, QStringLiteral("TARDE"), false)), QList<int>{1000});
  EXPECT_TRUE(ix->confere(main));
  QThread::msleep(3200);
  EXPECT_EQ(ix->acompanha(main, falhou), Estado::Atual) << "a value missing since the read is no reason to read again";
}

namespace {

class ListaNaJanela : public testapp::StartedMainWindow {
 protected:
  bool espera(const std::function<bool()>& f) {
    // the index is read on a thread of its own: real time must pass
    for (int i = 0; i < 1500 && !f(); ++i) {
      QThread::msleep(10);
      QCoreApplication::processEvents();
    }
    return f();
  }
  QList<int> linhas() {
    QList<int> out;
    for (int r = 0; r < w->QCliLoc()->rowCount(); ++r) out << w->QCliLoc()->value(r, QStringLiteral("CODIGO")).toInt();
    return out;
  }
  // Customers 1 to n, named "CLIENTE 001" on, in one transaction.
  void clientesNumerados(int n) {
    db::Transaction t(main());
    db::Query q(main(), QStringLiteral("insert into CLIENTE (CODIGO, NOME, SITUACAO) values (:C, :N, 0)"));
    for (int i = 1; i <= n; ++i)
      q.bind(QStringLiteral("C"), i).bind(QStringLiteral("N"), QStringLiteral("CLIENTE %1").arg(i, 3, 10, QLatin1Char('0'))).exec();
    t.commit();
  }
  void tecla(const QString& t) {
    for (QChar c : t) {
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
      QCoreApplication::sendEvent(w->DBGridCli, &press);
    }
  }
};

}  // namespace

TEST_F(ListaNaJanela, TheListInMemoryFollowsChangesFromAnyWorkstation) {
  {
    db::Transaction t(main());
    db::Query q(main(), QStringLiteral("insert into CLIENTE (CODIGO, NOME, SITUACAO) values (:C, :N, :S)"));
    for (int i = 1; i <= 500; ++i)
      q.bind(QStringLiteral("C"), i)
          .bind(QStringLiteral("N"), QStringLiteral("CLIENTE %1 %2").arg(QString::fromLatin1(i % 7 ? "ANA" : "BIA")).arg(i))
          .bind(QStringLiteral("S"), i % 10 == 0 ? 1 : 0)
          .exec();
    t.commit();
  }
  // the change is seen at once: the table answers until the index is read
  w->RelocalizaCliente(251);
  EXPECT_EQ(w->currentCustomerCode(), 251);
  ASSERT_TRUE(espera([&] { return w->listaEmMemoria(); }));

  w->RelocalizaCliente(0);
  const QList<int> todos = codigos(app::principal::listaClientes(main(), QStringLiteral("NOME")));
  EXPECT_EQ(linhas(), todos);
  w->RelocalizaCliente(333);
  EXPECT_EQ(w->currentCustomerCode(), 333);
  EXPECT_EQ(w->currentCustomerName(), QStringLiteral("CLIENTE ANA 333"));

  w->DBGridCli->setFocus();
  tecla(QStringLiteral("bia 1"));
  EXPECT_TRUE(w->listaEmMemoria());
  EXPECT_EQ(linhas(), codigos(app::principal::pesquisaClientes(main(), QStringLiteral("Nome"),
                                                               QStringLiteral("BIA 1"), false)));
  EXPECT_EQ(w->currentCustomerCode(), 14);

  // another workstation adds a customer that the search finds
  {
    db::Connection outra(QStringLiteral("Outra"));
    outra.open(main().database(), QStringLiteral("masterkey"));
    db::execute(outra, QStringLiteral("insert into CLIENTE (CODIGO, NOME, SITUACAO) values (9001, 'BIA 1 NOVA', 0)"));
  }
  // looked for by the watch, read again, and the list shown again
  ASSERT_TRUE(espera([&] { return linhas().contains(9001); }));
  EXPECT_TRUE(espera([&] { return w->listaEmMemoria(); }));
  EXPECT_EQ(linhas(), codigos(app::principal::pesquisaClientes(main(), QStringLiteral("Nome"),
                                                               QStringLiteral("BIA 1"), false)));
}

TEST_F(ListaNaJanela, ASaveHereChangesTheListInPlace) {
  {
    db::Transaction t(main());
    db::Query q(main(), QStringLiteral("insert into CLIENTE (CODIGO, NOME, SITUACAO) values (:C, :N, 0)"));
    for (int i = 1; i <= 300; ++i)
      q.bind(QStringLiteral("C"), i * 2).bind(QStringLiteral("N"), QStringLiteral("CLIENTE %1").arg(i)).exec();
    t.commit();
  }
  w->RelocalizaCliente(0);
  ASSERT_TRUE(espera([&] { return w->listaEmMemoria(); }));
  const app::lista::Indice* ix = w->indiceEmUso();
  struct Case {
    const char* what;
    const char* sql;
    int atual;  // the customer the list is put on after it
  } cases[] = {
      {"saved", "update CLIENTE set NOME = 'AAA PRIMEIRO' where CODIGO = 400", 400},
      {"inserted", "insert into CLIENTE (CODIGO, NOME, SITUACAO) values (401, 'CLIENTE 200 B', 0)", 401},
      {"deleted", "delete from CLIENTE where CODIGO = 402", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    db::execute(main(), QString::fromUtf8(c.sql));
    w->RelocalizaCliente(c.atual);
    // applied at once from the log: the same index, no wait for a read
    EXPECT_TRUE(w->listaEmMemoria());
    EXPECT_EQ(w->indiceEmUso(), ix);
    EXPECT_EQ(linhas(), codigos(app::principal::listaClientes(main(), QStringLiteral("NOME"))));
    if (c.atual) {
      EXPECT_EQ(w->currentCustomerCode(), c.atual);
    }
  }
  // a search shown is shown again by the watch after a change
  w->DBGridCli->setFocus();
  tecla(QStringLiteral("cliente 20"));
  db::execute(main(), QStringLiteral("update CLIENTE set NOME = 'CLIENTE 20 NOVO' where CODIGO = 4"));
  w->vigiaClientes();
  EXPECT_EQ(w->indiceEmUso(), ix);
  EXPECT_EQ(linhas(), codigos(app::principal::pesquisaClientes(main(), QStringLiteral("Nome"),
                                                               QStringLiteral("CLIENTE 20"), false)));
  EXPECT_TRUE(linhas().contains(4));
}

// The list shown again after a save keeps the current customer on his
// line of the screen, and shows the saved customer as he is now, though
// his row was read and kept before.
TEST_F(ListaNaJanela, AListShownAgainKeepsItsPlaceAndShowsTheSavedRow) {
  clientesNumerados(300);
  w->resize(1000, 600);
  w->RelocalizaCliente(0);
  ASSERT_TRUE(espera([&] { return w->listaEmMemoria(); }));
  auto* grade = w->DBGridCli;
  w->RelocalizaCliente(150);
  grade->setCurrentRow(grade->currentRow() - 3);  // not on the screen's edge
  grade->viewport()->repaint();
  const int codigo = w->currentCustomerCode();
  const int linha = grade->lineOf(grade->currentRow());
  ASSERT_GT(linha, 0);
  const int vizinho = grade->rows()->value(grade->currentRow() + 1, QStringLiteral("CODIGO")).toInt();

  db::Query q(main(), QStringLiteral("update CLIENTE set NOME = :N where CODIGO = :C"));
  q.bind(QStringLiteral("N"), QStringLiteral("CLIENTE %1 NOVO").arg(vizinho)).bind(QStringLiteral("C"), vizinho).exec();
  w->vigiaClientes();
  grade->viewport()->repaint();
  EXPECT_EQ(w->currentCustomerCode(), codigo);
  EXPECT_EQ(grade->lineOf(grade->currentRow()), linha);
  EXPECT_EQ(grade->rows()->value(grade->currentRow() + 1, QStringLiteral("NOME")).toString(),
            QStringLiteral("CLIENTE %1 NOVO").arg(vizinho));
}

// A customer saved at this workstation (the customer window's save) is in
// the list as soon as the window's events run, without the watch's next
// look at the change log.
TEST_F(ListaNaJanela, ASaveHereIsShownWithoutWaitingForTheWatch) {
  clientesNumerados(300);
  w->RelocalizaCliente(0);
  ASSERT_TRUE(espera([&] { return w->listaEmMemoria(); }));
  auto nomeNaLista = [&](int codigo) {
    for (int r = 0; r < w->QCliLoc()->rowCount(); ++r)
      if (w->QCliLoc()->value(r, QStringLiteral("CODIGO")).toInt() == codigo)
        return w->QCliLoc()->value(r, QStringLiteral("NOME")).toString();
    return QString();
  };
  const auto linha = data::Records(main()).read("CLIENTE", data::Where::eq("CODIGO", 7));
  ASSERT_TRUE(linha);
  QVariantMap valores = linha->toMap();
  valores.insert(QStringLiteral("NOME"), QStringLiteral("AAA LOJA SALVA"));
  ASSERT_EQ(registry::cliente::gravaCliente(main(), 7, false, valores, std::nullopt), 7);
  QCoreApplication::processEvents();
  EXPECT_EQ(nomeNaLista(7), QStringLiteral("AAA LOJA SALVA"));
  EXPECT_EQ(w->QCliLoc()->value(0, QStringLiteral("CODIGO")).toInt(), 7) << "first in name order";
}

