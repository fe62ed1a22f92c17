#pragma once
#include <QDate>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

#include "data/Records.h"
#include "data/Usos.h"
#include "platform/core/Money.h"
#include "platform/db/Db.h"

// The product catalogue's tables (transfer database): products, their sizes,
// colours and reference prices, size grids, colours, collections, payment
// conditions and the dated controls, read and written by column name. The
// windows gather values and call these; the order windows read through them
// too.
//
// A product is known by manufacturer, class (0 = none) and sequence; users
// know it by its factory code, which need not be unique. Numbers within a
// manufacturer or a product are taken at the insert and retried when another
// workstation took the same one first. Every operation that writes more than
// one row runs in one transaction of its own and leaves nothing half-written
// when it fails (db::Error is thrown).
namespace registry::catalogo {

struct ChaveProduto {
  int rep = 0;  // COD_LINHA
  int cla = 0;  // COD_CLASSE
  int seq = 0;  // SEQ_USUARIO
  bool operator==(const ChaveProduto&) const = default;
};

// One PRODUTO row.
struct Produto {
  ChaveProduto chave;
  QString codFabrica;   // COD_DA_FABRICA (and COD_DO_FORNECEDOR)
  QString codBarra;
  QString unidade;
  core::Money preco;    // PRECO_VENDA
  QString descricao;
  QString linha;        // the collection's name; ".." for none
  double percIpi = 0;
  QString embalagem;    // EMBALAGEM1
  int ativado = 0;      // 0 active, 1 deactivated, 2 launch, 3 outlet, 4 promotion
  double perCom = 0;
  int lanPorRef = 0;    // 0 normal, 1 by reference, 2 by colours, 3 by colours in rows
  double subTri = 0;
  double altura = 0, largura = 0, profundidade = 0, peso = 0;
  int seqTam = 0;       // the size grid the sizes came from
};

// The product's rows in its sizes (TAMPRO) and colours (CORPRO).
data::Where doProduto(const ChaveProduto& k);
// The product's reference prices (PREPRO).
data::Where precosDoProduto(const ChaveProduto& k);

// ---- products

Produto produtoDaLinha(const data::Row& r);
// lida, when given, takes the row as stored.
std::optional<Produto> leProduto(db::Connection& c, const ChaveProduto& k, data::Row* lida = nullptr);
// The product's data columns as a save writes them (not its key nor SEQTAM).
data::Values valoresProduto(const Produto& p);
// The first product (in key order) of the manufacturer with the factory
// code; cla and linha narrow the search when given.
std::optional<ChaveProduto> procuraProduto(db::Connection& c, int rep, const QString& codFabrica,
                                           std::optional<int> cla = std::nullopt,
                                           std::optional<QString> linha = std::nullopt);
// The sequence a new product of the manufacturer and class gets: the
// manufacturer's last sequence in key order plus one, climbing past the
// sequences the class already has.
int proximaSequencia(db::Connection& c, int rep, int cla);
// Inserts the product (its sequence chosen here, the next one when another
// workstation took it first; SEQTAM 0) with its colours, one row per listed
// colour up to the first empty one.
ChaveProduto incluiProduto(db::Connection& c, const Produto& p, const QStringList& cores);
// Rewrites the product's data (not its key nor SEQTAM) and its colours;
// false when the product is no longer there (nothing written).
bool alteraProduto(db::Connection& c, const Produto& p, const QStringList& cores);
// The product as the window loaded it, for its next save to write only what
// the user changed since (data::Records::saveChanges): its row with
// valoresProduto() of the fields then, and its colours.
struct ProdutoCarregado {
  data::AsLoaded produto;
  QStringList cores;
};
// The save of a product the window loaded: the fields the user changed,
// and its colours when the user changed them. When another workstation
// stored another value in one of those fields, or other colours, meanwhile,
// nothing is written (ChangedMeanwhile); Gone: the product was deleted.
data::SaveOutcome alteraProduto(db::Connection& c, const Produto& p, const QStringList& cores,
                                const ProdutoCarregado& carregado);
// The product's colour descriptions in colour order.
QStringList coresProduto(db::Connection& c, const ChaveProduto& k);
// Deletes the product's sizes, colours and reference prices (inside the
// caller's transaction).
void eliminaGradeProduto(db::Connection& c, const ChaveProduto& k);
// Deletes the product with its sizes, colours and prices; not its dated control.
void eliminaProduto(db::Connection& c, const ChaveProduto& k);
// The same through records of the caller's (inside its transaction), so
// that a mass deletion re-uses its statements.
void eliminaComGrade(data::Records& r, const ChaveProduto& k);
// Deletes every product of the manufacturer (in the class and collection
// when given) with what belongs to them, all or nothing; returns how many.
// The products whose keys are in manter (produtosEmUso) stay, counted in
// mantidos.
int eliminaProdutos(db::Connection& c, int rep, std::optional<int> cla, std::optional<QString> linha,
                    const QSet<QString>& manter = {}, int* mantidos = nullptr);
// The refusal of a product's deletion while documents hold it ("Produto
// usado por 2 pedidos e 1 orçamento", data::Usos); nullopt when none does.
// Throws db::Error.
std::optional<QString> produtoEmUso(data::DataModule& dm, const ChaveProduto& k);
// The manufacturer's products that documents hold, as data::Usos::chave
// gives them. Throws db::Error.
QSet<QString> produtosEmUso(data::DataModule& dm, int rep);
// The product registry's list, in key order.
db::Rows listaProdutos(db::Connection& c, int rep, std::optional<int> cla, std::optional<QString> linha);

// ---- size grids (REPTAM) and product sizes (TAMPRO)

constexpr int kColunasGrade = 15;
// Grids per manufacturer: order items name them by the letters A to G.
constexpr int kLimiteGrades = 7;

// Labels T1..T15 of a manufacturer's grid; nullopt when there is no such grid.
std::optional<QStringList> rotulosGrade(db::Connection& c, int rep, int seq);
// The grid column (1..15) whose label equals the size, as stored; 0 when none.
int colunaDoTamanho(const QStringList& rotulos, const QString& tamanho);
// "A" for grid 1 ... "G" for 7; a blank otherwise.
QString letraGrade(int seq);
// The manufacturer's highest grid number plus one (1 for the first).
int proximaGrade(db::Connection& c, int rep);
// Inserts a grid under the manufacturer's next number and returns it; a
// number past kLimiteGrades is refused (LimiteGrades) and nothing is written.
// t: up to 20 labels; empty ones are stored as ".".
int incluiGrade(db::Connection& c, int rep, const QStringList& t);
// The changes of a row a window loaded (lida: the row as read, with what its
// fields gave then) write what its user changed since
// (data::Records::saveChanges): ChangedMeanwhile when another workstation
// changed a field the user changed too, Gone when it deleted the row
// (nothing written either way). Without lida (or an empty one) every value
// is written; Gone when there is no such row.
data::SaveOutcome alteraGrade(db::Connection& c, int rep, int seq, const QStringList& t,
                              const data::AsLoaded* lida = nullptr);
void eliminaGrade(db::Connection& c, int rep, int seq);

struct Tamanho {
  int seq = 0;                   // SEQUENCIATAM
  QString tamanho;
  std::optional<double> qtdVen;  // closed-grid quantity
};
// linhas: the rows as read, in the same order, when given.
QVector<Tamanho> tamanhosProduto(db::Connection& c, const ChaveProduto& k, QVector<data::Row>* linhas = nullptr);
// Deletes every size of the product (SEQTAM stays).
void eliminaTamanhos(db::Connection& c, const ChaveProduto& k);
void eliminaTamanho(db::Connection& c, const ChaveProduto& k, int seqTam);
// Adds a size after the product's last one (inside the caller's transaction).
int incluiTamanho(db::Connection& c, const ChaveProduto& k, const QString& rotulo);
// Rewrites a size's label and quantity (a missing quantity is stored empty);
// a change of a row loaded (lida) as alteraGrade.
data::SaveOutcome alteraTamanho(db::Connection& c, const ChaveProduto& k, int seqTam, const QString& tamanho,
                                std::optional<double> qtdVen, const data::AsLoaded* lida = nullptr);
// What the size list's row gives to store: label and quantity as
// alteraTamanho writes them.
data::Values valoresTamanho(const QString& tamanho, std::optional<double> qtdVen);
// Replaces the product's sizes by the used labels of the manufacturer's grid
// and records the grid in the product. A grid that does not exist is
// refused before anything changes (GradeInexistente).
void transfereGrade(db::Connection& c, const ChaveProduto& k, int seqGrade);

class GradeInexistente : public db::Error {
 public:
  GradeInexistente() : db::Error(QStringLiteral("Grade de tamanhos inexistente!")) {}
};

class LimiteGrades : public db::Error {
 public:
  LimiteGrades()
      : db::Error(QStringLiteral("Não pode ser usado mais de CINCO sequencia de tamanhos por representada")) {}
};

// ---- reference prices (PREPRO)

// linha: the row as read, when there is one and it is asked for.
std::optional<core::Money> precoReferencia(db::Connection& c, const ChaveProduto& k, const QString& referencia,
                                           data::Row* linha = nullptr);
// Updates the product's price of the reference, or inserts it. With lida,
// the price as a window loaded it: a change of it as alteraGrade; an empty
// one (no price then) inserts, ChangedMeanwhile when another workstation
// gave the reference a price meanwhile.
data::SaveOutcome gravaPreco(db::Connection& c, const ChaveProduto& k, const QString& referencia, core::Money preco,
                             const data::AsLoaded* lida = nullptr);
void eliminaPreco(db::Connection& c, const ChaveProduto& k, const QString& referencia);
// The manufacturer's references, each once, in the products' key order.
QStringList referenciasRepresentada(db::Connection& c, int rep);
// Refills the scratch list CONREF (local database) with the references.
void preencheConRef(db::Connection& local, const QStringList& referencias);
// The scratch list's rows, for a grid.
db::Rows listaConRef(db::Connection& local);

// ---- product colours (CORPRO) and colours (COR)

int incluiCorProduto(db::Connection& c, const ChaveProduto& k, const QString& descricao);
// A change as alteraGrade.
data::SaveOutcome alteraCorProduto(db::Connection& c, const ChaveProduto& k, int seqCor, const QString& descricao,
                                   const data::AsLoaded* lida = nullptr);
void eliminaCorProduto(db::Connection& c, const ChaveProduto& k, int seqCor);

int incluiCor(db::Connection& c, int rep, const QString& descricao);
// A change as alteraGrade.
data::SaveOutcome alteraCor(db::Connection& c, int codigo, int rep, const QString& descricao,
                            const data::AsLoaded* lida = nullptr);
void eliminaCor(db::Connection& c, int codigo);

// A colour or collection offered in a pick list.
struct Opcao {
  int codigo = 0;
  QString descricao;
};
// The colours of the manufacturer and those of every manufacturer (REP 0).
QVector<Opcao> coresOferecidas(db::Connection& c, int rep);
// A colour's name; nullopt without the colour.
std::optional<QString> descricaoCor(db::Connection& c, int codigo);

// ---- collections (LINHA) and their rename

int incluiColecao(db::Connection& c, int rep, const QString& descricao);
// A change as alteraGrade.
data::SaveOutcome alteraColecao(db::Connection& c, int codigo, int rep, const QString& descricao, int ativado,
                                const data::AsLoaded* lida = nullptr);
void eliminaColecao(db::Connection& c, int codigo);
// The collections of the manufacturer and those of every manufacturer
// (REPRESENTADA 0), deactivated ones included.
QVector<Opcao> colecoesOferecidas(db::Connection& c, int rep);
// The names of the active collections (ATIVADO 0) of the manufacturer and of
// every manufacturer.
QStringList nomesColecoesAtivas(db::Connection& c, int rep);
// A collection's name; nullopt without the collection.
std::optional<QString> descricaoColecao(db::Connection& c, int codigo);

struct MudancaColecao {
  bool produtos = false;  // the products' update was committed
  bool pedidos = false;   // the orders' update was committed
  QString erro;           // the failing statement's error
};
// Moves the manufacturer's products (transfer database), orders and quotas
// (main database) from one collection name to another, one transaction per
// database; when the products fail the orders are not touched. Classes,
// quotes, claims and bonus shipments keep the name they were made with.
MudancaColecao mudaColecao(db::Connection& trans, db::Connection& main, int rep, const QString& de,
                           const QString& para);
// What still carries the name of the collection of that code (data::Usos):
// after a move, what stays on the old name once the collection is renamed.
// nome: the name counted (the one it is stored under when empty). Throws
// db::Error.
QVector<data::Uso> ficamNaColecao(data::DataModule& dm, int colecao, const QString& nome = {});

// ---- payment conditions (CONPGT)

struct Condicao {
  int rep = 0;
  int codigo = 0;
  QString descricao;
  QString prazoMedio;
  double perApl = 0;
  QString tipo;    // "(+)" or "(-)"
  QString tabPre;  // a price-table reference; ".." for none
};
Condicao condicaoDaLinha(const data::Row& r);
// Inserts with the manufacturer's next code; returns it.
int incluiCondicao(db::Connection& c, const Condicao& cond);
bool alteraCondicao(db::Connection& c, const Condicao& cond);
// The columns a save writes of a condition (not its key).
data::Values valoresCondicao(const Condicao& cond);
// The save of a condition the window loaded (carregada: its row as shown,
// with valoresCondicao of the fields then): the fields the user changed
// since; ChangedMeanwhile (nothing written) when another workstation stored
// another value in one of them, Gone when it deleted the condition.
data::SaveOutcome alteraCondicao(db::Connection& c, const Condicao& cond, const data::AsLoaded& carregada);
// A condition's row as stored, or nullopt.
std::optional<data::Row> linhaCondicao(db::Connection& c, int rep, int codigo);
void eliminaCondicao(db::Connection& c, int rep, int codigo);
std::optional<Condicao> condicaoPorDescricao(db::Connection& c, int rep, const QString& descricao);
// The price table an order takes when its price-table field is entered: the
// condition's TABPRE when it is filled (neither empty nor ".."), then its
// PRAZOMEDIO instead when the manufacturer's settings ask for it (PAREMP
// position 25); otherwise the table it had.
QString tabelaDaCondicao(db::Connection& c, int rep, const QString& condicao, bool prazoTomadoComoTabela,
                         const QString& tabelaAtual);

// ---- dated controls (PRODESDAT)

// Creates the table when it cannot be read.
void garanteTabelaControle(db::Connection& c);
// Drops and creates the table again: every control is gone.
void recriaTabelaControle(db::Connection& c);

struct ControleDatado {
  int id = 0;
  std::optional<double> desconto;
  QDate datLim;  // invalid when missing
};
// The control of a manufacturer's product code: its row with the highest ID.
std::optional<ControleDatado> controleDatado(db::Connection& c, int rep, const QString& codPro);
// Updates the product's control, or inserts one with the table's next ID
// (retried when another workstation took it first); returns the ID. An invalid date or a missing discount is stored empty.
// With lido, the control as a window showed it (nullopt: none then): only
// what its user changed since is written, and 0, nothing written, when
// another workstation changed one of those fields meanwhile (or gave the
// product a control the window did not show).
int gravaControleDatado(db::Connection& c, int rep, const QString& codPro, const QDate& datLim,
                        std::optional<double> desconto, const std::optional<ControleDatado>* lido = nullptr);
bool eliminaControleDatado(db::Connection& c, int rep, const QString& codPro);

// What an order or quote item takes from the product's control: the
// discount (when not 0) goes into the item whatever the date; the limit
// date, when there is one after today, is announced with the product.
struct DescontoDatado {
  double desconto = 0;  // 0: none
  QDate datLim;         // invalid: no date (01/01/1900 in the system's texts)
  bool avisaData = false;
};
std::optional<DescontoDatado> descontoDatado(db::Connection& c, int rep, const QString& codPro, const QDate& hoje);

// ---- product pictures

// The manufacturer's picture folder (REPRES.DIRFIG, as stored).
QString pastaFiguras(db::Connection& c, int rep);
// The picture of a product: the file factory code + ".jpg" in the folder,
// matched case-insensitively; empty when missing or when the code could
// name a file outside the folder.
QString figuraProduto(const QString& dirFig, const QString& codFabrica);
// The same, with C:\RepPelm\IMAIND.JPG standing in for a missing picture.
QString figuraProdutoOuPadrao(const QString& dirFig, const QString& codFabrica);

}  // namespace registry::catalogo
