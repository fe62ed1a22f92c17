#include "billing/RepIteDet079.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QCoreApplication>
#include <QTableView>
#include <QVBoxLayout>

#include "app/MapaPlanilha.h"
#include "billing/PlanilhaTitulos.h"
#include "platform/excel/ModeloFolha.h"
#include "platform/excel/NovaPlanilha.h"

#include "app/RegistryForm.h"
#include "app/WindowRegistry.h"
#include "billing/BaixaTitulo.h"
#include "billing/CorridaPlanilha.h"
#include "billing/RegrasComissao.h"
#include "data/DataModule.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fields.h"
#include "platform/ui/RadioGroup.h"

namespace bt = billing::titulo;
using data::Where;

namespace {

const QString kNotaNaoEncontrada = QStringLiteral("NOTA NÃO ENCONTRADA");

app::RegistroPorRepresentadaForm::Config titulos() {
  app::RegistroPorRepresentadaForm::Config c;
  c.table = QStringLiteral("DEBCLI");
  c.order = {QStringLiteral("DATAVENCIMENTO"), QStringLiteral("TITULO")};
  c.campo = "Rep";
  c.rotulo = QStringLiteral("Representada");
  c.grade = "DBGrid1";
  c.colunas = {{QStringLiteral("TITULO"), QStringLiteral("Titulo"), 90},
               {QStringLiteral("NRPEDIDO"), QStringLiteral("Pedido"), 70},
               {QStringLiteral("NF"), QStringLiteral("Nf."), 80},
               {QStringLiteral("DATAVENCIMENTO"), QStringLiteral("Dt.Vcto."), 80},
               {QStringLiteral("VALOR"), QStringLiteral("Valor"), 100},
               {QStringLiteral("DATAPAGAMENTO"), QStringLiteral("Dt.Pgto."), 80},
               {QStringLiteral("DOCUMENTO"), QStringLiteral("Documento"), 120}};
  return c;
}

QFrame* painel(QWidget* pai, const char* nome) {
  auto* f = new QFrame(pai);
  f->setObjectName(QString::fromLatin1(nome));
  f->setFrameShape(QFrame::StyledPanel);
  f->hide();
  return f;
}

}  // namespace

TRepForDet079::TRepForDet079(QWidget* parent)
    : RegistroPorRepresentadaForm(79, QStringLiteral("Baixa Débitos dos clientes - 079"), titulos(), parent) {
  Rep = campoRepresentada();
  Rep->setToolTip(QStringLiteral("Esccolha a representada ou zero para todas."));
  DBGrid1 = grade();
  DBGrid1->setColumnFormat(4, QStringLiteral("##,###,##0.00"));
  NF = campos().text("NF", QStringLiteral("Nota fiscal"), nullptr, 60);
  Pesquisa = campos().button(campos().buttonRow(), "Pesquisa", QStringLiteral("Pesquisa"));
  Sit = campos().radio("Sit", QStringLiteral("Tipo de título"),
                       {QStringLiteral("Todos"), QStringLiteral("Somente os em abertos"), QStringLiteral("Somente os pagos")});
  Sit->setItemIndex(1);
  NomCli = campos().note("NomCli", QString());
  NomCli->setStyleSheet(QStringLiteral("color: red"));

  // the settlement panel
  Tela3 = painel(body(), "Tela3");
  app::FormBuilder t3(this, Tela3, 2);
  DatPag = t3.date("DatPag", QStringLiteral("Data do pagamento"));
  ValEnt = t3.money("ValEnt", QStringLiteral("Valor Entregue"));
  Documento = t3.text("Documento", QStringLiteral("Documento"), nullptr, 20);
  app::CodeField::Config cv;
  cv.lookup = 9;
  cv.table = QStringLiteral("VENDEDOR");
  cv.name = QStringLiteral("NOME");
  cv.notFound = QStringLiteral("Registro Inexiste");
  cv.emptyOpensLookup = true;
  m_ven = t3.code("CodVen", QStringLiteral("Vendedor"), cv, "SpeedButton5", "NomVen");
  CodVen = m_ven->edit();
  NomVen = m_ven->nameLabel();
  PerRepMud = t3.text("PerRepMud", QStringLiteral("Perc.Rep."), nullptr, 10, ui::TextCase::AsTyped);
  PerVenMud = t3.text("PerVenMud", QStringLiteral("Perc.vend"), nullptr, 10, ui::TextCase::AsTyped);
  DatDia = t3.check("DatDia", QStringLiteral("Que a data de pagamento seja a data do dia"));
  auto* linha = t3.buttonRow();
  Efetiva = t3.button(linha, "Efetiva", QStringLiteral("Efetiva"));
  CanT3 = t3.button(linha, "CanT3", QStringLiteral("Cancela"));
  t3.finish();

  // the commission movements and the invoices of every manufacturer
  DBGrid2 = ui::dataGrid(body(), "DBGrid2",
                         {{QStringLiteral("PEDIDO"), QStringLiteral("Pedido"), 70},
                          {QStringLiteral("DATAMOVIMENTO"), QStringLiteral("Data Mov."), 80},
                          {QStringLiteral("NF"), QStringLiteral("Titulo"), 90},
                          {QStringLiteral("COMISSAOPEDIDO"), QStringLiteral("Comissão"), 100},
                          {QStringLiteral("PERREP"), QStringLiteral("Per.rep"), 70},
                          {QStringLiteral("PERVEN"), QStringLiteral("Per. ven"), 70}});
  DBGrid2->setColumnFormat(3, QStringLiteral("##,###,##0.00"));
  TelNfPed = painel(body(), "TelNfPed");
  auto* v = new QVBoxLayout(TelNfPed);
  DBGrid4 = ui::dataGrid(TelNfPed, "DBGrid4",
                         {{QStringLiteral("NF"), QStringLiteral("N.f."), 90},
                          {QStringLiteral("REP"), QStringLiteral("Cod. Reprs."), 80},
                          {QStringLiteral("PEDIDO"), QStringLiteral("Pedido"), 70},
                          {QStringLiteral("DATAPEDIDO"), QStringLiteral("Dt. pedido"), 90}});
  v->addWidget(DBGrid4);
  SpeedButton4 = ui::pushButton(TelNfPed, "SpeedButton4", QStringLiteral("FECHA"));
  v->addWidget(SpeedButton4);
  SpeedButton11 = ui::pushButton(body(), "SpeedButton11", QStringLiteral("Ciclo do pedido"));
  // the settlement from a sheet
  TelaExcel = painel(body(), "TelaExcel");
  {
    auto* tv = new QVBoxLayout(TelaExcel);
    tv->addWidget(new QLabel(QStringLiteral("Parâmetro do excel"), TelaExcel));
    auto* h = new QHBoxLayout;
    tv->addLayout(h, 1);
    m_mapa = new app::planilha::ModeloMapa(billing::planilhatitulos::mapa(), QStringLiteral("Campos do pedido"), false,
                                           this);
    DBGrid3 = new QTableView(TelaExcel);
    DBGrid3->setObjectName(QStringLiteral("DBGrid3"));
    DBGrid3->setModel(m_mapa);
    h->addWidget(DBGrid3, 1);
    MostraPlanilha = painel(TelaExcel, "MostraPlanilha");
    auto* mp = new QVBoxLayout(MostraPlanilha);
    m_folha = new excel::ModeloFolha(this);
    StringGrid1 = new QTableView(MostraPlanilha);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->setModel(m_folha);
    mp->addWidget(StringGrid1, 1);
    SpeedButton40 = ui::pushButton(MostraPlanilha, "SpeedButton40", QStringLiteral("FECHA"));
    mp->addWidget(SpeedButton40);
    h->addWidget(MostraPlanilha, 2);
    auto* li = new QHBoxLayout;
    tv->addLayout(li);
    li->addWidget(new QLabel(QStringLiteral("Digite a partir de qual linha"), TelaExcel));
    Inicio = ui::digitsEdit(TelaExcel, "Inicio", 6);
    li->addWidget(Inicio);
    li->addStretch(1);
    auto* bt = new QHBoxLayout;
    tv->addLayout(bt);
    SpeedButton1 = ui::pushButton(TelaExcel, "SpeedButton1", QStringLiteral("PROCESSA"));
    SpeedButton39 = ui::pushButton(TelaExcel, "SpeedButton39", QStringLiteral("MOSTRA PLANILHA"));
    SpeedButton44 = ui::pushButton(TelaExcel, "SpeedButton44", QStringLiteral("CANCELA"));
    LimpaDados = ui::pushButton(TelaExcel, "LimpaDados", QStringLiteral("Limpa dados"));
    SpeedButton2 = ui::pushButton(TelaExcel, "SpeedButton2", QStringLiteral("Extorna a parcela da planilha"));
    for (QPushButton* b : {SpeedButton1, SpeedButton39, SpeedButton44, LimpaDados, SpeedButton2}) bt->addWidget(b);
  }
  BaiExc = ui::pushButton(body(), "BaiExc", QStringLiteral("Baixa pelo excel"));
  connect(BaiExc, &QPushButton::clicked, this, &TRepForDet079::BaiExcClick);
  connect(LimpaDados, &QPushButton::clicked, this, &TRepForDet079::LimpaDadosClick);
  connect(SpeedButton1, &QPushButton::clicked, this, [this] { ProcessaPlanilha(false); });
  connect(SpeedButton2, &QPushButton::clicked, this, [this] { ProcessaPlanilha(true); });
  connect(SpeedButton44, &QPushButton::clicked, this, &TRepForDet079::SpeedButton44Click);
  connect(SpeedButton39, &QPushButton::clicked, this, [this] {
    CarregaPlanilha();
    AbrExe = 1;
    MostraPlanilha->show();
    DBGrid3->setFocus(Qt::OtherFocusReason);
  });
  connect(SpeedButton40, &QPushButton::clicked, this, [this] {
    MostraPlanilha->hide();
    Inicio->setFocus(Qt::OtherFocusReason);
  });
  abaixo()->addWidget(TelaExcel);
  abaixo()->addWidget(Tela3);
  abaixo()->addWidget(TelNfPed);
  abaixo()->addWidget(DBGrid2);
  auto* rodape = new QHBoxLayout;
  rodape->addWidget(SpeedButton11);
  rodape->addWidget(BaiExc);
  rodape->addStretch(1);
  abaixo()->addLayout(rodape);

  encadeia({Rep, NF, Pesquisa});
  encadeia({DatPag, ValEnt, Documento, CodVen, PerRepMud, PerVenMud, Efetiva});
  setEscTarget(NF, Rep);
  setEscTarget(ValEnt, DatPag);
  setEscTarget(Documento, ValEnt);
  setEscTarget(PerVenMud, PerRepMud);
  setEscTarget(Efetiva, Documento);
  setPrimeiroCampo(NF);
  app::entradaSaida(
      this, NF,
      [this] {
        Tela3->hide();
        DBGrid1->clearRows();
        DBGrid2->hide();
      },
      [this] {
        if (RepT != 0) listaComissoes(NF->text());
        return true;
      });
  setExitCheck(CodVen, [this] {
    if (!m_ven->check()) return false;
    if (m_pedido != 0) bt::mudaVendedor(data::DMTab(), m_pedido, m_ven->code());
    return true;
  });
  setExitCheck(PerRepMud, [this] { return PercentualExit(PerRepMud); });
  setExitCheck(PerVenMud, [this] { return PercentualExit(PerVenMud); });
  connect(Pesquisa, &QPushButton::clicked, this, &TRepForDet079::PesquisaClick);
  connect(DBGrid1, &QAbstractItemView::clicked, this, [this] { AbreBaixaTitulo(); });
  connect(Efetiva, &QPushButton::clicked, this, &TRepForDet079::EfetivaClick);
  connect(CanT3, &QPushButton::clicked, this, &TRepForDet079::CanT3Click);
  // the user's click only: a box ticked from code must not rewrite PAREMP 38
  connect(DatDia, &QCheckBox::clicked, this, &TRepForDet079::DatDiaClick);
  setFocusInAction(DatPag, [this] {
    if (DatDia->isChecked()) DatPag->setDate(QDate::currentDate());
  });
  connect(DBGrid4, &QAbstractItemView::clicked, this, &TRepForDet079::DBGrid4CellClick);
  connect(SpeedButton4, &QPushButton::clicked, this, [this] {
    TelNfPed->hide();
    NF->setFocus(Qt::OtherFocusReason);
  });
  connect(SpeedButton11, &QPushButton::clicked, this, &TRepForDet079::SpeedButton11Click);
  resize(900, 700);
  finishCreation();
}

void TRepForDet079::FormActivate() {
  if (JaFez == 0) PorExc = 0;
  JaFez = 1;
  Rep->setFocus(Qt::OtherFocusReason);
}

void TRepForDet079::representadaEntra() {
  Tela3->hide();
  NomCli->clear();
  DBGrid2->clearRows();
  DBGrid1->clearRows();
  NF->clear();
  LR->clear();
}

void TRepForDet079::representadaLida(int rep) {
  RepT = rep;
  if (rep == 0 || PorExc == 1) return;
  app::abreGrade(DBGrid2, QStringLiteral("COMVEN"), Where::eq("CODIGOREPRESENTADA", rep),
                 {QStringLiteral("DATAMOVIMENTO")});
  DBGrid2->last();
}

void TRepForDet079::listaComissoes(const QString& nf) {
  app::abreGrade(DBGrid2, QStringLiteral("COMVEN"), Where::eq("CODIGOREPRESENTADA", RepT).andEq("NF", nf),
                 {QStringLiteral("DATAMOVIMENTO")});
  DBGrid2->last();
  DBGrid2->show();
}

void TRepForDet079::PesquisaClick() {
  Tela3->hide();
  RepT = representadaDoCampo();
  if (RepT == 0) {
    app::abreGrade(DBGrid4, QStringLiteral("NFPED"), Where().add("NF", Where::Op::Containing, NF->text()),
                   {QStringLiteral("NF")});
    TelNfPed->show();
    DBGrid4->setFocus(Qt::OtherFocusReason);
    return;
  }
  Where w = Where::eq("REPRESENTADA", RepT).andEq("NF", NF->text());
  if (Sit->itemIndex() == 1) w.andEq("SITUACAO", 0);
  if (Sit->itemIndex() == 2) w.andEq("SITUACAO", 1);
  listaGrade(w);
  if (!DBGrid1->hasCurrent()) {
    Mensagem(kNotaNaoEncontrada);
    NF->setFocus(Qt::OtherFocusReason);
    return;
  }
  NomCli->setText(bt::nomeCliente(data::DMTab(), DBGrid1->currentValue(QStringLiteral("CODCLI")).toInt()));
  DBGrid1->setFocus(Qt::OtherFocusReason);
}

void TRepForDet079::DBGrid4CellClick() {
  if (!DBGrid4->hasCurrent()) return;
  NF->setText(DBGrid4->currentValue(QStringLiteral("NF")).toString());
  poeRepresentada(DBGrid4->currentValue(QStringLiteral("REP")));
  RepT = representadaDoCampo();
  TelNfPed->hide();
  NF->setFocus(Qt::OtherFocusReason);
}

bool TRepForDet079::AbreBaixaTitulo() {
  if (!DBGrid1->hasCurrent()) return false;
  const auto a = bt::abrePainel(data::DMTab(), DBGrid1->currentValue(QStringLiteral("REPRESENTADA")).toInt(),
                                DBGrid1->currentValue(QStringLiteral("SEQ")).toInt(), QDate::currentDate());
  if (!a.painel) {
    Mensagem(a.mensagem);
    DBGrid1->setFocus(Qt::OtherFocusReason);
    return false;
  }
  const bt::Painel& p = *a.painel;
  m_pedido = p.pedido;
  m_representadaPedido = p.representada;
  DatDia->setChecked(p.dataDoDia || PorExc == 1);
  DatPag->setDate(p.pagamento);
  ValEnt->setValue(p.valor);
  CodVen->setText(QString::number(p.vendedor));
  NomVen->setText(p.nomeVendedor);
  PerRepMud->setText(billing::regras::mostraPercentual(p.perRep));
  PerVenMud->setText(billing::regras::mostraPercentual(p.perVen));
  Documento->setText(PorExc == 1 ? QStringLiteral("Por Exc") : QString());
  Tela3->show();
  if (PorExc != 1) DatPag->setFocus(Qt::OtherFocusReason);
  return true;
}

bool TRepForDet079::PercentualExit(QLineEdit* campo) {
  // text that is not a number counts as 0
  campo->setText(billing::regras::mostraPercentual(billing::regras::percentual(campo->text()).value_or(core::Money())));
  if (m_pedido != 0)
    bt::mudaPercentuais(data::DMTab(), m_pedido, billing::regras::percentual(PerRepMud->text()).value_or(core::Money()),
                        billing::regras::percentual(PerVenMud->text()).value_or(core::Money()));
  return true;
}

void TRepForDet079::DatDiaClick() {
  if (PorExc == 1 || m_representadaPedido == 0) return;
  try {
    bt::gravaDataDoDia(data::DMTab(), m_representadaPedido, DatDia->isChecked());
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
  }
}

void TRepForDet079::EfetivaClick() {
  if (!DBGrid1->hasCurrent()) return;
  bt::BaixaTitulo b;
  b.representada = DBGrid1->currentValue(QStringLiteral("REPRESENTADA")).toInt();
  b.seq = DBGrid1->currentValue(QStringLiteral("SEQ")).toInt();
  b.pagamento = DatPag->date();
  b.recebido = ValEnt->value();
  b.documento = Documento->text();
  b.perRep = billing::regras::percentual(PerRepMud->text()).value_or(core::Money());
  b.perVen = billing::regras::percentual(PerVenMud->text()).value_or(core::Money());
  try {
    const auto r = bt::baixaTitulo(data::DMTab(), b, [](const QString& t) {
      return ui::Dialogs::question(t, ui::Buttons::YesNoCancel);
    });
    if (!r.gravado && !r.mensagem.isEmpty()) {
      Mensagem(r.mensagem);
      return;
    }
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
    return;
  }
  Tela3->hide();
  PesquisaClick();
  // every movement, the new one last (a title's movement carries the title, not the invoice)
  app::abreGrade(DBGrid2, QStringLiteral("COMVEN"), {}, {QStringLiteral("ID")});
  DBGrid2->last();
  DBGrid2->show();
  DBGrid1->setFocus(Qt::OtherFocusReason);
}

void TRepForDet079::CanT3Click() {
  Tela3->hide();
  DBGrid1->setFocus(Qt::OtherFocusReason);
}

void TRepForDet079::SpeedButton11Click() {
  const int pedido = DBGrid1->hasCurrent() ? DBGrid1->currentValue(QStringLiteral("NRPEDIDO")).toInt() : 0;
  if (pedido == 0) {
    Mensagem(QStringLiteral(" VC DEVE BUSACAR O PEDIDO PARA A CONSULTA"));
    NF->setFocus(Qt::OtherFocusReason);
    return;
  }
  app::WindowRegistry::instance().showModal(83, {{QStringLiteral("Pedido"), pedido}});
  PesquisaClick();
}

// ---------------------------------------------------------------- from a sheet

void TRepForDet079::BaiExcClick() {
  PorExc = 1;
  try {
    billing::planilhatitulos::preparaMapa(data::DMTab());
    m_mapa->carrega(app::planilha::conexao(data::DMTab(), billing::planilhatitulos::mapa()));
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
    return;
  }
  TelaExcel->show();
  DBGrid3->setFocus(Qt::OtherFocusReason);
}

void TRepForDet079::LimpaDadosClick() {
  try {
    billing::planilhatitulos::limpaMapa(data::DMTab());
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
    return;
  }
  BaiExcClick();
}

bool TRepForDet079::CarregaPlanilha(const QString& arquivo) {
  if (!billing::corrida::carregaFolha(m_folha, arquivo)) return false;
  AbrExe = 1;
  return true;
}

void TRepForDet079::SpeedButton44Click() {
  TelaExcel->hide();
  Rep->setFocus(Qt::OtherFocusReason);
}

void TRepForDet079::ProcessaPlanilha(bool estorna) {
  namespace pt = billing::planilhatitulos;
  const auto corrida = billing::corrida::prepara(
      Inicio, pt::mapa(), pt::CodRep, AbrExe != 0, [this] { CarregaPlanilha(); },
      [this]() -> const excel::Folha& { return m_folha->folha(); });
  if (!corrida) return;
  auto& dm = data::DMTab();
  const excel::Folha& folha = m_folha->folha();
  PorExc = 1;
  pt::Erros erros;
  auto pergunta = [](const QString& t) { return ui::Dialogs::question(t, ui::Buttons::YesNoCancel); };
  for (int r = corrida->primeira; r < folha.linhas(); ++r) {
    SpeedButton1->setText(QStringLiteral("Linha: %1").arg(r));
    pt::processa(dm, pt::leLinha(folha, corrida->colunas, r), estorna, erros, pergunta);
    QCoreApplication::processEvents();
  }
  Mensagem(QStringLiteral("Processao Efetivado"));
  PorExc = 0;
  TelaExcel->hide();
  SpeedButton1->setText(QStringLiteral("PROCESSA"));
  if (erros.linhas() > 0) {
    try {
      m_arquivoErros = excel::mostra(erros.planilha(), pt::kTitulo).arquivo;
    } catch (const excel::Erro& e) {
      ui::Dialogs::messageBox(e.texto(), ui::Icon::Error);
    }
  }
  Tela3->hide();
  Rep->setFocus(Qt::OtherFocusReason);
}

REPPELM_REGISTER_WINDOW(79, TRepForDet079)
