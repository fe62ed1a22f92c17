/*
 * Turns an order's payment terms into the customer titles of an invoice. prazos reads the days
 * from the text, and geraTitulos splits the total with parcelas and inserts one title per
 * instalment. valorTitulos works out a total but is not called by geraTitulos, which takes its
 * total from the caller.
 */
#include "billing/Titulos.h"

#include <algorithm>

#include "billing/Baixa.h"

namespace billing::titulos {

using data::Where;

Prazos prazos(const QString& condicao) {
  Prazos p;
  const QString t = condicao.trimmed().toUpper();
  if (t.isEmpty() || t == QLatin1String("0") || t == QLatin1String("A VISTA")) return p;
  QString digitos;
  // An empty run adds nothing, so separators in a row do no harm: "30 / 60 DDL" gives 30 and 60.
  auto fecha = [&] {
    if (!digitos.isEmpty()) p.dias << digitos.toInt();
    digitos.clear();
  };
  for (const QChar c : condicao) {
    // isDigit also accepts digits of other scripts; the limit of 128 keeps only 0 to 9.
    if (c.isDigit() && c.unicode() < 128) digitos += c;
    else if (c == QLatin1Char('/') || c == QLatin1Char(' ') || c == QLatin1Char('D') || c == QLatin1Char('d')) fecha();
  }
  fecha();
  p.situacao = p.dias.isEmpty() ? Situacao::SemPrazo : Situacao::Prazos;
  return p;
}

QVector<Money> parcelas(Money valor, int n) {
  QVector<Money> out;
  if (n <= 0 || valor <= Money()) return out;
  // whole cents: ten-thousandths in steps of 100
  const std::int64_t centavos = valor.raw() / 100;
  // The clamp needs n of at least 1, which the test above ensures. A value under one cent still
  // makes one instalment, holding all of it.
  const int k = int(std::clamp<std::int64_t>(centavos, 1, n));
  const Money cada = Money::fromRaw(centavos / k * 100);
  Money resto = valor;
  for (int i = 0; i + 1 < k; ++i) {
    out << cada;
    resto -= cada;
  }
  out << resto;
  return out;
}

// A zero field counts as not set, and PERAJU comes before VALORPD. For an invoice of 1000,00,
// PERAJU 50 gives 500,00; without it, VALORPD 800,00 and perComFat 10 give 720,00.
Money valorTitulos(Money valorNota, const data::Row& pedido, const std::optional<Money>& perComFat) {
  const Money perAju = pedido.toMoney("PERAJU");
  if (perAju != Money()) return perAju * valorNota / Money::fromInt(100);
  const Money valorPd = pedido.toMoney("VALORPD");
  if (valorPd == Money()) return valorNota;
  return perComFat ? valorPd - valorPd * *perComFat / Money::fromInt(100) : valorPd;
}

QVector<Titulo> geraTitulos(data::Records& trans, const data::Row& pedido, const QString& nf,
                            const QDate& faturamento, Money total, const Prazos& p) {
  QVector<Titulo> out;
  if (p.situacao != Situacao::Prazos || nf.trimmed().isEmpty()) return out;
  const int rep = pedido.toInt("CODIGOFORNECEDOR");
  // the titles of the first terms when the cents do not reach every term
  const QVector<Money> valores = parcelas(total.rounded(2), int(p.dias.size()));
  // parcelas never returns more values than there are terms, so dias[k] stays in range. Invoice
  // 4512 of 100,00 billed on 10 March at 30/60 gives 4512/1 due 9 April and 4512/2 due 9 May,
  // 50,00 each.
  for (int k = 0; k < valores.size(); ++k) {
    Titulo t;
    t.titulo = nf + QLatin1Char('/') + QString::number(k + 1);
    t.vencimento = faturamento.addDays(p.dias[k]);
    t.valor = valores[k];
    data::Values v{{"REPRESENTADA", rep},
                   {"DATAVENCIMENTO", t.vencimento},
                   {"VALOR", t.valor},
                   {"NRPEDIDO", pedido.toInt("PEDIDO")},
                   {"SITUACAO", 0},
                   {"SALDOPEDIDO", 0.0},
                   {"TITULO", t.titulo},
                   {"CODCLI", pedido.toInt("CODIGOCLIENTE")},
                   {"CODVEN", pedido.toInt("CODIGOVENDEDOR")},
                   {"NF", nf},
                   {"NRDIASATRASO", 0},
                   {"TIPO", 0},
                   {"DOCUMENTO", " "}};
    v.setNull("DATAPAGAMENTO");
    t.seq = baixa::insereTitulo(trans, rep, v);
    out << t;
  }
  return out;
}

}  // namespace billing::titulos
