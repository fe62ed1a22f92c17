#pragma once
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <optional>

#include "app/MapaPlanilha.h"
#include "docwindow/ImportaItens.h"
#include "platform/excel/NovaPlanilha.h"
#include "platform/excel/Planilha.h"

// Items of a document imported from a sheet: each row gives a product code,
// a quantity and, when the map names their columns, the unit value, IPI, ST,
// discount and cascade of discounts; the row becomes an item of the document
// as if it had been typed. Rows that cannot be items are refused and listed,
// the others are written together, or none at all when writing fails.
namespace docwindow::importacao {

// The fields of the column map IMPPEDEXC (local database, one map per user).
enum CampoExcel { Codigo = 1, Quantidade, Preco, Ipi, SubTri, Desconto, DescMult };
const QStringList& camposExcel();  // "CODIGO" ... "DESC.MULT."
// The fields a kind's import reads, the first of camposExcel().
QStringList camposExcel(const Descritor& d);
app::planilha::Mapa mapaExcel();

// A sheet row left out, or imported and listed all the same (a product
// whose dated discount has a limit date still ahead).
struct Recusa {
  int linha = 0;       // sheet row, from 1
  QString codigo;      // as read
  QString quantidade;  // as read
  QString motivo;      // "NÃO EXISTE", "EM DUPLICIDADE", "CONTROLADO POR DATA" ...
  QString mensagem;    // "PRODUTO NÃO EXISTE - X" ...; empty for a row imported
  QString limite;      // the dated discount's limit date, dd/mm/yyyy
  bool importada = false;
};

struct ResultadoExcel {
  int importados = 0;
  int somados = 0;  // rows added to items already in the document
  QVector<Recusa> recusas;
  // the sheet row where a quantity that is no whole number stopped the run
  // (the rows before it are written, none after it is read); 0 when it ran
  // to the end
  int paradaNaLinha = 0;
  QString motivoParada;
  documents::CalcResult calculo;
  int recusadas() const;  // the rows of recusas left out
  // "Abra o excel - Repare que há produtos com data de desativação!!!"
  bool comDataLimite() const;
};

// The checks "PROCESSA" makes on the loaded sheet before anything: the code
// and quantity columns mapped, and a code in the first data row. Returns the
// message to show, or nullopt when the run may go.
std::optional<QString> confereInicio(const excel::Folha& folha, const QHash<int, int>& mapa, int primeiraLinha);

// Reads every row from the first (counted from 1) to the sheet's last, turns
// the good ones into items and writes them all (docwindow::importacao::grava),
// the sales policy included when the kind has it, unless the window's box
// turns it off. With the kind's importaSemVerificar and the window's
// "Não verificar a existência do produto", each row is a free item with the
// sheet's code, quantity and price (1 when it has none), without taxes or
// discounts.
// emDuplicidade: a product already in the document (or earlier in the
// sheet) adds its quantities to that item instead of being refused.
// progresso is told of each row read. Throws documents::Error and
// db::Error: nothing was written then.
ResultadoExcel importaExcel(data::DataModule& dm, const DocumentoAberto& doc, const excel::Folha& folha,
                            const QHash<int, int>& mapa, int primeiraLinha, bool emDuplicidade,
                            const std::function<void(int linha, const QString& codigo)>& progresso = {});

// The refusals sheet of a window: its title in A1, one row per refusal from
// row 3 (code, quantity, the limit date of a dated discount in column 3,
// and the reason in column 4); the refusals of later imports in the same
// window go below.
class PlanilhaRecusas {
 public:
  PlanilhaRecusas();
  void registra(const Recusa& r);
  bool vazia() const { return m_linha == 2; }
  const excel::NovaPlanilha& planilha() const { return m_planilha; }

 private:
  excel::NovaPlanilha m_planilha;
  int m_linha = 2;
};

}  // namespace docwindow::importacao
