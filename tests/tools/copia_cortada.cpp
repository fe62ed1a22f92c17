// reppelm_copia_cortada: a backup that is killed. Takes the program's own
// copy of the databases named on the command line into a folder; once
// every database is locked for the copy it says "TRAVADOS" and waits, for
// the test to kill it there.
//
//   reppelm_copia_cortada PASTA SENHA PRINCIPAL TRANSFERENCIA LOCAL
//
// With --vezes N first, it does not stop: N whole copies one after another
// (0: without end, for a kill at a random moment), "COPIADO" after each.
// With --corta CORTE first, one copy killed (SIGKILL) before the CORTE-th
// rename it makes ("CORTE"; 0 for none: "RENOMEACOES n" at its end).
//
// Or one step of the engine's lock on one database file, killed (SIGKILL)
// at the point where a kill at a random moment of a backup left it:
//
//   reppelm_copia_cortada --passo PASSO ARQUIVO SENHA
//     inicio  BEGIN BACKUP, killed once the engine has locked the file and
//             before its transaction commits ("PREPARADO")
//     fim     BEGIN BACKUP committed, 10 orders written under the lock,
//             then END BACKUP killed once the engine has merged them into
//             the file and before its transaction commits ("PREPARADO")
//     fusao   BEGIN BACKUP committed, 20000 orders written under the lock,
//             then END BACKUP killed while the engine merges them into the
//             file ("FUNDINDO"); "TERMINOU" if the merge ended before
//
// The orders are numbered from 500000.
//
// Or a restore from PASTA, killed (SIGKILL) before the CORTE-th rename of
// its swap of the files ("CORTE"; 0 for none: "RENOMEACOES n" at its end):
//
//   reppelm_copia_cortada --restaura CORTE PASTA SENHA PRINCIPAL TRANSFERENCIA LOCAL
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QThread>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>

#include "data/Copia.h"
#include "platform/db/Firebird.h"

namespace {

void diz(const char* linha) {
  std::puts(linha);
  std::fflush(stdout);
}

void morre() { ::kill(::getpid(), SIGKILL); }

std::atomic<bool> g_contando{false};
std::atomic<int> g_renomeacoes{0};
int g_corte = 0;

}  // namespace

// The program's renames go through this one (it stands before the C
// library's for the code linked into this executable).
extern "C" int rename(const char* de, const char* para) {
  if (g_contando && ++g_renomeacoes == g_corte) {
    diz("CORTE");
    morre();
  }
  return int(::syscall(SYS_renameat, AT_FDCWD, de, AT_FDCWD, para));
}

namespace {

// The statement in a transaction of its own, prepared (the engine does a
// statement's work on the database file there) and the process killed
// before the commit.
int preparaEMorre(db::Connection& c, const char* sql) {
  isc_db_handle h = db::attachmentOf(c);
  isc_tr_handle tr = 0;
  ISC_STATUS_ARRAY st{};
  if (isc_start_transaction(st, &tr, 1, &h, 0, nullptr) ||
      isc_dsql_execute_immediate(st, &h, &tr, 0, sql, 3, nullptr) || isc_prepare_transaction(st, &tr)) {
    std::fprintf(stderr, "%s\n", qPrintable(db::firebirdErrorText(st)));
    return 1;
  }
  diz("PREPARADO");
  morre();
  return 1;
}

// The backup state in the file's header (ODS 12: the flags at byte 42,
// 0x800 while merging), read past the engine.
bool fundindo(int fd) {
  unsigned char h[44];
  return ::pread(fd, h, sizeof h, 0) == ssize_t(sizeof h) && ((h[42] | (h[43] << 8)) & 0xC00) == 0x800;
}

// The statement committed in a transaction of its own, as the engine takes
// it (a block's variables are not parameters).
void executa(db::Connection& c, const QByteArray& sql) {
  isc_db_handle h = db::attachmentOf(c);
  isc_tr_handle tr = 0;
  ISC_STATUS_ARRAY st{};
  if (isc_start_transaction(st, &tr, 1, &h, 0, nullptr) ||
      isc_dsql_execute_immediate(st, &h, &tr, 0, sql.constData(), 3, nullptr) || isc_commit_transaction(st, &tr))
    throw db::Error(db::firebirdErrorText(st));
}

// Locked, and n orders written under the lock (into the delta).
void travaEGrava(db::Connection& c, int n) {
  executa(c, "alter database begin backup");
  executa(c, QStringLiteral("execute block as declare i integer = 0; begin while (i < %1) do begin "
                            "insert into CAPPED (PEDIDO, VALORPEDIDO, OBSERVACAO) values (500000 + :i, 10, "
                            "lpad('', 200, 'X')); i = i + 1; end end")
                 .arg(n)
                 .toLatin1());
}

int passo(const QString& qual, const QString& arquivo, const QString& senha) {
  db::Connection c(QStringLiteral("Passo"));
  c.open(arquivo, senha);
  if (qual == QLatin1String("inicio")) return preparaEMorre(c, "alter database begin backup");
  if (qual == QLatin1String("fim")) {
    travaEGrava(c, 10);
    return preparaEMorre(c, "alter database end backup");
  }
  if (qual != QLatin1String("fusao")) return 2;
  travaEGrava(c, 20000);
  const int fd = ::open(QFile::encodeName(arquivo).constData(), O_RDONLY);
  std::thread vigia([fd] {
    for (;;) {
      if (fundindo(fd)) morre();
      std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
  });
  vigia.detach();
  diz("FUNDINDO");
  executa(c, "alter database end backup");
  diz("TERMINOU");
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList a = app.arguments();
  if (a.size() == 5 && a.at(1) == QLatin1String("--passo")) {
    try {
      return passo(a.at(2), a.at(3), a.at(4));
    } catch (const db::Error& e) {
      std::fprintf(stderr, "%s\n", qPrintable(e.text()));
      return 1;
    }
  }
  if (a.size() == 8 && a.at(1) == QLatin1String("--restaura")) {
    namespace copia = data::copia;
    try {
      const copia::Restauracao r = copia::planejaRestauracao(a.at(3), {a.at(5), a.at(6), a.at(7)});
      copia::preparaRestauracao(r, a.at(4));
      g_corte = a.at(2).toInt();
      g_contando = true;
      copia::substituiBancos(r, a.at(4));
    } catch (const copia::Falha& f) {
      std::fprintf(stderr, "%s\n", qPrintable(f.texto()));
      return 1;
    }
    std::printf("RENOMEACOES %d\n", g_renomeacoes.load());
    return 0;
  }
  int vezes = -1;
  int i = 1;
  if (a.size() == 8 && a.at(1) == QLatin1String("--vezes")) {
    vezes = a.at(2).toInt();
    i = 3;
  }
  const bool corta = a.size() == 8 && a.at(1) == QLatin1String("--corta");
  if (corta) {
    vezes = 1;
    g_corte = a.at(2).toInt();
    g_contando = true;
    i = 3;
  }
  if (a.size() != i + 5) return 2;
  namespace copia = data::copia;
  const copia::Bancos b{a.at(i + 2), a.at(i + 3), a.at(i + 4)};
  QVector<copia::Item> itens;
  for (data::DbKind k : {data::DbKind::Main, data::DbKind::Trans, data::DbKind::Local})
    itens.push_back({k, QDir(a.at(i)).filePath(copia::nomeNaCopia(k))});
  if (vezes < 0) {
    copia::copiaBancos(b, itens, a.at(i + 1), [] {
      diz("TRAVADOS");
      for (;;) QThread::sleep(60);
    });
    return 1;
  }
  for (int n = 0; vezes == 0 || n < vezes; ++n) {
    for (const copia::Resultado& r : copia::copiaBancos(b, itens, a.at(i + 1)))
      if (!r.ok()) {
        std::fprintf(stderr, "%s\n", qPrintable(r.erro));
        return 1;
      }
    diz("COPIADO");
  }
  if (corta) std::printf("RENOMEACOES %d\n", g_renomeacoes.load());
  return 0;
}
