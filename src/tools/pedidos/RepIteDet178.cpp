#include "tools/pedidos/RepIteDet178.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/RegistroPorRepresentadaForm.h"
#include "app/WindowRegistry.h"
#include "data/DataModule.h"
#include "platform/ui/Make.h"
#include "registry/catalogue/Catalogo.h"
#include "tools/pedidos/ImportaPedidos.h"

namespace {

tools::ImportaPlanilhaForm::Importacao declaracao() {
  return {tools::pedidos::mapaPorGrupo(), tools::pedidos::camposPorGrupo(), QStringLiteral("Campos do pedido"),
          QStringLiteral("CONTATOS")};
}

}  // namespace

TRepForDet178::TRepForDet178(QWidget* parent)
    : ImportaPlanilhaForm(178,
                          QStringLiteral("Importa  pedidos  usando o excel, de acrodo com a regra do grupo do cliente  -  178"),
                          declaracao(), parent) {
  SpeedButtonCancela->setText(QStringLiteral("P R O C E S S A"));
  auto* rep = new QHBoxLayout;
  CodigoFornecedor = ui::digitsEdit(body(), "CodigoFornecedor", 6);
  ui::setWidthInChars(CodigoFornecedor, 7);
  LR = ui::label(body(), "LR", QStringLiteral("Representada não estabelecida"), QColor(Qt::red));
  rep->addWidget(ui::label(body(), "Label1", QStringLiteral("Codigo representada")));
  rep->addWidget(CodigoFornecedor);
  rep->addWidget(LR, 1);
  auto* col = new QHBoxLayout;
  Colecao = ui::comboBox(body(), "Colecao", {}, true);
  col->addWidget(ui::label(body(), "Label3", QStringLiteral("Coleção- tabela")));
  col->addWidget(Colecao, 1);
  LimpaDados = ui::pushButton(body(), "LimpaDados", QStringLiteral("Limpa dados"));
  LimpaDados->setAutoDefault(false);
  areaPropria()->addLayout(rep);
  areaPropria()->addLayout(col);
  areaPropria()->addWidget(LimpaDados);

  setFocusColours(CodigoFornecedor);
  setEscTarget(Colecao, CodigoFornecedor);
  setEscTarget(Inicio, Colecao);
  setExitCheck(CodigoFornecedor, [this] { return fornecedorSai(); });
  setFocusInAction(Colecao, [this] { listaColecoes(); });
  connect(LimpaDados, &QPushButton::clicked, this, &TRepForDet178::LimpaDadosClick);
  finishCreation();
}

bool TRepForDet178::fornecedorSai() {
  if (CodigoFornecedor->text().isEmpty()) return true;
  const int codigo = CodigoFornecedor->text().toInt();
  if (const auto nome = app::nomeRepresentada(codigo)) {
    LR->setText(*nome);
    CodRep = codigo;
    return true;
  }
  Mensagem(QStringLiteral("Registro Inexiste"));
  return false;
}

void TRepForDet178::listaColecoes() {
  const QString atual = Colecao->currentText();
  Colecao->clear();
  try {
    Colecao->addItems(registry::catalogo::nomesColecoesAtivas(data::DMTab().trans(), CodigoFornecedor->text().toInt()));
  } catch (const db::Error&) {
  }
  Colecao->setCurrentText(atual);
}

void TRepForDet178::LimpaDadosClick() { limpaMapa(true); }

bool TRepForDet178::antesDoProcesso(const tools::importacao::LinhaPlanilha&) {
  // the orders belong to a manufacturer that exists
  const int codigo = CodigoFornecedor->text().toInt();
  const auto nome = codigo != 0 ? app::nomeRepresentada(codigo) : std::nullopt;
  if (!nome) {
    Mensagem(QStringLiteral("Registro Inexiste"));
    CodigoFornecedor->setFocus();
    return false;
  }
  CodRep = codigo;
  LR->setText(*nome);
  return true;
}

std::unique_ptr<tools::importacao::Regra> TRepForDet178::criaRegra() {
  return std::make_unique<tools::pedidos::RegraPorGrupo>(CodRep, Colecao->currentText().trimmed());
}

REPPELM_REGISTER_WINDOW(178, TRepForDet178)
