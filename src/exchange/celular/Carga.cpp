#include "exchange/celular/Carga.h"

#include <memory>
#include <map>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QLocale>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "documents/ValoresItem.h"
#include "exchange/Arquivo.h"
#include "exchange/celular/Tabelas.h"
#include "platform/paths/Paths.h"
#include "platform/core/Xml.h"

namespace exchange::celular::carga {

namespace {

// ---------------------------------------------------------------- the file

struct No {
  QString nome;
  QString texto;
  qint64 linha = 0;  // where the element starts, for the messages
  std::vector<No> filhos;
  // The first child of that name (exact case), or null.
  const No* filho(const QString& n) const {
    for (const No& f : filhos)
      if (f.nome == n) return &f;
    return nullptr;
  }
};

struct Falha {
  QString texto;
  bool doCampo = false;  // a value out of its field's limits: the order is named with it
};

// An order file is a few levels deep (PedidoGeral, CapPed, ListaCorPed,
// CorPed, ListaPermul, Permul, a value) and small; a file past these is
// refused before it can take the stack or the memory.
constexpr int kProfundidadeMaxima = 32;
constexpr qint64 kTamanhoMaximo = 16ll * 1024 * 1024;
constexpr qint64 kElementosMaximos = 1'000'000;

// The tree of the file's first element, read without recursion.
No leArquivo(const QString& caminho) {
  QFile f(caminho);
  if (!f.open(QIODevice::ReadOnly)) throw Falha{f.errorString()};
  if (f.size() > kTamanhoMaximo) throw Falha{QStringLiteral("o arquivo é grande demais para um arquivo de pedidos")};
  // the declaration names the encoding; no DTD is followed
  QXmlStreamReader x(f.readAll());
  No raiz;
  std::vector<No*> abertos;  // the open elements, the innermost last
  qint64 elementos = 0;
  bool lida = false;
  while (!lida && !x.atEnd()) {
    const auto t = x.readNext();
    if (t == QXmlStreamReader::StartElement) {
      if (abertos.size() >= size_t(kProfundidadeMaxima))
        throw Falha{QStringLiteral("elementos aninhados demais na linha %1 (mais de %2 níveis)")
                        .arg(x.lineNumber())
                        .arg(kProfundidadeMaxima)};
      if (++elementos > kElementosMaximos) throw Falha{QStringLiteral("elementos demais para um arquivo de pedidos")};
      No* no = &raiz;
      if (!abertos.empty()) {
        // only the innermost element's children grow: the open ones stay put
        abertos.back()->filhos.emplace_back();
        no = &abertos.back()->filhos.back();
      }
      no->nome = x.name().toString();
      no->linha = x.lineNumber();
      abertos.push_back(no);
    } else if (t == QXmlStreamReader::Characters && !abertos.empty()) {
      abertos.back()->texto += x.text();
    } else if (t == QXmlStreamReader::EndElement && !abertos.empty()) {
      abertos.pop_back();
      lida = abertos.empty();
    }
  }
  if (x.hasError()) throw Falha{QStringLiteral("XML inválido na linha %1: %2").arg(x.lineNumber()).arg(core::erroXml(x))};
  return raiz;
}

// ---------------------------------------------------------------- the values

enum class Tipo { Inteiro, Decimal, Texto, Data };

struct Campo {
  const char* elemento;
  const char* coluna;
  Tipo tipo;
  const char* padrao = nullptr;  // for a missing or empty element
  // the check typed entry makes of the number
  std::optional<documents::Grandeza> grandeza = std::nullopt;
};

// The value checked as typed entry checks it (money within what an invoice
// posts, the same limit); throws Falha naming the element and its line.
void confere(const No& registro, const Campo& c, double v) {
  if (!c.grandeza) return;
  const auto porque = documents::validaNumero(v, *c.grandeza);
  if (!porque) return;
  const No* n = registro.filho(QString::fromLatin1(c.elemento));
  throw Falha{QStringLiteral("linha %1, campo %2: %3")
                  .arg(n ? n->linha : registro.linha)
                  .arg(QString::fromLatin1(c.elemento), *porque),
              true};
}

// A number as the phone writes it: "12,5" in the workstation's Brazilian
// form (dots grouping thousands), or "12.5" when there is no comma.
std::optional<double> numero(const QString& texto) {
  const QString t = texto.trimmed();
  bool ok = false;
  double v = 0;
  if (t.contains(QLatin1Char(','))) {
    QString s = t;
    s.remove(QLatin1Char('.'));
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    v = QLocale::c().toDouble(s, &ok);
  } else {
    v = QLocale::c().toDouble(t, &ok);
  }
  if (!ok || !std::isfinite(v)) return std::nullopt;
  return v;
}

QString texto(const No& registro, const char* elemento) {
  const No* n = registro.filho(QString::fromLatin1(elemento));
  return n ? n->texto.trimmed().isEmpty() ? QString() : n->texto : QString();
}

QVariant valor(const No& registro, const Campo& c) {
  const QString t = texto(registro, c.elemento);
  const QString nome = QString::fromLatin1(c.elemento);
  if (t.isEmpty()) {
    if (c.padrao) return c.tipo == Tipo::Inteiro ? QVariant(QString::fromLatin1(c.padrao).toInt())
                                                 : QVariant(QString::fromUtf8(c.padrao));
    throw Falha{QStringLiteral("falta o valor de ") + nome};
  }
  switch (c.tipo) {
    case Tipo::Texto:
      return t;
    case Tipo::Data: {
      for (const auto* formato : {"dd/MM/yyyy", "yyyy-MM-dd", "d/M/yyyy"}) {
        const QDate d = QDate::fromString(t.trimmed().left(10), QString::fromLatin1(formato));
        if (d.isValid()) return d.toString(Qt::ISODate);
      }
      return QDate::currentDate().toString(Qt::ISODate);
    }
    case Tipo::Inteiro:
    case Tipo::Decimal: {
      const auto v = numero(t);
      if (!v) {
        if (c.padrao) return QString::fromLatin1(c.padrao).toInt();
        throw Falha{QStringLiteral("valor inválido em ") + nome + QStringLiteral(": ") + t};
      }
      confere(registro, c, *v);
      if (c.tipo == Tipo::Inteiro) return static_cast<qint64>(std::nearbyint(*v));
      return *v;
    }
  }
  return {};
}

using G = documents::Grandeza;

const std::vector<Campo> kCapPed = {
    {"PEDIDO", "PEDIDO", Tipo::Inteiro},     {"CODEMP", "CODEMP", Tipo::Inteiro},
    {"CODCLI", "CODCLI", Tipo::Inteiro},     {"CODVEN", "CODVEN", Tipo::Inteiro},
    {"DATPED", "DATPED", Tipo::Data},        {"CNPJCLI", "CNPJCLI", Tipo::Texto},
    {"COLECAO", "COLECAO", Tipo::Texto, ".."}, {"OB1", "OB1", Tipo::Texto, "."},
    {"OB2", "OB2", Tipo::Texto, "."},        {"NOMCLI", "NOMCLI", Tipo::Texto, "."},
    {"FORPAG", "FORPAG", Tipo::Texto, "."},  {"TABELA", "TABELA", Tipo::Texto, "."},
    {"CONPAG", "CONPAG", Tipo::Texto, " "},  {"DESVAL", "DESVAL", Tipo::Decimal, nullptr, G::Valor},
    {"DESPER", "DESPER", Tipo::Decimal, nullptr, G::Desconto},     {"QTDTOT", "QTDTOT", Tipo::Decimal, nullptr, G::Quantidade},
    {"VALTOT", "VALTOT", Tipo::Decimal, nullptr, G::Valor},     {"DESMUL", "DESMUL", Tipo::Texto, " "},
    {"ENVIADO", "ENVIADO", Tipo::Texto, " "}, {"CODTRA", "CodTra", Tipo::Inteiro, "0"},
};
const std::vector<Campo> kPerMulFin = {{"PEDIDO", "PEDIDO", Tipo::Inteiro},
                                       {"CODVEN", "CODVEN", Tipo::Inteiro},
                                       {"SEQ", "SEQ", Tipo::Inteiro},
                                       {"PERCENTUAL", "PERCENTUAL", Tipo::Decimal, nullptr, G::Desconto}};
const std::vector<Campo> kCorPed = {
    {"SEQ", "SEQ", Tipo::Inteiro},          {"PEDIDO", "PEDIDO", Tipo::Inteiro},
    {"ITEM", "ITEM", Tipo::Inteiro},        {"CODVEN", "CODVEN", Tipo::Inteiro},
    {"CODEMP", "CODEMP", Tipo::Inteiro},    {"CLASSE", "CLASSE", Tipo::Inteiro},
    {"SEQUSUARIO", "SEQUSUARIO", Tipo::Inteiro}, {"CODPRO", "CODPRO", Tipo::Texto},
    {"DESPRO", "DESPRO", Tipo::Texto},
    {"IPI", "IPI", Tipo::Decimal, nullptr, G::Ipi},
    {"ST", "ST", Tipo::Decimal, nullptr, G::St},
    {"DESVAL", "DESVAL", Tipo::Decimal, nullptr, G::Valor},
    {"DESPER", "DESPER", Tipo::Decimal, nullptr, G::Desconto},
    {"QUANTIDADE", "QUANTIDADE", Tipo::Decimal, nullptr, G::Quantidade},
    {"VALBRU", "VALBRU", Tipo::Decimal, nullptr, G::Valor},
    {"VALUNI", "VALUNI", Tipo::Decimal, nullptr, G::Valor},
    {"VALTOT", "VALTOT", Tipo::Decimal, nullptr, G::Valor},    {"TIPO", "TIPO", Tipo::Texto, " "},
    {"COR", "COR", Tipo::Texto},            {"DESMUL", "DesMul", Tipo::Texto, " "},
};
const std::vector<Campo> kPerMul = {
    {"SEQ", "SEQ", Tipo::Inteiro},      {"PEDIDO", "PEDIDO", Tipo::Inteiro},   {"CODVEN", "CODVEN", Tipo::Inteiro},
    {"ITEM", "ITEM", Tipo::Inteiro},    {"PRODUTO", "PRODUTO", Tipo::Texto},   {"COR", "COR", Tipo::Texto},
    {"PERCENTUAL", "PERCENTUAL", Tipo::Decimal, nullptr, G::Desconto}};
const std::vector<Campo> kCliente = {
    {"CODIGO", "CODIGO", Tipo::Inteiro},   {"NOME", "NOME", Tipo::Texto},         {"NOMEFAN", "NOMEFAN", Tipo::Texto},
    {"CONTATO", "CONTATO", Tipo::Texto},   {"TELEFONE", "TELEFONE", Tipo::Texto}, {"CELULAR", "CELULAR", Tipo::Texto},
    {"EMAIL", "EMAIL", Tipo::Texto},       {"CNPJ", "CNPJ", Tipo::Texto},         {"IE", "IE", Tipo::Texto},
    {"ENDERECO", "ENDERECO", Tipo::Texto}, {"BAIRRO", "BAIRRO", Tipo::Texto},     {"CIDADE", "CIDADE", Tipo::Texto},
    {"UF", "UF", Tipo::Texto},             {"NUMERO", "NUMERO", Tipo::Texto},     {"COMPLEMENTO", "COMPLEMENTO", Tipo::Texto, ""},
    {"CEP", "CEP", Tipo::Texto, "0000-000"}, {"CLIENTENOVO", "CLIENTENOVO", Tipo::Texto, " "}};

struct Linha {
  QStringList colunas;
  QVariantList valores;
  void add(const QString& c, const QVariant& v) {
    colunas << c;
    valores << v;
  }
};

Linha linha(const No& registro, const std::vector<Campo>& campos) {
  Linha l;
  for (const Campo& c : campos) l.add(QString::fromLatin1(c.coluna), valor(registro, c));
  return l;
}

// The load's inserts, each prepared once for all the files of a run: a
// file of 20 items made some fifty statements, each prepared anew.
class Insercoes {
 public:
  explicit Insercoes(db::Connection& lite) : m_lite(lite) {}
  db::Query& de(const QString& sql) {
    std::unique_ptr<db::Query>& q = m_preparadas[sql];
    if (!q) q = std::make_unique<db::Query>(m_lite, sql);
    return *q;
  }

 private:
  db::Connection& m_lite;
  std::map<QString, std::unique_ptr<db::Query>> m_preparadas;
};

void grava(Insercoes& ins, const QString& tabela, const Linha& l, bool substitui) {
  QStringList params;
  for (const QString& c : l.colunas) params << QLatin1Char(':') + c;
  db::Query& q = ins.de((substitui ? QStringLiteral("INSERT OR REPLACE INTO ") : QStringLiteral("INSERT INTO ")) + tabela +
                        QStringLiteral(" (") + l.colunas.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
                        params.join(QStringLiteral(", ")) + QLatin1Char(')'));
  for (int i = 0; i < l.colunas.size(); ++i) q.bind(l.colunas[i], l.valores[i]);
  q.exec();
}

// Each phone numbers its items (CORPED's SEQ) on its own, so two phones
// give the same numbers to items of different orders. An order whose
// numbers another staged order holds gets free ones, in the order of its
// own: the number only orders an order's items. Empty when the order keeps
// its numbers (a number repeated within one order is refused with its file).
QHash<qint64, qint64> seqsLivres(Insercoes& ins, const QVariant& pedido, const No& itens) {
  QList<qint64> proprios;
  bool ocupado = false;
  for (const No& it : itens.filhos) {
    const qint64 seq = valor(it, kCorPed.front()).toLongLong();
    proprios << seq;
    if (ocupado) continue;
    db::Query& q = ins.de(QStringLiteral("select 1 from CORPED where SEQ = :SEQ and PEDIDO <> :PEDIDO"));
    ocupado = q.bind(QStringLiteral("SEQ"), seq).bind(QStringLiteral("PEDIDO"), pedido).exec().next();
    q.qt().finish();
  }
  QHash<qint64, qint64> novos;
  if (!ocupado) return novos;
  db::Query& q = ins.de(QStringLiteral("select coalesce(max(SEQ), 0) as ULTIMO from CORPED"));
  qint64 proximo = q.exec().next() ? q.toInt64(QStringLiteral("ULTIMO")) : 0;
  q.qt().finish();
  std::sort(proprios.begin(), proprios.end());
  for (const qint64 seq : proprios)
    if (!novos.contains(seq)) novos.insert(seq, ++proximo);
  return novos;
}

// The keys of the staged rows a file has given: one repeated within the
// file (a SEQ twice in one order) is the file's own fault, refused with it
// at every receive; a repeat across files waits, since the later file
// comes in once the earlier order is imported.
class ChavesDoArquivo {
 public:
  void confere(const QString& chave, const No& registro, const QString& oQue) {
    if (m_vistas.contains(chave))
      throw Falha{QStringLiteral("linha %1: %2 aparece mais de uma vez no arquivo").arg(registro.linha).arg(oQue)};
    m_vistas.insert(chave);
  }

 private:
  QSet<QString> m_vistas;
};

void carregaPedido(Insercoes& lite, const No& cap, ChavesDoArquivo& chaves) {
  Linha capPed = linha(cap, kCapPed);
  capPed.add(QStringLiteral("SEL"), QStringLiteral(" "));
  grava(lite, QStringLiteral("CapPed"), capPed, true);
  const QString pedido = capPed.valores.value(0).toString();
  if (const No* fin = cap.filho(QStringLiteral("ListaPermulFin")))
    for (const No& d : fin->filhos) {
      const Linha l = linha(d, kPerMulFin);
      const QString seq = l.valores.value(2).toString();
      chaves.confere(QStringLiteral("PERMULFIN|%1|%2").arg(l.valores.value(0).toString(), seq), d,
                     QStringLiteral("o desconto final de SEQ %1 do pedido %2").arg(seq, pedido));
      grava(lite, QStringLiteral("PERMULFIN"), l, false);
    }
  const No* itens = cap.filho(QStringLiteral("ListaCorPed"));
  if (!itens) return;  // without items the order's customer is not staged
  for (const No& it : itens->filhos) {
    const QString seq = valor(it, kCorPed.front()).toString();
    chaves.confere(QStringLiteral("CORPED|%1|%2").arg(pedido, seq), it,
                   QStringLiteral("o item de SEQ %1 do pedido %2").arg(seq, pedido));
  }
  const QHash<qint64, qint64> seqs = seqsLivres(lite, capPed.valores.value(0), *itens);
  for (const No& it : itens->filhos) {
    Linha l = linha(it, kCorPed);
    if (!seqs.isEmpty()) l.valores[0] = seqs.value(l.valores[0].toLongLong());
    // the sizes are one group: one missing zeroes them all
    std::vector<QVariant> tamanhos;
    for (int t = 1; t <= 15; ++t) {
      const QByteArray nome = "T" + QByteArray::number(t);
      if (texto(it, nome.constData()).isEmpty()) {
        tamanhos.clear();
        break;
      }
      tamanhos.push_back(valor(it, {nome.constData(), nome.constData(), Tipo::Decimal, nullptr, G::Quantidade}));
    }
    for (int t = 1; t <= 15; ++t)
      l.add(QStringLiteral("T") + QString::number(t), tamanhos.empty() ? QVariant(0.0) : tamanhos[t - 1]);
    grava(lite, QStringLiteral("CORPED"), l, false);
    if (const No* pm = it.filho(QStringLiteral("ListaPermul")))
      for (const No& d : pm->filhos) {
        const Linha desconto = linha(d, kPerMul);
        // SEQ, PEDIDO, CODVEN, ITEM, PRODUTO, COR: the table's key is PEDIDO, PRODUTO, COR, SEQ
        const QVariantList& v = desconto.valores;
        chaves.confere(QStringLiteral("PERMUL|%1|%2|%3|%4").arg(v.value(1).toString(), v.value(4).toString(),
                                                                 v.value(5).toString(), v.value(0).toString()),
                       d,
                       QStringLiteral("o desconto de SEQ %1 do produto %2, cor %3, do pedido %4")
                           .arg(v.value(0).toString(), v.value(4).toString(), v.value(5).toString(), pedido));
        grava(lite, QStringLiteral("PERMUL"), desconto, false);
      }
  }
  if (const No* cli = cap.filho(QStringLiteral("Cliente"))) {
    Linha l = linha(*cli, kCliente);
    l.add(QStringLiteral("DATA"), QDate::currentDate().toString(Qt::ISODate));
    grava(lite, QStringLiteral("Clientes"), l, true);
  }
}

const char* const kTabelas[][2] = {
    {"PERMULFIN", tabelas::kPerMulFin}, {"PERMUL", tabelas::kPerMul},   {"CORPED", tabelas::kCorPed},
    {"CapPed", tabelas::kCapPed},       {"Clientes", tabelas::kClientesRecebidos},
};

}  // namespace

QString arquivoStaging() { return paths::toLocal(QStringLiteral("C:\\RepPelm\\DadosSQLite\\BancoMobilePelm-RecCel.db")); }
QString pastaArquivos() { return paths::toLocal(QStringLiteral("C:\\RepPelm\\Ftp\\Celular")); }
QString pastaCopias() { return paths::toLocal(QStringLiteral("C:\\RepPelm\\Ftp\\CopiaRecebidos")); }

void abre(db::Connection& lite, const QString& arquivo) {
  QDir().mkpath(QFileInfo(arquivo).absolutePath());
  if (!lite.isOpen()) lite.open(arquivo);
  // a commit per file and per imported order: with the write-ahead log
  // each waits for one write to the disk instead of a journal's several
  db::execute(lite, QStringLiteral("PRAGMA journal_mode = WAL"));
  for (const auto& t : kTabelas)
    if (!lite.hasTable(QString::fromLatin1(t[0]))) db::execute(lite, QString::fromLatin1(t[1]));
}

void limpaImportados(db::Connection& lite) {
  db::Transaction t(lite);
  const QString importados = QStringLiteral(" where PEDIDO in (select PEDIDO from CapPed where ENVIADO = 'R')");
  for (const char* tabela : {"PERMULFIN", "PERMUL", "CORPED"})
    db::execute(lite, QStringLiteral("delete from ") + QString::fromLatin1(tabela) + importados);
  db::execute(lite, QStringLiteral("delete from CapPed where ENVIADO = 'R'"));
  db::execute(lite, QStringLiteral("delete from Clientes where CNPJ not in (select CNPJCLI from CapPed)"));
  t.commit();
}

Marcacao::Marcacao(db::Connection& lite)
    : m_q(lite, QStringLiteral("update CapPed set ENVIADO = 'R' where PEDIDO = :PEDIDO")) {}

void Marcacao::marca(int pedido) { m_q.bind(QStringLiteral("PEDIDO"), pedido).exec(); }

void marcaImportado(db::Connection& lite, int pedido) { Marcacao(lite).marca(pedido); }

namespace {

// A refused file's rows undone, the load's transaction going on; false
// when the engine had ended the transaction itself (a full disk, a failed
// write): then nothing of the load is kept.
bool desfazArquivo(db::Connection& lite) {
  try {
    db::execute(lite, QStringLiteral("ROLLBACK TO ARQUIVO"));
    db::execute(lite, QStringLiteral("RELEASE ARQUIVO"));
    return true;
  } catch (const db::Error&) {
    return false;
  }
}

}  // namespace

Resultado carregaPedidoGeral(db::Connection& lite, const QString& pasta, const QString& copias,
                             const QString& recusados) {
  Resultado r;
  const QString deLado = recusados.isEmpty() ? arquivo::pastaRecusados() : recusados;
  const QDir dir(pasta);
  if (!dir.exists()) return r;
  const QStringList arquivos =
      dir.entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name);  // any case: the filter is case-blind
  Insercoes insercoes(lite);
  // every file in one transaction, each under a savepoint of its own that
  // its refusal undoes: one commit, one wait for the disk, for the load;
  // the files are moved to the copies only once it is committed
  struct Carregado {
    QString nome, caminho;
  };
  std::vector<Carregado> carregados;
  std::optional<db::Error> perdida;  // what ended the load's transaction
  db::Transaction t(lite);
  for (const QString& nome : arquivos) {
    if (perdida) break;
    const QString caminho = dir.filePath(nome);
    auto erro = [&](const QString& texto) {
      r.erros << QStringLiteral("Erro ao processar o arquivo ") + nome + QStringLiteral(": ") + texto;
    };
    bool marcado = false;
    try {
      const No raiz = leArquivo(caminho);
      if (raiz.nome.compare(QLatin1String("PedidoGeral"), Qt::CaseInsensitive) != 0) continue;
      db::execute(lite, QStringLiteral("SAVEPOINT ARQUIVO"));
      marcado = true;
      ChavesDoArquivo chaves;
      for (const No& filho : raiz.filhos) {
        if (filho.nome.compare(QLatin1String("CapPed"), Qt::CaseInsensitive) != 0) continue;
        try {
          carregaPedido(insercoes, filho, chaves);
        } catch (Falha& f) {
          if (f.doCampo) f.texto = QStringLiteral("pedido %1, ").arg(texto(filho, "PEDIDO").trimmed()) + f.texto;
          throw;
        }
      }
      db::execute(lite, QStringLiteral("RELEASE ARQUIVO"));
    } catch (const Falha& f) {
      if (marcado && !desfazArquivo(lite)) perdida = db::Error(f.texto);
      // what the file holds is refused: it would be refused at every receive
      erro(f.texto + (f.texto.endsWith(QLatin1Char('.')) ? QString() : QStringLiteral(".")) +
           arquivo::avisoDeLado(arquivo::poeDeLado(caminho, deLado), deLado));
      ++r.recusados;
      continue;
    } catch (const db::Error& e) {
      if (marcado && !desfazArquivo(lite)) perdida = e;
      erro(e.text());
      ++r.recusados;
      continue;
    }
    carregados.push_back({nome, caminho});
  }
  try {
    if (perdida) throw *perdida;
    t.commit();
  } catch (const db::Error& e) {
    // nothing of the load kept: every file waits for the next receive
    for (const Carregado& c : carregados) {
      r.erros << QStringLiteral("Erro ao processar o arquivo ") + c.nome + QStringLiteral(": ") + e.text();
      ++r.recusados;
    }
    return r;
  }
  for (const Carregado& c : carregados) {
    ++r.carregados;
    auto erro = [&](const QString& texto) {
      r.erros << QStringLiteral("Erro ao processar o arquivo ") + c.nome + QStringLiteral(": ") + texto;
    };
    QDir().mkpath(copias);
    const QString copia = QDir(copias).filePath(c.nome);
    if (QFile::exists(copia)) QFile::remove(copia);
    // moved, not written again, where both folders are on one disk
    if (QFile::rename(c.caminho, copia)) continue;
    if (!QFile::copy(c.caminho, copia))
      erro(QStringLiteral("não foi possível copiar para ") + copias);
    else if (!QFile::remove(c.caminho))
      erro(QStringLiteral("não foi possível apagar o arquivo"));
  }
  return r;
}

namespace {

// The staged rows of an order, each as its columns (in capitals) to values.
std::vector<QVariantMap> linhasDe(db::Connection& lite, const QString& sql, const QVariant& chave) {
  db::Query q(lite, sql);
  q.bind(QStringLiteral("CHAVE"), chave).exec();
  const QSharedPointer<const QStringList> nomes = q.columnNames();
  std::vector<QVariantMap> r;
  while (q.next()) {
    QVariantMap m;
    for (int i = 0; i < nomes->size(); ++i) m.insert(nomes->at(i).toUpper(), q.valueAt(i));
    r.push_back(std::move(m));
  }
  return r;
}

// The fields of campos as elements, as the loader reads them back.
void escreveCampos(QXmlStreamWriter& x, const QVariantMap& linha, const std::vector<Campo>& campos) {
  for (const Campo& c : campos)
    x.writeTextElement(QString::fromLatin1(c.elemento), linha.value(QString::fromLatin1(c.coluna).toUpper()).toString());
}

void escreveRegistro(QXmlStreamWriter& x, const QString& elemento, const QVariantMap& linha,
                     const std::vector<Campo>& campos) {
  x.writeStartElement(elemento);
  escreveCampos(x, linha, campos);
  x.writeEndElement();
}

}  // namespace

QString poeDeLadoPedido(db::Connection& lite, int pedido, const QString& pasta) {
  const QString deLado = pasta.isEmpty() ? arquivo::pastaRecusados() : pasta;
  const auto capas = linhasDe(lite, QStringLiteral("select * from CapPed where PEDIDO = :CHAVE"), pedido);
  if (capas.empty() || !QDir().mkpath(deLado)) return {};
  const QVariantMap& cap = capas.front();
  QByteArray conteudo;
  {
    QXmlStreamWriter x(&conteudo);
    x.setAutoFormatting(true);
    x.writeStartDocument();
    x.writeStartElement(QStringLiteral("PedidoGeral"));
    x.writeStartElement(QStringLiteral("CapPed"));
    escreveCampos(x, cap, kCapPed);
    x.writeStartElement(QStringLiteral("ListaPermulFin"));
    for (const QVariantMap& d : linhasDe(lite, QStringLiteral("select * from PERMULFIN where PEDIDO = :CHAVE order by SEQ"), pedido))
      escreveRegistro(x, QStringLiteral("PermulFin"), d, kPerMulFin);
    x.writeEndElement();
    x.writeStartElement(QStringLiteral("ListaCorPed"));
    auto descontos =
        linhasDe(lite, QStringLiteral("select * from PERMUL where PEDIDO = :CHAVE order by ITEM, PRODUTO, COR, SEQ"), pedido);
    const auto itens = linhasDe(lite, QStringLiteral("select * from CORPED where PEDIDO = :CHAVE order by SEQ"), pedido);
    for (size_t i = 0; i < itens.size(); ++i) {
      const QVariantMap& it = itens[i];
      x.writeStartElement(QStringLiteral("CorPed"));
      escreveCampos(x, it, kCorPed);
      for (int t = 1; t <= 15; ++t)
        x.writeTextElement(QStringLiteral("T%1").arg(t), it.value(QStringLiteral("T%1").arg(t)).toString());
      // each discount under the first item of its number; one of no item's
      // number under the last, so that nothing of the order is left out
      x.writeStartElement(QStringLiteral("ListaPermul"));
      for (auto d = descontos.begin(); d != descontos.end();) {
        if (d->value(QStringLiteral("ITEM")) != it.value(QStringLiteral("ITEM")) && i + 1 < itens.size()) {
          ++d;
          continue;
        }
        escreveRegistro(x, QStringLiteral("Permul"), *d, kPerMul);
        d = descontos.erase(d);
      }
      x.writeEndElement();
      x.writeEndElement();
    }
    x.writeEndElement();
    for (const QVariantMap& c : linhasDe(lite, QStringLiteral("select * from Clientes where CNPJ = :CHAVE"), cap.value(QStringLiteral("CNPJCLI"))))
      escreveRegistro(x, QStringLiteral("Cliente"), c, kCliente);
    x.writeEndElement();
    x.writeEndElement();
    x.writeEndDocument();
  }
  QString destino = QDir(deLado).filePath(QStringLiteral("PedidoCelular_%1.xml").arg(pedido));
  for (int n = 2; QFileInfo::exists(destino); ++n)
    destino = QDir(deLado).filePath(QStringLiteral("PedidoCelular_%1_%2.xml").arg(pedido).arg(n));
  const QString parcial = destino + QStringLiteral(".parcial");
  {
    QFile f(parcial);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(conteudo) != conteudo.size() || !f.flush()) {
      f.close();
      QFile::remove(parcial);
      return {};
    }
  }
  if (!QFile::rename(parcial, destino)) {
    QFile::remove(parcial);
    return {};
  }
  try {
    db::Transaction t(lite);
    for (const char* tabela : {"PERMULFIN", "PERMUL", "CORPED", "CapPed"})
      db::Query(lite, QStringLiteral("delete from %1 where PEDIDO = :PEDIDO").arg(QLatin1String(tabela)))
          .bind(QStringLiteral("PEDIDO"), pedido)
          .exec();
    db::execute(lite, QStringLiteral("delete from Clientes where CNPJ not in (select CNPJCLI from CapPed)"));
    t.commit();
  } catch (const db::Error&) {
    // still staged: the file set aside would be a second copy of it
    QFile::remove(destino);
    return {};
  }
  return destino;
}

}  // namespace exchange::celular::carga
