#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <cstdio>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

#include "data/InstallFiles.h"
#include "platform/ui/MessageModality.h"
#include "platform/ui/MessageWindow.h"
#include "support/EscritaForcada.h"

namespace testsupport {

QString binDir() { return QCoreApplication::applicationDirPath(); }

namespace {
// A count, not a flag, so that scopes can nest; the list of texts is shared, and each new
// ExpectCritical empties it.
int g_expecting = 0;
QStringList g_criticals;
}  // namespace

ExpectCritical::ExpectCritical() {
  ++g_expecting;
  g_criticals.clear();
}
ExpectCritical::~ExpectCritical() { --g_expecting; }
int ExpectCritical::count() const { return int(g_criticals.size()); }
QStringList ExpectCritical::texts() const { return g_criticals; }

void handleMessage(QtMsgType type, const QMessageLogContext&, const QString& text) {
  // a grid handed an editor it no longer holds (its rows taken away while
  // the editor committed): the road that led to a freed editor
  const bool editorAlheio = text.contains(QLatin1String("called with an editor that does not belong to this view"));
  if (type == QtCriticalMsg || type == QtFatalMsg || editorAlheio) {
    if (g_expecting > 0) g_criticals << text;
    else ADD_FAILURE() << "critical: " << text.toStdString();
  }
  std::fprintf(stderr, "%s\n", qPrintable(text));
}

QString templateDir() { return QDir(binDir() + QStringLiteral("/../test-template")).absolutePath(); }

TestInstallation::TestInstallation(bool withDatabases) {
  m_oldCwd = QDir::currentPath();
  qputenv("REPPELM_HOME", m_dir.path().toLocal8Bit());
  qputenv("HOME", m_home.path().toLocal8Bit());
  if (withDatabases) {
    const QDir tpl(templateDir());
    QDir().mkpath(m_dir.filePath(QStringLiteral("DadosFB")));
    QFile::copy(tpl.filePath(QStringLiteral("ArqDir.txt")), m_dir.filePath(QStringLiteral("ArqDir.txt")));
    const QDir tplData(tpl.filePath(QStringLiteral("DadosFB")));
    for (const QString& f : tplData.entryList({QStringLiteral("*.FDB")}, QDir::Files)) {
      const QString to = m_dir.filePath(QStringLiteral("DadosFB/") + f);
      QFile::copy(tplData.filePath(f), to);
      // QFile::copy carries the source's permissions over, so a read-only template would give
      // databases that cannot be written.
      QFile::setPermissions(to, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
  }
  QDir::setCurrent(m_dir.path());
  data::Session::install(&m_session);
}

TestInstallation::~TestInstallation() {
  // Taken out only if it is still this one: a main window may have installed its own session
  // since.
  if (data::Session::installed() && &data::Session::current() == &m_session) data::Session::install(nullptr);
  m_dm.reset();
  QDir::setCurrent(m_oldCwd);
}

namespace {
bool g_forcedWrites = false;
}  // namespace

void TestInstallation::setForcedWrites(bool on) { g_forcedWrites = on; }

data::DataModule& TestInstallation::dm() {
  if (!m_dm) {
    // Done before the connection below, because the setting has to be changed while no one has the
    // file open.
    if (g_forcedWrites)
      for (const QString& f : QDir(file(QStringLiteral("DadosFB"))).entryList({QStringLiteral("*.FDB")}, QDir::Files))
        escritaForcada(file(QStringLiteral("DadosFB/") + f), true);
    m_dm = std::make_unique<data::DataModule>();
    auto arq = data::readArqDir(folder());
    m_dm->connect(*arq, QStringLiteral("masterkey"));
    data::DataModule::setInstance(m_dm.get());
  }
  return *m_dm;
}

OutraEstacao::OutraEstacao(TestInstallation& inst) {
  // The first dm() call makes the installation's module the current one. Made here, it cannot
  // later displace the module a VezDe has put in place.
  inst.dm();
  m_dm = std::make_unique<data::DataModule>();
  m_dm->connect(*data::readArqDir(inst.folder()), QStringLiteral("masterkey"));
}

OutraEstacao::~OutraEstacao() {
  if (data::DataModule::instance() == m_dm.get()) data::DataModule::setInstance(nullptr);
}

VezDe::VezDe(data::DataModule& dm) : m_antes(data::DataModule::instance()) { data::DataModule::setInstance(&dm); }

VezDe::~VezDe() { data::DataModule::setInstance(m_antes); }

ScriptedDialogs::ScriptedDialogs() {
  ui::Dialogs::setHandler([this](const ui::Dialogs::Event& e) -> QVariant {
    m_records.push_back({e.kind, e.text, e.caption});
    if (onRecord) onRecord(m_records.back());
    if (showMessages && (e.kind == ui::Dialogs::Kind::Mensagem || e.kind == ui::Dialogs::Kind::AvisoPedido ||
                         e.kind == ui::Dialogs::Kind::MessageBox))
      return ui::Dialogs::showWindow();
    if (showWindows && e.kind == ui::Dialogs::Kind::Modal) return ui::Dialogs::showWindow();
    QVariant answer;
    const bool wantsAnswer = e.kind == ui::Dialogs::Kind::Question || e.kind == ui::Dialogs::Kind::OpenFile ||
                             e.kind == ui::Dialogs::Kind::SaveFile || e.kind == ui::Dialogs::Kind::Directory ||
                             e.kind == ui::Dialogs::Kind::Modal;
    // Messages take nothing from the queue: with one answer queued, a message followed by a
    // question leaves that answer for the question.
    if (wantsAnswer && !m_answers.empty()) {
      answer = m_answers.front();
      m_answers.pop_front();
    }
    if (e.kind == ui::Dialogs::Kind::Modal) {
      // onModal's result decides here, even when a queued answer was taken above.
      if (onModal) return onModal(e.dialog);
      return answer.isValid() ? answer : QVariant(0);
    }
    if (e.kind == ui::Dialogs::Kind::Question && !answer.isValid()) return int(ui::Answer::Yes);
    return answer;
  });
}

ScriptedDialogs::~ScriptedDialogs() { ui::Dialogs::setHandler({}); }

QStringList ScriptedDialogs::texts() const {
  QStringList out;
  for (const auto& r : m_records) out << r.text;
  return out;
}

EnquantoMensagem::EnquantoMensagem(std::function<void(QDialog&)> acao)
    : m_acao(acao ? std::move(acao) : std::function<void(QDialog&)>(clicaNoX)) {
  m_timer.setInterval(20);
  QObject::connect(&m_timer, &QTimer::timeout, [this] {
    // The timer fires inside the modal window's own event loop, which is how the action runs while
    // the caller is still blocked in the message.
    auto* m = qobject_cast<ui::MessageWindowBase*>(QApplication::activeModalWidget());
    // a message that came right after another waits a moment before it
    // takes a user's answer, as it does for the user
    if (!m || !m->isVisible() || m == m_vista || !ui::aceitaResposta(*m)) return;
    // Noted before the action runs, so a later tick does not meet the same window twice. The
    // QPointer clears itself when the window is deleted, so a new one at the same address still
    // counts.
    m_vista = m;
    ++m_vezes;
    m_acao(*m);
  });
  m_timer.start();
}

void clicaNoX(QDialog& mensagem) {
  QWidget* x = mensagem.findChild<QWidget*>(QStringLiteral("Image2"));
  if (!x) return;
  // The click goes to the top-level window, so the centre of the image is converted to that
  // window's coordinates.
  QTest::mouseClick(mensagem.windowHandle(), Qt::LeftButton, {}, x->mapTo(&mensagem, x->rect().center()));
}

void insereLinha(data::DataModule& dm, const QString& tabela, data::Values v) {
  const data::TableDef& t = data::tableDef(tabela);
  for (const data::ColumnDef& c : t.columns) {
    // Values the caller gave are kept, and columns that may be null are left out of the insert.
    if (!c.notNull || v.has(c.name)) continue;
    if (c.isText()) v.set(c.name, QStringLiteral("."));
    else if (c.type == data::ColumnType::Date || c.type == data::ColumnType::Timestamp) v.set(c.name, QDate(2024, 1, 10));
    else v.set(c.name, 0);
  }
  data::Records(dm.connection(t.db)).insert(tabela, v);
}

void executaComoEsta(db::Connection& c, const QString& sql) {
  db::Transaction t(c);
  QSqlQuery q(c.qt());
  // A statement that fails throws before the commit is reached.
  if (!q.exec(sql)) throw db::Error(q.lastError().text());
  t.commit();
}

}  // namespace testsupport
