// NF-e files posted through window 045: the manufacturer and customer
// found by their numbers, the carrier registered once, the quantity
// summed, the invoice's copy stored and the file put away; bad files
// refused with nothing written.
#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include "Fixture.h"
#include "billing/NotaFiscal.h"
#include "billing/RepIteDet045.h"
#include "platform/ui/Fields.h"
#include "platform/ui/Widgets.h"

using namespace billing;
using faturamento::Pedido;

namespace {

// Default values make an invoice that posts. A test changes one field before calling texto(), so
// whatever it then sees comes from that field. Values go into the XML unescaped.
struct Xml {
  // The three party fields hold whole XML fragments, tags included, so a test can swap a CPF for a
  // CNPJ or clear the carrier altogether.
  QByteArray emitente = "<CNPJ>12345678000195</CNPJ>";
  QByteArray destinatario = "<CPF>52998224725</CPF>";
  QByteArray transporta =
      "<transporta><CNPJ>99888777000100</CNPJ><xNome>TRANSPORTES RAPIDOS</xNome><IE>123456789</IE>"
      "<xEnder>RUA DAS CARGAS 10</xEnder><xMun>CAMPINAS</xMun><UF>SP</UF></transporta>";
  // One entry per item: the vector's size sets how many det elements are written. The defaults add
  // up to 10 + 2,5 + 7 = 19,5, the total the tests expect.
  std::vector<QByteArray> qtds = {"10.0000", "2.5000", "7.0000"};
  // The unit price has more decimals than are stored, which exercises the rounding. vLiq and vNF
  // differ, so the amount shown in the panel tells which of them was used.
  QByteArray vUnCom = "50.1234567", pIPI = "5.00", vLiq = "1500.00", vNF = "1520.00";
  bool cobranca = true;  // a sale without a bill has no cobr
  QByteArray texto() const {
    QByteArray itens;
    // Items are numbered from 1 and coded P1, P2, P3. They share vUnCom and pIPI, so a bad value
    // in either is reported for item 1, the first to carry it.
    for (size_t i = 0; i < qtds.size(); ++i)
      itens += "<det nItem=\"" + QByteArray::number(i + 1) + "\"><prod><cProd>P" + QByteArray::number(i + 1) +
               "</cProd><xProd>Sapato " + QByteArray::number(i + 1) + "</xProd><qCom>" + qtds[i] +
               "</qCom><vUnCom>" + vUnCom + "</vUnCom><vProd>100.00</vProd><vDesc>1.50</vDesc></prod><imposto>"
               "<ICMS><ICMS00><pICMS>18.00</pICMS><vICMS>18.00</vICMS></ICMS00></ICMS>"
               "<IPI><IPITrib><pIPI>" + pIPI + "</pIPI><vIPI>5.00</vIPI></IPITrib></IPI>"
               "<PISST><pPIS>1.65</pPIS><vAliqProd>0.80</vAliqProd></PISST></imposto></det>";
    // The number 8800 and the issue date are fixed, so two files written by one test are the same
    // invoice number to the window. Without cobranca the whole cobr element goes, and vLiq with
    // it.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\">"
           "<NFe><infNFe Id=\"NFe1\"><ide><nNF>8800</nNF><dhEmi>2026-04-12T10:00:00-03:00</dhEmi></ide>"
           "<emit>" + emitente + "</emit><dest>" + destinatario + "</dest>" + itens +
           "<total><ICMSTot><vProd>300.00</vProd><vNF>" + vNF + "</vNF></ICMSTot></total>"
           "<transp><modFrete>0</modFrete>" + transporta + "</transp>" +
           (cobranca ? "<cobr><fat><nFat>8800</nFat><vLiq>" + vLiq + "</vLiq></fat></cobr>" : QByteArray()) +
           "</infNFe></NFe></nfeProc>";
  }
};

class Notas : public faturamento::Base {
 protected:
  // Writes the file in the xml folder of the test installation and returns its path. The same name
  // overwrites the earlier file, so a test that needs two passes its own names.
  QString grava(const QByteArray& xml, const QString& nome = QStringLiteral("nota8800.xml")) {
    QDir(inst.folder()).mkpath(QStringLiteral("xml"));
    const QString caminho = inst.file(QStringLiteral("xml/") + nome);
    QFile f(caminho);
    // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that returns a
    // value. The file is flushed and closed as f goes out of scope, before the caller reads it.
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(xml);
    return caminho;
  }
  // Reads the integer of a one-value query, whether a count or a column such as CODTRA.
  int conta(db::Connection& c, const char* sql) { return valor(c, QString::fromUtf8(sql)).toInt(); }
  // Order 61 of the invoice's customer, with its manufacturer.
  void pedidoDaNota() {
    Pedido p;
    p.numero = 61;
    // Customer 2 is the person whose CPF stands in Xml's default destinatario.
    p.cliente = 2;
    pedido(p);
  }
};

}  // namespace

TEST_F(Notas, ReadsTheInvoiceAndRegistersItsCarrierOnce) {
  // le() reads the file and looks both parties up in the database. The carrier is left to
  // transportadora(), called separately below.
  const auto l = notafiscal::le(dm(), grava(Xml().texto()));
  ASSERT_TRUE(l.ok()) << l.mensagem.toStdString();
  EXPECT_EQ(l.codRep, faturamento::kRep);
  EXPECT_EQ(l.codCli, 2);  // a person, by CPF
  // The file has bare digits; the reading returns them punctuated, 52998224725 as 529.982.247-25.
  EXPECT_EQ(l.cnpjCliente, QStringLiteral("529.982.247-25"));
  EXPECT_EQ(l.quantidade, core::Money::fromDouble(19.5));
  EXPECT_EQ(l.cnpjTransportadora, QStringLiteral("99.888.777/0001-00"));
  QString nome;
  const int codigo = notafiscal::transportadora(dm(), l, &nome);
  EXPECT_EQ(codigo, 5);  // after the fixture's 4
  EXPECT_EQ(nome, QStringLiteral("TRANSPORTES RAPIDOS"));
  data::Records trans(dm().trans());
  const auto t = trans.read("TRANSP", data::Where::eq("CODIGO", codigo));
  ASSERT_TRUE(t);
  // The carrier fragment has neither postal code nor telephone, so these two columns get filler
  // text instead of staying empty.
  EXPECT_EQ(t->toText("CEP"), QStringLiteral("0000-000"));
  EXPECT_EQ(t->toText("FONE"), QStringLiteral(".."));
  EXPECT_EQ(t->toText("CIDADE"), QStringLiteral("CAMPINAS"));
  EXPECT_EQ(t->toText("IE"), QStringLiteral("123456789"));
  // A second call with the same reading finds the carrier by then registered and returns its code.
  // The table stays at two rows, the fixture's and this one.
  EXPECT_EQ(notafiscal::transportadora(dm(), l), codigo);
  EXPECT_EQ(conta(dm().trans(), "select count(*) from TRANSP"), 2);
  // an invoice without a carrier registers none
  Xml sem;
  sem.transporta.clear();
  EXPECT_EQ(notafiscal::transportadora(dm(), notafiscal::le(dm(), grava(sem.texto(), QStringLiteral("b.xml")))), 0);
  EXPECT_EQ(conta(dm().trans(), "select count(*) from TRANSP"), 2);
}

TEST_F(Notas, BadFilesAreRefused) {
  // the manufacturer's number stored without its punctuation is not found
  db::execute(dm().trans(), QStringLiteral("update REPRES set CNPJ = '98765432000198' where CODIGO = 20"));
  // The pointer to member lets one lambda replace any QByteArray field. Each call starts from a
  // fresh Xml, so a case has a single defect.
  auto com = [](QByteArray Xml::*campo, const char* valor) {
    Xml x;
    x.*campo = valor;
    return x.texto();
  };
  // Quantities sit in a vector, out of reach of com(). Index 1 is the second item, hence "item 2"
  // in the expected messages.
  auto qtd = [](const char* q) {
    Xml x;
    x.qtds[1] = q;
    return x.texto();
  };
  const QString nao = notafiscal::kNaoSelecionada + QStringLiteral(": ");
  // The numbers ending in 00 fail their check digits and are refused as invalid. 98765432000198
  // and 11444777000161 have correct digits but match no stored record, so they reach the lookup
  // and get the "not found" messages.
  struct Caso {
    QByteArray xml;
    QString mensagem;
  } casos[] = {
      {"isto não é xml", nao + QStringLiteral("O arquivo não é um XML válido")},
      {com(&Xml::emitente, "<CNPJ>12345678000100</CNPJ>"), notafiscal::kEmissorInvalido},
      {com(&Xml::destinatario, "<CPF>52998224700</CPF>"), notafiscal::kClienteInvalido},
      {com(&Xml::emitente, "<CNPJ>98765432000198</CNPJ>"), notafiscal::kSemRepresentada},
      {com(&Xml::destinatario, "<CNPJ>11444777000161</CNPJ>"), notafiscal::kSemCliente},
      {qtd("-2.0000"), nao + QStringLiteral("item 2 (qCom): Quantidade fora do limite (0 a 1.000.000.000)")},
      {qtd("900000000000000.0000"), nao + QStringLiteral("item 2 (qCom): Quantidade fora do limite")},
      {com(&Xml::vUnCom, "-50.00"), nao + QStringLiteral("item 1 (vUnCom): Valor unitário negativo não é permitido")},
      {com(&Xml::pIPI, "-5.00"), nao + QStringLiteral("item 1 (pIPI): IPI negativo não é permitido")},
      {com(&Xml::vLiq, "-1500.00"), nao + QStringLiteral("Valor líquido negativo não é permitido (vLiq)")},
  };
  int n = 0;
  for (const Caso& c : casos) {
    const auto l = notafiscal::le(dm(), grava(c.xml, QStringLiteral("ruim%1.xml").arg(++n)));
    // Compared by its beginning, since some expected texts stop short of the full message. The
    // case number identifies the failing row.
    EXPECT_TRUE(l.mensagem.startsWith(c.mensagem)) << n << ": " << l.mensagem.toStdString();
  }
  EXPECT_EQ(conta(dm().trans(), "select count(*) from TRANSP"), 1);
}

// Two quantities of 9e14, each within money, whose sum is not: the button
// of window 045 says why the invoice was refused and the window stays.
TEST_F(Notas, AnInvoiceWhoseQuantitiesOverflowIsRefusedByTheWindow) {
  Xml x;
  x.qtds = {"900000000000000.0000", "900000000000000.0000"};
  const QString caminho = grava(x.texto());
  TRepForDet045 w;
  w.show();
  QCoreApplication::processEvents();
  // The path answers the file dialog and must be queued before the click, which returns after the
  // handler has run.
  dlg.queue(caminho);
  QTest::mouseClick(w.BuscaXml, Qt::LeftButton);
  const QString todos = dlg.texts().join(QLatin1Char('|'));
  EXPECT_TRUE(todos.contains(notafiscal::kNaoSelecionada + QStringLiteral(": item 1 (qCom): Quantidade fora do limite")))
      << todos.toStdString();
  // PorNf is 1 while an invoice read from a file is being posted and 0 otherwise; a refused file
  // must leave it at 0.
  EXPECT_EQ(w.PorNf, 0);
  EXPECT_FALSE(w.DetalheNF->isVisible());
  EXPECT_TRUE(w.isVisible());
  EXPECT_TRUE(QFileInfo::exists(caminho));
}

TEST_F(Notas, PostedFromTheWindowAndFiledAway) {
  Pedido p;
  p.numero = 61;
  p.cliente = 2;
  pedido(p);
  p.numero = 62;
  // p keeps customer 2 from the first order, so the manufacturer alone keeps order 62 off the
  // list.
  p.rep = faturamento::kRepTitulos;
  pedido(p);  // another manufacturer's: not listed
  const QString caminho = grava(Xml().texto());
  TRepForDet045 w;
  w.show();
  QCoreApplication::processEvents();
  dlg.queue(caminho);
  w.LeNotaXml();
  EXPECT_EQ(w.PorNf, 1);
  ASSERT_EQ(w.lista().size(), 1);
  EXPECT_EQ(w.lista()[0].toInt("PEDIDO"), 61);
  EXPECT_TRUE(w.DetalheNF->isVisible());
  // The current row is set first because AbreBaixa() is given no order to open.
  w.DBGrid1->setCurrentIndex(w.DBGrid1->model()->index(0, 0));
  w.AbreBaixa();
  ASSERT_TRUE(w.TelaBai->isVisible());
  // This is vLiq, the bill's net value, not the 1.520,00 of vNF.
  EXPECT_EQ(w.ValEnt->text(), QStringLiteral("1.500,00"));
  EXPECT_EQ(w.QuantidadeFaturada->text(), QStringLiteral("19,50"));
  // The Enter handlers fill the fields from the invoice, and are called directly here instead of
  // by moving the focus. This one also registers the carrier, under code 5.
  w.CodTraEnter();
  EXPECT_EQ(w.CodTra->text(), QStringLiteral("5"));
  w.ValComEnter();
  w.NotFisEnter();
  EXPECT_EQ(w.NotFis->text(), QStringLiteral("8800"));
  w.DatFatEnter();
  EXPECT_EQ(w.DatFat->date(), QDate(2026, 4, 12));
  w.DataPagCom->setDate(QDate(2026, 4, 30));
  // This click posts the invoice: the panel closes, PorNf returns to 0 and the rows checked below
  // are written.
  w.BuscaComParClick();
  EXPECT_FALSE(w.TelaBai->isVisible());
  EXPECT_EQ(w.PorNf, 0);
  auto& t = dm().trans();
  EXPECT_EQ(conta(t, "select CODTRA from NFPED where NF = '8800'"), 5);
  EXPECT_DOUBLE_EQ(real(t, "select QTDFAT from NFPED where NF = '8800'"), 19.5);
  EXPECT_EQ(valor(t, QStringLiteral("select DATEMI from NFBAICAB where NF = '8800'")).toDate(), QDate(2026, 4, 12));
  EXPECT_EQ(conta(t, "select count(*) from NFBAICOR"), 3);
  // 50.1234567 is stored rounded to four decimals.
  EXPECT_DOUBLE_EQ(real(t, "select VALORUNITARIO from NFBAICOR where CODPRO = 'P1'"), 50.1235);
  EXPECT_DOUBLE_EQ(real(t, "select PERICMS from NFBAICOR where CODPRO = 'P2'"), 18);
  // PERST and VALORST come from pPIS and vAliqProd inside the item's PISST element.
  EXPECT_DOUBLE_EQ(real(t, "select PERST from NFBAICOR where CODPRO = 'P2'"), 1.65);
  EXPECT_DOUBLE_EQ(real(t, "select VALORST from NFBAICOR where CODPRO = 'P3'"), 0.8);
  EXPECT_DOUBLE_EQ(real(t, "select VALORDESCONTO from NFBAICOR where CODPRO = 'P3'"), 1.5);
  // Posting moves the file from xml to xml/FATUFEITO.
  EXPECT_FALSE(QFileInfo::exists(caminho));
  EXPECT_TRUE(QFileInfo::exists(inst.file(QStringLiteral("xml/FATUFEITO/nota8800.xml"))));

  // cancelling the file dialog changes nothing
  dlg.clear();
  // No path is queued this time, so the file dialog answers as if cancelled.
  w.LeNotaXml();
  EXPECT_TRUE(dlg.texts().contains(notafiscal::kNaoSelecionada));
  EXPECT_EQ(w.PorNf, 0);
}

// "Busca ped.por clientes" left open, then "Busca dados xml": the invoice's
// list is in front, the search panel gone, and Esc in the list goes back
// to the order's number.
TEST_F(Notas, TheInvoicesListTakesThePlaceOfAnOpenSearch) {
  pedidoDaNota();
  TRepForDet045 w;
  w.show();
  // hasFocus() is true only in the active window, so the focus checks below depend on this.
  QApplication::setActiveWindow(&w);
  QCoreApplication::processEvents();
  w.NumPed->setText(QStringLiteral("77"));  // the order looked at before
  QTest::mouseClick(w.BuscaPedClientes, Qt::LeftButton);  // the lookup answers nothing
  ASSERT_TRUE(w.TelaRep->isVisible());
  QTest::keyClicks(w.CodigoRep, QStringLiteral("10"));
  dlg.queue(grava(Xml().texto()));
  QTest::mouseClick(w.BuscaXml, Qt::LeftButton);
  EXPECT_FALSE(w.TelaRep->isVisible());
  EXPECT_TRUE(w.DetalheNF->isVisible());
  ASSERT_EQ(w.lista().size(), 1);
  // Fatal on failure, because the Esc that follows is meant for a grid that has the focus.
  ASSERT_TRUE(w.DBGrid1->hasFocus()) << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "");
  QTest::keyClick(w.DBGrid1, Qt::Key_Escape);
  QCoreApplication::processEvents();
  EXPECT_TRUE(w.NumPed->hasFocus());
  EXPECT_EQ(w.NumPed->text(), QString());
}

// A carrier whose name passes the registry's 40 characters: registered with
// the first 40, and the panel says so as the carrier field is entered,
// keeping the invoice's whole name at hand on the name beside it.
TEST_F(Notas, ACarriersLongNameIsCutAndTheUserIsTold) {
  pedidoDaNota();
  Xml x;
  // The name has 55 characters and its 40th is the space after VALE. The message, the column and
  // the label are compared with that space included, so trimming the cut name would break all
  // three checks.
  const QByteArray nome = "TRANSPORTADORA RAPIDA DE CARGAS DO VALE DO PARAIBA LTDA";
  x.transporta = "<transporta><CNPJ>99888777000100</CNPJ><xNome>" + nome + "</xNome><IE>1</IE></transporta>";
  TRepForDet045 w;
  w.show();
  QApplication::setActiveWindow(&w);
  QCoreApplication::processEvents();
  dlg.queue(grava(x.texto()));
  QTest::mouseClick(w.BuscaXml, Qt::LeftButton);
  ASSERT_EQ(w.lista().size(), 1);
  // the list names the order's manufacturer
  EXPECT_EQ(w.DBGrid1->model()->index(0, 8).data().toString(), QStringLiteral("SUL"));
  // Mouse events go to the grid's viewport, whose coordinates visualRect() uses. The click picks
  // the row and the double click opens the posting panel.
  const QPoint linha = w.DBGrid1->visualRect(w.DBGrid1->model()->index(0, 0)).center();
  QTest::mouseClick(w.DBGrid1->viewport(), Qt::LeftButton, {}, linha);
  QTest::mouseDClick(w.DBGrid1->viewport(), Qt::LeftButton, {}, linha);
  QCoreApplication::processEvents();
  ASSERT_TRUE(w.TelaBai->isVisible());
  dlg.clear();
  QTest::mouseClick(w.CodTra, Qt::LeftButton);
  QCoreApplication::processEvents();
  const QString cortado = QString::fromLatin1(nome.left(40));
  EXPECT_EQ(dlg.texts(), QStringList{notafiscal::kNomeCortado + cortado});
  EXPECT_EQ(valor(dm().trans(), QStringLiteral("select DESCRICAO from TRANSP where CODIGO = 5")).toString(), cortado);
  EXPECT_EQ(w.LTra->text(), cortado);
  EXPECT_EQ(w.LTra->toolTip(), QString::fromLatin1(nome));
  // the carrier now registered is found, and nothing more is said
  dlg.clear();
  // The focus has to leave the carrier field so that the next click enters it again.
  QTest::mouseClick(w.NotFis, Qt::LeftButton);
  QTest::mouseClick(w.CodTra, Qt::LeftButton);
  QCoreApplication::processEvents();
  EXPECT_TRUE(dlg.texts().isEmpty()) << dlg.texts().join(QLatin1Char('|')).toStdString();
}

// A cash sale's NF-e (no cobr/fat) bills its total: the panel shows and
// posts 10,00, the invoice's customer and manufacturer named on the list
// rather than the order looked at before. One whose total is 0,00 is not
// posted, and its file stays where it was.
TEST_F(Notas, AnInvoiceWithoutABillPostsItsTotalAndNeverZero) {
  Pedido p;
  p.numero = 61;
  p.cliente = 2;
  pedido(p);
  // Order 70 differs in both customer and manufacturer, so names left over from it would show in
  // the checks on LC and LR.
  p.numero = 70;
  p.cliente = 1;
  p.rep = faturamento::kRepTitulos;
  pedido(p);
  TRepForDet045 w;
  w.show();
  QApplication::setActiveWindow(&w);
  QCoreApplication::processEvents();
  auto clica = [](QWidget* c) {
    QTest::mouseClick(c, Qt::LeftButton);
    QCoreApplication::processEvents();
  };
  // another order looked at first
  clica(w.NumPed);
  QTest::keyClicks(w.NumPed, QStringLiteral("70"));
  QTest::keyClick(w.NumPed, Qt::Key_Return);
  QCoreApplication::processEvents();
  ASSERT_EQ(w.LC->text(), QStringLiteral("LOJA AZUL"));
  // Writes an invoice without a bill, reads it through the button and opens the first listed
  // order. It returns the path so the caller can check whether the file was moved.
  auto abre = [&](const QByteArray& vNF, const QString& nome) {
    Xml x;
    x.cobranca = false;
    x.vNF = vNF;
    const QString arquivo = grava(x.texto(), nome);
    dlg.queue(arquivo);
    clica(w.BuscaXml);
    const QPoint linha = w.DBGrid1->visualRect(w.DBGrid1->model()->index(0, 0)).center();
    QTest::mouseClick(w.DBGrid1->viewport(), Qt::LeftButton, {}, linha);
    QTest::mouseDClick(w.DBGrid1->viewport(), Qt::LeftButton, {}, linha);
    QCoreApplication::processEvents();
    return arquivo;
  };
  const QString dez = abre("10.00", QStringLiteral("dez.xml"));
  EXPECT_EQ(w.ValNfDet->text(), QStringLiteral("R$ 10,00"));
  EXPECT_EQ(w.LC->text(), QStringLiteral("ANA DA SILVA"));
  EXPECT_EQ(w.LR->text(), QStringLiteral("CALCADOS SUL"));
  ASSERT_TRUE(w.TelaBai->isVisible());
  EXPECT_EQ(w.ValEnt->text(), QStringLiteral("10,00"));
  clica(w.NotFis);
  clica(w.Efetiva);
  auto& t = dm().trans();
  EXPECT_DOUBLE_EQ(real(t, "select VALOR from NFPED where NF = '8800'"), 10);
  EXPECT_FALSE(QFileInfo::exists(dez));

  const QString zero = abre("0.00", QStringLiteral("zero.xml"));
  EXPECT_EQ(w.ValNfDet->text(), QStringLiteral("R$ 0,00"));
  ASSERT_TRUE(w.TelaBai->isVisible());
  clica(w.NotFis);
  // Selects the 8800 filled in from the invoice so that typing replaces it. That number was posted
  // with the first file; with 8801 the zero value is what gets refused.
  QTest::keyClick(w.NotFis, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(w.NotFis, QStringLiteral("8801"));
  dlg.clear();
  clica(w.Efetiva);
  EXPECT_TRUE(dlg.texts().contains(baixa::kValorZerado)) << dlg.texts().join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(w.TelaBai->isVisible());
  // The one row is the 10,00 posted earlier.
  EXPECT_EQ(conta(t, "select count(*) from NFPED"), 1);
  EXPECT_TRUE(QFileInfo::exists(zero));
}
