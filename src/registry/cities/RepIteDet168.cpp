/*
 * Runs the two bulk jobs on the city table from a small frameless dialog: building the cities of
 * one state, or deleting them all. Activation puts the focus on the state box and offers the
 * firm's state when the box is empty. Each button sets the bar spinning, calls its function in
 * registry::cidades on this same thread, and reports the outcome in a message. The callback passed
 * to each job handles pending events now and then, so the window keeps painting during a long run.
 */
#include "registry/cities/RepIteDet168.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainterPath>
#include <QProgressBar>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

#include "data/Consultas.h"
#include "data/Session.h"
#include "app/WindowRegistry.h"
#include "data/DataModule.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Style.h"
#include "registry/cities/Cidades.h"

TRepForDet168::TRepForDet168(QWidget* parent)
    : Form(168, QStringLiteral("Monta cidades pela uf selecionada - 168"), parent) {
  // Without a frame there is no title bar to close the window by; the label Image1 takes that part
  // through eventFilter.
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  QPalette p = palette();
  p.setColor(QPalette::Window, ui::tcolor(0xEBEBEB));
  setPalette(p);
  setAutoFillBackground(true);

  auto* layout = new QVBoxLayout(body());
  auto* top = new QHBoxLayout;
  top->addStretch();
  Image1 = new QLabel(QStringLiteral("X"), body());
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setToolTip(QStringLiteral("Fecha"));
  Image1->setCursor(Qt::PointingHandCursor);
  Image1->installEventFilter(this);
  top->addWidget(Image1);
  layout->addLayout(top);
  layout->addWidget(new QLabel(QStringLiteral("Selecione a U.F."), body()));
  Uf = new QComboBox(body());
  Uf->setObjectName(QStringLiteral("Uf"));
  Uf->setEditable(true);
  Uf->addItems(registry::cidades::ufs());
  // No state is selected at first, so the text is empty and UfEnter can fill it.
  Uf->setCurrentIndex(-1);
  Uf->installEventFilter(this);
  layout->addWidget(Uf);
  MontaCep = new QToolButton(body());
  MontaCep->setObjectName(QStringLiteral("MontaCep"));
  MontaCep->setText(QStringLiteral("Monta cidade pela UF"));
  SpeedButton1 = new QToolButton(body());
  SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
  SpeedButton1->setText(QStringLiteral("Elimina todas a cidades"));
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(MontaCep);
  buttons->addWidget(SpeedButton1);
  layout->addLayout(buttons);
  ActivityIndicator1 = new QProgressBar(body());
  ActivityIndicator1->setObjectName(QStringLiteral("ActivityIndicator1"));
  // A range of 0 to 1 keeps the bar still; 0 to 0 is Qt's busy state.
  ActivityIndicator1->setRange(0, 1);
  ActivityIndicator1->setTextVisible(false);
  ActivityIndicator1->setMinimumHeight(24);
  layout->addWidget(ActivityIndicator1);
  resize(460, 300);
  // centred, without scaling or styling
  if (QScreen* s = QGuiApplication::primaryScreen()) move(s->availableGeometry().center() - rect().center());

  connect(MontaCep, &QToolButton::clicked, this, &TRepForDet168::MontaCepClick);
  connect(SpeedButton1, &QToolButton::clicked, this, &TRepForDet168::SpeedButton1Click);
}

void TRepForDet168::FormActivate() {
  Uf->setFocus();
  // Called directly because setFocus sends no FocusIn when the box already has the focus.
  UfEnter();
  QPainterPath path;
  path.addRoundedRect(QRectF(rect()), 10, 10);
  // The mask is cut from the current size and does not follow a later resize.
  setMask(QRegion(path.toFillPolygon().toPolygon()));
}

// Only fills an empty box, so a state typed or chosen stays. The firm's state is a mere
// suggestion: if reading it fails, the box stays empty and no message appears.
void TRepForDet168::UfEnter() {
  if (!Uf->currentText().isEmpty()) return;
  // the state of the firm worked for
  try {
    const QString uf = data::consulta::ufFirma(data::DMTab().trans(), data::Session::current().CodUS);
    if (!uf.isNull()) Uf->setEditText(uf.trimmed());
  } catch (const db::Error&) {
  }
}

bool TRepForDet168::eventFilter(QObject* o, QEvent* e) {
  if (o == Image1 && e->type() == QEvent::MouseButtonRelease) {
    close();
    return true;
  }
  if (o == Uf && e->type() == QEvent::FocusIn) {
    const auto reason = static_cast<QFocusEvent*>(e)->reason();
    // Coming back from another window or from the drop-down list is not a new entry; filling then
    // would undo a box the user had just emptied.
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) UfEnter();
  }
  return Form::eventFilter(o, e);
}

void TRepForDet168::MontaCepClick() {
  auto& trans = data::DMTab().trans();
  ActivityIndicator1->setRange(0, 0);  // spins
  // Events are handled during the job, so a second click on this button could otherwise start it
  // again inside itself.
  MontaCep->setEnabled(false);
  int linhas = 0;
  bool ok = true;
  try {
    registry::cidades::montaPelaUf(trans, Uf->currentText().trimmed(), [&] {
      // With 250 postal-code rows, events are handled twice, after rows 100 and 200.
      if (++linhas % 100 == 0) QCoreApplication::processEvents();
    });
  } catch (const db::Error& e) {
    ok = false;
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
  }
  ActivityIndicator1->setRange(0, 1);
  // Reports that the job ran through, even when no city was missing and none was added.
  if (ok) Mensagem(QStringLiteral("PROCESSO EFEFITIVADO COM SUCESSO!!!"));
  MontaCep->setEnabled(true);
  Uf->setFocus();
}

// Any answer but Yes leaves the table untouched. The callback counts cities deleted and cities
// left alike, so it also runs during long stretches of skipped ones.
void TRepForDet168::SpeedButton1Click() {
  if (ui::Dialogs::question(QStringLiteral("Elimina todos os  Registro?"), ui::Buttons::YesNoCancel) !=
      ui::Answer::Yes)
    return;
  ActivityIndicator1->setRange(0, 0);
  int linhas = 0;
  int restantes = 0;
  try {
    restantes = registry::cidades::eliminaTodas(data::DMTab(), [&] {
      if (++linhas % 100 == 0) QCoreApplication::processEvents();
    });
  } catch (const db::Error& e) {
    // The bar stops before the message opens, so it does not spin while the user reads.
    ActivityIndicator1->setRange(0, 1);
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
    return;
  }
  ActivityIndicator1->setRange(0, 1);
  // Cities that are left are a normal outcome, not an error: if 3 of 120 are still in use, the
  // message gives 3.
  if (restantes == 0)
    Mensagem(QStringLiteral("TODOS OS REGISTROS DA TABELA FORAM ELIMINADOS COM SUCESSO!!!"));
  else
    Mensagem(QStringLiteral("%1 CIDADE(S) NÃO PUDERAM SER ELIMINADAS").arg(restantes));
}

REPPELM_REGISTER_WINDOW(168, TRepForDet168)
