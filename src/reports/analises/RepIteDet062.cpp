/*
 * Builds the declaration that turns the base report window into a customer listing by city and
 * district. The collection lambda copies the chosen filters into a customer question and returns a
 * table; the print lambda takes such a table and lays it out as cards under city and district
 * headings. One column function feeds both the window and the query, so the two cannot drift
 * apart, and the cards find their values by the same field names.
 */
#include "reports/analises/RepIteDet062.h"

#include "app/WindowRegistry.h"
#include "platform/report/Report.h"
#include "reports/analises/Clientes.h"
#include "reports/analises/Comum.h"
#include "reports/analises/Fichas.h"

using namespace reports;
using namespace reports::analises;

namespace {

QVector<Coluna> colunas062() {
  auto t = [](const char* campo, const char* titulo, double largura) {
    // Titles carry accents and are decoded as UTF-8; the field names are plain ASCII, so Latin-1
    // is enough for them.
    return Coluna{QString::fromLatin1(campo), QString::fromUtf8(titulo), Tipo::Texto, largura};
  };
  return {t("CIDADE", "Cidade", 35), t("BAIRRO", "Bairro", 30),
          {QStringLiteral("CODIGO"), QStringLiteral("Código"), Tipo::Inteiro, 15},
          t("NOME", "Nome", 60), t("CGC", "CNPJ", 30), t("NOMEFAN", "Nome fantasia", 40), t("RUA", "Endereço", 50),
          t("NUMERO", "Num.", 12), t("COMPLEMENTO", "Comp.", 25), t("FAX", "Celular", 25),
          t("TELEFONE", "Telefone", 25), t("CONTATO", "Contato", 30), t("EMAIL", "Email", 40)};
}

}  // namespace

// Static because the constructor passes the result to the base class, before this object's own
// part exists.
Declaracao TRepForDet062::declara() {
  Declaracao d;
  d.numero = 62;
  d.titulo = QStringLiteral("Relatório de clientes por região/cidade/bairro  - 062");
  d.tituloRelatorio = QStringLiteral("RELAÇÃO DE CLIENTES");
  d.periodo.presente = false;
  FiltroDecl vendedor{Filtro::Vendedor};
  vendedor.inativos = true;
  d.filtros = {filtroRegiao(), vendedor,
               {Filtro::Cidade, QStringLiteral("Selecione a cidade com duplo clique")}};
  d.colunas = colunas062();
  d.coleta = [](const Filtros& f, Contexto& c) {
    // With no city marked, situacao is set to 0; with one or more marked it keeps its default and
    // semDesativados is set instead.
    PerguntaClientes p;
    // marked cities bring their blocked and prospective customers too
    if (f.cidades.isEmpty()) p.situacao = 0;
    else p.semDesativados = true;
    p.regiao = f.codReg;
    p.vendedor = f.codVen;
    p.cidades = f.cidades;
    // Matches the nesting of the printed breaks, city outside and district inside.
    p.ordem = PerguntaClientes::Ordem::CidadeBairro;
    return clientes(c, p, colunas062());
  };
  d.impresso = [](const Tabela& t, const Cabecalho& c) {
    Ficha f;
    f.titulo = {{QStringLiteral("Situacao"), legenda(c, Filtro::Regiao), true},
                {QStringLiteral("NomVen"), legenda(c, Filtro::Vendedor), true}};
    f.quebras = {{QStringLiteral("CIDADE"), {{{QString(), {QStringLiteral("CIDADE")}, 190}}}, QColor(Qt::red), true, 0, true},
                 {QStringLiteral("BAIRRO"), {{{QString(), {QStringLiteral("BAIRRO")}, 180}}}, QColor(0, 0, 128), true, 10, true}};
    // The widths of each line add up to 190, as in 110 + 30 + 50 for the address, so widening one
    // item means narrowing its neighbour.
    f.linhas = {{{QStringLiteral("Nome: "), {QStringLiteral("CODIGO"), QStringLiteral("NOME")}, 130},
                 {QStringLiteral("CNPJ.:"), {QStringLiteral("CGC")}, 60}},
                {{QStringLiteral("Nome fan.: "), {QStringLiteral("NOMEFAN")}, 190}},
                {{QStringLiteral("Enderêço:"), {QStringLiteral("RUA")}, 110},
                 {QStringLiteral("Num.:"), {QStringLiteral("NUMERO")}, 30},
                 {QStringLiteral("Comp.:"), {QStringLiteral("COMPLEMENTO")}, 50}},
                {{QStringLiteral("Celular:"), {QStringLiteral("FAX")}, 70},
                 {QStringLiteral("Telefone:"), {QStringLiteral("TELEFONE")}, 120}},
                {{QStringLiteral("Contato:"), {QStringLiteral("CONTATO")}, 190}},
                {{QStringLiteral("Email:"), {QStringLiteral("EMAIL")}, 190}}};
    return relatorioFichas(t, c, f);
  };
  d.saidas = Grade;
  d.botoes = {{QStringLiteral("Executa"), QStringLiteral("IMPRIMIR"), Imprimir}};
  d.prefixoPdf = QStringLiteral("RelCliCid_");
  return d;
}

TRepForDet062::TRepForDet062(QWidget* parent) : JanelaRelatorio(declara(), parent) {}

REPPELM_REGISTER_WINDOW(62, TRepForDet062)
