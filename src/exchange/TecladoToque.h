#pragma once
#include <QList>
#include <QPointer>
#include <QWidget>

class QPushButton;

namespace app {
class Form;
}

namespace exchange {

// The on-screen keyboard of the send and receive windows, for a touch
// screen without keys: rows of buttons that type into the field holding the
// focus (the buttons never take it), a shift key for capitals, a page of
// the other printable characters (#+=, back with ABC), backspace, Enter
// (to the next field, as the key does) and a key that hides it. Its keys
// stretch with the width the window gives it.
class TecladoToque : public QWidget {
  Q_OBJECT
 public:
  explicit TecladoToque(QWidget* parent = nullptr);

  // The button of a key by what it types or does ("A", "1", "&", "⌫",
  // "ENTER", "⇧", "#+=" (the page switch, whichever page is shown),
  // "ESPAÇO", "FECHA TECLADO"), on whichever page it is.
  QPushButton* tecla(const QString& legenda) const;
  bool maiusculas() const { return m_maiusculas; }
  bool simbolosAVista() const { return m_simbolosAVista; }

 Q_SIGNALS:
  void fechar();

 private:
  void digita(const QString& legenda);
  void alternaMaiusculas();
  void alternaPagina();
  QList<QPushButton*> m_teclas, m_letras, m_simbolos;
  bool m_maiusculas = false;
  bool m_simbolosAVista = false;
};

// The keyboard in a window: shown by a double click on one of the fields
// that open it (unless position 63 of the window's settings string is 'S':
// the installation does without it), hidden by a click on one of the
// panels that close it or by its own key. Lives as long as the window.
class TecladoDaJanela : public QObject {
  Q_OBJECT
 public:
  TecladoDaJanela(app::Form* janela, TecladoToque* teclado, const QList<QWidget*>& abrem,
                  const QList<QWidget*>& fecham);
  void mostra();
  void esconde();
  bool visivel() const;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  app::Form* m_janela;
  TecladoToque* m_teclado;
  QList<QPointer<QWidget>> m_abrem, m_fecham;
};

}  // namespace exchange
