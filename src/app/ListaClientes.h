#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/Db.h"
#include "platform/ui/QueryModel.h"

// The main customer list held in memory: the ten searchable columns of the
// active customers, compactly (Windows-1252 bytes, as the database keeps
// them), in code order (the order of the list's searches). A search or a
// sort answers from here with the same rows in the same order as the
// statements the list stands for; the grid then reads, by code, only the
// rows it shows.
//
// Freshness: every insert, change or removal of a customer, from this
// workstation or another, moves the counter CLIENTE_MUDANCAS when its
// transaction commits (two triggers). The index remembers the counter as
// it was before it was read; a list operation that finds the counter moved
// leaves the index aside (the statements answer) until a new one is read.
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
  int size() const { return int(m_codigo.size()); }
  int codigo(int i) const { return m_codigo[size_t(i)]; }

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
  static constexpr int32_t kNulo = INT32_MIN;
  std::vector<int32_t> m_codigo, m_codven;
  Textos m_textos[kColunas];  // used for the text columns only
  qint64 m_contador = 0;
  mutable std::mutex m_mutex;
  mutable std::shared_ptr<const std::vector<int>> m_ordens[kColunas];
  static bool texto(int coluna) { return coluna != Codigo && coluna != CodVen; }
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

// The grid's rows of a list the index answered: entries of the index in
// the order shown, each row read by its code when it is shown.
class Linhas : public ui::QueryModel::Source {
 public:
  Linhas(db::Connection& main, std::shared_ptr<const Indice> indice, std::shared_ptr<const std::vector<int>> entradas)
      : m_main(main), m_indice(std::move(indice)), m_entradas(std::move(entradas)) {}
  QStringList fields() const override { return colunasLista(); }
  int count() const override { return int(m_entradas->size()); }
  QVector<QVector<QVariant>> read(int first, int n) const override;
  int find(const QString& field, const QVariant& value) const override;

 private:
  db::Connection& m_main;
  std::shared_ptr<const Indice> m_indice;
  std::shared_ptr<const std::vector<int>> m_entradas;
};

}  // namespace app::lista
