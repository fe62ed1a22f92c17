/*
 * Builds three windows that edit commission rules and tax entries, on top of shared pieces for the
 * keys, the percentage and the save. Leaving the last key field looks up what is stored for the
 * typed keys and remembers it with lembraLida. A save passes that remembered row along through
 * lidaDe, which gives it only while the keys still match, so a change is told from a new rule. A
 * save that was not done goes through naoGravouRegra, and carregaRegistro puts a stored row back
 * on screen. Each constructor must call montaChave before it uses m_ven, and finishCreation comes
 * last.
 */
#include "billing/JanelasRegras.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include "app/WindowRegistry.h"
#include "billing/RegrasComissao.h"
#include "data/DataModule.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"

using billing::regras::Regra;

namespace billing {

namespace {

void avisa(const db::Error& e) { ui::Dialogs::messageBox(e.text(), ui::Icon::Error); }

// Settings common to the three windows. Without seleciona the select button has no name, and
// montaChave allows for a window that has no such button.
app::RegistroPorRepresentadaForm::Config config(const char* tabela, const char* campo,
                                                QVector<ui::QueryModel::Column> colunas, bool seleciona) {
  app::RegistroPorRepresentadaForm::Config c;
  c.table = QString::fromLatin1(tabela);
  c.campo = campo;
  c.rotulo = QStringLiteral("Representada");
  c.grade = "DBGrid1";
  c.colunas = std::move(colunas);
  c.seleciona = seleciona ? "SpeedButton1" : nullptr;
  c.elimina = "SpeedButton12";
  return c;
}

}  // namespace

// Fills the members the other helpers rely on: encadeiaRegra uses both DBGrid1 and m_ven, so this
// has to run before it. colunaPercentual counts the grid's columns from 0.
QLineEdit* JanelaRegra::montaChave(int colunaPercentual, const char* nomeVendedor) {
  QLineEdit* rep = campoRepresentada();
  DBGrid1 = grade();
  DBGrid1->setColumnFormat(colunaPercentual, QStringLiteral("##0.00"));
  SpeedButton1 = botaoSeleciona();
  SpeedButton12 = botaoElimina();
  m_ven = codigoVendedor(nomeVendedor, "SpeedButton4");
  LV = m_ven->nameLabel();
  if (SpeedButton1) {
    // the rule chosen in the grid is changed from its percentage on
    connect(SpeedButton1, &QPushButton::clicked, this, [this] {
      // The percentage field does not exist yet when this is connected; campoPercentual sets m_per
      // later, so it is looked at on the click.
      if (m_per) m_per->setFocus(Qt::OtherFocusReason);
    });
  }
  return rep;
}

QCheckBox* JanelaRegra::campoLibera() {
  m_conCom = campos().check("ConCom", QStringLiteral("Libera a comissão na baixa do pedido"));
  return m_conCom;
}

// Needs at least two widgets, since Esc on the last one goes to the one before it. With {Rep,
// CodVen, Per, ConCom, Grava} the size is 5, so index 3, ConCom, is the target from Grava.
void JanelaRegra::encadeiaRegra(const QList<QWidget*>& lista) {
  encadeia(lista);
  setEscTarget(lista.last(), lista.value(lista.size() - 2));
  setEscTarget(DBGrid1, lista.first());
  setPrimeiroCampo(m_ven->edit());
}

// Checks the manufacturer first, so with both wrong only that one is reported. This tests that the
// texts are numbers and nothing more: 0 passes, and no table is read.
std::optional<std::pair<int, int>> JanelaRegra::chaveParaGravar(QLineEdit* rep, QLineEdit* ven) {
  const auto r = numero(rep);
  if (!r) {
    Mensagem(QStringLiteral("Codigo representada com erro!"));
    rep->setFocus(Qt::OtherFocusReason);
    return std::nullopt;
  }
  const auto v = numero(ven);
  if (!v) {
    Mensagem(QStringLiteral("Codigo Vendedor com erro!"));
    ven->setFocus(Qt::OtherFocusReason);
    return std::nullopt;
  }
  return std::make_pair(*r, *v);
}

app::CodeField* JanelaRegra::codigoVendedor(const char* nome, const char* botao) {
  app::CodeField::Config c;
  c.lookup = 9;
  c.table = QStringLiteral("VENDEDOR");
  c.name = QStringLiteral("NOME");
  return campos().code(nome, QStringLiteral("Vendedor"), c, botao, "LV");
}

app::CodeField* JanelaRegra::codigoCliente(const char* nome, const char* botao) {
  app::CodeField::Config c;
  c.lookup = 31;
  c.table = QStringLiteral("CLIENTE");
  c.name = QStringLiteral("NOME");
  return campos().code(nome, QStringLiteral("Cliente"), c, botao, "LC");
}

// The validator only limits the characters to digits and commas, so an empty text or "1,,2" can
// still be typed. Whether the text is a percentage is decided by percentualSai on leaving the
// field. Also sets m_per, which mostraRegra and the select button use.
QLineEdit* JanelaRegra::campoPercentual(const char* nome, const QString& rotulo) {
  QLineEdit* e = campos().text(nome, rotulo, nullptr, 10, ui::TextCase::AsTyped);
  e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9,]*")), e));
  setExitCheck(e, [this, e] { return percentualSai(e); });
  m_per = e;
  return e;
}

// A good text is rewritten in the shown form. A bad one is replaced by "0" before the message, so
// the wrong text is gone by the time the user reads it.
bool JanelaRegra::percentualSai(QLineEdit* campo) {
  if (const auto p = regras::percentual(campo->text())) {
    campo->setText(regras::mostraPercentual(*p));
    return true;
  }
  campo->setText(QStringLiteral("0"));
  Mensagem(QStringLiteral("Percentual inválido"));
  return false;
}

// The fields must be filled before lembraLida is called, because the values remembered as
// untouched are read back from them. Both m_per and m_conCom are used without a test, so the
// window needs campoPercentual and campoLibera first.
void JanelaRegra::mostraRegra(const QVariantMap& row) {
  m_per->setText(
      regras::mostraPercentual(core::Money::fromDouble(row.value(QStringLiteral("PERCOM")).toDouble())));
  m_conCom->setChecked(row.value(QStringLiteral("CONCOM")).toInt() == 1);
  // what the fields give now is what a save would write untouched (a
  // percentage shown with two decimals)
  lembraLida(row, {{"PERCOM", regras::percentual(m_per->text()).value_or(core::Money()).toDouble()},
                   {"CONCOM", m_conCom->isChecked() ? 1 : 0}});
}

// Compares each key as a whole number with the row remembered. With the rule of manufacturer 5 and
// salesperson 12 on screen, typing 13 over the 12 makes CODVEN differ, and an empty result is
// given. The fields may still show the old percentage, but the old rule is not the one changed.
data::AsLoaded JanelaRegra::lidaDe(const data::Values& chave) {
  if (lida().isEmpty()) return {};
  for (const auto& [coluna, valor] : chave.items())
    if (lida().row.value(coluna).toInt() != valor.toInt()) return {};
  return lida();
}

// An empty lidaDe means no remembered row has these keys. The keys alone are then remembered as
// the row, before naoGravou is called, so that it has a row to look for. When the row is already
// the right one, it is left as it is.
bool JanelaRegra::naoGravouRegra(data::SaveOutcome o, const data::Values& chave) {
  if (o == data::SaveOutcome::Saved) return false;
  // a rule another workstation added meanwhile: that one is read again
  if (lidaDe(chave).isEmpty()) {
    QVariantMap k;
    for (const auto& [coluna, valor] : chave.items()) k.insert(coluna, valor);
    lembraLida(k);
  }
  return naoGravou(o);
}

// Blanks around the number are ignored. Empty text, letters and values too large for an int give
// nullopt, while "0" gives 0, so callers can tell a typed zero from no number.
std::optional<int> JanelaRegra::numero(QLineEdit* campo) {
  bool ok = false;
  const int v = campo->text().trimmed().toInt(&ok);
  if (!ok) return std::nullopt;
  return v;
}

}  // namespace billing

namespace {

// The percentage of a save: empty counts as 0; a text that is not a number
// refuses the save (its field's check says why).
std::optional<core::Money> percentualParaGravar(QLineEdit* campo) { return billing::regras::percentual(campo->text()); }

}  // namespace

// ---------------------------------------------------------------- 064

TRepForDet064::TRepForDet064(QWidget* parent)
    : JanelaRegra(64, QStringLiteral("Comissão por representada x vendedor - 064"),
                  billing::config("VENREPCOM", "Rep",
                                  {{QStringLiteral("CODREP"), QStringLiteral("Cod.Rep"), 110},
                                   {QStringLiteral("CODVEN"), QStringLiteral("Cod.Vend."), 116},
                                   {QStringLiteral("PERCOM"), QStringLiteral("Per.Comussão"), 100}},
                                  true),
                  parent) {
  Rep = montaChave(2, "CodVen");
  CodVen = m_ven->edit();
  Per = campoPercentual("Per", QStringLiteral("Percentual"));
  ConCom = campoLibera();
  Grava = campos().button(campos().buttonRow(), "Grava", QStringLiteral("GRAVA"));
  encadeiaRegra({Rep, CodVen, Per, ConCom, Grava});
  // Entering the salesperson lists the manufacturer's rules; leaving it loads the pair's rule.
  // When there is none, the percentage and the remembered rule stay as they were, and lidaDe keeps
  // that older rule out of a save under the new keys.
  app::entradaSaida(
      this, CodVen,
      [this] {
        listaGrade(porRepresentada("CODREP", representadaDoCampo()));
        DBGrid1->last();
      },
      [this] {
        if (!m_ven->check()) return false;
        db::Connection& main = data::DMTab().main();
        if (auto r = billing::regras::regraRepresentada(main, representadaDoCampo(), m_ven->code()))
          carregaRegistro(r->toMap());
        return true;
      });
  connect(Grava, &QPushButton::clicked, this, &TRepForDet064::GravaClick);
  connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] { SelecionaClick(); });
  resize(760, 560);
  finishCreation();
}

void TRepForDet064::FormActivate() {
  listaGrade();
  Rep->setFocus(Qt::OtherFocusReason);
}

// Forgets the remembered rule together with the fields, so a later save cannot be taken as a
// change to a rule no longer on screen. The manufacturer's own text is left alone; aposEliminar
// clears it separately.
void TRepForDet064::representadaEntra() {
  LR->clear();
  CodVen->clear();
  LV->clear();
  Per->clear();
  ConCom->setChecked(false);
  CodRep = 0;
  Cod = 0;
  lembraLida({});
}

// Code 0 stands for no manufacturer here: the list is unfiltered and the focus goes to the grid,
// to pick a rule from it.
void TRepForDet064::representadaLida(int rep) {
  CodRep = rep;
  if (rep == 0) {
    listaGrade();
    DBGrid1->setFocus(Qt::OtherFocusReason);
    return;
  }
  listaGrade(porRepresentada("CODREP", rep));
}

// A row without both codes is ignored and the screen stays unchanged. The keys are written before
// mostraRegra, so the fields and the remembered row agree when lidaDe compares them.
void TRepForDet064::carregaRegistro(const QVariantMap& row) {
  const int rep = row.value(QStringLiteral("CODREP")).toInt();
  const int ven = row.value(QStringLiteral("CODVEN")).toInt();
  if (rep == 0 || ven == 0) return;
  CodRep = poeRepresentada(rep);
  Cod = ven;
  CodVen->setText(QString::number(ven));
  m_ven->refreshName();
  mostraRegra(row);
}

// ErroGra is 1 from the start and goes to 0 only after the save is done, so every early return
// leaves it at 1. The order is keys, percentage, save, and then the clearing of the fields; a
// refusal or database error keeps what was typed.
void TRepForDet064::GravaClick() {
  ErroGra = 1;
  const auto chave = chaveParaGravar(Rep, CodVen);
  if (!chave) return;
  const auto [rep, ven] = *chave;
  const auto per = percentualParaGravar(Per);
  if (!per) {
    // Run for its message and for the "0" it puts in the field; its result is not needed, as the
    // save has already been given up.
    percentualSai(Per);
    Per->setFocus(Qt::OtherFocusReason);
    return;
  }
  const data::Values chaveDaRegra{{"CODREP", rep}, {"CODVEN", ven}};
  data::SaveOutcome o;
  try {
    db::Connection& main = data::DMTab().main();
    // The third value is the customer, which this table's key does not have, hence 0.
    o = billing::regras::gravaRegraRepresentada(main, Regra{rep, ven, 0, *per, ConCom->isChecked()},
                                                lidaDe(chaveDaRegra));
  } catch (const db::Error& e) {
    billing::avisa(e);
    return;
  }
  if (naoGravouRegra(o, chaveDaRegra)) return;
  ErroGra = 0;
  CodRep = rep;
  // The manufacturer stays and only the salesperson's part is cleared, ready for another rule of
  // the same manufacturer. The grid is left on the rule just saved, found by the local ven.
  listaGrade(porRepresentada("CODREP", rep));
  DBGrid1->locate(QStringLiteral("CODVEN"), ven);
  CodVen->clear();
  LV->clear();
  Per->clear();
  ConCom->setChecked(false);
  Cod = 0;
  lembraLida({});
  CodVen->setFocus(Qt::OtherFocusReason);
}

void TRepForDet064::eliminaRegistro(const QVariantMap& row) {
  db::Connection& main = data::DMTab().main();
  billing::regras::eliminaRegraRepresentada(main, row.value(QStringLiteral("CODREP")).toInt(),
                                            row.value(QStringLiteral("CODVEN")).toInt());
}

// The list must come first: it filters by CodRep, which representadaEntra sets to 0.
void TRepForDet064::aposEliminar() {
  listaGrade(porRepresentada("CODREP", CodRep));
  representadaEntra();
  Rep->clear();
  DBGrid1->setFocus(Qt::OtherFocusReason);
}

REPPELM_REGISTER_WINDOW(64, TRepForDet064)

// ---------------------------------------------------------------- 080

TRepForDet080::TRepForDet080(QWidget* parent)
    : JanelaRegra(80, QStringLiteral("Comissão por representada x vendedor x cliente- 080"),
                  billing::config("VENREPCLI", "Rep",
                                  {{QStringLiteral("CODREP"), QStringLiteral("CODREP"), 80},
                                   {QStringLiteral("CODVEN"), QStringLiteral("COD.VEN."), 80},
                                   {QStringLiteral("CODCLI"), QStringLiteral("COD.CLI"), 80},
                                   {QStringLiteral("PERCOM"), QStringLiteral("Per.Comussão"), 100}},
                                  true),
                  parent) {
  Rep = montaChave(3, "Ven");
  Ven = m_ven->edit();
  m_cli = codigoCliente("Cli", "SpeedButton6");
  Cli = m_cli->edit();
  LC = m_cli->nameLabel();
  Per = campoPercentual("Per", QStringLiteral("Percentual"));
  ConCom = campoLibera();
  BitBtn2 = campos().button(campos().buttonRow(), "BitBtn2", QStringLiteral("GRAVA"));
  encadeiaRegra({Rep, Ven, Cli, Per, ConCom, BitBtn2});
  // Entering the salesperson drops what depended on the old one and widens the list to the whole
  // manufacturer. Leaving it only checks and keeps the code, as a rule here also needs the
  // customer.
  app::entradaSaida(
      this, Ven,
      [this] {
        LC->clear();
        Per->clear();
        Ven->clear();
        LV->clear();
        listaChaves(false);
      },
      [this] {
        if (!m_ven->check()) return false;
        CodVen = m_ven->code();
        return true;
      });
  // The customer completes the key, so the rule is looked up on leaving this field. It is shown
  // with mostraRegra and not carregaRegistro: the keys are already in the fields, and
  // carregaRegistro would turn away a rule of manufacturer 0 that is not yet remembered.
  app::entradaSaida(
      this, Cli,
      [this] {
        Cli->clear();
        LC->clear();
        Per->clear();
        listaChaves(true);
      },
      [this] {
        if (!m_cli->check()) return false;
        CodCli = m_cli->code();
        db::Connection& main = data::DMTab().main();
        if (auto r = billing::regras::regraCliente(main, representadaDoCampo(), m_ven->code(), CodCli))
          mostraRegra(r->toMap());
        return true;
      });
  connect(BitBtn2, &QPushButton::clicked, this, &TRepForDet080::BitBtn2Click);
  connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] { SelecionaClick(); });
  connect(DBGrid1, &QAbstractItemView::clicked, this, [this] { SelecionaClick(); });
  resize(800, 580);
  finishCreation();
}

// Takes its keys from the fields, not from CodRep and CodVen. With 0 the filter is replaced
// outright by CODREP = 0, so the list holds the rules for every manufacturer and not the rules of
// all of them.
void TRepForDet080::listaChaves(bool comVendedor) {
  data::Where w = porRepresentada("CODREP", representadaDoCampo());
  if (representadaDoCampo() == 0) w = data::Where::eq("CODREP", 0);
  if (comVendedor) w.andEq("CODVEN", m_ven->code());
  listaGrade(w);
  DBGrid1->last();
}

void TRepForDet080::FormActivate() {
  listaGrade();
  Rep->setFocus(Qt::OtherFocusReason);
}

// The three codes and the remembered rule are reset along with the fields, so nothing of the
// previous manufacturer carries over into the next save.
void TRepForDet080::representadaEntra() {
  listaGrade();
  LR->clear();
  for (QLineEdit* e : {Ven, Cli, Per}) e->clear();
  LV->clear();
  LC->clear();
  ConCom->setChecked(false);
  CodRep = CodVen = CodCli = 0;
  lembraLida({});
}

void TRepForDet080::representadaLida(int rep) {
  CodRep = rep;
  // with 0, the rules that apply to every manufacturer
  listaGrade(data::Where::eq("CODREP", rep));
}

void TRepForDet080::carregaRegistro(const QVariantMap& row) {
  const int rep = row.value(QStringLiteral("CODREP")).toInt();
  const int ven = row.value(QStringLiteral("CODVEN")).toInt();
  const int cli = row.value(QStringLiteral("CODCLI")).toInt();
  if (ven == 0 || cli == 0) return;
  // a rule of every manufacturer (0) is not loaded by a click; the one on
  // screen read again as stored is
  const data::Row& naTela = lida().row;
  // With 0, 12, 30 remembered, the row 0, 12, 30 passes and is loaded again, while 0, 12, 31
  // returns here.
  if (rep == 0 && (lida().isEmpty() || naTela.toInt("CODREP") != 0 || naTela.toInt("CODVEN") != ven ||
                   naTela.toInt("CODCLI") != cli))
    return;
  CodRep = poeRepresentada(rep);
  Ven->setText(QString::number(CodVen = ven));
  m_ven->refreshName();
  Cli->setText(QString::number(CodCli = cli));
  m_cli->refreshName();
  mostraRegra(row);
}

void TRepForDet080::BitBtn2Click() {
  ErroGra = 1;
  // An empty key ends the save with no message, before chaveParaGravar could report it as a wrong
  // code.
  if (Rep->text().trimmed().isEmpty() || Ven->text().trimmed().isEmpty() || Cli->text().trimmed().isEmpty()) {
    Rep->setFocus(Qt::OtherFocusReason);
    return;
  }
  const auto chave = chaveParaGravar(Rep, Ven);
  if (!chave) return;
  const auto [rep, ven] = *chave;
  const auto cli = numero(Cli);
  const auto per = percentualParaGravar(Per);
  if (!cli || !per) {
    Rep->setFocus(Qt::OtherFocusReason);
    return;
  }
  const data::Values chaveDaRegra{{"CODVEN", ven}, {"CODREP", rep}, {"CODCLI", *cli}};
  data::SaveOutcome o;
  try {
    db::Connection& main = data::DMTab().main();
    o = billing::regras::gravaRegraCliente(main, Regra{rep, ven, *cli, *per, ConCom->isChecked()},
                                           lidaDe(chaveDaRegra));
  } catch (const db::Error& e) {
    billing::avisa(e);
    return;
  }
  if (naoGravouRegra(o, chaveDaRegra)) return;
  ErroGra = 0;
  CodRep = rep;
  CodVen = ven;
  // Manufacturer and salesperson stay for the next customer's rule. The list narrows to that pair,
  // and the grid is set on the customer just saved before the field is cleared.
  listaGrade(data::Where::eq("CODREP", rep).andEq("CODVEN", ven));
  DBGrid1->locate(QStringLiteral("CODCLI"), *cli);
  Cli->clear();
  LC->clear();
  Per->clear();
  ConCom->setChecked(false);
  lembraLida({});
  Cli->setFocus(Qt::OtherFocusReason);
}

void TRepForDet080::eliminaRegistro(const QVariantMap& row) {
  db::Connection& main = data::DMTab().main();
  billing::regras::eliminaRegraCliente(main, row.value(QStringLiteral("CODREP")).toInt(),
                                       row.value(QStringLiteral("CODVEN")).toInt(),
                                       row.value(QStringLiteral("CODCLI")).toInt());
}

void TRepForDet080::aposEliminar() {
  const auto rep = numero(Rep), ven = numero(Ven), cli = numero(Cli);
  if (!rep || !ven || !cli) {
    Rep->setFocus(Qt::OtherFocusReason);
    return;
  }
  listaChaves(true);
  DBGrid1->setFocus(Qt::OtherFocusReason);
}

REPPELM_REGISTER_WINDOW(80, TRepForDet080)

// ---------------------------------------------------------------- 125

TRepForDet125::TRepForDet125(QWidget* parent)
    : JanelaRegra(125, QStringLiteral("Lançamento de impostos para a comissão- 125"),
                  [] {
                    // Built in a lambda because the base class needs the finished settings before
                    // the constructor's body runs. Ordering by ID within the manufacturer puts a
                    // pair's highest ID last in the grid.
                    auto c = billing::config("IMPREPVEN", "CodRep",
                                             {{QStringLiteral("CODREP"), QStringLiteral("CODREP"), 80},
                                              {QStringLiteral("CODVEN"), QStringLiteral("CODVEN"), 80},
                                              {QStringLiteral("PERCENTUAL"), QStringLiteral("PERCENTUAL"), 100},
                                              {QStringLiteral("DES"), QStringLiteral("DES"), 260}},
                                             false);
                    c.order = {QStringLiteral("CODREP"), QStringLiteral("ID")};
                    return c;
                  }(),
                  parent) {
  CodRep = montaChave(2, "CodVen");
  CodVen = m_ven->edit();
  PerImp = campoPercentual("PerImp", QStringLiteral("Percentual do imposto"));
  Des = campos().text("Des", QStringLiteral("Descrição"), nullptr, 40);
  GRAVA = campos().button(campos().buttonRow(), "GRAVA", QStringLiteral("GRAVA"));
  encadeiaRegra({CodRep, CodVen, PerImp, Des, GRAVA});
  app::entradaSaida(
      this, CodVen, [this] { listaGrade(porRepresentada("CODREP", representadaDoCampo())); },
      [this] {
        // the field takes digits only, so a code is always a number
        if (CodVen->text().trimmed().isEmpty()) return true;
        if (!m_ven->check()) return false;
        listaGrade(data::Where::eq("CODREP", representadaDoCampo()).andEq("CODVEN", m_ven->code()));
        DBGrid1->last();
        // the pair's entry the grid shows last is the one a save changes
        try {
          const auto ultimo = billing::regras::ultimoImposto(data::DMTab().main(), representadaDoCampo(), m_ven->code());
          // With no entry for the pair an empty map is remembered, so lidaDe gives nothing and the
          // save is of a new entry. The percentage and description on screen are not changed by
          // this.
          lembraLida(ultimo ? ultimo->toMap() : QVariantMap());
        } catch (const db::Error& e) {
          billing::avisa(e);
          return false;
        }
        return true;
      });
  connect(GRAVA, &QPushButton::clicked, this, &TRepForDet125::GRAVAClick);
  // Enter in an empty code opens its lookup, as F2 does; a code typed
  // goes on to the next field
  // goes on to the next field; nothing chosen leaves the field as it was
  setEnterAction(CodRep, [this] {
    if (!CodRep->text().trimmed().isEmpty()) {
      focusNextChild();
      return;
    }
    const auto r = app::escolheRepresentada();
    if (!r) return;
    CodRep->setText(QString::number(r->codigo));
    // leaving the field reads it; with the focus elsewhere it is read here
    if (!CodRep->hasFocus()) representadaSai();
    CodVen->setFocus(Qt::OtherFocusReason);
  });
  setEnterAction(CodVen, [this] {
    if (!CodVen->text().trimmed().isEmpty()) {
      focusNextChild();
      return;
    }
    m_ven->Consulta();
    // Code 0 after the lookup means nothing was chosen, so the focus stays here instead of going
    // on to the percentage.
    if (m_ven->code() == 0) {
      CodVen->clear();
      LV->clear();
      CodVen->setFocus(Qt::OtherFocusReason);
      return;
    }
    PerImp->setFocus(Qt::OtherFocusReason);
  });
  resize(820, 580);
  finishCreation();
}

void TRepForDet125::FormActivate() { CodRep->setFocus(Qt::OtherFocusReason); }

// Unlike in the other two windows, the manufacturer's own text is cleared as well, and the grid
// goes back to the whole list.
void TRepForDet125::representadaEntra() {
  lembraLida({});
  for (QLineEdit* e : {CodRep, CodVen, PerImp, Des}) e->clear();
  LR->clear();
  LV->clear();
  listaGrade();
  DBGrid1->last();
}

// CodRep is the field itself in this window, and the code read is written back as a plain number:
// 007 becomes 7.
void TRepForDet125::representadaLida(int rep) { CodRep->setText(QString::number(rep)); }

void TRepForDet125::GRAVAClick() {
  ErroGra = 1;
  if (CodRep->text().trimmed().isEmpty() || CodVen->text().trimmed().isEmpty()) {
    Des->setFocus(Qt::OtherFocusReason);
    return;
  }
  const auto ven = numero(CodVen);
  const auto per = percentualParaGravar(PerImp);
  if (!ven || !per) {
    Des->setFocus(Qt::OtherFocusReason);
    return;
  }
  const int rep = numero(CodRep).value_or(0);
  data::SaveOutcome o;
  int id = 0;
  try {
    db::Connection& main = data::DMTab().main();
    o = billing::regras::gravaImposto(main, rep, *ven, *per, Des->text(),
                                      lidaDe({{"CODREP", rep}, {"CODVEN", *ven}}), &id);
  } catch (const db::Error& e) {
    billing::avisa(e);
    return;
  }
  // The entry is named by the ID that gravaImposto gave back, since a manufacturer and salesperson
  // may have several entries. If the remembered row has another ID, that ID alone replaces it.
  if (naoGravouRegra(o, {{"ID", id}})) return;
  ErroGra = 0;
  focaRepresentada();
}

void TRepForDet125::carregaRegistro(const QVariantMap& row) {
  // the entry as stored after a save refused: on screen, and what the next
  // save changes
  lembraLida(row);
  // An empty row leaves the typed fields in place with nothing remembered, so saving the same pair
  // again makes a new entry.
  if (row.isEmpty()) return;
  PerImp->setText(
      billing::regras::mostraPercentual(core::Money::fromDouble(row.value(QStringLiteral("PERCENTUAL")).toDouble())));
  Des->setText(row.value(QStringLiteral("DES")).toString().trimmed());
  listaGrade(data::Where::eq("CODREP", row.value(QStringLiteral("CODREP")))
                 .andEq("CODVEN", row.value(QStringLiteral("CODVEN"))));
  DBGrid1->locate(QStringLiteral("ID"), row.value(QStringLiteral("ID")));
}

// Deletes by ID alone, so other entries of the same manufacturer and salesperson stay.
void TRepForDet125::eliminaRegistro(const QVariantMap& row) {
  db::Connection& main = data::DMTab().main();
  billing::regras::eliminaImposto(main, row.value(QStringLiteral("ID")).toInt());
}

void TRepForDet125::aposEliminar() {
  listaGrade();
  DBGrid1->last();
  DBGrid1->setFocus(Qt::OtherFocusReason);
}

REPPELM_REGISTER_WINDOW(125, TRepForDet125)
