#pragma once
#include <QVector>

#include "app/Form.h"
#include "mail/Mailing.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;
namespace ui {
class CalendarPanel;
class DateEdit;
class Panel;
}  // namespace ui

// Window 143: the customers who bought in a period (optionally of one
// manufacturer, among chosen customers, with an order no older than some
// days), printed, written as a workbook, and their addresses shown one a
// line to copy into an e-mail.
class TRepForDet143 : public app::Form {
  Q_OBJECT
 public:
  explicit TRepForDet143(QWidget* parent = nullptr);

  int CodRepFil = 0;
  QPushButton* FilRep;    // "FILTRAR POR REPRESENTADA"
  QPushButton* Desfazer;
  QLabel* FRep;
  ui::DateEdit* DatPedIni;
  ui::DateEdit* DatPedFin;
  QLineEdit* Edit2;       // idle days
  QPushButton* SelCli;    // "Seleciona cliente"
  QPushButton* LimSel;    // "Limpa seleção"
  QPushButton* DelPos;    // "Deleta poscionado"
  QTableView* DBGridCliSel;
  QPushButton* Processa;  // "PROCESSA"
  ui::Panel* TelCon;      // "Copiar para o email"
  QPlainTextEdit* MemoContato;
  QPushButton* Retorna;
  ui::CalendarPanel* Cal;

  void FilRepClick();
  void DesfazerClick();
  void SelCliClick();
  void LimSelClick();
  void DelPosClick();
  void ProcessaClick();

  // The chosen customers (an empty list: every customer).
  QList<int> clientesEscolhidos() const;
  // The result of the last run.
  const QVector<mail::mailing::Cliente>& resultado() const { return m_resultado; }
  // The workbook of the last run.
  QString planilha() const { return m_planilha; }

 protected:
  void FormActivate() override;

 private:
  QStandardItemModel* m_escolhidos;
  QVector<mail::mailing::Cliente> m_resultado;
  QString m_planilha;
};
