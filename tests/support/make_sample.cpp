// Fills an installation with what an office has after a while, through the
// program's own routines: the firm, three manufacturers (one paid as its
// customers pay), salespeople, carriers, payment terms, some dozens of
// customers, products with sizes and colours, orders saved and calculated
// as the entry window saves them, quotes, a warranty claim, a bonus
// shipment, an invoice posted with its customer titles, and a few payables
// and receivables. For walking the windows by hand or by the random walk:
//
//   reppelm_make_sample <folder>     (made by reppelm-install, or made here)
#include <QApplication>
#include <QDir>
#include <QTextStream>

#include "billing/Baixa.h"
#include "bonus/Descritor.h"
#include "data/DataModule.h"
#include "data/Installer.h"
#include "data/Records.h"
#include "data/Session.h"
#include "data/StartupSchema.h"
#include "documents/Calculation.h"
#include "documents/DocumentKind.h"
#include "documents/Numbering.h"
#include "docwindow/Capa.h"
#include "docwindow/Itens.h"
#include "finance/Plano.h"
#include "finance/Titulos.h"
#include "orders/Descritor.h"
#include "platform/core/Money.h"
#include "platform/shell/Shell.h"
#include "quotes/Descritor.h"
#include "warranty/Descritor.h"

namespace {

using core::Money;

Money dinheiro(double v) { return Money::fromDouble(v); }

// A company number whose check digits are right, from a base of twelve.
QString cnpj(qint64 base12) {
  // Leading zeros are put back because the weights below go by position and the number must have
  // exactly twelve digits.
  QString d = QString::number(base12).rightJustified(12, QLatin1Char('0'));
  // Each digit is multiplied by its weight and the sum taken modulo 11; a remainder of 0 or 1
  // gives 0, any other gives 11 minus it. For 123456780001 the first sum is 222, remainder 2,
  // digit 9; the second is 237, remainder 6, digit 5, so the result is 12.345.678/0001-95.
  const auto digito = [](const QString& s, std::initializer_list<int> pesos) {
    int soma = 0, i = 0;
    for (int p : pesos) soma += (s.at(i++).unicode() - '0') * p;
    const int r = soma % 11;
    return QChar(QLatin1Char(char('0' + (r < 2 ? 0 : 11 - r))));
  };
  // The first digit has to be appended before the second is worked out: the second list has
  // thirteen weights and the last one falls on it.
  d += digito(d, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2});
  d += digito(d, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2});
  return QStringLiteral("%1.%2.%3/%4-%5").arg(d.mid(0, 2), d.mid(2, 3), d.mid(5, 3), d.mid(8, 4), d.mid(12, 2));
}

// A manufacturer of the sample. Its codigo is the key the products, payment terms, size grids and
// documents refer to.
struct Fabrica {
  int codigo;
  const char* nome;
  const char* fantasia;
  double comissao;
  int pagaComOCliente;  // PAGCOM: the commission follows the customer's titles
};
// The order counts: documentos picks by position, and its two invoices rely on the first entry
// having pagaComOCliente 0 and the second having 1. The codes are repeated as plain numbers in
// produtos, catalogo and the two single documents.
const Fabrica kFabricas[] = {
    {10, "CALÇADOS SUL LTDA", "SUL", 10, 0},
    {20, "BOLSAS NORTE S.A.", "NORTE", 5, 1},
    {30, "CONFECÇÕES LESTE EIRELI", "LESTE", 7.5, 0},
};

// A product of the sample; fabrica, classe and seq together identify it, both in its own row and
// in its size and colour rows.
struct Produto {
  int fabrica, classe, seq;
  const char* codigo;
  const char* descricao;
  double preco, ipi;
  QStringList tamanhos;  // empty: sold by plain quantity
  QStringList cores;
};

// The list is built anew at each call. The order within a manufacturer matters, since a document
// takes that manufacturer's first products; each classe must belong to the same manufacturer in
// catalogo.
QVector<Produto> produtos() {
  const QStringList adulto = {QStringLiteral("34"), QStringLiteral("35"), QStringLiteral("36"), QStringLiteral("37"),
                              QStringLiteral("38"), QStringLiteral("39")};
  const QStringList roupa = {QStringLiteral("P"), QStringLiteral("M"), QStringLiteral("G"), QStringLiteral("GG")};
  return {
      {10, 1, 1, "SAN100", "SANDÁLIA RASTEIRA", 89.9, 10, adulto, {QStringLiteral("PRETO"), QStringLiteral("CARAMELO")}},
      {10, 1, 2, "SAN200", "SANDÁLIA SALTO BLOCO", 129.5, 10, adulto, {QStringLiteral("NUDE"), QStringLiteral("PRETO")}},
      {10, 2, 1, "BOT300", "BOTA CANO CURTO", 219, 10, adulto, {QStringLiteral("CAFÉ")}},
      {10, 2, 2, "TEN400", "TÊNIS CASUAL", 159.9, 5, adulto, {QStringLiteral("BRANCO"), QStringLiteral("AZUL")}},
      {20, 3, 1, "BOL10", "BOLSA TIRACOLO", 149, 0, {}, {QStringLiteral("VERMELHO"), QStringLiteral("PRETO")}},
      {20, 3, 2, "BOL20", "BOLSA SACOLA COURO", 289, 0, {}, {}},
      {20, 4, 1, "CAR30", "CARTEIRA FEMININA", 59.9, 0, {}, {QStringLiteral("ROSA")}},
      {30, 5, 1, "CAM01", "CAMISA SOCIAL", 99, 0, roupa, {QStringLiteral("BRANCA"), QStringLiteral("AZUL CLARO")}},
      {30, 5, 2, "CAL02", "CALÇA JEANS", 139, 0, roupa, {QStringLiteral("JEANS")}},
      {30, 6, 1, "VES03", "VESTIDO LONGO", 179, 0, roupa, {}},
  };
}

// Writes the sample into one data module, in the order cadastros, catalogo, documentos,
// financeiro. The steps share no variables; they are tied together by fixed codes, such as
// customers 1 to 40 and manufacturers 10, 20 and 30, so a code changed in one has to be changed in
// the others.
class Amostra {
 public:
  // Two record writers, one for each database: customers, the account plan and order headers go
  // through main, while the firm, manufacturers, salespeople and products go through trans.
  explicit Amostra(data::DataModule& dm) : m_dm(dm), main(dm.main()), trans(dm.trans()) {}

  void cadastros() {
    trans.insert("USUARIO", {{"CODIGO", 1},
                             {"NOME", "ÁVILA REPRESENTAÇÕES COMERCIAIS LTDA"},
                             {"NOMEFANTASIA", "ÁVILA REPRESENTAÇÕES"},
                             {"CGC", cnpj(123456780001)},
                             {"IE", "123.456.789.110"},
                             {"ENDERECO", "RUA DAS FLORES, 100"},
                             {"BAIRRO", "CENTRO"},
                             {"CIDADE", "CAMPINAS"},
                             {"UF", "SP"},
                             {"CEP", "13010-000"},
                             {"EMAIL", "vendas@avila.com.br"},
                             {"TELEFONE", "(19) 3232-1000"},
                             {"CONTATO", "MARIA"}});
    // The code is worked into the company number so that each manufacturer has a different one: 10
    // gives the base 987650100001, shown as 98.765.010/0001 before its check digits.
    for (const Fabrica& f : kFabricas) {
      trans.insert("REPRES", {{"CODIGO", f.codigo},
                              {"NOME", f.nome},
                              {"NOMEFANTASIA", f.fantasia},
                              {"CNPJ", cnpj(987650000001 + f.codigo * 10000)},
                              {"CIDADE", f.codigo == 20 ? "FORTALEZA" : "NOVO HAMBURGO"},
                              {"UF", f.codigo == 20 ? "CE" : "RS"},
                              {"EMAIL", QStringLiteral("pedidos@%1.com.br").arg(QString::fromLatin1(f.fantasia).toLower())},
                              {"PERCENTUALCOMISSAO", f.comissao},
                              {"PAGCOM", f.pagaComOCliente},
                              {"PERCOMFAT", 0.0},
                              {"COMIPI", 0},
                              {"PEDSEQ", 100},
                              {"TIPORELATORIO", 2},
                              {"CONCLI", 0},
                              {"IPIINCIDE", "N"},
                              {"OBSPED", 0},
                              {"ESTADO", 0}});
      trans.insert("PAREMP", {{"CODIGO", f.codigo}, {"PARAMETRO", QString(70, QLatin1Char('0'))}});
      // Numbering starts again at 1 for each manufacturer, so a payment term is known by REP and
      // CODIGO together. Documents name a term by its text instead, and the texts used in
      // documentos must match those listed here.
      int c = 1;
      for (const char* prazo : {"30/60/90", "28 DD", "A VISTA"})
        trans.insert("CONPGT", {{"REP", f.codigo},
                                {"CODIGO", c++},
                                {"DESCRICAO", prazo},
                                {"PRAZOMEDIO", prazo},
                                {"PERAPL", 0.0},
                                {"TIPO", "(+)"},
                                {"TABPRE", ".."}});
    }
    const char* vendedores[] = {"CARLOS ALBERTO", "MARTA SOUZA", "JOÃO PAULO"};
    // Salesperson codes run from 1 to 3, the range that 1 + n % 3 gives for customers and
    // documents below; commissions come out as 2, 3 and 4.
    for (int i = 0; i < 3; ++i)
      trans.insert("VENDEDOR", {{"CODIGO", i + 1},
                                {"NOME", vendedores[i]},
                                {"COMISSAO", 2.0 + i},
                                {"CONCOM", 0},
                                {"ATIVADO", 0},
                                {"EMAIL", QStringLiteral("vendedor%1@avila.com.br").arg(i + 1)},
                                {"CELULAR", QStringLiteral("(19) 9%1-0000").arg(8000 + i)}});
    trans.insert("TRANSP", {{"CODIGO", 1}, {"DESCRICAO", "RAPIDÃO CAMPINAS"}, {"CNPJ", cnpj(112223330001)}});
    trans.insert("TRANSP", {{"CODIGO", 2}, {"DESCRICAO", "EXPRESSO SUL"}, {"CNPJ", cnpj(445556660001)}});

    const char* tipos[] = {"LOJA", "CALÇADOS", "BOUTIQUE", "MAGAZINE", "PONTO"};
    const char* nomes[] = {"AZUL", "DA PRAÇA", "SÃO JOÃO", "ESTRELA", "CONCEIÇÃO", "DO POVO", "ELEGÂNCIA", "BOM PREÇO"};
    const char* cidades[][2] = {{"CAMPINAS", "SP"}, {"SÃO PAULO", "SP"}, {"RIBEIRÃO PRETO", "SP"},
                                {"BELO HORIZONTE", "MG"}, {"CURITIBA", "PR"}, {"GOIÂNIA", "GO"}};
    for (int i = 1; i <= 40; ++i) {
      // Five kinds and eight names have no common factor, so the forty customers get forty
      // different pairs. Customer 1 is "CALÇADOS DA PRAÇA"; from 9 on the number is added, as in
      // "PONTO DA PRAÇA 9".
      const QString nome = QStringLiteral("%1 %2%3")
                               .arg(QString::fromUtf8(tipos[i % 5]), QString::fromUtf8(nomes[i % 8]),
                                    i > 8 ? QStringLiteral(" %1").arg(i) : QString());
      const auto& cidade = cidades[i % 6];
      // Customers 7, 14, 21, 28 and 35 share one eleven-digit personal number, so that form
      // appears in the sample too; the others get a company number of their own, with base
      // 100001000001 for customer 1. Customer 13 alone has a SITUACAO other than 0, and no
      // document below is made for it.
      main.insert("CLIENTE", {{"CODIGO", i},
                              {"NOME", nome},
                              {"NOMEFAN", nome.left(30)},
                              {"DATACADASTRO", QDate(2024, 1, 1).addDays(i * 9)},
                              {"CGC", i % 7 == 0 ? QStringLiteral("529.982.247-25") : cnpj(100000000001 + i * 1000000)},
                              {"IE", "ISENTO"},
                              {"CONTATO", i % 2 ? "ANA" : "JOSÉ"},
                              {"RUA", QStringLiteral("AVENIDA BRASIL, %1").arg(i * 10)},
                              {"BAIRRO", "CENTRO"},
                              {"CIDADE", QString::fromUtf8(cidade[0])},
                              {"UF", cidade[1]},
                              {"CEP", QStringLiteral("%1-000").arg(13000 + i)},
                              {"TELEFONE", QStringLiteral("(19) 3%1-00%2").arg(200 + i).arg(i % 10)},
                              {"EMAIL", QStringLiteral("compras%1@cliente.com.br").arg(i)},
                              {"CODIGOTRANSPORTADORA", 1 + i % 2},
                              {"SITUACAO", i == 13 ? 2 : 0},
                              {"CODVEN", 1 + i % 3},
                              {"SITIPI", 0},
                              {"SITEMAIL", 0}});
    }
  }

  void catalogo() {
    // Classes 1 and 2 go to manufacturer 10, 3 and 4 to 20, 5 and 6 to 30, the same pairs that
    // produtos uses.
    for (int c = 1; c <= 6; ++c)
      trans.insert("CLASSE", {{"CODIGO", c},
                              {"REPRESENTADA", c <= 2 ? 10 : c <= 4 ? 20 : 30},
                              {"DESCRICAO", QStringLiteral("CLASSE %1").arg(c)},
                              {"LEGENDA", QStringLiteral("C%1").arg(c)},
                              {"COLECAO", "VERÃO"},
                              {"DESATIVADA", 0}});
    // the size grids: shoes at 10, clothes at 30
    trans.insert("REPTAM", {{"CODIGOREP", 10}, {"SEQ", 1}, {"T1", "34"}, {"T2", "35"}, {"T3", "36"},
                            {"T4", "37"}, {"T5", "38"}, {"T6", "39"}});
    // Manufacturer 20 has no grid because none of its products has sizes. The sizes here repeat
    // those in produtos, in the same order, and have to be changed together with them.
    trans.insert("REPTAM", {{"CODIGOREP", 30}, {"SEQ", 1}, {"T1", "P"}, {"T2", "M"}, {"T3", "G"}, {"T4", "GG"}});
    for (const Produto& p : produtos()) {
      // Having sizes decides two columns: the unit becomes PR instead of UN, and SEQTAM becomes 1,
      // the SEQ of the manufacturer's only grid, instead of 0.
      const bool comTamanhos = !p.tamanhos.isEmpty();
      trans.insert("PRODUTO", {{"COD_LINHA", p.fabrica},
                               {"COD_CLASSE", p.classe},
                               {"SEQ_USUARIO", p.seq},
                               {"COD_DA_FABRICA", p.codigo},
                               {"DESCRICAO", p.descricao},
                               {"PRECO_VENDA", p.preco},
                               {"PERCIPI", p.ipi},
                               {"SUBTRI", 0.0},
                               {"ATIVADO", 0},
                               {"LANPORREF", 0},
                               {"UNIDADE", comTamanhos ? "PR" : "UN"},
                               {"EMBALAGEM1", "1"},
                               {"SEQTAM", comTamanhos ? 1 : 0},
                               {"LINHA", ".."}});
      // Sizes and colours are numbered from 1 while the lists count from 0. SAN100 gets six size
      // rows and two colour rows; BOL20, with both lists empty, gets none.
      for (int t = 0; t < p.tamanhos.size(); ++t)
        trans.insert("TAMPRO", {{"CODIGOFORNECEDOR", p.fabrica},
                                {"CODIGOCLASSE", p.classe},
                                {"SEQUENCIA", p.seq},
                                {"SEQUENCIATAM", t + 1},
                                {"TAMANHO", p.tamanhos[t]}});
      for (int c = 0; c < p.cores.size(); ++c)
        trans.insert("CORPRO", {{"CODIGOFORNECEDOR", p.fabrica},
                                {"CODIGOCLASSE", p.classe},
                                {"SEQUENCIA", p.seq},
                                {"SEQUENCIACOR", c + 1},
                                {"DESCRICAO", p.cores[c]}});
    }
  }

  // A document saved as the entry window saves it: the number reserved, the
  // header, the items one by one, then the calculation.
  int documento(const docwindow::Descritor& d, int cliente, int fabrica, const QDate& data, int itens,
                const QString& condicao) {
    const documents::DocumentKind& kind = *d.kind;
    // The number is reserved first because the header and each item are stored under it. saved()
    // comes after the header insert, so an exception there leaves the reservation without that
    // mark.
    documents::NumberReservation numero(m_dm, kind);
    docwindow::Capa capa;
    capa.pedido = numero.reserve();
    capa.cliente = cliente;
    capa.dataPedido = data;
    capa.fornecedor = QString::number(fabrica);
    // The same formula as the customer's CODVEN, so a document carries its customer's own
    // salesperson: customer 8 gives 3 in both places.
    capa.vendedor = QString::number(1 + cliente % 3);
    capa.previsao = QStringLiteral("30 DIAS");
    // The date mask as it stands with nothing typed; the expected date is given only as the text
    // above.
    capa.previsaoData = QStringLiteral("  /  /    ");
    capa.condicao = condicao;
    capa.comprador = QStringLiteral("ANA");
    capa.observacao = QStringLiteral("Entregar em horário comercial.");
    docwindow::insereCapa(m_dm, d, capa, data::Session::current().Par, false);
    numero.saved();
    numero.release();
    int n = 0;
    for (const Produto& p : produtos()) {
      // n counts the items saved, not the products looked at. Asking for more than the
      // manufacturer has is harmless: orders for 30 ask for four items and get its three.
      if (p.fabrica != fabrica || n >= itens) continue;
      docwindow::ItemDigitado it;
      it.chave = {p.fabrica, p.classe, p.seq};
      it.seqTam = p.tamanhos.isEmpty() ? 0 : 1;
      it.produto = QString::fromLatin1(p.codigo);
      it.descricao = QString::fromUtf8(p.descricao);
      // The colour moves on with customer and item, so documents differ: customer 1 gets CARAMELO
      // as the first item's colour. The test for an empty list also keeps the remainder from
      // dividing by zero.
      it.cor = p.cores.isEmpty() ? QStringLiteral(".") : p.cores[(cliente + n) % p.cores.size()];
      it.unidade = p.tamanhos.isEmpty() ? QStringLiteral("UN") : QStringLiteral("PR");
      it.valor = dinheiro(p.preco);
      it.desconto = dinheiro(n % 2 ? 5 : 0);
      it.ipi = dinheiro(p.ipi);
      it.tamanhos = p.tamanhos;
      it.semGrade = p.tamanhos.isEmpty();
      // A product without sizes has one cell with an empty size name and a quantity from 2 to 6.
      if (it.semGrade) it.tela.push_back({QString(), QString::number(2 + (cliente + n) % 5)});
      else
        for (int t = 0; t < p.tamanhos.size(); ++t)
          it.tela.push_back({p.tamanhos[t], QString::number((cliente + n + t) % 4)});
      docwindow::gravaItem(m_dm, kind, capa.pedido, it, docwindow::AcaoItem::Nova, {});
      ++n;
    }
    // Called after the loop because the totals are to cover the items just saved.
    documents::calculaTotaisPedido(m_dm, kind, capa.pedido,
                                   documents::CalcOptions::fromWindow(kind, false, false, false, 0, 1));
    return capa.pedido;
  }

  void documentos() {
    // Dates are counted back from the day of the run, so the orders reach from today to 69 days
    // ago whenever the sample is made.
    const QDate hoje = QDate::currentDate();
    QVector<int> pedidos;
    // A step of 7 has no common factor with 40, so the 24 orders go to 24 different customers: 1,
    // 8, 15 and so on. Manufacturer and item count both turn on i % 3, so each manufacturer is
    // always asked for the same number of items.
    for (int i = 0; i < 24; ++i)
      pedidos << documento(orders::descritorPedido(), 1 + (i * 7) % 40, kFabricas[i % 3].codigo,
                           hoje.addDays(-3 * i), 2 + i % 3, QStringLiteral("30/60/90"));
    for (int i = 0; i < 6; ++i)
      documento(quotes::descritorOrcamento(), 2 + i * 5, kFabricas[i % 3].codigo, hoje.addDays(-i), 2,
                QStringLiteral("28 DD"));
    documento(warranty::descritorGarantia(), 4, 10, hoje.addDays(-10), 1, QStringLiteral("A VISTA"));
    documento(bonus::descritorBonificacao(), 6, 20, hoje.addDays(-5), 1, QStringLiteral("A VISTA"));

    // two invoices posted: one in full by the manufacturer paid at billing,
    // one in part by the one paid as the customer pays (its titles made)
    for (const int pedido : {pedidos[0], pedidos[1]}) {
      const auto capa = main.read("CAPPED", data::Where::eq("PEDIDO", pedido));
      if (!capa) continue;
      billing::baixa::Baixa b;
      b.pedido = pedido;
      b.nf = QStringLiteral("%1").arg(5000 + pedido);
      b.faturamento = hoje.addDays(-1);
      // Thirty days after the billing date, which is yesterday.
      b.pagamentoComissao = hoje.addDays(29);
      // The first order is delivered at its full value, the second at half: an order of 300.00
      // would be posted as 150.00. Rounding keeps the amount to whole cents.
      b.valorEntregue = pedido == pedidos[0] ? capa->toMoney("VALORPEDIDO") : (capa->toMoney("VALORPEDIDO") / Money::fromInt(2)).rounded(2);
      b.quantidade = capa->toMoney("QTDTOTAL");
      b.comPed = Money::fromInt(10);
      b.calculaComissao = true;
      // There is no window to ask in, so any question the posting raises is answered Yes here. A
      // refusal comes back in the result, and the throw below is what stops the run.
      const auto r = billing::baixa::lanca(m_dm, b, [](const QString&) { return ui::Answer::Yes; });
      if (!r.gravado) throw std::runtime_error("posting: " + r.mensagem.toStdString());
    }
  }

  void financeiro() {
    // The 1, 2 and 3 match the digit groups of the account codes below, as in 1.01.001; codes of
    // another shape would need other values here.
    finance::plano::gravaGraus(m_dm.main(), {1, 2, 3, 0, 0, 0}, std::nullopt);
    const struct {
      int codRed;
      const char* codigo;
      const char* nome;
      int contrapartida;
    } contas[] = {{1, "1.00.000", "RECEITAS", 0},   {2, "1.01.000", "COMISSÕES", 0}, {3, "1.01.001", "COMISSÕES A RECEBER", 0},
                  {4, "2.00.000", "DESPESAS", 0},   {5, "2.01.000", "ESCRITÓRIO", 0}, {6, "2.01.001", "ALUGUEL", 0},
                  {7, "2.01.002", "TELEFONE", 0}};
    // TIPO is the first digit of the expanded code: 1 for the receipts branch, 2 for the expenses
    // branch.
    for (const auto& c : contas)
      main.insert("PLACONFIN", {{"CODRED", c.codRed},
                                {"CODIGOEXPANDIDO", c.codigo},
                                {"DESCRICAO", c.nome},
                                {"TIPO", QString::fromLatin1(c.codigo).left(1).toInt()},
                                {"CODEMP", 0},
                                {"CONTRAPARTIDA", c.contrapartida}});
    const QDate hoje = QDate::currentDate();
    const struct {
      const char* titulo;
      int codRed;
      double valor, entrada;
      const char* condicao;
      int dias;
    } titulos[] = {{"ALUGUEL", 6, 2500, 0, "30/60/90", -40}, {"TELEFONE", 7, 189.9, 0, "A VISTA", -5},
                   {"COMISSÃO SUL", 3, 1000, 100, "30/60", -20}, {"", 3, 350, 0, "28", -2}};
    // dias is negative, so each title is entered some days before today, the rent 40 days back.
    for (const auto& t : titulos) {
      finance::Titulo f;
      f.titulo = QString::fromUtf8(t.titulo);
      f.lancamento = hoje.addDays(t.dias);
      f.codRed = t.codRed;
      // Rests on the numbering of contas above: 1 to 3 are receipts, 4 to 7 expenses. The rent, on
      // account 6, becomes a payable and the commission, on account 3, a receivable; accounts
      // renumbered there would change sides here.
      f.tipo = t.codRed >= 4 ? finance::APagar : finance::AReceber;
      f.valorTotal = dinheiro(t.valor);
      f.valorEntrada = dinheiro(t.entrada);
      f.condicao = QString::fromLatin1(t.condicao);
      f.historico = QStringLiteral("lançado na instalação de exemplo");
      const auto g = finance::gravaTitulo(m_dm, f);
      // A refused title is reported in the result, so it is turned into an exception that main
      // prints before ending with 1.
      if (!g.ok()) throw std::runtime_error("title: " + g.recusa.toStdString());
    }
  }

 private:
  data::DataModule& m_dm;
  data::Records main;
  data::Records trans;
};

}  // namespace

int main(int argc, char** argv) {
  // Has to be set before the QApplication is made, which reads it then. A platform chosen by the
  // caller is kept, so the program can also run on a real screen.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTextStream err(stderr);
  if (argc < 2) {
    err << "usage: reppelm_make_sample <installation folder>" << Qt::endl;
    // 2 means a wrong call, 1 a failure or a refusal, 0 a finished sample.
    return 2;
  }
  const QString folder = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
  qputenv("REPPELM_HOME", folder.toLocal8Bit());
  // ArqDir.txt is the sign of an existing installation; without it the folder is made and
  // installed first, and with it the databases already there are used.
  if (!QFile::exists(folder + QStringLiteral("/ArqDir.txt"))) {
    QDir().mkpath(folder);
    const auto r = data::install(folder, shell::Settings::databasePassword());
    if (!r.ok) {
      err << r.message << Qt::endl;
      return 1;
    }
  }
  try {
    auto arq = data::readArqDir(folder);
    data::DataModule dm;
    // the installation's own password (a server's SYSDBA is not masterkey)
    dm.connect(*arq, shell::Settings::databasePassword());
    data::DataModule::setInstance(&dm);
    data::verificaTabelas(dm);
    // The sample uses fixed codes, so a second run would insert the same ones again. One customer
    // is enough to stop it before any sample row is written.
    if (data::Records(dm.main()).count("CLIENTE") > 0) {
      err << "the installation has customers already: nothing done" << Qt::endl;
      return 1;
    }
    data::Session sessao;
    // Must be in place before documentos runs, since documento reads the current session's Par.
    data::Session::install(&sessao);
    Amostra a(dm);
    a.cadastros();
    a.catalogo();
    a.documentos();
    a.financeiro();
    // The session and the data module are locals of this block, so the global pointers to them are
    // cleared before they go.
    data::Session::install(nullptr);
    data::DataModule::setInstance(nullptr);
  } catch (const db::Error& e) {
    err << e.text() << Qt::endl;
    return 1;
  } catch (const documents::Error& e) {
    err << e.text() << Qt::endl;
    return 1;
  } catch (const std::exception& e) {
    err << e.what() << Qt::endl;
    return 1;
  }
  // rmdir removes only an empty folder, so a lock folder still holding files stays as it is.
  QDir(folder).rmdir(QStringLiteral("DadosFB/lock"));
  QTextStream(stdout) << "Instalação de exemplo pronta em " << folder << Qt::endl;
  return 0;
}
