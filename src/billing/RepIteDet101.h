#pragma once
#include "app/Form.h"
#include "app/FormBuilder.h"

class QPushButton;
class QTableView;
namespace registry::maintenance {
class GradeEditavel;
}
namespace ui {
class DateEdit;
class RadioGroup;
}  // namespace ui

// Window 101: the salespeople's debits and credits (DEBCRE) in an editable
// grid, filtered by salesperson, status and a period of the due or entry
// date; a new entry opens below the last row (or with Insert), F2 in the
// grid gives the entry a salesperson, and each edited row is written as the
// cursor leaves it.
class TRepForDet101 : public app::Form {
  Q_OBJECT
 public:
  explicit TRepForDet101(QWidget* parent = nullptr);

  QPushButton* SpeedButton1 = nullptr;  // SELECIONA UM VENDEDOR
  QLabel* LVen = nullptr;
  ui::DateEdit* DatPedIni = nullptr;
  ui::DateEdit* DatPedFin = nullptr;
  ui::RadioGroup* PorLanVen = nullptr;
  ui::RadioGroup* TipFil = nullptr;
  QPushButton* Aplica = nullptr;
  QPushButton* LimpaFiltro = nullptr;
  QTableView* DBGrid1 = nullptr;
  QPushButton* SpeedButton12 = nullptr;  // ELIMINA REGISTRO

  int CodVenSel = 0;
  int PorTit = 0;

  registry::maintenance::GradeEditavel* grade() const { return m_grade; }

  void AplicaClick();
  void LimpaFiltroClick();
  void SpeedButton1Click();
  void SpeedButton12Click();
  void IncluiLancamento();
  // F2 in the grid: the entry under the cursor gets the salesperson chosen.
  void VendedorDoLancamento();
  // A title of DATLAN, DATVEN or CODVEN sorts the list by it.
  void DBGrid1TitleClick(int coluna);

 protected:
  void FormActivate() override;
  bool eventFilter(QObject* o, QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  // The row being edited written now (its editor's text too); false, said,
  // when the database refused it.
  bool gravaEdicao();
  void mostra(const QString& ordem, bool filtra, int id = 0);
  // A row's save refused: said; when another workstation changed or
  // deleted the row, the list read again as stored once the move that
  // wrote it is over.
  void naoGravou(const QString& erro);
  QString m_ordem;  // the list shown: its order and filter
  bool m_filtra = false;
  registry::maintenance::GradeEditavel* m_grade = nullptr;
  app::FormBuilder m_campos;
};
