#pragma once
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVector>

#include "platform/report/Report.h"

// A document layout as data: its family (how the items print), its page,
// its title block, its summary, and which of the shared preparation steps
// it takes before the report runs and while it runs. The families are built
// once (Familias.cpp) and serve every layout number of every document kind.
namespace printing {

// How the items print.
enum class Familia {
  Itens,            // one line per item, in columns
  Grade,            // size grid: the manufacturer's grids A to F in the page header
  TresColunas,      // code and quantity, three items a line
  TamanhosPorItem,  // each item with the labels of its own grid above its quantities
  ItemComFigura,    // each item on three lines with its picture
  Nota,             // the items of an invoice received against the order
};

// One caption and its value in the title block.
struct Celula {
  QString legenda;      // printed bold; empty: none
  QString valor;        // a text with expressions
  QString nomeValor;    // object name of the value (empty: a name of its own)
  QString nomeLegenda;  // object name of the caption
  Celula(QString legenda = {}, QString valor = {}, QString nomeValor = {}, QString nomeLegenda = {})
      : legenda(std::move(legenda)), valor(std::move(valor)), nomeValor(std::move(nomeValor)),
        nomeLegenda(std::move(nomeLegenda)) {}
};
// One to three cells at the block's column positions; an empty cell keeps its place.
using Linha = QVector<Celula>;

enum class FormaTitulo {
  Completo,   // the rows one under the other
  Reduzido,   // the firm with the manufacturer's name under it, no manufacturer logo, CNPJ or number
  Largo,      // landscape: the customer and its addresses side by side
  Simples,    // the heading and the customer, then the layout's own rows
  Nota,       // manufacturer, order, invoice and customer only
};
enum class Enderecos { Um, Separados, SoCobranca };

struct Titulo {
  FormaTitulo forma = FormaTitulo::Completo;
  Enderecos enderecos = Enderecos::Um;
  bool legendasCurtas = false;   // "End.Cobrança:", "End.Entrega:"
  QVector<Linha> pedido;         // the order, carrier and redispatch rows
};

// One total of the summary (caption at the left of its value).
struct Total {
  QString legenda, valor, formato, nomeLegenda, nomeValor;
};

struct Resumo {
  bool pagamento = true;          // "Cond.Pgto.:", "Forma Pgto.:"
  bool descontoMultiplo = true;   // Memo66 and DESMUL
  QString legendaDesMul = QStringLiteral("Desc.Mult.:");
  bool observacao = true;
  QVector<Total> totais;
  int colunas = 1;                // columns the totals are spread over
};

// What a column prints, for the room it is given: a free text (cut, or
// wrapped where it grows, so that the figures keep their room), a text that
// tells the rows apart (a code: it keeps its width), or a figure, laid out
// as wide as the widest value it can print.
enum class Conteudo { Texto, Chave, Dinheiro, Quantidade, Percentual, Numero };

// A column of an item line, with its caption in the page header.
struct Coluna {
  QString legenda;
  QString valor;            // expression
  double largura = 10;      // mm
  QString formato;
  report::HAlign alinhamento = report::HAlign::Left;
  QString nome;             // object name of the value
  QString nomeLegenda;      // object name of the caption
  bool oculta = false;      // hidden until a step shows it
  QString abaixo;           // a second value printed under this one
  bool cresce = false;      // the text wraps and the line grows with it
  Conteudo conteudo = Conteudo::Texto;
};

struct Itens {
  QVector<Coluna> colunas;
  QString cabecalhoUnico;   // the whole caption line in one memo Cabecalho (monospaced)
  bool figura = false;      // ImaFor after the first column
  bool porClasse = false;   // groups by IMPPED.CLASSE with their sums
  bool regra = false;       // a rule under every item
};

struct Grade {
  int colunas = 10;                 // size columns n
  QVector<QStringList> esquerda;    // the left part, line by line: expressions side by side
  QVector<QStringList> legendasEsquerda;
  QVector<Coluna> valores;          // right of the sizes
  QString abaixoValores;            // a line under the values (the discount text)
  bool figura = false;              // ImaFor at the far left
};

// Preparation steps before the report runs.
enum Passo : unsigned {
  pColunaItem = 1u << 0,
  pFormatoQtd = 1u << 1,
  pFormatoValores = 1u << 2,
  pVendedor = 1u << 3,
  pLegendaTotal = 1u << 4,
  pNotaFiscal = 1u << 5,
  pCliente = 1u << 6,          // the customer line, number and name
  pClienteComCodigo = 1u << 7, // its second half: the manufacturer's number with the own code
  pDescontoMultiplo = 1u << 8,
  pFirma = 1u << 9,
  pNumeros = 1u << 10,
  pRepresentada = 1u << 11,
  pRepresentadaNome = 1u << 12,  // the manufacturer header, always its legal name
  pEntrega = 1u << 13,           // the delivery block's memos, falling back to the main address
  pGrade = 1u << 14,             // the size heading rows A to F
  pNumerosRep = 1u << 15,        // the manufacturer's order number (Memo1) over the document's (Memo4)
};
// Steps while the report runs.
enum PassoImpressao : unsigned {
  iPrevisao = 1u << 0,       // forecast caption
  iTabela = 1u << 1,         // the price table
  iTabelaPonto = 1u << 2,    // ... a "." table also falls back to the order's
  iTabelaPedido = 1u << 3,   // ... the order's reference only
  iDescricao = 1u << 4,      // description and complement
  iFigura = 1u << 5,         // the item's picture
  iTamanhos = 1u << 6,       // the item's own size labels
  iLegendaQtd = 1u << 7,     // "Total de itens: " / "Total de pares:"
  iClasse = 1u << 8,         // the class heading
};
constexpr unsigned pPadrao = pVendedor | pLegendaTotal | pNotaFiscal | pCliente | pClienteComCodigo |
                             pDescontoMultiplo | pFirma | pNumeros | pRepresentada;

enum class FormaColunaItem { Nenhuma, Visibilidade, Texto };
enum class ColunasValor {
  Nenhuma,
  TrocaLegendas,     // position 36: the gross and net captions swap
  TrocaComMovimento, // ... and the net, IPI and ST columns move
  Bruto,             // the hidden gross column shown by positions 36 and 37
  BrutoAntigo,       // the same, older form (no moves when 36 is on)
};

struct Modelo {
  int layout = 0;
  QVector<int> variantes{0, 1};   // address variants it serves
  QString relatorio;              // "frxReport2": the report's name
  Familia familia = Familia::Itens;
  QSizeF pagina = report::Page::a4();
  Titulo titulo;
  Resumo resumo;
  Itens itens;
  Grade grade;
  bool figura = false;            // TamanhosPorItem: with the item's picture
  bool legendaTotais = false;     // TamanhosPorItem: "Totais" over the item's totals
  unsigned preparo = 0;
  unsigned impressao = 0;
  FormaColunaItem colunaItem = FormaColunaItem::Nenhuma;
  QString tituloColunaItem;       // the caption memo the item column hides with it
  QString cabecalhoSemItem, cabecalhoComItem;   // the text form's two caption lines
  ColunasValor colunasValor = ColunasValor::Nenhuma;
  QString nomePrevisao = QStringLiteral("Memo82");
};

}  // namespace printing
