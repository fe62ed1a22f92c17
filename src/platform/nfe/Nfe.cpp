/*
 * Reads the first invoice of an NF-e file into a Nota in a single forward pass over the XML. A
 * stack of the open element names tells where each element stands, and so which field its text
 * belongs to, since the same name can occur in several groups. Each det fills one Item, which is
 * appended when the element closes, along with the names of the required elements it lacked.
 * Anything that makes the file unusable leaves by an Erro exception, so a caller gets a whole Nota
 * or none. Reading from a path only adds the opening and an early size check.
 */
#include "platform/nfe/Nfe.h"
#include "platform/core/Xml.h"

#include <QDateTime>
#include <QFile>
#include <QSet>
#include <QXmlStreamReader>

namespace nfe {

namespace {

constexpr qint64 kMaxBytes = 20'000'000;  // far above any invoice the authority accepts

Erro naoENfe() { return Erro(QStringLiteral("O arquivo não é uma NF-e (nota fiscal eletrônica).")); }

// The decimal mark is the point whatever the system's locale. An nItem above 0 puts the item in
// the message; values of the whole invoice pass 0.
core::Money valor(const QString& texto, const QString& elemento, int nItem) {
  const auto v = core::Money::parse(texto.trimmed(), QLatin1Char('.'));
  if (!v) {
    if (nItem > 0)
      throw Erro(QStringLiteral("NF-e com valor inválido em %1 do item %2: \"%3\".").arg(elemento).arg(nItem).arg(texto));
    throw Erro(QStringLiteral("NF-e com valor inválido em %1: \"%2\".").arg(elemento, texto));
  }
  return *v;
}

// "2024-03-10T23:30:00-03:00" gives 10 March, although it is already 11 March in UTC. Text that
// fails as a date and time is tried by its first ten characters; if these fail too the date is
// invalid, and no Erro is thrown.
QDate dataDe(const QString& texto) {
  const QString t = texto.trimmed();
  // the date as issued, in the issuer's own offset
  const QDateTime d = QDateTime::fromString(t, Qt::ISODate);
  if (d.isValid()) return d.date();
  return QDate::fromString(t.left(10), Qt::ISODate);
}

Erro xmlInvalido(const QXmlStreamReader& r) {
  return Erro(QStringLiteral("O arquivo não é um XML válido (%1, linha %2).").arg(core::erroXml(r)).arg(r.lineNumber()));
}

// True when nome is the direct parent of the element being read, while pilha.contains accepts an
// ancestor at any depth.
bool termina(const QStringList& pilha, QLatin1StringView nome) { return !pilha.isEmpty() && pilha.last() == nome; }

}  // namespace

Nota leXml(const QByteArray& xml) {
  if (xml.size() > kMaxBytes) throw Erro(QStringLiteral("O arquivo é grande demais para ser uma NF-e."));
  if (xml.trimmed().isEmpty()) throw Erro(QStringLiteral("O arquivo está vazio."));
  QXmlStreamReader r(xml);
  r.setNamespaceProcessing(true);
  Nota n;
  // Names of the open elements, outermost first. Elements read as text or skipped are consumed up
  // to their end tag, so they must not be pushed: their end never reaches the loop to pop them.
  QStringList pilha;
  // dentro is true between the start and end of the infNFe being read; lida turns true once it has
  // closed.
  bool dentro = false, lida = false;
  Item item;
  // The children of prod read so far in the current det, from which the missing ones are worked
  // out at its end.
  QSet<QString> vistos;
  while (!r.atEnd()) {
    const auto t = r.readNext();
    // The DTD comes before the root, so reading stops before an entity it declares could be
    // expanded.
    if (t == QXmlStreamReader::DTD) throw Erro(QStringLiteral("O arquivo traz uma DTD, que uma NF-e não tem: não foi lido."));
    if (t == QXmlStreamReader::StartElement) {
      if (r.namespaceUri() != kNamespace) {
        // the signature and anything else outside the invoice's namespace
        if (pilha.isEmpty()) throw naoENfe();
        // Takes the whole subtree with its end tag, which keeps the stack in step.
        r.skipCurrentElement();
        continue;
      }
      const QString nome = r.name().toString();
      if (pilha.isEmpty() && nome != QLatin1StringView("NFe") && nome != QLatin1StringView("nfeProc")) throw naoENfe();
      if (nome == QLatin1StringView("infNFe")) {
        // A second infNFe is passed over whole, so its items do not mix with those of the first.
        if (lida) {
          r.skipCurrentElement();
          continue;
        }
        dentro = true;
      }
      if (dentro && nome == QLatin1StringView("det")) {
        item = Item();
        vistos.clear();
        item.nItem = r.attributes().value(QLatin1StringView("nItem")).toInt();
        // An nItem that is absent, not a number or not positive gives way to the position: with
        // two items stored, the next becomes 3.
        if (item.nItem <= 0) item.nItem = int(n.itens.size()) + 1;
      }
      if (dentro) {
        // Taken before the current name is pushed, so it is still false for the det element
        // itself.
        const bool noItem = pilha.contains(QLatin1StringView("det"));
        // readElementText fails on a child element, which is reported here as invalid XML instead
        // of leaving a half-read value.
        const auto leTexto = [&] {
          const QString t = r.readElementText();
          if (r.hasError()) throw xmlInvalido(r);
          return t;
        };
        if (noItem && termina(pilha, QLatin1StringView("prod"))) {
          if (nome == QLatin1StringView("cProd")) item.cProd = leTexto().trimmed();
          else if (nome == QLatin1StringView("xProd")) item.xProd = leTexto().trimmed();
          else if (nome == QLatin1StringView("qCom")) item.qCom = valor(leTexto(), nome, item.nItem);
          else if (nome == QLatin1StringView("vUnCom")) item.vUnCom = valor(leTexto(), nome, item.nItem);
          else if (nome == QLatin1StringView("vProd")) item.vProd = valor(leTexto(), nome, item.nItem);
          else if (nome == QLatin1StringView("vDesc")) item.vDesc = valor(leTexto(), nome, item.nItem);
          else {
            // Other children of prod are pushed like any container. Their own children no longer
            // have prod as parent, so a repeated name deeper down cannot overwrite the item's
            // fields.
            pilha << nome;
            continue;
          }
          vistos.insert(nome);
          continue;
        }
        // The tax values may lie some levels below their group, so the group is looked for
        // anywhere in the stack. If a name repeats within the item, the last value stays.
        if (noItem && pilha.contains(QLatin1StringView("IPI")) &&
            (nome == QLatin1StringView("pIPI") || nome == QLatin1StringView("vIPI"))) {
          (nome == QLatin1StringView("pIPI") ? item.pIPI : item.vIPI) = valor(leTexto(), nome, item.nItem);
          continue;
        }
        if (noItem && pilha.contains(QLatin1StringView("ICMS")) &&
            (nome == QLatin1StringView("pICMS") || nome == QLatin1StringView("vICMS") ||
             nome == QLatin1StringView("vICMSST"))) {
          (nome == QLatin1StringView("pICMS")  ? item.pICMS
           : nome == QLatin1StringView("vICMS") ? item.vICMS
                                                : item.vICMSST) = valor(leTexto(), nome, item.nItem);
          continue;
        }
        if (noItem && pilha.contains(QLatin1StringView("PISST")) &&
            (nome == QLatin1StringView("pPIS") || nome == QLatin1StringView("vAliqProd"))) {
          (nome == QLatin1StringView("pPIS") ? item.pPIS : item.vAliqProd) = valor(leTexto(), nome, item.nItem);
          continue;
        }
        // Outside the items a field needs its exact parent: CNPJ goes to the issuer under emit, to
        // the recipient under dest and to the carrier under transporta.
        if (!noItem) {
          const bool documento = nome == QLatin1StringView("CNPJ") || nome == QLatin1StringView("CPF");
          if (termina(pilha, QLatin1StringView("ide")) && nome == QLatin1StringView("nNF")) {
            n.nNF = leTexto().trimmed();
            continue;
          }
          if (termina(pilha, QLatin1StringView("ide")) &&
              (nome == QLatin1StringView("dhEmi") || nome == QLatin1StringView("dEmi"))) {
            n.dEmi = dataDe(leTexto());
            continue;
          }
          if (documento && termina(pilha, QLatin1StringView("emit"))) {
            n.cnpjEmitente = leTexto().trimmed();
            continue;
          }
          if (documento && termina(pilha, QLatin1StringView("dest"))) {
            n.cnpjDestinatario = leTexto().trimmed();
            continue;
          }
          if (termina(pilha, QLatin1StringView("transporta"))) {
            QString* campo = documento                               ? &n.cnpjTransportadora
                             : nome == QLatin1StringView("xNome")   ? &n.nomeTransportadora
                             : nome == QLatin1StringView("xEnder")  ? &n.enderecoTransportadora
                             : nome == QLatin1StringView("xMun")    ? &n.municipioTransportadora
                             : nome == QLatin1StringView("IE")      ? &n.ieTransportadora
                                                                    : nullptr;
            // Null for the children of transporta that are not kept; these fall through and are
            // pushed.
            if (campo) {
              *campo = leTexto().trimmed();
              continue;
            }
          }
          if (termina(pilha, QLatin1StringView("fat")) && nome == QLatin1StringView("vLiq")) {
            n.vLiq = valor(leTexto(), nome, 0);
            continue;
          }
          if (termina(pilha, QLatin1StringView("ICMSTot")) && nome == QLatin1StringView("vNF")) {
            n.vNF = valor(leTexto(), nome, 0);
            continue;
          }
        }
      }
      pilha << nome;
    } else if (t == QXmlStreamReader::EndElement) {
      if (r.namespaceUri() != kNamespace || pilha.isEmpty()) continue;
      // The reader enforces matching tags and the stack holds just the elements left open, so the
      // last name is the one now closing.
      const QString nome = pilha.takeLast();
      if (nome == QLatin1StringView("det") && dentro) {
        // Only presence counts: an empty cProd is not missing. A det without qCom gets "qCom" in
        // faltando and keeps the default value; vDesc and the taxes are not looked for.
        for (const char* e : {"cProd", "xProd", "qCom", "vUnCom", "vProd"})
          if (!vistos.contains(QLatin1StringView(e))) item.faltando << QString::fromLatin1(e);
        n.itens.append(item);
      } else if (nome == QLatin1StringView("infNFe")) {
        dentro = false;
        lida = true;
      }
    }
  }
  // atEnd() is also true after an error, so a file cut short ends the loop too. Testing this
  // before lida reports it as broken XML, even when the invoice had already been read.
  if (r.hasError()) throw xmlInvalido(r);
  if (!lida) throw naoENfe();
  return n;
}

Nota leArquivo(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly))
    throw Erro(QStringLiteral("Não foi possível abrir o arquivo %1: %2").arg(path, f.errorString()));
  // Refuses a huge file before it is loaded into memory; leXml repeats the test for callers that
  // bring the bytes themselves.
  if (f.size() > kMaxBytes) throw Erro(QStringLiteral("O arquivo é grande demais para ser uma NF-e."));
  return leXml(f.readAll());
}

}  // namespace nfe
