#include "exchange/Importa.h"

#include <QFileInfo>
#include <QSet>
#include <charconv>

#include "data/Records.h"
#include "data/Tables.h"
#include "documents/ClientDatasets.h"
#include "documents/DocumentKind.h"
#include "documents/Numbering.h"
#include "exchange/Pacote.h"
#include "platform/core/CpfCnpj.h"
#include "platform/core/Money.h"
#include "platform/dataset/DataPacket.h"
#include "platform/db/Db.h"
#include "platform/ui/Dialogs.h"

namespace exchange::importa {
namespace {

using data::Where;
using dataset::Dataset;

// A packet's single float as the decimal it was typed as (the shortest text
// that gives the same float): 1234.56 comes back 1234.56, not 1234.560059.
double decimal(float f) {
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, f);
  double d = 0;
  std::from_chars(buf, r.ptr, d);
  return d;
}

// A field's value as the column stores it; null stays null.
QVariant valorPara(const Dataset& ds, int campo, const data::ColumnDef& col) {
  const dataset::FieldDef& f = ds.fieldDef(campo);
  if (ds.isNull(f.name)) return {};
  if (col.isWhole()) return ds.asInt(f.name);
  if (col.isDecimal()) {
    const double v = f.type == dataset::FieldType::Single ? decimal(float(ds.asDouble(f.name))) : ds.asDouble(f.name);
    return v;
  }
  if (col.type == data::ColumnType::Date) return ds.asDate(f.name);
  return ds.asString(f.name);
}

// Every column of the table that the current record has, by name.
data::Values linha(const Dataset& ds, const QString& tabela) {
  data::Values v;
  for (const data::ColumnDef& col : data::tableDef(tabela).columns) {
    const int i = ds.fieldIndex(col.name);
    if (i >= 0 && !ds.fieldDef(i).calculated) v.set(col.name, valorPara(ds, i, col));
  }
  return v;
}

QVariant ouPadrao(const data::Values& v, const char* coluna, const QVariant& padrao) {
  const QVariant x = v.value(coluna);
  return (x.isValid() && !x.isNull()) ? x : padrao;
}

core::Money centavos(double v) { return core::Money::fromDouble(v).rounded(2); }

// A company or personal number made of zeros would pick any customer
// registered without one.
bool zerado(const QString& numero) {
  const QString d = core::soDigitos(numero);
  return d.isEmpty() || d.count(QLatin1Char('0')) == d.size();
}

// The customer of the packet to be created: the first record with the code.
data::Values clienteDoPacote(Dataset& cli, int codigo, int pedido) {
  if (!cli.locate(QStringLiteral("CODIGO"), {codigo}))
    throw Falha(QStringLiteral("O cliente %1 do pedido %2 não está no pacote").arg(codigo).arg(pedido));
  data::Values v = linha(cli, QStringLiteral("CLIENTE"));
  for (const char* exigido : {"DATACADASTRO", "CODIGOTRANSPORTADORA", "CODIGOREGIAO", "CODVEN"}) {
    const QVariant x = v.value(exigido);
    if (!x.isValid() || x.isNull())
      throw Falha(QStringLiteral("O cliente %1 do pedido %2 veio sem %3").arg(codigo).arg(pedido).arg(QString::fromLatin1(exigido)));
  }
  const QString ponto2 = QStringLiteral("..");
  for (const char* c : {"REFERENCIACOMERCIAL", "REFERENCIAREPRESENTANTE", "EMAILCONFINANCEIRO", "EMAILCONCOMPRA",
                        "SUFRAMA", "SITE", "NUMERO", "NUMEROCOB", "NUMEROENT", "COMPLEMENTO", "COMPLEMENTOCOB",
                        "COMPLEMENTOENT"})
    v.set(c, ouPadrao(v, c, ponto2));
  for (const char* c : {"CODGRU", "SITIPI", "SITEMAIL"}) v.set(c, ouPadrao(v, c, 0));
  for (const char* c : {"SITUACAO", "SELECIONADO", "TIPPED"}) v.set(c, 0);
  v.remove("CODIGO");
  return v;
}

// The commission percentage of the rules: the last rule that finds a row wins.
double comissao(const data::Records& main, double doPacote, int rep, int ven, int cli) {
  double p = doPacote;
  if (auto r = main.read("VENREPCOM", Where::eq("CODREP", rep).andEq("CODVEN", ven))) p = r->toDouble("PERCOM");
  if (auto r = main.read("VENREPCLI", Where::eq("CODVEN", ven).andEq("CODREP", 0).andEq("CODCLI", cli)))
    p = r->toDouble("PERCOM");
  if (auto r = main.read("VENREPCLI", Where::eq("CODVEN", ven).andEq("CODREP", rep).andEq("CODCLI", cli)))
    p = r->toDouble("PERCOM");
  return p;
}

QString chaveProduto(const QString& p) { return p.isEmpty() ? QStringLiteral("*") : p; }
QString chaveCor(const QString& c) { return (c.isEmpty() || c == QLatin1String(".")) ? QStringLiteral("*") : c; }

struct Arquivos {
  Dataset capa = documents::cdsPedido(), cor = documents::cdsItem(), perMul = documents::cdsPerMul(),
          perMulFin = documents::cdsPerMulFin(), cli = documents::cdsCli();
};

void le(Dataset& ds, const QString& caminho) {
  try {
    dataset::loadFromFile(ds, caminho);
  } catch (const dataset::DatasetError& e) {
    throw Falha(QStringLiteral("O arquivo ") + QFileInfo(caminho).fileName() +
                QStringLiteral(" do pacote não pôde ser lido: ") + e.text());
  }
}

}  // namespace

Resultado importaPacote(data::DataModule& dm, const QString& pasta, const QString& sufixo, Variante variante) {
  const bool nuvem = variante == Variante::Nuvem;
  const pacote::Arquivos nomes = pacote::arquivos(pasta, sufixo);
  Arquivos a;
  le(a.capa, nomes.capa);
  le(a.cor, nomes.cor);
  le(a.perMul, nomes.perMul);
  le(a.perMulFin, nomes.perMulFin);
  le(a.cli, nomes.cliente);

  const documents::DocumentKind& pedidoKind = documents::orderKind();
  data::Records main(dm.main()), trans(dm.trans());
  Resultado res;
  for (a.capa.first(); !a.capa.eof(); a.capa.next()) {
    const Dataset& h = a.capa;
    const int pedidoOrigem = h.asInt(u"PEDIDO");
    const int vendedor = h.asInt(u"CODIGOVENDEDOR");
    const int clienteOrigem = h.asInt(u"CODIGOCLIENTE");
    const int codRep = h.asInt(u"CODIGOFORNECEDOR");
    const double valor = decimal(float(h.asDouble(u"VALORPEDIDO")));
    if (nuvem && res.relatorio.isEmpty())
      res.relatorio << QStringLiteral("---- RECEBIMENTOS DE PEDIDOS ---- Ven.: ") + QString::number(vendedor);

    Where antes = Where::eq("PEDIDOVENDEDOR", pedidoOrigem);
    if (nuvem) antes.andEq("CODIGOVENDEDOR", vendedor);
    const auto guardado = main.read("CAPPED", antes);

    const QString cnpjCli = h.asString(u"CNPJCli");
    const bool numeroValido = core::ValidaCnpj(cnpjCli) || (nuvem && core::ValidaCpf(cnpjCli));
    bool importa = numeroValido;
    int codCli = 0;
    std::optional<data::Values> novoCliente;
    QString nomeCliente, cgcCliente;
    if (!numeroValido) {
      ui::Dialogs::mensagem(QStringLiteral("CNPJ DE CLIENTE INVÁLIDO - ESTE PEDIDO - ") + QString::number(pedidoOrigem) +
                            QStringLiteral(" NÃO SERÁ PROCESSADO"));
    } else {
      if (!zerado(cnpjCli))
        if (auto c = main.read("CLIENTE", Where::eq("CGC", cnpjCli))) {
          codCli = c->toInt("CODIGO");
          nomeCliente = c->toText("NOME");
          cgcCliente = c->toText("CGC");
        }
      if (codCli == 0) {
        try {
          novoCliente = clienteDoPacote(a.cli, clienteOrigem, pedidoOrigem);
        } catch (const Falha& f) {
          ui::Dialogs::mensagem(f.texto() + QStringLiteral(": O PEDIDO ") + QString::number(pedidoOrigem) +
                                QStringLiteral(" NÃO FOI IMPORTADO"));
          res.incompleto = true;
          importa = false;
        }
        if (novoCliente) {
          nomeCliente = novoCliente->value("NOME").toString();
          cgcCliente = novoCliente->value("CGC").toString();
        }
      }
    }

    if (importa && guardado && guardado->toInt("PEDIDOVENDEDOR") != 0) {
      const QString jaFoi = QStringLiteral("PEDIDO: ") + QString::number(pedidoOrigem) +
                            QStringLiteral(" JÁ FOI IMPORTADO COMO PEDIDO:  ") + QString::number(guardado->toInt("PEDIDO"));
      const bool mesmoValor = centavos(guardado->toDouble("VALORPEDIDO")) == centavos(valor);
      const bool mesmoCliente = cnpjCli == cgcCliente;
      const QString duplicado = QStringLiteral("Se importar o pedido poderá estar duplicado - Importa ?");
      if (!nuvem) {
        res.repetido = true;
        ui::Dialogs::mensagem(jaFoi);
        const QString q = (mesmoValor || mesmoCliente)
                              ? duplicado
                              : QStringLiteral("Pedido na sua base: ") + QString::number(guardado->toInt("PEDIDO")) +
                                    QStringLiteral("  -  O vendedor pode ter alterado o valor ou o cliente e reenviado "
                                                   "este pedido - Importa ?");
        importa = ui::Dialogs::question(q, ui::Buttons::YesNoCancel) == ui::Answer::Yes;
      } else if (mesmoValor && mesmoCliente && guardado->toInt("CODIGOVENDEDOR") == vendedor) {
        importa = ui::Dialogs::question(jaFoi + QLatin1Char(' ') + duplicado, ui::Buttons::YesNoCancel) == ui::Answer::Yes;
      }
    }

    const auto rep = trans.read("REPRES", Where::eq("CODIGO", codRep));
    if (nuvem)
      res.relatorio << QStringLiteral(" Pedido nr: ") + QString::number(pedidoOrigem) + QStringLiteral(" de:  ") +
                           nomeCliente + QStringLiteral(" Rep.: ") + (rep ? rep->toText("NOME") : QString());
    if (!rep) {
      const QString texto = QStringLiteral("RERPESENTADA: ") + QString::number(codRep) +
                            QStringLiteral("  NÃO ENCONTRADA - CADASTRADA NO PREPOSTO? - NÃO PODE ISTO");
      if (!nuvem) throw Falha(texto);
      ui::Dialogs::mensagem(texto);
      continue;
    }
    if (!importa) continue;

    // The order's rows, checked before anything is written.
    data::Values capa = linha(h, QStringLiteral("CAPPED"));
    const int pedSeq = rep->toInt("PEDSEQ") + 1;
    capa.set("PEDIDOREP", QString::number(pedSeq));
    capa.set("PEDIDOVENDEDOR", pedidoOrigem);
    capa.set("CODIGOFORNECEDOR", rep->toInt("CODIGO"));
    capa.set("PEDSEQREP", pedSeq);
    capa.setNull("TABIND");
    capa.setNull("DATAPROGRAMACAO");
    if (nuvem) {
      capa.set("BORDERO", 0);
      capa.set("PERCOMVEN", comissao(main, ouPadrao(capa, "PERCOMVEN", 0.0).toDouble(), codRep, vendedor, clienteOrigem));
    }
    QVector<data::Values> itens, descontos, finais;
    QString recusa;
    QSet<QString> chaves;
    for (a.cor.first(); !a.cor.eof() && recusa.isEmpty(); a.cor.next()) {
      if (a.cor.asInt(u"PEDIDO") != pedidoOrigem) continue;
      data::Values item = linha(a.cor, QStringLiteral("IMPPED"));
      item.set("FORNECEDOR", rep->toInt("CODIGO"));
      if (a.cor.isNull(u"CODESC")) item.set("CODESC", 0);
      if (a.cor.isNull(u"COMDES")) item.set("COMDES", QStringLiteral("."));
      for (const char* c : {"PERCDES", "IPI", "IPIPER", "SUBTRI"})
        if (a.cor.isNull(QString::fromLatin1(c))) {
          if (nuvem) {
            item.set(c, 0.0);
          } else {
            recusa = QStringLiteral("o item %1 (%2) veio sem %3")
                         .arg(a.cor.asInt(u"ITEM"))
                         .arg(a.cor.asString(u"PRODUTO"), QString::fromLatin1(c));
            break;
          }
        }
      for (const char* c : {"ITEM", "CLASSE", "SEQUSUARIO", "SEQ"})
        if (recusa.isEmpty() && a.cor.isNull(QString::fromLatin1(c)))
          recusa = QStringLiteral("o item %1 (%2) veio sem %3")
                       .arg(a.cor.asInt(u"ITEM"))
                       .arg(a.cor.asString(u"PRODUTO"), QString::fromLatin1(c));
      if (!recusa.isEmpty()) break;
      itens << item;
      // The packet cuts discount colours to 20 characters: matched on those,
      // stored with the item's whole colour, each discount row once.
      const QString produto = chaveProduto(a.cor.asString(u"PRODUTO"));
      const QString cor = chaveCor(a.cor.asString(u"COR"));
      for (a.perMul.first(); !a.perMul.eof(); a.perMul.next()) {
        if (a.perMul.asInt(u"PEDIDO") != pedidoOrigem || a.perMul.asString(u"PRODUTO") != produto ||
            a.perMul.asString(u"COR").trimmed() != cor.left(20).trimmed())
          continue;
        const QString chave = QStringLiteral("%1|%2|%3|%4").arg(a.perMul.asInt(u"ITEM")).arg(produto, cor).arg(a.perMul.asInt(u"SEQ"));
        if (chaves.contains(chave)) continue;
        chaves.insert(chave);
        data::Values d = linha(a.perMul, QStringLiteral("PERMUL"));
        d.set("COR", cor);
        descontos << d;
      }
    }
    if (recusa.isEmpty()) {
      QSet<int> seqs;
      for (a.perMulFin.first(); !a.perMulFin.eof(); a.perMulFin.next())
        if (a.perMulFin.asInt(u"PEDIDO") == pedidoOrigem && !seqs.contains(a.perMulFin.asInt(u"SEQ"))) {
          seqs.insert(a.perMulFin.asInt(u"SEQ"));
          finais << linha(a.perMulFin, QStringLiteral("PERMULFIN"));
        }
    }
    if (!recusa.isEmpty()) {
      ui::Dialogs::mensagem(QStringLiteral("O PEDIDO ") + QString::number(pedidoOrigem) +
                            QStringLiteral(" NÃO FOI IMPORTADO: ") + recusa);
      res.incompleto = true;
      continue;
    }

    const int numero = documents::reserveNumber(dm, pedidoKind);
    try {
      data::Work w(dm, {data::DbKind::Main});
      if (novoCliente) codCli = w.insertNextKey("CLIENTE", "CODIGO", *novoCliente);
      capa.set("PEDIDO", numero);
      capa.set("CODIGOCLIENTE", codCli);
      w.insert("CAPPED", capa);
      for (data::Values& v : itens) {
        v.set("PEDIDO", numero);
        w.insert("IMPPED", v);
      }
      for (data::Values& v : descontos) {
        v.set("PEDIDO", numero);
        w.insert("PERMUL", v);
      }
      for (data::Values& v : finais) {
        v.set("PEDIDO", numero);
        w.insert("PERMULFIN", v);
      }
      w.commit();
    } catch (const db::Error& e) {
      try {
        documents::releaseNumber(dm.trans(), pedidoKind, numero);
      } catch (const db::Error&) {
        // the number stays reserved and is never used: no harm
      }
      if (e.kind() == db::Error::Kind::ConnectionLost) throw;
      ui::Dialogs::mensagem(QStringLiteral("O PEDIDO ") + QString::number(pedidoOrigem) +
                            QStringLiteral(" NÃO FOI IMPORTADO: ") + e.text());
      res.incompleto = true;
      continue;
    }
    res.importados << numero;
  }
  return res;
}

}  // namespace exchange::importa
