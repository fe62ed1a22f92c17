#pragma once
#include <QString>
#include <optional>

#include "data/DataModule.h"
#include "platform/core/Money.h"
#include "platform/nfe/Nfe.h"

// An NF-e file a manufacturer issued to a customer, read for the billing
// window: the manufacturer by the issuer's CNPJ, the customer by the
// recipient's CNPJ or CPF, the invoice's number, date, net value and
// quantity, and its carrier, registered the first time it is met.
namespace billing::notafiscal {

inline const QString kNaoSelecionada = QStringLiteral("NOTA NÃO SELECIONADA");
inline const QString kEmissorInvalido = QStringLiteral("CNPJ/CPF DO EMISSOR INVÁLIDO");
inline const QString kClienteInvalido = QStringLiteral("CNPJ/CPF DO CLIENTE INVÁLIDO");
inline const QString kSemRepresentada = QStringLiteral("REPRESENTADA NÃO ENCONTRADA PELO CNPJ ");
inline const QString kSemCliente = QStringLiteral("CliRESENTADA NÃO ENCONTRADA PELO CNPJ ");

struct Leitura {
  QString mensagem;  // why the file was refused; empty when read
  nfe::Nota nota;
  QString cnpjEmitente, cnpjCliente, cnpjTransportadora;  // as registered ("99.999.999/9999-99")
  int codRep = 0, codCli = 0;
  QString nomeRepresentada, nomeCliente;
  core::Money quantidade;  // the items' qCom summed
  bool ok() const { return mensagem.isEmpty(); }
};

// What the invoice bills: its bill's net value (cobr/fat/vLiq), or, for a
// sale without a bill, the invoice's total (total/ICMSTot/vNF).
core::Money valorFaturado(const nfe::Nota& n);

// A CNPJ or CPF in its registered form; empty when it is neither.
QString documento(const QString& numero);

// The invoice's values checked as typed ones are (the value billed not
// negative, each item's unit value, quantity and IPI through
// documents::validaValoresItem): nullopt when they may be posted, else why
// not, naming the item and the element.
std::optional<QString> confereValores(const nfe::Nota& n);

// Reads the file and finds its manufacturer and customer. A file refused
// says why after kNaoSelecionada. Throws db::Error.
Leitura le(data::DataModule& dm, const QString& caminho);

// The invoice's carrier, by its CNPJ, registered with ".." in the columns
// the invoice does not give when there is none yet; 0 when the invoice
// names no carrier. name: its name; cortado: it was registered now with its
// name cut to the column's kTamanhoNomeTransportadora characters.
constexpr int kTamanhoNomeTransportadora = 40;
inline const QString kNomeCortado = QStringLiteral("O NOME DA TRANSPORTADORA TEM MAIS DE 40 LETRAS - FOI CADASTRADA COMO: ");
int transportadora(data::DataModule& dm, const Leitura& l, QString* nome = nullptr, bool* cortado = nullptr);

}  // namespace billing::notafiscal
