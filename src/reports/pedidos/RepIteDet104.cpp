#include "reports/pedidos/RepIteDet104.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "app/WindowRegistry.h"
#include "platform/report/Report.h"
#include "reports/Saidas.h"
#include "reports/Opcoes.h"

using namespace reports;
using pedidos::NotaDoPedido;
using pedidos::PedidoFaturado;

namespace {

const QString kComRep = QStringLiteral("ComRep");
const QString kComVen = QStringLiteral("ComVen");

const report::Font kFonteNota = report::Font::pt(QStringLiteral("Arial"), 7);

// The invoice line under its order: number and date under the order's
// first columns, the billed value and the commissions under the order's
// sums of them, each where the print laid its column out.
void linhasDasNotas(report::Report& r, const Tabela& t, const QVector<PedidoFaturado>& pedidos) {
  auto& notas = r.addDataSet(QStringLiteral("TNf"));
  notas.setFields({QStringLiteral("PEDIDO"), QStringLiteral("Nf"), QStringLiteral("DatFat"), QStringLiteral("ValFat"),
                   QStringLiteral("ComRep"), QStringLiteral("ComVen")});
  // each text made when the engine reaches its cell, from the run's own
  // invoices (shared, not copied): 150,000 of them made as texts at once
  // held the window
  struct Fonte {
    QVector<PedidoFaturado> pedidos;
    std::vector<std::pair<int, int>> notas;  // (order, its invoice)
    std::vector<int> primeira;               // each order's first invoice line
  };
  auto fonte = std::make_shared<Fonte>();
  fonte->pedidos = pedidos;
  for (int p = 0; p < pedidos.size(); ++p) {
    fonte->primeira.push_back(int(fonte->notas.size()));
    for (int n = 0; n < pedidos[p].notas.size(); ++n) fonte->notas.push_back({p, n});
  }
  notas.setRows(int(fonte->notas.size()), [fonte = std::shared_ptr<const Fonte>(fonte)](int l, int c) -> QVariant {
    const auto [p, i] = fonte->notas[size_t(l)];
    const PedidoFaturado& pedido = fonte->pedidos[p];
    const NotaDoPedido& n = pedido.notas[i];
    switch (c) {
      case 0: return QString::number(pedido.pedido);
      case 1: return n.nf;
      case 2: return n.data.toString(QStringLiteral("dd/MM/yyyy"));
      case 3: return dinheiro(n.valor);
      case 4: return dinheiro(n.comRep);
      default: return dinheiro(n.comVen);
    }
  });
  // the invoices under an order are its own, one after the other: the
  // engine is told where they lie instead of indexing 150,000 invoice
  // lines by their order at each pass of the print (the window held a
  // tenth of a second each time). The table's rows are the run's orders in
  // their order; an order found elsewhere is looked up by its number.
  const int pedido = t.indice(QStringLiteral("PEDIDO"));
  struct Onde {
    Tabela t;
    int pedido;
    std::shared_ptr<const Fonte> fonte;
    mutable QHash<qint64, int> porNumero;  // made only when a row is out of place
    int doPedido(int linha) const {
      const qint64* numero = pedido < 0 ? nullptr : std::get_if<qint64>(&t.valor(linha, pedido));
      if (!numero) return -1;
      const auto& ps = fonte->pedidos;
      if (linha < ps.size() && ps[linha].pedido == *numero) return linha;
      if (porNumero.isEmpty())
        for (int p = 0; p < ps.size(); ++p) porNumero.insert(ps[p].pedido, p);
      return porNumero.value(*numero, -1);
    }
  };
  auto onde = std::make_shared<const Onde>(Onde{t, pedido, fonte, {}});
  notas.setDetailRows([onde](int linha) -> std::pair<int, int> {
    const int p = onde->doPedido(linha);
    if (p < 0) return {0, 0};
    const auto& primeira = onde->fonte->primeira;
    const int fim = size_t(p + 1) < primeira.size() ? primeira[size_t(p + 1)] : int(onde->fonte->notas.size());
    return {primeira[size_t(p)], fim - primeira[size_t(p)]};
  });
  report::DataBand* master = r.dataBands().front().get();
  report::DataBand& linha = master->addDetail(QStringLiteral("DetailData1"), QStringLiteral("TNf"), 4.5);
  auto memo = [&](const char* nome, const QString& sob, const QString& campo, bool direita) {
    const report::Object* coluna = r.findObject(sob);
    if (!coluna) return;
    report::Memo& m = linha.addMemo(QLatin1String(nome), {coluna->rect.left(), 0, coluna->rect.width(), 4.5},
                                    QStringLiteral("[TNf.\"%1\"]").arg(campo));
    m.font = kFonteNota;
    m.wordWrap = false;
    if (direita) m.align = report::HAlign::Right;
  };
  memo("MemoNf", QStringLiteral("PEDIDO"), QStringLiteral("Nf"), false);
  memo("MemoDatFat", QStringLiteral("DataPedido"), QStringLiteral("DatFat"), false);
  memo("MemoValFat", QStringLiteral("ValFat"), QStringLiteral("ValFat"), true);
  memo("Memo32", QStringLiteral("ComRepNf"), QStringLiteral("ComRep"), true);
  memo("Memo27", QStringLiteral("ComVenNf"), QStringLiteral("ComVen"), true);
}

}  // namespace

Declaracao TRepForDet104::declara() {
  Declaracao d;
  d.numero = 104;
  d.titulo = QStringLiteral("Relação pedidos com valor x valor faturado - 104");
  d.tituloRelatorio = QStringLiteral("PEDIDO X VALOR FATURADO");
  d.filtros = {{Filtro::Representada}, {Filtro::Cliente}, {Filtro::Vendedor}};
  Opcao frete(kPercFrete, QStringLiteral("Frete para abater  (percentual)"));
  frete.largura = 8;
  d.opcoes = {{kPorFanRep, QStringLiteral("Com nome fantasia da representada")},
              {kPorFanCli, QStringLiteral("Com nome fantasia do cliente")},
              {kComRep, QStringLiteral("Não apresentar o campo de com.do representante")},
              {kComVen, QStringLiteral("Não apresentar o campo de com. dos vendedores")},
              frete};
  // landscape: the invoice line's memos stand under these columns unscaled
  d.colunas = {{QStringLiteral("REPRESENTADA"), QStringLiteral("Representada"), Tipo::Texto, 40},
               {QStringLiteral("PEDIDO"), QStringLiteral("Pedido / Nf."), Tipo::Inteiro, 22},
               {QStringLiteral("DataPedido"), QStringLiteral("Dt.ped / Dt.fat."), Tipo::Data, 24},
               {QStringLiteral("ORDCOM"), QStringLiteral("Ord.com."), Tipo::Texto, 20, false, 2, true},
               {QStringLiteral("CLIENTE"), QStringLiteral("Cliente"), Tipo::Texto, 56},
               {QStringLiteral("QTDPED"), QStringLiteral("Qtd."), Tipo::Numero, 16, true},
               {QStringLiteral("ValorPedido"), QStringLiteral("Vl.Ped."), Tipo::Dinheiro, 24, true},
               {QStringLiteral("COMREP"), QStringLiteral("Com.Rep.%."), Tipo::Numero, 20},
               {QStringLiteral("COMVEN"), QStringLiteral("Com.Ven. %."), Tipo::Numero, 20},
               {QStringLiteral("ValFat"), QStringLiteral("Vl.Fat."), Tipo::Dinheiro, 24, true},
               {QStringLiteral("ComRepNf"), QStringLiteral("Com.Rep."), Tipo::Dinheiro, 22, true},
               {QStringLiteral("ComVenNf"), QStringLiteral("Com.Ven."), Tipo::Dinheiro, 22, true}};
  // the print reads the invoices of the last run beside its rows
  auto ultimos = std::make_shared<QVector<PedidoFaturado>>();
  d.coleta = [ultimos, colunas = d.colunas](const Filtros& f, Contexto& c) {
    pedidos::OpcoesValorFaturado o;
    o.fantasiaRepresentada = f.opcao(kPorFanRep).toBool();
    o.fantasiaCliente = f.opcao(kPorFanCli).toBool();
    o.percentualFrete = f.opcao(kPercFrete).toString();
    *ultimos = pedidos::valorFaturado(c, f, o);
    QVector<Linha> linhas;
    for (const PedidoFaturado& p : *ultimos) {
      core::Money fat, rep, ven;
      for (const NotaDoPedido& n : p.notas) {
        fat += n.valor;
        rep += n.comRep;
        ven += n.comVen;
      }
      linhas << Linha{p.representada, qint64(p.pedido), p.data, p.ordCom, p.cliente, p.qtd, p.valor,
                      p.perRep.toDouble(), p.perVen.toDouble(), fat, rep, ven};
    }
    // the commission columns the user asked to leave out leave the grid, its
    // totals and the print alike
    QStringList campos;
    for (const Coluna& col : colunas) {
      if (f.opcao(kComRep).toBool() && col.campo.startsWith(QStringLiteral("ComRep"), Qt::CaseInsensitive)) continue;
      if (f.opcao(kComVen).toBool() && col.campo.startsWith(QStringLiteral("ComVen"), Qt::CaseInsensitive)) continue;
      campos << col.campo;
    }
    Tabela escolhidas = Tabela{colunas, linhas}.so(campos);
    c.colunas = escolhidas.colunas;
    return escolhidas.linhasProprias();
  };
  d.impresso = [ultimos](const Tabela& t, const Cabecalho& c) {
    // the order's column holds its invoices' numbers too: as wide as the widest
    Tabela p = t;
    if (const int pedido = p.indice(QStringLiteral("PEDIDO")); pedido >= 0) {
      // measured only the few widest by their letters' widths: each measure
      // shapes its text, and 150,000 invoices held the window most of a
      // second
      constexpr size_t kMedidas = 16;
      const LargurasDasLetras& letras = largurasDasLetras();
      std::vector<std::pair<double, const QString*>> largos;
      for (const PedidoFaturado& f : *ultimos)
        for (const NotaDoPedido& n : f.notas) largos.push_back({larguraReckonada(letras, n.nf), &n.nf});
      const size_t medidas = std::min(kMedidas, largos.size());
      std::partial_sort(largos.begin(), largos.begin() + qsizetype(medidas), largos.end(),
                        [](const auto& a, const auto& b) { return a.first > b.first; });
      double nf = 0;
      for (size_t k = 0; k < medidas; ++k) nf = std::max(nf, report::textWidth(kFonteNota, *largos[k].second));
      p.colunas[pedido].largura = std::max(p.colunas[pedido].largura, nf + 4 * 25.4 / 96 + 0.3);
    }
    auto r = relatorioPadrao(p, c, {0});
    linhasDasNotas(*r, p, *ultimos);
    return r;
  };
  d.impressoAParte = true;
  d.saidas = 0;
  d.botoes = {{QStringLiteral("Executa2"), QStringLiteral("IMPRIMIR RELATÓRIO"), Imprimir}};
  d.prefixoPdf = QStringLiteral("PedValFat_");
  d.nomeArquivo = QStringLiteral("PedidoValorFaturado");
  return d;
}

TRepForDet104::TRepForDet104(QWidget* parent) : JanelaRelatorio(declara(), parent) {}

REPPELM_REGISTER_WINDOW(104, TRepForDet104)
