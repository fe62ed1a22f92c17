/*
 * Builds the printable technical sheet of a customer, in a short version and a complete one, the
 * latter with or without billing and delivery addresses. The loaders fill the data sets of a
 * SheetData; the builders then register those sets in a report and lay out bands whose texts are
 * field expressions instead of values. Sets and bands meet only through the data set names.
 * loadCustomer has to run first, because loadComplete takes the customer and group codes from the
 * row it loaded, and the loading has to be finished before a report is built.
 */
#include "registry/customersheet/FichaTecnica.h"

#include "data/Records.h"

namespace registry::customersheet {

using namespace report;

namespace {

// sheet() registers each set under its own name(), so these texts must equal the names the sets of
// SheetData carry. Otherwise bands and field expressions refer to a set the report does not have.
const QString kCli = QStringLiteral("frxDBDataset2");
const QString kNf = QStringLiteral("frxDBDataset1");
const QString kSoc = QStringLiteral("frxDBDataset3");
const QString kBan = QStringLiteral("frxDBDatasetBan");
const QString kRef = QStringLiteral("frxDBDatasetRefCom");
const QString kCon = QStringLiteral("frxDBDatasetContatos");
const QString kFic = QStringLiteral("frxDBDatasetCliComFic");
const QString kGru = QStringLiteral("frxDBDatasetGruCli");
const QString kMoney = QStringLiteral("#,###,###,##0.00");

// The rows of a table that meet the condition, as a data set of the sheet.
void load(report::DataSet& d, db::Connection& c, const char* table, const data::Where& where,
          const QStringList& order = {}) {
  // A db::Error is not caught here and passes through to the caller of the loader.
  const db::Rows rows = data::Records(c).open(table, where, order);
  d.load(*rows);
}

// Gives the expression the report resolves when it prints, not the value: f(kCli, "NOME") yields
// [frxDBDataset2."NOME"].
QString f(const QString& set, const char* field) {
  return QStringLiteral("[%1.\"%2\"]").arg(set, QLatin1String(field));
}

// Lays the captions and values of a sheet out, naming every object.
class Layout {
 public:

  // The memo is returned by reference so that the caller can go on to set alignment, stretch,
  // format or name.
  Memo& text(Band& b, const QRectF& rect, const QString& text, bool bold = false, double size = 8) {
    Memo& m = b.addMemo(QStringLiteral("Memo%1").arg(++m_n), rect, text);
    m.font = Font::pt(QStringLiteral("Arial"), size, bold);
    return m;
  }
  // A caption and its value on one line.
  Memo& pair(Band& b, double x, double y, const QString& caption, double captionW, const QString& value,
             double valueW) {
    // The value's memo is the one returned, so a displayFormat set on the result applies to the
    // value and not to the caption. With x 112, caption 18 and value 60, the value runs from 130
    // to 190, the right edge of the sheet.
    text(b, {x, y, captionW, 4.5}, caption, true);
    return text(b, {x + captionW, y, valueW, 4.5}, value);
  }
  void heading(Band& b, double y, const QString& caption, const QString& name = QString()) {
    Memo& m = text(b, {0, y, 190, 5}, caption, true, 9);
    if (!name.isEmpty()) m.name = name;
    // Memos and lines draw on one counter: the first heading of a new Layout makes Memo1 and
    // Line2. A name passed in replaces the memo's numbered name, but its number stays used.
    b.addLine(QStringLiteral("Line%1").arg(++m_n), {0, y + 5, 190, 0}).width = 0.5;
  }
  // A list's heading: printed only when the list has rows.
  void listHeading(DataBand& d, const QString& caption) {
    // Height 7 holds the caption from 1 to 6 and the rule at 6.
    Band& h = d.header(7);
    heading(h, 1, caption);
  }

 private:
  int m_n = 0;
};

// Makes the frame the versions have in common: page, data sets, title and page footer. The callers
// add only their data bands.
std::unique_ptr<Report> sheet(const SheetData& d, const QString& title) {
  auto r = std::make_unique<Report>(QStringLiteral("Ficha técnica"));
  r->page().size = Page::a4();
  // A4 is 210 mm wide, so margins of 10 leave the 190 on which the full-width texts and lines are
  // based.
  r->page().margins = {10, 10, 10, 10};
  for (const report::DataSet* s : {&d.QCli, &d.QCliNotFisEle, &d.QCliSoc, &d.QCliBan, &d.QCliRefCom, &d.QContatos,
                                   &d.QCliComFic, &d.QCliGru})
    r->addDataSet(s->name()) = *s;
  Layout l;
  Band& t = r->title(12);
  Memo& m = l.text(t, {0, 0, 190, 9}, title, true, 14);
  m.name = QStringLiteral("Titulo");
  m.align = HAlign::Center;
  Band& foot = r->pageFooter(7);
  foot.addLine(QStringLiteral("LinhaRodape"), {0, 1, 190, 0}).width = 0.5;
  // The bracketed parts here and in the page count are expressions left for the report to fill in,
  // like the fields.
  l.text(foot, {0, 2, 90, 4.5}, QStringLiteral("Impresso em: [Date]"));
  l.text(foot, {100, 2, 90, 4.5}, QStringLiteral("Pagina [Page] de [TotalPages#]")).align = HAlign::Right;
  return r;
}

// Name, trade name, address, city, district: the rows both versions share.
double customerRows(Layout& l, Band& b, const QString& compCaption) {
  l.pair(b, 0, 0, QStringLiteral("Nome:"), 22, f(kCli, "NOME"), 168);
  l.pair(b, 0, 5, QStringLiteral("Nom.Fan.:"), 22, f(kCli, "NOMEFAN"), 88);
  l.pair(b, 112, 5, QStringLiteral("CNPJ.:"), 18, f(kCli, "CGC"), 60);
  l.pair(b, 0, 10, QStringLiteral("Endereço.:"), 22, f(kCli, "RUA") + QStringLiteral(", ") + f(kCli, "NUMERO"), 88);
  l.pair(b, 112, 10, compCaption, 18, f(kCli, "COMPLEMENTO"), 60);
  l.pair(b, 0, 15, QStringLiteral("Cidade:"), 22, f(kCli, "CIDADE") + QStringLiteral("  ") + f(kCli, "UF"), 88);
  l.pair(b, 112, 15, QStringLiteral("IE.:"), 18, f(kCli, "IE"), 60);
  l.pair(b, 0, 20, QStringLiteral("Bairro:"), 22, f(kCli, "BAIRRO"), 88);
  l.pair(b, 112, 20, QStringLiteral("CEP:"), 18, f(kCli, "CEP"), 25);
  // CEP ends at 112 + 18 + 25 = 155, where this pair begins, and 155 + 8 + 27 reaches the right
  // edge at 190.
  l.pair(b, 155, 20, QStringLiteral("Suf."), 8, f(kCli, "SUFRAMA"), 27);
  // The rows are 5 apart and the last starts at 20, so 25 is the first free position. Callers
  // place their own rows from there, and a row added above must raise this value.
  return 25;
}

// Lays out the complete sheet. The flag adds the billing and delivery bands and changes the second
// heading of the group; everything else is the same for both forms.
std::unique_ptr<Report> complete(const SheetData& d, bool threeAddresses) {
  auto r = sheet(d, QStringLiteral("FICHA TÉCNICA COMPLETA"));
  Layout l;

  // The last row starts at 25 + 10 = 35 and is 4.5 high, so it ends at 39.5 within the 41 of the
  // band. Another row needs a taller band.
  DataBand& cli = r->addData(QStringLiteral("MasterData1"), kCli, 41);
  double y = customerRows(l, cli, QStringLiteral("Compl.:"));
  l.pair(cli, 0, y, QStringLiteral("Email:"), 22, f(kCli, "EMAIL"), 88);
  l.pair(cli, 112, y, QStringLiteral("Celular:"), 18, f(kCli, "FAX"), 60);
  l.pair(cli, 0, y + 5, QStringLiteral("Telefone:"), 22, f(kCli, "TELEFONE"), 88);
  l.pair(cli, 0, y + 10, QStringLiteral("Contato:"), 22, f(kCli, "CONTATO"), 88);

  if (threeAddresses) {
    // Both address bands run on the customer's set again, because the addresses are further
    // columns of the same CLIENTE row.
    DataBand& cob = r->addData(QStringLiteral("MasterDataCobranca"), kCli, 28);
    l.heading(cob, 1, QStringLiteral("Endereço cobrança"));
    l.pair(cob, 0, 7, QStringLiteral("Endereço.:"), 22, f(kCli, "RUACOB") + QStringLiteral(", ") + f(kCli, "NUMEROCOB"), 88);
    l.pair(cob, 112, 7, QStringLiteral("Comp.:"), 18, f(kCli, "COMPLEMENTOCOB"), 60);
    l.pair(cob, 0, 12, QStringLiteral("Cidade:"), 22, f(kCli, "CIDADECOB"), 68);
    l.pair(cob, 92, 12, QStringLiteral("Uf.:"), 10, f(kCli, "UFCOB"), 10);
    l.pair(cob, 112, 12, QStringLiteral("CNPJ.:"), 18, f(kCli, "CGCCOB"), 60);
    l.pair(cob, 0, 17, QStringLiteral("Bairro:"), 22, f(kCli, "BAIRROCOB"), 68);
    l.pair(cob, 92, 17, QStringLiteral("Cep:"), 10, f(kCli, "CEPCOB"), 10);
    l.pair(cob, 112, 17, QStringLiteral("IE.:"), 18, f(kCli, "IECOB"), 60);
    l.pair(cob, 0, 22, QStringLiteral("Telefone:"), 22, f(kCli, "TELEFONECOB"), 88);
    l.pair(cob, 112, 22, QStringLiteral("Celular:"), 18, f(kCli, "FAXCOB"), 60);

    // Five less than the billing band, as there is no row for telephone and mobile: the last row
    // ends at 21.5.
    DataBand& ent = r->addData(QStringLiteral("MasterDataEntrega"), kCli, 23);
    l.heading(ent, 1, QStringLiteral("Endereço entrega"));
    l.pair(ent, 0, 7, QStringLiteral("Endereço.:"), 22, f(kCli, "RUAENT") + QStringLiteral(", ") + f(kCli, "NUMEROENT"), 88);
    l.pair(ent, 112, 7, QStringLiteral("Comp.:"), 18, f(kCli, "COMPLEMENTOENT"), 60);
    l.pair(ent, 0, 12, QStringLiteral("Cidade:"), 22, f(kCli, "CIDADEENT"), 68);
    l.pair(ent, 92, 12, QStringLiteral("Uf.:"), 10, f(kCli, "UFENT"), 10);
    l.pair(ent, 112, 12, QStringLiteral("CNPJ.:"), 18, f(kCli, "CGCENT"), 60);
    l.pair(ent, 0, 17, QStringLiteral("Bairro:"), 22, f(kCli, "BAIRROENT"), 68);
    l.pair(ent, 92, 17, QStringLiteral("Cep:"), 10, f(kCli, "CEPENT"), 10);
    l.pair(ent, 112, 17, QStringLiteral("IE.:"), 18, f(kCli, "IEENT"), 60);
  }

  // No data set is named, so the rows of the e-mail set do not drive this band, although its value
  // comes from that set.
  DataBand& nf = r->addData(QStringLiteral("MasterDataNf"), QString(), 7);
  l.pair(nf, 0, 1, QStringLiteral("Emai N.F.Elet."), 25, f(kNf, "EMAIL"), 165);

  DataBand& ban = r->addData(QStringLiteral("MasterDataBan"), kBan, 5);
  l.listHeading(ban, QStringLiteral("Bancos"));
  l.text(ban, {0, 0, 70, 4.5}, f(kBan, "BANCO"));
  l.text(ban, {72, 0, 30, 4.5}, f(kBan, "AGENCIA"));
  l.text(ban, {104, 0, 40, 4.5}, f(kBan, "CONTA"));
  l.text(ban, {146, 0, 44, 4.5}, f(kBan, "TELEFONE"));

  DataBand& ref = r->addData(QStringLiteral("MasterDataRefCom"), kRef, 5);
  l.listHeading(ref, QStringLiteral("Ref.Comercial"));
  l.text(ref, {0, 0, 80, 4.5}, f(kRef, "NOME"));
  l.text(ref, {82, 0, 60, 4.5}, f(kRef, "CIDADE"));
  l.text(ref, {144, 0, 46, 4.5}, f(kRef, "TELEFONE"));

  DataBand& parecer = r->addData(QStringLiteral("MasterDataParecer"), QString(), 13);
  l.heading(parecer, 1, QStringLiteral("Parecer do representante"));
  // The opinion is free text of unknown length, so the memo may grow beyond its 5.
  l.text(parecer, {0, 7, 190, 5}, f(kCli, "REFERENCIAREPRESENTANTE")).stretch = true;

  DataBand& soc = r->addData(QStringLiteral("MasterDataSoc"), kSoc, 10);
  l.listHeading(soc, QStringLiteral("Sócios"));
  l.text(soc, {0, 0, 90, 4.5}, f(kSoc, "ACIONISTA"));
  l.text(soc, {92, 0, 40, 4.5}, f(kSoc, "RG"));
  l.text(soc, {134, 0, 56, 4.5}, f(kSoc, "CNPF"));
  l.pair(soc, 0, 5, QStringLiteral("Percentual capital:"), 36, f(kSoc, "PERCAP"), 22).displayFormat =
      QStringLiteral("#,##0.00");
  l.text(soc, {60, 5, 60, 4.5}, f(kSoc, "TELEFONE"));
  l.text(soc, {122, 5, 68, 4.5}, f(kSoc, "CELULAR"));

  DataBand& con = r->addData(QStringLiteral("MasterDataContatos"), kCon, 10);
  l.listHeading(con, QStringLiteral("Contatos"));
  l.text(con, {0, 0, 70, 4.5}, f(kCon, "NOME"));
  l.text(con, {72, 0, 50, 4.5}, f(kCon, "CARGO"));
  l.text(con, {124, 0, 32, 4.5}, f(kCon, "TELEFONE"));
  l.text(con, {158, 0, 32, 4.5}, f(kCon, "CELULAR"));
  l.text(con, {0, 5, 190, 4.5}, f(kCon, "EMAIL"));

  DataBand& fic = r->addData(QStringLiteral("MasterDataFicha"), kFic, 5);
  // The header is laid out by hand because it carries one caption per column, where listHeading
  // gives a single one.
  Band& fh = fic.header(7);
  const char* titles[] = {"Capital Inicial", "Capital giro", "Estoque", "Credito"};
  const char* fields[] = {"CAPITALINICIAL", "CAPITALGIRO", "ESTOQUEATUAL", "CREDITO"};
  // The two arrays run in parallel, and the 4 must change with them. The columns start at 0, 48,
  // 96 and 144, each 46 wide, so the last ends at 190.
  for (int i = 0; i < 4; ++i) {
    l.text(fh, {i * 48.0, 1, 46, 5}, QString::fromUtf8(titles[i]), true, 9).align = HAlign::Right;
    Memo& v = l.text(fic, {i * 48.0, 0, 46, 4.5}, f(kFic, fields[i]));
    v.align = HAlign::Right;
    v.displayFormat = kMoney;
  }
  fh.addLine(QStringLiteral("LinhaFicha"), {0, 6, 190, 0});

  DataBand& gru = r->addData(QStringLiteral("MasterDataGrupo"), kGru, 10);
  Band& gh = gru.header(13);
  // NomGru is read while the report is built, not through an expression. It is empty for a
  // customer without a group and also when the group could not be read, and then the general
  // caption stands in.
  l.heading(gh, 1, d.NomGru.isEmpty() ? QStringLiteral("As lojas da rede") : d.NomGru, QStringLiteral("TitGru"));
  Memo& second = l.text(gh, {0, 7, 190, 5}, threeAddresses ? QStringLiteral("Razão social do grupo")
                                                            : QStringLiteral("Empresas do grupo"), true);
  second.name = QStringLiteral("TitGru2");
  l.text(gru, {0, 0, 20, 4.5}, f(kGru, "CODIGO"));
  l.text(gru, {22, 0, 100, 4.5}, f(kGru, "NOME"));
  l.text(gru, {124, 0, 66, 4.5}, f(kGru, "CIDADE"));
  l.text(gru, {22, 5, 100, 4.5}, f(kGru, "NOMEFAN"));
  l.text(gru, {124, 5, 40, 4.5}, f(kGru, "CGC"));
  l.text(gru, {166, 5, 24, 4.5}, f(kGru, "UF"));
  return r;
}

}  // namespace

// Must come before loadComplete, which finds the customer through QCli.
void loadCustomer(db::Connection& main, int codPos, SheetData& d) {
  load(d.QCli, main, "CLIENTE", data::Where::eq("CODIGO", codPos));
}

// Loads what the short sheet needs beyond the customer's row: the e-mail for invoices and the
// partners.
void loadSummary(db::Connection& main, int codPos, SheetData& d) {
  load(d.QCliNotFisEle, main, "CLINOTFISELE", data::Where::eq("CODCLI", codPos), {QStringLiteral("CODCLI")});
  load(d.QCliSoc, main, "CLISOC", data::Where::eq("CODCLI", codPos));
}

// Fills the sets of the complete sheet for the customer already in QCli, and returns that
// customer's code.
int loadComplete(db::Connection& main, SheetData& d) {
  const int codPos = d.QCli.value(0, QStringLiteral("CODIGO")).toInt();
  const int codGru = d.QCli.value(0, QStringLiteral("CODGRU")).toInt();
  const data::Where doCliente = data::Where::eq("CODCLI", codPos);
  // Cleared first so that a SheetData used again does not carry the group name of the previous
  // customer.
  d.NomGru.clear();
  if (codGru != 0) {
    // The group's name is only a caption, so a failure here is swallowed and the sheet goes on.
    // Errors in the loads below do reach the caller.
    try {
      if (const auto g = data::Records(main).read("GRUCLI", data::Where::eq("CODIGO", codGru)))
        d.NomGru = QStringLiteral("Nome do grupo:  ") + g->toText("DESCRICAO");
    } catch (const db::Error&) {
      d.NomGru.clear();
    }
  }
  load(d.QCliNotFisEle, main, "CLINOTFISELE", doCliente, {QStringLiteral("CODCLI")});
  load(d.QCliRefCom, main, "CLIREFCOM", doCliente, {QStringLiteral("CODCLI"), QStringLiteral("SEQ")});
  load(d.QCliSoc, main, "CLISOC", doCliente);
  load(d.QCliComFic, main, "CLICOMFIC", doCliente);
  load(d.QCliBan, main, "CLIBAN", doCliente);
  // The shops of a group are the customers with the same CODGRU. Group 0 means none, and querying
  // for it would bring in the customers that have no group, so the set is emptied instead.
  if (codGru != 0) load(d.QCliGru, main, "CLIENTE", data::Where::eq("CODGRU", codGru));
  else d.QCliGru.clear();
  // the customer's own contacts (ASSOCIA 1): a manufacturer or group with
  // the same code has contacts under that code too
  load(d.QContatos, main, "CONTATOS", data::Where::eq("CODASS", codPos).andEq("ASSOCIA", 1));
  return codPos;
}

// Only the street text is compared, and exactly. An empty billing or delivery street counts as
// different when RUA is filled, whereas the same street with another number does not.
bool enderecosDiferentes(const report::DataSet& cli) {
  const QString rua = cli.value(0, QStringLiteral("RUA")).toString();
  return rua != cli.value(0, QStringLiteral("RUACOB")).toString() || rua != cli.value(0, QStringLiteral("RUAENT")).toString();
}

std::unique_ptr<Report> frxReport1(const SheetData& d) {
  auto r = sheet(d, QStringLiteral("FICHA TÉCNICA"));
  Layout l;
  // With y at 25 the last text starts at 56 and ends at 61, just inside the 62. The two reference
  // texts may stretch.
  DataBand& cli = r->addData(QStringLiteral("MasterData1"), kCli, 62);
  const double y = customerRows(l, cli, QStringLiteral("Comp.:"));
  l.pair(cli, 0, y, QStringLiteral("Email:"), 22, f(kCli, "EMAIL"), 88);
  // This field belongs to the e-mail set, while the band runs on the customer's.
  l.pair(cli, 112, y, QStringLiteral("EmailNF:"), 18, f(kNf, "EMAIL"), 60);
  l.pair(cli, 0, y + 5, QStringLiteral("Telefone:"), 22, f(kCli, "TELEFONE"), 88);
  l.pair(cli, 112, y + 5, QStringLiteral("Celular:"), 18, f(kCli, "FAX"), 60);
  l.heading(cli, y + 12, QStringLiteral("Referência do representante"));
  l.text(cli, {0, y + 18, 190, 5}, f(kCli, "REFERENCIAREPRESENTANTE")).stretch = true;
  l.heading(cli, y + 25, QStringLiteral("Referência comercial"));
  l.text(cli, {0, y + 31, 190, 5}, f(kCli, "REFERENCIACOMERCIAL")).stretch = true;

  // There is no list heading here; each partner is set apart by the thin line at the top of the
  // band. The last row ends at 16.5 of 17.
  DataBand& soc = r->addData(QStringLiteral("MasterDataSoc"), kSoc, 17);
  soc.addLine(QStringLiteral("LinhaSocio"), {0, 1, 190, 0}).width = 0.25;
  l.pair(soc, 0, 2, QStringLiteral("Nome:"), 22, f(kSoc, "ACIONISTA"), 88);
  l.pair(soc, 112, 2, QStringLiteral("Dt.Nasc.:"), 18, f(kSoc, "DATNASC"), 60);
  l.pair(soc, 0, 7, QStringLiteral("Cnpf:"), 22, f(kSoc, "CNPF"), 88);
  l.pair(soc, 112, 7, QStringLiteral("Cargo:"), 18, f(kSoc, "CARGO"), 60);
  l.pair(soc, 0, 12, QStringLiteral("RG.:"), 22, f(kSoc, "RG"), 88);
  l.pair(soc, 112, 12, QStringLiteral("Per.Cap."), 18, f(kSoc, "PERCAP"), 60).displayFormat = QStringLiteral("#,##0.00");
  return r;
}

std::unique_ptr<Report> frxReport2(const SheetData& d) { return complete(d, false); }

std::unique_ptr<Report> frxReport2_TodosEnd(const SheetData& d) { return complete(d, true); }

}  // namespace registry::customersheet
