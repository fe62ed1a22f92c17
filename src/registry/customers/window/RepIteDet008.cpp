/*
 * Registers, loads, edits and deletes customers in one window whose panels replace each other on
 * screen. Leaving the code field decides what is shown: a stored customer is read into the fields,
 * while an empty code or "INC" starts a new one. Cod, CadOk, m_carregado and m_naTela together say
 * which customer the fields belong to, and the save, delete and side-window actions consult them
 * before acting. A save checks the fields again, collects them into a map of column values, and
 * passes it on with the snapshot taken at load, so that changes made elsewhere meanwhile are
 * noticed; the stored customer is then read back. The fields must all be built before the Esc, F2
 * and exit actions are tied to them.
 */
#include "registry/customers/window/RepIteDet008.h"

#include <algorithm>

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/CodeField.h"
#include "app/FormBuilder.h"
#include "app/LookupForm.h"
#include "app/Registros.h"
#include "app/RepFor001.h"
#include "app/WindowRegistry.h"
#include "data/Parametro.h"
#include "data/Session.h"
#include "data/Usos.h"
#include "platform/core/CpfCnpj.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/ui/Calendar.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fields.h"
#include "platform/ui/Make.h"
#include "platform/ui/RadioGroup.h"
#include "platform/ui/Widgets.h"
#include "registry/cities/JanelaCep.h"
#include "registry/customers/Cliente.h"
#include "registry/customers/Eliminacao.h"
#include "registry/customers/Gravacao.h"
#include "registry/customers/cnpj/JanelaCnpj.h"
#include "registry/customers/window/RepIteDet008Montagem.h"

using namespace registry::cliente::janela;

namespace {

// Stands in the code field while a customer without a number is typed. It does not convert to a
// number, so tests on the field's text compare with it or rely on toInt giving 0.
const QString kInc = QStringLiteral("INC");
const QString kRotuloCnpj = QStringLiteral("C.N.P.J. F2 muda form.");
const QString kRotuloCpf = QStringLiteral("C.N.P.F. F2 muda form.");

// Shows a stored document number in a field with the mask its layout has
// (CPF or CNPJ), or as free text.
void mostraDocumento(ui::MaskedEdit* e, const QString& stored) {
  // The layout is told by length and two separators: "000.000.000-00" has 14 characters with '.'
  // at 3 and '-' at 11, "00.000.000/0000-00" has 18 with '.' at 2 and '/' at 10. The length is
  // tested first, so at() stays within the text. The check digits play no part here.
  const bool cpf = stored.size() == 14 && stored.at(3) == QLatin1Char('.') && stored.at(11) == QLatin1Char('-');
  const bool cnpj = stored.size() == 18 && stored.at(2) == QLatin1Char('.') && stored.at(10) == QLatin1Char('/');
  if (cpf) e->setEditMask(core::kMascaraCpf);
  else if (cnpj) e->setEditMask(core::kMascaraCnpj);
  else if (stored.trimmed().isEmpty()) e->setEditMask(core::kMascaraCnpj);
  else {
    // Text in neither layout is shown without a mask, because a mask would drop or move its
    // characters. The return keeps it away from setStoredText, which serves the masked layouts.
    e->setEditMask(QString());
    e->setText(stored);
    return;
  }
  e->setStoredText(stored);
}

// Reads back what mostraDocumento showed: plain text when the field has no mask, the stored form
// otherwise. Code that needs a document number goes through here, since the mask can change while
// the window is open.
QString documento(const ui::MaskedEdit* e) { return e->mask().isEmpty() ? e->text() : e->storedText(); }

}  // namespace

// Builds the panels first and connects behaviour afterwards. The calendars need the date fields
// and their buttons, the focus loop needs the tool buttons already made, and ligaTeclas stores
// pointers to fields of several panels, so none of these steps can move above the monta calls.
TRepForDet008::TRepForDet008(QWidget* parent) : Form(8, QStringLiteral("Cadastro de clientes - 008"), parent) {
  auto* outer = new QVBoxLayout(body());
  // the panels are tall: little room around them
  outer->setContentsMargins(6, 6, 6, 4);
  outer->setSpacing(4);
  auto* area = new QGridLayout;
  outer->addLayout(area, 1);
  montaPrincipal(area);
  montaCep(area);
  montaTela2(area);
  montaTela3(area);
  montaObservacoes(area);
  montaTitulos(area);
  montaSegmentos(area);
  montaRodape();
  outer->addWidget(TelaRodaPe);
  Cal = new ui::CalendarPanel(this, QStringLiteral("Cal"), QStringLiteral("Calendar1"), QStringLiteral("DatLabel"));
  Cal->liga(DataCadastro, BotDataCadastro);
  Cal2 = new ui::CalendarPanel(this, QStringLiteral("Cal2"), QStringLiteral("Calendar2"), QStringLiteral("DatLabel2"));
  Cal2->liga(DatNasc, BotDatNas);
  // the speed buttons do not take the focus from the fields; Enter on a
  // focused "Grava" presses it
  for (QToolButton* b : findChildren<QToolButton*>()) b->setFocusPolicy(Qt::NoFocus);
  for (QPushButton* b : {GraCli1, GraCli2, GraBan, BitBtn6, BitBtn1, GavaCom, BitBtn2, BitBtn3, Button1})
    b->setAutoDefault(true);
  resize(1280, 780);
  finishCreation();
  ligaTeclas();
}

QString TRepForDet008::textoEdit1() const { return Edit1->text(); }
void TRepForDet008::setTextoEdit1(const QString& t) { Edit1->setText(t); }

// ---------------------------------------------------------------- building

void TRepForDet008::montaPrincipal(QGridLayout* area) {
  Tela1 = new ui::Panel(body(), QStringLiteral("Tela1"));
  area->addWidget(Tela1, 0, 0);
  auto* h = new QHBoxLayout(Tela1);
  h->setContentsMargins(0, 0, 0, 0);
  auto* esquerda = new QWidget(Tela1);
  h->addWidget(esquerda, 1);
  auto* ev = new QVBoxLayout(esquerda);
  ev->setContentsMargins(0, 0, 0, 0);
  // the fields scroll inside the panel on a short screen (one column of
  // them at 1024): "Grava" and "Deleta" beneath them stay in sight
  auto* campos = new QWidget;
  campos->setObjectName(QStringLiteral("CamposTela1"));
  ev->addWidget(new ui::PaginaRolante(campos, QStringLiteral("RolagemTela1")), 1);

  app::FormBuilder b(this, campos, 2);
  b.setTable(QStringLiteral("CLIENTE"));
  Edit1 = b.digits("Edit1", QStringLiteral("Codigo (para incluir limpe o campo e tecle <ENTER>"), 6);
  Edit1->setToolTip(QStringLiteral("Para incluir um cliente limpe o campo e tecle <ENTER>: aparece \"INC\""));
  Nome = b.text("Nome", QStringLiteral("Nome"), "NOME");
  NomeFan = b.text("NomeFan", QStringLiteral("Nome Fantasia"), "NOMEFAN");
  DataCadastro = b.date("DataCadastro", QStringLiteral("Dt. de cadastro"));
  BotDataCadastro = ui::toolButton(nullptr, "BotDataCadastro", QStringLiteral("..."));
  b.beside();
  b.field(QString(), BotDataCadastro, false);
  Ie = b.text("Ie", QStringLiteral("Inscrição Estadual"), "IE");
  Cgc = b.masked("Cgc", kRotuloCnpj, core::kMascaraCnpj);
  // the document's label tells its format
  for (QLabel* l : esquerda->findChildren<QLabel*>())
    if (l->buddy() == Cgc) Label8 = l;
  // The builder returns the field and not its caption, so the label is found by its buddy once Cgc
  // exists. Label8 is kept because CgcF2, CarregaCliente and LimpaCliente rewrite it whenever the
  // mask changes.
  Label8->setObjectName(QStringLiteral("Label8"));
  Contato = b.text("Contato", QStringLiteral("Contato"), "CONTATO");
  Email = b.text("Email", QStringLiteral("Email"), "EMAIL", 0, ui::TextCase::Lower);

  using Config = app::CodeField::Config;
  Config ven;
  ven.lookup = 9;
  ven.table = QStringLiteral("VENDEDOR");
  ven.name = QStringLiteral("NOME");
  CampoVen = b.code("CodVen", QStringLiteral("Cod.Vendedor"), ven, "SpeedButton3", "LV");
  Config tra;
  tra.lookup = 10;
  tra.table = QStringLiteral("TRANSP");
  CampoTra = b.code("CodigoTransportadora", QStringLiteral("Cod.Transpordadora"), tra, "BotTra", "LT");
  Config gru;
  gru.lookup = 17;
  gru.table = QStringLiteral("GRUCLI");
  gru.notFound = QStringLiteral("Registro Inexiste!!!");
  CampoGru = b.code("CodGru", QStringLiteral("Cod.Grupo "), gru, "BotGru", "LG");
  Config reg;
  reg.lookup = 11;
  reg.lookupPreset = {{QStringLiteral("QuemChamou"), 8}};
  reg.table = QStringLiteral("REGIAO");
  CampoReg = b.code("CodigoRegiao", QStringLiteral("Cod.Região"), reg, "BotReg", "LR");
  CodVen = CampoVen->edit();
  CodigoTransportadora = CampoTra->edit();
  CodGru = CampoGru->edit();
  CodigoRegiao = CampoReg->edit();
  LV = CampoVen->nameLabel();
  LT = CampoTra->nameLabel();
  LG = CampoGru->nameLabel();
  LR = CampoReg->nameLabel();
  SpeedButton3 = esquerda->findChild<QToolButton*>(QStringLiteral("SpeedButton3"));
  BotTra = esquerda->findChild<QToolButton*>(QStringLiteral("BotTra"));
  BotGru = esquerda->findChild<QToolButton*>(QStringLiteral("BotGru"));
  BotReg = esquerda->findChild<QToolButton*>(QStringLiteral("BotReg"));
  // the salesperson's button checks the code at once and keeps the focus there
  disconnect(SpeedButton3, nullptr, CampoVen, nullptr);
  connect(SpeedButton3, &QToolButton::clicked, this, [this] {
    CampoVen->Consulta();
    if (!CampoVen->check()) ErrCgc = 1;
    foca(CodVen);
  });

  NotFiscEletTela1 = b.text("NotFiscEletTela1", QStringLiteral("Email Nf.Eletronica"), nullptr, 50, ui::TextCase::Lower);
  SitCli = b.radio("SitCli", QStringLiteral("Situação do cliente"),
                   {QStringLiteral("ATIVADO"), QStringLiteral("DESATIVADO"), QStringLiteral("BLOQUEADO"),
                    QStringLiteral("EM POTENCIAL")});
  SitCli->setToolTip(QStringLiteral("ATIVADO - o sistema apresenta normalmente o cliente\nDESATIVADO - o cliente não "
                                    "aparecerá na consulta de cleintes."));
  SitCli->setItemIndex(0);

  montaEnderecos(b);
  b.finish();

  auto* botoes = new QHBoxLayout;
  GraCli1 = ui::pushButton(esquerda, "GraCli1", QStringLiteral("Grava"));
  SpeedButton10 = ui::toolButton(esquerda, "SpeedButton10", QStringLiteral("Deleta"));
  botoes->addWidget(GraCli1);
  botoes->addStretch();
  botoes->addWidget(SpeedButton10);
  ev->addLayout(botoes);
  connect(GraCli1, &QPushButton::clicked, this, &TRepForDet008::GraCli1Click);
  connect(SpeedButton10, &QToolButton::clicked, this, &TRepForDet008::SpeedButton10Click);

  // the side tiles
  AssocSegmento = new ui::Panel(Tela1, QStringLiteral("AssocSegmento"));
  AssocSegmento->setStyleSheet(QStringLiteral("QToolButton { background: #92BDED; padding: 8px; } "
                                              "QToolButton:hover { background: #06AEFF; }"));
  auto* t = new QVBoxLayout(AssocSegmento);
  Configura = ui::toolButton(AssocSegmento, "Configura", QStringLiteral("Comp./contatos"));
  Contatos = ui::toolButton(AssocSegmento, "Contatos", QStringLiteral("Banco/sóc.s/etc"));
  FicTec = ui::toolButton(AssocSegmento, "FicTec", QStringLiteral("Ficha tecnica"));
  TelCliObs = ui::toolButton(AssocSegmento, "TelCliObs", QStringLiteral("Obs.cliente"));
  Segmento = ui::toolButton(AssocSegmento, "Segmento", QStringLiteral("Assoc.segmento"));
  for (QToolButton* b : {Configura, Contatos, FicTec, TelCliObs, Segmento}) {
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    t->addWidget(b);
  }
  t->addStretch();
  h->addWidget(AssocSegmento);
  // Hidden until NomeEnter finds a loaded customer, because the pages behind these buttons belong
  // to a customer that already exists.
  AssocSegmento->hide();
  connect(Configura, &QToolButton::clicked, this, &TRepForDet008::ConfiguraClick);
  connect(Contatos, &QToolButton::clicked, this, &TRepForDet008::ContatosClick);
  connect(FicTec, &QToolButton::clicked, this, &TRepForDet008::FicTecClick);
  connect(TelCliObs, &QToolButton::clicked, this, &TRepForDet008::TelCliObsClick);
  connect(Segmento, &QToolButton::clicked, this, &TRepForDet008::SegmentoClick);
}

void TRepForDet008::montaRodape() {
  TelaRodaPe = new ui::Panel(body(), QStringLiteral("TelaRodaPe"));
  auto* l = new QHBoxLayout(TelaRodaPe);
  l->setContentsMargins(4, 4, 4, 4);
  SpeedButton2 = ui::toolButton(TelaRodaPe, "SpeedButton2", QStringLiteral("Consulta"));
  CadTra = ui::toolButton(TelaRodaPe, "CadTra", QStringLiteral("Transport."));
  CadReg = ui::toolButton(TelaRodaPe, "CadReg", QStringLiteral("Região"));
  CadGruCli = ui::toolButton(TelaRodaPe, "CadGruCli", QStringLiteral("Grupo Clien."));
  CadCid = ui::toolButton(TelaRodaPe, "CadCid", QStringLiteral("Cidades"));
  CadVen = ui::toolButton(TelaRodaPe, "CadVen", QStringLiteral("Vendedores"));
  SpeedButton33 = ui::toolButton(TelaRodaPe, "SpeedButton33", QStringLiteral("Deb.cli.(F4)"));
  ElimTodos = ui::toolButton(TelaRodaPe, "ElimTodos", QStringLiteral("Elimina todos "));
  SpeedButton34 = ui::toolButton(TelaRodaPe, "SpeedButton34", QStringLiteral("Associa codigo das rep."));
  SpeedButton36 = ui::toolButton(TelaRodaPe, "SpeedButton36", QStringLiteral("Pedidos"));
  for (QToolButton* b : {SpeedButton2, CadTra, CadReg, CadGruCli, CadCid, CadVen, SpeedButton33, ElimTodos,
                         SpeedButton34, SpeedButton36})
    l->addWidget(b);
  l->addStretch();
  connect(SpeedButton2, &QToolButton::clicked, this, &TRepForDet008::SpeedButton2Click);
  connect(CadTra, &QToolButton::clicked, this, [this] { abreModeless(13); });
  connect(CadReg, &QToolButton::clicked, this, [] { app::WindowRegistry::instance().showModal(14); });
  connect(CadGruCli, &QToolButton::clicked, this, [this] { abreModeless(16); });
  connect(CadCid, &QToolButton::clicked, this, [] { app::WindowRegistry::instance().showModal(18); });
  connect(CadVen, &QToolButton::clicked, this, [] { app::WindowRegistry::instance().showModal(12); });
  connect(SpeedButton33, &QToolButton::clicked, this, &TRepForDet008::SpeedButton33Click);
  connect(ElimTodos, &QToolButton::clicked, this, &TRepForDet008::ElimTodosClick);
  connect(SpeedButton34, &QToolButton::clicked, this, [this] {
    bool ok = false;
    // "INC" and an empty field do not convert, so window 114 is opened with a nonzero number or
    // not at all.
    const int n = Edit1->text().trimmed().toInt(&ok);
    if (!ok || n == 0) {
      Mensagem(kSemCliente);
      return;
    }
    app::WindowRegistry::instance().showModal(114, {{QStringLiteral("CliTra"), n}});
  });
  connect(SpeedButton36, &QToolButton::clicked, this, [this] {
    // Unlike a test of the code field's text, clienteMostrado also turns down a number that was
    // typed but whose customer has not been loaded.
    if (clienteMostrado() == 0) {
      Mensagem(kSemCliente);
      return;
    }
    // the window's own order-header panel, for this customer
    app::WindowRegistry::instance().showModal(
        108, {{QStringLiteral("Pelo001"), 1}, {QStringLiteral("CodCliFil"), clienteMostrado()}});
  });
}

// Keeps one instance of a modeless window: when it is already open, it is restored if minimized
// and brought to the front. The preset is not applied in that case, so the open window goes on
// with what it was showing.
void TRepForDet008::abreModeless(int numero, const QVariantMap& preset) {
  auto& reg = app::WindowRegistry::instance();
  if (QDialog* aberta = reg.openInstance(numero)) {
    aberta->showNormal();
    aberta->raise();
    aberta->activateWindow();
    return;
  }
  reg.showModeless(numero, preset);
}

// Gives the code of the customer loaded in the fields, or 0. It is 0 while a new customer is being
// registered (CadOk is 1 or Cod is 0) and also after a load that failed, since m_carregado then
// differs from Cod. Actions on a stored customer should ask here and not read Edit1.
int TRepForDet008::clienteMostrado() const { return CadOk == 0 && m_carregado == Cod ? Cod : 0; }

void TRepForDet008::FicTecClick() {
  if (clienteMostrado() == 0) {
    Mensagem(kSemCliente);
    return;
  }
  app::WindowRegistry::instance().showModal(107, {{QStringLiteral("CodPos"), clienteMostrado()}});
}

// ---------------------------------------------------------------- keys

void TRepForDet008::esc(QWidget* field, std::function<void()> acao) { m_esc[field] = std::move(acao); }

// Makes Esc on a field step back to destino. There is one action per field, so a later call for
// the same field replaces the earlier one, and the chains in ligaTeclas depend on their order
// where a field appears twice.
void TRepForDet008::escPara(QWidget* field, QWidget* destino) {
  m_esc[field] = [this, destino] { foca(destino); };
}

void TRepForDet008::foca(QWidget* w) {
  // the page and the panel the field is on come to the front first
  for (QWidget* p = w; p && p != this; p = p->parentWidget()) {
    // A tab page is a child of the QStackedWidget inside its QTabWidget, so a parent and
    // grandparent of those types identify p as a page. The walk continues to the window, so nested
    // tabs are each turned to the right page and the surrounding panel is shown as well.
    if (auto* stack = qobject_cast<QStackedWidget*>(p->parentWidget())) {
      if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget())) tabs->setCurrentWidget(p);
    }
    if (p == Tela1 || p == Tela2 || p == Tela3 || p == TelaCep || p == TelaCliObs || p == TelaDebCli ||
        p == TelaSegmento) {
      if (!p->isVisible()) mostra(p);
    }
  }
  // Done last, because Qt gives a widget the keyboard focus only once it is visible, and the loop
  // above may just have brought it into view.
  w->setFocus(Qt::OtherFocusReason);
}

// Shows one panel and hides the other six, so they never share the area. The calendars are closed
// too, because they float over the window and would stay above a panel their date field is not on.
void TRepForDet008::mostra(QWidget* painel) {
  for (QWidget* p : {static_cast<QWidget*>(Tela1), static_cast<QWidget*>(Tela2), static_cast<QWidget*>(Tela3),
                     static_cast<QWidget*>(TelaCep), static_cast<QWidget*>(TelaCliObs),
                     static_cast<QWidget*>(TelaDebCli), static_cast<QWidget*>(TelaSegmento)})
    if (p != painel) p->hide();
  Cal->hide();
  Cal2->hide();
  painel->show();
  painel->raise();
}

void TRepForDet008::VoltaPrincipal() {
  mostra(Tela1);
  Nome->setFocus(Qt::OtherFocusReason);
}

bool TRepForDet008::eventFilter(QObject* o, QEvent* e) {
  // Focus entering the titles grid is noted in CicloOk; the event is not consumed and goes on to
  // the grid.
  if (o == DBGridDebCli && e->type() == QEvent::FocusIn) CicloOk = 1;  // a title is selected
  if (e->type() == QEvent::KeyPress) {
    auto* w = qobject_cast<QWidget*>(o);
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Escape) {
      const auto it = m_esc.constFind(w);
      if (it != m_esc.constEnd()) {
        Key2 = Qt::Key_Escape;
        // The action is copied out of the map before it runs, so it remains valid even if running
        // it changes the map.
        const auto acao = it.value();
        acao();
        return true;
      }
      // only the code field closes the window; the calendars close themselves
      const bool calendario = w && (Cal->isAncestorOf(w) || Cal2->isAncestorOf(w));
      // A field with no Esc action still swallows the key; otherwise it would reach the form and
      // be taken as a request to close. The exceptions are Edit1, where closing is intended, the
      // calendars, and widgets that do not belong to this window.
      if (w && w != Edit1 && !calendario && isAncestorOf(w)) {
        Key2 = Qt::Key_Escape;
        return true;
      }
    } else if (k->key() == Qt::Key_F2) {
      const auto it = m_f2.constFind(w);
      if (it != m_f2.constEnd()) {
        Key2 = Qt::Key_F2;
        const auto acao = it.value();
        acao();
        return true;
      }
    } else if (k->key() == Qt::Key_F4 && o == Cgc) {
      // F4 is taken here just on the document field; on other fields it goes on to Form. The
      // number is passed as it stands on screen, whichever mask is in use.
      Key2 = Qt::Key_F4;
      registry::cnpj::abreConsulta(textoCgc(), this);
      return true;
    }
  }
  return Form::eventFilter(o, e);
}

// Ties the fields to their focus, exit, Enter, Esc and F2 behaviour. The Esc and F2 actions are
// stored in m_esc and m_f2, which eventFilter looks up; exit checks return false when the value is
// refused.
void TRepForDet008::ligaTeclas() {
  // --- main panel
  setFocusInAction(Edit1, [this] { Edit1Enter(); });
  setExitCheck(Edit1, [this] { return Edit1Exit(); });
  setFocusInAction(Nome, [this] { NomeEnter(); });
  escPara(Nome, Edit1);
  escPara(NomeFan, Nome);
  escPara(DataCadastro, NomeFan);
  escPara(Ie, DataCadastro);
  escPara(Cgc, Ie);
  escPara(Contato, Cgc);
  escPara(Email, Contato);
  escPara(CodVen, Email);
  escPara(CodigoTransportadora, CodVen);
  escPara(CodGru, CodigoTransportadora);
  escPara(CodigoRegiao, CodGru);
  escPara(NotFiscEletTela1, CodigoRegiao);
  escPara(Rua, NotFiscEletTela1);

  setFocusInAction(DataCadastro, [this] {
    BotDataCadastro->setEnabled(true);
    // A new customer's blank date becomes today as soon as the field is entered; the date of a
    // stored customer is left alone. CpoDat records which date field was entered last, 1 here and
    // 2 for DatNasc.
    if (clienteNovo() && DataCadastro->isBlank()) DataCadastro->setDate(QDate::currentDate());
    CpoDat = 1;
  });
  setExitCheck(DataCadastro, [this] {
    if (DataCadastro->date().isValid()) {
      ErrCgc = 0;
      return true;
    }
    Mensagem(QStringLiteral("Data Inválida!"));
    ErrCgc = 1;
    return false;
  });
  setExitCheck(Ie, [this] {
    // Only a new customer has its state registration copied to the billing and delivery fields.
    // For a stored one those may differ on purpose, and copying would overwrite them.
    if (clienteNovo()) {
      IeCob->setText(Ie->text());
      IeEnt->setText(Ie->text());
    }
    return true;
  });
  setExitCheck(Cgc, [this] { return CgcExit(); });
  m_f2[Cgc] = [this] { CgcF2(); };

  // The four code fields share one check and one flag: ErrCgc is 1 after a code that was not
  // accepted and returns to 0 with the next accepted one.
  for (app::CodeField* cf : {CampoVen, CampoTra, CampoGru, CampoReg}) {
    setExitCheck(cf->edit(), [this, cf] {
      const bool ok = cf->check();
      ErrCgc = ok ? 0 : 1;
      return ok;
    });
  }
  setEnterAction(NotFiscEletTela1, [this] {
    if (ErrCgc == 0) foca(Rua);
    else focusNextChild();
  });

  // --- addresses: what a new customer types in the main address is its
  // billing and delivery address too
  const std::pair<QLineEdit*, std::pair<QLineEdit*, QLineEdit*>> copias[] = {
      {Rua, {RuaCob, RuaEnt}},         {Numero, {NumeroCob, NumeroEnt}}, {Complemento, {ComplementoCob, ComplementoEnt}},
      {Bairro, {BairroCob, BairroEnt}}, {Cidade, {CidadeCob, CidadeEnt}}, {Uf, {UfCob, UfEnt}},
      {Telefone, {TelefoneCob, nullptr}}, {Fax, {FaxCob, nullptr}},
  };
  // Leaving a main address field of a new customer copies it to its counterparts: Rua goes to
  // RuaCob and RuaEnt, while Telefone goes to TelefoneCob alone, because the delivery address has
  // no phone or fax, hence the nullptr. The pointers are copied into locals and captured by value,
  // since the table is gone by the time the check runs.
  for (const auto& [de, para] : copias) {
    QLineEdit* a = para.first;
    QLineEdit* b = para.second;
    QLineEdit* origem = de;
    setExitCheck(de, [this, origem, a, b] {
      if (clienteNovo()) {
        a->setText(origem->text());
        if (b) b->setText(origem->text());
      }
      return true;
    });
  }
  setEnterAction(Fax, [this] { foca(RuaCob); });
  setEnterAction(IeCob, [this] {
    if (clienteNovo()) FaxCob->setText(Fax->text());
    foca(RuaEnt);
  });
  setEnterAction(IeEnt, [this] {
    if (clienteNovo()) FaxCob->setText(Fax->text());
    foca(GraCli1);
  });
  QWidget* anterior = Rua;
  // Each field's Esc leads to the one before it in the list: Numero goes to Rua, Complemento to
  // Numero, and so on to Fax. Inserting a field in the list is enough to place it in the chain;
  // the loops further down work the same way.
  for (QWidget* w : std::initializer_list<QWidget*>{Numero, Complemento, Bairro, Cidade, Uf, Cep, Telefone, Fax}) {
    escPara(w, anterior);
    anterior = w;
  }
  escPara(RuaCob, Fax);
  anterior = RuaCob;
  for (QWidget* w : std::initializer_list<QWidget*>{NumeroCob, ComplementoCob, BairroCob, CidadeCob, UfCob, CepCob,
                                                    TelefoneCob, FaxCob, CgcCob, IeCob}) {
    escPara(w, anterior);
    anterior = w;
  }
  escPara(RuaEnt, IeCob);
  escPara(NumeroEnt, RuaEnt);
  escPara(ComplementoEnt, NumeroEnt);
  escPara(BairroEnt, RuaEnt);
  escPara(CidadeEnt, BairroEnt);
  escPara(UfEnt, CidadeEnt);
  escPara(CepEnt, UfEnt);
  escPara(CgcEnt, CepEnt);
  escPara(IeEnt, CgcEnt);
  escPara(GraCli1, IeEnt);
  m_f2[Rua] = [this] { AbreCep(false); };
  // The argument says which address asked for the city: 0 the main one, 1 billing, 2 delivery, and
  // 3, set further down, the commercial reference.
  m_f2[Cidade] = [this] { ConsultaCidade(0); };
  m_f2[CidadeCob] = [this] { ConsultaCidade(1); };
  m_f2[CidadeEnt] = [this] { ConsultaCidade(2); };

  // --- postal-code search
  connect(TelaCep, &registry::ceps::PainelCep::transferido, this, &TRepForDet008::recebeEndereco);
  connect(TelaCep, &registry::ceps::PainelCep::fechado, this, &TRepForDet008::voltaDoCep);

  // --- complement and contacts
  esc(Site, [this] { VoltaPrincipal(); });
  escPara(ReferenciaRepresentante, Observacao);
  escPara(Observacao, ReferenciaComercial);
  escPara(ReferenciaComercial, Site);
  escPara(Suframa, ReferenciaComercial);
  escPara(GraCli2, Suframa);
  escPara(DBGridContato, Site);

  // --- credit file
  esc(Banco, [this] { VoltaPrincipal(); });
  escPara(Agencia, Banco);
  escPara(Conta, Agencia);
  escPara(TelefoneBan, Conta);
  escPara(GraBan, TelefoneBan);
  escPara(NomeRefCom, Banco);
  anterior = NomeRefCom;
  for (QWidget* w : std::initializer_list<QWidget*>{EnderecoRefCom, BairroRefCom, CidadeRefCom, UfRefCom, CepRefCom,
                                                    TelefoneRefCom, BitBtn6}) {
    escPara(w, anterior);
    anterior = w;
  }
  escPara(Acionista, NomeRefCom);
  anterior = Acionista;
  for (QWidget* w : std::initializer_list<QWidget*>{Cnpf, Rg, DatNasc, Cargo, TelefoneSoc, Celular, PerCap, BitBtn1}) {
    escPara(w, anterior);
    anterior = w;
  }
  escPara(DatNasc, Rg);
  escPara(CapitalInicial, Acionista);
  anterior = CapitalInicial;
  for (QWidget* w : std::initializer_list<QWidget*>{JunCom, CapitalGiro, RamAti, EstoqueAtual, DatFun, Credito,
                                                    ObsCom, GavaCom}) {
    escPara(w, anterior);
    anterior = w;
  }
  escPara(BitBtn2, EmaNotFisEle);
  escPara(BitBtn3, EmaNotFisEle);
  // An empty action still counts as an entry in m_esc, so Esc on this field is consumed and does
  // nothing.
  esc(EmaNotFisEle, [] {});
  m_f2[CidadeRefCom] = [this] { ConsultaCidade(3); };
  setFocusInAction(DatNasc, [this] {
    BotDatNas->setEnabled(true);
    CpoDat = 2;
  });
  setExitCheck(Cnpf, [this] {
    if (core::ValidaCpf(Cnpf->storedText())) return true;
    Mensagem(QStringLiteral("CNPF inválido!"));
    return false;
  });
  setExitCheck(PerCap, [this] {
    // The percentage is rewritten with two decimals when the field is left. Text that cannot be
    // read as a number counts as 0, so the field always ends up holding a number.
    const auto v = core::parseBrDouble(PerCap->text());
    PerCap->setText(core::formatFloat(QStringLiteral("####,##0.00"), v.value_or(0.0)));
    return true;
  });

  // --- notes, titles, segments
  esc(Rep, [this] { CanCliObsClick(); });
  escPara(CliObs, Rep);
  // Entering Rep empties the note and its marks, so what belonged to the previous choice is not
  // carried over to the next one.
  setFocusInAction(Rep, [this] {
    Label47->clear();
    CliObs->clear();
    Trans->setChecked(false);
    Apresenta->setChecked(false);
  });
  esc(RepDebCli, [this] { SpeedButton32Click(); });
  escPara(DBGridDebCli, RepDebCli);
  setFocusInAction(RepDebCli, [this] { RepDebCliEnter(); });
  setExitCheck(RepDebCli, [this] { return RepDebCliExit(); });
  setEnterAction(RepDebCli, [this] { DBGridDebCli->setFocus(); });
  esc(DBGrid1, [this] { SpeedButton22Click(); });
}

// ---------------------------------------------------------------- code field

void TRepForDet008::FormActivate() {
  // The order matters: the requested code is read before novoCliente, which sets Cod to 0. Edit1
  // is not touched by novoCliente, so a code placed there by the opener survives and takes
  // precedence; pedido is used when the field is empty.
  CarregaSegmentos();
  const int pedido = Cod;  // the customer an opener asked for
  novoCliente();
  // opened on a customer (the list's F2, a document's customer): it shows
  // loaded, as Enter on its code would load it, not once the code is left
  // (a click elsewhere loaded it under the click, into the field clicked)
  if (Edit1->text().trimmed().isEmpty() && pedido > 0) Edit1->setText(QString::number(pedido));
  // Edit1Exit is called directly to load the customer. novoCliente has just emptied m_naTela, so
  // its shortcut for an unchanged code does not apply and the load really happens.
  if (const QString t = Edit1->text().trimmed(); !t.isEmpty() && t != kInc && t.toInt() > 0) Edit1Exit();
  Edit1Enter();  // the window may not be active yet to run it on the focus
  Edit1->setFocus(Qt::OtherFocusReason);
}

void TRepForDet008::Edit1Enter() {
  // typing replaces the code; what the fields show stays until another
  // customer is asked for (the code field left with another code, or
  // emptied)
  Edit1->selectAll();
  PageControl1->setCurrentIndex(0);
}

// Returns the window to the state in which no customer is shown: fields empty, side buttons
// hidden, and the flags and snapshot reset. The code field is left alone, because callers still
// need its text or set it themselves afterwards. Callers assign Cod after this call, never before
// it, since it is zeroed here.
void TRepForDet008::novoCliente() {
  Tipo = 0;
  CadOk = 0;
  AssocSegmento->hide();
  SeqBan = 0;
  CpoDat = 0;
  BotDataCadastro->setEnabled(false);
  BotDatNas->setEnabled(false);
  DBGCliBan->clearRows();
  LimpaCliente();
  // nothing is shown until the code field is left
  Cod = 0;
  m_carregado = 0;
  m_naTela.clear();
  // Without this a later save would be compared with the previous customer's values.
  m_comoLido = {};
}

// Decides what the code field asks for. The same text as m_naTela changes nothing, so passing
// through the field does not discard typing. Otherwise the window is emptied and the code loaded:
// "150" reads customer 150, while an empty field or any text that is not a number becomes "INC".
// False means that nothing was loaded and the user did not agree to register the code.
bool TRepForDet008::Edit1Exit() {
  const QString t = Edit1->text().trimmed();
  // the customer on screen goes on: the one loaded, a new one being typed
  // ("INC"), or one being registered under the code typed
  if (!m_naTela.isEmpty() && t == m_naTela) return true;
  novoCliente();
  Cod = t == kInc ? 0 : t.toInt();
  if (Cod == 0) {
    Edit1->setText(kInc);
    m_naTela = kInc;
    return true;
  }
  if (CarregaCliente()) {
    CarregaSatelites();
    return true;
  }
  // CarregaCliente also returns false when the code does not exist; it has then asked the user and
  // left the answer in CadOk. A database error leaves CadOk at 0, so it ends here too.
  if (CadOk != 1) return false;
  m_naTela = t;  // a new customer under the typed code
  return true;
}

void TRepForDet008::NomeEnter() {
  // The side buttons appear just for a customer that is stored and loaded, the case in which their
  // pages have something to refer to.
  if (!clienteNovo() && m_carregado == Cod) AssocSegmento->show();
  PageControl1->setCurrentIndex(0);
}

// ---------------------------------------------------------------- loading

bool TRepForDet008::CarregaCliente() {
  const int codigo = Edit1->text().trimmed().toInt();
  try {
    const auto row = registry::cliente::le(principal(), codigo);
    if (!row) {
      Cod = 0;
      m_carregado = 0;
      Mensagem(QStringLiteral("Código Não existe!"));
      CadOk = 0;
      if (ui::Dialogs::question(QStringLiteral("Desja Cadastrar com este número?"), ui::Buttons::YesNoCancel) ==
          ui::Answer::Yes)
        CadOk = 1;
      return false;
    }
    const data::Row& q = *row;
    Cod = q.toInt("CODIGO");
    CadOk = 0;
    m_carregado = Cod;
    m_naTela = QString::number(Cod);
    m_cgcAvisado.clear();
    // Fills a field from a column, with semValor as the text to show when the column has no value.
    // The ".." fallbacks match what CompletaCliente puts into fields left empty.
    auto le = [&q](QLineEdit* e, const char* col, const QString& semValor) {
      e->setText(q.toText(QString::fromLatin1(col), semValor));
    };
    le(Nome, "NOME", QString());
    le(NomeFan, "NOMEFAN", QStringLiteral(".."));
    const QDate d = q.toDate(QStringLiteral("DATACADASTRO"));
    // A customer stored without a registration date shows today's, so that the date check in
    // GravaCliente does not stop a save of other fields.
    DataCadastro->setDate(d.isValid() ? d : QDate::currentDate());
    le(Ie, "IE", QStringLiteral(".."));
    const QString cgc = q.toText(QStringLiteral("CGC"), QStringLiteral("00.000.000/0000-00"));
    if (core::ValidaCnpj(cgc) || core::ValidaCpf(cgc)) {
      const QString mask = core::ValidaCnpj(cgc) ? core::kMascaraCnpj : core::kMascaraCpf;
      Label8->setText(core::ValidaCnpj(cgc) ? kRotuloCnpj : kRotuloCpf);
      // The mask is set before the text, because the stored number has to be laid into the mask of
      // its own kind. The billing and delivery fields receive the same mask for now;
      // mostraDocumento later gives each the one its own number needs.
      for (ui::MaskedEdit* e : {Cgc, CgcCob, CgcEnt}) e->setEditMask(mask);
      Cgc->setStoredText(cgc);
    }
    le(Contato, "CONTATO", QStringLiteral(".."));
    le(Email, "EMAIL", QString());
    CodVenCli = q.toInt(QStringLiteral("CODVEN"));
    CodTra = q.toInt(QStringLiteral("CODIGOTRANSPORTADORA"));
    CodReg = q.toInt(QStringLiteral("CODIGOREGIAO"));
    CodGr = q.toInt(QStringLiteral("CODGRU"));
    CodVen->setText(QString::number(CodVenCli));
    CodigoTransportadora->setText(QString::number(CodTra));
    CodigoRegiao->setText(QString::number(CodReg));
    CodGru->setText(QString::number(CodGr));
    le(Rua, "RUA", QString());
    const std::pair<QLineEdit*, const char*> mantem[] = {
        {Bairro, "BAIRRO"},       {Cidade, "CIDADE"},       {Uf, "UF"},           {Telefone, "TELEFONE"},
        {Fax, "FAX"},             {RuaCob, "RUACOB"},       {BairroCob, "BAIRROCOB"}, {CidadeCob, "CIDADECOB"},
        {UfCob, "UFCOB"},         {TelefoneCob, "TELEFONECOB"}, {FaxCob, "FAXCOB"}, {RuaEnt, "RUAENT"},
        {CidadeEnt, "CIDADEENT"}, {BairroEnt, "BAIRROENT"}, {UfEnt, "UFENT"},
    };
    // These fields fall back on the text they already show. After novoCliente that is empty; when
    // the customer is read again after a save, a column without a value leaves the field as it
    // was.
    for (const auto& [e, col] : mantem) le(e, col, e->text());
    for (const auto& [e, col] : {std::pair<ui::MaskedEdit*, const char*>{Cep, "CEP"}, {CepCob, "CEPCOB"},
                                 {CepEnt, "CEPENT"}})
      e->setStoredText(q.toText(QString::fromLatin1(col), e->storedText()));
    mostraDocumento(CgcCob, q.toText(QStringLiteral("CGCCOB"), documento(CgcCob)));
    mostraDocumento(CgcEnt, q.toText(QStringLiteral("CGCENT"), documento(CgcEnt)));
    le(IeCob, "IECOB", QStringLiteral(".."));
    le(IeEnt, "IEENT", QStringLiteral(".."));
    const std::pair<QLineEdit*, const char*> branco[] = {
        {Site, "SITE"},           {Suframa, "SUFRAMA"},           {Numero, "NUMERO"},
        {NumeroCob, "NUMEROCOB"}, {NumeroEnt, "NUMEROENT"},       {Complemento, "COMPLEMENTO"},
        {ComplementoCob, "COMPLEMENTOCOB"}, {ComplementoEnt, "COMPLEMENTOENT"},
    };
    for (const auto& [e, col] : branco) le(e, col, QStringLiteral(" "));
    auto item = [&q](ui::RadioGroup* r, const char* col) {
      const int v = q.toInt(QString::fromLatin1(col), 0);
      // An index outside the group's options falls back to the first one. SitCli has four options,
      // so a stored 2 selects the third, while 4 or -1 selects the first.
      r->setItemIndex(v >= 0 && v < r->count() ? v : 0);
    };
    item(SitCli, "SITUACAO");
    item(SitIpi, "SITIPI");
    item(SitEmail, "SITEMAIL");
    // The names beside the codes are refreshed after the four codes are set, since setting the
    // text from code runs no exit check to do it.
    for (app::CodeField* cf : {CampoVen, CampoTra, CampoReg, CampoGru}) cf->refreshName();
    Observacao->setPlainText(core::fromCrLf(q.toText("OBSERVACAO")));
    ReferenciaRepresentante->setPlainText(core::fromCrLf(q.toText("REFERENCIAREPRESENTANTE")));
    ReferenciaComercial->setPlainText(core::fromCrLf(q.toText("REFERENCIACOMERCIAL")));
    // what a save would write of the customer untouched
    m_comoLido.cliente = {q, registry::cliente::registro(valoresDaTela(), false)};
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
    return false;
  }
  CarregaContatos();
  return true;
}

// Empties the customer's fields and the codes held in members. Edit1 is left out on purpose,
// because Edit1Exit and FormActivate read the requested code from it after this has run.
void TRepForDet008::LimpaCliente() {
  for (QLineEdit* e : {NotFiscEletTela1, Nome, NomeFan, Ie, Contato, Email, CodVen, CodigoTransportadora, CodGru,
                       CodigoRegiao, Rua, Numero, Complemento, Bairro, Cidade, Uf, Telefone, Fax, RuaCob, NumeroCob,
                       ComplementoCob, BairroCob, CidadeCob, UfCob, TelefoneCob, FaxCob, IeCob, RuaEnt, NumeroEnt,
                       ComplementoEnt, BairroEnt, CidadeEnt, UfEnt, IeEnt, Site, Suframa, EmaNotFisEle})
    e->clear();
  DataCadastro->clear();
  for (ui::MaskedEdit* e : {Cep, CepCob, CepEnt}) e->clear();
  for (ui::MaskedEdit* e : {Cgc, CgcCob, CgcEnt}) e->setEditMask(core::kMascaraCnpj);
  Label8->setText(kRotuloCnpj);
  for (QLabel* l : {LV, LT, LG, LR}) l->clear();
  for (QPlainTextEdit* m : {Observacao, ReferenciaRepresentante, ReferenciaComercial}) m->clear();
  for (ui::RadioGroup* r : {SitCli, SitIpi, SitEmail}) r->setItemIndex(0);
  // -1 leaves no option chosen, whereas the groups above return to their first option.
  SitNotFisEle->setItemIndex(-1);
  CodNotFis = 0;
  CodVenCli = CodTra = CodReg = CodGr = 0;
  DBGridContato->clearRows();
  m_cgcAvisado.clear();
}

// Fills what was left blank before a save: texts and notes become "..", codes become "0". It
// changes the fields themselves, so it has to run before valoresDaTela collects them. With an
// empty code field it fills nothing and sets ErroGra, which GravaCliente tests right after.
void TRepForDet008::CompletaCliente() {
  if (Edit1->text().trimmed().isEmpty()) {
    ErroGra = 1;
    return;
  }
  for (QLineEdit* e : {Nome, NomeFan, Ie, Contato, Email, Rua, Bairro, Cidade, Uf, Telefone, Fax, RuaCob, BairroCob,
                       CidadeCob, UfCob, TelefoneCob, FaxCob, IeCob, RuaEnt, BairroEnt, CidadeEnt, UfEnt, IeEnt, Site})
    if (e->text().isEmpty()) e->setText(QStringLiteral(".."));
  for (QPlainTextEdit* m : {Observacao, ReferenciaRepresentante, ReferenciaComercial})
    if (m->toPlainText().isEmpty()) m->setPlainText(QStringLiteral(".."));
  for (QLineEdit* e : {CodVen, CodigoTransportadora, CodigoRegiao, CodGru})
    if (e->text().trimmed().isEmpty()) e->setText(QStringLiteral("0"));
}

QString TRepForDet008::textoCgc() const { return documento(Cgc); }

bool TRepForDet008::documentoValido() const {
  // Position 41 of Par holds the document format chosen with F2; '3' is free text, for which no
  // check digits are verified. In the other formats the number must pass as a CNPJ or as a CPF,
  // whichever mask is showing.
  if (data::parametro::at(Par, 41) == QLatin1Char('3')) return true;
  const QString t = textoCgc();
  return core::ValidaCnpj(t) || core::ValidaCpf(t);
}

// ---------------------------------------------------------------- saving

namespace {

// The label the window shows beside a field (or beside the box that holds
// it), as the user reads it.
QString rotuloDe(const QWidget* janela, const QWidget* campo) {
  // A field may be the buddy itself or sit inside a box that is, so both are tried. The first
  // match is cleaned for use in a message: a caption "&Nome" gives "Nome". Without a match the
  // result is an empty string.
  for (const QLabel* l : janela->findChildren<QLabel*>())
    if (l->buddy() && (l->buddy() == campo || l->buddy() == campo->parentWidget()))
      return l->text().remove(QLatin1Char('&')).simplified();
  return QString();
}

}  // namespace

// Turns the fields into a map keyed by column name. It serves both the snapshot in CarregaCliente
// and the save in GravaCliente; both must use the same conversions, or untouched columns would
// look changed. A new column of the customer has to be added here and in CarregaCliente.
QVariantMap TRepForDet008::valoresDaTela() const {
  QVariantMap v;
  auto t = [&v](const char* col, const QString& text) { v.insert(QString::fromLatin1(col), text); };
  t("NOME", Nome->text());
  t("NOMEFAN", NomeFan->text());
  v.insert(QStringLiteral("DATACADASTRO"), DataCadastro->date());
  t("IE", Ie->text());
  t("CGC", textoCgc());
  t("CONTATO", Contato->text());
  t("RUA", Rua->text());
  t("BAIRRO", Bairro->text());
  t("CIDADE", Cidade->text());
  t("UF", Uf->text());
  t("CEP", Cep->storedText());
  t("TELEFONE", Telefone->text());
  t("FAX", Fax->text());
  t("EMAIL", Email->text());
  t("RUACOB", RuaCob->text());
  t("BAIRROCOB", BairroCob->text());
  t("CIDADECOB", CidadeCob->text());
  t("UFCOB", UfCob->text());
  t("CEPCOB", CepCob->storedText());
  t("TELEFONECOB", TelefoneCob->text());
  t("FAXCOB", FaxCob->text());
  t("CGCCOB", documento(CgcCob));
  t("IECOB", IeCob->text());
  t("RUAENT", RuaEnt->text());
  t("CIDADEENT", CidadeEnt->text());
  t("BAIRROENT", BairroEnt->text());
  t("UFENT", UfEnt->text());
  t("CEPENT", CepEnt->storedText());
  t("CGCENT", documento(CgcEnt));
  t("IEENT", IeEnt->text());
  // an empty note as CompletaCliente stores it
  const auto memo = [](const QPlainTextEdit* m) { return core::toCrLf(core::toStored(m->toPlainText())); };
  // Because an empty note is already converted to its stored form at load, it compares equal at
  // save time, although CompletaCliente has by then written ".." into the field.
  t("OBSERVACAO", memo(Observacao));
  t("REFERENCIACOMERCIAL", memo(ReferenciaComercial));
  t("REFERENCIAREPRESENTANTE", memo(ReferenciaRepresentante));
  v.insert(QStringLiteral("CODIGOTRANSPORTADORA"), CampoTra->code());
  v.insert(QStringLiteral("CODIGOREGIAO"), CampoReg->code());
  v.insert(QStringLiteral("CODVEN"), CampoVen->code());
  v.insert(QStringLiteral("CODGRU"), CampoGru->code());
  // A group with nothing selected gives -1, which is stored as 0, the first option.
  v.insert(QStringLiteral("SITUACAO"), qMax(0, SitCli->itemIndex()));
  v.insert(QStringLiteral("SITIPI"), qMax(0, SitIpi->itemIndex()));
  v.insert(QStringLiteral("SITEMAIL"), qMax(0, SitEmail->itemIndex()));
  t("SUFRAMA", Suframa->text());
  t("SITE", Site->text());
  t("NUMERO", Numero->text());
  t("NUMEROCOB", NumeroCob->text());
  t("NUMEROENT", NumeroEnt->text());
  t("COMPLEMENTO", Complemento->text());
  t("COMPLEMENTOCOB", ComplementoCob->text());
  t("COMPLEMENTOENT", ComplementoEnt->text());
  return v;
}

// Checks the fields, writes the customer and shows it again as stored. Each refusal sets ErroGra
// to 1, moves to the field at fault where there is one, and returns false with nothing written.
// nfe tells whether the invoice settings are to be saved in any case, as the main panel's button
// asks.
bool TRepForDet008::GravaCliente(bool nfe) {
  const db::SaveScope gravando;  // its checks' reads are the save's
  ErroGra = 0;
  CompletaCliente();
  if (ErroGra == 1) {
    Edit1->setFocus(Qt::OtherFocusReason);
    return false;
  }
  // the checks of the fields, again: a click on "Grava" passes none of them
  if (!documentoValido()) {
    Mensagem(QStringLiteral("Cnpj/Cnpf inválido!"));
    ErroGra = 1;
    foca(Cgc);
    return false;
  }
  // The date is completed before it is tested, so a new customer saved without entering the date
  // field gets today. A stored customer with a blank date is refused by the next test.
  if (DataCadastro->isBlank() && clienteNovo()) DataCadastro->setDate(QDate::currentDate());
  if (!DataCadastro->date().isValid()) {
    Mensagem(QStringLiteral("Data Inválida!"));
    ErroGra = 1;
    foca(DataCadastro);
    return false;
  }
  // a code deleted meanwhile: the message names the field
  const std::pair<app::CodeField*, const char*> codigos[] = {
      {CampoVen, "CODVEN"}, {CampoTra, "CODIGOTRANSPORTADORA"}, {CampoGru, "CODGRU"}, {CampoReg, "CODIGOREGIAO"}};
  QVariantMap valoresCodigos;
  for (const auto& [cf, coluna] : codigos) valoresCodigos.insert(QLatin1String(coluna), cf->code());
  try {
    // The four codes are checked together in the database. The result names the column that has no
    // record, and the loop turns it back into a field so that the message can carry the caption
    // the user sees.
    if (const auto falta = registry::cliente::codigoInexistente(data::DMTab(), valoresCodigos)) {
      for (const auto& [cf, coluna] : codigos) {
        if (falta->coluna != QLatin1String(coluna)) continue;
        Mensagem(falta->mensagem(rotuloDe(this, cf->edit())));
        ErroGra = 1;
        ErrCgc = 1;
        foca(cf->edit());
      }
      return false;
    }
  } catch (const db::Error& e) {
    ErroGra = 1;
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
    return false;
  }
  const bool novo = clienteNovo();
  // A database error during the load leaves Cod with the typed code, m_carregado at 0 and the
  // fields blank. Without this test, saving would write those blanks over a customer that was
  // never shown.
  if (!novo && m_carregado != Cod) {
    // a code typed but not loaded: nothing is shown to be saved
    ErroGra = 1;
    Edit1->setFocus(Qt::OtherFocusReason);
    return false;
  }
  const QVariantMap v = valoresDaTela();

  // the invoice e-mail of the main panel goes to the invoice settings; the
  // regime chosen on their page stays as it is
  std::optional<registry::cliente::NotaFiscal> notaFiscal;
  if (nfe || NotFiscEletTela1->text().size() > 3)
    notaFiscal = registry::cliente::NotaFiscal{SitNotFisEle->itemIndex(), NotFiscEletTela1->text()};
  // A new customer is saved under the typed number when the user agreed to register it (CadOk is
  // 1). With "INC" the code passed is 0, and the number comes back from the save.
  const int codigo = novo ? (CadOk == 1 ? Edit1->text().trimmed().toInt() : 0) : Cod;
  int gravado = 0;
  try {
    gravado = registry::cliente::gravaCliente(principal(), codigo, novo, v, notaFiscal, &m_comoLido);
  } catch (const db::Error& e) {
    ErroGra = 1;
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
    return false;
  }
  // The result has three meanings: the constant for a change made on another workstation, 0 for a
  // customer that is gone, and otherwise the code under which it was stored. The special cases
  // must be handled before the value is assigned to Cod.
  if (gravado == registry::cliente::kAlteradoEmOutraEstacao) {
    alteradoEmOutraEstacao();
    return false;
  }
  if (gravado == 0) {
    // deleted by another workstation meanwhile: what was typed stays
    ErroGra = 1;
    Mensagem(app::registros::excluidoPorOutro());
    return false;
  }
  Cod = gravado;
  CadOk = 0;
  // CarregaCliente takes its code from this field, so the new number has to be written here before
  // AtualizaCliente reads the customer back. CadOk is already 0, which ends the state of a new
  // customer.
  Edit1->setText(QString::number(Cod));
  AtualizaCliente();
  return true;
}

void TRepForDet008::AtualizaCliente() {
  // Cleared first so that, if the read fails, clienteMostrado gives 0 and GravaCliente refuses to
  // save fields that may not match the database.
  m_carregado = 0;
  if (CarregaCliente()) CarregaSatelites();
}

// The reload replaces what the user typed with the stored values and takes a fresh snapshot, so
// the next save is compared with the other workstation's version. The message comes last, once
// those values are visible.
void TRepForDet008::alteradoEmOutraEstacao() {
  ErroGra = 1;
  // the customer as stored is on screen while the message says so
  Edit1->setText(QString::number(Cod));
  AtualizaCliente();
  Mensagem(app::registros::alteradoPorOutro());
}

void TRepForDet008::GraCli1Click() {
  if (!GravaCliente(true)) return;
  Nome->setFocus(Qt::OtherFocusReason);
}

void TRepForDet008::GraCli2Click() {
  if (!GravaCliente(false)) return;
  PageControl2->setCurrentIndex(0);
  foca(Site);
}

// ---------------------------------------------------------------- document number

void TRepForDet008::CgcF2() {
  db::Connection& local = data::DMTab().local();
  const int firma = data::Session::current().CodUS;
  QString par = registry::cliente::parametros(local, firma, Par);
  const QChar p41 = data::parametro::at(par, 41);
  if (p41 == QLatin1Char('0') || p41 == QLatin1Char('3')) {
    for (ui::MaskedEdit* e : {Cgc, CgcCob, CgcEnt}) e->setEditMask(core::kMascaraCpf);
    Label8->setText(QStringLiteral("CNPF F2 muda formato"));
    data::parametro::set(par, 41, QLatin1Char('1'));
  } else if (p41 == QLatin1Char('1')) {
    for (ui::MaskedEdit* e : {Cgc, CgcCob, CgcEnt}) e->setEditMask(core::kMascaraCnpj);
    Label8->setText(QStringLiteral("CNPJ F2 muda formato"));
    data::parametro::set(par, 41, QLatin1Char('2'));
  } else if (p41 == QLatin1Char('2')) {
    // The number is read before the mask is removed, because documento chooses how to read the
    // field by its mask.
    const QString atual = textoCgc();
    Cgc->setEditMask(QString());
    Cgc->setText(atual.trimmed());
    Label8->setText(QStringLiteral("LIVRE F2 muda formato"));
    data::parametro::set(par, 41, QLatin1Char('3'));
  } else {
    return;
  }
  // The new format takes effect in this window before it is stored, so documentoValido follows it
  // at once. If storing fails, the user is told and the window keeps the new format.
  Par = par;
  Cgc->setCursorPosition(0);  // typing starts at the first place
  try {
    registry::cliente::gravaParametros(local, firma, par);
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
  }
}

bool TRepForDet008::CgcExit() {
  ErrCgc = 0;
  const QString t = textoCgc();
  if (!documentoValido()) {
    ErrCgc = 2;
    Mensagem(QStringLiteral("Cnpj/Cpf inválido"));
    return false;
  }
  // A valid number of a new customer is also offered as the billing and delivery number. In free
  // format it is not copied.
  const bool livre = data::parametro::at(Par, 41) == QLatin1Char('3');
  if (clienteNovo() && !livre) {
    mostraDocumento(CgcCob, t);
    mostraDocumento(CgcEnt, t);
  }
  if (!clienteNovo()) return true;
  // The zeroed numbers stand for a customer without a document, so several customers may hold them
  // and no duplicate is searched for.
  if (t == core::kCpfZerado || t == QLatin1String("00.000.000/0000-00")) return true;
  if (t == m_cgcAvisado) return true;  // warned once: the user may keep it
  int outro = 0;
  try {
    outro = registry::cliente::clienteComDocumento(principal(), t);
  } catch (const db::Error&) {
    // A search that fails counts as no duplicate found, so the user can still leave the field.
    outro = 0;
  }
  if (outro == 0) return true;
  // The number is remembered before the warning, and leaving the field again with the same number
  // is then accepted. Another number is searched for anew, and loading or clearing a customer
  // forgets the warning.
  m_cgcAvisado = t;
  Mensagem(QStringLiteral("CNPJ/CNPF já cadastrado - ") + QString::number(outro));
  return false;
}

// ---------------------------------------------------------------- lookup and deletions

void TRepForDet008::SpeedButton2Click() {
  const auto row = app::abreConsulta(31);
  const int codigo = app::codigoEscolhido(row);
  if (codigo == 0) {
    Edit1->clear();
    return;
  }
  // The window is cleared first, since novoCliente sets Cod to 0; only then can the chosen code be
  // put in place for the load.
  novoCliente();
  Edit1->setText(QString::number(codigo));
  Cod = codigo;
  if (CarregaCliente()) CarregaSatelites();
  Nome->setFocus(Qt::OtherFocusReason);
  // Called directly because setFocus sends no focus event when Nome already has the focus, and the
  // side buttons hidden by novoCliente would then stay hidden.
  NomeEnter();
}

void TRepForDet008::SpeedButton10Click() {
  // the customer the window shows, never another
  const int codigo = clienteMostrado();
  if (codigo == 0) {
    Mensagem(kSemCliente);
    foca(Edit1);
    return;
  }
  // Anything but Yes clears the code field and returns to it, leaving the customer stored.
  if (ui::Dialogs::question(QStringLiteral("Elimina Registro?"), ui::Buttons::YesNoCancel) != ui::Answer::Yes) {
    Edit1->clear();
    foca(Edit1);
    return;
  }
  try {
    // what goes with it named, paid titles and released commission too; the
    // deletion is refused when that changed before it runs
    const QVector<data::Uso> junto = registry::cliente::vaoJunto(data::DMTab(), codigo);
    // With nothing attached, the first question is enough. Otherwise a second one lists what would
    // be deleted too, and mentions orders in its wording when there are some. The same list is
    // handed to eliminaCliente, so what is deleted is what the user agreed to.
    if (!junto.isEmpty()) {
      const bool comPedidos = std::any_of(junto.begin(), junto.end(),
                                          [](const data::Uso& u) { return u.singular == QLatin1String("pedido"); });
      const QString pergunta = (comPedidos ? QStringLiteral("Cliente com pedidos - Confirma exclusão?")
                                           : QStringLiteral("Cliente com movimento - Confirma exclusão?")) +
                               data::Usos::vaoJunto(junto);
      if (ui::Dialogs::question(pergunta, ui::Buttons::YesNoCancel) != ui::Answer::Yes) {
        foca(Edit1);
        return;
      }
    }
    CodCliTra = codigo;
    registry::cliente::eliminaCliente(data::DMTab(), codigo, junto);
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(QStringLiteral("O CLIENTE NÃO FOI EXCLUÍDO.\n") + e.text(), ui::Icon::Error);
    return;
  }
  Mensagem(QStringLiteral("Registro Excluído!"));
  mostra(Tela1);
  novoCliente();
  Edit1->clear();
  // If the field already has the focus, setting it again triggers no focus event, so the entry
  // action is run by hand.
  if (Edit1->hasFocus()) Edit1Enter();
  else Edit1->setFocus(Qt::OtherFocusReason);
}

void TRepForDet008::ElimTodosClick() {
  const QString abortado = QStringLiteral("PROCESSO ABORTADO - TOME CUIDADO!!!!");
  // The question asks whether to abort, so the meaning is reversed: No goes on, while both Yes and
  // Cancel stop here.
  if (ui::Dialogs::question(QStringLiteral("VC IRÁ ELIMINAR TODOS OS CLIENTES - ABORTA ?"),
                            ui::Buttons::YesNoCancel) != ui::Answer::No) {
    Mensagem(abortado);
    return;
  }
  // a "Não" to a question whose safe answer is "Sim" is easily given by
  // mistake: the count is confirmed once more, Enter meaning No
  int quantos = 0;
  QVector<data::Uso> junto;
  try {
    quantos = registry::cliente::quantosClientes(principal());
    // Read just when there are customers, for the text of the confirmation below; an empty table
    // ends with its own message.
    if (quantos > 0) junto = registry::cliente::vaoJuntoDeTodos(data::DMTab());
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
    return;
  }
  if (quantos == 0) {
    Mensagem(QStringLiteral("Não há clientes para eliminar"));
    return;
  }
  const QString texto = QStringLiteral("Confirma a eliminação de %1?")
                            .arg(data::Usos::lista({{QStringLiteral("cliente"), QStringLiteral("clientes"), quantos}})) +
                        data::Usos::vaoJunto(junto);
  if (ui::Dialogs::question(texto, ui::Buttons::YesNo, QString(), ui::Icon::Question, ui::Answer::No) !=
      ui::Answer::Yes) {
    Mensagem(abortado);
    return;
  }
  ElimTodos->setEnabled(false);
  // Takes the first customer, deletes it and asks for the first again, until none is left. It does
  // not count up to quantos, which served the question alone. An error leaves the method, so a
  // customer that cannot be deleted is not tried over and over.
  for (;;) {
    int codigo = 0;
    try {
      const auto primeiro = registry::cliente::primeiroCliente(principal());
      if (!primeiro) break;
      codigo = *primeiro;
      // Shows in the code field which customer is being deleted.
      Edit1->setText(QString::number(codigo));
      registry::cliente::eliminaCliente(data::DMTab(), codigo);
    } catch (const db::Error& e) {
      // the customers before it are gone; this one and the rest stay whole
      ElimTodos->setEnabled(true);
      ui::Dialogs::messageBox(QStringLiteral("ELIMINAÇÃO INTERROMPIDA NO CLIENTE ") + QString::number(codigo) +
                                  QStringLiteral(".\n") + e.text(),
                              ui::Icon::Error);
      return;
    }
  }
  Mensagem(QStringLiteral("TODOS ELIMINADOS!!"));
  ElimTodos->setEnabled(true);
  novoCliente();
  Edit1->clear();
  mostra(Tela1);
  Edit1->setFocus(Qt::OtherFocusReason);
}

REPPELM_REGISTER_WINDOW(8, TRepForDet008)

// The main customer list's F2: this window on the list's customer.
namespace {
// The constant exists for its initializer, which runs at program start and installs the F2 action
// in the customer list, so the list's own code needs no mention of this window.
const bool kTeclaF2 = [] {
  TRepFor001::hooks().teclasListaClientes[Qt::Key_F2] = [](TRepFor001& w) {
    auto& reg = app::WindowRegistry::instance();
    // When the window is already open it is brought back and the list's customer is not passed to
    // it, so the customer on screen there stays.
    if (w.restauraSeAberta(8)) return;
    w.GuardaCliente();
    QVariantMap preset;
    if (const int codigo = w.currentCustomerCode(); codigo != 0) {
      // Of these values FormActivate uses two: the text goes to the code field and Cod serves when
      // that field is empty. With no current customer the preset stays empty and the window opens
      // blank.
      preset = {{QStringLiteral("CodCliTra"), codigo},
                {QStringLiteral("CodCliTra2"), codigo},
                {QStringLiteral("Cod"), codigo},
                {QStringLiteral("TextoEdit1"), QString::number(codigo)}};
    }
    reg.showModeless(8, preset);
  };
  return true;
}();
}  // namespace
