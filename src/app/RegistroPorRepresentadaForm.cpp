/*
 * Builds a registry window from its Config and runs the parts such windows share, while the
 * subclass supplies the table's own work through virtual hooks. Leaving the manufacturer field
 * checks the code and passes it to representadaLida; a row from the grid or from the lookup
 * reaches the screen through carregaRegistro. A subclass records that row with lembraLida, and
 * naoGravou relies on it when a save was not done. The constructor creates only the controls whose
 * Config entry is set, so the pointers of the others stay null. The subclass adds its fields
 * afterwards and then calls finishCreation.
 */
#include "app/RegistroPorRepresentadaForm.h"

#include "app/RegistryForm.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

#include "app/LookupForm.h"
#include "app/Registros.h"
#include "data/Consultas.h"
#include "data/DataModule.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Make.h"

namespace app {

std::optional<Representada> escolheRepresentada() {
  const auto row = abreConsulta(23);
  if (!row) return std::nullopt;
  bool ok = false;
  // A row whose code does not convert to an integer counts as no choice, so it never passes as
  // code 0.
  const int codigo = row->value(QStringLiteral("CODIGO")).toInt(&ok);
  if (!ok) return std::nullopt;
  return Representada{codigo, row->value(QStringLiteral("NOME")).toString()};
}

std::optional<QString> nomeRepresentada(int codigo) {
  try {
    return data::consulta::nomeRepresentada(data::DMTab().trans(), codigo);
  } catch (const db::Error&) {
    return std::nullopt;
  }
}

void entradaSaida(Form* form, QWidget* campo, std::function<void()> entra, std::function<bool()> sai) {
  // Both callbacks outlive this call, so they share the flag on the heap. A refused exit sets it;
  // the focus coming back then clears it and skips entra, once. Without it, a refused manufacturer
  // code would have its field's entry work run again on each return.
  auto voltando = std::make_shared<bool>(false);
  form->setFocusInAction(campo, [voltando, entra] {
    if (*voltando) {
      *voltando = false;
      return;
    }
    entra();
  });
  form->setExitCheck(campo, [voltando, sai] {
    const bool ok = sai();
    *voltando = !ok;
    return ok;
  });
}

RegistroPorRepresentadaForm::RegistroPorRepresentadaForm(int number, const QString& title, Config config,
                                                         QWidget* parent)
    : Form(number, title, parent),
      m_config(std::move(config)),
      m_area(FormBuilder::area(body())),
      m_builder(this, m_area, m_config.columns) {
  // The initialiser list depends on the members' declaration order: m_config first, then m_area,
  // then m_builder, which reads both.
  m_builder.setTable(m_config.table);
  auto* layout = new QVBoxLayout(body());
  layout->addWidget(m_area);

  // Without campo, m_rep and LR stay null. representadaDoCampo and representadaEntra allow for
  // that, but representadaSai, poeRepresentada, representadaParaGravar and focaRepresentada do
  // not, so a subclass without the field must not call them.
  if (m_config.campo) {
    m_rep = ui::digitsEdit(nullptr, m_config.campo, 6);
    ui::setWidthInChars(m_rep, 7);
    LR = ui::label(nullptr, "LR", QString(), Qt::red);
    // a long name must not widen the window
    LR->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // The Ignored policy discards the label's size hint, so this minimum, about 30 average
    // characters, is what keeps room for the name.
    LR->setMinimumWidth(LR->fontMetrics().averageCharWidth() * 30);
    SpeedButton3 = campoComF2(m_rep, m_config.rotulo, "LabelRep", "SpeedButton3", LR);
    entradaSaida(this, m_rep, [this] { representadaEntra(); }, [this] { return representadaSai(); });
    connect(SpeedButton3, &QPushButton::clicked, this, [this] { SpeedButton3Click(); });
  }

  if (m_config.grade) {
    auto* linha = new QHBoxLayout;
    m_grade = ui::dataGrid(body(), m_config.grade, m_config.colunas);
    linha->addWidget(m_grade, 1);
    auto* botoes = new QVBoxLayout;
    if (m_config.seleciona) {
      m_seleciona = ui::pushButton(body(), m_config.seleciona, QStringLiteral("SELECIONA"));
      botoes->addWidget(m_seleciona);
      connect(m_seleciona, &QPushButton::clicked, this, &RegistroPorRepresentadaForm::SelecionaClick);
    }
    if (m_config.elimina) {
      m_elimina = ui::pushButton(body(), m_config.elimina, QStringLiteral("ELIMINA REGISTRO"));
      botoes->addWidget(m_elimina);
      connect(m_elimina, &QPushButton::clicked, this, &RegistroPorRepresentadaForm::EliminaClick);
    }
    botoes->addStretch();
    linha->addLayout(botoes);
    layout->addLayout(linha, 1);
  }
  m_abaixo = new QVBoxLayout;
  // With a grid the spare height goes to the grid's row; without one this lower area takes it.
  layout->addLayout(m_abaixo, m_config.grade ? 0 : 1);

  if (m_config.consulta != 0) {
    m_consulta = ui::pushButton(body(), "SpeedButton2", QStringLiteral("Consulta"));
    layout->addWidget(m_consulta, 0, Qt::AlignLeft);
    connect(m_consulta, &QPushButton::clicked, this, [this] { ConsultaClick(); });
  }
}

void RegistroPorRepresentadaForm::nomeiaRotulo(QWidget* campo, const char* name) {
  for (QLabel* l : m_area->findChildren<QLabel*>())
    if (l->buddy() == campo) l->setObjectName(QString::fromUtf8(name));
}

QPushButton* RegistroPorRepresentadaForm::campoComF2(QLineEdit* campo, const QString& rotulo, const char* nomeRotulo,
                                                     const char* nomeF2, QLabel* nome) {
  auto* box = new QWidget;
  box->setObjectName(campo->objectName() + QStringLiteral("Caixa"));
  auto* h = new QHBoxLayout(box);
  h->setContentsMargins(0, 0, 0, 0);
  auto* f2 = ui::pushButton(box, nomeF2, QStringLiteral("F2"));
  h->addWidget(campo);
  h->addWidget(f2);
  if (nome) h->addWidget(nome, 1);
  // the name takes the room its cell has
  m_builder.field(rotulo, box, false, nome != nullptr);
  // The builder was given the box and not the line edit, so the box is the widget to look the
  // label up by.
  nomeiaRotulo(box, nomeRotulo);
  return f2;
}

void RegistroPorRepresentadaForm::finishCreation() {
  m_builder.finish();
  Form::finishCreation();
}

// ---------------------------------------------------------------- manufacturer

int RegistroPorRepresentadaForm::representadaDoCampo() const {
  bool ok = false;
  const int v = m_rep ? m_rep->text().trimmed().toInt(&ok) : 0;
  return ok ? v : 0;
}

bool RegistroPorRepresentadaForm::mostraRepresentada(int codigo, bool zeroConta) {
  if (codigo == 0 && !zeroConta) return true;
  // With zeroConta, code 0 gets here and is looked up like any other code, so it fails when no
  // manufacturer has it.
  if (const auto nome = nomeRepresentada(codigo)) {
    LR->setText(*nome);
    return true;
  }
  Mensagem(QStringLiteral("Registro Inexiste"));
  return false;
}

bool RegistroPorRepresentadaForm::representadaValida(int codigo) {
  // a row of a manufacturer that is not registered would never be offered
  if (codigo == 0 || nomeRepresentada(codigo)) return true;
  Mensagem(QStringLiteral("Registro Inexiste"));
  m_rep->setFocus(Qt::OtherFocusReason);
  return false;
}

std::optional<int> RegistroPorRepresentadaForm::representadaParaGravar(bool vazioEhZero) {
  // Blanks alone count as empty. With vazioEhZero the field itself is rewritten to 0, so the
  // screen shows what will be saved.
  if (m_rep->text().trimmed().isEmpty()) {
    if (!vazioEhZero) {
      exigePreenchido(m_rep, m_config.rotulo);
      return std::nullopt;
    }
    m_rep->setText(QStringLiteral("0"));
  }
  const int rep = representadaDoCampo();
  if (!representadaValida(rep)) return std::nullopt;
  return rep;
}

int RegistroPorRepresentadaForm::poeRepresentada(const QVariant& codigo) {
  bool ok = false;
  int rep = codigo.toInt(&ok);
  if (!ok) rep = 0;
  m_rep->setText(QString::number(rep));
  // Unlike mostraRepresentada, an unknown code raises no message here: the number stays in the
  // field and the name is left empty.
  LR->setText(rep != 0 ? nomeRepresentada(rep).value_or(QString()) : QString());
  return rep;
}

void RegistroPorRepresentadaForm::focaRepresentada() {
  // The flag holds only during the focus change, because Qt runs the exit checks of the field
  // being left inside setFocus. When the field already has the focus no focus event would come, so
  // its entry work is called directly.
  m_voltando = true;
  if (m_rep->hasFocus()) representadaEntra();
  else m_rep->setFocus(Qt::OtherFocusReason);
  m_voltando = false;
}

data::Where RegistroPorRepresentadaForm::porRepresentada(const char* coluna, int codigo) {
  return codigo == 0 ? data::Where() : data::Where::eq(coluna, codigo);
}

void RegistroPorRepresentadaForm::representadaEntra() {
  if (LR) LR->clear();
}

bool RegistroPorRepresentadaForm::representadaSai() {
  // empty is every manufacturer ("0") when the field is passed with a key;
  // a click elsewhere leaves it empty, to be answered before a save
  if (m_rep->text().trimmed().isEmpty() && !saidaPeloMouse()) m_rep->setText(QStringLiteral("0"));
  // representadaLida runs even when the code is refused. For an unknown 999 the message appears,
  // the hook still receives 999, and the false result keeps the focus in the field.
  const int rep = representadaDoCampo();
  const bool ok = mostraRepresentada(rep);
  representadaLida(rep);
  return ok;
}

void RegistroPorRepresentadaForm::escolheDaConsulta() {
  const auto r = escolheRepresentada();
  if (!r) {
    // The text is replaced without running the exit check, so the 0 is read only when the field is
    // next left.
    m_rep->setText(QStringLiteral("0"));
    m_rep->setFocus(Qt::OtherFocusReason);
    return;
  }
  m_rep->setText(QString::number(r->codigo));
  // leaving the field reads it; from elsewhere it is read here
  if (!m_rep->hasFocus()) representadaSai();
  if (m_primeiro) m_primeiro->setFocus(Qt::OtherFocusReason);
}

void RegistroPorRepresentadaForm::SpeedButton3Click() { escolheDaConsulta(); }

bool RegistroPorRepresentadaForm::eventFilter(QObject* o, QEvent* e) {
  // Returning true consumes the key, so the line edit does not see F2. Going through teclaF2 lets
  // a subclass change what the key opens.
  if (m_rep && o == m_rep && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F2) {
    teclaF2();
    return true;
  }
  return Form::eventFilter(o, e);
}

// ---------------------------------------------------------------- grid

void RegistroPorRepresentadaForm::listaGrade(const data::Where& filtro) {
  abreGrade(m_grade, m_config.table, filtro, m_config.order);
}

void RegistroPorRepresentadaForm::lembraLida(const QVariantMap& registro, const data::Values& naTela) {
  // Resetting first drops the previous row's data, so an empty registro leaves no row that a later
  // save could be compared with.
  m_lida = {};
  if (registro.isEmpty()) return;
  m_lida.row = data::Row::fromMap(registro);
  m_lida.shown = naTela;
}

bool RegistroPorRepresentadaForm::naoGravou(data::SaveOutcome o) {
  if (o == data::SaveOutcome::Saved) return false;
  // Stays empty unless the row is read again successfully. A save that found the row deleted and a
  // changed row that has vanished by the time of this second read therefore both end in the
  // deletion branch below.
  std::optional<data::Row> guardada;
  if (o == data::SaveOutcome::ChangedMeanwhile) {
    try {
      guardada = registros::releia(m_config.table, m_lida.row);
    } catch (const db::Error& e) {
      ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
      // The save still counts as not done, but m_lida and the fields keep what the user had.
      return true;
    }
  }
  if (!guardada) {
    // gone: the window as after a deletion of its own
    m_lida = {};
    // Emptying goes through the manufacturer field's entry work when there is one; otherwise an
    // empty map tells carregaRegistro to clear the screen.
    if (m_rep) focaRepresentada();
    else carregaRegistro({});
    aposEliminar();
    Mensagem(registros::excluidoPorOutro());
    return true;
  }
  // the row as stored is on screen while the message says so
  carregaRegistro(guardada->toMap());
  Mensagem(registros::alteradoPorOutro());
  return true;
}

void RegistroPorRepresentadaForm::SelecionaClick() {
  // Without a current row the empty map is still passed on, which clears the screen instead of
  // leaving the old row there.
  carregaRegistro(m_grade && m_grade->hasCurrent() ? m_grade->currentRecord() : QVariantMap());
}

void RegistroPorRepresentadaForm::EliminaClick() {
  if (!m_grade || !m_grade->hasCurrent()) return;
  const QVariantMap row = m_grade->currentRecord();
  if (!confirmaEliminacao(row)) return;
  try {
    // The use check shares the try with the deletion, so a failure in either shows the database's
    // error and skips aposEliminar. A refusal also returns before it, leaving the grid untouched.
    if (const auto recusa = registros::emUso(m_config.table, row)) {
      Mensagem(*recusa);
      return;
    }
    eliminaRegistro(row);
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
    return;
  }
  Mensagem(m_config.eliminado);
  aposEliminar();
}

void RegistroPorRepresentadaForm::ConsultaClick() {
  const auto row = abreConsulta(m_config.consulta);
  // Closing the lookup without a choice leaves the row on screen as it was, unlike SelecionaClick
  // without a current row.
  if (row) carregaRegistro(*row);
}

}  // namespace app
