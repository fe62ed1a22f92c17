#pragma once
#include <QDate>
#include <QString>
#include <QVector>
#include <functional>
#include <optional>

#include "billing/Titulos.h"
#include "data/DataModule.h"
#include "platform/core/Money.h"
#include "platform/nfe/Nfe.h"
#include "platform/ui/Dialogs.h"

// Posting a manufacturer's invoice against an order ("Efetiva" of the
// billing window, and each row of a billing sheet): every check and
// question first, then the invoice (NFPED), the invoice file's copy
// (NFBAICAB/NFBAICOR), the order's values and status (CAPPED), the
// salespeople's commission movements (COMVEN) and the customer's titles
// (DEBCLI) in one transaction over both databases: all or nothing.
namespace billing::baixa {

using core::Money;

// What was typed (or read from a file or a sheet) for the invoice.
struct Baixa {
  int pedido = 0;
  QString nf;
  QDate faturamento;         // DatFat
  QDate pagamentoComissao;   // DataPagCom
  Money valorEntregue;       // ValEnt
  Money quantidade;          // QuantidadeFaturada
  Money comPed;              // the representative's percentage typed (0: none)
  // the salesperson's percentage typed; 0 or none takes the rules, but a
  // split order takes a typed 0 as no commission
  std::optional<Money> comVen;
  Money valCom;              // commission value as posted
  Money valComOri;           // as computed before any edit
  bool calculaComissao = false;  // valCom (and valComOri) computed here from the value and percentage
  int codTra = 0;
  std::optional<QString> conPag;  // payment terms typed; nullopt keeps the order's
  bool porExcel = false;     // sheet batch: no questions about the balance
  std::optional<nfe::Nota> nota;  // the invoice file read, for its copy
  // The billing panel's road: what the order held in the columns the panel
  // writes as they are left (painel::CamposDoPainel::abertura), recorded as
  // the order's before the posting so that its reversal gives them back;
  // the carrier and the purchase order typed are then the posting's too.
  std::optional<QVariantMap> abertura;
  QString ordCom;            // with abertura: the purchase order typed
};

enum class Campo { Nenhum, ValEnt, ComPed, ComVen, Quantidade, ValCom, NotFis, DatFat, DataPagCom, ConPag };

struct Resultado {
  bool gravado = false;
  QString mensagem;            // why nothing was written
  Campo foco = Campo::Nenhum;  // the field to go back to
  int pedidoDaNota = 0;        // the order an invoice number already posted belongs to
  int lancado = 0;             // CAPPED.LANCADO stored
  bool fazTitulos = false;     // the manufacturer's commission follows the customer's titles
  QVector<titulos::Titulo> titulos;
};

// Asked with Yes / No / Cancel; tests answer it. Cancel (and Esc) posts
// nothing.
using Pergunta = std::function<ui::Answer(const QString&)>;

// The messages the posting gives.
inline const QString kDataFaturamento = QStringLiteral("DATA INVÁLIDA FATURAMENTO!!!");
inline const QString kDataPagamento = QStringLiteral("DATA INVÁLIDA PAGAMENTO COMISSÃO");
inline const QString kNotaInvalida = QStringLiteral("NOTA INVÁLIDA !!!");
inline const QString kNotaLancada = QStringLiteral("Esta Nota já foi lançada para o pedido: ");
inline const QString kSemPrazo = QStringLiteral("Foi pedido para faturar mas não existe nenhum prazo para pagamentos");
inline const QString kSemComissao = QStringLiteral("Não há comissão estabelecida para o vendedor  - aborta operçãoo?");
inline const QString kProgramado = QStringLiteral(
    "Este pedido é um programado - A Data de Programação será alterada para a Data de Faturamento - CONFIRMA?");
inline const QString kHaSaldo = QStringLiteral("Há Saldo no Pedido - Deseja Manter em Aberto? ");
inline const QString kPedidoFechado = QStringLiteral("Pedido fechado - nao pode mais ser faturado");
inline const QString kPedidoInexistente = QStringLiteral("NÃO CONSEGUI LER O VENDEDOR!!!");
inline const QString kValorZerado = QStringLiteral("Valor entregue de 0,00 não pode ser lançado");
inline const QString kPedidoMudou = QStringLiteral(
    "ESTE PEDIDO ACABA DE SER FATURADO OU ALTERADO EM OUTRA ESTAÇÃO: NADA FOI GRAVADO. CONFIRA O PEDIDO E "
    "TENTE DE NOVO.");
// NFPED.Nf holds 16 characters.
constexpr int kTamanhoNota = 16;

// The largest value one invoice posts (delivered value, commission): the
// limit of every money field.
inline constexpr Money kValorMaximo = core::kValorMaximo;
// A value of money from 0 to kValorMaximo: nullopt, or why not, naming it
// ("Valor entregue fora do limite (0 a 999.999.999,99)").
std::optional<QString> validaValor(Money v, const QString& nome);

// A number as the panel's fields and the sheet's cells hold it (thousands
// dots, decimal comma): nullopt when it is not one; a number with more
// digits than money keeps reads as Money::max(), beyond every limit, so that
// it is refused with its limit rather than taken as 0.
std::optional<Money> leNumero(const QString& texto);

// The posting's values checked as the panel's fields are (the values and
// the quantity from 0 to their limits, percentages from 0 to 100, a value
// of 0,00 refused), whatever road they came by: nullopt when they may be
// posted, else why not and the field it is about.
struct Recusa {
  Campo campo = Campo::Nenhum;
  QString mensagem;
};
std::optional<Recusa> confereValores(const Baixa& b);

// The posting. Its first write claims the order as it was read (its status,
// delivered value and commission figures unchanged), so that a posting of
// the same order at another desk at that instant is refused rather than
// counted twice: kPedidoFechado when that one closed it, kPedidoMudou when
// it left it open. Throws db::Error when the database refuses the writes
// (then nothing of it stays); another desk writing the order at that very
// moment is refused that way ("OUTRA ESTAÇÃO ESTÁ GRAVANDO...").
Resultado lanca(data::DataModule& dm, const Baixa& b, const Pergunta& pergunta);
// The same reading through the caller's records (a batch keeps them).
Resultado lanca(data::DataModule& dm, data::Records& main, data::Records& trans, const Baixa& b,
                const Pergunta& pergunta);

// The order an invoice number of a manufacturer was posted against, 0 when
// it is free (an invoice whose order no longer exists holds no number: the
// posting takes its place).
int pedidoDaNota(data::DataModule& dm, int rep, const QString& nf);
int pedidoDaNota(data::Records& main, data::Records& trans, int rep, const QString& nf);
// Whether an invoice number was made up for the order ("order-k": the sheet
// said "0", or its number was another order's).
bool numeroFeito(const QString& nf, int pedido);
// The number an invoice of the order billed on that day for that value was
// posted under (with soFeitas only a number made up for it), nullopt when
// none was: the same delivery posted before, whichever sheet carried it.
std::optional<QString> notaDoPedido(data::Records& trans, int rep, int pedido, const QDate& faturamento, Money valor,
                                    bool soFeitas);
// The first free invoice number "order-k" for k from primeiro on (1234-1,
// 1234-2...), for an invoice typed or read as empty or "0".
QString proximaNota(data::DataModule& dm, int rep, int pedido, int primeiro = 1);
QString proximaNota(data::Records& trans, int rep, int pedido, int primeiro = 1);

// ---- the way back

// A title of an invoice that the customer paid (settled in 079).
struct TituloPago {
  int seq = 0;
  QString titulo;  // "4512/1"
  Money valor;
  QDate pagamento;
  Money comissao;  // released to the salesperson by its settlement
};
// The invoice's paid titles, by SEQ.
QVector<TituloPago> titulosPagos(data::DataModule& dm, int pedido, int rep, const QString& nf);
// The question a reversal asks before it undoes those payments, and the
// refusal where nobody can be asked (a sheet run), both naming them.
QString perguntaEstorno(const QString& nf, const QVector<TituloPago>& pagos);
QString recusaEstorno(const QString& nf, const QVector<TituloPago>& pagos);

struct Estorno {
  bool estornado = false;
  QString mensagem;  // why nothing was done; empty when the user said no
};
inline const QString kNotaNaoLancada =
    QStringLiteral("A NOTA %1 NÃO ESTÁ MAIS LANÇADA NO PEDIDO %2 (JÁ FOI ESTORNADA?): NADA FOI ESTORNADO.");
inline const QString kPagoEnquanto = QStringLiteral(
    "ENQUANTO A NOTA %1 ERA ESTORNADA, OUTRA ESTAÇÃO BAIXOU O PAGAMENTO DE: %2. NADA FOI ESTORNADO: CONFIRA E "
    "TENTE DE NOVO.");

// The reversal of an invoice posting (083's "E S T O R N A  N O T A", the
// billing sheet's and the 045 titles' way back): the invoice, its file's
// copy, its titles and its commission movements go, and the order gets back
// exactly what the posting took, as the posting recorded it (what earlier
// versions posted without that record: the invoice's value and commission,
// the movements' commission and, the order left with no invoice, its
// commission figures to 0). The order is open again (as it was before its
// first invoice when none is left). Paid titles are never deleted unseen:
// the question names them and Yes undoes each settlement as 079's reversal
// does (its movements and the commission it released) before anything is
// deleted; without a question (nullptr) the reversal is refused naming them.
// It decides from the rows as they are when it writes: the order is claimed
// first, and a title paid at another desk since the question refuses it.
// Throws db::Error (then nothing of it stays).
Estorno estorna(data::DataModule& dm, int pedido, int rep, const QString& nf, const Pergunta& pergunta);

// ---- numbers several desks take at once

inline const QString kNumerosOcupados = QStringLiteral(
    "OUTRAS ESTAÇÕES ESTAVAM GRAVANDO AGORA OS MESMOS NÚMEROS DE TÍTULO OU DE COMISSÃO: NADA FOI GRAVADO. TENTE "
    "DE NOVO.");
// Before a posting's, a settlement's or a reversal's transaction: the table
// of what they change (BAIXACAP) and the generator of the commission
// movements' identifiers, made where an installation lacks them. Throws
// db::Error.
void preparaGravacao(data::DataModule& dm);
// A commission movement (COMVEN) inserted with a new ID from the
// generator, which no other desk is given; a row an earlier version
// numbered as the highest plus one moves the generator past it. Returns the
// ID. Throws db::Error.
int insereMovimento(data::Records& main, data::Values v);
// A customer title (DEBCLI) inserted with its manufacturer's next SEQ; a
// number another desk is writing at this moment is passed over, for a few
// seconds at most (then db::Error kNumerosOcupados). Returns the SEQ.
int insereTitulo(data::Records& trans, int representada, data::Values v);

// The invoice file put away after its posting: moved into the folder
// "FATUFEITO" beside it (made when missing), over a file of that name.
// Returns the new path, empty when it could not be moved.
QString arquivaNota(const QString& caminho);

}  // namespace billing::baixa
