#pragma once
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/Money.h"

// The values of one item of a document, checked the same way wherever they
// come from: the item fields of the entry window, a sheet row, an NF-e line.
namespace documents {

// The largest quantity of one item.
inline constexpr std::int64_t kQuantidadeMaxima = core::kQuantidadeMaxima.raw() / 10000;

// One check per kind of value, the same for typed entry and for every road
// in (packets, mobile files, sheets, NF-e): nullopt when the value may
// stand, else why not, in words naming the value ("Desconto acima de 100%
// não é permitido"). nome is a masculine noun ("Desconto", "Percentual de
// comissão", "Valor faturado").
// A percentage from 0 to 100.
std::optional<QString> validaPercentual(core::Money p, const QString& nome);
// A value of money from 0 to core::kValorMaximo.
std::optional<QString> validaValor(core::Money v, const QString& nome);
// A quantity from 0 to kQuantidadeMaxima.
std::optional<QString> validaQuantidade(core::Money q, const QString& nome = QStringLiteral("Quantidade"));

// The kinds of value a file or a packet brings in, each checked by its
// routine above with its own noun.
enum class Grandeza { Valor, Quantidade, Desconto, Comissao, Ipi, St };
// A number read from outside checked as its kind, in words that follow the
// field's name ("valor fora do limite (0 a 999.999.999,99)"): also "valor
// fora do limite" for one that money cannot hold.
std::optional<QString> validaNumero(double v, Grandeza g);

struct ValoresItem {
  core::Money valor;       // the typed unit value
  core::Money quantidade;  // the item's total quantity
  core::Money desconto;    // the item's own discount, per cent
  std::vector<core::Money> descontos;  // its cascade, per cent each
  core::Money ipi, st;     // per cent
};

enum class CampoValor { Valor, Quantidade, Desconto, Ipi, St };

struct RecusaValor {
  CampoValor campo;
  QString mensagem;
};

// Discounts from 0 to 100 %, IPI and ST not negative, a unit value from 0
// to the limit of money, a quantity from 0 to kQuantidadeMaxima, and the
// item's value with its taxes within that limit too ("valor fora do
// limite"). A zero value or quantity is for the caller to judge. nullopt
// when the values can be an item.
std::optional<RecusaValor> validaValoresItem(const ValoresItem& v);

}  // namespace documents
