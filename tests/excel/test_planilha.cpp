/*
 * Checks reading and writing of spreadsheets from both sides: what excel::NovaPlanilha writes is
 * read back by openpyxl and by excel::leFolha, and workbooks that Python scripts build are read by
 * leFolha. Tests that need files keep them in their own QTemporaryDir and pass the path to the
 * script as an argument. NovaPlanilha counts rows and columns from 1, while Folha and the sheet
 * index of leFolha count from 0: cell A8 is written as (8, 1) and read as (7, 0). Failures are
 * compared by a piece of their message, fetched through erroAo.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>

#include "platform/excel/NovaPlanilha.h"
#include "platform/excel/Planilha.h"
#include "excel/Python.h"

using excel::Celula;
using excel::Folha;
using excel::Tipo;
using testexcel::python;
using testexcel::pythonJson;

namespace {

// Runs f and gives the text of the excel::Erro it throws. When nothing is thrown the result is
// empty, so a caller that looks for a non-empty fragment fails rather than passes.
QString erroAo(const std::function<void()>& f) {
  try {
    f();
  } catch (const excel::Erro& e) {
    return e.texto();
  }
  return {};
}

}  // namespace

TEST(Planilha, NumerosEDatasNaFormaDaGrade) {
  struct Caso {
    double v;
    const char* texto;
  };
  // Numbers come out with a decimal comma, no thousands dots, no exponent, and 15 significant
  // digits: 0.1 + 0.2 is 0.30000000000000004 and shows as 0,3, and the sixteenth digit of
  // 7891234567890123 is rounded to 0.
  for (const Caso& c : std::initializer_list<Caso>{{1234.5, "1234,5"},
                                                   {3, "3"},
                                                   {-0.25, "-0,25"},
                                                   {0.1 + 0.2, "0,3"},
                                                   {1e-5, "0,00001"},
                                                   {1e20, "100000000000000000000"},
                                                   {7891234567890123.0, "7891234567890120"},
                                                   {0, "0"}})
    EXPECT_EQ(excel::textoDeNumero(c.v), QString::fromUtf8(c.texto)) << c.v;

  struct Lido {
    const char* texto;
    std::optional<double> v;
  };
  // With a comma present, dots group thousands and the comma is the decimal mark. Without one, a
  // dot before three digits groups, so 1.000 is 1000, while 2.5 and 1234.56 keep the dot as
  // decimal mark. Outer blanks are ignored. An empty text, a stray letter or a second comma gives
  // no value rather than a partial one.
  for (const Lido& c : std::initializer_list<Lido>{{"1.234,56", 1234.56},
                                                   {"10,5", 10.5},
                                                   {" 1234.56 ", 1234.56},
                                                   {"1.234.567", 1234567},
                                                   {"1.000", 1000},
                                                   {"2.5", 2.5},
                                                   {"-3", -3},
                                                   {"12a", std::nullopt},
                                                   {"", std::nullopt},
                                                   {"1,2,3", std::nullopt}})
    EXPECT_EQ(excel::numeroDeTexto(QString::fromUtf8(c.texto)), c.v) << c.texto;

  // the 1900 system's serials, its fictitious 29/02/1900 included
  EXPECT_EQ(excel::dataDeSerial(1).date(), QDate(1900, 1, 1));
  // Serial 59 is 28 February and 61 is 1 March, so 60 belongs to the day that never existed.
  // Counting plain days from 1 January 1900 would be one day late from 61 on.
  EXPECT_EQ(excel::dataDeSerial(59).date(), QDate(1900, 2, 28));
  EXPECT_EQ(excel::dataDeSerial(61).date(), QDate(1900, 3, 1));
  // The fraction is the part of the day gone by: 0.75 of 24 hours is 18:00. Both directions are
  // compared exactly, so a conversion that drifts by a millisecond fails.
  EXPECT_EQ(excel::dataDeSerial(45292.75), QDateTime(QDate(2024, 1, 1), QTime(18, 0)));
  EXPECT_EQ(excel::serialDeData(QDateTime(QDate(2024, 1, 1), QTime(18, 0))), 45292.75);
  Celula d;
  d.tipo = Tipo::Data;
  // A date cell holds its serial in numero. Without a fraction the text is the date alone; 45292.5
  // adds the time, 12:00:00.
  d.numero = 45292;
  EXPECT_EQ(d.comoTexto(), QStringLiteral("01/01/2024"));
  d.numero = 45292.5;
  EXPECT_EQ(d.comoTexto(), QStringLiteral("01/01/2024 12:00:00"));
}

// What we write, another program reads: values, formats, bold, widths.
TEST(Planilha, GravadaLidaPeloOpenpyxl) {
  QTemporaryDir dir;
  const QString arq = dir.filePath(QStringLiteral("pedido.xlsx"));
  excel::NovaPlanilha p(QStringLiteral("Pedido 12"));
  // At 26 characters this is the longest text of column A, and the check that the column is wider
  // than 20 depends on it.
  p.texto(1, 1, QStringLiteral("Pedido: 12 - Calçados Ação"));
  p.texto(7, 1, QStringLiteral("CÓDIGO"), true);
  // A code made of digits goes in as text, since a number cell would lose its leading zeros.
  p.texto(8, 1, QStringLiteral("00123"));
  // A text that begins with an equals sign must stay a text. As a formula it would show 2; the
  // check on b8tipo tells the two apart, because openpyxl reports s for a string and f for a
  // formula.
  p.texto(8, 2, QStringLiteral("=1+1"));
  p.numero(8, 3, 1234.5, excel::Formato::Dinheiro);
  // The caller passes the percentage as it is spoken, 12.5, and the cell holds the fraction 0.125,
  // because the 0.00% format multiplies by 100 when it shows the value.
  p.numero(8, 4, 12.5, excel::Formato::Percentual);
  p.numero(8, 5, 36, excel::Formato::Inteiro);
  p.data(8, 6, QDate(2024, 2, 29));
  // XML 1.0 cannot carry the character U+0001, so it has to be dropped or the part would not
  // parse. The rest of the text stays, the blank after it included.
  p.texto(8, 7, QStringLiteral("linha\x01 com controle"));
  p.grava(arq);
  // Hidden files are listed too, so a temporary copy left beside the result would raise the count
  // to 2.
  EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size() == 1) << "nenhum temporário fica";

  // The script turns dates into ISO text because json.dumps refuses datetime objects, which is why
  // F8 arrives as 2024-02-29T00:00:00. It prints one JSON object whose keys are looked up below.
  const QJsonObject o = pythonJson(QStringLiteral(R"(
import json, sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
ws = wb.worksheets[0]
def v(c):
    x = ws[c].value
    return x.isoformat() if hasattr(x, 'isoformat') else x
print(json.dumps({
  'folhas': wb.sheetnames,
  'a1': v('A1'), 'a7': v('A7'), 'a7bold': ws['A7'].font.b, 'a8': v('A8'), 'b8': v('B8'),
  'b8tipo': ws['B8'].data_type, 'c8': v('C8'), 'c8fmt': ws['C8'].number_format,
  'd8': v('D8'), 'd8fmt': ws['D8'].number_format, 'e8': v('E8'), 'f8': v('F8'),
  'f8fmt': ws['F8'].number_format, 'g8': v('G8'),
  'larguraA': ws.column_dimensions['A'].width}))
)"),
                                     {arq})
                            .object();
  EXPECT_EQ(o[QStringLiteral("folhas")].toArray().first().toString(), QStringLiteral("Pedido 12"));
  EXPECT_EQ(o[QStringLiteral("a1")].toString(), QStringLiteral("Pedido: 12 - Calçados Ação"));
  EXPECT_EQ(o[QStringLiteral("a7")].toString(), QStringLiteral("CÓDIGO"));
  EXPECT_TRUE(o[QStringLiteral("a7bold")].toBool());
  EXPECT_EQ(o[QStringLiteral("a8")].toString(), QStringLiteral("00123"));
  EXPECT_EQ(o[QStringLiteral("b8")].toString(), QStringLiteral("=1+1"));
  EXPECT_EQ(o[QStringLiteral("b8tipo")].toString(), QStringLiteral("s"));
  EXPECT_DOUBLE_EQ(o[QStringLiteral("c8")].toDouble(), 1234.5);
  EXPECT_EQ(o[QStringLiteral("c8fmt")].toString(), QStringLiteral("#,##0.00"));
  EXPECT_DOUBLE_EQ(o[QStringLiteral("d8")].toDouble(), 0.125);
  EXPECT_EQ(o[QStringLiteral("d8fmt")].toString(), QStringLiteral("0.00%"));
  EXPECT_EQ(o[QStringLiteral("e8")].toInt(), 36);
  EXPECT_EQ(o[QStringLiteral("f8")].toString(), QStringLiteral("2024-02-29T00:00:00"));
  EXPECT_EQ(o[QStringLiteral("f8fmt")].toString(), QStringLiteral("dd/mm/yyyy"));
  EXPECT_EQ(o[QStringLiteral("g8")].toString(), QStringLiteral("linha com controle"));
  EXPECT_GT(o[QStringLiteral("larguraA")].toDouble(), 20);

  // and we read our own file as an import would
  const Folha f = excel::leFolha(arq);
  EXPECT_EQ(f.nome(), QStringLiteral("Pedido 12"));
  // Rows 2 to 6 were not written but still count: the size reaches to the last used cell, G8, so
  // it is 8 rows by 7 columns.
  EXPECT_EQ(f.linhas(), 8);
  EXPECT_EQ(f.colunas(), 7);
  EXPECT_EQ(f.texto(7, 0), QStringLiteral("00123"));
  // texto() gives the stored value and not its number format: 1234,5 without grouping or a second
  // decimal, and the percentage as the fraction 0,125. The date format does count, since it is
  // what turns a serial into a date.
  EXPECT_EQ(f.texto(7, 2), QStringLiteral("1234,5"));
  EXPECT_EQ(f.texto(7, 3), QStringLiteral("0,125"));
  EXPECT_EQ(f.texto(7, 5), QStringLiteral("29/02/2024"));
  EXPECT_EQ(f.texto(1, 0), QString());
}

TEST(Planilha, LeOQueOpenpyxlEscreve) {
  QTemporaryDir dir;
  const QString arq = dir.filePath(QStringLiteral("deles.xlsx"));
  python(QStringLiteral(R"(
import sys, datetime, openpyxl
wb = openpyxl.Workbook()
ws = wb.active
ws.title = 'Itens'
ws.append(['CÓDIGO', 'QTD', 'PREÇO', 'DATA', 'OK'])
ws.append(['A-1', 12, 10.5, datetime.date(2024, 3, 15), True])
ws.append(['00123', 123, 1234.56, datetime.datetime(2024, 3, 15, 8, 30), False])
ws['A4'] = 'mesclada'
ws.merge_cells('A4:C4')
ws['G6'] = 0.1
ws['G6'].number_format = '0.00%'
ws['B7'] = 45000
ws['B7'].number_format = 'dd/mm/yyyy hh:mm'
wb.create_sheet('Outra')['A1'] = 'x'
wb.save(sys.argv[1])
)"),
         {arq});
  EXPECT_EQ(excel::folhas(arq), (QStringList{QStringLiteral("Itens"), QStringLiteral("Outra")}));
  const Folha f = excel::leFolha(arq);
  // The size spans the furthest row, 7 from B7, and the furthest column, 7 from G6, though no cell
  // sits where the two meet.
  EXPECT_EQ(f.linhas(), 7);
  EXPECT_EQ(f.colunas(), 7);
  // The 15 March value has no time, so none is shown, and a true boolean reads as the Portuguese
  // word.
  const QStringList linha2{QStringLiteral("A-1"), QStringLiteral("12"), QStringLiteral("10,5"),
                           QStringLiteral("15/03/2024"), QStringLiteral("VERDADEIRO")};
  for (int c = 0; c < 5; ++c) EXPECT_EQ(f.texto(1, c), linha2[c]) << c;
  EXPECT_EQ(f.texto(0, 0), QStringLiteral("CÓDIGO"));
  EXPECT_EQ(f.texto(2, 0), QStringLiteral("00123"));
  EXPECT_EQ(f.texto(2, 3), QStringLiteral("15/03/2024 08:30:00"));
  // Exact equality is meant: the double must come back from the file unchanged, not merely close.
  EXPECT_EQ(f.celula(2, 2).comoNumero(), 1234.56);
  // a merged range holds its value in its first cell only
  EXPECT_EQ(f.texto(3, 0), QStringLiteral("mesclada"));
  EXPECT_EQ(f.texto(3, 1), QString());
  EXPECT_EQ(f.texto(5, 6), QStringLiteral("0,1"));
  // The format asks for hours and minutes, but serial 45000 has no fraction, so the date stands
  // alone. It lies 292 days before 45292, which is 1 January 2024.
  EXPECT_EQ(f.texto(6, 1), QStringLiteral("15/03/2023"));
  // The column is optional here: no column gives a single dot, while a column beyond the sheet, 40
  // where there are 7, gives an empty text.
  EXPECT_EQ(f.campo(1, std::nullopt), QStringLiteral("."));
  EXPECT_EQ(f.campo(1, 40), QString());
  EXPECT_EQ(excel::leFolha(arq, 1).texto(0, 0), QStringLiteral("x"));
}

// Parts as other writers make them: inline strings, formula texts, rich
// shared strings with a phonetic guide, cells without references, the 1904
// date system, absolute part names.
TEST(Planilha, PartesDeOutrosEscritores) {
  QTemporaryDir dir;
  const QString arq = dir.filePath(QStringLiteral("mao.xlsx"));
  // The workbook part is called livro.xml, so it is found by following the relationships from
  // _rels/.rels on and not by a usual name. Targets with a leading slash count from the root of
  // the package; textos.xml and estilos.xml count from xl, the workbook's folder.
  python(QStringLiteral(R"(
import sys, zipfile
R = 'http://schemas.openxmlformats.org/officeDocument/2006/relationships'
P = 'http://schemas.openxmlformats.org/package/2006/relationships'
M = 'http://schemas.openxmlformats.org/spreadsheetml/2006/main'
z = zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED)
z.writestr('[Content_Types].xml', '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"/>')
z.writestr('_rels/.rels', f'<Relationships xmlns="{P}"><Relationship Id="r1" Type="{R}/officeDocument" Target="/xl/livro.xml"/></Relationships>')
z.writestr('xl/_rels/livro.xml.rels', f'<Relationships xmlns="{P}"><Relationship Id="a" Type="{R}/worksheet" Target="/xl/f/um.xml"/><Relationship Id="b" Type="{R}/sharedStrings" Target="textos.xml"/><Relationship Id="c" Type="{R}/styles" Target="estilos.xml"/></Relationships>')
z.writestr('xl/livro.xml', f'<workbook xmlns="{M}" xmlns:r="{R}"><workbookPr date1904="1"/><sheets><sheet name="Única" sheetId="1" r:id="a"/></sheets></workbook>')
z.writestr('xl/textos.xml', f'<sst xmlns="{M}"><si><r><t>Sapa</t></r><r><t xml:space="preserve">to &amp; cia</t></r><rPh><t>X</t></rPh></si></sst>')
z.writestr('xl/estilos.xml', f'<styleSheet xmlns="{M}"><numFmts><numFmt numFmtId="164" formatCode="[$-416]d\\ mmmm\\ yyyy"/><numFmt numFmtId="165" formatCode="&quot;R$&quot;\\ #,##0.00"/></numFmts><cellXfs><xf numFmtId="0"/><xf numFmtId="164"/><xf numFmtId="165"/></cellXfs></styleSheet>')
z.writestr('xl/f/um.xml', f'<worksheet xmlns="{M}"><sheetData>'
  '<row r="2"><c t="inlineStr"><is><t>em linha</t></is></c><c t="s"><v>0</v></c><c t="str"><f>A1</f><v>fórmula</v></c></row>'
  '<row><c s="1"><v>0</v></c><c s="2"><v>7.5</v></c><c t="e"><v>#N/A</v></c><c t="d"><v>2024-05-10</v></c></row>'
  '</sheetData></worksheet>')
z.close()
)"),
         {arq});
  const Folha f = excel::leFolha(arq);
  EXPECT_EQ(f.nome(), QStringLiteral("Única"));
  // The first row element is numbered 2 and the next has no number, so it follows as 3. Cells
  // without references take the columns in order, which makes four of them.
  EXPECT_EQ(f.linhas(), 3);
  EXPECT_EQ(f.colunas(), 4);
  EXPECT_EQ(f.texto(1, 0), QStringLiteral("em linha"));
  // The two runs of the shared string are joined, with the blank of the second kept and the entity
  // resolved. The X of the phonetic guide is left out.
  EXPECT_EQ(f.texto(1, 1), QStringLiteral("Sapato & cia"));
  EXPECT_EQ(f.texto(1, 2), QStringLiteral("fórmula"));
  EXPECT_EQ(f.texto(2, 0), QStringLiteral("01/01/1904"));  // serial 0 of the 1904 system
  EXPECT_EQ(f.texto(2, 1), QStringLiteral("7,5"));          // money is a number, not a date
  EXPECT_EQ(f.texto(2, 2), QStringLiteral("#N/A"));
  // A cell of type d holds an ISO date as text and not a serial, so the 1904 base has no part in
  // it.
  EXPECT_EQ(f.texto(2, 3), QStringLiteral("10/05/2024"));
  // Row 1 does not appear in the part at all, yet it can be asked for and counts as empty.
  EXPECT_TRUE(f.linhaVazia(0));
}

// The old binary format goes through the same folhas and leFolha calls as .xlsx and must give the
// same kind of texts: 24 without decimals, 19,9 with a comma, and a date told by its number
// format, here in capitals.
TEST(Planilha, LeXlsFeitoPeloXlwt) {
  QTemporaryDir dir;
  const QString arq = dir.filePath(QStringLiteral("antiga.xls"));
  python(QStringLiteral(R"(
import sys, datetime, xlwt
wb = xlwt.Workbook(encoding='utf-8')
ws = wb.add_sheet('Pedidos')
ws.write(0, 0, 'CÓDIGO')
ws.write(0, 1, 'QTD')
ws.write(1, 0, 'B-22')
ws.write(1, 1, 24)
ws.write(1, 2, 19.9)
ws.write(2, 0, 'data')
ws.write(2, 3, datetime.date(2023, 12, 25), xlwt.easyxf(num_format_str='DD/MM/YYYY'))
wb.add_sheet('Vazia')
wb.save(sys.argv[1])
)"),
         {arq});
  EXPECT_EQ(excel::folhas(arq), (QStringList{QStringLiteral("Pedidos"), QStringLiteral("Vazia")}));
  const Folha f = excel::leFolha(arq);
  EXPECT_EQ(f.linhas(), 3);
  // Column D is used by the date in row 3 alone, and that one cell makes the sheet four columns
  // wide.
  EXPECT_EQ(f.colunas(), 4);
  EXPECT_EQ(f.texto(0, 0), QStringLiteral("CÓDIGO"));
  EXPECT_EQ(f.texto(1, 1), QStringLiteral("24"));
  EXPECT_EQ(f.texto(1, 2), QStringLiteral("19,9"));
  EXPECT_EQ(f.texto(2, 3), QStringLiteral("25/12/2023"));
  // A sheet without cells is a valid result, not an error.
  EXPECT_TRUE(excel::leFolha(arq, 1).vazia());
}

TEST(Planilha, ArquivosQueNaoSeLeemDizemPorque) {
  QTemporaryDir dir;
  // Writes the bytes and returns the full path. The QFile closes as the lambda returns, so the
  // content is on disk before leFolha opens it.
  auto escreve = [&](const char* nome, const QByteArray& bytes) {
    QFile f(dir.filePath(QString::fromLatin1(nome)));
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return f.fileName();
  };
  // a workbook of ours cut short
  const QString inteira = dir.filePath(QStringLiteral("inteira.xlsx"));
  excel::NovaPlanilha p;
  // The rows make the file long enough that its first half still begins as a zip but lacks the
  // directory, which a zip keeps at its end.
  for (int l = 1; l <= 200; ++l) p.texto(l, 1, QStringLiteral("linha %1 de um texto qualquer").arg(l));
  p.grava(inteira);
  QFile in(inteira);
  in.open(QIODevice::ReadOnly);
  const QByteArray bytes = in.readAll();
  // an encrypted Office document: a compound file with EncryptedPackage
  QByteArray cripto = QByteArray::fromHex("D0CF11E0A1B11AE1") + QByteArray(1000, '\0') +
                      QByteArray("E\0n\0c\0r\0y\0p\0t\0e\0d\0P\0a\0c\0k\0a\0g\0e\0", 32) + QByteArray(600, '\0');
  // A readable zip with no workbook in it: being a zip is not enough to count as a spreadsheet.
  const QString zipSemLivro = dir.filePath(QStringLiteral("outro.xlsx"));
  python(QStringLiteral("import sys, zipfile; z = zipfile.ZipFile(sys.argv[1], 'w'); z.writestr('a.txt', 'oi'); z.close()"),
         {zipSemLivro});

  struct Caso {
    QString arquivo;
    const char* diz;
  };
  // The list is built in full before the first pass, so the files are all there when reading
  // starts. The plain text and the zip without a workbook share one message; the other causes each
  // have their own.
  for (const Caso& c : std::initializer_list<Caso>{
           {escreve("texto.xlsx", "CODIGO;QTD\r\nA;1\r\n"), "não é uma planilha"},
           {escreve("vazio.xls", ""), "está vazio"},
           {escreve("cortada.xlsx", bytes.left(bytes.size() / 2)), "danificada ou incompleta"},
           {escreve("senha.xlsx", cripto), "protegida por senha"},
           {zipSemLivro, "não é uma planilha"},
           {dir.filePath(QStringLiteral("nenhum.xlsx")), "não encontrado"},
       }) {
    const QString e = erroAo([&] { excel::leFolha(c.arquivo); });
    EXPECT_TRUE(e.contains(QString::fromUtf8(c.diz))) << c.arquivo.toStdString() << ": " << e.toStdString();
  }
  // The index counts from 0 and the message from 1, so asking for index 3 names sheet 4.
  EXPECT_TRUE(erroAo([&] { excel::leFolha(inteira, 3); }).contains(QStringLiteral("não tem a folha 4")));
}

// A write cancelled from another thread, before its cells or once they are
// written, leaves neither the file nor its temporary copy.
TEST(Planilha, GravacaoCanceladaNaoDeixaArquivo) {
  QTemporaryDir dir;
  excel::NovaPlanilha p;
  for (int l = 1; l <= 10000; ++l) p.texto(l, 1, QStringLiteral("linha %1").arg(l));
  // The flag is already raised when grava starts. It is passed by pointer and is atomic, so
  // another thread may raise it while a write runs.
  std::atomic<bool> cancelada{true};
  const QString arq = dir.filePath(QStringLiteral("cancelada.xlsx"));
  EXPECT_THROW(p.grava(arq, &cancelada), excel::Cancelada);
  EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
  // A cancelled write does not use up the object: with the flag down, the same planilha writes its
  // file.
  cancelada = false;
  p.grava(arq, &cancelada);
  EXPECT_TRUE(QFileInfo(arq).isFile());
}

// Figures and dates through the system's masks: number and date cells
// whose format shows what the mask shows, the mask's texts quoted (a "%" or
// a letter is printed, never a code), read back by openpyxl as numbers and
// dates with those formats.
TEST(Planilha, FigurasComAsMascarasDoSistema) {
  // valor goes in through mascara; codigo is the number format expected in the file, and mostrado
  // the text the cell is expected to show.
  struct Caso {
    double valor;
    const char* mascara;
    const char* codigo;
    const char* mostrado;
  };
  // In a number format a bare percent sign multiplies by 100, so 87.5 would show as 8750%; quoted,
  // it is printed as it stands. The part after a semicolon serves negative numbers and takes the
  // place of the minus sign: -2 under 0;(0) shows as (2).
  const Caso numeros[] = {
      {1650, "##,###,##0.00", "##,###,##0.00", "1.650,00"},
      {1750.5, "R$ ###,##0.00", "\"R$ \"###,##0.00", "R$ 1.750,50"},
      {35, "#######0", "#######0", "35"},
      {87.5, "##0.00%", "##0.00\"%\"", "87,50%"},
      {3, "'Qtd: '0", "\"Qtd: \"0", "Qtd: 3"},
      {-2, "0;(0)", "0;\"(\"0\")\"", "(2)"},
  };
  struct CasoData {
    const char* mascara;
    const char* codigo;
    const char* mostrado;
  };
  // MM becomes mm, and the dots and blanks are quoted while slashes stay bare. Day 5 and month 3
  // differ, so swapping them would show.
  const CasoData datas[] = {
      {"dd/MM/yyyy", "dd/mm/yyyy", "05/03/2024"},
      {"dd . MM . yyyy", "dd\" . \"mm\" . \"yyyy", "05 . 03 . 2024"},
      {"dd MM yyyy", "dd\" \"mm\" \"yyyy", "05 03 2024"},
  };
  QTemporaryDir dir;
  const QString arq = dir.filePath(QStringLiteral("figuras.xlsx"));
  excel::NovaPlanilha p;
  // A case is found again by its row alone, so the writing and the reading loops must go through
  // the two tables in the same order. The six numbers take rows 1 to 6 and the three dates rows 7
  // to 9.
  int l = 1;
  for (const Caso& c : numeros) {
    p.numeroMascarado(l, 1, c.valor, QString::fromUtf8(c.mascara));
    EXPECT_EQ(p.mostrado(l, 1), QString::fromUtf8(c.mostrado)) << c.mascara;
    EXPECT_EQ(excel::codigoExcelDeNumero(QString::fromUtf8(c.mascara)), QString::fromUtf8(c.codigo)) << c.mascara;
    ++l;
  }
  for (const CasoData& c : datas) {
    p.dataMascarada(l, 1, QDate(2024, 3, 5), QString::fromUtf8(c.mascara));
    EXPECT_EQ(p.mostrado(l, 1), QString::fromUtf8(c.mostrado)) << c.mascara;
    ++l;
  }
  // This goes to row 10, and l is not advanced after it. The reading loops end at the same number,
  // so the last check looks at this cell.
  p.dataMascarada(l, 1, QDate(), QStringLiteral("dd/MM/yyyy"));
  p.grava(arq);

  // Gives one text for a filled cell, keyed by its reference: a type letter, the value and the
  // number format, as in n:35|#######0.
  const QJsonObject o = testexcel::celulasLidas(arq);
  l = 1;
  for (const Caso& c : numeros) {
    // QString::number keeps six significant digits of a double, so a whole figure goes through
    // qint64 to stay complete. A fractional case added to the table must fit in six digits: 1750.5
    // does, 12345.67 would be expected as 12345.7.
    const QString valor = c.valor == std::floor(c.valor) ? QString::number(qint64(c.valor)) : QString::number(c.valor);
    EXPECT_EQ(o.value(QStringLiteral("A%1").arg(l)).toString(),
              QStringLiteral("n:%1|%2").arg(valor, QString::fromUtf8(c.codigo)))
        << c.mascara;
    ++l;
  }
  for (const CasoData& c : datas) {
    EXPECT_EQ(o.value(QStringLiteral("A%1").arg(l)).toString(), QStringLiteral("d:2024-03-05|") + QString::fromUtf8(c.codigo))
        << c.mascara;
    ++l;
  }
  EXPECT_FALSE(o.contains(QStringLiteral("A%1").arg(l))) << "an invalid date leaves the cell empty";
}

// A sheet's last row far below (the whole height of a sheet) costs only the
// cells it holds; more memory than the bound stops the read with a message.
TEST(Planilha, MemoriaLimitada) {
  QTemporaryDir dir;
  const QString alta = dir.filePath(QStringLiteral("alta.xlsx"));
  // The sheet holds 300 cells but reaches down to row 1048576, the last one an .xlsx sheet can
  // have. Stored as a full grid of two columns it would need 2097152 places.
  python(QStringLiteral(R"(
import sys, openpyxl
wb = openpyxl.Workbook()
ws = wb.active
ws['A1'] = 'primeira'
ws['B1048576'] = 'última'
for i in range(2, 300):
    ws.cell(row=i, column=1, value=i)
wb.save(sys.argv[1])
)"),
         {alta});
  const Folha f = excel::leFolha(alta);
  EXPECT_EQ(f.linhas(), 1048576);
  EXPECT_EQ(f.colunas(), 2);
  EXPECT_EQ(f.texto(1048575, 1), QStringLiteral("última"));
  EXPECT_TRUE(f.linhaVazia(500000));

  // The bounds are tried one at a time: pouco goes back to the defaults before the next is
  // lowered, or the earlier bound could stop the read first.
  excel::Limites pouco;
  // 2000 bytes come out as 0 MB in the message, which shows whole megabytes.
  pouco.memoria = 2000;
  EXPECT_TRUE(erroAo([&] { excel::leFolha(alta, 0, pouco); })
                  .contains(QStringLiteral("alta.xlsx precisa de mais de 0 MB de memória")));
  pouco = excel::Limites();
  pouco.bytesArquivo = 1000;
  EXPECT_TRUE(erroAo([&] { excel::leFolha(alta, 0, pouco); }).contains(QStringLiteral("grande demais")));
  pouco = excel::Limites();
  pouco.bytesXml = 2000;
  EXPECT_TRUE(erroAo([&] { excel::leFolha(alta, 0, pouco); }).contains(QStringLiteral("grande demais")));
  // a read asked to stop says so rather than fail
  pouco = excel::Limites();
  // Limites keeps a pointer to the flag, so the flag must outlive the reads made with it.
  const std::atomic<bool> parar{true};
  pouco.cancelada = &parar;
  EXPECT_THROW(excel::leFolha(alta, 0, pouco), excel::Cancelada);
}

// Files made to wear the reader out, each small on disk: the read stops
// with a message that says why, holding no more than a sheet's worth of
// memory. The bomb's container also lies about its size, so only what
// really comes out of it is counted.
TEST(Planilha, PlanilhasHostisSaoRecusadas) {
  QTemporaryDir dir;
  // Takes the name of the case and the path. The parts are written in pieces from generators, so
  // the 1500 MB of blanks in bomba are never whole in the script's memory either. A case replaces
  // one of two parts, shared strings or sheet, and leaves the other minimal. For bomba the
  // uncompressed size is then overwritten with 4096 in both places a zip keeps it: byte 22 of the
  // local header and byte 24 of the directory entry.
  const QString script = QStringLiteral(R"(
import sys, zipfile, struct
caso, caminho = sys.argv[1], sys.argv[2]
NS = b'xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"'
MB = 1 << 20
def folha(meio):
    yield b'<worksheet ' + NS + b'><sheetData><row r="1"><c r="A1" t="inlineStr"><is><t>PRD</t></is></c></row>'
    yield from meio
    yield b'</sheetData></worksheet>'
def textos(meio):
    yield b'<sst ' + NS + b'>'
    yield from meio
    yield b'</sst>'
sst, sheet = textos([]), folha([])
if caso == 'bomba':
    sheet = folha(b' ' * MB for _ in range(1500))
elif caso == 'texto':
    sst = textos([b'<si><t>', b'A' * (8 * MB), b'</t></si>'])
elif caso == 'texto-na-celula':
    sheet = folha([b'<row r="2"><c r="A2" t="inlineStr"><is><t>', b'B' * (8 * MB), b'</t></is></c></row>'])
elif caso == 'textos-vazios':
    sst = textos(b'<si/>' * 500000 for _ in range(6))
elif caso == 'linhas-vazias':
    sheet = folha(b'<row/>' * 100000 for _ in range(11))
z = zipfile.ZipFile(caminho, 'w', zipfile.ZIP_DEFLATED)
z.writestr('xl/workbook.xml', b'<workbook ' + NS + b' xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets><sheet name="Itens" sheetId="1" r:id="rId1"/></sheets></workbook>')
R = 'http://schemas.openxmlformats.org/officeDocument/2006/relationships/'
z.writestr('xl/_rels/workbook.xml.rels', '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="' + R + 'worksheet" Target="worksheets/sheet1.xml"/><Relationship Id="rId2" Type="' + R + 'sharedStrings" Target="sharedStrings.xml"/></Relationships>')
for nome, pedacos in (('xl/sharedStrings.xml', sst), ('xl/worksheets/sheet1.xml', sheet)):
    with z.open(nome, 'w') as f:
        for p in pedacos:
            f.write(p)
infos = z.infolist()
z.close()
if caso == 'bomba':
    # the sheet says it holds 4 KB, in its local header and in the directory
    with open(caminho, 'r+b') as f:
        dados = bytearray(f.read())
        folha_info = [i for i in infos if i.filename.endswith('sheet1.xml')][0]
        struct.pack_into('<I', dados, folha_info.header_offset + 22, 4096)
        i = dados.find(b'PK\x01\x02')
        while i >= 0:
            tam = struct.unpack_from('<H', dados, i + 28)[0]
            if dados[i + 46:i + 46 + tam].endswith(b'sheet1.xml'):
                struct.pack_into('<I', dados, i + 24, 4096)
            i = dados.find(b'PK\x01\x02', i + 4)
        f.seek(0)
        f.write(dados)
)");
  struct Caso {
    const char* nome;
    const char* diz;
    // Cases that name no bound get the default one. textos-vazios lowers it to 10 MB, below the 24
    // MB its table would take, so memory is what stops that read.
    qint64 memoria = excel::Limites().memoria;
  };
  // The text limit holds for shared and inline strings alike; both cases carry 8 MB in one text.
  // linhas-vazias has 11 pieces of 100000 rows, and these 1100000 pass the height of a sheet
  // although no row holds a cell.
  for (const Caso& c : std::initializer_list<Caso>{
           {"bomba", "grande demais"},
           {"texto", "texto de mais de 32767 caracteres"},
           {"texto-na-celula", "texto de mais de 32767 caracteres"},
           // each empty text takes its place in the table: 3 million take 24 MB
           {"textos-vazios", "precisa de mais de 10 MB de memória", 10'000'000},
           {"linhas-vazias", "mais de 1048576 linhas"},
       }) {
    const QString arq = dir.filePath(QString::fromLatin1(c.nome) + QStringLiteral(".xlsx"));
    python(script, {QString::fromLatin1(c.nome), arq});
    // Being small on disk is the premise of the test: the refusal must come from what the file
    // unpacks to. If that fails, the remaining checks would prove nothing, so the test ends here.
    ASSERT_LT(QFileInfo(arq).size(), 10'000'000) << c.nome;
    excel::Limites limites;
    limites.memoria = c.memoria;
    const QString e = erroAo([&] { excel::leFolha(arq, 0, limites); });
    EXPECT_TRUE(e.contains(QString::fromUtf8(c.diz))) << c.nome << ": " << e.toStdString();
    // The message has to name the file as well as the cause.
    EXPECT_TRUE(e.contains(QFileInfo(arq).fileName())) << c.nome << ": " << e.toStdString();
  }
}
