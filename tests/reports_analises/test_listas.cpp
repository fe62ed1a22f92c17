// The customer and registry lists: which customers each question brings,
// their printed blocks read back from PDF and the customer workbook read
// back cell by cell.
#include <QJsonObject>
#include <QRegularExpression>

#include "Fixture.h"
#include "app/WindowRegistry.h"
#include "excel/Abridor.h"
#include "reports/analises/RepIteDet055.h"
#include "reports/analises/RepIteDet062.h"
#include "reports/analises/Registros.h"

using namespace analisestest;

namespace {

class Listas : public Analises {
 protected:
  void SetUp() override {
    Analises::SetUp();
    // customer 10 and 12 ordered from ALFA, 11 from BETA; nobody from GAMA
    pedido(1, 10, 1);
    pedido(2, 12, 1);
    pedido(3, 11, 2);
  }
};

struct CasoCliente {
  const char* nome;
  int sit = 0;  // the radio's index: 0 every situation
  int reg = 0, ven = 0, seg = 0, rep = 0;
  QStringList cidades;
  QStringList codigos;  // in the order listed
};

// Window 055's question: each filter alone and together, by name.
TEST_F(Listas, CustomerListFilters) {
  const Declaracao d = TRepForDet055::declara();
  const QList<CasoCliente> casos{
      {"tudo, por nome", 0, 0, 0, 0, 0, L({}), L({"10", "11", "12", "13", "14", "15"})},
      {"ativados", 1, 0, 0, 0, 0, L({}), L({"10", "11", "15"})},
      {"em potencial", 4, 0, 0, 0, 0, L({}), L({"13"})},
      {"região e vendedor", 0, 2, 1, 0, 0, L({}), L({"12", "15"})},
      {"cidades marcadas com o segmento", 0, 0, 0, 1, 0, L({"CAMPINAS", "SANTOS"}), L({"10", "12"})},
      {"segmento sem cidades", 0, 0, 0, 1, 0, L({}), L({"10", "12", "15"})},
      {"comprou da representada", 0, 0, 0, 0, 1, L({}), L({"10", "12"})},
      {"representada nunca pedida", 0, 0, 0, 0, 3, L({}), L({})},
      {"cidade com aspas não quebra nada", 0, 0, 0, 0, 0, L({"SANTOS' OR 'A'='A"}), L({})},
  };
  for (const CasoCliente& c : casos) {
    Filtros f;
    f.opcoes.insert(QStringLiteral("Sit"), c.sit);
    f.codReg = c.reg;
    f.codVen = c.ven;
    f.codSeg = c.seg;
    f.codRep = c.rep;
    f.cidades = c.cidades;
    EXPECT_EQ(coluna(roda(d, f), QStringLiteral("CODIGO")), c.codigos) << c.nome;
  }
  // the windows leave the shared selection mark alone
  EXPECT_EQ(conta(main(), QStringLiteral("select count(*) from CLIENTE where SELECIONADO <> 0")), 0);
}

// Window 062: without cities only the active; marked cities bring their
// blocked and prospective customers but never the deactivated.
TEST_F(Listas, ByCityActiveOrMarkedCities) {
  const Declaracao d = TRepForDet062::declara();
  Filtros f;
  EXPECT_EQ(coluna(roda(d, f), QStringLiteral("CODIGO")), L({"10", "11", "15"}));
  f.cidades = L({"SANTOS", "SOROCABA"});
  EXPECT_EQ(coluna(roda(d, f), QStringLiteral("CODIGO")), L({"12", "13", "15"}));
  f.codReg = 2;
  f.codVen = 2;
  EXPECT_EQ(coluna(roda(d, f), QStringLiteral("CODIGO")), L({"13"}));
}

// The printed blocks: 062 breaks on city then district, in that order;
// 055's simplified layout breaks on city, its shortest one ticks names.
TEST_F(Listas, PrintedBlocksBreakOnCityAndDistrict) {
  const Declaracao d62 = TRepForDet062::declara();
  Filtros f;
  f.cidades = L({"CAMPINAS", "SANTOS"});
  Cabecalho c = cabecalho(d62);
  c.filtros[0] = QStringLiteral("SUL");
  const QString t62 = pdf(d62, roda(d62, f), c);
  EXPECT_TRUE(t62.contains(QStringLiteral("RELAÇÃO DE CLIENTES")));
  EXPECT_TRUE(t62.contains(QStringLiteral("SUL")));
  const QStringList ordem = L({"CAMPINAS", "CENTRO", "10 ANA MODAS", "TAQUARAL", "11 BRUNO CALÇADOS", "SANTOS", "CENTRO",
                    "12 CARLA BOLSAS", "GONZAGA", "13 DANI SHOES"});
  qsizetype pos = 0;
  for (const QString& s : ordem) {
    const qsizetype p = t62.indexOf(s, pos);
    ASSERT_GE(p, 0) << s.toStdString() << "\n" << t62.toStdString();
    pos = p + s.size();
  }
  EXPECT_TRUE(t62.contains(QStringLiteral("Pagina 1 de 1")));

  const Declaracao d55 = TRepForDet055::declara();
  const Tabela todos = roda(d55, Filtros{});
  const QString sim = pdf(d55, todos, cabecalho(d55, {{QStringLiteral("Sim"), true}, {QStringLiteral("Sit"), 1}}));
  EXPECT_TRUE(sim.contains(QStringLiteral("SOMENTE OS ATIVADOS - SEM FILTRO"))) << sim.toStdString();
  const qsizetype campinas = sim.indexOf(QStringLiteral("CAMPINAS\n"));
  const qsizetype santos = sim.indexOf(QStringLiteral("SANTOS\n"));
  ASSERT_GE(campinas, 0) << sim.toStdString();
  EXPECT_LT(campinas, sim.indexOf(QStringLiteral("11 BRUNO")));
  EXPECT_LT(sim.indexOf(QStringLiteral("11 BRUNO")), santos);
  EXPECT_LT(santos, sim.indexOf(QStringLiteral("13 DANI")));

  const QString curto = pdf(d55, todos, cabecalho(d55, {{QStringLiteral("SoNom"), true}}));
  EXPECT_EQ(curto.count(QRegularExpression(QStringLiteral("\\(\\s+\\)"))), 6) << curto.toStdString();
  EXPECT_FALSE(curto.contains(QStringLiteral("Email:")));
}

// The customer workbook: title rows, 41 headings and one per segment,
// customers from row 7, every cell a text; the missing values spelled out.
TEST_F(Listas, CustomerWorkbookColumns) {
  const Declaracao d = TRepForDet055::declara();
  Filtros f;
  f.opcoes.insert(QStringLiteral("Sit"), 1);  // 10, 11, 15
  Cabecalho c = cabecalho(d);
  c.filtros[1] = QStringLiteral("ALFA CALÇADOS");
  excel::NovaPlanilha p;
  TRepForDet055::planilha(p, roda(d, f), c, {QStringLiteral("CALÇADOS"), QStringLiteral("BOLSAS")});
  const QJsonObject o = celulas(p);
  auto cel = [&](const char* a) { return o.value(QLatin1String(a)).toString(); };
  EXPECT_EQ(cel("A1"), QStringLiteral("RELAÇÃO DE CLIENTES"));
  EXPECT_EQ(cel("A2"), QStringLiteral("REP.:  ALFA CALÇADOS"));
  EXPECT_EQ(cel("A4"), QStringLiteral("REG.:  SEM FILTRO"));
  EXPECT_EQ(cel("A5"), QStringLiteral("CÓDIGO"));
  EXPECT_EQ(cel("AO5"), QStringLiteral("OBSERVAÇÃO CLIENTE"));  // column 41
  EXPECT_EQ(cel("AP5"), QStringLiteral("CALÇADOS"));
  EXPECT_EQ(cel("AQ5"), QStringLiteral("BOLSAS"));
  EXPECT_FALSE(o.contains(QStringLiteral("A6")));
  // row 7: ANA MODAS, with a carrier, a region, a group and both segments
  EXPECT_EQ(cel("A7"), QStringLiteral("10"));
  EXPECT_EQ(cel("B7"), QStringLiteral("ATIVO"));
  EXPECT_EQ(cel("C7"), QStringLiteral("ANA MODAS"));
  EXPECT_EQ(cel("E7"), QStringLiteral("d:2020-01-10|dd/mm/yyyy")) << "the date a date cell";
  EXPECT_EQ(p.mostrado(7, 5), QStringLiteral("10/01/2020"));
  EXPECT_EQ(cel("F7"), QStringLiteral(".."));  // no state registration
  EXPECT_EQ(cel("Q7"), QStringLiteral("RUA COB 10"));
  EXPECT_EQ(cel("AG7"), QStringLiteral("1"));
  EXPECT_EQ(cel("AH7"), QStringLiteral("RAPIDO"));
  EXPECT_EQ(cel("AJ7"), QStringLiteral("NORTE"));
  EXPECT_EQ(cel("AL7"), QStringLiteral("REDE A"));
  EXPECT_EQ(cel("AN7"), QStringLiteral("JOAO"));
  EXPECT_EQ(cel("AO7"), QStringLiteral(".."));
  EXPECT_EQ(cel("AP7"), QStringLiteral("CALÇADOS"));
  EXPECT_EQ(cel("AQ7"), QStringLiteral("BOLSAS"));
  // row 9: FABI LOJA, without date, billing address, carrier, group
  EXPECT_EQ(cel("C9"), QStringLiteral("FABI LOJA"));
  EXPECT_EQ(cel("E9"), QStringLiteral("SEM DATA"));
  EXPECT_EQ(cel("Q9"), QStringLiteral(".."));
  EXPECT_EQ(cel("AG9"), QStringLiteral("0"));
  EXPECT_EQ(cel("AH9"), QStringLiteral("SEM TRANSPORTADORA"));
  EXPECT_EQ(cel("AL9"), QStringLiteral("SEM GRUPO DE CLIENTE"));
  EXPECT_EQ(cel("AP9"), QStringLiteral("CALÇADOS"));
  EXPECT_FALSE(o.contains(QStringLiteral("AQ9")));
  EXPECT_FALSE(o.contains(QStringLiteral("A10")));
}

// 144: active customers by name, each with its own contacts by name; the
// contacts of a manufacturer or a group with the same code stay out.
TEST_F(Listas, CustomersWithTheirContacts) {
  const Declaracao d = reports::analises::clientesComContatos();
  const Tabela t = roda(d, Filtros{});
  EXPECT_EQ(coluna(t, QStringLiteral("CODIGO")), L({"10", "10", "11", "15"}));
  EXPECT_EQ(coluna(t, QStringLiteral("K_NOME")), L({"ALICE", "ZECA", "", ""}));
  const QString texto = pdf(d, t, cabecalho(d));
  EXPECT_TRUE(texto.contains(QStringLiteral("RELAÇÃO DE CLIENTES COM SEUS CONTATOS")));
  EXPECT_EQ(texto.count(QStringLiteral("10 ANA MODAS")), 1);
  EXPECT_LT(texto.indexOf(QStringLiteral("ALICE")), texto.indexOf(QStringLiteral("ZECA")));
  EXPECT_LT(texto.indexOf(QStringLiteral("ZECA")), texto.indexOf(QStringLiteral("11 BRUNO")));
  EXPECT_TRUE(texto.contains(QStringLiteral("20/03")));
  EXPECT_TRUE(texto.contains(QStringLiteral("15 FABI LOJA")));
  for (const char* fora : {"DO FABRICANTE", "DO GRUPO", "BETO", "DANI", "Pagina"})
    EXPECT_FALSE(texto.contains(QString::fromUtf8(fora))) << fora;
}

// The registries print whole: inactive manufacturers too; an empty one
// prints its title alone.
TEST_F(Listas, RegistryPrintsEveryRow) {
  const Declaracao d = reports::analises::registroRepresentadas();
  const QString rep = pdf(d, roda(d, Filtros{}), cabecalho(d));
  for (const char* s : {"RELAÇÃO DAS REPRESENTADAS", "1 ALFA CALÇADOS", "2 BETA BOLSAS", "3 GAMA INATIVA", "FRANCA SP"})
    EXPECT_TRUE(rep.contains(QString::fromUtf8(s))) << s;
  exec(trans(), QStringLiteral("delete from TRANSP"));
  const Declaracao t = reports::analises::registroTransportadoras();
  const Tabela vazia = roda(t, Filtros{});
  EXPECT_TRUE(vazia.vazia());
  const QString tra = pdf(t, vazia, cabecalho(t));
  EXPECT_TRUE(tra.contains(QStringLiteral("RELAÇÃO DAS TRANSPORTADORAS")));
  EXPECT_FALSE(tra.contains(QStringLiteral("Nome:")));
}

// From the window: the menu's windows open, IMPRIMIR runs on the worker
// and previews the list.
TEST_F(Listas, WindowsOpenAndPrint) {
  for (int n : {55, 56, 57, 58, 62, 65, 74, 91, 96, 119, 120, 121, 123, 126, 127, 144, 146, 149, 150})
    EXPECT_TRUE(app::WindowRegistry::instance().has(n)) << n;
  TRepForDet055 w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  w.show();
  ASSERT_TRUE(w.Botoes.contains(QStringLiteral("ParaExc")));
  const QString texto = previa(w, QStringLiteral("Executa2"));
  EXPECT_TRUE(texto.contains(QStringLiteral("14 EDU PÉS"))) << texto.toStdString();
  EXPECT_EQ(w.tabela().linhas.size(), 6);
}

// Two windows run at once, each on its own worker: each keeps its own
// rows (nothing shared between them, no selection mark written).
TEST_F(Listas, TwoWindowsAtOnceKeepTheirOwnRows) {
  TRepForDet055 clientes;
  TRepForDet062 porCidade;
  for (JanelaRelatorio* w : {static_cast<JanelaRelatorio*>(&clientes), static_cast<JanelaRelatorio*>(&porCidade)}) {
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->show();
  }
  QSignalSpy fim1(&clientes, &JanelaRelatorio::terminou), fim2(&porCidade, &JanelaRelatorio::terminou);
  ASSERT_TRUE(clientes.executa(Grade));
  ASSERT_TRUE(porCidade.executa(Grade));
  ASSERT_TRUE(fim1.count() == 1 || fim1.wait(60000));
  ASSERT_TRUE(fim2.count() == 1 || fim2.wait(60000));
  EXPECT_EQ(coluna(clientes.tabela(), QStringLiteral("CODIGO")), L({"10", "11", "12", "13", "14", "15"}));
  EXPECT_EQ(coluna(porCidade.tabela(), QStringLiteral("CODIGO")), L({"10", "11", "15"}));
  EXPECT_EQ(conta(main(), QStringLiteral("select count(*) from CLIENTE where SELECIONADO <> 0")), 0);
}

}  // namespace
