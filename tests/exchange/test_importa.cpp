// The import of a packet at the central office, both variants: customers,
// numbers, orders received before, commission rules and the faults of a
// packet, each order whole or not at all.
#include <QFileInfo>

#include "Fixture.h"
#include "data/Origem.h"
#include "documents/ClientDatasets.h"
#include "exchange/Importa.h"
#include "exchange/Pacote.h"
#include "platform/dataset/DataPacket.h"
#include "platform/ui/Dialogs.h"

namespace troca {
namespace {

using exchange::importa::Variante;
namespace pacote = exchange::pacote;

class Importa : public Base {
 protected:
  // The packet of the sender's orders (a CPF customer's too), unpacked in
  // the working folder; returns its suffix.
  QString empacota(const QList<int>& pedidos) {
    const pacote::Pacote p = pacote::geraPacotePedidos(origem(), pedidos, {.aceitaCpf = true});
    return pacote::extraiPacotePedidos(p.arquivo);
  }
  exchange::importa::Resultado importa(const QString& sufixo, Variante v) {
    return exchange::importa::importaPacote(destino(), pastaTrabalho(), sufixo, v);
  }
  // An order as if received before: PEDIDOVENDEDOR holds the sender's number.
  void jaRecebido(int numero, int doVendedor, double valor, int codCli, int vendedor = 3) {
    data::Records(destino().main()).insert("CLIENTE", cliente(codCli, QStringLiteral("LOJA AZUL"), kCnpjLoja));
    pedido(destino(), {.numero = numero, .cliente = codCli, .vendedor = vendedor, .pedidoVendedor = doVendedor, .valor = valor});
  }
  int pedidos() { return conta(destino().main(), "select count(*) from CAPPED"); }
  QStringList falas() const { return dlg.texts(); }
};

TEST_F(Importa, ClienteNovoCriadoUmaVezClienteConhecidoAchadoPeloNumero) {
  pedido(origem(), {.numero = 1, .cliente = 1});
  pedido(origem(), {.numero = 2, .cliente = 1});
  const QString sufixo = empacota({1, 2});
  // a known customer under another code is found by its number; zeros never
  data::Records(destino().main()).insert("CLIENTE", cliente(7, QStringLiteral("SEM NUMERO"), QStringLiteral("00.000.000/0000-00")));
  auto r = importa(sufixo, Variante::Ftp);
  ASSERT_EQ(r.importados.size(), 2) << falas().join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(conta(destino().main(), "select count(*) from CLIENTE"), 2);
  EXPECT_EQ(conta(destino().main(), "select count(distinct CODIGOCLIENTE) from CAPPED where CODIGOCLIENTE = 8"), 1);
  // the office's customer from now on
  EXPECT_EQ(valor(destino().main(), QStringLiteral("select ORIGEM from CLIENTE where CODIGO = 8")).toString(),
            data::origem::identidade());
  // the next packet finds it
  const QString outro = empacota({1});
  data::Records(destino().main()).update("CAPPED", {}, {{"PEDIDOVENDEDOR", 0}});
  r = importa(outro, Variante::Ftp);
  EXPECT_EQ(conta(destino().main(), "select count(*) from CLIENTE"), 2);
}

TEST_F(Importa, ZerosNuncaProcuradosOClienteDoPacoteEInserido) {
  data::Records(origem().main()).update("CLIENTE", data::Where::eq("CODIGO", 1), {{"CGC", "00.000.000/0000-00"}});
  pedido(origem(), {.numero = 1, .cliente = 1});
  data::Records(destino().main()).insert("CLIENTE", cliente(7, QStringLiteral("OUTRO SEM NUMERO"), QStringLiteral("00.000.000/0000-00")));
  const auto r = importa(empacota({1}), Variante::Ftp);
  ASSERT_EQ(r.importados.size(), 1);
  EXPECT_EQ(valor(destino().main(), QStringLiteral("select CODIGOCLIENTE from CAPPED")).toInt(), 8);
}

TEST_F(Importa, NumeroPassaDosPedidosExistentesEFicaReservado) {
  pedido(origem(), {.numero = 1});
  pedido(origem(), {.numero = 2});
  data::Records(destino().trans()).insert("CONTPED", {{"PEDIDO", 100}});
  jaRecebido(101, 0, 1, 1);
  jaRecebido(102, 0, 1, 2);
  const auto r = importa(empacota({1, 2}), Variante::Nuvem);
  EXPECT_EQ(r.importados, (QList<int>{103, 104}));
  EXPECT_EQ(conta(destino().trans(), "select count(*) from CONTPED where PEDIDO in (103, 104)"), 2);
}

// Orders received before: what each variant asks, and what the answer does.
TEST_F(Importa, PedidoRecebidoAntesPerguntasDasDuasVariantes) {
  struct Caso {
    const char* nome;
    Variante v;
    double valorGuardado;
    QString cgcGuardado;
    int vendedorGuardado;
    ui::Answer resposta;
    QStringList falas;  // what the user is shown, in order
    bool importa;
  };
  const QString ja = QStringLiteral("PEDIDO: 1 JÁ FOI IMPORTADO COMO PEDIDO:  50");
  const QString dup = QStringLiteral("Se importar o pedido poderá estar duplicado - Importa ?");
  const Caso casos[] = {
      {"ftp, mesmo valor: duplicado, não", Variante::Ftp, 1234.56, kCnpjLoja, 3, ui::Answer::No, {ja, dup}, false},
      {"ftp, mesmo cliente: duplicado, sim", Variante::Ftp, 999, kCnpjLoja, 3, ui::Answer::Yes, {ja, dup}, true},
      {"nuvem, tudo igual: uma pergunta", Variante::Nuvem, 1234.56, kCnpjLoja, 3, ui::Answer::No, {ja + QLatin1Char(' ') + dup}, false},
      {"nuvem, valor mudou: sem pergunta", Variante::Nuvem, 999, kCnpjLoja, 3, ui::Answer::No, {}, true},
      {"nuvem, outro vendedor: não é o mesmo", Variante::Nuvem, 1234.56, kCnpjLoja, 4, ui::Answer::No, {}, true},
  };
  pedido(origem(), {.numero = 1, .cliente = 1});
  const QString sufixo = empacota({1});
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    data::Records m(destino().main());
    m.remove("IMPPED", {});
    m.remove("PERMUL", {});
    m.remove("PERMULFIN", {});
    m.remove("CAPPED", {});
    m.remove("CLIENTE", {});
    m.insert("CLIENTE", cliente(5, QStringLiteral("LOJA AZUL"), c.cgcGuardado));
    pedido(destino(), {.numero = 50, .cliente = 5, .vendedor = c.vendedorGuardado, .pedidoVendedor = 1, .valor = c.valorGuardado});
    dlg.clear();
    if (!c.falas.isEmpty()) dlg.queue(int(c.resposta));
    const auto r = importa(sufixo, c.v);
    EXPECT_EQ(falas(), c.falas);
    EXPECT_EQ(r.importados.size(), c.importa ? 1 : 0);
    EXPECT_EQ(r.repetido, c.v == Variante::Ftp);
  }
}

TEST_F(Importa, ComissaoDaNuvemPelasRegrasAUltimaQueAchaVence) {
  struct Caso {
    const char* nome;
    std::vector<std::pair<const char*, data::Values>> regras;
    double esperado;
  };
  const Caso casos[] = {
      {"sem regra: a do pedido", {}, 2.5},
      {"representada e vendedor", {{"VENREPCOM", {{"CODREP", 10}, {"CODVEN", 3}, {"PERCOM", 4.0}}}}, 4.0},
      {"cliente de qualquer representada",
       {{"VENREPCOM", {{"CODREP", 10}, {"CODVEN", 3}, {"PERCOM", 4.0}}},
        {"VENREPCLI", {{"CODVEN", 3}, {"CODREP", 0}, {"CODCLI", 1}, {"PERCOM", 6.0}, {"CONCOM", 0}}}},
       6.0},
      {"cliente da representada vence",
       {{"VENREPCLI", {{"CODVEN", 3}, {"CODREP", 10}, {"CODCLI", 1}, {"PERCOM", 7.0}, {"CONCOM", 0}}},
        {"VENREPCLI", {{"CODVEN", 3}, {"CODREP", 0}, {"CODCLI", 1}, {"PERCOM", 6.0}, {"CONCOM", 0}}}},
       7.0},
  };
  pedido(origem(), {.numero = 1, .cliente = 1});
  const QString sufixo = empacota({1});
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    data::Records m(destino().main());
    m.remove("VENREPCOM", {});
    m.remove("VENREPCLI", {});
    for (const auto& [tabela, v] : c.regras) m.insert(QString::fromLatin1(tabela), v);
    const auto r = importa(sufixo, Variante::Nuvem);
    ASSERT_EQ(r.importados.size(), 1);
    const auto capa = m.read("CAPPED", data::Where::eq("PEDIDO", r.importados[0]));
    EXPECT_DOUBLE_EQ(capa->toDouble("PERCOMVEN"), c.esperado);
    EXPECT_EQ(capa->toInt("BORDERO"), 0);
  }
}

TEST_F(Importa, NumeroDeClienteInvalidoERepresentadaQueFalta) {
  pedido(origem(), {.numero = 1, .cliente = 1});
  pedido(origem(), {.numero = 2, .cliente = 2});               // a person's CPF
  pedido(origem(), {.numero = 3, .cliente = 1, .rep = 20});
  pedido(origem(), {.numero = 4, .cliente = 1});
  const QString sufixo = empacota({1, 2, 3, 4});
  data::Records(destino().trans()).remove("REPRES", data::Where::eq("CODIGO", 20));

  // the cloud takes the CPF and skips the order of a missing manufacturer
  auto r = importa(sufixo, Variante::Nuvem);
  EXPECT_EQ(r.importados.size(), 3);
  EXPECT_TRUE(falas().contains(
      QStringLiteral("RERPESENTADA: 20  NÃO ENCONTRADA - CADASTRADA NO PREPOSTO? - NÃO PODE ISTO")));
  EXPECT_EQ(r.relatorio.value(0), QStringLiteral("---- RECEBIMENTOS DE PEDIDOS ---- Ven.: 3"));
  EXPECT_EQ(r.relatorio.size(), 5);

  // FTP refuses the CPF and stops at the missing manufacturer; what came before stays
  data::Records m(destino().main());
  for (const char* t : {"IMPPED", "PERMUL", "PERMULFIN", "CAPPED"}) m.remove(QString::fromLatin1(t), {});
  dlg.clear();
  EXPECT_THROW(importa(sufixo, Variante::Ftp), exchange::Falha);
  EXPECT_TRUE(falas().contains(QStringLiteral("CNPJ DE CLIENTE INVÁLIDO - ESTE PEDIDO - 2 NÃO SERÁ PROCESSADO")));
  EXPECT_EQ(pedidos(), 1);
}

// A fault inside an order: nothing of it is written, its number goes back,
// the next order comes in, and the archive is marked to stay. An item whose
// discount or taxes came empty is no fault: both variants read them as 0.
TEST_F(Importa, FalhaNoMeioDoPedidoNaoDeixaNadaDele) {
  pedido(origem(), {.numero = 1});
  pedido(origem(), {.numero = 2});
  const pacote::Pacote p = pacote::geraPacotePedidos(origem(), {1, 2});
  const QString sufixo = pacote::extraiPacotePedidos(p.arquivo);
  const pacote::Arquivos a = pacote::arquivos(pastaTrabalho(), sufixo);
  // order 1 gets an item twice (the same key); order 2 an item with its
  // discount and taxes empty
  dataset::Dataset itens = documents::cdsItem();
  dataset::loadFromFile(itens, a.cor);
  itens.first();
  std::vector<QVariant> repetido;
  for (int f = 0; f < itens.fieldCount(); ++f) repetido.push_back(itens.storedValue(0, f));
  itens.appendStored(repetido);
  ASSERT_TRUE(itens.locate(QStringLiteral("PEDIDO;ITEM"), {2, 2}));
  itens.edit();
  for (const char16_t* c : {u"PERCDES", u"IPI", u"IPIPER", u"SUBTRI"}) itens.clear(c);
  itens.post();
  dataset::saveToFile(itens, a.cor);

  for (const Variante v : {Variante::Ftp, Variante::Nuvem}) {
    SCOPED_TRACE(v == Variante::Ftp ? "ftp" : "nuvem");
    data::Records m(destino().main());
    for (const char* t : {"IMPPED", "PERMUL", "PERMULFIN", "CAPPED", "CLIENTE"}) m.remove(QString::fromLatin1(t), {});
    dlg.clear();
    const auto r = importa(sufixo, v);
    EXPECT_TRUE(r.incompleto);
    ASSERT_EQ(r.importados.size(), 1);
    EXPECT_EQ(pedidos(), 1);
    EXPECT_EQ(conta(destino().main(), "select count(*) from CAPPED where PEDIDOVENDEDOR = 1"), 0);
    EXPECT_EQ(conta(destino().main(), "select count(*) from IMPPED"), 2);
    EXPECT_EQ(conta(destino().main(), "select count(*) from IMPPED where ITEM = 2 and PERCDES = 0 and IPI = 0 "
                                      "and IPIPER = 0 and SUBTRI = 0"), 1);
    ASSERT_EQ(falas().size(), 1);
    EXPECT_TRUE(falas()[0].startsWith(QStringLiteral("O PEDIDO 1 NÃO FOI IMPORTADO: ")));
  }
  // the refused order's number went back: only the imported ones hold theirs
  EXPECT_EQ(conta(destino().trans(), "select count(*) from CONTPED"), 2);
}

// A packet's values checked as typed entry checks them: the order that
// holds one out of its field's limits is refused with its file, row and
// field named, and nothing of it is written.
TEST_F(Importa, ValoresForaDosLimitesRecusamOPedido) {
  struct Caso {
    bool itens;  // the items file, else the headers
    const char* campo;
    double valor;
    const char* diz;
  } casos[] = {
      {true, "QTDTOTAL", -3, "campo QTDTOTAL: quantidade fora do limite"},
      {true, "VALORDIGITADO", -10, "campo VALORDIGITADO: valor negativo não é permitido"},
      {true, "PERCDES", 150, "campo PERCDES: desconto acima de 100% não é permitido"},
      {true, "T1", -1, "campo T1: quantidade fora do limite"},
      {false, "PERCOMVEN", 1000, "campo PERCOMVEN: percentual de comissão acima de 100% não é permitido"},
      {false, "PERCOMREP", -50, "campo PERCOMREP: percentual de comissão negativo não é permitido"},
      {false, "VALORPEDIDO", -5, "campo VALORPEDIDO: valor negativo não é permitido"},
  };
  pedido(origem(), {.numero = 1});
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.campo);
    dlg.clear();
    const QString sufixo = empacota({1});
    const pacote::Arquivos a = pacote::arquivos(pastaTrabalho(), sufixo);
    dataset::Dataset ds = c.itens ? documents::cdsItem() : documents::cdsPedido();
    const QString arquivo = c.itens ? a.cor : a.capa;
    dataset::loadFromFile(ds, arquivo);
    ds.first();
    ds.edit();
    ds.setValue(QString::fromLatin1(c.campo), c.valor);
    ds.post();
    dataset::saveToFile(ds, arquivo);
    const auto r = importa(sufixo, Variante::Ftp);
    EXPECT_TRUE(r.importados.isEmpty());
    EXPECT_TRUE(r.incompleto);
    ASSERT_EQ(falas().size(), 1);
    EXPECT_TRUE(falas()[0].startsWith(QStringLiteral("O PEDIDO 1 NÃO FOI IMPORTADO: arquivo ") +
                                      QFileInfo(arquivo).fileName() + QStringLiteral(", linha 1, ")))
        << falas()[0].toStdString();
    EXPECT_TRUE(falas()[0].contains(QString::fromUtf8(c.diz))) << falas()[0].toStdString();
    EXPECT_EQ(pedidos(), 0);
    EXPECT_EQ(conta(destino().main(), "select count(*) from IMPPED"), 0);
  }
}

TEST_F(Importa, PacoteIlegivelNaoImportaNada) {
  pedido(origem(), {.numero = 1});
  const QString sufixo = empacota({1});
  QFile f(pacote::arquivos(pastaTrabalho(), sufixo).perMul);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write("<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>");
  f.close();
  try {
    importa(sufixo, Variante::Ftp);
    FAIL();
  } catch (const exchange::Falha& e) {
    EXPECT_TRUE(e.text().startsWith(QStringLiteral("O arquivo PerMul_"))) << e.text().toStdString();
  }
  EXPECT_EQ(pedidos(), 0);
}

}  // namespace
}  // namespace troca
