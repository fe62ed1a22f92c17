/*
 * Brings mobile orders from the FTP folder to the order tables: download, load into the staging
 * database, import, closing message. Faults in single files or orders are counted and the run goes
 * on, while a server out of reach throws and ends it. The counts of the three stages meet in
 * fimDoRecebimento, which decides whether the last message reports success.
 */
#include "exchange/celular/Recebe.h"

#include <QDir>

#include "exchange/Intercambio.h"
#include "exchange/celular/Celular.h"
#include "platform/paths/Paths.h"
#include "platform/ui/Dialogs.h"

namespace exchange::celular {

bool existeXmlFtp(const ftp::Servidor& s, const QString& pasta) {
  for (const QString& nome : ftp::lista(s, pasta))
    if (nome.toLower().contains(QLatin1String(".xml"))) return true;
  return false;
}

int baixaXmlFtp(const ftp::Servidor& s, const QString& pasta, const QString& destino) {
  QDir().mkpath(destino);
  ftp::testa(s);  // a server out of reach ends the run
  QStringList nomes;
  try {
    // Its own try, apart from the test above: a reachable server with an unreadable folder counts
    // as one failure instead of throwing.
    nomes = ftp::listaArquivos(s, pasta);  // a folder named like an order file is no order
  } catch (const Falha& f) {
    ui::Dialogs::messageBox(QStringLiteral("Erro FTP: ") + f.text());
    return 1;
  }
  int falhas = 0;
  for (const QString& nome : nomes) {
    // The name comes from the server and becomes part of a local path, so one that isSafeFileName
    // turns down is passed over, without being counted.
    if (!nome.endsWith(QLatin1String(".xml"), Qt::CaseInsensitive) || !paths::isSafeFileName(nome)) continue;
    try {
      ftp::baixa(s, pasta, nome, QDir(destino).filePath(nome));
      // Deleted only after the download returned, so a failed download leaves the order on the
      // server for the next run. A failed deletion also counts as a failure, though the file is
      // already here.
      ftp::apaga(s, pasta, nome);
    } catch (const Falha& f) {
      ui::Dialogs::messageBox(QStringLiteral("Erro no arquivo ") + nome + QStringLiteral(": ") + f.text());
      ++falhas;
    }
  }
  return falhas;
}

namespace {

QString fimDoRecebimento(int naoBaixados, int arquivosRecusados, int pedidosRecusados, int importados) {
  if (naoBaixados == 0 && arquivosRecusados == 0 && pedidosRecusados == 0)
    return QStringLiteral("RECEBIMENTO(S) EFETIVADO COM SUCESSO!!");
  // Only the counts above zero are named: 2, 0 and 1 give "2 ARQUIVO(S) NÃO BAIXADO(S)" and "1
  // PEDIDO(S) NÃO IMPORTADO(S)".
  QStringList partes;
  if (naoBaixados) partes << QStringLiteral("%1 ARQUIVO(S) NÃO BAIXADO(S)").arg(naoBaixados);
  if (arquivosRecusados) partes << QStringLiteral("%1 ARQUIVO(S) RECUSADO(S)").arg(arquivosRecusados);
  if (pedidosRecusados) partes << QStringLiteral("%1 PEDIDO(S) NÃO IMPORTADO(S)").arg(pedidosRecusados);
  return intercambio::recebimentoIncompleto(importados, partes);
}

}  // namespace

Importados recebePedidosCelular(data::DataModule& dm, const ftp::Servidor& s, const QString& staging) {
  const QString nome = pasta(dm.main());
  db::Connection lite(QStringLiteral("FDConnLite"), db::Connection::Driver::Sqlite);
  carga::abre(lite, staging);
  carga::limpaImportados(lite);
  int naoBaixados = 0;
  if (nome.trimmed().isEmpty())
    ui::Dialogs::mensagem(QStringLiteral("DEVE SER CADASTRADO O NOME DA PASTA PARA ENVIAR O FTP!!!"));
  else
    naoBaixados = baixaXmlFtp(s, pastaPedidos(nome));
  ui::Dialogs::messageBox(QStringLiteral("Pedido(s) baixado(s) das nuvens - vou processar"));
  // Runs even when the download was skipped or failed in part, so files already in the local
  // folder and orders already staged still go in.
  const carga::Resultado c = carga::carregaPedidoGeral(lite);
  for (const QString& erro : c.erros) ui::Dialogs::messageBox(erro);
  const Importados r = importaPedidosCelular(dm, lite);
  ui::Dialogs::mensagem(fimDoRecebimento(naoBaixados, c.recusados, r.recusados, int(r.numeros.size())));
  return r;
}

}  // namespace exchange::celular
