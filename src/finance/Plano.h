#pragma once
#include <QString>
#include <QStringList>
#include <QVector>
#include <array>
#include <optional>

#include "data/Records.h"
#include "platform/db/Db.h"

namespace data {
class DataModule;
}

// The financial chart of accounts (PLACONFIN) and its level masks (the one
// row of GRAUPLACON): the layout of expanded codes, the checks of a new
// code, superior accounts, types, reduced codes and the accounts an entry
// may be posted to. Widget-free; the chart window (132), the entry window
// (133), the report (136) and the balance (137) call it.
namespace finance::plano {

using Graus = std::array<int, 6>;

extern const QString kSemGraus;  // "VOCÊ DEVE CADASTRAR OS GRAUS PARA O PLANO DE CONTAS"
// An entry whose account is not in the chart: what the user does about
// it, the chart window's number and place.
extern const QString kContaNaoEncontrada;

// The level counts, nullopt while the installation has none.
std::optional<Graus> leGraus(db::Connection& main);
// The length of a code under the counts: the digits and a '.' per used
// level after the first.
int comprimento(const Graus& g);
// The entry mask of the expanded-code field: '#' per digit, the dots, then
// blanks up to 20 characters ("#.##.###" and 12 blanks for 1, 2, 3).
QString mascara(const Graus& g);
// How a code looks under counts not yet saved: "0.00.000" for 1, 2, 3.
QString comoFica(const Graus& g);
// Why the counts cannot be saved: a first level of 0 (no type digit), a
// layout over 20 characters, or a change while accounts exist (nothing
// converts their codes). Empty when they can.
QString recusaGraus(db::Connection& main, const Graus& g);
// Saves the counts the user changed since the window read them (lidos;
// nullopt: there were none, and the row is made), never the window's copy
// over another workstation's save: a count it changed too is
// ChangedMeanwhile, and so are counts that no longer pass recusaGraus once
// joined to that workstation's (nothing written); a row it deleted, Gone.
// Throws db::Error.
data::SaveOutcome gravaGraus(db::Connection& main, const Graus& g, const std::optional<Graus>& lidos);
inline const QString kGrausAlterados = QStringLiteral("OUTRO USUÁRIO ALTEROU OS GRAUS - ELES FORAM RECARREGADOS");
inline const QString kGrausExcluidos = QStringLiteral("OUTRO USUÁRIO EXCLUIU OS GRAUS - NADA FOI GRAVADO");

// The superior account's code (the last used segment made zeros, the
// first segment never), empty for an account of level 1.
QString superior(const QString& codigo);
// The account's type from its first character: 1 receivables, 2 payables,
// 3; 0 when it is none of these.
int tipoDaConta(const QString& codigo);

// Whether entries may be posted to an account of that code: only to one
// whose last segment reads as a number other than 0.
enum class Lancavel { Sim, NivelZero, Invalido };
Lancavel lancavel(const QString& codigo);

// The checks of a new expanded code (blanks already removed): the length
// of the layout, unbroken levels, an existing superior account. The
// messages to show, in order; empty when the code passes. semGraus when
// there are no counts at all (the level panel must be filled first).
struct Verificacao {
  QStringList mensagens;
  bool semGraus = false;
  bool ok() const { return mensagens.isEmpty() && !semGraus; }
};
Verificacao validaContaExpandida(db::Connection& main, const QString& codigo);
// What leaving the expanded code of a new account checks: the code not yet
// in the chart, then validaContaExpandida. The description is not looked
// at: it is typed after the code.
Verificacao confereCodigo(db::Connection& main, const QString& codigo);
// Whether another account already has that name (upper case, trimmed).
bool descricaoExiste(db::Connection& main, const QString& descricao);

struct Conta {
  int codRed = 0;
  QString codigoExpandido;
  QString descricao;
  int tipo = 0;
  int codEmp = 0;
  int contrapartida = 0;
};

// An entry of one kind (1 receivable, 2 payable) given an account of the
// other: which kind the account is, and that its first digit says so.
QString contaDeOutroTipo(const Conta& c, int tipo);
// The account list of an entry kind is empty: what the chart still needs.
QString semContasDoTipo(int tipo);

std::optional<Conta> conta(db::Connection& main, int codRed);
// Of one type (0: every type), by reduced or expanded code.
QVector<Conta> contas(db::Connection& main, int tipo = 0, bool porExpandido = false);

// The supplier an entry on the account gets by default: the account's
// CODEMP, else that of the accounts above it, digit by digit from the
// right (the first segment never zeroed); 0 without any.
int buscaCodEmp(db::Connection& main, const QString& codigo);

// Saves an account (codRed 0: a new one, which gets the highest reduced
// code plus one). A new account must pass every check its fields pass
// when left (code and description not yet in the chart, the layout, the
// superior account); every account needs a description and a type of 1,
// 2 or 3. The refusal's messages, or the reduced code saved.
struct Gravacao {
  QStringList recusa;
  int codRed = 0;
  bool ok() const { return recusa.isEmpty(); }
};
Gravacao gravaConta(db::Connection& main, Conta c);
// The same checks alone (the window saves through its registry pattern):
// the messages of the refusal, empty when the account may be saved.
QStringList confereConta(db::Connection& main, const Conta& c);
// Blanks removed from the code, the description in upper case, the type
// from the code.
Conta normalizada(Conta c);

// Deletes an account unless titles or another account's counterpart hold
// it: then the refusal ("Conta usada por 2 lançamentos financeiros").
std::optional<QString> eliminaConta(data::DataModule& dm, int codRed);

}  // namespace finance::plano
