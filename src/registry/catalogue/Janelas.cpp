#include "registry/catalogue/Janelas.h"

#include <QBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include "app/Form.h"
#include "app/LookupForm.h"
#include "data/DataModule.h"
#include "platform/core/Format.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fields.h"
#include "platform/ui/Widgets.h"

namespace registry::catalogo {

QLineEdit* campo(QWidget* parent, const char* name, int maxLength, bool maiusculas) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(QString::fromUtf8(name));
  if (maxLength > 0) e->setMaxLength(maxLength);
  if (maiusculas) ui::setUpperCase(e);
  return e;
}

QLineEdit* campoDigitos(QWidget* parent, const char* name, int maxLength) {
  auto* e = campo(parent, name);
  ui::setDigitsOnly(e, maxLength);
  return e;
}

QPushButton* botao(QWidget* parent, const char* name, const QString& text) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(QString::fromUtf8(name));
  b->setAutoDefault(false);
  return b;
}

QLabel* rotulo(QWidget* parent, const char* name, const QString& text, bool vermelho) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(QString::fromUtf8(name));
  if (vermelho) {
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, Qt::red);
    l->setPalette(p);
  }
  return l;
}

ui::DataGrid* grade(QWidget* parent, const char* name, const QVector<ui::QueryModel::Column>& colunas) {
  auto* g = new ui::DataGrid(parent, QString::fromUtf8(name));
  g->setColumns(colunas);
  return g;
}

CampoNumerico::CampoNumerico(QWidget* parent, const char* name, const QString& mascara)
    : QLineEdit(parent), m_mascara(mascara) {
  setObjectName(QString::fromUtf8(name));
  setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9,]*")), this));
  setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

std::optional<double> CampoNumerico::numero() const { return core::parseBrDouble(text(), true); }

std::optional<core::Money> CampoNumerico::dinheiro() const { return core::parseBrMoney(text(), true); }

void CampoNumerico::setNumero(double v) { setText(core::formatFloat(m_mascara, v)); }

void CampoNumerico::setDinheiro(core::Money v) { setText(core::formatFloat(m_mascara, v)); }

void CampoNumerico::normaliza() {
  if (const auto m = dinheiro()) setDinheiro(*m);
  else if (m_zera) setText(QStringLiteral("0"));
}

void CampoNumerico::focusOutEvent(QFocusEvent* e) {
  if (m_zera || dinheiro()) normaliza();
  QLineEdit::focusOutEvent(e);
}

void entradaSaida(app::Form* form, QWidget* campo, std::function<void()> entra, std::function<bool()> sai) {
  auto voltando = std::make_shared<bool>(false);
  form->setFocusInAction(campo, [voltando, entra] {
    if (*voltando) {
      *voltando = false;
      return;
    }
    entra();
  });
  form->setExitCheck(campo, [voltando, sai] {
    const bool ok = sai();
    *voltando = !ok;
    return ok;
  });
}

std::optional<int> inteiro(const QString& text) {
  bool ok = false;
  const int v = text.trimmed().toInt(&ok);
  if (!ok) return std::nullopt;
  return v;
}

std::optional<QString> nomeRepresentada(int codigo) {
  try {
    db::Query q(data::DMTab().trans(), QStringLiteral("select NOME from REPRES where CODIGO = :C"));
    q.bind(QStringLiteral("C"), codigo).exec();
    if (!q.next()) return std::nullopt;
    return q.toText(QStringLiteral("NOME"));
  } catch (const db::Error&) {
    return std::nullopt;
  }
}

PainelEscolha criaPainelEscolha(QWidget* parent) {
  PainelEscolha p;
  p.painel = new ui::Panel(parent, QStringLiteral("TelaCon"));
  auto* tl = new QVBoxLayout(p.painel);
  p.lista = new QListWidget(p.painel);
  p.lista->setObjectName(QStringLiteral("LBCON"));
  tl->addWidget(p.lista);
  auto* tb = new QHBoxLayout;
  p.seleciona = botao(p.painel, "SpeedButton16", QStringLiteral("SELECIONA"));
  p.cancela = botao(p.painel, "SpeedButton17", QStringLiteral("CANCELA"));
  tb->addWidget(p.seleciona);
  tb->addWidget(p.cancela);
  tl->addLayout(tb);
  p.painel->resize(360, 300);
  p.painel->hide();
  return p;
}

bool mostraRepresentada(int codigo, QLabel* label, bool zeroConta) {
  if (codigo == 0 && !zeroConta) return true;
  if (const auto nome = nomeRepresentada(codigo)) {
    label->setText(*nome);
    return true;
  }
  ui::Dialogs::mensagem(QStringLiteral("Registro Inexiste"));
  return false;
}

bool representadaValida(int codigo, QWidget* campo) {
  if (codigo == 0 || nomeRepresentada(codigo)) return true;
  ui::Dialogs::mensagem(QStringLiteral("Registro Inexiste"));
  campo->setFocus(Qt::OtherFocusReason);
  return false;
}

std::optional<Representada> escolheRepresentada() {
  const auto row = app::abreConsulta(23);
  if (!row) return std::nullopt;
  bool ok = false;
  const int codigo = row->value(QStringLiteral("CODIGO")).toInt(&ok);
  if (!ok) return std::nullopt;
  return Representada{codigo, row->value(QStringLiteral("NOME")).toString()};
}

void avisaNumeroInvalido(const QString& text) {
  ui::Dialogs::messageBox(QStringLiteral("'%1' não é um número válido").arg(text), ui::Icon::Error);
}

void avisaErro(const QString& text) { ui::Dialogs::messageBox(text, ui::Icon::Error); }

}  // namespace registry::catalogo
