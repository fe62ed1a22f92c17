// The send and receive windows driven as a user does: 042 and 043 over the
// FTP server of the test, 047 and 048 through a cloud folder the two
// installations share.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

#include "Fixture.h"
#include "ServidorFtp.h"
#include "exchange/Intercambio.h"
#include "exchange/RepIteDet042.h"
#include "exchange/RepIteDet043.h"
#include "exchange/RepIteDet047.h"
#include "exchange/RepIteDet048.h"
#include "platform/ui/ReportPreview.h"

namespace troca {
namespace {

void processa() {
  for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
}

const QString kNadaMarcado = QStringLiteral(
    "NÃO HÁ PEDIDO PARA ENVIAR - CLIQUE DUAS VEZES NO(S) PEDIDO(S) PARA SELECIONAR SEL =  X) ");

class Janelas : public Base {
 protected:
  void SetUp() override {
    Base::SetUp();
    const QDate hoje = QDate::currentDate();
    pedido(origem(), {.numero = 1, .cliente = 1, .bordero = 2, .data = hoje});
    pedido(origem(), {.numero = 2, .cliente = 1, .data = hoje});
    pedido(origem(), {.numero = 3, .cliente = 1, .pedidoVendedor = 77, .data = hoje});  // received: never listed
  }
  // The windows work on the program's data module: the one of the side at work.
  void naOrigem() { data::DataModule::setInstance(&origem()); }
  void naCentral() { data::DataModule::setInstance(&destino()); }
  QString sel(QTableView* grade, int linha) { return grade->model()->index(linha, 0).data().toString(); }
  int enviados() { return conta(origem().main(), "select count(*) from CAPPED where BORDERO = 2"); }
};

TEST_F(Janelas, EnviaPorFtpNa042ERecebeNa043) {
  ServidorFtp servidor;
  naOrigem();
  auto* w = new TRepForDet042;
  w->show();
  processa();
  w->ExecutaClick();
  ASSERT_EQ(w->TCapPed->rowCount(), 2);
  // "Ver pedidos": the order under the cursor in its manufacturer's layout
  QString titulo, pagina;
  dlg.onModal = [&](QDialog* d) {
    if (auto* p = qobject_cast<ui::ReportPreview*>(d)) {
      titulo = p->windowTitle();
      pagina = p->document().pageText(0);
    }
    return 0;
  };
  w->DBGrid1->setCurrentIndex(w->TCapPed->index(0, 0));
  w->VerPed->click();
  EXPECT_EQ(titulo, QStringLiteral("Pedido %1").arg(w->TCapPed->linhas()[0].pedido));
  EXPECT_TRUE(pagina.contains(QStringLiteral("1 - LOJA AZUL"))) << pagina.toStdString();
  EXPECT_EQ(w->verPedido.CodCli, 1);
  dlg.onModal = nullptr;
  EXPECT_EQ(sel(w->DBGrid1, 0), QStringLiteral(" "));  // sent before: listed unmarked, in green
  EXPECT_EQ(w->TCapPed->index(0, 1).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::darkGreen));
  EXPECT_EQ(sel(w->DBGrid1, 1), QStringLiteral("X"));

  w->SelecionaTodos(false);
  w->CadGruCli->click();
  EXPECT_EQ(dlg.texts().last(), kNadaMarcado);
  EXPECT_FALSE(w->TelaFtp->isVisible());

  w->DBGrid1->setCurrentIndex(w->TCapPed->index(1, 0));
  w->DBGrid1DblClick();
  w->CadGruCli->click();
  ASSERT_TRUE(w->TelaFtp->isVisible());
  EXPECT_EQ(w->campos.UserTxt->text(), QStringLiteral("pelm"));  // the defaults, stored as CONREM row 1
  EXPECT_TRUE(w->DBGrid1->isRowHidden(0));                // only the marked rows while sending
  w->campos.HostTxt->setText(QStringLiteral("127.0.0.1"));
  w->campos.PortTxt->setText(QString::number(servidor.porta()));
  w->campos.PassTxt->setText(ServidorFtp::senha());
  w->campos.BitBtn2->click();

  w->SpeedButton1->click();
  EXPECT_EQ(dlg.texts().last(), QStringLiteral("VOCÊ NÃO ESTÁ CONECTADO!!!!"));
  w->campos.ConnectButton->click();
  EXPECT_EQ(w->StatusBar1->text(), QStringLiteral("Conectado")) << w->StatusBar1->text().toStdString();
  w->SpeedButton1->click();
  EXPECT_EQ(dlg.texts().last(), QStringLiteral("PEDIDO(S) ENVIADO(S)!!"));
  EXPECT_EQ(servidor.arquivos().size(), 1);
  EXPECT_EQ(enviados(), 2);
  w->SpeedButton1->click();  // the send ended the connection
  EXPECT_EQ(dlg.texts().last(), QStringLiteral("VOCÊ NÃO ESTÁ CONECTADO!!!!"));
  w->close();
  processa();

  naCentral();
  auto* r = new TRepForDet043;
  r->show();
  processa();
  EXPECT_EQ(r->campos.UserTxt->text(), QStringLiteral("pelm"));  // shown, not stored
  EXPECT_EQ(conta(destino().trans(), "select count(*) from CONREM"), 0);
  EXPECT_EQ(conta(destino().local(), "select count(*) from PROGRAMASABERTOS where NOMEPROGRAMA = 'RepForDet043'"), 1);
  r->SpeedButton1->click();
  EXPECT_EQ(dlg.texts().last(), QStringLiteral("VOCÊ NÃO ESTÁ CONECTADO"));
  r->campos.HostTxt->setText(QStringLiteral("127.0.0.1"));
  r->campos.PortTxt->setText(QString::number(servidor.porta()));
  r->campos.PassTxt->setText(ServidorFtp::senha());
  r->campos.ConnectButton->click();
  ASSERT_EQ(r->DirectoryListBox->count(), 1);
  r->SpeedButton2->click();  // nothing chosen: nothing deleted
  EXPECT_EQ(dlg.texts().last(), QStringLiteral("CLIQUE NO ITEM QUE DESEJA DELETAR!!! - NÃO HÁ ITEM PARA ELIMINAR"));
  r->SpeedButton1->click();
  EXPECT_EQ(dlg.texts().last(), QStringLiteral("TODOS OS ARQUIVOS BAIXADOS!!!!"));
  EXPECT_FALSE(r->conectado());
  EXPECT_TRUE(servidor.arquivos().isEmpty());
  EXPECT_EQ(conta(destino().main(), "select count(*) from CAPPED where PEDIDOVENDEDOR = 2"), 1);
  r->close();
  processa();
  EXPECT_EQ(conta(destino().local(), "select count(*) from PROGRAMASABERTOS"), 0);
}

TEST_F(Janelas, EnviaPelaNuvemNa047ComAvisoERecebeNa048) {
  naOrigem();
  auto* w = new TRepForDet047;
  w->show();
  processa();  // the first activation lists today's orders
  ASSERT_EQ(w->TCapPed->rowCount(), 2);
  w->CadGruCli->click();
  EXPECT_EQ(dlg.texts().last(), QStringLiteral("Não existe o caminhoa para o Aplicativo das nuvens!!! - PASTA PEDIDOS"));
  EXPECT_EQ(enviados(), 1);

  const QString nuvem = exchange::intercambio::pastaNuvem();
  QDir().mkpath(QFileInfo(nuvem).absolutePath());
  QVariantMap aviso;
  dlg.onModal = [&](QDialog* d) {
    for (const char* campo : {"edtTo", "edtSubject", "Memo1"}) aviso.insert(QString::fromLatin1(campo), d->property(campo));
    return 0;
  };
  w->CadGruCli->click();
  EXPECT_EQ(aviso.value(QStringLiteral("edtSubject")).toString(), QStringLiteral("Remessa de Pedidos de CARLOS"));
  EXPECT_TRUE(aviso.value(QStringLiteral("Memo1")).toString().contains(
      QStringLiteral(" Pedido nr: 2 de:  LOJA AZUL Rep.: CALCADOS SUL")));
  EXPECT_TRUE(dlg.texts().last().startsWith(QStringLiteral("PEDIDO(S) ENVIADO(S) PARA A NUVEM: ")));
  EXPECT_EQ(enviados(), 2);
  EXPECT_EQ(QDir(nuvem).entryList(QDir::Files).size(), 1);
  w->close();
  processa();

  naCentral();
  auto* r = new TRepForDet048;
  r->show();
  processa();
  EXPECT_TRUE(r->SpeedButton2->isEnabled());  // the mobile orders
  r->SpeedButton1->click();
  EXPECT_EQ(dlg.texts().last(), QStringLiteral("PROCESSO EFETIVADO!!1"));
  EXPECT_TRUE(r->TelPed->isVisible());
  EXPECT_TRUE(r->MemRelPed->toPlainText().startsWith(QStringLiteral("---- RECEBIMENTOS DE PEDIDOS ---- Ven.: 3")));
  EXPECT_TRUE(QDir(nuvem).entryList(QDir::Files).isEmpty());
  EXPECT_EQ(conta(destino().main(), "select count(*) from CAPPED where BORDERO = 0"), 1);
  r->SpeedButton1->click();  // nothing left
  EXPECT_TRUE(dlg.texts().last().startsWith(QStringLiteral("O ARQUIVO NAO FOI PROCESSADO")));
  r->close();
  processa();
}

}  // namespace
}  // namespace troca
