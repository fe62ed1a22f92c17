#pragma once
#include "reports/JanelaRelatorio.h"

class QPushButton;

namespace reports::vendas {

// A sales chart window: the frame's period and filters, "Executar
// Pesquisa" drawing the charts ("Executa Pesquisa" once it ran) and
// "Imprime gráfico" printing the chart shown.
class JanelaGrafico : public JanelaRelatorio {
  Q_OBJECT
 public:
  // With a toggle between the chart and its table (106), or with charts
  // that a click enlarges, only the enlarged one printed (117).
  enum Tipo { Simples, ComTabela, Ampliavel };
  // The charts stand empty under their design titles until the first run.
  JanelaGrafico(Declaracao d, Tipo tipo, const QStringList& titulos, QWidget* parent = nullptr);

  QPushButton* ImprimeGrafico = nullptr;
  QPushButton* VerTotais = nullptr;  // "Ver os totais das empresas"
  // The chart printed: the first, or the one enlarged.
  VistaGrafico* atual() const;
  // A click on a chart of 117: enlarges it, or gives back the four.
  void alterna(VistaGrafico* v);
  bool imprime();

 private:
  Tipo m_tipo;
  VistaGrafico* m_ampliado = nullptr;
};

}  // namespace reports::vendas

class TRepForDet061 : public reports::vendas::JanelaGrafico {
 public:
  explicit TRepForDet061(QWidget* parent = nullptr);
};
class TRepForDet106 : public reports::vendas::JanelaGrafico {
 public:
  explicit TRepForDet106(QWidget* parent = nullptr);
};
class TRepForDet060 : public reports::vendas::JanelaGrafico {
 public:
  explicit TRepForDet060(QWidget* parent = nullptr);
};
class TRepForDet117 : public reports::vendas::JanelaGrafico {
 public:
  explicit TRepForDet117(QWidget* parent = nullptr);
};
