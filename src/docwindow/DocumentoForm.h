#pragma once
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <memory>
#include <optional>

#include "app/Form.h"
#include "documents/Numbering.h"
#include "docwindow/Capa.h"
#include "docwindow/Descritor.h"
#include "docwindow/Estado.h"
#include "docwindow/DocumentoFormOperacoes.h"
#include "docwindow/Itens.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStandardItemModel;
class QTabWidget;
class QTableView;
class QVBoxLayout;
class QToolButton;
class QFrame;
class QHBoxLayout;

namespace ui {
class CalendarPanel;
class Panel;
class DataGrid;
class DateEdit;
class MoneyEdit;
class RadioGroup;
}  // namespace ui

namespace docwindow {

// A panel holding one row of tool buttons, left-aligned: the footer and the
// pages' button rows.
class LinhaBotoes {
 public:
  LinhaBotoes(QWidget* pai, const QString& nome);
  QToolButton* botao(const char* nome, const QString& texto);
  // The row closed (the rest of it left empty).
  ui::Panel* painel();

 private:
  ui::Panel* m_painel;
  QHBoxLayout* m_h;
};

class ImportacaoExcel;
namespace importacao {
struct DocumentoAberto;
}

// The state the routines share (plain values, as other windows and tests
// read them); a window reused for another opening starts from these
// defaults again.
struct EstadoDocumento {
  int Cond = cond::Nova;
  int SitPed = sitped::EmDia;
  int PedTra = 0;
  int CodCli = 0;
  int CodRep = 0;
  int QT = pagina::Capa;
  int SenCapa = 0;
  int Sai = sai::Livre;
  int TipCon = tipcon::Nenhuma;
  int ConPgt = 0;
  int CapRap = caprap::Nao;
  int ConPerMul = 0;
  int DesMulItem = desmul::Todos;
  int Alterou = 0;
  bool m_itemGravado = false;  // the code field entered by the item save
  // the grid's rows, of document m_itensDe
  std::shared_ptr<const ItensDaGrade> m_itens;
  int m_itensDe = 0;
  // while the code field is entered by an item save: the grid's rows with
  // the saved item, whose totals the items page shows
  std::shared_ptr<const ItensDaGrade> m_itensDoGravado;
  // ... and the header's totals as that save left them, and whether the
  // list of discounts for all items had rows
  std::optional<CapaLida> m_capaDoGravado;
  bool m_listaDoGravado = false;
  int TipAju = tipaju::DaCapa;
  int MulEmb = 0;
  int PolVenConPag = 0;
  int TipoPDPF = 1;
  int AplDes = apldes::Nao;
  int OutLetP = 0;
  QString ParEmp = QString(70, QLatin1Char('0'));
  double ValMulEmb = 0;
};

// The state of the entry under way, the window's own.
struct EstadoEdicao {
  int m_marcado = 0;          // the document this window marked in use
  int m_assumido = 0;         // one marked elsewhere the user chose to work on here
  // The number of the document the pages show (loaded, reserved or taken
  // for a new one), 0 for none: leaving the number field with it goes on
  // with it; another number, or one typed there since, asks for another.
  int m_naTela = 0;
  bool m_numeroDigitado = false;
  // The header's fields the user typed into since the document started: a
  // value the window proposes is put there no more.
  QSet<const QWidget*> m_digitados;
  // The items tab: its page that scrolls, and its row of buttons beneath.
  QVBoxLayout* m_quadroItens = nullptr;
  bool m_carregando = false;  // fields being filled by the program
  std::optional<CapaLida> m_capaLida;  // the header CarregaPedido read
  // The header as stored when this window last read or saved it, with what
  // its fields gave then: a save writes what the user changed since.
  data::AsLoaded m_capaComoLida;
  // a field of the final page refused (changed at another workstation): the
  // header is read again once the move out of the field is over
  bool m_recarregaFinal = false;
  bool m_trocandoPagina = false;
  bool m_fechando = false;
  QList<int> m_codigosLista;  // the pick panel's codes (list 4)
  int m_fornecedorConsulta = 0;  // the manufacturer the lists were read for
  // the product of the item being typed
  std::optional<registry::catalogo::Produto> m_produto;
  QStringList m_tamanhos;
  bool m_semGrade = true;
  int m_wt[kColunas] = {};
  PrecoItem m_preco;
  core::Money m_precoPro;     // the price of the item's price table (PrecoPro)
  data::Row m_existente;      // the item of the same product and colour found
  AcaoItem m_acao = AcaoItem::Nova;
  QVector<registry::catalogo::Produto> m_parecidos;
  int m_conCliObs = 0;
  bool m_naoMudaVendedor = false;
  bool m_gravandoItem = false;  // an item save under way: another is refused
  // the last "Cálculo" was refused (a figure beyond the limit, a failure):
  // the window closes on the document as stored, never keeping the user
  // in it for a calculation that cannot be done
  bool m_calculoRecusado = false;
};

class ComoConstruida;

// The document entry window: one document of one customer at a time, typed
// on three pages (header, items with a quantity per size and cascaded
// discounts, finalisation) and calculated. The kind of document, its
// captions and the parts only some kinds have come from its Descritor;
// the window numbered for the kind (037 for orders) is this class given the
// kind's descriptor.
//
// State (as the routines share it): named in Estado.h. The
// document open here is marked in use (SEL 'U') and
// unmarked when another document is asked for and when the window
// closes, also after an error; an unsaved reserved number is given back.
// Focus moves keep what the pages show: a document goes only when another
// is asked for (novoDocumento).
class DocumentoForm : public app::Form, public EstadoDocumento, private EstadoEdicao {
  Q_OBJECT
  Q_PROPERTY(int PedTra MEMBER PedTra)
  Q_PROPERTY(int Cond MEMBER Cond)
  Q_PROPERTY(int CodCli MEMBER CodCli)
  Q_PROPERTY(QString Label12 READ textoLabel12 WRITE setTextoLabel12)
 public:
  explicit DocumentoForm(const Descritor& d, QWidget* parent = nullptr);
  ~DocumentoForm() override;

  QString textoLabel12() const;
  void setTextoLabel12(const QString& t);

  const Descritor& descritor() const { return m_d; }

  // The window closed, made ready for another opening as it was built: no
  // document, no state and nothing on its controls of the last one; the
  // opening activates it again when it shows.
  void reinicia();
  const documents::DocumentKind& kind() const { return *m_d.kind; }

  // ---- state: EstadoDocumento
  // NaoGravou and PedSeq: the reserved number not yet saved.
  int NaoGravou() const { return m_reserva && m_reserva->pending() ? 1 : 0; }
  int PedSeq() const { return m_reserva ? m_reserva->number() : 0; }
  // The number in the number field (0 when empty).
  int numero() const;

  // ---- frame
  QTabWidget* Tela1;
  QWidget *TabSheet1, *TabSheet2, *TabSheet3;
  QRadioButton *Pag1, *Pag2, *Pag3;
  QLabel *L1, *L2, *L3;
  QFrame* TelaRodaPe;
  QToolButton *CapaRapida, *VerPed, *EnviaEmail, *UltPed, *ParaExcel, *CadTra, *CopPdf, *ConPed, *CadCli, *ComProd;
  QToolButton* SpeedButton35;  // the mail to the manufacturer (correio.emailRepresentada)
  // the pick panel
  QFrame* TelaCon;
  QTableView* GridCon;
  QPushButton *Seleciona, *Cancela;

  // ---- header page
  QLineEdit* Pedido;
  QLabel* Label12;
  ui::DateEdit* DataPedido;
  QToolButton* BotDataPedido;
  QLineEdit* CodigoFornecedor;
  QToolButton* BotRepresentada;
  QLabel* LR;
  QLineEdit* CodigoVendedor;
  QToolButton* BotVendedor;
  QLabel* LV;
  QLineEdit* DataEntrega;
  ui::DateEdit* DataEntregaD;
  QComboBox* Colecao;
  QToolButton* BotColecao;
  QLineEdit *Comprador, *OrdCom, *PedidoRep;
  QComboBox* CondicaoPagamento;
  QToolButton* BotCondicao;
  QLineEdit* Referencia;
  QToolButton* BotReferencia;
  ui::MoneyEdit *ValTotPed, *QtdTotPed;
  QPushButton *GraCapItem, *GraCap;
  ui::RadioGroup* StatusPed;
  QLabel* LStatus;  // the order a document became (kinds without StatusPed)
  QToolButton* AjustarCapa;
  ui::CalendarPanel* Cal;
  // the customer's note shown when a document is made for him
  QFrame* TelaCliObs;
  QPlainTextEdit* CliObs;
  QCheckBox *ApresCliObs, *Trans;
  QLabel* LRObs;
  QPushButton* SaiCliObs;

  // ---- items page
  QLineEdit *COD_DA_FABRICA, *DesP, *CorP, *ReferenciaItem;
  QToolButton *SpeedButton8, *SpeedButton9, *SpeedButton12;
  QLineEdit* T[kColunas];
  QToolButton* TC[kColunas];
  QLineEdit *Unidade, *ValDig, *PercIpi, *SubTri, *Desconto, *ValLiqDis;
  QPushButton* GravaItem;
  QLabel *LPreco, *EmbL, *ValLiqUni, *ValLiqUniSI, *Label29, *TotPedItem2, *LMosQtd2;
  QLabel* UltPedN[4];  // UltPed1 .. UltPed4: the customer's last purchases
  // the product's picture (descriptor's figuraProduto)
  QFrame* TelaImagem;
  QLabel* Image2;
  QPlainTextEdit* ComDes;
  QToolButton* DesMulAll;
  ui::DataGrid* DBGridItem;
  QToolButton *SpeedButton21, *SpeedButton69, *SpeedButton88, *BotExcel, *BotNfXml, *VoltaCapa, *SpeedButton83,
      *SpeedButton22;
  // the search while the code is typed
  QFrame* TelAss;
  QTableView* DbGridMosraProximo;
  QStandardItemModel* m_proximos;
  // an item already in the document
  QFrame* TelaAcao;
  ui::RadioGroup* RadAcao;
  QPushButton* ConfAcao;
  // the multiple discounts
  QFrame* TelaPerMul;
  QTableView* GridPerMul;
  QStandardItemModel* m_perMul;
  QLineEdit* PerMul;
  QPushButton *Button25, *SpeedButton15, *SpeedButton14;
  // the dated discount
  QFrame* TelDes;
  ui::DateEdit* DatLim;
  QPushButton *SpeedButton92, *SpeedButton93;
  // the user's entry options
  QFrame* TelaAjuste;
  QCheckBox *Limpar, *Verificar, *PreAnt, *CalDes, *St, *MosTotPed, *PorLeitor;
  QPushButton *GraAju, *SaiAju;

  // ---- finalisation page
  QPlainTextEdit* ObsPed;
  QLineEdit* CodTra;
  QToolButton* SpeedButton25;
  QLabel* LTra;
  QComboBox* Frete;
  QToolButton* SpeedButton26;
  QLineEdit* CodTraRed;
  QToolButton* SpeedButton27;
  QLabel* LTraRed;
  QLineEdit *PrazoEntrega, *PerComRep, *PerComVen;
  QComboBox* ForPag;
  QToolButton* SpeedButton28;
  QComboBox* CondicaoPagamentoFinal;
  QToolButton* SpeedButton38;
  QLabel *LTotPed, *LTodDes, *LTotPcs, *MedPon;
  QCheckBox* PolVen;
  QPushButton *PerMulFinL, *DesPerMulNf, *SpeedButton34, *SpeedButton51, *SpeedButton80, *HisCli, *CalPedido;
  QToolButton *SpeedButton73, *SpeedButton71, *SpeedButton20, *SpeedButton59, *SpeedButton45;
  // the cascade over the total
  QFrame* TelaPerMulFin;
  QTableView* GridPerMulFin;
  QStandardItemModel* m_perMulFin;
  QLineEdit* PerMulFinCampo;
  QPushButton *GravaPerMulFin, *DeletaPerMulFin, *SaiTelaPerMulFin;
  // the invoice shares
  QFrame* PanPerPDPF;
  QLineEdit* PerNf;
  QPushButton *BitBtn1, *BitBtn2, *SaiPerPDPF;
  QFrame* PanDesNF;
  QTableView* DBGrid8;
  QStandardItemModel* m_perNf;
  QLineEdit* PerNfLan;
  QPushButton *Button1, *SpeedButton75, *SpeedButton74;
  // the manufacturer's adjustments
  QFrame* Pajuste;
  QComboBox* TipRel;
  QCheckBox *IncItens, *SI, *SB;
  QLineEdit* DirEmail;
  QToolButton* BotDirEmail;
  QPushButton* SaiPajuste;
  // the customer's note from the finalisation page
  QFrame* TelaCliObs2;
  QPlainTextEdit* CliObs2;
  QCheckBox *ApresCliObs2, *Trans2;
  QLabel* LRObs2;
  QLineEdit* Rep2;
  QPushButton* SaiCliObs2;

  // ---- routines the pages share
  void VaiParaCapa();
  void VaiParaItens();
  void VaiParaFinaliza();
  void DestacaPagina();
  // Loads the document in the number field (CarregaPedido); false when it
  // could not (the focus is then set by the routine).
  // Fills the pages from the stored header; m_capaLida keeps what it read.
  bool CarregaPedido();
  void LimpaCamposPedido();
  // The pick panel: opens list tipo with rows (texts; codes for list 4).
  void mostraLista(int tipo, const QStringList& linhas, const QList<int>& codigos = {});
  void AplicaEscolhaConsulta(const QString& texto);
  // A button of this kind's own on the header page's footer.
  QToolButton* botaoCapa(const char* nome, const QString& texto);
  // A stored document is on the page (number and manufacturer typed).
  bool pedidoCarregado() const;

  // "Cálculo".
  void CalPedidoClick();
  void CalculaTotaisPedido(bool silencioso);
  // The order total shown on the pages.
  // The totals' labels from the header as stored (read when not given).
  void mostraTotais(const CapaLida* lida = nullptr);

  // ---- operations on the whole document (copies, deletion, cancellation,
  // change of customer, scheduling, commission split, history)
  PaineisOperacoes& operacoes() { return *m_ops; }
  void TrocaClienteClick();
  void AcessaClienteClick();
  void CopiaPedidoClick();
  void EliminaPedidoClick();
  void CicloPedidoClick();
  void AbrePainelCancelamento();
  void mostraCancelamento(int bordero);
  void AbreProgramacao();
  void AbreRateioComissao();
  void FechaRateioComissao();
  void AbreHistorico();
  // "MAIS VENDIDOS" and "LANÇAMENTOS", and their import
  void MontaRanking(bool lancamentos);
  // "IMPORTAR PARA O PEDIDO" of the best sellers (SpeedButton70) or the
  // launches (SpeedButton85)
  void ImportaRanking(bool lancamentos = false);
  // After an item saved during an import: the next row of its list on the
  // page, the progress panel hidden when none is left.
  void ContinuaImportacao();
  // "PREÇO GRUPO"
  void MostraPrecosGrupo();
  void UsaPrecoGrupo();
  // The customer-status panel over a customer who is not active.
  void MostraSituacaoCliente();
  void GravaSituacaoCliente();
  // Swipes on the grids ("sgiUp" forward, "sgiDown" back): the incremental
  // product list, the best sellers and the other lists (pick list,
  // commission split, history), each moving the swiped grid's own rows.
  void LerDbGrid004(const QString& gesto);
  void LerDbGridRanking(const QString& gesto);
  void LerDbGridConsulta(const QString& gesto, QTableView* grade);
  // entry by colour and by reference
  void MontaLancamentoPorCor();
  void SaiLancamentoPorCor();
  bool GravaItensPorReferencia();
  void SomaQuantidadesReferencias();

 protected:
  void FormActivate() override;
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void reject() override;
  // Another document asked for (a number typed and confirmed, the number
  // emptied, a deletion, the quick header): the one on the pages goes, its
  // mark and unsaved number with it, and the pages are emptied. A focus
  // move into the number field never does this.
  void novoDocumento();
  // A copy just made shown as it is stored (its customer, date, salesperson
  // and status), in place of the document it was made from.
  void mostraCopia(int numero);

 private:
  // The document is left (its header's page, Esc back, the window closed)
  // only calculated: its lines changed since its last calculation, and no
  // calculation of them was refused.
  bool retidoPeloCalculo() const { return SitPed == sitped::Alterado && !m_calculoRecusado; }
  // building
  void montaRodape();
  void montaConsulta();
  void montaCapa();
  void montaItens();
  void montaPaineisItens();
  void montaFinal();
  void montaPaineisFinal();
  void ligaTeclas();
  void aplicaLegendas();
  QString naoCalculadoFecha() const;
  void ligaTeclasCapa();
  void ligaTeclasItens();
  void ligaTeclasFinal();
  // The keys of the items and finalisation pages; true when taken.
  bool teclaItens(QObject* o, int key);
  bool teclaFinal(QObject* o, int key);

  // the number field
  void PedidoEnter();
  bool PedidoExit();
  bool carregaNumero();
  // Today's date into the empty date field of a new document.
  void propoeData();
  // The buttons of a document on the pages (its print, copy, mail), as the
  // number field left gives them.
  void botoesDoDocumento();
  void situacaoAposNumero();
  void liberaDocumento();

  // header page
  void DataPedidoEnter();
  bool DataPedidoExit();
  void CodigoFornecedorEnter();
  bool CodigoFornecedorExit();
  void CodigoVendedorEnter();
  bool CodigoVendedorExit();
  void ConsultaVendedor();
  void DataEntregaEnter();
  bool previsaoExit();
  void ColecaoEnter();
  void CompradorEnter();
  // The user typed into the field (or chose its value) since the document
  // started.
  bool digitado(const QWidget* campo) const { return m_digitados.contains(campo); }
  void PedidoRepEnter();
  bool PedidoRepExit();
  void CondicaoPagamentoEnter();
  void ReferenciaEnter();
  void GraCapClick();
  void GraCapItemClick();
  void CriaCapaRapida();
  std::optional<Capa> capaDaTela();
  Capa capaDosCampos();
  // m_capaComoLida from the header's row (read again when none is given)
  // and the fields as they are.
  void lembraCapa(const data::Row* linha = nullptr);
  bool gravaCapa(bool paraItens);
  void carregaParEmp(int fornecedor);
  void mostraPrevisao();
  void ApresentaObservacaoCliente(int fornecedor);
  void AvisaObservacaoCliente();
  void focaRecusaCapa(CampoCapa campo);

  // items page
  void COD_DA_FABRICAEnter();
  void COD_DA_FABRICAChange();
  bool COD_DA_FABRICAExit();
  void buscaCodigo();
  void ConsultaProduto();
  void SelecionaProdutoProximo();
  void MostraProduto(const registry::catalogo::Produto& p);
  void MostraImagemProduto();
  void MostraUltimasCompras();
  void MontaGradeTamanhos();
  void BuscaPrecoReferencia(const QString& referencia);
  void LimpaCamposItem();
  // A product's item is being typed and its code is still in the field.
  bool itemEmCurso() const;
  void DesPEnter();
  void CorPEnter();
  bool CorPExit();
  void ListaCoresProduto();
  bool ReferenciaItemExit();
  void quantidadeEnter();
  bool ValDigExit();
  void PercIpiEnter();
  bool PercIpiExit();
  bool SubTriExit();
  bool DescontoExit();
  bool tamanhoExit(int n);
  void TCClick(int n);
  bool CalculaPrecoItem();
  QVector<ColunaTela> telaTamanhos() const;
  ItemDigitado itemDaTela() const;
  void GravaItemClick();
  void AbrePainelAcao();
  // The kinds without the panel: "Já lançado - Alterar?".
  void PerguntaItemLancado();
  void ConfAcaoClick();
  void CarregaItemLancado(const data::Row& item);
  void DBGridItemKey();
  // AjustaColunasGradeItens: the size columns titled by the selected item's
  // product's size grid (no titles for a product without one).
  void AjustaColunasGradeItens();
  void MostraItensPedido();
  // The grid's rows (de) with a saved item read in (linhas, null when it
  // could not be read or the grid holds no rows of this document).
  struct ItensGravados {
    std::shared_ptr<const ItensDaGrade> linhas;
    const ItensDaGrade* de = nullptr;
    int linha = -1;
  };
  ItensGravados itensComGravado(int item, const ItemGravado* gravado = nullptr);
  // The grid with the item just written read alone (or as lidos holds it).
  void mostraItemGravado(int item, std::optional<ItensGravados> lidos = std::nullopt);
  void VerificaDescontoDatado();
  void AbrePainelDescontoMultiplo();
  void listaPerMul();
  void Button25Click();
  void SpeedButton15Click();
  void SpeedButton14Click();
  // the list's state read, or as the item save just read it
  void SinalizaDescontoTodos(std::optional<bool> temLista = std::nullopt);
  void SpeedButton21Click();
  void GraAjuClick();
  void SaiAjuClick();
  void SpeedButton22Click();

  // finalisation page
  void ObsPedEnter();
  bool ObsPedExit();
  bool CodTraExit();
  bool CodTraRedExit();
  void ConsultaTransportadora(bool redespacho);
  void CondicaoPagamentoFinalEnter();
  bool CondicaoPagamentoFinalExit();
  // Whether the field's value was written (false when it was as read, or
  // refused).
  bool gravaFinal(int campo, const QVariant& valor);
  // What a save of the header said when it wrote nothing: the header as
  // stored shown, in words (the number field's when it is gone).
  void capaNaoGravada(data::SaveOutcome o);
  void PerMulFinLClick();
  void listaPerMulFin();
  void GravaPerMulFinClick();
  void DeletaPerMulFinClick();
  void DesPerMulNfClick();
  bool PerNfExit();
  void abreDescontosNota(int tipo);
  void listaPerNf();
  void Button1Click();
  void SpeedButton75Click();
  void CarregaAjustesRepresentada(bool mostra);
  // The adjust boxes stored as they stand (AJUSTEDOC, never PAREMP).
  void caixaAjusteClick();
  void FechaPainelAjustes();
  void SaiPajusteClick();
  // The focus to the page shown: the date, the product code or the observation.
  void focaPaginaAtual();
  void AbreObservacaoCliente();
  void SpeedButton73Click();
  // preview and PDF copy ("Visualiza ped.", "Copia pdf", after "Cálculo")
  bool podeImprimir();
  void VerPedClick();
  void CopPdfClick();
  void EnviaEmailClick();
  void ParaExcelClick();
  // "DO EXCEL" and "IMP. NF XML" of the items page
  void BotExcelClick();
  void BotNfXmlClick();
  importacao::DocumentoAberto documentoAberto() const;

  void montaOperacoes();
  void listaProgramados();
  void programaNovo(bool comItens);
  void buscaHistorico();
  void montaRanking();
  void montaListaVendas(bool lancamentos);
  void filtraRanking(bool lancamentos = false);
  void mostraAImportar();
  // The row's product on the page, as if its code were typed; false when
  // it cannot be read.
  bool produtoDaLinhaNaPagina(QStandardItemModel* lista, int linha);
  std::unique_ptr<PaineisOperacoes> m_ops;
  const Descritor& m_d;
  std::unique_ptr<ImportacaoExcel> m_excel;  // the sheet chosen stays loaded while the window is open
  std::unique_ptr<documents::NumberReservation> m_reserva;
  QStandardItemModel* m_lista;
  QHBoxLayout* m_rodapeCapa = nullptr;
  // the controls' state as built, which a reused window gets back
  std::unique_ptr<ComoConstruida> m_construida;
  bool m_reaberta = false;  // reused: activated again at the next show
};

}  // namespace docwindow
