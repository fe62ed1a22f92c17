/*
 * Stores single header fields as the final page changes them and runs the full calculation of a
 * document. Header and item rows are reached through the connection documentConnection gives for
 * the kind, while settings, policies and SITPED go through dm.trans(). calculaDocumento checks for
 * refusals first, then in one transaction computes the totals, lets aplicaPoliticaVendas rewrite
 * the item discounts and computes again; the XML copy follows the commit. gravaCampoFinal and
 * calculaDocumento turn db::Error into documents::Error, and the other functions let it pass.
 */
#include "docwindow/Finaliza.h"

#include <QSet>

#include "data/Records.h"
#include "documents/DocumentTables.h"
#include "documents/XmlCopy.h"
#include "docwindow/Capa.h"
#include "platform/core/Format.h"
#include "platform/dataset/Dataset.h"
#include "registry/policies/Politicas.h"

namespace docwindow {

using core::Exact;
using core::Money;
using data::Records;
using data::Where;
using documents::Error;

namespace {

// The switch has no default, so a compiler can warn when a new CampoFinal lacks a column; the
// empty name is reached only by a value outside the enum.
const char* coluna(CampoFinal c) {
  switch (c) {
    case CampoFinal::Observacao: return "OBSERVACAO";
    case CampoFinal::Transportadora: return "CODIGOTRANSPORTADORA";
    case CampoFinal::Frete: return "FRETE";
    case CampoFinal::Redespacho: return "REDESPACHE";
    case CampoFinal::Previsao: return "DATAENTREGA";
    case CampoFinal::ComissaoPedido: return "PERCOMREP";
    case CampoFinal::ComissaoVendedor: return "PERCOMVEN";
    case CampoFinal::FormaPagamento: return "FORMAPAGAMENTO";
    case CampoFinal::Condicao: return "CONDICAOPAGAMENTO";
    case CampoFinal::PercentualNota: return "PERNFPF";
  }
  return "";
}

}  // namespace

data::SaveOutcome gravaCampoFinal(data::DataModule& dm, const documents::DocumentKind& kind, int pedido,
                                  CampoFinal campo, const QVariant& valor, data::AsLoaded* carregada,
                                  bool* escrito) {
  // Cleared before anything can throw, so a failed save never leaves an old true behind.
  if (escrito) *escrito = false;
  try {
    Records r(documents::documentConnection(dm, kind));
    const data::Values v{{coluna(campo), valor}};
    if (!carregada) {
      r.update(kind.headerTable, Where::eq("PEDIDO", pedido), v);
      if (escrito) *escrito = true;
      return data::SaveOutcome::Saved;
    }
    // the field shows the column as read; the header page's fields, which
    // may show it too, are not this one and keep what they gave
    const data::AsLoaded lida{carregada->row, {}};
    data::Values escritos;
    const data::SaveOutcome o = r.saveChanges(kind.headerTable, Where::eq("PEDIDO", pedido), lida, v, &escritos);
    // The row as read must follow what was stored. If FRETE was read as 1 and saved as 2, leaving
    // the field again with 2 has to compare equal; against the old 1 it would look like another
    // workstation's change.
    if (o == data::SaveOutcome::Saved)
      for (const auto& [c, x] : escritos.items()) carregada->row.set(c, x);
    // Saved with nothing in escritos means the value was left as read.
    if (escrito) *escrito = !escritos.isEmpty();
    return o;
  } catch (const db::Error& e) {
    throw Error(QStringLiteral("Não foi possível gravar o campo: %1").arg(e.text()));
  }
}

int transportadoraGravada(data::DataModule& dm, const documents::DocumentKind& kind, int pedido) {
  const auto r = Records(documents::documentConnection(dm, kind)).read(kind.headerTable, Where::eq("PEDIDO", pedido));
  // 0 also stands for a document whose header row is gone.
  return r ? r->toInt("CODIGOTRANSPORTADORA") : 0;
}

// The match is exact, including case and blanks. With a policy and an empty list no condition
// passes.
bool CondicoesPermitidas::aceita(const QString& condicao) const { return !temPolitica || condicoes.contains(condicao); }

CondicoesPermitidas condicoesPermitidas(data::DataModule& dm, const documents::DocumentKind& kind, int pedido,
                                        int fornecedor) {
  const auto h = Records(documents::documentConnection(dm, kind)).read(kind.headerTable, Where::eq("PEDIDO", pedido));
  // VALORPEDIDO is what the last calculation stored, not a fresh sum. An item import sets it to 0,
  // so until the next calculation the bands are looked up for 0, as they are for a missing header.
  const Money valor = h ? h->toMoney("VALORPEDIDO") : Money();
  const auto p = registry::policies::condicoesPorValor(dm.trans(), fornecedor, valor);
  CondicoesPermitidas c;
  c.temPolitica = p.temPolitica;
  // The bands' list is taken even when it is empty; it does not fall back to the manufacturer's
  // full list.
  c.condicoes = p.temPolitica ? p.condicoes : condicoesRepresentada(dm.trans(), fornecedor);
  return c;
}

// Discounts play no part, since the typed value is multiplied. The total returns to Money after
// each item, so rounding happens row by row: 12.50 x 3 and 4.00 x 10 give 37.50, then 77.50.
Money valorBruto(db::Connection& doc, const documents::DocumentKind& kind, int pedido) {
  Money total;
  // two columns, not whole rows: an order may hold hundreds of items
  const db::Rows q = Records(doc).open(kind.itemTable, Where::eq("PEDIDO", pedido), {QStringLiteral("ITEM")},
                                       {QStringLiteral("VALORDIGITADO"), QStringLiteral("QTDTOTAL")});
  q->exec();
  while (q->next())
    total = (Exact(total) + Exact(q->toMoney(QStringLiteral("VALORDIGITADO"))) *
                                Exact(q->toMoney(QStringLiteral("QTDTOTAL")))).toMoney();
  return total;
}

// The caller checks that the manufacturer has bands; with none, each class would lose its discount
// and gain nothing.
int aplicaPoliticaVendas(db::Connection& doc, db::Connection& trans, const documents::DocumentKind& kind, int pedido,
                         int fornecedor) {
  const auto politicas = registry::policies::lePoliticasDesconto(trans, fornecedor);
  const Money bruto = valorBruto(doc, kind, pedido);
  Records r(doc);
  QSet<int> classes;
  for (const data::Row& i : r.list(kind.itemTable, Where::eq("PEDIDO", pedido), {QStringLiteral("CLASSE")}))
    if (i.toInt("CLASSE") != 0) classes.insert(i.toInt("CLASSE"));
  int comDesconto = 0;
  for (const int classe : classes) {
    const Where daClasse = Where::eq("PEDIDO", pedido).andEq("CLASSE", classe);
    const auto per = registry::policies::descontoPorValor(politicas, classe, bruto);
    // A class without a matching band is written as 0, which is what removes the items' own
    // discount. If the gross value gives class 1 a band of 5 and class 2 none, their items get 5
    // and 0 and the result is 1.
    r.update(kind.itemTable, daClasse, {{"PERCDES", per ? per->toDouble() : 0.0}});
    if (per && per->raw() != 0) ++comDesconto;
  }
  return comDesconto;
}

QString mensagemRecusa(RecusaCalculo r) {
  switch (r) {
    case RecusaCalculo::Nenhuma: return {};
    case RecusaCalculo::CondicaoForaDaPolitica: return registry::policies::mensagemCondicaoForaDaPolitica();
    case RecusaCalculo::CondicaoVazia: return QStringLiteral("CONDIÇÃO DE PAGAMENTO NÃO FOI PREENCHIDA ");
    case RecusaCalculo::TransportadoraVazia: return QStringLiteral("CÓDIGO TRANSPORTADORA NÃO FOI PREENCHIDA  ");
  }
  return {};
}

Calculo calculaDocumento(data::DataModule& dm, const Descritor& d, const PedidoCalculo& p) {
  const documents::DocumentKind& kind = *d.kind;
  Calculo out;
  try {
    const QString parEmp = documents::loadParEmp(dm.trans(), p.fornecedor, true);
    // This check reads the final page's condition, while the next one reads the header page's. The
    // first check that fails decides the refusal.
    if (d.capa.politicaCondicao && !condicoesPermitidas(dm, kind, p.pedido, p.fornecedor).aceita(p.condicaoFinal)) {
      out.recusa = RecusaCalculo::CondicaoForaDaPolitica;
      return out;
    }
    if (d.finalizacao.calculo.condicao && documents::settingAt(parEmp, 3) == QLatin1Char('1') &&
        !preenchido(p.condicaoCapa)) {
      out.recusa = RecusaCalculo::CondicaoVazia;
      return out;
    }
    if (d.finalizacao.calculo.transportadora && documents::settingAt(parEmp, 4) == QLatin1Char('1') &&
        p.transportadora.trimmed().isEmpty()) {
      out.recusa = RecusaCalculo::TransportadoraVazia;
      return out;
    }
    if (d.numeracao.situacaoEnvio) {
      Records sit(dm.trans());
      if (!sit.exists("SITPED", Where::eq("PEDIDO", p.pedido)))
        sit.insert("SITPED", {{"PEDIDO", p.pedido}, {"SITCLI", 0}, {"SITREP", 0}});
    }

    db::Connection& doc = documents::documentConnection(dm, kind);
    // A copy, because the write flags are forced here while p.opcoes.writeCopy must keep the
    // caller's wish for the step after the commit.
    documents::CalcOptions opcoes = p.opcoes;
    opcoes.parEmp = parEmp;
    opcoes.writeItems = opcoes.writeHeader = true;
    opcoes.writeCopy = false;  // after the commit, below
    db::Transaction t(doc);
    if (d.operacoes.historicoCliente) documents::eliminaHistoricoPedido(doc, p.pedido);
    out.temItens = Records(doc).exists(kind.itemTable, Where::eq("PEDIDO", p.pedido));
    if (out.temItens) {
      if (d.preco.politicaVendas && !registry::policies::lePoliticasDesconto(dm.trans(), p.fornecedor).empty()) {
        // the bands read the quantities a calculation writes
        documents::calculaTotaisPedido(dm, kind, p.pedido, opcoes);
        // With the policy switched off the items keep their own discounts, and the total is simply
        // computed a second time.
        if (!p.politicaDesligada)
          out.classesComPolitica = aplicaPoliticaVendas(doc, dm.trans(), kind, p.pedido, p.fornecedor);
      }
      // Has to come after the bands, because they changed PERCDES; this run supplies the result
      // handed back.
      out.resultado = documents::calculaTotaisPedido(dm, kind, p.pedido, opcoes);
    }
    if (d.capa.programaPelaPrevisao && documents::settingAt(parEmp, 19) == QLatin1Char('1')) {
      // A forecast that is no valid date does not stop the calculation; programado just stays
      // false.
      const QDate data = core::parseDate(p.previsaoData);
      if (data.isValid()) {
        Records(doc).update(kind.headerTable, Where::eq("PEDIDO", p.pedido),
                            {{"DATAPROGRAMACAO", data}, {"PROGRAMADO", p.pedido}});
        out.programado = true;
      }
    }
    t.commit();
  } catch (const db::Error& e) {
    throw Error(QStringLiteral("Erro no cálculo %1 %2: %3").arg(documents::comDe(kind)).arg(p.pedido).arg(e.text()));
  }
  // From here the calculation is already stored, so a failed copy is reported in erroCopia instead
  // of being thrown.
  if (out.temItens && p.opcoes.writeCopy && kind.copyOnFullCalculation) {
    try {
      out.resultado.copyFiles = documents::gravaCopiaXml(dm, kind, p.pedido, p.opcoes.observacao);
    } catch (const Error& e) {
      out.erroCopia = e.text();
    } catch (const dataset::DatasetError& e) {
      out.erroCopia = e.text();
    } catch (const db::Error& e) {
      out.erroCopia = e.text();
    }
  }
  return out;
}

}  // namespace docwindow
