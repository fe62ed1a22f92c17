// Telemarketing: the customer's sheet (window 140) and the call-back list
// of a period (window 141), on the fixture databases.
#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "Fixture.h"
#include "platform/core/Text.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Fields.h"
#include "platform/ui/ReportPreview.h"
#include "platform/ui/Widgets.h"
#include "registry/customers/telemarketing/RepIteDet140.h"
#include "registry/customers/telemarketing/RepIteDet141.h"
#include "registry/customers/telemarketing/Telemarketing.h"

using namespace clientes;
namespace tel = registry::telemarketing;

namespace {

const QDate kHoje = QDate::currentDate();

class Telemarketing : public Base {
 protected:
  void SetUp() override {
    Base::SetUp();
    cliente(10, QStringLiteral("LOJA DA ESQUINA"));
    exec(main(), QStringLiteral("update CLIENTE set TELEFONE = '(11) 3333-4444', FAX = '(11) 99999-0000' "
                                "where CODIGO = 10"));
    cliente(11, QStringLiteral("MERCADO CENTRAL"));
  }
  void ficha(int id, int codCli, const QString& nome, const QDate& datRet, const QDate& ultima,
             const QString& negociacao = QStringLiteral("ligar de manhã")) {
    db::Query q(main(), QStringLiteral("insert into TELMAR values (:ID, :C, :N, :NEG, :FAM, :PRE, :R, :U)"));
    q.bind(QStringLiteral("ID"), id).bind(QStringLiteral("C"), codCli).bind(QStringLiteral("N"), nome);
    q.bindBlobText(QStringLiteral("NEG"), negociacao)
        .bindBlobText(QStringLiteral("FAM"), QStringLiteral("dois filhos"))
        .bindBlobText(QStringLiteral("PRE"), QStringLiteral(".."));
    q.bind(QStringLiteral("R"), datRet).bind(QStringLiteral("U"), ultima).exec();
  }
  // Window 140 on a customer, shown (its first activation reads the sheet).
  std::unique_ptr<TRepForDet140> folha(int codCli) {
    auto w = std::make_unique<TRepForDet140>();
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->CODCLI = QString::number(codCli);
    abre(w.get());
    return w;
  }
  QStringList mensagens() const {
    QStringList out;
    for (const auto& r : dlg.records())
      if (r.kind != ui::Dialogs::Kind::Modal) out << r.text;
    return out;
  }
};

}  // namespace

// The first save creates the customer's sheet under the next number with
// its name; later saves change that same sheet.
TEST_F(Telemarketing, TheFirstSaveCreatesTheSheetAndLaterOnesUpdateIt) {
  ficha(5, 11, QStringLiteral("MERCADO CENTRAL"), kHoje, kHoje);
  auto w = folha(10);
  EXPECT_EQ(w->LCli->text(), QStringLiteral("LOJA DA ESQUINA"));
  EXPECT_EQ(w->Dados->toPlainText(),
            QStringLiteral("Telefone: (11) 3333-4444\n \nEmail: loja@exemplo.com.br\n \nCelular: (11) 99999-0000"));
  // a new sheet starts under today's date
  EXPECT_EQ(w->Negociacao->toPlainText(), tel::separador(kHoje) + QStringLiteral("\n "));
  EXPECT_TRUE(w->DatRet->isBlank());

  w->Negociacao->appendPlainText(QStringLiteral("pediu catálogo novo"));
  w->Familia->setPlainText(QStringLiteral("casado"));
  w->DatRet->setDate(kHoje.addDays(7));
  ASSERT_TRUE(w->Button1Click());
  EXPECT_EQ(conta(main(), QStringLiteral("select count(*) from TELMAR")), 2);
  EXPECT_EQ(conta(main(), QStringLiteral("select ID from TELMAR where CODCLI = 10")), 6);
  EXPECT_EQ(texto(main(), QStringLiteral("select NOMCLI from TELMAR where ID = 6")), QStringLiteral("LOJA DA ESQUINA"));

  // the customer renamed meanwhile: the sheet keeps its first name
  exec(main(), QStringLiteral("update CLIENTE set NOME = 'LOJA NOVA' where CODIGO = 10"));
  w->Preferencia->setPlainText(QStringLiteral("prefere whatsapp"));
  ASSERT_TRUE(w->Button1Click());
  EXPECT_EQ(conta(main(), QStringLiteral("select count(*) from TELMAR where CODCLI = 10")), 1);
  const tel::Ficha f = tel::ficha(main(), 10);
  EXPECT_EQ(f.id, 6);
  EXPECT_EQ(f.negociacao, tel::separador(kHoje) + QStringLiteral("\n \npediu catálogo novo"));
  EXPECT_EQ(f.familia, QStringLiteral("casado"));
  EXPECT_EQ(f.preferencia, QStringLiteral("prefere whatsapp"));
  EXPECT_EQ(f.datRet, kHoje.addDays(7));
  EXPECT_EQ(f.datUltGra, kHoje);
  EXPECT_EQ(texto(main(), QStringLiteral("select NOMCLI from TELMAR where ID = 6")), QStringLiteral("LOJA DA ESQUINA"));
  EXPECT_TRUE(mensagens().isEmpty());  // saving says nothing
}

// Opened on a later day than its last save the log gets one separator;
// opened again the same day after saving, none.
TEST_F(Telemarketing, EachDayStartsUnderItsDate) {
  ficha(1, 10, QStringLiteral("LOJA DA ESQUINA"), tel::semRetorno(), kHoje.addDays(-1));
  {
    auto w = folha(10);
    EXPECT_EQ(w->Negociacao->toPlainText(),
              QStringLiteral("ligar de manhã\n \n") + tel::separador(kHoje));
    EXPECT_EQ(w->Familia->toPlainText(), QStringLiteral("dois filhos"));
    EXPECT_TRUE(w->DatRet->isBlank());  // "none" shows blank
    ASSERT_TRUE(w->Button1Click());
  }
  auto w = folha(10);
  EXPECT_EQ(w->Negociacao->toPlainText(), QStringLiteral("ligar de manhã\n \n") + tel::separador(kHoje));
  EXPECT_EQ(w->Negociacao->textCursor().position(), w->Negociacao->toPlainText().size());
}

// One customer's sheet open at two desks, each on connections of its own:
// what one saved stays whatever the other saves; a text changed at both is
// refused at the later save and the sheet shown as stored; a sheet the
// other desk created meanwhile is not written over.
TEST_F(Telemarketing, TwoDesksOnOneSheetKeepEachOthersTexts) {
  ficha(1, 10, QStringLiteral("LOJA DA ESQUINA"), tel::semRetorno(), kHoje.addDays(-1));
  testsupport::OutraEstacao outra(inst);
  auto e1 = folha(10);
  std::unique_ptr<TRepForDet140> e2;
  {
    testsupport::VezDe vez(outra);
    e2 = folha(10);
  }
  const auto naOutra = [&](const std::function<void()>& f) {
    testsupport::VezDe vez(outra);
    f();
  };
  const auto guardado = [&](const char* coluna) {
    return core::fromCrLf(data::textOf(
        db::scalar(main(), QStringLiteral("select %1 from TELMAR where ID = 1").arg(QLatin1String(coluna))).value_or(QVariant())));
  };

  e1->Negociacao->appendPlainText(QStringLiteral("pediu a tabela nova"));
  ASSERT_TRUE(e1->Button1Click());
  naOutra([&] {
    e2->Familia->setPlainText(QStringLiteral("dois filhos, um na faculdade"));
    ASSERT_TRUE(e2->Button1Click());
  });
  EXPECT_TRUE(mensagens().isEmpty()) << mensagens().join(u'|').toStdString();
  EXPECT_EQ(guardado("NEGOCIACAO"),
            QStringLiteral("ligar de manhã\n \n") + tel::separador(kHoje) + QStringLiteral("\npediu a tabela nova"));
  EXPECT_EQ(guardado("FAMILIA"), QStringLiteral("dois filhos, um na faculdade"));

  // the preferences at both: the later save is refused, the sheet reloaded
  e1->Preferencia->setPlainText(QStringLiteral("prefere whatsapp"));
  ASSERT_TRUE(e1->Button1Click());
  naOutra([&] {
    e2->Preferencia->setPlainText(QStringLiteral("prefere e-mail"));
    EXPECT_FALSE(e2->Button1Click());
  });
  EXPECT_EQ(mensagens(), QStringList{QStringLiteral("OUTRO USUÁRIO ALTEROU ESTE CADASTRO - ELE FOI RECARREGADO")});
  EXPECT_EQ(guardado("PREFERENCIA"), QStringLiteral("prefere whatsapp"));
  EXPECT_EQ(e2->Preferencia->toPlainText(), QStringLiteral("prefere whatsapp"));
  EXPECT_EQ(e2->Familia->toPlainText(), QStringLiteral("dois filhos, um na faculdade"));
  dlg.clear();

  // a customer without a sheet opened at both: the second desk's first
  // save adds what it typed to the sheet the first desk created
  auto c1 = folha(11);
  std::unique_ptr<TRepForDet140> c2;
  naOutra([&] { c2 = folha(11); });
  c1->Familia->setPlainText(QStringLiteral("solteiro"));
  ASSERT_TRUE(c1->Button1Click());
  naOutra([&] {
    c2->Preferencia->setPlainText(QStringLiteral("liga depois das 14h"));
    ASSERT_TRUE(c2->Button1Click());
  });
  EXPECT_EQ(conta(main(), QStringLiteral("select count(*) from TELMAR where CODCLI = 11")), 1);
  const tel::Ficha f = tel::ficha(main(), 11);
  EXPECT_EQ(f.familia, QStringLiteral("solteiro"));
  EXPECT_EQ(f.preferencia, QStringLiteral("liga depois das 14h"));
  EXPECT_TRUE(mensagens().isEmpty()) << mensagens().join(u'|').toStdString();
  naOutra([&] {
    e2.reset();
    c2.reset();
  });
}

// A call that took place ("Efetiva"), a blank date or an invalid one leave
// the customer off the call-back list.
TEST_F(Telemarketing, WithoutACallBackDateTheSheetStoresNone) {
  ficha(1, 10, QStringLiteral("LOJA DA ESQUINA"), kHoje, kHoje);
  auto w = folha(10);
  EXPECT_EQ(w->DatRet->date(), kHoje);
  w->Efetiva->setChecked(true);
  ASSERT_TRUE(w->Button1Click());
  EXPECT_TRUE(w->DatRet->isBlank());
  EXPECT_EQ(db::scalar(main(), QStringLiteral("select DATRET from TELMAR where ID = 1"))->toDate(), tel::semRetorno());
  w->Efetiva->setChecked(false);
  w->DatRet->setStoredText(QStringLiteral("31/02/2025"));
  ASSERT_TRUE(w->Button1Click());
  EXPECT_EQ(db::scalar(main(), QStringLiteral("select DATRET from TELMAR where ID = 1"))->toDate(), tel::semRetorno());
}

// The window's ways out: the customer's contacts (not a manufacturer's of
// the same code), the order entry that is not there yet, and Esc.
TEST_F(Telemarketing, ContactsOrdersAndEsc) {
  exec(main(), QStringLiteral("insert into CONTATOS values (1, 1, 10, 'ANA', 'COMPRADORA', '..', '..', '..', '..', "
                              "'01/02', '..')"));
  exec(main(), QStringLiteral("insert into CONTATOS values (2, 0, 10, 'REPRESENTANTE DA FABRICA', 'VENDAS', '..', '..', "
                              "'..', '..', '01/02', '..')"));
  auto w = folha(10);
  w->SpeedButton3->click();
  EXPECT_TRUE(w->TelContatos->isVisible());
  ASSERT_EQ(w->DBGridContato->model()->rowCount(), 1);
  EXPECT_EQ(w->DBGridContato->currentValue(QStringLiteral("NOME")).toString(), QStringLiteral("ANA"));

  w->SpeedButton4->click();
  EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Função ainda não disponível nesta versão: janela 037")});

  w->Negociacao->setFocus(Qt::OtherFocusReason);
  tecla(w->Negociacao, Qt::Key_Escape);  // the contacts close first
  EXPECT_FALSE(w->TelContatos->isVisible());
  EXPECT_TRUE(w->isVisible());
  tecla(w->Negociacao, Qt::Key_Escape);
  EXPECT_FALSE(w->isVisible());
}

namespace {

class ListaRetornos : public Telemarketing {
 protected:
  void SetUp() override {
    Telemarketing::SetUp();
    dlg.onModal = [this](QDialog* d) {
      if (auto* p = qobject_cast<ui::ReportPreview*>(d)) paginas << p->document().pageText(0);
      if (auto* f = qobject_cast<TRepForDet140*>(d)) {
        f->show();
        folhaAberta = f->LCli->text();
      }
      return 0;
    };
    w = std::make_unique<TRepForDet141>();
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    abre(w.get());
  }
  std::unique_ptr<TRepForDet141> w;
  QStringList paginas;
  QString folhaAberta;
};

}  // namespace

// The list holds the sheets to call back within the period, by date.
TEST_F(ListaRetornos, ThePeriodListsItsCallBacksInDateOrder) {
  ficha(1, 10, QStringLiteral("LOJA DA ESQUINA"), kHoje, kHoje);
  ficha(2, 11, QStringLiteral("MERCADO CENTRAL"), kHoje.addDays(-1), kHoje);
  ficha(3, 12, QStringLiteral("BAZAR AMANHA"), kHoje.addDays(1), kHoje);
  ficha(4, 13, QStringLiteral("ARMAZEM SEM RETORNO"), tel::semRetorno(), kHoje);
  EXPECT_EQ(w->DatIni->date(), kHoje);
  EXPECT_EQ(w->DatFin->date(), kHoje);
  w->SpeedButton9->click();
  ASSERT_EQ(paginas.size(), 1);
  EXPECT_TRUE(paginas[0].contains(QStringLiteral("LOJA DA ESQUINA")));
  for (const char* fora : {"MERCADO CENTRAL", "BAZAR AMANHA", "ARMAZEM SEM RETORNO"})
    EXPECT_FALSE(paginas[0].contains(QLatin1String(fora))) << fora;

  w->DatIni->setDate(kHoje.addDays(-1));
  w->SpeedButton9->click();
  ASSERT_EQ(paginas.size(), 2);
  const QString p = paginas[1];
  EXPECT_TRUE(p.contains(QStringLiteral("Clente")) && p.contains(QStringLiteral("Retorno")));
  const int mercado = p.indexOf(QStringLiteral("MERCADO CENTRAL"));
  const int loja = p.indexOf(QStringLiteral("LOJA DA ESQUINA"));
  EXPECT_GE(mercado, 0);
  EXPECT_LT(mercado, loja);
  EXPECT_TRUE(p.contains(kHoje.addDays(-1).toString(QStringLiteral("dd/MM/yyyy"))));

  // a date that is not one prints nothing
  w->DatFin->clear();
  w->SpeedButton9->click();
  EXPECT_EQ(paginas.size(), 2);
  EXPECT_EQ(mensagens().last(), QStringLiteral("DATA INVÁLIDA"));
}

TEST_F(ListaRetornos, EscInTheFinalDateGoesBackToTheInitialOne) {
  w->DatFin->setFocus(Qt::OtherFocusReason);
  processa();
  tecla(w->DatFin, Qt::Key_Escape);
  processa();
  EXPECT_TRUE(w->isVisible());
  EXPECT_TRUE(w->DatIni->hasFocus());
  tecla(w->DatIni, Qt::Key_Escape);
  EXPECT_FALSE(w->isVisible());
}

// The sheet opens for the main list's customer; with none, it does not.
TEST_F(ListaRetornos, TheSheetOpensForTheListsCustomer) {
  w->CODCLI = QStringLiteral("0");
  w->SpeedButton2->click();
  EXPECT_TRUE(folhaAberta.isEmpty());
  EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Escolha um cliente na lista antes de abrir o telemarketing")});
  w->CODCLI = QStringLiteral("11");
  w->SpeedButton2->click();
  EXPECT_EQ(folhaAberta, QStringLiteral("MERCADO CENTRAL"));
}
