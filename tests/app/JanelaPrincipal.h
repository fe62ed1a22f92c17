#pragma once
// What the main window's tests share: the started main window over a copy of
// the fixture, and stand-ins for windows later parts of the program provide.
#include <QCoreApplication>
#include <QDialog>
#include <QStringList>
#include <gtest/gtest.h>

#include "app/RepFor001.h"
#include "app/WindowRegistry.h"
#include "support/TestEnv.h"

namespace testapp {

inline void waitStarted(TRepFor001& w) {
  for (int i = 0; i < 200 && w.JaFez == 0 && !w.startFailed(); ++i)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  QCoreApplication::processEvents();
}

// A stand-in for a window that a later part of the program provides: it
// has the fields the main window's openers set, and logs how it was shown.
class FakeWindow : public QDialog {
 public:
  FakeWindow(int number, QStringList* log) : m_number(number), m_log(log) {
    setObjectName(QStringLiteral("RepForDet%1").arg(number, 3, 10, QLatin1Char('0')));
    for (const char* f : {"PedTra", "Cond", "Label12", "CodCli", "LblSobreCopia", "NrDias", "Pelo001", "CodCliFil",
                          "CodPos", "CODCLI", "PodeMinimizar", "EditCnpj", "Pedido", "edtTo", "edtSubject"})
      setProperty(f, QVariant(QString()));
  }
  void showEvent(QShowEvent* e) override {
    QDialog::showEvent(e);
    if (!isModal() && !e->spontaneous()) m_log->append(describe(QStringLiteral("modeless")));  // not a restore
  }
  void changeEvent(QEvent* e) override {
    QDialog::changeEvent(e);
    if (e->type() == QEvent::WindowStateChange && isMinimized()) m_log->append(QStringLiteral("%1 minimizada").arg(m_number));
  }
  QString describe(const QString& how) const {
    return QStringLiteral("%1 %2 %3 %4")
        .arg(m_number)
        .arg(how)
        .arg(property("PedTra").toInt())
        .arg(property("Label12").toString());
  }

 private:
  int m_number;
  QStringList* m_log;
};

// Stand-ins registered for the numbers given while it lives.
struct Registered {
  QStringList log;
  explicit Registered(std::initializer_list<int> numbers) {
    for (int n : numbers) {
      m_numbers.push_back(n);
      app::WindowRegistry::instance().add(n, [this, n] { return new FakeWindow(n, &log); });
    }
  }
  ~Registered() {
    for (int n : m_numbers) {
      if (auto* d = app::WindowRegistry::instance().openInstance(n)) d->close();
      app::WindowRegistry::instance().remove(n);
    }
    QCoreApplication::processEvents();
  }

 private:
  std::vector<int> m_numbers;
};

// The main window started on a copy of the fixture (no users: no login).
class StartedMainWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    w = std::make_unique<TRepFor001>();
    w->show();
    waitStarted(*w);
    ASSERT_EQ(w->JaFez, 1);
    dlg.clear();
  }
  void TearDown() override {
    if (w) {
      w->UsuCan = 1;
      w->close();
    }
  }
  db::Connection& main() { return data::DataModule::instance()->main(); }
  void addCustomer(int code, const char* name, int situacao = 0) {
    db::Query q(main(), QStringLiteral("insert into CLIENTE (CODIGO, NOME, SITUACAO) values (:C, :N, :S)"));
    q.bind(QStringLiteral("C"), code).bind(QStringLiteral("N"), QString::fromUtf8(name)).bind(QStringLiteral("S"), situacao).exec();
  }
  // The list read again on the given customer, as the main window's
  // activation (which may still be pending) leaves it.
  void onCustomer(int code) {
    w->sessao().CodCliGuarda = code;
    QCoreApplication::processEvents();
    w->RelocalizaCliente(code);
  }
  testsupport::TestInstallation inst;
  testsupport::ScriptedDialogs dlg;
  std::unique_ptr<TRepFor001> w;
};

}  // namespace testapp
