#include "reports/VistaGrafico.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QGraphicsScene>
#include <QMouseEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QStackedBarSeries>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

#include "app/FormBuilder.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Make.h"

namespace reports {

namespace {

const QColor kParede(64, 128, 128);

const QVector<QColor>& paleta() {
  static const QVector<QColor> cores = {
      QColor(255, 0, 0),     QColor(0, 128, 0),     QColor(255, 255, 0), QColor(0, 0, 255),   QColor(255, 255, 255),
      QColor(128, 128, 128), QColor(255, 0, 255),   QColor(0, 128, 128), QColor(0, 0, 128),   QColor(128, 0, 0),
      QColor(0, 255, 0),     QColor(128, 128, 0),   QColor(128, 0, 128), QColor(192, 192, 192), QColor(0, 255, 255)};
  return cores;
}

// A bar's face: with depth a light-to-dark bevel across it, flat otherwise.
QBrush face(const QColor& cor, bool tresD) {
  if (!tresD) return cor;
  QLinearGradient g(0, 0, 1, 0);
  g.setCoordinateMode(QGradient::ObjectMode);
  g.setColorAt(0, cor.lighter(140));
  g.setColorAt(0.5, cor);
  g.setColorAt(1, cor.darker(170));
  return g;
}

}  // namespace

Escala escalaDoEixo(double maior, bool percentual) {
  if (percentual) return {100, 5};
  // room above the highest bar for its mark, then a step of 1, 2, 2.5 or 5
  // times a power of ten that reaches it in four to eight steps
  const double alvo = maior > 0 ? maior * 1.08 : 1;
  const double potencia = std::pow(10.0, std::floor(std::log10(alvo / 5)));
  for (const double m : {1.0, 2.0, 2.5, 5.0, 10.0, 20.0}) {
    const double passo = m * potencia;
    const int n = int(std::ceil(alvo / passo - 1e-9));
    if (n <= 8) return {passo * n, n};
  }
  return {alvo, 5};
}

QChart* montaGrafico(const Grafico& g, bool tresD) {
  auto* chart = new QChart;
  chart->setTitle(g.titulo);
  // the numbers the chart writes itself (axis, marks) in the system's form:
  // "1.650,00"
  chart->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
  chart->setLocalizeNumbers(true);
  QLinearGradient fundo(0, 0, 0, 1);
  fundo.setCoordinateMode(QGradient::ObjectMode);
  fundo.setColorAt(0, Qt::white);
  fundo.setColorAt(1, QColor(235, 235, 235));
  chart->setBackgroundBrush(fundo);
  // the wall: the model's left wall colour fading into the plot, as deep as
  // the bars' depth (17 per cent) while drawn in depth
  QLinearGradient parede(0, 0, 1, 0);
  parede.setCoordinateMode(QGradient::ObjectMode);
  parede.setColorAt(0, kParede);
  parede.setColorAt(tresD ? 0.17 : 0.02, Qt::white);
  chart->setPlotAreaBackgroundBrush(parede);
  chart->setPlotAreaBackgroundVisible(true);
  chart->setDropShadowEnabled(tresD);

  QAbstractBarSeries* serie = nullptr;
  double maior = 0;
  if (g.percentual) {
    // one colour per bar: each bar its own set, standing alone in its column
    auto* s = new QStackedBarSeries;
    const QVector<double> valores = g.series.isEmpty() ? QVector<double>() : g.series.first().valores;
    for (int i = 0; i < g.categorias.size(); ++i) {
      auto* b = new QBarSet(g.categorias[i]);
      for (int j = 0; j < g.categorias.size(); ++j) *b << (j == i ? valores.value(i) : 0.0);
      const QColor cor = paleta()[i % paleta().size()];
      b->setColor(cor);
      b->setBrush(face(cor, tresD));
      s->append(b);
    }
    serie = s;
  } else {
    auto* s = new QBarSeries;
    for (int k = 0; k < g.series.size(); ++k) {
      const SerieGrafico& d = g.series[k];
      auto* b = new QBarSet(d.nome);
      for (const double v : d.valores) {
        *b << v;
        maior = std::max(maior, v);
      }
      const QColor cor = paleta()[k % paleta().size()];
      b->setColor(cor);
      b->setBrush(face(cor, tresD));
      // labels are the series' switch in Qt Charts: the sets without them
      // draw theirs invisible; the marks stand above their bars, dark on the
      // wall, however narrow the bar
      b->setLabelColor(d.rotulos ? QColor(Qt::black) : QColor(Qt::transparent));
      s->append(b);
    }
    const bool algum = std::any_of(g.series.begin(), g.series.end(), [](const SerieGrafico& d) { return d.rotulos; });
    s->setLabelsVisible(algum);
    s->setLabelsFormat(QStringLiteral("@value"));
    s->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
    s->setLabelsPrecision(15);
    s->setBarWidth(0.8);
    serie = s;
  }
  chart->addSeries(serie);
  auto* eixoX = new QBarCategoryAxis;
  eixoX->append(g.categorias);
  chart->addAxis(eixoX, Qt::AlignBottom);
  serie->attachAxis(eixoX);
  // round ticks from zero, written "##,###,##0.00"
  auto* eixoY = new QValueAxis;
  const Escala e = escalaDoEixo(maior, g.percentual);
  eixoY->setRange(0, e.maximo);
  eixoY->setTickCount(e.passos + 1);
  eixoY->setLabelFormat(QStringLiteral("%.2f"));
  chart->addAxis(eixoY, Qt::AlignLeft);
  serie->attachAxis(eixoY);
  chart->legend()->setVisible(g.legenda);
  return chart;
}

void desenhaGrafico(const Grafico& g, QPrinter& impressora, bool tresD) {
  QPainter p(&impressora);
  const QRectF pagina = impressora.pageLayout().paintRectPixels(impressora.resolution());
  const QRectF alvo(pagina.width() * 0.15, pagina.height() * 0.31, pagina.width() * 0.70, pagina.height() * 0.38);
  QGraphicsScene cena;
  QChart* chart = montaGrafico(g, tresD);
  cena.addItem(chart);
  // laid out at the size the page gives it in screen pixels, so its texts,
  // marks and bars print as large as the screen shows them
  const double pixelsPorPonto = impressora.resolution() / 96.0;
  const QSizeF tela(alvo.width() / pixelsPorPonto, alvo.height() / pixelsPorPonto);
  chart->resize(tela);
  chart->setAnimationOptions(QChart::NoAnimation);
  cena.setSceneRect(QRectF(QPointF(0, 0), tela));
  cena.render(&p, alvo, cena.sceneRect());
}

bool imprimeGrafico(const Grafico& g, QWidget* pai, bool tresD) {
  QPrinter impressora(QPrinter::HighResolution);
  impressora.setPageOrientation(QPageLayout::Landscape);
  QPrintDialog dlg(&impressora, pai);
  dlg.setWindowTitle(QStringLiteral("Imprimir"));
  if (ui::Dialogs::exec(dlg) != QDialog::Accepted) return false;
  desenhaGrafico(g, impressora, tresD);
  return true;
}

VistaGrafico::VistaGrafico(const QString& nome, QWidget* pai) : QWidget(pai) {
  setObjectName(nome);
  // a part of its window's chart area: no fields of a form in it
  app::FormBuilder b(nullptr, this);
  view = new QChartView;
  view->setObjectName(nome + QStringLiteral("View"));
  view->setRenderHint(QPainter::Antialiasing);
  view->setMinimumHeight(200);
  view->viewport()->installEventFilter(this);
  b.stretch(view);
  EmTresD = b.check((nome + QStringLiteral("EmTresD")).toLatin1().constData(), QStringLiteral("EM 3D"));
  EmTresD->setChecked(true);
  b.finish();
  connect(EmTresD, &QCheckBox::toggled, this, [this] { redesenha(); });
  redesenha();
}

QChart* VistaGrafico::chart() const { return view->chart(); }

bool VistaGrafico::tresD() const { return EmTresD->isChecked(); }

void VistaGrafico::mostra(const Grafico& g) {
  m_grafico = g;
  redesenha();
}

void VistaGrafico::redesenha() {
  QChart* antigo = view->chart();
  view->setChart(montaGrafico(m_grafico, tresD()));
  delete antigo;
}

bool VistaGrafico::eventFilter(QObject* o, QEvent* e) {
  if (o == view->viewport() && e->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton)
    Q_EMIT clicado();
  return QWidget::eventFilter(o, e);
}

}  // namespace reports
