#pragma once
#include <QPair>
#include <QStringList>
#include <QVector>

#include "reports/JanelaRelatorio.h"

namespace excel {
class NovaPlanilha;
}
namespace report {
class Report;
}

// What the commission and debt windows share in their layouts and mail.
namespace reports::comissoes {

struct ValoresMovimento;

// The columns of a commission movement's line: "Pedido", "DT.Pgto.",
// "Tit.", then meio, then the order's value, the two percentages, the
// amount paid and the two commissions (the money ones summed).
QVector<Coluna> colunasMovimento(const QVector<Coluna>& meio);
// The figures of a movement's line, in the order of those six columns.
Linha figurasMovimento(const ValoresMovimento& v);

// Lines added under the summary of a printed report (relatorioPadrao's):
// each caption right-aligned to the left of the memo named ancora, its value
// in that memo's column, and esquerda (an observation) at their left. The
// summary grows to hold them.
void linhasResumo(report::Report& r, const QVector<QPair<QString, QString>>& linhas, const QString& ancora,
                  const QString& esquerda = QString());
// The caption of the grand totals' line ("TOTAL" in the frame's layout).
void rotuloTotal(report::Report& r, const QString& texto);
// A memo added under the title band's last line (a situation printed in the
// title); the band grows to hold it.
void linhaTitulo(report::Report& r, const QString& nome, const QString& texto);

// Texts in column 1 from row linha down, one a row; the row after them.
int titulos(excel::NovaPlanilha& p, int linha, const QStringList& textos);
// Texts across row linha from column 1, bold.
void cabecalhos(excel::NovaPlanilha& p, int linha, const QStringList& textos);

// The mailed PDF's prefix: prefixo, the salesperson filter's caption with
// its first six blanks as "_" ("SEM_FILTRO"), then "_".
QString prefixoVendedor(const QString& prefixo, const QString& legenda);

// A report window whose PDF goes by e-mail to the chosen salesperson (no
// recipient with no salesperson chosen: the statement of everyone is no
// one salesperson's).
class JanelaVendedor : public JanelaRelatorio {
  Q_OBJECT
 public:
  using JanelaRelatorio::JanelaRelatorio;

 protected:
  std::optional<QVariantMap> camposEmail() override;
};

}  // namespace reports::comissoes
