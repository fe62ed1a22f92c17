// The salesperson's installation at start: the office's newer update is
// offered on the salesperson panel, the transfer database already replaced
// from the cloud; the salesperson's password guards the import, after which
// the stamp is taken and the offer ends.
#include <QAccessible>
#include <QCheckBox>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include "Fixture.h"
#include "app/JanelaPrincipal.h"
#include "app/RepFor001Paineis.h"
#include "data/Parametro.h"
#include "exchange/Atualizacao.h"
#include "platform/core/Text.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Widgets.h"

namespace troca {
namespace {

namespace at = exchange::atualizacao;

class PaineisAtualizacao : public Base {
 protected:
  void SetUp() override {
    Base::SetUp();
    pedido(origem(), {.numero = 1, .cliente = 1});
    data::Records t(origem().trans());
    t.insert("VENDEDOR", {{"CODIGO", 8}, {"NOME", "NOVO DA CENTRAL"}});
    t.insert("VENSEN", {{"CODVEN", 3}, {"NOME", "CARLOS"}, {"SENHA", "Xy9"}});
    // the salesperson's installation is the working folder's; the office writes into its cloud folder
    pastas = at::pastasDe(*data::readArqDir(QDir::currentPath()));
    at::Pastas escritorio = pastas;
    escritorio.bancos = {origem().main().database(), origem().trans().database(), origem().local().database()};
    escritorio.pastaTransferencia = vendedor->folder();
    ASSERT_TRUE(at::enviaAtualizacao(origem(), escritorio,
                                     {.vendedor = 3, .inicio = QDate(2026, 12, 1), .fim = QDate(2026, 12, 31)},
                                     QDateTime(QDate(2026, 12, 18), QTime(9, 0, 0)), origem().password())
                    .isEmpty());
    at::marcaPreposto(destino().local());
    antesDaJanela();
    // the main window's connections alone hold the salesperson's databases
    for (db::Connection* c : {&destino().main(), &destino().trans(), &destino().local()}) c->close();
    w = std::make_unique<TRepFor001>();
    w->show();
    testapp::waitStarted(*w);
  }
  virtual void antesDaJanela() {}
  QString copiaNaNuvem() const {
    return QDir(pastas.nuvem).filePath(data::copia::nomeNaCopia(data::DbKind::Trans));
  }
  void TearDown() override {
    if (w) {
      w->UsuCan = 1;
      w->close();
    }
  }
  app::PaineisCliente& p() { return w->paineis(); }
  at::Pastas pastas;
  std::unique_ptr<TRepFor001> w;
};

TEST_F(PaineisAtualizacao, VendedorComSenhaImportaETomaOCarimbo) {
  ASSERT_TRUE(p().TelaCon->isVisible()) << dlg.texts().join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(dlg.texts().contains(
      QStringLiteral("OS DADOS DO SEU SISTEMA FORAM ATUALIZADOS PELO  APLICATIVO DA NUVEM")));
  // the office's transfer database is the salesperson's now
  EXPECT_TRUE(data::Records(data::DMTab().trans()).exists("VENDEDOR", data::Where::eq("CODIGO", 8)));

  // both panels' password fields named for the tools that read the screen
  for (QLineEdit* senha : {p().PassTxt, p().Edit2}) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(senha);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->text(QAccessible::Name), senha->objectName());
    EXPECT_EQ(a->text(QAccessible::Description), QStringLiteral("Forneça a senha"));
  }
  ASSERT_TRUE(p().GridCon->locate(QStringLiteral("CODIGO"), 3));
  p().PassTxt->setText(QStringLiteral("xy9"));
  dlg.clear();
  p().SpeedButton16->click();
  EXPECT_EQ(dlg.texts(), QStringList{QStringLiteral(
                             "SENHA DO VENDEDOR INCORRETA - ESTA SENHA É DIFINIDA NO CADASTRO DE VENDEDOR")});
  EXPECT_FALSE(data::Records(data::DMTab().main()).exists("CAPPED", data::Where::eq("PEDIDO", 1)));

  p().PassTxt->setText(QStringLiteral("Xy9"));
  dlg.clear();
  p().SpeedButton16->click();
  EXPECT_TRUE(dlg.texts().contains(QStringLiteral("ATUALIZAÇÃO EFETIVADA!!!"))) << dlg.texts().join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(data::Records(data::DMTab().main()).exists("CAPPED", data::Where::eq("PEDIDO", 1)));
  EXPECT_FALSE(p().TelaCon->isVisible());
  EXPECT_EQ(at::verificaAtualizacao(pastas, true).oferta, at::Oferta::Nada);
}

TEST_F(PaineisAtualizacao, PedidosNaoEnviadosSoSaoEliminadosComOSim) {
  pedido(data::DMTab(), {.numero = 50, .vendedor = 3});  // typed on this computer, never sent
  ASSERT_TRUE(p().GridCon->locate(QStringLiteral("CODIGO"), 3));
  p().PassTxt->setText(QStringLiteral("Xy9"));
  dlg.clear();
  dlg.queue(int(ui::Answer::No));
  p().SpeedButton16->click();
  EXPECT_EQ(dlg.texts(), QStringList{QStringLiteral("HÁ 1 PEDIDO(S) DESTE COMPUTADOR NÃO ENVIADO(S) À CENTRAL QUE A "
                                                    "ATUALIZAÇÃO VAI ELIMINAR - ATUALIZA ASSIM MESMO?")});
  data::Records principal(data::DMTab().main());
  EXPECT_TRUE(principal.exists("CAPPED", data::Where::eq("PEDIDO", 50)));
  EXPECT_FALSE(principal.exists("CAPPED", data::Where::eq("PEDIDO", 1)));
  EXPECT_TRUE(QFile::exists(exchange::remoto::arquivoDeDados(pastas.nuvem, 3)));
  EXPECT_EQ(at::verificaAtualizacao(pastas, true).oferta, at::Oferta::Vendedor);
  p().SpeedButton16->click();  // Yes
  EXPECT_FALSE(principal.exists("CAPPED", data::Where::eq("PEDIDO", 50)));
  EXPECT_TRUE(principal.exists("CAPPED", data::Where::eq("PEDIDO", 1)));
}

// CANCELAR of the salesperson panel: the offer stays unless the box is
// ticked, the cloud's transfer database is taken again (a change made since
// the start is gone) and the program is back on firm 1.
TEST_F(PaineisAtualizacao, CancelarSemMarcarOfereceDeNovo) {
  ASSERT_TRUE(p().TelaCon->isVisible());
  EXPECT_EQ(w->AtuVen, 0);  // the cloud's stamp is of another day
  data::Records(data::DMTab().trans()).remove("VENDEDOR", data::Where::eq("CODIGO", 8));
  w->sessao().CodUS = 2;
  QTest::mouseClick(p().SpeedButton17, Qt::LeftButton);
  EXPECT_FALSE(p().TelaCon->isVisible());
  EXPECT_TRUE(data::Records(data::DMTab().trans()).exists("VENDEDOR", data::Where::eq("CODIGO", 8)));
  EXPECT_EQ(w->sessao().CodUS, 1);
  EXPECT_EQ(at::verificaAtualizacao(pastas, true).oferta, at::Oferta::Vendedor);
  TRepFor001::hooks().salespersonUpdateCheck(*w);
  ASSERT_TRUE(p().TelaCon->isVisible());
  p().ApreAviVen->setChecked(true);
  p().SpeedButton17->click();
  EXPECT_EQ(at::verificaAtualizacao(pastas, true).oferta, at::Oferta::Nada);
}

// The last update taken the same day as the office's, at another time: the
// start marks it (AtuVen) and offers the salesperson update.
class AtualizacaoDoMesmoDia : public PaineisAtualizacao {
 protected:
  void antesDaJanela() override {
    exchange::remoto::gravaCarimbo(QDir(pastas.pastaTransferencia).filePath(exchange::remoto::kDatAtuLoc),
                                   QDateTime(QDate(2026, 12, 18), QTime(7, 30, 0)));
  }
};

TEST_F(AtualizacaoDoMesmoDia, MarcaAtuVenEOfereceOVendedor) {
  EXPECT_EQ(w->AtuVen, 1);
  EXPECT_TRUE(p().TelaCon->isVisible());
}

// The office's copy of the transfer database not yet in the cloud folder
// (still syncing): the start says so and never that the data was updated;
// the salesperson update is refused and its stamp not taken, until the copy
// arrives and the same press goes through.
class AtualizacaoSemCopia : public PaineisAtualizacao {
 protected:
  void antesDaJanela() override {
    ASSERT_TRUE(QFile::rename(copiaNaNuvem(), copiaNaNuvem() + QStringLiteral(".sincronizando")));
  }
};

TEST_F(AtualizacaoSemCopia, FalhaDizQueFalhouENaoTomaOCarimbo) {
  const QString falta = QStringLiteral(
      "O ARQUIVO QUIMBPELMTRANS_FB.FDB NÃO ESTÁ NA PASTA DAS NUVENS - PEÇA PARA A CENTRAL REENVIAR");
  const QString atualizados = QStringLiteral("OS DADOS DO SEU SISTEMA FORAM ATUALIZADOS PELO  APLICATIVO DA NUVEM");
  EXPECT_TRUE(dlg.texts().contains(falta)) << dlg.texts().join(QLatin1Char('|')).toStdString();
  EXPECT_FALSE(dlg.texts().contains(atualizados));
  ASSERT_TRUE(p().TelaCon->isVisible());
  EXPECT_FALSE(data::Records(data::DMTab().trans()).exists("VENDEDOR", data::Where::eq("CODIGO", 8)));

  ASSERT_TRUE(p().GridCon->locate(QStringLiteral("CODIGO"), 3));
  p().PassTxt->setText(QStringLiteral("Xy9"));
  dlg.clear();
  QTest::mouseClick(p().SpeedButton16, Qt::LeftButton);
  EXPECT_EQ(dlg.texts(), (QStringList{falta, QStringLiteral("A ATUALIZAÇÃO NÃO FOI FEITA - ELA SERÁ OFERECIDA DE NOVO")}));
  EXPECT_TRUE(p().TelaCon->isVisible());
  EXPECT_FALSE(data::Records(data::DMTab().main()).exists("CAPPED", data::Where::eq("PEDIDO", 1)));
  EXPECT_EQ(at::verificaAtualizacao(pastas, true).oferta, at::Oferta::Vendedor);

  // the copy arrives: the same press takes the whole update
  ASSERT_TRUE(QFile::rename(copiaNaNuvem() + QStringLiteral(".sincronizando"), copiaNaNuvem()));
  dlg.clear();
  QTest::mouseClick(p().SpeedButton16, Qt::LeftButton);
  EXPECT_TRUE(dlg.texts().contains(QStringLiteral("ATUALIZAÇÃO EFETIVADA!!!"))) << dlg.texts().join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(data::Records(data::DMTab().trans()).exists("VENDEDOR", data::Where::eq("CODIGO", 8)));
  EXPECT_TRUE(data::Records(data::DMTab().main()).exists("CAPPED", data::Where::eq("PEDIDO", 1)));
  EXPECT_EQ(at::verificaAtualizacao(pastas, true).oferta, at::Oferta::Nada);
}

}  // namespace
}  // namespace troca
