#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QVector>
#include <optional>

#include "data/Records.h"
#include "platform/db/Db.h"

// The manufacturer record (REPRES, transfer database) and its storage
// conventions, for the manufacturer registry and every reader:
// - 49 columns in a fixed order; the insert names no columns and binds one
//   parameter per column in that order;
// - texts are never stored empty: ".." (read back as empty); numbers 0;
//   REFERENCIABANCARIA " ", QTDFRA and LANREF 0 always;
// - FIGURA holds the bytes of a JPEG logo; the insert leaves it null unless
//   a logo was picked, and the update writes it only when a new one was;
// - a new code is the last code plus one (1 on an empty table); ESTADO 1 is
//   a deactivated manufacturer, which the document windows' lists leave out;
// - PEDSEQ is the manufacturer's own document sequence, which every new
//   order, quote, warranty claim or bonus shipment advances.
namespace registry::representada {

enum class Tipo { Texto, Inteiro, Real, Blob, Figura };

struct Coluna {
  const char* nome;
  Tipo tipo;
};

// The 49 columns in table order.
const QVector<Coluna>& colunas();
QStringList nomesColunas();

// "insert into REPRES values (:CODIGO, :NOME, ...)".
QString comandoInsere();
// The update of every column but CODIGO (FIGURA only with comFigura).
QString comandoAltera(bool comFigura);

// The condition that leaves deactivated manufacturers out (a manufacturer
// whose ESTADO was never set counts as active).
inline data::Where ativas() { return data::Where().add("ESTADO", data::Where::Op::NeOrNull, 1); }

// PRIORIDADE: what the document header shows.
enum Cabecalho { SemEscolha = -1, RazaoSocial = 0, NomeFantasia = 1, Logotipo = 2, EmBranco = 3 };
// PEDREP: the number printed in the document header.
enum NumeroImpresso { Ambos = 0, SoSequencial = 1, SoDigitado = 2 };

// The document layouts (TIPORELATORIO is the index in this list).
const QStringList& layouts();

// Binds the values of a manufacturer (column name -> value, any case) with
// the conventions above. A logo is taken from "FIGURA" (a QByteArray) only
// when comFigura; otherwise it is bound null (the insert) or left out (the
// update's statement has no parameter for it).
void bindRegistro(db::Query& q, const QVariantMap& valores, bool comFigura);

// The next code: the last of "select * from REPRES ORDER BY CODIGO" plus one.
int proximoCodigo(db::Connection& trans);
// Inserts a manufacturer (the code must be set). Throws db::Error.
void insere(db::Connection& trans, const QVariantMap& valores, bool comFigura);
// Updates every column of a manufacturer but its code; FIGURA only with
// comFigura, so a stored logo survives every other save. Throws db::Error.
void altera(db::Connection& trans, const QVariantMap& valores, bool comFigura);

// The row of a code (upper-case column names; texts as stored), or nullopt.
std::optional<QVariantMap> carrega(db::Connection& trans, int codigo);
// A stored text as shown: ".." reads back as empty.
QString texto(const QVariantMap& row, const char* coluna);

// Takes the next number of the manufacturer's own sequence: PEDSEQ + 1,
// stored back with "update  Repres set  PedSeq=:PedSeq Where CODIGO=:CODIGO"
// and returned. Throws db::Error (also for an unknown manufacturer).
int avancaPedSeq(db::Connection& trans, int codigo);

}  // namespace registry::representada
