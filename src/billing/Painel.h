#pragma once
#include <QDate>
#include <QHash>
#include <memory>
#include <QString>
#include <QVector>
#include <optional>

#include "data/DataModule.h"
#include "data/Records.h"
#include "platform/core/Money.h"

// What the billing window asks of the databases: an order found by its
// number, purchase order or block number; the list of a customer's orders;
// the postings of an invoice number; the billing panel's defaults; and the
// order's fields the panel writes back as they are left.
namespace billing::painel {

using core::Money;

// How the number typed in NumPed is read (TipFil).
enum class Busca { Pedido = 0, OrdemCompra = 1, Bloco = 2 };

// The order of the typed text: with the purchase order or the block number
// the first order that has it, else the text read as an order number. 0
// when no order exists.
int achaPedido(data::DataModule& dm, const QString& texto, Busca busca);

// A row of the order list (TCapPed): the order's CAPPED columns and
// REPRESENTADA, CLIENTE (names) and NOMVEN ("code - name"); nullopt when
// the order does not exist.
std::optional<data::Row> linhaPedido(data::DataModule& dm, int pedido);

// The orders of a period (both days included), of one customer and one
// manufacturer when not 0, neither sent-cancelled (BORDERO 3 or more) nor
// cancelled (CANCELADO 3 or more), in order date order. REPRESENTADA is the
// manufacturer's trade name (its name when it has none).
QVector<data::Row> listaPedidos(data::DataModule& dm, int codCli, int codRep, const QDate& inicio,
                                const QDate& fim);
// The same for a window that lists again and again: its statements are
// kept from one list to the next.
class ListaCliente {
 public:
  explicit ListaCliente(data::DataModule& dm);
  ~ListaCliente();
  QVector<data::Row> pedidos(int codCli, int codRep, const QDate& inicio, const QDate& fim);

 private:
  data::DataModule& m_dm;
  data::Records m_trans;
  QHash<QString, std::pair<std::shared_ptr<db::Query>, quint64>> m_consultas;
};

// The postings (NFPED) of an invoice number, every manufacturer's.
QVector<data::Row> notasPorNumero(data::DataModule& dm, const QString& nf);

// The billing panel of an order as it opens.
struct Padroes {
  Money valorEntregue;   // what is left to deliver
  Money quantidade;      // the order's quantity less what was billed
  Money qtdPedido;       // QTDTOTAL
  Money comPed, comVen;  // percentages
  int codTra = 0;
  QString nomeTransportadora;
  QString conPag, ordCom, colecao;
  QString nomeVendedor;  // "code - name"; empty: no salesperson
  QString nomeCliente, nomeRepresentada;
};
std::optional<Padroes> padroes(data::DataModule& dm, int pedido);

// The salesperson's percentage on entering ComVen: the rules first.
Money percentualVendedorRegras(data::DataModule& dm, int pedido);
// The order's quantity already billed (its invoices' QTDFAT).
Money quantidadeFaturada(data::DataModule& dm, int pedido);

// The commission of a delivered value at the typed percentage (the order's
// or the manufacturer's when 0), with the manufacturer's tax rule.
Money comissaoProposta(data::DataModule& dm, int pedido, Money valor, Money percentual);

// The order's fields the billing panel writes as they are left:
// PERCOMREP, PERCOMVEN, CODIGOTRANSPORTADORA, CONDICAOPAGAMENTO, ORDCOM.
// Any other column is refused (false).
bool gravaCampo(data::DataModule& dm, int pedido, const QString& coluna, const QVariant& valor);

// The columns the panel writes as they are left, as the order held them
// when the panel opened: a posting records these as the order's before it,
// so that its reversal gives them back, and a panel left without a posting
// gives back itself what it wrote.
class CamposDoPainel {
 public:
  // Reads the order's columns as they are now. Throws db::Error.
  CamposDoPainel(data::DataModule& dm, int pedido);
  int pedido() const { return m_pedido; }
  // The columns by name as the panel found them (PERCOMREP, PERCOMVEN,
  // CODIGOTRANSPORTADORA, CONDICAOPAGAMENTO, ORDCOM); a null value for an
  // empty column.
  const QVariantMap& abertura() const { return m_abertura; }
  // gravaCampo, what it wrote kept.
  bool grava(const QString& coluna, const QVariant& valor);
  // The panel left without a posting: each column it wrote back to what it
  // held, in one transaction, unless another desk wrote it since (then it
  // stays as that desk left it). Throws db::Error.
  void devolve();

 private:
  data::DataModule* m_dm;
  int m_pedido;
  QVariantMap m_abertura;
  QVariantMap m_escritos;
};

// A carrier's name; nullopt when there is none of that code.
std::optional<QString> transportadora(data::DataModule& dm, int codigo);

// A manufacturer's name; nullopt when there is none.
std::optional<QString> representada(data::DataModule& dm, int codigo);

}  // namespace billing::painel
