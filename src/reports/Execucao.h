#pragma once
#include <array>
#include <QFutureWatcher>
#include <QObject>
#include <atomic>
#include <functional>

#include "platform/db/Db.h"
#include "reports/Relatorio.h"

namespace data {
class DataModule;
}

namespace reports {

// A run whose figures pass what money keeps (values stored beyond the limit
// of the fields, before the fields had it) stops with this, in place of the
// arithmetic's own words.
inline const QString kValoresForaDoLimite = QStringLiteral(
    "Há valores gravados além do limite de 999.999.999,99 (lançados antes de os campos terem limite): o relatório "
    "não pode somá-los. Corrija esses lançamentos e gere o relatório de novo.");
// The same naming where the routine met one: "Há valores gravados além do
// limite de 999.999.999,99 (...): título LIM133, 900.000.000.000.000,00. O
// relatório não pode somá-los. ..."
QString valoresForaDoLimite(const QString& onde, const QString& valor);

// One run of a gathering routine at a time, on a worker thread with its own
// connections on the data module's databases. The user-interface thread
// stays free (the window keeps painting and its cancel stays clickable);
// the cancel stops the routine at its next batch; destroying the runner
// cancels and waits.
class Execucao : public QObject {
  Q_OBJECT
 public:
  enum class Estado { Pronto, Cancelado, Erro };
  struct Resultado {
    Estado estado = Estado::Pronto;
    QVector<Linha> linhas;
    QString erro;
    QStringList avisos;  // the routine's Contexto::avisos
    QVector<Coluna> colunas = {};  // the routine's Contexto::colunas
    QMap<QString, Valor> resumo = {};  // the routine's Contexto::resumo
    // Per column, the values whose texts may be the widest (the largest
    // and the smallest figure, the longest texts, a date), found here on
    // the worker: the grid sizes its columns without walking the rows.
    QVector<QVector<Valor>> maisLargos = {};
    // The sums of the run's columns marked total (Tabela::totais), made
    // here on the worker while the rows are fresh in its memory.
    Linha totais = {};
  };
  using Coleta = std::function<QVector<Linha>(const Filtros&, Contexto&)>;

  explicit Execucao(data::DataModule& dm, QObject* parent = nullptr);
  ~Execucao() override;

  bool rodando() const { return m_rodando; }
  // Starts a run; false while one is running. fim runs in this thread when
  // the run ends, however it ends.
  // colunas: the run's columns unless the routine decides them.
  bool inicia(const Coleta& coleta, const Filtros& filtros, std::function<void(Resultado)> fim,
              QVector<Coluna> colunas = {});
  // Asks the routine to stop: at its next batch, and its statement running
  // now at once (a report's statement can run minutes before a row comes).
  void cancela();
  // Waits for the run to end (its fim is not called).
  void espera();

  // Runs a routine on connections of its own on dm's databases, in the
  // calling thread: what the worker does, and what the benchmark measures.
  // letras: the printed rows' letter widths (largurasDasLetras), measured
  // on the window's thread; null, measured here.
  // colunas: the run's columns unless the routine decides them (their
  // totals summed here when given).
  static Resultado roda(data::DataModule& dm, const Coleta& coleta, const Filtros& filtros,
                        const std::atomic<bool>* cancelado = nullptr, const std::array<double, 257>* letras = nullptr,
                        const QVector<Coluna>* colunas = nullptr, db::Interrupcao* interrupcao = nullptr);

 private:
  data::DataModule& m_dm;
  QFutureWatcher<Resultado> m_watcher;
  std::atomic<bool> m_cancelado{false};
  db::Interrupcao m_interrupcao;
  bool m_rodando = false;
  std::function<void(Resultado)> m_fim;
};

}  // namespace reports
