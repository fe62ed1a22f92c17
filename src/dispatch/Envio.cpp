/*
 * Sends marked orders by mail, one message per manufacturer, and then, if asked, a copy of each
 * order to its customer. enviaPedidos sorts and groups the orders and hands each group to
 * Remessa::grupo, which has documentos make the files, mails them through the caller's Correio and
 * marks the orders as sent. The shared res collects the outcome, and its interrompido flag stops
 * further work at every level. A single order that fails is noted and the others go on.
 */
#include "dispatch/Envio.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <optional>

#include "data/Parametro.h"
#include "data/Records.h"
#include "dispatch/CopiaExcel.h"
#include "dispatch/Repreco.h"
#include "documents/DocumentTables.h"
#include "platform/paths/Paths.h"
#include "printing/Impressao.h"

namespace dispatch {

bool pedeCopiaExcel(data::DataModule& dm, int representada) {
  const QString par = documents::loadParEmp(dm.trans(), representada);
  // Position 38 counted from 1 is index 37. A shorter text counts as no copy wanted.
  return par.size() >= 38 && par.at(37) == QLatin1Char('1');
}

// The stored flag is the negative: 'S' means customers get no copy. The session's Par is changed
// first and then stored whole, and an unchanged choice writes nothing.
void guardaNaoCopiaClientes(data::DataModule& dm, data::Session& s, bool naoCopia) {
  const QChar c = naoCopia ? QLatin1Char('S') : QLatin1Char('N');
  if (data::parametro::at(s.Par, 83) == c) return;
  data::parametro::set(s.Par, 83, c);
  data::parametro::store(dm.local(), s.CodUS, s.Par);
}

namespace {

struct Documentos {
  QStringList anexos;
};

// Lives for one enviaPedidos call: it keeps references to the options and the mail function, so
// both must outlast it.
class Remessa {
 public:
  Remessa(data::DataModule& dm, const OpcoesEnvio& o, const Correio& c) : m_dm(dm), m_o(o), m_correio(c) {}

  void avisa(const QString& t) const {
    if (m_o.avisa) m_o.avisa(t);
  }

  // The hand-off file named the PDF; it goes before the next print.
  bool tiraPassagem() {
    const QString passagem =
        QDir(printing::pastaEmail()).filePath(printing::arquivoPassagem(m_o.codUsu));
    // remove reports failure for a file that is not there, hence the check first. A file that
    // stays behind stops the whole send, not just this order.
    if (QFileInfo::exists(passagem) && !QFile::remove(passagem)) {
      avisa(QStringLiteral("HOUVE UM PROBLEMA COM O ARQUIVO A ANEXAR.. O ENVIO FOI INTERROMPIDO: ") + passagem);
      res.interrompido = true;
      return false;
    }
    return true;
  }

  // The order's PDF and, when asked, its Excel copy; the order repriced at
  // the table inside a transaction rolled back once both are written.
  std::optional<Documentos> documentos(int pedido, const std::optional<QString>& tabela, bool excel) {
    Documentos d;
    // Printing and the Excel copy have to run while this transaction is open, or they would show
    // the order's stored prices. Returns before the explicit rollback leave w to its destructor.
    std::optional<data::Work> w;
    std::optional<Repreco> repreco;
    if (tabela) {
      try {
        w.emplace(m_dm, std::initializer_list<data::DbKind>{data::DbKind::Main});
        repreco = reprecaPedido(m_dm, pedido, *tabela);
        // Refusals are only reported; the order still goes out.
        for (const auto& r : repreco->calculo.refusals) avisa(r.message());
      } catch (const db::Error& e) {
        avisa(QStringLiteral("Pedido %1 não enviado: %2").arg(pedido).arg(e.text()));
        return std::nullopt;
      } catch (const std::exception& e) {  // the order cannot be read or priced
        avisa(QStringLiteral("Pedido %1 não enviado: %2").arg(pedido).arg(QString::fromUtf8(e.what())));
        return std::nullopt;
      }
    }
    const printing::Resultado r = printing::imprimeDocumento(m_dm, documents::Kind::Order, pedido, printing::Destino::Pdf);
    if (!r.ok) {
      avisa(kErroFormulario);
      if (!r.erro.isEmpty()) avisa(r.erro);
      // A failed print may have left the file as well. If it cannot be removed, the interruption
      // is recorded in res.
      tiraPassagem();
      return std::nullopt;
    }
    d.anexos << r.pdf;
    if (excel) {
      try {
        // Dropping four characters takes off ".pdf", so "12.pdf" becomes "12" and the copy is
        // named "12.xlsx".
        d.anexos << gravaCopiaExcel(m_dm, pedido, r.pdf.chopped(4));
      } catch (const db::Error& e) {
        avisa(QStringLiteral("Pedido %1: cópia em Excel não gerada: %2").arg(pedido).arg(e.text()));
      } catch (const std::exception& e) {  // the PDF goes alone
        avisa(QStringLiteral("Pedido %1: cópia em Excel não gerada: %2").arg(pedido).arg(QString::fromUtf8(e.what())));
      }
    }
    if (w) {
      // The rollback comes before the sent value is written; written inside the transaction, that
      // value would be undone along with the prices.
      w->rollback();
      try {
        gravaValorEnviado(m_dm, pedido, repreco->calculo.valor);
      } catch (const db::Error& e) {
        avisa(QStringLiteral("Pedido %1: valor enviado não gravado: %2").arg(pedido).arg(e.text()));
      }
    }
    // Failing here gives up documents already made, and grupo lists the order under semDocumento.
    if (!tiraPassagem()) return std::nullopt;
    if (m_o.progresso) m_o.progresso(pedido);
    return d;
  }

  void grupo(int representada, const QVector<tracking::LinhaPedido>& linhas) {
    const auto rep = data::Records(m_dm.trans()).read("REPRES", data::Where::eq("CODIGO", representada));
    const QString nomeRep = rep ? rep->toText("NOME") : QString();
    const QString emailRep = rep ? rep->toText("EMAIL").trimmed() : QString();
    const auto tabela = rep ? tabelaNomeada(rep->raw("TABPREENVPED").value_or(QVariant())) : std::nullopt;
    const bool excel = pedeCopiaExcel(m_dm, representada);

    Mensagem m{emailRep, kAssuntoRemessa, QString(), {}};
    QVector<const tracking::LinhaPedido*> levados;
    // without a sending table the customer's copy is the manufacturer's
    // documents as they stand: made once
    QHash<int, Documentos> feitos;
    for (const auto& l : linhas) {
      // The break does not drop what is ready: orders already in levados are still mailed and
      // marked below. Orders after the break appear in neither result list.
      if (res.interrompido) break;
      const auto d = documentos(l.pedido, tabela, excel);
      if (!d) {
        res.semDocumento << l.pedido;
        continue;
      }
      // Kept only when no table applied. Documents repriced for the manufacturer must not reach
      // the customer, so those are made again without the table.
      if (!tabela) feitos.insert(l.pedido, *d);
      m.anexos << d->anexos;
      m.corpo += QStringLiteral("\r\n Pedido nr: %1 do cliente:  %2").arg(l.pedido).arg(l.cliente);
      // These pointers go into linhas, which stays unchanged until grupo returns.
      levados << &l;
    }
    // If the mail is not accepted, the orders stay unmarked and are in neither enviados nor
    // semDocumento.
    if (levados.isEmpty() || !m_correio(m)) return;

    QVariantList numeros;
    for (const auto* l : levados) numeros << l->pedido;
    data::Where w;
    w.in("PEDIDO", numeros);
    data::Records(m_dm.main()).update("CAPPED", w, {{"BORDERO", 2}});
    for (const auto* l : levados) res.enviados << l->pedido;

    if (!m_o.copiaClientes) return;
    for (const auto* l : levados) {
      // An interruption while making the manufacturer's documents also ends up here, so no
      // customer copies go out after it.
      if (res.interrompido) return;
      const auto d = feitos.contains(l->pedido) ? std::optional(feitos.value(l->pedido))
                                                : documentos(l->pedido, std::nullopt, excel);
      if (!d) continue;
      QString para;
      if (const auto c = data::Records(m_dm.main()).read("CLIENTE", data::Where::eq("CODIGO", l->codigoCliente)))
        para = c->toText("EMAIL").trimmed();
      // a copy that does not go undoes nothing: the manufacturer has the order
      m_correio({para, kAssuntoRemessa, QStringLiteral("\r\n Pedido nr: %1 de:  %2").arg(l->pedido).arg(nomeRep),
                 d->anexos});
    }
  }

  ResultadoEnvio res;

 private:
  data::DataModule& m_dm;
  const OpcoesEnvio& m_o;
  const Correio& m_correio;
};

}  // namespace

ResultadoEnvio enviaPedidos(data::DataModule& dm, QVector<tracking::LinhaPedido> marcados, const OpcoesEnvio& o,
                            const Correio& correio) {
  // Puts each manufacturer's orders next to each other, which the grouping loop relies on, and
  // keeps their given order within the group. Manufacturers 5, 3, 5 become 3, 5, 5 and give two
  // calls: one order, then two.
  std::stable_sort(marcados.begin(), marcados.end(), [](const auto& a, const auto& b) {
    return a.codigoFornecedor < b.codigoFornecedor;
  });
  Remessa r(dm, o, correio);
  for (qsizetype i = 0; i < marcados.size() && !r.res.interrompido;) {
    qsizetype j = i;
    while (j < marcados.size() && marcados[j].codigoFornecedor == marcados[i].codigoFornecedor) ++j;
    r.grupo(marcados[i].codigoFornecedor, marcados.mid(i, j - i));
    i = j;
  }
  return r.res;
}

}  // namespace dispatch
