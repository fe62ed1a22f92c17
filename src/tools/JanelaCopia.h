#pragma once
#include <functional>

class QWidget;

// What the backup window and the exit prompt share: the copy (ExecutaCopia)
// and the restore as the user goes through them, the folder asked, the
// questions and messages, the busy bar on the caller's panel.
namespace tools {

enum class FimDaCopia {
  Feita,           // every database copied, the date recorded
  Desistiu,        // no folder chosen: nothing done
  PastaNaoCriada,  // the dated folder could not be made: nothing copied
  Falhou,          // some database was not copied (said by name); no date
};

// Asks for a folder, makes in it a folder named by the moment and copies
// the three databases into it while they stay in use, asking before a file
// of the same name is replaced; then records the date of the copy.
// antesDaCopia: how the caller shows that it is busy, once the folder is
// chosen. The bar runs on progresso.
FimDaCopia executaCopia(QWidget* progresso, const std::function<void()>& antesDaCopia);

// Asks for the folder of a copy and restores its three databases: the set
// checked whole first (a file missing or of another moment is refused by
// name), then the user asked once, by the backup's moment; the live ones
// kept aside until the restored ones open. True when the databases were
// replaced (the program must close); otherwise nothing changed (the user
// declined, or has been told why).
bool executaRestauracao(QWidget* progresso);

}  // namespace tools
