#pragma once
#include <QDate>
#include <QSet>
#include <QStringList>
#include <optional>

#include "app/MapaPlanilha.h"
#include "tools/ImportaPlanilha.h"

// The order-header import: each sheet row is an order placed and invoiced
// outside the system, kept as a bare header (no items) of the manufacturer
// chosen, to send; and the deletion of such headers in a period, so that a
// period can be imported again.
namespace tools::pedidos {

const QStringList& camposCapa();  // the 6 labels of IMPLAQ
app::planilha::Mapa mapaCapa();

// The registry number of a cell as the customer registry keeps it: a CPF
// when its 11 digits make one, else the digits (zeros in front up to 14,
// for a number the spreadsheet kept as a number) as a CNPJ; nullopt when
// neither.
std::optional<QString> registroDaCapa(const QString& celula);

struct CapaImportada {
  int linha = 0;  // sheet row
  QString registro;
  int pedido = 0;
  double valor = 0;
};

class RegraCapa : public importacao::Regra {
 public:
  explicit RegraCapa(int codRep);
  QVector<data::DbKind> bancos() const override { return {data::DbKind::Main}; }
  QString tabela() const override { return QStringLiteral("CAPPED"); }
  void inicia(data::DataModule& dm, data::Work& w) override;
  importacao::Desfecho linha(data::Work& w, const importacao::LinhaPlanilha& l) override;
  QString comoExistentes() const override { return importacao::kJaImportadas; }
  const QVector<CapaImportada>& importadas() const { return m_importadas; }

 private:
  int m_codRep;
  data::DataModule* m_dm = nullptr;
  QHash<QString, data::Row> m_clientes;
  QVector<CapaImportada> m_importadas;
  // the manufacturer's headers there, as the import tells them apart
  QSet<QString> m_existentes;
};

// A header as the import tells headers apart: of the manufacturer, its
// order number there and its invoice; a header with neither, by its
// customer, date and value.
QString chaveDaCapa(int pedidoFornecedor, const QString& notaFiscal, int cliente, const QDate& data, double valor);

// The workbook of the headers imported: "PEDIDOS IMPORTADOS", then one row
// each (registry number, value, order number).
excel::NovaPlanilha planilhaCapas(const QVector<CapaImportada>& capas);

// "Elimina no período": the manufacturer's headers dated in the period.
// Only headers without items go: an order typed with items is never cut
// from them.
struct Periodo {
  int semItens = 0;
  int comItens = 0;
};
Periodo contaPeriodo(db::Connection& main, int codRep, const QDate& inicio, const QDate& fim);
// Deletes them in one transaction; returns how many.
int eliminaPeriodo(data::DataModule& dm, int codRep, const QDate& inicio, const QDate& fim);

}  // namespace tools::pedidos
