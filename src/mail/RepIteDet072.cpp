/*
 * Sets up a registry form over the table EMACON, with a required name, an optional lower-case
 * address and a grid showing both.
 */
#include "mail/RepIteDet072.h"

#include <QLineEdit>

#include "app/WindowRegistry.h"
#include "platform/ui/Fields.h"

TRepForDet072::TRepForDet072(QWidget* parent)
    : RegistryForm(72, QStringLiteral("Cadastro de contatos email - 072"),
                   [] {
                     Table t;
                     t.name = QStringLiteral("EMACON");
                     return t;
                   }(),
                   parent) {
  Nome = addText("NOME", "Nome", "Nome", 90);
  exige(Nome);
  EmailCon = addText("EMAIL", "Email", "EmailCon", 50, false);
  ui::setLowerCase(EmailCon);
  setGridFields({{"NOME", "Nome", 260}, {"EMAIL", "Email", 260}});
  finishCreation();
}

// Neither column has a field on the form, so both get their 0 here, whatever the unnamed flag
// says.
void TRepForDet072::valoresExtra(data::Values& v, bool) {
  v.set("ORIGEM", 0);
  v.set("CODORI", 0);
}

REPPELM_REGISTER_WINDOW(72, TRepForDet072)
