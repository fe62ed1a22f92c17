/*
 * Ranks customers, or their groups, by their share of a period's sales. The options and filters
 * are copied into one question, and the query answers with rows that already hold rank, share and
 * totals. Print and sheet only choose columns and masks: neither sorts or computes, so a change to
 * the ranking belongs in the query.
 */
#include "reports/analises/RepIteDet127.h"

#include "app/WindowRegistry.h"
#include "platform/excel/NovaPlanilha.h"
#include "platform/report/Report.h"
#include "reports/Saidas.h"
#include "reports/analises/Comum.h"
#include "reports/analises/ParticipacaoClientes.h"

using namespace reports;
using namespace reports::analises;

namespace {

const QString kIpi = QStringLiteral("Ipi");
const QString kZerados = QStringLiteral("Zerados");
const QString kOrdAlf = QStringLiteral("OrdAlf");
const QString kGrupo = QStringLiteral("Grupo");

}  // namespace

// Rows 1 to 5 hold the heading, row 6 the titles, and the customers start in row 8 in the order
// the table brings them.
void TRepForDet127::planilha(excel::NovaPlanilha& p, const Tabela& t, const Cabecalho& c) {
  p.texto(1, 1, QStringLiteral("Representatividade dos clientes - 127"));
  p.texto(2, 1, QStringLiteral("Ven.: ") + legenda(c, Filtro::Vendedor));
  p.texto(3, 1, QStringLiteral("Reg.: ") + legenda(c, Filtro::Regiao));
  p.texto(4, 1, QStringLiteral("Repr.: ") + legenda(c, Filtro::Representada));
  p.texto(5, 1, c.periodo);
  const QStringList titulos{QStringLiteral("Seq"), QStringLiteral("Cliente"), QStringLiteral("Vendedor"),
                            QStringLiteral("Região"), QStringLiteral("Cidade"), QStringLiteral("Tot.Pcs"),
                            QStringLiteral("Perc."), QStringLiteral("Total"), QStringLiteral("Nome Grupo")};
  for (int i = 0; i < titulos.size(); ++i) p.texto(6, i + 1, titulos[i]);
  // Each field stands under the title at the same position, nine of each, so both lists must be
  // changed together.
  const QStringList campos{QStringLiteral("SEQ"), QStringLiteral("NOMCLI"), QStringLiteral("NOMVEN"), QStringLiteral("NOMREG"),
                           QStringLiteral("CIDADE"), QStringLiteral("TOTPEC"), QStringLiteral("PERCENTUAL"),
                           QStringLiteral("TOTAL"), QStringLiteral("NOMGRU")};
  // the rank, the pieces, the share and the value in the sheet's own masks
  const QHash<QString, QString> mascaras{{QStringLiteral("SEQ"), QStringLiteral("#####0")},
                                         {QStringLiteral("TOTPEC"), QStringLiteral("###,##0")},
                                         {QStringLiteral("PERCENTUAL"), QStringLiteral("##,###,##0.00")},
                                         {QStringLiteral("TOTAL"), QStringLiteral("##,###,##0.00")}};
  for (int r = 0; r < t.linhas.size(); ++r)
    for (int i = 0; i < campos.size(); ++i) {
      const int col = t.indice(campos[i]);
      // A field with a mask goes out as its raw value, the rest as the table's text. For r = 2 the
      // pieces, sixth in the list, land in row 10, column 6 with the mask "###,##0". The iterator
      // is compared with constEnd() before it is read, because most fields have no mask.
      if (const auto m = mascaras.constFind(campos[i]); m != mascaras.constEnd())
        celulaPlanilha(p, 8 + r, i + 1, t.linhas[r][col], t.colunas[col], {{}, *m, false, {}});
      else
        p.texto(8 + r, i + 1, t.texto(r, col));
    }
}

Declaracao TRepForDet127::declara() {
  Declaracao d;
  d.numero = 127;
  d.titulo = QStringLiteral("Representatividade dos clientes  - 127");
  d.tituloRelatorio = QStringLiteral("REPRESENTATIVIDADE DOS CLIENTES");
  d.periodo = periodoSemPadrao(QStringLiteral("DateEdit1"), QStringLiteral("DateEdit2"));
  // The region comes from a shared helper, and the class is tied to the manufacturer: its last
  // text tells the user to choose one, as classes belong to a manufacturer.
  d.filtros = {filtroRegiao(),
               {Filtro::Representada, QStringLiteral("FILTRAR POR REPRESENTADA (nos pedidos)")},
               {Filtro::Vendedor, QStringLiteral("FILTRAR POR VENDEDOR (nos clientes e nos pedidos)")},
               daRepresentada(Filtro::Classe, QStringLiteral("FILTRAR CLASSE"), QStringLiteral("VOCÊ DEVE ESCOLHER UMA REPRESENTADAS")),
               {Filtro::Segmento, QStringLiteral("Selecione o segmento que o cliente compra")}};
  // These names are the keys under which the query below reads the boxes, so both sides use the
  // same constants.
  d.opcoes = {{kIpi, QStringLiteral("Sem IPI")},
              {kZerados, QStringLiteral("Não mostrar os zerados")},
              {kOrdAlf, QStringLiteral("Ordem alfabética")},
              {kGrupo, QStringLiteral("Considerar o grupo do cliente")}};
  d.colunas = colunasParticipacaoClientes();
  d.coleta = [](const Filtros& f, Contexto& c) {
    PerguntaParticipacaoClientes p;
    p.inicio = f.inicio;
    p.fim = f.fim;
    p.regiao = f.codReg;
    p.vendedor = f.codVen;
    p.representada = f.codRep;
    p.segmento = f.codSeg;
    // The whole list of chosen classes is passed on, not just the first one, so several can be
    // combined.
    p.classes = f.classes;
    // The first two boxes leave something out when ticked: "Sem IPI" sets semIpi and "Não mostrar
    // os zerados" sets semZerados, so an empty box asks for the fuller result.
    p.semIpi = f.opcao(kIpi).toBool();
    p.semZerados = f.opcao(kZerados).toBool();
    // The alphabetical order has to come from the query, because neither output sorts the rows
    // afterwards.
    p.porNome = f.opcao(kOrdAlf).toBool();
    p.porGrupo = f.opcao(kGrupo).toBool();
    return participacaoClientes(c, p);
  };
  d.impresso = [](const Tabela& t, const Cabecalho& c) {
    // Six columns go to paper; the seller, the region and the group's name are left to the sheet.
    return relatorioPadrao(t.so({QStringLiteral("SEQ"), QStringLiteral("NOMCLI"), QStringLiteral("CIDADE"),
                                 QStringLiteral("TOTPEC"), QStringLiteral("PERCENTUAL"), QStringLiteral("TOTAL")}),
                           c);
  };
  d.planilha = planilha;
  d.saidas = Grade;
  d.botoes = {{QStringLiteral("Executa"), QStringLiteral("IMPRIMIR"), Imprimir},
              {QStringLiteral("ParaExc"), QStringLiteral("PARA O EXCEL"), Excel}};
  d.escFecha = true;
  d.nomeArquivo = QStringLiteral("RepresentatividadeClientes");
  return d;
}

TRepForDet127::TRepForDet127(QWidget* parent) : JanelaRelatorio(declara(), parent) {}

REPPELM_REGISTER_WINDOW(127, TRepForDet127)
