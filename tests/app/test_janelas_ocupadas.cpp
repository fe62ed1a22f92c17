// The windows that run their work under the busy bar, opened from their menu
// entries and run twice in a row as a user does: after each run the window
// and its controls are still there (the bar once hid what it was given: the
// window's body, its FTP panel, the window itself).
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <functional>

#include "../exchange/Fixture.h"
#include "../exchange/ServidorFtp.h"
#include "../patterns/Helpers.h"
#include "JanelaPrincipal.h"
#include "exchange/RepIteDet042.h"
#include "exchange/RepIteDet043.h"
#include "mail/Arquivos.h"
#include "platform/shell/Shell.h"
#include "platform/ui/Fields.h"
#include "tools/exporta/RepIteDet044.h"
#include "tools/exporta/RepIteDet170.h"
#include "tools/vendedores/RepIteDet148.h"
#include "tools/vendedores/RepIteDet159.h"
#include "tools/vendedores/RepIteDet173.h"

using testapp::StartedMainWindow;

namespace {

class JanelasOcupadas : public StartedMainWindow {
 protected:
  void SetUp() override {
    StartedMainWindow::SetUp();
    auto& dm = *data::DataModule::instance();
    troca::cadastros(dm);
    data::Records(dm.trans()).insert("VENDEDOR", {{"CODIGO", 5}, {"NOME", "ANA"}});
    data::Records(dm.main()).insert("CLIENTE", troca::cliente(1, QStringLiteral("LOJA AZUL"), troca::kCnpjLoja));
    onCustomer(1);
    // the desktop's spreadsheet program takes every workbook
    shell::setDesktopOpener([this](const QString& arquivo) {
      abertos << arquivo;
      return true;
    });
  }
  void TearDown() override {
    shell::setDesktopOpener(nullptr);
    for (QWidget* t : QApplication::topLevelWidgets())
      if (t != w.get() && qobject_cast<QDialog*>(t)) t->close();
    QApplication::processEvents();
    StartedMainWindow::TearDown();
  }
  // The window of the menu entry, opened (or brought back) by its entry.
  template <class Janela>
  Janela* doMenu(const char* controle, int numero) {
    QAbstractButton* b = w->controle(QString::fromLatin1(controle));
    EXPECT_NE(b, nullptr) << controle;
    if (!b) return nullptr;
    b->click();
    QApplication::processEvents();
    auto* j = qobject_cast<Janela*>(app::WindowRegistry::instance().openInstance(numero));
    EXPECT_NE(j, nullptr) << controle;
    if (j) QApplication::setActiveWindow(j);
    return j;
  }
  // A window the entry opens modally, worked while it shows and closed;
  // false when the entry opened none.
  template <class Janela>
  bool rodaModal(const char* controle, const std::function<void(Janela*)>& trabalho) {
    bool rodou = false;
    dlg.onModal = [&](QDialog* d) {
      auto* j = qobject_cast<Janela*>(d);
      if (!j) return 0;
      rodou = true;
      patterns::abre(j);
      trabalho(j);
      j->close();
      return 0;
    };
    w->controle(QString::fromLatin1(controle))->click();
    dlg.onModal = nullptr;
    return rodou;
  }
  // The window on the screen with its body and the controls named.
  static ::testing::AssertionResult aVista(app::Form* j, std::initializer_list<QWidget*> controles) {
    if (!j->isVisible() || j->isMinimized()) return ::testing::AssertionFailure() << "a janela sumiu";
    if (!j->body()->isVisible()) return ::testing::AssertionFailure() << "o corpo da janela sumiu";
    for (QWidget* c : controles)
      if (!c->isVisible()) return ::testing::AssertionFailure() << qPrintable(c->objectName()) << " sumiu";
    return ::testing::AssertionSuccess();
  }
  // Types a code into a field and leaves it with Enter, as a user does.
  static void codigo(QLineEdit* campo, const QString& texto) {
    campo->setFocus(Qt::OtherFocusReason);
    campo->selectAll();
    patterns::digita(campo, texto);
    patterns::tecla(campo, Qt::Key_Return);
    patterns::processa();
  }
  int codVen(int cliente) {
    return data::Records(data::DataModule::instance()->main())
        .read("CLIENTE", data::Where::eq("CODIGO", cliente))
        ->toInt("CODVEN");
  }
  QStringList abertos;
};

// The server of the test in a window's FTP fields.
void noServidor(exchange::CamposFtp& campos, const troca::ServidorFtp& servidor) {
  campos.HostTxt->setText(QStringLiteral("127.0.0.1"));
  campos.PortTxt->setText(QString::number(servidor.porta()));
  campos.PassTxt->setText(troca::ServidorFtp::senha());
}

}  // namespace

// 042 and 043 open modally: each run is the window the entry opened, worked
// while it shows and closed at the end.
TEST_F(JanelasOcupadas, EnviaERecebePorFtpDuasVezesComAJanelaEOPainelAVista) {
  troca::ServidorFtp servidor;
  for (int vez = 1; vez <= 2; ++vez) {
    // an order of today each time, marked to go when listed
    troca::pedido(*data::DataModule::instance(), {.numero = vez, .cliente = 1, .data = QDate::currentDate()});
    const bool rodou = rodaModal<TRepForDet042>("SPBEnvPedFtp", [&](TRepForDet042* e) {
      e->Executa->click();
      e->CadGruCli->click();  // "ENVIA": the FTP panel
      EXPECT_TRUE(e->TelaFtp->isVisible()) << dlg.texts().join(QLatin1Char('|')).toStdString();
      noServidor(e->campos, servidor);
      e->campos.BitBtn2->click();
      e->campos.ConnectButton->click();
      EXPECT_EQ(e->StatusBar1->text(), QStringLiteral("Conectado")) << vez;
      EXPECT_TRUE(aVista(e, {e->TelaFtp, e->campos.ConnectButton, e->SpeedButton1, e->DBGrid1})) << vez;
      e->SpeedButton1->click();  // "ENVIA PEDIDOS"
      EXPECT_EQ(dlg.texts().last(), QStringLiteral("PEDIDO(S) ENVIADO(S)!!")) << vez;
      EXPECT_TRUE(aVista(e, {e->TelaFtp, e->campos.ConnectButton, e->SpeedButton1})) << vez;
    });
    EXPECT_TRUE(rodou) << vez << " " << dlg.texts().join(QLatin1Char('|')).toStdString();
  }
  EXPECT_EQ(servidor.arquivos().size(), 2);

  for (int vez = 1; vez <= 2; ++vez) {
    const bool rodou = rodaModal<TRepForDet043>("SPBRecPedFtp", [&](TRepForDet043* r) {
      noServidor(r->campos, servidor);
      r->campos.ConnectButton->click();
      EXPECT_EQ(r->StatusBar1->text(), QStringLiteral("Conectado")) << vez;
      EXPECT_TRUE(aVista(r, {r->SpeedButton1, r->DirectoryListBox, r->campos.ConnectButton})) << vez;
      EXPECT_EQ(r->DirectoryListBox->count(), vez == 1 ? 2 : 0) << vez;
      EXPECT_TRUE(r->SpeedButton1->isEnabled());
      r->SpeedButton1->click();  // "RECEBE PEDIDOS"
      EXPECT_EQ(dlg.texts().last(), QStringLiteral("TODOS OS ARQUIVOS BAIXADOS!!!!")) << vez;
      EXPECT_TRUE(aVista(r, {r->SpeedButton1, r->DirectoryListBox, r->campos.ConnectButton})) << vez;
    });
    EXPECT_TRUE(rodou) << vez;
  }
  EXPECT_TRUE(servidor.arquivos().isEmpty());
  EXPECT_EQ(db::scalar(data::DataModule::instance()->main(), QStringLiteral("select count(*) from CAPPED where PEDIDOVENDEDOR in (1, 2)"))
                ->toInt(),
            2);
}

TEST_F(JanelasOcupadas, MudancasDeVendedorDuasVezesComAJanelaAVista) {
  // 148: from one salesperson to the other, and back
  for (const auto& [de, para] : {std::pair{3, 5}, std::pair{5, 3}}) {
    auto* j = doMenu<TRepForDet148>("SPBMudVen", 148);
    ASSERT_NE(j, nullptr);
    codigo(j->CodigoVendedor, QString::number(de));
    codigo(j->CodigoVendedorPara, QString::number(para));
    dlg.clear();
    j->Executa2->click();
    EXPECT_TRUE(dlg.texts().value(1).startsWith(QStringLiteral("PROCESSO EFETIVADO!!"))) << dlg.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(codVen(1), para);
    EXPECT_TRUE(aVista(j, {j->Executa2, j->CodigoVendedor, j->PelosPedidos}));
  }
  // 159: the customers of a state given a salesperson
  for (const int vendedor : {5, 3}) {
    auto* j = doMenu<TRepForDet159>("SPBAssociaCliVen", 159);
    ASSERT_NE(j, nullptr);
    codigo(j->CodigoRegiao, QStringLiteral("0"));
    j->Uf->setFocus(Qt::OtherFocusReason);
    j->Uf->lineEdit()->selectAll();
    patterns::digita(j->Uf, QStringLiteral("SP"));
    codigo(j->CodigoVendedorPara, QString::number(vendedor));
    dlg.clear();
    j->Executa2->click();
    // the question naming the customers that change, answered yes
    EXPECT_TRUE(dlg.texts().value(0).startsWith(QStringLiteral("1 cliente(s) da U.F. SP passam para o vendedor")))
        << dlg.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(dlg.texts().value(1).startsWith(QStringLiteral("PROCESSO EFETIVADO!! 1 cliente(s) da U.F. SP passaram")));
    EXPECT_EQ(codVen(1), vendedor);
    EXPECT_TRUE(aVista(j, {j->Executa2, j->CodigoRegiao, j->Uf}));
  }
  // 173: the items' classes, by the orders of a date on
  for (int vez = 1; vez <= 2; ++vez) {
    auto* j = doMenu<TRepForDet173>("SPBAssCla", 173);
    ASSERT_NE(j, nullptr);
    j->DatIni->setFocus(Qt::OtherFocusReason);
    patterns::digita(j->DatIni, QStringLiteral("01012026"));
    dlg.clear();
    j->Executa->click();
    // no order of the date on: the count of the check, nothing to ask
    EXPECT_TRUE(dlg.texts().value(0).startsWith(QStringLiteral("NENHUM ITEM DOS 0 PEDIDO(S)")))
        << dlg.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(aVista(j, {j->Executa, j->SpeedButton2, j->DatIni})) << vez;
  }
}

TEST_F(JanelasOcupadas, ExportacoesDuasVezesComAJanelaAVista) {
  // 044: the workbook opened, the window minimises for it; its entry brings it back
  for (int vez = 1; vez <= 2; ++vez) {
    dlg.clear();
    auto* j = doMenu<TRepForDet044>("SPBExpCli", 44);
    ASSERT_NE(j, nullptr);
    if (vez == 2) {
      EXPECT_EQ(dlg.texts().value(0), QStringLiteral("Está minimizado - vou restaruar"));
    }
    EXPECT_TRUE(aVista(j, {j->Executa}));
    j->Executa->click();
    EXPECT_EQ(abertos.size(), vez);
    EXPECT_TRUE(dlg.texts().last().startsWith(QStringLiteral("A PLANILHA DOS CLIENTES FOI GRAVADA EM ")))
        << dlg.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(j->isMinimized());
    EXPECT_FALSE(j->isHidden());
  }
  // 170: the price list, the window stays
  for (int vez = 1; vez <= 2; ++vez) {
    auto* j = doMenu<TRepForDet170>("SPBExpPro", 170);
    ASSERT_NE(j, nullptr);
    dlg.clear();
    j->ParaExcel->click();
    EXPECT_EQ(abertos.size(), 2 + vez);
    ASSERT_EQ(dlg.texts().size(), 1);
    EXPECT_TRUE(dlg.texts().first().startsWith(QStringLiteral("PROCESSO EFETIVADO..A PLANILHA FOI ABERTA")));
    EXPECT_TRUE(dlg.texts().first().endsWith(QDir::toNativeSeparators(QFileInfo(abertos.last()).absolutePath())));
    EXPECT_TRUE(aVista(j, {j->ParaExcel}));
  }
}

// No program of the desktop for workbooks: the window says where the file
// is and stays as it was, not minimised for a spreadsheet that is not there.
TEST_F(JanelasOcupadas, UmaPlanilhaQueNenhumProgramaAbreDizOndeEsta) {
  shell::setDesktopOpener([](const QString&) { return false; });
  auto* j = doMenu<TRepForDet044>("SPBExpCli", 44);
  ASSERT_NE(j, nullptr);
  dlg.clear();
  j->Executa->click();
  ASSERT_EQ(dlg.texts().size(), 1);
  const QString texto = dlg.texts().first();
  EXPECT_TRUE(texto.startsWith(QStringLiteral("A planilha foi gravada em "))) << texto.toStdString();
  EXPECT_TRUE(texto.contains(QStringLiteral("Planilhas"))) << texto.toStdString();
  EXPECT_FALSE(j->isMinimized());
  EXPECT_TRUE(aVista(j, {j->Executa}));
}

// An attachment no program of the desktop opens (a PDF without a reader):
// the e-mail windows say so and where the file is.
TEST_F(JanelasOcupadas, UmAnexoQueNenhumProgramaAbreDizOndeEsta) {
  shell::setDesktopOpener([](const QString&) { return false; });
  const QString pdf = inst.file(QStringLiteral("Pedido_7.pdf"));
  dlg.clear();
  mail::abreAnexo(pdf);
  ASSERT_EQ(dlg.texts().size(), 1);
  EXPECT_EQ(dlg.texts().first(), QStringLiteral("Não há programa neste computador para abrir o arquivo - ele está em ") +
                                     QDir::toNativeSeparators(pdf));
}
