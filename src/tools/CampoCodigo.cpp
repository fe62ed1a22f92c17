/*
 * Makes a code field that checks what is typed against a lookup function and shows the name found.
 * campoCodigo builds the widgets and connects the exit and F2 to one shared check, while exige and
 * aceito of the returned struct repeat the lookup when a window needs the code. The functions at
 * the end supply names and choices for particular registries, with nullopt for no name and 0 for
 * no choice.
 */
#include "tools/CampoCodigo.h"

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "app/Form.h"
#include "app/FormBuilder.h"
#include "app/LookupForm.h"
#include "app/Paineis.h"
#include "app/RegistroPorRepresentadaForm.h"
#include "data/DataModule.h"
#include "platform/ui/Make.h"

namespace tools {

int CampoCodigo::codigo() const { return campo->text().toInt(); }

// A 0, which is also what toInt gives for an empty field, skips the lookup and gets the same
// message as an unknown code.
std::optional<int> CampoCodigo::exige() const {
  const int c = codigo();
  if (const auto n = c != 0 ? procura(c) : std::nullopt) {
    nome->setText(*n);
    return c;
  }
  app::Form::Mensagem(QStringLiteral("Registro Inexiste"));
  campo->setFocus();
  return std::nullopt;
}

bool CampoCodigo::aceito() const { return codigo() == 0 || exige(); }

CampoCodigo campoCodigo(app::Form* janela, app::FormBuilder& b, const char* nomeCampo, const char* nomeBotao, const char* nomeRotulo,
                        const QString& rotulo, std::function<std::optional<QString>(int)> procura,
                        std::function<int()> consulta, const QString& semNome) {
  CampoCodigo c;
  c.procura = procura;
  c.campo = ui::digitsEdit(nullptr, nomeCampo, 6);
  ui::setWidthInChars(c.campo, 7);
  const auto partes = b.codeParts(c.campo, rotulo, nomeBotao, nomeRotulo);
  c.f2 = partes.button;
  c.nome = partes.name;
  c.nome->setText(semNome);
  QPalette vermelho = c.nome->palette();
  vermelho.setColor(QPalette::WindowText, Qt::red);
  c.nome->setPalette(vermelho);
  janela->setFocusColours(c.campo);
  // The handlers capture the widget pointers and not c, a local that is returned by value and gone
  // when they run.
  QLineEdit* campo = c.campo;
  QLabel* nome = c.nome;
  const auto confere = [campo, nome, procura] {
    if (campo->text().isEmpty()) campo->setText(QStringLiteral("0"));
    if (campo->text() == QStringLiteral("0")) return true;
    if (const auto n = procura(campo->text().toInt())) {
      nome->setText(*n);
      return true;
    }
    app::Form::Mensagem(QStringLiteral("Registro Inexiste"));
    return false;
  };
  // Clearing the name on entry keeps an old name from standing beside a code being changed.
  janela->setFocusInAction(campo, [nome] { nome->clear(); });
  janela->setExitCheck(campo, confere);
  // The check runs at once so that the chosen code's name appears without leaving the field; no
  // choice gives 0, which passes.
  QObject::connect(c.f2, &QToolButton::clicked, janela, [campo, consulta, confere] {
    campo->setText(QString::number(consulta()));
    confere();
    campo->setFocus();
  });
  return c;
}

CampoCodigo campoRepresentada(app::Form* janela, app::FormBuilder& b) {
  return campoCodigo(janela, b, "CodigoFornecedor", "SpeedButtonRep", "LR", QStringLiteral("Codigo representada"),
                     nomeDaRepresentada, consultaRepresentada, QStringLiteral("Representada não estabelecida"));
}

// A failed read gives nullopt as well, so the caller sees it as a code without a name.
std::optional<QString> nomeDoVendedor(int codigo) {
  try {
    return app::paineis::nomeVendedor(data::DMTab().trans(), codigo);
  } catch (const db::Error&) {
    return std::nullopt;
  }
}

// The catalogue entry of REGIAO tells which connection to read.
std::optional<QString> nomeDaRegiao(int codigo) {
  try {
    data::DataModule& dm = data::DMTab();
    const auto r = data::Records(dm.connection(data::tableDef(QStringLiteral("REGIAO")).db))
                       .read("REGIAO", data::Where::eq("CODIGO", codigo));
    if (!r) return std::nullopt;
    return r->toText("DESCRICAO");
  } catch (const db::Error&) {
    return std::nullopt;
  }
}

int consultaVendedor() { return app::codigoEscolhido(app::abreConsulta(9, {{QStringLiteral("Ativado"), 0}})); }

int consultaRegiao() { return app::codigoEscolhido(app::abreConsulta(11)); }

std::optional<QString> nomeDaRepresentada(int codigo) { return app::nomeRepresentada(codigo); }

int consultaRepresentada() {
  const auto r = app::escolheRepresentada();
  return r ? r->codigo : 0;
}

}  // namespace tools
