// The order lists on the report frame's filters: 003 and 059 find through
// the filter panel what the searches find, and refuse an impossible period.
#include <QLabel>
#include <QPushButton>

#include "Fixture.h"
#include "platform/ui/Fields.h"
#include "tracking/RepIteDet003.h"
#include "tracking/RepIteDet059.h"

using namespace rastreio;

namespace {

class JanelasFiltros : public Base {
 protected:
  void SetUp() override {
    Base::SetUp();
    pedido({.numero = 1, .cliente = 1, .rep = 10});
    pedido({.numero = 2, .cliente = 2, .rep = 20});
    pedido({.numero = 3, .cliente = 1, .rep = 20, .data = QDate(2026, 4, 2)});
  }
  template <class W>
  void periodo(W& w, const QDate& ini, const QDate& fim) {
    w.DatPedIni->setDate(ini);
    w.DatPedFin->setDate(fim);
  }
};

}  // namespace

TEST_F(JanelasFiltros, PedidosPeloPainelDeFiltros) {
  TRepForDet003 w003;
  for (const char* nome : {"FilRep", "DesRep", "FRep", "FilCli", "FilVen", "BotIni", "BotFin"})
    EXPECT_NE(w003.findChild<QWidget*>(QString::fromLatin1(nome)), nullptr) << nome;
  EXPECT_EQ(w003.FRep->text(), QStringLiteral("SEM FILTRO"));
  periodo(w003, QDate(2026, 3, 1), QDate(2026, 3, 31));
  w003.PesquisaPedidos();
  EXPECT_EQ(w003.Lista->linhas().size(), 2);
  w003.CodRep = 20;
  w003.PesquisaPedidos();
  ASSERT_EQ(w003.Lista->linhas().size(), 1);
  EXPECT_EQ(w003.Lista->linhas()[0].pedido, 2);

  TRepForDet059 w059;
  periodo(w059, QDate(2026, 3, 1), QDate(2026, 4, 30));
  w059.CodCliFil = 1;
  w059.PesquisaPeriodo();
  EXPECT_EQ(w059.Lista->linhas().size(), 2);

  // an impossible period: said, the list left empty
  dlg.clear();
  w059.DatPedFin->clear();
  w059.PesquisaPeriodo();
  EXPECT_TRUE(w059.Lista->linhas().isEmpty());
  EXPECT_TRUE(dlg.texts().contains(QStringLiteral("Data Inválida")));
}
