// The document query on another kind than quotes: a descriptor on orders
// that mails one message per customer, as the warranty and bonus queries
// will. Nothing in the shared query knows the kind.
#include <QFileInfo>
#include <QPushButton>
#include <gtest/gtest.h>

#include "reports/Tabela.h"
#include "documents/DocumentKind.h"
#include "mail/Arquivos.h"
#include "printing/PrintFixture.h"
#include "platform/ui/Fields.h"
#include "reports/consulta/JanelaConsulta.h"

using namespace printfixture;
using namespace reports::consulta;

namespace {

// Both tests start from this descriptor: the first passes it to preparaEmails, the second builds a
// window on it. Column order matters, since the window test expects PEDIDO as the heading of
// column 1, counted from zero.
Descritor pedidos() {
  Descritor d;
  d.kind = &documents::orderKind();
  d.numero = 992;
  d.titulo = QStringLiteral("Consulta de pedidos de teste - 992");
  d.colunas = {{Campo::Sel, QStringLiteral("SEL"), 34},
               {Campo::Numero, QStringLiteral("PEDIDO"), 90},
               {Campo::Cliente, QStringLiteral("CLIENTE"), 220}};
  d.verDocumento = QStringLiteral("Ver pedido");
  d.capa = QStringLiteral("Capa do pedido");
  d.acessoDireto = QStringLiteral("Acessa o pedido direto");
  d.prefixoAssunto = QStringLiteral("PED. DE: ");
  d.prefixoCorpo = QStringLiteral("PEDIDO DE:");
  d.naoExiste = QStringLiteral("Pedido %1 não existe mais.");
  d.semPdf = QStringLiteral("Pedido %1: %2");
  // Groups the marked orders by customer: three orders of two customers give two messages, one
  // with two PDFs and one with a single PDF.
  d.emailPorCliente = true;
  return d;
}

class ConsultaDeOutroTipo : public ::testing::Test {
 protected:
  void SetUp() override {
    c.cadastros();
    // The address is stored in mixed case so that the test can see it come out in lower case in
    // the message.
    data::Records(c.dm.main())
        .insert("CLIENTE", {{"CODIGO", 43}, {"NOME", "BAZAR CENTRAL"}, {"EMAIL", "Bazar@Central.com.br"}});
    c.pedido(1234);  // customer 42, 16/12/2026
    c.pedido(1235);
    c.pedido(1236);
    // Moves the middle order to customer 43. Orders 1234 and 1236 of customer 42 are then not
    // neighbours in the list, so grouping only adjacent rows would give three messages instead of
    // two.
    db::execute(c.dm.main(), QStringLiteral("update CAPPED set CODIGOCLIENTE = 43 where PEDIDO = 1235"));
  }
  // Must stay above c, which is built from it: members are constructed in declaration order and
  // destroyed in reverse.
  testsupport::TestInstallation inst;
  Cenario c{inst, documents::Kind::Order};
};

}  // namespace

TEST_F(ConsultaDeOutroTipo, ListaEMandaUmaMensagemPorCliente) {
  // The leading zero is the customer code and means no restriction; putting 43 there further down
  // leaves one order of the three.
  const Filtro f{0, 0, QDate(2026, 12, 1), QDate(2026, 12, 31)};
  QVector<Linha> ls = pesquisa(c.dm, documents::orderKind(), f);
  ASSERT_EQ(ls.size(), 3);
  EXPECT_EQ(ls[1].cliente, QStringLiteral("BAZAR CENTRAL"));
  EXPECT_EQ(ls[0].representada, QStringLiteral("CALÇADOS FÁBRICA S/A"));
  EXPECT_EQ(pesquisa(c.dm, documents::orderKind(), {43, 0, f.inicio, f.fim}).size(), 1);
  // value(0) yields a default row when nothing is found, so a miss fails the comparison instead of
  // indexing an empty vector.
  EXPECT_EQ(porNumero(c.dm, documents::orderKind(), QStringLiteral("1236")).value(0).pedido, 1236);
  // no quote has these numbers: the kind chose the tables
  EXPECT_TRUE(pesquisa(c.dm, documents::quoteKind(), f).isEmpty());

  for (Linha& l : ls) l.sel = QStringLiteral("X");
  const QVector<Email> emails = preparaEmails(c.dm, pedidos(), ls, 1);
  ASSERT_EQ(emails.size(), 2);
  EXPECT_EQ(emails[0].para, QStringLiteral("loja@esquina.com.br"));
  EXPECT_EQ(emails[0].assunto, QStringLiteral("PED. DE: REPRESENTAÇÕES PELM LTDA - 1234 / 1236"));
  EXPECT_EQ(emails[0].anexos.size(), 2);
  EXPECT_EQ(emails[1].para, QStringLiteral("bazar@central.com.br"));
  EXPECT_EQ(emails[1].corpo, QStringLiteral("PEDIDO DE:BAZAR CENTRAL"));
  ASSERT_EQ(emails[1].anexos.size(), 1);
  EXPECT_TRUE(emails[0].erros.isEmpty() && emails[1].erros.isEmpty());
}

// The window on the descriptor: its captions, its list, and the e-mail
// window opened once per customer with that customer's PDFs listed.
TEST_F(ConsultaDeOutroTipo, JanelaDoTipo) {
  testsupport::ScriptedDialogs dlg;
  QVector<QStringList> listas;
  QStringList para;
  // Runs while each e-mail window is open. The attachment list has to be read here, because its
  // file is gone once the windows are done.
  dlg.onModal = [&](QDialog* d) {
    listas << mail::leListaAnexos(0);
    para << d->property("edtTo").toString();
    return 0;
  };
  JanelaConsulta w(pedidos());
  // The window lives on the stack, so Qt must not delete it when it closes.
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  EXPECT_EQ(w.VerPed->text(), QStringLiteral("Ver pedido"));
  EXPECT_EQ(w.TOrcCap->headerData(1, Qt::Horizontal).toString(), QStringLiteral("PEDIDO"));
  w.DatPedIni->setDate(QDate(2026, 12, 1));
  w.DatPedFin->setDate(QDate(2026, 12, 31));
  w.ExecutaClick();
  ASSERT_EQ(w.lista().size(), 3);
  w.SpeedButton4Click();
  w.CadGruCliClick();
  ASSERT_EQ(listas.size(), 2);
  EXPECT_EQ(listas[0].size(), 2);
  EXPECT_EQ(listas[1].size(), 1);
  EXPECT_EQ(para, (QStringList{QStringLiteral("loja@esquina.com.br"), QStringLiteral("bazar@central.com.br")}));
  EXPECT_FALSE(QFileInfo::exists(mail::arquivoListaAnexos(0)));

  // Row 1, counted from zero, is order 1235. Choosing it leaves its number in PedTra and the
  // shared customer query on customer 43.
  w.setLinhaAtual(1);
  w.SElParPedClick();
  EXPECT_EQ(w.PedTra, 1235);
  EXPECT_EQ(c.dm.qcli.value(QStringLiteral("CODIGO")).toInt(), 43);
}
