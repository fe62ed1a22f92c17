/*
 * Lists the orders billed in a period, for printing. Every row carries all nine columns, region
 * and state included, and the print function then picks and reorders the ones it needs: with the
 * region option on, region and manufacturer come first, otherwise the manufacturer alone. The same
 * option also goes to the query through opcoes().
 */
#include "reports/pedidos/RepIteDet099.h"

#include <QAbstractButton>

#include "app/FormBuilder.h"
#include "app/WindowRegistry.h"
#include "platform/ui/Fields.h"
#include "platform/report/Report.h"
#include "reports/Saidas.h"
#include "reports/Opcoes.h"

using namespace reports;

namespace {

const QString kPorReg = QStringLiteral("PorReg");

}  // namespace

// Filled by position, so the order of these three values has to match the fields of
// OpcoesFaturados. An option absent from the map reads as false.
pedidos::OpcoesFaturados TRepForDet099::opcoes(const QVariantMap& o) {
  return {o.value(kPorFanRep).toBool(), o.value(kPorFanCli).toBool(), o.value(kPorReg).toBool()};
}

// Follows the order of d.colunas; the print selects columns by name, but the values reach their
// names only through this order.
Linha TRepForDet099::linha(const pedidos::Faturado& f) {
  return {f.nf, f.dataFaturamento, qint64(f.pedido), f.ordCom, f.cliente, f.uf, f.valor, f.representada, f.regiao};
}

Declaracao TRepForDet099::declara() {
  Declaracao d;
  d.numero = 99;
  d.titulo = QStringLiteral("Pedidos Faturados - 099");
  d.tituloRelatorio = QStringLiteral("Pedidos faturados por data de faturamento");
  d.filtros = {{Filtro::Representada}, {Filtro::Cliente}, {Filtro::Vendedor}};
  d.opcoes = {{kPorFanRep, QStringLiteral("Com nome fantasia da representada")},
              {kPorFanCli, QStringLiteral("Com nome fantasia do cliente")},
              {kPorReg, QStringLiteral("Por região")}};
  d.colunas = {
      {QStringLiteral("NotFis"), QStringLiteral("Nota Fis."), Tipo::Texto, 20, false, 2, true},
      {QStringLiteral("DatFat"), QStringLiteral("Dat.Fat."), Tipo::Data, 20},
      {QStringLiteral("Pedido"), QStringLiteral("Pedido"), Tipo::Inteiro, 18},
      {QStringLiteral("OrdCom"), QStringLiteral("Ord.Com."), Tipo::Texto, 25, false, 2, true},
      {QStringLiteral("NomCli"), QStringLiteral("Nome cliente"), Tipo::Texto, 70},
      {QStringLiteral("UF"), QStringLiteral("UF"), Tipo::Texto, 9},
      {QStringLiteral("ValFat"), QStringLiteral("Valor fat."), Tipo::Dinheiro, 28, true},
      {QStringLiteral("NomRep"), QStringLiteral("Representada"), Tipo::Texto, 50},
      {QStringLiteral("NomReg"), QStringLiteral("Região"), Tipo::Texto, 40},
  };
  d.coleta = [](const Filtros& f, Contexto& c) {
    QVector<Linha> linhas;
    for (const pedidos::Faturado& l : pedidos::faturados(c, f, opcoes(f.opcoes))) linhas << linha(l);
    return linhas;
  };
  d.impresso = [](const Tabela& t, const Cabecalho& c) {
    Cabecalho cab = c;
    // this report says which filters are off instead of leaving the line blank
    for (int i = 0; i < cab.filtros.size(); ++i) {
      // A filter with a chosen value keeps its text; only the general "no filter" text is replaced
      // by one that names the filter.
      if (cab.filtros[i] != app::kSemFiltro) continue;
      switch (cab.tipos.value(i)) {
        case Filtro::Representada: cab.filtros[i] = QStringLiteral("Sem Filtro Representada"); break;
        case Filtro::Cliente: cab.filtros[i] = QStringLiteral("Sem Filtro Cliente"); break;
        case Filtro::Vendedor: cab.filtros[i] = QStringLiteral("Sem Filtro Vendedor"); break;
        default: break;
      }
    }
    // The indexes {0, 1} refer to the table just built by so(), not to d.colunas: 0 is the region
    // and 1 the manufacturer. Reordering the names means changing the indexes too.
    if (opcoes(c.opcoes).porRegiao) {
      const Tabela p = t.so({QStringLiteral("NomReg"), QStringLiteral("NomRep"), QStringLiteral("NotFis"),
                             QStringLiteral("DatFat"), QStringLiteral("Pedido"), QStringLiteral("OrdCom"),
                             QStringLiteral("NomCli"), QStringLiteral("UF"), QStringLiteral("ValFat")});
      return relatorioPadrao(p, cab, {0, 1});
    }
    // Without the region option the state and region columns are dropped, and index 0 is now the
    // manufacturer.
    const Tabela p = t.so({QStringLiteral("NomRep"), QStringLiteral("NotFis"), QStringLiteral("DatFat"),
                           QStringLiteral("Pedido"), QStringLiteral("OrdCom"), QStringLiteral("NomCli"),
                           QStringLiteral("ValFat")});
    return relatorioPadrao(p, cab, {0});
  };
  d.saidas = Imprimir;
  d.prefixoPdf = QStringLiteral("PedFat_");
  d.nomeArquivo = QStringLiteral("PedidosFaturados");
  return d;
}

// An option without a matching button is skipped, since the cast then gives null. The signal is
// clicked, which a change made in code through setChecked() does not emit, so only the user's own
// click moves the focus.
TRepForDet099::TRepForDet099(QWidget* parent) : JanelaRelatorio(declara(), parent) {
  // ticking an option only takes the user back to the period
  for (const QString& n : {kPorFanRep, kPorFanCli, kPorReg})
    if (auto* c = qobject_cast<QAbstractButton*>(Opcoes.value(n)))
      connect(c, &QAbstractButton::clicked, this, [this] { DatPedIni->setFocus(Qt::OtherFocusReason); });
}

REPPELM_REGISTER_WINDOW(99, TRepForDet099)
