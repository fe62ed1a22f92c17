#include "registry/policies/RepIteDet174.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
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
#include "registry/policies/Politicas.h"
#include "registry/productlookup/ConsultaProduto.h"

using registry::policies::PoliticaDesconto;

namespace {

QString moeda(core::Money v) { return core::formatFloat(QStringLiteral("##,###,##0.00"), v); }


}  // namespace

TRepForDet174::TRepForDet174(QWidget* parent)
    : PoliticaForm(174, QStringLiteral("Política de vendas - aplica desconto - 174"), QStringLiteral("PolVen"),
                   parent) {
  COD_DA_FABRICA = new QLineEdit;
  COD_DA_FABRICA->setObjectName(QStringLiteral("COD_DA_FABRICA"));
  COD_DA_FABRICA->setMaxLength(20);
  LP = new QLabel;
  LP->setObjectName(QStringLiteral("LP"));
  SpeedButton2 = new QToolButton;
  SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
  SpeedButton2->setText(QStringLiteral("F2"));
  adicionaCampo(QStringLiteral("Código produto"), COD_DA_FABRICA, SpeedButton2, LP);

  CodCla = new QLineEdit;
  CodCla->setObjectName(QStringLiteral("CodCla"));
  LC = new QLabel;
  LC->setObjectName(QStringLiteral("LC"));
  adicionaCampo(QStringLiteral("Código classe"), CodCla, LC);
  app::CodeField::Config cla;
  cla.lookup = 25;
  cla.table = QStringLiteral("CLASSE");
  m_cla = new app::CodeField(this, CodCla, cla, LC);

  adicionaFaixa();
  PerApl = new QLineEdit;
  PerApl->setObjectName(QStringLiteral("PerApl"));
  PerApl->setMaxLength(90);
  PerApl->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9,]*")), PerApl));
  adicionaCampo(QStringLiteral("Percentual de deesconto"), PerApl);

  Apresenta = new QGroupBox(QStringLiteral("Apresentar"));
  Apresenta->setObjectName(QStringLiteral("Apresenta"));
  auto* al = new QVBoxLayout(Apresenta);
  Todos = new QRadioButton(QStringLiteral("Todos"), Apresenta);
  ComProdutos = new QRadioButton(QStringLiteral("Somente os com produtos"), Apresenta);
  SemProdutos = new QRadioButton(QStringLiteral("Somente os sem produtos"), Apresenta);
  Todos->setChecked(true);
  for (QRadioButton* r : {Todos, ComProdutos, SemProdutos}) {
    al->addWidget(r);
    // the choice counts from the next list; the entry starts over
    connect(r, &QRadioButton::clicked, this, [this] { Rep->setFocus(Qt::OtherFocusReason); });
  }

  terminaCriacao({{"ID", 50, nullptr},
                  {"CODREP", 60, nullptr},
                  {"CODPRO", 110, nullptr},
                  {"CODCLA", 60, nullptr},
                  {"VALINI", 90, "###,##0.00"},
                  {"VALFIN", 90, "###,##0.00"},
                  {"PER", 60, "##0.00"}},
                 Apresenta);

  connect(SpeedButton2, &QToolButton::clicked, this, [this] {
    Key2 = Qt::Key_F2;
    ConsultaProdutoPolitica();
    listaDoProduto();
    ValMin->setFocus(Qt::OtherFocusReason);
  });
  setFocusInAction(COD_DA_FABRICA, [this] {
    if (COD_DA_FABRICA->text() == QLatin1String("..")) COD_DA_FABRICA->clear();
    LP->clear();
  });
  setExitCheck(COD_DA_FABRICA, [this] { return produtoExit(); });
  setExitCheck(PerApl, [this] {
    PerApl->setText(core::formatFloat(QStringLiteral("##0.00"), valorDe(PerApl)));
    return true;
  });
}

void TRepForDet174::limpaCampos() {
  COD_DA_FABRICA->clear();
  LP->clear();
  PerApl->clear();
}

void TRepForDet174::ListaPoliticasDesconto() {
  QString sql = QStringLiteral("SELECT *  FROM PolVen Where CodRep  = :CODREP");
  if (ComProdutos->isChecked()) sql += QStringLiteral(" and  CODPRO <>  '..'");
  else if (SemProdutos->isChecked()) sql += QStringLiteral(" and  CODPRO =  '..'");
  sql += QStringLiteral(" ORDER BY ID");
  abreLista(sql, true);
}

void TRepForDet174::listaDoProduto() {
  try {
    auto q = std::make_unique<db::Query>(
        data::DMTab().trans(),
        QStringLiteral("SELECT *  FROM PolVen Where CodRep  = :CODREP and  CODPRO =  :CODPRO ORDER BY ID"));
    const QString codigo = COD_DA_FABRICA->text().trimmed();
    q->bind(QStringLiteral("CODREP"), codigoRep()).bind(QStringLiteral("CODPRO"), codigo.isEmpty() ? QStringLiteral("..") : codigo);
    if (!DBGrid1->open(std::move(q))) DBGrid1->clearRows();
  } catch (const db::Error&) {
    DBGrid1->clearRows();
  }
}

bool TRepForDet174::produtoExit() {
  if (Key2 == Qt::Key_F2) return true;
  // ".." is no product, as stored
  const QString codigo = COD_DA_FABRICA->text().trimmed();
  const bool semProduto = codigo.isEmpty() || codigo == QLatin1String("..");
  // without a manufacturer the list keeps every row
  if (codigoRep() == 0 && semProduto) return true;
  if (!semProduto) {
    try {
      db::Query q(data::DMTab().trans(),
                  QStringLiteral("select * from PRODUTO where COD_DA_FABRICA = :COD and   COD_LINHA        = "
                                 ":REP ORDER BY COD_DA_FABRICA "));
      q.bind(QStringLiteral("COD"), codigo).bind(QStringLiteral("REP"), codigoRep()).exec();
      if (!q.next()) {
        Mensagem(QStringLiteral("PRODUTO NÃO ENCONTRADO"));
        return false;
      }
      COD_DA_FABRICA->setText(q.toText(QStringLiteral("COD_DA_FABRICA")));
      LP->setText(q.toText(QStringLiteral("DESCRICAO")));
    } catch (const db::Error& e) {
      ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
      return false;
    }
  }
  listaDoProduto();
  return true;
}

void TRepForDet174::ConsultaProdutoPolitica() {
  registry::productlookup::AberturaConsulta a;
  a.FilRepTra = codigoRep();
  const auto escolhido = registry::productlookup::consultaProduto(a);
  if (!escolhido) return;
  try {
    db::Query q(data::DMTab().trans(), QStringLiteral("select *  from PRODUTO where COD_LINHA   = :L and  "
                                                      "COD_Classe  = :C and  Seq_Usuario = :S"));
    q.bind(QStringLiteral("L"), escolhido->codLinha)
        .bind(QStringLiteral("C"), escolhido->codClasse)
        .bind(QStringLiteral("S"), escolhido->seqUsuario)
        .exec();
    if (!q.next()) return;
    COD_DA_FABRICA->setText(q.toText(QStringLiteral("COD_DA_FABRICA")));
    LP->setText(q.toText(QStringLiteral("DESCRICAO")) + QStringLiteral(" - ") +
                QString::number(q.toInt(QStringLiteral("SEQ_USUARIO"))));
  } catch (const db::Error&) {
  }
}

void TRepForDet174::consultaClasse() {
  const auto row = app::abreConsulta(25, {{QStringLiteral("CodRep"), codigoRep()}});
  CodCla->setText(QString::number(app::codigoEscolhido(row, 0)));
  m_cla->refreshName();
}

bool TRepForDet174::ValidaPoliticaDesconto() {
  if (!validaFaixa({ValMin, ValMax, PerApl, CodCla})) return false;
  if (COD_DA_FABRICA->text().trimmed().isEmpty()) COD_DA_FABRICA->setText(QStringLiteral(".."));
  return true;
}

void TRepForDet174::LimpaValoresPolitica() {
  ValMin->clear();
  ValMax->clear();
  PerApl->clear();
}

void TRepForDet174::GravaClick() {
  if (!ValidaPoliticaDesconto()) return;
  PoliticaDesconto p;
  p.id = ID;
  p.codRep = codigoRep();
  p.codPro = COD_DA_FABRICA->text().trimmed();
  p.valIni = valorDe(ValMin);
  p.valFin = valorDe(ValMax);
  p.per = valorDe(PerApl);
  p.codCla = m_cla->code();
  try {
    if (ID != 0) registry::policies::atualizaPoliticaDesconto(data::DMTab().trans(), p);
    else registry::policies::inserePoliticaDesconto(data::DMTab().trans(), p);
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
    return;
  }
  ListaPoliticasDesconto();
  LimpaValoresPolitica();
  ID = 0;
  CodCla->setFocus(Qt::OtherFocusReason);
}

void TRepForDet174::CarregaPoliticaDesconto() {
  ID = idAtual();
  if (ID == 0) return;
  auto v = [this](const char* f) { return DBGrid1->currentValue(QString::fromLatin1(f)); };
  auto m = [this](const char* f) { return valorAtual(f); };
  Rep->setText(QString::number(v("CODREP").toInt()));
  m_rep->refreshName();
  COD_DA_FABRICA->setText(v("CODPRO").toString());
  bool ok = false;
  const int cla = v("CODCLA").toInt(&ok);
  CodCla->setText(ok ? QString::number(cla) : QStringLiteral("0"));
  m_cla->refreshName();
  ValMin->setText(moeda(m("VALINI")));
  ValMax->setText(moeda(m("VALFIN")));
  PerApl->setText(core::formatFloat(QStringLiteral("##0.00"), m("PER")));
}

void TRepForDet174::SelecionaClick() { CarregaPoliticaDesconto(); }

void TRepForDet174::SelecionaBotaoClick() {
  CarregaPoliticaDesconto();
  CodCla->setFocus(Qt::OtherFocusReason);
}

void TRepForDet174::EliminaClick() {
  const int id = idAtual();
  if (id != 0) {
    try {
      registry::policies::eliminaPoliticaDesconto(data::DMTab().trans(), id);
    } catch (const db::Error& e) {
      ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
      return;
    }
    Mensagem(QStringLiteral("Registro Excluído"));
    ListaPoliticasDesconto();
  }
  DBGrid1->setFocus(Qt::OtherFocusReason);
}

bool TRepForDet174::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (o == COD_DA_FABRICA && k->key() == Qt::Key_F2) {
      Key2 = Qt::Key_F2;
      ConsultaProdutoPolitica();
      listaDoProduto();
      ValMin->setFocus(Qt::OtherFocusReason);
      return true;
    }
    if (o == CodCla && k->key() != Qt::Key_Escape) {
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

REPPELM_REGISTER_WINDOW(174, TRepForDet174)
