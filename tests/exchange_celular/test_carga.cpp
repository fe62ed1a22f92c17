// The loader of the mobile order files into the staging database.
#include <QDate>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "Xml.h"
#include "exchange/celular/Carga.h"
#include "platform/db/Db.h"

namespace {

using namespace celular_teste;
namespace carga = exchange::celular::carga;

// An empty list of orders is a signal to the test loop: it writes a document cut off in the middle
// instead of calling xml.
struct Arquivo {
  const char* nome;
  std::vector<Pedido> pedidos;
};

// One row of the table test. A file ends in one of three places: loaded and copied, left waiting
// in the folder, or set aside. The fields carregados, ficam and recusados state these outcomes and
// have to agree with each other for the files of the case.
struct Caso {
  const char* nome;
  std::vector<Arquivo> arquivos;
  // Counts files, not orders: a file with two orders adds 1.
  int carregados;
  const char* erro;               // part of the one error expected, or null for none
  std::vector<const char*> ficam;              // files left waiting
  // Only the first value of each query is compared, as text, so several columns or rows are joined
  // in the SQL itself.
  std::vector<std::pair<const char*, const char*>> consultas;  // sql, value as text
  std::vector<const char*> recusados = {};     // files set aside
};

// Leaves out the elements for which the loader supplies a value when they are missing.
Pedido semOpcionais() {
  Pedido p;
  p.omite = nomes({"OB1", "OB2", "NOMCLI", "FORPAG", "TABELA", "COLECAO", "CONPAG", "DESMUL", "ENVIADO", "CODTRA"});
  p.omiteCliente = nomes({"CEP", "COMPLEMENTO"});
  return p;
}
// T1 and T2 are still 1 in this file. The expected sum of 0 therefore shows that one missing size
// clears the ones that are present.
Pedido semT15() {
  Pedido p;
  p.itens[0].omite = nomes({"T15"});
  return p;
}
Pedido semCor() {
  Pedido p;
  p.itens[0].omite = nomes({"COR"});
  return p;
}
Pedido raizMinuscula() {
  Pedido p;
  p.raiz = QStringLiteral("pedidogeral");
  return p;
}
// Sets SEQ and ITEM together. Two files made with 1 and 2 can share order 501 without a clash,
// while two made with 1 clash on the item number.
Pedido comItem(int seq, const char* valtot) {
  Pedido p;
  p.itens[0].seq = seq;
  p.itens[0].item = seq;
  p.valtot = QString::fromLatin1(valtot);
  return p;
}
// Another phone's order: its own number, items numbered 2 and 1 as that
// phone numbered them (2 first in the file).
Pedido deOutroCelular() {
  Pedido p;
  p.pedido = 601;
  Item a, b;
  a.seq = 2;
  a.item = 2;
  b.seq = 1;
  b.item = 1;
  p.itens = {a, b};
  return p;
}
// The same item number twice in one order.
Pedido seqRepetido() {
  Pedido p;
  Item b;
  b.produto = QStringLiteral("S200");
  p.itens.push_back(b);
  return p;
}
Pedido comValor(const char* v) {
  Pedido p;
  p.valtot = QString::fromLatin1(v);
  return p;
}
// Changes one element through troca, because the item's own fields may feed several elements:
// valor fills three.
Pedido itemCom(const char* elemento, const char* texto) {
  Pedido p;
  p.itens[0].troca.insert(QString::fromLatin1(elemento), QString::fromLatin1(texto));
  return p;
}
// The list has a single percentage, so the refusal can only come from that value.
Pedido cascataCom(const char* d) {
  Pedido p;
  p.itens[0].cascata = {QString::fromLatin1(d)};
  return p;
}
Pedido semLista() {
  Pedido p;
  p.semLista = true;
  return p;
}
// Day and month are both out of range, so the text cannot be read as a date in any order of the
// two.
Pedido dataInvalida() {
  Pedido p;
  p.data = QStringLiteral("32/13/2026");
  return p;
}

// Runs each case in its own folders and database, then checks the count, the errors, where every
// file ended up and the stored rows.
TEST(CargaCelular, Casos) {
  // Joining columns with || also proves that none is null, since one null would make the whole
  // text null; "[    ]" is four columns of one space each. In the renumbering case SEQ 1 is taken
  // by order 501, so order 601 gets 2 and 3, given in the order of its original numbers and not of
  // the file: item 1 gets 2 and item 2 gets 3, hence "2:1,3:2".
  const std::vector<Caso> casos = {
      {"padrões dos elementos ausentes", {{"a.xml", {semOpcionais()}}}, 1, nullptr, {},
       {{"select OB1 || OB2 || NOMCLI || FORPAG || TABELA from CapPed", "....."},
        {"select COLECAO from CapPed", ".."},
        {"select '[' || CONPAG || DESMUL || ENVIADO || SEL || ']' from CapPed", "[    ]"},
        {"select CodTra from CapPed", "0"},
        {"select DATPED from CapPed", "2026-12-05"},
        {"select CEP || '|' || COMPLEMENTO from Clientes", "0000-000|"}}},
      {"T15 ausente zera os quinze tamanhos", {{"a.xml", {semT15()}}}, 1, nullptr, {},
       {{"select T1 + T2 from CORPED", "0"}}},
      {"item sem COR recusa o arquivo", {{"a.xml", {semCor()}}}, 0, "falta o valor de COR", {},
       {{"select count(*) from CapPed", "0"}}, {"a.xml"}},
      {"raiz em minúsculas carrega", {{"a.xml", {raizMinuscula()}}}, 1, nullptr, {},
       {{"select count(*) from CORPED", "1"}}},
      {"dois arquivos do mesmo PEDIDO: o cabeçalho do último, os itens dos dois",
       {{"a.xml", {comItem(1, "100")}}, {"b.xml", {comItem(2, "300")}}}, 2, nullptr, {},
       {{"select count(*) from CapPed", "1"}, {"select VALTOT from CapPed", "300"},
        {"select count(*) from CORPED where PEDIDO = 501", "2"}}},
      {"SEQ repetido recusa o arquivo inteiro", {{"a.xml", {comItem(1, "100")}}, {"b.xml", {comItem(1, "300")}}},
       1, "Erro ao processar o arquivo b.xml: ", {"b.xml"},
       {{"select VALTOT from CapPed", "100"}, {"select count(*) from CORPED", "1"}}},
      {"um arquivo recusado entre dois: os outros dois carregados, o recusado espera",
       {{"a.xml", {comItem(1, "100")}}, {"b.xml", {comItem(1, "300")}}, {"c.xml", {deOutroCelular()}}}, 2,
       "Erro ao processar o arquivo b.xml: ", {"b.xml"},
       {{"select group_concat(PEDIDO || ':' || VALTOT) from (select * from CapPed order by PEDIDO)", "501:100.0,601:200.0"},
        {"select count(*) from CORPED", "3"}}},
      {"SEQ de outro pedido: os itens ganham números livres, na sua ordem",
       {{"a.xml", {comItem(1, "100")}}, {"b.xml", {deOutroCelular()}}}, 2, nullptr, {},
       {{"select count(*) from CORPED", "3"},
        {"select SEQ from CORPED where PEDIDO = 501", "1"},
        {"select group_concat(SEQ || ':' || ITEM) from (select * from CORPED where PEDIDO = 601 order by SEQ)", "2:1,3:2"}}},
      // a number the file repeats inside itself would be refused at every
      // receive: the file is set aside (a repeat across files waits, above)
      {"SEQ repetido dentro de um pedido põe o arquivo de lado", {{"a.xml", {seqRepetido()}}}, 0,
       "Erro ao processar o arquivo a.xml: linha 2: o item de SEQ 1 do pedido 501 aparece mais de uma vez no arquivo",
       {}, {{"select count(*) from CapPed", "0"}, {"select count(*) from CORPED", "0"}}, {"a.xml"}},
      {"o mesmo pedido duas vezes num arquivo com o mesmo SEQ põe o arquivo de lado",
       {{"a.xml", {comItem(1, "100"), comItem(1, "300")}}}, 0, "o item de SEQ 1 do pedido 501 aparece mais de uma vez", {},
       {{"select count(*) from CORPED", "0"}}, {"a.xml"}},
      {"decimal com ponto", {{"a.xml", {comValor("12.5")}}}, 1, nullptr, {}, {{"select VALTOT from CapPed", "12.5"}}},
      {"decimal com vírgula e milhar", {{"a.xml", {comValor("1.212,5")}}}, 1, nullptr, {},
       {{"select VALTOT from CapPed", "1212.5"}}},
      {"decimal que não é número recusa o arquivo", {{"a.xml", {comValor("doze")}}}, 0,
       "Erro ao processar o arquivo a.xml: valor inválido em VALTOT: doze", {},
       {{"select count(*) from CapPed", "0"}}, {"a.xml"}},
      {"data inválida vira a de hoje", {{"a.xml", {dataInvalida()}}}, 1, nullptr, {},
       {{"select DATPED = date('now', 'localtime') from CapPed", "1"}}},
      {"sem ListaCorPed não põe o cliente", {{"a.xml", {semLista()}}}, 1, nullptr, {},
       {{"select count(*) from CapPed", "1"}, {"select count(*) from Clientes", "0"}}},
      // the values as typed entry takes them: a file with one out of its
      // field's limits is refused with its line and element
      {"desconto de 150% recusa o arquivo", {{"a.xml", {itemCom("DESPER", "150")}}}, 0,
       "Erro ao processar o arquivo a.xml: pedido 501, linha 2, campo DESPER: desconto acima de 100% não é permitido", {},
       {{"select count(*) from CapPed", "0"}}, {"a.xml"}},
      {"quantidade negativa recusa o arquivo", {{"a.xml", {itemCom("QUANTIDADE", "-2")}}}, 0,
       "campo QUANTIDADE: quantidade fora do limite", {}, {}, {"a.xml"}},
      {"preço negativo recusa o arquivo", {{"a.xml", {itemCom("VALBRU", "-100,00")}}}, 0,
       "campo VALBRU: valor negativo não é permitido", {}, {}, {"a.xml"}},
      // money beyond what an invoice posts: the office could never bill it
      {"preço além de 999.999.999,99 recusa o arquivo", {{"a.xml", {itemCom("VALBRU", "5.000.000.000,00")}}}, 0,
       "pedido 501, linha 2, campo VALBRU: valor fora do limite (0 a 999.999.999,99)", {}, {}, {"a.xml"}},
      {"total além de 999.999.999,99 recusa o arquivo", {{"a.xml", {comValor("1000000000")}}}, 0,
       "pedido 501, linha 2, campo VALTOT: valor fora do limite (0 a 999.999.999,99)", {}, {}, {"a.xml"}},
      {"total de 999.999.999,99 carrega", {{"a.xml", {comValor("999.999.999,99")}}}, 1, nullptr, {},
       {{"select VALTOT from CapPed", "999999999.99"}}},
      {"tamanho negativo recusa o arquivo", {{"a.xml", {itemCom("T1", "-1")}}}, 0,
       "campo T1: quantidade fora do limite", {}, {}, {"a.xml"}},
      {"desconto em cascata negativo recusa o arquivo", {{"a.xml", {cascataCom("-5")}}}, 0,
       "campo PERCENTUAL: desconto negativo não é permitido", {}, {}, {"a.xml"}},
      {"XML quebrado recusa o arquivo", {{"a.xml", {}}}, 0,
       "Erro ao processar o arquivo a.xml: XML inválido na linha 1: o documento termina antes do fim (o arquivo está "
       "incompleto ou foi cortado). O arquivo foi posto de lado", {}, {}, {"a.xml"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // Declared before the connection, so it is destroyed after it and the folder is removed once
    // the connection object is gone.
    QTemporaryDir dir;
    const QString pasta = dir.filePath(QStringLiteral("Celular")), copias = dir.filePath(QStringLiteral("Copias"));
    const QString recusados = dir.filePath(QStringLiteral("Recusados"));
    for (const Arquivo& a : c.arquivos) {
      QString texto = xml(a.pedidos);
      if (a.pedidos.empty()) texto = QStringLiteral("<PedidoGeral><CapPed><PEDIDO>1</PEDIDO>");
      grava(pasta, QString::fromLatin1(a.nome), texto);
    }
    db::Connection lite(QStringLiteral("Lite"), db::Connection::Driver::Sqlite);
    // Nothing here makes the dados folder, so opening the staging database has to create it.
    carga::abre(lite, dir.filePath(QStringLiteral("dados/staging.db")));
    const carga::Resultado r = carga::carregaPedidoGeral(lite, pasta, copias, recusados);
    EXPECT_EQ(r.carregados, c.carregados);
    if (c.erro) {
      // Exactly one error is expected, and the next line reads it by index. If the number is wrong
      // the whole test stops here and the later cases do not run.
      ASSERT_EQ(r.erros.size(), 1);
      EXPECT_TRUE(r.erros[0].contains(QString::fromUtf8(c.erro))) << r.erros[0].toStdString();
    } else {
      EXPECT_TRUE(r.erros.isEmpty()) << r.erros.join(QLatin1Char('\n')).toStdString();
    }
    QStringList ficam;
    for (const char* f : c.ficam) ficam << QString::fromLatin1(f);
    // Listed by name, so the expected names must be in alphabetical order. A folder that was never
    // created gives an empty list, which suits the cases without refused files.
    EXPECT_EQ(QDir(pasta).entryList(QDir::Files, QDir::Name), ficam);
    QStringList deLado;
    for (const char* f : c.recusados) deLado << QString::fromLatin1(f);
    EXPECT_EQ(QDir(recusados).entryList(QDir::Files, QDir::Name), deLado);
    // When a file is set aside, the message must tell the user the folder where it now is.
    if (!deLado.isEmpty()) {
      EXPECT_TRUE(r.erros.value(0).contains(recusados)) << r.erros.value(0).toStdString();
    }
    // Only loaded files are copied; a waiting or refused file must leave no copy.
    EXPECT_EQ(QDir(copias).entryList(QDir::Files).size(), c.carregados);
    // A query without a result counts as an empty text, so it fails the comparison instead of
    // ending the test.
    for (const auto& [sql, esperado] : c.consultas)
      EXPECT_EQ(db::scalar(lite, QString::fromUtf8(sql)).value_or(QVariant()).toString(), QString::fromUtf8(esperado))
          << sql;
  }
}

// Follows two orders from one file after the import: the one marked leaves the staging database
// and the other stays, with its items and its customer.
TEST(CargaCelular, SoOsImportadosSaemDaBase) {
  QTemporaryDir dir;
  const QString pasta = dir.filePath(QStringLiteral("Celular"));
  // The item numbers must differ because a SEQ repeated within a file gets the file set aside.
  // Order and CNPJ differ so that the rows left in each table can be told apart.
  Pedido a = comItem(1, "100"), b = comItem(2, "300");
  b.pedido = 502;
  b.cnpj = QStringLiteral("22.333.444/0001-05");
  grava(pasta, QStringLiteral("a.xml"), xml({a, b}));
  db::Connection lite(QStringLiteral("Lite"), db::Connection::Driver::Sqlite);
  carga::abre(lite, dir.filePath(QStringLiteral("staging.db")));
  ASSERT_EQ(carga::carregaPedidoGeral(lite, pasta, dir.filePath(QStringLiteral("Copias"))).carregados, 1);
  // Marking and clearing are separate steps. The marked order is removed only by the second call.
  carga::marcaImportado(lite, 501);
  carga::limpaImportados(lite);
  // Joining all the order numbers shows in one value both that 501 is gone and that 502 is still
  // there.
  EXPECT_EQ(db::scalar(lite, QStringLiteral("select group_concat(PEDIDO) from CapPed"))->toString(), QStringLiteral("502"));
  EXPECT_EQ(db::scalar(lite, QStringLiteral("select group_concat(PEDIDO) from CORPED"))->toString(), QStringLiteral("502"));
  EXPECT_EQ(db::scalar(lite, QStringLiteral("select group_concat(CNPJ) from Clientes"))->toString(), b.cnpj);
  // the tables are made only when missing: reopening keeps the rows
  lite.close();
  carga::abre(lite, dir.filePath(QStringLiteral("staging.db")));
  // The remaining row is order 502, read through the same connection object after it was closed
  // and opened again.
  EXPECT_EQ(db::scalar(lite, QStringLiteral("select count(*) from CapPed"))->toInt(), 1);
}

}  // namespace
