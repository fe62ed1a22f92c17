/*
 * Builds the frameless backup dialog in code and runs a copy or a restore from its two buttons.
 * Both jobs receive Progresso, and the outcome they return decides what the window does next. A
 * finished or failed copy gives the copy button back for another go, while a successful restore
 * sets FechaBck and closes the window. The dialog deletes itself after closing, so FechaBck has to
 * be read before that deferred deletion runs.
 */
#include "tools/RepIteDetBck.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainterPath>
#include <QPushButton>
#include <QRegion>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/WindowRegistry.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Make.h"
#include "platform/ui/Style.h"
#include "tools/JanelaCopia.h"

namespace {

// Shared by the constructor and SpeedButton1Click, which puts this same text back after a run.
const QString kCopia = QStringLiteral("COPIA DE DADOS DO SISTEMA");

QPushButton* botao(QWidget* pai, const char* nome, const QString& texto) {
  QPushButton* b = ui::pushButton(pai, nome, texto);
  b->setFlat(true);
  b->setMinimumHeight(60);
  b->setCursor(Qt::PointingHandCursor);
  // The hover fill is white at alpha 40 of 255, about 16%, so it lightens either background colour
  // that fundo may have set.
  b->setStyleSheet(QStringLiteral(
      "QPushButton { color: white; font-weight: bold; font-size: 18px; border: 1px solid rgba(255,255,255,90); }"
      "QPushButton:hover { background-color: rgba(255,255,255,40); }"
      "QPushButton:disabled { color: rgb(200,220,235); }"));
  return b;
}

}  // namespace

TRepForDetBck::TRepForDetBck(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("RepForDetBck"));
  setWindowTitle(QStringLiteral("Cópia / restauração de dados"));
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  setAttribute(Qt::WA_DeleteOnClose, true);
  fundo(QColor(0, 131, 193));

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(12);
  auto* topo = new QHBoxLayout;
  topo->setContentsMargins(0, 8, 8, 0);
  topo->addStretch(1);
  Image2 = ui::toolButton(this, "Image2", QStringLiteral("✕"));
  Image2->setToolTip(QStringLiteral("Fechar"));
  Image2->setFixedSize(40, 40);
  Image2->setAutoRaise(true);
  Image2->setStyleSheet(QStringLiteral("QToolButton { color: white; font-weight: bold; font-size: 20px; border: none; }"));
  topo->addWidget(Image2);
  layout->addLayout(topo);

  auto* botoes = new QVBoxLayout;
  botoes->setContentsMargins(20, 0, 20, 0);
  botoes->setSpacing(12);
  SpeedButton1 = botao(this, "SpeedButton1", kCopia);
  SpeedButton2 = botao(this, "SpeedButton2", QStringLiteral("RESTAURA DADOS DE UM BACKUP"));
  botoes->addWidget(SpeedButton1);
  botoes->addWidget(SpeedButton2);
  layout->addLayout(botoes);
  layout->addStretch(1);

  Progresso = new QWidget(this);
  Progresso->setObjectName(QStringLiteral("Progresso"));
  Progresso->setFixedHeight(27);
  // A hidden widget takes no room in the layout; the stretch above gives up the space once the bar
  // is shown.
  Progresso->hide();
  layout->addWidget(Progresso);

  connect(Image2, &QToolButton::clicked, this, &QDialog::close);
  connect(SpeedButton1, &QPushButton::clicked, this, &TRepForDetBck::SpeedButton1Click);
  connect(SpeedButton2, &QPushButton::clicked, this, &TRepForDetBck::SpeedButton2Click);
  // 718 x 285, or more when the type asks for it
  resize(QSize(718, 285).expandedTo(minimumSizeHint()));
  // Must follow resize(), since it subtracts half the final size from the screen's centre. On a
  // 1920 x 1080 area at the origin, a 718 x 285 window lands at (959-358, 539-142) = (601, 397).
  move(ui::availableScreen().center() - rect().center());
}

void TRepForDetBck::fundo(const QColor& cor) {
  QPalette p = palette();
  p.setColor(QPalette::Window, cor);
  setPalette(p);
  setAutoFillBackground(true);
}

void TRepForDetBck::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // The mask is cut once, at the first show, for the size the window has then; a later, larger
  // size would still be clipped to this shape.
  if (JaFez != 0) return;
  JaFez = 1;
  // ArredondaEdit: rounded corners of 20 x 20
  QPainterPath contorno;
  contorno.addRoundedRect(QRectF(rect()), 10, 10);
  setMask(QRegion(contorno.toFillPolygon().toPolygon()));
}

void TRepForDetBck::keyPressEvent(QKeyEvent* e) {
  // Escape takes the same close() path as the ✕ button instead of QDialog's own handling of the
  // key.
  if (e->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QDialog::keyPressEvent(e);
}

void TRepForDetBck::SpeedButton1Click() {
  const auto fim = tools::executaCopia(Progresso, [this] {
    SpeedButton1->setText(QStringLiteral("Aguarde FIM DE PROCESSO"));
    SpeedButton1->setEnabled(false);
    Progresso->show();
    fundo(QColor(0, 73, 108));
  });
  switch (fim) {
    case tools::FimDaCopia::Feita:
      ui::Dialogs::mensagem(QStringLiteral("CÓPIA EFETIVADA!!!"));
      break;
    case tools::FimDaCopia::Falhou:
      break;
    case tools::FimDaCopia::Desistiu:
    case tools::FimDaCopia::PastaNaoCriada:
      // nothing copied: the window stays as the attempt left it
      return;
  }
  SpeedButton1->setText(kCopia);
  SpeedButton1->setEnabled(true);
}

void TRepForDetBck::SpeedButton2Click() {
  // A false result leaves the window open and FechaBck as it was.
  if (!tools::executaRestauracao(Progresso)) return;
  ui::Dialogs::mensagem(QStringLiteral("FIM DE PROCESSO - O SISTEMA VAI SER FECHADO "));
  // Set before close(), so the value is in place when the opener looks at it.
  FechaBck = 9;
  close();
}

REPPELM_REGISTER_WINDOW(TRepForDetBck::kNumero, TRepForDetBck)
