// The bonus query (087) and the bonus e-mail: what the query lists and
// hands back, and the bonuses mailed from the entry window (to the customer
// or to the manufacturer) and from the query (one message per manufacturer
// and customer) to a mail server on 127.0.0.1, their PDFs arriving whole.
#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "reports/Tabela.h"
#include "app/WindowRegistry.h"
#include "bonus/RepIteDet085.h"
#include "bonus/consulta/RepIteDet087.h"
#include "mail/Arquivos.h"
#include "mail/RepIteDet002.h"
#include "mail/ConfiguraEmail.h"
#include "platform/shell/Shell.h"
#include "platform/ui/Fields.h"
#include "printing/PrintFixture.h"
#include "reports/consulta/ConsultaDocumentos.h"

using namespace printfixture;
namespace consulta = reports::consulta;

namespace {

void processa() {
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

QString sha256(const QString& arquivo) {
  QFile f(arquivo);
  return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex())
                                     : QString();
}

class EmailBonificacao : public ::testing::Test {
 protected:
  void SetUp() override {
    c.cadastros();
    c.representada({{"EMAIL", "Pedidos@Fabrica.com.br"}});
    data::Records(c.dm.trans())
        .insert("REPRES", {{"CODIGO", 20}, {"NOME", "MALHAS DO SUL"}, {"TIPORELATORIO", 6}, {"EMAIL", "vendas@malhas.com"}});
    data::Records(c.dm.main()).insert("CLIENTE", {{"CODIGO", 43}, {"NOME", "BAZAR CENTRAL"}, {"EMAIL", "Bazar@Central.com.br"}});
    c.pedido();  // 1234: customer 42, manufacturer 10, 16/12/2026, calculated
  }
  // A bonus header of its own, without items.
  void cabecalho(int numero, int cliente, int rep, const QDate& data) {
    data::Records(c.dm.main())
        .insert("BONIFCAP", {{"PEDIDO", numero}, {"CODIGOCLIENTE", cliente}, {"CODIGOFORNECEDOR", rep}, {"DATAPEDIDO", data}});
  }
  static QList<int> numeros(const QVector<consulta::Linha>& ls) {
    QList<int> out;
    for (const auto& l : ls) out << l.pedido;
    return out;
  }
  // Each e-mail window opened modally sends what it holds and is closed;
  // the attachments it read are kept.
  void enviaCadaJanela(testsupport::ScriptedDialogs& dlg, const testmail::ServidorSmtp& s) {
    dlg.onModal = [&](QDialog* d) {
      if (auto* w = qobject_cast<TRepForDet002*>(d)) {
        w->show();
        processa();
        // hashed now: a second PDF of the same bonus in the same second takes its name
        for (const QString& a : w->anexos()) {
          anexos << a;
          hashes << sha256(a);
        }
        const int antes = int(s.recebidas().size());
        w->Envia->click();
        for (int i = 0; i < 1200 && s.recebidas().size() == antes; ++i) QTest::qWait(25);
        w->close();
      }
      return 0;
    };
  }
  // The bonus window shown for the customer, the bonus on its page as once
  // loaded and calculated.
  void carregada(TRepForDet085& w) {
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    w.CodCli = kCliente;
    w.show();
    QApplication::setActiveWindow(&w);
    processa();
    w.Pedido->setText(QString::number(kPedido));
    w.Cond = docwindow::cond::Lida;
    w.CodigoFornecedor->setText(QString::number(kRep));
    w.SitPed = docwindow::sitped::EmDia;
    for (QToolButton* b : {w.VerPed, w.EnviaEmail, w.SpeedButton35}) b->setEnabled(true);
  }
  // The files the e-mail folder still holds besides the PDFs.
  QStringList sobras() const {
    return QDir(printing::pastaEmail()).entryList({QStringLiteral("*.TXT")}, QDir::Files);
  }

  testsupport::TestInstallation inst;
  Cenario c{inst, documents::Kind::Bonus};
  QStringList anexos, hashes;
};

}  // namespace

// The filters, as a table; a bonus whose customer is gone is listed with
// an empty name; the window opens on the last 20 days, unmarked.
TEST_F(EmailBonificacao, TheQueryListsTheBonusesOfTheRangeByNumber) {
  const QDate hoje = QDate::currentDate();
  c.atualiza("BONIFCAP", data::Where::eq("PEDIDO", kPedido), {{"DATAPEDIDO", QDate(2020, 1, 31)}});
  cabecalho(12, 43, 20, hoje);
  cabecalho(13, 42, 10, hoje.addDays(-20));
  cabecalho(14, 99, 10, hoje.addDays(-21));   // its customer is gone
  cabecalho(15, 43, 10, hoje.addDays(-5));
  const struct {
    int cli, rep;
    QDate ini, fim;
    QList<int> achados;
  } casos[] = {
      {0, 0, hoje.addDays(-21), hoje, {12, 13, 14, 15}},
      {0, 10, hoje.addDays(-21), hoje, {13, 14, 15}},
      {43, 0, hoje.addDays(-21), hoje, {12, 15}},
      {43, 10, hoje.addDays(-21), hoje, {15}},
      {42, 20, hoje.addDays(-21), hoje, {}},
      {0, 0, hoje.addDays(-20), hoje.addDays(-20), {13}},
      {0, 0, QDate(2020, 1, 1), QDate(2020, 1, 31), {1234}},
  };
  for (const auto& k : casos)
    EXPECT_EQ(numeros(consulta::pesquisa(c.dm, documents::bonusKind(), {k.cli, k.rep, k.ini, k.fim})), k.achados)
        << k.cli << " " << k.rep << " " << k.ini.toString().toStdString();
  const auto ls = consulta::pesquisa(c.dm, documents::bonusKind(), {0, 0, hoje.addDays(-21), hoje});
  EXPECT_EQ(ls[0].cliente, QStringLiteral("BAZAR CENTRAL"));
  EXPECT_EQ(ls[0].representada, QStringLiteral("MALHAS DO SUL"));
  EXPECT_TRUE(ls[2].cliente.isEmpty() && ls[2].codCli.isNull());

  TRepForDet087 w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  w.show();
  processa();
  EXPECT_EQ(w.titleBand()->text(), QStringLiteral("Cons.bonif./ envia por email - 087"));
  QStringList titulos;
  for (int k = 0; k < w.TOrcCap->columnCount(); ++k) titulos << w.TOrcCap->headerData(k, Qt::Horizontal).toString();
  EXPECT_EQ(titulos, (QStringList{QStringLiteral("SEL"), QStringLiteral("BONIFIC."), QStringLiteral("DATA PEDIDO"),
                                  QStringLiteral("REPRESENTADA"), QStringLiteral("CLIENTE")}));
  EXPECT_EQ(w.CadGruCli->text(), QStringLiteral("Enviar por email para a representada e cliente"));
  EXPECT_FALSE(w.NumPed->isVisible());
  EXPECT_EQ(numeros(w.lista()), (QList<int>{12, 13, 15}));
  EXPECT_TRUE(std::none_of(w.lista().begin(), w.lista().end(), [](const auto& l) { return l.marcada(); }));
  w.setLinhaAtual(0);
  w.DBGrid1DblClick();
  EXPECT_TRUE(w.lista()[0].marcada());
  w.DBGrid1DblClick();
  EXPECT_FALSE(w.lista()[0].marcada());
  // the mark typed into SEL: only "X" marks
  const auto digita = [&](const QString& texto) {
    w.DBGrid1->setFocus();
    w.DBGrid1->setCurrentIndex(w.TOrcCap->index(1, 0));
    QTest::keyClicks(w.DBGrid1, texto);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    processa();
  };
  digita(QStringLiteral("x"));
  EXPECT_FALSE(w.lista()[1].marcada());
  digita(QStringLiteral("X"));
  EXPECT_TRUE(w.lista()[1].marcada());
}

// "Capa da bonificação ": from the main window's menu the bonus goes to the
// main window (BonTra); from the bonus window's "Últimas bonif. - F3" (its
// presets) to that window only; a bonus without its customer is refused.
TEST_F(EmailBonificacao, TheChosenBonusIsHandedBack) {
  testsupport::ScriptedDialogs dlg;
  cabecalho(14, 99, 10, QDate(2026, 12, 15));
  auto escolhe = [&](TRepForDet087& w) {
    w.show();
    processa();
    w.DatPedIni->setDate(QDate(2026, 12, 1));
    w.DatPedFin->setDate(QDate(2026, 12, 31));
    w.ExecutaClick();
    ASSERT_EQ(numeros(w.lista()), (QList<int>{14, 1234}));
    w.setLinhaAtual(0);
    w.SElParPedClick();
    EXPECT_TRUE(dlg.texts().contains(QStringLiteral("PEDIDO NÃO SELECIONADO!!"))) << dlg.texts().join(QLatin1Char('|')).toStdString();
    dlg.clear();
    w.setLinhaAtual(1);
    w.SElParPedClick();
  };
  {
    TRepForDet087 w;
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    escolhe(w);
    EXPECT_EQ(inst.session().BonTra, kPedido);
    EXPECT_EQ(c.dm.qcli.value(QStringLiteral("CODIGO")).toInt(), kCliente);
  }
  inst.session().BonTra = 0;
  dlg.onModal = [&](QDialog* d) {
    if (auto* w = qobject_cast<TRepForDet087*>(d)) escolhe(*w);
    return 0;
  };
  const auto lido = app::WindowRegistry::instance().showModal(
      87, {{QStringLiteral("CodCli"), 0}, {QStringLiteral("CodRep"), 0}, {QStringLiteral("RetornaCapa"), 1}},
      {QStringLiteral("PedTra")});
  ASSERT_TRUE(lido);
  EXPECT_EQ(lido->value(QStringLiteral("PedTra")).toInt(), kPedido);
  EXPECT_EQ(inst.session().BonTra, 0);
}

// The marked bonuses of two manufacturers go as two messages, each to its
// manufacturer with a copy to its customer and its own PDFs, byte for byte.
TEST_F(EmailBonificacao, TheQueryMailsOneMessagePerManufacturerAndCustomer) {
  cabecalho(12, 43, 20, QDate(2026, 12, 10));
  cabecalho(13, 42, 10, QDate(2026, 12, 11));
  testmail::ServidorSmtp s(testmail::Config(QStringLiteral("starttls"), QStringLiteral("vendas@pelm.com.br"),
                                            QStringLiteral("s3nh@")));
  testmail::configuraEmail(c.dm.main(), s);
  testsupport::ScriptedDialogs dlg;
  enviaCadaJanela(dlg, s);
  TRepForDet087 w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  w.show();
  processa();
  w.DatPedIni->setDate(QDate(2026, 12, 1));
  w.DatPedFin->setDate(QDate(2026, 12, 31));
  w.ExecutaClick();
  ASSERT_EQ(numeros(w.lista()), (QList<int>{12, 13, 1234}));
  w.CadGruCliClick();   // nothing marked
  EXPECT_EQ(dlg.texts().value(0), consulta::semMarcados());
  w.SpeedButton4Click();
  w.CadGruCliClick();

  const auto recebidas = s.recebidas();
  ASSERT_EQ(recebidas.size(), 2) << dlg.texts().join(QLatin1Char('|')).toStdString();
  const struct {
    const char *para, *copia;
    QStringList pdfs;
  } esperadas[] = {{"vendas@malhas.com", "bazar@central.com.br", {QStringLiteral("B12_")}},
                   {"pedidos@fabrica.com.br", "loja@esquina.com.br", {QStringLiteral("B13_"), QStringLiteral("B1234_")}}};
  ASSERT_EQ(anexos.size(), 3);
  int k = 0;
  for (int i = 0; i < 2; ++i) {
    const QJsonObject& m = recebidas[i];
    EXPECT_EQ(m[QStringLiteral("assunto")].toString(), QStringLiteral("Remessa de Bonificação"));
    EXPECT_EQ(m[QStringLiteral("para")].toArray().toVariantList(),
              (QVariantList{QLatin1String(esperadas[i].para), QLatin1String(esperadas[i].copia)}));
    EXPECT_TRUE(m[QStringLiteral("cc")].toString().contains(QLatin1String(esperadas[i].copia)));
    const QJsonArray a = m[QStringLiteral("anexos")].toArray();
    ASSERT_EQ(a.size(), esperadas[i].pdfs.size());
    for (int j = 0; j < a.size(); ++j, ++k) {
      EXPECT_TRUE(a[j][QStringLiteral("nome")].toString().startsWith(esperadas[i].pdfs[j]));
      EXPECT_EQ(a[j][QStringLiteral("sha256")].toString(), hashes[k]);
    }
  }
  EXPECT_TRUE(sobras().isEmpty()) << sobras().join(QLatin1Char(' ')).toStdString();
  EXPECT_TRUE(std::all_of(w.lista().begin(), w.lista().end(), [](const auto& l) { return l.marcada(); }));
}

// The entry window's two buttons: refused while the bonus is not calculated
// (before anything else) or not loaded; then the bonus to its customer and
// to its manufacturer, each with the PDF whole and nothing left but the PDFs.
TEST_F(EmailBonificacao, TheBonusWindowMailsTheCustomerAndTheManufacturer) {
  testmail::ServidorSmtp s(testmail::Config(QStringLiteral("starttls"), QStringLiteral("vendas@pelm.com.br"),
                                            QStringLiteral("s3nh@")));
  testmail::configuraEmail(c.dm.main(), s);
  inst.session().CodUsu = 7;
  testsupport::ScriptedDialogs dlg;
  enviaCadaJanela(dlg, s);
  TRepForDet085 w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  w.CodCli = kCliente;
  w.show();
  QApplication::setActiveWindow(&w);
  processa();
  for (QToolButton* b : {w.VerPed, w.EnviaEmail, w.SpeedButton35}) b->setEnabled(true);

  w.SitPed = docwindow::sitped::Alterado;
  w.EnviaEmail->click();
  w.SpeedButton35->click();
  w.VerPed->click();
  w.SitPed = docwindow::sitped::EmDia;
  w.EnviaEmail->click();
  // the bonus as it stands once loaded
  w.Pedido->setText(QString::number(kPedido));
  w.Cond = docwindow::cond::Lida;
  w.CodigoFornecedor->setText(QString::number(kRep));
  w.SitPed = docwindow::sitped::Alterado;
  w.VerPed->click();
  w.SitPed = docwindow::sitped::EmDia;
  EXPECT_EQ(dlg.texts(), (QStringList{QStringLiteral("BONIFICAÇÃO NÃO FOI CALCULADO"),
                                      QStringLiteral("BONIFICAÇÃO NÃO FOI CALCULADO"),
                                      QStringLiteral("NÃO HÁ PEDIDO PARA VISUALIZAR!!!!"),
                                      QStringLiteral("BONIFICAÇÃO NÃO ESTÁ PREPARADO/FINALIZADO PARA O ENVIO"),
                                      QStringLiteral("PEDIDO NÃO FOI CALCULADO")}));
  EXPECT_TRUE(s.recebidas().isEmpty());

  dlg.clear();
  w.EnviaEmail->click();
  w.SpeedButton35->click();
  const auto recebidas = s.recebidas();
  ASSERT_EQ(recebidas.size(), 2) << dlg.texts().join(QLatin1Char('|')).toStdString();
  const char* para[] = {"loja@esquina.com.br", "pedidos@fabrica.com.br"};
  ASSERT_EQ(anexos.size(), 2);
  for (int i = 0; i < 2; ++i) {
    const QJsonObject& m = recebidas[i];
    EXPECT_EQ(m[QStringLiteral("para")].toArray().toVariantList(), QVariantList{QLatin1String(para[i])});
    EXPECT_EQ(m[QStringLiteral("assunto")].toString(), QStringLiteral("Bonificação"));
    EXPECT_TRUE(m[QStringLiteral("corpo")].toString().contains(QStringLiteral(" Bonificação nr: 1234 de:  CALÇADOS FÁBRICA S/A")));
    const QJsonArray a = m[QStringLiteral("anexos")].toArray();
    ASSERT_EQ(a.size(), 1);
    EXPECT_TRUE(a[0][QStringLiteral("nome")].toString().startsWith(QStringLiteral("B1234_")));
    EXPECT_EQ(a[0][QStringLiteral("sha256")].toString(), hashes[i]);
    EXPECT_TRUE(QFileInfo::exists(anexos[i]));   // the PDF stays
  }
  EXPECT_TRUE(sobras().isEmpty()) << sobras().join(QLatin1Char(' ')).toStdString();

  // a manufacturer without an address: the window opens with none
  c.representada({{"EMAIL", ""}});
  QString destino = QStringLiteral("?");
  dlg.onModal = [&](QDialog* d) {
    destino = d->property("edtTo").toString();
    return 0;
  };
  w.SpeedButton35->click();
  EXPECT_TRUE(destino.isEmpty());

  // an attachment list that cannot be replaced stops this send alone, said
  QDir().mkpath(mail::arquivoListaAnexos(7) + QStringLiteral("/preso"));
  dlg.clear();
  destino = QStringLiteral("?");
  const int pdfs = int(QDir(printing::pastaEmail()).entryList({QStringLiteral("*.pdf")}, QDir::Files).size());
  w.EnviaEmail->click();
  EXPECT_EQ(destino, QStringLiteral("?"));
  EXPECT_EQ(dlg.texts().size(), 1);
  EXPECT_EQ(QDir(printing::pastaEmail()).entryList({QStringLiteral("*.pdf")}, QDir::Files).size(), pdfs);
}

// The list the e-mail window read, left where it cannot be removed, is
// said after the window closes.
TEST_F(EmailBonificacao, AnAttachmentListLeftBehindIsSaid) {
  inst.session().CodUsu = 7;
  testsupport::ScriptedDialogs dlg;
  const QString lista = mail::arquivoListaAnexos(7);
  bool aberta = false;
  dlg.onModal = [&](QDialog* d) {
    if (!qobject_cast<TRepForDet002*>(d)) return 0;
    aberta = true;
    // held by another program: a folder takes the list's name here
    QFile::remove(lista);
    QDir().mkpath(lista + QStringLiteral("/preso"));
    return 0;
  };
  TRepForDet085 w;
  carregada(w);
  w.EnviaEmail->click();
  EXPECT_TRUE(aberta) << dlg.texts().join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(dlg.texts().contains(QStringLiteral("Não foi possível apagar a lista de anexos ") + lista))
      << dlg.texts().join(QLatin1Char('|')).toStdString();
  QDir(lista).removeRecursively();
}
