/*
 * Checks app::Minimiza on a started main window. Rows put in PROGRAMASABERTOS are turned by
 * janelasParaMinimizar into window numbers, highest first, and Minimiza then minimises the main
 * window and the open windows of that list. The Registered log, cleared once the windows are
 * shown, records what was minimised and in which order. An open window that is not in the list
 * stays as it was.
 */
#include <QApplication>

#include "JanelaPrincipal.h"
#include "app/Minimiza.h"

using testapp::Registered;
using testapp::StartedMainWindow;

namespace {

void registra(db::Connection& local, int codigo, const char* nome) {
  db::Query q(local, QStringLiteral("insert into PROGRAMASABERTOS (CODIGO, NOMEPROGRAMA) values (:C, :N)"));
  q.bind(QStringLiteral("C"), codigo).bind(QStringLiteral("N"), QString::fromLatin1(nome)).exec();
}

}  // namespace

TEST_F(StartedMainWindow, MinimizaMinimisesTheMainWindowThenTheRegisteredOnesHighestFirst) {
  auto& local = data::DataModule::instance()->local();
  // codes with gaps, a window out of the range, a name that is none, and a
  // window that closed without taking its row away
  registra(local, 1, "RepForDet042");
  registra(local, 4, "RepForDet150");
  registra(local, 7, "RepForDet043");
  registra(local, 8, "Lixo");
  registra(local, 9, "RepForDet099");
  EXPECT_EQ(app::janelasParaMinimizar(local), (QList<int>{99, 43, 42}));

  // 99 is in the list but not open, so it must be passed over; 150 is open but not in the list.
  Registered reg{42, 43, 150};
  for (int n : {42, 43, 150}) app::WindowRegistry::instance().showModeless(n);
  reg.log.clear();
  app::Minimiza();
  EXPECT_TRUE(w->isMinimized());
  EXPECT_EQ(reg.log, (QStringList{QStringLiteral("43 minimizada"), QStringLiteral("42 minimizada")}));
  EXPECT_FALSE(app::WindowRegistry::instance().openInstance(150)->isMinimized());
}

TEST_F(StartedMainWindow, MinimizaWithNothingRegisteredMinimisesTheMainWindowOnly) {
  Registered reg{42};
  app::WindowRegistry::instance().showModeless(42);
  reg.log.clear();
  app::Minimiza();
  EXPECT_TRUE(w->isMinimized());
  EXPECT_TRUE(reg.log.isEmpty());
}
