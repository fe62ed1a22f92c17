#pragma once
#include <QList>
#include <QString>

#include "platform/db/Db.h"

// PAREMP: the per-manufacturer settings string (transfer database, one row
// per REPRES.CODIGO), 70 one-character options at fixed 1-based positions,
// '1' on and '0' off. The manufacturer registry writes '0'/'1' at the
// positions it edits; position 38 also takes 'S' (on) and '0' (off) from a
// check box of the title settlement window. The document windows' adjust
// boxes once wrote 'S' at 11, 15, 34 and 35 too; they keep their state
// apart now (docwindow/Ajuste.h) and only read those old ticks. A
// manufacturer without a row gets one of 70 '0' the first time anyone reads
// its options.
namespace registry::paremp {

inline constexpr int kTamanho = 70;
inline const QString kNovo = QString(kTamanho, QLatin1Char('0'));

// The positions and what '1' there does.
enum Posicao {
  DataFaturamento = 1,         // forecast date captioned "Prv.Fat.:" in printed documents
  AvisaCondicaoPagamento = 3,  // entry refuses to go on without a payment condition
  AvisaTransportadora = 4,     // entry requires a carrier and a delivery forecast
  OrdemCodigo = 5,             // printed items ordered by product code
  NumeroClienteFabrica = 6,    // printed documents show the customer's number at the manufacturer
  TodosProdutos = 8,
  OcultaVendedor = 9,          // layouts hide the salesperson
  OrdemDescricao = 10,         // printed items ordered by description
  QuatroCasasValor = 11,       // prices with four decimals; 'S': "sem ipi" of the adjust panels
  BaixaEstoque = 12,
  CondicoesPreCadastradas = 13,
  SemIpiStNoLiquido = 15,      // item prices stored without IPI and ST; 'S': "não incida sobre os itens"
  Redespache = 16,
  IpiMonetario = 17,
  EstoqueNaoAltera = 18,
  PrevisaoComoProgramacao = 19,
  ExigeTabelaPreco = 20,
  NaoMudaDataPedido = 21,
  PrevisaoDataValida = 22,
  ExigeColecao = 23,
  ProdutosCodigosUnicos = 24,
  PrazoMedioComoTabela = 25,
  FaturaPeloPedidoRepresentada = 26,
  TrabalhaComEstoque = 27,
  CodigoExato = 34,            // product code searched exactly; 'S': "sem sub.tributária"
  MultiploEmbalagem = 35,      // quantities must be multiples of the packing; 'S': "sem ipi" (quotes, bonus)
  TrocaBrutoLiquido = 36,
  LiquidoSemImpostos = 37,
  EnviaCopiaExcel = 38,        // Excel copy when sending orders; 'S': payment date is today (title settlement)
  EnviaUmDeCadaVez = 39,
  Calcados = 41,               // "Total de pares:" in printed orders and quotes
};

// The string of a manufacturer; a manufacturer without a row gets one of 70
// '0' (stored at once) and that is returned. Throws db::Error.
QString carrega(db::Connection& trans, int codigo);

// Stores the whole string (at most 70 characters) in the manufacturer's
// row; a manufacturer without a row is left without one. Throws db::Error.
void grava(db::Connection& trans, int codigo, const QString& par);

// The character at a position; '0' beyond the stored length.
QChar em(const QString& par, int posicao);
// '1' at the position (the manufacturer registry's meaning).
inline bool ligado(const QString& par, int posicao) { return em(par, posicao) == QLatin1Char('1'); }
// 'S' at the position (the document windows' second meaning).
inline bool ligadoS(const QString& par, int posicao) { return em(par, posicao) == QLatin1Char('S'); }

// Sets a position, filling a short string with '0' up to it.
void define(QString& par, int posicao, QChar c);
// '1' or '0' (the manufacturer registry's boxes).
inline void defineCaixa(QString& par, int posicao, bool on) {
  define(par, posicao, on ? QLatin1Char('1') : QLatin1Char('0'));
}
// 'S' or '0' (the document windows' boxes at 11, 15, 34, 35 and 38).
inline void defineS(QString& par, int posicao, bool on) {
  define(par, posicao, on ? QLatin1Char('S') : QLatin1Char('0'));
}

// The positions that the manufacturer registry's boxes edit (position 1 is
// its radio group).
const QList<int>& posicoesDaJanela022();

// The registry's save: the stored string (created when missing), position 1
// from the radio group, every box of posicoesDaJanela022() as '1' or '0'
// (boxes not given count as unticked), the other positions as stored; the
// string is stored and returned. With the string the window loaded (lida)
// a box the user left as it was loaded keeps what another workstation
// stored at its position meanwhile. The row is claimed before it is read.
// Throws db::Error.
QString gravaCaixas(db::Connection& trans, int codigo, bool dataFaturamento, const QList<int>& ticados,
                    const QString* lida = nullptr);

}  // namespace registry::paremp
