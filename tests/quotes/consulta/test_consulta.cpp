// The quote query: what its filters and the number field find, the marks
// and the choice of window 006, and the quotes mailed (from window 006 and
// from the quote window) to a mail server on 127.0.0.1.
#include <QApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "reports/Tabela.h"
#include "app/WindowRegistry.h"
#include "mail/Arquivos.h"
#include "mail/RepIteDet002.h"
#include "mail/ConfiguraEmail.h"
#include "docwindow/Acoes.h"
#include "docwindow/DocumentoForm.h"
#include "platform/ui/Fields.h"
#include "printing/PrintFixture.h"
#include "quotes/consulta/Consulta.h"
#include "quotes/consulta/RepIteDet006.h"

using namespace printfixture;
using namespace Qt::StringLiterals;
namespace consulta = quotes::consulta;

namespace {

void processa() {
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

class Consulta : public ::testing::Test {
 protected:
  void SetUp() override {
    c.cadastros();
    data::Records t(c.dm.trans()), m(c.dm.main());
    t.insert("REPRES", {{"CODIGO", 20}, {"NOME", "MALHAS DO SUL"}, {"TIPORELATORIO", 6}, {"EMAIL", "vendas@malhas.com"}});
    m.insert("CLIENTE", {{"CODIGO", 43}, {"NOME", "BAZAR CENTRAL"}, {"EMAIL", "Bazar@Central.com.br"}});
    c.pedido();                                  // 1234: customer 42, manufacturer 10, 16/12/2026, three items
    cabecalho(1, 43, 10, QDate(2026, 11, 16));   // the first day of a 30-day range ending 16/12
    cabecalho(12, 43, 20, QDate(2026, 12, 1), 5);  // became order 5
    cabecalho(13, 42, 20, QDate(2026, 11, 15));  // a day before
    cabecalho(14, 99, 10, QDate(2026, 12, 10));  // its customer is gone
  }
  // A quote header of its own, without items.
  void cabecalho(int numero, int cliente, int rep, const QDate& data, int bordero = 0) {
    data::Records(c.dm.main())
        .insert(documents::quoteKind().headerTable, {{"PEDIDO", numero},
                                                     {"CODIGOCLIENTE", cliente},
                                                     {"CODIGOFORNECEDOR", rep},
                                                     {"DATAPEDIDO", data},
                                                     {"BORDERO", bordero},
                                                     {"CONDICAOPAGAMENTO", "30 DIAS"}});
  }
  // An item, so that the quote prints.
  void item(int numero) { c.item(numero, kItens[0], 1); }
  static QList<int> numeros(const QVector<consulta::Linha>& ls) {
    QList<int> out;
    for (const auto& l : ls) out << l.pedido;
    return out;
  }

  testsupport::TestInstallation inst;
  Cenario c{inst, documents::Kind::Quote};
};

}  // namespace

// The filters, as a table: customer first, then manufacturer, then the
// date range with both ends included; by quote number always.
TEST_F(Consulta, FiltersFindTheQuotesOfTheRangeByNumber) {
  const QDate ini(2026, 11, 16), fim(2026, 12, 16);
  const struct {
    int cli, rep;
    QDate ini, fim;
    QList<int> achados;
  } casos[] = {
      {0, 0, ini, fim, {1, 12, 14, 1234}},
      {43, 0, ini, fim, {1, 12}},
      {0, 20, ini, fim, {12}},
      {43, 10, ini, fim, {1}},
      {42, 20, ini, fim, {}},
      {42, 20, QDate(2026, 11, 15), QDate(2026, 11, 15), {13}},
      {0, 0, fim, fim, {1234}},
      {0, 0, fim, ini, {}},
  };
  for (const auto& k : casos)
    EXPECT_EQ(numeros(consulta::pesquisa(c.dm, {k.cli, k.rep, k.ini, k.fim})), k.achados)
        << k.cli << " " << k.rep << " " << k.ini.toString().toStdString();

  const auto ls = consulta::pesquisa(c.dm, {0, 0, ini, fim});
  EXPECT_EQ(ls[0].cliente, QStringLiteral("BAZAR CENTRAL"));
  EXPECT_EQ(ls[0].representada, QStringLiteral("CALÇADOS FÁBRICA S/A"));
  EXPECT_EQ(ls[0].condicaoPagamento, QStringLiteral("30 DIAS"));
  EXPECT_TRUE(ls[1].virouPedido());
  EXPECT_FALSE(ls[0].virouPedido() || ls[0].marcada());
  EXPECT_TRUE(ls[2].cliente.isEmpty() && ls[2].codCli.isNull());   // quote 14: customer gone
  EXPECT_EQ(ls[3].codCli.toInt(), kCliente);

  const struct {
    const char* texto;
    QList<int> achados;
  } numero[] = {{"1", {1}}, {"12", {12}}, {"1234", {1234}}, {"999", {}}, {"", {}}, {"1a", {}}, {"0", {}}};
  for (const auto& k : numero) EXPECT_EQ(numeros(consulta::porNumero(c.dm, QString::fromLatin1(k.texto))), k.achados) << k.texto;
}

// The window: its first search (the last 30 days), the number field, the
// marks, the message without marks, and a choice with and without customer.
TEST_F(Consulta, TheWindowListsMarksAndChooses) {
  // today's window: quotes of today and 30 days ago count, 31 days ago not
  const QDate hoje = QDate::currentDate();
  cabecalho(50, 43, 10, hoje);
  cabecalho(51, 43, 10, hoje.addDays(-30));
  cabecalho(52, 43, 10, hoje.addDays(-31));
  testsupport::ScriptedDialogs dlg;
  TRepForDet006 w;
  w.show();
  processa();
  const QList<int> primeiros = numeros(w.lista());
  EXPECT_TRUE(primeiros.contains(50) && primeiros.contains(51) && !primeiros.contains(52));
  EXPECT_TRUE(std::is_sorted(primeiros.begin(), primeiros.end()));
  data::Records(c.dm.main()).remove(documents::quoteKind().headerTable, data::Where().in("PEDIDO", {50, 51, 52}));
  EXPECT_EQ(w.DatPedIni->date(), hoje.addDays(-30));

  w.NumPed->setText(QStringLiteral("1"));
  EXPECT_EQ(numeros(w.lista()), QList<int>{1});
  w.NumPed->setText(QStringLiteral("12"));
  EXPECT_EQ(numeros(w.lista()), QList<int>{12});
  EXPECT_EQ(w.TOrcCap->index(0, 1).data(Qt::ForegroundRole).value<QColor>(), QColor(0, 128, 0));   // became an order

  w.DatPedIni->setDate(QDate(2026, 11, 16));
  w.DatPedFin->setDate(QDate(2026, 12, 16));
  w.ExecutaClick();
  EXPECT_EQ(numeros(w.lista()), (QList<int>{1, 12, 14, 1234}));
  EXPECT_EQ(w.linhaAtual(), 3);
  // the grid draws each row's own cells, in the columns' order
  QStringList linha;
  for (int col = 0; col < w.TOrcCap->columnCount(); ++col) linha << w.TOrcCap->index(1, col).data().toString();
  EXPECT_EQ(linha.mid(0, 6), (QStringList{u" "_s, u"12"_s, u"01/12/2026"_s, u"MALHAS DO SUL"_s, u"BAZAR CENTRAL"_s,
                                          u"30 DIAS"_s}));
  EXPECT_EQ(w.TOrcCap->index(1, 1).data(Qt::ForegroundRole).value<QColor>(), QColor(0, 128, 0));
  EXPECT_FALSE(w.TOrcCap->index(0, 1).data(Qt::ForegroundRole).isValid());

  dlg.clear();
  w.CadGruCliClick();
  EXPECT_EQ(dlg.texts(), QStringList{consulta::semMarcados()});
  w.setLinhaAtual(1);
  w.DBGrid1DblClick();
  EXPECT_TRUE(w.lista()[1].marcada());
  EXPECT_EQ(w.TOrcCap->index(1, 0).data().toString(), QStringLiteral("X"));
  w.DBGrid1DblClick();
  EXPECT_FALSE(w.lista()[1].marcada());
  w.SpeedButton4Click();
  EXPECT_TRUE(std::all_of(w.lista().begin(), w.lista().end(), [](const auto& l) { return l.marcada(); }));
  EXPECT_EQ(w.TOrcCap->index(3, 0).data().toString(), u"X"_s);
  w.SpeedButton9Click();
  EXPECT_TRUE(std::none_of(w.lista().begin(), w.lista().end(), [](const auto& l) { return l.marcada(); }));

  // a swipe up from the first row of a short list ends on its last
  w.setLinhaAtual(0);
  w.LerDbGrid006(QStringLiteral("sgiUp"));
  EXPECT_EQ(w.linhaAtual(), 3);
  w.LerDbGrid006(QStringLiteral("sgiDown"));
  EXPECT_EQ(w.linhaAtual(), 0);

  // the quote whose customer is gone cannot be chosen
  dlg.clear();
  w.setLinhaAtual(2);
  w.SElParPedClick();
  EXPECT_EQ(dlg.texts(), QStringList{QStringLiteral("PEDIDO NÃO SELECIONADO!!")});
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(w.PedTra, 0);
  w.setLinhaAtual(3);
  w.SElParPedClick();
  EXPECT_EQ(w.PedTra, 1234);
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(c.dm.qcli.value(QStringLiteral("CODIGO")).toInt(), kCliente);
}

// "Últimos orçam. - F3" of the quote window opened as the main list opens
// it: the query comes up, the quote chosen comes back into the number
// field, and nothing goes to the main window.
TEST_F(Consulta, TheQuoteWindowsLastQuotesComeBackToItsNumber) {
  testsupport::ScriptedDialogs dlg;
  bool aberta = false;
  dlg.onModal = [&](QDialog* d) {
    auto* w = qobject_cast<TRepForDet006*>(d);
    if (!w) return 0;
    aberta = true;
    w->show();
    processa();
    w->NumPed->setText(QStringLiteral("12"));
    w->SElParPed->click();
    return 0;
  };
  QDialog* d = app::WindowRegistry::instance().showModeless(4, {{QStringLiteral("CodCli"), 43}});
  auto* j = qobject_cast<docwindow::DocumentoForm*>(d);
  ASSERT_TRUE(j);
  // the user made it smaller: it is still the window that asked
  j->showNormal();
  QApplication::setActiveWindow(j);
  processa();
  dlg.clear();
  j->UltPed->click();
  processa();
  EXPECT_TRUE(aberta) << dlg.texts().join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(dlg.texts().join(QLatin1Char('|')).toStdString(), "");
  EXPECT_EQ(j->Pedido->text(), QStringLiteral("12"));
  EXPECT_EQ(j->focusWidget(), j->Pedido);
  EXPECT_EQ(inst.session().OrcTra, 0);
  j->close();
}

// The marked quotes: one PDF each in the manufacturer's layout, the subject
// with the firm and the numbers, the body with the customers, the address
// of the last quote's customer; a quote without items is said and left out.
TEST_F(Consulta, TheMarkedQuotesMakeOneMessage) {
  item(1);
  data::Records(c.dm.trans()).remove("PAREMP", data::Where::eq("CODIGO", kRep));
  auto ls = consulta::pesquisa(c.dm, {0, 0, QDate(2026, 11, 16), QDate(2026, 12, 16)});
  for (auto& l : ls) l.sel = (l.pedido == 12 ? QStringLiteral("X") : l.pedido == 14 ? QString() : QStringLiteral("X"));
  inst.session().CodUsu = 7;
  const consulta::Email e = consulta::preparaEmail(c.dm, ls, 1);
  EXPECT_EQ(e.assunto, QStringLiteral("ORC. DE: REPRESENTAÇÕES PELM LTDA - 1 / 12 / 1234"));
  EXPECT_EQ(e.corpo, QStringLiteral("ORÇAMENTO DE:BAZAR CENTRAL / BAZAR CENTRAL / LOJA DA ESQUINA LTDA"));
  EXPECT_EQ(e.para, QStringLiteral("loja@esquina.com.br"));
  ASSERT_EQ(e.anexos.size(), 2);
  EXPECT_TRUE(QFileInfo(e.anexos[0]).fileName().startsWith(QStringLiteral("ORC1_")));
  EXPECT_TRUE(reporttest::pdfText(e.anexos[1]).contains(QStringLiteral("LOJA DA ESQUINA LTDA")));
  EXPECT_EQ(e.erros, QStringList{QStringLiteral("Orçamento 12: ERRO - PROVAVELMENTE VC NÃO TEM ITEM NO ORÇAMENTO")});
  EXPECT_FALSE(QFileInfo::exists(inst.file(QStringLiteral("Email/ArqTra007.TXT"))));
  EXPECT_TRUE(data::Records(c.dm.trans()).exists("PAREMP", data::Where::eq("CODIGO", kRep)));
}

// "Enviar por email" of window 006: the e-mail window opens on the message
// with both PDFs, and what it sends arrives at the server; the list file
// is gone and the marks stay.
TEST_F(Consulta, TheQueryWindowMailsTheMarkedQuotes) {
  item(1);
  testmail::ServidorSmtp s(testmail::Config(QStringLiteral("starttls"), QStringLiteral("vendas@pelm.com.br"),
                                            QStringLiteral("s3nh@")));
  testmail::configuraEmail(c.dm.main(), s);
  testsupport::ScriptedDialogs dlg;
  TRepForDet006 w;
  w.show();
  processa();
  w.DatPedIni->setDate(QDate(2026, 11, 16));
  w.DatPedFin->setDate(QDate(2026, 12, 16));
  w.ExecutaClick();
  w.setLinhaAtual(0);
  w.DBGrid1DblClick();
  w.setLinhaAtual(3);
  w.DBGrid1DblClick();
  w.CadGruCliClick();
  auto* janela = qobject_cast<TRepForDet002*>(app::WindowRegistry::instance().openInstance(2));
  ASSERT_TRUE(janela);
  EXPECT_EQ(janela->anexos().size(), 2);
  EXPECT_FALSE(QFileInfo::exists(mail::arquivoListaAnexos(0)));
  EXPECT_TRUE(w.lista()[0].marcada() && w.lista()[3].marcada());
  janela->Envia->click();
  for (int i = 0; i < 1200 && s.recebidas().isEmpty(); ++i) QTest::qWait(25);
  janela->close();

  const auto recebidas = s.recebidas();
  ASSERT_EQ(recebidas.size(), 1) << dlg.texts().join(QLatin1Char('|')).toStdString();
  const QJsonObject& m = recebidas[0];
  EXPECT_EQ(m[QStringLiteral("para")].toArray().toVariantList(), QVariantList{QStringLiteral("loja@esquina.com.br")});
  EXPECT_EQ(m[QStringLiteral("assunto")].toString(), QStringLiteral("ORC. DE: REPRESENTAÇÕES PELM LTDA - 1 / 1234"));
  EXPECT_TRUE(m[QStringLiteral("corpo")].toString().startsWith(QStringLiteral("ORÇAMENTO DE:BAZAR CENTRAL / LOJA DA ESQUINA LTDA")));
  const QJsonArray anexos = m[QStringLiteral("anexos")].toArray();
  ASSERT_EQ(anexos.size(), 2);
  EXPECT_TRUE(anexos[0][QStringLiteral("nome")].toString().startsWith(QStringLiteral("ORC1_")));
  EXPECT_TRUE(anexos[1][QStringLiteral("nome")].toString().startsWith(QStringLiteral("ORC1234_")));
}

// "Enviar por email" of the quote window: the customer's mail, then, with
// position 40 of the settings 'S', the manufacturer's, each with its PDF.
TEST_F(Consulta, TheQuoteWindowMailsTheCustomerAndTheManufacturer) {
  testmail::ServidorSmtp s(testmail::Config(QStringLiteral("starttls"), QStringLiteral("vendas@pelm.com.br"),
                                            QStringLiteral("s3nh@")));
  testmail::configuraEmail(c.dm.main(), s);
  c.representada({{"EMAIL", "Pedidos@Fabrica.com.br"}});
  QString par(60, QLatin1Char('0'));
  par[39] = QLatin1Char('S');
  inst.session().Par = par;
  testsupport::ScriptedDialogs dlg;
  int janelas = 0;
  dlg.onModal = [&](QDialog* d) {
    if (auto* w = qobject_cast<TRepForDet002*>(d)) {
      ++janelas;
      w->show();
      processa();
      EXPECT_EQ(w->anexos().size(), 1);
      w->Envia->click();
      for (int i = 0; i < 1200 && s.recebidas().size() < janelas; ++i) QTest::qWait(25);
      w->close();
    }
    return 0;
  };
  ASSERT_TRUE(docwindow::acoes().enviaEmail);
  docwindow::enviaPorEmail(documents::quoteKind(), kPedido, 0, QStringLiteral("do orçamento"));
  EXPECT_EQ(janelas, 2);
  const auto recebidas = s.recebidas();
  ASSERT_EQ(recebidas.size(), 2) << dlg.texts().join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(recebidas[0][QStringLiteral("para")].toArray().toVariantList(), QVariantList{QStringLiteral("loja@esquina.com.br")});
  EXPECT_EQ(recebidas[0][QStringLiteral("assunto")].toString(), QStringLiteral(" Orçamento nr: 1234 de:  LOJA DA ESQUINA LTDA"));
  EXPECT_TRUE(recebidas[0][QStringLiteral("corpo")].toString().contains(
      QStringLiteral(" Orçamento nr: 1234 de:  CALÇADOS FÁBRICA S/A")));
  EXPECT_EQ(recebidas[1][QStringLiteral("para")].toArray().toVariantList(), QVariantList{QStringLiteral("pedidos@fabrica.com.br")});
  EXPECT_EQ(recebidas[1][QStringLiteral("assunto")].toString(), QStringLiteral("Orçamento"));
  EXPECT_TRUE(recebidas[1][QStringLiteral("corpo")].toString().contains(
      QStringLiteral(" Orçamento nr: 1234 de:  LOJA DA ESQUINA LTDA")));
  for (const auto& m : recebidas) {
    const QJsonArray a = m[QStringLiteral("anexos")].toArray();
    ASSERT_EQ(a.size(), 1);
    EXPECT_TRUE(a[0][QStringLiteral("nome")].toString().startsWith(QStringLiteral("ORC1234_")));
  }
  EXPECT_FALSE(QFileInfo::exists(mail::arquivoListaAnexos(0)));
  EXPECT_FALSE(QFileInfo::exists(inst.file(QStringLiteral("Email/ArqTra.TXT"))));
}
