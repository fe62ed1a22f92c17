/*
 * Fills a test installation's databases with fixed records through Cenario, then builds documents
 * from them and hands back the prepared report or its plain text for tests to search. The calls go
 * in order: cadastros writes the records that headers and items refer to, pedido (or cabecalho and
 * item by hand) writes a document, and the update helpers change rows before documento or texto.
 * State lives in the databases, so an update stays in force for later calls on the same
 * installation. The free functions at the end compare that text with the quantities of the fixed
 * items.
 */
#pragma once
// An order worth printing: the firm, a manufacturer with three size grids,
// a customer with separate billing and delivery addresses, its number at
// the manufacturer and its invoice settings, carriers, a salesperson, two
// classes, and order 1234 with sizes, colours, discounts, IPI and ST and a
// long observation, calculated by the document engine.
#include <QDir>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "data/Records.h"
#include "documents/Calculation.h"
#include "documents/DocumentTables.h"
#include "platform/core/Format.h"
#include "printing/Impressao.h"
#include "support/TestEnv.h"
#include "report/ReportTestUtil.h"

namespace printfixture {

// The tests also write these codes out as literals, in file names (P1234_), in SQL (CODIGO = 10)
// and in printed text (4711 / 42), so a new value here means new expectations there.
constexpr int kPedido = 1234;
constexpr int kRep = 10;
constexpr int kCliente = 42;

inline QString longaObservacao() {
  return QStringLiteral("Entregar no depósito dos fundos, das 8h às 17h. Conferir a grade na chegada; "
                        "falta de pares deve ser avisada ao representante em até 48 horas. "
                        "Pagamento conforme tabela vigente.");
}

struct Item {
  int item;
  const char* produto;
  const char* descricao;
  const char* cor;
  const char* tipo;
  // Quantities by position: the first goes to T1, the second to T2, and a zero still takes its
  // place. The list does not own its numbers: they live as long as the Item first built with them,
  // so a copy must not outlive that one.
  std::initializer_list<double> tamanhos;
  double valor, percDes, ipi, st;
  int classe;
};

// The three sort differently by each key, which lets a test tell the orders apart: as entered SAN,
// BOT, CAM; by code BOT, CAM, SAN; by description Bota, Sandália, Tênis, that is BOT, SAN, CAM.
// confereItens repeats the codes, types and quantities, so change both together.
inline const Item kItens[] = {
    {1, "SAN-100", "Sandália couro", "PRETO", "A", {2, 3, 5}, 89.90, 5, 10, 0, 1},
    {2, "BOT-200", "Bota cano alto", "CAFÉ", "C", {1, 0, 0, 4}, 199.50, 0, 10, 12.5, 2},
    {3, "CAM-300", "Tênis corrida", "BRANCO", "B", {0, 6, 0, 0, 6}, 150, 0, 0, 0, 1},
};

// Holds references into the installation, so the installation must be declared before it and
// outlive it. Constructing it writes no rows.
class Cenario {
 public:
  explicit Cenario(testsupport::TestInstallation& inst, documents::Kind tipo = documents::Kind::Order)
      : inst(inst), dm(inst.dm()), tipo(tipo), kind(documents::kindOf(tipo)) {}
  testsupport::TestInstallation& inst;
  data::DataModule& dm;
  // The kind of the documents written (an order, or a quote in the same tables' likes).
  documents::Kind tipo;
  // The same kind as tipo in its other form: the documents functions take this description,
  // montaDocumento takes the enum.
  const documents::DocumentKind& kind;

  void exec(db::Connection& c, const QString& sql) { db::execute(c, sql); }
  // The database of the kind's documents.
  db::Connection& doc() { return documents::documentConnection(dm, kind); }

  // Meant to run once per installation and before any document, as the codes are fixed and
  // cabecalho and item refer to them. The customer's tables go to the main database, the others to
  // the transaction one.
  void cadastros() {
    data::Records t(dm.trans()), m(dm.main());
    t.insert("USUARIO", {{"CODIGO", 1}, {"NOME", "REPRESENTAÇÕES PELM LTDA"}, {"NOMEFANTASIA", "PELM"},
                         {"PRIORIDADE", QVariant(0)}, {"CONTATO", "Ana"}, {"TELEFONE", "(41) 3333-0000"},
                         {"CELULAR", "(41) 99999-0000"}, {"EMAIL", "pelm@exemplo.com.br"}});
    // TIPORELATORIO 2 is the layout printed when the caller names none. The C:\RepPelm folders
    // stand for folders of the test installation: a copy sent to CopiasRep lands in
    // inst.file("CopiasRep"). That folder is not made here, so a test that wants the copy must
    // create it first.
    t.insert("REPRES", {{"CODIGO", kRep}, {"NOME", "CALÇADOS FÁBRICA S/A"}, {"NOMEFANTASIA", "FÁBRICA"},
                        {"CNPJ", "11.222.333/0001-81"}, {"NRREPRESENTADA", "R-55"}, {"PRIORIDADE", QVariant(0)},
                        {"PEDREP", QVariant(0)}, {"TIPEND", QVariant(0)}, {"TABPREVIG", "TAB2026"}, {"ITEM", "N"},
                        {"CASADECIMAL", QVariant(0)}, {"DIRFIG", "C:\\RepPelm\\Figuras"}, {"TIPORELATORIO", 2},
                        {"DIREMAIL", "C:\\RepPelm\\CopiasRep"}});
    t.insert("PAREMP", {{"CODIGO", kRep}, {"PARAMETRO", QString(70, QLatin1Char('0'))}});
    grade(1, {"33", "34", "35", "36", "37", "38", "39", "40", "41", "42", "43", "44", "45", "46", "47"});
    // The "." in fifth place is a position without a label, which leaves XG at T6.
    grade(2, {"P", "M", "G", "GG", ".", "XG"});
    grade(3, {"U36", "U37", "U38", "U39", "U40", "U41", "U42", "U43"});
    t.insert("TRANSP", {{"CODIGO", 5}, {"DESCRICAO", "TRANSPORTES RÁPIDO"}, {"CNPJ", "99.888.777/0001-66"},
                        {"FONE", "(41) 3000-1000"}});
    t.insert("TRANSP", {{"CODIGO", 6}, {"DESCRICAO", "REDESPACHO SUL"}, {"CNPJ", "55.444.333/0001-22"},
                        {"FONE", "(41) 3000-2000"}});
    t.insert("VENDEDOR", {{"CODIGO", 3}, {"NOME", "CARLOS VENDEDOR"}});
    t.insert("CLASSE", {{"CODIGO", 1}, {"REPRESENTADA", kRep}, {"DESCRICAO", "CALÇADOS"}});
    t.insert("CLASSE", {{"CODIGO", 2}, {"REPRESENTADA", kRep}, {"DESCRICAO", "BOTAS"}});
    // The main, billing and delivery streets all differ, so with TIPEND 0 the document prints
    // separate addresses. Blanking both RUACOB and RUAENT brings it back to one address.
    m.insert("CLIENTE", {{"CODIGO", kCliente}, {"NOME", "LOJA DA ESQUINA LTDA"}, {"NOMEFAN", "ESQUINA"},
                         {"CGC", "12.345.678/0001-90"}, {"IE", "ISENTO"}, {"RUA", "Rua das Flores"},
                         {"NUMERO", "100"}, {"BAIRRO", "Centro"}, {"CIDADE", "Curitiba"}, {"UF", "PR"},
                         {"CEP", "80000-000"}, {"EMAIL", "loja@esquina.com.br"}, {"TELEFONE", "(41) 3222-1111"},
                         {"RUACOB", "Rua do Caixa"}, {"NUMEROCOB", "200"}, {"CIDADECOB", "Londrina"},
                         {"UFCOB", "PR"}, {"RUAENT", "Av. do Depósito"}, {"NUMEROENT", "300"},
                         {"CIDADEENT", "Maringá"}, {"UFENT", "PR"}, {"SITIPI", QVariant(0)}});
    m.insert("NUMCLI", {{"CODIGOREPRES", kRep}, {"CODIGOCLIENTE", kCliente}, {"CLIENTE", "4711"}});
    m.insert("CLINOTFISELE", {{"CODCLI", kCliente}, {"SITNOT", 1}, {"EMAIL", "nfe@esquina.com.br"}});
  }

  void grade(int seq, std::initializer_list<const char*> rotulos) {
    data::Values v{{"CODIGOREP", kRep}, {"SEQ", seq}};
    int k = 1;
    for (const char* r : rotulos) v.set(QStringLiteral("T%1").arg(k++), r);
    // k goes on from the loop above, so all twenty columns get a value: eight labels fill T1 to T8
    // and "." fills T9 to T20. More than twenty labels would name a column past T20.
    for (; k <= 20; ++k) v.set(QStringLiteral("T%1").arg(k), ".");
    data::Records(dm.trans()).insert("REPTAM", v);
  }

  // Writes the header alone, with no items and no totals; a test uses it this way for a document
  // that has nothing to print. Salesperson 3 and carriers 5 and 6 are rows of cadastros.
  void cabecalho(int pedido) {
    documents::Row r;
    r.insert(QStringLiteral("PEDIDO"), pedido);
    r.insert(QStringLiteral("PEDIDOREP"), QStringLiteral("0"));
    r.insert(QStringLiteral("CODIGOVENDEDOR"), 3);
    r.insert(QStringLiteral("CODIGOCLIENTE"), kCliente);
    r.insert(QStringLiteral("CODIGOFORNECEDOR"), kRep);
    r.insert(QStringLiteral("CODIGOTRANSPORTADORA"), 5);
    r.insert(QStringLiteral("REDESPACHE"), 6);
    r.insert(QStringLiteral("DATAPEDIDO"), QDate(2026, 12, 16));
    r.insert(QStringLiteral("DATAENTREGA"), QStringLiteral("30/01/2027"));
    r.insert(QStringLiteral("COMPRADOR"), QStringLiteral("João Comprador"));
    r.insert(QStringLiteral("CONDICAOPAGAMENTO"), QStringLiteral("30/60/90"));
    r.insert(QStringLiteral("FORMAPAGAMENTO"), QStringLiteral("BOLETO"));
    r.insert(QStringLiteral("OBSERVACAO"), longaObservacao());
    r.insert(QStringLiteral("COLECAO"), QStringLiteral("VERÃO 2027"));
    r.insert(QStringLiteral("ORDCOM"), QStringLiteral("OC-9"));
    r.insert(QStringLiteral("PEDSEQREP"), 7707);
    r.insert(QStringLiteral("FRETE"), QStringLiteral("CIF"));
    r.insert(QStringLiteral("REFERENCIA"), QStringLiteral("REF-PED"));
    documents::insertHeader(doc(), kind, r);
  }

  void item(int pedido, const Item& s, int numero) {
    documents::Row r;
    r.insert(QStringLiteral("PEDIDO"), pedido);
    r.insert(QStringLiteral("FORNECEDOR"), kRep);
    r.insert(QStringLiteral("CLASSE"), s.classe);
    r.insert(QStringLiteral("SEQUSUARIO"), numero);
    // fromUtf8 matters for texts such as CAFÉ: read as Latin-1, the É would become two characters
    // and no longer match the colour given with the discounts.
    r.insert(QStringLiteral("COR"), QString::fromUtf8(s.cor));
    r.insert(QStringLiteral("SEQ"), 1);
    r.insert(QStringLiteral("ITEM"), numero);
    r.insert(QStringLiteral("PRODUTO"), QString::fromUtf8(s.produto));
    double qtd = 0;
    int k = 1;
    // Zeros are stored too, so the column number follows the place in the list: {1, 0, 0, 4} gives
    // T1 = 1, T4 = 4 and a QTDTOTAL of 5.
    for (double z : s.tamanhos) {
      r.insert(QStringLiteral("T%1").arg(k++), z);
      qtd += z;
    }
    r.insert(QStringLiteral("QTDTOTAL"), qtd);
    r.insert(QStringLiteral("DESCRICAO"), QString::fromUtf8(s.descricao));
    r.insert(QStringLiteral("COMPLEMENTO"), QString::fromUtf8(s.cor));
    r.insert(QStringLiteral("TIPO"), QString::fromUtf8(s.tipo));
    r.insert(QStringLiteral("VALORDIGITADO"), s.valor);
    r.insert(QStringLiteral("PERCDES"), s.percDes);
    r.insert(QStringLiteral("IPIPER"), s.ipi);
    r.insert(QStringLiteral("SUBTRI"), s.st);
    r.insert(QStringLiteral("UNIDADE"), QStringLiteral("PR"));
    documents::insertItem(doc(), kind, r);
  }

  // The order with the three items (or copies of them up to itens), its
  // discounts, calculated.
  void pedido(int numero = kPedido, int itens = 3) {
    cabecalho(numero);
    // Past three the items repeat under new numbers: the fourth is SAN-100 again as number 4.
    for (int i = 0; i < itens; ++i) item(numero, kItens[i % 3], i + 1);
    // Product and colour must match the second entry of kItens, so an order with fewer than two
    // items would get discounts for a product it does not hold.
    documents::insertItemDiscount(doc(), kind, numero, 2, QStringLiteral("BOT-200"), QStringLiteral("CAFÉ"), 1, 10);
    documents::insertItemDiscount(doc(), kind, numero, 2, QStringLiteral("BOT-200"), QStringLiteral("CAFÉ"), 2, 5);
    documents::insertFinalDiscount(doc(), kind, numero, 1, 2);
    // Comes last because the totals are worked out from the rows already written; an item or
    // discount added later needs another calculation.
    documents::calculaTotaisPedido(dm, kind, numero, documents::CalcOptions());
  }

  void atualiza(const char* tabela, const data::Where& onde, const data::Values& v) {
    // The table's definition tells which database holds it, so callers name the table alone.
    data::Records(data::tableDef(QLatin1String(tabela)).db == data::DbKind::Main ? dm.main() : dm.trans())
        .update(tabela, onde, v);
  }
  void representada(const data::Values& v) { atualiza("REPRES", data::Where::eq("CODIGO", kRep), v); }
  // Positions count from 1 and must lie within 1 to 70: {5, '1'} sets p[4]. The string starts from
  // zeros at each call, so options do not add up; to keep 5 on while turning on 10, pass both.
  void parEmp(std::initializer_list<std::pair<int, char>> posicoes) {
    QString p(70, QLatin1Char('0'));
    for (auto [pos, c] : posicoes) p[pos - 1] = QLatin1Char(c);
    atualiza("PAREMP", data::Where::eq("CODIGO", kRep), {{"PARAMETRO", p}});
  }

  // A header value of the order, as money text of the documents.
  QString moeda(const char* coluna, int pedido = kPedido) {
    const auto v = db::scalar(doc(), QStringLiteral("select %1 from %2 where PEDIDO = %3")
                                             .arg(QLatin1String(coluna), kind.headerTable)
                                             .arg(pedido));
    // With no value found the text is that of 0.0, so a missing order looks like one worth zero.
    return core::formatFloat(QStringLiteral("#,###,###,##0.00"), v ? v->toDouble() : 0.0);
  }

  // A picture of one colour, as a JPEG file.
  static void figura(const QString& arquivo, const QColor& cor) {
    QImage img(40, 30, QImage::Format_RGB32);
    img.fill(cor);
    // QImage does not create folders when saving, so the path is made first.
    QDir().mkpath(QFileInfo(arquivo).absolutePath());
    img.save(arquivo, "JPG", 95);
  }
  QString pastaFiguras() const { return inst.file(QStringLiteral("Figuras")); }

  // The prepared document of a layout (the data's variant).
  printing::Documento documento(int layout, int pedido = kPedido) {
    printing::Origem o;
    o.firma = 1;
    auto d = printing::montaDocumento(dm, tipo, pedido, layout, o);
    QString erro;
    // ADD_FAILURE marks the test as failed and goes on, since the fatal assertions cannot be used
    // in a function that returns a value.
    if (!d.relatorio->prepare(&erro)) ADD_FAILURE() << erro.toStdString();
    return d;
  }
  // The document's text, page after page, in reading order, one blank between words.
  QString texto(int layout, int pedido = kPedido) {
    auto d = documento(layout, pedido);
    QString t;
    for (int p = 0; p < d.relatorio->document().pageCount(); ++p) t += d.relatorio->document().pageText(p) + QLatin1Char(' ');
    // Line breaks become blanks as well, so pieces can be matched across lines and pages, but the
    // result no longer suits a check that works line by line.
    return t.simplified();
  }
};

// True when every piece appears in the text after the previous one.
inline ::testing::AssertionResult emOrdem(const QString& text, const QStringList& pieces) {
  qsizetype at = 0;
  for (const QString& p : pieces) {
    const qsizetype i = text.indexOf(p, at);
    if (i < 0)
      return ::testing::AssertionFailure() << "missing or out of order: " << p.toStdString()
                                           << "\nin: " << text.toStdString();
    // Going on after the piece found means that a piece listed twice must appear twice. Pieces
    // match inside words too: "1 SAN-100" is also found in "11 SAN-100".
    at = i + p.size();
  }
  return ::testing::AssertionSuccess();
}

// How a layout prints its items.
enum class Itens { Linha, Grade, PorItem, Colunas };

// Each of the three items' code with its quantities (per size where the
// layout has sizes) on its line of the document's text.
inline void confereItens(Itens forma, const QString& texto) {
  const QString plano = texto.simplified();
  // Taken from kItens with the zero sizes left out: {0, 6, 0, 0, 6} is expected as "6 6" with a
  // total of 12.
  const struct { const char* produto; const char* tipo; const char* tamanhos; const char* qtd; } esperados[] = {
      {"SAN-100", "A", "2 3 5", "10"}, {"BOT-200", "C", "1 4", "5"}, {"CAM-300", "B", "6 6", "12"}};
  for (const auto& e : esperados) {
    const QString produto = QLatin1String(e.produto);
    QString linha;
    // The last line holding the code wins; if none does, linha stays empty and the checks made on
    // it fail.
    for (const QString& l : texto.split(QLatin1Char('\n')))
      if (l.contains(produto)) linha = l.simplified();
    switch (forma) {
      case Itens::Linha:
        // The quantity must stand as a word of its own: for 5, both "5" and "5,00" pass, while
        // "15" and "5,50" do not.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("(^| )%1(,00)?( |$)").arg(QLatin1String(e.qtd))).match(linha).hasMatch())
            << linha.toStdString();
        break;
      case Itens::Grade:
        // Type, sizes and total must follow one another, as in " A 2 3 5 10,00". A total without
        // decimals needs something after it on the line, because simplified() has removed the
        // blank at the end.
        EXPECT_TRUE(QRegularExpression(QStringLiteral(" %1 %2 %3( |,00)")
                                           .arg(QLatin1String(e.tipo), QLatin1String(e.tamanhos), QLatin1String(e.qtd)))
                        .match(linha)
                        .hasMatch())
            << linha.toStdString();
        break;
      case Itens::PorItem: {
        // the quantities under the item's own labels, before the next item
        const qsizetype at = plano.indexOf(produto);
        // The block ends at a hyphen, which the next item's code contains. The search starts 40
        // characters after this code, to pass over hyphens in the item's own first words.
        const QString bloco = plano.mid(at, plano.indexOf(QLatin1String("-"), at + produto.size() + 40) - at);
        EXPECT_TRUE(bloco.contains(QLatin1String(e.tamanhos))) << bloco.toStdString();
        EXPECT_TRUE(linha.contains(QStringLiteral("Qtd.: %1").arg(QLatin1String(e.qtd)))) << linha.toStdString();
        break;
      }
      case Itens::Colunas:
        // Searched in the flattened text, so code and quantity may stand on separate lines as long
        // as nothing is printed between them: "SAN-100 10,00".
        EXPECT_TRUE(plano.contains(produto + QStringLiteral(" %1,00").arg(QLatin1String(e.qtd))));
        break;
    }
  }
}

}  // namespace printfixture
