/*
 * Declares the customer report with last orders, prints it in one of two card layouts and finds
 * the recipient when it is mailed. The options are read in two places: collection uses the start
 * date, the groups, the trade names and the history switch, while printing uses the date again and
 * the switch that drops the district headings. Option keys are therefore shared constants. The
 * e-mail step stands apart from the filters, as it asks for a salesperson of its own and looks up
 * the address in the database.
 */
#include "reports/analises/RepIteDet065.h"

#include <QLineEdit>

#include "app/LookupForm.h"
#include "app/WindowRegistry.h"
#include "data/DataModule.h"
#include "platform/db/Db.h"
#include "platform/report/Report.h"
#include "platform/ui/Dialogs.h"
#include "reports/analises/Comum.h"
#include "reports/analises/Fichas.h"
#include "reports/analises/UltimoPedido.h"

using namespace reports;
using namespace reports::analises;

namespace {

// Each key names an option in the declaration and is used again to read its value, so a key and
// its readers must change together.
const QString kDatIni = QStringLiteral("DatIni");
const QString kSemBai = QStringLiteral("SemBai");
const QString kComGru = QStringLiteral("ComGru");
const QString kComNomFanRep = QStringLiteral("ComNomFanRep");
const QString kHis = QStringLiteral("His");

// Used for the window's columns and for the query alike. The last two fields take their names from
// shared constants, which the cards use too, so the text of the orders and the group reach the
// right place.
QVector<Coluna> colunas065() {
  auto t = [](const QString& campo, const char* titulo, double largura) {
    return Coluna{campo, QString::fromUtf8(titulo), Tipo::Texto, largura};
  };
  return {t(QStringLiteral("CIDADE"), "Cidade", 35), t(QStringLiteral("BAIRRO"), "Bairro", 30),
          {QStringLiteral("CODIGO"), QStringLiteral("Código"), Tipo::Inteiro, 15},
          t(QStringLiteral("NOME"), "Nome", 60), t(QStringLiteral("NOMEFAN"), "Nome fantasia", 40),
          t(QStringLiteral("CONTATO"), "Contato", 30), t(QStringLiteral("RUA"), "Endereço", 50),
          t(QStringLiteral("NUMERO"), "Nr.", 12), t(QStringLiteral("COMPLEMENTO"), "Cmp", 25),
          t(QStringLiteral("FAX"), "Celular", 25), t(QStringLiteral("TELEFONE"), "Telefone", 25),
          t(QStringLiteral("EMAIL"), "Email", 40), t(QStringLiteral("CGC"), "Cnpj", 30), t(QStringLiteral("IE"), "I.E.", 25),
          t(kGrupoCliente, "Grupo", 30), t(kLinhasPedidos, "Últimos pedidos", 120)};
}

// Picks the card layout from the options carried in the heading, not from the table, so the same
// collected rows can be printed with or without district headings.
std::unique_ptr<report::Report> impresso(const Tabela& t, const Cabecalho& c) {
  Ficha f;
  f.titulo = {{QStringLiteral("Situacao"), legenda(c, Filtro::Regiao), true},
              {QStringLiteral("Situacao2"), legenda(c, Filtro::Representada), true},
              {QStringLiteral("Situacao4"), legenda(c, Filtro::Segmento)},
              {QStringLiteral("Situacao3"), legenda(c, Filtro::Vendedor), true},
              {kDatIni, c.opcoes.value(kDatIni).toString(), true}};
  // Code and name share one label and one width, and both layouts start with this item.
  const Item nome{QStringLiteral("Nome: "), {QStringLiteral("CODIGO"), QStringLiteral("NOME")}, 130};
  // The order lines get the full 190 width and no label, and close the card in both layouts.
  const Item obs{QString(), {kLinhasPedidos}, 190, true};
  auto it = [](const char* rotulo, const QString& campo, double largura) {
    return Item{QString::fromUtf8(rotulo), {campo}, largura};
  };
  const QString cidade = QStringLiteral("CIDADE"), bairro = QStringLiteral("BAIRRO");
  // Without district headings the district would be lost from the page, so this layout prints it
  // as an ordinary item beside the contact. An option missing from the map reads as false and
  // gives the layout with both headings.
  if (c.opcoes.value(kSemBai).toBool()) {
    f.quebras = {{cidade, {{{QString(), {cidade}, 190}}}, QColor(Qt::red), true, 0, true}};
    // Items on a line share a width of 190: here 130 for the name and 60 for the group, then 90 +
    // 55 + 45 on the next line.
    f.linhas = {{nome, it("Grupo:", kGrupoCliente, 60)},
                {it("Nom.fan: ", QStringLiteral("NOMEFAN"), 90), it("Cnpj:", QStringLiteral("CGC"), 55), it("I.E.:", QStringLiteral("IE"), 45)},
                {it("Endereço:", QStringLiteral("RUA"), 110), it("Nr.:", QStringLiteral("NUMERO"), 30), it("Cmp:", QStringLiteral("COMPLEMENTO"), 50)},
                {it("Bairro:", bairro, 90), it("Contato:", QStringLiteral("CONTATO"), 100)},
                {it("Celular:", QStringLiteral("FAX"), 90), it("Telef.:", QStringLiteral("TELEFONE"), 100)},
                {it("Email:", QStringLiteral("EMAIL"), 190)},
                {obs}};
  } else {
    f.quebras = {{cidade, {{{QString(), {cidade}, 190}}}, QColor(Qt::red), true, 0, true},
                 {bairro, {{{QString(), {bairro}, 180}}}, QColor(0, 0, 128), true, 10, true}};
    // The name stands alone here and the group moves down beside the e-mail, where 110 + 80 fills
    // the 190.
    f.linhas = {{nome},
                {it("Nom.fan: ", QStringLiteral("NOMEFAN"), 110), it("Nr.:", QStringLiteral("NUMERO"), 30), it("Cmp:", QStringLiteral("COMPLEMENTO"), 50)},
                {it("Endereço:", QStringLiteral("RUA"), 90), it("Cnpj:", QStringLiteral("CGC"), 55), it("I.E.:", QStringLiteral("IE"), 45)},
                {it("Celular:", QStringLiteral("FAX"), 90), it("Telef.:", QStringLiteral("TELEFONE"), 100)},
                {it("Contato:", QStringLiteral("CONTATO"), 90), it("Compra:", QStringLiteral("CONTATO"), 100)},
                {it("Email:", QStringLiteral("EMAIL"), 110), it("Grupo:", kGrupoCliente, 80)},
                {obs}};
  }
  return relatorioFichas(t, c, f);
}

}  // namespace

// Static, since the base constructor needs the finished declaration before this object's own
// members exist. It only describes the report; the lambdas do the work later.
Declaracao TRepForDet065::declara() {
  Declaracao d;
  d.numero = 65;
  d.titulo = QStringLiteral("Por região/cidade - com último pedido  - 065");
  d.tituloRelatorio = QStringLiteral("RELAÇÃO DE CLIENTES");
  d.periodo.presente = false;
  d.filtros = {filtroRegiao(),
               {Filtro::Representada, QStringLiteral("FILTRAR POR REPRESENTADA (nos pedidos)")},
               {Filtro::Vendedor, QStringLiteral("FILTRAR POR VENDEDOR (nos clientes e nos pedidos)")},
               {Filtro::Cliente},
               {Filtro::Segmento, QStringLiteral("Selecione o segmento que o cliente compra")},
               {Filtro::Cidade, QStringLiteral("Sel.a cidade com duplo clique ")}};
  // The early start date lets practically every order count until the user narrows it. It is kept
  // as text, so the collection has to parse it.
  Opcao data{kDatIni, QStringLiteral("Dt.Inicial da verificação do pedido"), {}, QStringLiteral("01/01/1900")};
  data.largura = 10;
  d.opcoes = {data,
              {kSemBai, QStringLiteral("Sem Bairros"), {}, true},
              {kComGru, QStringLiteral("Com grupos dos clentes")},
              {kComNomFanRep, QStringLiteral("Com nome fantasia nas representadas")},
              {kHis, QStringLiteral("Que apapreça sómente os clientes com histórico"), {}, true}};
  d.colunas = colunas065();
  d.coleta = [](const Filtros& f, Contexto& c) {
    PerguntaUltimoPedido p;
    // Day and month need two digits and the year four: "05/03/2024" is 5 March, while "31/02/2024"
    // or a half-filled field gives an invalid date. The error is raised before the query is made.
    p.desde = QDate::fromString(f.opcao(kDatIni).toString(), QStringLiteral("dd/MM/yyyy"));
    if (!p.desde.isValid()) throw db::Error(kDataInvalida);
    // These filters go into the nested customer question; the manufacturer and the start date stay
    // on the outer one, beside the switches for the order lines.
    p.clientes.regiao = f.codReg;
    p.clientes.cliente = f.codCli;
    p.clientes.vendedor = f.codVen;
    p.clientes.segmento = f.codSeg;
    p.clientes.cidades = f.cidades;
    p.representada = f.codRep;
    p.fantasiaRepresentada = f.opcao(kComNomFanRep).toBool();
    p.comGrupos = f.opcao(kComGru).toBool();
    p.soComHistorico = f.opcao(kHis).toBool();
    return clientesComUltimoPedido(c, p, colunas065());
  };
  d.impresso = impresso;
  d.saidas = Grade;
  d.botoes = {{QStringLiteral("Executa"), QStringLiteral("IMPRIMIR"), Imprimir},
              {QStringLiteral("EnvEmail"), QStringLiteral("Por email para o vend."), Email}};
  d.textoCancela = QStringLiteral("Cancela impressão");
  d.mensagemCancelado = QStringLiteral("Processo interrompido pelo usuário");
  d.prefixoPdf = QStringLiteral("RelVen_");
  d.assuntoEmail = QStringLiteral("Relatorio");
  return d;
}

TRepForDet065::TRepForDet065(QWidget* parent) : JanelaRelatorio(declara(), parent) {
  // The mask demands digits and supplies the slashes, giving the dd/MM/yyyy shape that the
  // collection parses. It checks no calendar, so the validity test there is still needed. If the
  // option is missing or is not a line edit, the cast yields null and no mask is set.
  if (auto* e = qobject_cast<QLineEdit*>(Opcoes.value(kDatIni))) e->setInputMask(QStringLiteral("99/99/9999;_"));
}

// Returns the mail form's fields with the recipient filled in, or no value when there is no
// address to send to.
std::optional<QVariantMap> TRepForDet065::camposEmail() {
  // the salesperson is chosen once the PDF is there; the recipient is theirs
  const auto vendedor = app::abreConsulta(9, {{QStringLiteral("Ativado"), 0}});
  const int codigo = app::codigoEscolhido(vendedor);
  QString email;
  // A code of 0 skips the lookup and a database error is swallowed, so both leave the address
  // empty and end at the message below instead of letting an exception out.
  try {
    if (codigo) email = emailVendedor(data::DMTab().trans(), codigo);
  } catch (const db::Error&) {
  }
  if (email.isEmpty()) {
    ui::Dialogs::messageBox(QStringLiteral("O vendedor escolhido não tem e-mail"), ui::Icon::Error);
    return std::nullopt;
  }
  // Just the recipient is supplied here, under the key edtTo.
  return QVariantMap{{QStringLiteral("edtTo"), email}};
}

REPPELM_REGISTER_WINDOW(65, TRepForDet065)
