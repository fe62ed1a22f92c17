// The receive of the mobile orders against an FTP server on 127.0.0.1:
// download, staging, import and recalculation on a real installation.
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "Xml.h"
#include "data/Origem.h"
#include "data/Records.h"
#include "exchange/Arquivo.h"
#include "exchange/Fixture.h"
#include "exchange/ServidorFtp.h"
#include "exchange/celular/Celular.h"
#include "exchange/RepIteDet048.h"
#include "exchange/celular/Recebe.h"
#include "platform/shell/Shell.h"
#include "platform/db/Db.h"

namespace {

using namespace celular_teste;
using namespace exchange::celular;

// Each test gets its own installation, FTP server and dialog recorder, so orders, files and
// messages of one test never reach another. Tests either call the receive directly with conta or
// save the account and press the button of window 048.
class Recebe : public ::testing::Test {
 protected:
  void SetUp() override {
    inst = std::make_unique<testsupport::TestInstallation>();
    troca::cadastros(dm());
    // Customer 1 carries the number that clienteExistente() puts in its orders, which is how those
    // orders find a registered customer.
    data::Records(dm().main()).insert("CLIENTE", troca::cliente(1, QStringLiteral("LOJA AZUL"), troca::kCnpjLoja));
    // The name is saved in lower case while the server's directory is made in capitals, so the
    // receive has to arrive at LOJA/PEDIDOS.
    gravaPasta(dm().main(), QStringLiteral("loja"));
    // path() drops the last part of the server's own orders folder. What is left is the root from
    // which the remote path LOJA/PEDIDOS is resolved.
    raiz = QFileInfo(servidor.pedidos()).path();
    QDir(raiz).mkpath(QStringLiteral("LOJA/PEDIDOS"));
    conta.host = QStringLiteral("127.0.0.1");
    conta.porta = servidor.porta();
    conta.usuario = troca::ServidorFtp::usuario();
    conta.senha = troca::ServidorFtp::senha();
    conta.passivo = true;
    // The two limits differ in unit: 5000 milliseconds to connect, 5 seconds for a stalled
    // transfer.
    conta.tempoConexaoMs = 5000;
    conta.tempoParadoS = 5;
  }
  data::DataModule& dm() { return inst->dm(); }
  QString pedidos() const { return QDir(raiz).filePath(QStringLiteral("LOJA/PEDIDOS")); }
  QString staging() const { return inst->file(QStringLiteral("staging.db")); }
  // A query that yields nothing becomes an empty QVariant, which toInt() reads as 0 and toString()
  // as an empty text.
  QVariant valor(const QString& sql) { return db::scalar(dm().main(), sql).value_or(QVariant()); }
  // The texts keep the order in which the dialogs recorded them; the tests rely on it when they
  // look at first() and last().
  QStringList textos() const {
    QStringList t;
    for (const auto& r : dlg.records()) t << r.text;
    return t;
  }

  // Members are destroyed in reverse order, so the installation goes before the server it was
  // receiving from.
  troca::ServidorFtp servidor;
  std::unique_ptr<testsupport::TestInstallation> inst;
  testsupport::ScriptedDialogs dlg;
  exchange::ftp::Servidor conta;
  QString raiz;
};

// An order from a customer the registry does not hold, so importing it must also create the
// customer. The fields not set here keep the defaults of Pedido and Item, among them the list
// price of 100.
Pedido novoCliente() {
  Pedido p;
  p.pedido = 501;
  p.cnpj = QStringLiteral("33.444.555/0001-10");
  // A default Pedido already holds one item, which is changed in place.
  Item& it = p.itens[0];
  it.percDes = QStringLiteral("10");
  it.ipi = QStringLiteral("10");
  it.cascata = {QStringLiteral("5")};
  it.t1 = QStringLiteral("1");
  it.t2 = QStringLiteral("1,5");  // a half size goes to the even whole number
  return p;
}

// An order for the customer that SetUp registers, with two items and a 10% discount on the whole
// order. Many tests start from it and change only the number or the values they are about.
Pedido clienteExistente() {
  Pedido p;
  p.pedido = 502;
  p.cnpj = troca::kCnpjLoja;
  p.final = {QStringLiteral("10")};
  p.valtot = QStringLiteral("270");  // as the phone computed it
  Item a;
  // SEQ and ITEM are separate numbers: 11 and 12 identify the staged rows, 1 and 2 are the places
  // in the order. The SEQs must differ, since a repeated one makes the whole file refused.
  a.seq = 11;
  Item b;
  b.seq = 12;
  b.item = 2;
  b.valor = QStringLiteral("50");
  b.t1 = QStringLiteral("0");
  b.t2 = QStringLiteral("0");  // no sizes: the item's quantity counts
  p.itens = {a, b};
  return p;
}

TEST_F(Recebe, BaixaCarregaImportaERecalcula) {
  // One name is in capitals and the other in lower case, because the extension must be recognised
  // in both. The text file beside them must not be taken for an order.
  grava(pedidos(), QStringLiteral("A.XML"), xml({novoCliente()}));
  grava(pedidos(), QStringLiteral("b.xml"), xml({clienteExistente()}));
  grava(pedidos(), QStringLiteral("LEIAME.TXT"), QStringLiteral("não é pedido"));
  ASSERT_TRUE(existeXmlFtp(conta, QStringLiteral("LOJA/PEDIDOS")));

  // One call does the whole road: download, staging, import and calculation. The returned numbers
  // are the office's own, not those the phone gave.
  const Importados r = recebePedidosCelular(dm(), conta, staging());
  ASSERT_EQ(r.numeros.size(), 2);
  // Downloaded orders leave the server, and a file that is not an order stays there untouched.
  EXPECT_EQ(QDir(pedidos()).entryList(QDir::Files), QStringList{QStringLiteral("LEIAME.TXT")});
  // The received files end up among the copies under their own names, and the working folder is
  // left empty, so the next receive does not load them again.
  EXPECT_EQ(QDir(carga::pastaCopias()).entryList(QDir::Files, QDir::Name),
            (QStringList{QStringLiteral("A.XML"), QStringLiteral("b.xml")}));
  EXPECT_TRUE(QDir(carga::pastaArquivos()).entryList(QDir::Files).isEmpty());
  EXPECT_EQ(textos().first(), QStringLiteral("Pedido(s) baixado(s) das nuvens - vou processar"));
  EXPECT_EQ(textos().last(), QStringLiteral("RECEBIMENTO(S) EFETIVADO COM SUCESSO!!"));

  // the new customer, made from the staged one
  const auto novo = data::Records(dm().main()).read("CLIENTE", data::Where::eq("CGC", "33.444.555/0001-10"));
  ASSERT_TRUE(novo);
  // The fixture registered customer 1, so the new one gets the next code.
  EXPECT_EQ(novo->toInt("CODIGO"), 2);
  EXPECT_EQ(novo->toText("FAX"), QStringLiteral("19999998888"));
  EXPECT_EQ(novo->toText("CIDADEENT"), QStringLiteral("CAMPINAS"));
  EXPECT_EQ(novo->toText("BAIRROENT"), QStringLiteral("CENTRO"));
  EXPECT_EQ(novo->toText("ORIGEM"), data::origem::identidade());  // registered here

  // The numbers follow the files by name and then the orders within a file: A.XML gives order 501,
  // b.xml gives 502.
  const int n1 = r.numeros[0], n2 = r.numeros[1];
  const auto capa1 = data::Records(dm().main()).read("CAPPED", data::Where::eq("PEDIDO", n1));
  ASSERT_TRUE(capa1);
  // The phone's number is kept beside the office's own; it is what a later receive of the same
  // order is recognised by.
  EXPECT_EQ(capa1->toInt("PEDIDOVENDEDOR"), 501);
  EXPECT_EQ(capa1->toInt("CODIGOCLIENTE"), 2);
  EXPECT_EQ(capa1->toText("COMPRADOR"), QStringLiteral("ANA"));
  EXPECT_EQ(capa1->toText("PEDIDOREP"), QStringLiteral("42"));
  // 100 -10% -5% = 85.50 + IPI 8.55 = 94.05, sizes 1 and 2 (1,5 to even)
  EXPECT_EQ(capa1->toMoney("VALORPEDIDO"), core::Money::fromDouble(282.15));
  // IPI of 8.55 on each of three pieces.
  EXPECT_EQ(capa1->toMoney("TOTIPI"), core::Money::fromDouble(25.65));
  const auto item1 = data::Records(dm().main()).read("IMPPED", data::Where::eq("PEDIDO", n1));
  ASSERT_TRUE(item1);
  EXPECT_EQ(item1->toMoney("PRECOUNITARIO"), core::Money::fromDouble(94.05));
  EXPECT_EQ(item1->toText("DES"), QStringLiteral("5% "));
  // The size of 1,5 is stored as 2, and the item's quantity becomes 1 + 2 = 3 in place of the one
  // the phone sent.
  EXPECT_EQ(item1->toInt("T2"), 2);
  EXPECT_EQ(item1->toInt("QTDTOTAL"), 3);

  const auto capa2 = data::Records(dm().main()).read("CAPPED", data::Where::eq("PEDIDO", n2));
  ASSERT_TRUE(capa2);
  EXPECT_EQ(capa2->toInt("CODIGOCLIENTE"), 1);  // found by its number, not updated
  EXPECT_EQ(capa2->toText("DESMUL"), QStringLiteral("10% "));
  // 100 x 2 and 50 x 2 (the item's quantity), both less 10%
  EXPECT_EQ(capa2->toMoney("VALORPEDIDO"), core::Money::fromDouble(270));
  EXPECT_EQ(db::scalar(dm().trans(), QStringLiteral("select PEDSEQ from REPRES where CODIGO = 10"))->toInt(), 41);
  EXPECT_EQ(valor(QStringLiteral("select count(*) from CLIENTE")).toInt(), 2);
  // the orders' and customers' indexes, made on empty tables, measured
  // again off this thread once the receive wrote into them
  dm().esperaSegundoPlano();
  // Firebird computes an index's selectivity when the index is created and again only on request.
  // On an empty table it is 0, so a value above 0 shows that the index was measured after rows
  // came in.
  for (const char* indice : {"CAPPED_PEDIDOVENDEDOR", "CLIENTE_CGC"})
    EXPECT_GT(valor(QStringLiteral("select RDB$STATISTICS from RDB$INDICES where RDB$INDEX_NAME = '%1'")
                        .arg(QLatin1String(indice)))
                  .toDouble(),
              0)
        << indice;

  // the same order again: asked, and "No" imports nothing
  grava(pedidos(), QStringLiteral("c.xml"), xml({clienteExistente()}));
  // The first receive's messages are dropped so that the checks below see only those of the
  // second.
  dlg.clear();
  // The answer has to be queued before the call, because the receive asks its question while it
  // runs.
  dlg.queue(int(ui::Answer::No));
  const Importados de_novo = recebePedidosCelular(dm(), conta, staging());
  EXPECT_TRUE(de_novo.numeros.isEmpty());
  EXPECT_TRUE(textos().join(QLatin1Char('|')).contains(QStringLiteral("JÁ FOI IMPORTADO COMO PEDIDO:  ") + QString::number(n2)));
  // Still the two orders of the first receive.
  EXPECT_EQ(valor(QStringLiteral("select count(*) from CAPPED")).toInt(), 2);
}

// An order whose manufacturer is not registered is told and left in the staging base. It is not
// lost with its file: once the manufacturer exists, the next receive imports it from there.
TEST_F(Recebe, PedidoDeRepresentadaInexistenteEsperaONovoRecebimento) {
  Pedido p = clienteExistente();
  p.codemp = 99;
  // The items carry the manufacturer's code too, so they are changed together with the header.
  for (Item& it : p.itens) it.codemp = 99;
  // The order that fails comes first in the file, so the import of the second shows that the loop
  // continues after it.
  grava(pedidos(), QStringLiteral("a.xml"), xml({p, novoCliente()}));
  const Importados r = recebePedidosCelular(dm(), conta, staging());
  EXPECT_EQ(r.numeros.size(), 1);  // the run goes on past it
  EXPECT_TRUE(textos().contains(QStringLiteral("Registro Inexiste")));

  data::Records(dm().trans()).insert("REPRES", {{"CODIGO", 99}, {"NOME", "NOVA"}, {"CNPJ", "44.555.666/0001-20"}});
  dlg.clear();
  // Nothing new was put on the server; what this call imports can only come from the staging base.
  const Importados depois = recebePedidosCelular(dm(), conta, staging());
  ASSERT_EQ(depois.numeros.size(), 1);
  EXPECT_EQ(valor(QStringLiteral("select PEDIDOVENDEDOR from CAPPED where PEDIDO = ") + QString::number(depois.numeros[0])).toInt(), 502);
  // Order 501 from the first receive and 502 from the second, neither of them twice.
  EXPECT_EQ(valor(QStringLiteral("select count(*) from CAPPED")).toInt(), 2);
}

TEST_F(Recebe, SemNomeDaPastaNaoBaixaMasProcessaOQueJaChegou) {
  // Takes away the row that SetUp saved, so there is no folder name to build the remote path from.
  data::Records(dm().main()).remove("NOMPASCEL", data::Where::eq("ID", 1));
  grava(pedidos(), QStringLiteral("a.xml"), xml({novoCliente()}));
  // Put straight into the working folder, as if an earlier receive had downloaded it and stopped
  // there.
  grava(carga::pastaArquivos(), QStringLiteral("local.xml"), xml({clienteExistente()}));
  const Importados r = recebePedidosCelular(dm(), conta, staging());
  EXPECT_EQ(r.numeros.size(), 1);
  EXPECT_EQ(textos().first(), QStringLiteral("DEVE SER CADASTRADO O NOME DA PASTA PARA ENVIAR O FTP!!!"));
  // The remote order was neither fetched nor removed; the one imported is the local file's.
  EXPECT_EQ(QDir(pedidos()).entryList(QDir::Files), QStringList{QStringLiteral("a.xml")});
}

// The check answers by name alone: a directory called OLD.XML counts as an order file too. A
// positive answer therefore does not promise that there is something to download.
TEST_F(Recebe, ExisteXmlFtp) {
  struct Caso {
    const char* nome;
    bool pasta;
    bool existe;
  };
  for (const Caso& c : {Caso{"LEIAME.TXT", false, false}, Caso{"PEDIDO1.XML", false, true}, Caso{"OLD.XML", true, true}}) {
    SCOPED_TRACE(c.nome);
    // The folder is rebuilt for each row, or the file of the row before could give the answer.
    QDir(pedidos()).removeRecursively();
    QDir().mkpath(pedidos());
    if (c.pasta)
      QDir(pedidos()).mkdir(QString::fromLatin1(c.nome));
    else
      grava(pedidos(), QString::fromLatin1(c.nome), QStringLiteral("x"));
    EXPECT_EQ(existeXmlFtp(conta, QStringLiteral("LOJA/PEDIDOS")), c.existe);
  }
  servidor.para();
  // An unreachable server must throw, not return false, so that a caller can tell a failed
  // connection from a folder without orders.
  EXPECT_THROW(existeXmlFtp(conta, QStringLiteral("LOJA/PEDIDOS")), exchange::Falha);
}

// A folder named like an order file: stepped over where the server lists
// with MLSD; an older server's plain list cannot tell it, and its download
// fails alone with a message.
TEST_F(Recebe, PastaComNomeDePedido) {
  for (const bool mlsd : {true, false}) {
    SCOPED_TRACE(mlsd);
    // Each pass needs a server with its own way of listing, so the fixture's account is copied
    // below and only the port is replaced.
    troca::ServidorFtp outro(mlsd);
    const QString pasta = QDir(QFileInfo(outro.pedidos()).path()).filePath(QStringLiteral("LOJA/PEDIDOS"));
    QDir().mkpath(pasta + QStringLiteral("/OLD.XML"));
    grava(pasta, QStringLiteral("a.xml"), xml({novoCliente()}));
    exchange::ftp::Servidor s = conta;
    s.porta = outro.porta();
    // A separate target for each pass, so that the a.xml of the first cannot satisfy the check of
    // the second.
    const QString destino = inst->file(QStringLiteral("baixados%1").arg(mlsd ? 1 : 0));
    dlg.clear();
    baixaXmlFtp(s, QStringLiteral("LOJA/PEDIDOS"), destino);
    // Directories are listed as well as files: the failed download of OLD.XML must leave neither a
    // folder nor a partial file behind.
    EXPECT_EQ(QDir(destino).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{QStringLiteral("a.xml")});
    // With MLSD the folder is skipped silently, so no message; with the plain list its one failed
    // download gives one message.
    EXPECT_EQ(textos().size(), mlsd ? 0 : 1) << textos().join(QLatin1Char('|')).toStdString();
    // Files leave the server after download, but this folder was not downloaded and has to be
    // still there.
    EXPECT_TRUE(QFileInfo(pasta + QStringLiteral("/OLD.XML")).isDir());
  }
}

}  // namespace

namespace {

// Without a mobile-order server in reppelm.ini the button says so and where
// to set it, and nothing is received; with one, it receives.
TEST_F(Recebe, BotaoDaJanela048) {
  grava(pedidos(), QStringLiteral("a.xml"), xml({novoCliente()}));
  // The window takes no connection as an argument, so the shared instance must point at this
  // installation before the button is pressed.
  data::DataModule::setInstance(&dm());
  auto* w = new TRepForDet048;
  w->show();
  QTest::mouseClick(w->SpeedButton2, Qt::LeftButton);
  ASSERT_EQ(textos().size(), 1);
  EXPECT_TRUE(textos()[0].startsWith(QStringLiteral("NENHUM SERVIDOR DE PEDIDOS DO CELULAR ESTÁ CONFIGURADO NESTE "
                                                    "COMPUTADOR: INFORME-O EM Celular/Servidor")))
      << textos()[0].toStdString();
  // The message ends with the path of the settings file, which tells the user which file was read.
  EXPECT_TRUE(textos()[0].endsWith(shell::Settings::filePath())) << textos()[0].toStdString();
  EXPECT_EQ(valor(QStringLiteral("select count(*) from CAPPED")).toInt(), 0);
  // The order still being on the server shows that no download was begun.
  EXPECT_TRUE(QFile::exists(QDir(pedidos()).filePath(QStringLiteral("a.xml"))));
  // The account is saved while the window stays open, so the second press has to read the settings
  // again and not reuse what the first one found.
  gravaConta({QStringLiteral("127.0.0.1"), servidor.porta(), troca::ServidorFtp::usuario(), troca::ServidorFtp::senha()});
  QTest::mouseClick(w->SpeedButton2, Qt::LeftButton);
  EXPECT_EQ(textos().last(), QStringLiteral("RECEBIMENTO(S) EFETIVADO COM SUCESSO!!"));
  EXPECT_EQ(valor(QStringLiteral("select count(*) from CAPPED where PEDIDOVENDEDOR = 501")).toInt(), 1);
  w->close();
  data::DataModule::setInstance(nullptr);
}

// Four phones' files whose items carry the same numbers: all four come in
// with one press, each order with its own item; then an order of a
// manufacturer this office lacks is told as not imported, not as success.
TEST_F(Recebe, ArquivosComOsMesmosNumerosDeItemTodosNumRecebimento) {
  gravaConta({QStringLiteral("127.0.0.1"), servidor.porta(), troca::ServidorFtp::usuario(), troca::ServidorFtp::senha()});
  for (int n = 0; n < 4; ++n) {
    Pedido p = clienteExistente();
    // The order numbers run from 700 to 703 while SEQ 11 and 12 are the same in all four files, so
    // staged items cannot be told apart by SEQ alone.
    p.pedido = 700 + n;
    // The product of the second item names its file: P0 belongs to order 700, P3 to 703.
    p.itens[1].produto = QStringLiteral("P%1").arg(n);
    grava(pedidos(), QStringLiteral("cel%1.xml").arg(n), xml({p}));
  }
  data::DataModule::setInstance(&dm());
  auto* w = new TRepForDet048;
  w->show();
  QTest::mouseClick(w->SpeedButton2, Qt::LeftButton);
  EXPECT_EQ(textos().last(), QStringLiteral("RECEBIMENTO(S) EFETIVADO COM SUCESSO!!")) << textos().join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(valor(QStringLiteral("select count(*) from CAPPED where PEDIDOVENDEDOR between 700 and 703")).toInt(), 4);
  // list() joins every row that matches, so an item that strayed into another order would give a
  // text such as "P0,P1" and fail, where a plain select might return just the right one.
  for (int n = 0; n < 4; ++n)
    EXPECT_EQ(valor(QStringLiteral("select list(i.PRODUTO) from IMPPED i join CAPPED c on c.PEDIDO = i.PEDIDO "
                                   "where c.PEDIDOVENDEDOR = %1 and i.ITEM = 2").arg(700 + n)).toString(),
              QStringLiteral("P%1").arg(n));
  EXPECT_TRUE(QDir(carga::pastaArquivos()).entryList(QDir::Files).isEmpty());

  Pedido semRepresentada = clienteExistente();
  semRepresentada.pedido = 710;
  // Only the header gets the unknown manufacturer here; the items keep theirs, and the order must
  // still be held back.
  semRepresentada.codemp = 99;
  grava(pedidos(), QStringLiteral("cel9.xml"), xml({semRepresentada}));
  dlg.clear();
  QTest::mouseClick(w->SpeedButton2, Qt::LeftButton);
  EXPECT_TRUE(textos().contains(QStringLiteral("Registro Inexiste")));
  EXPECT_EQ(textos().last(), QStringLiteral("RECEBIMENTO INCOMPLETO: 0 PEDIDO(S) IMPORTADO(S), 1 PEDIDO(S) NÃO "
                                            "IMPORTADO(S) - VEJA AS MENSAGENS ANTERIORES"));
  // The window remains open after an incomplete receive.
  EXPECT_TRUE(w->isVisible());
  w->close();
  data::DataModule::setInstance(nullptr);
}

// A file nested 50,000 deep on the server: refused with a message naming
// where it was put, the order beside it imported, and the next receive no
// longer meets it.
TEST_F(Recebe, ArquivoAninhadoFundoPostoDeLadoPelaJanela048) {
  gravaConta({QStringLiteral("127.0.0.1"), servidor.porta(), troca::ServidorFtp::usuario(), troca::ServidorFtp::senha()});
  grava(pedidos(), QStringLiteral("a.xml"), xml({novoCliente()}));
  // The elements are opened and never closed, so the text is not valid XML either. The expected
  // message speaks of the nesting, which means the reader has to stop at the depth before it comes
  // to the end of the text.
  QString fundo = QStringLiteral("<PedidoGeral>");
  for (int i = 0; i < 50000; ++i) fundo += QStringLiteral("<a>");
  grava(pedidos(), QStringLiteral("fundo.xml"), fundo);
  data::DataModule::setInstance(&dm());
  auto* w = new TRepForDet048;
  w->show();
  QTest::mouseClick(w->SpeedButton2, Qt::LeftButton);
  const QString todos = textos().join(QLatin1Char('|'));
  EXPECT_TRUE(todos.contains(QStringLiteral("Erro ao processar o arquivo fundo.xml: elementos aninhados demais")))
      << todos.toStdString();
  // The user must be told the folder where the file was put, not only that it was refused.
  EXPECT_TRUE(todos.contains(exchange::arquivo::pastaRecusados())) << todos.toStdString();
  EXPECT_EQ(textos().last(), QStringLiteral("RECEBIMENTO INCOMPLETO: 1 PEDIDO(S) IMPORTADO(S), 1 ARQUIVO(S) "
                                            "RECUSADO(S) - VEJA AS MENSAGENS ANTERIORES"));
  EXPECT_EQ(valor(QStringLiteral("select count(*) from CAPPED where PEDIDOVENDEDOR = 501")).toInt(), 1);
  // The refused file keeps its name in the folder of refused files and is gone from the working
  // folder, which is what keeps the next press from reading it again.
  EXPECT_EQ(QDir(exchange::arquivo::pastaRecusados()).entryList(QDir::Files), QStringList{QStringLiteral("fundo.xml")});
  EXPECT_TRUE(QDir(carga::pastaArquivos()).entryList(QDir::Files).isEmpty());

  dlg.clear();
  QTest::mouseClick(w->SpeedButton2, Qt::LeftButton);
  EXPECT_FALSE(textos().join(QLatin1Char('|')).contains(QStringLiteral("fundo.xml")));
  EXPECT_TRUE(w->isVisible());
  w->close();
  data::DataModule::setInstance(nullptr);
}

// A file past Intercambio/TamanhoMaximo stays on the server, said, and the
// run never ends in success; the order beside it comes in.
TEST_F(Recebe, ArquivoGrandeDemaisNaoTerminaEmSucesso) {
  grava(pedidos(), QStringLiteral("a.xml"), xml({novoCliente()}));
  // Two MiB against the limit of one set below. The content does not matter, because the file is
  // turned away by its size before anything reads it as XML.
  grava(pedidos(), QStringLiteral("grande.xml"), QString(2 * 1024 * 1024, QLatin1Char('x')));
  conta.tamanhoMaximo = 1024 * 1024;
  const Importados r = recebePedidosCelular(dm(), conta, staging());
  EXPECT_EQ(r.numeros.size(), 1);
  const QString todos = textos().join(QLatin1Char('|'));
  EXPECT_TRUE(todos.contains(QStringLiteral("Erro no arquivo grande.xml: FALHA NO FTP: o arquivo grande.xml passa do "
                                            "tamanho máximo de 1 MB")))
      << todos.toStdString();
  EXPECT_FALSE(todos.contains(QStringLiteral("EFETIVADO COM SUCESSO"))) << todos.toStdString();
  // The summary counts a file not downloaded apart from a refused one: this file never arrived, so
  // there is nothing to set aside.
  EXPECT_EQ(textos().last(), QStringLiteral("RECEBIMENTO INCOMPLETO: 1 PEDIDO(S) IMPORTADO(S), 1 ARQUIVO(S) NÃO "
                                            "BAIXADO(S) - VEJA AS MENSAGENS ANTERIORES"));
  // The order beside it was taken as usual; the large file stays and will be met again by the next
  // receive.
  EXPECT_EQ(QDir(pedidos()).entryList(QDir::Files), QStringList{QStringLiteral("grande.xml")});
}

// A file with an item number twice in one order, a file with an order of
// 5.000.000.000,00 (beyond what an invoice posts), an order whose values
// each pass but whose total passes the calculation's limit, and one whose
// total passes what an invoice posts: after one press of 048 each is set
// aside in Ftp/Recusados, named, the other order imported; the next press
// meets none. An order set aside is an order file that loads back into the
// same staged rows.
TEST_F(Recebe, RecusadosPeloArquivoOuPeloCalculoPostosDeLadoNumaVez) {
  gravaConta({QStringLiteral("127.0.0.1"), servidor.porta(), troca::ServidorFtp::usuario(), troca::ServidorFtp::senha()});
  Pedido repetido = clienteExistente();
  repetido.pedido = 801;
  // Both items now have SEQ 11, so the file is refused while it is being loaded and none of its
  // rows are staged.
  repetido.itens[1].seq = repetido.itens[0].seq;
  grava(pedidos(), QStringLiteral("repetido.xml"), xml({repetido}));
  Pedido enorme = clienteExistente();
  enorme.pedido = 802;
  // 600,000,000 is accepted as a price, but with 2,000 pieces the item comes to 1,200,000,000,000.
  // The file therefore loads, and the order is refused only when it is calculated.
  enorme.itens[0].valor = QStringLiteral("600000000");
  enorme.itens[0].t1 = enorme.itens[0].t2 = QStringLiteral("1000");
  // Gives the item a cascade, so that the file written for this order has one to carry back in the
  // check at the end.
  enorme.itens[0].cascata = {QStringLiteral("5")};
  grava(pedidos(), QStringLiteral("enorme.xml"), xml({enorme}));
  Pedido cincoBilhoes = clienteExistente();
  cincoBilhoes.pedido = 804;
  // Beyond the 999.999.999,99 that VALTOT admits, so this one is stopped at loading, by field,
  // before any calculation.
  cincoBilhoes.valtot = QStringLiteral("5.000.000.000,00");
  grava(pedidos(), QStringLiteral("cinco.xml"), xml({cincoBilhoes}));
  Pedido alemDoFaturamento = clienteExistente();
  alemDoFaturamento.pedido = 803;
  // 5,000,000 for each of 1,000 pieces is 5,000,000,000, and the order's 10% discount still leaves
  // about four and a half billion.
  alemDoFaturamento.itens[0].valor = QStringLiteral("5000000");
  alemDoFaturamento.itens[0].t1 = alemDoFaturamento.itens[0].t2 = QStringLiteral("500");
  alemDoFaturamento.itens[0].seq = 21;  // the phone's own numbers: 802's kept as they are
  alemDoFaturamento.itens[1].seq = 22;
  grava(pedidos(), QStringLiteral("alem.xml"), xml({alemDoFaturamento}));
  grava(pedidos(), QStringLiteral("bom.xml"), xml({novoCliente()}));
  data::DataModule::setInstance(&dm());
  auto* w = new TRepForDet048;
  w->show();
  QTest::mouseClick(w->SpeedButton2, Qt::LeftButton);
  const QString todos = textos().join(QLatin1Char('|'));
  EXPECT_TRUE(todos.contains(QStringLiteral("Erro ao processar o arquivo repetido.xml: linha 2: o item de SEQ 11 do "
                                            "pedido 801 aparece mais de uma vez no arquivo.")))
      << todos.toStdString();
  EXPECT_TRUE(todos.contains(QStringLiteral("O PEDIDO DO CELULAR 802 NÃO FOI IMPORTADO: um valor do pedido passa do "
                                            "limite do cálculo")))
      << todos.toStdString();
  EXPECT_TRUE(todos.contains(QStringLiteral("no arquivo PedidoCelular_802.xml, e não será importado de novo.")));
  EXPECT_TRUE(todos.contains(QStringLiteral("Erro ao processar o arquivo cinco.xml: pedido 804, linha ")));
  EXPECT_TRUE(todos.contains(QStringLiteral(", campo VALTOT: valor fora do limite (0 a 999.999.999,99).")));
  // a total beyond what an invoice can post is refused by the calculation
  EXPECT_TRUE(todos.contains(QStringLiteral("O PEDIDO DO CELULAR 803 NÃO FOI IMPORTADO: um valor do pedido passa do "
                                            "limite do cálculo")))
      << todos.toStdString();
  // None of the orders set aside may be mistaken for one imported earlier.
  EXPECT_FALSE(todos.contains(QStringLiteral("JÁ EXISTE")));
  // The two refused files are repetido.xml and cinco.xml; the two orders not imported are 802 and
  // 803, whose files loaded well; the one imported is 501.
  EXPECT_EQ(textos().last(), QStringLiteral("RECEBIMENTO INCOMPLETO: 1 PEDIDO(S) IMPORTADO(S), 2 ARQUIVO(S) "
                                            "RECUSADO(S), 2 PEDIDO(S) NÃO IMPORTADO(S) - VEJA AS MENSAGENS ANTERIORES"));
  // What is refused at loading keeps its own file name. What is refused by the calculation is
  // written out again from the staged rows, one file per order named by its number, so enorme.xml
  // and alem.xml do not appear here.
  EXPECT_EQ(QDir(exchange::arquivo::pastaRecusados()).entryList(QDir::Files, QDir::Name),
            (QStringList{QStringLiteral("PedidoCelular_802.xml"), QStringLiteral("PedidoCelular_803.xml"),
                         QStringLiteral("cinco.xml"), QStringLiteral("repetido.xml")}));
  EXPECT_TRUE(QDir(carga::pastaArquivos()).entryList(QDir::Files).isEmpty());
  EXPECT_EQ(valor(QStringLiteral("select count(*) from CAPPED")).toInt(), 1);

  dlg.clear();
  QTest::mouseClick(w->SpeedButton2, Qt::LeftButton);
  // Had any of the four been left in the staging base or the working folder, this run would end as
  // incomplete again.
  EXPECT_EQ(textos().last(), QStringLiteral("RECEBIMENTO(S) EFETIVADO COM SUCESSO!!")) << textos().join(u'|').toStdString();
  w->close();
  data::DataModule::setInstance(nullptr);

  // The way back is tried in a folder of its own, with a new staging base, so nothing already
  // staged in the installation can supply the rows.
  QTemporaryDir outra;
  QFile::copy(QDir(exchange::arquivo::pastaRecusados()).filePath(QStringLiteral("PedidoCelular_802.xml")),
              outra.filePath(QStringLiteral("PedidoCelular_802.xml")));
  db::Connection lite(QStringLiteral("LiteDeVolta"), db::Connection::Driver::Sqlite);
  carga::abre(lite, outra.filePath(QStringLiteral("staging.db")));
  // Source, copies and refused folders are all given here; the call with the connection alone,
  // used in later tests, works on the installation's folders.
  const carga::Resultado r = carga::carregaPedidoGeral(lite, outra.path(), outra.filePath(QStringLiteral("copias")),
                                                       outra.filePath(QStringLiteral("recusados")));
  EXPECT_EQ(r.carregados, 1) << r.erros.join(u'|').toStdString();
  // A query without a row gives an empty text, so the comparison fails readably instead of
  // dereferencing nothing.
  auto um = [&](const char* sql) { return db::scalar(lite, QString::fromLatin1(sql)).value_or(QVariant()).toString(); };
  // Amounts are stored as floating numbers, and SQLite writes those with a decimal part when
  // joining text: 270 appears as 270.0.
  EXPECT_EQ(um("select PEDIDO || ':' || CNPJCLI || ':' || VALTOT || ':' || OB1 from CapPed"),
            QStringLiteral("802:") + troca::kCnpjLoja + QStringLiteral(":270.0:ENTREGAR CEDO"));
  // The inner select sorts the rows before group_concat joins them, which gives the expected text
  // one order to match.
  EXPECT_EQ(um("select group_concat(SEQ || ':' || VALBRU || ':' || T1, ',') from (select * from CORPED order by SEQ)"),
            QStringLiteral("11:600000000.0:1000.0,12:50.0:0.0"));
  // One row for the item's 5% and, in the next check, one for the order's 10%: both cascades
  // survived the way out and back.
  EXPECT_EQ(um("select count(*) from PERMUL"), QStringLiteral("1"));
  EXPECT_EQ(um("select count(*) from PERMULFIN"), QStringLiteral("1"));
  EXPECT_EQ(um("select NOME from Clientes"), QStringLiteral("LOJA AZUL LTDA"));
}

}  // namespace

namespace {

// "Importa  pedidos do celula": what is staged, without the server.
TEST_F(Recebe, ImportaOsPendentesDaBaseDoCelular) {
  // This road looks each item's product up in the registry, so the one the orders use must exist.
  // Its unit PR is checked further down on the stored item.
  data::Records(dm().trans())
      .insert("PRODUTO", {{"COD_LINHA", 10}, {"COD_CLASSE", 2}, {"SEQ_USUARIO", 1}, {"COD_DA_FABRICA", "S100"},
                          {"UNIDADE", "PR"}, {"LINHA", "VERAO"}, {"DESCRICAO", "SAPATO"}});
  Pedido a = novoCliente();
  // Without sizes the item's own quantity of 2 counts, which gives 99 x 2 = 198 below.
  a.itens[0].t1 = a.itens[0].t2 = QStringLiteral("0");
  Pedido b = clienteExistente();
  // A product that is not registered costs the order that item only: order 502 is imported with
  // one item out of two.
  b.itens[1].produto = QStringLiteral("S999");
  Pedido c = clienteExistente();
  c.pedido = 503;
  c.cnpj = QStringLiteral("55.666.777/0001-30");
  // The customer is neither in the registry nor sent with the order, so there is nothing to create
  // it from and the order cannot be imported.
  c.cliente = false;
  // Moves the SEQs to 21 and 22, away from the 11 and 12 that order 502 uses in the same file.
  for (Item& it : c.itens) it.seq += 10;
  grava(carga::pastaArquivos(), QStringLiteral("a.xml"), xml({a, b, c}));
  db::Connection lite(QStringLiteral("Lite"), db::Connection::Driver::Sqlite);
  carga::abre(lite, staging());
  // carregados counts files, not orders: three orders in one file give 1.
  ASSERT_EQ(carga::carregaPedidoGeral(lite).carregados, 1);

  const Importados r = importaPendentesCelular(dm(), lite);
  ASSERT_EQ(r.numeros.size(), 2);
  EXPECT_TRUE(textos().contains(QStringLiteral("PRODUTO: S999 NÃO ENCONTRADO")));
  EXPECT_TRUE(textos().contains(QStringLiteral("CLIENTE NÃO ENCONTRADO: 55.666.777/0001-30 - PEDIDO DO CELULAR 503")));
  EXPECT_EQ(textos().last(), QStringLiteral("Importação efetivada!!!"));
  // ENVIADO = 'R' marks the staged orders that were imported. Order 503, which found no customer,
  // does not get the mark.
  EXPECT_EQ(db::scalar(lite, QStringLiteral("select group_concat(PEDIDO) from CapPed where ENVIADO = 'R'"))->toString(),
            QStringLiteral("501,502"));
  // the staged customer the registry lacked, under the next code; the known one not again
  EXPECT_EQ(valor(QStringLiteral("select CODIGO from CLIENTE where CGC = '33.444.555/0001-10'")).toInt(), 2);
  EXPECT_EQ(valor(QStringLiteral("select count(*) from CLIENTE")).toInt(), 2);
  const QString n1 = QString::number(r.numeros[0]), n2 = QString::number(r.numeros[1]);
  EXPECT_EQ(valor(QStringLiteral("select count(*) from IMPPED where PEDIDO = ") + n2).toInt(), 1);
  EXPECT_EQ(valor(QStringLiteral("select UNIDADE from IMPPED where PEDIDO = ") + n1).toString(), QStringLiteral("PR"));
  // 100 less 10% plus IPI 10%, two pieces
  EXPECT_EQ(core::Money::fromDouble(valor(QStringLiteral("select VALORPEDIDO from CAPPED where PEDIDO = ") + n1).toDouble()),
            core::Money::fromDouble(198));

  // A second run over the same base brings nothing in again, and order 503 is not reported a
  // second time as the last message.
  dlg.clear();
  EXPECT_TRUE(importaPendentesCelular(dm(), lite).numeros.isEmpty());
  EXPECT_EQ(textos().last(), QStringLiteral("Não há pedido(s) para receber do(s) celular(es)"));
}

// A staged order whose items each pass but whose total passes the limit of
// money: the calculation of this road refuses it, and nothing of it is
// stored; the order before it stays imported.
TEST_F(Recebe, ImportaOsPendentesSemUmPedidoAlemDoLimite) {
  data::Records(dm().trans())
      .insert("PRODUTO", {{"COD_LINHA", 10}, {"COD_CLASSE", 2}, {"SEQ_USUARIO", 1}, {"COD_DA_FABRICA", "S100"},
                          {"UNIDADE", "PR"}, {"LINHA", "VERAO"}, {"DESCRICAO", "SAPATO"}});
  Pedido enorme = clienteExistente();
  enorme.pedido = 802;
  // Each price is within the limit, but two pieces make 1,200,000,000, and less 10% that is still
  // above 999,999,999.99. Only the sum can reveal it, so the file loads without an error.
  enorme.itens[0].valor = QStringLiteral("600000000");
  enorme.itens[0].t1 = enorme.itens[0].t2 = QStringLiteral("1");
  // The good order comes first, so that its import is already done when the second one fails.
  grava(carga::pastaArquivos(), QStringLiteral("a.xml"), xml({novoCliente(), enorme}));
  db::Connection lite(QStringLiteral("Lite"), db::Connection::Driver::Sqlite);
  carga::abre(lite, staging());
  ASSERT_EQ(carga::carregaPedidoGeral(lite).carregados, 1);
  const int antes = valor(QStringLiteral("select count(*) from CAPPED")).toInt();

  const Importados r = importaPendentesCelular(dm(), lite);
  EXPECT_EQ(r.numeros.size(), 1);
  EXPECT_EQ(valor(QStringLiteral("select count(*) from CAPPED")).toInt(), antes + 1);
  // Header and items are checked apart, because an order stopped halfway could leave rows in one
  // table and not in the other.
  EXPECT_EQ(valor(QStringLiteral("select count(*) from CAPPED where VALORPEDIDO > 999999999.99")).toInt(), 0);
  EXPECT_EQ(valor(QStringLiteral("select count(*) from IMPPED where PRECOUNITARIO >= 600000000")).toInt(), 0);
  EXPECT_EQ(textos().last(), QStringLiteral("Entre em contato com o suporte para configurar este processo"));
  // Only the imported order is marked as received; 802 stays unmarked in the staging base.
  EXPECT_EQ(db::scalar(lite, QStringLiteral("select group_concat(PEDIDO) from CapPed where ENVIADO = 'R'"))->toString(),
            QStringLiteral("501"));
}

}  // namespace

namespace test_recebe_calculo {

// An order's figures as stored: the header's totals and each item's. Not
// the header's pieces: the calculation counts the items' quantities as it
// found them, which a recalculation of the stored order finds rewritten.
QString figuras(db::Connection& main, int pedido) {
  QString s;
  db::Query c(main, QStringLiteral("select VALORPEDIDO, TOTIPI, TOTSUBTRI, TOTDES, DESMUL from CAPPED "
                                   "where PEDIDO = :P"));
  c.bind(QStringLiteral("P"), pedido).exec();
  while (c.next())
    for (int i = 0; i < 5; ++i) s += c.valueAt(i).toString() + QLatin1Char('|');
  // The sort by ITEM and SEQ makes the text independent of the order in which the rows were
  // written.
  db::Query it(main, QStringLiteral("select ITEM, SEQ, QTDTOTAL, PRECOUNITARIO, PRECOTOTAL, DES, T1, T2 from IMPPED "
                                    "where PEDIDO = :P order by ITEM, SEQ"));
  it.bind(QStringLiteral("P"), pedido).exec();
  while (it.next()) {
    s += QLatin1Char('\n');
    for (int i = 0; i < 8; ++i) s += it.valueAt(i).toString() + QLatin1Char('|');
  }
  return s;
}

}  // namespace test_recebe_calculo

// Each order is calculated before it is written: what is stored is what
// the recalculation of the stored order gives, across item and total
// cascades, IPI and ST, items listed out of their numbers' order, a
// customer without taxes, a new customer, and the manufacturer's price
// setting (PAREMP position 15).
TEST_F(Recebe, PedidoGravadoJaCalculadoComoORecalculoDoGravado) {
  QString parametro(70, QLatin1Char('0'));
  // Index 14 is position 15, the setting that keeps taxes out of the unit price and item total. It
  // is stored for manufacturer 10, the code given to the recalculation below.
  parametro[14] = QLatin1Char('1');
  data::Records(dm().trans()).insert("PAREMP", {{"CODIGO", 10}, {"PARAMETRO", parametro}});
  data::Values semImposto = troca::cliente(5, QStringLiteral("LOJA ISENTA"), QStringLiteral("44.555.666/0001-20"));
  // SITIPI 1 marks a customer who is charged neither IPI nor ST.
  semImposto.set("SITIPI", 1);
  data::Records(dm().main()).insert("CLIENTE", semImposto);

  Pedido varios = clienteExistente();
  varios.pedido = 503;
  varios.final = {QStringLiteral("3"), QStringLiteral("2,5")};
  // The copied order brought its own two items, which would mix with the three made here.
  varios.itens.clear();
  for (int n = 0; n < 3; ++n) {
    Item it;
    it.seq = 30 + n;
    it.item = 3 - n;  // listed 3, 2, 1
    it.produto = QStringLiteral("R%1").arg(n);
    // Prices of 57,37, 68,37 and 79,37 with broken percentages give results beyond whole cents, so
    // a difference in rounding between the two calculations would show.
    it.valor = QStringLiteral("%1,37").arg(57 + 11 * n);
    it.percDes = QString::number(n * 3);
    it.ipi = QStringLiteral("7,5");
    // Only the middle item has ST, so the order mixes items with and without it.
    it.st = n == 1 ? QStringLiteral("12") : QStringLiteral("0");
    it.cascata = {QStringLiteral("4"), QStringLiteral("1,5")};
    it.t1 = QString::number(n + 1);
    it.t2 = QStringLiteral("2");
    varios.itens.push_back(it);
  }
  // Copied once the items are complete, so the two orders differ only in number and customer, and
  // a difference in their taxes can come only from the customer.
  Pedido isento = varios;
  isento.pedido = 504;
  isento.cnpj = QStringLiteral("44.555.666/0001-20");
  grava(pedidos(), QStringLiteral("a.xml"), xml({novoCliente()}));
  grava(pedidos(), QStringLiteral("b.xml"), xml({clienteExistente(), varios}));
  grava(pedidos(), QStringLiteral("c.xml"), xml({isento}));

  const Importados r = recebePedidosCelular(dm(), conta, staging());
  ASSERT_EQ(r.numeros.size(), 4) << textos().join(QLatin1Char('|')).toStdString();
  // The header keeps the quantities as staged, not as the sizes add up: for order 503 the sizes
  // make 3 + 4 + 5 = 12 pieces, yet 6 is expected.
  const int quantidades[] = {2, 4, 6, 6};  // the staged quantities, 2 an item
  for (int i = 0; i < 4; ++i) {
    const int n = r.numeros[i];
    SCOPED_TRACE(n);
    EXPECT_EQ(valor(QStringLiteral("select QTDTOTAL from CAPPED where PEDIDO = %1").arg(n)).toInt(), quantidades[i]);
    // The figures must be taken before the next call, which recalculates the stored order in
    // place.
    const QString recebido = test_recebe_calculo::figuras(dm().main(), n);
    recalculaPedidoCelular(dm(), n, 10);
    EXPECT_EQ(test_recebe_calculo::figuras(dm().main(), n).toStdString(), recebido.toStdString());
  }
  // the customer without taxes pays no IPI; the same order with them does
  auto ipi = [&](int n) {
    return data::Records(dm().main()).read("CAPPED", data::Where::eq("PEDIDO", n))->toMoney("TOTIPI");
  };
  // Index 3 is order 504, from c.xml, and index 2 is order 503, the second one in b.xml.
  EXPECT_EQ(ipi(r.numeros[3]), core::Money());
  EXPECT_GT(ipi(r.numeros[2]), core::Money());
}
