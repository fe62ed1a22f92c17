#pragma once
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "data/DataModule.h"
#include "data/Records.h"
#include "docwindow/Descritor.h"
#include "documents/DocumentTables.h"
#include "registry/catalogue/Catalogo.h"
#include "platform/core/Money.h"

// The header of a document as the entry window's header page types it:
// its checks, its insert and update, its loading, and the questions the
// header's fields ask of the registries. Widget-free: the window gathers
// the fields and shows what comes back.
namespace docwindow {

// "." and an empty text both count as not filled.
bool preenchido(const QString& texto);

// The header page's fields.
struct Capa {
  int pedido = 0;
  int cliente = 0;
  QDate dataPedido;
  QString fornecedor;        // as typed
  QString vendedor;          // as typed
  QString previsao;          // the free-text forecast (DataEntrega)
  QString previsaoData;      // the date forecast as shown ("  /  /    " when blank)
  QString colecao, comprador, ordCom, condicao, referencia;
  // the manufacturer's sequence; for a new document only when typed (empty:
  // the next one is taken at the save)
  QString pedidoRep;
  core::Money valorTotal, qtdTotal;
  int status = 0;            // BORDERO: 0 Enviar, 1 Não enviar, 2 Enviado, 3 Cancelado
  QString observacao;
};

// What a header check refused, and the field that takes the focus.
enum class CampoCapa { Previsao, Colecao, Referencia, Fornecedor, Vendedor };
struct RecusaCapa {
  QString mensagem;
  CampoCapa campo;
};

// ValidaCapa: the checks of the header saves against the manufacturer's
// settings (PAREMP 4 forecast, 23 collection, 20 price table) and the codes
// typed, the first failing one.
std::optional<RecusaCapa> validaCapa(const QString& parEmp, const Capa& c);

// The manufacturer's next own sequence (REPRES.PEDSEQ + 1; 1 for a
// manufacturer that cannot be read), as shown before a save.
int proximaSequencia(db::Connection& trans, int fornecedor);

struct CapaInserida {
  int pedSeqRep = 0;       // the manufacturer's sequence the header took
  QString observacao;      // with the manufacturer's standard observation appended
  int transportadora = 0;  // the customer's carrier
};
// IniciaInsercaoCapa and InsereCapaPedido: the manufacturer's sequence
// advanced (a number typed is the header's, and the sequence goes on from
// it when it is beyond) and the header inserted with every column, in one transaction
// over both databases: a failure writes nothing. par is the firm's settings
// string (position 38 'S': a salesperson's installation); comSituacao:
// the kind's situation row too (Numeracao::tabelaSituacao). Throws
// documents::Error with the text to show.
CapaInserida insereCapa(data::DataModule& dm, const Descritor& d, const Capa& c, const QString& par,
                        bool previsaoEmData, bool comSituacao = false);

// The header's columns as AtualizaCapaPedido writes them from the fields.
data::Values valoresCapa(const Descritor& d, const Capa& c, bool previsaoEmData);
// AtualizaCapaPedido: the header's fields rewritten (forecast from the date
// field when previsaoEmData). With the header as the window loaded it
// (carregada: its row, and valoresCapa of the fields then) only the fields
// the user changed since are written: when another workstation stored
// another value in one of them meanwhile nothing is (ChangedMeanwhile);
// Gone: the document was deleted meanwhile. A kind that keeps its
// calculated totals (without the sent status) takes the typed value and
// quantity while it has no items, and refuses a value that differs from
// its items' once it has (ValorDosItens). Throws documents::Error.
struct ValorDosItens : documents::Error {
  ValorDosItens(const QString& texto, core::Money v) : documents::Error(texto), calculado(v) {}
  core::Money calculado;  // what the header holds: its items' value
};
data::SaveOutcome atualizaCapa(data::DataModule& dm, const Descritor& d, const Capa& c, bool previsaoEmData,
                               const data::AsLoaded* carregada = nullptr);

// A document's header as stored, read for the pages.
struct CapaLida {
  int pedido = 0, cliente = 0, vendedor = 0, fornecedor = 0;
  int transportadora = 0, redespacho = 0, status = 0, cancelado = 0;
  QString pedSeqRep;
  QDate dataPedido;          // invalid when null
  QString previsao, colecao, comprador, condicao, referencia, ordCom, frete, formaPagamento;
  QString observacao, sel;
  core::Money valor, qtdTotal, totDes, perComRep, perComVen, perNfPf;
  data::Row linha;  // as stored
};
// nullopt when the header table has no such document. Throws db::Error.
std::optional<CapaLida> leCapa(db::Connection& doc, const documents::DocumentKind& kind, int pedido);

// What the document's items add up to as they were saved (their totals
// with taxes and their pieces): the running totals the items page shows
// while the header's wait for the calculation (a save sets them to 0).
// porUnidade: the kind keeps each item's value with taxes per unit
// (VALLIQCOMIMP), else for the whole item. Throws db::Error.
struct TotaisItens {
  core::Money valor, qtd;
};
TotaisItens totaisDosItens(db::Connection& doc, const documents::DocumentKind& kind, int pedido, bool porUnidade);
// The same over items already read: each item's QTDTOTAL and VALLIQCOMIMP.
struct ValoresItem {
  core::Money qtd, valor;
};
TotaisItens somaTotais(const std::vector<ValoresItem>& itens, bool porUnidade);

// ---- what the header's fields ask

// A customer as the header label shows it.
struct ClienteDoc {
  int codigo = 0;
  QString nome, cidade, uf, cgc, contato, email;
  int situacao = 0, vendedor = 0, transportadora = 0, sitIpi = 0, grupo = 0;
};
std::optional<ClienteDoc> leCliente(db::Connection& main, int codigo);
// "Pedido: " + name + " - " + " / " + city + " - " + state + " - " + company number.
QString rotuloCliente(const QString& prefixo, const ClienteDoc& c);

std::optional<QString> nomeVendedor(db::Connection& trans, int codigo);
std::optional<QString> nomeTransportadora(db::Connection& trans, int codigo);
// The salesperson a new document takes: the customer's, then the logged-in
// user's (USUSEN.CODVEN) when that is not 0.
int vendedorPadrao(db::Connection& main, const ClienteDoc& c, int codUsu);
// The logged-in user may not change a document's salesperson (USUSEN.NAOMUDVEN 1).
bool naoMudaVendedor(db::Connection& main, int codUsu);

// The logged-in user may not send documents to the manufacturers (USUSEN.RESACE 1).
bool acessoRestrito(db::Connection& main, int codUsu);

// A manufacturer order number (PEDIDOREP) already recorded for the manufacturer.
bool pedidoRepExiste(db::Connection& doc, const documents::DocumentKind& kind, int fornecedor,
                     const QString& pedidoRep);
// No document of the customer for the manufacturer yet.
bool primeiroDocumento(db::Connection& doc, const documents::DocumentKind& kind, int fornecedor, int cliente);
// The customer has warranty claims of the manufacturer not yet fulfilled
// (SITGAR.SITUACAO 1).
bool temGarantiaAberta(data::DataModule& dm, int fornecedor, int cliente);

// The customer's note for the manufacturer (CLIOBS; 0: the general one).
struct NotaCliente {
  QString texto;
  bool apresenta = false;   // APRESENTA 'S'
  bool transfere = false;   // TRANS 'S'
};
std::optional<NotaCliente> notaCliente(db::Connection& main, int cliente, int fornecedor);

// The forecast a new document takes with PAREMP 19: today + 4 days + the
// Saturdays and Sundays among the next three days.
QDate previsaoPadrao(const QDate& hoje);

// The lists of the header's pick panel.
QStringList condicoesRepresentada(db::Connection& trans, int fornecedor);
QStringList colecoesRepresentada(db::Connection& trans, int fornecedor);
struct RepresentadaLista {
  int codigo = 0;
  QString nome;
};
QVector<RepresentadaLista> representadas(db::Connection& trans);
// The price-table references of the manufacturer's prices (of one product
// when given), each once, in order; with a collection (not empty, "." nor
// "..") only those of its products. The scratch list CONREF is refilled
// with them.
QStringList referencias(data::DataModule& dm, int fornecedor, const QString& colecao,
                        std::optional<registry::catalogo::ChaveProduto> produto = std::nullopt);

}  // namespace docwindow
