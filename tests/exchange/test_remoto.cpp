// The salesperson data file: values rendered as the format asks, the
// records' fields, a hand-made file read into a database, the office's
// file imported by a salesperson's installation, and what an import must
// never cost the installation.
#include <QBuffer>
#include <QTemporaryDir>

#include "Fixture.h"
#include "data/Origem.h"
#include "exchange/Registro.h"
#include "exchange/Remoto.h"
#include "platform/core/Text.h"

namespace troca {
namespace {

namespace reg = exchange::registro;
namespace remoto = exchange::remoto;

const char kSep = '\xA6';

QByteArray escrito(data::DataModule& dm, const remoto::Envio& e) {
  QBuffer b;
  b.open(QIODevice::WriteOnly);
  remoto::escreveDadosVendedor(dm.main(), e, b);
  return b.data();
}

remoto::Envio envioDezembro(int vendedor = 3) {
  return {.vendedor = vendedor, .inicio = QDate(2026, 12, 1), .fim = QDate(2026, 12, 31)};
}

TEST(RegistroRemoto, ValoresComoOArquivoOsEscreve) {
  struct Caso {
    reg::Tipo tipo;
    QVariant valor;
    std::optional<QString> texto;
  };
  const Caso casos[] = {
      {reg::Tipo::Decimal, 1500.0, QStringLiteral("1500")},
      {reg::Tipo::Decimal, 0.33333, QStringLiteral("0,3333")},
      {reg::Tipo::Decimal, -1.25, QStringLiteral("-1,25")},
      {reg::Tipo::Decimal, 12.5, QStringLiteral("12,5")},
      {reg::Tipo::Decimal, QVariant(), std::nullopt},
      {reg::Tipo::Inteiro, 7, QStringLiteral("7")},
      {reg::Tipo::Inteiro, QStringLiteral("12"), QStringLiteral("12")},  // PEDIDOREP is text
      {reg::Tipo::Inteiro, QStringLiteral("12A"), std::nullopt},
      {reg::Tipo::Data, QDate(2025, 5, 5), QStringLiteral("05/05/2025")},
      {reg::Tipo::Data, QVariant(QMetaType(QMetaType::QDate)), std::nullopt},
      {reg::Tipo::Texto, QStringLiteral(""), QStringLiteral("")},
      {reg::Tipo::Texto, QVariant(QString(QStringLiteral("A")) + QChar(0xA6) + QStringLiteral("B")), QStringLiteral("A|B")},
      {reg::Tipo::Texto, QStringLiteral("linha1\r\nlinha2"), QStringLiteral("linha1 linha2")},
  };
  for (const Caso& c : casos) EXPECT_EQ(reg::rende(c.tipo, c.valor), c.texto) << c.valor.toString().toStdString();
  EXPECT_EQ(remoto::carimbo(QDateTime(QDate(2025, 5, 5), QTime(14, 30, 15))), QStringLiteral("05/05/202514:30:15"));
  EXPECT_EQ(remoto::leCarimbo(QStringLiteral("05/05/202514:30:15 resto")),
            QDateTime(QDate(2025, 5, 5), QTime(14, 30, 15)));
  EXPECT_FALSE(remoto::leCarimbo(QStringLiteral("2025-05-05 14:30")));
  EXPECT_EQ(remoto::pastaDoVendedor(5), QStringLiteral("VEN005"));
  EXPECT_EQ(remoto::pastaDoVendedor(1234), QStringLiteral("VEN1234"));
  EXPECT_EQ(remoto::pastaDoVendedor(0), QStringLiteral("GERAL"));
}

TEST(RegistroRemoto, CamposDaLinhaComoOLeitorOsSepara) {
  const QByteArray l = QByteArray("LCO") + kSep + "um" + kSep + kSep + "tres" + kSep;
  EXPECT_EQ(reg::campos(l, 5), (QList<QByteArray>{"um", "", "tres", "", ""}));
  EXPECT_EQ(reg::campos("LC", 2), (QList<QByteArray>{"", ""}));
  EXPECT_EQ(reg::campos(QByteArray("LCO") + kSep, 1), (QList<QByteArray>{""}));
}

class Remoto : public Base {
 protected:
  void SetUp() override {
    Base::SetUp();
    pedido(origem(), {.numero = 1, .cliente = 1});
    data::Records(origem().main()).update("CLIENTE", data::Where::eq("CODIGO", 1),
                                          {{"REFERENCIACOMERCIAL", "Banco X\r\n\r\nLoja Y"}});
  }
  QString nuvem() const { return central->file(QStringLiteral("nuvem")); }
  // The office's file for salesperson 3, where the salesperson's installation looks for it.
  QString publica(const remoto::Envio& e) {
    const QString arq = remoto::arquivoDeDados(nuvem(), e.vendedor);
    QDir().mkpath(QFileInfo(arq).path());
    QFile f(arq);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(escrito(origem(), e));
    return arq;
  }
  QString grava(const QByteArray& conteudo) {
    const QString arq = remoto::arquivoDeDados(nuvem(), 3);
    QDir().mkpath(QFileInfo(arq).path());
    QFile f(arq);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(conteudo);
    return arq;
  }
  QVector<data::Row> linhas(data::DataModule& dm, const char* tabela) {
    return data::Records(dm.main()).list(QString::fromLatin1(tabela));
  }
};

TEST_F(Remoto, SeparadoresPorRegistroEClientesDoVendedor) {
  data::Records(origem().main()).update("CLIENTE", data::Where::eq("CODIGO", 2), {{"CODVEN", 9}});
  const QList<QByteArray> ls = escrito(origem(), envioDezembro()).split('\n');
  QHash<QByteArray, int> separadores;
  QByteArrayList codigos;
  for (QByteArray l : ls) {
    if (l.isEmpty()) continue;
    ASSERT_TRUE(l.endsWith('\r'));
    l.chop(1);
    const QByteArray cod = l.startsWith("006DATA") ? QByteArray("006DATA") : l.left(3);
    codigos << cod;
    const int n = int(l.count(kSep));
    if (separadores.contains(cod)) {
      EXPECT_EQ(separadores[cod], n) << cod.constData();
    }
    separadores[cod] = n;
  }
  // customer 2 belongs to another salesperson; the memo's blank line is left out
  EXPECT_EQ(codigos, (QByteArrayList{"001", "LCO", "LCO", "LOB", "006DATA", "006", "OBS", "008", "008", "007", "088",
                                     "088", "007", "088", "088"}));
  const QHash<QByteArray, int> esperados{{"001", 57}, {"LCO", 1}, {"LOB", 1}, {"006DATA", 0}, {"006", 58},
                                         {"OBS", 1},  {"008", 3}, {"007", 36}, {"088", 6}};
  EXPECT_EQ(separadores, esperados);
  // every customer, and none of them when only the orders go
  EXPECT_EQ(escrito(origem(), {.vendedor = 3, .inicio = QDate(2026, 12, 1), .fim = QDate(2026, 12, 31),
                               .todosClientes = true}).count("\n001"), 1);  // the first has no line before it
  EXPECT_FALSE(escrito(origem(), {.vendedor = 3, .inicio = QDate(2026, 12, 1), .fim = QDate(2026, 12, 31),
                                  .soPedidos = true}).contains("001"));
}

TEST_F(Remoto, ArquivoByteAByte) {
  data::Records r(origem().main());
  r.remove("CLIENTE", {});
  r.insert("CLIENTE", {{"CODIGO", 5}, {"NOME", ""}, {"CGC", "11.222.333/0001-81"}, {"CODVEN", 3},
                       {"OBSERVACAO", QStringLiteral("Não ¦ fiar")}});
  data::Records(origem().main()).update("CAPPED", {}, {{"VALORPEDIDO", QVariant()}});  // never calculated
  pedido(origem(), {.numero = 2, .cliente = 5});
  feitoEm(origem(), "CAPPED", 2, QStringLiteral("ESCRITORIO"), 2);
  data::Work w(origem(), {data::DbKind::Main});
  w.remove("IMPPED", data::Where::eq("PEDIDO", 2));
  w.remove("PERMUL", data::Where::eq("PEDIDO", 2));
  w.commit();

  QByteArray esperado;
  auto linha = [&](const QStringList& partes) {
    esperado += core::toWin1252(partes.join(QChar(0xA6))) + "\r\n";
  };
  QStringList cli{QStringLiteral("001"), QStringLiteral("5"), QString(), QStringLiteral(".."), QStringLiteral("01/01/1900"),
                  QStringLiteral(".."), QStringLiteral("11.222.333/0001-81")};
  for (int i = 7; i <= 31; ++i) cli << QStringLiteral("..");
  cli << QStringLiteral("0") << QStringLiteral("0");
  for (int i = 34; i <= 39; ++i) cli << QStringLiteral("..");
  cli << QStringLiteral("0") << QStringLiteral("0") << QStringLiteral("3") << QStringLiteral("0");
  for (int i = 44; i <= 47; ++i) cli << QStringLiteral("..");
  cli << QStringLiteral("0") << QStringLiteral("0") << QStringLiteral("0");
  for (int i = 51; i <= 56; ++i) cli << QStringLiteral("..");
  cli << QString();  // where the customer was registered (stored before it was kept: none)
  linha(cli);
  linha({QStringLiteral("LOB"), QStringLiteral("Não | fiar")});
  esperado += "006DATA01/12/202631/12/2026\r\n";
  const QString cab = QStringLiteral(
      "006|2|7|0|3|5|10|4|10/12/2026|15/01/2027|JOÃO|BOLETO|30/60/90|1234,56|0|61,73|1234,56|61,73|0|VERAO 2027|"
      "12,5|0|NAO|10,25|5+3|2,5|0|0|.|7,5|0|TAB1|7|0|0|CIF|0| |0|0|0|3,2|0|0|5|REF|0|0|0|0|OC-99|2,5|0|.|0|"
      "1234,56|0|ESCRITORIO|2");  // where the order was made, after every field an earlier reader knows
  linha(cab.split(QLatin1Char('|')));
  linha({QStringLiteral("OBS"), QStringLiteral("Entregar após às 14h; ç")});
  linha({QStringLiteral("008"), QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("2")});
  linha({QStringLiteral("008"), QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("1,5")});
  EXPECT_EQ(escrito(origem(), envioDezembro()), esperado);
}

// A file as another program might leave it: accents, an empty field, a
// short line, unknown codes, groups out of order, a separator in a memo.
TEST_F(Remoto, ArquivoFeitoAMaoLidoNoBanco) {
  auto l = [](std::initializer_list<const char*> partes) {
    QByteArray b;
    bool primeiro = true;
    for (const char* p : partes) {
      if (!primeiro) b += kSep;
      b += core::toWin1252(QString::fromUtf8(p));
      primeiro = false;
    }
    return QByteArray(b + "\r\n");
  };
  QByteArray f;
  f += l({"001", "40", "JOSÉ AÇÚCAR", "", "03/04/2024", "ISENTO", "529.982.247-25", "ANA", "RUA A", "CENTRO",
          "SÃO PAULO", "SP", "01000-000", "1111", "2222", "j@x.com", "", "", "", "", "X"});  // ends after field 20
  f += l({"LRE", "rep um"});
  f += l({"LCO", "fora de ordem"});  // after LRE: skipped
  f += l({"XYZ", "desconhecido"});
  f += "\r\nLC\r\n";
  f += l({"001", "41", "SEM DATA", "", "31/02/2024"});  // dropped, and its memo with it
  f += l({"LOB", "não chega a ninguém"});
  f += "006DATA01/12/202631/12/2026\r\n";
  f += l({"006", "900", "0", "0", "3", "40", "10", "4", "", "ENT", "COMP", "FP", "CP", "10,123456"});
  f += l({"OBS", "nota antes"}).chopped(2) + kSep + "depois\r\n";
  f += l({"OBS", ""});
  f += l({"007", "900", "10", "2", "1", ".", "1", "1", "P1", "2", "3,5", "7", "DESC", "C", "PR", "A", "1", ".", "."});
  f += l({"088", "900", "1", "P1", "*", "1", "5"});
  f += l({"008", "900", "1", "x"});  // unreadable percentage: dropped
  const QString arq = grava(f);

  const auto r = remoto::importaArquivo(destino(), arq, 3);
  ASSERT_TRUE(r.concluida) << r.erro.toStdString();
  EXPECT_FALSE(QFile::exists(arq));
  data::Records rd(destino().main());
  const auto c = rd.read("CLIENTE", data::Where::eq("CODIGO", 40));
  ASSERT_TRUE(c);
  EXPECT_EQ(c->toText("NOME"), QStringLiteral("JOSÉ AÇÚCAR"));
  EXPECT_EQ(c->toText("NOMEFAN"), QString());
  EXPECT_EQ(c->toText("CIDADE"), QStringLiteral("SÃO PAULO"));
  EXPECT_EQ(c->toText("CEPCOB"), QStringLiteral("X"));
  EXPECT_EQ(c->toText("TELEFONECOB"), QString());
  EXPECT_EQ(c->toInt("CODVEN", -1), 0);
  EXPECT_EQ(c->toText("REFERENCIAREPRESENTANTE"), QStringLiteral("rep um\r\n"));
  EXPECT_EQ(c->toText("REFERENCIACOMERCIAL"), QStringLiteral("B"));
  EXPECT_EQ(c->toText("OBSERVACAO"), QStringLiteral("A"));
  EXPECT_FALSE(rd.read("CLIENTE", data::Where::eq("CODIGO", 41)));
  // the dropped customer's memo reached nobody
  for (const auto& cl : linhas(destino(), "CLIENTE"))
    EXPECT_NE(cl.toText("OBSERVACAO"), QStringLiteral("não chega a ninguém\r\n"));

  const auto p = rd.read("CAPPED", data::Where::eq("PEDIDO", 900));
  ASSERT_TRUE(p);
  EXPECT_EQ(p->toDate("DATAPEDIDO"), QDate::currentDate());
  EXPECT_DOUBLE_EQ(p->toDouble("VALORPEDIDO"), 10.1235);
  EXPECT_EQ(p->toDate("DATAPROGRAMACAO"), QDate(2000, 1, 1));
  EXPECT_EQ(p->toText("OBSERVACAO"), QStringLiteral("nota antes\r\n\r\n"));
  const auto it = rd.read("IMPPED", data::Where::eq("PEDIDO", 900));
  ASSERT_TRUE(it);
  EXPECT_DOUBLE_EQ(it->toDouble("PRECOUNITARIO"), 3.5);
  EXPECT_TRUE(it->isNull("T2"));
  EXPECT_TRUE(it->isNull("VALORDIGITADO"));
  EXPECT_EQ(rd.count("PERMUL", data::Where::eq("PEDIDO", 900)), 1);
  EXPECT_EQ(rd.count("PERMULFIN", data::Where::eq("PEDIDO", 900)), 0);
}

TEST_F(Remoto, IdaEVoltaDoEscritorAoLeitor) {
  data::Records(destino().main()).remove("CLIENTE", {});
  const QString arq = publica(envioDezembro());
  const auto r = remoto::importaArquivo(destino(), arq, 3);
  ASSERT_TRUE(r.concluida) << r.erro.toStdString();
  EXPECT_EQ(r.clientes, 2);
  EXPECT_EQ(r.pedidos, 1);
  // columns the file does not carry, or carries changed on purpose
  const QSet<QString> fora{QStringLiteral("SELECIONADO"), QStringLiteral("OBSERVACAONOTA"), QStringLiteral("SEL"),
                           QStringLiteral("VALLIQCOMIMP"), QStringLiteral("CODESC"), QStringLiteral("COMDES"),
                           QStringLiteral("OBSERVACAO"), QStringLiteral("REFERENCIACOMERCIAL"),
                           QStringLiteral("REFERENCIAREPRESENTANTE"), QStringLiteral("DATAPROGRAMACAO")};
  for (const char* tabela : {"CLIENTE", "CAPPED", "IMPPED", "PERMUL", "PERMULFIN"}) {
    const auto de = linhas(origem(), tabela);
    const auto para = linhas(destino(), tabela);
    ASSERT_EQ(de.size(), para.size()) << tabela;
    for (int i = 0; i < de.size(); ++i)
      for (const QString& col : de[i].names()) {
        if (fora.contains(col)) continue;
        if (de[i].isNull(col)) continue;  // a null comes back as its fallback
        EXPECT_EQ(de[i].value(col).toString(), para[i].value(col).toString()) << tabela << " " << col.toStdString();
      }
  }
  data::Records rd(destino().main());
  EXPECT_EQ(rd.read("CLIENTE", data::Where::eq("CODIGO", 1))->toText("REFERENCIACOMERCIAL"),
            QStringLiteral("Banco X\r\nLoja Y\r\n"));
  EXPECT_EQ(rd.read("CAPPED", {})->toText("OBSERVACAO"), QStringLiteral("Entregar após às 14h; ç\r\n"));
}

TEST_F(Remoto, RegistroQueFalhaNaoCustaOQueEstavaGravado) {
  const QString arq = publica(envioDezembro());
  QFile f(arq);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  QByteArray conteudo = f.readAll();
  f.close();
  // the customer's name too long for its column: refused by the database
  conteudo.replace("LOJA AZUL", QByteArray(120, 'N'));
  // the buyer too long: the stored order stays whole; its items in the file,
  // the same keys as the stored ones, are dropped one by one
  conteudo.replace(core::toWin1252(QStringLiteral("JOÃO")), QByteArray(60, 'J'));
  grava(conteudo);
  data::Records rd(destino().main());
  rd.insert("CLIENTE", cliente(1, QStringLiteral("GUARDADO"), kCnpjLoja));
  pedido(destino(), {.numero = 1, .data = QDate(2025, 1, 1)});  // outside the period
  rd.insert("RATCOM", {{"PEDIDO", 1}, {"VENDEDOR", 3}, {"COMISSAO", 2.5}});
  const auto r = remoto::importaArquivo(destino(), arq, 3);
  ASSERT_TRUE(r.concluida);
  EXPECT_EQ(rd.read("CLIENTE", data::Where::eq("CODIGO", 1))->toText("NOME"), QStringLiteral("GUARDADO"));
  EXPECT_EQ(rd.read("CAPPED", data::Where::eq("PEDIDO", 1))->toText("COMPRADOR"), QStringLiteral("JOÃO"));
  EXPECT_EQ(rd.count("RATCOM", data::Where::eq("PEDIDO", 1)), 1);
  EXPECT_EQ(rd.count("IMPPED", data::Where::eq("PEDIDO", 1)), 2);
  EXPECT_EQ(rd.count("PERMUL", data::Where::eq("PEDIDO", 1)), 4);
  EXPECT_EQ(r.pedidos, 0);
  EXPECT_EQ(r.itens, 0);
}

// Every column of the schema that holds a customer's code, and the two
// that hold it under a name of their own (a contact holds it by its kind).
struct Guarda {
  QString tabela, coluna, dono;  // dono: the condition of a customer's rows
};
QVector<Guarda> guardasDoCliente() {
  QVector<Guarda> out{{QStringLiteral("CLIOBS"), QStringLiteral("CODIGO"), {}},
                      {QStringLiteral("CONTATOS"), QStringLiteral("CODASS"), QStringLiteral(" and ASSOCIA = 1")}};
  for (const data::TableDef& t : data::allTables())
    for (const char* c : {"CODCLI", "CODIGOCLIENTE"})
      if (t.column(QString::fromLatin1(c))) out.push_back({t.name, QString::fromLatin1(c), {}});
  return out;
}

// A customer known here under another code (77) that holds something in
// every table that keeps a customer's code: its order with items, its
// invoice, title, commission movement, financial entry, contacts, notes...
// all move to the file's code, none stays on 77 and none is lost; a
// manufacturer's contact of the same code stays where it was.
TEST_F(Remoto, ClienteComOCnpjDeOutroCodigoLevaTudoQueGuardaSeuCodigo) {
  data::Records rd(destino().main());
  rd.remove("CLIENTE", {});
  rd.insert("CLIENTE", cliente(77, QStringLiteral("LOJA AZUL ANTIGA"), kCnpjLoja));
  rd.insert("CLIENTE", cliente(78, QStringLiteral("SEM NUMERO"), QStringLiteral("  .   .   /    -  ")));
  pedido(destino(), {.numero = 500, .cliente = 77, .data = QDate(2025, 1, 1)});
  const QVector<Guarda> guardas = guardasDoCliente();
  for (const Guarda& g : guardas) {
    if (g.tabela == QLatin1String("CAPPED")) continue;  // the order above
    const data::TableDef& t = data::tableDef(g.tabela);
    data::Values v{{g.coluna, 77}};
    for (const char* pedido : {"PEDIDO", "NRPEDIDO"})
      if (t.column(QString::fromLatin1(pedido))) v.set(pedido, 500);
    if (g.tabela == QLatin1String("CONTATOS")) v.set("ASSOCIA", 1);
    testsupport::insereLinha(destino(), g.tabela, v);
  }
  testsupport::insereLinha(destino(), QStringLiteral("CONTATOS"), {{"CODIGO", 2}, {"ASSOCIA", 0}, {"CODASS", 77}});
  auto conta = [&](const Guarda& g, int codigo) {
    db::Connection& c = destino().connection(data::tableDef(g.tabela).db);
    return valor(c, QStringLiteral("select count(*) from %1 where %2 = %3%4").arg(g.tabela, g.coluna).arg(codigo).arg(g.dono))
        .toInt();
  };

  const auto r = remoto::importaArquivo(destino(), publica(envioDezembro()), 3);
  ASSERT_TRUE(r.concluida);
  EXPECT_EQ(r.clientes, 2);
  EXPECT_FALSE(rd.exists("CLIENTE", data::Where::eq("CODIGO", 77)));
  EXPECT_TRUE(rd.exists("CLIENTE", data::Where::eq("CODIGO", 78)));
  EXPECT_GE(guardas.size(), 20);
  for (const Guarda& g : guardas) {
    SCOPED_TRACE(QString(g.tabela + QLatin1Char('.') + g.coluna).toStdString());
    EXPECT_EQ(conta(g, 77), 0);
    EXPECT_EQ(conta(g, 1), g.tabela == QLatin1String("CAPPED") ? 2 : 1);  // and the file's order 1
  }
  EXPECT_EQ(rd.count("IMPPED", data::Where::eq("PEDIDO", 500)), 2);
  EXPECT_EQ(rd.count("CONTATOS", data::Where::eq("CODASS", 77).andEq("ASSOCIA", 0)), 1);
}

// A customer here with the number of the file's customer 1 under another
// code is that customer when it was registered here or stored before the
// origin was kept: it goes to the file's code with its order; one of the
// office's (received before) is another customer of the office's that
// shares the number, and stays as it was with its order.
TEST_F(Remoto, ClienteDaCentralComOMesmoNumeroNaoEJuntadoAoDoArquivo) {
  struct Caso {
    const char* nome;
    QString origem;
    bool juntado;
  };
  const Caso casos[] = {{"da central", QStringLiteral("CENTRAL"), false},
                        {"feito aqui", data::origem::identidade(), true},
                        {"sem origem", QString(), true}};
  const QString arq = publica(envioDezembro());
  int numero = 500;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    data::Records rd(destino().main());
    rd.remove("CLIENTE", {});
    data::Values v = cliente(77, QStringLiteral("FILIAL"), kCnpjLoja);
    if (!c.origem.isEmpty()) v.set("ORIGEM", c.origem);
    rd.insert("CLIENTE", v);
    pedido(destino(), {.numero = ++numero, .cliente = 77, .data = QDate(2025, 1, 1)});
    QFile::copy(arq, arq + QStringLiteral(".copia"));
    const auto r = remoto::importaArquivo(destino(), arq, 3);
    QFile::rename(arq + QStringLiteral(".copia"), arq);
    ASSERT_TRUE(r.concluida) << r.erro.toStdString();
    EXPECT_EQ(rd.exists("CLIENTE", data::Where::eq("CODIGO", 77)), !c.juntado);
    EXPECT_EQ(rd.read("CAPPED", data::Where::eq("PEDIDO", numero))->toInt("CODIGOCLIENTE"), c.juntado ? 1 : 77);
    EXPECT_EQ(rd.read("CLIENTE", data::Where::eq("CODIGO", 1))->toText("NOME"), QStringLiteral("LOJA AZUL"));
  }
}

// The file's code already holds a row that the old code's would take the
// key of: nothing moves, and both customers stay as they were.
TEST_F(Remoto, ClienteQueNaoPodeLevarOQueGuardaFicaComoEstava) {
  data::Records rd(destino().main());
  rd.remove("CLIENTE", {});
  rd.insert("CLIENTE", cliente(77, QStringLiteral("LOJA AZUL ANTIGA"), kCnpjLoja));
  rd.insert("CLIENTE", cliente(1, QStringLiteral("OUTRA LOJA"), QStringLiteral("22.333.444/0001-05")));
  pedido(destino(), {.numero = 500, .cliente = 77, .data = QDate(2025, 1, 1)});
  data::Records rt(destino().trans());
  for (const int c : {77, 1}) rt.insert("SEGCLI", {{"CODCLI", c}, {"CODSEG", 5}});
  const auto r = remoto::importaArquivo(destino(), publica(envioDezembro()), 3);
  ASSERT_TRUE(r.concluida);
  EXPECT_EQ(r.clientes, 1);
  EXPECT_EQ(rd.read("CLIENTE", data::Where::eq("CODIGO", 77))->toText("NOME"), QStringLiteral("LOJA AZUL ANTIGA"));
  EXPECT_EQ(rd.read("CLIENTE", data::Where::eq("CODIGO", 1))->toText("NOME"), QStringLiteral("OUTRA LOJA"));
  EXPECT_EQ(rd.read("CAPPED", data::Where::eq("PEDIDO", 500))->toInt("CODIGOCLIENTE"), 77);
  EXPECT_EQ(rt.count("SEGCLI", data::Where::eq("CODCLI", 77)), 1);
  // the record that stayed is said at the end, not only the success
  EXPECT_EQ(r.descartados, 1);
  EXPECT_TRUE(remoto::fimDaImportacao(r).contains(QStringLiteral("1 REGISTRO(S) DO ARQUIVO NÃO PUDERAM SER GRAVADOS")));
}

// An order replaced by the file's copy of its number (1) and one of the
// period that the file does not bring back (10): what the file does not
// bring goes with them, or the copy would inherit it; the money records
// stay, the file never brings them.
TEST_F(Remoto, PedidoSubstituidoOuEliminadoNaoDeixaOQueOArquivoNaoTraz) {
  pedido(destino(), {.numero = 1, .data = QDate(2025, 1, 1)});
  pedido(destino(), {.numero = 10, .data = QDate(2026, 12, 5)});
  struct Linha {
    const char* tabela;
    const char* pedido;
    int depois;
  };
  const Linha linhas[] = {{"RATCOM", "PEDIDO", 0},   {"PEDCOM", "PEDIDO", 0},   {"SITPED", "PEDIDO", 0},
                          {"HISCLI", "PEDIDO", 0},   {"PERMULNF", "PEDIDO", 0}, {"NFPED", "PEDIDO", 1},
                          {"DEBCLI", "NRPEDIDO", 1}, {"COMVEN", "PEDIDO", 1}, {"BAIXACAP", "PEDIDO", 1}};
  for (const int p : {1, 10})
    for (const Linha& l : linhas) {
      const data::TableDef& t = data::tableDef(QString::fromLatin1(l.tabela));
      data::Values v{{l.pedido, p}};
      for (const char* chave : {"SEQ", "ID", "NF"})  // one row of each order
        if (t.column(QString::fromLatin1(chave))) v.set(chave, QString::number(p));
      testsupport::insereLinha(destino(), t.name, v);
    }
  const auto r = remoto::importaArquivo(destino(), publica(envioDezembro()), 3);
  ASSERT_TRUE(r.concluida);
  EXPECT_EQ(r.pedidos, 1);
  EXPECT_EQ(r.eliminados, 1);
  data::Records rd(destino().main());
  EXPECT_EQ(rd.read("CAPPED", data::Where::eq("PEDIDO", 1))->toDate("DATAPEDIDO"), QDate(2026, 12, 10));
  EXPECT_EQ(rd.count("IMPPED", data::Where::eq("PEDIDO", 1)), 2);
  EXPECT_EQ(rd.count("PERMUL", data::Where::eq("PEDIDO", 1)), 4);
  EXPECT_FALSE(rd.exists("CAPPED", data::Where::eq("PEDIDO", 10)));
  EXPECT_EQ(rd.count("IMPPED", data::Where::eq("PEDIDO", 10)), 0);
  for (const int p : {1, 10})
    for (const Linha& l : linhas) {
      const QString t = QString::fromLatin1(l.tabela);
      EXPECT_EQ(data::Records(destino().connection(data::tableDef(t).db)).count(t, data::Where::eq(l.pedido, p)), l.depois)
          << l.tabela << " " << p;
    }
}

TEST_F(Remoto, PeriodoEliminaSoOsPedidosDoVendedorEAvisaOsNaoEnviados) {
  data::Records rd(destino().main());
  pedido(destino(), {.numero = 10, .vendedor = 3});                          // typed here, never sent
  pedido(destino(), {.numero = 11, .vendedor = 3, .bordero = 2});            // sent
  pedido(destino(), {.numero = 12, .vendedor = 4});                          // another salesperson's
  pedido(destino(), {.numero = 1, .vendedor = 3, .data = QDate(2025, 1, 1)});  // outside, but arrives again
  const QString arq = publica(envioDezembro());
  EXPECT_EQ(remoto::pedidosSemOrigemEliminados(destino().main(), arq, 3), 2);
  EXPECT_EQ(remoto::pedidosSemOrigemEliminados(destino().main(), arq, 4), 2);  // 12, and 1 arriving
  const auto r = remoto::importaArquivo(destino(), arq, 3);
  ASSERT_TRUE(r.concluida);
  EXPECT_FALSE(rd.exists("CAPPED", data::Where::eq("PEDIDO", 10)));
  EXPECT_FALSE(rd.exists("CAPPED", data::Where::eq("PEDIDO", 11)));
  EXPECT_TRUE(rd.exists("CAPPED", data::Where::eq("PEDIDO", 12)));
  EXPECT_EQ(rd.count("IMPPED", data::Where::eq("PEDIDO", 10)), 0);
  EXPECT_EQ(rd.count("IMPPED", data::Where::eq("PEDIDO", 1)), 2);
  EXPECT_EQ(rd.count("PERMUL", data::Where::eq("PEDIDO", 1)), 4);
  // the next update carries the office's order 1 again: it is no order of this computer
  EXPECT_EQ(remoto::pedidosSemOrigemEliminados(destino().main(), publica(envioDezembro()), 3), 0);
}

// The orders made here through the salesperson's file, none deleted: one
// the office received (the file brings the office's copy of it, under the
// office's number) gives its place to that copy; one whose number the file
// gives an order of the office's moves to a new number, said; one the file
// knows nothing of stays, though of the period.
TEST_F(Remoto, OsPedidosFeitosAquiNuncaSaoEliminados) {
  const QString aqui = data::origem::identidade();
  pedido(destino(), {.numero = 20, .vendedor = 3, .bordero = 2});  // sent; the office's 30
  pedido(destino(), {.numero = 1, .vendedor = 3, .valor = 9.0});   // the office has a 1 of its own
  pedido(destino(), {.numero = 21, .vendedor = 3});                // never sent
  for (const int n : {20, 1, 21}) feitoEm(destino(), "CAPPED", n, aqui, n);
  pedido(origem(), {.numero = 30, .vendedor = 3, .pedidoVendedor = 20});
  feitoEm(origem(), "CAPPED", 30, aqui, 20);
  const QString arq = publica(envioDezembro());
  EXPECT_EQ(remoto::pedidosSemOrigemEliminados(destino().main(), arq, 3), 0);  // nothing of this computer's goes
  const auto r = remoto::importaArquivo(destino(), arq, 3);
  ASSERT_TRUE(r.concluida) << r.erro.toStdString();
  data::Records rd(destino().main());
  EXPECT_FALSE(rd.exists("CAPPED", data::Where::eq("PEDIDO", 20)));
  EXPECT_EQ(rd.read("CAPPED", data::Where::eq("PEDIDO", 30))->toText("ORIGEM"), aqui);
  EXPECT_TRUE(rd.exists("CAPPED", data::Where::eq("PEDIDO", 21)));
  EXPECT_EQ(rd.read("CAPPED", data::Where::eq("PEDIDO", 1))->toDouble("VALORPEDIDO"), 1234.56);
  ASSERT_EQ(r.levados.renumerados.size(), 1);
  const int novo = r.levados.renumerados[0].para;
  EXPECT_EQ(r.levados.renumerados[0].de, 1);
  EXPECT_GT(novo, 30);
  const auto movido = rd.read("CAPPED", data::Where::eq("PEDIDO", novo));
  ASSERT_TRUE(movido);
  EXPECT_EQ(movido->toDouble("VALORPEDIDO"), 9.0);
  EXPECT_EQ(movido->toInt("ORIGEMNUMERO"), 1);
  for (const char* t : {"IMPPED", "PERMUL", "PERMULFIN"})
    EXPECT_EQ(rd.count(QString::fromLatin1(t), data::Where::eq("PEDIDO", novo)),
              rd.count(QString::fromLatin1(t), data::Where::eq("PEDIDO", 21)))
        << t;
  EXPECT_EQ(r.levados.texto(),
            QStringLiteral("O PEDIDO 1 DESTE COMPUTADOR AGORA É O PEDIDO %1 (A CENTRAL TEM OUTRO PEDIDO COM O NÚMERO 1)").arg(novo));
}

TEST_F(Remoto, ArquivoAusenteOuPeriodoSemPedidos) {
  const auto ausente = remoto::importaArquivo(destino(), remoto::arquivoDeDados(nuvem(), 3), 3);
  EXPECT_FALSE(ausente.achou);
  // a period with no order after it ends the import and keeps the file
  const QString arq = grava("006DATA01/01/202031/01/2020\r\n");
  const auto r = remoto::importaArquivo(destino(), arq, 3);
  EXPECT_TRUE(r.concluida);
  EXPECT_TRUE(QFile::exists(arq));
  // an unreadable period stops the import with its own text
  grava("006DATA99/99/999931/01/2020\r\n");
  const auto ruim = remoto::importaArquivo(destino(), arq, 3);
  EXPECT_FALSE(ruim.concluida);
  EXPECT_FALSE(ruim.erro.isEmpty());
}

}  // namespace
}  // namespace troca
