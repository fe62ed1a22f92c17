/*
 * Runs the spreadsheet imports of contacts and of postal codes and reads back what they leave in
 * the database. The contact rule is first exercised directly, on a sheet built in memory, through
 * importacao::executa; after that the windows are driven as a user would, with a workbook written
 * by grava and handed over through the dialog queue. Answers have to be queued before the click
 * that asks for them, and esperaProcesso has to return before results or tables are read. One test
 * follows the imported contacts on into two report windows, to check that their owner is still the
 * right one there.
 */
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "Planilhas.h"
#include "tools/cadastros/ImportaCadastros.h"
#include "tools/cadastros/RepIteDet151.h"
#include "tools/cadastros/RepIteDet179.h"
#include "reports/analises/RepIteDet144.h"
#include "reports/analises/RepIteDet150.h"
#include "platform/ui/Fields.h"

#include <QSignalSpy>

namespace {

using namespace tools;
using importa_teste::Base;
using namespace Qt::StringLiterals;

// Adds to the shared base the reading of a report window, so that a test can follow an imported
// row into the reports that show it.
class ImportaCadastros : public Base {
 protected:
  // The rows of a report window's run, each as its cells' texts joined by "|".
  static QStringList rodaJanela(reports::JanelaRelatorio& w) {
    // wait() counts only a signal that arrives while it is waiting, so this relies on terminou
    // being emitted after executa has returned.
    QSignalSpy fim(&w, &reports::JanelaRelatorio::terminou);
    // A run that does not start, or does not end within 20 seconds, gives one marker row instead
    // of an empty list; the failed checks print it.
    if (!w.executa(reports::Grade) || !fim.wait(20000)) return {u"(não rodou)"_s};
    QStringList out;
    const reports::Tabela& t = w.tabela();
    for (int l = 0; l < t.linhas.size(); ++l) {
      QStringList c;
      for (int i = 0; i < t.colunas.size(); ++i) c << t.texto(l, i);
      out << c.join(QLatin1Char('|'));
    }
    return out;
  }
};

}  // namespace

TEST_F(ImportaCadastros, Contatos) {
  QHash<int, int> mapa = diretas(10);
  mapa.remove(4);  // "Cargo" without a column
  // Two good rows, one whose owner code is not a number, one whose name is a single character over
  // the limit of 60, and an empty row that counts neither as stored nor as refused.
  const QVector<QStringList> linhas = {
      {u"2"_s, u"15"_s, u"ANA"_s, {}, u"3333-4444"_s, u"12"_s, u"9999-0000"_s, u"ana@x.com"_s, u"15/06/1980"_s, u"OBS"_s},
      {u"1"_s, u"3"_s, u"BIA"_s, {}, {}, {}, {}, {}, u"02/03"_s},
      {u"X"_s, u"3"_s, u"CIA"_s},
      {u"1"_s, u"3"_s, QString(61, QLatin1Char('N'))},
      {}};
  cadastros::RegraContato regra;
  auto r = importacao::executa(dm, folha(linhas), mapa, 10, 1, regra);
  ASSERT_EQ(r.estado, importacao::Resultado::Estado::Pronto) << r.erro.toStdString();
  EXPECT_EQ(r.gravadas, 2);
  ASSERT_EQ(r.recusas.size(), 2);
  EXPECT_EQ(r.recusas[0].motivo, u"ASSOCIA (1 REP / 2 CLI) NÃO É UM NÚMERO: X"_s);
  EXPECT_EQ(r.recusas[1].motivo, u"NOME COM MAIS DE 60 CARACTERES"_s);
  const auto ana = data::Records(dm.main()).read("CONTATOS", data::Where::eq("NOME", u"ANA"_s));
  ASSERT_TRUE(ana);
  // The code is translated on its way in: the sheet's 2 is stored as 1.
  EXPECT_EQ(ana->toInt("ASSOCIA"), 1) << "2 in the sheet is a customer";
  EXPECT_EQ(ana->toInt("CODASS"), 15);
  // A field without a column is stored as ".", not as an empty text.
  EXPECT_EQ(ana->toText("CARGO"), u"."_s);
  EXPECT_EQ(ana->toText("DIAMESANI"), u"15/06"_s) << "a birthday cell formatted as a date";
  EXPECT_EQ(ana->toText("EMAIL"), u"ana@x.com"_s);
  // the same sheet again: no contact twice, the two passed over counted
  cadastros::RegraContato outra;
  // A new rule object, so the rows must be recognised from the table and not from anything the
  // first object remembers. The two bad rows are not among the existing ones.
  r = importacao::executa(dm, folha(linhas), mapa, 10, 1, outra);
  EXPECT_EQ(r.gravadas, 0);
  EXPECT_EQ(r.existentes, 2);
  EXPECT_EQ(data::Records(dm.main()).count("CONTATOS"), 2);
}

// The label's codes are the import's: 1 a manufacturer, 2 a customer; a
// customer's contact imported through 151 is his in 144 and 150.
TEST_F(ImportaCadastros, ContatoDoClienteNaJanela) {
  // The customer and the manufacturer share code 10 on purpose: only the owner's kind tells them
  // apart, so a lookup in the wrong table would show the other's name.
  data::Records m(dm.main()), t(dm.trans());
  m.insert("CLIENTE", {{"CODIGO", 10}, {"NOME", "ANA MODAS"}, {"SITUACAO", 0}});
  t.insert("REPRES", {{"CODIGO", 10}, {"NOME", "ALFA CALÇADOS"}});
  // Today serves as the birthday because the birthday report is later asked for today alone.
  const QDate hoje = QDate::currentDate();
  const QString dia = hoje.toString(u"dd/MM"_s);
  const QString arq = grava({{u"2"_s, u"10"_s, u"BIA"_s, u"COMPRAS"_s, {}, {}, {}, {}, dia},
                             {u"1"_s, u"10"_s, u"CARLOS"_s, u"VENDAS"_s, {}, {}, {}, {}, dia},
                             {u"3"_s, u"10"_s, u"DITO"_s}});
  TRepForDet151 w;
  w.show();
  QAbstractItemModel* mapa = w.DBGrid1->model();
  ASSERT_EQ(mapa->rowCount(), 10);
  // Column 1 of the map takes the sheet's column as a number counted from 1, so field index 0 gets
  // "1".
  for (int k = 0; k < 10; ++k) mapa->setData(mapa->index(k, 1), QString::number(k + 1), Qt::EditRole);
  // The click opens the file dialog and takes this answer, so it must be queued first.
  dlg.queue(arq);
  w.Inicio->setText(u"1"_s);
  w.SpeedButtonCancela->click();
  w.esperaProcesso();
  ASSERT_EQ(w.ultimoResultado().gravadas, 2) << dlg.texts().join(u" / "_s).toStdString();
  ASSERT_EQ(w.ultimoResultado().recusas.size(), 1);
  EXPECT_EQ(w.ultimoResultado().recusas[0].motivo, u"ASSOCIA DEVE SER 1 (REPRESENTADA) OU 2 (CLIENTE): 3"_s);

  TRepForDet144 contatos;
  contatos.show();
  const QStringList linhas = rodaJanela(contatos);
  EXPECT_TRUE(std::any_of(linhas.begin(), linhas.end(),
                          [](const QString& l) { return l.startsWith(u"10|ANA MODAS|BIA|COMPRAS|"_s); }))
      << linhas.join(u" / "_s).toStdString();
  // Tells something only together with the check above, since a run that failed would not hold
  // this name either.
  EXPECT_FALSE(std::any_of(linhas.begin(), linhas.end(), [](const QString& l) { return l.contains(u"CARLOS"_s); }))
      << "the manufacturer's contact is not the customer's";

  TRepForDet150 aniversarios;
  aniversarios.show();
  // Both ends of the period are the same day, which the report must include.
  aniversarios.DatPedIni->setDate(hoje);
  aniversarios.DatPedFin->setDate(hoje);
  const QStringList dias = rodaJanela(aniversarios);
  const auto tem = [&](const QString& parte) {
    return std::any_of(dias.begin(), dias.end(), [&](const QString& l) { return l.contains(parte); });
  };
  EXPECT_TRUE(tem(u"BIA|ANA MODAS - CLI"_s)) << dias.join(u" / "_s).toStdString();
  EXPECT_TRUE(tem(u"CARLOS|ALFA CALÇADOS - REP"_s)) << dias.join(u" / "_s).toStdString();
  EXPECT_FALSE(tem(u"NÃO ENCONTRADO"_s));
}

TEST(RegrasDoCep, Codigo) {
  // Dots and hyphens go and letters become capitals, but an inner space stays and the length is
  // not checked: "ab-12" gives "AB12", and "." gives an empty code.
  const std::pair<const char*, const char*> casos[] = {
      {"01.310-100", "01310100"}, {"01310100", "01310100"}, {"0131 0100", "0131 0100"}, {"ab-12", "AB12"}, {".", ""}};
  for (const auto& [celula, codigo] : casos)
    EXPECT_EQ(cadastros::codigoCep(QString::fromUtf8(celula)), QString::fromUtf8(codigo)) << celula;
}

// The window: a sheet whose first code is already there asks to replace
// that code's state (No: nothing happens; Yes: the state is replaced in the
// same transaction as the rows); codes repeated are refused.
TEST_F(ImportaCadastros, CepsSubstituemOEstado) {
  data::Records t(dm.trans());
  // Two codes of SP and one of MG, all with an old street name, so that a replaced row can be told
  // from one left alone.
  for (const auto& [cep, uf] : {std::pair{"01310100", "SP"}, std::pair{"01310200", "SP"}, std::pair{"30130010", "MG"}})
    t.insert("CEPPELM", {{"CEP", cep}, {"LOGRADOURO", "ANTIGA"}, {"UF", uf}});
  // The first code is in the table already, written there without punctuation. The third row
  // repeats the second and must be the only one refused.
  const QString arq = grava({{u"01.310-100"_s, u"av"_s, u"paulista"_s, u"bela vista"_s, u"são paulo"_s, u"sp"_s},
                             {u"01310-300"_s, u"r"_s, u"augusta"_s, {}, u"são paulo"_s, u"sp"_s},
                             {u"01310-300"_s, u"r"_s, u"augusta"_s, {}, u"são paulo"_s, u"sp"_s}});
  TRepForDet179 w;
  w.show();
  QAbstractItemModel* m = w.DBGrid1->model();
  ASSERT_EQ(m->rowCount(), 6);
  EXPECT_FALSE(m->flags(m->index(0, 0)) & Qt::ItemIsEditable);
  for (int k = 0; k < 6; ++k) m->setData(m->index(k, 1), QString::number(k + 1), Qt::EditRole);

  // Answers are taken in the order queued: first the file, then the reply to the question.
  dlg.queue(arq);
  dlg.queue(int(ui::Answer::No));
  w.Inicio->setText(u"1"_s);
  w.SpeedButtonCancela->click();
  // The question is asked within the click itself, so after No there is no run to wait for.
  EXPECT_FALSE(w.rodando());
  EXPECT_EQ(dlg.texts().last(),
            u"Há CEP na tabela para esta UF: SP -  Elimina? (2 cep(s) serão substituídos pelos da planilha)"_s);
  EXPECT_EQ(t.count("CEPPELM"), 3);

  dlg.queue(arq);
  dlg.queue(int(ui::Answer::Yes));
  w.SpeedButtonCancela->click();
  w.esperaProcesso();
  // 3 - 2 + 2 gives 3 again, the same count as before the run, so the reads below are what prove
  // the replacement.
  EXPECT_EQ(t.count("CEPPELM"), 3) << "SP's two replaced by the sheet's two";
  const auto paulista = t.read("CEPPELM", data::Where::eq("CEP", u"01310100"_s));
  ASSERT_TRUE(paulista);
  EXPECT_EQ(paulista->toText("LOGRADOURO"), u"PAULISTA"_s);
  EXPECT_EQ(paulista->toText("CIDADE"), u"SÃO PAULO"_s);
  // This code is not in the sheet and still goes, because the whole state is replaced; MG's code
  // stays.
  EXPECT_FALSE(t.exists("CEPPELM", data::Where::eq("CEP", u"01310200"_s)));
  EXPECT_TRUE(t.exists("CEPPELM", data::Where::eq("CEP", u"30130010"_s)));
  EXPECT_EQ(w.ultimoResultado().recusas.size(), 1);
  EXPECT_EQ(w.ultimoResultado().recusas[0].motivo, u"CEP JÁ CADASTRADO: 01310300"_s);

  dlg.queue(int(ui::Answer::Yes));
  // This button empties the table for every state after one Yes, MG's remaining code included.
  w.SpeedButton3->click();
  EXPECT_EQ(dlg.texts().last(), u"TODOS OS CEPS FORAM ELIMINADOS!!!"_s);
  EXPECT_EQ(t.count("CEPPELM"), 0);
}
