#pragma once
#include <QPointer>
#include <memory>
#include <optional>

#include "app/Form.h"
#include "app/MapaPlanilha.h"
#include "billing/Baixa.h"
#include "billing/NotaFiscal.h"
#include "data/Records.h"
#include "platform/nfe/Nfe.h"

class QCheckBox;
namespace app::planilha {
class ModeloMapa;
}
namespace excel {
class ModeloFolha;
}
namespace billing::planilha {
class Erros;
}
namespace billing::painel {
class CamposDoPainel;
class ListaCliente;
}
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;
namespace ui {
class BusyBar;
class DateEdit;
class MaskedEdit;
class Panel;
class RadioGroup;
}  // namespace ui

// Window 045: posting a manufacturer's invoice against an order. The order
// is found by its number (or purchase order, or block number), from a
// customer's list, by an invoice number already posted or from an NF-e
// file; the billing panel proposes the invoice's values and "Efetiva"
// posts it; titles made from the payment terms are shown in the titles
// panel, where they can be corrected, printed or mailed.
class TRepForDet045 : public app::Form {
  Q_OBJECT
 public:
  explicit TRepForDet045(QWidget* parent = nullptr);
  ~TRepForDet045() override;

  // --- order access (Tela2)
  ui::Panel* Tela2;
  QLineEdit* NumPed;
  ui::RadioGroup* TipFil;
  QPushButton* BotCli;  // "F2 - Pesquisa clientes"
  QLabel *LC, *LR;
  QTableView* DBGrid1;
  // --- billing panel (TelaBai)
  ui::Panel* TelaBai;
  QLineEdit *ValEnt, *ComPed, *ComVen, *QuantidadeFaturada, *CodTra, *ConPag, *ValCom, *NotFis, *OrdCom, *QtdPcs;
  ui::DateEdit *DatFat, *DataPagCom;
  QLabel *LTra, *NomVen, *NomCli, *NomRep, *ColBai, *TitGra;
  QPushButton *Efetiva, *Cancela, *Calculadora, *BotTra, *BotCalc;
  // --- orders of a customer (TelaRep)
  ui::Panel* TelaRep;
  QLineEdit* CodigoRep;
  QLabel* LRDebCli;
  ui::DateEdit *DatIni, *DatFin;
  QPushButton* Busca;
  // --- search by invoice number (Tela1)
  ui::Panel* Tela1;
  QLineEdit *RepC, *NF2;
  QLabel* LRC;
  QPushButton* Pesquisa;
  QTableView* DBGrid3;
  // --- customer titles (TelDebCli) and collection (TelCob)
  ui::Panel* TelDebCli;
  QTableView* DBGridDebCli;
  QPushButton *Deleta, *AbreTitulo, *TitulosCobranca, *SpeedButton35;
  ui::Panel* TelCob;
  QPlainTextEdit* ObsPed;
  QLabel* LBTotPreEnv;
  QCheckBox* PorEmail;
  QPushButton *ImprimeEmail, *Retorna;
  // --- invoice read from a file (DetalheNF)
  ui::Panel* DetalheNF;
  QLabel *NumNfDet, *ValNfDet, *DatFatDet;
  // --- billing from a sheet (TelaExcel) and the sheet loaded (MostraPlanilha)
  app::planilha::PainelPlanilha* TelaExcel;
  QTableView* DBGrid2;
  QLineEdit* Inicio;
  QPushButton *SpeedButtonCancela, *MostraPlan, *CancelaExc, *LimpaDados;
  QCheckBox* ExtornarPedidos;
  ui::BusyBar* ActivityIndicator1;
  QWidget* MostraPlanilha;
  QTableView* StringGrid1;
  QPushButton* Fecha;
  // --- footer (TelaRodaPe)
  QPushButton *VerPedido, *ExecutaBaixa, *CicloPedido, *PesquisaPedidos, *BuscaPedClientes, *BuscaXml, *ConNF,
      *BaixaExcel;

  // Working values shared by the panels and the posting.
  int CpoBai = 0, PorNf = 0, PorExc = 0, FezPelaBusca = 0;
  int CodCli = 0, CodCliFil = 0, CodRep = 0, Rep = 0, Ven = 0;
  QString Nf, M1 = QStringLiteral("0"), M2 = QStringLiteral("0");
  // The invoice file read ("Busca dados xml") and its path.
  std::optional<billing::notafiscal::Leitura> NotaLida;
  QString ArquivoNota;

  // Finds the typed order, puts it in the list; false when none.
  bool BuscaPed(const QString& numero, bool daTela = true);
  // The orders of CodCliFil and CodRep between DatIni and DatFin; how many
  // (-1 when the database refused).
  int MontaListaPed();
  // Opens the billing panel for the list's current order.
  void AbreBaixa();
  // Entering ValEnt: the panel's defaults.
  void PreenchePainel();
  void ComPedEnter();
  void ComVenEnter();
  void QuantidadeEnter();
  void ValComEnter();
  // The commission of what ValEnt and ComPed show, into ValCom, unless the
  // user typed one of their own since the panel was filled.
  void propoeComissao();
  // The commission the panel proposes for a value and percentage; 0 for
  // ones the posting refuses.
  core::Money comissaoDaTela(core::Money valor, core::Money percentual) const;
  void NotFisEnter();
  void DatFatEnter();
  void CodTraEnter();
  bool NotFisExit();
  // "Efetiva".
  void BuscaComParClick();
  // "Sair" of the titles panel.
  void SpeedButton35Click();
  void DeletaTitulo();
  void IncluiTitulo();
  void ImprimeTitulos();
  void CancelaBaixa();
  void BuscaClientes();
  void BuscaPorNota();
  void LeNotaXml();
  int pedidoAtual() const;
  const QVector<data::Row>& lista() const { return m_lista; }
  // "Baixa pelo excel", "MOSTRA PLANILHA" (the sheet, an empty name asks
  // for it; the runs after it work on the sheet shown), "PROCESSA",
  // "CANCELA", "Limpa dados".
  void BaiExcClick();
  bool CarregaPlanilha(const QString& arquivo = QString());
  void ProcessaPlanilha();
  void CancelaPlanilha();
  void LimpaDadosClick();
  int AbrExe = 0;
  // The error workbook of the window's last run: the rows it refused.
  const billing::planilha::Erros& erros() const { return *m_erros; }
  QString ultimaPlanilhaErros() const { return m_arquivoErros; }
  // Invoice mode off (after a posting, or the panel left).
  void encerraNota();

 protected:
  void FormActivate() override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void mostraLista();
  // The order's row of the list read again (after a posting, or the cycle
  // window's corrections); nullopt when it is gone.
  std::optional<data::Row> releLinha(int pedido);
  void mostraTitulos();
  void posicionaTitulo(int linha, int coluna);
  void abrePainel(QWidget* p);
  void voltaNumPed();
  void Calculadora_();
  void carregaTransportadoraDaNota();
  void quantidadePadrao();
  void propoeDatas();
  bool CodTraExit();
  void ligaCampos();
  // A column of the order written as its field is left (what was written
  // kept, for the panel left without a posting to give it back).
  void gravaCampo(const QString& coluna, const QVariant& valor);
  // The panel left without a posting: what it wrote goes back.
  void devolveCampos();
  QStandardItemModel *m_modelo, *m_notas, *m_titulos;
  QWidget* m_areaLista = nullptr;  // the order list and the invoice box over it
  QVector<data::Row> m_lista;
  QVector<data::Row> m_notasLista;
  QVector<data::Row> m_tit;
  int m_pedido = 0;       // the order being billed
  bool m_listaTitulosTodos = false;
  bool m_preenchendo = false;
  bool m_enchendo = false;           // the billing panel being filled
  bool m_comissaoDigitada = false;   // ValCom typed by the user
  bool m_releTitulos = false;  // an edit's new reading of the titles is due
  QString m_mostra;  // the calculator's tape
  std::unique_ptr<billing::planilha::Erros> m_erros;
  QString m_arquivoErros;
  bool m_cancelaLote = false;
  std::unique_ptr<billing::painel::ListaCliente> m_busca;
  // what the order held in the panel's columns when the panel opened
  std::unique_ptr<billing::painel::CamposDoPainel> m_campos;

 protected:
  void closeEvent(QCloseEvent* e) override;
};
