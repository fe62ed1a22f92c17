#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

#include "data/Records.h"
#include "platform/db/Db.h"

// The manufacturer record (REPRES, transfer database) and its storage
// conventions, for the manufacturer registry and every reader:
// - every column is written by name, the types and lengths the catalogue's;
// - texts are never stored empty: ".." (read back as empty); numbers 0;
//   REFERENCIABANCARIA " ", QTDFRA and LANREF 0 always; the one-character
//   texts (IPIINCIDE, ITEM) 'S' or 'N';
// - FIGURA holds the bytes of a JPEG logo; the insert leaves it null unless
//   a logo was picked, and the update writes it only when a new one was;
// - a new code is the highest code plus one (1 on an empty table), taken at
//   the insert; ESTADO 1 is a deactivated manufacturer, which the document
//   windows' lists leave out;
// - PEDSEQ is the manufacturer's own document sequence, which every new
//   order, quote, warranty claim or bonus shipment advances.
namespace data {
class DataModule;
}

namespace registry::representada {

// The condition that leaves deactivated manufacturers out (a manufacturer
// whose ESTADO was never set counts as active).
inline data::Where ativas() { return data::Where().add("ESTADO", data::Where::Op::NeOrNull, 1); }

// PRIORIDADE: what the document header shows.
enum Cabecalho { SemEscolha = -1, RazaoSocial = 0, NomeFantasia = 1, Logotipo = 2, EmBranco = 3 };
// PEDREP: the number printed in the document header.
enum NumeroImpresso { Ambos = 0, SoSequencial = 1, SoDigitado = 2 };

// The document layouts (TIPORELATORIO is the index in this list).
const QStringList& layouts();

// The values of a manufacturer (column name -> value, any case) as stored,
// with the conventions above, CODIGO included. A logo is taken from
// "FIGURA" (a QByteArray) only when comFigura; otherwise it is stored null
// (novo) or left out (an update keeps the stored one).
data::Values valores(const QVariantMap& valores, bool comFigura, bool novo);

// Inserts a manufacturer under the code it names. Throws db::Error.
void insere(db::Connection& trans, const QVariantMap& valores, bool comFigura);
// Inserts a manufacturer under the next code (retried when another
// workstation took it first) and returns the code. Throws db::Error.
int inclui(db::Connection& trans, const QVariantMap& valores, bool comFigura);
// Updates every column of a manufacturer but its code; FIGURA only with
// comFigura, so a stored logo survives every other save. Throws db::Error.
void altera(db::Connection& trans, const QVariantMap& valores, bool comFigura);

// The row of a code (upper-case column names; texts as stored, memos as
// text, FIGURA as bytes), or nullopt.
std::optional<QVariantMap> carrega(db::Connection& trans, int codigo);
// A stored text as shown: ".." reads back as empty.
QString texto(const QVariantMap& row, const char* coluna);

// The manufacturer as the window loaded it, for its next save to write only
// what the user changed since (data::Records::saveChanges): its row with
// valores() of the window's values then, and its settings string.
struct Carregada {
  data::AsLoaded representada;
  QString parEmp;
};
// grava's answer when another workstation stored meanwhile another value in
// a field the user changed: nothing was saved.
inline constexpr int kAlteradaEmOutraEstacao = -1;
// The save of the manufacturer registry: the manufacturer (a new one, its
// CODIGO 0 or missing, under the next code) and its options (PAREMP:
// paremp::gravaCaixas) in one transaction, so that a refused statement
// leaves neither half stored. A manufacturer the window loaded (carregada)
// gets only what the user changed since (its order sequence, say, stays
// what the desks' orders took meanwhile): kAlteradaEmOutraEstacao when
// another workstation stored another value in one of those fields, 0 when
// it deleted the manufacturer, nothing stored. Returns the code. Throws
// db::Error.
int grava(data::DataModule& dm, const QVariantMap& valores, bool comFigura, bool dataFaturamento,
          const QList<int>& ticados, const Carregada* carregada = nullptr);

// Creates the folder of the PDF copies of the manufacturer's documents
// (DIREMAIL as typed, a Windows path or a local one) with its missing
// parents. True when it exists afterwards or none is named.
bool criaPastaPdf(const QString& dirEmail);

// Takes the next number of the manufacturer's own sequence: PEDSEQ + 1,
// stored back and returned. Throws db::Error (also for an unknown
// manufacturer).
int avancaPedSeq(db::Connection& trans, int codigo);

}  // namespace registry::representada
