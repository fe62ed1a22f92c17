#pragma once
#include <QHash>
#include <QString>
#include <QStringList>

#include "app/MapaPlanilha.h"
#include "billing/Baixa.h"
#include "billing/PlanilhaBaixa.h"
#include "platform/excel/NovaPlanilha.h"
#include "platform/excel/Planilha.h"

// Settling (or reopening) the customer titles a manufacturer lists as paid
// in a sheet: one instalment per row (manufacturer, invoice, instalment
// number, amount, payment date, the representative's percentage), columns
// mapped through BAIDEBCLIEXC. Each row goes through the title settlement;
// a row that cannot be done writes its line in the error workbook "DÉBITO
// DO CLIENTE  COM ERRO AO IMPORTAR" and the run goes on.
namespace billing::planilhatitulos {

enum Campo { CodRep = 1, NotaFiscal, Parcela, Valor, DataPagamento, Percentual };
const QStringList& campos();
const app::planilha::Mapa& mapa();
// The six rows, made when missing. Throws db::Error.
void preparaMapa(data::DataModule& dm);

// A row's fields as the billing sheet reads them ("0" for a field without a column).
using planilha::Linha;
using planilha::leLinha;

inline const QString kTitulo = QStringLiteral("DÉBITO DO CLIENTE  COM ERRO AO IMPORTAR");

// The error workbook of a run.
class Erros : public planilha::ErrosPlanilha {
 public:
  Erros() : ErrosPlanilha(kTitulo) {}
  void registra(const QString& texto1, const QString& texto2) { ErrosPlanilha::registra({texto1, texto2}); }
};

enum class Feito { Baixado, Estornado, Nada, Erro };
// One row: settled, or with estorna its settlement undone. Never throws: a
// row that fails writes its line and gives Erro.
Feito processa(data::DataModule& dm, const Linha& l, bool estorna, Erros& erros, const baixa::Pergunta& pergunta);

}  // namespace billing::planilhatitulos
