#pragma once
#include <QHash>
#include <QStringList>
#include <QVector>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>

#include "data/Records.h"
#include "platform/excel/NovaPlanilha.h"
#include "platform/excel/Planilha.h"

namespace data {
class DataModule;
}

// What the sheet-import windows share without their widgets: the fields of
// one sheet row read through the import's column map, the check of the
// first data row before a run, and the run itself.
//
// A run walks the rows on connections of its own (a worker, for a window)
// inside one transaction: every row is converted and checked by the
// import's rule, refused rows are listed with their reason, accepted rows
// are written; a cancel or a database failure keeps nothing and names the
// row. So an import is either whole or not there at all.
//
//   class MinhaRegra : public tools::importacao::Regra { ... };
//   MinhaRegra regra;
//   const auto r = tools::importacao::executa(dm, folha, colunas, 10, 2, regra);
//   if (!r.recusas.isEmpty()) excel::mostra(tools::importacao::planilhaRecusas(titulo, r), ...);
namespace tools::importacao {

struct LinhaPlanilha {
  int linha = 0;       // grid row, from 0 (sheet row linha + 1)
  QStringList campos;  // field k at k - 1: its cell's text, "." when the field has no column
  QString campo(int k) const { return k >= 1 && k <= campos.size() ? campos.at(k - 1) : QStringLiteral("."); }
  // A field without a column ("."), or an empty cell.
  bool vazio(int k) const {
    const QString& c = campo(k);
    return c.isEmpty() || c == QStringLiteral(".");
  }
};

// The fields 1 to n of a grid row.
LinhaPlanilha leLinha(const excel::Folha& folha, const QHash<int, int>& mapa, int n, int linha);

// "PROCESSA"'s check of the first data row (from 1): its field 1 must not
// be empty (a field 1 without a column reads "." and passes). Returns the
// message to show, or nullopt. item: what the messages call a row.
std::optional<QString> confereInicio(const excel::Folha& folha, const QHash<int, int>& mapa, int primeiraLinha,
                                     const QString& item);

// What the rule made of one row.
struct Desfecho {
  enum class Tipo { Gravada, Recusada, Ignorada, Existente, Fim };
  Tipo tipo = Tipo::Gravada;
  QString motivo;  // Recusada: the reason the user reads
  static Desfecho gravada() { return {}; }
  static Desfecho ignorada() { return {Tipo::Ignorada, {}}; }
  // Passed over as already there (counted, and told at the end).
  static Desfecho existente() { return {Tipo::Existente, {}}; }
  static Desfecho recusada(const QString& motivo) { return {Tipo::Recusada, motivo}; }
  // The row ends the block: the run keeps what it wrote and stops there.
  static Desfecho fim() { return {Tipo::Fim, {}}; }
};

// One import's row rule, without widgets: it runs on the worker and writes
// only through the Work it is given.
class Regra {
 public:
  virtual ~Regra() = default;
  // The databases the run writes, one transaction over all of them.
  virtual QVector<data::DbKind> bancos() const = 0;
  // Before the first row (lists read once, a state replaced...), given the
  // run's connections too (for what must not wait for the run's end, such
  // as a number reserved).
  virtual void inicia(data::DataModule&, data::Work&) {}
  // Converts, checks and writes one row. A db::Error stops the run and
  // keeps nothing.
  virtual Desfecho linha(data::Work& w, const LinhaPlanilha& l) = 0;
  // After the last row, before the commit (totals of what was written).
  virtual void termina(data::Work&) {}
  // The run keeps nothing (cancelled, or a row failed), before its
  // transaction is dropped: what the rule took for it outside the
  // transaction (codes drawn from a sequence) given back.
  virtual void abandona(data::Work&) {}
  // After the commit: rows of another database that only make sense once
  // the run's rows are kept (written each by itself).
  virtual void depoisDeGravar(data::DataModule&) {}
  // The table most of its rows go to: a run that adds many rows there has
  // that table's indexes measured again.
  virtual QString tabela() const { return {}; }
  // What the progress and the refusals name the row by.
  virtual QString chave(const LinhaPlanilha& l) const { return l.campo(1); }
  // How the end of a run calls the rows it passed over as already there,
  // after their count ("2 LINHA(S) JÁ IMPORTADA(S)").
  virtual QString comoExistentes() const;
  // The sheet rows the run walks, set before inicia (the codes a rule may
  // draw for them in one step).
  int linhasDaFolha = 0;
};

// What a run calls the rows it passed over: already in the registry (the
// default), or stored by a run before.
inline const QString kJaCadastradas = QStringLiteral("DEIXADA(S) DE LADO POR JÁ ESTAR(EM) CADASTRADA(S)");
inline const QString kJaImportadas = QStringLiteral("JÁ IMPORTADA(S)");

struct Recusa {
  int linha = 0;  // sheet row, from 1
  QString chave;
  QString motivo;
};

struct Resultado {
  enum class Estado { Pronto, Fim, Cancelado, Erro };
  Estado estado = Estado::Pronto;
  int gravadas = 0;
  int ignoradas = 0;
  int existentes = 0;  // passed over as already there
  QString comoExistentes;  // what the rule calls them
  QVector<Recusa> recusas;
  int linha = 0;  // sheet row (from 1) where a cancel, an error or an end mark stopped the run
  QString erro;
  QString aviso;  // what failed after the run's rows were kept
  // Pronto or Fim: what was written was kept.
  bool gravou() const { return estado == Estado::Pronto || estado == Estado::Fim; }
};

// Sheet rows done so far, for a window's progress (set by the worker, read
// by the user-interface thread).
struct Andamento {
  std::atomic<int> feitas{0};
  std::atomic<int> total{0};
};

// Walks the grid rows from primeiraLinha (from 1) to the sheet's last, with
// nCampos fields each, through the rule, in one transaction on dm's
// databases (on the calling thread: a window runs it on a worker with
// connections of its own). Never throws: a failure is the result's Erro.
Resultado executa(data::DataModule& dm, const excel::Folha& folha, const QHash<int, int>& mapa, int nCampos,
                  int primeiraLinha, Regra& regra, const std::atomic<bool>* cancelado = nullptr,
                  Andamento* andamento = nullptr);

// The same on connections of its own on dm's databases, opened and closed
// in the calling thread (the worker's).
Resultado executaAParte(data::DataModule& dm, const excel::Folha& folha, const QHash<int, int>& mapa, int nCampos,
                        int primeiraLinha, Regra& regra, const std::atomic<bool>* cancelado = nullptr,
                        Andamento* andamento = nullptr);

// A data module whose three connections are new ones on dm's databases:
// for work on another thread, which may not use dm's.
std::unique_ptr<data::DataModule> conexoesProprias(data::DataModule& dm);

// One transaction over the databases given (one to three).
std::unique_ptr<data::Work> abreWork(data::DataModule& dm, const QVector<data::DbKind>& bancos);

// The message at the end of a run.
QString mensagemFinal(const Resultado& r);

// The workbook of refused rows: the title in A1, the heads in row 2, one
// refused row per line from row 3 (sheet row, key, reason).
excel::NovaPlanilha planilhaRecusas(const QString& titulo, const QVector<Recusa>& recusas);

// ---- conversions the row rules share

// The text widths of a table of the catalogue, looked up by column name:
// a value too long for its column, as the refusal says it ("NOME COM MAIS
// DE 80 CARACTERES"); nullopt when every text fits.
class Larguras {
 public:
  explicit Larguras(const QString& tabela);
  std::optional<QString> excede(const data::Values& valores) const;

 private:
  QHash<QString, int> m_largura;  // upper-case column -> characters
};
// The same, once.
std::optional<QString> excedeColunas(const QString& tabela, const data::Values& valores);

// A CNPJ or CPF cell without the separators of its mask, each taken out
// once where it first stands (the untouched mask reads as the zero CNPJ).
QString semSeparadores(const QString& registro);

// A whole number of a cell ("12", "12,0"); nullopt for anything else.
std::optional<int> inteiro(const QString& texto);

// Keys of a table handed out one after the other during a run: the highest
// plus one read once, then counted on; a key another workstation took in
// the meantime is passed over. A registry's codes given once come from its
// sequence: as many as the run may need drawn in one step at its first row
// (another desk's new record draws past them), the ones left over given
// back at its end when nobody drew since, and all of them when the run
// keeps nothing.
class ProximaChave {
 public:
  // linhas: how many keys the run may need (the sheet's rows).
  ProximaChave(data::Records& r, QString tabela, QString coluna, data::Where escopo = {}, int linhas = 1);
  // Inserts the values under the next free key and returns it.
  int insere(data::Values valores);
  // The run ends keeping its rows (devolveSobras) or none (devolveTodas):
  // the codes drawn for it and not kept go back to the sequence when they
  // are still its last.
  void devolveSobras();
  void devolveTodas();
  // The codes drawn in one step for the run (first, last), once drawn.
  std::optional<std::pair<int, int>> sorteadas() const {
    if (!m_sorteou || m_ate < m_de) return std::nullopt;
    return std::pair{m_de, m_ate};
  }

 private:
  data::Records& m_r;
  QString m_tabela, m_coluna;
  data::Where m_escopo;
  int m_linhas;
  std::optional<int> m_ultima;  // the last key tried
  // the codes drawn in one step: the first, the last, the next to give
  bool m_sorteou = false;
  int m_de = 0, m_ate = -1, m_proxima = 0;
  std::optional<int> m_gravada;  // the last code a row kept
};

}  // namespace tools::importacao
