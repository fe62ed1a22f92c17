// .xlsx: a zip container whose parts are XML. Read here: the package
// relationships (where the workbook is), the workbook (sheet names and
// order, the date system), its relationships (where each sheet is), the
// shared strings, the styles (which cells hold dates) and one sheet, each
// streamed through QXmlStreamReader straight out of the container.
#include <zip.h>

#include <QHash>
#include <QIODevice>
#include <QVector>
#include <QXmlStreamReader>
#include <algorithm>
#include <cstdint>
#include <memory>

#include "platform/excel/Leitores.h"

namespace excel::detalhe {

namespace {

class Zip {
 public:
  Zip(const QString& arquivo, const Limites& lim) : m_arquivo(arquivo), m_restantes(lim.bytesXml) {
    int erro = 0;
    m_z = zip_open(QFile::encodeName(arquivo).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &erro);
    if (!m_z) {
      if (erro == ZIP_ER_NOZIP || erro == ZIP_ER_INCONS || erro == ZIP_ER_CRC || erro == ZIP_ER_READ ||
          erro == ZIP_ER_EOF)
        throw danificada(arquivo);
      zip_error_t e;
      zip_error_init_with_code(&e, erro);
      const QString texto = QString::fromLocal8Bit(zip_error_strerror(&e));
      zip_error_fini(&e);
      throw Erro(QStringLiteral("Não foi possível abrir a planilha %1: %2").arg(nomeArquivo(arquivo), texto));
    }
    // a workbook has a few dozen parts; a container of thousands is built
    // to wear the reader out
    if (zip_get_num_entries(m_z, 0) > lim.partes) grandeDemais();
  }
  ~Zip() {
    if (m_z) zip_discard(m_z);
  }
  Zip(const Zip&) = delete;
  Zip& operator=(const Zip&) = delete;

  zip_t* z() const { return m_z; }
  const QString& arquivo() const { return m_arquivo; }
  bool tem(const QString& parte) const {
    return zip_name_locate(m_z, parte.toUtf8().constData(), ZIP_FL_NOCASE) >= 0;
  }
  [[noreturn]] void grandeDemais() const {
    throw Erro(QStringLiteral("A planilha %1 é grande demais para ser importada: divida-a em planilhas menores.")
                   .arg(nomeArquivo(m_arquivo)));
  }
  // What is left of the uncompressed bytes every part read may take
  // together: asked with a part's declared size before it is opened, and
  // with the bytes as they come out (the declared size may lie).
  bool cabe(qint64 bytes) const { return bytes <= m_restantes; }
  bool consome(qint64 bytes) const {
    m_restantes -= bytes;
    return m_restantes >= 0;
  }

 private:
  zip_t* m_z = nullptr;
  QString m_arquivo;
  mutable qint64 m_restantes;
};

// One part of the container as a device, read as the XML reader asks: a
// part is never held whole in memory, and what it inflates to is counted
// against the workbook's limit as it comes out.
class Parte : public QIODevice {
 public:
  Parte(const Zip& zip, const QString& nome) : m_zip(zip) {
    const zip_int64_t i = zip_name_locate(zip.z(), nome.toUtf8().constData(), ZIP_FL_NOCASE);
    if (i < 0) return;
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(zip.z(), zip_uint64_t(i), 0, &st) == 0 && (st.valid & ZIP_STAT_ENCRYPTION_METHOD) &&
        st.encryption_method != ZIP_EM_NONE)
      throw protegida(zip.arquivo());
    if (st.valid & ZIP_STAT_SIZE) {
      m_declarado = qint64(std::min<zip_uint64_t>(st.size, INT64_MAX));
      if (!zip.cabe(m_declarado)) zip.grandeDemais();
    }
    if (st.valid & ZIP_STAT_COMP_SIZE) m_comprimido = qint64(std::min<zip_uint64_t>(st.comp_size, INT64_MAX));
    m_f = zip_fopen_index(zip.z(), zip_uint64_t(i), 0);
    if (!m_f) throw danificada(zip.arquivo());
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
  }
  ~Parte() override {
    if (m_f) zip_fclose(m_f);
  }
  bool existe() const { return m_f != nullptr; }
  bool isSequential() const override { return true; }
  bool atEnd() const override { return m_fim; }
  // What went wrong below the XML, to report instead of the XML error.
  void verifica() const {
    if (m_excedeu) m_zip.grandeDemais();
    if (m_falhou) throw danificada(m_zip.arquivo());
  }

 protected:
  qint64 readData(char* dados, qint64 max) override {
    if (m_fim || !m_f) return m_fim ? 0 : -1;
    const zip_int64_t n = zip_fread(m_f, dados, zip_uint64_t(max));
    if (n < 0) {
      // more came out than the container declared: made to deceive a
      // reader that trusts the declared size
      if (m_declarado >= 0 && m_lidos >= m_declarado) m_excedeu = true;
      m_falhou = true;
      m_fim = true;
      return -1;
    }
    if (n == 0) m_fim = true;
    m_lidos += n;
    if (!m_zip.consome(n) || bomba()) {
      m_excedeu = true;
      m_fim = true;
      return -1;
    }
    return n;
  }
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  // A sheet's XML shrinks some ten to thirty times in the container; a part
  // that keeps inflating far past that is made to wear the reader out, and
  // is stopped long before the limit of what may be read.
  bool bomba() const {
    constexpr qint64 kFolga = 64'000'000;
    constexpr qint64 kRazao = 200;
    return m_comprimido > 0 && m_lidos > kFolga && m_lidos / kRazao > m_comprimido;
  }

  const Zip& m_zip;
  zip_file_t* m_f = nullptr;
  qint64 m_declarado = -1;
  qint64 m_comprimido = -1;
  qint64 m_lidos = 0;
  bool m_fim = false;
  bool m_falhou = false;
  bool m_excedeu = false;
};

// Reads a part token by token; every failure becomes an Erro with a text
// the user can act on.
class Xml {
 public:
  Xml(const Zip& zip, const QString& nome, const Limites& lim) : m_parte(zip, nome), m_zip(zip), m_lim(lim) {
    if (m_parte.existe()) m_r.setDevice(&m_parte);
    // entities are never expanded beyond the five of XML: nothing in a
    // workbook needs a DTD
    m_r.setNamespaceProcessing(true);
  }
  bool existe() const { return m_parte.existe(); }
  QXmlStreamReader& r() { return m_r; }
  // Moves to the next start element; false at the end of the part.
  bool proximoInicio() {
    while (!m_r.atEnd()) {
      const auto t = m_r.readNext();
      if (t == QXmlStreamReader::StartElement) return true;
      if (t == QXmlStreamReader::DTD) throw Erro(QStringLiteral("A planilha %1 tem um conteúdo não aceito (DTD).").arg(nomeArquivo(m_zip.arquivo())));
    }
    confere();
    return false;
  }
  void confere() {
    m_parte.verifica();
    if (m_r.hasError()) throw danificada(m_zip.arquivo());
  }
  // The text of the current element and everything inside it.
  QString texto() {
    const QString t = m_r.readElementText(QXmlStreamReader::IncludeChildElements);
    if (m_r.hasError()) confere();
    confereTexto(t.size());
    return t;
  }
  // One text longer than a cell can hold is no sales sheet's.
  void confereTexto(qint64 caracteres) const {
    if (caracteres > m_lim.caracteresTexto)
      throw Erro(QStringLiteral("A planilha %1 tem um texto de mais de %2 caracteres numa célula, mais do que uma "
                                "planilha pode ter: confira o arquivo.")
                     .arg(nomeArquivo(m_zip.arquivo()))
                     .arg(m_lim.caracteresTexto));
  }

 private:
  Parte m_parte;
  const Zip& m_zip;
  const Limites& m_lim;
  QXmlStreamReader m_r;
};

QString atributo(const QXmlStreamReader& r, QLatin1StringView nome) {
  return r.attributes().value(nome).toString();
}

// An attribute of the relationships namespace (r:id), whichever of the two
// namespaces the writer used.
QString atributoRelacao(const QXmlStreamReader& r, QLatin1StringView nome) {
  for (const QXmlStreamAttribute& a : r.attributes())
    if (a.name() == nome && a.namespaceUri().contains(QLatin1StringView("relationships"))) return a.value().toString();
  return {};
}

// Target of a relationship, as a part name: relative to the folder of the
// part that names it, or absolute from the root.
QString resolve(const QString& pasta, QString alvo) {
  if (alvo.startsWith(QLatin1Char('/'))) return alvo.mid(1);
  QStringList partes = pasta.isEmpty() ? QStringList() : pasta.split(QLatin1Char('/'), Qt::SkipEmptyParts);
  for (const QString& p : alvo.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
    if (p == QLatin1StringView("..")) {
      if (!partes.isEmpty()) partes.removeLast();
    } else if (p != QLatin1StringView(".")) {
      partes << p;
    }
  }
  return partes.join(QLatin1Char('/'));
}

QString pastaDe(const QString& parte) {
  const int i = parte.lastIndexOf(QLatin1Char('/'));
  return i < 0 ? QString() : parte.left(i);
}

QString relsDe(const QString& parte) {
  const QString pasta = pastaDe(parte);
  const QString nome = parte.mid(pasta.isEmpty() ? 0 : pasta.size() + 1);
  return (pasta.isEmpty() ? QString() : pasta + QLatin1Char('/')) + QStringLiteral("_rels/") + nome +
         QStringLiteral(".rels");
}

struct Relacao {
  QString alvo;
  QString tipo;
};

QHash<QString, Relacao> leRelacoes(const Zip& zip, const QString& parte, const Limites& lim) {
  QHash<QString, Relacao> rels;
  Xml x(zip, relsDe(parte), lim);
  if (!x.existe()) return rels;
  const QString pasta = pastaDe(parte);
  while (x.proximoInicio())
    if (x.r().name() == QLatin1StringView("Relationship")) {
      if (atributo(x.r(), QLatin1StringView("TargetMode")) == QLatin1StringView("External")) continue;
      rels.insert(atributo(x.r(), QLatin1StringView("Id")),
                  {resolve(pasta, atributo(x.r(), QLatin1StringView("Target"))),
                   atributo(x.r(), QLatin1StringView("Type"))});
    }
  return rels;
}

struct FolhaDoLivro {
  QString nome;
  QString parte;
};

struct Livro {
  QString parte;  // the workbook part
  bool data1904 = false;
  QVector<FolhaDoLivro> folhas;  // worksheets in tab order
  QString sharedStrings, styles;
};

Livro leLivro(const Zip& zip, const Limites& lim) {
  Livro l;
  for (const Relacao& r : leRelacoes(zip, QString(), lim))
    if (r.tipo.endsWith(QLatin1StringView("/officeDocument"))) l.parte = r.alvo;
  if (l.parte.isEmpty() && zip.tem(QStringLiteral("xl/workbook.xml"))) l.parte = QStringLiteral("xl/workbook.xml");
  if (l.parte.isEmpty() || !zip.tem(l.parte)) throw naoEPlanilha(zip.arquivo());

  const QHash<QString, Relacao> rels = leRelacoes(zip, l.parte, lim);
  for (const Relacao& r : rels) {
    if (r.tipo.endsWith(QLatin1StringView("/sharedStrings"))) l.sharedStrings = r.alvo;
    if (r.tipo.endsWith(QLatin1StringView("/styles"))) l.styles = r.alvo;
  }
  Xml x(zip, l.parte, lim);
  while (x.proximoInicio()) {
    const auto nome = x.r().name();
    if (nome == QLatin1StringView("workbookPr")) {
      const QString v = atributo(x.r(), QLatin1StringView("date1904"));
      l.data1904 = v == QLatin1StringView("1") || v == QLatin1StringView("true");
    } else if (nome == QLatin1StringView("sheet")) {
      const Relacao r = rels.value(atributoRelacao(x.r(), QLatin1StringView("id")));
      // chart sheets and dialog sheets hold no cells
      if (!r.tipo.endsWith(QLatin1StringView("/worksheet"))) continue;
      l.folhas.append({atributo(x.r(), QLatin1StringView("name")), r.alvo});
    }
  }
  return l;
}

// The table of shared texts, straight into the sheet being built: each
// text is held once, in the sheet's own block.
void leTextosCompartilhados(const Zip& zip, const QString& parte, const Limites& lim, Folha::Montagem& m) {
  if (parte.isEmpty()) return;
  Xml x(zip, parte, lim);
  if (!x.existe()) return;
  QXmlStreamReader& r = x.r();
  QString s;  // reused from text to text
  while (x.proximoInicio()) {
    if (r.name() != QLatin1StringView("si")) continue;
    // the text runs of the item, without its phonetic guide (rPh)
    s.clear();
    int fonetica = 0;
    while (!r.atEnd()) {
      const auto t = r.readNext();
      if (t == QXmlStreamReader::StartElement) {
        if (r.name() == QLatin1StringView("rPh")) ++fonetica;
        else if (r.name() == QLatin1StringView("t") && fonetica == 0) s += x.texto();
      } else if (t == QXmlStreamReader::EndElement) {
        if (r.name() == QLatin1StringView("rPh")) --fonetica;
        else if (r.name() == QLatin1StringView("si")) break;
      }
    }
    x.confereTexto(s.size());
    m.compartilhado(s);
  }
  x.confere();
}

bool formatoEData(const QString& codigo) {
  // a number format shows a date or time when it has day, month, year, hour
  // or second codes outside quoted texts, escapes and [colour] sections
  QString limpo;
  bool aspas = false;
  for (int i = 0; i < codigo.size(); ++i) {
    const QChar c = codigo.at(i);
    if (aspas) {
      if (c == QLatin1Char('"')) aspas = false;
      continue;
    }
    if (c == QLatin1Char('"')) {
      aspas = true;
    } else if (c == QLatin1Char('\\') || c == QLatin1Char('_') || c == QLatin1Char('*')) {
      ++i;
    } else if (c == QLatin1Char('[')) {
      const int fim = codigo.indexOf(QLatin1Char(']'), i);
      const QString dentro = codigo.mid(i + 1, fim - i - 1).toLower();
      // elapsed time ([h], [mm], [ss]) is time; anything else is a colour or condition
      if (!dentro.isEmpty() && QStringLiteral("hms").contains(dentro.at(0))) limpo += dentro;
      i = fim < 0 ? codigo.size() : fim;
    } else {
      limpo += c.toLower();
    }
  }
  // the first section rules the look of positive numbers
  limpo = limpo.section(QLatin1Char(';'), 0, 0);
  if (limpo.contains(QLatin1StringView("general"))) return false;
  for (const QChar c : limpo)
    if (c == QLatin1Char('d') || c == QLatin1Char('m') || c == QLatin1Char('y') || c == QLatin1Char('h') ||
        c == QLatin1Char('s'))
      return true;
  return false;
}

bool formatoInternoEData(int id) {
  return (id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) || (id >= 50 && id <= 58);
}

// For each cell style (the s attribute), whether it shows a date.
QVector<bool> leEstilosDeData(const Zip& zip, const QString& parte, const Limites& lim) {
  QVector<bool> estilos;
  if (parte.isEmpty()) return estilos;
  Xml x(zip, parte, lim);
  if (!x.existe()) return estilos;
  QHash<int, bool> proprios;
  bool emCellXfs = false;
  QXmlStreamReader& r = x.r();
  while (!r.atEnd()) {
    const auto t = r.readNext();
    if (t == QXmlStreamReader::StartElement) {
      const auto nome = r.name();
      if (nome == QLatin1StringView("numFmt")) {
        proprios.insert(atributo(r, QLatin1StringView("numFmtId")).toInt(),
                        formatoEData(atributo(r, QLatin1StringView("formatCode"))));
      } else if (nome == QLatin1StringView("cellXfs")) {
        emCellXfs = true;
      } else if (nome == QLatin1StringView("xf") && emCellXfs) {
        const int id = atributo(r, QLatin1StringView("numFmtId")).toInt();
        estilos.append(proprios.contains(id) ? proprios.value(id) : formatoInternoEData(id));
      }
    } else if (t == QXmlStreamReader::EndElement && r.name() == QLatin1StringView("cellXfs")) {
      emCellXfs = false;
    }
  }
  x.confere();
  return estilos;
}

// "BC12" -> column 54 (0-based 54), row 11 (0-based); false when it is not
// a cell reference inside the sheet's limits.
bool referencia(QStringView ref, int& linha, int& coluna) {
  int i = 0, c = 0, l = 0;
  while (i < ref.size() && ref[i].isLetter()) {
    c = c * 26 + (ref[i].toUpper().unicode() - 'A' + 1);
    if (c > 16384) return false;
    ++i;
  }
  const int letras = i;
  while (i < ref.size() && ref[i].isDigit()) {
    l = l * 10 + (ref[i].unicode() - '0');
    if (l > 1048576) return false;
    ++i;
  }
  if (letras == 0 || i == letras || i != ref.size() || l == 0) return false;
  linha = l - 1;
  coluna = c - 1;
  return true;
}

// ISO date or date-time of a t="d" cell.
std::optional<double> serialIso(const QString& texto) {
  QDateTime d = QDateTime::fromString(texto, Qt::ISODateWithMs);
  if (!d.isValid()) d = QDateTime(QDate::fromString(texto, Qt::ISODate), QTime(0, 0));
  if (!d.isValid()) {
    const QTime t = QTime::fromString(texto, Qt::ISODateWithMs);
    if (!t.isValid()) return std::nullopt;
    return QTime(0, 0).msecsTo(t) / 86400000.0;
  }
  return serialDeData(QDateTime(d.date(), d.time()));
}

Folha leFolhaXml(const Zip& zip, const Livro& livro, int indice, const Limites& lim) {
  const FolhaDoLivro& folha = livro.folhas.at(indice);
  const QVector<bool> datas = leEstilosDeData(zip, livro.styles, lim);
  Folha::Montagem m(folha.nome, lim, zip.arquivo());
  // cells name their shared texts by number: the sheet keeps the table once
  leTextosCompartilhados(zip, livro.sharedStrings, lim, m);
  const int compartilhados = m.compartilhados();
  Xml x(zip, folha.parte, lim);
  if (!x.existe()) throw danificada(zip.arquivo());
  QXmlStreamReader& r = x.r();
  int linha = -1, coluna = -1;
  const double ajuste1904 = livro.data1904 ? 1462 : 0;
  enum class T { Numero, Compartilhado, Texto, Logico, Erro, Data, EmLinha };
  QString valor, emLinha;  // reused from cell to cell
  qint64 linhasLidas = 0;
  while (x.proximoInicio()) {
    const auto nome = r.name();
    if (nome == QLatin1StringView("row")) {
      // empty rows hold nothing but still take the reader's time
      confereCancelada(lim);
      if (++linhasLidas > lim.linhas)
        throw Erro(QStringLiteral("A planilha %1 tem mais de %2 linhas: divida-a em planilhas menores.")
                       .arg(nomeArquivo(zip.arquivo()))
                       .arg(lim.linhas));
      const QString rr = atributo(r, QLatin1StringView("r"));
      linha = rr.isEmpty() ? linha + 1 : rr.toInt() - 1;
      if (linha < 0 || linha >= 1048576) throw danificada(zip.arquivo());
      coluna = -1;
      continue;
    }
    if (nome != QLatin1StringView("c")) continue;
    // the cell's attributes in one pass: a sheet has millions of cells
    QStringView ref, tipoTexto, estiloTexto;
    const QXmlStreamAttributes atributos = r.attributes();
    for (const QXmlStreamAttribute& a : atributos) {
      if (a.name() == QLatin1StringView("r")) ref = a.value();
      else if (a.name() == QLatin1StringView("t")) tipoTexto = a.value();
      else if (a.name() == QLatin1StringView("s")) estiloTexto = a.value();
    }
    if (ref.isEmpty()) {
      ++coluna;
      if (linha < 0) linha = 0;
    } else if (!referencia(ref, linha, coluna)) {
      throw danificada(zip.arquivo());
    }
    T tipo = T::Numero;
    if (tipoTexto == QLatin1StringView("s")) tipo = T::Compartilhado;
    else if (tipoTexto == QLatin1StringView("str")) tipo = T::Texto;
    else if (tipoTexto == QLatin1StringView("inlineStr")) tipo = T::EmLinha;
    else if (tipoTexto == QLatin1StringView("b")) tipo = T::Logico;
    else if (tipoTexto == QLatin1StringView("e")) tipo = T::Erro;
    else if (tipoTexto == QLatin1StringView("d")) tipo = T::Data;
    const int estilo = estiloTexto.toInt();
    valor.clear();
    emLinha.clear();
    bool temValor = false;
    enum { Fora, EmV, EmT } dentro = Fora;
    while (!r.atEnd()) {
      const auto t = r.readNext();
      if (t == QXmlStreamReader::Characters) {
        if (dentro == EmV) valor += r.text();
        else if (dentro == EmT) emLinha += r.text();  // the runs of an inline string
        x.confereTexto(std::max(valor.size(), emLinha.size()));
      } else if (t == QXmlStreamReader::StartElement) {
        if (r.name() == QLatin1StringView("v")) {
          dentro = EmV;
          temValor = true;
        } else if (r.name() == QLatin1StringView("t")) {
          dentro = EmT;
        } else if (r.name() == QLatin1StringView("rPh")) {
          r.skipCurrentElement();
        }
      } else if (t == QXmlStreamReader::EndElement) {
        if (r.name() == QLatin1StringView("c")) break;
        dentro = Fora;
      }
    }
    if (tipo == T::EmLinha) {
      m.texto(linha, coluna, emLinha);
      continue;
    }
    if (!temValor) continue;
    const QStringView v = QStringView(valor).trimmed();
    switch (tipo) {
      case T::Compartilhado: {
        bool ok = false;
        const int i = v.toInt(&ok);
        if (!ok || i < 0 || i >= compartilhados) throw danificada(zip.arquivo());
        m.compartilhado(linha, coluna, i);
        break;
      }
      case T::Texto:
        m.texto(linha, coluna, valor);
        break;
      case T::Logico:
        m.numero(linha, coluna, v == QLatin1StringView("1") ? 1 : 0, Tipo::Logico);
        break;
      case T::Erro:
        m.texto(linha, coluna, valor, Tipo::Erro);
        break;
      case T::Data:
        if (const auto s = serialIso(v.toString()))
          m.numero(linha, coluna, *s, Tipo::Data);
        else
          m.texto(linha, coluna, valor);
        break;
      default: {
        if (v.isEmpty()) break;
        bool ok = false;
        const double d = v.toDouble(&ok);
        if (!ok) throw danificada(zip.arquivo());
        const bool data = estilo >= 0 && estilo < datas.size() && datas.at(estilo);
        m.numero(linha, coluna, data ? d + ajuste1904 : d, data ? Tipo::Data : Tipo::Numero);
      }
    }
  }
  return m.termina();
}

}  // namespace

QStringList folhasXlsx(const QString& arquivo, const Limites& limites) {
  Zip zip(arquivo, limites);
  QStringList nomes;
  for (const FolhaDoLivro& f : leLivro(zip, limites).folhas) nomes << f.nome;
  return nomes;
}

Folha leXlsx(const QString& arquivo, int indice, const Limites& limites) {
  Zip zip(arquivo, limites);
  const Livro livro = leLivro(zip, limites);
  confereFolha(arquivo, int(livro.folhas.size()), indice);
  return leFolhaXml(zip, livro, indice, limites);
}

}  // namespace excel::detalhe
