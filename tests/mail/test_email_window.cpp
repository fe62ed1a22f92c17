// The e-mail window against a real mail server: the order e-mail, the
// failures that leave the order unsent, bad input, the segment mailing, the
// log window and the mail client.
#include <QCheckBox>
#include <QComboBox>
#include <QCryptographicHash>
#include <QFileInfo>
#include <QJsonArray>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include "mail/Assinaturas.h"
#include "mail/ClienteEmail.h"
#include "mail/Fixture.h"
#include "mail/PedidoEmail.h"
#include "mail/Registro.h"
#include "mail/RepIteDet002.h"
#include "mail/RepIteDet066.h"
#include "mail/RepIteDet071.h"
#include "mail/RepIteDet077.h"
#include "mail/RepIteDet113.h"
#include "mail/Rolagem.h"
#include "mail/Situacao.h"
#include "platform/ui/DataGrid.h"

using email::Base;
using email::processa;
using testmail::Config;
using testmail::ServidorSmtp;

namespace {

const QString kAviso = QStringLiteral("EMAIL ENVIADO COM  S U C E S S O ..");

QByteArray pdf() {
  QByteArray b("%PDF-1.4\n");
  for (int i = 0; i < 3000; ++i) b.append(char(i * 13 % 256));
  return b;
}

class JanelaEmail : public Base {
 protected:
  void SetUp() override {
    Base::SetUp();
    representada(1, QStringLiteral("CALÇADOS SÃO JOÃO LTDA"), QStringLiteral("SÃO JOÃO"));
    cliente(7, QStringLiteral("LOJA DA CONCEIÇÃO"), QStringLiteral("conceicao@exemplo.com.br"));
    pedido(1234, 7, 1);
    m_pdf = arquivo(QStringLiteral("P1234_16122026093015.pdf"), pdf());
  }
  // Runs f on the e-mail window once it is shown modally (other modal
  // windows are answered at once), then closes it.
  void naJanelaDeEmail(std::function<void(TRepForDet002&)> f) {
    dlg.onModal = [f](QDialog* d) {
      if (auto* w = qobject_cast<TRepForDet002*>(d)) {
        w->show();
        processa();
        f(*w);
        w->close();
      }
      return 0;
    };
  }
  // antes: the body as "Envia" is clicked (its signature added), corpo:
  // as the send leaves it.
  void enviaAoAbrir(QString* corpo = nullptr, QString* antes = nullptr) {
    naJanelaDeEmail([corpo, antes](TRepForDet002& w) {
      w.edtTo->setFocus();
      if (antes) *antes = w.corpo();
      w.Envia->click();
      if (corpo) *corpo = w.corpo();
    });
  }
  int registrados() { return conta(main(), QStringLiteral("select count(*) from EMAENV")); }
  mail::situacao::Flags situacao() { return mail::situacao::le(trans(), 1234); }

  QString m_pdf;
};

}  // namespace

// The order's PDF arrives byte for byte under its name, subject and body
// with their accents, the signature added once; then, and only then, the
// order is marked sent to the customer and the mail logged; the window
// closes by itself and the attachment list is gone.
TEST_F(JanelaEmail, AnOrderEmailArrivesWithItsPdfAndMarksTheOrderSent) {
  ServidorSmtp s(Config(QStringLiteral("starttls"), QStringLiteral("vendas@avila.com.br"), QStringLiteral("s3nh@")));
  configura(s);
  mail::gravaAssinatura(main(), 0, QString(), QStringLiteral("Att.,\nMaria Ávila"), std::nullopt);
  bool fechou = false;
  naJanelaDeEmail([&](TRepForDet002& w) {
    EXPECT_EQ(w.lvFiles->count(), 1);
    w.edtTo->setFocus();  // a second entry adds no second signature
    w.Memo1->setFocus();
    w.edtTo->setFocus();
    w.Envia->click();
    fechou = !w.isVisible();
  });
  EXPECT_TRUE(mail::pedido::enviaPedidoEmail(1234, m_pdf));
  EXPECT_TRUE(fechou);
  EXPECT_TRUE(dlg.texts().contains(kAviso)) << dlg.texts().join(QLatin1Char('|')).toStdString();

  const auto recebidas = s.recebidas();
  ASSERT_EQ(recebidas.size(), 1);
  const QJsonObject& e = recebidas[0];
  EXPECT_EQ(e[QStringLiteral("para")].toArray().toVariantList(), QVariantList{QStringLiteral("conceicao@exemplo.com.br")});
  EXPECT_EQ(e[QStringLiteral("assunto")].toString(),
            QStringLiteral("EMPR.: SÃO JOÃO Pedido nr: 1234 de:  LOJA DA CONCEIÇÃO"));
  EXPECT_EQ(e[QStringLiteral("corpo")].toString().toStdString(),
            QStringLiteral("\r\n Pedido nr: 1234 de:  CALÇADOS SÃO JOÃO LTDA\r\nAtt.,\r\nMaria Ávila").toStdString());
  EXPECT_EQ(e[QStringLiteral("from")].toString(), QStringLiteral("Representações Ávila <vendas@avila.com.br>"));
  const QJsonArray anexos = e[QStringLiteral("anexos")].toArray();
  ASSERT_EQ(anexos.size(), 1);
  EXPECT_EQ(anexos[0][QStringLiteral("nome")].toString(), QStringLiteral("P1234_16122026093015.pdf"));
  EXPECT_EQ(anexos[0][QStringLiteral("sha256")].toString(),
            QString::fromLatin1(QCryptographicHash::hash(pdf(), QCryptographicHash::Sha256).toHex()));

  EXPECT_EQ(situacao().sitCli, 1);
  EXPECT_EQ(situacao().sitRep, 0);
  EXPECT_EQ(registrados(), 1);
  EXPECT_EQ(texto(main(), QStringLiteral("select ANEXADO from ANEXO")),
            QStringLiteral("C:\\RepPelm\\Email\\P1234_16122026093015.pdf"));
  EXPECT_FALSE(QFileInfo::exists(mail::arquivoListaAnexos(0)));
}

// A server that refuses the password or the recipient, or never answers:
// the user is told (with the server's words, never written into the mail's
// text), the order stays unsent and nothing is logged.
TEST_F(JanelaEmail, AFailedSendLeavesTheOrderUnsentAndTheLogEmpty) {
  struct Caso {
    const char* nome;
    Config servidor;
    QString senha;
    QString aviso;
    QString resposta;  // the server's reply, said to the user
  } casos[] = {
      {"senha recusada",
       Config(QStringLiteral("starttls"), QStringLiteral("vendas@avila.com.br"), QStringLiteral("certa")),
       QStringLiteral("errada"), QStringLiteral("EMAIL COM ERRO - (VERIFIQUE CONFIGURAÇÃO) NÃO ENVIADO!!!"),
       QStringLiteral("535")},
      {"destinatário recusado",
       Config(QStringLiteral("starttls"), QStringLiteral("vendas@avila.com.br"), QStringLiteral("certa"),
              {QStringLiteral("conceicao@exemplo.com.br")}),
       QStringLiteral("certa"), QStringLiteral("EMAIL COM ERRO - (VERIFIQUE CONFIGURAÇÃO) NÃO ENVIADO!!!"),
       QStringLiteral("550 5.1.1")},
      {"servidor mudo", Config(QStringLiteral("mudo")), QStringLiteral("certa"),
       QStringLiteral("PROVÁVEL ERRO DE CONFIGURAÇÃO - NÃO ENVIADO!!!"), QString()},
  };
  static QStringList avisosDoPrograma;
  const QtMessageHandler anterior =
      qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& m) { avisosDoPrograma << m; });
  for (const Caso& c : casos) {
    ServidorSmtp s(c.servidor);
    configura(s, c.senha);
    shell::Settings::setValue(QStringLiteral("Email/TempoLimite"), 1);
    dlg.clear();
    avisosDoPrograma.clear();
    QString corpo, antes;
    enviaAoAbrir(&corpo, &antes);
    EXPECT_FALSE(mail::pedido::enviaPedidoEmail(1234, m_pdf)) << c.nome;
    // the program's own log keeps the server's answer, never the password
    const QString log = avisosDoPrograma.filter(QStringLiteral("Email nao enviado")).join(QLatin1Char('|'));
    EXPECT_TRUE(log.contains(QStringLiteral("conceicao@exemplo.com.br"))) << c.nome << ": " << log.toStdString();
    EXPECT_TRUE(log.contains(c.resposta)) << c.nome << ": " << log.toStdString();
    EXPECT_FALSE(log.contains(c.senha)) << c.nome;
    const QString avisos = dlg.texts().join(QLatin1Char('|'));
    EXPECT_TRUE(avisos.contains(c.aviso)) << c.nome << ": " << avisos.toStdString();
    EXPECT_FALSE(avisos.contains(kAviso)) << c.nome;
    EXPECT_TRUE(avisos.contains(c.resposta)) << c.nome << ": " << avisos.toStdString();
    EXPECT_TRUE(antes.startsWith(QStringLiteral("\n Pedido nr: 1234 de:  CALÇADOS SÃO JOÃO LTDA"))) << c.nome;
    EXPECT_EQ(corpo, antes) << c.nome;
    EXPECT_TRUE(s.recebidas().isEmpty()) << c.nome;
    EXPECT_EQ(situacao().sitCli, 0) << c.nome;
    EXPECT_EQ(registrados(), 0) << c.nome;
    EXPECT_FALSE(QFileInfo::exists(mail::arquivoListaAnexos(0))) << c.nome;
  }
  qInstallMessageHandler(anterior);
}

// "Envia" refused by the server three times, the address then corrected in
// its field and sent: the manufacturer receives the body as typed, without
// a line of the server's answers.
TEST_F(JanelaEmail, RefusedSendsLeaveTheMailAsTyped) {
  ServidorSmtp s(Config(QStringLiteral("starttls"), QStringLiteral("vendas@avila.com.br"), QStringLiteral("s3nh@"),
                        {QStringLiteral("conceicao@exemplo.com.br")}));
  configura(s);
  QStringList corpos;
  QString antes;
  naJanelaDeEmail([&](TRepForDet002& w) {
    w.edtTo->setFocus();  // the firm's lines are added as it is entered
    antes = w.corpo();
    for (int i = 0; i < 3; ++i) {
      w.Envia->click();
      processa();
      corpos << w.corpo();
    }
    w.edtTo->setFocus();
    w.edtTo->selectAll();
    QTest::keyClicks(w.edtTo, QStringLiteral("compras@exemplo.com.br"));
    w.Envia->click();
  });
  EXPECT_TRUE(mail::pedido::enviaPedidoEmail(1234, m_pdf));
  EXPECT_TRUE(antes.startsWith(QStringLiteral("\n Pedido nr: 1234 de:  CALÇADOS SÃO JOÃO LTDA")));
  EXPECT_EQ(corpos, QStringList(3, antes));
  EXPECT_EQ(dlg.texts().filter(QStringLiteral("550 5.1.1")).size(), 3) << dlg.texts().join(QLatin1Char('|')).toStdString();
  const auto recebidas = s.recebidas();
  ASSERT_EQ(recebidas.size(), 1);
  EXPECT_EQ(recebidas[0][QStringLiteral("para")].toArray().toVariantList(),
            QVariantList{QStringLiteral("compras@exemplo.com.br")});
  EXPECT_EQ(recebidas[0][QStringLiteral("corpo")].toString().toStdString(),
            QString(antes).replace(QLatin1Char('\n'), QStringLiteral("\r\n")).toStdString());
  EXPECT_FALSE(recebidas[0][QStringLiteral("corpo")].toString().contains(QStringLiteral("550")));
}

// Bad input is refused before anything leaves, with a clear message.
TEST_F(JanelaEmail, BadInputIsRefusedWithAClearMessage) {
  ServidorSmtp s(Config(QStringLiteral("starttls"), QStringLiteral("vendas@avila.com.br"), QStringLiteral("s3nh@")));
  configura(s);
  struct Caso {
    const char* nome;
    std::function<void(TRepForDet002&)> prepara;
    QString aviso;
  } casos[] = {
      {"endereço inválido", [](TRepForDet002& w) { w.setPara(QStringLiteral("conceicao@")); },
       QStringLiteral("EMAIL NÃO ENVIADO: endereço inválido: \"conceicao@\"")},
      {"cópia inválida", [](TRepForDet002& w) { w.setCopia(QStringLiteral("a@b.com.br;sem arroba")); },
       QStringLiteral("endereço inválido: \"sem arroba\"")},
      {"assunto com quebra", [](TRepForDet002& w) { w.setAssunto(QStringLiteral("Pedido\r\nBcc: todos@x.com")); },
       QStringLiteral("o assunto não pode ter quebra de linha")},
      {"anexo apagado", [this](TRepForDet002&) { QFile::remove(m_pdf); },
       QStringLiteral("EMAIL NÃO ENVIADO: anexo não encontrado")},
  };
  for (const Caso& c : casos) {
    arquivo(QStringLiteral("P1234_16122026093015.pdf"), pdf());
    dlg.clear();
    naJanelaDeEmail([&](TRepForDet002& w) {
      c.prepara(w);
      w.Envia->click();
    });
    EXPECT_FALSE(mail::pedido::enviaPedidoEmail(1234, m_pdf)) << c.nome;
    EXPECT_TRUE(dlg.texts().join(QLatin1Char('|')).contains(c.aviso))
        << c.nome << ": " << dlg.texts().join(QLatin1Char('|')).toStdString();
  }
  // a PDF the print did not make: the window does not even open
  QFile::remove(m_pdf);
  dlg.clear();
  EXPECT_FALSE(mail::pedido::enviaPedidoEmail(1234, m_pdf));
  EXPECT_TRUE(dlg.texts().join(QLatin1Char('|')).contains(QStringLiteral("O PDF DO PEDIDO NÃO FOI GERADO")));
  EXPECT_TRUE(s.recebidas().isEmpty());
  EXPECT_EQ(situacao().sitCli, 0);
  EXPECT_EQ(registrados(), 0);
}

// No settings: the user is sent to window 066 and a send says what is
// missing; a signature that cannot be read is said and left out, not
// replaced by the firm's lines.
TEST_F(JanelaEmail, MissingSettingsAndAnUnreadableSignatureAreSaid) {
  QStringList modais;
  dlg.onModal = [&](QDialog* d) {
    modais << d->objectName();
    if (auto* w = qobject_cast<TRepForDet002*>(d)) {
      w->show();
      processa();
      w->Envia->click();
    }
    return 0;
  };
  EXPECT_FALSE(mail::pedido::enviaPedidoEmail(1234, m_pdf));
  EXPECT_EQ(modais, (QStringList{QStringLiteral("RepForDet002"), QStringLiteral("RepForDet066")}));
  const QString avisos = dlg.texts().join(QLatin1Char('|'));
  EXPECT_TRUE(avisos.contains(QStringLiteral("VAMOS CONFIGURAR O EMAIL")));
  EXPECT_TRUE(avisos.contains(QStringLiteral("PROVÁVEL ERRO DE CONFIGURAÇÃO - NÃO ENVIADO!!!\no email deste usuário "
                                             "não está configurado")))
      << avisos.toStdString();

  exec(main(), QStringLiteral("drop table ASSINATURA"));
  ServidorSmtp s(Config(QStringLiteral("starttls"), QStringLiteral("vendas@avila.com.br"), QStringLiteral("s3nh@")));
  configura(s);
  dlg.clear();
  enviaAoAbrir();
  EXPECT_TRUE(mail::pedido::enviaPedidoEmail(1234, m_pdf));
  EXPECT_TRUE(dlg.texts().join(QLatin1Char('|')).contains(QStringLiteral("Não foi possível ler a assinatura")));
  ASSERT_EQ(s.recebidas().size(), 1);
  EXPECT_FALSE(s.recebidas()[0][QStringLiteral("corpo")].toString().contains(QStringLiteral("AVILA")));
}

// One message per customer with an address, none seeing the others; the
// customers without one named first; the segment asked again afterwards.
TEST_F(JanelaEmail, ASegmentMailingSendsOneMessagePerCustomer) {
  ServidorSmtp s(Config(QStringLiteral("tls"), QStringLiteral("vendas@avila.com.br"), QStringLiteral("s3nh@")));
  configura(s, QStringLiteral("s3nh@"), mail::Gmail);
  exec(trans(), QStringLiteral("insert into SEGMENTO values (4, 'CALÇADOS')"));
  cliente(1, QStringLiteral("ANA"), QStringLiteral("ana@exemplo.com.br"));
  cliente(2, QStringLiteral("BETO"), QStringLiteral(".."));
  cliente(3, QStringLiteral("CARLA"), QStringLiteral("carla@exemplo.com.br"));
  for (int c : {1, 2, 3}) exec(trans(), QStringLiteral("insert into SEGCLI values (%1, 4, 'CALÇADOS')").arg(c));

  TRepForDet077 w;
  w.show();
  processa();
  ASSERT_TRUE(w.DBGrid1->locate(QStringLiteral("CODIGO"), 4));
  w.escolheSegmento();
  naJanelaDeEmail([](TRepForDet002& e) {
    EXPECT_EQ(e.para(), QStringLiteral("ana@exemplo.com.br;carla@exemplo.com.br"));
    e.setAssunto(QStringLiteral("Promoção de março"));
    e.setCorpo(QStringLiteral("Olá, temos novidades."));
    e.Envia->click();
  });
  w.Envia->click();
  EXPECT_TRUE(dlg.texts().join(QLatin1Char('|')).contains(QStringLiteral("BETO")));
  EXPECT_TRUE(dlg.texts().contains(QStringLiteral("2 DE 2 EMAILS ENVIADOS COM SUCESSO")))
      << dlg.texts().join(QLatin1Char('|')).toStdString();
  const auto recebidas = s.recebidas();
  ASSERT_EQ(recebidas.size(), 2);
  EXPECT_EQ(recebidas[0][QStringLiteral("to")].toString(), QStringLiteral("ana@exemplo.com.br"));
  EXPECT_EQ(recebidas[1][QStringLiteral("to")].toString(), QStringLiteral("carla@exemplo.com.br"));
  EXPECT_EQ(recebidas[1][QStringLiteral("para")].toArray().size(), 1);
  EXPECT_EQ(recebidas[1][QStringLiteral("assunto")].toString(), QStringLiteral("Promoção de março"));
  EXPECT_EQ(registrados(), 2);

  dlg.clear();
  w.Envia->click();
  EXPECT_EQ(dlg.texts(), QStringList{QStringLiteral("VOCÊ DEVE SELECIONAR (CLICANDO) UM SEGMENTO")});
  EXPECT_EQ(s.recebidas().size(), 2);
}

// The log window lists the mails with their attachments, searches them,
// and resends one as it was (no second signature, its attachments again).
TEST_F(JanelaEmail, TheLogWindowListsWhatWasSentAndResendsIt) {
  mail::registro::grava(main(), {QStringLiteral("conceicao@exemplo.com.br"), QStringLiteral("Pedido 1234"),
                                 QStringLiteral("Segue o pedido."), {m_pdf}},
                        0);
  mail::registro::grava(main(), {QStringLiteral("fabrica@exemplo.com.br"), QStringLiteral("Tabela"),
                                 QStringLiteral("Preços"), {}},
                        0);
  mail::gravaAssinatura(main(), 0, QString(), QStringLiteral("Att., Maria"), std::nullopt);
  TRepForDet113 w;
  w.show();
  processa();
  EXPECT_EQ(w.DBGrid1->rows()->rowCount(), 2);
  EXPECT_EQ(w.DBEdit1->text(), QStringLiteral("Tabela"));
  w.Pesquissa->setCurrentIndex(1);
  w.Pes->setText(QStringLiteral("pedido"));
  w.BitBtn3Click();
  ASSERT_EQ(w.DBGrid1->rows()->rowCount(), 1);
  EXPECT_EQ(w.DBEdit1->text(), QStringLiteral("Pedido 1234"));
  // logged as "C:\RepPelm\Email\...", shown as the file of this machine
  EXPECT_EQ(w.DBGrid2->currentValue(QStringLiteral("ANEXADO")).toString(), m_pdf);

  QStringList anexos;
  QString corpo;
  naJanelaDeEmail([&](TRepForDet002& e) {
    anexos = e.anexos();
    corpo = e.corpo();
    EXPECT_EQ(e.para(), QStringLiteral("conceicao@exemplo.com.br"));
    EXPECT_EQ(e.assunto(), QStringLiteral("Pedido 1234"));
  });
  w.EnviaClick();
  EXPECT_EQ(anexos, QStringList{m_pdf});
  EXPECT_TRUE(corpo.startsWith(QStringLiteral("Enviado em: ")));
  EXPECT_TRUE(corpo.endsWith(QStringLiteral("Segue o pedido."))) << corpo.toStdString();
  EXPECT_FALSE(QFileInfo::exists(mail::arquivoListaAnexos(0)));

  w.SpeedButton12Click();
  EXPECT_EQ(registrados(), 1);
}

// A stand-in for the desktop's xdg-email in the folder: it writes its
// arguments, one a line, into the file it returns and exits with
// REPPELM_TESTE_SAIDA (0 unless set).
static QString xdgEmailQueRegistra(const QTemporaryDir& bin) {
  const QString registro = bin.filePath(QStringLiteral("args.txt"));
  QFile script(bin.filePath(QStringLiteral("xdg-email")));
  EXPECT_TRUE(script.open(QIODevice::WriteOnly));
  script.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$REPPELM_TESTE_ARGS\"\nexit ${REPPELM_TESTE_SAIDA:-0}\n");
  script.close();
  script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  qputenv("REPPELM_TESTE_ARGS", registro.toLocal8Bit());
  return registro;
}

// The desktop's mail client gets the subject, body, attachment and
// recipient; the order is marked only once it took the mail.
TEST_F(JanelaEmail, TheMailClientTakesTheMailWithItsAttachment) {
  QTemporaryDir bin;
  const QString registro = xdgEmailQueRegistra(bin);
  const QByteArray path = qgetenv("PATH");
  qputenv("PATH", bin.path().toLocal8Bit() + ':' + path);
  ServidorSmtp s;
  configura(s);

  qputenv("REPPELM_TESTE_SAIDA", "3");
  naJanelaDeEmail([](TRepForDet002& w) { w.SpeedButton4->click(); });
  EXPECT_FALSE(mail::pedido::enviaPedidoEmail(1234, m_pdf));
  EXPECT_TRUE(dlg.texts().join(QLatin1Char('|')).contains(QStringLiteral("Ocorreu um erro inesperado!")));
  EXPECT_EQ(situacao().sitCli, 0);
  EXPECT_EQ(registrados(), 0);

  qputenv("REPPELM_TESTE_SAIDA", "0");
  naJanelaDeEmail([](TRepForDet002& w) {
    w.setCopia(QStringLiteral("gerente@exemplo.com.br"));
    w.SpeedButton13->click();
  });
  EXPECT_TRUE(mail::pedido::enviaPedidoEmail(1234, m_pdf));
  qputenv("PATH", path);
  QFile args(registro);
  ASSERT_TRUE(args.open(QIODevice::ReadOnly));
  const QStringList a = QString::fromUtf8(args.readAll()).split(QLatin1Char('\n'));
  const auto depois = [&](const QString& opcao) { return a.value(a.indexOf(opcao) + 1); };
  EXPECT_EQ(depois(QStringLiteral("--attach")), m_pdf);
  // the recipients are the last argument, one mailto: URI
  EXPECT_EQ(a.value(a.size() - 2), QStringLiteral("mailto:conceicao@exemplo.com.br?cc=gerente@exemplo.com.br"));
  EXPECT_EQ(depois(QStringLiteral("--subject")), QStringLiteral("EMPR.: SÃO JOÃO Pedido nr: 1234 de:  LOJA DA CONCEIÇÃO"));
  EXPECT_TRUE(dlg.texts().contains(QStringLiteral("EMAIL ENVIADO PELO OUTLOOCK")));
  EXPECT_EQ(situacao().sitCli, 1);
  EXPECT_EQ(registrados(), 1);
  EXPECT_TRUE(s.recebidas().isEmpty());
}

// Addresses reach the mail client only inside one mailto: URI, each
// percent-encoded whole: one that holds options and a file attaches nothing
// and adds no header.
TEST_F(JanelaEmail, AnAddressNeverBecomesArgumentsOfTheMailClient) {
  QTemporaryDir bin;
  const QString registro = xdgEmailQueRegistra(bin);
  const QString segredo = bin.filePath(QStringLiteral("segredo.txt"));
  QFile(segredo).open(QIODevice::WriteOnly);
  const QByteArray path = qgetenv("PATH");
  qputenv("PATH", bin.path().toLocal8Bit() + ':' + path);
  struct Caso {
    mail::cliente::Modo modo;
    const char* uri;  // with %1 for the file's encoded path
  } casos[] = {
      {mail::cliente::Modo::Padrao, "mailto:x@y.com,--attach,%1"},
      {mail::cliente::Modo::Completo, "mailto:x@y.com,--attach,%1?cc=a%3Fbcc%3Dz@w.com"},
      {mail::cliente::Modo::Oculto, "mailto:?bcc=x@y.com,--attach,%1"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(int(c.modo));
    mail::Composicao m;
    m.para = QStringLiteral("x@y.com; --attach; ") + segredo;
    m.copia = QStringLiteral("a?bcc=z@w.com");
    m.assunto = QStringLiteral("Pedido");
    QString erro;
    ASSERT_TRUE(mail::cliente::entrega(m, c.modo, &erro)) << erro.toStdString();
    QFile args(registro);
    ASSERT_TRUE(args.open(QIODevice::ReadOnly));
    const QStringList a = QString::fromUtf8(args.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    EXPECT_FALSE(a.contains(QStringLiteral("--attach")));
    EXPECT_FALSE(a.contains(segredo.toLower()));
    EXPECT_EQ(a.last(), QString::fromLatin1(c.uri).arg(QString::fromLatin1(QUrl::toPercentEncoding(segredo.toLower(), "@"))));
  }
  qputenv("PATH", path);
}

// The settings window: presets from the address, one row saved then
// updated, and the stored password never put back on screen.
TEST_F(JanelaEmail, TheSettingsWindowSavesOnceThenUpdatesAndNeverShowsThePassword) {
  TRepForDet066 w;
  w.show();
  processa();
  EXPECT_TRUE(dlg.texts().contains(QStringLiteral("VAMOS CONFIGURAR O EMAIL")));
  w.Email->setText(QStringLiteral("loja@gmail.com"));
  w.EmailExit();
  EXPECT_EQ(w.Porta->text(), QStringLiteral("465"));
  EXPECT_EQ(w.Smtp->text(), QStringLiteral("smtp.gmail.com"));
  EXPECT_EQ(w.TipoEmail->currentIndex(), int(mail::Gmail));
  w.Senha->setText(QStringLiteral("Segredo"));
  ASSERT_TRUE(w.GravaClick());
  w.Email->setText(QStringLiteral("loja@hotmail.com"));
  w.EmailExit();  // a configured port keeps its values
  EXPECT_EQ(w.Porta->text(), QStringLiteral("465"));
  ASSERT_TRUE(w.GravaClick());  // the password field left empty keeps the password
  EXPECT_EQ(dlg.texts().filter(QStringLiteral("PARÂMETROS")),
            (QStringList{QStringLiteral("PARÂMETROS INCLUIDOS"), QStringLiteral("PARÂMETROS ALTERADOS")}));
  EXPECT_EQ(conta(main(), QStringLiteral("select count(*) from CONFEMAIL")), 1);
  EXPECT_EQ(mail::leConfiguracao(main(), QStringLiteral("SEM USUARIO"))->senha, QStringLiteral("Segredo"));
  EXPECT_EQ(mail::leConfiguracao(main(), QStringLiteral("SEM USUARIO"))->email, QStringLiteral("loja@hotmail.com"));

  TRepForDet066 outra;
  outra.show();
  processa();
  EXPECT_TRUE(outra.Senha->text().isEmpty());
  EXPECT_EQ(outra.Email->text(), QStringLiteral("loja@hotmail.com"));
  outra.Porta->setText(QStringLiteral("porta"));
  EXPECT_FALSE(outra.GravaClick());
}

// A saved password taken away on purpose: the field left empty keeps it
// (and a relay without TLS is refused it), "Sem senha" ticked and saved
// removes it, and the same relay, which asks for none, then takes the mail.
TEST_F(JanelaEmail, ASavedPasswordIsTakenAwayOnPurposeAndARelayWithoutTlsThenTakesTheMail) {
  ServidorSmtp s;  // plain, no authentication
  shell::Settings::setValue(QStringLiteral("Email/TempoLimite"), 3);
  auto abre = [](TRepForDet066& w) {
    w.show();
    processa();
  };
  auto senhaGravada = [&] { return mail::leConfiguracao(main(), QStringLiteral("SEM USUARIO"))->senha; };
  {
    TRepForDet066 w;
    abre(w);
    EXPECT_FALSE(w.SemSenha->isChecked());
    w.Email->setText(QStringLiteral("vendas@avila.com.br"));
    w.Porta->setText(QString::number(s.porta()));
    w.Smtp->setText(QStringLiteral("127.0.0.1"));
    w.TipoEmail->setCurrentIndex(mail::Proprio);
    w.ReqCon->setChecked(false);
    w.Senha->setText(QStringLiteral("Segredo"));
    QTest::mouseClick(w.Grava, Qt::LeftButton);
  }
  EXPECT_EQ(senhaGravada(), QStringLiteral("Segredo"));
  dlg.clear();
  enviaAoAbrir();
  EXPECT_FALSE(mail::pedido::enviaPedidoEmail(1234, m_pdf));
  EXPECT_TRUE(dlg.texts().join(u'|').contains(QStringLiteral("a senha não é enviada por conexão sem criptografia")))
      << dlg.texts().join(u'|').toStdString();
  EXPECT_TRUE(s.recebidas().isEmpty());

  {
    TRepForDet066 w;
    abre(w);
    EXPECT_FALSE(w.SemSenha->isChecked());
    EXPECT_TRUE(w.Senha->text().isEmpty());
    EXPECT_EQ(w.Senha->placeholderText(), QStringLiteral("gravada - digite só para trocar"));
    QTest::mouseClick(w.Grava, Qt::LeftButton);  // untouched: kept
    EXPECT_EQ(senhaGravada(), QStringLiteral("Segredo"));
    QTest::mouseClick(w.SemSenha, Qt::LeftButton, {}, QPoint(6, w.SemSenha->height() / 2));
    ASSERT_TRUE(w.SemSenha->isChecked());
    EXPECT_FALSE(w.Senha->isEnabled());
    EXPECT_EQ(w.Senha->echoMode(), QLineEdit::Password);
    QTest::mouseClick(w.Grava, Qt::LeftButton);
  }
  EXPECT_EQ(senhaGravada(), QString());
  dlg.clear();
  enviaAoAbrir();
  EXPECT_TRUE(mail::pedido::enviaPedidoEmail(1234, m_pdf)) << dlg.texts().join(u'|').toStdString();
  EXPECT_TRUE(dlg.texts().contains(kAviso)) << dlg.texts().join(u'|').toStdString();
  ASSERT_EQ(s.recebidas().size(), 1);
  EXPECT_EQ(s.recebidas()[0][QStringLiteral("para")].toArray().toVariantList(),
            QVariantList{QStringLiteral("conceicao@exemplo.com.br")});

  // shown as saved; a password typed again after unticking is kept again
  TRepForDet066 w;
  abre(w);
  EXPECT_TRUE(w.SemSenha->isChecked());
  EXPECT_FALSE(w.Senha->isEnabled());
  QTest::mouseClick(w.SemSenha, Qt::LeftButton, {}, QPoint(6, w.SemSenha->height() / 2));
  EXPECT_TRUE(w.Senha->isEnabled());
  w.Senha->setText(QStringLiteral("Outra"));
  QTest::mouseClick(w.Grava, Qt::LeftButton);
  EXPECT_EQ(senhaGravada(), QStringLiteral("Outra"));
}

// A swipe moves the grid's current row 16 forward or 31 back, one row at a
// time, and stops at either end.
TEST_F(JanelaEmail, ASwipeScrollsTheGridAndStopsAtItsEnds) {
  ui::DataGrid g;
  g.setColumns({{QStringLiteral("I"), QStringLiteral("I"), 60}});
  auto numeros = [&](int n) {
    auto q = std::make_unique<db::Query>(
        main(), QStringLiteral("with recursive n(i) as (select 1 from rdb$database union all "
                               "select i + 1 from n where i < %1) select i from n")
                    .arg(n));
    ASSERT_TRUE(g.open(std::move(q)));
  };
  struct Caso {
    int linhas, de;
    const char* gesto;
    int ate;
  } casos[] = {{10, 0, "sgiUp", 9}, {100, 39, "sgiDown", 8}, {100, 39, "sgiUp", 55}, {100, 20, "sgiDown", 0},
               {100, 39, "pinch", 39}};
  for (const Caso& c : casos) {
    numeros(c.linhas);
    g.setCurrentRow(c.de);
    mail::LerDbGrid002(QString::fromLatin1(c.gesto), &g);
    EXPECT_EQ(g.currentRow(), c.ate) << c.linhas << " " << c.de << " " << c.gesto;
  }
}

// One user's mail settings open at two desks (each window on connections
// of its own): a field saved at one stays whatever the other saves; a field
// changed at both is refused at the later save and the settings shown as
// stored; the password, saved again untouched, stays the one the other
// desk typed; settings deleted meanwhile are said to be so; settings both
// desks made from nothing are not overwritten by the later one.
TEST_F(JanelaEmail, TheMailSettingsSavedAtTwoDesksKeepEachDesksFieldAndRefuseTheSameOne) {
  testsupport::OutraEstacao outra(inst);
  std::unique_ptr<TRepForDet066> e1, e2;
  const auto abre = [&](std::unique_ptr<TRepForDet066>& w) {
    w = std::make_unique<TRepForDet066>();
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->show();
    QApplication::setActiveWindow(w.get());
    processa();
  };
  const auto naOutra = [&](const std::function<void()>& f) {
    testsupport::VezDe vez(outra);
    f();
    processa();
  };
  const auto grava = [](TRepForDet066& w) {
    QApplication::setActiveWindow(&w);
    QTest::mouseClick(w.Grava, Qt::LeftButton);
    processa();
  };
  const auto guardada = [&] { return *mail::leConfiguracao(main(), QStringLiteral("SEM USUARIO")); };
  const auto preenche = [](TRepForDet066& w, const QString& email) {
    w.Email->setText(email);
    w.Porta->setText(QStringLiteral("587"));
    w.Smtp->setText(QStringLiteral("smtp.avila.com.br"));
    w.TipoEmail->setCurrentIndex(mail::Proprio);
  };

  // settings made from nothing at both: the later save is refused
  abre(e1);
  naOutra([&] { abre(e2); });
  preenche(*e1, QStringLiteral("e1@avila.com.br"));
  e1->Senha->setText(QStringLiteral("Segredo1"));
  grava(*e1);
  dlg.clear();
  naOutra([&] {
    preenche(*e2, QStringLiteral("e2@avila.com.br"));
    grava(*e2);
  });
  EXPECT_EQ(dlg.texts(), QStringList{mail::kConfiguracaoAlterada});
  EXPECT_EQ(guardada().email, QStringLiteral("e1@avila.com.br"));
  EXPECT_EQ(e2->Email->text(), QStringLiteral("e1@avila.com.br"));
  EXPECT_EQ(conta(main(), QStringLiteral("select count(*) from CONFEMAIL")), 1);

  // the sender's name at one desk, the password at the other (read before)
  e1.reset();
  e2.reset();
  abre(e1);
  naOutra([&] { abre(e2); });
  e1->NomRem->setText(QStringLiteral("Ávila Representações"));
  grava(*e1);
  dlg.clear();
  naOutra([&] {
    e2->Senha->setText(QStringLiteral("Segredo2"));
    grava(*e2);
  });
  EXPECT_EQ(dlg.texts(), QStringList{QStringLiteral("PARÂMETROS ALTERADOS")});
  EXPECT_EQ(guardada().nomeRemetente, QStringLiteral("Ávila Representações"));
  EXPECT_EQ(guardada().senha, QStringLiteral("Segredo2"));
  // a save here with the password untouched keeps the other desk's
  grava(*e1);
  EXPECT_EQ(guardada().senha, QStringLiteral("Segredo2"));

  // the port at both: refused at the later, shown as stored
  e1.reset();
  e2.reset();
  abre(e1);
  naOutra([&] { abre(e2); });
  e1->Porta->setText(QStringLiteral("465"));
  grava(*e1);
  dlg.clear();
  naOutra([&] {
    e2->Porta->setText(QStringLiteral("25"));
    grava(*e2);
  });
  EXPECT_EQ(dlg.texts(), QStringList{mail::kConfiguracaoAlterada});
  EXPECT_EQ(guardada().porta, 465);
  EXPECT_EQ(e2->Porta->text(), QStringLiteral("465"));

  // deleted meanwhile: said, nothing written
  exec(main(), QStringLiteral("delete from CONFEMAIL"));
  dlg.clear();
  naOutra([&] {
    e2->Porta->setText(QStringLiteral("2525"));
    grava(*e2);
  });
  EXPECT_EQ(dlg.texts(), QStringList{mail::kConfiguracaoExcluida});
  EXPECT_EQ(conta(main(), QStringLiteral("select count(*) from CONFEMAIL")), 0);
  naOutra([&] { e2.reset(); });
}

// One user's signature open at two desks: saved at one, a save of it
// untouched at the other keeps it; changed at both, the later save is
// refused and the signature shown as stored; deleted meanwhile, said so.
TEST_F(JanelaEmail, ASignatureSavedAtTwoDesksIsNeverOverwrittenUnseen) {
  mail::gravaAssinatura(main(), 0, QString(), QStringLiteral("Att.,\nMaria"), std::nullopt);
  testsupport::OutraEstacao outra(inst);
  std::unique_ptr<TRepForDet071> e1, e2;
  const auto abre = [&](std::unique_ptr<TRepForDet071>& w) {
    w = std::make_unique<TRepForDet071>();
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->show();
    QApplication::setActiveWindow(w.get());
    processa();
  };
  const auto naOutra = [&](const std::function<void()>& f) {
    testsupport::VezDe vez(outra);
    f();
    processa();
  };
  const auto grava = [](TRepForDet071& w) {
    QApplication::setActiveWindow(&w);
    QTest::mouseClick(w.Grava, Qt::LeftButton);
    processa();
  };
  abre(e1);
  naOutra([&] { abre(e2); });
  ASSERT_EQ(e2->MemoAss->toPlainText(), QStringLiteral("Att.,\nMaria"));

  // changed at both: the later save is refused, the stored one shown
  e1->MemoAss->setPlainText(QStringLiteral("Att.,\nMaria Ávila"));
  grava(*e1);
  dlg.clear();
  naOutra([&] {
    e2->MemoAss->setPlainText(QStringLiteral("Abraços,\nMaria"));
    grava(*e2);
  });
  EXPECT_EQ(dlg.texts(), QStringList{mail::kAssinaturaAlterada});
  EXPECT_EQ(mail::leAssinatura(main(), 0), QStringLiteral("Att.,\nMaria Ávila"));
  EXPECT_EQ(e2->MemoAss->toPlainText(), QStringLiteral("Att.,\nMaria Ávila"));

  // changed at one, saved untouched at the other: kept, and shown there
  e1->MemoAss->setPlainText(QStringLiteral("Att.,\nMaria Ávila\nVendas"));
  grava(*e1);
  dlg.clear();
  naOutra([&] { grava(*e2); });
  EXPECT_EQ(dlg.texts(), QStringList{QStringLiteral("ASSINATURA ALTERADA")});
  EXPECT_EQ(mail::leAssinatura(main(), 0), QStringLiteral("Att.,\nMaria Ávila\nVendas"));
  EXPECT_EQ(e2->MemoAss->toPlainText(), QStringLiteral("Att.,\nMaria Ávila\nVendas"));

  mail::eliminaAssinatura(main(), 0);
  dlg.clear();
  naOutra([&] {
    e2->MemoAss->setPlainText(QStringLiteral("Abraços"));
    grava(*e2);
  });
  EXPECT_EQ(dlg.texts(), QStringList{mail::kAssinaturaExcluida});
  EXPECT_FALSE(mail::leAssinatura(main(), 0));
  naOutra([&] { e2.reset(); });
}
