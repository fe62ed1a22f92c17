// reppelm_copia_cortada: a backup that is killed. Takes the program's own
// copy of the databases named on the command line into a folder; once
// every database is locked for the copy it says "TRAVADOS" and waits, for
// the test to kill it there.
//
//   reppelm_copia_cortada PASTA SENHA PRINCIPAL TRANSFERENCIA LOCAL
#include <QCoreApplication>
#include <QDir>
#include <QThread>
#include <cstdio>

#include "data/Copia.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList a = app.arguments();
  if (a.size() != 6) return 2;
  namespace copia = data::copia;
  const copia::Bancos b{a.at(3), a.at(4), a.at(5)};
  QVector<copia::Item> itens;
  for (data::DbKind k : {data::DbKind::Main, data::DbKind::Trans, data::DbKind::Local})
    itens.push_back({k, QDir(a.at(1)).filePath(copia::nomeNaCopia(k))});
  copia::copiaBancos(b, itens, a.at(2), [] {
    std::puts("TRAVADOS");
    std::fflush(stdout);
    for (;;) QThread::sleep(60);
  });
  return 1;
}
