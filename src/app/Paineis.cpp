/*
 * Reads and edits the data behind the customer panels (notes, titles, contacts, birthdays,
 * salespeople) and builds two printed reports. The functions share no state; the caller passes the
 * connections, with titles, manufacturers and salespeople read through trans, and customers,
 * groups, orders and contacts through main. An edited title cell has to pass valorTitulo, which
 * checks the typed text, before alteraTitulo, which stores the value as given. For the debt
 * report, listaDebitos joins and sorts the rows and relatorioDebitos prints them in the order
 * received.
 */
#include "app/Paineis.h"

#include <QHash>
#include <algorithm>

#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/report/Report.h"

namespace app::paineis {

namespace {

using data::Where;

// Any type other than Quitados and Abertos leaves the filter as it came. A title with SITUACAO 2,
// which valorTitulo accepts, is therefore listed only without a filter.
Where daSituacao(Where w, TipoDebito tipo) {
  if (tipo == TipoDebito::Quitados) w.andEq("SITUACAO", 1);
  else if (tipo == TipoDebito::Abertos) w.andEq("SITUACAO", 0);
  return w;
}

// A code and a name as the print list shows them: "12 - NOME".
QString codigoENome(int codigo, const QString& nome) { return QString::number(codigo) + QStringLiteral(" - ") + nome; }

// Returns the memo that the band holds, so the caller can go on to set its alignment, display
// format or stretch.
report::Memo& texto(report::Band& b, const QString& nome, const QRectF& r, const QString& t, double size = 8,
                    bool bold = false) {
  report::Memo& m = b.addMemo(nome, r, t);
  m.font = report::Font::pt(QStringLiteral("Arial"), size, bold);
  return m;
}

// "Impresso em" and the page count at the foot of every page.
void rodape(report::Report& r, double largura) {
  report::Band& foot = r.pageFooter(7);
  foot.addLine(QStringLiteral("LinhaRodape"), {0, 1, largura, 0}).width = 0.5;
  texto(foot, QStringLiteral("Impresso"), {0, 2, 90, 4.5}, QStringLiteral("Impresso em: [Date]"));
  // Starts 90 before the right edge: with largura 190 it covers 100 to 190 and the left memo 0 to
  // 90. Below a width of 180 the two would overlap.
  texto(foot, QStringLiteral("Pagina"), {largura - 90, 2, 90, 4.5}, QStringLiteral("Pagina [Page] de [TotalPages#]"))
      .align = report::HAlign::Right;
}

}  // namespace

// ---------------------------------------------------------------- customer

std::optional<data::Row> cliente(db::Connection& main, int codigo) {
  return data::Records(main).read("CLIENTE", Where::eq("CODIGO", codigo));
}

std::optional<QString> nomeVendedor(db::Connection& trans, int codigo) {
  // No value means that the row does not exist, which the caller can tell apart from a salesperson
  // with a blank name.
  const auto row = data::Records(trans).read("VENDEDOR", Where::eq("CODIGO", codigo));
  if (!row) return std::nullopt;
  return row->toText("NOME");
}

// ---------------------------------------------------------------- notes

std::optional<int> gravaObservacaoGrupo(db::Connection& main, int grupo, int codRep, const ObservacaoCliente& o) {
  data::Records r(main);
  // An unknown group gives no value, while an existing group without customers gives 0.
  if (!r.exists("GRUCLI", Where::eq("CODIGO", grupo))) return std::nullopt;
  // Takes every customer of the group whatever its SITUACAO, unlike membrosGrupo, so the count
  // returned can be higher than the number of customers listed there.
  const QVector<data::Row> membros = r.list("CLIENTE", Where::eq("CODGRU", grupo));
  // The removals and the new notes belong to one transaction, committed after the last write, so
  // the customers of the group change together. Both passes use the member list read before it
  // began.
  db::Transaction t(main);
  for (const data::Row& m : membros) data::consulta::eliminaObservacaoCliente(main, m.toInt("CODIGO"), codRep);
  for (const data::Row& m : membros) data::consulta::gravaObservacaoCliente(main, m.toInt("CODIGO"), codRep, o);
  t.commit();
  return int(membros.size());
}

std::unique_ptr<report::Report> relatorioObservacao(const data::Row& cli, const QString& nota) {
  auto r = std::make_unique<report::Report>(QStringLiteral("Observação do cliente"));
  r->page().size = report::Page::a4();
  report::DataSet& q = r->addDataSet(QStringLiteral("QCli"));
  // The fields are the columns of the row passed in, so that row has to carry each column named in
  // the table of labels below.
  q.setFields(cli.names());
  q.addRow(cli.toMap());
  report::DataSet& obs = r->addDataSet(QStringLiteral("QCliObs"));
  obs.setFields({QStringLiteral("OBSERVACAO")});
  // The note is a data set with a single row, so the data band prints it once.
  obs.addRow(QVariantList{core::toCrLf(nota)});

  // the customer's block under the title, the note below it
  report::Band& c = r->title(58);
  texto(c, QStringLiteral("Titulo"), {0, 0, 190, 9}, QStringLiteral("OBSERVAÇÃO DO CLIENTE"), 14, true).align =
      report::HAlign::Center;
  // x and y place the label; the value starts 20 further right and w is the width of the value
  // alone. The lowest row, at 49 and 4.5 high, ends at 53.5, within the 58 of the band.
  struct Campo {
    const char* rotulo;
    QString valor;
    double x, y, w;
  };
  // f("NOME") gives [QCli."NOME"], an expression the report fills from the data set. The address
  // and the city join two of these with plain text between them.
  auto f = [](const char* campo) { return QStringLiteral("[QCli.\"%1\"]").arg(QLatin1String(campo)); };
  const Campo campos[] = {
      {"Nome:", f("NOME"), 0, 14, 120},
      {"Nom.Fan.:", f("NOMEFAN"), 0, 19, 120},
      {"CNPJ.:", f("CGC"), 0, 24, 60},
      {"I.E.:", f("IE"), 80, 24, 40},
      {"Suf.", f("SUFRAMA"), 140, 24, 40},
      {"Endereço.:", f("RUA") + QStringLiteral(", ") + f("NUMERO"), 0, 29, 110},
      {"Comp.:", f("COMPLEMENTO"), 130, 29, 50},
      {"Bairro:", f("BAIRRO"), 0, 34, 70},
      {"Cidade:", f("CIDADE") + QStringLiteral(" - ") + f("UF"), 90, 34, 90},
      {"CEP:", f("CEP"), 0, 39, 40},
      {"Telefone:", f("TELEFONE"), 60, 39, 45},
      {"Celular:", f("FAX"), 125, 39, 45},
      {"Email:", f("EMAIL"), 0, 44, 170},
      {"EmailNF:", f("EMAIL"), 0, 49, 170},
  };
  int n = 0;
  for (const Campo& k : campos) {
    // The counter goes up here and is used again for the value, so a label and its value share a
    // number: Rotulo1 and Valor1 belong to the name.
    texto(c, QStringLiteral("Rotulo%1").arg(++n), {k.x, k.y, 20, 4.5}, QString::fromUtf8(k.rotulo), 8, true);
    texto(c, QStringLiteral("Valor%1").arg(n), {k.x + 20, k.y, k.w, 4.5}, k.valor);
  }
  report::DataBand& d = r->addData(QStringLiteral("MasterData1"), QStringLiteral("QCliObs"), 7);
  report::Memo& m = texto(d, QStringLiteral("Observacao"), {0, 0, 190, 6}, QStringLiteral("[QCliObs.\"OBSERVACAO\"]"), 10);
  // A note may need more than the 6 of height the memo starts with, so it is allowed to grow.
  m.stretch = true;
  rodape(*r, 190);
  return r;
}

// ---------------------------------------------------------------- titles

db::Rows titulos(db::Connection& trans, int codCli, TipoDebito tipo, int codRep) {
  // The situation filter is prepared once and serves both queries. With codRep 0 the titles of all
  // manufacturers are listed, by due date and then by NF.
  const Where w = daSituacao(Where::eq("CODCLI", codCli), tipo);
  // a manufacturer's titles come in the table's own order
  if (codRep != 0) return data::Records(trans).open("DEBCLI", Where::eq("REPRESENTADA", codRep).andAlso(w));
  return data::Records(trans).open("DEBCLI", w, {QStringLiteral("DATAVENCIMENTO"), QStringLiteral("NF")});
}

db::Rows pesquisaTitulos(db::Connection& trans, int codCli, bool porPedido, const QString& texto) {
  Where w = Where::eq("CODCLI", codCli);
  if (porPedido) {
    bool ok = false;
    // Text that is not a whole number searches for order -1. Leaving the condition out instead
    // would list every title of the customer. So " 120 " looks for order 120 and "12a" for -1.
    const int pedido = texto.trimmed().toInt(&ok);
    w.andEq("NRPEDIDO", ok ? pedido : -1);
  } else {
    w.andEq("NF", texto);
  }
  return data::Records(trans).open("DEBCLI", w);
}

void eliminaTitulo(db::Connection& trans, int representada, int seq) {
  // A title is identified by manufacturer and SEQ together, the same pair alteraTitulo uses, so
  // both are needed to reach one row.
  data::Records(trans).remove("DEBCLI", Where::eq("REPRESENTADA", representada).andEq("SEQ", seq));
}

namespace {
// The kind decides how valorTitulo reads the typed text and which limits it applies.
enum class Tipo { Texto, Inteiro, Data, Valor, Situacao };
struct ColunaTitulo {
  const char* nome;
  Tipo tipo;
  bool vazio;  // may be left empty (NULL)
};
// Only the columns listed here can be edited. REPRESENTADA and SEQ stay out because they identify
// the row. A new entry makes its column editable at once, with the checks of its kind.
constexpr ColunaTitulo kColunasTitulo[] = {
    {"TITULO", Tipo::Texto, true},           {"NRPEDIDO", Tipo::Inteiro, false},
    {"DATAVENCIMENTO", Tipo::Data, false},   {"DATAPAGAMENTO", Tipo::Data, true},
    {"NRDIASATRASO", Tipo::Inteiro, true},   {"VALOR", Tipo::Valor, false},
    {"NF", Tipo::Texto, true},               {"DOCUMENTO", Tipo::Texto, true},
    {"SITUACAO", Tipo::Situacao, false},
};
// Case is ignored, so "valor" and "VALOR" reach the same entry. The pointer leads into the
// constant table and stays valid for the whole run; null means that the column cannot be edited.
const ColunaTitulo* colunaTitulo(const QString& nome) {
  for (const ColunaTitulo& c : kColunasTitulo)
    if (nome.compare(QLatin1String(c.nome), Qt::CaseInsensitive) == 0) return &c;
  return nullptr;
}
}  // namespace

bool tituloAlteravel(const QString& coluna) { return colunaTitulo(coluna) != nullptr; }

bool tituloEmData(const QString& coluna) {
  const ColunaTitulo* c = colunaTitulo(coluna);
  // An unknown column gives false, just like a column of another kind.
  return c && c->tipo == Tipo::Data;
}

// Two results look alike and must be kept apart: no value means the text is refused, while a value
// holding a null QVariant means the cell is to be emptied. Blank text gives the null for NF and
// the refusal for VALOR.
std::optional<QVariant> valorTitulo(const QString& coluna, const QString& texto) {
  const ColunaTitulo* c = colunaTitulo(coluna);
  if (!c) return std::nullopt;
  const QString t = texto.trimmed();
  if (t.isEmpty()) return c->vazio ? std::optional<QVariant>(QVariant()) : std::nullopt;
  bool ok = false;
  switch (c->tipo) {
    case Tipo::Texto:
      // the column holds 20 characters
      return t.size() <= 20 ? std::optional<QVariant>(t) : std::nullopt;
    case Tipo::Inteiro: {
      const int n = t.toInt(&ok);
      return ok ? std::optional<QVariant>(n) : std::nullopt;
    }
    case Tipo::Situacao: {
      const int n = t.toInt(&ok);
      // 0, 1 and 2 pass; 3 and -1 are refused in the same way as text that is not a number.
      return ok && n >= 0 && n <= 2 ? std::optional<QVariant>(n) : std::nullopt;
    }
    case Tipo::Data: {
      const QDate d = core::parseDate(t);
      return d.isValid() ? std::optional<QVariant>(d) : std::nullopt;
    }
    case Tipo::Valor: {
      // what a customer owes is never below nothing
      const auto v = core::Money::parse(t, QLatin1Char(','), QLatin1Char('.'));
      // Both limits are included, so zero and exactly kValorMaximo pass. The comparison is done on
      // Money, and the conversion to double comes last.
      return v && *v >= core::Money() && *v <= core::kValorMaximo ? std::optional<QVariant>(v->toDouble()) : std::nullopt;
    }
  }
  return std::nullopt;
}

// The row as it was loaded supplies the key and goes along to saveChanges with the one new value.
// The value is not checked here. A column outside the editable ones returns Saved without any
// write.
data::SaveOutcome alteraTitulo(db::Connection& trans, const QVariantMap& lido, const QString& coluna,
                               const QVariant& valor) {
  const ColunaTitulo* c = colunaTitulo(coluna);
  if (!c) return data::SaveOutcome::Saved;  // the key is not changed here
  const data::Row linha = data::Row::fromMap(lido);
  // The update takes the column name from the table of editable columns, not from the caller,
  // whose spelling may differ in case.
  return data::Records(trans).saveChanges(
      "DEBCLI", Where::eq("REPRESENTADA", linha.value("REPRESENTADA")).andEq("SEQ", linha.value("SEQ")),
      data::AsLoaded{linha, {}}, {{c->nome, valor}});
}

// The title gives only its amount; the rate and the totals come from its order. The last argument
// is true only when the manufacturer was found and its COMIPI is not 0, so a missing manufacturer
// counts as 0.
core::Money comissaoTitulo(core::Money valor, const data::Row& pedido, const std::optional<data::Row>& representada) {
  // the title carries the order's share of IPI and ST
  return core::comissao(valor, pedido.toMoney("PERCOMREP"), pedido.toMoney("TOTIPI") + pedido.toMoney("TOTSUBTRI"),
                        pedido.toMoney("VALORPEDIDO"), representada && representada->toInt("COMIPI") != 0);
}

// codRep filters on the manufacturer stored in the title, while the manufacturer, customer and
// salesperson shown come from the order the title points to. A title whose order is not in CAPPED
// gets no line.
QVector<QVariantMap> listaDebitos(db::Connection& main, db::Connection& trans, int codCli, int codRep,
                                  TipoDebito tipo) {
  data::Records rm(main);
  data::Records rt(trans);
  Where w = Where::eq("CODCLI", codCli);
  if (codRep != 0) w.andEq("REPRESENTADA", codRep);
  const QVector<data::Row> titulosLidos = rt.list("DEBCLI", daSituacao(w, tipo));

  // each manufacturer, salesperson and customer is read once
  QHash<int, std::optional<data::Row>> representadas, clientes;
  QHash<int, QString> vendedores, grupos;
  // Returns a reference into the cache, which inserting another code may invalidate; the loop asks
  // once per title and is done with the result before the next call. A code without a row is
  // cached as empty, so it is not queried again.
  auto representada = [&](int c) -> const std::optional<data::Row>& {
    if (!representadas.contains(c)) representadas.insert(c, rt.read("REPRES", Where::eq("CODIGO", c)));
    return representadas[c];
  };
  auto clienteDe = [&](int c) -> const std::optional<data::Row>& {
    if (!clientes.contains(c)) clientes.insert(c, rm.read("CLIENTE", Where::eq("CODIGO", c)));
    return clientes[c];
  };
  auto vendedor = [&](int c) {
    // A missing salesperson is kept as an empty name, which also saves the repeated query.
    if (!vendedores.contains(c)) {
      const auto v = rt.read("VENDEDOR", Where::eq("CODIGO", c));
      vendedores.insert(c, v ? v->toText("NOME") : QString());
    }
    return vendedores.value(c);
  };
  auto grupo = [&](int c) {
    if (!grupos.contains(c)) {
      const auto g = rm.read("GRUCLI", Where::eq("CODIGO", c));
      // A code without a GRUCLI row gets the same text that the loop gives to a customer that was
      // not found.
      grupos.insert(c, g ? g->toText("DESCRICAO") : QStringLiteral("SEM GRUPO"));
    }
    return grupos.value(c);
  };

  QVector<QVariantMap> out;
  int seq = 0;
  for (const data::Row& t : titulosLidos) {
    // If the second of three titles has no order, the lines carry 1 and 3. The numbers follow the
    // order of reading, not the sorted order of the result.
    ++seq;  // a title left out still takes its number
    const auto pedido = rm.read("CAPPED", Where::eq("PEDIDO", t.toInt("NRPEDIDO")));
    if (!pedido) continue;
    const int codRepPed = pedido->toInt("CODIGOFORNECEDOR");
    const int codCliPed = pedido->toInt("CODIGOCLIENTE");
    const int codVen = pedido->toInt("CODIGOVENDEDOR");
    const auto& rep = representada(codRepPed);
    const auto& cli = clienteDe(codCliPed);
    const QString nomeCli = cli ? cli->toText("NOME") : QString();
    const QString nomeVen = vendedor(codVen);
    const auto nf = rt.read("NFPED", Where::eq("PEDIDO", pedido->toInt("PEDIDO")));
    const core::Money valor = t.toMoney("VALOR");
    QVariantMap l;
    l[QStringLiteral("Seq")] = seq;
    l[QStringLiteral("CodRep")] = codigoENome(codRepPed, rep ? rep->toText("NOME") : QString());
    l[QStringLiteral("CodCli")] = nomeCli;
    l[QStringLiteral("Titulo")] = t.toText("TITULO");
    l[QStringLiteral("Ped")] = pedido->toInt("PEDIDO");
    l[QStringLiteral("DatVen")] = t.toDate("DATAVENCIMENTO");
    l[QStringLiteral("Nf")] = t.toText("NF");
    l[QStringLiteral("PerCom")] = pedido->toDouble("PERCOMREP");
    l[QStringLiteral("Valor")] = valor.toDouble();
    l[QStringLiteral("ValCom")] = comissaoTitulo(valor, *pedido, rep).toDouble();
    l[QStringLiteral("QTDPCS")] = pedido->toDouble("QTDTOTAL");
    l[QStringLiteral("CODVEN")] = codigoENome(codVen, nomeVen);
    // Stays null when the order has no NFPED row.
    l[QStringLiteral("DatFat")] = nf ? QVariant(nf->toDate("DATAFATURAMENTO")) : QVariant();
    // Salesperson code 0 leaves this name blank, while CODVEN above still shows the code.
    l[QStringLiteral("Vendedor")] = codVen != 0 ? nomeVen : QString();
    // The sort key, as text: manufacturer, due date, customer name, NF, customer code. Padding and
    // the year-first date make text order agree with numeric order for codes of up to six digits:
    // manufacturer 9 becomes 000009, ahead of 000012, and 5 March 2024 becomes 20240305.
    l[QStringLiteral("ORDEM")] = QString(QStringLiteral("%1").arg(codRepPed, 6, 10, QLatin1Char('0')) +
                                         t.toDate("DATAVENCIMENTO").toString(QStringLiteral("yyyyMMdd")) + nomeCli +
                                         t.toText("NF") + QStringLiteral("%1").arg(codCliPed, 6, 10, QLatin1Char('0')));
    l[QStringLiteral("UF")] = cli ? cli->toText("UF") : QString();
    l[QStringLiteral("CIDADE")] = cli ? cli->toText("CIDADE") : QString();
    l[QStringLiteral("CNPJ")] = cli ? cli->toText("CGC") : QString();
    l[QStringLiteral("GRUPO")] = cli ? grupo(cli->toInt("CODGRU")) : QStringLiteral("SEM GRUPO");
    l[QStringLiteral("CODIGO")] = QString::number(codCliPed);
    l[QStringLiteral("NRDIASATRASO")] = t.toInt("NRDIASATRASO");
    l[QStringLiteral("DATAPAGAMENTO")] = t.toDate("DATAPAGAMENTO");
    l[QStringLiteral("DOC")] = t.toText("DOCUMENTO");
    out << l;
  }
  // The sort is stable, so titles with equal keys stay in the order they were read. With the
  // manufacturer leading the key, its lines end up together, as the manufacturer group of the
  // report needs.
  std::stable_sort(out.begin(), out.end(), [](const QVariantMap& a, const QVariantMap& b) {
    return a.value(QStringLiteral("ORDEM")).toString() < b.value(QStringLiteral("ORDEM")).toString();
  });
  return out;
}

// Rows are added as they come, without sorting, so the caller has to pass the list already in
// print order.
std::unique_ptr<report::Report> relatorioDebitos(const QVector<QVariantMap>& lista, const TextosDebitos& textos) {
  auto r = std::make_unique<report::Report>(QStringLiteral("Débitos dos clientes"));
  r->page().size = report::Page::a4();
  report::DataSet& d = r->addDataSet(QStringLiteral("TDebCli"));
  QStringList campos;
  // An empty list has no keys to offer, so the fixed names below supply the fields the memos refer
  // to. Rows from listaDebitos already hold all of these names, and then nothing is added.
  if (!lista.isEmpty()) campos = lista.first().keys();
  for (const char* c : {"Seq", "CodRep", "CodCli", "Titulo", "Ped", "DatVen", "Nf", "Valor", "DATAPAGAMENTO",
                        "NRDIASATRASO", "DOC"})
    if (!campos.contains(QLatin1String(c))) campos << QString::fromLatin1(c);
  d.setFields(campos);
  for (const QVariantMap& l : lista) d.addRow(l);

  report::Band& t = r->title(24);
  texto(t, QStringLiteral("Titulo"), {0, 0, 190, 8}, QStringLiteral("DÉBITOS DOS CLIENTES"), 14, true).align =
      report::HAlign::Center;
  texto(t, QStringLiteral("PeriodoRel"), {0, 8, 190, 5}, textos.periodo, 9).align = report::HAlign::Center;
  texto(t, QStringLiteral("Firma"), {0, 13, 95, 5}, textos.firma, 9, true).literal = true;
  texto(t, QStringLiteral("FilCliR"), {95, 13, 95, 5}, textos.cliente, 9).literal = true;
  texto(t, QStringLiteral("FilRepR"), {0, 18, 190, 5}, textos.representada, 9).literal = true;

  struct Coluna {
    const char* titulo;
    const char* campo;
    double x, w;
    bool numero;
  };
  // Positions share the scale of the 190 wide title: the last column starts at 168 and is 22 wide,
  // so it ends exactly at 190.
  const Coluna colunas[] = {{"Título", "Titulo", 0, 25, false},     {"Dt.Pgto.", "DATAPAGAMENTO", 25, 20, false},
                            {"NF.", "Nf", 45, 22, false},           {"Dt.Venc.", "DatVen", 67, 20, false},
                            {"Atraso", "NRDIASATRASO", 87, 14, true}, {"Valor", "Valor", 101, 25, true},
                            {"Documento", "DOC", 128, 40, false},   {"Pedido", "Ped", 168, 22, true}};
  report::Band& cab = r->pageHeader(6);
  report::DataBand& linhas = r->addData(QStringLiteral("MasterData1"), QStringLiteral("TDebCli"), 5);
  int n = 0;
  for (const Coluna& c : colunas) {
    ++n;
    // Heading and value take the same position and width from one entry, so they stay aligned when
    // a column is moved or resized.
    report::Memo& h = texto(cab, QStringLiteral("Cab%1").arg(n), {c.x, 0, c.w, 5}, QString::fromUtf8(c.titulo), 8, true);
    report::Memo& v = texto(linhas, QStringLiteral("Col%1").arg(n), {c.x, 0, c.w, 5},
                            QStringLiteral("[TDebCli.\"%1\"]").arg(QLatin1String(c.campo)));
    if (c.numero) h.align = v.align = report::HAlign::Right;
  }
  // Col6 is Valor, the sixth entry of colunas. The names follow the position in that table, so
  // adding, removing or moving a column ahead of it means changing this name too.
  r->findObject(QStringLiteral("Col6"))->displayFormat = QStringLiteral("##,###,##0.00");

  // by manufacturer, then by customer, each with its sum
  report::Group& porRep = linhas.addGroup(QStringLiteral("[TDebCli.\"CodRep\"]"), 6, 6);
  texto(*porRep.header, QStringLiteral("Representada"), {0, 0, 190, 5}, QStringLiteral("[TDebCli.\"CodRep\"]"), 9, true);
  // The frame ends at 60 + 66 = 126, which is the right edge of the Valor column (101 + 25), so
  // the right-aligned sum stands under the amounts. The customer sum and the final total use the
  // same frame.
  report::Memo& somaRep = texto(*porRep.footer, QStringLiteral("SomaRep"), {60, 0, 66, 5},
                                QStringLiteral("[SUM(TDebCli.\"Valor\")]"), 8, true);
  somaRep.displayFormat = QStringLiteral("##,###,##0.00");
  somaRep.align = report::HAlign::Right;
  report::Group& porCli = linhas.addGroup(QStringLiteral("[TDebCli.\"CodCli\"]"), 5, 6);
  texto(*porCli.header, QStringLiteral("Cliente"), {5, 0, 185, 5}, QStringLiteral("[TDebCli.\"CodCli\"]"), 8, true);
  report::Memo& somaCli =
      texto(*porCli.footer, QStringLiteral("SomaCli"), {60, 0, 66, 5}, QStringLiteral("[SUM(TDebCli.\"Valor\")]"));
  somaCli.displayFormat = QStringLiteral("##,###,##0.00");
  somaCli.align = report::HAlign::Right;

  report::Band& s = r->summary(7);
  texto(s, QStringLiteral("Totais"), {0, 1, 60, 5}, QStringLiteral("Totais:"), 9, true);
  report::Memo& total = texto(s, QStringLiteral("Total"), {60, 1, 66, 5}, QStringLiteral("[SUM(TDebCli.\"Valor\")]"), 9, true);
  total.displayFormat = QStringLiteral("##,###,##0.00");
  total.align = report::HAlign::Right;
  rodape(*r, 190);
  return r;
}

// ---------------------------------------------------------------- group, contacts, numbers

std::optional<Grupo> grupoDoCliente(db::Connection& main, int codCli) {
  const auto c = cliente(main, codCli);
  // No value covers two cases, a customer that does not exist and a CODGRU without a row in
  // GRUCLI.
  if (!c) return std::nullopt;
  const int codigo = c->toInt("CODGRU");
  const auto g = data::Records(main).read("GRUCLI", Where::eq("CODIGO", codigo));
  if (!g) return std::nullopt;
  return Grupo{codigo, g->toText("DESCRICAO")};
}

QVector<data::Row> membrosGrupo(db::Connection& main, int grupo) {
  // Leaves out the customers whose SITUACAO is 1 and keeps those where it is null, which a plain
  // "not equal" in SQL would drop.
  return data::Records(main).list("CLIENTE",
                                  Where::eq("CODGRU", grupo).add("SITUACAO", Where::Op::NeOrNull, 1),
                                  {QStringLiteral("CODIGO")});
}

db::Rows contatosCliente(db::Connection& main, int codCli) {
  return data::Records(main).open("CONTATOS", Where::eq("ASSOCIA", 1).andEq("CODASS", codCli));
}

QVector<NumeroCliente> numerosCliente(db::Connection& main, db::Connection& trans, int codCli) {
  QVector<NumeroCliente> out;
  for (const data::Row& n :
       data::Records(main).list("NUMCLI", Where::eq("CODIGOCLIENTE", codCli), {QStringLiteral("CODIGOREPRES")})) {
    const auto nome = data::consulta::nomeRepresentada(trans, n.toInt("CODIGOREPRES"));
    // The position is taken before the row is added, so the first one gets 0 + 1 = 1. A
    // manufacturer that is not found leaves the name empty but keeps the line.
    out.push_back({int(out.size()) + 1, n.toText("CLIENTE"), nome.value_or(QString())});
  }
  return out;
}

// ---------------------------------------------------------------- birthdays

db::Rows aniversariantes(db::Connection& main, const QDate& dia) {
  // DIAMESANI is compared as text of day and month with leading zeros, so 5 March looks for
  // "05/03" whatever the year.
  return data::Records(main).open("CONTATOS", Where::eq("DIAMESANI", dia.toString(QStringLiteral("dd/MM"))));
}

// Only pads and never cuts: text longer than largura comes back whole.
QString CompletaComEspacos(const QString& texto, int largura) { return texto.leftJustified(largura, QLatin1Char(' ')); }

QString linhaAniversariante(const QString& nome, const QString& email) {
  // "ANA" gets 7 spaces and then the 2 of the gap, so the e-mail starts after 12 characters. A
  // name longer than 10 pushes it further right.
  return CompletaComEspacos(nome, 10) + QStringLiteral("  ") + CompletaComEspacos(email, 12);
}

// ---------------------------------------------------------------- salespeople

db::Rows vendedores(db::Connection& trans, bool todos) {
  Where w;
  if (!todos) w.add("ATIVADO", Where::Op::NeOrNull, 1);
  return data::Records(trans).open("VENDEDOR", w, {QStringLiteral("NOME")},
                                   {QStringLiteral("NOME"), QStringLiteral("CODIGO"), QStringLiteral("ATIVADO")});
}

}  // namespace app::paineis
