// A salesperson's desk across the office's updates, both typing documents
// between them: the desk holds an order, a quote, a warranty claim and a
// bonus shipment made there, and the office an order of the same number,
// date and value (another customer, other items). Every road that replaces
// the desk's databases keeps every document the desk made (or names it in
// a question answered Sim), under a new number said where the office took
// its number; the office's own orders are never offered for sending back.
#include <QLineEdit>
#include <QProcess>
#include <QTest>
#include <QToolButton>

#include "app/JanelaPrincipal.h"
#include "../patterns/Helpers.h"
#include "Fixture.h"
#include "app/RepFor001Paineis.h"
#include "data/Origem.h"
#include "documents/DocumentTables.h"
#include "exchange/Atualizacao.h"
#include "exchange/Intercambio.h"
#include "exchange/Proprios.h"
#include "exchange/RepIteDet042.h"
#include "exchange/RepIteDet047.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fields.h"
#include "platform/ui/Widgets.h"

namespace troca {
namespace {

namespace at = exchange::atualizacao;
namespace proprios = exchange::proprios;
using documents::DocumentKind;
using documents::Kind;

const QString kOsDados = QStringLiteral("OS DADOS DO SEU SISTEMA FORAM ATUALIZADOS PELO  APLICATIVO DA NUVEM");
const QString kCnpjDaMesa = QStringLiteral("77.888.999/0001-81");
const QString kCnpjDoEscritorio = QStringLiteral("44.555.666/0001-81");

const DocumentKind& pedidoK() { return documents::orderKind(); }
const DocumentKind& orcamentoK() { return documents::quoteKind(); }
const DocumentKind& garantiaK() { return documents::warrantyKind(); }
const DocumentKind& bonificacaoK() { return documents::bonusKind(); }

// A document typed at an installation: its header inserted by the
// document routines (which mark it as that installation's), two items
// and a discount over the total.
void documento(data::DataModule& dm, const DocumentKind& k, int numero, int cliente, double valor) {
  db::Connection& c = documents::documentConnection(dm, k);
  auto linha = [](std::initializer_list<std::pair<const char*, QVariant>> v) {
    documents::Row r;
    for (const auto& [coluna, valor] : v) r.insert(QString::fromLatin1(coluna), valor);
    return r;
  };
  documents::insertHeader(c, k,
                          linha({{"PEDIDO", numero}, {"CODIGOCLIENTE", cliente}, {"CODIGOFORNECEDOR", 10},
                                 {"CODIGOVENDEDOR", 3}, {"DATAPEDIDO", QDate::currentDate()}, {"VALORPEDIDO", valor},
                                 {"QTDTOTAL", 2.0}, {"BORDERO", 0}, {"PEDIDOVENDEDOR", 0}, {"SEL", QStringLiteral(" ")}}));
  for (int i = 1; i <= 2; ++i)
    documents::insertItem(c, k,
                          linha({{"PEDIDO", numero}, {"FORNECEDOR", 10}, {"CLASSE", 2}, {"SEQUSUARIO", i},
                                 {"COR", QStringLiteral("AZUL")}, {"SEQ", i}, {"ITEM", i},
                                 {"PRODUTO", QStringLiteral("P%1").arg(i)}, {"QTDTOTAL", 1.0},
                                 {"PRECOUNITARIO", valor / 2}, {"PRECOTOTAL", valor / 2}, {"VALORDIGITADO", valor / 2}}));
  documents::insertFinalDiscount(c, k, numero, 1, 2.0);
  // the number reserved as the entry window reserves it
  if (k.numbering.keepReservationWhenSaved)
    data::Records(documents::reservationConnection(dm, k)).insert(k.reservationTable, {{"PEDIDO", numero}});
}

class DocumentosProprios : public Base {
 protected:
  void SetUp() override {
    Base::SetUp();
    pastas = at::pastasDe(*data::readArqDir(QDir::currentPath()));
    escritorio = pastas;
    escritorio.bancos = {origem().main().database(), origem().trans().database(), origem().local().database()};
    escritorio.pastaTransferencia = vendedor->folder();
    pastaPedidos = exchange::intercambio::pastaNuvem();
    daMesa = data::origem::identidade();
    noEscritorio([&] { doEscritorio = data::origem::identidade(); });

    // the office: its order 101 (same number, date and value as the desk's),
    // an unsent order of another salesperson, another customer under the
    // code the desk gave its own new customer
    data::Records ot(origem().trans());
    ot.insert("VENDEDOR", {{"CODIGO", 8}, {"NOME", "NOVO DA CENTRAL"}});
    ot.insert("VENSEN", {{"CODVEN", 3}, {"NOME", "CARLOS"}, {"SENHA", "Xy9"}});
    data::Records(origem().main()).insert("CLIENTE", cliente(7, QStringLiteral("OUTRA LOJA"), kCnpjDoEscritorio));
    noEscritorio([&] {
      documento(origem(), pedidoK(), 101, 1, 500.0);
      documento(origem(), pedidoK(), 102, 2, 77.0);
    });
    data::Records(origem().main()).update("CAPPED", data::Where::eq("PEDIDO", 102), {{"CODIGOVENDEDOR", 8}});

    // the desk, from an earlier general update: the office's customers; then
    // its own new customer and the four documents typed there
    data::Records dm(destino().main());
    dm.insert("CLIENTE", cliente(1, QStringLiteral("LOJA AZUL"), kCnpjLoja));
    dm.insert("CLIENTE", cliente(7, QStringLiteral("LOJA DA MESA"), kCnpjDaMesa));
    documento(destino(), pedidoK(), 101, 7, 500.0);
    documento(destino(), orcamentoK(), 5, 1, 60.0);
    documento(destino(), garantiaK(), 3, 7, 30.0);
    documento(destino(), bonificacaoK(), 4, 1, 20.0);
    antesDaJanela();
    at::marcaPreposto(destino().local());
    for (db::Connection* c : {&destino().main(), &destino().trans(), &destino().local()}) c->close();
    w = std::make_unique<TRepFor001>();
    w->show();
    testapp::waitStarted(*w);
  }
  void TearDown() override {
    if (w) {
      w->UsuCan = 1;
      w->close();
    }
  }
  virtual void antesDaJanela() { enviaGeral(QDateTime(QDate(2026, 12, 18), QTime(10, 0, 0))); }
  // What the office sends, at its own program folder.
  void enviaGeral(const QDateTime& quando) {
    noEscritorio([&] {
      ASSERT_TRUE(at::enviaAtualizacao(origem(), escritorio, {.inicio = hoje().addDays(-30), .fim = hoje().addDays(30)},
                                       quando, origem().password())
                      .isEmpty());
    });
  }
  void enviaVendedor(const QDateTime& quando) {
    noEscritorio([&] {
      ASSERT_TRUE(at::enviaAtualizacao(origem(), escritorio,
                                       {.vendedor = 3, .inicio = hoje().addDays(-30), .fim = hoje().addDays(30)},
                                       quando, origem().password())
                      .isEmpty());
    });
  }
  static QDate hoje() { return QDate::currentDate(); }
  void noEscritorio(const std::function<void()>& f) {
    const QString aqui = QDir::currentPath();
    const QByteArray home = qgetenv("REPPELM_HOME");
    qputenv("REPPELM_HOME", vendedor->folder().toLocal8Bit());
    QDir::setCurrent(vendedor->folder());
    f();
    qputenv("REPPELM_HOME", home);
    QDir::setCurrent(aqui);
  }
  app::PaineisCliente& p() { return w->paineis(); }
  data::DataModule& mesa() { return data::DMTab(); }

  // The desk's documents of a kind made there: number -> items.
  QMap<int, int> daMesaDoTipo(const DocumentKind& k) {
    QMap<int, int> out;
    data::Records r(documents::documentConnection(mesa(), k));
    for (const data::Row& c : r.list(k.headerTable, data::Where::eq("ORIGEM", daMesa)))
      if (data::origem::proprio(c, daMesa))
        out.insert(c.toInt("PEDIDO"), r.count(k.itemTable, data::Where::eq("PEDIDO", c.toInt("PEDIDO"))));
    return out;
  }
  // Every document the desk made, whole (both items), and which number each has.
  void osQuatroDaMesaInteiros(int numeroDoPedido) {
    EXPECT_EQ(daMesaDoTipo(pedidoK()), (QMap<int, int>{{numeroDoPedido, 2}}));
    EXPECT_EQ(daMesaDoTipo(orcamentoK()), (QMap<int, int>{{5, 2}}));
    EXPECT_EQ(daMesaDoTipo(garantiaK()), (QMap<int, int>{{3, 2}}));
    EXPECT_EQ(daMesaDoTipo(bonificacaoK()), (QMap<int, int>{{4, 2}}));
    const auto pedido = data::Records(mesa().main()).read("CAPPED", data::Where::eq("PEDIDO", numeroDoPedido));
    ASSERT_TRUE(pedido);
    EXPECT_EQ(pedido->toDouble("VALORPEDIDO"), 500.0);
    EXPECT_EQ(pedido->toInt("ORIGEMNUMERO"), 101);
    EXPECT_EQ(data::Records(mesa().main()).count("PERMULFIN", data::Where::eq("PEDIDO", numeroDoPedido)), 1);
  }
  QString origemDe(const char* tabela, int numero) {
    const data::TableDef& t = data::tableDef(QString::fromLatin1(tabela));
    const auto r = data::Records(mesa().connection(t.db)).read(t.name, data::Where::eq("PEDIDO", numero));
    return r ? r->toText("ORIGEM") : QStringLiteral("(nenhum)");
  }
  QString nomeDoCliente(db::Connection& main, int codigo) {
    const auto c = data::Records(main).read("CLIENTE", data::Where::eq("CODIGO", codigo));
    return c ? c->toText("NOME") : QString();
  }
  int clienteDe(const DocumentKind& k, int numero) {
    return data::Records(documents::documentConnection(mesa(), k))
        .read(k.headerTable, data::Where::eq("PEDIDO", numero))
        ->toInt("CODIGOCLIENTE");
  }
  bool temVendedorDoEscritorio() { return data::Records(mesa().trans()).exists("VENDEDOR", data::Where::eq("CODIGO", 8)); }
  void semPreparados() {
    for (const QString& banco : {pastas.bancos.principal, pastas.bancos.transferencia, pastas.bancos.local})
      EXPECT_FALSE(QFileInfo::exists(data::copia::arquivoLocal(banco) + QStringLiteral(".nuvem"))) << banco.toStdString();
  }
  // What 042 and 047 list for sending, "Mostrar para enviar" clicked.
  QList<int> paraEnviar(exchange::JanelaEnvio* j) {
    j->periodo.start->setDate(hoje().addDays(-30));
    j->periodo.end->setDate(hoje().addDays(30));
    QTest::mouseClick(j->Executa, Qt::LeftButton);
    QList<int> out;
    for (const auto& l : j->TCapPed->linhas()) out << l.pedido;
    return out;
  }
  void ATUALIZAR_GERAL() {
    ASSERT_TRUE(p().TelaConGer->isVisible());
    dlg.clear();
    QTest::mouseClick(p().SpeedButton3, Qt::LeftButton);
  }

  at::Pastas pastas, escritorio;
  QString pastaPedidos, daMesa, doEscritorio;
  std::unique_ptr<TRepFor001> w;
};

// ATUALIZAR GERAL: the office's three databases, the desk's four documents
// carried into them whole; the office took 101, so the desk's order gets
// the next number and the desk's customer, whose code the office gave
// another, a code of its own, both said. Nothing asked: nothing is lost.
// Then 042 and 047 offer the desk's order alone (never the office's 101 or
// 102), the office receives it once, and the next general update does not
// carry it twice.
TEST_F(DocumentosProprios, AtualizacaoGeralLevaOsQuatroEAsListasDeEnvioSoTemOsDaMesa) {
  // the start changed nothing: no database replaced before the answer
  EXPECT_FALSE(temVendedorDoEscritorio());
  EXPECT_FALSE(dlg.texts().contains(kOsDados));
  ATUALIZAR_GERAL();
  EXPECT_FALSE(p().TelaConGer->isVisible()) << dlg.texts().join(u'|').toStdString();
  for (const auto& r : dlg.records()) EXPECT_NE(r.kind, ui::Dialogs::Kind::Question) << r.text.toStdString();
  EXPECT_TRUE(dlg.texts().contains(kOsDados));
  const int novoCliente = clienteDe(pedidoK(), 103);
  EXPECT_NE(novoCliente, 7);
  EXPECT_TRUE(dlg.texts().contains(
      QStringLiteral("OS DOCUMENTOS FEITOS NESTE COMPUTADOR FORAM MANTIDOS NOS DADOS ATUALIZADOS: 1 PEDIDO(S), 1 "
                     "ORÇAMENTO(S), 1 GARANTIA(S) E 1 BONIFICAÇÃO(ÕES)\n"
                     "O PEDIDO 101 DESTE COMPUTADOR AGORA É O PEDIDO 103 (A CENTRAL TEM OUTRO PEDIDO COM O NÚMERO "
                     "101)\n"
                     "O CLIENTE 7 (LOJA DA MESA) DESTE COMPUTADOR AGORA É O CLIENTE %1 (A CENTRAL TEM OUTRO CLIENTE "
                     "COM O CÓDIGO 7)")
          .arg(novoCliente)))
      << dlg.texts().join(u'|').toStdString();

  // the three databases are the office's, of one moment, with the desk's own
  EXPECT_TRUE(temVendedorDoEscritorio());
  EXPECT_EQ(origemDe("CAPPED", 101), doEscritorio);
  EXPECT_EQ(origemDe("CAPPED", 102), doEscritorio);
  osQuatroDaMesaInteiros(103);
  EXPECT_EQ(nomeDoCliente(mesa().main(), novoCliente), QStringLiteral("LOJA DA MESA"));
  EXPECT_EQ(nomeDoCliente(mesa().main(), 7), QStringLiteral("OUTRA LOJA"));
  EXPECT_EQ(clienteDe(garantiaK(), 3), novoCliente);
  EXPECT_EQ(clienteDe(orcamentoK(), 5), 1);
  EXPECT_EQ(at::verificaAtualizacao(pastas, true).oferta, at::Oferta::Nada);

  // the send lists: the desk's order alone
  auto* j42 = new TRepForDet042;
  patterns::abre(j42);
  EXPECT_EQ(paraEnviar(j42), QList<int>{103});
  j42->close();
  auto* j47 = new TRepForDet047;
  patterns::abre(j47);
  EXPECT_EQ(paraEnviar(j47), QList<int>{103});
  // "Enviar": through the cloud folder, to the office
  QDir().mkpath(pastaPedidos);
  dlg.onModal = [](QDialog*) { return 0; };
  QTest::mouseClick(j47->CadGruCli, Qt::LeftButton);
  EXPECT_TRUE(dlg.texts().last().startsWith(QStringLiteral("PEDIDO(S) ENVIADO(S) PARA A NUVEM: "))) << dlg.texts().join(u'|').toStdString();
  j47->close();
  patterns::processa();
  exchange::intercambio::Recebimento recebido;
  noEscritorio([&] { recebido = exchange::intercambio::recebeDaNuvem(origem(), pastaPedidos); });
  ASSERT_EQ(recebido.importados.size(), 1);
  const int naCentral = recebido.importados.first();
  const auto capa = data::Records(origem().main()).read("CAPPED", data::Where::eq("PEDIDO", naCentral));
  EXPECT_EQ(capa->toText("ORIGEM"), daMesa);
  EXPECT_EQ(capa->toInt("ORIGEMNUMERO"), 101);
  EXPECT_EQ(conta(origem().main(), "select count(*) from CAPPED"), 3);  // 101, 102 and the desk's, each once

  // the next general update: the office holds the desk's order now, and
  // changed its own 101 meanwhile (no question: it is the office's)
  data::Records(origem().main()).update("CAPPED", data::Where::eq("PEDIDO", 101), {{"VALORPEDIDO", 650.0}});
  enviaGeral(QDateTime(QDate(2026, 12, 19), QTime(10, 0, 0)));
  TRepFor001::hooks().salespersonUpdateCheck(*w);
  ATUALIZAR_GERAL();
  EXPECT_FALSE(p().TelaConGer->isVisible()) << dlg.texts().join(u'|').toStdString();
  for (const auto& r : dlg.records()) EXPECT_NE(r.kind, ui::Dialogs::Kind::Question) << r.text.toStdString();
  EXPECT_EQ(data::Records(mesa().main()).read("CAPPED", data::Where::eq("PEDIDO", 101))->toDouble("VALORPEDIDO"), 650.0);
  EXPECT_TRUE(daMesaDoTipo(pedidoK()).isEmpty());
  EXPECT_EQ(origemDe("CAPPED", naCentral), daMesa);  // the office's copy of it, received under its number
  EXPECT_EQ(conta(mesa().main(), "select count(*) from CAPPED where ORIGEMNUMERO = 101"), 2);  // the office's 101 and it
  EXPECT_EQ(daMesaDoTipo(orcamentoK()).size() + daMesaDoTipo(garantiaK()).size() + daMesaDoTipo(bonificacaoK()).size(), 3);
  auto* outra = new TRepForDet047;
  patterns::abre(outra);
  EXPECT_TRUE(paraEnviar(outra).isEmpty());  // nothing the desk made is left unsent
  outra->close();
  patterns::processa();
}

// Documents stored before the origin was kept (a quote typed here under an
// earlier version) cannot be told from the office's: the general update
// asks, naming the kind and count; Não and Esc change none of the three
// databases and the offer stays; Sim takes the update, the quote gone and
// the documents made here kept.
class DocumentosSemOrigem : public DocumentosProprios {
 protected:
  void antesDaJanela() override {
    documento(destino(), orcamentoK(), 9, 1, 45.0);
    data::Records(destino().main()).update("ORCCAP", data::Where::eq("PEDIDO", 9), {{"ORIGEM", QVariant()}, {"ORIGEMNUMERO", QVariant()}});
    DocumentosProprios::antesDaJanela();
  }
};

TEST_F(DocumentosSemOrigem, PerguntaPeloNomeENaoOuEscNaoMudamNada) {
  const QString pergunta = proprios::perguntaSemOrigem({{Kind::Quote, 1}});
  EXPECT_EQ(pergunta, QStringLiteral("HÁ 1 ORÇAMENTO(S) GRAVADO(S) NESTE COMPUTADOR ANTES DE O SISTEMA GUARDAR ONDE "
                                     "CADA DOCUMENTO É FEITO, QUE OS DADOS DA CENTRAL NÃO TRAZEM COMO ESTÃO AQUI "
                                     "(PODEM TER SIDO FEITOS NESTE COMPUTADOR E NÃO ENVIADOS) - A ATUALIZAÇÃO VAI "
                                     "ELIMINÁ-LOS - ATUALIZA ASSIM MESMO?"));
  for (const ui::Answer resposta : {ui::Answer::No, ui::Answer::Cancel}) {
    SCOPED_TRACE(int(resposta));
    dlg.queue(int(resposta));
    ATUALIZAR_GERAL();
    EXPECT_EQ(dlg.texts(), QStringList{pergunta});
    EXPECT_TRUE(p().TelaConGer->isVisible());
    EXPECT_FALSE(temVendedorDoEscritorio());
    EXPECT_EQ(origemDe("CAPPED", 101), daMesa);
    EXPECT_EQ(origemDe("ORCCAP", 9), QString());
    EXPECT_FALSE(data::Records(mesa().main()).exists("CAPPED", data::Where::eq("PEDIDO", 102)));
    osQuatroDaMesaInteiros(101);
    semPreparados();
    EXPECT_EQ(at::verificaAtualizacao(pastas, true).oferta, at::Oferta::Geral);
  }
  dlg.queue(int(ui::Answer::Yes));
  ATUALIZAR_GERAL();
  EXPECT_EQ(dlg.texts().value(0), pergunta);
  EXPECT_FALSE(p().TelaConGer->isVisible());
  EXPECT_TRUE(temVendedorDoEscritorio());
  EXPECT_EQ(origemDe("ORCCAP", 9), QStringLiteral("(nenhum)"));
  osQuatroDaMesaInteiros(103);
}

// "DESEJO ATUALIZAR COMO PREPOSTO": the office's transfer database, the
// desk's claim carried into it; then ATUALIZAR VENDEDOR imports the
// salesperson's file, which brings the office's order 101: the desk's
// order moves to a new number, said, and so does its customer, whose code
// the file gives the office's; the desk's quote and bonus stay as they were.
TEST_F(DocumentosProprios, ComoPrepostoEDepoisVendedorMantemOsQuatro) {
  // (the office's customer 7 is the salesperson's: the file carries it)
  enviaVendedor(QDateTime(QDate(2026, 12, 18), QTime(11, 0, 0)));
  ASSERT_TRUE(p().TelaConGer->isVisible());
  dlg.clear();
  QTest::mouseClick(p().SpeedButton2, Qt::LeftButton);
  ASSERT_TRUE(p().TelaCon->isVisible()) << dlg.texts().join(u'|').toStdString();
  EXPECT_TRUE(dlg.texts().contains(kOsDados));
  EXPECT_TRUE(dlg.texts().contains(
      QStringLiteral("OS DOCUMENTOS FEITOS NESTE COMPUTADOR FORAM MANTIDOS NOS DADOS ATUALIZADOS: 1 GARANTIA(S)")));
  EXPECT_TRUE(temVendedorDoEscritorio());
  EXPECT_EQ(daMesaDoTipo(garantiaK()), (QMap<int, int>{{3, 2}}));

  ASSERT_TRUE(p().GridCon->locate(QStringLiteral("CODIGO"), 3));
  p().PassTxt->setText(QStringLiteral("Xy9"));
  dlg.clear();
  QTest::mouseClick(p().SpeedButton16, Qt::LeftButton);
  EXPECT_TRUE(dlg.texts().contains(QStringLiteral("ATUALIZAÇÃO EFETIVADA!!!"))) << dlg.texts().join(u'|').toStdString();
  for (const auto& r : dlg.records()) EXPECT_NE(r.kind, ui::Dialogs::Kind::Question) << r.text.toStdString();
  const int novo = daMesaDoTipo(pedidoK()).firstKey();
  const int novoCliente = clienteDe(pedidoK(), novo);
  EXPECT_TRUE(dlg.texts().contains(
      QStringLiteral("O PEDIDO 101 DESTE COMPUTADOR AGORA É O PEDIDO %1 (A CENTRAL TEM OUTRO PEDIDO COM O NÚMERO 101)\n"
                     "O CLIENTE 7 (LOJA DA MESA) DESTE COMPUTADOR AGORA É O CLIENTE %2 (A CENTRAL TEM OUTRO CLIENTE "
                     "COM O CÓDIGO 7)")
          .arg(novo)
          .arg(novoCliente)))
      << dlg.texts().join(u'|').toStdString();
  EXPECT_GT(novo, 102);
  osQuatroDaMesaInteiros(novo);
  EXPECT_EQ(origemDe("CAPPED", 101), doEscritorio);  // the file's: the office's, where it was made
  EXPECT_EQ(nomeDoCliente(mesa().main(), novoCliente), QStringLiteral("LOJA DA MESA"));
  EXPECT_EQ(nomeDoCliente(mesa().main(), 7), QStringLiteral("OUTRA LOJA"));
  EXPECT_EQ(clienteDe(garantiaK(), 3), novoCliente);
  EXPECT_EQ(clienteDe(orcamentoK(), 5), 1);
  EXPECT_EQ(at::verificaAtualizacao(pastas, true).oferta, at::Oferta::Nada);
  // what the file brought of the office is not offered for sending
  auto* j = new TRepForDet042;
  patterns::abre(j);
  EXPECT_EQ(paraEnviar(j), QList<int>{novo});
  j->close();
  patterns::processa();
}

// The office's salesperson update alone: the start offers the salesperson
// panel and replaces nothing; ATUALIZAR VENDEDOR takes the office's
// transfer database with the desk's claim in it and the salesperson's
// file, the desk's order moved off the number the office gave its own.
class DocumentosProprioSoDoVendedor : public DocumentosProprios {
 protected:
  void antesDaJanela() override { enviaVendedor(QDateTime(QDate(2026, 12, 18), QTime(11, 0, 0))); }
};

TEST_F(DocumentosProprioSoDoVendedor, AtualizarVendedorMantemOsQuatro) {
  ASSERT_TRUE(p().TelaCon->isVisible());
  EXPECT_TRUE(dlg.texts().isEmpty()) << dlg.texts().join(u'|').toStdString();
  EXPECT_FALSE(temVendedorDoEscritorio());
  osQuatroDaMesaInteiros(101);
  ASSERT_TRUE(p().GridCon->locate(QStringLiteral("CODIGO"), 3));
  p().PassTxt->setText(QStringLiteral("Xy9"));
  dlg.clear();
  QTest::mouseClick(p().SpeedButton16, Qt::LeftButton);
  EXPECT_TRUE(dlg.texts().contains(QStringLiteral("ATUALIZAÇÃO EFETIVADA!!!"))) << dlg.texts().join(u'|').toStdString();
  EXPECT_TRUE(temVendedorDoEscritorio());
  const int novo = daMesaDoTipo(pedidoK()).firstKey();
  EXPECT_TRUE(dlg.texts().contains(
      QStringLiteral("OS DOCUMENTOS FEITOS NESTE COMPUTADOR FORAM MANTIDOS NOS DADOS ATUALIZADOS: 1 GARANTIA(S)\n"
                     "O PEDIDO 101 DESTE COMPUTADOR AGORA É O PEDIDO %1 (A CENTRAL TEM OUTRO PEDIDO COM O NÚMERO 101)\n"
                     "O CLIENTE 7 (LOJA DA MESA) DESTE COMPUTADOR AGORA É O CLIENTE %2 (A CENTRAL TEM OUTRO CLIENTE "
                     "COM O CÓDIGO 7)")
          .arg(novo)
          .arg(clienteDe(pedidoK(), novo))))
      << dlg.texts().join(u'|').toStdString();
  osQuatroDaMesaInteiros(novo);
  EXPECT_EQ(origemDe("CAPPED", 101), doEscritorio);
  EXPECT_EQ(at::verificaAtualizacao(pastas, true).oferta, at::Oferta::Nada);
}

// CANCELAR on either panel replaces nothing: the desk's three databases as
// they were, the offer still there.
TEST_F(DocumentosProprios, CancelarNaoSubstituiNada) {
  QTest::mouseClick(p().SpeedButton4, Qt::LeftButton);
  EXPECT_FALSE(p().TelaConGer->isVisible());
  EXPECT_FALSE(temVendedorDoEscritorio());
  osQuatroDaMesaInteiros(101);
  EXPECT_EQ(at::verificaAtualizacao(pastas, true).oferta, at::Oferta::Geral);
  TRepFor001::hooks().salespersonUpdateCheck(*w);
  QTest::mouseClick(p().SpeedButton2, Qt::LeftButton);  // as an agent: the transfer database taken
  ASSERT_TRUE(p().TelaCon->isVisible());
  dlg.clear();
  QTest::mouseClick(p().SpeedButton17, Qt::LeftButton);
  EXPECT_FALSE(p().TelaCon->isVisible());
  EXPECT_TRUE(dlg.texts().isEmpty()) << dlg.texts().join(u'|').toStdString();
  osQuatroDaMesaInteiros(101);
  EXPECT_FALSE(data::Records(mesa().main()).exists("CAPPED", data::Where::eq("PEDIDO", 102)));
  semPreparados();
}

// The start shows the panel with the keys on it: an Enter is the panel's,
// never the customer grid's (which would open 037 with a number reserved).
TEST_F(DocumentosProprios, OEnterDoPainelNaoAbreUmPedido) {
  testapp::Registered abertas{37};
  ASSERT_TRUE(p().TelaConGer->isVisible());
  QWidget* foco = w->focusWidget();
  ASSERT_NE(foco, nullptr);
  EXPECT_FALSE(foco == w->DBGridCli || w->DBGridCli->isAncestorOf(foco)) << foco->objectName().toStdString();
  EXPECT_EQ(foco, p().Edit2);
  const int reservas = conta(mesa().trans(), "select count(*) from CONTPED");
  QTest::keyClick(foco, Qt::Key_Return);
  patterns::processa();
  EXPECT_TRUE(abertas.log.isEmpty()) << abertas.log.join(u'|').toStdString();
  EXPECT_EQ(conta(mesa().trans(), "select count(*) from CONTPED"), reservas);
  // one typed while the update runs is not taken either
  QCoreApplication::postEvent(w->DBGridCli, new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier));
  ATUALIZAR_GERAL();
  patterns::processa();
  EXPECT_FALSE(p().TelaConGer->isVisible());
  EXPECT_TRUE(abertas.log.isEmpty()) << abertas.log.join(u'|').toStdString();
}

// A general update whose databases are not of one moment: the office's
// transfer database copied again alone after the general sending (as
// "Atualizar dados comuns" did) is refused in words, nothing replaced;
// copied by the office as the button copies it now, the three go again
// together and the update is taken.
TEST_F(DocumentosProprios, GeralComOBancoDeTransferenciaDeOutroMomentoERecusada) {
  data::Records(origem().trans()).insert("VENDEDOR", {{"CODIGO", 9}, {"NOME", "DEPOIS DO ENVIO"}});
  const auto sozinho = data::copia::copiaBancos(
      escritorio.bancos, {{data::DbKind::Trans, QDir(pastas.nuvem).filePath(data::copia::nomeNaCopia(data::DbKind::Trans))}},
      origem().password());
  ASSERT_TRUE(sozinho.first().ok()) << sozinho.first().erro.toStdString();
  ATUALIZAR_GERAL();
  const QString recusa = QStringLiteral(
      "OS ARQUIVOS QUIMBPELM_FB.FDB, QUIMBPELMLOCAL_FB.FDB DA PASTA DAS NUVENS SÃO DE UM ENVIO ANTERIOR DA CENTRAL (O "
      "ÚLTIMO ENVIO NÃO OS SUBSTITUIU): OS BANCOS DE DADOS DA ATUALIZAÇÃO SÃO TOMADOS JUNTOS, DE UM MESMO MOMENTO - "
      "PEÇA PARA A CENTRAL REENVIAR A ATUALIZAÇÃO - NENHUM BANCO DE DADOS FOI ALTERADO");
  EXPECT_EQ(dlg.texts(), (QStringList{recusa, QStringLiteral("A ATUALIZAÇÃO NÃO FOI FEITA - ELA SERÁ OFERECIDA DE NOVO")}));
  EXPECT_TRUE(p().TelaConGer->isVisible());
  EXPECT_FALSE(temVendedorDoEscritorio());
  osQuatroDaMesaInteiros(101);
  semPreparados();

  // the office's copy of the transfer database alone, now: the set stays whole
  data::Records(origem().main()).update("CAPPED", data::Where::eq("PEDIDO", 102), {{"VALORPEDIDO", 88.0}});
  noEscritorio([&] { ASSERT_TRUE(at::copiaParaNuvem(escritorio, {data::DbKind::Trans}, origem().password()).isEmpty()); });
  ATUALIZAR_GERAL();
  EXPECT_FALSE(p().TelaConGer->isVisible()) << dlg.texts().join(u'|').toStdString();
  EXPECT_TRUE(data::Records(mesa().trans()).exists("VENDEDOR", data::Where::eq("CODIGO", 9)));
  EXPECT_EQ(data::Records(mesa().main()).read("CAPPED", data::Where::eq("PEDIDO", 102))->toDouble("VALORPEDIDO"), 88.0);
  osQuatroDaMesaInteiros(103);
}

}  // namespace
}  // namespace troca
