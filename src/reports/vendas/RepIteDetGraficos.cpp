/*
 * Builds the chart windows 061, 106, 060 and 117 on one class, whose Tipo decides the extra
 * button, the note and the click behaviour. comRodape adds the footer widgets to the declaration,
 * the base constructor makes them, and the JanelaGrafico constructor then finds them by object
 * name and connects them. In 117 m_ampliado is the shared state: alterna sets it, and atual,
 * imprime and the print button's visibility follow it.
 */
#include "reports/vendas/RepIteDetGraficos.h"

#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QPushButton>
#include <QTableView>

#include "app/FormBuilder.h"
#include "app/WindowRegistry.h"
#include "platform/ui/Make.h"
#include "reports/vendas/Graficos.h"

namespace reports::vendas {

namespace {

// tipo is captured by value because the callback outlives this call and runs while the base is
// being built, before m_tipo has its value.
Declaracao comRodape(Declaracao d, JanelaGrafico::Tipo tipo) {
  d.campos = [tipo](app::FormBuilder& b) {
    auto* botoes = b.buttonRow();
    b.button(botoes, "ImprimeGrafico", kImprimeGrafico);
    if (tipo == JanelaGrafico::ComTabela) b.button(botoes, "VerTotais", QStringLiteral("Ver os totais das empresas"));
    if (tipo == JanelaGrafico::Ampliavel) {
      // the four periods, told once; a click hides the note
      QLabel* nota = b.note("Memo1", QStringLiteral("Apresenta demonstrativo em 4 períodos: o definido e o mesmo menos 30, "
                                                   "60 e 90 dias. Clique num gráfico para ampliá-lo (e imprimi-lo); "
                                                   "clique de novo para voltar."));
      QPalette vermelho = nota->palette();
      vermelho.setColor(QPalette::WindowText, Qt::red);
      nota->setPalette(vermelho);
    }
  };
  return d;
}

}  // namespace

JanelaGrafico::JanelaGrafico(Declaracao d, Tipo tipo, const QStringList& titulos, QWidget* parent)
    : JanelaRelatorio(comRodape(std::move(d), tipo), parent), m_tipo(tipo) {
  for (const QString& titulo : titulos) {
    VistaGrafico* v = novaVista();
    Grafico g;
    g.titulo = titulo;
    v->mostra(g);
    if (tipo == Ampliavel) connect(v, &VistaGrafico::clicado, this, [this, v] { alterna(v); });
  }
  ImprimeGrafico = findChild<QPushButton*>(QStringLiteral("ImprimeGrafico"));
  VerTotais = findChild<QPushButton*>(QStringLiteral("VerTotais"));
  // only an enlarged chart prints in 117
  ImprimeGrafico->setVisible(tipo != Ampliavel);
  connect(ImprimeGrafico, &QPushButton::clicked, this, [this] { imprime(); });
  if (VerTotais)
    connect(VerTotais, &QPushButton::clicked, this, [this] {
      // The grid's own visibility is the toggle's state: hidden means this click shows the table
      // and totals and hides the charts. The caption then names the view the next click brings.
      const bool grade = !DBGrid1->isVisible();
      DBGrid1->setVisible(grade);
      Totais->setVisible(grade);
      AreaGraficos->setVisible(!grade);
      VerTotais->setText(grade ? QStringLiteral("Ver os gráfico") : QStringLiteral("Ver os totais das empresas"));
    });
  connect(this, &JanelaRelatorio::terminou, this,
          [this] { Botoes.value(QStringLiteral("Executa"))->setText(QStringLiteral("Executa Pesquisa")); });
}

// In 117 with nothing enlarged this still gives the first chart; it is the hidden button that
// keeps a click from printing it.
VistaGrafico* JanelaGrafico::atual() const {
  if (m_ampliado) return m_ampliado;
  return Vistas.isEmpty() ? nullptr : Vistas.first();
}

// While a chart is enlarged, v is ignored and a click restores the four. For example, a click on
// the third sets m_ampliado to it, hides the other three and shows the print button; the next
// click clears m_ampliado, shows the four and hides the button.
void JanelaGrafico::alterna(VistaGrafico* v) {
  m_ampliado = m_ampliado ? nullptr : v;
  for (VistaGrafico* o : std::as_const(Vistas)) o->setVisible(!m_ampliado || o == m_ampliado);
  ImprimeGrafico->setVisible(m_ampliado != nullptr);
}

bool JanelaGrafico::imprime() {
  VistaGrafico* v = atual();
  return v && v->imprime();
}

}  // namespace reports::vendas

using reports::vendas::JanelaGrafico;

TRepForDet061::TRepForDet061(QWidget* parent)
    : JanelaGrafico(reports::vendas::declara061(), Simples, {QStringLiteral("DESEMPENO POR PERÍODO")}, parent) {
  // digits only; Esc goes back a year, from the first it closes
  QList<QWidget*> anos;
  // The declaration must supply these three options as line edits, since each is used at once.
  for (const char* a : {"A1", "A2", "A3"}) {
    auto* e = qobject_cast<QLineEdit*>(Opcoes.value(QString::fromLatin1(a)));
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,6}")), e));
    anos << e;
  }
  encadeia(anos);
}
TRepForDet106::TRepForDet106(QWidget* parent)
    : JanelaGrafico(reports::vendas::declara106(), ComTabela, {QStringLiteral("ESTATÍSTICA DE VENDAS POR REPRESENTADA")},
                    parent) {}
TRepForDet060::TRepForDet060(QWidget* parent)
    : JanelaGrafico(reports::vendas::declara060(), Simples, {QStringLiteral("ESTATÍSTICA DE VENDAS POR VENDEDOR")},
                    parent) {}
// Four equal titles make four views, one for each period the note speaks of.
TRepForDet117::TRepForDet117(QWidget* parent)
    : JanelaGrafico(reports::vendas::declara117(), Ampliavel,
                    QStringList(4, QStringLiteral("ESTATÍSTICA DE VENDAS POR REPRESENTADA")), parent) {}

REPPELM_REGISTER_WINDOW(61, TRepForDet061)
REPPELM_REGISTER_WINDOW(106, TRepForDet106)
REPPELM_REGISTER_WINDOW(60, TRepForDet060)
REPPELM_REGISTER_WINDOW(117, TRepForDet117)
