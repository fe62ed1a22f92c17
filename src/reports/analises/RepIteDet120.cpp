/*
 * Finds who bought one product of a chosen manufacturer and previews the order behind the grid's
 * current row. The declaration holds the filters, the check before the search, the query and the
 * printed columns, and the base window is built from it. The constructor then picks up, by object
 * name, the widgets it has to wire. A preview reads the order number back from the table the base
 * class holds, so it needs a search that has brought rows.
 */
#include "reports/analises/RepIteDet120.h"

#include <QPushButton>
#include <QTableView>

#include "app/FormBuilder.h"
#include "app/WindowRegistry.h"
#include "platform/db/Db.h"
#include "platform/report/Report.h"
#include "printing/Impressao.h"
#include "reports/Saidas.h"
#include "reports/analises/Comum.h"
#include "reports/analises/Compradores.h"

using namespace reports;
using namespace reports::analises;

namespace {

const QString kProdutoFiltro = QStringLiteral("COD_DA_FABRICA");
const QString kCodIguais = QStringLiteral("CodIguais");

}  // namespace

Declaracao TRepForDet120::declara() {
  Declaracao d;
  d.numero = 120;
  d.titulo = QStringLiteral("Quem comprou um determinado produto - 120");
  d.tituloRelatorio = QStringLiteral("Quem comprou um determinado produto");
  d.periodo = periodoSemPadrao(QStringLiteral("DatIni"), QStringLiteral("DatFin"));
  d.filtros = {{Filtro::Representada}, daRepresentada(Filtro::Classe, QStringLiteral("Código classe (0 = todas as classes)"), QStringLiteral("Erro - sem a empresa"))};
  Opcao produto{kProdutoFiltro, QStringLiteral("Código produto")};
  produto.largura = 20;
  d.opcoes = {produto, {kCodIguais, QStringLiteral("O prod. possui vários códigos iguais")}};
  d.campos = [](app::FormBuilder& b) { b.button(b.buttonRow(), "VerPed", QStringLiteral("Ver pedidos")); };
  d.colunas = colunasCompradores();
  // the product is the manufacturer's: without one nothing can be looked for
  d.antes = [](const Filtros& f, int&) {
    // The manufacturer is tested first, so with both entries missing the user is asked for it
    // before the product.
    if (!f.codRep) return QStringLiteral("ESCOLHA A REPRESENTADA DO PRODUTO EM \"FILTRAR POR REPRESENTADA\"");
    if (f.opcao(kProdutoFiltro).toString().trimmed().isEmpty()) return QStringLiteral("INFORME O CÓDIGO DO PRODUTO");
    return QString();
  };
  d.coleta = [](const Filtros& f, Contexto& c) {
    PerguntaCompradores p;
    p.inicio = f.inicio;
    p.fim = f.fim;
    p.representada = f.codRep;
    // The question takes one class only: with 5 and 8 chosen it gets 5. The test for an empty list
    // must stay, because first() may not be called on one; 0 is the label's "todas as classes".
    p.classe = f.classes.isEmpty() ? 0 : f.classes.first();
    // Trimmed just as in the check above, so the code that was tested and the code searched for
    // are the same text.
    p.produto = f.opcao(kProdutoFiltro).toString().trimmed();
    p.mesmaSequencia = f.opcao(kCodIguais).toBool();
    return compradoresDoProduto(c, p);
  };
  d.impresso = [](const Tabela& t, const Cabecalho& c) {
    return relatorioPadrao(t.so({QStringLiteral("NOMCLI"), QStringLiteral("CIDADE"), QStringLiteral("PEDIDO"),
                                 QStringLiteral("DATAPED")}),
                           c);
  };
  d.saidas = 0;
  d.botoes = {{QStringLiteral("Pes"), QStringLiteral("Pesquisa"), Grade}};
  d.escFecha = false;
  return d;
}

TRepForDet120::TRepForDet120(QWidget* parent) : JanelaRelatorio(declara(), parent) {
  // The name must stay equal to the one given to the button in declara(); the base constructor has
  // run by now, so the button can be found.
  VerPed = findChild<QPushButton*>(QStringLiteral("VerPed"));
  connect(VerPed, &QPushButton::clicked, this, &TRepForDet120::VerPedClick);
  // Esc walks back to the product, where it closes the window
  if (auto* produto = findChild<QWidget*>(kProdutoFiltro)) {
    setEscTarget(DatPedIni, produto);
    for (const char* n : {"Pes", "DBGrid1"})
      if (auto* w = findChild<QWidget*>(QString::fromLatin1(n))) setEscTarget(w, produto);
  }
}

int TRepForDet120::pedidoEscolhido() const {
  const QModelIndex i = DBGrid1->currentIndex();
  // The grid's row is used as an index into the table's rows, so both must be in the same order;
  // the bound keeps a stale index from reading past the end.
  if (!i.isValid() || i.row() >= tabela().linhas.size()) return 0;
  const int col = tabela().indice(QStringLiteral("PEDIDO"));
  // get_if gives null when the cell holds anything but a qint64, so a row without an order number
  // ends as 0 instead of an exception.
  const auto* p = std::get_if<qint64>(&tabela().linhas[i.row()][col]);
  return p ? int(*p) : 0;
}

void TRepForDet120::VerPedClick() {
  const int pedido = pedidoEscolhido();
  // 0 means there is no order to show, and the click then does nothing.
  if (!pedido) return;
  // the manufacturer's own layout, through the one print procedure
  printing::Opcoes o;
  o.janela = this;
  const auto r = printing::imprimeDocumento(documents::Kind::Order, pedido, printing::Destino::Visualizacao, o);
  if (!r.ok && !r.erro.isEmpty()) Mensagem(r.erro);
}

REPPELM_REGISTER_WINDOW(120, TRepForDet120)
