#pragma once
#include <QVector>

#include "app/Form.h"
#include "registry/catalogue/Catalogo.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QTimer;

namespace ui {
class BusyBar;
class DataGrid;
class DateEdit;
class Panel;
class RadioGroup;
}  // namespace ui

namespace registry::catalogo {
class CampoNumerico;
}  // namespace registry::catalogo

// Window 032: the product registry. The user picks a manufacturer, a class
// and a collection, types a factory code (an existing one can be loaded or
// registered again as a duplicate), fills the product and saves it; the list
// shows the products of that manufacturer, class and collection. The panel
// TelDes edits the product's dated control.
class TRepForDet032 : public app::Form {
  Q_OBJECT
 public:
  explicit TRepForDet032(QWidget* parent = nullptr);

  // --- state
  int Cond = 0;       // 0 a new product ("INCLUINDO"), 1 a loaded one ("ALTERANDO")
  int SeqUsu = 0;
  int ErroGra = 0;
  int CodLinPro = 0;  // key of the product loaded or saved last
  int CodClaPro = 0;
  int SeqPro = 0;
  int TipCon = 0;
  QVector<int> VCon;  // collection codes of the pick list
  int CorOri = 0;
  int JaFez = 0;

  // --- controls
  ui::Panel* Tela1 = nullptr;
  QLineEdit* CodigoRep = nullptr;
  QPushButton* SpeedButton3 = nullptr;  // F2 manufacturer
  QLabel* LR = nullptr;
  QLineEdit* CodCla = nullptr;
  QPushButton* SpeedButton4 = nullptr;  // F2 class
  QLabel* LC = nullptr;
  QLineEdit* Colecao = nullptr;
  QPushButton* SpeedButton6 = nullptr;  // F2 collection
  ui::Panel* TelaCon = nullptr;
  QListWidget* LBCON = nullptr;
  QPushButton* SpeedButton16 = nullptr;  // SELECIONA
  QPushButton* SpeedButton17 = nullptr;  // CANCELA
  QLineEdit* COD_DA_FABRICA = nullptr;
  QLineEdit* UNIDADE = nullptr;
  QLineEdit* COD_BARRA = nullptr;
  registry::catalogo::CampoNumerico* PRECO_VENDA = nullptr;
  registry::catalogo::CampoNumerico* PERCIPI = nullptr;
  registry::catalogo::CampoNumerico* SUBTRI = nullptr;
  registry::catalogo::CampoNumerico* PERCOM = nullptr;
  QLineEdit* EMBALAGEM1 = nullptr;
  registry::catalogo::CampoNumerico* Altura = nullptr;
  registry::catalogo::CampoNumerico* Largura = nullptr;
  registry::catalogo::CampoNumerico* Profundidade = nullptr;
  registry::catalogo::CampoNumerico* Peso = nullptr;
  QTableWidget* MemoCor = nullptr;  // one colour or model per row
  QLineEdit* DESCRICAO = nullptr;
  ui::RadioGroup* Ativado = nullptr;
  ui::RadioGroup* LanPorRef = nullptr;
  QLabel* Sit = nullptr;
  QCheckBox* AutCor = nullptr;
  QCheckBox* AutPre = nullptr;
  QCheckBox* AutTam = nullptr;
  QPushButton* Grava = nullptr;
  QPushButton* BitBtn1 = nullptr;  // + controle
  ui::DataGrid* DBGrid1 = nullptr;
  QPushButton* SpeedButton1 = nullptr;  // SELECIONA
  QPushButton* SpeedButton5 = nullptr;  // ELIMINA REGISTRO POSICIONADO
  QPushButton* SpeedButton8 = nullptr;  // ELIMINA TODOS
  QLabel* LabelAguarde = nullptr;
  QLabel* MosPro = nullptr;
  ui::BusyBar* Indicador = nullptr;
  QPushButton* CadClasse = nullptr;
  QPushButton* CadColecao = nullptr;
  QPushButton* CadCores = nullptr;
  QPushButton* AssCor = nullptr;
  QPushButton* CadReg = nullptr;
  QPushButton* CadTra = nullptr;
  QPushButton* SpeedButton2 = nullptr;  // Consulta
  QTimer* Timer1 = nullptr;

  // the dated control panel
  ui::Panel* TelDes = nullptr;
  QPlainTextEdit* Memo1 = nullptr;
  ui::DateEdit* DatLim = nullptr;
  registry::catalogo::CampoNumerico* DesApl = nullptr;
  QPushButton* SpeedButton23 = nullptr;  // Gravar
  QPushButton* SpeedButton9 = nullptr;   // Elimina
  QPushButton* SpeedButton10 = nullptr;  // Zera e recria a tabelade controle
  QPushButton* SpeedButton22 = nullptr;  // Cancela

  // --- handlers
  void GravaClick();
  void SpeedButton1Click();
  void SpeedButton2Click();
  void SpeedButton3Click();
  void SpeedButton4Click();
  void SpeedButton5Click();
  void SpeedButton6Click();
  void SpeedButton8Click();
  void SpeedButton16Click();
  void SpeedButton17Click();
  void CadClasseClick();
  void CadColecaoClick();
  void CadCoresClick();
  void AssCorClick();
  void CadRegClick();
  void CadTraClick();
  void Timer1Timer();
  void BitBtn1Click();
  void SpeedButton23Click();
  void SpeedButton9Click();
  void SpeedButton10Click();
  void SpeedButton22Click();

  // --- routines
  bool ValidaRepresentada();
  void ValidaClasse();
  void MostraListaColecoes();
  bool ValidaProduto();
  bool CarregaProduto(const registry::catalogo::ChaveProduto& k);
  void LimpaCamposProduto();
  void AtualizaListaProdutos();
  void CarregaCoresProduto();

  // The colour list: the rows up to the first empty one.
  QStringList coresDaLista() const;
  void mostraCores(const QStringList& cores);

 protected:
  void FormActivate() override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  // The manufacturer or the collection changed: a loaded product is left
  // for a new one (its fields emptied); what is typed for a new one stays.
  // Entering those fields changes nothing.
  void outraChave();
  // the manufacturer and collection of the product on screen, as last
  // confirmed or loaded
  QString m_repNaEntrada, m_colecaoNaEntrada;
  void CodigoRepEnter();
  bool CodigoRepExit();
  void CodClaEnter();
  bool CodClaExit();
  void ColecaoEnter();
  bool ColecaoExit();
  void COD_DA_FABRICAEnter();
  bool COD_DA_FABRICAExit();
  void limpaProduto(int radio);
  bool leProdutoDosCampos(registry::catalogo::Produto& p);
  // The product as the fields give it (a number that cannot be read as 0).
  registry::catalogo::Produto produtoNaTela() const;
  // The product as loaded: a save writes what the user changed since.
  registry::catalogo::ProdutoCarregado m_comoLido;
  // the dated control as its panel showed it, and for which product
  std::optional<registry::catalogo::ControleDatado> m_controleLido;
  std::optional<QPair<int, QString>> m_controleDe;
  void abreAssociacao(int janela, const registry::catalogo::ChaveProduto& k);
  void associa(int janela);
  void mostraSit(const QString& texto);
  std::optional<int> classeDoCampo() const;
  std::optional<QString> descricaoClasse(int codigo) const;
  std::optional<QString> colecaoDoCampo() const;
  QVector<registry::catalogo::CampoNumerico*> numericos() const;
};
