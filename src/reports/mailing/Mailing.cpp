/*
 * Builds the list of customers who ordered in a period and turns it into a printed report, a
 * workbook or table rows. clientesComPedidos() takes the latest order per customer and
 * manufacturer from the database, joins the two registers in memory and keeps one entry per
 * customer. linha() and clientes() convert between that entry and a row of the report table, so
 * the printed and workbook forms can be made from a table already on screen. Both depend on the
 * column order of colunas().
 */
#include "reports/mailing/Mailing.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <algorithm>

#include "data/DataModule.h"
#include "data/Records.h"
#include "platform/excel/NovaPlanilha.h"
#include "platform/report/Report.h"

namespace reports::mailing {

namespace {

// The order dates of the period: per customer and manufacturer, the latest.
struct Ultimo {
  int cliente, fornecedor;
  QDate data;
};

// One row per customer and manufacturer, not per customer, because the manufacturer's state is
// only checked later: a customer's latest order may be discarded there and an earlier one from
// another manufacturer must still be at hand.
QVector<Ultimo> ultimosPedidos(db::Connection& main, const Filtro& f) {
  // A null CANCELADO reads as 0, so such an order counts. Both ends of the period are included.
  QString sql = QStringLiteral(
      "select CODIGOCLIENTE, CODIGOFORNECEDOR, max(DATAPEDIDO) as ULTIMO from CAPPED "
      "where DATAPEDIDO between :INI and :FIM and coalesce(CANCELADO, 0) <= 3");
  if (f.codRep != 0) sql += QStringLiteral(" and CODIGOFORNECEDOR = :REP");
  // The limit cuts orders, and a customer left without any drops out of the list. With hoje at 31
  // March and 30 days, orders from 1 March on remain.
  if (f.diasSemPedido > 0) sql += QStringLiteral(" and DATAPEDIDO >= :LIMITE");
  sql += QStringLiteral(" group by CODIGOCLIENTE, CODIGOFORNECEDOR");
  db::Query q(main, sql);
  q.bind(QStringLiteral("INI"), f.inicio).bind(QStringLiteral("FIM"), f.fim);
  // The optional binds repeat the conditions that added their placeholders above; the two must
  // change together.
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
  // With 1200 codes the lists hold 500, 500 and 200, as mid() stops at the end. An empty set makes
  // no query at all.
  for (qsizetype i = 0; i < lista.size(); i += 500) {
    QVariantList parte;
    for (const int v : lista.mid(i, 500)) parte << v;
    data::Where w;
    w.in("CODIGO", parte);
    // A code without a row is simply not in the result; callers have to test for it.
    for (const data::Row& row : r.list(QLatin1String(tabela), w)) out.insert(row.toInt("CODIGO"), row);
  }
  return out;
}

}  // namespace

QVector<Cliente> clientesComPedidos(data::DataModule& dm, const Filtro& f) {
  return clientesComPedidos(dm.main(), dm.trans(), f);
}

QVector<Cliente> clientesComPedidos(db::Connection& main, db::Connection& trans, const Filtro& f) {
  QVector<Ultimo> ultimos = ultimosPedidos(main, f);
  // Done before the codes are gathered, so customers not chosen are never looked up.
  if (!f.clientes.isEmpty())
    ultimos.erase(std::remove_if(ultimos.begin(), ultimos.end(),
                                 [&](const Ultimo& u) { return !f.clientes.contains(u.cliente); }),
                  ultimos.end());
  QSet<int> clientes, fornecedores;
  for (const Ultimo& u : ultimos) {
    clientes.insert(u.cliente);
    fornecedores.insert(u.fornecedor);
  }
  // The two registers sit on different connections, manufacturers on trans and customers on main,
  // which is why they are joined here and not in the SQL.
  const QHash<int, data::Row> reps = porCodigo(trans, "REPRES", fornecedores);
  const QHash<int, data::Row> clis = porCodigo(main, "CLIENTE", clientes);

  QHash<int, Cliente> porCliente;
  for (const Ultimo& u : ultimos) {
    const auto rep = reps.constFind(u.fornecedor);
    const auto cli = clis.constFind(u.cliente);
    // a deactivated manufacturer's orders, or an order of a customer gone, count for nothing
    if (rep == reps.constEnd() || rep->toInt("ESTADO") == 1 || cli == clis.constEnd()) continue;
    // Folds the manufacturers of a customer into one entry. Orders of 5 March from one and 12
    // March from another leave 12 March and the second one's trade name, whichever comes first. On
    // equal dates the one met first stays.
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
  // A QHash has no useful order, so the list is sorted here. The code decides between equal names,
  // which keeps the order the same from run to run.
  std::sort(out.begin(), out.end(), [](const Cliente& a, const Cliente& b) {
    return a.nome != b.nome ? a.nome < b.nome : a.codigo < b.codigo;
  });
  return out;
}

// An invalid date gives blanks around the dots, so the cell still looks like a date to be filled
// in.
QString dataTexto(const QDate& d) {
  if (!d.isValid()) return QStringLiteral("   .    .     ");
  return d.toString(QStringLiteral("dd")) + QStringLiteral(" . ") + d.toString(QStringLiteral("MM")) +
         QStringLiteral(" . ") + d.toString(QStringLiteral("yyyy"));
}

std::unique_ptr<report::Report> relatorio(const QVector<Cliente>& clientes, const QString& firma,
                                          const QString& filtroRep, const QString& periodo) {
  using namespace report;
  auto r = std::make_unique<Report>(QStringLiteral("Prepara email para enviar para os clientes"));
  r->page().size = Page::a4();
  r->page().margins = {10, 10, 10, 10};
  DataSet& dados = r->addDataSet(QStringLiteral("TCapPed"));
  // addRow() below gives its values by position, in this same order; the bracketed fields of the
  // data band use these names.
  dados.setFields({QStringLiteral("Codigo"), QStringLiteral("NomCli"), QStringLiteral("DatUltCom"), QStringLiteral("Email")});
  for (const Cliente& c : clientes) dados.addRow(QVariantList{c.codigo, c.nome, c.ultimaCompra, c.email});
  // Adds a memo whose text may hold bracketed fields, such as [Page]. The memo is returned so that
  // the caller can go on to set its stretch or alignment.
  const auto texto = [](Band& b, const char* nome, const QRectF& rect, const QString& t, bool negrito = false,
                        double tamanho = 9) -> Memo& {
    Memo& m = b.addMemo(QLatin1String(nome), rect, t);
    m.font = Font::pt(QStringLiteral("Arial"), tamanho, negrito);
    return m;
  };
  // For text to be printed as it stands: a bracket in the firm's or the manufacturer's name must
  // not be taken for a field.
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
  // The columns of this header and of the data band share their offsets and widths: 18 + 92 + 25 +
  // 55 = 190, the 210 mm of A4 less two margins of 10. Change both bands together.
  Band& cabecalho = r->pageHeader(7);
  literal(cabecalho, "TitCod", {0, 0, 18, 5}, QStringLiteral("Cod."), true);
  literal(cabecalho, "TitNome", {18, 0, 92, 5}, QStringLiteral("Nome cliente"), true);
  literal(cabecalho, "TitData", {110, 0, 25, 5}, QStringLiteral("Dt.Ult.Com. "), true);
  literal(cabecalho, "TitEmail", {135, 0, 55, 5}, QStringLiteral("Email"), true);
  cabecalho.addLine(QStringLiteral("LinhaCabecalho"), {0, 6, 190, 0}).width = 0.5;
  DataBand& linhas = r->addData(QStringLiteral("MasterData1"), QStringLiteral("TCapPed"), 5);
  texto(linhas, "Codigo", {0, 0, 18, 5}, QStringLiteral("[TCapPed.\"Codigo\"]"));
  texto(linhas, "NomCli", {18, 0, 92, 5}, QStringLiteral("[TCapPed.\"NomCli\"]")).stretch = true;
  texto(linhas, "DatUltCom", {110, 0, 25, 5}, QStringLiteral("[TCapPed.\"DatUltCom\"]"));
  texto(linhas, "Email", {135, 0, 55, 5}, QStringLiteral("[TCapPed.\"Email\"]")).stretch = true;
  Band& rodape = r->pageFooter(7);
  texto(rodape, "Impresso", {0, 2, 90, 4.5}, QStringLiteral("Impresso em: [Date]"), false, 8);
  texto(rodape, "Paginas", {100, 2, 90, 4.5}, QStringLiteral("Pagina [Page] de [TotalPages#]"), false, 8).align =
      HAlign::Right;
  return r;
}

void planilha(excel::NovaPlanilha& p, const QVector<Cliente>& clientes, const QString& repr, const QString& periodo) {
  p.texto(1, 1, QStringLiteral("Prepara email para enviar para os clientes - 143"));
  p.texto(2, 1, QStringLiteral("Repr.: ") + repr);
  p.texto(3, 1, periodo);
  p.texto(4, 1, QStringLiteral("Cliente"));
  p.texto(4, 2, QStringLiteral("EMAIL"));
  p.texto(4, 3, QStringLiteral("DAT.ULT.PEDIDO"));
  // Rows 1 to 3 are headings, 4 has the column titles and 5 stays empty, so the first customer
  // goes to row 6.
  int l = 6;
  for (const Cliente& c : clientes) {
    p.texto(l, 1, c.nome);
    p.texto(l, 2, c.email);
    p.texto(l, 3, dataTexto(c.ultimaCompra));
    ++l;
  }
  p.largura(1, 45);
  p.largura(2, 40);
  p.largura(3, 18);
}

// erro may be null and is written only on failure.
bool gravaPlanilha(const QString& caminho, const QVector<Cliente>& clientes, const QString& repr,
                   const QString& periodo, QString* erro) {
  // the caller names the place: a folder that is not there is its mistake,
  // not one to make up for
  if (!QFileInfo(caminho).absoluteDir().exists()) {
    if (erro) *erro = QStringLiteral("Não foi possível gravar a planilha %1: a pasta não existe").arg(caminho);
    return false;
  }
  excel::NovaPlanilha p;
  planilha(p, clientes, repr, periodo);
  // Only excel::Erro becomes a false result; another exception goes on to the caller.
  try {
    p.grava(caminho);
  } catch (const excel::Erro& e) {
    if (erro) *erro = e.texto();
    return false;
  }
  return true;
}

const QVector<Coluna>& colunas() {
  // Built once and shared. linha() writes and clientes() reads by position, so a column added or
  // moved here must be changed in both.
  static const QVector<Coluna> c = {
      {QStringLiteral("Codigo"), QStringLiteral("Cód."), Tipo::Inteiro, 15},
      {QStringLiteral("NomCli"), QStringLiteral("Nome cliente"), Tipo::Texto, 70},
      {QStringLiteral("Telefone"), QStringLiteral("Telefone"), Tipo::Texto, 30},
      {QStringLiteral("Cidade"), QStringLiteral("Cidade"), Tipo::Texto, 40},
      {QStringLiteral("Email"), QStringLiteral("Email"), Tipo::Texto, 60},
      {QStringLiteral("NomEmp"), QStringLiteral("Representada"), Tipo::Texto, 35},
      {QStringLiteral("DatUltCom"), QStringLiteral("Dt.Ult.Com."), Tipo::Data, 22},
  };
  return c;
}

// The code is widened to qint64 because clientes() looks for that type; a plain int would not be
// found there.
Linha linha(const Cliente& c) {
  return {qint64(c.codigo), c.nome, c.telefone, c.cidade, c.email, c.nomEmp, c.ultimaCompra};
}

// The inverse of linha(). A cell of another type gives an empty text, 0 or an invalid date instead
// of an exception, and a row with fewer cells than colunas() is skipped.
QVector<Cliente> clientes(const Tabela& t) {
  auto texto = [](const Valor& v) {
    const auto* s = std::get_if<QString>(&v);
    return s ? *s : QString();
  };
  QVector<Cliente> out;
  out.reserve(t.linhas.size());
  for (const Linha& l : t.linhas) {
    if (l.size() < colunas().size()) continue;
    const auto* codigo = std::get_if<qint64>(&l.at(0));
    const auto* data = std::get_if<QDate>(&l.at(6));
    out.append({codigo ? int(*codigo) : 0, texto(l.at(1)), texto(l.at(2)), texto(l.at(3)), texto(l.at(4)),
                texto(l.at(5)), data ? *data : QDate()});
  }
  return out;
}

}  // namespace reports::mailing
