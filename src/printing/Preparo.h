#pragma once
#include <QHash>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

#include "platform/report/Report.h"
#include "printing/Modelo.h"

// The preparation of a layout's report for one document: the shared steps
// its model lists, run once before the report is laid out (headings,
// customer line, formats, size headings, the forecast caption, the price
// table, the value columns), and the steps that follow the item being
// printed (its description, picture, size labels and class heading).
// Steps read the report's own data sets (DadosDocumento) and the values
// below; an object a layout does not have is passed over.
namespace printing {

struct Estado {
  QString parEmp;        // the manufacturer's settings string
  QString numCliImp;     // the number before the customer's name
  QVariant numCli;       // NUMCLI.CLIENTE (null without a row)
  // The own code follows the number only when the two differ as numbers (a
  // number that is no number differs).
  bool codigoSeDiferente = false;
  // filled while the report runs
  QHash<QString, QImage> figuras;   // pictures read, by file
  QStringList semFigura;            // products without picture or stand-in
};

// Installs the model's steps as the report's hooks.
void instalaPreparo(report::Report& r, const Modelo& m, std::shared_ptr<Estado> estado);

// The single steps, for the hooks and for tests.
namespace passo {
void colunaItem(report::Report& r, const Modelo& m);
void formatoQtd(report::Report& r);
void formatoValores(report::Report& r, const QString& parEmp);
void vendedor(report::Report& r, const QString& parEmp);
void legendaTotal(report::Report& r);
void notaFiscal(report::Report& r);
void cliente(report::Report& r, const Estado& e, bool comCodigo);
void descontoMultiplo(report::Report& r);
void firma(report::Report& r);
void representada(report::Report& r, bool sempreNome);
// The number memo and the other one: PEDREP 1 hides the other, 2 the number.
void numeros(report::Report& r, const QString& numero = QStringLiteral("Memo26"),
             const QString& outro = QStringLiteral("Memo27"));
void entrega(report::Report& r);
// The size heading rows A to F with n columns.
void grade(report::Report& r, int n);
void previsao(report::Report& r, const QString& nome, const QString& parEmp);
void tabela(report::Report& r, unsigned modo);
void colunasValor(report::Report& r, ColunasValor forma, const QString& parEmp);
void legendaQuantidade(report::Report& r, const QString& parEmp);
}  // namespace passo

}  // namespace printing
