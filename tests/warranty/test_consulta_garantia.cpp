// The warranty query (window 069) and the claims mailed: its filters, the
// marks, claims not met in red, the situation panel, the claim handed back,
// and the e-mails from the claim window and from 069 through a mail server
// on 127.0.0.1.
#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

#include "reports/Tabela.h"
#include "app/WindowRegistry.h"
#include "docwindow/Acoes.h"
#include "mail/Arquivos.h"
#include "mail/RepIteDet002.h"
#include "mail/ConfiguraEmail.h"
#include "platform/ui/Fields.h"
#include "platform/ui/RadioGroup.h"
#include "printing/PrintFixture.h"
#include "warranty/PainelSituacao.h"
#include "warranty/Situacao.h"
#include "warranty/consulta/Consulta.h"
#include "warranty/consulta/RepIteDet069.h"

using namespace printfixture;
namespace rc = reports::consulta;

namespace {

void processa() {
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

QString sha256(const QString& arquivo) {
  QFile f(arquivo);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QString::fromLatin1(QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex());
}

const QDate kHoje = QDate::currentDate();

class ConsultaGarantia : public ::testing::Test {
 protected:
  void SetUp() override {
    c.cadastros();
    data::Records t(c.dm.trans()), m(c.dm.main());
    t.insert("REPRES", {{"CODIGO", 20}, {"NOME", "MALHAS DO SUL"}, {"TIPORELATORIO", 6}});
    m.insert("CLIENTE", {{"CODIGO", 43}, {"NOME", "BAZAR CENTRAL"}, {"EMAIL", "Bazar@Central.com.br"}});
    c.pedido();                                   // 1234: customer 42, manufacturer 10, 16/12/2026, three items
    c.atualiza("GARCAP", data::Where::eq("PEDIDO", kPedido), {{"DATAPEDIDO", kHoje}});
    cabecalho(1, 43, 10, kHoje.addDays(-20));     // the range's first day
    cabecalho(12, 43, 20, kHoje.addDays(-5));
    cabecalho(13, 42, 20, kHoje.addDays(-21));    // a day before
    cabecalho(14, 99, 10, kHoje.addDays(-2));     // its customer is gone
    warranty::gravaSituacao(c.dm, 12, {warranty::NaoAtendida, QStringLiteral("sem peça"), kHoje});
    warranty::gravaSituacao(c.dm, 1, {warranty::Atendida, QString(), kHoje});
  }
  void cabecalho(int numero, int cliente, int rep, const QDate& data) {
    data::Records(c.dm.trans()).insert("GARCAP", {{"PEDIDO", numero},
                                                  {"CODIGOCLIENTE", cliente},
                                                  {"CODIGOFORNECEDOR", rep},
                                                  {"DATAPEDIDO", data},
                                                  {"CONDICAOPAGAMENTO", "30 DIAS"}});
  }
  QVector<rc::Linha> pesquisa(int cli, int rep, int diasAtras = 20) {
    return rc::pesquisa(c.dm, documents::warrantyKind(), {cli, rep, kHoje.addDays(-diasAtras), kHoje},
                        QStringLiteral("SITGAR"));
  }
  static QList<int> numeros(const QVector<rc::Linha>& ls) {
    QList<int> out;
    for (const auto& l : ls) out << l.pedido;
    return out;
  }
  static QColor cor(const TRepForDet069& w, int row) {
    return w.TOrcCap->index(row, 1).data(Qt::ForegroundRole).value<QColor>();
  }
  void configuraEmail(const testmail::ServidorSmtp& s) { testmail::configuraEmail(c.dm.main(), s); }
  // Each e-mail window the code opens modally sends its message (its
  // attachments kept) and closes.
  void enviaCadaJanela(testsupport::ScriptedDialogs& dlg, const testmail::ServidorSmtp& s,
                       QVector<QStringList>* anexos) {
    auto janelas = std::make_shared<int>(0);
    const testmail::ServidorSmtp* servidor = &s;
    dlg.onModal = [servidor, anexos, janelas](QDialog* d) {
      if (auto* w = qobject_cast<TRepForDet002*>(d)) {
        ++*janelas;
        w->show();
        processa();
        anexos->push_back(w->anexos());
        w->Envia->click();
        for (int i = 0; i < 1200 && servidor->recebidas().size() < *janelas; ++i) QTest::qWait(25);
        w->close();
      }
      return 0;
    };
  }

  testsupport::TestInstallation inst;
  Cenario c{inst, documents::Kind::Warranty};
};

}  // namespace

// The filters: customer, manufacturer, both or neither, the date range with
// both ends; the situation read with each claim.
TEST_F(ConsultaGarantia, FiltersAndTheSituationOfEachClaim) {
  const struct {
    int cli, rep, dias;
    QList<int> esperados;
  } casos[] = {
      {0, 0, 20, {1, 12, 14, kPedido}},
      {0, 0, 21, {1, 12, 13, 14, kPedido}},
      {43, 0, 20, {1, 12}},
      {0, 20, 21, {12, 13}},
      {42, 20, 21, {13}},
      {42, 10, 20, {kPedido}},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(QStringLiteral("cli %1 rep %2 dias %3").arg(k.cli).arg(k.rep).arg(k.dias).toStdString());
    EXPECT_EQ(numeros(pesquisa(k.cli, k.rep, k.dias)), k.esperados);
  }
  const auto ls = pesquisa(0, 0);
  EXPECT_EQ(ls[0].situacao, warranty::Atendida);
  EXPECT_TRUE(ls[1].naoAtendida());
  EXPECT_EQ(ls[2].situacao, -1);
  EXPECT_EQ(ls[1].representada, QStringLiteral("MALHAS DO SUL"));
  EXPECT_TRUE(ls[2].codCli.isNull());
}

// From the menu: the last 20 days at once, claims not met in red, marks by
// double click and the two buttons, the situation panel recolouring its
// row; "Capa da garantia " hidden, its Tab choice handed to the main window.
TEST_F(ConsultaGarantia, TheWindowListsMarksPaintsAndHandsTheClaimToTheMainWindow) {
  testsupport::ScriptedDialogs dlg;
  inst.session().GarTra = 0;
  TRepForDet069 w;
  w.show();
  processa();
  EXPECT_TRUE(w.windowTitle().startsWith(QStringLiteral("Cons.garantia/ envia por email - 069")));
  ASSERT_EQ(numeros(w.lista()), (QList<int>{1, 12, 14, kPedido}));
  EXPECT_EQ(w.DatPedIni->date(), kHoje.addDays(-20));
  EXPECT_FALSE(w.SElParPed->isVisible());
  // the claim's own columns: the salesperson's number among them
  QStringList titulos;
  for (int k = 0; k < w.TOrcCap->columnCount(); ++k) titulos << w.TOrcCap->headerData(k, Qt::Horizontal).toString();
  EXPECT_EQ(titulos, (QStringList{QStringLiteral("SEL"), QStringLiteral("PEDIDO"), QStringLiteral("Ped.Vend."),
                                  QStringLiteral("DATA PEDIDO"), QStringLiteral("CLIENTE"), QStringLiteral("REPRESENTADA"),
                                  QStringLiteral("DATA ENTREGA"), QStringLiteral("DESCONTO MULT."),
                                  QStringLiteral("CONDIÇÃO DE PAGAMENTO")}));
  EXPECT_EQ(w.TOrcCap->index(0, 8).data().toString(), QStringLiteral("30 DIAS"));
  EXPECT_EQ(cor(w, 1), QColor(Qt::red));
  EXPECT_NE(cor(w, 0), QColor(Qt::red));

  w.setLinhaAtual(0);
  w.DBGrid1DblClick();
  w.DBGrid1DblClick();
  EXPECT_FALSE(w.lista()[0].marcada());
  w.DBGrid1DblClick();
  EXPECT_EQ(w.TOrcCap->index(0, 0).data().toString(), QStringLiteral("X"));
  w.SpeedButton4Click();
  w.SpeedButton9Click();
  for (const auto& l : w.lista()) EXPECT_FALSE(l.marcada());

  // claim 1 saved as not met: its row turns red without a new search
  w.setLinhaAtual(0);
  w.SpeedButton1->click();
  processa();
  ASSERT_TRUE(w.TelSitGar->isVisible());
  EXPECT_EQ(w.TelSitGar->SIT->itemIndex(), warranty::Atendida);
  w.TelSitGar->SIT->setItemIndex(warranty::NaoAtendida);
  w.TelSitGar->SpeedButton53->click();
  processa();
  EXPECT_FALSE(w.TelSitGar->isVisible());
  EXPECT_EQ(warranty::leSituacao(c.dm, 1)->situacao, warranty::NaoAtendida);
  EXPECT_EQ(cor(w, 0), QColor(Qt::red));
  // undone: drawn plainly again
  w.SpeedButton1->click();
  w.TelSitGar->SpeedButton54->click();
  processa();
  EXPECT_FALSE(warranty::leSituacao(c.dm, 1));
  EXPECT_NE(cor(w, 0), QColor(Qt::red));
  // Esc from the description to the date, then the panel closed, not the list
  w.SpeedButton1->click();
  processa();
  ASSERT_TRUE(w.TelSitGar->Descricao->hasFocus());
  QTest::keyClick(w.TelSitGar->Descricao, Qt::Key_Escape);
  EXPECT_TRUE(w.TelSitGar->DATAEFETIVACAO->hasFocus());
  QTest::keyClick(w.TelSitGar->DATAEFETIVACAO, Qt::Key_Escape);
  processa();
  EXPECT_FALSE(w.TelSitGar->isVisible());
  EXPECT_TRUE(w.isVisible());

  w.setLinhaAtual(3);
  QTest::keyClick(w.DBGrid1, Qt::Key_Tab);
  EXPECT_EQ(inst.session().GarTra, kPedido);
  EXPECT_FALSE(w.isVisible());
}

// From the order window's open-claims warning: the filters preset, the list
// empty until the search; from the claim window's "Últimas garantias":
// "Capa da garantia " hands the number back alone, and on an empty list says so.
TEST_F(ConsultaGarantia, OpenersPresetFiltersOrTakeTheClaimBack) {
  testsupport::ScriptedDialogs dlg;
  int linhas = -1;
  dlg.onModal = [&](QDialog* d) {
    auto* w = qobject_cast<TRepForDet069*>(d);
    if (!w) return 0;
    w->show();
    processa();
    linhas = int(w->lista().size());
    w->ExecutaClick();
    EXPECT_EQ(numeros(w->lista()), QList<int>{kPedido});
    w->close();
    return 0;
  };
  app::WindowRegistry::instance().showModal(69, {{QStringLiteral("CodRep"), kRep},
                                                 {QStringLiteral("FRep"), QStringLiteral("CALÇADOS FÁBRICA S/A")},
                                                 {QStringLiteral("CodCliFil"), kCliente},
                                                 {QStringLiteral("FCli"), QStringLiteral("LOJA DA ESQUINA LTDA")}});
  EXPECT_EQ(linhas, 0);

  inst.session().GarTra = 0;
  dlg.onModal = [&](QDialog* d) {
    auto* w = qobject_cast<TRepForDet069*>(d);
    if (!w) return 0;
    w->show();
    processa();
    EXPECT_TRUE(w->SElParPed->isVisible());
    EXPECT_EQ(w->SElParPed->text(), QStringLiteral("Capa da garantia "));
    w->NumPed->setText(QStringLiteral("999"));   // no such claim: an empty list
    dlg.clear();
    w->SElParPed->click();
    EXPECT_EQ(dlg.texts(), QStringList{QStringLiteral("GARANTIA NÃO SELECIONADA!!")});
    w->NumPed->setText(QStringLiteral("12"));
    w->SElParPed->click();
    return 0;
  };
  const auto lido = app::WindowRegistry::instance().showModal(
      69, {{QStringLiteral("CodCli"), 0}, {QStringLiteral("CodRep"), 0}, {QStringLiteral("RetornaCapa"), 1}},
      {QStringLiteral("PedTra")});
  ASSERT_TRUE(lido);
  EXPECT_EQ(lido->value(QStringLiteral("PedTra")).toInt(), 12);
  EXPECT_EQ(inst.session().GarTra, 0);
}

// "Enviar por email" of 069: one message per customer with that customer's
// claims in number order, "Remessa de Pedidos", the PDFs as written; no
// list or hand-off file left, the marks kept. Nothing marked: the message.
TEST_F(ConsultaGarantia, TheQueryMailsEachCustomerItsOwnClaims) {
  testmail::ServidorSmtp s(testmail::Config(QStringLiteral("starttls"), QStringLiteral("vendas@pelm.com.br"),
                                            QStringLiteral("s3nh@")));
  configuraEmail(s);
  testsupport::ScriptedDialogs dlg;
  QVector<QStringList> anexos;
  enviaCadaJanela(dlg, s, &anexos);
  TRepForDet069 w;
  w.show();
  processa();
  w.CadGruCliClick();
  EXPECT_EQ(dlg.texts(), QStringList{rc::semMarcados()});
  EXPECT_TRUE(anexos.isEmpty());
  for (int row : {0, 1, 3}) {   // claims 1 and 12 of BAZAR CENTRAL, 1234 of LOJA DA ESQUINA
    w.setLinhaAtual(row);
    w.DBGrid1DblClick();
  }
  dlg.clear();
  w.CadGruCliClick();
  ASSERT_EQ(anexos.size(), 2) << dlg.texts().join(QLatin1Char('|')).toStdString();
  const auto recebidas = s.recebidas();
  ASSERT_EQ(recebidas.size(), 2) << dlg.texts().join(QLatin1Char('|')).toStdString();
  const struct {
    const char* para;
    QStringList prefixos;
  } esperadas[] = {{"bazar@central.com.br", {QStringLiteral("G1_"), QStringLiteral("G12_")}},
                   {"loja@esquina.com.br", {QStringLiteral("G1234_")}}};
  for (int i = 0; i < 2; ++i) {
    const QJsonObject& m = recebidas[i];
    EXPECT_EQ(m[QStringLiteral("para")].toArray().toVariantList(), QVariantList{QString::fromLatin1(esperadas[i].para)});
    EXPECT_EQ(m[QStringLiteral("assunto")].toString(), QStringLiteral("Remessa de Pedidos"));
    const QJsonArray a = m[QStringLiteral("anexos")].toArray();
    ASSERT_EQ(a.size(), esperadas[i].prefixos.size());
    for (int k = 0; k < a.size(); ++k) {
      EXPECT_TRUE(a[k][QStringLiteral("nome")].toString().startsWith(esperadas[i].prefixos[k]));
      EXPECT_EQ(a[k][QStringLiteral("sha256")].toString(), sha256(anexos[i][k]));
    }
  }
  EXPECT_FALSE(QFileInfo::exists(mail::arquivoListaAnexos(0)));
  EXPECT_FALSE(QFileInfo::exists(inst.file(QStringLiteral("Email/ArqTra.TXT"))));
  EXPECT_TRUE(w.lista()[0].marcada() && w.lista()[1].marcada() && w.lista()[3].marcada());
}

// "Enviar por email" of the claim window: the PDF in the claim's layout to
// its customer, the subject and body naming the claim; user 3's list and
// hand-off file gone afterwards.
TEST_F(ConsultaGarantia, TheClaimWindowMailsTheClaimToItsCustomer) {
  testmail::ServidorSmtp s(testmail::Config(QStringLiteral("starttls"), QStringLiteral("vendas@pelm.com.br"),
                                            QStringLiteral("s3nh@")));
  configuraEmail(s);
  inst.session().CodUsu = 3;
  testsupport::ScriptedDialogs dlg;
  QVector<QStringList> anexos;
  QStringList lista;
  enviaCadaJanela(dlg, s, &anexos);
  auto envia = dlg.onModal;
  dlg.onModal = [&](QDialog* d) {
    QFile f(mail::arquivoListaAnexos(3));
    if (f.open(QIODevice::ReadOnly)) lista = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    return envia(d);
  };
  ASSERT_TRUE(docwindow::acoes().enviaEmail);
  docwindow::enviaPorEmail(documents::warrantyKind(), kPedido, 2, QStringLiteral("da garantia"));
  ASSERT_EQ(anexos.size(), 1) << dlg.texts().join(QLatin1Char('|')).toStdString();
  ASSERT_EQ(lista.size(), 1);
  EXPECT_TRUE(QFileInfo(lista[0]).fileName().startsWith(QStringLiteral("G1234_")));
  const auto recebidas = s.recebidas();
  ASSERT_EQ(recebidas.size(), 1) << dlg.texts().join(QLatin1Char('|')).toStdString();
  const QJsonObject& m = recebidas[0];
  EXPECT_EQ(m[QStringLiteral("para")].toArray().toVariantList(), QVariantList{QStringLiteral("loja@esquina.com.br")});
  // the header's blank after the colon is the mail's own, not the subject's
  EXPECT_EQ(m[QStringLiteral("assunto")].toString().trimmed(), QStringLiteral("Pedido nr: 1234 de:  LOJA DA ESQUINA LTDA"));
  EXPECT_TRUE(m[QStringLiteral("corpo")].toString().contains(QStringLiteral(" Pedido nr: 1234 de:  CALÇADOS FÁBRICA S/A")));
  const QJsonArray a = m[QStringLiteral("anexos")].toArray();
  ASSERT_EQ(a.size(), 1);
  EXPECT_EQ(a[0][QStringLiteral("sha256")].toString(), sha256(anexos[0][0]));
  EXPECT_TRUE(reporttest::pdfText(anexos[0][0]).contains(QStringLiteral("Garantia:")));
  EXPECT_FALSE(QFileInfo::exists(mail::arquivoListaAnexos(3)));
  EXPECT_FALSE(QFileInfo::exists(inst.file(QStringLiteral("Email/ArqTra003.TXT"))));
}
