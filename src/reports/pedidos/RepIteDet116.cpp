/*
 * Declares window 116, which shows each order as a heading line with its invoices beneath and
 * closes the print with ordered and billed totals. The collecting callback writes the heading text
 * into the first column of each invoice row, and the print groups by that text. Both callbacks
 * share one Rodada: collecting replaces it, printing reads it, so a print needs a collection
 * before it and shows the totals of the last one.
 */
#include "reports/pedidos/RepIteDet116.h"

#include <QLocale>
#include <memory>

#include "app/WindowRegistry.h"
#include "platform/report/Report.h"
#include "reports/Saidas.h"
#include "reports/pedidos/Comum.h"
#include "reports/pedidos/SituacaoDetalhada.h"
#include "reports/Opcoes.h"

using namespace reports;
using pedidos::NotaDoPedido;
using pedidos::PedidoDetalhado;

namespace {



// Brazilian grouping of thousands: 1500 becomes 1.500.
QString quantidade(qint64 q) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(q); }

// The order's line: what heads its invoices. The names are what gives way
// on paper, never the value and quantity at its end.
QVector<Trecho> partesDoPedido(const PedidoDetalhado& p) {
  // The gap belongs to the fixed parts, so the names stay apart from their neighbours however much
  // they are shortened.
  const QString entre = QStringLiteral("   ");
  return {{p.data.toString(QStringLiteral("dd/MM/yyyy")) + entre + QString::number(p.pedido) + entre},
          {p.cliente, true},
          {entre},
          {p.representada, true},
          {entre + QStringLiteral("Val.Pedido ") + dinheiro(p.valor) + entre + QStringLiteral("QTD. ") + quantidade(p.qtd)}};
}

// The last run's ordered totals, and each order's line in parts for the print.
struct Rodada {
  // Kept for its four sums only; its list of orders is emptied once the rows are made.
  pedidos::SituacaoDetalhada totais;
  // Keyed by the joined heading, the same text that fills the first column. The order number is
  // part of it, so two different orders don't share a key.
  QHash<QString, QVector<Trecho>> partes;
};

}  // namespace

Declaracao TRepForDet116::declara() {
  Declaracao d;
  d.numero = 116;
  d.titulo = QStringLiteral("Situação detalhada dos pedidos com quantidades- 116");
  d.tituloRelatorio = QStringLiteral("Situação detalhada dos pedidos com qtd. de peças");
  const QString semRep = QStringLiteral("VC DEVE SELECIONAR UMA REPRESENTADA!!!");
  FiltroDecl colecao = pedidos::filtroNomeado(Filtro::Colecao, QStringLiteral("FILTRAR COLEÇÃO (Produto)"), "SpeedButton9", "FCol",
                               "SpeedButton12");
  // Collection and class can't be filtered without a manufacturer chosen first; this is the
  // message for that case. The region filter below has no such condition.
  colecao.exigeRepresentada = semRep;
  colecao.mensagemFalha = QStringLiteral("Não há COLEÇÃO");
  FiltroDecl classe = pedidos::filtroNomeado(Filtro::Classe, QStringLiteral("FILTRAR CLASSE"), "SpeedButton14", "FCla", "SpeedButton15");
  classe.exigeRepresentada = semRep;
  classe.mensagemFalha = QStringLiteral("Não há Classe");
  FiltroDecl regiao = pedidos::filtroNomeado(Filtro::Regiao, QStringLiteral("FILTRAR POR REGIÃO"), "SpeedButton20", "FReg",
                              "SpeedButton21");
  regiao.mensagemFalha = QStringLiteral("REGIÃO NÃO SELECIONADA...");
  d.filtros = {{Filtro::Representada}, {Filtro::Cliente}, {Filtro::Vendedor}, colecao, classe,
               pedidos::filtroNomeado(Filtro::Grupo, QStringLiteral("FILTRAR POR GRUPO"), "SpeedButton18", "FGruCli", "SpeedButton19"),
               regiao};
  d.opcoes = {{kPorFanCli, QStringLiteral("Com nome fantasia do cliente")}};
  d.colunas = {{QStringLiteral("Pedido"), QStringLiteral("Pedido"), Tipo::Texto, 60},
               {QStringLiteral("DatFat"), QStringLiteral("Dt.Faturam."), Tipo::Data, 24},
               {QStringLiteral("NotFis"), QStringLiteral("Nr.N.F.."), Tipo::Texto, 30},
               {QStringLiteral("ValFat"), QStringLiteral("Vl. Faturado"), Tipo::Dinheiro, 30, true},
               {QStringLiteral("QTDFAT"), QStringLiteral("Q.FAT."), Tipo::Numero, 24, true, 0}};
  // the order's line: in the grid its names give way, as on paper, never
  // its value and quantity at its end
  d.colunas[0].cortaNoMeio = true;
  // Held by shared pointer because both callbacks outlive this function and must see the same run.
  auto execucao = std::make_shared<Rodada>();
  d.coleta = [execucao](const Filtros& f, Contexto& c) {
    // Filled apart and moved into the shared run only at the end, so if the query throws, the
    // previous totals and headings stay whole.
    Rodada e;
    e.totais = pedidos::situacaoDetalhada(c, f, f.opcao(kPorFanCli).toBool());
    QVector<Linha> linhas;
    for (const PedidoDetalhado& p : e.totais.pedidos) {
      const QVector<Trecho> partes = partesDoPedido(p);
      const QString cab = juntaTrechos(partes);
      // Stored under exactly the text that goes into the rows; the print finds the parts again by
      // it.
      e.partes.insert(cab, partes);
      // An order without invoices still gets one row, or it would vanish from grid and print. An
      // order with three invoices gives three rows, one with none gives a single row with empty
      // cells and a billed quantity of 0.
      if (p.notas.isEmpty()) linhas << Linha{cab, Valor(), Valor(), Valor(), 0.0};
      for (const NotaDoPedido& n : p.notas) linhas << Linha{cab, n.data, n.nf, n.valor, n.qtd};
    }
    // Only after the loop above, which still reads the orders. The print needs just the sums and
    // the parts.
    e.totais.pedidos.clear();
    *execucao = std::move(e);
    return linhas;
  };
  d.impresso = [execucao](const Tabela& t, const Cabecalho& c) {
    const pedidos::SituacaoDetalhada* totais = &execucao->totais;
    // Turns each group's text back into its parts, so that the names can be shortened and the
    // value and quantity kept. The callback holds its own share of the run and can be called after
    // this function returns; a text it doesn't know gives an empty list.
    auto r = relatorioPadrao(t, c, {0}, [execucao](const QString& cab) { return execucao->partes.value(cab); });
    report::Band& s = r->summary(14);
    auto memo = [&](const char* nome, double y, const QString& texto) {
      report::Memo& m = s.addMemo(QLatin1String(nome), {0, y, 190, 5}, texto);
      m.font = report::Font::pt(QStringLiteral("Arial"), 8, true);
      m.literal = true;
    };
    // These sums come from the query's result, not from adding up the rows of the table.
    memo("TotPedido", 7, QStringLiteral("Tot.Pedido: %1   %2").arg(dinheiro(totais->valorPedido), quantidade(totais->qtdPedida)));
    memo("TotFaturado", 12, QStringLiteral("Tot.Faturado: %1   %2")
                                .arg(dinheiro(totais->valorFaturado), quantidade(totais->qtdFaturada)));
    return r;
  };
  d.impressoAParte = true;
  d.saidas = 0;
  d.botoes = {{QStringLiteral("Executa2"), QStringLiteral("IMPRIMIR RELATÓRIO"), Imprimir}};
  d.prefixoPdf = QStringLiteral("SitDet_");
  d.nomeArquivo = QStringLiteral("SituacaoDetalhada");
  return d;
}

TRepForDet116::TRepForDet116(QWidget* parent) : JanelaRelatorio(declara(), parent) {}

REPPELM_REGISTER_WINDOW(116, TRepForDet116)
