#pragma once
#include <QSet>
#include <QString>
#include <QVector>
#include <functional>
#include <memory>
#include <optional>

#include "data/Records.h"

// What other records hold of a registry's record: a deleted region left its
// code in customers and cities, whose next save then failed. Every deletion
// of a registry's record asks here first and is refused while anything
// holds it, with a message that says what and how many. A record whose
// deletion takes its holders along (a customer its documents, invoices,
// titles, released commission and financial entries; an order its
// invoices, titles and released commission) is counted here too, for the
// question that names them: a title by whether it was paid, an entry by
// whether anything of it was, rows of a customer's orders whatever
// customer they carry.
//
// Most records are held by their code (a customer's region, a document's
// salesperson); some by their name, as the system stores the name rather
// than the code: a city by name and state in the customers' addresses; a
// collection, a colour and a payment condition by their description in the
// products and documents of the same manufacturer (a record of manufacturer
// 0, every manufacturer's, in those of any manufacturer). A size grid is
// held by manufacturer and grid number. A name is compared as the holding
// column keeps it (cut to its width). A name that another record of the
// registry still gives the holder (the same description for the same
// manufacturer, or for every manufacturer) is not a use of this one, so a
// duplicate can go; a blank name ("" or "..") names nothing.
//
//   data::Usos usos(dm);
//   if (const auto recusa = usos.recusa("REGIAO", data::Where::eq("CODIGO", 3)))
//     Mensagem(*recusa);  // "Região usada por 3 clientes e 1 cidade"
namespace data {

class DataModule;

// One kind of holder and how many of it.
struct Uso {
  QString singular;  // "cliente"
  QString plural;    // "clientes"
  int quantos = 0;
  bool operator==(const Uso&) const = default;
};

class Usos {
 public:
  explicit Usos(DataModule& dm);
  // Counted inside a transaction (a deletion that checks what it was told
  // it would take).
  explicit Usos(Work& w);
  ~Usos();
  Usos(const Usos&) = delete;
  Usos& operator=(const Usos&) = delete;

  // Whether other tables hold the records of the table (a registry of the
  // catalogue of uses).
  static bool registrado(Name tabela);
  // How messages name one record of the registry ("Região"); empty for a
  // table that is none.
  static QString nome(Name tabela);

  // The holders of the record of the table that meets chave, each kind once
  // (documents counted once however many of their items hold it), in the
  // catalogue's order, only those with some. Empty when nothing holds it,
  // when there is no such record or when the table is no registry of the
  // catalogue. Throws db::Error.
  QVector<Uso> de(Name tabela, const Where& chave);
  // The same for a record already read (a loop over a whole registry).
  QVector<Uso> de(Name tabela, const Row& registro);

  // The records of the table that something holds by code, among those
  // whose columns have the values given (a manufacturer's products), each
  // as chave() gives it: one read of each holder table, for a deletion of
  // many that leaves those. Throws db::Error.
  QSet<QString> chavesEmUso(Name tabela, const Values& fixos);
  // A record's key columns' values joined, as chavesEmUso gives them.
  static QString chave(Name tabela, const Row& registro);

  // The holders of every record of the table (a deletion of them all),
  // as de() counts them; rows that hold a record by name are left out.
  QVector<Uso> deTodos(Name tabela);

  // Moves every row that holds the record of the table (whose key is one
  // column) by its code, from one code to another, inside the work: its
  // holders of the catalogue and the rows that are its own (a customer's
  // contacts, banks, notes, numbers at the manufacturers), so that a record
  // known here under another code takes them all along. The registry's row
  // itself is not touched. Returns the rows moved. Throws db::Error (a row
  // the new code already holds under the same key: nothing moves once the
  // work is dropped).
  static int passaCodigo(Work& w, Name tabela, const QVariant& de, const QVariant& para);
  // Deletes, inside the work, the rows that are the record's own (those
  // passaCodigo moves besides its holders): a deletion of the record leaves
  // none of them for the next one given its code. Throws db::Error.
  static void eliminaProprios(Work& w, Name tabela, const QVariant& codigo);
  // Those rows' tables (the ones passaCodigo moves besides the holders and
  // eliminaProprios deletes): each with its column of the record's code
  // and the condition, besides that column, of the record's rows in a table
  // that holds several kinds' (a customer's contacts).
  struct Satelite {
    QString tabela, coluna;
    Where dono;
  };
  static QVector<Satelite> satelites(Name tabela);

  // The refusal of the deletion of that record: nullopt when nothing holds
  // it. Throws db::Error.
  std::optional<QString> recusa(Name tabela, const Where& chave);

  // Adds b's counts to a's, kind by kind (a kind new to a at its end);
  // kinds without a count are left out.
  static void soma(QVector<Uso>& a, const QVector<Uso>& b);

  // "Região usada por 3 clientes e 1 cidade" (the registry's name, its
  // gender, the counts with thousands dots); empty without uses.
  static QString mensagem(Name tabela, const QVector<Uso>& usos);
  // "3 clientes e 1 cidade" (any count with its noun: "1.234 clientes").
  static QString lista(const QVector<Uso>& usos);
  // What a question adds about the holders that go with a deletion:
  // "\n\nVão junto: 2 pedidos e 1 título pago."; empty without any.
  static QString vaoJunto(const QVector<Uso>& usos);

 private:
  Records& records(DbKind db);
  // The rows of the table that meet w, each as its columns' values joined
  // (as chave() joins a key): streamed, or read inside the work.
  void percorre(Records& r, Name tabela, const Where& w, const QStringList& colunas,
                const std::function<void(const QString&)>& chave);
  DataModule* m_dm = nullptr;
  Work* m_work = nullptr;
  std::unique_ptr<Records> m_records[3];
};

}  // namespace data
