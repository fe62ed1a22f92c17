#include "exchange/Pacote.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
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

QString carimbo(const QDateTime& quando) { return quando.toString(QStringLiteral("ddMMyyyyHHmmss")); }

QString novoCarimbo() {
  static QMutex m;
  static QDateTime ultimo;
  QMutexLocker l(&m);
  QDateTime agora = QDateTime::currentDateTime();
  agora.setTime(QTime(agora.time().hour(), agora.time().minute(), agora.time().second()));
  if (ultimo.isValid() && agora <= ultimo) agora = ultimo.addSecs(1);
  ultimo = agora;
  return carimbo(agora);
}

Arquivos arquivos(const QString& pasta, const QString& sufixo) {
  const QDir d(pasta);
  auto f = [&](const char* prefixo) { return d.filePath(QString::fromLatin1(prefixo) + sufixo + QStringLiteral(".xml")); };
  return {f("Capa"), f("Cor"), f("PerMul"), f("PerMulFin"), f("Cliente")};
}

QString sufixoDe(const QString& nomeArquivo) {
  static const QRegularExpression re(QStringLiteral("^ArqEnv(_\\d{14})\\.rar$"), QRegularExpression::CaseInsensitiveOption);
  const auto m = re.match(nomeArquivo);
  return m.hasMatch() ? m.captured(1) : QString();
}

QString criaPasta(const QString& pastaWindows) {
  const QString local = paths::toLocal(pastaWindows);
  if (!QDir().mkpath(local)) throw Falha(QStringLiteral("Não Pude Criar o diretório ") + pastaWindows);
  return local;
}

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
  for (const auto& [campo, valor] : troca) v[size_t(ds.fieldIndex(campo))] = valor;
  ds.appendStored(v);
}

// The item's product and colour as its discounts are keyed.
QString chaveProduto(const QString& produto) { return produto.isEmpty() ? QStringLiteral("*") : produto; }
QString chaveCor(const QString& cor) {
  return (cor.isEmpty() || cor == QLatin1String(".")) ? QStringLiteral("*") : cor;
}

}  // namespace

Pacote geraPacotePedidos(data::DataModule& dm, QList<int> pedidos, const OpcoesEnvio& opcoes) {
  const QString pasta = criaPasta(kPastaTrabalho);
  esvaziaPasta(pasta);
  const QString c = novoCarimbo();
  const Arquivos arq = arquivos(pasta, QLatin1Char('_') + c);

  dataset::Dataset capa = documents::cdsPedido(), cor = documents::cdsItem(), perMul = documents::cdsPerMul(),
                   perMulFin = documents::cdsPerMulFin(), cli = documents::cdsCli();
  for (dataset::Dataset* ds : {&capa, &cor, &perMul, &perMulFin, &cli}) ds->createDataSet();

  data::Records main(dm.main()), trans(dm.trans());
  std::sort(pedidos.begin(), pedidos.end());
  pedidos.erase(std::unique(pedidos.begin(), pedidos.end()), pedidos.end());
  Pacote p;
  for (const int pedido : pedidos) {
    const auto h = main.read("CAPPED", Where::eq("PEDIDO", pedido));
    if (!h) continue;
    const auto cliente = main.read("CLIENTE", Where::eq("CODIGO", h->toInt("CODIGOCLIENTE")));
    const auto rep = trans.read("REPRES", Where::eq("CODIGO", h->toInt("CODIGOFORNECEDOR")));
    if (opcoes.aceitaCpf) {
      const auto ven = trans.read("VENDEDOR", Where::eq("CODIGO", h->toInt("CODIGOVENDEDOR")));
      p.vendedor = ven ? ven->toText("NOME") : QStringLiteral("SEM VENDEDOR NO PEDIDO");
    }
    const QString cgc = cliente ? cliente->toText("CGC") : QString();
    const bool valido = cliente && (core::ValidaCnpj(cgc) || (opcoes.aceitaCpf && core::ValidaCpf(cgc)));
    if (!valido) {
      p.recusas << QStringLiteral("CNPJ DO CLIENTE ") + (cliente ? cliente->toText("NOME") : QString()) +
                       QStringLiteral(" INVÁLIDO - PEDIDO ") + QString::number(pedido) +
                       QStringLiteral(" NÃO SERÁ ENVIADO!!!");
      continue;
    }
    p.relatorio << QStringLiteral(" Pedido nr: ") + QString::number(pedido) + QStringLiteral(" de:  ") +
                       cliente->toText("NOME") + QStringLiteral(" Rep.: ") + (rep ? rep->toText("NOME") : QString());

    acrescenta(cli, *cliente, {{QStringLiteral("SELECIONADO"), 0}, {QStringLiteral("TIPPED"), 0}});
    acrescenta(capa, *h,
               {{QStringLiteral("SEL"), QStringLiteral(" ")},
                {QStringLiteral("TABIND"), QVariant()},
                {QStringLiteral("CnpjRep"), rep ? rep->value("CNPJ") : QVariant()},
                {QStringLiteral("CNPJCli"), cgc}});
    const Where doPedido = Where::eq("PEDIDO", pedido);
    for (const data::Row& r : main.list("PERMULFIN", doPedido, {QStringLiteral("SEQ")})) acrescenta(perMulFin, r);
    const QVector<data::Row> descontos = main.list("PERMUL", doPedido, {QStringLiteral("PEDIDO"), QStringLiteral("SEQ")});
    for (const data::Row& item : main.list("IMPPED", doPedido, {QStringLiteral("ITEM"), QStringLiteral("SEQ")})) {
      acrescenta(cor, item, {{QStringLiteral("ValDes"), opcoes.valDesZero ? QVariant(0.0) : QVariant()}});
      const QString produto = chaveProduto(item.toText("PRODUTO"));
      const QString corItem = chaveCor(item.toText("COR"));
      for (const data::Row& d : descontos)
        if (d.toText("PRODUTO") == produto && d.toText("COR") == corItem) acrescenta(perMul, d);
    }
    p.pedidos << pedido;
  }

  const std::pair<dataset::Dataset*, QString> saidas[] = {
      {&capa, arq.capa}, {&cor, arq.cor}, {&perMul, arq.perMul}, {&perMulFin, arq.perMulFin}, {&cli, arq.cliente}};
  try {
    for (const auto& [ds, caminho] : saidas) dataset::saveToFile(*ds, caminho);
  } catch (const dataset::DatasetError& e) {
    throw Falha(e.text());
  }
  p.arquivo = QDir(pasta).filePath(QStringLiteral("ArqEnv_") + c + QStringLiteral(".rar"));
  arquivo::empacota(arq.todos(), p.arquivo);
  return p;
}

void marcaEnviados(data::DataModule& dm, const QList<int>& pedidos) {
  if (pedidos.isEmpty()) return;
  data::Work w(dm, {data::DbKind::Main});
  for (const int pedido : pedidos) w.update("CAPPED", Where::eq("PEDIDO", pedido), {{"BORDERO", 2}});
  w.commit();
}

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
