#pragma once
#include <QHash>
#include <QSet>
#include <QStringList>
#include <optional>

#include "app/MapaPlanilha.h"
#include "tools/ImportaPlanilha.h"

// The order import by customer-group rule: each sheet row is a line (the
// customer's CNPJ, the manufacturer's product code, a quantity, the
// manufacturer's order number). A customer's consecutive lines go into his
// open order of the manufacturer (BORDERO 1) or a new one; each order
// filled is priced by the document calculator once its block of lines
// ends, and is released (BORDERO 0) once its value reaches the minimum of
// the customer's group.
namespace tools::pedidos {

const QStringList& camposPorGrupo();  // the 4 labels of IMPPEDREG
app::planilha::Mapa mapaPorGrupo();

// The minimum order value when the group has none, or is not found.
constexpr double kMinimoPadrao = 6000.0;

// The observation with a manufacturer's order number written in once.
QString observacaoCom(const QString& observacao, const QString& ordem);
// The manufacturer's order numbers an imported order records: the first in
// ORDCOM, every one in its observation (observacaoCom's).
QSet<QString> ordensDoPedido(const QString& ordCom, const QString& observacao);

class RegraPorGrupo : public importacao::Regra {
 public:
  RegraPorGrupo(int codRep, QString colecao, QDate hoje = QDate::currentDate());
  QVector<data::DbKind> bancos() const override { return {data::DbKind::Main}; }
  void inicia(data::DataModule& dm, data::Work& w) override;
  importacao::Desfecho linha(data::Work& w, const importacao::LinhaPlanilha& l) override;
  void termina(data::Work& w) override;
  void depoisDeGravar(data::DataModule& dm) override;
  QString chave(const importacao::LinhaPlanilha& l) const override {
    return l.campo(1) + QStringLiteral(" ou Prod.: ") + l.campo(2);
  }
  QString comoExistentes() const override { return importacao::kJaImportadas; }
  // The orders the run wrote into, in order.
  const QVector<int>& pedidos() const { return m_pedidos; }

 private:
  struct Cliente {
    int codigo = 0, codVen = 0;
    std::optional<int> codGru;
    QString contato;
  };
  void fechaBloco(data::Work& w);

  int m_codRep;
  QString m_colecao;
  QDate m_hoje;
  data::DataModule* m_dm = nullptr;
  std::unique_ptr<data::Records> m_catalogo;
  QHash<QString, Cliente> m_clientes;
  QHash<int, std::optional<double>> m_minimos;  // GRUCLI.VALMINPED by group
  // the block of lines being imported
  std::optional<QString> m_cnpj;
  std::optional<Cliente> m_cliente;
  int m_pedido = 0;
  double m_minimo = kMinimoPadrao;
  bool m_escrito = false;  // the block's order got a line
  QVector<int> m_pedidos;
  QVector<int> m_novos;
  // the manufacturer's order numbers the customers' imported orders
  // recorded before the run: their lines were imported already
  QHash<int, QSet<QString>> m_ordensAnteriores;
};

}  // namespace tools::pedidos
