/*
 * Builds a salesperson's commission statement for a period as a printed report, a mailed PDF or a
 * workbook. coleta asks comissoes::extrato for the movements and the closing figures: the
 * movements become table rows, the figures go into the resumo of the Contexto, and figura reads
 * them back by name for impresso and planilha. The printed report drops the columns the boxes
 * exclude, while the workbook writes them all. One box is also a stored setting, which
 * FormActivate loads and antes saves at each run. The order of Col must match the columns and rows
 * put together in declara.
 */
#include "reports/comissoes/RepIteDet078.h"

#include <QCheckBox>

#include "app/WindowRegistry.h"
#include "data/DataModule.h"
#include "platform/db/Db.h"
#include "platform/excel/NovaPlanilha.h"
#include "platform/report/Report.h"
#include "reports/Saidas.h"
#include "reports/comissoes/Comissoes.h"
#include "reports/Opcoes.h"

using namespace reports;
using core::Money;

namespace {

// These keys name the options in declara and look up their values in c.opcoes and f.opcoes, so a
// key has to be the same in both. kComRep and kComVen govern the percentage columns; the
// commission amount of the representative has its own key, kValComRep.
const QString kAg = QStringLiteral("AG");
const QString kValPed = QStringLiteral("ValPed");
const QString kComRep = QStringLiteral("ComRep");
const QString kComVen = QStringLiteral("ComVen");
const QString kValComRep = QStringLiteral("ValComRep");
const QString kDebCre = QStringLiteral("DebCre");
const QString kObsPed = QStringLiteral("ObsPed");

// cPedido to cNf and cValPed to cComVen come from colunasMovimento, around the two columns handed
// to it; cRep and cCidade are added at the ends. 1 + 3 + 2 + 6 + 1 gives the thirteen positions.
enum Col { cRep, cPedido, cData, cNf, cPedRep, cCliente, cValPed, cPerRep, cPerVen, cEntregue, cComRep, cComVen, cCidade };

comissoes::OpcoesExtrato opcoes(const QVariantMap& o) {
  comissoes::OpcoesExtrato e;
  e.agrega = o.value(kAg).toBool();
  e.debCreNosImpostos = o.value(kDebCre).toBool();
  e.fantasiaRepresentada = o.value(kPorFanRep).toBool();
  e.fantasiaCliente = o.value(kPorFanCli).toBool();
  return e;
}

// The statement's figures as the run left them.
Money figura(const Cabecalho& c, const char* nome) {
  // A name absent from resumo, or one holding another type, gives zero instead of an error, so a
  // misspelt name shows up only as a zero amount.
  const Valor v = c.resumo.value(QLatin1String(nome));
  const auto* m = std::get_if<Money>(&v);
  return m ? *m : Money();
}

std::unique_ptr<report::Report> impresso(const Tabela& t, const Cabecalho& c) {
  // the columns the "Não apresentar" boxes leave out, and the city (workbook only)
  QStringList campos;
  // With all four boxes ticked the printout keeps eight of the thirteen columns. cRep and cComVen
  // have no box and are printed in every case.
  for (int i = 0; i < t.colunas.size(); ++i) {
    const bool fora = i == cCidade || (i == cValPed && c.opcoes.value(kValPed).toBool()) ||
                      (i == cPerRep && c.opcoes.value(kComRep).toBool()) ||
                      (i == cPerVen && c.opcoes.value(kComVen).toBool()) ||
                      (i == cComRep && c.opcoes.value(kValComRep).toBool());
    if (!fora) campos << t.colunas[i].campo;
  }
  // The manufacturer stays first among the chosen fields, which is what lets {0} group by it.
  auto r = relatorioPadrao(t.so(campos), nomeiaSemFiltro(c), {0});
  // the grand sums are the commissions'
  comissoes::rotuloTotal(*r, QStringLiteral("Comissão:"));
  for (const char* n : {"TotalValorPedido", "TotalValorEntregue"})
    if (report::Object* o = r->findObject(QLatin1String(n))) o->visible = false;
  QVector<QPair<QString, QString>> linhas;
  if (c.opcoes.value(kAg).toBool()) linhas << qMakePair(QStringLiteral("A pagar 1/12:"), dinheiro(figura(c, "DozeAvos")));
  linhas << qMakePair(QStringLiteral("Crédito:"), dinheiro(figura(c, "Credito")))
         << qMakePair(QStringLiteral("Débito:"), dinheiro(figura(c, "Debito")))
         << qMakePair(QStringLiteral("Total a pagar:"), dinheiro(figura(c, "APagar")))
         << qMakePair(QStringLiteral("Impostos:"), dinheiro(figura(c, "Impostos")))
         << qMakePair(QStringLiteral("Líquido:"), dinheiro(figura(c, "Liquido")));
  comissoes::linhasResumo(*r, linhas, QStringLiteral("TotalComissaVendedor"), c.opcoes.value(kObsPed).toString());
  return r;
}

// Title rows, headings in row 5, the lines from row 6 with the manufacturer
// on its first line, each manufacturer's sums under their columns and the
// statement's figures below the last.
void planilha(excel::NovaPlanilha& p, const Tabela& t, const Cabecalho& c) {
  comissoes::titulos(p, 1, {QStringLiteral("COMISSÃO EFETIVADAS"), c.periodo,
                            QStringLiteral("REP.:  ") + c.filtros.value(0), QStringLiteral("VEND.: ") + c.filtros.value(1)});
  const QStringList cab = {QStringLiteral("PEDIDO"),        QStringLiteral("DT.PAGAMENTO"), QStringLiteral("TITULO"),
                           QStringLiteral("ORDEM COMPRA"),  QStringLiteral("NOME CLIENTE"), QStringLiteral("CIDADE CLIENTE"),
                           QStringLiteral("VAL.PEDIDO"),    QStringLiteral("PERC.REP."),    QStringLiteral("PERC,VEND."),
                           QStringLiteral("VAL.PAGTO."),    QStringLiteral("COM.REPRESENTANTE"),
                           QStringLiteral("COM.VENDEDOR")};
  // Column 1 is left for the manufacturer's name, so heading i goes to column i + 2 and the twelve
  // headings fill columns 2 to 13.
  for (int i = 0; i < cab.size(); ++i) p.texto(5, i + 2, cab[i], true);
  // Same order as cab, which differs from Col in that the city follows the customer. cEntregue is
  // the tenth entry, k = 9, and so falls in column 11, where subtotal writes its sum.
  const int cols[] = {cPedido, cData, cNf, cPedRep, cCliente, cCidade, cValPed, cPerRep, cPerVen, cEntregue, cComRep, cComVen};
  auto dinheiroEm = [&p](int l, int col, Money m, bool negrito = false) {
    p.numero(l, col, m.toDouble(), excel::Formato::Dinheiro, negrito);
  };
  int l = 6;
  Money entregue, comRep, comVen;
  // Writes the three sums in the current row, clears them for the next manufacturer and leaves a
  // blank row: with lines in rows 6 to 8, the sums go in row 9 and the next group opens in row 11.
  auto subtotal = [&] {
    dinheiroEm(l, 11, entregue, true);
    dinheiroEm(l, 12, comRep, true);
    dinheiroEm(l, 13, comVen, true);
    entregue = comRep = comVen = Money();
    l += 2;
  };
  for (int i = 0; i < t.linhas.size(); ++i) {
    // A group opens where the name differs from the row before, so the rows must arrive together
    // by manufacturer. The sums of the previous group come before the new name because subtotal
    // moves l.
    const bool novo = i == 0 || t.texto(i, cRep) != t.texto(i - 1, cRep);
    if (novo && i > 0 && entregue != Money()) subtotal();
    if (novo) p.texto(l, 1, t.texto(i, cRep), true);
    for (int k = 0; k < 12; ++k) {
      const Valor& v = t.linhas[i][cols[k]];
      if (const auto* m = std::get_if<Money>(&v)) dinheiroEm(l, k + 2, *m);
      else if (const auto* d = std::get_if<double>(&v)) p.numero(l, k + 2, *d, excel::Formato::Dinheiro);
      else if (const auto* n = std::get_if<qint64>(&v)) p.numero(l, k + 2, double(*n));
      else if (const auto* dt = std::get_if<QDate>(&v)) p.data(l, k + 2, *dt);
      else p.texto(l, k + 2, t.texto(i, cols[k]));
    }
    entregue += std::get<Money>(t.linhas[i][cEntregue]);
    comRep += std::get<Money>(t.linhas[i][cComRep]);
    comVen += std::get<Money>(t.linhas[i][cComVen]);
    ++l;
  }
  const Linha tot = t.totais();
  // The emptiness test comes first so that tot is not indexed for a table without rows. With
  // nothing paid in total, the sheet ends without the closing figures.
  if (t.vazia() || std::get<Money>(tot[cEntregue]) == Money()) return;
  if (entregue != Money()) subtotal();
  else l += 2;
  p.texto(l, 10, QStringLiteral("COMISSÕES:"), true);
  dinheiroEm(l, 12, std::get<Money>(tot[cComRep]), true);
  dinheiroEm(l, 13, std::get<Money>(tot[cComVen]), true);
  l += 2;
  // salto is the distance to the next caption; the 2 after Débito leaves a blank row before the
  // amount to pay.
  auto linha = [&](const QString& rotulo, const char* nome, int salto = 1) {
    p.texto(l, 10, rotulo, true);
    dinheiroEm(l, 13, figura(c, nome), true);
    l += salto;
  };
  if (c.opcoes.value(kAg).toBool()) linha(QStringLiteral("A PAGAR 1/12:"), "DozeAvos");
  linha(QStringLiteral("Crédito:"), "Credito");
  linha(QStringLiteral("Débito:"), "Debito", 2);
  linha(QStringLiteral("TOTAL A PAGAR:"), "APagar");
  linha(QStringLiteral("TOTAL IMPOSTO:"), "Impostos");
  linha(QStringLiteral("LIQUIDO:"), "Liquido");
  for (int i = 1; i <= 13; ++i) p.largura(i, i == 6 || i == 1 ? 30 : 14);
}

}  // namespace

Declaracao TRepForDet078::declara() {
  Declaracao d;
  d.numero = 78;
  d.titulo = QStringLiteral("Comissão por vendedor - Pedidos baixados - 078");
  d.tituloRelatorio = QStringLiteral("COMISSÕES EFETIVADAS");
  d.periodo.padraoDias = -1;
  d.periodo.aoEntrar = Periodo::AoEntrar::Hoje;
  d.periodo.rotuloInicio = QStringLiteral("Data inicial (data do pedido)");
  d.periodo.rotuloFim = QStringLiteral("Data final (data do pedido)");
  d.filtros = {{Filtro::Representada}, {Filtro::Vendedor}};
  d.opcoes = {{kAg, QStringLiteral("Agregar 1/12"), {}, false},
              {kValPed, QStringLiteral("Não apresentar valor do pedido"), {}, true},
              {kComRep, QStringLiteral("Não apresentar perc.comissão da representada"), {}, true},
              {kComVen, QStringLiteral("Não apresentar perc.comissão do vendedor"), {}, true},
              {kValComRep, QStringLiteral("Não apresentar o valor da comissão do representante"), {}, true},
              {kDebCre, QStringLiteral("Débito e credito incide nos impostos"), {}, false},
              {kPorFanRep, QStringLiteral("Com nome fantasia da representada"), {}, false},
              {kPorFanCli, QStringLiteral("Com nome fantasia do cliente"), {}, false}};
  Opcao obs(kObsPed, QStringLiteral("Observação  "));
  obs.largura = 60;
  d.opcoes << obs;
  d.colunas = QVector<Coluna>{{QStringLiteral("Representada"), QStringLiteral("Representada"), Tipo::Texto, 60}} +
              comissoes::colunasMovimento({{QStringLiteral("PedRep"), QStringLiteral("Ord.Com."), Tipo::Texto, 18, false, 2, true},
                                           {QStringLiteral("Cliente"), QStringLiteral("Nome Cliente"), Tipo::Texto, 42}}) +
              QVector<Coluna>{{QStringLiteral("CidCli"), QStringLiteral("Cidade"), Tipo::Texto, 30}};
  d.antes = [](const Filtros& f, int&) {
    // the box is the firm's setting: kept at every run
    try {
      // extrato gets the box's value through opcoes, not from here, so a failed save leaves that
      // option of the run unchanged.
      comissoes::gravaDebCreNosImpostos(data::DMTab().local(), f.opcao(kDebCre).toBool());
    } catch (const db::Error&) {
      // the run goes on with the box as it stands
    }
    return QString();
  };
  d.coleta = [](const Filtros& f, Contexto& c) {
    const comissoes::Extrato e = comissoes::extrato(c, f, opcoes(f.opcoes));
    QVector<Linha> out;
    for (const comissoes::Movimento& m : e.linhas)
      out << Linha{m.representada, qint64(m.pedido), m.quando, m.nf, m.pedRep, m.cliente} +
                 comissoes::figurasMovimento(m) + Linha{m.cidade};
    const comissoes::Totais& t = e.totais;
    // The names here are the ones figura looks up; renaming one means changing both outputs as
    // well.
    c.resumo = {{QStringLiteral("Comissao"), t.comissao}, {QStringLiteral("DozeAvos"), t.dozeAvos},
                {QStringLiteral("Credito"), t.credito},   {QStringLiteral("Debito"), t.debito},
                {QStringLiteral("APagar"), t.aPagar},     {QStringLiteral("Impostos"), t.impostos},
                {QStringLiteral("Liquido"), t.liquido}};
    return out;
  };
  d.impresso = impresso;
  d.planilha = planilha;
  d.saidas = Imprimir | Email;
  d.botoes = {{QStringLiteral("ParaExcel"), QStringLiteral("Para Excel"), Excel}};
  d.prefixoPdf = QStringLiteral("ComVen_");
  // Position 1 is the salesperson in d.filtros. With the caption "SEM FILTRO" the prefix becomes
  // "ComVen_SEM_FILTRO_".
  d.prefixoEmail = [](const Cabecalho& c) { return comissoes::prefixoVendedor(QStringLiteral("ComVen_"), c.filtros.value(1)); };
  d.email = [](const Cabecalho& c) {
    return QVariantMap{{QStringLiteral("Memo1"), QStringLiteral("RELAÇÃO DE COMISSÃO")},
                       {QStringLiteral("edtSubject"), QString(QStringLiteral("Relatório de comissão ") + c.periodo + QStringLiteral(" - ") + c.firma)}};
  };
  d.nomeArquivo = QStringLiteral("ComissaoVendedor");
  return d;
}

TRepForDet078::TRepForDet078(QWidget* parent) : JanelaVendedor(declara(), parent) {}

void TRepForDet078::FormActivate() {
  // The base class runs first, then the stored setting replaces whatever state the box had. A
  // control that is not a QCheckBox gives null, and the setting is then not read.
  JanelaVendedor::FormActivate();
  try {
    if (auto* c = qobject_cast<QCheckBox*>(Opcoes.value(kDebCre)))
      c->setChecked(comissoes::debCreNosImpostos(data::DMTab().local()));
  } catch (const db::Error&) {
    // the box starts unticked
  }
}

REPPELM_REGISTER_WINDOW(78, TRepForDet078)
