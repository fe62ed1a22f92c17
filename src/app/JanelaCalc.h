#pragma once
#include <QDialog>
#include <functional>

#include "app/Calculadora.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The calculator window (caption "Calculadora"): display, tape, two
// memories. Its opener presets the display, the memories and the tape and
// reads back the tape and the memories after it closes; closing leaves the
// display on the clipboard. Every key goes to the calculator first.
class TfrmCalc : public QDialog {
  Q_OBJECT
  Q_PROPERTY(QString TextoTxtCalc READ textoVisor WRITE setTextoVisor)
  Q_PROPERTY(QString TextoMem1 READ textoMem1 WRITE setTextoMem1)
  Q_PROPERTY(QString TextoMem2 READ textoMem2 WRITE setTextoMem2)
  Q_PROPERTY(QString TextoMostra READ textoMostra WRITE setTextoMostra)
 public:
  explicit TfrmCalc(QWidget* parent = nullptr,
                    app::Calculadora::Registrador& r = app::Calculadora::registradorDoPrograma());

  QString textoVisor() const { return m_calc.visor; }
  void setTextoVisor(const QString& t);
  QString textoMem1() const { return m_calc.Mem1; }
  void setTextoMem1(const QString& t);
  QString textoMem2() const { return m_calc.Mem2; }
  void setTextoMem2(const QString& t);
  QString textoMostra() const;
  void setTextoMostra(const QString& t);
  const app::Calculadora& calculadora() const { return m_calc; }

  QLineEdit* txtCalc;
  QPlainTextEdit* Mostra;
  QLabel* Mem1;
  QLabel* Mem2;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void done(int r) override;

 private:
  QPushButton* botao(const char* nome, const QString& texto);
  // Runs a step of the calculator and shows the result or its error.
  void executa(const std::function<app::Calculadora::Erro()>& passo);
  void mostra();
  bool tecla(int key, const QString& text);

  app::Calculadora m_calc;
};
