/*
 * Lists customers with the date of their last purchase, on paper or in two kinds of sheet. One
 * helper turns the filters into the question, and a hidden option set by the second Excel button
 * decides which of two queries receives it. The same option travels on to the sheet writer, which
 * uses it to pick headings, titles and spacing, so the table and its layout always follow the same
 * choice. Cells are written by column type, whatever the number of columns.
 */
#include "reports/analises/RepIteDet119.h"

#include "app/FormBuilder.h"
#include "app/WindowRegistry.h"
#include "platform/excel/NovaPlanilha.h"
#include "platform/report/Report.h"
#include "reports/Saidas.h"
#include "reports/analises/Comum.h"
#include "reports/analises/UltimaCompra.h"
#include "reports/Opcoes.h"

using namespace reports;
using namespace reports::analises;

namespace {

// Keys of the day limit and the customer situation, shared by the declaration and perguntaDe.
const QString kEdit2 = QStringLiteral("Edit2");
const QString kSitCli = QStringLiteral("SitCli");
// the option the sheet of every company's button adds to its run
const QString kTodas = QStringLiteral("Todas");

// "05 . 03 . 2024", as both sheets show a date; money "R$ 1.234,50"
const ComoCelula kDataPlanilha{{}, QStringLiteral("dd . MM . yyyy"), false, {}};
const ComoCelula kReaisPlanilha{{}, QStringLiteral("R$ ###,##0.00"), false, {}};

// Shared by both queries, so the simple sheet, the full sheet and the printout apply the same
// filters.
PerguntaUltimaCompra perguntaDe(const Filtros& f) {
  PerguntaUltimaCompra p;
  p.inicio = f.inicio;
  p.fim = f.fim;
  p.representada = f.codRep;
  p.vendedor = f.codVen;
  p.regiao = f.codReg;
  p.grupo = f.codGru;
  p.cidades = f.cidades;
  const int sit = f.opcao(kSitCli).toInt();
  if (sit >= 1) p.situacao = sit - 1;
  bool ok = false;
  // The limit is free text: " 90 " gives 90, while an empty field, letters or a negative number
  // give 0, which the window's note describes as taking everyone.
  const int dias = f.opcao(kEdit2).toString().trimmed().toInt(&ok);
  p.limiteDias = ok && dias > 0 ? dias : 0;
  p.fantasiaCliente = f.opcao(kPorFanCli).toBool();
  p.fantasiaRepresentada = f.opcao(kPorFanRep).toBool();
  return p;
}

}  // namespace

// Writes either table. The heading length varies, so l always holds the next row to write and no
// later row number is fixed.
void TRepForDet119::planilha(excel::NovaPlanilha& p, const Tabela& t, const Cabecalho& c) {
  const bool todas = c.opcoes.value(kTodas).toBool();
  const QString regiao = legenda(c, Filtro::Regiao);
  int l = 1;
  p.texto(l++, 1, QStringLiteral("COM A DATA DA ÚLTIMA COMPRA - 119"));
  if (todas) {
    p.texto(l++, 1, legenda(c, Filtro::Vendedor));
    p.texto(l++, 1, c.periodo);
    // The region line appears just when a region was chosen, and without it everything below moves
    // up one row.
    if (regiao != app::kSemFiltro) p.texto(l++, 1, regiao);
    p.texto(l++, 1, QStringLiteral("REPRESENTADA: ") + legenda(c, Filtro::Representada));
  } else {
    p.texto(l++, 1, QStringLiteral("Vend.: ") + legenda(c, Filtro::Vendedor));
    if (regiao != app::kSemFiltro) p.texto(l++, 1, regiao);
    p.texto(l++, 1, c.periodo);
  }
  const QStringList simples{QStringLiteral("CÓDIGO"), QStringLiteral("NOME CLIENTE"), QStringLiteral("NOME REPRES."),
                            QStringLiteral("DT. ULTIMA COMPRA"), QStringLiteral("TELEFONE"), QStringLiteral("CIDADE"),
                            QStringLiteral("UF"), QStringLiteral("EMAIL")};
  // The full sheet takes the table's own titles, as its columns are known only after the query.
  // The simple one uses the list above by position; value(i) gives an empty title past its end
  // instead of failing.
  for (int i = 0; i < t.colunas.size(); ++i) p.texto(l, i + 1, todas ? t.colunas[i].titulo : simples.value(i));
  // The simple sheet leaves a blank row under the titles and the full one does not. Without a
  // region, the simple titles are in row 4 and the data starts in row 6; the full sheet has them
  // in rows 5 and 6.
  l += todas ? 1 : 2;
  for (int r = 0; r < t.linhas.size(); ++r, ++l)
    for (int i = 0; i < t.colunas.size(); ++i) {
      const Coluna& col = t.colunas[i];
      // Dates and money go through celulaPlanilha with the sheet's masks; the other types are
      // written as text.
      if (col.tipo == Tipo::Data || col.tipo == Tipo::Dinheiro) {
        celulaPlanilha(p, l, i + 1, t.linhas[r][i], col, col.tipo == Tipo::Data ? kDataPlanilha : kReaisPlanilha);
        continue;
      }
      // the customer's code is the text it is
      const QString texto = t.texto(r, i);
      // Empty texts leave the cell untouched.
      if (!texto.isEmpty()) p.texto(l, i + 1, texto);
    }
}

Declaracao TRepForDet119::declara() {
  Declaracao d;
  d.numero = 119;
  d.titulo = QStringLiteral("Com a data da última compra - 119");
  d.tituloRelatorio = QStringLiteral("Que compraram no período com a data da última compra");
  d.periodo.rotuloInicio = QStringLiteral("Data inicial (data do pedido)");
  d.periodo.rotuloFim = QStringLiteral("Data final (data do pedido)");
  d.filtros = {{Filtro::Representada}, {Filtro::Vendedor}, filtroRegiao(),
               {Filtro::Grupo, QStringLiteral("FILTRAR POR GRUPO")},
               {Filtro::Cidade, QStringLiteral("Sel.a cidade com duplo clique")}};
  // Kept as text, so perguntaDe has to parse it and deal with bad input.
  Opcao limite{kEdit2, QStringLiteral("Ignorar os clientes que não fazem pedidos há mais de (dias)"), {}, QStringLiteral("0")};
  limite.largura = 6;
  limite.nota = QStringLiteral(" Zero pega todos");
  d.opcoes = {limite,
              {kPorFanCli, QStringLiteral("Com nome fantasia do cliente")},
              {kPorFanRep, QStringLiteral("Com nome fantasia da representada")},
              {kSitCli, QStringLiteral("Selecione situação do cliente "),
               {QStringLiteral("TODOS"), QStringLiteral("ATIVADO"), QStringLiteral("DESATIVADO"), QStringLiteral("BLOQUEADO")}, 0}};
  d.colunas = colunasUltimaCompra();
  // The option is missing unless the second Excel button started the run, so printing and the
  // simple sheet take the plain query.
  d.coleta = [](const Filtros& f, Contexto& c) {
    return f.opcao(kTodas).toBool() ? ultimaCompraPorRepresentada(c, perguntaDe(f)) : ultimaCompra(c, perguntaDe(f));
  };
  d.impresso = [](const Tabela& t, const Cabecalho& c) {
    // The printout keeps five of the fields; city, state and e-mail appear just in the sheet.
    return relatorioPadrao(t.so({QStringLiteral("CODIGO"), QStringLiteral("NOMCLI"), QStringLiteral("NOMEMP"),
                                 QStringLiteral("DATULTCOM"), QStringLiteral("TELEFONE")}),
                           c);
  };
  d.planilha = planilha;
  d.saidas = Grade;
  // Both Excel buttons lead to the same writer; the extra option on the last one is the whole
  // difference between them.
  d.botoes = {{QStringLiteral("Executa2"), QStringLiteral("IMPRIMIR RELATÓRIO"), Imprimir},
              {QStringLiteral("SpeedButton7"), QStringLiteral("Excel  relatório simples"), Excel},
              {QStringLiteral("SpeedButton2"), QStringLiteral("Excel c/todas as empresas"), Excel, {{kTodas, true}}}};
  d.textoCancela = QStringLiteral("Cancela impressão");
  d.nomeArquivo = QStringLiteral("UltimaCompra");
  return d;
}

TRepForDet119::TRepForDet119(QWidget* parent) : JanelaRelatorio(declara(), parent) {}

REPPELM_REGISTER_WINDOW(119, TRepForDet119)
