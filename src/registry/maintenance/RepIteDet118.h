#pragma once
#include <QString>

#include "app/Form.h"
#include "registry/maintenance/Manutencao.h"
#include "registry/productlookup/Catalogo.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;

namespace ui {
class BusyBar;
}
namespace registry::productlookup {
class ModeloProdutos;
}
namespace registry::maintenance {
class GradeEditavel;
}

// Product maintenance and deletion: the products of one manufacturer
// (optionally one class and one collection), their sizes, reference prices
// and colours corrected in place, and deletions of single rows, of a
// product with all that belongs to it, of every product of the
// manufacturer and of every reference price of the manufacturer.
class TRepForDet118 : public app::Form {
  Q_OBJECT
 public:
  explicit TRepForDet118(QWidget* parent = nullptr);
  ~TRepForDet118() override;

  // --- header
  QLineEdit* CodigoRep;
  QLabel* LR;
  QToolButton* SpeedButtonRep;
  QLineEdit* Colecao;
  QToolButton* SpeedButtonCol;
  QLineEdit* CodCla;
  QLabel* LC;
  QToolButton* SpeedButtonCla;
  QCheckBox* Todos;
  // --- products
  QLineEdit* CamPes;
  QLineEdit* Edit1;
  QTableView* DBGridPro;
  QLabel* Aguarde;  // "AGUARDE... ELIMINANDO OS REGISTROS"
  QLabel* MosPro;
  ui::BusyBar* ActivityIndicator1;
  // --- details
  QTableView *DBGrTamPro, *DBGrPrePro, *DBGrCorPro;
  QPushButton *DeletaTam, *DeletaPre, *DeletaCor;
  // --- footer
  QPushButton *EliminaPosicionado, *EliminaTodos, *EliminaReferencias;

  int JaFezAss = 0;
  int Tipo = 2;
  QString CampoT = QStringLiteral("DESCRICAO");
  int JaFezSql = 0;
  int PorDBG = 0;

  const registry::productlookup::Catalogo& catalogo() const { return m_cat; }
  registry::maintenance::GradeEditavel* tamanhos() const { return m_tam; }
  registry::maintenance::GradeEditavel* precos() const { return m_pre; }
  registry::maintenance::GradeEditavel* cores() const { return m_cor; }
  // The product under the cursor; nullptr when the list is empty.
  const registry::productlookup::Produto* produtoAtual() const;

  // --- routines
  bool ValidaRepresentadaManutencao();
  void ValidaClasseManutencao();
  void CarregaProdutosManutencao();
  void MostraDetalhesManutencao(bool forcar = false);

  // --- buttons and keys
  void ConsultaRepresentada();
  void ConsultaColecao();
  void ConsultaClasse();
  void EliminaPosicionadoClick();
  void EliminaTodosClick();
  void EliminaReferenciasClick();
  void DeletaTamClick();
  void DeletaPreClick();
  void DeletaCorClick();

 protected:
  void FormActivate() override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void fechaLista();
  void pesquisa(const QString& texto);
  bool trataTeclaPesquisa(int key, const QString& text);
  void tituloClicado(int column);
  void leDetalhe(registry::maintenance::GradeEditavel* m, QTableView* g, registry::maintenance::Detalhe d);
  void gravaPendente(registry::maintenance::GradeEditavel* m);
  bool repNumerico(int* codigo = nullptr) const;
  void eliminaDetalhe(QTableView* g);
  registry::maintenance::Selecao selecao() const;
  void mostraEliminando(bool sim);

  registry::productlookup::Catalogo m_cat;
  registry::productlookup::ModeloProdutos* m_modelo;
  registry::maintenance::GradeEditavel *m_tam, *m_pre, *m_cor;
  std::optional<registry::productlookup::ChaveProduto> m_mostrado;  // the product whose details are shown
};
