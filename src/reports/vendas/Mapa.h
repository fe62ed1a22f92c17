#pragma once
#include <QImage>
#include <QStringList>
#include <QVector>
#include <array>
#include <memory>

#include "platform/core/Money.h"
#include "reports/Relatorio.h"

// The sales map of one manufacturer (147): per customer the pieces of each
// of its classes (the first 28, one column each), the pieces and value
// ordered and invoiced, over every order of every date.
namespace reports::vendas {

constexpr int kColunasClasse = 28;

struct ClasseMapa {
  int codigo = 0;
  QString legenda, descricao;
};

struct LinhaMapa {
  int codCli = 0;
  QString nomCli;
  std::array<qint64, kColunasClasse> c{};
  double qtdPed = 0, qtdFat = 0;
  core::Money valPed, valFat;
};

struct Mapa {
  QVector<ClasseMapa> classes;  // the manufacturer's, by code
  QVector<LinhaMapa> linhas;    // by customer name
  QImage logo;                  // the firm's
};

// f.codRep the manufacturer (required), f.codCol the collection (0: all),
// f.codCli and f.codVen. Orders not cancelled (BORDERO up to 2); a customer
// has a line once one of its items is of one of the manufacturer's
// classes; its invoiced figures are those of all its orders taken. Throws
// db::Error; Cancelado.
Mapa mapaVendas(Contexto& ctx, const Filtros& f);

// The window's declaration and its printed map. The gathering leaves the
// classes and the logo in ultimo for the printed layout.
Declaracao declara147(std::shared_ptr<Mapa> ultimo);
std::unique_ptr<report::Report> relatorioMapa(const Mapa& m, const Tabela& t, const Cabecalho& c);

}  // namespace reports::vendas
