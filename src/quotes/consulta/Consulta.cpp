#include "quotes/consulta/Consulta.h"

#include <QDir>
#include <QFile>

#include "data/DataModule.h"
#include "data/Records.h"
#include "data/Session.h"
#include "documents/DocumentKind.h"
#include "documents/DocumentTables.h"
#include "printing/Impressao.h"

namespace quotes::consulta {

namespace {

using data::Where;

const QString& tabela() { return documents::quoteKind().headerTable; }

Linha linha(data::DataModule& dm, const data::Row& q) {
  Linha l;
  l.pedido = q.toInt("PEDIDO");
  l.pedidoVendedor = q.value("PEDIDOVENDEDOR");
  l.condicaoPagamento = q.toText("CONDICAOPAGAMENTO");
  l.dataPedido = q.value("DATAPEDIDO").toDate();
  l.dataEntrega = q.toText("DATAENTREGA");
  l.desMul = q.toText("DESMUL");
  l.bordero = q.toInt("BORDERO");
  if (const auto c = data::Records(dm.main()).read("CLIENTE", Where::eq("CODIGO", q.toInt("CODIGOCLIENTE")))) {
    l.cliente = c->toText("NOME");
    l.codCli = c->toInt("CODIGO");
  }
  if (const auto r = data::Records(dm.trans()).read("REPRES", Where::eq("CODIGO", q.toInt("CODIGOFORNECEDOR"))))
    l.representada = r->toText("NOME");
  return l;
}

}  // namespace

QVector<Linha> pesquisa(data::DataModule& dm, const Filtro& f) {
  Where w;
  if (f.codCli != 0) w.andEq("CODIGOCLIENTE", f.codCli);
  if (f.codRep != 0) w.andEq("CODIGOFORNECEDOR", f.codRep);
  w.add("DATAPEDIDO", Where::Op::Ge, f.inicio);
  w.add("DATAPEDIDO", Where::Op::Le, f.fim);
  QVector<Linha> out;
  for (const data::Row& q : data::Records(dm.main()).list(tabela(), w, {QStringLiteral("PEDIDO")})) out << linha(dm, q);
  return out;
}

QVector<Linha> porNumero(data::DataModule& dm, const QString& texto) {
  bool ok = false;
  const int numero = texto.trimmed().toInt(&ok);
  if (!ok || numero == 0) return {};
  const auto q = data::Records(dm.main()).read(tabela(), Where::eq("PEDIDO", numero));
  if (!q) return {};
  return {linha(dm, *q)};
}

QString semMarcados() {
  return QStringLiteral("NÃO HÁ PEDIDO PARA ENVIAR - CLIQUE DUAS VEZES NO(S) PEDIDO(S) PARA SELECIONAR SEL =  X) ");
}

Email preparaEmail(data::DataModule& dm, const QVector<Linha>& lista, int firma) {
  Email e;
  QStringList numeros, clientes;
  const int codUsu = data::Session::installed() ? data::Session::current().CodUsu : 0;
  const QString passagem = QDir(printing::pastaEmail()).filePath(printing::arquivoPassagem(codUsu));
  for (const Linha& l : lista) {
    if (!l.marcada()) continue;
    const auto capa = data::Records(dm.main()).read(tabela(), Where::eq("PEDIDO", l.pedido));
    if (!capa) {
      e.erros << QStringLiteral("Orçamento %1 não existe mais.").arg(l.pedido);
      continue;
    }
    numeros << QString::number(l.pedido);
    const auto cli = data::Records(dm.main()).read("CLIENTE", Where::eq("CODIGO", capa->toInt("CODIGOCLIENTE")));
    clientes << (cli ? cli->toText("NOME") : QString());
    e.para = cli ? cli->toText("EMAIL").trimmed().toLower() : QString();
    documents::loadParEmp(dm.trans(), capa->toInt("CODIGOFORNECEDOR"), true);

    // the manufacturer's own layout
    const printing::Resultado r =
        printing::imprimeDocumento(dm, documents::Kind::Quote, l.pedido, printing::Destino::Pdf, {});
    QFile::remove(passagem);
    if (r.ok)
      e.anexos << r.pdf;
    else
      e.erros << QStringLiteral("Orçamento %1: %2").arg(l.pedido).arg(r.erro);
  }
  QString nomeFirma;
  if (const auto u = data::Records(dm.trans()).read("USUARIO", Where::eq("CODIGO", firma))) nomeFirma = u->toText("NOME");
  e.assunto = QStringLiteral("ORC. DE: ") + nomeFirma + QStringLiteral(" - ") + numeros.join(QStringLiteral(" / "));
  e.corpo = QStringLiteral("ORÇAMENTO DE:") + clientes.join(QStringLiteral(" / "));
  return e;
}

}  // namespace quotes::consulta
