/*
 * Keeps, for an import, which sheet column holds each field, lets the user edit that map in a grid
 * and loads the workbook shown beside it. The free functions read and write the map's rows within
 * its scope, ModeloMapa holds those rows for the grid and saves a cell as it is edited, and
 * PainelPlanilha builds the widgets and ties both together. The panel's montaParametros() or
 * limpaMapa() has to load the model before a cell can be edited, since that load hands it the
 * connection. A db::Error from the table work becomes a message in setData() or in the panel.
 */
#include "app/MapaPlanilha.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <optional>

#include "app/Form.h"
#include "data/DataModule.h"
#include "platform/excel/LeituraAoFundo.h"
#include "platform/excel/ModeloFolha.h"
#include "platform/ui/Make.h"

#include "data/Tables.h"
#include "platform/core/Text.h"
#include "platform/ui/Dialogs.h"

namespace app::planilha {

namespace {

data::Where doMapa(const Mapa& m) { return data::Where::all(m.escopo); }

}  // namespace

db::Connection& conexao(data::DataModule& dm, const Mapa& m) {
  return dm.connection(data::tableDef(m.tabela).db);
}

// The field numbers already stored are read once, then the gaps are filled. With three labels and
// rows 1 and 3 stored, only 2 is inserted, labelled rotulos.at(1). Rows numbered above the label
// count stay as they are.
void montaParametros(db::Connection& c, const Mapa& m, const QStringList& rotulos) {
  data::Records r(c);
  QSet<int> existentes;
  for (const data::Row& l : r.list(m.tabela, doMapa(m), {m.campo}))
    existentes.insert(l.toInt(m.campo));
  for (int k = 1; k <= rotulos.size(); ++k) {
    if (existentes.contains(k)) continue;
    // The new row starts from the scope's key columns; without them doMapa() would not find it
    // again.
    data::Values v = m.escopo;
    v.set(m.campo, k).set("DESCRICAO", rotulos.at(k - 1)).setNull("COLUNANOEXCEL");
    r.insert(m.tabela, v);
  }
}

QVector<QVariantMap> linhas(db::Connection& c, const Mapa& m) {
  QVector<QVariantMap> out;
  for (const data::Row& l : data::Records(c).list(m.tabela, doMapa(m), {m.campo})) out << l.toMap();
  return out;
}

// Any column below 1 is stored as null, so 0 and nullopt end up the same in the table.
void gravaColuna(db::Connection& c, const Mapa& m, int campo, std::optional<int> coluna) {
  data::Values v;
  if (coluna && *coluna >= 1)
    v.set("COLUNANOEXCEL", *coluna);
  else
    v.setNull("COLUNANOEXCEL");
  data::Records(c).update(m.tabela, doMapa(m).andEq(m.campo, campo), v);
}

void eliminaMapa(db::Connection& c, const Mapa& m) { data::Records(c).remove(m.tabela, doMapa(m)); }

// Unmapped fields get no entry at all, which is how coluna() tells them apart: it answers nullopt
// for a number not in the hash.
QHash<int, int> colunas(db::Connection& c, const Mapa& m) {
  QHash<int, int> out;
  for (const data::Row& l : data::Records(c).list(m.tabela, doMapa(m), {m.campo})) {
    if (l.isNull("COLUNANOEXCEL")) continue;
    // a column typed as 0 or less maps nothing, as an empty one
    const int col = l.toInt("COLUNANOEXCEL");
    if (col >= 1) out.insert(l.toInt(m.campo), col);
  }
  return out;
}

// Spaces around the number are accepted: " 5 " gives 5, while "", "0", "-2" and "2a" give nullopt.
std::optional<int> linhaInicial(const QString& inicio) {
  bool ok = false;
  const int n = inicio.trimmed().toInt(&ok);
  if (!ok || n < 1) return std::nullopt;
  return n;
}

QString mensagemLinhaInicial(const QString& item) {
  return QStringLiteral("POR FAVOR ... INFORME A PARTIR DE QUAL LINHA ESTÁ O PRIMEIRO %1 NA PLANILLHA DO EXCEL").arg(item);
}

QString mensagemTabela(const QString& item) {
  return QStringLiteral("NÃO FOI SELECIONADA NENHUMA TABELA - OU A LINHA  INFORMADA QUE ESTÁ O PRIMEIRO %1 ESTÁ ERRADO")
      .arg(item);
}

ModeloMapa::ModeloMapa(Mapa mapa, QString tituloCampos, bool descricaoEditavel, QObject* parent)
    : QAbstractTableModel(parent),
      m_mapa(std::move(mapa)),
      m_titulo(std::move(tituloCampos)),
      m_descricaoEditavel(descricaoEditavel) {}

// The rows are read into a separate list before the reset begins, so a db::Error leaves the model
// and its views as they were. The connection is kept by address for setData() and must outlive its
// use there.
void ModeloMapa::carrega(db::Connection& c) {
  QVector<Linha> novas;
  for (const QVariantMap& l : linhas(c, m_mapa)) {
    Linha n;
    n.campo = l.value(m_mapa.campo.toUpper()).toInt();
    n.descricao = l.value(QStringLiteral("DESCRICAO")).toString();
    const QVariant col = l.value(QStringLiteral("COLUNANOEXCEL"));
    // A stored 0 is kept as 0 here, although colunas() skips it, so that setData() compares
    // against what the table really held.
    if (!col.isNull() && col.isValid()) n.coluna = col.toInt();
    novas << n;
  }
  beginResetModel();
  m_c = &c;
  m_linhas = novas;
  endResetModel();
}

int ModeloMapa::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_linhas.size()); }

int ModeloMapa::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 2; }

QVariant ModeloMapa::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= m_linhas.size()) return {};
  const Linha& l = m_linhas[index.row()];
  // The column number goes out as text for editing too, so the cell gets a text editor that can be
  // emptied, which is how a field is unmapped.
  if (role == Qt::DisplayRole || role == Qt::EditRole) {
    if (index.column() == 0) return l.descricao;
    return l.coluna ? QVariant(QString::number(*l.coluna)) : QVariant(QString());
  }
  if (role == Qt::TextAlignmentRole && index.column() == 1) return int(Qt::AlignCenter);
  return {};
}

// Saves one cell, and touches the row in memory only after the table has accepted it. Before the
// first carrega() there is no connection and each edit is refused.
bool ModeloMapa::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::EditRole || !index.isValid() || !m_c || index.row() >= m_linhas.size()) return false;
  Linha& l = m_linhas[index.row()];
  const QString t = value.toString().trimmed();
  data::Values v;
  if (index.column() == 0) {
    if (!m_descricaoEditavel) return false;
    // Cut to 30 characters after the conversion, so the limit applies to the text actually stored.
    v.set("DESCRICAO", core::win1252Safe(t).left(30));
  } else {
    std::optional<int> coluna;
    // "3" maps column 3; an empty cell or "0" leaves coluna unset and stores null; "abc", "-1" and
    // "16385" are refused before the table is touched.
    if (!t.isEmpty()) {
      bool ok = false;
      const int n = t.toInt(&ok);
      // a sheet has 16,384 columns
      if (!ok || n < 0 || n > 16384) return false;
      if (n > 0) coluna = n;
    }
    v.set("COLUNANOEXCEL", coluna ? QVariant(*coluna) : QVariant());
  }
  // the field's row as the grid read it: a colleague's save of the same
  // cell since is refused, one of the other kept
  const data::AsLoaded lida{
      data::Row::fromMap({{QStringLiteral("DESCRICAO"), l.descricao},
                          {QStringLiteral("COLUNANOEXCEL"), l.coluna ? QVariant(*l.coluna) : QVariant()}}),
      {}};
  data::SaveOutcome o;
  try {
    o = data::Records(*m_c).saveChanges(m_mapa.tabela, data::Where::all(m_mapa.escopo).andEq(m_mapa.campo, l.campo),
                                        lida, v);
  } catch (const db::Error& e) {
    ui::Dialogs::mensagem(e.text());
    return false;
  }
  if (o != data::SaveOutcome::Saved) {
    // the map as stored, once the cell's editor has closed
    QTimer::singleShot(0, this, [this, o] {
      // A failed reload leaves the old rows in place, and the message about the refused save still
      // appears.
      try {
        if (m_c) carrega(*m_c);
      } catch (const db::Error&) {
      }
      ui::Dialogs::mensagem(o == data::SaveOutcome::Gone ? kCampoExcluido : kCampoAlterado);
    });
    return false;
  }
  // Taken back from v and not from the typed text, so the grid shows the converted and shortened
  // value that was saved.
  if (index.column() == 0) l.descricao = v.value("DESCRICAO").toString();
  else l.coluna = v.value("COLUNANOEXCEL").isNull() ? std::nullopt : std::optional<int>(v.value("COLUNANOEXCEL").toInt());
  Q_EMIT dataChanged(index, index);
  return true;
}

Qt::ItemFlags ModeloMapa::flags(const QModelIndex& index) const {
  Qt::ItemFlags f = QAbstractTableModel::flags(index);
  if (index.isValid() && (index.column() == 1 || m_descricaoEditavel)) f |= Qt::ItemIsEditable;
  return f;
}

QVariant ModeloMapa::headerData(int section, Qt::Orientation o, int role) const {
  if (role != Qt::DisplayRole || o != Qt::Horizontal) return QAbstractTableModel::headerData(section, o, role);
  return section == 0 ? m_titulo : QStringLiteral("Coluna no excel");
}

namespace {
const QString kFiltroPlanilhas = QStringLiteral("Planilhas do Excel (*.xls *.xlsx);;Todos os arquivos (*)");
}

// Builds the widgets only: the map grid stays empty until montaParametros() loads it, and the
// sheet area starts hidden. m_campos is left open, because the window adds its own controls before
// calling termina().
PainelPlanilha::PainelPlanilha(Form* form, const Nomes& nomes, Declaracao mapa, QWidget* parent)
    : ui::Panel(parent, QString::fromUtf8(nomes.painel)),
      m_form(form),
      m_mapa(std::move(mapa)),
      m_campos(form, this, 1) {
  Titulo = m_campos.note(nomes.titulo, QStringLiteral("Parâmetro do excel"));
  m_modeloMapa = new ModeloMapa(m_mapa.mapa, m_mapa.tituloCampos, m_mapa.descricaoEditavel, this);
  Grade = ui::tableView(this, nomes.mapa, m_modeloMapa);
  Grade->setSelectionBehavior(QAbstractItemView::SelectItems);
  Grade->setEditTriggers(QAbstractItemView::AllEditTriggers);
  Grade->horizontalHeader()->setStretchLastSection(true);
  Grade->setColumnWidth(0, 260);
  // Tab leaves the map for the sheet, as the cells are typed one by one
  Grade->setTabKeyNavigation(false);

  MostraPlanilha = FormBuilder::area(this, "MostraPlanilha");
  FormBuilder folha(form, MostraPlanilha, 1);
  m_modeloFolha = new excel::ModeloFolha(this);
  StringGrid1 = ui::tableView(MostraPlanilha, "StringGrid1", m_modeloFolha);
  StringGrid1->setSelectionBehavior(QAbstractItemView::SelectItems);
  folha.stretch(StringGrid1);
  if (nomes.dica) Dica = folha.note(nomes.dica, QStringLiteral("USE O <TAB> PARA TROCAR DE PARAMETRO"));
  Fecha = folha.button(folha.buttonRow(), nomes.fecha, QStringLiteral("FECHA"));
  Fecha->setAutoDefault(false);
  folha.finish();
  MostraPlanilha->hide();
  m_campos.stretchSideBySide({Grade, MostraPlanilha}, {1, 2});
  form->setTabOrder(Grade, StringGrid1);

  Inicio = m_campos.text("Inicio", QStringLiteral("Digite a partir de qual linha"), nullptr, 6);
  Inicio->setAlignment(Qt::AlignCenter);
  RotuloInicio = m_campos.labelOf(Inicio);
  RotuloInicio->setObjectName(QString::fromUtf8(nomes.rotuloInicio));
  form->setFocusColours(Inicio);
}

QPushButton* PainelPlanilha::botao(QHBoxLayout* linha, const char* nome, const QString& texto) {
  QPushButton* b = m_campos.button(linha, nome, texto);
  b->setAutoDefault(false);
  return b;
}

// The panel's copy drives the table functions and the model's copy drives the grid's loads and
// saves, so both must change together.
void PainelPlanilha::trocaMapa(const planilha::Mapa& mapa) {
  m_mapa.mapa = mapa;
  m_modeloMapa->trocaMapa(mapa);
}

// The missing rows are added before the load, so the grid shows the complete list at once.
bool PainelPlanilha::montaParametros() {
  try {
    db::Connection& c = conexao(data::DMTab(), m_mapa.mapa);
    planilha::montaParametros(c, m_mapa.mapa, m_mapa.campos);
    m_modeloMapa->carrega(c);
  } catch (const db::Error& e) {
    Form::Mensagem(e.text());
    return false;
  }
  if (m_modeloMapa->rowCount() > 0) {
    // the first cell made current without opening its editor, which would
    // take the cursor from where the window opened it
    const auto gatilhos = Grade->editTriggers();
    // With all triggers on, moving the current cell would open its editor; this one trigger is
    // taken out for the move and put back after it.
    Grade->setEditTriggers(gatilhos & ~QAbstractItemView::CurrentChanged);
    Grade->setCurrentIndex(m_modeloMapa->index(0, 1));
    Grade->setEditTriggers(gatilhos);
  }
  return true;
}

// The grid is reloaded right after the deletion, so it shows the empty map even when remonta is
// false.
bool PainelPlanilha::limpaMapa(bool remonta) {
  try {
    db::Connection& c = conexao(data::DMTab(), m_mapa.mapa);
    planilha::eliminaMapa(c, m_mapa.mapa);
    m_modeloMapa->carrega(c);
  } catch (const db::Error& e) {
    Form::Mensagem(e.text());
    return false;
  }
  return !remonta || montaParametros();
}

bool PainelPlanilha::carregaPlanilha(const QString& arquivo) {
  const QString a =
      arquivo.isEmpty() ? ui::Dialogs::openFileName(QStringLiteral("Planilha a importar"), QString(), kFiltroPlanilhas)
                        : arquivo;
  // Both flags are set before the early return, so a cancelled dialog does not leave the answers
  // of an earlier run behind.
  m_cancelada = false;
  m_escolhido = !a.isEmpty();
  if (a.isEmpty()) return false;
  // The catches below turn a stopped or failed read into a text, so the wait cursor is taken off
  // before any message shows.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  std::optional<QString> erro;
  excel::Folha lida;
  bool fechar = false;
  try {
    lida = excel::leFolhaAoFundo(m_form, a, 0, m_cancela, &fechar);
  } catch (const excel::Cancelada&) {
    m_cancelada = true;
    erro = QStringLiteral("LEITURA DA PLANILHA CANCELADA - NADA FOI IMPORTADO");
  } catch (const excel::Erro& e) {
    erro = e.texto();
  }
  QApplication::restoreOverrideCursor();
  if (erro) {
    Form::Mensagem(*erro);
    // the window's close stopped the read: it closes now that it has said so
    if (fechar) m_form->close();
    return false;
  }
  // Reached only after a successful read. An empty sheet also replaces the previous one and still
  // counts as loaded.
  m_modeloFolha->mostra(lida);
  if (lida.vazia()) Form::Mensagem(QStringLiteral("A primeira folha da planilha está vazia."));
  return true;
}

const excel::Folha& PainelPlanilha::folha() const { return m_modeloFolha->folha(); }

void PainelPlanilha::mostraFolha() {
  MostraPlanilha->show();
  StringGrid1->setFocus(Qt::OtherFocusReason);
}

void PainelPlanilha::fechaFolha() {
  // Hiding the sheet would leave the focus wherever Qt moves it, so it is given to the map
  // explicitly.
  MostraPlanilha->hide();
  Grade->setFocus(Qt::OtherFocusReason);
}

}  // namespace app::planilha
