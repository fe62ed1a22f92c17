// The product lookup (033) over 50,000 products of one manufacturer: one
// keystroke of its incremental search, typed in the product grid as a user
// does (the list narrowed in memory, the grid redrawn, the details and
// picture of the new current product read). Target: under 30 ms.
#include <QApplication>
#include <QKeyEvent>
#include <QTableView>
#include <benchmark/benchmark.h>

#include "Mede.h"
#include "registry/productlookup/RepIteDet033.h"
#include "support/TestEnv.h"

// Its own namespace: the files of this program are compiled in batches.
namespace bench_product_lookup {

namespace {

constexpr int kProducts = 50000;

const char* const kTipo[] = {"SAPATO", "BOTA", "SANDALIA", "TENIS", "CHINELO", "SAPATILHA", "MOCASSIM", "TAMANCO"};
const char* const kMaterial[] = {"COURO", "CAMURCA", "VERNIZ", "LONA", "SINTETICO", "NOBUCK"};
const char* const kCor[] = {"PRETO", "MARROM", "BRANCO", "AZUL", "VERMELHO", "CARAMELO", "NUDE", "PRATA", "OURO"};

struct Lookup {
  testsupport::TestInstallation inst;
  std::unique_ptr<TRepForDet033> w;

  Lookup() {
    auto& t = inst.dm().trans();
    {
      db::Query r(t, QStringLiteral("insert into REPRES (CODIGO, NOME, DIRFIG) values (1, 'FABRICA', :D)"));
      r.bind(QStringLiteral("D"), inst.folder()).exec();
    }
    {
      db::Transaction tr(t);
      db::Query q(t, QStringLiteral("insert into PRODUTO (COD_LINHA, COD_CLASSE, SEQ_USUARIO, COD_DA_FABRICA, "
                                    "DESCRICAO, LINHA, PRECO_VENDA, PERCIPI, SUBTRI, ATIVADO, COD_BARRA, SEQTAM) "
                                    "values (1, :C, :S, :F, :D, :L, :P, 5, 0, 0, :B, 1)"));
      for (int i = 1; i <= kProducts; ++i) {
        q.bind(QStringLiteral("C"), i % 40)
            .bind(QStringLiteral("S"), i)
            .bind(QStringLiteral("F"), QStringLiteral("%1-%2").arg(QChar(u'A' + i % 26)).arg(i, 6, 10, QLatin1Char('0')))
            .bind(QStringLiteral("D"), QStringLiteral("%1 %2 %3 REF %4")
                                           .arg(QString::fromLatin1(kTipo[i % 8]),
                                                QString::fromLatin1(kMaterial[(i / 8) % 6]),
                                                QString::fromLatin1(kCor[(i / 48) % 9]))
                                           .arg(i))
            .bind(QStringLiteral("L"), QStringLiteral("COLECAO %1").arg(i % 12))
            .bind(QStringLiteral("P"), 10.0 + i % 500)
            .bind(QStringLiteral("B"), QStringLiteral("789%1").arg(i, 10, 10, QLatin1Char('0')))
            .exec();
      }
      tr.commit();
    }
    w = std::make_unique<TRepForDet033>();
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->FilRepTra = 1;
    {
      // on the screen before its keys: each key's repaint draws on it
      bench::Pintura p(w.get());
      w->show();
      p.espera();
    }
    tecla(QStringLiteral("S"));  // the first key orders the list by description
  }
  ~Lookup() {
    w->close();
    w.reset();
  }
  void tecla(const QString& texto, int key = 0) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, texto);
    QApplication::sendEvent(w->DBGridPro, &press);
    // the grid repaints what it now shows
    w->DBGridPro->viewport()->repaint();
  }
  // Back to "S" between runs (not timed).
  void volta() {
    while (w->Edit1->text().size() > 1) tecla(QStringLiteral("\b"), Qt::Key_Backspace);
    if (w->Edit1->text().isEmpty()) tecla(QStringLiteral("S"));
  }
  static Lookup& get() {
    static Lookup* l = nullptr;
    if (!l) {
      l = new Lookup;
      qAddPostRoutine([] {
        delete l;
        l = nullptr;
      });
    }
    return *l;
  }
};

// Typing one more letter and taking it back, in turn: "S" <-> "SA" ... each
// iteration is one keystroke on the full 50,000-row list.
void BM_ProductLookupKeystroke(benchmark::State& state) {
  Lookup& l = Lookup::get();
  const QString letras = QStringLiteral("AOEIU");
  int i = 0;
  for (auto _ : state) {
    if (i % 2 == 0) l.tecla(QString(letras[(i / 2) % letras.size()]));
    else l.tecla(QStringLiteral("\b"), Qt::Key_Backspace);
    ++i;
  }
  state.counters["rows"] = l.w->catalogo().size();
  state.counters["of"] = l.w->catalogo().total();
  l.volta();
}
BENCHMARK(BM_ProductLookupKeystroke)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// A narrowing word typed to the end ("SAPATO COURO PRETO") and erased back to
// its first letter: keystrokes that leave few rows.
void BM_ProductLookupWord(benchmark::State& state) {
  Lookup& l = Lookup::get();
  const QString palavra = QStringLiteral("APATO COURO PRETO");  // after the "S" already typed
  int i = 0;
  const int n = int(palavra.size());
  for (auto _ : state) {
    const int passo = i % (2 * n);
    if (passo < n) l.tecla(QString(palavra[passo]));
    else l.tecla(QStringLiteral("\b"), Qt::Key_Backspace);
    ++i;
  }
  l.volta();
}
BENCHMARK(BM_ProductLookupWord)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

}  // namespace bench_product_lookup
