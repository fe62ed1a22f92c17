// The main window's page "Desemp.  cotas": the quotas' achievement
// recalculated from the orders and charted.
#include "app/RepFor001Cotas.h"

#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QValueAxis>

#include "app/FormBuilder.h"
#include "app/LookupForm.h"
#include "app/RepFor001.h"
#include "data/Consultas.h"
#include "platform/core/Format.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Make.h"
#include "platform/ui/Style.h"
#include "platform/ui/Widgets.h"

namespace app {

namespace {

// Builds the quota page and runs it: code and collection fields, filter boxes, two recalculation
// buttons and a panel with two charts. The window passes widget events to evento, which handles
// keys, field colours and the name lookup on leaving the code field. A recalculation fills
// m_resultado from the database, then grafico draws its bars in one chart and hides the other.
// m_key2 ties these together: it holds the last key pressed on the page, and the value Escape,
// typed or set by code, means that leaving the code field looks nothing up. Entering that field
// resets it through limpa.
constexpr unsigned kCorFoco = 0x8CFFFF;
constexpr unsigned kCorSaida = 16051427;

void pinta(QWidget* w, unsigned cor) {
  QPalette p = w->palette();
  p.setColor(QPalette::Base, ui::tcolor(cor));
  w->setPalette(p);
}

// The view starts hidden with an empty chart of its own; grafico later swaps that chart for a
// filled one and decides which view is visible.
QChartView* novoGrafico(QWidget* pai, const char* nome) {
  auto* v = new QChartView(pai);
  v->setObjectName(QString::fromLatin1(nome));
  v->setRenderHint(QPainter::Antialiasing);
  v->setMinimumHeight(260);
  v->chart()->legend()->hide();
  v->hide();
  return v;
}

// Tells a focus change caused by window activation or a popup from a real move between fields. The
// cast is unchecked, so pass only FocusIn or FocusOut events.
bool foiReativacao(QEvent* e) {
  const auto r = static_cast<QFocusEvent*>(e)->reason();
  return r == Qt::ActiveWindowFocusReason || r == Qt::PopupFocusReason;
}

}  // namespace

// The window is the QObject parent, so the page object is destroyed with it. The code starts as
// "0" rather than empty, because leaving an empty code field opens the lookup.
PaginaCotas::PaginaCotas(TRepFor001* janela, QWidget* pagina) : QObject(janela), m_janela(janela), m_pagina(pagina) {
  hoje = [] { return QDate::currentDate(); };
  FormBuilder b(nullptr, pagina);
  CodigoRep = b.digits("CodigoRep", QStringLiteral("Codigo representada"), 6);
  CodigoRep->setText(QStringLiteral("0"));
  ui::setWidthInChars(CodigoRep, 8);
  b.beside();
  SBCodigoRep = ui::toolButton(nullptr, "SBCodigoRep", QStringLiteral("F2"));
  b.field(QString(), SBCodigoRep, false);
  b.beside();
  NomRep = ui::elidedLabel(nullptr, "NomRep");
  NomRep->setMinimumWidth(NomRep->fontMetrics().averageCharWidth() * 40);
  b.field(QString(), NomRep, false);
  Colecao = b.text("Colecao", QStringLiteral("Coleção"), nullptr, 50);
  ui::setWidthInChars(Colecao, 24);
  b.beside();
  SBColecao = ui::toolButton(nullptr, "SBColecao", QStringLiteral("F2"));
  b.field(QString(), SBColecao, false);
  SemIPI = b.check("SemIPI", QStringLiteral("Sem Ipi"));
  b.beside();
  SemST = b.check("SemST", QStringLiteral("Sem ST"));
  b.beside();
  TA = b.check("TA", QStringLiteral("Apresenta total no mês da representada"));
  b.beside();
  PorQtd = b.check("PorQtd", QStringLiteral("Por quantidade"));
  QHBoxLayout* botoes = b.buttonRow();
  TodasRep = b.toolButton(botoes, "TodasRep", QStringLiteral("Todas as rep. no mes corrente"));
  PorRepresentada = b.toolButton(botoes, "PorRepresentada", QStringLiteral("Por representada individual"));
  TotAno = b.note("TotAno", QStringLiteral("Total do ano:"));
  FaltaMesAtual = b.note("FaltaMesAtual", QString());
  Tela2 = new ui::Panel(nullptr, QStringLiteral("Tela2"));
  DBChart1 = novoGrafico(Tela2, "DBChart1");
  DBChart2 = novoGrafico(Tela2, "DBChart2");
  // the two charts share the panel, each with its box under it
  FormBuilder graficos(nullptr, Tela2);
  graficos.stretch(DBChart1);
  Chart3D1 = graficos.check("Chart3D1", QStringLiteral("EM 3D"));
  graficos.stretch(DBChart2);
  Chart3D2 = graficos.check("Chart3D2", QStringLiteral("EM 3D"));
  graficos.finish();
  Chart3D2->hide();
  Tela2->hide();
  b.stretch(Tela2);
  b.finish();

  connect(TodasRep, &QToolButton::clicked, this, &PaginaCotas::RecalculaCotasMes);
  connect(PorRepresentada, &QToolButton::clicked, this, &PaginaCotas::RecalculaCotasRepresentada);
  connect(SBCodigoRep, &QToolButton::clicked, this, [this] {
    m_key2 = 0;
    consultaRepresentada();
  });
  connect(SBColecao, &QToolButton::clicked, this, &PaginaCotas::consultaColecao);
  // the page's field gets the focus when the page is chosen
  connect(m_janela->Tela1, &QTabWidget::currentChanged, this, [this](int page) {
    if (page == 2 && CodigoRep->isVisible()) CodigoRep->setFocus(Qt::OtherFocusReason);
  });
  // made when the page is first chosen: that choice came before the
  // connection, and the new fields are shown a pass later
  if (m_janela->Tela1->currentIndex() == 2)
    QTimer::singleShot(0, CodigoRep, [this] {
      // The tab is checked again because the user may have changed page before this queued call
      // runs.
      if (m_janela->Tela1->currentIndex() == 2 && CodigoRep->isVisible()) CodigoRep->setFocus(Qt::OtherFocusReason);
    });
}

// The order must match the fields of quotas::Opcoes: swapping the two booleans would still
// compile. PorQtd is not passed, since the result carries both percentages and the box only
// chooses what is displayed.
quotas::Opcoes PaginaCotas::opcoes() const {
  return {Colecao->text().trimmed(), SemIPI->isChecked(), SemST->isChecked()};
}

// Clears what was shown for the previous code but keeps the code itself and m_resultado. Zeroing
// m_key2 makes the next exit from the code field look the name up again.
void PaginaCotas::limpa() {
  m_key2 = 0;
  TotAno->clear();
  NomRep->clear();
  FaltaMesAtual->clear();
  Tela2->hide();
}

// A database error ends like a missing record: the message appears, the result is false and NomRep
// keeps its previous text.
bool PaginaCotas::mostraNome(int codigo) {
  std::optional<QString> nome;
  try {
    nome = data::consulta::nomeRepresentada(data::DataModule::instance()->trans(), codigo);
  } catch (const db::Error&) {
  }
  if (!nome) {
    ui::Dialogs::mensagem(QStringLiteral("Registro Inexiste!"));
    return false;
  }
  NomRep->setText(*nome);
  return true;
}

// Objects outside the page are ignored. Focus events return false even when handled here, so the
// widget still gets its own processing; only keys acted upon are consumed.
bool PaginaCotas::evento(QObject* o, QEvent* e) {
  auto* w = qobject_cast<QWidget*>(o);
  if (!w || (w != m_pagina && !m_pagina->isAncestorOf(w))) return false;
  switch (e->type()) {
    case QEvent::KeyPress: {
      if (QApplication::activeModalWidget()) return false;
      auto* k = static_cast<QKeyEvent*>(e);
      // Stored before any branch moves the focus, because the FocusOut which that move triggers
      // reads it. Escape in the code field thus changes page without a lookup.
      m_key2 = k->key();
      const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
      if (w == CodigoRep || w == Colecao) {
        if (k->key() == Qt::Key_Escape) {
          if (w == CodigoRep) {
            m_janela->Tela1->setCurrentIndex(1);
          } else {
            m_janela->Tela1->setCurrentIndex(2);
            CodigoRep->setFocus(Qt::OtherFocusReason);
          }
          return true;
        }
        if (enter) {
          // Moving on from the code field this way raises its FocusOut with m_key2 holding Enter,
          // so the name is looked up there.
          w->nextInFocusChain()->setFocus(Qt::TabFocusReason);
          return true;
        }
        if (k->key() == Qt::Key_F2) {
          m_key2 = 0;
          if (w == CodigoRep) consultaRepresentada();
          else consultaColecao();
          return true;
        }
      }
      if ((w == DBChart1 || w == DBChart2) && k->key() == Qt::Key_Escape) {
        CodigoRep->setFocus(Qt::OtherFocusReason);
        // If the code field could not take the focus, Escape leaves the page instead.
        if (!CodigoRep->hasFocus()) m_janela->Tela1->setCurrentIndex(1);
        return true;
      }
      return false;
    }
    case QEvent::FocusIn:
      if (w == CodigoRep || w == Colecao) pinta(w, kCorFoco);
      // Coming back from another window or a popup restores the colour only; going on would wipe
      // the name and the chart.
      if (foiReativacao(e)) return false;
      if (w == CodigoRep) {
        limpa();
        // Deferred because a mouse press that gives the focus places the cursor afterwards and
        // would undo the selection.
        QTimer::singleShot(0, CodigoRep, [this] { CodigoRep->selectAll(); });
      } else if (w == Colecao) {
        m_key2 = Qt::Key_Escape;
      }
      return false;
    case QEvent::FocusOut: {
      if (w == Colecao) pinta(w, kCorSaida);
      if (w != CodigoRep) return false;
      pinta(w, kCorSaida);
      // No lookup after Escape, when the window merely lost activation, while a return to the
      // field is already queued, or when the field was hidden by a page change.
      if (m_key2 == Qt::Key_Escape || foiReativacao(e) || m_refoco || !w->isVisible()) return false;
      if (CodigoRep->text().isEmpty()) {
        // Queued so that the focus change finishes before the lookup opens.
        QTimer::singleShot(0, this, &PaginaCotas::consultaRepresentada);
        return false;
      }
      const int codigo = CodigoRep->text().toInt();
      // Code 0 passes without a name. With an unknown code such as 999, mostraNome gives its
      // message and the focus is sent back to the field.
      if (codigo != 0 && !mostraNome(codigo)) {
        m_refoco = true;
        // The focus is still moving during FocusOut, so the return waits for the event loop.
        // m_refoco stays set until then, which keeps another exit from repeating the message.
        QTimer::singleShot(0, this, [this] {
          CodigoRep->setFocus(Qt::OtherFocusReason);
          m_refoco = false;
        });
      }
      return false;
    }
    default:
      return false;
  }
}

void PaginaCotas::consultaRepresentada() {
  const auto row = app::abreConsulta(23);
  const int codigo = app::codigoEscolhido(row);
  CodigoRep->setText(QString::number(codigo));
  if (codigo != 0 && !mostraNome(codigo)) CodigoRep->setFocus(Qt::OtherFocusReason);
}

// Passes the current code to the lookup, 0 when the field is empty. Without a chosen row the
// collection stays as it was.
void PaginaCotas::consultaColecao() {
  const auto row = app::abreConsulta(29, {{QStringLiteral("CodRep"), CodigoRep->text().toInt()}});
  if (row) Colecao->setText(row->value(QStringLiteral("DESCRICAO")).toString());
}

// Takes the two tax boxes into account but neither the code nor the collection. One call brings
// both totals, and PorQtd picks the one written.
void PaginaCotas::MostraTotalMes() {
  quotas::TotalMes t;
  try {
    t = quotas::totalMes(data::DataModule::instance()->main(), hoje(), SemIPI->isChecked(), SemST->isChecked());
  } catch (const db::Error&) {
  }
  TotAno->setText(PorQtd->isChecked()
                      ? QStringLiteral("Total qtd. no mês do representante: ") + core::formatFloat(QStringLiteral("#,##0"), t.qtd)
                      : QStringLiteral("Total vl. no mês do representante: ") +
                            core::formatFloat(QStringLiteral("R$ ###,##0.00"), t.valor));
}

// Builds a new chart from m_resultado at each call, so m_resultado must be filled first. The
// caller shows Tela2; this method only chooses which chart and box are visible in it.
void PaginaCotas::grafico(QChartView* v, const QString& titulo, bool quantidade) {
  auto* chart = new QChart;
  chart->setTitle(titulo);
  chart->legend()->hide();
  auto* barras = new QBarSet(quantidade ? QStringLiteral("PercQtd") : QStringLiteral("PercValor"));
  QStringList nomes;
  double maior = 0;
  for (const quotas::Barra& b : m_resultado.barras) {
    const double valor = quantidade ? b.percQtd : b.percValor;
    *barras << valor;
    // Names and values are appended in the same pass, so each bar lines up with its category.
    nomes << b.nome;
    maior = std::max(maior, valor);
  }
  auto* serie = new QBarSeries;
  serie->append(barras);
  serie->setLabelsVisible(true);
  chart->addSeries(serie);
  auto* eixoX = new QBarCategoryAxis;
  eixoX->append(nomes);
  chart->addAxis(eixoX, Qt::AlignBottom);
  serie->attachAxis(eixoX);
  auto* eixoY = new QValueAxis;
  // The axis reaches at least 100: bars of 40 and 85 give 0 to 100, while a bar of 130 stretches
  // it to 130.
  eixoY->setRange(0, std::max(100.0, maior));
  chart->addAxis(eixoY, Qt::AlignLeft);
  serie->attachAxis(eixoY);
  QChart* antigo = v->chart();
  v->setChart(chart);
  // setChart hands ownership of the previous chart back to the caller, so it is deleted here,
  // after the view has let go of it.
  delete antigo;
  DBChart1->setVisible(v == DBChart1);
  Chart3D1->setVisible(v == DBChart1);
  DBChart2->setVisible(v == DBChart2);
  Chart3D2->setVisible(v == DBChart2);
}

void PaginaCotas::RecalculaCotasRepresentada() {
  TotAno->clear();
  bool numero = false;
  // Empty text fails the conversion and stops here, whereas "0" is a valid number and is
  // recalculated without a name lookup.
  const int codigo = CodigoRep->text().toInt(&numero);
  if (!numero) {
    ui::Dialogs::mensagem(QStringLiteral("VOCÊ DEVE ECOLHER A REPRESENTADA!!"));
    CodigoRep->setFocus(Qt::OtherFocusReason);
    return;
  }
  // an unknown code is said, and its quotas are recalculated all the same
  if (codigo != 0 && !mostraNome(codigo)) CodigoRep->setFocus(Qt::OtherFocusReason);
  // Hiding the panel and writing the total come after the possible setFocus, whose FocusIn runs
  // limpa and would clear a total written earlier.
  Tela2->hide();
  if (TA->isChecked()) MostraTotalMes();
  try {
    auto& dm = *data::DataModule::instance();
    // The callback keeps the window responding during the calculation. If it throws, m_resultado
    // keeps the previous bars and the panel stays hidden.
    m_resultado = quotas::recalculaRepresentada(dm.main(), dm.trans(), codigo, hoje(), opcoes(),
                                               [] { QCoreApplication::processEvents(); });
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
    return;
  }
  Tela2->show();
  if (PorQtd->isChecked()) {
    grafico(DBChart2, QStringLiteral("DESEMPENHO MENSAL DAS COTAS QTD. POR REPRESENTANTE"), true);
    FaltaMesAtual->setText(core::formatFloat(QStringLiteral("Falta Mes atual  ##,###,##0"), m_resultado.qtdFalMesAtual));
  } else {
    grafico(DBChart1, QStringLiteral("DESEMPENHO MENSAL DAS COTAS POR REPRESENTANTE"), false);
    FaltaMesAtual->setText(core::formatFloat(QStringLiteral("Falta Mes atual  R$ ###,##0.00"), m_resultado.valFalMesAtual));
  }
  m_key2 = Qt::Key_Escape;  // leaving the code field now looks nothing up
}

// Covers all manufacturers, so code and name are emptied first. The chart shows value percentages
// whatever PorQtd says; that box affects only the total from MostraTotalMes.
void PaginaCotas::RecalculaCotasMes() {
  TotAno->clear();
  CodigoRep->clear();
  NomRep->clear();
  Tela2->hide();
  if (TA->isChecked()) MostraTotalMes();
  try {
    auto& dm = *data::DataModule::instance();
    m_resultado = quotas::recalculaMes(dm.main(), dm.trans(), hoje(), opcoes(), [] { QCoreApplication::processEvents(); });
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
    return;
  }
  // Only the recalculation for a single code fills this text, so an amount left from one is
  // removed.
  FaltaMesAtual->clear();
  Tela2->show();
  grafico(DBChart1, QStringLiteral("DESEMPENHO NO MÊS CORRENTE DAS COTAS POR REPRESENTADA"), false);
  // The code field is now empty and may still have the focus; without this mark, leaving it would
  // open the lookup.
  m_key2 = Qt::Key_Escape;
}

}  // namespace app
