/*
 * Reports the customers without purchases in a period, each with the last order known. One query
 * feeds two outputs that arrange the rows in their own way: the printed record cards break by
 * manufacturer, in a short or a full layout, while the sheet sorts the rows itself by date of last
 * purchase. Both take the filter captions from the report header, and the declaration ties query,
 * outputs and buttons together.
 */
#include "reports/analises/RepIteDet123.h"

#include <QComboBox>
#include <numeric>

#include "app/FormBuilder.h"
#include "app/WindowRegistry.h"
#include "platform/ui/Fields.h"
#include "platform/excel/NovaPlanilha.h"
#include "platform/report/Report.h"
#include "reports/Saidas.h"
#include "reports/analises/Comum.h"
#include "reports/analises/Fichas.h"
#include "reports/analises/SemCompras.h"

using namespace reports;
using namespace reports::analises;

namespace {

const QString kRelRes = QStringLiteral("RelRes");

// Builds the printed cards: a title from three filters, a break per manufacturer and the lines of
// each customer. The option for the short report is read from the header, so it changes the layout
// and not the rows.
std::unique_ptr<report::Report> impresso(const Tabela& t, const Cabecalho& c) {
  Ficha f;
  auto texto = [&](Filtro x) {
    // A filter left open has the caption kSemFiltro; it becomes an empty text here so that the
    // title does not print it.
    const QString l = legenda(c, x);
    return l == app::kSemFiltro ? QString() : l;
  };
  f.titulo = {{QStringLiteral("FilRepR"), texto(Filtro::Representada)},
              {QStringLiteral("FilVenR"), texto(Filtro::Vendedor)},
              {QStringLiteral("FilGru"), texto(Filtro::Grupo)}};
  // The break follows REP_DATULTCOM, while its heading shows NOMREP at the full width of 190.
  f.quebras = {{QStringLiteral("REP_DATULTCOM"), {{{QString(), {QStringLiteral("NOMREP")}, 190}}}}};
  auto it = [](const char* campo, double largura, const char* rotulo = "") {
    return Item{QString::fromUtf8(rotulo), {QString::fromLatin1(campo)}, largura};
  };
  // The widths of the first line add up to 190 in both layouts: 85 + 20 + 25 + 60 here and 15 + 80
  // + 25 + 20 + 50 below. A column made wider has to take its space from another on the same line.
  if (c.opcoes.value(kRelRes).toBool())
    f.linhas = {{it("NOMCLI", 85), it("PEDIDO", 20), it("DATULTCOM", 25), it("TELEFONE", 60)}, {it("CIDADE", 190)}};
  else
    f.linhas = {{it("CODIGO", 15), it("NOMCLI", 80), it("DATULTCOM", 25), it("PEDIDO", 20), it("NOMFAN", 50)},
                {it("NOMEMP", 60), it("CIDADE", 60), it("UF", 20)},
                {it("TELEFONE", 190)},
                {it("EMAIL", 190)}};
  return relatorioFichas(t, c, f);
}

}  // namespace

void TRepForDet123::planilha(excel::NovaPlanilha& p, const Tabela& t, const Cabecalho& c) {
  p.texto(1, 1, QStringLiteral("Clientes que não compraram há um tempo - 123"));
  p.texto(2, 1, QStringLiteral("Ven.: ") + legenda(c, Filtro::Vendedor));
  p.texto(3, 1, QStringLiteral("Cli.: ") + legenda(c, Filtro::Cliente));
  p.texto(4, 1, QStringLiteral("Repr.: ") + legenda(c, Filtro::Representada));
  // replace() changes the string it is called on and the header is const, so it works on a copy:
  // "X A Y" becomes "X Y".
  p.texto(5, 1, QStringLiteral("PERÍODO : ") + QString(c.periodo).replace(QStringLiteral(" A "), QStringLiteral(" ")));
  int l = 6;
  // The group takes a row only when it is filtered, and what follows moves down with it: titles in
  // row 7 and customers from row 9, against 6 and 8 without it.
  if (legenda(c, Filtro::Grupo) != app::kSemFiltro) p.texto(l++, 1, legenda(c, Filtro::Grupo));
  // Titles and fields are paired by position. There are fourteen fields and twelve titles, so the
  // two OBSCLI columns, 13 and 14, carry no title; a field added before them needs its title at
  // the same place.
  const QStringList campos{QStringLiteral("CODIGO"),   QStringLiteral("NOMCLI"), QStringLiteral("NOMEMP"),
                           QStringLiteral("NOMFAN"),   QStringLiteral("CONTATO"), QStringLiteral("NOMVEN"),
                           QStringLiteral("NOMREG"),   QStringLiteral("DATULTCOM"), QStringLiteral("CIDADE"),
                           QStringLiteral("UF"),       QStringLiteral("TELEFONE"), QStringLiteral("EMAIL"),
                           QStringLiteral("OBSCLI"),   QStringLiteral("OBSCLI2")};
  const QStringList titulos{QStringLiteral("Cod.Cliente"), QStringLiteral("Nome"), QStringLiteral("Nome Fant. Cli."),
                            QStringLiteral("Nome Fant. Rep."), QStringLiteral("Contato"), QStringLiteral("Vendedor"),
                            QStringLiteral("Região"), QStringLiteral("Dt.Ult.Compra"), QStringLiteral("Cidade"),
                            QStringLiteral("Uf"), QStringLiteral("Telefone"), QStringLiteral("Email")};
  for (int i = 0; i < titulos.size(); ++i) p.texto(l, i + 1, titulos[i]);
  l += 2;
  // oldest last purchase first; equal dates by customer
  const int data = t.indice(QStringLiteral("DATULTCOM")), codigo = t.indice(QStringLiteral("CODIGO"));
  // The table is const, so a list of row numbers is sorted and the rows stay where they are.
  QVector<int> ordem(t.linhas.size());
  std::iota(ordem.begin(), ordem.end(), 0);
  // A cell without a date gives an invalid QDate, which sorts before the valid ones, so such
  // customers come at the top.
  auto dataDe = [&](int r) {
    const auto* d = std::get_if<QDate>(&t.linhas[r][data]);
    return d ? *d : QDate();
  };
  std::stable_sort(ordem.begin(), ordem.end(), [&](int a, int b) {
    if (dataDe(a) != dataDe(b)) return dataDe(a) < dataDe(b);
    // std::get throws when the cell holds another type, so CODIGO must be an integer in each row
    // compared here.
    return std::get<qint64>(t.linhas[a][codigo]) < std::get<qint64>(t.linhas[b][codigo]);
  });
  for (const int r : ordem) {
    for (int i = 0; i < campos.size(); ++i) {
      const int col = t.indice(campos[i]);
      // The date goes out as a date with its own mask; the remaining fields are written as the
      // table's text.
      if (col == data) {
        p.dataMascarada(l, i + 1, dataDe(r), QStringLiteral("dd . MM . yyyy"));
        continue;
      }
      // an empty value is an empty cell, never the end of the sheet
      const QString texto = t.texto(r, col);
      if (!texto.isEmpty()) p.texto(l, i + 1, texto);
    }
    ++l;
  }
}

Declaracao TRepForDet123::declara() {
  Declaracao d;
  d.numero = 123;
  d.titulo = QStringLiteral("Clientes que não compraram no perído - 123");
  d.tituloRelatorio = QStringLiteral("Clientes que não compram há um determinado tempo");
  d.periodo = periodoSemPadrao(QStringLiteral("DatIni"), QStringLiteral("DatFin"));
  d.periodo.fimHojeAoEntrar = true;  // an empty end gets today
  d.filtros = {{Filtro::Representada}, {Filtro::Vendedor}, {Filtro::Cliente},
               {Filtro::Grupo, QStringLiteral("FILTRAR POR CLIENTE(S) DE UM GRUPO")},
               {Filtro::Estado, QStringLiteral("Selecione a U.F.")}};
  // Only the printed layout looks at this option: neither the query nor the sheet reads it.
  d.opcoes = {{kRelRes, QStringLiteral("Relatório resumido")}};
  d.colunas = colunasSemCompras();
  d.coleta = [](const Filtros& f, Contexto& c) {
    PerguntaSemCompras p;
    p.inicio = f.inicio;
    p.fim = f.fim;
    p.representada = f.codRep;
    p.vendedor = f.codVen;
    p.cliente = f.codCli;
    p.grupo = f.codGru;
    p.uf = f.uf;
    return clientesSemCompras(c, p);
  };
  d.impresso = impresso;
  d.planilha = planilha;
  d.saidas = 0;  // its own "Executa pesquisa" previews
  d.botoes = {{QStringLiteral("Executa2"), QStringLiteral("Executa pesquisa"), Imprimir},
              {QStringLiteral("ParaExc"), QStringLiteral("Para o excel"), Excel}};
  d.textoCancela = QStringLiteral("Cancela relatório");
  d.mensagemCancelado = QStringLiteral("CANCELADO PELO USUÁRIO");
  d.nomeArquivo = QStringLiteral("ClientesSemCompras");
  return d;
}

TRepForDet123::TRepForDet123(QWidget* parent) : JanelaRelatorio(declara(), parent) {
  // the state goes back to the end date, which goes back to the start
  if (Uf) setEscTarget(Uf, DatPedFin);
}

REPPELM_REGISTER_WINDOW(123, TRepForDet123)
