/*
 * Lists the sizes of one product in an editable table, fills that table from a grid chosen above
 * it, and stores a cell edit as soon as it is made. The table is rebuilt by listaTamanhos after a
 * transfer, a deletion or a refused edit, so it shows what is stored; after a stored edit only the
 * remembered copy in m_lidos is brought up to date. While the table is being rebuilt, m_carregando
 * keeps its own signals from being taken for edits. Rows are tied to stored sizes by the sequence
 * number kept in their first cell.
 */
#include "registry/catalogue/RepIteDet036.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "app/Registros.h"
#include "app/WindowRegistry.h"
#include "data/DataModule.h"
#include "platform/core/Format.h"
#include "platform/ui/DataGrid.h"
#include "registry/catalogue/Janelas.h"

using namespace registry::catalogo;

namespace {

app::RegistroPorRepresentadaForm::Config gradesDaRepresentada() {
  app::RegistroPorRepresentadaForm::Config c;
  c.table = QStringLiteral("REPTAM");
  c.order = {QStringLiteral("CODIGOREP"), QStringLiteral("SEQ")};
  c.grade = "DBGrid1";
  c.colunas = {{QStringLiteral("SEQ"), QStringLiteral("SEQ"), 50, Qt::AlignCenter}};
  // Field names count from T1, so the loop starts at 1 and includes kColunasGrade itself.
  for (int i = 1; i <= kColunasGrade; ++i)
    c.colunas.push_back({QStringLiteral("T%1").arg(i), QStringLiteral("T%1").arg(i), 45, Qt::AlignCenter});
  return c;
}

}  // namespace

TRepForDet036::TRepForDet036(QWidget* parent)
    : JanelaProduto(36, QStringLiteral("Associa tamanhos  ao produto - 036"), gradesDaRepresentada(), parent) {
  DBGrid1 = grade();
  Transf = ui::pushButton(nullptr, "Transf", QStringLiteral("Transfere grade para o produto"));
  abaixo()->addWidget(Transf, 0, Qt::AlignLeft);
  abaixo()->addWidget(ui::label(nullptr, "LabelInstrucao",
                                QStringLiteral("Selecione a grade acima e clique em \"Transfere grade para o produto\"")));
  abaixo()->addWidget(ui::label(nullptr, "LabelTamanhos", QStringLiteral("Tamanhos associados ao produto")));
  auto* baixo = new QHBoxLayout;
  DBGrid2 = new QTableWidget(0, 3);
  DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
  DBGrid2->setHorizontalHeaderLabels({QStringLiteral("Seq."), QStringLiteral("Tam."), QStringLiteral("G.fechada")});
  DBGrid2->verticalHeader()->hide();
  ui::fitGridToFont(DBGrid2);
  DBGrid2->setSelectionBehavior(QAbstractItemView::SelectRows);
  DBGrid2->setSelectionMode(QAbstractItemView::SingleSelection);
  baixo->addWidget(DBGrid2, 1);
  auto* botoes = new QVBoxLayout;
  SpeedButton12 = ui::pushButton(nullptr, "SpeedButton12", QStringLiteral("Elimina o tamanho posicionado"));
  SpeedButton2 = ui::pushButton(nullptr, "SpeedButton2", QStringLiteral("Elimina todos os tamanhos"));
  botoes->addWidget(SpeedButton12);
  botoes->addWidget(SpeedButton2);
  botoes->addStretch();
  baixo->addLayout(botoes);
  abaixo()->addLayout(baixo, 1);
  resize(1000, 640);

  setEscTarget(DBGrid1, nullptr);
  setEscTarget(DBGrid2, nullptr);
  connect(Transf, &QPushButton::clicked, this, &TRepForDet036::TransfClick);
  connect(SpeedButton12, &QPushButton::clicked, this, &TRepForDet036::SpeedButton12Click);
  connect(SpeedButton2, &QPushButton::clicked, this, &TRepForDet036::SpeedButton2Click);
  // itemChanged also fires when code puts an item in the table, so the flag is what separates a
  // user's edit from a reload.
  connect(DBGrid2, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* it) {
    if (!m_carregando) tamanhoEditado(it->row());
  });
  finishCreation();
}

void TRepForDet036::FormActivate() {
  listaGrade(data::Where::eq("CODIGOREP", CodLinPro));
  DBGrid1->last();
  listaTamanhos();
}

void TRepForDet036::listaTamanhos() {
  QVector<Tamanho> tamanhos;
  QVector<data::Row> linhas;
  // The read comes before the table is touched: when it fails, the old rows and m_lidos stay as
  // they were and still match each other.
  try {
    tamanhos = tamanhosProduto(data::DMTab().trans(), chave(), &linhas);
  } catch (const db::Error& e) {
    avisaErro(e.text());
    return;
  }
  // Set before the first setItem. Otherwise every cell placed would go to tamanhoEditado, with the
  // later cells of its row still missing and read as empty.
  m_carregando = true;
  DBGrid2->setRowCount(0);
  for (const Tamanho& t : tamanhos) {
    const int r = DBGrid2->rowCount();
    DBGrid2->insertRow(r);
    // The sequence number cannot be edited, as it identifies the size to change or delete;
    // UserRole holds it as an integer, apart from the text shown.
    auto* seq = new QTableWidgetItem(QString::number(t.seq));
    seq->setFlags(seq->flags() & ~Qt::ItemIsEditable);
    seq->setData(Qt::UserRole, t.seq);
    DBGrid2->setItem(r, 0, seq);
    DBGrid2->setItem(r, 1, new QTableWidgetItem(t.tamanho));
    // A size without a quantity gets an empty cell, which valoresDaLinha reads back as no
    // quantity, distinct from a stored 0.
    DBGrid2->setItem(r, 2, new QTableWidgetItem(t.qtdVen ? core::formatFloat(QStringLiteral("0.##"), *t.qtdVen)
                                                        : QString()));
  }
  m_carregando = false;
  // each size as read, with what its row of the list gives untouched
  m_lidos.clear();
  // Rows and sizes are paired by position. The values kept are those read back from the cells, not
  // the raw row, so a difference made by trimming, capitals or number formatting is not taken for
  // a change by the user.
  for (int r = 0; r < linhas.size() && r < DBGrid2->rowCount(); ++r) {
    const auto v = valoresDaLinha(r);
    m_lidos.insert(tamanhos[r].seq, {linhas[r], v.value_or(data::Values())});
  }
  if (DBGrid2->rowCount() > 0) DBGrid2->setCurrentCell(DBGrid2->rowCount() - 1, 0);
}

// Normalises as it reads: the size is trimmed, put in capitals and cut to four characters, so "
// extra" gives "EXTR". An empty quantity is valid and means none; only text that does not parse
// gives nullopt.
std::optional<data::Values> TRepForDet036::valoresDaLinha(int row) const {
  const QString tamanho = DBGrid2->item(row, 1) ? DBGrid2->item(row, 1)->text().trimmed().toUpper() : QString();
  const QString qtdText = DBGrid2->item(row, 2) ? DBGrid2->item(row, 2)->text().trimmed() : QString();
  std::optional<double> qtd;
  if (!qtdText.isEmpty()) {
    qtd = core::parseBrDouble(qtdText);
    if (!qtd) return std::nullopt;
  }
  return valoresTamanho(tamanho.left(4), qtd);
}

void TRepForDet036::tamanhoEditado(int row) {
  const int seq = DBGrid2->item(row, 0)->data(Qt::UserRole).toInt();
  const auto v = valoresDaLinha(row);
  // Nothing is written for an unreadable quantity; the reload puts the stored one back in place of
  // the typed text.
  if (!v) {
    avisaNumeroInvalido(DBGrid2->item(row, 2)->text().trimmed());
    listaTamanhos();
    return;
  }
  const QVariant qtd = v->value("QTDVEN");
  try {
    const auto lido = m_lidos.constFind(seq);
    const data::SaveOutcome o =
        alteraTamanho(data::DMTab().trans(), chave(), seq, v->value("TAMANHO").toString(),
                      qtd.isNull() || !qtd.isValid() ? std::nullopt : std::optional<double>(qtd.toDouble()),
                      lido != m_lidos.constEnd() ? &*lido : nullptr);
    if (o != data::SaveOutcome::Saved) {
      // said once the edit is over; the list as stored meanwhile
      QTimer::singleShot(0, this, [this, o] {
        // Runs from the event loop after tamanhoEditado has returned, hence the outcome captured
        // by value. The reload deletes the edited item, which must not happen while its change is
        // still being signalled.
        listaTamanhos();
        Mensagem(o == data::SaveOutcome::Gone ? app::registros::excluidoPorOutro()
                                              : app::registros::alteradoPorOutro());
      });
      return;
    }
    // The stored values become the new basis of comparison. Without this, changing "M" to "G" and
    // then back to "M" would look like no change, because the basis would still be "M".
    if (auto it = m_lidos.find(seq); it != m_lidos.end()) it->saved(*v);
  } catch (const db::Error& e) {
    avisaErro(e.text());
    listaTamanhos();
  }
}

// A missing grid shows up in two ways: no current row here, or GradeInexistente thrown by
// transfereGrade. Both leave the list alone, whereas a database error is reported and the list
// read again.
void TRepForDet036::TransfClick() {
  // without a grid nothing is deleted
  if (!DBGrid1->hasCurrent()) {
    Mensagem(GradeInexistente().text());
    return;
  }
  try {
    transfereGrade(data::DMTab().trans(), chave(), DBGrid1->currentValue(QStringLiteral("SEQ")).toInt());
  } catch (const GradeInexistente& e) {
    Mensagem(e.text());
    return;
  } catch (const db::Error& e) {
    avisaErro(e.text());
  }
  listaTamanhos();
}

void TRepForDet036::SpeedButton12Click() {
  // currentRow is -1 when no row is current, as in an empty list.
  const int row = DBGrid2->currentRow();
  if (row < 0 || !DBGrid2->item(row, 0)) return;
  try {
    eliminaTamanho(data::DMTab().trans(), chave(), DBGrid2->item(row, 0)->data(Qt::UserRole).toInt());
  } catch (const db::Error& e) {
    avisaErro(e.text());
  }
  listaTamanhos();
}

void TRepForDet036::SpeedButton2Click() {
  try {
    eliminaTamanhos(data::DMTab().trans(), chave());
  } catch (const db::Error& e) {
    avisaErro(e.text());
  }
  listaTamanhos();
}

REPPELM_REGISTER_WINDOW(36, TRepForDet036)
