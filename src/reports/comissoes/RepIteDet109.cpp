/*
 * Lists the debit and credit entries of a period, printed or sent by e-mail as PDF. The situation
 * chosen in the list steers both ends: situacao turns it into the value that
 * comissoes::lancamentos takes and, later, into the index of the text printed under the title.
 * Printing is the only button declared, and the e-mail box makes antes switch that run to mail.
 * The recipient is left to the base class JanelaVendedor.
 */
#include "reports/comissoes/RepIteDet109.h"

#include <algorithm>

#include "app/WindowRegistry.h"
#include "platform/report/Report.h"
#include "reports/Saidas.h"
#include "reports/comissoes/Comissoes.h"

using namespace reports;

namespace {

const QString kSit = QStringLiteral("Sit");
const QString kPorEmail = QStringLiteral("PorEmail");

comissoes::SituacaoDebCre situacao(const QVariantMap& o) {
  // A number outside the list is pulled back to its ends, so 5 becomes 2. That also keeps the
  // lookup in situacoes within its three texts.
  return comissoes::SituacaoDebCre(std::clamp(o.value(kSit).toInt(), 0, 2));
}

}  // namespace

Declaracao TRepForDet109::declara() {
  Declaracao d;
  d.numero = 109;
  d.titulo = QStringLiteral("Relatório de débito/crédito - 109");
  d.tituloRelatorio = QStringLiteral("Débitos / Créditos ");
  d.periodo.padraoDias = 20;
  d.periodo.aoEntrar = Periodo::AoEntrar::Hoje;
  d.periodo.rotuloInicio = QStringLiteral("Data inicial (data do pedido)");
  d.periodo.rotuloFim = QStringLiteral("Data inicial (data do pedido)");
  d.filtros = {{Filtro::Vendedor}};
  d.opcoes = {{kSit, QStringLiteral("Situação debito/credito"),
               {QStringLiteral("TODOS"), QStringLiteral("EM ABERTOS"), QStringLiteral("OS QUITADOS")}, 0},
              {kPorEmail, QStringLiteral("Enviar por e-mail"), {}, false}};
  d.colunas = {{QStringLiteral("DATVEN"), QStringLiteral("Data vcto."), Tipo::Data, 22},
               {QStringLiteral("DATLAN"), QStringLiteral("Data Lan."), Tipo::Data, 22},
               {QStringLiteral("DESCRICAO"), QStringLiteral("Histórico"), Tipo::Texto, 90, false, 2, false, true},
               {QStringLiteral("VALORCREDITO"), QStringLiteral("Vl.Crédito"), Tipo::Dinheiro, 26, true},
               {QStringLiteral("VALORDEBITO"), QStringLiteral("Vl.Débito"), Tipo::Dinheiro, 26, true}};
  d.antes = [](const Filtros& f, int& saidas) {
    // Assigned, not added to the outputs requested: with the box ticked the run is mailed and not
    // printed.
    if (f.opcao(kPorEmail).toBool()) saidas = Email;
    return QString();
  };
  d.coleta = [](const Filtros& f, Contexto& c) {
    QVector<Linha> out;
    // The cells follow d.colunas; credit and debit stay in separate columns, so each has its own
    // sum.
    for (const comissoes::LancamentoDebCre& l : comissoes::lancamentos(c, f, situacao(f.opcoes)))
      out << Linha{l.vencimento, l.lancamento, l.descricao, l.credito, l.debito};
    return out;
  };
  d.impresso = [](const Tabela& t, const Cabecalho& c) {
    // Same order as the choices of kSit in d.opcoes, since one index serves both.
    static const QStringList situacoes = {QStringLiteral("TODOS"), QStringLiteral("EM ABERTOS"), QStringLiteral("QUITADOS")};
    auto r = relatorioPadrao(t, c);
    comissoes::linhaTitulo(*r, QStringLiteral("SitRel"), situacoes[int(situacao(c.opcoes))]);
    return r;
  };
  d.saidaSemLinhas = true;
  d.saidas = 0;
  d.botoes = {{QStringLiteral("Executa2"), QStringLiteral("IMPRIMIR RELATÓRIO"), Imprimir}};
  d.prefixoPdf = QStringLiteral("DebCreVen_");
  // The salesperson is the only filter here, hence position 0; "SEM FILTRO" gives
  // "DebCreVen_SEM_FILTRO_".
  d.prefixoEmail = [](const Cabecalho& c) { return comissoes::prefixoVendedor(QStringLiteral("DebCreVen_"), c.filtros.value(0)); };
  d.email = [](const Cabecalho& c) {
    return QVariantMap{{QStringLiteral("Memo1"), QStringLiteral("RELAÇÃO DE DÉBITO/CRÉDITO")},
                       {QStringLiteral("edtSubject"), QString(QStringLiteral("Relatório de débito/crédito ") + c.periodo + QStringLiteral(" - ") + c.firma)}};
  };
  d.nomeArquivo = QStringLiteral("DebitoCredito");
  return d;
}

TRepForDet109::TRepForDet109(QWidget* parent) : JanelaVendedor(declara(), parent) {}

REPPELM_REGISTER_WINDOW(109, TRepForDet109)
