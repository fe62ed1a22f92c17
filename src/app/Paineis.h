#pragma once
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QVector>
#include <memory>
#include <optional>

#include "data/Consultas.h"
#include "data/Records.h"
#include "platform/core/Money.h"

namespace report {
class Report;
}

// What the main window's panels over the customer list ask of the
// databases: the customer's notes, titles, group, contacts and numbers at
// the manufacturers, today's birthdays and the salespeople of the update
// panel; and the two reports they print.
namespace app::paineis {

// ---------------------------------------------------------------- customer

// The customer's row (CLIENTE), or nullopt when there is no such customer.
std::optional<data::Row> cliente(db::Connection& main, int codigo);
// A salesperson's name, or nullopt.
std::optional<QString> nomeVendedor(db::Connection& trans, int codigo);

// ---------------------------------------------------------------- notes

using data::consulta::ObservacaoCliente;

// Writes the note as every group member's note for the manufacturer,
// deactivated members too (their earlier notes for that manufacturer are
// replaced; those for other manufacturers stay), all or none. Returns the
// number of members; nullopt when the group has no GRUCLI row.
std::optional<int> gravaObservacaoGrupo(db::Connection& main, int grupo, int codRep, const ObservacaoCliente& o);

// The note's report ("OBSERVAÇÃO DO CLIENTE"): the customer's block and
// the note's text.
std::unique_ptr<report::Report> relatorioObservacao(const data::Row& cliente, const QString& texto);

// ---------------------------------------------------------------- titles

// The situation filter of the debts panel, as the items of its radio group.
enum class TipoDebito { Todos = 0, Quitados = 1, Abertos = 2 };

// The customer's titles (DEBCLI): with no manufacturer (0) in due-date and
// invoice order, else that manufacturer's in the table's order.
db::Rows titulos(db::Connection& trans, int codCli, TipoDebito tipo, int codRep = 0);
// The customer's titles of one invoice or one order, whatever their
// situation; the whole value must match (an order that is not a number
// matches nothing).
db::Rows pesquisaTitulos(db::Connection& trans, int codCli, bool porPedido, const QString& texto);
// Deletes one title (key: manufacturer and sequence).
void eliminaTitulo(db::Connection& trans, int representada, int seq);
// The columns of a title the debts panel lets the user change: every one
// it shows but the manufacturer, part of the title's key.
bool tituloAlteravel(const QString& coluna);
// Whether the column is a date: typed in a date field, as every date.
bool tituloEmData(const QString& coluna);
// The text typed for a title's column as the value to store; nullopt when
// it does not fit the column (a date is dd/mm/aaaa, the situation 0, 1 or
// 2, a value not negative). Empty clears what may be empty (payment date,
// days overdue, texts).
std::optional<QVariant> valorTitulo(const QString& coluna, const QString& texto);
// A title's column changed in the panel's grid: lido is the title's row as
// the grid read it (its key included), and the value is written only where
// it differs from that, never over another workstation's save of the
// column since (data::Records::saveChanges). Throws db::Error.
data::SaveOutcome alteraTitulo(db::Connection& trans, const QVariantMap& lido, const QString& coluna,
                               const QVariant& valor);
// What a title's cell says when another workstation changed the column
// too (the titles then shown as stored), or deleted the title.
inline const QString kTituloAlterado = QStringLiteral("OUTRO USUÁRIO ALTEROU ESTE TÍTULO - ELE FOI RECARREGADO");
inline const QString kTituloExcluido = QStringLiteral("OUTRO USUÁRIO EXCLUIU ESTE TÍTULO - NADA FOI GRAVADO");

// The commission on a title of an order: the order's manufacturer
// percentage on the title's value, less the title's share of the order's
// IPI and ST when the manufacturer (COMIPI 1) pays none on taxes. An order
// of value 0 has no tax share: the commission is then on the whole title.
core::Money comissaoTitulo(core::Money valor, const data::Row& pedido, const std::optional<data::Row>& representada);

// The print list of the customer's titles (TDebCli): one row per title
// whose order exists, with the fields of the printed debt list, in the
// order of ORDEM (manufacturer, due date, customer, invoice).
QVector<QVariantMap> listaDebitos(db::Connection& main, db::Connection& trans, int codCli, int codRep,
                                  TipoDebito tipo);
struct TextosDebitos {
  QString periodo = QStringLiteral("SEM DATA");
  QString firma;       // the firm's name
  QString cliente;     // FilCliR
  QString representada = QStringLiteral("Sem Filtro Representada");  // FilRepR
};
// "DÉBITOS DOS CLIENTES": the titles grouped by manufacturer and customer
// with their sums.
std::unique_ptr<report::Report> relatorioDebitos(const QVector<QVariantMap>& lista, const TextosDebitos& textos);

// ---------------------------------------------------------------- group, contacts, numbers

struct Grupo {
  int codigo = 0;
  QString descricao;
};
// The customer's group; nullopt when the customer cannot be read or its
// group has no GRUCLI row.
std::optional<Grupo> grupoDoCliente(db::Connection& main, int codCli);
// The group's members that are not deactivated, by code.
QVector<data::Row> membrosGrupo(db::Connection& main, int grupo);

// The customer's own contacts (CONTATOS of ASSOCIA 1).
db::Rows contatosCliente(db::Connection& main, int codCli);

// The customer's numbers at the manufacturers (TNumCli), numbered from 1;
// a manufacturer that does not exist gives an empty name.
struct NumeroCliente {
  int id = 0;
  QString numero;
  QString representada;
};
QVector<NumeroCliente> numerosCliente(db::Connection& main, db::Connection& trans, int codCli);

// ---------------------------------------------------------------- birthdays

// The contacts whose birthday ("dd/mm") is that day.
db::Rows aniversariantes(db::Connection& main, const QDate& dia);
// The text padded on the right with blanks to the width; a longer one whole.
QString CompletaComEspacos(const QString& texto, int largura);
// A line of the birthday memo: a contact's name and e-mail.
QString linhaAniversariante(const QString& nome, const QString& email);

// ---------------------------------------------------------------- salespeople

// The salespeople by name (NOME, CODIGO, ATIVADO): the active ones only
// (ATIVADO other than 1), or every one.
db::Rows vendedores(db::Connection& trans, bool todos);

}  // namespace app::paineis
