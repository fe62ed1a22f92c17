/*
 * Runs the registry of size grids over the REPTAM table, where a grid is known by its manufacturer
 * and a sequence number. Cond and Seq carry the state: Cond 0 with a Seq is a new grid, Cond 1 is
 * a change of grid Seq, and both at 0 mean that no number is left. Leaving the manufacturer field
 * sets up a new grid, while carregaRegistro switches to a change. GravaClick saves the size labels
 * in T accordingly and shows the saved grid again.
 */
#include "registry/catalogue/RepIteDet030.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/WindowRegistry.h"
#include "data/DataModule.h"
#include "platform/ui/Dialogs.h"
#include "registry/catalogue/Catalogo.h"
#include "registry/catalogue/Janelas.h"

using namespace registry::catalogo;

namespace {

app::RegistroPorRepresentadaForm::Config grades() {
  app::RegistroPorRepresentadaForm::Config c;
  c.table = QStringLiteral("REPTAM");
  // The order by SEQ matters beyond display: representadaSai takes the last row as the highest
  // number in use.
  c.order = {QStringLiteral("CODIGOREP"), QStringLiteral("SEQ")};
  c.campo = "CodigoRep";
  c.grade = "DBGrid1";
  c.colunas = {{QStringLiteral("SEQ"), QStringLiteral("SEQ"), 50, Qt::AlignCenter}};
  for (int i = 1; i <= kColunasGrade; ++i)
    c.colunas.push_back({QStringLiteral("T%1").arg(i), QStringLiteral("Tam%1").arg(i), 50, Qt::AlignCenter});
  c.seleciona = "SpeedButton1";
  c.elimina = "SpeedButton12";
  return c;
}

}  // namespace

TRepForDet030::TRepForDet030(QWidget* parent)
    : RegistroPorRepresentadaForm(30, QStringLiteral("Cadastro de tamanhos - 030"), grades(), parent) {
  CodigoRep = campoRepresentada();
  DBGrid1 = grade();
  SpeedButton1 = botaoSeleciona();
  SpeedButton12 = botaoElimina();
  Lp = campos().note("Lp", QString());
  Lp->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  Lp->setPalette(LR->palette());

  // the labels side by side, each under its name
  auto* rotulos = new QWidget;
  rotulos->setObjectName(QStringLiteral("PainelRotulos"));
  auto* g = new QGridLayout(rotulos);
  g->setContentsMargins(0, 0, 0, 0);
  // Twenty fields are made whatever the number of visible columns, so that T, and the list built
  // from it on saving, has 20 entries. Those beyond kColunasGrade are hidden and stay out of the
  // layout.
  for (int i = 1; i <= 20; ++i) {
    const QByteArray name = "T" + QByteArray::number(i);
    const QByteArray rotulo = "LabelT" + QByteArray::number(i);
    QLineEdit* e = ui::lineEdit(rotulos, name.constData(), 4, ui::TextCase::Upper);
    T.push_back(e);
    if (i > kColunasGrade) {
      e->hide();
      continue;
    }
    g->addWidget(ui::label(rotulos, rotulo.constData(), QString::fromLatin1(name)), 0, i - 1);
    g->addWidget(e, 1, i - 1);
  }
  campos().wide(rotulos);
  Grava = campos().button(campos().buttonRow(), "Grava", QStringLiteral("GRAVA"));
  resize(1100, 600);

  QList<QWidget*> ordem{CodigoRep};
  // Only the visible fields join the key order; T counts from 0, so T[0] is the field named T1.
  for (int i = 0; i < kColunasGrade; ++i) ordem << T[i];
  ordem << Grava;
  encadeia(ordem);
  setEscTarget(DBGrid1, CodigoRep);
  setPrimeiroCampo(T[0]);
  connect(Grava, &QPushButton::clicked, this, &TRepForDet030::GravaClick);
  finishCreation();
}

void TRepForDet030::FormActivate() {
  JaFez = 1;
  CodigoRep->setFocus(Qt::OtherFocusReason);
}

void TRepForDet030::representadaEntra() {
  LR->clear();
  Lp->clear();
  for (QLineEdit* e : T) e->clear();
  DBGrid1->clearRows();
}

void TRepForDet030::listaGrades(int rep) {
  listaGrade(data::Where::eq("CODIGOREP", rep));
  // Puts the cursor on the highest SEQ, which representadaSai reads to work out the next number.
  DBGrid1->last();
}

// Prepares a new grid for the manufacturer typed. An empty code is refused at once; an unknown one
// still gets its list and number, but the result of mostraRepresentada is returned.
bool TRepForDet030::representadaSai() {
  const QString texto = CodigoRep->text().trimmed();
  if (texto.isEmpty()) {
    Mensagem(QStringLiteral("Código inválido"));
    return false;
  }
  const int rep = representadaDoCampo();
  const bool ok = mostraRepresentada(rep);
  listaGrades(rep);
  // If the last grid is 4, the next is 5; a manufacturer without grids starts at 1. Gaps left by
  // deleted grids are not filled.
  const int proximo = DBGrid1->hasCurrent() ? DBGrid1->currentValue(QStringLiteral("SEQ")).toInt() + 1 : 1;
  Cond = 0;
  if (proximo <= kLimiteGrades) {
    Seq = proximo;
    Lp->setText(QStringLiteral("Próxim Sequencia: ") + QString::number(proximo));
    return ok;
  }
  // Seq 0 together with Cond 0 tells GravaClick that the limit is reached.
  Seq = 0;
  Lp->clear();
  Mensagem(LimiteGrades().text());
  return false;
}

void TRepForDet030::GravaClick() {
  const auto rep = representadaParaGravar(false);
  if (!rep) return;
  // Concerns new grids only: a change has Cond 1 and may be saved even when the limit is reached.
  if (Cond == 0 && Seq == 0) {
    Mensagem(LimiteGrades().text());
    CodigoRep->setFocus(Qt::OtherFocusReason);
    return;
  }
  // a grid without its first size is no grid
  if (!exigePreenchido(T[0], QStringLiteral("T1"))) return;
  QStringList rotulos;
  for (QLineEdit* e : T) {
    // Unused sizes are stored as a point: with P and M typed, the list becomes P, M and eighteen
    // points. The points also appear in the fields.
    if (e->text().isEmpty()) e->setText(QStringLiteral("."));
    rotulos << e->text();
  }
  // the hidden columns are never used
  for (int i = kColunasGrade; i < rotulos.size(); ++i) rotulos[i] = QStringLiteral(".");
  try {
    // Seq takes the number incluiGrade returns, which is the one used from here on rather than the
    // one announced in Lp.
    if (Cond == 0) Seq = incluiGrade(data::DMTab().trans(), *rep, rotulos);
    else if (naoGravou(alteraGrade(data::DMTab().trans(), *rep, Seq, rotulos, &lida()))) return;
  } catch (const LimiteGrades& e) {
    // The insert checks the limit as well, so it can be refused here although a number was free
    // when the field was left.
    Mensagem(e.text());
    CodigoRep->setFocus(Qt::OtherFocusReason);
    return;
  } catch (const db::Error& e) {
    avisaErro(e.text());
    return;
  }
  // the saved grid stays in sight, so that nobody saves it twice
  const int gravada = Seq;
  // The code, name and rows are put back after the return to the manufacturer field, because
  // representadaEntra empties the name, the sizes and the grid.
  focaRepresentada();
  CodigoRep->setText(QString::number(*rep));
  mostraRepresentada(*rep);
  listaGrades(*rep);
  DBGrid1->locate(QStringLiteral("SEQ"), gravada);
  Mensagem(QStringLiteral("Grade %1 gravada").arg(gravada));
}

void TRepForDet030::carregaRegistro(const QVariantMap& row) {
  lembraLida(row);
  // Without a row the window keeps its present state, be it a new grid or a change.
  if (row.isEmpty()) return;
  poeRepresentada(row.value(QStringLiteral("CODIGOREP")));
  Lp->setText(QStringLiteral("Alterando"));
  // From here GravaClick changes grid Seq instead of inserting, so both values must come from the
  // same selected row.
  Cond = 1;
  Seq = row.value(QStringLiteral("SEQ")).toInt();
  for (int i = 0; i < kColunasGrade; ++i) T[i]->setText(row.value(QStringLiteral("T%1").arg(i + 1)).toString());
  T[0]->setFocus(Qt::OtherFocusReason);
}

// For SEQ 3 with T1 holding P the question reads "Elimina a grade 3 (P)?"; any answer but yes
// returns false.
bool TRepForDet030::confirmaEliminacao(const QVariantMap& row) {
  // products keep pointing at a deleted grid: not without a word
  return ui::Dialogs::question(QStringLiteral("Elimina a grade %1 (%2)?")
                                   .arg(row.value(QStringLiteral("SEQ")).toInt())
                                   .arg(row.value(QStringLiteral("T1")).toString().trimmed())) == ui::Answer::Yes;
}

void TRepForDet030::eliminaRegistro(const QVariantMap& row) {
  // Both values are needed, since sequence numbers start at 1 for each manufacturer.
  eliminaGrade(data::DMTab().trans(), row.value(QStringLiteral("CODIGOREP")).toInt(),
               row.value(QStringLiteral("SEQ")).toInt());
}

void TRepForDet030::aposEliminar() {
  // Reloads the list by the code in the field and leaves the focus in the grid, ready for another
  // row.
  listaGrades(representadaDoCampo());
  DBGrid1->setFocus(Qt::OtherFocusReason);
}

REPPELM_REGISTER_WINDOW(30, TRepForDet030)
