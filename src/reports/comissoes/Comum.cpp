/*
 * Shared pieces for the commission windows: the columns and figures of a movement, extra lines on
 * a printed report, the top rows of a spreadsheet, and the fields of an e-mail. The functions that
 * add to a report band place their text at the band's current height and then raise it, so
 * repeated calls stack downwards in call order. The spreadsheet functions likewise work from a row
 * number handed in by the caller.
 */
#include "reports/comissoes/Comum.h"

#include <algorithm>

#include "data/DataModule.h"
#include "platform/db/Db.h"
#include "platform/excel/NovaPlanilha.h"
#include "platform/report/Report.h"
#include "reports/comissoes/Comissoes.h"

namespace reports::comissoes {

namespace {

report::Memo& memo(report::Band& b, const QString& nome, const QRectF& ret, const QString& texto, bool negrito,
                   report::HAlign al) {
  report::Memo& m = b.addMemo(nome, ret, texto);
  m.font = report::Font::pt(QStringLiteral("Arial"), 8, negrito);
  m.align = al;
  m.literal = true;
  m.wordWrap = false;
  return m;
}

}  // namespace

QVector<Coluna> colunasMovimento(const QVector<Coluna>& meio) {
  // The six columns after meio take their values from figurasMovimento, so both lists must change
  // together. The caller supplies the values of the first three and of meio.
  return QVector<Coluna>{{QStringLiteral("PEDIDO"), QStringLiteral("Pedido"), Tipo::Inteiro, 14},
                         {QStringLiteral("DATAPEDIDO"), QStringLiteral("DT.Pgto."), Tipo::Data, 18},
                         {QStringLiteral("NF"), QStringLiteral("Tit."), Tipo::Texto, 18}} +
         meio +
         QVector<Coluna>{{QStringLiteral("ValorPedido"), QStringLiteral("Vl.Pedido"), Tipo::Dinheiro, 22, true},
                         {QStringLiteral("PerRep"), QStringLiteral("Per.Rp."), Tipo::Numero, 12},
                         {QStringLiteral("PerVen"), QStringLiteral("Per.Vn."), Tipo::Numero, 12},
                         {QStringLiteral("ValorEntregue"), QStringLiteral("Vl.Pgto."), Tipo::Dinheiro, 22, true},
                         {QStringLiteral("ComissaoPedido"), QStringLiteral("Com.Rep."), Tipo::Dinheiro, 22, true},
                         {QStringLiteral("ComissaVendedor"), QStringLiteral("Comissão"), Tipo::Dinheiro, 22, true}};
}

Linha figurasMovimento(const ValoresMovimento& v) {
  // Same order as the closing columns of colunasMovimento; values are matched by position, so a
  // swap would put amounts under the wrong caption.
  return {v.valorPedido, v.perRep, v.perVen, v.valorEntregue, v.comissaoPedido, v.comissaoVendedor};
}

void linhasResumo(report::Report& r, const QVector<QPair<QString, QString>>& linhas, const QString& ancora,
                  const QString& esquerda) {
  report::Band& soma = r.summaryBand() ? *r.summaryBand() : r.summary(1);
  const report::Object* a = r.findObject(ancora);
  // The values line up under the anchor column; without that object a fixed place is used.
  const double x = a ? a->rect.left() : 120;
  const double w = a ? a->rect.width() : 25;
  double y = soma.height;
  if (!esquerda.isEmpty()) {
    // The note ends 5 before the captions start: for x = 120 it is 70 wide and the captions begin
    // at 75. Its height matches the lines beside it, with room for at least one.
    report::Memo& m = memo(soma, QStringLiteral("Obs"), {0, y, std::max(20.0, x - 50), 5.0 * std::max<qsizetype>(1, linhas.size())},
                           esquerda, false, report::HAlign::Left);
    m.wordWrap = true;
  }
  for (int i = 0; i < linhas.size(); ++i, y += 5) {
    memo(soma, QStringLiteral("Resumo%1").arg(i), {x - 45, y, 45, 5}, linhas[i].first, true, report::HAlign::Right);
    memo(soma, QStringLiteral("ResumoValor%1").arg(i), {x, y, w, 5}, linhas[i].second, true, report::HAlign::Right);
  }
  // Leaves a gap of 1 and lets a later call start below these lines.
  soma.height = y + 1;
}

void rotuloTotal(report::Report& r, const QString& texto) {
  // The cast gives null both for a missing object and for one that is not a memo; the report then
  // stays unchanged.
  if (auto* m = dynamic_cast<report::Memo*>(r.findObject(QStringLiteral("TotalGeral")))) {
    m->text = texto;
    // the first column may be narrower than the caption; the summary's
    // other cells left of the sums are empty
    m->rect.setWidth(std::max(m->rect.width(), 30.0));
  }
}

void linhaTitulo(report::Report& r, const QString& nome, const QString& texto) {
  report::Band& t = r.titleBand() ? *r.titleBand() : r.title(0);
  // Page width less 20, so a page 210 wide gets a line of 190.
  const double largura = r.page().size.width() - 20;
  memo(t, nome, {0, t.height, largura, 5}, texto, false, report::HAlign::Left).font =
      report::Font::pt(QStringLiteral("Arial"), 9, false);
  t.height += 5;
}

// Returns the first row after the texts, where the caller can go on: two texts from row 3 return
// 5.
int titulos(excel::NovaPlanilha& p, int linha, const QStringList& textos) {
  for (const QString& t : textos) p.texto(linha++, 1, t);
  return linha;
}

void cabecalhos(excel::NovaPlanilha& p, int linha, const QStringList& textos) {
  // Spreadsheet columns count from 1, the list from 0.
  for (int i = 0; i < textos.size(); ++i) p.texto(linha, i + 1, textos[i], true);
}

QString prefixoVendedor(const QString& prefixo, const QString& legenda) {
  QString nome = legenda;
  // Only the first six spaces are replaced; later ones stay. The legend "7 - Nome" becomes
  // "7_-_Nome" between the prefix and a closing underscore.
  for (qsizetype i = 0, trocados = 0; i < nome.size() && trocados < 6; ++i)
    if (nome[i] == QLatin1Char(' ')) {
      nome[i] = QLatin1Char('_');
      ++trocados;
    }
  return prefixo + nome + QLatin1Char('_');
}

// Hands back a map even without a salesperson or after a failed read; edtTo is then empty.
std::optional<QVariantMap> JanelaVendedor::camposEmail() {
  QString email;
  if (CodVenFil) {
    try {
      email = emailVendedor(data::DMTab().trans(), CodVenFil);
    } catch (const db::Error&) {
      // the address is typed in the e-mail window then
    }
  }
  return QVariantMap{{QStringLiteral("edtTo"), email}};
}

}  // namespace reports::comissoes
