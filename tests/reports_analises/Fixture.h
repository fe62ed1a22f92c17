#pragma once
// The analyses' fixture: three manufacturers (one inactive), six customers
// in three cities, two regions and two groups, in every situation, their
// segments and contacts of each owner kind; orders and items come with the
// tests that read them.
#include <QSignalSpy>

#include "data/Records.h"
#include "data/Tables.h"
#include "excel/Python.h"
#include "mail/Fixture.h"
#include "platform/db/Db.h"
#include "platform/excel/NovaPlanilha.h"
#include "platform/report/Report.h"
#include "platform/ui/ReportPreview.h"
#include "report/ReportTestUtil.h"
#include "reports/JanelaRelatorio.h"
#include "reports/Saidas.h"

// gtest shows texts as texts
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace analisestest {

using namespace reports;

// Texts from UTF-8 literals.
inline QStringList L(std::initializer_list<const char*> s) {
  QStringList out;
  for (const char* c : s) out << QString::fromUtf8(c);
  return out;
}

class Analises : public email::Base {
 protected:
  void SetUp() override {
    email::Base::SetUp();
    for (auto [c, n, f, e] : {std::tuple{1, "ALFA CALÇADOS", "ALFA", 0}, {2, "BETA BOLSAS", "BETA", 0},
                              {3, "GAMA INATIVA", "GAMA", 1}})
      insere("REPRES", {{"CODIGO", c}, {"NOME", QString::fromUtf8(n)}, {"NOMEFANTASIA", QString::fromUtf8(f)},
                        {"ESTADO", e}, {"CIDADE", "FRANCA"}, {"UF", "SP"}, {"TIPORELATORIO", 1}, {"TIPEND", 1}});
    insere("REGIAO", {{"CODIGO", 1}, {"DESCRICAO", "NORTE"}});
    insere("REGIAO", {{"CODIGO", 2}, {"DESCRICAO", "SUL"}});
    insere("VENDEDOR", {{"CODIGO", 1}, {"NOME", "JOAO"}, {"ATIVADO", 0}, {"EMAIL", "joao@x.com"}});
    insere("VENDEDOR", {{"CODIGO", 2}, {"NOME", "MARIA"}, {"ATIVADO", 0}, {"EMAIL", "maria@x.com"}});
    insere("TRANSP", {{"CODIGO", 1}, {"DESCRICAO", "RAPIDO"}, {"CNPJ", "11.111.111/0001-11"}});
    insere("GRUCLI", {{"CODIGO", 1}, {"DESCRICAO", "REDE A"}});
    insere("GRUCLI", {{"CODIGO", 2}, {"DESCRICAO", "REDE B"}});
    insere("SEGMENTO", {{"CODIGO", 1}, {"DESCRICAO", "CALÇADOS"}});
    insere("SEGMENTO", {{"CODIGO", 2}, {"DESCRICAO", "BOLSAS"}});
    // code, name, city, district, situation, region, salesperson, group, carrier
    struct C { int cod; const char *nome, *cidade, *bairro; int sit, reg, ven, gru, tra; };
    for (const C& c : {C{10, "ANA MODAS", "CAMPINAS", "CENTRO", 0, 1, 1, 1, 1},
                       C{11, "BRUNO CALÇADOS", "CAMPINAS", "TAQUARAL", 0, 1, 2, 1, 0},
                       C{12, "CARLA BOLSAS", "SANTOS", "CENTRO", 2, 2, 1, 2, 0},
                       C{13, "DANI SHOES", "SANTOS", "GONZAGA", 3, 2, 2, 0, 0},
                       C{14, "EDU PÉS", "SOROCABA", "CENTRO", 1, 1, 1, 1, 0},
                       C{15, "FABI LOJA", "SOROCABA", "VILA", 0, 2, 1, 0, 0}}) {
      data::Values v{{"CODIGO", c.cod}, {"NOME", QString::fromUtf8(c.nome)}, {"CIDADE", c.cidade},
                     {"BAIRRO", c.bairro}, {"SITUACAO", c.sit}, {"CODIGOREGIAO", c.reg}, {"CODVEN", c.ven},
                     {"CODGRU", c.gru}, {"CODIGOTRANSPORTADORA", c.tra}, {"UF", "SP"}, {"SELECIONADO", 0},
                     {"NOMEFAN", QStringLiteral("FAN%1").arg(c.cod)}, {"CGC", QStringLiteral("%1.000.000/0001-00").arg(c.cod)},
                     {"TELEFONE", QStringLiteral("(19) 3%1").arg(c.cod)}, {"EMAIL", QStringLiteral("c%1@x.com").arg(c.cod)}};
      if (c.cod != 15) v.set("DATACADASTRO", QDate(2020, 1, c.cod)).set("RUACOB", QStringLiteral("RUA COB %1").arg(c.cod));
      insere("CLIENTE", v);
    }
    insere("SEGCLI", {{"CODCLI", 10}, {"CODSEG", 1}, {"DESCRICAO", "CALÇADOS"}});
    insere("SEGCLI", {{"CODCLI", 10}, {"CODSEG", 2}, {"DESCRICAO", "BOLSAS"}});
    insere("SEGCLI", {{"CODCLI", 12}, {"CODSEG", 1}, {"DESCRICAO", "CALÇADOS"}});
    insere("SEGCLI", {{"CODCLI", 15}, {"CODSEG", 1}, {"DESCRICAO", "CALÇADOS"}});
    // contacts: two of customer 10, one of manufacturer 10 and one of group 1
    contato(1, 1, 10, "ZECA", "COMPRADOR", "05/03");
    contato(2, 1, 10, "ALICE", "GERENTE", "20/03");
    contato(3, 0, 10, "DO FABRICANTE", "VENDAS", "01/01");
    contato(4, 2, 1, "DO GRUPO", "DONO", "02/02");
    contato(5, 1, 13, "BETO", "DONO", "31/12");  // of a prospect: never listed as active
  }

  void insere(const char* tabela, const data::Values& v) {
    data::Records(inst.dm().connection(data::tableDef(QLatin1String(tabela)).db)).insert(QLatin1String(tabela), v);
  }
  void contato(int cod, int associa, int dono, const char* nome, const char* cargo, const char* aniversario) {
    insere("CONTATOS", {{"CODIGO", cod}, {"ASSOCIA", associa}, {"CODASS", dono}, {"NOME", nome}, {"CARGO", cargo},
                        {"TELEFONE", QStringLiteral("TEL %1").arg(cod)}, {"RAMAL", ""}, {"CELULAR", ""},
                        {"EMAIL", QStringLiteral("k%1@x.com").arg(cod)}, {"DIAMESANI", aniversario},
                        {"OBSERVACAO", ""}});
  }
  // The fourteen orders: dates in early 2024, two last orders on one day
  // (the higher number is the last), a status 3, a cancelled one, orders of
  // the inactive manufacturer, of customers in every situation and of a
  // customer that is gone.
  struct Ped {
    int numero, cli, rep;
    QDate data;
    double valor;
    int bordero = 0, cancelado = 0, ven = 1;
  };
  static QVector<Ped> pedidosFixture() {
    return {{1, 10, 1, {2024, 1, 10}, 100},       {2, 10, 1, {2024, 3, 5}, 200},
            {3, 10, 1, {2024, 3, 5}, 150},        {4, 10, 2, {2024, 2, 1}, 80},
            {5, 10, 3, {2024, 3, 10}, 70},        {6, 11, 2, {2024, 3, 20}, 300, 3},
            {7, 11, 2, {2024, 3, 25}, 50, 0, 4},  {8, 12, 1, {2024, 2, 15}, 120},
            {9, 15, 1, {2023, 12, 1}, 90},        {10, 15, 2, {2024, 3, 28}, 60, 0, 0, 2},
            {11, 13, 1, {2024, 3, 1}, 10},        {12, 14, 2, {2024, 3, 2}, 20},
            {13, 11, 1, {2024, 1, 31}, 40},       {14, 99, 1, {2024, 3, 3}, 30}};
  }
  void pedidos() {
    for (const Ped& p : pedidosFixture())
      insere("CAPPED", {{"PEDIDO", p.numero}, {"CODIGOCLIENTE", p.cli}, {"CODIGOFORNECEDOR", p.rep},
                        {"CODIGOVENDEDOR", p.ven}, {"DATAPEDIDO", p.data}, {"VALORPEDIDO", p.valor},
                        {"BORDERO", p.bordero}, {"CANCELADO", p.cancelado}, {"CONDICAOPAGAMENTO", "30/60"},
                        {"DESMUL", "10+5"}, {"QTDTOTAL", 10}});
  }
  // The catalogue: two collections, three classes, four products (one never
  // sold); and the items of the orders (a product in two colours of one
  // order, a product the catalogue lacks).
  void itens() {
    insere("LINHA", {{"CODIGO", 1}, {"REPRESENTADA", 0}, {"DESCRICAO", "VERAO"}, {"ATIVADO", 0}});
    insere("LINHA", {{"CODIGO", 2}, {"REPRESENTADA", 1}, {"DESCRICAO", "INVERNO"}, {"ATIVADO", 0}});
    insere("CLASSE", {{"CODIGO", 1}, {"REPRESENTADA", 1}, {"DESCRICAO", "CLASSE A"}});
    insere("CLASSE", {{"CODIGO", 2}, {"REPRESENTADA", 1}, {"DESCRICAO", "CLASSE B"}});
    insere("CLASSE", {{"CODIGO", 5}, {"REPRESENTADA", 2}, {"DESCRICAO", "CLASSE C"}});
    struct P { int rep, cla, seq; const char *cod, *desc, *linha; double preco; };
    for (const P& x : {P{1, 1, 1, "P1", "TENIS", "VERAO", 50}, P{1, 2, 1, "P2", "BOTA", "INVERNO", 80},
                       P{1, 1, 2, "P'3", "SANDALIA", "VERAO", 30}, P{2, 5, 1, "B1", "BOLSA", "VERAO", 100}})
      insere("PRODUTO", {{"COD_LINHA", x.rep}, {"COD_CLASSE", x.cla}, {"SEQ_USUARIO", x.seq}, {"COD_DA_FABRICA", x.cod},
                         {"DESCRICAO", x.desc}, {"LINHA", x.linha}, {"PRECO_VENDA", x.preco}, {"ATIVADO", 0}});
    struct I { int ped, rep, cla, item; const char *cod, *desc, *cor; double qtd, total; };
    for (const I& x : {I{2, 1, 1, 1, "P1", "TENIS", "AZUL", 10, 500}, I{2, 1, 1, 2, "P1", "TENIS", "PRETO", 5, 250},
                       I{2, 1, 2, 3, "P2", "BOTA", "AZUL", 2, 160}, I{3, 1, 2, 1, "P2", "BOTA", "AZUL", 3, 240},
                       I{6, 2, 5, 1, "B1", "BOLSA", "AZUL", 4, 400}, I{10, 2, 5, 1, "B1", "BOLSA", "AZUL", 1, 100},
                       I{11, 1, 1, 1, "P1", "TENIS", "AZUL", 20, 1000}, I{13, 1, 1, 1, "P1", "TENIS", "AZUL", 7, 350},
                       I{8, 1, 9, 1, "X9", "AVULSO", "AZUL", 1, 10}, I{7, 2, 5, 1, "B1", "BOLSA", "AZUL", 2, 200}})
      insere("IMPPED", {{"PEDIDO", x.ped}, {"FORNECEDOR", x.rep}, {"CLASSE", x.cla}, {"SEQUSUARIO", 1}, {"COR", x.cor},
                        {"SEQ", x.item}, {"ITEM", x.item}, {"PRODUTO", x.cod}, {"DESCRICAO", x.desc},
                        {"COMPLEMENTO", x.item == 2 ? "CANO ALTO" : "N"}, {"QTDTOTAL", x.qtd}, {"PRECOTOTAL", x.total},
                        {"PRECOUNITARIO", x.total / x.qtd}, {"PERCDES", 10}, {"IPI", 0}, {"SUBTRI", 0}});
  }
  Contexto contexto() { return Contexto{main(), trans(), inst.dm().local(), nullptr, {}}; }

  // The routine's rows as the declaration gathers them for these filters.
  Tabela roda(const Declaracao& d, const Filtros& f) {
    Contexto c = contexto();
    return Tabela{d.colunas, d.coleta(f, c)};
  }
  // One column of the rows, as texts.
  static QStringList coluna(const Tabela& t, const QString& campo) {
    QStringList out;
    for (int l = 0; l < t.linhas.size(); ++l) out << t.texto(l, t.indice(campo));
    return out;
  }
  // The printed layout as pdftotext reads it back.
  QString pdf(const Declaracao& d, const Tabela& t, const Cabecalho& c, const QString& nome = QStringLiteral("r.pdf")) {
    auto r = d.impresso(t, c);
    const QString arquivo = inst.file(nome);
    QString erro;
    EXPECT_TRUE(gravaPdf(*r, arquivo, &erro)) << erro.toStdString();
    return reporttest::pdfText(arquivo);
  }
  static Cabecalho cabecalho(const Declaracao& d, const QVariantMap& opcoes = {}) {
    Cabecalho c;
    c.titulo = d.tituloRelatorio;
    c.opcoes = opcoes;
    for (const FiltroDecl& f : d.filtros) {
      c.filtros << QStringLiteral("SEM FILTRO");
      c.tipos << f.tipo;
    }
    return c;
  }
  // The cells of a written workbook read back by openpyxl
  // (testexcel::celulasLidas: texts, "n:1750|#,##0.00", "d:2024-03-05|dd/mm/yyyy").
  QJsonObject celulas(const excel::NovaPlanilha& p) {
    const QString arquivo = inst.file(QStringLiteral("p.xlsx"));
    p.grava(arquivo);
    return testexcel::celulasLidas(arquivo);
  }
  // Runs the window's button and returns what its preview shows.
  QString previa(JanelaRelatorio& w, const QString& botao) {
    QString texto;
    dlg.onModal = [&](QDialog* dl) {
      if (auto* p = qobject_cast<ui::ReportPreview*>(dl))
        for (int i = 0; i < p->document().pageCount(); ++i) texto += p->document().pageText(i);
      return 0;
    };
    QSignalSpy fim(&w, &JanelaRelatorio::terminou);
    w.Botoes.value(botao)->click();
    EXPECT_TRUE(fim.wait(60000));
    return texto;
  }
};

}  // namespace analisestest
