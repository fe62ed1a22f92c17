/*
 * Gives the items of the chosen orders the class their products have in the catalogue. The filter
 * buttons keep a manufacturer and a collection in CodRepFil and CodColFil11, and these, with the
 * date, make up the SelecaoPedidos of either run. SpeedButton2Click only checks and lists the
 * items whose product is missing; ExecutaClick makes the same check first, asks with its figures,
 * and then writes. Orders that hold such an item are left as they are and reported.
 */
#include "tools/vendedores/RepIteDet173.h"

#include <QLabel>
#include <QPushButton>

#include "app/FormBuilder.h"
#include "app/LookupForm.h"
#include "app/RegistroPorRepresentadaForm.h"
#include "app/WindowRegistry.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fields.h"
#include "platform/ui/Make.h"
#include "tools/exporta/NoFundo.h"
#include "tools/vendedores/MudancasEmMassa.h"

using app::kSemFiltro;

TRepForDet173::TRepForDet173(QWidget* parent)
    : Form(173, QStringLiteral("Associa classe dos produtos ao pedidos - 173"), parent) {
  app::FormBuilder b(this, body());
  const app::FilterRow rep = b.filter("SpeedButton22", QStringLiteral("FILTRAR POR REPRESENTADA"), "FRep", "SpeedButton1");
  SpeedButton22 = rep.button;
  SpeedButton1 = rep.undo;
  FRep = rep.label;
  const app::FilterRow col = b.filter("SpeedButton9", QStringLiteral("FILTRAR COLEÇÃO "), "FCol1", "SpeedButton12");
  SpeedButton9 = col.button;
  SpeedButton12 = col.undo;
  FCol1 = col.label;
  DatIni = b.date("DatIni", QStringLiteral("Dt.inicial do processo (data do pedido)"));
  // Has to come right after b.date, while the last label is still the date's caption. It is kept
  // so that caption and field can be hidden and shown together.
  Label1 = b.lastLabel();
  Label1->setObjectName(QStringLiteral("Label1"));
  auto* botoes = b.buttonRow();
  SpeedButton2 = b.button(botoes, "SpeedButton2", QStringLiteral("VERIFICAR ERRO"));
  Executa = b.button(botoes, "Executa", QStringLiteral("PROCESSA"));
  // the counts of the last run; nothing before one
  LPed = b.note("LPed", QString());
  LCor = b.note("LCor", QString());
  b.finish();
  setFocusColours(DatIni);
  // A blank date may be left behind, as a run by collection does not need one. ExecutaClick asks
  // for it when there is no collection.
  setExitCheck(DatIni, [this] {
    if (DatIni->isValidOrBlank()) return true;
    Mensagem(QStringLiteral("Data inválida!!"));
    return false;
  });
  connect(SpeedButton22, &QPushButton::clicked, this, &TRepForDet173::SpeedButton22Click);
  connect(SpeedButton1, &QPushButton::clicked, this, &TRepForDet173::SpeedButton1Click);
  connect(SpeedButton9, &QPushButton::clicked, this, &TRepForDet173::SpeedButton9Click);
  connect(SpeedButton12, &QPushButton::clicked, this, &TRepForDet173::SpeedButton12Click);
  connect(SpeedButton2, &QPushButton::clicked, this, &TRepForDet173::SpeedButton2Click);
  connect(Executa, &QPushButton::clicked, this, &TRepForDet173::ExecutaClick);
  finishCreation();
}

void TRepForDet173::SpeedButton22Click() {
  // Closing the choice without picking one clears the filter: the code goes to 0 and the label to
  // kSemFiltro, the same as the undo button.
  const auto r = app::escolheRepresentada();
  CodRepFil = r ? r->codigo : 0;
  FRep->setText(r ? r->nome : kSemFiltro);
}

void TRepForDet173::SpeedButton1Click() {
  CodRepFil = 0;
  FRep->setText(kSemFiltro);
}

void TRepForDet173::SpeedButton9Click() {
  // The manufacturer chosen so far goes along as CodRep, or 0 when there is none.
  const auto row = app::abreConsulta(29, {{QStringLiteral("CodRep"), CodRepFil}});
  const QString nome = row ? row->value(QStringLiteral("DESCRICAO")).toString() : QString();
  CodColFil11 = nome;
  if (nome.isEmpty()) return;
  FCol1->setText(nome);
  // With a collection chosen the date is no longer required. The field is hidden but not cleared,
  // so SpeedButton12Click brings it back as it was.
  DatIni->hide();
  Label1->hide();
}

void TRepForDet173::SpeedButton12Click() {
  CodColFil11.clear();
  FCol1->setText(kSemFiltro);
  DatIni->show();
  Label1->show();
}

void TRepForDet173::SpeedButton2Click() {
  tools::massa::SelecaoPedidos s{CodRepFil, CodColFil11, DatIni->date(), QDate::currentDate()};
  tools::massa::Reassociacao r;
  const auto erro = tools::aoFundo(this, [&](data::DataModule& dm) { r = tools::massa::verificaClasses(dm, s); });
  // The labels hold the counts of a processing run; a check clears them so that old figures do not
  // stand beside its result.
  LPed->clear();
  LCor->clear();
  if (erro) {
    Mensagem(*erro);
    return;
  }
  // The sheet opens only when there is something to list, while the closing message comes in both
  // cases.
  if (!r.semProduto.isEmpty())
    excel::mostraNaJanela(tools::massa::planilhaSemProduto(r.semProduto), QStringLiteral("ErrosClasse_173"));
  Mensagem(QStringLiteral("PROCESSO FINALIZADO11"));
}

void TRepForDet173::ExecutaClick() {
  // Either a collection or a valid date is needed to choose the orders, and this stops the run
  // before the button is disabled.
  if (CodColFil11.isEmpty() && !DatIni->date().isValid()) {
    Mensagem(QStringLiteral("Data inválida!!"));
    DatIni->setFocus();
    return;
  }
  tools::massa::SelecaoPedidos s{CodRepFil, CodColFil11, DatIni->date(), QDate::currentDate()};
  tools::massa::Reassociacao r;
  Executa->setEnabled(false);
  // A check first, with the same selection s that the write gets later, so the question speaks of
  // the orders that will be processed.
  auto erro = tools::aoFundo(this, [&](data::DataModule& dm) { r = tools::massa::verificaClasses(dm, s); });
  if (!erro) {
    const QString deixados =
        r.naoGravados.isEmpty()
            ? QString()
            : QStringLiteral(" (%1 pedido(s) com item sem produto no cadastro ficam como estão: veja \"VERIFICAR ERRO\")")
                  .arg(r.naoGravados.size());
    // Orders left aside are mentioned even when nothing changes, as they may be the reason for the
    // 0.
    if (r.itensMudados == 0) {
      Executa->setEnabled(true);
      Mensagem(QStringLiteral("NENHUM ITEM DOS %1 PEDIDO(S) ESCOLHIDO(S) MUDA DE CLASSE - NADA FOI MUDADO").arg(r.pedidos) +
               deixados);
      return;
    }
    const QString pergunta = QStringLiteral("%1 item(ns) de %2 pedido(s) passam à classe que o produto tem no cadastro%3. "
                                            "Confirma?")
                                 .arg(r.itensMudados)
                                 .arg(r.pedidosMudados)
                                 .arg(deixados);
    if (ui::Dialogs::question(pergunta) != ui::Answer::Yes) {
      Executa->setEnabled(true);
      return;
    }
    // r is replaced by the result of the write, so the labels and the list of orders below tell
    // what was done, not what the check foresaw.
    erro = tools::aoFundo(this, [&](data::DataModule& dm) { r = tools::massa::reassociaClasses(dm, s); });
  }
  Executa->setEnabled(true);
  // The labels are filled only after a run without error; a failed one leaves them as they were.
  if (erro) {
    Mensagem(*erro);
    return;
  }
  LPed->setText(QStringLiteral("%1 pedido(s) lido(s)").arg(r.pedidos));
  LCor->setText(QStringLiteral("%1 item(ns) mudado(s)").arg(r.itensMudados));
  QString texto = QStringLiteral("Processo efetivado!!!");
  if (!r.naoGravados.isEmpty()) {
    QStringList pedidos;
    // The numbers are spelled out here, while the question gave only how many there were.
    for (const auto& n : r.naoGravados) pedidos << QString::number(n.pedido);
    texto += QStringLiteral(" - PEDIDO(S) DEIXADO(S) COMO ESTAVAM (VEJA \"VERIFICAR ERRO\"): ") + pedidos.join(QStringLiteral(", "));
  }
  Mensagem(texto);
}

REPPELM_REGISTER_WINDOW(173, TRepForDet173)
