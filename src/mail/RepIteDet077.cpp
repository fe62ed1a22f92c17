/*
 * Picks the recipients for a mail to a customer segment. A click in the grid puts the segment's
 * code in CodSeg; "Envia" has the customers sorted into those with and without an address, names
 * the latter in a warning and opens window 2 with the addresses of the former. CodSeg links the
 * two steps: 0 means nothing chosen, and it returns to 0 on activation and at the end of a run.
 */
#include "mail/RepIteDet077.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/WindowRegistry.h"
#include "data/DataModule.h"
#include "mail/Segmento.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Make.h"
#include "registry/customers/segments/Segmentos.h"

TRepForDet077::TRepForDet077(QWidget* parent)
    : app::Form(77, QStringLiteral("Envia email para um segemento de cliente - 077"), parent) {
  auto* layout = new QVBoxLayout(body());
  layout->addWidget(ui::label(body(), nullptr, QStringLiteral("Selecione o segmento para o qual deseja mandar o email")));
  DBGrid1 = ui::dataGrid(body(), "DBGrid1", {{QStringLiteral("DESCRICAO"), QStringLiteral("DESCRICAO"), 360}});
  layout->addWidget(DBGrid1, 1);
  Segmento = ui::label(body(), "Segmento", QStringLiteral("SEM SEGMENTO"));
  layout->addWidget(Segmento);
  Envia = ui::pushButton(body(), "Envia", QStringLiteral("Envia"));
  Envia->setAutoDefault(false);
  layout->addWidget(Envia, 0, Qt::AlignRight);
  // Bound to the click rather than to the current row, so a row that is merely current does not
  // count as chosen.
  connect(DBGrid1, &QAbstractItemView::clicked, this, &TRepForDet077::escolheSegmento);
  connect(Envia, &QPushButton::clicked, this, &TRepForDet077::EnviaClick);
  finishCreation();
}

void TRepForDet077::FormActivate() {
  try {
    DBGrid1->open(registry::segmentos::todos(data::DMTab().trans()));
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
  }
  // Stands outside the try, so no old choice survives a failed read either.
  CodSeg = 0;
}

void TRepForDet077::escolheSegmento() {
  // CODIGO comes from the row's data, although the grid has a column for DESCRICAO alone. Without
  // a current row the code falls back to 0.
  CodSeg = DBGrid1->hasCurrent() ? DBGrid1->currentValue(QStringLiteral("CODIGO")).toInt() : 0;
  Segmento->setText(CodSeg == 0 ? QStringLiteral("SEM SEGMENTO")
                                : DBGrid1->currentValue(QStringLiteral("DESCRICAO")).toString() +
                                      QStringLiteral(" - ") + QString::number(CodSeg));
}

void TRepForDet077::EnviaClick() {
  if (CodSeg == 0) {
    Mensagem(QStringLiteral("VOCÊ DEVE SELECIONAR (CLICANDO) UM SEGMENTO"));
    return;
  }
  mail::segmento::Destinatarios d;
  // Off while the run lasts, so it can't be started twice; each way out from here has to switch it
  // on again.
  Envia->setEnabled(false);
  try {
    d = mail::segmento::prepara(data::DMTab(), CodSeg);
  } catch (const db::Error& e) {
    Envia->setEnabled(true);
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
    return;
  }
  // The warning does not end the run: with 3 customers lacking an address and 5 having one, the 3
  // are named and the 5 go on to the mail.
  if (!d.semEndereco.isEmpty())
    ui::Dialogs::messageBox(QStringLiteral("Clientes do segmento sem email válido (não receberão): %1\n%2")
                                .arg(d.semEndereco.size())
                                .arg(d.semEndereco.join(QLatin1Char('\n'))),
                            ui::Icon::Warning);
  if (d.comEndereco.isEmpty()) {
    Mensagem(QStringLiteral("NENHUM CLIENTE DO SEGMENTO TEM EMAIL"));
  } else {
    QStringList enderecos;
    for (const auto& c : d.comEndereco) enderecos << c.email;
    // The addresses travel as one text parted by semicolons, and UmPorDestinatario goes with them
    // to ask for one message each.
    app::WindowRegistry::instance().showModal(
        2, {{QStringLiteral("edtTo"), enderecos.join(QLatin1Char(';'))}, {QStringLiteral("UmPorDestinatario"), 1}});
  }
  Envia->setEnabled(true);
  // a new run asks for the segment again
  CodSeg = 0;
}

REPPELM_REGISTER_WINDOW(77, TRepForDet077)
