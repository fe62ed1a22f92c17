#pragma once
#include <QPointer>
#include <QString>
#include <QTemporaryDir>
#include <QTimer>
#include <QVariant>
#include <QVector>
#include <deque>
#include <memory>

#include "data/DataModule.h"
#include "data/Records.h"
#include "data/Session.h"
#include "platform/ui/Dialogs.h"

namespace testsupport {

// Folder of the test binaries, and of the fixture made beside them.
QString binDir();
QString templateDir();

// A program folder of its own for one test: the fixture's databases and
// ArqDir.txt copied in, REPPELM_HOME and HOME pointed at it, and the
// working folder set to it, as the program runs.
class TestInstallation {
 public:
  // withDatabases false: an empty program folder.
  explicit TestInstallation(bool withDatabases = true);
  ~TestInstallation();
  QString folder() const { return m_dir.path(); }
  QString file(const QString& name) const { return m_dir.filePath(name); }
  QString home() const { return m_home.path(); }
  // A data module connected on the installation's databases.
  data::DataModule& dm();
  // Every installation's databases made to wait for the disk at each
  // commit when their data module opens, as an installed program's do (the
  // test fixture's do not): the benchmarks time what an office waits for.
  static void setForcedWrites(bool on);
  // The session windows see (firm 1, nobody logged in), installed while
  // the installation lives unless a main window installs its own.
  data::Session& session() { return m_session; }

 private:
  QTemporaryDir m_dir;
  QTemporaryDir m_home;
  QString m_oldCwd;
  std::unique_ptr<data::DataModule> m_dm;
  data::Session m_session;
};

// A second workstation on the same installation: a data module of its own
// (attachments of its own on the installation's databases), whose windows
// the test drives while a VezDe for it lives.
class OutraEstacao {
 public:
  explicit OutraEstacao(TestInstallation& inst);
  ~OutraEstacao();
  data::DataModule& dm() { return *m_dm; }

 private:
  std::unique_ptr<data::DataModule> m_dm;
};

// While one lives, the program's data module (what every window and routine
// works on) is the one given; the one before is put back at its end.
class VezDe {
 public:
  explicit VezDe(data::DataModule& dm);
  explicit VezDe(OutraEstacao& e) : VezDe(e.dm()) {}
  ~VezDe();
  VezDe(const VezDe&) = delete;
  VezDe& operator=(const VezDe&) = delete;

 private:
  data::DataModule* m_antes;
};

// While one lives, critical messages are counted instead of failing the
// test (a test that checks the program complains loudly).
class ExpectCritical {
 public:
  ExpectCritical();
  ~ExpectCritical();
  int count() const;
  QStringList texts() const;
};
// The message handler of the test run: a critical message fails the test
// unless an ExpectCritical lives; so does Qt's warning that a grid was
// handed an editor it no longer holds (the road to a freed editor).
void handleMessage(QtMsgType type, const QMessageLogContext& context, const QString& text);

// Answers every modal interaction and records it.
class ScriptedDialogs {
 public:
  ScriptedDialogs();
  ~ScriptedDialogs();
  struct Record {
    ui::Dialogs::Kind kind;
    QString text;
    QString caption;
  };
  const QVector<Record>& records() const { return m_records; }
  QStringList texts() const;
  // Answers used in order by questions, file dialogs and modal windows;
  // without one a question answers Yes, a file dialog "" and a window 0.
  void queue(const QVariant& answer) { m_answers.push_back(answer); }
  // Called with each modal window before it is answered.
  std::function<int(QDialog*)> onModal;
  // Called with every message, question and window as it comes (what the
  // screen shows under a message can be looked at then).
  std::function<void(const Record&)> onRecord;
  // Messages (the message window and the boxes with just "OK") recorded and
  // also shown, closing as they do for the user.
  bool showMessages = false;
  // Modal windows shown too, as the user sees them (the test closes them).
  bool showWindows = false;
  void clear() { m_records.clear(); }

 private:
  QVector<Record> m_records;
  std::deque<QVariant> m_answers;
};

// While one lives, each message window that shows (ScriptedDialogs with
// showMessages) meets `acao` once it is up: by default a click on its "✕",
// as a user closes it.
class EnquantoMensagem {
 public:
  explicit EnquantoMensagem(std::function<void(QDialog&)> acao = {});
  // How many messages were met.
  int vezes() const { return m_vezes; }

 private:
  std::function<void(QDialog&)> m_acao;
  QTimer m_timer;
  QPointer<QDialog> m_vista;
  int m_vezes = 0;
};
// A click on the message's "✕", through its window.
void clicaNoX(QDialog& mensagem);

// Inserts a row of the table with the values given and every other column
// that must hold one at its type's empty value ("." for a text, 10/01/2024
// for a date, 0 otherwise), in the table's database. Throws db::Error.
void insereLinha(data::DataModule& dm, const QString& tabela, data::Values v);

// Runs a statement as its text stands, no parameter bound (an execute
// block's :i is its own variable, which the driver's named parameters
// would take), in a transaction of its own, committed. Throws db::Error.
void executaComoEsta(db::Connection& c, const QString& sql);

}  // namespace testsupport
