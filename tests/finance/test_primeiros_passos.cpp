// A new user's first payable, by keys and clicks on the real windows: the
// level counts and a whole chart typed in 132 in field order, then the
// finance menu 135 shown modally as the main window shows it, "Lançamentos"
// and the title recorded, paid and listed in 133 while the menu is open.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "app/WindowRegistry.h"
#include "data/Records.h"
#include "finance/Plano.h"
#include "finance/RepIteDet132.h"
#include "finance/RepIteDet133.h"
#include "finance/RepIteDet135.h"
#include "finance/Titulos.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Fields.h"
#include "platform/ui/RadioGroup.h"
#include "finance/Teclas.h"
#include "support/TestEnv.h"

// Its own namespace: the files of this program are compiled in batches.
namespace test_primeiros_passos {

using core::Money;

namespace {

using financetest::teclas::clica;
using financetest::teclas::digita;
using financetest::teclas::escolhe;
using financetest::teclas::foco;
using financetest::teclas::processa;

// A date typed over the one the field proposes.
void digitaData(const QDate& d) {
  QTest::keyClick(foco(), Qt::Key_Home);
  digita(d.toString(QStringLiteral("ddMMyyyy")));
}

// Whether a window of that name was blocked by a modal one (input to it
// refused) since it was shown.
class Bloqueios : public QObject {
 public:
  explicit Bloqueios(const QString& janela) : m_janela(janela) { qApp->installEventFilter(this); }
  ~Bloqueios() override { qApp->removeEventFilter(this); }
  bool bloqueada = false;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (o->objectName() == m_janela && e->type() == QEvent::WindowBlocked) bloqueada = true;
    if (o->objectName() == m_janela && e->type() == QEvent::WindowUnblocked) bloqueada = false;
    return false;
  }

 private:
  QString m_janela;
};

class PrimeirosPassos : public ::testing::Test {
 protected:
  db::Connection& main() { return inst.dm().main(); }
  testsupport::TestInstallation inst;
  testsupport::ScriptedDialogs dlg;
};

}  // namespace

TEST_F(PrimeirosPassos, ANewUserTypesTheChartAndRecordsPaysAndListsAPayable) {
  ASSERT_FALSE(finance::plano::leGraus(main()));
  // the supplier the payables go to, registered beforehand (138)
  data::Records(main()).insert("FORCPR", {{"CODIGO", 1}, {"DESCRICAO", QStringLiteral("PAPELARIA CENTRAL")}});

  QPointer<QDialog> janela = app::WindowRegistry::instance().showModeless(132);
  ASSERT_TRUE(janela);
  auto* w132 = qobject_cast<TRepForDet132*>(janela.data());
  QApplication::setActiveWindow(w132);
  processa();
  // a new installation: the level panel first, with the counts' first field
  ASSERT_TRUE(w132->TelaGrau->isVisible());
  EXPECT_TRUE(dlg.texts().contains(finance::plano::kSemGraus));
  ASSERT_EQ(foco(), w132->G[0]);
  for (const char* n : {"1", "2", "3", "0", "0", "0"}) digita(QString::fromLatin1(n));
  ASSERT_EQ(foco(), w132->GavaNivel);
  QTest::keyClick(foco(), Qt::Key_Return);
  processa();
  EXPECT_FALSE(w132->TelaGrau->isVisible());
  ASSERT_EQ(foco(), w132->CodRed);

  // every account in field order: Enter on the empty code, the expanded
  // code in its mask (digits alone, or with the dots), the name, no
  // supplier or the account's own, no counterpart, Enter on "GRAVA"
  struct Conta {
    const char* digitado;
    const char* codigo;
    const char* nome;
    const char* fornecedor;
  };
  const Conta contas[] = {{"200000", "2.00.000", "despesas", ""},
                          {"2.01.000", "2.01.000", "escritorio", ""},
                          {"201001", "2.01.001", "aluguel", "1"}};
  int codRed = 0;
  for (const Conta& c : contas) {
    dlg.clear();
    ASSERT_EQ(foco(), w132->CodRed);
    digita(QString());
    EXPECT_EQ(w132->CodRed->text(), QStringLiteral("INC"));
    ASSERT_EQ(foco(), w132->CodExp);
    digita(QString::fromLatin1(c.digitado));
    ASSERT_EQ(foco(), w132->Descricao) << c.codigo << ": " << dlg.texts().join(QLatin1Char('|')).toStdString();
    digita(QString::fromLatin1(c.nome));
    ASSERT_EQ(foco(), w132->CodFor);
    digita(QString::fromLatin1(c.fornecedor));
    ASSERT_EQ(foco(), w132->ContaPartida);
    digita(QString());
    ASSERT_EQ(foco(), w132->Grava);
    digita(QString());
    const auto salva = finance::plano::conta(main(), ++codRed);
    ASSERT_TRUE(salva) << c.codigo << ": " << dlg.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(salva->codigoExpandido, QString::fromLatin1(c.codigo));
    EXPECT_EQ(salva->descricao, QString::fromLatin1(c.nome).toUpper());
    EXPECT_EQ(salva->tipo, 2);
    EXPECT_EQ(salva->codEmp, QString::fromLatin1(c.fornecedor).toInt());
  }
  EXPECT_EQ(data::Records(main()).count("PLACONFIN"), 3);
  w132->close();
  processa();

  // the finance menu, modal as the main window shows it; what it opens is
  // worked in while it is open
  const QDate hoje = QDate::currentDate();
  QPointer<QDialog> lancamentos;
  bool percorrido = false;
  dlg.onModal = [&](QDialog* d) -> int {
    if (d->objectName() != QLatin1String("RepForDet135")) return 0;
    QTimer::singleShot(0, d, [&, d] {
      auto* menu = static_cast<TRepForDet135*>(d);
      EXPECT_LE(menu->width(), 800);  // its own size, not the screen's
      Bloqueios bloqueios(QStringLiteral("RepForDet133"));
      clica(menu->SpeedButton2);  // "Lançamentos"
      lancamentos = app::WindowRegistry::instance().openInstance(133);
      auto* w = qobject_cast<TRepForDet133*>(lancamentos.data());
      if (!w) {
        ADD_FAILURE() << "133 did not open";
        d->close();
        return;
      }
      QApplication::setActiveWindow(w);
      processa();
      // reachable while the menu is modal
      EXPECT_FALSE(bloqueios.bloqueada);
      escolhe(w->TipoDebCli, QStringLiteral("A Pagar"));
      EXPECT_EQ(w->TipoDebCli->itemIndex(), 1);
      EXPECT_EQ(foco(), w->Titulo);
      digita(QStringLiteral("aluguel"));
      digita(QStringLiteral("3"));  // the account, with its supplier
      EXPECT_EQ(w->LP->text(), QStringLiteral("ALUGUEL"));
      EXPECT_EQ(w->Codigo->text(), QStringLiteral("1"));
      EXPECT_EQ(w->LC->text(), QStringLiteral("PAPELARIA CENTRAL"));
      EXPECT_EQ(foco(), w->Codigo) << dlg.texts().join(QLatin1Char('|')).toStdString();
      digita(QString());
      EXPECT_EQ(foco(), w->DataLancamento);
      EXPECT_EQ(w->DataLancamento->date(), hoje);
      digita(QString());
      digita(QStringLiteral("300"));
      digita(QStringLiteral("30/60"));
      digita(QString());  // no entry
      digita(QString());  // no number of months
      digita(QStringLiteral("aluguel de marco"));
      EXPECT_EQ(foco(), w->GravaReg);
      digita(QString());
      EXPECT_TRUE(w->TelDeb->isVisible()) << dlg.texts().join(QLatin1Char('|')).toStdString();
      const int id = w->IdLanFinSalva;
      clica(w->Image3);  // the cheque panel closed: no cheque
      const auto t = finance::titulo(main(), id);
      if (!t) {
        ADD_FAILURE() << "no title";
        d->close();
        return;
      }
      EXPECT_EQ(t->tipo, finance::APagar);
      EXPECT_EQ(t->valorTotal, Money::fromInt(300));
      EXPECT_EQ(t->codigoParte, 1);

      // the first instalment paid, chosen with Enter
      EXPECT_TRUE(w->DBGLINFIN->locate(QStringLiteral("ID"), id));
      clica(w->BaixaTit);
      EXPECT_TRUE(w->TelPag->isVisible());
      EXPECT_EQ(foco(), w->DBGridItemPag);
      QTest::keyClick(foco(), Qt::Key_Return);
      processa();
      EXPECT_EQ(foco(), w->DatPag);
      EXPECT_EQ(w->ValPag->value(), Money::fromInt(150));
      digita(QString());
      digita(QString());
      digita(QStringLiteral("pago em dinheiro"));
      EXPECT_EQ(foco(), w->BitBtn1);
      digita(QString());
      EXPECT_EQ(dlg.texts().last(), QStringLiteral("PAGAMENTO EFETIVADO"));
      clica(w->Image4);
      EXPECT_EQ(finance::titulo(main(), id)->valorPago, Money::fromInt(150));

      // and the due list of the payables
      clica(w->DatVen);
      EXPECT_EQ(foco(), w->CodPesV);
      digita(QStringLiteral("0"));
      EXPECT_EQ(w->LCPesV->text(), QStringLiteral("TODOS"));
      digitaData(hoje);
      digitaData(hoje.addDays(90));
      escolhe(w->TipLanConVcto, QStringLiteral("A Pagar"));
      clica(w->PesVcto);
      const auto* linhas = w->DBGrid7->rows();
      EXPECT_EQ(linhas->rowCount(), 2);
      if (linhas->rowCount() == 2) {
        EXPECT_EQ(linhas->value(0, QStringLiteral("NOME")).toString(), QStringLiteral("PAPELARIA CENTRAL"));
        EXPECT_EQ(linhas->value(0, QStringLiteral("DATAVENCIMENTO")).toDate(), hoje.addDays(30));
        EXPECT_DOUBLE_EQ(linhas->value(0, QStringLiteral("VALORPAGO")).toDouble(), 150.0);
        EXPECT_EQ(linhas->value(1, QStringLiteral("DATAVENCIMENTO")).toDate(), hoje.addDays(60));
        EXPECT_FALSE(linhas->value(1, QStringLiteral("VALORPAGO")).isValid());
      }
      // the menu closed with the focus in a field whose exit would open a
      // lookup: the window moves out from under the menu untouched
      clica(w->Codigo);
      w->Codigo->clear();
      dlg.clear();
      percorrido = true;
      QTest::keyClick(menu->SpeedButton3, Qt::Key_Escape);
      processa();
      if (d->isVisible()) d->close();  // Esc on the menu: the entry window stays
    });
    return d->exec();
  };
  app::WindowRegistry::instance().showModal(135);
  processa();
  EXPECT_TRUE(percorrido);
  ASSERT_TRUE(lancamentos);
  EXPECT_TRUE(lancamentos->isVisible());
  EXPECT_TRUE(lancamentos->isWindow());
  EXPECT_TRUE(dlg.records().isEmpty()) << dlg.texts().join(QLatin1Char('|')).toStdString();
  lancamentos->close();
  processa();
}

}  // namespace test_primeiros_passos
