// Product maintenance and deletion (118): what it lists, what it refuses,
// and deletions done whole or not at all.
#include <QTest>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <gtest/gtest.h>

#include "Dados.h"
#include "patterns/Helpers.h"
#include "registry/maintenance/GradeEditavel.h"
#include "registry/maintenance/Manutencao.h"
#include "registry/maintenance/RepIteDet118.h"
#include "support/TestEnv.h"

using namespace patterns;

namespace {

// Fixture for the maintenance window and the deletion functions behind it. SetUp writes the same
// set of details under each product, so the row counts per table tell exactly what a deletion
// took. Tests open the window with janela(), fill its header through cabecalho() to load the list,
// act on it, and then compare linhas() for manufacturer 7 with the expected figures; manufacturer
// 8 is there to show that nothing outside the selection is touched.
class Manutencao : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& t = inst.dm().trans();
    dados::representada(t, 7, QStringLiteral("FÁBRICA SETE"));
    dados::representada(t, 8, QStringLiteral("OITO"));
    dados::exec(t, QStringLiteral("insert into CLASSE (CODIGO, REPRESENTADA, DESCRICAO) values (1, 7, 'SOCIAL')"));
    dados::exec(t, QStringLiteral("insert into CLASSE (CODIGO, REPRESENTADA, DESCRICAO) values (2, 7, 'ESPORTE')"));
    using P = dados::Produto;
    // Four products of manufacturer 7 over two classes and two collections, so that class 2 with
    // VERAO picks out B-400 alone. Manufacturer 8 repeats the key 1/1 and the code A-100, which
    // would expose a deletion that forgets the manufacturer.
    const P produtos[] = {{7, 1, 1, "A-100", "SAPATO SOCIAL", "VERAO"},   {7, 1, 2, "A-200", "BOTA", "VERAO"},
                          {7, 2, 1, "B-300", "TENIS", "INVERNO"},         {7, 2, 2, "B-400", "CHUTEIRA", "VERAO"},
                          {8, 1, 1, "A-100", "SAPATO DA OITO", "VERAO"}};
    for (const P& p : produtos) {
      dados::produto(t, p);
      // Two sizes, two colours and two prices per product. Manufacturer 7 therefore starts at 4,
      // 8, 8, 8 rows and manufacturer 8 at 1, 2, 2, 2.
      dados::detalhes(t, p.rep, p.cla, p.seq, {QStringLiteral("37"), QStringLiteral("38")},
                      {QStringLiteral("PRETO"), QStringLiteral("BRANCO")},
                      {{QStringLiteral("TAB1"), 10}, {QStringLiteral("TAB2"), 20}});
    }
    int id = 0;
    // Dated discounts point to a product by its code, not by its full key. Z-999 has no product at
    // all and A-200 has no discount, so manufacturer 7 starts with four rows here. The first pair
    // is spelled out so that the compiler can deduce the list's type.
    for (auto [rep, cod] : {std::pair{7, "A-100"}, {7, "B-300"}, {7, "B-400"}, {7, "Z-999"}, {8, "A-100"}})
      data::Records(t).insert("PRODESDAT", {{"ID", ++id}, {"CODREP", rep}, {"DESCONTO", 5}, {"CODPRO", cod}});
  }
  db::Connection& t() { return inst.dm().trans(); }
  int conta(const char* sql) { return dados::conta(t(), QString::fromLatin1(sql)); }
  // Rows of a manufacturer in each catalogue table.
  QList<int> linhas(int rep) {
    const QString r = QString::number(rep);
    // The order is products, sizes, colours, prices, dated discounts, and the expected lists
    // follow it. The manufacturer's column has a different name in several of these tables, so
    // each needs its own condition.
    return {dados::conta(t(), QStringLiteral("select count(*) from PRODUTO where COD_LINHA = ") + r),
            dados::conta(t(), QStringLiteral("select count(*) from TAMPRO where CODIGOFORNECEDOR = ") + r),
            dados::conta(t(), QStringLiteral("select count(*) from CORPRO where CODIGOFORNECEDOR = ") + r),
            dados::conta(t(), QStringLiteral("select count(*) from PREPRO where LINHA = ") + r),
            dados::conta(t(), QStringLiteral("select count(*) from PRODESDAT where CODREP = ") + r)};
  }
  std::unique_ptr<TRepForDet118> janela() {
    auto w = std::make_unique<TRepForDet118>();
    // The unique_ptr owns the window, so closing must not delete it as well. Events are processed
    // after opening so that the focus has settled before a test types.
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    abre(w.get());
    processa();
    return w;
  }
  // Types the header and leaves the class field, which loads the list.
  void cabecalho(TRepForDet118& w, const QString& rep, const QString& col = {}, const QString& cla = {}) {
    // Going into the header first closes any list still loaded, so one window can be used for
    // several selections in a row.
    w.CodigoRep->setFocus();
    processa();
    // All three fields are emptied, because text left from an earlier call would otherwise be
    // added to the new value.
    for (QLineEdit* e : {w.CodigoRep, w.Colecao, w.CodCla}) e->clear();
    digita(w.CodigoRep, rep);
    // Enter moves on to the next field and the checks run on leaving, so events are processed
    // after each one. Typing ahead of that could land in the wrong field. Enter in the class field
    // is the step that loads the list.
    tecla(w.CodigoRep, Qt::Key_Return);
    processa();
    digita(w.Colecao, col);
    tecla(w.Colecao, Qt::Key_Return);
    processa();
    digita(w.CodCla, cla);
    tecla(w.CodCla, Qt::Key_Return);
    processa();
  }
  // Here the bare factory code is enough, since a loaded list holds one manufacturer at a time.
  QStringList codigos(const TRepForDet118& w) {
    QStringList out;
    for (int r = 0; r < w.catalogo().size(); ++r) out << w.catalogo().at(r).codDaFabrica;
    return out;
  }

  testsupport::TestInstallation inst;
  testsupport::ScriptedDialogs dlg;
};

}  // namespace

TEST_F(Manutencao, HeaderNarrowsTheListAndAnUnknownClassListsNothing) {
  auto w = janela();
  cabecalho(*w, QStringLiteral("7"));
  EXPECT_EQ(w->LR->text(), QStringLiteral("FÁBRICA SETE"));
  // A class left empty turns into 0, which means every class.
  EXPECT_EQ(w->CodCla->text(), QStringLiteral("0"));
  EXPECT_EQ(codigos(*w), (QStringList{QStringLiteral("A-100"), QStringLiteral("A-200"), QStringLiteral("B-300"),
                                      QStringLiteral("B-400")}));
  // After loading, the cursor is on the last row, not the first, and the size grid already shows
  // that product's two rows.
  EXPECT_EQ(w->DBGridPro->currentIndex().row(), 3);  // on the last product
  EXPECT_EQ(w->tamanhos()->rowCount(), 2);
  // the search contains, on every column, in the list loaded
  w->CamPes->setFocus();
  // The search runs on the description: the capital A is in SAPATO SOCIAL, BOTA and CHUTEIRA but
  // not in TENIS, so B-300 drops out.
  digita(w->CamPes, QStringLiteral("a"));
  EXPECT_EQ(codigos(*w), (QStringList{QStringLiteral("A-100"), QStringLiteral("A-200"), QStringLiteral("B-400")}));
  tecla(w->CamPes, Qt::Key_Backspace);
  EXPECT_EQ(w->catalogo().size(), 4);
  // entering the header closes the list
  tecla(w->CamPes, Qt::Key_Escape);
  processa();
  EXPECT_TRUE(w->CodigoRep->hasFocus());
  EXPECT_EQ(w->catalogo().size(), 0);
  // Both conditions must hold. Class 2 has two products, but B-300 is INVERNO, so one remains.
  cabecalho(*w, QStringLiteral("7"), QStringLiteral("VERAO"), QStringLiteral("2"));
  EXPECT_EQ(w->LC->text(), QStringLiteral("ESPORTE"));
  EXPECT_EQ(codigos(*w), QStringList{QStringLiteral("B-400")});
  cabecalho(*w, QStringLiteral("7"), {}, QStringLiteral("9"));
  EXPECT_EQ(dlg.texts().last(), QStringLiteral("Registro Inexiste!"));
  // An unknown class must leave the list empty. Treating it as no class would put all the
  // manufacturer's products within reach of the mass deletion.
  EXPECT_EQ(w->catalogo().size(), 0);
}

TEST_F(Manutencao, RefusesWhatItMustRefuse) {
  auto w = janela();
  // an unknown manufacturer, or 0, keeps the focus
  w->CodigoRep->setFocus();
  processa();
  digita(w->CodigoRep, QStringLiteral("9"));
  tecla(w->CodigoRep, Qt::Key_Return);
  processa();
  EXPECT_EQ(dlg.texts().last(), QStringLiteral("Registro Inexiste!"));
  EXPECT_TRUE(w->CodigoRep->hasFocus());
  // The recorded messages are cleared so that the next check concerns the 0 alone. It holds the
  // focus just as an unknown manufacturer does, but without a message.
  dlg.clear();
  w->CodigoRep->setText(QStringLiteral("0"));
  tecla(w->CodigoRep, Qt::Key_Return);
  processa();
  EXPECT_TRUE(w->CodigoRep->hasFocus());
  EXPECT_TRUE(dlg.texts().isEmpty());
  // the class lookup needs a manufacturer
  w->CodigoRep->clear();
  w->ConsultaClasse();
  EXPECT_EQ(dlg.texts().last(), QStringLiteral("Erro - sem a empresa"));
  // mass deletions need one, and a Yes
  const auto antes = linhas(7);
  w->EliminaTodosClick();
  EXPECT_EQ(dlg.texts().last(), QStringLiteral("DEVE SER SELECIONADA A EMPRESA!!!"));
  w->EliminaReferenciasClick();
  EXPECT_EQ(dlg.texts().last(), QStringLiteral("DEVE SER SELECIONADA A EMPRESA!!!"));
  cabecalho(*w, QStringLiteral("7"));
  // No and Cancel must both leave the data alone, for each of the three deletions. The answer is
  // queued before the click because the question is asked while the click is being handled.
  for (auto resposta : {ui::Answer::No, ui::Answer::Cancel}) {
    dlg.queue(int(resposta));
    w->EliminaTodosClick();
    dlg.queue(int(resposta));
    w->EliminaReferenciasClick();
    dlg.queue(int(resposta));
    w->EliminaPosicionadoClick();
  }
  EXPECT_EQ(linhas(7), antes);
  // A refused deletion must also leave its button usable.
  EXPECT_TRUE(w->EliminaTodos->isEnabled());
}

TEST_F(Manutencao, DeletingOneProductTakesItsDetailsButNotItsDatedDiscount) {
  auto w = janela();
  cabecalho(*w, QStringLiteral("7"));
  // The cursor has to be moved to B-300, since loading leaves it on the last product.
  w->DBGridPro->setCurrentIndex(w->DBGridPro->model()->index(w->catalogo().localiza(7, 2, 1), 0));
  w->EliminaPosicionadoClick();
  // Two messages are recorded, the question and then the confirmation, so the question is the last
  // but one. No answer is queued here and the deletion goes ahead.
  EXPECT_EQ(dlg.records()[dlg.records().size() - 2].text, QStringLiteral("Elimina Registro Posicionado?"));
  EXPECT_EQ(dlg.texts().last(), QStringLiteral("Registro Excluído"));
  EXPECT_EQ(conta("select count(*) from PRODUTO where COD_LINHA = 7 and COD_CLASSE = 2 and SEQ_USUARIO = 1"), 0);
  for (const char* tabela : {"TAMPRO", "CORPRO"})
    EXPECT_EQ(dados::conta(t(), QStringLiteral("select count(*) from %1 where CODIGOFORNECEDOR = 7 and CODIGOCLASSE = 2 "
                                               "and SEQUENCIA = 1").arg(QString::fromLatin1(tabela))),
              0);
  EXPECT_EQ(conta("select count(*) from PREPRO where LINHA = 7 and CLASSE = 2 and SEQ = 1"), 0);
  // One product less means two rows less in each detail table: 4 to 3 and 8 to 6. The discounts
  // stay at 4, because B-300's is kept when a single product is deleted.
  EXPECT_EQ(linhas(7), (QList<int>{3, 6, 6, 6, 4}));
  EXPECT_EQ(linhas(8), (QList<int>{1, 2, 2, 2, 1}));
  EXPECT_EQ(codigos(*w), (QStringList{QStringLiteral("A-100"), QStringLiteral("A-200"), QStringLiteral("B-400")}));
  // The cursor stays at row 2, where B-400 has moved up into the freed place.
  EXPECT_EQ(w->DBGridPro->currentIndex().row(), 2);
}

TEST_F(Manutencao, MassDeletionTakesTheSelectionAndTheDiscountsLeftWithoutProduct) {
  // Called directly, without the window. The selection is manufacturer, class and collection, and
  // only B-400 meets all three.
  const auto r = registry::maintenance::eliminaTodosDaEmpresa(t(), {7, 2, QStringLiteral("VERAO")});
  ASSERT_TRUE(r.ok) << r.erro.toStdString();
  EXPECT_EQ(r.eliminados, 1);
  EXPECT_EQ(conta("select count(*) from PRODUTO where COD_LINHA = 7"), 3);
  // B-400 went; the orphan Z-999 too; the remaining products keep theirs
  EXPECT_EQ(conta("select count(*) from PRODESDAT where CODREP = 7 and CODPRO in ('A-100', 'B-300')"), 2);
  // Of the four discounts two remain. The same count without naming the codes shows that nothing
  // else was left behind.
  EXPECT_EQ(conta("select count(*) from PRODESDAT where CODREP = 7"), 2);
  EXPECT_EQ(linhas(8), (QList<int>{1, 2, 2, 2, 1}));

  auto w = janela();
  // With the manufacturer alone in the header the deletion covers every class and collection, so
  // the three products that remain all go, with their details and discounts.
  cabecalho(*w, QStringLiteral("7"));
  w->EliminaTodosClick();
  EXPECT_EQ(dlg.texts().last(), QStringLiteral("TODOS ELIMINADOS!!"));
  EXPECT_EQ(linhas(7), (QList<int>{0, 0, 0, 0, 0}));
  EXPECT_EQ(linhas(8), (QList<int>{1, 2, 2, 2, 1}));
  EXPECT_EQ(w->catalogo().size(), 0);
  // When the work is done, the button is enabled again and the grid visible, ready for another
  // selection.
  EXPECT_TRUE(w->EliminaTodos->isEnabled());
  EXPECT_FALSE(w->DBGridPro->isHidden());
  // nothing left: still "all deleted"
  w->EliminaTodosClick();
  EXPECT_EQ(dlg.texts().last(), QStringLiteral("TODOS ELIMINADOS!!"));
}

TEST_F(Manutencao, AFailedMassDeletionLeavesEverythingInPlace) {
  // another table still points to one of the products
  dados::exec(t(), QStringLiteral("create table TRAVA (L integer not null, C integer not null, S integer not null, "
                                  "foreign key (L, C, S) references PRODUTO (COD_LINHA, COD_CLASSE, SEQ_USUARIO))"));
  // This foreign key makes the database refuse to delete B-300. One refusal among four products is
  // enough to check that the other three come back.
  dados::exec(t(), QStringLiteral("insert into TRAVA (L, C, S) values (7, 2, 1)"));
  const auto antes = linhas(7);
  auto w = janela();
  cabecalho(*w, QStringLiteral("7"));
  w->EliminaTodosClick();
  EXPECT_FALSE(dlg.texts().contains(QStringLiteral("TODOS ELIMINADOS!!")));
  // Just the beginning is compared, since the message goes on after it.
  EXPECT_TRUE(dlg.texts().last().startsWith(QStringLiteral("ERRO - NENHUM PRODUTO FOI ELIMINADO")));
  // The counts must match in all five tables: sizes, colours, prices or discounts removed before
  // the refusal have to be restored as well.
  EXPECT_EQ(linhas(7), antes);
  EXPECT_EQ(w->catalogo().size(), 4);
  EXPECT_TRUE(w->EliminaTodos->isEnabled());
  // the single deletion of that product fails whole too
  EXPECT_THROW(registry::maintenance::eliminaProduto(t(), {7, 2, 1}), db::Error);
  EXPECT_EQ(linhas(7), antes);
}

TEST_F(Manutencao, ReferencePricesOfTheManufacturerGoTheProductsStay) {
  auto w = janela();
  // The header is narrowed on purpose to class 1 and VERAO, to show that this button ignores both:
  // all eight prices of the manufacturer go, not just those of A-100 and A-200.
  cabecalho(*w, QStringLiteral("7"), QStringLiteral("VERAO"), QStringLiteral("1"));
  w->EliminaReferenciasClick();
  EXPECT_EQ(dlg.texts().last(), QStringLiteral("Processo efetivado!!!"));
  EXPECT_EQ(linhas(7), (QList<int>{4, 8, 8, 0, 4}));  // every class and collection
  EXPECT_EQ(linhas(8), (QList<int>{1, 2, 2, 2, 1}));
}

TEST_F(Manutencao, DetailsAreEditedInPlaceAndDeletedOneRowAtATime) {
  auto w = janela();
  cabecalho(*w, QStringLiteral("7"));
  w->DBGridPro->setCurrentIndex(w->DBGridPro->model()->index(w->catalogo().localiza(7, 1, 1), 0));
  auto* tam = w->tamanhos();
  ASSERT_EQ(tam->rowCount(), 2);
  w->DBGrTamPro->setCurrentIndex(tam->index(0, 1));
  // The comma is the decimal sign here and the value reaches the table as 12.5. Setting the cell
  // only marks the row as pending; nothing is written until the cursor leaves it.
  EXPECT_TRUE(tam->setData(tam->index(0, 1), QStringLiteral("12,5"), Qt::EditRole));
  EXPECT_TRUE(tam->pendente());
  w->DBGrTamPro->setCurrentIndex(tam->index(1, 1));  // leaving the row writes it
  EXPECT_FALSE(tam->pendente());
  EXPECT_EQ(conta("select count(*) from TAMPRO where CODIGOFORNECEDOR = 7 and CODIGOCLASSE = 1 and SEQUENCIA = 1 and "
                  "SEQUENCIATAM = 1 and QTDVEN = 12.5"),
            1);
  // typed in the cell's own editor and confirmed with Enter: written, and
  // the details read again only once the grid has stored the cell
  w->DBGrTamPro->setFocus();
  w->DBGrTamPro->setCurrentIndex(tam->index(1, 1));
  // The first key opens the cell's editor, which takes the focus. The check that follows matters
  // because Enter must go to that editor and not to the grid.
  QTest::keyClicks(w->DBGrTamPro, QStringLiteral("3"));
  ASSERT_NE(QApplication::focusWidget(), w->DBGrTamPro) << "no editor";
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  // Several passes, because work queued by one round of events may itself queue more, and the
  // details are read again only after the cell is stored.
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  EXPECT_EQ(conta("select count(*) from TAMPRO where CODIGOFORNECEDOR = 7 and CODIGOCLASSE = 1 and SEQUENCIA = 1 and "
                  "SEQUENCIATAM = 2 and QTDVEN = 3"),
            1);
  // a price's reference is part of its key: the row read is the row written
  auto* pre = w->precos();
  // Row 1 is TAB2, whose price is 20. Writing it under the new name would miss the row, so the
  // reference as it was read has to find it.
  EXPECT_TRUE(pre->setData(pre->index(1, 0), QStringLiteral("TAB9"), Qt::EditRole));
  tecla(w->DBGrPrePro, Qt::Key_Return);  // reads the list again, writing first
  EXPECT_EQ(conta("select count(*) from PREPRO where LINHA = 7 and CLASSE = 1 and SEQ = 1 and REFERENCIA = 'TAB9' and "
                  "PRECO = 20"),
            1);
  // Still two prices: the row was renamed, not added as a third.
  EXPECT_EQ(conta("select count(*) from PREPRO where LINHA = 7 and CLASSE = 1 and SEQ = 1"), 2);
  // a colour another desk renamed meanwhile, renamed here too: refused in
  // words, the other desk's kept and shown
  auto* cor = w->cores();
  // The condition is built from the row as the grid read it, so the change made from outside hits
  // exactly the colour edited next.
  const QString primeira = QStringLiteral("CODIGOFORNECEDOR = 7 and CODIGOCLASSE = 1 and SEQUENCIA = 1 and "
                                          "SEQUENCIACOR = %1")
                               .arg(cor->linha(0).value(QStringLiteral("SEQUENCIACOR")).toInt());
  db::execute(t(), QStringLiteral("update CORPRO set DESCRICAO = 'DA OUTRA' where ") + primeira);
  // Cleared so that the whole message list can be compared: one warning and nothing else.
  dlg.clear();
  w->DBGrCorPro->setCurrentIndex(cor->index(0, 0));
  EXPECT_TRUE(cor->setData(cor->index(0, 0), QStringLiteral("DESTA"), Qt::EditRole));
  w->DBGrCorPro->setCurrentIndex(cor->index(1, 0));  // leaving the row writes it
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  EXPECT_EQ(dlg.texts(), QStringList{QStringLiteral("OUTRO USUÁRIO ALTEROU ESTE CADASTRO - ELE FOI RECARREGADO")});
  EXPECT_EQ(dados::conta(t(), QStringLiteral("select count(*) from CORPRO where DESCRICAO = 'DA OUTRA' and ") + primeira), 1);
  // After the refusal the grid has been read again, so it shows the stored name and not the
  // rejected one.
  EXPECT_EQ(w->cores()->linha(0).value(QStringLiteral("DESCRICAO")).toString(), QStringLiteral("DA OUTRA"));
  // a price up to the limit typed in its cell: stored to the cent, shown whole
  w->DBGrPrePro->setFocus();
  w->DBGrPrePro->setCurrentIndex(pre->index(1, 1));
  const QString limite = QStringLiteral("999.999.999,99");
  // Keys are sent one at a time because their target changes: the first goes to the grid and opens
  // the editor, the rest go to whichever widget then has the focus.
  for (int i = 0; i < limite.size(); ++i)
    QTest::keyClicks(i == 0 ? static_cast<QWidget*>(w->DBGrPrePro) : QApplication::focusWidget(), limite.mid(i, 1));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  w->DBGrPrePro->setCurrentIndex(pre->index(0, 1));  // leaving the row writes it
  EXPECT_EQ(conta("select count(*) from PREPRO where REFERENCIA = 'TAB9' and PRECO = 999999999.99"), 1);
  const QString mostrado = pre->index(1, 1).data().toString();
  EXPECT_EQ(mostrado, limite);
  // The column must be as wide as the text plus 4 pixels, otherwise the largest price would be cut
  // off on screen.
  EXPECT_GE(w->DBGrPrePro->columnWidth(1), w->DBGrPrePro->fontMetrics().horizontalAdvance(mostrado) + 4);
  // "Deleta": the row under the cursor, nothing else
  w->DBGrCorPro->setCurrentIndex(w->cores()->index(1, 0));
  w->DeletaCorClick();
  EXPECT_EQ(conta("select count(*) from CORPRO where CODIGOFORNECEDOR = 7 and CODIGOCLASSE = 1 and SEQUENCIA = 1"), 1);
  EXPECT_EQ(w->cores()->rowCount(), 1);
  w->DBGrPrePro->setCurrentIndex(w->precos()->index(0, 0));
  w->DeletaPreClick();
  EXPECT_EQ(dlg.texts().last(), QStringLiteral("REGISTRO EXCLUÍDO"));
  // One colour and one price have gone, each table falling from 8 to 7. Sizes, products and
  // discounts are as at the start, since the edits changed rows without adding or removing any.
  EXPECT_EQ(linhas(7), (QList<int>{4, 8, 7, 7, 4}));
}

TEST_F(Manutencao, AnEditLeftPendingIsWrittenToItsOwnProductWhenTheCursorMovesOn) {
  auto w = janela();
  cabecalho(*w, QStringLiteral("7"));
  auto vai = [&](int l, int c, int s) {
    w->DBGridPro->setCurrentIndex(w->DBGridPro->model()->index(w->catalogo().localiza(l, c, s), 0));
  };
  vai(7, 1, 1);
  auto* cor = w->cores();
  ASSERT_EQ(cor->rowCount(), 2);
  // The second colour is changed and its row never left, so the edit is still unwritten when the
  // product changes.
  EXPECT_TRUE(cor->setData(cor->index(1, 0), QStringLiteral("AZUL"), Qt::EditRole));
  // The order matters: the pending edit has to be written before the details of 7/2/1 replace the
  // rows, otherwise it would be lost or stored under the new product.
  vai(7, 2, 1);  // the details of another product are read: the edit goes first
  EXPECT_FALSE(cor->pendente());
  // The two products differ in class alone, so the class is the one part filled in: class 1 must
  // have the new name and class 2 must not.
  const char* azul = "select count(*) from CORPRO where DESCRICAO = 'AZUL' and CODIGOFORNECEDOR = 7 and CODIGOCLASSE = %1 "
                     "and SEQUENCIA = 1 and SEQUENCIACOR = 2";
  EXPECT_EQ(dados::conta(t(), QString::fromLatin1(azul).arg(1)), 1);
  EXPECT_EQ(dados::conta(t(), QString::fromLatin1(azul).arg(2)), 0);
  // The grid now shows the second product's own colour, so the edited text was not carried over on
  // screen either.
  EXPECT_EQ(w->cores()->linha(1).value(QStringLiteral("DESCRICAO")).toString(), QStringLiteral("BRANCO"));
}
