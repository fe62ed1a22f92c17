/*
 * Defines window 055, the customer list, from its filters to its print and its workbook. declara()
 * describes the window; its collecting function turns the filters into a question for clientes(),
 * and the resulting table goes either to impresso(), which picks a layout from the options, or to
 * planilha(), which writes the sheet. All three rely on the column list of colunas055(): the print
 * finds fields by name, but the sheet also uses fixed positions, so the order of that list
 * matters.
 */
#include "reports/analises/RepIteDet055.h"

#include "app/WindowRegistry.h"
#include "data/DataModule.h"
#include "platform/db/Db.h"
#include "platform/excel/NovaPlanilha.h"
#include "platform/report/Report.h"
#include "reports/PainelFiltros.h"
#include "reports/Saidas.h"
#include "reports/analises/Clientes.h"
#include "reports/analises/Comum.h"
#include "reports/analises/Fichas.h"

using namespace reports;
using namespace reports::analises;

namespace {

// Keys of the options, shared by the declaration, which creates them, and by the code that reads
// them back. kSit holds a position in a list; the other three are read as yes or no.
const QString kSit = QStringLiteral("Sit");
const QString kSoNom = QStringLiteral("SoNom");
const QString kSim = QStringLiteral("Sim");
const QString kSemObs = QStringLiteral("SemObs");
// the sheet's columns are the first 41; the print reads the rest too
constexpr int kColunasPlanilha = 41;

// The field names are plain ASCII, but the headings carry accents and are UTF-8 in the source;
// read as Latin-1, each accented letter would become two wrong ones.
Coluna txt(const char* campo, const char* titulo, double largura = 30) {
  return {QString::fromLatin1(campo), QString::fromUtf8(titulo), Tipo::Texto, largura};
}

// Holds 45 columns. The first 41, from CODIGO to kObservacao, go to the sheet in this order;
// NUMERO, COMPLEMENTO and OBSERVACAO serve the print, and kSegmentos feeds the sheet's segment
// columns. A column inserted among the first 41 shifts the last one out of the sheet unless
// kColunasPlanilha grows too, and may move the range 5 to 31 that planilha() fills with "..".
QVector<Coluna> colunas055() {
  using namespace derivada;
  return {
      {QStringLiteral("CODIGO"), QStringLiteral("CÓDIGO"), Tipo::Inteiro, 15},
      {kSituacao, QStringLiteral("SITUAÇAO"), Tipo::Texto, 20},
      txt("NOME", "NOME", 60), txt("NOMEFAN", "NOME FANTASIA", 40),
      {QStringLiteral("DATACADASTRO"), QStringLiteral("DATA DE CADASTRO"), Tipo::Data, 20},
      txt("IE", "INSC.ESTATUAL"), txt("CGC", "CNPJ"), txt("CONTATO", "CONTATO"), txt("RUA", "END.PRINCIPAL", 50),
      txt("BAIRRO", "BAIRRO"), txt("CIDADE", "CIDADE"), txt("UF", "UF", 8), txt("CEP", "CEP", 15),
      txt("TELEFONE", "TELEFONE"), txt("FAX", "CELULAR"), txt("EMAIL", "EMAIL", 40),
      txt("RUACOB", "END. COBRANÇA", 50), txt("BAIRROCOB", "BAIRRO COBRANÇA"), txt("CIDADECOB", "CIDADE COBRANÇA"),
      txt("UFCOB", "U.F. COBRANÇA", 8), txt("CEPCOB", "CEP COBRANÇA", 15), txt("TELEFONECOB", "TELEFONE COBRANÇA"),
      txt("FAXCOB", "CELULAR COBRANÇA"), txt("CGCCOB", "CNPJ COBRANÇA"), txt("IECOB", "INSC.EST. COBRANÇA"),
      txt("RUAENT", "END. ENTREGA", 50), txt("CIDADEENT", "CIDADE ENTREGA"), txt("BAIRROENT", "BAIRRO ENTREGA"),
      txt("UFENT", "U.F. ENTREGA", 8), txt("CEPENT", "CEP. ENTREGA", 15), txt("CGCENT", "CNPJ. ENTREGA"),
      txt("IEENT", "INSCR.EST. ENTREGA"),
      {kCodTransp, QStringLiteral("CÓDIGO TRANSPORTADORA"), Tipo::Inteiro, 15},
      {kTransp, QStringLiteral("TRANSPORTADORA"), Tipo::Texto, 40},
      {kCodRegiao, QStringLiteral("CÓDIGO REGIÃO"), Tipo::Inteiro, 15},
      {kRegiao, QStringLiteral("REGIÃO"), Tipo::Texto, 30},
      {kCodGrupo, QStringLiteral("CÓDIGO GRUPO DE CLIENTE"), Tipo::Inteiro, 15},
      {kGrupo, QStringLiteral("GRUPO DE CLIENTE"), Tipo::Texto, 30},
      {QStringLiteral("CODVEN"), QStringLiteral("CÓDIGO VENDEDOR"), Tipo::Inteiro, 15},
      {kVendedor, QStringLiteral("NOME VENDEDOR"), Tipo::Texto, 40},
      {kObservacao, QStringLiteral("OBSERVAÇÃO CLIENTE"), Tipo::Texto, 60},
      txt("NUMERO", "NÚMERO", 15), txt("COMPLEMENTO", "COMPLEMENTO"), txt("OBSERVACAO", "OBSERVAÇÃO", 60),
      {kSegmentos, QStringLiteral("SEGMENTOS"), Tipo::Texto, 40},
  };
}

// "SOMENTE OS ATIVADOS - " and the segment, as the title's situation memo says it
QString situacao(const Cabecalho& c) {
  // In the order of the kSit choices in declara(), since the choice's position picks the text.
  static const QStringList textos{QStringLiteral("TODOS"), QStringLiteral("SOMENTE OS ATIVADOS - "),
                                  QStringLiteral("SOMENTE OS DESATIVADOS - "), QStringLiteral("SOMENTE OS BLOQUEADOS - "),
                                  QStringLiteral("SOMENTE OS EM POTENCIAL - ")};
  const int i = c.opcoes.value(kSit).toInt();
  if (i <= 0 || i >= textos.size()) return textos[0];
  return textos[i] + legenda(c, Filtro::Segmento);
}

// The options are tested in order: names only comes first, then the simplified layout by city,
// then the full one. With both of the first two ticked the names win, and the observation counts
// only in the full layout.
std::unique_ptr<report::Report> impresso(const Tabela& t, const Cabecalho& c) {
  Ficha f;
  f.titulo = {{QStringLiteral("Situacao"), situacao(c), true},
              {QStringLiteral("NomVen"), legenda(c, Filtro::Vendedor), true},
              {QStringLiteral("NomRep"), legenda(c, Filtro::Representada)},
              {QStringLiteral("NomReg"), legenda(c, Filtro::Regiao), true},
              {QStringLiteral("NomSeg"), legenda(c, Filtro::Segmento), true}};
  const Item nome{QStringLiteral("Nome: "), {QStringLiteral("CODIGO"), QStringLiteral("NOME")}, 190};
  if (c.opcoes.value(kSoNom).toBool()) {
    // The second item has no fields, so only its brackets are printed, as a space to tick by hand.
    f.linhas = {{{QString(), {QStringLiteral("CODIGO"), QStringLiteral("NOME")}, 170}, {QStringLiteral("(    )"), {}, 20}}};
    f.regua = false;
    return relatorioFichas(t, c, f);
  }
  if (c.opcoes.value(kSim).toBool()) {
    f.quebras = {{QStringLiteral("CIDADE"), {{{QString(), {QStringLiteral("CIDADE")}, 190}}}}};
    f.linhas = {{nome},
                {{QStringLiteral("Nome fan.: "), {QStringLiteral("NOMEFAN")}, 110}, {QStringLiteral("Cidade:"), {QStringLiteral("CIDADE")}, 80}},
                {{QStringLiteral("Telefone:"), {QStringLiteral("TELEFONE")}, 60},
                 {QStringLiteral("Celular:"), {QStringLiteral("FAX")}, 50},
                 {QStringLiteral("Contato:"), {QStringLiteral("CONTATO")}, 80}}};
    // The break on CIDADE needs the customers of a city together, so the table is sorted by city,
    // then by name; otherwise a city could be headed more than once.
    return relatorioFichas(ordenada(t, {QStringLiteral("CIDADE"), QStringLiteral("NOME")}), c, f);
  }
  // The full block. FAX is printed as the mobile number here, as it is in the other layout and in
  // the sheet's headings.
  f.linhas = {{nome},
              {{QStringLiteral("Nome fan.: "), {QStringLiteral("NOMEFAN")}, 110}, {QStringLiteral("Contato:"), {QStringLiteral("CONTATO")}, 80}},
              {{QStringLiteral("Endereço:"), {QStringLiteral("RUA")}, 150}, {QStringLiteral("Nr.:"), {QStringLiteral("NUMERO")}, 40}},
              {{QStringLiteral("Complemento:"), {QStringLiteral("COMPLEMENTO")}, 190}},
              {{QStringLiteral("Cidade:"), {QStringLiteral("CIDADE")}, 150}, {QStringLiteral("Uf.:"), {QStringLiteral("UF")}, 40}},
              {{QStringLiteral("Bairro:"), {QStringLiteral("BAIRRO")}, 150}, {QStringLiteral("Cep:"), {QStringLiteral("CEP")}, 40}},
              {{QStringLiteral("Cnpj:"), {QStringLiteral("CGC")}, 110}, {QStringLiteral("Ie:"), {QStringLiteral("IE")}, 80}},
              {{QStringLiteral("Telefone:"), {QStringLiteral("TELEFONE")}, 110}, {QStringLiteral("Celular:"), {QStringLiteral("FAX")}, 80}},
              {{QStringLiteral("Email:"), {QStringLiteral("EMAIL")}, 190}}};
  // Despite its key, ticking this option adds the observation, as its caption in the window says.
  if (c.opcoes.value(kSemObs).toBool()) f.linhas << LinhaFicha{{QString(), {QStringLiteral("OBSERVACAO")}, 190, true}};
  return relatorioFichas(t, c, f);
}

}  // namespace

// Rows 1 to 4 hold the titles, row 5 the headings, and row 6 stays empty. The table must have the
// columns of colunas055() in their order. The names in segmentos give the extra columns, and an
// empty list simply leaves them out.
void TRepForDet055::planilha(excel::NovaPlanilha& p, const Tabela& t, const Cabecalho& c, const QStringList& segmentos) {
  p.texto(1, 1, QStringLiteral("RELAÇÃO DE CLIENTES"));
  p.texto(2, 1, QStringLiteral("REP.:  ") + legenda(c, Filtro::Representada));
  p.texto(3, 1, QStringLiteral("VEND.: ") + legenda(c, Filtro::Vendedor));
  p.texto(4, 1, QStringLiteral("REG.:  ") + legenda(c, Filtro::Regiao));
  // Table columns count from 0 and sheet columns from 1, hence the i + 1 here and below.
  for (int i = 0; i < kColunasPlanilha; ++i) p.texto(5, i + 1, t.colunas[i].titulo);
  // The first segment lands in column 42, right after the 41 fixed ones.
  for (int s = 0; s < segmentos.size(); ++s) p.texto(5, kColunasPlanilha + 1 + s, segmentos[s]);
  // These are found by field name, once for the whole sheet, and follow their columns if the list
  // changes; the range 5 to 31 further down does not.
  const int data = t.indice(QStringLiteral("DATACADASTRO"));
  const int codven = t.indice(QStringLiteral("CODVEN"));
  const int obs = t.indice(derivada::kObservacao);
  const int segs = t.indice(derivada::kSegmentos);
  for (int l = 0; l < t.linhas.size(); ++l) {
    const int linha = 7 + l;
    for (int i = 0; i < kColunasPlanilha; ++i) {
      QString texto = t.texto(l, i);
      // the date a date cell; the codes stay the texts they are
      if (i == data && !texto.isEmpty()) {
        // Passes the cell's value and not its text, so that the date keeps its type.
        celulaPlanilha(p, linha, i + 1, t.linhas[l][i], t.colunas[i]);
        continue;
      }
      // Only an empty date gets this far. An empty salesperson code becomes "0", and empty cells
      // from IE (5) to IEENT (31), or in the customer observation, become "..". Other empty cells
      // stay empty, such as the carrier in 32 and 33.
      if (i == data) texto = QStringLiteral("SEM DATA");
      else if (i == codven && texto.isEmpty()) texto = QStringLiteral("0");
      else if (texto.isEmpty() && (i == obs || (i >= 5 && i <= 31))) texto = QStringLiteral("..");
      p.texto(linha, i + 1, texto);
    }
    // The customer's segments come as one text with a line for each. With columns A, B and C, the
    // text "A\nC" fills columns 42 and 44 and leaves 43 empty. A segment that is not among the
    // headings is not written.
    for (const QString& seg : t.texto(l, segs).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
      for (int s = 0; s < segmentos.size(); ++s)
        if (segmentos[s] == seg) p.texto(linha, kColunasPlanilha + 1 + s, seg);
  }
}

// Static because the constructor passes its result to the base class, before the window itself
// exists.
Declaracao TRepForDet055::declara() {
  Declaracao d;
  d.numero = 55;
  d.titulo = QStringLiteral("Relatório de clientes  - 055");
  d.tituloRelatorio = QStringLiteral("RELAÇÃO DE CLIENTES");
  d.periodo.presente = false;
  d.filtros = {filtroRegiao(),
               {Filtro::Representada, QStringLiteral("FILTRAR POR REPRESENTADA (nos pedidos)")},
               {Filtro::Vendedor, QStringLiteral("FILTRAR POR VENDENDOR")},
               {Filtro::Segmento, QStringLiteral("Selecione o segmento que o cliente compra")},
               {Filtro::Cidade, QStringLiteral("Sel.a cidade com duplo clique ")}};
  // The order of the choices is relied on twice, by situacao() for the title and by the collecting
  // function for the filter.
  d.opcoes = {{kSit, QStringLiteral("SELECIONE PARA IMPRESSÃO"),
               {QStringLiteral("TODOS"), QStringLiteral("ATIVADOS"), QStringLiteral("DESATIVADOS"),
                QStringLiteral("BLOQUEADOS"), QStringLiteral("EM POTENCIAL")},
               0},
              {kSoNom, QStringLiteral("Somente cód. e razão social ")},
              {kSim, QStringLiteral("Simplificado - quebrando por cidade")},
              {kSemObs, QStringLiteral("Com observação")}};
  d.colunas = colunas055();
  d.coleta = [](const Filtros& f, Contexto& c) {
    PerguntaClientes p;
    const int sit = f.opcao(kSit).toInt();
    if (sit >= 1 && sit <= 4) p.situacao = sit - 1;
    p.regiao = f.codReg;
    p.vendedor = f.codVen;
    p.segmento = f.codSeg;
    p.representada = f.codRep;
    p.cidades = f.cidades;
    return clientes(c, p, colunas055());
  };
  d.impresso = impresso;
  // The segment names are read at each export, so the headings follow the segments registered at
  // that moment.
  d.planilha = [](excel::NovaPlanilha& p, const Tabela& t, const Cabecalho& c) {
    QStringList nomes;
    // Only a database error is absorbed here, leaving the list empty; another kind of exception
    // goes on to the caller.
    try {
      for (const auto& s : segmentos(data::DMTab())) nomes << s.second;
    } catch (const db::Error&) {
      // the sheet goes without its segment columns
    }
    planilha(p, t, c, nomes);
  };
  d.saidas = Grade;
  d.botoes = {{QStringLiteral("Executa2"), QStringLiteral("IMPRIMIR"), Imprimir},
              {QStringLiteral("ParaExc"), QStringLiteral("PARA O EXCEL"), Excel}};
  d.prefixoPdf = QStringLiteral("RelCli_");
  d.nomeArquivo = QStringLiteral("RelacaoClientes");
  return d;
}

TRepForDet055::TRepForDet055(QWidget* parent) : JanelaRelatorio(declara(), parent) {}

// The number is the same as d.numero in declara(); keep the two equal.
REPPELM_REGISTER_WINDOW(55, TRepForDet055)
