#pragma once
#include <QVector>

#include "reports/JanelaRelatorio.h"
#include "reports/mailing/Mailing.h"

class QLineEdit;
class QPlainTextEdit;
namespace ui {
class Panel;
}
namespace reports {
class ClientesEscolhidos;
}

// Window 143: the customers who bought in a period (optionally of one
// manufacturer, among chosen customers, with an order no older than some
// days), printed, written as a workbook, and their addresses shown one a
// line to copy into an e-mail.
class TRepForDet143 : public reports::JanelaRelatorio {
  Q_OBJECT
 public:
  explicit TRepForDet143(QWidget* parent = nullptr);

  // The frame's manufacturer row, under this window's names.
  QPushButton* Desfazer = nullptr;
  QLineEdit* Edit2 = nullptr;  // idle days
  QPushButton* SelCli = nullptr;  // "Seleciona cliente"
  QPushButton* LimSel = nullptr;  // "Limpa seleção"
  QPushButton* DelPos = nullptr;  // "Deleta poscionado"
  QTableView* DBGridCliSel = nullptr;
  QPushButton* Processa = nullptr;  // "PROCESSA": the report's preview, then the workbook
  ui::Panel* TelCon = nullptr;      // "Copiar para o email"
  QPlainTextEdit* MemoContato = nullptr;
  QPushButton* Retorna = nullptr;

  // The chosen customers (an empty list: every customer).
  QList<int> clientesEscolhidos() const;
  // The result of the last run.
  QVector<reports::mailing::Cliente> resultado() const { return reports::mailing::clientes(tabela()); }

  static reports::Declaracao declara();

 protected:
  void completa(reports::Filtros& f) const override;
  void concluido() override;

 private:
  reports::ClientesEscolhidos* m_escolhidos = nullptr;
};
