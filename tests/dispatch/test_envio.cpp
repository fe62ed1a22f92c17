// Sending orders to their manufacturers through the e-mail window and a
// real mail server: one mail per manufacturer in code order, the copies to
// the customers, the Excel copies, the sending price table seen only in the
// manufacturer's PDF, and the orders marked sent only when their mail went.
#include <QCryptographicHash>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

#include "app/WindowRegistry.h"
#include "data/Records.h"
#include "dispatch/Bordero.h"
#include "dispatch/Envio.h"
#include "dispatch/RepIteDet007.h"
#include "platform/core/Format.h"
#include "excel/Python.h"
#include "mail/Fixture.h"
#include "mail/RepIteDet002.h"
#include "printing/PrintFixture.h"
#include "report/ReportTestUtil.h"
#include "tracking/GradePedidos.h"

using testmail::Config;
using testmail::ServidorSmtp;

namespace {

constexpr int kCli2 = 43;

// Sends through the real mail window to a test server, with three manufacturers and two customers.
// Each test configures its own server where it needs one, and reads results from the received
// messages and from the stored orders.
class Envio : public email::Base {
 protected:
  void SetUp() override {
    email::Base::SetUp();
    cen.emplace(inst);
    cen->cadastros();
    data::Records t(trans()), m(main());
    t.update("REPRES", data::Where::eq("CODIGO", printfixture::kRep), {{"EMAIL", "pedidos@fabrica10.com.br"}});
    for (int rep : {20, 30}) {
      t.insert("REPRES", {{"CODIGO", rep}, {"NOME", QStringLiteral("FÁBRICA %1 LTDA").arg(rep)},
                          {"NOMEFANTASIA", QStringLiteral("F%1").arg(rep)}, {"CASADECIMAL", 0}, {"TIPORELATORIO", 2},
                          {"TIPEND", 1},
                          {"EMAIL", QStringLiteral("pedidos@fabrica%1.com.br").arg(rep)}});
      // Manufacturers 20 and 30 get a parameter string of zeros, so the Excel option set below at
      // position 38 belongs to manufacturer 10 alone.
      t.insert("PAREMP", {{"CODIGO", rep}, {"PARAMETRO", QString(70, QLatin1Char('0'))}});
    }
    m.insert("CLIENTE", {{"CODIGO", kCli2}, {"NOME", "BAZAR DO CENTRO"}, {"EMAIL", "bazar@centro.com.br"},
                         {"SITIPI", 0}});
    // manufacturer 10 asks for the Excel copy; 20 sends at its table
    cen->parEmp({{38, '1'}});
    t.update("REPRES", data::Where::eq("CODIGO", 20), {{"TABPREENVPED", "ENVIO"}});
    // Table ENVIO prices the three products at 78, 79 and 80, unlike the prices in the orders, so
    // a printed 78,00 tells which prices a PDF used.
    for (int seq : {1, 2, 3})
      t.insert("PREPRO", {{"LINHA", printfixture::kRep}, {"CLASSE", seq == 2 ? 2 : 1}, {"SEQ", seq},
                          {"REFERENCIA", "ENVIO"}, {"PRECO", 77.0 + seq}});
    // Order numbers deliberately run against manufacturer codes: 1 goes to 30, 3 to 20, and 2 and
    // 4 to 10. Sending by code therefore gives 2, 4, 3, 1.
    pedidoDe(1, 30, printfixture::kCliente);
    pedidoDe(2, printfixture::kRep, kCli2);
    pedidoDe(3, 20, printfixture::kCliente);
    pedidoDe(4, printfixture::kRep, printfixture::kCliente);
  }
  // Builds the standard order first, then changes its manufacturer and customer in the header
  // only; the items stay those of the standard order.
  void pedidoDe(int n, int rep, int cli) {
    cen->pedido(n);
    data::Records(main()).update("CAPPED", data::Where::eq("PEDIDO", n),
                                 {{"CODIGOFORNECEDOR", rep}, {"CODIGOCLIENTE", cli}});
  }
  // Takes the rows from the real search, so they carry what the window would pass on. They come in
  // the search's order, not the argument's, and orders already sent are missing because the search
  // leaves them out.
  QVector<tracking::LinhaPedido> marcados(std::initializer_list<int> pedidos) {
    tracking::Filtro f;
    f.inicio = f.fim = QDate(2026, 12, 16);
    QVector<tracking::LinhaPedido> r;
    for (const auto& l : tracking::pedidosParaEnvio(inst.dm(), f, true, false))
      if (std::find(pedidos.begin(), pedidos.end(), l.pedido) != pedidos.end()) r << l;
    return r;
  }
  // The e-mail window sends as soon as it is shown, and is closed when it
  // did not close by itself.
  dispatch::ResultadoEnvio envia(const QVector<tracking::LinhaPedido>& l, bool copias = true) {
    dlg.onModal = [](QDialog* d) {
      // The handler stands in for the user at the e-mail window; a dialog of another type is
      // answered with 0 and otherwise left alone.
      if (auto* w = qobject_cast<TRepForDet002*>(d)) {
        w->show();
        email::processa();
        w->Envia->click();
        if (w->isVisible()) w->close();
      }
      return 0;
    };
    // Notices are collected in avisos, so a test can check them or print them when a count is
    // wrong.
    dispatch::OpcoesEnvio o;
    o.copiaClientes = copias;
    o.avisa = [this](const QString& t) { avisos << t; };
    // The sending step is passed in as a callback, and this one goes through the mail window, so
    // its outcome reflects what the server accepted.
    return dispatch::enviaPedidos(inst.dm(), l, o, [](const dispatch::Mensagem& m) {
      return tracking::enviaAnexosPorEmail(m.para, m.assunto, m.corpo, m.anexos);
    });
  }
  // 0 means not yet sent and 2 sent. The record is dereferenced unchecked, so the order must
  // exist.
  int bordero(int pedido) {
    return data::Records(main()).read("CAPPED", data::Where::eq("PEDIDO", pedido))->toInt("BORDERO");
  }
  // Whole rows as maps, so that a before and after comparison catches a change in any column.
  QVector<QVariantMap> linhas(const char* tabela, int pedido) {
    QVector<QVariantMap> r;
    for (const auto& row : data::Records(main()).list(tabela, data::Where::eq("PEDIDO", pedido))) r << row.toMap();
    return r;
  }
  // The text of the PDF attached to message n.
  QString pdfDaMensagem(const ServidorSmtp& s, int n) {
    // Saves the raw message, lets Python decode the first PDF attachment into a second file, and
    // returns that file's text with white space collapsed.
    const QString eml = inst.file(QStringLiteral("m%1.eml").arg(n)), pdf = inst.file(QStringLiteral("m%1.pdf").arg(n));
    QFile f(eml);
    f.open(QIODevice::WriteOnly);
    f.write(s.bruta(n));
    // Closing flushes the message to disk before the Python process opens it.
    f.close();
    testexcel::python(QStringLiteral(R"(
import sys, email
m = email.message_from_binary_file(open(sys.argv[1], 'rb'))
for p in m.walk():
    if (p.get_filename() or '').endswith('.pdf'):
        open(sys.argv[2], 'wb').write(p.get_payload(decode=True)); break
)"),
                      {eml, pdf});
    return reporttest::pdfText(pdf).simplified();
  }
  // recusa lists the recipient addresses the server turns down.
  static Config tls(const QStringList& recusa = {}) {
    return Config(QStringLiteral("starttls"), QStringLiteral("vendas@avila.com.br"), QStringLiteral("s3nh@"), recusa);
  }
  static QStringList nomes(const QJsonObject& e) {
    QStringList r;
    for (const auto& a : e[QStringLiteral("anexos")].toArray()) r << a[QStringLiteral("nome")].toString();
    return r;
  }

  // Optional because the scenario can only be built once the base SetUp has run.
  std::optional<printfixture::Cenario> cen;
  QStringList avisos;
};

}  // namespace

TEST_F(Envio, OneMailPerManufacturerInCodeOrderEachFollowedByItsCopies) {
  ServidorSmtp s(tls());
  configura(s);
  // Taken before sending: order 3 is repriced for its manufacturer's PDF, and these copies show
  // whether anything of that stays behind.
  const auto capa3 = linhas("CAPPED", 3);
  const auto itens3 = linhas("IMPPED", 3);

  const auto r = envia(marcados({1, 2, 3, 4}));
  EXPECT_EQ(r.enviados, (QVector<int>{2, 4, 3, 1}));
  EXPECT_FALSE(r.interrompido);
  const auto m = s.recebidas();
  // Three manufacturer mails plus one customer copy for each of the four orders.
  ASSERT_EQ(m.size(), 7) << avisos.join(QLatin1Char('|')).toStdString();
  const QStringList para{QStringLiteral("pedidos@fabrica10.com.br"), QStringLiteral("bazar@centro.com.br"),
                         QStringLiteral("loja@esquina.com.br"),      QStringLiteral("pedidos@fabrica20.com.br"),
                         QStringLiteral("loja@esquina.com.br"),      QStringLiteral("pedidos@fabrica30.com.br"),
                         QStringLiteral("loja@esquina.com.br")};
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(m[i][QStringLiteral("para")].toArray().first().toString(), para[i]) << i;
    EXPECT_EQ(m[i][QStringLiteral("assunto")].toString(), QStringLiteral("Remessa de Pedidos"));
  }
  // the window adds the (empty) signature block after the lines
  auto corpo = [&](int i) { return m[i][QStringLiteral("corpo")].toString().section(QStringLiteral("\r\n \r\n"), 0, 0); };
  EXPECT_EQ(corpo(0).toStdString(),
            "\r\n Pedido nr: 2 do cliente:  BAZAR DO CENTRO\r\n Pedido nr: 4 do cliente:  LOJA DA ESQUINA LTDA");
  EXPECT_EQ(corpo(1), QStringLiteral("\r\n Pedido nr: 2 de:  CALÇADOS FÁBRICA S/A"));
  // manufacturer 10: each PDF with its Excel copy under the same base name
  const QStringList a0 = nomes(m[0]);
  // Two orders with a PDF and a workbook each.
  ASSERT_EQ(a0.size(), 4);
  EXPECT_TRUE(a0[0].startsWith(QStringLiteral("P2_")) && a0[0].endsWith(QStringLiteral(".pdf")));
  EXPECT_EQ(a0[1], a0[0].chopped(4) + QStringLiteral(".xlsx"));
  EXPECT_TRUE(a0[2].startsWith(QStringLiteral("P4_")));
  // The customer of a manufacturer 10 order also receives the workbook; manufacturer 20, without
  // the option, gets the PDF alone.
  EXPECT_EQ(nomes(m[1]).size(), 2);
  EXPECT_EQ(nomes(m[3]).size(), 1);
  // what arrived is what was written
  const QJsonObject ultimo = m[6][QStringLiteral("anexos")].toArray().first().toObject();
  // The hash of the received attachment is compared with the file in the e-mail folder, so a
  // damaged transfer cannot pass.
  QFile f(QDir(printing::pastaEmail()).filePath(ultimo[QStringLiteral("nome")].toString()));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(ultimo[QStringLiteral("sha256")].toString(),
            QString::fromLatin1(QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex()));

  // manufacturer 20 sees its table's prices, the customer the order's own
  EXPECT_TRUE(pdfDaMensagem(s, 4).contains(QStringLiteral("78,00")));
  // Message 5 is the customer's copy of the same order 3, which must show 89,90 and not the
  // table's 78,00.
  EXPECT_FALSE(pdfDaMensagem(s, 5).contains(QStringLiteral("78,00")));
  EXPECT_TRUE(pdfDaMensagem(s, 5).contains(QStringLiteral("89,90")));
  EXPECT_EQ(linhas("CAPPED", 3).size(), 1);
  // BORDERO is the one column that sending may change, so it is removed before the headers are
  // compared.
  auto semBordero = [](QVector<QVariantMap> v) {
    for (auto& x : v) x.remove(QStringLiteral("BORDERO"));
    return v;
  };
  EXPECT_EQ(semBordero(linhas("CAPPED", 3)), semBordero(capa3));
  EXPECT_EQ(linhas("IMPPED", 3), itens3);
  // PEDCOM receives a record for order 3, whose manufacturer sends at a table, and none for order
  // 4, whose manufacturer has no such table.
  const auto pedcom = data::Records(main()).read("PEDCOM", data::Where::eq("PEDIDO", 3));
  ASSERT_TRUE(pedcom);
  EXPECT_GT(pedcom->toDouble("VALTOTPED"), 0);
  EXPECT_FALSE(data::Records(main()).exists("PEDCOM", data::Where::eq("PEDIDO", 4)));
  for (int n : {1, 2, 3, 4}) EXPECT_EQ(bordero(n), 2) << n;
  // With all four orders at 2, a search without sent orders finds nothing on that day.
  EXPECT_TRUE(tracking::pedidosParaEnvio(inst.dm(), tracking::Filtro{QDate(2026, 12, 16), QDate(2026, 12, 16)}, true,
                                         false)
                  .isEmpty());
}

// A manufacturer whose address the server refuses keeps its orders unsent;
// an order whose PDF cannot be made is left out and unmarked, and an order
// repriced for its table stays as it was; copies off: manufacturers only.
TEST_F(Envio, OnlyOrdersWhoseMailWentAreMarkedSent) {
  ServidorSmtp s(tls({QStringLiteral("pedidos@fabrica30.com.br")}));
  configura(s);
  // No form goes with this report type, so order 3 fails at its PDF, after its manufacturer's
  // table has already come into play.
  data::Records(trans()).update("REPRES", data::Where::eq("CODIGO", 20), {{"TIPORELATORIO", 9999}});
  const auto capa3 = linhas("CAPPED", 3);
  const auto itens3 = linhas("IMPPED", 3);

  const auto r = envia(marcados({1, 2, 3, 4}), false);
  EXPECT_EQ(r.enviados, (QVector<int>{2, 4}));
  // Order 3 is reported as lacking a document, while order 1 had one and failed only at the
  // server.
  EXPECT_EQ(r.semDocumento, QVector<int>{3});
  EXPECT_TRUE(avisos.contains(dispatch::kErroFormulario));
  const auto m = s.recebidas();
  // Of the three manufacturers one is refused and one has no document, and with copies off no
  // customer mail is added.
  ASSERT_EQ(m.size(), 1);
  EXPECT_EQ(m[0][QStringLiteral("para")].toArray().first().toString(), QStringLiteral("pedidos@fabrica10.com.br"));
  EXPECT_EQ(bordero(1), 0);
  EXPECT_EQ(bordero(3), 0);
  EXPECT_EQ(bordero(2), 2);
  // Compared with BORDERO included, since an unsent order must keep its whole header.
  EXPECT_EQ(linhas("CAPPED", 3), capa3);
  EXPECT_EQ(linhas("IMPPED", 3), itens3);
  EXPECT_FALSE(data::Records(main()).exists("PEDCOM", data::Where::eq("PEDIDO", 3)));
}

// The search: orders placed in the period and not scheduled, or scheduled
// in it (position 65 'S': placed in it, whatever the schedule); sent ones
// only when asked, unmarked, as are orders of value 0; never cancelled ones.
TEST_F(Envio, SearchByOrderOrScheduledDate) {
  data::Records m(main());
  const QDate dia(2026, 12, 16);
  // Each order differs in one respect: 12 was placed earlier but scheduled for the day, 13 placed
  // on the day but scheduled later, 14 is sent, 15 has value 0 and 16 is cancelled.
  auto capa = [&](int n, QDate data, QDate prog, int bordero, double valor, int cancelado = 0) {
    m.insert("CAPPED", {{"PEDIDO", n}, {"CODIGOCLIENTE", kCli2}, {"CODIGOFORNECEDOR", 20}, {"DATAPEDIDO", data},
                        {"DATAPROGRAMACAO", prog}, {"BORDERO", bordero}, {"VALORPEDIDO", valor},
                        {"CANCELADO", cancelado}});
  };
  capa(11, dia, QDate(), 0, 10);
  capa(12, dia.addDays(-30), dia, 0, 10);
  capa(13, dia, dia.addDays(30), 0, 10);
  capa(14, dia, QDate(), 2, 10);
  capa(15, dia, QDate(), 0, 0);
  capa(16, dia, QDate(), 0, 10, 4);
  tracking::Filtro f;
  f.inicio = f.fim = dia;
  // The customer filter hides orders 1, 3 and 4 of the fixture, but order 2 belongs to this
  // customer and so heads each list until the manufacturer filter is set.
  f.codCli = kCli2;
  auto lista = [&](bool semEnviados, bool porData) {
    QStringList r;
    for (const auto& l : tracking::pedidosParaEnvio(inst.dm(), f, semEnviados, porData))
      r << QString::number(l.pedido) + l.sel.trimmed();
    return r.join(QLatin1Char(' '));
  };
  // X is the mark a row starts with; 14 and 15 appear without it.
  EXPECT_EQ(lista(true, false), QStringLiteral("2X 11X 12X 15"));
  EXPECT_EQ(lista(false, false), QStringLiteral("2X 11X 12X 14 15"));
  // By order date 13 comes in and 12 drops out, the reverse of the search above.
  EXPECT_EQ(lista(true, true), QStringLiteral("2X 11X 13X 15"));
  f.codRep = 20;
  EXPECT_EQ(lista(true, false), QStringLiteral("11X 12X 15"));
}

// Opened as order entry opens it: the order's manufacturer, customer and
// date preset, the list empty until the search; the borderô refuses without
// marks and without a manufacturer filter.
TEST_F(Envio, WindowOpenedFromOrderEntry) {
  // The checks run inside the dialog handler. If the window never opened, none of them would run
  // and the test would pass, so this flag is verified at the end.
  bool visto = false;
  dlg.onModal = [&](QDialog* d) {
    auto* w = qobject_cast<TRepForDet007*>(d);
    if (!w) return 0;
    visto = true;
    w->show();
    email::processa();
    EXPECT_EQ(w->FRep->text(), QStringLiteral("CALÇADOS FÁBRICA S/A"));
    EXPECT_TRUE(w->Lista->linhas().isEmpty());
    w->Executa->click();
    QStringList r;
    for (const auto& l : w->Lista->linhas()) r << QString::number(l.pedido) + l.sel.trimmed();
    // Order 2 shares the manufacturer but not the customer, and 1 and 3 have other manufacturers,
    // so only 4 is left.
    EXPECT_EQ(r.join(QLatin1Char(' ')), QStringLiteral("4X"));
    // SpeedButton9 leaves no row marked, which is what makes SpeedButton1 answer with kSemSelecao.
    w->SpeedButton9->click();
    w->SpeedButton1->click();
    EXPECT_EQ(dlg.texts().last(), tracking::kSemSelecao);
    w->SpeedButton4->click();
    // The list stays loaded; only the manufacturer code is cleared, so the refusal comes from the
    // missing filter.
    w->CodRep = 0;
    w->SpeedButton2->click();
    EXPECT_EQ(dlg.texts().last(), dispatch::kBorderoSemEmpresa);
    w->close();
    return 0;
  };
  // Values are handed over by member name, with the dates as day/month/year text.
  app::WindowRegistry::instance().showModal(7, {{QStringLiteral("CodRep"), printfixture::kRep},
                                                {QStringLiteral("FRep"), QStringLiteral("CALÇADOS FÁBRICA S/A")},
                                                {QStringLiteral("CodCliFil"), printfixture::kCliente},
                                                {QStringLiteral("FCli"), QStringLiteral("LOJA DA ESQUINA LTDA")},
                                                {QStringLiteral("DatPedIni"), QStringLiteral("16/12/2026")},
                                                {QStringLiteral("DatPedFin"), QStringLiteral("16/12/2026")}});
  EXPECT_TRUE(visto) << dlg.texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(Envio, BorderoListsTheMarkedOrdersWithTheirSums) {
  // A second USUARIO record makes sure the subject still takes the right firm's name.
  data::Records(trans()).insert("USUARIO", {{"CODIGO", 2}, {"NOME", "OUTRA FIRMA"}});
  const auto linhas = marcados({2, 4});
  ASSERT_EQ(linhas.size(), 2);
  // The time is passed in, so the file name is predictable: 18/12/2026 08:30:05 becomes
  // 18122026083005.
  const auto e = dispatch::borderoParaEmail(inst.dm(), inst.session(), linhas, printfixture::kRep,
                                            QDateTime(QDate(2026, 12, 18), QTime(8, 30, 5)));
  EXPECT_EQ(e.para, QStringLiteral("pedidos@fabrica10.com.br"));
  EXPECT_EQ(e.assunto, QStringLiteral("BORDERÔ de REPRESENTAÇÕES PELM LTDA"));
  ASSERT_EQ(e.anexos.size(), 1);
  EXPECT_TRUE(e.anexos[0].endsWith(QStringLiteral("/BOREDERO_18122026083005.pdf")));
  const QString t = reporttest::pdfText(e.anexos[0]).simplified();
  // The expected totals are added up from the marked rows, so they follow the fixture's quantities
  // and prices.
  double qtd = 0, valor = 0;
  for (const auto& l : linhas) {
    qtd += l.qtdTot;
    valor += l.valorPedido.toDouble();
  }
  EXPECT_TRUE(printfixture::emOrdem(
      t, {QStringLiteral("RELAÇÃO DE PEDIDOS ENVIADOS"), QStringLiteral("CALÇADOS FÁBRICA S/A"), QStringLiteral("Pedido"),
          QStringLiteral("2 16/12/2026 BAZAR DO CENTRO"), QStringLiteral("4 16/12/2026 LOJA DA ESQUINA LTDA"),
          core::formatFloat(QStringLiteral("##,###,##0"), qtd), core::formatFloat(QStringLiteral("##,###,##0.00"), valor),
          QStringLiteral("Pagina 1 de 1")}));
}
