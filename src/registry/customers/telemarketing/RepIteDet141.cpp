/*
 * Asks for a period and previews the call-back list for it, or opens the sheet of the customer in
 * CODCLI as window 140. Both dates start at today on the first activation. SpeedButton9Click
 * passes them through retornos and relatorioRetornos to the preview, while SpeedButton2Click first
 * makes sure that the customer exists. PorDat follows the focus between the dates and decides what
 * Escape does. The panel helpers at the top also serve window 140, which calls formaPainel once
 * its widgets exist and arredonda on activation.
 */
#include "registry/customers/telemarketing/RepIteDet141.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainterPath>
#include <QPushButton>
#include <QRegion>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/FormBuilder.h"
#include "app/WindowRegistry.h"
#include "data/Consultas.h"
#include "data/DataModule.h"
#include "data/Session.h"
#include "platform/report/Report.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fields.h"
#include "platform/ui/Make.h"
#include "platform/ui/ReportPreview.h"
#include "platform/ui/Style.h"
#include "registry/customers/telemarketing/Telemarketing.h"

using namespace registry::telemarketing;

namespace registry::telemarketing {

void formaPainel(app::Form* w, const QSize& desenho) {
  // Changing the flags hides a widget that is already visible, so this belongs in the constructor,
  // before the window is shown.
  w->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  QPalette p = w->palette();
  p.setColor(QPalette::Window, ui::tcolor(0xF0CAA6));  // clSkyBlue
  w->setPalette(p);
  w->setAutoFillBackground(true);
  w->finishCreation();
  // a panel, never maximised
  w->setWindowState(w->windowState() & ~Qt::WindowMaximized);
  const QRect tela = ui::availableScreen();
  // The content can enlarge the design size and the screen then caps it. A design of 718 x 324
  // with a minimum hint of 800 x 300 becomes 800 x 324; on an available area of 1024 x 768 the cap
  // would be 1016 x 728.
  const QSize tamanho = desenho.expandedTo(w->minimumSizeHint()).boundedTo(tela.size() - QSize(8, 40));
  w->resize(tamanho);
  w->move(tela.center() - QPoint(tamanho.width() / 2, tamanho.height() / 2));
}

void confereDataAoSair(app::Form* w, ui::DateEdit* campo) {
  w->setExitCheck(campo, [campo] {
    if (campo->isValidOrBlank()) return true;
    app::Form::Mensagem(QStringLiteral("Data inválida!!"));
    return false;
  });
}

void arredonda(QWidget* w) {
  // The mask is fixed in pixels and doesn't follow a later resize, which would need another call.
  QPainterPath path;
  path.addRoundedRect(QRectF(w->rect()), 10, 10);  // 20 x 20 corner ellipses
  w->setMask(QRegion(path.toFillPolygon().toPolygon()));
}

}  // namespace registry::telemarketing

TRepForDet141::TRepForDet141(QWidget* parent) : app::Form(141, QStringLiteral("Telemarketing - 141"), parent) {
  auto* layout = new QVBoxLayout(body());
  auto* topo = new QHBoxLayout;
  topo->addStretch(1);
  Image1 = ui::toolButton(body(), "Image1", QStringLiteral("X"));
  Image1->setToolTip(QStringLiteral("Fechar"));
  Image1->setAutoRaise(true);
  topo->addWidget(Image1);
  layout->addLayout(topo);
  layout->addWidget(ui::label(body(), "Label3",
                              QStringLiteral("____________________________Visualiza retorno no período "
                                             "_____________________________")),
                    0, Qt::AlignHCenter);

  auto* datas = new QWidget(body());
  layout->addWidget(datas, 0, Qt::AlignHCenter);
  app::FormBuilder b(this, datas, 1);
  const app::PeriodRow periodo = b.period("DatIni", QStringLiteral("Dt.inicial da pesquisa"), "DatFin",
                                          QStringLiteral("Dt. final da pesquisa"), nullptr, nullptr,
                                          QStringLiteral("Data inválida!!"));
  DatIni = periodo.start;
  DatFin = periodo.end;
  b.finish();

  auto* botoes = new QHBoxLayout;
  SpeedButton9 = ui::pushButton(body(), "SpeedButton9", QStringLiteral("Visualiza/Imprime"));
  SpeedButton2 = ui::pushButton(body(), "SpeedButton2", QStringLiteral("Telemarketing"));
  for (QPushButton* b : {SpeedButton9, SpeedButton2}) {
    b->setAutoDefault(false);
    botoes->addWidget(b);
  }
  layout->addStretch(1);
  layout->addLayout(botoes);

  connect(SpeedButton9, &QPushButton::clicked, this, &TRepForDet141::SpeedButton9Click);
  connect(SpeedButton2, &QPushButton::clicked, this, &TRepForDet141::SpeedButton2Click);
  connect(Image1, &QToolButton::clicked, this, &QWidget::close);

  // Each date records that it has the focus. Clearing Key2 also drops a key remembered from an
  // earlier field.
  setFocusInAction(DatIni, [this] {
    PorDat = 0;
    Key2 = 0;
  });
  setFocusInAction(DatFin, [this] {
    PorDat = 1;
    Key2 = 0;
  });
  // leaving DatFin by any way ends its Esc rule
  setExitCheck(DatFin, [this] {
    PorDat = 0;
    return true;
  });
  setEscTarget(DatFin, DatIni);
  formaPainel(this, QSize(718, 324));
}

void TRepForDet141::FormActivate() {
  // Without this guard, coming back from the preview or from window 140 could reset a typed period
  // to today.
  if (JaFez == 1) return;
  JaFez = 1;
  DatIni->setDate(QDate::currentDate());
  DatFin->setDate(QDate::currentDate());
  arredonda(this);
  DatIni->setFocus(Qt::OtherFocusReason);
}

void TRepForDet141::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    // From the final date Escape steps back to the initial one; from elsewhere it closes the
    // window.
    if (PorDat == 1) DatIni->setFocus(Qt::OtherFocusReason);
    else close();
    return;
  }
  app::Form::keyPressEvent(e);
}

void TRepForDet141::SpeedButton9Click() {
  const QDate inicio = DatIni->date();
  const QDate fim = DatFin->date();
  // A blank date is refused here too, since it gives no valid QDate. The search needs both ends of
  // the period.
  if (!inicio.isValid() || !fim.isValid()) {
    Mensagem(QStringLiteral("DATA INVÁLIDA"));
    DatIni->setFocus(Qt::OtherFocusReason);
    return;
  }
  // Declared outside the try because the preview runs after it; the try covers the database reads
  // and the building of the report.
  std::unique_ptr<report::Report> r;
  try {
    auto& dm = data::DMTab();
    const auto firma = data::consulta::firma(dm.trans(), data::Session::current().CodUS);
    const auto fichas = retornos(dm.main(), inicio, fim);
    // Without a firm row the list is still made, with an empty name in its heading.
    r = relatorioRetornos(*fichas, firma ? firma->toText("NOME") : QString(), inicio, fim);
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
    return;
  }
  QString erro;
  if (!ui::showPreview(*r, this, &erro)) ui::Dialogs::messageBox(erro, ui::Icon::Error);
}

void TRepForDet141::SpeedButton2Click() {
  const int codigo = CODCLI.trimmed().toInt();
  bool existe = false;
  try {
    // Empty text, "0" and text that isn't a number all give 0, and the test then stops before
    // reading the database.
    existe = codigo != 0 && cliente(data::DMTab().main(), codigo).has_value();
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
    return;
  }
  // a sheet belongs to a customer: none is made for an empty list
  if (!existe) {
    Mensagem(QStringLiteral("Escolha um cliente na lista antes de abrir o telemarketing"));
    return;
  }
  // The code goes on as text because CODCLI is a QString property there too; " 25 " arrives as
  // "25".
  app::WindowRegistry::instance().showModal(140, {{QStringLiteral("CODCLI"), QString::number(codigo)}});
}

REPPELM_REGISTER_WINDOW(141, TRepForDet141)
