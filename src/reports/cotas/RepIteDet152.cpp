/*
 * Keeps a manufacturer's class goals: the form writes one goal at a time and the grid lists the
 * stored ones. Altera decides what a save does, 0 for a new goal or the id of the one loaded by a
 * double click. m_lista holds the rows behind the grid, and loading, recalculating and deleting
 * find their goal in it through the current row. After a save, recalculation or deletion the list
 * is read again, ending in mostra.
 */
#include "reports/cotas/RepIteDet152.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

#include "app/CodeField.h"
#include "app/FormBuilder.h"
#include "app/WindowRegistry.h"
#include "data/Consultas.h"
#include "data/DataModule.h"
#include "platform/core/Money.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fields.h"
#include "platform/ui/Make.h"
#include "reports/cotas/Metas.h"

using namespace reports::cotas;

namespace {

const QString kBusca = QStringLiteral("BUSCA/ATUALIZA META REALIZADA");

// Empty or non-numeric text gives 0, which a filter takes as not asked and a goal's class as every
// class.
int inteiro(const QLineEdit* e) { return e->text().trimmed().toInt(); }

// A code field's registry; the customer and group say their own message
// and open their lookup when left empty.
app::CodeField::Config registro(int lookup, const char* tabela, const char* nome, bool cliente = false) {
  app::CodeField::Config c;
  c.lookup = lookup;
  c.table = QString::fromLatin1(tabela);
  c.name = QString::fromLatin1(nome);
  if (cliente) {
    c.notFound = QStringLiteral("Registro Inexiste!!!");
    c.emptyOpensLookup = true;
  }
  return c;
}

// The grid's columns, each with the kind of its values: codes, dates, the
// quantities whole, the values and percentages with two decimals.
QVector<reports::Coluna> colunas152() {
  using reports::Tipo;
  auto c = [](const char* campo, Tipo tipo, int casas = 2) {
    reports::Coluna k;
    k.campo = k.titulo = QString::fromLatin1(campo);
    k.tipo = tipo;
    k.casas = casas;
    return k;
  };
  return {c("ID", Tipo::Inteiro),          c("CODREP", Tipo::Inteiro),        c("CODCLA", Tipo::Inteiro),
          c("CODCLI", Tipo::Inteiro),      c("CODGRU", Tipo::Inteiro),        c("DATAINICIAL", Tipo::Data),
          c("DATAFINAL", Tipo::Data),      c("QTDMET", Tipo::Numero, 0),      c("QTDMETREAL", Tipo::Numero, 0),
          c("PERQTDMET", Tipo::Numero),    c("VALMET", Tipo::Numero),         c("VALMETREAL", Tipo::Numero),
          c("PERVALMET", Tipo::Numero)};
}

// A goal's value of a column, as its kind keeps it (a null code is 0, a
// null figure 0,00).
reports::Valor valor(const data::Row& r, const reports::Coluna& c) {
  // The value columns are declared Numero in this grid, so VALMET and VALMETREAL also pass through
  // the default branch as doubles.
  switch (c.tipo) {
    case reports::Tipo::Inteiro: return qint64(r.toInt(c.campo));
    case reports::Tipo::Data: return r.toDate(c.campo);
    default: return r.toDouble(c.campo);
  }
}

}  // namespace

TRepForDet152::TRepForDet152(QWidget* parent)
    : Form(152, QStringLiteral("Programação de vendas nas classes para clientes/grupo - 152"), parent) {
  app::FormBuilder b(this, body());
  Rep = b.code("CodigoRep", QStringLiteral("Codigo representada"), registro(23, "REPRES", "NOME"), "SpeedButton7", "LR");
  // the lookup waits for a manufacturer (below)
  app::CodeField::Config cla = registro(0, "CLASSE", "DESCRICAO");
  cla.semConsulta = QStringLiteral("Erro - sem a empresa");
  Cla = b.code("CodCla", QStringLiteral("Código classe (0 = todas as classes)"), cla, "SpeedButton8", "LC");
  Cli = b.code("CodCli", QStringLiteral("Cod. Cliente"), registro(31, "CLIENTE", "NOME", true), "SpeedButton4", "LCl");
  Gru = b.code("CodGru", QStringLiteral("Cod. Grupo "), registro(17, "GRUCLI", "DESCRICAO", true), "SpeedButton3", "LG");
  CodigoRep = Rep->edit();
  CodCla = Cla->edit();
  CodCli = Cli->edit();
  CodGru = Gru->edit();
  LR = Rep->nameLabel();
  LC = Cla->nameLabel();
  LCl = Cli->nameLabel();
  LG = Gru->nameLabel();
  SpeedButton7 = findChild<QToolButton*>(QStringLiteral("SpeedButton7"));
  SpeedButton8 = findChild<QToolButton*>(QStringLiteral("SpeedButton8"));
  SpeedButton4 = findChild<QToolButton*>(QStringLiteral("SpeedButton4"));
  SpeedButton3 = findChild<QToolButton*>(QStringLiteral("SpeedButton3"));
  CodigoRep->setToolTip(QStringLiteral("Digite a representada para a qual vc quer cdastrar os produtos"));
  CodCla->setToolTip(QStringLiteral("Digite o código da classe"));
  const app::PeriodRow periodo = b.period("DatIni", QStringLiteral("Data inicial"), "DatFin", QStringLiteral("Data final"));
  DatIni = periodo.start;
  DatFin = periodo.end;
  CotaVal = b.money("CotaVal", QStringLiteral("Cota em valor"));
  CotaQtd = b.money("CotaQtd", QStringLiteral("Cota em quantidade"));
  Obs = b.memo("Obs", QStringLiteral("Observação  (ESC - Retorna Itens / TAB - Sai da observação)"));
  QHBoxLayout* gravacao = b.buttonRow();
  GraCapItem = b.button(gravacao, "GraCapItem", QStringLiteral("GRAVA"));
  Filtrar = b.button(gravacao, "Filtrar", QStringLiteral("Filtra por data inicial"));
  Status = b.note("Status", QStringLiteral("INCLUINDO"));
  b.note("LabelGrade", QStringLiteral("Clique duas vezes para alterar "));
  m_grade.colunas = colunas152();
  m_modelo = new reports::ModeloTabela(this);
  // The model is given the address of m_grade, so mostra changes the lines in place and then has
  // to announce it with mudou.
  m_modelo->setTabela(&m_grade);
  DBGrid1 = ui::tableView(nullptr, "DBGrid1", m_modelo);
  // With editing in place off, a double click is free to load the goal into the form.
  DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
  b.stretch(DBGrid1);
  QHBoxLayout* rodape = b.buttonRow();
  Busca = b.button(rodape, "Busca", kBusca);
  SpeedButton2 = b.button(rodape, "SpeedButton2", QStringLiteral("COLOCA EM MODO DE INLUSÃO"));
  SpeedButton1 = b.button(rodape, "SpeedButton1", QStringLiteral("Deleta posicionado"));
  b.finish();
  resize(900, 640);

  // Enter down the fields to "Filtra por data inicial", Esc back up them
  QList<QWidget*> ordem = b.chain();
  ordem << GraCapItem << Filtrar;
  encadeia(ordem);
  setEscTarget(Filtrar, Obs);

  // the target on screen stays while the focus passes through the
  // manufacturer; another manufacturer left in the field starts a new one
  setFocusInAction(CodigoRep, [this] { CodigoRep->selectAll(); });
  // m_repNaEntrada remembers the code the form was last started for, so the same code clears
  // nothing. For another code novaMeta has to run first, because it empties the name label that
  // VerificaRepresentada then fills.
  setExitCheck(CodigoRep, [this] {
    if (CodigoRep->text().trimmed() != m_repNaEntrada) {
      m_repNaEntrada = CodigoRep->text().trimmed();
      novaMeta();
    }
    if (CodigoRep->text().trimmed().isEmpty()) {
      QTimer::singleShot(0, Rep, &app::CodeField::Consulta);
      return true;
    }
    return VerificaRepresentada();
  });
  connect(Rep, &app::CodeField::chosen, this, [this] { VerificaRepresentada(); });
  // the class lookup lists the manufacturer's classes (and the common ones)
  connect(CodigoRep, &QLineEdit::textChanged, this, [this] {
    app::CodeField::Config c = Cla->config();
    bool numero = false;
    const int r = CodigoRep->text().trimmed().toInt(&numero);
    // Lookup 25 is set only while the manufacturer's text is a number, which goes along as CodRep.
    // With other text it is 0, and the class button sends the focus back to the manufacturer.
    c.lookup = numero ? 25 : 0;
    c.lookupPreset = {{QStringLiteral("CodRep"), r}};
    Cla->setConfig(c);
  });
  connect(Cla, &app::CodeField::chosen, this, [this] {
    if (CodCla->text().trimmed() != QLatin1String("0")) VerificaClasse();
  });
  connect(SpeedButton8, &QToolButton::clicked, this, [this] {
    if (Cla->config().lookup == 0) CodigoRep->setFocus(Qt::OtherFocusReason);
  });
  setExitCheck(CodCla, [this] {
    const QString t = CodCla->text().trimmed();
    if (t.isEmpty()) {
      QTimer::singleShot(0, Cla, &app::CodeField::Consulta);
      return true;
    }
    return t == QLatin1String("0") || VerificaClasse();
  });
  // an impossible date sends the focus to the first of them
  for (ui::DateEdit* d : {DatIni, DatFin})
    setExitCheck(d, [this, d] {
      if (d->isValidOrBlank()) return true;
      Mensagem(QStringLiteral("Data inválida!!"));
      QTimer::singleShot(0, DatIni, [this] { DatIni->setFocus(Qt::OtherFocusReason); });
      return true;
    });

  connect(GraCapItem, &QPushButton::clicked, this, &TRepForDet152::GraCapItemClick);
  connect(Filtrar, &QPushButton::clicked, this, &TRepForDet152::FiltrarClick);
  connect(Busca, &QPushButton::clicked, this, &TRepForDet152::BuscaClick);
  connect(SpeedButton1, &QPushButton::clicked, this, &TRepForDet152::SpeedButton1Click);
  connect(SpeedButton2, &QPushButton::clicked, this, [this] { incluindo(); });
  connect(DBGrid1, &QTableView::doubleClicked, this, &TRepForDet152::DBGrid1DblClick);
  Altera = 0;
  finishCreation();
}

void TRepForDet152::FormActivate() {
  novaMeta();
  CodigoRep->setFocus(Qt::OtherFocusReason);
}

// A code of 0, or text that is no number, fails without a message and without asking the database;
// an unknown code gets its message from mostraNome.
bool TRepForDet152::VerificaRepresentada() {
  const int rep = inteiro(CodigoRep);
  if (rep == 0) return false;
  return mostraNome(data::consulta::nomeRepresentada(data::DMTab().trans(), rep), LR);
}

bool TRepForDet152::VerificaClasse() {
  return mostraNome(classeDaRepresentada(data::DMTab().trans(), inteiro(CodigoRep), inteiro(CodCla)), LC);
}

// Common end of the manufacturer and class checks. A name that is found also reloads the grid, so
// the goals listed follow the codes on screen; a missing one blanks the label and leaves the grid
// as it was.
bool TRepForDet152::mostraNome(const std::optional<QString>& nome, QLabel* rotulo) {
  rotulo->setText(nome.value_or(QString()));
  if (!nome) {
    Mensagem(QStringLiteral("Registro Inexiste!"));
    return false;
  }
  carrega();
  return true;
}

// The manufacturer's code stays, though its name label is cleared. The other codes become "0" and
// not blank: the class field's exit check accepts "0" as all classes, while a blank would open the
// lookup.
void TRepForDet152::novaMeta() {
  incluindo();
  Key2 = 0;
  for (QLabel* l : {LR, LC, LCl, LG}) l->clear();
  for (QLineEdit* e : {CodCla, CodCli, CodGru}) e->setText(QStringLiteral("0"));
  for (QLineEdit* e : {static_cast<QLineEdit*>(DatIni), static_cast<QLineEdit*>(DatFin),
                       static_cast<QLineEdit*>(CotaVal), static_cast<QLineEdit*>(CotaQtd)})
    e->clear();
  Obs->clear();
}

// Leaves the fields alone, so after a double click this makes the loaded goal the pattern for a
// new one: the next save inserts it and the original remains.
void TRepForDet152::incluindo() {
  Altera = 0;
  Status->setText(QStringLiteral("incluindo"));
}

// m_lista and m_grade.linhas are filled in the same order, row for row; linhaAtual relies on that
// when it uses a grid row as an index into m_lista.
void TRepForDet152::mostra(const QVector<data::Row>& rows, bool noUltimo) {
  m_lista = rows;
  m_grade.linhas.clear();
  m_grade.linhas.reserve(rows.size());
  for (const data::Row& r : rows) {
    reports::Linha linha;
    linha.reserve(m_grade.colunas.size());
    for (const reports::Coluna& c : std::as_const(m_grade.colunas)) linha << valor(r, c);
    m_grade.linhas << linha;
  }
  m_modelo->mudou();
  if (!rows.isEmpty()) DBGrid1->setCurrentIndex(m_modelo->index(noUltimo ? int(rows.size()) - 1 : 0, 0));
}

// Only manufacturer and class narrow this list; the customer, group and dates on the form do not.
// The last row becomes current, which is the goal with the latest starting date.
void TRepForDet152::carrega() {
  FiltroMetas f;
  f.rep = inteiro(CodigoRep);
  f.cla = inteiro(CodCla);
  mostra(metas(data::DMTab().trans(), f), true);
}

int TRepForDet152::linhaAtual() const {
  const int l = DBGrid1->currentIndex().row();
  return l >= 0 && l < m_lista.size() ? l : -1;
}

void TRepForDet152::GraCapItemClick() {
  if (CodigoRep->text().trimmed().isEmpty()) {
    Mensagem(QStringLiteral("REPRESENTADA INVÁLIDA!!"));
    CodigoRep->setFocus();
    return;
  }
  // Filled by position: quantity goes before value, the reverse of their order on the form. Both
  // are doubles, so a swap would still compile.
  DadosMeta d{inteiro(CodigoRep),          inteiro(CodCla),          inteiro(CodCli),
              inteiro(CodGru),             DatIni->date(),           DatFin->date(),
              CotaQtd->value().toDouble(), CotaVal->value().toDouble(), Obs->toPlainText()};
  if (!d.de.isValid() || !d.ate.isValid()) {
    Mensagem(QStringLiteral("Data inválida!!"));
    DatIni->setFocus();
    return;
  }
  if (d.ate < d.de) {
    Mensagem(periodoInvertido());
    DatFin->setFocus();
    return;
  }
  const bool novo = Altera == 0;
  try {
    // Altera as 0 asks for a new goal, otherwise that id is rewritten. A failure returns with the
    // fields and Altera untouched, so the entry can be corrected and saved again.
    gravaMeta(data::DMTab().trans(), Altera, d);
  } catch (const std::exception& e) {
    ui::Dialogs::messageBox(QString::fromUtf8(e.what()), ui::Icon::Error);
    return;
  }
  Mensagem(novo ? QStringLiteral("INCLUSÃO EFETIVADA!!") : QStringLiteral("ALTERAÇÃO EFETIADA!!"));
  // The list is read before the form is reset: carrega uses CodCla, which novaMeta puts back to 0,
  // so the grid shows the class just saved.
  carrega();
  novaMeta();
  CodigoRep->setFocus(Qt::OtherFocusReason);
}

// Only the starting date is bound: for 1 to 31 March, a goal from 20 March to 15 April is listed.
// The class on screen is not asked, and unless both dates are valid the grid stays as it is.
void TRepForDet152::FiltrarClick() {
  FiltroMetas f;
  f.rep = inteiro(CodigoRep);
  f.gru = inteiro(CodGru);
  f.cli = inteiro(CodCli);
  f.de = DatIni->date();
  f.ate = DatFin->date();
  f.porInicio = true;
  if (!f.de.isValid() || !f.ate.isValid()) return;
  mostra(metas(data::DMTab().trans(), f), false);
}

void TRepForDet152::DBGrid1DblClick() {
  const int l = linhaAtual();
  if (l < 0) return;
  // r refers into m_lista, which mostra replaces, so nothing up to the last use of r may reload
  // the list.
  const data::Row& r = m_lista[l];
  const QLocale br(QLocale::Portuguese, QLocale::Brazil);
  Altera = r.toInt("ID");
  // Records the manufacturer as already seen, so passing through its field does not run novaMeta
  // and wipe the loaded goal.
  m_repNaEntrada = CodigoRep->text().trimmed();
  Status->setText(QStringLiteral("ALTERANDO"));
  DatIni->setDate(r.toDate("DATAINICIAL"));
  DatFin->setDate(r.toDate("DATAFINAL"));
  CotaVal->setValue(r.toMoney("VALMET"));
  // Set as text to show no decimals, with Brazilian grouping: 1500 reads "1.500".
  CotaQtd->setText(br.toString(r.toDouble("QTDMET"), 'f', 0));
  CodCla->setText(QString::number(r.toInt("CODCLA")));
  CodCli->setText(QString::number(r.toInt("CODCLI")));
  CodGru->setText(QString::number(r.toInt("CODGRU")));
  for (app::CodeField* c : {Cla, Cli, Gru}) c->refreshName();
  Obs->setPlainText(r.toText("OBS"));
  DatIni->setFocus(Qt::OtherFocusReason);
}

void TRepForDet152::BuscaClick() {
  if (Altera == 0) {
    Mensagem(QStringLiteral("COLOQUE EM MODO DE ALTGERAÇÃO PARA ATUALIZAR OS DADOS"));
    return;
  }
  const int l = linhaAtual();
  if (l < 0) {
    Mensagem(QStringLiteral("ERRO ID NÃO SELECIONADO!!!"));
    DBGrid1->setFocus();
    return;
  }
  const int id = m_lista[l].toInt("ID");
  try {
    // The returned figures are not needed, since they are already stored and the list read below
    // shows them. With one id there is no call for a step between goals.
    recalculaMetas(data::DMTab().main(), data::DMTab().trans(), {id});
  } catch (const std::exception& e) {
    ui::Dialogs::messageBox(QString::fromUtf8(e.what()), ui::Icon::Error);
    return;
  }
  // the list again as the period filter gives it, or the manufacturer's goals
  if (DatIni->date().isValid() && DatFin->date().isValid()) FiltrarClick();
  else carrega();
  DBGrid1->setFocus();
}

void TRepForDet152::SpeedButton1Click() {
  const int l = linhaAtual();
  if (l < 0) {
    Mensagem(QStringLiteral("REGISTRO NÃO SELECIONADO!!!"));
    DBGrid1->setFocus();
    return;
  }
  eliminaMeta(data::DMTab().trans(), m_lista[l].toInt("ID"));
  Mensagem(QStringLiteral("Registro Excluído"));
  // The deleted goal may be the one loaded in the form. Setting Altera to 0 keeps the next save
  // from rewriting an id that is gone; the fields stay filled.
  incluindo();
  carrega();  // the list of what is left rather than an empty one
  DBGrid1->setFocus();
}

REPPELM_REGISTER_WINDOW(152, TRepForDet152)
