#include "exchange/TecladoToque.h"

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QPushButton>

#include "app/Form.h"
#include "documents/DocumentTables.h"

namespace exchange {

namespace {

const QString kTeclaApaga = QStringLiteral("⌫");
const QString kTeclaEnter = QStringLiteral("ENTER");
const QString kTeclaMaiusculas = QStringLiteral("⇧");
const QString kTeclaEspaco = QStringLiteral("ESPAÇO");
const QString kTeclaFecha = QStringLiteral("FECHA TECLADO");

// Each row's keys; the wide keys take two or three columns.
const QStringList kLinhasDoTeclado[] = {
    {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"),
     QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("9"), QStringLiteral("0"), kTeclaApaga},
    {QStringLiteral("Q"), QStringLiteral("W"), QStringLiteral("E"), QStringLiteral("R"), QStringLiteral("T"),
     QStringLiteral("Y"), QStringLiteral("U"), QStringLiteral("I"), QStringLiteral("O"), QStringLiteral("P"),
     QStringLiteral("@")},
    {QStringLiteral("A"), QStringLiteral("S"), QStringLiteral("D"), QStringLiteral("F"), QStringLiteral("G"),
     QStringLiteral("H"), QStringLiteral("J"), QStringLiteral("K"), QStringLiteral("L"), QStringLiteral("Ç"),
     QStringLiteral("_")},
    {kTeclaMaiusculas, QStringLiteral("Z"), QStringLiteral("X"), QStringLiteral("C"), QStringLiteral("V"),
     QStringLiteral("B"), QStringLiteral("N"), QStringLiteral("M"), QStringLiteral("."), QStringLiteral("-"),
     QStringLiteral("/")},
    {QStringLiteral(":"), kTeclaEspaco, kTeclaEnter, kTeclaFecha},
};

int colunasDaTecla(const QString& legenda) {
  if (legenda == kTeclaEspaco) return 4;
  if (legenda == kTeclaEnter || legenda == kTeclaFecha) return 3;
  return 1;
}

void enviaTecla(QWidget* alvo, int tecla, const QString& texto) {
  QKeyEvent aperta(QEvent::KeyPress, tecla, Qt::NoModifier, texto);
  QApplication::sendEvent(alvo, &aperta);
  QKeyEvent solta(QEvent::KeyRelease, tecla, Qt::NoModifier, texto);
  QApplication::sendEvent(alvo, &solta);
}

}  // namespace

TecladoToque::TecladoToque(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("TecladoToque"));
  auto* grade = new QGridLayout(this);
  grade->setSpacing(4);
  grade->setContentsMargins(4, 4, 4, 4);
  int linha = 0;
  for (const QStringList& teclas : kLinhasDoTeclado) {
    int coluna = 0;
    for (const QString& legenda : teclas) {
      auto* b = new QPushButton(legenda, this);
      b->setObjectName(QStringLiteral("Tecla_") + legenda);
      // the field keeps the focus: what the key types goes there
      b->setFocusPolicy(Qt::NoFocus);
      b->setAutoDefault(false);
      b->setMinimumHeight(40);
      b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
      if (legenda == kTeclaMaiusculas) b->setCheckable(true);
      connect(b, &QPushButton::clicked, this, [this, legenda] { digita(legenda); });
      grade->addWidget(b, linha, coluna, 1, colunasDaTecla(legenda));
      coluna += colunasDaTecla(legenda);
      m_teclas << b;
    }
    ++linha;
  }
}

QPushButton* TecladoToque::tecla(const QString& legenda) const {
  for (QPushButton* b : m_teclas)
    if (b->text() == legenda) return b;
  return nullptr;
}

void TecladoToque::alternaMaiusculas() {
  m_maiusculas = !m_maiusculas;
  if (QPushButton* b = tecla(kTeclaMaiusculas)) b->setChecked(m_maiusculas);
}

void TecladoToque::digita(const QString& legenda) {
  if (legenda == kTeclaFecha) {
    Q_EMIT fechar();
    return;
  }
  if (legenda == kTeclaMaiusculas) {
    alternaMaiusculas();
    return;
  }
  QWidget* alvo = QApplication::focusWidget();
  if (!alvo) return;
  if (legenda == kTeclaApaga) {
    enviaTecla(alvo, Qt::Key_Backspace, QString());
  } else if (legenda == kTeclaEnter) {
    enviaTecla(alvo, Qt::Key_Return, QStringLiteral("\r"));
  } else if (legenda == kTeclaEspaco) {
    enviaTecla(alvo, Qt::Key_Space, QStringLiteral(" "));
  } else {
    const QString texto = m_maiusculas ? legenda : legenda.toLower();
    const QChar c = legenda.front();
    int codigo = 0;
    if (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) codigo = Qt::Key_A + (c.unicode() - 'A');
    else if (c.isDigit()) codigo = Qt::Key_0 + (c.unicode() - '0');
    enviaTecla(alvo, codigo, texto);
    // a capital at a time, as on a phone
    if (m_maiusculas && c.isLetter()) alternaMaiusculas();
  }
}

TecladoDaJanela::TecladoDaJanela(app::Form* janela, TecladoToque* teclado, const QList<QWidget*>& abrem,
                                 const QList<QWidget*>& fecham)
    : QObject(janela), m_janela(janela), m_teclado(teclado) {
  m_teclado->hide();
  for (QWidget* w : abrem) {
    m_abrem << w;
    w->installEventFilter(this);
  }
  for (QWidget* w : fecham) {
    m_fecham << w;
    w->installEventFilter(this);
  }
  connect(m_teclado, &TecladoToque::fechar, this, &TecladoDaJanela::esconde);
}

void TecladoDaJanela::mostra() {
  // position 63 'S': an installation with keys of its own
  if (documents::settingAt(m_janela->Par, 63) == QLatin1Char('S')) return;
  m_teclado->show();
}

void TecladoDaJanela::esconde() { m_teclado->hide(); }

bool TecladoDaJanela::visivel() const { return m_teclado->isVisible(); }

bool TecladoDaJanela::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::MouseButtonDblClick) {
    for (const QPointer<QWidget>& w : std::as_const(m_abrem))
      if (w == o) mostra();
  } else if (e->type() == QEvent::MouseButtonPress) {
    for (const QPointer<QWidget>& w : std::as_const(m_fecham))
      if (w == o) esconde();
  }
  return QObject::eventFilter(o, e);
}

}  // namespace exchange
