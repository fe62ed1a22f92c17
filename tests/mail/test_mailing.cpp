// The mailing list of customers with orders in a period.
#include <QFile>

#include "mail/Fixture.h"
#include "mail/Mailing.h"
#include "platform/report/Report.h"

using email::Base;

namespace {

// Checks the list of customers who ordered in a period, then the workbook and PDF made from it.
// SetUp stores manufacturers, customers and orders chosen so that the filters tried each change
// the result. linhas runs the query and flattens its records into strings, so one comparison
// covers both content and order.
class Mailing : public Base {
 protected:
  void SetUp() override {
    Base::SetUp();
    representada(1, QStringLiteral("CALÇADOS SÃO JOÃO LTDA"), QStringLiteral("SÃO JOÃO"));
    representada(2, QStringLiteral("MALHAS NORTE LTDA"), QStringLiteral("NORTE"));
    representada(3, QStringLiteral("DESATIVADA LTDA"), QStringLiteral("DESATIVADA"), 1);
    cliente(10, QStringLiteral("BRUNA MODAS"), QStringLiteral("bruna@exemplo.com.br"));
    cliente(11, QStringLiteral("ALFA CALÇADOS"), QStringLiteral(".."));
    cliente(12, QStringLiteral("CANCELADA"), QStringLiteral("c@exemplo.com.br"));
    cliente(13, QStringLiteral("SÓ DA DESATIVADA"), QStringLiteral("d@exemplo.com.br"));
    pedido(1, 10, 1, QDate(2024, 3, 1));
    pedido(2, 10, 2, QDate(2024, 3, 20));   // the latest, of another manufacturer
    pedido(3, 10, 1, QDate(2024, 4, 2));    // after the period
    pedido(4, 11, 2, QDate(2024, 3, 31));   // on the end date
    // Both orders fall in March for manufacturer 1, so it is the last argument that keeps customer
    // 12 off the lists: 5 and 6 exclude an order, 3 does not.
    pedido(5, 12, 1, QDate(2024, 3, 10), 5);
    pedido(6, 12, 1, QDate(2024, 3, 11), 6);
    // Inside the period, yet customer 13 stays off the list even when manufacturer 3 is asked for
    // by code.
    pedido(7, 13, 3, QDate(2024, 3, 15));
    pedido(8, 11, 1, QDate(2024, 3, 1), 3);  // 3 still counts
  }
  QStringList linhas(const mail::mailing::Filtro& f) {
    QStringList out;
    for (const auto& c : mail::mailing::clientesComPedidos(inst.dm(), f))
      out << QStringLiteral("%1 %2 %3 %4").arg(c.codigo).arg(c.ultimaCompra.toString(Qt::ISODate), c.email, c.nomEmp);
    return out;
  }
};

}  // namespace

TEST_F(Mailing, CustomersWithQualifyingOrdersAreListedOnceByName) {
  mail::mailing::Filtro f;
  f.inicio = QDate(2024, 3, 1);
  f.fim = QDate(2024, 3, 31);
  f.hoje = QDate(2024, 4, 5);
  // By name, ALFA (11) comes before BRUNA (10). Customer 10's two March orders make one line, with
  // the date and manufacturer of the later one.
  EXPECT_EQ(linhas(f), (QStringList{QStringLiteral("11 2024-03-31 .. NORTE"),
                                    QStringLiteral("10 2024-03-20 bruna@exemplo.com.br NORTE")}));
  // The manufacturer filter applies before the latest order is picked: customer 10 goes back from
  // 20 March to 1 March.
  f.codRep = 1;
  EXPECT_EQ(linhas(f), (QStringList{QStringLiteral("11 2024-03-01 .. SÃO JOÃO"),
                                    QStringLiteral("10 2024-03-01 bruna@exemplo.com.br SÃO JOÃO")}));
  f.codRep = 3;
  EXPECT_TRUE(linhas(f).isEmpty());
  f.codRep = 0;
  // Ten days back from 5 April is 26 March: customer 10, last seen on the 20th, drops out, and 11,
  // on the 31st, stays.
  f.diasSemPedido = 10;  // from 26/03 on
  EXPECT_EQ(linhas(f), (QStringList{QStringLiteral("11 2024-03-31 .. NORTE")}));
  f.diasSemPedido = 0;
  f.clientes = {10};
  EXPECT_EQ(linhas(f), (QStringList{QStringLiteral("10 2024-03-20 bruna@exemplo.com.br NORTE")}));
}

TEST_F(Mailing, TheWorkbookAndTheReportAreWritten) {
  mail::mailing::Filtro f;
  f.inicio = QDate(2024, 3, 1);
  f.fim = QDate(2024, 3, 31);
  const auto clientes = mail::mailing::clientesComPedidos(inst.dm(), f);
  const QString caminho = inst.file(QStringLiteral("lista.xlsx"));
  QString erro;
  ASSERT_TRUE(mail::mailing::gravaPlanilha(caminho, clientes, QStringLiteral("SEM FILTRO"),
                                           QStringLiteral("01/03/2024 A 31/03/2024"), &erro))
      << erro.toStdString();
  QFile f2(caminho);
  ASSERT_TRUE(f2.open(QIODevice::ReadOnly));
  // An xlsx file is a ZIP archive, which starts with these two bytes.
  EXPECT_TRUE(f2.read(2) == "PK");
  EXPECT_EQ(mail::mailing::dataTexto(QDate(2024, 3, 5)), QStringLiteral("05 . 03 . 2024"));
  EXPECT_FALSE(mail::mailing::gravaPlanilha(inst.file(QStringLiteral("nao/existe/lista.xlsx")), clientes, {}, {}, &erro));
  EXPECT_FALSE(erro.isEmpty());

  auto r = mail::mailing::relatorio(clientes, QStringLiteral("AVILA"), QStringLiteral(" "), QStringLiteral("p"));
  EXPECT_TRUE(r->exportPdf(inst.file(QStringLiteral("lista.pdf")), &erro)) << erro.toStdString();
}
