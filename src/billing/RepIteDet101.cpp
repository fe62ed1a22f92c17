/*
 * Shows the salespeople's debit and credit entries in an editable grid and passes the changes made
 * there to billing::debcre. Inserting, choosing a salesperson, deleting, sorting and filtering end
 * in mostra, which queries again and replaces the grid's rows. Edits wait in m_grade until the
 * cursor changes row or gravaEdicao is called, so the steps that act on a stored entry call
 * gravaEdicao first and stop when it returns false. Entries are followed by their ID, since row
 * numbers do not survive a reload.
 */
#include "billing/RepIteDet101.h"

#include <QApplication>
#include <QHeaderView>
#include <QLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableView>

#include "app/LookupForm.h"
#include "app/WindowRegistry.h"
#include "billing/DebitoCredito.h"
#include "data/DataModule.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fields.h"
#include "platform/ui/Make.h"
#include "platform/ui/RadioGroup.h"
#include "registry/maintenance/GradeEditavel.h"

namespace dc = billing::debcre;
using registry::maintenance::GradeEditavel;

TRepForDet101::TRepForDet101(QWidget* parent)
    : Form(101, QStringLiteral("Lançamento débito / crédito - 101"), parent),
      m_campos(this, body(), 2) {
  body()->layout()->setContentsMargins(6, 6, 6, 6);
  const app::FilterRow ven = m_campos.filter("SpeedButton1", QStringLiteral("SELECIONA UM VENDEDOR"), "LVen");
  SpeedButton1 = ven.button;
  LVen = ven.label;
  m_campos.newRow();
  const app::PeriodRow periodo =
      m_campos.period("DatPedIni", QStringLiteral("Data vcto. inicial"), "DatPedFin", QStringLiteral("Data vcto. final"));
  DatPedIni = periodo.start;
  DatPedFin = periodo.end;
  m_campos.newRow();
  PorLanVen = m_campos.radio("PorLanVen", QStringLiteral("Filtro"),
                             {QStringLiteral("Data vencimento"), QStringLiteral("Data lançameto")});
  TipFil = m_campos.radio("TipFil", QStringLiteral("Filtro"),
                          {QStringLiteral("Todos"), QStringLiteral("Abertos"), QStringLiteral("Pagos")});
  PorLanVen->setItemIndex(0);
  TipFil->setItemIndex(0);
  auto* botoes = m_campos.buttonRow();
  Aplica = m_campos.button(botoes, "Aplica", QStringLiteral("Aplica"));
  LimpaFiltro = m_campos.button(botoes, "LimpaFiltro", QStringLiteral("Limpa"));

  // The captions ending in " *" mark the three columns DBGrid1TitleClick accepts for sorting. The
  // callback runs when the model saves a row and hands dc::grava the values before and after the
  // edit.
  m_grade = new GradeEditavel(
      {{QStringLiteral("DATLAN"), QStringLiteral("DATLAN *"), 90},
       {QStringLiteral("VALORCREDITO"), QStringLiteral("VALORCREDITO"), 110, true, true, 0, QStringLiteral("##,###,##0.00")},
       {QStringLiteral("VALORDEBITO"), QStringLiteral("VALORDEBITO"), 110, true, true, 0, QStringLiteral("##,###,##0.00")},
       {QStringLiteral("DESCRICAO"), QStringLiteral("DESCIRCAO"), 320, true, false, 120},
       {QStringLiteral("DATVEN"), QStringLiteral("DATAVEN *"), 90, true, false, 10},
       {QStringLiteral("CODVEN"), QStringLiteral("CODVEN *"), 70, true, true},
       {QStringLiteral("SIT"), QStringLiteral("SIT"), 40, true, false, 1}},
      [](const QVariantMap& antes, const QVariantMap& depois) { dc::grava(data::DMTab(), antes, depois); }, this);
  DBGrid1 = new QTableView;
  DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
  // setModel gives the view a new selection model, so the currentRowChanged connection further
  // down has to come after it; made earlier, it would listen to the wrong object.
  DBGrid1->setModel(m_grade);
  ui::limitaCelulas(DBGrid1);
  for (int i = 0; i < m_grade->colunas().size(); ++i) {
    DBGrid1->setColumnWidth(i, m_grade->colunas()[i].largura);
    // the due date is typed as in every date field
    if (m_grade->colunas()[i].campo == QLatin1String("DATVEN"))
      DBGrid1->setItemDelegateForColumn(i, new ui::DateDelegate(DBGrid1));
  }
  DBGrid1->installEventFilter(this);
  m_campos.stretch(DBGrid1);
  SpeedButton12 = m_campos.button(m_campos.buttonRow(), "SpeedButton12", QStringLiteral("ELIMINA REGISTRO"));
  m_campos.finish();

  encadeia({DatPedIni, DatPedFin, Aplica});
  setEscTarget(DatPedFin, DatPedIni);
  connect(SpeedButton1, &QPushButton::clicked, this, &TRepForDet101::SpeedButton1Click);
  connect(Aplica, &QPushButton::clicked, this, &TRepForDet101::AplicaClick);
  connect(LimpaFiltro, &QPushButton::clicked, this, &TRepForDet101::LimpaFiltroClick);
  connect(SpeedButton12, &QPushButton::clicked, this, &TRepForDet101::SpeedButton12Click);
  connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this, &TRepForDet101::DBGrid1TitleClick);
  // an edited row is written when the cursor leaves it
  connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
    if (!m_grade->pendente()) return;
    if (const auto erro = m_grade->gravaPendente()) ui::Dialogs::messageBox(*erro, ui::Icon::Error);
  });
  resize(900, 620);
  finishCreation();
}

// The list comes back without the filters, but CodVenSel, the dates and the radio groups keep
// their values, so the next Aplica uses them again.
void TRepForDet101::FormActivate() {
  PorTit = 0;
  mostra(QString(), false);
  // opened where one Esc closes it
  DatPedIni->setFocus(Qt::OtherFocusReason);
}

// The two arguments decide how much of the filter counts. With filtra, salesperson, situation and
// period all apply; with only a sort column, salesperson and situation apply but the period does
// not; with neither, none of them do. For example, mostra("DATVEN", false) with CodVenSel 12 and
// TipFil at 1 lists situation 1 of salesperson 12 for all dates, ordered by due date.
void TRepForDet101::mostra(const QString& ordem, bool filtra, int id) {
  if (m_grade->pendente()) m_grade->gravaPendente();
  dc::Filtro f;
  f.ordem = ordem;
  if (filtra || !ordem.isEmpty()) {
    f.vendedor = CodVenSel;
    f.situacao = TipFil->itemIndex();
  }
  if (filtra) {
    // Item 1 of PorLanVen puts the period on the entry date, item 0 on the due date.
    f.porLancamento = PorLanVen->itemIndex() == 1;
    f.de = DatPedIni->date();
    f.ate = DatPedFin->date();
  }
  try {
    // dc::lista finishes before carrega is entered, so a query that throws leaves the rows already
    // shown in place.
    m_grade->carrega(dc::lista(data::DMTab(), f));
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
    return;
  }
  // The cursor goes to the row with the given ID, or to the last row when id is 0 or not in the
  // list: five rows and id 0 select row 4. An empty list gives -1 and nothing is selected.
  int linha = m_grade->rowCount() - 1;
  for (int r = 0; id != 0 && r < m_grade->rowCount(); ++r)
    if (m_grade->linha(r).value(QStringLiteral("ID")).toInt() == id) linha = r;
  if (linha >= 0) DBGrid1->setCurrentIndex(m_grade->index(linha, 0));
}

// Passing an empty order drops a sort chosen by a column title. SpeedButton1Click comes through
// here too, so choosing a salesperson also applies the period and situation on the screen.
void TRepForDet101::AplicaClick() {
  PorTit = 0;
  mostra(QString(), true);
  DBGrid1->setFocus(Qt::OtherFocusReason);
}

// The dates and PorLanVen stay as typed; they have no effect on this list because filtra is false.
void TRepForDet101::LimpaFiltroClick() {
  PorTit = 0;
  CodVenSel = 0;
  LVen->setText(app::kSemFiltro);
  TipFil->setItemIndex(0);
  mostra(QString(), false);
}

void TRepForDet101::SpeedButton1Click() {
  app::FilterRow f;
  f.button = SpeedButton1;
  f.label = LVen;
  // A return of 0 means no salesperson was chosen, and the current filter and list stay untouched.
  const int codigo = f.choose(9);
  if (codigo == 0) return;
  CodVenSel = codigo;
  AplicaClick();
}

void TRepForDet101::DBGrid1TitleClick(int coluna) {
  // value() returns a default column for an index out of range, whose empty name fails the test
  // below, so no bounds check is needed.
  const QString campo = m_grade->colunas().value(coluna).campo;
  if (campo != QStringLiteral("DATLAN") && campo != QStringLiteral("DATVEN") && campo != QStringLiteral("CODVEN")) return;
  PorTit = 1;
  mostra(campo, false);
}

// The entry is stored at once with today's date, before anything is typed; the user then fills it
// in as an edit of an existing row. The list is reloaded without the screen's filters, which might
// hide the new row, and the cursor is put on it by ID.
void TRepForDet101::IncluiLancamento() {
  int id = 0;
  try {
    id = dc::inclui(data::DMTab(), QDate::currentDate());
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
    return;
  }
  mostra(QString(), false, id);
}

void TRepForDet101::VendedorDoLancamento() {
  const QModelIndex i = DBGrid1->currentIndex();
  if (!i.isValid()) return;
  // the row's edits first: written after the choice they would undo it
  if (!gravaEdicao()) return;
  // The ID is read before the lookup opens and is used both for the update and to find the entry
  // again after the reload.
  const int id = m_grade->linha(i.row()).value(QStringLiteral("ID")).toInt();
  const int codigo = app::codigoEscolhido(app::abreConsulta(9));
  if (codigo == 0) return;
  try {
    dc::mudaVendedor(data::DMTab(), id, codigo);
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
    return;
  }
  mostra(QString(), false, id);
}

void TRepForDet101::SpeedButton12Click() {
  // the row's edits first: the question speaks of the entry as stored
  if (!gravaEdicao()) return;
  const QModelIndex i = DBGrid1->currentIndex();
  // With no current row the ID stays 0, both the question and the deletion are skipped, and only
  // the focus returns to the grid.
  const int id = i.isValid() ? m_grade->linha(i.row()).value(QStringLiteral("ID")).toInt() : 0;
  QString pergunta;
  if (i.isValid()) {
    try {
      pergunta = dc::perguntaEliminacao(data::DMTab(), id);
    } catch (const db::Error& e) {
      ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
      return;
    }
  }
  if (i.isValid() && ui::Dialogs::question(pergunta, ui::Buttons::YesNoCancel) == ui::Answer::Yes) {
    try {
      dc::elimina(data::DMTab(), id);
    } catch (const db::Error& e) {
      ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
      DBGrid1->setFocus(Qt::OtherFocusReason);
      return;
    }
    mostra(QString(), false);
    Mensagem(QStringLiteral("Registro Excluído"));
  }
  DBGrid1->setFocus(Qt::OtherFocusReason);
}

bool TRepForDet101::gravaEdicao() {
  // an editor still open gives its text to the row first
  if (QWidget* f = QApplication::focusWidget(); f && f != DBGrid1 && DBGrid1->isAncestorOf(f))
    DBGrid1->setFocus(Qt::OtherFocusReason);
  if (!m_grade->pendente()) return true;
  if (const auto erro = m_grade->gravaPendente()) {
    ui::Dialogs::messageBox(*erro, ui::Icon::Error);
    return false;
  }
  return true;
}

void TRepForDet101::closeEvent(QCloseEvent* e) {
  // a row edited and not left yet is written as the window closes
  gravaEdicao();
  Form::closeEvent(e);
}

bool TRepForDet101::eventFilter(QObject* o, QEvent* e) {
  if (o == DBGrid1 && e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    const QModelIndex i = DBGrid1->currentIndex();
    if (k == Qt::Key_F2) {
      VendedorDoLancamento();
      return true;
    }
    // below the last row, or Insert: a new entry
    if (k == Qt::Key_Insert || (k == Qt::Key_Down && (!i.isValid() || i.row() == m_grade->rowCount() - 1))) {
      IncluiLancamento();
      return true;
    }
    if (k == Qt::Key_Escape) {
      DatPedFin->setFocus(Qt::OtherFocusReason);
      return true;
    }
  }
  return Form::eventFilter(o, e);
}

REPPELM_REGISTER_WINDOW(101, TRepForDet101)
