/*
 * Opens the other mail windows by their number through the window registry, one button for each.
 * Windows 2 and 113 are modeless and can stay open beside this one; the settings, signature and
 * contacts are modal. No state is kept here.
 */
#include "mail/RepIteDet112.h"

#include <QPushButton>
#include <QVBoxLayout>

#include "app/WindowRegistry.h"
#include "data/Session.h"
#include "platform/ui/Make.h"

TRepForDet112::TRepForDet112(QWidget* parent)
    : app::Form(112, QStringLiteral("Opções para administrar o email - 112"), parent) {
  auto* layout = new QVBoxLayout(body());
  SpeedButton2 = ui::pushButton(body(), "SpeedButton2", QStringLiteral("Envia email"));
  SpeedButton3 = ui::pushButton(body(), "SpeedButton3", QStringLiteral("Consultas emails enviados"));
  MudCon = ui::pushButton(body(), "MudCon", QStringLiteral("Configuração email"));
  SpeedButton1 = ui::pushButton(body(), "SpeedButton1", QStringLiteral("Configuração assinatura"));
  SpeedButton4 = ui::pushButton(body(), "SpeedButton4", QStringLiteral("Cadastra contatos"));
  for (QPushButton* b : {SpeedButton2, SpeedButton3, MudCon, SpeedButton1, SpeedButton4}) {
    b->setAutoDefault(false);
    b->setMinimumWidth(320);
    layout->addWidget(b);
  }
  // The lambdas keep this reference beyond the constructor, which works because it names the
  // registry's shared instance and not a local object.
  auto& janelas = app::WindowRegistry::instance();
  connect(SpeedButton2, &QPushButton::clicked, this, [&janelas] { janelas.showModeless(2); });
  connect(SpeedButton3, &QPushButton::clicked, this, [&janelas] { janelas.showModeless(113); });
  connect(MudCon, &QPushButton::clicked, this, [&janelas] { janelas.showModal(66); });
  connect(SpeedButton1, &QPushButton::clicked, this, [&janelas] {
    // The session is read at the click, so the user logged in at that moment is passed. The two
    // keys must match the property names declared by window 71.
    const data::Session& s = data::Session::current();
    janelas.showModal(71, {{QStringLiteral("CodUsu071"), s.CodUsu}, {QStringLiteral("NomUsu071"), s.NomUsu}});
  });
  connect(SpeedButton4, &QPushButton::clicked, this, [&janelas] { janelas.showModal(72); });
  finishCreation();
}

REPPELM_REGISTER_WINDOW(112, TRepForDet112)
