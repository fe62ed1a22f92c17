#pragma once
#include <QVector>

#include "app/Form.h"
#include "data/Records.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;

// Window 152: a manufacturer's class goals for a customer, a customer group
// or all its customers, recorded, changed, deleted and measured against the
// orders of their period.
class TRepForDet152 : public app::Form {
  Q_OBJECT
 public:
  explicit TRepForDet152(QWidget* parent = nullptr);

  QLineEdit *CodigoRep, *CodCla, *CodCli, *CodGru, *DatIni, *DatFin, *CotaVal, *CotaQtd;
  QLabel *LR, *LC, *Status;
  QPlainTextEdit* Obs;
  QPushButton *GraCapItem, *Filtrar, *Busca, *SpeedButton2, *SpeedButton1;
  QTableView* DBGrid1;

  int Altera = 0;  // 0 while inserting, else the goal being changed

  bool VerificaRepresentada();
  void GraCapItemClick();
  void FiltrarClick();
  void BuscaClick();
  void SpeedButton1Click();
  void DBGrid1DblClick();
  void incluindo();
  // The goals of the manufacturer (and of the class when one is typed).
  void carrega();
  int linhaAtual() const;
  const QVector<data::Row>& lista() const { return m_lista; }

 private:
  void mostra(const QVector<data::Row>& rows, bool noUltimo);
  QStandardItemModel* m_modelo;
  QVector<data::Row> m_lista;
};
