#pragma once
#include <QPoint>
#include <functional>
#include <optional>

#include "platform/ui/Widgets.h"
#include "warranty/Situacao.h"

class QLineEdit;
class QPushButton;
namespace app {
class Form;
}
namespace ui {
class DateEdit;
class RadioGroup;
}  // namespace ui

namespace warranty {

// The situation panel of a claim ("Situacção da garantia", SITGAR), shown
// over windows 067 and 069: met or not, the date and a description, with
// "GRAVA", "Desfazer" and "SAIR".
class PainelSituacao : public ui::Panel {
  Q_OBJECT
 public:
  // Built after the window was styled: escala is the window's type scale,
  // which the panel takes.
  PainelSituacao(app::Form* janela, double escala);

  ui::RadioGroup* SIT;
  ui::DateEdit* DATAEFETIVACAO;
  QLineEdit* Descricao;
  QPushButton *SpeedButton53, *SpeedButton54, *SpeedButton56;

  // The claim's row (or a met claim of today) shown over the area, its top
  // left that far into it; false when it cannot be read (said).
  bool abre(int pedido, QWidget* sobre, const QPoint& desvio = QPoint());
  void grava();    // "GRAVA"
  void desfaz();   // "Desfazer"
  void sai();      // "SAIR"

  // After "GRAVA" or "Desfazer": the claim and its situation now (-1: none).
  std::function<void(int pedido, int situacao)> aoMudar;
  // The panel closed: where the focus goes back.
  std::function<void()> aoSair;

 protected:
  // Esc in the description goes back to the date, and in the date closes
  // the panel: never the window beneath.
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  // The claim's situation read into the fields (a met claim of today
  // without one); false when it cannot be read (said).
  bool carrega(int pedido);
  int m_pedido = 0;
  std::optional<SituacaoLida> m_lida;  // as loaded, for the save
};

}  // namespace warranty
