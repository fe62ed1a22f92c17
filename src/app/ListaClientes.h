#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <cstdint>
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <shared_mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/db/Db.h"
#include "platform/ui/QueryModel.h"

class QSqlQuery;

// The main customer list held in memory: the ten searchable columns of the
// active customers, compactly (Windows-1252 bytes, as the database keeps
// them), in code order (the order of the list's searches). A search or a
// sort answers from here with the same rows in the same order as the
// statements the list stands for; the grid then reads, by code, only the
// rows it shows.
//
// Freshness: every insert, change or removal of a customer, from this
// workstation or another, moves the counter CLIENTE_MUDANCAS when its
// transaction commits and leaves the codes it touched in the log
// CLIENTE_MUDANCA under that counter value (triggers). A list operation
// that finds the counter moved reads the logged codes' rows and changes
// those entries in place; only a move the log cannot account for makes a
// new index be read.
namespace app::lista {

// The list's columns, by the grid's column index (0 code ... 9 e-mail).
enum Coluna { Codigo, Nome, NomeFan, CodVen, Cidade, Telefone, Fax, Contato, Cgc, Email, kColunas };

// The nineteen columns the list reads, in the list's order.
const QStringList& colunasLista();

// Windows-1252 bytes of a text (characters it lacks become '?').
std::string paraWin1252(const QString& s);

// LIKE as the engine applies it to a Windows-1252 value: '%' any run, '_'
// any one character, the rest compared byte for byte.
bool casaLike(std::string_view valor, std::string_view padrao);

class Indice {
 public:
  // Reads the active customers' searchable columns (one statement, in
  // code order). contador: the change counter as read before.
  static std::shared_ptr<Indice> le(db::Connection& main, qint64 contador);

  // Whether the table still gives exactly these entries (one pass over the
  // same statement, nothing kept): confirming a copy costs no second copy.
  bool confere(db::Connection& main) const;

  qint64 contador() const { return m_contador; }
  // Entries are slots that keep their code for good (a removed customer's
  // slot is left dead), so lists of entries made before a change still
  // name the same customers.
  int size() const { return int(m_codigo.size()); }
  int codigo(int i) const { return m_codigo[size_t(i)]; }
  // Moves on every change applied in place.
  int versao() const { return m_versao; }
  // The codes the last change applied in place touched.
  const std::vector<int>& mudados() const { return m_mudados; }

  enum class Estado {
    Atual,       // it gives what the table gives
    Ocupado,     // a sort or a confirmation is reading it: try again shortly
    Incompleto,  // the log does not account for every change: read a new one
  };
  // Brings the index up to the counter as read now (agora): the logged
  // codes' rows are read by code and their entries changed, added or
  // removed, the orders already made kept in step. A counter value whose
  // log is not yet visible (its commit is under way) is looked for again
  // on the next call; one still missing after a few seconds was lost.
  Estado acompanha(db::Connection& main, qint64 agora);

  // The entries (in code order) whose column matches the text as the
  // list's search does: the whole value (inteiro) or anywhere in it.
  std::vector<int> busca(int coluna, const QString& texto, bool inteiro) const;
  // Every entry ordered by the column (ORDER BY: nulls first, trailing
  // blanks ignored, equal values in code order); kept once made. Safe to
  // call from several threads (an order made twice at once is kept once).
  std::shared_ptr<const std::vector<int>> ordem(int coluna) const;
  // The entry of a code, or -1.
  int entrada(int codigo) const;

 private:
  struct Textos {
    std::string dados;
    std::vector<uint32_t> inicio;  // size()+1 offsets
    std::vector<bool> nulo;
    std::string_view at(size_t i) const { return {dados.data() + inicio[i], inicio[i + 1] - inicio[i]}; }
  };
  // A customer's searchable values as read (text columns only).
  struct Valores {
    std::optional<std::string> t[kColunas];
  };
  enum : char { kLido, kTrocado, kRemovido };
  static constexpr int32_t kNulo = INT32_MIN;
  // slots [0, m_base) were read in code order; later ones were added
  std::vector<int32_t> m_codigo, m_codven;
  std::vector<char> m_estado;  // kLido: m_textos; kTrocado: m_trocados
  size_t m_base = 0;
  Textos m_textos[kColunas];  // used for the text columns only
  std::unordered_map<int, Valores> m_trocados;  // by slot
  std::unordered_map<int, int> m_novos;          // code -> added slot
  qint64 m_contador = 0;
  int m_versao = 0;
  std::vector<int> m_mudados;
  // counter values not yet found in the log, and since when; of those,
  // the ones already missing when the index was read
  std::map<qint64, std::chrono::steady_clock::time_point> m_faltam;
  std::set<qint64> m_aoLer;
  // sorts and confirmations read under it, on other threads; changes
  // are made only when it is free at once (never waited for)
  mutable std::shared_mutex m_leitura;
  mutable std::mutex m_mutex;
  mutable std::shared_ptr<const std::vector<int>> m_ordens[kColunas];
  static bool texto(int coluna) { return coluna != Codigo && coluna != CodVen; }
  void carrega(QSqlQuery& q);
  void poeEmOrdemDeCodigo();
  int slot(int codigo) const;
  bool vivo(size_t i) const { return m_estado[i] != kRemovido; }
  std::optional<std::string_view> valor(size_t i, int coluna) const;
  // ORDER BY of the column, equal values in code order
  bool antes(int coluna, int a, int b) const;
  void ordena(int coluna, std::vector<int>& entradas) const;
  struct Chave {
    uint64_t k;
    int entrada;
  };
  void ordenaPorBytes(int coluna, Chave* de, Chave* ate, size_t desde) const;
  // hits among the added slots, merged into hits of [0, m_base) by code
  std::vector<int> juntaPorCodigo(std::vector<int> lidas, std::vector<int> outras) const;
  std::vector<int> vivosPorCodigo() const;
  void aplica(int codigo, const std::optional<std::pair<int32_t, Valores>>& linha,
              std::vector<int>* ordens[kColunas]);
};

// The change counter (creating it and its triggers when missing); nullopt
// when it cannot be read, and then the list reads from the table only.
void preparaContador(db::Connection& main);
std::optional<qint64> contador(db::Connection& main);

// Whether the list can hold the customer (he exists and is not
// deactivated): one key lookup.
bool listado(db::Connection& main, int codigo);

// The list's rows of these codes, in the order given; a code no longer in
// the table gives a row with its code alone.
QVector<QVector<QVariant>> linhas(db::Connection& main, const std::vector<int>& codigos);

// Rows of the list already read, by code, kept for the lists the index
// answers one after another (a search, a sort, the list shown again after
// a change): a row is read again only after its customer changed.
class LinhasLidas {
 public:
  // The rows of these codes, in the order given: those not kept read in
  // one go (as linhas()).
  QVector<QVector<QVariant>> linhas(db::Connection& main, const std::vector<int>& codigos);
  void esquece(const std::vector<int>& codigos);

 private:
  std::unordered_map<int, QVector<QVariant>> m_linhas;
};

// The grid's rows of a list the index answered: entries of the index in
// the order shown, each row read by its code when it is shown (and kept in
// lidas, when given).
class Linhas : public ui::QueryModel::Source {
 public:
  Linhas(db::Connection& main, std::shared_ptr<const Indice> indice, std::shared_ptr<const std::vector<int>> entradas,
         std::shared_ptr<LinhasLidas> lidas = nullptr)
      : m_main(main), m_indice(std::move(indice)), m_entradas(std::move(entradas)), m_lidas(std::move(lidas)) {}
  QStringList fields() const override { return colunasLista(); }
  int count() const override { return int(m_entradas->size()); }
  QVector<QVector<QVariant>> read(int first, int n) const override;
  int find(const QString& field, const QVariant& value) const override;
  // each row is a key lookup on a page of its own: about a screenful
  int rowsPerRead() const override { return 32; }

 private:
  db::Connection& m_main;
  std::shared_ptr<const Indice> m_indice;
  std::shared_ptr<const std::vector<int>> m_entradas;
  std::shared_ptr<LinhasLidas> m_lidas;
};

}  // namespace app::lista
