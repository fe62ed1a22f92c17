/*
 * Builds the printable report of labelled blocks from a table and a layout description.
 * relatorioFichas registers the table under the name QRel, and the boxes that poeLinhas lays out
 * refer to its columns through the expressions made by campo, so both must use that same name. The
 * same routine places the break headers and the row's block, each on its own band with y starting
 * at 0.
 */
#include "reports/analises/Fichas.h"

#include "platform/report/Report.h"
#include "reports/Saidas.h"

namespace reports::analises {

namespace {

const QString kFonte = QStringLiteral("Arial");
constexpr double kUtil = 190;

report::Memo& memo(report::Band& b, const QString& nome, const QRectF& r, const QString& texto, double pt,
                   bool negrito = false) {
  report::Memo& m = b.addMemo(nome, r, texto);
  m.font = report::Font::pt(kFonte, pt, negrito);
  m.wordWrap = false;
  return m;
}

// Column NOME becomes [QRel."NOME"], an expression the report evaluates for each row.
QString campo(const QString& c) { return QStringLiteral("[QRel.\"%1\"]").arg(c); }

// The lines of a block on a band, from y; the height they take.
double poeLinhas(report::Band& b, const QString& prefixo, const QVector<LinhaFicha>& linhas, double recuo,
                 double altura, const QColor& cor, bool negrito) {
  // n runs on across the block's lines, so each box on the band gets its own name.
  double y = 0;
  int n = 0;
  for (const LinhaFicha& l : linhas) {
    double x = recuo;
    for (const Item& i : l) {
      QStringList partes;
      for (const QString& c : i.campos) partes << campo(c);
      // the label is literal text: a field's text is never read as an expression
      QString texto = i.rotulo;
      texto.replace(QLatin1Char('['), QStringLiteral("("));
      if (!texto.isEmpty() && !partes.isEmpty()) texto += QLatin1Char(' ');
      texto += partes.join(QLatin1Char(' '));
      // A box is cut at the right edge, but x still advances by the full width. After an indent of
      // 5 and a box of 60, a box of 150 starts at 65 and is cut to 125.
      const double w = std::min(i.largura, kUtil - x);
      report::Memo& m = memo(b, prefixo + QString::number(n++), {x, y, w, altura}, texto, 8, negrito);
      m.font.color = cor;
      if (i.estica) {
        m.wordWrap = true;
        m.stretch = true;
      }
      x += i.largura;
    }
    y += altura;
  }
  return y;
}

}  // namespace

std::unique_ptr<report::Report> relatorioFichas(const Tabela& t, const Cabecalho& c, const Ficha& f) {
  auto r = std::make_unique<report::Report>(c.titulo);
  dadosComoTexto(*r, QStringLiteral("QRel"), t);

  // The texts start at 13 and take 5 each, which leaves 1 free at the bottom: two texts end at 23
  // in a band of 24.
  auto& titulo = r->title(14 + 5 * f.titulo.size());
  // literal keeps brackets in a firm's name or a title from being read as an expression.
  memo(titulo, QStringLiteral("NomeUsu"), {0, 0, kUtil, 5}, c.firma, 10, true).literal = true;
  report::Memo& tit = memo(titulo, QStringLiteral("Titulo"), {0, 5, kUtil, 7}, c.titulo, 13, true);
  tit.literal = true;
  tit.align = report::HAlign::Center;
  double y = 13;
  for (const MemoTitulo& m : f.titulo) {
    report::Memo& x = memo(titulo, m.nome, {0, y, kUtil, 5}, m.texto, 9);
    x.literal = true;
    if (m.direita) x.align = report::HAlign::Right;
    y += 5;
  }

  auto& linha = r->addData(QStringLiteral("MasterData1"), QStringLiteral("QRel"), f.alturaLinha);
  for (int n = 0; n < f.quebras.size(); ++n) {
    const Quebra& q = f.quebras[n];
    const double h = q.linhas.size() * f.alturaLinha + 1;
    report::Group& g = linha.addGroup(campo(q.campo), h + (q.regua ? 1 : 0), 0);
    // The underscore keeps names apart: box 10 of break 1 and box 0 of break 11 would otherwise
    // both end in 110.
    poeLinhas(*g.header, QStringLiteral("Quebra%1_").arg(n), q.linhas, q.recuo, f.alturaLinha, q.cor, q.negrito);
    if (q.regua) {
      report::Line& l = g.header->addLine(QStringLiteral("ReguaQuebra%1").arg(n), {q.recuo, h, kUtil - q.recuo, 0});
      l.color = q.cor;
    }
  }
  const double altura = poeLinhas(linha, QStringLiteral("Ficha"), f.linhas, 0, f.alturaLinha, Qt::black, false);
  // The height given to addData was provisional. Three lines of 5 with a rule make 16.5, the rule
  // lying at 15.5.
  linha.height = altura + (f.regua ? 1.5 : 0);
  if (f.regua) linha.addLine(QStringLiteral("Regua"), {0, altura + 0.5, kUtil, 0}).width = 0.25;

  if (f.rodape) {
    auto& rodape = r->pageFooter(6);
    // The footer memos are not literal, since [Date], [Page] and [TotalPages#] have to be
    // evaluated.
    memo(rodape, QStringLiteral("Impresso"), {0, 0, 80, 5}, QStringLiteral("Impresso em: [Date]"), 8);
    memo(rodape, QStringLiteral("Pagina"), {kUtil - 60, 0, 60, 5}, QStringLiteral("Pagina [Page] de [TotalPages#]"), 8)
        .align = report::HAlign::Right;
  }
  return r;
}

}  // namespace reports::analises
