#pragma once
#include <QMap>
#include <QVector>
#include <optional>

#include "app/FormBuilder.h"
#include "reports/Relatorio.h"

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
namespace data {
class DataModule;
}
namespace app {
class Form;
}
namespace ui {
class CalendarPanel;
class DateEdit;
}  // namespace ui

namespace reports {

// The filters of a list or report window, laid out with the form builder:
// the filter rows it declares (each chosen in its lookup, "Desfazer" drops
// it), the state box, the segment box, the city list, and the period's two
// dates with their calendar. The window keeps the codes chosen here.
struct PainelFiltros {
  int CodRep = 0, CodCliFil = 0, CodVenFil = 0, CodRegFil = 0, CodGruFil = 0, CodColFil = 0, CodProFil = 0;
  QList<int> Classes;
  // The standard rows' controls (null when the window does not declare them).
  QPushButton *FilRep = nullptr, *DesRep = nullptr, *FilCli = nullptr, *DesCli = nullptr, *FilVen = nullptr,
              *DesVen = nullptr;
  QLabel *FRep = nullptr, *FCli = nullptr, *FVen = nullptr;
  ui::DateEdit *DatPedIni = nullptr, *DatPedFin = nullptr;
  ui::CalendarPanel* Cal = nullptr;
  QComboBox* Uf = nullptr;
  QComboBox* Segmento = nullptr;
  QListWidget* Cidades = nullptr;

  // The manufacturer, customer and salesperson rows and the period, as the
  // order lists have them.
  static QVector<FiltroDecl> filtrosPedido();

  // Lays the filters out on b (the period last, or first with periodoPrimeiro)
  // and ties them to the window's keys and lookups.
  void montaFiltros(app::Form* janela, app::FormBuilder& b, const Periodo& periodo = {},
                    const QVector<FiltroDecl>& filtros = filtrosPedido(), bool periodoPrimeiro = false);
  // The first activation's period (none in the variants without one).
  void periodoInicial(const QDate& hoje = QDate::currentDate());
  // The run's question; the captions as the labels show them. The period's
  // refusal in confere().
  Filtros filtros() const;
  // The row of a declared filter (its label, button and "Desfazer").
  const app::FilterRow* linha(Filtro f) const;
  // Drops every filter and clears the dates.
  void limpa();

 private:
  int* campo(Filtro f);
  void escolhe(const FiltroDecl& d);
  void desfaz(Filtro f);
  Periodo m_periodo;
  QVector<FiltroDecl> m_decl;
  QMap<Filtro, app::FilterRow> m_linhas;
};

// The segments for the segment box (the box puts "SEM SEGMENTO", code 0,
// first), in the database the catalogue puts their table in, and the
// cities of the active customers on the customers' database's connection
// given; each read with one statement.
QVector<std::pair<int, QString>> segmentos(data::DataModule& dm);
QStringList cidadesDosClientes(db::Connection& clientes);

}  // namespace reports
