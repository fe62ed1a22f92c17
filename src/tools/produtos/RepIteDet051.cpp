#include "tools/produtos/RepIteDet051.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/LookupForm.h"
#include "app/RegistroPorRepresentadaForm.h"
#include "app/WindowRegistry.h"
#include "data/Consultas.h"
#include "data/DataModule.h"
#include "platform/ui/Make.h"
#include "registry/catalogue/Catalogo.h"
#include "tools/produtos/ImportaProdutos.h"

namespace {

tools::ImportaPlanilhaForm::Importacao declaracao() {
  tools::ImportaPlanilhaForm::Importacao i{tools::produtos::mapa(0), tools::produtos::campos(),
                                           QStringLiteral("Campos do produto")};
  i.montaAoAtivar = false;
  return i;
}

}  // namespace

TRepForDet051::TRepForDet051(QWidget* parent)
    : ImportaPlanilhaForm(51, QStringLiteral("Importação de produtos usando o excel - 051"), declaracao(), parent) {
  Processa = SpeedButtonCancela;
  Processa->setObjectName(QStringLiteral("Processa"));
  const QColor vermelho(Qt::red);

  auto* rep = new QHBoxLayout;
  CodigoRep = ui::digitsEdit(body(), "CodigoRep", 6);
  CodigoRep->setToolTip(QStringLiteral("Digite a representada para a qual vc quer cdastrar os produtos"));
  ui::setWidthInChars(CodigoRep, 7);
  SpeedButton3 = ui::toolButton(body(), "SpeedButton3", QStringLiteral("F2"));
  LR = ui::label(body(), "LR", QString(), vermelho);
  rep->addWidget(ui::label(body(), "Label1", QStringLiteral("Codigo representada")));
  rep->addWidget(CodigoRep);
  rep->addWidget(SpeedButton3);
  rep->addWidget(LR, 1);

  auto* cla = new QHBoxLayout;
  CodCla = ui::digitsEdit(body(), "CodCla", 6);
  CodCla->setToolTip(QStringLiteral("Digite o código da classe"));
  ui::setWidthInChars(CodCla, 7);
  SpeedButton4 = ui::toolButton(body(), "SpeedButton4", QStringLiteral("F2"));
  LC = ui::label(body(), "LC", QString(), vermelho);
  cla->addWidget(ui::label(body(), "Label3", QStringLiteral("Código classe")));
  cla->addWidget(CodCla);
  cla->addWidget(SpeedButton4);
  cla->addWidget(LC, 1);

  auto* col = new QHBoxLayout;
  Colecao = ui::comboBox(body(), "Colecao", {QString()});
  col->addWidget(ui::label(body(), "Label4", QStringLiteral("Selecione a Coleção")));
  col->addWidget(Colecao, 1);

  Ig = ui::checkBox(body(), "Ig", QStringLiteral("DESEJO IMPORTAR PRODUTOS COM CÓDIGO IGUAIS"));
  LimpaDados = ui::pushButton(body(), "LimpaDados", QStringLiteral("Limpa dados"));
  LimpaDados->setStyleSheet(QStringLiteral("color: red;"));
  LimpaDados->setAutoDefault(false);
  LimpaDados->hide();

  areaPropria()->addLayout(rep);
  areaPropria()->addLayout(cla);
  areaPropria()->addLayout(col);
  areaPropria()->addWidget(Ig);
  areaPropria()->addWidget(LimpaDados);

  for (QWidget* w : {static_cast<QWidget*>(CodigoRep), static_cast<QWidget*>(CodCla), static_cast<QWidget*>(Colecao)})
    setFocusColours(w);
  setEscTarget(CodCla, CodigoRep);
  setEscTarget(Colecao, CodCla);
  setEscTarget(Inicio, CodigoRep);
  setEscTarget(DBGrid1, nullptr);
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
  setFocusInAction(Colecao, [this] { listaColecoes(); });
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
  finishCreation();
}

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
  Colecao->setCurrentIndex(qMax(0, Colecao->findText(atual)));
}

void TRepForDet051::LimpaDadosClick() {
  limpaMapa(false);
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
  Inicio->setText(QString::number(r.linha + 1));
  Inicio->setFocus();
}

QString TRepForDet051::mensagemFinal(const tools::importacao::Resultado& r) const {
  if (r.estado != tools::importacao::Resultado::Estado::Fim) return ImportaPlanilhaForm::mensagemFinal(r);
  QString t = QStringLiteral("VEJA O PROXIMO PROCESSO (COLEÇÃO OU CLASSE)");
  if (!r.recusas.isEmpty()) t += QStringLiteral(" - %1 LINHA(S) RECUSADA(S): VEJA A PLANILHA DAS RECUSAS").arg(r.recusas.size());
  return t;
}

REPPELM_REGISTER_WINDOW(51, TRepForDet051)
