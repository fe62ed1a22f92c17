#pragma once
#include <QString>
#include <QVariantMap>
#include <QVector>

#include "data/Records.h"
#include "platform/db/Db.h"

// The customer record (CLIENTE, main database) and its storage
// conventions, for every writer and reader of customers:
// - a text left empty is stored as ".." and read back as empty;
// - masked texts keep their literals: postal code "99999-999" (untouched:
//   "     -   "), CNPJ "99.999.999/9999-99" (untouched "  .   .   /    -  "),
//   CPF "999.999.999-99";
// - long texts are blobs of Windows-1252 text;
// - a new code is the highest code plus one (no generators);
// - the insert names no columns and binds one parameter per column, in the
//   table's order, which is the order of colunas() below.
namespace registry::cliente {

enum class Tipo { Texto, Inteiro, Data, Blob };

struct Coluna {
  const char* nome;
  Tipo tipo;
};

// The 59 columns in table order.
const QVector<Coluna>& colunas();
QStringList nomesColunas();

// Columns kept in the layout only: every save writes ".." into them.
const QStringList& colunasSempreVazias();

// SITUACAO
enum Situacao { Ativado = 0, Desativado = 1, Bloqueado = 2, EmPotencial = 3 };
// "ATIVADO", "DESATIVADO", "BLOQUEADO", "EM POTENCIAL"; empty for another value.
QString textoSituacao(int situacao);
// The condition of the lists that leave out inactive and potential customers.
inline data::Where listasDiarias() {
  return data::Where().add("SITUACAO", data::Where::Op::Ne, 1).add("SITUACAO", data::Where::Op::Ne, 3);
}

// CLINOTFISELE.SITNOT: -1 no setting, 0 special regime, 1 Simples, 2 normal.
enum SituacaoNfe { SemConfiguracao = -1, RegimeEspecial = 0, SimplesNacional = 1, Normal = 2 };

// "insert into CLIENTE values (:CODIGO, :NOME, ...)", one parameter per
// column in table order.
QString comandoInsere();

// Binds the values of a customer (column name -> value, any case) to a
// statement with a parameter per column: a text not given or empty becomes
// "..", an integer 0, a date null, a blob Windows-1252 text ("" when not
// given); SELECIONADO and TIPPED are 0 and the layout-only columns "..".
void bindRegistro(db::Query& q, const QVariantMap& valores);

// Inserts a customer with the conventions above; the code must be set.
void insere(db::Connection& main, const QVariantMap& valores);

// "update CLIENTE set NOME=:NOME, ... Where CODIGO=:CODIGO": every column
// but the key and TIPPED, which keeps the value it was created with.
QString comandoAltera();
// Updates a customer with the conventions above (SELECIONADO 0, the
// layout-only columns ".."); false when no customer has the code.
bool altera(db::Connection& main, const QVariantMap& valores);

// The next customer code: the highest plus one (1 for an empty table).
int proximoCodigo(db::Connection& main);

// Satellites of a customer, their columns in table order (keys first).
const QStringList& colunasCliBan();        // CODCLI, SEQ, BANCO, CONTA, AGENCIA, TELEFONE
const QStringList& colunasCliRefCom();
const QStringList& colunasCliSoc();
const QStringList& colunasCliComFic();
const QStringList& colunasCliNotFisEle();
const QStringList& colunasCliObs();
// The next SEQ of a customer in CLIBAN, CLIREFCOM or CLISOC.
int proximaSequencia(db::Connection& main, const QString& tabela, int codCli);

}  // namespace registry::cliente
