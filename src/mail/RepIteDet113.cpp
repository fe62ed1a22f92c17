/*
 * Browses the log of sent mails. Listing goes through abre, which builds the filter, opens the
 * grid on its last row and has MostraEmailEnviado load that mail's subject, body and attachments;
 * moving in the grid calls the same method. Deleting and sending again take the ID of the current
 * row and then list anew. For a mail sent again, the attachment list is written under the user's
 * code before window 2 opens and removed after it closes.
 */
#include "mail/RepIteDet113.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/FormBuilder.h"
#include "app/WindowRegistry.h"
#include "data/DataModule.h"
#include "data/Session.h"
#include "mail/Arquivos.h"
#include "mail/Registro.h"
#include "mail/Rolagem.h"
#include "platform/core/Text.h"
#include "platform/paths/Paths.h"
#include "platform/shell/Shell.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fields.h"
#include "platform/ui/Make.h"
#include "platform/ui/QueryModel.h"
#include "registry/customers/telemarketing/RepIteDet141.h"

namespace {

// Bold is set on a copy of the label's own font, so family and size stay as they were.
QLabel* negrito(QWidget* parent, const char* nome, const QString& texto) {
  QLabel* l = ui::label(parent, nome, texto);
  QFont f = l->font();
  f.setBold(true);
  l->setFont(f);
  return l;
}

// The attachments as files of this machine: the log keeps the path the
// mail was sent with ("C:\RepPelm\Email\<name>"), which names nothing here.
class AnexosLocais : public ui::QueryModel::Source {
 public:
  // The paths are converted once, here, so that count and read work on the same finished list.
  explicit AnexosLocais(const QStringList& registrados) {
    for (const QString& a : registrados) m_caminhos << paths::toLocal(a);
  }
  QStringList fields() const override { return {QStringLiteral("ANEXADO")}; }
  int count() const override { return int(m_caminhos.size()); }
  QVector<QVector<QVariant>> read(int first, int n) const override {
    QVector<QVector<QVariant>> out;
    // Both limits are needed: 10 rows asked from row 5 of a list of 7 give rows 5 and 6, and a
    // start past the end gives none.
    for (int i = first; i < first + n && i < m_caminhos.size(); ++i) out.push_back({m_caminhos[i]});
    return out;
  }

 private:
  QStringList m_caminhos;
};

}  // namespace

TRepForDet113::TRepForDet113(QWidget* parent) : app::Form(113, QStringLiteral("Emails enviados - 113"), parent) {
  auto* layout = new QVBoxLayout(body());
  auto* busca = new QWidget(body());
  layout->addWidget(busca);
  app::FormBuilder b(this, busca, 2);
  Pesquissa = b.combo("Pesquissa", QStringLiteral("Pes.por"),
                      {QStringLiteral("Só por data"), QStringLiteral("Assunto"), QStringLiteral("Corpro do email")});
  Pes = b.text("Pes", QString(), nullptr, 120, ui::TextCase::AsTyped);
  const app::PeriodRow periodo = b.period("DatIni", QStringLiteral("Dt.inicial da pesquisa"), "DatFin",
                                          QStringLiteral("Dt. final da pesquisa"));
  DatIni = periodo.start;
  DatFin = periodo.end;
  auto* botoesBusca = b.buttonRow();
  BitBtn3 = b.button(botoesBusca, "BitBtn3", QStringLiteral("Pesquisa"));
  BitBtn1 = b.button(botoesBusca, "BitBtn1", QStringLiteral("Tira filtro"));
  b.finish();

  auto* meio = new QHBoxLayout;
  layout->addLayout(meio, 1);
  DBGrid1 = ui::dataGrid(body(), "DBGrid1",
                         {{QStringLiteral("USUARIO"), QStringLiteral("USUARIO"), 120},
                          {QStringLiteral("EMAIL"), QStringLiteral("EMAIL"), 200},
                          {QStringLiteral("NOME"), QStringLiteral("NOME"), 160},
                          {QStringLiteral("DATA"), QStringLiteral("DATA"), 90},
                          {QStringLiteral("HORA"), QStringLiteral("HORA"), 70}});
  meio->addWidget(DBGrid1, 3);
  auto* lado = new QVBoxLayout;
  meio->addLayout(lado, 2);
  DBGrid2 = ui::dataGrid(body(), "DBGrid2", {{QStringLiteral("ANEXADO"), QStringLiteral("ANEXADO"), 300}});
  lado->addWidget(DBGrid2, 1);
  SpeedButton1 = ui::pushButton(body(), "SpeedButton1", QStringLiteral("Abrir anexo"));
  lado->addWidget(SpeedButton1);

  auto* assunto = new QHBoxLayout;
  layout->addLayout(assunto);
  assunto->addWidget(negrito(body(), "AssuntoL", QStringLiteral("ASSUNTO:")));
  DBEdit1 = ui::lineEdit(body(), "DBEdit1");
  DBEdit1->setReadOnly(true);
  assunto->addWidget(DBEdit1, 1);
  layout->addWidget(negrito(body(), "CorpoL", QStringLiteral("CORPO:")));
  Memo1 = new QPlainTextEdit(body());
  Memo1->setObjectName(QStringLiteral("Memo1"));
  Memo1->setReadOnly(true);
  layout->addWidget(Memo1, 1);

  auto* botoes = new QHBoxLayout;
  layout->addLayout(botoes);
  botoes->addStretch(1);
  SpeedButton12 = ui::pushButton(body(), "SpeedButton12", QStringLiteral("ELIMINA"));
  Envia = ui::pushButton(body(), "Envia", QStringLiteral("Reenviar"));
  botoes->addWidget(SpeedButton12);
  botoes->addWidget(Envia);
  // Inside this loop b is a button and hides the FormBuilder of that name. The search also reaches
  // the buttons made by the builder, as they are descendants of the form.
  for (QPushButton* b : findChildren<QPushButton*>()) b->setAutoDefault(false);

  connect(BitBtn3, &QPushButton::clicked, this, &TRepForDet113::BitBtn3Click);
  connect(BitBtn1, &QPushButton::clicked, this, &TRepForDet113::BitBtn1Click);
  connect(SpeedButton12, &QPushButton::clicked, this, &TRepForDet113::SpeedButton12Click);
  connect(Envia, &QPushButton::clicked, this, &TRepForDet113::EnviaClick);
  connect(SpeedButton1, &QPushButton::clicked, this, &TRepForDet113::SpeedButton1Click);
  connect(DBGrid1, &ui::DataGrid::currentRowChanged, this, &TRepForDet113::MostraEmailEnviado);
  // Qt emits activated for a choice by the user, not for setCurrentIndex, so the reset in
  // BitBtn1Click doesn't run this.
  connect(Pesquissa, &QComboBox::activated, this, [this](int i) {
    if (i == 0) {
      Pes->clear();
      DatIni->setFocus(Qt::OtherFocusReason);
    } else {
      Pes->setFocus(Qt::OtherFocusReason);
    }
  });

  mail::ligaRolagem(DBGrid1);
  mail::ligaRolagem(DBGrid2);
  setEscTarget(DatIni, Pes);
  setEscTarget(DatFin, DatIni);
  registry::telemarketing::confereDataAoSair(this, DatIni);
  registry::telemarketing::confereDataAoSair(this, DatFin);
  finishCreation();
}

void TRepForDet113::FormActivate() { abre(false); }

void TRepForDet113::abre(bool filtrado) {
  mail::registro::Filtro f;
  // Without a filter f keeps its defaults and the search fields are not read at all.
  if (filtrado) {
    // The combo's index is cast straight to Busca, so the order of its entries and that of the
    // enumeration must change together. An index of -1, nothing selected, is raised to 0, the
    // search by date alone.
    f.busca = mail::registro::Busca(std::max(0, Pesquissa->currentIndex()));
    f.inicio = DatIni->date();
    f.fim = DatFin->date();
    f.texto = Pes->text().trimmed();
  }
  try {
    DBGrid1->open(mail::registro::lista(data::DMTab().main(), f));
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
    // The grid keeps the rows it had, and the panes below still match them.
    return;
  }
  DBGrid1->last();
  // Called directly as well as by the grid's signal, so that an empty result, with no row to
  // become current, still clears the panes.
  MostraEmailEnviado();
}

void TRepForDet113::MostraEmailEnviado() {
  // Emptied before any test, so that an early return or an error leaves nothing of the previous
  // mail beside the new row.
  Memo1->clear();
  DBEdit1->clear();
  DBGrid2->clearRows();
  if (!DBGrid1->hasCurrent()) return;
  const int id = DBGrid1->currentValue(QStringLiteral("ID")).toInt();
  try {
    // The registered paths are wrapped in a source of local ones, so ANEXADO in this grid is
    // already a path of this machine.
    DBGrid2->open(std::make_shared<AnexosLocais>(mail::registro::caminhosDosAnexos(data::DMTab().main(), id)));
    DBGrid2->last();
    // The mail may be absent from the log by now; the result is then empty and subject and body
    // stay blank.
    if (const auto e = mail::registro::le(data::DMTab().main(), id)) {
      DBEdit1->setText(e->toText("ASSUNTO"));
      Memo1->setPlainText(core::fromCrLf(e->toText("CORPO")));
    }
  } catch (const db::Error&) {
    // the row may have gone meanwhile: nothing to show
  }
}

void TRepForDet113::BitBtn3Click() {
  abre(true);
  DBGrid1->setFocus(Qt::OtherFocusReason);
}

void TRepForDet113::BitBtn1Click() {
  // Dates and search text stay in their fields; abre(false) ignores them, and the next "Pesquisa"
  // uses them again.
  Pesquissa->setCurrentIndex(0);
  abre(false);
}

void TRepForDet113::SpeedButton12Click() {
  if (!DBGrid1->hasCurrent()) return;
  try {
    mail::registro::elimina(data::DMTab().main(), DBGrid1->currentValue(QStringLiteral("ID")).toInt());
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
    return;
  }
  Mensagem(QStringLiteral("Registro Excluído"));
  // Lists by what the search fields hold at this moment, unlike a mail sent again, which ends with
  // the whole log.
  abre(true);
  DBGrid1->setFocus(Qt::OtherFocusReason);
}

void TRepForDet113::SpeedButton1Click() {
  // The value needs no conversion here, since AnexosLocais has put the local path in the grid.
  if (DBGrid2->hasCurrent())
    mail::abreAnexo(DBGrid2->currentValue(QStringLiteral("ANEXADO")).toString());
}

void TRepForDet113::EnviaClick() {
  if (!DBGrid1->hasCurrent()) return;
  const int id = DBGrid1->currentValue(QStringLiteral("ID")).toInt();
  std::optional<data::Row> e;
  QStringList anexos;
  try {
    // Mail and attachments are read again by ID instead of being taken from the panes. The paths
    // stay as registered, without the conversion made for the grid.
    e = mail::registro::le(data::DMTab().main(), id);
    anexos = mail::registro::caminhosDosAnexos(data::DMTab().main(), id);
  } catch (const db::Error& erro) {
    ui::Dialogs::messageBox(erro.text(), ui::Icon::Error);
    return;
  }
  // The mail has left the log since it was listed, so there is nothing to send again.
  if (!e) return;
  const int codUsu = data::Session::current().CodUsu;
  QString erro;
  // This has to succeed before window 2 opens: Anexo is passed empty below, and the attachments
  // travel in this list under the user's code. A failure stops the sending, so the mail isn't
  // opened without its files.
  if (!mail::escreveListaAnexos(codUsu, anexos, &erro)) {
    ui::Dialogs::messageBox(erro, ui::Icon::Error);
    return;
  }
  // The keys name what window 2 receives. Address and subject go as logged, while the body first
  // passes through corpoReenvio.
  app::WindowRegistry::instance().showModal(2, {{QStringLiteral("PedEnv"), 0},
                                                {QStringLiteral("EnvCli"), 0},
                                                {QStringLiteral("NaoVerAnexo"), 0},
                                                {QStringLiteral("NaoFazAss"), 1},
                                                {QStringLiteral("Anexo"), QString()},
                                                {QStringLiteral("edtTo"), e->toText("EMAIL")},
                                                {QStringLiteral("edtSubject"), e->toText("ASSUNTO")},
                                                {QStringLiteral("Memo1"), mail::registro::corpoReenvio(*e)}});
  // The modal call returns once window 2 is closed, so the list lasts as long as that window. Left
  // in place, it would still be there for this user's next mail.
  mail::apagaListaAnexos(codUsu);
  abre(false);
}

REPPELM_REGISTER_WINDOW(113, TRepForDet113)
