/*
 * Takes one sheet row at a time through the settlement or the reopening of a customer title.
 * processa reads the fields by the numbers of Campo, finds the invoice in NFPED, picks the title
 * among the DEBCLI rows by the instalment's position and hands it to titulo::baixaTitulo or
 * titulo::estornaBaixa. A refusal writes a line to the error workbook and comes back as a Feito
 * value; database errors are caught here too, so the caller can go on to the next row. campos and
 * mapa describe the sheet's columns, and preparaMapa has their rows made before a map is read.
 */
#include "billing/PlanilhaTitulos.h"

#include "billing/BaixaTitulo.h"
#include "documents/ValoresItem.h"
#include "platform/core/Format.h"

namespace billing::planilhatitulos {

using core::Money;
using data::Where;

// The order is a contract with Campo: field k is entry k - 1, so Percentual (6) finds its heading
// at index 5 when a refusal names its field.
const QStringList& campos() {
  static const QStringList c{QStringLiteral("COD.REPRESENTADA"),       QStringLiteral("NOTA FISCAL"),
                             QStringLiteral("NUM.DA PARCELA"),         QStringLiteral("BASE DA COMISSÃO"),
                             QStringLiteral("DAT.PAGAMENTO COMISSÃO"), QStringLiteral("PERC.COMISSÃO DA REPRESENTADA")};
  return c;
}

const app::planilha::Mapa& mapa() {
  static const app::planilha::Mapa m{QStringLiteral("BAIDEBCLIEXC"), QStringLiteral("CAMPO"), {}};
  return m;
}

void preparaMapa(data::DataModule& dm) { app::planilha::montaParametros(app::planilha::conexao(dm, mapa()), mapa(), campos()); }

namespace {

// "0001234" is invoice 1234; "12A" as typed
QString nota(const QString& celula) {
  bool ok = false;
  const qlonglong n = celula.trimmed().toLongLong(&ok);
  return ok ? QString::number(n) : celula.trimmed();
}

// A cell without a comma is taken as whole units: "150" is parsed as "150,00". Text that does not
// parse gives nullopt, which processa refuses with the general error line.
std::optional<Money> valor(const QString& celula) {
  QString t = celula.trimmed();
  if (!t.contains(QLatin1Char(','))) t += QStringLiteral(",00");
  const auto v = core::parseBrMoney(t);
  if (!v) return std::nullopt;
  return v->rounded(2);
}

}  // namespace

Feito processa(data::DataModule& dm, const Linha& l, bool estorna, Erros& erros, const baixa::Pergunta& pergunta) {
  const QString nf = nota(l.campo(NotaFiscal));
  const QString parcelaTexto = l.campo(Parcela).trimmed();
  // Writes the general refusal line and gives Feito::Erro, so a check can refuse the row in one
  // return.
  auto erro = [&] {
    erros.registra(QStringLiteral("A  NOTA: ") + nf, QStringLiteral(" ESTÁ COM ERRO"));
    return Feito::Erro;
  };
  try {
    bool ok = false;
    const int rep = l.campo(CodRep).trimmed().toInt(&ok);
    if (!ok) return erro();
    data::Records main(dm.main()), trans(dm.trans());
    const auto nfped = trans.read("NFPED", Where::eq("REP", rep).andEq("NF", nf));
    if (!nfped) {
      erros.registra(QStringLiteral(" Não consigo achar este pedidos faturados  para esta NF.: ") + nf,
                     QStringLiteral(" "));
      return Feito::Erro;
    }
    const int parcela = parcelaTexto.toInt(&ok);
    // The instalment is a position in SEQ order, not a stored number: instalment 2 is
    // titulos.at(1).
    const QVector<data::Row> titulos =
        trans.list("DEBCLI", Where::eq("REPRESENTADA", rep).andEq("NF", nf), {QStringLiteral("SEQ")});
    // ok still tells whether the instalment cell was a number; text such as "x" gives 0 and is
    // reported as instalment 0.
    if (!ok || parcela < 1 || parcela > titulos.size()) {
      erros.registra(QStringLiteral("NÃO ENCONNTRE A PARCELA NR.: %1 DA NOTA: %2").arg(parcela).arg(nf),
                     QStringLiteral(" "));
      return Feito::Erro;
    }
    const data::Row& titulo = titulos.at(parcela - 1);
    const QDate pagamento = core::parseDate(l.campo(DataPagamento));
    if (!pagamento.isValid()) return erro();
    const int seq = titulo.toInt("SEQ");

    if (estorna) {
      // A title that is not settled has nothing to undo, which is no error: no line is written.
      if (titulo.toInt("SITUACAO") != 1) return Feito::Nada;
      const auto d = titulo::estornaBaixa(dm, rep, seq, pagamento);
      if (d.feito) return Feito::Estornado;
      erros.registra(QStringLiteral("A PARCELA NR.: %1 DA NOTA: %2").arg(parcela).arg(nf),
                     QStringLiteral(" NÃO FOI REABERTA: ") + d.mensagem);
      return Feito::Erro;
    }
    if (titulo.toInt("SITUACAO") != 0) {
      erros.registra(QStringLiteral("A PARCELA NR.: %1 DA NOTA: %2").arg(parcela).arg(nf),
                     QStringLiteral(" ESTÁ BAIXADA"));
      return Feito::Erro;
    }
    const auto recebido = valor(l.campo(Valor));
    if (!recebido) return erro();
    // A percentage that does not parse becomes zero, and zero leaves the order's stored PERCOMREP
    // in use below.
    const Money perSheet = core::parseBrMoney(l.campo(Percentual)).value_or(Money());
    // the checks the settlement panel's fields have, before anything of the
    // order changes; the row and field named
    const std::pair<int, std::optional<QString>> valores[] = {
        {Valor, baixa::validaValor(*recebido, QStringLiteral("Valor recebido"))},
        {Percentual, documents::validaPercentual(perSheet, QStringLiteral("Percentual de comissão"))}};
    for (const auto& [campo, porque] : valores)
      if (porque) {
        erros.registra(QStringLiteral("A  NOTA: ") + nf,
                       QStringLiteral(" ESTÁ COM ERRO: ") + planilha::recusaDoCampo(l, campos().at(campo - 1), *porque));
        return Feito::Erro;
      }
    const int pedido = titulo.toInt("NRPEDIDO");
    const auto capa = main.read("CAPPED", Where::eq("PEDIDO", pedido));
    if (!capa) return erro();
    Money perRep = capa->toMoney("PERCOMREP");
    if (perSheet != Money()) {
      perRep = perSheet;
      // the sheet's percentage only: the salesperson's stays as stored
      main.update("CAPPED", Where::eq("PEDIDO", pedido), {{"PERCOMREP", perRep}});
    }
    titulo::BaixaTitulo b;
    b.representada = rep;
    b.seq = seq;
    b.pagamento = pagamento;
    b.recebido = *recebido;
    b.documento = QStringLiteral("Por Exc");
    b.perRep = perRep;
    b.perVen = capa->toMoney("PERCOMVEN");
    const auto r = titulo::baixaTitulo(dm, b, pergunta);
    if (r.gravado) return Feito::Baixado;
    // A settlement not written and without a message counts as nothing done; one with a message
    // gets the general error line.
    return r.mensagem.isEmpty() ? Feito::Nada : erro();
  } catch (const db::Error&) {
    return erro();
  }
}

}  // namespace billing::planilhatitulos
