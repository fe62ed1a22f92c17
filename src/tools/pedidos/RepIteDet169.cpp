/*
 * Imports order headers from a spreadsheet for one manufacturer and deletes headers without items
 * in a period. The constructor builds the fields inside the shared import frame. For an import,
 * antesDoProcesso validates the manufacturer into CodRep, criaRegra builds the rule from it, and
 * depoisDoProcesso lists the imported headers in a workbook. The deletion takes the same
 * manufacturer check, then counts, asks and deletes. CodRep is the state both paths share, so
 * representada() has to succeed before either uses it.
 */
#include "tools/pedidos/RepIteDet169.h"

#include <QBoxLayout>  // the import frame's slot for the window's own fields
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "app/FormBuilder.h"
#include "app/Registros.h"
#include "app/WindowRegistry.h"
#include "data/DataModule.h"
#include "data/Session.h"
#include "platform/core/Format.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fields.h"
#include "platform/ui/Make.h"
#include "tools/pedidos/ImportaCapas.h"

namespace {

// A free function because its result goes to the base constructor, before the window's own members
// exist.
tools::ImportaPlanilhaForm::Importacao declaracao169() {
  return {tools::pedidos::mapaCapa(), tools::pedidos::camposCapa(), QStringLiteral("Campos do pedido"),
          QStringLiteral("CONTATOS")};
}

}  // namespace

TRepForDet169::TRepForDet169(QWidget* parent)
    : ImportaPlanilhaForm(169, QStringLiteral("Importa capa dos pedidos  usando o excel - 169"), declaracao169(), parent) {
  SpeedButtonCancela->setText(QStringLiteral("P R O C E S S A"));
  QWidget* area = app::FormBuilder::area(body());
  areaPropria()->addWidget(area);
  app::FormBuilder b(this, area);
  m_rep = tools::campoRepresentada(this, b);
  CodigoFornecedor = m_rep.campo;
  LR = m_rep.nome;
  const app::PeriodRow periodo = b.period("DatIni", QStringLiteral("Data inicial "), "DatFin", QStringLiteral("Data final"),
                                          nullptr, nullptr, QStringLiteral("Data inválida!!"));
  DatIni = periodo.start;
  DatFin = periodo.end;
  b.beside();
  SpeedButton3 = ui::pushButton(nullptr, "SpeedButton3", QStringLiteral("Elimina no período"));
  b.field(QString(), SpeedButton3, false);
  LimpaDados = b.button(b.buttonRow(), "LimpaDados", QStringLiteral("Limpa dados"));
  b.finish();

  // Esc steps back, from the final date to the initial one and from Inicio to the manufacturer's
  // code.
  setEscTarget(DatFin, DatIni);
  setEscTarget(Inicio, CodigoFornecedor);
  connect(SpeedButton3, &QPushButton::clicked, this, &TRepForDet169::SpeedButton3Click);
  connect(LimpaDados, &QPushButton::clicked, this, &TRepForDet169::LimpaDadosClick);
  setPrimeiroCampo(CodigoFornecedor);
  finishCreation();
}

void TRepForDet169::FormActivate() {
  ImportaPlanilhaForm::FormActivate();
  // the firm whose import this is opens on its manufacturer, once the
  // window is up (entering the field it opens in empties the name)
  QTimer::singleShot(0, this, [this] { representadaDaFirma(); });
}

void TRepForDet169::representadaDaFirma() {
  // The installed() test comes first, so that current() is not asked for without a session.
  if (!data::Session::installed() || !app::registros::firmaImportaCapa(data::Session::current().firma)) return;
  const int codigo = app::registros::kRepresentadaImportaCapa;
  CodigoFornecedor->setText(QString::number(codigo));
  // CodRep is taken only when the lookup finds the manufacturer; otherwise the typed code stays in
  // the field, which gets the focus.
  if (const auto nome = m_rep.procura(codigo)) {
    LR->setText(*nome);
    CodRep = codigo;
  } else {
    Mensagem(QStringLiteral("Registro Inexiste"));
    CodigoFornecedor->setFocus();
  }
}

bool TRepForDet169::representada() {
  const auto codigo = m_rep.exige();
  // A refused code leaves CodRep at 0, so the manufacturer of an earlier run is not kept.
  CodRep = codigo.value_or(0);
  return codigo.has_value();
}

void TRepForDet169::LimpaDadosClick() { limpaMapa(true); }

bool TRepForDet169::antesDoProcesso(const tools::importacao::LinhaPlanilha&) { return representada(); }

std::unique_ptr<tools::importacao::Regra> TRepForDet169::criaRegra() {
  auto r = std::make_unique<tools::pedidos::RegraCapa>(CodRep);
  // The caller owns the rule; m_regra only observes it, so that depoisDoProcesso can read what was
  // imported.
  m_regra = r.get();
  return r;
}

void TRepForDet169::depoisDoProcesso(const tools::importacao::Resultado& r) {
  // every header imported is listed, as the refused rows are
  const auto* regra = static_cast<tools::pedidos::RegraCapa*>(m_regra);
  // The cast holds because criaRegra is the one place that sets m_regra, and it sets a RegraCapa.
  // A run that kept nothing or imported no header produces no workbook.
  if (r.gravou() && regra && !regra->importadas().isEmpty()) {
    // The headers are already stored here, so a workbook that fails ends in a warning and does not
    // undo the import.
    try {
      const auto m = excel::mostra(tools::pedidos::planilhaCapas(regra->importadas()), QStringLiteral("Capas_169"));
      if (!m.aberta)
        Mensagem(QStringLiteral("A planilha dos pedidos foi gravada em %1, mas não há programa de planilhas para abri-la.")
                     .arg(m.arquivo));
    } catch (const excel::Erro& e) {
      ui::Dialogs::messageBox(e.texto(), ui::Icon::Warning, QStringLiteral("Erro"));
    }
  }
  // Cleared whatever the outcome, since the pointer must not outlive the rule its owner destroys.
  m_regra = nullptr;
}

void TRepForDet169::SpeedButton3Click() {
  if (!representada()) return;
  const QDate ini = DatIni->date(), fin = DatFin->date();
  if (!ini.isValid() || !fin.isValid()) {
    Mensagem(QStringLiteral("Data inválida!!"));
    DatIni->setFocus();
    return;
  }
  try {
    // Counting first lets the question state what goes and what stays: with 12 headers without
    // items and 3 with, it asks about 12 and adds that 3 remain.
    const auto p = tools::pedidos::contaPeriodo(data::DMTab().main(), CodRep, ini, fin);
    QString pergunta = QStringLiteral("Elimina %1 pedido(s) sem itens da representada %2 de %3 a %4?")
                           .arg(p.semItens)
                           .arg(CodRep)
                           .arg(core::formatDate(ini), core::formatDate(fin));
    if (p.comItens > 0)
      pergunta += QStringLiteral(" (%1 pedido(s) com itens no período ficam)").arg(p.comItens);
    // With nothing to delete the user gets a message instead of the question, even if orders with
    // items exist in the period.
    if (p.semItens == 0) {
      Mensagem(QStringLiteral("Não há pedidos sem itens da representada no período"));
      return;
    }
    if (ui::Dialogs::question(pergunta) != ui::Answer::Yes) return;
    tools::pedidos::eliminaPeriodo(data::DMTab(), CodRep, ini, fin);
    Mensagem(QStringLiteral("PROCESSO EFETIVADO"));
  } catch (const db::Error& e) {
    Mensagem(e.text());
  }
}

REPPELM_REGISTER_WINDOW(169, TRepForDet169)
