#pragma once
#include <QDialog>

#include "docwindow/ImportaItensExcel.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTableView;

namespace app::planilha {
class ModeloMapa;
}
namespace excel {
class ModeloFolha;
}
namespace ui {
class BusyBar;
}

// The spreadsheet and invoice features of a document's entry window (037
// and the windows of the other document kinds), each behind one call:
//
//   m_excel.abre(this, documentoAberto());        // "DO EXCEL"
//   docwindow::importaNotaXml(this, documentoAberto());  // "IMP. NF XML"
//   docwindow::exportaPedidoExcel(descritor, pedido);  // "Para Excel"
namespace docwindow {

// "DO EXCEL". The entry window keeps one for its life: a sheet chosen with
// "MOSTRA PLANILHA" stays loaded for its later imports, and the refusals of
// all its imports go into one sheet.
class ImportacaoExcel {
 public:
  // Shows the panel "Parâmetro do excel" over the window, modally; returns
  // the number of items added or changed when it closes (0: the document
  // is as it was). The window then shows its items again and marks the
  // document as needing "Cálculo".
  int abre(QWidget* janela, const importacao::DocumentoAberto& doc);
  // AbrExe: "MOSTRA PLANILHA" was used in the window.
  bool abriuPlanilha() const { return m_abriu; }
  const importacao::PlanilhaRecusas& recusas() const { return m_recusas; }

 private:
  friend class TelaExcel;
  bool m_abriu = false;
  excel::Folha m_folha;
  importacao::PlanilhaRecusas m_recusas;
};

// The panel itself (TelaExcel), with its controls by their names.
class TelaExcel : public QDialog {
  Q_OBJECT
 public:
  TelaExcel(ImportacaoExcel& estado, const importacao::DocumentoAberto& doc, QWidget* parent = nullptr);

  QTableView* DBGrid3;
  QLineEdit* Inicio;
  QCheckBox* EmDup;
  QPushButton* SpeedButtonCancela;  // "PROCESSA"
  QPushButton* SpeedButton39;       // "MOSTRA PLANILHA"
  QPushButton* SpeedButton44;       // "CANCELA"
  ui::BusyBar* ActivityIndicator1;
  QWidget* MostraPlanilha;
  QTableView* StringGrid1;
  QPushButton* SpeedButton40;  // "FECHA"

  int alterados() const { return m_alterados; }

  void SpeedButtonCancelaClick();
  void SpeedButton39Click();
  void SpeedButton40Click();
  void SpeedButton44Click();

 private:
  // Asks for a workbook and loads its first sheet; false when none was
  // loaded (cancelled or unreadable, said to the user).
  bool carregaPlanilha(bool* escolhida = nullptr);

  ImportacaoExcel& m_estado;
  importacao::DocumentoAberto m_doc;
  app::planilha::ModeloMapa* m_mapa;
  excel::ModeloFolha* m_folha;
  int m_alterados = 0;
};

// "IMP. NF XML": asks for the invoice file and imports its items into the
// document. True when the import ran (the window then opens its items
// window); false, after saying why ("NOTA NÃO SELECIONADA"...), when the
// document is as it was.
bool importaNotaXml(QWidget* janela, const importacao::DocumentoAberto& doc);

// "Para Excel": the document as a sheet in its kind's layout, written and
// opened with the desktop's spreadsheet program.
void exportaPedidoExcel(const Descritor& d, int pedido);

}  // namespace docwindow
