#pragma once
#include <QHash>
#include <QObject>
#include <functional>

#include "quotas/Pagina.h"

class QCheckBox;
class QEvent;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QToolButton;
class QWidget;
class TRepFor001;

class QChartView;

namespace ui {
class Panel;
}

namespace app {

// The main window's page "Desemp.  cotas": recalculates what the orders
// achieved against the quotas (for one manufacturer over the year, or for
// every manufacturer in the month) and charts it.
class PaginaCotas : public QObject {
  Q_OBJECT
 public:
  PaginaCotas(TRepFor001* janela, QWidget* pagina);

  // The window's events for the page's widgets; true when consumed.
  bool evento(QObject* o, QEvent* e);

  QLineEdit* CodigoRep = nullptr;
  QToolButton* SBCodigoRep = nullptr;  // "F2"
  QLabel* NomRep = nullptr;
  QLineEdit* Colecao = nullptr;
  QToolButton* SBColecao = nullptr;  // "F2"
  QCheckBox* SemIPI = nullptr;
  QCheckBox* SemST = nullptr;
  QCheckBox* TA = nullptr;
  QCheckBox* PorQtd = nullptr;
  QToolButton* TodasRep = nullptr;     // "Todas as rep. no mes corrente"
  QToolButton* PorRepresentada = nullptr;  // "Por representada individual"
  QLabel* TotAno = nullptr;
  QLabel* FaltaMesAtual = nullptr;
  ui::Panel* Tela2 = nullptr;
  QChartView* DBChart1 = nullptr;  // per cent of the value
  QChartView* DBChart2 = nullptr;  // per cent of the quantity
  QCheckBox* Chart3D1 = nullptr;
  QCheckBox* Chart3D2 = nullptr;

  // The day the page takes as today (tests set another).
  std::function<QDate()> hoje;
  // The bars last charted (TCotLan).
  const quotas::Resultado& TCotLan() const { return m_resultado; }

  void RecalculaCotasRepresentada();
  void RecalculaCotasMes();
  void MostraTotalMes();
  // The manufacturer lookup of the code field.
  void consultaRepresentada();
  void consultaColecao();

 private:
  quotas::Opcoes opcoes() const;
  // The manufacturer's name in NomRep; false (said) when there is none.
  bool mostraNome(int codigo);
  void grafico(QChartView* v, const QString& titulo, bool quantidade);
  void limpa();

  TRepFor001* m_janela;
  QWidget* m_pagina;
  quotas::Resultado m_resultado;
  int m_key2 = 0;
  bool m_refoco = false;
};

}  // namespace app
