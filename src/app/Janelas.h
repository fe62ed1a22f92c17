#pragma once
#include <QString>
#include <QVector>

// Every window of the system in one table (Janelas.cpp): its number, its
// class, what it is, how the main window opens it and whether the user's
// access level is checked first. Window NNN is the class TRepForDetNNN in
// the file RepIteDetNNN.cpp of its subsystem's folder; its object name (and
// global reference) is the class name without the leading T. The openers of
// the main window read the mode and the access rule from here.
namespace app {

enum class Abertura {
  NaoModal,        // opened modeless by the main window's menus, tiles and footer
  Modal,           // opened modally by the main window
  PorOutraJanela,  // opened only by other windows (lookups, items windows...), which decide
};

enum class Acesso {
  Livre,
  Verificado,  // VerificaAcesso first: level 1 is refused with "ACESSO RESTRITO!!"
};

struct Janela {
  int numero;          // 0: a window known by its class name alone; 9NN: a
                       // window without a number of its own, registered under it
  const char* classe;  // "TRepForDet037"
  const char* descricao;
  Abertura abertura;
  Acesso acesso;

  // The object name of the window and of its global reference ("RepForDet037").
  QString nomeObjeto() const;
};

// Every window, numbered ones in number order, then the named ones.
// The company-registry lookup TF_001 has no number of its own and is
// registered under kConsultaCnpj; the backup window TRepForDetBck under
// kCopiaDados.
const QVector<Janela>& janelas();
constexpr int kConsultaCnpj = 901;
constexpr int kCopiaDados = 902;
// The window of a number, or nullptr for a number no window has.
const Janela* janela(int numero);
// A window by class name ("TfrmCalc"), or nullptr.
const Janela* janelaPorClasse(const QString& classe);

}  // namespace app
