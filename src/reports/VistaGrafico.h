#pragma once
#include <QWidget>

#include "reports/Grafico.h"

class QChart;
class QChartView;
class QCheckBox;
class QPrinter;

// The chart layer: a Grafico drawn with Qt Charts in the system's look
// (white gradient background, the wall in RGB 64,128,128, bars bevelled
// while "EM 3D" is ticked), and printed through the print dialog.
namespace reports {

// The value axis of a chart whose highest bar is maior: from 0 to maximo in
// passos round steps (a share chart: 0 to 100 in fives of twenty).
struct Escala {
  double maximo = 1;
  int passos = 5;
};
Escala escalaDoEixo(double maior, bool percentual);

// A new chart for g; tresD draws the bars with depth.
QChart* montaGrafico(const Grafico& g, bool tresD = true);

// g drawn on the printer's page, inside margins of 15, 31, 15 and 31 per
// cent of the page's width and height (left, top, right, bottom).
void desenhaGrafico(const Grafico& g, QPrinter& impressora, bool tresD = true);

// "Imprime gráfico": the print dialog (a PDF printer among the choices),
// then the chart on the printer chosen; nothing when the dialog is
// cancelled. False when nothing was printed.
bool imprimeGrafico(const Grafico& g, QWidget* pai, bool tresD = true);

// One chart in a window, with its check box "EM 3D" (ticked at start): the
// chart is drawn with depth exactly while the box is ticked.
class VistaGrafico : public QWidget {
  Q_OBJECT
 public:
  explicit VistaGrafico(const QString& nome, QWidget* pai = nullptr);

  void mostra(const Grafico& g);
  const Grafico& grafico() const { return m_grafico; }
  QChart* chart() const;
  bool tresD() const;
  bool imprime() { return imprimeGrafico(m_grafico, this, tresD()); }

  QChartView* view = nullptr;
  QCheckBox* EmTresD = nullptr;

 Q_SIGNALS:
  // A click on the chart (window 117 enlarges it).
  void clicado();

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void redesenha();
  Grafico m_grafico;
};

}  // namespace reports
