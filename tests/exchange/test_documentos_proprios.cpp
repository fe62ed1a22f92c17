// A salesperson's desk across the office's updates, both typing documents
// between them: the desk holds an order, a quote, a warranty claim and a
// bonus shipment made there, and the office an order of the same number,
// date and value (another customer, other items). The desk registered two
// customers no document names yet, one under a code the office gave to a
// customer of its own. Every road that replaces the desk's databases keeps
// every document and customer the desk made (or names it in a question
// answered Sim), under a new number or code said where the office took it;
// the office's own orders are never offered for sending back.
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
#include "registry/customers/Cliente.h"
#include "registry/customers/Gravacao.h"
#include "registry/customers/segments/Segmentos.h"

namespace troca {
namespace {

namespace at = exchange::atualizacao;
namespace proprios = exchange::proprios;
using documents::DocumentKind;
using documents::Kind;

const QString kOsDados = QStringLiteral("OS DADOS DO SEU SISTEMA FORAM ATUALIZADOS PELO  APLICATIVO DA NUVEM");
const QString kCnpjDaMesa = QStringLiteral("77.888.999/0001-81");
const QString kCnpjDoEscritorio = QStringLiteral("44.555.666/0001-81");
const QString kCnpjOitoDaMesa = QStringLiteral("88.877.766/6000-40");
const QString kCnpjNoveDaMesa = QStringLiteral("99.988.877/7000-02");
const QString kCnpjOitoDoEscritorio = QStringLiteral("66.655.544/4000-33");
const QString kOitoDaMesa = QStringLiteral("LOJA OITO DA MESA");
const QString kNoveDaMesa = QStringLiteral("LOJA NOVE DA MESA");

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

// What 008's fields hold of a customer.
QVariantMap campos(const QString& nome, const QString& cgc) {
  return {{QStringLiteral("NOME"), nome}, {QStringLiteral("CGC"), cgc}, {QStringLiteral("CODVEN"), 3},
          {QStringLiteral("CODIGOTRANSPORTADORA"), 4}, {QStringLiteral("DATACADASTRO"), QDate::currentDate()}};
}

// A customer registered at an installation through the registry's save, as
// 008 saves it, with what the registry keeps of it besides: a contact, a
// note, a bank account (main database) and a segment (transfer database).
void cadastra(data::DataModule& dm, int codigo, const QString& nome, const QString& cgc) {
  ASSERT_EQ(registry::cliente::gravaCliente(dm.main(), codigo, true, campos(nome, cgc)), codigo);
  data::Records(dm.main()).insertNextKey("CONTATOS", "CODIGO",
                                         {{"ASSOCIA", 1}, {"CODASS", codigo}, {"NOME", QStringLiteral("CONTATO DA ") + nome},
                                          {"CARGO", "."}, {"TELEFONE", "."}, {"RAMAL", "."}, {"CELULAR", "."},
                                          {"EMAIL", "."}, {"DIAMESANI", "."}, {"OBSERVACAO", "."}});
  registry::cliente::gravaObservacao(dm.main(), codigo, 0, {QString(QStringLiteral("NOTA DA ") + nome + u'\n'), true, false});
  registry::cliente::gravaSatelite(dm.main(), QStringLiteral("CLIBAN"), codigo, 0,
                                   QVariantMap{{QStringLiteral("BANCO"), QString(QStringLiteral("BANCO DA ") + nome)}});
  registry::segmentos::associa(dm.trans(), codigo, 5, QStringLiteral("SEGMENTO DA ") + nome);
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
    noEscritorio([&] { cadastra(origem(), 8, QStringLiteral("OITAVA DA CENTRAL"), kCnpjOitoDoEscritorio); });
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
    // two customers registered there, no document yet; one edited since
    cadastra(destino(), 8, kOitoDaMesa, kCnpjOitoDaMesa);
    cadastra(destino(), 9, kNoveDaMesa, kCnpjNoveDaMesa);
    QVariantMap editado = campos(kNoveDaMesa, kCnpjNoveDaMesa);
    editado.insert(QStringLiteral("TELEFONE"), QStringLiteral("(19) 3333-4444"));
    ASSERT_EQ(registry::cliente::gravaCliente(destino().main(), 9, false, editado), 9);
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
  // A customer at the desk, as it is looked at: its name, where it was
  // registered and what is its own, in both databases.
  struct Cliente {
    QString nome = {}, origem = {}, contato = {}, nota = {}, banco = {}, segmento = {};
    bool operator==(const Cliente&) const = default;
    friend void PrintTo(const Cliente& c, std::ostream* os) {
      *os << QStringList{c.nome, c.origem, c.contato, c.nota, c.banco, c.segmento}.join(u'|').toStdString();
    }
  };
  Cliente clienteNaMesa(int codigo) {
    data::Records m(mesa().main()), t(mesa().trans());
    Cliente c;
    if (const auto r = m.read("CLIENTE", data::Where::eq("CODIGO", codigo))) {
      c.nome = r->toText("NOME");
      c.origem = r->toText("ORIGEM");
    }
    QStringList contatos;
    for (const data::Row& r : m.list("CONTATOS", data::Where::eq("ASSOCIA", 1).andEq("CODASS", codigo))) contatos << r.toText("NOME");
    c.contato = contatos.join(u'|');
    if (const auto o = registry::cliente::leObservacao(mesa().main(), codigo, 0)) c.nota = o->texto.trimmed();
    QStringList bancos, segmentos;
    for (const data::Row& r : m.list("CLIBAN", data::Where::eq("CODCLI", codigo))) bancos << r.toText("BANCO");
    for (const data::Row& r : t.list("SEGCLI", data::Where::eq("CODCLI", codigo))) segmentos << r.toText("DESCRICAO");
    c.banco = bancos.join(u'|');
    c.segmento = segmentos.join(u'|');
    return c;
  }
  // One registered with cadastra at the installation of that identity.
  static Cliente cadastrado(const QString& nome, const QString& onde) {
    return {nome, onde, QStringLiteral("CONTATO DA ") + nome, QStringLiteral("NOTA DA ") + nome, QStringLiteral("BANCO DA ") + nome,
            QStringLiteral("SEGMENTO DA ") + nome};
  }
  // The desk's customer of that name: its code, 0 for none, -1 for two.
  int codigoNaMesa(const QString& nome) {
    const auto l = data::Records(mesa().main()).list("CLIENTE", data::Where::eq("NOME", nome));
    return l.isEmpty() ? 0 : l.size() > 1 ? -1 : l.first().toInt("CODIGO");
  }
  int clientesNaMesa() { return data::Records(mesa().main()).count("CLIENTE"); }
  // The desk's two customers as they were, under their codes.
  void osClientesDaMesaComoEstavam(int clientes = 4) {
    EXPECT_EQ(clientesNaMesa(), clientes);
    EXPECT_EQ(clienteNaMesa(8), cadastrado(kOitoDaMesa, daMesa));
    EXPECT_EQ(clienteNaMesa(9), cadastrado(kNoveDaMesa, daMesa));
  }
  // After the salesperson's file: its customers (the office's 1, 2, 7 and 8)
  // under their codes, the desk's 8 under the new one with all that was
  // its own, the desk's 9 as it was; the copy of the desk's 7 its order took.
  void umDoArquivoOutroDaMesa(int novoOito) {
    EXPECT_GT(novoOito, 9);
    EXPECT_EQ(clientesNaMesa(), 7);
    EXPECT_EQ(clienteNaMesa(novoOito), cadastrado(kOitoDaMesa, daMesa));
    EXPECT_EQ(clienteNaMesa(9), cadastrado(kNoveDaMesa, daMesa));
    EXPECT_EQ(clienteNaMesa(8), (Cliente{QStringLiteral("OITAVA DA CENTRAL"), doEscritorio}));  // the file's row alone
    EXPECT_EQ(clienteNaMesa(7).origem, doEscritorio);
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
// another, a code of its own, both said. The customers the desk registered
// go along with their contacts, notes, banks and segments: 9 under its code,
// 8 (the office's 8 is another) under a new one, said; the office's rows
// of its own 8 stay its own. Nothing asked: nothing is lost. Then 042 and
// 047 offer the desk's order alone (never the office's 101 or 102), the
// office receives it once, and the next general update does not carry it
// twice; the desk's customers, which no document took to the office, go
// along again.
TEST_F(DocumentosProprios, AtualizacaoGeralLevaOsQuatroEAsListasDeEnvioSoTemOsDaMesa) {
  // the start changed nothing: no database replaced before the answer
  EXPECT_FALSE(temVendedorDoEscritorio());
  EXPECT_FALSE(dlg.texts().contains(kOsDados));
  ATUALIZAR_GERAL();
  EXPECT_FALSE(p().TelaConGer->isVisible()) << dlg.texts().join(u'|').toStdString();
  for (const auto& r : dlg.records()) EXPECT_NE(r.kind, ui::Dialogs::Kind::Question) << r.text.toStdString();
  EXPECT_TRUE(dlg.texts().contains(kOsDados));
  const int novoCliente = clienteDe(pedidoK(), 103);
  const int novoOito = codigoNaMesa(kOitoDaMesa);
  EXPECT_NE(novoCliente, 7);
  EXPECT_GT(novoOito, 9);
  EXPECT_NE(novoOito, novoCliente);
  EXPECT_TRUE(dlg.texts().contains(
      QStringLiteral("OS DOCUMENTOS FEITOS NESTE COMPUTADOR FORAM MANTIDOS NOS DADOS ATUALIZADOS: 1 PEDIDO(S), 1 "
                     "ORÇAMENTO(S), 1 GARANTIA(S) E 1 BONIFICAÇÃO(ÕES)\n"
                     "OS CLIENTES CADASTRADOS NESTE COMPUTADOR FORAM MANTIDOS NOS DADOS ATUALIZADOS: 2 CLIENTE(S)\n"
                     "O PEDIDO 101 DESTE COMPUTADOR AGORA É O PEDIDO 103 (A CENTRAL TEM OUTRO PEDIDO COM O NÚMERO "
                     "101)\n"
                     "O CLIENTE 8 (LOJA OITO DA MESA) DESTE COMPUTADOR AGORA É O CLIENTE %2 (A CENTRAL TEM OUTRO "
                     "CLIENTE COM O CÓDIGO 8)\n"
                     "O CLIENTE 7 (LOJA DA MESA) DESTE COMPUTADOR AGORA É O CLIENTE %1 (A CENTRAL TEM OUTRO CLIENTE "
                     "COM O CÓDIGO 7)")
          .arg(novoCliente)
          .arg(novoOito)))
      << dlg.texts().join(u'|').toStdString();
  // the office's four customers, the desk's two and the one its documents name
  EXPECT_EQ(clientesNaMesa(), 7);
  EXPECT_EQ(clienteNaMesa(9), cadastrado(kNoveDaMesa, daMesa));
  EXPECT_EQ(data::Records(mesa().main()).read("CLIENTE", data::Where::eq("CODIGO", 9))->toText("TELEFONE"),
            QStringLiteral("(19) 3333-4444"));
  EXPECT_EQ(clienteNaMesa(novoOito), cadastrado(kOitoDaMesa, daMesa));
  EXPECT_EQ(clienteNaMesa(8), cadastrado(QStringLiteral("OITAVA DA CENTRAL"), doEscritorio));
  EXPECT_EQ(clienteNaMesa(1).origem, doEscritorio);  // stored at the office before the origin was kept: the office's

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
  // the office gave code 9 to the customer of the desk's order it received:
  // the desk's 9 moves, said; its 8 keeps the code it got; the customer of
  // the order is the office's row alone
  const int noveAgora = codigoNaMesa(kNoveDaMesa);
  EXPECT_EQ(nomeDoCliente(mesa().main(), 9), QStringLiteral("LOJA DA MESA"));
  EXPECT_GT(noveAgora, novoOito);
  EXPECT_TRUE(dlg.texts().contains(
      QStringLiteral("OS DOCUMENTOS FEITOS NESTE COMPUTADOR FORAM MANTIDOS NOS DADOS ATUALIZADOS: 1 ORÇAMENTO(S), 1 "
                     "GARANTIA(S) E 1 BONIFICAÇÃO(ÕES)\n"
                     "OS CLIENTES CADASTRADOS NESTE COMPUTADOR FORAM MANTIDOS NOS DADOS ATUALIZADOS: 2 CLIENTE(S)\n"
                     "O CLIENTE 9 (LOJA NOVE DA MESA) DESTE COMPUTADOR AGORA É O CLIENTE %1 (A CENTRAL TEM OUTRO "
                     "CLIENTE COM O CÓDIGO 9)")
          .arg(noveAgora)))
      << dlg.texts().join(u'|').toStdString();
  EXPECT_EQ(clienteNaMesa(noveAgora), cadastrado(kNoveDaMesa, daMesa));
  EXPECT_EQ(clienteNaMesa(novoOito), cadastrado(kOitoDaMesa, daMesa));
  EXPECT_EQ(codigoNaMesa(QStringLiteral("LOJA DA MESA")), 9);
  EXPECT_EQ(clienteDe(garantiaK(), 3), 9);
  EXPECT_EQ(clientesNaMesa(), 7);
  auto* outra = new TRepForDet047;
  patterns::abre(outra);
  EXPECT_TRUE(paraEnviar(outra).isEmpty());  // nothing the desk made is left unsent
  outra->close();
  patterns::processa();
}

// Documents and customers stored before the origin was kept (a quote
// typed and a customer registered here under an earlier version) cannot be
// told from the office's: the general update asks, naming the kinds and
// counts; Não and Esc change none of the three databases and the offer
// stays; Sim takes the update, the quote and the customer gone and the
// documents and customers made here kept.
class DocumentosSemOrigem : public DocumentosProprios {
 protected:
  void antesDaJanela() override {
    documento(destino(), orcamentoK(), 9, 1, 45.0);
    data::Records(destino().main()).update("ORCCAP", data::Where::eq("PEDIDO", 9), {{"ORIGEM", QVariant()}, {"ORIGEMNUMERO", QVariant()}});
    data::Records(destino().main()).insert("CLIENTE", cliente(6, QStringLiteral("ANTIGA DA MESA"), QStringLiteral("12.312.312/3000-08")));
    DocumentosProprios::antesDaJanela();
  }
};

TEST_F(DocumentosSemOrigem, PerguntaPeloNomeENaoOuEscNaoMudamNada) {
  const QString pergunta = proprios::perguntaSemOrigem(proprios::Contagem({{Kind::Quote, 1}}, 1));
  EXPECT_EQ(pergunta, QStringLiteral("HÁ 1 ORÇAMENTO(S) E 1 CLIENTE(S) GRAVADO(S) NESTE COMPUTADOR ANTES DE O SISTEMA "
                                     "GUARDAR ONDE CADA DOCUMENTO OU CLIENTE É FEITO, QUE OS DADOS DA CENTRAL NÃO "
                                     "TRAZEM COMO ESTÃO AQUI (PODEM TER SIDO FEITOS NESTE COMPUTADOR E NÃO ENVIADOS) - "
                                     "A ATUALIZAÇÃO VAI ELIMINÁ-LOS - ATUALIZA ASSIM MESMO?"));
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
    osClientesDaMesaComoEstavam(5);
    EXPECT_EQ(nomeDoCliente(mesa().main(), 6), QStringLiteral("ANTIGA DA MESA"));
    semPreparados();
    EXPECT_EQ(at::verificaAtualizacao(pastas, true).oferta, at::Oferta::Geral);
  }
  dlg.queue(int(ui::Answer::Yes));
  ATUALIZAR_GERAL();
  EXPECT_EQ(dlg.texts().value(0), pergunta);
  EXPECT_FALSE(p().TelaConGer->isVisible());
  EXPECT_TRUE(temVendedorDoEscritorio());
  EXPECT_EQ(origemDe("ORCCAP", 9), QStringLiteral("(nenhum)"));
  EXPECT_EQ(codigoNaMesa(QStringLiteral("ANTIGA DA MESA")), 0);
  osQuatroDaMesaInteiros(103);
  EXPECT_EQ(clienteNaMesa(9), cadastrado(kNoveDaMesa, daMesa));
  EXPECT_EQ(clienteNaMesa(codigoNaMesa(kOitoDaMesa)), cadastrado(kOitoDaMesa, daMesa));
}

// "DESEJO ATUALIZAR COMO PREPOSTO": the office's transfer database, the
// desk's claim and the segments of the customers registered there carried
// into it; then ATUALIZAR VENDEDOR imports the salesperson's file, which
// brings the office's order 101 and its customers 7 and 8: the desk's order
// moves to a new number, said, and so do the customer it names and the
// desk's own 8, with all that is theirs, whose codes the file gives the
// office's; the desk's 9, which the file does not touch, and its quote and
// bonus stay as they were.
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
  const int novoOito = codigoNaMesa(kOitoDaMesa);
  EXPECT_TRUE(dlg.texts().contains(
      QStringLiteral("O PEDIDO 101 DESTE COMPUTADOR AGORA É O PEDIDO %1 (A CENTRAL TEM OUTRO PEDIDO COM O NÚMERO 101)\n"
                     "O CLIENTE 7 (LOJA DA MESA) DESTE COMPUTADOR AGORA É O CLIENTE %2 (A CENTRAL TEM OUTRO CLIENTE "
                     "COM O CÓDIGO 7)\n"
                     "O CLIENTE 8 (LOJA OITO DA MESA) DESTE COMPUTADOR AGORA É O CLIENTE %3 (A CENTRAL TEM OUTRO "
                     "CLIENTE COM O CÓDIGO 8)")
          .arg(novo)
          .arg(novoCliente)
          .arg(novoOito)))
      << dlg.texts().join(u'|').toStdString();
  umDoArquivoOutroDaMesa(novoOito);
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
  osClientesDaMesaComoEstavam();
  ASSERT_TRUE(p().GridCon->locate(QStringLiteral("CODIGO"), 3));
  p().PassTxt->setText(QStringLiteral("Xy9"));
  dlg.clear();
  QTest::mouseClick(p().SpeedButton16, Qt::LeftButton);
  EXPECT_TRUE(dlg.texts().contains(QStringLiteral("ATUALIZAÇÃO EFETIVADA!!!"))) << dlg.texts().join(u'|').toStdString();
  EXPECT_TRUE(temVendedorDoEscritorio());
  const int novo = daMesaDoTipo(pedidoK()).firstKey();
  const int novoOito = codigoNaMesa(kOitoDaMesa);
  EXPECT_TRUE(dlg.texts().contains(
      QStringLiteral("OS DOCUMENTOS FEITOS NESTE COMPUTADOR FORAM MANTIDOS NOS DADOS ATUALIZADOS: 1 GARANTIA(S)\n"
                     "O PEDIDO 101 DESTE COMPUTADOR AGORA É O PEDIDO %1 (A CENTRAL TEM OUTRO PEDIDO COM O NÚMERO 101)\n"
                     "O CLIENTE 7 (LOJA DA MESA) DESTE COMPUTADOR AGORA É O CLIENTE %2 (A CENTRAL TEM OUTRO CLIENTE "
                     "COM O CÓDIGO 7)\n"
                     "O CLIENTE 8 (LOJA OITO DA MESA) DESTE COMPUTADOR AGORA É O CLIENTE %3 (A CENTRAL TEM OUTRO "
                     "CLIENTE COM O CÓDIGO 8)")
          .arg(novo)
          .arg(clienteDe(pedidoK(), novo))
          .arg(novoOito)))
      << dlg.texts().join(u'|').toStdString();
  umDoArquivoOutroDaMesa(novoOito);
  osQuatroDaMesaInteiros(novo);
  EXPECT_EQ(origemDe("CAPPED", 101), doEscritorio);
  EXPECT_EQ(at::verificaAtualizacao(pastas, true).oferta, at::Oferta::Nada);
}

// A customer stored here before the origin was kept, whose code the
// salesperson's file gives to another: ATUALIZAR VENDEDOR asks, naming it;
// Não changes nothing (the transfer database and the customer as they
// were); Sim takes the file's customer under the code.
class ClienteSemOrigemSoDoVendedor : public DocumentosProprioSoDoVendedor {
 protected:
  void antesDaJanela() override {
    data::Records(destino().main()).update("CLIENTE", data::Where::eq("CODIGO", 8), {{"ORIGEM", QVariant()}});
    DocumentosProprioSoDoVendedor::antesDaJanela();
  }
};

TEST_F(ClienteSemOrigemSoDoVendedor, AtualizarVendedorPerguntaENaoNaoMudaNada) {
  const QString pergunta = proprios::perguntaSemOrigem(proprios::Contagem({}, 1));
  EXPECT_TRUE(pergunta.startsWith(QStringLiteral("HÁ 1 CLIENTE(S) GRAVADO(S) NESTE COMPUTADOR"))) << pergunta.toStdString();
  ASSERT_TRUE(p().GridCon->locate(QStringLiteral("CODIGO"), 3));
  p().PassTxt->setText(QStringLiteral("Xy9"));
  dlg.clear();
  dlg.queue(int(ui::Answer::No));
  QTest::mouseClick(p().SpeedButton16, Qt::LeftButton);
  EXPECT_EQ(dlg.texts(), QStringList{pergunta});
  EXPECT_TRUE(p().TelaCon->isVisible());
  EXPECT_FALSE(temVendedorDoEscritorio());
  EXPECT_EQ(clienteNaMesa(8), cadastrado(kOitoDaMesa, QString()));
  osQuatroDaMesaInteiros(101);
  semPreparados();

  dlg.clear();
  dlg.queue(int(ui::Answer::Yes));
  QTest::mouseClick(p().SpeedButton16, Qt::LeftButton);
  EXPECT_EQ(dlg.texts().value(0), pergunta);
  EXPECT_TRUE(dlg.texts().contains(QStringLiteral("ATUALIZAÇÃO EFETIVADA!!!"))) << dlg.texts().join(u'|').toStdString();
  EXPECT_EQ(clienteNaMesa(8).nome, QStringLiteral("OITAVA DA CENTRAL"));
  EXPECT_EQ(codigoNaMesa(kOitoDaMesa), 0);
  EXPECT_EQ(clienteNaMesa(9), cadastrado(kNoveDaMesa, daMesa));
}

// CANCELAR on either panel replaces nothing: the desk's three databases as
// they were, the offer still there.
TEST_F(DocumentosProprios, CancelarNaoSubstituiNada) {
  QTest::mouseClick(p().SpeedButton4, Qt::LeftButton);
  EXPECT_FALSE(p().TelaConGer->isVisible());
  EXPECT_FALSE(temVendedorDoEscritorio());
  osQuatroDaMesaInteiros(101);
  osClientesDaMesaComoEstavam();
  EXPECT_EQ(at::verificaAtualizacao(pastas, true).oferta, at::Oferta::Geral);
  TRepFor001::hooks().salespersonUpdateCheck(*w);
  QTest::mouseClick(p().SpeedButton2, Qt::LeftButton);  // as an agent: the transfer database taken
  ASSERT_TRUE(p().TelaCon->isVisible());
  dlg.clear();
  QTest::mouseClick(p().SpeedButton17, Qt::LeftButton);
  EXPECT_FALSE(p().TelaCon->isVisible());
  EXPECT_TRUE(dlg.texts().isEmpty()) << dlg.texts().join(u'|').toStdString();
  osQuatroDaMesaInteiros(101);
  osClientesDaMesaComoEstavam();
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
