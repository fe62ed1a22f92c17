/*
 * Prints a customer's sheet through window 107 and checks the words of the PDF that comes out.
 * Each test fills CLIENTE and its lists in an installation of its own, then print() opens the
 * window and clicks one of the two buttons. The hook set in SetUp catches the preview and writes
 * its document to a temporary PDF, which pdftotext turns back into text. The checks look at which
 * words are there and in what order, not at positions. Rows must be inserted before print(),
 * because the click produces the sheet at once.
 */
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "ReportTestUtil.h"
#include "platform/db/Db.h"
#include "platform/ui/ReportPreview.h"
#include "registry/customersheet/RepIteDet107.h"
#include "support/TestEnv.h"

// Its own namespace: the files of this program are compiled in batches.
namespace test_customer_sheet {

namespace {

// The columns that differ between tests; insert() gives the rest of the row constant values. An
// invalid codGru stands for a customer without a group.
struct Customer {
  int codigo;
  QString nome;
  QString rua, ruaCob, ruaEnt;
  QVariant codGru;
  QString parecer;
};

// With the defaults all three streets are "..", hence equal, which is the case where the complete
// sheet leaves out the billing and delivery addresses.
void insert(db::Connection& c, int codigo, const QString& nome, const QString& rua = QStringLiteral(".."),
            const QString& ruaCob = QStringLiteral(".."), const QString& ruaEnt = QStringLiteral(".."),
            const QVariant& codGru = QVariant(), const QString& parecer = QStringLiteral("..")) {
  const Customer k{codigo, nome, rua, ruaCob, ruaEnt, codGru, parecer};
  // The three addresses carry different numbers (100, 200, 300) and two of them different cities,
  // so a printed line tells which address it came from even when the streets are equal. :NOME
  // stands twice in the statement and is bound once.
  db::Query q(c, QStringLiteral(
                     "insert into CLIENTE (CODIGO, NOME, NOMEFAN, CGC, IE, RUA, NUMERO, COMPLEMENTO, BAIRRO, CIDADE, UF, "
                     "CEP, TELEFONE, FAX, EMAIL, CONTATO, SUFRAMA, RUACOB, NUMEROCOB, CIDADECOB, UFCOB, RUAENT, "
                     "NUMEROENT, CIDADEENT, UFENT, CODGRU, REFERENCIAREPRESENTANTE, REFERENCIACOMERCIAL) values (:COD, :NOME, "
                     "'Fantasia ' || :NOME, '12.345.678/0001-90', 'ISENTO', :RUA, '100', 'Sala 2', 'Centro', "
                     "'Curitiba', 'PR', '80000-000', '(41) 3333-4444', '(41) 99999-0000', 'loja@exemplo.com.br', "
                     "'Ana', '..', :RUACOB, '200', 'Londrina', 'PR', :RUAENT, '300', 'Maringá', 'PR', :GRU, :PAR, :RC)"));
  q.bind(QStringLiteral("COD"), k.codigo).bind(QStringLiteral("NOME"), k.nome).bind(QStringLiteral("RUA"), k.rua);
  q.bind(QStringLiteral("RUACOB"), k.ruaCob).bind(QStringLiteral("RUAENT"), k.ruaEnt);
  // A missing group must reach the column as a typed null; a 0 would be a group code like another.
  if (k.codGru.isValid()) q.bind(QStringLiteral("GRU"), k.codGru);
  else q.bindNull(QStringLiteral("GRU"), QMetaType::Int);
  q.bindBlobText(QStringLiteral("PAR"), k.parecer).bindBlobText(QStringLiteral("RC"), QStringLiteral("Referências ok"));
  q.exec();
}

void exec(db::Connection& c, const QString& sql) { db::execute(c, sql); }

// The words of a text in the order they appear, one blank between them.
QString flat(const QString& s) { return s.simplified(); }

// True when every piece appears in the text after the previous one.
::testing::AssertionResult inOrder(const QString& text, const QStringList& pieces) {
  // The search resumes after the end of the previous match, so pieces cannot overlap and a piece
  // listed twice must occur twice. Taking the earliest match each time is enough: if the pieces
  // fit in order anywhere, they fit this way.
  int at = 0;
  for (const QString& p : pieces) {
    const int i = text.indexOf(p, at);
    if (i < 0) return ::testing::AssertionFailure() << "missing or out of order: " << p.toStdString() << "\nin: " << text.toStdString();
    at = i + p.size();
  }
  return ::testing::AssertionSuccess();
}

class CustomerSheet : public ::testing::Test {
 protected:
  void SetUp() override {
    // Stands in for the user at each modal window: a preview is written to a PDF, and whatever
    // opens is answered with 0, QDialog::Rejected. The file number is the count of PDFs so far, so
    // a second print would not overwrite the first.
    dlg.onModal = [this](QDialog* d) {
      if (auto* p = qobject_cast<ui::ReportPreview*>(d)) {
        const QString pdf = dir.filePath(QStringLiteral("ficha%1.pdf").arg(pdfs.size()));
        EXPECT_TRUE(p->document().writePdf(pdf));
        pdfs << pdf;
      }
      return 0;
    };
  }
  // Opens window 107 for a customer, presses a button, returns the PDF's text.
  QString print(int codigo, bool complete) {
    auto* w = new TRepForDet107;
    // The customer is handed over as a property before the window is shown and the button clicked.
    w->setProperty("CodPos", codigo);
    w->show();
    (complete ? w->SpeedButton1 : w->SpeedButton2)->click();
    w->close();
    // Without a preview there is no PDF, and the empty text makes the first inOrder() piece fail
    // instead of last() being called on an empty list.
    return pdfs.isEmpty() ? QString() : reporttest::pdfText(pdfs.last());
  }

  testsupport::TestInstallation inst;
  testsupport::ScriptedDialogs dlg;
  // The directory goes away with the fixture, so the paths in pdfs are good only while the test
  // runs.
  QTemporaryDir dir;
  QStringList pdfs;
};

}  // namespace

TEST_F(CustomerSheet, TheCompleteSheetWithThreeAddressesPrintsTheListsTheCustomerHas) {
  db::Connection& m = inst.dm().main();
  // Only the billing street differs; the delivery street equals the main one. One difference is
  // enough for both extra addresses to be printed.
  insert(m, 10, QStringLiteral("LOJA CENTRAL LTDA"), QStringLiteral("Rua A"), QStringLiteral("Rua B"), QStringLiteral("Rua A"),
         5, QStringLiteral("Bom pagador, compra todo mês."));
  insert(m, 11, QStringLiteral("FILIAL NORTE"), QStringLiteral("Rua C"), QStringLiteral("Rua C"), QStringLiteral("Rua C"), 5);
  // Group 6, while the printed customer is in group 5: this name must not appear in the group's
  // list.
  insert(m, 12, QStringLiteral("OUTRA REDE"), QStringLiteral(".."), QStringLiteral(".."), QStringLiteral(".."), 6);
  exec(m, QStringLiteral("insert into GRUCLI values (5, 'REDE SUL', 0)"));
  exec(m, QStringLiteral("insert into CLINOTFISELE values (10, 1, 'nfe@loja.com.br')"));
  // Inserted with SEQ 2 before SEQ 1, and "DOIS" also sorts before "UM" as text, so only ordering
  // by SEQ prints FORNECEDOR UM first.
  exec(m, QStringLiteral("insert into CLIREFCOM (CODCLI, SEQ, NOME, CIDADE, TELEFONE) values (10, 2, 'FORNECEDOR DOIS', 'Joinville', '47 1')"));
  exec(m, QStringLiteral("insert into CLIREFCOM (CODCLI, SEQ, NOME, CIDADE, TELEFONE) values (10, 1, 'FORNECEDOR UM', 'Blumenau', '47 2')"));
  exec(m, QStringLiteral("insert into CLISOC (CODCLI, SEQ, ACIONISTA, CNPF, RG, PERCAP, TELEFONE, CELULAR) values "
                         "(10, 1, 'JOSÉ DA SILVA', '12345678901', '1234567', 60, '41 5', '41 6')"));
  exec(m, QStringLiteral("insert into CONTATOS values (1, 1, 10, 'Maria Compras', 'Compradora', '41 7', '', '41 8', "
                         "'maria@loja.com.br', '01/02', '')"));
  // Same customer, but the second value is 0 where the contact above has 1; the checks below
  // expect this one to be left out.
  exec(m, QStringLiteral("insert into CONTATOS values (2, 0, 10, 'Contato da fábrica', 'Vendas', '', '', '', '', '', '')"));
  exec(m, QStringLiteral("insert into CLICOMFIC (CODCLI, CAPITALINICIAL, CAPITALGIRO, ESTOQUEATUAL, CREDITO) values "
                         "(10, 150000.5, 20000, 0, 1234.56)"));

  const QString text = flat(print(10, true));
  EXPECT_TRUE(inOrder(text, {
      QStringLiteral("FICHA TÉCNICA COMPLETA"), QStringLiteral("Nome: LOJA CENTRAL LTDA"),
      QStringLiteral("Endereço.: Rua A, 100 Compl.: Sala 2"), QStringLiteral("Contato: Ana"),
      QStringLiteral("Endereço cobrança"), QStringLiteral("Endereço.: Rua B, 200"), QStringLiteral("Endereço entrega"),
      QStringLiteral("Cidade: Maringá Uf.: PR"), QStringLiteral("Emai N.F.Elet. nfe@loja.com.br"),
      QStringLiteral("Ref.Comercial"), QStringLiteral("FORNECEDOR UM Blumenau"), QStringLiteral("FORNECEDOR DOIS Joinville"),
      QStringLiteral("Parecer do representante"), QStringLiteral("Bom pagador, compra todo mês."),
      QStringLiteral("Sócios"), QStringLiteral("JOSÉ DA SILVA 1234567 12345678901"), QStringLiteral("Percentual capital: 60,00"),
      QStringLiteral("Contatos"), QStringLiteral("Maria Compras Compradora"), QStringLiteral("maria@loja.com.br"),
      QStringLiteral("Capital Inicial Capital giro Estoque Credito"), QStringLiteral("150.000,50 20.000,00 0,00 1.234,56"),
      QStringLiteral("Nome do grupo: REDE SUL"), QStringLiteral("Razão social do grupo"),
      QStringLiteral("10 LOJA CENTRAL LTDA"), QStringLiteral("11 FILIAL NORTE"), QStringLiteral("Pagina 1 de 1")}));
  // There are no bank rows, so no "Bancos" heading. The last two headings belong to a group code
  // without a GRUCLI row, and group 5 has one.
  for (const char* absent : {"Bancos", "Contato da fábrica", "OUTRA REDE", "As lojas da rede", "Empresas do grupo"})
    EXPECT_FALSE(text.contains(QString::fromUtf8(absent))) << absent;
}

TEST_F(CustomerSheet, OneStreetAndNoListsPrintTheShortCompleteSheetWithoutHeadings) {
  // All defaults: one street three times, no group and no list rows, so each optional heading must
  // be gone.
  insert(inst.dm().main(), 20, QStringLiteral("CLIENTE SOZINHO"));
  const QString text = flat(print(20, true));
  EXPECT_TRUE(inOrder(text, {QStringLiteral("FICHA TÉCNICA COMPLETA"), QStringLiteral("Nome: CLIENTE SOZINHO"),
                             QStringLiteral("Emai N.F.Elet."), QStringLiteral("Parecer do representante"),
                             QStringLiteral("Pagina 1 de 1")}));
  for (const char* absent : {"Endereço cobrança", "Endereço entrega", "Bancos", "Ref.Comercial", "Sócios", "Contatos",
                             "Capital Inicial", "As lojas da rede", "Empresas do grupo"})
    EXPECT_FALSE(text.contains(QString::fromUtf8(absent))) << absent;
}

TEST_F(CustomerSheet, AGroupCodeWithoutItsGroupKeepsTheHeadingAndListsTheCustomers) {
  db::Connection& m = inst.dm().main();
  // Nothing is inserted into GRUCLI for 99. The customers sharing the code are still listed, but
  // there is no group name to print.
  insert(m, 30, QStringLiteral("LOJA TRINTA"), QStringLiteral(".."), QStringLiteral(".."), QStringLiteral(".."), 99);
  insert(m, 31, QStringLiteral("LOJA TRINTA E UM"), QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("Z"), 99);
  const QString text = flat(print(30, true));
  EXPECT_TRUE(inOrder(text, {QStringLiteral("As lojas da rede"), QStringLiteral("Empresas do grupo"),
                             QStringLiteral("30 LOJA TRINTA"), QStringLiteral("31 LOJA TRINTA E UM")}));
  EXPECT_FALSE(text.contains(QStringLiteral("Nome do grupo")));
}

TEST_F(CustomerSheet, TheSummaryPrintsEveryPartnerAndCountsItsPages) {
  db::Connection& m = inst.dm().main();
  insert(m, 40, QStringLiteral("LOJA QUARENTA"), QStringLiteral("Rua A"), QStringLiteral("Rua B"), QStringLiteral("Rua C"),
         QVariant(), QStringLiteral("Cliente antigo."));
  exec(m, QStringLiteral("insert into CLINOTFISELE values (40, 0, 'nf40@loja.com.br')"));
  // Twenty partners are more than the first page holds, which forces the second page. The name is
  // padded to two digits, so 1 gives "SÓCIO 01".
  for (int i = 1; i <= 20; ++i)
    exec(m, QStringLiteral("insert into CLISOC (CODCLI, SEQ, ACIONISTA, CNPF, RG, DATNASC, CARGO, PERCAP) values "
                           "(40, %1, 'SÓCIO %2', '1', '2', '01/01/1970', 'Diretor', 5)")
                .arg(i)
                .arg(i, 2, 10, QLatin1Char('0')));
  // The returned text is not used: this test needs the pages apart, so it reads the file again
  // with pdfPages().
  print(40, false);
  ASSERT_EQ(pdfs.size(), 1);
  const QStringList pages = reporttest::pdfPages(pdfs.first());
  ASSERT_EQ(pages.size(), 2);
  const QString first = flat(pages.at(0));
  EXPECT_TRUE(inOrder(first, {QStringLiteral("FICHA TÉCNICA"), QStringLiteral("Nome: LOJA QUARENTA"),
                              QStringLiteral("Endereço.: Rua A, 100 Comp.: Sala 2"),
                              QStringLiteral("Email: loja@exemplo.com.br EmailNF: nf40@loja.com.br"),
                              QStringLiteral("Referência do representante"), QStringLiteral("Cliente antigo."),
                              QStringLiteral("Referência comercial"), QStringLiteral("Referências ok"),
                              QStringLiteral("Nome: SÓCIO 01 Dt.Nasc.: 01/01/1970"), QStringLiteral("Per.Cap. 5,00"),
                              QStringLiteral("Pagina 1 de 2")}));
  // "FICHA TÉCNICA" is also the start of the complete sheet's title, so the match above would not
  // tell the two sheets apart without this.
  EXPECT_FALSE(first.contains(QStringLiteral("COMPLETA")));
  EXPECT_TRUE(inOrder(flat(pages.at(1)), {QStringLiteral("SÓCIO 20"), QStringLiteral("Pagina 2 de 2")}));
  EXPECT_FALSE(pages.at(1).contains(QStringLiteral("FICHA TÉCNICA")));  // the title is the first page's
}

}  // namespace test_customer_sheet
