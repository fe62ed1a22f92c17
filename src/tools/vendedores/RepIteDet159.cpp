#include "tools/vendedores/RepIteDet159.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/WindowRegistry.h"
#include "platform/ui/Make.h"
#include "tools/exporta/NoFundo.h"
#include "tools/vendedores/MudancasEmMassa.h"

TRepForDet159::TRepForDet159(QWidget* parent)
    : Form(159, QStringLiteral("Associa os clientes de uma região, e ou estado, para um vendedor  - 159"), parent) {
  auto* l = new QVBoxLayout(body());
  m_regiao = tools::campoCodigo(this, "CodigoRegiao", "SpeedButton3", "LV", QStringLiteral("Região"), tools::nomeDaRegiao,
                                tools::consultaRegiao);
  CodigoRegiao = m_regiao.campo;
  LV = m_regiao.nome;
  auto* uf = new QHBoxLayout;
  Uf = ui::comboBox(body(), "Uf",
                    {QStringLiteral("AC"), QStringLiteral("AL"), QStringLiteral("AP"), QStringLiteral("AM"), QStringLiteral("BA"),
                     QStringLiteral("CE"), QStringLiteral("DF"), QStringLiteral("ES"), QStringLiteral("GO"), QStringLiteral("MA"),
                     QStringLiteral("MT"), QStringLiteral("MS"), QStringLiteral("MG"), QStringLiteral("PA"), QStringLiteral("PB"),
                     QStringLiteral("PR"), QStringLiteral("PE"), QStringLiteral("PI"), QStringLiteral("RJ"), QStringLiteral("RN"),
                     QStringLiteral("RS"), QStringLiteral("RO"), QStringLiteral("RR"), QStringLiteral("SC"), QStringLiteral("SP"),
                     QStringLiteral("SE"), QStringLiteral("TO")},
                    true);
  Uf->setCurrentIndex(-1);
  Uf->setEditText(QString());
  uf->addWidget(ui::label(body(), "Label2", QStringLiteral("Selecione a U.F.")));
  uf->addWidget(Uf);
  uf->addStretch();
  m_vendedor = tools::campoCodigo(this, "CodigoVendedorPara", "SpeedButton4", "LVPara", QStringLiteral("Vendedor"),
                                  tools::nomeDoVendedor, tools::consultaVendedor);
  CodigoVendedorPara = m_vendedor.campo;
  LVPara = m_vendedor.nome;
  Executa2 = ui::pushButton(body(), "Executa2", QStringLiteral("Processa"));
  Executa2->setAutoDefault(false);
  l->addLayout(m_regiao.linha);
  l->addLayout(uf);
  l->addLayout(m_vendedor.linha);
  l->addWidget(Executa2);
  setEscTarget(Uf, CodigoRegiao);
  setEscTarget(CodigoVendedorPara, CodigoRegiao);
  connect(Executa2, &QPushButton::clicked, this, &TRepForDet159::Executa2Click);
  finishCreation();
}

void TRepForDet159::Executa2Click() {
  const int regiao = m_regiao.codigo(), vendedor = m_vendedor.codigo();
  const QString uf = Uf->currentText().trimmed();
  Executa2->setEnabled(false);
  const auto erro =
      tools::aoFundo(this, [=](data::DataModule& dm) { tools::massa::associaRegiaoOuUf(dm, regiao, uf, vendedor); });
  Executa2->setEnabled(true);
  Mensagem(erro ? *erro : QStringLiteral("PROCESSO EFETIVADO!!"));
}

REPPELM_REGISTER_WINDOW(159, TRepForDet159)
