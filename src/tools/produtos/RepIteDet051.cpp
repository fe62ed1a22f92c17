/*
 * Imports one manufacturer's products from a sheet on top of the shared import form, adding the
 * fields for the manufacturer, class and collection. Leaving the manufacturer field sets CodRep
 * and swaps in that manufacturer's column map, so it has to come before a run. When a run starts,
 * the map is checked and the window's values are copied into the rule that handles the rows. A run
 * that stops at the end mark moves the start row on, ready for the next block.
 */
#include "tools/produtos/RepIteDet051.h"

#include <QBoxLayout>  // the import frame's slot for the window's own fields
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "app/FormBuilder.h"
#include "app/LookupForm.h"
#include "app/RegistroPorRepresentadaForm.h"
#include "app/WindowRegistry.h"
#include "data/Consultas.h"
#include "data/DataModule.h"
#include "platform/ui/Make.h"
#include "registry/catalogue/Catalogo.h"
#include "tools/produtos/ImportaProdutos.h"

namespace {

// The form needs a map before a manufacturer is known, so it starts with the one of code 0;
// representadaSai replaces it.
tools::ImportaPlanilhaForm::Importacao declaracao051() {
  tools::ImportaPlanilhaForm::Importacao i{tools::produtos::mapa(0), tools::produtos::campos(),
                                           QStringLiteral("Campos do produto")};
  i.montaAoAtivar = false;
  return i;
}

}  // namespace

TRepForDet051::TRepForDet051(QWidget* parent)
    : ImportaPlanilhaForm(51, QStringLiteral("Importação de produtos usando o excel - 051"), declaracao051(), parent) {
  Processa = SpeedButtonCancela;
  Processa->setObjectName(QStringLiteral("Processa"));
  const QColor vermelho(Qt::red);

  QWidget* area = app::FormBuilder::area(body());
  areaPropria()->addWidget(area);
  app::FormBuilder b(this, area);
  // a manufacturer and a class with their names in red, by the window's own rules
  const auto codigo = [&](const char* nome, const QString& rotulo, const char* botao, const char* rotuloNome,
                          const QString& dica) {
    auto* e = ui::digitsEdit(nullptr, nome, 6);
    e->setToolTip(dica);
    ui::setWidthInChars(e, 7);
    const auto p = b.codeParts(e, rotulo, botao, rotuloNome);
    QPalette cor = p.name->palette();
    cor.setColor(QPalette::WindowText, vermelho);
    p.name->setPalette(cor);
    return p;
  };
  const auto rep = codigo("CodigoRep", QStringLiteral("Codigo representada"), "SpeedButton3", "LR",
                          QStringLiteral("Digite a representada para a qual vc quer cdastrar os produtos"));
  CodigoRep = rep.edit;
  SpeedButton3 = rep.button;
  LR = rep.name;
  const auto cla =
      codigo("CodCla", QStringLiteral("Código classe"), "SpeedButton4", "LC", QStringLiteral("Digite o código da classe"));
  CodCla = cla.edit;
  SpeedButton4 = cla.button;
  LC = cla.name;
  Colecao = b.combo("Colecao", QStringLiteral("Selecione a Coleção"), {QString()});
  ui::setWidthInChars(Colecao, 30);  // filled on entry: room for a collection's name
  Ig = b.check("Ig", QStringLiteral("DESEJO IMPORTAR PRODUTOS COM CÓDIGO IGUAIS"));
  LimpaDados = b.button(b.buttonRow(), "LimpaDados", QStringLiteral("Limpa dados"));
  LimpaDados->setStyleSheet(QStringLiteral("color: red;"));
  LimpaDados->hide();
  b.finish();

  for (QWidget* w : {static_cast<QWidget*>(CodigoRep), static_cast<QWidget*>(CodCla), static_cast<QWidget*>(Colecao)})
    setFocusColours(w);
  setEscTarget(CodCla, CodigoRep);
  setEscTarget(Colecao, CodCla);
  setEscTarget(Inicio, CodigoRep);
  setEscTarget(DBGrid1, nullptr);
  // Entering the field clears both names and hides the button, since they belong to the previous
  // code; leaving it loads the new one. The exit action returns true even after an error message.
  app::entradaSaida(
      this, CodigoRep,
      [this] {
        LimpaDados->hide();
        LR->clear();
        LC->clear();
      },
      [this] {
        representadaSai();
        return true;
      });
  setExitCheck(CodCla, [this] {
    if (CodCla->text().isEmpty()) CodCla->setText(QStringLiteral("0"));
    if (CodCla->text() != QStringLiteral("0")) VerificaClasse();
    return true;
  });
  // Refilled on each entry, because the collections offered depend on the manufacturer code in the
  // field at that moment.
  setFocusInAction(Colecao, [this] { listaColecoes(); });
  // No choice counts as code 0. Setting the text does not pass through the field's exit action, so
  // representadaSai is called here.
  connect(SpeedButton3, &QToolButton::clicked, this, [this] {
    const auto r = app::escolheRepresentada();
    CodigoRep->setText(QString::number(r ? r->codigo : 0));
    representadaSai();
  });
  connect(SpeedButton4, &QToolButton::clicked, this, [this] {
    const auto row = app::abreConsulta(25, {{QStringLiteral("CodRep"), CodigoRep->text().toInt()}});
    CodCla->setText(QString::number(app::codigoEscolhido(row, 0)));
    VerificaClasse();
  });
  connect(LimpaDados, &QPushButton::clicked, this, &TRepForDet051::LimpaDadosClick);
  setPrimeiroCampo(CodigoRep);
  finishCreation();
}

// An empty field returns without a message and leaves CodRep and the map as they were; other text
// that does not convert to an int gets the error. CodRep must be set before VerificaRepresentada,
// which reads it.
void TRepForDet051::representadaSai() {
  bool ok = false;
  const int codigo = CodigoRep->text().toInt(&ok);
  if (!ok) {
    if (CodigoRep->text().isEmpty()) return;
    Mensagem(QStringLiteral("Erro - sem a empresa"));
    return;
  }
  CodRep = codigo;
  VerificaRepresentada();
  // the map of a code no manufacturer has is still made
  trocaMapa(tools::produtos::mapa(CodRep));
  LimpaDados->show();
}

void TRepForDet051::VerificaRepresentada() {
  if (CodRep == 0) return;
  if (const auto nome = app::nomeRepresentada(CodRep))
    LR->setText(*nome);
  else
    Mensagem(QStringLiteral("Registro Inexiste!"));
}

void TRepForDet051::VerificaClasse() {
  bool ok = false;
  const int codigo = CodCla->text().toInt(&ok);
  if (!ok) {
    Mensagem(QStringLiteral("CÓDIGO INEXISTE "));
    return;
  }
  try {
    if (const auto d = data::consulta::descricaoClasse(data::DMTab().trans(), codigo))
      LC->setText(*d);
    else
      Mensagem(QStringLiteral("Registro Inexiste!"));
  } catch (const db::Error&) {
    Mensagem(QStringLiteral("CÓDIGO INEXISTE "));
  }
}

void TRepForDet051::listaColecoes() {
  const QString atual = Colecao->currentText();
  Colecao->clear();
  Colecao->addItem(QString());
  try {
    for (const auto& o : registry::catalogo::colecoesOferecidas(data::DMTab().trans(), CodigoRep->text().toInt()))
      Colecao->addItem(o.descricao);
  } catch (const db::Error&) {
    Mensagem(QStringLiteral("Não há coleção"));
  }
  // findText gives -1 when the earlier choice is no longer offered, and qMax turns that into 0,
  // the blank entry, which means no collection.
  Colecao->setCurrentIndex(qMax(0, Colecao->findText(atual)));
}

void TRepForDet051::LimpaDadosClick() {
  limpaMapa(false);
  // Returning the focus to this field runs its entry action, which hides the button and clears the
  // names.
  CodigoRep->setFocus();
}

bool TRepForDet051::antesDoProcesso(const tools::importacao::LinhaPlanilha&) {
  if (const auto m = tools::produtos::confereMapa(colunas())) {
    Mensagem(*m);
    CodigoRep->setFocus();
    return false;
  }
  return true;
}

std::unique_ptr<tools::importacao::Regra> TRepForDet051::criaRegra() {
  tools::produtos::Parametros p;
  // Taken from CodRep, the last code representadaSai converted, and not from the field's text, so
  // it goes with the map loaded for that code.
  p.codRep = CodRep;
  p.codCla = CodCla->text().toInt();
  p.colecao = Colecao->currentText();
  p.iguais = Ig->isChecked();
  p.folha = planilha();
  p.mapa = colunas();
  return std::make_unique<tools::produtos::Regra>(std::move(p));
}

void TRepForDet051::depoisDoProcesso(const tools::importacao::Resultado& r) {
  if (r.estado != tools::importacao::Resultado::Estado::Fim) return;
  // With r.linha at 120 the field becomes 121, so the next run begins after the block just done.
  Inicio->setText(QString::number(r.linha + 1));
  Inicio->setFocus();
}

QString TRepForDet051::mensagemFinal(const tools::importacao::Resultado& r) const {
  // Other endings keep the shared form's text. After an end mark, three refused rows add " - 3
  // LINHA(S) RECUSADA(S)" and the hint to the refusals sheet; with none refused the invitation
  // stands alone.
  if (r.estado != tools::importacao::Resultado::Estado::Fim) return ImportaPlanilhaForm::mensagemFinal(r);
  QString t = QStringLiteral("VEJA O PROXIMO PROCESSO (COLEÇÃO OU CLASSE)");
  if (!r.recusas.isEmpty()) t += QStringLiteral(" - %1 LINHA(S) RECUSADA(S): VEJA A PLANILHA DAS RECUSAS").arg(r.recusas.size());
  return t;
}

REPPELM_REGISTER_WINDOW(51, TRepForDet051)
