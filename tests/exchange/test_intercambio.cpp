// The roads of a packet: FTP against a server on 127.0.0.1, the cloud
// folder as a folder of the test, RAR packets, hostile archives and the
// server settings kept at rest.
#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QElapsedTimer>
#include <functional>

#include "Fixture.h"
#include "ServidorFtp.h"
#include "exchange/Arquivo.h"
#include "exchange/Intercambio.h"
#include "exchange/RepIteDet048.h"
#include "exchange/Servidor.h"
#include "platform/shell/Shell.h"

namespace troca {
namespace {

namespace ic = exchange::intercambio;
namespace pacote = exchange::pacote;

QStringList nomesEm(const QString& pasta) { return QDir(pasta).entryList(QDir::Files, QDir::Name); }

// Runs a Python snippet with arguments; fails the test when it fails.
void python(const QString& codigo, const QStringList& args) {
  QProcess p;
  p.start(QStringLiteral("/usr/bin/python3"), QStringList{QStringLiteral("-c"), codigo} + args);
  ASSERT_TRUE(p.waitForFinished(30000));
  ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
}

class Intercambio : public Base {
 protected:
  void SetUp() override {
    Base::SetUp();
    pedido(origem(), {.numero = 1, .cliente = 1});
    pedido(origem(), {.numero = 2, .cliente = 1, .bordero = 0});
  }
  exchange::ftp::Servidor conta(const ServidorFtp& s) {
    exchange::ftp::Servidor f;
    f.host = QStringLiteral("127.0.0.1");
    f.porta = s.porta();
    f.usuario = ServidorFtp::usuario();
    f.senha = ServidorFtp::senha();
    f.tempoConexaoMs = 5000;
    f.tempoParadoS = 10;
    return f;
  }
  int enviados(data::DataModule& dm) { return Base::conta(dm.main(), "select count(*) from CAPPED where BORDERO = 2"); }
  // The cloud path of the central office's ArqDir.txt, made.
  QString nuvem() {
    const QString pasta = ic::pastaNuvem();
    EXPECT_FALSE(pasta.isEmpty());
    QDir().mkpath(QFileInfo(pasta).absolutePath());
    return pasta;
  }
};

TEST_F(Intercambio, EnviaPorFtpAtivoEPassivoEMarcaSoDepois) {
  ServidorFtp servidor;
  for (const bool passivo : {false, true}) {
    SCOPED_TRACE(passivo ? "passivo" : "ativo");
    auto s = conta(servidor);
    s.passivo = passivo;
    data::Records(origem().main()).update("CAPPED", {}, {{"BORDERO", 0}});
    const pacote::Pacote p = ic::enviaPorFtp(origem(), s, {1, 2});
    EXPECT_EQ(p.pedidos, (QList<int>{1, 2}));
    EXPECT_TRUE(servidor.arquivos().contains(QFileInfo(p.arquivo).fileName()));
    EXPECT_EQ(enviados(origem()), 2);
  }
  for (const QString& n : servidor.arquivos()) EXPECT_FALSE(n.endsWith(QLatin1String(".parcial"))) << n.toStdString();
}

// A transfer refused leaves every order unsent, and says why.
TEST_F(Intercambio, EnvioRecusadoNadaMarcado) {
  int parado = 0;
  {
    ServidorFtp s;
    parado = s.porta();
  }
  ServidorFtp servidor;
  struct Caso {
    const char* nome;
    std::function<void(exchange::ftp::Servidor&)> muda;
    QString porque;
  };
  const Caso casos[] = {
      {"servidor fora do ar", [&](exchange::ftp::Servidor& s) { s.porta = parado; },
       QStringLiteral("o servidor recusou a conexão")},
      {"senha errada", [](exchange::ftp::Servidor& s) { s.senha = QStringLiteral("outra"); },
       QStringLiteral("usuário ou senha recusados")},
      // TLS asked for is never dropped for a server without it
      {"TLS exigido", [](exchange::ftp::Servidor& s) {
         s.tls = true;
         s.passivo = true;
       },
       QStringLiteral("o servidor não aceita conexão criptografada (TLS)")},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    auto s = conta(servidor);
    c.muda(s);
    try {
      ic::enviaPorFtp(origem(), s, {1, 2});
      ADD_FAILURE() << "enviou";
    } catch (const exchange::Falha& f) {
      EXPECT_TRUE(f.text().contains(c.porque)) << f.text().toStdString();
    }
    EXPECT_EQ(enviados(origem()), 0);
  }
  EXPECT_TRUE(servidor.arquivos().isEmpty());
}

// An upload whose last step fails (a folder of that name on the server
// will not be replaced by the file): the send fails and leaves nothing
// half-written behind on the server, in either mode.
TEST_F(Intercambio, EnvioQueFalhaNoFimNaoDeixaOParcialNoServidor) {
  ServidorFtp servidor;
  const QString nome = QStringLiteral("ArqEnv_01012026101010.rar");
  QDir(servidor.pedidos()).mkpath(nome + QStringLiteral("/ocupado"));
  QTemporaryDir dir;
  const QString local = dir.filePath(nome);
  QFile f(local);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(QByteArray(20000, 'x'));
  f.close();
  for (const bool passivo : {false, true}) {
    SCOPED_TRACE(passivo);
    auto s = conta(servidor);
    s.passivo = passivo;
    EXPECT_THROW(exchange::ftp::envia(s, QStringLiteral("/PEDIDOS"), local, nome), exchange::Falha);
    EXPECT_EQ(QDir(servidor.pedidos()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{nome});
  }
}

TEST_F(Intercambio, RecebeDoFtpApagaOImportadoEGuardaORepetido) {
  ServidorFtp servidor;
  const auto s = conta(servidor);
  ic::enviaPorFtp(origem(), s, {1});
  ic::enviaPorFtp(origem(), s, {2});
  QFile outro(QDir(servidor.pedidos()).filePath(QStringLiteral("leiame.txt")));
  ASSERT_TRUE(outro.open(QIODevice::WriteOnly));
  outro.write("nada");
  outro.close();
  const QStringList pacotes = servidor.arquivos().filter(QStringLiteral("ArqEnv_"));
  ASSERT_EQ(pacotes.size(), 2);
  // order 2 had come before: its packet stays on the server
  data::Records(destino().main()).insert("CLIENTE", cliente(5, QStringLiteral("LOJA AZUL"), kCnpjLoja));
  pedido(destino(), {.numero = 90, .cliente = 5, .pedidoVendedor = 2});
  dlg.queue(int(ui::Answer::No));

  const ic::Recebimento r = ic::recebeDoFtp(destino(), s);
  EXPECT_TRUE(r.achou);
  EXPECT_EQ(r.importados.size(), 1) << r.naoProcessados.join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(servidor.arquivos(), (QStringList{pacotes[1], QStringLiteral("leiame.txt")}))
      << r.naoProcessados.join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(nomesEm(paths::toLocal(pacote::kPastaCopias)), pacotes);
  EXPECT_EQ(Base::conta(destino().main(), "select count(*) from CAPPED where PEDIDOVENDEDOR = 1"), 1);

  // taken up again from the kept copy, answered yes this time
  dlg.queue(int(ui::Answer::Yes));
  const auto again = ic::reprocessa(destino(), QDir(paths::toLocal(pacote::kPastaCopias)).filePath(pacotes[1]),
                                    exchange::importa::Variante::Ftp);
  EXPECT_EQ(again.importados.size(), 1);
  EXPECT_EQ(Base::conta(destino().main(), "select count(*) from CAPPED where PEDIDOVENDEDOR = 2"), 2);
}

TEST_F(Intercambio, NuvemEnviaERecebeUmPacoteRar) {
  // without the cloud path nothing is built or marked
  try {
    ic::enviaPelaNuvem(origem(), ic::pastaNuvem(), {1});
    FAIL();
  } catch (const exchange::Falha& f) {
    EXPECT_EQ(f.text(), QStringLiteral("Não existe o caminhoa para o Aplicativo das nuvens!!! - PASTA PEDIDOS"));
  }
  EXPECT_EQ(enviados(origem()), 0);

  const QString pasta = nuvem();
  const pacote::Pacote p = ic::enviaPelaNuvem(origem(), pasta, {1});
  EXPECT_EQ(nomesEm(pasta), QStringList{QFileInfo(p.arquivo).fileName()});
  EXPECT_EQ(enviados(origem()), 1);
  QFile enviado(p.arquivo);
  ASSERT_TRUE(enviado.open(QIODevice::ReadOnly));
  const QByteArray bytes = enviado.readAll();
  enviado.close();

  // the same packet as a RAR 5 archive, as another sender's archiver makes it
  const pacote::Pacote q = pacote::geraPacotePedidos(origem(), {2}, {.aceitaCpf = true});
  QTemporaryDir soltos;
  const QString rar = QDir(pasta).filePath(QFileInfo(q.arquivo).fileName());
  exchange::arquivo::desempacota(q.arquivo, soltos.path());
  QStringList args{rar};
  for (const QString& n : nomesEm(soltos.path())) args << QDir(soltos.path()).filePath(n);
  QProcess rar5;
  rar5.start(QStringLiteral("/usr/bin/python3"), QStringList{QCoreApplication::applicationDirPath() + QStringLiteral("/rar5.py")} + args);
  ASSERT_TRUE(rar5.waitForFinished(30000) && rar5.exitCode() == 0);
  // one in capitals is no packet of this road, one cut short cannot be unpacked yet
  QFile::copy(QDir(pasta).filePath(QFileInfo(p.arquivo).fileName()),
              QDir(pasta).filePath(QStringLiteral("ArqEnv_01012026101010.RAR")));
  QFile::remove(QDir(pasta).filePath(QFileInfo(p.arquivo).fileName()));
  QFile cortado(QDir(pasta).filePath(QStringLiteral("ArqEnv_02012026101010.rar")));
  ASSERT_TRUE(cortado.open(QIODevice::WriteOnly));
  cortado.write(bytes.left(bytes.size() / 2));
  cortado.close();

  const ic::Recebimento r = ic::recebeDaNuvem(destino(), pasta);
  EXPECT_TRUE(r.achou);
  EXPECT_EQ(r.importados.size(), 1) << r.naoProcessados.join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(nomesEm(pasta), (QStringList{QStringLiteral("ArqEnv_01012026101010.RAR"), QStringLiteral("ArqEnv_02012026101010.rar")}));
  EXPECT_EQ(r.naoProcessados.size(), 1);
  EXPECT_EQ(r.relatorio.value(1), QStringLiteral(" Pedido nr: 2 de:  LOJA AZUL Rep.: CALCADOS SUL"));
  EXPECT_TRUE(nomesEm(pastaTrabalho()).isEmpty());
}

TEST_F(Intercambio, ArquivoHostilNaoSaiDaPastaNemPassaDoLimite) {
  QTemporaryDir dir;
  const QString pasta = QDir(dir.path()).filePath(QStringLiteral("dentro"));
  QDir().mkpath(pasta);
  const QString zip = QDir(dir.path()).filePath(QStringLiteral("ArqEnv_01012026101010.rar"));
  struct Caso {
    const char* nome;
    QStringList entradas;  // name=size
    exchange::arquivo::Limites limites;
  };
  const Caso casos[] = {
      {"sobe uma pasta", {QStringLiteral("Capa_x.xml=10"), QStringLiteral("../fora.xml=10")}, {}},
      {"caminho absoluto", {QStringLiteral("/tmp/fora.xml=10")}, {}},
      {"pasta dentro", {QStringLiteral("sub/Capa.xml=10")}, {}},
      {"grande demais", {QStringLiteral("Capa_x.xml=5000")}, {.porArquivo = 1000}},
      {"soma grande demais", {QStringLiteral("a.xml=800"), QStringLiteral("b.xml=800")}, {.total = 1000}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    python(QStringLiteral("import sys, zipfile\n"
                          "z = zipfile.ZipFile(sys.argv[1], 'w')\n"
                          "for e in sys.argv[2:]:\n"
                          "    n, t = e.rsplit('=', 1)\n"
                          "    z.writestr(n, 'x' * int(t))\n"
                          "z.close()\n"),
           QStringList{zip} + c.entradas);
    EXPECT_THROW(exchange::arquivo::desempacota(zip, pasta, c.limites), exchange::Falha);
    EXPECT_TRUE(QDir(pasta).entryList(QDir::Files | QDir::Hidden).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(QDir(dir.path()).filePath(QStringLiteral("fora.xml"))));
  }
  // not a packet at all
  QFile lixo(zip);
  ASSERT_TRUE(lixo.open(QIODevice::WriteOnly | QIODevice::Truncate));
  lixo.write("isto não é um arquivo compactado");
  lixo.close();
  EXPECT_THROW(pacote::extraiPacotePedidos(zip), exchange::Falha);
}

// A packet of a few hundred kilobytes whose items file unfolds into
// millions of rows, or into more rows than any packet holds: refused before
// the rows take the memory, set aside with a message naming the folder, and
// gone from the cloud and the server so that the next receive does not meet
// it. Window 048 keeps running.
TEST_F(Intercambio, PacoteQueInchaPostoDeLadoNaNuvemENoFtp) {
  const pacote::Pacote p = pacote::geraPacotePedidos(origem(), {1});
  QTemporaryDir guardado;  // the working folder is emptied by every receive
  const QString original = guardado.filePath(QFileInfo(p.arquivo).fileName());
  ASSERT_TRUE(QFile::copy(p.arquivo, original));
  // the packet with its items file grown to linhas empty rows
  auto incha = [&](const QString& destino, int linhas) {
    python(QStringLiteral("import sys, zipfile\n"
                          "o = zipfile.ZipFile(sys.argv[1])\n"
                          "z = zipfile.ZipFile(sys.argv[2], 'w', zipfile.ZIP_DEFLATED)\n"
                          "for n in o.namelist():\n"
                          "    d = o.read(n)\n"
                          "    if n.startswith('Cor_'):\n"
                          "        a, b = d.split(b'<ROWDATA>', 1)\n"
                          "        d = a + b'<ROWDATA>' + b'<ROW/>' * int(sys.argv[3]) + b'</ROWDATA></DATAPACKET>'\n"
                          "    z.writestr(n, d)\n"
                          "z.close()\n"),
           {original, destino, QString::number(linhas)});
  };
  const QString nome = QFileInfo(p.arquivo).fileName();
  const QString recusados = exchange::arquivo::pastaRecusados();

  // the cloud road, through window 048: twenty million rows, 120 MB unpacked
  const QString pasta = nuvem();
  QDir().mkpath(pasta);
  incha(QDir(pasta).filePath(nome), 20'000'000);
  EXPECT_LT(QFileInfo(QDir(pasta).filePath(nome)).size(), 1024 * 1024);
  data::DataModule::setInstance(&destino());
  auto* w = new TRepForDet048;
  w->show();
  QTest::mouseClick(w->SpeedButton1, Qt::LeftButton);
  const QString todos = dlg.texts().join(QLatin1Char('|'));
  EXPECT_TRUE(todos.contains(QStringLiteral("O pacote ") + nome + QStringLiteral(" foi recusado: O arquivo Cor_")))
      << todos.toStdString();
  EXPECT_TRUE(todos.contains(QStringLiteral("é grande demais"))) << todos.toStdString();
  EXPECT_TRUE(todos.contains(recusados)) << todos.toStdString();
  EXPECT_TRUE(nomesEm(pasta).isEmpty());
  EXPECT_EQ(nomesEm(recusados), QStringList{nome});
  EXPECT_TRUE(nomesEm(paths::toLocal(pacote::kPastaCopias)).isEmpty());
  EXPECT_EQ(Base::conta(destino().main(), "select count(*) from CAPPED"), 0);
  dlg.clear();
  QTest::mouseClick(w->SpeedButton1, Qt::LeftButton);
  EXPECT_FALSE(dlg.texts().join(QLatin1Char('|')).contains(QStringLiteral("recusado")));
  EXPECT_TRUE(w->isVisible());
  w->close();
  data::DataModule::setInstance(nullptr);

  // the server road: more rows than a packet may hold, in 1.5 MB
  ServidorFtp servidor;
  incha(QDir(servidor.pedidos()).filePath(nome), 250'000);
  dlg.clear();
  const ic::Recebimento r = ic::recebeDoFtp(destino(), conta(servidor));
  ASSERT_EQ(r.recusados.size(), 1);
  EXPECT_TRUE(r.recusados[0].contains(QStringLiteral("linhas demais"))) << r.recusados[0].toStdString();
  EXPECT_TRUE(r.naoProcessados.isEmpty()) << r.naoProcessados.join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(servidor.arquivos().isEmpty());
  EXPECT_EQ(nomesEm(recusados), (QStringList{nome, QFileInfo(nome).completeBaseName() + QStringLiteral("_2.rar")}));
  EXPECT_TRUE(dlg.texts().join(QLatin1Char('|')).contains(recusados));
  EXPECT_EQ(Base::conta(destino().main(), "select count(*) from CAPPED"), 0);
}

// A file past Intercambio/TamanhoMaximo stops its download there: nothing of
// it is left in the working folder, the receive says why, and the file
// stays on the server for the office to remove.
TEST_F(Intercambio, DownloadAlemDoTamanhoMaximoParaENadaFica) {
  ServidorFtp servidor;
  const QString nome = QStringLiteral("ArqEnv_01012026101010.rar");
  QFile grande(QDir(servidor.pedidos()).filePath(nome));
  ASSERT_TRUE(grande.open(QIODevice::WriteOnly));
  grande.write(QByteArray(3 * 1024 * 1024, 'x'));
  grande.close();
  shell::Settings::setValue(QStringLiteral("Intercambio/TamanhoMaximo"), 1);
  exchange::servidor::Config c;
  c.servidor = QStringLiteral("127.0.0.1");
  c.porta = servidor.porta();
  c.usuario = ServidorFtp::usuario();
  c.senha = ServidorFtp::senha();
  const exchange::ftp::Servidor s = exchange::servidor::ftpDe(c);
  EXPECT_EQ(s.tamanhoMaximo, 1024 * 1024);
  const ic::Recebimento r = ic::recebeDoFtp(destino(), s);
  ASSERT_EQ(r.naoProcessados.size(), 1);
  EXPECT_TRUE(r.naoProcessados[0].contains(QStringLiteral("passa do tamanho máximo de 1 MB")))
      << r.naoProcessados[0].toStdString();
  EXPECT_TRUE(nomesEm(pastaTrabalho()).isEmpty()) << nomesEm(pastaTrabalho()).join(QLatin1Char(' ')).toStdString();
  EXPECT_EQ(servidor.arquivos(), QStringList{nome});
  // within the limit it comes whole
  shell::Settings::setValue(QStringLiteral("Intercambio/TamanhoMaximo"), 4);
  const QString local = QDir(pastaTrabalho()).filePath(nome);
  exchange::ftp::baixa(exchange::servidor::ftpDe(c), pacote::kPastaServidor, nome, local);
  EXPECT_EQ(QFileInfo(local).size(), 3 * 1024 * 1024);
}

// Packets refused for what they hold, told once each in Portuguese through
// window 048: a name with a folder part (the packet named once, not twice),
// an items file cut short, one whose entities swell past the reader's limit.
TEST_F(Intercambio, PacotesRecusadosDitosUmaVezEmPortugues) {
  const pacote::Pacote p = pacote::geraPacotePedidos(origem(), {1});
  const QString pasta = nuvem();
  QDir().mkpath(pasta);
  // the packet remade with its items file changed by troca (Python, over d)
  // (the files inside carry the packet's stamp)
  const QString carimbo = pacote::sufixoDe(QFileInfo(p.arquivo).fileName());
  auto refaz = [&](const QString& novo, const QString& troca) {
    python(QStringLiteral("import sys, zipfile\n"
                          "o = zipfile.ZipFile(sys.argv[1])\n"
                          "z = zipfile.ZipFile(sys.argv[2], 'w', zipfile.ZIP_DEFLATED)\n"
                          "for n in o.namelist():\n"
                          "    d = o.read(n)\n"
                          "    n = n.replace(sys.argv[3], sys.argv[4])\n"
                          "    if n.startswith('Cor_'):\n") +
               troca +
               QStringLiteral("    z.writestr(n, d)\n"
                              "z.close()\n"),
           {p.arquivo, QDir(pasta).filePath(QStringLiteral("ArqEnv_") + novo + QStringLiteral(".rar")), carimbo,
            QLatin1Char('_') + novo});
  };
  refaz(QStringLiteral("01012026101010"), QStringLiteral("        n = 'sub/' + n\n"));
  refaz(QStringLiteral("02012026101010"), QStringLiteral("        d = d[:len(d) // 2]\n"));
  refaz(QStringLiteral("03012026101010"),
        QStringLiteral("        d = b'<?xml version=\"1.0\"?><!DOCTYPE d [<!ENTITY a \"' + b'x' * 100 + b'\">"
                       "<!ENTITY b \"' + b'&a;' * 50 + b'\">]><DATAPACKET>&b;</DATAPACKET>'\n"));
  data::DataModule::setInstance(&destino());
  auto* w = new TRepForDet048;
  w->show();
  QTest::mouseClick(w->SpeedButton1, Qt::LeftButton);
  const QStringList ditos = dlg.texts().filter(QStringLiteral("foi recusado"));
  ASSERT_EQ(ditos.size(), 3) << dlg.texts().join(u'|').toStdString();
  EXPECT_TRUE(ditos[0].startsWith(QStringLiteral("O pacote ArqEnv_01012026101010.rar foi recusado: contém o nome não "
                                                 "permitido")))
      << ditos[0].toStdString();
  EXPECT_TRUE(ditos[1].contains(QStringLiteral("o documento termina antes do fim (o arquivo está incompleto ou foi "
                                               "cortado). O arquivo foi posto de lado")))
      << ditos[1].toStdString();
  EXPECT_TRUE(ditos[2].contains(QStringLiteral("uma entidade do documento se expande além do limite permitido")))
      << ditos[2].toStdString();
  for (const QString& d : ditos) {
    EXPECT_EQ(d.count(QStringLiteral("foi recusado")), 1) << d.toStdString();
    for (const char* ingles : {"Premature", "Entity", "document."})
      EXPECT_FALSE(d.contains(QLatin1String(ingles))) << d.toStdString();
    EXPECT_FALSE(d.contains(QStringLiteral(".."))) << d.toStdString();
  }
  w->close();
  data::DataModule::setInstance(nullptr);
}

TEST_F(Intercambio, SenhaDoServidorNuncaGuardadaEmClaro) {
  namespace sv = exchange::servidor;
  EXPECT_FALSE(sv::le(destino()));
  const sv::Config c = sv::leOuCria(destino());
  EXPECT_EQ(c.usuario, QStringLiteral("pelm"));
  EXPECT_EQ(c.senha, QStringLiteral("614372"));
  const QString guardada = valor(destino().trans(), QStringLiteral("select SENHA from CONREM where CODIGO = 1")).toString();
  EXPECT_FALSE(guardada.contains(QStringLiteral("614372")));
  // a row an earlier version kept in clear is read, and protected at the next save
  data::Records(destino().trans()).update("CONREM", {}, {{"SENHA", "antiga"}, {"PORTA", 2121}});
  sv::Config lida = *sv::le(destino());
  EXPECT_EQ(lida.senha, QStringLiteral("antiga"));
  EXPECT_EQ(lida.porta, 2121);
  sv::grava(destino(), lida);
  EXPECT_NE(valor(destino().trans(), QStringLiteral("select SENHA from CONREM")).toString(), QStringLiteral("antiga"));
  EXPECT_EQ(sv::le(destino())->senha, QStringLiteral("antiga"));
}

}  // namespace
}  // namespace troca

namespace troca {
namespace {

// A server that misbehaves on purpose (servidor_ftp_hostil.py): each way
// ends within its time-out, not a multiple of it (a send to a server that
// never greets, or that stops after the data, waits once), and says what
// happened in words a user can act on.
TEST(FtpHostil, CadaFalhaTerminaNoSeuTempoEDizOQueHouve) {
  enum class Faz { Baixa, Lista, Envia };
  struct Caso {
    const char* modo;
    const char* diz;
    Faz faz;
    const char* naoDiz = nullptr;  // what the words must not say
    bool tambemAtivo = true;       // the same in active mode
  } casos[] = {
      {"421", "o servidor recusou ou encerrou a conexão", Faz::Baixa},
      {"421-arquivo", "o servidor recusou ou encerrou a conexão", Faz::Baixa},
      {"mudo", "não respondeu a tempo", Faz::Baixa},
      {"mudo", "não respondeu a tempo", Faz::Envia, nullptr, false},
      {"cala", "não respondeu a tempo", Faz::Baixa},
      {"cala", "não respondeu a tempo", Faz::Lista},
      {"para-no-meio", "a transferência ficou parada por mais de 2 segundos", Faz::Baixa},
      {"cala-no-fim", "o servidor parou de responder", Faz::Envia, nullptr, false},
      {"451", "o servidor interrompeu a operação por um erro dele", Faz::Lista, "código", false},
      {"451", "o servidor interrompeu a operação por um erro dele", Faz::Baixa, "código", false},
      {"so-tls", "o servidor só aceita conexão criptografada", Faz::Lista, "senha", false},
  };
  for (const Caso& c : casos) {
    for (const bool passivo : {true, false}) {
      if (!passivo && !c.tambemAtivo) continue;
      SCOPED_TRACE(std::string(c.modo) + (passivo ? " passivo" : " ativo") + " faz " + std::to_string(int(c.faz)));
      QTemporaryDir raiz;
      QFile f(raiz.filePath(QStringLiteral("ArqEnv_01012026101010.rar")));
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(QByteArray(5000, 'x'));
      f.close();
      QProcess p;
      p.start(QStringLiteral("/usr/bin/python3"), {QCoreApplication::applicationDirPath() +
                                                       QStringLiteral("/servidor_ftp_hostil.py"),
                                                   raiz.path(), QString::fromLatin1(c.modo)});
      ASSERT_TRUE(p.waitForStarted(10000));
      while (!p.canReadLine() && p.waitForReadyRead(10000)) {
      }
      exchange::ftp::Servidor s;
      s.host = QStringLiteral("127.0.0.1");
      s.porta = p.readLine().trimmed().toInt();
      s.usuario = QStringLiteral("u");
      s.senha = QStringLiteral("p");
      s.passivo = passivo;
      s.tempoConexaoMs = 2000;
      s.tempoParadoS = 2;
      const QString local = raiz.filePath(QStringLiteral("baixado"));
      QElapsedTimer t;
      t.start();
      QString texto;
      try {
        if (c.faz == Faz::Lista)
          exchange::ftp::listaArquivos(s, QStringLiteral("/PEDIDOS"));
        else if (c.faz == Faz::Envia)
          exchange::ftp::envia(s, QStringLiteral("/PEDIDOS"), f.fileName(), QStringLiteral("ArqEnv_02012026101010.rar"));
        else
          exchange::ftp::baixa(s, QStringLiteral("/PEDIDOS"), QStringLiteral("ArqEnv_01012026101010.rar"), local);
      } catch (const exchange::Falha& e) {
        texto = e.text();
      }
      if (c.naoDiz) {
        EXPECT_FALSE(texto.contains(QString::fromUtf8(c.naoDiz))) << texto.toStdString();
      }
      // one wait of 2 s, never a second one after it (which made it 4 s and
      // more); the rest is left to a loaded machine's slowness
      EXPECT_LT(t.elapsed(), 3900);
      EXPECT_TRUE(texto.contains(QString::fromUtf8(c.diz))) << texto.toStdString();
      EXPECT_FALSE(QFileInfo::exists(local));
      EXPECT_FALSE(QFileInfo::exists(local + QStringLiteral(".parcial")));
      p.closeWriteChannel();
      p.waitForFinished(5000);
    }
  }
}

}  // namespace
}  // namespace troca
