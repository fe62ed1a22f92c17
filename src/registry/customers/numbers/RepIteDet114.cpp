/*
 * Joins a customer from the main list with a manufacturer from DBGridRep and keeps the customer's
 * number there through registry::numeros. aposAbrir() fills the manufacturers, and a change of
 * customer runs MostraNumeros(), which lists all the numbers of that customer. A double-click on a
 * manufacturer narrows this to the one pair and moves to the input field. GraCapItemClick() and
 * SpeedButton10Click() write to the table and then read the numbers again.
 */
#include "registry/customers/numbers/RepIteDet114.h"

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/Registros.h"
#include "app/WindowRegistry.h"
#include "data/DataModule.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Make.h"
#include "registry/customers/Cliente.h"
#include "registry/customers/JanelaListaClientes.h"
#include "registry/customers/numbers/Numeros.h"

namespace {

using Column = app::LookupForm::Column;

// Same order as the columns in clientes114(), since the index of the clicked column is used here:
// 3 gives CIDADE. There is no mark column in front, so 0 is a valid entry, CODIGO.
const char* const kOrdem[] = {"CODIGO", "NOME", "NOMEFAN", "CIDADE", "TELEFONE", "CGC"};

app::LookupForm::Config clientes114() {
  app::LookupForm::Config s;
  s.table = QStringLiteral("CLIENTE");
  s.gridName = QStringLiteral("DBGridCli");
  s.columns = {
      Column::of("CODIGO", 47, "Código *", "CÓDIGO").searches("Codigo", ui::SearchMatch::Contains, Column::Case::AsTyped),
      Column::of("NOME", 322, "Nome *", "NOME").searches("Nome"),
      Column::of("NOMEFAN", 203, "NomeFan *", "NOMEFAN").searches("NOMEFAN"),
      Column::of("CIDADE", 135, "Cidade *", "CIDADE").searches("Cidade"),
      Column::of("TELEFONE", 162, "Telefone *", "TELEFONE").searches("Telefone"),
      Column::of("CGC", 127, "Cnpj *", "CNPJ").searches("CGC"),
  };
  s.searchColumn = 1;
  s.style = app::LookupForm::Style::SearchLabel;
  s.titleClickChoosesColumn = true;
  s.markSearchColumnAtStart = true;
  return s;
}

}  // namespace

TRepForDet114::TRepForDet114(QWidget* parent)
    : LookupForm(114, QStringLiteral("Associa clientes ao código das empresas - 114"), clientes114(), parent) {
  PodeMinimizar = 1;
  SpeedButton1->hide();
  QVBoxLayout* lado = registry::cliente::painelLateral(this, QStringLiteral("PainelNumeros"));
  QWidget* p = lado->parentWidget();
  DBGridRep = ui::dataGrid(p, "DBGridRep",
                           {{QStringLiteral("CODIGO"), QStringLiteral("CODIGO"), 60},
                            {QStringLiteral("NOME"), QStringLiteral("NOME"), 269},
                            {QStringLiteral("NOMEFANTASIA"), QStringLiteral("NOMEFANTASIA"), 284}});
  DBGridRep->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  NomCli = ui::label(p, "NomCli", QStringLiteral("Sem Assoc."));
  NomRep = ui::label(p, "NomRep", QStringLiteral("Sem assoc."));
  DBGridNumCli = ui::dataGrid(p, "DBGridNumCli",
                              {{QStringLiteral("CODIGOREPRES"), QStringLiteral("Cod.Rep."), 70},
                               {QStringLiteral("CLIENTE"), QStringLiteral("Cliente na repres."), 151}});
  NumCliRep = ui::lineEdit(p, "NumCliRep", 30);
  GraCapItem = ui::toolButton(p, "GraCapItem", QStringLiteral("Grava num."));
  SpeedButton10 = ui::toolButton(p, "SpeedButton10", QStringLiteral("Deleta"));
  lado->addWidget(DBGridRep, 2);
  lado->addWidget(NomCli);
  lado->addWidget(NomRep);
  lado->addWidget(DBGridNumCli, 1);
  lado->addWidget(new QLabel(QStringLiteral("Cód.da Repres."), p));
  lado->addWidget(NumCliRep);
  auto* botoes = new QHBoxLayout;
  botoes->addWidget(GraCapItem);
  botoes->addWidget(SpeedButton10);
  lado->addLayout(botoes);
  connect(DBGridRep, &QAbstractItemView::doubleClicked, this, &TRepForDet114::DBGridRepDblClick);
  connect(GraCapItem, &QToolButton::clicked, this, &TRepForDet114::GraCapItemClick);
  connect(SpeedButton10, &QToolButton::clicked, this, &TRepForDet114::SpeedButton10Click);
  resize(1400, 680);
  finishCreation();
  setEscTarget(NumCliRep, DBGridRep);
  setEscTarget(DBGridRep, grid());
}

data::Where TRepForDet114::filtroFixo() const { return registry::cliente::listasDiarias(); }

data::Where TRepForDet114::filtroLista() const {
  data::Where w = filtroFixo();
  // CliTra limits the list to one customer until a search or a title click sets m_pesquisou, which
  // is never set back. The limit comes on top of filtroFixo(): a CliTra of 12 adds CODIGO = 12,
  // and a customer that filtroFixo() excludes stays out.
  if (CliTra != 0 && !m_pesquisou) w.andEq("CODIGO", CliTra);
  return w;
}

QStringList TRepForDet114::ordem() const {
  // Here 0 counts as a chosen column; only the starting value of -1 gives an empty list.
  if (m_ordem >= 0) return {QString::fromLatin1(kOrdem[m_ordem])};
  return {};
}

void TRepForDet114::Pesquisa(const QString& text) {
  // Set before the base method runs, so that a filter taken from filtroLista() there is already
  // free of CliTra. An empty text is no search and leaves the limit in place.
  if (!text.isEmpty()) m_pesquisou = true;
  LookupForm::Pesquisa(text);
}

void TRepForDet114::aposAbrir() {
  try {
    DBGridRep->open(app::registros::lista(QStringLiteral("REPRES")));
  } catch (const db::Error&) {
    // With no manufacturers in the grid, double-click and save do nothing, as both ask for a
    // current row.
    DBGridRep->clearRows();
  }
  MostraNumeros();
}

void TRepForDet114::linhaAtualMudou() { MostraNumeros(); }

void TRepForDet114::aposEscolherColuna() {
  // A title click lifts the CliTra limit too. Both members have to be set before listaTudo(),
  // because filtroLista() and ordem() read them.
  m_pesquisou = true;
  m_ordem = Tipo;
  listaTudo();
  MostraNumeros();
}

// Gives 0 when no row is current. GraCapItemClick() then stops, while the number list is still
// queried, with customer code 0.
int TRepForDet114::clienteAtual() const {
  return grid()->hasCurrent() ? grid()->currentValue(QStringLiteral("CODIGO")).toInt() : 0;
}

// Differs from MostraNumeros() by the case of one letter: this one only fills the grid, the other
// also resets the two labels.
void TRepForDet114::mostraNumeros(int codCli, std::optional<int> codRep) {
  try {
    DBGridNumCli->open(registry::numeros::doCliente(data::DMTab().main(), codCli, codRep));
  } catch (const db::Error&) {
    DBGridNumCli->clearRows();
  }
}

void TRepForDet114::MostraNumeros() {
  mostraNumeros(clienteAtual());
  NomCli->setText(grid()->hasCurrent() ? grid()->currentValue(QStringLiteral("NOME")).toString() : QString());
  // The list now covers all manufacturers again, so the name left by an earlier double-click is
  // wiped.
  NomRep->setText(QStringLiteral(" "));
}

void TRepForDet114::DBGridRepDblClick() {
  if (!DBGridRep->hasCurrent()) return;
  NomRep->setText(DBGridRep->currentValue(QStringLiteral("NOME")).toString());
  // The manufacturer's code narrows the grid to this pair; the next change of customer brings the
  // full list back through MostraNumeros().
  mostraNumeros(clienteAtual(), DBGridRep->currentValue(QStringLiteral("CODIGO")).toInt());
  NumCliRep->setFocus();
}

void TRepForDet114::GraCapItemClick() {
  const int codCli = clienteAtual();
  // Both halves of the key are needed. The manufacturer is the current row of DBGridRep, not the
  // name in NomRep, so a double-click is not required before saving.
  if (codCli == 0 || !DBGridRep->hasCurrent()) return;
  const int codRep = DBGridRep->currentValue(QStringLiteral("CODIGO")).toInt();
  try {
    // one number per customer and manufacturer: the one there stays
    if (const auto numero = registry::numeros::grava(data::DMTab().main(), codRep, codCli, NumCliRep->text())) {
      Mensagem(QStringLiteral("CODIOG JÁ LANÇADO - ") + *numero);
      mostraNumeros(codCli, codRep);
      return;
    }
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
    return;
  }
  // Read back from the table for this pair alone, so the grid shows the number just stored.
  mostraNumeros(codCli, codRep);
}

void TRepForDet114::SpeedButton10Click() {
  // The key comes from the selected number itself, not from the customer and manufacturer grids.
  // CODIGOCLIENTE has no column in this grid but is read from its row. Without a current row
  // nothing is removed, and the refresh below still runs.
  if (DBGridNumCli->hasCurrent()) {
    try {
      registry::numeros::elimina(data::DMTab().main(),
                                 DBGridNumCli->currentValue(QStringLiteral("CODIGOREPRES")).toInt(),
                                 DBGridNumCli->currentValue(QStringLiteral("CODIGOCLIENTE")).toInt());
    } catch (const db::Error& e) {
      ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
      return;
    }
  }
  MostraNumeros();
  grid()->setFocus();
}

REPPELM_REGISTER_WINDOW(114, TRepForDet114)
