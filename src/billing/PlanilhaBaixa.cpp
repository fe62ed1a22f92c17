#include "billing/PlanilhaBaixa.h"

#include "billing/Comissao.h"
#include "billing/Estorno.h"
#include "documents/ValoresItem.h"
#include "platform/core/Format.h"

namespace billing::planilha {

using core::Money;
using data::Where;

const QStringList& campos() {
  static const QStringList c = {QStringLiteral("COD.REPRESENTADA"), QStringLiteral("NOME CLIENTE"),
                                QStringLiteral("CNPJ CLIENTE"),     QStringLiteral("PEDIDO"),
                                QStringLiteral("ORD.COMP."),        QStringLiteral("VAL.FAT."),
                                QStringLiteral("PERC.COM."),        QStringLiteral("N.F."),
                                QStringLiteral("DT.FAT."),          QStringLiteral("DT.PGT.COMIS."),
                                QStringLiteral("QTD.BAIX.")};
  return c;
}

const app::planilha::Mapa& mapa() {
  static const app::planilha::Mapa m{QStringLiteral("IMPBAIEXC"), QStringLiteral("CAMPO"), {}};
  return m;
}

Linha leLinha(const excel::Folha& folha, const QHash<int, int>& colunas, int linha) {
  Linha l;
  for (int k = 1; k <= campos().size(); ++k) {
    // a field without a column reads "0"
    const auto c = app::planilha::coluna(colunas, k);
    l.valores << (c ? folha.campo(linha, c).trimmed() : QStringLiteral("0"));
  }
  l.numero = linha + 1;
  return l;
}

std::optional<QString> valorNormalizado(const QString& celula) {
  QString t = celula.trimmed();
  if (!t.contains(QLatin1Char(','))) t += QStringLiteral(",00");
  const auto v = core::parseBrMoney(t);
  if (!v) return std::nullopt;
  return core::formatFloat(QStringLiteral("00000000.00"), *v);
}

QString notaDaLinha(data::DataModule& dm, int rep, int pedido, const QString& celula) {
  data::Records main(dm.main()), trans(dm.trans());
  return notaDaLinha(main, trans, rep, pedido, celula);
}

QString notaDaLinha(data::Records& main, data::Records& trans, int rep, int pedido, const QString& celula) {
  const QString nf = celula.trimmed();
  if (nf == QLatin1String("0")) return baixa::proximaNota(trans, rep, pedido, 1);
  const int dono = nf.isEmpty() ? 0 : baixa::pedidoDaNota(main, trans, rep, nf);
  // posted for this very order it is the same invoice again: the posting
  // refuses it as a duplicate rather than post it twice under a new number
  if (dono == 0 || dono == pedido) return nf;
  return baixa::proximaNota(trans, rep, pedido, 2);
}

void ErrosPlanilha::registra(const QStringList& celulas) {
  ++m_l;
  ++m_linhas;
  for (int c = 0; c < celulas.size(); ++c) m_planilha.texto(m_l, c + 1, celulas[c]);
}

Erros::Erros() : ErrosPlanilha(kTitulo) {}

QString recusaDoCampo(const Linha& l, const QString& campo, const QString& porque) {
  return (l.numero > 0 ? QStringLiteral("linha %1, ").arg(l.numero) : QString()) +
         (campo.isEmpty() ? QString() : campo + QStringLiteral(": ")) + porque;
}

Resultado processa(data::DataModule& dm, const Linha& l, bool estorna, Erros& erros,
                   const baixa::Pergunta& pergunta) {
  return Lote(dm).processa(l, estorna, erros, pergunta);
}

Resultado Lote::processa(const Linha& l, bool estorna, Erros& erros, const baixa::Pergunta& pergunta) {
  data::DataModule& dm = m_dm;
  data::Records& main = m_main;
  data::Records& trans = m_trans;
  Resultado r;
  QString pedidoTexto = l.campo(Pedido);
  const QString ordCom = l.campo(OrdCom);
  const auto valor = valorNormalizado(l.campo(ValFat));
  QString percentual = l.campo(PerCom);
  std::optional<Money> perCom = core::parseBrMoney(percentual);
  if (perCom && percentual.contains(QLatin1Char(',')))
    percentual = core::formatFloat(QStringLiteral("00000000.00"), *perCom);
  auto recusa = [&](const QString& texto) {
    erros.registra(pedidoTexto, texto, valor.value_or(l.campo(ValFat)), percentual);
    r.recusada = true;
    return r;
  };
  const QString sufixo = QStringLiteral(" ord.comp.: ") + ordCom;

  // the order, by its number or by the purchase order
  int pedido = 0;
  const bool porOrdem = pedidoTexto == QLatin1String("0");
  if (porOrdem) {
    const auto achados = main.list("CAPPED", Where::eq("ORDCOM", ordCom), {QStringLiteral("PEDIDO")});
    if (!achados.isEmpty()) {
      pedido = achados.first().toInt("PEDIDO");
      pedidoTexto = QString::number(pedido);
    }
  } else {
    pedido = pedidoTexto.toInt();
  }
  const auto capa = pedido ? main.read("CAPPED", Where::eq("PEDIDO", pedido)) : std::nullopt;
  if (!capa)
    return recusa(QStringLiteral("Não consigo achar este pedido na base - ") + pedidoTexto +
                  (porOrdem ? QStringLiteral(" / ") : QStringLiteral(" ord.comp.: ")) + ordCom);
  bool repOk = false;
  const int rep = l.campo(CodRep).toInt(&repOk);
  if (!repOk || rep != capa->toInt("CODIGOFORNECEDOR"))
    return recusa(QStringLiteral("Pedido não pertence a representada da baixa : ") + pedidoTexto + sufixo);
  const auto valorLido = baixa::leNumero(l.campo(ValFat));
  if (!valor && !valorLido) return recusa(QStringLiteral("Valor faturado inválido : ") + l.campo(ValFat) + sufixo);
  if (!perCom) return recusa(QStringLiteral("Percentual de comissão inválido : ") + l.campo(PerCom) + sufixo);
  auto recusaCampo = [&](int campo, const QString& porque) {
    return recusa(recusaDoCampo(l, campos().at(campo - 1), porque) + sufixo);
  };
  const QDate faturamento = core::parseDate(l.campo(DatFat));
  if (!faturamento.isValid()) return recusaCampo(DatFat, QStringLiteral("Data inválida: ") + l.campo(DatFat));

  if (estorna) {
    const auto e = estorno::estornaPorData(dm, pedido, faturamento, l.campo(NotaFiscal), valorLido);
    if (!e.estornado) return recusa(e.mensagem + sufixo);
    r.feito = true;
    return r;
  }

  // a closed order is billed no more; reversing its last invoice opens it
  if (capa->toInt("LANCADO") == 2)
    return recusa(QStringLiteral("Pedido fechado - nao pode mais ser faturado : ") + pedidoTexto + sufixo);
  // a posting needs the order's salesperson
  if (capa->toInt("CODIGOVENDEDOR") == 0)
    return recusa(QStringLiteral("Pedido sem vendedor : ") + pedidoTexto + sufixo);
  baixa::Baixa b;
  b.pedido = pedido;
  b.porExcel = true;
  b.valorEntregue = *valorLido;
  const auto quantidade = core::parseBrMoney(l.campo(QtdBaixa));
  if (!quantidade) return recusa(QStringLiteral("Quantidade inválida : ") + l.campo(QtdBaixa) + sufixo);
  b.quantidade = *quantidade == Money() ? capa->toMoney("QTDTOTAL") : *quantidade;
  // the sheet's percentage, else the order's or the manufacturer's; the
  // salesperson's by the rules and the commission of the value, as the
  // panel would propose them
  b.comPed = *perCom;
  b.calculaComissao = true;
  // the checks the panel's fields have, the row and field named
  const std::pair<int, std::optional<QString>> valores[] = {
      {ValFat, baixa::validaValor(b.valorEntregue, QStringLiteral("Valor faturado"))},
      {PerCom, documents::validaPercentual(b.comPed, QStringLiteral("Percentual de comissão"))},
      {QtdBaixa, documents::validaQuantidade(*quantidade, QStringLiteral("Quantidade baixada"))}};
  for (const auto& [campo, porque] : valores)
    if (porque) return recusaCampo(campo, *porque);
  b.pagamentoComissao = core::parseDate(l.campo(DatPagCom));
  if (!b.pagamentoComissao.isValid())
    return recusaCampo(DatPagCom, QStringLiteral("Data inválida: ") + l.campo(DatPagCom));
  b.codTra = capa->toInt("CODIGOTRANSPORTADORA");
  b.nf = notaDaLinha(main, trans, rep, pedido, l.campo(NotaFiscal));
  b.faturamento = faturamento;
  // a number made up for the row is new every time: the delivery posted
  // before is told by the order's postings of that day and value (an invoice
  // billing two orders, the same sheet run again, a numbered sheet before);
  // a numbered row's, by the ones a "0" sheet made up
  const bool feita = b.nf != l.campo(NotaFiscal).trimmed();
  if (const auto antes = baixa::notaDoPedido(trans, rep, pedido, faturamento, b.valorEntregue, !feita);
      antes && *antes != b.nf)
    return recusa(baixa::kNotaLancada + pedidoTexto + QStringLiteral(" (como ") + *antes + QLatin1Char(')') + sufixo);
  baixa::Resultado p;
  try {
    p = baixa::lanca(dm, main, trans, b, pergunta);
  } catch (const std::overflow_error&) {
    // a figure of the order's beyond what money keeps: this row only
    return recusaCampo(ValFat, QStringLiteral("valor fora do limite"));
  }
  if (p.gravado) {
    r.feito = true;
    return r;
  }
  if (p.pedidoDaNota) return recusa(baixa::kNotaLancada + pedidoTexto + sufixo);
  // a row not posted is in the error workbook with its reason, under the
  // sheet's column when the posting named its field
  if (p.mensagem.isEmpty()) return r;
  switch (p.foco) {
    case baixa::Campo::ValEnt: return recusaCampo(ValFat, p.mensagem);
    case baixa::Campo::ComPed: return recusaCampo(PerCom, p.mensagem);
    case baixa::Campo::Quantidade: return recusaCampo(QtdBaixa, p.mensagem);
    case baixa::Campo::NotFis: return recusaCampo(NotaFiscal, p.mensagem);
    default: return recusa(recusaDoCampo(l, QString(), p.mensagem) + sufixo);
  }
}

}  // namespace billing::planilha
