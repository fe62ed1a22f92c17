/*
 * Lists customers' titles with the commission on each, printed or written to a workbook. coleta
 * turns what comissoes::titulosClientes returns for the chosen kind of title into rows of twenty
 * cells, laid out as in Col and in d.colunas. The two outputs use those rows differently: impresso
 * sorts a copy by cOrdem and keeps only the first thirteen columns, while planilha keeps the
 * reading order and picks its own seventeen. The chosen kind is read through tipo wherever it is
 * needed, both for the query and for the headings.
 */
#include "reports/comissoes/RepIteDet081.h"

#include <algorithm>
#include <numeric>

#include "app/WindowRegistry.h"
#include "platform/excel/NovaPlanilha.h"
#include "platform/report/Report.h"
#include "reports/Saidas.h"
#include "reports/comissoes/Comissoes.h"
#include "reports/comissoes/Comum.h"
#include "reports/pedidos/Comum.h"

using namespace reports;
using core::Money;

namespace {

const QString kSitCom = QStringLiteral("SitCom");
constexpr double kMargemDocumento = 1.5;  // mm

// The first thirteen, up to cValCom, are the printed ones; the rest serve the workbook, except
// cOrdem, which is the printout's sort key.
enum Col {
  cRep, cCliente, cTitulo, cPedido, cDoc, cVendedor, cVenc, cPag, cNf, cPerCom, cQtd, cValor, cValCom,
  cCodVen, cCodigo, cCidade, cUf, cCnpj, cGrupo, cOrdem
};

comissoes::TipoTitulo tipo(const QVariantMap& o) {
  // The position in the option list is cast straight to TipoTitulo, so both must keep one order.
  // An unset option gives 0, and clamp holds stray numbers in range: -1 becomes 0 and 7 becomes 3.
  return comissoes::TipoTitulo(std::clamp(o.value(kSitCom).toInt(), 0, 3));
}

QString situacao(comissoes::TipoTitulo t) {
  switch (t) {
    case comissoes::TipoTitulo::Abertos: return QStringLiteral("EM ABERTOS");
    case comissoes::TipoTitulo::Pagos: return QStringLiteral("OS PAGOS");
    default: return QStringLiteral("TODOS");
  }
}

std::unique_ptr<report::Report> impresso(const Tabela& t, const Cabecalho& c) {
  Cabecalho cab = nomeiaSemFiltro(c);
  // Lost titles get a heading of their own, set on the copy so that the Cabecalho passed in keeps
  // the declared one.
  if (tipo(c.opcoes) == comissoes::TipoTitulo::Perdidos) cab.titulo = QStringLiteral("PERDAS E PREJUÍZOS");
  Tabela p = t;
  // Sorting has to come before so(campos), which leaves ORDEM out. Rows with equal keys keep the
  // order in which they were collected, and t itself stays as it was.
  std::stable_sort(p.linhas.begin(), p.linhas.end(), [](const Linha& a, const Linha& b) {
    return std::get<QString>(a[cOrdem]) < std::get<QString>(b[cOrdem]);
  });
  QStringList campos;
  for (int i = cRep; i <= cValCom; ++i) campos << t.colunas[i].campo;
  // {0, 1} groups by the first two chosen fields, the manufacturer and then the customer.
  auto r = relatorioPadrao(p.so(campos), cab, {0, 1});
  // the document, a text between the order number flush right in its
  // column and the salesperson's name, keeps clear of both
  for (const QString& nome : {QStringLiteral("TitDoc"), QStringLiteral("Doc")})
    if (auto* m = dynamic_cast<report::Memo*>(r->findObject(nome))) m->gapX = kMargemDocumento;
  comissoes::linhaTitulo(*r, QStringLiteral("FilSitR"), situacao(tipo(c.opcoes)));
  comissoes::rotuloTotal(*r, QStringLiteral("Totais:"));
  return r;
}

// Title rows 2 to 7, headings in row 8, one row per title from row 10 in
// reading order, no totals.
void planilha(excel::NovaPlanilha& p, const Tabela& t, const Cabecalho& c) {
  // Six texts fill rows 2 to 7, right up to the headings in row 8; a seventh would run into them.
  comissoes::titulos(p, 2, {QStringLiteral("DÉBITO DOS CLIENTES"), situacao(tipo(c.opcoes)), c.periodo,
                            QStringLiteral("REPRESENTADA: ") + c.filtros.value(0),
                            QStringLiteral("CLIENTE: ") + c.filtros.value(1), QStringLiteral("VENDEDOR: ") + c.filtros.value(2)});
  comissoes::cabecalhos(p, 8, {QStringLiteral("CLIENTE"), QStringLiteral("CODIGO DO CLIENTE"), QStringLiteral("CIDADE"),
                               QStringLiteral("UF"), QStringLiteral("CNPJ"), QStringLiteral("GRUPO"),
                               QStringLiteral("VENDEDOR"), QStringLiteral("REPRES."), QStringLiteral("TÍTULO/DOC"),
                               QStringLiteral("PEDIDO"), QStringLiteral("%COM."), QStringLiteral("DATA VCTO."),
                               QStringLiteral("DATA PGTO."), QStringLiteral("NF."), QStringLiteral("VAL.DUP."),
                               QStringLiteral("VAL.COMIS. "), QStringLiteral("Documento ")});
  int l = 10;
  for (int i = 0; i < t.linhas.size(); ++i, ++l) {
    const Linha& v = t.linhas[i];
    // k is the sheet column and moves on with every cell, in the order of the headings: nine texts
    // take columns 1 to 9, the order number takes 10, and the document ends the row in 17.
    int k = 1;
    for (int col : {cCliente, cCodigo, cCidade, cUf, cCnpj, cGrupo, cCodVen, cRep, cTitulo}) p.texto(l, k++, t.texto(i, col));
    p.numero(l, k++, double(std::get<qint64>(v[cPedido])));
    p.numero(l, k++, std::get<double>(v[cPerCom]), excel::Formato::Dinheiro);
    // A date that is missing or invalid leaves its cell empty but still advances k; otherwise the
    // invoice would slip from column 14 to 13.
    for (int col : {cVenc, cPag})
      if (const auto* d = std::get_if<QDate>(&v[col]); d && d->isValid()) p.data(l, k++, *d);
      else ++k;  // an open title has no payment date
    p.texto(l, k++, t.texto(i, cNf));
    p.numero(l, k++, std::get<Money>(v[cValor]).toDouble(), excel::Formato::Dinheiro);
    p.numero(l, k++, std::get<Money>(v[cValCom]).toDouble(), excel::Formato::Dinheiro);
    p.texto(l, k, t.texto(i, cDoc));
  }
  // The wide columns are the customer, the salesperson and the manufacturer.
  for (int i = 1; i <= 17; ++i) p.largura(i, i == 1 || i == 7 || i == 8 ? 30 : 14);
}

}  // namespace

Declaracao TRepForDet081::declara() {
  Declaracao d;
  d.numero = 81;
  d.titulo = QStringLiteral("Débitos do cliente - 081");
  d.tituloRelatorio = QStringLiteral("DÉBITOS DOS CLIENTES");
  d.periodo.padraoDias = 20;
  d.periodo.aoEntrar = Periodo::AoEntrar::DiasAtras;
  d.periodo.aoEntrarN = 30;
  // Kept in a variable because the failure message is set after filtroNomeado has built the
  // filter.
  FiltroDecl regiao = pedidos::filtroNomeado(Filtro::Regiao, QStringLiteral("FILTRAR POR REGIÃO"), "SpeedButton12", "FReg",
                                            "SpeedButton15");
  regiao.mensagemFalha = QStringLiteral("REGIÃO NÃO SELECIONADA...");
  // planilha reads the captions by position: 0, 1 and 2 must stay manufacturer, customer and
  // salesperson, so new filters belong at the end.
  d.filtros = {{Filtro::Representada}, {Filtro::Cliente}, {Filtro::Vendedor},
               pedidos::filtroNomeado(Filtro::Grupo, QStringLiteral("FILTRAR POR GRUPO"), "SpeedButton13", "FGru",
                                      "SpeedButton14"),
               regiao};
  d.opcoes = {{kSitCom, QStringLiteral("Tipo de título"),
               {QStringLiteral("Todos"), QStringLiteral("Somente os em abertos"), QStringLiteral("Somente os pagos"),
                QStringLiteral("Perdidos")},
               0}};
  // The eleven widths from Titulo to ValCom add up to 188; widening one means taking the same from
  // another to stay on the page.
  d.colunas = {{QStringLiteral("CodRep"), QStringLiteral("Representada"), Tipo::Texto, 60},
               {QStringLiteral("CodCli"), QStringLiteral("Cliente"), Tipo::Texto, 60},
               {QStringLiteral("Titulo"), QStringLiteral("Título"), Tipo::Texto, 18},
               {QStringLiteral("Ped"), QStringLiteral("Pedido"), Tipo::Inteiro, 13},
               // the widths hold a day/month/four-digit year at the
               // printout's 8 points, and the whole portrait page
               {QStringLiteral("Doc"), QStringLiteral("Doc."), Tipo::Texto, 23},
               {QStringLiteral("Vendedor"), QStringLiteral("Vend."), Tipo::Texto, 22},
               {QStringLiteral("DatVen"), QStringLiteral("Dt.Venc."), Tipo::Data, 19},
               {QStringLiteral("DatFat"), QStringLiteral("Dt.Pag,"), Tipo::Data, 19},
               {QStringLiteral("Nf"), QStringLiteral("Nf."), Tipo::Texto, 14},
               {QStringLiteral("PerCom"), QStringLiteral("Perc."), Tipo::Numero, 10},
               {QStringLiteral("QTDPCS"), QStringLiteral("Qtd."), Tipo::Numero, 12, true, 0},
               {QStringLiteral("Valor"), QStringLiteral("Valor"), Tipo::Dinheiro, 20, true},
               {QStringLiteral("ValCom"), QStringLiteral("Val.Com."), Tipo::Dinheiro, 18, true},
               {QStringLiteral("CODVEN"), QStringLiteral("Código vendedor"), Tipo::Texto, 30},
               {QStringLiteral("CODIGO"), QStringLiteral("Código cliente"), Tipo::Texto, 12},
               {QStringLiteral("CIDADE"), QStringLiteral("Cidade"), Tipo::Texto, 30},
               {QStringLiteral("UF"), QStringLiteral("UF"), Tipo::Texto, 6},
               {QStringLiteral("CNPJ"), QStringLiteral("CNPJ"), Tipo::Texto, 30},
               {QStringLiteral("GRUPO"), QStringLiteral("Grupo"), Tipo::Texto, 30},
               {QStringLiteral("ORDEM"), QStringLiteral("Ordem"), Tipo::Texto, 30}};
  d.coleta = [](const Filtros& f, Contexto& c) {
    QVector<Linha> out;
    // The customer code is stored as text because planilha writes it within its run of text
    // columns.
    for (const comissoes::TituloCliente& x : comissoes::titulosClientes(c, f, tipo(f.opcoes)))
      out << Linha{x.representada, x.cliente,   x.titulo,   qint64(x.pedido), x.documento, x.nomeVendedor,
                   x.vencimento,   x.pagamento, x.nf,       x.perCom,         x.quantidade, x.valor,
                   x.comissao,     x.vendedor,  QString::number(x.codCliente), x.cidade, x.uf, x.cnpj,
                   x.grupo,        x.ordem};
    return out;
  };
  d.impresso = impresso;
  d.planilha = planilha;
  d.saidaSemLinhas = true;
  // No output is declared for the window as a whole; the two buttons below carry one each.
  d.saidas = 0;
  d.botoes = {{QStringLiteral("Executa"), QStringLiteral("IMPRIMIR"), Imprimir},
              {QStringLiteral("SpeedButton2"), QStringLiteral("PARA O EXCEL"), Excel}};
  d.mensagemExcel = QStringLiteral("PROCESSO EFETIVADO..");
  d.nomeArquivo = QStringLiteral("DebitosClientes");
  return d;
}

TRepForDet081::TRepForDet081(QWidget* parent) : JanelaRelatorio(declara(), parent) {}

REPPELM_REGISTER_WINDOW(81, TRepForDet081)
