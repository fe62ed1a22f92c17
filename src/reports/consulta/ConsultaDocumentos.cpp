/*
 * Finds documents of one kind and turns the marked ones into e-mail messages. Both searches start
 * from the same select and pass the executed query to one reader, which adds the manufacturer's
 * name and, when the customers live in another database, the customer's. The mail step takes the
 * list back with its marks, reads each marked document's header again, prints it to PDF and files
 * the result under a message chosen by key. No state is kept between calls, and a database error
 * passes through to the caller.
 */
#include "reports/consulta/ConsultaDocumentos.h"

#include <QDir>
#include <QFile>
#include <QSqlRecord>
#include <map>

#include "data/DataModule.h"
#include "data/Records.h"
#include "data/Session.h"
#include "documents/DocumentKind.h"
#include "documents/DocumentTables.h"
#include "platform/core/Text.h"
#include "platform/db/Db.h"
#include "printing/Impressao.h"

namespace reports::consulta {

namespace {

using data::Where;

// The header's columns the list shows, the customer joined to it when both
// live in the main database (else its names are read apart, once).
QString selecao(const documents::DocumentKind& kind, const QString& tabelaSituacao) {
  const bool situacao = !tabelaSituacao.isEmpty();
  const bool junto = kind.database == data::DbKind::Main;
  // CODCLI is taken from C, not from D, so it is null when the customer row is gone, and its
  // absence from the record tells linhas that no join was made. The left joins keep documents that
  // have no customer or situation row.
  return QStringLiteral(
             "select D.PEDIDO, D.PEDIDOVENDEDOR, D.CODIGOFORNECEDOR, D.CONDICAOPAGAMENTO, D.DATAPEDIDO, "
             "D.DATAENTREGA, D.DESMUL, D.BORDERO, D.CODIGOCLIENTE") +
         (junto ? QStringLiteral(", C.CODIGO as CODCLI, C.NOME as NOMECLI") : QString()) +
         (situacao ? QStringLiteral(", S.SITUACAO") : QString()) + QStringLiteral(" from ") + kind.headerTable +
         QStringLiteral(" D") + (junto ? QStringLiteral(" left join CLIENTE C on C.CODIGO = D.CODIGOCLIENTE") : QString()) +
         (situacao ? QStringLiteral(" left join %1 S on S.PEDIDO = D.PEDIDO").arg(tabelaSituacao) : QString());
}

// Byte arrays are decoded as Windows-1252; other values use QVariant's own conversion.
QString texto(const QVariant& v) {
  return v.typeId() == QMetaType::QByteArray ? core::fromWin1252(v.toByteArray()) : v.toString();
}

// The rows read by column position (a year of documents: no row copies).
QVector<Linha> linhas(data::DataModule& dm, db::Query& q) {
  std::map<int, QString> representadas;
  for (const data::Row& r : data::Records(dm.trans()).list("REPRES")) representadas[r.toInt("CODIGO")] = r.toText("NOME");
  // Positions are looked up by name once. A column left out of the select gives -1, which the
  // tests on cCodCli and cSituacao below depend on.
  const QSqlRecord campos = q.record();
  auto coluna = [&](const char* nome) { return campos.indexOf(QLatin1String(nome)); };
  const int cPedido = coluna("PEDIDO"), cVendedor = coluna("PEDIDOVENDEDOR"), cRep = coluna("CODIGOFORNECEDOR"),
            cCondicao = coluna("CONDICAOPAGAMENTO"), cData = coluna("DATAPEDIDO"), cEntrega = coluna("DATAENTREGA"),
            cDesMul = coluna("DESMUL"), cBordero = coluna("BORDERO"), cCliente = coluna("CODIGOCLIENTE"),
            cCodCli = coluna("CODCLI"), cNomeCli = coluna("NOMECLI"), cSituacao = coluna("SITUACAO");
  // the customers' names read once when they are not joined
  std::map<int, QString> clientes;
  if (cCodCli < 0) {
    db::Query c(dm.main());
    c.exec(QStringLiteral("select CODIGO, NOME from CLIENTE"));
    while (c.next()) clientes[c.valueAt(0).toInt()] = texto(c.valueAt(1));
  }
  QVector<Linha> out;
  while (q.next()) {
    Linha l;
    l.pedido = q.valueAt(cPedido).toInt();
    l.pedidoVendedor = q.valueAt(cVendedor);
    l.condicaoPagamento = texto(q.valueAt(cCondicao));
    l.dataPedido = q.valueAt(cData).toDate();
    l.dataEntrega = texto(q.valueAt(cEntrega));
    l.desMul = texto(q.valueAt(cDesMul));
    l.bordero = q.valueAt(cBordero).toInt();
    if (cSituacao >= 0) {
      const QVariant s = q.valueAt(cSituacao);
      // A document without a situation row keeps Linha's -1, so it stays distinct from a stored 0.
      if (!s.isNull()) l.situacao = s.toInt();
    }
    if (cCodCli >= 0) {
      const QVariant cod = q.valueAt(cCodCli);
      // Without a customer row codCli stays a null QVariant, which the window tests before it
      // hands a document over.
      if (!cod.isNull()) {
        l.cliente = texto(q.valueAt(cNomeCli));
        l.codCli = cod.toInt();
      }
    } else if (const auto cli = clientes.find(q.valueAt(cCliente).toInt()); cli != clientes.end()) {
      l.cliente = cli->second;
      l.codCli = cli->first;
    }
    const auto rep = representadas.find(q.valueAt(cRep).toInt());
    // An unknown manufacturer leaves the name empty; the document is still listed.
    if (rep != representadas.end()) l.representada = rep->second;
    out << l;
  }
  return out;
}

}  // namespace

QVector<Linha> pesquisa(data::DataModule& dm, const documents::DocumentKind& kind, const Filtro& f,
                        const QString& tabelaSituacao) {
  QString sql = selecao(kind, tabelaSituacao) + QStringLiteral(" where D.DATAPEDIDO >= :INI and D.DATAPEDIDO <= :FIM");
  // A filter of 0 adds no condition. The same two tests guard the binds below, so a placeholder is
  // bound exactly when it was written; a new filter needs both halves.
  if (f.codCli != 0) sql += QStringLiteral(" and D.CODIGOCLIENTE = :CLI");
  if (f.codRep != 0) sql += QStringLiteral(" and D.CODIGOFORNECEDOR = :REP");
  // a customer's few documents sorted, not the whole key walked for them
  sql += QStringLiteral(" order by ") + (f.codCli != 0 ? data::sortedBy(QStringLiteral("D.PEDIDO")) : QStringLiteral("D.PEDIDO"));
  db::Query q(dm.connection(kind.database));
  q.prepare(sql);
  q.bind(QStringLiteral("INI"), f.inicio).bind(QStringLiteral("FIM"), f.fim);
  if (f.codCli != 0) q.bind(QStringLiteral("CLI"), f.codCli);
  if (f.codRep != 0) q.bind(QStringLiteral("REP"), f.codRep);
  q.exec();
  return linhas(dm, q);
}

QVector<Linha> porNumero(data::DataModule& dm, const documents::DocumentKind& kind, const QString& texto,
                         const QString& tabelaSituacao) {
  bool ok = false;
  const int numero = texto.trimmed().toInt(&ok);
  // Blank text, letters, a number too large for int and 0 all return before the database is used:
  // " 45 " searches for 45, "45a" gives an empty list.
  if (!ok || numero == 0) return {};
  db::Query q(dm.connection(kind.database));
  q.prepare(selecao(kind, tabelaSituacao) + QStringLiteral(" where D.PEDIDO = :PEDIDO"));
  q.bind(QStringLiteral("PEDIDO"), numero).exec();
  return linhas(dm, q);
}

QString semMarcados() {
  return QStringLiteral("NÃO HÁ PEDIDO PARA ENVIAR - CLIQUE DUAS VEZES NO(S) PEDIDO(S) PARA SELECIONAR SEL =  X) ");
}

QVector<Email> preparaEmails(data::DataModule& dm, const Descritor& d, const QVector<Linha>& lista, int firma) {
  const documents::DocumentKind& kind = *d.kind;
  QString nomeFirma;
  if (const auto u = data::Records(dm.trans()).read("USUARIO", Where::eq("CODIGO", firma))) nomeFirma = u->toText("NOME");
  // the messages in the order their first document comes in the list
  QVector<Email> emails;
  // Parallel to emails: index i is the same message in all three, so they may grow only together,
  // in mensagem.
  QVector<QStringList> numeros, clientes;
  QHash<qint64, int> doCliente;
  const int codUsu = data::Session::installed() ? data::Session::current().CodUsu : 0;
  const printing::Perfil* perfil = printing::perfil(kind.kind);
  const QString passagem = QDir(printing::pastaEmail())
                               .filePath(perfil ? printing::arquivoPassagem(*perfil, codUsu) : printing::arquivoPassagem(codUsu));
  const bool porRepresentada = !d.assuntoRepresentada.isEmpty();
  data::Records cab(dm.connection(kind.database)), main(dm.main()), trans(dm.trans());
  // Gives the index of the key's message, creating an empty one the first time the key is seen.
  auto mensagem = [&](qint64 chave) {
    if (!doCliente.contains(chave)) {
      doCliente.insert(chave, int(emails.size()));
      emails.push_back({});
      numeros.push_back({});
      clientes.push_back({});
    }
    return doCliente.value(chave);
  };
  // one message, even without a document that could go
  if (!d.emailPorCliente && !porRepresentada) mensagem(0);
  for (const Linha& l : lista) {
    if (!l.marcada()) continue;
    const auto capa = cab.read(kind.headerTable, Where::eq("PEDIDO", l.pedido));
    // When the header is gone, the customer kept in the row still picks the message that will
    // carry the error; the manufacturer is then 0.
    const int cliente = capa ? capa->toInt("CODIGOCLIENTE") : l.codCli.toInt();
    const int representada = capa ? capa->toInt("CODIGOFORNECEDOR") : 0;
    // Manufacturer in the high 32 bits, customer in the low ones: 2 and 5 give 2 * 4294967296 + 5
    // = 8589934597. The quint32 cast keeps a negative customer from spreading its sign over the
    // manufacturer's half.
    const qint64 chave = porRepresentada ? (qint64(representada) << 32 | quint32(cliente))
                         : d.emailPorCliente ? cliente
                                             : 0;
    const int i = mensagem(chave);
    // The reference holds for the rest of the pass because emails grows only inside mensagem,
    // already called above.
    Email& e = emails[i];
    if (!capa) {
      e.erros << d.naoExiste.arg(l.pedido);
      continue;
    }
    // Number and name are noted before the print, so they enter the prefixed subject and body
    // whatever its result.
    numeros[i] << QString::number(l.pedido);
    const auto cli = main.read("CLIENTE", Where::eq("CODIGO", cliente));
    clientes[i] << (cli ? cli->toText("NOME") : QString());
    const QString emailCliente = cli ? cli->toText("EMAIL").trimmed().toLower() : QString();
    if (porRepresentada) {
      const auto rep = trans.read("REPRES", Where::eq("CODIGO", representada));
      e.para = rep ? rep->toText("EMAIL").trimmed().toLower() : QString();
      e.copia = emailCliente;
    } else {
      e.para = emailCliente;
    }
    documents::loadParEmp(dm.trans(), representada, true);

    // the manufacturer's own layout
    const printing::Resultado r = printing::imprimeDocumento(dm, kind.kind, l.pedido, printing::Destino::Pdf, {});
    // Removed after a failed print too; a file that does not exist only makes remove return false.
    QFile::remove(passagem);
    if (r.ok)
      e.anexos << r.pdf;
    else
      e.erros << d.semPdf.arg(l.pedido).arg(r.erro);
  }
  for (int i = 0; i < emails.size(); ++i) {
    // The manufacturer's subject wins over the fixed one, and either leaves the body empty. Only
    // without both are the prefixes used: documents 12 and 15 end the subject in "12 / 15".
    if (porRepresentada) {
      emails[i].assunto = d.assuntoRepresentada;
      continue;
    }
    if (!d.assunto.isEmpty()) {
      emails[i].assunto = d.assunto;
      continue;
    }
    emails[i].assunto = d.prefixoAssunto + nomeFirma + QStringLiteral(" - ") + numeros[i].join(QStringLiteral(" / "));
    emails[i].corpo = d.prefixoCorpo + clientes[i].join(QStringLiteral(" / "));
  }
  return emails;
}

}  // namespace reports::consulta
