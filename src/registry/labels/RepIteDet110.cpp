/*
 * Collects the filters, the price reference, the number of blank labels and a list of factory
 * codes, and prints the labels for them. Typing a code searches the products into a grid, from
 * which codes are appended to the list. Executa2Click copies the fields into a LabelChoice, has
 * MontaEtiquetas build the rows and previews the sheet made from them. CodRepFil links the steps:
 * while it is 0, the collection lookup, the reference list, the code search and the print refuse
 * to run.
 */
#include "registry/labels/RepIteDet110.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "data/Consultas.h"
#include "data/Session.h"
#include "app/LookupForm.h"
#include "app/WindowRegistry.h"
#include "data/DataModule.h"
#include "platform/report/Report.h"
#include "platform/ui/BusyBar.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Make.h"
#include "platform/ui/ReportPreview.h"
#include "platform/ui/QueryModel.h"
#include "platform/ui/Widgets.h"
#include "registry/labels/Etiquetas.h"

namespace {

// Caption of a filter that is not set; the filter itself is held in CodRepFil, CodClaFil and
// ColFil, not in the label.
const QString kSemFiltro = QStringLiteral("SEM FILTRO");
const QString kSemEmpresa = QStringLiteral("VOCÊ DEVE SELECINAR UMA EMPRESA");

}  // namespace

TRepForDet110::TRepForDet110(QWidget* parent) : app::Form(110, QStringLiteral("Gera código de barra - 110"), parent) {
  // Created before buildUi, which hands the model to the grid.
  m_qpro = new ui::QueryModel(this);
  m_qpro->setObjectName(QStringLiteral("QPro"));
  m_qpro->setColumns({{QStringLiteral("COD_DA_FABRICA"), QStringLiteral("Código"), 120},
                      {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 300}});
  buildUi();
  finishCreation();
}

void TRepForDet110::buildUi() {
  QWidget* b = body();
  auto* layout = new QGridLayout(b);
  int row = 0;
  // Builds one filter row: choose button, current value and undo button. The widgets come in as
  // references to the member pointers, so the call fills the members, and row is captured by
  // reference so that each call moves on to the next line of the grid.
  auto filter = [&](QPushButton*& choose, const char* chooseName, const QString& caption, QLabel*& shown,
                    const char* shownName, QPushButton*& undo, const char* undoName) {
    choose = ui::pushButton(b, chooseName, caption);
    shown = ui::label(b, shownName, kSemFiltro);
    undo = ui::pushButton(b, undoName, QStringLiteral("Desfazer"));
    layout->addWidget(choose, row, 0);
    layout->addWidget(shown, row, 1, 1, 2);
    layout->addWidget(undo, row, 3);
    ++row;
  };
  filter(SpeedButton22, "SpeedButton22", QStringLiteral("FILTRAR POR REPRESENTADA"), FRep, "FRep", SpeedButton1,
         "SpeedButton1");
  filter(SpeedButton2, "SpeedButton2", QStringLiteral("FILTRAR POR CLASSE"), FCla, "FCla", SpeedButton3, "SpeedButton3");
  filter(SpeedButton6, "SpeedButton6", QStringLiteral("FILTRAR POR COLEÇÃO"), FCol, "FCol", SpeedButton7,
         "SpeedButton7");

  layout->addWidget(ui::label(b, "LabelReferencia", QStringLiteral("Tabela referência")), row, 0);
  Referencia = ui::lineEdit(b, "Referencia");
  layout->addWidget(Referencia, row, 1, 1, 2);
  SpeedButton5 = ui::pushButton(b, "SpeedButton5", QStringLiteral("F2"));
  layout->addWidget(SpeedButton5, row++, 3);
  layout->addWidget(ui::label(b, "LabelNumVaz", QStringLiteral("Nr.etiquetas vazias")), row, 0);
  NumVaz = ui::lineEdit(b, "NumVaz");
  layout->addWidget(NumVaz, row++, 1);

  layout->addWidget(ui::label(b, "LabelCodigo", QStringLiteral("Código produto")), row, 0);
  COD_DA_FABRICA = ui::lineEdit(b, "COD_DA_FABRICA");
  layout->addWidget(COD_DA_FABRICA, row, 1);
  MandaImprimir = ui::pushButton(b, "MandaImprimir", QStringLiteral("Para imprimir"));
  layout->addWidget(MandaImprimir, row++, 2);
  DesP = ui::label(b, "DesP", QString());
  layout->addWidget(DesP, row++, 0, 1, 4);
  DbGridMosraProximo2 = ui::tableView(b, "DbGridMosraProximo2", m_qpro);
  DbGridMosraProximo2->horizontalHeader()->setStretchLastSection(true);
  // Stays hidden until a code is typed with a manufacturer chosen.
  DbGridMosraProximo2->hide();
  layout->addWidget(DbGridMosraProximo2, row++, 0, 1, 3);
  layout->addWidget(ui::label(b, "LabelLista", QStringLiteral("Código(s) a imprimir")), row++, 0);
  MemoAImprimir = new QPlainTextEdit(b);
  MemoAImprimir->setObjectName(QStringLiteral("MemoAImprimir"));
  layout->addWidget(MemoAImprimir, row, 0, 1, 3);
  SpeedButton4 = ui::pushButton(b, "SpeedButton4", QStringLiteral("LIMPA"));
  layout->addWidget(SpeedButton4, row++, 3, Qt::AlignTop);

  Executa2 = ui::pushButton(b, "Executa2", QStringLiteral("IMPRIMIR RELATÓRIO"));
  // Column 4 lies beside the filter rows: the button spans rows 0 and 1 and the busy bar takes row
  // 2.
  layout->addWidget(Executa2, 0, 4, 2, 1);
  Indicador = new ui::BusyBar(b);
  Indicador->setObjectName(QStringLiteral("Indicador"));
  Indicador->setFixedHeight(12);
  Indicador->hide();
  layout->addWidget(Indicador, 2, 4);

  TelaCon = new registry::catalogo::PainelReferencias(b, QStringLiteral("Referência"));
  // These three point at the panel's own widgets. The choice and the cancel arrive through the
  // panel's signals below, so the two buttons need no connection here.
  GridCon = TelaCon->GridCon;
  SpeedButton16 = TelaCon->SpeedButton16;
  SpeedButton17 = TelaCon->SpeedButton17;

  connect(SpeedButton22, &QPushButton::clicked, this, &TRepForDet110::SpeedButton22Click);
  connect(SpeedButton1, &QPushButton::clicked, this, &TRepForDet110::SpeedButton1Click);
  connect(SpeedButton2, &QPushButton::clicked, this, &TRepForDet110::SpeedButton2Click);
  connect(SpeedButton3, &QPushButton::clicked, this, &TRepForDet110::SpeedButton3Click);
  connect(SpeedButton6, &QPushButton::clicked, this, &TRepForDet110::SpeedButton6Click);
  connect(SpeedButton7, &QPushButton::clicked, this, &TRepForDet110::SpeedButton7Click);
  connect(SpeedButton5, &QPushButton::clicked, this, &TRepForDet110::SpeedButton5Click);
  connect(TelaCon, &registry::catalogo::PainelReferencias::escolhida, this, &TRepForDet110::SpeedButton16Click);
  connect(TelaCon, &registry::catalogo::PainelReferencias::cancelada, this, &TRepForDet110::SpeedButton17Click);
  connect(COD_DA_FABRICA, &QLineEdit::textChanged, this, &TRepForDet110::COD_DA_FABRICAChange);
  connect(MandaImprimir, &QPushButton::clicked, this, &TRepForDet110::MandaImprimirClick);
  // The handler takes no index from the double click; it reads the grid's current row, just as for
  // the button.
  connect(DbGridMosraProximo2, &QTableView::doubleClicked, this, &TRepForDet110::MandaImprimirClick);
  connect(SpeedButton4, &QPushButton::clicked, this, &TRepForDet110::SpeedButton4Click);
  connect(Executa2, &QPushButton::clicked, this, &TRepForDet110::Executa2Click);

  setEscTarget(COD_DA_FABRICA, Referencia);
  setEscTarget(NumVaz, COD_DA_FABRICA);
}

void TRepForDet110::FormActivate() { JaFez = 1; }

// Returning true swallows the key. F2 in Referencia opens the reference list, and NumVaz takes
// only the keys allowed below.
bool TRepForDet110::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (o == Referencia && k->key() == Qt::Key_F2) {
      SpeedButton5Click();
      return true;
    }
    if (o == NumVaz) {
      // digits, the comma, Backspace and Enter; Esc is the window's
      const QString t = k->text();
      // Keys without text, such as the arrows, pass. Backspace, Enter, Escape and Tab can carry a
      // control character as text, so they are named one by one. "7" passes and "a" is swallowed.
      const bool allowed = t.isEmpty() || k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Return ||
                           k->key() == Qt::Key_Enter || k->key() == Qt::Key_Escape || k->key() == Qt::Key_Tab ||
                           (t.size() == 1 && (t.at(0).isDigit() || t.at(0) == QLatin1Char(',')));
      if (!allowed) return true;
    }
  }
  return app::Form::eventFilter(o, e);
}

// True means the caller must stop; the user has then already been told.
bool TRepForDet110::needsManufacturer() {
  if (CodRepFil != 0) return false;
  Mensagem(kSemEmpresa);
  return true;
}

// The company's TIPO, or 0 when its row is missing or the read fails. BuscaProdutoEtiqueta takes 0
// as "one manufacturer only", so a failure leads to the narrower search.
int TRepForDet110::firmTipo() const {
  try {
    const auto firma = data::consulta::firma(data::DMTab().trans(), data::Session::current().CodUS);
    return firma ? firma->toInt("TIPO") : 0;
  } catch (const db::Error&) {
    return 0;
  }
}

void TRepForDet110::SpeedButton22Click() {
  const auto row = app::abreConsulta(23);
  // Stays false when no row comes back or its code is not a number; either case clears the filter
  // that was set before.
  bool ok = false;
  const int codigo = row ? row->value(QStringLiteral("CODIGO")).toInt(&ok) : 0;
  if (ok) {
    CodRepFil = codigo;
    FRep->setText(row->value(QStringLiteral("NOME")).toString());
  } else {
    CodRepFil = 0;
    FRep->setText(kSemFiltro);
  }
}

void TRepForDet110::SpeedButton1Click() {
  CodRepFil = 0;
  FRep->setText(kSemFiltro);
}

void TRepForDet110::SpeedButton2Click() {
  const auto row = app::abreConsulta(25);
  bool ok = false;
  // Read as text and trimmed, so blanks around the class code do not make the conversion fail.
  const int codigo = row ? row->value(QStringLiteral("CODIGO")).toString().trimmed().toInt(&ok) : 0;
  if (ok) {
    CodClaFil = codigo;
    FCla->setText(row->value(QStringLiteral("DESCRICAO")).toString());
  } else {
    CodClaFil = 0;
    FCla->setText(QStringLiteral("CLAS.sem filtro"));
  }
}

void TRepForDet110::SpeedButton3Click() {
  CodClaFil = 0;
  FCla->setText(kSemFiltro);
}

void TRepForDet110::SpeedButton6Click() {
  if (needsManufacturer()) return;
  const auto row = app::abreConsulta(29, {{QStringLiteral("CodRep"), CodRepFil}});
  if (row) {
    // The filter is the collection's description itself; the product queries compare it with
    // LINHA.
    ColFil = row->value(QStringLiteral("DESCRICAO")).toString();
    FCol->setText(ColFil);
  } else {
    ColFil.clear();
    FCol->setText(kSemFiltro);
  }
}

void TRepForDet110::SpeedButton7Click() {
  ColFil.clear();
  FCol->setText(kSemFiltro);
}

void TRepForDet110::SpeedButton5Click() { ListaReferenciasEtiqueta(); }

void TRepForDet110::ListaReferenciasEtiqueta() {
  if (needsManufacturer()) return;
  QWidget* parent = TelaCon->parentWidget();
  const QPoint at = Referencia->mapTo(parent, QPoint(0, 0));
  // Places the panel 100 to the right of the field and 200 above it, kept inside the parent: in a
  // parent 800 wide, a panel 300 wide wanted at 700 goes to 500, and a y of 150 - 200 becomes 0.
  // The inner max keeps the upper limit from falling below 0 when the panel is larger than its
  // parent, as std::clamp requires.
  const int x = std::clamp(at.x() + 100, 0, std::max(0, parent->width() - TelaCon->width()));
  const int y = std::clamp(at.y() - 200, 0, std::max(0, parent->height() - TelaCon->height()));
  QString erro;
  switch (TelaCon->abre(CodRepFil, QPoint(x, y), &erro)) {
    case registry::catalogo::PainelReferencias::Falha::LeituraDasReferencias:
      Mensagem(QStringLiteral("PrePro.DB com erro!"));
      break;
    case registry::catalogo::PainelReferencias::Falha::Lista:
      Mensagem(erro);
      break;
    case registry::catalogo::PainelReferencias::Falha::Nenhuma:
      break;
  }
}

void TRepForDet110::SpeedButton16Click() {
  // Without a current reference the field keeps its text, but the panel still closes.
  if (const QString ref = TelaCon->atual(); !ref.isEmpty()) Referencia->setText(ref);
  TelaCon->hide();
  Referencia->setFocus();
}

void TRepForDet110::SpeedButton17Click() {
  // Cancelling also removes a reference chosen earlier, so the next print uses the products' own
  // sale prices.
  Referencia->clear();
  TelaCon->hide();
  Referencia->setFocus();
}

void TRepForDet110::COD_DA_FABRICAChange() {
  if (needsManufacturer()) return;
  // An empty text would become the pattern "%%", which matches every code.
  if (COD_DA_FABRICA->text().isEmpty()) return;
  DbGridMosraProximo2->show();
  BuscaProdutoEtiqueta();
}

void TRepForDet110::BuscaProdutoEtiqueta() {
  // Finds the text anywhere in the code: "12" becomes "%12%" and finds "A123". A "%" or "_" typed
  // by the user works as a wildcard too.
  CodProProximo = QLatin1Char('%') + COD_DA_FABRICA->text() + QLatin1Char('%');
  const bool oneManufacturer = firmTipo() == 0;
  try {
    // Without a manufacturer value the search covers all of them; the collection filter applies
    // either way.
    const db::Rows produtos = registry::labels::produtosPeloCodigo(
        data::DMTab().trans(), CodProProximo, oneManufacturer ? std::optional<int>(CodRepFil) : std::nullopt, ColFil);
    m_qpro->load(*produtos);
  } catch (const db::Error&) {
    // Ends without a message, and DesP keeps the product it showed before.
    return;
  }
  if (m_qpro->rowCount() > 0) {
    // The first hit becomes current, so "Para imprimir" can take it without a click in the grid.
    DbGridMosraProximo2->setCurrentIndex(m_qpro->index(0, 0));
    DesP->setText(m_qpro->value(0, QStringLiteral("COD_DA_FABRICA")).toString() + QLatin1Char(' ') +
                  m_qpro->value(0, QStringLiteral("DESCRICAO")).toString());
  }
}

void TRepForDet110::MandaImprimirClick() {
  const QModelIndex i = DbGridMosraProximo2->currentIndex();
  // Takes the current row, or the first one when none is current; an empty grid gives -1 and adds
  // nothing.
  const int row = i.isValid() ? i.row() : (m_qpro->rowCount() > 0 ? 0 : -1);
  if (row < 0) return;
  // Adds the code as a line of its own, the form MontaEtiquetas splits on; a code added twice
  // prints two labels.
  MemoAImprimir->appendPlainText(m_qpro->value(row, QStringLiteral("COD_DA_FABRICA")).toString());
}

void TRepForDet110::SpeedButton4Click() {
  MemoAImprimir->clear();
  // Fires textChanged; with a manufacturer chosen, COD_DA_FABRICAChange stops at the empty text,
  // so the grid keeps its last result.
  COD_DA_FABRICA->clear();
}

void TRepForDet110::Executa2Click() {
  if (CodRepFil == 0) {
    Mensagem(kSemEmpresa);
    return;
  }
  Indicador->show();
  Indicador->start();
  Executa2->setText(QStringLiteral("AGUARDE"));
  // Disabled while the rows are built, because events are processed during that time and a second
  // print must not start inside the first.
  Executa2->setEnabled(false);
  registry::labels::LabelChoice choice;
  choice.CodRepFil = CodRepFil;
  choice.CodClaFil = CodClaFil;
  choice.ColFil = ColFil;
  choice.Referencia = Referencia->text();
  choice.NumVaz = NumVaz->text();
  choice.codes = MemoAImprimir->toPlainText();
  std::vector<registry::labels::LabelRow> rows;
  QString error;
  try {
    rows = registry::labels::MontaEtiquetas(
        data::DMTab().trans(), choice, [](const QString& m) { Mensagem(m); },
        [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); });
  } catch (const db::Error& e) {
    // Kept for later instead of shown here, so the button gets its caption back and is enabled on
    // both paths before any message appears.
    error = e.text();
  }
  Executa2->setText(QStringLiteral("IMPRIMIR RELATÓRIO"));
  Executa2->setEnabled(true);
  if (error.isEmpty()) {
    auto report = registry::labels::labelSheet(rows);
    if (!ui::showPreview(*report, this, &error)) ui::Dialogs::messageBox(error, ui::Icon::Error);
  } else {
    ui::Dialogs::messageBox(error, ui::Icon::Error);
  }
  // Reached after success and failure alike, once the preview call or the message box has
  // returned.
  Indicador->stop();
  Indicador->hide();
}

REPPELM_REGISTER_WINDOW(110, TRepForDet110)
