/*
 * Builds the window that keeps discount bands and supplies PoliticaForm with what is particular to
 * them: product, class, percentage and the choice of rows to show. The fields turn into a
 * PoliticaDesconto in politicaDaTela, which both the save and the comparison with the loaded row
 * go through; carregaCampos goes the other way, from the grid's current row to the fields. Product
 * and class are checked or looked up while typing, and leaving the product field also lists that
 * product's rows. Key2, shared with the base form, carries the last lookup key so that the exit
 * check does not repeat what a lookup has just done.
 */
#include "registry/policies/RepIteDet174.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/CodeField.h"
#include "app/LookupForm.h"
#include "app/WindowRegistry.h"
#include "data/DataModule.h"
#include "platform/core/Format.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fields.h"
#include "platform/ui/Make.h"
#include "registry/policies/Politicas.h"
#include "registry/productlookup/ConsultaProduto.h"
#include "registry/productlookup/Produtos.h"

using registry::policies::PoliticaDesconto;

namespace {

db::Connection& trans() { return data::DMTab().trans(); }

}  // namespace

// The calls to adicionaCampo and adicionaFaixa run in the order product, class, band, percentage.
// The signals and checks are connected last, when all the widgets they use exist.
TRepForDet174::TRepForDet174(QWidget* parent)
    : PoliticaForm(174, QStringLiteral("Política de vendas - aplica desconto - 174"),
                   registry::policies::TipoPolitica::Desconto, parent) {
  COD_DA_FABRICA = ui::lineEdit(nullptr, "COD_DA_FABRICA", 20);
  ui::setWidthInChars(COD_DA_FABRICA, 20);
  LP = ui::label(nullptr, "LP", QString());
  SpeedButton2 = ui::toolButton(nullptr, "SpeedButton2", QStringLiteral("F2"));
  adicionaCampo(QStringLiteral("Código produto"), COD_DA_FABRICA, SpeedButton2, LP);

  CodCla = ui::lineEdit(nullptr, "CodCla");
  ui::setWidthInChars(CodCla, 6);
  LC = ui::label(nullptr, "LC", QString());
  adicionaCampo(QStringLiteral("Código classe"), CodCla, LC);
  app::CodeField::Config cla;
  cla.lookup = 25;
  cla.table = QStringLiteral("CLASSE");
  // Ties the class field to table CLASSE and to the label LC; politicaDaTela reads the class
  // number from this object and not from the text.
  m_cla = new app::CodeField(this, CodCla, cla, LC);

  adicionaFaixa();
  PerApl = ui::lineEdit(nullptr, "PerApl", 90);
  ui::setWidthInChars(PerApl, 8);
  // Only digits and the comma can be typed, so neither a minus sign nor a thousands point gets in;
  // an empty field is allowed.
  PerApl->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9,]*")), PerApl));
  adicionaCampo(QStringLiteral("Percentual de deesconto"), PerApl);

  Apresenta = new QGroupBox(QStringLiteral("Apresentar"));
  Apresenta->setObjectName(QStringLiteral("Apresenta"));
  auto* al = new QVBoxLayout(Apresenta);
  Todos = new QRadioButton(QStringLiteral("Todos"), Apresenta);
  ComProdutos = new QRadioButton(QStringLiteral("Somente os com produtos"), Apresenta);
  SemProdutos = new QRadioButton(QStringLiteral("Somente os sem produtos"), Apresenta);
  // Checking it from code does not emit clicked, so the default choice never moves the focus to
  // Rep.
  Todos->setChecked(true);
  for (QRadioButton* r : {Todos, ComProdutos, SemProdutos}) {
    al->addWidget(r);
    // the choice counts from the next list; the entry starts over
    connect(r, &QRadioButton::clicked, this, [this] { Rep->setFocus(Qt::OtherFocusReason); });
  }

  // carregaCampos reads CODPRO, CODCLA and PER from the grid by these names, so a column renamed
  // or removed here must be changed there too.
  terminaCriacao({{"ID", 50, nullptr},
                  {"CODREP", 60, nullptr},
                  {"CODPRO", 110, nullptr},
                  {"CODCLA", 60, nullptr},
                  {"VALINI", 90, "###,##0.00"},
                  {"VALFIN", 90, "###,##0.00"},
                  {"PER", 60, "##0.00"}},
                 Apresenta);

  connect(SpeedButton2, &QToolButton::clicked, this, [this] {
    // Set before the lookup opens: an exit check of COD_DA_FABRICA that runs while the focus moves
    // then lets it go at once, and the list is made here instead.
    Key2 = Qt::Key_F2;
    ConsultaProdutoPolitica();
    listaDoProduto();
    ValMin->setFocus(Qt::OtherFocusReason);
  });
  setFocusInAction(COD_DA_FABRICA, [this] {
    // The mark for no product is taken away so that a code can be typed straight in; produtoExit
    // treats a field left empty the same as "..".
    if (COD_DA_FABRICA->text() == QLatin1String("..")) COD_DA_FABRICA->clear();
    LP->clear();
  });
  setExitCheck(COD_DA_FABRICA, [this] { return produtoExit(); });
  // Rewrites what was typed with two decimals and never holds the focus back.
  setExitCheck(PerApl, [this] {
    PerApl->setText(core::formatFloat(QStringLiteral("##0.00"), valorDe(PerApl)));
    return true;
  });
}

// CodCla is not cleared here because camposZerados names it, together with PerApl.
void TRepForDet174::limpaCampos() {
  COD_DA_FABRICA->clear();
  LP->clear();
  PerApl->clear();
}

void TRepForDet174::ListaPoliticasDesconto() {
  using registry::policies::ComProduto;
  // The choice is read now and copied into the callback, whereas codigoRep() is read when the
  // callback runs.
  const ComProduto filtro = ComProdutos->isChecked()   ? ComProduto::Com
                            : SemProdutos->isChecked() ? ComProduto::Sem
                                                       : ComProduto::Todas;
  abreLista([this, filtro] { return registry::policies::abrePoliticasDesconto(trans(), codigoRep(), filtro); }, true);
}

// Lists the rows of the code in the field; an empty field stands for "..", which gives the
// manufacturer's rows without a product.
void TRepForDet174::listaDoProduto() {
  const QString codigo = COD_DA_FABRICA->text().trimmed();
  abreLista(
      [this, codigo] {
        return registry::policies::abrePoliticasDoProduto(trans(), codigoRep(),
                                                          codigo.isEmpty() ? QStringLiteral("..") : codigo);
      },
      false);
}

// Checks the typed product and, when it is accepted, lists its policies. False means that the code
// was refused or could not be read, and the list is then left as it was.
bool TRepForDet174::produtoExit() {
  // The lookup has already filled the field and made the list.
  if (Key2 == Qt::Key_F2) return true;
  // ".." is no product, as stored
  const QString codigo = COD_DA_FABRICA->text().trimmed();
  const bool semProduto = codigo.isEmpty() || codigo == QLatin1String("..");
  // without a manufacturer the list keeps every row
  if (codigoRep() == 0 && semProduto) return true;
  if (!semProduto) {
    try {
      // The code is searched within the manufacturer, so the same factory code under another one
      // does not count.
      const auto produto = registry::productlookup::produtoPeloCodigo(trans(), codigoRep(), codigo);
      if (!produto) {
        Mensagem(QStringLiteral("PRODUTO NÃO ENCONTRADO"));
        return false;
      }
      // The stored spelling replaces the typed one, so that the list below and a later save use
      // the code as the product has it.
      COD_DA_FABRICA->setText(produto->toText("COD_DA_FABRICA"));
      LP->setText(produto->toText("DESCRICAO"));
    } catch (const db::Error& e) {
      ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
      return false;
    }
  }
  listaDoProduto();
  return true;
}

// Offers the products of the current manufacturer. Closing the lookup without a choice leaves the
// fields untouched, and the callers go on to list whatever code is there.
void TRepForDet174::ConsultaProdutoPolitica() {
  registry::productlookup::AberturaConsulta a;
  a.FilRepTra = codigoRep();
  const auto escolhido = registry::productlookup::consultaProduto(a);
  if (!escolhido) return;
  try {
    // The choice brings the three parts of the product's key, with which the factory code and the
    // description are read here.
    const auto produto = registry::productlookup::leProduto(
        trans(), {escolhido->codLinha, escolhido->codClasse, escolhido->seqUsuario});
    if (!produto) return;
    COD_DA_FABRICA->setText(produto->toText("COD_DA_FABRICA"));
    LP->setText(produto->toText("DESCRICAO") + QStringLiteral(" - ") + QString::number(produto->toInt("SEQ_USUARIO")));
  } catch (const db::Error&) {
  }
}

void TRepForDet174::consultaClasse() {
  const auto row = app::abreConsulta(25, {{QStringLiteral("CodRep"), codigoRep()}});
  CodCla->setText(QString::number(app::codigoEscolhido(row, 0)));
  // The field was filled from code, so the name beside it is brought up to date by hand.
  m_cla->refreshName();
}

PoliticaDesconto TRepForDet174::politicaDaTela() const {
  PoliticaDesconto p;
  // ID is 0 for a new policy, and gravaPolitica decides between insert and change by it.
  p.id = ID;
  p.codRep = codigoRep();
  p.codPro = COD_DA_FABRICA->text().trimmed();
  p.valIni = valorDe(ValMin);
  p.valFin = valorDe(ValMax);
  p.per = valorDe(PerApl);
  p.codCla = m_cla->code();
  return p;
}

// Goes through the same conversion as the save, so that a field the user did not touch compares
// equal to its loaded value.
data::Values TRepForDet174::valoresDaTela() const { return valoresPolitica(politicaDaTela()); }

// A new policy is inserted and counts as saved unless the insert throws. An existing one is
// compared with m_lida, so the result can also be ChangedMeanwhile or Gone, with nothing written.
data::SaveOutcome TRepForDet174::gravaPolitica() {
  const PoliticaDesconto p = politicaDaTela();
  if (p.id == 0) {
    inserePoliticaDesconto(trans(), p);
    return data::SaveOutcome::Saved;
  }
  return alteraPolitica(trans(), p, m_lida);
}

// Product and class stay, so that the next band of the same class needs only its values and
// percentage.
QList<QLineEdit*> TRepForDet174::limpaAposGravar() const { return {ValMin, ValMax, PerApl}; }

QWidget* TRepForDet174::focoAposGravar() const { return CodCla; }

void TRepForDet174::carregaCampos() {
  COD_DA_FABRICA->setText(DBGrid1->currentValue(QStringLiteral("CODPRO")).toString());
  bool ok = false;
  const int cla = DBGrid1->currentValue(QStringLiteral("CODCLA")).toInt(&ok);
  // A CODCLA that gives no number is shown as 0, the code for no class.
  CodCla->setText(ok ? QString::number(cla) : QStringLiteral("0"));
  m_cla->refreshName();
  PerApl->setText(core::formatFloat(QStringLiteral("##0.00"), valorAtual("PER")));
}

QWidget* TRepForDet174::focoAposSelecionar() const { return CodCla; }

QWidget* TRepForDet174::focoAposEliminar() const { return DBGrid1; }

// Handles F2 in the product and class fields and keeps the class from being typed without a
// manufacturer. Returning true swallows the key; whatever is not handled goes on to PoliticaForm.
bool TRepForDet174::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    // The same steps as a click on SpeedButton2; the two must stay alike.
    if (o == COD_DA_FABRICA && k->key() == Qt::Key_F2) {
      Key2 = Qt::Key_F2;
      ConsultaProdutoPolitica();
      listaDoProduto();
      ValMin->setFocus(Qt::OtherFocusReason);
      return true;
    }
    if (o == CodCla && k->key() != Qt::Key_Escape) {
      // The class lookup is opened for a manufacturer, so without a numeric one every key but
      // Escape is refused, Tab included, and the focus goes back to Rep.
      if (!repNumerico()) {
        Key2 = k->key();
        Mensagem(QStringLiteral("Erro - sem a empresa"));
        Rep->setFocus(Qt::OtherFocusReason);
        return true;
      }
      if (k->key() == Qt::Key_F2) {
        Key2 = Qt::Key_F2;
        consultaClasse();
        return true;
      }
    }
  }
  return PoliticaForm::eventFilter(o, e);
}

// The number must be the one given to PoliticaForm in the constructor.
REPPELM_REGISTER_WINDOW(174, TRepForDet174)
