/*
 * Edits one contact and ties it to an owner, given by a kind in AQuem and a code in CodAss. The
 * kind decides which table the code is looked up in, so donoMudou must reconfigure CodAss whenever
 * the kind changes. An opener presets the owner through CodTra and AQuemItem, or a contact to edit
 * through CodTraAlt, and FormActivate applies them. The kind and the normalised birthday are added
 * to the saved values in valoresExtra.
 */
#include "registry/customers/contacts/RepIteDet093.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "app/WindowRegistry.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fields.h"
#include "platform/ui/Make.h"
#include "registry/customers/contacts/Contatos.h"

namespace {

app::RegistryForm::Table contatos() {
  app::RegistryForm::Table t;
  t.name = QStringLiteral("CONTATOS");
  // The number under which the contact lookup window is registered.
  t.lookup = 94;
  t.grid = false;
  return t;
}

// The owner's registry by kind.
app::CodeField::Config dono(int kind) {
  // The kind is the position in AQuem, which matches Dono, so the index can be passed in directly,
  // -1 included.
  app::CodeField::Config s;
  switch (kind) {
    case registry::contatos::Representada:
      s.lookup = 23;
      s.table = QStringLiteral("REPRES");
      s.name = QStringLiteral("NOME");
      break;
    case registry::contatos::Cliente:
      s.lookup = 31;
      s.table = QStringLiteral("CLIENTE");
      s.name = QStringLiteral("NOME");
      break;
    case registry::contatos::Grupo:
      s.lookup = 17;
      s.table = QStringLiteral("GRUCLI");
      s.name = QStringLiteral("DESCRICAO");
      break;
    default:
      // no kind chosen: nothing to look up, and no owner can be named
      s.lookup = 0;
      s.semConsulta = QStringLiteral("Escolha antes em \"A quem associar\": representada, cliente ou grupo");
      break;
  }
  return s;
}

}  // namespace

TRepForDet093::TRepForDet093(QWidget* parent)
    : RegistryForm(93, QStringLiteral("Cadastro de contatos - 093"), contatos(), parent) {
  Nome = addText("NOME", "Nome", "Nome", 60);
  exige(Nome);
  Cargo = addText("CARGO", "Cargo", "Cargo", 60);
  Telefone = addText("TELEFONE", "Telefone", "Telefone", 20);
  Ramal = addText("RAMAL", "Ramal", "Ramal", 15);
  Celular = addText("CELULAR", "Celular", "Celular", 20);
  Email = addText("EMAIL", "Email", "Email", 100, false);
  ui::setLowerCase(Email);
  Observacao = addText("OBSERVACAO", "Observação", "Observacao", 100);
  DiaMesAni = addMasked("DIAMESANI", "Aniversário (dia/mês)", "DiaMesAni", QStringLiteral("99/99"));
  AQuem = ui::comboBox(nullptr, "AQuem", registry::contatos::donos());
  AQuem->setCurrentIndex(-1);
  addExtra("A quem associar", AQuem);
  // Starts with the configuration for no kind, in step with AQuem, which was just set to -1.
  CodAss = addCodeField("CODASS", "Código do associado", "CodAss", dono(-1), "SpeedButton3", "NomCon");
  // The label and the button are found by the names given to addCodeField, so this must come after
  // that call.
  NomCon = findChild<QLabel*>(QStringLiteral("NomCon"));
  SpeedButton3 = findChild<QToolButton*>(QStringLiteral("SpeedButton3"));
  Elimina = addFooterButton("SpeedButton1", QStringLiteral("ELIMINA REGISTRO"));
  connect(Elimina, &QToolButton::clicked, this, &TRepForDet093::EliminaContato);
  connect(AQuem, &QComboBox::currentIndexChanged, this, &TRepForDet093::donoMudou);
  connect(CodAss, &app::CodeField::chosen, this, [this] { CodAss->refreshName(); });
  finishCreation();
  // Rewrites the birthday and returns true in any case, so a missing day or month does not hold
  // the user in the field.
  setExitCheck(DiaMesAni, [this] {
    DiaMesAni->setStoredText(normalizaAniversario(DiaMesAni->storedText()));
    return true;
  });
  // the owner's name beside its code
  setExitCheck(CodAss->edit(), [this] {
    // Without both a code and a kind there is no owner to check, so the name is emptied and the
    // user may go on.
    if (CodAss->edit()->text().trimmed().isEmpty() || AQuem->currentIndex() < 0) {
      NomCon->clear();
      return true;
    }
    const bool ok = CodAss->check();
    if (ok) CodAss->refreshName();
    return ok;
  });
  // Enter in an empty owner code opens the owner's lookup
  setEnterAction(CodAss->edit(), [this] {
    if (CodAss->edit()->text().trimmed().isEmpty() && AQuem->currentIndex() >= 0) CodAss->Consulta();
    else focusNextChild();
  });
}

int TRepForDet093::aQuemItem() const { return AQuem->currentIndex(); }

void TRepForDet093::setAQuemItem(int item) { AQuem->setCurrentIndex(item >= 0 && item < AQuem->count() ? item : -1); }

// The same code under another kind is another owner: 5 may be a customer and also a group. The
// name is therefore read again after the new configuration is set.
void TRepForDet093::donoMudou() {
  app::CodeField::Config s = dono(AQuem->currentIndex());
  CodAss->setConfig(s);
  CodAss->refreshName();
}

// Reads the digits at positions 0 to 1 and 3 to 4, skipping the separator at 2. "7 /12" gives "7"
// and "12" and becomes "07/12"; "07/12" comes out unchanged, so repeated calls do no harm.
QString TRepForDet093::normalizaAniversario(const QString& texto) {
  auto parte = [&texto](int de) {
    QString d;
    for (int i = de; i < de + 2 && i < texto.size(); ++i)
      if (texto.at(i).isDigit()) d += texto.at(i);
    return d;
  };
  const QString dia = parte(0);
  const QString mes = parte(3);
  if (dia.isEmpty() || mes.isEmpty()) return QStringLiteral("00/00");
  return QStringLiteral("%1/%2").arg(dia.toInt(), 2, 10, QLatin1Char('0')).arg(mes.toInt(), 2, 10, QLatin1Char('0'));
}

// The blank record comes first, so that a contact to edit, when there is one, is loaded over it
// and over the preset owner.
void TRepForDet093::FormActivate() {
  RegistryForm::FormActivate();
  novoRegistro();  // the opener's owner, before the window is first focused
  if (CodTraAlt != 0) {
    // the contact to edit
    Codigo->setText(QString::number(CodTraAlt));
    Cod = CodTraAlt;
    if (carrega(CodTraAlt)) Nome->setFocus(Qt::OtherFocusReason);
    else codigoInexistente(CodTraAlt);
  }
}

// The owner's code is set after the base class has prepared the new record, so that step cannot
// undo it. With CodTra at 0 no owner is preset.
void TRepForDet093::novoRegistro() {
  RegistryForm::novoRegistro();
  NomCon->clear();
  if (CodTra != 0) {
    CodAss->edit()->setText(QString::number(CodTra));
    CodAss->refreshName();
  }
}

// A stored kind outside the list, such as 7, selects nothing. donoMudou is called directly because
// the combo box sends no signal when the kind equals the previous contact's, and the old owner's
// name would stay.
void TRepForDet093::aposCarregar(const data::Row& row) {
  const int kind = row.toInt(QStringLiteral("ASSOCIA"), 0);
  AQuem->setCurrentIndex(kind >= 0 && kind < AQuem->count() ? kind : -1);
  donoMudou();
}

// The birthday and an empty owner code, which becomes 0, are filled in before the base class does
// its own completion.
bool TRepForDet093::completaCampos() {
  DiaMesAni->setStoredText(normalizaAniversario(DiaMesAni->storedText()));
  if (CodAss->edit()->text().trimmed().isEmpty()) CodAss->edit()->setText(QStringLiteral("0"));
  return RegistryForm::completaCampos();
}

// AQuem was added without a column name, so its index is stored here as ASSOCIA; it is -1 when no
// kind is chosen.
void TRepForDet093::valoresExtra(data::Values& v, bool) {
  v.set(QStringLiteral("ASSOCIA"), AQuem->currentIndex());
  v.set(QStringLiteral("DIAMESANI"), normalizaAniversario(DiaMesAni->storedText()));
}

void TRepForDet093::EliminaContato() {
  if (Cod == 0) {
    // nothing loaded: nothing to delete, and a contact being typed stays
    Codigo->setFocus(Qt::OtherFocusReason);
    return;
  }
  try {
    if (!eliminaRegistro(Cod)) return;
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
    return;
  }
  // Forgets the deleted code, so that another click goes to the code field and does not try to
  // delete it again.
  Cod = 0;
  Mensagem(QStringLiteral("Registro Excluído"));
  focaCodigo();
}

REPPELM_REGISTER_WINDOW(93, TRepForDet093)
