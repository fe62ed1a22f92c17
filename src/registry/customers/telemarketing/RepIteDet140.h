#pragma once
#include "app/Form.h"
#include "registry/customers/telemarketing/Telemarketing.h"

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
namespace ui {
class DataGrid;
class DateEdit;
class Panel;
}  // namespace ui

// Window 140: one customer's telemarketing sheet (the negotiation log, the
// family notes, other preferences and the call-back date), saved by
// "GRAVA"; from it the customer's registry, contacts, a new order and the
// customer's orders.
class TRepForDet140 : public app::Form {
  Q_OBJECT
  Q_PROPERTY(QString CODCLI MEMBER CODCLI)

 public:
  explicit TRepForDet140(QWidget* parent = nullptr);

  QString CODCLI;
  int JaFez = 0;

  QLabel* LCli;
  QTabWidget* PageControl1;
  QPlainTextEdit* Negociacao;
  QPlainTextEdit* Familia;
  QPlainTextEdit* Preferencia;
  QPlainTextEdit* Dados;
  ui::DateEdit* DatRet;
  QCheckBox* Efetiva;
  QPushButton* Button1;       // "GRAVA"
  QPushButton* SpeedButton2;  // "Cadastro de cliente"
  QPushButton* SpeedButton3;  // "Contatos cliente"
  QPushButton* SpeedButton4;  // "Faz Pedidos"
  QPushButton* SpeedButton5;  // "Ver pedidos do cliente"
  QPushButton* SpeedButton1;  // "SAIR"
  ui::Panel* TelContatos;
  ui::DataGrid* DBGridContato;
  QPushButton* SaiTelCon;

  // False when nothing was saved (no such customer, or the database refused).
  bool Button1Click();
  void SpeedButton2Click();
  void SpeedButton3Click();
  void SpeedButton4Click();
  void SpeedButton5Click();
  void SaiTelConClick();

 protected:
  void FormActivate() override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  int codigo() const { return CODCLI.trimmed().toInt(); }
  QString m_nome;  // the customer's name when last read
  // the sheet as last read, with what the fields gave then
  data::AsLoaded m_lida;
  void carregaFicha(const QDate& hoje);
  registry::telemarketing::Ficha fichaDaTela() const;
};
