/*
 * Window 170 exports the price list of one manufacturer to a workbook. The filter buttons keep the
 * code in CodRepFil and the name in FRep, and the export passes both on: the code selects the
 * rows, the name goes into the heading. The workbook is built in the background with no way to
 * cancel.
 */
#include "tools/exporta/RepIteDet170.h"

#include <QLabel>
#include <QPushButton>

#include "app/FormBuilder.h"
#include "app/RegistroPorRepresentadaForm.h"
#include "app/WindowRegistry.h"
#include "tools/exporta/Exportacoes.h"
#include "tools/exporta/NoFundo.h"
#include "platform/ui/Make.h"

TRepForDet170::TRepForDet170(QWidget* parent)
    : Form(170, QStringLiteral("Exportação produtos para o excel  - 170"), parent) {
  app::FormBuilder b(this, body());
  const app::FilterRow filtro =
      b.filter("SpeedButton22", QStringLiteral("FILTRAR POR REPRESENTADA"), "FRep", "SpeedButton1");
  SpeedButton22 = filtro.button;
  SpeedButton1 = filtro.undo;
  FRep = filtro.label;
  ParaExcel = b.button(b.buttonRow(), "ParaExcel", QStringLiteral("PARA O EXCEL"));
  b.finish();
  connect(SpeedButton22, &QPushButton::clicked, this, &TRepForDet170::SpeedButton22Click);
  connect(SpeedButton1, &QPushButton::clicked, this, &TRepForDet170::SpeedButton1Click);
  connect(ParaExcel, &QPushButton::clicked, this, &TRepForDet170::ParaExcelClick);
  finishCreation();
}

void TRepForDet170::SpeedButton22Click() {
  const auto r = app::escolheRepresentada();
  // Leaving the choice without a pick clears the former filter, code and label together.
  CodRepFil = r ? r->codigo : 0;
  FRep->setText(r ? r->nome : QStringLiteral("SEM FILTRO"));
}

void TRepForDet170::SpeedButton1Click() {
  CodRepFil = 0;
  FRep->setText(QStringLiteral("SEM FILTRO"));
}

void TRepForDet170::ParaExcelClick() {
  // The button is disabled and relabelled for the length of the run, and put back whether or not a
  // workbook came out.
  ParaExcel->setEnabled(false);
  ParaExcel->setText(QStringLiteral("AGUARDE"));
  const int rep = CodRepFil;
  // The label's text is the name printed on row 2. After an undo the code is 0 and the heading
  // reads "REPRESENTADA: SEM FILTRO".
  const QString nome = FRep->text();
  const auto m = tools::mostraDoFundo(this, QStringLiteral("ListaPrecos"),
                                      [rep, nome](data::DataModule& dm) { return tools::exporta::listaPrecos(dm, rep, nome); });
  ParaExcel->setText(QStringLiteral("PARA O EXCEL"));
  ParaExcel->setEnabled(true);
  // No message here for a workbook that was not built or not opened.
  if (m && m->aberta) Mensagem(excel::avisoAberta(*m));
}

REPPELM_REGISTER_WINDOW(170, TRepForDet170)
