/*
 * Offers customers to pick from, with a bold red line under the grid that tells the situation of
 * the current one. The opener steers it through two properties: FazPes selects the filter in
 * filtroFixo(), and CliPos the starting row in aposAbrir(). A title click stores its column in
 * m_ordem and reloads the list. Opening, a change of row and a new order all end in
 * MostraSituacao().
 */
#include "registry/customers/lookup/RepIteDet031.h"

#include <QBoxLayout>
#include <QLabel>
#include <QToolButton>

#include "app/WindowRegistry.h"
#include "platform/ui/Make.h"
#include "registry/customers/Cliente.h"

namespace {

using Column = app::LookupForm::Column;
using ui::SearchMatch;

// The columns every opener may read; the list and its searches and sorts
// all read these.
QStringList colunas031() {
  QStringList out;
  // SITUACAO has no grid column, yet it must be read: MostraSituacao() takes it from the current
  // row.
  for (const char* c : {"CODIGO", "NOME", "CIDADE", "UF", "TELEFONE", "FAX", "CGC", "EMAIL", "NOMEFAN", "SITUACAO",
                        "CODVEN", "CONTATO", "CODIGOTRANSPORTADORA", "CODGRU"})
    out << QString::fromLatin1(c);
  return out;
}

// This array and the next run parallel to the columns in consultaClientes(): index 3 is TELEFONE
// in all three. A change there has to be made here too, along with the count of 7 in aposAbrir().
const char* const kOrdemConsulta[] = {"CODIGO", "NOME", "CIDADE", "TELEFONE", "CGC", "EMAIL", "NOMEFAN"};
const char* const kTituloInicial[] = {"COD.", "NOME", "CIDADE", "TELEFONE", "CGC", "EMAIL", "NOMEFAN"};

app::LookupForm::Config consultaClientes() {
  app::LookupForm::Config s;
  s.table = QStringLiteral("CLIENTE");
  s.read = colunas031();
  s.gridName = QStringLiteral("DBGridCli");
  s.columns = {
      Column::of("CODIGO", 49, "Código *", "CÓDIGO")
          .searches("Codigo", SearchMatch::AsTyped, Column::Case::AsTyped),
      Column::of("NOME", 276, "Nome *", "NOME").searches("Nome"),
      Column::of("CIDADE", 166, "Cidade *", "CIDADE").searches("Cidade"),
      Column::of("TELEFONE", 128, "Telefone *", "TELEFONE").searches("Telefone"),
      Column::of("CGC", 135, "Cnpj *", "CNPJ").searches("CGC"),
      Column::of("EMAIL", 220, "Email *", "EMAIL").searches("EMAIL", SearchMatch::Contains, Column::Case::Lower),
      Column::of("NOMEFAN", 200, "NomeFan *", "NOMEFAN").searches("NOMEFAN"),
  };
  s.searchColumn = 1;
  s.style = app::LookupForm::Style::SearchField;
  s.titleClickChoosesColumn = true;
  s.markSearchColumnAtStart = true;
  s.singleClickChooses = true;
  return s;
}

}  // namespace

TRepForDet031::TRepForDet031(QWidget* parent)
    : LookupForm(31, QStringLiteral("Consulta clientes- 031"), consultaClientes(), parent) {
  Sit = ui::label(this, "Sit", QString(), Qt::red);
  Sit->setAlignment(Qt::AlignCenter);
  QFont f = Sit->font();
  f.setBold(true);
  Sit->setFont(f);
  // under the grid, above the button
  if (auto* painel = findChild<QWidget*>(QStringLiteral("Tela1"))) {
    // The cast holds only while the layout of Tela1 is a box layout.
    auto* l = static_cast<QBoxLayout*>(painel->layout());
    // count() - 1 is the place of the last item: with 3 items the label gets index 2 and the old
    // last item moves to 3.
    l->insertWidget(l->count() - 1, Sit);
  }
  SpeedButton1->setToolTip(QStringLiteral("Retorna ao itens"));
  resize(1180, 600);
  finishCreation();
}

data::Where TRepForDet031::filtroFixo() const {
  // Only the value 1 filters; any other leaves the default Where.
  return FazPes == 1 ? registry::cliente::listasDiarias() : data::Where();
}

// a search narrows the list in the order it has (the key's until a title
// is clicked)
QStringList TRepForDet031::ordem() const {
  if (m_ordem < 0) return {};
  return {QString::fromLatin1(kOrdemConsulta[m_ordem])};
}

void TRepForDet031::aposAbrir() {
  // the design titles until a title is clicked; the name marked
  for (int i = 0; i < 7; ++i)
    if (i != 1) grid()->setTitle(i, QString::fromUtf8(kTituloInicial[i]));
  // CliPos 0 means that the opener named no customer. When the named one is not in the list, for
  // example because filtroFixo() left it out, the first row becomes current.
  if (CliPos != 0 && !grid()->locate(QStringLiteral("CODIGO"), CliPos)) grid()->first();
  MostraSituacao();
}

void TRepForDet031::linhaAtualMudou() { MostraSituacao(); }

void TRepForDet031::aposEscolherColuna() {
  m_ordem = Tipo;
  listaTudo();
  MostraSituacao();
}

void TRepForDet031::MostraSituacao() {
  const int s = grid()->hasCurrent() ? grid()->currentValue(QStringLiteral("SITUACAO")).toInt() : 0;
  const QString t = registry::cliente::textoSituacao(s);
  // A code without a text of its own is shown with the text of situation 0, which also serves when
  // no row is current.
  Sit->setText(t.isEmpty() ? registry::cliente::textoSituacao(0) : t);
}

REPPELM_REGISTER_WINDOW(31, TRepForDet031)
