/*
 * On-screen keyboard that types into whichever widget has the focus, and the helper that shows and
 * hides it for a window. TecladoToque lays out its buttons in one grid, with letters and symbols
 * sharing the middle rows. A click passes the key's caption to digita, which either handles it
 * (close, capitals, page) or sends key events to the focused widget. TecladoDaJanela watches the
 * window's fields with an event filter: a double click on some opens the keyboard, a press on
 * others closes it.
 */
#include "exchange/TecladoToque.h"

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QPushButton>

#include "app/Form.h"
#include "documents/DocumentTables.h"

namespace exchange {

namespace {

// These captions are also the keys' identities, compared in digita and tecla. They have to stay
// above the rows below, which are built from them in order of definition.
const QString kTeclaApaga = QStringLiteral("⌫");
const QString kTeclaEnter = QStringLiteral("ENTER");
const QString kTeclaMaiusculas = QStringLiteral("⇧");
const QString kTeclaEspaco = QStringLiteral("ESPAÇO");
const QString kTeclaFecha = QStringLiteral("FECHA TECLADO");
const QString kTeclaSimbolos = QStringLiteral("#+=");
const QString kTeclaLetras = QStringLiteral("ABC");

// Takes each byte as one Latin-1 character, so only ASCII belongs in the argument; Ç is added
// apart as a QString.
QStringList teclas(const char* caracteres) {
  QStringList l;
  for (const char* c = caracteres; *c; ++c) l << QString(QLatin1Char(*c));
  return l;
}

// The rows between the digits and the bottom row: letters, or the page of
// the other printable characters a password or a server name may hold.
struct Pagina {
  QStringList linhas[3];
};
const Pagina kLetras{{teclas("QWERTYUIOP@"), teclas("ASDFGHJKL") << QStringLiteral("Ç") << QStringLiteral("_"),
                      QStringList{kTeclaMaiusculas} << teclas("ZXCVBNM.-/")}};
const Pagina kSimbolos{{teclas("!\"#$%&'()*+"), teclas(",;<=>?[\\]^`"), teclas("{|}~")}};
const QStringList kDigitos = teclas("1234567890") << kTeclaApaga;
const QStringList kBaixo{kTeclaSimbolos, QStringLiteral(":"), kTeclaEspaco, kTeclaEnter, kTeclaFecha};

// The wide keys make the bottom row 1 + 1 + 3 + 3 + 3 = 11 columns, the same as the ten digits
// plus backspace.
int colunasDaTecla(const QString& legenda) {
  if (legenda == kTeclaEspaco || legenda == kTeclaEnter || legenda == kTeclaFecha) return 3;
  return 1;
}

// sendEvent delivers at once and takes no ownership, so the events can live on the stack.
void enviaTecla(QWidget* alvo, int tecla, const QString& texto) {
  QKeyEvent aperta(QEvent::KeyPress, tecla, Qt::NoModifier, texto);
  QApplication::sendEvent(alvo, &aperta);
  QKeyEvent solta(QEvent::KeyRelease, tecla, Qt::NoModifier, texto);
  QApplication::sendEvent(alvo, &solta);
}

// Property holding the plain caption; the button's text will not do, as it doubles "&" and changes
// on the page key.
const char kLegenda[] = "legenda";

QString legendaDe(const QPushButton* b) { return b->property(kLegenda).toString(); }

}  // namespace

TecladoToque::TecladoToque(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("TecladoToque"));
  auto* grade = new QGridLayout(this);
  grade->setSpacing(4);
  grade->setContentsMargins(4, 4, 4, 4);
  auto linha = [&](const QStringList& legendas, int numero, QList<QPushButton*>* pagina) {
    int coluna = 0;
    for (const QString& legenda : legendas) {
      // "&" would mark a shortcut in the caption
      auto* b = new QPushButton(QString(legenda).replace(QLatin1Char('&'), QStringLiteral("&&")), this);
      b->setObjectName(QStringLiteral("Tecla_") + legenda);
      b->setProperty(kLegenda, legenda);
      // the field keeps the focus: what the key types goes there
      b->setFocusPolicy(Qt::NoFocus);
      b->setAutoDefault(false);
      b->setMinimumHeight(40);
      b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
      if (legenda == kTeclaMaiusculas) b->setCheckable(true);
      connect(b, &QPushButton::clicked, this, [this, b] { digita(legendaDe(b)); });
      grade->addWidget(b, numero, coluna, 1, colunasDaTecla(legenda));
      coluna += colunasDaTecla(legenda);
      // m_teclas holds the keys of both pages, for tecla to search; pagina is null for the rows
      // that stay in view on either page.
      m_teclas << b;
      if (pagina) *pagina << b;
    }
  };
  linha(kDigitos, 0, nullptr);
  // Both pages occupy grid rows 1 to 3, one over the other, so just one may be visible at a time;
  // the letters come first.
  for (int i = 0; i < 3; ++i) {
    linha(kLetras.linhas[i], i + 1, &m_letras);
    linha(kSimbolos.linhas[i], i + 1, &m_simbolos);
  }
  linha(kBaixo, 4, nullptr);
  for (QPushButton* b : std::as_const(m_simbolos)) b->hide();
}

QPushButton* TecladoToque::tecla(const QString& legenda) const {
  for (QPushButton* b : m_teclas)
    if (legendaDe(b) == legenda) return b;
  return nullptr;
}

void TecladoToque::alternaMaiusculas() {
  m_maiusculas = !m_maiusculas;
  // A click has already toggled the button, but digita also calls this after a capital, and then
  // the button must follow. setChecked does not emit clicked, so this does not loop.
  if (QPushButton* b = tecla(kTeclaMaiusculas)) b->setChecked(m_maiusculas);
}

void TecladoToque::alternaPagina() {
  m_simbolosAVista = !m_simbolosAVista;
  for (QPushButton* b : std::as_const(m_letras)) b->setVisible(!m_simbolosAVista);
  for (QPushButton* b : std::as_const(m_simbolos)) b->setVisible(m_simbolosAVista);
  // Only the text changes: the stored caption stays "#+=", so the key is still recognised when it
  // reads "ABC".
  if (QPushButton* b = tecla(kTeclaSimbolos)) b->setText(m_simbolosAVista ? kTeclaLetras : kTeclaSimbolos);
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
  if (legenda == kTeclaSimbolos) {
    alternaPagina();
    return;
  }
  // The keys refuse the focus, so this is still the field being typed in; with none, the key is
  // dropped.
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
    // the key codes of printable ASCII are its characters, letters in capitals
    const int codigo = c.unicode() < 0x7f ? int(c.unicode()) : 0;
    enviaTecla(alvo, codigo, texto);
    // a capital at a time, as on a phone
    if (m_maiusculas && c.isLetter()) alternaMaiusculas();
  }
}

TecladoDaJanela::TecladoDaJanela(app::Form* janela, TecladoToque* teclado, const QList<QWidget*>& abrem,
                                 const QList<QWidget*>& fecham)
    : QObject(janela), m_janela(janela), m_teclado(teclado) {
  m_teclado->hide();
  // The lists keep QPointers, so a field destroyed before the window turns null and matches no
  // event.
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

// The setting is read at each opening, not once at construction.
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
  // The base returns false, so the click still reaches the field and does its usual work there.
  return QObject::eventFilter(o, e);
}

}  // namespace exchange
