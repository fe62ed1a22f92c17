// Windows 045 and 079 with each of their panels in front: the window fits
// the smallest screen (1366x768) and every control of the panel shown lies
// whole inside the window. With REPPELM_CAPTURA naming a folder, each state
// is also saved there as a picture of the screen (run under Xvfb with
// "-platform xcb" to see the windows as a desktop draws them).
#include <QAbstractButton>
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QScreen>
#include <QTableView>
#include <QThread>

#include "Fixture.h"
#include "billing/RepIteDet045.h"
#include "app/Form.h"
#include "app/FormBuilder.h"
#include "billing/RepIteDet079.h"
#include "catalogue/Fixture.h"
#include "platform/ui/Fields.h"
#include "platform/ui/RadioGroup.h"
#include "platform/ui/Widgets.h"

using faturamento::Pedido;

namespace {

void espera() {
  for (int i = 0; i < 6; ++i) QCoreApplication::processEvents();
}

// The panel in front and nothing of it cut off by the window's edges.
void confere(QWidget* janela, QWidget* painel, const QString& estado) {
  espera();
  SCOPED_TRACE(estado.toStdString());
  // what the window needs leaves room for the title bar and borders
  const QSize precisa = janela->minimumSizeHint();
  EXPECT_LE(precisa.width(), 1366 - 8);
  EXPECT_LE(precisa.height(), 768 - 40);
  EXPECT_GE(janela->width(), precisa.width());
  EXPECT_GE(janela->height(), precisa.height());
  ASSERT_TRUE(painel->isVisible());
  const QRect dentro = janela->rect();
  QList<QWidget*> controles{painel};
  for (QWidget* c : painel->findChildren<QWidget*>())
    if (!c->objectName().isEmpty() && c->isVisible() &&
        (qobject_cast<QAbstractButton*>(c) || qobject_cast<QLineEdit*>(c) || qobject_cast<QTableView*>(c)))
      controles << c;
  for (QWidget* c : controles) {
    const QRect r(c->mapTo(janela, QPoint(0, 0)), c->size());
    EXPECT_TRUE(dentro.contains(r)) << c->objectName().toStdString() << " em " << r.x() << "," << r.y() << " "
                                    << r.width() << "x" << r.height();
    EXPECT_GT(r.width(), 0) << c->objectName().toStdString();
  }
  const QString pasta = qEnvironmentVariable("REPPELM_CAPTURA");
  if (pasta.isEmpty()) return;
  QThread::msleep(150);
  espera();
  QPixmap tela = QGuiApplication::primaryScreen()->grabWindow(0);
  if (tela.isNull()) tela = janela->grab();
  tela.save(QDir(pasta).filePath(estado + QStringLiteral(".png")));
}

class Telas : public faturamento::Base {
 protected:
  template <class J>
  std::unique_ptr<J> janela() {
    auto w = std::make_unique<J>();
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->move(0, 0);
    catalogo_teste::abre(w.get());
    return w;
  }
};

}  // namespace

TEST_F(Telas, BillingWindowPanels) {
  Pedido p;
  p.numero = 43;
  p.rep = faturamento::kRepTitulos;
  p.valor = 100;
  pedido(p);
  auto w = janela<TRepForDet045>();
  confere(w.get(), w->Tela2, QStringLiteral("045-lista"));
  w->NumPed->setText(QStringLiteral("43"));
  ASSERT_TRUE(w->BuscaPed(w->NumPed->text()));
  w->AbreBaixa();
  confere(w.get(), w->TelaBai, QStringLiteral("045-TelaBai"));
  w->ValComEnter();
  w->NotFis->setText(QStringLiteral("4512"));
  w->DatFat->setDate(QDate(2026, 4, 10));
  w->DataPagCom->setDate(QDate(2026, 4, 30));
  w->BuscaComParClick();
  confere(w.get(), w->TelDebCli, QStringLiteral("045-TelDebCli"));
  w->TitulosCobranca->click();
  confere(w.get(), w->TelCob, QStringLiteral("045-TelCob"));
  w->Retorna->click();
  w->SpeedButton35Click();
  w->ConNF->click();
  confere(w.get(), w->Tela1, QStringLiteral("045-Tela1"));
  w->Tela1->hide();
  w->BuscaPedClientes->click();
  confere(w.get(), w->TelaRep, QStringLiteral("045-TelaRep"));
  w->TelaRep->hide();
  w->BaixaExcel->click();
  confere(w.get(), w->TelaExcel, QStringLiteral("045-TelaExcel"));
  w->MostraPlan->click();
  confere(w.get(), w->MostraPlanilha, QStringLiteral("045-MostraPlanilha"));
  w->TelaExcel->hide();
  // an invoice read from a file: its box in the list's corner, over none of
  // the search fields
  w->NumNfDet->setText(QStringLiteral("4512"));
  app::FormBuilder::showOverlay(w->DetalheNF);
  confere(w.get(), w->DetalheNF, QStringLiteral("045-DetalheNF"));
  const QRect caixa(w->DetalheNF->mapTo(w.get(), QPoint(0, 0)), w->DetalheNF->size());
  for (QWidget* c : {static_cast<QWidget*>(w->NumPed), static_cast<QWidget*>(w->TipFil), static_cast<QWidget*>(w->BotCli)})
    EXPECT_FALSE(caixa.intersects(QRect(c->mapTo(w.get(), QPoint(0, 0)), c->size()))) << c->objectName().toStdString();
}

TEST_F(Telas, SettlementWindowPanels) {
  Pedido p;
  p.numero = 61;
  pedido(p);
  data::Records t(dm().trans());
  t.insert("DEBCLI", {{"REPRESENTADA", faturamento::kRep}, {"SEQ", 1}, {"DATAVENCIMENTO", QDate(2026, 5, 10)},
                      {"VALOR", 500.0}, {"NRPEDIDO", 61}, {"SITUACAO", 0}, {"SALDOPEDIDO", 0.0},
                      {"TITULO", QStringLiteral("7001/1")}, {"CODCLI", 1}, {"CODVEN", 3},
                      {"NF", QStringLiteral("7001")}, {"TIPO", 0}});
  t.insert("NFPED", {{"REP", faturamento::kRep}, {"NF", QStringLiteral("7001")}, {"PEDIDO", 61}, {"VALOR", 1000.0},
                     {"DATAPEDIDO", QDate(2026, 3, 10)}, {"COMISSAODIGITADA", 0.0},
                     {"DATAFATURAMENTO", QDate(2026, 4, 10)}, {"CODCLI", 1}});
  auto w = janela<TRepForDet079>();
  catalogo_teste::preenche(w->Rep, QStringLiteral("10"));
  w->NF->setText(QStringLiteral("7001"));
  w->PesquisaClick();
  ASSERT_TRUE(w->AbreBaixaTitulo());
  confere(w.get(), w->Tela3, QStringLiteral("079-Tela3"));
  w->CanT3Click();
  catalogo_teste::preenche(w->Rep, QStringLiteral("0"));
  w->NF->setText(QStringLiteral("70"));
  w->PesquisaClick();
  confere(w.get(), w->TelNfPed, QStringLiteral("079-TelNfPed"));
  w->SpeedButton4->click();
  w->BaiExcClick();
  confere(w.get(), w->TelaExcel, QStringLiteral("079-TelaExcel"));
  w->SpeedButton39->click();
  confere(w.get(), w->MostraPlanilha, QStringLiteral("079-MostraPlanilha"));
}

// The form builder's panels over a part of a window: a hidden panel's needs
// already size the host, a panel shown covers the host (or sits at its
// natural size in the top-right corner) in front of what lies under it, and
// follows the host as the window is resized.
TEST_F(Telas, FormBuilderPanelsCoverOrSitInTheCorner) {
  app::Form janela(990, QStringLiteral("Teste - 990"));
  janela.setAttribute(Qt::WA_DeleteOnClose, false);
  auto* host = new QWidget;
  host->setObjectName(QStringLiteral("Host"));
  app::FormBuilder corpo(&janela, janela.body(), 1);
  corpo.stretch(host);
  corpo.finish();
  app::FormBuilder base(&janela, app::FormBuilder::layered(host, "Base"), 1);
  auto* lista = new QTableView;
  base.stretch(lista);
  base.finish();
  ui::Panel* cobre = app::FormBuilder::overlay(host, "Cobre");
  app::FormBuilder c(&janela, cobre, 1);
  auto* alto = new QWidget;
  alto->setMinimumSize(300, 500);
  c.wide(alto);
  c.finish();
  ui::Panel* canto = app::FormBuilder::overlay(host, "Canto", app::FormBuilder::Over::TopRight);
  app::FormBuilder k(&janela, canto, 1);
  k.note("Nota", QStringLiteral("Nota Fiscal Nr.: 123"));
  k.finish();
  janela.resize(700, 600);
  catalogo_teste::abre(&janela);
  espera();
  EXPECT_FALSE(cobre->isVisible());
  EXPECT_GE(host->height(), 500);

  app::FormBuilder::showOverlay(cobre);
  espera();
  ASSERT_TRUE(cobre->isVisible());
  EXPECT_EQ(cobre->geometry(), host->rect());
  auto naFrente = [&](QWidget* painel, QPoint p) {
    QWidget* w = host->childAt(p);
    return w == painel || painel->isAncestorOf(w);
  };
  EXPECT_TRUE(naFrente(cobre, host->rect().center()));
  // the list under it does not show through
  const QImage imagem = host->grab().toImage();
  EXPECT_EQ(imagem.pixelColor(host->rect().center()), janela.palette().color(QPalette::Window));
  EXPECT_NE(imagem.pixelColor(host->rect().center()), lista->palette().color(QPalette::Base));
  janela.resize(900, 700);
  espera();
  EXPECT_EQ(cobre->geometry(), host->rect());

  app::FormBuilder::showOverlay(canto);
  espera();
  EXPECT_EQ(canto->geometry().topRight(), host->rect().topRight());
  EXPECT_EQ(canto->width(), canto->sizeHint().width());
  EXPECT_LT(canto->width(), host->width());
  // the corner panel in front of the one that covers
  EXPECT_TRUE(naFrente(canto, canto->geometry().center()));
}
