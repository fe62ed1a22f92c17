#pragma once
#include <QString>

#include "app/Form.h"
#include "docwindow/Descritor.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;
class QToolButton;
namespace ui {
class BusyBar;
}

namespace docwindow {

// The items window of a document (040 for orders, 005 for quotes, 068 for
// claims, 086 for bonus shipments): the document's items in the kind's
// columns of an editable grid, stored cell by cell as they are changed; each item's
// cascaded discounts; a list of discounts for every item or for those
// without; ST, IPI and the simple discount for all items at once; tidied
// descriptions; marked items deleted; repricing by a price-table
// reference. The header's totals are left to the entry window, which
// recalculates the document when this one closes (or, shown beside it,
// is left not calculated). What a kind does differently is on its
// descriptor (Descritor::itens).
class ItensDocumentoForm : public app::Form {
  Q_OBJECT
  Q_PROPERTY(int Pedido MEMBER Pedido)
  Q_PROPERTY(int CodRep MEMBER CodRep)
  Q_PROPERTY(QString Referencia MEMBER Referencia)
 public:
  ItensDocumentoForm(const Descritor& d, int numero, const QString& titulo, QWidget* parent = nullptr);

  int Pedido = 0;
  int CodRep = 0;
  int ItemSalva = 0;
  int TipDes = 0;
  int CodClaAlt = 0;
  QString Referencia;

  QLineEdit* COD_DA_FABRICA;
  QTableView* DBGrid1;
  QStandardItemModel* m_itens;
  QLabel* MosTam;
  // the current item's discounts
  QFrame* TelaPerMulItem;
  QTableView* DBGrid7;
  QStandardItemModel* m_desItem;
  QLineEdit* PerMul;
  QPushButton *Grava, *SpeedButton9;
  // the list for every item / for those without discounts
  QFrame* TelaPerMul;
  QTableView* DBGrid9;
  QStandardItemModel* m_lista;
  QLineEdit* PerMulTem;
  QPushButton *Grava2, *SpeedButton15, *SpeedButton7, *SpeedButton8;
  // changes to every item
  QFrame* TelFun;
  QLineEdit *STLan, *IpiLan, *DesLan, *CodCla;
  QLabel* LC;
  QPushButton *Apl1, *Apl2, *Apl3, *SpeedButton19b, *SpeedButton20, *SpeedButton3, *SpeedButton13;
  // the price-table references
  QFrame* TelaCon;
  QTableView* GridCon;
  QStandardItemModel* m_refs;
  QPushButton *SpeedButton16, *SpeedButton17, *SpeedButton18;
  // the busy bar's panel while the references are listed
  QWidget* Progresso;
  // how long the bar runs before the list is made, in milliseconds
  static constexpr int kEsperaReferencias = 3000;
  // the footer
  QToolButton *Cadastro, *SpeedButton4, *SpeedButton6, *SpeedButton1, *SpeedButton5, *SpeedButton10, *SpeedButton19,
      *SpeedButton14;

  // CarregaItensPedido: the grid (narrowed by the product search), on
  // item (the last when 0).
  void CarregaItensPedido(int item = 0);
  // MontaColunasTamanho: the size columns' titles (and, for a kind that
  // keeps to the product's sizes, which are editable) for the current row.
  void MontaColunasTamanho();
  void CarregaDescontosItem();
  // The items the grid lists.
  QVector<int> itensListados() const;
  int itemAtual() const;

  void Grava2Click();
  void AplicaClick();
  void GravaClick();
  void DeletaDescontoItemClick();
  void AplicaColuna(int coluna);  // 0 ST, 1 IPI, 2 simple discount
  void AlteraPrecoReferenciaClick();
  void EscolheReferencia();

 Q_SIGNALS:
  // The items were repriced by this reference ("." for the catalogue).
  void referenciaAlterada(const QString& referencia);

 protected:
  void FormActivate() override;
  void done(int r) override;
  void changeEvent(QEvent* e) override;

 private:
  void celulaAlterada(int linha, int coluna);
  // The grid read again on the item, the cursor in the column.
  void releItem(int item, int coluna);
  void linhaAtual();
  void listaTemporaria();
  void mostraAvisos(const QStringList& avisos);
  void aplicaReferencia(const QString& referencia);
  void aplicaEditavelTamanhos();
  // A hidden panel shown over the grid, at x, y of its top left.
  void sobreItens(QWidget* painel, int x, int y);
  // The grid's column of an item column, and back.
  static int coluna(const QString& campo);
  static QString campoDaColuna(int c);
  // 1 to 15 for T1 to T15, else 0.
  static int numeroTamanho(const QString& campo);
  const Descritor& m_d;
  int m_colItem = -1, m_colQtd = -1, m_colFoco = 0;
  int m_colTam[15];
  ui::BusyBar* m_barra;
  bool m_carregando = false;
  // left for another window of the program: the return reloads the items
  bool m_reativa = false;
  bool m_larguraFeita = false;
  bool m_tamEditavel[15];
};

}  // namespace docwindow
