/*
 * Reports each product's quantity, value and share in a period, on paper or as a sheet. Before the
 * run, a chosen customer triggers a question whose answer is stored among the filters as one more
 * option; the collection then turns filters and options into one product question. The resulting
 * table feeds both outputs: printing takes a subset of its columns, while the sheet writer looks
 * its columns up by field name and places them at fixed positions.
 */
#include "reports/analises/RepIteDet074.h"

#include "app/WindowRegistry.h"
#include "platform/excel/NovaPlanilha.h"
#include "platform/report/Report.h"
#include "platform/ui/Dialogs.h"
#include "reports/Saidas.h"
#include "reports/analises/Comum.h"
#include "reports/analises/Produtos.h"
#include "reports/pedidos/Comum.h"

using namespace reports;
using namespace reports::analises;

namespace {

// The first key belongs to a declared option the user sees; the second is put in by completa and
// has no field in the window.
const QString kZerados = QStringLiteral("Zerados");
const QString kOutros = QStringLiteral("Outros");

}  // namespace

// Fixed layout: the eleven heading lines fill rows 1 to 11, the column titles go in row 13 and the
// products start at row 15. Adding more than one heading line would run into the titles.
void TRepForDet074::planilha(excel::NovaPlanilha& p, const Tabela& t, const Cabecalho& c) {
  const QStringList cabeca{QStringLiteral("REPRESENTATIVIVIDADE DOS PRODUTOS"),
                           QStringLiteral("Coleção: ") + legenda(c, Filtro::Colecao),
                           QStringLiteral("Classe: ") + legenda(c, Filtro::Classe),
                           QStringLiteral("Vendedor: ") + legenda(c, Filtro::Vendedor),
                           QStringLiteral("Cliente: ") + legenda(c, Filtro::Cliente),
                           QStringLiteral("Grupo: ") + legenda(c, Filtro::Grupo),
                           QStringLiteral("Repres.: ") + legenda(c, Filtro::Representada),
                           c.periodo,
                           QStringLiteral("REPRESENTADA: ") + legenda(c, Filtro::Representada),
                           QStringLiteral("CLIENTE: ") + legenda(c, Filtro::Cliente),
                           QStringLiteral("VENDEDOR: ") + legenda(c, Filtro::Vendedor)};
  for (int i = 0; i < cabeca.size(); ++i) p.texto(i + 1, 1, cabeca[i]);
  const QStringList titulos{QStringLiteral("PRODUTO"), QStringLiteral("DESCRIÇÃO"), QStringLiteral("COMPLEMENTO"),
                            QStringLiteral("VALOR"), QStringLiteral("VALOR PRODUTO"), QStringLiteral("QUANTIDADE"),
                            QStringLiteral("PERCENTUAL"), QStringLiteral("QUANTIDADE QUE OUTROS COMPRAM")};
  for (int i = 0; i < titulos.size(); ++i) p.texto(13, i + 1, titulos[i]);
  // Columns are found by field name, so reordering the table's columns does not disturb the sheet.
  auto col = [&](const char* campo) { return t.indice(QLatin1String(campo)); };
  // Takes both the value and its column description from the same field, so the cell is written by
  // the type the column declares, with the mask given by the caller.
  auto figura = [&](int l, int coluna, int r, const char* campo, const ComoCelula& como = {}) {
    celulaPlanilha(p, l, coluna, t.linhas[r][col(campo)], t.colunas[col(campo)], como);
  };
  const ComoCelula reais{{}, QStringLiteral("R$ ###,##0.00"), false, {}};
  const ComoCelula inteiro{{}, QStringLiteral("#######0"), false, {}};
  for (int r = 0; r < t.linhas.size(); ++r) {
    // Row 14 stays blank between titles and data, so the first product (r = 0) lands in row 15 and
    // the third in row 17.
    const int l = 15 + r;
    // the code in quotes stays the text it is: "007" is not the number 7
    p.texto(l, 1, entreAspas(t.texto(r, col("PRODUTO"))));
    p.texto(l, 2, t.texto(r, col("DESCRICAO")));
    figura(l, 4, r, "VALOR", reais);
    figura(l, 5, r, "VALPRO", reais);
    figura(l, 6, r, "QTD", inteiro);
    // The share is written as a plain number without a mask. std::get throws if the cell holds
    // anything but a double, so the collection must fill PER in every row.
    p.numero(l, 7, std::get<double>(t.linhas[r][col("PER")]));
    figura(l, 8, r, "QTDCOM", inteiro);
  }
}

// Without a customer there are no "others" to set apart, so nothing is asked and the option is
// left out.
void TRepForDet074::completa(Filtros& f) const {
  if (!f.codCli) return;
  const ui::Answer a = ui::Dialogs::question(QStringLiteral("Relatório sem o que os outros compramram"), ui::Buttons::YesNoCancel);
  // The question offers the report without the others' purchases, so the answer is inverted: Yes
  // stores false, while any other answer stores true.
  f.opcoes.insert(kOutros, a != ui::Answer::Yes);
}

Declaracao TRepForDet074::declara() {
  Declaracao d;
  d.numero = 74;
  d.titulo = QStringLiteral("Representatividade dos produtos no período - 074");
  d.tituloRelatorio = QStringLiteral("REPRESENTATIVIDADES DOS PRODUTOS");
  // The class filter is built by daRepresentada with its own message, as classes are chosen within
  // a manufacturer.
  d.filtros = {{Filtro::Representada}, {Filtro::Cliente}, {Filtro::Vendedor},
               {Filtro::Grupo, QStringLiteral("FILTRAR POR GRUPO")},
               {Filtro::Colecao, QStringLiteral("FILTRAR COLEÇÃO (Produto)")},
               daRepresentada(Filtro::Classe, QStringLiteral("FILTRAR CLASSE"),
                              QStringLiteral("VC DEVE SELECIONAR UMA REPRESENTADA!!!"))};
  d.opcoes = {{kZerados, QStringLiteral("Que apareça os produtos com quantidades zeradas")}};
  d.colunas = colunasParticipacaoProdutos();
  // Copies the filters one by one into the question. The collection's name is filled in just when
  // a code was chosen; otherwise the field keeps its default.
  d.coleta = [](const Filtros& f, Contexto& c) {
    PerguntaParticipacaoProdutos p;
    p.inicio = f.inicio;
    p.fim = f.fim;
    p.representada = f.codRep;
    p.cliente = f.codCli;
    p.vendedor = f.codVen;
    p.grupo = f.codGru;
    // the orders keep the collection's name, the filter its code
    if (f.codCol) p.colecao = pedidos::nomes(c, "LINHA", "DESCRICAO").value(f.codCol);
    p.classes = f.classes;
    p.zerados = f.opcao(kZerados).toBool();
    // Comes from completa, not from the window's own options, so it depends on completa having run
    // on these filters first.
    p.outros = f.opcao(kOutros).toBool();
    return participacaoProdutos(c, p);
  };
  d.impresso = [](const Tabela& t, const Cabecalho& c) {
    // Narrows the table to the printed fields in this order; the sheet gets the table without this
    // selection.
    return relatorioPadrao(t.so({QStringLiteral("NOMREP"), QStringLiteral("PRODUTO"), QStringLiteral("DESCRICAO"),
                                 QStringLiteral("COMPLMENTO"), QStringLiteral("VALOR"), QStringLiteral("QTD"),
                                 QStringLiteral("PER"), QStringLiteral("QTDCOM")}),
                           c, {0});
  };
  d.planilha = planilha;
  d.saidas = Grade;
  d.botoes = {{QStringLiteral("Executa2"), QStringLiteral("IMPRIMIR RELATÓRIO"), Imprimir},
              {QStringLiteral("ParaExc"), QStringLiteral("PARA O EXCEL"), Excel}};
  d.textoCancela = QStringLiteral("CANCELA RELATÓRIO");
  d.nomeArquivo = QStringLiteral("RepresentatividadeProdutos");
  return d;
}

TRepForDet074::TRepForDet074(QWidget* parent) : JanelaRelatorio(declara(), parent) {}

REPPELM_REGISTER_WINDOW(74, TRepForDet074)
