#pragma once
#include <QDialog>

#include "app/Janelas.h"

class QPushButton;
class QToolButton;

// The backup window: copies the three databases into a new folder named by
// the moment, or restores them from such a folder, after which the program
// must close (FechaBck 9, read by the opener once the window has closed).
class TRepForDetBck : public QDialog {
  Q_OBJECT
  Q_PROPERTY(int FechaBck MEMBER FechaBck)
 public:
  explicit TRepForDetBck(QWidget* parent = nullptr);

  // The number the window registers under (it has no number of its own).
  static constexpr int kNumero = app::kCopiaDados;

  // 9: the databases were restored and the program must close.
  int FechaBck = 0;
  int JaFez = 0;

  QPushButton* SpeedButton1;  // "COPIA DE DADOS DO SISTEMA"
  QPushButton* SpeedButton2;  // "RESTAURA DADOS DE UM BACKUP"
  QToolButton* Image2;        // closes the window
  QWidget* Progresso;         // the busy bar, while a copy or restore runs

  void SpeedButton1Click();
  void SpeedButton2Click();

 protected:
  void showEvent(QShowEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void fundo(const QColor& cor);
};
