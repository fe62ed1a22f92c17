// Window 101: entries added below the last row, edited in the grid and
// written as the cursor leaves the row, filtered by salesperson, status and
// period, sorted by a title, given a salesperson with F2 and deleted.
#include <QDialog>
#include <QHeaderView>
#include <QTableView>

#include "Fixture.h"
#include "billing/RepIteDet101.h"
#include "catalogue/Fixture.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Fields.h"
#include "platform/ui/RadioGroup.h"
#include "registry/maintenance/GradeEditavel.h"

using catalogo_teste::mensagens;

namespace {

class Janela101 : public faturamento::Base {
 protected:
  void SetUp() override {
    Base::SetUp();
    w = std::make_unique<TRepForDet101>();
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    catalogo_teste::abre(w.get());
  }
  void TearDown() override { w.reset(); }
  void edita(int linha, int coluna, const QString& texto) {
    ASSERT_TRUE(w->grade()->setData(w->grade()->index(linha, coluna), texto, Qt::EditRole));
  }
  QStringList lista() {
    QStringList out;
    for (int r = 0; r < w->grade()->rowCount(); ++r) {
      const auto l = w->grade()->linha(r);
      out << QStringLiteral("%1 %2 %3 %4 %5")
                 .arg(l.value(QStringLiteral("ID")).toInt())
                 .arg(l.value(QStringLiteral("VALORCREDITO")).toDouble())
                 .arg(l.value(QStringLiteral("DESCRICAO")).toString())
                 .arg(l.value(QStringLiteral("CODVEN")).toInt())
                 .arg(l.value(QStringLiteral("SIT")).toString());
    }
    return out;
  }
  std::unique_ptr<TRepForDet101> w;
};

QStringList l(std::initializer_list<const char*> t) {
  QStringList out;
  for (const char* s : t) out << QString::fromUtf8(s);
  return out;
}

}  // namespace

TEST_F(Janela101, EntriesAddedEditedFilteredAndDeleted) {
  // below the last row of an empty list: a new open entry of today
  w->DBGrid1->setFocus();
  catalogo_teste::tecla(w->DBGrid1, Qt::Key_Down);
  ASSERT_EQ(lista(), l({"1 0   0 N"}));
  EXPECT_EQ(w->grade()->linha(0).value(QStringLiteral("DATLAN")).toString(), core::formatDate(QDate::currentDate()));
  edita(0, 1, QStringLiteral("150,5"));
  edita(0, 3, QStringLiteral("adiantamento"));
  edita(0, 4, QStringLiteral("10/05/2026"));
  edita(0, 5, QStringLiteral("3"));
  catalogo_teste::tecla(w->DBGrid1, Qt::Key_Insert);  // writes the edited row, then a second entry
  edita(1, 1, QStringLiteral("20"));
  edita(1, 4, QStringLiteral("10/07/2026"));
  edita(1, 6, QStringLiteral("s"));
  w->DBGrid1->setCurrentIndex(w->grade()->index(0, 0));  // leaving the row writes it, in capitals
  w->LimpaFiltroClick();
  EXPECT_EQ(lista(), l({"1 150.5 ADIANTAMENTO 3 N", "2 20   0 S"}));
  EXPECT_EQ(valor(dm().main(), QStringLiteral("select DATVEN from DEBCRE where ID = 1")).toDate(), QDate(2026, 5, 10));

  // open ones of the period of due dates in May
  w->TipFil->setItemIndex(1);
  w->DatPedIni->setDate(QDate(2026, 5, 1));
  w->DatPedFin->setDate(QDate(2026, 5, 31));
  w->AplicaClick();
  EXPECT_EQ(lista(), l({"1 150.5 ADIANTAMENTO 3 N"}));
  w->TipFil->setItemIndex(2);
  w->AplicaClick();
  EXPECT_TRUE(lista().isEmpty());
  w->LimpaFiltroClick();
  EXPECT_EQ(lista().size(), 2);
  // by salesperson code; F2 gives the second entry a salesperson
  w->DBGrid1TitleClick(5);
  EXPECT_EQ(lista(), l({"2 20   0 S", "1 150.5 ADIANTAMENTO 3 N"}));
  w->LimpaFiltroClick();
  w->DBGrid1->setCurrentIndex(w->grade()->index(1, 0));
  dlg.onModal = [](QDialog* d) {
    d->show();
    d->findChild<ui::DataGrid*>()->locate(QStringLiteral("CODIGO"), 4);
    d->close();
    return 0;
  };
  catalogo_teste::tecla(w->DBGrid1, Qt::Key_F2);
  EXPECT_EQ(lista(), l({"1 150.5 ADIANTAMENTO 3 N", "2 20   4 S"}));

  // deletion asked; No keeps it
  w->DBGrid1->setCurrentIndex(w->grade()->index(0, 0));
  dlg.queue(int(ui::Answer::No));
  w->SpeedButton12Click();
  EXPECT_EQ(lista().size(), 2);
  dlg.clear();
  w->SpeedButton12Click();
  EXPECT_EQ(lista(), l({"2 20   4 S"}));
  EXPECT_TRUE(mensagens(dlg).contains(QStringLiteral("Registro Excluído")));
}
