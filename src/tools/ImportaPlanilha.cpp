/*
 * Runs a sheet import: grid rows are read through the column map, handed to a Regra and tallied by
 * the Desfecho it returns, inside one transaction. executa and executaAParte share executaSemMedir
 * and differ in the connections used; both measure the table after a kept run. The rule's hooks
 * follow the order inicia, linha, termina, commit, depoisDeGravar, with abandona in place of the
 * last steps when nothing is kept. The rest turns the result into a message and a workbook of
 * refusals, and gives rules width checks, conversions and key numbering through ProximaChave.
 */
#include "tools/ImportaPlanilha.h"

#include <cmath>

#include "app/MapaPlanilha.h"
#include "data/Codigos.h"
#include "data/DataModule.h"
#include "data/Estatisticas.h"
#include "data/Tables.h"
#include "platform/core/CpfCnpj.h"

namespace tools::importacao {

LinhaPlanilha leLinha(const excel::Folha& folha, const QHash<int, int>& mapa, int n, int linha) {
  LinhaPlanilha l;
  l.linha = linha;
  l.campos.reserve(n);
  for (int k = 1; k <= n; ++k) l.campos << folha.campo(linha, app::planilha::coluna(mapa, k));
  return l;
}

std::optional<QString> confereInicio(const excel::Folha& folha, const QHash<int, int>& mapa, int primeiraLinha,
                                     const QString& item) {
  if (folha.campo(primeiraLinha - 1, app::planilha::coluna(mapa, 1)).isEmpty())
    return app::planilha::mensagemTabela(item);
  return std::nullopt;
}

// Work takes its databases as an initializer_list, whose length is fixed in the source, so each
// size has its case. None, or more than three, throws, which executaSemMedir turns into an Erro.
std::unique_ptr<data::Work> abreWork(data::DataModule& dm, const QVector<data::DbKind>& b) {
  switch (b.size()) {
    case 1: return std::make_unique<data::Work>(dm, std::initializer_list<data::DbKind>{b[0]});
    case 2: return std::make_unique<data::Work>(dm, std::initializer_list<data::DbKind>{b[0], b[1]});
    case 3: return std::make_unique<data::Work>(dm, std::initializer_list<data::DbKind>{b[0], b[1], b[2]});
    default: throw std::logic_error("importação sem banco de dados");
  }
}

QString Regra::comoExistentes() const { return kJaCadastradas; }

namespace {

Resultado executaSemMedir(data::DataModule& dm, const excel::Folha& folha, const QHash<int, int>& mapa, int nCampos,
                          int primeiraLinha, Regra& regra, const std::atomic<bool>* cancelado, Andamento* andamento) {
  Resultado r;
  r.comoExistentes = regra.comoExistentes();
  // Grid row of the first data row: 2 becomes 1, and 0 or less starts at the top. With 10 rows in
  // the sheet the total is then 9.
  const int inicio = qMax(0, primeiraLinha - 1);
  if (andamento) {
    andamento->total = qMax(0, folha.linhas() - inicio);
    andamento->feitas = 0;
  }
  int linha = inicio;
  // nothing of the run is kept: only the row where it stopped is told
  const auto falha = [&](const QString& texto) {
    Resultado f;
    f.estado = Resultado::Estado::Erro;
    // After the loop linha equals folha.linhas(), so a failure in termina or commit is held to the
    // last row: with 10 rows, min(10, 9) + 1 gives 10.
    f.linha = qMin(linha, folha.linhas() - 1) + 1;
    f.erro = texto;
    return f;
  };
  std::unique_ptr<data::Work> w;
  // nothing of the run kept: what the rule took outside its transaction
  // goes back before the transaction is dropped (the connection may be gone)
  const auto abandona = [&] {
    if (!w) return;
    try {
      // A failure here is swallowed so that the first error, or the cancel, is what gets reported.
      regra.abandona(*w);
    } catch (const std::exception&) {
    }
  };
  try {
    w = abreWork(dm, regra.bancos());
    regra.linhasDaFolha = qMax(0, folha.linhas() - inicio);
    regra.inicia(dm, *w);
    for (; linha < folha.linhas(); ++linha) {
      if (cancelado && *cancelado) {
        r.estado = Resultado::Estado::Cancelado;
        r.linha = linha + 1;
        abandona();
        return r;  // the Work's end drops every row written
      }
      const LinhaPlanilha l = leLinha(folha, mapa, nCampos, linha);
      const Desfecho d = regra.linha(*w, l);
      if (andamento) andamento->feitas = linha - inicio + 1;
      // Tested before the switch because a break inside it would leave the switch and not the
      // loop. The marked row is not counted, and the run goes on to termina and commit.
      if (d.tipo == Desfecho::Tipo::Fim) {
        r.estado = Resultado::Estado::Fim;
        r.linha = linha + 1;
        break;
      }
      switch (d.tipo) {
        case Desfecho::Tipo::Gravada: ++r.gravadas; break;
        case Desfecho::Tipo::Ignorada: ++r.ignoradas; break;
        case Desfecho::Tipo::Existente: ++r.existentes; break;
        case Desfecho::Tipo::Recusada: r.recusas.push_back({linha + 1, regra.chave(l), d.motivo}); break;
        case Desfecho::Tipo::Fim: break;
      }
    }
    // A cancel raised during the last row still drops the run, as nothing is committed yet; once
    // an end mark was met it is ignored.
    if (cancelado && *cancelado && r.estado != Resultado::Estado::Fim) {
      r.estado = Resultado::Estado::Cancelado;
      r.linha = linha + 1;
      abandona();
      return r;
    }
    regra.termina(*w);
    w->commit();
  } catch (const db::Error& e) {
    abandona();
    return falha(e.text());
  } catch (const std::exception& e) {
    abandona();
    return falha(QString::fromUtf8(e.what()));
  }
  try {
    regra.depoisDeGravar(dm);
  } catch (const db::Error& e) {
    // The rows are already kept, so the failure becomes a warning and estado stays Pronto or Fim.
    r.aviso = e.text();
  } catch (const std::exception& e) {
    r.aviso = QString::fromUtf8(e.what());
  }
  return r;
}

// On the program's data module (not the run's own connections, which end
// with the run): the measuring goes on after it.
void medeDepoisDaImportacao(data::DataModule& dm, const Regra& regra, const Resultado& r) {
  if (r.gravou() && r.gravadas > 0 && !regra.tabela().isEmpty())
    data::estatisticas::depoisDeGravar(dm, {{regra.tabela(), r.gravadas}});
}

}  // namespace

Resultado executa(data::DataModule& dm, const excel::Folha& folha, const QHash<int, int>& mapa, int nCampos,
                  int primeiraLinha, Regra& regra, const std::atomic<bool>* cancelado, Andamento* andamento) {
  const Resultado r = executaSemMedir(dm, folha, mapa, nCampos, primeiraLinha, regra, cancelado, andamento);
  medeDepoisDaImportacao(dm, regra, r);
  return r;
}

std::unique_ptr<data::DataModule> conexoesProprias(data::DataModule& dm) {
  auto p = std::make_unique<data::DataModule>();
  p->main().open(dm.main().database(), dm.password());
  p->trans().open(dm.trans().database(), dm.password());
  p->local().open(dm.local().database(), dm.password());
  return p;
}

Resultado executaAParte(data::DataModule& dm, const excel::Folha& folha, const QHash<int, int>& mapa, int nCampos,
                        int primeiraLinha, Regra& regra, const std::atomic<bool>* cancelado, Andamento* andamento) {
  std::unique_ptr<data::DataModule> proprio;
  try {
    proprio = conexoesProprias(dm);
  } catch (const db::Error& e) {
    Resultado r;
    r.estado = Resultado::Estado::Erro;
    // No row was reached and the rule was not called, so the first data row is named.
    r.linha = primeiraLinha;
    r.erro = e.text();
    return r;
  }
  const Resultado r = executaSemMedir(*proprio, folha, mapa, nCampos, primeiraLinha, regra, cancelado, andamento);
  proprio.reset();
  medeDepoisDaImportacao(dm, regra, r);
  return r;
}

QString mensagemFinal(const Resultado& r) {
  switch (r.estado) {
    case Resultado::Estado::Cancelado:
      return QStringLiteral("IMPORTAÇÃO CANCELADA NA LINHA %1 DA PLANILHA - NADA FOI GRAVADO").arg(r.linha);
    case Resultado::Estado::Erro:
      return QStringLiteral("ERRO NA LINHA %1 DA PLANILHA - NADA FOI GRAVADO: %2").arg(r.linha).arg(r.erro);
    case Resultado::Estado::Fim:
    case Resultado::Estado::Pronto: break;
  }
  QString t;
  // Writing nothing is reported as such when rows were refused or already there; a sheet with
  // ignored rows alone still reads as a success. With 0 written and 5 existing, this text is
  // followed by the count of 5.
  if (r.gravadas == 0 && (r.existentes > 0 || !r.recusas.isEmpty()))
    t = r.recusas.isEmpty() ? QStringLiteral("NENHUMA LINHA FOI GRAVADA")
                            : QStringLiteral("NENHUMA LINHA FOI GRAVADA - %1 RECUSADA(S): VEJA A PLANILHA DAS RECUSAS")
                                  .arg(r.recusas.size());
  else if (r.recusas.isEmpty())
    t = QStringLiteral("IMPORTAÇÃO EFETUADA COM SUCESSO");
  else
    t = QStringLiteral("IMPORTAÇÃO EFETUADA - %1 LINHA(S) GRAVADA(S), %2 RECUSADA(S): VEJA A PLANILHA DAS RECUSAS")
            .arg(r.gravadas)
            .arg(r.recusas.size());
  // a second run of the same sheet must not read as if it did the work again
  if (r.existentes > 0)
    t += QStringLiteral(" - %1 LINHA(S) %2")
             .arg(r.existentes)
             .arg(r.comoExistentes.isEmpty() ? kJaCadastradas : r.comoExistentes);
  if (!r.aviso.isEmpty()) t += QStringLiteral(" - ATENÇÃO: ") + r.aviso;
  return t;
}

excel::NovaPlanilha planilhaRecusas(const QString& titulo, const QVector<Recusa>& recusas) {
  excel::NovaPlanilha p(QStringLiteral("Recusas"));
  p.texto(1, 1, titulo, true);
  p.texto(2, 1, QStringLiteral("LINHA"), true);
  p.texto(2, 2, QStringLiteral("CHAVE"), true);
  p.texto(2, 3, QStringLiteral("MOTIVO"), true);
  int l = 3;
  for (const Recusa& r : recusas) {
    p.numero(l, 1, r.linha, excel::Formato::Inteiro);
    p.texto(l, 2, r.chave);
    p.texto(l, 3, r.motivo);
    ++l;
  }
  return p;
}

Larguras::Larguras(const QString& tabela) {
  for (const data::ColumnDef& c : data::tableDef(tabela).columns)
    if (c.isText() && c.length > 0) m_largura.insert(c.name, c.length);
}

// Stops at the first value too long, so one column is named per call. In a column of 80, 80
// characters pass and 81 are refused; nulls and columns without a known width are skipped.
std::optional<QString> Larguras::excede(const data::Values& valores) const {
  for (const auto& [coluna, valor] : valores.items()) {
    const auto it = m_largura.constFind(coluna);
    if (it == m_largura.constEnd() || valor.isNull()) continue;
    if (valor.toString().size() > *it) return QStringLiteral("%1 COM MAIS DE %2 CARACTERES").arg(coluna).arg(*it);
  }
  return std::nullopt;
}

std::optional<QString> excedeColunas(const QString& tabela, const data::Values& valores) {
  return Larguras(tabela).excede(valores);
}

QString semSeparadores(const QString& registro) {
  QString t = registro == core::kCnpjVazio ? QStringLiteral("00.000.000/0000-00") : registro;
  if (const auto p = t.indexOf(QLatin1Char('/')); p >= 0) t.remove(p, 1);
  // Up to three dots, one per pass; the zero CNPJ has two, so the third pass finds none and the
  // result is fourteen zeros.
  for (int i = 0; i < 3; ++i)
    if (const auto p = t.indexOf(QLatin1Char('.')); p >= 0) t.remove(p, 1);
  if (const auto p = t.indexOf(QLatin1Char('-')); p >= 0) t.remove(p, 1);
  return t;
}

std::optional<int> inteiro(const QString& texto) {
  const auto n = excel::numeroDeTexto(texto);
  // The range is tested before the cast, since converting a double outside int is undefined.
  // "12,5" fails against its floor of 12, and -2147483648 is refused too because the limit is on
  // the absolute value.
  if (!n || *n != std::floor(*n) || std::abs(*n) > 2147483647.0) return std::nullopt;
  return int(*n);
}

ProximaChave::ProximaChave(data::Records& r, QString tabela, QString coluna, data::Where escopo, int linhas)
    : m_r(r), m_tabela(std::move(tabela)), m_coluna(std::move(coluna)), m_escopo(std::move(escopo)), m_linhas(linhas) {}

// Tries keys until the table accepts one. m_ultima moves on with each refused key, while m_gravada
// changes only when a row is written, which is what devolveSobras needs.
int ProximaChave::insere(data::Values valores) {
  // A scoped key, or a column without a sequence, is counted from the highest key instead of
  // drawn.
  const bool sorteada = m_escopo.isEmpty() && !data::codigos::sequencia(m_tabela, m_coluna).isEmpty();
  auto proxima = [&]() -> int {
    if (sorteada) {
      // the run's codes drawn in one step at its first row
      if (!m_sorteou) {
        // Set before the draw, so a draw that yields nothing is not asked for again; m_ate then
        // stays at -1 and codes are drawn one at a time.
        m_sorteou = true;
        if (const auto de = m_r.drawKeys(m_tabela, m_coluna, std::max(1, m_linhas))) {
          m_de = m_proxima = *de;
          m_ate = *de + std::max(1, m_linhas) - 1;
        }
      }
      if (m_proxima <= m_ate) return m_proxima++;
      // more than drawn (codes another desk typed among them)
      if (const auto k = m_r.drawKey(m_tabela, m_coluna, m_ultima.value_or(0))) return *k;
    }
    // One less, because the return adds it back: a next key of 8 stores 7 and gives 8. If 8 is
    // refused, m_ultima becomes 8 and 9 follows.
    if (!m_ultima) m_ultima = m_r.nextKey(m_tabela, m_coluna, m_escopo) - 1;
    return *m_ultima + 1;
  };
  // a key another workstation took meanwhile is refused by the table's key,
  // or held by its import still running: the next one is tried
  for (int tentativa = 0;; ++tentativa) {
    const int chave = proxima();
    valores.set(m_coluna, chave);
    try {
      m_r.insert(m_tabela, valores);
      m_ultima = chave;
      m_gravada = chave;
      return chave;
    } catch (const db::Error& e) {
      const bool tomada = e.isKeyViolation() || e.kind() == db::Error::Kind::Conflict;
      if (!tomada || tentativa >= 100000) throw;
      m_ultima = chave;
    }
  }
}

// With 101 to 150 drawn and 120 the last kept, 121 to 150 go back. If no row kept a drawn code,
// those not yet handed out go back; if the last kept lies past 150, m_proxima is 151 and nothing
// does.
void ProximaChave::devolveSobras() {
  if (!m_sorteou || m_ate < m_de) return;
  // past the last code a row kept, or none of them
  const int de = m_gravada && *m_gravada >= m_de && *m_gravada <= m_ate ? *m_gravada + 1 : m_proxima;
  if (de <= m_ate) m_r.returnKeys(m_tabela, m_coluna, de, m_ate);
  // An empty range makes a second call do nothing and sorteadas return nullopt.
  m_ate = m_de - 1;
}

// Gives back codes that rows were written under as well, so it belongs to a run whose rows are
// dropped.
void ProximaChave::devolveTodas() {
  if (!m_sorteou || m_ate < m_de) return;
  m_r.returnKeys(m_tabela, m_coluna, m_de, m_ate);
  m_ate = m_de - 1;
}

}  // namespace tools::importacao
