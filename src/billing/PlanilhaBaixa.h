#pragma once
#include <QHash>
#include <QString>
#include <QStringList>

#include "app/MapaPlanilha.h"
#include "billing/Baixa.h"
#include "platform/excel/NovaPlanilha.h"
#include "platform/excel/Planilha.h"

// Billing (or reversing) many invoices from a sheet: one invoice per row,
// its columns mapped through IMPBAIEXC. Each row is checked, the billing
// panel's values are made for it as a user would type them, and it is
// posted (or its invoice of that date reversed); a row that cannot be goes
// to the error workbook "PEDIDOS COM ERRO AO IMPORTAR" with its reason, and
// the run goes on.
namespace billing::planilha {

// The eleven fields of the map, in field order.
const QStringList& campos();
const app::planilha::Mapa& mapa();
enum Campo {
  CodRep = 1, NomeCli, CnpjCli, Pedido, OrdCom, ValFat, PerCom, NotaFiscal, DatFat, DatPagCom, QtdBaixa
};

struct Linha {
  QStringList valores;  // field k at k - 1
  int numero = 0;       // the sheet's row as its program numbers it (from 1); 0 unknown
  QString campo(int k) const { return k >= 1 && k <= valores.size() ? valores.at(k - 1) : QStringLiteral("."); }
};
// The fields of a sheet row (from 0).
Linha leLinha(const excel::Folha& folha, const QHash<int, int>& colunas, int linha);

// A value cell as the error workbook shows it: eight integer digits, two
// decimals ("00001234,50"); nullopt when it is not a number.
std::optional<QString> valorNormalizado(const QString& celula);

// The invoice number of a row: "0" numbers it after the order (77-1,
// 77-2...); a number already posted for the manufacturer becomes the
// order's next from 77-2.
QString notaDaLinha(data::DataModule& dm, int rep, int pedido, const QString& celula);
QString notaDaLinha(data::Records& main, data::Records& trans, int rep, int pedido, const QString& celula);

// A sheet run's error workbook: its title in A1, a row of cells a refusal
// from row 3.
class ErrosPlanilha {
 public:
  explicit ErrosPlanilha(const QString& titulo) { m_planilha.texto(1, 1, titulo, true); }
  void registra(const QStringList& celulas);
  bool temLinhas() const { return m_linhas > 0; }
  int linhas() const { return m_linhas; }
  const excel::NovaPlanilha& planilha() const { return m_planilha; }

 private:
  excel::NovaPlanilha m_planilha;
  int m_l = 2;
  int m_linhas = 0;
};

// The billing run's, kept while the window lives and growing across runs.
class Erros : public ErrosPlanilha {
 public:
  Erros();
  void registra(const QString& pedido, const QString& texto, const QString& valor, const QString& percentual) {
    ErrosPlanilha::registra({pedido, texto, valor, percentual});
  }
};

inline const QString kTitulo = QStringLiteral("PEDIDOS COM ERRO AO IMPORTAR");

struct Resultado {
  bool feito = false;  // posted or reversed
  bool recusada = false;  // went to the error workbook
};

// Why a value of the row cannot be taken, naming its row and field
// ("linha 5, VAL.FAT.: Valor faturado negativo não é permitido"; no field:
// "linha 5, " and why); for the refusal of a sheet's row by the value
// checks the typed fields have.
QString recusaDoCampo(const Linha& l, const QString& campo, const QString& porque);

// One row: posted (or reversed with estorna). Throws db::Error.
Resultado processa(data::DataModule& dm, const Linha& l, bool estorna, Erros& erros, const baixa::Pergunta& pergunta);
// A run of rows: the same, its reading statements kept from row to row.
class Lote {
 public:
  explicit Lote(data::DataModule& dm) : m_dm(dm), m_main(dm.main()), m_trans(dm.trans()) {}
  Resultado processa(const Linha& l, bool estorna, Erros& erros, const baixa::Pergunta& pergunta);

 private:
  data::DataModule& m_dm;
  data::Records m_main, m_trans;
};

}  // namespace billing::planilha
