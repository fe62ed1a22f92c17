// The mail layer against a real SMTP server (aiosmtpd) on 127.0.0.1: what
// arrives is read back by Python's own e-mail parser.
#include <QCryptographicHash>
#include <QFile>
#include <QJsonArray>
#include <QTcpServer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "mail/ServidorSmtp.h"
#include "platform/mail/Smtp.h"

using mail::Falha;
using testmail::Config;
using testmail::ServidorSmtp;

namespace {

// Sends messages with mail::envia to local test servers and compares both ends: the Resultado
// given to the sender and the records kept by the server. servidor and simples build a connection
// setup and a minimal valid message, and the tests change only what they are about. They go from
// whole delivery over STARTTLS and implicit TLS, through failures during the exchange, to messages
// refused before any connection. A ServidorSmtp has to stay alive while messages are sent to it,
// since the setup carries only its port and certificate.
QString sha256(const QByteArray& b) {
  return QString::fromLatin1(QCryptographicHash::hash(b, QCryptographicHash::Sha256).toHex());
}

// The server's own certificate is given as the authority file, because a self-made one is not in
// the system's store; without it the TLS cases would end in Falha::Seguranca. With no user and
// password given, both stay empty.
mail::Servidor servidor(const ServidorSmtp& s, mail::Seguranca seg, const QString& usuario = QString(),
                        const QString& senha = QString()) {
  mail::Servidor v;
  v.host = QStringLiteral("127.0.0.1");
  v.porta = s.porta();
  v.seguranca = seg;
  v.usuario = usuario;
  v.senha = senha;
  v.arquivoCa = s.certificado();
  v.tempoLimiteMs = 5000;
  return v;
}

// Valid as it stands, so a failure in a test comes from what that test changed. The accents in the
// sender's name and the body make even this message need encoding.
mail::Mensagem simples(const QString& para = QStringLiteral("cliente@exemplo.com.br")) {
  mail::Mensagem m;
  m.remetente = {QStringLiteral("Representações Ávila"), QStringLiteral("vendas@avila.com.br")};
  m.para = {para};
  m.assunto = QStringLiteral("Teste");
  m.corpo = QStringLiteral("Olá");
  return m;
}

}  // namespace

// Over STARTTLS with AUTH: every recipient in the envelope, the hidden copy
// in no header, accents intact in the subject, names and body, the
// attachment byte for byte under its own (accented) name, and nothing but
// ASCII on the wire.
TEST(Smtp, AMessageArrivesWholeOverStartTls) {
  ServidorSmtp s({QStringLiteral("starttls"), QStringLiteral("vendas@avila.com.br"), QStringLiteral("s3nh@ção")});
  QTemporaryDir dir;
  QByteArray pdf("%PDF-1.4\n");
  // 7 and 256 share no factor, so every run of 256 steps yields each byte value once, 16 times
  // over in 4096 bytes. The attachment therefore holds NUL, CR, LF and bytes above 127, which
  // would not survive being sent as text.
  for (int i = 0; i < 4096; ++i) pdf.append(char(i * 7 % 256));
  const QString arquivo = dir.filePath(QStringLiteral("P1234_16122026093015.pdf"));
  QFile f(arquivo);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(pdf);
  // Closing flushes the buffered bytes to disk; the file must be complete before envia reads it.
  f.close();

  mail::Mensagem m = simples();
  m.para = {QStringLiteral("cliente@exemplo.com.br"), QStringLiteral("compras@exemplo.com.br")};
  m.copia = {QStringLiteral("gerente@exemplo.com.br")};
  m.copiaOculta = {QStringLiteral("arquivo@avila.com.br")};
  m.assunto = QStringLiteral("EMPR.: CALÇADOS SÃO JOÃO Pedido nr: 1234 de:  LOJA DA CONCEIÇÃO — pedido de "
                             "reposição com a coleção de verão, atenção ao prazo");
  // Awkward on purpose: it starts with an empty line, has a leading space and a double one, and
  // holds a line with a single dot. In SMTP that line ends the message unless the sender doubles
  // the dot, so "Fim" would be lost.
  m.corpo = QStringLiteral("\r\n Pedido nr: 1234 de:  Calçados São João\r\nAtenção: não há ônus.\r\n.\r\nFim");
  // The same file goes twice: with an empty name it must arrive under its file name, and otherwise
  // under the name given.
  m.anexos = {{arquivo, QString()}, {arquivo, QStringLiteral("Pedido nº 1234 – coleção verão.pdf")}};
  m.confirmacaoLeitura = true;

  const mail::Resultado r = mail::envia(servidor(s, mail::Seguranca::StartTls, QStringLiteral("vendas@avila.com.br"),
                                                 QStringLiteral("s3nh@ção")),
                                        m);
  ASSERT_TRUE(r.ok()) << mail::descreve(r).toStdString();
  const auto recebidas = s.recebidas();
  ASSERT_EQ(recebidas.size(), 1);
  const QJsonObject& e = recebidas[0];
  EXPECT_TRUE(e[QStringLiteral("tls")].toBool());
  EXPECT_TRUE(e[QStringLiteral("autenticado")].toBool());
  EXPECT_TRUE(e[QStringLiteral("ascii")].toBool());
  EXPECT_EQ(e[QStringLiteral("de")].toString(), QStringLiteral("vendas@avila.com.br"));
  // The envelope lists para, then copia, then copiaOculta. This is the one place where the hidden
  // recipient may show, as the server needs it to deliver.
  EXPECT_EQ(e[QStringLiteral("para")].toArray().toVariantList(),
            (QVariantList{QStringLiteral("cliente@exemplo.com.br"), QStringLiteral("compras@exemplo.com.br"),
                          QStringLiteral("gerente@exemplo.com.br"), QStringLiteral("arquivo@avila.com.br")}));
  EXPECT_EQ(e[QStringLiteral("assunto")].toString(), m.assunto);
  EXPECT_EQ(e[QStringLiteral("from")].toString(), QStringLiteral("Representações Ávila <vendas@avila.com.br>"));
  EXPECT_EQ(e[QStringLiteral("to")].toString(), QStringLiteral("cliente@exemplo.com.br, compras@exemplo.com.br"));
  EXPECT_EQ(e[QStringLiteral("cc")].toString(), QStringLiteral("gerente@exemplo.com.br"));
  EXPECT_EQ(e[QStringLiteral("bcc")].toString(), QString());
  // Searches the raw message, so the hidden address is caught in any header or plain text, not
  // just in a Bcc line.
  EXPECT_FALSE(s.bruta(1).contains("arquivo@avila"));
  EXPECT_EQ(e[QStringLiteral("confirmacao")].toString(), QStringLiteral("vendas@avila.com.br"));
  EXPECT_EQ(e[QStringLiteral("corpo")].toString().toStdString(),
            QStringLiteral("\r\n Pedido nr: 1234 de:  Calçados São João\r\nAtenção: não há ônus.\r\n.\r\nFim").toStdString());
  const QJsonArray anexos = e[QStringLiteral("anexos")].toArray();
  ASSERT_EQ(anexos.size(), 2);
  EXPECT_EQ(anexos[0][QStringLiteral("nome")].toString(), QStringLiteral("P1234_16122026093015.pdf"));
  EXPECT_EQ(anexos[1][QStringLiteral("nome")].toString(), QStringLiteral("Pedido nº 1234 – coleção verão.pdf"));
  // Both attachments come from one file, so one hash serves for both.
  for (const auto& a : anexos) EXPECT_EQ(a[QStringLiteral("sha256")].toString(), sha256(pdf));
}

TEST(Smtp, ImplicitTlsCarriesTheMessageFromTheFirstByte) {
  ServidorSmtp s({QStringLiteral("tls"), QStringLiteral("u@avila.com.br"), QStringLiteral("x")});
  const mail::Resultado r =
      mail::envia(servidor(s, mail::Seguranca::TlsImplicito, QStringLiteral("u@avila.com.br"), QStringLiteral("x")),
                  simples());
  ASSERT_TRUE(r.ok()) << mail::descreve(r).toStdString();
  ASSERT_EQ(s.recebidas().size(), 1);
  EXPECT_TRUE(s.recebidas()[0][QStringLiteral("tls")].toBool());
  EXPECT_TRUE(s.recebidas()[0][QStringLiteral("autenticado")].toBool());
}

// Each way a send fails is told apart, with the server's own reply where
// it gave one; none delivers anything.
TEST(Smtp, FailuresAreToldApartWithTheServersText) {
  ServidorSmtp simplesComSenha({QStringLiteral("simples"), QStringLiteral("u@avila.com.br"), QStringLiteral("x")});
  // The last entry is a recipient this server turns down, used by the "destinatário recusado"
  // case.
  ServidorSmtp starttls({QStringLiteral("starttls"), QStringLiteral("u@avila.com.br"), QStringLiteral("x"),
                         {QStringLiteral("sumiu@exemplo.com.br")}});
  ServidorSmtp mudo(Config(QStringLiteral("mudo")));
  ServidorSmtp calaAposDados(Config(QStringLiteral("cala-apos-dados")));
  ServidorSmtp cai(Config(QStringLiteral("cai-no-remetente")));
  QTcpServer fechado;
  // With no port given, the system picks a free one. The number has to be read before close(), and
  // afterwards nobody listens there, so a connection is refused at once instead of timing out.
  ASSERT_TRUE(fechado.listen(QHostAddress::LocalHost));
  const int portaFechada = fechado.serverPort();
  fechado.close();

  using S = mail::Seguranca;
  // conectou is the value expected in the result, which separates failures before a usable
  // connection from later ones. texto is the start of the server's reply; when empty, the reply is
  // not compared.
  struct Caso {
    const char* nome;
    mail::Servidor servidor;
    QString para;
    Falha falha;
    bool conectou;
    QString texto;  // in the reply
  };
  mail::Servidor semServidor = servidor(starttls, S::StartTls);
  semServidor.porta = portaFechada;
  mail::Servidor calado = servidor(mudo, S::StartTls);
  // These servers stop answering, so the case lasts as long as the limit; one second replaces the
  // usual five to keep the test short.
  calado.tempoLimiteMs = 1000;
  // silent once the message is sent: one wait of the time-out, and the
  // connection then closed without waiting again for the QUIT
  mail::Servidor semFim = servidor(calaAposDados, S::Nenhuma);
  semFim.tempoLimiteMs = 1000;
  mail::Servidor semCa = servidor(starttls, S::StartTls, QStringLiteral("u@avila.com.br"), QStringLiteral("x"));
  // User and password are right here, so the only thing left to fail is the check of the
  // certificate, now against no given authority.
  semCa.arquivoCa.clear();
  mail::Servidor vazio;
  const QString cliente = QStringLiteral("cliente@exemplo.com.br");
  // A password over an unencrypted link is refused before connecting, hence conectou false. When
  // encryption is asked for and the server lacks STARTTLS, the send must stop with Seguranca and
  // not go on in plain text.
  const Caso casos[] = {
      {"senha em texto puro", servidor(simplesComSenha, S::Nenhuma, QStringLiteral("u@avila.com.br"), QStringLiteral("x")),
       cliente, Falha::SenhaSemCriptografia, false, QString()},
      {"sem STARTTLS", servidor(simplesComSenha, S::StartTls, QStringLiteral("u@avila.com.br"), QStringLiteral("x")),
       cliente, Falha::Seguranca, true, QString()},
      {"senha errada", servidor(starttls, S::StartTls, QStringLiteral("u@avila.com.br"), QStringLiteral("errada")),
       cliente, Falha::Autenticacao, true, QStringLiteral("535")},
      {"destinatário recusado", servidor(starttls, S::StartTls, QStringLiteral("u@avila.com.br"), QStringLiteral("x")),
       QStringLiteral("sumiu@exemplo.com.br"), Falha::Recusada, true, QStringLiteral("550 5.1.1")},
      {"certificado desconhecido", semCa, cliente, Falha::Seguranca, true, QString()},
      {"porta fechada", semServidor, cliente, Falha::Conexao, false, QString()},
      {"servidor mudo", calado, cliente, Falha::TempoEsgotado, false, QString()},
      {"mudo depois da mensagem", semFim, cliente, Falha::TempoEsgotado, true, QString()},
      {"ligação caída", servidor(cai, S::Nenhuma), cliente, Falha::Conexao, true, QString()},
      {"sem configuração", vazio, cliente, Falha::Configuracao, false, QString()},
  };
  for (const Caso& c : casos) {
    const mail::Resultado r = mail::envia(c.servidor, simples(c.para));
    EXPECT_EQ(r.falha, c.falha) << c.nome << ": " << mail::descreve(r).toStdString();
    EXPECT_EQ(r.conectou, c.conectou) << c.nome;
    if (!c.texto.isEmpty()) {
      EXPECT_TRUE(r.texto.startsWith(c.texto)) << c.nome << ": " << r.texto.toStdString();
    }
    EXPECT_FALSE(mail::descreve(r).isEmpty()) << c.nome;
    EXPECT_FALSE(mail::descreve(r).contains(QStringLiteral("x\""))) << c.nome;
  }
  // The message did arrive although the send ended in TempoEsgotado: a time-out after the data
  // does not prove that nothing was delivered, so sending again may duplicate it.
  EXPECT_EQ(calaAposDados.recebidas().size(), 1);
  EXPECT_TRUE(mail::descreve(mail::envia(servidor(cai, S::Nenhuma), simples(cliente)))
                  .startsWith(QStringLiteral("a ligação com o servidor de email caiu")));
  // Cases that failed on encryption, password, recipient or certificate ran against these two
  // servers, and none may leave a message behind.
  EXPECT_TRUE(simplesComSenha.recebidas().isEmpty());
  EXPECT_TRUE(starttls.recebidas().isEmpty());
}

// What the message itself must be before anything is sent.
TEST(Smtp, AMessageThatCannotBeBuiltIsRefusedBeforeConnecting) {
  // muda spoils one thing in a valid message, and erro is a piece of the text confere must return.
  // The line breaks matter because a subject such as "Oi\r\nBcc: ..." would otherwise add a
  // header, and with it a recipient.
  struct Caso {
    const char* nome;
    std::function<void(mail::Mensagem&)> muda;
    QString erro;
  } casos[] = {
      {"assunto com quebra", [](mail::Mensagem& m) { m.assunto = QStringLiteral("Oi\r\nBcc: todos@x.com"); },
       QStringLiteral("quebra de linha")},
      {"nome com quebra", [](mail::Mensagem& m) { m.remetente.nome = QStringLiteral("A\nB"); },
       QStringLiteral("quebra de linha")},
      {"endereço inválido", [](mail::Mensagem& m) { m.para = {QStringLiteral("cliente@")}; },
       QStringLiteral("endereço inválido")},
      {"endereço com injeção", [](mail::Mensagem& m) { m.copia = {QStringLiteral("a@b.com\r\nX: y")}; },
       QStringLiteral("endereço inválido")},
      {"sem destinatário", [](mail::Mensagem& m) { m.para.clear(); }, QStringLiteral("destinatário")},
      {"remetente vazio", [](mail::Mensagem& m) { m.remetente.email.clear(); }, QStringLiteral("remetente")},
      {"anexo ausente", [](mail::Mensagem& m) { m.anexos = {{QStringLiteral("/nao/existe.pdf"), QString()}}; },
       QStringLiteral("anexo não encontrado")},
  };
  for (const Caso& c : casos) {
    mail::Mensagem m = simples();
    c.muda(m);
    EXPECT_TRUE(mail::confere(m).contains(c.erro)) << c.nome << ": " << mail::confere(m).toStdString();
    mail::Servidor local;
    local.host = QStringLiteral("127.0.0.1");
    // Nothing is expected to listen on port 1, so an attempt to connect would end in another
    // Falha. Getting Falha::Mensagem shows that the message is checked first.
    local.porta = 1;
    const mail::Resultado r = mail::envia(local, m);
    EXPECT_EQ(r.falha, Falha::Mensagem) << c.nome;
  }
  // Semicolons and commas both separate, spaces are trimmed, letters go to lower case and empty
  // pieces vanish: the five pieces here leave two addresses.
  EXPECT_EQ(mail::separaEnderecos(QStringLiteral(" A@B.com ;; c@d.com.br,")),
            (QStringList{QStringLiteral("a@b.com"), QStringLiteral("c@d.com.br")}));
}
