/*
 * Turns an NF-e file into the Leitura the billing window works from, and finds or registers its
 * carrier. le() parses the file, then checks issuer, values, quantity sum and recipient before it
 * queries a table, and stops at the first refusal with mensagem set. What was filled up to there
 * stays, so ok() has to be asked before the codes are used. transportadora() works on that Leitura
 * afterwards and is the part that writes, adding a TRANSP row when the CNPJ has none.
 */
#include "billing/NotaFiscal.h"

#include <stdexcept>

#include "data/Records.h"
#include "documents/ValoresItem.h"
#include "platform/core/CpfCnpj.h"

namespace billing::notafiscal {

using data::Where;

// The digit count picks the check, 14 for a CNPJ and 11 for a CPF. Punctuation is dropped first,
// so 12.345.678/0001-95 and 12345678000195 give the same text, the form le() searches the tables
// by.
QString documento(const QString& numero) {
  const QString d = core::soDigitos(numero);
  if (d.size() == 14 && core::ValidaCnpj(d)) return core::mascaraCnpj(d);
  if (d.size() == 11 && core::ValidaCpf(d)) return core::mascaraCpf(d);
  return QString();
}

// A vLiq of zero is still taken; only an absent one falls back to vNF.
core::Money valorFaturado(const nfe::Nota& n) { return n.vLiq.value_or(n.vNF); }

std::optional<QString> confereValores(const nfe::Nota& n) {
  if (const auto r = documents::validaValor(valorFaturado(n), QStringLiteral("Valor líquido")))
    return *r + (n.vLiq ? QStringLiteral(" (vLiq)") : QStringLiteral(" (vNF)"));
  for (const nfe::Item& i : n.itens) {
    // Only the unit value, quantity and IPI come from the invoice, the other slots being zero or
    // empty. A reason about any field but quantity and IPI is reported under vUnCom.
    const auto r = documents::validaValoresItem({i.vUnCom, i.qCom, core::Money(), {}, i.pIPI, core::Money()});
    if (!r) continue;
    const char* elemento = r->campo == documents::CampoValor::Quantidade ? "qCom"
                           : r->campo == documents::CampoValor::Ipi      ? "pIPI"
                                                                         : "vUnCom";
    // Both texts go in one arg() call, so a percent sign and digit inside the message are not
    // taken for a place marker.
    return QStringLiteral("item %1 (%2): %3").arg(i.nItem).arg(QLatin1String(elemento), r->mensagem);
  }
  return std::nullopt;
}

Leitura le(data::DataModule& dm, const QString& caminho) {
  Leitura l;
  try {
    l.nota = nfe::leArquivo(caminho);
  } catch (const nfe::Erro& e) {
    l.mensagem = kNaoSelecionada + QStringLiteral(": ") + e.texto();
    return l;
  }
  l.cnpjEmitente = documento(l.nota.cnpjEmitente);
  if (l.cnpjEmitente.isEmpty()) {
    l.mensagem = kEmissorInvalido;
    return l;
  }
  if (const auto recusa = confereValores(l.nota)) {
    l.mensagem = kNaoSelecionada + QStringLiteral(": ") + *recusa;
    return l;
  }
  // A sum beyond what Money holds refuses this file here instead of throwing at the caller.
  try {
    for (const nfe::Item& i : l.nota.itens) l.quantidade += i.qCom;
  } catch (const std::overflow_error&) {
    l.mensagem = kNaoSelecionada + QStringLiteral(": a soma das quantidades dos itens (qCom) passa do limite");
    return l;
  }
  l.cnpjCliente = documento(l.nota.cnpjDestinatario);
  if (l.cnpjCliente.isEmpty()) {
    l.mensagem = kClienteInvalido;
    return l;
  }
  // No digits means no carrier, which refuses nothing: the field stays empty and transportadora()
  // answers 0. Fourteen digits are cut 2, 3, 3, 4 and 2.
  const QString t = core::soDigitos(l.nota.cnpjTransportadora);
  if (!t.isEmpty())
    l.cnpjTransportadora = t.mid(0, 2) + QLatin1Char('.') + t.mid(2, 3) + QLatin1Char('.') + t.mid(5, 3) +
                           QLatin1Char('/') + t.mid(8, 4) + QLatin1Char('-') + t.mid(12, 2);
  data::Records main(dm.main()), trans(dm.trans());
  const auto rep = trans.read("REPRES", Where::eq("CNPJ", l.cnpjEmitente));
  if (!rep) {
    l.mensagem = kSemRepresentada;
    return l;
  }
  l.codRep = rep->toInt("CODIGO");
  l.nomeRepresentada = rep->toText("NOME");
  // The manufacturer's code and name are already set, so they remain in the result when the
  // customer is not found.
  const auto cli = main.read("CLIENTE", Where::eq("CGC", l.cnpjCliente));
  if (!cli) {
    l.mensagem = kSemCliente;
    return l;
  }
  l.codCli = cli->toInt("CODIGO");
  l.nomeCliente = cli->toText("NOME");
  return l;
}

int transportadora(data::DataModule& dm, const Leitura& l, QString* nome, bool* cortado) {
  if (cortado) *cortado = false;
  // an invoice without a carrier registers none
  if (l.cnpjTransportadora.isEmpty()) return 0;
  data::Records trans(dm.trans());
  // A registered carrier keeps its row untouched and answers with its own name, not the invoice's.
  if (const auto t = trans.read("TRANSP", Where::eq("CNPJ", l.cnpjTransportadora))) {
    if (nome) *nome = t->toText("DESCRICAO");
    return t->toInt("CODIGO");
  }
  const QString dd = QStringLiteral("..");
  const nfe::Nota& n = l.nota;
  // Cut before the insert: a name of 46 characters is stored as its first 40 and sets cortado.
  // nome later receives this same cut text, so it matches the row.
  const QString registrado = n.nomeTransportadora.left(kTamanhoNomeTransportadora);
  if (cortado) *cortado = registrado.size() < n.nomeTransportadora.size();
  const int codigo = trans.insertNextKey("TRANSP", "CODIGO",
                                         {{"DESCRICAO", registrado},
                                          {"FONE", dd},
                                          {"FAX", dd},
                                          {"ENDERECO", n.enderecoTransportadora.left(220)},
                                          {"NUMERO", dd},
                                          {"COMPLEMENTO", dd},
                                          {"CIDADE", n.municipioTransportadora.left(90)},
                                          {"BAIRRO", dd},
                                          {"UF", dd},
                                          {"CEP", "0000-000"},
                                          {"CONTATO", dd},
                                          {"CNPJ", l.cnpjTransportadora},
                                          {"OBS", dd},
                                          {"EMAIL", dd},
                                          {"IE", n.ieTransportadora.left(18)}});
  if (nome) *nome = registrado;
  return codigo;
}

}  // namespace billing::notafiscal
