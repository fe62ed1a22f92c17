/*
 * Edits the one stored folder name through a fixed, read-only code box. Entering the code box
 * clears the name and leaving it reads the stored one again, so moving the focus is what loads the
 * window.
 */
#include "exchange/celular/RepIteDet180.h"

#include <QLineEdit>
#include <QPushButton>

#include "app/FormBuilder.h"
#include "app/WindowRegistry.h"
#include "data/DataModule.h"
#include "exchange/celular/Celular.h"
#include "platform/db/Db.h"

TRepForDet180::TRepForDet180(QWidget* parent)
    : app::Form(180, QStringLiteral("Cadastro do nome da pasta que recebe os pedidos do celular"), parent) {
  app::FormBuilder b(this, body(), 1);
  Codigo = b.digits("Codigo", QStringLiteral("Código (sempre = 1 )"), 1);
  Codigo->setReadOnly(true);
  Codigo->setText(QStringLiteral("1"));
  NomePasta = b.text("NomePasta", QStringLiteral("Nome da pasta que recebe os pedidos do celular (peça apoio do suporte)"),
                     nullptr, 100);
  auto* botoes = b.buttonRow();
  Grava = b.button(botoes, "Grava", QStringLiteral("GRAVA"));
  b.finish();
  encadeia({Codigo, NomePasta, Grava});
  setFocusInAction(Codigo, [this] { NomePasta->clear(); });
  // Returns true even when the read failed: the error is shown and the user can still go on to the
  // name.
  setExitCheck(Codigo, [this] {
    CodigoExit();
    return true;
  });
  connect(Grava, &QPushButton::clicked, this, &TRepForDet180::GravaClick);
  finishCreation();
}

void TRepForDet180::FormActivate() { Codigo->setFocus(); }

void TRepForDet180::CodigoExit() {
  try {
    NomePasta->setText(exchange::celular::pasta(data::DMTab().main()));
  } catch (const db::Error& e) {
    Mensagem(e.text());
  }
}

void TRepForDet180::GravaClick() {
  try {
    exchange::celular::gravaPasta(data::DMTab().main(), NomePasta->text());
    // Reached only when the write succeeded; after an error the typed text stays for another try.
    // The focus then goes back to Codigo, which starts the clear and reload cycle again.
    NomePasta->setText(NomePasta->text().toUpper());
    Codigo->setFocus();
  } catch (const db::Error& e) {
    Mensagem(e.text());
  }
}

REPPELM_REGISTER_WINDOW(180, TRepForDet180)
