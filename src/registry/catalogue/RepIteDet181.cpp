/*
 * Collects a manufacturer and two collection names, then hands them to MudaColecao to replace the
 * first name by the second. Each name field reads its list when it gets the focus, so the list
 * follows the manufacturer typed by then. Going back to the manufacturer empties both names, which
 * were chosen for the previous one.
 */
#include "registry/catalogue/RepIteDet181.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/WindowRegistry.h"
#include "data/DataModule.h"
#include "platform/ui/BusyBar.h"
#include "platform/ui/Dialogs.h"
#include "registry/catalogue/Catalogo.h"
#include "registry/catalogue/Janelas.h"

using namespace registry::catalogo;

namespace {

// No grid or column is configured: the form uses only the manufacturer field, whose label says
// that zero stands for all.
app::RegistroPorRepresentadaForm::Config renomeia() {
  app::RegistroPorRepresentadaForm::Config c;
  c.table = QStringLiteral("LINHA");
  c.campo = "Representada";
  c.rotulo = QStringLiteral("Codigo da representada (zero = todas)");
  return c;
}

}  // namespace

TRepForDet181::TRepForDet181(QWidget* parent)
    : RegistroPorRepresentadaForm(181, QStringLiteral("Muda uma coleção para uma outra  - 181"), renomeia(), parent) {
  Representada = campoRepresentada();
  Colecao = campos().combo("Colecao", QStringLiteral("Coleçao a renomear"), {}, true);
  nomeiaRotulo(Colecao, "LabelColecao");
  ColecaoDestino = campos().combo("ColecaoDestino", QStringLiteral("Para a coleção "), {}, true);
  nomeiaRotulo(ColecaoDestino, "LabelDestino");
  for (QComboBox* c : {Colecao, ColecaoDestino}) ui::setWidthInChars(c, 40);
  ActivityIndicator1 = new ui::BusyBar;
  ActivityIndicator1->setObjectName(QStringLiteral("ActivityIndicator1"));
  ActivityIndicator1->setFixedHeight(12);
  ActivityIndicator1->hide();
  abaixo()->addWidget(ActivityIndicator1);
  Executa2 = ui::pushButton(nullptr, "Executa2", QStringLiteral("Processa"));
  abaixo()->addWidget(Executa2, 0, Qt::AlignRight);
  resize(640, 380);

  encadeia({Representada, Colecao, ColecaoDestino});
  setEscTarget(Colecao, nullptr);
  for (QComboBox* c : {Colecao, ColecaoDestino}) {
    setEnterAction(c, [this] { focusNextChild(); });
    // The combo is captured by value, as the loop variable is gone by the time the focus arrives.
    setFocusInAction(c, [this, c] { preencheLista(c); });
  }
  setPrimeiroCampo(Colecao);
  connect(Executa2, &QPushButton::clicked, this, &TRepForDet181::Executa2Click);
  finishCreation();
}

void TRepForDet181::FormActivate() { Representada->setFocus(Qt::OtherFocusReason); }

void TRepForDet181::representadaEntra() {
  LR->clear();
  Colecao->clearEditText();
  ColecaoDestino->clearEditText();
}

// The typed text is saved and put back, because clear() empties it and addItems would then select
// the first name. A name outside the list is kept, and so is the text when the read fails and the
// list ends up empty.
void TRepForDet181::preencheLista(QComboBox* combo) {
  const QString texto = combo->currentText();
  QStringList nomes;
  try {
    nomes = nomesColecoesAtivas(data::DMTab().trans(), representadaDoCampo());
  } catch (const db::Error& e) {
    avisaErro(e.text());
  }
  combo->clear();
  combo->addItems(nomes);
  combo->setEditText(texto);
}

void TRepForDet181::Executa2Click() {
  const QString de = Colecao->currentText();
  const QString para = ColecaoDestino->currentText();
  // Both names are required before anything runs; they are passed on exactly as typed, spaces
  // included.
  if (de.isEmpty() || para.isEmpty()) {
    ui::Dialogs::messageBox(QStringLiteral("Por favor, informe a Coleção de Origem e de Destino."));
    return;
  }
  ActivityIndicator1->show();
  ActivityIndicator1->start();
  // The call runs to its end before the next line, so the bar is shown and started beforehand and
  // hidden only afterwards.
  MudaColecao(representadaDoCampo(), de, para);
  ActivityIndicator1->stop();
  ActivityIndicator1->hide();
}

REPPELM_REGISTER_WINDOW(181, TRepForDet181)
