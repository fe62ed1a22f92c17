#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QPointer>
#include <QTimer>
#include <QWindow>

#include "PlanilhaGrande.h"
#include "Planilhas.h"
#include "app/MapaPlanilha.h"
#include "patterns/Helpers.h"
#include "platform/ui/BusyBar.h"
#include "data/Origem.h"
#include "tools/clientes/ImportaClientes.h"
#include "tools/clientes/RepIteDet050.h"

namespace {

using namespace tools;
using importa_teste::Base;
using namespace Qt::StringLiterals;

// A sheet row: field k (of the 37) in column k.
QStringList cliente(const QString& nome, const QString& cnpj, std::initializer_list<std::pair<int, QString>> outros = {}) {
  QStringList l(37);
  l[0] = nome;
  l[3] = cnpj;
  for (const auto& [k, v] : outros) l[k - 1] = v;
  return l;
}

class ImportaClientes : public Base {
 protected:
  importacao::Resultado importa(const QVector<QStringList>& linhas, bool soPeloCnpj, QHash<int, int> mapa = diretas(37)) {
    clientes::Regra regra(soPeloCnpj, mapa.contains(37), QDate(2026, 12, 18));
    return importacao::executa(dm, folha(linhas), mapa, 37, 1, regra);
  }
  std::optional<data::Row> porNome(const QString& nome) {
    return data::Records(dm.main()).read("CLIENTE", data::Where::eq("NOME", nome));
  }
  int clientes() { return data::Records(dm.main()).count("CLIENTE"); }
};

}  // namespace

TEST(RegrasDoCliente, NumeroDeRegistroECep) {
  struct Caso {
    const char* lido;
    const char* gravado;
    bool valido;
  };
  const Caso numeros[] = {
      {"11.222.333/0001-81", "11.222.333/0001-81", true},
      {"11222333000181", "11.222.333/0001-81", true},
      {"529.982.247-25", "529.982.247-25", true},
      {"52998224725", "529.982.247-25", true},
      {"52998224725123", "00.000.000/0000-00", false},  // 14 digits are never a CPF
      {"1234567890", "00.000.000/0000-00", false},      // a CPF that lost its leading zero
      {"00.000.000/0000-00", "00.000.000/0000-00", true},
      {"  .   .   /    -  ", "00.000.000/0000-00", true},
      {"11.222.333/0001-82", "00.000.000/0000-00", false},
      {"", "00.000.000/0000-00", false},
      {".", "00.000.000/0000-00", false},
  };
  for (const Caso& c : numeros) {
    const auto r = clientes::normalizaRegistro(QString::fromUtf8(c.lido));
    EXPECT_EQ(r.texto, QString::fromUtf8(c.gravado)) << c.lido;
    EXPECT_EQ(r.valido, c.valido) << c.lido;
  }
  const std::pair<const char*, const char*> ceps[] = {
      {"1310100", "01310-100"}, {"01.310-100", "01310-100"}, {"", "00000-000"},
      {".", "00000-000"},       {"013101009", "01310-100"},  {"CEP 30130-010", "30130-010"}};
  for (const auto& [lido, gravado] : ceps)
    EXPECT_EQ(clientes::normalizaCep(QString::fromUtf8(lido)), QString::fromUtf8(gravado)) << lido;
}

// One sheet with the cases that matter side by side: what is written, what
// is refused with which reason, what is passed over as already there.
TEST_F(ImportaClientes, LinhasBoasERuins) {
  data::Records(dm.trans()).insert("SEGMENTO", {{"CODIGO", 7}, {"DESCRICAO", "CALÇADOS"}});
  const QString longo = QString(80, QLatin1Char('F'));
  const auto r = importa(
      {cliente(u"LOJA MASCARADA"_s, u"11.222.333/0001-81"_s,
               {{2, longo}, {12, u"1310100"_s}, {34, u"A1"_s}, {35, u"3"_s}, {37, u"7"_s}, {9, u"CENTRO"_s}, {11, u"SP"_s}}),
       cliente(u"LOJA SEM MASCARA"_s, u"11222333000181"_s),  // the same number: there already
       cliente(u"PESSOA"_s, u"52998224725"_s, {{34, u"12"_s}}),
       cliente(u"QUATORZE"_s, u"52998224725123"_s),
       cliente(u"ZERADA"_s, u"00.000.000/0000-00"_s),
       cliente(u"ZERADA DE NOVO"_s, u"00.000.000/0000-00"_s),  // by number: the zero number is there
       cliente(u"NOME LONGO"_s, u"04599741000191"_s, {{5, QString(31, QLatin1Char('C'))}}),
       QStringList(37)},  // a trailing empty row
      true);
  ASSERT_EQ(r.estado, importacao::Resultado::Estado::Pronto) << r.erro.toStdString();
  EXPECT_EQ(r.gravadas, 3);
  ASSERT_EQ(r.recusas.size(), 2);
  EXPECT_EQ(r.recusas[0].linha, 4);
  EXPECT_EQ(r.recusas[0].motivo, QStringLiteral("CNPJ DE CLIENTE INVÁLIDO - CLIENTE - 52998224725123 - QUATORZE"));
  EXPECT_EQ(r.recusas[1].linha, 7);
  EXPECT_EQ(r.recusas[1].motivo, QStringLiteral("CONTATO COM MAIS DE 30 CARACTERES - CLIENTE - NOME LONGO"));

  const auto a = porNome(QStringLiteral("LOJA MASCARADA"));
  ASSERT_TRUE(a);
  EXPECT_EQ(a->toText("CGC"), QStringLiteral("11.222.333/0001-81"));
  EXPECT_EQ(a->toText("NOMEFAN"), longo.left(50));
  EXPECT_EQ(a->toText("CEP"), QStringLiteral("01310-100"));
  EXPECT_EQ(a->toInt("CODVEN"), 0);
  EXPECT_EQ(a->toInt("CODIGOREGIAO"), 3);
  EXPECT_EQ(a->toDate("DATACADASTRO"), QDate(2026, 12, 18));
  EXPECT_EQ(a->toText("ORIGEM"), data::origem::identidade());  // registered here
  // billing and delivery mapped but empty stay empty: only a field without
  // a column takes the main one
  EXPECT_EQ(a->toText("CGCCOB"), QStringLiteral("00.000.000/0000-00"));
  EXPECT_EQ(a->toText("BAIRROCOB"), QString());
  EXPECT_EQ(a->toText("CEPENT"), QStringLiteral("00000-000"));
  const auto seg = data::Records(dm.trans()).read("SEGCLI", data::Where::eq("CODCLI", a->toInt("CODIGO")));
  ASSERT_TRUE(seg);
  EXPECT_EQ(seg->toInt("CODSEG"), 7);
  EXPECT_EQ(seg->toText("DESCRICAO"), QStringLiteral("CALÇADOS"));

  const auto p = porNome(QStringLiteral("PESSOA"));
  ASSERT_TRUE(p);
  EXPECT_EQ(p->toText("CGC"), QStringLiteral("529.982.247-25"));
  EXPECT_EQ(p->toInt("CODVEN"), 12);
  EXPECT_EQ(data::Records(dm.trans()).count("SEGCLI", data::Where::eq("CODCLI", p->toInt("CODIGO"))), 0);
  EXPECT_TRUE(porNome(QStringLiteral("ZERADA")));
  EXPECT_FALSE(porNome(QStringLiteral("ZERADA DE NOVO")));

  // the same sheet again: everybody is there
  const int antes = clientes();
  const auto de_novo = importa({cliente(u"LOJA SEM MASCARA"_s, u"11222333000181"_s), cliente(u"PESSOA"_s, u"529.982.247-25"_s)}, true);
  EXPECT_EQ(de_novo.gravadas, 0);
  EXPECT_EQ(clientes(), antes);
}

// Without "only by number", a zero number looks for the name; the billing
// and delivery fields without a column of their own take the main ones
// (street, number and complement have none and stay ".").
TEST_F(ImportaClientes, NumeroZeradoPeloNome) {
  QHash<int, int> mapa;
  for (int k : {1, 4, 9, 11, 12, 16}) mapa.insert(k, k);
  const auto r = importa({cliente(u"ANA"_s, u"00.000.000/0000-00"_s,
                                  {{9, u"CENTRO"_s}, {11, u"SP"_s}, {12, u"30.130-010"_s}, {16, u"123"_s}}),
                          cliente(u"BIA"_s, u"00.000.000/0000-00"_s), cliente(u"ANA"_s, u"00.000.000/0000-00"_s)},
                         false, mapa);
  EXPECT_EQ(r.gravadas, 2);
  EXPECT_EQ(r.existentes, 1);
  const auto ana = porNome(QStringLiteral("ANA"));
  ASSERT_TRUE(ana);
  EXPECT_EQ(ana->toText("CEPCOB"), QStringLiteral("30130-010"));
  EXPECT_EQ(ana->toText("CGCCOB"), QStringLiteral("00.000.000/0000-00")) << "an invalid billing number is kept as zero";
  EXPECT_EQ(ana->toText("CGCENT"), QStringLiteral("00.000.000/0000-00"));
  EXPECT_EQ(ana->toText("BAIRROCOB"), QStringLiteral("CENTRO"));
  EXPECT_EQ(ana->toText("UFENT"), QStringLiteral("SP"));
  EXPECT_EQ(ana->toText("CEPENT"), QStringLiteral("30130-010"));
  EXPECT_EQ(ana->toText("RUAENT"), QStringLiteral("."));
  EXPECT_EQ(ana->toText("IE"), QStringLiteral("."));
}

// The window: the run on its worker, the refusals in a workbook of their own
// and the count in the message; a second window's run gives new codes.
TEST_F(ImportaClientes, JanelaListaAsRecusas) {
  const QString arq = grava({cliente(u"CLIENTE"_s, u"CNPJ"_s), cliente(u"BOA"_s, u"11.222.333/0001-81"_s),
                             cliente(u"RUIM"_s, u"11.222.333/0001-00"_s)});
  TRepForDet050 w;
  w.show();
  EXPECT_TRUE(w.Ver->isChecked());
  QAbstractItemModel* m = w.DBGrid1->model();
  ASSERT_EQ(m->rowCount(), 37);
  m->setData(m->index(0, 1), QStringLiteral("1"), Qt::EditRole);
  m->setData(m->index(3, 1), QStringLiteral("4"), Qt::EditRole);
  dlg.queue(arq);
  w.Inicio->setText(QStringLiteral("2"));
  w.SpeedButtonCancela->click();
  w.esperaProcesso();
  EXPECT_EQ(dlg.texts().last(),
            QStringLiteral("IMPORTAÇÃO EFETUADA - 1 LINHA(S) GRAVADA(S), 1 RECUSADA(S): VEJA A PLANILHA DAS RECUSAS"));
  const auto recusas = ultimaPlanilhaMostrada();
  ASSERT_GE(recusas.size(), 3);
  EXPECT_EQ(recusas[1].mid(0, 3), (QStringList{u"LINHA"_s, u"CHAVE"_s, u"MOTIVO"_s}));
  EXPECT_EQ(recusas[2].mid(0, 3), (QStringList{u"n:3|#,##0"_s, u"11.222.333/0001-00"_s,
                                               u"CNPJ DE CLIENTE INVÁLIDO - CLIENTE - 11.222.333/0001-00 - RUIM"_s}));
  EXPECT_EQ(w.SpeedButtonCancela->text(), QStringLiteral("PROCESSA"));
  EXPECT_TRUE(porNome(QStringLiteral("BOA")));
}

// The window completes the map: billing and delivery fields without a
// column take their main field's (street, number and complement too), kept
// in the map; unticked, they stay as they were. A second run of the same
// sheet says its rows were passed over as already there.
TEST_F(ImportaClientes, JanelaCompletaEnderecosEDizOsJaCadastrados) {
  const QString arq = grava({cliente(u"BOA"_s, u"11.222.333/0001-81"_s,
                                     {{6, u"RUA A"_s}, {7, u"12"_s}, {8, u"FUNDOS"_s}, {9, u"CENTRO"_s}, {12, u"14400-000"_s}}),
                             cliente(u"OUTRA"_s, u"04.599.741/0001-91"_s, {{6, u"RUA B"_s}})});
  TRepForDet050 w;
  w.show();
  EXPECT_TRUE(w.CompletaEnderecos->isChecked());
  QAbstractItemModel* m = w.DBGrid1->model();
  for (int k : {1, 4, 6, 7, 8, 9, 12}) m->setData(m->index(k - 1, 1), QString::number(k), Qt::EditRole);
  dlg.queue(arq);
  w.Inicio->setText(u"1"_s);
  w.SpeedButtonCancela->click();
  w.esperaProcesso();
  EXPECT_EQ(dlg.texts().last(), u"IMPORTAÇÃO EFETUADA COM SUCESSO"_s);
  const auto boa = porNome(u"BOA"_s);
  ASSERT_TRUE(boa);
  EXPECT_EQ(boa->toText("RUACOB"), u"RUA A"_s);
  EXPECT_EQ(boa->toText("NUMEROENT"), u"12"_s);
  EXPECT_EQ(boa->toText("COMPLEMENTOCOB"), u"FUNDOS"_s);
  EXPECT_EQ(boa->toText("BAIRROENT"), u"CENTRO"_s);
  EXPECT_EQ(boa->toText("CEPCOB"), u"14400-000"_s);
  EXPECT_EQ(boa->toText("CGCENT"), u"11.222.333/0001-81"_s);
  // blanks without a field of the sheet, as the registry keeps its blanks
  EXPECT_FALSE(boa->isNull("TELEFONECOB"));
  EXPECT_EQ(boa->toText("TELEFONECOB"), QString());
  EXPECT_FALSE(boa->isNull("FAXCOB"));
  // the map shows what the run used: field 18 (billing street) in column F
  EXPECT_EQ(m->index(17, 1).data().toString(), u"6"_s);
  EXPECT_EQ(m->index(16, 1).data().toString(), QString()) << "field 3 has no column: nor has its billing field";

  dlg.clear();
  dlg.queue(arq);
  w.SpeedButtonCancela->click();
  w.esperaProcesso();
  EXPECT_EQ(dlg.texts().last(),
            u"NENHUMA LINHA FOI GRAVADA - 2 LINHA(S) DEIXADA(S) DE LADO POR JÁ ESTAR(EM) CADASTRADA(S)"_s);

  // unticked: a map without the billing columns leaves them as they are
  data::Records(dm.main()).remove("CLIENTE", {});
  for (int k = 16; k <= 33; ++k) m->setData(m->index(k - 1, 1), QString(), Qt::EditRole);
  w.CompletaEnderecos->setChecked(false);
  dlg.queue(arq);
  w.SpeedButtonCancela->click();
  w.esperaProcesso();
  const auto semCompletar = porNome(u"BOA"_s);
  ASSERT_TRUE(semCompletar);
  EXPECT_EQ(semCompletar->toText("RUACOB"), u"."_s);
  EXPECT_EQ(semCompletar->toText("BAIRROCOB"), u"CENTRO"_s) << "the rule's own fallback";
  EXPECT_EQ(m->index(17, 1).data().toString(), QString());
}

// A whole office's customer file at once: 100 000 customers of 37 columns
// are read into the window's grid and imported in one run; the same sheet
// under a bound of memory it exceeds is refused, naming the bound.
TEST_F(ImportaClientes, PlanilhaDoEscritorioInteira) {
  constexpr int kClientes = 100'000;
  const QString arq = inst.file(u"clientes.xlsx"_s);
  ASSERT_TRUE(importa_teste::planilhaDeClientes(arq, kClientes));

  excel::Limites pouco;
  pouco.memoria = 50'000'000;
  try {
    excel::leFolha(arq, 0, pouco);
    ADD_FAILURE() << "a sheet past the bound was read";
  } catch (const excel::Erro& e) {
    EXPECT_EQ(e.texto(), u"A planilha clientes.xlsx precisa de mais de 50 MB de memória para ser lida: divida-a em "
                         "planilhas menores."_s);
  }

  const int antes = clientes();
  TRepForDet050 w;
  w.show();
  QAbstractItemModel* m = w.DBGrid1->model();
  ASSERT_EQ(m->rowCount(), 37);
  for (int k = 0; k < 37; ++k) m->setData(m->index(k, 1), QString::number(k + 1), Qt::EditRole);
  dlg.queue(arq);
  w.Inicio->setText(u"2"_s);
  w.SpeedButtonCancela->click();
  w.esperaProcesso();
  EXPECT_EQ(w.planilha().linhas(), kClientes + 1);
  EXPECT_EQ(w.planilha().colunas(), 37);
  EXPECT_EQ(w.StringGrid1->model()->rowCount(), kClientes + 1);
  EXPECT_EQ(w.ultimoResultado().gravadas, kClientes) << dlg.texts().join(u" / "_s).toStdString();
  EXPECT_EQ(clientes(), antes + kClientes);
  const auto ultimo = porNome(u"CLIENTE 99999 COMERCIO DE CALCADOS LTDA"_s);
  ASSERT_TRUE(ultimo);
  EXPECT_EQ(ultimo->toText("CGC"), clientes::normalizaRegistro(importa_teste::cnpjValido(99999)).texto);
  EXPECT_EQ(ultimo->toText("NUMEROENT"), u"199"_s);
  EXPECT_EQ(ultimo->toInt("CODVEN"), 19);
}

// A long read of the sheet is stopped with "CANCELA", clicked, or with Esc
// (which otherwise closes the window from its first field): the read stops
// there, a click on PROCESSA meanwhile reaches nothing, the window stays
// and says nothing was imported, and nothing is; it then imports a sheet
// as before.
TEST_F(ImportaClientes, CancelaDuranteALeituraDaPlanilha) {
  const QString grande = inst.file(u"clientes.xlsx"_s);
  ASSERT_TRUE(importa_teste::planilhaDeClientes(grande, 5'000));
  const QString pequena = grava({cliente(u"BOA"_s, u"11.222.333/0001-81"_s)});
  const int antes = clientes();
  TRepForDet050 w;
  w.show();
  QAbstractItemModel* m = w.DBGrid1->model();
  for (int k : {1, 4}) m->setData(m->index(k - 1, 1), QString::number(k), Qt::EditRole);
  w.Inicio->setText(u"2"_s);
  EXPECT_FALSE(w.Cancela->isEnabled());
  for (const bool esc : {false, true}) {
    SCOPED_TRACE(esc ? "Esc" : "CANCELA");
    dlg.clear();
    bool lendo = false;
    QTimer::singleShot(0, &w, [&] {
      lendo = w.findChild<ui::BusyBar*>() && w.Cancela->isEnabled();
      QTest::mouseClick(w.SpeedButtonCancela, Qt::LeftButton);
      if (esc)
        QTest::keyClick(w.Inicio, Qt::Key_Escape);
      else
        QTest::mouseClick(w.Cancela, Qt::LeftButton);
    });
    dlg.queue(grande);
    QTest::mouseClick(w.SpeedButtonCancela, Qt::LeftButton);
    EXPECT_TRUE(lendo) << "the click came after the read";
    // one file asked for, one message
    EXPECT_EQ(dlg.texts().join(u" / "_s), u"Planilha a importar / LEITURA DA PLANILHA CANCELADA - NADA FOI IMPORTADO"_s);
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.rodando());
    EXPECT_TRUE(w.planilha().vazia());
    EXPECT_EQ(clientes(), antes);
    EXPECT_FALSE(w.Cancela->isEnabled());
    EXPECT_TRUE(w.SpeedButtonCancela->isEnabled());
    EXPECT_EQ(w.SpeedButtonCancela->text(), u"PROCESSA"_s);
    EXPECT_TRUE(w.Inicio->hasFocus());
  }

  dlg.clear();
  dlg.queue(pequena);
  w.Inicio->setText(u"1"_s);
  QTest::mouseClick(w.SpeedButtonCancela, Qt::LeftButton);
  w.esperaProcesso();
  EXPECT_EQ(dlg.texts().last(), u"IMPORTAÇÃO EFETUADA COM SUCESSO"_s);
  EXPECT_TRUE(porNome(u"BOA"_s));
}

// The title bar's close during the read: the window is not freed under the
// read (the program ended there); the close stops the read, and once it has
// ended and said so the window closes as usual.
TEST_F(ImportaClientes, FecharAJanelaDuranteALeituraCancelaALeitura) {
  const QString grande = inst.file(u"clientes.xlsx"_s);
  ASSERT_TRUE(importa_teste::planilhaDeClientes(grande, 5'000));
  const int antes = clientes();
  QPointer<TRepForDet050> w = new TRepForDet050;
  w->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
  QAbstractItemModel* m = w->DBGrid1->model();
  for (int k : {1, 4}) m->setData(m->index(k - 1, 1), QString::number(k), Qt::EditRole);
  w->Inicio->setText(u"2"_s);
  bool lendo = false;
  QTimer::singleShot(0, w, [&] {
    lendo = w->findChild<ui::BusyBar*>() && w->Cancela->isEnabled();
    // as the window manager asks it
    w->windowHandle()->close();
  });
  dlg.queue(grande);
  QTest::mouseClick(w->SpeedButtonCancela, Qt::LeftButton);
  patterns::processa();
  EXPECT_TRUE(lendo) << "the close came after the read";
  EXPECT_EQ(dlg.texts().join(u" / "_s), u"Planilha a importar / LEITURA DA PLANILHA CANCELADA - NADA FOI IMPORTADO"_s);
  EXPECT_EQ(clientes(), antes);
  EXPECT_TRUE(!w || !w->isVisible());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(w);
}
