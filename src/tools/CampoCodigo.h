#pragma once
#include <QString>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QToolButton;
namespace app {
class Form;
class FormBuilder;
}

namespace tools {

// A code field of the tools' windows (a salesperson, a region, a
// manufacturer) with its F2 button and the name beside it, laid out as the
// form builder lays a code: leaving it empty makes it "0",
// which needs no lookup; another code shows its name, or says "Registro
// Inexiste" and keeps the focus. F2 opens the lookup.
struct CampoCodigo {
  QLineEdit* campo = nullptr;
  QToolButton* f2 = nullptr;
  QLabel* nome = nullptr;
  std::function<std::optional<QString>(int)> procura;
  int codigo() const;
  // A code other than 0 that names something (its name shown), or nullopt
  // after "Registro Inexiste" with the focus on the field.
  std::optional<int> exige() const;
  // 0 (none), or a code that names something; otherwise "Registro
  // Inexiste", the focus on the field and false.
  bool aceito() const;
};

// procura: the name of a code, nullopt when there is none. consulta: the
// code chosen in the lookup, 0 without a choice. semNome: what the name
// shows before any code.
CampoCodigo campoCodigo(app::Form* janela, app::FormBuilder& b, const char* nomeCampo, const char* nomeBotao, const char* nomeRotulo,
                        const QString& rotulo, std::function<std::optional<QString>(int)> procura,
                        std::function<int()> consulta,
                        const QString& semNome = QStringLiteral("Vendedor não estabelecido"));

// The manufacturer field of the order imports: CodigoFornecedor, its F2
// button and LR.
CampoCodigo campoRepresentada(app::Form* janela, app::FormBuilder& b);

// The lookups the windows share.
std::optional<QString> nomeDoVendedor(int codigo);
std::optional<QString> nomeDaRegiao(int codigo);
int consultaVendedor();
int consultaRegiao();
std::optional<QString> nomeDaRepresentada(int codigo);
int consultaRepresentada();

}  // namespace tools
