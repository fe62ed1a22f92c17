#pragma once
#include <functional>

#include "app/Form.h"
#include "data/Consultas.h"
#include "finance/Listas.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class QStackedWidget;
class QWidget;
namespace app {
class FormBuilder;
}
namespace ui {
class CalendarPanel;
class DataGrid;
class DateEdit;
class MoneyEdit;
class RadioGroup;
}  // namespace ui

// Entry of payables and receivables: a title with its account, party,
// value, entry and payment condition; saving writes it with its plan and
// opens the cheque panel on its instalments. Panels docked at the left:
// cheques and instalment editing (TelDeb), payments (TelPag), the search
// by launch date (TelPes) and by due date (TelPesVcto), the account pick
// list (TelaCon) and the customer's note (TelaCliObls). Each panel keeps
// its own rows; the routines are finance's.
class TRepForDet133 : public app::Form {
  Q_OBJECT
 public:
  explicit TRepForDet133(QWidget* parent = nullptr);

  // --- state
  int Altera = 0;  // 0 new, 1 change from a search panel, 2 from the title grid
  int IdLanFinSalva = 0;
  int TipLan = 1;  // account type of the entry kind: 1 receivable, 2 payable
  int LanCod = 0;  // party kind (finance::Parte)
  QString CodExp;
  int SeqDebCliAnt = 0;
  int Baixa = 0;  // 1 pay the instalment, 2 pay the cheque
  int IdBaiChe = 0;
  int ItemSalva = 0;

  // --- Tela1
  QWidget* Tela1;
  QLineEdit* Titulo;
  QLineEdit* CodRed;
  QLabel* LP;
  QLineEdit* Codigo;
  QLabel* LC;
  ui::DateEdit* DataLancamento;
  ui::MoneyEdit* ValTit;
  QLineEdit* ConPag;
  ui::MoneyEdit* ValEnt;
  QLineEdit* NumVez;
  QLineEdit* HistoLinFin;
  ui::RadioGroup* TipoDebCli;
  QPushButton* GravaReg;
  QPushButton* AlteraReg;
  QPushButton* CanAlt;
  QPushButton* BaixaTit;
  QPushButton* EliminaReg;
  QPushButton* DatLan;
  QPushButton* DatVen;
  QPushButton* ChamaCalculadora;
  QLabel* Alterando;
  QLabel* Label5;  // "Clique no título...": over the title grid, hidden with it
  ui::DataGrid* DBGLINFIN;
  ui::DataGrid* DBGrid4;
  ui::CalendarPanel* Cal;

  // --- TelaCon: accounts of the entry's type
  QWidget* TelaCon;
  ui::DataGrid* DBGrid2;
  ui::RadioGroup* TipoConsulta;

  // --- TelDeb: instalments and cheques
  QWidget* TelDeb;
  QLabel* ValTotL;
  ui::DataGrid* DBGridItem;
  ui::DateEdit* ParVenc;
  ui::MoneyEdit* ParValor;
  QPushButton* AlteraParcela;
  QPushButton* IncluiParcela;
  QPushButton* EliRegItem;
  QLineEdit* Banco;
  QLineEdit* Agencia;
  QLineEdit* Conta;
  QLineEdit* Cheque;
  ui::MoneyEdit* ValChe;
  ui::DateEdit* DatVenChe;
  QLineEdit* ObsChe;
  QPushButton* GravaCheque;
  ui::DataGrid* DBGrid1;
  QPushButton* EliRegChe;
  QPushButton* Image3;  // closes the panel

  // --- TelPag: payments
  QWidget* TelPag;
  ui::DataGrid* DBGridItemPag;
  ui::DataGrid* DBGridChePag;
  ui::DateEdit* DatPag;
  ui::MoneyEdit* ValPag;
  QLineEdit* Historico;
  QPushButton* BitBtn1;  // "Efetiva"
  QPushButton* Image4;

  // --- TelPes: titles by launch date
  QWidget* TelPes;
  QLineEdit* CodPes;
  QLabel* LCPes;
  ui::DateEdit* D1;
  ui::DateEdit* D2;
  ui::RadioGroup* TipLanCon;
  ui::RadioGroup* Op;
  QPushButton* Pesq;
  ui::DataGrid* DBGridLanFin;
  QLabel* LPes;
  ui::DataGrid* DBGridItemPes;
  ui::DataGrid* DBGrid5;
  QPushButton* Image2;

  // --- TelPesVcto: the due list
  QWidget* TelPesVcto;
  QLineEdit* CodPesV;
  QLabel* LCPesV;
  ui::DateEdit* D3;
  ui::DateEdit* D4;
  ui::RadioGroup* TipLanConVcto;
  ui::RadioGroup* Op2;
  QPushButton* PesVcto;
  ui::DataGrid* DBGrid7;
  QPushButton* Image5;

  // --- TelaCliObls: the customer's note
  QWidget* TelaCliObls;
  QLabel* Label12;
  QPlainTextEdit* CliObs;
  QCheckBox* Trans;
  QCheckBox* Apresenta;

  // --- actions
  void GravaRegClick();
  void AlteraRegClick();
  void CanAltClick();
  void EliminaRegClick();
  void BaixaTitClick();
  // Loads a title for change (Altera set by the caller).
  void CarregaTitulo(int id);
  void FechaCheques();
  void GravaChequeClick();
  // The instalment or cheque under the payment panel's cursors chosen.
  void EscolheParcelaPagamento();
  void EscolheChequePagamento();
  void EfetivaClick();
  void PesqClick();
  void PesVctoClick();
  // The search panels' operations on a title: the launch-date results'
  // or the due list's, whichever panel is open.
  void AlterarPesquisa();
  void EfetivaPesquisa();
  void EliminaPesquisa();
  // The title the open search panel points at (0: none).
  int tituloDaPesquisa() const;

 protected:
  void FormActivate() override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void montaTela1();
  void montaTelaCon();
  void montaTelDeb();
  void montaTelPag();
  void montaTelPes();
  void montaTelPesVcto();
  // The two search panels' filters and operations, by their controls' names.
  struct NomesPesquisa {
    const char *titulo, *legenda, *codigo, *nome, *de, *ate, *rotuloData, *tipo, *opcao, *pesquisa;
    const char *alterar, *efetiva, *elimina, *fecha;
  };
  void montaPesquisa(app::FormBuilder& b, const NomesPesquisa& n, QLineEdit*& codigo, QLabel*& nome,
                     ui::DateEdit*& de, ui::DateEdit*& ate, ui::RadioGroup*& tipo, ui::RadioGroup*& opcao,
                     QPushButton*& pesquisa);
  QPushButton* montaAcoesPesquisa(app::FormBuilder& b, const NomesPesquisa& n);
  // A search panel's question; nullopt (said) with a date missing.
  std::optional<finance::PesquisaLancamentos> pesquisa(ui::DateEdit* de, ui::DateEdit* ate, QLineEdit* codigo,
                                                       ui::RadioGroup* tipo, ui::RadioGroup* opcao);
  void montaTelaCliObls();
  void mostraPainel(QWidget* painel);
  void listaTitulos(bool ultimo = true);
  void carregaParcelas();
  void carregaCheques();
  void carregaPagamento(int idLanFin);
  bool CodRedExit();
  // Account check and display (ValidaContaPlano); false keeps the focus.
  bool validaConta(int codRed);
  // The party lookup of a kind into a code field and its name label.
  void escolheParte(finance::Parte p, QLineEdit* codigo, QLabel* nome, bool foca = true);
  // The name of the code typed; false (the field emptied) when there is none.
  bool resolveParte(QLineEdit* codigo, QLabel* nome);
  void abrePagamento(int idLanFin);
  // Deletes a title with everything below it and says so; false when there
  // was none or the deletion failed (said).
  bool eliminou(int id, const QString& mensagem);
  // The kind of payment chosen, its value proposed from the grid's row.
  void propoePagamento(int baixa, ui::DataGrid* grade);
  // The fields emptied for another title (the dates stay).
  void novoTitulo();
  // The title's instalments in the grid beside the titles, green when it
  // is paid off.
  void mostraParcelasDoTitulo(int id);
  bool m_parcelasDeTituloPago = false;
  QPushButton* m_saiCliObs = nullptr;
  void mostraCliObs();
  void gravaCliObs();
  // the note as the panel showed it
  std::optional<data::consulta::ObservacaoCliente> m_notaLida;
  void eliminaCliObs();
  void erro(const std::exception& e);
  // Runs a save: its refusal or the database's error said; true when saved.
  bool gravou(const std::function<finance::Gravacao()>& grava);
  QStackedWidget* m_paineis = nullptr;
  core::Money m_valTit, m_valEnt;  // the title's values as loaded for change
  // The title as loaded for change, with what its fields gave then: a save
  // writes what the user changed since.
  data::AsLoaded m_tituloLido;
  // The title as the fields give it, as GRAVA saves it.
  finance::Titulo tituloDaTela() const;
  // After a save of a change: the title as stored is what was loaded.
  void lembraTitulo();
};
