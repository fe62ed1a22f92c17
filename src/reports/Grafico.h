#pragma once
#include <QString>
#include <QStringList>
#include <QVector>

// A bar chart as a run's rows give it, widget-free: what the chart area
// draws and prints, and what a test reads back.
namespace reports {

struct SerieGrafico {
  QString nome;
  QVector<double> valores;  // one per category
  bool rotulos = false;     // the value over each bar
};

struct Grafico {
  QString titulo;
  QStringList categorias;  // the labels under the bars
  QVector<SerieGrafico> series;
  // A share chart: one colour per bar and the value axis fixed at 0-100;
  // otherwise one colour per series and the axis scaled to the values.
  bool percentual = false;
  bool legenda = false;
};


}  // namespace reports
