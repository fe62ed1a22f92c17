#pragma once
#include <QHash>
#include <functional>

#include "app/Form.h"
#include "registry/customers/Gravacao.h"

class QCheckBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace app {
class CodeField;
class FormBuilder;
}  // namespace app
namespace registry::ceps {
class PainelCep;
struct Endereco;
}  // namespace registry::ceps
namespace ui {
class CalendarPanel;
class DataGrid;
class DateEdit;
class MaskedEdit;
class MoneyEdit;
class Panel;
class RadioGroup;
}  // namespace ui

// Customer registry: the customer (CLIENTE) with its three addresses, and
// the records that hang on it: banks, commercial references, partners,
// financial sheet, electronic-invoice settings, notes per manufacturer,
// segments, contacts; its titles are shown, its orders can be looked up.
//
// The code field Edit1 loads a customer when it is left (Enter); left empty
// it shows "INC" for a new customer, whose code is the highest plus one
// when it is saved; a code that does not exist may be taken for a new
// customer; a window opened on a customer (a code in Edit1, or Cod) opens
// with it loaded. The main panel Tela1 holds the identity, assignment and
// address fields; the side tiles open the complement and contacts (Tela2),
// the credit file (Tela3), the customer sheet, the notes and the segments;
// the footer opens the related registries, the titles panel and the
// customer's orders, and deletes customers with their orders.
class TRepForDet008 : public app::Form {
  Q_OBJECT
  Q_PROPERTY(int Cod MEMBER Cod)
  Q_PROPERTY(int CodCliTra MEMBER CodCliTra)
  Q_PROPERTY(int CodCliTra2 MEMBER CodCliTra2)
  // The text the code field starts with (openers on a customer).
  Q_PROPERTY(QString TextoEdit1 READ textoEdit1 WRITE setTextoEdit1)
 public:
  explicit TRepForDet008(QWidget* parent = nullptr);

  // The window the company-registry lookup registers under (it has no
  // number of its own).
  static constexpr int kJanelaConsultaCnpj = 901;

  // --- public fields, set by openers
  int Cod = 0;         // the customer shown; 0: none, or a new one
  int CodCliTra = 0;   // handed over by openers; not read
  int CodCliTra2 = 0;  // handed over by openers; not read
  QString textoEdit1() const;
  void setTextoEdit1(const QString& t);

  // --- state
  int CadOk = 0;      // 1: a code that did not exist is kept for a new customer
  int ErrCgc = 0;     // the last checked field failed its check
  int ErroGra = 0;    // the last save was refused
  int Tipo = 0;
  int CodVenCli = 0, CodTra = 0, CodReg = 0, CodGr = 0;  // assignments of the loaded customer
  int SeqBan = 0, SeqRefCom = 0, SeqSoc = 0;  // the satellite row being edited (0: a new one)
  int CodCom = 0;     // the loaded financial sheet's customer (0: none)
  int CodNotFis = 0;  // the loaded invoice settings' customer (0: none)
  int CpoDat = 0;     // the date field the calendar writes to (1 registration, 2 birth)
  int CodCli = 0;     // the customer of the notes and titles panels
  int CodRep = 0;     // the manufacturer of the note shown
  int CicloOk = 0;    // a title was selected in the titles grid

  // --- panels
  ui::Panel* Tela1;
  ui::Panel* Tela2;
  ui::Panel* Tela3;
  registry::ceps::PainelCep* TelaCep;  // the postal-code search
  ui::Panel* TelaCliObs;
  ui::Panel* TelaDebCli;
  ui::Panel* TelaSegmento;
  ui::Panel* AssocSegmento;  // the side tiles
  ui::Panel* TelaRodaPe;

  // --- main panel
  QLineEdit* Edit1;
  QLineEdit* Nome;
  QLineEdit* NomeFan;
  ui::DateEdit* DataCadastro;
  QToolButton* BotDataCadastro;
  QLineEdit* Ie;
  QLabel* Label8;
  ui::MaskedEdit* Cgc;
  QLineEdit* Contato;
  QLineEdit* Email;
  QLineEdit* CodVen;
  QLineEdit* CodigoTransportadora;
  QLineEdit* CodGru;
  QLineEdit* CodigoRegiao;
  QLabel* LV;
  QLabel* LT;
  QLabel* LG;
  QLabel* LR;
  QToolButton* SpeedButton3;  // "F2" of the salesperson
  QToolButton* BotTra;
  QToolButton* BotGru;
  QToolButton* BotReg;
  app::CodeField* CampoVen;
  app::CodeField* CampoTra;
  app::CodeField* CampoGru;
  app::CodeField* CampoReg;
  QLineEdit* NotFiscEletTela1;
  ui::RadioGroup* SitCli;
  QTabWidget* PageControl1;
  QPushButton* GraCli1;         // "Grava"
  QToolButton* SpeedButton10;   // "Deleta"
  // addresses
  QLineEdit *Rua, *Numero, *Complemento, *Bairro, *Cidade, *Uf, *Telefone, *Fax;
  ui::MaskedEdit* Cep;
  QLineEdit *RuaCob, *NumeroCob, *ComplementoCob, *BairroCob, *CidadeCob, *UfCob, *TelefoneCob, *FaxCob, *IeCob;
  ui::MaskedEdit* CepCob;
  ui::MaskedEdit* CgcCob;
  QLineEdit *RuaEnt, *NumeroEnt, *ComplementoEnt, *BairroEnt, *CidadeEnt, *UfEnt, *IeEnt;
  ui::MaskedEdit* CepEnt;
  ui::MaskedEdit* CgcEnt;
  QToolButton* CopiaTodos;
  QToolButton* BotCid;
  QToolButton* BotCidCob;
  QToolButton* BotCidEnt;
  QToolButton* BotCep;
  // side tiles
  QToolButton* Configura;   // "Comp./contatos"
  QToolButton* Contatos;    // "Banco/sóc.s/etc"
  QToolButton* FicTec;      // "Ficha tecnica"
  QToolButton* TelCliObs;   // "Obs.cliente"
  QToolButton* Segmento;    // "Assoc.segmento"

  // --- complement and contacts (Tela2)
  QTabWidget* PageControl2;
  QLineEdit* Site;
  QPlainTextEdit* ReferenciaRepresentante;
  QPlainTextEdit* Observacao;
  QPlainTextEdit* ReferenciaComercial;
  QLineEdit* Suframa;
  ui::RadioGroup* SitIpi;
  ui::RadioGroup* SitEmail;
  QPushButton* GraCli2;
  ui::DataGrid* DBGridContato;
  QToolButton* SpeedButton25;  // "   Cadastra contatos"
  QToolButton* SpeedButton27;  // "Altera"
  QToolButton* SpeedButton26;  // "Deleta"
  QToolButton* Image5;         // back to the main panel

  // --- credit file (Tela3)
  QTabWidget* PageControl3;
  QLabel* Status;  // "(ALTERANDO)"
  QToolButton* Image2;
  QLineEdit *Banco, *Agencia, *Conta, *TelefoneBan;
  QPushButton* GraBan;
  QToolButton* SpeedButton12;  // bank "Elimina Registro"
  QToolButton* CanAlt;
  ui::DataGrid* DBGCliBan;
  QLineEdit *NomeRefCom, *EnderecoRefCom, *BairroRefCom, *CidadeRefCom, *UfRefCom, *TelefoneRefCom;
  ui::MaskedEdit* CepRefCom;
  QPushButton* BitBtn6;  // "GRAVA Ref.Com."
  QToolButton* DelRefCom;
  QToolButton* CanAltRefCom;
  QToolButton* SpeedButton9;  // city lookup of the reference
  ui::DataGrid* DBGrid6;
  QLineEdit* Acionista;
  ui::MaskedEdit* Cnpf;
  QLineEdit* Rg;
  ui::DateEdit* DatNasc;
  QToolButton* BotDatNas;
  QLineEdit *Cargo, *TelefoneSoc, *Celular, *PerCap;
  QPushButton* BitBtn1;  // "Grava Sócio"
  QToolButton* SpeedButton28;
  QToolButton* CanAltSoc;
  ui::DataGrid* DBGrid4;
  ui::MoneyEdit *CapitalInicial, *CapitalGiro, *EstoqueAtual, *Credito;
  QLineEdit *JunCom, *RamAti, *ObsCom;
  ui::DateEdit* DatFun;
  QPushButton* GavaCom;
  QToolButton* DelCom;
  ui::RadioGroup* SitNotFisEle;
  QLineEdit* EmaNotFisEle;
  QPushButton* BitBtn2;        // "Grava Nota Fiscal"
  QPushButton* BitBtn3;        // "Tira configuração de todos os clientes"
  QToolButton* SpeedButton1;   // invoice "Elimina Registro"

  // --- calendars
  ui::CalendarPanel* Cal;
  ui::CalendarPanel* Cal2;

  // --- notes per manufacturer
  QLabel* Label11;
  QLineEdit* Rep;
  QToolButton* SpeedButton35;
  app::CodeField* CampoRep;
  QLabel* Label47;
  QPlainTextEdit* CliObs;
  QCheckBox* Trans;
  QCheckBox* Apresenta;
  QPushButton* Button1;      // "Grava"
  QToolButton* DelCliObs;    // "Deletar"
  QToolButton* CanCliObs;    // "Sair"

  // --- titles
  QLabel* Label39;
  QLabel* Label41;
  QLineEdit* RepDebCli;
  QToolButton* SpeedButton31;
  app::CodeField* CampoRepDebCli;
  QLabel* LRDebCli;
  ui::RadioGroup* TipoDebCli;
  ui::DataGrid* DBGridDebCli;
  QToolButton* CicloPed;
  QToolButton* SpeedButton32;  // "SAIR"

  // --- segments
  ui::DataGrid* DBGrid1;  // all segments
  ui::DataGrid* DBGrid2;  // the customer's
  QToolButton* SpeedButton21;  // "ASSOCIA"
  QToolButton* SpeedButton20;  // "DESFAZ ASSOCIAÇÃO"
  QToolButton* SpeedButton30;  // "CADASTRA SEGMENTOS"
  QToolButton* SpeedButton22;  // "SAIR"

  // --- footer
  QToolButton* SpeedButton2;   // "Consulta"
  QToolButton* CadTra;
  QToolButton* CadReg;
  QToolButton* CadGruCli;
  QToolButton* CadCid;
  QToolButton* CadVen;
  QToolButton* SpeedButton33;  // "Deb.cli.(F4)"
  QToolButton* ElimTodos;
  QToolButton* SpeedButton34;  // "Associa codigo das rep."
  QToolButton* SpeedButton36;  // "Pedidos"

  // --- loading and saving
  // Loads the customer of the code field; false when it does not exist
  // (after asking whether to register one under that code: CadOk).
  bool CarregaCliente();
  void CarregaSatelites();
  void LimpaCliente();
  void CompletaCliente();
  // Checks and saves the record (an update, or an insert under the next
  // code or the code kept by CadOk); nfe: the electronic-invoice row too.
  // False when refused (the message shown, the focus on the field at fault,
  // nothing stored).
  bool GravaCliente(bool nfe = false);
  void AtualizaCliente();
  void GravaBanco();
  void GravaRefCom();
  void GravaSocio();
  void GravaComplemento();
  void GravaNotaFiscal();
  // True when the document number passes (the check of the settings'
  // format: CNPJ or CPF check digits, or any text in the free format).
  bool documentoValido() const;
  // The document number as stored (literals kept; the free format as typed).
  QString textoCgc() const;
  // The customer's columns as the fields give them (for
  // registry::cliente::registro).
  QVariantMap valoresDaTela() const;

  // --- handlers
  void Edit1Enter();
  bool Edit1Exit();
  // Another customer asked for: the fields emptied, nothing shown.
  void novoCliente();
  void NomeEnter();
  void GraCli1Click();
  void GraCli2Click();
  void SpeedButton2Click();   // "Consulta"
  void SpeedButton10Click();  // "Deleta"
  void ElimTodosClick();
  void CgcF2();
  bool CgcExit();
  void CopiaTodosClick();
  void ConsultaCidade(int pagina);
  void AbreCep(bool peloBotao);
  // The address chosen in the postal-code search goes to the three
  // addresses (the postal code to the main and billing ones).
  void recebeEndereco(const registry::ceps::Endereco& e);
  // Back from the search to the street.
  void voltaDoCep();
  void ConfiguraClick();
  void ContatosClick();
  void FicTecClick();
  void VoltaPrincipal();
  void DBGCliBanCellClick();
  void DBGrid6CellClick();
  void DBGrid4CellClick();
  void CanAltClick();
  void CanAltRefComClick();
  void CanAltSocClick();
  void EliminaBanco();
  void EliminaRefCom();
  void EliminaSocio();
  void DelComClick();
  void SpeedButton1Click();  // delete the invoice settings
  void BitBtn3Click();
  void CarregaContatos();
  void SpeedButton25Click();
  void SpeedButton27Click();
  void SpeedButton26Click();
  // notes
  void TelCliObsClick();
  void LeObservacao();
  // the note as LeObservacao showed it, and for which manufacturer
  std::optional<registry::cliente::Observacao> m_notaLida;
  int m_notaDe = -1;
  void Button1Click();
  void DelCliObsClick();
  void CanCliObsClick();
  // titles
  void SpeedButton33Click();
  void MontaTitulos(int codRep);
  void RepDebCliEnter();
  bool RepDebCliExit();
  void CicloPedClick();
  void SpeedButton32Click();
  // segments
  void SegmentoClick();
  void CarregaSegmentos();
  void SpeedButton21Click();
  void SpeedButton20Click();
  void SpeedButton22Click();

 protected:
  void FormActivate() override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void montaPrincipal(QGridLayout* area);
  void montaEnderecos(app::FormBuilder& b);
  void montaCep(QGridLayout* area);
  void montaTela2(QGridLayout* area);
  void montaTela3(QGridLayout* area);
  void montaObservacoes(QGridLayout* area);
  void montaTitulos(QGridLayout* area);
  void montaSegmentos(QGridLayout* area);
  void montaRodape();
  void ligaTeclas();
  void mostra(QWidget* painel);
  void foca(QWidget* w);
  void esc(QWidget* field, std::function<void()> acao);
  void escPara(QWidget* field, QWidget* destino);
  void limpaSatelites();
  // The customer's rows of a satellite table in its grid, on the last.
  void reabreLista(ui::DataGrid* g, const QString& tabela);
  // Shows the customer's segments.
  void mostraSegmentosDoCliente(int codigo);
  void alterando(QToolButton* cancela, bool sim);
  bool clienteNovo() const { return Cod == 0; }
  void abreModeless(int numero, const QVariantMap& preset = {});
  int clienteMostrado() const;

  QHash<QWidget*, std::function<void()>> m_esc;
  QHash<QWidget*, std::function<void()>> m_f2;
  int m_carregado = 0;       // code of the customer the fields show
  // The code field's text for the customer on screen ("INC" for a new one
  // being typed); empty when none is.
  QString m_naTela;
  QString m_cgcAvisado;      // the duplicate number already warned about
  // The customer and its invoice settings as loaded: a save writes what
  // the user changed since.
  registry::cliente::Carregado m_comoLido;
  // The satellite rows and the financial sheet as their fields were filled
  // from them, with what the fields gave then: a save writes what the user
  // changed since.
  data::AsLoaded m_bancoLido, m_refComLido, m_socioLido, m_complementoLido;
  QVariantMap camposBanco() const;
  QVariantMap camposRefCom() const;
  QVariantMap camposSocio() const;
  registry::cliente::Complemento camposComplemento() const;
  // A satellite's save that stored nothing, said: another workstation
  // changed a field the user changed too (the customer shown as stored) or
  // deleted the customer or the row. False for a save that was done.
  bool sateliteNaoGravado(int resultado);
  // A save that stored nothing because another workstation changed or
  // deleted the customer: says so, and shows the customer as stored.
  void alteradoEmOutraEstacao();
};
