#pragma once
#include "app/RegistryForm.h"

namespace registry {

// A registry whose record on screen is deleted by a button of its own (the
// salespeople, the carriers).
class CadastroComExclusao : public app::RegistryForm {
  Q_OBJECT
 public:
  using RegistryForm::RegistryForm;

  // Deletes the record on screen, says "Registro Excluído" and empties the
  // window for the next record; with nothing loaded nothing is deleted.
  // Given a question, only once it is answered Yes (No, Cancel and Esc keep
  // the record). A record other records hold stays, and the window says
  // what holds it; a refused deletion shows the database's error. Either
  // keeps the record on screen.
  void eliminaDaTela(const QString& pergunta = QString());
};

}  // namespace registry
