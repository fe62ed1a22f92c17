// The e-mail routines on the fixture databases: settings and the password
// at rest, signatures, the order marks, the attachment list, the log and
// the segment's recipients.
#include <QFileInfo>
#include <QTime>
#include <functional>
#include <sys/stat.h>

#include "data/Records.h"
#include "mail/Assinaturas.h"
#include "mail/Envio.h"
#include "mail/Fixture.h"
#include "mail/Registro.h"
#include "mail/Segmento.h"
#include "mail/SenhaEmail.h"
#include "mail/Situacao.h"
#include "platform/core/Text.h"
#include "platform/paths/Paths.h"

using email::Base;

namespace {

class Dados : public Base {};

mail::ConfEmail conf(const QString& usuario, int porta, const QString& senha) {
  mail::ConfEmail c;
  c.usuario = usuario;
  c.porta = porta;
  c.email = QStringLiteral("vendas@avila.com.br");
  c.smtp = QStringLiteral("smtp.avila.com.br");
  c.servidor = mail::Proprio;
  c.conexaoSegura = 1;
  c.senha = senha;
  return c;
}

}  // namespace

// One row per user, saved again in place; the password never in the clear
// in the database, and back in the clear for sending; the key only in the
// owner-only key file of the office.
TEST_F(Dados, SettingsKeepOneRowPerUserAndThePasswordEncrypted) {
  mail::gravaConfiguracao(main(), conf(QStringLiteral("SEM USUARIO"), 587, QStringLiteral("Segredo#1")), std::nullopt);
  data::Row linha;
  const auto carregada = mail::leConfiguracao(main(), QStringLiteral("SEM USUARIO"), &linha);
  ASSERT_TRUE(carregada);
  EXPECT_EQ(mail::gravaConfiguracao(main(), conf(QStringLiteral("SEM USUARIO"), 465, QStringLiteral("Segredo#2")),
                                    mail::ConfCarregada{linha, *carregada}),
            data::SaveOutcome::Saved);
  mail::gravaConfiguracao(main(), conf(QStringLiteral("MARIA"), 25, QString()), std::nullopt);
  EXPECT_EQ(conta(main(), QStringLiteral("select count(*) from CONFEMAIL where USUARIO = 'SEM USUARIO'")), 1);
  EXPECT_EQ(conta(main(), QStringLiteral("select count(*) from CONFEMAIL")), 2);

  const QString guardada = texto(main(), QStringLiteral("select SENHA from CONFEMAIL where USUARIO = 'SEM USUARIO'"));
  EXPECT_TRUE(guardada.startsWith(QStringLiteral("RPS1:")));
  EXPECT_FALSE(guardada.contains(QStringLiteral("Segredo")));
  const auto lida = mail::leConfiguracao(main(), QStringLiteral("SEM USUARIO"));
  ASSERT_TRUE(lida);
  EXPECT_EQ(lida->porta, 465);
  EXPECT_EQ(lida->senha, QStringLiteral("Segredo#2"));
  EXPECT_FALSE(lida->senhaIlegivel);
  EXPECT_EQ(mail::leConfiguracao(main(), QStringLiteral("MARIA"))->senha, QString());
  EXPECT_FALSE(mail::leConfiguracao(main(), QStringLiteral("JOSE")));

  // the office's key beside the main database, owner-only, never in the
  // settings nor in the database
  const QFileInfo chave(mail::senha::arquivoDaChave());
  EXPECT_EQ(chave.absolutePath(), QFileInfo(main().database()).absolutePath());
  ASSERT_TRUE(chave.isFile());
  EXPECT_EQ(chave.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup |
                                   QFileDevice::WriteOther),
            QFileDevice::Permissions());
  EXPECT_FALSE(shell::Settings::value(QStringLiteral("Email/Chave")).isValid());
  // found open to others, it is closed to them when next read
  ASSERT_TRUE(QFile::setPermissions(chave.filePath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                          QFileDevice::ReadGroup | QFileDevice::ReadOther));
  EXPECT_EQ(mail::leConfiguracao(main(), QStringLiteral("SEM USUARIO"))->senha, QStringLiteral("Segredo#2"));
  EXPECT_EQ(QFileInfo(chave.filePath()).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
            QFileDevice::Permissions());

  // a password an earlier version kept in the clear still works
  exec(main(), QStringLiteral("update CONFEMAIL set SENHA = 'antiga' where USUARIO = 'MARIA'"));
  EXPECT_EQ(mail::leConfiguracao(main(), QStringLiteral("MARIA"))->senha, QStringLiteral("antiga"));

  // protected by another office's key: typed again, never sent as garbage
  QFile outraChave(chave.filePath());
  ASSERT_TRUE(outraChave.open(QIODevice::WriteOnly | QIODevice::Truncate));
  outraChave.write(QByteArray(32, 'k').toBase64() + '\n');
  outraChave.close();
  const auto outra = mail::leConfiguracao(main(), QStringLiteral("SEM USUARIO"));
  EXPECT_TRUE(outra->senhaIlegivel);
  EXPECT_TRUE(outra->senha.isEmpty());
  mail::Composicao c;
  c.para = QStringLiteral("a@b.com.br");
  const mail::Preparo p = mail::preparaEnvio(outra, c);
  EXPECT_TRUE(p.configuracao);
  EXPECT_TRUE(p.erro.contains(QStringLiteral("digite-a de novo")));
}

// The key file is read only when it is a regular file no larger than a key
// file is, under its own name: a link (to /dev/zero, or even to the key), a
// FIFO, a folder or a file too large gives no key at once, and a password
// saved then is refused with the reason in Portuguese, nothing touched; a
// stored password that cannot be read is told as that file's fault (what it
// is, and that it is not used). A link planted under the name the key is written as is never written
// through.
TEST_F(Dados, TheKeyIsReadOnlyFromARegularFileAndNeverWrittenThroughALink) {
  const QString guardada = mail::senha::protege(QStringLiteral("Segredo#1"));
  const QString chave = mail::senha::arquivoDaChave();
  const QString pasta = QFileInfo(chave).absolutePath();
  const QString aParte = QDir(pasta).filePath(QStringLiteral("chave.guardada"));
  ASSERT_TRUE(QFile::rename(chave, aParte));
  struct Caso {
    const char* nome;
    std::function<void()> poe;
    QString motivo;
  };
  const Caso casos[] = {
      {"a link to /dev/zero", [&] { QFile::link(QStringLiteral("/dev/zero"), chave); }, QStringLiteral("o nome é um atalho (link)")},
      {"a link to the key", [&] { QFile::link(aParte, chave); }, QStringLiteral("o nome é um atalho (link)")},
      {"a FIFO", [&] { ::mkfifo(QFile::encodeName(chave).constData(), 0600); },
       QStringLiteral("não é um arquivo comum (é um canal, FIFO)")},
      {"a folder", [&] { QDir().mkdir(chave); }, QStringLiteral("o nome é de uma pasta")},
      {"a file too large",
       [&] {
         QFile f(chave);
         f.open(QIODevice::WriteOnly);
         for (int i = 0; i < 1000; ++i) f.write(QByteArray(32, char(i)).toBase64() + '\n');
       },
       QStringLiteral("o arquivo é grande demais")},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    c.poe();
    const QFileInfo antes(chave);
    EXPECT_EQ(mail::senha::revela(guardada), std::nullopt);
    // the password asked for again names the file, what it is, and that it is not used
    const QString onde = mail::senha::ondeNaoFoiLida();
    EXPECT_TRUE(onde.startsWith(QStringLiteral("NESTA ESTAÇÃO: O ARQUIVO DA CHAVE DAS SENHAS ") + chave +
                                QStringLiteral(" NÃO É USADO (") + c.motivo))
        << onde.toStdString();
    try {
      mail::senha::protege(QStringLiteral("Segredo#2"));
      ADD_FAILURE() << "saved with no key read";
    } catch (const mail::senha::SemChave& e) {
      EXPECT_TRUE(e.texto().contains(QStringLiteral("não pôde ser lida (") + c.motivo)) << e.texto().toStdString();
      for (const char* ingles : {"file", "directory", "denied", "No such", "device"})
        EXPECT_FALSE(e.texto().contains(QLatin1String(ingles))) << e.texto().toStdString();
    }
    const QFileInfo depois(chave);
    EXPECT_EQ(depois.isSymLink(), antes.isSymLink());
    EXPECT_EQ(depois.symLinkTarget(), antes.symLinkTarget());
    EXPECT_EQ(depois.isDir(), antes.isDir());
    EXPECT_EQ(depois.size(), antes.size());
    if (antes.isDir()) QDir().rmdir(chave);
    else QFile::remove(chave);
  }
  ASSERT_TRUE(QFile::rename(aParte, chave));
  EXPECT_EQ(mail::senha::revela(guardada), QStringLiteral("Segredo#1"));
  EXPECT_EQ(mail::senha::ondeNaoFoiLida(), QStringLiteral("NESTA ESTAÇÃO (ELA NÃO ALCANÇA A CHAVE DAS SENHAS DO ESCRITÓRIO)"));

  // a new key written where links were planted under the names a write
  // goes through: the letter they name stays as it was
  const QString carta = QDir(pasta).filePath(QStringLiteral("carta.txt"));
  {
    QFile f(carta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("uma carta");
  }
  const QFileDevice::Permissions permissoes = QFileInfo(carta).permissions();
  for (const QString& plantado : {QString(chave + QStringLiteral(".novo")), QString(chave + QStringLiteral(".nova"))})
    ASSERT_TRUE(QFile::link(carta, plantado));
  QFile::remove(chave);
  const QString nova = mail::senha::protege(QStringLiteral("Segredo#3"));
  QFile lida(carta);
  ASSERT_TRUE(lida.open(QIODevice::ReadOnly));
  EXPECT_EQ(lida.readAll(), "uma carta");
  EXPECT_EQ(QFileInfo(carta).permissions(), permissoes);
  EXPECT_TRUE(QFileInfo(chave).isFile());
  EXPECT_FALSE(QFileInfo(chave).isSymLink());
  EXPECT_EQ(QFileInfo(chave).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
  EXPECT_FALSE(QFileInfo::exists(chave + QStringLiteral(".novo")) || QFileInfo(chave + QStringLiteral(".novo")).isSymLink());
  EXPECT_EQ(mail::senha::revela(nova), QStringLiteral("Segredo#3"));
}

// Email/PastaChave as the office writes it in reppelm.ini: a Windows path
// is read as written (C:\RepPelm standing for the program folder), as is
// one the settings wrote themselves, or a path of this machine.
TEST_F(Dados, TheKeysFolderIsReadAsWrittenInTheSettingsFile) {
  const QString ini = shell::Settings::filePath();
  const QString compartilhada = paths::programFolder() + QStringLiteral("/Compartilhada/reppelm.chave");
  const struct {
    const char* linha;
    QString arquivo;
  } casos[] = {
      {"PastaChave=C:\\RepPelm\\Compartilhada", compartilhada},
      {"PastaChave = \"C:\\RepPelm\\Compartilhada\"", compartilhada},
      {"PastaChave=C:/RepPelm/Compartilhada", compartilhada},
      {"PastaChave=/srv/escritorio", QStringLiteral("/srv/escritorio/reppelm.chave")},
  };
  for (const auto& c : casos) {
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(QByteArray("[Firebird]\nSenha=masterkey\n\n[Email]\n") + c.linha + "\n");
    f.close();
    EXPECT_EQ(mail::senha::arquivoDaChave(), c.arquivo) << c.linha;
  }
  shell::Settings::setValue(QStringLiteral("Email/PastaChave"), QStringLiteral("C:\\RepPelm\\Compartilhada"));
  EXPECT_EQ(mail::senha::arquivoDaChave(), compartilhada);
}

// The fields filled in from the address, and the connection each kind of
// server gets.
TEST_F(Dados, ProvidersPresetTheServerAndEachKindConnectsItsWay) {
  struct Caso {
    const char* email;
    int tipEma;
    QString porta, smtp;
    bool seguro;
    int servidor;
  } casos[] = {
      {"Loja@GMail.com", 1, QStringLiteral("465"), QStringLiteral("smtp.gmail.com"), true, mail::Gmail},
      {"x@yahoo.hotmail.com", 3, QStringLiteral("587"), QStringLiteral("smtp-mail.outlook.com"), false, mail::Hotmail},
      {"vendas@yahoo.com.br", 2, QStringLiteral("465"), QStringLiteral("smtp.mail.yahoo.com"), true, mail::Yahoo},
      {"vendas@avila.com.br", 0, QStringLiteral("587"), QString(), false, mail::Proprio},
  };
  for (const Caso& c : casos) {
    const mail::Predefinicao p = mail::predefinicao(QString::fromUtf8(c.email));
    EXPECT_EQ(p.tipEma, c.tipEma) << c.email;
    EXPECT_EQ(p.porta, c.porta) << c.email;
    EXPECT_EQ(p.smtp, c.smtp) << c.email;
    EXPECT_EQ(p.requerAutenticacao, c.seguro) << c.email;
    EXPECT_EQ(p.conexaoSegura, c.seguro) << c.email;
    EXPECT_EQ(p.servidor, c.servidor) << c.email;
  }

  using S = mail::Seguranca;
  struct Tipo {
    int servidor, porta, seguro;
    S seguranca;
  } tipos[] = {{mail::Gmail, 465, 0, S::TlsImplicito}, {mail::Yahoo, 465, 0, S::TlsImplicito},
               {mail::Hotmail, 587, 0, S::StartTls},   {mail::Proprio, 465, 1, S::TlsImplicito},
               {mail::Proprio, 587, 1, S::StartTls},   {mail::Proprio, 25, 0, S::Nenhuma}};
  for (const Tipo& t : tipos) {
    mail::ConfEmail c = conf(QStringLiteral("X"), t.porta, QStringLiteral("s"));
    c.servidor = t.servidor;
    c.conexaoSegura = t.seguro;
    const mail::Servidor s = mail::servidorDe(c);
    EXPECT_EQ(s.seguranca, t.seguranca) << t.servidor << " " << t.porta;
    EXPECT_EQ(s.usuario, QStringLiteral("vendas@avila.com.br"));
    EXPECT_EQ(s.tempoLimiteMs, 50000);
  }
}

TEST_F(Dados, ASignatureIsKeptPerUserWithItsAccents) {
  const QString assinatura = QStringLiteral("Att.,\nJoão da Conceição\nRepresentações Ávila - (11) 5555-0000");
  const auto guardada = [&] {
    QString g;
    mail::leAssinatura(main(), 0, &g);
    return g;
  };
  EXPECT_EQ(mail::gravaAssinatura(main(), 0, QString(), assinatura, std::nullopt), mail::GravacaoAssinatura::Incluida);
  EXPECT_EQ(mail::gravaAssinatura(main(), 0, QString(), assinatura, guardada()), mail::GravacaoAssinatura::Alterada);
  EXPECT_EQ(mail::leAssinatura(main(), 0), assinatura);
  EXPECT_EQ(texto(main(), QStringLiteral("select USUARIO from ASSINATURA where ID = 0")), QStringLiteral(".."));
  // stored as the Windows code page with Windows line ends
  const QByteArray blob = db::scalar(main(), QStringLiteral("select ASSINATURA from ASSINATURA where ID = 0"))->toByteArray();
  EXPECT_EQ(blob, core::toWin1252(core::toCrLf(assinatura)));
  EXPECT_EQ(mail::gravaAssinatura(main(), 0, QString(), QString(), guardada()), mail::GravacaoAssinatura::Alterada);
  EXPECT_EQ(mail::leAssinatura(main(), 0), QString());
  mail::eliminaAssinatura(main(), 0);
  EXPECT_FALSE(mail::leAssinatura(main(), 0));
}

TEST(Assinatura, TheSignatureOrTheFirmGoesIntoTheBodyInItsPlace) {
  const QString firma = QStringLiteral("AVILA REPRESENTACOES");
  const QString fone = QStringLiteral("(11) 5555-0000");
  const QString linhasDaFirma = QStringLiteral(" \n AVILA REPRESENTACOES\n (11) 5555-0000");
  struct Caso {
    const char* nome;
    QString corpo;
    std::optional<QString> assinatura;
    QString esperado;
  } casos[] = {
      {"com assinatura", QStringLiteral("Segue o pedido."), QStringLiteral("Att.,\nMaria"),
       QStringLiteral("Segue o pedido.\nAtt.,\nMaria")},
      {"corpo vazio", QString(), std::nullopt, linhasDaFirma},
      {"linhas em branco", QStringLiteral("\n\n"), std::nullopt, linhasDaFirma + QStringLiteral("\n\n\n")},
      {"texto na linha 3", QStringLiteral("\n\nPedido 12\n\nfim da linha 5"), std::nullopt,
       QStringLiteral("\n\nPedido 12\n\nfim da linha 5\n") + linhasDaFirma},
      {"texto depois da linha 11", QStringLiteral("a\n\n\n\n\n\n\n\n\n\n\nlinha 12"), std::nullopt,
       QStringLiteral("a\n") + linhasDaFirma + QStringLiteral("\n\n\n\n\n\n\n\n\n\n\nlinha 12")},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(mail::aplicaAssinatura(c.corpo, c.assinatura, firma, fone).toStdString(), c.esperado.toStdString())
        << c.nome;
}

// The orders of the attached documents, and their marks: a missing row is
// made with both flags 0, then the one flag set; flags are never cleared.
TEST_F(Dados, AttachedOrdersAreMarkedSentToTheCustomerOrTheManufacturer) {
  EXPECT_EQ(mail::situacao::pedidosDosAnexos({QStringLiteral("P15_01022024101010.pdf"), QStringLiteral("Tabela.pdf"),
                                              QStringLiteral("P16-x.pdf"), QStringLiteral("G17_1.pdf"),
                                              QStringLiteral("B18_1.pdf"), QStringLiteral("P15_02.pdf"),
                                              QStringLiteral("Pedido.pdf")}),
            (QList<int>{15, 16}));

  exec(trans(), QStringLiteral("insert into SITPED values (15, 0, 1)"));
  mail::situacao::marca(trans(), {15, 16}, true);
  EXPECT_EQ(mail::situacao::le(trans(), 15).sitCli, 1);
  EXPECT_EQ(mail::situacao::le(trans(), 15).sitRep, 1);
  EXPECT_EQ(mail::situacao::le(trans(), 16).sitCli, 1);
  EXPECT_EQ(mail::situacao::le(trans(), 16).sitRep, 0);
  mail::situacao::marca(trans(), {16}, false);
  mail::situacao::marca(trans(), {16}, true);
  EXPECT_EQ(mail::situacao::le(trans(), 16).sitCli, 1);
  EXPECT_EQ(mail::situacao::le(trans(), 16).sitRep, 1);

  cliente(7, QStringLiteral("LOJA"), QStringLiteral("loja@exemplo.com.br"));
  EXPECT_TRUE(mail::situacao::ehCliente(main(), QStringLiteral("Loja@Exemplo.com.br")));
  EXPECT_FALSE(mail::situacao::ehCliente(main(), QStringLiteral("loja@exemplo.com.br;outro@x.com")));
  EXPECT_FALSE(mail::situacao::ehCliente(main(), QStringLiteral("fabrica@exemplo.com.br")));
}

// User 12 reads Anexo012.TXT: empty lines and missing files skipped, the
// others in list order, Windows paths of the program folder too.
TEST_F(Dados, TheAttachmentListGivesTheFilesThatExistInOrder) {
  inst.session().CodUsu = 12;
  const QString a = arquivo(QStringLiteral("P20_1.pdf"), "a");
  const QString b = arquivo(QStringLiteral("Tabela de preços.pdf"), "b");
  ASSERT_TRUE(mail::escreveListaAnexos(12, {b, QString(), QStringLiteral("/nao/existe.pdf"),
                                            QStringLiteral("C:\\RepPelm\\Email\\P20_1.pdf")}));
  EXPECT_TRUE(QFileInfo(mail::arquivoListaAnexos(12)).fileName() == QStringLiteral("Anexo012.TXT"));
  EXPECT_EQ(mail::leListaAnexos(12), (QStringList{b, a}));
  EXPECT_EQ(QFileInfo(mail::arquivoListaAnexos(0)).fileName(), QStringLiteral("Anexo000.TXT"));
  EXPECT_TRUE(mail::leListaAnexos(0).isEmpty());
  EXPECT_TRUE(mail::apagaListaAnexos(12));
  EXPECT_FALSE(QFileInfo::exists(mail::arquivoListaAnexos(12)));
}

// The log: numbers from 1, the attachments in order, the contact's name,
// the user's name; searched by subject or body in any case; a deleted
// mail takes its attachments along.
TEST_F(Dados, TheLogRecordsEachMailWithItsAttachments) {
  exec(main(), QStringLiteral("insert into EMACON values (1, 'MARIA', 'maria@exemplo.com.br', 0, 0)"));
  exec(main(), QStringLiteral("insert into USUSEN (CODUSU, NOME) values (5, 'JOAO')"));
  const QString a = arquivo(QStringLiteral("P30_1.pdf"), "a");
  const QString b = arquivo(QStringLiteral("P31_1.pdf"), "b");
  QFile::remove(mail::arquivoPedEnv(5));
  arquivo(QStringLiteral("PedEnv005.TXT"), "30\r\n31\r\n");

  const int primeiro = mail::registro::grava(
      main(), {QStringLiteral("maria@exemplo.com.br"), QStringLiteral("Pedido de reposição"),
               QStringLiteral("Olá\nsegue"), {a, b}},
      5);
  const int segundo = mail::registro::grava(
      main(), {QStringLiteral("fabrica@exemplo.com.br"), QStringLiteral("Tabela"), QStringLiteral("Preços novos"), {}},
      0);
  EXPECT_EQ(primeiro, 1);
  EXPECT_EQ(segundo, 2);
  EXPECT_FALSE(QFileInfo::exists(mail::arquivoPedEnv(5)));
  EXPECT_EQ(texto(main(), QStringLiteral("select NOME from EMAENV where ID = 1")), QStringLiteral("MARIA"));
  EXPECT_EQ(texto(main(), QStringLiteral("select USUARIO from EMAENV where ID = 1")), QStringLiteral("JOAO"));
  EXPECT_EQ(texto(main(), QStringLiteral("select NOME from EMAENV where ID = 2")), QStringLiteral("fabrica@exemplo.com.br"));
  EXPECT_EQ(texto(main(), QStringLiteral("select USUARIO from EMAENV where ID = 2")), QStringLiteral("fabrica@exemplo.com.br"));
  EXPECT_EQ(mail::registro::caminhosDosAnexos(main(), 1),
            (QStringList{QStringLiteral("C:\\RepPelm\\Email\\P30_1.pdf"), QStringLiteral("C:\\RepPelm\\Email\\P31_1.pdf")}));
  EXPECT_EQ(conta(main(), QStringLiteral("select min(ID) from ANEXO")), 1);

  const auto quantos = [&](const mail::registro::Filtro& f) {
    auto q = mail::registro::lista(main(), f);
    q->exec();
    int n = 0;
    while (q->next()) ++n;
    return n;
  };
  using B = mail::registro::Busca;
  EXPECT_EQ(quantos({}), 2);
  EXPECT_EQ(quantos({B::Assunto, {}, {}, QStringLiteral("REPOSIÇÃO")}), 1);
  EXPECT_EQ(quantos({B::Corpo, {}, {}, QStringLiteral("preços")}), 1);
  EXPECT_EQ(quantos({B::SoData, QDate::currentDate().addDays(-1), QDate::currentDate().addDays(-1), {}}), 0);
  EXPECT_EQ(quantos({B::SoData, QDate(), QDate::currentDate().addDays(-1), {}}), 2);  // no start: no period

  const auto e = mail::registro::le(main(), 1);
  ASSERT_TRUE(e);
  const QString reenvio = mail::registro::corpoReenvio(*e);
  EXPECT_TRUE(reenvio.startsWith(QStringLiteral("Enviado em: ") + QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))));
  EXPECT_TRUE(reenvio.endsWith(QStringLiteral("Por: maria@exemplo.com.br\nAssunto: Pedido de reposição\n \n \nOlá\nsegue")));

  mail::registro::elimina(main(), 1);
  EXPECT_EQ(conta(main(), QStringLiteral("select count(*) from ANEXO")), 0);
  EXPECT_EQ(mail::registro::grava(main(), {QStringLiteral("x@y.com.br"), {}, {}, {}}, 0), 3);
}

// Every active member marked and every other active customer unmarked;
// the addresses by name, one each; those without one named.
TEST_F(Dados, ASegmentGivesItsActiveCustomersWithAndWithoutAddresses) {
  exec(trans(), QStringLiteral("insert into SEGMENTO values (4, 'CALÇADOS')"));
  cliente(1, QStringLiteral("CARLA MODAS"), QStringLiteral("carla@exemplo.com.br"));
  cliente(2, QStringLiteral("ANA CALÇADOS"), QStringLiteral("Ana@Exemplo.com.br"));
  cliente(3, QStringLiteral("BETO SEM EMAIL"), QStringLiteral(".."));
  cliente(4, QStringLiteral("DANI DESATIVADA"), QStringLiteral("dani@exemplo.com.br"), 1);
  cliente(5, QStringLiteral("EDU FORA"), QStringLiteral("edu@exemplo.com.br"));
  cliente(6, QStringLiteral("FABI MESMO EMAIL"), QStringLiteral("carla@exemplo.com.br"));
  cliente(7, QStringLiteral("GIL ERRADO"), QStringLiteral("gil@"));
  exec(main(), QStringLiteral("update CLIENTE set SELECIONADO = 1 where CODIGO in (4, 5)"));
  for (int c : {1, 2, 3, 4, 6, 7})
    exec(trans(), QStringLiteral("insert into SEGCLI values (%1, 4, 'CALÇADOS')").arg(c));

  const mail::segmento::Destinatarios d = mail::segmento::prepara(inst.dm(), 4);
  QStringList enderecos;
  for (const auto& c : d.comEndereco) enderecos << c.email;
  EXPECT_EQ(enderecos, (QStringList{QStringLiteral("ana@exemplo.com.br"), QStringLiteral("carla@exemplo.com.br")}));
  EXPECT_EQ(d.semEndereco, (QStringList{QStringLiteral("BETO SEM EMAIL"), QStringLiteral("GIL ERRADO")}));
  EXPECT_EQ(texto(main(), QStringLiteral("select list(CODIGO) from (select CODIGO from CLIENTE where SELECIONADO = 1 "
                                         "order by CODIGO)")),
            QStringLiteral("1,2,3,4,6,7"));
}
