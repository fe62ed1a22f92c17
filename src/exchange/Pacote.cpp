/*
 * Builds and opens the order packet exchanged between installations: five XML datasets packed into
 * one archive. geraPacotePedidos reads the orders and their related rows in bulk, leaves out
 * orders whose customer number is invalid, and writes the files. One time stamp names both the
 * archive and the files inside, and extraiPacotePedidos relies on that to find them again. Marking
 * orders as sent is a separate step, marcaEnviados, so building a packet changes nothing in the
 * database.
 */
#include "exchange/Pacote.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QRegularExpression>

#include "data/Records.h"
#include "documents/ClientDatasets.h"
#include "platform/core/CpfCnpj.h"
#include "platform/dataset/DataPacket.h"
#include "platform/db/Db.h"
#include "platform/paths/Paths.h"

namespace exchange::pacote {

using data::Where;

// Two digits each for day, month, hour, minute and second and four for the year make the 14 digits
// that sufixoDe expects.
QString carimbo(const QDateTime& quando) { return quando.toString(QStringLiteral("ddMMyyyyHHmmss")); }

// Gives each call in this process a different stamp. Calls at 10:00:05.200 and 10:00:05.900 give
// 10:00:05 and 10:00:06; a clock set back also continues from the last stamp. The mutex guards
// ultimo between threads.
QString novoCarimbo() {
  static QMutex m;
  static QDateTime ultimo;
  QMutexLocker l(&m);
  QDateTime agora = QDateTime::currentDateTime();
  // Milliseconds are cut because the stamp does not show them; otherwise two different times could
  // yield the same text.
  agora.setTime(QTime(agora.time().hour(), agora.time().minute(), agora.time().second()));
  if (ultimo.isValid() && agora <= ultimo) agora = ultimo.addSecs(1);
  ultimo = agora;
  return carimbo(agora);
}

// sufixo includes its underscore, so "_" and the 14 digits give "Capa_" plus the digits and
// ".xml". The order of the list follows the members of Arquivos.
Arquivos arquivos(const QString& pasta, const QString& sufixo) {
  const QDir d(pasta);
  auto f = [&](const char* prefixo) { return d.filePath(QString::fromLatin1(prefixo) + sufixo + QStringLiteral(".xml")); };
  return {f("Capa"), f("Cor"), f("PerMul"), f("PerMulFin"), f("Cliente")};
}

// Returns the underscore and the digits, ready for arquivos(), or an empty string when the name
// does not fit from start to end. Upper and lower case are treated alike.
QString sufixoDe(const QString& nomeArquivo) {
  static const QRegularExpression re(QStringLiteral("^ArqEnv(_\\d{14})\\.rar$"), QRegularExpression::CaseInsensitiveOption);
  const auto m = re.match(nomeArquivo);
  return m.hasMatch() ? m.captured(1) : QString();
}

// A folder that already exists is fine. The error names the path as it was given, not the local
// one.
QString criaPasta(const QString& pastaWindows) {
  const QString local = paths::toLocal(pastaWindows);
  if (!QDir().mkpath(local)) throw Falha(QStringLiteral("Não Pude Criar o diretório ") + pastaWindows);
  return local;
}

// Hidden and system files go too, while subfolders are left alone. It stops at the first file that
// cannot be deleted, with the earlier ones already gone.
void esvaziaPasta(const QString& pasta) {
  const QDir d(pasta);
  for (const QFileInfo& f : d.entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
    if (!QFile::remove(f.absoluteFilePath()))
      throw Falha(QStringLiteral("Não foi possível apagar o arquivo ") + f.absoluteFilePath());
}

namespace {

// The fields of a row that the dataset has, by name; the rest stay null.
void acrescenta(dataset::Dataset& ds, const data::Row& row, const std::vector<std::pair<QString, QVariant>>& troca = {}) {
  std::vector<QVariant> v(size_t(ds.fieldCount()));
  for (int i = 0; i < ds.fieldCount(); ++i) {
    const dataset::FieldDef& f = ds.fieldDef(i);
    if (f.calculated || row.isNull(f.name)) continue;
    // blobs travel as the text they hold
    v[size_t(i)] = (f.type == dataset::FieldType::Memo) ? QVariant(row.toText(f.name)) : row.value(f.name);
  }
  // The replacements come last, so they win over the row's value, and an empty QVariant clears it.
  // Each name must be a field of ds, because its index is used unchecked.
  for (const auto& [campo, valor] : troca) v[size_t(ds.fieldIndex(campo))] = valor;
  ds.appendStored(v);
}

// The item's product and colour as its discounts are keyed.
QString chaveProduto(const QString& produto) { return produto.isEmpty() ? QStringLiteral("*") : produto; }
// An item colour of "." counts as no colour, and both become "*".
QString chaveCor(const QString& cor) {
  return (cor.isEmpty() || cor == QLatin1String(".")) ? QStringLiteral("*") : cor;
}

// Rows of a table for many keys, a few hundred keys a statement, grouped
// by the key: one read per table instead of one per order.
QHash<int, QVector<data::Row>> porChave(const data::Records& r, const char* tabela, const char* coluna,
                                        const QList<int>& chaves, const QStringList& ordem = {}) {
  QHash<int, QVector<data::Row>> out;
  // 600 keys make three statements, of 250, 250 and 100. A key has an entry in the result only if
  // a row was found, so each group holds at least one row. A key repeated across batches would
  // have its rows added twice.
  for (qsizetype i = 0; i < chaves.size(); i += 250) {
    QVariantList lote;
    for (const int k : chaves.mid(i, 250)) lote << k;
    for (const data::Row& row : r.list(QString::fromLatin1(tabela), data::Where().in(coluna, lote), ordem))
      out[row.toInt(coluna)] << row;
  }
  return out;
}

}  // namespace

// Orders that are refused or not found do not stop the others. The archive is written even when
// none is left, so callers look at pedidos to know whether anything went in.
Pacote geraPacotePedidos(data::DataModule& dm, QList<int> pedidos, const OpcoesEnvio& opcoes) {
  const QString pasta = criaPasta(kPastaTrabalho);
  // Files left from an earlier packet are removed before this one is built.
  esvaziaPasta(pasta);
  const QString c = novoCarimbo();
  const Arquivos arq = arquivos(pasta, QLatin1Char('_') + c);

  dataset::Dataset capa = documents::cdsPedido(), cor = documents::cdsItem(), perMul = documents::cdsPerMul(),
                   perMulFin = documents::cdsPerMulFin(), cli = documents::cdsCli();
  for (dataset::Dataset* ds : {&capa, &cor, &perMul, &perMulFin, &cli}) ds->createDataSet();

  data::Records main(dm.main()), trans(dm.trans());
  // Sorting comes first because std::unique drops only neighbouring duplicates: 7, 3, 7 becomes 3,
  // 7, 7 and then 3, 7.
  std::sort(pedidos.begin(), pedidos.end());
  pedidos.erase(std::unique(pedidos.begin(), pedidos.end()), pedidos.end());
  const auto capas = porChave(main, "CAPPED", "PEDIDO", pedidos);
  // A customer with several orders is repeated here; only the first row of each group is used
  // below.
  QList<int> codClientes;
  for (const auto& h : capas) codClientes << h.first().toInt("CODIGOCLIENTE");
  const auto clientes = porChave(main, "CLIENTE", "CODIGO", codClientes);
  const auto itens = porChave(main, "IMPPED", "PEDIDO", pedidos, {QStringLiteral("ITEM"), QStringLiteral("SEQ")});
  const auto descontos = porChave(main, "PERMUL", "PEDIDO", pedidos, {QStringLiteral("PEDIDO"), QStringLiteral("SEQ")});
  const auto finais = porChave(main, "PERMULFIN", "PEDIDO", pedidos, {QStringLiteral("SEQ")});
  QHash<int, data::Row> reps, vendedores;
  for (const data::Row& r : trans.list("REPRES")) reps.insert(r.toInt("CODIGO"), r);
  if (opcoes.aceitaCpf)
    for (const data::Row& r : trans.list("VENDEDOR")) vendedores.insert(r.toInt("CODIGO"), r);

  Pacote p;
  try {
    for (const int pedido : pedidos) {
      // An order without a stored header is skipped without an entry in recusas.
      if (!capas.contains(pedido)) continue;
      const data::Row& h = capas[pedido].first();
      const auto cc = clientes.constFind(h.toInt("CODIGOCLIENTE"));
      const data::Row* cliente = cc == clientes.cend() ? nullptr : &cc->first();
      const auto rr = reps.constFind(h.toInt("CODIGOFORNECEDOR"));
      const data::Row* rep = rr == reps.cend() ? nullptr : &*rr;
      if (opcoes.aceitaCpf) {
        const auto v = vendedores.constFind(h.toInt("CODIGOVENDEDOR"));
        // Overwritten by each order, refused ones included, so the packet ends up with the seller
        // of the last order looked at. Without aceitaCpf it is never set here.
        p.vendedor = v != vendedores.cend() ? v->toText("NOME") : QStringLiteral("SEM VENDEDOR NO PEDIDO");
      }
      const QString cgc = cliente ? cliente->toText("CGC") : QString();
      // An order whose customer row is missing is refused as well. A CPF passes only when
      // aceitaCpf is set; a valid CNPJ always does.
      const bool valido = cliente && (core::ValidaCnpj(cgc) || (opcoes.aceitaCpf && core::ValidaCpf(cgc)));
      if (!valido) {
        p.recusas << QStringLiteral("CNPJ DO CLIENTE ") + (cliente ? cliente->toText("NOME") : QString()) +
                         QStringLiteral(" INVÁLIDO - PEDIDO ") + QString::number(pedido) +
                         QStringLiteral(" NÃO SERÁ ENVIADO!!!");
        continue;
      }
      p.relatorio << QStringLiteral(" Pedido nr: ") + QString::number(pedido) + QStringLiteral(" de:  ") +
                         cliente->toText("NOME") + QStringLiteral(" Rep.: ") + (rep ? rep->toText("NOME") : QString());

      // The customer is appended once per order, so two orders of one customer append it twice.
      acrescenta(cli, *cliente, {{QStringLiteral("SELECIONADO"), 0}, {QStringLiteral("TIPPED"), 0}});
      acrescenta(capa, h,
                 {{QStringLiteral("SEL"), QStringLiteral(" ")},
                  {QStringLiteral("TABIND"), QVariant()},
                  {QStringLiteral("CnpjRep"), rep ? rep->value("CNPJ") : QVariant()},
                  {QStringLiteral("CNPJCli"), cgc}});
      for (const data::Row& r : finais.value(pedido)) acrescenta(perMulFin, r);
      const QVector<data::Row> doPedido = descontos.value(pedido);
      // PERMUL rows are matched to each item by product and colour. An item with product A1 and
      // colour "." takes the order's rows stored under A1 and "*".
      for (const data::Row& item : itens.value(pedido)) {
        acrescenta(cor, item, {{QStringLiteral("ValDes"), opcoes.valDesZero ? QVariant(0.0) : QVariant()}});
        const QString produto = chaveProduto(item.toText("PRODUTO"));
        const QString corItem = chaveCor(item.toText("COR"));
        for (const data::Row& d : doPedido)
          if (d.toText("PRODUTO") == produto && d.toText("COR") == corItem) acrescenta(perMul, d);
      }
      // Reached only after all rows of the order were added, so pedidos lists just the orders the
      // packet holds.
      p.pedidos << pedido;
    }
  } catch (const dataset::DatasetError& e) {
    // a row without a value the packet requires (an item without class...)
    throw Falha(e.text());
  }

  const std::pair<dataset::Dataset*, QString> saidas[] = {
      {&capa, arq.capa}, {&cor, arq.cor}, {&perMul, arq.perMul}, {&perMulFin, arq.perMulFin}, {&cli, arq.cliente}};
  try {
    // All five files are written, even from an empty dataset, because extraiPacotePedidos refuses
    // a packet that lacks one.
    for (const auto& [ds, caminho] : saidas) dataset::saveToFile(*ds, caminho);
  } catch (const dataset::DatasetError& e) {
    throw Falha(e.text());
  }
  // The archive must carry the same stamp as the files inside, since the receiver rebuilds their
  // names from it.
  p.arquivo = QDir(pasta).filePath(QStringLiteral("ArqEnv_") + c + QStringLiteral(".rar"));
  arquivo::empacota(arq.todos(), p.arquivo);
  return p;
}

// All orders are updated in one unit of work and committed together at the end; an error on one
// means the commit is not reached.
void marcaEnviados(data::DataModule& dm, const QList<int>& pedidos) {
  if (pedidos.isEmpty()) return;
  data::Work w(dm, {data::DbKind::Main});
  for (const int pedido : pedidos) w.update("CAPPED", Where::eq("PEDIDO", pedido), {{"BORDERO", 2}});
  w.commit();
}

// The name is checked before anything is unpacked, so an archive renamed to end in " (1).rar" is
// refused. The files land in the archive's own folder, and all five must be there afterwards under
// the suffix taken from its name. That suffix is returned so the caller can locate them through
// arquivos().
QString extraiPacotePedidos(const QString& arquivo, const arquivo::Limites& limites) {
  const QFileInfo info(arquivo);
  const QString sufixo = sufixoDe(info.fileName());
  auto naoEPacote = [&] {
    return Falha(QStringLiteral("O arquivo ") + info.fileName() +
                 QStringLiteral(" não é um pacote de pedidos: faltam os arquivos do pacote."));
  };
  if (sufixo.isEmpty()) throw naoEPacote();
  arquivo::desempacota(arquivo, info.absolutePath(), limites);
  for (const QString& f : arquivos(info.absolutePath(), sufixo).todos())
    if (!QFileInfo(f).isFile()) throw naoEPacote();
  return sufixo;
}

}  // namespace exchange::pacote
