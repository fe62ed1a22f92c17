// The backup reminder shown while the program closes: its rule for leaving
// without a copy, the copy made from it, and the firm's setting that turns
// it off, through the main window's real closing.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "Fixture.h"
#include "app/JanelaPrincipal.h"
#include "registry/parties/Firma.h"
#include "tools/RepIteDet171.h"

using namespace copia_teste;

namespace {

// The refusal text, kept in one place. The tests look for it among the texts shown to tell a
// refused leave from an accepted one.
const QString kTemQueFazer = QStringLiteral("TEM que ser feito a copia de dados!!!!");

}  // namespace

TEST_F(Instalacao, LeavingWithoutACopyNeedsTheRiskTakenAfterTenDays) {
  // Days since the last copy, whether the risk is ticked, whether Esc then closes the window. 10
  // days still needs no tick and 11 does; -3, a copy dated after today, closes like a recent one.
  struct Caso {
    int dias;
    bool risco;
    bool fecha;
  } casos[] = {{10, false, true}, {11, false, false}, {11, true, true}, {-3, false, true}};
  {
    // the progress strip stands alone on its row, centred, at its own size
    QPointer<TRepForDet171> w = new TRepForDet171;
    w->show();
    // Pending layout work has to run first, or the sizes and positions measured below would not be
    // final.
    QApplication::processEvents();
    EXPECT_EQ(w->Progresso->size(), QSize(208, 27));
    EXPECT_NEAR(w->Progresso->mapTo(w.data(), w->Progresso->rect().center()).x(), w->rect().center().x(), 2);
    // With the risk ticked the cancel is accepted, so this window does not stay open into the
    // cases below.
    w->Risco->setChecked(true);
    w->Can->click();
  }
  for (const Caso& c : casos) {
    // The window may delete itself on closing; the QPointer then turns null, which the checks
    // below count as closed.
    QPointer<TRepForDet171> w = new TRepForDet171;
    w->NrDias = c.dias;
    w->show();
    w->Risco->setChecked(c.risco);
    dlg.clear();
    // Esc where the window puts the focus is "Cancela cópia", not the stay
    ASSERT_EQ(w->focusWidget(), w->NaoSair);
    QTest::keyClick(w->NaoSair, Qt::Key_Escape);
    EXPECT_EQ(w.isNull() || !w->isVisible(), c.fecha) << c.dias << c.risco;
    EXPECT_EQ(dlg.texts().contains(kTemQueFazer), !c.fecha) << c.dias << c.risco;
    // The case refused at 11 days leaves its window open. Ticking the risk and cancelling again
    // must close it, which also shows that a refusal is not final.
    if (w && w->isVisible()) {
      w->Risco->setChecked(true);
      w->Can->click();
      EXPECT_FALSE(w && w->isVisible());
    }
  }
}

namespace {

class SaidaDoPrograma : public testapp::StartedMainWindow {
 protected:
  // Stores the setting in the local database and puts what comes back into the session's Par, so
  // the window already open works with the new value.
  void semAviso(bool sem) {
    registry::firma::Opcoes o;
    o.aviso = sem;
    w->sessao().Par = registry::firma::gravaParametros(data::DataModule::instance()->local(), w->sessao().CodUS, o);
  }
  // Dates the last copy back from today, so the age stays the same whatever day the test runs: 15
  // gives the date 15 days ago.
  void ultimaCopiaHa(int dias) {
    db::execute(main(), QStringLiteral("update CONCOP set DataCopia = '%1' where CODIGO = 1")
                            .arg(QDate::currentDate().addDays(-dias).toString(Qt::ISODate)));
  }
  QTemporaryDir destino;
};

}  // namespace

TEST_F(SaidaDoPrograma, TheFirmsSettingTurnsTheReminderOff) {
  int lembretes = 0;
  // Runs for the dialogs opened while the window closes. It counts the reminders and answers them
  // with the stay, so a second reminder would show in the count.
  dlg.onModal = [&](QDialog* d) {
    if (auto* lembrete = qobject_cast<TRepForDet171*>(d)) {
      ++lembretes;
      lembrete->NaoSairClick();
    }
    return 0;
  };
  semAviso(false);
  w->close();
  EXPECT_EQ(lembretes, 1);
  EXPECT_TRUE(w->isVisible());  // "Não quero sair do sistema"
  // The stay holds for one closing: the flag is back at 0, and the close further down starts
  // afresh.
  EXPECT_EQ(w->NaoSair, 0);

  semAviso(true);
  w->close();
  EXPECT_EQ(lembretes, 1);
  EXPECT_FALSE(w->isVisible());
  w.reset();
}

TEST_F(SaidaDoPrograma, ACopyFromTheReminderEndsTheProgram) {
  semAviso(false);
  ultimaCopiaHa(15);
  int dias = 0;
  QString rotulo;
  dlg.onModal = [&](QDialog* d) {
    auto* lembrete = qobject_cast<TRepForDet171*>(d);
    if (!lembrete) return 0;
    dias = lembrete->NrDias;
    rotulo = lembrete->LblSobreCopia->text();
    lembrete->Can->click();  // 15 days: not without taking the risk
    // The folder must be queued before the click, because the copy asks for it while the click is
    // still running.
    dlg.queue(destino.path());
    lembrete->FazCop->click();
    return 0;
  };
  w->close();
  EXPECT_EQ(dias, 15);
  EXPECT_EQ(rotulo, QDate::currentDate().addDays(-15).toString(QStringLiteral("dd/MM/yyyy")));
  const QStringList t = dlg.texts();
  EXPECT_TRUE(t.contains(kTemQueFazer));
  EXPECT_TRUE(t.contains(QStringLiteral("Aguarde até aparecer a mensagem: FIM DE PROCESSO")));
  EXPECT_EQ(t.last(), QStringLiteral("FIM DE PROCESSO"));
  EXPECT_FALSE(w->isVisible());
  const QStringList pastas = QDir(destino.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
  ASSERT_EQ(pastas.size(), 1);
  // the three databases and the mark of their one moment
  QStringList arquivos = QDir(destino.filePath(pastas.first())).entryList(QDir::Files);
  // Sorted so the comparison does not hang on the order the disk gives. The main database comes
  // last because '_' sorts after 'L' and 'T'.
  arquivos.sort();
  EXPECT_EQ(arquivos, (QStringList{data::copia::nomeDaMarca(), QStringLiteral("QUIMBPELMLOCAL_FB.FDB"),
                                   QStringLiteral("QUIMBPELMTRANS_FB.FDB"), QStringLiteral("QUIMBPELM_FB.FDB")}));
  EXPECT_EQ(db::scalar(main(), QStringLiteral("select DataCopia from CONCOP where CODIGO = 1"))->toDate(),
            QDate::currentDate());
  w.reset();
}

TEST_F(SaidaDoPrograma, StayingStillWorksAfterTheCopysFolderFailed) {
  semAviso(false);
  ultimaCopiaHa(15);
  dlg.onModal = [&](QDialog* d) {
    auto* lembrete = qobject_cast<TRepForDet171*>(d);
    if (!lembrete) return 0;
    // The parent folder "nao" does not exist, so the copy's folder cannot be created and the copy
    // ends before writing.
    dlg.queue(destino.filePath(QStringLiteral("nao/existe")));
    lembrete->FazCop->click();
    // After the failure the copy and the cancel both stay disabled, which leaves the stay as the
    // way out tested here.
    EXPECT_EQ(lembrete->FazCop->text(), QStringLiteral("AGUARDE"));
    EXPECT_FALSE(lembrete->FazCop->isEnabled());
    EXPECT_FALSE(lembrete->Can->isEnabled());
    lembrete->NaoSair->click();
    return 0;
  };
  w->close();
  EXPECT_TRUE(dlg.texts().contains(QStringLiteral("PASTA NÃO FOI CRIADA - COPIA NÃO REALIZADA")));
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->NaoSair, 0);
  EXPECT_TRUE(QDir(destino.path()).isEmpty());
}

TEST_F(SaidaDoPrograma, AfterARestoreTheProgramClosesWithoutTheReminder) {
  semAviso(false);
  ultimaCopiaHa(30);  // the restored databases' last copy: long ago
  QStringList mostradas;
  dlg.onModal = [&](QDialog* d) {
    mostradas << d->objectName();
    // The handler stands in for a restore by setting the property the main window reads after the
    // backup window ends. No real restore runs.
    if (!qobject_cast<TRepForDet171*>(d)) d->setProperty("FechaBck", 9);  // the backup window, after a restore
    return 0;
  };
  QAbstractButton* copia = w->controle(QStringLiteral("CopiaDados"));
  ASSERT_TRUE(copia && copia->isEnabled());
  copia->click();
  // One dialog in all, the backup window: a reminder would have made it two, since the last copy
  // is 30 days old and the setting is on.
  EXPECT_EQ(mostradas.size(), 1) << mostradas.join(QLatin1Char(',')).toStdString();
  EXPECT_FALSE(w->isVisible());
}
