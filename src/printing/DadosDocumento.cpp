/*
 * Gathers what one printed document needs from the database into a DadosDocumento: named data sets
 * plus the layout, address variant, customer codes and notices worked out from them. carregaDados
 * does the reading, header first, because the header's codes select the other rows and the
 * manufacturer's settings decide how the items are sorted. Once filled, conjunto finds a set by
 * name and liga hands them all to a report. A missing header, or a missing invoice for layout 200,
 * stops the load with documents::Error.
 */
#include "printing/DadosDocumento.h"
#include "printing/Familias.h"

#include <QImage>

#include "data/Records.h"
#include "documents/DocumentTables.h"
#include "platform/core/Text.h"

namespace printing {

using curto::texto;

namespace {

using data::Where;

void carrega(report::DataSet& d, db::Connection& c, const QString& table, const Where& where,
             const QStringList& order = {}) {
  const db::Rows rows = data::Records(c).open(table, where, order);
  d.load(*rows);
}

// Also called on sets that may have no row, such as a customer not on file, so callers count on a
// missing value converting to 0 or empty text.
QVariant primeiro(const report::DataSet& d, const char* field) { return d.value(0, QString::fromLatin1(field)); }

// The order the items print in.
QStringList ordemItens(int layout, const QString& parEmp) {
  // The first match wins: layout 18 groups by class whatever the settings say, and setting 10
  // (description) beats setting 5 (product).
  if (layout == 18) return {QStringLiteral("CLASSE"), QStringLiteral("DESCRICAO")};
  if (documents::settingAt(parEmp, 10) == QLatin1Char('1')) return {QStringLiteral("DESCRICAO")};
  if (documents::settingAt(parEmp, 5) == QLatin1Char('1')) return {QStringLiteral("PRODUTO")};
  return {QStringLiteral("ITEM")};
}

// A logo the heading asks for but no one can read: the document goes
// without it, and says so.
void confereLogo(const report::DataSet& d, const QString& quem, QStringList& avisos) {
  // Only PRIORIDADE 2 is checked, and an empty FIGURA raises no notice; just bytes that QImage
  // cannot decode do.
  if (d.rowCount() == 0 || primeiro(d, "PRIORIDADE").toInt() != 2) return;
  const QByteArray bytes = primeiro(d, "FIGURA").toByteArray();
  if (!bytes.isEmpty() && QImage::fromData(bytes).isNull())
    avisos << QStringLiteral("O logotipo %1 não pôde ser lido; o documento sai sem ele.").arg(quem);
}

}  // namespace

// The pointer refers to an element of conjuntos, so it is valid only while that list is left
// unchanged.
const report::DataSet* DadosDocumento::conjunto(const QString& name) const {
  for (const report::DataSet& d : conjuntos)
    if (d.name().compare(name, Qt::CaseInsensitive) == 0) return &d;
  return nullptr;
}

void DadosDocumento::liga(report::Report& r) const {
  for (const report::DataSet& d : conjuntos) r.addDataSet(d.name()) = d;
}

// A null, empty or ".." billing or delivery street counts as the main one. With RUA "Rua A",
// RUACOB null and RUAENT "..", the result is 1 whatever TIPEND holds; with RUAENT "Rua B" and
// TIPEND 0 it is 0.
int varianteEndereco(const QVariant& tipEnd, const QVariant& rua, const QVariant& ruaCob, const QVariant& ruaEnt) {
  const QString principal = texto(rua);
  auto ou = [&](const QVariant& v) {
    const QString t = v.isNull() ? principal : texto(v);
    return (t.isEmpty() || t == QLatin1String("..")) ? principal : t;
  };
  if (principal == ou(ruaCob) && principal == ou(ruaEnt)) return 1;
  // a manufacturer without the setting has no variant for separate addresses
  return tipEnd.isNull() ? kSemVariante : tipEnd.toInt();
}

DadosDocumento carregaDados(data::DataModule& dm, const Perfil& perfil, int numero, int layout, const Origem& origem) {
  const documents::DocumentKind& kind = *perfil.kind;
  db::Connection& doc = documents::documentConnection(dm, kind);
  db::Connection& trans = dm.trans();
  db::Connection& main = dm.main();
  DadosDocumento d;
  d.numero = numero;
  d.par = origem.par;

  report::DataSet capa(conjunto::capa);
  carrega(capa, doc, kind.headerTable, Where::eq("PEDIDO", numero));
  if (capa.rowCount() == 0)
    throw documents::Error(QStringLiteral("%1 %2 não existe; nada foi impresso.").arg(perfil.documento()).arg(numero));
  const int cliente = primeiro(capa, "CODIGOCLIENTE").toInt();
  d.representadaCodigo = primeiro(capa, "CODIGOFORNECEDOR").toInt();
  d.parEmp = documents::loadParEmp(trans, d.representadaCodigo, true);

  report::DataSet cli(conjunto::cliente), rep(conjunto::representada), tra(conjunto::transportadora),
      red(conjunto::redespacho), ven(conjunto::vendedor), nfe(conjunto::nfeCliente), usu(conjunto::firma),
      grades(conjunto::grades), classes(conjunto::classes), notaCab(conjunto::notaCab), notaItens(conjunto::notaItens);
  carrega(rep, trans, QStringLiteral("REPRES"), Where::eq("CODIGO", d.representadaCodigo));
  d.layoutRepresentada = primeiro(rep, "TIPORELATORIO").toInt();
  // Only a negative layout falls back to the manufacturer's; 0 is a layout of its own. This must
  // be settled before the items load, since their order depends on it.
  d.layout = layout < 0 ? d.layoutRepresentada : layout;

  report::DataSet itens(conjunto::itens);
  carrega(itens, doc, kind.itemTable, Where::eq("PEDIDO", numero),
          origem.itensPorItem ? QStringList{QStringLiteral("ITEM")} : ordemItens(d.layout, d.parEmp));
  carrega(cli, main, QStringLiteral("CLIENTE"), Where::eq("CODIGO", cliente));
  carrega(tra, trans, QStringLiteral("TRANSP"), Where::eq("CODIGO", primeiro(capa, "CODIGOTRANSPORTADORA").toInt()));
  carrega(red, trans, QStringLiteral("TRANSP"), Where::eq("CODIGO", primeiro(capa, "REDESPACHE").toInt()));
  carrega(ven, trans, QStringLiteral("VENDEDOR"), Where::eq("CODIGO", primeiro(capa, "CODIGOVENDEDOR").toInt()));
  carrega(nfe, main, QStringLiteral("CLINOTFISELE"), Where::eq("CODCLI", cliente));
  carrega(usu, trans, QStringLiteral("USUARIO"), Where::eq("CODIGO", origem.firma));
  carrega(grades, trans, QStringLiteral("REPTAM"), Where::eq("CODIGOREP", d.representadaCodigo));

  // The columns are declared by hand because no table is loaded here, so the set has them even
  // when no item has a class.
  classes.setFields({QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO")});
  {
    QList<int> vistas;
    data::Records r(trans);
    for (int i = 0; i < itens.rowCount(); ++i) {
      const int c = itens.value(i, QStringLiteral("CLASSE")).toInt();
      // Items with classes 3, 0, 3, 5 cause two reads, for 3 and 5. A class is noted before its
      // read, so one without a row is not looked up again.
      if (c == 0 || vistas.contains(c)) continue;
      vistas << c;
      if (const auto row = r.read("CLASSE", Where::eq("CODIGO", c)); row && !row->isNull("DESCRICAO"))
        classes.addRow(QVariantList{c, row->toText("DESCRICAO")});
    }
  }

  // For other layouts both invoice sets stay empty but are still handed over below.
  if (d.layout == 200 && perfil.notaFiscal) {
    carrega(notaCab, trans, QStringLiteral("NFBAICAB"), Where::eq("NF", origem.notaFiscal), {QStringLiteral("ID")});
    if (notaCab.rowCount() == 0) throw documents::Error(QStringLiteral("NÃO FOI BAIXADO PELO NOTA FISCAL XML"));
    // If several headers share the invoice number, the one with the lowest ID supplies the items.
    carrega(notaItens, trans, QStringLiteral("NFBAICOR"), Where::eq("IDCAB", primeiro(notaCab, "ID").toInt()),
            {QStringLiteral("ID")});
  }

  // the customer's number at the manufacturer (NUMCLI has no key: the first row of the pair)
  const QVector<data::Row> numeros = data::Records(main).list(
      "NUMCLI", Where::eq("CODIGOREPRES", d.representadaCodigo).andEq("CODIGOCLIENTE", cliente));
  if (!numeros.isEmpty()) d.numCli = numeros.first().value("CLIENTE");
  // When the customer row is missing, the code from the document header stands in.
  const QString codigo = cli.rowCount() ? QString::number(primeiro(cli, "CODIGO").toInt()) : QString::number(cliente);
  d.numCliImp = d.numCli.isNull() ? QString() : d.numCli.toString();
  d.codCliImp = codigo;
  // For customer 42 with manufacturer number "A7", numCliImp is "A7" and codCliImp is "A7" if
  // setting 6 is '1', else "42". Without a number both are "42".
  if (!d.numCliImp.isEmpty() && documents::settingAt(d.parEmp, 6) == QLatin1Char('1')) d.codCliImp = d.numCliImp;
  if (d.numCliImp.isEmpty()) d.numCliImp = codigo;
  d.nomeCliente = texto(primeiro(cli, "NOME"));

  d.variante = varianteEndereco(primeiro(rep, "TIPEND"), primeiro(cli, "RUA"), primeiro(cli, "RUACOB"),
                                primeiro(cli, "RUAENT"));
  // Variants 0 and 1 pass unchanged; a TIPEND of 2, for instance, becomes 1 for such a profile.
  if (perfil.outraVarianteUmEndereco && d.variante > 1) d.variante = 1;

  confereLogo(usu, QStringLiteral("da empresa"), d.avisos);
  confereLogo(rep, QStringLiteral("da representada"), d.avisos);
  d.conjuntos = {capa, itens, usu, rep, cli, tra, red, ven, nfe, grades, classes, notaCab, notaItens};
  return d;
}

}  // namespace printing
