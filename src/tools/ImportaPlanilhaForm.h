#pragma once
#include <QHash>
#include <QStringList>

#include "app/Form.h"
#include "app/MapaPlanilha.h"
#include "platform/excel/Planilha.h"
#include "tools/ImportaPlanilha.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QVBoxLayout;

namespace excel {
class ModeloFolha;
}

// The frame of the sheet-import windows (customers, contacts, postal codes,
// products, orders): the user picks a workbook, whose first sheet is loaded
// into a grid of texts; maps each field of the import to a sheet column in
// the map grid (kept in the import's own table); types the first data row;
// and "PROCESSA" hands every row from there to the last to the window's row
// rule, which converts, checks and writes it. A window declares its map and
// fields and writes its rule:
//
//   class TRepForDet151 : public tools::ImportaPlanilhaForm {
//     TRepForDet151() : ImportaPlanilhaForm(151, "Importação de contatos usando o excel - 151",
//                                           {{"IMPCON"}, campos, "Campos do Contatos", "CONTATOS"}) {}
//     void regraDaLinha(const tools::importacao::LinhaPlanilha& l) override { ... l.campo(2) ... }
//   };
namespace tools {

class ImportaPlanilhaForm : public app::Form {
  Q_OBJECT
 public:
  struct Importacao {
    app::planilha::Mapa mapa;
    QStringList campos;                                  // labels of fields 1 to N
    QString tituloCampos = QStringLiteral("Campos do cliente");  // the map grid's first title
    QString item = QStringLiteral("CLIENTE");                    // what the messages call a row
    bool descricaoEditavel = true;
  };
  ImportaPlanilhaForm(int number, const QString& title, Importacao importacao, QWidget* parent = nullptr);

  // AbrExe: 1 once "MOSTRA PLANILHA" was used (also when its dialog was
  // cancelled); later runs reuse the loaded sheet.
  int AbrExe = 0;
  // What LeCelulaExcel read last: the text and its grid column.
  QString RDes;
  int RColuna = -1;

  QLabel* Titulo;
  QTableView* DBGrid1;
  QLabel* Label2;
  QLineEdit* Inicio;
  QPushButton* SpeedButtonCancela;  // "PROCESSA"
  QPushButton* SpeedButton2;        // "MOSTRA PLANILHA"
  QWidget* MostraPlanilha;
  QTableView* StringGrid1;
  QPushButton* SpeedButton1;  // "FECHA"
  QLabel* Label5;

  // Loads the first sheet of a workbook into the grid; false (said to the
  // user) when it cannot be read: the grid then keeps what it had.
  bool CarregaPlanilha(const QString& arquivo);
  // RDes := the text of field campo in grid row linha ("." without a
  // column, "" outside the sheet).
  void LeCelulaExcel(int campo, int linha);
  // One map row per field, then the map grid read again.
  void MontaParametros();
  const excel::Folha& planilha() const { return m_folha; }
  const Importacao& importacao() const { return m_importacao; }

  void SpeedButton1Click();
  void SpeedButton2Click();
  void SpeedButtonCancelaClick();

 protected:
  // The window's row rule, given the row's fields. A db::Error stops the
  // run at that row; the rows written before stay written.
  virtual void regraDaLinha(const importacao::LinhaPlanilha& linha) = 0;
  // What "PROCESSA" shows while the row is processed (its field 1 here).
  virtual QString chaveDaLinha(const importacao::LinhaPlanilha& linha) const { return linha.campo(1); }
  // Where a window puts its own controls, below the first row field.
  QVBoxLayout* areaPropria() const { return m_areaPropria; }

  void FormActivate() override;
  void changeEvent(QEvent* e) override;

 private:
  Importacao m_importacao;
  app::planilha::ModeloMapa* m_mapa;
  excel::ModeloFolha* m_modeloFolha;
  excel::Folha m_folha;
  QHash<int, int> m_colunas;
  QVBoxLayout* m_areaPropria;
  bool m_rodando = false;
};

}  // namespace tools
