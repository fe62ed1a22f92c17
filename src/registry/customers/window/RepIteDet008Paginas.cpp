// The customer registry's address pages with the postal-code search, the
// complement and contacts panel, and the credit file (banks, references,
// partners, financial sheet, electronic-invoice settings).
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/CodeField.h"
#include "app/FormBuilder.h"
#include "app/LookupForm.h"
#include "app/Registros.h"
#include "app/WindowRegistry.h"
#include "platform/core/CpfCnpj.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fields.h"
#include "platform/ui/Make.h"
#include "platform/ui/RadioGroup.h"
#include "platform/ui/Widgets.h"
#include "registry/cities/JanelaCep.h"
#include "registry/customers/Gravacao.h"
#include "registry/customers/contacts/Contatos.h"
#include "registry/customers/window/RepIteDet008.h"
#include "registry/customers/window/RepIteDet008Montagem.h"

using namespace registry::cliente::janela;

namespace {

// A text read from a grid row: ".." when empty (null) or unreadable.
QString doGrid(ui::DataGrid* g, const char* field) {
  const QVariant v = g->currentValue(QString::fromLatin1(field));
  // The ".." is the same filler the save methods put into empty text fields, so a null column and
  // a field saved blank look alike once the row is in the form.
  if (!v.isValid() || v.isNull()) return QStringLiteral("..");
  return v.toString();
}

// "00/00/0000" stands for no date.
bool semData(const ui::DateEdit* d) {
  // Both forms count as no date, because the load code writes the zero date into the field on
  // purpose. Callers test this before date().isValid(), otherwise the zero date would be refused
  // as invalid.
  return d->isBlank() || d->storedText() == QLatin1String("00/00/0000");
}

}  // namespace

// ---------------------------------------------------------------- addresses

void TRepForDet008::montaEnderecos(app::FormBuilder& b) {
  // the fields of the three addresses after the street, named with the
  // page's suffix, the columns too
  struct Campos {
    // Each entry is the address of a class member, so the builder below stores the new widget
    // straight into the form's own pointer.
    QLineEdit **numero, **complemento, **bairro, **cidade, **uf;
    QToolButton** botCid;
    ui::MaskedEdit** cep;
  };
  // Builds one address block. With the suffix "Cob", "Numero" gives the object name "NumeroCob"
  // and the column "NUMEROCOB"; with the empty suffix the names stay as they are. The constData()
  // pointers belong to temporaries that last only until the end of the statement, so they are good
  // for that one call.
  const auto endereco = [&b](const char* sufixo, const Campos& c) {
    const auto nome = [sufixo](const char* campo) { return QByteArray(QByteArray(campo) + sufixo); };
    const auto coluna = [&nome](const char* campo) { return nome(campo).toUpper(); };
    *c.numero = b.text(nome("Numero").constData(), QStringLiteral("Numero"), coluna("Numero").constData());
    *c.complemento =
        b.text(nome("Complemento").constData(), QStringLiteral("Complemento"), coluna("Complemento").constData());
    *c.bairro = b.text(nome("Bairro").constData(), QStringLiteral("Bairro"), coluna("Bairro").constData());
    // the button beside its field, the postal code beside the state
    *c.cidade = b.text(nome("Cidade").constData(), QStringLiteral("Cidade - F2 consulta"), coluna("Cidade").constData());
    *c.botCid = ui::toolButton(nullptr, nome("BotCid").constData(), QStringLiteral("F2"));
    b.beside();
    b.field(QString(), *c.botCid, false);
    *c.uf = b.text(nome("Uf").constData(), QStringLiteral("U.f."), coluna("Uf").constData());
    b.beside();
    *c.cep = b.masked(nome("Cep").constData(), QStringLiteral("C.e.p."), core::kMascaraCep);
  };

  b.page(QStringLiteral("Endereço do Estabelecimento"))->setObjectName(QStringLiteral("TabEndereco"));
  PageControl1 = b.pages();
  Rua = b.text("Rua", QStringLiteral("Rua (F2 pesquisa o C.E.P.)"), "RUA");
  BotCep = ui::toolButton(nullptr, "BotCep", QStringLiteral("F2"));
  b.beside();
  b.field(QString(), BotCep, false);
  // The braces fill Campos by position: number, complement, district, city, state, city button,
  // postal code. The first five have the same type, so two of them swapped would still compile and
  // tie a member to the wrong column.
  endereco("", {&Numero, &Complemento, &Bairro, &Cidade, &Uf, &BotCid, &Cep});
  Telefone = b.text("Telefone", QStringLiteral("Telefone"), "TELEFONE");
  Fax = b.text("Fax", QStringLiteral("Celular"), "FAX");
  CopiaTodos = ui::toolButton(nullptr, "CopiaTodos", QStringLiteral("Copia para todos"));
  b.field(QStringLiteral("Todos os ender. ficarão iguais"), CopiaTodos, false);

  b.page(QStringLiteral("Endereço de cobrança"))->setObjectName(QStringLiteral("TabCobranca"));
  RuaCob = b.text("RuaCob", QStringLiteral("Rua"), "RUACOB");
  endereco("Cob", {&NumeroCob, &ComplementoCob, &BairroCob, &CidadeCob, &UfCob, &BotCidCob, &CepCob});
  TelefoneCob = b.text("TelefoneCob", QStringLiteral("Telefone"), "TELEFONECOB");
  FaxCob = b.text("FaxCob", QStringLiteral("Celular"), "FAXCOB");
  CgcCob = b.masked("CgcCob", QStringLiteral("Cnpj"), core::kMascaraCnpj);
  IeCob = b.text("IeCob", QStringLiteral("Inscrição Estadual"), "IECOB");

  b.page(QStringLiteral("Endereço de entrega"))->setObjectName(QStringLiteral("TabEntrega"));
  RuaEnt = b.text("RuaEnt", QStringLiteral("Rua"), "RUAENT");
  endereco("Ent", {&NumeroEnt, &ComplementoEnt, &BairroEnt, &CidadeEnt, &UfEnt, &BotCidEnt, &CepEnt});
  CgcEnt = b.masked("CgcEnt", QStringLiteral("Cnpj"), core::kMascaraCnpj);
  IeEnt = b.text("IeEnt", QStringLiteral("Inscrição Estadual"), "IEENT");

  connect(CopiaTodos, &QToolButton::clicked, this, &TRepForDet008::CopiaTodosClick);
  // The number picks the city and state pair in the arrays of ConsultaCidade: 0 establishment, 1
  // billing, 2 delivery. The commercial reference uses 3 and is connected in montaTela3.
  connect(BotCid, &QToolButton::clicked, this, [this] { ConsultaCidade(0); });
  connect(BotCidCob, &QToolButton::clicked, this, [this] { ConsultaCidade(1); });
  connect(BotCidEnt, &QToolButton::clicked, this, [this] { ConsultaCidade(2); });
  // A lambda is needed here because clicked carries the button's checked state. Connected
  // directly, that value, false for a plain button, would arrive as peloBotao.
  connect(BotCep, &QToolButton::clicked, this, [this] { AbreCep(true); });
}

// Copies the establishment address over the billing and delivery pages, replacing what they held,
// empty source fields included. Telephone and Fax go to billing only, as the delivery page has no
// such fields, and the Cnpj and state registration of both pages are left alone. Only the widgets
// change; nothing is written to the database here.
void TRepForDet008::CopiaTodosClick() {
  for (const auto& [de, para] : {std::pair<QLineEdit*, QLineEdit*>{Rua, RuaCob}, {Bairro, BairroCob},
                                 {Cidade, CidadeCob}, {Uf, UfCob}, {Numero, NumeroCob}, {Complemento, ComplementoCob},
                                 {Telefone, TelefoneCob}, {Fax, FaxCob}, {Rua, RuaEnt}, {Bairro, BairroEnt},
                                 {Cidade, CidadeEnt}, {Uf, UfEnt}, {Numero, NumeroEnt}, {Complemento, ComplementoEnt}})
    para->setText(de->text());
  // The postal codes are masked fields, so they are copied through their stored text and not in
  // the loop of plain texts.
  CepCob->setStoredText(Cep->storedText());
  CepEnt->setStoredText(Cep->storedText());
}

// Fills a city and its state from the lookup. pagina indexes both arrays, which must keep the same
// order, and has to be from 0 to 3 since it is not checked.
void TRepForDet008::ConsultaCidade(int pagina) {
  QLineEdit* const cidades[] = {Cidade, CidadeCob, CidadeEnt, CidadeRefCom};
  QLineEdit* const ufs[] = {Uf, UfCob, UfEnt, UfRefCom};
  const auto row = app::abreConsulta(19);
  if (!row) return;  // no choice: the fields stay
  // A column that the chosen row does not carry leaves its field as it was, so city and state are
  // tested separately.
  if (row->contains(QStringLiteral("NOME"))) cidades[pagina]->setText(row->value(QStringLiteral("NOME")).toString());
  if (row->contains(QStringLiteral("ESTADO"))) ufs[pagina]->setText(row->value(QStringLiteral("ESTADO")).toString());
  // Only the establishment address decides the customer's region; a city chosen for billing,
  // delivery or a commercial reference must not change it.
  if (pagina == 0) {
    // the city's region, when it has one
    const int regiao = row->value(QStringLiteral("CODREG")).toInt();
    // A missing or null CODREG converts to 0, so a city without a region keeps the region already
    // in the form.
    if (regiao != 0) {
      CodigoRegiao->setText(QString::number(regiao));
      CampoReg->refreshName();
    }
  }
  cidades[pagina]->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------- postal codes

void TRepForDet008::montaCep(QGridLayout* area) {
  // The panel is built once and kept. AbreCep brings it up through mostra, and voltaDoCep goes
  // back to Tela1.
  TelaCep = new registry::ceps::PainelCep(body());
  area->addWidget(TelaCep, 0, 0);
}

// peloBotao tells the panel whether the F2 button asked for it; it is handed on unchanged.
void TRepForDet008::AbreCep(bool peloBotao) {
  mostra(TelaCep);
  // the state of the address, or the firm's
  TelaCep->abre(Uf->text(), peloBotao);
}

// Takes the address chosen in the postal-code panel. Street, district, city and state go to the
// establishment, billing and delivery pages alike, replacing what was there, while numbers,
// complements and telephones keep their contents. It ends in voltaDoCep, which closes the search.
void TRepForDet008::recebeEndereco(const registry::ceps::Endereco& e) {
  // The cut uses the maxLength of each field, not one common limit, so the same street may end up
  // shorter on a page whose field is narrower.
  for (QLineEdit* f : {Rua, RuaCob, RuaEnt}) f->setText(e.rua.left(f->maxLength()));
  for (QLineEdit* f : {Bairro, BairroCob, BairroEnt}) f->setText(e.bairro.left(f->maxLength()));
  for (QLineEdit* f : {Cidade, CidadeCob, CidadeEnt}) f->setText(e.cidade.left(f->maxLength()));
  for (QLineEdit* f : {Uf, UfCob, UfEnt}) f->setText(e.uf);
  Cep->setStoredText(e.cep);
  CepCob->setStoredText(e.cep);
  voltaDoCep();
}

// Leaves the postal-code search for the main screen. It changes no address field, so
// recebeEndereco has to fill them before calling it.
void TRepForDet008::voltaDoCep() {
  mostra(Tela1);
  Rua->setFocus(Qt::OtherFocusReason);
  // Enter in the list goes on along the address
  if (TelaCep->pelaLista()) {
    Mensagem(QStringLiteral("DODOS DO CEP FORMAM TRANSFERIDOS!!!"));
    // focusNextChild moves on from the widget that has the focus, which is why Rua is focused
    // first: the user lands on the field after the street.
    focusNextChild();
  }
}

// ---------------------------------------------------------------- complement and contacts

void TRepForDet008::montaTela2(QGridLayout* area) {
  // Builds the screen with the complement and the contacts. The panel stays hidden until
  // ConfiguraClick shows it, and Image5 leads back to the main screen.
  Tela2 = new ui::Panel(body(), QStringLiteral("Tela2"));
  area->addWidget(Tela2, 0, 0);
  auto* l = new QVBoxLayout(Tela2);
  Image5 = ui::toolButton(Tela2, "Image5", QStringLiteral("<< Retorna"));
  l->addWidget(Image5, 0, Qt::AlignRight);
  auto* corpo = new QWidget(Tela2);
  l->addWidget(corpo, 1);

  app::FormBuilder b(this, corpo, 2);
  // The column names given to the fields below belong to this table, so it is set before the first
  // of them.
  b.setTable(QStringLiteral("CLIENTE"));
  b.page(QStringLiteral("Complemento"))->setObjectName(QStringLiteral("TabComplemento"));
  PageControl2 = b.pages();
  PageControl2->setObjectName(QStringLiteral("PageControl2"));
  Site = b.text("Site", QStringLiteral("Site do cliente"), "SITE", 0, ui::TextCase::Lower);
  ReferenciaRepresentante = b.memo("ReferenciaRepresentante", QStringLiteral("Parecer do Representante"));
  Observacao = b.memo("Observacao", QStringLiteral("Observação deste cliente"));
  ReferenciaComercial = b.memo("ReferenciaComercial", QStringLiteral("Parecer do comercial"));
  Suframa = b.text("Suframa", QStringLiteral("Suframa"), "SUFRAMA", 0, ui::TextCase::AsTyped);
  Suframa->setToolTip(QStringLiteral("Suframa é um código, atribuido ao cliente, de incentivo fiscal"));
  const QString dica = QStringLiteral("Existem casos em que se deseja que para um determinado cliente (exportação),");
  b.newRow();
  SitIpi = b.radio("SitIpi", QStringLiteral("Situação do ipi "),
                   {QStringLiteral("INCIDE IPI"), QStringLiteral("Não Incide IPI")}, false);
  SitEmail = b.radio("SitEmail", QStringLiteral("Ao Enviar ped. à representada"),
                     {QStringLiteral("Não envia cópia ao cliente"), QStringLiteral("Envia cópia ao cliente")}, false);
  SitIpi->setToolTip(dica);
  SitEmail->setToolTip(dica);
  // Both groups start on their first option, so there is a choice even before a customer is
  // loaded. The invoice group of the credit file starts with none instead.
  SitIpi->setItemIndex(0);
  SitEmail->setItemIndex(0);
  GraCli2 = b.button(b.buttonRow(), "GraCli2", QStringLiteral("Grava"));

  b.page(QStringLiteral("Contatos do cliente"))->setObjectName(QStringLiteral("TabContatos"));
  QHBoxLayout* barra = b.buttonRow();
  SpeedButton25 = b.toolButton(barra, "SpeedButton25", QStringLiteral("   Cadastra contatos"));
  SpeedButton27 = b.toolButton(barra, "SpeedButton27", QStringLiteral("Altera"));
  SpeedButton26 = b.toolButton(barra, "SpeedButton26", QStringLiteral("Deleta"));
  // CODIGO is more than a display column: the alter and delete buttons read the contact's code
  // from the current row by that name.
  DBGridContato = ui::dataGrid(nullptr, "DBGridContato",
                               {{QStringLiteral("CODIGO"), QStringLiteral("CODIGO"), 60},
                                {QStringLiteral("NOME"), QStringLiteral("NOME"), 260},
                                {QStringLiteral("CELULAR"), QStringLiteral("CELULAR"), 120},
                                {QStringLiteral("TELEFONE"), QStringLiteral("TELEFONE"), 120},
                                {QStringLiteral("EMAIL"), QStringLiteral("EMAIL"), 220}});
  b.wide(DBGridContato);
  b.finish();
  Tela2->hide();

  connect(Image5, &QToolButton::clicked, this, &TRepForDet008::VoltaPrincipal);
  connect(GraCli2, &QPushButton::clicked, this, &TRepForDet008::GraCli2Click);
  connect(SpeedButton25, &QToolButton::clicked, this, &TRepForDet008::SpeedButton25Click);
  connect(SpeedButton27, &QToolButton::clicked, this, &TRepForDet008::SpeedButton27Click);
  connect(SpeedButton26, &QToolButton::clicked, this, &TRepForDet008::SpeedButton26Click);
}

// The screen opens on the complement page whatever page was used last, because Site, which takes
// the focus, is on that page.
void TRepForDet008::ConfiguraClick() {
  mostra(Tela2);
  PageControl2->setCurrentIndex(0);
  Site->setFocus(Qt::OtherFocusReason);
}

// The code comes from the text of Edit1, and a blank or non-numeric text gives 0. It is copied
// into the loader, so the query keeps the code read here even if the field changes later. Adding,
// altering and deleting a contact all end by calling this.
void TRepForDet008::CarregaContatos() {
  // the customer's contacts: owner kind customer and this code (a
  // manufacturer or a group of the same code has contacts of its own)
  const int codigo = Edit1->text().trimmed().toInt();
  abreGrade(DBGridContato, [codigo] { return registry::contatos::doCliente(principal(), codigo); });
}

// Adds a contact to the customer on screen. The contact window receives the customer's code as
// CodTra, so without a customer there is nothing to attach the contact to and the method stops
// with a message. The list is read again after the window call returns.
void TRepForDet008::SpeedButton25Click() {
  const int codigo = clienteMostrado();
  if (codigo == 0) {
    Mensagem(kSemCliente);
    return;
  }
  app::WindowRegistry::instance().showModal(
      93, {{QStringLiteral("CodTra"), codigo}, {QStringLiteral("AQuemItem"), 1}});
  CarregaContatos();
}

// Unlike the add button, this passes the code of the contact itself, under CodTraAlt. With no
// current row it does nothing.
void TRepForDet008::SpeedButton27Click() {
  if (!DBGridContato->hasCurrent()) return;
  app::WindowRegistry::instance().showModal(
      93, {{QStringLiteral("CodTraAlt"), DBGridContato->currentValue(QStringLiteral("CODIGO")).toInt()},
           {QStringLiteral("AQuemItem"), 1}});
  CarregaContatos();
}

// Deletes the contact of the current row. On a database error the text is shown and the list stays
// as it was; only after a successful delete is it read again and placed on its last row, since the
// old current row is gone.
void TRepForDet008::SpeedButton26Click() {
  if (!DBGridContato->hasCurrent()) return;
  try {
    registry::contatos::elimina(principal(), DBGridContato->currentValue(QStringLiteral("CODIGO")).toInt());
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
    return;
  }
  Mensagem(QStringLiteral("Registro Excluído"));
  CarregaContatos();
  DBGridContato->last();
  DBGridContato->setFocus();
}

// ---------------------------------------------------------------- credit file

void TRepForDet008::montaTela3(QGridLayout* area) {
  // Builds the credit file. The order of the pages is fixed: banks 0, commercial references 1,
  // partners 2, financial sheet 3, electronic invoice 4. The save methods return to their page by
  // these numbers, so a page added or moved here means changing them too.
  Tela3 = new ui::Panel(body(), QStringLiteral("Tela3"));
  area->addWidget(Tela3, 0, 0);
  auto* l = new QVBoxLayout(Tela3);
  auto* topo = new QHBoxLayout;
  Status = ui::label(Tela3, "Status", QStringLiteral("(ALTERANDO)"), Qt::red);
  Status->hide();
  Image2 = ui::toolButton(Tela3, "Image2", QStringLiteral("<< Retorna"));
  topo->addStretch();
  topo->addWidget(Status);
  topo->addWidget(Image2);
  l->addLayout(topo);
  auto* corpo = new QWidget(Tela3);
  l->addWidget(corpo, 1);
  const QString dica = QStringLiteral("Clique para alterar o registro.");

  app::FormBuilder b(this, corpo, 2);
  // banks
  b.page(QStringLiteral("Bancos"))->setObjectName(QStringLiteral("TabBancos"));
  PageControl3 = b.pages();
  PageControl3->setObjectName(QStringLiteral("PageControl3"));
  // Each page writes to a table of its own, and the table is switched before its fields are made.
  // It matters because names repeat: TELEFONE is a column of CLIBAN, CLIREFCOM and CLISOC.
  b.setTable(QStringLiteral("CLIBAN"));
  Banco = b.text("Banco", QStringLiteral("Banco"), "BANCO");
  Agencia = b.text("Agencia", QStringLiteral("Agencia"), "AGENCIA");
  Conta = b.text("Conta", QStringLiteral("Conta"), "CONTA");
  TelefoneBan = b.text("TelefoneBan", QStringLiteral("Telefone"), "TELEFONE");
  QHBoxLayout* botoes = b.buttonRow();
  GraBan = b.button(botoes, "GraBan", QStringLiteral("Grava Banco"));
  SpeedButton12 = b.toolButton(botoes, "SpeedButton12", QStringLiteral("Elimina Registro"));
  CanAlt = b.toolButton(botoes, "CanAlt", QStringLiteral("Cancela Alteração"));
  // The cancel button of a page shows only while a row picked from its grid is being altered;
  // alterando switches it on and off.
  CanAlt->hide();
  // The grid does not show SEQ or CODCLI, yet the click and delete handlers read them from the
  // current record, so the query behind it must return them as well.
  DBGCliBan = ui::dataGrid(nullptr, "DBGCliBan",
                           {{QStringLiteral("BANCO"), QStringLiteral("BANCO"), 260},
                            {QStringLiteral("AGENCIA"), QStringLiteral("AGENCIA"), 120},
                            {QStringLiteral("CONTA"), QStringLiteral("CONTA"), 120},
                            {QStringLiteral("TELEFONE"), QStringLiteral("TELEFONE"), 120}});
  DBGCliBan->setToolTip(dica);
  b.wide(DBGCliBan);

  // commercial references
  b.page(QStringLiteral("Ref.com."))->setObjectName(QStringLiteral("TabRefCom"));
  b.setTable(QStringLiteral("CLIREFCOM"));
  NomeRefCom = b.text("NomeRefCom", QStringLiteral("Nome"), "NOME");
  EnderecoRefCom = b.text("EnderecoRefCom", QStringLiteral("Endereço"), "ENDERECO");
  BairroRefCom = b.text("BairroRefCom", QStringLiteral("Bairro"), "BAIRRO");
  CidadeRefCom = b.text("CidadeRefCom", QStringLiteral("Cidade - F2 consulta"), nullptr, 30);
  SpeedButton9 = ui::toolButton(nullptr, "SpeedButton9", QStringLiteral("F2"));
  b.beside();
  b.field(QString(), SpeedButton9, false);
  UfRefCom = b.text("UfRefCom", QStringLiteral("U.f."), "UF");
  CepRefCom = b.masked("CepRefCom", QStringLiteral("C.e.p."), core::kMascaraCep);
  TelefoneRefCom = b.text("TelefoneRefCom", QStringLiteral("Telefone"), "TELEFONE");
  botoes = b.buttonRow();
  BitBtn6 = b.button(botoes, "BitBtn6", QStringLiteral("GRAVA Ref.Com."));
  DelRefCom = b.toolButton(botoes, "DelRefCom", QStringLiteral("Elimina Registro"));
  CanAltRefCom = b.toolButton(botoes, "CanAltRefCom", QStringLiteral("Cancela Alteração"));
  CanAltRefCom->hide();
  DBGrid6 = ui::dataGrid(nullptr, "DBGrid6",
                         {{QStringLiteral("CODCLI"), QStringLiteral("CODCLI"), 60},
                          {QStringLiteral("NOME"), QStringLiteral("NOME"), 200},
                          {QStringLiteral("ENDERECO"), QStringLiteral("ENDERECO"), 200},
                          {QStringLiteral("TELEFONE"), QStringLiteral("TELEFONE"), 100},
                          {QStringLiteral("CIDADE"), QStringLiteral("CIDADE"), 140},
                          {QStringLiteral("BAIRRO"), QStringLiteral("BAIRRO"), 120},
                          {QStringLiteral("UF"), QStringLiteral("UF"), 40},
                          {QStringLiteral("CEP"), QStringLiteral("CEP"), 80}});
  DBGrid6->setToolTip(dica);
  b.wide(DBGrid6);

  // partners
  b.page(QStringLiteral("Sócios"))->setObjectName(QStringLiteral("TabSocios"));
  b.setTable(QStringLiteral("CLISOC"));
  Acionista = b.text("Acionista", QStringLiteral("Nome do acionista"), "ACIONISTA");
  Cnpf = b.masked("Cnpf", QStringLiteral("Cnpf"), core::kMascaraCpf);
  Rg = b.text("Rg", QStringLiteral("R.G."), "RG");
  b.newRow();
  DatNasc = b.date("DatNasc", QStringLiteral("Data Nascimento"));
  BotDatNas = ui::toolButton(nullptr, "BotDatNas", QStringLiteral("..."));
  b.field(QString(), BotDatNas, false);
  Cargo = b.text("Cargo", QStringLiteral("Cargo"), "CARGO");
  TelefoneSoc = b.text("TelefoneSoc", QStringLiteral("Telefone"), "TELEFONE");
  Celular = b.text("Celular", QStringLiteral("Celular"), "CELULAR");
  PerCap = ui::lineEdit(nullptr, "PerCap");
  PerCap->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // The pattern limits the characters, not the form of the number, and accepts an empty text.
  // Something like "1,2,3" can still be typed, so camposSocio has to cope with a text that does
  // not parse. The validator is owned by the field and goes with it.
  PerCap->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9,.]*")), PerCap));
  b.field(QStringLiteral("Perc.do Capital"), PerCap);
  botoes = b.buttonRow();
  BitBtn1 = b.button(botoes, "BitBtn1", QStringLiteral("Grava Sócio"));
  SpeedButton28 = b.toolButton(botoes, "SpeedButton28", QStringLiteral("Elimina Registro"));
  CanAltSoc = b.toolButton(botoes, "CanAltSoc", QStringLiteral("Cancela Alteração"));
  CanAltSoc->hide();
  DBGrid4 = ui::dataGrid(nullptr, "DBGrid4",
                         {{QStringLiteral("ACIONISTA"), QStringLiteral("ACIONISTA"), 240},
                          {QStringLiteral("CNPF"), QStringLiteral("CNPF"), 110},
                          {QStringLiteral("RG"), QStringLiteral("RG"), 100},
                          {QStringLiteral("DATNASC"), QStringLiteral("DATNASC"), 90},
                          {QStringLiteral("CARGO"), QStringLiteral("CARGO"), 140},
                          {QStringLiteral("PERCAP"), QStringLiteral("PERCAP"), 80, Qt::AlignRight | Qt::AlignVCenter}});
  DBGrid4->setToolTip(dica);
  b.wide(DBGrid4);

  // financial sheet
  b.page(QStringLiteral("Complemento"))->setObjectName(QStringLiteral("TabComFic"));
  b.setTable(QStringLiteral("CLICOMFIC"));
  CapitalInicial = b.money("CapitalInicial", QStringLiteral("Capital Incial"));
  JunCom = b.text("JunCom", QStringLiteral("Nr.Junta Comercial"), "JUNCOM");
  CapitalGiro = b.money("CapitalGiro", QStringLiteral("Capital Giro"));
  RamAti = b.text("RamAti", QStringLiteral("Ramo Atividade"), "RAMATI");
  EstoqueAtual = b.money("EstoqueAtual", QStringLiteral("Estoque Atual"));
  DatFun = b.date("DatFun", QStringLiteral("Data de fundação"));
  Credito = b.money("Credito", QStringLiteral("Credito"));
  ObsCom = b.text("ObsCom", QStringLiteral("Observação"), "OBSERVACAO");
  for (ui::MoneyEdit* m : {CapitalInicial, CapitalGiro, EstoqueAtual, Credito}) m->setMaxLength(18);
  botoes = b.buttonRow();
  GavaCom = b.button(botoes, "GavaCom", QStringLiteral("Grava Complemento"));
  DelCom = b.toolButton(botoes, "DelCom", QStringLiteral("Elimina Registro"));

  // electronic invoice
  b.page(QStringLiteral("Nota Fiscal Eletronica"))->setObjectName(QStringLiteral("TabNotaFiscal"));
  b.setTable(QStringLiteral("CLINOTFISELE"));
  SitNotFisEle = b.radio("SitNotFisEle", QStringLiteral("Situacao da NFe"),
                         {QStringLiteral("Regime especial tributário"), QStringLiteral("Simples Nacional"),
                          QStringLiteral("Normal")},
                         false);
  // No option is selected at first, so a customer without an invoice record is not shown as having
  // one of the three.
  SitNotFisEle->setItemIndex(-1);
  b.newRow();
  EmaNotFisEle =
      b.text("EmaNotFisEle", QStringLiteral("Email para nota fiscal eletrônica"), "EMAIL", 0, ui::TextCase::Lower);
  botoes = b.buttonRow();
  BitBtn2 = b.button(botoes, "BitBtn2", QStringLiteral("Grava Nota Fiscal"));
  BitBtn3 = b.button(botoes, "BitBtn3", QStringLiteral("Tira configuração de todos os clientes"));
  SpeedButton1 = b.toolButton(botoes, "SpeedButton1", QStringLiteral("Elimina Registro"));
  b.finish();
  Tela3->hide();

  connect(Image2, &QToolButton::clicked, this, &TRepForDet008::VoltaPrincipal);
  // The grids are connected to the mouse click and not to a change of current row. reabreLista
  // moves to the last row after each load, and that move alone must not put a record into the
  // fields and start an alteration.
  connect(DBGCliBan, &QAbstractItemView::clicked, this, &TRepForDet008::DBGCliBanCellClick);
  connect(DBGrid6, &QAbstractItemView::clicked, this, &TRepForDet008::DBGrid6CellClick);
  connect(DBGrid4, &QAbstractItemView::clicked, this, &TRepForDet008::DBGrid4CellClick);
  connect(GraBan, &QPushButton::clicked, this, &TRepForDet008::GravaBanco);
  connect(BitBtn6, &QPushButton::clicked, this, &TRepForDet008::GravaRefCom);
  connect(BitBtn1, &QPushButton::clicked, this, &TRepForDet008::GravaSocio);
  connect(CanAlt, &QToolButton::clicked, this, &TRepForDet008::CanAltClick);
  connect(CanAltRefCom, &QToolButton::clicked, this, &TRepForDet008::CanAltRefComClick);
  connect(CanAltSoc, &QToolButton::clicked, this, &TRepForDet008::CanAltSocClick);
  connect(SpeedButton12, &QToolButton::clicked, this, &TRepForDet008::EliminaBanco);
  connect(DelRefCom, &QToolButton::clicked, this, &TRepForDet008::EliminaRefCom);
  connect(SpeedButton28, &QToolButton::clicked, this, &TRepForDet008::EliminaSocio);
  // Index 3 is the city and state pair of the commercial reference in ConsultaCidade.
  connect(SpeedButton9, &QToolButton::clicked, this, [this] { ConsultaCidade(3); });
  connect(GavaCom, &QPushButton::clicked, this, &TRepForDet008::GravaComplemento);
  connect(DelCom, &QToolButton::clicked, this, &TRepForDet008::DelComClick);
  connect(BitBtn2, &QPushButton::clicked, this, &TRepForDet008::GravaNotaFiscal);
  connect(BitBtn3, &QPushButton::clicked, this, &TRepForDet008::BitBtn3Click);
  connect(SpeedButton1, &QToolButton::clicked, this, &TRepForDet008::SpeedButton1Click);
}

// Opens the credit file on its banks page. The list of contacts is on the other screen, Tela2.
void TRepForDet008::ContatosClick() {
  mostra(Tela3);
  PageControl3->setCurrentIndex(0);
  Banco->setFocus(Qt::OtherFocusReason);
}

// Reads one of the customer's lists again and goes to its last row. The customer is Cod, not the
// text of Edit1. tabela is captured by reference, so the loader may run only while abreGrade is
// executing; if it were kept for later, the reference would be dead.
void TRepForDet008::reabreLista(ui::DataGrid* g, const QString& tabela) {
  const int codigo = Cod;
  abreGrade(g, [&tabela, codigo] { return registry::cliente::satelites(principal(), tabela, codigo); });
  g->last();
}

// Turns the altering state of one page on or off. Status shows when sim is true, or when one of
// the other cancel buttons is visible; the button passed in is left out of those tests because sim
// already speaks for it.
void TRepForDet008::alterando(QToolButton* cancela, bool sim) {
  cancela->setVisible(sim);
  Status->setVisible(sim || (CanAlt->isVisible() && cancela != CanAlt) ||
                     (CanAltRefCom->isVisible() && cancela != CanAltRefCom) ||
                     (CanAltSoc->isVisible() && cancela != CanAltSoc));
}

// Empties the credit file's fields and leaves its three lists in the state for a new record. The
// grids are not touched, and the invoice page is reset in CarregaSatelites.
void TRepForDet008::limpaSatelites() {
  for (QLineEdit* e : {Banco, Agencia, Conta, TelefoneBan, NomeRefCom, EnderecoRefCom, BairroRefCom, CidadeRefCom,
                       UfRefCom, TelefoneRefCom, Acionista, Rg, Cargo, TelefoneSoc, Celular, PerCap, JunCom, RamAti,
                       ObsCom})
    e->clear();
  for (ui::MaskedEdit* e : {CepRefCom, Cnpf}) e->clear();
  DatNasc->clear();
  DatFun->clear();
  for (ui::MoneyEdit* m : {CapitalInicial, CapitalGiro, EstoqueAtual, Credito}) m->clear();
  // Zero means that no stored row is being altered. A number left over from the previous customer
  // would be sent with the next save under the new customer's code.
  SeqBan = SeqRefCom = SeqSoc = 0;
  for (QToolButton* b : {CanAlt, CanAltRefCom, CanAltSoc}) b->hide();
  Status->hide();
  // The copies of what was read go together with the numbers, since they describe rows of the
  // customer being left.
  m_bancoLido = m_refComLido = m_socioLido = m_complementoLido = {};
}

// Pairs each column with its field. DBGCliBanCellClick uses it for the copy of the values as read
// and GravaBanco for the values to save, so the two have the same shape. A column added here must
// also be filled by the click handler, or its value in that copy would not come from the row.
QVariantMap TRepForDet008::camposBanco() const {
  return {{QStringLiteral("BANCO"), Banco->text()},
          {QStringLiteral("CONTA"), Conta->text()},
          {QStringLiteral("AGENCIA"), Agencia->text()},
          {QStringLiteral("TELEFONE"), TelefoneBan->text()}};
}

// Serves both the copy as read and the save of a reference. The postal code is taken as stored
// text, the form in which the click handler puts it into the field.
QVariantMap TRepForDet008::camposRefCom() const {
  return {{QStringLiteral("NOME"), NomeRefCom->text()},
          {QStringLiteral("ENDERECO"), EnderecoRefCom->text()},
          {QStringLiteral("TELEFONE"), TelefoneRefCom->text()},
          {QStringLiteral("CIDADE"), CidadeRefCom->text()},
          {QStringLiteral("BAIRRO"), BairroRefCom->text()},
          {QStringLiteral("UF"), UfRefCom->text()},
          {QStringLiteral("CEP"), CepRefCom->storedText()}};
}

// Gathers the partner's values, for the copy as read and for the save. The percentage goes out as
// a number, the other values as text.
QVariantMap TRepForDet008::camposSocio() const {
  QString pc;
  // Dots are taken as thousands separators and dropped, and the comma is the decimal mark:
  // "1.250,75" becomes "1250,75". An empty result becomes "0,00", and a text that parseBrMoney
  // cannot read falls back to a default Money.
  for (QChar c : PerCap->text())
    if (c.isDigit() || c == QLatin1Char(',')) pc += c;
  if (pc.isEmpty()) pc = QStringLiteral("0,00");
  const double percentual = core::parseBrMoney(pc).value_or(core::Money{}).toDouble();
  return {{QStringLiteral("ACIONISTA"), Acionista->text()},
          {QStringLiteral("CNPF"), Cnpf->storedText()},
          {QStringLiteral("RG"), Rg->text()},
          {QStringLiteral("DATNASC"), DatNasc->storedText()},
          {QStringLiteral("CARGO"), Cargo->text()},
          {QStringLiteral("PERCAP"), percentual},
          {QStringLiteral("TELEFONE"), TelefoneSoc->text()},
          {QStringLiteral("CELULAR"), Celular->text()}};
}

// Reads the financial sheet from the widgets as they stand. A caller that fills or normalises the
// fields must do so before this call.
registry::cliente::Complemento TRepForDet008::camposComplemento() const {
  registry::cliente::Complemento c;
  c.capitalInicial = CapitalInicial->value();
  c.capitalGiro = CapitalGiro->value();
  c.estoqueAtual = EstoqueAtual->value();
  c.credito = Credito->value();
  c.junCom = JunCom->text();
  c.ramAti = RamAti->text();
  c.observacao = ObsCom->text();
  // A blank field and "00/00/0000" both become a null QDate, so no date has a single form outside
  // the screen.
  c.datFun = semData(DatFun) ? QDate() : DatFun->date();
  return c;
}

// Turns the result of a save into a message and tells the caller whether to stop. Above zero means
// saved, and the answer is false. Any other value returns true: kAlteradoEmOutraEstacao reports a
// change made at another station, and the rest, 0 among them, report that the record was deleted
// by someone else.
bool TRepForDet008::sateliteNaoGravado(int resultado) {
  if (resultado > 0) return false;
  if (resultado == registry::cliente::kAlteradoEmOutraEstacao) {
    alteradoEmOutraEstacao();
    return true;
  }
  Mensagem(app::registros::excluidoPorOutro());
  return true;
}

// Loads the whole credit file for the customer in Cod, which must be set beforehand. Everything is
// cleared first, because a customer without a sheet or an invoice record fills none of those
// fields and would otherwise show the previous one's data. The sheet and the invoice settings have
// separate try blocks, so an error in one does not stop the other.
void TRepForDet008::CarregaSatelites() {
  limpaSatelites();
  reabreLista(DBGCliBan, QStringLiteral("CLIBAN"));
  reabreLista(DBGrid6, QStringLiteral("CLIREFCOM"));
  reabreLista(DBGrid4, QStringLiteral("CLISOC"));
  CodCom = 0;
  try {
    data::Row linha;
    if (const auto c = registry::cliente::leComplemento(principal(), Cod, &linha)) {
      // A nonzero CodCom records that the sheet exists; GravaComplemento passes that on when it
      // saves.
      CodCom = Cod;
      CapitalInicial->setValue(c->capitalInicial);
      CapitalGiro->setValue(c->capitalGiro);
      EstoqueAtual->setValue(c->estoqueAtual);
      Credito->setValue(c->credito);
      JunCom->setText(c->junCom);
      RamAti->setText(c->ramAti);
      ObsCom->setText(c->observacao);
      // A missing date is written as zeros, which semData recognises, so a sheet saved again
      // without changes still has no date.
      if (c->datFun.isValid()) DatFun->setDate(c->datFun);
      else DatFun->setStoredText(QStringLiteral("00/00/0000"));
      // This has to come after the fields are filled: camposComplemento reads the widgets, so
      // taken earlier the copy would hold empty values and not the ones just read.
      m_complementoLido = {linha, registry::cliente::valoresComplemento(camposComplemento())};
    }
  } catch (const db::Error&) {
    // After a failed read the sheet counts as not existing, even if the error came after CodCom
    // was set.
    CodCom = 0;
  }
  SitNotFisEle->setItemIndex(-1);
  EmaNotFisEle->clear();
  CodNotFis = 0;
  m_comoLido.notaFiscal = {};
  try {
    data::Row lida;
    if (const auto nfe = registry::cliente::leNotaFiscal(principal(), Cod, &lida)) {
      CodNotFis = Cod;
      SitNotFisEle->setItemIndex(nfe->sitNot);
      EmaNotFisEle->setText(nfe->email);
      // The address also goes to NotFiscEletTela1, and it has to be there before the copy below is
      // taken, because the copy reads its text from that field.
      NotFiscEletTela1->setText(nfe->email);
    }
    m_comoLido.notaFiscal = {lida, registry::cliente::valoresNotaFiscal(
                                       {SitNotFisEle->itemIndex(), NotFiscEletTela1->text()})};
  } catch (const db::Error&) {
  }
}

// Puts the clicked account into the fields and starts an alteration. From here SeqBan names the
// stored row, so the next GravaBanco updates it instead of inserting, until CanAltClick or a
// reload sets it back to 0.
void TRepForDet008::DBGCliBanCellClick() {
  if (!DBGCliBan->hasCurrent()) return;
  SeqBan = DBGCliBan->currentValue(QStringLiteral("SEQ")).toInt();
  Banco->setText(doGrid(DBGCliBan, "BANCO"));
  Agencia->setText(doGrid(DBGCliBan, "AGENCIA"));
  Conta->setText(doGrid(DBGCliBan, "CONTA"));
  TelefoneBan->setText(doGrid(DBGCliBan, "TELEFONE"));
  // Keeps the row as read together with the values as the form shows them. The second part is
  // taken after the fields are filled because a null column appears as ".."; the form's own values
  // already include that filler, so it need not pass for an edit by the user.
  m_bancoLido = {data::Row::fromMap(DBGCliBan->currentRecord()),
                 registry::cliente::valoresSatelite(QStringLiteral("CLIBAN"), camposBanco())};
  Banco->setFocus(Qt::OtherFocusReason);
  alterando(CanAlt, true);
}

// Does for commercial references what DBGCliBanCellClick does for banks: number, fields, copy as
// read, then the altering state, in that order.
void TRepForDet008::DBGrid6CellClick() {
  if (!DBGrid6->hasCurrent()) return;
  SeqRefCom = DBGrid6->currentValue(QStringLiteral("SEQ")).toInt();
  NomeRefCom->setText(doGrid(DBGrid6, "NOME"));
  EnderecoRefCom->setText(doGrid(DBGrid6, "ENDERECO"));
  BairroRefCom->setText(doGrid(DBGrid6, "BAIRRO"));
  CidadeRefCom->setText(doGrid(DBGrid6, "CIDADE"));
  UfRefCom->setText(doGrid(DBGrid6, "UF"));
  CepRefCom->setStoredText(doGrid(DBGrid6, "CEP"));
  TelefoneRefCom->setText(doGrid(DBGrid6, "TELEFONE"));
  m_refComLido = {data::Row::fromMap(DBGrid6->currentRecord()),
                  registry::cliente::valoresSatelite(QStringLiteral("CLIREFCOM"), camposRefCom())};
  NomeRefCom->setFocus(Qt::OtherFocusReason);
  alterando(CanAltRefCom, true);
}

// Does the same for partners, but the birth date and the percentage need converting before they
// can be shown.
void TRepForDet008::DBGrid4CellClick() {
  if (!DBGrid4->hasCurrent()) return;
  SeqSoc = DBGrid4->currentValue(QStringLiteral("SEQ")).toInt();
  Acionista->setText(doGrid(DBGrid4, "ACIONISTA"));
  Cnpf->setStoredText(doGrid(DBGrid4, "CNPF"));
  Rg->setText(doGrid(DBGrid4, "RG"));
  const QString nasc = doGrid(DBGrid4, "DATNASC");
  // A null date arrives as "..", and an empty one may be just the mask: "  /  /    " loses its
  // slashes and blanks and leaves nothing. Both become the zero date. "05/03/1980" leaves digits,
  // so it is set as it is.
  DatNasc->setStoredText(nasc == QLatin1String("..") || nasc.trimmed().remove(QLatin1Char('/')).trimmed().isEmpty()
                             ? QStringLiteral("00/00/0000")
                             : nasc);
  Cargo->setText(doGrid(DBGrid4, "CARGO"));
  TelefoneSoc->setText(doGrid(DBGrid4, "TELEFONE"));
  Celular->setText(doGrid(DBGrid4, "CELULAR"));
  const QVariant pc = DBGrid4->currentValue(QStringLiteral("PERCAP"));
  // The percentage is read as a variant and not through doGrid, because it has to be formatted as
  // a number and a null must show as "0", not as "..".
  PerCap->setText(pc.isNull() || !pc.isValid() ? QStringLiteral("0")
                                               : core::formatFloat(QStringLiteral("####,##0.00"), pc.toDouble()));
  m_socioLido = {data::Row::fromMap(DBGrid4->currentRecord()),
                 registry::cliente::valoresSatelite(QStringLiteral("CLISOC"), camposSocio())};
  Acionista->setFocus(Qt::OtherFocusReason);
  alterando(CanAltSoc, true);
}

// Gives up altering a bank and returns to the state for a new one. EliminaBanco also calls it
// after a delete, so that the list is read again and the form cannot keep the deleted account.
void TRepForDet008::CanAltClick() {
  reabreLista(DBGCliBan, QStringLiteral("CLIBAN"));
  // With the number at 0 the next GravaBanco inserts a new account.
  SeqBan = 0;
  m_bancoLido = {};
  for (QLineEdit* e : {Banco, Agencia, Conta, TelefoneBan}) e->clear();
  Banco->setFocus(Qt::OtherFocusReason);
  alterando(CanAlt, false);
}

// The same return to a new record for commercial references, used by the cancel button and after a
// delete. Number and copy as read are dropped together, as they describe the same row.
void TRepForDet008::CanAltRefComClick() {
  reabreLista(DBGrid6, QStringLiteral("CLIREFCOM"));
  SeqRefCom = 0;
  m_refComLido = {};
  for (QLineEdit* e : {NomeRefCom, EnderecoRefCom, BairroRefCom, CidadeRefCom, UfRefCom, TelefoneRefCom}) e->clear();
  CepRefCom->clear();
  NomeRefCom->setFocus(Qt::OtherFocusReason);
  alterando(CanAltRefCom, false);
}

// The same for partners. The document number and birth date are cleared along with the texts, so
// the next partner does not inherit them.
void TRepForDet008::CanAltSocClick() {
  reabreLista(DBGrid4, QStringLiteral("CLISOC"));
  SeqSoc = 0;
  m_socioLido = {};
  for (QLineEdit* e : {Acionista, Rg, Cargo, TelefoneSoc, Celular, PerCap}) e->clear();
  Cnpf->clear();
  DatNasc->clear();
  Acionista->setFocus(Qt::OtherFocusReason);
  alterando(CanAltSoc, false);
}

// Saves the account in the fields: a new one when SeqBan is 0, otherwise the row with that number.
// Without a customer on screen nothing is saved, since the row is stored under the customer's
// code.
void TRepForDet008::GravaBanco() {
  if (clienteMostrado() == 0) {
    Mensagem(kSemCliente);
    return;
  }
  // Empty fields are stored as "..". They must be filled before camposBanco is called below,
  // because it reads the fields themselves.
  for (QLineEdit* e : {Banco, Conta, Agencia, TelefoneBan})
    if (e->text().isEmpty()) e->setText(QStringLiteral(".."));
  const bool novo = SeqBan == 0;
  try {
    // The copy as read goes along so that a row changed or deleted at another station is noticed.
    // In that case sateliteNaoGravado has already told the user, and the refresh below is skipped.
    if (sateliteNaoGravado(registry::cliente::gravaSatelite(principal(), QStringLiteral("CLIBAN"), Cod, SeqBan,
                                                            camposBanco(), &m_bancoLido)))
      return;
  } catch (const db::Error& e) {
    // A failed insert shows a fixed message with the customer's code; a failed update shows the
    // database's own text.
    if (novo) Mensagem(QStringLiteral("AO INSIRIR CÓDIGO: ") + QString::number(Cod) + QStringLiteral(" - HOUVE ERRO"));
    else ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
    return;
  }
  // After the customer is refreshed, the screen, page and focus are set explicitly, so that the
  // user stays on the banks page ready for the next account.
  AtualizaCliente();
  mostra(Tela3);
  PageControl3->setCurrentIndex(0);
  Banco->setFocus(Qt::OtherFocusReason);
}

// Saves a commercial reference along the same path as GravaBanco, with SeqRefCom deciding between
// a new row and an update. The postal code gets no ".." filler; it is stored as the masked field
// gives it.
void TRepForDet008::GravaRefCom() {
  if (clienteMostrado() == 0) {
    Mensagem(kSemCliente);
    return;
  }
  for (QLineEdit* e : {NomeRefCom, EnderecoRefCom, CidadeRefCom, TelefoneRefCom, UfRefCom, BairroRefCom})
    if (e->text().isEmpty()) e->setText(QStringLiteral(".."));
  try {
    if (sateliteNaoGravado(registry::cliente::gravaSatelite(principal(), QStringLiteral("CLIREFCOM"), Cod, SeqRefCom,
                                                            camposRefCom(), &m_refComLido)))
      return;
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
    return;
  }
  AtualizaCliente();
  mostra(Tela3);
  PageControl3->setCurrentIndex(1);
  NomeRefCom->setFocus(Qt::OtherFocusReason);
}

// Saves a partner. The checks run before the empty fields are filled with "..", so a refused form
// keeps its blanks and the focus goes to the field at fault.
void TRepForDet008::GravaSocio() {
  if (clienteMostrado() == 0) {
    Mensagem(kSemCliente);
    return;
  }
  // The document number is required: an empty one has to pass ValidaCpf like any other.
  if (!core::ValidaCpf(Cnpf->storedText())) {
    Mensagem(QStringLiteral("CNPF inválido!"));
    foca(Cnpf);
    return;
  }
  // The birth date is optional. A blank or zero date passes, while 31/02/1990 is filled in but has
  // no valid QDate and is refused.
  if (!semData(DatNasc) && !DatNasc->date().isValid()) {
    Mensagem(QStringLiteral("Data Inválida!"));
    foca(DatNasc);
    return;
  }
  for (QLineEdit* e : {Acionista, Rg, Cargo, TelefoneSoc, Celular})
    if (e->text().isEmpty()) e->setText(QStringLiteral(".."));
  try {
    if (sateliteNaoGravado(registry::cliente::gravaSatelite(principal(), QStringLiteral("CLISOC"), Cod, SeqSoc,
                                                            camposSocio(), &m_socioLido)))
      return;
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
    return;
  }
  AtualizaCliente();
  mostra(Tela3);
  PageControl3->setCurrentIndex(2);
  Acionista->setFocus(Qt::OtherFocusReason);
}

namespace {

// Finds the row a delete is to act on. It answers true only when there is a current row and it
// belongs to the customer cod, and seq is written only then. With cod 15 and a list still showing
// customer 12, it returns false and the caller deletes nothing.
template <typename Grid>
bool linhaDoCliente(Grid* g, int cod, int* seq) {
  if (!g->hasCurrent()) return false;
  if (g->currentValue(QStringLiteral("CODCLI")).toInt() != cod) return false;
  *seq = g->currentValue(QStringLiteral("SEQ")).toInt();
  return true;
}

}  // namespace

// Deletes the row that is current in the grid, not the one loaded in the fields, so no click is
// needed first. As reabreLista ends on the last row, that is the row deleted if the user has not
// moved.
void TRepForDet008::EliminaBanco() {
  int seq = 0;
  if (!linhaDoCliente(DBGCliBan, Cod, &seq)) return;
  try {
    registry::cliente::eliminaSatelite(principal(), QStringLiteral("CLIBAN"), Cod, seq);
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
    return;
  }
  // Called only after the delete succeeded. It sets SeqBan to 0, so a later save cannot aim at the
  // row just removed.
  CanAltClick();
  Mensagem(QStringLiteral("Registro Excluído!"));
}

// Works like EliminaBanco on the references; a row of another customer, or no row, ends it without
// a message.
void TRepForDet008::EliminaRefCom() {
  int seq = 0;
  if (!linhaDoCliente(DBGrid6, Cod, &seq)) return;
  try {
    registry::cliente::eliminaSatelite(principal(), QStringLiteral("CLIREFCOM"), Cod, seq);
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
    return;
  }
  CanAltRefComClick();
  Mensagem(QStringLiteral("Registro Excluído!"));
}

void TRepForDet008::EliminaSocio() {
  int seq = 0;
  if (!linhaDoCliente(DBGrid4, Cod, &seq)) return;
  try {
    registry::cliente::eliminaSatelite(principal(), QStringLiteral("CLISOC"), Cod, seq);
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
    return;
  }
  // Reads the list again and clears the partner's fields before the message appears, so the
  // deleted partner is already gone from the screen behind it.
  CanAltSocClick();
  Mensagem(QStringLiteral("Registro Excluído!"));
}

// Saves the financial sheet. It is stored by customer code alone, without a sequence number, so
// there is no grid and no altering state on this page.
void TRepForDet008::GravaComplemento() {
  if (clienteMostrado() == 0) {
    Mensagem(kSemCliente);
    return;
  }
  if (!semData(DatFun) && !DatFun->date().isValid()) {
    Mensagem(QStringLiteral("Data Inválida!"));
    foca(DatFun);
    return;
  }
  for (QLineEdit* e : {JunCom, RamAti, ObsCom})
    if (e->text().isEmpty()) e->setText(QStringLiteral(".."));
  // The amounts are normalised before camposComplemento takes their values in the call below.
  for (ui::MoneyEdit* m : {CapitalInicial, CapitalGiro, EstoqueAtual, Credito}) m->normalise();
  try {
    using R = registry::cliente::ResultadoComplemento;
    // CodCom tells whether a sheet was loaded for this customer. Only Gravado goes on to the
    // refresh; each other result shows its message and returns, leaving out the call to
    // AtualizaCliente.
    switch (registry::cliente::gravaComplemento(principal(), Cod, CodCom != 0, camposComplemento(),
                                                &m_complementoLido)) {
      case R::Gravado: break;
      case R::JaIncluso: Mensagem(QStringLiteral("Registro já incluso!")); return;
      case R::AlteradoEmOutraEstacao: sateliteNaoGravado(registry::cliente::kAlteradoEmOutraEstacao); return;
      // The 0 stands for a deleted record in sateliteNaoGravado, so this page gives the same
      // message as the lists. Its return value is not needed, because the method leaves anyway.
      case R::Eliminado: sateliteNaoGravado(0); return;
    }
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
    return;
  }
  AtualizaCliente();
  mostra(Tela3);
  PageControl3->setCurrentIndex(3);
  CapitalInicial->setFocus(Qt::OtherFocusReason);
}

// Deletes the sheet of the current customer. With no customer on screen it returns without a
// message, unlike the save.
void TRepForDet008::DelComClick() {
  if (clienteMostrado() == 0) return;
  try {
    registry::cliente::eliminaComplemento(principal(), Cod);
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
    return;
  }
  // Marks the sheet as not existing, so that the next save is made as a new one. It is done only
  // after the delete went through; on an error the fields and the mark stay.
  CodCom = 0;
  for (ui::MoneyEdit* m : {CapitalInicial, CapitalGiro, EstoqueAtual, Credito}) m->clear();
  for (QLineEdit* e : {JunCom, RamAti, ObsCom}) e->clear();
  DatFun->clear();
  CapitalInicial->setFocus(Qt::OtherFocusReason);
  Mensagem(QStringLiteral("Registro Excluído!"));
}

// Saves the invoice settings of the customer. The option goes out as its index, which is -1 when
// none is selected, and an empty address is stored as "..".
void TRepForDet008::GravaNotaFiscal() {
  if (clienteMostrado() == 0) {
    Mensagem(kSemCliente);
    return;
  }
  if (EmaNotFisEle->text().isEmpty()) EmaNotFisEle->setText(QStringLiteral(".."));
  data::SaveOutcome o = data::SaveOutcome::Saved;
  try {
    o = registry::cliente::gravaNotaFiscal(principal(), Cod, {SitNotFisEle->itemIndex(), EmaNotFisEle->text()},
                                           &m_comoLido.notaFiscal);
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
    return;
  }
  // A change made at another station is handled here and not by sateliteNaoGravado, because this
  // save returns a SaveOutcome and not a number. The user is brought back to the invoice page
  // after the notice, and the success message is skipped.
  if (o == data::SaveOutcome::ChangedMeanwhile) {
    alteradoEmOutraEstacao();
    mostra(Tela3);
    PageControl3->setCurrentIndex(4);
    EmaNotFisEle->setFocus(Qt::OtherFocusReason);
    return;
  }
  AtualizaCliente();
  Mensagem(QStringLiteral("DADOS DE NOTA FISCAL GRAVADO COM SUCESSO!!!"));
  mostra(Tela3);
  PageControl3->setCurrentIndex(4);
  EmaNotFisEle->setFocus(Qt::OtherFocusReason);
}

// Deletes the invoice settings of the current customer, then puts the page back to no option and
// no address, as it is for a customer without a record. Without a customer it does nothing.
void TRepForDet008::SpeedButton1Click() {
  if (clienteMostrado() == 0) return;
  try {
    registry::cliente::eliminaNotaFiscal(principal(), Cod);
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
    return;
  }
  EmaNotFisEle->setFocus(Qt::OtherFocusReason);
  SitNotFisEle->setItemIndex(-1);
  EmaNotFisEle->clear();
  CodNotFis = 0;
  Mensagem(QStringLiteral("Registro Excluído!"));
}

// Acts on the settings of all customers, so no customer code is passed and none has to be on
// screen.
void TRepForDet008::BitBtn3Click() {
  try {
    registry::cliente::tiraConfiguracaoNotaFiscal(principal());
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
    return;
  }
  // When the customer shown has an invoice record, the selected option is cleared on screen to
  // follow the change; the address in the field stays.
  if (CodNotFis != 0) SitNotFisEle->setItemIndex(-1);
}
