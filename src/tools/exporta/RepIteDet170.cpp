#include "tools/exporta/RepIteDet170.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/RegistroPorRepresentadaForm.h"
#include "app/WindowRegistry.h"
#include "tools/exporta/Exportacoes.h"
#include "tools/exporta/NoFundo.h"
#include "platform/ui/Make.h"

TRepForDet170::TRepForDet170(QWidget* parent)
    : Form(170, QStringLiteral("Exportação produtos para o excel  - 170"), parent) {
  auto* l = new QVBoxLayout(body());
  auto* filtro = new QHBoxLayout;
  SpeedButton22 = ui::pushButton(body(), "SpeedButton22", QStringLiteral("FILTRAR POR REPRESENTADA"));
  SpeedButton1 = ui::pushButton(body(), "SpeedButton1", QStringLiteral("Desfazer"));
  FRep = ui::label(body(), "FRep", QStringLiteral("SEM FILTRO"), QColor(Qt::red));
  filtro->addWidget(SpeedButton22);
  filtro->addWidget(FRep, 1);
  filtro->addWidget(SpeedButton1);
  ParaExcel = ui::pushButton(body(), "ParaExcel", QStringLiteral("PARA O EXCEL"));
  l->addLayout(filtro);
  l->addWidget(ParaExcel);
  for (QPushButton* b : {SpeedButton22, SpeedButton1, ParaExcel}) b->setAutoDefault(false);
  connect(SpeedButton22, &QPushButton::clicked, this, &TRepForDet170::SpeedButton22Click);
  connect(SpeedButton1, &QPushButton::clicked, this, &TRepForDet170::SpeedButton1Click);
  connect(ParaExcel, &QPushButton::clicked, this, &TRepForDet170::ParaExcelClick);
  finishCreation();
}

void TRepForDet170::SpeedButton22Click() {
  const auto r = app::escolheRepresentada();
  CodRepFil = r ? r->codigo : 0;
  FRep->setText(r ? r->nome : QStringLiteral("SEM FILTRO"));
}

void TRepForDet170::SpeedButton1Click() {
  CodRepFil = 0;
  FRep->setText(QStringLiteral("SEM FILTRO"));
}

void TRepForDet170::ParaExcelClick() {
  ParaExcel->setEnabled(false);
  ParaExcel->setText(QStringLiteral("AGUARDE"));
  const int rep = CodRepFil;
  const QString nome = FRep->text();
  const bool ok = tools::mostraDoFundo(this, QStringLiteral("ListaPrecos"),
                                       [rep, nome](data::DataModule& dm) { return tools::exporta::listaPrecos(dm, rep, nome); });
  ParaExcel->setText(QStringLiteral("PARA O EXCEL"));
  ParaExcel->setEnabled(true);
  if (ok)
    Mensagem(QStringLiteral(
        "PROCESSO EFETIVADO..SE NÃO ESTIVER VISUALIZANDO A PLANILHA CLIQUE NO LOGO DO WINDOWS A ESQUERDA ABAIXO"));
}

REPPELM_REGISTER_WINDOW(170, TRepForDet170)
