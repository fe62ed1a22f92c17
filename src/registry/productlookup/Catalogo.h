#pragma once
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <optional>
#include <vector>

#include "platform/db/Db.h"
#include "registry/productlookup/Produtos.h"

// The product list of the product windows: PRODUTO rows read once and
// narrowed in memory as the user types, so a keystroke never waits for the
// database.
namespace registry::productlookup {

// One product as the lists show it.
struct Produto {
  int codLinha = 0;
  int codClasse = 0;
  int seqUsuario = 0;
  QString codDaFabrica;
  QString descricao;
  QString linha;  // the collection's name
  QString codBarra;
  QVariant precoVenda;  // null when the row has none
  QVariant percIpi;
  QVariant subTri;
  QVariant seqTam;
  int ativado = 0;  // 4: promotion

  ChaveProduto chave() const { return {codLinha, codClasse, seqUsuario}; }
  // The row as openers read it: field names in capitals.
  QVariantMap registro() const;
  // One field of it (any case); invalid for an unknown name.
  QVariant valor(QStringView campo) const;
};

// The key of a product of a list; nullopt for none (an empty list).
inline std::optional<ChaveProduto> chaveDe(const Produto* p) {
  return p ? std::optional<ChaveProduto>(p->chave()) : std::nullopt;
}

// The columns a search can run on.
enum class Campo { CodLinha, CodDaFabrica, Descricao, Linha, CodBarra };

// The field name of a column ("COD_DA_FABRICA").
QString nomeCampo(Campo c);

// How a search text is compared: "contains" as LIKE '%text%' (% and _ stay
// wildcards, core::likeMatch), or equal to the whole text. Both are
// case-sensitive.
enum class Comparacao { Contem, Igual };

struct Pesquisa {
  Campo campo = Campo::Descricao;
  QString texto;
  Comparacao comparacao = Comparacao::Contem;
};

// The filters in force; 0 or empty is no filter.
struct Filtros {
  int rep = 0;
  int cla = 0;
  QString col;
};

class Catalogo {
 public:
  // What is read from the database; 0 or empty reads every value.
  struct Escopo {
    int rep = 0;
    int cla = 0;
    QString col;
    bool operator==(const Escopo&) const = default;
  };
  enum class Ordem { Chave, Descricao, CodDaFabrica };

  // Reads the products of the scope, in key order, and shows them all.
  // Throws db::Error; the list then stays as it was.
  void carrega(db::Connection& trans, const Escopo& escopo);
  // Orders the rows as the database orders its text (Windows-1252 bytes,
  // empty values first). Chave is the order they were read in.
  void ordena(Ordem ordem);
  Ordem ordem() const { return m_ordem; }
  const Escopo& escopo() const { return m_escopo; }
  bool carregado() const { return m_carregado; }
  // Whether the rows read hold every product of the manufacturer (0: of
  // every manufacturer).
  bool cobre(int rep) const;

  // Narrows the list to the rows that meet the filters and the search.
  void filtra(const Filtros& filtros, const std::optional<Pesquisa>& pesquisa = std::nullopt);
  // Shows every row read.
  void semFiltro();

  int size() const { return int(m_visiveis.size()); }
  const Produto& at(int row) const { return m_rows[m_visiveis[row]]; }
  int total() const { return int(m_rows.size()); }
  // The shown row of a product, or -1.
  int localiza(int codLinha, int codClasse, int seqUsuario) const;

 private:
  // One column's texts end to end (each followed by a NUL), so that a
  // search scans one block of memory instead of every row's own string.
  struct Indice {
    QString texto;
    std::vector<int> inicio;  // where each row's text starts; one more at the end
  };
  const Indice& indice(Campo campo);
  // Marks the rows whose text holds the search.
  void marca(const Indice& ind, const Pesquisa& s, std::vector<char>& marcadas) const;

  std::vector<Produto> m_rows;   // in read (key) order
  std::vector<int> m_rep, m_cla;  // each row's manufacturer and class, side by side
  std::vector<int> m_colecao;    // each row's collection, as a number
  QHash<QString, int> m_colecoes;
  std::vector<int> m_sequencia;  // the rows in the current order
  std::vector<int> m_visiveis;   // the rows shown, in that order
  QHash<int, Indice> m_indices;
  Escopo m_escopo;
  Ordem m_ordem = Ordem::Chave;
  bool m_carregado = false;
};

}  // namespace registry::productlookup
