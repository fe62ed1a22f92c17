/*
 * Finds the customers who ordered in a period and lists them as a printed report or a spreadsheet.
 * clientesComPedidos reduces the orders to one entry per customer, already sorted, and relatorio
 * and gravaPlanilha both take that list and keep its order. The orders and customers come from the
 * main database, the manufacturers from the other one, so the three are joined here in memory and
 * not in SQL.
 */
#include "mail/Mailing.h"

#include <xlsxwriter.h>

#include <QHash>
#include <QSet>
#include <algorithm>

#include "data/DataModule.h"
#include "data/Records.h"
#include "platform/report/Report.h"

namespace mail::mailing {

namespace {

// The order dates of the period: per customer and manufacturer, the latest.
struct Ultimo {
  int cliente, fornecedor;
  QDate data;
};

QVector<Ultimo> ultimosPedidos(db::Connection& main, const Filtro& f) {
  // Both ends of the period are included, and an order whose CANCELADO is null counts as 0, so it
  // is kept. max with the grouping below leaves one row for each pair of customer and
  // manufacturer.
  QString sql = QStringLiteral(
      "select CODIGOCLIENTE, CODIGOFORNECEDOR, max(DATAPEDIDO) as ULTIMO from CAPPED "
      "where DATAPEDIDO between :INI and :FIM and coalesce(CANCELADO, 0) <= 3");
  if (f.codRep != 0) sql += QStringLiteral(" and CODIGOFORNECEDOR = :REP");
  if (f.diasSemPedido > 0) sql += QStringLiteral(" and DATAPEDIDO >= :LIMITE");
  sql += QStringLiteral(" group by CODIGOCLIENTE, CODIGOFORNECEDOR");
  db::Query q(main, sql);
  q.bind(QStringLiteral("INI"), f.inicio).bind(QStringLiteral("FIM"), f.fim);
  // REP and LIMITE are bound under the same conditions that put them in the text; the two sets of
  // tests must change together, or a parameter is left without its value.
  if (f.codRep != 0) q.bind(QStringLiteral("REP"), f.codRep);
  if (f.diasSemPedido > 0) q.bind(QStringLiteral("LIMITE"), f.hoje.addDays(-f.diasSemPedido));
  q.exec();
  QVector<Ultimo> out;
  while (q.next()) out.append({q.toInt(QStringLiteral("CODIGOCLIENTE")), q.toInt(QStringLiteral("CODIGOFORNECEDOR")),
                               q.toDate(QStringLiteral("ULTIMO"))});
  return out;
}

// Rows of a table by code, read in short IN lists.
QHash<int, data::Row> porCodigo(db::Connection& c, const char* tabela, const QSet<int>& codigos) {
  QHash<int, data::Row> out;
  const QList<int> lista(codigos.begin(), codigos.end());
  data::Records r(c);
  // 1200 codes are read in lists of 500, 500 and 200. An empty set runs no query at all and gives
  // an empty hash.
  for (qsizetype i = 0; i < lista.size(); i += 500) {
    QVariantList parte;
    for (const int v : lista.mid(i, 500)) parte << v;
    data::Where w;
    w.in("CODIGO", parte);
    // Keyed by the row's own code: a code with no row is simply absent from the result, which the
    // caller tests with constFind.
    for (const data::Row& row : r.list(QLatin1String(tabela), w)) out.insert(row.toInt("CODIGO"), row);
  }
  return out;
}

}  // namespace

QVector<Cliente> clientesComPedidos(data::DataModule& dm, const Filtro& f) {
  QVector<Ultimo> ultimos = ultimosPedidos(dm.main(), f);
  // An empty f.clientes means no restriction, not an empty selection.
  if (!f.clientes.isEmpty())
    ultimos.erase(std::remove_if(ultimos.begin(), ultimos.end(),
                                 [&](const Ultimo& u) { return !f.clientes.contains(u.cliente); }),
                  ultimos.end());
  QSet<int> clientes, fornecedores;
  for (const Ultimo& u : ultimos) {
    clientes.insert(u.cliente);
    fornecedores.insert(u.fornecedor);
  }
  const QHash<int, data::Row> reps = porCodigo(dm.trans(), "REPRES", fornecedores);
  const QHash<int, data::Row> clis = porCodigo(dm.main(), "CLIENTE", clientes);

  // Merges the pairs into one entry per customer. One who bought from A on the 3rd and from B on
  // the 10th ends with the 10th and B's name, whichever came first.
  QHash<int, Cliente> porCliente;
  for (const Ultimo& u : ultimos) {
    const auto rep = reps.constFind(u.fornecedor);
    const auto cli = clis.constFind(u.cliente);
    // a deactivated manufacturer's orders, or an order of a customer gone, count for nothing
    if (rep == reps.constEnd() || rep->toInt("ESTADO") == 1 || cli == clis.constEnd()) continue;
    auto it = porCliente.find(u.cliente);
    if (it == porCliente.end()) {
      it = porCliente.insert(u.cliente, Cliente{u.cliente, cli->toText("NOME"), cli->toText("TELEFONE"),
                                                cli->toText("CIDADE"), cli->toText("EMAIL"),
                                                rep->toText("NOMEFANTASIA"), u.data});
    } else if (u.data > it->ultimaCompra) {
      it->ultimaCompra = u.data;
      it->nomEmp = rep->toText("NOMEFANTASIA");
    }
  }
  QVector<Cliente> out(porCliente.begin(), porCliente.end());
  // The hash gives its entries in no fixed order, so the sort is what makes the list repeatable;
  // the code separates customers of the same name. Names compare by character code, which puts
  // accented initials after Z.
  std::sort(out.begin(), out.end(), [](const Cliente& a, const Cliente& b) {
    return a.nome != b.nome ? a.nome < b.nome : a.codigo < b.codigo;
  });
  return out;
}

// An invalid date gives a blank pattern as wide as a real one: 5 March 2024 becomes "05 . 03 .
// 2024", 14 characters, and the blank has 14 too.
QString dataTexto(const QDate& d) {
  if (!d.isValid()) return QStringLiteral("   .    .     ");
  return d.toString(QStringLiteral("dd")) + QStringLiteral(" . ") + d.toString(QStringLiteral("MM")) +
         QStringLiteral(" . ") + d.toString(QStringLiteral("yyyy"));
}

// Builds the report without running it; the rows are copied into its data set, so clientes is not
// needed afterwards. Widths are laid out for A4 with margins of 10: 210 - 20 leaves 190, shared by
// the columns as 18 + 92 + 25 + 55.
std::unique_ptr<report::Report> relatorio(const QVector<Cliente>& clientes, const QString& firma,
                                          const QString& filtroRep, const QString& periodo) {
  using namespace report;
  auto r = std::make_unique<Report>(QStringLiteral("Prepara email para enviar para os clientes"));
  r->page().size = Page::a4();
  r->page().margins = {10, 10, 10, 10};
  // The data band and the bracketed expressions refer to this data set and its fields by name, so
  // renaming one means changing them all. addRow gives the values in the order of setFields.
  DataSet& dados = r->addDataSet(QStringLiteral("TCapPed"));
  dados.setFields({QStringLiteral("Codigo"), QStringLiteral("NomCli"), QStringLiteral("DatUltCom"), QStringLiteral("Email")});
  for (const Cliente& c : clientes) dados.addRow(QVariantList{c.codigo, c.nome, c.ultimaCompra, c.email});
  const auto texto = [](Band& b, const char* nome, const QRectF& rect, const QString& t, bool negrito = false,
                        double tamanho = 9) -> Memo& {
    Memo& m = b.addMemo(QLatin1String(nome), rect, t);
    m.font = Font::pt(QStringLiteral("Arial"), tamanho, negrito);
    return m;
  };
  // For fixed texts and those the caller passes in: marked literal, a firm name or filter holding
  // brackets is not taken for an expression, unlike the fields written through texto.
  const auto literal = [&](Band& b, const char* nome, const QRectF& rect, const QString& t, bool negrito = false,
                           double tamanho = 9) -> Memo& {
    Memo& m = texto(b, nome, rect, t, negrito, tamanho);
    m.literal = true;
    return m;
  };
  Band& titulo = r->title(26);
  literal(titulo, "Titulo", {0, 0, 190, 7}, QStringLiteral("Relação de clientes que pré e-mail"), true, 12);
  literal(titulo, "NomeFirma", {0, 8, 190, 6}, firma, true, 10);
  literal(titulo, "FilRepR", {0, 14, 190, 5}, filtroRep);
  literal(titulo, "PeriodoRel", {0, 20, 190, 5}, periodo);
  Band& cabecalho = r->pageHeader(7);
  literal(cabecalho, "TitCod", {0, 0, 18, 5}, QStringLiteral("Cod."), true);
  literal(cabecalho, "TitNome", {18, 0, 92, 5}, QStringLiteral("Nome cliente"), true);
  literal(cabecalho, "TitData", {110, 0, 25, 5}, QStringLiteral("Dt.Ult.Com. "), true);
  literal(cabecalho, "TitEmail", {135, 0, 55, 5}, QStringLiteral("Email"), true);
  cabecalho.addLine(QStringLiteral("LinhaCabecalho"), {0, 6, 190, 0}).width = 0.5;
  DataBand& linhas = r->addData(QStringLiteral("MasterData1"), QStringLiteral("TCapPed"), 5);
  texto(linhas, "Codigo", {0, 0, 18, 5}, QStringLiteral("[TCapPed.\"Codigo\"]"));
  // Name and address can be longer than their column, so these two memos may stretch; code and
  // date keep the fixed height.
  texto(linhas, "NomCli", {18, 0, 92, 5}, QStringLiteral("[TCapPed.\"NomCli\"]")).stretch = true;
  texto(linhas, "DatUltCom", {110, 0, 25, 5}, QStringLiteral("[TCapPed.\"DatUltCom\"]"));
  texto(linhas, "Email", {135, 0, 55, 5}, QStringLiteral("[TCapPed.\"Email\"]")).stretch = true;
  Band& rodape = r->pageFooter(7);
  texto(rodape, "Impresso", {0, 2, 90, 4.5}, QStringLiteral("Impresso em: [Date]"), false, 8);
  texto(rodape, "Paginas", {100, 2, 90, 4.5}, QStringLiteral("Pagina [Page] de [TotalPages#]"), false, 8).align =
      HAlign::Right;
  return r;
}

bool gravaPlanilha(const QString& caminho, const QVector<Cliente>& clientes, const QString& repr,
                   const QString& periodo, QString* erro) {
  // The library takes the path as plain bytes, hence the local encoding; the named array keeps
  // them alive while the pointer is used.
  const QByteArray arquivo = caminho.toLocal8Bit();
  lxw_workbook* livro = workbook_new(arquivo.constData());
  if (!livro) {
    if (erro) *erro = QStringLiteral("Não foi possível criar a planilha ") + caminho;
    return false;
  }
  lxw_worksheet* folha = workbook_add_worksheet(livro, nullptr);
  const auto escreve = [folha](int linha, int coluna, const QString& t) {
    // Cell texts go in as UTF-8, unlike the path. The temporary lasts until the call ends, which
    // is enough because the library keeps its own copy.
    worksheet_write_string(folha, lxw_row_t(linha), lxw_col_t(coluna), t.toUtf8().constData(), nullptr);
  };
  escreve(0, 0, QStringLiteral("Prepara email para enviar para os clientes - 143"));
  escreve(1, 0, QStringLiteral("Repr.: ") + repr);
  escreve(2, 0, periodo);
  escreve(3, 0, QStringLiteral("Cliente"));
  escreve(3, 1, QStringLiteral("EMAIL"));
  escreve(3, 2, QStringLiteral("DAT.ULT.PEDIDO"));
  int linha = 5;
  for (const Cliente& c : clientes) {
    escreve(linha, 0, c.nome);
    escreve(linha, 1, c.email);
    escreve(linha, 2, dataTexto(c.ultimaCompra));
    ++linha;
  }
  worksheet_set_column(folha, 0, 0, 45, nullptr);
  worksheet_set_column(folha, 1, 1, 40, nullptr);
  worksheet_set_column(folha, 2, 2, 18, nullptr);
  // The file is written only here, so a full disk or an unwritable path shows up now and not at
  // workbook_new. The call also frees the workbook, on failure too: livro and folha must not be
  // used after it.
  const lxw_error e = workbook_close(livro);
  if (e != LXW_NO_ERROR) {
    if (erro) *erro = QStringLiteral("Não foi possível gravar a planilha %1: %2").arg(caminho, QString::fromUtf8(lxw_strerror(e)));
    return false;
  }
  return true;
}

}  // namespace mail::mailing
