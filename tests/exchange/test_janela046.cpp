// Window 046 at the office: the dates it refuses, an update sent to
// salesperson 3 that the salesperson's installation then imports, and the
// mobile application's package built and uploaded from its right column.
#include <QApplication>
#include <QComboBox>
#include <QCheckBox>
#include <QFileInfo>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "Fixture.h"
#include "ServidorFtp.h"
#include "exchange/Atualizacao.h"
#include "exchange/RepIteDet046.h"
#include "exchange/celular/BancoMobile.h"
#include "exchange/celular/Celular.h"
#include "platform/ui/Fields.h"
#include "platform/ui/MessageWindow.h"
#include "../patterns/Helpers.h"

namespace troca {
namespace {

namespace at = exchange::atualizacao;

class Janela046 : public Base {
 protected:
  void SetUp() override {
    Base::SetUp();
    // the office is the installation of the working folder: its ArqDir.txt names the cloud folder
    data::DataModule::setInstance(&destino());
    cadastroCentral();
    nuvem = at::pastasDe(*data::readArqDir(QDir::currentPath())).nuvem;
  }
  void cadastroCentral() {
    data::Records(destino().main()).insert("CLIENTE", cliente(1, QStringLiteral("LOJA AZUL"), kCnpjLoja));
    pedido(destino(), {.numero = 1, .cliente = 1, .data = QDate(2026, 12, 10)});
    data::Records(destino().trans()).update("VENDEDOR", data::Where::eq("CODIGO", 3), {{"EMAIL", "carlos@x.com"}});
  }
  QString nuvem;
};

// Entering an empty date puts today's there; the start date fills an
// empty end date too, and a date typed stays.
TEST_F(Janela046, DataVaziaRecebeADeHojeAoEntrar) {
  auto* w = new TRepForDet046;
  w->show();
  QApplication::setActiveWindow(w);
  w->Vendedor->setFocus(Qt::OtherFocusReason);
  QTest::mouseClick(w->DatPedIni, Qt::LeftButton);
  QCoreApplication::processEvents();
  EXPECT_EQ(w->DatPedIni->date(), QDate::currentDate());
  EXPECT_EQ(w->DatPedFin->date(), QDate::currentDate());
  w->DatPedFin->setDate(QDate(2026, 1, 31));
  w->DatPedIni->clear();
  w->Vendedor->setFocus(Qt::OtherFocusReason);
  QTest::mouseClick(w->DatPedIni, Qt::LeftButton);
  EXPECT_EQ(w->DatPedIni->date(), QDate::currentDate());
  EXPECT_EQ(w->DatPedFin->date(), QDate(2026, 1, 31));
  delete w;
}

TEST_F(Janela046, DatasInvalidasNaoEnviamNada) {
  auto* w = new TRepForDet046;
  w->show();
  w->DatPedIni->setDate(QDate(2026, 12, 1));
  EXPECT_FALSE(w->ExecutaClick());
  EXPECT_EQ(dlg.texts(), QStringList{QStringLiteral("Deve ser colocado uma data válida no período!")});
  EXPECT_FALSE(QFile::exists(QDir(nuvem).filePath(QStringLiteral("DatAtu.txt"))));
  delete w;
}

// The refusal of an empty date, as a user meets it: the message shown and
// closed, the window active again, the focus in "Data inicial" where the
// refusal put it; a click there shows today's date, as every entry into the
// empty field does.
TEST_F(Janela046, DepoisDaMensagemADataVaziaRecebeADeHoje) {
  auto* w = new TRepForDet046;
  patterns::abre(w);
  w->DatPedIni->clear();
  w->DatPedFin->clear();
  w->Vendedor->setFocus(Qt::MouseFocusReason);
  dlg.showMessages = true;
  QString naTela;
  QTimer::singleShot(300, w, [&] {
    if (auto* m = qobject_cast<ui::MessageWindowBase*>(QApplication::activeModalWidget())) {
      naTela = m->corpo()->toPlainText();
      m->close();
    }
  });
  QTest::mouseClick(w->Executa, Qt::LeftButton);
  patterns::processa();
  EXPECT_EQ(naTela, QStringLiteral("Deve ser colocado uma data válida no período!"));
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  // the desktop gives the window its activation back
  QApplication::setActiveWindow(w);
  patterns::processa();
  QTest::mouseClick(w->DatPedIni, Qt::LeftButton);
  patterns::processa();
  EXPECT_TRUE(w->DatPedIni->hasFocus() || w->DatPedIni->isAncestorOf(QApplication::focusWidget()));
  EXPECT_EQ(w->DatPedIni->date(), QDate::currentDate());
  EXPECT_EQ(w->DatPedFin->date(), QDate::currentDate());
  delete w;
}

// Esc in "Vendedor", where the window opens, closes it, as in any first
// field; from the box beside it and from the start date it goes back to
// the salesperson, what was chosen kept.
TEST_F(Janela046, EscNoVendedorFechaEDoNomeFantasiaEDaDataVoltaAEle) {
  QPointer<TRepForDet046> w = new TRepForDet046;
  patterns::abre(w);
  ASSERT_EQ(QApplication::focusWidget(), w->Vendedor);
  w->Vendedor->setCurrentIndex(w->Vendedor->findText(QStringLiteral("003 - CARLOS")));
  for (QWidget* campo : {static_cast<QWidget*>(w->NomFan), static_cast<QWidget*>(w->DatPedIni)}) {
    campo->setFocus(Qt::TabFocusReason);
    QTest::keyClick(campo, Qt::Key_Escape);
    patterns::processa();
    ASSERT_TRUE(w && w->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), w->Vendedor);
  }
  EXPECT_EQ(w->Vendedor->currentText(), QStringLiteral("003 - CARLOS"));
  EXPECT_TRUE(w->NomFan->isChecked());
  QTest::keyClick(w->Vendedor, Qt::Key_Escape);
  patterns::processa();
  EXPECT_TRUE(!w || !w->isVisible());
  if (w) w->close();
  patterns::processa();
}

TEST_F(Janela046, AtualizacaoDoVendedorChegaAoPreposto) {
  auto* w = new TRepForDet046;
  w->show();
  QCoreApplication::processEvents();
  const int i = w->Vendedor->findText(QStringLiteral("003 - CARLOS"));
  ASSERT_GE(i, 0);
  w->Vendedor->setCurrentIndex(i);
  w->DatPedIni->setDate(QDate(2026, 12, 1));
  w->DatPedFin->setDate(QDate(2026, 12, 31));
  QVariantMap aviso;
  dlg.onModal = [&](QDialog* d) {
    if (auto* para = d->findChild<QLineEdit*>(QStringLiteral("edtTo"))) aviso[QStringLiteral("para")] = para->text();
    return 0;
  };
  ASSERT_TRUE(w->ExecutaClick()) << dlg.texts().join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(dlg.texts().contains(QStringLiteral("DADOS ENVIADOS PARA ATUALIZAÇÃO!!!")));
  EXPECT_EQ(aviso.value(QStringLiteral("para")).toString(), QStringLiteral("carlos@x.com"));
  EXPECT_EQ(w->L1->text(), QStringLiteral("FIM DE PROCESSO"));
  delete w;

  const QString arquivo = exchange::remoto::arquivoDeDados(nuvem, 3);
  const auto r = exchange::remoto::importaArquivo(origem(), arquivo, 3);
  ASSERT_TRUE(r.concluida) << r.erro.toStdString();
  EXPECT_EQ(r.pedidos, 1);
  EXPECT_TRUE(QFile::exists(QDir(nuvem).filePath(QStringLiteral("QUIMBPELMTRANS_FB.FDB"))));
}

// A database copy that fails: the office is told the update was not sent,
// no notice goes to the salesperson, and the cloud folder keeps offering
// the update before, its data file and stamp as they were.
TEST_F(Janela046, CopiaQueFalhaNaoEnviaAAtualizacao) {
  auto* w = new TRepForDet046;
  w->show();
  QCoreApplication::processEvents();
  w->Vendedor->setCurrentIndex(w->Vendedor->findText(QStringLiteral("003 - CARLOS")));
  w->DatPedIni->setDate(QDate(2026, 12, 1));
  w->DatPedFin->setDate(QDate(2026, 12, 31));
  int avisos = 0;
  dlg.onModal = [&](QDialog*) {
    ++avisos;
    return 0;
  };
  ASSERT_TRUE(w->ExecutaClick()) << dlg.texts().join(QLatin1Char('|')).toStdString();
  ASSERT_EQ(avisos, 1);
  const QString carimbo = QDir(nuvem).filePath(QStringLiteral("DatAtu.txt"));
  const QString dados = exchange::remoto::arquivoDeDados(nuvem, 3);
  auto estado = [](const QString& arquivo) {
    QFile f(arquivo);
    f.open(QIODevice::ReadOnly);
    return QStringList{QString::fromLatin1(f.readAll().toHex()),
                       QString::number(QFileInfo(arquivo).lastModified().toMSecsSinceEpoch())};
  };
  const QStringList carimboAntes = estado(carimbo), dadosAntes = estado(dados);
  // the copy cannot take its place: a folder where it is written first
  ASSERT_TRUE(QDir(nuvem).mkdir(QStringLiteral("QUIMBPELMTRANS_FB.FDB.parcial")));
  pedido(destino(), {.numero = 2, .cliente = 1, .data = QDate(2026, 12, 11)});
  dlg.clear();
  EXPECT_FALSE(w->ExecutaClick());
  const QString todos = dlg.texts().join(QLatin1Char('|'));
  EXPECT_TRUE(todos.contains(QStringLiteral("O ARQUIVO QUIMBPELMTRANS_FB.FDB NÃO FOI COPIADO"))) << todos.toStdString();
  EXPECT_TRUE(todos.contains(QStringLiteral("A ATUALIZAÇÃO NÃO FOI ENVIADA"))) << todos.toStdString();
  EXPECT_FALSE(todos.contains(QStringLiteral("DADOS ENVIADOS PARA ATUALIZAÇÃO!!!")));
  EXPECT_EQ(avisos, 1);
  EXPECT_EQ(w->L1->text(), QStringLiteral("ATUALIZAÇÃO NÃO ENVIADA"));
  EXPECT_EQ(estado(carimbo), carimboAntes);
  EXPECT_EQ(estado(dados), dadosAntes);
  delete w;
}

// "Atualizar dados comuns" after a general sending copies the general
// update's three databases again, together: a desk's general update then
// takes the three of that one moment, never the main and local databases
// of the first sending beside the transfer database of the second.
TEST_F(Janela046, DadosComunsDepoisDoGeralDeixaOsTresDeUmMesmoMomento) {
  auto* w = new TRepForDet046;
  w->show();
  QCoreApplication::processEvents();
  w->DatPedIni->setDate(QDate(2026, 12, 1));
  w->DatPedFin->setDate(QDate(2026, 12, 31));
  dlg.onModal = [](QDialog*) { return 0; };
  ASSERT_TRUE(w->ExecutaClick()) << dlg.texts().join(QLatin1Char('|')).toStdString();
  const QStringList tres{QStringLiteral("QUIMBPELMTRANS_FB.FDB"), QStringLiteral("QUIMBPELM_FB.FDB"),
                         QStringLiteral("QUIMBPELMLOCAL_FB.FDB")};
  auto doConjunto = [&] {
    QStringList n = data::copia::arquivosDoConjunto(nuvem).value_or(QStringList());
    n.sort();
    return n;
  };
  QStringList esperado = tres;
  esperado.sort();
  EXPECT_EQ(doConjunto(), esperado);
  // the office goes on working, then builds the common data
  data::Records(destino().trans()).insert("VENDEDOR", {{"CODIGO", 9}, {"NOME", "DEPOIS DO ENVIO"}});
  pedido(destino(), {.numero = 2, .cliente = 1, .data = QDate(2026, 12, 11)});
  ASSERT_TRUE(w->sbDadosComunClick()) << dlg.texts().join(QLatin1Char('|')).toStdString();
  delete w;
  EXPECT_EQ(doConjunto(), esperado);

  // the desk's general update: the three of the second moment (the desk
  // holding the office's customer alone, nothing of its own is asked for)
  data::Records(origem().main()).remove("CLIENTE", data::Where::eq("CODIGO", 2));
  at::Pastas mesa;
  mesa.nuvem = nuvem;
  mesa.bancos = {origem().main().database(), origem().trans().database(), origem().local().database()};
  mesa.pastaTransferencia = vendedor->folder();
  ASSERT_TRUE(at::substituiDaNuvem(origem(), mesa, {data::DbKind::Trans, data::DbKind::Main, data::DbKind::Local}));
  EXPECT_TRUE(data::Records(origem().trans()).exists("VENDEDOR", data::Where::eq("CODIGO", 9)));
  EXPECT_TRUE(data::Records(origem().main()).exists("CAPPED", data::Where::eq("PEDIDO", 2)));
}

TEST_F(Janela046, PacoteDoCelularMontadoEEnviado) {
  namespace celular = exchange::celular;
  ServidorFtp servidor;
  const QString raiz = QFileInfo(servidor.pedidos()).path();
  celular::gravaConta({QStringLiteral("127.0.0.1"), servidor.porta(), ServidorFtp::usuario(), ServidorFtp::senha()});
  auto* w = new TRepForDet046;
  w->show();
  QCoreApplication::processEvents();
  EXPECT_TRUE(QFileInfo::exists(celular::pacote::arquivo()));  // made at the window's activation
  EXPECT_FALSE(w->SBOtimiza->isVisible());
  w->Vendedor->setCurrentIndex(w->Vendedor->findText(QStringLiteral("003 - CARLOS")));
  w->DatPedIni->setDate(QDate(2026, 12, 1));
  w->DatPedFin->setDate(QDate(2026, 12, 31));

  // without the folder's name nothing goes to the server's root
  EXPECT_FALSE(w->sbDadosVenClick());
  EXPECT_EQ(dlg.texts().last(), QStringLiteral("DEVE SER CADASTRADO O NOME DA PASTA PARA ENVIAR O FTP!!!"));
  EXPECT_EQ(QDir(raiz).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{QStringLiteral("PEDIDOS")});

  celular::gravaPasta(destino().main(), QStringLiteral("loja"));
  ASSERT_TRUE(w->sbDadosComunClick()) << dlg.texts().join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(dlg.texts().last(), QStringLiteral("DADOS COMUM MONTADO  COM SUCESSO!"));
  EXPECT_TRUE(QFile::exists(QDir(nuvem).filePath(QStringLiteral("QUIMBPELMTRANS_FB.FDB"))));
  ASSERT_TRUE(w->sbMonCepClick());
  EXPECT_EQ(dlg.texts().last(), QStringLiteral("CEPS GRAVADOS COM SUCESSO!!! "));
  ASSERT_TRUE(w->sbDadosVenClick()) << dlg.texts().join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(dlg.texts().last(), QStringLiteral("DADOS DO VENDEDOR MONTADO E ENVIADO COM SUCESSO!"));
  delete w;

  db::Connection enviado(QStringLiteral("enviado"), db::Connection::Driver::Sqlite);
  enviado.open(QDir(raiz).filePath(QStringLiteral("LOJA/VEN003/BancoMobilePelm.db")));
  EXPECT_EQ(db::scalar(enviado, QStringLiteral("select count(*) from EMPRESAS"))->toInt(), 2);
  EXPECT_EQ(db::scalar(enviado, QStringLiteral("select count(*) from Cep"))->toInt(), 0);
  EXPECT_TRUE(enviado.hasTable(QStringLiteral("VENSEN")));
}

}  // namespace
}  // namespace troca
