/*
 * Shows a manufacturer's references for picking and reports the outcome by signal. abre() reads
 * them from the transfer database, rewrites the local scratch list with them and loads the grid
 * from that list. The buttons, a double click and the keys caught in eventFilter() end in
 * escolhe() or cancela(), which hide the panel before they emit, so a receiver finds it closed and
 * may open it again.
 */
#include "registry/catalogue/JanelaReferencias.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "data/DataModule.h"
#include "platform/ui/Make.h"
#include "platform/ui/QueryModel.h"
#include "registry/catalogue/Catalogo.h"

namespace registry::catalogo {

PainelReferencias::PainelReferencias(QWidget* parent, const QString& titulo)
    : ui::Panel(parent, QStringLiteral("TelaCon")) {
  QConRef = new ui::QueryModel(this);
  QConRef->setObjectName(QStringLiteral("QConRef"));
  QConRef->setColumns({{QStringLiteral("REFERENCIA"), titulo, 240}});
  auto* l = new QVBoxLayout(this);
  GridCon = ui::tableView(this, "GridCon", QConRef);
  if (titulo.isEmpty()) GridCon->horizontalHeader()->hide();
  GridCon->horizontalHeader()->setStretchLastSection(true);
  // The table has the focus while the panel is open, so Enter and Esc reach it first and have to
  // be caught there.
  GridCon->installEventFilter(this);
  l->addWidget(GridCon);
  auto* botoes = new QHBoxLayout;
  SpeedButton16 = ui::pushButton(this, "SpeedButton16", QStringLiteral("SELECIONAR"));
  SpeedButton17 = ui::pushButton(this, "SpeedButton17", QStringLiteral("CANCELAR"));
  botoes->addWidget(SpeedButton16);
  botoes->addWidget(SpeedButton17);
  l->addLayout(botoes);
  resize(320, 260);
  hide();
  connect(SpeedButton16, &QPushButton::clicked, this, &PainelReferencias::escolhe);
  connect(GridCon, &QTableView::doubleClicked, this, &PainelReferencias::escolhe);
  connect(SpeedButton17, &QPushButton::clicked, this, &PainelReferencias::cancela);
}

PainelReferencias::Falha PainelReferencias::abre(int rep, QPoint pos, QString* erro) {
  auto& dm = data::DMTab();
  QStringList refs;
  try {
    // Read in full before the scratch list is touched: a failure here leaves CONREF as it was. The
    // separate try blocks let Falha tell the two steps apart.
    refs = referenciasRepresentada(dm.trans(), rep);
  } catch (const db::Error& e) {
    if (erro) *erro = e.text();
    return Falha::LeituraDasReferencias;
  }
  try {
    preencheConRef(dm.local(), refs);
    QConRef->load(*listaConRef(dm.local()));
  } catch (const db::Error& e) {
    if (erro) *erro = e.text();
    return Falha::Lista;
  }
  move(pos);
  raise();
  show();
  // An empty list has no current row; atual() is then empty, and SELECIONAR emits escolhida with
  // an empty string.
  if (QConRef->rowCount() > 0) GridCon->setCurrentIndex(QConRef->index(0, 0));
  GridCon->setFocus(Qt::OtherFocusReason);
  return Falha::Nenhuma;
}

QString PainelReferencias::atual() const {
  const QModelIndex i = GridCon->currentIndex();
  return i.isValid() ? QConRef->value(i.row(), QStringLiteral("REFERENCIA")).toString() : QString();
}

void PainelReferencias::escolhe() {
  const QString ref = atual();
  hide();
  Q_EMIT escolhida(ref);
}

void PainelReferencias::cancela() {
  hide();
  Q_EMIT cancelada();
}

bool PainelReferencias::eventFilter(QObject* o, QEvent* e) {
  if (o == GridCon && e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
      escolhe();
      return true;
    }
    if (k == Qt::Key_Escape) {
      cancela();
      return true;
    }
  }
  return ui::Panel::eventFilter(o, e);
}

}  // namespace registry::catalogo
