// The company-registry lookup against two local services answering what
// each test writes, and the copy of its fields into the customer registry.
#include <QCheckBox>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include "Fixture.h"
#include "app/WindowRegistry.h"
#include "net/ServidorTeste.h"
#include "platform/shell/Shell.h"
#include "platform/ui/BusyBar.h"
#include "platform/ui/Fields.h"
#include "registry/customers/cnpj/JanelaCnpj.h"
#include "registry/customers/window/RepIteDet008.h"

using namespace clientes;
using registry::cnpj::Servico;

namespace {

// Runs company lookups against a local test server that plays both services, and checks the
// window's fields, the requests sent and their order, and the messages shown. The fixture points
// both service addresses in the settings at that server; a test scripts an answer per path with
// responde, then opens the window through abreConsulta, by window number or by F4. The last part
// loads a customer form first and checks the transfer of ticked fields into it. The request list
// grows during a test, so later lookups are compared from a count taken before them.
const QString kCnpj = QStringLiteral("11.222.333/0001-81");
// The path holds the 14 bare digits of kCnpj. Both services share one server, so the differing
// paths are what tells them apart in the request list.
const QString kReceita = QStringLiteral("/v1/cnpj/11222333000181");
const QString kApi = QStringLiteral("/api/cnpj/v1/11222333000181");
// Shown when the first service answers 429, in place of the general error text. The whole string
// is compared, so it must match the window's message exactly.
const QString kLimite =
    QStringLiteral("FOI FEITA MAIS DE 3 CONSULTAS EM UM MINIUTO - AGUARDE PARA FAZER A PRÓXIMA CONSULTA  -  VOU "
                   "CONSULTAR POR BRASIL API");

// A complete answer of the first service. Name, city, district, street and number differ from
// those in brasilApi(), so a field's content proves which service filled it.
QJsonObject receita() {
  return {{QStringLiteral("status"), QStringLiteral("OK")},
          {QStringLiteral("situacao"), QStringLiteral("ATIVA")},
          {QStringLiteral("nome"), QStringLiteral("COMERCIO DE CALCADOS PASSO FIRME LTDA")},
          {QStringLiteral("fantasia"), QStringLiteral("PASSO FIRME")},
          {QStringLiteral("municipio"), QStringLiteral("SAO PAULO")},
          {QStringLiteral("logradouro"), QStringLiteral("AV PAULISTA")},
          {QStringLiteral("numero"), QStringLiteral("1000")},
          {QStringLiteral("bairro"), QStringLiteral("BELA VISTA")},
          {QStringLiteral("uf"), QStringLiteral("SP")},
          {QStringLiteral("cep"), QStringLiteral("01.310-100")},
          {QStringLiteral("atividade_principal"),
           QJsonArray{QJsonObject{{QStringLiteral("code"), QStringLiteral("47.82-2-01")},
                                  {QStringLiteral("text"), QStringLiteral("Comércio varejista de calçados")}}}}};
}

// Holds the kinds of value that need converting: the null nome_fantasia must become an empty text,
// and the JSON numbers 55 and 4782201 must come out as text. The postal code has no punctuation,
// unlike the one in receita().
QJsonObject brasilApi() {
  return {{QStringLiteral("descricao_situacao_cadastral"), QStringLiteral("ATIVA")},
          {QStringLiteral("razao_social"), QStringLiteral("PASSO FIRME CALCADOS LTDA")},
          {QStringLiteral("nome_fantasia"), QJsonValue::Null},
          {QStringLiteral("municipio"), QStringLiteral("CAMPINAS")},
          {QStringLiteral("bairro"), QStringLiteral("CENTRO")},
          {QStringLiteral("uf"), QStringLiteral("SP")},
          {QStringLiteral("logradouro"), QStringLiteral("RUA BARAO DE JAGUARA")},
          {QStringLiteral("numero"), 55},
          {QStringLiteral("cep"), QStringLiteral("13015001")},
          {QStringLiteral("porte"), QStringLiteral("DEMAIS")},
          {QStringLiteral("cnae_fiscal"), 4782201}};
}

// The object is taken by value, so removing the key leaves the caller's copy whole.
QJsonObject sem(QJsonObject o, const char* chave) {
  o.remove(QLatin1String(chave));
  return o;
}

class Cnpj : public Base {
 protected:
  void SetUp() override {
    Base::SetUp();
    shell::Settings::setValue(QStringLiteral("ConsultaCnpj/Receita"), servidor.base());
    // This base ends in a slash and the first does not. The address built from it must still have
    // a single slash before api, which AnswersAndAddresses checks.
    shell::Settings::setValue(QStringLiteral("ConsultaCnpj/BrasilApi"), QString(servidor.base() + QStringLiteral("/")));
    // The limit lies between the delays used below: an answer held back by 0.5 still arrives, one
    // held back by 2.5 is reported as late.
    shell::Settings::setValue(QStringLiteral("ConsultaCnpj/TempoLimite"), 1);
  }
  void TearDown() override {
    // abreConsulta leaves its window open. A window left registered would be found by openInstance
    // in the next test.
    if (QDialog* w = app::WindowRegistry::instance().openInstance(TF_001::kNumero)) delete w;
  }
  // The looked-up fields, top to bottom.
  static QStringList campos(const TF_001& w) {
    QStringList out;
    // The order is that of the expected lists. Entry 0 is the situation, which the customer form
    // lacks, so the name is entry 1 here and entry 0 in doCadastro().
    for (const QLineEdit* e : {w.SitEdit, w.RazSoc, w.NomFan, w.Mun, w.Uf, w.BAi, w.Log, w.Num, w.CEP})
      out << e->text();
    return out;
  }
  // What campos() gives once brasilApi() has filled the window; the empty third entry is the null
  // trade name.
  static QStringList camposApi() {
    return {QStringLiteral("ATIVA"),  QStringLiteral("PASSO FIRME CALCADOS LTDA"), QString(),
            QStringLiteral("CAMPINAS"), QStringLiteral("SP"), QStringLiteral("CENTRO"),
            QStringLiteral("RUA BARAO DE JAGUARA"), QStringLiteral("55"), QStringLiteral("13015001")};
  }

  // As a member it exists before SetUp asks for base(), and it is still running when TearDown
  // deletes the window.
  testnet::ServidorTeste servidor;
};

}  // namespace

// The routines read every key of each service as text, and the settings
// give the public services unless told otherwise.
TEST_F(Cnpj, AnswersAndAddresses) {
  const auto r = registry::cnpj::le(Servico::BrasilApi, brasilApi());
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(r.empresa.numero, QStringLiteral("55"));
  EXPECT_TRUE(r.empresa.nomeFantasia.isEmpty());
  // The second service's list is made of porte followed by a fixed caption with the cnae_fiscal
  // number. The first service's list, checked next, joins code and text of an entry into one line.
  EXPECT_EQ(r.empresa.atividades,
            (QStringList{QStringLiteral("DEMAIS"),
                         QStringLiteral("Classificação Nacional de Atividades Econômicas: 4782201")}));
  EXPECT_EQ(registry::cnpj::le(Servico::Receita, receita()).empresa.atividades,
            QStringList{QStringLiteral("codigo = 47.82-2-01 | Descricao = Comércio varejista de calçados")});
  // One missing key fails the whole answer, and campoFaltando carries its name, which the window
  // quotes in its fallback message.
  const auto falta = registry::cnpj::le(Servico::Receita, sem(receita(), "cep"));
  EXPECT_FALSE(falta.ok());
  EXPECT_EQ(falta.campoFaltando, QStringLiteral("cep"));

  EXPECT_EQ(registry::cnpj::endereco(Servico::BrasilApi, QStringLiteral("1")), servidor.base() + QStringLiteral("/api/cnpj/v1/1"));
  shell::Settings::setValue(QStringLiteral("ConsultaCnpj/Receita"), QString());
  EXPECT_EQ(registry::cnpj::endereco(Servico::Receita, QStringLiteral("1")),
            QStringLiteral("https://receitaws.com.br/v1/cnpj/1"));
  // a service address that is not https is refused before anything is sent
  shell::Settings::setValue(QStringLiteral("ConsultaCnpj/Receita"), QStringLiteral("http://receitaws.com.br"));
  EXPECT_EQ(registry::cnpj::consulta(Servico::Receita, QStringLiteral("11222333000181")).resposta.falha,
            net::Falha::EnderecoInvalido);
}

TEST_F(Cnpj, TheFirstServiceFillsTheWindow) {
  servidor.responde(kReceita, 200, receita());
  // abreConsulta returns with the lookup finished, so the fields are read without processing
  // events first.
  TF_001* w = registry::cnpj::abreConsulta(kCnpj);
  ASSERT_NE(w, nullptr);
  // The postal code appears as the service sent it, dot included; it takes the customer's form
  // only on transfer.
  EXPECT_EQ(campos(*w), (QStringList{QStringLiteral("ATIVA"), QStringLiteral("COMERCIO DE CALCADOS PASSO FIRME LTDA"),
                                     QStringLiteral("PASSO FIRME"), QStringLiteral("SAO PAULO"), QStringLiteral("SP"),
                                     QStringLiteral("BELA VISTA"), QStringLiteral("AV PAULISTA"), QStringLiteral("1000"),
                                     QStringLiteral("01.310-100")}));
  EXPECT_EQ(w->LabCnpj->text(), QStringLiteral("CNPJ cons. pela receita federal"));
  // A single entry shows that a complete first answer ends the lookup, with no request to the
  // second service.
  EXPECT_EQ(servidor.pedidos(), QStringList{kReceita});
  EXPECT_TRUE(dlg.texts().isEmpty());
  EXPECT_FALSE(w->SPBTra->isVisible());  // not opened from a customer: nothing to transfer
  EXPECT_FALSE(w->A1->isVisible());
}

// Opened by number with the number preset (the main window's way), the
// lookup runs once the window is shown.
TEST_F(Cnpj, OpenedByNumberTheWindowLooksThePresetNumberUp) {
  servidor.responde(kReceita, 200, receita());
  // The preset key names the number field. Bare digits go in, and storedText gives them back
  // punctuated, as 11.222.333/0001-81.
  auto* w = qobject_cast<TF_001*>(
      app::WindowRegistry::instance().showModeless(TF_001::kNumero, {{QStringLiteral("EditCnpj"), QStringLiteral("11222333000181")}}));
  ASSERT_NE(w, nullptr);
  // The lookup starts from the shown window, not inside showModeless, so events must be processed
  // before the fields are read.
  processa();
  EXPECT_EQ(w->EditCnpj->storedText(), kCnpj);
  EXPECT_EQ(w->NomFan->text(), QStringLiteral("PASSO FIRME"));
  EXPECT_EQ(servidor.pedidos(), QStringList{kReceita});
  EXPECT_FALSE(w->SPBTra->isVisible());
}

// A number with 14 bare digits is asked for; the zero number and a wrong
// check digit are refused before any request, and the window closes.
TEST_F(Cnpj, TheNumberIsCheckedBeforeAsking) {
  servidor.responde(kReceita, 200, receita());
  // The digits 112223330001 give check digits 81: the first weighted sum is 102, remainder 3 by
  // 11, so 8; the second is 120, remainder 10, so 1. That makes 82 wrong. Zeros need a rule of
  // their own, since their sums are 0 and the check digits 00 agree with the arithmetic.
  for (const QString& recusado :
       {QStringLiteral("00.000.000/0000-00"), QStringLiteral("11.222.333/0001-82"), QStringLiteral("00000000000000")}) {
    dlg.clear();
    EXPECT_EQ(registry::cnpj::abreConsulta(recusado), nullptr) << recusado.toStdString();
    EXPECT_EQ(dlg.texts(), QStringList{QStringLiteral("VERIFIQUE ESTE CNPJ - É INVÁLIDO!!!")});
    // Lets the refused window finish closing before the next number opens one.
    processa();
  }
  EXPECT_TRUE(servidor.pedidos().isEmpty());
  EXPECT_NE(registry::cnpj::abreConsulta(QStringLiteral("11222333000181")), nullptr);
  // The first entry on the list belongs to the accepted number, so the three refusals before it
  // sent nothing.
  EXPECT_EQ(servidor.pedidos(), QStringList{kReceita});
}

// Whatever goes wrong with the first service is said, and the second
// service answers instead.
TEST_F(Cnpj, AFailingFirstServiceFallsBackToTheSecond) {
  servidor.responde(kApi, 200, brasilApi());
  // Five ways for the first service to fail: a missing key, the request limit, another error
  // status, a body that breaks off after a comma, and an answer past the time limit. The messages
  // differ, but the outcome is the same: the second service fills the window. The error 500 row
  // also shows that the status and the body's text are quoted to the user.
  const struct {
    const char* caso;
    int status;
    QJsonValue corpo;
    double atraso;
    QString mensagem;
  } casos[] = {
      {"sem fantasia", 200, sem(receita(), "fantasia"), 0,
       QStringLiteral("Receita Federal: a resposta do serviço não trouxe \"fantasia\". Vou consultar pela Brasil API.")},
      {"limite", 429, QStringLiteral("Too many requests, please try again later."), 0, kLimite},
      {"erro", 500, QStringLiteral("Internal Server Error"), 0,
       QStringLiteral("Receita Federal: o serviço respondeu com erro 500: Internal Server Error. Vou consultar pela "
                      "Brasil API.")},
      {"corpo ruim", 200, QStringLiteral("{\"situacao\": \"ATIVA\", "), 0,
       QStringLiteral("Receita Federal: a resposta do serviço veio num formato inesperado. Vou consultar pela Brasil "
                      "API.")},
      {"lento", 200, receita(), 2.5,
       QStringLiteral("Receita Federal: o serviço não respondeu a tempo. Vou consultar pela Brasil API.")},
  };
  for (const auto& c : casos) {
    servidor.responde(kReceita, c.status, c.corpo, c.atraso);
    dlg.clear();
    // The request list is not cleared between rows, so a row's own requests are the ones after
    // this count.
    const int antes = servidor.pedidos().size();
    TF_001* w = registry::cnpj::abreConsulta(kCnpj);
    ASSERT_NE(w, nullptr) << c.caso;
    EXPECT_EQ(dlg.texts(), QStringList{c.mensagem}) << c.caso;
    // The first service is asked again in each row, although it failed in the row before; a
    // failure does not change where the next lookup starts.
    EXPECT_EQ(servidor.pedidos().mid(antes), (QStringList{kReceita, kApi})) << c.caso;
    EXPECT_EQ(campos(*w), camposApi()) << c.caso;
    EXPECT_EQ(w->LabCnpj->text(), QStringLiteral("CNPJ cons. pelo brasil api")) << c.caso;
    // The activities are shown one per line, in the order le() returns them.
    EXPECT_EQ(w->mmAtividadePrincipal->toPlainText(),
              QStringLiteral("DEMAIS\nClassificação Nacional de Atividades Econômicas: 4782201"));
  }
}

// When both fail the window stays open and empty: an earlier company is not
// left behind to be copied.
TEST_F(Cnpj, BothServicesFailing) {
  servidor.responde(kReceita, 200, receita());
  servidor.responde(kApi, 200, brasilApi());
  TF_001* w = registry::cnpj::abreConsulta(kCnpj);
  ASSERT_NE(w, nullptr);
  // The window must hold a company before the failing lookup. Otherwise the check for empty fields
  // would pass on a window that was not filled at all.
  ASSERT_FALSE(w->RazSoc->text().isEmpty());

  servidor.responde(kReceita, 500, QStringLiteral("Internal Server Error"));
  // The second service's error text comes from the message key of its JSON body, while the first
  // service's plain text body is quoted as it stands.
  servidor.responde(kApi, 503, QJsonObject{{QStringLiteral("message"), QStringLiteral("Serviço indisponível")}});
  dlg.clear();
  // Button3 starts with the first service and falls back to the second, so two failures give two
  // messages. Button1 starts with the second.
  w->Button3->click();
  ASSERT_EQ(dlg.texts().size(), 2);
  EXPECT_EQ(dlg.texts().at(1), QStringLiteral("Brasil API: o serviço respondeu com erro 503: Serviço indisponível. "
                                               "Nada foi trazido; tente de novo mais tarde."));
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(campos(*w).join(QString()), QString());

  // a number the second service does not know
  servidor.responde(kApi, 404, QJsonObject{{QStringLiteral("message"), QStringLiteral("CNPJ não encontrado")}});
  dlg.clear();
  w->Button1->click();
  // A 404 from the second service is read as an unknown number and gets this message instead of
  // the general error text. It is the only message, though the first service is still scripted to
  // fail.
  EXPECT_EQ(dlg.texts(), QStringList{QStringLiteral("VEREFIQUE O CNPJ (PROVAVELMENTE ESTÁ COM ERRO)")});
  EXPECT_EQ(w->LabCnpj->text(), QStringLiteral("CNPJ cons. pelo brasil api"));
}

// A second-service answer without a street is completed by the first
// service; when that fails, the second's answer stays.
TEST_F(Cnpj, AnAnswerWithoutStreetAsksTheFirstService) {
  QJsonObject semRua = brasilApi();
  // The key stays, with an empty value. Removing it would test an answer with a missing key, which
  // is a different case.
  semRua[QStringLiteral("logradouro")] = QString();
  servidor.responde(kApi, 200, semRua);
  servidor.responde(kReceita, 200, receita());
  TF_001* w = registry::cnpj::abreConsulta(QStringLiteral("11222333000181"));  // opens on the first service
  ASSERT_NE(w, nullptr);
  // The opening lookup has already made a request, so Button1's requests are counted from here.
  const int antes = servidor.pedidos().size();
  w->Button1->click();
  EXPECT_EQ(servidor.pedidos().mid(antes), (QStringList{kApi, kReceita}));
  EXPECT_EQ(w->Log->text(), QStringLiteral("AV PAULISTA"));
  // More than the street is replaced: the name also becomes the first service's. The label still
  // names the service that Button1 asked.
  EXPECT_EQ(w->RazSoc->text(), QStringLiteral("COMERCIO DE CALCADOS PASSO FIRME LTDA"));
  EXPECT_EQ(w->LabCnpj->text(), QStringLiteral("CNPJ cons. pelo brasil api"));
  EXPECT_TRUE(dlg.texts().isEmpty());

  // The same status 429 that gives kLimite in a first lookup gives the general error text here,
  // because the second service has already answered and there is nothing left to fall back to.
  servidor.responde(kReceita, 429, QStringLiteral("Too many requests"));
  w->Button1->click();
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->RazSoc->text(), QStringLiteral("PASSO FIRME CALCADOS LTDA"));
  EXPECT_EQ(dlg.texts(), QStringList{QStringLiteral("Receita Federal: o serviço respondeu com erro 429: Too many "
                                                    "requests. Ficam os dados da Brasil API.")});
}

// The request runs off the user-interface thread: the window keeps
// painting, with the busy bar running, while the service takes its time.
TEST_F(Cnpj, TheWindowStaysResponsiveDuringALookup) {
  servidor.responde(kReceita, 200, receita(), 0.5);
  bool barraCorrendo = false;
  QTimer relogio;
  relogio.setInterval(50);
  QObject::connect(&relogio, &QTimer::timeout, [&] {
    // The timer can fire only if events are handled while abreConsulta waits, so seeing the bar
    // from here proves that the wait does not block this thread. The flag keeps its value once
    // set, since the bar is gone when abreConsulta returns.
    if (QDialog* w = app::WindowRegistry::instance().openInstance(TF_001::kNumero))
      if (auto* bar = w->findChild<ui::BusyBar*>()) barraCorrendo = barraCorrendo || bar->running();
  });
  relogio.start();
  TF_001* w = registry::cnpj::abreConsulta(kCnpj);
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(barraCorrendo);
  EXPECT_EQ(w->RazSoc->text(), QStringLiteral("COMERCIO DE CALCADOS PASSO FIRME LTDA"));
  const auto* barra = w->findChild<ui::BusyBar*>();  // hidden at once, freed from the event loop
  EXPECT_TRUE(!barra || !barra->isVisible());
}

TEST_F(Cnpj, ThePostalCodeDirectoryCompletesTheAddress) {
  // The directory's key is eight bare digits, so the window's 01.310-100 must be looked up as
  // 01310100. Street type and street name are separate columns, and the window joins them as
  // AVENIDA PAULISTA.
  exec(trans(), QStringLiteral("insert into CEPPELM values ('01310100', 'AVENIDA', 'PAULISTA', 'BELA VISTA', "
                               "'SÃO PAULO', 'SP')"));
  servidor.responde(kReceita, 200, receita());
  TF_001* w = registry::cnpj::abreConsulta(kCnpj);
  ASSERT_NE(w, nullptr);
  w->PeloCepClick();
  EXPECT_EQ(w->Log->text(), QStringLiteral("AVENIDA PAULISTA"));
  EXPECT_EQ(w->Mun->text(), QStringLiteral("SÃO PAULO"));
  EXPECT_EQ(w->BAi->text(), QStringLiteral("BELA VISTA"));
  // The directory row has no house number, so the one from the service must survive.
  EXPECT_EQ(w->Num->text(), QStringLiteral("1000"));
  // a code the directory lacks changes nothing, silently
  w->CEP->setText(QStringLiteral("99999-999"));
  // This text differs from the directory's AVENIDA PAULISTA, so an unwanted overwrite would show.
  w->Log->setText(QStringLiteral("AV PAULISTA"));
  w->PeloCepClick();
  EXPECT_EQ(w->Log->text(), QStringLiteral("AV PAULISTA"));
  EXPECT_TRUE(dlg.texts().isEmpty());
}

namespace {

// Adds a customer form with customer 7 loaded, the state in which the lookup window offers its
// transfer. The stored name, street, number, city, district and postal code differ from those of
// receita(), so a copied field can be told from an untouched one.
class CnpjNoCadastro : public Cnpj {
 protected:
  void SetUp() override {
    Cnpj::SetUp();
    cliente(7, QStringLiteral("NOME ANTIGO"), kCnpj);
    // Needs the row that cliente() has just inserted, and must run before CarregaCliente reads it
    // into the form.
    exec(main(), QStringLiteral("update CLIENTE set RUA = 'RUA VELHA', NUMERO = '1', CIDADE = 'CURITIBA', "
                                "BAIRRO = 'CENTRO', CEP = '80000-000' where CODIGO = 7"));
    cadastro = std::make_unique<TRepForDet008>();
    // The unique_ptr owns the form. If closing deleted it too, it would be freed twice.
    cadastro->setAttribute(Qt::WA_DeleteOnClose, false);
    cadastro->Edit1->setText(QStringLiteral("7"));
    abre(cadastro.get());
    cadastro->CarregaCliente();
    processa();
  }
  // F4 in the document field, as the user asks for the lookup.
  TF_001* f4() {
    // Focus and its events come before the key, so that F4 reaches a field the user has already
    // entered.
    cadastro->Cgc->setFocus(Qt::TabFocusReason);
    processa();
    tecla(cadastro->Cgc, Qt::Key_F4);
    // Null when F4 opened no such window, which the callers assert against before using it.
    return qobject_cast<TF_001*>(app::WindowRegistry::instance().openInstance(TF_001::kNumero));
  }
  // The expected list below is indexed by this order: 0 is the name, 5 the street and 7 the postal
  // code.
  QStringList doCadastro() const {
    const TRepForDet008& c = *cadastro;
    return {c.Nome->text(), c.NomeFan->text(), c.Cidade->text(), c.Uf->text(), c.Bairro->text(),
            c.Rua->text(),  c.Numero->text(),  c.Cep->storedText()};
  }
  // Destroyed after TearDown, when the lookup window that copies into it is already gone.
  std::unique_ptr<TRepForDet008> cadastro;
};

}  // namespace

// Only the ticked fields go into the customer's fields, the postal code in
// the customer's form; nothing is saved.
TEST_F(CnpjNoCadastro, TransferCopiesTheTickedFields) {
  servidor.responde(kReceita, 200, receita());
  TF_001* w = f4();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->EditCnpj->storedText(), kCnpj);
  for (QWidget* c : std::initializer_list<QWidget*>{w->SPBTra, w->PeloCep, w->SelTud, w->TiraSelecao, w->A1, w->A8})
    EXPECT_TRUE(c->isVisible()) << c->objectName().toStdString();
  // Taken after the lookup, so a later difference is the transfer's work alone.
  const QStringList antes = doCadastro();

  w->A1->setChecked(true);
  w->A6->setChecked(true);
  w->A8->setChecked(true);
  w->SPBTra->click();
  QStringList esperado = antes;
  esperado[0] = QStringLiteral("COMERCIO DE CALCADOS PASSO FIRME LTDA");
  esperado[5] = QStringLiteral("AV PAULISTA");
  // The service's 01.310-100 loses its dot on the way into the customer's field.
  esperado[7] = QStringLiteral("01310-100");
  EXPECT_EQ(doCadastro(), esperado);
  EXPECT_EQ(texto(main(), QStringLiteral("select NOME from CLIENTE where CODIGO = 7")), QStringLiteral("NOME ANTIGO"));

  // every box; an empty field leaves its customer field alone, a short
  // postal code gets its leading zeros
  w->SelTud->click();
  w->NomFan->clear();
  // Seven digits: 1310100 is filled up to 01310100 and then written as 01310-100.
  w->CEP->setText(QStringLiteral("1310100"));
  // Mixed case goes in and capitals must arrive, with the accent kept.
  w->Mun->setText(QStringLiteral("São Paulo"));
  w->SPBTra->click();
  EXPECT_EQ(cadastro->NomeFan->text(), antes.at(1));
  EXPECT_EQ(cadastro->Cidade->text(), QStringLiteral("SÃO PAULO"));
  EXPECT_EQ(cadastro->Cep->storedText(), QStringLiteral("01310-100"));
  w->TiraSelecao->click();
  for (const QCheckBox* b : {w->A1, w->A2, w->A3, w->A4, w->A5, w->A6, w->A7, w->A8}) EXPECT_FALSE(b->isChecked());
}

// A lookup that failed, or a return from the registry, leaves nothing to copy.
TEST_F(CnpjNoCadastro, NothingIsCopiedAfterAFailureOrAReturn) {
  servidor.responde(kReceita, 500, QStringLiteral("erro"));
  // Status 200 alone does not make an answer usable: an HTML page cannot be read as the expected
  // data and counts as a failure.
  servidor.responde(kApi, 200, QStringLiteral("<html>manutenção</html>"));
  TF_001* w = f4();
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(dlg.texts().size(), 2);
  EXPECT_EQ(dlg.texts().at(1), QStringLiteral("Brasil API: a resposta do serviço veio num formato inesperado. Nada "
                                               "foi trazido; tente de novo mais tarde."));
  const QStringList antes = doCadastro();
  // With every box ticked, the customer's fields can stay unchanged only because the failed lookup
  // left the window's fields empty.
  w->SelTud->click();
  w->SPBTra->click();
  EXPECT_EQ(doCadastro(), antes);

  servidor.responde(kReceita, 200, receita());
  w->Button3->click();
  ASSERT_FALSE(w->RazSoc->text().isEmpty());
  // The window must be active before it can be left, so activation goes to the window, to the
  // customer form and back. Events are processed after each move so that the window notices each
  // change.
  QApplication::setActiveWindow(w);
  processa();
  QApplication::setActiveWindow(cadastro.get());
  processa();
  QApplication::setActiveWindow(w);
  processa();
  EXPECT_EQ(campos(*w).join(QString()), QString());
  // The number outlasts the return while the company's data are cleared, so the same lookup can be
  // asked for again.
  EXPECT_EQ(w->EditCnpj->storedText(), kCnpj);
  w->SPBTra->click();
  EXPECT_EQ(doCadastro(), antes);
}
