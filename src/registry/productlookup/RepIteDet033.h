#pragma once
#include <QHash>
#include <QVariantMap>
#include <optional>

#include "app/Form.h"
#include "platform/core/Money.h"
#include "registry/productlookup/Catalogo.h"
#include "registry/productlookup/Figuras.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;

namespace ui {
class DataGrid;
}
namespace registry::productlookup {
class ModeloProdutos;
}

// Product lookup: finds a product by description, factory code,
// manufacturer, collection or bar code, narrowed by manufacturer, class and
// collection, showing its sizes, colours, reference prices and picture;
// F3 simulates cascaded discounts on its price. The product under the
// cursor when it closes is the choice (Escolha, read by app::abreConsulta).
//
// The products are read once and searched in memory; the table is read
// again when the search text is emptied, and when a filter needs products
// that were not read (another manufacturer).
class TRepForDet033 : public app::Form {
  Q_OBJECT
  Q_PROPERTY(int FilRepTra MEMBER FilRepTra)
  Q_PROPERTY(int FilClaTra MEMBER FilClaTra)
  Q_PROPERTY(QString FilColTra MEMBER FilColTra)
  Q_PROPERTY(QString FilProTra MEMBER FilProTra)
  Q_PROPERTY(int CodLinhaS MEMBER CodLinhaS)
  Q_PROPERTY(int CodClasseS MEMBER CodClasseS)
  Q_PROPERTY(int SeqUsuarioS MEMBER SeqUsuarioS)
  Q_PROPERTY(int NumLer MEMBER NumLer)
  Q_PROPERTY(int Ret MEMBER Ret)
  Q_PROPERTY(int NaoSai MEMBER NaoSai)
  Q_PROPERTY(int PeloInicial MEMBER PeloInicial)
  Q_PROPERTY(QVariantMap Escolha READ Escolha)
 public:
  explicit TRepForDet033(QWidget* parent = nullptr);
  ~TRepForDet033() override;

  // --- set by the opener
  int FilRepTra = 0;  // manufacturer; afterwards the last one applied
  int FilClaTra = 0;  // class
  QString FilColTra;  // collection name
  QString FilProTra;  // factory code searched at opening
  int CodLinhaS = 0, CodClasseS = 0, SeqUsuarioS = 0;  // start product
  int NumLer = 0;       // rows to step forward before locating it
  int Ret = 0;          // 1: an entry window picks a product
  int NaoSai = 0;       // 9: Enter does not close
  int PeloInicial = 0;  // 9: modeless from the main window

  // --- filters in force (0 or empty: none)
  int FilRep = 0;
  int FilCla = 0;
  QString FilCol;

  // --- search state
  int Tipo = 2;
  QString CampoT = QStringLiteral("DESCRICAO");
  int JaFezSql = 0;
  int PorDBG = 0;
  int JaFez = 0;

  // The product under the cursor (when closed: when it closed); empty when
  // the list is empty.
  QVariantMap Escolha() const;
  const registry::productlookup::Catalogo& catalogo() const { return m_cat; }
  const registry::productlookup::Produto* produtoAtual() const;
  int linhaAtual() const;

  // --- controls
  QPushButton *Representada, *DesfazRep, *Classe, *DesfazCla, *Colecao, *DesfazCol;
  QLabel *FRep, *FCla, *FCol;
  QLineEdit* CamPes;
  QLineEdit* Edit1;
  QTableView* DBGridPro;
  ui::DataGrid *DBGrTamPro, *DBGrPrePro, *DBGrCorPro;
  QLabel* Image1;
  QToolButton* SpeedButton1;  // "SELECIONA"
  // the discount simulation
  QWidget* TelaPerMul;
  QLabel *Label7, *Label2, *PrecoBase, *PercIpiSim, *PercStSim, *ComDesconto, *ComImpostos;
  ui::DataGrid* GridPerMul;
  QLineEdit* PerMul;
  QPushButton *Grava, *Deleta, *PeloPreco, *Retorna;
  ui::DataGrid* DBGrid1;

  // --- routines
  void PesquisaProduto(const QString& coluna, const QString& texto);
  void PesquisaPorTipo(const QString& texto);
  void AplicaFiltroRepresentada();
  void AplicaFiltroClasse(int codigo, const QString& descricao);
  void AplicaFiltroColecao();
  void MostraDetalhesProduto();
  void MostraFiguraProduto();
  void MarcaColunaPesquisa(const QString& campo);
  void RestauraTitulosPesquisa();
  // A key typed in the search field (PorDBG 0) or a grid (1); true when
  // it was taken.
  bool TrataTeclaPesquisa(int key, const QString& text);
  void AbreSimulacaoDesconto();
  void CalculaSimulacaoDesconto(core::Money preco);

  // --- buttons
  void RepresentadaClick();
  void DesfazRepClick();
  void ClasseClick();
  void DesfazClaClick();
  void ColecaoClick();
  void DesfazColClick();
  void GravaClick();
  void DeletaClick();
  void PeloPrecoClick();
  void RetornaClick();
  void DBGrid1DblClick();

 protected:
  void FormActivate() override;
  bool eventFilter(QObject* o, QEvent* e) override;
  void done(int r) override;
  void hideEvent(QHideEvent* e) override;

 private:
  registry::productlookup::Filtros filtros() const { return {FilRep, FilCla, FilCol}; }
  // Reads the table when asked or when the filters need rows not read.
  void garanteTabela(bool reler);
  // Shows the rows that meet the filters in force and the search.
  void mostraLista();
  // A filter changed: the whole list under the filters, unsearched.
  void listaComFiltros();
  void irParaLinha(int row);
  void linhaMudou();
  void edit1Mudou();
  void reinicia();
  void tituloClicado(int column);
  void fecha();
  void fechaSeSai();
  bool teclaDaGrade(QObject* o, int key, const QString& text);
  core::Money precoVenda() const;
  void limpaDetalhes();
  // The temporary list of discounts, again.
  void abreDescontos();

  registry::productlookup::Catalogo m_cat;
  registry::productlookup::ModeloProdutos* m_modelo;
  registry::productlookup::Figuras m_figuras;
  std::optional<registry::productlookup::Pesquisa> m_pesquisa;
  QVariantMap m_escolha;
  bool m_fechado = false;
  bool m_mudandoEdit1 = false;
  std::optional<registry::productlookup::ChaveProduto> m_mostrado;  // the product whose details are shown
  QHash<int, QString> m_dirFig;  // picture folder of each manufacturer shown
};
