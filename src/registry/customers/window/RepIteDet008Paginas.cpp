// The customer registry's address pages with the postal-code search, the
// complement and contacts panel, and the credit file (banks, references,
// partners, financial sheet, electronic-invoice settings).
#include <QComboBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/CodeField.h"
#include "app/LookupForm.h"
#include "app/WindowRegistry.h"
#include "data/DataModule.h"
#include "platform/core/CpfCnpj.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/RadioGroup.h"
#include "platform/ui/Widgets.h"
#include "registry/customers/Gravacao.h"
#include "registry/customers/window/Montagem.h"
#include "registry/customers/window/RepIteDet008.h"

using namespace registry::cliente::montagem;

namespace {

db::Connection& principal() { return data::DMTab().main(); }

QWidget* pagina(QTabWidget* tabs, const char* name, const QString& caption) {
  auto* p = new QWidget(tabs);
  p->setObjectName(QString::fromLatin1(name));
  tabs->addTab(p, caption);
  return p;
}

// A text read from a grid row: ".." when empty (null) or unreadable.
QString doGrid(ui::DataGrid* g, const char* field) {
  const QVariant v = g->currentValue(QString::fromLatin1(field));
  if (!v.isValid() || v.isNull()) return QStringLiteral("..");
  return v.toString();
}

// "00/00/0000" stands for no date.
bool semData(const ui::DateEdit* d) {
  return d->isBlank() || d->storedText() == QLatin1String("00/00/0000");
}

}  // namespace

// ---------------------------------------------------------------- addresses

void TRepForDet008::montaEnderecos() {
  PageControl1 = new QTabWidget(Tela1);
  PageControl1->setObjectName(QStringLiteral("PageControl1"));

  QWidget* p = pagina(PageControl1, "TabEndereco", QStringLiteral("Endereço do Estabelecimento"));
  auto* g = new QGridLayout(p);
  Rua = texto(p, "Rua", 80);
  BotCep = botao(p, "BotCep", QStringLiteral("F2"));
  Numero = texto(p, "Numero", 20);
  Complemento = texto(p, "Complemento", 30);
  Bairro = texto(p, "Bairro", 30);
  Cidade = texto(p, "Cidade", 30);
  BotCid = botao(p, "BotCid", QStringLiteral("F2"));
  Uf = texto(p, "Uf", 2);
  Cep = mascara(p, "Cep", core::kMascaraCep);
  Telefone = texto(p, "Telefone", 50);
  Fax = texto(p, "Fax", 21);
  CopiaTodos = botao(p, "CopiaTodos", QStringLiteral("Copia para todos"));
  campo(g, 0, 0, QStringLiteral("Rua (F2 pesquisa o C.E.P.)"), Rua, 3);
  g->addWidget(BotCep, 1, 3);
  campo(g, 0, 4, QStringLiteral("Numero"), Numero);
  campo(g, 0, 5, QStringLiteral("Complemento"), Complemento);
  campo(g, 1, 0, QStringLiteral("Bairro"), Bairro);
  campo(g, 1, 1, QStringLiteral("Cidade - F2 consulta"), Cidade);
  g->addWidget(BotCid, 3, 2);
  campo(g, 1, 3, QStringLiteral("U.f."), Uf);
  campo(g, 1, 4, QStringLiteral("C.e.p."), Cep);
  campo(g, 2, 0, QStringLiteral("Telefone"), Telefone, 2);
  campo(g, 2, 2, QStringLiteral("Celular"), Fax, 2);
  g->addWidget(CopiaTodos, 5, 4);
  g->addWidget(new QLabel(QStringLiteral("Todos os ender. ficarão iguais"), p), 5, 5);
  g->setRowStretch(6, 1);

  p = pagina(PageControl1, "TabCobranca", QStringLiteral("Endereço de cobrança"));
  g = new QGridLayout(p);
  RuaCob = texto(p, "RuaCob", 50);
  NumeroCob = texto(p, "NumeroCob", 20);
  ComplementoCob = texto(p, "ComplementoCob", 30);
  BairroCob = texto(p, "BairroCob", 30);
  CidadeCob = texto(p, "CidadeCob", 30);
  BotCidCob = botao(p, "BotCidCob", QStringLiteral("F2"));
  UfCob = texto(p, "UfCob", 2);
  CepCob = mascara(p, "CepCob", core::kMascaraCep);
  TelefoneCob = texto(p, "TelefoneCob", 50);
  FaxCob = texto(p, "FaxCob", 21);
  CgcCob = mascara(p, "CgcCob", core::kMascaraCnpj);
  IeCob = texto(p, "IeCob", 18);
  campo(g, 0, 0, QStringLiteral("Rua"), RuaCob, 3);
  campo(g, 0, 3, QStringLiteral("Numero"), NumeroCob);
  campo(g, 0, 4, QStringLiteral("Complemento"), ComplementoCob);
  campo(g, 1, 0, QStringLiteral("Bairro"), BairroCob);
  campo(g, 1, 1, QStringLiteral("Cidade - F2 consulta"), CidadeCob);
  g->addWidget(BotCidCob, 3, 2);
  campo(g, 1, 3, QStringLiteral("U.f."), UfCob);
  campo(g, 1, 4, QStringLiteral("C.e.p."), CepCob);
  campo(g, 2, 0, QStringLiteral("Telefone"), TelefoneCob);
  campo(g, 2, 1, QStringLiteral("Celular"), FaxCob);
  campo(g, 2, 3, QStringLiteral("Cnpj"), CgcCob);
  campo(g, 2, 4, QStringLiteral("Inscrição Estadual"), IeCob);
  g->setRowStretch(6, 1);

  p = pagina(PageControl1, "TabEntrega", QStringLiteral("Endereço de entrega"));
  g = new QGridLayout(p);
  RuaEnt = texto(p, "RuaEnt", 50);
  NumeroEnt = texto(p, "NumeroEnt", 20);
  ComplementoEnt = texto(p, "ComplementoEnt", 30);
  BairroEnt = texto(p, "BairroEnt", 30);
  CidadeEnt = texto(p, "CidadeEnt", 30);
  BotCidEnt = botao(p, "BotCidEnt", QStringLiteral("F2"));
  UfEnt = texto(p, "UfEnt", 2);
  CepEnt = mascara(p, "CepEnt", core::kMascaraCep);
  CgcEnt = mascara(p, "CgcEnt", core::kMascaraCnpj);
  IeEnt = texto(p, "IeEnt", 18);
  campo(g, 0, 0, QStringLiteral("Rua"), RuaEnt, 3);
  campo(g, 0, 3, QStringLiteral("Numero"), NumeroEnt);
  campo(g, 0, 4, QStringLiteral("Complemento"), ComplementoEnt);
  campo(g, 1, 0, QStringLiteral("Bairro"), BairroEnt);
  campo(g, 1, 1, QStringLiteral("Cidade - F2 consulta"), CidadeEnt);
  g->addWidget(BotCidEnt, 3, 2);
  campo(g, 1, 3, QStringLiteral("U.f."), UfEnt);
  campo(g, 1, 4, QStringLiteral("C.e.p."), CepEnt);
  campo(g, 2, 0, QStringLiteral("Cnpj"), CgcEnt);
  campo(g, 2, 1, QStringLiteral("Inscrição Estadual"), IeEnt);
  g->setRowStretch(6, 1);

  connect(CopiaTodos, &QToolButton::clicked, this, &TRepForDet008::CopiaTodosClick);
  connect(BotCid, &QToolButton::clicked, this, [this] { ConsultaCidade(0); });
  connect(BotCidCob, &QToolButton::clicked, this, [this] { ConsultaCidade(1); });
  connect(BotCidEnt, &QToolButton::clicked, this, [this] { ConsultaCidade(2); });
  connect(BotCep, &QToolButton::clicked, this, [this] { AbreCep(true); });
}

void TRepForDet008::CopiaTodosClick() {
  for (const auto& [de, para] : {std::pair<QLineEdit*, QLineEdit*>{Rua, RuaCob}, {Bairro, BairroCob},
                                 {Cidade, CidadeCob}, {Uf, UfCob}, {Numero, NumeroCob}, {Complemento, ComplementoCob},
                                 {Telefone, TelefoneCob}, {Fax, FaxCob}, {Rua, RuaEnt}, {Bairro, BairroEnt},
                                 {Cidade, CidadeEnt}, {Uf, UfEnt}, {Numero, NumeroEnt}, {Complemento, ComplementoEnt}})
    para->setText(de->text());
  CepCob->setStoredText(Cep->storedText());
  CepEnt->setStoredText(Cep->storedText());
}

void TRepForDet008::ConsultaCidade(int pagina) {
  QLineEdit* const cidades[] = {Cidade, CidadeCob, CidadeEnt, CidadeRefCom};
  QLineEdit* const ufs[] = {Uf, UfCob, UfEnt, UfRefCom};
  const auto row = app::abreConsulta(19);
  if (!row) return;  // no choice: the fields stay
  if (row->contains(QStringLiteral("NOME"))) cidades[pagina]->setText(row->value(QStringLiteral("NOME")).toString());
  if (row->contains(QStringLiteral("ESTADO"))) ufs[pagina]->setText(row->value(QStringLiteral("ESTADO")).toString());
  if (pagina == 0) {
    // the city's region, when it has one
    const int regiao = row->value(QStringLiteral("CODREG")).toInt();
    if (regiao != 0) {
      CodigoRegiao->setText(QString::number(regiao));
      CampoReg->refreshName();
    }
  }
  cidades[pagina]->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------- postal codes

void TRepForDet008::montaCep(QGridLayout* area) {
  TelaCep = new ui::Panel(body(), QStringLiteral("TelaCep"));
  area->addWidget(TelaCep, 0, 0);
  auto* l = new QVBoxLayout(TelaCep);
  auto* linha = new QHBoxLayout;
  UFPelm = new QComboBox(TelaCep);
  UFPelm->setObjectName(QStringLiteral("UFPelm"));
  UFPelm->addItems(QStringLiteral("AC AL AP AM BA CE DF ES GO MA MT MS MG PA PB PR PE PI RJ RN RS RO RR SC SP SE TO")
                       .split(QLatin1Char(' ')));
  EditCep = mascara(TelaCep, "EditCep", core::kMascaraCep);
  EditLogradouro = texto(TelaCep, "EditLogradouro", 80);
  DBGridCep = new ui::DataGrid(TelaCep, QStringLiteral("DBGridCep"));
  DBGridCep->setColumns({{QStringLiteral("CEP"), QStringLiteral("CEP"), 80},
                         {QStringLiteral("TIPOLOGRADOURO"), QStringLiteral("TIPO LOG."), 90},
                         {QStringLiteral("LOGRADOURO"), QStringLiteral("LOGRADOURO"), 300},
                         {QStringLiteral("BAIRRO"), QStringLiteral("BAIRRO"), 160},
                         {QStringLiteral("CIDADE"), QStringLiteral("CIDADE"), 160},
                         {QStringLiteral("UF"), QStringLiteral("UF"), 40}});
  SpeedButton19 = botao(TelaCep, "SpeedButton19", QStringLiteral("TRANSFERE"));
  SpeedButton23 = botao(TelaCep, "SpeedButton23", QStringLiteral("FECHA"));
  auto* c1 = new QVBoxLayout;
  c1->addWidget(new QLabel(QStringLiteral("Escolha a U.F."), TelaCep));
  c1->addWidget(UFPelm);
  auto* c2 = new QVBoxLayout;
  c2->addWidget(new QLabel(QStringLiteral("C.e.p."), TelaCep));
  c2->addWidget(EditCep);
  auto* c3 = new QVBoxLayout;
  c3->addWidget(new QLabel(QStringLiteral("Logradouro"), TelaCep));
  c3->addWidget(EditLogradouro);
  linha->addLayout(c1);
  linha->addLayout(c2);
  linha->addLayout(c3, 1);
  l->addLayout(linha);
  l->addWidget(DBGridCep, 1);
  auto* b = new QHBoxLayout;
  b->addWidget(SpeedButton19);
  b->addWidget(SpeedButton23);
  b->addStretch();
  l->addLayout(b);
  TelaCep->hide();
  connect(SpeedButton19, &QToolButton::clicked, this, &TRepForDet008::TransfereCep);
  connect(SpeedButton23, &QToolButton::clicked, this, &TRepForDet008::FechaCep);
}

void TRepForDet008::AbreCep(bool peloBotao) {
  QString uf = Uf->text().trimmed();
  if (uf.isEmpty() || uf == QLatin1String("..")) {
    // the firm's state
    try {
      const auto v = db::scalar(data::DMTab().trans(), QStringLiteral("select UF from USUARIO where CODIGO = 1"));
      if (v) uf = v->toString().trimmed();
    } catch (const db::Error&) {
    }
  }
  const int i = UFPelm->findText(uf);
  if (i >= 0) UFPelm->setCurrentIndex(i);
  mostra(TelaCep);
  if (peloBotao) EditCep->setFocus(Qt::OtherFocusReason);
  else UFPelm->setFocus(Qt::OtherFocusReason);
}

void TRepForDet008::PesquisaCep() {
  const QString digitos = core::soDigitos(EditCep->storedText());
  if (digitos.isEmpty()) return;
  // the directory keeps the code as digits (or as a number)
  const QString sql = QStringLiteral("select * from CEPPELM  WHERE CEP = ") + core::sqlLiteral(digitos);
  if (!DBGridCep->open(data::DMTab().trans(), sql)) DBGridCep->clearRows();
}

void TRepForDet008::PesquisaLogradouro() {
  const QString rua = EditLogradouro->text();
  if (rua.isEmpty()) return;
  const QString sql = QStringLiteral("select * from CEPPELM  WHERE LOGRADOURO LIKE ") +
                      core::sqlLiteral(QLatin1Char('%') + rua + QLatin1Char('%')) + QStringLiteral(" AND UF = ") +
                      core::sqlLiteral(UFPelm->currentText());
  if (!DBGridCep->open(data::DMTab().trans(), sql)) DBGridCep->clearRows();
}

void TRepForDet008::TransfereCep() {
  if (!DBGridCep->hasCurrent()) {
    // nothing found: nothing to copy
    FechaCep();
    return;
  }
  auto v = [this](const char* f) {
    const QVariant x = DBGridCep->currentValue(QString::fromLatin1(f));
    return x.isNull() ? QString() : x.toString().trimmed();
  };
  const QString rua = QString(v("TIPOLOGRADOURO") + QLatin1Char(' ') + v("LOGRADOURO")).trimmed();
  for (QLineEdit* e : {Rua, RuaCob, RuaEnt}) e->setText(rua.left(e->maxLength()));
  for (QLineEdit* e : {Bairro, BairroCob, BairroEnt}) e->setText(v("BAIRRO").left(e->maxLength()));
  for (QLineEdit* e : {Cidade, CidadeCob, CidadeEnt}) e->setText(v("CIDADE").left(e->maxLength()));
  for (QLineEdit* e : {Uf, UfCob, UfEnt}) e->setText(v("UF"));
  // eight digits, the leading zero a number loses restored
  QString digitos = core::soDigitos(v("CEP"));
  const QString oito = QStringLiteral("%1").arg(digitos.toLongLong(), 8, 10, QLatin1Char('0'));
  Cep->setStoredText(oito.left(5) + QLatin1Char('-') + oito.mid(5, 3));
  CepCob->setStoredText(oito.left(5) + QLatin1Char('-') + oito.mid(5, 3));
  DBGridCep->clearRows();
  mostra(Tela1);
  Rua->setFocus(Qt::OtherFocusReason);
}

void TRepForDet008::FechaCep() {
  DBGridCep->clearRows();
  mostra(Tela1);
  Rua->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------- complement and contacts

void TRepForDet008::montaTela2(QGridLayout* area) {
  Tela2 = new ui::Panel(body(), QStringLiteral("Tela2"));
  area->addWidget(Tela2, 0, 0);
  auto* l = new QVBoxLayout(Tela2);
  Image5 = botao(Tela2, "Image5", QStringLiteral("<< Retorna"));
  l->addWidget(Image5, 0, Qt::AlignRight);
  PageControl2 = new QTabWidget(Tela2);
  PageControl2->setObjectName(QStringLiteral("PageControl2"));
  l->addWidget(PageControl2, 1);

  QWidget* p = pagina(PageControl2, "TabComplemento", QStringLiteral("Complemento"));
  auto* g = new QGridLayout(p);
  Site = minusculas(p, "Site", 50);
  ReferenciaRepresentante = memo(p, "ReferenciaRepresentante");
  Observacao = memo(p, "Observacao");
  ReferenciaComercial = memo(p, "ReferenciaComercial");
  Suframa = texto(p, "Suframa", 20, false);
  Suframa->setToolTip(QStringLiteral("Suframa é um código, atribuido ao cliente, de incentivo fiscal"));
  const QString dica = QStringLiteral("Existem casos em que se deseja que para um determinado cliente (exportação),");
  SitIpi = new ui::RadioGroup(QStringLiteral("Situação do ipi "),
                              {QStringLiteral("INCIDE IPI"), QStringLiteral("Não Incide IPI")}, p,
                              QStringLiteral("SitIpi"));
  SitIpi->setToolTip(dica);
  SitEmail = new ui::RadioGroup(QStringLiteral("Ao Enviar ped. à representada"),
                                {QStringLiteral("Não envia cópia ao cliente"), QStringLiteral("Envia cópia ao cliente")},
                                p, QStringLiteral("SitEmail"));
  SitEmail->setToolTip(dica);
  SitIpi->setItemIndex(0);
  SitEmail->setItemIndex(0);
  GraCli2 = grava(p, "GraCli2", QStringLiteral("Grava"));
  campo(g, 0, 0, QStringLiteral("Site do cliente"), Site, 2);
  campo(g, 1, 0, QStringLiteral("Parecer do Representante"), ReferenciaRepresentante);
  campo(g, 1, 1, QStringLiteral("Observação deste cliente"), Observacao);
  campo(g, 2, 0, QStringLiteral("Parecer do comercial"), ReferenciaComercial);
  campo(g, 2, 1, QStringLiteral("Suframa"), Suframa);
  g->addWidget(SitIpi, 6, 0);
  g->addWidget(SitEmail, 6, 1);
  g->addWidget(GraCli2, 7, 0);

  p = pagina(PageControl2, "TabContatos", QStringLiteral("Contatos do cliente"));
  auto* c = new QVBoxLayout(p);
  auto* barra = new QHBoxLayout;
  SpeedButton25 = botao(p, "SpeedButton25", QStringLiteral("   Cadastra contatos"));
  SpeedButton27 = botao(p, "SpeedButton27", QStringLiteral("Altera"));
  SpeedButton26 = botao(p, "SpeedButton26", QStringLiteral("Deleta"));
  barra->addWidget(SpeedButton25);
  barra->addWidget(SpeedButton27);
  barra->addWidget(SpeedButton26);
  barra->addStretch();
  c->addLayout(barra);
  DBGridContato = new ui::DataGrid(p, QStringLiteral("DBGridContato"));
  DBGridContato->setColumns({{QStringLiteral("CODIGO"), QStringLiteral("CODIGO"), 60},
                             {QStringLiteral("NOME"), QStringLiteral("NOME"), 260},
                             {QStringLiteral("CELULAR"), QStringLiteral("CELULAR"), 120},
                             {QStringLiteral("TELEFONE"), QStringLiteral("TELEFONE"), 120},
                             {QStringLiteral("EMAIL"), QStringLiteral("EMAIL"), 220}});
  c->addWidget(DBGridContato, 1);
  Tela2->hide();

  connect(Image5, &QToolButton::clicked, this, &TRepForDet008::VoltaPrincipal);
  connect(GraCli2, &QPushButton::clicked, this, &TRepForDet008::GraCli2Click);
  connect(SpeedButton25, &QToolButton::clicked, this, &TRepForDet008::SpeedButton25Click);
  connect(SpeedButton27, &QToolButton::clicked, this, &TRepForDet008::SpeedButton27Click);
  connect(SpeedButton26, &QToolButton::clicked, this, &TRepForDet008::SpeedButton26Click);
}

void TRepForDet008::ConfiguraClick() {
  mostra(Tela2);
  PageControl2->setCurrentIndex(0);
  Site->setFocus(Qt::OtherFocusReason);
}

void TRepForDet008::CarregaContatos() {
  // the customer's contacts: owner kind customer and this code (a
  // manufacturer or a group of the same code has contacts of its own)
  const int codigo = Edit1->text().trimmed().toInt();
  DBGridContato->open(principal(), QStringLiteral("select * from CONTATOS where ASSOCIA = 1 and CODASS = ") +
                                       QString::number(codigo) + QStringLiteral(" ORDER BY CODIGO"));
}

void TRepForDet008::SpeedButton25Click() {
  const int codigo = clienteMostrado();
  if (codigo == 0) {
    Mensagem(QStringLiteral("Cliente não existe!! - Voce deve cadastrar pelo menos um cliente"));
    return;
  }
  app::WindowRegistry::instance().showModal(
      93, {{QStringLiteral("CodTra"), codigo}, {QStringLiteral("AQuemItem"), 1}});
  CarregaContatos();
}

void TRepForDet008::SpeedButton27Click() {
  if (!DBGridContato->hasCurrent()) return;
  app::WindowRegistry::instance().showModal(
      93, {{QStringLiteral("CodTraAlt"), DBGridContato->currentValue(QStringLiteral("CODIGO")).toInt()},
           {QStringLiteral("AQuemItem"), 1}});
  CarregaContatos();
}

void TRepForDet008::SpeedButton26Click() {
  if (!DBGridContato->hasCurrent()) return;
  try {
    db::Query q(principal(), QStringLiteral("delete from CONTATOS where CODIGO =:Codigo"));
    q.bind(QStringLiteral("Codigo"), DBGridContato->currentValue(QStringLiteral("CODIGO")).toInt()).exec();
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
  Tela3 = new ui::Panel(body(), QStringLiteral("Tela3"));
  area->addWidget(Tela3, 0, 0);
  auto* l = new QVBoxLayout(Tela3);
  auto* topo = new QHBoxLayout;
  Status = new QLabel(QStringLiteral("(ALTERANDO)"), Tela3);
  Status->setObjectName(QStringLiteral("Status"));
  QPalette pal = Status->palette();
  pal.setColor(QPalette::WindowText, Qt::red);
  Status->setPalette(pal);
  Status->hide();
  Image2 = botao(Tela3, "Image2", QStringLiteral("<< Retorna"));
  topo->addStretch();
  topo->addWidget(Status);
  topo->addWidget(Image2);
  l->addLayout(topo);
  PageControl3 = new QTabWidget(Tela3);
  PageControl3->setObjectName(QStringLiteral("PageControl3"));
  l->addWidget(PageControl3, 1);
  const QString dica = QStringLiteral("Clique para alterar o registro.");

  // banks
  QWidget* p = pagina(PageControl3, "TabBancos", QStringLiteral("Bancos"));
  auto* g = new QGridLayout(p);
  Banco = texto(p, "Banco", 90);
  Agencia = texto(p, "Agencia", 30);
  Conta = texto(p, "Conta", 30);
  TelefoneBan = texto(p, "TelefoneBan", 30);
  GraBan = grava(p, "GraBan", QStringLiteral("Grava Banco"));
  SpeedButton12 = botao(p, "SpeedButton12", QStringLiteral("Elimina Registro"));
  CanAlt = botao(p, "CanAlt", QStringLiteral("Cancela Alteração"));
  CanAlt->hide();
  DBGCliBan = new ui::DataGrid(p, QStringLiteral("DBGCliBan"));
  DBGCliBan->setToolTip(dica);
  DBGCliBan->setColumns({{QStringLiteral("BANCO"), QStringLiteral("BANCO"), 260},
                         {QStringLiteral("AGENCIA"), QStringLiteral("AGENCIA"), 120},
                         {QStringLiteral("CONTA"), QStringLiteral("CONTA"), 120},
                         {QStringLiteral("TELEFONE"), QStringLiteral("TELEFONE"), 120}});
  campo(g, 0, 0, QStringLiteral("Banco"), Banco, 2);
  campo(g, 0, 2, QStringLiteral("Agencia"), Agencia);
  campo(g, 0, 3, QStringLiteral("Conta"), Conta);
  campo(g, 0, 4, QStringLiteral("Telefone"), TelefoneBan);
  g->addWidget(GraBan, 2, 0);
  g->addWidget(SpeedButton12, 2, 1);
  g->addWidget(CanAlt, 2, 2);
  g->addWidget(DBGCliBan, 3, 0, 1, 5);
  g->setRowStretch(3, 1);

  // commercial references
  p = pagina(PageControl3, "TabRefCom", QStringLiteral("Ref.com."));
  g = new QGridLayout(p);
  NomeRefCom = texto(p, "NomeRefCom", 40);
  EnderecoRefCom = texto(p, "EnderecoRefCom", 40);
  BairroRefCom = texto(p, "BairroRefCom", 30);
  CidadeRefCom = texto(p, "CidadeRefCom", 30);
  SpeedButton9 = botao(p, "SpeedButton9", QStringLiteral("F2"));
  UfRefCom = texto(p, "UfRefCom", 2);
  CepRefCom = mascara(p, "CepRefCom", core::kMascaraCep);
  TelefoneRefCom = texto(p, "TelefoneRefCom", 30);
  BitBtn6 = grava(p, "BitBtn6", QStringLiteral("GRAVA Ref.Com."));
  DelRefCom = botao(p, "DelRefCom", QStringLiteral("Elimina Registro"));
  CanAltRefCom = botao(p, "CanAltRefCom", QStringLiteral("Cancela Alteração"));
  CanAltRefCom->hide();
  DBGrid6 = new ui::DataGrid(p, QStringLiteral("DBGrid6"));
  DBGrid6->setToolTip(dica);
  DBGrid6->setColumns({{QStringLiteral("CODCLI"), QStringLiteral("CODCLI"), 60},
                       {QStringLiteral("NOME"), QStringLiteral("NOME"), 200},
                       {QStringLiteral("ENDERECO"), QStringLiteral("ENDERECO"), 200},
                       {QStringLiteral("TELEFONE"), QStringLiteral("TELEFONE"), 100},
                       {QStringLiteral("CIDADE"), QStringLiteral("CIDADE"), 140},
                       {QStringLiteral("BAIRRO"), QStringLiteral("BAIRRO"), 120},
                       {QStringLiteral("UF"), QStringLiteral("UF"), 40},
                       {QStringLiteral("CEP"), QStringLiteral("CEP"), 80}});
  campo(g, 0, 0, QStringLiteral("Nome"), NomeRefCom, 2);
  campo(g, 0, 2, QStringLiteral("Endereço"), EnderecoRefCom, 2);
  campo(g, 1, 0, QStringLiteral("Bairro"), BairroRefCom);
  campo(g, 1, 1, QStringLiteral("Cidade - F2 consulta"), CidadeRefCom);
  g->addWidget(SpeedButton9, 3, 2);
  campo(g, 1, 3, QStringLiteral("U.f."), UfRefCom);
  campo(g, 2, 0, QStringLiteral("C.e.p."), CepRefCom);
  campo(g, 2, 1, QStringLiteral("Telefone"), TelefoneRefCom);
  g->addWidget(BitBtn6, 6, 0);
  g->addWidget(DelRefCom, 6, 1);
  g->addWidget(CanAltRefCom, 6, 2);
  g->addWidget(DBGrid6, 7, 0, 1, 4);
  g->setRowStretch(7, 1);

  // partners
  p = pagina(PageControl3, "TabSocios", QStringLiteral("Sócios"));
  g = new QGridLayout(p);
  Acionista = texto(p, "Acionista", 90);
  Cnpf = mascara(p, "Cnpf", core::kMascaraCpf);
  Rg = texto(p, "Rg", 18);
  DatNasc = new ui::DateEdit(p);
  DatNasc->setObjectName(QStringLiteral("DatNasc"));
  BotDatNas = botao(p, "BotDatNas", QStringLiteral("..."));
  Cargo = texto(p, "Cargo", 30);
  TelefoneSoc = texto(p, "TelefoneSoc", 30);
  Celular = texto(p, "Celular", 30);
  PerCap = new QLineEdit(p);
  PerCap->setObjectName(QStringLiteral("PerCap"));
  PerCap->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  PerCap->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9,.]*")), PerCap));
  BitBtn1 = grava(p, "BitBtn1", QStringLiteral("Grava Sócio"));
  SpeedButton28 = botao(p, "SpeedButton28", QStringLiteral("Elimina Registro"));
  CanAltSoc = botao(p, "CanAltSoc", QStringLiteral("Cancela Alteração"));
  CanAltSoc->hide();
  DBGrid4 = new ui::DataGrid(p, QStringLiteral("DBGrid4"));
  DBGrid4->setToolTip(dica);
  DBGrid4->setColumns({{QStringLiteral("ACIONISTA"), QStringLiteral("ACIONISTA"), 240},
                       {QStringLiteral("CNPF"), QStringLiteral("CNPF"), 110},
                       {QStringLiteral("RG"), QStringLiteral("RG"), 100},
                       {QStringLiteral("DATNASC"), QStringLiteral("DATNASC"), 90},
                       {QStringLiteral("CARGO"), QStringLiteral("CARGO"), 140},
                       {QStringLiteral("PERCAP"), QStringLiteral("PERCAP"), 80, Qt::AlignRight | Qt::AlignVCenter}});
  campo(g, 0, 0, QStringLiteral("Nome do acionista"), Acionista, 2);
  campo(g, 0, 2, QStringLiteral("Cnpf"), Cnpf);
  campo(g, 0, 3, QStringLiteral("R.G."), Rg);
  auto* dn = new QWidget(p);
  auto* dnl = new QHBoxLayout(dn);
  dnl->setContentsMargins(0, 0, 0, 0);
  dnl->addWidget(DatNasc, 1);
  dnl->addWidget(BotDatNas);
  g->addWidget(new QLabel(QStringLiteral("Data Nascimento"), p), 2, 0);
  g->addWidget(dn, 3, 0);
  campo(g, 1, 1, QStringLiteral("Cargo"), Cargo);
  campo(g, 1, 2, QStringLiteral("Telefone"), TelefoneSoc);
  campo(g, 1, 3, QStringLiteral("Celular"), Celular);
  campo(g, 2, 0, QStringLiteral("Perc.do Capital"), PerCap);
  g->addWidget(BitBtn1, 6, 0);
  g->addWidget(SpeedButton28, 6, 1);
  g->addWidget(CanAltSoc, 6, 2);
  g->addWidget(DBGrid4, 7, 0, 1, 4);
  g->setRowStretch(7, 1);

  // financial sheet
  p = pagina(PageControl3, "TabComFic", QStringLiteral("Complemento"));
  g = new QGridLayout(p);
  auto dinheiro = [p](const char* name) {
    auto* m = new ui::MoneyEdit(p);
    m->setObjectName(QString::fromLatin1(name));
    m->setMaxLength(18);
    return m;
  };
  CapitalInicial = dinheiro("CapitalInicial");
  JunCom = texto(p, "JunCom", 18);
  CapitalGiro = dinheiro("CapitalGiro");
  RamAti = texto(p, "RamAti", 30);
  EstoqueAtual = dinheiro("EstoqueAtual");
  DatFun = new ui::DateEdit(p);
  DatFun->setObjectName(QStringLiteral("DatFun"));
  Credito = dinheiro("Credito");
  ObsCom = texto(p, "ObsCom", 120);
  GavaCom = grava(p, "GavaCom", QStringLiteral("Grava Complemento"));
  DelCom = botao(p, "DelCom", QStringLiteral("Elimina Registro"));
  campo(g, 0, 0, QStringLiteral("Capital Incial"), CapitalInicial);
  campo(g, 0, 1, QStringLiteral("Nr.Junta Comercial"), JunCom);
  campo(g, 1, 0, QStringLiteral("Capital Giro"), CapitalGiro);
  campo(g, 1, 1, QStringLiteral("Ramo Atividade"), RamAti);
  campo(g, 2, 0, QStringLiteral("Estoque Atual"), EstoqueAtual);
  campo(g, 2, 1, QStringLiteral("Data de fundação"), DatFun);
  campo(g, 3, 0, QStringLiteral("Credito"), Credito);
  campo(g, 3, 1, QStringLiteral("Observação"), ObsCom);
  g->addWidget(GavaCom, 8, 0);
  g->addWidget(DelCom, 8, 1);
  g->setRowStretch(9, 1);

  // electronic invoice
  p = pagina(PageControl3, "TabNotaFiscal", QStringLiteral("Nota Fiscal Eletronica"));
  g = new QGridLayout(p);
  SitNotFisEle = new ui::RadioGroup(QStringLiteral("Situacao da NFe"),
                                    {QStringLiteral("Regime especial tributário"), QStringLiteral("Simples Nacional"),
                                     QStringLiteral("Normal")},
                                    p, QStringLiteral("SitNotFisEle"));
  SitNotFisEle->setItemIndex(-1);
  EmaNotFisEle = minusculas(p, "EmaNotFisEle", 50);
  BitBtn2 = grava(p, "BitBtn2", QStringLiteral("Grava Nota Fiscal"));
  BitBtn3 = grava(p, "BitBtn3", QStringLiteral("Tira configuração de todos os clientes"));
  SpeedButton1 = botao(p, "SpeedButton1", QStringLiteral("Elimina Registro"));
  g->addWidget(SitNotFisEle, 0, 0, 1, 2);
  campo(g, 1, 0, QStringLiteral("Email para nota fiscal eletrônica"), EmaNotFisEle, 2);
  g->addWidget(BitBtn2, 4, 0);
  g->addWidget(BitBtn3, 4, 1);
  g->addWidget(SpeedButton1, 5, 0);
  g->setRowStretch(6, 1);
  Tela3->hide();

  connect(Image2, &QToolButton::clicked, this, &TRepForDet008::VoltaPrincipal);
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
  connect(SpeedButton9, &QToolButton::clicked, this, [this] { ConsultaCidade(3); });
  connect(GavaCom, &QPushButton::clicked, this, &TRepForDet008::GravaComplemento);
  connect(DelCom, &QToolButton::clicked, this, &TRepForDet008::DelComClick);
  connect(BitBtn2, &QPushButton::clicked, this, &TRepForDet008::GravaNotaFiscal);
  connect(BitBtn3, &QPushButton::clicked, this, &TRepForDet008::BitBtn3Click);
  connect(SpeedButton1, &QToolButton::clicked, this, &TRepForDet008::SpeedButton1Click);
}

void TRepForDet008::ContatosClick() {
  mostra(Tela3);
  PageControl3->setCurrentIndex(0);
  Banco->setFocus(Qt::OtherFocusReason);
}

void TRepForDet008::reabreLista(ui::DataGrid* g, const QString& tabela) {
  g->open(principal(), QStringLiteral("select * from ") + tabela + QStringLiteral(" where CodCli = ") +
                           QString::number(Cod) + QStringLiteral(" ORDER BY CODCLI, SEQ"));
  g->last();
}

void TRepForDet008::alterando(QToolButton* cancela, bool sim) {
  cancela->setVisible(sim);
  Status->setVisible(sim || (CanAlt->isVisible() && cancela != CanAlt) ||
                     (CanAltRefCom->isVisible() && cancela != CanAltRefCom) ||
                     (CanAltSoc->isVisible() && cancela != CanAltSoc));
}

void TRepForDet008::limpaSatelites() {
  for (QLineEdit* e : {Banco, Agencia, Conta, TelefoneBan, NomeRefCom, EnderecoRefCom, BairroRefCom, CidadeRefCom,
                       UfRefCom, TelefoneRefCom, Acionista, Rg, Cargo, TelefoneSoc, Celular, PerCap, JunCom, RamAti,
                       ObsCom})
    e->clear();
  for (ui::MaskedEdit* e : {CepRefCom, Cnpf}) e->clear();
  DatNasc->clear();
  DatFun->clear();
  for (ui::MoneyEdit* m : {CapitalInicial, CapitalGiro, EstoqueAtual, Credito}) m->clear();
  SeqBan = SeqRefCom = SeqSoc = 0;
  for (QToolButton* b : {CanAlt, CanAltRefCom, CanAltSoc}) b->hide();
  Status->hide();
}

void TRepForDet008::CarregaSatelites() {
  limpaSatelites();
  reabreLista(DBGCliBan, QStringLiteral("CLIBAN"));
  reabreLista(DBGrid6, QStringLiteral("CLIREFCOM"));
  reabreLista(DBGrid4, QStringLiteral("CLISOC"));
  CodCom = 0;
  try {
    db::Query q(principal(), QStringLiteral("select * from CLICOMFIC where CodCli = :C"));
    q.bind(QStringLiteral("C"), Cod).exec();
    if (q.next()) {
      CodCom = q.toInt(QStringLiteral("CODCLI"));
      CapitalInicial->setValue(q.toMoney(QStringLiteral("CAPITALINICIAL")));
      CapitalGiro->setValue(q.toMoney(QStringLiteral("CAPITALGIRO")));
      EstoqueAtual->setValue(q.toMoney(QStringLiteral("ESTOQUEATUAL")));
      Credito->setValue(q.toMoney(QStringLiteral("CREDITO")));
      JunCom->setText(q.toText(QStringLiteral("JUNCOM"), QStringLiteral("..")));
      RamAti->setText(q.toText(QStringLiteral("RAMATI"), QStringLiteral("..")));
      ObsCom->setText(q.toText(QStringLiteral("OBSERVACAO"), QStringLiteral("..")));
      const QDate d = q.toDate(QStringLiteral("DATFUN"));
      if (d.isValid()) DatFun->setDate(d);
      else DatFun->setStoredText(QStringLiteral("00/00/0000"));
    }
  } catch (const db::Error&) {
    CodCom = 0;
  }
  SitNotFisEle->setItemIndex(-1);
  EmaNotFisEle->clear();
  CodNotFis = 0;
  try {
    if (const auto nfe = registry::cliente::leNotaFiscal(principal(), Cod)) {
      CodNotFis = Cod;
      SitNotFisEle->setItemIndex(nfe->sitNot);
      EmaNotFisEle->setText(nfe->email);
      NotFiscEletTela1->setText(nfe->email);
    }
  } catch (const db::Error&) {
  }
}

void TRepForDet008::DBGCliBanCellClick() {
  if (!DBGCliBan->hasCurrent()) return;
  SeqBan = DBGCliBan->currentValue(QStringLiteral("SEQ")).toInt();
  Banco->setText(doGrid(DBGCliBan, "BANCO"));
  Agencia->setText(doGrid(DBGCliBan, "AGENCIA"));
  Conta->setText(doGrid(DBGCliBan, "CONTA"));
  TelefoneBan->setText(doGrid(DBGCliBan, "TELEFONE"));
  Banco->setFocus(Qt::OtherFocusReason);
  alterando(CanAlt, true);
}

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
  NomeRefCom->setFocus(Qt::OtherFocusReason);
  alterando(CanAltRefCom, true);
}

void TRepForDet008::DBGrid4CellClick() {
  if (!DBGrid4->hasCurrent()) return;
  SeqSoc = DBGrid4->currentValue(QStringLiteral("SEQ")).toInt();
  Acionista->setText(doGrid(DBGrid4, "ACIONISTA"));
  Cnpf->setStoredText(doGrid(DBGrid4, "CNPF"));
  Rg->setText(doGrid(DBGrid4, "RG"));
  const QString nasc = doGrid(DBGrid4, "DATNASC");
  DatNasc->setStoredText(nasc == QLatin1String("..") || nasc.trimmed().remove(QLatin1Char('/')).trimmed().isEmpty()
                             ? QStringLiteral("00/00/0000")
                             : nasc);
  Cargo->setText(doGrid(DBGrid4, "CARGO"));
  TelefoneSoc->setText(doGrid(DBGrid4, "TELEFONE"));
  Celular->setText(doGrid(DBGrid4, "CELULAR"));
  const QVariant pc = DBGrid4->currentValue(QStringLiteral("PERCAP"));
  PerCap->setText(pc.isNull() || !pc.isValid() ? QStringLiteral("0")
                                               : core::formatFloat(QStringLiteral("####,##0.00"), pc.toDouble()));
  Acionista->setFocus(Qt::OtherFocusReason);
  alterando(CanAltSoc, true);
}

void TRepForDet008::CanAltClick() {
  reabreLista(DBGCliBan, QStringLiteral("CLIBAN"));
  SeqBan = 0;
  for (QLineEdit* e : {Banco, Agencia, Conta, TelefoneBan}) e->clear();
  Banco->setFocus(Qt::OtherFocusReason);
  alterando(CanAlt, false);
}

void TRepForDet008::CanAltRefComClick() {
  reabreLista(DBGrid6, QStringLiteral("CLIREFCOM"));
  SeqRefCom = 0;
  for (QLineEdit* e : {NomeRefCom, EnderecoRefCom, BairroRefCom, CidadeRefCom, UfRefCom, TelefoneRefCom}) e->clear();
  CepRefCom->clear();
  NomeRefCom->setFocus(Qt::OtherFocusReason);
  alterando(CanAltRefCom, false);
}

void TRepForDet008::CanAltSocClick() {
  reabreLista(DBGrid4, QStringLiteral("CLISOC"));
  SeqSoc = 0;
  for (QLineEdit* e : {Acionista, Rg, Cargo, TelefoneSoc, Celular, PerCap}) e->clear();
  Cnpf->clear();
  DatNasc->clear();
  Acionista->setFocus(Qt::OtherFocusReason);
  alterando(CanAltSoc, false);
}

void TRepForDet008::GravaBanco() {
  if (clienteMostrado() == 0) {
    Mensagem(QStringLiteral("Cliente não existe!! - Voce deve cadastrar pelo menos um cliente"));
    return;
  }
  for (QLineEdit* e : {Banco, Conta, Agencia, TelefoneBan})
    if (e->text().isEmpty()) e->setText(QStringLiteral(".."));
  const bool novo = SeqBan == 0;
  try {
    registry::cliente::gravaSatelite(principal(), QStringLiteral("CLIBAN"), Cod, SeqBan,
                                     {{QStringLiteral("BANCO"), Banco->text()},
                                      {QStringLiteral("CONTA"), Conta->text()},
                                      {QStringLiteral("AGENCIA"), Agencia->text()},
                                      {QStringLiteral("TELEFONE"), TelefoneBan->text()}});
  } catch (const db::Error& e) {
    if (novo) Mensagem(QStringLiteral("AO INSIRIR CÓDIGO: ") + QString::number(Cod) + QStringLiteral(" - HOUVE ERRO"));
    else ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
    return;
  }
  AtualizaCliente();
  mostra(Tela3);
  PageControl3->setCurrentIndex(0);
  Banco->setFocus(Qt::OtherFocusReason);
}

void TRepForDet008::GravaRefCom() {
  if (clienteMostrado() == 0) {
    Mensagem(QStringLiteral("Cliente não existe!! - Voce deve cadastrar pelo menos um cliente"));
    return;
  }
  for (QLineEdit* e : {NomeRefCom, EnderecoRefCom, CidadeRefCom, TelefoneRefCom, UfRefCom, BairroRefCom})
    if (e->text().isEmpty()) e->setText(QStringLiteral(".."));
  try {
    registry::cliente::gravaSatelite(principal(), QStringLiteral("CLIREFCOM"), Cod, SeqRefCom,
                                     {{QStringLiteral("NOME"), NomeRefCom->text()},
                                      {QStringLiteral("ENDERECO"), EnderecoRefCom->text()},
                                      {QStringLiteral("TELEFONE"), TelefoneRefCom->text()},
                                      {QStringLiteral("CIDADE"), CidadeRefCom->text()},
                                      {QStringLiteral("BAIRRO"), BairroRefCom->text()},
                                      {QStringLiteral("UF"), UfRefCom->text()},
                                      {QStringLiteral("CEP"), CepRefCom->storedText()}});
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
    return;
  }
  AtualizaCliente();
  mostra(Tela3);
  PageControl3->setCurrentIndex(1);
  NomeRefCom->setFocus(Qt::OtherFocusReason);
}

void TRepForDet008::GravaSocio() {
  if (clienteMostrado() == 0) {
    Mensagem(QStringLiteral("Cliente não existe!! - Voce deve cadastrar pelo menos um cliente"));
    return;
  }
  if (!core::ValidaCpf(Cnpf->storedText())) {
    Mensagem(QStringLiteral("CNPF inválido!"));
    foca(Cnpf);
    return;
  }
  if (!semData(DatNasc) && !DatNasc->date().isValid()) {
    Mensagem(QStringLiteral("Data Inválida!"));
    foca(DatNasc);
    return;
  }
  for (QLineEdit* e : {Acionista, Rg, Cargo, TelefoneSoc, Celular})
    if (e->text().isEmpty()) e->setText(QStringLiteral(".."));
  QString pc;
  for (QChar c : PerCap->text())
    if (c.isDigit() || c == QLatin1Char(',')) pc += c;
  if (pc.isEmpty()) pc = QStringLiteral("0,00");
  const double percentual = core::parseBrMoney(pc).value_or(core::Money{}).toDouble();
  try {
    registry::cliente::gravaSatelite(principal(), QStringLiteral("CLISOC"), Cod, SeqSoc,
                                     {{QStringLiteral("ACIONISTA"), Acionista->text()},
                                      {QStringLiteral("CNPF"), Cnpf->storedText()},
                                      {QStringLiteral("RG"), Rg->text()},
                                      {QStringLiteral("DATNASC"), DatNasc->storedText()},
                                      {QStringLiteral("CARGO"), Cargo->text()},
                                      {QStringLiteral("PERCAP"), percentual},
                                      {QStringLiteral("TELEFONE"), TelefoneSoc->text()},
                                      {QStringLiteral("CELULAR"), Celular->text()}});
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

template <typename Grid>
bool linhaDoCliente(Grid* g, int cod, int* seq) {
  if (!g->hasCurrent()) return false;
  if (g->currentValue(QStringLiteral("CODCLI")).toInt() != cod) return false;
  *seq = g->currentValue(QStringLiteral("SEQ")).toInt();
  return true;
}

}  // namespace

void TRepForDet008::EliminaBanco() {
  int seq = 0;
  if (!linhaDoCliente(DBGCliBan, Cod, &seq)) return;
  try {
    registry::cliente::eliminaSatelite(principal(), QStringLiteral("CLIBAN"), Cod, seq);
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
    return;
  }
  CanAltClick();
  Mensagem(QStringLiteral("Registro Excluído!"));
}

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
  CanAltSocClick();
  Mensagem(QStringLiteral("Registro Excluído!"));
}

void TRepForDet008::GravaComplemento() {
  if (clienteMostrado() == 0) {
    Mensagem(QStringLiteral("Cliente não existe!! - Voce deve cadastrar pelo menos um cliente"));
    return;
  }
  if (!semData(DatFun) && !DatFun->date().isValid()) {
    Mensagem(QStringLiteral("Data Inválida!"));
    foca(DatFun);
    return;
  }
  for (QLineEdit* e : {JunCom, RamAti, ObsCom})
    if (e->text().isEmpty()) e->setText(QStringLiteral(".."));
  for (ui::MoneyEdit* m : {CapitalInicial, CapitalGiro, EstoqueAtual, Credito}) m->normalise();
  registry::cliente::Complemento c;
  c.capitalInicial = CapitalInicial->value();
  c.capitalGiro = CapitalGiro->value();
  c.estoqueAtual = EstoqueAtual->value();
  c.credito = Credito->value();
  c.junCom = JunCom->text();
  c.ramAti = RamAti->text();
  c.observacao = ObsCom->text();
  c.datFun = semData(DatFun) ? QDate() : DatFun->date();
  try {
    if (registry::cliente::gravaComplemento(principal(), Cod, CodCom != 0, c) ==
        registry::cliente::ResultadoComplemento::JaIncluso) {
      Mensagem(QStringLiteral("Registro já incluso!"));
      return;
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

void TRepForDet008::DelComClick() {
  if (clienteMostrado() == 0) return;
  try {
    registry::cliente::eliminaComplemento(principal(), Cod);
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
    return;
  }
  CodCom = 0;
  for (ui::MoneyEdit* m : {CapitalInicial, CapitalGiro, EstoqueAtual, Credito}) m->clear();
  for (QLineEdit* e : {JunCom, RamAti, ObsCom}) e->clear();
  DatFun->clear();
  CapitalInicial->setFocus(Qt::OtherFocusReason);
  Mensagem(QStringLiteral("Registro Excluído!"));
}

void TRepForDet008::GravaNotaFiscal() {
  if (clienteMostrado() == 0) {
    Mensagem(QStringLiteral("Cliente não existe!! - Voce deve cadastrar pelo menos um cliente"));
    return;
  }
  if (EmaNotFisEle->text().isEmpty()) EmaNotFisEle->setText(QStringLiteral(".."));
  try {
    registry::cliente::gravaNotaFiscal(principal(), Cod, {SitNotFisEle->itemIndex(), EmaNotFisEle->text()});
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
    return;
  }
  AtualizaCliente();
  Mensagem(QStringLiteral("DADOS DE NOTA FISCAL GRAVADO COM SUCESSO!!!"));
  mostra(Tela3);
  PageControl3->setCurrentIndex(4);
  EmaNotFisEle->setFocus(Qt::OtherFocusReason);
}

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

void TRepForDet008::BitBtn3Click() {
  try {
    registry::cliente::tiraConfiguracaoNotaFiscal(principal());
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
    return;
  }
  if (CodNotFis != 0) SitNotFisEle->setItemIndex(-1);
}
