/*
 * Builds the window that registers the manufacturers of table REPRES, one page at a time, and
 * loads, saves and deletes them. The constructor creates the pages, then the save buttons, the
 * focus chain and the Esc routes, which need the widgets to exist. aposCarregar fills the screen
 * from a row and keeps in m_comoLida what was read; GravaRepresentada completes and checks the
 * fields, then hands the whole screen and that snapshot to rep::grava, whichever page's button was
 * pressed. Cod tells the two kinds of save apart: 0 is a new manufacturer, anything else an
 * existing one. A chosen logo waits in m_escolhida, with Carregou at 1, until a save stores it.
 */
#include "registry/parties/RepIteDet022.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/Registros.h"
#include "app/WindowRegistry.h"
#include "data/Consultas.h"
#include "data/DataModule.h"
#include "platform/core/CpfCnpj.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fields.h"
#include "platform/ui/Make.h"
#include "platform/ui/RadioGroup.h"
#include "platform/ui/Widgets.h"
#include "registry/catalogue/JanelaReferencias.h"
#include "registry/customers/contacts/Contatos.h"
#include "registry/parties/EliminacaoRepresentada.h"
#include "registry/parties/JanelaLogo.h"
#include "registry/parties/ParEmp.h"
#include "registry/parties/Representada.h"

namespace paremp = registry::paremp;
namespace rep = registry::representada;

namespace {

// The base form takes its table, lookup window and layout from this description. The grid is off,
// so the record is reached by its code or through lookup 23.
app::RegistryForm::Table representadas() {
  app::RegistryForm::Table t;
  t.name = QStringLiteral("REPRES");
  t.lookup = 23;
  t.lookupPreset = {{QStringLiteral("Todas"), 1}};  // deactivated manufacturers too
  t.grid = false;
  t.columns = 2;
  return t;
}

// The option boxes of the settings page, by position of the option string.
struct Opcao {
  // The key of m_opcoes and the number given to paremp::ligado and rep::grava. It must stay tied
  // to its box, because stored option strings are read by position.
  int posicao;
  const char* nome;
  const char* legenda;
};
// The order here is only the order on screen and in the Enter chain; what is stored depends on
// posicao. A row can therefore be moved freely but not renumbered. The first row has one more
// role: primeiroCampo gives its box the cursor when the settings page opens, so it must be a
// visible one.
const Opcao kOpcoes[] = {
    {3, "ConPgt", "Avise se nao preenchi a condição de pgto."},
    {4, "ForPgt", "Avise se nao preenchi transp/prev.entrega"},
    {5, "Ord", "Os pedidos fiquem em ordem de código"},
    {6, "NumCli", "Apres.o cód.do cliente no sistema e o da fábrica "},
    {8, "ProAll", "Trabalhar com todos os produtos cadastrados"},
    {9, "Ven", "Não quero que apareça o  vendedor nos pedidos"},
    {10, "OrdDes", "Os pedidos fiquem em ordem de descrição"},
    {11, "CasaDecimalValor", "Com 4 casas decimais nos  valores dos pedidos  "},
    {12, "BaiEst", "Fazer a baixa de estoque automaticamente"},
    {13, "ConPag", "Usar condiçoes de pagamentos pré-cadastradas"},
    {15, "SemIpiST", "Não quero que o IPI e ST modifique o Valor Líquido"},
    {16, "Redespache", "Trabalhar com redespache  para esta representada"},
    {17, "IpiMon", "Que o ipi seja  agregado em valores monetários"},
    {18, "QtdEst", "Não quero que o estoque altere os pedidos"},
    {19, "DatPro", "Que a  data de previsao de entrega seja tomada como programação"},
    {20, "TabPre", "Seja obrigado ao usuário escolher uma tab/preço"},
    {21, "ConDat", "Não permitir se mude a data do pedido"},
    {22, "DatEntVal", "A data de previsão de entrega seja uma data válida"},
    {23, "EscCol", "Obrigue o usuário escolher uma coleção"},
    {24, "Pro", "Não seja permitido o cadastramento de prod.com cód.iguais"},
    {25, "PrzTab", "Que o prazo médio seja tomado como tabela de preço"},
    {26, "Fat", "Ao faturar, o sistema acesse pelo ped. da represen."},
    {27, "EmpEst", "Esta empresa trabalha com estoque"},
    {34, "CodApr", "Não busque os códigos por aproximação"},
    {35, "MulEmb", "Que as quantidade nos pedidos sejam mútiplos da embalagem"},
    {36, "ValBru", "Que a palavra VaLOR BRUTO seja trocada por VALOR LÍQUIDO"},
    {37, "ValLiq", "Que o VALOR LÍQUIDO seja aprsentado SEM impostos"},
    {38, "EnvCopExc", "Enviar copia em excel (ao enviar pedidos para a emrpesa)"},
    {39, "EnvPedInd", "Enviar os pedidos um de cada vez"},
    {41, "SouCal", "Sou uma empresa que trabalha com calçados"},
};
// Stored only, and not offered.
constexpr int kRedespache = 16;

const QString kExcluir = QStringLiteral("EXCLUIR");
const QString kInexiste = QStringLiteral("Registro Inexiste");

// A number field that takes digits and the comma.
QLineEdit* campoDecimal(const char* nome) {
  // The validator limits the characters, not the shape: "12,5" passes, and so do "1,2,3" and an
  // empty field. That is why completaCampos still parses these fields before a save. A minus sign
  // cannot be typed.
  auto* e = ui::lineEdit(nullptr, nome, 12);
  e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9,]*")), e));
  ui::setWidthInChars(e, 10);
  return e;
}

// Short fields still get a width of 6 characters: DiaDoMes takes 2 digits but is drawn as wide as
// TipCar.
QLineEdit* campoInteiro(const char* nome, int digitos) {
  auto* e = ui::digitsEdit(nullptr, nome, digitos);
  ui::setWidthInChars(e, qMax(digitos, 6));
  return e;
}

QString duasCasas(double v) { return core::formatFloat(QStringLiteral("##0.00"), v); }

// Text that is no integer, the empty field included, gives 0. The longest field read this way,
// PedSeqCpo, takes 9 digits, and 999999999 still fits in an int.
int inteiro(const QLineEdit* e) { return e->text().trimmed().toInt(); }

}  // namespace

// The order matters. The page builders append the save buttons of pages 1 to 5 to BitBtn, the
// base's Grava is then put in front as number 0, and only after that can encadeiaCampos look
// buttons up by page. The window is emptied last, when the fields it resets are all there.
TRepForDet022::TRepForDet022(QWidget* parent)
    : RegistryForm(22, QStringLiteral("Cadastro de representadas - 022"), representadas(), parent) {
  montaDados();
  montaComplementares();
  montaConfiguracoes();
  montaObservacoes();
  montaRelatorio();
  montaComissao();
  montaContatos();

  // The tab widget is made by the base under the name PageControl1. It must be looked up before
  // the rename, since a search for the old name finds nothing afterwards.
  Tela1 = findChild<QTabWidget*>(QStringLiteral("PageControl1"));
  Tela1->setObjectName(QStringLiteral("Tela1"));
  // the base's "GRAVA" is the first page's
  campos().resume(Tela1->widget(Dados));
  finishCreation();
  Grava->setObjectName(QStringLiteral("BitBtn1"));
  BitBtn.prepend(Grava);
  // Drops whatever the base connected from this button to the window. Without it a click would run
  // the base's handler as well as GravaRepresentada. The lookup button below gets the same
  // treatment.
  disconnect(Grava, nullptr, this, nullptr);
  // Button number and page number are the same here, so p is captured by value and tells
  // GravaRepresentada which page asked. The contacts page comes after Comissao and has no save
  // button.
  for (int p = Dados; p <= Comissao; ++p)
    connect(BitBtn.at(p), &QPushButton::clicked, this, [this, p] { GravaRepresentada(p); });
  disconnect(SpeedButton2, nullptr, this, nullptr);
  connect(SpeedButton2, &QToolButton::clicked, this, &TRepForDet022::SpeedButton2Click);
  encadeiaCampos();

  // the first field of a page the user turns to takes the cursor
  connect(Tela1, &QTabWidget::currentChanged, this, [this](int i) {
    // The test leaves the cursor alone when it is already inside the new page. Code that wants
    // another field than the first, such as vaiPara, sets the page first and its own field
    // afterwards, so its choice wins.
    if (!Tela1->widget(i)->isAncestorOf(focusWidget())) primeiroCampo(i)->setFocus(Qt::OtherFocusReason);
  });
  LimpaRepresentada();
}

// Used when a page is turned to and when Esc is pressed outside the fields. The contacts page,
// which has no entry field, falls to the default and gives its grid.
QWidget* TRepForDet022::primeiroCampo(int pagina) const {
  switch (pagina) {
    case Dados: return Nome;
    case Complementares: return NrRepresentada;
    case Configuracoes: return opcao(kOpcoes[0].posicao);
    case Observacoes: return Observacao;
    case Relatorio: return TipoRel;
    case Comissao: return PercentualComissao;
    default: return GradeContatos;
  }
}

// Adds a save button to the page being built and appends it to BitBtn. The calls must come in page
// order, because the constructor reads the list by page number. The names count from 1: page 1
// gets BitBtn2, as BitBtn1 is the base's button on page 0.
QPushButton* TRepForDet022::botaoGrava(int pagina) {
  auto* b = campos().button(campos().buttonRow(), qPrintable(QStringLiteral("BitBtn%1").arg(pagina + 1)),
                            QStringLiteral("GRAVA"));
  b->setAutoDefault(true);
  BitBtn << b;
  return b;
}

// Fields made with addText and addMasked are bound to the column named first. Nome is also marked
// as required, which completaCampos tests before any default is filled in.
void TRepForDet022::montaDados() {
  addPage(QStringLiteral("Dados"));
  Nome = addText("NOME", "Razão Social", "Nome", 80);
  exige(Nome);
  NomeFantasia = addText("NOMEFANTASIA", "Nome Fantasia", "NomeFantasia", 80);
  Email = addText("EMAIL", "Email", "Email", 240, false);
  ui::setLowerCase(Email);
  Site = addText("SITE", "Site", "Site", 50, false);
  ui::setLowerCase(Site);
  Ie = addText("IE", "Inscrição Estadual", "Ie", 18);
  CNPJ = addMasked("CNPJ", "C.N.P.J.", "CNPJ", core::kMascaraCnpj);
  // a wrong check digit is said as the field is left, not at GRAVA
  setExitCheck(CNPJ, [this] { return cnpjAceito(CNPJ); });
  Endereco = addText("ENDERECO", "Rua,nr,apto,bloco", "Endereco", 80);
  Bairro = addText("BAIRRO", "Bairro", "Bairro", 50);
  Cidade = addText("CIDADE", "Cidade", "Cidade", 50);
  Uf = addText("UF", "U.f.", "Uf", 2);
  Cep = addMasked("CEP", "C.e.p.", "Cep", core::kMascaraCep);

  // the header choice, the logo it shows and the manufacturer's state side by side
  auto* linha = new QWidget;
  linha->setObjectName(QStringLiteral("PainelCabecalho"));
  auto* l = new QHBoxLayout(linha);
  l->setContentsMargins(0, 0, 0, 0);
  // The position of the chosen item is what goes into PRIORIDADE, and LogoClick selects
  // rep::Logotipo by the same numbering. Reordering or inserting items would change the meaning of
  // stored records.
  SitCab = new ui::RadioGroup(QStringLiteral("Situação do cabeçlho do pedido"),
                              {QStringLiteral("Deve aparecer a razão social"), QStringLiteral("Deve aparecer o nome fantasia"),
                               QStringLiteral("Deve aparecer o logottipo da representada"),
                               QStringLiteral("Deve apresentar cabeçalho em branco")},
                              linha, QStringLiteral("SitCab"));
  l->addWidget(SitCab, 0, Qt::AlignTop);
  TelaLogo = new ui::Panel(linha, QStringLiteral("TelaLogo"));
  auto* tl = new QVBoxLayout(TelaLogo);
  Logo = ui::label(TelaLogo, "Logo", QString());
  Logo->setMinimumSize(200, 90);
  Logo->setAlignment(Qt::AlignCenter);
  Logo->setCursor(Qt::PointingHandCursor);
  Logo->setToolTip(QStringLiteral("Clique para selecionar"));
  tl->addWidget(Logo, 1);
  tl->addWidget(ui::label(TelaLogo, "LabelLogo", QStringLiteral("Clique para selecionar")), 0, Qt::AlignHCenter);
  l->addWidget(TelaLogo, 0, Qt::AlignTop);
  auto* lado = new QVBoxLayout;
  Estado = ui::checkBox(linha, "Estado", QStringLiteral("Desativa a representada"));
  SpeedDel = ui::toolButton(linha, "SpeedDel", kExcluir);
  SpeedDel->setToolTip(QStringLiteral("Exclui a representada com pedidos, produtos e tudo o que for dela"));
  lado->addWidget(Estado);
  lado->addWidget(SpeedDel, 0, Qt::AlignLeft);
  lado->addStretch();
  l->addLayout(lado);
  l->addStretch(1);
  campos().wide(linha);
  connect(SpeedDel, &QToolButton::clicked, this, &TRepForDet022::SpeedDelClick);
  // A QLabel has no clicked signal, so the window's eventFilter watches for the mouse release on
  // the logo and calls LogoClick.
  Logo->installEventFilter(this);
}

// Mixes bound fields with extras: TipCar and PedSeqCpo are plain integer fields added with
// addExtra, so aposCarregar fills them and valoresDaTela reads them by hand.
void TRepForDet022::montaComplementares() {
  addPage(QStringLiteral("Dados complementares"));
  app::FormBuilder& b = campos();
  NrRepresentada = addText("NRREPRESENTADA", "Nr. na representada", "NrRepresentada", 20, false);
  TipCar = campoInteiro("TipCar", 6);
  addExtra("Cod. Tipo Cart.", TipCar);
  NumEmp = addText("NUMEMP", "Nr. da empresa no grupo", "NumEmp", 20, false);
  TabPreVig = addText("TABPREVIG", "Tabela de preço vigente", "TabPreVig", 20, false);
  // folders keep their case: the file system tells the letters apart
  DirEmail = addText("DIREMAIL", "Pasta para a cópia dos pedidos em  PDF", "DirEmail", 100, false);
  PedSeqCpo = campoInteiro("PedSeqCpo", 9);
  addExtra("Último nr. de pedido da representada", PedSeqCpo);
  DirFig = addText("DIRFIG", "Pasta das figuras dos produtos", "DirFig", 200, false);
  // Describes where the salesperson's code is looked up: window 9 for choosing, and NOME in
  // VENDEDOR for the name shown beside the code. The message is the one used for an unknown
  // manufacturer.
  app::CodeField::Config vendedor;
  vendedor.lookup = 9;
  vendedor.table = QStringLiteral("VENDEDOR");
  vendedor.name = QStringLiteral("NOME");
  vendedor.notFound = kInexiste;
  CodVen = addCodeField("CODVEN", "Toda comis. irá para este vend.", "CodVen", vendedor, "SpeedButton3", "LV");
  LV = CodVen->nameLabel();
  SpeedButton3 = findChild<QToolButton*>(QStringLiteral("SpeedButton3"));
  TabEnv = addText("TABPREENVPED", "Tabela usada para enviar o pedido ", "TabEnv", 20, false);
  b.beside();
  SpeedButton4 = ui::toolButton(nullptr, "SpeedButton4", QStringLiteral("F2"));
  b.field(QString(), SpeedButton4, false);
  botaoGrava(Complementares);

  // The list of references opens inside this page and answers by signal: escolhida puts the
  // reference in TabEnv, cancelada changes nothing, and both return the cursor there. An empty
  // reference is written as ".", so the field does not look unfilled and completaPadroes leaves it
  // alone.
  TelaCon = new registry::catalogo::PainelReferencias(b.container(), QStringLiteral("Referência"));
  connect(SpeedButton4, &QToolButton::clicked, this, &TRepForDet022::SpeedButton4Click);
  connect(TelaCon, &registry::catalogo::PainelReferencias::escolhida, this, [this](const QString& ref) {
    TabEnv->setText(ref.isEmpty() ? QStringLiteral(".") : ref);
    TabEnv->setFocus(Qt::OtherFocusReason);
  });
  connect(TelaCon, &registry::catalogo::PainelReferencias::cancelada, this,
          [this] { TabEnv->setFocus(Qt::OtherFocusReason); });
}

// Boxes from kOpcoes go into m_opcoes and end up in the option string. The ones created by name
// here, such as TipEnd or ConCli, have their own columns and are handled one by one in
// aposCarregar and valoresDaTela.
void TRepForDet022::montaConfiguracoes() {
  addPage(QStringLiteral("Configurações objetivas"));
  app::FormBuilder& b = campos();
  // the boxes not shown after the others, leaving no gap
  for (const Opcao& o : kOpcoes)
    if (o.posicao != kRedespache) m_opcoes.insert(o.posicao, b.check(o.nome, QString::fromUtf8(o.legenda)));
  TipEnd = b.check("TipEnd", QStringLiteral("Imprimir sómente o endereço principal do cliente"));
  CasaDecimal = b.check("CasaDecimal", QStringLiteral("Quantidades sem casas decimais nos pedidos"));
  ConCli = b.check("ConCli", QStringLiteral("Avisar a primeira compra do cliente nesta representada"));
  Item = b.check("Item", QStringLiteral("Sem a coluna de itens no relatório de pedido"));
  PedSeq = b.check("PedSeq", QStringLiteral("Somente o número do pedido sequencial do sistema"));
  PedBlo = b.check("PedBlo", QStringLiteral("Somente o número do pedido digitado (do Bloco)"));
  PedRep = b.check("PedRep", QStringLiteral("Os dois números do pedido"));
  ProEnt = b.check("ProEnt", QStringLiteral("Lançar os produtos no faturamentos"));
  for (const Opcao& o : kOpcoes)
    if (o.posicao == kRedespache) m_opcoes.insert(o.posicao, b.check(o.nome, QString::fromUtf8(o.legenda)));
  // Hidden but still in m_opcoes, so its state makes the round trip: if position 16 is on in the
  // loaded string, the box is ticked unseen, and the next save lists 16 among the ticked
  // positions. Leaving the box out would lose the option on the first save.
  m_opcoes.value(kRedespache)->hide();
  PedRep->hide();
  ProEnt->hide();
  // clicked is sent only when the user acts, not on setChecked. Loading a record can therefore set
  // these boxes without starting the mutual exclusion.
  for (QCheckBox* c : {PedSeq, PedBlo, PedRep})
    connect(c, &QCheckBox::clicked, this, [this, c] { numeroImpressoClicado(c); });
  botaoGrava(Configuracoes);
}

// The two memos are bound to their columns, while the boxes beside them are stored separately in
// OBSPED and OBSORC.
void TRepForDet022::montaObservacoes() {
  addPage(QStringLiteral("Observações"));
  app::FormBuilder& b = campos();
  Observacao = addMemo("OBSERVACAO", "Observações pedidos", "Observacao");
  ObsPed = b.check("ObsPed", QStringLiteral("Desejo que esta obs. seja transferida para o pedido"));
  b.newRow();
  ObservacaoOrc = addMemo("OBSERVACAOORC", "Observações  orçamento", "ObservacaoOrc");
  ObsOrc = b.check("ObsOrc", QStringLiteral("Desejo que esta obs. seja transferida para o orçamento"));
  botaoGrava(Observacoes);
}

void TRepForDet022::montaRelatorio() {
  addPage(QStringLiteral("Tipo relatório - IPI - Outros"));
  app::FormBuilder& b = campos();
  // The list position is the stored TIPORELATORIO, so the order given by rep::layouts must agree
  // with the numbers already in the table.
  TipoRel = ui::comboBox(nullptr, "TipoRel", rep::layouts());
  b.field(QStringLiteral("Tipo de relatório"), TipoRel);
  b.newRow();
  // the choices side by side
  auto* linha = new QWidget;
  linha->setObjectName(QStringLiteral("PainelOpcoes"));
  auto* l = new QHBoxLayout(linha);
  l->setContentsMargins(0, 0, 0, 0);
  // Makes one group of choices in the shared row. As with SitCab, item positions are stored as
  // numbers, so new items belong at the end.
  auto radio = [linha, l](const char* nome, const QString& legenda, const QStringList& itens) {
    auto* r = new ui::RadioGroup(legenda, itens, linha, QString::fromLatin1(nome));
    l->addWidget(r, 0, Qt::AlignTop);
    return r;
  };
  ConPro = radio("ConPro", QStringLiteral("Consulta de produtos"),
                 {QStringLiteral("Por descrição"), QStringLiteral("Por código de fábrica"),
                  QStringLiteral("por código do fornecedor")});
  Cp1 = radio("Cp1", QStringLiteral("Campo do Pedido"),
              {QStringLiteral("Previsao de entrega"), QStringLiteral("Data de faturamento")});
  TipoLancamento = radio("TipoLancamento", QStringLiteral("Tela de lançamento"),
                         {QStringLiteral("Tela cores e tamanhos "), QStringLiteral("Tela por Produto")});
  ConRef = radio("ConRef", QStringLiteral("Referências"),
                 {QStringLiteral("Separa as refer. por representada"), QStringLiteral("Todas as referências.")});
  // Not shown, yet its value is still loaded and saved, which keeps the stored CONREF through an
  // edit.
  ConRef->hide();
  auto* grupo = new QGroupBox(QStringLiteral("Controle de Ipi."), linha);
  grupo->setObjectName(QStringLiteral("GrupoIpi"));
  // A second builder with a single column lays out the inside of the group box; the page's own
  // builder then places the finished row.
  app::FormBuilder g(this, grupo, 1);
  Ipi = g.check("Ipi", QStringLiteral("Usar este IPI nos produtos sem IPI próprio"));
  IpiIncide = g.check("IpiIncide", QStringLiteral("O IPI não entra no valor do pedido"));
  PercIpi = campoDecimal("PercIpi");
  g.field(QStringLiteral("Percentual de IPI"), PercIpi);
  g.finish();
  l->addWidget(grupo, 0, Qt::AlignTop);
  l->addStretch(1);
  b.wide(linha);
  botaoGrava(Relatorio);
}

void TRepForDet022::montaComissao() {
  addPage(QStringLiteral("Comissão"));
  app::FormBuilder& b = campos();
  PercentualComissao = campoDecimal("PercentualComissao");
  addExtra("Percentual de comissão", PercentualComissao);
  ComIpi = b.check("ComIpi", QStringLiteral("Comissão sobre o valor sem IPI e ST"));
  b.newRow();
  auto* grupo = new QGroupBox(QStringLiteral("Forma de pagamentos da comissão"));
  grupo->setObjectName(QStringLiteral("GrupoPagamento"));
  app::FormBuilder g(this, grupo, 1);
  PerComFat = campoInteiro("PerComFat", 6);
  g.field(QStringLiteral("Percentual pago no faturamento"), PerComFat);
  DiaDoMes = campoInteiro("DiaDoMes", 2);
  g.field(QStringLiteral("Dia do mês do pagamento"), DiaDoMes);
  PagCom = g.check("PagCom", QStringLiteral("Comissão acompanha o faturamento e as parcelas do cliente"));
  g.finish();
  b.field(QString(), grupo, false);
  botaoGrava(Comissao);

  // Leaving the field rewrites it with two decimals, and text that does not parse becomes "0". The
  // check returns true in either case, so it tidies the value but never holds the cursor. PercIpi
  // and PerComFat have no such check and are caught by completaCampos.
  setExitCheck(PercentualComissao, [this] {
    const auto v = core::parseBrDouble(PercentualComissao->text());
    PercentualComissao->setText(v ? duasCasas(*v) : QStringLiteral("0"));
    return true;
  });
}

void TRepForDet022::montaContatos() {
  addPage(QStringLiteral("Contatos"));
  app::FormBuilder& b = campos();
  GradeContatos = ui::dataGrid(nullptr, "DBGrid1",
                               {{QStringLiteral("NOME"), QStringLiteral("NOME"), 260},
                                {QStringLiteral("CELULAR"), QStringLiteral("CELULAR"), 120},
                                {QStringLiteral("TELEFONE"), QStringLiteral("TELEFONE"), 120},
                                {QStringLiteral("RAMAL"), QStringLiteral("RAMAL"), 70},
                                {QStringLiteral("CARGO"), QStringLiteral("CARGO"), 160}});
  b.wide(GradeContatos);
  QHBoxLayout* botoes = b.buttonRow();
  AceDad = b.toolButton(botoes, "AceDad", QStringLiteral("Acessa dados"));
  Cadastra = b.toolButton(botoes, "SpeedButton1", QStringLiteral("Cadastra"));
  connect(AceDad, &QToolButton::clicked, this, &TRepForDet022::AceDadClick);
  connect(Cadastra, &QToolButton::clicked, this, &TRepForDet022::SpeedButton1Click);
}

// Lists the fields in the order the cursor follows, each page closing with its save button. The
// hidden Redespache box is skipped, since a hidden widget cannot take the focus. Radio groups are
// not in the chain either; eventFilter gives them their own Esc route.
void TRepForDet022::encadeiaCampos() {
  QList<QWidget*> ordem{Codigo, Nome, NomeFantasia, Email, Site, Ie, CNPJ, Endereco, Bairro, Cidade, Uf, Cep,
                        BitBtn.at(Dados)};
  ordem << QList<QWidget*>{NrRepresentada, TipCar, NumEmp, TabPreVig, DirEmail, PedSeqCpo, DirFig, CodVen->edit(),
                           TabEnv, BitBtn.at(Complementares)};
  for (const Opcao& o : kOpcoes)
    if (o.posicao != kRedespache) ordem << opcao(o.posicao);
  ordem << QList<QWidget*>{TipEnd, CasaDecimal, ConCli, Item, PedSeq, PedBlo, BitBtn.at(Configuracoes)};
  ordem << QList<QWidget*>{Observacao, ObsPed, ObservacaoOrc, ObsOrc, BitBtn.at(Observacoes)};
  ordem << QList<QWidget*>{TipoRel, Ipi, IpiIncide, PercIpi, BitBtn.at(Relatorio)};
  ordem << QList<QWidget*>{PercentualComissao, ComIpi, PerComFat, DiaDoMes, PagCom, BitBtn.at(Comissao)};
  encadeia(ordem);
  // The widgets whose Esc is left to the base class. A widget in neither this set nor m_voltas is
  // sent by eventFilter to the first field of its page, so a new field must be added to the chain
  // to step back properly.
  m_comVolta = QSet<QWidget*>(ordem.cbegin(), ordem.cend());
  // Enter on a box goes on, as in the fields
  for (QWidget* w : ordem)
    if (qobject_cast<QCheckBox*>(w) || w == TipoRel) setEnterAction(w, [this] { focusNextChild(); });
  setEscTarget(BitBtn.at(Observacoes), Observacao);
  // Esc routes that cross pages, as target page and widget. From PercentualComissao, repeated Esc
  // goes to TipoRel, Observacao, the settings page's save button, then NrRepresentada by the
  // settings rule in eventFilter, and finally Nome.
  m_voltas.insert(NrRepresentada, {Dados, Nome});
  m_voltas.insert(Observacao, {Configuracoes, BitBtn.at(Configuracoes)});
  m_voltas.insert(TipoRel, {Observacoes, Observacao});
  m_voltas.insert(PercentualComissao, {Relatorio, TipoRel});
  m_voltas.insert(GradeContatos, {Comissao, PercentualComissao});
  // the buttons beside the fields go back to their field
  const std::pair<QWidget*, QWidget*> botoes[] = {{Estado, Cep},
                                                  {SpeedDel, Cep},
                                                  {SpeedButton3, CodVen->edit()},
                                                  {SpeedButton4, TabEnv},
                                                  {BitBtn.at(Comissao), DiaDoMes},
                                                  {AceDad, GradeContatos},
                                                  {Cadastra, GradeContatos},
                                                  {SpeedButton2, Codigo}};
  for (const auto& [botao, campo] : botoes) {
    setEscTarget(botao, campo);
    m_comVolta.insert(botao);
  }
}

// The page is changed before the focus, because the change itself puts the cursor on the page's
// first field; campo then replaces it. A null campo leaves that default in place.
void TRepForDet022::vaiPara(int pagina, QWidget* campo) {
  Key2 = Qt::Key_Escape;  // a step back runs no exit check
  Tela1->setCurrentIndex(pagina);
  if (campo) campo->setFocus(Qt::OtherFocusReason);
}

// Handles the keys the base does not know about and passes on the rest. The tests run from the
// most specific to the most general: the logo, the reference list, F12 and F2, and last the Esc
// rules, where the first match wins.
bool TRepForDet022::eventFilter(QObject* o, QEvent* e) {
  auto* w = qobject_cast<QWidget*>(o);
  if (w && o == Logo && e->type() == QEvent::MouseButtonRelease) {
    LogoClick();
    return true;
  }
  // The list's own grid is left out because it deals with Esc itself. The general key rules below
  // skip the whole panel, so Esc there never moves this window's pages.
  if (w && e->type() == QEvent::KeyPress && TelaCon->isAncestorOf(w) && w != TelaCon->GridCon &&
      static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
    TelaCon->SpeedButton17->click();  // the list's buttons cancel it, as its list does
    return true;
  }
  if (w && e->type() == QEvent::KeyPress && w->window() == this && !TelaCon->isAncestorOf(w)) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    if (k == Qt::Key_F12) {
      // pages 0 to 5 in turn; the contacts are not in the cycle
      const int proxima = Tela1->currentIndex() >= Comissao ? Dados : Tela1->currentIndex() + 1;
      // From page 5 and from the contacts page the next stop is page 0; from page 2 it is page 3.
      Tela1->setCurrentIndex(proxima);
      if (proxima == Dados) Nome->setFocus(Qt::OtherFocusReason);
      return true;
    }
    if (k == Qt::Key_F2 && o == TabEnv) {
      SpeedButton4Click();
      return true;
    }
    if (k == Qt::Key_Escape) {
      // Tested before m_voltas, so every widget inside the settings page takes this route, its
      // save button included. The page tabs are not inside the page and fall through to the last
      // rule.
      if (Tela1->currentIndex() == Configuracoes && Tela1->currentWidget()->isAncestorOf(w)) {
        // to the page before, at its first field: Esc from there goes on
        // to the page before it, so a few keys lead back to the code
        vaiPara(Complementares, NrRepresentada);
        return true;
      }
      const auto volta = m_voltas.constFind(w);
      if (volta != m_voltas.constEnd()) {
        vaiPara(volta->first, volta->second);
        return true;
      }
      // Going back from the last field of the page fills in the empty ones, on the other pages
      // too. The key is not consumed here: Cep is in m_comVolta, so it goes on to the base, which
      // moves the cursor.
      if (o == Cep) completaPadroes();
      // a choice in a group goes back as its group does: to the list before it
      for (QWidget* p = w->parentWidget(); p && p != this; p = p->parentWidget())
        if (qobject_cast<ui::RadioGroup*>(p)) {
          Key2 = Qt::Key_Escape;
          (Tela1->currentIndex() == Relatorio ? static_cast<QWidget*>(TipoRel) : static_cast<QWidget*>(Nome))
              ->setFocus(Qt::OtherFocusReason);
          return true;
        }
      // anything else (the page tabs) goes to the first field of its page
      // rather than closing the window
      if (!m_comVolta.contains(w) && w != Codigo && !qobject_cast<ui::RadioGroup*>(w)) {
        vaiPara(Tela1->currentIndex(), primeiroCampo(Tela1->currentIndex()));
        return true;
      }
    }
  }
  return RegistryForm::eventFilter(o, e);
}

// ---------------------------------------------------------------- record

void TRepForDet022::LimpaRepresentada() {
  // Extras and choices are reset one by one after the bound fields. The search for check boxes
  // also reaches the hidden ones, so no option of the previous manufacturer stays ticked unseen.
  // The layout starts at position 1 and no header choice is selected.
  limpaCampos();
  for (QCheckBox* c : findChildren<QCheckBox*>()) c->setChecked(false);
  SitCab->setItemIndex(-1);
  TipoRel->setCurrentIndex(1);
  TipoLancamento->setItemIndex(1);
  ConRef->setItemIndex(0);
  Cp1->setItemIndex(0);
  ConPro->setItemIndex(0);
  for (QLineEdit* e : {TipCar, PedSeqCpo, PercentualComissao, PerComFat, DiaDoMes}) e->clear();
  PercIpi->setText(QStringLiteral("0"));
  ParEmp.clear();
}

// With Cod at 0 the next save creates a record and passes no snapshot. The pending logo choice has
// to go as well, or it would be saved with the next manufacturer.
void TRepForDet022::novoRegistro() {
  RegistryForm::novoRegistro();
  Cod = 0;
  // A completed deletion leaves the button disabled and showing its last step; this is where it
  // becomes usable again.
  SpeedDel->setEnabled(true);
  SpeedDel->setText(kExcluir);
  Carregou = 0;
  m_escolhida.clear();
  m_figura.clear();
  Logo->clear();
  LimpaRepresentada();
  GradeContatos->clearRows();
  m_comoLida = {};
}

// Cod is cleared so that a save cannot be taken for an edit of the record shown before.
bool TRepForDet022::codigoInexistente(int) {
  Cod = 0;
  Mensagem(kInexiste);
  return false;
}

// Fills what the base does not: the logo, boxes, choices, extras, options and contacts. Cod must
// already hold the loaded code, since the options and the contacts are read by it. The snapshot
// comes last because it is taken from the finished screen.
void TRepForDet022::aposCarregar(const data::Row& row) {
  m_figura = row.toBlob(QStringLiteral("FIGURA"));
  Carregou = 0;
  m_escolhida.clear();
  registry::logo::mostra(Logo, m_figura);
  // Two readings of a numeric flag. With um only 1 ticks the box, with algum anything but 0 does:
  // a stored 2 ticks CasaDecimal but would not tick Ipi. A save writes 1 or 0 in both cases.
  auto um = [&row](const char* coluna) { return row.toInt(coluna) == 1; };
  auto algum = [&row](const char* coluna) { return row.toInt(coluna) != 0; };
  ObsPed->setChecked(um("OBSPED"));
  ObsOrc->setChecked(um("OBSORC"));
  Ipi->setChecked(um("IPI"));
  ComIpi->setChecked(um("COMIPI"));
  PagCom->setChecked(um("PAGCOM"));
  Estado->setChecked(um("ESTADO"));
  IpiIncide->setChecked(row.toText("IPIINCIDE") == QLatin1String("S"));
  Item->setChecked(row.toText("ITEM") == QLatin1String("S"));
  CasaDecimal->setChecked(algum("CASADECIMAL"));
  TipEnd->setChecked(algum("TIPEND"));
  ConCli->setChecked(algum("CONCLI"));
  ProEnt->setChecked(algum("RECPROFAT"));
  // The value -1 selects nothing, so a record without a stored choice is not shown as if the first
  // one had been picked.
  SitCab->setItemIndex(row.raw("PRIORIDADE") ? row.toInt("PRIORIDADE") : -1);
  const int layout = row.toInt("TIPORELATORIO");
  // A number outside the list shows layout 0, unlike an empty window, which starts at 1. With 5
  // layouts, a stored 5 is already out of range.
  TipoRel->setCurrentIndex(layout >= 0 && layout < TipoRel->count() ? layout : 0);
  TipoLancamento->setItemIndex(row.toInt("TIPOLANCAMENTO") == 1 ? 1 : 0);
  // Keeps the position within the group: with two items, a stored 7 selects item 1 and a negative
  // number item 0.
  ConRef->setItemIndex(qBound(0, row.toInt("CONREF"), ConRef->count() - 1));
  ConPro->setItemIndex(qBound(0, row.toInt("CONPRO"), ConPro->count() - 1));
  mostraNumeroImpresso(row.toInt("PEDREP"));
  TipCar->setText(QString::number(row.toInt("TIPCAR")));
  PedSeqCpo->setText(QString::number(row.toInt("PEDSEQ")));
  DiaDoMes->setText(QString::number(row.toInt("DIADOMES")));
  // Shown from a double, so a stored fraction is not cut off although the field is built for
  // digits. Reading it back in valoresDaTela uses the decimal parser for the same reason.
  PerComFat->setText(core::floatToStr(row.toDouble("PERCOMFAT")));
  PercIpi->setText(core::floatToStr(row.toDouble("PERCIPI")));
  PercentualComissao->setText(duasCasas(row.toDouble("PERCENTUALCOMISSAO")));
  // a code field shows the salesperson's name; one that no longer exists shows none
  CodVen->refreshName();
  try {
    // A failure here is reported but does not stop the load: the boxes then show the options of
    // paremp::kNovo.
    ParEmp = paremp::carrega(data::DMTab().trans(), Cod);
  } catch (const db::Error& e) {
    ParEmp = paremp::kNovo;
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
  }
  // This option belongs to the option string but has a radio group instead of a box, so it is read
  // here and passed to rep::grava as a separate argument, not in the list of ticked positions.
  Cp1->setItemIndex(paremp::ligado(ParEmp, paremp::DataFaturamento) ? 1 : 0);
  for (auto it = m_opcoes.cbegin(); it != m_opcoes.cend(); ++it) it.value()->setChecked(paremp::ligado(ParEmp, it.key()));
  listaContatos();
  // what a save would write of the manufacturer untouched
  m_comoLida = {{row, rep::valores(valoresComPadroes(), false, false)}, ParEmp};
}

// Used for the snapshot taken at load. GravaRepresentada fills a blank postcode with 00000-000
// before it reads the screen, so the snapshot must carry the same value; otherwise an untouched
// record would differ from what was loaded.
QVariantMap TRepForDet022::valoresComPadroes() const {
  // completaPadroes' stand-ins for what was left empty, the fields as they are
  QVariantMap v = valoresDaTela();
  if (Cep->isBlank()) v.insert(QStringLiteral("CEP"), QStringLiteral("00000-000"));
  if (TipoRel->currentIndex() < 0) v.insert(QStringLiteral("TIPORELATORIO"), 1);
  return v;
}

// Any value other than the two single ones, rep::Ambos included, leaves the visible boxes
// unticked. valoresDaTela does the reverse: neither ticked is stored as Ambos. PedRep stays off
// because it is hidden and takes no part in the save.
void TRepForDet022::mostraNumeroImpresso(int pedRep) {
  PedSeq->setChecked(pedRep == rep::SoSequencial);
  PedBlo->setChecked(pedRep == rep::SoDigitado);
  PedRep->setChecked(false);
}

void TRepForDet022::numeroImpressoClicado(QCheckBox* caixa) {
  // one of the three at most
  if (!caixa->isChecked()) return;
  // Unticking a box returns above without touching the others, so none may remain ticked, which
  // stands for both numbers.
  for (QCheckBox* c : {PedSeq, PedBlo, PedRep})
    if (c != caixa) c->setChecked(false);
}

// Gives empty fields their placeholders: ".." for text, "0" for numbers. Text counts as empty only
// with no characters at all, so a single space stays, while the numeric fields are trimmed first.
// CNPJ is not filled here; valoresDaTela writes its "..".
void TRepForDet022::completaPadroes() {
  for (QLineEdit* e : {Nome, NomeFantasia, Email, Site, Ie, Endereco, Bairro, Cidade, Uf, NumEmp, TabPreVig,
                       DirEmail, DirFig, TabEnv})
    if (e->text().isEmpty()) e->setText(QStringLiteral(".."));
  for (QPlainTextEdit* m : {Observacao, ObservacaoOrc})
    if (m->toPlainText().isEmpty()) m->setPlainText(QStringLiteral(".."));
  if (Cep->isBlank()) Cep->setStoredText(QStringLiteral("00000-000"));
  for (QLineEdit* e : {NrRepresentada, TipCar, PedSeqCpo, CodVen->edit(), PercentualComissao, PerComFat, DiaDoMes,
                       PercIpi})
    if (e->text().trimmed().isEmpty()) e->setText(QStringLiteral("0"));
  if (TipoRel->currentIndex() < 0) TipoRel->setCurrentIndex(1);
}

// Decides whether the save may go on; false means something has been asked of the user. The steps
// run from required fields to CNPJ, defaults, the base's checks and the percentages.
bool TRepForDet022::completaCampos() {
  // what the record cannot go without is asked for before the defaults
  // fill the empty fields: a refused save leaves the screen as it was typed
  if (!exigidosPreenchidos()) return false;
  // a company number whose check digits are wrong is never stored
  if (!CNPJ->isBlank() && !core::ValidaCnpj(CNPJ->storedText())) {
    // The page with the field is brought forward first, then the exit check's own test is run
    // again, so the user gets the same answer as on leaving the field. A blank CNPJ passes.
    ErroGra = 1;
    Tela1->setCurrentIndex(Dados);
    return cnpjAceito(CNPJ);
  }
  completaPadroes();
  if (!RegistryForm::completaCampos()) return false;
  // a percentage that is no number stops the save before anything is stored
  for (QLineEdit* e : {PercentualComissao, PercIpi, PerComFat}) {
    // Empty fields already hold "0" at this point, so only malformed text such as "1,2,3" gets
    // this far. Without the check, valoresDaTela would quietly store 0 in its place.
    if (core::parseBrDouble(e->text())) continue;
    Mensagem(QStringLiteral("Número inválido"));
    Tela1->setCurrentIndex(e == PercIpi ? Relatorio : Comissao);
    e->setFocus(Qt::OtherFocusReason);
    return false;
  }
  return true;
}

// Reads the screen into column names and values, for the save as well as for the snapshots
// compared with it. A new column must be added here and in aposCarregar, or it will not survive an
// edit. FIGURA carries only a newly chosen logo, not the one loaded, and rep::grava is told
// separately whether there is one.
QVariantMap TRepForDet022::valoresDaTela() const {
  auto numero = [](const QLineEdit* e) { return core::parseBrDouble(e->text()).value_or(0); };
  auto caixa = [](const QCheckBox* c) { return c->isChecked() ? 1 : 0; };
  // IPIINCIDE and ITEM hold the letters S and N, which aposCarregar compares with "S"; the other
  // boxes are stored as 1 and 0.
  auto sn = [](const QCheckBox* c) { return c->isChecked() ? QStringLiteral("S") : QStringLiteral("N"); };
  QVariantMap v{
      {QStringLiteral("CODIGO"), Cod},
      {QStringLiteral("NOME"), Nome->text()},
      {QStringLiteral("NOMEFANTASIA"), NomeFantasia->text()},
      {QStringLiteral("IE"), Ie->text()},
      {QStringLiteral("CNPJ"), CNPJ->isBlank() ? QStringLiteral("..") : CNPJ->storedText()},
      {QStringLiteral("ENDERECO"), Endereco->text()},
      {QStringLiteral("BAIRRO"), Bairro->text()},
      {QStringLiteral("CIDADE"), Cidade->text()},
      {QStringLiteral("UF"), Uf->text()},
      {QStringLiteral("CEP"), Cep->storedText()},
      {QStringLiteral("SITE"), Site->text()},
      {QStringLiteral("EMAIL"), Email->text()},
      {QStringLiteral("PERCENTUALCOMISSAO"), numero(PercentualComissao)},
      {QStringLiteral("OBSERVACAO"), core::toCrLf(Observacao->toPlainText())},
      {QStringLiteral("FIGURA"), m_escolhida},
      {QStringLiteral("PRIORIDADE"), SitCab->itemIndex()},
      {QStringLiteral("IPI"), caixa(Ipi)},
      {QStringLiteral("PERCIPI"), numero(PercIpi)},
      {QStringLiteral("TIPORELATORIO"), TipoRel->currentIndex()},
      {QStringLiteral("TIPOLANCAMENTO"), TipoLancamento->itemIndex()},
      {QStringLiteral("NRREPRESENTADA"), NrRepresentada->text()},
      {QStringLiteral("IPIINCIDE"), sn(IpiIncide)},
      {QStringLiteral("PEDSEQ"), inteiro(PedSeqCpo)},
      {QStringLiteral("CONPRO"), ConPro->itemIndex()},
      {QStringLiteral("CONREF"), ConRef->itemIndex()},
      {QStringLiteral("COMIPI"), caixa(ComIpi)},
      {QStringLiteral("PERCOMFAT"), numero(PerComFat)},
      {QStringLiteral("DIADOMES"), inteiro(DiaDoMes)},
      {QStringLiteral("PAGCOM"), caixa(PagCom)},
      {QStringLiteral("DIREMAIL"), DirEmail->text()},
      {QStringLiteral("TIPEND"), caixa(TipEnd)},
      {QStringLiteral("RECPROFAT"), caixa(ProEnt)},
      {QStringLiteral("CASADECIMAL"), caixa(CasaDecimal)},
      {QStringLiteral("PEDREP"), PedBlo->isChecked() ? rep::SoDigitado
                                 : PedSeq->isChecked() ? rep::SoSequencial
                                                        : rep::Ambos},
      {QStringLiteral("CONCLI"), caixa(ConCli)},
      {QStringLiteral("ITEM"), sn(Item)},
      {QStringLiteral("ESTADO"), caixa(Estado)},
      {QStringLiteral("OBSPED"), caixa(ObsPed)},
      {QStringLiteral("NUMEMP"), NumEmp->text()},
      {QStringLiteral("TABPREVIG"), TabPreVig->text()},
      {QStringLiteral("TIPCAR"), inteiro(TipCar)},
      {QStringLiteral("DIRFIG"), DirFig->text()},
      {QStringLiteral("TABPREENVPED"), TabEnv->text()},
      {QStringLiteral("CODVEN"), CodVen->code()},
      {QStringLiteral("OBSERVACAOORC"), core::toCrLf(ObservacaoOrc->toPlainText())},
      {QStringLiteral("OBSORC"), caixa(ObsOrc)},
  };
  return v;
}

// The page number decides only whether the PDF folder is created and where the cursor goes
// afterwards. Changes typed on another page are saved too.
void TRepForDet022::GravaRepresentada(int pagina) {
  ErroGra = 0;
  // Runs before the defaults are filled in, so an empty folder field is passed as empty and not as
  // "..". A failure is only reported; the record is still saved.
  if ((pagina == Dados || pagina == Complementares) && !rep::criaPastaPdf(DirEmail->text()))
    Mensagem(QStringLiteral("NÃO FOI POSSÍVEL CRIAR PASTA COPIA PDF"));
  if (!completaCampos()) return;
  QList<int> ticados;
  for (auto it = m_opcoes.cbegin(); it != m_opcoes.cend(); ++it)
    if (it.value()->isChecked()) ticados << it.key();
  // Both conditions are needed: a file that was chosen but read as empty does not replace the
  // stored logo.
  const bool comFigura = Carregou == 1 && !m_escolhida.isEmpty();
  int gravado = 0;
  try {
    // The result has three meanings: above 0 it is the code of the stored manufacturer, 0 means
    // another workstation deleted it, and below 0 means another workstation changed it. A new
    // record has nothing to be compared with, so it passes a null snapshot.
    gravado = rep::grava(data::DMTab(), valoresDaTela(), comFigura, Cp1->itemIndex() == 1, ticados,
                         Cod != 0 ? &m_comoLida : nullptr);
    if (gravado > 0) {
      // The record is read back so that a second save in a row is compared with what was just
      // stored. With the snapshot from the first load, the user's own change could pass for one
      // made elsewhere.
      ParEmp = paremp::carrega(data::DMTab().trans(), gravado);
      // the next save on this page goes from what this one stored
      if (const auto row = data::consulta::representada(data::DMTab().trans(), gravado))
        m_comoLida = {{*row, rep::valores(valoresDaTela(), false, false)}, ParEmp};
    }
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
    return;
  }
  if (gravado <= 0) {
    // nothing stored: the manufacturer as the other workstation left it
    ErroGra = 1;
    listaGrade();
    if (gravado == 0) {
      focaCodigo();
      Mensagem(app::registros::excluidoPorOutro());
      return;
    }
    // Copied because codigoInexistente sets Cod to 0, and the reload should keep working with the
    // code that was on screen.
    const int codigo = Cod;
    if (!carrega(codigo)) {
      codigoInexistente(codigo);
      return;
    }
    // Reloading replaces what the user typed with the stored data, so the user is taken back to
    // the page of the save and told why.
    Tela1->setCurrentIndex(pagina);
    Mensagem(app::registros::alteradoPorOutro());
    return;
  }
  // After the first save of a new manufacturer Cod is no longer 0, so a save from the next page
  // updates this record instead of creating a second one.
  Cod = gravado;
  Codigo->setText(QString::number(Cod));
  // The chosen file becomes the logo on record and the choice is dropped; the following save then
  // leaves the logo alone.
  if (comFigura) m_figura = m_escolhida;
  Carregou = 0;
  m_escolhida.clear();
  switch (pagina) {
    case Dados: {
      // Without the blocker, a change to this page would move the cursor to Nome through the
      // currentChanged handler. After this save the cursor belongs in the code field, ready for
      // the next manufacturer.
      const QSignalBlocker quieto(Tela1);
      Tela1->setCurrentIndex(Dados);
      focaCodigo();
      break;
    }
    case Complementares: NrRepresentada->setFocus(Qt::OtherFocusReason); break;
    case Observacoes: Observacao->setFocus(Qt::OtherFocusReason); break;
    case Relatorio: PercIpi->setFocus(Qt::OtherFocusReason); break;
    case Comissao: PercentualComissao->setFocus(Qt::OtherFocusReason); break;
    default: break;
  }
}

// ---------------------------------------------------------------- buttons

void TRepForDet022::SpeedButton2Click() {
  // the lookup opens over an empty window; without a choice the cursor
  // stays in the code field
  focaCodigo();
  ConsultaClick();
  // listaContatos leaves the grid on its last row; after a choice in the lookup it starts from the
  // first.
  if (Cod != 0) GradeContatos->first();
}

void TRepForDet022::LogoClick() {
  // Clicking the logo also selects the logo header, and this holds even if the file dialog is
  // cancelled. Only the picture stays as it was in that case.
  SitCab->setItemIndex(rep::Logotipo);
  const auto bytes = registry::logo::escolhe();
  if (!bytes) return;
  // Kept in memory and shown at once, but written to the database only by the next save.
  m_escolhida = *bytes;
  Carregou = 1;
  registry::logo::mostra(Logo, m_escolhida);
}

void TRepForDet022::SpeedButton4Click() {
  QString erro;
  // Lists the references of the manufacturer in Cod at a fixed place in the page. The text in erro
  // is used only for a failure of the list; a failed reading of the references has its own
  // message.
  switch (TelaCon->abre(Cod, QPoint(1, 3), &erro)) {
    case registry::catalogo::PainelReferencias::Falha::LeituraDasReferencias:
      Mensagem(QStringLiteral("Índice PrePro.DB não encontrado"));
      break;
    case registry::catalogo::PainelReferencias::Falha::Lista:
      ui::Dialogs::messageBox(erro, ui::Icon::Error);
      break;
    case registry::catalogo::PainelReferencias::Falha::Nenhuma:
      break;
  }
}

void TRepForDet022::listaContatos() {
  // A contact belongs to an owner kind and a code together, so the filter needs both: a code alone
  // could match the contacts of another kind of owner.
  app::abreGrade(GradeContatos, QStringLiteral("CONTATOS"),
                 registry::contatos::doDono(registry::contatos::Representada, Cod), {QStringLiteral("NOME")});
  GradeContatos->last();
}

void TRepForDet022::SpeedButton1Click() {
  // The window is modal, so the reload after it already sees the new contact. The preset passes
  // the owner in the same two parts the list is filtered by.
  app::WindowRegistry::instance().showModal(
      93, {{QStringLiteral("CodTra"), Cod}, {QStringLiteral("AQuemItem"), int(registry::contatos::Representada)}});
  listaContatos();
}

void TRepForDet022::AceDadClick() {
  QVariantMap preset{{QStringLiteral("CodTra"), Cod},
                     {QStringLiteral("AQuemItem"), int(registry::contatos::Representada)}};
  // The code of the selected contact is added only when there is a row; on an empty grid the
  // window opens with the same preset as Cadastra.
  if (GradeContatos->hasCurrent())
    preset.insert(QStringLiteral("CodTraAlt"), GradeContatos->currentValue(QStringLiteral("CODIGO")).toInt());
  app::WindowRegistry::instance().showModal(93, preset);
  listaContatos();
}

void TRepForDet022::SpeedDelClick() {
  bool numero = false;
  // Works from the code typed in the field, not from Cod. Empty text, letters, 0 and negative
  // numbers are refused before anything is read.
  const int codigo = Codigo->text().trimmed().toInt(&numero);
  if (!numero || codigo <= 0) {
    Mensagem(QStringLiteral("Escolha a representada a excluir"));
    focaCodigo();
    return;
  }
  QString pergunta = QStringLiteral("Elimina a representada E TODOS OS ASSOCIADOS (EX. PEDIDOS.. PRODUTOS.. ETC)");
  try {
    // Adds to the question what would be deleted along with the manufacturer. If that cannot be
    // read, the deletion stops here and the user is not asked to confirm something unknown.
    pergunta += data::Usos::vaoJunto(rep::associados(data::DMTab(), codigo));
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
    return;
  }
  if (ui::Dialogs::question(pergunta, ui::Buttons::YesNoCancel) != ui::Answer::Yes) {
    Codigo->setFocus(Qt::OtherFocusReason);  // the manufacturer stays on screen
    return;
  }
  // Disabled before the work starts, so a second deletion cannot be begun from this button while
  // the first is running.
  SpeedDel->setEnabled(false);
  try {
    // The callback shows each step as the button's text. processEvents lets the window repaint,
    // and leaving out user input keeps clicks and keys from reaching the form in the middle of the
    // deletion.
    rep::elimina(data::DMTab(), codigo, [this](const QString& etapa) {
      SpeedDel->setText(etapa);
      QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
  } catch (const db::Error& e) {
    // Only the failure path restores the button here, since the same manufacturer stays on screen
    // and may be tried again.
    SpeedDel->setText(kExcluir);
    SpeedDel->setEnabled(true);
    ui::Dialogs::messageBox(QStringLiteral("A representada não foi excluída: nada foi apagado.\n\n") + e.text(),
                            ui::Icon::Error);
    return;
  }
  Mensagem(QStringLiteral("REPRESENTADA E ASSOCIADOS EXCLUÍDOS!!!"));
  focaCodigo();
}

// The number must match the 22 passed to RegistryForm in the constructor; windows are opened by
// number, as this one does with 93 for the contacts.
REPPELM_REGISTER_WINDOW(22, TRepForDet022)
