/*
 * Holds what the catalogue windows share: a numeric field, a pick panel, error boxes and the
 * dialogue around a collection's move. The field keeps plain text and parses it at each reading;
 * on leaving the field, a text that parses is rewritten in its mask. MudaColecao() calls
 * mudaColecao(), turns its two flags into messages and, after a complete move, adds what still
 * carries the old name.
 */
#include "registry/catalogue/Janelas.h"

#include "data/Usos.h"

#include <QBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include "data/DataModule.h"
#include "platform/core/Format.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Make.h"
#include "platform/ui/Widgets.h"
#include "registry/catalogue/Catalogo.h"

namespace registry::catalogo {

CampoNumerico::CampoNumerico(QWidget* parent, const char* name, const QString& mascara)
    : QLineEdit(parent), m_mascara(mascara) {
  setObjectName(QString::fromUtf8(name));
  // Typing is limited to digits and commas, so neither a minus sign nor a point can be entered.
  // Several commas still pass, and setText() is not checked, so readers must handle a text that
  // does not parse.
  setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9,]*")), this));
  setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

std::optional<double> CampoNumerico::numero() const { return core::parseBrDouble(text(), true); }

std::optional<core::Money> CampoNumerico::dinheiro() const { return core::parseBrMoney(text(), true); }

void CampoNumerico::setNumero(double v) { setText(core::formatFloat(m_mascara, v)); }

void CampoNumerico::setDinheiro(core::Money v) { setText(core::formatFloat(m_mascara, v)); }

void CampoNumerico::setLimite(const ui::Limite& limite) { ui::limitaNumero(this, limite); }

// A text that does not parse becomes "0" when m_zera is set and otherwise stays as typed.
void CampoNumerico::normaliza() {
  // shown in its mask, still what the user typed
  const bool digitado = isModified();
  if (const auto m = dinheiro()) setDinheiro(*m);
  else if (m_zera) setText(QStringLiteral("0"));
  // setText() clears the modified flag, so it is put back by hand.
  setModified(digitado);
}

void CampoNumerico::focusOutEvent(QFocusEvent* e) {
  // Runs before the base handler, which may emit editingFinished, so that its receivers see the
  // masked text.
  if (m_zera || dinheiro()) normaliza();
  QLineEdit::focusOutEvent(e);
}

// Spaces around the number are ignored: " 12 " gives 12, while an empty text, "3,5" or a number
// too large for int gives nullopt.
std::optional<int> inteiro(const QString& text) {
  bool ok = false;
  const int v = text.trimmed().toInt(&ok);
  if (!ok) return std::nullopt;
  return v;
}

// The widgets belong to their Qt parents, and the result only points to them. No signal is
// connected here: the caller fills the list and connects the buttons.
PainelEscolha criaPainelEscolha(QWidget* parent) {
  PainelEscolha p;
  p.painel = new ui::Panel(parent, QStringLiteral("TelaCon"));
  auto* tl = new QVBoxLayout(p.painel);
  p.lista = new QListWidget(p.painel);
  p.lista->setObjectName(QStringLiteral("LBCON"));
  tl->addWidget(p.lista);
  auto* tb = new QHBoxLayout;
  p.seleciona = ui::pushButton(p.painel, "SpeedButton16", QStringLiteral("SELECIONA"));
  p.cancela = ui::pushButton(p.painel, "SpeedButton17", QStringLiteral("CANCELA"));
  tb->addWidget(p.seleciona);
  tb->addWidget(p.cancela);
  tl->addLayout(tb);
  p.painel->resize(360, 300);
  p.painel->hide();
  return p;
}

void avisaNumeroInvalido(const QString& text) {
  ui::Dialogs::messageBox(QStringLiteral("'%1' não é um número válido").arg(text), ui::Icon::Error);
}

void avisaErro(const QString& text) { ui::Dialogs::messageBox(text, ui::Icon::Error); }

bool MudaColecao(int rep, const QString& de, const QString& para, int colecao) {
  auto& dm = data::DMTab();
  const MudancaColecao r = mudaColecao(dm.trans(), dm.main(), rep, de, para);
  if (!r.produtos) {
    ui::Dialogs::messageBox(QStringLiteral("Erro ao atualizar PRODUTOS na conexão QuimbPelmTrans: ") + r.erro,
                            ui::Icon::Error);
    return false;
  }
  // The products are already committed at this point and stay under the new name, so false does
  // not mean that nothing changed.
  if (!r.pedidos) {
    ui::Dialogs::messageBox(QStringLiteral("Erro ao atualizar CAPPED na conexão QuimbPelm: ") + r.erro,
                            ui::Icon::Error);
    ui::Dialogs::messageBox(QStringLiteral("Aviso: Os produtos foram atualizados, mas os pedidos (CapPed) não."),
                            ui::Icon::Warning);
    return false;
  }
  QString feito = QStringLiteral("Coleções atualizadas com sucesso em ambas as tabelas!");
  if (colecao != 0) {
    try {
      // Counted after the move, so only what stayed under the old name is listed; colecao 0 skips
      // the count.
      const QVector<data::Uso> ficam = ficamNaColecao(dm, colecao, de);
      if (!ficam.isEmpty())
        feito += QStringLiteral("\n\nFicam com o nome %1: %2.").arg(de.trimmed(), data::Usos::lista(ficam));
    } catch (const db::Error&) {
      // the move is done; only its account is shorter
    }
  }
  ui::Dialogs::messageBox(feito);
  return true;
}

}  // namespace registry::catalogo
