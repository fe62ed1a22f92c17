/*
 * Offers one customer's technical sheet in two forms from a small frameless panel. The first
 * activation reads the customer row into m_data; each of the two report buttons then adds its own
 * lists to that same m_data, builds a report from it and previews it. CodPos therefore has to be
 * set before the window is first activated. A database error while the lists load is shown and
 * ends the click without a preview.
 */
#include "registry/customersheet/RepIteDet107.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainterPath>
#include <QPushButton>
#include <QRegion>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/WindowRegistry.h"
#include "data/DataModule.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ReportPreview.h"
#include "platform/ui/Style.h"

using namespace registry::customersheet;

TRepForDet107::TRepForDet107(QWidget* parent) : app::Form(107, QStringLiteral("Ficha técnica - 107"), parent) {
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  setFixedSize(646, 250);
  QPalette p = palette();
  p.setColor(QPalette::Window, ui::tcolor(0xF0CAA6));  // clSkyBlue
  setPalette(p);
  setAutoFillBackground(true);

  auto* layout = new QVBoxLayout(body());
  auto* top = new QHBoxLayout;
  top->addStretch(1);
  Image1 = new QToolButton(body());
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setText(QStringLiteral("X"));
  Image1->setToolTip(QStringLiteral("Fechar"));
  Image1->setAutoRaise(true);
  top->addWidget(Image1);
  layout->addLayout(top);
  auto* buttons = new QHBoxLayout;
  SpeedButton2 = new QPushButton(QStringLiteral("Resumida"), body());
  SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
  SpeedButton1 = new QPushButton(QStringLiteral("Completa"), body());
  SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
  for (QPushButton* b : {SpeedButton2, SpeedButton1}) {
    b->setAutoDefault(false);
    b->setMinimumSize(200, 60);
    buttons->addWidget(b);
  }
  layout->addStretch(1);
  layout->addLayout(buttons);
  layout->addStretch(1);

  connect(SpeedButton2, &QPushButton::clicked, this, &TRepForDet107::SpeedButton2Click);
  connect(SpeedButton1, &QPushButton::clicked, this, &TRepForDet107::SpeedButton1Click);
  connect(Image1, &QToolButton::clicked, this, &TRepForDet107::Image1Click);

  // FormCreate: centred, styled (no scaling: a small fixed panel)
  ui::FormataTela(this);
  // The centre of the free screen area less the panel's own centre gives the top-left corner: a
  // free area of 1920 x 1040 at the origin gives (959, 519) - (322, 124) = (637, 395).
  if (const QScreen* s = QGuiApplication::primaryScreen()) move(s->availableGeometry().center() - rect().center());
}

void TRepForDet107::FormActivate() {
  if (JaFez == 1) return;
  // Set before the read, so a failed read is reported once and not repeated on later activations.
  JaFez = 1;
  try {
    loadCustomer(data::DMTab().main(), CodPos, m_data);
  } catch (const db::Error& e) {
    Mensagem(e.text());
  }
  QPainterPath path;
  path.addRoundedRect(QRectF(rect()), 10, 10);  // 20 x 20 corner ellipses
  // A frameless window has no border to shape it, so the mask cuts the corners; the size is fixed,
  // so one mask is enough.
  setMask(QRegion(path.toFillPolygon().toPolygon()));
}

void TRepForDet107::preview(report::Report& r) {
  QString error;
  if (!ui::showPreview(r, this, &error)) ui::Dialogs::messageBox(error, ui::Icon::Error);
}

void TRepForDet107::SpeedButton2Click() {
  try {
    loadSummary(data::DMTab().main(), CodPos, m_data);
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
    return;
  }
  auto r = frxReport1(m_data);
  preview(*r);
}

void TRepForDet107::SpeedButton1Click() {
  const report::DataSet& cli = m_data.QCli;
  Rua = cli.value(0, QStringLiteral("RUA")).toString();
  RuaEnt = cli.value(0, QStringLiteral("RUAENT")).toString();
  RuaCob = cli.value(0, QStringLiteral("RUACOB")).toString();
  CodGru = cli.value(0, QStringLiteral("CODGRU")).toInt();
  try {
    // The returned code replaces CodPos, so a later summary is loaded for the customer whose row
    // is held in m_data.
    CodPos = loadComplete(data::DMTab().main(), m_data);
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
    return;
  }
  // Copied only after loadComplete, which fills in the group's name.
  NomGru = m_data.NomGru;
  // cli refers to m_data.QCli, so the layout is chosen from the same row the report prints.
  auto r = enderecosDiferentes(cli) ? frxReport2_TodosEnd(m_data) : frxReport2(m_data);
  preview(*r);
}

void TRepForDet107::Image1Click() { close(); }

void TRepForDet107::keyPressEvent(QKeyEvent* e) {
  // Escape is handled here and does not reach the base form.
  if (e->key() == Qt::Key_Escape) {
    close();
    return;
  }
  app::Form::keyPressEvent(e);
}

REPPELM_REGISTER_WINDOW(107, TRepForDet107)
