/*
 * Declares four registry prints as data: what to read, which columns the grid has and how a block
 * is laid out on paper. Three of them go through one helper, which reads a table with registro()
 * and prints it with relatorioFichas(); the one for customers with contacts gathers its rows with
 * clientes() and prints them under a heading per customer. Nothing is read while declaring: the
 * collecting and printing functions are stored in the Declaracao and run later. They therefore
 * hold their own copies of what they need.
 */
#include "reports/analises/Registros.h"

#include "platform/report/Report.h"

#include "reports/analises/Clientes.h"
#include "reports/analises/Fichas.h"

namespace reports::analises {

namespace {

// The field name serves as key and as heading. Only CODIGO is an integer; the other fields are
// shown as texts, all with the same width.
QVector<Coluna> textos(const QStringList& campos) {
  QVector<Coluna> out;
  for (const QString& c : campos) out << Coluna{c, c, c == QStringLiteral("CODIGO") ? Tipo::Inteiro : Tipo::Texto, 30};
  return out;
}

// Shortens the layouts below: a label, the fields printed after it and the width of the whole. The
// widths of each line in these layouts add up to 190, so widening one item means narrowing its
// neighbours.
Item it(const QString& rotulo, const QStringList& campos, double largura) { return {rotulo, campos, largura}; }

// A registry printed whole, in the database's order.
Declaracao lista(int numero, const QString& titulo, const QString& tituloRel, const QString& tabela,
                 const QStringList& campos, const QString& botao, QVector<LinhaFicha> linhas) {
  // The fields reach both the grid and the reading, while the layout picks from them by name. A
  // field printed in a block must therefore also be in the list given here.
  Declaracao d;
  d.numero = numero;
  d.titulo = titulo;
  d.tituloRelatorio = tituloRel;
  // A registry has no dates to choose from, so the window asks for no period.
  d.periodo.presente = false;
  d.colunas = textos(campos);
  // The table name and the columns are captured by value, because this runs after lista() has
  // returned. The columns are copied at this point, so d.colunas must be filled before. The
  // filters go unused: the whole table is read.
  d.coleta = [tabela, colunas = d.colunas](const Filtros&, Contexto& c) { return registro(c, tabela, colunas); };
  // Keeps its own copy of the layout and builds a fresh Ficha for each print.
  d.impresso = [linhas](const Tabela& t, const Cabecalho& c) {
    Ficha f;
    f.linhas = linhas;
    return relatorioFichas(t, c, f);
  };
  d.saidas = Grade;
  // The caption and the action are the same for the three registries; only the button's name
  // differs, as "Executa" or "Imp".
  d.botoes = {{botao, QStringLiteral("IMPRIMIR"), Imprimir}};
  return d;
}

}  // namespace

// Blocks of four lines. CODIGO and NOME share one item, and so do CIDADE with UF and BAIRRO with
// CEP, so each pair prints under a single label.
Declaracao registroRepresentadas() {
  return lista(57, QStringLiteral("Relatório das representadas - 057"), QStringLiteral("RELAÇÃO DAS REPRESENTADAS"),
               QStringLiteral("REPRES"),
               {QStringLiteral("CODIGO"), QStringLiteral("NOME"), QStringLiteral("NOMEFANTASIA"), QStringLiteral("IE"),
                QStringLiteral("ENDERECO"), QStringLiteral("CIDADE"), QStringLiteral("UF"), QStringLiteral("CNPJ"),
                QStringLiteral("BAIRRO"), QStringLiteral("CEP"), QStringLiteral("EMAIL")},
               QStringLiteral("Executa"),
               {{it(QStringLiteral("Nome: "), {QStringLiteral("CODIGO"), QStringLiteral("NOME")}, 110),
                 it(QStringLiteral("Nome Fan.: "), {QStringLiteral("NOMEFANTASIA")}, 80)},
                {it(QStringLiteral("I.E.:"), {QStringLiteral("IE")}, 60),
                 it(QStringLiteral("Enderêço:"), {QStringLiteral("ENDERECO")}, 130)},
                {it(QStringLiteral("Cidade:"), {QStringLiteral("CIDADE"), QStringLiteral("UF")}, 80),
                 it(QStringLiteral("Cnpj:"), {QStringLiteral("CNPJ")}, 50),
                 it(QStringLiteral("Bairro:"), {QStringLiteral("BAIRRO"), QStringLiteral("CEP")}, 60)},
                {it(QStringLiteral("Email:"), {QStringLiteral("EMAIL")}, 190)}});
}

// Blocks of five lines, one of them for the bank details. The street comes from RUA here, where
// the other two registries have ENDERECO, though the label is the same.
Declaracao registroVendedores() {
  return lista(56, QStringLiteral("Relatório de vendedores - 056"), QStringLiteral("RELAÇÃO DE VENDEDORES"),
               QStringLiteral("VENDEDOR"),
               {QStringLiteral("CODIGO"), QStringLiteral("NOME"), QStringLiteral("TELEFONE"), QStringLiteral("RUA"),
                QStringLiteral("CELULAR"), QStringLiteral("CIDADE"), QStringLiteral("UF"), QStringLiteral("CNPJ"),
                QStringLiteral("BAIRRO"), QStringLiteral("CEP"), QStringLiteral("BANCO"), QStringLiteral("AGENCIA"),
                QStringLiteral("CONTACORRENTE"), QStringLiteral("EMAIL")},
               QStringLiteral("Imp"),
               {{it(QStringLiteral("Nome: "), {QStringLiteral("CODIGO"), QStringLiteral("NOME")}, 120),
                 it(QStringLiteral("Telefone:"), {QStringLiteral("TELEFONE")}, 70)},
                {it(QStringLiteral("Enderêço:"), {QStringLiteral("RUA")}, 120),
                 it(QStringLiteral("Celular:"), {QStringLiteral("CELULAR")}, 70)},
                {it(QStringLiteral("Cidade:"), {QStringLiteral("CIDADE"), QStringLiteral("UF")}, 80),
                 it(QStringLiteral("Cnpj:"), {QStringLiteral("CNPJ")}, 50),
                 it(QStringLiteral("Bairro:"), {QStringLiteral("BAIRRO"), QStringLiteral("CEP")}, 60)},
                {it(QStringLiteral("BANCO:"), {QStringLiteral("BANCO")}, 60),
                 it(QStringLiteral("AGÊNCIA:"), {QStringLiteral("AGENCIA")}, 60),
                 it(QStringLiteral("C.CORRENTE:"), {QStringLiteral("CONTACORRENTE")}, 70)},
                {it(QStringLiteral("Email:"), {QStringLiteral("EMAIL")}, 190)}});
}

// The carrier's name is in DESCRICAO, printed under "Nome: " like the others. UF goes with BAIRRO
// here and not with CIDADE.
Declaracao registroTransportadoras() {
  return lista(58, QStringLiteral("Relatório das transportadoras - 058"), QStringLiteral("RELAÇÃO DAS TRANSPORTADORAS"),
               QStringLiteral("TRANSP"),
               {QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"), QStringLiteral("CNPJ"), QStringLiteral("ENDERECO"),
                QStringLiteral("IE"), QStringLiteral("BAIRRO"), QStringLiteral("UF"), QStringLiteral("CIDADE"),
                QStringLiteral("CEP"), QStringLiteral("EMAIL")},
               QStringLiteral("Executa"),
               {{it(QStringLiteral("Nome: "), {QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO")}, 120),
                 it(QStringLiteral("Cnpj:"), {QStringLiteral("CNPJ")}, 70)},
                {it(QStringLiteral("Enderêço:"), {QStringLiteral("ENDERECO")}, 120),
                 it(QStringLiteral("IE:"), {QStringLiteral("IE")}, 70)},
                {it(QStringLiteral("Bairro:"), {QStringLiteral("BAIRRO"), QStringLiteral("UF")}, 80),
                 it(QStringLiteral("Cidade:"), {QStringLiteral("CIDADE")}, 70),
                 it(QStringLiteral("Cep:"), {QStringLiteral("CEP")}, 40)},
                {it(QStringLiteral("Email:"), {QStringLiteral("EMAIL")}, 190)}});
}

// Does not use lista(), since its rows come from customers joined to their contacts, with headings
// and column types of its own.
Declaracao clientesComContatos() {
  using derivada::kContato;
  Declaracao d;
  d.numero = 144;
  d.titulo = QStringLiteral("Relatório contatos dos clientes-144");
  d.tituloRelatorio = QStringLiteral("RELAÇÃO DE CLIENTES COM SEUS CONTATOS");
  d.periodo.presente = false;
  // The customer and the contact both have a NOME; the kContato prefix keeps the contact's fields
  // apart from the customer's. The same prefixed keys are used in the layout below, so the two
  // must change together.
  d.colunas = {{QStringLiteral("CODIGO"), QStringLiteral("Código"), Tipo::Inteiro, 15},
               {QStringLiteral("NOME"), QStringLiteral("Cliente"), Tipo::Texto, 60},
               {kContato + QStringLiteral("NOME"), QStringLiteral("Contato"), Tipo::Texto, 50},
               {kContato + QStringLiteral("CARGO"), QStringLiteral("Cargo"), Tipo::Texto, 30},
               {kContato + QStringLiteral("TELEFONE"), QStringLiteral("Telefone"), Tipo::Texto, 25},
               {kContato + QStringLiteral("CELULAR"), QStringLiteral("Celular"), Tipo::Texto, 25},
               {kContato + QStringLiteral("EMAIL"), QStringLiteral("Email"), Tipo::Texto, 40},
               {kContato + QStringLiteral("DIAMESANI"), QStringLiteral("Aniversário"), Tipo::Texto, 15}};
  d.coleta = [colunas = d.colunas](const Filtros&, Contexto& c) {
    PerguntaClientes p;
    // The same value that window 055 passes for its "ATIVADOS" choice, so this is not the whole
    // register.
    p.situacao = 0;
    // Asks for the contacts that the prefixed columns show.
    p.contatos = true;
    // Passes the columns captured above, so the rows are gathered for the same list that the grid
    // shows.
    return clientes(c, p, colunas);
  };
  d.impresso = [](const Tabela& t, const Cabecalho& c) {
    Ficha f;
    // the customer heads its contacts; a customer without any keeps its heading
    f.quebras = {{QStringLiteral("CODIGO"), {{it(QString(), {QStringLiteral("CODIGO"), QStringLiteral("NOME")}, 190)}}}};
    // Two lines per contact, without labels: name, position and telephones on the first, email and
    // birthday on the second. The customer's code and name appear only in the heading.
    f.linhas = {{it(QString(), {kContato + QStringLiteral("NOME")}, 60), it(QString(), {kContato + QStringLiteral("CARGO")}, 50),
                 it(QString(), {kContato + QStringLiteral("TELEFONE")}, 40),
                 it(QString(), {kContato + QStringLiteral("CELULAR")}, 40)},
                {it(QString(), {kContato + QStringLiteral("EMAIL")}, 150),
                 it(QString(), {kContato + QStringLiteral("DIAMESANI")}, 40)}};
    f.rodape = false;
    return relatorioFichas(t, c, f);
  };
  d.saidas = Grade;
  d.botoes = {{QStringLiteral("Executa"), QStringLiteral("IMPRIMIR"), Imprimir}};
  return d;
}

}  // namespace reports::analises
