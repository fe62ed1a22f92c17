#pragma once
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <QVector>
#include <memory>
#include <optional>

#include "data/DataModule.h"
#include "data/Records.h"

namespace report {
class Report;
}

// The titles panel of the billing window: the order's titles (of one
// invoice, or all), the checks of a value typed in the grid, the order's
// value as it was sent, and the collection list of the titles, previewed
// or written as a PDF to mail to the customer.
namespace billing::cobranca {

// The order's titles, of one invoice when given, in manufacturer and SEQ
// order.
QVector<data::Row> titulos(data::DataModule& dm, int pedido, const std::optional<QString>& nf);

// The text typed for a title's column as the value to store; nullopt when
// it does not fit the column.
std::optional<QVariant> valorTitulo(const QString& coluna, const QString& texto);

// "Enviado para a empr: ###,##0.00" with the order's value as sent
// (PEDCOM.VALTOTPED), or with 0,00 when it has none (semValor then true).
QString textoEnviado(data::DataModule& dm, int pedido, bool* semValor = nullptr);
inline const QString kNaoEnviado = QStringLiteral("NÃO FOI ENVIDADO PARA A EMPRESA COM A TABELA DIFERENTE");

struct Impressao {
  int pedido = 0;
  QVector<data::Row> titulos;
  QString faturado, prazo, observacao;
  bool porEmail = false;
};

// The collection list: the firm's logo and the manufacturer's and
// customer's data, one line per title, the total and the observation.
std::unique_ptr<report::Report> relatorio(data::DataModule& dm, const Impressao& imp);

// The customer of the titles (CLIENTE row of the first title's CODCLI).
std::optional<data::Row> clienteDosTitulos(data::DataModule& dm, const Impressao& imp);

// The PDF's name: "TitCob_" + the customer's name + "_" + ddmmyyyyhhmmss,
// every blank as "_", with ".pdf".
QString nomePdf(const QString& cliente, const QDateTime& quando);

inline const QString kAssunto = QStringLiteral("DÉBITO(S) DO CLIENTE ");
inline const QString kCorpo = QStringLiteral("DÉBITO(S) DO CLIENTE");

}  // namespace billing::cobranca
