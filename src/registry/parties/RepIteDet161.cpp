/*
 * Lists the firms of USUARIO in a frameless window and takes the choice in done(), where the
 * button and Esc both end. The code goes to the window's CodUS and to the session together, so the
 * two agree.
 */
#include "registry/parties/RepIteDet161.h"

#include <QLabel>
#include <QToolButton>

#include "app/WindowRegistry.h"
#include "data/Session.h"
#include "platform/ui/DataGrid.h"

namespace {

app::LookupForm::Config firmas() {
  using Column = app::LookupForm::Column;
  app::LookupForm::Config s;
  s.table = QStringLiteral("USUARIO");
  s.order = {QStringLiteral("CODIGO")};
  s.gridName = QStringLiteral("DBGrid4");
  s.columns = {Column::of("CODIGO", 80), Column::of("NOME", 380)};
  s.style = app::LookupForm::Style::SearchLabel;
  s.escChooses = true;  // Esc chooses the firm under the cursor
  return s;
}

}  // namespace

TRepForDet161::TRepForDet161(QWidget* parent)
    : LookupForm(161, QStringLiteral("Escolha para qual representada você deseja trabalhar - 161"), firmas(), parent) {
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  // About 86% opaque.
  setWindowOpacity(220.0 / 255.0);
  // Starting from the session's firm leaves a valid value here when nothing is chosen.
  CodUS = data::Session::current().CodUS;
  SelCodUS = SpeedButton1;
  SelCodUS->setObjectName(QStringLiteral("SelCodUS"));
  SelCodUS->setText(QStringLiteral("Seleciona a representação"));
  Label3->hide();  // nothing is searched here
  ui::QueryModel::Column codigo;
  codigo.field = codigo.title = QStringLiteral("CODIGO");
  codigo.width = 80;
  codigo.align = Qt::AlignCenter;
  ui::QueryModel::Column nome;
  nome.field = nome.title = QStringLiteral("NOME");
  nome.width = 380;
  // Replaces the configured columns with the same fields and widths, now with the code centered.
  grid()->setColumns({codigo, nome});
  finishCreation();
}

void TRepForDet161::done(int r) {
  LookupForm::done(r);
  const QVariantMap row = Escolha();
  bool ok = false;
  // Without a row the value is invalid and ok turns false; a code of 0 counts as no firm too.
  const int codigo = row.value(QStringLiteral("CODIGO")).toInt(&ok);
  // with no firm registered the window still closes, and the firm stays
  if (!ok || codigo == 0) return;
  CodUS = codigo;
  data::Session::current().CodUS = codigo;
}


REPPELM_REGISTER_WINDOW(161, TRepForDet161)
