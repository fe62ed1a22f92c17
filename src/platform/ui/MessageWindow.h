#pragma once
#include <QDialog>
#include <QPointer>
#include <QTimer>

class QTextEdit;
class QLabel;

namespace ui {

// How long the message window stays: 2,500 ms for one line, otherwise
// lines x 2,500 + 3,800 ms (wrapped lines count).
int messageCloseTime(int lines);

// The program's own message window: borderless translucent blue panel with
// the text in large white letters, closing by itself, or on a click, Esc or
// Enter. A text longer than the panel holds makes it taller, up to the
// screen's height.
class MessageWindowBase : public QDialog {
  Q_OBJECT
 public:
  MessageWindowBase(const QString& text, int tipo, int alpha, QWidget* parent = nullptr);
  QTextEdit* corpo() const { return m_corpo; }
  int interval() const { return m_timer.interval(); }
  // Number of lines the memo shows once laid out.
  int lineCount() const;
  // Shown centred over that window (the one that asked), within the
  // screen; over the screen's middle without one.
  void centraSobre(QWidget* janela);

 protected:
  void showEvent(QShowEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void fitToText();
  QTextEdit* m_corpo;
  QLabel* m_image;
  QTimer m_timer;
  QPointer<QWidget> m_sobre;
};

class TRepMenFor : public MessageWindowBase {
  Q_OBJECT
 public:
  explicit TRepMenFor(const QString& text, int tipo = 0, QWidget* parent = nullptr);
};

class TRepMenAvisoPedidoFor : public MessageWindowBase {
  Q_OBJECT
 public:
  explicit TRepMenAvisoPedidoFor(const QString& text, QWidget* parent = nullptr);
};

}  // namespace ui

using ui::TRepMenAvisoPedidoFor;
using ui::TRepMenFor;
