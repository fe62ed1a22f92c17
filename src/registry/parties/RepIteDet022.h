#pragma once
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>

#include "app/RegistryForm.h"
#include "registry/parties/Representada.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QTabWidget;

namespace ui {
class MaskedEdit;
class Panel;
class RadioGroup;
}  // namespace ui

namespace registry::catalogo {
class PainelReferencias;
}

// Manufacturer registry: the manufacturers (REPRES) with their identity,
// logo and the settings that steer their documents, their option string
// (PAREMP), their contacts, and the deletion of a manufacturer with
// everything tied to it. Seven pages; each of the first six has its own
// "GRAVA", which saves the whole record: from the first page the window
// then empties for the next manufacturer, from the others the record stays
// on screen. F12 shows the next page.
class TRepForDet022 : public app::RegistryForm {
  Q_OBJECT
 public:
  explicit TRepForDet022(QWidget* parent = nullptr);

  enum Pagina { Dados, Complementares, Configuracoes, Observacoes, Relatorio, Comissao, Contatos };

  QTabWidget* Tela1;
  // "Dados"
  QLineEdit* Nome;
  QLineEdit* NomeFantasia;
  QLineEdit* Email;
  QLineEdit* Site;
  QLineEdit* Ie;
  ui::MaskedEdit* CNPJ;
  QLineEdit* Endereco;
  QLineEdit* Bairro;
  QLineEdit* Cidade;
  QLineEdit* Uf;
  ui::MaskedEdit* Cep;
  ui::RadioGroup* SitCab;
  QCheckBox* Estado;
  ui::Panel* TelaLogo;
  QLabel* Logo;  // a click picks the logo file
  QToolButton* SpeedDel;  // "EXCLUIR": the manufacturer with everything tied to it
  // "Dados complementares"
  QLineEdit* NrRepresentada;
  QLineEdit* TipCar;
  QLineEdit* NumEmp;
  QLineEdit* TabPreVig;
  QLineEdit* DirEmail;
  QLineEdit* PedSeqCpo;
  QLineEdit* DirFig;
  app::CodeField* CodVen;
  QLabel* LV;
  QToolButton* SpeedButton3;  // "F2" of the salesperson
  QLineEdit* TabEnv;
  QToolButton* SpeedButton4;  // "F2": the manufacturer's price-table references
  registry::catalogo::PainelReferencias* TelaCon;
  // "Configurações objetivas": the option boxes (opcao()) and these
  QCheckBox* TipEnd;
  QCheckBox* CasaDecimal;
  QCheckBox* ConCli;
  QCheckBox* Item;
  QCheckBox* PedSeq;
  QCheckBox* PedBlo;
  QCheckBox* PedRep;  // not shown
  QCheckBox* ProEnt;  // not shown
  // "Observações"
  QPlainTextEdit* Observacao;
  QCheckBox* ObsPed;
  QPlainTextEdit* ObservacaoOrc;
  QCheckBox* ObsOrc;
  // "Tipo relatório - IPI - Outros"
  QComboBox* TipoRel;
  ui::RadioGroup* ConPro;
  ui::RadioGroup* ConRef;  // not shown
  ui::RadioGroup* Cp1;
  ui::RadioGroup* TipoLancamento;
  QCheckBox* Ipi;
  QCheckBox* IpiIncide;
  QLineEdit* PercIpi;
  // "Comissão"
  QLineEdit* PercentualComissao;
  QCheckBox* ComIpi;
  QLineEdit* PerComFat;
  QLineEdit* DiaDoMes;
  QCheckBox* PagCom;
  // "Contatos"
  ui::DataGrid* GradeContatos;  // DBGrid1
  QToolButton* AceDad;          // "Acessa dados"
  QToolButton* Cadastra;        // "Cadastra"
  // "GRAVA" of each page, BitBtn1 on the first
  QList<QPushButton*> BitBtn;

  // 1 once a logo file was picked since the record was loaded: the next
  // save writes it.
  int Carregou = 0;
  // The manufacturer's option string as last loaded or saved.
  QString ParEmp;

  // The box of a position of the option string (nullptr for one it does not edit).
  QCheckBox* opcao(int posicao) const { return m_opcoes.value(posicao); }

  // "GRAVA" of a page.
  void GravaRepresentada(int pagina);
  void SpeedDelClick();
  void SpeedButton2Click();  // "Consulta"
  void LogoClick();
  void SpeedButton4Click();  // the reference list
  void SpeedButton1Click();  // "Cadastra" a contact
  void AceDadClick();        // "Acessa dados" of the contact under the cursor
  // The window's starting values.
  void LimpaRepresentada();
  // The logo the window shows (and keeps unless another file is picked).
  const QByteArray& figuraMostrada() const { return m_figura; }

 protected:
  void novoRegistro() override;
  bool codigoInexistente(int codigo) override;
  void aposCarregar(const data::Row& row) override;
  bool completaCampos() override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void montaDados();
  void montaComplementares();
  void montaConfiguracoes();
  void montaObservacoes();
  void montaRelatorio();
  void montaComissao();
  void montaContatos();
  void encadeiaCampos();
  QPushButton* botaoGrava(int pagina);
  QWidget* primeiroCampo(int pagina) const;
  void completaPadroes();
  QVariantMap valoresDaTela() const;
  // The same with the stand-ins a save puts in the fields left empty.
  QVariantMap valoresComPadroes() const;
  void listaContatos();
  void vaiPara(int pagina, QWidget* campo);
  void mostraNumeroImpresso(int pedRep);
  void numeroImpressoClicado(QCheckBox* caixa);

  QHash<int, QCheckBox*> m_opcoes;
  // Esc in these goes to another page and field
  QHash<QWidget*, std::pair<int, QWidget*>> m_voltas;
  // the widgets whose Esc goes to a field named for them
  QSet<QWidget*> m_comVolta;
  QByteArray m_figura;     // FIGURA of the manufacturer loaded
  // The manufacturer and its settings as loaded: a save writes what the
  // user changed since.
  registry::representada::Carregada m_comoLida;
  QByteArray m_escolhida;  // the file picked by a click on the logo
};
