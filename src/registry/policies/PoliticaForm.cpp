#include "registry/policies/PoliticaForm.h"

#include "platform/core/Format.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/CodeField.h"
#include "app/LookupForm.h"
#include "data/DataModule.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Fields.h"
#include "platform/ui/Style.h"
#include "registry/productlookup/ModeloProdutos.h"

namespace registry::policies {

PoliticaForm::PoliticaForm(int number, const QString& title, const QString& table, QWidget* parent)
    : Form(number, title, parent), m_tabela(table) {
  auto* outer = new QVBoxLayout(body());
  Tela1 = new QWidget(body());
  Tela1->setObjectName(QStringLiteral("Tela1"));
  outer->addWidget(Tela1, 1);
  auto* lados = new QHBoxLayout(Tela1);
  auto* esquerda = new QWidget(Tela1);
  esquerda->setObjectName(QStringLiteral("PainelCampos"));
  auto* el = new QVBoxLayout(esquerda);
  m_campos = new QGridLayout;
  el->addLayout(m_campos);
  el->addStretch();
  lados->addWidget(esquerda, 3);
  m_colunaGrade = new QWidget(Tela1);
  m_colunaGrade->setObjectName(QStringLiteral("PainelGrade"));
  new QVBoxLayout(m_colunaGrade);
  lados->addWidget(m_colunaGrade, 4);

  Rep = new QLineEdit;
  Rep->setObjectName(QStringLiteral("Rep"));
  LR = new QLabel;
  LR->setObjectName(QStringLiteral("LR"));
  SpeedButton3 = new QToolButton;
  SpeedButton3->setObjectName(QStringLiteral("SpeedButton3"));
  SpeedButton3->setText(QStringLiteral("F2"));
  adicionaCampo(QStringLiteral("Codigo da representada"), Rep, SpeedButton3, LR);
  app::CodeField::Config rep;
  rep.lookup = 23;
  rep.table = QStringLiteral("REPRES");
  rep.name = QStringLiteral("NOME");
  rep.notFound = QStringLiteral("Registro Inexiste");
  m_rep = new app::CodeField(this, Rep, rep, LR);
  connect(SpeedButton3, &QToolButton::clicked, this, &PoliticaForm::consultaRepPeloBotao);
  resize(1000, 600);
}

int PoliticaForm::codigoRep() const {
  bool ok = false;
  const int v = Rep->text().trimmed().toInt(&ok);
  return ok ? v : 0;
}

core::Money PoliticaForm::valorDe(const QLineEdit* e) {
  return core::parseBrMoney(e->text()).value_or(core::Money());
}

core::Money PoliticaForm::valorAtual(const char* campo) const {
  const QVariant x = DBGrid1->currentValue(QString::fromLatin1(campo));
  return x.isNull() ? core::Money() : core::Money::fromDouble(x.toDouble());
}

bool PoliticaForm::validaFaixa(std::initializer_list<QLineEdit*> zeraVazios) {
  ErroGra = 0;
  // "0" is no manufacturer either
  if (codigoRep() == 0) {
    ErroGra = 1;
    Rep->setFocus(Qt::OtherFocusReason);
    return false;
  }
  for (QLineEdit* e : zeraVazios)
    if (e->text().trimmed().isEmpty()) e->setText(QStringLiteral("0"));
  return true;
}

bool PoliticaForm::repNumerico() const {
  bool ok = false;
  Rep->text().trimmed().toInt(&ok);
  return ok;
}

void PoliticaForm::adicionaCampo(const QString& rotulo, QWidget* campo, QWidget* extra1, QWidget* extra2) {
  const int linha = m_campos->rowCount();
  auto* l = new QLabel(rotulo);
  l->setBuddy(campo);
  m_campos->addWidget(l, linha, 0);
  m_campos->addWidget(campo, linha, 1);
  if (extra1) m_campos->addWidget(extra1, linha, 2);
  if (extra2) m_campos->addWidget(extra2, linha, 3);
  m_ordem.push_back(campo);
}

void PoliticaForm::adicionaFaixa() {
  ValMin = new ui::MoneyEdit;
  ValMin->setObjectName(QStringLiteral("ValMin"));
  ValMin->setMaxLength(12);
  ValMax = new ui::MoneyEdit;
  ValMax->setObjectName(QStringLiteral("ValMax"));
  ValMax->setMaxLength(12);
  adicionaCampo(QStringLiteral("Valor mínimo (de)"), ValMin);
  adicionaCampo(QStringLiteral("Valor máximo (até)"), ValMax);
}

void PoliticaForm::terminaCriacao(const QVector<ColunaLista>& colunas, QWidget* abaixoDaGrade) {
  Grava = new QPushButton(QStringLiteral("GRAVA"));
  Grava->setObjectName(QStringLiteral("Grava"));
  Grava->setAutoDefault(true);
  m_campos->addWidget(Grava, m_campos->rowCount(), 1);
  connect(Grava, &QPushButton::clicked, this, [this] { GravaClick(); });

  auto* gl = static_cast<QVBoxLayout*>(m_colunaGrade->layout());
  DBGrid1 = new ui::DataGrid(m_colunaGrade, QStringLiteral("DBGrid1"));
  QVector<ui::QueryModel::Column> cols;
  for (const ColunaLista& c : colunas) cols.push_back(productlookup::colunaGrade(c.campo, c.campo, c.largura));
  DBGrid1->setColumns(cols);
  for (int i = 0; i < colunas.size(); ++i)
    if (colunas[i].mascara) productlookup::mascaraColuna(DBGrid1, i, QString::fromUtf8(colunas[i].mascara));
  gl->addWidget(DBGrid1, 1);
  auto* botoes = new QHBoxLayout;
  SpeedButton1 = new QToolButton(m_colunaGrade);
  SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
  SpeedButton1->setText(QStringLiteral("SELECIONA"));
  SpeedButton12 = new QToolButton(m_colunaGrade);
  SpeedButton12->setObjectName(QStringLiteral("SpeedButton12"));
  SpeedButton12->setText(QStringLiteral("ELIMINA REGISTRO"));
  botoes->addWidget(SpeedButton1);
  botoes->addWidget(SpeedButton12);
  gl->addLayout(botoes);
  if (abaixoDaGrade) {
    abaixoDaGrade->setParent(m_colunaGrade);
    gl->addWidget(abaixoDaGrade);
  }
  connect(SpeedButton1, &QToolButton::clicked, this, [this] { SelecionaBotaoClick(); });
  connect(SpeedButton12, &QToolButton::clicked, this, [this] { EliminaClick(); });
  connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] { SelecionaClick(); });

  // Enter follows the fields in order, Esc goes back along them
  QWidget* anterior = nullptr;
  for (QWidget* w : m_ordem) {
    if (anterior) {
      setTabOrder(anterior, w);
      setEscTarget(w, anterior);
    }
    anterior = w;
  }
  setTabOrder(anterior, Grava);
  setEscTarget(Grava, anterior);
  setFocusInAction(Rep, [this] { RepEnter(); });
  setExitCheck(Rep, [this] { return RepExit(); });
  finishCreation();
}

void PoliticaForm::FormActivate() {
  JaFez = 1;
  Rep->setFocus(Qt::OtherFocusReason);
  RepEnter();
}

void PoliticaForm::RepEnter() {
  ID = 0;
  Rep->clear();
  LR->clear();
  ValMin->clear();
  ValMax->clear();
  limpaCampos();
  DBGrid1->open(data::DMTab().trans(), QStringLiteral("SELECT *  FROM ") + m_tabela + QStringLiteral(" ORDER BY ID"));
}

bool PoliticaForm::RepExit() {
  const bool ok = m_rep->check();
  if (ok && codigoRep() == 0) {
    // no manufacturer: the list keeps every row
    DBGrid1->open(data::DMTab().trans(), QStringLiteral("SELECT *  FROM ") + m_tabela + QStringLiteral(" ORDER BY ID"));
    QTimer::singleShot(0, DBGrid1, [this] { DBGrid1->setFocus(Qt::OtherFocusReason); });
    return true;
  }
  ListaPoliticas();
  return ok;
}

void PoliticaForm::consultaRepPeloBotao() {
  const auto row = app::abreConsulta(23);
  if (!Rep->hasFocus()) Rep->setFocus(Qt::OtherFocusReason);
  const int codigo = app::codigoEscolhido(row, 0);
  if (codigo == 0) {
    Rep->clear();
    return;
  }
  Rep->setText(QString::number(codigo));
  m_rep->refreshName();
}

void PoliticaForm::abreLista(const QString& sql, bool ultimo) {
  try {
    auto q = std::make_unique<db::Query>(data::DMTab().trans(), sql);
    q->bind(QStringLiteral("CODREP"), codigoRep());
    if (!DBGrid1->open(std::move(q))) DBGrid1->clearRows();
  } catch (const db::Error&) {
    DBGrid1->clearRows();
  }
  if (ultimo) {
    DBGrid1->rows()->fetchAll();
    DBGrid1->last();
  }
}

int PoliticaForm::idAtual() const {
  return DBGrid1->hasCurrent() ? DBGrid1->currentValue(QStringLiteral("ID")).toInt() : 0;
}

bool PoliticaForm::eventFilter(QObject* o, QEvent* e) {
  if (o == DBGrid1) {
    if (e->type() == QEvent::KeyPress) {
      auto* k = static_cast<QKeyEvent*>(e);
      Key2 = k->key();
      if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
        SelecionaClick();
        return true;
      }
      if (k->key() == Qt::Key_Escape) {
        Rep->setFocus(Qt::OtherFocusReason);
        return true;
      }
    } else if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut) {
      QPalette p = DBGrid1->palette();
      p.setColor(QPalette::Base, e->type() == QEvent::FocusIn ? ui::tcolor(0xE1FFFF) : QColor(Qt::white));
      DBGrid1->setPalette(p);
    }
  }
  return Form::eventFilter(o, e);
}

}  // namespace registry::policies
