// The product lookup (033): in-memory search, filters, closing rules, the
// hand-back to its openers, pictures and the discount simulation.
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <gtest/gtest.h>

#include "Dados.h"
#include "app/LookupForm.h"
#include "patterns/Helpers.h"
#include "platform/core/Text.h"
#include "platform/ui/DataGrid.h"
#include "registry/productlookup/Catalogo.h"
#include "registry/productlookup/ConsultaProduto.h"
#include "registry/productlookup/Figuras.h"
#include "registry/productlookup/RepIteDet033.h"
#include "registry/productlookup/Simulacao.h"
#include "support/TestEnv.h"

using namespace patterns;
using registry::productlookup::Produto;

namespace {

// Fixture behind the window and catalogue tests. googletest builds a new object for each test, so
// SetUp fills a fresh set of rows that the expected counts rely on: six products, five of
// manufacturer 7 and one of manufacturer 8. Tests open the lookup through janela(), drive it with
// the key helpers and read the outcome from the window's catalogue by way of codigos() and
// descricoes(). Changing one row here shifts expectations in many tests at once.
class Consulta : public ::testing::Test {
 protected:
  // The values differ on purpose, so that each filter has something to leave out. Manufacturer 7
  // is given a picture folder, which the picture test creates later; manufacturer 8 gets none.
  void SetUp() override {
    auto& t = inst.dm().trans();
    dados::representada(t, 7, QStringLiteral("FÁBRICA SETE"), inst.folder() + QStringLiteral("/Fotos7"));
    dados::representada(t, 8, QStringLiteral("OITO CALÇADOS"));
    using P = dados::Produto;
    // The last two numbers are the IPI and ST percentages, 10 and 20. The simulation panel relies
    // on them: 100 plus 10% is 110, plus 20% is 132,00.
    dados::produto(t, P{7, 1, 1, "A-100", "SAPATO SOCIAL", "VERAO", 100, 0, "789001", 10, 20});
    // The 4 after the price is the activation state that the colour test expects to see in green,
    // and that the opener gets back as ativado.
    dados::produto(t, P{7, 1, 2, "A-200", "BOTA CANO ALTO", "VERAO", 150, 4, "789002"});
    // "VERAO 2" begins with another collection's name, so it tells a whole match from a contained
    // one. State 1 is the deactivated product, which must still be listed.
    dados::produto(t, P{7, 2, 1, "B-300", "SANDALIA SALTO", "VERAO 2", 80, 1, "789003"});
    dados::produto(t, P{7, 2, 2, "B-400", "SAPATILHA", "INVERNO", 60, 0, "789004"});
    dados::produto(t, P{7, 1, 3, "A-050", "MOCASSIM SAPATO", "VERAO", 120, 0, "789005"});
    // Factory code A-100 exists under manufacturer 7 as well. A code alone therefore does not
    // identify a product, and neither does class 1, sequence 1 without the manufacturer.
    dados::produto(t, P{8, 1, 1, "A-100", "SAPATO OUTRA FÁBRICA", "VERAO", 90, 0, "889001"});
    // These are the detail rows the cursor test counts: two sizes, one colour and two reference
    // prices. No other product gets any here, so moving away from this one must empty the detail
    // grids.
    dados::detalhes(t, 7, 1, 1, {QStringLiteral("37"), QStringLiteral("38")}, {QStringLiteral("PRETO")},
                    {{QStringLiteral("TAB1"), 100}, {QStringLiteral("TAB2"), 200}});
    dados::exec(t, QStringLiteral("insert into CLASSE (CODIGO, REPRESENTADA, DESCRICAO) values (2, 7, 'RASTEIRAS')"));
    // The discount list lives in the local database, not beside the products. It is emptied so
    // that the simulation starts from the base price and its SEQ numbers can be checked from the
    // beginning.
    dados::exec(inst.dm().local(), QStringLiteral("delete from PERMULTEM"));
  }

  // Lists the rows in the order the window holds them, as "7:A-100". Comparisons therefore check
  // order as well as content, and the prefix keeps the two A-100 products apart.
  static QStringList codigos(const TRepForDet033& w) {
    QStringList out;
    for (int r = 0; r < w.catalogo().size(); ++r)
      out << QStringLiteral("%1:%2").arg(w.catalogo().at(r).codLinha).arg(w.catalogo().at(r).codDaFabrica);
    return out;
  }
  static QStringList descricoes(const TRepForDet033& w) {
    QStringList out;
    for (int r = 0; r < w.catalogo().size(); ++r) out << w.catalogo().at(r).descricao;
    return out;
  }
  // A window that stays alive after it closes, so that it can be asked.
  static std::unique_ptr<TRepForDet033> janela(const QVariantMap& preset = {}) {
    // The unique_ptr owns the window, so the delete-on-close attribute is switched off before
    // anything can close it; otherwise Qt would delete it too. The preset goes in before abre(),
    // because the window has to open with its filters already set. EXPECT is used since
    // googletest's ASSERT cannot stand in a function that returns a value.
    auto w = std::make_unique<TRepForDet033>();
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    EXPECT_TRUE(app::applyPreset(w.get(), preset).isEmpty());
    abre(w.get());
    return w;
  }

  testsupport::TestInstallation inst;
  testsupport::ScriptedDialogs dlg;
};

}  // namespace

// The one LIKE of the program (the product search and the dataset filters).
TEST(LikeMatch, KeepsItsWildcardsAndCase) {
  // Each row is matched twice, once per case rule. "%S_C%" finds SAPATO SOCIAL through "SOC", the
  // underscore standing for exactly one character, so "__" fails on "ABC" and "_" fails on empty
  // text.
  struct Caso {
    const char* texto;
    const char* padrao;
    bool casa;         // as the database compares
    bool casaSemCaso;  // case-insensitive (the dataset filter's option)
  } casos[] = {
      {"SAPATO SOCIAL", "%PATO%", true, true},
      {"SAPATO SOCIAL", "%pato%", false, true},
      {"SAPATO SOCIAL", "%S_C%", true, true},
      {"SAPATO SOCIAL", "SAP%CIAL", true, true},
      {"SAPATO SOCIAL", "SAP%X", false, false},
      {"SAPATO SOCIAL", "SAPATO", false, false},  // the whole text, not a prefix
      {"SAPATO SOCIAL", "%SOCIA", false, false},
      {"", "%%", true, true},
      {"", "_", false, false},
      {"", "", true, true},
      {"ABC", "_BC", true, true},
      {"ABC", "__", false, false},
      {"ABC", "___", true, true},
      {"A\\%B", "%\\%%", true, true},  // no escape character: the backslash is a letter
      {"A%B", "%\\%%", false, false},
      {"AAB", "%AB", true, true},  // the last % takes back what it skipped
      {"ABABX", "%AB%X", true, true},
      {"ação", "AÇÃO", false, true},
      {"çà", "_À", false, true},
  };
  // The table holds UTF-8, so both sides are decoded before matching. Without that "ç" would count
  // as two characters, and "_À" could not match "çà" in the case-insensitive run.
  for (const auto& c : casos) {
    const QString texto = QString::fromUtf8(c.texto), padrao = QString::fromUtf8(c.padrao);
    EXPECT_EQ(core::likeMatch(texto, padrao), c.casa) << c.texto << " like " << c.padrao;
    EXPECT_EQ(core::likeMatch(texto, padrao, Qt::CaseInsensitive), c.casaSemCaso) << c.texto << " like " << c.padrao;
  }
}

TEST_F(Consulta, CatalogueSearchesAndFiltersInMemory) {
  using registry::productlookup::Campo;
  using registry::productlookup::Catalogo;
  using registry::productlookup::Comparacao;
  // The catalogue is used here without a window. It is loaded with empty filters, so all six
  // products are in memory, and sorted once before the loop; the expected strings depend on
  // filtra() keeping that order.
  Catalogo c;
  c.carrega(inst.dm().trans(), {});
  c.ordena(Catalogo::Ordem::Descricao);
  // The filters are manufacturer, class and collection, where 0 or an empty string leaves that one
  // open. An empty search text likewise accepts whatever the filters let through.
  struct Caso {
    registry::productlookup::Filtros filtros;
    Campo campo;
    const char* texto;
    Comparacao comparacao;
    const char* esperado;  // manufacturer:code, in description order
  } casos[] = {
      {{}, Campo::Descricao, "SAPATO", Comparacao::Contem, "7:A-050 8:A-100 7:A-100"},
      {{7, 0, QString()}, Campo::Descricao, "SA", Comparacao::Contem, "7:A-050 7:B-300 7:B-400 7:A-100"},
      {{}, Campo::Descricao, "S_L", Comparacao::Contem, "7:B-300"},
      {{}, Campo::Descricao, "BOTA%ALTO", Comparacao::Contem, "7:A-200"},
      {{}, Campo::Descricao, "sapato", Comparacao::Contem, ""},
      {{7, 2, QString()}, Campo::CodDaFabrica, "-", Comparacao::Contem, "7:B-300 7:B-400"},
      {{}, Campo::CodLinha, "8", Comparacao::Igual, "8:A-100"},
      {{}, Campo::CodLinha, "8X", Comparacao::Igual, ""},
      {{0, 0, QStringLiteral("INVERNO")}, Campo::Descricao, "", Comparacao::Contem, "7:B-400"},
      {{0, 0, QStringLiteral("OUTONO")}, Campo::Descricao, "", Comparacao::Contem, ""},
      {{}, Campo::CodBarra, "789003", Comparacao::Igual, "7:B-300"},
      {{}, Campo::CodBarra, "78900", Comparacao::Igual, ""},
  };
  // One catalogue serves all the rows, so each call must start again from the loaded set and not
  // from the previous result. The lower-case "sapato" leaves nothing, yet the next row finds B-300
  // and B-400. "8X" on the numeric manufacturer column gives no rows instead of being read as 8.
  for (const auto& k : casos) {
    c.filtra(k.filtros, registry::productlookup::Pesquisa{k.campo, QString::fromUtf8(k.texto), k.comparacao});
    QStringList achados;
    for (int r = 0; r < c.size(); ++r) achados << QStringLiteral("%1:%2").arg(c.at(r).codLinha).arg(c.at(r).codDaFabrica);
    EXPECT_EQ(achados.join(QLatin1Char(' ')), QString::fromLatin1(k.esperado)) << k.texto;
  }
}

TEST_F(Consulta, OpenerFiltersThenTypingNarrowsInMemoryOrderedByDescription) {
  // The opener's manufacturer and collection leave three products. B-300 is out because "VERAO 2"
  // is not the same collection.
  auto w = janela({{QStringLiteral("FilRepTra"), 7}, {QStringLiteral("FilColTra"), QStringLiteral("VERAO")}});
  EXPECT_EQ(w->FRep->text(), QStringLiteral("FÁBRICA SETE"));
  EXPECT_EQ(w->FCol->text(), QStringLiteral("VERAO"));
  // Before any typing the rows follow the product key, sequences 1, 2 and 3 of class 1. By
  // description A-200 (BOTA) would come first; that order appears once a search runs.
  EXPECT_EQ(codigos(*w), (QStringList{QStringLiteral("7:A-100"), QStringLiteral("7:A-200"), QStringLiteral("7:A-050")}));
  // a product registered meanwhile is not seen by the search: it runs on what was read
  dados::produto(inst.dm().trans(), dados::Produto{7, 1, 9, "A-900", "SAPATO NOVO", "VERAO"});
  // Keys pressed in the grid reach the search field and are turned into capitals. "PAT" finds two
  // products; SAPATO NOVO would be a third if the search went back to the database.
  digita(w->DBGridPro, QStringLiteral("pat"));
  EXPECT_EQ(w->CamPes->text(), QStringLiteral("PAT"));
  EXPECT_EQ(descricoes(*w), (QStringList{QStringLiteral("MOCASSIM SAPATO"), QStringLiteral("SAPATO SOCIAL")}));
  // emptying the text reads the table again, with the opener's filters
  for (int i = 0; i < 3; ++i) tecla(w->DBGridPro, Qt::Key_Backspace);
  EXPECT_TRUE(w->CamPes->text().isEmpty());
  // The count is now four: the three seen at opening plus A-900, inserted after it. This shows
  // that the table was really read again and not just restored from memory.
  EXPECT_EQ(w->catalogo().size(), 4);
  for (int r = 0; r < w->catalogo().size(); ++r) {
    EXPECT_EQ(w->catalogo().at(r).codLinha, 7);
    EXPECT_EQ(w->catalogo().at(r).linha, QStringLiteral("VERAO"));
  }
}

TEST_F(Consulta, CollectionAndBarCodeMatchWholeOtherColumnsContain) {
  auto w = janela({{QStringLiteral("FilRepTra"), 7}});
  // the collection title makes it the search column
  Q_EMIT w->DBGridPro->horizontalHeader()->sectionClicked(6);
  EXPECT_EQ(w->Tipo, 6);
  EXPECT_EQ(w->DBGridPro->model()->headerData(6, Qt::Horizontal).toString(), QStringLiteral("COLEÇÃO"));
  // A collection matches whole, so "VERA" finds nothing and one more letter brings up A-100, A-200
  // and A-050.
  digita(w->DBGridPro, QStringLiteral("VERA"));
  EXPECT_EQ(w->catalogo().size(), 0);
  digita(w->DBGridPro, QStringLiteral("O"));
  EXPECT_EQ(w->catalogo().size(), 3);  // "VERAO 2" is another collection
  Q_EMIT w->DBGridPro->horizontalHeader()->sectionClicked(1);  // factory code: contains
  // Changing the search column has to drop the text typed for the old one, otherwise "VERAO" would
  // be searched among the factory codes.
  EXPECT_TRUE(w->Edit1->text().isEmpty());
  // All five codes contain a "0". The second one makes the text "00", which A-050 lacks, so four
  // remain.
  digita(w->DBGridPro, QStringLiteral("0"));
  EXPECT_EQ(w->catalogo().size(), 5);
  digita(w->DBGridPro, QStringLiteral("0"));
  EXPECT_EQ(codigos(*w), (QStringList{QStringLiteral("7:A-100"), QStringLiteral("7:A-200"), QStringLiteral("7:B-300"),
                                      QStringLiteral("7:B-400")}));  // in factory-code order
  // a title that cannot be searched marks nothing
  Q_EMIT w->DBGridPro->horizontalHeader()->sectionClicked(3);
  // Column 3 is the price. Clicking its title must leave the earlier search column, the factory
  // code, in force.
  EXPECT_EQ(w->Tipo, 1);
}

TEST_F(Consulta, KeysOutsideTheAcceptedSetDoNotSearch) {
  auto w = janela();
  const int todos = w->catalogo().size();
  EXPECT_EQ(todos, 6);
  // Neither character is accepted by the grid, so the text stays empty and the six rows stay
  // listed. The count is taken at the start so that the checks compare with the full list.
  digita(w->DBGridPro, QStringLiteral("ã*"));
  EXPECT_TRUE(w->Edit1->text().isEmpty());
  EXPECT_EQ(w->catalogo().size(), todos);
  // typed in the search field the sign shows there, but starts no search
  w->CamPes->setFocus();
  digita(w->CamPes, QStringLiteral("*"));
  EXPECT_EQ(w->CamPes->text(), QStringLiteral("*"));
  EXPECT_EQ(w->catalogo().size(), todos);
  digita(w->CamPes, QStringLiteral("a"));  // now the whole text is searched
  // Edit1 holds the text being searched, while CamPes shows what was typed. The asterisk is no
  // wildcard here, so "*A" looks for a real asterisk and no description has one.
  EXPECT_EQ(w->Edit1->text(), QStringLiteral("*A"));
  EXPECT_EQ(w->catalogo().size(), 0);
}

TEST_F(Consulta, StartRowStartProductAndPromotionsInGreen) {
  // NumLer is a row counted from zero, so 2 means the third row. It is the fallback when the
  // starting product, here 9/1/1, is not in the list.
  auto w = janela({{QStringLiteral("NumLer"), 2}, {QStringLiteral("CodLinhaS"), 9}, {QStringLiteral("CodClasseS"), 1},
                   {QStringLiteral("SeqUsuarioS"), 1}});
  EXPECT_EQ(w->linhaAtual(), 2);  // no such product: the third row
  // This time the key 7/2/2 exists, so the cursor goes to that product.
  auto w2 = janela({{QStringLiteral("CodLinhaS"), 7}, {QStringLiteral("CodClasseS"), 2}, {QStringLiteral("SeqUsuarioS"), 2}});
  ASSERT_NE(w2->produtoAtual(), nullptr);
  EXPECT_EQ(w2->produtoAtual()->codDaFabrica, QStringLiteral("B-400"));
  const int bota = w2->catalogo().localiza(7, 1, 2);
  const int sandalia = w2->catalogo().localiza(7, 2, 1);  // deactivated: listed like any other
  ASSERT_GE(sandalia, 0);
  auto* m = w2->DBGridPro->model();
  // State 4 gives the row its green. For the deactivated product the model returns an invalid
  // variant, which leaves the view to use its normal text colour.
  EXPECT_EQ(m->data(m->index(bota, 2), Qt::ForegroundRole).value<QColor>(), QColor(0, 128, 0));
  EXPECT_FALSE(m->data(m->index(sandalia, 2), Qt::ForegroundRole).isValid());
  EXPECT_EQ(m->data(m->index(bota, 3), Qt::DisplayRole).toString(), QStringLiteral("150,00"));
}

TEST_F(Consulta, HowTheWindowClosesDependsOnItsOpener) {
  // Each row is an opener's preset, one action and whether the window must then be gone. Enter
  // normally closes, but NaoSai or PeloInicial set to 9 keeps the window open when it is pressed
  // in the grid. With Ret set, Enter in the search field closes in spite of NaoSai, and Esc closes
  // from the grid too. Esc in the field and the select button close even a modeless window.
  struct Caso {
    const char* como;
    QVariantMap preset;
    std::function<void(TRepForDet033&)> faz;
    bool fecha;
  } casos[] = {
      {"Enter", {}, [](TRepForDet033& w) { tecla(w.DBGridPro, Qt::Key_Return); }, true},
      {"Enter, NaoSai", {{QStringLiteral("NaoSai"), 9}}, [](TRepForDet033& w) { tecla(w.DBGridPro, Qt::Key_Return); }, false},
      {"Enter in the field, Ret and NaoSai",
       {{QStringLiteral("Ret"), 1}, {QStringLiteral("NaoSai"), 9}},
       [](TRepForDet033& w) { tecla(w.CamPes, Qt::Key_Return); },
       true},
      {"Enter, modeless", {{QStringLiteral("PeloInicial"), 9}}, [](TRepForDet033& w) { tecla(w.DBGridPro, Qt::Key_Return); }, false},
      {"double click, modeless",
       {{QStringLiteral("PeloInicial"), 9}},
       [](TRepForDet033& w) { Q_EMIT w.DBGridPro->doubleClicked(w.DBGridPro->currentIndex()); },
       false},
      {"Esc in the field, modeless", {{QStringLiteral("PeloInicial"), 9}}, [](TRepForDet033& w) { tecla(w.CamPes, Qt::Key_Escape); }, true},
      {"SELECIONA, modeless", {{QStringLiteral("PeloInicial"), 9}}, [](TRepForDet033& w) { w.SpeedButton1->click(); }, true},
      {"Esc in the grid", {}, [](TRepForDet033& w) { tecla(w.DBGridPro, Qt::Key_Escape); }, false},
      {"Esc in the grid, Ret", {{QStringLiteral("Ret"), 1}}, [](TRepForDet033& w) { tecla(w.DBGridPro, Qt::Key_Escape); }, true},
  };
  for (const auto& c : casos) {
    // A new window for each row, since an action may have closed the last one. janela() keeps it
    // alive after closing, which is why its visibility can still be read.
    auto w = janela(c.preset);
    c.faz(*w);
    EXPECT_EQ(!w->isVisible(), c.fecha) << c.como;
  }
}

TEST_F(Consulta, TheOpenerGetsTheProductUnderTheCursorOrNothing) {
  QString digitado;
  // Takes the place of the modal loop: show, type, close. It returns 0, yet a product is expected
  // back, so the outcome must come from the row under the cursor and not from the dialog's result
  // code. The text is captured by reference and can change between calls.
  dlg.onModal = [&digitado](QDialog* d) {
    d->show();
    digita(d->findChild<QTableView*>(QStringLiteral("DBGridPro")), digitado);
    d->close();
    return 0;
  };
  digitado = QStringLiteral("BOTA");
  registry::productlookup::AberturaConsulta a;
  a.FilRepTra = 7;
  a.Ret = 1;
  // Typing "BOTA" leaves one row under the cursor, 7/1/2. The ASSERT below has to come before the
  // optional is dereferenced.
  const auto p = registry::productlookup::consultaProduto(a);
  ASSERT_TRUE(p.has_value());
  EXPECT_EQ(p->codLinha, 7);
  EXPECT_EQ(p->codClasse, 1);
  EXPECT_EQ(p->seqUsuario, 2);
  EXPECT_EQ(p->codDaFabrica, QStringLiteral("A-200"));
  EXPECT_EQ(p->ativado, 4);
  digitado.clear();
  // The same lookup opened by its number gives back a row of named values. Nothing is typed this
  // time; the product filter "B-4" is enough to reach B-400.
  const auto row = app::abreConsulta(33, {{QStringLiteral("FilProTra"), QStringLiteral("B-4")}});
  ASSERT_TRUE(row.has_value());
  EXPECT_EQ(row->value(QStringLiteral("DESCRICAO")).toString(), QStringLiteral("SAPATILHA"));
  digitado = QStringLiteral("ZZZ");
  // No row matches, so there is no product under the cursor and the opener must get an empty
  // result, not the last row seen.
  EXPECT_FALSE(app::abreConsulta(33).has_value());
}

TEST_F(Consulta, FilterButtonsClearWhatNoLongerHolds) {
  dados::StandIn rep(23), cla(25);
  dlg.onModal = [&](QDialog* d) { return (rep.responde(d) || cla.responde(d)) ? 1 : 0; };
  auto w = janela();
  // Classes belong to a manufacturer, so the button refuses with a message until one is chosen.
  w->ClasseClick();  // no manufacturer yet
  EXPECT_EQ(dlg.texts().last(), QStringLiteral("VOCÊ DEVE ESCOLHER UMA REPRESENTADAS"));
  rep.escolha = {{QStringLiteral("CODIGO"), 7}, {QStringLiteral("NOME"), QStringLiteral("FÁBRICA SETE")}};
  w->RepresentadaClick();
  cla.escolha = {{QStringLiteral("CODIGO"), 2}, {QStringLiteral("DESCRICAO"), QStringLiteral("RASTEIRAS")}};
  w->ClasseClick();
  EXPECT_EQ(w->FCla->text(), QStringLiteral("RASTEIRAS"));
  EXPECT_EQ(codigos(*w), (QStringList{QStringLiteral("7:B-300"), QStringLiteral("7:B-400")}));
  rep.escolha = {{QStringLiteral("CODIGO"), 8}};
  w->RepresentadaClick();
  // A class code means nothing under another manufacturer. Keeping class 2 while moving to
  // manufacturer 8 would list nothing, since its one product is in class 1.
  EXPECT_EQ(w->FilCla, 0);
  EXPECT_EQ(w->FCla->text(), QStringLiteral("CLAS.sem filtro"));
  EXPECT_EQ(w->FCol->text(), QStringLiteral("COLEC.sem filtro"));
  EXPECT_EQ(codigos(*w), QStringList{QStringLiteral("8:A-100")});
  // Leaving the lookup without a choice gives a message but keeps the filter that was there, still
  // 8.
  rep.escolha.clear();
  w->RepresentadaClick();
  EXPECT_EQ(dlg.texts().last(), QStringLiteral("REPRESENTADA NÃO SELECIONADA"));
  EXPECT_EQ(w->FilRep, 8);
  // Undoing the manufacturer filter brings back all six products.
  w->DesfazRepClick();
  EXPECT_EQ(w->FRep->text(), QStringLiteral("REP.sem filtro"));
  EXPECT_EQ(w->catalogo().size(), 6);
}

TEST_F(Consulta, DetailsAndPictureFollowTheCursor) {
  const QString fotos = inst.folder() + QStringLiteral("/Fotos7");
  QDir().mkpath(fotos);
  // One small image is saved under several names; what matters is where each file lies and how it
  // is named, not what it shows.
  QImage img(40, 20, QImage::Format_RGB32);
  img.fill(Qt::blue);
  ASSERT_TRUE(img.save(fotos + QStringLiteral("/a-100.JPG"), "JPG"));  // named in another case
  ASSERT_TRUE(img.save(inst.folder() + QStringLiteral("/B-400.jpg"), "JPG"));  // outside the folder
  // The link sits inside the folder but leads out of it, so a check of the link's own path alone
  // would accept it.
  QFile::link(inst.folder() + QStringLiteral("/B-400.jpg"), fotos + QStringLiteral("/B-300.jpg"));
  auto w = janela({{QStringLiteral("FilRepTra"), 7}});
  // Moves the cursor by product key, because row numbers depend on the current order. Setting the
  // current index is what triggers the reading of details and picture.
  auto vai = [&](int l, int c, int s) {
    w->DBGridPro->setCurrentIndex(w->DBGridPro->model()->index(w->catalogo().localiza(l, c, s), 0));
  };
  vai(7, 1, 1);
  EXPECT_FALSE(w->Image1->isHidden());
  EXPECT_FALSE(w->Image1->pixmap().isNull());
  EXPECT_EQ(w->DBGrTamPro->rows()->rowCount(), 2);
  EXPECT_EQ(w->DBGrCorPro->rows()->value(0, QStringLiteral("DESCRICAO")).toString(), QStringLiteral("PRETO"));
  EXPECT_EQ(w->DBGrPrePro->rows()->rowCount(), 2);
  vai(7, 2, 2);  // its picture lies outside the folder
  EXPECT_TRUE(w->Image1->isHidden());
  EXPECT_EQ(w->DBGrTamPro->rows()->rowCount(), 0);
  vai(7, 2, 1);  // a link out of the folder
  EXPECT_TRUE(w->Image1->isHidden());
  // Going back to the first product shows that a hidden picture comes back and that the state does
  // not stick.
  vai(7, 1, 1);
  EXPECT_FALSE(w->Image1->isHidden());
  // a code that names another folder finds nothing
  EXPECT_TRUE(registry::productlookup::arquivoFigura(fotos, QStringLiteral("../B-400")).isEmpty());
  // printed layouts put the stand-in picture in place of a missing one
  EXPECT_TRUE(registry::productlookup::arquivoFiguraOuIndisponivel(fotos, QStringLiteral("X")).isEmpty());
  ASSERT_TRUE(img.save(inst.folder() + QStringLiteral("/IMAIND.JPG"), "JPG"));
  EXPECT_EQ(registry::productlookup::arquivoFiguraOuIndisponivel(fotos, QStringLiteral("X")),
            inst.folder() + QStringLiteral("/IMAIND.JPG"));
}

TEST(Simulacao, FiguresOfTheDocumentCalculation) {
  using core::Money;
  // Builds amounts from text with a point as the decimal sign, so no floating-point value gets
  // into the expectations. The parse result is dereferenced unchecked, so the table must hold
  // well-formed numbers.
  auto m = [](const char* t) { return *Money::parse(QString::fromLatin1(t), QLatin1Char('.')); };
  // Discounts apply one after another: 100 less 10% is 90, less 5% is 85.5, where a single 15%
  // would give 85. IPI is then added, giving 94.05, and ST is taken on that sum, giving 112.86. A
  // zero in the list changes nothing.
  struct Caso {
    const char* base;
    std::vector<Money> lista;
    const char* ipi;
    const char* st;
    const char* liquido;
    const char* total;
  } casos[] = {
      {"100", {m("10"), m("5")}, "10", "20", "85.5", "112.86"},
      {"100", {}, "10", "20", "100", "132"},
      {"100", {m("10"), m("0"), m("5")}, "10", "20", "85.5", "112.86"},
      // each step is kept to four decimals: 33.3333 - 10% = 30.0000
      {"33.3333", {m("10")}, "0", "0", "30", "30"},
      // 19.99 - 12.5% = 17.49125, a half: to the even 17.4912; IPI 0.87456 -> 0.8746
      {"19.99", {m("12.5")}, "5", "0", "17.4912", "18.3658"},
  };
  for (const auto& c : casos) {
    const auto s = registry::productlookup::simulaDesconto(m(c.base), c.lista, m(c.ipi), m(c.st));
    EXPECT_EQ(s.comDesconto, m(c.liquido)) << c.base;
    EXPECT_EQ(s.comImpostos, m(c.total)) << c.base;
  }
}

TEST_F(Consulta, SimulationPanelEditsTheListForAllItems) {
  auto w = janela({{QStringLiteral("FilRepTra"), 7}});
  w->DBGridPro->setCurrentIndex(w->DBGridPro->model()->index(w->catalogo().localiza(7, 1, 1), 0));
  // F3 opens the panel for the product under the cursor, so the cursor is placed on 7/1/1 first,
  // the one with known taxes.
  tecla(w->DBGridPro, Qt::Key_F3);
  ASSERT_FALSE(w->TelaPerMul->isHidden());
  EXPECT_EQ(w->Label7->text(), QStringLiteral("A-100"));
  EXPECT_EQ(w->PrecoBase->text(), QStringLiteral("100,00"));
  EXPECT_EQ(w->PercIpiSim->text(), QStringLiteral("10,00"));
  EXPECT_EQ(w->ComDesconto->text(), QStringLiteral("100,00"));  // an empty list: the base price
  EXPECT_EQ(w->ComImpostos->text(), QStringLiteral("132,00"));
  // Each percentage is stored as its own row and the figures are worked out again at once: 100,00
  // becomes 85,50, and 112,86 with taxes.
  for (const char* p : {"10", "5"}) {
    w->PerMul->setText(QString::fromLatin1(p));
    w->GravaClick();
  }
  EXPECT_EQ(w->ComDesconto->text(), QStringLiteral("85,50"));
  EXPECT_EQ(w->ComImpostos->text(), QStringLiteral("112,86"));
  w->PerMul->setText(QStringLiteral(","));  // not a number: nothing stored
  w->GravaClick();
  auto& local = inst.dm().local();
  EXPECT_EQ(dados::conta(local, QStringLiteral("select count(*) from PERMULTEM")), 2);
  // Together with the count this shows the rows are numbered up to 2 and that the rejected comma
  // used up no number.
  EXPECT_EQ(dados::conta(local, QStringLiteral("select max(SEQ) from PERMULTEM")), 2);
  // a reference price as the base
  w->DBGrid1->locate(QStringLiteral("REFERENCIA"), QStringLiteral("TAB2"));
  // Double-clicking a reference price makes it the base while the discount list stays: 200 less
  // 10% is 180, less 5% is 171,00.
  w->DBGrid1DblClick();
  EXPECT_EQ(w->PrecoBase->text(), QStringLiteral("200,00"));
  EXPECT_EQ(w->ComDesconto->text(), QStringLiteral("171,00"));
  // "Deleta" takes the row under the cursor and goes back to the product's price
  w->GridPerMul->first();
  w->DeletaClick();
  EXPECT_EQ(dados::conta(local, QStringLiteral("select count(*) from PERMULTEM")), 1);
  EXPECT_EQ(w->PrecoBase->text(), QStringLiteral("100,00"));
  EXPECT_EQ(w->ComDesconto->text(), QStringLiteral("95,00"));
  tecla(w->PerMul, Qt::Key_Escape);
  EXPECT_TRUE(w->TelaPerMul->isHidden());
}

TEST_F(Consulta, MinimisingIsRefused) {
  auto w = janela();
  w->setWindowState(Qt::WindowMinimized);
  // The refusal depends on events, so they are processed before the state is read. The minimised
  // flag must be gone again and the message shown.
  processa();
  EXPECT_FALSE(w->windowState() & Qt::WindowMinimized);
  EXPECT_TRUE(dlg.texts().contains(QStringLiteral("Vc não tem permissão para minimizar")));
}

TEST_F(Consulta, OpenerFiltersShowTheirNamesOrTheCodeWhenThereIsNone) {
  // A code without a name is shown as the number itself, while 0 gives the "sem filtro" label. An
  // unknown code still filters: it must list no rows, not fall back to all of them.
  struct Caso {
    int rep, cla;
    const char* fRep;
    const char* fCla;
    int linhas;
  } casos[] = {
      {7, 2, "FÁBRICA SETE", "RASTEIRAS", 2},
      {9, 0, "9", "CLAS.sem filtro", 0},  // no such manufacturer
      {7, 5, "FÁBRICA SETE", "5", 0},     // no such class
  };
  for (const auto& c : casos) {
    auto w = janela({{QStringLiteral("FilRepTra"), c.rep}, {QStringLiteral("FilClaTra"), c.cla}});
    EXPECT_EQ(w->FRep->text(), QString::fromUtf8(c.fRep)) << c.rep << "/" << c.cla;
    EXPECT_EQ(w->FCla->text(), QString::fromUtf8(c.fCla)) << c.rep << "/" << c.cla;
    EXPECT_EQ(w->catalogo().size(), c.linhas) << c.rep << "/" << c.cla;
  }
}
