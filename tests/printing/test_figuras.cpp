// Every document layout of the four kinds (orders, quotes, warranty claims,
// bonus shipments), printed to PDF as the windows print them, with an item
// of 1.234.567,89 and with items at the limits (999.999.999,99 of money,
// 1.000.000.000 of quantity, percentages of 999,99, a discount of 100%),
// read back from the PDF: every figure whole, none run into another, none
// off its page.
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "PrintFixture.h"
#include "printing/Catalogo.h"

using namespace printfixture;

namespace {

struct ItemNoLimite {
  const char* produto;
  double qtd, valor, percDes, ipi, st;
};

// The document's items and the figures they print, whole.
struct Valores {
  const char* nome;
  QVector<ItemNoLimite> itens;
  QStringList figuras;      // what a figure column, a sum or a total prints
  QString total;            // printed by every layout (the document's value)
  QString parEmp;           // the manufacturer's print settings
  // The firm's and the manufacturer's names, when the case gives them:
  // every word of each is printed, in order.
  QString firma = {}, representada = {};
};

QString ajustes(std::initializer_list<int> ligadas) {
  QString p(70, QLatin1Char('0'));
  for (int i : ligadas) p[i - 1] = QLatin1Char('1');
  return p;
}

const Valores kDoDia = {"1.234.567,89",
       {{"SAN-100", 1, 1234567.89, 0, 0, 0}},
       {QStringLiteral("1.234.567,89")},
       QStringLiteral("1.234.567,89"),
       ajustes({})};
// four decimals in the values, the gross column shown and moved
const Valores kNoLimite = {"limite",
       {{"SAN-100", 1, 999999999.99, 0, 0, 0}, {"BOT-200", 1000000000, 0, 100, 999.99, 999.99}},
       {QStringLiteral("999.999.999,9900"), QStringLiteral("999.999.999,99"), QStringLiteral("1.000.000.000,00"),
        QStringLiteral("1.000.000.000"), QStringLiteral("1000000000"), QStringLiteral("1.000.000.001"),
        QStringLiteral("1.000.000.001,00"), QStringLiteral("999,99"), QStringLiteral("100,000"), QStringLiteral("100,00")},
       QStringLiteral("999.999.999,99"),
       ajustes({11, 36})};

// Product codes as long as their column holds, two alike but for their
// last characters: every code prints whole (smaller where its box is
// narrow), or two products would read the same.
const Valores kCodigos = {"códigos",
       {{"SAN-2027-0451-PT38", 1, 300, 0, 0, 0}, {"SAN-2027-0452-PT38", 1, 0, 0, 0, 0},
        {"ABCDEFGHIJKLMNOPQRST", 1, 0, 0, 0, 0}},
       {QStringLiteral("SAN-2027-0451-PT38"), QStringLiteral("SAN-2027-0452-PT38"),
        QStringLiteral("ABCDEFGHIJKLMNOPQRST")},
       QStringLiteral("300,00"),
       ajustes({})};

// Names of 74 characters for the firm and the manufacturer, whose boxes at
// the head of the document hold two lines of their type: each prints whole,
// in smaller type where it needs more lines.
const Valores kNomes = {"nomes",
       {{"SAN-100", 1, 300, 0, 0, 0}},
       {QStringLiteral("300,00")},
       QStringLiteral("300,00"),
       ajustes({}),
       QStringLiteral("REPRESENTACOES COMERCIAIS DE CALCADOS E ACESSORIOS DO SUL DE MINAS LTDA ME"),
       QStringLiteral("INDUSTRIA E COMERCIO DE CONFECCOES E ACESSORIOS DO VALE DO ITAJAI LTDA MEI")};

// The words of nome that the text lacks in their order (empty: all there,
// or none, in a layout that does not print the name).
QString faltaDoNome(const QString& texto, const QString& nome) {
  const QStringList palavras = texto.simplified().split(QLatin1Char(' '));
  if (!palavras.contains(nome.section(QLatin1Char(' '), 0, 0))) return QString();
  qsizetype de = 0;
  for (const QString& p : nome.split(QLatin1Char(' '))) {
    de = palavras.indexOf(p, de);
    if (de < 0) return p;
    ++de;
  }
  return QString();
}

// The words printed beyond the page's printable width (10 mm margins).
QStringList foraDaPagina(const QString& pdf) {
  const QString caixas = reporttest::run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
  QStringList out;
  const QRegularExpression pagina(QStringLiteral("<page width=\"([0-9.]+)\""));
  const QRegularExpression palavra(QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"[0-9.]+\" xMax=\"([0-9.]+)\"[^>]*>([^<]*)</word>"));
  double largura = 0;
  for (const QString& linha : caixas.split(QLatin1Char('\n'))) {
    if (const auto m = pagina.match(linha); m.hasMatch()) largura = m.captured(1).toDouble();
    if (const auto m = palavra.match(linha); m.hasMatch()) {
      const double margem = 9.0 * 72 / 25.4;
      if (m.captured(1).toDouble() < margem || m.captured(2).toDouble() > largura - margem) out << m.captured(3);
    }
  }
  return out;
}

// Each layout and address variant of every kind, printed as a PDF; what
// went wrong, a line each.
QStringList imprimeTodos(const Valores& v, int& impressos) {
  QStringList falhas;
  for (documents::Kind tipo :
       {documents::Kind::Order, documents::Kind::Quote, documents::Kind::Warranty, documents::Kind::Bonus}) {
    testsupport::TestInstallation inst;
    Cenario c(inst, tipo);
    c.cadastros();
    c.cabecalho(kPedido);
    int n = 0;
    for (const ItemNoLimite& i : v.itens) {
      documents::Row r;
      r.insert(QStringLiteral("PEDIDO"), kPedido);
      r.insert(QStringLiteral("FORNECEDOR"), kRep);
      r.insert(QStringLiteral("CLASSE"), 1);
      r.insert(QStringLiteral("SEQUSUARIO"), ++n);
      r.insert(QStringLiteral("SEQ"), 1);
      r.insert(QStringLiteral("ITEM"), n);
      r.insert(QStringLiteral("PRODUTO"), QLatin1String(i.produto));
      r.insert(QStringLiteral("COR"), QStringLiteral("PRETO"));
      r.insert(QStringLiteral("TIPO"), QStringLiteral("A"));
      r.insert(QStringLiteral("T1"), i.qtd);
      r.insert(QStringLiteral("QTDTOTAL"), i.qtd);
      r.insert(QStringLiteral("DESCRICAO"), QStringLiteral("Sandália couro"));
      r.insert(QStringLiteral("COMPLEMENTO"), QStringLiteral("PRETO"));
      r.insert(QStringLiteral("VALORDIGITADO"), i.valor);
      r.insert(QStringLiteral("PERCDES"), i.percDes);
      r.insert(QStringLiteral("IPIPER"), i.ipi);
      r.insert(QStringLiteral("SUBTRI"), i.st);
      r.insert(QStringLiteral("UNIDADE"), QStringLiteral("PR"));
      documents::insertItem(c.doc(), c.kind, r);
    }
    documents::calculaTotaisPedido(c.dm, c.kind, kPedido, documents::CalcOptions());
    c.atualiza("PAREMP", data::Where::eq("CODIGO", kRep), {{"PARAMETRO", v.parEmp}});
    if (!v.firma.isEmpty()) c.atualiza("USUARIO", data::Where::eq("CODIGO", 1), {{"NOME", v.firma}});
    if (!v.representada.isEmpty()) c.representada({{"NOME", v.representada}});
    if (tipo == documents::Kind::Order) {
      data::Records t(c.dm.trans());
      t.insert("NFBAICAB", {{"ID", 1}, {"NF", "000123"}, {"PEDIDO", kPedido}, {"DATEMI", QDate(2027, 1, 5)},
                            {"VALORPEDIDO", v.itens[0].valor}, {"QTDTOTAL", v.itens[0].qtd}});
      t.insert("NFBAICOR", {{"ID", 1}, {"IDCAB", 1}, {"CODPRO", "SAN-100"}, {"DESPRO", "Sandália"},
                            {"VALORUNITARIO", v.itens[0].valor}, {"QUANTIDADE", 1.0}, {"PERICMS", 0.0},
                            {"PERIPI", 0.0}, {"PERST", 0.0}, {"VALORICMS", v.itens[0].valor},
                            {"VALORIPI", v.itens[0].valor}, {"VALORST", 0.0}, {"VALORDESCONTO", v.itens[0].valor}});
    }
    QTemporaryDir dir;
    const printing::Catalogo& cat = *printing::catalogo(tipo);
    for (const printing::Modelo& m : cat.modelos())
      for (int variante : m.variantes) {
        const QString nome =
            QStringLiteral("%1 %2 layout %3/%4").arg(QLatin1String(v.nome), cat.perfil().documento()).arg(m.layout).arg(variante);
        c.representada({{"TIPEND", variante}});
        printing::Opcoes o;
        o.layout = m.layout;
        if (m.layout == 200) o.notaFiscal = QStringLiteral("000123");
        o.arquivoPdf = dir.filePath(QStringLiteral("%1_%2.pdf").arg(m.layout).arg(variante));
        const auto r = printing::imprimeDocumento(c.dm, tipo, kPedido, printing::Destino::Pdf, o);
        if (!r.ok) {
          falhas << nome + QStringLiteral(": não imprimiu (") + r.erro + QLatin1Char(')');
          continue;
        }
        ++impressos;
        const QString texto = reporttest::pdfText(r.pdf);
        QStringList erros;
        const QStringList cortes = reporttest::cortadas(texto, v.figuras);
        if (!cortes.isEmpty()) erros << QStringLiteral("cortadas: ") + cortes.join(QStringLiteral("  "));
        if (!texto.contains(v.total)) erros << QStringLiteral("sem o total ") + v.total;
        for (const QString& n : {v.firma, v.representada})
          if (!n.isEmpty())
            if (const QString falta = faltaDoNome(texto, n); !falta.isEmpty())
              erros << QStringLiteral("sem \"") + falta + QStringLiteral("\" de ") + n;
        const QStringList fora = foraDaPagina(r.pdf);
        if (!fora.isEmpty()) erros << QStringLiteral("fora da página: ") + fora.join(QLatin1Char(' '));
        if (!erros.isEmpty()) falhas << nome + QStringLiteral(": ") + erros.join(QStringLiteral("; "));
      }
  }
  return falhas;
}

}  // namespace

TEST(FigurasDosLayouts, UmItemDe1234567_89) {
  int impressos = 0;
  const QStringList falhas = imprimeTodos(kDoDia, impressos);
  EXPECT_GT(impressos, 100);
  EXPECT_TRUE(falhas.isEmpty()) << falhas.join(QLatin1Char('\n')).toStdString();
}

TEST(FigurasDosLayouts, ItensNosLimites) {
  int impressos = 0;
  const QStringList falhas = imprimeTodos(kNoLimite, impressos);
  EXPECT_GT(impressos, 100);
  EXPECT_TRUE(falhas.isEmpty()) << falhas.join(QLatin1Char('\n')).toStdString();
}

TEST(FigurasDosLayouts, CodigosDeProdutoInteiros) {
  int impressos = 0;
  const QStringList falhas = imprimeTodos(kCodigos, impressos);
  EXPECT_GT(impressos, 100);
  EXPECT_TRUE(falhas.isEmpty()) << falhas.join(QLatin1Char('\n')).toStdString();
}

TEST(FigurasDosLayouts, NomesLongosInteiros) {
  int impressos = 0;
  const QStringList falhas = imprimeTodos(kNomes, impressos);
  EXPECT_GT(impressos, 100);
  EXPECT_TRUE(falhas.isEmpty()) << falhas.join(QLatin1Char('\n')).toStdString();
}
