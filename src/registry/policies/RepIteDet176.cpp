#include "registry/policies/RepIteDet176.h"

#include <QLineEdit>

#include "app/CodeField.h"
#include "app/WindowRegistry.h"
#include "data/DataModule.h"
#include "platform/core/Format.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fields.h"
#include "registry/policies/Politicas.h"

using registry::policies::PoliticaCondicao;


TRepForDet176::TRepForDet176(QWidget* parent)
    : PoliticaForm(176, QStringLiteral("Política de vendas - aplica condição pagamento - 176"),
                   QStringLiteral("PolVenConPag"), parent) {
  adicionaFaixa();
  ConPag = new QLineEdit;
  ConPag->setObjectName(QStringLiteral("ConPag"));
  // as long as the column, so that nothing typed is cut when stored
  ConPag->setMaxLength(50);
  ui::setUpperCase(ConPag);
  adicionaCampo(QStringLiteral("Condição de pagamento"), ConPag);
  terminaCriacao({{"ID", 50, nullptr},
                  {"CODREP", 60, nullptr},
                  {"VALINI", 90, "###,##0.00"},
                  {"VALFIN", 90, "###,##0.00"},
                  {"CONPAG", 220, nullptr}});
}

void TRepForDet176::limpaCampos() { ConPag->clear(); }

void TRepForDet176::ListaPoliticasCondicao() {
  abreLista(QStringLiteral("SELECT *  FROM PolVenConPag Where CodRep  = :CODREP ORDER BY ID"), true);
}

bool TRepForDet176::ValidaPoliticaCondicao() {
  if (!validaFaixa({ValMin, ValMax})) return false;
  if (ConPag->text().trimmed().isEmpty()) ConPag->setText(QStringLiteral(".."));
  return true;
}

void TRepForDet176::LimpaValoresCondicao() {
  ValMin->clear();
  ValMax->clear();
  ConPag->clear();
}

void TRepForDet176::GravaClick() {
  if (!ValidaPoliticaCondicao()) return;
  PoliticaCondicao p;
  p.id = ID;
  p.codRep = codigoRep();
  p.valIni = valorDe(ValMin);
  p.valFin = valorDe(ValMax);
  p.conPag = ConPag->text();
  try {
    if (ID != 0) registry::policies::atualizaPoliticaCondicao(data::DMTab().trans(), p);
    else registry::policies::inserePoliticaCondicao(data::DMTab().trans(), p);
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
    return;
  }
  ListaPoliticasCondicao();
  // the band stays for the next condition of the same band
  ConPag->clear();
  ID = 0;
  ConPag->setFocus(Qt::OtherFocusReason);
}

void TRepForDet176::CarregaPoliticaCondicao() {
  ID = idAtual();
  if (ID == 0) return;
  auto v = [this](const char* f) { return DBGrid1->currentValue(QString::fromLatin1(f)); };
  auto m = [this](const char* f) { return valorAtual(f); };
  Rep->setText(QString::number(v("CODREP").toInt()));
  m_rep->refreshName();
  ConPag->setText(v("CONPAG").toString());
  ValMin->setText(core::formatFloat(QStringLiteral("##,###,##0.00"), m("VALINI")));
  ValMax->setText(core::formatFloat(QStringLiteral("##,###,##0.00"), m("VALFIN")));
}

void TRepForDet176::SelecionaClick() { CarregaPoliticaCondicao(); }

void TRepForDet176::SelecionaBotaoClick() {
  CarregaPoliticaCondicao();
  ValMin->setFocus(Qt::OtherFocusReason);
}

void TRepForDet176::EliminaClick() {
  DBGrid1->setFocus(Qt::OtherFocusReason);
  const int id = idAtual();
  if (id == 0) return;
  try {
    registry::policies::eliminaPoliticaCondicao(data::DMTab().trans(), id);
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
    return;
  }
  Mensagem(QStringLiteral("Registro Excluído"));
  ListaPoliticasCondicao();
  ValMin->setFocus(Qt::OtherFocusReason);
}

REPPELM_REGISTER_WINDOW(176, TRepForDet176)
