#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QDir>
#include <QRegularExpression>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QHeaderView>
#include <QTableView>
#include <QTest>
#include <QThread>
#include <QElapsedTimer>
#include <atomic>
#include <thread>
#include <gtest/gtest.h>

#include "app/FormBuilder.h"
#include "app/WindowRegistry.h"
#include "data/Records.h"
#include "excel/Abridor.h"
#include "excel/Python.h"
#include "mail/Arquivos.h"
#include "platform/db/Db.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Fields.h"
#include "platform/ui/ReportPreview.h"
#include "report/ReportTestUtil.h"
#include "reports/JanelaRelatorio.h"
#include "reports/Saidas.h"
#include "support/TestEnv.h"

using namespace reports;

namespace {

// The test's report: the orders of the period, narrowed by manufacturer,
// customer and salesperson, one statement per run.
QVector<Linha> pedidosDoPeriodo(const Filtros& f, Contexto& c) {
  QString sql = QStringLiteral(
      "select P.PEDIDO, P.CODIGOFORNECEDOR, P.DATAPEDIDO, P.VALORPEDIDO from CAPPED P "
      "where P.DATAPEDIDO between :INI and :FIM");
  if (f.codRep) sql += QStringLiteral(" and P.CODIGOFORNECEDOR = :REP");
  if (f.codCli) sql += QStringLiteral(" and P.CODIGOCLIENTE = :CLI");
  if (f.codVen) sql += QStringLiteral(" and P.CODIGOVENDEDOR = :VEN");
  sql += QStringLiteral(" order by P.PEDIDO");
  db::Query q(c.main);
  q.prepare(sql);
  q.bind(QStringLiteral("INI"), f.inicio).bind(QStringLiteral("FIM"), f.fim);
  if (f.codRep) q.bind(QStringLiteral("REP"), f.codRep);
  if (f.codCli) q.bind(QStringLiteral("CLI"), f.codCli);
  if (f.codVen) q.bind(QStringLiteral("VEN"), f.codVen);
  q.exec();
  QVector<Linha> out;
  while (q.next()) {
    if (out.size() % 256 == 0) c.passo();
    const data::Row r = data::Row::of(q);
    out.push_back({qint64(r.toInt("PEDIDO")), qint64(r.toInt("CODIGOFORNECEDOR")), r.toDate("DATAPEDIDO"),
                   r.toMoney("VALORPEDIDO")});
  }
  return out;
}

Declaracao declaracao() {
  Declaracao d;
  d.numero = 990;
  d.titulo = QStringLiteral("Relatório de teste - 990");
  d.tituloRelatorio = QStringLiteral("PEDIDOS DO PERÍODO");
  FiltroDecl vendedor(Filtro::Vendedor);
  vendedor.inativos = true;  // the lookup lists inactive salespeople too
  d.filtros = {{Filtro::Representada}, {Filtro::Cliente}, vendedor};
  d.colunas = {{QStringLiteral("PEDIDO"), QStringLiteral("Pedido"), Tipo::Inteiro, 25, true},
               {QStringLiteral("REP"), QStringLiteral("Representada"), Tipo::Inteiro, 25},
               {QStringLiteral("DATA"), QStringLiteral("Data"), Tipo::Data, 30},
               {QStringLiteral("VALOR"), QStringLiteral("Valor"), Tipo::Dinheiro, 35, true}};
  d.coleta = pedidosDoPeriodo;
  d.saidas = Grade | Imprimir | Excel | Pdf | Csv | Email;
  d.nomeArquivo = QStringLiteral("PedidosPeriodo");
  d.prefixoPdf = QStringLiteral("PedPer_");
  return d;
}

class MolduraRelatorio : public ::testing::Test {
 protected:
  void SetUp() override {
    data::Records trans(dm.trans()), main(dm.main());
    trans.insert("REPRES", {{"CODIGO", 10}, {"NOME", "CALCADOS SUL"}});
    trans.insert("REPRES", {{"CODIGO", 20}, {"NOME", "BOLSAS NORTE"}});
    trans.insert("VENDEDOR", {{"CODIGO", 3}, {"NOME", "CARLOS"}});
    main.insert("CLIENTE", {{"CODIGO", 1}, {"NOME", "LOJA AZUL"}, {"SITUACAO", 0}});
    main.insert("CLIENTE", {{"CODIGO", 2}, {"NOME", "LOJA VERDE"}, {"SITUACAO", 0}});
  }
  void pedidos(int primeiro, int quantos, double valor, int rep = 10, int cli = 1, QDate data = QDate(2026, 3, 10)) {
    db::Transaction t(dm.main());
    data::Records main(dm.main());
    for (int n = primeiro; n < primeiro + quantos; ++n)
      main.insert("CAPPED", {{"PEDIDO", n}, {"CODIGOCLIENTE", cli}, {"CODIGOFORNECEDOR", rep}, {"CODIGOVENDEDOR", 3},
                             {"DATAPEDIDO", data}, {"VALORPEDIDO", valor}, {"CANCELADO", 0}, {"BORDERO", 0}});
    t.commit();
  }
  std::unique_ptr<JanelaRelatorio> janela(Declaracao d = declaracao()) {
    auto w = std::make_unique<JanelaRelatorio>(std::move(d));
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->DatPedIni->setDate(QDate(2026, 3, 1));
    w->DatPedFin->setDate(QDate(2026, 3, 31));
    return w;
  }
  // Runs and waits for the end of the run and its output.
  bool roda(JanelaRelatorio& w, Saida s) {
    QSignalSpy fim(&w, &JanelaRelatorio::terminou);
    if (!w.executa(s)) return false;
    return fim.wait(60000);
  }

  testsupport::TestInstallation inst;
  data::DataModule& dm = inst.dm();
  testsupport::ScriptedDialogs dialogs;
  testexcel::Abridor abridor;
};

}  // namespace

// The period variants of the windows: the first activation's dates, what
// an empty start field gets on entry, and the refusals of a run.
TEST(Periodo, Variantes) {
  const QDate hoje(2026, 3, 31);
  struct Caso {
    const char* nome;
    int padraoDias;
    Periodo::AoEntrar aoEntrar;
    int n;
    QDate inicio, fim, aoEntrarInicio;
  } casos[] = {
      {"30 dias, vazio recebe hoje - 30", 30, Periodo::AoEntrar::DiasAtras, 30, QDate(2026, 3, 1), hoje, QDate(2026, 3, 1)},
      {"20 dias, vazio recebe hoje", 20, Periodo::AoEntrar::Hoje, 0, QDate(2026, 3, 11), hoje, hoje},
      {"sem padrão, três meses atrás", -1, Periodo::AoEntrar::MesesAtras, 3, QDate(), QDate(), QDate(2025, 12, 31)},
      {"sem padrão, vazio até digitar", -1, Periodo::AoEntrar::Nada, 0, QDate(), QDate(), QDate()},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    Periodo p;
    p.padraoDias = c.padraoDias;
    p.aoEntrar = c.aoEntrar;
    p.aoEntrarN = c.n;
    EXPECT_EQ(p.padraoInicio(hoje), c.inicio);
    EXPECT_EQ(p.padraoFim(hoje), c.fim);
    EXPECT_EQ(p.aoEntrarInicio(hoje), c.aoEntrarInicio);
  }

  Periodo p;
  Periodo c;
  c.mensagemInvalida = QStringLiteral("Data inválida!!");
  Filtros f;
  f.inicio = QDate(2026, 3, 1);
  f.fim = QDate(2026, 3, 31);
  EXPECT_EQ(confere(p, f), QString());
  f.fim = QDate(2026, 2, 28);  // inverted
  EXPECT_EQ(confere(p, f), QStringLiteral("Data Inválida"));
  EXPECT_EQ(confere(c, f), QStringLiteral("Data inválida!!"));
  f.fim = QDate();  // blank or impossible
  EXPECT_EQ(confere(p, f), QStringLiteral("Data Inválida"));
  Periodo sem;
  sem.presente = false;
  EXPECT_EQ(confere(sem, f), QString());
}

// 1,000 rows of 0,1000 and one of 0,0050 sum to 100,01 in every output:
// summed as doubles they would print 100,00.
TEST(Tabela, TotaisExatos) {
  Tabela t;
  t.colunas = {{QStringLiteral("VALOR"), QStringLiteral("Valor"), Tipo::Dinheiro, 30, true}};
  for (int i = 0; i < 1000; ++i) t.linhas.push_back({core::Money::fromRaw(1000)});
  t.linhas.push_back({core::Money::fromRaw(50)});
  const Linha tot = t.totais();
  EXPECT_EQ(std::get<core::Money>(tot[0]), core::Money::fromRaw(1000050));
  EXPECT_EQ(Tabela::formata(tot[0], t.colunas[0]), QStringLiteral("100,01"));
  double soma = 0;
  for (int i = 0; i < 1000; ++i) soma += 0.1;
  soma += 0.005;
  EXPECT_NE(QString::number(soma, 'f', 2), QStringLiteral("100,01").replace(QLatin1Char(','), QLatin1Char('.')));
}

// A printed layout of some of a table's columns, in another order, reads
// the same rows (nothing copied) and prints each group's sums on two levels
// and the whole table's, exactly; a text that splits only the inner level
// starts a new inner group under the same outer one.
TEST(Tabela, ALayoutOfSomeColumnsGroupsAndSumsTheSameRows) {
  Tabela t;
  t.colunas = {{QStringLiteral("NOTA"), QStringLiteral("Nota")},
               {QStringLiteral("REP"), QStringLiteral("Rep")},
               {QStringLiteral("VALOR"), QStringLiteral("Valor"), Tipo::Dinheiro, 30, true},
               {QStringLiteral("MES"), QStringLiteral("Mês")},
               {QStringLiteral("QTD"), QStringLiteral("Qtd"), Tipo::Inteiro, 20, true}};
  const auto linha = [](const char* rep, const char* mes, qint64 raw, qint64 qtd) {
    return Linha{QStringLiteral("oculta"), QString::fromLatin1(rep), core::Money::fromRaw(raw), QString::fromLatin1(mes), qtd};
  };
  t.linhas = {linha("ACME", "01/2024", 11000, 1), linha("ACME", "01/2024", 22000, 2), linha("ACME", "02/2024", 4000, 4),
              linha("BETA", "02/2024", 1, 8), linha("BETA", "02/2024", 2, 16)};
  const Tabela v = t.so({QStringLiteral("REP"), QStringLiteral("MES"), QStringLiteral("QTD"), QStringLiteral("VALOR")});
  EXPECT_EQ(v.linhas.constData(), t.linhas.constData());
  EXPECT_EQ(v.texto(2, 1), QStringLiteral("02/2024"));
  EXPECT_EQ(v.texto(4, 3), QStringLiteral("0,00"));
  Cabecalho c;
  c.titulo = QStringLiteral("GRUPOS");
  auto r = relatorioPadrao(v, c, {0, 1});
  ASSERT_TRUE(r->prepare());
  QStringList totais;
  for (const report::Item& i : r->document().page(0).items)
    if (i.font.bold() && !i.lines.isEmpty() && i.halign == 2 && i.lines.first() != QStringLiteral("Qtd") &&
        i.lines.first() != QStringLiteral("Valor"))
      totais << i.lines.join(QLatin1Char(' '));
  // ACME 01/2024, ACME 02/2024, ACME; BETA 02/2024, BETA; the table
  EXPECT_EQ(totais, (QStringList{QStringLiteral("3"), QStringLiteral("3,30"), QStringLiteral("4"),
                                 QStringLiteral("0,40"), QStringLiteral("7"), QStringLiteral("3,70"),
                                 QStringLiteral("24"), QStringLiteral("0,00"), QStringLiteral("24"),
                                 QStringLiteral("0,00"), QStringLiteral("31"), QStringLiteral("3,70")}))
      << totais.join(QLatin1Char('|')).toStdString();
  const QString texto = r->document().pageText(0);
  EXPECT_FALSE(texto.contains(QStringLiteral("oculta")));
  EXPECT_LT(texto.indexOf(QStringLiteral("ACME")), texto.indexOf(QStringLiteral("BETA")));
}

// A warning naming many rows names the first hundred, in order, and how
// many more; a few are named all.
TEST(Tabela, AWarningOfManyRowsNamesTheFirstAndCountsTheRest) {
  QList<int> muitos;
  for (int i = 250; i >= 1; --i) muitos << i;
  const QString aviso = avisoDeNumeros(QStringLiteral("Pedido com problema: "), muitos, QStringLiteral("."));
  EXPECT_TRUE(aviso.startsWith(QStringLiteral("Pedido com problema: 1, 2, 3, ")));
  EXPECT_TRUE(aviso.endsWith(QStringLiteral(", 99, 100 ... e mais 150."))) << aviso.toStdString();
  EXPECT_EQ(avisoDeNumeros(QStringLiteral("X: "), {7, 3}), QStringLiteral("X: 3, 7"));
}

// The window fits the smaller screens and its controls carry their names.
TEST_F(MolduraRelatorio, Layout) {
  auto w = janela();
  w->show();
  EXPECT_LE(w->minimumSizeHint().width(), 1366);
  EXPECT_LE(w->minimumSizeHint().height(), 768);
  for (const char* nome : {"FilRep", "DesRep", "FRep", "FilCli", "FCli", "FilVen", "FVen", "DatPedIni", "DatPedFin",
                           "SpeedButton23", "SpeedButton8", "Executa", "Executa2", "PorEmail", "CancelaProcesso",
                           "DBGrid1"})
    EXPECT_NE(w->findChild<QWidget*>(QString::fromLatin1(nome)), nullptr) << nome;
  EXPECT_EQ(w->FRep->text(), QStringLiteral("SEM FILTRO"));
  EXPECT_FALSE(w->Cancela->isEnabled());
}

// Controls a window lays out through the frame's builder stand between its
// options and the run buttons, named, and the window still fits.
TEST_F(MolduraRelatorio, CamposDaJanela) {
  Declaracao d = declaracao();
  d.opcoes = {{QStringLiteral("Detalhe"), QStringLiteral("Detalhado")}};
  d.campos = [](app::FormBuilder& b) {
    b.filter("FilExtra", QStringLiteral("FILTRAR EXTRA"), "FExtra", "DesExtra");
    b.date("DatExtra", QStringLiteral("Outra data"));
    b.button(b.buttonRow(), "Extra", QStringLiteral("Extra"));
  };
  auto w = janela(std::move(d));
  w->show();
  QApplication::processEvents();
  auto* filtro = w->findChild<QLabel*>(QStringLiteral("FExtra"));
  ASSERT_NE(filtro, nullptr);
  EXPECT_EQ(filtro->text(), QStringLiteral("SEM FILTRO"));
  for (const char* nome : {"FilExtra", "DesExtra", "DatExtra", "Extra"})
    ASSERT_NE(w->findChild<QWidget*>(QString::fromLatin1(nome)), nullptr) << nome;
  const auto y = [&](QWidget* c) { return c->mapTo(w.get(), QPoint(0, 0)).y(); };
  auto* extra = w->findChild<QWidget*>(QStringLiteral("Extra"));
  EXPECT_GT(y(w->findChild<QWidget*>(QStringLiteral("DatExtra"))), y(w->Opcoes.value(QStringLiteral("Detalhe"))));
  EXPECT_LT(y(extra), y(w->Executa));
  EXPECT_LE(w->minimumSizeHint().width(), 1366);
  EXPECT_LE(w->minimumSizeHint().height(), 768);
}

// Every filter a window can declare gets its controls, named after it, and
// its choice reaches the question; options go by their names.
TEST_F(MolduraRelatorio, TodosOsFiltros) {
  data::Records(dm.trans()).insert("SEGMENTO", {{"CODIGO", 7}, {"DESCRICAO", "CALCADOS"}});
  data::Records(dm.main()).insert("CLIENTE", {{"CODIGO", 5}, {"NOME", "LOJA ITU"}, {"CIDADE", "ITU"}, {"SITUACAO", 0}});
  data::Records(dm.main()).insert("CLIENTE", {{"CODIGO", 6}, {"NOME", "LOJA SOROCABA"}, {"CIDADE", "SOROCABA"}, {"SITUACAO", 0}});
  Declaracao d = declaracao();
  d.filtros.clear();
  for (Filtro f : {Filtro::Representada, Filtro::Cliente, Filtro::Vendedor, Filtro::Regiao, Filtro::Grupo, Filtro::Classe,
                   Filtro::Colecao, Filtro::Produto, Filtro::Segmento, Filtro::Cidade, Filtro::Estado})
    d.filtros.push_back({f});
  d.opcoes = {{QStringLiteral("SoAtivos"), QStringLiteral("Só ativos"), {}, true},
              {QStringLiteral("Ordem"), QStringLiteral("Ordem"), {QStringLiteral("Nome"), QStringLiteral("Código")}, 1}};
  auto w = janela(d);
  for (const char* nome : {"FilReg", "FReg", "DesReg", "FilGru", "FilCla", "FilCol", "FilPro", "Segmento", "Uf", "Cidades"})
    EXPECT_NE(w->findChild<QWidget*>(QString::fromLatin1(nome)), nullptr) << nome;
  ASSERT_TRUE(w->Uf && w->Segmento && w->Cidades);
  EXPECT_EQ(w->Uf->count(), 28);
  EXPECT_EQ(w->Segmento->itemText(0), QStringLiteral("SEM SEGMENTO"));
  ASSERT_EQ(w->Segmento->count(), 2);
  // the customers' cities are read apart and listed when they arrive
  ASSERT_TRUE(QTest::qWaitFor([&] { return w->Cidades->count() == 2; }, 10000)) << w->Cidades->count();
  w->Uf->setCurrentText(QStringLiteral("SP"));
  w->Segmento->setCurrentIndex(1);
  w->Cidades->item(1)->setCheckState(Qt::Checked);
  const Filtros f = w->pergunta();
  EXPECT_EQ(f.uf, QStringLiteral("SP"));
  EXPECT_EQ(f.codSeg, 7);
  EXPECT_EQ(f.legendas.value(Filtro::Segmento), QStringLiteral("CALCADOS - 7"));
  EXPECT_EQ(f.cidades, QStringList{QStringLiteral("SOROCABA")});
  EXPECT_EQ(f.legendas.value(Filtro::Regiao), QStringLiteral("SEM FILTRO"));
  EXPECT_EQ(f.opcao(QStringLiteral("SoAtivos")), QVariant(true));
  EXPECT_EQ(f.opcao(QStringLiteral("Ordem")), QVariant(1));
  const Cabecalho c = w->cabecalho(f);
  EXPECT_EQ(c.filtros.size(), 11);
}

// The filter buttons open their lookups: the row chosen gives the code and
// the caption, "Desfazer" drops it; the salesperson lookup lists inactive
// salespeople where the window says so; a lookup that gives no row clears
// the filter (with the window's message where it has one).
TEST_F(MolduraRelatorio, FiltrosPelasConsultas) {
  data::Records(dm.trans()).insert("VENDEDOR", {{"CODIGO", 4}, {"NOME", "MARTA"}, {"ATIVADO", 1}});
  auto escolhe = [](int codigo) {
    return [codigo](QDialog* d) {
      QWidget* opener = QApplication::activeWindow();
      d->show();
      if (auto* g = d->findChild<ui::DataGrid*>()) g->locate(QStringLiteral("CODIGO"), codigo);
      d->close();
      QCoreApplication::processEvents();
      QApplication::setActiveWindow(opener);
      return 0;
    };
  };
  Declaracao d = declaracao();
  FiltroDecl regiao{Filtro::Regiao};
  regiao.mensagemFalha = QStringLiteral("REGIÃO NÃO SELECIONADA...");
  d.filtros.push_back(regiao);
  auto w = janela(d);
  w->show();
  dialogs.onModal = escolhe(20);
  w->FilRep->click();
  EXPECT_EQ(w->CodRep, 20);
  EXPECT_EQ(w->FRep->text(), QStringLiteral("BOLSAS NORTE"));
  w->DesRep->click();
  EXPECT_EQ(w->CodRep, 0);
  EXPECT_EQ(w->FRep->text(), QStringLiteral("SEM FILTRO"));
  dialogs.onModal = escolhe(4);
  w->FilVen->click();
  EXPECT_EQ(w->CodVenFil, 4);
  EXPECT_EQ(w->FVen->text(), QStringLiteral("MARTA"));
  dialogs.clear();
  dialogs.onModal = escolhe(1);
  w->findChild<QPushButton*>(QStringLiteral("FilReg"))->click();
  EXPECT_EQ(w->CodRegFil, 0);
  EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("FReg"))->text(), QStringLiteral("SEM FILTRO"));
  EXPECT_TRUE(dialogs.texts().contains(QStringLiteral("REGIÃO NÃO SELECIONADA..."))) << dialogs.texts().join(QLatin1Char('|')).toStdString();
}

// The filters reach the routine: a table of codes and the rows they give.
TEST_F(MolduraRelatorio, FiltrosNaColeta) {
  pedidos(1, 3, 10, 10, 1);
  pedidos(4, 2, 20, 20, 2);
  pedidos(6, 1, 30, 10, 1, QDate(2026, 4, 2));  // outside the period
  struct Caso {
    const char* nome;
    int rep, cli;
    int linhas;
    QString total;
  } casos[] = {
      {"sem filtro", 0, 0, 5, QStringLiteral("70,00")},
      {"representada", 20, 0, 2, QStringLiteral("40,00")},
      {"cliente", 0, 1, 3, QStringLiteral("30,00")},
      {"representada e cliente sem pedidos", 20, 1, 0, QString()},
  };
  auto w = janela();
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    dialogs.clear();
    w->CodRep = c.rep;
    w->CodCliFil = c.cli;
    ASSERT_TRUE(roda(*w, Grade));
    EXPECT_EQ(w->tabela().linhas.size(), c.linhas);
    EXPECT_EQ(w->DBGrid1->model()->rowCount(), c.linhas);
    if (c.linhas == 0) {
      // a run that finds nothing says so
      EXPECT_TRUE(dialogs.texts().contains(w->declaracao().mensagemVazio)) << dialogs.texts().join(QLatin1Char('|')).toStdString();
    } else {
      EXPECT_TRUE(w->Totais->text().contains(QStringLiteral("Valor: ") + c.total)) << w->Totais->text().toStdString();
    }
  }
}

// The refusals before a run and the faults of one: each said, the window
// usable again.
TEST_F(MolduraRelatorio, EntradasRuins) {
  pedidos(1, 2, 10);
  auto w = janela();
  w->DatPedFin->setDate(QDate(2026, 2, 1));
  EXPECT_FALSE(w->executa(Grade));
  EXPECT_TRUE(dialogs.texts().contains(QStringLiteral("Data Inválida")));

  w->DatPedFin->setDate(QDate(2026, 3, 31));
  dialogs.clear();
  w->CodRep = 999;  // no such manufacturer
  ASSERT_TRUE(roda(*w, Grade));
  EXPECT_TRUE(dialogs.texts().contains(QStringLiteral("Registro Inexiste")));
  EXPECT_TRUE(w->tabela().vazia());
  w->CodRep = 0;

  // a workbook of nothing is not written
  db::execute(dm.main(), QStringLiteral("delete from CAPPED"));
  dialogs.clear();
  ASSERT_TRUE(roda(*w, Excel));
  EXPECT_TRUE(abridor.abertos.isEmpty());
  EXPECT_TRUE(w->ultimoArquivo().isEmpty());

  // a database error mid-run: its message, and the next run works
  Declaracao d = declaracao();
  auto falhas = std::make_shared<int>(1);
  d.coleta = [falhas](const Filtros& f, Contexto& c) {
    if ((*falhas)-- > 0) {
      db::Query q(c.main);
      q.exec(QStringLiteral("select NAO_EXISTE from CAPPED"));
    }
    return pedidosDoPeriodo(f, c);
  };
  pedidos(1, 2, 10);
  auto w2 = janela(d);
  dialogs.clear();
  ASSERT_TRUE(roda(*w2, Grade));
  ASSERT_EQ(dialogs.records().size(), 1);
  EXPECT_EQ(dialogs.records()[0].kind, ui::Dialogs::Kind::MessageBox);
  EXPECT_TRUE(w2->ExecutaPesquisa->isEnabled());
  ASSERT_TRUE(roda(*w2, Grade));
  EXPECT_EQ(w2->tabela().linhas.size(), 2);
}

// A PDF that cannot be written names its file and leaves nothing behind
// (its folder is a file: not even the superuser writes there).
TEST_F(MolduraRelatorio, PdfNaoGravavel) {
  pedidos(1, 2, 10);
  auto w = janela();
  const QString naoPasta = inst.file(QStringLiteral("NaoPasta"));
  QFile f(naoPasta);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  dialogs.queue(QString(naoPasta + QStringLiteral("/rel.pdf")));
  ASSERT_TRUE(roda(*w, Pdf));
  ASSERT_FALSE(dialogs.records().isEmpty());
  EXPECT_EQ(dialogs.records().last().kind, ui::Dialogs::Kind::MessageBox);
  EXPECT_TRUE(dialogs.records().last().text.contains(QStringLiteral("rel.pdf")))
      << dialogs.records().last().text.toStdString();
  EXPECT_TRUE(w->ultimoArquivo().isEmpty());
  EXPECT_TRUE(w->Executa->isEnabled());
}

// The outputs read back: the PDF's text, the CSV, the workbook through
// openpyxl, and the PDF handed to the e-mail window in the attachment list.
TEST_F(MolduraRelatorio, SaidasLidasDeVolta) {
  pedidos(1, 1000, 0.1);
  pedidos(1001, 1, 0.005, 20);
  auto w = janela();
  w->CodRep = 0;
  w->FCli->setText(QStringLiteral("LOJA AZUL"));
  w->CodCliFil = 1;

  const QString pdf = inst.file(QStringLiteral("rel.pdf"));
  dialogs.queue(pdf);
  ASSERT_TRUE(roda(*w, Pdf));
  const QString texto = reporttest::pdfText(pdf);
  EXPECT_TRUE(texto.contains(QStringLiteral("PEDIDOS DO PERÍODO")));
  EXPECT_TRUE(texto.contains(QStringLiteral("01/03/2026 A 31/03/2026")));
  EXPECT_TRUE(texto.contains(QStringLiteral("LOJA AZUL")));
  EXPECT_FALSE(texto.contains(QStringLiteral("SEM FILTRO")));
  EXPECT_TRUE(texto.contains(QStringLiteral("100,01"))) << texto.right(400).toStdString();
  EXPECT_TRUE(texto.contains(QStringLiteral("Pagina 1 de")));
  // a column read from the left after one read from the right keeps its
  // distance: heading and value never run into the neighbour's
  const QString caixas = reporttest::run(QStringLiteral("pdftotext"),
                                         {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"),
                                          QStringLiteral("-l"), QStringLiteral("1"), pdf, QStringLiteral("-")});
  const auto borda = [&caixas](const QString& palavra, const char* lado) {
    const QRegularExpression re(QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"[0-9.]+\" xMax=\"([0-9.]+)\"[^>]*>") +
                                QRegularExpression::escape(palavra) + QStringLiteral("</word>"));
    const auto m = re.match(caixas);
    return m.hasMatch() ? m.captured(qstrcmp(lado, "fim") == 0 ? 2 : 1).toDouble() : -1.0;
  };
  const double pt2mm = 25.4 / 72;
  ASSERT_GT(borda(QStringLiteral("Data"), "inicio"), 0) << caixas.left(2000).toStdString();
  EXPECT_GE((borda(QStringLiteral("Data"), "inicio") - borda(QStringLiteral("Representada"), "fim")) * pt2mm, 2.0);
  EXPECT_GE((borda(QStringLiteral("10/03/2026"), "inicio") - borda(QStringLiteral("10"), "fim")) * pt2mm, 2.0);

  const QString csv = inst.file(QStringLiteral("rel.csv"));
  dialogs.queue(csv);
  ASSERT_TRUE(roda(*w, Csv));
  QFile f(csv);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QStringList linhas = QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  ASSERT_EQ(linhas.size(), 1 + 1001 + 1);
  EXPECT_EQ(linhas.first(), QStringLiteral("Pedido;Representada;Data;Valor"));
  EXPECT_EQ(linhas[1], QStringLiteral("1;10;10/03/2026;0,10"));
  EXPECT_EQ(linhas.last(), QStringLiteral("501501;;;100,01"));

  dialogs.clear();
  ASSERT_TRUE(roda(*w, Excel));
  ASSERT_EQ(abridor.abertos.size(), 1);
  // what the window says names the folder of the workbook it opened
  EXPECT_EQ(dialogs.texts().last(), w->declaracao().mensagemExcel +
                                        QStringLiteral("A PLANILHA FOI ABERTA NO PROGRAMA DE PLANILHAS E ESTÁ GRAVADA NA PASTA ") +
                                        QDir::toNativeSeparators(QFileInfo(abridor.abertos.first()).absolutePath()));
  const QJsonObject o = testexcel::pythonJson(QStringLiteral(R"(
import json, sys, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).active
rows = [[c.value if not hasattr(c.value, 'isoformat') else c.value.isoformat() for c in r] for r in ws.iter_rows()]
print(json.dumps({"a1": ws["A1"].value, "rows": rows[:9], "last": rows[-1], "n": ws.max_row,
                  "fmt": ws.cell(row=9, column=4).number_format}))
)"), {abridor.abertos.first()}).object();
  EXPECT_EQ(o[QStringLiteral("a1")].toString(), QStringLiteral("PEDIDOS DO PERÍODO"));
  const QJsonArray rows = o[QStringLiteral("rows")].toArray();
  EXPECT_EQ(rows[1].toArray()[0].toString(), QStringLiteral("SEM FILTRO"));
  EXPECT_EQ(rows[2].toArray()[0].toString(), QStringLiteral("LOJA AZUL"));
  EXPECT_EQ(rows[4].toArray()[0].toString(), QStringLiteral("01/03/2026 A 31/03/2026"));
  EXPECT_EQ(rows[6].toArray()[3].toString(), QStringLiteral("Valor"));
  EXPECT_EQ(rows[7].toArray()[0].toDouble(), 1);
  EXPECT_DOUBLE_EQ(rows[7].toArray()[3].toDouble(), 0.1);
  EXPECT_EQ(o[QStringLiteral("n")].toInt(), 7 + 1001 + 1);
  EXPECT_DOUBLE_EQ(o[QStringLiteral("last")].toArray()[3].toDouble(), 100.005);

  // e-mail: the PDF in the e-mail folder, named by its prefix, listed for
  // window 002 while it is open and the list gone afterwards
  QStringList anexos;
  QString assunto;
  dialogs.onModal = [&](QDialog* d) {
    anexos = mail::leListaAnexos(0);
    assunto = d->property("edtSubject").toString();
    return 0;
  };
  w->PorEmail->setChecked(true);
  QSignalSpy fim(w.get(), &JanelaRelatorio::terminou);
  w->Executa->click();
  ASSERT_TRUE(fim.wait(60000));
  ASSERT_EQ(anexos.size(), 1);
  EXPECT_TRUE(QFileInfo(anexos[0]).fileName().startsWith(QStringLiteral("PedPer_")));
  EXPECT_TRUE(reporttest::pdfText(anexos[0]).contains(QStringLiteral("100,01")));
  EXPECT_FALSE(QFile::exists(mail::arquivoListaAnexos(0)));
}

// Cancel mid-run: the routine stops at its next batch, the cancel text is
// said, nothing is written, and the grid and its totals keep no rows of the
// run before; one run at a time, outputs off while it runs.
TEST_F(MolduraRelatorio, CancelaNoMeio) {
  auto comecou = std::make_shared<std::atomic<bool>>(false);
  auto corridas = std::make_shared<std::atomic<int>>(0);
  Declaracao d = declaracao();
  d.coleta = [comecou, corridas](const Filtros&, Contexto& c) {
    QVector<Linha> out;
    // the first run ends with its row; the next one runs until cancelled
    if ((*corridas)++ == 0) {
      out.push_back({qint64(7), qint64(10), QDate(2026, 3, 1), core::Money::fromInt(5)});
      return out;
    }
    comecou->store(true);
    for (;;) {
      c.passo();
      out.push_back({qint64(1), qint64(1), QDate(2026, 3, 1), core::Money::fromInt(1)});
      QThread::msleep(2);
    }
    return out;
  };
  auto w = janela(d);
  QSignalSpy fim(w.get(), &JanelaRelatorio::terminou);
  ASSERT_TRUE(w->executa(Grade));
  ASSERT_TRUE(fim.wait(60000));
  ASSERT_EQ(w->DBGrid1->model()->rowCount(), 1);
  ASSERT_FALSE(w->Totais->text().isEmpty());
  fim.clear();
  const QString csv = inst.file(QStringLiteral("cancelado.csv"));
  dialogs.queue(csv);
  ASSERT_TRUE(w->executa(Csv));
  EXPECT_FALSE(w->executa(Grade));  // one run at a time
  EXPECT_FALSE(w->Executa2->isEnabled());
  EXPECT_TRUE(w->Cancela->isEnabled());
  while (!comecou->load()) QCoreApplication::processEvents();
  w->Cancela->click();
  ASSERT_TRUE(fim.wait(60000));
  EXPECT_TRUE(dialogs.texts().contains(QStringLiteral("Processo cancelado!!!")));
  EXPECT_FALSE(QFile::exists(csv));
  EXPECT_EQ(w->DBGrid1->model()->rowCount(), 0);
  EXPECT_TRUE(w->Totais->text().isEmpty());
  EXPECT_TRUE(w->Executa2->isEnabled());
  EXPECT_FALSE(w->Cancela->isEnabled());
}

// Closing mid-run cancels and waits: nothing runs after the window is gone.
TEST_F(MolduraRelatorio, FechaNoMeio) {
  auto comecou = std::make_shared<std::atomic<bool>>(false);
  auto acabou = std::make_shared<std::atomic<bool>>(false);
  Declaracao d = declaracao();
  d.coleta = [comecou, acabou](const Filtros&, Contexto& c) {
    comecou->store(true);
    struct Fim {
      std::shared_ptr<std::atomic<bool>> a;
      ~Fim() { a->store(true); }
    } fim{acabou};
    for (;;) {
      c.passo();
      QThread::msleep(2);
    }
    return QVector<Linha>();
  };
  auto w = janela(d);
  w->show();
  ASSERT_TRUE(w->executa(Grade));
  while (!comecou->load()) QCoreApplication::processEvents();
  w->close();
  EXPECT_TRUE(acabou->load());
  EXPECT_FALSE(w->rodando());
  QCoreApplication::processEvents();
  EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(QLatin1Char('|')).toStdString();
}

// A cancel reaches a statement that runs long before its first row: the
// engine stops it (the run's own check comes only between rows), the run
// ends as cancelled, its connections go, and the next run works; closing
// the window in such a statement the same.
TEST_F(MolduraRelatorio, ACancelStopsTheStatementRunning) {
  auto noComando = std::make_shared<std::atomic<int>>(0);
  Declaracao d = declaracao();
  d.coleta = [noComando](const Filtros& f, Contexto& c) {
    if (noComando->fetch_add(1) % 2 == 0) {
      // billions of rows counted before one comes back
      QThread::msleep(50);
      db::Query q(c.main);
      q.exec(QStringLiteral("select count(*) from RDB$FIELDS A cross join RDB$FIELDS B cross join RDB$FIELDS C "
                            "cross join RDB$FIELDS D"));
      q.next();
      c.passo();
      ADD_FAILURE() << "the statement ended uncancelled";
    }
    return pedidosDoPeriodo(f, c);
  };
  const auto ligacoes = [&] {
    return db::scalar(dm.main(), QStringLiteral("select count(*) from MON$ATTACHMENTS"))->toInt();
  };
  pedidos(1, 3, 10);
  const int antes = ligacoes();
  auto w = janela(d);
  QSignalSpy fim(w.get(), &JanelaRelatorio::terminou);
  ASSERT_TRUE(w->executa(Grade));
  QTest::qWait(300);
  dialogs.clear();
  w->Cancela->click();
  ASSERT_TRUE(fim.wait(60000));
  EXPECT_TRUE(dialogs.texts().contains(QStringLiteral("Processo cancelado!!!"))) << dialogs.texts().join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(ligacoes(), antes);
  fim.clear();
  ASSERT_TRUE(w->executa(Grade));
  ASSERT_TRUE(fim.wait(60000));
  EXPECT_EQ(w->DBGrid1->model()->rowCount(), 3);

  w->show();
  ASSERT_TRUE(w->executa(Grade));
  QTest::qWait(300);
  dialogs.clear();
  w->close();
  EXPECT_FALSE(w->rodando());
  QCoreApplication::processEvents();
  EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(ligacoes(), antes);
}

// A report whose rows take much memory gives back, before its grid and
// pages are made, the windows the program keeps hidden for their next
// opening (an order window held 28 MB through 196,000 orders); a small
// report leaves them, and a kept window on the screen stays.
TEST_F(MolduraRelatorio, ALargeReportGivesBackTheWindowsKeptHidden) {
  app::WindowRegistry& reg = app::WindowRegistry::instance();
  reg.addKept(9991, [] { return new QDialog; }, [](QDialog*) {});
  reg.addKept(9992, [] { return new QDialog; }, [](QDialog*) {});
  QPointer<QDialog> escondida = reg.showModeless(9991);
  QPointer<QDialog> aberta = reg.showModeless(9992);
  ASSERT_TRUE(escondida && aberta);
  escondida->close();
  QCoreApplication::processEvents();
  ASSERT_FALSE(escondida->isVisible());

  pedidos(1, 5, 100);
  auto pequeno = janela();
  ASSERT_TRUE(roda(*pequeno, Grade));
  EXPECT_EQ(pequeno->tabela().linhas.size(), 5);
  EXPECT_TRUE(escondida) << "a report of five rows gave back the kept window";

  // 150,000 rows of four columns: about 18 MB
  Declaracao d = declaracao();
  d.coleta = [](const Filtros&, Contexto&) {
    QVector<Linha> out;
    out.reserve(150000);
    for (int i = 1; i <= 150000; ++i)
      out.push_back({qint64(i), qint64(10), QDate(2026, 3, 10), core::Money::fromInt(i)});
    return out;
  };
  auto grande = janela(d);
  ASSERT_TRUE(roda(*grande, Grade));
  EXPECT_EQ(grande->tabela().linhas.size(), 150000);
  EXPECT_FALSE(escondida) << "the kept window stayed through a report of 150,000 rows";
  EXPECT_TRUE(aberta && aberta->isVisible());
  // its next opening builds it anew
  QPointer<QDialog> nova = reg.showModeless(9991);
  EXPECT_TRUE(nova && nova->isVisible());
  for (const int n : {9991, 9992}) reg.remove(n);
}

// The grid's columns hold the widest name and figure of the run wherever
// they are in the list (one order of many thousands, far below the
// screen), without its rows walked as the window shows them.
TEST_F(MolduraRelatorio, TheGridsColumnsHoldTheWidestValuesWhereverTheyAre) {
  const QString nome = QStringLiteral("IMOBILIARIA CENTRAL DE NEGOCIOS LTDA");
  constexpr int kLinhas = 20000, kLarga = 12345;
  Declaracao d = declaracao();
  d.colunas = {{QStringLiteral("PEDIDO"), QStringLiteral("Pedido"), Tipo::Inteiro, 25},
               {QStringLiteral("CLIENTE"), QStringLiteral("Cliente"), Tipo::Texto, 60},
               {QStringLiteral("VALOR"), QStringLiteral("Valor"), Tipo::Dinheiro, 35, true}};
  d.coleta = [&nome](const Filtros&, Contexto&) {
    QVector<Linha> out;
    for (int i = 1; i <= kLinhas; ++i)
      out.push_back({qint64(i), i == kLarga ? nome : QStringLiteral("LOJA %1").arg(i % 7),
                     i == kLarga ? core::Money::fromDouble(987654321.0) : core::Money::fromInt(10)});
    return out;
  };
  auto w = janela(d);
  w->resize(1200, 700);
  w->show();
  QCoreApplication::processEvents();
  ASSERT_TRUE(roda(*w, Grade));
  QTableView* g = w->DBGrid1;
  const QModelIndex cliente = g->model()->index(kLarga - 1, 1), valor = g->model()->index(kLarga - 1, 2);
  ASSERT_EQ(cliente.data().toString(), nome);
  ASSERT_EQ(valor.data().toString(), QStringLiteral("987.654.321,00"));
  g->scrollTo(cliente);
  // the cell draws its text within its margins, 3 pixels each side, and
  // elides a text a fraction of a pixel wider than that
  const QFontMetricsF fm(g->font());
  for (int l : {0, kLarga - 1})
    for (int c = 0; c < 3; ++c) {
      const QModelIndex i = g->model()->index(l, c);
      const QString texto = i.data().toString();
      EXPECT_GE(g->visualRect(i).width() - 6, fm.horizontalAdvance(texto)) << texto.toStdString();
    }
}

// A column that tells the rows apart prints its widest text whole, found by
// the width of its letters, not their count: a key of a few wide letters
// among many longer keys of narrow ones, far down the list, in the window's
// PDF and in a table printed without a run.
TEST_F(MolduraRelatorio, AKeyOfWideLettersAmongLongerNarrowOnesPrintsWhole) {
  const QString larga = QStringLiteral("WMWMWMWMWMWM");
  constexpr int kLinhas = 3000, kLarga = 2500;
  Declaracao d = declaracao();
  Coluna chave{QStringLiteral("TITULO"), QStringLiteral("Título"), Tipo::Texto, 10};
  chave.chave = true;
  d.colunas = {{QStringLiteral("PEDIDO"), QStringLiteral("Pedido"), Tipo::Inteiro, 25}, chave,
               {QStringLiteral("VALOR"), QStringLiteral("Valor"), Tipo::Dinheiro, 35, true}};
  const auto linhas = [&larga] {
    QVector<Linha> out;
    for (int i = 1; i <= kLinhas; ++i)
      out.push_back({qint64(i), i == kLarga ? larga : QStringLiteral("il1.il1.il1.il1.%1").arg(i, 4, 10, QLatin1Char('0')),
                     core::Money::fromInt(10)});
    return out;
  };
  d.coleta = [linhas](const Filtros&, Contexto&) { return linhas(); };
  const QString pdf = inst.file(QStringLiteral("chave.pdf"));
  dialogs.queue(pdf);
  auto w = janela(d);
  ASSERT_TRUE(roda(*w, Pdf));
  const QString texto = reporttest::pdfText(pdf);
  EXPECT_TRUE(texto.contains(larga));
  EXPECT_TRUE(reporttest::cortadas(texto, {larga}).isEmpty()) << "cut in the window's PDF";

  const Tabela t{d.colunas, linhas()};
  const QString semRun = inst.file(QStringLiteral("chave2.pdf"));
  QString erro;
  ASSERT_TRUE(relatorioPadrao(t, Cabecalho{})->exportPdf(semRun, &erro)) << erro.toStdString();
  const QString daTabela = reporttest::pdfText(semRun);
  EXPECT_TRUE(daTabela.contains(larga));
  EXPECT_TRUE(reporttest::cortadas(daTabela, {larga}).isEmpty()) << "cut in a table's PDF";
}

// The grid's room: a name wider than half the grid takes the room the
// other columns leave instead of being cut beside it, and a text that tells
// the rows apart keeps its whole width even past the grid's, which then
// scrolls; a free text wider than the room left is cut to it.
TEST_F(MolduraRelatorio, TheGridGivesItsRoomToTheTextsAndKeepsTheKeysWhole) {
  const QString nome = QStringLiteral(
      "CALCADOS E ACESSORIOS DE COURO DO NORTE E DO NORDESTE BRASILEIRO LTDA - FILIAL DE SAO JOSE DOS CAMPOS - SP");
  const QString chave = QStringLiteral("12/03/2024   501   ") + nome + QStringLiteral("   ") + nome +
                        QStringLiteral("   Val.Pedido 999.999.999,99   QTD. 99.999");
  struct Caso {
    const char* nome;
    bool chave;
    QString texto;
    bool inteiro;  // the cell holds its text whole
  };
  const Caso casos[] = {
      {"nome com espaço ao lado", false, nome, true},
      {"chave além da grade", true, chave, true},
      {"nome além da grade", false, chave, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    Declaracao d = declaracao();
    Coluna texto{QStringLiteral("TEXTO"), QStringLiteral("Texto"), Tipo::Texto, 60};
    texto.chave = c.chave;
    d.colunas = {{QStringLiteral("PEDIDO"), QStringLiteral("Pedido"), Tipo::Inteiro, 25}, texto,
                 {QStringLiteral("VALOR"), QStringLiteral("Valor"), Tipo::Dinheiro, 35, true}};
    const QString t = c.texto;
    d.coleta = [t](const Filtros&, Contexto&) {
      return QVector<Linha>{{qint64(1), t, core::Money::fromInt(10)}, {qint64(2), QStringLiteral("LOJA"), core::Money()}};
    };
    auto w = janela(d);
    w->show();
    QCoreApplication::processEvents();
    ASSERT_TRUE(roda(*w, Grade));
    QTableView* g = w->DBGrid1;
    const QFontMetricsF fm(g->font());
    const QModelIndex i = g->model()->index(0, 1);
    ASSERT_EQ(i.data().toString(), t);
    ASSERT_GT(fm.horizontalAdvance(nome), g->viewport()->width() / 2) << "the name is wider than half the grid";
    const int largura = g->horizontalHeader()->sectionSize(1);
    EXPECT_EQ(largura - 6 >= fm.horizontalAdvance(t), c.inteiro) << largura;
    int soma = 0;
    for (int k = 0; k < 3; ++k) soma += g->horizontalHeader()->sectionSize(k);
    if (!c.chave) {
      EXPECT_LE(soma, g->viewport()->width()) << "a free text never pushes the grid to scroll";
    }
    if (!c.inteiro) {
      EXPECT_GE(soma, g->viewport()->width() - 2) << "the room left is the text's";
    }
    // the figures whole beside it, on the screen
    for (const int k : {0, 2}) {
      const QModelIndex f = g->model()->index(0, k);
      EXPECT_GE(g->horizontalHeader()->sectionSize(k) - 6, fm.horizontalAdvance(f.data().toString()));
    }
  }
}

// A long list's printed report is made on a worker, the run going on
// meanwhile (its buttons held, Cancela the way out): its pages are those
// the layout gives when made at once; a cancel while it is made shows no
// preview and leaves no rows, and a close waits for it and says nothing.
TEST_F(MolduraRelatorio, ALongListsPrintIsMadeOnAWorker) {
  auto libera = std::make_shared<std::atomic<bool>>(true);
  auto noFio = std::make_shared<std::atomic<QThread*>>(nullptr);
  Declaracao d = declaracao();
  d.coleta = [](const Filtros&, Contexto&) {
    QVector<Linha> out;
    for (int i = 1; i <= 25000; ++i)
      out.push_back({qint64(i), qint64(i <= 12000 ? 10 : 20), QDate(2026, 3, 10), core::Money::fromInt(i % 97)});
    return out;
  };
  d.impressoAParte = true;
  d.impresso = [libera, noFio](const Tabela& t, const Cabecalho& c) {
    noFio->store(QThread::currentThread());
    while (!libera->load()) QThread::msleep(1);
    return relatorioPadrao(t, c, {1});
  };
  auto w = janela(d);
  w->show();
  int previas = 0;
  QStringList paginas;
  dialogs.onModal = [&](QDialog* dl) {
    if (auto* p = qobject_cast<ui::ReportPreview*>(dl)) {
      ++previas;
      for (int i = 0; i < p->document().pageCount(); ++i) paginas << p->document().pageText(i);
    }
    return 0;
  };
  ASSERT_TRUE(roda(*w, Imprimir));
  ASSERT_EQ(previas, 1);
  EXPECT_NE(noFio->load(), QThread::currentThread());
  auto direto = relatorioPadrao(w->tabela(), w->cabecalho(w->pergunta()), {1});
  ASSERT_TRUE(direto->prepare());
  ASSERT_EQ(paginas.size(), direto->document().pageCount());
  for (const int i : {0, int(paginas.size()) / 2, int(paginas.size()) - 1})
    EXPECT_EQ(paginas[i], direto->document().pageText(i)) << i;
  direto.reset();

  const auto montando = [&] {
    QElapsedTimer t;
    t.start();
    while (!w->montando() && t.elapsed() < 60000) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return w->montando();
  };
  libera->store(false);
  dialogs.clear();
  QSignalSpy fim(w.get(), &JanelaRelatorio::terminou);
  ASSERT_TRUE(w->executa(Imprimir));
  ASSERT_TRUE(montando());
  EXPECT_TRUE(w->rodando());
  EXPECT_FALSE(w->executa(Grade));
  EXPECT_FALSE(w->Executa->isEnabled());
  EXPECT_TRUE(w->Cancela->isEnabled());
  w->Cancela->click();
  libera->store(true);
  ASSERT_TRUE(fim.wait(60000));
  EXPECT_EQ(previas, 1);
  EXPECT_TRUE(dialogs.texts().contains(QStringLiteral("Processo cancelado!!!")));
  EXPECT_EQ(w->DBGrid1->model()->rowCount(), 0);
  EXPECT_TRUE(w->Executa->isEnabled());

  libera->store(false);
  dialogs.clear();
  ASSERT_TRUE(w->executa(Imprimir));
  ASSERT_TRUE(montando());
  std::thread solta([libera] {
    QThread::msleep(100);
    libera->store(true);
  });
  w->close();
  solta.join();
  EXPECT_FALSE(w->rodando());
  QCoreApplication::processEvents();
  EXPECT_EQ(previas, 1);
  EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(QLatin1Char('|')).toStdString();
}
