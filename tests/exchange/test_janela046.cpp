// Window 046 at the office: the dates it refuses, and an update sent to
// salesperson 3 that the salesperson's installation then imports.
#include <QComboBox>
#include <QPushButton>

#include "Fixture.h"
#include "exchange/Atualizacao.h"
#include "exchange/RepIteDet046.h"
#include "platform/ui/Fields.h"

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

TEST_F(Janela046, DatasInvalidasNaoEnviamNada) {
  auto* w = new TRepForDet046;
  w->show();
  w->DatPedIni->setDate(QDate(2026, 12, 1));
  EXPECT_FALSE(w->ExecutaClick());
  EXPECT_EQ(dlg.texts(), QStringList{QStringLiteral("Deve ser colocado uma data válida no período!")});
  EXPECT_FALSE(QFile::exists(QDir(nuvem).filePath(QStringLiteral("DatAtu.txt"))));
  EXPECT_FALSE(w->sbDadosVen->isEnabled());
  delete w;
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

}  // namespace
}  // namespace troca
