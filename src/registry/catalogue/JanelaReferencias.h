#pragma once
#include <QPoint>

#include "platform/ui/Widgets.h"

class QPushButton;
class QTableView;

namespace ui {
class QueryModel;
}

namespace registry::catalogo {

// The price-table reference pick panel TelaCon: the list GridCon of a
// manufacturer's references (kept in the scratch list CONREF) with
// "SELECIONAR" (SpeedButton16, Enter, a double click) and "CANCELAR"
// (SpeedButton17, Esc).
class PainelReferencias : public ui::Panel {
  Q_OBJECT
 public:
  // titulo: the list's column title; empty hides the title row.
  PainelReferencias(QWidget* parent, const QString& titulo);

  ui::QueryModel* QConRef;
  QTableView* GridCon;
  QPushButton* SpeedButton16;
  QPushButton* SpeedButton17;

  // Which step failed when the list could not be shown.
  enum class Falha { Nenhuma, LeituraDasReferencias, Lista };
  // Lists the manufacturer's references and shows the panel at pos with
  // the first one under the cursor; on a failure the panel stays hidden
  // and erro gets the database's text.
  Falha abre(int rep, QPoint pos, QString* erro = nullptr);
  // The reference under the cursor; empty without one.
  QString atual() const;

 Q_SIGNALS:
  void escolhida(const QString& referencia);
  void cancelada();

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void escolhe();
  void cancela();
};

}  // namespace registry::catalogo
