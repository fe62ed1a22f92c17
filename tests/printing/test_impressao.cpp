// The print procedure: where PDFs and their hand-off file go, the preview
// and the printer, the order of the items, the address variant, the PDF
// copy of the order window, and what bad input gives.
#include <QRegularExpression>
#include <QPrintDialog>
#include <gtest/gtest.h>

#include "PrintFixture.h"
#include "platform/ui/ReportPreview.h"
#include "docwindow/Acoes.h"
#include "printing/Catalogo.h"

using namespace printfixture;
using printing::Destino;

namespace {

class Procedimento : public ::testing::Test {
 protected:
  void SetUp() override {
    c.cadastros();
    c.pedido();
  }
  printing::Resultado imprime(Destino destino, int layout = -1, const QString& arquivo = {}, int pedido = kPedido,
                              documents::Kind kind = documents::Kind::Order) {
    printing::Opcoes o;
    o.layout = layout;
    o.arquivoPdf = arquivo;
    return printing::imprimeDocumento(c.dm, kind, pedido, destino, o);
  }
  void cliente(const data::Values& v) { c.atualiza("CLIENTE", data::Where::eq("CODIGO", kCliente), v); }
  QString email(const QString& nome = {}) const { return inst.file(QStringLiteral("Email/") + nome); }

  testsupport::TestInstallation inst;
  Cenario c{inst};
  QTemporaryDir dir;
};

QString conteudo(const QString& arquivo) {
  QFile f(arquivo);
  return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QStringLiteral("<ausente>");
}

}  // namespace

TEST(Nomes, HandOffFileAndPdfNames) {
  EXPECT_EQ(printing::arquivoPassagem(0), QStringLiteral("ArqTra.TXT"));
  EXPECT_EQ(printing::arquivoPassagem(7), QStringLiteral("ArqTra007.TXT"));
  EXPECT_EQ(printing::arquivoPassagem(1234), QStringLiteral("ArqTra1234.TXT"));
  EXPECT_EQ(printing::nomeBasePdf(printing::perfilPedido(), 1234, QDateTime(QDate(2026, 12, 16), QTime(9, 30, 15))),
            QStringLiteral("P1234_16122026093015"));
  EXPECT_EQ(printing::nomeCopia(printing::perfilPedido(), 7, QStringLiteral("LOJA A/B: \"C\"")),
            QStringLiteral("PED_7_LOJA A_B_ _C_.pdf"));
}

TEST(Nomes, AddressVariant) {
  const QVariant nulo;
  auto R = [](const char* s) { return QVariant(QString::fromUtf8(s)); };
  const struct {
    QVariant tipEnd, rua, cob, ent;
    int variante;
  } casos[] = {
      {0, R("Rua A"), R("Rua B"), R("Rua A"), 0},  // a billing street of its own
      {0, R("Rua A"), R("Rua A"), R("Rua C"), 0},
      {1, R("Rua A"), R("Rua B"), R("Rua C"), 1},
      {0, R("Rua A"), nulo, R(".."), 1},        // null, ".." and empty are the main street
      {0, R("Rua A"), R(""), R("Rua A"), 1},
      {2, R("Rua A"), R("Rua B"), R("Rua A"), 2},  // a variant no two-report layout has
      {2, R("Rua A"), R("Rua A"), R("Rua A"), 1},
      {nulo, R("Rua A"), R("Rua B"), R("Rua C"), printing::kSemVariante},  // no TIPEND: no separate-address variant
      {nulo, R("Rua A"), R("Rua A"), R(".."), 1},
  };
  for (const auto& k : casos)
    EXPECT_EQ(printing::varianteEndereco(k.tipEnd, k.rua, k.cob, k.ent), k.variante)
        << k.tipEnd.toString().toStdString() << " " << k.cob.toString().toStdString() << " " << k.ent.toString().toStdString();
}

TEST_F(Procedimento, APdfGoesToTheEmailFolderNamedByTheHandOffFile) {
  inst.session().CodUsu = 7;
  const auto r = imprime(Destino::Pdf);  // the manufacturer's layout: 2
  ASSERT_TRUE(r.ok) << r.erro.toStdString();
  const QFileInfo pdf(r.pdf);
  EXPECT_EQ(pdf.absolutePath(), QFileInfo(email()).absolutePath());
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^P1234_\\d{14}\\.pdf$")).match(pdf.fileName()).hasMatch())
      << pdf.fileName().toStdString();
  EXPECT_EQ(conteudo(email(QStringLiteral("ArqTra007.TXT"))), pdf.completeBaseName() + QStringLiteral("\r\n"));
  EXPECT_TRUE(reporttest::pdfText(r.pdf).contains(QStringLiteral("Des.mul.")));
  EXPECT_EQ(r.nomeCliente, QStringLiteral("LOJA DA ESQUINA LTDA"));

  // a preview takes the hand-off file away and leaves none
  testsupport::ScriptedDialogs dlg;
  int paginas = 0;
  dlg.onModal = [&](QDialog* d) {
    if (auto* p = qobject_cast<ui::ReportPreview*>(d)) paginas = p->document().pageCount();
    return 0;
  };
  EXPECT_TRUE(imprime(Destino::Visualizacao, 0).ok);
  EXPECT_EQ(paginas, 1);
  EXPECT_FALSE(QFileInfo::exists(email(QStringLiteral("ArqTra007.TXT"))));

  // the printer: closing its dialog prints nothing and is no error
  bool perguntou = false;
  dlg.onModal = [&](QDialog* d) {
    perguntou = qobject_cast<QPrintDialog*>(d) != nullptr;
    return int(QDialog::Rejected);
  };
  const auto p = imprime(Destino::Impressora, 4);
  EXPECT_TRUE(perguntou);
  EXPECT_TRUE(p.cancelado && !p.ok && p.erro.isEmpty());
}

TEST_F(Procedimento, ItemsPrintInTheOrderTheManufacturerAsks) {
  // a manufacturer without settings gets its row of 70 '0' and prints with every option off
  db::execute(c.dm.trans(), QStringLiteral("delete from PAREMP"));
  const QStringList item = {QStringLiteral("1 SAN-100"), QStringLiteral("2 BOT-200"), QStringLiteral("3 CAM-300")};
  EXPECT_TRUE(emOrdem(c.texto(2), {item[0], item[1], item[2]}));
  EXPECT_EQ(db::scalar(c.dm.trans(), QStringLiteral("select PARAMETRO from PAREMP where CODIGO = 10"))->toString(),
            QString(70, QLatin1Char('0')));
  c.parEmp({{5, '1'}});  // by product code
  EXPECT_TRUE(emOrdem(c.texto(2), {item[1], item[2], item[0]}));
  c.parEmp({{5, '1'}, {10, '1'}});  // by description, which wins
  EXPECT_TRUE(emOrdem(c.texto(2), {item[1], item[0], item[2]}));
}

TEST_F(Procedimento, TheAddressVariantChoosesTheLayoutsReport) {
  const QString entrega = QStringLiteral("Endereço entrega");
  EXPECT_TRUE(c.texto(0).contains(entrega));
  c.representada({{"TIPEND", 1}});
  EXPECT_FALSE(c.texto(0).contains(entrega));
  // a two-report layout has no report for variant 2; a one-report layout serves it
  c.representada({{"TIPEND", 2}});
  auto r = imprime(Destino::Pdf, 0, dir.filePath(QStringLiteral("v2.pdf")));
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.erro, QStringLiteral("Layout de relatório 0/2 não existe."));
  EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("v2.pdf"))));
  EXPECT_TRUE(imprime(Destino::Pdf, 9, dir.filePath(QStringLiteral("v9.pdf"))).ok);
  // billing and delivery at the main street: one address whatever TIPEND says
  c.representada({{"TIPEND", 0}});
  cliente({{"RUACOB", ".."}, {"RUAENT", ""}});
  EXPECT_FALSE(c.texto(0).contains(entrega));
}

TEST_F(Procedimento, BadInputGivesAClearMessageAndNoPdf) {
  const QString pdf = dir.filePath(QStringLiteral("x.pdf"));
  auto r = imprime(Destino::Pdf, 2, pdf, 999);
  EXPECT_EQ(r.erro, QStringLiteral("Pedido 999 não existe; nada foi impresso."));
  r = imprime(Destino::Pdf, 21, pdf);
  EXPECT_EQ(r.erro, QStringLiteral("Layout de relatório 21/0 não existe."));
  EXPECT_FALSE(QFileInfo::exists(pdf));

  // a PDF folder that cannot be written: the message, and nothing left in it
  QFile bloqueio(dir.filePath(QStringLiteral("arquivo")));
  ASSERT_TRUE(bloqueio.open(QIODevice::WriteOnly));
  bloqueio.close();
  r = imprime(Destino::Pdf, 2, dir.filePath(QStringLiteral("arquivo/pedido.pdf")));
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(r.erro.startsWith(QStringLiteral("Não foi possível gravar o arquivo"))) << r.erro.toStdString();
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList{QStringLiteral("arquivo")});
  // the e-mail folder cannot be made: a file has its name
  QFile email(inst.file(QStringLiteral("Email")));
  ASSERT_TRUE(email.open(QIODevice::WriteOnly));
  email.close();
  r = imprime(Destino::Pdf, 2);
  EXPECT_EQ(r.erro, QStringLiteral("Não Pude Criar o diretório ") + inst.file(QStringLiteral("Email")));

  // a logo no one can read: the document goes without it, and says so
  c.atualiza("USUARIO", data::Where::eq("CODIGO", 1), {{"PRIORIDADE", 2}, {"FIGURA", QVariant(QByteArray("not a picture"))}});
  r = imprime(Destino::Pdf, 2, pdf);
  ASSERT_TRUE(r.ok) << r.erro.toStdString();
  EXPECT_TRUE(QFileInfo::exists(pdf));
  EXPECT_EQ(r.avisos, QStringList{QStringLiteral("O logotipo da empresa não pôde ser lido; o documento sai sem ele.")});
}

TEST_F(Procedimento, ABlankFolderIsNoFolderForThePdfCopy) {
  // ".." is what a blank field is stored as: the folder above the working
  // one would take the copy
  const QString acima = QFileInfo(inst.folder()).absolutePath();
  auto pdfsAcima = [&] { return QDir(acima).entryList({QStringLiteral("*.pdf")}, QDir::Files); };
  const QStringList antes = pdfsAcima();
  for (const char* branco : {"..", " .. ", ".", "..\\", ""}) {
    c.representada({{"DIREMAIL", branco}});
    const auto k = printing::copiaPdf(c.dm, documents::Kind::Order, kPedido, 2, [] { return true; });
    EXPECT_EQ(k.situacao, printing::Copia::Situacao::SemPasta) << branco;
    EXPECT_EQ(k.mensagem, QStringLiteral("COPIA NÃO REALIZADA - VERIFIQUE CONFIGURAÇÃO EM AJUSTAR!!!")) << branco;
  }
  // a folder file whose line is blank falls to the manufacturer's folder
  QFile arq(inst.file(QStringLiteral("ArqConPas.txt")));
  ASSERT_TRUE(arq.open(QIODevice::WriteOnly));
  arq.write("..\r\n");
  arq.close();
  const auto k = printing::copiaPdf(c.dm, documents::Kind::Order, kPedido, 2, [] { return true; });
  EXPECT_EQ(k.situacao, printing::Copia::Situacao::SemPasta);
  EXPECT_EQ(pdfsAcima(), antes);
}

TEST_F(Procedimento, ThePdfCopyGoesToTheFolderOfArqConPasOrOfTheManufacturer) {
  int perguntas = 0;
  bool resposta = false;
  auto substituir = [&] {
    ++perguntas;
    return resposta;
  };
  auto copia = [&] { return printing::copiaPdf(c.dm, documents::Kind::Order, kPedido, 2, substituir); };
  auto semPdfsNoEmail = [&] { return QDir(email()).entryList({QStringLiteral("*.pdf")}, QDir::Files).isEmpty(); };

  // no folder file and the manufacturer's folder missing
  auto k = copia();
  EXPECT_EQ(k.situacao, printing::Copia::Situacao::SemPasta);
  EXPECT_EQ(k.mensagem, QStringLiteral("COPIA NÃO REALIZADA - VERIFIQUE CONFIGURAÇÃO EM AJUSTAR!!!"));
  EXPECT_TRUE(semPdfsNoEmail());
  QDir().mkpath(inst.file(QStringLiteral("CopiasRep")));
  k = copia();
  EXPECT_EQ(k.situacao, printing::Copia::Situacao::Copiada);
  EXPECT_EQ(k.mensagem, QStringLiteral("COPIA E F E T I V A D A !!! Para: C:\\RepPelm\\CopiasRep\\"));
  EXPECT_EQ(k.arquivo, inst.file(QStringLiteral("CopiasRep/PED_1234_LOJA DA ESQUINA LTDA.pdf")));
  EXPECT_TRUE(reporttest::pdfText(k.arquivo).contains(QStringLiteral("4711 - LOJA DA ESQUINA LTDA")));

  // ArqConPas.TXT names the folder first
  QDir().mkpath(inst.file(QStringLiteral("Copias")));
  QFile arq(inst.file(QStringLiteral("ArqConPas.txt")));
  ASSERT_TRUE(arq.open(QIODevice::WriteOnly));
  arq.write("C:\\RepPelm\\Copias\r\n");
  arq.close();
  k = copia();
  EXPECT_EQ(k.situacao, printing::Copia::Situacao::Copiada);
  const QString alvo = inst.file(QStringLiteral("Copias/PED_1234_LOJA DA ESQUINA LTDA.pdf"));
  EXPECT_EQ(k.arquivo, alvo);
  EXPECT_EQ(perguntas, 0);

  // the same name again: asked; No keeps the file, Yes replaces it
  QFile antigo(alvo);
  ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
  antigo.write("antigo");
  antigo.close();
  k = copia();
  EXPECT_EQ(k.situacao, printing::Copia::Situacao::Mantida);
  EXPECT_EQ(k.mensagem, QStringLiteral("#Atenção# - Cópia não realizada."));
  EXPECT_EQ(conteudo(alvo), QStringLiteral("antigo"));
  resposta = true;
  k = copia();
  EXPECT_EQ(k.situacao, printing::Copia::Situacao::Substituida);
  EXPECT_EQ(k.mensagem, QStringLiteral("Arquivo substituído com sucesso. Para: C:\\RepPelm\\Copias\\"));
  EXPECT_TRUE(conteudo(alvo).startsWith(QStringLiteral("%PDF")));
  EXPECT_EQ(perguntas, 2);
  EXPECT_TRUE(semPdfsNoEmail());

  // a customer's name never leads the copy out of the folder
  cliente({{"NOME", "../FORA/LOJA"}});
  k = copia();
  EXPECT_EQ(k.arquivo, inst.file(QStringLiteral("Copias/PED_1234_.._FORA_LOJA.pdf")));
  EXPECT_TRUE(QFileInfo::exists(k.arquivo));
}

// What the entry windows' buttons call is this procedure, installed as the
// program starts: the preview shows the document, the copy says where it went.
TEST_F(Procedimento, TheEntryWindowsButtonsPrintThroughThisProcedure) {
  ASSERT_TRUE(docwindow::acoes().imprime && docwindow::acoes().copiaPdf);
  testsupport::ScriptedDialogs dlg;
  int paginas = 0;
  dlg.onModal = [&](QDialog* d) {
    if (auto* p = qobject_cast<ui::ReportPreview*>(d)) paginas = p->document().pageCount();
    return 0;
  };
  docwindow::visualiza(documents::orderKind(), kPedido, 2, QStringLiteral("do pedido"));
  EXPECT_EQ(paginas, 1);
  EXPECT_EQ(dlg.texts(), QStringList{QString()});  // the preview alone, no message

  dlg.clear();
  QDir().mkpath(inst.file(QStringLiteral("CopiasRep")));
  docwindow::copiaPdf(documents::orderKind(), kPedido, 2, QStringLiteral("do pedido"));
  EXPECT_EQ(dlg.texts(), QStringList{QStringLiteral("COPIA E F E T I V A D A !!! Para: C:\\RepPelm\\CopiasRep\\")});
  EXPECT_TRUE(QFileInfo::exists(inst.file(QStringLiteral("CopiasRep/PED_1234_LOJA DA ESQUINA LTDA.pdf"))));

  // a document that is not there: said, nothing written
  dlg.clear();
  docwindow::visualiza(documents::orderKind(), 999999, 2, QStringLiteral("do pedido"));
  EXPECT_EQ(dlg.texts().size(), 1);
}

namespace {

// The same procedure for quote 1234, written into the quote tables.
class ProcedimentoOrcamento : public ::testing::Test {
 protected:
  void SetUp() override {
    c.cadastros();
    c.pedido();
  }
  testsupport::TestInstallation inst;
  Cenario c{inst, documents::Kind::Quote};
};

}  // namespace

// A quote's PDF is ORC + number + stamp, named in the hand-off file; a quote
// without items prints nothing, says so and leaves the hand-off file alone;
// a quote that does not exist says that.
TEST_F(ProcedimentoOrcamento, PdfNamesAndAQuoteWithoutItems) {
  inst.session().CodUsu = 7;
  auto r = printing::imprimeDocumento(c.dm, documents::Kind::Quote, kPedido, Destino::Pdf);
  ASSERT_TRUE(r.ok) << r.erro.toStdString();
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^ORC1234_\\d{14}\\.pdf$")).match(QFileInfo(r.pdf).fileName()).hasMatch())
      << r.pdf.toStdString();
  const QString passagem = inst.file(QStringLiteral("Email/ArqTra007.TXT"));
  EXPECT_EQ(conteudo(passagem), QFileInfo(r.pdf).completeBaseName() + QStringLiteral("\r\n"));
  EXPECT_TRUE(reporttest::pdfText(r.pdf).contains(QStringLiteral("Orçamento:")));

  c.cabecalho(77);
  r = printing::imprimeDocumento(c.dm, documents::Kind::Quote, 77, Destino::Pdf);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.erro, QStringLiteral("ERRO - PROVAVELMENTE VC NÃO TEM ITEM NO ORÇAMENTO"));
  EXPECT_TRUE(QFileInfo::exists(passagem));
  r = printing::imprimeDocumento(c.dm, documents::Kind::Quote, 999, Destino::Pdf);
  EXPECT_EQ(r.erro, QStringLiteral("Orçamento 999 não existe; nada foi impresso."));
}

// The quote window's buttons: the preview, and the copy into the folder of
// ArqConPasOrc.TXT (the orders' file is not the quotes') named Orc_.
TEST_F(ProcedimentoOrcamento, TheQuoteWindowsButtonsPrintAndCopy) {
  ASSERT_TRUE(docwindow::acoes().imprime && docwindow::acoes().copiaPdf);
  testsupport::ScriptedDialogs dlg;
  int paginas = 0;
  dlg.onModal = [&](QDialog* d) {
    if (auto* p = qobject_cast<ui::ReportPreview*>(d)) paginas = p->document().pageCount();
    return 0;
  };
  docwindow::visualiza(documents::quoteKind(), kPedido, 0, QStringLiteral("do orçamento"));
  EXPECT_EQ(paginas, 1);

  auto escreve = [&](const char* nome, const QByteArray& linha) {
    QFile f(inst.file(QLatin1String(nome)));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(linha);
  };
  QDir().mkpath(inst.file(QStringLiteral("CopiasOrc")));
  escreve("ArqConPas.TXT", "C:\\RepPelm\\NaoEsta\r\n");
  escreve("ArqConPasOrc.TXT", "C:\\RepPelm\\CopiasOrc\r\n");
  dlg.clear();
  docwindow::copiaPdf(documents::quoteKind(), kPedido, 3, QStringLiteral("do orçamento"));
  EXPECT_EQ(dlg.texts(), QStringList{QStringLiteral("COPIA E F E T I V A D A !!! - PARA: C:\\RepPelm\\CopiasOrc\\")});
  const QString copia = inst.file(QStringLiteral("CopiasOrc/Orc_1234_LOJA DA ESQUINA LTDA.pdf"));
  ASSERT_TRUE(QFileInfo::exists(copia));
  const QString texto = reporttest::pdfText(copia).simplified();
  EXPECT_TRUE(texto.contains(QStringLiteral("A 33 34 35 36 37 38 39 40 41 42 43 44 45 46 47"))) << texto.toStdString();
}

// Where the quote's layouts differ from the order's: with position 6 the
// customer line of layout 1 carries the own code after the number at the
// manufacturer, layout 0's does not; layout 5 hides its item numbers in
// both address variants when the manufacturer says so.
TEST_F(ProcedimentoOrcamento, TheQuotesOwnDifferencesOnTheSharedLayouts) {
  c.parEmp({{6, '1'}});
  EXPECT_TRUE(c.texto(1).contains(QStringLiteral("4711 / 42 - LOJA DA ESQUINA LTDA")));
  const QString zero = c.texto(0);
  EXPECT_TRUE(zero.contains(QStringLiteral("4711 - LOJA DA ESQUINA LTDA")));
  EXPECT_FALSE(zero.contains(QStringLiteral("4711 / 42")));
  for (int tipEnd : {0, 1}) {
    c.representada({{"TIPEND", tipEnd}, {"ITEM", "N"}});
    EXPECT_TRUE(c.texto(5).contains(QStringLiteral("1 SAN-100"))) << tipEnd;
    c.representada({{"ITEM", "S"}});
    const QString t = c.texto(5);
    EXPECT_TRUE(t.contains(QStringLiteral("SAN-100")) && !t.contains(QStringLiteral("1 SAN-100"))) << tipEnd << t.toStdString();
  }
}
