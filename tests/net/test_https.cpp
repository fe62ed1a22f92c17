// The HTTPS layer against a local server answering what each test writes.
#include <QJsonArray>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "net/ServidorTeste.h"
#include "platform/net/Https.h"

using net::Falha;
using testnet::Certificado;
using testnet::ServidorTeste;

namespace {

const QJsonObject kEmpresa{{QStringLiteral("nome"), QStringLiteral("LOJA DO ZÉ LTDA")}, {QStringLiteral("numero"), 42}};

}  // namespace

TEST(Https, AnObjectComesBackWithItsValues) {
  ServidorTeste s;
  s.responde(QStringLiteral("/v1/cnpj/1"), 200, kEmpresa);
  const net::Resposta r = net::getJson(s.base() + QStringLiteral("/v1/cnpj/1"));
  ASSERT_TRUE(r.ok()) << r.texto.toStdString();
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(r.objeto, kEmpresa);
  EXPECT_EQ(s.pedidos(), QStringList{QStringLiteral("/v1/cnpj/1")});
}

// Each way a request can fail is told apart, with the server's own text
// for an error status.
TEST(Https, FailuresAreToldApart) {
  ServidorTeste s;
  s.responde(QStringLiteral("/limite"), 429, QStringLiteral("Too many requests, please try again later."));
  s.responde(QStringLiteral("/erro"), 500, QJsonObject{{QStringLiteral("message"), QStringLiteral("Falha interna")}});
  s.responde(QStringLiteral("/html"), 200, QStringLiteral("<html>manutenção</html>"));
  s.responde(QStringLiteral("/lista"), 200, QJsonArray{1, 2});
  s.responde(QStringLiteral("/lento"), 200, kEmpresa, 3);
  // an error status with more than an answer may hold, or cut short, is
  // still the server's error; an answer cut short is no failure to connect
  s.responde(QStringLiteral("/erro-longo"), 500, QString(5 * 1024 * 1024, QLatin1Char('x')));
  s.responde(QStringLiteral("/erro-cortado"), 500, QJsonObject{{QStringLiteral("message"), QStringLiteral("Falha")}}, 0, true);
  s.responde(QStringLiteral("/cortada"), 200, kEmpresa, 0, true);
  struct Caso {
    const char* caminho;
    Falha falha;
    int status;
    QString texto;
  } casos[] = {
      {"/limite", Falha::Status, 429, QStringLiteral("Too many requests, please try again later.")},
      {"/erro", Falha::Status, 500, QStringLiteral("Falha interna")},
      {"/html", Falha::NaoJson, 200, QString()},
      {"/lista", Falha::NaoJson, 200, QString()},
      {"/lento", Falha::TempoEsgotado, 0, QString()},
      {"/erro-longo", Falha::Status, 500, QString()},
      {"/erro-cortado", Falha::Status, 500, QString()},
      {"/cortada", Falha::RespostaIncompleta, 200, QString()},
  };
  net::Opcoes o;
  o.tempoLimiteMs = 700;
  for (const Caso& c : casos) {
    const net::Resposta r = net::getJson(s.base() + QLatin1String(c.caminho), o);
    EXPECT_EQ(r.falha, c.falha) << c.caminho;
    EXPECT_EQ(r.status, c.status) << c.caminho;
    if (!c.texto.isEmpty()) {
      EXPECT_EQ(r.texto, c.texto) << c.caminho;
    }
    EXPECT_TRUE(r.objeto.isEmpty()) << c.caminho;
  }
  EXPECT_TRUE(net::descreve(net::getJson(s.base() + QStringLiteral("/erro-longo")))
                  .startsWith(QStringLiteral("o serviço respondeu com erro 500")));
  EXPECT_EQ(net::descreve(net::getJson(s.base() + QStringLiteral("/limite"))),
            QStringLiteral("o serviço respondeu com erro 429: Too many requests, please try again later."));
}

TEST(Https, NobodyListeningIsNoConnection) {
  QTcpServer livre;
  ASSERT_TRUE(livre.listen(QHostAddress::LocalHost));
  const quint16 porta = livre.serverPort();
  livre.close();
  const net::Resposta r = net::getJson(QStringLiteral("http://127.0.0.1:%1/x").arg(porta));
  EXPECT_EQ(r.falha, Falha::SemConexao);
  EXPECT_EQ(r.status, 0);
}

// Plain http only reaches the loopback test servers; nothing else is asked.
TEST(Https, OnlyHttpsLeavesTheMachine) {
  const struct {
    const char* url;
    bool permitido;
  } casos[] = {
      {"https://brasilapi.com.br/api/cnpj/v1/1", true}, {"http://127.0.0.1:8080/v1", true},
      {"http://localhost:8080/v1", false},              {"http://brasilapi.com.br/api", false},
      {"ftp://127.0.0.1/x", false},                     {"https://", false},
      {"", false},
  };
  for (const auto& c : casos) EXPECT_EQ(net::enderecoPermitido(QLatin1String(c.url)), c.permitido) << c.url;
  const net::Resposta r = net::getJson(QStringLiteral("http://brasilapi.com.br/api/cnpj/v1/1"));
  EXPECT_EQ(r.falha, Falha::EnderecoInvalido);
}

// The certificate must come from a trusted authority and name the host.
TEST(Https, CertificateAndHostAreChecked) {
  Certificado proprio(QStringLiteral("127.0.0.1"));
  Certificado outroNome(QStringLiteral("outro.exemplo.com.br"));
  ServidorTeste certo(proprio.cert, proprio.chave);
  ServidorTeste errado(outroNome.cert, outroNome.chave);
  certo.responde(QStringLiteral("*"), 200, kEmpresa);
  errado.responde(QStringLiteral("*"), 200, kEmpresa);

  net::Opcoes confia;
  confia.arquivoCa = proprio.cert;
  const net::Resposta ok = net::getJson(certo.base(true) + QStringLiteral("/a"), confia);
  EXPECT_TRUE(ok.ok()) << ok.texto.toStdString();
  EXPECT_EQ(ok.objeto, kEmpresa);

  // the system's store does not know a self-signed certificate
  EXPECT_EQ(net::getJson(certo.base(true) + QStringLiteral("/a")).falha, Falha::Seguranca);
  // trusted, but made out to another host
  net::Opcoes confiaOutro;
  confiaOutro.arquivoCa = outroNome.cert;
  EXPECT_EQ(net::getJson(errado.base(true) + QStringLiteral("/a"), confiaOutro).falha, Falha::Seguranca);
  // the answers of the refused connections were never asked for
  EXPECT_EQ(certo.pedidos().size(), 1);
  EXPECT_TRUE(errado.pedidos().isEmpty());
}
