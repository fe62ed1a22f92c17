/*
 * Builds a printed document's report from a Modelo: page, title block, item band, summary and page
 * footer, with positions and sizes in millimetres. montaModelo sets the page first, then hands a
 * Desenho with the usable width to one function per part; the item part is chosen by the model's
 * family. Values are placed as bracketed field expressions over the data sets of DadosDocumento,
 * and no row is read here. Objects that a later preparation step fills or changes carry fixed
 * names, and the rest are numbered by Desenho. Within a block the drawing functions pass a y
 * downwards, and the title and summary bands get their height from where that y ends.
 */
#include "printing/Familias.h"

#include <QFontMetricsF>
#include <QImage>
#include <functional>
#include <tuple>

#include "platform/core/Format.h"
#include "printing/DadosDocumento.h"

namespace printing {

using namespace report;

// Gives a field as a report expression: campo("Cliente", "RUA") becomes [Cliente."RUA"]. Results
// can be joined with plain text between them, as the address rows do, since each one carries its
// own brackets.
QString campo(const QString& conjunto, const QString& field) { return QStringLiteral("[%1.\"%2\"]").arg(conjunto, field); }

using namespace curto;

namespace {

const QString kFonte = QStringLiteral("Arial");
const QString kFonteFixa = QStringLiteral("Courier New");
const QString kFonteEstreita = QStringLiteral("Arial Narrow");
constexpr double kLinha = 3.7;   // a row of the title block, mm
// The type size captions and values take when the caller gives none; linhas also measures its
// captions at this size, so the two must stay equal.
constexpr double kPt = 7;

QString Cli(const char* f) { return campo(conjunto::cliente, QLatin1String(f)); }
QString Usu(const char* f) { return campo(conjunto::firma, QLatin1String(f)); }
QString Rep(const char* f) { return campo(conjunto::representada, QLatin1String(f)); }

// Width of a text in the printing font, mm.
double larguraTexto(const QString& text, double pt, bool bold) {
  // Made once and never painted on: the image only gives the font metrics a resolution of 600 dots
  // per inch, so widths do not depend on the screen. The advance comes back in those dots, and
  // 25.4 / 600 turns it into millimetres: 300 dots are 12.7 mm.
  static const QImage device = [] {
    QImage i(8, 8, QImage::Format_RGB32);
    i.setDotsPerMeterX(int(600 / 0.0254));
    i.setDotsPerMeterY(int(600 / 0.0254));
    return i;
  }();
  QFont font(freeFamily(kFonte));
  font.setPointSizeF(pt);
  font.setBold(bold);
  return QFontMetricsF(font, &device).horizontalAdvance(text) * 25.4 / 600;
}

// ---- room for the figures

// The widest texts a figure prints in one of its formats: money and
// quantities at the limits every field keeps them within, a percentage of
// three whole digits, an item number of four.
QStringList maisLargos(Conteudo k, const QStringList& formatos) {
  // One text comes out per format, because a column may be printed in more than one. A text or a
  // key gives an empty list, having no widest value to reserve room for.
  QStringList out;
  for (const QString& f : formatos) switch (k) {
      case Conteudo::Dinheiro: out << core::formatFloat(f, core::kValorMaximo); break;
      case Conteudo::Quantidade: out << core::formatFloat(f, core::kQuantidadeMaxima); break;
      case Conteudo::Percentual: out << core::formatFloat(f, 999.99); break;
      case Conteudo::Numero: out << QStringLiteral("9999"); break;
      case Conteudo::Texto:
      case Conteudo::Chave: break;
    }
  return out;
}

// The formats a column prints with: its own, and those the format steps
// give the objects of its name (whichever print runs them).
QStringList formatosDe(const Coluna& c) {
  // The list is never empty: a column without a format is measured with "0", which also gives an
  // item number its one pass through maisLargos.
  QStringList f{c.formato.isEmpty() ? QStringLiteral("0") : c.formato};
  if (c.nome == QLatin1String("QtdTot")) f << kQtdInteira << kQtdDecimal;
  // The names are compared exactly, including the small t of Pretot. A column renamed here or in
  // its model loses the room for the formats set on it later.
  if (QStringList{QStringLiteral("ValDig"), QStringLiteral("PreUni"), QStringLiteral("Pretot")}.contains(c.nome))
    f << kValores2 << kValores4;
  return f;
}

// The millimetres a column needs for its widest value in the font, and for
// its caption in bold, with a memo's inner margins; 0 for a text.
double precisa(const Coluna& c, const Font& fonte, double ptLegenda) {
  // For reparte this 0 means that the column asks for nothing; its width is then governed by the
  // text and key rules there.
  if (c.conteudo == Conteudo::Texto || c.conteudo == Conteudo::Chave) return 0;
  // Four ninety-sixths of an inch, about 1.06 mm, plus 0.3 mm of slack. itens repeats the same sum
  // for the least width of its texts, so change both together.
  const double margens = 4 * 25.4 / 96 + 0.3;
  // The caption is measured in the bold caption font even when the values use a narrower one, so a
  // short figure under a long caption gets the caption's width.
  double w = report::textWidth(Font::pt(kFonte, ptLegenda, true), c.legenda);
  for (const QString& t : maisLargos(c.conteudo, formatosDe(c))) w = std::max(w, report::textWidth(fonte, t));
  return w + margens;
}

// Widths for a line of columns proposed at w: each figure as wide as it
// needs, the room taken first from the free texts (down to kTextoCede of
// their width, or to minimo), then from figures wider than they need; what
// is still missing the figures share alike, in proportion to what they need
// (a value that then does not fit its column prints smaller, so the
// everyday figures keep their type). A text that tells the rows apart
// keeps its width.
constexpr double kTextoCede = 0.7;
// Moves width between columns, keeping the sum as long as the columns can yield what is missing.
// With proposals of 60 (text), 10 and 20 (figures) and needs of 18 and 15 for the figures, 8 mm
// are missing; the text may yield 60 - 42 = 18, gives 8, and the line becomes 52, 18, 20, still 90
// in all.
QVector<double> reparte(QVector<double> w, const QVector<double>& precisa, const QVector<Conteudo>& k,
                        const QVector<double>& minimo = {}) {
  auto figura = [&](int i) { return k[i] != Conteudo::Texto && k[i] != Conteudo::Chave; };
  // The proposal is kept because w grows just below: the later steps must tell a figure that was
  // proposed too wide from one that has been widened to its need.
  const QVector<double> proposta = w;
  double falta = 0;
  // The comma keeps the order: the shortfall is added before w is raised to the need. The other
  // way round the difference would be zero and no column would be asked to yield.
  for (int i = 0; i < w.size(); ++i)
    if (figura(i) && precisa[i] > w[i]) falta += precisa[i] - w[i], w[i] = precisa[i];
  // Takes the shortfall from the columns in proportion to what pode lets each one give, never more
  // than that, and leaves the rest for the next call. Nothing happens once the shortfall is
  // covered or when no column can give. pode reads just its own column, so lowering w during the
  // loop does not disturb the others.
  auto cede = [&](const std::function<double(int)>& pode) {
    double total = 0;
    for (int i = 0; i < w.size(); ++i) total += pode(i);
    if (falta <= 0 || total <= 0) return;
    const double parte = std::min(1.0, falta / total);
    for (int i = 0; i < w.size(); ++i) w[i] -= pode(i) * parte;
    falta -= total * parte;
  };
  // A text proposed at 65 with a least width of 50 can give 15, since 50 is above 0.7 * 65 = 45.5.
  // Without minimo, value(i) yields 0 and the 70 percent limit alone holds; the outer max stops a
  // text proposed below its least width from giving a negative amount.
  cede([&](int i) {
    return k[i] == Conteudo::Texto ? std::max(0.0, proposta[i] - std::max(proposta[i] * kTextoCede, minimo.value(i))) : 0.0;
  });
  // Columns widened above were proposed below their need, so they are left out here, and the
  // others go down to their need at the lowest.
  cede([&](int i) { return figura(i) && proposta[i] > precisa[i] ? w[i] - precisa[i] : 0.0; });
  // Last resort: the figures shrink below their need by one common ratio. With 5 mm missing and 50
  // mm of figures, each loses a tenth.
  cede([&](int i) { return figura(i) ? w[i] : 0.0; });
  return w;
}

// Places the objects of one report, naming those no step addresses.
class Desenho {
 public:
  // The width is read from the page once, here, so size and margins must be set before a Desenho
  // is made; a later change of page would not reach W.
  Desenho(Report& r, const Perfil& p) : r(r), perfil(p) {
    const Page& pg = r.page();
    W = pg.size.width() - pg.margins.left - pg.margins.right;
  }
  // References, not copies: the report and the profile must outlive the Desenho.
  Report& r;
  const Perfil& perfil;
  double W = 190;

  // A requested name is used as it stands; an empty one becomes Obj1, Obj2 and so on in the order
  // of placing. Inserting an unnamed object therefore renumbers those after it, so nothing should
  // look them up by these names.
  QString nome(const QString& pedido) { return pedido.isEmpty() ? QStringLiteral("Obj%1").arg(++m_n) : pedido; }

  // A caption is literal, so brackets in its text would be printed rather than evaluated, and it
  // stays on one line. The returned memo lets the caller change alignment, font or visibility
  // afterwards.
  Memo& legenda(Band& b, const QRectF& rect, const QString& text, const QString& name = {}, double pt = kPt) {
    Memo& m = b.addMemo(nome(name), rect, text);
    m.font = Font::pt(kFonte, pt, true);
    m.literal = true;
    m.wordWrap = false;
    return m;
  }
  // The format decides whether the text may wrap: an empty one means free text. Callers that want
  // a text on one line switch wordWrap off on the returned memo, after this call.
  Memo& valor(Band& b, const QRectF& rect, const QString& expr, const QString& name = {}, const QString& format = {},
              HAlign a = HAlign::Left, double pt = kPt) {
    Memo& m = b.addMemo(nome(name), rect, expr);
    m.font = Font::pt(kFonte, pt);
    m.displayFormat = format;
    m.align = a;
    // a figure is one line: one wider than its box prints smaller, never cut in two
    m.wordWrap = format.isEmpty();
    return m;
  }
  // A code that tells the rows apart: one line, whole, in smaller type
  // where its box is narrow (two codes cut alike would read the same).
  Memo& chave(Memo& m) {
    m.wordWrap = false;
    m.inteiro = true;
    return m;
  }
  // A memo only the preparation fills (its texts never go through expressions).
  Memo& preparado(Band& b, const QRectF& rect, const QString& name, const QString& text = {}, double pt = kPt,
                  bool bold = false) {
    // The name goes in without passing through nome(), so an empty one gets no number here: the
    // caller must give the name the preparation looks for.
    Memo& m = b.addMemo(name, rect, text);
    m.font = Font::pt(kFonte, pt, bold);
    m.literal = true;
    return m;
  }
  // The picture is taken from the field named in expr, unlike figuraItem, whose source is fixed
  // and which carries no expression.
  Picture& figuraCampo(Band& b, const QRectF& rect, const QString& name, const QString& expr) {
    Picture& p = b.addPicture(name, rect);
    p.source = Picture::Source::Field;
    p.text = expr;
    p.center = false;
    return p;
  }
  Picture& figuraItem(Band& b, const QRectF& rect) {
    // The name is the same in each item family that shows a picture, so one preparation step can
    // serve them; a report gets at most one such object.
    Picture& p = b.addPicture(QStringLiteral("ImaFor"), rect);
    p.source = Picture::Source::Fixed;
    p.frame = Frame::all(0.25);
    return p;
  }
  // A negative w draws from x to the right margin, so regra(b, y) is a rule across the whole
  // width.
  void regra(Band& b, double y, double x = 0, double w = -1) {
    b.addLine(nome({}), {x, y, w < 0 ? W - x : w, 0}).width = 0.5;
  }

  // Rows of captions and values at the block's column positions.
  double linhas(Band& b, double y, double x0, double w, const QVector<Linha>& rows,
                const QVector<double>& fracoes = {0, 0.45, 0.72}) {
    // A cell counts as empty without caption, value and value name; a caption name alone does not
    // keep it. An empty cell leaves its place free for the value before it.
    auto vazia = [](const Celula& c) { return c.legenda.isEmpty() && c.valor.isEmpty() && c.nomeValor.isEmpty(); };
    for (const Linha& l : rows) {
      // Cells beyond the number of fractions are not drawn. A caller passing {0} gets one cell a
      // row, and rows of three cells need three fractions.
      for (int k = 0; k < l.size() && k < fracoes.size(); ++k) {
        const Celula& c = l[k];
        if (vazia(c)) continue;
        const double x = x0 + fracoes[k] * w;
        // The value runs to 1 mm before the next cell that prints something, or to the end of the
        // block. In the customer row with an empty middle cell, at a width of 190, the trade name
        // may reach 0.72 * 190 - 1 = 135.8 mm instead of 84.5.
        double fim = x0 + w;
        for (int j = k + 1; j < l.size() && j < fracoes.size(); ++j)
          if (!vazia(l[j])) {
            fim = x0 + fracoes[j] * w - 1;
            break;
          }
        double cw = 0;
        if (!c.legenda.isEmpty() || !c.nomeLegenda.isEmpty()) {
          // a caption the preparation rewrites gets room for its other texts
          cw = larguraTexto(c.legenda, kPt, true) + (c.nomeLegenda.isEmpty() ? 1.2 : 3.5);
          legenda(b, {x, y, cw, kLinha}, c.legenda, c.nomeLegenda);
        }
        if (!c.valor.isEmpty() || !c.nomeValor.isEmpty()) {
          // At least 2 mm wide, so a caption that fills its cell never leaves the value a zero or
          // negative width.
          Memo& m = valor(b, {x + cw, y, std::max(2.0, fim - x - cw), kLinha}, c.valor, c.nomeValor);
          m.wordWrap = false;
          // Without an expression the memo waits for the preparation, and being literal it prints
          // the text put there as it is, even one with brackets.
          if (c.valor.isEmpty()) m.literal = true;
        }
      }
      // The line advances even when its cells were all empty, so the blocks keep their height. The
      // y returned at the end is the one just below the last row, where the caller goes on.
      y += kLinha;
    }
    return y;
  }

 private:
  int m_n = 0;
};

// ---- the title block

QVector<Linha> linhasCliente(bool largo) {
  // The three shared cells carry the same memo names in both arrangements, so the preparation need
  // not know which one was drawn. The wide form has at most two cells a row, for titulo's
  // fractions 0 and 0.58; the other has up to three, for the default fractions of linhas.
  const Celula nomCli{T("Raz.Social:"), {}, QStringLiteral("NomCli"), {}};
  const Celula sitNf{T("Sit.NF:"), {}, QStringLiteral("SitNf"), {}};
  const Celula emailNf{T(largo ? "EmailNF:" : "Email NF:"), {}, QStringLiteral("EmailNF"), {}};
  if (largo)
    return {{nomCli},
            {{T("Nome Fan.:"), Cli("NOMEFAN")}},
            {{T("CNPJ.:"), Cli("CGC")}, {T("Contato:"), Cli("CONTATO")}},
            {{T("IE.:"), Cli("IE")}},
            {{T("Endereço.:"), Cli("RUA") + QStringLiteral(", ") + Cli("NUMERO")}, {T("Compl.:"), Cli("COMPLEMENTO")}},
            {{T("Cidade:"), Cli("CIDADE")}, {T("Suframa:"), Cli("SUFRAMA")}},
            {{T("Bairro:"), Cli("BAIRRO")}, sitNf},
            {{T("Uf.:"), Cli("UF")}, emailNf},
            {{T("Cep:"), Cli("CEP")}, {T("Telefone:"), Cli("TELEFONE")}},
            {{T("Email:"), Cli("EMAIL")}}};
  return {{nomCli},
          {{T("Nome Fant:"), Cli("NOMEFAN")}, {}, {T("CNPJ.:"), Cli("CGC")}},
          {{T("Endereço.:"), Cli("RUA")}, {T("Nr.:"), Cli("NUMERO")}, {T("Comp.:"), Cli("COMPLEMENTO")}},
          {{T("Cidade:"), Cli("CIDADE")}, {T("Uf.:"), Cli("UF")}, {T("IE.:"), Cli("IE")}},
          {{T("Bairro:"), Cli("BAIRRO")}, {T("Cep:"), Cli("CEP")}, {T("Suframa:"), Cli("SUFRAMA")}},
          {{T("Email:"), Cli("EMAIL")}, emailNf},
          {{T("Telefone:"), Cli("TELEFONE") + QStringLiteral(" ") + Cli("FAX")}, sitNf}};
}

// The wide form joins several fields in one value because its block is a half or a third of the
// page; its first row has no caption, so the street starts at the block's left edge.
QVector<Linha> linhasCobranca(bool largo) {
  if (largo)
    return {{{{}, Cli("RUACOB") + QStringLiteral(", ") + Cli("NUMEROCOB") + QStringLiteral(" ") + Cli("COMPLEMENTOCOB")}},
            {{T("Cidade:"), Cli("CIDADECOB") + QStringLiteral(" ") + Cli("UFCOB")}},
            {{T("Bairro:"), Cli("BAIRROCOB") + QStringLiteral(" ") + Cli("CEPCOB")}},
            {{T("Telefone:"), Cli("TELEFONECOB")}},
            {{T("CNPJ.:"), Cli("CGCCOB")}, {T("IE.:"), Cli("IECOB")}}};
  return {{{T("Endereço.:"), Cli("RUACOB")}, {T("Nr.:"), Cli("NUMEROCOB")}, {T("Comp.:"), Cli("COMPLEMENTOCOB")}},
          {{T("Cidade:"), Cli("CIDADECOB")}, {T("Uf.:"), Cli("UFCOB")}, {T("CNPJ.:"), Cli("CGCCOB")}},
          {{T("Bairro:"), Cli("BAIRROCOB")}, {T("Cep:"), Cli("CEPCOB")}, {T("IE.:"), Cli("IECOB")}},
          {{T("Telefone:"), Cli("TELEFONECOB")}}};
}

// The delivery block's street, district, postal code, city and state are
// named memos: the delivery step fills them, falling back to the main address.
QVector<Linha> linhasEntrega(bool largo) {
  // The expressions read the delivery fields, and the names let the delivery step replace them.
  // Number, complement and tax numbers have no name, so they print what the delivery fields hold.
  const Celula rua{T(largo ? "" : "Endereço.:"), Cli("RUAENT"), QStringLiteral("RuaEnt"), {}};
  const Celula cidade{T("Cidade:"), Cli("CIDADEENT"), QStringLiteral("CidEnt"), {}};
  const Celula uf{T("Uf.:"), Cli("UFENT"), QStringLiteral("UfEnt"), {}};
  const Celula bairro{T("Bairro:"), Cli("BAIRROENT"), QStringLiteral("BaiEnt"), {}};
  const Celula cep{T("Cep:"), Cli("CEPENT"), QStringLiteral("CepEnt"), {}};
  if (largo)
    return {{rua, {T("Nr.:"), Cli("NUMEROENT") + QStringLiteral(" ") + Cli("COMPLEMENTOENT")}},
            {cidade, uf},
            {bairro, cep}};
  return {{rua, {T("Nr.:"), Cli("NUMEROENT")}, {T("Comp.:"), Cli("COMPLEMENTOENT")}},
          {cidade, uf, {T("CNPJ.:"), Cli("CGCENT")}},
          {bairro, cep, {T("IE.:"), Cli("IEENT")}}};
}

// Firm and manufacturer headings with the document's numbers and date.
double cabecalho(Desenho& d, Band& b, const Modelo& m) {
  // Draws at the top of the title band and returns the y at which the rest of the title may begin:
  // 16, 16.5 or 14 mm according to the form. These are fixed numbers, so a taller logo or one more
  // row needs them raised as well.
  const double W = d.W;
  const Perfil& p = d.perfil;
  const FormaTitulo forma = m.titulo.forma;
  // a report of its own per address variant may name its number otherwise
  const Perfil::Legendas leg = p.legendas(m.layout, m.variantes.size() == 1 ? m.variantes.first() : -1);
  // with the manufacturer's order number the document's number goes under it
  // and the manufacturer's sequence beside the date
  const bool comPedidoRep = m.preparo & pNumerosRep;
  // The memo names follow the content, not the place: Memo27 is the manufacturer's sequence in
  // both cases, under the number here or beside the date in data(). Each is thus placed once per
  // report, and a step that addresses it finds the right value.
  auto numeros = [&](double x, double w) {
    d.legenda(b, {x, 0, w, kLinha}, leg.numero);
    const QString primeiro = comPedidoRep ? C("PEDIDOREP") : C("PEDIDO");
    const QString segundo = comPedidoRep ? C("PEDIDO") : C("PEDSEQREP");
    d.valor(b, {x, kLinha, w, 4.5}, primeiro, QLatin1String(comPedidoRep ? "Memo1" : "Memo26"), {}, HAlign::Left, 9)
        .font.bold = true;
    d.valor(b, {x, kLinha + 4.5, w, 4.5}, segundo, QLatin1String(comPedidoRep ? "Memo4" : "Memo27"), {}, HAlign::Left, 9)
        .font.bold = true;
  };
  auto data = [&](double x, double w, bool comLegenda) {
    if (comLegenda) d.legenda(b, {x, 0, w, kLinha}, leg.data);
    d.valor(b, {x, kLinha, w, 4.5}, C("DATAPEDIDO"), {}, {}, HAlign::Left, 9);
    if (comPedidoRep) d.valor(b, {x, kLinha + 4.5, w, 4.5}, C("PEDSEQREP"), QStringLiteral("Memo27"), {}, HAlign::Left, 9);
  };
  if (forma == FormaTitulo::Nota) {
    // The name memo, empty here, and the logo share one box, so a name set by the preparation
    // stands where the logo would.
    d.preparado(b, {0, 0, 0.42 * W, 11}, QStringLiteral("NomRep"), {}, 10, true).encolhe = true;
    d.figuraCampo(b, {0, 0, 0.42 * W, 11}, QStringLiteral("ImaRep"), Rep("FIGURA"));
    d.linhas(b, 11.5, 0, 0.42 * W, {{{T("CNPJ.:"), Rep("CNPJ")}}}, {0});
    numeros(0.45 * W, 0.14 * W);
    data(0.60 * W, 0.13 * W, true);
    d.legenda(b, {0.75 * W, 0, 0.13 * W, kLinha}, T("Nota fiscal:"));
    d.valor(b, {0.75 * W, kLinha, 0.13 * W, 4.5}, campo(conjunto::notaCab, QStringLiteral("NF")), QStringLiteral("Nf"),
            {}, HAlign::Left, 9);
    d.legenda(b, {0.88 * W, 0, 0.12 * W, kLinha}, T("Dt.Emissão:"));
    d.valor(b, {0.88 * W, kLinha, 0.12 * W, 4.5}, campo(conjunto::notaCab, QStringLiteral("DATEMI")),
            QStringLiteral("DatEmi"), {}, HAlign::Left, 9);
    return 16;
  }
  // The short form has just the firm's logo at the left, with the manufacturer's name beneath it
  // as an ordinary field expression, so no step has to fill it. The date gets no caption here.
  if (forma == FormaTitulo::Reduzido) {
    d.preparado(b, {0, 0, 0.60 * W, 11}, QStringLiteral("NomUsu"), {}, 10, true).encolhe = true;
    d.figuraCampo(b, {0, 0, 0.60 * W, 11}, QStringLiteral("ImaUsu"), Usu("FIGURA"));
    Memo& nomeRep = d.valor(b, {0, 11.5, 0.60 * W, kLinha + 0.5}, Rep("NOME"), {}, {}, HAlign::Left, 8);
    nomeRep.font.bold = true;
    nomeRep.encolhe = true;
    numeros(0.72 * W, 0.14 * W);
    data(0.86 * W, 0.14 * W, false);
    return 16.5;
  }
  // the firm's and the manufacturer's names whole in their boxes, in
  // smaller type where they are long
  d.preparado(b, {0, 0, 0.40 * W, 12}, QStringLiteral("NomUsu"), {}, 10, true).encolhe = true;
  d.figuraCampo(b, {0, 0, 0.40 * W, 13}, QStringLiteral("ImaUsu"), Usu("FIGURA"));
  d.preparado(b, {0.42 * W, 0, 0.29 * W, 12}, QStringLiteral("NomRep"), {}, 10, true).encolhe = true;
  d.figuraCampo(b, {0.42 * W, 0, 0.29 * W, 13}, QStringLiteral("ImaRep"), Rep("FIGURA"));
  numeros(0.72 * W, 0.14 * W);
  data(0.86 * W, 0.14 * W, true);
  return 14;
}

// Stacks the heading, the firm's lines, the customer, the addresses and the order lines, each
// starting at the y where the one before ended. The parts vary with the model, so the 40 mm given
// to the band are provisional and both ways out set the real height.
void titulo(Desenho& d, Report& r, const Modelo& m) {
  const Titulo& t = m.titulo;
  Band& b = r.title(40);
  const double W = d.W;
  double y = cabecalho(d, b, m);
  // The invoice form ends here, with a short customer block and neither addresses nor order lines.
  if (t.forma == FormaTitulo::Nota) {
    d.regra(b, y);
    y = d.linhas(b, y + 0.8, 0, W,
                 {{{T("Raz.Social:"), {}, QStringLiteral("NomCli"), {}}},
                  {{T("Nome Fant:"), Cli("NOMEFAN")}, {T("CNPJ.:"), Cli("CGC")}, {T("IE.:"), Cli("IE")}}});
    b.height = y + 1;
    return;
  }
  const bool largo = t.forma == FormaTitulo::Largo;
  QVector<Linha> firma;
  if (largo)
    firma = {{{T("Contato:"), Usu("CONTATO")},
              {T("Telef/Cel.:"), Usu("TELEFONE") + QStringLiteral(" ") + Usu("CELULAR")},
              {T("Email:"), Usu("EMAIL")}},
             {{T("CNPJ.:"), Rep("CNPJ")}, {T("Nr Repr.:"), Rep("NRREPRESENTADA")}}};
  else if (t.forma == FormaTitulo::Reduzido)
    firma = {{{T("Contato:"), Usu("CONTATO")}, {T("Tel.:"), Usu("TELEFONE")}},
             {{T("Celular:"), Usu("CELULAR")}, {T("Email:"), Usu("EMAIL")}}};
  else
    firma = {{{T("Contato:"), Usu("CONTATO")}, {T("CNPJ.:"), Rep("CNPJ")}, {T("Telef.:"), Usu("TELEFONE")}},
             {{T("Celular:"), Usu("CELULAR")}, {T("Nr Repr.:"), Rep("NRREPRESENTADA")}, {T("Email:"), Usu("EMAIL")}}};
  y = d.linhas(b, y, 0, W, firma);
  d.regra(b, y + 0.4);
  y += 1;

  // Billing appears for each choice but Um, delivery just for Separados: SoCobranca gives one
  // extra block, Separados two.
  const bool cobranca = t.enderecos != Enderecos::Um;
  const bool entrega = t.enderecos == Enderecos::Separados;
  const QString tituloCob = t.legendasCurtas ? T("End.Cobrança:")
                            : t.enderecos == Enderecos::SoCobranca ? T("Cobrança")
                                                                   : T("Endereço cobrança");
  const QString tituloEnt = t.legendasCurtas ? T("End.Entrega:") : T("Endereço entrega");
  if (largo) {
    // the customer and its addresses side by side
    const int blocos = 1 + (cobranca ? 1 : 0) + (entrega ? 1 : 0);
    // The blocks share the width evenly and leave 2 mm between them: at 190 mm, three blocks are
    // 63.3 mm apart and 61.3 mm wide.
    const double bw = W / blocos;
    double fim = d.linhas(b, y, 0, bw - 2, linhasCliente(true), {0, 0.58});
    double x = bw;
    // Each block starts at the same y and moves x on by one block, while fim keeps the lowest end
    // reached. What follows then begins below the tallest block, not below the last one drawn.
    auto bloco = [&](const QString& tit, const QVector<Linha>& rows) {
      d.legenda(b, {x, y, bw - 2, kLinha}, tit);
      fim = std::max(fim, d.linhas(b, y + kLinha, x, bw - 2, rows, {0, 0.6}));
      x += bw;
    };
    if (cobranca) bloco(tituloCob, linhasCobranca(true));
    if (entrega) bloco(tituloEnt, linhasEntrega(true));
    y = fim;
  } else {
    // Here the blocks stand one under the other over the full width, each address with a rule and
    // its title above.
    y = d.linhas(b, y, 0, W, linhasCliente(false));
    if (cobranca) {
      d.regra(b, y + 0.4);
      d.legenda(b, {0, y + 0.8, W / 2, kLinha}, tituloCob);
      y = d.linhas(b, y + 0.8 + kLinha, 0, W, linhasCobranca(false));
    }
    if (entrega) {
      d.regra(b, y + 0.4);
      d.legenda(b, {0, y + 0.8, W / 2, kLinha}, tituloEnt);
      y = d.linhas(b, y + 0.8 + kLinha, 0, W, linhasEntrega(false));
    }
  }
  if (!t.pedido.isEmpty()) {
    d.regra(b, y + 0.4);
    y = d.linhas(b, y + 1, 0, W, t.pedido);
  }
  d.regra(b, y + 0.4);
  b.height = y + 1.2;
}

// ---- summary and page footer

void resumo(Desenho& d, Report& r, const Resumo& s) {
  // The left side, with payment terms and remarks, and the right side, with the totals, run down
  // independently; the band ends 1 mm below the deeper of the two.
  Band& b = r.summary(20);
  const double W = d.W;
  d.regra(b, 0.4);
  double y = 1;
  const double esquerda = s.colunas > 1 ? 0.40 * W : 0.55 * W;
  QVector<Linha> linhas;
  if (s.pagamento) {
    linhas << Linha{{T("Cond.Pgto.:"), C("CONDICAOPAGAMENTO")}};
    linhas << Linha{{T("Forma Pgto.:"), C("FORMAPAGAMENTO")}};
  }
  // The caption has a name too, so linhas gives it wider room for a text the preparation may put
  // in its place.
  if (s.descontoMultiplo) linhas << Linha{{s.legendaDesMul, C("DESMUL"), QStringLiteral("DesMul"), QStringLiteral("Memo66")}};
  y = d.linhas(b, y, 0, esquerda, linhas, {0});
  if (s.observacao) {
    // The box starts at two rows and may stretch when printing; y counts just those two, as the
    // final height is not known here.
    Memo& obs = d.valor(b, {0, y + 0.5, esquerda, 2 * kLinha}, C("OBSERVACAO"), QStringLiteral("Observacao"));
    obs.stretch = true;
    obs.frame = Frame::all(0.25);
    y += 0.5 + 2 * kLinha;
  }
  // the totals, caption and value, in one or more columns at the right
  const double x0 = esquerda + 4;
  const int colunas = std::max(1, s.colunas);
  const double cw = (W - x0) / colunas;
  // Rounded up, so the columns fill from the left: five totals in two columns give (5 + 1) / 2 =
  // 3, three in the first and two in the second. The fourth, i = 3, falls in column 1 at its first
  // row.
  const int porColuna = int((s.totais.size() + colunas - 1) / colunas);
  double yr = 1;
  for (int i = 0; i < s.totais.size(); ++i) {
    const Total& t = s.totais[i];
    // porColuna is zero only when there are no totals, and then the loop does not run; the test
    // keeps the division defined all the same.
    const int c = porColuna ? i / porColuna : 0;
    const double x = x0 + c * cw;
    const double ty = 1 + (i - c * porColuna) * kLinha;
    // A caption takes at least 45 percent of its column, so the values beside short captions start
    // at one x; a longer caption pushes its own value to the right.
    const double lw = std::max(larguraTexto(t.legenda, kPt, true) + 1.5, cw * 0.45);
    d.legenda(b, {x, ty, lw, kLinha}, t.legenda, t.nomeLegenda);
    d.valor(b, {x + lw, ty, cw - lw - 3, kLinha}, t.valor, t.nomeValor, t.formato, HAlign::Right).font.bold = true;
    yr = std::max(yr, ty + kLinha);
  }
  b.height = std::max(y, yr) + 1;
}

void rodape(Desenho& d, Report& r) {
  Band& f = r.pageFooter(5.5);
  d.regra(f, 0.5);
  // Both memos are expressions, so the date and the page numbers are put in when the report runs,
  // not when the model is built.
  d.valor(f, {0, 1, d.W / 2, kLinha}, QStringLiteral("Impresso em: [Date]"), QStringLiteral("Impresso"));
  d.valor(f, {d.W / 2, 1, d.W / 2, kLinha}, QStringLiteral("Pagina [Page] de [TotalPages#]"),
          QStringLiteral("Pagina"), {}, HAlign::Right);
}

// ---- item families

DataBand& linhaItens(Report& r, const QString& conjuntoItens, double altura) {
  // The band has the same name in each family, so code that looks for the item band need not know
  // which family was drawn.
  return r.addData(QStringLiteral("MasterData1"), conjuntoItens, altura);
}

// Columns scaled to the width, with their caption and their value.
void itens(Desenho& d, Report& r, const Modelo& m) {
  // Works in two ways: with a single caption line the columns take their places from its words;
  // otherwise they are scaled to the page, balanced by reparte and given a caption each.
  const Itens& s = m.itens;
  const double figura = s.figura ? 23 : 0;
  double soma = 0;
  for (const Coluna& c : s.colunas) soma += c.largura;
  // The model's widths are proportions. With columns adding up to 200 on 190 mm and 23 mm kept for
  // the picture, the scale is 167 / 200 = 0.835, and a column of 40 becomes 33.4 mm. An empty list
  // gets 1 instead of a division by zero.
  const double escala = soma > 0 ? (d.W - figura) / soma : 1;
  bool abaixo = false;
  for (const Coluna& c : s.colunas) abaixo = abaixo || !c.abaixo.isEmpty();
  // 14 mm hold the 12.5 mm picture, 7.8 hold a second line that ends at 7.5, and 4.2 hold one
  // line. Moving those objects means changing these heights.
  const double altura = s.figura ? 14 : (abaixo ? 7.8 : 4.2);
  Band& h = r.pageHeader(6);
  DataBand& band = linhaItens(r, conjunto::itens, altura);

  // one caption line in a fixed-width font: the columns stand under its words
  // one caption line in a fixed-width font: the columns stand under its
  // words, texts from their caption's start, numbers up to their caption's end
  QVector<std::pair<double, double>> faixas;
  if (!s.cabecalhoUnico.isEmpty()) {
    // Positions are measured on the caption line with the item word where the model has one,
    // although the memo below receives the plain line; the columns thus fit the longer wording.
    const QString linha = m.cabecalhoComItem.isEmpty() ? s.cabecalhoUnico : m.cabecalhoComItem;
    const double charW = d.W / linha.size();
    // 0.602 is the width of a character as a share of the type size, so one point takes about
    // 0.212 mm. A line of 150 characters on 190 mm has 1.267 mm for each, which gives 5.7 points
    // after the 5 percent margin; shorter lines stop at 7.
    const double pt = std::min(7.0, 0.95 * charW / (0.602 * 25.4 / 72));
    Memo& cab = d.legenda(h, {0, 1, d.W, kLinha}, s.cabecalhoUnico, QStringLiteral("Cabecalho"), pt);
    cab.font.family = kFonteFixa;
    QVector<std::pair<double, double>> palavras;
    qsizetype at = 0;
    for (const Coluna& c : s.colunas) {
      // The search goes on from the end of the previous caption, so a word that occurs twice is
      // matched in column order. A caption not found gives -1, and the max puts it right at that
      // end instead. The model's columns must therefore stand in the order of the words.
      const qsizetype i = std::max<qsizetype>(linha.indexOf(c.legenda, at), at);
      palavras << std::pair{i * charW, (i + c.legenda.size()) * charW};
      at = i + c.legenda.size();
    }
    for (int k = 0; k < palavras.size(); ++k) {
      // A number may use the gap at its left: with the previous caption ending at 30 mm and its
      // own at 50, it gets 30.5 to 50. A text uses the gap at its right, up to 0.5 mm before the
      // next caption or to the margin.
      const bool direita = s.colunas[k].alinhamento == HAlign::Right;
      const double x = direita ? (k > 0 ? palavras[k - 1].second + 0.5 : 0) : palavras[k].first;
      const double fim = direita ? palavras[k].second : (k + 1 < palavras.size() ? palavras[k + 1].first - 0.5 : d.W);
      faixas << std::pair{x, fim - x};
    }
  }
  // every figure as wide as its widest value
  // (a free text keeps the room of its caption)
  QVector<double> larguras, precisas, minimos;
  QVector<Conteudo> conteudos;
  for (const Coluna& c : s.colunas) {
    larguras << c.largura * escala;
    precisas << precisa(c, Font::pt(faixas.isEmpty() ? kFonte : kFonteEstreita, kPt), kPt);
    minimos << report::textWidth(Font::pt(kFonte, kPt, true), c.legenda) + 4 * 25.4 / 96 + 0.3;
    conteudos << c.conteudo;
  }
  // Columns placed under the words of a single line are not balanced, since moving them would part
  // them from their captions.
  if (faixas.isEmpty()) larguras = reparte(larguras, precisas, conteudos, minimos);
  double x = 0;
  for (int k = 0; k < s.colunas.size(); ++k) {
    const Coluna& c = s.colunas[k];
    double cx = x, w = larguras[k];
    if (!faixas.isEmpty()) std::tie(cx, w) = faixas[k];
    if (faixas.isEmpty()) {
      Memo& cap = d.legenda(h, {cx, 1, w, kLinha}, c.legenda, c.nomeLegenda);
      cap.align = c.alinhamento;
      // A hidden column still takes its width and both its objects exist, so a later step can show
      // it without moving the others.
      cap.visible = !c.oculta;
    }
    Memo& v = d.valor(band, {cx, 0.3, w, 3.6}, c.valor, c.nome, c.formato, c.alinhamento);
    if (!faixas.isEmpty()) v.font.family = kFonteEstreita;
    v.visible = !c.oculta;
    v.stretch = c.cresce;
    // Replaces the wrapping chosen by valor: here growing and wrapping go together, and a column
    // that does not grow stays on one line. The key rule comes after and is skipped for a growing
    // column, because chave would turn wrapping off again.
    v.wordWrap = c.cresce;
    if (c.conteudo == Conteudo::Chave && !c.cresce) d.chave(v);
    if (!c.abaixo.isEmpty()) d.valor(band, {cx, 3.9, w, 3.6}, c.abaixo);
    x = cx + w;
    // The picture goes after the first column and uses up the 23 mm taken off before scaling;
    // without this step the remaining columns would end 23 mm short of the margin.
    if (k == 0 && s.figura) {
      d.figuraItem(band, {x + 0.5, 0.6, 21, 12.5});
      x += figura;
    }
  }
  d.regra(h, 5.4);
  if (s.regra) d.regra(band, altura - 0.3);
  if (s.porClasse) {
    // A new group starts when the value of CLASSE changes from one row to the next, so the rows
    // must come sorted by class for a class to be totalled once.
    Group& g = band.addGroup(I("CLASSE"), 5.5, 5);
    d.preparado(*g.header, {0, 1, d.W, kLinha + 0.5}, QStringLiteral("NomCla"), QStringLiteral("nome classe"), 8, true);
    // Puts a sum under the column whose value memo has the given name, taking its x and width. The
    // columns must already be placed, and a model without that column simply gets no such sum.
    auto sob = [&](const char* nome, const QString& expr, const QString& fmt, const char* name) {
      if (Object* o = r.findObject(QLatin1String(nome)))
        d.valor(*g.footer, {o->rect.x(), 0.5, o->rect.width(), kLinha}, expr, QLatin1String(name), fmt, HAlign::Right)
            .font.bold = true;
    };
    g.footer->addLine(QStringLiteral("LinhaClasse"), {0, 0.3, d.W, 0}).width = 0.25;
    sob("QtdTot", QStringLiteral("[SUM(Itens.\"QTDTOTAL\")]"), QStringLiteral("#,###,##0"), "SomaValComRepFR");
    sob("ValDig", QStringLiteral("[SUM(Itens.\"VALORDIGITADO\")]"), QStringLiteral("##,###,##0.00"), "SomaBrutoClasse");
    sob("PreUni", QStringLiteral("[SUM(Itens.\"PRECOUNITARIO\")]"), QStringLiteral("##,###,##0.00"), "SomaLiqClasse");
  }
}

// The size grid: the manufacturer's grids A to F over the item lines.
void grade(Desenho& d, Report& r, const Modelo& m) {
  // The page is laid out from the right: values against the margin, then n size columns of 10 mm,
  // a letter column of 4 mm, and the texts and picture in what is left.
  const Grade& g = m.grade;
  const int n = g.colunas;
  const double figura = g.figura ? 22 : 0;
  const double pt = 6;
  // the values as wide as their widest, the room taken from the texts at
  // the left as long as they keep a whole code (twenty digits) side by side
  // with each other field of their line
  qsizetype lado = 1;
  for (const QStringList& fields : g.esquerda) lado = std::max(lado, fields.size());
  // Entry 0 stands for the whole text area at the left, so the values' entries are shifted by one.
  // At 190 mm with ten sizes, no picture and values of 50 mm in all, the texts get 190 - 100 - 4 -
  // 50 = 36 mm.
  QVector<double> larguras{d.W - 10.0 * n - 4 - figura}, precisas{0};
  // Just entry 0 has a least width; reparte reads 0 for the others, which as figures do not use
  // it.
  const QVector<double> minimos{double(lado) * (report::textWidth(Font::pt(kFonte, pt), QString(20, u'0')) + 1.2)};
  QVector<Conteudo> conteudos{Conteudo::Texto};
  for (const Coluna& c : g.valores) {
    larguras[0] -= c.largura;
    larguras << c.largura;
    precisas << precisa(c, Font::pt(kFonteEstreita, pt), 6.5);
    conteudos << c.conteudo;
  }
  larguras = reparte(larguras, precisas, conteudos, minimos);
  double valores = 0;
  for (int k = 1; k < larguras.size(); ++k) valores += larguras[k];
  // Recomputed from the balanced widths, since the values may have grown. In the example above,
  // still with 50 mm of values, the letters stand at 36, the sizes at 40 and the values from 140
  // to 190.
  const double letra = d.W - valores - 10.0 * n - 4;  // x of the letter column
  const double x0 = letra + 4;                         // size column 1
  const double xv = x0 + 10.0 * n;                     // the values

  Band& h = r.pageHeader(27);
  // Six rows of 4 mm, named by letter and number: A is the row's letter, A1 to An its size labels.
  // GG/GG is a placeholder text for the preparation to replace.
  for (int row = 0; row < 6; ++row) {
    const QString L(QChar(u'A' + row));
    d.preparado(h, {letra, 1 + 4.0 * row, 4, 4}, L, L, pt, true);
    for (int i = 1; i <= n; ++i) {
      Memo& cell = d.preparado(h, {x0 + 10.0 * (i - 1), 1 + 4.0 * row, 10, 4}, L + QString::number(i),
                               QStringLiteral("GG/GG"), pt);
      cell.align = HAlign::Center;
      cell.wordWrap = false;
    }
  }
  double y = 1;
  for (const QStringList& caps : g.legendasEsquerda) {
    // The captions of one line share the space evenly; the max guards against an empty line, which
    // then just leaves a blank row.
    const double w = (letra - figura) / std::max<qsizetype>(1, caps.size());
    for (int k = 0; k < caps.size(); ++k) d.legenda(h, {figura + k * w, y, w, kLinha}, caps[k]);
    y += kLinha;
  }
  double x = xv;
  for (int k = 0; k < g.valores.size(); ++k) {
    const Coluna& c = g.valores[k];
    // 21 mm is the top of row F, so the value captions stand on the last grid row, next to the
    // item lines.
    d.legenda(h, {x, 21, larguras[k + 1], kLinha}, c.legenda, c.nomeLegenda, 6.5).align = HAlign::Right;
    x += larguras[k + 1];
  }
  d.regra(h, 25.5);

  // A text below the values needs a second line even when the left side has one. Three left lines
  // give 3 * 3.5 + 1 = 11.5 mm, raised to 14 with a picture.
  const double linhas = std::max<double>(g.esquerda.size(), g.abaixoValores.isEmpty() ? 1 : 2);
  const double altura = std::max(linhas * 3.5 + 1, g.figura ? 14.0 : 0.0);
  DataBand& band = linhaItens(r, conjunto::itens, altura);
  if (g.figura) d.figuraItem(band, {0, 0.6, 20, 12.5});
  y = 0.3;
  for (const QStringList& fields : g.esquerda) {
    const double w = (letra - figura - 1) / std::max<qsizetype>(1, fields.size());
    for (int k = 0; k < fields.size(); ++k) {
      Memo& v = d.valor(band, {figura + k * w, y, w, 3.5}, fields[k], {}, {}, HAlign::Left, pt);
      v.stretch = fields[k].contains(QLatin1String("DESCRICAO"));
      // The code is recognised by its whole expression, so a model that joins the product with
      // other text in one field does not get the key treatment.
      if (fields[k] == I("PRODUTO")) d.chave(v);
    }
    y += 3.5;
  }
  d.valor(band, {letra, 0.3, 4, 3.5}, I("TIPO"), QStringLiteral("Tipo"), {}, HAlign::Center, pt).font.bold = true;
  // The quantities use the same x and 10 mm step as the labels in the page header; both loops must
  // change together or the numbers stand under the wrong sizes.
  for (int i = 1; i <= n; ++i)
    d.valor(band, {x0 + 10.0 * (i - 1), 0.3, 10, 3.5}, campo(conjunto::itens, QStringLiteral("T%1").arg(i)),
            QStringLiteral("T%1").arg(i), QStringLiteral("####"), HAlign::Center, pt);
  x = xv;
  for (int k = 0; k < g.valores.size(); ++k) {
    const Coluna& c = g.valores[k];
    Memo& v = d.valor(band, {x, 0.3, larguras[k + 1], 3.5}, c.valor, c.nome, c.formato, HAlign::Right, pt);
    v.font.family = kFonteEstreita;
    v.wordWrap = false;
    x += larguras[k + 1];
  }
  if (!g.abaixoValores.isEmpty()) d.valor(band, {xv, 3.8, valores, 3.5}, g.abaixoValores, QStringLiteral("Des"), {},
                                          HAlign::Right, pt);
  d.regra(band, altura - 0.3);
}

// Code and quantity, three items a line.
void tresColunas(Desenho& d, Report& r) {
  Band& h = r.pageHeader(6);
  const double pt = 7;
  // The width of one character at 7 points, about 1.49 mm; it turns positions in millimetres into
  // character positions in the caption line.
  const double charW = 0.602 * pt * 25.4 / 72;
  QString linha;
  for (int k = 0; k < 3; ++k) {
    // Pads with blanks up to the wanted position; the 0.5 rounds to the nearest character. The
    // second code, at 60 mm, starts after 40 characters. leftJustified does not cut a line that is
    // already longer.
    linha = linha.leftJustified(int(60.0 * k / charW + 0.5), QLatin1Char(' ')) + T("Código");
    // The first quantity caption starts at character 13 and is ten long, so it ends near 23 * 1.49
    // = 34.2 mm; the value's box below ends at 34.
    linha = linha.leftJustified(int((60.0 * k + 19) / charW + 0.5), QLatin1Char(' ')) + T("Quantidade");
  }
  Memo& cab = d.legenda(h, {0, 1, d.W, kLinha}, linha, QStringLiteral("Cabecalho"), pt);
  cab.font.family = kFonteFixa;
  d.regra(h, 5.4);
  DataBand& band = linhaItens(r, conjunto::itens, 4.2);
  // The captions repeat every 60 mm, the two 30s given here together; a change on one side needs
  // the same on the other.
  band.setColumns(3, 30, 30);
  d.chave(d.valor(band, {0, 0.3, 18.5, 3.6}, I("PRODUTO"), QStringLiteral("Produto")));
  // the quantity ends where its caption does
  d.valor(band, {18.5, 0.3, 15.5, 3.6}, I("QTDTOTAL"), QStringLiteral("QtdTot"), kQtdDecimal, HAlign::Right);
}

// Each item with the labels of its own grid over its fifteen quantities.
void tamanhosPorItem(Desenho& d, Report& r, const Modelo& m) {
  const double x0 = m.figura ? 24 : 0;
  const double pt = 6.5;
  Band& h = r.pageHeader(6);
  const QVector<std::pair<QString, double>> cols = {
      {T("Item"), 8}, {T("Produto"), 25}, {T("Descrição"), 65}, {T("Cor"), 34}, {T("Und."), 10}};
  double x = x0;
  DataBand& band = linhaItens(r, conjunto::itens, 12);
  // Runs parallel to cols: both lists must keep the same length and order, or values end up under
  // the wrong caption.
  const QStringList campos = {I("ITEM"), I("PRODUTO"), I("DESCRICAO"), I("COR"), I("UNIDADE")};
  for (int k = 0; k < cols.size(); ++k) {
    d.legenda(h, {x, 1, cols[k].second, kLinha}, cols[k].first);
    Memo& v = d.valor(band, {x, 0.3, cols[k].second, 3.6}, campos[k], {}, {}, HAlign::Left, pt);
    v.wordWrap = false;
    if (campos[k] == I("PRODUTO")) d.chave(v);
    x += cols[k].second;
  }
  // The fifteen sizes take 150 mm from x0; the totals begin 2 mm after them and use the rest up to
  // the margin.
  const double xr = x0 + 152;
  if (m.legendaTotais) d.legenda(h, {xr, 1, d.W - xr, kLinha}, T("Totais"));
  d.regra(h, 5.4);
  if (m.figura) d.figuraItem(band, {0, 0.5, 22, 11});
  // Label A1 to A15 stands directly above quantity T1 to T15. The labels are in the item band, not
  // in the page header, because they can differ from one item to the next.
  for (int i = 1; i <= 15; ++i) {
    Memo& a = d.preparado(band, {x0 + 10.0 * (i - 1), 4, 10, 3.6}, QStringLiteral("A%1").arg(i),
                          QStringLiteral("GG/GG"), pt, true);
    a.align = HAlign::Center;
    a.wordWrap = false;
    d.valor(band, {x0 + 10.0 * (i - 1), 7.6, 10, 3.6}, campo(conjunto::itens, QStringLiteral("T%1").arg(i)),
            QStringLiteral("T%1").arg(i), QStringLiteral("####"), HAlign::Center, pt);
  }
  // the captions whole, the values in the rest of the line
  double lw = 0;
  // One width for the three captions, that of the longest, so the values share the same box edges.
  for (const char* cap : {"Qtd.:", "Unit.:", "Total:"}) lw = std::max(lw, larguraTexto(T(cap), pt, true) + 1.2);
  auto total = [&](double y, const QString& cap, const QString& expr, const QString& fmt) {
    d.legenda(band, {xr, y, lw, 3.6}, cap, {}, pt);
    d.valor(band, {xr + lw, y, d.W - xr - lw, 3.6}, expr, {}, fmt, HAlign::Right, pt);
  };
  total(0.3, T("Qtd.:"), I("QTDTOTAL"), QStringLiteral("#,###,##0"));
  total(4, T("Unit.:"), I("PRECOUNITARIO"), kMoeda);
  total(7.6, T("Total:"), I("PRECOTOTAL"), kMoeda);
  d.regra(band, 11.7);
}

// Each item on three lines, with its picture.
void itemComFigura(Desenho& d, Report& r) {
  const double pt = 7;
  Band& h = r.pageHeader(6);
  DataBand& band = linhaItens(r, conjunto::itens, 13.5);
  // These are fixed millimetres, not scaled to the page width: the last column ends at 200. The
  // gap from 8 to 31 is left for the picture, which reaches 29.5.
  struct Col { const char* cap; const char* field; double x, w; };
  const Col cols[] = {{"Item", "ITEM", 0, 8},        {"Produto", "PRODUTO", 31, 25}, {"Descrição", "DESCRICAO", 56, 70},
                      {"Cor/complento", "COMPLEMENTO", 126, 44}, {"Qtd.", "QTDTOTAL", 170, 30}};
  for (const Col& c : cols) {
    // The quantity is recognised by its position, 170 or beyond, which brings right alignment here
    // and the number format below. Moving that column to the left changes both.
    d.legenda(h, {c.x, 1, c.w, kLinha}, T(c.cap)).align = c.x >= 170 ? HAlign::Right : HAlign::Left;
    Memo& v = d.valor(band, {c.x, 0.3, c.w, 3.6}, I(c.field), {}, {}, c.x >= 170 ? HAlign::Right : HAlign::Left, pt);
    if (c.x >= 170) v.displayFormat = QStringLiteral("#,###,##0");
    v.wordWrap = false;
    if (qstrcmp(c.field, "PRODUTO") == 0) d.chave(v);
  }
  d.regra(h, 5.4);
  d.figuraItem(band, {8.5, 0.5, 21, 12.5});
  // w covers caption and value together: at 31 with lw 14 and w 50 the value runs from 45 to 81.
  // An empty format marks a text and keeps it at the left.
  auto par = [&](double x, double y, double lw, double w, const char* cap, const QString& expr, const QString& fmt) {
    d.legenda(band, {x, y, lw, 3.6}, T(cap), {}, pt);
    d.valor(band, {x + lw, y, w - lw, 3.6}, expr, {}, fmt, fmt.isEmpty() ? HAlign::Left : HAlign::Right, pt);
  };
  par(31, 4.3, 14, 50, "Pr.Unit.:", I("VALORDIGITADO"), kMoeda);
  par(31, 8.3, 16, 70, "Desc mult.:", I("DES"), {});
  par(105, 8.3, 10, 25, "Desc.:", I("PERCDES"), QStringLiteral("##0.00"));
  par(135, 8.3, 9, 22, "Ipi.:", I("IPIPER"), QStringLiteral("##0.00"));
  par(160, 8.3, 10, 40, "Total:", I("PRECOTOTAL"), kMoeda);
  d.regra(band, 13.2);
}

// The invoice's items beside the order.
void nota(Desenho& d, Report& r) {
  // The band runs over the invoice's rows instead of the order's items, so the fields come from
  // that data set; the total is multiplied out in the expression for each row.
  const QString N = conjunto::notaItens;
  Band& h = r.pageHeader(6);
  DataBand& band = linhaItens(r, N, 4.2);
  const QString money = QStringLiteral("##,###,##0.00");
  struct Col { const char* legenda; QString valor; double largura; QString formato; QString nome; Conteudo conteudo; };
  const Col cols[] = {
      {"Código", campo(N, QStringLiteral("CODPRO")), 25, {}, {}, Conteudo::Chave},
      {"Descrição", campo(N, QStringLiteral("DESPRO")), 65, {}, {}, Conteudo::Texto},
      {"Qtd.", campo(N, QStringLiteral("QUANTIDADE")), 15, kQtdDecimal, QStringLiteral("QtdTot"), Conteudo::Quantidade},
      {"Vl. Icms", campo(N, QStringLiteral("VALORICMS")), 15, money, {}, Conteudo::Dinheiro},
      {"Vl. Ipi.", campo(N, QStringLiteral("VALORIPI")), 15, money, {}, Conteudo::Dinheiro},
      {"Vl. Desc.", campo(N, QStringLiteral("VALORDESCONTO")), 15, money, {}, Conteudo::Dinheiro},
      {"Vl.Bruto", campo(N, QStringLiteral("VALORUNITARIO")), 18, money, QStringLiteral("PreUni"), Conteudo::Dinheiro},
      {"V.Total", QStringLiteral("[NotaItens.\"VALORUNITARIO\" * NotaItens.\"QUANTIDADE\"]"), 22, money,
       QStringLiteral("Pretot"), Conteudo::Dinheiro},
  };
  QVector<double> larguras, precisas;
  QVector<Conteudo> conteudos;
  for (const Col& c : cols) {
    // A Coluna filled just for measuring. Its name stays empty, so precisa counts the column's own
    // format and none of those that formatosDe adds by name.
    Coluna col;
    col.legenda = T(c.legenda);
    col.formato = c.formato;
    col.conteudo = c.conteudo;
    // The proposed widths add up to 190, so dividing by it fits them to the page before reparte
    // balances them.
    larguras << c.largura * d.W / 190;
    precisas << precisa(col, Font::pt(kFonte, kPt), kPt);
    conteudos << c.conteudo;
  }
  // No least widths are given: the description may go down to 70 percent of its proposal, and the
  // code keeps its full width.
  larguras = reparte(larguras, precisas, conteudos);
  double x = 0;
  for (int k = 0; k < int(std::size(cols)); ++k) {
    const Col& c = cols[k];
    // A format marks a figure, so caption and value both go to the right; the columns without one
    // stay at the left.
    const HAlign a = c.formato.isEmpty() ? HAlign::Left : HAlign::Right;
    d.legenda(h, {x, 1, larguras[k], kLinha}, T(c.legenda)).align = a;
    Memo& v = d.valor(band, {x, 0.3, larguras[k], 3.6}, c.valor, c.nome, c.formato, a);
    v.wordWrap = false;
    if (c.conteudo == Conteudo::Chave) d.chave(v);
    x += larguras[k];
  }
  d.regra(h, 5.4);
}

}  // namespace

// Returns a new report, owned by the caller, with its objects placed but no data set attached.
std::unique_ptr<Report> montaModelo(const Modelo& m, const Perfil& perfil) {
  auto r = std::make_unique<Report>(perfil.documento());
  r->page().size = m.pagina;
  r->page().margins = {10, 10, 10, 10};
  // Made after the page is set, because its constructor reads the width; it refers to the report
  // without owning it and ends with this function.
  Desenho d(*r, perfil);
  titulo(d, *r, m);
  // The title is already drawn and the summary and footer follow for each family; a new family
  // just needs its own item function and a case here.
  switch (m.familia) {
    case Familia::Itens: itens(d, *r, m); break;
    case Familia::Grade: grade(d, *r, m); break;
    case Familia::TresColunas: tresColunas(d, *r); break;
    case Familia::TamanhosPorItem: tamanhosPorItem(d, *r, m); break;
    case Familia::ItemComFigura: itemComFigura(d, *r); break;
    case Familia::Nota: nota(d, *r); break;
  }
  resumo(d, *r, m.resumo);
  rodape(d, *r);
  return r;
}

}  // namespace printing
