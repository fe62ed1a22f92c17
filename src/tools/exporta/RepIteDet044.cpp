#include "tools/exporta/RepIteDet044.h"

#include <QLabel>
#include <QPushButton>

#include "app/FormBuilder.h"
#include "app/LookupForm.h"
#include "app/WindowRegistry.h"
#include "platform/ui/Make.h"
#include "platform/ui/RadioGroup.h"
#include "tools/exporta/Exportacoes.h"
#include "tools/exporta/NoFundo.h"

TRepForDet044::TRepForDet044(QWidget* parent) : Form(44, QStringLiteral("Exporta clientes para o excel - 044"), parent) {
  app::FormBuilder b(this, body());
  Sit = b.radio("Sit", QString(),
                {QStringLiteral("TODOS"), QStringLiteral("ATIVADOS"), QStringLiteral("DESATIVADOS"),
                 QStringLiteral("BLOQUEADOS"), QStringLiteral("EM POTENCIAL")});
  Sit->setItemIndex(0);
  const app::FilterRow regiao = b.filter("SpeedButton1", QStringLiteral("FILTRAR POR REGIÃO"), "FReg", "SpeedButton7");
  SpeedButton1 = regiao.button;
  SpeedButton7 = regiao.undo;
  FReg = regiao.label;
  Executa = b.button(b.buttonRow(), "Executa", QStringLiteral("Exporta"));
  b.finish();
  connect(SpeedButton1, &QPushButton::clicked, this, &TRepForDet044::SpeedButton1Click);
  connect(SpeedButton7, &QPushButton::clicked, this, &TRepForDet044::SpeedButton7Click);
  connect(Executa, &QPushButton::clicked, this, &TRepForDet044::ExecutaClick);
  finishCreation();
}

void TRepForDet044::SpeedButton1Click() {
  const auto row = app::abreConsulta(11);
  CodRegFil = app::codigoEscolhido(row, 0);
  if (CodRegFil == 0) {
    Mensagem(QStringLiteral("REGIÃO NÃO SELECIONADA..."));
    FReg->setText(QStringLiteral("SEM FILTRO"));
    return;
  }
  FReg->setText(row->value(QStringLiteral("DESCRICAO")).toString());
}

void TRepForDet044::SpeedButton7Click() {
  CodRegFil = 0;
  FReg->setText(QStringLiteral("SEM FILTRO"));
}

void TRepForDet044::ExecutaClick() {
  Executa->setEnabled(false);
  // the radio items are the statuses 0 to 3 after "TODOS"
  const int situacao = Sit->itemIndex() - 1;
  const int regiao = CodRegFil;
  const auto m = tools::mostraDoFundo(this, QStringLiteral("Clientes"), [situacao, regiao](data::DataModule& dm) {
    return tools::exporta::clientes(dm, situacao, regiao);
  });
  Executa->setText(QStringLiteral("Exporta"));
  Executa->setEnabled(true);
  // only for a workbook a program opened: otherwise the message said where it is
  if (!m || !m->aberta) return;
  Mensagem(QStringLiteral(
      "VOU MINIMIZAR PARA VOCÊ TER ACESSO AO EXCEL    PARA RETORNAR CLIQUE NA ÍCONE DO SISTEMA NA BARRA DE TAREFA"));
  showMinimized();
}

REPPELM_REGISTER_WINDOW(44, TRepForDet044)
