#include "reports/Saidas.h"

#include <QMap>
#include <QSet>
#include <QStringEncoder>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QThreadPool>
#include <algorithm>
#include <array>
#include <vector>
#include <cstdio>

#include "app/FormBuilder.h"
#include "platform/excel/NovaPlanilha.h"
#include "platform/report/Report.h"

namespace reports {

namespace {

const QString kFonte = QStringLiteral("Arial");

// The memo of the printed title each standard filter's caption goes to.
QString memoDoFiltro(Filtro f) {
  switch (f) {
    case Filtro::Representada: return QStringLiteral("FilRepR");
    case Filtro::Cliente: return QStringLiteral("FilCliR");
    case Filtro::Vendedor: return QStringLiteral("FilVenR");
    case Filtro::Regiao: return QStringLiteral("FilRegR");
    case Filtro::Grupo: return QStringLiteral("FilGruR");
    case Filtro::Segmento: return QStringLiteral("FilSegR");
    case Filtro::Classe: return QStringLiteral("FilClaR");
    case Filtro::Colecao: return QStringLiteral("FilColR");
    case Filtro::Produto: return QStringLiteral("FilProR");
    case Filtro::Cidade: return QStringLiteral("FilCidR");
    case Filtro::Estado: return QStringLiteral("FilUfR");
  }
  return QString();
}

QString falhaAoGravar(const QString& arquivo, const QString& motivo) {
  return QStringLiteral("Não foi possível gravar o arquivo ") + QDir::toNativeSeparators(arquivo) +
         (motivo.isEmpty() ? QString() : QStringLiteral(": ") + motivo);
}

// A name beside the file, in its folder, for writing before the move.
QString vizinho(const QString& arquivo) {
  const QFileInfo fi(arquivo);
  return fi.absoluteDir().filePath(QLatin1Char('.') + fi.fileName() + QStringLiteral(".parcial"));
}

bool moveNoLugar(const QString& de, const QString& para, QString* erro) {
  // rename replaces the old file in one step: a reader sees the old file or
  // the new one, never half of one
  if (std::rename(QFile::encodeName(de).constData(), QFile::encodeName(para).constData()) == 0) return true;
  QFile::remove(de);
  if (erro) *erro = falhaAoGravar(para, QString::fromLocal8Bit(std::strerror(errno)));
  return false;
}

// The type of the rows and totals, unless the columns need the page smaller.
constexpr double kPontos = 8;

// The texts of the widest of the values at position i of some rows: the
// largest and the most negative (digits are of one width), and the longest
// text among them.
QStringList maisLargos(const Coluna& col, const QVector<Linha>& linhas, int i) {
  auto numero = [](const Valor& v) -> std::optional<core::Money> {
    if (const auto* m = std::get_if<core::Money>(&v)) return *m;
    if (const auto* d = std::get_if<double>(&v)) return core::Money::fromDouble(*d);
    if (const auto* n = std::get_if<qint64>(&v)) return core::Money::fromInt(*n);
    return std::nullopt;
  };
  const Valor* maior = nullptr;
  const Valor* menor = nullptr;
  core::Money max, min;
  QString texto;
  for (const Linha& l : linhas) {
    const Valor& v = l[i];
    if (const auto* s = std::get_if<QString>(&v)) {
      if (s->size() > texto.size()) texto = *s;
    } else if (const auto x = numero(v)) {
      if (!maior || *x > max) maior = &v, max = *x;
      if (!menor || *x < min) menor = &v, min = *x;
    }
  }
  QStringList out{texto};
  for (const Valor* v : {maior, menor})
    if (v) out << Tabela::formata(*v, col);
  return out;
}

// The millimetres the widest text of a text column takes (a column that
// tells the rows apart prints it whole; a free text may have the page's
// room left for it): the widest few by their letters' widths (the run's worker found
// them, or they are found here) measured whole; an order number per row
// measured was 196,000 texts on the window's thread.
double larguraDaChave(const Tabela& t, int i) {
  const report::Font fonte = report::Font::pt(kFonte, kPontos);
  double w = 0;
  if (t.maisLargos.size() == t.colunas.size()) {
    for (const Valor& v : t.maisLargos[i])
      if (const auto* s = std::get_if<QString>(&v)) w = std::max(w, report::textWidth(fonte, *s));
    return w + 0.2;
  }
  constexpr int kMedidos = 16;
  const LargurasDasLetras& letras = largurasDasLetras();
  // the widest by the reckoning, widest first
  std::vector<std::pair<double, const QString*>> largos;
  for (const Linha& l : t.linhas) {
    const auto* s = std::get_if<QString>(&t.valor(l, i));
    if (!s) continue;
    const double r = larguraReckonada(letras, *s);
    if (int(largos.size()) == kMedidos && r <= largos.back().first) continue;
    if (std::any_of(largos.begin(), largos.end(), [s](const auto& p) { return *p.second == *s; })) continue;
    const auto em =
        std::upper_bound(largos.begin(), largos.end(), r, [](double a, const auto& p) { return a > p.first; });
    largos.insert(em, {r, s});
    if (int(largos.size()) > kMedidos) largos.pop_back();
  }
  for (const auto& p : largos) w = std::max(w, report::textWidth(fonte, *p.second));
  return w + 0.2;
}

// The groups of one level of a grouped report, in the rows' order: group
// k ends before row fim[k] and sums soma[k] (the table's totals over it).
struct Grupos {
  std::vector<int> fim;
  QVector<Linha> soma;
  const Linha& de(int linha) const {
    const auto k = std::upper_bound(fim.begin(), fim.end(), linha) - fim.begin();
    return soma[qsizetype(std::min<std::ptrdiff_t>(k, soma.size() - 1))];
  }
};

// Two values of a column print the same text (as the engine tells its
// groups apart): equal values do, two texts by their letters, other
// values by their printed texts.
bool mesmoTexto(const Valor& a, const Valor& b, const Coluna& c) {
  if (a.index() == b.index()) {
    if (const auto* x = std::get_if<QString>(&a)) return *x == std::get<QString>(b);
    if (a == b) return true;
  }
  return Tabela::formata(a, c) == Tabela::formata(b, c);
}

// The totals of the whole table and the groups of each level, in one walk
// of the rows (over 200,000 rows each walk costs its reads of memory: the
// totals, then each level's groups and their sums, took several): the
// rows summed into the innermost level's groups, each outer group the sum
// of the inner ones it holds, the whole table's the run's worker's sums
// when it made them. A row starts a group of level n where the text of any
// of the columns grupos[0..n] differs from the row before.
struct Somas {
  Linha total;
  QVector<Grupos> grupos;
};

Linha somaDasLinhas(const QVector<Linha>& parcelas, const Tabela& t) {
  Linha soma(t.colunas.size());
  for (int c = 0; c < t.colunas.size(); ++c) {
    if (!t.colunas[c].total) continue;
    if (t.colunas[c].tipo == Tipo::Inteiro) {
      qint64 n = 0;
      for (const Linha& p : parcelas)
        if (const auto* v = std::get_if<qint64>(&p[c])) n += *v;
      soma[c] = n;
    } else {
      core::Money m;
      for (const Linha& p : parcelas)
        if (const auto* v = std::get_if<core::Money>(&p[c])) m += *v;
      soma[c] = m;
    }
  }
  return soma;
}

Somas somasDe(const Tabela& t, const QVector<int>& grupos) {
  Somas out;
  const int n = int(t.linhas.size());
  const int niveis = int(grupos.size());
  if (niveis == 0 || n == 0) {
    out.total = t.totais();
    out.grupos.resize(niveis);
    return out;
  }
  // per row where a group of each level starts: the innermost level's
  // groups are walked, each noting the outermost level it starts
  Tabela::Somador dentro(t);
  QVector<Linha> somasDentro;
  std::vector<int> fimDentro, nivelDoInicio;
  QVector<int> posicoes;
  for (const int g : grupos) posicoes << t.posicao(g);
  nivelDoInicio.push_back(0);
  // each row is a block of its own in memory: the rows a few ahead are
  // asked for while this one is read, so their reads overlap (the walk of
  // 200,000 rows waited on memory for most of its 30 ms)
  constexpr int kAdiante = 8;
  QVector<int> somadas;
  for (int c = 0; c < t.colunas.size(); ++c)
    if (t.colunas[c].total) somadas << t.posicao(c);
  const auto pede = [&](int l) {
    if (l >= n) return;
    const Valor* v = t.linhas[l].constData();
    for (const int p : posicoes) __builtin_prefetch(v + p);
    for (const int p : somadas) __builtin_prefetch(v + p);
  };
  for (int l = 0; l < kAdiante; ++l) pede(l);
  for (int l = 0; l < n; ++l) {
    pede(l + kAdiante);
    const Linha& linha = t.linhas[l];
    if (l > 0) {
      const Linha& antes = t.linhas[l - 1];
      int k = 0;
      while (k < niveis && mesmoTexto(linha[posicoes[k]], antes[posicoes[k]], t.colunas[grupos[k]])) ++k;
      if (k < niveis) {
        fimDentro.push_back(l);
        somasDentro << dentro.linha();
        dentro.zera();
        nivelDoInicio.push_back(k);
      }
    }
    dentro.soma(linha);
  }
  fimDentro.push_back(n);
  somasDentro << dentro.linha();
  out.grupos.resize(niveis);
  out.grupos[niveis - 1].fim = fimDentro;
  out.grupos[niveis - 1].soma = somasDentro;
  // an outer level's group: the inner groups from one that starts it to
  // the next that starts another of its level or an outer one
  for (int nivel = niveis - 2; nivel >= 0; --nivel) {
    Grupos& g = out.grupos[nivel];
    QVector<Linha> parcelas;
    for (size_t k = 0; k < fimDentro.size(); ++k) {
      parcelas << somasDentro[qsizetype(k)];
      const bool fecha = k + 1 == fimDentro.size() || nivelDoInicio[k + 1] <= nivel;
      if (!fecha) continue;
      g.fim.push_back(fimDentro[k]);
      g.soma << somaDasLinhas(parcelas, t);
      parcelas.clear();
    }
  }
  out.total = somaDasLinhas(out.grupos[0].soma, t);
  return out;
}

// The millimetres the widest figure or date of column i takes: a date
// dd/mm/yyyy, money at its limit, its own widest values and, in bold, its
// totals and its groups'. A text column prints what fits, but for one that
// tells the rows apart.
double larguraDasFiguras(const Tabela& t, int i, const Linha& totais, const QVector<Grupos>& grupos) {
  const Coluna& col = t.colunas[i];
  if (col.tipo == Tipo::Texto) return col.chave ? larguraDaChave(t, i) : 0;
  // the run's worker found the widest values: the rows are not walked here
  QStringList textos;
  if (t.maisLargos.size() == t.colunas.size())
    for (const Valor& v : t.maisLargos[i]) textos << Tabela::formata(v, col);
  else
    textos = maisLargos(col, t.linhas, t.posicao(i));
  if (col.tipo == Tipo::Data) textos << QStringLiteral("00/00/0000");
  if (col.tipo == Tipo::Dinheiro) textos << dinheiro(core::kValorMaximo, col.casas);
  double w = 0;
  for (const QString& s : textos) w = std::max(w, report::textWidth(report::Font::pt(kFonte, kPontos), s));
  if (col.total) {
    QStringList somas{Tabela::formata(totais[i], col)};
    for (const Grupos& nivel : grupos) somas << maisLargos(col, nivel.soma, i);
    for (const QString& s : somas) w = std::max(w, report::textWidth(report::Font::pt(kFonte, kPontos, true), s));
  }
  // what the engine's rounding of the measure may take
  return w + 0.2;
}

std::unique_ptr<report::Report> monta(const Tabela& t, const Cabecalho& c, const QVector<int>& grupos,
                                      const std::function<QVector<Trecho>(const QString&)>* partes);

}  // namespace

const LargurasDasLetras& largurasDasLetras() {
  static const LargurasDasLetras letras = [] {
    LargurasDasLetras l{};
    const report::Font fonte = report::Font::pt(kFonte, kPontos);
    for (int c = 0; c < 256; ++c) l[size_t(c)] = report::textWidth(fonte, QString(QChar(c)));
    l[256] = *std::max_element(l.begin(), l.end() - 1);
    return l;
  }();
  return letras;
}

double larguraReckonada(const LargurasDasLetras& letras, const QString& texto) {
  double w = 0;
  for (const QChar ch : texto) w += letras[std::min<size_t>(ch.unicode(), 256)];
  return w;
}

QString nomePdf(const QString& prefixo, const QDateTime& quando) {
  QString carimbo = quando.toString(QStringLiteral("dd/MM/yyyyHH:mm:ss"));
  carimbo.remove(QLatin1Char('/')).remove(QLatin1Char(':'));
  return prefixo + carimbo + QStringLiteral(".pdf");
}

QString legenda(const Cabecalho& c, Filtro f) {
  const int i = int(c.tipos.indexOf(f));
  const QString l = i < 0 ? QString() : c.filtros.value(i);
  return l.isEmpty() ? app::kSemFiltro : l;
}

Cabecalho nomeiaSemFiltro(Cabecalho c) {
  static const QMap<Filtro, QString> nomes = {{Filtro::Representada, QStringLiteral("Sem Filtro Representada")},
                                              {Filtro::Cliente, QStringLiteral("Sem Filtro Cliente")},
                                              {Filtro::Vendedor, QStringLiteral("Sem Filtro Vendedor")},
                                              {Filtro::Grupo, QStringLiteral("Sem Filtro GRUPO")},
                                              {Filtro::Regiao, QStringLiteral("Sem Filtro REGIÃO")}};
  for (int i = 0; i < c.filtros.size(); ++i)
    if (c.filtros[i].isEmpty() || c.filtros[i] == QStringLiteral("SEM FILTRO"))
      c.filtros[i] = nomes.value(c.tipos.value(i), c.filtros[i]);
  return c;
}

report::DataSet& dadosComoTexto(report::Report& r, const QString& nome, const Tabela& t) {
  auto& dados = r.addDataSet(nome);
  QStringList campos;
  for (const Coluna& col : t.colunas) campos << col.campo;
  dados.setFields(campos);
  // read from the table's own rows (shared, not copied), each text made
  // when the engine reaches its cell: 100,000 customers of 45 columns made
  // as texts at once held the window half a second and took 600 MB
  auto fonte = std::make_shared<const Tabela>(t);
  dados.setRows(int(t.linhas.size()), [fonte](int l, int c) -> QVariant { return fonte->texto(l, c); });
  return dados;
}

report::Font fonteDoGrupo() { return report::Font::pt(kFonte, 9, true); }

double larguraDoGrupo(int nivel, double larguraUtil) {
  return larguraUtil - 4.0 * nivel - 2 * report::Memo(QString(), QRectF(), QString()).gapX;
}

QString juntaTrechos(const QVector<Trecho>& partes) {
  QString t;
  for (const Trecho& p : partes) t += p.texto;
  return t;
}

QString linhaQueCabe(const QVector<Trecho>& partes, const report::Font& fonte, double largura) {
  const auto mede = [&](const QString& t) { return report::textWidth(fonte, t); };
  QVector<Trecho> out = partes;
  // what the rounding of the measure may take
  const double cabe = largura - 0.3;
  while (mede(juntaTrechos(out)) > cabe) {
    // the widest free part, cut down to the next widest (or as far as the
    // line needs), so the names share what is cut
    int maior = -1;
    double largo = 0, seguinte = 0;
    for (int i = 0; i < out.size(); ++i) {
      if (!out[i].livre || out[i].texto.isEmpty()) continue;
      const double w = mede(out[i].texto);
      if (maior < 0 || w > largo) {
        seguinte = std::max(seguinte, largo);
        maior = i, largo = w;
      } else {
        seguinte = std::max(seguinte, w);
      }
    }
    if (maior < 0) break;  // nothing free is left to cut
    QString& t = out[maior].texto;
    const double alvo = std::max(largo - (mede(juntaTrechos(out)) - cabe), seguinte);
    qsizetype n = t.size() - 1;
    while (n > 0 && mede(t.left(n)) > alvo) --n;
    t = t.left(n).trimmed();
  }
  return juntaTrechos(out);
}

std::unique_ptr<report::Report> relatorioPadrao(const Tabela& t, const Cabecalho& c, const QVector<int>& grupos,
                                                const std::function<QVector<Trecho>(const QString&)>& partes) {
  return monta(t, c, grupos, &partes);
}

Cabeca cabecaQueCabe(const QString& titulo, double largura, double pontos) {
  // the memo's inner margins, both sides
  const double cabe = largura - 4 * 25.4 / 96;
  const auto mede = [](const QString& texto, double pt) {
    return report::textWidth(report::Font::pt(kFonte, pt, true), texto);
  };
  if (mede(titulo, pontos) <= cabe) return {{titulo}, pontos};
  // two lines, broken at the blank that balances them best
  const QStringList palavras = titulo.split(QLatin1Char(' '), Qt::SkipEmptyParts);
  for (double pt = pontos; pt >= 5.5; pt -= 0.5) {
    for (int corte = 1; corte < palavras.size(); ++corte) {
      const QString a = palavras.mid(0, corte).join(QLatin1Char(' '));
      const QString b = palavras.mid(corte).join(QLatin1Char(' '));
      if (mede(a, pt) <= cabe && mede(b, pt) <= cabe) return {{a, b}, pt};
    }
    if (mede(titulo, pt) <= cabe) return {{titulo}, pt};
  }
  return {{titulo}, 5.5};
}

std::unique_ptr<report::Report> relatorioPadrao(const Tabela& t, const Cabecalho& c, const QVector<int>& grupos) {
  return monta(t, c, grupos, nullptr);
}

namespace {

std::unique_ptr<report::Report> monta(const Tabela& t, const Cabecalho& c, const QVector<int>& grupos,
                                      const std::function<QVector<Trecho>(const QString&)>* partes) {
  auto r = std::make_unique<report::Report>(c.titulo);
  auto impressa = [&](int i) { return !grupos.contains(i); };

  auto& dados = r->addDataSet(QStringLiteral("QRel"));
  QStringList campos;
  for (int i = 0; i < t.colunas.size(); ++i) campos << QStringLiteral("C%1").arg(i);
  for (int n = 0; n < grupos.size(); ++n)
    for (int i = 0; i < t.colunas.size(); ++i) campos << QStringLiteral("G%1_%2").arg(n).arg(i);
  // a group's heading as printed (fitted to its width when made of parts)
  for (int n = 0; n < grupos.size(); ++n) campos << QStringLiteral("H%1").arg(n);
  dados.setFields(campos);
  // the rows are the texts the grid shows: the report prints them and
  // sums nothing itself, the totals are the frame's exact ones; a group's
  // totals are found from any of its rows, and its footer prints them from
  // its last
  Somas somas = somasDe(t, grupos);
  QVector<Grupos> somaGrupo = std::move(somas.grupos);
  // read from the table's own rows (shared, not copied), each text made
  // when the engine reaches its cell: a report of 200,000 rows kept no
  // second copy of them as texts
  struct Fonte {
    Tabela t;
    QVector<Grupos> somaGrupo;
    QVector<int> grupos;
    // a heading made of parts, fitted once per group when first printed:
    // null while not yet, empty when the row's own text fits as it stands
    // (no copy of it kept), else the text cut to fit
    std::function<QString(int nivel, const QString&)> cabe;
    mutable QVector<std::vector<QString>> cabidos;
    // the sums of many groups (one per order: 150,000 blocks, made with the
    // layout on a worker) freed off the window's thread, where the printed
    // report goes after its preview (they held it a tenth of a second). The
    // headings stay: made on the window's thread, freed on another they
    // held the window's own frees (its Esc) while that thread freed them;
    // kept by group, only the cut ones hold a text of their own.
    ~Fonte() {
      qsizetype n = 0;
      for (const Grupos& g : somaGrupo) n += g.soma.size();
      if (n <= 10000) return;
      auto guardada = std::make_shared<QVector<Grupos>>(std::move(somaGrupo));
      QThreadPool::globalInstance()->start([guardada]() mutable { guardada.reset(); });
    }
  };
  auto alinhamento = [](const Coluna& col) {
    return col.tipo == Tipo::Texto || col.tipo == Tipo::Data ? report::HAlign::Left : report::HAlign::Right;
  };
  // a column read from the left after one read from the right keeps a gap
  // from it, or their headings and values run together ("PEDIDO DT.Prog."),
  // and so does one after a text, which is cut at its column's end (a long
  // name would touch the next column's value)
  constexpr double kAfastamento = 2.0;  // mm each side, the memo's own inner margin
  const double margemPadrao = report::Memo(QString(), QRectF(), QString()).gapX;
  QVector<double> margem(t.colunas.size(), margemPadrao);
  {
    int anterior = -1;
    for (int i = 0; i < t.colunas.size(); ++i) {
      if (!impressa(i)) continue;
      if (anterior >= 0 &&
          (alinhamento(t.colunas[anterior]) == report::HAlign::Right || t.colunas[anterior].tipo == Tipo::Texto) &&
          alinhamento(t.colunas[i]) == report::HAlign::Left)
        margem[i] = kAfastamento;
      anterior = i;
    }
  }
  // every column as wide as the widest figure or date it prints, its
  // totals included, or wider as declared; the page turns, and then the
  // type shrinks, before a figure is cut
  QVector<double> larguras(t.colunas.size()), figuras(t.colunas.size());
  const Linha totais = somas.total;
  double largura = 0;
  for (int i = 0; i < t.colunas.size(); ++i) {
    if (!impressa(i)) continue;
    figuras[i] = larguraDasFiguras(t, i, totais, somaGrupo);
    larguras[i] = std::max(t.colunas[i].largura, figuras[i] + 2 * margem[i]);
    largura += larguras[i];
  }
  if (largura > 190) r->page().size = report::Page::a4Landscape();
  const double util = r->page().size.width() - 20;
  // the page's room left goes to the free texts that do not fit their
  // columns (cut or wrapped), the narrowest need first: a name is not cut
  // while the paper beside it stays empty
  if (largura < util) {
    std::vector<std::pair<double, int>> falta;  // what each still needs
    for (int i = 0; i < t.colunas.size(); ++i) {
      if (!impressa(i) || t.colunas[i].tipo != Tipo::Texto || t.colunas[i].chave) continue;
      const double precisa = larguraDaChave(t, i) + 2 * margem[i] - larguras[i];
      if (precisa > 0) falta.push_back({precisa, i});
    }
    std::sort(falta.begin(), falta.end());
    for (size_t k = 0; k < falta.size(); ++k) {
      const double mais = std::min(falta[k].first, (util - largura) / double(falta.size() - k));
      larguras[falta[k].second] += mais;
      largura += mais;
    }
  }
  const double escala = largura > util ? util / largura : 1.0;
  const double pontos = kPontos * escala;
  // the inner margins shrink with the type, so what fitted still fits
  auto margemDe = [&](int i) { return margem[i] * escala; };

  std::function<QString(int, const QString&)> cabe;
  if (partes)
    cabe = [partes = *partes, util](int nivel, const QString& texto) {
      const QVector<Trecho> p = partes(texto);
      return p.isEmpty() ? texto : linhaQueCabe(p, fonteDoGrupo(), larguraDoGrupo(nivel, util));
    };
  // a heading for each group: room made at once, not grown while the
  // preview lays its pages out (a doubling of 100,000 headings held the
  // window)
  QVector<std::vector<QString>> cabidos(grupos.size());
  if (cabe)
    for (int n = 0; n < grupos.size(); ++n) cabidos[n].resize(somaGrupo[n].fim.size());
  auto fonte = std::shared_ptr<const Fonte>(
      new Fonte{t, std::move(somaGrupo), grupos, std::move(cabe), std::move(cabidos)});
  dados.setRows(int(t.linhas.size()), [fonte](int l, int c) -> QVariant {
    const Tabela& t = fonte->t;
    const int n = int(t.colunas.size());
    if (c < n) return t.texto(l, c);
    const int g = int(fonte->grupos.size());
    if (c >= n + g * n) {
      const int nivel = c - n - g * n;
      const QString texto = t.texto(l, fonte->grupos[nivel]);
      if (!fonte->cabe) return texto;
      const std::vector<int>& fins = fonte->somaGrupo[nivel].fim;
      auto& cabidos = fonte->cabidos[nivel];
      const size_t k = std::upper_bound(fins.begin(), fins.end(), l) - fins.begin();
      if (k >= cabidos.size()) return fonte->cabe(nivel, texto);
      QString& cabido = cabidos[k];
      if (cabido.isNull()) {
        QString feito = fonte->cabe(nivel, texto);
        cabido = feito == texto ? QStringLiteral("") : std::move(feito);
      }
      return cabido.isEmpty() ? texto : cabido;
    }
    const int grupo = (c - n) / n, i = (c - n) % n;
    return t.colunas[i].total ? Tabela::formata(fonte->somaGrupo[grupo].de(l)[i], t.colunas[i]) : QString();
  });

  auto memo = [](report::Band& b, const QString& nome, const QRectF& ret, const QString& texto, double pt,
                 bool negrito = false, report::HAlign al = report::HAlign::Left) -> report::Memo& {
    report::Memo& m = b.addMemo(nome, ret, texto);
    m.font = report::Font::pt(kFonte, pt, negrito);
    m.align = al;
    m.literal = true;
    m.wordWrap = false;
    return m;
  };

  // the filters chosen, a line each: one left at "SEM FILTRO" takes none,
  // so the rows start right under what the title says
  QVector<int> filtros;
  for (int i = 0; i < c.filtros.size(); ++i) {
    const bool semFiltro = c.filtros[i] == QStringLiteral("SEM FILTRO");
    if (!c.filtros[i].isEmpty() && (!semFiltro || c.semFiltroImpresso.contains(c.tipos.value(i)))) filtros << i;
  }
  auto& titulo = r->title(17 + 5 * filtros.size());
  memo(titulo, QStringLiteral("NomeUsu"), {0, 0, util, 5}, c.firma, 10, true);
  memo(titulo, QStringLiteral("Titulo"), {0, 5, util, 7}, c.titulo, 13, true, report::HAlign::Center);
  double y = 12;
  memo(titulo, QStringLiteral("PeriodoRel"), {0, y, util, 5}, c.periodo, 9);
  for (const int i : filtros) {
    y += 5;
    memo(titulo, memoDoFiltro(c.tipos.value(i)), {0, y, util, 5}, c.filtros[i], 9);
  }

  // headings that fit their columns: on one line, else broken in two, else
  // smaller; the band grows for a heading of two lines
  QVector<Cabeca> cabecas(t.colunas.size());
  bool duasLinhas = false;
  for (int i = 0; i < t.colunas.size(); ++i) {
    if (!impressa(i)) continue;
    const double folga = 2 * (margemDe(i) - margemPadrao);
    cabecas[i] = cabecaQueCabe(t.colunas[i].titulo, larguras[i] * escala - folga);
    duasLinhas = duasLinhas || cabecas[i].linhas.size() > 1;
  }
  const double alturaCab = duasLinhas ? 10 : 6;
  auto& cab = r->pageHeader(alturaCab);
  auto& linha = r->addData(QStringLiteral("MasterData1"), QStringLiteral("QRel"), 5);
  for (int n = 0; n < grupos.size(); ++n) {
    report::Group& g = linha.addGroup(QStringLiteral("[QRel.\"C%1\"]").arg(grupos[n]), 6, t.temTotais() ? 7 : 0);
    report::Memo& m = memo(*g.header, QStringLiteral("Grupo%1").arg(n), {4.0 * n, 1, util - 4.0 * n, 5},
                           QStringLiteral("[QRel.\"H%1\"]").arg(n), 9, true);
    m.font = fonteDoGrupo();
    m.literal = false;
    double gx = 0;
    for (int i = 0; i < t.colunas.size(); ++i) {
      if (!impressa(i)) continue;
      const double w = larguras[i] * escala;
      if (t.colunas[i].total) {
        report::Memo& m = memo(*g.footer, QStringLiteral("TotalGrupo%1").arg(n) + t.colunas[i].campo, {gx, 1, w, 5},
                               QStringLiteral("[QRel.\"G%1_%2\"]").arg(n).arg(i), pontos, true, report::HAlign::Right);
        m.literal = false;
        m.frame.top = true;
        m.gapX = margemDe(i);
      }
      gx += w;
    }
  }
  double x = 0;
  for (int i = 0; i < t.colunas.size(); ++i) {
    if (!impressa(i)) continue;
    const Coluna& col = t.colunas[i];
    const double w = larguras[i] * escala;
    report::Memo& h = memo(cab, QStringLiteral("Tit") + col.campo, {x, 0, w, alturaCab},
                           cabecas[i].linhas.join(QLatin1Char('\n')), cabecas[i].pontos, true, alinhamento(col));
    h.frame.bottom = true;
    h.gapX = margemDe(i);
    report::Memo& d = memo(linha, col.campo, {x, 0, w, 5}, QString(), pontos, false, alinhamento(col));
    d.gapX = margemDe(i);
    d.literal = false;
    d.wordWrap = d.stretch = col.cresce;
    // a column as wide as its widest figure, date or key, measured above
    // (in the type shrunk with the page): its cells are not measured again
    if (!col.cresce) d.widest = figuras[i] * escala;
    d.text = QStringLiteral("[QRel.\"C%1\"]").arg(i);
    x += w;
  }
  if (t.temTotais()) {
    auto& soma = r->summary(7);
    const Linha& tot = totais;  // summed once above: every row read again took 9 ms over 196,000
    x = 0;
    bool rotulo = false;
    for (int i = 0; i < t.colunas.size(); ++i) {
      if (!impressa(i)) continue;
      const double w = larguras[i] * escala;
      if (t.colunas[i].total) {
        report::Memo& m = memo(soma, QStringLiteral("Total") + t.colunas[i].campo, {x, 1, w, 5},
                               Tabela::formata(tot[i], t.colunas[i]), pontos, true, report::HAlign::Right);
        m.frame.top = true;
        m.gapX = margemDe(i);
      } else if (!rotulo) {
        memo(soma, QStringLiteral("TotalGeral"), {x, 1, w, 5}, QStringLiteral("TOTAL"), std::min(8.0, pontos), true);
        rotulo = true;
      }
      x += w;
    }
  }
  auto& rodape = r->pageFooter(6);
  memo(rodape, QStringLiteral("Impresso"), {0, 0, 80, 5}, QStringLiteral("Impresso em: [Date]"), 8).literal = false;
  memo(rodape, QStringLiteral("Pagina"), {util - 60, 0, 60, 5}, QStringLiteral("Pagina [Page] de [TotalPages#]"), 8,
       false, report::HAlign::Right)
      .literal = false;
  return r;
}

}  // namespace

void celulaPlanilha(excel::NovaPlanilha& p, int linha, int coluna, const Valor& v, const Coluna& c, const ComoCelula& como) {
  const QString m = como.mascara.isEmpty() ? mascara(c) : como.mascara;
  const auto figura = [&](double x) {
    if (m.isEmpty()) p.numero(linha, coluna, x, excel::Formato::Geral, como.negrito);
    else p.numeroMascarado(linha, coluna, x, como.prefixo + m, como.negrito);
  };
  if (const auto* d = std::get_if<core::Money>(&v))
    figura(d->toDouble());
  else if (const auto* i = std::get_if<qint64>(&v))
    figura(double(*i));
  else if (const auto* x = std::get_if<double>(&v))
    figura(*x);
  else if (const auto* dt = std::get_if<QDate>(&v))
    p.dataMascarada(linha, coluna, *dt, m.isEmpty() ? QStringLiteral("dd/MM/yyyy") : m, como.negrito);
  else if (const auto* s = std::get_if<QString>(&v); s && !(s->isNull() && !como.semTexto.isEmpty()))
    p.texto(linha, coluna, *s, como.negrito);
  else if (c.tipo == Tipo::Texto && !como.semTexto.isEmpty())
    p.texto(linha, coluna, como.semTexto, como.negrito);
}

namespace {

// The headings in row l, the rows from row l + salto, the totals salto rows
// below the last; the row after the totals.
int corpo(excel::NovaPlanilha& p, const Tabela& t, int l, int salto, const QString& semTexto) {
  for (int i = 0; i < t.colunas.size(); ++i) p.texto(l, i + 1, t.colunas[i].titulo, true);
  l += salto;
  for (const Linha& linha : t.linhas) {
    for (int i = 0; i < t.colunas.size(); ++i)
      celulaPlanilha(p, l, i + 1, t.valor(linha, i), t.colunas[i], {{}, {}, false, semTexto});
    ++l;
  }
  if (t.temTotais()) {
    l += salto - 1;
    const Linha tot = t.totais();
    bool rotulo = false;
    for (int i = 0; i < t.colunas.size(); ++i) {
      if (t.colunas[i].total) celulaPlanilha(p, l, i + 1, tot[i], t.colunas[i], {{}, {}, true, {}});
      else if (!rotulo) {
        p.texto(l, i + 1, QStringLiteral("TOTAL"), true);
        rotulo = true;
      }
    }
    ++l;
  }
  return l;
}

}  // namespace

void planilhaPadrao(excel::NovaPlanilha& p, const Tabela& t, const Cabecalho& c) {
  int l = 1;
  p.texto(l++, 1, c.titulo, true);
  for (const QString& f : c.filtros) p.texto(l++, 1, f);
  if (!c.periodo.isEmpty()) p.texto(l++, 1, c.periodo);
  ++l;
  corpo(p, t, l, 1, QString());
}

void planilhaPedidos(excel::NovaPlanilha& p, const Tabela& t, const QString& titulo, const QString& periodo,
                     const QStringList& filtros) {
  p.texto(2, 1, titulo, true);
  int l = 3;
  if (!periodo.isEmpty()) p.texto(l++, 1, periodo);
  for (const QString& f : filtros) p.texto(l++, 1, f);
  corpo(p, t, l, 2, QStringLiteral(".."));
  for (int i = 0; i < t.colunas.size(); ++i) p.largura(i + 1, std::max(10.0, t.colunas[i].largura * 0.6));
}

bool gravaCsv(const Tabela& t, const QString& arquivo, QString* erro, bool windows1252) {
  auto campo = [](QString s) {
    if (s.contains(QLatin1Char(';')) || s.contains(QLatin1Char('"')) || s.contains(QLatin1Char('\n')))
      s = QLatin1Char('"') + s.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
    return s;
  };
  QStringList linhas;
  QStringList cab;
  for (const Coluna& c : t.colunas) cab << campo(c.titulo);
  linhas << cab.join(QLatin1Char(';'));
  for (int l = 0; l < t.linhas.size(); ++l) {
    QStringList v;
    for (int i = 0; i < t.colunas.size(); ++i) v << campo(t.texto(l, i));
    linhas << v.join(QLatin1Char(';'));
  }
  if (t.temTotais()) {
    const Linha tot = t.totais();
    QStringList v;
    for (int i = 0; i < t.colunas.size(); ++i) v << (t.colunas[i].total ? Tabela::formata(tot[i], t.colunas[i]) : QString());
    linhas << v.join(QLatin1Char(';'));
  }
  const QString parcial = vizinho(arquivo);
  QFile f(parcial);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    if (erro) *erro = falhaAoGravar(arquivo, f.errorString());
    return false;
  }
  const QString texto = linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
  const QByteArray bytes = windows1252 ? QStringEncoder("windows-1252").encode(texto) : texto.toUtf8();
  if (f.write(bytes) != bytes.size() || !f.flush()) {
    if (erro) *erro = falhaAoGravar(arquivo, f.errorString());
    f.close();
    f.remove();
    return false;
  }
  f.close();
  return moveNoLugar(parcial, arquivo, erro);
}

bool gravaPdf(report::Report& r, const QString& arquivo, QString* erro) {
  const QString parcial = vizinho(arquivo);
  QString motivo;
  if (!r.exportPdf(parcial, &motivo)) {
    QFile::remove(parcial);
    if (erro) *erro = falhaAoGravar(arquivo, motivo);
    return false;
  }
  return moveNoLugar(parcial, arquivo, erro);
}

}  // namespace reports
