/*
 * Declares the window that gathers the choices for a label print. The filter members are what the
 * searches and the print read, while the labels beside them only show the choice, so code that
 * changes a filter must update both.
 */
#pragma once
#include "registry/catalogue/JanelaReferencias.h"
#include "app/Form.h"
#include "platform/core/Money.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class QStandardItemModel;

namespace ui {
class BusyBar;
class Panel;
class QueryModel;
}  // namespace ui

// Window 110: the barcode label sheet of a manufacturer's products.
class TRepForDet110 : public app::Form {
  Q_OBJECT
  Q_PROPERTY(int CodRepFil MEMBER CodRepFil)
  Q_PROPERTY(int CodClaFil MEMBER CodClaFil)
  Q_PROPERTY(QString ColFil MEMBER ColFil)

 public:
  explicit TRepForDet110(QWidget* parent = nullptr);

  // 0 means none chosen, and printing is then refused.
  int CodRepFil = 0;
  // 0 means any class; it narrows only a print without listed codes.
  int CodClaFil = 0;
  // Holds the collection's description, not a code; empty means any collection.
  QString ColFil;
  core::Money PrecoPro;
  QString TamGer;
  // The pattern of the latest product search, with its "%" at both ends.
  QString CodProProximo;
  int JaFez = 0;

  QPushButton* SpeedButton22 = nullptr;  // FILTRAR POR REPRESENTADA
  QPushButton* SpeedButton1 = nullptr;
  QPushButton* SpeedButton2 = nullptr;   // FILTRAR POR CLASSE
  QPushButton* SpeedButton3 = nullptr;
  QPushButton* SpeedButton6 = nullptr;   // FILTRAR POR COLEÇÃO
  QPushButton* SpeedButton7 = nullptr;
  QLabel* FRep = nullptr;
  QLabel* FCla = nullptr;
  QLabel* FCol = nullptr;
  QLineEdit* Referencia = nullptr;
  QPushButton* SpeedButton5 = nullptr;   // F2 of Referencia
  QLineEdit* NumVaz = nullptr;
  QLineEdit* COD_DA_FABRICA = nullptr;
  QTableView* DbGridMosraProximo2 = nullptr;
  QLabel* DesP = nullptr;
  QPushButton* MandaImprimir = nullptr;
  QPlainTextEdit* MemoAImprimir = nullptr;
  QPushButton* SpeedButton4 = nullptr;   // LIMPA
  QPushButton* Executa2 = nullptr;       // IMPRIMIR RELATÓRIO
  ui::BusyBar* Indicador = nullptr;
  // Created in buildUi as a child of the form's body; GridCon and the two buttons below belong to
  // it and are only reached through these pointers.
  registry::catalogo::PainelReferencias* TelaCon = nullptr;
  QTableView* GridCon = nullptr;
  QPushButton* SpeedButton16 = nullptr;  // SELECIONAR
  QPushButton* SpeedButton17 = nullptr;  // CANCELAR

  ui::QueryModel* QPro() const { return m_qpro; }

  void SpeedButton22Click();
  void SpeedButton1Click();
  void SpeedButton2Click();
  void SpeedButton3Click();
  void SpeedButton6Click();
  void SpeedButton7Click();
  void SpeedButton5Click();
  void SpeedButton16Click();
  void SpeedButton17Click();
  void COD_DA_FABRICAChange();
  void MandaImprimirClick();
  void SpeedButton4Click();
  void Executa2Click();

  // Opens the panel near the Referencia field; needs a manufacturer.
  void ListaReferenciasEtiqueta();
  void BuscaProdutoEtiqueta();

 protected:
  void FormActivate() override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void buildUi();
  // Shows a message when it returns true, so it is not a silent test.
  bool needsManufacturer();
  int firmTipo() const;

  ui::QueryModel* m_qpro = nullptr;
};
