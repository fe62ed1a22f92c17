/*
 * Window 044 lets the user pick a status and a region and exports the matching customers to a
 * workbook. The region buttons keep CodRegFil and its label in step, and the export button reads
 * both filters once and hands them to the background run. That run can be cancelled, and the
 * window may be closed during it, which decides what may still be touched afterwards.
 */
#include "tools/exporta/RepIteDet044.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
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
  QHBoxLayout* botoes = b.buttonRow();
  Executa = b.button(botoes, "Executa", QStringLiteral("Exporta"));
  // the way out of a long export, the one control that works meanwhile
  Cancela = b.button(botoes, "Cancela", QStringLiteral("Cancela"));
  // Disabled while idle; mostraDoFundo receives the button and has it enabled while the work runs.
  Cancela->setEnabled(false);
  b.finish();
  connect(SpeedButton1, &QPushButton::clicked, this, &TRepForDet044::SpeedButton1Click);
  connect(SpeedButton7, &QPushButton::clicked, this, &TRepForDet044::SpeedButton7Click);
  connect(Executa, &QPushButton::clicked, this, &TRepForDet044::ExecutaClick);
  finishCreation();
}

void TRepForDet044::SpeedButton1Click() {
  const auto row = app::abreConsulta(11);
  // Set before the test, so leaving the lookup without a choice also drops a region picked
  // earlier. The label then has to go back to "SEM FILTRO" as well.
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
  // The filters are copied here and captured by value, so the work never reads the window's fields
  // from another thread.
  const int regiao = CodRegFil;
  // Turns null if the window is destroyed during the export, which a plain this would not show.
  const QPointer<TRepForDet044> janela = this;
  const auto m = tools::mostraDoFundo(
      this, QStringLiteral("Clientes"),
      [situacao, regiao](data::DataModule& dm, const std::atomic<bool>& cancelada) {
        return tools::exporta::clientes(dm, situacao, regiao, &cancelada);
      },
      Cancela);
  // Must come before any use of a member, since the members are gone with the window.
  if (!janela) return;
  Executa->setText(QStringLiteral("Exporta"));
  Executa->setEnabled(true);
  // only for a workbook a program opened: otherwise the message said where it is
  if (!m || !m->aberta || !isVisible()) return;
  Mensagem(QStringLiteral("A PLANILHA DOS CLIENTES FOI GRAVADA EM %1 E ABERTA NO PROGRAMA DE PLANILHAS. VOU MINIMIZAR "
                          "ESTA JANELA PARA VOCÊ VER A PLANILHA: PARA RETORNAR, CLIQUE NO SISTEMA NA BARRA DE TAREFAS "
                          "(A LISTA DE JANELAS) DA ÁREA DE TRABALHO")
               .arg(QDir::toNativeSeparators(m->arquivo)));
  // Comes after the message, which tells the user how to get back to the window.
  showMinimized();
}

REPPELM_REGISTER_WINDOW(44, TRepForDet044)
