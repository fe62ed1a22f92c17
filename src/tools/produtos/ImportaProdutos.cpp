/*
 * Turns spreadsheet rows into catalogue products with their sizes, colours, reference prices and
 * dated discounts. The map gives the sheet column of each field by number, and confereMapa checks
 * it before price titles can be read. For each row, Regra::linha converts and checks the values
 * first, then finds or creates the product, rebuilds its grid and records the discount. The three
 * key numbers settled in the product step (manufacturer, class, sequence) tie the grid rows to it.
 * inicia must run before linha, because it creates the key source for new discounts.
 */
#include "tools/produtos/ImportaProdutos.h"

#include <QSet>
#include <cmath>

#include "platform/core/Format.h"

namespace tools::produtos {

namespace {

using importacao::Desfecho;

// The mark of an empty field in the sheet; descriptions and grid cells treat it as no text.
const QString kPonto = QStringLiteral(".");

// Rounds to four decimals, halves away from zero: 12.34567 becomes 12.3457.
double quatroCasas(double v) { return std::round(v * 10000.0) / 10000.0; }

// A block of columns of the map (first and last sheet columns), or none.
std::optional<std::pair<int, int>> bloco(const QHash<int, int>& mapa, int inicial, int final) {
  // An unmapped field counts as 0. Fields mapped to 5 and 8 give columns 5 to 8; a missing end, or
  // an end before the start, gives no block.
  const int c1 = mapa.value(inicial, 0), c2 = mapa.value(final, 0);
  if (c1 > 0 && c2 >= c1) return std::make_pair(c1, c2);
  return std::nullopt;
}

// The numeric fields of a row, read by the one Brazilian number reader: a
// field without a column or an empty cell is 0, anything else that is no
// number refuses the row.
class Numeros {
 public:
  // Keeps a reference to the row, which must outlive this reader.
  explicit Numeros(const importacao::LinhaPlanilha& l) : m_l(l) {}
  double valor(int k) {
    const QString& t = m_l.campo(k);
    if (m_l.vazio(k)) return 0;
    const auto n = excel::numeroDeTexto(t);
    if (!n) {
      // Only the first error is kept. Returning 0 lets the caller read all its fields and test
      // erro() once; k counts from 1, the label list from 0.
      if (!m_erro) m_erro = QStringLiteral("%1 NÃO É UM NÚMERO: %2").arg(campos().at(k - 1).trimmed(), t);
      return 0;
    }
    return *n;
  }
  int inteiro(int k) {
    const double v = valor(k);
    // A fraction is an error and not cut silently: 2,5 refuses the row. A field valor() already
    // refused arrives as 0, so its message stands.
    if (v != std::floor(v) && !m_erro)
      m_erro = QStringLiteral("%1 NÃO É UM NÚMERO INTEIRO: %2").arg(campos().at(k - 1).trimmed(), m_l.campo(k));
    return int(v);
  }
  const std::optional<QString>& erro() const { return m_erro; }

 private:
  const importacao::LinhaPlanilha& m_l;
  std::optional<QString> m_erro;
};

}  // namespace

// The order is a contract: field k is the label at position k - 1, and linha, confereMapa and the
// map use these numbers. Moving or inserting a label would shift the meaning of every later field.
const QStringList& campos() {
  static const QStringList c = {QStringLiteral("CODIGO"),
                                QStringLiteral("CODIGO DE BARRA"),
                                QStringLiteral("DESCRICAO"),
                                QStringLiteral("ADICIONAL 1 A DESCRICAO"),
                                QStringLiteral("ADICIONAL 2 A DESCRICAO"),
                                QStringLiteral("ADICIONAL 3 A DESCRICAO"),
                                QStringLiteral("UNIDADE"),
                                QStringLiteral("PRECO DE VENDAS"),
                                QStringLiteral("EMBALAGEM"),
                                QStringLiteral("PERCENTUAL DE IPI"),
                                QStringLiteral("PERCENTUAL DE ST"),
                                QStringLiteral("LINHA DOS TÍTULOS DOS PREÇOS NA HORZ."),
                                QStringLiteral("PREÇO REFERENCIAL INICIAL"),
                                QStringLiteral("PREÇO REFERENCIAL FINAL"),
                                QStringLiteral("PERCENTUAL DE COMISSÃO"),
                                QStringLiteral("TAMANHO INICIAL"),
                                QStringLiteral("TAMANHO FINAL"),
                                QStringLiteral("SEQUENCIA DE TAMANHO NO CAD.DE TAMANHOS"),
                                QStringLiteral("FORMA TIPO DE LANÇAMENTO (2 POR COR/MODELO)"),
                                QStringLiteral("COR INICIAL"),
                                QStringLiteral("COR FINAL"),
                                QStringLiteral("ALTURA"),
                                QStringLiteral("LARGURA"),
                                QStringLiteral("PROFUNIDADE"),
                                QStringLiteral("PESO"),
                                QStringLiteral("CODIGO CLASSE"),
                                QStringLiteral("COLEÇÃO"),
                                QStringLiteral("DATA DESATIVA PRODUTO"),
                                QStringLiteral("DESCONTO A APLICAR NO PRODUTO")};
  return c;
}

app::planilha::Mapa mapa(int codRep) {
  app::planilha::Mapa m;
  m.tabela = QStringLiteral("IMPPROEXC");
  m.campo = QStringLiteral("CAMPO");
  // Scoped by manufacturer, so each one has a column map of its own.
  m.escopo.set("REPRESENTADA", codRep);
  return m;
}

std::optional<QString> confereMapa(const QHash<int, int>& mapa) {
  // Field 12 holds a sheet row, not a column: the row with the price titles. It is required only
  // when fields 13 and 14 form a price block.
  if (bloco(mapa, 13, 14) && mapa.value(12, 0) <= 0) return QStringLiteral("NÃO FOI DETERMINADA A LINHA DE TÍTULO");
  return std::nullopt;
}

QString descricao(const QString& f3, const QString& f4, const QString& f5, const QString& f6) {
  // The three separating spaces are added even when the additions are empty, so CAMISA alone ends
  // in three spaces. The cut to 120 characters counts them.
  QString d = QString(f3 + QLatin1Char(' ') + f4 + QLatin1Char(' ') + f5 + QLatin1Char(' ') + f6).left(120);
  d.replace(QLatin1Char('['), QLatin1Char(' ')).replace(QLatin1Char(']'), QLatin1Char(' '));
  return d.toUpper();
}

// Splits a size cell at its first semicolon: "P;12" gives label P and quantity 12, "P; 1 2" the
// same as spaces are dropped. "P;x" keeps the label P without a quantity, and a cell without a
// semicolon is all label.
Tamanho tamanho(const QString& celula) {
  const auto p = celula.indexOf(QLatin1Char(';'));
  if (p < 0) return {celula, std::nullopt};
  QString q = celula.mid(p + 1);
  q.remove(QLatin1Char(' '));
  bool ok = false;
  const int n = q.toInt(&ok);
  return {celula.left(p), ok ? std::optional<int>(n) : std::nullopt};
}

Regra::Regra(Parametros p) : m_p(std::move(p)) {}

QVector<data::DbKind> Regra::bancos() const { return {data::tableDef(QStringLiteral("PRODUTO")).db}; }

void Regra::inicia(data::DataModule&, data::Work& w) {
  // One key source serves the whole run, and linha draws from it for each new discount row.
  m_idDesconto = std::make_unique<importacao::ProximaChave>(w.of("PRODESDAT"), QStringLiteral("PRODESDAT"),
                                                            QStringLiteral("ID"));
}

Desfecho Regra::linha(data::Work& w, const importacao::LinhaPlanilha& l) {
  const QString codigo = l.campo(1);
  // only the exact text ends a block
  if (codigo == QStringLiteral("FIM")) return Desfecho::fim();
  if (l.vazio(1)) return Desfecho::ignorada();

  // everything the row holds is converted and checked first: a refused row
  // writes nothing
  Numeros n(l);
  const QString f27 = l.campo(27);
  // The row's own collection wins over the one chosen for the run; with neither, the product is
  // stored under "..".
  const bool colecaoDaLinha = !l.vazio(27);
  QString linha = colecaoDaLinha ? f27 : m_p.colecao;
  if (linha.isEmpty()) linha = QStringLiteral("..");
  const auto semPonto = [&](int k) { return l.campo(k) == kPonto ? QString() : l.campo(k); };
  data::Values produto;
  produto.set("COD_DO_FORNECEDOR", codigo)
      .set("COD_DA_FABRICA", codigo)
      .set("COD_BARRA", l.campo(2))
      .set("UNIDADE", l.campo(7))
      .set("PRECO_VENDA", quatroCasas(n.valor(8)))
      .set("DESCRICAO", descricao(l.campo(3).left(120).toUpper().trimmed(), semPonto(4), semPonto(5), semPonto(6)))
      .set("LINHA", linha)
      .set("PERCIPI", quatroCasas(n.valor(10)))
      .set("EMBALAGEM1", l.campo(9))
      .set("ATIVADO", 0)
      .set("PERCOM", quatroCasas(n.valor(15)))
      .set("LANPORREF", n.inteiro(19))
      .set("SUBTRI", quatroCasas(n.valor(11)))
      .set("ALTURA", quatroCasas(n.valor(22)))
      .set("LARGURA", quatroCasas(n.valor(23)))
      .set("PROFUNDIDADE", quatroCasas(n.valor(24)))
      .set("PESO", quatroCasas(n.valor(25)));
  // The size sequence and the class are read now so that a bad number refuses the row, but they
  // are stored only with a new product; an existing one keeps its own.
  const int seqTam = n.inteiro(18);
  const int classeDaLinha = n.inteiro(26);
  const QString textoDesconto = l.campo(29).trimmed();
  const double desconto = n.valor(29);
  // Every numeric field must have been read by this point, since an error found later would go
  // unreported.
  if (n.erro()) return Desfecho::recusada(*n.erro());
  if (const auto longo = importacao::excedeColunas(QStringLiteral("PRODUTO"), produto)) return Desfecho::recusada(*longo);

  // An empty cell or the exact text 0 means the row brings no discount.
  const bool comDesconto = !l.vazio(29) && textoDesconto != QStringLiteral("0");
  QDate limite;
  if (!l.vazio(28)) {
    // Only the first ten characters are parsed, which drops a time written after the date.
    limite = core::parseDate(l.campo(28).left(10).trimmed());
    if (!limite.isValid())
      return Desfecho::recusada(QStringLiteral("DATA DESATIVA PRODUTO INVÁLIDA: ") + l.campo(28));
  }
  // The first day of 1900 counts as no date, though it is valid.
  const bool comData = limite.isValid() && limite != QDate(1900, 1, 1);

  struct Preco {
    QString referencia;
    double preco;
  };
  QVector<Preco> precos;
  if (const auto b = bloco(m_p.mapa, 13, 14)) {
    // The map counts rows and columns from 1, the sheet reader from 0: title row 3 is read as 2,
    // and column c as c - 1.
    const int linTit = m_p.mapa.value(12, 0) - 1;
    QSet<QString> titulos;
    for (int c = b->first; c <= b->second; ++c) {
      const QString titulo = m_p.folha.texto(linTit, c - 1);
      const QString texto = m_p.folha.texto(l.linha, c - 1);
      // An empty price cell is kept as a price of 0, while text that is no number refuses the row.
      const auto preco = texto.trimmed().isEmpty() ? std::optional<double>(0) : excel::numeroDeTexto(texto);
      if (!preco) return Desfecho::recusada(QStringLiteral("PREÇO REFERENCIAL %1 NÃO É UM NÚMERO: %2").arg(titulo, texto));
      // The title becomes the price's REFERENCIA, so two columns with the same title, two empty
      // ones included, would give the product the same reference twice.
      if (titulos.contains(titulo)) return Desfecho::recusada(QStringLiteral("PREÇO REFERENCIAL REPETIDO: ") + titulo);
      titulos.insert(titulo);
      precos.push_back({titulo, quatroCasas(*preco)});
      if (const auto longo = importacao::excedeColunas(QStringLiteral("PREPRO"), {{"REFERENCIA", titulo}}))
        return Desfecho::recusada(*longo);
    }
  }
  // the cells of a block that hold something
  const auto celulas = [&](int inicial, int final) {
    QStringList out;
    if (const auto b = bloco(m_p.mapa, inicial, final))
      for (int c = b->first; c <= b->second; ++c) {
        const QString t = m_p.folha.texto(l.linha, c - 1);
        // Skipped cells take no place in the result, so the sequence numbers given later have no
        // gaps: P, ".", M become 1 for P and 2 for M.
        if (!t.isEmpty() && t != kPonto) out << t;
      }
    return out;
  };
  QVector<Tamanho> tamanhos;
  for (const QString& t : celulas(16, 17)) {
    // The length check below applies to the label alone, without the semicolon and quantity.
    tamanhos << tamanho(t);
    if (const auto longo = importacao::excedeColunas(QStringLiteral("TAMPRO"), {{"TAMANHO", tamanhos.last().rotulo}}))
      return Desfecho::recusada(*longo);
  }
  const QStringList cores = celulas(20, 21);
  for (const QString& c : cores)
    if (const auto longo = importacao::excedeColunas(QStringLiteral("CORPRO"), {{"DESCRICAO", c}}))
      return Desfecho::recusada(*longo);

  // the product of that code (of the manufacturer and collection), or a new one
  data::Where onde = data::Where::eq("COD_DA_FABRICA", codigo);
  // Manufacturer 0 leaves the search open to any manufacturer; the keys are then taken from the
  // product found.
  if (m_p.codRep != 0) onde.andEq("COD_LINHA", m_p.codRep);
  if (!m_p.colecao.isEmpty()) onde.andEq("LINHA", m_p.colecao);
  if (colecaoDaLinha) onde.andEq("LINHA", f27);
  // With iguais set no search is made, so each accepted row creates a product even if its code
  // exists.
  const auto achado = m_p.iguais ? std::nullopt : w.read("PRODUTO", onde);
  int rep = m_p.codRep, classe = 0, seq = 0;
  data::Records& r = w.of("PRODUTO");
  if (achado) {
    rep = achado->toInt("COD_LINHA");
    classe = achado->toInt("COD_CLASSE");
    seq = achado->toInt("SEQ_USUARIO");
    // The values carry no key columns, so the product keeps its manufacturer, class and sequence.
    r.update("PRODUTO", data::Where::eq("COD_LINHA", rep).andEq("COD_CLASSE", classe).andEq("SEQ_USUARIO", seq),
             produto);
  } else {
    classe = classeDaLinha != 0 ? classeDaLinha : m_p.codCla;
    // after the manufacturer's last product in the order class, sequence
    // (or the last of class 0 for a class-0 product), skipping numbers its
    // own class already has
    data::Where doRep = data::Where::eq("COD_LINHA", rep);
    // If the last class is 3 and its next number 41, a product for class 2 also starts at 41, and
    // moves to 42 if class 2 already has 41. For class 0 the search stays inside class 0.
    if (classe == 0) doRep.andEq("COD_CLASSE", 0);
    const auto ultimaClasse = r.max("PRODUTO", "COD_CLASSE", doRep);
    if (ultimaClasse)
      seq = r.nextKey("PRODUTO", "SEQ_USUARIO", data::Where(doRep).andEq("COD_CLASSE", ultimaClasse->toInt()));
    else
      seq = 1;
    produto.set("COD_LINHA", rep).set("COD_CLASSE", classe).set("SEQTAM", seqTam);
    // Left only by a successful insert or by an error that is rethrown; a number found in use, or
    // lost on insert, leads to the next one.
    for (;; ++seq) {
      if (r.exists("PRODUTO", data::Where::eq("COD_LINHA", rep).andEq("COD_CLASSE", classe).andEq("SEQ_USUARIO", seq)))
        continue;
      produto.set("SEQ_USUARIO", seq);
      try {
        r.insert("PRODUTO", produto);
        break;
      } catch (const db::Error& e) {
        // another workstation took the number meanwhile
        if (!e.isKeyViolation() && e.kind() != db::Error::Kind::Conflict) throw;
      }
    }
  }
  // the product's grid is rebuilt from the row: an updated product without
  // blocks is left without sizes, colours and prices
  const data::Where daGrade =
      data::Where::eq("CODIGOFORNECEDOR", rep).andEq("CODIGOCLASSE", classe).andEq("SEQUENCIA", seq);
  // PREPRO names the same three-part key differently from the size and colour tables.
  const data::Where dosPrecos = data::Where::eq("LINHA", rep).andEq("CLASSE", classe).andEq("SEQ", seq);
  // The old grid goes before the new rows are written; otherwise the old sizes, colours and prices
  // would remain beside them.
  w.remove("TAMPRO", daGrade);
  w.remove("CORPRO", daGrade);
  w.remove("PREPRO", dosPrecos);
  for (const Preco& p : precos)
    w.insert("PREPRO", {{"LINHA", rep}, {"CLASSE", classe}, {"SEQ", seq}, {"REFERENCIA", p.referencia}, {"PRECO", p.preco}});
  int s = 0;
  for (const Tamanho& t : tamanhos) {
    data::Values v = {{"CODIGOFORNECEDOR", rep}, {"CODIGOCLASSE", classe}, {"SEQUENCIA", seq}, {"SEQUENCIATAM", ++s},
                      {"TAMANHO", t.rotulo}};
    // A size without a quantity is stored as NULL, which keeps it distinct from a quantity of 0.
    if (t.quantidade) v.set("QTDVEN", double(*t.quantidade));
    else v.setNull("QTDVEN");
    w.insert("TAMPRO", v);
  }
  // Colours are numbered from 1 again, independently of the sizes.
  s = 0;
  for (const QString& c : cores)
    w.insert("CORPRO", {{"CODIGOFORNECEDOR", rep}, {"CODIGOCLASSE", classe}, {"SEQUENCIA", seq}, {"SEQUENCIACOR", ++s},
                        {"DESCRICAO", c}});

  // the dated discount belongs to manufacturer and code, not to the product
  if (comDesconto || comData) {
    // Both columns are always set, so a row with only a date clears the stored discount, and one
    // with only a discount clears the date. A row with neither leaves an existing record alone.
    data::Values v;
    if (comDesconto) v.set("DESCONTO", desconto);
    else v.setNull("DESCONTO");
    if (comData) v.set("DATLIM", limite);
    else v.setNull("DATLIM");
    const data::Where doCodigo = data::Where::eq("CODREP", m_p.codRep).andEq("CODPRO", codigo);
    const auto existentes = w.of("PRODESDAT").list("PRODESDAT", doCodigo, {QStringLiteral("ID")});
    if (!existentes.isEmpty()) {
      // If the code has several records, only the last one listed is changed.
      w.update("PRODESDAT", data::Where::eq("ID", existentes.last().toInt("ID")), v);
    } else {
      v.set("CODREP", m_p.codRep).set("CODPRO", codigo);
      // The record's ID comes from the key source created in inicia, so it is not set here.
      m_idDesconto->insere(v);
    }
  }
  return Desfecho::gravada();
}

}  // namespace tools::produtos
