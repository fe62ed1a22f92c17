#include "finance/RepIteDet135.h"

#include <QLabel>
#include <QToolButton>

#include "app/FormBuilder.h"
#include "app/WindowRegistry.h"
#include "data/Consultas.h"
#include "data/DataModule.h"
#include "data/Session.h"
#include "finance/Relatorios.h"
#include "platform/report/Report.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Make.h"
#include "platform/ui/ReportPreview.h"
#include "reports/Saidas.h"

TRepForDet135::TRepForDet135(QWidget* parent)
    : Form(135, QStringLiteral("Contas a pagar / receber - 135"), parent) {
  app::FormBuilder b(this, body());
  // a menu: links across the window, with the group captions between them
  auto botao = [&](const char* nome, const QString& texto) {
    auto* t = ui::toolButton(nullptr, nome, texto);
    t->setAutoRaise(true);
    t->setCursor(Qt::PointingHandCursor);
    t->setToolButtonStyle(Qt::ToolButtonTextOnly);
    t->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    b.wide(t, true);
    return t;
  };
  SpeedButton2 = botao("SpeedButton2", QStringLiteral("Lançamentos"));
  b.note("Label1", QStringLiteral("___________________consulta________________"));
  SpeedButton3 = botao("SpeedButton3", QStringLiteral("Por data  devencimento/lançamento"));
  b.note("Label2", QStringLiteral("_________________relatórios________________"));
  SpeedButton6 = botao("SpeedButton6", QStringLiteral("Contas a pagar / receber"));
  SpeedButton5 = botao("SpeedButton5", QStringLiteral("Plano de conta"));
  SpeedButton7 = botao("SpeedButton7", QStringLiteral("Balancete"));
  b.finish();

  auto& janelas = app::WindowRegistry::instance();
  connect(SpeedButton2, &QToolButton::clicked, this, [&janelas] { janelas.showModeless(133); });
  connect(SpeedButton3, &QToolButton::clicked, this, [&janelas] { janelas.showModal(134); });
  connect(SpeedButton6, &QToolButton::clicked, this, [&janelas] { janelas.showModal(136); });
  connect(SpeedButton7, &QToolButton::clicked, this, [&janelas] { janelas.showModal(137); });
  connect(SpeedButton5, &QToolButton::clicked, this, &TRepForDet135::SpeedButton5Click);
  PodeMinimizar = 0;
  finishCreation();
  resize(718, 354);
}

void TRepForDet135::SpeedButton5Click() {
  QString erro;
  try {
    reports::Cabecalho c;
    if (auto firma = data::consulta::firma(data::DMTab().trans(), data::Session::current().CodUS))
      c.firma = firma->toText("NOME");
    c.titulo = QStringLiteral("Plano de contas financeiro");
    auto r = reports::relatorioPadrao(finance::relatorios::tabelaPlano(data::DMTab().main()), c);
    if (!ui::showPreview(*r, this, &erro)) ui::Dialogs::messageBox(erro, ui::Icon::Error);
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
  }
}

REPPELM_REGISTER_WINDOW(135, TRepForDet135)
