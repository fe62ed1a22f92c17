// reppelm_estacao: one workstation of the office for the tests that share a
// server. Started in an installation's program folder, it connects as the
// program does (ArqDir.txt, the password of reppelm.ini) and runs the
// program's own routines, one command per run:
//
//   reserva N                 reserves N order numbers: "NUMERO n" each
//   grava CLIENTES ITENS      per customer code (comma-separated), an order
//                             with ITENS items: "PEDIDO n CLIENTE c" when
//                             whole, "RECUSADO c <message>" when refused
//   lista CLIENTE ALVO        reads the customer's order list until it holds
//                             ALVO orders (or the file "fim-leitura" shows
//                             up): "LEITURAS n MAIOR m"
//   elimina CLIENTES          deletes each customer: "ELIMINADO c" or
//                             "RECUSADO c <message>"
//   titulos N                 saves N receivable titles of 300,00 on account 3,
//                             condition 30/60/90: "TITULO id" or "RECUSADO
//                             <message>"
//   paga IDLANFIN             pays every instalment of the title its
//                             value, in ID order: "PAGO parcela" or
//                             "RECUSADO parcela <message>"
//   grava-interrompida CLIENTE ITENS
//                             writes an order's rows in one transaction,
//                             says "MEIO n" with half of them sent and waits
//                             for a line on its input before the rest:
//                             "GRAVADO n" or "FALHOU <message>"; then tries
//                             the header save of the order window:
//                             "CAPA <message>"
//   fatura PEDIDOS            posts an invoice of each order's whole value
//                             (comma-separated): "FATURADO p" or
//                             "RECUSADO p <message>"
//   pausada CLIENTES          as grava, one order each without items, but
//                             says "ESPERA" before each after the first and
//                             waits for a line on its input: "le" reads the
//                             next customer's orders first ("LEITURA ok" or
//                             "LEITURA <message>") and waits for another
//                             (a desk left open while its server goes away)
//   fatura-junto PEDIDOS SUFIXO [VALOR]
//                             per order (comma-separated) says "PRONTA p" and
//                             waits for a line on its input, then posts an
//                             invoice "<p><SUFIXO>" of VALOR (the whole 100,00
//                             when none) as the billing window's Efetiva does:
//                             "FATURADO p" or "RECUSADO p <message>"; a
//                             question of the posting is answered Yes, after
//                             "PERGUNTA" and a line on its input when
//                             REPPELM_ESTACAO_PERGUNTA is set (a user who
//                             thinks before answering)
//   inicia                    connects, as the program's start does (its
//                             recovery of writes cut between their phases
//                             included), and ends: "INICIADA"
//
// Any unexpected failure: "ERRO <message>", exit status 1.
//
// REPPELM_ESTACAO_MORRE stops the commits over several databases at a step
// of their two phases, as a process killed there:
//   antes       says "ANTES" before the first phase, and is killed
//   entre       has the transfer database refuse its part of the first
//               phase, once the main database prepared its own (a trigger
//               of that database, CORTE_NO_PREPARO, made first, refuses the
//               commit of a transaction that says so); says "ENTRE" and is
//               killed
//   preparada   says "PREPARADA" once every database has prepared the
//               commit, and is killed (SIGKILL)
//   primeira    cuts the transfer database off once both prepared, so that
//               the second phase commits the main database alone; says
//               "MEIA" after it, and is killed before it finishes the write
//   espera      says "PREPARADA" and waits for a line on its input before
//               the second phase (a commit still in progress)
//
// REPPELM_ESTACAO_MORRE_NA=n applies the step to the n-th such commit of
// the run instead of the first.
//
// REPPELM_ESTACAO_PRONTA makes the workstation say "PRONTA" once started
// and wait for a line on its input before the command: a desk already at
// work when another is cut off.
//
// REPPELM_ESTACAO_SEM_MARCAS drops, after the start, the table of the rows
// that name each part of a write over several databases from the main
// database: the workstation writes as an earlier version did, storing
// none.
//
// REPPELM_ESTACAO_ESCRITAS counts the engine's page writes into the
// database files while the command runs (for inicia, while it connects) (a kill leaves on disk exactly the
// writes done before it, so cutting before each one in turn is every state
// a kill can leave):
//   conta       says "ESCRITAS n" at the end
//   k (1, 2…)   says "CORTE" and is killed (SIGKILL) before the k-th write
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTextStream>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <dlfcn.h>
#include <execinfo.h>
#include <iostream>
#include <string>
#include <unistd.h>

#include "Postagem.h"
#include "data/DataModule.h"
#include "data/InstallFiles.h"
#include "data/Records.h"
#include "data/StartupSchema.h"
#include "documents/DocumentTables.h"
#include "documents/Numbering.h"
#include "docwindow/Capa.h"
#include "orders/Descritor.h"
#include "docwindow/Itens.h"
#include "finance/Titulos.h"
#include "platform/db/Firebird.h"
#include "platform/db/Limbo.h"
#include "platform/db/MultiTransaction.h"
#include "platform/shell/Shell.h"
#include "registry/customers/Eliminacao.h"

namespace {

std::atomic<bool> g_contando{false};
std::atomic<long> g_escritas{0};
long g_corte = 0;

bool ehBanco(int fd) {
  char alvo[4096];
  const QByteArray link = "/proc/self/fd/" + QByteArray::number(fd);
  const ssize_t n = ::readlink(link.constData(), alvo, sizeof alvo - 1);
  if (n <= 0) return false;
  return QByteArray(alvo, int(n)).toUpper().endsWith(".FDB");
}

}  // namespace

// The embedded engine writes its pages with pwrite64: this one, exported by
// the executable, stands before the C library's.
extern "C" ssize_t pwrite64(int fd, const void* buf, size_t n, off64_t pos) {
  using Real = ssize_t (*)(int, const void*, size_t, off64_t);
  static const Real real = reinterpret_cast<Real>(::dlsym(RTLD_NEXT, "pwrite64"));
  if (g_contando.load() && ehBanco(fd)) {
    const long k = ++g_escritas;
    if (k == g_corte) {
      const char aviso[] = "CORTE\n";
      ::write(1, aviso, sizeof aviso - 1);
      ::kill(::getpid(), SIGKILL);
    }
  }
  return real(fd, buf, n, pos);
}

namespace {

void diz(const QString& linha) {
  std::fputs((linha + QLatin1Char('\n')).toUtf8().constData(), stdout);
  std::fflush(stdout);
}

bool g_meia = false;

void morre() { ::kill(::getpid(), SIGKILL); }

// The commit over several databases the step applies to: the first, or
// the n-th of REPPELM_ESTACAO_MORRE_NA (its marks then drop the last one's).
int g_commits = 0;
int g_naVez = 1;
bool estaVez() { return g_commits == g_naVez; }

void paraEntreAsFases(data::DataModule& dm) {
  const QByteArray modo = qgetenv("REPPELM_ESTACAO_MORRE");
  g_naVez = qMax(1, qEnvironmentVariableIntValue("REPPELM_ESTACAO_MORRE_NA"));
  using Passo = db::MultiTransaction::Step;
  if (modo == "antes") {
    db::MultiTransaction::setAtStep([](Passo p, db::MultiTransaction&) {
      if (p != Passo::BeforePrepare || ++g_commits != g_naVez) return;
      diz(QStringLiteral("ANTES"));
      morre();
    });
  } else if (modo == "entre") {
    db::execute(dm.trans(), QStringLiteral("create or alter exception CORTE_NO_PREPARO 'corte no preparo'"));
    db::execute(dm.trans(), QStringLiteral("create or alter trigger CORTE_NO_PREPARO on transaction commit as begin "
                                           "if (rdb$get_context('USER_TRANSACTION', 'CORTE_NO_PREPARO') = '1') then "
                                           "exception CORTE_NO_PREPARO; end"));
    db::MultiTransaction::setAtStep([&dm](Passo p, db::MultiTransaction& t) {
      if (p == Passo::BeforePrepare && ++g_commits != g_naVez) return;
      if (!estaVez()) return;
      if (p == Passo::BeforePrepare) {
        t.execute(dm.trans(), QStringLiteral("execute block as begin "
                                             "rdb$set_context('USER_TRANSACTION', 'CORTE_NO_PREPARO', '1'); end"));
        return;
      }
      diz(QStringLiteral("ENTRE"));
      morre();
    });
  } else if (modo == "preparada") {
    db::MultiTransaction::setBetweenPhases([] {
      if (++g_commits != g_naVez) return;
      diz(QStringLiteral("PREPARADA"));
      morre();
    });
  } else if (modo == "primeira") {
    db::MultiTransaction::setBetweenPhases([&dm] {
      if (++g_commits != g_naVez) return;
      isc_db_handle h = db::attachmentOf(dm.trans());
      ISC_STATUS_ARRAY st{};
      fb_cancel_operation(st, &h, fb_cancel_abort);
      g_meia = true;
    });
    // killed before it can finish the write itself
    db::MultiTransaction::setAtStep([](Passo p, db::MultiTransaction&) {
      if (p != Passo::CommitFailed || !g_meia) return;
      diz(QStringLiteral("MEIA"));
      morre();
    });
  } else if (modo == "espera") {
    db::MultiTransaction::setBetweenPhases([] {
      if (++g_commits != g_naVez) return;
      diz(QStringLiteral("PREPARADA"));
      std::string linha;
      std::getline(std::cin, linha);
    });
  }
}

QVector<int> codigos(const QString& lista) {
  QVector<int> out;
  for (const QString& c : lista.split(QLatin1Char(','), Qt::SkipEmptyParts)) out << c.toInt();
  return out;
}

docwindow::ItemDigitado item(int n) {
  docwindow::ItemDigitado it;
  it.livre = true;
  it.produto = QStringLiteral("LIVRE%1").arg(n);
  it.descricao = QStringLiteral("ITEM %1").arg(n);
  it.cor = QStringLiteral("COR%1").arg(n);
  it.valor = core::Money::fromDouble(10 + n);
  it.tela.push_back({QString(), QStringLiteral("2")});
  return it;
}

// An order as the order window writes it: number reserved, header saved,
// then each item saved.
int gravaPedido(data::DataModule& dm, int cliente, int itens) {
  const auto& d = orders::descritorPedido();
  documents::NumberReservation reserva(dm, *d.kind);
  docwindow::Capa c;
  c.pedido = reserva.reserve();
  c.cliente = cliente;
  c.dataPedido = QDate::currentDate();
  c.fornecedor = QStringLiteral("10");
  c.vendedor = QStringLiteral("3");
  try {
    docwindow::insereCapa(dm, d, c, QString(), false);
  } catch (...) {
    // the number given back as the window gives it back; the failure told
    // is the save's, whatever becomes of that
    try {
      reserva.release();
    } catch (...) {
    }
    throw;
  }
  reserva.saved();
  reserva.release();
  for (int i = 1; i <= itens; ++i) docwindow::gravaItem(dm, *d.kind, c.pedido, item(i), docwindow::AcaoItem::Nova, {});
  return c.pedido;
}

int reserva(data::DataModule& dm, int n) {
  for (int i = 0; i < n; ++i)
    diz(QStringLiteral("NUMERO %1").arg(documents::reserveNumber(dm, documents::orderKind())));
  return 0;
}

int grava(data::DataModule& dm, const QVector<int>& clientes, int itens) {
  for (int c : clientes) {
    try {
      diz(QStringLiteral("PEDIDO %1 CLIENTE %2").arg(gravaPedido(dm, c, itens)).arg(c));
    } catch (const documents::Error& e) {
      diz(QStringLiteral("RECUSADO %1 %2").arg(c).arg(QString(e.text()).replace(QLatin1Char('\n'), QLatin1Char(' '))));
    } catch (const db::Error& e) {
      diz(QStringLiteral("RECUSADO %1 %2").arg(c).arg(QString(e.text()).replace(QLatin1Char('\n'), QLatin1Char(' '))));
    }
  }
  return 0;
}

int pausada(data::DataModule& dm, const QVector<int>& clientes) {
  for (int i = 0; i < clientes.size(); ++i) {
    if (i > 0) {
      diz(QStringLiteral("ESPERA"));
      std::string linha;
      std::getline(std::cin, linha);
      if (linha == "le") {
        try {
          registry::cliente::pedidosDoCliente(dm.main(), clientes.at(i));
          diz(QStringLiteral("LEITURA ok"));
        } catch (const db::Error& e) {
          diz(QStringLiteral("LEITURA ") + QString(e.text()).replace(QLatin1Char('\n'), QLatin1Char(' ')));
        }
        std::getline(std::cin, linha);
      }
    }
    grava(dm, {clientes.at(i)}, 0);
  }
  return 0;
}

int lista(data::DataModule& dm, int cliente, int alvo) {
  const auto& kind = documents::orderKind();
  int leituras = 0;
  int maior = 0;
  for (;;) {
    const bool ultima = QFile::exists(QStringLiteral("fim-leitura"));
    const QVector<int> pedidos = registry::cliente::pedidosDoCliente(dm.main(), cliente);
    ++leituras;
    // the list only grows, and every order in it is whole as its header says
    if (pedidos.size() < maior)
      throw db::Error(QStringLiteral("a lista encolheu de %1 para %2 pedidos").arg(maior).arg(pedidos.size()));
    maior = int(pedidos.size());
    for (int p : pedidos) {
      const auto capa = docwindow::leCapa(dm.main(), kind, p);
      if (!capa) throw db::Error(QStringLiteral("o pedido %1 da lista não tem capa").arg(p));
      if (capa->cliente != cliente || capa->fornecedor != 10 || capa->pedSeqRep.toInt() <= 0)
        throw db::Error(QStringLiteral("a capa do pedido %1 está incompleta").arg(p));
    }
    if (maior >= alvo || ultima) break;
  }
  diz(QStringLiteral("LEITURAS %1 MAIOR %2").arg(leituras).arg(maior));
  return 0;
}

int elimina(data::DataModule& dm, const QVector<int>& clientes) {
  for (int c : clientes) {
    try {
      registry::cliente::eliminaCliente(dm, c);
      diz(QStringLiteral("ELIMINADO %1").arg(c));
    } catch (const db::Error& e) {
      diz(QStringLiteral("RECUSADO %1 %2").arg(c).arg(QString(e.text()).replace(QLatin1Char('\n'), QLatin1Char(' '))));
    }
  }
  return 0;
}

// A write over the office's main database and this desk's own local one.
int gravaComALocal(data::DataModule& dm, int c) {
  data::Work w(dm, {data::DbKind::Main, data::DbKind::Local});
  w.on(data::DbKind::Main).insert("CLIENTE", {{"CODIGO", c}, {"NOME", QStringLiteral("LOJA %1").arg(c)}, {"SITUACAO", 0}});
  w.on(data::DbKind::Local).insert("BAIDEBCLIEXC", {{"CAMPO", c}, {"DESCRICAO", QStringLiteral("CAMPO %1").arg(c)}});
  w.commit();
  diz(QStringLiteral("GRAVADO %1").arg(c));
  return 0;
}

int gravaInterrompida(data::DataModule& dm, int cliente, int itens) {
  const auto& kind = documents::orderKind();
  const int pedido = documents::reserveNumber(dm, kind);
  try {
    // the rows of a whole order in one transaction over both databases, as
    // the saves that write several tables do
    data::Work w(dm, {kind.database, data::DbKind::Trans});
    const auto rep = w.on(data::DbKind::Trans).read("REPRES", data::Where::eq("CODIGO", 10));
    w.on(data::DbKind::Trans).update("REPRES", data::Where::eq("CODIGO", 10), {{"PEDSEQ", rep->toInt("PEDSEQ") + 1}});
    documents::insertHeader(w.on(kind.database), kind,
                            {{QStringLiteral("PEDIDO"), pedido},
                             {QStringLiteral("CODIGOCLIENTE"), cliente},
                             {QStringLiteral("CODIGOFORNECEDOR"), 10},
                             {QStringLiteral("PEDSEQREP"), rep->toInt("PEDSEQ") + 1}});
    for (int i = 1; i <= itens; ++i) {
      if (i == itens / 2 + 1) {
        diz(QStringLiteral("MEIO %1").arg(pedido));
        std::string linha;
        std::getline(std::cin, linha);
      }
      documents::insertItem(w.on(kind.database), kind,
                            {{QStringLiteral("PEDIDO"), pedido},
                             {QStringLiteral("ITEM"), i},
                             {QStringLiteral("SEQ"), i},
                             {QStringLiteral("FORNECEDOR"), 999},
                             {QStringLiteral("PRODUTO"), QStringLiteral("LIVRE%1").arg(i)}});
    }
    w.commit();
    diz(QStringLiteral("GRAVADO %1").arg(pedido));
  } catch (const db::Error& e) {
    diz(QStringLiteral("FALHOU %1").arg(QString(e.text()).replace(QLatin1Char('\n'), QLatin1Char(' '))));
  }
  // what the order window's header save says on the same connection now
  docwindow::Capa c;
  c.pedido = pedido + 1000;
  c.cliente = cliente;
  c.dataPedido = QDate::currentDate();
  c.fornecedor = QStringLiteral("10");
  c.vendedor = QStringLiteral("3");
  try {
    docwindow::insereCapa(dm, orders::descritorPedido(), c, QString(), false);
    diz(QStringLiteral("CAPA gravada"));
  } catch (const documents::Error& e) {
    diz(QStringLiteral("CAPA %1").arg(QString(e.text()).replace(QLatin1Char('\n'), QLatin1Char(' '))));
  }
  return 0;
}

QString texto(const db::Error& e) { return QString(e.text()).replace(QLatin1Char('\n'), QLatin1Char(' ')); }

int titulos(data::DataModule& dm, int n) {
  for (int i = 0; i < n; ++i) {
    finance::Titulo t;
    t.lancamento = QDate(2025, 3, 10);
    t.codRed = 3;
    t.valorTotal = core::Money::fromInt(300);
    t.condicao = QStringLiteral("30/60/90");
    try {
      const finance::Gravacao g = finance::gravaTitulo(dm, t);
      diz(g.ok() ? QStringLiteral("TITULO %1").arg(g.id) : QStringLiteral("RECUSADO ") + g.recusa);
    } catch (const db::Error& e) {
      diz(QStringLiteral("RECUSADO ") + texto(e));
    }
  }
  return 0;
}

int paga(data::DataModule& dm, int idLanFin) {
  for (const finance::Parcela& p : finance::parcelas(dm.main(), idLanFin)) {
    finance::Pagamento pg;
    pg.idParcela = p.id;
    pg.data = QDate(2025, 4, 10);
    pg.valor = p.valor;
    try {
      const finance::Gravacao g = finance::efetivaPagamento(dm, pg);
      diz(g.ok() ? QStringLiteral("PAGO %1").arg(p.id) : QStringLiteral("RECUSADO %1 %2").arg(p.id).arg(g.recusa));
    } catch (const db::Error& e) {
      diz(QStringLiteral("RECUSADO %1 %2").arg(p.id).arg(texto(e)));
      }
    }
    return 0;
}

int fatura(data::DataModule& dm, const QVector<int>& pedidos) {
  for (int p : pedidos) {
    try {
      const auto r = billing::baixa::lanca(dm, testsupport::postagemInteira(p), [](const QString&) { return ui::Answer::No; });
      diz(r.gravado ? QStringLiteral("FATURADO %1").arg(p) : QStringLiteral("RECUSADO %1 %2").arg(p).arg(r.mensagem));
    } catch (const db::Error& e) {
      diz(QStringLiteral("RECUSADO %1 %2").arg(p).arg(QString(e.text()).replace(QLatin1Char('\n'), QLatin1Char(' '))));
    }
  }
  return 0;
}

int faturaJunto(data::DataModule& dm, const QVector<int>& pedidos, const QString& sufixo, const QString& valor) {
  const bool pensa = !qEnvironmentVariableIsEmpty("REPPELM_ESTACAO_PERGUNTA");
  auto espera = [] {
    std::string linha;
    std::getline(std::cin, linha);
  };
  for (int p : pedidos) {
    diz(QStringLiteral("PRONTA %1").arg(p));
    espera();
    billing::baixa::Baixa b = testsupport::postagemInteira(p);
    b.nf = QString::number(p) + sufixo;
    b.porExcel = false;
    if (!valor.isEmpty()) b.valorEntregue = core::Money::fromInt(valor.toInt());
    try {
      const auto r = billing::baixa::lanca(dm, b, [&](const QString&) {
        if (pensa) {
          diz(QStringLiteral("PERGUNTA"));
          espera();
        }
        return ui::Answer::Yes;
      });
      diz(r.gravado ? QStringLiteral("FATURADO %1").arg(p) : QStringLiteral("RECUSADO %1 %2").arg(p).arg(r.mensagem));
    } catch (const db::Error& e) {
      diz(QStringLiteral("RECUSADO %1 %2").arg(p).arg(texto(e)));
    }
  }
  return 0;
}

}  // namespace

namespace {

// A desk that crashes says where on its error output before it ends, for
// the test that saw it end.
void caiu(int sinal) {
  const char aviso[] = "ESTACAO CAIU:\n";
  ::write(2, aviso, sizeof aviso - 1);
  void* pilha[64];
  backtrace_symbols_fd(pilha, backtrace(pilha, 64), 2);
  ::signal(sinal, SIG_DFL);
  ::raise(sinal);
}

}  // namespace

int main(int argc, char** argv) {
  for (int sinal : {SIGSEGV, SIGBUS, SIGABRT, SIGFPE, SIGILL}) ::signal(sinal, caiu);
  QCoreApplication app(argc, argv);
  const QStringList a = app.arguments();
  auto arg = [&](int i) { return i < a.size() ? a.at(i) : QString(); };
  try {
    QString erro;
    const auto arq = data::readArqDir(QDir::currentPath(), &erro);
    if (!arq) throw db::Error(erro);
    const QString comando = arg(1);
    const QByteArray escritas = qgetenv("REPPELM_ESTACAO_ESCRITAS");
    g_corte = escritas == "conta" ? 0 : escritas.toLong();
    // the start alone: its recovery of writes cut between their phases is
    // what is counted
    const bool soInicio = comando == QLatin1String("inicia");
    g_contando = soInicio && !escritas.isEmpty();
    data::DataModule dm;
    data::DataModule::setInstance(&dm);
    dm.connect(*arq, shell::Settings::databasePassword());
    g_contando = false;
    if (soInicio) {
      if (escritas == "conta") diz(QStringLiteral("ESCRITAS %1").arg(g_escritas.load()));
      diz(QStringLiteral("INICIADA"));
      return 0;
    }
    // what the program's start does before anything else
    data::verificaTabelas(dm);
    if (!qEnvironmentVariableIsEmpty("REPPELM_ESTACAO_SEM_MARCAS"))
      db::execute(dm.main(), QStringLiteral("drop table ") + db::writeMarkTable());
    paraEntreAsFases(dm);
    if (!qEnvironmentVariableIsEmpty("REPPELM_ESTACAO_PRONTA")) {
      diz(QStringLiteral("PRONTA"));
      std::string linha;
      std::getline(std::cin, linha);
    }
    auto executa = [&]() -> int {
      if (comando == QLatin1String("reserva")) return reserva(dm, arg(2).toInt());
      if (comando == QLatin1String("grava")) return grava(dm, codigos(arg(2)), arg(3).toInt());
      if (comando == QLatin1String("pausada")) return pausada(dm, codigos(arg(2)));
      if (comando == QLatin1String("lista")) return lista(dm, arg(2).toInt(), arg(3).toInt());
      if (comando == QLatin1String("elimina")) return elimina(dm, codigos(arg(2)));
      if (comando == QLatin1String("titulos")) return titulos(dm, arg(2).toInt());
      if (comando == QLatin1String("paga")) return paga(dm, arg(2).toInt());
      if (comando == QLatin1String("fatura")) return fatura(dm, codigos(arg(2)));
      if (comando == QLatin1String("fatura-junto")) return faturaJunto(dm, codigos(arg(2)), arg(3), arg(4));
      if (comando == QLatin1String("grava-com-a-local")) return gravaComALocal(dm, arg(2).toInt());
      if (comando == QLatin1String("grava-interrompida")) return gravaInterrompida(dm, arg(2).toInt(), arg(3).toInt());
      diz(QStringLiteral("ERRO comando desconhecido: ") + comando);
      return 2;
    };
    g_contando = !escritas.isEmpty();
    const int status = executa();
    g_contando = false;
    if (escritas == "conta") diz(QStringLiteral("ESCRITAS %1").arg(g_escritas.load()));
    if (g_meia) {
      diz(QStringLiteral("MEIA"));
      morre();
    }
    return status;
  } catch (const db::Error& e) {
    diz(QStringLiteral("ERRO ") + QString(e.text()).replace(QLatin1Char('\n'), QLatin1Char(' ')));
  } catch (const documents::Error& e) {
    diz(QStringLiteral("ERRO ") + QString(e.text()).replace(QLatin1Char('\n'), QLatin1Char(' ')));
  }
  // the transfer database cut off fails what comes after the commit too
  if (g_meia) {
    diz(QStringLiteral("MEIA"));
    morre();
  }
  return 1;
}
