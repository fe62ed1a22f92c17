/*
 * Checks, writes and reads a document's header, and answers the registry questions its fields
 * raise. Typed text reaches the tables through shared helpers that turn an empty field into "."
 * and pick the forecast, so insert and update store the same form. The insert advances the
 * manufacturer's sequence and writes the header in one unit of work, while the update can compare
 * with the header as loaded. Database failures in either are turned into texts for the user. The
 * code typed fields go through plain integer conversion, so the header check belongs before a
 * save.
 */
#include "docwindow/Capa.h"

#include <QSet>

#include "data/Consultas.h"
#include "documents/DocumentTables.h"
#include "documents/Numbering.h"
#include "platform/core/Format.h"

namespace docwindow {

using data::Records;
using data::Where;
using documents::Error;

namespace {

QChar em(const QString& par, int posicao) { return documents::settingAt(par, posicao); }
// Only the character '1' switches an option on; 'S' or any other character at the position counts
// as off.
bool ligado(const QString& par, int posicao) { return em(par, posicao) == QLatin1Char('1'); }

// Blanks around the number are accepted, but an empty text is not a number and gives false.
bool inteiro(const QString& texto) {
  bool ok = false;
  texto.trimmed().toInt(&ok);
  return ok;
}

// A text field as stored: "." for one left empty.
QString texto(const QString& t) { return t.trimmed().isEmpty() ? QStringLiteral(".") : t; }

// A kind without a forecast field stores its own fixed text. The date forecast goes in as the text
// shown, without the "." that texto() gives an empty free-text one.
QString previsaoDe(const Descritor& d, const Capa& c, bool previsaoEmData) {
  if (!d.capa.previsao) return d.capa.semPrevisao;
  return previsaoEmData ? c.previsaoData : texto(c.previsao);
}

// The order of the tests matters: a key violation gets its own advice to pick another number, and
// a save that may have been committed must be told apart before the final text, which states that
// the header could not be saved.
Error erroGravacao(const Descritor& d, const db::Error& e) {
  if (e.isKeyViolation())
    return Error(QStringLiteral("Este número já foi usado por %1 %2: escolha outro número")
                     .arg(documents::concorda(*d.kind, QStringLiteral("outro")), d.kind->name));
  // a save kept in part (or that may have been kept) is told as itself:
  // nothing before it says it was not saved
  if (db::mayHaveCommitted(e)) return Error(QStringLiteral("Capa %1: %2").arg(documents::comDe(*d.kind), e.text()));
  // a check read before the write that lost the server: the save was not done
  const QString texto = e.kind() == db::Error::Kind::ConnectionLost && e.text() == db::connectionLostReadText()
                            ? db::connectionLostText()
                            : e.text();
  // Reached only for failures that are neither a key violation nor a possible commit, so saying
  // that the header was not saved holds here.
  return Error(QStringLiteral("Não foi possível gravar a capa %1: %2").arg(documents::comDe(*d.kind), texto));
}

}  // namespace

// Counterpart of texto(): the "." stored for an empty field reads back as not filled, so a header
// loaded and checked again is judged as it was when typed.
bool preenchido(const QString& t) {
  const QString s = t.trimmed();
  return !s.isEmpty() && s != QLatin1String(".");
}

// The checks run in a fixed order and stop at the first refusal, so the user gets one message and
// one field to correct at a time. A check tied to a setting is skipped when that position is not
// '1'; the two code checks at the end always apply.
std::optional<RecusaCapa> validaCapa(const QString& parEmp, const Capa& c) {
  // A blank date still holds its separators: "  /  /    " without the slashes is only spaces,
  // which trim to nothing.
  const bool dataEmBranco = QString(c.previsaoData).remove(QLatin1Char('/')).trimmed().isEmpty();
  // Either forecast is enough, the free text or the date; the refusal comes only when both are
  // blank.
  if (ligado(parEmp, 4) && !preenchido(c.previsao) && dataEmBranco)
    return RecusaCapa{QStringLiteral("PREVISÃO DE ENTREGA NÃO FOI PREENCHIDA  "), CampoCapa::Previsao};
  if (ligado(parEmp, 23) && !preenchido(c.colecao))
    return RecusaCapa{QStringLiteral("Coleção  NÃO FOI PREENCHIDA "), CampoCapa::Colecao};
  if (ligado(parEmp, 20) && !preenchido(c.referencia))
    return RecusaCapa{QStringLiteral("TABELA DE PREÇO NÃO FOI PREENCHIDA "), CampoCapa::Referencia};
  // The manufacturer must be a whole number other than "0": "12" passes, while "", ".", "0" and
  // "12A" are refused.
  const QString rep = c.fornecedor.trimmed();
  if (!preenchido(rep) || rep == QLatin1String("0") || !inteiro(rep))
    return RecusaCapa{QStringLiteral("CÓDIGO REPRESENTADA INVÁLIDO!!!! "), CampoCapa::Fornecedor};
  // The salesperson only has to be a whole number, so "0" passes here although it is refused for
  // the manufacturer.
  if (!inteiro(c.vendedor)) return RecusaCapa{QStringLiteral("CÓDIGO VENDEDOR INVÁLIDO!!!! "), CampoCapa::Vendedor};
  return std::nullopt;
}

// Reads the sequence without advancing it: with PEDSEQ at 41 it gives 42. Two workstations may be
// shown the same number, and the one a header really takes is decided by advanceSequence inside
// insereCapa.
int proximaSequencia(db::Connection& trans, int fornecedor) {
  try {
    const auto r = data::consulta::representada(trans, fornecedor);
    return r ? r->toInt("PEDSEQ") + 1 : 1;
  } catch (const db::Error&) {
    // The number is only shown, so a failed read falls back to 1, as for a manufacturer not found,
    // instead of stopping the window.
    return 1;
  }
}

// Works in three steps: the typed number is checked before the database is touched, the customer's
// carrier is read, and the writes run in one unit of work that is repeated on a conflict. The
// result is filled inside that repeated block, so each attempt must assign its values afresh.
CapaInserida insereCapa(data::DataModule& dm, const Descritor& d, const Capa& c, const QString& par,
                        bool previsaoEmData, bool comSituacao) {
  const documents::DocumentKind& kind = *d.kind;
  const int rep = c.fornecedor.trimmed().toInt();
  CapaInserida out;
  bool numeroOk = true;
  // An empty field becomes 0, which asks advanceSequence for the next number. Text that is not an
  // integer clears numeroOk and is refused below, as is a negative number.
  const int digitado = c.pedidoRep.trimmed().isEmpty() ? 0 : c.pedidoRep.trimmed().toInt(&numeroOk);
  if (!numeroOk || digitado < 0)
    throw Error(QStringLiteral("O Nr Bloco digitado (%1) não é um número: %2 não foi %3")
                    .arg(c.pedidoRep.trimmed(), documents::comArtigo(kind),
                         documents::concorda(kind, QStringLiteral("gravado"))));
  try {
    // A customer not found leaves the carrier at 0 and is not refused here; the update of the
    // customer's row inside the transaction does that.
    if (const auto cli = leCliente(dm.main(), c.cliente); cli && d.capa.transportadoraDoCliente)
      out.transportadora = cli->transportadora;
    // a conflict is another desk's save of the same manufacturer or
    // customer at this moment: nothing of this one is written, so it is
    // written again over what that one stored
    data::againOnConflict([&] {
      // Each attempt opens its own unit of work over the document's, the main and the trans
      // databases; the writes below go through it so that they are committed together.
      data::Work w(dm, {kind.database, data::DbKind::Main, data::DbKind::Trans});
      // the customer is held until the document is written: a deletion of the
      // customer at another workstation either goes first or is refused
      if (w.on(data::DbKind::Main).update("CLIENTE", Where::eq("CODIGO", c.cliente), {{"CODIGO", c.cliente}}) == 0)
        throw Error(QStringLiteral("O cliente %1 não existe mais (foi excluído em outra estação): %2 %3 não foi %4")
                        .arg(c.cliente)
                        .arg(documents::feminino(kind) ? QStringLiteral("a") : QStringLiteral("o"), kind.name,
                             documents::feminino(kind) ? QStringLiteral("gravada") : QStringLiteral("gravado")));
      // The advance belongs to the same unit of work as the header, so a header that fails to be
      // written does not use up a number. It also hands back the manufacturer's row, which the
      // standard observation is read from.
      const auto seq = documents::advanceSequence(w.on(data::DbKind::Trans), rep, digitado);
      if (!seq) throw Error(QStringLiteral("Representada %1 não encontrada").arg(rep));
      out.pedSeqRep = seq->sequence;
      const data::Row* r = &seq->manufacturer;
      // Starts again from the typed text on each attempt; appending to what a previous attempt
      // left would repeat the standard observation.
      out.observacao = c.observacao;
      // The standard text is added only when the kind names a flag column and that flag is 1. A
      // typed "URGENTE" with the standard "CONFERIR" gives the two on separate lines; with nothing
      // typed, "CONFERIR" stands alone without a leading line break.
      if (!d.capa.obsPadraoMarca.isEmpty() && r->toInt(d.capa.obsPadraoMarca) == 1) {
        const QString padrao = r->toText(d.capa.obsPadraoTexto);
        out.observacao += (out.observacao.isEmpty() ? QString() : QStringLiteral("\r\n")) + padrao;
      }
      documents::Row h;
      h.insert(QStringLiteral("PEDIDO"), c.pedido);
      h.insert(QStringLiteral("PEDIDOREP"), QStringLiteral("0"));
      // The condition reads as (A or B) ? 0 : -1. The column gets 0 when the kind does not number
      // by installation or when position 38 is 'S', and -1 only when the kind does and the
      // position holds something else.
      h.insert(QStringLiteral("PEDIDOVENDEDOR"), !d.numeracao.pedidoVendedorPelaInstalacao || em(par, 38) == QLatin1Char('S') ? 0 : -1);
      h.insert(QStringLiteral("CODIGOVENDEDOR"), c.vendedor.trimmed().toInt());
      h.insert(QStringLiteral("CODIGOCLIENTE"), c.cliente);
      h.insert(QStringLiteral("CODIGOFORNECEDOR"), rep);
      h.insert(QStringLiteral("CODIGOTRANSPORTADORA"), out.transportadora);
      h.insert(QStringLiteral("DATAPEDIDO"), c.dataPedido);
      h.insert(QStringLiteral("DATAENTREGA"), previsaoDe(d, c, previsaoEmData));
      h.insert(QStringLiteral("COMPRADOR"), texto(c.comprador));
      h.insert(QStringLiteral("OBSERVACAO"), out.observacao);
      h.insert(QStringLiteral("CONDICAOPAGAMENTO"), texto(c.condicao));
      h.insert(QStringLiteral("VALORPEDIDO"), c.valorTotal.toDouble());
      h.insert(QStringLiteral("COLECAO"), texto(c.colecao));
      h.insert(QStringLiteral("QTDTOTAL"), c.qtdTotal.toDouble());
      // A kind that does not keep the sequence in the document stores 0, yet the number taken is
      // still returned to the caller in pedSeqRep.
      h.insert(QStringLiteral("PEDSEQREP"), d.numeracao.sequenciaNoDocumento ? out.pedSeqRep : 0);
      h.insert(QStringLiteral("REFERENCIA"), texto(c.referencia));
      h.insert(QStringLiteral("ORDCOM"), texto(c.ordCom));
      documents::insertHeader(w.on(kind.database), kind, h);
      if (comSituacao && !d.numeracao.tabelaSituacao.isEmpty()) {
        // a deleted document leaves its situation behind: the number's new
        // document starts its own (the header insert above refused a live one)
        Records& sit = w.on(kind.database);
        sit.remove(d.numeracao.tabelaSituacao, Where::eq("PEDIDO", c.pedido));
        sit.insert(d.numeracao.tabelaSituacao, {{"PEDIDO", c.pedido},
                                                {"SITUACAO", 1},
                                                {"DESCRICAO", QStringLiteral(" ")},
                                                {"DATAEFETIVACAO", QDate::currentDate()}});
      }
      // The commit comes last, after the optional situation row, so a header is not kept without
      // the situation asked for with it.
      w.commit();
    });
  } catch (const db::Error& e) {
    throw erroGravacao(d, e);
  }
  return out;
}

// The document number is left out because it is the key the update searches by. The same function
// also gives the values for the loaded header, so both sides of the comparison in atualizaCapa are
// built the same way.
data::Values valoresCapa(const Descritor& d, const Capa& c, bool previsaoEmData) {
  data::Values v{{"PEDSEQREP", c.pedidoRep.trimmed().toInt()},
                 {"CODIGOVENDEDOR", c.vendedor.trimmed().toInt()},
                 {"CODIGOCLIENTE", c.cliente},
                 {"CODIGOFORNECEDOR", c.fornecedor.trimmed().toInt()},
                 {"DATAPEDIDO", c.dataPedido},
                 {"DATAENTREGA", previsaoDe(d, c, previsaoEmData)},
                 {"COMPRADOR", texto(c.comprador)},
                 {"CONDICAOPAGAMENTO", texto(c.condicao)},
                 {"COLECAO", texto(c.colecao)},
                 {"REFERENCIA", texto(c.referencia)},
                 {"ORDCOM", texto(c.ordCom)}};
  // a kind without the sent status keeps its status and its calculated totals
  if (d.operacoes.statusEnvio) v.set("QTDTOTAL", c.qtdTotal).set("VALORPEDIDO", c.valorTotal).set("BORDERO", c.status);
  return v;
}

// The values are built first, then a kind without the sent status has its totals settled: typed
// ones are added for a header without items, and left out of the write once items exist. The save
// itself is either a comparison with the loaded header or a plain rewrite.
data::SaveOutcome atualizaCapa(data::DataModule& dm, const Descritor& d, const Capa& c, bool previsaoEmData,
                               const data::AsLoaded* carregada) {
  const documents::DocumentKind& kind = *d.kind;
  try {
    Records r(dm.connection(kind.database));
    data::Values v = valoresCapa(d, c, previsaoEmData);
    if (!d.operacoes.statusEnvio) {
      if (!r.exists(kind.itemTable, Where::eq("PEDIDO", c.pedido))) {
        // a header alone: its totals are the ones typed
        v.set("QTDTOTAL", c.qtdTotal).set("VALORPEDIDO", c.valorTotal);
      } else if (const auto h = r.read(kind.headerTable, Where::eq("PEDIDO", c.pedido), {QStringLiteral("VALORPEDIDO")})) {
        // the items' totals, as calculated: a value typed over them is said
        // to be left out rather than silently dropped
        const core::Money calculado = h->toMoney("VALORPEDIDO");
        // The second comparison lets through a difference that two decimals do not show: a stored
        // 10.004 that comes back from the field as 10.00 is not refused. The header then keeps
        // 10.004, since the value is not among those written.
        if (c.valorTotal != calculado && c.valorTotal.rounded(2) != calculado.rounded(2)) {
          const auto reais = [](core::Money m) { return core::formatFloat(QStringLiteral("##,###,##0.00"), m); };
          throw ValorDosItens(QStringLiteral("O valor total %1 é o dos seus itens (%2) e muda pelo cálculo: o valor "
                                             "digitado (%3) não pode ser gravado - nada foi gravado")
                                  .arg(documents::comDe(kind), reais(calculado), reais(c.valorTotal)),
                              calculado);
        }
      }
    }
    // With the loaded header the outcome can also be a refusal or a document that is gone, so the
    // caller must look at it before taking the fields as stored.
    if (carregada) return r.saveChanges(kind.headerTable, Where::eq("PEDIDO", c.pedido), *carregada, v);
    // Without the loaded header the values are written over whatever the row holds, with no
    // comparison.
    r.update(kind.headerTable, Where::eq("PEDIDO", c.pedido), v);
    return data::SaveOutcome::Saved;
  } catch (const db::Error& e) {
    throw erroGravacao(d, e);
  }
}

// Only reads and hands over the items; the adding up is in somaTotais, so totals from the table
// and totals from items already in memory follow the same rule.
TotaisItens totaisDosItens(db::Connection& doc, const documents::DocumentKind& kind, int pedido, bool porUnidade) {
  // the two columns only: every column would read each item's blobs too
  const QStringList colunas{QStringLiteral("QTDTOTAL"), QStringLiteral("VALLIQCOMIMP")};
  std::vector<ValoresItem> itens;
  for (const data::Row& it : Records(doc).list(kind.itemTable, Where::eq("PEDIDO", pedido), {}, colunas))
    itens.push_back({it.toMoney("QTDTOTAL"), it.toMoney("VALLIQCOMIMP")});
  return somaTotais(itens, porUnidade);
}

// With porUnidade, 3 pieces at 2.50 and 2 at 1.25 give 7.50 + 2.50 = 10.00; without it the values
// are taken as whole items and give 3.75. The quantity is 5 either way, and no items give zero
// totals.
TotaisItens somaTotais(const std::vector<ValoresItem>& itens, bool porUnidade) {
  TotaisItens t;
  // The sum is carried in Exact and turned into Money once, after the loop, so that products are
  // not rounded item by item.
  core::Exact valor;
  for (const ValoresItem& it : itens) {
    valor = valor + (porUnidade ? core::Exact(it.valor) * core::Exact(it.qtd) : core::Exact(it.valor));
    t.qtd += it.qtd;
  }
  t.valor = valor.toMoney();
  return t;
}

// Reads the whole row, and keeps it in linha besides the separate fields, because a later save
// compares against the header as it was stored.
std::optional<CapaLida> leCapa(db::Connection& doc, const documents::DocumentKind& kind, int pedido) {
  const auto r = Records(doc).read(kind.headerTable, Where::eq("PEDIDO", pedido));
  if (!r) return std::nullopt;
  CapaLida c;
  c.pedido = r->toInt("PEDIDO");
  c.cliente = r->toInt("CODIGOCLIENTE");
  c.vendedor = r->toInt("CODIGOVENDEDOR");
  c.fornecedor = r->toInt("CODIGOFORNECEDOR");
  c.transportadora = r->toInt("CODIGOTRANSPORTADORA");
  c.redespacho = r->toInt("REDESPACHE");
  c.status = r->toInt("BORDERO");
  c.cancelado = r->toInt("CANCELADO");
  // A null sequence is shown as "0", the same as a stored 0; linha still tells the two apart.
  c.pedSeqRep = r->isNull("PEDSEQREP") ? QStringLiteral("0") : QString::number(r->toInt("PEDSEQREP"));
  c.dataPedido = r->toDate("DATAPEDIDO");
  c.previsao = r->toText("DATAENTREGA");
  c.colecao = r->toText("COLECAO");
  c.comprador = r->toText("COMPRADOR");
  c.condicao = r->toText("CONDICAOPAGAMENTO");
  c.referencia = r->toText("REFERENCIA");
  c.ordCom = r->toText("ORDCOM");
  c.frete = r->toText("FRETE");
  c.formaPagamento = r->toText("FORMAPAGAMENTO");
  c.observacao = r->toText("OBSERVACAO");
  c.sel = r->toText("SEL");
  c.valor = r->toMoney("VALORPEDIDO");
  c.qtdTotal = r->toMoney("QTDTOTAL");
  c.totDes = r->toMoney("TOTDES");
  c.perComRep = r->toMoney("PERCOMREP");
  c.perComVen = r->toMoney("PERCOMVEN");
  c.perNfPf = r->toMoney("PERNFPF");
  c.linha = *r;
  return c;
}

// ---- what the header's fields ask

std::optional<ClienteDoc> leCliente(db::Connection& main, int codigo) {
  // A customer that does not exist gives nullopt, which callers must test: insereCapa relies on it
  // to leave the carrier at 0.
  const auto r = Records(main).read("CLIENTE", Where::eq("CODIGO", codigo));
  if (!r) return std::nullopt;
  ClienteDoc c;
  c.codigo = codigo;
  c.nome = r->toText("NOME");
  c.cidade = r->toText("CIDADE");
  c.uf = r->toText("UF");
  c.cgc = r->toText("CGC");
  c.contato = r->toText("CONTATO");
  c.email = r->toText("EMAIL");
  c.situacao = r->toInt("SITUACAO");
  c.vendedor = r->toInt("CODVEN");
  c.transportadora = r->toInt("CODIGOTRANSPORTADORA");
  c.sitIpi = r->toInt("SITIPI");
  c.grupo = r->toInt("CODGRU");
  return c;
}

// The two separators between name and city follow each other, so "Pedido: ", "LOJA" and "SANTOS"
// give "Pedido: LOJA -  / SANTOS - " before the state. An empty field leaves its separators in
// place.
QString rotuloCliente(const QString& prefixo, const ClienteDoc& c) {
  return prefixo + c.nome + QStringLiteral(" - ") + QStringLiteral(" / ") + c.cidade + QStringLiteral(" - ") + c.uf +
         QStringLiteral(" - ") + c.cgc;
}

// nullopt means that the code has no row, which differs from a salesperson stored with an empty
// name.
std::optional<QString> nomeVendedor(db::Connection& trans, int codigo) {
  const auto r = Records(trans).read("VENDEDOR", Where::eq("CODIGO", codigo));
  if (!r) return std::nullopt;
  return r->toText("NOME");
}

std::optional<QString> nomeTransportadora(db::Connection& trans, int codigo) {
  const auto r = Records(trans).read("TRANSP", Where::eq("CODIGO", codigo));
  if (!r) return std::nullopt;
  return r->toText("DESCRICAO");
}

// The user's own salesperson wins over the customer's: with 7 on the customer and 12 on the user
// the result is 12. User code 0, a user without a row or a user with CODVEN 0 leaves 7.
int vendedorPadrao(db::Connection& main, const ClienteDoc& c, int codUsu) {
  int v = c.vendedor;
  if (codUsu != 0)
    if (const auto u = Records(main).read("USUSEN", Where::eq("CODUSU", codUsu)); u && u->toInt("CODVEN") != 0)
      v = u->toInt("CODVEN");
  return v;
}

// User code 0 is answered without a query, and a user without a row also gives false; only a
// stored 1 fixes the salesperson.
bool naoMudaVendedor(db::Connection& main, int codUsu) {
  if (codUsu == 0) return false;
  const auto u = Records(main).read("USUSEN", Where::eq("CODUSU", codUsu));
  return u && u->toInt("NAOMUDVEN") == 1;
}

// Same rule as naoMudaVendedor over another column: only a stored 1 restricts the user.
bool acessoRestrito(db::Connection& main, int codUsu) {
  if (codUsu == 0) return false;
  const auto u = Records(main).read("USUSEN", Where::eq("CODUSU", codUsu));
  return u && u->toInt("RESACE") == 1;
}

// insereCapa gives new headers "0" in PEDIDOREP, so callers should ask only about a real number;
// "0" would match headers that have none yet.
bool pedidoRepExiste(db::Connection& doc, const documents::DocumentKind& kind, int fornecedor,
                     const QString& pedidoRep) {
  return Records(doc).exists(kind.headerTable,
                             Where::eq("PEDIDOREP", pedidoRep).andEq("CODIGOFORNECEDOR", fornecedor));
}

// Counts any header of the pair, whatever its status, so a cancelled document also makes the next
// one not the first.
bool primeiroDocumento(db::Connection& doc, const documents::DocumentKind& kind, int fornecedor, int cliente) {
  return !Records(doc).exists(kind.headerTable,
                              Where::eq("CODIGOFORNECEDOR", fornecedor).andEq("CODIGOCLIENTE", cliente));
}

// Lists the pair's claims and looks up the situation of each by its document number, stopping at
// the first that is still at 1. Without claims no situation is read and the answer is false.
bool temGarantiaAberta(data::DataModule& dm, int fornecedor, int cliente) {
  const documents::DocumentKind& g = documents::warrantyKind();
  Records docs(documents::documentConnection(dm, g));
  Records situacoes(dm.trans());
  for (const data::Row& r : docs.list(g.headerTable, Where::eq("CODIGOFORNECEDOR", fornecedor)
                                                         .andEq("CODIGOCLIENTE", cliente)))
    if (situacoes.exists("SITGAR", Where::eq("PEDIDO", r.toInt("PEDIDO")).andEq("SITUACAO", 1))) return true;
  return false;
}

// Looks for exactly the manufacturer given and does not fall back to the general note; a caller
// wanting that one asks again with 0.
std::optional<NotaCliente> notaCliente(db::Connection& main, int cliente, int fornecedor) {
  const auto r = Records(main).read("CLIOBS", Where::eq("CODIGO", cliente).andEq("CODREP", fornecedor));
  if (!r) return std::nullopt;
  NotaCliente n;
  n.texto = r->toText("OBSERVACAO");
  n.apresenta = r->toText("APRESENTA").trimmed() == QLatin1String("S");
  n.transfere = r->toText("TRANS").trimmed() == QLatin1String("S");
  return n;
}

// From a Thursday the next three days are Friday, Saturday and Sunday, so two days are added to
// the four and the forecast is the following Wednesday. From a Monday none is added and it is
// Friday.
QDate previsaoPadrao(const QDate& hoje) {
  int fimDeSemana = 0;
  for (int i = 1; i <= 3; ++i)
    if (hoje.addDays(i).dayOfWeek() >= 6) ++fimDeSemana;
  return hoje.addDays(4 + fimDeSemana);
}

QStringList condicoesRepresentada(db::Connection& trans, int fornecedor) {
  QStringList out;
  for (const data::Row& r : Records(trans).list("CONPGT", Where::eq("REP", fornecedor)))
    out << r.toText("DESCRICAO");
  return out;
}

QStringList colecoesRepresentada(db::Connection& trans, int fornecedor) {
  QStringList out;
  // Manufacturer 0 brings in the collections shared by all of them. A row is left out only when
  // ATIVADO is 1; a null there keeps it in the list.
  const Where w = Where().in("REPRESENTADA", {fornecedor, 0}).add("ATIVADO", Where::Op::NeOrNull, 1);
  for (const data::Row& r : Records(trans).list("LINHA", w, {QStringLiteral("DESCRICAO")}))
    out << r.toText("DESCRICAO");
  return out;
}

QVector<RepresentadaLista> representadas(db::Connection& trans) {
  QVector<RepresentadaLista> out;
  for (const data::Row& r : Records(trans).list("REPRES", {}, {QStringLiteral("NOME")}))
    out.push_back({r.toInt("CODIGO"), r.toText("NOME")});
  return out;
}

// Goes through the manufacturer's prices ordered by reference and keeps each reference the first
// time it appears. The collection is not looked up in the price rows but through the products,
// whose keys are gathered first.
QStringList referencias(data::DataModule& dm, int fornecedor, const QString& colecao,
                        std::optional<registry::catalogo::ChaveProduto> produto) {
  Records trans(dm.trans());
  Where w = Where::eq("LINHA", fornecedor);
  if (produto) w.andEq("CLASSE", produto->cla).andEq("SEQ", produto->seq);
  const QString col = colecao.trimmed();
  // "." is what an empty collection is stored as, so it must not filter; taken as a name it would
  // restrict the list to products of that collection.
  const bool porColecao = !col.isEmpty() && col != QLatin1String(".") && col != QLatin1String("..");
  QSet<QString> daColecao;  // "class/sequence" of the collection's products
  if (porColecao)
    for (const data::Row& p : trans.list("PRODUTO", Where::eq("COD_LINHA", fornecedor).andEq("LINHA", colecao)))
      daColecao.insert(QStringLiteral("%1/%2").arg(p.toInt("COD_CLASSE")).arg(p.toInt("SEQ_USUARIO")));
  QStringList out;
  for (const data::Row& r : trans.list("PREPRO", w, {QStringLiteral("REFERENCIA")})) {
    // The slash keeps the keys apart: class 3 with sequence 12 is "3/12" and class 31 with
    // sequence 2 is "31/2", which would be equal without it.
    if (porColecao && !daColecao.contains(QStringLiteral("%1/%2").arg(r.toInt("CLASSE")).arg(r.toInt("SEQ"))))
      continue;
    const QString ref = r.toText("REFERENCIA");
    if (!out.contains(ref)) out << ref;
  }
  // The scratch list is refilled even when nothing was found, so it does not go on showing the
  // references of an earlier call.
  registry::catalogo::preencheConRef(dm.local(), out);
  return out;
}

}  // namespace docwindow
