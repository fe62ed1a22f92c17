#pragma once
#include <QDate>
#include <QVector>
#include <array>

#include "platform/core/Money.h"
#include "reports/Relatorio.h"

// The sales charts: three years month by month (061), each manufacturer's
// share of a period (106), each salesperson's share of a period and of the
// same period 30, 60 and 90 days back (060, 117). Orders of every status
// count, the cancelled ones too.
namespace reports::vendas {

// The month sums of three years (any of them may repeat), with the orders
// of one manufacturer when f.codRep is set.
struct TresAnos {
  std::array<std::array<core::Money, 12>, 3> meses{};
};
TresAnos tresAnos(Contexto& ctx, const std::array<int, 3>& anos, const Filtros& f);

enum class Por { Representada, Vendedor };

// One bar: a manufacturer's or salesperson's value in the period and its
// share of the period's total (0 when the total is 0).
struct Participacao {
  int codigo = 0;
  QString nome;
  core::Money valor;
  double percentual = 0;
};

struct Intervalo {
  QDate inicio, fim;
};

// The shares in each period, by code; the frame's manufacturer, customer
// and salesperson filters apply. Orders without a salesperson are the
// salesperson 0, "SEM VENDEDOR NO PEDIDO". One statement over all the
// periods.
QVector<QVector<Participacao>> participacoes(Contexto& ctx, const QVector<Intervalo>& periodos, Por por,
                                             const Filtros& f);

// The typed period and the same one moved back 30, 60 and 90 days.
QVector<Intervalo> periodosRecuados(const QDate& inicio, const QDate& fim);

// The windows' declarations.
Declaracao declara061();
Declaracao declara106();
Declaracao declara060();
Declaracao declara117();

extern const QString kImprimeGrafico;  // "Imprime gráfico (poderá selecionar impressora em pdf)"

}  // namespace reports::vendas
