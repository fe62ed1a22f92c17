// The packet made at a salesperson's installation and taken in at the
// central office: what the five files hold, and the orders compared column
// by column once imported.
#include <QFileInfo>

#include "Fixture.h"
#include "data/Origem.h"
#include "documents/ClientDatasets.h"
#include "exchange/Arquivo.h"
#include "exchange/Importa.h"
#include "exchange/Pacote.h"
#include "platform/dataset/DataPacket.h"

namespace troca {
namespace {

using exchange::importa::Variante;
namespace pacote = exchange::pacote;

dataset::Dataset le(dataset::Dataset ds, const QString& caminho) {
  dataset::loadFromFile(ds, caminho);
  return ds;
}

class Pacote : public Base {
 protected:
  void SetUp() override {
    Base::SetUp();
    pedido(origem(), {.numero = 1, .cliente = 1, .bordero = 2});     // sent before: goes again
    pedido(origem(), {.numero = 2, .cliente = 1, .rep = 20});
    pedido(origem(), {.numero = 3, .cliente = 2});                   // a person's CPF
  }
  // Rows of a table for one order, every column, in key order.
  QVector<data::Row> linhas(data::DataModule& dm, const char* tabela, int pedido) {
    return data::Records(dm.main()).list(QString::fromLatin1(tabela), data::Where::eq("PEDIDO", pedido));
  }
  // Every column equal but the ones the import gives values of its own.
  // soPreenchidas: the columns a left empty take the receiver's defaults.
  void comparaColunas(const data::Row& a, const data::Row& b, const QStringList& fora, bool soPreenchidas = false) {
    for (const QString& c : a.names()) {
      if (fora.contains(c) || (soPreenchidas && a.isNull(c))) continue;
      EXPECT_EQ(a.isNull(c), b.isNull(c)) << c.toStdString();
      EXPECT_EQ(a.value(c).toString(), b.value(c).toString()) << c.toStdString();
    }
  }
};

TEST_F(Pacote, OsCincoArquivosLevamOsPedidosComoEstavamAntesDoEnvio) {
  const pacote::Pacote p = pacote::geraPacotePedidos(origem(), {3, 1, 2});
  EXPECT_EQ(p.pedidos, (QList<int>{1, 2}));
  ASSERT_EQ(p.recusas.size(), 1);
  EXPECT_EQ(p.recusas[0], QStringLiteral("CNPJ DO CLIENTE MARIA DA SILVA INVÁLIDO - PEDIDO 3 NÃO SERÁ ENVIADO!!!"));
  EXPECT_TRUE(QFileInfo(p.arquivo).fileName().startsWith(QStringLiteral("ArqEnv_")));
  // nothing is marked before the packet has left
  EXPECT_EQ(conta(origem().main(), "select count(*) from CAPPED where BORDERO = 2"), 1);

  // the archive alone carries the packet
  const QString sufixo = pacote::sufixoDe(QFileInfo(p.arquivo).fileName());
  for (const QString& f : pacote::arquivos(pastaTrabalho(), sufixo).todos()) QFile::remove(f);
  EXPECT_EQ(pacote::extraiPacotePedidos(p.arquivo), sufixo);
  const pacote::Arquivos a = pacote::arquivos(pastaTrabalho(), sufixo);

  dataset::Dataset capa = le(documents::cdsPedido(), a.capa);
  ASSERT_EQ(capa.recordCount(), 2);
  capa.first();
  EXPECT_EQ(capa.asInt(u"BORDERO"), 2);  // the status before this sending
  EXPECT_EQ(capa.asString(u"SEL"), QStringLiteral(" "));
  EXPECT_TRUE(capa.isNull(u"TABIND"));
  EXPECT_EQ(capa.asString(u"CnpjRep"), QStringLiteral("22.333.444/0001-05"));
  EXPECT_EQ(capa.asString(u"CNPJCli"), kCnpjLoja);
  EXPECT_EQ(capa.asString(u"OBSERVACAO"), QStringLiteral("Entregar após às 14h; ç"));

  dataset::Dataset cli = le(documents::cdsCli(), a.cliente);
  EXPECT_EQ(cli.recordCount(), 2);  // one customer row per order
  cli.first();
  EXPECT_EQ(cli.asInt(u"SELECIONADO"), 0);
  EXPECT_EQ(cli.asInt(u"TIPPED"), 0);

  dataset::Dataset itens = le(documents::cdsItem(), a.cor);
  EXPECT_EQ(itens.recordCount(), 4);
  itens.first();
  EXPECT_TRUE(itens.isNull(u"ValDes"));
  EXPECT_DOUBLE_EQ(itens.asDouble(u"QTDTOTAL"), 2.5);

  dataset::Dataset mul = le(documents::cdsPerMul(), a.perMul);
  EXPECT_EQ(mul.recordCount(), 8);  // the long colour's and the "." item's under "*"
  EXPECT_TRUE(mul.locate(QStringLiteral("COR"), {kCorLonga.left(20)}));
  EXPECT_TRUE(mul.locate(QStringLiteral("PRODUTO;COR"), {QStringLiteral("S200"), QStringLiteral("*")}));
  EXPECT_EQ(le(documents::cdsPerMulFin(), a.perMulFin).recordCount(), 4);
}

TEST_F(Pacote, NuvemLevaClienteComCpfEDescontoZeroNosItens) {
  const pacote::Pacote p = pacote::geraPacotePedidos(origem(), {1, 2, 3}, {.aceitaCpf = true, .valDesZero = true});
  EXPECT_EQ(p.pedidos, (QList<int>{1, 2, 3}));
  EXPECT_TRUE(p.recusas.isEmpty());
  EXPECT_EQ(p.vendedor, QStringLiteral("CARLOS"));
  EXPECT_EQ(p.relatorio.value(2), QStringLiteral(" Pedido nr: 3 de:  MARIA DA SILVA Rep.: CALCADOS SUL"));
  dataset::Dataset itens =
      le(documents::cdsItem(), pacote::arquivos(pastaTrabalho(), pacote::sufixoDe(QFileInfo(p.arquivo).fileName())).cor);
  itens.first();
  EXPECT_EQ(itens.asDouble(u"ValDes", -1), 0.0);
  EXPECT_FALSE(itens.isNull(u"ValDes"));
}

TEST_F(Pacote, DoisPacotesNoMesmoSegundoTemNomesDiferentes) {
  const QString a = pacote::novoCarimbo(), b = pacote::novoCarimbo();
  EXPECT_NE(a, b);
  EXPECT_EQ(a.size(), 14);
  EXPECT_EQ(pacote::carimbo(QDateTime(QDate(2026, 12, 16), QTime(14, 30, 5))), QStringLiteral("16122026143005"));
}

// Both roads: FTP leaves the CPF customer's order behind, the cloud takes it.
TEST_F(Pacote, ImportadoNaCentralIgualColunaAColuna) {
  struct Caso {
    const char* nome;
    Variante variante;
    pacote::OpcoesEnvio opcoes;
    QList<int> pedidos;
  };
  const Caso casos[] = {{"ftp", Variante::Ftp, {}, {1, 2}},
                        {"nuvem", Variante::Nuvem, {.aceitaCpf = true, .valDesZero = true}, {1, 2, 3}}};
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nome);
    data::Records central(destino().main());
    for (const char* t : {"PERMUL", "PERMULFIN", "IMPPED", "CAPPED", "CLIENTE"}) central.remove(QString::fromLatin1(t), {});
    data::Records(destino().trans()).remove("CONTPED", {});
    // 1 and 2 made at the salesperson's desk; 3 by a program that kept no origin
    for (const int n : {1, 2}) feitoEm(origem(), "CAPPED", n, QStringLiteral("MESA-DO-CARLOS"), 40 + n);
    const pacote::Pacote p = pacote::geraPacotePedidos(origem(), {1, 2, 3}, caso.opcoes);
    const QString sufixo = pacote::extraiPacotePedidos(p.arquivo);
    const auto r = exchange::importa::importaPacote(destino(), pastaTrabalho(), sufixo, caso.variante);
    ASSERT_EQ(r.importados, caso.pedidos) << dlg.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(r.repetido);
    EXPECT_FALSE(r.incompleto);

    // a customer made from the packet once, found again for its next order
    const auto clientes = central.list("CLIENTE");
    ASSERT_EQ(clientes.size(), caso.pedidos.size() == 3 ? 2 : 1);
    for (const data::Row& novo : clientes) {
      const auto deOrigem = data::Records(origem().main()).read("CLIENTE", data::Where::eq("CGC", novo.toText("CGC")));
      ASSERT_TRUE(deOrigem);
      comparaColunas(*deOrigem, novo,
                     {QStringLiteral("CODIGO"), QStringLiteral("SITUACAO"), QStringLiteral("SELECIONADO"),
                      QStringLiteral("TIPPED"), QStringLiteral("COMPLEMENTOCOB")},
                     true);
      EXPECT_EQ(novo.toInt("SITUACAO"), 0);
      EXPECT_EQ(novo.toText("COMPLEMENTOCOB"), QStringLiteral(".."));  // complements never travel
    }

    for (const int n : caso.pedidos) {
      const auto de = linhas(origem(), "CAPPED", n)[0];
      const auto para = linhas(destino(), "CAPPED", n)[0];
      QStringList proprias{QStringLiteral("PEDIDO"), QStringLiteral("PEDIDOREP"), QStringLiteral("PEDIDOVENDEDOR"),
                           QStringLiteral("CODIGOCLIENTE"), QStringLiteral("PEDSEQREP"), QStringLiteral("BORDERO")};
      // the desk's document keeps where it was made; one without is the office's from now on
      if (n == 3) {
        proprias << QStringLiteral("ORIGEM") << QStringLiteral("ORIGEMNUMERO");
        EXPECT_EQ(para.toText("ORIGEM"), data::origem::identidade());
        EXPECT_EQ(para.toInt("ORIGEMNUMERO"), para.toInt("PEDIDO"));
      }
      comparaColunas(de, para, proprias);
      EXPECT_EQ(para.toInt("PEDIDOVENDEDOR"), n);
      EXPECT_EQ(para.toInt("BORDERO"), caso.variante == Variante::Ftp ? de.toInt("BORDERO") : 0);
      EXPECT_EQ(para.toText("PEDIDOREP"), n == 2 ? QStringLiteral("1") : QStringLiteral("42"));

      const auto itensDe = linhas(origem(), "IMPPED", n), itensPara = linhas(destino(), "IMPPED", n);
      ASSERT_EQ(itensDe.size(), itensPara.size());
      for (int i = 0; i < itensDe.size(); ++i) comparaColunas(itensDe[i], itensPara[i], {QStringLiteral("PEDIDO")});
      const auto mulDe = linhas(origem(), "PERMUL", n), mulPara = linhas(destino(), "PERMUL", n);
      ASSERT_EQ(mulDe.size(), mulPara.size());  // the long colour whole again, each row once
      for (int i = 0; i < mulDe.size(); ++i) comparaColunas(mulDe[i], mulPara[i], {QStringLiteral("PEDIDO")});
      const auto finDe = linhas(origem(), "PERMULFIN", n), finPara = linhas(destino(), "PERMULFIN", n);
      ASSERT_EQ(finDe.size(), finPara.size());
      for (int i = 0; i < finDe.size(); ++i) comparaColunas(finDe[i], finPara[i], {QStringLiteral("PEDIDO")});
    }
  }
}

// An order the office made that reached a salesperson in the office's copy
// and came back in a packet: said, and never imported again as a new one.
TEST_F(Pacote, OPedidoDaPropriaCentralQueVoltaNaoEImportado) {
  feitoEm(origem(), "CAPPED", 1, data::origem::identidade(), 101);
  feitoEm(origem(), "CAPPED", 2, QStringLiteral("MESA-DO-CARLOS"), 2);
  for (const Variante v : {Variante::Ftp, Variante::Nuvem}) {
    dlg.clear();
    const pacote::Pacote p = pacote::geraPacotePedidos(origem(), {1, 2});
    const auto r = exchange::importa::importaPacote(destino(), pastaTrabalho(), pacote::extraiPacotePedidos(p.arquivo), v);
    EXPECT_EQ(r.importados.size(), 1);
    EXPECT_FALSE(r.incompleto);
    EXPECT_TRUE(dlg.texts().contains(QStringLiteral(
        "O PEDIDO 1 DO PACOTE FOI FEITO NESTA CENTRAL (É O PEDIDO 101 DAQUI) E VOLTOU DE UM VENDEDOR: NÃO FOI IMPORTADO DE NOVO")))
        << dlg.texts().join(u'|').toStdString();
    EXPECT_EQ(conta(destino().main(), "select count(*) from CAPPED where PEDIDOVENDEDOR = 1"), 0);
  }
}

}  // namespace
}  // namespace troca
