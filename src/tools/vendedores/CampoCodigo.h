#pragma once
#include <QString>
#include <functional>
#include <optional>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QToolButton;
namespace app {
class Form;
}

namespace tools {

// A code field of the bulk-change windows (a salesperson, a region) with
// its F2 button and the name beside it: leaving it empty makes it "0",
// which needs no lookup; another code shows its name, or says "Registro
// Inexiste" and keeps the focus. F2 opens the lookup.
struct CampoCodigo {
  QLineEdit* campo = nullptr;
  QToolButton* f2 = nullptr;
  QLabel* nome = nullptr;
  QHBoxLayout* linha = nullptr;  // label, field, button, name
  int codigo() const;
};

// procura: the name of a code, nullopt when there is none. consulta: the
// code chosen in the lookup, 0 without a choice.
CampoCodigo campoCodigo(app::Form* janela, const char* nomeCampo, const char* nomeBotao, const char* nomeRotulo,
                        const QString& rotulo, std::function<std::optional<QString>(int)> procura,
                        std::function<int()> consulta);

// The lookups the windows share.
std::optional<QString> nomeDoVendedor(int codigo);
std::optional<QString> nomeDaRegiao(int codigo);
int consultaVendedor();
int consultaRegiao();

}  // namespace tools
