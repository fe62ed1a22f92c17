/*
 * Keeps one product's prices, one for each reference, in a grid with two entry fields and a save
 * button. Leaving the reference runs a lookup that fills the price and remembers the record read;
 * the save passes that record along so that a change made meanwhile is noticed. Loading a grid row
 * goes through the same lookup. m_referenciaLida ties the remembered record to its reference, so
 * the lookup has to come before a save that compares.
 */
#include "registry/catalogue/RepIteDet034.h"

#include <QLineEdit>
#include <QPushButton>

#include "app/Registros.h"
#include "app/WindowRegistry.h"
#include "data/DataModule.h"
#include "platform/core/Format.h"
#include "registry/catalogue/Janelas.h"

using namespace registry::catalogo;

namespace {

app::RegistroPorRepresentadaForm::Config precos() {
  app::RegistroPorRepresentadaForm::Config c;
  c.table = QStringLiteral("PREPRO");
  c.order = {QStringLiteral("REFERENCIA")};
  c.columns = 2;
  c.grade = "DBGrid1";
  c.colunas = {{QStringLiteral("REFERENCIA"), QStringLiteral("REFERENCIA"), 200},
               {QStringLiteral("PRECO"), QStringLiteral("PRECO"), 120, Qt::AlignCenter}};
  c.seleciona = "SpeedButton1";
  c.elimina = "SpeedButton12";
  return c;
}

}  // namespace

TRepForDet034::TRepForDet034(QWidget* parent)
    : JanelaProduto(34, QStringLiteral("Associa preços ao produto - 034"), precos(), parent) {
  DBGrid1 = grade();
  SpeedButton1 = botaoSeleciona();
  SpeedButton12 = botaoElimina();
  // Columns count from 0, so 1 is PRECO.
  DBGrid1->setColumnFormat(1, QStringLiteral("#,###,##0.00"));
  Referencia = campos().text("Referencia", QStringLiteral("Referência"), "REFERENCIA");
  nomeiaRotulo(Referencia, "LabelReferencia");
  Preco = new CampoNumerico(nullptr, "Preco", QStringLiteral("##,###,##0.00"));
  Preco->setLimite({QStringLiteral("Preço")});
  Preco->setZeraInvalido(false);
  ui::setWidthInChars(Preco, 14);
  campos().field(QStringLiteral("Preço"), Preco);
  nomeiaRotulo(Preco, "LabelPreco");
  Grava = campos().button(campos().buttonRow(), "Grava", QStringLiteral("GRAVA"));
  resize(760, 560);

  encadeia({Referencia, Preco, Grava});
  // Entering the reference empties the price, so that the price of the previous reference is not
  // saved under the next one typed.
  setFocusInAction(Referencia, [this] { Preco->clear(); });
  setExitCheck(Referencia, [this] {
    MostraPrecoReferencia();
    return true;
  });
  setExitCheck(Preco, [this] { return PrecoExit(); });
  connect(Grava, &QPushButton::clicked, this, &TRepForDet034::GravaClick);
  connect(DBGrid1, &QAbstractItemView::doubleClicked, this, &TRepForDet034::SpeedButton1Click);
  finishCreation();
}

void TRepForDet034::FormActivate() {
  JaFez = 1;
  listaPrecos();
  DBGrid1->first();
  Referencia->setFocus(Qt::OtherFocusReason);
}

void TRepForDet034::listaPrecos() { listaGrade(precosDoProduto(chave())); }

// Both memories are emptied before the read: if it fails, m_referenciaLida stays without a value
// and a save passes no loaded record.
void TRepForDet034::MostraPrecoReferencia() {
  listaPrecos();
  m_referenciaLida.reset();
  lembraLida({});
  try {
    data::Row linha;
    if (const auto p = precoReferencia(data::DMTab().trans(), chave(), Referencia->text(), &linha)) {
      Preco->setText(core::formatFloat(QStringLiteral("###,###,##0.00"), *p));
      DBGrid1->locate(QStringLiteral("REFERENCIA"), Referencia->text());
      // the price as shown, to the cent: what a save of it untouched gives
      lembraLida(linha.toMap(), {{"PRECO", Preco->dinheiro().value_or(*p)}});
    }
    // Set also when the reference has no price: "read and found none" (empty record) differs from
    // "not read" (no value).
    m_referenciaLida = Referencia->text();
  } catch (const db::Error& e) {
    avisaErro(e.text());
  }
}

// An empty price becomes 0; text that is no number returns false, which refuses the exit. The text
// is normalised after it has proved readable.
bool TRepForDet034::PrecoExit() {
  if (Preco->text().isEmpty()) Preco->setText(QStringLiteral("0"));
  if (!Preco->dinheiro()) {
    avisaNumeroInvalido(Preco->text());
    return false;
  }
  Preco->normaliza();
  return true;
}

void TRepForDet034::GravaClick() {
  if (Referencia->text().isEmpty()) {
    Preco->setFocus(Qt::OtherFocusReason);
    return;
  }
  // Repeats the rules of PrecoExit, since the price field may not have been visited: a reference
  // without a price, saved straight away, gets 0.
  if (Preco->text().isEmpty()) Preco->setText(QStringLiteral("0"));
  const auto preco = Preco->dinheiro();
  if (!preco) {
    avisaNumeroInvalido(Preco->text());
    Preco->setFocus(Qt::OtherFocusReason);
    return;
  }
  const QString referencia = Referencia->text();
  try {
    // The record read counts only for the reference it was read for; otherwise nullptr goes to the
    // save. This local hides the inherited lida(), hence this-> below.
    const bool lida = m_referenciaLida == referencia;
    const data::SaveOutcome o =
        gravaPreco(data::DMTab().trans(), chave(), referencia, *preco, lida ? &this->lida() : nullptr);
    if (o == data::SaveOutcome::ChangedMeanwhile && this->lida().isEmpty()) {
      // a price given meanwhile to a reference shown without one
      MostraPrecoReferencia();
      Preco->setFocus(Qt::OtherFocusReason);
      Mensagem(app::registros::alteradoPorOutro());
      return;
    }
    // A refused save leaves the fields as typed.
    if (naoGravou(o)) return;
  } catch (const db::Error& e) {
    avisaErro(e.text());
    return;
  }
  listaPrecos();
  DBGrid1->locate(QStringLiteral("REFERENCIA"), referencia);
  Preco->clear();
  Referencia->clear();
  Referencia->setFocus(Qt::OtherFocusReason);
}

void TRepForDet034::carregaRegistro(const QVariantMap& row) {
  if (row.isEmpty()) {
    Referencia->clear();
    return;
  }
  Referencia->setText(row.value(QStringLiteral("REFERENCIA")).toString());
  // Setting the text by code is not leaving the field, so the lookup is called here.
  MostraPrecoReferencia();
  Preco->setFocus(Qt::OtherFocusReason);
}

void TRepForDet034::eliminaRegistro(const QVariantMap& row) {
  eliminaPreco(data::DMTab().trans(), chave(), row.value(QStringLiteral("REFERENCIA")).toString());
}

void TRepForDet034::aposEliminar() {
  listaPrecos();
  DBGrid1->last();
  DBGrid1->setFocus(Qt::OtherFocusReason);
}

REPPELM_REGISTER_WINDOW(34, TRepForDet034)
