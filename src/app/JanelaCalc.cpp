/*
 * Builds the calculator dialog and turns clicks and keystrokes into steps on one calculator
 * object, m_calc, which holds the display, both memories and the tape. Buttons, keys and clicks on
 * the memory labels all go through executa, which runs the step, redraws with mostra and then
 * reports an error if the step returned one. The widgets are only a view: text is written to
 * m_calc first and copied out from there, never read back from a widget as a value. Closing passes
 * through done, which puts the display on the clipboard.
 */
#include "app/JanelaCalc.h"

#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/RepFor001.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Style.h"

TfrmCalc::TfrmCalc(QWidget* parent, app::Calculadora::Registrador& r) : QDialog(parent), m_calc(r) {
  setObjectName(QStringLiteral("frmCalc"));
  setWindowTitle(QStringLiteral("Calculadora"));
  // Closing only hides the dialog, so its owner can still read the tape and memories afterwards
  // and must delete it or give it a parent.
  setAttribute(Qt::WA_DeleteOnClose, false);

  txtCalc = new QLineEdit(this);
  txtCalc->setObjectName(QStringLiteral("txtCalc"));
  txtCalc->setReadOnly(true);
  txtCalc->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  Mostra = new QPlainTextEdit(this);
  Mostra->setObjectName(QStringLiteral("Mostra"));
  Mostra->setReadOnly(true);
  Mostra->setMinimumWidth(200);
  Mem1 = new QLabel(this);
  Mem1->setObjectName(QStringLiteral("Mem1"));
  Mem2 = new QLabel(this);
  Mem2->setObjectName(QStringLiteral("Mem2"));
  for (QLabel* m : {Mem1, Mem2}) {
    m->setFrameShape(QFrame::Box);
    m->setMinimumWidth(120);
    m->setCursor(Qt::PointingHandCursor);
    m->setToolTip(QStringLiteral("Clique para trazer ao visor"));
  }

  auto* teclas = new QGridLayout;
  const char* const digitos[10] = {"btn_0", "btn_1", "btn_2", "btn_3", "btn_4",
                                   "btn_5", "btn_6", "btn_7", "btn_8", "btn_9"};
  for (int d = 0; d <= 9; ++d) {
    auto* b = botao(digitos[d], QString::number(d));
    // The comma expression discards the result of digito and yields nullopt, giving executa the
    // "no error" value it expects from a step.
    connect(b, &QPushButton::clicked, this, [this, d] { executa([this, d] { return m_calc.digito(d), std::nullopt; }); });
    // Digits 1 to 9 fill rows 3 up to 1, as on a keypad: 1 goes to row 3, column 0; 5 to row 3 -
    // 4/3 = 2, column 1; 9 to row 1, column 2. Zero spans two columns below them.
    if (d == 0) teclas->addWidget(b, 4, 0, 1, 2);
    else teclas->addWidget(b, 3 - (d - 1) / 3, (d - 1) % 3);
  }
  auto op = [this](const char* nome, QChar o) {
    auto* b = botao(nome, QString(o));
    connect(b, &QPushButton::clicked, this, [this, o] { executa([this, o] { return m_calc.operador(o); }); });
    return b;
  };
  // For operations that can fail: the member's own Erro is passed on to executa. Those returning
  // void go through simples instead.
  auto fn = [this](const char* nome, const QString& texto, app::Calculadora::Erro (app::Calculadora::*f)()) {
    auto* b = botao(nome, texto);
    connect(b, &QPushButton::clicked, this, [this, f] { executa([this, f] { return (m_calc.*f)(); }); });
    return b;
  };
  auto simples = [this](const char* nome, const QString& texto, void (app::Calculadora::*f)()) {
    auto* b = botao(nome, texto);
    connect(b, &QPushButton::clicked, this, [this, f] { executa([this, f] { return (m_calc.*f)(), std::nullopt; }); });
    return b;
  };
  teclas->addWidget(simples("btn_ponto", QStringLiteral(","), &app::Calculadora::virgula), 4, 2);
  teclas->addWidget(op("btn_div", QLatin1Char('/')), 0, 3);
  teclas->addWidget(op("btn_mult", QLatin1Char('*')), 1, 3);
  teclas->addWidget(op("btn_sub", QLatin1Char('-')), 2, 3);
  teclas->addWidget(op("btn_soma", QLatin1Char('+')), 3, 3);
  teclas->addWidget(fn("btn_igual", QStringLiteral("="), &app::Calculadora::igual), 4, 3);
  teclas->addWidget(fn("btn_sinal", QStringLiteral("+/-"), &app::Calculadora::sinal), 0, 4);
  teclas->addWidget(fn("btn_sqrt", QStringLiteral("Raiz 2"), &app::Calculadora::raiz), 1, 4);
  teclas->addWidget(fn("btn_porc", QStringLiteral("%"), &app::Calculadora::porcento), 2, 4);
  teclas->addWidget(fn("btn_dec", QStringLiteral("1/x"), &app::Calculadora::inverso), 3, 4);
  teclas->addWidget(simples("btn_bkspace", QStringLiteral("BKSpace"), &app::Calculadora::backspace), 0, 0, 1, 2);
  auto* c = simples("btn_C", QStringLiteral("C"), &app::Calculadora::limpa);
  // Connected after the step inside simples, so the display is cleared first and then gets the
  // focus.
  connect(c, &QPushButton::clicked, txtCalc, [this] { txtCalc->setFocus(); });
  teclas->addWidget(c, 0, 2);
  teclas->addWidget(simples("M1", QStringLiteral("M1"), &app::Calculadora::m1), 4, 4);
  auto* m2 = simples("M2", QStringLiteral("M2"), &app::Calculadora::m2);

  auto* memorias = new QHBoxLayout;
  memorias->addWidget(Mem1);
  memorias->addWidget(Mem2);
  memorias->addWidget(m2);
  auto* esquerda = new QVBoxLayout;
  esquerda->addWidget(txtCalc);
  esquerda->addLayout(memorias);
  esquerda->addLayout(teclas);
  auto* direita = new QVBoxLayout;
  direita->addWidget(Mostra, 1);
  direita->addWidget(simples("SpeedButton50", QStringLiteral("Limpa"), &app::Calculadora::limpaFita));
  auto* raiz = new QHBoxLayout(this);
  raiz->addLayout(esquerda);
  raiz->addLayout(direita);
  // Ties the dialog to its layout's size hint, so the user cannot resize it.
  raiz->setSizeConstraint(QLayout::SetFixedSize);

  ui::FormataTela(this);
  // Must run after every child exists: a widget created later would miss the filter and could take
  // the focus. With only txtCalc focusable, clicking a button does not move the keyboard away from
  // the display.
  for (QWidget* w : findChildren<QWidget*>()) {
    w->setFocusPolicy(w == txtCalc ? Qt::StrongFocus : Qt::NoFocus);
    w->installEventFilter(this);
  }
  mostra();
  adjustSize();
  // over the main window's middle, or the screen's
  const QWidget* main = RepFor001();
  const QRect area = main && main->isVisible() ? main->frameGeometry() : ui::availableScreen();
  move(area.center() - QPoint(width() / 2, height() / 2));
  txtCalc->setFocus();
}

QPushButton* TfrmCalc::botao(const char* nome, const QString& texto) {
  auto* b = new QPushButton(texto, this);
  b->setObjectName(QString::fromLatin1(nome));
  // Push buttons in a QDialog are auto-default unless told otherwise, which would make them
  // candidates for Return, a key that tecla gives to enter().
  b->setAutoDefault(false);
  b->setMinimumWidth(56);
  return b;
}

void TfrmCalc::setTextoVisor(const QString& t) {
  m_calc.visor = t;
  mostra();
}

void TfrmCalc::setTextoMem1(const QString& t) {
  m_calc.Mem1 = t;
  mostra();
}

void TfrmCalc::setTextoMem2(const QString& t) {
  m_calc.Mem2 = t;
  mostra();
}

QString TfrmCalc::textoMostra() const { return m_calc.fita.join(QLatin1Char('\n')); }

void TfrmCalc::setTextoMostra(const QString& t) {
  // Splitting an empty string yields one empty entry, which would leave a blank line on the tape;
  // an empty text must give an empty list. "a\nb" gives two entries, which textoMostra joins back.
  m_calc.fita = t.isEmpty() ? QStringList() : t.split(QLatin1Char('\n'));
  mostra();
}

// The redraw comes before the message box because the box blocks: the user sees the state the
// failed step left while reading the error.
void TfrmCalc::executa(const std::function<app::Calculadora::Erro()>& passo) {
  const auto erro = passo();
  mostra();
  if (erro) ui::Dialogs::messageBox(*erro, ui::Icon::Error, QStringLiteral("Calculadora"));
}

void TfrmCalc::mostra() {
  txtCalc->setText(m_calc.visor);
  Mem1->setText(m_calc.Mem1);
  Mem2->setText(m_calc.Mem2);
  const QString fita = m_calc.fita.join(QLatin1Char('\n'));
  // Rewriting the text resets the scroll position, so it is replaced only when the tape changed,
  // and then scrolled to the newest line.
  if (Mostra->toPlainText() != fita) {
    Mostra->setPlainText(fita);
    Mostra->moveCursor(QTextCursor::End);
  }
}

// Characters are matched by the text they produce, so the main row and the keypad behave alike;
// Return, Backspace and Escape are matched by key code. A key without text, such as an arrow,
// gives a null QChar that matches no character test. Letters work in both cases: B is backspace, C
// clears, M runs m1.
bool TfrmCalc::tecla(int key, const QString& text) {
  const QChar c = text.isEmpty() ? QChar() : text.at(0);
  if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
    const int d = c.digitValue();
    executa([this, d] { return m_calc.digito(d), std::nullopt; });
  } else if (c == QLatin1Char('+') || c == QLatin1Char('-') || c == QLatin1Char('*') || c == QLatin1Char('/')) {
    executa([this, c] { return m_calc.operador(c); });
  } else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    executa([this] { return m_calc.enter(); });
  } else if (key == Qt::Key_Backspace || c == QLatin1Char('B') || c == QLatin1Char('b')) {
    executa([this] { return m_calc.backspace(), std::nullopt; });
  } else if (c == QLatin1Char('C') || c == QLatin1Char('c')) {
    executa([this] { return m_calc.limpa(), std::nullopt; });
    txtCalc->setFocus();
  } else if (c == QLatin1Char('M') || c == QLatin1Char('m')) {
    executa([this] { return m_calc.m1(), std::nullopt; });
  } else if (c == QLatin1Char(',')) {
    executa([this] { return m_calc.virgula(), std::nullopt; });
  } else if (key == Qt::Key_Escape) {
    // Closing a visible QDialog rejects it, which ends in done, so Escape also copies the display.
    close();
  }
  return true;  // every other key is ignored
}

// Receives keys sent to the dialog itself, which the filter on the children does not see.
// QDialog's own handling of Return and Escape is deliberately not called, since tecla covers both.
void TfrmCalc::keyPressEvent(QKeyEvent* e) { tecla(e->key(), e->text()); }

// Returning true consumes the key before the child sees it, so Tab does not move the focus and the
// text fields do not act on keys themselves.
bool TfrmCalc::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    return tecla(k->key(), k->text());
  }
  // A QLabel has no clicked signal, so the release of a mouse button over a memory label is caught
  // here to recall its value.
  if (e->type() == QEvent::MouseButtonRelease && (o == Mem1 || o == Mem2)) {
    executa([this, o] { return (o == Mem1 ? m_calc.recuperaM1() : m_calc.recuperaM2()), std::nullopt; });
    return true;
  }
  return QDialog::eventFilter(o, e);
}

void TfrmCalc::done(int r) {
  // Runs whatever the result code, replacing the previous clipboard text even if nothing was
  // calculated.
  QGuiApplication::clipboard()->setText(m_calc.visor);
  QDialog::done(r);
}
