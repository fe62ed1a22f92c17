/*
 * Shows one customer's telemarketing sheet for editing and stores it through grava. The first
 * activation reads the customer and then the sheet. carregaFicha fills the fields and keeps in
 * m_lida the row together with what the fields then gave; Button1Click hands that snapshot to
 * grava, which uses it to notice a change made at another workstation. After a save or such a
 * conflict the sheet is read again, so screen and snapshot stay in step. CODCLI must be set before
 * the window activates, since the reads and the windows opened from here take the customer from
 * it.
 */
#include "registry/customers/telemarketing/RepIteDet140.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextCursor>
#include <QVBoxLayout>

#include "app/Registros.h"
#include "app/WindowRegistry.h"
#include "data/DataModule.h"
#include "platform/core/Text.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fields.h"
#include "platform/ui/Make.h"
#include "platform/ui/Widgets.h"
#include "registry/customers/contacts/Contatos.h"
#include "registry/customers/telemarketing/RepIteDet141.h"
#include "registry/customers/telemarketing/Telemarketing.h"

using namespace registry::telemarketing;

namespace {

QPlainTextEdit* memo(QWidget* parent, const char* nome) {
  auto* m = new QPlainTextEdit(parent);
  m->setObjectName(QLatin1String(nome));
  return m;
}

}  // namespace

TRepForDet140::TRepForDet140(QWidget* parent) : app::Form(140, QStringLiteral("Telemarketing - 140"), parent) {
  auto* layout = new QVBoxLayout(body());
  LCli = ui::label(body(), "LCli", QString());
  QFont f = LCli->font();
  f.setBold(true);
  LCli->setFont(f);
  layout->addWidget(LCli);

  auto* meio = new QHBoxLayout;
  layout->addLayout(meio, 1);
  TelContatos = new ui::Panel(body(), QStringLiteral("TelContatos"));
  auto* contatos = new QVBoxLayout(TelContatos);
  QVector<ui::QueryModel::Column> colunas;
  for (const auto& [campo, largura] : {std::pair{"NOME", 180}, {"CARGO", 100}, {"CELULAR", 100}, {"TELEFONE", 100},
                                       {"EMAIL", 160}})
    colunas.append({QLatin1String(campo), QLatin1String(campo), largura});
  DBGridContato = ui::dataGrid(TelContatos, "DBGridContato", colunas);
  SaiTelCon = ui::pushButton(TelContatos, "SaiTelCon", QStringLiteral("SAIR"));
  contatos->addWidget(DBGridContato, 1);
  contatos->addWidget(SaiTelCon, 0, Qt::AlignRight);
  // Hidden until SpeedButton3Click has loaded the contacts; while hidden, the tabs have the whole
  // row to themselves.
  TelContatos->hide();
  meio->addWidget(TelContatos, 1);

  PageControl1 = new QTabWidget(body());
  PageControl1->setObjectName(QStringLiteral("PageControl1"));
  meio->addWidget(PageControl1, 1);
  auto* pagina = new QWidget;
  auto* negociacao = new QHBoxLayout(pagina);
  Negociacao = memo(pagina, "Negociacao");
  negociacao->addWidget(Negociacao, 1);
  auto* lado = new QVBoxLayout;
  negociacao->addLayout(lado);
  Dados = memo(pagina, "Dados");
  Dados->setReadOnly(true);
  lado->addWidget(Dados, 1);
  lado->addWidget(ui::label(pagina, "Label1", QStringLiteral("Retornar ligação em")));
  DatRet = new ui::DateEdit(pagina);
  DatRet->setObjectName(QStringLiteral("DatRet"));
  ui::setWidthInChars(DatRet, 12);
  lado->addWidget(DatRet);
  Efetiva = ui::checkBox(pagina, "Efetiva", QStringLiteral("Efetiva"));
  lado->addWidget(Efetiva);
  PageControl1->addTab(pagina, QStringLiteral("NEGOCIAÇÃO"));
  // This memo is itself the tab page, as is Preferencia, and addTab gives it its parent.
  // SaiTelConClick depends on that when it casts the current page to QPlainTextEdit.
  Familia = memo(nullptr, "Familia");
  PageControl1->addTab(Familia, QStringLiteral("FAMÍLIA"));
  Preferencia = memo(nullptr, "Preferencia");
  PageControl1->addTab(Preferencia, QStringLiteral("OUTRAS"));

  auto* botoes = new QGridLayout;
  layout->addLayout(botoes);
  Button1 = ui::pushButton(body(), "Button1", QStringLiteral("GRAVA"));
  SpeedButton2 = ui::pushButton(body(), "SpeedButton2", QStringLiteral("Cadastro de cliente"));
  SpeedButton3 = ui::pushButton(body(), "SpeedButton3", QStringLiteral("Contatos cliente"));
  SpeedButton4 = ui::pushButton(body(), "SpeedButton4", QStringLiteral("Faz Pedidos"));
  SpeedButton5 = ui::pushButton(body(), "SpeedButton5", QStringLiteral("Ver pedidos do cliente"));
  SpeedButton1 = ui::pushButton(body(), "SpeedButton1", QStringLiteral("SAIR"));
  int coluna = 0;
  for (QPushButton* b : {Button1, SpeedButton2, SpeedButton3, SpeedButton4, SpeedButton5, SpeedButton1}) {
    b->setAutoDefault(false);
    // Three buttons to a row: the fifth, SpeedButton5, has coluna 4 and so lands in row 1, column
    // 1.
    botoes->addWidget(b, coluna / 3, coluna % 3);
    ++coluna;
  }

  connect(Button1, &QPushButton::clicked, this, &TRepForDet140::Button1Click);
  connect(SpeedButton2, &QPushButton::clicked, this, &TRepForDet140::SpeedButton2Click);
  connect(SpeedButton3, &QPushButton::clicked, this, &TRepForDet140::SpeedButton3Click);
  connect(SpeedButton4, &QPushButton::clicked, this, &TRepForDet140::SpeedButton4Click);
  connect(SpeedButton5, &QPushButton::clicked, this, &TRepForDet140::SpeedButton5Click);
  connect(SpeedButton1, &QPushButton::clicked, this, &QWidget::close);
  connect(SaiTelCon, &QPushButton::clicked, this, &TRepForDet140::SaiTelConClick);

  // eventFilter leaves Key2 at Escape to skip the exit check. Entering the date clears it, so that
  // the check applies again the next time the field is left.
  setFocusInAction(DatRet, [this] { Key2 = 0; });
  confereDataAoSair(this, DatRet);
  // Comes last because it finishes the form's creation and sizes it from the content's minimum
  // size, which needs the widgets and layouts in place.
  formaPainel(this, QSize(917, 406));
}

void TRepForDet140::FormActivate() {
  // Activation can come again, for instance when a modal window opened from here closes. A second
  // pass would reload the sheet over text not yet saved.
  if (JaFez == 1) return;
  JaFez = 1;
  const QDate hoje = QDate::currentDate();
  try {
    auto& main = data::DMTab().main();
    // A code without a customer leaves the name and Dados empty, but the sheet is still looked up.
    // Button1Click makes its own check and refuses to save in that case.
    if (const auto c = cliente(main, codigo())) {
      m_nome = c->toText("NOME");
      Dados->setPlainText(dados(*c));
    }
    carregaFicha(hoje);
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
  }
  LCli->setText(m_nome);
  Negociacao->moveCursor(QTextCursor::End);
  Negociacao->setFocus(Qt::OtherFocusReason);
  // The mask is cut from the window's present size, so it is applied here, after formaPainel has
  // resized the window in the constructor.
  arredonda(this);
}

// Puts the stored sheet on screen and renews m_lida. Whatever was typed and not saved is replaced,
// so callers use it on opening, after a successful save, or when a save was refused because the
// sheet had changed.
void TRepForDet140::carregaFicha(const QDate& hoje) {
  data::Row linha;
  const Ficha f = ficha(data::DMTab().main(), codigo(), &linha);
  Familia->setPlainText(f.familia);
  Preferencia->setPlainText(f.preferencia);
  if (f.datRet.isValid()) DatRet->setDate(f.datRet);
  else DatRet->clear();
  // The text shown can differ from the stored log, because a new day's separator may have been
  // added to it.
  Negociacao->setPlainText(abreNegociacao(f, hoje));
  // The fields are read back only after all of them are filled. The snapshot then holds the text
  // as the widgets return it, added separator included, so a later difference means that the user
  // edited something.
  m_lida = fichaComoLida(linha, fichaDaTela());
}

Ficha TRepForDet140::fichaDaTela() const {
  Ficha textos;
  textos.negociacao = Negociacao->toPlainText();
  textos.familia = Familia->toPlainText();
  textos.preferencia = Preferencia->toPlainText();
  // A blank field gives an invalid date here, which textosDaFicha turns into semRetorno() when the
  // sheet is stored.
  textos.datRet = DatRet->date();
  return textos;
}

bool TRepForDet140::Button1Click() {
  // the call took place: nothing to call back for
  if (Efetiva->isChecked()) DatRet->clear();
  const Ficha textos = fichaDaTela();
  try {
    auto& dm = data::DMTab();
    // The customer is read again at each save: it must still exist, and a sheet stored for the
    // first time takes its name from this row.
    const auto c = cliente(dm.main(), codigo());
    if (!c) {
      Mensagem(QStringLiteral("Cliente não encontrado - a ficha não foi gravada"));
      return false;
    }
    m_nome = c->toText("NOME");
    const QDate hoje = QDate::currentDate();
    if (grava(dm, codigo(), m_nome, textos, hoje, &m_lida) == kAlteradaEmOutraEstacao) {
      // nothing stored: the sheet as the other workstation left it is on
      // screen while the message says so
      carregaFicha(hoje);
      Negociacao->moveCursor(QTextCursor::End);
      Negociacao->setFocus(Qt::OtherFocusReason);
      Mensagem(app::registros::alteradoPorOutro());
      return false;
    }
    // Without this reload m_lida would still describe the row from before the save, and the next
    // GRAVA would compare against outdated values.
    carregaFicha(hoje);
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
    return false;
  }
  return true;
}

void TRepForDet140::SpeedButton2Click() {
  const int c = codigo();
  app::WindowRegistry::instance().showModal(8, {{QStringLiteral("Cod"), c},
                                                {QStringLiteral("CodCliTra"), c},
                                                {QStringLiteral("TextoEdit1"), QString::number(c)}});
  // the registry may have renamed the customer
  try {
    // showModal has returned by now, so this read sees what was saved there. Only the name and
    // Dados are refreshed; the sheet's own fields may hold unsaved text and are left alone.
    if (const auto cli = cliente(data::DMTab().main(), c)) {
      m_nome = cli->toText("NOME");
      LCli->setText(m_nome);
      Dados->setPlainText(dados(*cli));
    }
  } catch (const db::Error&) {
    // the sheet keeps what it showed
  }
}

void TRepForDet140::SpeedButton3Click() {
  try {
    // The grid is filled before the panel is shown, so a failed read leaves the panel as it was.
    DBGridContato->open(registry::contatos::doCliente(data::DMTab().main(), codigo()));
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
    return;
  }
  TelContatos->show();
}

void TRepForDet140::SpeedButton4Click() {
  app::WindowRegistry::instance().showModal(
      37, {{QStringLiteral("Label12"), QString(QStringLiteral("Pedido: ") + m_nome)}, {QStringLiteral("CodCli"), codigo()}});
}

void TRepForDet140::SpeedButton5Click() {
  app::WindowRegistry::instance().showModal(108, {{QStringLiteral("Pelo001"), 140},
                                                  {QStringLiteral("CodCliFil"), codigo()},
                                                  {QStringLiteral("CodigoRep"), QStringLiteral("0")}});
}

void TRepForDet140::SaiTelConClick() {
  TelContatos->hide();
  if (QWidget* pagina = PageControl1->currentWidget()) {
    // FAMÍLIA and OUTRAS are memos themselves and take the focus directly. The NEGOCIAÇÃO page is
    // a plain widget holding several fields, so the cast gives null and the focus goes to
    // Negociacao.
    QPlainTextEdit* m = qobject_cast<QPlainTextEdit*>(pagina);
    (m ? m : Negociacao)->setFocus(Qt::OtherFocusReason);
  }
}

// Takes Escape before the focused child can use it. With the contacts open, the first press closes
// only that panel and the next one closes the window. isAncestorOf limits this to widgets inside
// this window, and returning true stops the key there.
bool TRepForDet140::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape &&
      qobject_cast<QWidget*>(o) && isAncestorOf(static_cast<QWidget*>(o))) {
    // Must be set before the focus moves or the window closes, as either can make DatRet lose the
    // focus.
    Key2 = Qt::Key_Escape;  // no exit check on the way out
    if (TelContatos->isVisible()) SaiTelConClick();
    else close();
    return true;
  }
  return app::Form::eventFilter(o, e);
}

REPPELM_REGISTER_WINDOW(140, TRepForDet140)
